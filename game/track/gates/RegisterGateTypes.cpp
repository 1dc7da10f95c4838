/*
 * Pairs each gate component class with the text name it is registered under. The name is a literal
 * written apart from the type, so renaming a class leaves its registered name as it was until the
 * string is changed too.
 */
#include "game/track/gates/RegisterGateTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/gates/CloneGate.h"
#include "game/track/gates/Gate.h"
#include "game/track/gates/GateDefault.h"
#include "game/track/gates/GateMultiplier.h"
#include "game/track/gates/MoneyThrower.h"
#include "game/track/gates/ObstacleGateLock.h"
#include "game/track/gates/PlinkoGate.h"

namespace Orvane {

void RegisterGateTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<Gate>("Gate");
  RegisterComponent<GateDefault>("GateDefault");
  RegisterComponent<GateMultiplier>("GateMultiplier");
  RegisterComponent<CloneGate>("CloneGate");
  RegisterComponent<PlinkoGate>("PlinkoGate");
  RegisterComponent<MoneyThrower>("MoneyThrower");
  RegisterComponent<ObstacleGateLock>("ObstacleGateLock");
}

}  // namespace Orvane
