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
  // The schema lives as long as the process, and so does each operation it lists.
  for (const MethodInfo& method : schema.Methods())
    info.methods[method.name] = [&method](Component& component) { method.Call(&static_cast<T&>(component)); };
}

}  // namespace Orvane::Engine
