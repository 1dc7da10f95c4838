/*
 * Turns a MeshSource into shared, read-only geometry. Resolve makes a text key from the source and
 * looks it up; on a miss it builds a primitive, or sends a model name through LoadModel to
 * LoadModelFile, which calls LoadModel again for parts that are models themselves. Finished models
 * are also kept by name, so a part and a whole mesh can come from one load. ResolveDrawn sits in
 * front of Resolve and swaps simple shapes for a unit shape plus a stretch.
 */
#include "engine/render/MeshLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/render/MeshModel.h"
#include "engine/render/Primitives.h"

namespace Orvane::Engine {

namespace {
// Models may use other models as parts, this deep at most.
constexpr size_t MAX_MODEL_DEPTH = 8;
}  // namespace

MeshLibrary& MeshLibrary::Get() {
  static MeshLibrary library;
  return library;
}

// Drops only the library's own references: a mesh somebody still holds lives on until its last
// shared_ptr goes.
void MeshLibrary::Clear() {
  m_Meshes.clear();
  m_Models.clear();
}

MeshData MeshLibrary::BuildPrimitive(const MeshSource& s) {
  // Three segments are the fewest that close a ring. A plane is cut into a grid instead, so it
  // clamps the raw count from 1: m_Segments of 2 gives a sphere 3 segments but a plane 2.
  const int segments = std::clamp(s.m_Segments, 3, 256);
  switch (s.m_Primitive) {
    case PrimitiveType::Box:
      return Primitives::Box(s.m_Size);
    case PrimitiveType::Sphere:
      return Primitives::Sphere(s.m_Radius, segments);
    case PrimitiveType::Cylinder:
      return Primitives::Cylinder(s.m_Radius, s.m_Height, segments);
    case PrimitiveType::Capsule:
      return Primitives::Capsule(s.m_Radius, s.m_Height, segments);
    case PrimitiveType::Plane:
      return Primitives::Plane(s.m_Size.x, s.m_Size.z, std::clamp(s.m_Segments, 1, 256));
    case PrimitiveType::Quad:
      return Primitives::Quad(s.m_Size.x, s.m_Size.y);
    case PrimitiveType::None:
      break;
  }
  return {};
}

std::shared_ptr<const MeshData> MeshLibrary::Resolve(const MeshSource& source) {
  // An asset name outranks the primitive, so a source of kind None still resolves when it names a
  // model.
  if (source.m_Asset.empty() && source.m_Primitive == PrimitiveType::None) return nullptr;
  // Model names mean something only under one root, so a changed root empties both caches before
  // the lookup.
  if (m_Root != Resources::Root()) {
    Clear();
    m_Root = Resources::Root();
  }
  m_Key.clear();
  source.AppendKey(m_Key);
  if (auto it = m_Meshes.find(m_Key); it != m_Meshes.end()) return it->second;
  const std::string key = m_Key;
  std::shared_ptr<const MeshData> mesh;
  if (source.m_Asset.empty()) {
    mesh = std::make_shared<const MeshData>(BuildPrimitive(source));
  } else {
    std::string error;
    std::vector<std::string> chain;
    // The chain starts empty for each outermost model; LoadModel grows and shrinks it as parts
    // nest.
    mesh = LoadModel(source.m_Asset, chain, error);
    if (!mesh) {
      Log::Error("Mesh \"" + source.m_Asset + "\": " + error + "; showing a box instead");
      mesh = std::make_shared<const MeshData>(Primitives::Box(Vector3(1.0f)));
    }
  }
  // Failures are cached too, so a broken model is reported once, not every frame.
  m_Meshes.emplace(key, mesh);
  return mesh;
}

std::shared_ptr<const MeshData> MeshLibrary::ResolveDrawn(const MeshSource& source, Vector3& scale) {
  // Sides this short would leave the stretch without an inverse, and the lighting's normals
  // with it: such shapes keep a mesh of their own.
  constexpr float MIN_SIDE = 1e-4f;
  scale = Vector3(1.0f);
  if (!source.m_Asset.empty()) return Resolve(source);
  // Size and radius stay at MeshSource's defaults, and the stretches below count on those being a
  // side of 1 and a radius of 0.5. The segment count is carried over because it changes the
  // vertices, which no stretch can do.
  MeshSource unit;
  unit.m_Primitive = source.m_Primitive;
  unit.m_Segments = source.m_Segments;
  Vector3 stretch(1.0f);
  switch (source.m_Primitive) {
    case PrimitiveType::Box:
      stretch = source.m_Size;
      break;
    case PrimitiveType::Plane:
      stretch = Vector3(source.m_Size.x, 1.0f, source.m_Size.z);
      break;
    case PrimitiveType::Quad:
      stretch = Vector3(source.m_Size.x, source.m_Size.y, 1.0f);
      break;
    case PrimitiveType::Sphere:
      // The unit sphere is 1 across, so the stretch is the diameter: a radius of 3 gives 6 on each
      // axis.
      stretch = Vector3(2.0f * source.m_Radius);
      break;
    case PrimitiveType::Cylinder:
      unit.m_Height = 1.0f;
      stretch = Vector3(2.0f * source.m_Radius, source.m_Height, 2.0f * source.m_Radius);
      break;
    default:
      // A capsule comes here because stretching it unevenly would flatten its round ends; None
      // comes here too and gets null.
      return Resolve(source);
  }
  // Written as a negated "all long enough" so that NaN fails it as well as zero and negative
  // sides. A box of 2 by 0 by 2 gets its own mesh, and `scale` is still 1 at this point.
  if (!(stretch.x >= MIN_SIDE && stretch.y >= MIN_SIDE && stretch.z >= MIN_SIDE)) return Resolve(source);
  scale = stretch;
  return Resolve(unit);
}

std::shared_ptr<const MeshData> MeshLibrary::LoadModel(const std::string& name, std::vector<std::string>& chain,
                                                       std::string& error) {
  // Looking here before the loop check hides no loop: a model enters m_Models only once it is
  // complete, so one still being loaded is not found.
  if (auto it = m_Models.find(name); it != m_Models.end()) return it->second;
  if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
    error = "model \"" + name + "\" contains itself: ";
    // The path is told from the first meeting with the name: a chain of a, b, c that asks for b
    // again reads "b -> c -> b".
    for (auto it = std::find(chain.begin(), chain.end(), name); it != chain.end(); ++it) error += *it + " -> ";
    error += name;
    return nullptr;
  }
  if (chain.size() >= MAX_MODEL_DEPTH) {
    error = "models nest deeper than " + std::to_string(MAX_MODEL_DEPTH);
    return nullptr;
  }
  // The name is on the chain only while its file loads. Popping it on failure and success alike
  // lets two parts side by side use the same model without looking like a loop.
  chain.push_back(name);
  std::shared_ptr<const MeshData> mesh = LoadModelFile(name, chain, error);
  chain.pop_back();
  if (mesh) m_Models.emplace(name, mesh);
  return mesh;
}

