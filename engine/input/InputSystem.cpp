#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touch.h"

namespace Orvane::Engine {

InputSystem::InputSystem() {
  Reset();
  // The queue and this system trade their event buffers each frame: both get room up front.
  constexpr size_t EVENTS = 64;
  InputQueue::Reserve(EVENTS);
  m_Events.reserve(EVENTS);
  m_Downs.reserve(Touch::Fingers().capacity());
  m_Ups.reserve(Touch::Fingers().capacity());
}

InputSystem::~InputSystem() {
  if (Runtime* runtime = Runtime::Current()) runtime->RemoveSystem(this);
  Reset();
}

void InputSystem::Reset() {
  Touch::Reset();
  Keyboard::Reset();
  Mouse::Reset();
  InputQueue::Clear();
  InputInjector::Clear();
}

void InputSystem::BeginFrame() {
  InputInjector::Step();
  Touch::ReleaseLifted();
  Keyboard::BeginFrame();
  Mouse::BeginFrame();
  const float dt = Time::UnscaledDeltaTime();
  Touch::State& touch = Touch::Current();
  for (Finger* f : touch.m_Fingers) {
    f->m_LastScreenPosition = f->m_ScreenPosition;
    f->m_Age += dt;
  }

  m_Downs.clear();
  m_Ups.clear();
  InputQueue::TakeAll(m_Events);
  if (m_EventHook) m_EventHook(m_Events);
  for (const InputQueue::Event& e : m_Events) Apply(e);

  // Listeners may queue input; it applies next frame, so the lists below hold still meanwhile.
  for (Finger* f : m_Downs) touch.m_FingerClaim.Raise(*f);
  for (Finger* f : m_Downs) touch.m_FingerDown.Raise(*f);
  if (!touch.m_Fingers.empty()) touch.m_Gesture.Raise(touch.m_Fingers);
  for (Finger* f : m_Ups) touch.m_FingerUp.Raise(*f);
}

void InputSystem::Apply(const InputQueue::Event& e) {
  using Type = InputQueue::Event::Type;
  switch (e.m_Type) {
    case Type::FingerDown: {
      if (Finger* f = Touch::FindFinger(e.m_Id); f && f->m_Set) {
        // A second down without an up between (a lost event): the finger just moved.
        f->m_ScreenPosition = e.m_Position;
        break;
      }
      Finger* f = Touch::NewFinger();
      f->m_Index = e.m_Id;
      f->m_ScreenPosition = f->m_LastScreenPosition = f->m_StartScreenPosition = e.m_Position;
      f->m_Set = true;
      m_Downs.push_back(f);
      break;
    }
    case Type::FingerMove:
    case Type::FingerUp: {
      Finger* f = Touch::FindFinger(e.m_Id);
      // Moves and ups of a finger that is not down (lost downs, a window focus change) go.
      if (!f || !f->m_Set) break;
      f->m_ScreenPosition = e.m_Position;
      if (e.m_Type == Type::FingerUp) {
        f->m_Set = false;
        m_Ups.push_back(f);
      }
      break;
    }
    case Type::KeyDown:
      Keyboard::Press(e.m_Key);
      break;
    case Type::KeyUp:
      Keyboard::Release(e.m_Key);
      break;
    case Type::MouseMove:
      Mouse::Move(e.m_Position);
      break;
  }
}

}  // namespace Orvane::Engine
