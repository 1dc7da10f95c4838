#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/render/MeshSource.h"

namespace Orvane::Engine {

class MeshData;

// A model file of the meshes folder: shapes put together, each placed and coloured, plus
// optional raw triangles. A soldier can be a capsule body, a sphere head and a box gun, in one
// mesh that draws in one call. Raw triangles wind clockwise seen from the front; normals left
// out are computed from that.
//
// Blend shapes are declared on the whole model, after its parts are put together: an inflation
// along the normals, a scale about a pivot (squash and stretch), or raw offsets per vertex.
// Shapes of models used as parts come along under their names.
enum class BlendShapeKind : int32_t { Inflate = 0, Scale = 1, Offsets = 2 };

struct MeshModel {
  struct BlendShapeSource {
    std::string m_Name;
    BlendShapeKind m_Kind = BlendShapeKind::Inflate;
    // Inflate: how far each vertex moves out along its normal at full weight.
    float m_Amount = 0.1f;
    // Scale: the factor of each axis at full weight, about m_Pivot.
    Vector3 m_Scale{1.0f};
    Vector3 m_Pivot{0.0f};
    // Offsets: one per vertex of the model as built (normals may be left out).
    std::vector<Vector3> m_Positions;
    std::vector<Vector3> m_Normals;
    static void Describe(Schema<BlendShapeSource>& s);
  };

  struct Part {
    MeshSource m_Shape;
    Vector3 m_Position{0.0f};
    Quaternion m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_Scale{1.0f};
    // Multiplies the material's colour on this part.
    Color m_Color = Color::White();
    static void Describe(Schema<Part>& s);
  };

  std::vector<Part> m_Parts;
  std::vector<Vector3> m_Positions;
  std::vector<Vector3> m_Normals;
  std::vector<Vector2> m_UVs;
  std::vector<Color> m_Colors;
  std::vector<int32_t> m_Indices;
  std::vector<BlendShapeSource> m_BlendShapes;

  static void Describe(Schema<MeshModel>& s);
  // Adds the shape `source` describes to `mesh` (built and finished); false with the reason
  // when its offsets do not match the mesh's vertices.
  static bool AddBlendShape(const BlendShapeSource& source, MeshData& mesh, std::string& error);
};

}  // namespace Orvane::Engine
