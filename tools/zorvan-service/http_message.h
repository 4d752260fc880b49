#pragma once
// HTTP/1.1 requests as the service reads them, and its replies.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

struct HttpRequest {
  std::string Method;
  std::string Path;
  std::map<std::string, std::string> Query;
  // Header names in lower case.
  std::map<std::string, std::string> Headers;
  std::string Body;
  bool KeepAlive = true;

  [[nodiscard]] std::string Header(const std::string& lowerName) const;
};

struct HttpResponse {
  int Status = 200;
  std::string Body;
};

inline constexpr std::size_t MaxHeaderBytes = 16u << 10;
inline constexpr std::size_t MaxBodyBytes = 1u << 20;

enum class ParseResult { Complete, NeedMore, Bad };

// Reads one request from the front of `buffer`; on Complete, `consumed` bytes belong to it.
ParseResult ParseRequest(std::string_view buffer, HttpRequest& request, std::size_t& consumed);
// name=value pairs split at "&", percent- and "+"-decoded.
[[nodiscard]] std::map<std::string, std::string> ParseForm(std::string_view text);
[[nodiscard]] std::string WriteResponse(const HttpResponse& response, bool keepAlive);

}  // namespace zorvan
