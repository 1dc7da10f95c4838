/*
 * Keeps one process-wide table of component types, reachable by name or by C++ type. Insert fills
 * both maps, and the lookups and Create read them. The name map owns each entry, while the type
 * map only points at it.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

namespace Orvane::Engine {

namespace {
struct Tables {
  std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, ComponentTypeInfo*> byType;
};
Tables& GetTables() {
  static Tables tables;
  return tables;
}
}  // namespace

ComponentTypeInfo& ComponentRegistry::Insert(std::string name, std::type_index type) {
  Tables& tables = GetTables();
  // A type seen before gets its existing entry back, and the new name is ignored.
  if (auto it = tables.byType.find(type); it != tables.byType.end()) return *it->second;
  auto info = std::make_unique<ComponentTypeInfo>();
  info->name = name;
  info->type = type;
  // Taken before the move below empties info; the entry's heap address stays the same as the maps
  // grow.
  ComponentTypeInfo* raw = info.get();
  tables.byName[std::move(name)] = std::move(info);
  tables.byType[type] = raw;
  return *raw;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
  Tables& tables = GetTables();
  auto it = tables.byName.find(name);
  return it == tables.byName.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) {
  Tables& tables = GetTables();
  auto it = tables.byType.find(type);
  return it == tables.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() {
  std::vector<const ComponentTypeInfo*> all;
  for (auto& [name, info] : GetTables().byName) all.push_back(info.get());
  return all;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const ComponentTypeInfo* info = Find(name);
  // Abstract types are registered without a factory, so they too give nullptr.
  if (!info || !info->factory) return nullptr;
  auto component = info->factory();
  return component;
}

}  // namespace Orvane::Engine
