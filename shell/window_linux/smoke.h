#pragma once
// A smoke run of the window: load the page, answer one call through the bridge, save a
// screenshot, quit.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "window_linux/glib_text.h"
#include "window_linux/window.h"

namespace coffrely::shell::window {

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
    if (!answer.value("evalBlocked", false)) return smoke->fail("the page runs without its Content-Security-Policy");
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
    webkit_web_view_call_async_javascript_function(smoke->desktop_.view(), waitForPage, -1, nullptr, nullptr, nullptr,
                                                   smoke->cancel_, onPageShowsGuest, smoke);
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

}  // namespace coffrely::shell::window
