#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Orvane::Engine {

// Every data asset of the resource folder "Programming/Assets", loaded together on first use
// and kept for the rest of the game. Files are JSON objects with a "type" key; the asset's
// name is the file name.
//
// Data assets change in play (the player's data, the remote variables, materials), so each
// runtime has its own database: Get() is the current runtime's (outside any runtime, the
// calling thread's own), and two games in one process never share a save.
class AssetDatabase {
 public:
  AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;
  static AssetDatabase& Get();

  // Loads the folder unless it is loaded. Problems are logged, one line per fault, naming
  // file and field; faulty assets keep their defaults for the faulty fields.
  void EnsureLoaded();
  bool IsLoaded() const { return m_Loaded; }
  // Forgets every asset (tests, and a restart of the whole game from scratch).
  void Unload();

  DataAsset* Find(std::string_view name) const;
  template <class T>
  T* FindFirst() const {
    for (auto& asset : m_Assets)
      if (auto* t = dynamic_cast<T*>(asset.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<DataAsset>>& All() const { return m_Assets; }

  // A run-time copy of `source` made through its schema, named `name`, owned here.
  DataAsset* Clone(const DataAsset& source, std::string name);
  // Takes ownership of an asset made in code (tests, defaults for missing assets).
  DataAsset* Add(std::unique_ptr<DataAsset> asset);
  // Makes the asset that the JSON text of one asset file describes, named `name`, as a load
  // would (references resolve against this database, OnValidate and OnLoaded run), without
  // adding it. Null, with the problems in `issues`, when the text names no known type; field
  // problems are in `issues` too.
  std::unique_ptr<DataAsset> ReadAsset(std::string name, std::string_view text, LoadIssues& issues);
  // Problems found by the last load.
  const std::vector<std::string>& Errors() const { return m_Errors; }
  // Changes at every Unload(), so holders of asset pointers can tell that theirs are gone; no
  // two databases of the process share one.
  uint64_t Epoch() const { return m_Epoch; }

 private:
  uint64_t m_Epoch;
  std::vector<std::unique_ptr<DataAsset>> m_Assets;
  std::vector<std::string> m_Errors;
  bool m_Loaded = false;
};

}  // namespace Orvane::Engine
