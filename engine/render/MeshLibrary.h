#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/MeshSource.h"

namespace Orvane::Engine {

// Meshes by source, built once and shared: primitives by their dimensions, models from the
// meshes folder of the resource root (<root>/meshes/<name>.json, see MeshModel). Plain CPU
// data, usable headless.
//
// A model's size is bounded: one that contains itself (directly or through others) is refused
// with the chain that loops, and one of more than MAX_MODEL_VERTICES vertices is refused.
class MeshLibrary {
 public:
  static constexpr size_t MAX_MODEL_VERTICES = 1u << 20;
  static MeshLibrary& Get();

  // The mesh for `source`; null for PrimitiveType::None. A model that is missing or broken is
  // logged once, naming the file and the fault, and shows as a unit box.
  std::shared_ptr<const MeshData> Resolve(const MeshSource& source);
  // What a renderer draws for `source`: for a box, plane, quad, sphere or cylinder of any size
  // the one of unit size, with `scale` the stretch along each axis that gives the source's
  // shape (so shapes of one kind share a mesh, and a draw, whatever their sizes); for anything
  // else, or a shape flat along an axis, Resolve's mesh with a scale of 1.
  std::shared_ptr<const MeshData> ResolveDrawn(const MeshSource& source, Vector3& scale);
  // A primitive built afresh (no cache).
  static MeshData BuildPrimitive(const MeshSource& source);
  // Forgets every mesh (the resource root changed, or tests).
  void Clear();

 private:
  // `chain`: the models being loaded, outermost first (a model among them is refused: it would
  // contain itself).
  std::shared_ptr<const MeshData> LoadModel(const std::string& name, std::vector<std::string>& chain,
                                            std::string& error);
  std::shared_ptr<const MeshData> LoadModelFile(const std::string& name, std::vector<std::string>& chain,
                                                std::string& error);

  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> m_Meshes;
  // Models by name, each loaded once however many models use it as a part.
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> m_Models;
  std::filesystem::path m_Root;
  // The key being looked up, kept so that finding a mesh already built allocates nothing.
  std::string m_Key;
};

}  // namespace Orvane::Engine
