/*
 * Holds a runtime's configuration as one text per key and lays overrides over a key's text each
 * time it is read. StartFetch first loads the cached copy, if it is usable, then posts a FetchJob
 * to the service worker. The job checks the answer, writes it to the cache and leaves it in a
 * Fetched object shared with the runtime's state. The loaded values change only when TakeFetched
 * is called and finds an answer there, so the caller picks the moment.
 */
#include "engine/services/RemoteConfig.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PersistentData.h"
#include "engine/services/ServiceWorker.h"

namespace Orvane::Engine {

namespace {
// `value` is JSON text, parsed at each read, so a string value needs its own quotes.
struct Overridden {
  std::string key, member, value;
};
// A fetched configuration on its way from the worker to the main thread.
struct Fetched {
  // Guards m_Text and m_Origin. m_Ready lets TakeFetched see that nothing has come without taking
  // the lock.
  std::mutex m_Mutex;
  std::optional<std::string> m_Text;
  std::string m_Origin;
  std::atomic<bool> m_Ready{false};
};
// One runtime's configuration: what was read, the switches set over it, and a fetch's answer.
struct RemoteConfigState {
  std::map<std::string, std::string, std::less<>> m_Values;
  std::vector<Overridden> m_Overrides;
  // The running job shares this object. A new StartFetch puts a fresh one here, so a late answer
  // to an earlier fetch lands in an object that is no longer read.
  std::shared_ptr<Fetched> m_Fetched;
};
// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::string, std::less<>>& Values() {
  return Runtime::CurrentState<RemoteConfigState>().m_Values;
}
std::vector<Overridden>& Overrides() { return Runtime::CurrentState<RemoteConfigState>().m_Overrides; }
}  // namespace

// A fetch under way is not stopped, and its answer can still be taken afterwards.
void RemoteConfig::Clear() {
  Values().clear();
  Overrides().clear();
}

// A second override of the same key and member replaces the first, so each pair appears once in
// the list.
void RemoteConfig::Override(std::string_view key, std::string_view member, std::string_view jsonValue) {
  for (Overridden& o : Overrides())
    if (o.key == key && o.member == member) {
      o.value = std::string(jsonValue);
      return;
    }
  Overrides().push_back({std::string(key), std::string(member), std::string(jsonValue)});
}

std::string RemoteConfig::ApplyOverrides(std::string_view key, std::string text) {
  bool any = false;
  for (const Overridden& o : Overrides()) any = any || o.key == key;
  // Without an override for this key the text goes back byte for byte, neither parsed nor written
  // anew.
  if (!any) return text;
  // A text that is no object (a broken remote value) gets an object of the overrides alone,
  // which the reader takes as the defaults with those members set.
  auto doc = JsonDocument::Parse(text);
  JsonOut out = doc && doc->Root().IsObject() ? JsonOut::Copy(doc->Root()) : JsonOut::Object();
  for (const Overridden& o : Overrides()) {
    if (o.key != key) continue;
    auto value = JsonDocument::Parse(o.value);
    // An override that does not parse is passed over, and the member stays as the text has it.
    if (value) out.Set(o.member, JsonOut::Copy(value->Root()));
  }
  return out.Dump();
}

// An unreadable file also drops the values loaded before; the overrides stay.
bool RemoteConfig::LoadFile(const std::filesystem::path& path) {
  std::string text, error;
  if (!PersistentData::ReadAll(path, text, error)) {
    Log::Warning("Remote configuration: " + error + "; every key keeps its default");
    Values().clear();
    return false;
  }
  return LoadText(text, path.string());
}

