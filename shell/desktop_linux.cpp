// The window on Linux: WebKitGTK shows the page carried in the executable, and the page reaches
// the core through one script message channel whose calls run on a few worker threads.
#include "desktop.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assets.h"

namespace coffrely::shell {
namespace {

constexpr const char* kScheme = "coffrely";
constexpr const char* kHost = "app";
constexpr const char* kStartUri = "coffrely://app/";
constexpr const char* kChannel = "coffrely";
constexpr int kWorkerCount = 4;
constexpr guint kSmokeTimeoutSeconds = 30;

// ---- worker threads for bound calls -------------------------------------------------------

// Bound calls open databases and read files, so they never run on the GTK thread; the page
// fires several at once when a screen loads, and they overlap here.
class WorkerPool {
public:
  explicit WorkerPool(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
  }
  ~WorkerPool() { join(); }

  void submit(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

  // Runs what is already queued, then stops the threads. A save the user started just before
  // closing the window still reaches the disk.
  void join() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
      if (t.joinable()) t.join();
    threads_.clear();
  }

private:
  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// ---- small GLib helpers ---------------------------------------------------------------------

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

std::string takeString(char* owned) {
  GCharPtr holder(owned);
  return owned ? std::string(owned) : std::string();
}

std::string errorText(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

enum class Destination { Ours, External, Download, Refused };

Destination classify(const char* uri) {
  if (!uri) return Destination::Refused;
  // A file the page made itself (an export, an attachment it read) is saved, never shown in
  // place of the page: there is no back button to return from it.
  if (g_str_has_prefix(uri, "blob:coffrely://app/") || g_str_has_prefix(uri, "data:")) return Destination::Download;
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (!parsed) return Destination::Refused;
  std::string scheme = takeString(g_ascii_strdown(g_uri_get_scheme(parsed), -1));
  const char* host = g_uri_get_host(parsed);
  Destination result = Destination::Refused;
  if (scheme == kScheme && host && g_ascii_strcasecmp(host, kHost) == 0) {
    result = Destination::Ours;
  } else if (scheme == "http" || scheme == "https") {
    result = Destination::External;
  }
  g_uri_unref(parsed);
  return result;
}

// ---- the window -----------------------------------------------------------------------------

class Desktop;

// One bound call in flight. The reply object is kept alive (one ref) until it is answered.
struct PendingCall {
  Desktop* desktop;
  WebKitScriptMessageReply* reply;
  std::string method;
  std::string args;
  std::string answer;
  bool failed = false;
};

class Smoke;

class Desktop {
public:
  Desktop(const CoreHost& host, const DesktopOptions& options) : host_(host), options_(options), pool_(kWorkerCount) {}

  int run();

  WebKitWebView* view() { return view_; }

  // Ends the program from inside the main loop with the given status.
  void close(int status) {
    status_ = status;
    if (window_) gtk_widget_destroy(window_);
  }

private:
  void createWindow();
  void registerScheme();
  WebKitUserContentManager* createBridge();
  void shutdown();

  static void onSchemeRequest(WebKitURISchemeRequest* request, gpointer self);
  static gboolean onScriptMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                  gpointer self);
  static gboolean deliverReply(gpointer call);
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  static void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static gboolean onDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer self);

  void openExternally(const char* uri);

  const CoreHost& host_;
  const DesktopOptions& options_;
  WorkerPool pool_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  JSCContext* replyContext_ = nullptr;  // only to build the reply strings; replies are copied out
  std::unique_ptr<Smoke> smoke_;
  int status_ = 0;
  bool closing_ = false;  // main thread only
};

// ---- smoke run: load, answer one call through the bridge, screenshot, quit ------------------

class Smoke {
public:
  Smoke(Desktop& desktop, std::filesystem::path screenshot) : desktop_(desktop), screenshot_(std::move(screenshot)) {}

  ~Smoke() {
    if (timeout_) g_source_remove(timeout_);
    // Script and snapshot answers still on their way find the run cancelled and leave it alone.
    g_cancellable_cancel(cancel_);
    g_object_unref(cancel_);
  }

