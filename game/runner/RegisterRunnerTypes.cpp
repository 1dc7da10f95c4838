/*
 * Gives the engine a string name for each runner component and data asset. Components go through
 * RegisterComponent, while data assets go into the separate DataAssetTypes registry. The strings
 * are what scenes and asset files refer to, so renaming one breaks the data that uses it, even if
 * the C++ class keeps its name.
 */
#include "game/runner/RegisterRunnerTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/RegisterComponent.h"
#include "game/runner/ConnectionSelectSystem.h"
#include "game/runner/EventInitializer.h"
#include "game/runner/FlyModifier.h"
#include "game/runner/FlySystem.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/JumpModifier.h"
#include "game/runner/JumpSystem.h"
#include "game/runner/NearestPointDetector.h"
#include "game/runner/Runner.h"
#include "game/runner/RunnerDifficultyData.h"
#include "game/runner/RunnerEnvironmentData.h"
#include "game/runner/RunnerGenerator.h"
#include "game/runner/RunnerObjectGroup.h"
#include "game/runner/SimulationArea.h"
#include "game/runner/SpeedModifier.h"
#include "game/runner/SpeedSystem.h"
#include "game/runner/SquadLook.h"
#include "game/runner/TrackPlacement.h"

namespace Orvane {

void RegisterRunnerTypes() {
  using Engine::DataAssetTypes;
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<Runner>("Runner");
  // This base is registered beside its derived class and can be used on its own; BaseRunnerSystem,
  // by contrast, is not in the list.
  RegisterComponent<BaseMovementSystem>("BaseMovementSystem");
  RegisterComponent<HorizontalMovementSystem>("HorizontalMovementSystem");
  RegisterComponent<SpeedSystem>("SpeedSystem");
  RegisterComponent<JumpSystem>("JumpSystem");
  RegisterComponent<FlySystem>("FlySystem");
  RegisterComponent<SpeedModifier>("SpeedModifier");
  RegisterComponent<JumpModifier>("JumpModifier");
  RegisterComponent<FlyModifier>("FlyModifier");
  // Fully qualified because the class and its namespace share a name, and after the using
  // directive the short form could mean either.
  RegisterComponent<Orvane::RunnerGenerator::RunnerGenerator>("RunnerGenerator");
  RegisterComponent<RunnerObjectGroup>("RunnerObjectGroup");
  RegisterComponent<NearestPointDetector>("NearestPointDetector");
  RegisterComponent<SquadLook>("SquadLook");
  RegisterComponent<TrackPlacement>("TrackPlacement");
  RegisterComponent<SimulationArea>("SimulationArea");
  RegisterComponent<ConnectionSelectSystem>("ConnectionSelectSystem");
  RegisterComponent<EventInitializer>("EventInitializer");
  // Data assets are looked up by type name too, so a new asset class needs its own line here.
  DataAssetTypes::Register<RunnerDifficultyData>("RunnerDifficultyData");
  DataAssetTypes::Register<RunnerEnvironmentData>("RunnerEnvironmentData");
}

}  // namespace Orvane
