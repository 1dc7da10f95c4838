/*
 * Decides which URLs may be fetched and rebuilds them from their parsed parts. Parse splits the
 * text strictly; Checked applies the scheme and loopback rules to the result and writes out the
 * URL to request. IsAllowedUrl goes through Checked, while Redacted needs only the parse. No state
 * is kept between calls.
 */
#include "engine/services/HttpClient.h"

#include <cctype>

namespace Orvane::Engine {

namespace {

// A URL's parts, read by one parser of ours for both back ends; the request is made to the URL
// rebuilt from them (HttpClient::Checked), so what was checked is what is fetched.
struct UrlParts {
  // Scheme and host are lower-cased, an IPv6 host keeps its brackets, the port has no colon, and
  // the query keeps its leading '?'. Checked relies on this when it joins them again.
  std::string scheme, userinfo, host, port, path, query;
  // Set only at the end of Parse; while it is false the other parts may be half filled.
  bool ok = false;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// An early return hands back parts with ok still false. From the authority "u:p@Host:8443" come
// userinfo "u:p", host "host" and port "8443".
UrlParts Parse(std::string_view url) {
  UrlParts parts;
  // Printable ASCII without spaces or backslashes: nothing two parsers could read apart.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '\\') return parts;
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return parts;
  parts.scheme = Lower(url.substr(0, colon));
  for (const char c : parts.scheme)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return parts;
  std::string_view rest = url.substr(colon + 3);
  // The authority is cut off first, so an '@' or ':' in the path or query is not taken for
  // credentials or a port.
  const size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (const size_t at = authority.find('@'); at != std::string_view::npos) {
    // With two '@' it would be unclear where the host begins.
    if (authority.find('@', at + 1) != std::string_view::npos) return parts;
    parts.userinfo = std::string(authority.substr(0, at));
    authority = authority.substr(at + 1);
  }
  std::string_view port;
  // An IPv6 address has colons of its own, so its port is looked for only after the closing
  // bracket.
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return parts;
    parts.host = Lower(authority.substr(0, close + 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return parts;
      port = after.substr(1);
    }
    for (const char c : std::string_view(parts.host).substr(1, parts.host.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return parts;
  } else {
    const size_t portColon = authority.find(':');
    parts.host = Lower(authority.substr(0, portColon));
    if (portColon != std::string_view::npos) port = authority.substr(portColon + 1);
    for (const char c : parts.host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') return parts;
  }
  // Five digits are room for the largest port, 65535. A colon with nothing after it passes as no
  // port, and the rebuilt URL drops the colon.
  if (parts.host.empty() || port.size() > 5) return parts;
  for (const char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return parts;
  parts.port = std::string(port);
  // The fragment never leaves the client.
  tail = tail.substr(0, tail.find('#'));
  // Searched after the fragment is gone, so a '?' inside the fragment starts no query.
  const size_t question = tail.find('?');
  parts.path = std::string(tail.substr(0, question));
  if (question != std::string_view::npos) parts.query = std::string(tail.substr(question));
  if (parts.path.empty()) parts.path = "/";
  parts.ok = true;
  return parts;
}

// Expects the host as Parse leaves it, lower-cased and with brackets. It compares text and
// resolves no names.
bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 written as four decimal parts.
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0;
  size_t digits = 0;
  for (const char c : host) {
    if (c == '.') {
      if (digits == 0 || digits > 3) return false;
      ++dots;
      digits = 0;
    } else if (c < '0' || c > '9') {
      return false;
    } else {
      ++digits;
    }
  }
  return dots == 3 && digits > 0 && digits <= 3;
}

}  // namespace

std::string HttpResponse::Describe() const {
  return m_Error.empty() ? "answered " + std::to_string(m_Status) : m_Error;
}

// Tests the shape only: a scheme that Checked refuses still passes here.
bool HttpClient::LooksLikeUrl(std::string_view text) {
  const size_t colon = text.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  for (const char c : text.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

// `fetched` is written only on success and `reason` only on refusal.
bool HttpClient::Checked(std::string_view url, std::string& fetched, std::string* reason) {
  auto refuse = [&](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  const UrlParts parts = Parse(url);
  if (!parts.ok) return refuse("not a URL that is fetched (scheme://host[:port]/path, printable characters)");
  if (parts.scheme == "http" && !IsLoopbackHost(parts.host))
    return refuse("plain http is fetched from a loopback address only (use https)");
  if (parts.scheme != "https" && parts.scheme != "http")
    return refuse("only https and loopback http are fetched, not " + parts.scheme);
  // Credentials and query stay in this URL, so logs take Redacted instead.
  fetched = parts.scheme + "://" + (parts.userinfo.empty() ? std::string() : parts.userinfo + "@") + parts.host +
            (parts.port.empty() ? std::string() : ":" + parts.port) + parts.path + parts.query;
  return true;
}

bool HttpClient::IsAllowedUrl(std::string_view url, std::string* reason) {
  std::string fetched;
  return Checked(url, fetched, reason);
}

std::string HttpClient::Redacted(std::string_view url) {
  const UrlParts parts = Parse(url);
  // Nothing of a malformed URL is shown, since its credentials could not be told apart from the
  // rest.
  if (!parts.ok) return "(a malformed URL)";
  return parts.scheme + "://" + parts.host + (parts.port.empty() ? std::string() : ":" + parts.port) + parts.path;
}

#if !defined(__EMSCRIPTEN__)
// Here `done` has already run when Send returns.
void HttpClient::Send(HttpRequest request, const std::atomic<bool>* cancel, std::function<void(HttpResponse)> done) {
  done(Perform(request, cancel));
}
#endif

}  // namespace Orvane::Engine
