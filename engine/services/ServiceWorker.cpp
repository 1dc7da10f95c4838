/*
 * Runs jobs one at a time in the order they fall due, on a thread started by the first Post(), or
 * from the page's event loop in a browser. The owner and the thread share one Shared object, which
 * jobs see as their Context: through it they post further jobs and leave log lines, which the
 * owner writes out in DrainMessages(). Stop() works in two steps on the thread: quitting runs what
 * waits without its delays, and stopping, set when the time is up, drops the rest. Once either is
 * set, the owner's Post() does nothing.
 */
#include "engine/services/ServiceWorker.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Orvane::Engine {

using SteadyClock = std::chrono::steady_clock;

// Must be owned by a shared_ptr, as the constructor below makes it, or Keep() cannot hand out a
// share.
struct ServiceWorker::Shared final : ServiceWorker::Context, std::enable_shared_from_this<ServiceWorker::Shared> {
  mutable std::mutex m_Mutex;
  std::condition_variable m_Wake;
  // Ordered by due time; jobs due at the same moment keep the order they were posted in.
  std::multimap<SteadyClock::time_point, Job> m_Jobs;
  // Atomic because a running job, or a request it started, reads it without the mutex.
  std::atomic<bool> m_Stopping{false};
  std::atomic<bool> m_Quitting{false};
  // True while a job runs: it has left m_Jobs by then, and PendingJobs() must still count it.
  bool m_Busy = false;
  bool m_Finished = false;
  std::condition_variable m_FinishedSignal;
  std::vector<std::pair<LogLevel, std::string>> m_Messages;
  // Lets DrainMessages() return without taking the mutex when there is nothing to write.
  std::atomic<bool> m_HasMessages{false};

  const std::atomic<bool>& Stopping() const override { return m_Stopping; }
  bool Quitting() const override { return m_Quitting.load(); }
  std::shared_ptr<Context> Keep() override { return shared_from_this(); }
  void Say(LogLevel level, std::string line) override {
    std::lock_guard lock(m_Mutex);
    m_Messages.emplace_back(level, std::move(line));
    m_HasMessages.store(true, std::memory_order_release);
  }
#if defined(__EMSCRIPTEN__)
  // The page's event loop runs the job after its delay (between frames).
  struct Pending {
    // The browser call takes a plain function and one pointer, so the job travels in a heap object
    // that also keeps the shared state alive.
    std::shared_ptr<Shared> shared;
    Job job;
  };
  static void RunPending(void* arg) {
    // Takes ownership first, so the object is freed on the early return too.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(arg));
    if (pending->shared->m_Stopping.load()) return;
    pending->job(*pending->shared);
  }
  void Post(Job job, std::chrono::milliseconds delay) override {
    if (m_Stopping.load()) return;
    auto* pending = new Pending{shared_from_this(), std::move(job)};
    emscripten_async_call(&Shared::RunPending, pending, static_cast<int>(delay.count()));
  }
#else
  void Post(Job job, std::chrono::milliseconds delay) override {
    {
      std::lock_guard lock(m_Mutex);
      // While quitting, a running job may still post its successor; once Run() has ended, nothing
      // would run it.
      if (m_Stopping.load() || (m_Finished && m_Quitting.load())) return;
      m_Jobs.emplace(SteadyClock::now() + delay, std::move(job));
    }
    // The new job may be due before the one the thread is sleeping towards.
    m_Wake.notify_one();
  }
#endif

  void Run() {
    std::unique_lock lock(m_Mutex);
    while (!m_Stopping.load()) {
      if (m_Jobs.empty()) {
        if (m_Quitting.load()) break;
        m_Wake.wait(lock);
        continue;
      }
      const auto due = m_Jobs.begin()->first;
      // During the quit due times no longer count: a job posted for 30 seconds ahead runs now.
      if (!m_Quitting.load() && SteadyClock::now() < due) {
        // The wait may end early, for a new job or the quit, so the loop looks at the first job
        // afresh.
        m_Wake.wait_until(lock, due);
        continue;
      }
      Job job = std::move(m_Jobs.begin()->second);
      m_Jobs.erase(m_Jobs.begin());
      m_Busy = true;
      // Jobs call Post() and Say(), which take this mutex; holding it here would lock the thread
      // against itself.
      lock.unlock();
      job(*this);
      // Destroys what the job captured before the mutex is taken again, so those destructors may
      // use the context.
      job = nullptr;
      lock.lock();
      m_Busy = false;
    }
    m_Jobs.clear();
    m_Finished = true;
    m_FinishedSignal.notify_all();
  }
};

