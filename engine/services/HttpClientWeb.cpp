/*
 * Sends HTTP requests through the browser's fetch and hands each result to a callback. Send checks
 * the URL, packs all the fetch needs into one heap object and gives up ownership of it. OnProgress
 * marks that object when the answer grows too large, and OnDone, which runs on success and on
 * error alike, takes it back, sorts the result into an outcome and calls the caller's callback.
 */
#include "engine/services/HttpClient.h"

// The browser's back end; natively HttpClientCurl.cpp.
#if defined(__EMSCRIPTEN__)

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace Orvane::Engine {

namespace {

// One request in flight, owned by the page's fetch until its answer.
struct WebRequest {
  HttpRequest request;
  std::string url;
  std::vector<std::string> headerParts;
  std::vector<const char*> headers;
  std::function<void(HttpResponse)> done;
  // Read when the fetch ends, so the flag must outlive the request; null means the request cannot
  // be cancelled.
  const std::atomic<bool>* cancel = nullptr;
  bool tooLarge = false;
};

void OnProgress(emscripten_fetch_t* fetch) {
  auto* web = static_cast<WebRequest*>(fetch->userData);
  // Without an announced total, the size is what has arrived so far: offset 4096 plus a chunk of
  // 1024 counts as 5120 bytes.
  const uint64_t size = fetch->totalBytes > 0 ? fetch->totalBytes : fetch->dataOffset + fetch->numBytes;
  if (size > web->request.m_MaxBytes) web->tooLarge = true;
}

// Takes back the ownership Send released, so the request is freed on return, after `done` has run.
// The order of the tests matters: a cancelled request reports Cancelled even if an answer came,
// and an oversized one TooLarge whatever its status.
void OnDone(emscripten_fetch_t* fetch) {
  std::unique_ptr<WebRequest> web(static_cast<WebRequest*>(fetch->userData));
  HttpResponse response;
  if (web->cancel && web->cancel->load()) {
    response.m_Outcome = HttpResponse::Outcome::Cancelled;
    response.m_Error = "cancelled";
  } else if (web->tooLarge || fetch->numBytes > web->request.m_MaxBytes) {
    response.m_Outcome = HttpResponse::Outcome::TooLarge;
    response.m_Error = "the answer is larger than " + std::to_string(web->request.m_MaxBytes) + " bytes";
  } else if (fetch->status == 0) {
    // The browser says no more: no server, a refused cross-origin answer or the time limit.
    response.m_Outcome = HttpResponse::Outcome::Failed;
    response.m_Error = "no answer (no server, the page's origin refused, or not within " +
                       std::to_string(web->request.m_TimeoutMs) + " ms)";
  } else {
    response.m_Outcome = HttpResponse::Outcome::Answered;
    response.m_Status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) response.m_Body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (!response.Succeeded()) response.m_Error = "answered " + std::to_string(response.m_Status);
  }
  // The body was copied into the response above, because closing the fetch frees its data.
  emscripten_fetch_close(fetch);
  web->done(std::move(response));
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest&, const std::atomic<bool>*) {
  HttpResponse response;
  response.m_Error = "a request that waits for its answer cannot be made in the browser";
  return response;
}

// A refused URL calls `done` before Send returns; otherwise `done` is called from OnDone.
void HttpClient::Send(HttpRequest request, const std::atomic<bool>* cancel, std::function<void(HttpResponse)> done) {
  std::string url, reason;
  if (!Checked(request.m_Url, url, &reason)) {
    HttpResponse refused;
    refused.m_Outcome = HttpResponse::Outcome::Refused;
    refused.m_Error = reason;
    done(std::move(refused));
    return;
  }
  auto web = std::make_unique<WebRequest>();
  web->request = std::move(request);
  web->url = std::move(url);
  web->done = std::move(done);
  web->cancel = cancel;
  // Name and value go in as neighbours, the alternating order the fetch expects.
  auto addHeader = [&](const std::string& name, const std::string& value) {
    web->headerParts.push_back(name);
    web->headerParts.push_back(value);
  };
  if (web->request.m_Method == "POST") addHeader("Content-Type", web->request.m_ContentType);
  for (const std::string& line : web->request.m_Headers)
    if (const size_t colon = line.find(':'); colon != std::string::npos) {
      // "Accept: application/json" gives "Accept" and "application/json"; a value of spaces alone
      // becomes empty, and a line without a colon is skipped.
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      addHeader(line.substr(0, colon), value);
    }
  // Pointers are taken only once every part is in: a growing vector moves its strings, which would
  // leave earlier pointers dangling. The null after them ends the list.
  for (const std::string& part : web->headerParts) web->headers.push_back(part.c_str());
  web->headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, web->request.m_Method == "POST" ? "POST" : "GET", sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(web->request.m_TimeoutMs);
  attr.onsuccess = &OnDone;
  attr.onerror = &OnDone;
  attr.onprogress = &OnProgress;
  attr.requestHeaders = web->headers.data();
  if (web->request.m_Method == "POST") {
    attr.requestData = web->request.m_Body.data();
    attr.requestDataSize = web->request.m_Body.size();
  }
  // `attr` points into this object, so it must stay alive until OnDone deletes it.
  WebRequest* owned = web.release();
  attr.userData = owned;
  emscripten_fetch(&attr, owned->url.c_str());
}

}  // namespace Orvane::Engine

#endif  // defined(__EMSCRIPTEN__)
