#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

// One HTTP request of the live services (remote configuration, analytics delivery). URLs and
// answers are outside input: only https, or http to a loopback address, is fetched; TLS is
// verified; every answer has a size cap and the whole exchange a time limit.
struct HttpRequest {
  std::string m_Method = "GET";  // GET or POST
  std::string m_Url;
  std::string m_Body;
  std::string m_ContentType = "application/json";
  // Extra header lines, "Name: value".
  std::vector<std::string> m_Headers;
  // The whole exchange, connection and redirects included.
  long m_TimeoutMs = 3000;
  // A larger answer is cut off and the request fails.
  size_t m_MaxBytes = size_t{1} << 20;
  // Redirects followed, each checked as the first URL was; one more fails the request.
  int m_MaxRedirects = 3;
};

struct HttpResponse {
  enum class Outcome { Answered, Refused, Failed, TimedOut, TooLarge, TooManyRedirects, Cancelled };
  Outcome m_Outcome = Outcome::Failed;
  long m_Status = 0;
  std::string m_Body;
  // Why it failed, in a few words (a redirect's target named without credentials or query).
  std::string m_Error;
  // An answer with a 2xx status.
  bool Succeeded() const { return m_Outcome == Outcome::Answered && m_Status >= 200 && m_Status < 300; }
  // The failure in one line ("answered 500", "timed out after 3 s", ...).
  std::string Describe() const;
};

class HttpClient {
 public:
  // Whether `url` may be fetched (https anywhere, http only to localhost, 127.0.0.0/8 or ::1);
  // the reason when not.
  static bool IsAllowedUrl(std::string_view url, std::string* reason = nullptr);
  // The URL as it is fetched, rebuilt from the parts that were checked (IsAllowedUrl); false,
  // with the reason, for one that is not fetched.
  static bool Checked(std::string_view url, std::string& fetched, std::string* reason = nullptr);
  // Whether `text` is meant as a URL (it starts with a scheme such as "https://").
  static bool LooksLikeUrl(std::string_view text);
  // The URL as logs may show it: scheme, host, port and path; credentials and the query, where
  // a key would be, are left out.
  static std::string Redacted(std::string_view url);
  // Runs the request on the calling thread (the services' worker: it blocks until the answer,
  // the time limit or `cancel`, which is checked every few milliseconds).
  // Not in the browser, which has no thread to wait on.
  static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
  // Runs the request and hands the answer to `done`: natively at once, on the calling thread
  // (the worker), through Perform; in the browser later, from the page's event loop, through
  // its fetch (which follows redirects under the browser's own rules).
  static void Send(HttpRequest request, const std::atomic<bool>* cancel, std::function<void(HttpResponse)> done);
};

}  // namespace Orvane::Engine
