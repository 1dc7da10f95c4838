#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/render/NamedValues.h"

namespace Orvane::Engine {

class RenderTexture;

// How a material's fragments combine with what is already drawn.
enum class BlendMode : int32_t {
  Opaque = 0,
  // Alpha-blended, drawn after the opaque objects, farthest first, without depth writes.
  Transparent = 1,
  // Added onto the picture (glows, sparks).
  Additive = 2,
};

// A look: which shader draws it and the values of the shader's named inputs. A data asset
// (Programming/Assets/Materials/<Name>.json); renderers share it, and a renderer's property
// block overrides values for that renderer alone.
//
// Shader inputs are uniforms of the same name ("_BaseColor" is a vec4, "_Rim" a float,
// "_MainTex" a sampler2D); inputs the shader does not declare are ignored. "_BaseColor" and
// "_Percent" travel per instance, so renderers that differ only in those still draw together.
// So does "_Fade", set in a renderer's property block: it multiplies the alpha (0 draws nothing),
// and a faded renderer of an opaque material draws with the blended ones, without depth writes.
// A texture value is a PNG path under the resource folder ("textures/Grid.png") or the name of
// a RenderTexture asset, or, set in code, a render texture made at run time (SetTexture with a
// RenderTexture), which the material then keeps alive.
class Material : public DataAsset {
 public:
  // Shader files <name>.vert and <name>.frag in the shader folder.
  std::string m_Shader = "Lit";
  NamedValues<Color> m_Colors;
  NamedValues<float> m_Floats;
  NamedValues<std::string> m_Textures;
  BlendMode m_Blend = BlendMode::Opaque;
  // Draws back faces too (flat signs, ribbons seen from below).
  bool m_DoubleSided = false;
  // Order among materials of the same blend mode: lower first.
  int32_t m_Queue = 0;

  static void Describe(Schema<Material>& s);
  void OnValidate(LoadIssues& issues) override;

  Color GetColor(std::string_view name, Color fallback = Color::White()) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  // Changing a shared material changes every renderer that uses it.
  void SetColor(std::string_view name, Color value);
  void SetFloat(std::string_view name, float value);
  void SetTexture(std::string_view name, std::string value);
  // Shows a render texture made at run time (a camera's own copy); replaces a named texture of
  // the same input.
  void SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture);
  bool HasProperty(std::string_view name) const;
  // The render textures set in code, by input name.
  const NamedValues<std::shared_ptr<RenderTexture>>& RenderTextures() const { return m_RenderTextures; }
  // Whether any input samples a texture (by name or set in code).
  bool HasTextures() const { return !m_Textures.Empty() || !m_RenderTextures.Empty(); }

  // A material of its own with the same shader and values, for one renderer to change alone
  // (MeshRenderer::InstantiateMaterial); named after this one.
  std::unique_ptr<Material> Copy() const;

  // Grows with every change made through the setters, so draw caches can tell.
  uint64_t Version() const { return m_Version; }

 private:
  uint64_t m_Version = 1;
  NamedValues<std::shared_ptr<RenderTexture>> m_RenderTextures;
};

}  // namespace Orvane::Engine
