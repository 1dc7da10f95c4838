#pragma once

#include <string>
#include <typeinfo>

namespace Orvane::Core {

// "Orvane::Managers::EventManager" for a type: its fully qualified C++ name.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return DemangledName(typeid(T));
}

}  // namespace Orvane::Core

namespace Orvane::Core::Utilities {
using Orvane::Core::FullTypeName;
}
