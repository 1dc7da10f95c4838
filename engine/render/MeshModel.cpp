#include "engine/render/MeshModel.h"

#include "engine/render/MeshLibrary.h"

namespace Orvane::Engine {

void MeshModel::Part::Describe(Schema<Part>& s) {
  s.Field("m_Shape", &Part::m_Shape);
  s.Field("m_Position", &Part::m_Position).Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE);
  s.Field("m_Rotation", &Part::m_Rotation);
  s.Field("m_Scale", &Part::m_Scale).Range(-Math::MAX_SCALE, Math::MAX_SCALE);
  s.Field("m_Color", &Part::m_Color);
}

void MeshModel::Describe(Schema<MeshModel>& s) {
  s.Field("m_Parts", &MeshModel::m_Parts);
  s.Field("m_Positions", &MeshModel::m_Positions)
      .Range(-Math::MAX_COORDINATE, Math::MAX_COORDINATE)
      .MaxCount(MeshLibrary::MAX_MODEL_VERTICES);
  s.Field("m_Normals", &MeshModel::m_Normals);
  s.Field("m_UVs", &MeshModel::m_UVs);
  s.Field("m_Colors", &MeshModel::m_Colors);
  s.Field("m_Indices", &MeshModel::m_Indices);
}

}  // namespace Orvane::Engine
