#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Gradient.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"

namespace Orvane::Engine {

class Camera;
class SceneObject;

// Interface particles (coins bursting out of a pick-up and flying to the counter): each Play
// throws m_Count sprites in a cone about the screen's up, in the object's own space (canvas
// units), to fly, fall, spin and fade over their lifetime; with a target, each turns after
// m_AttractStart of its life and glides to the target, arriving as it dies (OnArrive() tells
// of each). Drawn with the canvas, where the object stands in its hierarchy. Bursts start at
// the object's pivot, at a screen point, at a world point seen by a camera, or at the anchor
// object (an interface object, or a world object seen by the main camera). Room is made at
// start, so playing allocates nothing; uses its own random sequence (m_Seed).
class UiParticles : public Graphic {
 public:
  struct Particle {
    Vector2 position{0.0f};
    Vector2 velocity{0.0f};
    // Where the glide to the target began, and when.
    Vector2 glideFrom{0.0f};
    float glideStart = -1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
  };

  std::string m_Sprite;
  int32_t m_Count = 20;
  // Launch speed range (min, max), canvas units per second.
  Vector2 m_Speed{400.0f, 900.0f};
  Vector2 m_Lifetime{0.8f, 1.2f};
  // Size at birth and at death, canvas units.
  Vector2 m_Size{64.0f, 48.0f};
  Gradient m_ColorOverLife;
  Vector2 m_Gravity{0.0f, -1200.0f};
  // Fraction of speed lost per second.
  float m_Drag = 2.0f;
  // Half-angle of the launch cone about up, degrees; 180 throws every way.
  float m_Spread = 180.0f;
  // Spin range, degrees per second.
  Vector2 m_Spin{-180.0f, 180.0f};
  Ref<SceneObject> m_Target;
  // Share of the lifetime before a particle turns to the target.
  float m_AttractStart = 0.35f;
  Ref<SceneObject> m_Anchor;
  bool m_PlayOnEnable = false;
  bool m_IgnoreTimeScale = false;
  int32_t m_Seed = 1;
  static constexpr size_t MAX_PARTICLES = 1024;

  UiParticles();
  static void Describe(Schema<UiParticles>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // A burst at the anchor (or the pivot without one).
  void Play();
  void PlayAt(const Vector2& screen);
  // At a world point as `camera` (the main camera when null) sees it.
  void PlayAtWorld(const Vector3& world, const Camera* camera = nullptr);
  void SetAnchor(SceneObject* anchor);
  void Clear();
  bool IsPlaying() const { return !m_Particles.empty(); }
  const std::vector<Particle>& Particles() const { return m_Particles; }
  // Advances the particles by `deltaTime` (OnFrame does, with the frame's time).
  void Simulate(float deltaTime);
  // One call per particle that reached the target.
  Signal<>& OnArrive() { return m_Arrive; }

 protected:
  void BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) override;

 private:
  void Emit(const Vector2& local);
  float NextRandom();
  // The screen position of an object: through its canvas for an interface object, through the
  // main camera for one in the world. False when it cannot be seen.
  static bool ScreenOf(SceneObject& object, Vector2& screen);
  bool LocalOf(SceneObject& object, Vector2& local);

  std::vector<Particle> m_Particles;
  Signal<> m_Arrive;
  uint64_t m_RandomState = 0;
  bool m_Seeded = false;
};

}  // namespace Orvane::Engine
