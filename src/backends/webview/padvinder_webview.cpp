// padvinder-webview: the game's in-game web view, a WebKitGTK view in an undecorated window that
// the game lays over its own. It reads commands on standard input and writes events on standard
// output (web_view_protocol.h) and ends when its input closes.
//
// Only what the game loads is shown: a page's own navigation to any other address is not
// followed, an http(s) one is handed back to the game for the desktop's browser. Pages run in an
// ephemeral context (no cookies, caches or storage kept), cannot open windows, and reach the game
// only through the bridge, whose messages the game shows as text.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <iostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "backends/webview/web_view_protocol.h"

namespace {

namespace protocol = engine::webview;
using Json = nlohmann::json;

// The state the signal handlers and commands share. It lives on main's stack while gtk_main runs,
// and the handlers get it as their data pointer.
struct Helper {
  GtkWidget* Window = nullptr;
  WebKitWebView* View = nullptr;
  std::set<std::string> Allowed;
  std::string Input;
  bool Visible = false;
  // The load under way failed: its end is no finished load.
  bool Failed = false;
};

void Send(const Json& event) {
  // Flushed each time, since the game waits for whole lines and the stream could otherwise hold an
  // event back.
  std::cout << event.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

// "page.html#top" gives "page.html"; without a '#', find returns npos and substr keeps the whole
// address. Jumps within an allowed page thus compare equal to it.
std::string WithoutFragment(const std::string& uri) { return uri.substr(0, uri.find('#')); }

bool IsWebAddress(const std::string& uri) { return uri.starts_with("http://") || uri.starts_with("https://"); }

// WebKit reports a load as finished even after it failed. Failed, set by OnLoadFailed and cleared
// when the next load starts, keeps such an end from being sent as Loaded.
void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* helper = static_cast<Helper*>(data);
  if (event == WEBKIT_LOAD_STARTED) helper->Failed = false;
  if (event != WEBKIT_LOAD_FINISHED || helper->Failed) return;
  const char* uri = webkit_web_view_get_uri(view);
  Send({{protocol::Loaded, uri != nullptr ? uri : ""}});
}

gboolean OnLoadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/, gchar* uri, GError* error, gpointer data) {
  static_cast<Helper*>(data)->Failed = true;
  Send({{protocol::Error, std::string(uri != nullptr ? uri : "") + ": " + (error != nullptr ? error->message : "")}});
  // TRUE marks the failure as handled, so WebKit does not put its own error page in the view.
  return TRUE;
}

void OnProgress(WebKitWebView* view, GParamSpec* /*property*/, gpointer /*data*/) {
  // Rounded to whole percent, 0.456 to 46, because the game takes only an integer here.
  Send({{protocol::Progress, static_cast<int>(webkit_web_view_get_estimated_load_progress(view) * 100 + 0.5)}});
}

void OnHistory(WebKitBackForwardList* /*list*/, WebKitBackForwardListItem*, gpointer, gpointer data) {
  auto* helper = static_cast<Helper*>(data);
  // Sent on every change of the history, so the game can answer CanGoBack from its own copy
  // without asking the helper.
  Send({{protocol::BackState, static_cast<bool>(webkit_web_view_can_go_back(helper->View))}});
}

// The page's navigation: followed only to an address the game loaded (or back and forth in the
// history of such pages, or a redirect of one); anything else is not shown.
gboolean OnDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
  // Responses are left to WebKit's default. This must come first: the cast below holds only for
  // the navigation and new-window decisions.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* helper = static_cast<Helper*>(data);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const std::string uri = webkit_uri_request_get_uri(request);
  const bool known = helper->Allowed.contains(WithoutFragment(uri));
  const bool history = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD;
  // The type is tested as well, so a request for a new window is refused even when its address is
  // allowed.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      (known || history || webkit_navigation_action_is_redirect(action))) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  // Other schemes are dropped without an event; only http(s) addresses reach the game as
  // Elsewhere.
  if (IsWebAddress(uri)) Send({{protocol::Elsewhere, uri}});
  return TRUE;
}

// The 4.1 interface hands the message over wrapped in a script result.
void OnScriptMessage(WebKitUserContentManager* /*manager*/, WebKitJavascriptResult* result, gpointer /*data*/) {
  // The value belongs to the result and is not released here; the string made from it is ours and
  // goes back through g_free.
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  gchar* text = jsc_value_to_string(value);
  Send({{protocol::Message, text != nullptr ? text : ""}});
  g_free(text);
}

void OnProcessEnded(WebKitWebView* /*view*/, WebKitWebProcessTerminationReason reason, gpointer /*data*/) {
  // A lost page process goes out as a load error and not as Fatal: the helper itself runs on and
  // still takes commands.
  Send({{protocol::Error,
         reason == WEBKIT_WEB_PROCESS_CRASHED ? "the page's process crashed" : "the page's process ended"}});
}

gboolean OnClose(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer data) {
  auto* helper = static_cast<Helper*>(data);
  gtk_widget_hide(helper->Window);
  helper->Visible = false;
  // TRUE stops GTK from destroying the window on a close request, so a later Show can bring the
  // same one back.
  return TRUE;
}

