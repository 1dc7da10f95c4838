#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {
class FloatingTextStyle;
}

namespace Orvane {

// A target of the test scene (its object tagged "Enemy"): the style of the numbers shown over it.
class Enemy : public Engine::Component {
 public:
  Engine::FloatingTextStyle* textData = nullptr;
  static void Describe(Engine::Schema<Enemy>& s);
};

}  // namespace Orvane
