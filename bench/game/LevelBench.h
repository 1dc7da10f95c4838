#pragma once

// What the benchmarks of a level's frame share: the game booted for a benchmark, an offscreen
// render, the backdrop of a straight stretch of track, and bullet-like bodies in flight.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SplineRibbon.h"
#include "engine/spline/Spline.h"
#include "game/boot/GameBootstrap.h"
#include "game/shooting/Bullet.h"

namespace Orvane::Bench {

inline Engine::Material* FindMaterial(const char* name) {
  return dynamic_cast<Engine::Material*>(Engine::AssetDatabase::Get().Find(name));
}

// The game as a benchmark boots it: the shipped assets, a data folder of its own, no reports,
// and bodies that never fall asleep, so every frame costs the same. The log keeps to warnings.
inline Boot::GameBootstrap::Options GameOptions() {
  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  auto options = Boot::GameBootstrap::Options::ThrowAway(ORVANE_ASSETS_DIR, "orvane-bench-game");
  options.m_KeepBodiesAwake = true;
  return options;
}

// A render to an offscreen surface with no frame cap; null (and `error`) without OpenGL 3.3.
inline std::unique_ptr<Engine::RenderSystem> OffscreenRender(std::string& error) {
  Engine::RenderSystem::Options options;
  options.m_VideoDriver = "offscreen";
  options.m_MaxFps = 0;
  options.m_VSync = false;
  return Engine::RenderSystem::CreateOffscreen(options, error);
}

// Fog, the sun, a track ribbon through `points` and the main camera at `eye` looking down by
// `pitch` degrees.
inline Engine::Camera* AddBackdrop(Engine::Scene& scene, std::vector<Engine::Vector3> points,
                                   const Engine::Vector3& eye, float pitch) {
  using namespace Engine;
  auto* environment = SceneObject::Create("Environment", &scene)->AddComponent<Environment>();
  environment->m_Fog = true;
  environment->m_FogStart = 45.0f;
  environment->m_FogEnd = 170.0f;
  SceneObject* sun = SceneObject::Create("Sun", &scene);
  sun->GetTransform().SetLocalEulerAngles(Vector3(50, 30, 0));
  sun->AddComponent<Light>()->m_Intensity = 0.8f;
  SceneObject* track = SceneObject::Create("Track", &scene);
  track->SetLayer(Layers::NameToLayer("Track"));
  track->AddComponent<Spline>()->m_Points = std::move(points);
  track->AddComponent<SplineRibbon>()->m_Width = 10.0f;
  track->AddComponent<MeshRenderer>()->m_Material = FindMaterial("Track");
  SceneObject* lens = SceneObject::Create("Main Camera", &scene);
  lens->SetTag("MainCamera");
  lens->GetTransform().SetPosition(eye);
  lens->GetTransform().SetLocalEulerAngles(Vector3(pitch, 0, 0));
  return lens->AddComponent<Camera>();
}

// A bullet-like body at `start` flying along +z at `speed`: the game's bullet component, its
// mesh, a body without gravity and a small sphere (the caller adds what starts it again).
inline Engine::SceneObject* AddFlyingBullet(Engine::Scene& scene, const Engine::Vector3& start, float speed) {
  using namespace Engine;
  SceneObject* bullet = SceneObject::Create("Bullet", &scene);
  bullet->SetLayer(Layers::NameToLayer("Bullet"));
  bullet->GetTransform().SetPosition(start);
  bullet->AddComponent<::Bullet>()->m_Value = 1.0f;
  auto* renderer = bullet->AddComponent<MeshRenderer>();
  renderer->m_Mesh.m_Asset = "Bullet";
  renderer->m_Material = FindMaterial("Bullet");
  auto* body = bullet->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(0, 0, speed));
  bullet->AddComponent<SphereCollider>()->SetRadius(0.1f);
  return bullet;
}

// The measured frames of a case: their frame and render times and the heap allocations made
// from its creation on.
class FrameMeter {
 public:
  // One frame of `loop`, timed.
  void Step(Engine::FrameLoop& loop, const Engine::RenderSystem& render) {
    const auto start = std::chrono::steady_clock::now();
    loop.Step();
    m_FrameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    m_RenderMs += render.LastFrameStats().m_CpuMilliseconds;
    ++m_Frames;
  }
  int Frames() const { return m_Frames; }
  // Per frame: frame_ms, render_ms, update_ms (the frame without its render), allocs_per_frame
  // and driver_allocs_per_frame.
  void Report(benchmark::State& state) const {
    const Engine::AllocationCounter::Counts allocations = Engine::AllocationCounter::Now() - m_Before;
    const double frames = m_Frames ? static_cast<double>(m_Frames) : 1.0;
    state.counters["frame_ms"] = m_FrameMs / frames;
    state.counters["render_ms"] = m_RenderMs / frames;
    state.counters["update_ms"] = (m_FrameMs - m_RenderMs) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.m_Own) / frames;
    state.counters["driver_allocs_per_frame"] = static_cast<double>(allocations.m_Driver) / frames;
  }

 private:
  Engine::AllocationCounter::Counts m_Before = Engine::AllocationCounter::Now();
  double m_FrameMs = 0.0, m_RenderMs = 0.0;
  int m_Frames = 0;
};

}  // namespace Orvane::Bench
