// Local web mode under callers that misbehave: stalled headers, bodies without a token, bodies
// past the cap in either framing. Each test runs a real server on a free loopback port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../../core/tests/temp_dir.h"
#include "app/app.h"
#include "serve.h"

namespace {

using coffrely::shell::LocalServer;

// A connected loopback socket that gives up reading after `waitSeconds` (a guard against a hung
// test, not a timing check).
int connectTo(int port, int waitSeconds = 20) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  timeval wait{waitSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

bool sendAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// What the server answers, up to the end of its headers plus whatever body came with them;
// "" when it closed or stayed silent.
std::string readAnswer(int fd) {
  std::string answer;
  char buffer[4096];
  while (true) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
    const auto end = answer.find("\r\n\r\n");
    if (end != std::string::npos && answer.find("\r\n\r\n{") == std::string::npos) {
      // Headers done; take the JSON body if one follows.
      if (answer.find("Content-Length: 0") != std::string::npos) break;
      if (answer.size() > end + 4) break;
    }
    if (end != std::string::npos && answer.back() == '}') break;
  }
  return answer;
}

std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

class ServeTest : public ::testing::Test {
protected:
  void start(std::size_t maxBody = coffrely::shell::kMaxBodyBytes) {
    app.startup(nullptr, dir.path());
    local = coffrely::shell::makeServer(app, {.port = 0, .token = "secret", .maxBodyBytes = maxBody});
    ASSERT_GT(local.port, 0);
    listener = std::thread([this] { local.server->listen_after_bind(); });
  }
  void TearDown() override {
    if (local.server) local.server->stop();
    if (listener.joinable()) listener.join();
    app.shutdown();
  }
  std::string host() const { return "Host: 127.0.0.1:" + std::to_string(local.port) + "\r\n"; }
  std::string call(const std::string& headers, const std::string& body) {
    int fd = connectTo(local.port);
    EXPECT_GE(fd, 0);
    sendAll(fd, "POST /call/Greet HTTP/1.1\r\n" + host() + headers + "\r\n" + body);
    std::string answer = readAnswer(fd);
    ::close(fd);
    return answer;
  }

  TempDir dir;
  coffrely::App app;
  LocalServer local;
  std::thread listener;
};

const std::string kAuthorized = "Authorization: Bearer secret\r\nContent-Type: application/json\r\n";

std::string chunked(const std::string& body, std::size_t chunk) {
  std::string out;
  for (std::size_t i = 0; i < body.size(); i += chunk) {
    const std::string part = body.substr(i, chunk);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
    out += size + part + "\r\n";
  }
  return out + "0\r\n\r\n";
}

}  // namespace

// Connections that send their headers a byte at a time hold a worker each; the page must still
// get its answers while they do.
TEST_F(ServeTest, ConnectionsTricklingTheirHeadersDoNotStopService) {
  start();
  std::vector<int> tricklers;
  for (int i = 0; i < 32; ++i) {
    int fd = connectTo(local.port);
    ASSERT_GE(fd, 0);
    sendAll(fd, "P");
    tricklers.push_back(fd);
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      for (int fd : tricklers) sendAll(fd, "O");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  const std::string answer = call(kAuthorized + "Content-Length: 7\r\n", R"(["Ann"])");
  done = true;
  trickle.join();
  for (int fd : tricklers) ::close(fd);
  EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK") << answer;
  EXPECT_NE(answer.find(R"("Hello Ann, It's show time!")"), std::string::npos) << answer;
}

// Refusals come from the headers alone: the body (here never sent) is not waited for.
TEST_F(ServeTest, ARequestWithoutTheTokenIsRefusedBeforeItsBodyIsRead) {
  start();
  const struct {
    std::string headers, status;
  } cases[] = {
      {"Content-Type: application/json\r\nContent-Length: 1000000\r\n", "HTTP/1.1 401 Unauthorized"},
      {"Authorization: Bearer wrong\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n",
       "HTTP/1.1 401 Unauthorized"},
      {"Authorization: Bearer secret\r\nContent-Type: text/plain\r\nContent-Length: 1000000\r\n",
       "HTTP/1.1 415 Unsupported Media Type"},
  };
  for (const auto& c : cases) EXPECT_EQ(statusLine(call(c.headers, "")), c.status) << c.headers;
}

// The cap holds for a body in chunks as for one of declared size; below it both are served.
TEST_F(ServeTest, TheBodyCapHoldsInEitherFraming) {
  start(1024);
  const std::string big = R"([")" + std::string(4000, 'a') + R"("])";
  const std::string small = R"(["Ann"])";
  const struct {
    std::string headers, body, status;
  } cases[] = {
      {"Content-Length: " + std::to_string(big.size()) + "\r\n", big, "HTTP/1.1 413 Payload Too Large"},
      {"Transfer-Encoding: chunked\r\n", chunked(big, 100), "HTTP/1.1 413 Payload Too Large"},
      {"Content-Length: " + std::to_string(small.size()) + "\r\n", small, "HTTP/1.1 200 OK"},
      {"Transfer-Encoding: chunked\r\n", chunked(small, 3), "HTTP/1.1 200 OK"},
  };
  for (const auto& c : cases) {
    const std::string answer = call(kAuthorized + c.headers, c.body);
    EXPECT_EQ(statusLine(answer), c.status) << c.headers << answer;
  }
}
