/*
 * Sends form posts and gets, and tells the caller how they ended. Both fill a request and pass it
 * to Send, which starts Exchange as a sequence; that hands it to the transfer service, waits, and
 * lets Classify choose which of the two callbacks receives the text. The callbacks run inside the
 * sequence, so stopping it during the wait means that neither is called. The static helpers encode
 * form bodies and parts of addresses.
 */
#include "online/web_request_helper.h"

#include <memory>
#include <optional>

#include "platform/digest.h"
#include "platform/world.h"

namespace padvinder {

void WebRequestHelper::PostRequest(std::string url, const Headers& headerDictionary, const Form& bodyForm,
                                   Callback onSucces, Callback onFailure) {
  engine::HttpRequest request;
  request.Verb = engine::HttpRequest::Method::Post;
  request.Url = std::move(url);
  request.Headers.assign(headerDictionary.begin(), headerDictionary.end());
  request.Body = FormEncode(bodyForm);
  request.ContentType = "application/x-www-form-urlencoded";
  Send(std::move(request), std::move(onSucces), std::move(onFailure));
}

void WebRequestHelper::GetRequest(std::string url, const Headers* header, Callback onSucces, Callback onFailure) {
  engine::HttpRequest request;
  request.Url = std::move(url);
  if (header) request.Headers.assign(header->begin(), header->end());
  Send(std::move(request), std::move(onSucces), std::move(onFailure));
}

void WebRequestHelper::Send(engine::HttpRequest request, Callback onSucces, Callback onFailure) {
  StartSequence(Exchange(std::move(request), std::move(onSucces), std::move(onFailure)));
}

engine::Sequence WebRequestHelper::Exchange(engine::HttpRequest request, Callback onSucces, Callback onFailure) {
  // Shared with the transfer layer, which may finish after this sequence was stopped.
  auto reply = std::make_shared<std::optional<engine::HttpReply>>();
  GetWorld().Service<engine::HttpTransfers>().Start(std::move(request),
                                                    [reply](engine::HttpReply done) { *reply = std::move(done); });
  // (A capture of the shared pointer itself in the awaited condition is destroyed twice by g++ 12.)
  const std::optional<engine::HttpReply>* done = reply.get();
  // The raw pointer stays valid during the wait because reply itself lives on in this sequence.
  co_await engine::WaitUntil{[done] { return done->has_value(); }};
  const Outcome outcome = Classify(**reply);
  // Either callback may be empty; that outcome is then dropped.
  if (outcome.Success && onSucces) onSucces(outcome.Text);
  if (!outcome.Success && onFailure) onFailure(outcome.Text);
}

WebRequestHelper::Outcome WebRequestHelper::Classify(const engine::HttpReply& reply) {
  if (reply.TransferFailed) return {false, reply.Error};
  // A reply with status 200 can still be a refusal, so the body is searched too, as plain text and
  // without parsing: the match needs false to follow the colon directly. Other statuses count as
  // refused, 201 and 204 included.
  const bool refused = reply.Status != 200 || reply.Body.find("success\":false") != std::string::npos;
  return {!refused, reply.Body};
}

std::string WebRequestHelper::Md5Sum(std::string_view plainText) { return engine::Md5Hex(plainText); }

std::string WebRequestHelper::PercentEncode(std::string_view text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // A plain char may be negative, and its shifted value would then index before the table. As an
    // unsigned byte, 0xE9 splits into 14 and 9 and gives %E9; a space gives %20, not a plus sign.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += Hex[byte >> 4];
      out += Hex[byte & 0xf];
    }
  }
  return out;
}

std::string WebRequestHelper::FormEncode(const Form& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    // The body is empty only before the first pair, as even a pair of empty texts adds its "=".
    if (!body.empty()) body += '&';
    body += PercentEncode(name) + "=" + PercentEncode(value);
  }
  return body;
}

}  // namespace padvinder
