/*
 * Runs the web view helper as a child process and talks to it over one socket pair, a JSON object
 * per line each way. Commands go out through Send at once; events come in only when the game calls
 * Poll, which splits them into lines and passes them to Handle, and from there to the callbacks.
 * _socket doubles as the state: once it is -1 the view is unavailable, and nothing here opens it
 * again.
 */
#include "backends/webview/helper_web_view.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "backends/webview/web_view_protocol.h"
#include "platform/log.h"

extern char** environ;

namespace engine::webview {

namespace {

constexpr const char* Ended = "the web view helper ended";
// How long the helper may take to end by itself after "quit".
constexpr auto QuitWait = std::chrono::milliseconds(500);
constexpr auto QuitStep = std::chrono::milliseconds(10);

}  // namespace

HelperWebView::HelperWebView(const std::filesystem::path& helper, WebViewCallbacks callbacks, WindowPlace window)
    : _callbacks(std::move(callbacks)), _window(std::move(window)) {
  Start(helper);
}

void HelperWebView::Start(const std::filesystem::path& helper) {
  int ends[2];
  // Close-on-exec keeps both ends out of other programs the game starts. The copies made by dup2
  // below lose that flag, so the helper keeps just its standard input and output.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    _lostReason = std::string("no socket for the web view helper: ") + std::strerror(errno);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const std::string program = helper.string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const int spawned = posix_spawn(&_child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The game's copy of the helper's end must go, or recv would never report the end when the
  // helper exits.
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    _child = -1;
    _lostReason = "the web view helper " + program + " does not start: " + std::strerror(spawned);
    return;
  }
  _socket = ends[0];
  // Non-blocking, so that Poll returns when there is nothing to read instead of stalling the game.
  fcntl(_socket, F_SETFL, fcntl(_socket, F_GETFL) | O_NONBLOCK);
}

HelperWebView::~HelperWebView() {
  if (_socket >= 0) {
    Send({{Do, Quit}});
    close(_socket);
  }
  if (_child <= 0) return;
  // Up to 50 looks, 10 ms apart, before the helper is told to end by signal. The waitpid calls
  // also reap it, so that no zombie stays behind.
  for (auto waited = std::chrono::milliseconds(0); waited < QuitWait; waited += QuitStep) {
    if (waitpid(_child, nullptr, WNOHANG) == _child) return;
    std::this_thread::sleep_for(QuitStep);
  }
  kill(_child, SIGTERM);
  waitpid(_child, nullptr, 0);
}

void HelperWebView::Send(const Json& command) {
  if (_socket < 0) return;
  // Invalid UTF-8 is replaced, where dump would otherwise throw. Line breaks inside strings come
  // out escaped, so the only raw one ends the command.
  const std::string line = command.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::size_t sent = 0;
  while (sent < line.size()) {
    // Without MSG_NOSIGNAL, writing to a helper that has ended would raise SIGPIPE and by default
    // end the game.
    const ssize_t n = send(_socket, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      std::this_thread::sleep_for(QuitStep);
    } else {
      Lost(Ended);
      return;
    }
  }
}

void HelperWebView::SetMargins(WebViewMargins margins) {
  _margins = margins;
  // Forgets the last place, so that Place sends the new margins even if the window has not moved.
  _placed.reset();
  Place();
}

void HelperWebView::Place() {
  const std::optional<WindowRect> window = _window ? _window() : std::nullopt;
  if (!window || window == _placed) return;
  _placed = window;
  // A window at (100, 50) of 1280 by 720 with margins left 20, top 60, right 20, bottom 40 gives
  // (120, 110) and 1240 by 620.
  Send({{Do, webview::Place},
        {X, window->X + _margins.Left},
        {Y, window->Y + _margins.Top},
        {Width, window->Width - _margins.Left - _margins.Right},
        {Height, window->Height - _margins.Top - _margins.Bottom}});
}

void HelperWebView::SetVisibility(bool visible) {
  _visible = visible && Available();
  Send({{Do, visible ? Show : Hide}});
}

void HelperWebView::LoadURL(const std::string& url) {
  if (!Available()) {
    // Only counted here: the error is reported from Poll, not from inside the caller's LoadURL.
    ++_pendingErrors;
    return;
  }
  _progress = 0;
  Send({{Do, Load}, {Url, url}});
}

void HelperWebView::GoBack() { Send({{Do, Back}}); }

void HelperWebView::GoForward() { Send({{Do, Forward}}); }

void HelperWebView::EvaluateJS(const std::string& script) { Send({{Do, Eval}, {Script, script}}); }

void HelperWebView::Poll() {
  for (; _pendingErrors > 0; --_pendingErrors) {
    if (_callbacks.LoadError) _callbacks.LoadError(_lostReason);
  }
  if (_socket < 0) return;
  Place();
  char buffer[4096];
  for (;;) {
    const ssize_t n = recv(_socket, buffer, sizeof buffer, 0);
    if (n > 0) {
      _received.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && errno == EINTR) continue;
    Lost(Ended);
    break;
  }
  // A chunk may hold several events or end in the middle of one; the unfinished rest stays in
  // _received for the next Poll.
  for (std::size_t end; (end = _received.find('\n')) != std::string::npos;) {
    // Parsing without exceptions: a broken line gives a discarded value, which is no object and is
    // skipped.
    const Json event = Json::parse(_received.substr(0, end), nullptr, false);
    _received.erase(0, end + 1);
    if (event.is_object()) Handle(event);
  }
}

void HelperWebView::Handle(const Json& event) {
  auto text = [&](const char* key) {
    // A value that is no string is passed on as its JSON text, so 5 becomes "5".
    return event[key].is_string() ? event[key].get<std::string>() : event[key].dump();
  };
  if (event.contains(Fatal)) {
    Lost(text(Fatal));
  } else if (event.contains(Loaded)) {
    if (_callbacks.Loaded) _callbacks.Loaded(text(Loaded));
  } else if (event.contains(webview::Error)) {
    if (_callbacks.LoadError) _callbacks.LoadError(text(webview::Error));
  } else if (event.contains(Message)) {
    if (_callbacks.FromPage) _callbacks.FromPage(text(Message));
  } else if (event.contains(webview::Progress) && event[webview::Progress].is_number_integer()) {
    _progress = event[webview::Progress].get<int>();
  } else if (event.contains(BackState) && event[BackState].is_boolean()) {
    _canGoBack = event[BackState].get<bool>();
  } else if (event.contains(Elsewhere)) {
    if (_callbacks.Elsewhere) _callbacks.Elsewhere(text(Elsewhere));
  }
}

void HelperWebView::Lost(const std::string& reason) {
  if (_socket < 0) return;
  close(_socket);
  // The state is changed before the callback runs, so a callback that asks Available already gets
  // false. The child is left for the destructor to reap.
  _socket = -1;
  _visible = false;
  _lostReason = reason;
  Log::Warning("[WebView] " + reason);
  if (_callbacks.LoadError) _callbacks.LoadError(reason);
}

}  // namespace engine::webview
