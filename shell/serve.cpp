#include "serve.h"

#include "kept_alive_server.h"

#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <cctype>
#include <csignal>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace coffrely::shell {
namespace {

// Reads and writes on one connection give up after this long without progress, so a client that
// trickles its headers or body holds a worker for seconds, not for ever.
constexpr time_t kReadTimeoutSeconds = 2;
constexpr time_t kWriteTimeoutSeconds = 10;
// Enough workers that a few stalled connections never leave the page without one.
constexpr std::size_t kWorkers = 64;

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

std::string errorBody(const std::string& message) {
  return nlohmann::json{{"error", message}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void setCommonHeaders(httplib::Response& res) {
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Cache-Control", "no-store");
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Calls `each` with every comma-separated element of a header, trimmed.
template <class F>
void forEachElement(std::string_view header, F each) {
  while (!header.empty()) {
    const std::size_t comma = header.find(',');
    each(trimmed(header.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    header.remove_prefix(comma + 1);
  }
}

// The quality of one Accept-Encoding element ("br;q=0.5"): 1 unless a q parameter says less.
double qualityOf(std::string_view parameters) {
  const std::size_t q = parameters.find("q=");
  if (q == std::string_view::npos) return 1.0;
  const std::string value(trimmed(parameters.substr(q + 2)));
  try {
    return std::stod(value);
  } catch (const std::exception&) {
    return 0.0;
  }
}

// The page's files may be kept by the browser but are checked on every use: their names carry
// no version, so only the entity tag tells a new build from the one in the cache.
void sendAsset(const httplib::Request& req, httplib::Response& res, const Asset& asset) {
  const Coding coding =
      chooseCoding(req.get_header_value("Accept-Encoding"), !asset.gzip.empty(), !asset.brotli.empty());
  std::string_view body = asset.data;
  std::string etag(asset.etag);
  const char* contentCoding = nullptr;
  if (coding == Coding::Brotli) {
    body = asset.brotli;
    contentCoding = "br";
  } else if (coding == Coding::Gzip) {
    body = asset.gzip;
    contentCoding = "gzip";
  }
  // Each coding is a representation of its own and gets a tag of its own.
  if (contentCoding && etag.size() >= 2) etag.insert(etag.size() - 1, std::string("-") + contentCoding);

  // Replaces the no-store every other answer carries (headers add up rather than replace).
  res.headers.erase("Cache-Control");
  res.set_header("Cache-Control", "no-cache");
  res.set_header("Vary", "Accept-Encoding");
  res.set_header("ETag", etag);
  res.set_header("Content-Security-Policy", kContentSecurityPolicy);
  if (matchesEntityTag(req.get_header_value("If-None-Match"), etag)) {
    res.status = 304;
    return;
  }
  if (contentCoding) res.set_header("Content-Encoding", contentCoding);
  // Sent straight from the executable's bytes; the library compresses only bodies it holds
  // itself, so the stored form goes out as it is.
  res.set_content_provider(body.size(), std::string(asset.mimeType),
                           [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             return sink.write(body.data() + offset, length);
                           });
}

// A refusal sent before the body was read: the connection closes, so the unread body is never
// taken for a next request.
void refuse(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_header("Connection", "close");
  res.set_content(errorBody(message), "application/json");
}

// The declared body size, or nullopt when there is no usable Content-Length (chunked, say).
std::optional<std::size_t> declaredLength(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return std::nullopt;
  const std::string text = req.get_header_value("Content-Length");
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(std::stoull(text));
}

// Read by the signal handler and by coffrelyStopServer on other threads.
std::atomic<httplib::Server*> runningServer{nullptr};

void stopOnSignal(int) {
  if (httplib::Server* server = runningServer.load()) server->stop();
}

}  // namespace

Coding chooseCoding(std::string_view acceptEncoding, bool haveGzip, bool haveBrotli) {
  double brotli = -1, gzip = -1, any = -1;
  forEachElement(acceptEncoding, [&](std::string_view element) {
    const std::size_t semicolon = element.find(';');
    std::string name(trimmed(element.substr(0, semicolon)));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const double quality = semicolon == std::string_view::npos ? 1.0 : qualityOf(element.substr(semicolon + 1));
    if (name == "br") brotli = quality;
    if (name == "gzip") gzip = quality;
    if (name == "*") any = quality;
  });
  if (brotli < 0) brotli = any;
  if (gzip < 0) gzip = any;
  if (haveBrotli && brotli > 0 && brotli >= gzip) return Coding::Brotli;
  if (haveGzip && gzip > 0) return Coding::Gzip;
  if (haveBrotli && brotli > 0) return Coding::Brotli;
  return Coding::Identity;
}

bool matchesEntityTag(std::string_view ifNoneMatch, std::string_view etag) {
  bool found = false;
  forEachElement(ifNoneMatch, [&](std::string_view element) {
    // If-None-Match compares weakly: a W/ prefix does not matter.
    if (element.starts_with("W/")) element.remove_prefix(2);
    if (element == "*" || (!etag.empty() && element == etag)) found = true;
  });
  return found;
}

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

LocalServer makeServer(const CoreHost& host, const ServeOptions& options) {
  LocalServer out;
  if (options.token.empty() && sodium_init() < 0) throw std::runtime_error("cannot initialise the random source");
  out.token = options.token.empty() ? randomToken() : options.token;
  out.server = std::make_unique<KeptAliveServer>();
  httplib::Server& server = *out.server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server.set_payload_max_length(options.maxBodyBytes);
  server.set_read_timeout(kReadTimeoutSeconds, 0);
  server.set_write_timeout(kWriteTimeoutSeconds, 0);
  // Stopping waits for idle keep-alive connections; on loopback a reconnect costs nothing.
  server.set_keep_alive_timeout(1);
  // A connection in use stays open however many calls it carries (the library's default closes
  // it after five), and each answer leaves at once rather than after the browser's delayed
  // acknowledgement of the headers sent before it.
  server.set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
  server.set_tcp_nodelay(true);
  // The handlers run only once listening, after the port is known.
  auto port = std::make_shared<int>(0);

  const CoreHost core = host;
  server.Get(R"(/.*)", [port, core](const httplib::Request& req, httplib::Response& res) {
    setCommonHeaders(res);
    const std::string portText = std::to_string(*port);
    const std::string hostHeader = req.get_header_value("Host");
    if (hostHeader != "127.0.0.1:" + portText && hostHeader != "localhost:" + portText) {
      res.status = 403;
      res.set_content(errorBody("forbidden host"), "application/json");
      return;
    }
    const Asset* asset = core.findAsset(req.path);
    if (!asset) {
      res.status = 404;
      res.set_content(errorBody("not found"), "application/json");
      return;
    }
    sendAsset(req, res, *asset);
  });

  // The body is read only after the headers passed every check, and never beyond the cap,
  // whether its size is declared or it comes in chunks.
  const std::string token = out.token;
  const std::size_t maxBody = options.maxBodyBytes;
  server.Post(R"(/call/([A-Za-z0-9_]+))", [core, port, token, maxBody](const httplib::Request& req,
                                                                       httplib::Response& res,
                                                                       const httplib::ContentReader& readBody) {
    setCommonHeaders(res);
    RequestCheck check = checkCallRequest(*port, token, req.get_header_value("Host"), req.get_header_value("Origin"),
                                          req.get_header_value("Authorization"), req.get_header_value("Content-Type"));
    if (check.status != 200) return refuse(res, check.status, check.error);
    const std::string method = req.matches[1];
    if (!core.knows(core.context, method)) return refuse(res, 404, "unknown method \"" + method + "\"");

    const std::optional<std::size_t> declared = declaredLength(req);
    if (declared && *declared > maxBody) return refuse(res, 413, "request too large");
    std::string body;
    // Reserved once, so the text is never copied while it grows.
    if (declared) body.reserve(*declared);
    bool tooLarge = false;
    const bool complete = readBody([&](const char* data, std::size_t length) {
      if (length > maxBody - body.size()) {
        tooLarge = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    if (tooLarge) return refuse(res, 413, "request too large");
    if (!complete) return refuse(res, 400, "request body incomplete");
    try {
      res.body = core.call(core.context, method, std::move(body));
      // The library compresses plain "application/json" whenever the browser offers Brotli,
      // which costs seconds on a large answer and saves nothing on loopback; with the charset
      // named the answer goes out as it is.
      res.set_header("Content-Type", "application/json; charset=utf-8");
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
    out.port = server.bind_to_any_port("127.0.0.1");
  } else {
    out.port = server.bind_to_port("127.0.0.1", options.port) ? options.port : -1;
  }
  if (out.port <= 0) out.port = -1;
  *port = out.port;
  return out;
}

int runServer(const CoreHost& host, const ServeOptions& options) {
  if (sodium_init() < 0) {
    std::cerr << "Error: cannot initialise the random source\n";
    return 1;
  }
  LocalServer local = makeServer(host, options);
  if (local.port <= 0) {
    std::cerr << "Error: cannot listen on 127.0.0.1" << (options.port ? ":" + std::to_string(options.port) : "")
              << "\n";
    return 1;
  }
  const std::string address = "http://127.0.0.1:" + std::to_string(local.port) + "/#token=" + local.token;
  std::cout << "Coffrely is serving at " << address << std::endl;
  runningServer = local.server.get();
  // After runningServer is set: what it starts may want to stop the server at once.
  if (options.onListening) options.onListening(options.listeningContext, address);
  std::signal(SIGINT, stopOnSignal);
  std::signal(SIGTERM, stopOnSignal);
  bool ok = local.server->listen_after_bind();
  runningServer = nullptr;
  return ok ? 0 : 1;
}

extern "C" void coffrelyStopServer() { stopOnSignal(0); }

extern "C" int coffrelyRunServer(const CoreHost* host, const ServeOptions* options) {
  try {
    return runServer(*host, *options);
  } catch (const std::exception& e) {
    std::cerr << "Error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace coffrely::shell
