#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class Spline;
class MeshData;

// The track's mesh: a road surface swept along a spline, with a rail on each edge and a slab
// underneath, coloured by vertex (surface, rails, sides) so one material draws it all. Built in
// this object's space and handed to the MeshRenderer on this object; rebuilt when the spline's
// points or pose, or the fields below, change. Surface UVs: u across (0 left, 1 right), v along
// (1 per m_TextureLength world units).
class SplineRibbon : public Component {
 public:
  // Null: the Spline on this object.
  Ref<Spline> m_Spline;
  float m_Width = 6.0f;
  // Depth of the slab under the surface; 0 leaves a bare ribbon.
  float m_Thickness = 0.5f;
  // Rails stand outside the surface's edges; 0 width or height for none.
  float m_RailWidth = 0.3f;
  float m_RailHeight = 0.4f;
  // Distance between cross-sections along the spline, world units.
  float m_SampleSpacing = 1.0f;
  float m_TextureLength = 4.0f;
  Color m_SurfaceColor{0.85f, 0.85f, 0.88f, 1.0f};
  Color m_RailColor{0.95f, 0.55f, 0.20f, 1.0f};
  Color m_SideColor{0.55f, 0.55f, 0.60f, 1.0f};

  SplineRibbon();
  ~SplineRibbon() override;
  static void Describe(Schema<SplineRibbon>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;

  // Rebuilds the mesh when its inputs changed since the last build; true when it did. The
  // render system calls this before drawing; headless runs build nothing until asked.
  bool Refresh();
  // The last mesh built (null before the first Refresh, or without a valid spline).
  std::shared_ptr<const MeshData> Mesh() const { return m_Mesh; }

  // Every enabled ribbon of the current runtime, in the order they were enabled (RenderRegistry).
  static const std::vector<SplineRibbon*>& AllEnabled();

 private:
  Spline* TargetSpline() const;
  uint64_t InputSignature(const Spline& spline) const;
  void Build(const Spline& spline);

  std::shared_ptr<const MeshData> m_Mesh;
  uint64_t m_BuiltSignature = 0;
  bool m_ReportedNoRenderer = false;
};

}  // namespace Orvane::Engine
