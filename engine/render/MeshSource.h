#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

// The built-in shapes a renderer can show without a model file.
enum class PrimitiveType : int32_t { None = 0, Box = 1, Sphere = 2, Cylinder = 3, Capsule = 4, Plane = 5, Quad = 6 };

// Which mesh a renderer shows: a model file by name, or else a primitive with its dimensions.
// In data, m_Primitive may be written as its name ("Capsule") or its number.
struct MeshSource {
  PrimitiveType m_Primitive = PrimitiveType::Box;
  // Box: the three sides. Plane: x and z. Quad: x and y.
  Vector3 m_Size{1.0f};
  // Sphere, cylinder and capsule.
  float m_Radius = 0.5f;
  // Cylinder and capsule (the capsule's whole length).
  float m_Height = 2.0f;
  // Segments around round shapes; subdivisions of a plane.
  int32_t m_Segments = 24;
  // A model of the meshes folder (<resources>/meshes/<name>.json); wins over the primitive.
  std::string m_Asset;

  static void Describe(Schema<MeshSource>& s);
  // Text that identifies the mesh this source builds (a cache key).
  std::string Key() const;
  // Appends Key() to `out` (a kept string allocates nothing once it has room).
  void AppendKey(std::string& out) const;
  friend bool operator==(const MeshSource&, const MeshSource&) = default;
};

template <>
struct FieldCodec<PrimitiveType> {
  static constexpr FieldKind KIND = FieldKind::Enum;
  static void Read(JsonNode node, PrimitiveType& out, ReadContext& ctx);
  static JsonOut Write(const PrimitiveType& value);
};

}  // namespace Orvane::Engine
