// Frame costs of the object model: the update lists and the routine scheduler.
#include <benchmark/benchmark.h>

#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"

using namespace Orvane::Engine;

namespace {

class Ticker : public Component {
 public:
  void OnFrame() override { ++m_Ticks; }
  int m_Ticks = 0;
};

// Overrides no hook, so it is the load a frame should pass over; the value gives the reference
// benchmark something to read through each Ref.
class Inert : public Component {
 public:
  int m_Value = 0;
};

class Waiter : public Component {
 public:
  Routine Loop() {
    // Never finishes, so the same routines can be resumed on every pass without being started
    // again inside the timed loop.
    for (;;) {
      ++m_Resumes;
      co_await Wait::NextFrame();
    }
  }
  int m_Resumes = 0;
};

// One frame of 10,000 components of which 1,000 have a frame hook: the frame walks only those,
// and a steady frame allocates nothing.
void BM_FrameWith10kComponents(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Runtime runtime;
  Scene* scene = runtime.Scenes().CreateScene("Bench");
  for (int i = 0; i < 10000; ++i) {
    SceneObject* object = SceneObject::Create("Object", scene);
    // True for i = 0, 10, ... 9990, which makes 1,000 Tickers and 9,000 Inerts, spread evenly
    // through creation order.
    if (i % 10 == 0)
      object->AddComponent<Ticker>();
    else
      object->AddComponent<Inert>();
  }
  FrameLoop loop(runtime, {.m_FixedFrameTime = 1.0 / 60.0});
  // Warm-up frames come before the allocation snapshot, so what the first frames allocate stays
  // out of the count.
  for (int i = 0; i < 3; ++i) loop.Step();
  const uint64_t before = AllocationCounter::Total();
  for (auto _ : state) loop.Step();
  // An average over the timed frames: 5 allocations in 1,000 iterations show as 0.005, so even a
  // rare one leaves a trace.
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCounter::Total() - before) / static_cast<double>(state.iterations());
  state.counters["frame_hook_list"] = static_cast<double>(runtime.Updates().Size(UpdateLists::FRAME));
}
BENCHMARK(BM_FrameWith10kComponents);

// Resolving 10,000 references to live components: the cost of every Ref<T>::Get() in game code.
void BM_Resolve10kRefs(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Runtime runtime;
  Scene* scene = runtime.Scenes().CreateScene("Bench");
  std::vector<Ref<Inert>> refs;
  for (int i = 0; i < 10000; ++i) refs.emplace_back(SceneObject::Create("Object", scene)->AddComponent<Inert>());
  for (auto _ : state) {
    int sum = 0;
    for (const Ref<Inert>& ref : refs) sum += ref->m_Value;
    // Makes the sum observable; without it the compiler could drop the reads being timed.
    benchmark::DoNotOptimize(sum);
  }
  state.counters["resolved_per_pass"] = 10000;
}
BENCHMARK(BM_Resolve10kRefs);

// Resuming 10,000 routines that each wait for the next frame.
void BM_Resume10kRoutines(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Runtime runtime;
  Scene* scene = runtime.Scenes().CreateScene("Bench");
  std::vector<Waiter*> waiters;
  for (int i = 0; i < 10000; ++i) {
    auto* waiter = SceneObject::Create("Waiter", scene)->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Loop());
    waiters.push_back(waiter);
  }
  // Three whole frames bring the routines to their steady wait before anything is counted.
  FrameLoop(runtime, {.m_FixedFrameTime = 1.0 / 60.0, .m_MaxFrames = 3}).Run();
  const uint64_t before = AllocationCounter::Total();
  // Runs the scheduler's frame phase alone, leaving the rest of the frame out of the time. Each
  // routine waits again before the pass ends, ready for the next one.
  for (auto _ : state) runtime.Routines().RunPhase(detail::WaitPhase::Frame);
  state.counters["allocs_per_pass"] =
      static_cast<double>(AllocationCounter::Total() - before) / static_cast<double>(state.iterations());
  state.counters["resumed_per_pass"] = 10000;
}
BENCHMARK(BM_Resume10kRoutines);

}  // namespace

BENCHMARK_MAIN();
