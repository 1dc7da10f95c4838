#include "game/GameTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/RegisterComponent.h"
#include "engine/feedback/RegisterFeedbackComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/RegisterSplineComponents.h"
#include "game/core/CollisionEmitter.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/NoFogForCamera.h"
#include "game/core/RoutineStarter.h"
#include "game/data/IncrementalManager.h"
#include "game/data/LocalVariables.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/ending/FinishController.h"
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
#include "game/runner/ConnectionSelectSystem.h"
#include "game/runner/EventInitializer.h"
#include "game/runner/FlyEffector.h"
#include "game/runner/FlyModifier.h"
#include "game/runner/FlySystem.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/JumpEffector.h"
#include "game/runner/JumpModifier.h"
#include "game/runner/JumpSystem.h"
#include "game/runner/NearestPointDetector.h"
#include "game/runner/Runner.h"
#include "game/runner/RunnerDifficultyData.h"
#include "game/runner/RunnerEnvironmentData.h"
#include "game/runner/RunnerGenerator.h"
#include "game/runner/RunnerObjectGroup.h"
#include "game/runner/SimulationArea.h"
#include "game/runner/SpeedEffector.h"
#include "game/runner/SpeedModifier.h"
#include "game/runner/SpeedSystem.h"
#include "game/runner/TrackPlacement.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/Obstacle.h"

namespace Orvane {

void RegisterGameTypes() {
  using Engine::DataAssetTypes;
  using Engine::RegisterComponent;

  // The engine's own components that the game's scenes use.
  Engine::RegisterPhysicsComponents();
  Engine::RegisterSplineComponents();
  Engine::RegisterRenderComponents();
  Engine::RegisterFeedbackComponents();

  RegisterComponent<Managers::EventManager>("EventManager");
  RegisterComponent<Core::RoutineStarter>("RoutineStarter");
  RegisterComponent<Core::Logger>("Logger");
  RegisterComponent<Core::CollisionEmitter>("CollisionEmitter");
  RegisterComponent<Core::Utilities::NoFogForCamera>("NoFogForCamera");
  RegisterComponent<Managers::GameManager>("GameManager");
  RegisterComponent<Managers::PerformanceManager>("PerformanceManager");
  RegisterComponent<Managers::TutorialManager>("TutorialManager");
  RegisterComponent<Managers::AdsManager>("AdsManager");
  RegisterComponent<IncrementalIdle::IncrementalManager>("IncrementalManager");
  RegisterComponent<Managers::LevelManager>("LevelManager");
  RegisterComponent<Game::CameraShake>("CameraShake");

  using namespace RunnerGenerator;
  RegisterComponent<Runner>("Runner");
  RegisterComponent<BaseMovementSystem>("BaseMovementSystem");
  RegisterComponent<HorizontalMovementSystem>("HorizontalMovementSystem");
  RegisterComponent<SpeedSystem>("SpeedSystem");
  RegisterComponent<JumpSystem>("JumpSystem");
  RegisterComponent<FlySystem>("FlySystem");
  RegisterComponent<SpeedEffector>("SpeedEffector");
  RegisterComponent<JumpEffector>("JumpEffector");
  RegisterComponent<FlyEffector>("FlyEffector");
  RegisterComponent<SpeedModifier>("SpeedModifier");
  RegisterComponent<JumpModifier>("JumpModifier");
  RegisterComponent<FlyModifier>("FlyModifier");
  RegisterComponent<Orvane::RunnerGenerator::RunnerGenerator>("RunnerGenerator");
  RegisterComponent<RunnerObjectGroup>("RunnerObjectGroup");
  RegisterComponent<NearestPointDetector>("NearestPointDetector");
  RegisterComponent<TrackPlacement>("TrackPlacement");
  RegisterComponent<SimulationArea>("SimulationArea");
  RegisterComponent<ConnectionSelectSystem>("ConnectionSelectSystem");
  RegisterComponent<EventInitializer>("EventInitializer");
  RegisterComponent<Obstacle>("Obstacle");
  RegisterComponent<FinishController>("FinishController");
  RegisterComponent<Game::RunnerShooterController>("RunnerShooterController");
  DataAssetTypes::Register<RunnerDifficultyData>("RunnerDifficultyData");
  DataAssetTypes::Register<RunnerEnvironmentData>("RunnerEnvironmentData");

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
