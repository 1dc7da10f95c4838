#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Game {

class Debugger;

// One button of the debugger's panel: a click on the button of its object calls the debugger's
// handler m_Handler with m_Amount (a whole number for the spread).
class DebugStatButton : public Engine::Component {
 public:
  enum class Handler : int32_t {
    IncreaseDamage = 0,
    DecreaseDamage = 1,
    IncreaseFireRate = 2,
    DecreaseFireRate = 3,
    IncreaseRange = 4,
    DecreaseRange = 5,
    IncreaseSpread = 6,
    DecreaseSpread = 7,
  };

  // Empty: the debugger above this object.
  Engine::Ref<Debugger> m_Debugger;
  Handler m_Handler = Handler::IncreaseDamage;
  float m_Amount = 1.0f;

  static void Describe(Engine::Schema<DebugStatButton>& s);
  void OnEnable() override;
  void OnDisable() override;
  // What a click does.
  void Apply();

 private:
  int m_ClickListener = 0;
};

}  // namespace Orvane::Game
