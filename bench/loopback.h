#pragma once
// A client's side of loopback HTTP for the benchmarks: connect, send, read one answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace bench::loopback {

inline int connectLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("connect");
  // What a browser does: its small requests leave at once.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

inline void sendAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("send");
    done += static_cast<std::size_t>(n);
  }
}

// Reads one HTTP message (headers, then Content-Length bytes) and returns its size.
inline std::size_t readMessage(int fd, std::string& buffer) {
  buffer.clear();
  char chunk[4096];
  std::size_t end;
  while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) throw std::runtime_error("recv");
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
  std::size_t length = 0;
  const auto at = buffer.find("Content-Length: ");
  if (at != std::string::npos && at < end) length = std::stoul(buffer.substr(at + 16));
  while (buffer.size() < end + 4 + length) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) throw std::runtime_error("recv");
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
  return buffer.size();
}

}  // namespace bench::loopback
