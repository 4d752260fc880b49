/*
 * Hands an address to the desktop's URL handler as a child process, and reads the place and size
 * of the window whose OpenGL context is current on the calling thread.
 */
#include "backends/webview/desktop_browser.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace engine::webview {

bool OpenWithUrlHandler(const std::string& url, std::string& error) {
  if (!url.starts_with("http://") && !url.starts_with("https://") && !url.starts_with("file://")) {
    error = "only http(s) and file addresses are opened";
    return false;
  }
  const std::string program = "xdg-open";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (spawned != 0) {
    // posix_spawnp returns the error number itself, so strerror takes that and not errno.
    error = program + " does not start: " + std::strerror(spawned);
    return false;
  }
  // The handler may stay until the browser closes: it is waited for aside.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  // True means only that the handler was started; its exit status is not looked at.
  return true;
}

std::optional<WindowRect> GameWindowRect() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window == nullptr) return std::nullopt;
  WindowRect rect;
  SDL_GetWindowPosition(window, &rect.X, &rect.Y);
  SDL_GetWindowSize(window, &rect.Width, &rect.Height);
  return rect;
}

}  // namespace engine::webview
