/*
 * Walks a first-person test character and fires rays at tagged targets, showing damage as floating
 * text. OnFrame reads keys and mouse, turns the view and fires a shot if the finger listener noted
 * a click; OnFixedStep then moves the rigidbody with the direction and speed OnFrame left in move
 * and currentSpeed.
 */
#include "game/debug/Movement.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Finger.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FloatingTextSpawner.h"
#include "engine/render/FloatingTextStyle.h"
#include "game/debug/Enemy.h"

namespace Orvane {

using Engine::Key;
using Engine::Keyboard;
using Engine::Vector3;

namespace {
constexpr const char* TARGET_TAG = "Enemy";
// Below this length the wish counts as no movement, which also keeps the division in OnFrame away
// from zero.
constexpr float MIN_MOVE = 1e-5f;

// A raw axis from two keys each side: -1, 0 or 1.
float Axis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) {
  const bool minus = Keyboard::GetKey(negative) || Keyboard::GetKey(negativeAlt);
  const bool plus = Keyboard::GetKey(positive) || Keyboard::GetKey(positiveAlt);
  // Opposite keys held together cancel out: 1 - 1 = 0.
  return static_cast<float>(plus) - static_cast<float>(minus);
}
}  // namespace

void Movement::Describe(Engine::Schema<Movement>& s) {
  s.Field("moveSpeed", &Movement::moveSpeed).Range(0, 100, 0.5);
  s.Field("sprintSpeed", &Movement::sprintSpeed).Range(0, 100, 0.5);
  s.Field("sens", &Movement::sens).Range(0, 5000, 10);
  s.Field("sprinting", &Movement::sprinting);
  s.Field("xRotation", &Movement::xRotation).Range(-90, 90, 1);
  s.Field("critData", &Movement::critData);
}

void Movement::OnEnable() {
  // The listener only sets a flag, so the shot is fired from OnFrame, after that frame's turn.
  // Several clicks before one frame make a single shot.
  m_FingerListener = Engine::Touch::OnFingerDown().Add([this](Engine::Finger& finger) {
    // The mouse is finger 0; a click on an interface (the debug panel) is no shot.
    if (finger.m_Index == 0 && !finger.m_StartedOverUi) m_Clicked = true;
  });
}

void Movement::OnDisable() {
  Engine::Touch::OnFingerDown().Remove(m_FingerListener);
  m_FingerListener = 0;
  Engine::Mouse::SetLocked(false);
}

void Movement::OnStart() {
  rb = Get<Engine::Rigidbody>();
  const auto& children = GetSceneObject().Children();
  // The first child serves as the view; without children, shots start from the body itself.
  cam = children.empty() ? nullptr : children.front().get();
  Engine::Mouse::SetLocked(true);
}

void Movement::OnFrame() {
  // A press toggles sprinting; the key need not be held.
  if (Keyboard::GetKeyDown(Key::LeftShift)) sprinting = !sprinting;
  currentSpeed = sprinting ? sprintSpeed : moveSpeed;

  Engine::Transform& body = GetTransform();
  const float horizontal = Axis(Key::A, Key::Left, Key::D, Key::Right);
  const float vertical = Axis(Key::S, Key::Down, Key::W, Key::Up);
  const Vector3 wish = horizontal * body.Right() + vertical * body.Forward();
  const float length = glm::length(wish);
  // Scaled to length 1 so that diagonals are no faster: forward and right together have length
  // 1.414, and each part becomes 0.707.
  move = length > MIN_MOVE ? wish / length : Vector3(0.0f);

  const Engine::Vector2 mouse = Engine::Mouse::Delta() * MOUSE_AXIS_PER_PIXEL;
  const float dt = Engine::Time::DeltaTime();
  // Yaw turns the body and pitch only the view, so looking up or down does not tilt the walking
  // direction.
  body.SetLocalRotation(body.LocalRotation() * Engine::Math::Euler(Vector3(0.0f, mouse.x * sens * dt, 0.0f)));
  xRotation = std::clamp(xRotation - mouse.y * sens * dt, -90.0f, 90.0f);
  if (Engine::SceneObject* view = cam.Get()) view->GetTransform().SetLocalEulerAngles(Vector3(xRotation, 0.0f, 0.0f));

  if (m_Clicked) {
    m_Clicked = false;
    Shoot();
  }
}

void Movement::Shoot() {
  Engine::SceneObject* view = cam.Get();
  const Engine::Transform& from = view ? view->GetTransform() : GetTransform();
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(from.Position(), from.Forward(), hit, SHOT_RANGE)) {
    LogShot("nothing");
    return;
  }
  Engine::SceneObject& target = hit.m_Collider->GetSceneObject();
  if (!target.CompareTag(TARGET_TAG)) {
    LogShot(target.Name() + ", no target");
    return;
  }
  Engine::FloatingTextSpawner* spawner = Engine::FloatingTextSpawner::Current();
  if (!spawner) return;
  // A step from the hit point toward the walker, scattered a little, so numbers stand in front
  // of the target and do not stack.
  const Vector3 walker = GetTransform().Position();
  const Vector3 toWalker = walker - hit.m_Point;
  const float distance = glm::length(toWalker);
  // A hit point exactly at the walker's position has no direction, so the step is left out instead
  // of dividing by zero.
  Vector3 place = hit.m_Point + (distance > 0.0f ? toWalker / distance : Vector3(0.0f));
  const float r1 = Engine::Random::Value(), r2 = Engine::Random::Value(), r3 = Engine::Random::Value();
  // Sideways the shift is centred: a value of 0 gives -0.167 and 1 gives +0.167. The height takes
  // r2 as it is.
  place += Vector3((r1 - 0.5f) / 3.0f, r2, (r3 - 0.5f) / 3.0f);
  int damage = Engine::Random::Range(80, 100);
  const bool critical = Engine::Random::Value() > CRIT_CHANCE_ABOVE;
  // A critical hit doubles the number, 90 becoming 180, and puts "CRIT!" one unit above it.
  if (critical) {
    spawner->Spawn(place + Vector3(0.0f, 1.0f, 0.0f), "CRIT!", critData);
    damage *= 2;
  }
  // The tag alone makes a target; without an Enemy component the number is spawned with a null
  // style.
  const Enemy* enemy = target.Get<Enemy>();
  spawner->Spawn(place, std::to_string(damage), enemy ? enemy->textData : nullptr);
  LogShot(target.Name() + (critical ? ", CRIT! " : ", ") + std::to_string(damage));
}

void Movement::LogShot(const std::string& outcome) const {
  // Leaves before any formatting when debug output is off.
  if (!Engine::Log::IsEnabled(Engine::LogLevel::Debug)) return;
  const Vector3 p = GetTransform().Position();
  char where[96];
  std::snprintf(where, sizeof where, "Shot from (%.2f, %.2f, %.2f) turned %.1f, pitch %.1f: ", p.x, p.y, p.z,
                GetTransform().EulerAngles().y, xRotation);
  Engine::Log::Debug(where + outcome);
}

void Movement::OnFixedStep() {
  // Distance is speed times the fixed step: at speed 5 and a step of 0.02 the body moves 0.1
  // units. Without a rigidbody it stays put.
  if (Engine::Rigidbody* body = rb.Get())
    body->MovePosition(body->GetTransform().Position() + move * currentSpeed * Engine::Time::FixedDeltaTime());
}

}  // namespace Orvane
