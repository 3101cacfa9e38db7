#include "serve.h"

#include <httplib.h>
#include <sodium.h>

#include <csignal>
#include <iostream>

#include "app/methods.h"
#include "assets.h"
#include "base/json.h"

namespace coffrely::shell {
namespace {

// A 5 MB file arrives as about 20 MB of JSON digits; leave room for two such files in one call.
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

std::string randomToken() {
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  char hex[sizeof raw * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return hex;
}

bool sameSecret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string errorBody(const std::string& message) { return dumpJson(Json{{"error", message}}); }

void setCommonHeaders(httplib::Response& res) {
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Cache-Control", "no-store");
}

httplib::Server* runningServer = nullptr;

void stopOnSignal(int) {
  if (runningServer) runningServer->stop();
}

}  // namespace

RequestCheck checkCallRequest(int port, const std::string& token, const std::string& host, const std::string& origin,
                              const std::string& authorization, const std::string& contentType) {
  const std::string portText = std::to_string(port);
  // A page on another site can make the browser send requests here (or rebind a name of its own
  // to 127.0.0.1); the Host and Origin checks turn those away before the token is even looked at.
  if (host != "127.0.0.1:" + portText && host != "localhost:" + portText) {
    return {403, "forbidden host"};
  }
  if (!origin.empty() && origin != "http://127.0.0.1:" + portText && origin != "http://localhost:" + portText) {
    return {403, "forbidden origin"};
  }
  const std::string prefix = "Bearer ";
  if (!authorization.starts_with(prefix) || !sameSecret(authorization.substr(prefix.size()), token)) {
    return {401, "missing or wrong token"};
  }
  std::string type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  if (type != "application/json") return {415, "content type must be application/json"};
  return {};
}

int runServer(App& app, const ServeOptions& options) {
  if (sodium_init() < 0) {
    std::cerr << "Error: cannot initialise the random source\n";
    return 1;
  }
  const std::string token = options.token.empty() ? randomToken() : options.token;
  httplib::Server server;
  server.set_payload_max_length(kMaxBodyBytes);
  // Stopping waits for idle keep-alive connections; on loopback a reconnect costs nothing.
  server.set_keep_alive_timeout(1);
  int port = 0;

  server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    setCommonHeaders(res);
    const std::string portText = std::to_string(port);
    const std::string host = req.get_header_value("Host");
    if (host != "127.0.0.1:" + portText && host != "localhost:" + portText) {
      res.status = 403;
      res.set_content(errorBody("forbidden host"), "application/json");
      return;
    }
    const Asset* asset = findAsset(req.path);
    if (!asset) {
      res.status = 404;
      res.set_content(errorBody("not found"), "application/json");
      return;
    }
    res.set_header("Content-Security-Policy", kContentSecurityPolicy);
    res.set_content(asset->data.data(), asset->data.size(), std::string(asset->mimeType));
  });

  server.Post(R"(/call/([A-Za-z0-9_]+))", [&](const httplib::Request& req, httplib::Response& res) {
    setCommonHeaders(res);
    RequestCheck check = checkCallRequest(port, token, req.get_header_value("Host"), req.get_header_value("Origin"),
                                          req.get_header_value("Authorization"),
                                          req.get_header_value("Content-Type"));
    if (check.status != 200) {
      res.status = check.status;
      res.set_content(errorBody(check.error), "application/json");
      return;
    }
    const std::string method = req.matches[1];
    const auto& table = boundMethods();
    bool known = std::any_of(table.begin(), table.end(), [&](const BoundMethod& m) { return m.name == method; });
    if (!known) {
      res.status = 404;
      res.set_content(errorBody("unknown method \"" + method + "\""), "application/json");
      return;
    }
    try {
      res.set_content(callMethod(app, method, req.body), "application/json");
    } catch (const std::exception& e) {
      res.status = 400;
      res.set_content(errorBody(e.what()), "application/json");
    }
  });

  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) {
      res.set_content(errorBody(res.status == 413 ? "request too large" : "request refused"), "application/json");
    }
  });

  if (options.port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else {
    port = server.bind_to_port("127.0.0.1", options.port) ? options.port : -1;
  }
  if (port <= 0) {
    std::cerr << "Error: cannot listen on 127.0.0.1" << (options.port ? ":" + std::to_string(options.port) : "")
              << "\n";
    return 1;
  }
  std::cout << "Coffrely is serving at http://127.0.0.1:" << port << "/#token=" << token << std::endl;
  runningServer = &server;
  std::signal(SIGINT, stopOnSignal);
  std::signal(SIGTERM, stopOnSignal);
  bool ok = server.listen_after_bind();
  runningServer = nullptr;
  return ok ? 0 : 1;
}

}  // namespace coffrely::shell
