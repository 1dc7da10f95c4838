/*
 * Simulates short bursts of sprites in the local space of its own rectangle and draws them as
 * quads. Play, PlayAt and PlayAtWorld each find a local starting point and hand it to Emit, which
 * appends particles with random motion. Each frame OnFrame passes the scaled or unscaled time step
 * to Simulate, which moves them, removes the expired and raises m_Arrive for those that reached
 * the target. BuildQuads then derives size, colour and rotation from each particle's age.
 */
#include "engine/ui/UiParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiRegistry.h"

namespace Orvane::Engine {

UiParticles::UiParticles() {
  m_RaycastTarget = false;
  // White throughout, opaque until 80% of the life and transparent at its end.
  m_ColorOverLife.SetKeys({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
}

void UiParticles::Describe(Schema<UiParticles>& s) {
  s.Inherit<Graphic>();
  s.Field("m_Sprite", &UiParticles::m_Sprite);
  s.Field("m_Count", &UiParticles::m_Count).Range(0, static_cast<double>(MAX_PARTICLES));
  s.Field("m_Speed", &UiParticles::m_Speed);
  s.Field("m_Lifetime", &UiParticles::m_Lifetime);
  s.Field("m_Size", &UiParticles::m_Size);
  s.Field("m_ColorOverLife", &UiParticles::m_ColorOverLife);
  s.Field("m_Gravity", &UiParticles::m_Gravity);
  s.Field("m_Drag", &UiParticles::m_Drag).Min(0);
  s.Field("m_Spread", &UiParticles::m_Spread).Range(0, 180);
  s.Field("m_Spin", &UiParticles::m_Spin);
  s.Field("m_Target", &UiParticles::m_Target);
  s.Field("m_AttractStart", &UiParticles::m_AttractStart).Range(0, 1, 0.05);
  s.Field("m_Anchor", &UiParticles::m_Anchor);
  s.Field("m_PlayOnEnable", &UiParticles::m_PlayOnEnable);
  s.Field("m_IgnoreTimeScale", &UiParticles::m_IgnoreTimeScale);
  s.Field("m_Seed", &UiParticles::m_Seed);
  s.Method("Play", &UiParticles::Play);
  s.Method("Clear", &UiParticles::Clear);
}

void UiParticles::OnValidate(LoadIssues& issues) {
  if (m_Lifetime.x <= 0.0f || m_Lifetime.y < m_Lifetime.x) issues.Error("m_Lifetime", "needs 0 < min <= max seconds");
  if (m_Speed.y < m_Speed.x) issues.Error("m_Speed", "needs min <= max");
  // Leaves at least the last 5% of a life for the glide to the target.
  m_AttractStart = std::clamp(m_AttractStart, 0.0f, 0.95f);
}

void UiParticles::OnStart() {
  // Room for bursts played in quick succession (a row of pick-ups, one burst each).
  constexpr size_t OVERLAPPING_BURSTS = 8;
  // A count of 20 reserves 160, unless MAX_PARTICLES is lower. A negative count is raised to 0
  // first, as the cast would turn it into a huge size.
  const size_t room = std::min(MAX_PARTICLES, OVERLAPPING_BURSTS * static_cast<size_t>(std::max(m_Count, 0)));
  m_Particles.reserve(room);
  // A quad per particle.
  ReserveQuads(room);
}

void UiParticles::OnEnable() {
  if (m_PlayOnEnable) Play();
}

void UiParticles::OnDisable() { Clear(); }

void UiParticles::Clear() {
  m_Particles.clear();
  MarkDirty();
}

void UiParticles::SetAnchor(SceneObject* anchor) { m_Anchor = Ref<SceneObject>(anchor); }

float UiParticles::NextRandom() {
  // Seeded on the first draw, so the same m_Seed gives the same sequence. The cast through
  // uint32_t keeps a negative seed from extending its sign into the upper half.
  if (!m_Seeded) {
    m_RandomState =
        0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(m_Seed)) * 0xBF58476D1CE4E5B9ull);
    m_Seeded = true;
  }
  // splitmix64
  uint64_t z = (m_RandomState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits over 2^24 fit a float exactly, so the result runs from 0 up to but never
  // reaching 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Objects under a screen-space canvas are mapped by that canvas, others by the main camera. False
// means there is no usable point: no camera, or the object is not in front of it.
bool UiParticles::ScreenOf(SceneObject& object, Vector2& screen) {
  if (Canvas* canvas = object.FindInParents<Canvas>(true); canvas && canvas->RootCanvas()->IsScreenSpace()) {
    // The returned rectangle is unused; the call comes first so that any work it does on the
    // transform precedes reading Position().
    if (auto* rt = object.Get<RectTransform>()) rt->GetRect();
    const Vector4 p = canvas->RootCanvas()->WorldToTarget() * Vector4(object.GetTransform().Position(), 1.0f);
    screen = Vector2(p);
    return true;
  }
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vector3 p = camera->WorldToScreen(object.GetTransform().Position());
  screen = Vector2(p);
  return p.z > 0.0f;
}

bool UiParticles::LocalOf(SceneObject& object, Vector2& local) {
  Vector2 screen;
  RectTransform* rt = GetRectTransform();
  // `local` is written only on success, so Play keeps its default of (0, 0) when the anchor cannot
  // be placed.
  if (!rt || !ScreenOf(object, screen)) return false;
  local = PointerRouter::ScreenToLocal(*rt, screen);
  return true;
}

void UiParticles::Play() {
  Vector2 local(0.0f);
  if (SceneObject* anchor = m_Anchor.Get()) LocalOf(*anchor, local);
  Emit(local);
}

void UiParticles::PlayAt(const Vector2& screen) {
  RectTransform* rt = GetRectTransform();
  Emit(rt ? PointerRouter::ScreenToLocal(*rt, screen) : Vector2(0.0f));
}

void UiParticles::PlayAtWorld(const Vector3& world, const Camera* camera) {
  if (!camera) camera = Camera::Main();
  // With no camera at all the burst still plays, from the anchor or the local origin.
  if (!camera) return Play();
  PlayAt(Vector2(camera->WorldToScreen(world)));
}

void UiParticles::Emit(const Vector2& local) {
  const int count = std::clamp(m_Count, 0, static_cast<int>(MAX_PARTICLES));
  if (m_Particles.size() + static_cast<size_t>(count) > MAX_PARTICLES) {
    // New particles are appended, so the front holds the oldest and they make way. With a cap of
    // 100, 90 alive and 20 new would drop 10. As count never exceeds the cap, drop never exceeds
    // the size.
    const size_t drop = m_Particles.size() + static_cast<size_t>(count) - MAX_PARTICLES;
    m_Particles.erase(m_Particles.begin(), m_Particles.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Angle 0 points straight up, since sine goes to x and cosine to y. A spread of 30 covers -30
    // to 30 degrees, and 180 the full circle. The order of the random draws in this loop decides
    // what a given seed looks like.
    const float angle = (NextRandom() * 2.0f - 1.0f) * m_Spread * Math::DEG2RAD;
    const float speed = Math::LerpUnclamped(m_Speed.x, m_Speed.y, NextRandom());
    p.position = local;
    p.velocity = Vector2(std::sin(angle), std::cos(angle)) * speed;
    // The floor keeps the lifetime above zero, because BuildQuads divides by it.
    p.lifetime = std::max(0.01f, Math::LerpUnclamped(m_Lifetime.x, m_Lifetime.y, NextRandom()));
    p.rotation = NextRandom() * 360.0f;
    p.spin = Math::LerpUnclamped(m_Spin.x, m_Spin.y, NextRandom());
    m_Particles.push_back(p);
  }
  MarkDirty();
}

void UiParticles::OnFrame() {
  if (m_Particles.empty()) return;
  Simulate(m_IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void UiParticles::Simulate(float dt) {
  if (m_Particles.empty()) return;
  Vector2 target(0.0f);
  SceneObject* targetObject = m_Target.Get();
  // Worked out again each step, so a moving target is followed. When it is gone or cannot be
  // placed, particles fly on by velocity.
  const bool homing = targetObject && LocalOf(*targetObject, target);
  // A drag of 2 over 0.1 s keeps 0.8 of the velocity. The floor at 0 stops a long step from
  // reversing it.
  const float keep = std::max(0.0f, 1.0f - m_Drag * dt);
  int arrived = 0;
  for (Particle& p : m_Particles) {
    p.age += dt;
    p.rotation += p.spin * dt;
    if (homing && p.age >= m_AttractStart * p.lifetime) {
      // A negative glideStart marks a glide not yet begun. It is dated to the start of this step,
      // when the particle was at its present position, so the first step already moves it.
      if (p.glideStart < 0.0f) p.glideStart = p.age - dt, p.glideFrom = p.position;
      const float span = std::max(1e-4f, p.lifetime - p.glideStart);
      const float s = std::clamp((p.age - p.glideStart) / span, 0.0f, 1.0f);
      // Smoothstep, slow at both ends: s = 0.25 gives 0.156. The position is blended from
      // glideFrom rather than accumulated, so it lands on the target when the life ends.
      const float eased = s * s * (3.0f - 2.0f * s);
      p.position = p.glideFrom + (target - p.glideFrom) * eased;
      // The same condition removes the particle below, so each arrival is counted once.
      if (p.age >= p.lifetime) ++arrived;
      continue;
    }
    // Velocity is updated before position, so gravity already acts within this step.
    p.velocity = (p.velocity + m_Gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
  MarkDirty();
  // Raised after the loop and the removal, because a listener may play or clear this component and
  // so change m_Particles.
  for (int i = 0; i < arrived; ++i) m_Arrive.Raise();
}

void UiParticles::BuildQuads(const Rect&, std::vector<UiQuad>& out, UiQuadStyle& style) {
  const Sprite* sprite = nullptr;
  if (!m_Sprite.empty()) {
    SpriteAtlas& atlas = UiRegistry::Of(*this).Sprites();
    // Looked up by name at every build, so no sprite pointer outlives a reload of the atlas.
    sprite = atlas.Find(m_Sprite);
    if (sprite) style.m_Texture = atlas.Texture();
  }
  // Without a sprite the quad uses the whole 0 to 1 range and leaves the style's texture as it
  // was.
  const Vector2 uvMin = sprite ? sprite->m_UvMin : Vector2(0.0f), uvMax = sprite ? sprite->m_UvMax : Vector2(1.0f);
  const Vector2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // Same order as corners: bottom-left, bottom-right, top-right, top-left.
  const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  for (const Particle& p : m_Particles) {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size = Math::LerpUnclamped(m_Size.x, m_Size.y, life);
    if (size <= 0.0f) continue;
    // Size is folded into sine and cosine, so one rotation also scales. With size 10 at 90
    // degrees, c is 0 and s is 10, and the corner (-0.5, -0.5) lands at (5, -5): a
    // counter-clockwise turn.
    const float c = std::cos(p.rotation * Math::DEG2RAD) * size, s = std::sin(p.rotation * Math::DEG2RAD) * size;
    UiQuad q;
    for (int k = 0; k < 4; ++k) {
      const Vector2& v = corners[k];
      q.m_Position[k] = p.position + Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
      q.m_Uv[k] = uvs[k];
    }
    q.m_Color = m_ColorOverLife.Evaluate(life);
    out.push_back(q);
  }
}

}  // namespace Orvane::Engine