// Carries out one command. Missing keys fall back to the defaults given here, and an unknown or
// absent command name matches no branch and does nothing.
void Run(Helper& helper, const Json& command) {
  const std::string what = command.value(protocol::Do, "");
  if (what == protocol::Load) {
    const std::string url = command.value(protocol::Url, "");
    // Entered before the load starts, because OnDecidePolicy is asked about this very address.
    // Entries are not removed, so pages loaded earlier stay allowed.
    helper.Allowed.insert(WithoutFragment(url));
    webkit_web_view_load_uri(helper.View, url.c_str());
  } else if (what == protocol::Show) {
    gtk_widget_show_all(helper.Window);
    helper.Visible = true;
  } else if (what == protocol::Hide) {
    gtk_widget_hide(helper.Window);
    helper.Visible = false;
  } else if (what == protocol::Back) {
    webkit_web_view_go_back(helper.View);
  } else if (what == protocol::Forward) {
    webkit_web_view_go_forward(helper.View);
  } else if (what == protocol::Eval) {
    const std::string script = command.value(protocol::Script, "");
    // -1 means the script ends at its null byte. No callback is given, so its result is dropped; a
    // script that has something to tell must use the bridge.
    webkit_web_view_evaluate_javascript(helper.View, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  } else if (what == protocol::Place) {
    // GTK wants sizes above zero, while margins can exceed the window: 100 wide with 80 on both
    // sides arrives as -60 and becomes 1.
    const int width = std::max(1, command.value(protocol::Width, 1));
    const int height = std::max(1, command.value(protocol::Height, 1));
    gtk_window_move(GTK_WINDOW(helper.Window), command.value(protocol::X, 0), command.value(protocol::Y, 0));
    gtk_window_resize(GTK_WINDOW(helper.Window), width, height);
  } else if (what == protocol::Quit) {
    gtk_main_quit();
  }
}

// Called by the GTK loop when input is ready or closes. Bytes gather in Input until a line break
// completes a command; TRUE keeps the watch, FALSE removes it.
gboolean OnInput(GIOChannel* channel, GIOCondition condition, gpointer data) {
  auto* helper = static_cast<Helper*>(data);
  if ((condition & G_IO_IN) != 0) {
    char buffer[4096];
    gsize read = 0;
    const GIOStatus status = g_io_channel_read_chars(channel, buffer, sizeof buffer, &read, nullptr);
    helper->Input.append(buffer, read);
    for (std::size_t end; (end = helper->Input.find('\n')) != std::string::npos;) {
      const std::string line = helper->Input.substr(0, end);
      helper->Input.erase(0, end + 1);
      const Json command = Json::parse(line, nullptr, false);
      if (command.is_object()) Run(*helper, command);
    }
    // After a normal read the watch stays even if a hang-up was signalled too, so commands still
    // in the pipe are read first. End of input or an error falls through and ends the helper.
    if (status == G_IO_STATUS_NORMAL || status == G_IO_STATUS_AGAIN) return TRUE;
  }
  gtk_main_quit();
  return FALSE;
}

WebKitWebView* MakeView(Helper& helper) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The signal's detail is the handler's name, so it must match the one registered next.
  // Connecting first means that no message can arrive unheard.
  g_signal_connect(content, (std::string("script-message-received::") + protocol::Bridge).c_str(),
                   G_CALLBACK(OnScriptMessage), &helper);
  webkit_user_content_manager_register_script_message_handler(content, protocol::Bridge);
  // Gives the page one function for reaching the game; String() turns whatever it passes into text
  // before it is posted.
  const std::string bridge = std::string(
                                 "window.padvinder = { call: function (text) { "
                                 "window.webkit.messageHandlers.") +
                             protocol::Bridge + ".postMessage(String(text)); } };";
  // Injected at document start, so the function exists before the page's own scripts run, and in
  // the top frame only, so embedded frames do not get it.
  WebKitUserScript* script = webkit_user_script_new(bridge.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  // Context and content manager can be set only while the view is constructed, hence g_object_new
  // with properties.
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_enable_page_cache(settings, FALSE);
  // Standard output carries the events: console lines of a page would land between the JSON lines.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
  // llvmpipe under Xvfb: no compositing needed for a page.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), &helper);
  g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), &helper);
  g_signal_connect(view, "notify::estimated-load-progress", G_CALLBACK(OnProgress), &helper);
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), &helper);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnProcessEnded), &helper);
  g_signal_connect(webkit_web_view_get_back_forward_list(view), "changed", G_CALLBACK(OnHistory), &helper);
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  // The checking form returns false without a display instead of ending the process, which leaves
  // the chance to tell the game why.
  if (!gtk_init_check(&argc, &argv)) {
    Send({{protocol::Fatal, "no display for the web view"}});
    return 1;
  }
  Helper helper;
  helper.Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(helper.Window), "Padvinder");
  gtk_window_set_decorated(GTK_WINDOW(helper.Window), FALSE);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(helper.Window), TRUE);
  gtk_window_set_skip_pager_hint(GTK_WINDOW(helper.Window), TRUE);
  gtk_window_set_keep_above(GTK_WINDOW(helper.Window), TRUE);
  gtk_window_set_default_size(GTK_WINDOW(helper.Window), 800, 450);
  g_signal_connect(helper.Window, "delete-event", G_CALLBACK(OnClose), &helper);
  helper.View = MakeView(helper);
  gtk_container_add(GTK_CONTAINER(helper.Window), GTK_WIDGET(helper.View));

  GIOChannel* input = g_io_channel_unix_new(0);
  // No encoding means raw bytes, split anywhere. GLib allows buffering to be turned off only in
  // this state, so the order of these two calls matters.
  g_io_channel_set_encoding(input, nullptr, nullptr);
  g_io_channel_set_buffered(input, FALSE);
  // A read with nothing waiting then returns AGAIN instead of freezing the window.
  g_io_channel_set_flags(input, G_IO_FLAG_NONBLOCK, nullptr);
  // Hang-up and errors are watched as well, so that the helper ends when the game does, even
  // without a quit command.
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &helper);
  Send({{protocol::Ready, true}});
  // Commands the game wrote during the set-up have waited in the socket and are read from here on;
  // the call returns after gtk_main_quit.
  gtk_main();
  return 0;
}
