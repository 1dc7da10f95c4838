#include "game/GameTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/RegisterComponent.h"
#include "game/core/CollisionEmitter.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/RoutineStarter.h"
#include "game/data/IncrementalManager.h"
#include "game/data/LocalVariables.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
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
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/PerformanceManager.h"
#include "game/flow/TutorialManager.h"

namespace Orvane {

void RegisterGameTypes() {
  using Engine::DataAssetTypes;
  using Engine::RegisterComponent;

  RegisterComponent<Managers::EventManager>("EventManager");
  RegisterComponent<Core::RoutineStarter>("RoutineStarter");
  RegisterComponent<Core::Logger>("Logger");
  RegisterComponent<Core::CollisionEmitter>("CollisionEmitter");
  RegisterComponent<Managers::GameManager>("GameManager");
  RegisterComponent<Managers::PerformanceManager>("PerformanceManager");
  RegisterComponent<Managers::TutorialManager>("TutorialManager");
  RegisterComponent<Managers::AdsManager>("AdsManager");
  RegisterComponent<IncrementalIdle::IncrementalManager>("IncrementalManager");

  DataAssetTypes::Register<Data::Local::PlayerData>("PlayerData");
  DataAssetTypes::Register<Data::Remote::RemoteVariables>("RemoteVariables");
  DataAssetTypes::Register<Data::LocalVariables>("LocalVariables");
  DataAssetTypes::Register<LevelLoop::LevelLoopStateDB>("LevelLoopStateDB");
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
