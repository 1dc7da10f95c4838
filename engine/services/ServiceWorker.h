#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

#include "engine/core/Log.h"

namespace Orvane::Engine {

// The one background thread of the live services: it runs their network and queue work (the
// remote configuration's fetch, the delivery of analytics), so that no frame waits on the
// network. Jobs run one at a time, each when its delay has passed. The worker never logs (the
// log's listeners are main-thread code): it says its lines, and the main thread logs them where
// a frame may allocate (DrainMessages). One per runtime; its thread starts with the first job.
// In the browser there is no thread: jobs run from the page's event loop between frames, and
// their requests answer later (HttpClient::Send), so the same jobs never hold a frame there
// either.
class ServiceWorker {
 public:
  // What a job sees of its worker, on the worker's thread.
  class Context {
   public:
    virtual ~Context() = default;
    // Set once the worker is asked to stop and its last moment is over: a long job ends early
    // (HttpClient::Perform's cancel).
    virtual const std::atomic<bool>& Stopping() const = 0;
    // The game quits: the jobs still waiting run now, one after the other, within the stop's
    // bound; a job finishes what it can (a last batch) and posts no further round.
    virtual bool Quitting() const = 0;
    // A line for the main thread's log.
    virtual void Say(LogLevel level, std::string line) = 0;
    // Another job, run after `delay` (a retry, the next round).
    virtual void Post(std::function<void(Context&)> job, std::chrono::milliseconds delay) = 0;
    // The context kept alive for an answer that comes later (HttpClient::Send in the browser).
    virtual std::shared_ptr<Context> Keep() = 0;
  };
  using Job = std::function<void(Context&)>;

  static constexpr std::chrono::milliseconds DEFAULT_STOP_BOUND{500};

  ServiceWorker();
  // Stops the thread (within the default bound).
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // The current runtime's worker.
  static ServiceWorker& Current();

  // Runs `job` on the worker after `delay`. Ignored once the worker was asked to stop.
  void Post(Job job, std::chrono::milliseconds delay = std::chrono::milliseconds{0});
  // Asks the thread to end: the jobs waiting run at once (Quitting) for at most `bound`, then a
  // job still running is cancelled (Stopping) and given a moment more. A thread still busy
  // then is left to end on its own (what it uses it shares), and the call says so: false.
  bool Stop(std::chrono::milliseconds bound = DEFAULT_STOP_BOUND);
  bool IsRunning() const;
  // Jobs waiting or running (tests, and the quit's figures).
  size_t PendingJobs() const;

  // Logs the lines the worker said since the last call. Call on the main thread where a frame
  // may allocate: a loading screen, the quit. A cheap check when there is nothing.
  void DrainMessages();

  struct Shared;

 private:
  std::shared_ptr<Shared> m_Shared;
#if !defined(__EMSCRIPTEN__)
  std::thread m_Thread;
#endif
};

}  // namespace Orvane::Engine
