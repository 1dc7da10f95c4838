/*
 * Updates the object's rotation from the main camera's position; without a camera the last
 * rotation stays.
 */
#include "game/debug/LookCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Orvane {

void LookCamera::OnFrame() {
  Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return;
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 away = transform.Position() - camera->GetTransform().Position();
  // At the camera's own position there is no direction to look along.
  if (glm::length(away) <= 1e-5f) return;
  transform.SetRotation(Engine::Math::LookRotation(away, Engine::Vector3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Orvane
