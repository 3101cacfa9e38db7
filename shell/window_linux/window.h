#pragma once
// The window on Linux: one WebKitGTK view of the page, the bridge its calls come through, and
// the smoke run. window.cpp opens it and serves the assets, bridge.cpp answers the calls,
// navigation.cpp decides where links and downloads go, smoke.h drives a test run.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop.h"
#include "window_linux/worker_pool.h"

namespace coffrely::shell::window {

constexpr const char* kScheme = "coffrely";
constexpr const char* kHost = "app";
constexpr const char* kStartUri = "coffrely://app/";
constexpr const char* kChannel = "coffrely";
constexpr int kWorkerCount = 4;
constexpr guint kSmokeTimeoutSeconds = 30;

// Where a link or a request of the page leads (navigation.cpp).
enum class Destination { Ours, External, Download, Refused };
Destination classify(const char* uri);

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
  Desktop(const CoreHost& host, const DesktopOptions& options);
  ~Desktop();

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

}  // namespace coffrely::shell::window
