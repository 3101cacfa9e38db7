// Where the page may go: our own pages in place, the web in the user's browser, files the page
// made saved where the user picks; and what happens when the web process dies.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "window_linux/glib_text.h"
#include "window_linux/smoke.h"
#include "window_linux/window.h"

namespace coffrely::shell::window {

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
    case Destination::Download: webkit_policy_decision_download(decision); break;
    case Destination::Refused: webkit_policy_decision_ignore(decision); break;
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
  std::string why = reason == WEBKIT_WEB_PROCESS_CRASHED                 ? "crashed"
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
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new("Save", GTK_WINDOW(desktop->window_),
                                                              GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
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

}  // namespace coffrely::shell::window
