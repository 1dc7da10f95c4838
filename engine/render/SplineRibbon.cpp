/*
 * Sweeps a cross-section of flat strips along a spline into a mesh for the MeshRenderer on the
 * same object. Refresh() hashes the inputs with InputSignature() and calls Build() only when there
 * is no mesh yet or the hash differs. Build() lists the strips, samples the spline into local
 * frames, then emits vertices and triangles strip by strip. Enabling and disabling add and remove
 * a raw pointer in RenderRegistry.
 */
#include "engine/render/SplineRibbon.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/Schema.h"
#include "engine/core/Hash.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/spline/Spline.h"

namespace Orvane::Engine {

namespace {
// Tracks longer than this many cross-sections are sampled more coarsely instead.
constexpr int MAX_SECTIONS = 20000;

// Each call continues from the previous hash, so the order of calls matters. Add() hashes raw
// bytes: its type must have no padding and hold its data directly.
struct Hasher {
  uint64_t value = FNV_OFFSET_BASIS;
  void Bytes(const void* data, size_t size) { value = Fnv1a({static_cast<const char*>(data), size}, value); }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
};

// One flat strip of the cross-section, from `a` to `b` (x across to the right, y up, in the
// section's frame), facing `normal`, swept along the whole track.
struct Strip {
  Vector2 a, b, normal;
  Color color;
  bool surface;
};
}  // namespace

SplineRibbon::SplineRibbon() = default;
SplineRibbon::~SplineRibbon() = default;

void SplineRibbon::Describe(Schema<SplineRibbon>& s) {
  s.Field("m_Spline", &SplineRibbon::m_Spline);
  s.Field("m_Width", &SplineRibbon::m_Width).Min(0);
  s.Field("m_Thickness", &SplineRibbon::m_Thickness).Min(0);
  s.Field("m_RailWidth", &SplineRibbon::m_RailWidth).Min(0);
  s.Field("m_RailHeight", &SplineRibbon::m_RailHeight).Min(0);
  s.Field("m_SampleSpacing", &SplineRibbon::m_SampleSpacing).Min(0.01);
  s.Field("m_TextureLength", &SplineRibbon::m_TextureLength).Min(0.01);
  s.Field("m_SurfaceColor", &SplineRibbon::m_SurfaceColor);
  s.Field("m_RailColor", &SplineRibbon::m_RailColor);
  s.Field("m_SideColor", &SplineRibbon::m_SideColor);
}

// Build() divides by both values, so they must stay above zero.
void SplineRibbon::OnValidate(LoadIssues& issues) {
  m_SampleSpacing = std::max(0.01f, m_SampleSpacing);
  m_TextureLength = std::max(0.01f, m_TextureLength);
}

void SplineRibbon::OnEnable() { RenderRegistry::Of(*this).m_SplineRibbons.push_back(this); }
void SplineRibbon::OnDisable() { std::erase(RenderRegistry::Of(*this).m_SplineRibbons, this); }
const std::vector<SplineRibbon*>& SplineRibbon::AllEnabled() { return RenderRegistry::Current().m_SplineRibbons; }

Spline* SplineRibbon::TargetSpline() const { return m_Spline ? m_Spline.Get() : Get<Spline>(); }

// Both transforms count because the mesh holds the spline relative to this object. A new field
// that Build() reads must be added here, or changing it leaves the old mesh in place.
uint64_t SplineRibbon::InputSignature(const Spline& spline) const {
  Hasher h;
  h.Add(spline.GetTransform().Version());
  h.Add(GetTransform().Version());
  h.Add(spline.m_Closed);
  h.Add(spline.m_UpMode);
  h.Bytes(spline.m_Points.data(), spline.m_Points.size() * sizeof(Vector3));
  h.Bytes(spline.m_Rolls.data(), spline.m_Rolls.size() * sizeof(float));
  for (float f : {m_Width, m_Thickness, m_RailWidth, m_RailHeight, m_SampleSpacing, m_TextureLength}) h.Add(f);
  for (const Color& c : {m_SurfaceColor, m_RailColor, m_SideColor}) h.Add(c);
  return h.value;
}

bool SplineRibbon::Refresh() {
  Spline* spline = TargetSpline();
  if (!spline || !spline->IsValid()) return false;
  const uint64_t signature = InputSignature(*spline);
  // The m_Mesh test forces the first build, as m_BuiltSignature means nothing before it.
  if (m_Mesh && signature == m_BuiltSignature) return false;
  Build(*spline);
  m_BuiltSignature = signature;
  if (MeshRenderer* renderer = Get<MeshRenderer>()) {
    renderer->SetMesh(m_Mesh);
  } else if (!m_ReportedNoRenderer) {
    m_ReportedNoRenderer = true;
    Log::Warning("SplineRibbon on \"" + GetSceneObject().Path() + "\" has no MeshRenderer on its object to show it");
  }
  return true;
}

void SplineRibbon::Build(const Spline& spline) {
  const float length = spline.Length();
  // Clamped as a float first: a long enough track would not fit an int.
  const float wanted = std::min(std::ceil(length / m_SampleSpacing), static_cast<float>(MAX_SECTIONS));
  // One more section than intervals: length 10.5 at spacing 1 gives 11 intervals and 12 sections,
  // about 0.95 apart. The minimum of 2 keeps the division by sections - 1 valid.
  const int sections = std::clamp(static_cast<int>(wanted) + 1, 2, MAX_SECTIONS);

  const float w = m_Width * 0.5f, rw = m_RailWidth, rh = m_RailHeight, t = m_Thickness;
  const bool rails = rw > 0.0f && rh > 0.0f;
  const float outer = w + (rails ? rw : 0.0f);
  std::vector<Strip> strips = {{{-w, 0}, {w, 0}, {0, 1}, m_SurfaceColor, true}};
  if (rails)
    for (float side : {-1.0f, 1.0f}) {
      // With w = 3 and rw = 0.3, side -1 gives an inner wall at x = -3 facing +x, a top from -3 to
      // -3.3 and an outer wall at -3.3 facing -x.
      strips.push_back({{side * w, 0}, {side * w, rh}, {-side, 0}, m_RailColor, false});
      strips.push_back({{side * w, rh}, {side * outer, rh}, {0, 1}, m_RailColor, false});
      strips.push_back({{side * outer, rh}, {side * outer, 0}, {side, 0}, m_RailColor, false});
    }
  if (t > 0.0f) {
    for (float side : {-1.0f, 1.0f})
      strips.push_back({{side * outer, 0}, {side * outer, -t}, {side, 0}, m_SideColor, false});
    strips.push_back({{-outer, -t}, {outer, -t}, {0, -1}, m_SideColor, false});
  }

  // Sections in this object's space, so the mesh moves with the object like any other.
  const Transform& own = GetTransform();
  const Quaternion toLocal = glm::inverse(own.Rotation());
  struct Section {
    Vector3 position, right, up;
    float v;
  };
  std::vector<Section> frames(sections);
  for (int i = 0; i < sections; ++i) {
    const float distance = length * static_cast<float>(i) / static_cast<float>(sections - 1);
    const SplineSample s = spline.EvaluateAtDistance(distance);
    // Directions take only the inverse rotation and are brought back to unit length, so the
    // strips' x and y are lengths in this object's units.
    frames[i] = {own.InverseTransformPoint(s.position), glm::normalize(toLocal * s.Right()),
                 glm::normalize(toLocal * s.up), distance / m_TextureLength};
  }

  auto mesh = std::make_shared<MeshData>();
  mesh->m_Positions.reserve(strips.size() * sections * 2);
  for (const Strip& strip : strips) {
    // Strips share no vertices, so each keeps its own normal and colour and the edges between them
    // stay sharp.
    const uint32_t base = static_cast<uint32_t>(mesh->m_Positions.size());
    for (const Section& f : frames) {
      const Vector3 normal = glm::normalize(f.right * strip.normal.x + f.up * strip.normal.y);
      for (const Vector2& p : {strip.a, strip.b}) {
        mesh->m_Positions.push_back(f.position + f.right * p.x + f.up * p.y);
        mesh->m_Normals.push_back(normal);
        // With w = 3, x from -3 to 3 gives u from 0 to 1. The floor on the divisor makes a zero
        // width give 0 instead of 0 / 0.
        const float u = strip.surface ? (p.x + w) / std::max(1e-6f, 2.0f * w) : 0.0f;
        mesh->m_UVs.push_back(Vector2(u, f.v));
        mesh->m_Colors.push_back(strip.color);
      }
    }
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(sections); ++i) {
      // For base 0 and i = 0, vertices 0 and 1 lie on this section, 2 and 3 on the next.
      const uint32_t a = base + i * 2, b = a + 1, c = a + 2, d = a + 3;
      mesh->m_Indices.insert(mesh->m_Indices.end(), {a, b, c, b, d, c});
    }
  }
  // Finish() turns each triangle to face along its strip's normal.
  mesh->Finish();
  m_Mesh = std::move(mesh);
}

}  // namespace Orvane::Engine
