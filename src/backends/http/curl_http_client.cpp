/*
 * Runs HTTP requests side by side without blocking: Start prepares an easy handle and gives it to
 * the shared multi handle, and Poll moves the transfers on, collects those that ended and then
 * calls their callbacks. A Transfer holds what libcurl points into while it works, and Running
 * owns it from Start until Poll reads its end. A request that cannot start waits in Refused, so
 * its callback too comes from Poll and not from inside Start. Without further calls of Poll
 * nothing advances and no callback comes.
 */
#include "backends/http/curl_http_client.h"

#include <curl/curl.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::http {
namespace {

// libcurl keeps pointers into this object (the object itself, the error buffer, the body), so it
// must stay at one address while the easy handle lives; Running therefore holds it by unique_ptr.
// The handle must have left the multi handle before this is destroyed.
struct Transfer {
  CURL* Easy = nullptr;
  curl_slist* Headers = nullptr;
  HttpRequest Request;
  HttpDone Done;
  std::string Received;
  std::size_t MaxBody = 0;
  bool TooLong = false;
  char ErrorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    curl_slist_free_all(Headers);
    if (Easy) curl_easy_cleanup(Easy);
  }
};

// libcurl calls this for each piece of the body. A piece is taken whole or not at all: with a
// limit of 1000 bytes and 900 held, a piece of 100 still fits and one of 101 ends the transfer.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.Received.size() + bytes > transfer.MaxBody) {
    transfer.TooLong = true;
    return 0;  // ends the transfer with a write error
  }
  transfer.Received.append(data, bytes);
  return bytes;
}

// Fractions are cut off: 1.5 gives 1500, while anything under 0.001 gives 0, which libcurl reads
// as its default and not as an immediate timeout.
long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000); }

}  // namespace

struct CurlHttpClient::Impl {
  CurlLimits Limits;
  CURLM* Multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> Running;
  // Transfers that could not start; they fail at the next poll.
  std::vector<std::pair<HttpDone, std::string>> Refused;

  // The easy handle set up for `transfer`; false with the reason when it cannot be.
  bool SetUp(Transfer& transfer, std::string& error) const {
    CURL* easy = transfer.Easy;
    const HttpRequest& request = transfer.Request;
    for (const auto& [name, value] : request.Headers) {
      transfer.Headers = curl_slist_append(transfer.Headers, (name + ": " + value).c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    transfer.Headers = curl_slist_append(transfer.Headers, "Expect:");
    if (request.Verb == HttpRequest::Method::Post && !request.ContentType.empty()) {
      transfer.Headers = curl_slist_append(transfer.Headers, ("Content-Type: " + request.ContentType).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorText);
    // Keeps libcurl from using signals for its timeouts, which would act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Limits.CaFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, Limits.CaFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(Limits.ConnectSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(Limits.TransferSeconds));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.Headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (request.Verb == HttpRequest::Method::Post) {
      // libcurl does not copy the body but reads it from the request kept in the transfer. The
      // explicit size lets it contain zero bytes. Setting POSTFIELDS is also what makes this a
      // POST; without it libcurl sends a GET.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
    }
    // A libcurl that does not know this option turns the request down here, before anything is
    // sent.
    if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK) {
      error = "libcurl refuses to limit transfers to HTTPS";
      return false;
    }
    if (const CURLcode code = curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str()); code != CURLE_OK) {
      error = std::string("bad address: ") + curl_easy_strerror(code);
      return false;
    }
    return true;
  }

  // The reply of a finished transfer.
  static HttpReply Finish(Transfer& transfer, CURLcode code) {
    HttpReply reply;
    // Tested before the code, because a body refused by Receive would otherwise be reported as a
    // plain write error.
    if (transfer.TooLong) {
      reply.TransferFailed = true;
      reply.Error = "reply body longer than " + std::to_string(transfer.MaxBody) + " bytes";
    } else if (code != CURLE_OK) {
      reply.TransferFailed = true;
      reply.Error = transfer.ErrorText[0] != '\0' ? transfer.ErrorText : curl_easy_strerror(code);
    } else {
      // An HTTP error is not a failed transfer: a 404 comes back with its status and body, and the
      // caller must look at Status.
      curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &reply.Status);
      reply.Body = std::move(transfer.Received);
    }
    return reply;
  }
};

CurlHttpClient::CurlHttpClient(CurlLimits limits) : _impl(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  _impl->Limits = std::move(limits);
  _impl->Multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // Handles leave the multi handle before they are cleaned up, and the multi handle goes last.
  // Requests still running or refused end without their callback.
  for (auto& [easy, transfer] : _impl->Running) curl_multi_remove_handle(_impl->Multi, easy);
  _impl->Running.clear();
  curl_multi_cleanup(_impl->Multi);
}

void CurlHttpClient::Start(HttpRequest request, HttpDone done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->Request = std::move(request);
  transfer->Done = std::move(done);
  transfer->MaxBody = _impl->Limits.MaxBodyBytes;
  transfer->Easy = curl_easy_init();
  // Remains the reason when making or adding the handle fails; SetUp replaces it with its own when
  // it returns false.
  std::string error = "libcurl cannot make a transfer";
  if (!transfer->Easy || !_impl->SetUp(*transfer, error) ||
      curl_multi_add_handle(_impl->Multi, transfer->Easy) != CURLM_OK) {
    _impl->Refused.emplace_back(std::move(transfer->Done), std::move(error));
    return;
  }
  CURL* easy = transfer->Easy;
  _impl->Running.emplace(easy, std::move(transfer));
}

void CurlHttpClient::Poll() {
  std::vector<std::pair<HttpDone, HttpReply>> ended;
  // The list is emptied before callbacks run, so a request refused during one of them waits for
  // the next Poll.
  for (auto& [done, error] : std::exchange(_impl->Refused, {})) {
    ended.emplace_back(std::move(done), HttpReply::Failure(std::move(error)));
  }
  if (!_impl->Running.empty()) {
    int running = 0;
    curl_multi_perform(_impl->Multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->Multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Handle and result are copied out first: the message is no longer valid once its handle is
      // removed.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(_impl->Multi, easy);
      const auto it = _impl->Running.find(easy);
      if (it == _impl->Running.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      _impl->Running.erase(it);
      ended.emplace_back(std::move(transfer->Done), Impl::Finish(*transfer, code));
    }
  }
  // After the bookkeeping: a callback may start the next transfer.
  for (auto& [done, reply] : ended) {
    if (done) done(std::move(reply));
  }
}

// Refused requests count until Poll takes them; an ended one has already left the count when its
// callback runs.
int CurlHttpClient::InFlight() const { return static_cast<int>(_impl->Running.size() + _impl->Refused.size()); }

}  // namespace engine::http
