#pragma once
// Sends one HTTP request of the web service as a timed sequence on its object: the request is
// handed to the transfer layer, checked once per frame until it is done, and its reply sorted
// into success or failure.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/http_client.h"

namespace padvinder {

class WebRequestHelper final : public engine::Component {
 public:
  using Headers = std::map<std::string, std::string>;
  // Form fields in the order they are sent.
  using Form = std::vector<std::pair<std::string, std::string>>;
  using Callback = std::function<void(const std::string&)>;

  // How a finished transfer ended, and the text its callback receives.
  struct Outcome {
    bool Success = false;
    std::string Text;
  };

  // A POST of the form (application/x-www-form-urlencoded) with every header of the map.
  void PostRequest(std::string url, const Headers& headerDictionary, const Form& bodyForm, Callback onSucces,
                   Callback onFailure);
  // A GET; `header` may be absent (no extra headers).
  void GetRequest(std::string url, const Headers* header, Callback onSucces, Callback onFailure);

  // The transfer's error text when it failed; the body when the status is not 200 or the body
  // holds "success":false; else success with the body.
  [[nodiscard]] static Outcome Classify(const engine::HttpReply& reply);
  // The MD5 digest of the UTF-8 bytes of the text, 32 lowercase hexadecimal digits.
  [[nodiscard]] static std::string Md5Sum(std::string_view plainText);
  // Every byte but letters, digits and "-._~" as %XX (RFC 3986).
  [[nodiscard]] static std::string PercentEncode(std::string_view text);
  // name=value pairs joined by "&", both percent-encoded.
  [[nodiscard]] static std::string FormEncode(const Form& form);

 private:
  void Send(engine::HttpRequest request, Callback onSucces, Callback onFailure);
  engine::Sequence Exchange(engine::HttpRequest request, Callback onSucces, Callback onFailure);
};

}  // namespace padvinder
