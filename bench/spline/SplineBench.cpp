// Per-frame costs of the track: a follower's step, a nearest-point query and a lookup on a
// 200-point spline, and the table rebuild a moving track pays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

using namespace Orvane::Engine;

namespace {

constexpr int TRACK_POINTS = 200;

// A winding, gently climbing track of 200 points, 10 units apart along z.
std::vector<Vector3> TrackPoints() {
  std::vector<Vector3> points;
  for (int i = 0; i < TRACK_POINTS; ++i)
    points.push_back({12.0f * std::sin(i * 0.35f), 2.0f * std::sin(i * 0.11f), 10.0f * i});
  return points;
}

struct Track {
  Runtime runtime;
  FrameLoop loop{runtime, {.m_FixedFrameTime = 1.0 / 60.0}};
  Scene* scene;
  Spline* spline;
  Track() {
    Log::SetEchoToStderr(false);
    scene = runtime.Scenes().CreateScene("Bench");
    spline = SceneObject::Create("Track", scene)->AddComponent<Spline>();
    spline->SetPoints(TrackPoints());
    spline->Length();
  }
  SplineFollower* AddFollower(float distance) {
    auto* follower = SceneObject::Create("Runner", scene)->AddComponent<SplineFollower>();
    follower->m_Spline = spline;
    follower->m_FollowSpeed = 7.5f;
    follower->m_EndBehaviour = SplineEndBehaviour::Loop;
    follower->m_MotionOffset = {1.5f, 0.5f};
    follower->m_StartDistance = distance;
    return follower;
  }
};

// One follower's frame: the step along the arc, the sample and placing its object.
void BM_FollowerStep(benchmark::State& state) {
  Track track;
  SplineFollower* follower = track.AddFollower(0.0f);
  track.loop.Step();
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) follower->Move(7.5f / 60.0f);
  benchmark::DoNotOptimize(follower->Result());
  state.counters["allocs_per_step"] = static_cast<double>(Orvane::Engine::AllocationCounter::Total() - before) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_FollowerStep);

// A whole runtime frame with a squad of followers on the track (the frame's own overhead included).
void BM_FrameWithFollowers(benchmark::State& state) {
  Track track;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) track.AddFollower(0.7f * i);
  for (int i = 0; i < 3; ++i) track.loop.Step();
  const uint64_t before = Orvane::Engine::AllocationCounter::Total();
  for (auto _ : state) track.loop.Step();
  state.counters["allocs_per_frame"] = static_cast<double>(Orvane::Engine::AllocationCounter::Total() - before) /
                                       static_cast<double>(state.iterations());
  state.counters["seconds_per_follower"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithFollowers)->Arg(1)->Arg(30)->Arg(100);

// Points scattered around the track, up to 20 units off it.
std::vector<Vector3> QueryPoints(const Spline& spline) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> along(0.0, 1.0);
  std::uniform_real_distribution<float> off(-20.0f, 20.0f);
  std::vector<Vector3> points;
  for (int i = 0; i < 1024; ++i)
    points.push_back(spline.EvaluatePosition(along(random)) + Vector3(off(random), off(random) * 0.2f, off(random)));
  return points;
}

void BM_Project(benchmark::State& state) {
  Track track;
  const std::vector<Vector3> points = QueryPoints(*track.spline);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(track.spline->Project(points[i++ & 1023]));
}
BENCHMARK(BM_Project);

void BM_ProjectWithSample(benchmark::State& state) {
  Track track;
  const std::vector<Vector3> points = QueryPoints(*track.spline);
  SplineSample sample;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(track.spline->Project(points[i++ & 1023], &sample));
    benchmark::DoNotOptimize(sample);
  }
}
BENCHMARK(BM_ProjectWithSample);

void BM_Evaluate(benchmark::State& state) {
  Track track;
  std::mt19937 random(3);
  std::uniform_real_distribution<double> along(0.0, 1.0);
  std::vector<double> percents(1024);
  for (double& p : percents) p = along(random);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(track.spline->Evaluate(percents[i++ & 1023]));
}
BENCHMARK(BM_Evaluate);

// What a track whose transform changes pays on its next query: the world-space table rebuilt.
void BM_RebuildAfterMove(benchmark::State& state) {
  Track track;
  float x = 0.0f;
  for (auto _ : state) {
    track.spline->GetTransform().SetLocalPosition({x += 0.01f, 0.0f, 0.0f});
    benchmark::DoNotOptimize(track.spline->Length());
  }
}
BENCHMARK(BM_RebuildAfterMove);

}  // namespace

BENCHMARK_MAIN();
