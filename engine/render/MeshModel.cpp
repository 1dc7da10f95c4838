/*
 * Describes the fields of a model file to the schema reader and turns declared blend shapes into
 * offsets per vertex. MeshLibrary reads the file through the Describe functions, joins the parts
 * and finishes the mesh, and only then passes each declared shape to AddBlendShape. That order
 * matters, because the offsets are worked out from the joined mesh's positions and normals.
 */
#include "engine/render/MeshModel.h"

#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"

namespace Orvane::Engine {

void MeshModel::Part::Describe(Schema<Part>& s) {
  // These strings are the keys looked for in the file. MeshLibrary reports unknown keys as errors,
  // so renaming one makes existing files fail to load.
  s.Field("m_Shape", &Part::m_Shape);
  s.Field("m_Position", &Part::m_Position).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
  s.Field("m_Rotation", &Part::m_Rotation);
  s.Field("m_Scale", &Part::m_Scale).Range(-Math::MAX_SCALE, Math::MAX_SCALE);
  s.Field("m_Color", &Part::m_Color);
}

void MeshModel::BlendShapeSource::Describe(Schema<BlendShapeSource>& s) {
  s.Field("m_Name", &BlendShapeSource::m_Name);
  // Keep in step with BlendShapeKind: a new kind needs its number here and a case in
  // AddBlendShape.
  s.Field("m_Kind", &BlendShapeSource::m_Kind).Values({0, 1, 2});
  s.Field("m_Amount", &BlendShapeSource::m_Amount).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
  s.Field("m_Scale", &BlendShapeSource::m_Scale).Range(-Math::MAX_SCALE, Math::MAX_SCALE);
  s.Field("m_Pivot", &BlendShapeSource::m_Pivot).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
  s.Field("m_Positions", &BlendShapeSource::m_Positions)
      .Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE)
      .MaxCount(MeshLibrary::MAX_MODEL_VERTICES);
  s.Field("m_Normals", &BlendShapeSource::m_Normals).MaxCount(MeshLibrary::MAX_MODEL_VERTICES);
}

// Builds the shape on the side and adds it as the last step, so a refusal leaves `mesh` as it was.
// The mesh must already have a normal for every vertex, as they are read without a check.
bool MeshModel::AddBlendShape(const BlendShapeSource& source, MeshData& mesh, std::string& error) {
  const size_t n = mesh.VertexCount();
  MeshData::BlendShape shape{source.m_Name, {}, {}};
  switch (source.m_Kind) {
    case BlendShapeKind::Inflate:
      shape.m_DeltaPositions.reserve(n);
      // Normal offsets stay empty, which means no change. With an amount of 0.1, a vertex whose
      // normal is (0, 1, 0) gets the offset (0, 0.1, 0).
      for (size_t i = 0; i < n; ++i) shape.m_DeltaPositions.push_back(mesh.m_Normals[i] * source.m_Amount);
      break;
    case BlendShapeKind::Scale: {
      shape.m_DeltaPositions.reserve(n);
      shape.m_DeltaNormals.reserve(n);
      const Vector3 k = source.m_Scale;
      // Normals follow the inverse scale; a flattened axis keeps its normals as they were.
      const Vector3 inverse(std::fabs(k.x) > 1e-6f ? 1.0f / k.x : 1.0f, std::fabs(k.y) > 1e-6f ? 1.0f / k.y : 1.0f,
                            std::fabs(k.z) > 1e-6f ? 1.0f / k.z : 1.0f);
      for (size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.m_Positions[i] - source.m_Pivot;
        // The offset is the scaled place less the old one, both measured from the pivot. For a
        // scale of 0.5 and a pivot at height -1, a vertex at height 1 has p = 2 and moves by -1; a
        // vertex on the pivot stays put.
        shape.m_DeltaPositions.push_back(p * k - p);
        const Vector3 normal = mesh.m_Normals[i], scaled = normal * inverse;
        const float length = glm::length(scaled);
        // The scaled normal is brought back to length 1 before the old one is taken off. One of
        // almost no length gets a zero offset, which avoids dividing by zero.
        shape.m_DeltaNormals.push_back(length > 1e-12f ? scaled / length - normal : Vector3(0.0f));
      }
      break;
    }
    case BlendShapeKind::Offsets:
      // The count is that of the whole model, parts included, not just its raw positions.
      if (source.m_Positions.size() != n || (!source.m_Normals.empty() && source.m_Normals.size() != n)) {
        error = "blend shape \"" + source.m_Name + "\": " + std::to_string(source.m_Positions.size()) +
                " position offsets and " + std::to_string(source.m_Normals.size()) + " normal offsets for " +
                std::to_string(n) + " vertices";
        return false;
      }
      shape.m_DeltaPositions = source.m_Positions;
      shape.m_DeltaNormals = source.m_Normals;
      break;
  }
  // Also catches a name that a part's model has already brought along. Weights are found by name,
  // so a second shape of that name could not be told apart.
  if (mesh.BlendShapeIndex(source.m_Name) >= 0) {
    error = "blend shape \"" + source.m_Name + "\" is declared twice";
    return false;
  }
  mesh.m_BlendShapes.push_back(std::move(shape));
  return true;
}

void MeshModel::Describe(Schema<MeshModel>& s) {
  s.Field("m_Parts", &MeshModel::m_Parts);
  s.Field("m_Positions", &MeshModel::m_Positions)
      .Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE)
      .MaxCount(MeshLibrary::MAX_MODEL_VERTICES);
  s.Field("m_Normals", &MeshModel::m_Normals);
  s.Field("m_UVs", &MeshModel::m_UVs);
  s.Field("m_Colors", &MeshModel::m_Colors);
  // Read as signed numbers so that a negative index can be seen and reported by MeshLibrary.
  s.Field("m_Indices", &MeshModel::m_Indices);
  s.Field("m_BlendShapes", &MeshModel::m_BlendShapes);
}

}  // namespace Orvane::Engine
