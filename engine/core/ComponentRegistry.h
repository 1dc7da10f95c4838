#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Orvane::Engine {

class Component;
class SchemaBase;

// Hashes strings and string views alike, so maps keyed by std::string are searched by view
// without making a string.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// What the engine knows of a registered component type: its name in data files, how to build
// one, its field schema (engine/assets) and the operations callable by name (Invoke,
// animation events).
struct ComponentTypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> factory;
  const SchemaBase* schema = nullptr;
  std::unordered_map<std::string, std::function<void(Component&)>, StringHash, std::equal_to<>> methods;
};

// Every registered component type, by name and by C++ type. Types are registered explicitly
// at start-up (no static-initialisation tricks), once each.
class ComponentRegistry {
 public:
  template <class T>
  static ComponentTypeInfo& Register(std::string name);

  static const ComponentTypeInfo* Find(std::string_view name);
  static const ComponentTypeInfo* Find(std::type_index type);
  template <class T>
  static const ComponentTypeInfo* Find() {
    return Find(std::type_index(typeid(T)));
  }
  static std::vector<const ComponentTypeInfo*> All();
  // Builds a component by type name, or nullptr for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);

 private:
  static ComponentTypeInfo& Insert(std::string name, std::type_index type);
};

}  // namespace Orvane::Engine

#include "engine/core/Component.h"

namespace Orvane::Engine {
template <class T>
ComponentTypeInfo& ComponentRegistry::Register(std::string name) {
  ComponentTypeInfo& info = Insert(std::move(name), std::type_index(typeid(T)));
  if constexpr (!std::is_abstract_v<T>) {
    info.factory = [] {
      auto component = std::make_unique<T>();
      Component* base = component.get();
      base->m_HookMask = Component::HookMaskOf<T>();
      return std::unique_ptr<Component>(std::move(component));
    };
  }
  return info;
}
}  // namespace Orvane::Engine
