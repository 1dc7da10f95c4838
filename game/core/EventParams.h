#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Orvane::Managers {

// One value of an event's parameter dictionary: integers (and enumeration values), booleans,
// strings, floats, or references to components and scene objects.
using EventValue =
    std::variant<std::monostate, int32_t, bool, std::string, float, int64_t, Engine::Ref<Engine::Object>>;

// The named parameters of one trigger; the sender builds a fresh one for every trigger.
using EventParams = std::map<std::string, EventValue, std::less<>>;

// Reads `key` as T; false when the key is absent or holds another type.
template <class T>
bool TryGetParam(const EventParams* params, std::string_view key, T& out) {
  if (!params) return false;
  auto it = params->find(key);
  if (it == params->end()) return false;
  if (const T* value = std::get_if<T>(&it->second)) {
    out = *value;
    return true;
  }
  return false;
}

// Reads a reference parameter as a T (a component or scene object type).
template <class T>
T* GetObjectParam(const EventParams* params, std::string_view key) {
  Engine::Ref<Engine::Object> ref;
  if (!TryGetParam(params, key, ref)) return nullptr;
  return dynamic_cast<T*>(ref.Get());
}

// The parameters as "key=value" pairs for the log.
std::string DescribeParams(const EventParams* params);

}  // namespace Orvane::Managers
