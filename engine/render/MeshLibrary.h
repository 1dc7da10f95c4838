#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MeshData.h"
#include "engine/render/MeshSource.h"

namespace Orvane::Engine {

// Meshes by source, built once and shared: primitives by their dimensions, models from the
// meshes folder of the resource root (<root>/meshes/<name>.json, see MeshModel). Plain CPU
// data, usable headless.
class MeshLibrary {
 public:
  static MeshLibrary& Get();

  // The mesh for `source`; null for PrimitiveType::None. A model that is missing or broken is
  // logged once, naming the file and the fault, and shows as a unit box.
  std::shared_ptr<const MeshData> Resolve(const MeshSource& source);
  // A primitive built afresh (no cache).
  static MeshData BuildPrimitive(const MeshSource& source);
  // Forgets every mesh (the resource root changed, or tests).
  void Clear();

 private:
  std::shared_ptr<const MeshData> LoadModel(const std::string& name, int depth, std::string& error);

  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> m_Meshes;
  std::filesystem::path m_Root;
};

}  // namespace Orvane::Engine