std::shared_ptr<const MeshData> MeshLibrary::LoadModelFile(const std::string& name, std::vector<std::string>& chain,
                                                           std::string& error) {
  const std::filesystem::path folder = Resources::Root() / "meshes";
  if (!Resources::IsSafeName(name)) {
    error = "not a model name";
    return nullptr;
  }
  // The name is matched against the files that exist, never joined onto a path unchecked.
  bool found = false;
  // The comparison is exact, so a name that differs only in case is refused even where the file
  // system would open it.
  for (const std::string& file : Resources::ListJson(folder)) found = found || file == name;
  const std::filesystem::path path = folder / (name + ".json");
  if (!found) {
    error = "no model file " + path.string();
    return nullptr;
  }
  std::string text;
  if (!Resources::ReadText(path, text, error)) return nullptr;
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc || !doc->Root().IsObject()) {
    error = path.string() + ": " + (doc ? std::string("expected an object") : "not valid JSON: " + error);
    return nullptr;
  }
  MeshModel model;
  LoadIssues issues;
  issues.SetFile(path.string());
  ReadContext ctx(issues);
  // Authored files: a misspelt key is a fault, not something to skip quietly.
  ctx.SetReportUnknownKeys(true);
  SchemaOf<MeshModel>().Read(&model, doc->Root(), ctx);
  if (issues.HasErrors()) {
    error = issues.Errors().front();
    // Only the first fault is spelt out: three errors give the first and "(and 2 more)".
    if (issues.Errors().size() > 1) error += " (and " + std::to_string(issues.Errors().size() - 1) + " more)";
    return nullptr;
  }

  auto mesh = std::make_shared<MeshData>();
  if (!model.m_Positions.empty()) {
    MeshData raw;
    raw.m_Positions = model.m_Positions;
    raw.m_Normals = model.m_Normals;
    raw.m_UVs = model.m_UVs;
    raw.m_Colors = model.m_Colors;
    // Clamping keeps -1 from becoming 4294967295 in the cast; the loop after it then refuses the
    // model, so a clamped index never reaches the mesh.
    for (int32_t index : model.m_Indices) raw.m_Indices.push_back(static_cast<uint32_t>(std::max(0, index)));
    for (int32_t index : model.m_Indices)
      if (index < 0) {
        error = path.string() + ": m_Indices: negative index " + std::to_string(index);
        return nullptr;
      }
    // The arrays must be proved consistent before Finish and Append go through them by index.
    if (std::string problem = raw.Problem(); !problem.empty()) {
      error = path.string() + ": " + problem;
      return nullptr;
    }
    raw.Finish();
    // Raw triangles go in first and the parts follow in file order. Offsets blend shapes list
    // their vertices in that same order.
    mesh->Append(raw, Matrix4(1.0f));
  }
  for (size_t i = 0; i < model.m_Parts.size(); ++i) {
    const MeshModel::Part& part = model.m_Parts[i];
    std::shared_ptr<const MeshData> shape;
    if (!part.m_Shape.m_Asset.empty()) {
      shape = LoadModel(part.m_Shape.m_Asset, chain, error);
      // One bad part fails the whole model, with the inner reason passed up.
      if (!shape) return nullptr;
    } else {
      shape = std::make_shared<const MeshData>(BuildPrimitive(part.m_Shape));
    }
    // Tested before the append, so the mesh never grows past the limit; exactly 1048576 vertices
    // still pass.
    if (mesh->m_Positions.size() + shape->m_Positions.size() > MAX_MODEL_VERTICES) {
      error = path.string() + ": more than " + std::to_string(MAX_MODEL_VERTICES) + " vertices";
      return nullptr;
    }
    // Read right to left: scale, then turn, then move. With a scale of 2 and a position of (1, 0,
    // 0), the vertex (0.5, 0, 0) lands on (2, 0, 0).
    const Matrix4 placement = glm::translate(Matrix4(1.0f), part.m_Position) * glm::mat4_cast(part.m_Rotation) *
                              glm::scale(Matrix4(1.0f), part.m_Scale);
    mesh->Append(*shape, placement, part.m_Color);
  }
  // Also catches a model whose parts are all of kind None, since those add no vertices.
  if (mesh->m_Positions.empty()) {
    error = path.string() + ": the model has no parts and no positions";
    return nullptr;
  }
  // Has to come before the blend shapes: AddBlendShape reads one normal per vertex.
  mesh->Finish();
  if (!model.m_BlendShapes.empty()) {
    for (const MeshModel::BlendShapeSource& shape : model.m_BlendShapes)
      if (!MeshModel::AddBlendShape(shape, *mesh, error)) {
        error = path.string() + ": m_BlendShapes: " + error;
        return nullptr;
      }
    // The bounds take in the shapes' reach.
    mesh->Finish();
  }
  return mesh;
}

}  // namespace Orvane::Engine
