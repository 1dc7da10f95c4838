// What keeping a runner in sight costs a frame: a chase camera over a runner moving down a
// straight track past `gates` gate-like fade groups (a frame, a panel, eight trim pieces and two
// labels each, two abreast every 6 units), each frame projecting the groups near the runner and
// easing those it passed. Headless, the fading forced on; the allocations per frame alongside.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FadeGroup.h"
#include "engine/render/KeepInSight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TextLabel.h"

namespace {

using namespace Orvane::Engine;

SceneObject* Part(Scene& scene, SceneObject& parent, const Vector3& position, const Vector3& scale) {
  SceneObject* part = SceneObject::Create("Part", &scene);
  part->SetParent(&parent, false);
  part->GetTransform().SetLocalPosition(position);
  part->GetTransform().SetLocalScale(scale);
  return part;
}

void BM_KeepInSight(benchmark::State& state) {
  const int gates = static_cast<int>(state.range(0));
  RegisterRenderComponents();
  Runtime runtime;
  Scene& scene = *runtime.Scenes().CreateScene("Sight");
  SceneObject* lens = SceneObject::Create("Main Camera", &scene);
  lens->SetTag("MainCamera");
  lens->AddComponent<Camera>();
  SceneObject* runner = SceneObject::Create("Runner", &scene);
  runner->AddComponent<MeshRenderer>();
  runner->AddComponent<KeepInSight>()->m_FadeWithoutRenderer = true;
  for (int i = 0; i < gates; ++i) {
    SceneObject* gate = SceneObject::Create("Gate " + std::to_string(i), &scene);
    gate->GetTransform().SetPosition(Vector3(i % 2 ? 2.5f : -2.5f, 0.0f, 6.0f * static_cast<float>(i / 2)));
    Part(scene, *gate, Vector3(0, 1.8f, 0), Vector3(5, 3.6f, 0.3f))->AddComponent<MeshRenderer>();
    Part(scene, *gate, Vector3(0, 1.7f, 0.02f), Vector3(4.6f, 3.2f, 0.05f))->AddComponent<MeshRenderer>();
    for (int k = 0; k < 8; ++k)
      Part(scene, *gate, Vector3(-2.0f + 0.5f * k, 3.6f, 0), Vector3(0.3f))->AddComponent<MeshRenderer>();
    Part(scene, *gate, Vector3(0, 1.6f, -0.1f), Vector3(1))->AddComponent<TextLabel>()->m_Text = "+12";
    Part(scene, *gate, Vector3(0, 3.6f, -0.2f), Vector3(1))->AddComponent<TextLabel>()->m_Text = "DAMAGE";
    gate->AddComponent<FadeGroup>();
  }
  FrameLoopSettings settings;
  settings.m_FixedFrameTime = 1.0 / 60.0;
  FrameLoop loop(runtime, settings);
  const float length = 6.0f * static_cast<float>(gates / 2);
  float z = 0.0f;
  const auto place = [&] {
    z = z + 0.125f > length ? 0.0f : z + 0.125f;
    runner->GetTransform().SetPosition(Vector3(0, 0.8f, z));
    lens->GetTransform().SetPosition(Vector3(0, 10.8f, z - 13.0f));
    lens->GetTransform().SetEulerAngles(Vector3(24, 0, 0));
  };
  for (int i = 0; i < 120; ++i) place(), loop.Step();
  const uint64_t before = AllocationCounter::Total();
  int64_t frames = 0;
  for (auto _ : state) {
    place();
    loop.Step();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCounter::Total() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
  runtime.Scenes().UnloadAll();
}
BENCHMARK(BM_KeepInSight)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