  void start() {
    timeout_ = g_timeout_add_seconds(kSmokeTimeoutSeconds, onTimeout, this);
    g_signal_connect(desktop_.view(), "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(desktop_.view(), "load-failed", G_CALLBACK(onLoadFailed), this);
    // Console lines from the page explain a failed run in the CI log.
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(desktop_.view()), TRUE);
  }

  void fail(const std::string& reason) {
    if (done_) return;
    done_ = true;
    std::cout << "desktop smoke: FAILED " << reason << std::endl;
    desktop_.close(1);
  }

private:
  void succeed() {
    if (done_) return;
    done_ = true;
    std::cout << "desktop smoke: ok " << screenshot_.string() << std::endl;
    desktop_.close(0);
  }

  // True when the run ended while this answer was on its way: the Smoke may be gone by then.
  static bool cancelled(GError* error) {
    if (!error || !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return false;
    g_error_free(error);
    return true;
  }

  static gboolean onTimeout(gpointer self) {
    auto* smoke = static_cast<Smoke*>(self);
    smoke->timeout_ = 0;
    smoke->fail("no answer within " + std::to_string(kSmokeTimeoutSeconds) + " s");
    return G_SOURCE_REMOVE;
  }

  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
    static_cast<Smoke*>(self)->fail(std::string("loading ") + (uri ? uri : "the page") + ": " +
                                    (error && error->message ? error->message : "unknown error"));
    return FALSE;
  }

  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* smoke = static_cast<Smoke*>(self);
    if (event != WEBKIT_LOAD_FINISHED || smoke->asked_) return;
    smoke->asked_ = true;
    // The call goes through window.go like any screen's call. The eval probe tells whether the
    // page runs under our Content-Security-Policy, which forbids building code from text.
    // WebKit can report the load finished while the document is still "interactive" and its
    // module script not yet fetched, so the bridge the script builds is waited for; the run's
    // own time limit covers a page that never builds it.
    constexpr const char* body = R"JS(
      while (!window.go) await new Promise((resolve) => setTimeout(resolve, 20));
      let evalBlocked = false;
      try { new Function("return 1"); } catch (e) { evalBlocked = true; }
      const profiles = await window.go.app.App.ListProfiles();
      return JSON.stringify({ profiles, evalBlocked });
    )JS";
    webkit_web_view_call_async_javascript_function(view, body, -1, nullptr, nullptr, nullptr, smoke->cancel_,
                                                   onProfilesAnswered, smoke);
  }

  static void onProfilesAnswered(GObject* source, GAsyncResult* result, gpointer self) {
    auto* smoke = static_cast<Smoke*>(self);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (cancelled(error) || smoke->done_) {
      if (value) g_object_unref(value);
      return;
    }
    if (!value) return smoke->fail("ListProfiles through the bridge: " + errorText(error));
    std::string text = takeString(jsc_value_to_string(value));
    g_object_unref(value);

    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return smoke->fail("unexpected answer: " + text);
    if (!answer.value("evalBlocked", false))
      return smoke->fail("the page runs without its Content-Security-Policy");
    const auto& profiles = answer["profiles"];
    bool hasGuest = false;
    if (profiles.is_array())
      for (const auto& p : profiles)
        if (p.is_object() && p.value("name", "") == "Guest") hasGuest = true;
    if (!hasGuest) return smoke->fail("ListProfiles has no Guest: " + profiles.dump());

    // The page asks for the same list on its own; wait until it shows the profile and the
    // Dashboard's figures (the screen arrives as a chunk of its own), then let two frames pass
    // so the picture is the painted page rather than the layout in progress.
    constexpr const char* waitForPage = R"JS(
      const shown = (text) => document.body && document.body.innerText.includes(text);
      while (!(shown("Guest") && shown("Needs attention")))
        await new Promise((resolve) => setTimeout(resolve, 100));
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      return true;
    )JS";
    webkit_web_view_call_async_javascript_function(smoke->desktop_.view(), waitForPage, -1, nullptr, nullptr,
                                                   nullptr, smoke->cancel_, onPageShowsGuest, smoke);
  }

  static void onPageShowsGuest(GObject* source, GAsyncResult* result, gpointer self) {
    auto* smoke = static_cast<Smoke*>(self);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (cancelled(error) || smoke->done_) {
      if (value) g_object_unref(value);
      return;
    }
    if (!value) return smoke->fail("waiting for the page to show Guest and the Dashboard: " + errorText(error));
    g_object_unref(value);
    webkit_web_view_get_snapshot(smoke->desktop_.view(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 smoke->cancel_, onSnapshot, smoke);
  }

  static void onSnapshot(GObject* source, GAsyncResult* result, gpointer self) {
    auto* smoke = static_cast<Smoke*>(self);
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (cancelled(error) || smoke->done_) {
      if (surface) cairo_surface_destroy(surface);
      return;
    }
    if (!surface) return smoke->fail("snapshot: " + errorText(error));
    cairo_status_t written = cairo_surface_write_to_png(surface, smoke->screenshot_.c_str());
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS)
      return smoke->fail("writing " + smoke->screenshot_.string() + ": " + cairo_status_to_string(written));
    smoke->succeed();
  }

  Desktop& desktop_;
  std::filesystem::path screenshot_;
  GCancellable* cancel_ = g_cancellable_new();
  guint timeout_ = 0;
  bool asked_ = false;
  bool done_ = false;
};

