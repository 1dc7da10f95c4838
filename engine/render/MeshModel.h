#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/render/MeshSource.h"

namespace Orvane::Engine {

// A model file of the meshes folder: shapes put together, each placed and coloured, plus
// optional raw triangles. A soldier can be a capsule body, a sphere head and a box gun, in one
// mesh that draws in one call. Raw triangles wind clockwise seen from the front; normals left
// out are computed from that.
struct MeshModel {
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

  static void Describe(Schema<MeshModel>& s);
};

}  // namespace Orvane::Engine