// The old values go before the parse, so a broken text leaves none rather than a mix of two
// configurations. Overrides are kept apart and outlast every load.
bool RemoteConfig::LoadText(std::string_view text, std::string_view origin) {
  Values().clear();
  std::string error;
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc || !doc->Root().IsObject()) {
    Log::Warning("Remote configuration " + std::string(origin) + " is not a JSON object" +
                 (error.empty() ? std::string() : ": " + error) + "; every key keeps its default");
    return false;
  }
  doc->Root().ForEachMember([&](std::string_view key, JsonNode value) {
    std::string textValue;
    // A string is stored as its content, without quotes, and anything else as JSON text. An object
    // and a string that holds the same object as JSON therefore both reach the reader as an
    // object's text.
    if (value.GetString(textValue))
      Values()[std::string(key)] = textValue;
    else
      Values()[std::string(key)] = value.Dump();
  });
  return true;
}

// Overrides are laid over the default text too, so they work for a key that was never loaded.
std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultText) {
  auto it = Values().find(key);
  return ApplyOverrides(key, it == Values().end() ? std::string(defaultText) : it->second);
}

// Looks at the loaded values alone; a key that has only an override does not count.
bool RemoteConfig::Has(std::string_view key) { return Values().contains(key); }

// Stricter than LoadText: each member must be an object or a string, so {"speed": 3} is refused
// here although LoadText would take it. Fetched and cached texts must pass this first.
bool RemoteConfig::IsConfiguration(std::string_view text, std::string* reason) {
  std::string error;
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc || !doc->Root().IsObject()) {
    if (reason) *reason = doc ? std::string("not a JSON object") : "not JSON: " + error;
    return false;
  }
  bool ok = true;
  doc->Root().ForEachMember([&](std::string_view key, JsonNode value) {
    // After the first bad key the rest are skipped, so `reason` names that one, cut to 40 bytes.
    if (!ok || value.IsObject() || value.IsString()) return;
    ok = false;
    if (reason) *reason = "the key \"" + std::string(key.substr(0, 40)) + "\" holds a " + value.TypeName();
  });
  return ok;
}

namespace {
// One fetch of the configuration, run (and tried again) on the worker.
struct FetchJob {
  // `url` goes only into the request; messages use `shown`, the redacted form.
  std::string url, shown, cache, fallback;
  long timeoutMs = RemoteConfig::FETCH_TIMEOUT_MS;
  int attempt = 1;
  // Carried from try to try, so a fetch that keeps failing warns once.
  bool failureSaid = false;
  std::shared_ptr<Fetched> fetched;

  void operator()(ServiceWorker::Context& context) {
    HttpRequest request;
    request.m_Url = url;
    request.m_TimeoutMs = timeoutMs;
    request.m_MaxBytes = RemoteConfig::MAX_FETCH_BYTES;
    request.m_Headers.push_back("Accept: application/json");
    // The answer may come after this call has returned, so the callback holds its own copy of the
    // job and a kept context instead of references to either.
    HttpClient::Send(
        std::move(request), &context.Stopping(),
        [job = *this, kept = context.Keep()](HttpResponse response) mutable { job.Answered(*kept, response); });
  }