// ---- Desktop ------------------------------------------------------------------------------

int Desktop::run() {
  g_set_prgname("coffrely");
  g_set_application_name("Coffrely");
  GError* error = nullptr;
  if (!gtk_init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &error)) {
    std::string reason = error ? errorText(error) : std::string("cannot open the display");
    // GTK leaves the display name out when it came from the environment.
    const char* display = std::getenv("DISPLAY");
    if (reason.ends_with(": ")) reason += display && *display ? display : "no DISPLAY set";
    std::cerr << "Error: " << reason << std::endl;
    return 1;
  }
  // WebKit's bubblewrap sandbox is opt-in under the GTK 3 API and we do not opt in: the page is
  // our own and navigation never leaves it. So the web process starts the same way in a user
  // session and as root in a CI container without user namespaces, and nothing needs
  // WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS, which only matters once the sandbox is on.

  registerScheme();
  createWindow();
  host_.startup(host_.context, window_);

  if (options_.smokeScreenshot) {
    smoke_ = std::make_unique<Smoke>(*this, *options_.smokeScreenshot);
    smoke_->start();
  }
  webkit_web_view_load_uri(view_, kStartUri);
  gtk_widget_show_all(window_);
  gtk_main();

  shutdown();
  return status_;
}

void Desktop::registerScheme() {
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, kScheme, onSchemeRequest, this, nullptr);
  // Secure: the page gets a secure context (crypto.subtle for the PDF reader). CORS-enabled: the
  // page's module scripts and the PDF worker are fetched in CORS mode from our own origin.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  g_signal_connect(context, "download-started", G_CALLBACK(onDownloadStarted), this);
}

WebKitUserContentManager* Desktop::createBridge() {
  content_ = webkit_user_content_manager_new();
  g_signal_connect(content_, "script-message-with-reply-received::coffrely", G_CALLBACK(onScriptMessage), this);
  // The page sees window.webkit.messageHandlers.coffrely and builds window.go.app.App on it
  // itself, the same object local web mode builds on HTTP. It posts {method, args: JSON text}
  // and gets the JSON text of the result, or a rejection with the core's message.
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, kChannel, nullptr);
  replyContext_ = jsc_context_new();
  return content_;
}

