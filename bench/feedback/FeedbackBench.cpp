// What playing a feedback list costs once it is warm: time and heap allocations per play.
#include <benchmark/benchmark.h>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackEnableComponent.h"
#include "engine/feedback/FeedbackParticlesPlay.h"
#include "engine/feedback/FeedbackPause.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSetActive.h"
#include "engine/feedback/FeedbackTweenPosition.h"
#include "engine/feedback/FeedbackTweenScale.h"
#include "engine/feedback/RegisterFeedbackComponents.h"
#include "engine/feedback/SoundEffectEvent.h"
#include "engine/feedback/TransformTween.h"
#include "engine/render/ParticleBurst.h"

using namespace Orvane::Engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

class Marker : public Component {};

class Listener : public SoundEffectListener {
 public:
  SoundEffectHandle OnSoundEffect(const SoundEffectEvent&) override { return {++m_Next}; }
  uint32_t m_Next = 0;
};

// A gate-hit list: a light on (optional), a component off, a burst, a punch in scale and, after
// a pause, a lift repeated once; played and run to its end each iteration.
struct HitList {
  Runtime runtime;
  FeedbackPlayer* player = nullptr;

  explicit HitList(bool withSetActive) {
    Log::SetEchoToStderr(false);
    RegisterFeedbackComponents();
    Scene* scene = runtime.Scenes().CreateScene("Bench");
    SceneObject* gate = SceneObject::Create("Gate", scene);
    SceneObject* light = gate->CreateChild("Light");
    auto* marker = light->AddComponent<Marker>();
    auto* burst = gate->AddComponent<ParticleBurst>();
    burst->m_Lifetime = Vector2(0.1f, 0.2f);
    SceneObject* list = gate->CreateChild("Feedbacks");
    player = list->AddComponent<FeedbackPlayer>();
    if (withSetActive) {
      auto* on = list->AddComponent<FeedbackSetActive>();
      on->m_Target = light;
      on->m_Change = SwitchChange::Toggle;
    }
    auto* off = list->AddComponent<FeedbackEnableComponent>();
    off->m_Target = marker;
    off->m_Change = SwitchChange::Toggle;
    list->AddComponent<FeedbackParticlesPlay>()->m_Particles = burst;
    auto* punch = list->AddComponent<FeedbackTweenScale>();
    punch->m_Target = gate;
    punch->m_Mode = TweenMode::Relative;
    punch->m_To = Vector3(0.5f);
    list->AddComponent<FeedbackPause>()->m_PauseDuration = 0.1f;
    auto* lift = list->AddComponent<FeedbackTweenPosition>();
    lift->m_Target = gate;
    lift->m_Mode = TweenMode::Relative;
    lift->m_To = Vector3(0, 1, 0);
    lift->m_Timing.m_NumberOfRepeats = 1;
    for (int i = 0; i < 3; ++i) PlayToTheEnd();
  }
  int PlayToTheEnd() {
    player->PlayFeedbacks();
    int frames = 0;
    while (player->IsPlaying() && frames < 600) runtime.Frame(DT), ++frames;
    runtime.Frame(DT);
    return frames + 1;
  }
};

// Argument 1 adds the set-active kind: SceneObject::SetActive gathers the components whose
// state changes into vectors of its own (engine/core), which the toolkit does not control.
void BM_PlayHitListToItsEnd(benchmark::State& state) {
  HitList list(state.range(0) != 0);
  int frames = 0;
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) frames = list.PlayToTheEnd();
  state.counters["allocs_per_play"] = static_cast<double>(Orvane::Engine::AllocationCounter::Total() - before) /
                                      static_cast<double>(state.iterations());
  state.counters["frames_per_play"] = frames;
}
BENCHMARK(BM_PlayHitListToItsEnd)->Arg(0)->Arg(1);

// One sound request answered by one listener.
void BM_TriggerSoundEffect(benchmark::State& state) {
  Listener listener;
  SoundEffectEvent::AddListener(&listener);
  SoundEffectEvent event;
  event.m_Clip = "Coin";
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) benchmark::DoNotOptimize(SoundEffectEvent::Trigger(event));
  state.counters["allocs_per_event"] = static_cast<double>(Orvane::Engine::AllocationCounter::Total() - before) /
                                       static_cast<double>(state.iterations());
  SoundEffectEvent::RemoveListener(&listener);
}
BENCHMARK(BM_TriggerSoundEffect);

// Starting the tween routine from code, for comparison: a routine frame and the curve it copies.
void BM_StartTweenRoutine(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Runtime runtime;
  Scene* scene = runtime.Scenes().CreateScene("Bench");
  SceneObject* target = SceneObject::Create("Target", scene);
  auto* host = target->AddComponent<Marker>();
  const AnimationCurve curve = AnimationCurve::Flat({{0, 0}, {1, 1}});
  runtime.Frame(DT);
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) {
    host->StartRoutine(
        TweenTransform(target, TransformProperty::Position, TweenSpace::World, Vector3(0), Vector3(1), 0.05f, curve));
    for (int i = 0; i < 4; ++i) runtime.Frame(DT);
  }
  state.counters["allocs_per_start"] = static_cast<double>(Orvane::Engine::AllocationCounter::Total() - before) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartTweenRoutine);

}  // namespace

BENCHMARK_MAIN();
