/*
 * Ties the names that scenes and asset files use to C++ types, in two groups: components that sit
 * on scene objects, and data assets such as the level loop's states and actions. It holds no state
 * of its own and calls nothing on the types; it has to run before a file that names one of them is
 * loaded.
 */
#include "game/flow/RegisterFlowTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/RegisterComponent.h"
#include "game/flow/ActionLevelClear.h"
#include "game/flow/ActionLevelComplete.h"
#include "game/flow/ActionLevelFail.h"
#include "game/flow/ActionLevelFinish.h"
#include "game/flow/ActionLevelSetup.h"
#include "game/flow/ActionNextLevel.h"
#include "game/flow/ActionPlay.h"
#include "game/flow/ActionWaitPlayerAct.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/AdsManager.h"
#include "game/flow/CameraShake.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PerformanceManager.h"
#include "game/flow/TutorialManager.h"

namespace Orvane {

void RegisterFlowTypes() {
  using Engine::DataAssetTypes;
  using Engine::RegisterComponent;
  // The string, not the class name, is what files refer to, so a class can be renamed freely while
  // a changed string orphans the data that uses it.
  RegisterComponent<Managers::GameManager>("GameManager");
  RegisterComponent<Managers::PerformanceManager>("PerformanceManager");
  RegisterComponent<Managers::TutorialManager>("TutorialManager");
  RegisterComponent<Managers::AdsManager>("AdsManager");
  RegisterComponent<Managers::LevelManager>("LevelManager");
  RegisterComponent<Game::CameraShake>("CameraShake");

  DataAssetTypes::Register<LevelLoop::LevelLoopStateDB>("LevelLoopStateDB");
  // The name carries no namespace, and StateAction has no entry because it is abstract: just
  // concrete actions can be created.
  DataAssetTypes::Register<Core::LevelLoop::State>("State");
  DataAssetTypes::Register<LevelLoop::ActionLevelClear>("ActionLevelClear");
  DataAssetTypes::Register<LevelLoop::ActionLevelSetup>("ActionLevelSetup");
  DataAssetTypes::Register<LevelLoop::ActionWaitTapToPlay>("ActionWaitTapToPlay");
  DataAssetTypes::Register<LevelLoop::ActionWaitPlayerAct>("ActionWaitPlayerAct");
  DataAssetTypes::Register<LevelLoop::ActionPlay>("ActionPlay");
  DataAssetTypes::Register<LevelLoop::ActionLevelFinish>("ActionLevelFinish");
  DataAssetTypes::Register<LevelLoop::ActionLevelComplete>("ActionLevelComplete");
  DataAssetTypes::Register<LevelLoop::ActionLevelFail>("ActionLevelFail");
  DataAssetTypes::Register<LevelLoop::ActionNextLevel>("ActionNextLevel");
}

}  // namespace Orvane
