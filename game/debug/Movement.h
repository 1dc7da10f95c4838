#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class FloatingTextStyle;
class Rigidbody;
}  // namespace Orvane::Engine

namespace Orvane {

// The test scene's first-person walker: WASD or the arrows walk (left Shift toggles a sprint),
// the locked mouse turns the body and tilts the view, and a left click shoots a ray from the view
// that pops a damage number (sometimes a doubled one under "CRIT!") over the target it hits. The
// view is the walker's first child (a virtual camera there makes it the one the main camera
// shows); the body moves in the physics step.
class Movement : public Engine::Component {
 public:
  // "Mouse X" and "Mouse Y" axis units per pixel of mouse movement.
  static constexpr float MOUSE_AXIS_PER_PIXEL = 0.1f;
  static constexpr float SHOT_RANGE = 100.0f;
  static constexpr float CRIT_CHANCE_ABOVE = 0.9f;

  float moveSpeed = 5.0f;
  float sprintSpeed = 8.0f;
  float currentSpeed = 0.0f;
  // Degrees per second per unit of mouse axis.
  float sens = 250.0f;
  Engine::Ref<Engine::Rigidbody> rb;
  // The view: the walker's first child.
  Engine::Ref<Engine::SceneObject> cam;
  bool sprinting = false;
  // The view's pitch in degrees, -90 (up) to 90 (down).
  float xRotation = 0.0f;
  Engine::Vector3 move{0.0f};
  Engine::FloatingTextStyle* critData = nullptr;

  static void Describe(Engine::Schema<Movement>& s);
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override;

  // The shot of a click: the ray from the view, and what it pops up; logged (debug level) with
  // the walker's place and turn.
  void Shoot();

 private:
  void LogShot(const std::string& outcome) const;

  bool m_Clicked = false;
  int m_FingerListener = 0;
};

}  // namespace Orvane
