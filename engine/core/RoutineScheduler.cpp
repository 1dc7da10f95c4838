#include "engine/core/RoutineScheduler.h"

#include <cassert>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Orvane::Engine {

namespace detail {
void Suspend(Routine::Handle awaiting, WaitPhase phase, const WaitCondition* condition) {
  // A routine only runs inside its scheduler's Start or RunPhase, with its runtime current.
  Runtime::Current()->Routines().Suspend(awaiting, phase, condition);
}
double GameTime() { return Time::GameTimeD(); }
double RealTime() { return Time::RealTimeD(); }
}  // namespace detail

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  assert(promise.task && "a routine ended without being started");
  if (promise.continuation)
    promise.task->next = promise.continuation;
  else
    promise.task->finished = true;
}

void Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = m_Handle.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  assert(child.task && "a routine awaited another without being started");
  child.task->next = m_Handle;
}

void Routine::await_resume() const {
  if (m_Handle && m_Handle.promise().exception) std::rethrow_exception(m_Handle.promise().exception);
}

bool RoutineHandle::IsRunning() const {
  const RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler && scheduler->IsRunning(*this);
}

namespace {
// Room made at the start for this many routines alive at once (a level runs a few dozen), so
// play does not grow the scheduler's lists.
constexpr uint32_t RESERVED_TASKS = 256;
}  // namespace

RoutineScheduler::RoutineScheduler(Runtime& owner) : m_Runtime(owner) {
  m_Tasks.reserve(RESERVED_TASKS);
  m_FreeTasks.reserve(RESERVED_TASKS);
  for (auto& queue : m_Queues) queue.reserve(RESERVED_TASKS);
  m_Processing.reserve(RESERVED_TASKS);
  // Made ahead and handed out lowest index first.
  for (uint32_t index = 0; index < RESERVED_TASKS; ++index) {
    m_Tasks.push_back(std::make_unique<detail::RoutineTask>());
    m_Tasks.back()->index = index;
    m_Tasks.back()->generation = 1;
    m_FreeTasks.push_back(RESERVED_TASKS - 1 - index);
  }
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

void RoutineScheduler::Reserve(size_t alive) {
  if (alive <= m_Tasks.size()) return;
  m_Tasks.reserve(alive);
  m_FreeTasks.reserve(alive);
  for (auto& queue : m_Queues) queue.reserve(alive);
  m_Processing.reserve(alive);
  // The new ones are handed out after those already free, lowest index first.
  std::vector<uint32_t> made;
  for (uint32_t index = static_cast<uint32_t>(m_Tasks.size()); index < alive; ++index) {
    m_Tasks.push_back(std::make_unique<detail::RoutineTask>());
    m_Tasks.back()->index = index;
    m_Tasks.back()->generation = 1;
    made.push_back(index);
  }
  m_FreeTasks.insert(m_FreeTasks.begin(), made.rbegin(), made.rend());
}

RoutineScheduler* RoutineScheduler::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? &runtime->Routines() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, const void* tag) {
  if (!routine.IsValid() || routine.IsDone()) return {};
  uint32_t index;
  if (!m_FreeTasks.empty()) {
    index = m_FreeTasks.back();
    m_FreeTasks.pop_back();
  } else {
    index = static_cast<uint32_t>(m_Tasks.size());
    m_Tasks.push_back(std::make_unique<detail::RoutineTask>());
    m_Tasks.back()->index = index;
    m_Tasks.back()->generation = 1;
  }
  detail::RoutineTask& task = *m_Tasks[index];
  const uint32_t generation = task.generation;
  task.root = std::move(routine);
  task.root.GetHandle().promise().task = &task;
  task.leaf = task.root.GetHandle();
  task.owner = owner;
  task.tag = tag;
  if (owner) {
    task.nextOfOwner = owner->m_Routines;
    if (owner->m_Routines) owner->m_Routines->prevOfOwner = &task;
    owner->m_Routines = &task;
  }
  ++m_Running;
  const RoutineHandle handle{index, generation};
  Runtime::Scope scope(m_Runtime);
  Resume(task);
  return handle;
}

