// Local web mode's cost per call: a cheap bound call (Greet) over one kept-alive loopback
// connection, against the same request bytes answered by a bare loopback socket that does no
// HTTP at all. 200 calls per run, as the page makes many small calls on few connections.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "core_host.h"
#include "harness.h"
#include "loopback.h"
#include "serve.h"

namespace {
using namespace bench::loopback;

constexpr int kCalls = 200;

// The baseline's other end: reads each request and writes back a fixed answer of the size the
// program's answer has, nothing more.
class EchoServer {
 public:
  explicit EchoServer(std::string answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      for (;;) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::string buffer;
        try {
          for (;;) {
            readMessage(fd, buffer);
            sendAll(fd, answer_);
          }
        } catch (const std::exception&) {
        }
        ::close(fd);
      }
    });
  }
  ~EchoServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Greet touches no data; the program still starts on a data folder of its own.
struct ScratchApp {
  std::filesystem::path dir;
  coffrely::App app;
  ScratchApp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coffrely-bench-web.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    dir = pattern;
    app.startup(nullptr, dir);
  }
  ~ScratchApp() {
    app.shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

struct LocalWeb {
  coffrely::shell::CoreBinding binding;
  coffrely::shell::LocalServer server;
  std::thread listener;
  std::string request;
  std::string answer;  // one whole answer, as the baseline sends it
  int client = -1;
  int bareClient = -1;
  std::unique_ptr<EchoServer> bare;

  explicit LocalWeb(coffrely::App& app) : binding{&app, std::nullopt} {
    server = coffrely::shell::makeServer(coffrely::shell::coreHost(binding), {.port = 0, .token = "bench"});
    listener = std::thread([this] { server.server->listen_after_bind(); });
    // Bound already: a connection made before the accept loop starts simply waits for it.
    const std::string body = R"(["Ann"])";
    request = "POST /call/Greet HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port) +
              "\r\nAuthorization: Bearer bench\r\nContent-Type: application/json\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\n\r\n" + body;
    client = connectLoopback(server.port);
    sendAll(client, request);
    readMessage(client, answer);
    bare = std::make_unique<EchoServer>(answer);
    bareClient = connectLoopback(bare->port());
  }
  // The server closes a connection left idle for a second, as it should; a browser then simply
  // opens another, and so does this between runs (other benchmarks may run in between). The
  // check is one non-blocking peek per run of 200 calls.
  void reconnectIfClosed() {
    char probe;
    const ssize_t n = ::recv(client, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
      ::close(client);
      client = connectLoopback(server.port);
    }
  }
  ~LocalWeb() {
    ::close(client);
    ::close(bareClient);
    server.server->stop();
    listener.join();
  }
};

[[maybe_unused]] volatile std::size_t sink;

bench::Register keptAlive(
    [] {
      static ScratchApp scratch;
      static LocalWeb web(scratch.app);
      return bench::Comparison{
          .name = "200 Greet calls, one kept-alive connection",
          .baselineName = "same bytes, bare loopback round trips",
          .goalRatio = 3.0,
          .subject =
              [] {
                std::string buffer;
                std::size_t total = 0;
                web.reconnectIfClosed();
                for (int i = 0; i < kCalls; ++i) {
                  sendAll(web.client, web.request);
                  total += readMessage(web.client, buffer);
                }
                sink = total;
              },
          .baseline =
              [] {
                std::string buffer;
                std::size_t total = 0;
                for (int i = 0; i < kCalls; ++i) {
                  sendAll(web.bareClient, web.request);
                  total += readMessage(web.bareClient, buffer);
                }
                sink = total;
              },
      };
    },
    "startup");

}  // namespace
