/*
 * Holds the process-wide registry of data-asset types, through which an asset finds its own type
 * name and schema. Entries are stored by name; a second table leads from the C++ type to that
 * name.
 */
#include "engine/assets/DataAsset.h"

#include <map>
#include <unordered_map>

#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/Schema.h"

namespace Orvane::Engine {

namespace {
struct AssetTypeTables {
  std::map<std::string, DataAssetTypeInfo, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> nameOf;
};
// Built on first use, so types can be registered at any point of start-up.
AssetTypeTables& Tables() {
  static AssetTypeTables tables;
  return tables;
}
// Returned by reference for unregistered types, so callers need no null check.
const std::string EMPTY;
const SchemaBase EMPTY_SCHEMA;
}  // namespace

void DataAssetTypes::Insert(DataAssetTypeInfo info) {
  AssetTypeTables& t = Tables();
  t.nameOf[info.type] = info.name;
  // The key is a separate copy, because info, with its own name, is moved into the entry.
  std::string name = info.name;
  t.byName[std::move(name)] = std::move(info);
}

const DataAssetTypeInfo* DataAssetTypes::Find(std::string_view name) {
  auto& byName = Tables().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : &it->second;
}

const DataAssetTypeInfo* DataAssetTypes::Find(std::type_index type) {
  auto& t = Tables();
  auto it = t.nameOf.find(type);
  return it == t.nameOf.end() ? nullptr : Find(it->second);
}

const std::string& DataAsset::AssetType() const {
  const DataAssetTypeInfo* info = DataAssetTypes::Find(std::type_index(typeid(*this)));
  return info ? info->name : EMPTY;
}

const SchemaBase& DataAsset::GetSchema() const {
  const DataAssetTypeInfo* info = DataAssetTypes::Find(std::type_index(typeid(*this)));
  return info && info->schema ? *info->schema : EMPTY_SCHEMA;
}

}  // namespace Orvane::Engine
