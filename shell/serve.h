#pragma once
#include <optional>
#include <string>

#include "app/app.h"

namespace coffrely::shell {

struct ServeOptions {
  int port = 0;       // 0 picks a free port
  std::string token;  // empty: 256 random bits
};

// Local web mode: serves the page and the bound methods on 127.0.0.1 until interrupted.
int runServer(App& app, const ServeOptions& options);

// Checks of one request, apart from the transport, so they can be tested directly.
struct RequestCheck {
  int status = 200;  // 200 when the request may go on
  std::string error;
};
RequestCheck checkCallRequest(int port, const std::string& token, const std::string& host, const std::string& origin,
                              const std::string& authorization, const std::string& contentType);

}  // namespace coffrely::shell
