// Frame costs of the animator: 1,000 weapons firing (a pose of three tracks and shot events
// every loop), and 1,000 animators with nothing to do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/IAnimatedProperties.h"
#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

using namespace Orvane::Engine;

namespace {

constexpr int OBJECTS = 1000;
constexpr float FRAME = 1.0f / 60.0f;

// Stands for the weapon's shot receiver and its renderer's glow.
class Receiver : public Component, public IAnimatedProperties {
 public:
  void Shoot() { ++m_Shots; }
  bool SetAnimatedFloat(std::string_view, float value) override {
    m_Glow = value;
    return true;
  }
  bool SetAnimatedColor(std::string_view, const Color&) override { return false; }
  static void Describe(Schema<Receiver>& s) { s.Method("Shoot", &Receiver::Shoot); }
  int64_t m_Shots = 0;
  float m_Glow = 0.0f;
};

struct Armory {
  Runtime runtime;
  Scene* scene = nullptr;
  AnimationClip clip;
  AnimationClip still;
  AnimatorController controller;
  std::vector<Receiver*> receivers;

  Armory() {
    Log::SetEchoToStderr(false);
    RegisterComponent<Receiver>("BenchReceiver");
    RegisterComponent<Animator>("Animator");
    scene = runtime.Scenes().CreateScene("Bench");

    // Half a second a loop, two shots in it; the barrel kicks back (curve), the object turns
    // (linear Euler), the flash blinks (step) and the glow follows (float property).
    clip.SetAssetName("Fire");
    clip.m_Length = 0.5f;
    clip.m_Tracks.resize(4);
    clip.m_Tracks[0].m_Path = "Barrel";
    clip.m_Tracks[0].m_Interpolation = TrackInterpolation::Curve;
    clip.m_Tracks[0].m_Keys = {{0, 0, 0, 0}, {0.1f, 0, 0, -0.2f}, {0.5f, 0, 0, 0}};
    clip.m_Tracks[1].m_Property = TrackProperty::EulerRotation;
    clip.m_Tracks[1].m_Keys = {{0, 0, 0, 0}, {0.5f, 0, 0, 10}};
    clip.m_Tracks[2].m_Path = "Barrel/Flash";
    clip.m_Tracks[2].m_Property = TrackProperty::Active;
    clip.m_Tracks[2].m_Keys = {{0, 1}, {0.05f, 0}, {0.25f, 1}, {0.3f, 0}};
    clip.m_Tracks[3].m_Property = TrackProperty::Float;
    clip.m_Tracks[3].m_Component = "BenchReceiver";
    clip.m_Tracks[3].m_Name = "_Glow";
    clip.m_Tracks[3].m_Keys = {{0, 1}, {0.5f, 0}};
    clip.m_Events = {{0.0f, "Shoot"}, {0.5f, "Shoot"}};
    LoadIssues issues;
    clip.Prepare(issues);

    controller.SetAssetName("Weapon");
    controller.m_Parameters = {{"FireRate", AnimatorParameterType::Float, 1.5f}};
    AnimatorState fire;
    fire.m_Name = "Fire";
    fire.m_Clip = &clip;
    fire.m_SpeedParameter = "FireRate";
    AnimatorState idle;
    idle.m_Name = "Idle";
    controller.m_States = {fire, idle};
    controller.Prepare(issues);
    if (issues.HasErrors()) Log::Error(issues.Summary());
  }

  // `firing` objects play the clip at 1.5 x speed (3 loops, 6 shots a second); the rest sit in
  // the clip-less state.
  void Populate(int firing, int idle, bool flashComponent = false) {
    for (int i = 0; i < firing + idle; ++i) {
      SceneObject* object = SceneObject::Create("Weapon", scene);
      SceneObject* flash = object->CreateChild("Barrel")->CreateChild("Flash");
      if (flashComponent) flash->AddComponent<Receiver>();
      receivers.push_back(object->AddComponent<Receiver>());
      auto* animator = object->AddComponent<Animator>();
      animator->SetController(&controller);
      if (i >= firing) animator->Play("Idle");
    }
    for (int i = 0; i < 3; ++i) runtime.Frame(FRAME);
  }
};

int64_t TotalShots(const Armory& armory) {
  int64_t shots = 0;
  for (Receiver* r : armory.receivers) shots += r->m_Shots;
  return shots;
}

void Report(benchmark::State& state, Armory& armory, size_t allocationsBefore, int64_t shotsBefore) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(Orvane::Engine::AllocationCounter::Total() - allocationsBefore) / frames;
  state.counters["events_per_frame"] = static_cast<double>(TotalShots(armory) - shotsBefore) / frames;
  state.counters["frame_hook_list"] = static_cast<double>(armory.runtime.Updates().Size(UpdateLists::FRAME));
  state.counters["per_object"] =
      benchmark::Counter(frames * OBJECTS, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame of 1,000 firing weapons: transitions tried, time advanced, four tracks sampled and
// applied, shot events dispatched. A steady frame allocates nothing.
void BM_Frame1000FiringAnimators(benchmark::State& state) {
  Armory armory;
  armory.Populate(OBJECTS, 0);
  const int64_t shots = TotalShots(armory);
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) armory.runtime.Frame(FRAME);
  Report(state, armory, before, shots);
}
BENCHMARK(BM_Frame1000FiringAnimators)->Unit(benchmark::kMicrosecond);

// The same with a component on each flash (its renderer, in a game): the active track's
// toggles then go through SceneObject::SetActive, whose allocations show here.
void BM_Frame1000FiringAnimatorsFlashWithComponent(benchmark::State& state) {
  Armory armory;
  armory.Populate(OBJECTS, 0, true);
  const int64_t shots = TotalShots(armory);
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) armory.runtime.Frame(FRAME);
  Report(state, armory, before, shots);
}
BENCHMARK(BM_Frame1000FiringAnimatorsFlashWithComponent)->Unit(benchmark::kMicrosecond);

// One frame of 1,000 animators in a clip-less state: none of them is on the frame list.
void BM_Frame1000IdleAnimators(benchmark::State& state) {
  Armory armory;
  armory.Populate(0, OBJECTS);
  const int64_t shots = TotalShots(armory);
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) armory.runtime.Frame(FRAME);
  Report(state, armory, before, shots);
}
BENCHMARK(BM_Frame1000IdleAnimators)->Unit(benchmark::kMicrosecond);

// The same frame with no animator at all, the floor the two above are read against.
void BM_Frame1000ObjectsWithoutAnimators(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Runtime runtime;
  Scene* scene = runtime.Scenes().CreateScene("Bench");
  for (int i = 0; i < OBJECTS; ++i) SceneObject::Create("Weapon", scene)->CreateChild("Barrel")->CreateChild("Flash");
  for (int i = 0; i < 3; ++i) runtime.Frame(FRAME);
  for (auto _ : state) runtime.Frame(FRAME);
}
BENCHMARK(BM_Frame1000ObjectsWithoutAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
