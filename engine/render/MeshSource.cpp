/*
 * Reads and writes the primitive kind as JSON, describes a mesh source's fields, and builds the
 * text key under which MeshLibrary caches its mesh. Two sources with equal keys share one mesh, so
 * a field that alters the geometry must be part of the key.
 */
#include "engine/render/MeshSource.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

namespace {
// A name's place is its PrimitiveType number, since Read casts the index: keep both in the same
// order.
constexpr std::array<std::string_view, 7> PRIMITIVE_NAMES = {"None",    "Box",   "Sphere", "Cylinder",
                                                             "Capsule", "Plane", "Quad"};
}  // namespace

// Takes a name, matched with its case, or a number: "Sphere" and 2 mean the same. After an error
// `out` keeps its former value.
void FieldCodec<PrimitiveType>::Read(JsonNode node, PrimitiveType& out, ReadContext& ctx) {
  std::string name;
  if (node.GetString(name)) {
    for (size_t i = 0; i < PRIMITIVE_NAMES.size(); ++i)
      if (PRIMITIVE_NAMES[i] == name) {
        out = static_cast<PrimitiveType>(i);
        return;
      }
    return ctx.Error("unknown primitive \"" + name + "\" (Box, Sphere, Cylinder, Capsule, Plane, Quad or None)");
  }
  int64_t value;
  if (!node.GetInt(value)) return ctx.TypeError("a primitive name or number", node);
  if (value < 0 || value >= static_cast<int64_t>(PRIMITIVE_NAMES.size()))
    return ctx.Error("primitive number " + std::to_string(value) + " is out of range");
  out = static_cast<PrimitiveType>(value);
}

// Written as the number, which Read accepts as well as the name.
JsonOut FieldCodec<PrimitiveType>::Write(const PrimitiveType& value) { return JsonOut(static_cast<int64_t>(value)); }

void MeshSource::Describe(Schema<MeshSource>& s) {
  s.Field("m_Primitive", &MeshSource::m_Primitive);
  s.Field("m_Size", &MeshSource::m_Size);
  s.Field("m_Radius", &MeshSource::m_Radius).Min(0);
  s.Field("m_Height", &MeshSource::m_Height).Min(0);
  s.Field("m_Segments", &MeshSource::m_Segments).Range(3, 256);
  s.Field("m_Asset", &MeshSource::m_Asset);
}

std::string MeshSource::Key() const {
  std::string key;
  AppendKey(key);
  return key;
}

void MeshSource::AppendKey(std::string& out) const {
  if (!m_Asset.empty()) {
    // The prefix keeps models apart from primitives, whose keys start with a digit.
    out += "asset:";
    out += m_Asset;
    return;
  }
  // Only the dimensions the shape uses, so equal shapes share one mesh (and one draw).
  char key[160];
  switch (m_Primitive) {
    case PrimitiveType::Box:
    case PrimitiveType::Plane:
    case PrimitiveType::Quad:
      // A box of 1 by 2 by 3 gives "1:1,2,3:0". Only a plane is built from its segments here, so
      // the others write 0 and share a mesh whatever their count. %g keeps six significant digits,
      // so sizes that differ beyond those share a key.
      std::snprintf(key, sizeof key, "%d:%g,%g,%g:%d", static_cast<int>(m_Primitive), m_Size.x, m_Size.y, m_Size.z,
                    m_Primitive == PrimitiveType::Plane ? m_Segments : 0);
      break;
    case PrimitiveType::Sphere:
      std::snprintf(key, sizeof key, "%d:%g:%d", static_cast<int>(m_Primitive), m_Radius, m_Segments);
      break;
    default:
      // Cylinder and capsule use the same fields; the leading kind number keeps them apart.
      std::snprintf(key, sizeof key, "%d:%g:%g:%d", static_cast<int>(m_Primitive), m_Radius, m_Height, m_Segments);
  }
  out += key;
}

}  // namespace Orvane::Engine