void Desktop::createWindow() {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), "Coffrely");
  gtk_window_set_default_size(GTK_WINDOW(window_), 1024, 768);
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* desktop = static_cast<Desktop*>(self);
                     desktop->window_ = nullptr;
                     desktop->view_ = nullptr;
                     gtk_main_quit();
                   }),
                   this);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", createBridge(), nullptr));
  // The page's own background, shown before its first paint so the window does not flash white.
  GdkRGBA background{27 / 255.0, 38 / 255.0, 54 / 255.0, 1.0};
  webkit_web_view_set_background_color(view_, &background);

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  const char* devtools = std::getenv("COFFRELY_DEVTOOLS");
  webkit_settings_set_enable_developer_extras(settings, devtools && std::string_view(devtools) == "1");
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
}

void Desktop::shutdown() {
  closing_ = true;
  if (smoke_) smoke_.reset();
  pool_.join();
  // Answers of the last calls are still queued on this loop. Delivering them to a page that is
  // gone is harmless, and it releases their reply objects.
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  if (content_) {
    g_signal_handlers_disconnect_by_data(content_, this);
    g_object_unref(content_);
    content_ = nullptr;
  }
  g_signal_handlers_disconnect_by_data(webkit_web_context_get_default(), this);
  if (replyContext_) {
    g_object_unref(replyContext_);
    replyContext_ = nullptr;
  }
  host_.shutdown(host_.context);
}

// ---- assets from memory ------------------------------------------------------------------

void Desktop::onSchemeRequest(WebKitURISchemeRequest* request, gpointer self) {
  const CoreHost& host = static_cast<Desktop*>(self)->host_;
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* rawPath = webkit_uri_scheme_request_get_path(request);
  std::string path = rawPath && *rawPath ? takeString(g_uri_unescape_string(rawPath, nullptr)) : "/";
  const Asset* asset = classify(uri) == Destination::Ours ? host.findAsset(path) : nullptr;

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", kContentSecurityPolicy);
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");

  GInputStream* stream;
  WebKitURISchemeResponse* response;
  if (asset) {
    // The bytes live in the executable for the whole run, so the stream borrows them.
    stream = g_memory_input_stream_new_from_data(asset->data.data(), static_cast<gssize>(asset->data.size()), nullptr);
    response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(asset->data.size()));
    // WebKit takes this as the bare MIME type and would not see "text/css; charset=utf-8" as CSS;
    // the full value, charset included, goes in the header.
    std::string contentType(asset->mimeType);
    std::string mimeType = contentType.substr(0, contentType.find(';'));
    webkit_uri_scheme_response_set_content_type(response, mimeType.c_str());
    soup_message_headers_replace(headers, "Content-Type", contentType.c_str());
    webkit_uri_scheme_response_set_status(response, 200, "OK");
  } else {
    static constexpr std::string_view notFound = "not found";
    stream = g_memory_input_stream_new_from_data(notFound.data(), static_cast<gssize>(notFound.size()), nullptr);
    response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(notFound.size()));
    webkit_uri_scheme_response_set_content_type(response, "text/plain; charset=utf-8");
    webkit_uri_scheme_response_set_status(response, 404, "Not Found");
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// ---- the bridge ----------------------------------------------------------------------------

// The page posts {method: text, args: JSON text}; anything else is refused.
bool readCall(JSCValue* value, std::string& method, std::string& args) {
  if (!jsc_value_is_object(value)) return false;
  auto stringProperty = [value](const char* name, std::string& out) {
    JSCValue* property = jsc_value_object_get_property(value, name);
    bool ok = property && jsc_value_is_string(property);
    if (ok) out = takeString(jsc_value_to_string(property));
    if (property) g_object_unref(property);
    return ok;
  };
  return stringProperty("method", method) && stringProperty("args", args) && !method.empty();
}

gboolean Desktop::onScriptMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                  gpointer self) {
  auto* desktop = static_cast<Desktop*>(self);
  auto* call = new PendingCall{desktop, webkit_script_message_reply_ref(reply), {}, {}, {}, false};
  if (!readCall(value, call->method, call->args)) {
    call->failed = true;
    call->answer = "malformed bridge message";
    deliverReply(call);
    return TRUE;
  }
  const CoreHost& host = desktop->host_;
  desktop->pool_.submit([call, &host] {
    try {
      call->answer = host.call(host.context, call->method, std::move(call->args));
    } catch (const std::exception& e) {
      call->failed = true;
      call->answer = e.what();
    } catch (...) {
      call->failed = true;
      call->answer = "call " + call->method + ": unexpected failure";
    }
    // WebKit objects belong to the GTK thread: the answer goes back there.
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, deliverReply, call, nullptr);
  });
  return TRUE;
}

