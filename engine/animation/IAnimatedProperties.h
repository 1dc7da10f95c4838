#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// Implemented by components whose named values clips may animate (a renderer's material
// properties, a light's intensity). A float or colour track names the component type and the
// property; the animator calls these once per frame while the track plays. Return false for a
// name the component does not have: the animator then warns once and drops the track.
class IAnimatedProperties {
 public:
  virtual bool SetAnimatedFloat(std::string_view name, float value) = 0;
  virtual bool SetAnimatedColor(std::string_view name, const Color& value) = 0;

 protected:
  ~IAnimatedProperties() = default;
};

}  // namespace Orvane::Engine
