#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/services/ReportQueue.h"
#include "engine/services/ServiceWorker.h"

namespace Orvane::Engine {

// Sends a report queue to a collector in batches, on the services' worker: POST to the URL
// {"batch": id, "client": id, "game": name, "dropped": n, "reports": [...]}; a 2xx answer
// delivers the batch, a failure tries the same batch again after a growing wait (1 s doubling
// to 30 s, with a little jitter), so a collector counts a retried batch once by its id. One line
// is said when the collector stops taking reports and one when it takes them again. A 4xx
// other than 408 and 429 refuses the batch for good: its reports are counted as dropped and the
// queue moves on rather than sending it for ever.
class ReportUploader {
 public:
  struct Options {
    std::string m_Url;
    std::filesystem::path m_QueueFolder;
    std::string m_Game = "orvane";
    uint64_t m_MaxQueueBytes = ReportQueue::DEFAULT_MAX_BYTES;
    size_t m_MaxReports = 200;
    size_t m_MaxBatchBytes = 256 * 1024;
    std::chrono::milliseconds m_Idle{1000};
    std::chrono::milliseconds m_FirstRetry{1000};
    std::chrono::milliseconds m_MaxRetry{30000};
    long m_TimeoutMs = 3000;
  };
  // Starts the delivery rounds on `worker`. The URL must be one HttpClient fetches (the caller
  // checks it and says why not).
  static void Start(ServiceWorker& worker, Options options);
  // The request body of a batch.
  static std::string Body(const ReportQueue::Batch& batch, const std::string& client, const std::string& game);
};

}  // namespace Orvane::Engine
