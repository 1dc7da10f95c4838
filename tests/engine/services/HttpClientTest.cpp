#include <gtest/gtest.h>

#include <string>

#include "engine/services/HttpClient.h"

using namespace Orvane::Engine;

namespace {

// Only https, or plain http to this machine, is fetched: a URL from a configuration or the
// command line cannot send the game's traffic in the clear elsewhere, nor to a file or another
// protocol.
TEST(HttpClient, OnlyHttpsOrLoopbackHttpIsFetched) {
  const std::pair<const char*, bool> cases[] = {
      {"https://config.example.org/orvane", true},
      {"http://127.0.0.1:8750/config", true},
      {"http://127.3.2.1/config", true},
      {"http://localhost:8750/batches", true},
      {"http://[::1]:8750/batches", true},
      {"http://config.example.org/orvane", false},
      {"http://127.0.0.1.example.org/config", false},
      {"http://10.0.0.1/config", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/config", false},
      {"gopher://127.0.0.1/", false},
      {"not a url", false},
  };
  for (const auto& [url, allowed] : cases) {
    std::string reason;
    EXPECT_EQ(HttpClient::IsAllowedUrl(url, &reason), allowed) << url;
    EXPECT_EQ(reason.empty(), allowed) << url << ": " << reason;
  }
}

// A URL in a log line keeps its host and path, never credentials or a query where a key would be.
TEST(HttpClient, LogsShowNoCredentialsNorQuery) {
  EXPECT_EQ(HttpClient::Redacted("https://user:secret@config.example.org:8443/orvane/config?key=abc#x"),
            "https://config.example.org:8443/orvane/config");
  EXPECT_TRUE(HttpClient::LooksLikeUrl("https://x"));
  EXPECT_FALSE(HttpClient::LooksLikeUrl("/tmp/remote.json"));
  EXPECT_FALSE(HttpClient::LooksLikeUrl("C:/remote.json"));
}

// A server that is not there fails at once with a reason; a request that is cancelled ends
// without waiting for its time limit.
TEST(HttpClient, AnAbsentServerFailsAndACancelEndsTheRequest) {
  HttpRequest request;
  request.m_Url = "http://127.0.0.1:9/config";
  const HttpResponse absent = HttpClient::Perform(request);
  EXPECT_EQ(absent.m_Outcome, HttpResponse::Outcome::Failed);
  EXPECT_FALSE(absent.m_Error.empty());
  std::atomic<bool> cancel{true};
  EXPECT_EQ(HttpClient::Perform(request, &cancel).m_Outcome, HttpResponse::Outcome::Cancelled);
}

}  // namespace
