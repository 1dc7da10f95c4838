#pragma once

#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/ComponentRegistry.h"

namespace Orvane::Engine {

// Registers component type T under `name` with its field schema and its operations callable
// by name. Registering a type twice keeps the first registration.
template <class T>
void RegisterComponent(std::string name) {
  if (ComponentRegistry::Find<T>()) return;
  ComponentTypeInfo& info = ComponentRegistry::Register<T>(std::move(name));
  const SchemaBase& schema = SchemaOf<T>();
  info.schema = &schema;
  for (const auto& [method, call] : schema.Methods())
    info.methods[method] = [c = call](Component& component) { c(&static_cast<T&>(component)); };
}

}  // namespace Orvane::Engine
