/*
 * Runs a blocking HTTP exchange on libcurl and follows redirects itself. Perform loops over the
 * hops: it checks the URL, works out the time left and calls PerformOnce, which drives one
 * transfer and hands back the redirect target, if there is one, for the next round. The handles
 * are made and freed for each hop, so no connection is reused between them; only libcurl's global
 * set-up outlasts a call.
 */
#include "engine/services/HttpClient.h"

// The native back end; the browser has its own (HttpClientWeb.cpp).
#if !defined(__EMSCRIPTEN__)

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace Orvane::Engine {

namespace {

// Has to come before any other libcurl call; call_once makes threads that arrive together wait for
// the first to finish.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string* body;
  size_t maxBytes;
  // Tells an answer over the cap from other write errors, which libcurl reports with the same
  // code.
  bool tooLarge = false;
};

// Runs for each piece of the body. An answer of exactly maxBytes passes; with a cap of 1000 and
// 900 bytes held, a piece of 200 is refused whole.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.body->size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer.body->append(data, bytes);
  return bytes;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Multi = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// One hop: no redirect is followed here, so that each new URL is checked before it is fetched.
HttpResponse PerformOnce(const HttpRequest& request, const std::string& url, long timeoutMs,
                         const std::atomic<bool>* cancel, std::string& redirect) {
  HttpResponse response;
  Easy easy(curl_easy_init(), &curl_easy_cleanup);
  Multi multi(curl_multi_init(), &curl_multi_cleanup);
  if (!easy || !multi) {
    response.m_Error = "the HTTP library could not start";
    return response;
  }
  CURL* e = easy.get();
  Transfer transfer{&response.m_Body, request.m_MaxBytes};
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  // Holds libcurl itself to the two schemes that Checked lets through.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 makes the certificate's name match the host.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // libcurl takes 0 as no limit; Perform passes only values above zero.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Fails early when the server announces a size over the cap; OnData catches answers that give no
  // length.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.m_MaxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Orvane");
  // A proxy of the environment never sees loopback traffic.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // libcurl does not copy the list, so it has to live until the transfer is over.
  Headers headers(nullptr, &curl_slist_free_all);
  auto addHeader = [&](const std::string& line) {
    // Append returns the list's head, usually the one already held. Releasing before the reset
    // keeps that list from being freed while it is still in use. On failure it returns null and
    // the old list stays owned.
    if (curl_slist* more = curl_slist_append(headers.get(), line.c_str())) {
      headers.release();
      headers.reset(more);
    }
  };
  if (request.m_Method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the request's body must stay unchanged during
    // the transfer. The explicit size lets the body hold zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.m_Body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.m_Body.size()));
    addHeader("Content-Type: " + request.m_ContentType);
    // No "100 continue" round trip for a small body.
    addHeader("Expect:");
  }
  for (const std::string& line : request.m_Headers) addHeader(line);
  if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

  curl_multi_add_handle(multi.get(), e);
  CURLcode result = CURLE_OK;
  bool done = false, cancelled = false;
  while (!done) {
    // Tested before the first step too, so a flag that is already set stops the request before it
    // is sent. Relaxed order is enough, as no other data is read on the strength of the flag.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      cancelled = true;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    // The transfer's result comes only through this message queue; curl_multi_perform's own return
    // value speaks for the multi handle.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        done = true;
      }
    if (done) break;
    // Short waits, so that a quit is heard within a few milliseconds whatever the server does.
    curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
  }
  curl_multi_remove_handle(multi.get(), e);

  if (cancelled) {
    response.m_Outcome = HttpResponse::Outcome::Cancelled;
    response.m_Error = "cancelled";
    return response;
  }
  // Comes before the general failure below, where a body stopped by OnData would otherwise end up
  // as a plain write error.
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    response.m_Outcome = HttpResponse::Outcome::TooLarge;
    response.m_Error = "the answer is larger than " + std::to_string(request.m_MaxBytes) + " bytes";
    response.m_Body.clear();
    return response;
  }
  if (result == CURLE_OPERATION_TIMEDOUT) {
    response.m_Outcome = HttpResponse::Outcome::TimedOut;
    response.m_Error = "no whole answer within " + std::to_string(timeoutMs) + " ms";
    response.m_Body.clear();
    return response;
  }
  if (result != CURLE_OK) {
    response.m_Outcome = HttpResponse::Outcome::Failed;
    response.m_Error = curl_easy_strerror(result);
    response.m_Body.clear();
    return response;
  }
  // Any complete answer counts as Answered, a 404 or 500 included; Succeeded also looks at the
  // status.
  response.m_Outcome = HttpResponse::Outcome::Answered;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.m_Status);
  if (response.m_Status >= 300 && response.m_Status < 400) {
    char* location = nullptr;
    // libcurl gives the target as an absolute URL and owns the string, so it is copied before the
    // handle goes. A 3xx without a target, such as 304, leaves `redirect` empty and is returned as
    // it is.
    if (curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) redirect = location;
  }
  if (!response.Succeeded()) response.m_Error = "answered " + std::to_string(response.m_Status);
  return response;
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
  GlobalInit();
  const auto start = std::chrono::steady_clock::now();
  std::string url = request.m_Url;
  // Hop 0 is the first URL. With m_MaxRedirects at 3, hops 0 to 3 are fetched, and a redirect from
  // hop 3 fails the request.
  for (int hop = 0;; ++hop) {
    std::string reason, checked;
    if (!Checked(url, checked, &reason)) {
      HttpResponse refused;
      refused.m_Outcome = HttpResponse::Outcome::Refused;
      refused.m_Error = hop == 0 ? reason : "redirected to " + Redacted(url) + ", which is not fetched: " + reason;
      return refused;
    }
    const long spent = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    // All hops share one time budget: with 3000 ms allowed and 1200 spent, the next hop gets 1800.
    const long left = request.m_TimeoutMs - spent;
    if (left <= 0) {
      HttpResponse late;
      late.m_Outcome = HttpResponse::Outcome::TimedOut;
      late.m_Error = "no whole answer within " + std::to_string(request.m_TimeoutMs) + " ms";
      return late;
    }
    std::string redirect;
    HttpResponse response = PerformOnce(request, checked, left, cancel, redirect);
    if (redirect.empty()) return response;
    if (hop >= request.m_MaxRedirects) {
      response.m_Outcome = HttpResponse::Outcome::TooManyRedirects;
      response.m_Error = "more than " + std::to_string(request.m_MaxRedirects) + " redirects";
      response.m_Body.clear();
      return response;
    }
    // The target is outside input; Checked sees it at the top of the loop before it is fetched.
    url = std::move(redirect);
  }
}

}  // namespace Orvane::Engine

#endif  // !defined(__EMSCRIPTEN__)
