/*
 * Declares the registry that links the type name in an asset file to a C++ class, its factory and
 * its schema. Register() captures what needs the static type, so that loading code can later work
 * from a name alone.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Schema.h"

namespace Orvane::Engine {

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
    // An abstract type gets no factory: Find() returns its entry, but callers must test the
    // factory before using it.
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
