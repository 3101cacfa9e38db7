#pragma once
#include <httplib.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "host.h"

namespace coffrely::shell {

// A 5 MB file arrives as about 20 MB of JSON digits; leave room for two such files in one call.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

struct ServeOptions {
  int port = 0;       // 0 picks a free port
  std::string token;  // empty: 256 random bits
  std::size_t maxBodyBytes = kMaxBodyBytes;
  // Called once listening with the page's address (the browser's app window opens it there).
  void (*onListening)(void* context, const std::string& address) = nullptr;
  void* listeningContext = nullptr;
};

// Local web mode: serves the page and the bound methods on 127.0.0.1 until interrupted.
int runServer(const CoreHost& host, const ServeOptions& options);

// The server runServer runs, bound to 127.0.0.1 but not yet listening (for tests as well):
// `port` is the bound port, or -1 when it could not bind. listen_after_bind() serves until stop().
struct LocalServer {
  std::unique_ptr<httplib::Server> server;
  std::string token;
  int port = -1;
};
LocalServer makeServer(const CoreHost& host, const ServeOptions& options);

// Checks of one request, apart from the transport, so they can be tested directly.
struct RequestCheck {
  int status = 200;  // 200 when the request may go on
  std::string error;
};
RequestCheck checkCallRequest(int port, const std::string& token, const std::string& host, const std::string& origin,
                              const std::string& authorization, const std::string& contentType);

// Which stored form of a page file to send for an Accept-Encoding header.
enum class Coding { Identity, Gzip, Brotli };
Coding chooseCoding(std::string_view acceptEncoding, bool haveGzip, bool haveBrotli);

// True when an If-None-Match header names this entity tag (or is "*").
bool matchesEntityTag(std::string_view ifNoneMatch, std::string_view etag);

// The entry point the program looks up when local web mode is loaded on demand.
extern "C" int coffrelyRunServer(const CoreHost* host, const ServeOptions* options);

// Stops the server coffrelyRunServer runs, from any thread, as Ctrl+C does (the browser's app
// window on Windows stops it when that window's browser ends).
extern "C" void coffrelyStopServer();

}  // namespace coffrely::shell
