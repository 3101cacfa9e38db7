// Opening the window, serving the page's assets from memory, and closing it.
#include "window_linux/window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "assets.h"
#include "window_linux/glib_text.h"
#include "window_linux/smoke.h"

namespace coffrely::shell::window {

Desktop::Desktop(const CoreHost& host, const DesktopOptions& options)
    : host_(host), options_(options), pool_(kWorkerCount) {}

// Here, where a Smoke is a complete type.
Desktop::~Desktop() = default;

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

}  // namespace coffrely::shell::window