ServiceWorker::ServiceWorker() : m_Shared(std::make_shared<Shared>()) {}

// A std::thread destroyed while joinable ends the process; Stop() leaves it joined or detached.
ServiceWorker::~ServiceWorker() { Stop(); }

ServiceWorker& ServiceWorker::Current() { return Runtime::CurrentState<ServiceWorker>(); }

#if defined(__EMSCRIPTEN__)
void ServiceWorker::Post(Job job, std::chrono::milliseconds delay) {
  if (m_Shared->m_Stopping.load() || m_Shared->m_Quitting.load()) return;
  m_Shared->Post(std::move(job), delay);
}

bool ServiceWorker::Stop(std::chrono::milliseconds) {
  // What waits is dropped; the page's data folder keeps the queue for the next visit.
  m_Shared->m_Quitting.store(true);
  m_Shared->m_Stopping.store(true);
  return true;
}

bool ServiceWorker::IsRunning() const { return false; }
#else
bool ServiceWorker::IsRunning() const { return m_Thread.joinable(); }

// m_Thread has no lock of its own, so this and Stop() must be called from one thread. Jobs post
// through their Context instead.
void ServiceWorker::Post(Job job, std::chrono::milliseconds delay) {
  if (m_Shared->m_Stopping.load() || m_Shared->m_Quitting.load()) return;
  if (!m_Thread.joinable()) {
    // The thread holds the shared state itself, so a thread left to end on its own never
    // outlives what it works on.
    m_Thread = std::thread([shared = m_Shared] { shared->Run(); });
  }
  m_Shared->Post(std::move(job), delay);
}

bool ServiceWorker::Stop(std::chrono::milliseconds bound) {
  Shared& shared = *m_Shared;
  {
    // Under the mutex, the flag cannot change between the worker's test of it and its wait, where
    // the wake-up would be missed.
    std::lock_guard lock(shared.m_Mutex);
    if (!m_Thread.joinable()) shared.m_Stopping.store(true);
    shared.m_Quitting.store(true);
  }
  shared.m_Wake.notify_all();
  if (!m_Thread.joinable()) return true;
  // The condition is tested before waiting, so a worker that has already finished is seen at once.
  auto finishedWithin = [&](std::chrono::milliseconds wait) {
    std::unique_lock lock(shared.m_Mutex);
    return shared.m_FinishedSignal.wait_for(lock, wait, [&] { return shared.m_Finished; });
  };
  bool finished = finishedWithin(bound);
  if (!finished) {
    // A request still under way is cancelled; it ends within a few milliseconds.
    shared.m_Stopping.store(true);
    shared.m_Wake.notify_all();
    finished = finishedWithin(std::chrono::milliseconds{200});
  }
  if (finished) {
    // Run() sets m_Finished as it ends, so this join is short.
    m_Thread.join();
    return true;
  }
  m_Thread.detach();
  Log::Warning("Live services: the worker was still busy " + std::to_string(bound.count()) +
               " ms after the quit; it is left to end with the process");
  return false;
}

#endif

size_t ServiceWorker::PendingJobs() const {
  std::lock_guard lock(m_Shared->m_Mutex);
  return m_Shared->m_Jobs.size() + (m_Shared->m_Busy ? 1 : 0);
}

// The lines are swapped out under the mutex and logged after it, so a job calling Say() does not
// wait for the log.
void ServiceWorker::DrainMessages() {
  if (!m_Shared->m_HasMessages.load(std::memory_order_acquire)) return;
  std::vector<std::pair<LogLevel, std::string>> messages;
  {
    std::lock_guard lock(m_Shared->m_Mutex);
    messages.swap(m_Shared->m_Messages);
    // Cleared together with the swap: done after the unlock, it could wipe the mark of a line just
    // added, which would then wait for the next one.
    m_Shared->m_HasMessages.store(false, std::memory_order_release);
  }
  for (const auto& [level, line] : messages) {
    if (level == LogLevel::Warning)
      Log::Warning(line);
    else if (level == LogLevel::Error)
      Log::Error(line);
    else if (level == LogLevel::Debug)
      Log::Debug(line);
    else
      Log::Info(line);
  }
}

}  // namespace Orvane::Engine
