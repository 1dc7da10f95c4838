/*
 * Delivers a report queue as a chain of jobs on the services' worker. Round() takes a batch and
 * posts it to the collector, Answered() acknowledges it or leaves it in flight, and Again() posts
 * the next round. One Delivery, shared by the jobs and the request's callback, carries the queue
 * and the count of failures along the chain. A round follows only after the answer to the last
 * one, so a delivery has one request under way at a time. The chain ends at a stop, or during the
 * quit when the queue is empty or a try fails.
 */
#include "engine/services/ReportUploader.h"

#include <algorithm>
#include <memory>
#include <random>

#include "engine/services/Analytics.h"
#include "engine/services/HttpClient.h"

namespace Orvane::Engine {

namespace {

// The worker's side of one queue and its collector; lives in the jobs that use it.
struct Delivery {
  // Must stay ahead of `queue` and `shownUrl`: members are built in the order they are declared,
  // and both read it.
  ReportUploader::Options options;
  ReportQueue::Reader queue;
  std::string shownUrl;
  // Failed tries since the last success; a refusal neither adds to it nor clears it.
  int failures = 0;
  std::minstd_rand jitter{std::random_device{}()};

  explicit Delivery(ReportUploader::Options o)
      : options(std::move(o)),
        queue(options.m_QueueFolder, options.m_MaxQueueBytes),
        shownUrl(HttpClient::Redacted(options.m_Url)) {}

  // Needs `failures` of at least 1, or the shift is by a negative number. With the default options
  // the waits are 1000, 2000, 4000, 8000 and 16000 ms, then 32000 cut to 30000; the extra quarter
  // can bring that to 37500.
  std::chrono::milliseconds RetryDelay() {
    // The limit keeps the product from overflowing in a long outage, where `failures` goes on
    // growing.
    const int doublings = std::min(failures - 1, 16);
    auto delay = options.m_FirstRetry * (int64_t{1} << doublings);
    delay = std::min(delay, options.m_MaxRetry);
    // Up to a quarter more, so that many phones back from one outage do not call at once.
    std::uniform_int_distribution<int64_t> extra(0, delay.count() / 4);
    return delay + std::chrono::milliseconds(extra(jitter));
  }
};

void Round(const std::shared_ptr<Delivery>& delivery, ServiceWorker::Context& context);

// The next round, after `delay`.
void Again(const std::shared_ptr<Delivery>& delivery, ServiceWorker::Context& context,
           std::chrono::milliseconds delay) {
  context.Post([delivery](ServiceWorker::Context& next) { Round(delivery, next); }, delay);
}

// Anything but a success or a refusal leaves the batch unacknowledged, so the next round gets the
// same one from the queue. A cancelled request is not counted as a failure, for it says nothing
// about the collector.
void Answered(const std::shared_ptr<Delivery>& delivery, ServiceWorker::Context& context,
              const ReportQueue::Batch& batch, const HttpResponse& response) {
  Delivery& d = *delivery;
  if (response.m_Outcome == HttpResponse::Outcome::Cancelled || context.Stopping().load()) return;
  // A 400 or 413 would fail the same way each time; 408, 429 and answers such as 503 may pass, so
  // they are tried again.
  const bool refused = response.m_Outcome == HttpResponse::Outcome::Answered && response.m_Status >= 400 &&
                       response.m_Status < 500 && response.m_Status != 408 && response.m_Status != 429;
  if (response.Succeeded() || refused) {
    d.queue.Acknowledge(batch);
    if (refused)
      context.Say(LogLevel::Warning, "Analytics: the collector at " + d.shownUrl + " refused a batch of " +
                                         std::to_string(batch.m_Reports.size()) + " reports (" + response.Describe() +
                                         "); they are dropped");
    // After a refusal the count stands, so this line waits for a batch that is really taken.
    if (d.failures > 0 && !refused)
      context.Say(LogLevel::Info, "Analytics: the collector at " + d.shownUrl + " takes reports again after " +
                                      std::to_string(d.failures) + " failed tries");
    if (!refused) d.failures = 0;
    // No wait while there may be more: a backlog goes out batch after batch, and Round() slows to
    // m_Idle once the queue is empty.
    Again(delivery, context, std::chrono::milliseconds{0});
    return;
  }
  // At the quit the batch waits in the data folder for the next run.
  if (context.Quitting()) return;
  ++d.failures;
  const auto delay = d.RetryDelay();
  // Only the first failure of an outage is logged, and the wait is worked out before it so that
  // the line names the real one.
  if (d.failures == 1)
    context.Say(LogLevel::Warning, "Analytics: reports not delivered to " + d.shownUrl + " (" + response.Describe() +
                                       "); they wait in the data folder and are sent again, the first time in " +
                                       std::to_string(delay.count()) + " ms");
  Again(delivery, context, delay);
}

void Round(const std::shared_ptr<Delivery>& delivery, ServiceWorker::Context& context) {
  Delivery& d = *delivery;
  if (context.Stopping().load()) return;
  std::optional<ReportQueue::Batch> batch = d.queue.Next(d.options.m_MaxReports, d.options.m_MaxBatchBytes);
  // Asked after Next(), which saves the state; a failed save in the last Acknowledge() comes out
  // here too.
  if (std::string problem = d.queue.TakeProblem(); !problem.empty())
    context.Say(LogLevel::Warning, "Analytics: the report queue's state was not written (" + problem +
                                       "); a restart may send a batch again, which the collector counts once");
  if (!batch) {
    if (!context.Quitting()) Again(delivery, context, d.options.m_Idle);
    return;
  }
  HttpRequest request;
  request.m_Method = "POST";
  request.m_Url = d.options.m_Url;
  // Built before the batch moves into the callback below.
  request.m_Body = ReportUploader::Body(*batch, d.queue.ClientId(), d.options.m_Game);
  request.m_TimeoutMs = d.options.m_TimeoutMs;
  request.m_MaxBytes = 64 * 1024;
  // The callback holds the context, since the request uses its stop flag and the answer may come
  // after this job has returned.
  HttpClient::Send(std::move(request), &context.Stopping(),
                   [delivery, kept = context.Keep(), sent = std::move(*batch)](HttpResponse response) {
                     Answered(delivery, *kept, sent, response);
                   });
}

}  // namespace

std::string ReportUploader::Body(const ReportQueue::Batch& batch, const std::string& client, const std::string& game) {
  std::string body;
  // An estimate: 96 bytes for what surrounds the reports, and one comma each. Two reports of 10
  // bytes reserve 118; a long name or id only makes the string grow.
  size_t size = 96;
  for (const std::string& report : batch.m_Reports) size += report.size() + 1;
  body.reserve(size);
  body += "{\"batch\":";
  AppendJsonString(body, batch.m_Id);
  body += ",\"client\":";
  AppendJsonString(body, client);
  body += ",\"game\":";
  AppendJsonString(body, game);
  body += ",\"dropped\":" + std::to_string(batch.m_Dropped) + ",\"reports\":[";
  for (size_t i = 0; i < batch.m_Reports.size(); ++i) {
    if (i > 0) body += ',';
    // Each report was checked to be a JSON object when it was read from the queue.
    body += batch.m_Reports[i];
  }
  body += "]}";
  return body;
}

// The queue's files are first touched by Round() on the worker, so the caller does not wait for
// the disk.
void ReportUploader::Start(ServiceWorker& worker, Options options) {
  auto delivery = std::make_shared<Delivery>(std::move(options));
  worker.Post([delivery](ServiceWorker::Context& context) { Round(delivery, context); });
}

}  // namespace Orvane::Engine
