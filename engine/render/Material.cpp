/*
 * Holds a shader name with colours, floats and textures by input name, checks what was loaded, and
 * hands out values or a fallback. A texture input lives in one of two maps, path or render
 * texture, and setting either removes the other. The setters raise m_Version; writing the public
 * fields directly does not.
 */
#include "engine/render/Material.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/render/RenderTexture.h"

namespace Orvane::Engine {

namespace {
// Judges the text alone: ".." anywhere or a leading slash or backslash counts as leaving, so
// "a..b.png" is refused too; an empty path passes.
bool LeavesResourceFolder(const std::string& path) {
  return path.find("..") != std::string::npos || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}
}  // namespace

void Material::Describe(Schema<Material>& s) {
  s.Field("m_Shader", &Material::m_Shader);
  s.Field("m_Colors", &Material::m_Colors);
  s.Field("m_Floats", &Material::m_Floats);
  s.Field("m_Textures", &Material::m_Textures);
  s.Field("m_Blend", &Material::m_Blend);
  s.Field("m_DoubleSided", &Material::m_DoubleSided);
  s.Field("m_Queue", &Material::m_Queue);
}

void Material::OnValidate(LoadIssues& issues) {
  if (!Resources::IsSafeName(m_Shader)) {
    issues.Error("m_Shader", "\"" + m_Shader + "\" is not a shader name");
    m_Shader = "Lit";
  }
  // The enum is backed by an int32_t and can hold a number that names no mode, so the range is
  // checked.
  if (m_Blend < BlendMode::Opaque || m_Blend > BlendMode::Additive) {
    issues.Error("m_Blend", "must be 0 (opaque), 1 (transparent) or 2 (additive)");
    m_Blend = BlendMode::Opaque;
  }
  for (const auto& [name, path] : m_Textures.m_Items)
    if (LeavesResourceFolder(path)) issues.Error("m_Textures." + name, "\"" + path + "\" leaves the resource folder");
  // Erased in a pass of its own, since erasing inside the loop above would invalidate its
  // iterators.
  std::erase_if(m_Textures.m_Items, [](const auto& item) { return LeavesResourceFolder(item.second); });
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  const Color* value = m_Colors.Find(name);
  return value ? *value : fallback;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const float* value = m_Floats.Find(name);
  return value ? *value : fallback;
}

void Material::SetColor(std::string_view name, Color value) {
  m_Colors.Set(name, value);
  ++m_Version;
}

void Material::SetFloat(std::string_view name, float value) {
  m_Floats.Set(name, value);
  ++m_Version;
}

void Material::SetTexture(std::string_view name, std::string value) {
  m_RenderTextures.Remove(name);
  m_Textures.Set(name, std::move(value));
  ++m_Version;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture) {
  m_Textures.Remove(name);
  // Null clears the input, as its path is already gone.
  if (texture)
    m_RenderTextures.Set(name, std::move(texture));
  else
    m_RenderTextures.Remove(name);
  ++m_Version;
}

// The copy starts at its own version 1 whatever this one has reached, and shares the render
// textures rather than duplicating them.
std::unique_ptr<Material> Material::Copy() const {
  auto copy = std::make_unique<Material>();
  copy->SetAssetName(AssetName() + " (Instance)");
  copy->m_Shader = m_Shader;
  copy->m_Colors = m_Colors;
  copy->m_Floats = m_Floats;
  copy->m_Textures = m_Textures;
  copy->m_Blend = m_Blend;
  copy->m_DoubleSided = m_DoubleSided;
  copy->m_Queue = m_Queue;
  copy->m_RenderTextures = m_RenderTextures;
  return copy;
}

bool Material::HasProperty(std::string_view name) const {
  return m_Colors.Find(name) || m_Floats.Find(name) || m_Textures.Find(name);
}

}  // namespace Orvane::Engine
