#include "kept_alive_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace coffrely::shell {
namespace {

// Requests are small; one block holds a request line, its headers and a short body.
constexpr std::size_t kReadBlock = 16 * 1024;
// An answer is kept back until it is whole or this large: a large body then goes out in
// pieces of the size the socket takes anyway, with no copy held of all of it.
constexpr std::size_t kWriteBlock = 64 * 1024;

void addressOf(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(fd, raw, &size) : ::getsockname(fd, raw, &size)) != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int fd, std::chrono::milliseconds readTimeout)
    : fd_(fd), readTimeout_(readTimeout), in_(kReadBlock) {}

int ConnectionStream::pollReadable(std::chrono::milliseconds timeout) const {
  pollfd entry{.fd = fd_, .events = POLLIN, .revents = 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    if (ready >= 0 || errno != EINTR) return ready;
  }
}

bool ConnectionStream::is_readable() const { return hasBuffered() || pollReadable(readTimeout_) > 0; }

// One recv, tried at once: after the wait for a request the bytes are there, and a poll first
// would be a system call for nothing. Only when nothing has arrived yet does it wait.
ssize_t ConnectionStream::receive(char* into, std::size_t size) {
  for (bool waited = false;;) {
    const ssize_t n = ::recv(fd_, into, size, MSG_DONTWAIT);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || waited) return -1;
    if (pollReadable(readTimeout_) <= 0) return -1;
    waited = true;
  }
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (!hasBuffered()) {
    // A reply the client waits for before it sends more (100 Continue) must be out first.
    if (!flush()) return -1;
    if (size >= in_.size()) return receive(ptr, size);
    const ssize_t n = receive(in_.data(), in_.size());
    if (n <= 0) return n;
    inStart_ = 0;
    inEnd_ = static_cast<std::size_t>(n);
  }
  const std::size_t taken = std::min(size, inEnd_ - inStart_);
  std::memcpy(ptr, in_.data() + inStart_, taken);
  inStart_ += taken;
  return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (failed_) return -1;
  if (out_.size() + size > kWriteBlock) {
    if (!flush()) return -1;
    if (size >= kWriteBlock) return sendAll(ptr, size) ? static_cast<ssize_t>(size) : -1;
  }
  out_.append(ptr, size);
  return static_cast<ssize_t>(size);
}

bool ConnectionStream::flush() {
  if (out_.empty()) return !failed_;
  const bool sent = sendAll(out_.data(), out_.size());
  out_.clear();
  return sent;
}

bool ConnectionStream::sendAll(const char* data, std::size_t size) {
  while (size > 0 && !failed_) {
    // The socket's send timeout bounds a client that stopped reading.
    const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      break;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return !failed_;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  if (remotePort_ < 0) addressOf(fd_, true, remoteIp_, remotePort_);
  ip = remoteIp_;
  port = remotePort_;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  if (localPort_ < 0) addressOf(fd_, false, localIp_, localPort_);
  ip = localIp_;
  port = localPort_;
}

bool KeptAliveServer::process_and_close_socket(int sock) {
  const timeval sendTimeout{.tv_sec = write_timeout_sec_, .tv_usec = write_timeout_usec_};
  ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
  using std::chrono::microseconds;
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  const auto readTimeout =
      std::chrono::duration_cast<milliseconds>(seconds(read_timeout_sec_) + microseconds(read_timeout_usec_));
  ConnectionStream stream(sock, readTimeout);

  // The same rules as the library's own loop: a request at a time while the server runs, the
  // connection kept for at most keep_alive_max_count_ requests and keep_alive_timeout_sec_ idle.
  bool ok = true;
  const auto stillServing = [this] { return svr_sock_ != INVALID_SOCKET; };
  for (std::size_t left = keep_alive_max_count_;
       left > 0 && stream.waitForRequest(seconds(keep_alive_timeout_sec_), stillServing); --left) {
    bool closed = false;
    ok = process_request(stream, left == 1, closed, nullptr);
    ok = stream.flush() && ok;
    if (!ok || closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace coffrely::shell
