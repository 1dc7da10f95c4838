#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/Schema.h"
#include "engine/core/Object.h"

namespace Orvane::Engine {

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

struct DataAssetTypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<DataAsset>()> factory;
  const SchemaBase* schema = nullptr;
};

// Registered data-asset types, by name (the "type" key of an asset file) and by C++ type.
class DataAssetTypes {
 public:
  template <class T>
  static void Register(std::string name) {
    DataAssetTypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    if constexpr (!std::is_abstract_v<T>) info.factory = [] { return std::unique_ptr<DataAsset>(new T()); };
    info.schema = &SchemaOf<T>();
    Insert(std::move(info));
  }
  static const DataAssetTypeInfo* Find(std::string_view name);
  static const DataAssetTypeInfo* Find(std::type_index type);

 private:
  static void Insert(DataAssetTypeInfo info);
};

}  // namespace Orvane::Engine
