/*
 * Ties each ending type to the string that scenes and asset files use for it. Components go
 * through RegisterComponent, while GeneratorPreset, a data asset, goes to the DataAssetTypes
 * registry.
 */
#include "game/ending/RegisterEndingTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/RegisterComponent.h"
#include "game/ending/EndingGroundController.h"
#include "game/ending/EndingObject.h"
#include "game/ending/FinishController.h"
#include "game/ending/GeneratorPreset.h"
#include "game/ending/HighScoreController.h"
#include "game/ending/ProgressWatch.h"
#include "game/ending/RunnerEndingGenerator.h"

namespace Orvane {

void RegisterEndingTypes() {
  using Engine::RegisterComponent;
  // The strings are what data refers to and carry no namespace. Renaming a class must leave its
  // string as it is, or existing data no longer matches.
  RegisterComponent<FinishController>("FinishController");
  RegisterComponent<Ending::ProgressWatch>("ProgressWatch");
  RegisterComponent<EndingGroundController>("EndingGroundController");
  RegisterComponent<Game::EndingObject>("EndingObject");
  RegisterComponent<HighScoreController>("HighScoreController");
  RegisterComponent<RunnerGenerator::Ending::RunnerEndingGenerator>("RunnerEndingGenerator");
  Engine::DataAssetTypes::Register<RunnerGenerator::Ending::GeneratorPreset>("GeneratorPreset");
}

}  // namespace Orvane
