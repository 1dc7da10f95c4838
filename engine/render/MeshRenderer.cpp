/*
 * Holds what one object draws: a mesh, a material, overrides and blend weights. The mesh comes
 * from SetMesh or, failing that, from MeshLibrary by way of Resolve, which runs on demand and
 * keeps its result until m_Mesh changes. Enabling and disabling add the renderer to and take it
 * from the runtime's RenderRegistry list, which AllEnabled hands out.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/Schema.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderRegistry.h"

namespace Orvane::Engine {

MeshRenderer::MeshRenderer() = default;
// Defined here, where Material is a complete type: the unique_ptr in the header knows only its
// forward declaration and could not delete it.
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
  s.Field("m_Mesh", &MeshRenderer::m_Mesh);
  s.Field("m_Material", &MeshRenderer::m_Material);
  s.Field("m_Properties", &MeshRenderer::m_Properties);
  s.Field("m_FaceCamera", &MeshRenderer::m_FaceCamera);
  s.Field("m_BlendShapeWeights", &MeshRenderer::m_BlendShapeWeights).Range(0, 100).MaxCount(64);
}

namespace {
constexpr std::string_view BLEND_SHAPE_PREFIX = "blendShape.";
}  // namespace

bool MeshRenderer::SetAnimatedFloat(std::string_view name, float value) {
  if (name.starts_with(BLEND_SHAPE_PREFIX)) {
    const MeshData* mesh = Mesh();
    // "blendShape.smile" looks up "smile". With no mesh or no such shape the track is turned down,
    // and the value does not fall through to the property block.
    const int index = mesh ? mesh->BlendShapeIndex(name.substr(BLEND_SHAPE_PREFIX.size())) : -1;
    if (index < 0) return false;
    SetBlendShapeWeight(index, value);
    return true;
  }
  SetFloat(name, value);
  return true;
}

int MeshRenderer::BlendShapeCount() {
  // Mesh() may have to build the mesh first, which is why this method is not const.
  const MeshData* mesh = Mesh();
  return mesh ? static_cast<int>(mesh->m_BlendShapes.size()) : 0;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_BlendShapeWeights.size()) return 0.0f;
  return m_BlendShapeWeights[static_cast<size_t>(index)];
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0) return;
  const auto at = static_cast<size_t>(index);
  // Setting index 3 on an empty list makes four entries, the first three 0. The index is not
  // compared with the mesh's shape count, so weights can be set before a mesh is there.
  if (at >= m_BlendShapeWeights.size()) m_BlendShapeWeights.resize(at + 1, 0.0f);
  m_BlendShapeWeights[at] = std::clamp(weight, 0.0f, 100.0f);
}

void MeshRenderer::OnCreate() {
  if (RenderRegistry::Of(*this).m_System) Resolve();
}

// Thousands of renderers come and go (bullets, coins): the list keeps each one's slot so
// leaving is a swap with the last instead of a search.
void MeshRenderer::OnEnable() {
  std::vector<MeshRenderer*>& enabled = RenderRegistry::Of(*this).m_MeshRenderers;
  m_Slot = enabled.size();
  enabled.push_back(this);
}

void MeshRenderer::OnDisable() {
  std::vector<MeshRenderer*>& enabled = RenderRegistry::Of(*this).m_MeshRenderers;
  // The last renderer moves into the freed slot and learns its new number: with A, B, C listed,
  // disabling A leaves C, B. If this one is last, it is written over itself and then popped. It
  // must have been enabled before, as m_Slot is trusted to be its place.
  MeshRenderer* last = enabled.back();
  enabled[m_Slot] = last;
  last->m_Slot = m_Slot;
  enabled.pop_back();
}

// This is the live list, so enabling or disabling a renderer while walking it changes it
// underfoot.
const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() { return RenderRegistry::Current().m_MeshRenderers; }

Color MeshRenderer::BaseColor() const {
  if (const Color* c = m_Properties.m_Colors.Find("_BaseColor")) return *c;
  return m_Material ? m_Material->GetColor("_BaseColor") : Color::White();
}

Material* MeshRenderer::InstantiateMaterial() {
  if (HasOwnMaterial()) return m_Material;
  if (m_Material) {
    // Reached again if m_Material was pointed elsewhere after an earlier copy. The new copy then
    // replaces and destroys the old one, so pointers to that must not be kept.
    m_OwnMaterial = m_Material->Copy();
  } else {
    // The render system's default: white and lit.
    m_OwnMaterial = std::make_unique<Material>();
    m_OwnMaterial->SetAssetName("Default (Instance)");
  }
  m_Material = m_OwnMaterial.get();
  return m_Material;
}

float MeshRenderer::FillAmount() const {
  if (const float* percent = m_Properties.m_Floats.Find("_Percent")) return *percent;
  return m_Material ? m_Material->GetFloat("_Percent", 1.0f) : 1.0f;
}

void MeshRenderer::Resolve() {
  // Compares the whole source by value, so editing m_Mesh in place is noticed at the next call. A
  // source that resolves to null asks the library again each time.
  if (m_Resolved && m_ResolvedFrom == m_Mesh) return;
  m_Resolved = MeshLibrary::Get().Resolve(m_Mesh);
  // Two meshes are kept because they can differ: a box of size (2, 3, 4) has its true size in
  // m_Resolved, but is drawn as the unit box with that size as its scale.
  m_Drawn = MeshLibrary::Get().ResolveDrawn(m_Mesh, m_DrawnScale);
  m_ResolvedFrom = m_Mesh;
}

const MeshData* MeshRenderer::Mesh() {
  if (m_CustomMesh) return m_CustomMesh.get();
  Resolve();
  return m_Resolved.get();
}

const MeshData* MeshRenderer::DrawnMesh(Vector3& scale) {
  scale = Vector3(1.0f);
  if (m_CustomMesh) return m_CustomMesh.get();
  Resolve();
  scale = m_DrawnScale;
  return m_Drawn.get();
}

// What was resolved from m_Mesh is kept, so passing null goes back to it without a new lookup.
void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> mesh) { m_CustomMesh = std::move(mesh); }

}  // namespace Orvane::Engine
