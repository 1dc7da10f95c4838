/*
 * Keeps the lock request and its suspension as separate flags, so ending a suspension brings back
 * a lock still asked for without another SetLocked call.
 */
#include "engine/input/Mouse.h"

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

Mouse::State& Mouse::Current() { return Runtime::CurrentState<State>(); }

Vector2 Mouse::Delta() { return Current().m_Delta; }
void Mouse::SetLocked(bool locked) { Current().m_Locked = locked; }
void Mouse::SetLockSuspended(bool suspended) { Current().m_Suspended = suspended; }
bool Mouse::IsLocked() { return Current().m_Locked && !Current().m_Suspended; }
bool Mouse::IsLockRequested() { return Current().m_Locked; }

}  // namespace Orvane::Engine