  // Ends the fetch or posts the next try. A cancelled request, a usable answer and an answer that
  // is no configuration all end it; only a failure further down can lead to another try.
  void Answered(ServiceWorker::Context& context, const HttpResponse& response) {
    using Outcome = HttpResponse::Outcome;
    if (response.m_Outcome == Outcome::Cancelled) {
      // A try again at the quit fills the cache for the next start if it can; one that does not
      // finish in time was said already.
      if (!failureSaid)
        context.Say(LogLevel::Info,
                    "Remote configuration from " + shown + ": no answer before the quit; played on " + fallback);
      return;
    }
    if (response.Succeeded()) {
      std::string why;
      // Checked before anything is stored, so a bad answer leaves the cached copy as it was.
      if (!RemoteConfig::IsConfiguration(response.m_Body, &why)) {
        context.Say(LogLevel::Warning, "Remote configuration from " + shown + " is not a configuration (" + why +
                                           "); playing on " + fallback);
        return;
      }
      std::string error;
      // A failed cache write only warns: the answer is still handed over for this session.
      if (!PersistentData::WriteAtomic(cache, response.m_Body, error))
        context.Say(LogLevel::Warning, "Remote configuration from " + shown + " was not cached: " + error);
      {
        std::lock_guard lock(fetched->m_Mutex);
        fetched->m_Text = response.m_Body;
        fetched->m_Origin = shown;
      }
      // Set after the text is in place; the release pairs with the acquire in TakeFetched.
      fetched->m_Ready.store(true, std::memory_order_release);
      context.Say(LogLevel::Info, "Remote configuration fetched from " + shown + "; it applies from the next level on");
      return;
    }
    // Statuses that may pass with time: 503 or 429 is tried again, while 404 ends the fetch at
    // once.
    const bool serverTrouble = response.m_Outcome == Outcome::Answered &&
                               (response.m_Status >= 500 || response.m_Status == 408 || response.m_Status == 429);
    const bool again =
        (response.m_Outcome == Outcome::Failed || response.m_Outcome == Outcome::TimedOut || serverTrouble) &&
        attempt < RemoteConfig::FETCH_TRIES;
    if (!failureSaid)
      context.Say(LogLevel::Warning, "Remote configuration from " + shown + ": " + response.Describe() +
                                         "; playing on " + fallback + (again ? ", and trying again" : ""));
    failureSaid = true;
    if (!again) return;
    FetchJob next = *this;
    ++next.attempt;
    // The wait grows with the number of the try that failed: 1000 ms after the first, 2000 ms
    // after the second, as long as tries remain.
    context.Post(std::move(next), std::chrono::milliseconds(1000 * attempt));
  }
};
}  // namespace

// True means only that the fetch was posted. The cached copy is loaded before the URL is checked,
// so a URL that is not allowed still leaves the game on that copy.
bool RemoteConfig::StartFetch(std::string_view url, long timeoutMs) {
  const std::string shown = HttpClient::Redacted(url);
  const std::filesystem::path cache = PersistentData::Folder() / CACHE_FILE_NAME;
  bool cached = false;
  if (PersistentData::Exists(cache)) {
    std::string text, error;
    if (PersistentData::ReadAll(cache, text, error, MAX_FETCH_BYTES) && IsConfiguration(text, &error))
      cached = LoadText(text, "the cached copy of " + shown);
    else
      Log::Warning("Remote configuration: the cached copy " + cache.string() + " is not usable (" + error +
                   "); it is left out");
  }
  if (cached) Log::Info("Remote configuration: starting on the copy of " + shown + " cached in the data folder");
  const std::string fallback = cached ? "the cached copy" : "the game's own values";
  std::string reason;
  if (!HttpClient::IsAllowedUrl(url, &reason)) {
    Log::Warning("Remote configuration " + shown + " is not fetched: " + reason + "; playing on " + fallback);
    return false;
  }
  auto fetched = std::make_shared<Fetched>();
  // Stored before the job is posted, so TakeFetched and the job look at the same object.
  Runtime::CurrentState<RemoteConfigState>().m_Fetched = fetched;
  FetchJob job;
  job.url = std::string(url);
  job.shown = shown;
  job.cache = cache.string();
  job.fallback = fallback;
  job.timeoutMs = timeoutMs;
  job.fetched = fetched;
  ServiceWorker::Current().Post(std::move(job));
  return true;
}

// Returns true once per answer, and only if it loaded. The worker's messages are drained on each
// call, even when no fetch was started.
bool RemoteConfig::TakeFetched() {
  ServiceWorker::Current().DrainMessages();
  const std::shared_ptr<Fetched>& fetched = Runtime::CurrentState<RemoteConfigState>().m_Fetched;
  if (!fetched || !fetched->m_Ready.load(std::memory_order_acquire)) return false;
  std::string text, origin;
  {
    std::lock_guard lock(fetched->m_Mutex);
    if (!fetched->m_Text) return false;
    text = std::move(*fetched->m_Text);
    origin = std::move(fetched->m_Origin);
    // Moving the text out leaves the optional engaged, so it must be reset for the next call to
    // find nothing.
    fetched->m_Text.reset();
    fetched->m_Ready.store(false, std::memory_order_release);
  }
  return LoadText(text, origin);
}

}  // namespace Orvane::Engine
