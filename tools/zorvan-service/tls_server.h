#pragma once
// HTTPS on 127.0.0.1: one thread per connection, HTTP/1.1 with keep-alive.

#include <filesystem>
#include <functional>
#include <string>

#include "http_message.h"

namespace zorvan {

using Handler = std::function<HttpResponse(const HttpRequest&)>;

class TlsServer {
 public:
  // Loads cert.pem and key.pem from `dir`; false with the reason in `error`.
  bool Open(const std::filesystem::path& dir, int port, std::string& error);
  // The port it listens on (the one the system chose when asked for 0).
  [[nodiscard]] int Port() const { return _port; }
  // Serves until the process ends.
  [[noreturn]] void Run(const Handler& handler);

 private:
  void* _context = nullptr;  // SSL_CTX
  int _socket = -1;
  int _port = 0;
};

}  // namespace zorvan
