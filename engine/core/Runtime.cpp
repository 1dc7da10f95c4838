/*
 * Runs one runtime from construction to teardown: each Frame advances the clock, starts newly live
 * components, takes fixed steps, calls the frame hooks and routines, renders, then carries out due
 * destruction. RefreshComponent decides whether a component is live, and SetLive applies that to
 * the update lists, the routines and the enable hooks. Hooks may enter this code again, so state
 * flags are set before a hook is called and targets are held by Ref across calls. A Scope keeps
 * this runtime current meanwhile, since those Refs resolve only then.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace Orvane::Engine {

namespace {
// At most this many fixed steps per frame: after a long stall the game slows down instead of
// spiralling into ever longer catch-up frames.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

std::atomic<size_t> g_NextStateSlot{0};
}  // namespace

// Relaxed order is enough: callers need distinct numbers, not any ordering of other memory.
size_t detail::NextRuntimeStateSlot() { return g_NextStateSlot.fetch_add(1, std::memory_order_relaxed); }

void Runtime::SetCurrent(Runtime* runtime) {
  s_Current = runtime;
  ObjectTable::s_Current = runtime ? &runtime->m_Objects : nullptr;
  Clock::s_Current = runtime ? &runtime->m_Clock : nullptr;
}

// The generator is copied from the thread's own. The new runtime stays current when the
// constructor returns.
Runtime::Runtime() : m_RandomState(Random::t_Detached) {
  SetCurrent(this);
  // Every runtime has a screen (a made-up portrait one until a window says otherwise); made now,
  // its first reader in play allocates nothing.
  Screen::Reset();
  m_ActivationScratch.reserve(256);
  m_DestroyQueue.reserve(256);
  m_DueScratch.reserve(256);
}

Runtime::~Runtime() {
  Runtime* previous = s_Current;
  // Teardown hooks need this runtime current, or their Refs into it would read as empty.
  SetCurrent(this);
  m_Scenes.UnloadAll();
  m_Routines.StopEverything();
  m_Updates.Clear();
  m_PendingStarts.clear();
  m_DestroyQueue.clear();
  // Module state goes last (the hooks above still use it), newest first; a state's destructor
  // may still look another one up.
  while (!m_States.empty()) {
    // Moved out before the pop, so the state's destructor runs when the list no longer holds it.
    std::unique_ptr<detail::RuntimeStateBase> state = std::move(m_States.back());
    m_States.pop_back();
  }
  SetCurrent(previous == this ? nullptr : previous);
}

void Runtime::AddSystem(RuntimeSystem* system) {
  if (std::find(m_Systems.begin(), m_Systems.end(), system) == m_Systems.end()) m_Systems.push_back(system);
}

void Runtime::RemoveSystem(RuntimeSystem* system) {
  m_Systems.erase(std::remove(m_Systems.begin(), m_Systems.end(), system), m_Systems.end());
}

bool Runtime::InFixedStep() const { return m_Clock.m_InFixedStep; }

void Runtime::Frame(float realDeltaTime) {
  Scope scope(*this);
  Clock& clock = m_Clock;
  clock.m_UnscaledDeltaTime = realDeltaTime;
  clock.m_RealTime += realDeltaTime;
  // Only game time is clamped; real time keeps the whole stall. With a maximum of 0.1 and a time
  // scale of 0.5, a 2 s frame adds 2 to real time and 0.05 to game time.
  const float simulated = std::min(realDeltaTime, clock.m_MaximumDeltaTime);
  clock.m_DeltaTime = simulated * clock.m_TimeScale;
  clock.m_GameTime += clock.m_DeltaTime;
  ++clock.m_FrameCount;

  for (RuntimeSystem* system : m_Systems) system->BeginFrame();
  m_Scenes.Update();
  RunPendingStarts();
  m_Updates.Flush();

  m_FixedAccumulator += clock.m_DeltaTime;
  const double fixedDt = clock.m_FixedDeltaTime;
  int steps = 0;
  // The small tolerance keeps rounding in the accumulator from putting off a step that is due.
  // With a step of 0.02, an accumulated 0.05 gives two steps and carries 0.01 over.
  while (m_FixedAccumulator + 1e-9 >= fixedDt && steps < MAX_FIXED_STEPS_PER_FRAME) {
    m_FixedAccumulator -= fixedDt;
    ++steps;
    clock.m_FixedTime += fixedDt;
    clock.m_InFixedStep = true;
    m_Updates.ForEach(UpdateLists::FIXED_STEP, [](Component& c) { c.OnFixedStep(); });
    for (RuntimeSystem* system : m_Systems) system->FixedStep(static_cast<float>(fixedDt));
    m_Routines.RunPhase(detail::WaitPhase::FixedStep);
    clock.m_InFixedStep = false;
    RunPendingStarts();
    m_Updates.Flush();
  }
  // Drops the backlog beyond one step. With a step of 0.02 and 0.30 accumulated, eight steps use
  // 0.16 and the remaining 0.14 is cut to 0.02.
  if (steps == MAX_FIXED_STEPS_PER_FRAME) m_FixedAccumulator = std::min(m_FixedAccumulator, fixedDt);

  m_Updates.ForEach(UpdateLists::FRAME, [](Component& c) { c.OnFrame(); });
  m_Routines.RunPhase(detail::WaitPhase::Frame);
  m_Updates.ForEach(UpdateLists::AFTER_FRAME, [](Component& c) { c.OnAfterFrame(); });
  for (RuntimeSystem* system : m_Systems) system->Render();
  m_Routines.RunPhase(detail::WaitPhase::EndOfFrame);
  ProcessDestroyQueue();
  m_Updates.Flush();
  m_Updates.ForgetReservations();
  for (RuntimeSystem* system : m_Systems) system->EndFrame();
}

void Runtime::CreateComponent(Component& component) {
  if (component.m_Created) return;
  Scope scope(*this);
  // Set before the hook, so a nested call for the same component returns early.
  component.m_Created = true;
  component.OnCreate();
}

void Runtime::RefreshComponent(Component& component) {
  const bool live = component.m_Enabled && !component.m_Destroyed && component.m_Created &&
                    component.m_Owner->ActiveInHierarchy() && !component.m_Owner->IsDestroyQueued();
  // Acting only on a change keeps OnEnable and OnDisable in pairs, however often this is called.
  if (live == component.m_Live) return;
  Scope scope(*this);
  SetLive(component, live);
}

void Runtime::SetLive(Component& component, bool live) {
  component.m_Live = live;
  if (live) {
    // The first time live, a component only queues for its start and joins the update lists in
    // RunPendingStarts, so OnEnable comes before OnStart. Once started, it rejoins the lists here
    // directly.
    if (!component.m_Started && !component.m_StartQueued) {
      component.m_StartQueued = true;
      m_PendingStarts.push_back(Ref<Component>(&component));
    }
    if (component.m_Started) m_Updates.Add(component);
    component.OnEnable();
  } else {
    m_Updates.Remove(component);
    m_Routines.StopAll(&component);
    component.OnDisable();
  }
}

void Runtime::RunPendingStarts() {
  if (m_PendingStarts.empty()) return;
  Scope scope(*this);
  // OnStart may enable further components; they are appended and started in the same pass.
  for (size_t i = 0; i < m_PendingStarts.size(); ++i) {
    Component* c = m_PendingStarts[i].Get();
    if (!c) continue;
    // Cleared even when the start is skipped, so a component disabled before its start is queued
    // again when it next goes live.
    c->m_StartQueued = false;
    if (!c->m_Live || c->m_Started) continue;
    c->m_Started = true;
    m_Updates.Add(*c);
    c->OnStart();
  }
  m_PendingStarts.clear();
}

void Runtime::QueueDestroy(Object& target, float delay) {
  if (delay <= 0.0f) {
    if (auto* object = dynamic_cast<SceneObject*>(&target))
      object->m_DestroyRequested = true;
    else if (auto* component = dynamic_cast<Component*>(&target))
      component->m_DestroyRequested = true;
  }
  // Even without a delay the target lives on until the queue is processed. A delay of 2 queued at
  // game time 10 falls due in the first frame whose game time reaches 12.
  m_DestroyQueue.push_back({Ref<Object>(&target), GameTimeD() + std::max(0.0f, delay)});
}

void Runtime::ProcessDestroyQueue() {
  if (m_DestroyQueue.empty()) return;
  const double now = GameTimeD();
  // OnDestroy may queue more destruction; entries added now wait for the next frame.
  std::vector<PendingDestroy>& due = m_DueScratch;
  due.clear();
  auto keep = std::remove_if(m_DestroyQueue.begin(), m_DestroyQueue.end(), [&](const PendingDestroy& p) {
    if (!p.target) return true;
    if (p.time > now) return false;
    due.push_back(p);
    return true;
  });
  m_DestroyQueue.erase(keep, m_DestroyQueue.end());
  for (PendingDestroy& p : due) {
    Object* target = p.target.Get();
    // A target queued twice, or destroyed along with an earlier entry's, is already gone here.
    if (!target) continue;
    if (auto* object = dynamic_cast<SceneObject*>(target))
      DestroyNow(*object);
    else if (auto* component = dynamic_cast<Component*>(target))
      DestroyNow(*component);
  }
}

void Runtime::RefreshHierarchy(SceneObject& object) {
  Scope scope(*this);
  // Gather first, then call: hooks may activate, deactivate or restructure the hierarchy, and
  // refresh further objects on top of this batch.
  const size_t base = m_ActivationScratch.size();
  object.RefreshActiveInHierarchy(m_ActivationScratch);
  const size_t end = m_ActivationScratch.size();
  for (size_t i = base; i < end; ++i)
    if (Component* c = m_ActivationScratch[i].Get()) RefreshComponent(*c);
  // The scratch list works as a stack. If the outer batch fills 0 to 2, a nested call appends from
  // 3 and cuts back to 3, leaving the outer entries intact.
  m_ActivationScratch.resize(base);
}

// Hooks called below may add components or children, so the loops go by index.
void Runtime::DisableForDestroy(SceneObject& object) {
  for (size_t i = 0; i < object.m_Components.size(); ++i) RefreshComponent(*object.m_Components[i]);
  for (size_t i = 0; i < object.m_Children.size(); ++i) {
    SceneObject& child = *object.m_Children[i];
    // Marked before the recursion, so RefreshComponent finds the child's components no longer live
    // and disables them.
    child.m_DestroyQueued = true;
    DisableForDestroy(child);
  }
}

void Runtime::NotifyDestroy(SceneObject& object) {
  // Children are notified before their parent's own components.
  for (size_t i = 0; i < object.m_Children.size(); ++i) NotifyDestroy(*object.m_Children[i]);
  for (size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& c = *object.m_Components[i];
    if (c.m_Destroyed) continue;
    c.m_Destroyed = true;
    // Catches a component that went live after the disabling pass, so OnDisable still precedes
    // OnDestroy.
    RefreshComponent(c);
    if (c.m_Created) c.OnDestroy();
  }
}

void Runtime::DestroyNow(SceneObject& object) {
  Scope scope(*this);
  Ref<SceneObject> self(&object);
  object.m_DestroyQueued = true;
  DisableForDestroy(object);
  NotifyDestroy(object);
  // A hook may already have destroyed the object, and then the reference must not be touched.
  if (!self) return;
  // Hooks above may have moved the object; take it from wherever it is now.
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* parent = object.m_Parent) {
    auto& siblings = parent->m_Children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == &object) {
        // Ownership leaves the list before the erase; the object is freed on return, with the
        // sibling list already consistent and this runtime still current.
        owned = std::move(*it);
        siblings.erase(it);
        break;
      }
  } else {
    owned = object.m_Scene->DetachRoot(object);
  }
}

void Runtime::DestroyNow(Component& component) {
  // Also stops a component whose own OnDestroy asks for its destruction again.
  if (component.m_Destroyed) return;
  Scope scope(*this);
  Ref<Component> self(&component);
  component.m_Destroyed = true;
  RefreshComponent(component);
  if (component.m_Created) component.OnDestroy();
  if (!self) return;
  auto& list = component.m_Owner->m_Components;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &component) {
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      break;
    }
}

}  // namespace Orvane::Engine
