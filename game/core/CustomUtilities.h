#pragma once

#include <cstdint>

#include "game/core/PrettyValue.h"

namespace Orvane::Custom::Utilities {

// The game's own addition to the toolbox.
class CustomUtilities {
 public:
  static Core::Data::PrettyValue PrettyValue(int64_t _number) { return Core::Data::PrettyValue(_number); }
};

}  // namespace Orvane::Custom::Utilities
