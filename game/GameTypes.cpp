/*
 * Makes the component and data-asset types known to the engine, one call per group, the engine's
 * own first and then the game's. GameBootstrap's constructor calls it before it makes its runtime,
 * so a registration cannot rely on that runtime. Each game made in the process runs the whole list
 * again, so a call added here must bear repetition.
 */
#include "game/GameTypes.h"

#include "engine/animation/RegisterAnimationComponents.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/feedback/RegisterFeedbackComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/RegisterSplineComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/data/RegisterDataTypes.h"
#include "game/debug/RegisterDebugTypes.h"
#include "game/ending/RegisterEndingTypes.h"
#include "game/feedbacks/RegisterFeedbacksTypes.h"
#include "game/flow/RegisterFlowTypes.h"
#include "game/physics/RegisterPhysicsTypes.h"
#include "game/runner/RegisterRunnerTypes.h"
#include "game/shooting/RegisterShootingTypes.h"
#include "game/track/RegisterTrackTypes.h"
#include "game/track/effectors/RegisterEffectorTypes.h"
#include "game/track/gates/RegisterGateTypes.h"
#include "game/track/minions/RegisterMinionTypes.h"
#include "game/track/obstacles/RegisterObstacleTypes.h"
#include "game/track/pickups/RegisterPickupTypes.h"
#include "game/track/platform/RegisterPlatformTypes.h"
#include "game/ui/RegisterUITypes.h"

namespace Orvane {

void RegisterGameTypes() {
  // The engine's own components that the game's scenes use.
  Engine::RegisterAnimationComponents();
  Engine::RegisterPhysicsComponents();
  Engine::RegisterSplineComponents();
  // No option is asked: a game without a render or audio system registers these types too, so the
  // list is the same headless or not.
  Engine::RegisterRenderComponents();
  Engine::RegisterFeedbackComponents();
  Engine::RegisterAudioComponents();
  Engine::RegisterUiComponents();

  // Each folder registers its own types; a new folder adds its line here.
  RegisterCoreTypes();
  RegisterDataTypes();
  RegisterFlowTypes();
  RegisterPhysicsTypes();
  RegisterRunnerTypes();
  RegisterShootingTypes();
  RegisterTrackTypes();
  // This call and the five after it serve the folders under game/track, which RegisterTrackTypes
  // has apart from its own header.
  RegisterEffectorTypes();
  RegisterObstacleTypes();
  RegisterPickupTypes();
  RegisterGateTypes();
  RegisterMinionTypes();
  RegisterPlatformTypes();
  RegisterEndingTypes();
  RegisterUITypes();
  RegisterFeedbacksTypes();
  RegisterDebugTypes();
}

}  // namespace Orvane
