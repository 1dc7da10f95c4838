#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/IAnimatedProperties.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/FillTarget.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshSource.h"

namespace Orvane::Engine {

class Material;
class MeshData;

// Draws a mesh with a material at its object's pose, on its object's layer. Renderers with the
// same mesh and material draw in one instanced call whatever their number. Without a
// render system this is plain data. Clips animate its property block ("_BaseColor", "_Percent").
// As a fill target its fill amount is its "_Percent" (a bar drawn with the Fill shader).
// A mesh with blend shapes draws through the morph path: its shader's morph variant mixes the
// shapes in on the GPU by this renderer's weights, which travel per instance, so renderers of
// one mesh and material still share a draw whatever their weights. Clips set a weight through
// the float "blendShape.<shape name>".
class MeshRenderer : public Component, public IAnimatedProperties, public FillTarget {
 public:
  bool IsOnlyDrawn() const override { return true; }
  MeshSource m_Mesh;
  // Null draws with the render system's default material (white, lit).
  Material* m_Material = nullptr;
  // Overrides for this renderer alone (tint, fill percent).
  MaterialPropertyBlock m_Properties;
  // Turns to each camera that draws it, keeping its position and scale (a bar over a head):
  // its -z side, the front of a quad, faces the viewer.
  bool m_FaceCamera = false;
  // Blend shape weights, 0 to 100, by the mesh's shape index; missing entries are 0.
  std::vector<float> m_BlendShapeWeights;

  MeshRenderer();
  ~MeshRenderer() override;
  static void Describe(Schema<MeshRenderer>& s);
  // With a render system, builds (or finds) the mesh as the scene loads rather than in the
  // first frame that shows it.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Sets a value in this renderer's property block.
  void SetColor(std::string_view name, const Color& value) { m_Properties.m_Colors.Set(name, value); }
  void SetFloat(std::string_view name, float value) { m_Properties.m_Floats.Set(name, value); }
  // Animation tracks write into the property block; any name is accepted.
  bool SetAnimatedFloat(std::string_view name, float value) override;
  bool SetAnimatedColor(std::string_view name, const Color& value) override {
    SetColor(name, value);
    return true;
  }
  // Shapes of the mesh shown (0 without a mesh).
  int BlendShapeCount();
  float GetBlendShapeWeight(int index) const;
  // Weight `index` (clamped to 0..100); the list grows to hold it, so a renderer set once at
  // load changes weights in play without allocating. A negative index is ignored.
  void SetBlendShapeWeight(int index, float weight);

  // This renderer's "_BaseColor": the property block's, else the material's, else white.
  Color BaseColor() const;

  // A copy of the current material (the default one when none) owned by this renderer, which
  // it draws with from now on: changes to it reach this renderer alone. Made once; later calls
  // return the same copy while it is still the material in use.
  Material* InstantiateMaterial();
  // Whether m_Material is this renderer's own copy.
  bool HasOwnMaterial() const { return m_OwnMaterial && m_Material == m_OwnMaterial.get(); }

  // FillTarget: "_Percent" of the property block, else of the material, else 1.
  float FillAmount() const override;
  void SetFillAmount(float amount) override { SetFloat("_Percent", amount); }

  // The mesh shown: one set by SetMesh, else the one m_Mesh names (built on first use).
  const MeshData* Mesh();
  // What the renderer draws (MeshLibrary::ResolveDrawn): the mesh shown, or for a primitive its
  // unit shape with `scale` the stretch to apply before the object's pose.
  const MeshData* DrawnMesh(Vector3& scale);
  // Shows a mesh made in code (the track ribbon) instead of m_Mesh; null goes back to m_Mesh.
  void SetMesh(std::shared_ptr<const MeshData> mesh);

  // Every enabled renderer on an active object of the current runtime, in no particular order
  // (RenderRegistry).
  static const std::vector<MeshRenderer*>& AllEnabled();

 private:
  size_t m_Slot = 0;
  std::unique_ptr<Material> m_OwnMaterial;
  std::shared_ptr<const MeshData> m_CustomMesh;
  // Brings m_Resolved and m_Drawn up to date with m_Mesh.
  void Resolve();
  std::shared_ptr<const MeshData> m_Resolved;
  std::shared_ptr<const MeshData> m_Drawn;
  Vector3 m_DrawnScale{1.0f};
  MeshSource m_ResolvedFrom;
};

}  // namespace Orvane::Engine
