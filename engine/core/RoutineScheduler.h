#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"

namespace Orvane::Engine {

class Component;
class Runtime;

namespace detail {
struct RoutineTask {
  Routine root;
  Component* owner = nullptr;
  // What the owner started it for (Component::Invoke: the operation's name), or null.
  const void* tag = nullptr;
  Coro::coroutine_handle<> leaf;  // innermost suspended frame, the one to resume
  // The frame to run next inside the current resume: a nested routine starting, or the
  // routine that awaited one that just ended.
  Coro::coroutine_handle<> next;
  const WaitCondition* condition = nullptr;
  WaitPhase phase = WaitPhase::None;
  uint32_t index = 0;
  uint32_t generation = 0;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  RoutineTask* prevOfOwner = nullptr;
  RoutineTask* nextOfOwner = nullptr;
};
}  // namespace detail

// Runs every started routine at its wait phase. Queues are reused from frame to frame, so a
// steady set of waiting routines costs no allocation. Routines run with the owning runtime
// current (Start and RunPhase switch to it), so their waits queue here and read its clock.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& owner);
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, Component* owner, const void* tag = nullptr);
  void Stop(RoutineHandle handle);
  // Ends every routine of `owner` (its disable or destruction).
  void StopAll(Component* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;

  // Resumes the routines waiting on `phase` whose condition holds.
  void RunPhase(detail::WaitPhase phase);
  size_t RunningCount() const { return m_Running; }
  // Room for `alive` routines at once in all (never less than made so far), so that starting
  // that many in play allocates nothing: for what starts many routines together, such as a
  // pool of copies that each run one. Asking again for the same number makes nothing more.
  void Reserve(size_t alive);

  // Called from a wait's await_suspend.
  void Suspend(Routine::Handle awaiting, detail::WaitPhase phase, const detail::WaitCondition* condition);

  // The current runtime's scheduler, or null.
  static RoutineScheduler* Current();

 private:
  struct QueuedTask {
    detail::RoutineTask* task;
    uint32_t generation;
  };
  void Resume(detail::RoutineTask& task);
  void Release(detail::RoutineTask& task);
  std::vector<QueuedTask>& QueueFor(detail::WaitPhase phase);

  Runtime& m_Runtime;
  std::vector<std::unique_ptr<detail::RoutineTask>> m_Tasks;
  std::vector<uint32_t> m_FreeTasks;
  std::vector<QueuedTask> m_Queues[4];
  std::vector<QueuedTask> m_Processing;
  detail::RoutineTask* m_ResumingTask = nullptr;
  size_t m_Running = 0;
};

}  // namespace Orvane::Engine