gboolean Desktop::deliverReply(gpointer data) {
  auto* call = static_cast<PendingCall*>(data);
  if (call->failed) {
    webkit_script_message_reply_return_error_message(call->reply, call->answer.c_str());
  } else {
    JSCValue* text = jsc_value_new_string(call->desktop->replyContext_, call->answer.c_str());
    webkit_script_message_reply_return_value(call->reply, text);
    g_object_unref(text);
  }
  webkit_script_message_reply_unref(call->reply);
  delete call;
  return G_SOURCE_REMOVE;
}

// ---- navigation and downloads ---------------------------------------------------------------

gboolean Desktop::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // how to show what we allowed
  auto* desktop = static_cast<Desktop*>(self);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  switch (classify(uri)) {
    case Destination::Ours:
      // One window only: a link of ours asking for a new one is not followed.
      if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        webkit_policy_decision_use(decision);
      else
        webkit_policy_decision_ignore(decision);
      break;
    case Destination::External:
      // Links to the web (a bank's site, the help pages) belong in the user's browser.
      desktop->openExternally(uri);
      webkit_policy_decision_ignore(decision);
      break;
    case Destination::Download:
      webkit_policy_decision_download(decision);
      break;
    case Destination::Refused:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

void Desktop::openExternally(const char* uri) {
  if (options_.smokeScreenshot) return;  // a test run never starts a browser
  // GLib goes through the desktop portal when we run sandboxed, and reports a missing browser
  // only once the launch has been tried, hence the log line in the callback.
  GAppLaunchContext* launch = G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(gdk_display_get_default()));
  // The answer may come after the window closed: it carries what it needs, not the Desktop.
  struct Launch {
    std::string uri;
    void (*log)(std::string_view);
  };
  g_app_info_launch_default_for_uri_async(
      uri, launch, nullptr,
      +[](GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Launch> launched(static_cast<Launch*>(data));
        GError* error = nullptr;
        if (!g_app_info_launch_default_for_uri_finish(result, &error))
          launched->log("open " + launched->uri + " in the browser: " + errorText(error));
      },
      new Launch{uri, host_.log});
  g_object_unref(launch);
}

void Desktop::onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self) {
  auto* desktop = static_cast<Desktop*>(self);
  if (desktop->closing_) return;
  std::string why = reason == WEBKIT_WEB_PROCESS_CRASHED                ? "crashed"
                    : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory"
                                                                         : "was ended";
  if (desktop->smoke_) return desktop->smoke_->fail("the web process " + why);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  desktop->host_.log("the page's process " + why + "; reloading");
  webkit_web_view_load_uri(view, kStartUri);
}

// The page saves an export or an attachment through a download link; the user picks where.
void Desktop::onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), self);
}

gboolean Desktop::onDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer self) {
  auto* desktop = static_cast<Desktop*>(self);
  if (desktop->options_.smokeScreenshot || !desktop->window_) {
    webkit_download_cancel(download);
    return TRUE;
  }
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "Save", GTK_WINDOW(desktop->window_), GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  if (suggestedName && *suggestedName) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), suggestedName);
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    GCharPtr target(gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(chooser)));
    webkit_download_set_allow_overwrite(download, TRUE);  // the chooser already asked
    webkit_download_set_destination(download, target.get());
  } else {
    webkit_download_cancel(download);
  }
  g_object_unref(chooser);
  return TRUE;
}

}  // namespace

int runDesktop(const CoreHost& host, const DesktopOptions& options) {
  Desktop desktop(host, options);
  return desktop.run();
}

extern "C" int coffrelyRunDesktop(const CoreHost* host, const DesktopOptions* options) {
  return runDesktop(*host, *options);
}

}  // namespace coffrely::shell
