/*
 * Registers the debug panel components and the test scene's controllers with the engine, each
 * under its bare class name: Game::Debugger becomes plain "Debugger", with no namespace. Nothing
 * here registers itself at static initialization, so RegisterDebugTypes has to be called first.
 */
#include "game/debug/RegisterDebugTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/debug/Billboard.h"
#include "game/debug/DebugStatButton.h"
#include "game/debug/Debugger.h"
#include "game/debug/Enemy.h"
#include "game/debug/FpsCounter.h"
#include "game/debug/LookCamera.h"
#include "game/debug/Movement.h"
#include "game/debug/Rotate.h"

namespace Orvane {

void RegisterDebugTypes() {
  using Engine::RegisterComponent;
  RegisterComponent<Game::Debugger>("Debugger");
  RegisterComponent<Game::DebugStatButton>("DebugStatButton");
  RegisterComponent<Game::FpsCounter>("FpsCounter");
  RegisterComponent<Movement>("Movement");
  RegisterComponent<Enemy>("Enemy");
  RegisterComponent<Billboard>("Billboard");
  RegisterComponent<LookCamera>("LookCamera");
  RegisterComponent<Rotate>("Rotate");
}

}  // namespace Orvane
