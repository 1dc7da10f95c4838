#pragma once

#include <string>
#include <typeindex>

#include "engine/core/Object.h"

namespace Orvane::Engine {

class LoadIssues;
class SchemaBase;

// A named, authored data object loaded from the data-asset folder. Lives for the whole game.
// Data assets are shared by every runtime of the process and outlive them, so they take no
// slot in any runtime's object table: no Ref<T> resolves to one (hold them by pointer).
class DataAsset : public Object {
 public:
  DataAsset() : Object(nullptr) {}
  ~DataAsset() override = default;

  // The asset's name: its file name without ".json" (or a clone's given name).
  const std::string& AssetName() const { return m_AssetName; }
  void SetAssetName(std::string name) { m_AssetName = std::move(name); }
  // Registered type name ("PlayerData").
  const std::string& AssetType() const;

  // After every asset of the folder has been read (references to other assets resolve).
  virtual void OnLoaded() {}
  // Report bad authored data (named by file and field).
  virtual void OnValidate(LoadIssues& issues) {}

  const SchemaBase& GetSchema() const;

 private:
  friend class AssetDatabase;
  std::string m_AssetName;
  std::type_index m_Type = typeid(void);
};

}  // namespace Orvane::Engine
