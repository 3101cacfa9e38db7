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
#include "core_host.h"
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
    local = coffrely::shell::makeServer(coffrely::shell::coreHost(core),
                                        {.port = 0, .token = "secret", .maxBodyBytes = maxBody});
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
  coffrely::shell::CoreBinding core{&app, std::nullopt};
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

namespace {

// One answer read off a connection by its Content-Length, so the connection stays usable.
struct Answer {
  std::string head;  // status line and headers
  std::string body;
  bool complete = false;
};

Answer readSized(int fd) {
  Answer out;
  std::string data;
  char buffer[4096];
  std::size_t end = std::string::npos;
  while ((end = data.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return out;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  out.head = data.substr(0, end + 2);
  data.erase(0, end + 4);
  std::size_t length = 0;
  const auto at = out.head.find("Content-Length: ");
  if (at != std::string::npos) length = std::stoul(out.head.substr(at + 16));
  while (data.size() < length) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return out;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  out.body = data.substr(0, length);
  out.complete = true;
  return out;
}

// The value of one header in an answer's head, "" when absent.
std::string header(const std::string& head, const std::string& name) {
  const auto at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  const auto start = at + name.size() + 4;
  return head.substr(start, head.find("\r\n", start) - start);
}

// A page file with made-up stored forms, so each answer shows which form went out.
const coffrely::shell::Asset kScript{
    "/assets/index.js", "text/javascript; charset=utf-8", "plain script", "gzip form", "brotli form", "\"abc\""};

}  // namespace

// The browser keeps its connections open and sends call after call on them; none is closed
// after a fixed number of requests.
TEST_F(ServeTest, AKeptAliveConnectionCarriesManyCalls) {
  start();
  int fd = connectTo(local.port);
  ASSERT_GE(fd, 0);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(sendAll(
        fd, "POST /call/Greet HTTP/1.1\r\n" + host() + kAuthorized + "Content-Length: 7\r\n\r\n" + R"(["Ann"])"));
    const Answer answer = readSized(fd);
    ASSERT_TRUE(answer.complete) << "call " << i + 1;
    EXPECT_EQ(statusLine(answer.head), "HTTP/1.1 200 OK") << "call " << i + 1;
    EXPECT_NE(header(answer.head, "Connection"), "close") << "call " << i + 1;
  }
  ::close(fd);
}

// A client that asks before sending its body (curl does for bodies over 1 KB) gets the go-ahead
// at once, and bodies and answers larger than the server's read and write blocks arrive whole.
TEST_F(ServeTest, AskingBeforeTheBodyAndLargeBodiesAreServedWhole) {
  start();
  const std::string name(300 * 1024, 'n');
  const std::string body = R"([")" + name + R"("])";
  int fd = connectTo(local.port);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(sendAll(fd, "POST /call/Greet HTTP/1.1\r\n" + host() + kAuthorized + "Expect: 100-continue\r\n" +
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n"));
  // The go-ahead is read alone: the server has nothing else to say until the body arrives.
  char buffer[64];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "HTTP/1.1 100 Continue\r\n\r\n");
  ASSERT_TRUE(sendAll(fd, body));
  const Answer answer = readSized(fd);
  ASSERT_TRUE(answer.complete);
  EXPECT_EQ(statusLine(answer.head), "HTTP/1.1 200 OK");
  // Compared whole but not printed: the text is 300 KB.
  const std::string expected = R"("Hello )" + name + R"(, It's show time!")";
  EXPECT_EQ(answer.body.size(), expected.size());
  EXPECT_TRUE(answer.body == expected);
  ::close(fd);
}

class AssetServeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coffrely::shell::CoreHost host;
    host.findAsset = [](std::string_view path) { return path == kScript.path ? &kScript : nullptr; };
    local = coffrely::shell::makeServer(host, {.port = 0, .token = "secret"});
    ASSERT_GT(local.port, 0);
    listener = std::thread([this] { local.server->listen_after_bind(); });
  }
  void TearDown() override {
    local.server->stop();
    listener.join();
  }
  Answer get(const std::string& headers) {
    int fd = connectTo(local.port);
    EXPECT_GE(fd, 0);
    sendAll(fd, "GET /assets/index.js HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(local.port) + "\r\n" + headers +
                    "\r\n");
    Answer answer = readSized(fd);
    ::close(fd);
    return answer;
  }

  LocalServer local;
  std::thread listener;
};

// Each stored form goes out as it is, under its own entity tag; a tag the browser already holds
// gets "not modified" and no body.
TEST_F(AssetServeTest, SendsTheStoredFormTheBrowserTakesAndRevalidatesByTag) {
  const struct {
    std::string headers, status, coding, etag, body;
  } cases[] = {
      {"Accept-Encoding: gzip, deflate, br\r\n", "HTTP/1.1 200 OK", "br", "\"abc-br\"", "brotli form"},
      {"Accept-Encoding: gzip, deflate\r\n", "HTTP/1.1 200 OK", "gzip", "\"abc-gzip\"", "gzip form"},
      {"", "HTTP/1.1 200 OK", "", "\"abc\"", "plain script"},
      {"Accept-Encoding: br\r\nIf-None-Match: \"abc-br\"\r\n", "HTTP/1.1 304 Not Modified", "", "\"abc-br\"", ""},
      {"If-None-Match: W/\"old\", \"abc\"\r\n", "HTTP/1.1 304 Not Modified", "", "\"abc\"", ""},
      // The tag of another form is not this form's: the whole file is sent.
      {"Accept-Encoding: br\r\nIf-None-Match: \"abc\"\r\n", "HTTP/1.1 200 OK", "br", "\"abc-br\"", "brotli form"},
  };
  for (const auto& c : cases) {
    const Answer answer = get(c.headers);
    EXPECT_EQ(statusLine(answer.head), c.status) << c.headers;
    EXPECT_EQ(header(answer.head, "Content-Encoding"), c.coding) << c.headers;
    EXPECT_EQ(header(answer.head, "ETag"), c.etag) << c.headers;
    EXPECT_EQ(header(answer.head, "Vary"), "Accept-Encoding") << c.headers;
    EXPECT_EQ(header(answer.head, "Cache-Control"), "no-cache") << c.headers;
    EXPECT_EQ(answer.body, c.body) << c.headers;
  }
}

TEST(ChooseCoding, FollowsTheBrowsersPreferencesAndWhatIsStored) {
  using coffrely::shell::Coding;
  const struct {
    std::string accept;
    bool haveGzip, haveBrotli;
    Coding expected;
  } cases[] = {
      {"gzip, deflate, br, zstd", true, true, Coding::Brotli},
      {"gzip, deflate, br", true, false, Coding::Gzip},
      {"GZIP", true, true, Coding::Gzip},
      {"br;q=0, gzip", true, true, Coding::Gzip},
      {"gzip;q=0.5, br;q=0.9", true, true, Coding::Brotli},
      {"br;q=0.4, gzip;q=0.8", true, true, Coding::Gzip},
      {"*", true, true, Coding::Brotli},
      {"*;q=0", true, true, Coding::Identity},
      {"identity", true, true, Coding::Identity},
      {"", true, true, Coding::Identity},
      {"br, gzip", false, false, Coding::Identity},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(coffrely::shell::chooseCoding(c.accept, c.haveGzip, c.haveBrotli), c.expected) << c.accept;
  }
}
