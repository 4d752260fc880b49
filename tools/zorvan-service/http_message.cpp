/*
 * Turns the bytes received on a connection into an HttpRequest, and an HttpResponse back into
 * bytes. ParseRequest keeps no state between calls: the caller passes all it has buffered, appends
 * more and calls again on NeedMore, and drops the consumed bytes on Complete. Query strings go
 * through ParseForm, which suits a form body as well.
 */
#include "http_message.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zorvan {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "a%2Bb+c" becomes "a+b c": %2B is 2 * 16 + 11 = 43, a plus sign. A "%" without two hex digits
// after it is kept as it stands.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 may have.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 411:
      return "Length Required";
    case 413:
      return "Content Too Large";
    default:
      return "Internal Server Error";
  }
}

}  // namespace

std::string HttpRequest::Header(const std::string& lowerName) const {
  const auto it = Headers.find(lowerName);
  return it != Headers.end() ? it->second : std::string();
}

std::map<std::string, std::string> ParseForm(std::string_view text) {
  std::map<std::string, std::string> fields;
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    const std::string_view pair = text.substr(0, amp);
    const std::size_t eq = pair.find('=');
    // Decoding follows the split, so an encoded "&" or "=" stays inside its value. A name without
    // "=" gets an empty value, and emplace keeps the first of repeated names: "a=1&a=2&b" gives
    // a=1 and an empty b.
    fields.emplace(Decode(pair.substr(0, eq)), eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return fields;
}

ParseResult ParseRequest(std::string_view buffer, HttpRequest& request, std::size_t& consumed) {
  const std::size_t end = buffer.find("\r\n\r\n");
  // Without the blank line the head is incomplete; the size limit stops the caller from buffering
  // an endless one.
  if (end == std::string_view::npos) return buffer.size() > MaxHeaderBytes ? ParseResult::Bad : ParseResult::NeedMore;
  std::string_view head = buffer.substr(0, end);
  request = HttpRequest();
  const std::size_t lineEnd = head.find("\r\n");
  const std::string_view line = head.substr(0, lineEnd);
  const std::size_t s1 = line.find(' ');
  const std::size_t s2 = line.rfind(' ');
  // The target lies between the first and last space of the request line, so at least two spaces
  // are needed. With a single space, s1 and s2 are equal.
  if (s1 == std::string_view::npos || s2 == s1) return ParseResult::Bad;
  request.Method = std::string(line.substr(0, s1));
  const std::string_view target = line.substr(s1 + 1, s2 - s1 - 1);
  const std::string_view version = line.substr(s2 + 1);
  const std::size_t question = target.find('?');
  request.Path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) request.Query = ParseForm(target.substr(question + 1));
  head.remove_prefix(lineEnd == std::string_view::npos ? head.size() : lineEnd + 2);
  while (!head.empty()) {
    const std::size_t next = head.find("\r\n");
    const std::string_view header = head.substr(0, next);
    const std::size_t colon = header.find(':');
    if (colon == std::string_view::npos) return ParseResult::Bad;
    // Unlike ParseForm, the last of repeated headers wins.
    request.Headers[Lower(Trim(header.substr(0, colon)))] = std::string(Trim(header.substr(colon + 1)));
    head.remove_prefix(next == std::string_view::npos ? head.size() : next + 2);
  }
  // The body's length is taken from Content-Length alone, so a chunked body could not be
  // delimited.
  if (!request.Header("transfer-encoding").empty()) return ParseResult::Bad;
  std::size_t length = 0;
  if (const std::string text = request.Header("content-length"); !text.empty()) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    // Rejects trailing text such as "12x", a minus sign, and overflow. The limit is checked before
    // the length enters the sum below.
    if (ec != std::errc() || p != text.data() + text.size() || length > MaxBodyBytes) return ParseResult::Bad;
  }
  // With the blank line at offset 100 and a Content-Length of 20, total is 124. Bytes beyond it
  // belong to the next request.
  const std::size_t total = end + 4 + length;
  if (buffer.size() < total) return ParseResult::NeedMore;
  request.Body = std::string(buffer.substr(end + 4, length));
  const std::string connection = Lower(request.Header("connection"));
  // HTTP/1.1 stays open unless told to close; other versions close unless asked to stay open.
  request.KeepAlive = version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
  consumed = total;
  return ParseResult::Complete;
}

std::string WriteResponse(const HttpResponse& response, bool keepAlive) {
  // Content-Length counts the body's bytes, which is how a client finds the end of a reply on a
  // connection that stays open.
  return "HTTP/1.1 " + std::to_string(response.Status) + " " + Reason(response.Status) +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(response.Body.size()) +
         (keepAlive ? "\r\nConnection: keep-alive" : "\r\nConnection: close") + "\r\n\r\n" + response.Body;
}

}  // namespace zorvan
