#pragma once
#include <httplib.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"

namespace coffrely::shell {

// A 5 MB file arrives as about 20 MB of JSON digits; leave room for two such files in one call.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

struct ServeOptions {
  int port = 0;       // 0 picks a free port
  std::string token;  // empty: 256 random bits
  std::size_t maxBodyBytes = kMaxBodyBytes;
};

// Local web mode: serves the page and the bound methods on 127.0.0.1 until interrupted.
int runServer(App& app, const ServeOptions& options);

// The server runServer runs, bound to 127.0.0.1 but not yet listening (for tests as well):
// `port` is the bound port, or -1 when it could not bind. listen_after_bind() serves until stop().
struct LocalServer {
  std::unique_ptr<httplib::Server> server;
  std::string token;
  int port = -1;
};
LocalServer makeServer(App& app, const ServeOptions& options);

// Checks of one request, apart from the transport, so they can be tested directly.
struct RequestCheck {
  int status = 200;  // 200 when the request may go on
  std::string error;
};
RequestCheck checkCallRequest(int port, const std::string& token, const std::string& host, const std::string& origin,
                              const std::string& authorization, const std::string& contentType);

}  // namespace coffrely::shell