void RoutineScheduler::Resume(detail::RoutineTask& task) {
  task.phase = detail::WaitPhase::None;
  task.condition = nullptr;
  task.running = true;
  detail::RoutineTask* outer = m_ResumingTask;
  m_ResumingTask = &task;
  task.leaf.resume();
  // A nested routine starting, or ending back into the routine that awaited it, leaves the
  // frame to run next here; the chain runs on until one waits or the outermost ends.
  while (task.next) std::exchange(task.next, {}).resume();
  m_ResumingTask = outer;
  task.running = false;

  if (task.finished) {
    if (auto exception = task.root.GetHandle().promise().exception) {
      try {
        std::rethrow_exception(exception);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an error: ") + e.what());
      } catch (...) {
        Log::Error("Routine ended by an unknown error");
      }
    }
    Release(task);
  } else if (task.stopRequested) {
    Release(task);
  }
}

void RoutineScheduler::Suspend(Routine::Handle awaiting, detail::WaitPhase phase,
                               const detail::WaitCondition* condition) {
  detail::RoutineTask* task = awaiting.promise().task;
  assert(task && "a routine waited without being started");
  task->leaf = awaiting;
  task->phase = phase;
  task->condition = condition;
  QueueFor(phase).push_back({task, task->generation});
}

std::vector<RoutineScheduler::QueuedTask>& RoutineScheduler::QueueFor(detail::WaitPhase phase) {
  return m_Queues[static_cast<int>(phase)];
}

void RoutineScheduler::RunPhase(detail::WaitPhase phase) {
  std::vector<QueuedTask>& queue = QueueFor(phase);
  if (queue.empty()) return;
  Runtime::Scope scope(m_Runtime);
  // Routines that wait again while this phase runs land in the (now empty) queue and are
  // looked at in the next run of the phase, not this one.
  std::vector<QueuedTask> processing;
  processing.swap(m_Processing);
  processing.swap(queue);
  for (const QueuedTask& entry : processing) {
    detail::RoutineTask* task = entry.task;
    if (task->generation != entry.generation || task->phase != phase) continue;  // stopped meanwhile
    if (task->condition && !task->condition->Ready()) {
      queue.push_back(entry);
      continue;
    }
    Resume(*task);
  }
  processing.clear();
  m_Processing.swap(processing);
}

void RoutineScheduler::Release(detail::RoutineTask& task) {
  if (task.owner) {
    if (task.prevOfOwner)
      task.prevOfOwner->nextOfOwner = task.nextOfOwner;
    else
      task.owner->m_Routines = task.nextOfOwner;
    if (task.nextOfOwner) task.nextOfOwner->prevOfOwner = task.prevOfOwner;
  }
  const uint32_t index = task.index;
  // A new generation makes every handle and queued entry of this run stale at once.
  const uint32_t generation = task.generation + 1;
  // Destroying the root frame destroys the nested routines it awaits; their destructors may
  // stop or start routines, so the task is reset and freed first.
  Routine root = std::move(task.root);
  task = detail::RoutineTask{};
  task.index = index;
  task.generation = generation;
  m_FreeTasks.push_back(index);
  --m_Running;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  detail::RoutineTask& task = *m_Tasks[handle.index];
  if (task.running || task.stopRequested) {
    task.stopRequested = true;  // released when it suspends
    return;
  }
  Release(task);
}

void RoutineScheduler::StopAll(Component* owner) {
  detail::RoutineTask* task = owner->m_Routines;
  while (task) {
    detail::RoutineTask* next = task->nextOfOwner;
    Stop({task->index, task->generation});
    task = next;
  }
}

void RoutineScheduler::StopEverything() {
  for (auto& task : m_Tasks)
    if (task->root.IsValid() && !task->running) Release(*task);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle.IsValid() || handle.index >= m_Tasks.size()) return false;
  const detail::RoutineTask& task = *m_Tasks[handle.index];
  return task.generation == handle.generation && task.root.IsValid();
}

}  // namespace Orvane::Engine
