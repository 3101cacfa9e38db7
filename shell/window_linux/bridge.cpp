// The page's calls: one script message channel, each call run on a worker thread and its answer
// handed back on the GTK thread.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <exception>
#include <string>

#include "window_linux/glib_text.h"
#include "window_linux/window.h"

namespace coffrely::shell::window {

// The page posts {method: text, args: JSON text}; anything else is refused.
namespace {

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

}  // namespace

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

}  // namespace coffrely::shell::window
