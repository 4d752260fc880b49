/*
 * Accepts TLS connections on the loopback address and answers the HTTP requests on them through a
 * Handler. Open must succeed before Run, which accepts in an endless loop and gives each admitted
 * connection a detached thread. That thread alternates between parsing its buffer and reading more
 * until either side ends the connection. The threads share the TLS context, the handler and the
 * count of open connections, so the handler must allow concurrent calls.
 */
#include "tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace zorvan {
namespace {

constexpr int MaxConnections = 512;
std::atomic<int> openConnections{0};

void Serve(SSL_CTX* context, int client, const Handler& handler) {
  SSL* ssl = SSL_new(context);
  SSL_set_fd(ssl, client);
  if (SSL_accept(ssl) == 1) {
    std::string buffer;
    char chunk[16384];
    bool open = true;
    // Parses before reading, so requests that arrived together in one read are answered in turn
    // without waiting for more data.
    while (open) {
      HttpRequest request;
      std::size_t consumed = 0;
      const ParseResult parsed = ParseRequest(buffer, request, consumed);
      if (parsed == ParseResult::NeedMore) {
        const int n = SSL_read(ssl, chunk, sizeof chunk);
        // Covers a closed connection, an error and the receive timeout set in Run.
        if (n <= 0) break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        continue;
      }
      HttpResponse response{400, R"({"success":false,"error":"bad request"})"};
      if (parsed == ParseResult::Complete) {
        buffer.erase(0, consumed);
        response = handler(request);
        open = request.KeepAlive;
      } else {
        // After a malformed request there is no telling where the next one starts, so the
        // connection ends once the 400 is sent.
        open = false;
      }
      const std::string out = WriteResponse(response, open);
      if (SSL_write(ssl, out.data(), static_cast<int>(out.size())) <= 0) break;
    }
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it.
  close(client);
  --openConnections;
}

}  // namespace

bool TlsServer::Open(const std::filesystem::path& dir, int port, std::string& error) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  _context = context;
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  if (SSL_CTX_use_certificate_chain_file(context, (dir / "cert.pem").c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, (dir / "key.pem").c_str(), SSL_FILETYPE_PEM) != 1) {
    error = "cannot load cert.pem and key.pem from " + dir.string() + " (run: zorvan-service init)";
    return false;
  }
  _socket = socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_socket, 128) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port);
    return false;
  }
  // Reads back the bound address, since port 0 is replaced by one the system picks.
  socklen_t length = sizeof address;
  getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
  _port = ntohs(address.sin_port);
  return true;
}

void TlsServer::Run(const Handler& handler) {
  auto* context = static_cast<SSL_CTX*>(_context);
  while (true) {
    const int client = accept(_socket, nullptr, nullptr);
    if (client < 0) continue;
    // Only this loop raises the count, and it does so before starting the thread, so the limit
    // holds: with 512 open, the next client is closed without a handshake.
    if (openConnections >= MaxConnections) {
      close(client);
      continue;
    }
    const int yes = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // Sixty seconds without data ends a read, during the handshake too. Otherwise a silent client
    // would hold its thread and its place in the count.
    timeval idle{60, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    ++openConnections;
    // std::cref passes the handler without copying it. The reference stays valid because Run never
    // returns.
    std::thread(Serve, context, client, std::cref(handler)).detach();
  }
}

}  // namespace zorvan
