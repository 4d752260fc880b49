#pragma once
// The transfer layer on libcurl's multi interface: every transfer advances from Poll on the
// calling thread (no thread of ours). Certificate and host name checks are always on.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/http_client.h"

namespace engine::http {

struct CurlLimits {
  // Trusted certificates; empty: the system's store.
  std::filesystem::path CaFile;
  double ConnectSeconds = 10;
  double TransferSeconds = 30;
  // A longer reply body fails the transfer.
  std::size_t MaxBodyBytes = 1u << 20;
};

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(CurlLimits limits = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Start(HttpRequest request, HttpDone done) override;
  void Poll() override;
  [[nodiscard]] int InFlight() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::http
