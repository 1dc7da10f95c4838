#include "game/debug/Billboard.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FloatingTextSpawner.h"

namespace Orvane {

void Billboard::OnAfterFrame() {
  Engine::FloatingTextSpawner* spawner = Engine::FloatingTextSpawner::Current();
  Engine::Camera* camera = spawner ? spawner->GetCamera() : nullptr;
  if (!camera) return;
  // Looking at its own position plus the camera's forward: the camera's direction.
  GetTransform().SetRotation(Engine::Math::LookRotation(camera->GetTransform().Forward()));
}

}  // namespace Orvane
