#pragma once
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace coffrely::shell {

#ifdef _WIN32
// The stream below is written against POSIX sockets; on Windows the library's own serves.
using KeptAliveServer = httplib::Server;
#else

// One client connection as the HTTP library reads and writes it, with the system calls a
// loopback call needs and no more: requests are read in blocks, and an answer's status line,
// headers and body leave in one send rather than one poll and one send each. The library's own
// stream costs a small call four times a bare round trip, mostly in those extra calls and in
// the second packet the client has to wake for.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int fd, std::chrono::milliseconds readTimeout);

  bool is_readable() const override;
  bool is_writable() const override { return !failed_; }
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override { return fd_; }

  // Sends what write() has kept back; false when the client is gone or stopped reading.
  bool flush();
  // Waits, at most `idle`, for the next request on a kept-alive connection. `stillServing` is
  // asked between short waits, so stopping the server does not wait out every idle client.
  template <class StillServing>
  bool waitForRequest(std::chrono::milliseconds idle, StillServing stillServing) {
    const auto deadline = std::chrono::steady_clock::now() + idle;
    while (!hasBuffered()) {
      if (!stillServing()) return false;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      const int ready = pollReadable(std::min(left, kStopCheckInterval));
      if (ready < 0) return false;
      if (ready > 0) return true;
    }
    return true;
  }

 private:
  static constexpr std::chrono::milliseconds kStopCheckInterval{100};

  bool hasBuffered() const { return inStart_ < inEnd_; }
  int pollReadable(std::chrono::milliseconds timeout) const;
  bool sendAll(const char* data, std::size_t size);
  ssize_t receive(char* into, std::size_t size);

  int fd_;
  std::chrono::milliseconds readTimeout_;
  // The addresses are asked for on every request and cannot change on a connection.
  mutable std::string remoteIp_, localIp_;
  mutable int remotePort_ = -1, localPort_ = -1;
  std::vector<char> in_;
  std::size_t inStart_ = 0;
  std::size_t inEnd_ = 0;
  std::string out_;
  bool failed_ = false;
};

// The library's server with each connection served through a ConnectionStream. Routing, limits,
// timeouts and keep-alive rules stay the library's.
class KeptAliveServer final : public httplib::Server {
 private:
  bool process_and_close_socket(int sock) override;
};

#endif

}  // namespace coffrely::shell
