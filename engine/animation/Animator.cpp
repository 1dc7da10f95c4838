/*
 * Plays a controller's states over time and writes the result into the scene. Setters and Play
 * change values or the state, then Advance takes transitions, moves normalised time, fires events
 * and leaves the pose to ApplyPose. EnsureController rebuilds values, state and bindings when the
 * controller or its version differs from the bound one. ResolveBindings flattens the tracks and
 * events of all states into shared arrays, which FireEvents and ApplyPose index through the
 * current state. Both of these call out to other components, so they compare m_Serial before going
 * on. Idle, Sleep and Wake decide whether the animator stays on the update list.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/IAnimatedProperties.h"
#include "engine/assets/Schema.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Orvane::Engine {

namespace {
// Transitions one frame may take: enough for a chain through pass-through states, few enough
// that two states whose conditions send each other back and forth cannot stall a frame.
constexpr int MAX_TRANSITIONS_PER_FRAME = 8;
// A speed typed by mistake (1e9) must not turn one frame into a billion event calls.
constexpr int64_t MAX_LOOPS_PER_FRAME = 4096;
// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string EMPTY;

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// Works in double, which holds every int32_t and float exactly, so one function serves all
// parameter types. A not-a-number value fails every test except NotEqual.
bool Compare(double value, AnimatorConditionMode mode, double threshold) {
  switch (mode) {
    case AnimatorConditionMode::Greater:
      return value > threshold;
    case AnimatorConditionMode::Less:
      return value < threshold;
    case AnimatorConditionMode::Equals:
      return value == threshold;
    case AnimatorConditionMode::NotEqual:
      return value != threshold;
  }
  return false;
}
}  // namespace

void Animator::Describe(Schema<Animator>& s) {
  s.Field("m_Controller", &Animator::m_Controller);
  s.Field("m_Speed", &Animator::m_Speed);
}

// `make` runs only for a key not seen before, so a fault repeated on each frame costs a short
// search and builds no string. Keys are kept for the animator's whole life: a rebind does not make
// an old warning appear again.
template <class F>
void Animator::WarnOnce(uint32_t key, F&& make) const {
  if (std::find(m_Warned.begin(), m_Warned.end(), key) != m_Warned.end()) return;
  m_Warned.push_back(key);
  Log::Warning("Animator on \"" + GetSceneObject().Path() + "\": " + make());
}

// --- Life cycle ---

void Animator::OnCreate() {
  // This already enters the default state, but writes no pose, because Enter poses only once the
  // bindings are resolved.
  if (EnsureController()) ReserveBindings();
}

// The runtime puts an enabled component back on its lists, so a sleeping one is awake again.
void Animator::OnEnable() {
  m_Sleeping = false;
  m_Settled = false;
}

void Animator::OnStart() {
  if (!EnsureController()) return;
  // The order matters: ApplyPose returns at once while m_BindingsResolved is false.
  ResolveBindings();
  ApplyPose();
}

void Animator::OnFrame() {
  Advance(Time::DeltaTime());
  // Idle is asked after Advance because it relies on m_Settled, which the advance has just worked
  // out.
  if (Idle()) Sleep();
}

void Animator::SetController(AnimatorController* controller) {
  m_Controller = controller;
  // Forgetting the bound controller makes EnsureController rebuild even when the same controller
  // is passed again, so this also serves as a restart.
  m_Bound = nullptr;
  EnsureController();
  Wake();
}

void Animator::SetSpeed(float speed) {
  // An unchanged speed must not wake the animator, or a caller that sets it on each frame would
  // keep it from sleeping.
  if (speed == m_Speed) return;
  m_Speed = speed;
  Wake();
}

// Called at the head of the operations that change or advance the animator, so the usual case is
// just the pointer and version comparison below. A rebuild resets parameters, state and time,
// since indices into the old tables mean nothing in new ones.
bool Animator::EnsureController() {
  if (!m_Controller) {
    // The controller is gone but its tables are still bound. Raising m_Serial tells an event or
    // pose loop further up the stack to stop using them.
    if (m_Bound) {
      m_Bound = nullptr;
      m_State = -1;
      m_Values.clear();
      m_BindingsResolved = false;
      ++m_Serial;
    }
    return false;
  }
  if (m_Bound == m_Controller && m_BoundVersion == m_Controller->Version()) return true;

  // Assets made in code may not have been prepared by the asset database.
  auto report = [this](const LoadIssues& issues) {
    for (const std::string& e : issues.Errors()) Log::Error("Animator on \"" + GetSceneObject().Path() + "\": " + e);
  };
  if (!m_Controller->IsPrepared()) {
    LoadIssues issues;
    issues.SetFile(m_Controller->AssetName());
    m_Controller->Prepare(issues);
    report(issues);
  }
  for (const AnimatorState& state : m_Controller->m_States)
    if (state.m_Clip && !state.m_Clip->IsPrepared()) {
      LoadIssues issues;
      issues.SetFile(state.m_Clip->AssetName());
      state.m_Clip->Prepare(issues);
      report(issues);
    }

  m_Bound = m_Controller;
  // Read after Prepare, which raises the version. A number taken before it would look stale on the
  // next call and reset the animator again.
  m_BoundVersion = m_Controller->Version();
  m_Values.assign(m_Controller->m_Parameters.size(), Value{});
  for (size_t i = 0; i < m_Values.size(); ++i) {
    const AnimatorParameter& p = m_Controller->m_Parameters[i];
    m_Values[i].f = p.m_Default;
    // The default is kept in both forms. For an int, 2.6 is rounded to 3; for a bool or trigger
    // anything other than 0 becomes 1, so a trigger can start out set.
    m_Values[i].i = p.m_Type == AnimatorParameterType::Int ? static_cast<int32_t>(std::lround(p.m_Default))
                                                           : (p.m_Default != 0.0f ? 1 : 0);
  }
  // Cleared before Enter below, so that Enter cannot pose the new state through bindings made for
  // the old controller.
  m_BindingsResolved = false;
  m_State = -1;
  m_Time = 0.0;
  ++m_Serial;
  // Once started, bindings are resolved before the default state is entered, so Enter can pose it
  // at once. Before the start this is left to OnStart, or to an Advance that comes earlier.
  if (HasStarted()) ResolveBindings();
  if (m_Controller->DefaultState() >= 0) Enter(m_Controller->DefaultState(), 0.0);
  return true;
}

// --- Parameters ---

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  const int p = m_Bound ? m_Bound->FindParameter(name) : -1;
  if (p >= 0 && m_Bound->m_Parameters[static_cast<size_t>(p)].m_Type == type) return p;
  // The type is part of the key, so asking for one name as a float and as a bool warns once for
  // each. A parameter of the wrong type counts as missing.
  WarnOnce(AnimatorController::HashName(name) ^ static_cast<uint32_t>(type), [&] {
    return std::string("no ") + ParameterTypeName(type) + " parameter named \"" + std::string(name) + "\"" +
           (m_Bound ? " in controller \"" + m_Bound->AssetName() + "\"" : std::string(" (no controller)"));
  });
  return -1;
}

// The pointer leads into m_Values, which a rebind refills, so it must be used at once and not
// kept.
Animator::Value* Animator::MutableValue(std::string_view name, AnimatorParameterType type) {
  EnsureController();
  const int p = ParameterIndex(name, type);
  return p < 0 ? nullptr : &m_Values[static_cast<size_t>(p)];
}

void Animator::SetFloat(std::string_view name, float value) {
  Value* v = MutableValue(name, AnimatorParameterType::Float);
  // Writing the value already held wakes nothing, so a caller may set a parameter on every frame
  // and the animator can still sleep.
  if (!v || v->f == value) return;
  v->f = value;
  Wake();
}

float Animator::GetFloat(std::string_view name) const {
  const int p = ParameterIndex(name, AnimatorParameterType::Float);
  return p < 0 ? 0.0f : m_Values[static_cast<size_t>(p)].f;
}

void Animator::SetInteger(std::string_view name, int32_t value) {
  Value* v = MutableValue(name, AnimatorParameterType::Int);
  if (!v || v->i == value) return;
  v->i = value;
  Wake();
}

int32_t Animator::GetInteger(std::string_view name) const {
  const int p = ParameterIndex(name, AnimatorParameterType::Int);
  return p < 0 ? 0 : m_Values[static_cast<size_t>(p)].i;
}

void Animator::SetBool(std::string_view name, bool value) {
  Value* v = MutableValue(name, AnimatorParameterType::Bool);
  if (!v || (v->i != 0) == value) return;
  v->i = value ? 1 : 0;
  Wake();
}

bool Animator::GetBool(std::string_view name) const {
  const int p = ParameterIndex(name, AnimatorParameterType::Bool);
  return p >= 0 && m_Values[static_cast<size_t>(p)].i != 0;
}

void Animator::SetTrigger(std::string_view name) {
  Value* v = MutableValue(name, AnimatorParameterType::Trigger);
  // A trigger that is already set has had its transitions tried, or will have them tried by the
  // next advance, so there is no need to wake.
  if (!v || v->i != 0) return;
  v->i = 1;
  Wake();
}

void Animator::ResetTrigger(std::string_view name) {
  // No Wake here: a trigger condition passes only while the trigger is set, so clearing it cannot
  // let a transition go.
  if (Value* v = MutableValue(name, AnimatorParameterType::Trigger)) v->i = 0;
}

bool Animator::HasParameter(std::string_view name) const { return m_Bound && m_Bound->FindParameter(name) >= 0; }

// --- States ---

void Animator::Play(std::string_view stateName, float normalizedTime) {
  EnsureController();
  const int state = m_Bound ? m_Bound->FindState(stateName) : -1;
  if (state < 0) {
    WarnOnce(AnimatorController::HashName(stateName) ^ 0x5eedu, [&] {
      return "Play: no state named \"" + std::string(stateName) + "\"" +
             (m_Bound ? " in controller \"" + m_Bound->AssetName() + "\"" : std::string(" (no controller)"));
    });
    return;
  }
  // Negative and not-a-number times become 0. Times above 1 are kept: 2.5 in a looping state means
  // two loops done and the pose at the middle of the clip.
  Enter(state, std::max(0.0f, normalizedTime));
  Wake();
}

const std::string& Animator::CurrentStateName() const {
  return m_Bound && m_State >= 0 ? m_Bound->m_States[static_cast<size_t>(m_State)].m_Name : EMPTY;
}

// Raises m_Serial even when the state is entered again from itself, since time has jumped and a
// running event loop must stop. During an advance the pose is left to its end, so a chain of
// transitions poses only the state it stops in.
void Animator::Enter(int state, double normalizedTime) {
  m_State = state;
  m_Time = normalizedTime;
  m_IncludeStart = true;
  m_Settled = false;
  m_PoseDirty = true;
  ++m_Serial;
  if (!m_InAdvance && m_BindingsResolved) ApplyPose();
}

const AnimationClip* Animator::Clip() const { return m_Bound->m_States[static_cast<size_t>(m_State)].m_Clip; }

bool Animator::Loops() const {
  const AnimatorState& state = m_Bound->m_States[static_cast<size_t>(m_State)];
  // The state's setting wins over the clip's own flag, so one clip can loop in one state and play
  // once in another.
  if (state.m_Loop == AnimatorLoop::Clip) return state.m_Clip && state.m_Clip->m_Loop;
  return state.m_Loop == AnimatorLoop::Loop;
}

double Animator::Rate() const {
  const AnimationClip* clip = Clip();
  if (!clip) return 0.0;
  // Seconds become normalised time by dividing by the clip length. With m_Speed 2, a state speed
  // of 1.5 and a clip of 6 seconds the rate is 3 / 6 = 0.5, so the clip takes 2 seconds.
  double speed = static_cast<double>(m_Speed) * m_Bound->m_States[static_cast<size_t>(m_State)].m_Speed;
  const int parameter = m_Bound->State(m_State).speedParameter;
  if (parameter >= 0) speed *= m_Values[static_cast<size_t>(parameter)].f;
  // Negative and not-a-number speeds stop the state: clips do not play backwards.
  return speed > 0.0 && std::isfinite(speed) ? speed / clip->m_Length : 0.0;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  // All conditions must hold, and an empty run holds by itself, which is how a transition with
  // only an exit time goes. The indices were checked when the controller was prepared.
  const AnimatorController::Condition* conditions = m_Bound->Conditions() + t.firstCondition;
  for (uint32_t c = 0; c < t.conditionCount; ++c) {
    const AnimatorController::Condition& condition = conditions[c];
    const Value& v = m_Values[static_cast<size_t>(condition.parameter)];
    bool holds = false;
    switch (condition.type) {
      case AnimatorParameterType::Float:
        holds = Compare(v.f, condition.mode, condition.threshold);
        break;
      case AnimatorParameterType::Int:
        // Greater and Less keep a fractional threshold, so 3 is greater than 2.5. Equality needs a
        // whole number, so a threshold of 2.5 is rounded to 3 and then matches the value 3.
        holds = condition.mode == AnimatorConditionMode::Greater || condition.mode == AnimatorConditionMode::Less
                    ? Compare(v.i, condition.mode, condition.threshold)
                    : Compare(v.i, condition.mode, static_cast<double>(std::lround(condition.threshold)));
        break;
      case AnimatorParameterType::Bool:
        holds = Compare(v.i != 0, condition.mode, condition.threshold != 0.0f);
        break;
      case AnimatorParameterType::Trigger:
        // Mode and threshold play no part for a trigger.
        holds = v.i != 0;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// The first match wins: any-state transitions in list order, then the state's own in list order.
const AnimatorController::Transition* Animator::ReadyTransition() const {
  const AnimatorController::Transition* all = m_Bound->Transitions();
  for (uint32_t i = 0; i < m_Bound->AnyStateCount(); ++i) {
    const AnimatorController::Transition& t = all[i];
    if (t.to == m_State && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t)) return &t;
  }
  const AnimatorController::StateInfo& state = m_Bound->State(m_State);
  for (uint32_t i = 0; i < state.transitionCount; ++i) {
    const AnimatorController::Transition& t = all[state.firstTransition + i];
    // m_Time keeps its whole loops, so once a looping state has passed an exit time of 0.75 this
    // test stays true. If the conditions first hold at 1.2, the transition goes at once and does
    // not wait for 1.75.
    if (t.hasExitTime && m_Time < t.exitTime) continue;
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

// Finds the earliest exit in the span after `from` up to and including `to`; one at `from` itself
// was already tried by ReadyTransition. With a span of 0.5 to 1.2 and exits at 1.0 and 0.8, `at`
// becomes 0.8. On a tie the earlier in the list wins, and `at` is left alone when nothing is
// found.
const AnimatorController::Transition* Animator::ExitTransition(double from, double to, double& at) const {
  const AnimatorController::Transition* all = m_Bound->Transitions();
  const AnimatorController::StateInfo& state = m_Bound->State(m_State);
  const AnimatorController::Transition* first = nullptr;
  for (uint32_t i = 0; i < state.transitionCount; ++i) {
    const AnimatorController::Transition& t = all[state.firstTransition + i];
    if (!t.hasExitTime || t.exitTime <= from || t.exitTime > to) continue;
    if (first && t.exitTime >= at) continue;
    if (!ConditionsHold(t)) continue;
    first = &t;
    at = t.exitTime;
  }
  return first;
}

// Uses up only the triggers this transition tests; others stay set for later transitions.
void Animator::Take(const AnimatorController::Transition& t) {
  const AnimatorController::Condition* conditions = m_Bound->Conditions() + t.firstCondition;
  for (uint32_t c = 0; c < t.conditionCount; ++c)
    if (conditions[c].type == AnimatorParameterType::Trigger)
      m_Values[static_cast<size_t>(conditions[c].parameter)].i = 0;
  Enter(t.to, 0.0);
}

// --- The frame ---

void Animator::Advance(float deltaTime) {
  // An event handler may call Advance on the animator that is firing it. The inner call is
  // ignored, as the outer one still holds the time and position of this frame.
  if (m_InAdvance) return;
  if (!EnsureController() || m_State < 0) {
    m_Settled = true;
    return;
  }
  if (!m_BindingsResolved) ResolveBindings();
  m_InAdvance = true;
  // A negative or not-a-number step counts as 0: no time passes, but transitions are still tried.
  double remaining = deltaTime > 0.0f ? deltaTime : 0.0;
  m_Settled = false;
  // Up to eight passes may take a transition, and the ninth only lets time run. If the limit is
  // reached m_Settled stays false, so the animator stays awake and tries again on the next frame.
  for (int step = 0; step <= MAX_TRANSITIONS_PER_FRAME; ++step) {
    if (step < MAX_TRANSITIONS_PER_FRAME) {
      if (const AnimatorController::Transition* t = ReadyTransition()) {
        Take(*t);
        // Transitions that are ready take no time, so `remaining` passes whole to the next state.
        continue;
      }
      m_Settled = true;
    }
    const double rate = Rate();
    if (rate <= 0.0 || remaining <= 0.0) break;
    const double from = m_Time, to = from + remaining * rate;
    double at = to;
    const AnimatorController::Transition* exit =
        step < MAX_TRANSITIONS_PER_FRAME ? ExitTransition(from, to, at) : nullptr;
    const uint32_t serial = m_Serial;
    if (!FireEvents(from, at)) {
      // An event switched the animator off, played another state or rebound it: what it did
      // stands, and the rest of the frame is dropped.
      m_Settled = false;
      // With the serial unchanged the handler only switched the animator off, and the pose must
      // catch up with the event's time. In the other cases Enter or ResolveBindings has marked the
      // pose itself.
      if (m_Serial == serial) m_PoseDirty = true;
      break;
    }
    // FireEvents leaves m_Time at the last event that fired, so it is moved on to the end of the
    // span here.
    m_Time = at;
    m_IncludeStart = false;
    m_PoseDirty = true;
    if (!exit) break;
    // Keeps the share of time not yet used. With 0.2 s left at rate 2 from 0.8, `to` is 1.2; an
    // exit at 0.9 leaves 0.3 / 0.4 = 0.75 of it, so the next state gets 0.15 s.
    remaining *= (to - at) / (to - from);
    Take(*exit);
  }
  // Cleared before posing, so that a Play() from an enable hook run by ApplyPose writes its own
  // pose at once.
  m_InAdvance = false;
  if (m_PoseDirty) ApplyPose();
}

// Fires the events between the two times in order and returns false when a handler changed the
// state or bindings, or switched the animator off. The caller must have a clip in the current
// state, which a rate above 0 ensures.
bool Animator::FireEvents(double from, double to) {
  const AnimationClip* clip = Clip();
  const std::vector<AnimationEvent>& events = clip->SortedEvents();
  if (events.empty()) return true;
  // Copied, because a handler may rebuild m_StateBindings.
  const StateBinding binding = m_StateBindings[static_cast<size_t>(m_State)];
  const uint32_t serial = m_Serial;
  const bool wasLive = IsActiveAndEnabled();
  const bool loops = Loops();
  // A looping span from 1.75 to 3.25 covers loops 1, 2 and 3. An event at 0.5 falls at 1.5, 2.5
  // and 3.5, and only 2.5 lies inside. A state that plays once has loop 0 alone.
  int64_t firstLoop = loops ? static_cast<int64_t>(std::floor(from)) : 0;
  const int64_t lastLoop = loops ? static_cast<int64_t>(std::floor(to)) : 0;
  if (lastLoop - firstLoop >= MAX_LOOPS_PER_FRAME) {
    WarnOnce(0x9e3779b9u, [&] {
      return "state \"" + CurrentStateName() + "\" passes more than " + std::to_string(MAX_LOOPS_PER_FRAME) +
             " loops in one frame; the events of the earlier loops are dropped";
    });
    // Keeps the latest loops: from 0 to 5000 the start moves to 905, which leaves exactly 4096
    // loops.
    firstLoop = lastLoop - MAX_LOOPS_PER_FRAME + 1;
  }
  for (int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
    for (size_t i = 0; i < events.size(); ++i) {
      const double at = static_cast<double>(loop) + events[i].m_Time;
      if (at > to) break;
      // An event exactly at `from` fired at the end of the previous span, so it is passed over
      // unless the state was just entered.
      if (at < from || (at == from && !m_IncludeStart)) continue;
      const EventBinding& event = m_Events[binding.firstEvent + i];
      if (loops && event.repeatsStart) continue;
      // Set before the calls, so a handler that reads NormalizedTime() sees the time of its event.
      m_Time = at;
      for (uint32_t k = 0; k < event.targetCount; ++k) {
        const EventTarget target = m_EventTargets[event.firstTarget + k];
        if (Component* component = target.component.Get()) (*target.call)(*component);
        // Checked after each call and before `event` is read again, because a rebind has emptied
        // the array it refers to. An animator that was already disabled and is advanced by hand is
        // not stopped for being disabled.
        if (m_Serial != serial || (wasLive && !IsActiveAndEnabled())) return false;
      }
    }
  }
  return true;
}

void Animator::ApplyPose() {
  m_PoseDirty = false;
  if (!m_Bound || m_State < 0 || !m_BindingsResolved) return;
  const AnimationClip* clip = Clip();
  if (!clip) return;
  // A looping time of 2.25 gives phase 0.25, and exactly 1.0 gives 0, the start of the next loop.
  // A state that plays once holds its end: 1.3 becomes 1.
  const double phase = Loops() ? m_Time - std::floor(m_Time) : std::clamp(m_Time, 0.0, 1.0);
  const float seconds = static_cast<float>(phase) * clip->m_Length;
  const StateBinding binding = m_StateBindings[static_cast<size_t>(m_State)];
  const uint32_t serial = m_Serial;
  const bool watched = Runtime::CurrentPictureWatched();
  for (uint32_t k = 0; k < binding.trackCount; ++k) {
    TrackBinding& b = m_Tracks[binding.firstTrack + k];
    SceneObject* object = b.object.Get();
    if (b.dead || !object || (b.onlyDrawn && !watched)) continue;
    const AnimationTrack& track = clip->m_Tracks[b.track];
    float v[4];
    clip->Sample(b.track, seconds, v);
    Transform& transform = object->GetTransform();
    switch (track.m_Property) {
      case TrackProperty::Position:
        transform.SetLocalPosition(Vector3(v[0], v[1], v[2]));
        break;
      case TrackProperty::Rotation:
        transform.SetLocalRotation(Quaternion(v[3], v[0], v[1], v[2]));
        break;
      case TrackProperty::EulerRotation:
        transform.SetLocalRotation(Math::Euler(Vector3(v[0], v[1], v[2])));
        break;
      case TrackProperty::Scale:
        transform.SetLocalScale(Vector3(v[0], v[1], v[2]));
        break;
      case TrackProperty::Active:
        // Set only on a real change, with samples from 0.5 up meaning on, so that hooks do not run
        // again for each pose.
        if (object->ActiveSelf() != (v[0] >= 0.5f)) {
          object->SetActive(v[0] >= 0.5f);
          // Enable and disable hooks ran: they may have changed this animator.
          if (m_Serial != serial) return;
        }
        break;
      case TrackProperty::Float:
      case TrackProperty::Color: {
        if (!b.component.Get()) break;
        const bool known = track.m_Property == TrackProperty::Float
                               ? b.properties->SetAnimatedFloat(track.m_Name, v[0])
                               : b.properties->SetAnimatedColor(track.m_Name, Color(v[0], v[1], v[2], v[3]));
        // Whether the component knows the property shows only when it is set. The track is then
        // marked dead and passed over until the bindings are resolved again.
        if (!known) {
          b.dead = true;
          WarnOnce(AnimatorController::HashName(clip->AssetName()) ^ (b.track * 2654435761u), [&] {
            return "clip \"" + clip->AssetName() + "\": field \"m_Tracks[" + std::to_string(b.track) +
                   "].m_Name\": component \"" + track.m_Component + "\" has no animated property \"" + track.m_Name +
                   "\"; the track is skipped";
          });
        }
        break;
      }
    }
  }
}

// --- Bindings ---

void Animator::Rebind() {
  if (EnsureController()) ResolveBindings();
  // ResolveBindings only marks the pose as out of date, so a sleeping animator must wake for the
  // next advance to write it.
  Wake();
}

// Counts for the fullest case, with every track usable and every component answering every event.
// ResolveBindings empties these vectors with clear(), which keeps their room.
void Animator::ReserveBindings() {
  size_t tracks = 0, events = 0;
  for (const AnimatorState& state : m_Bound->m_States)
    if (const AnimationClip* clip = state.m_Clip) {
      tracks += clip->m_Tracks.size();
      events += clip->SortedEvents().size();
    }
  m_StateBindings.reserve(m_Bound->m_States.size());
  m_Tracks.reserve(tracks);
  m_Events.reserve(events);
  // An event calls its operation on every component of the object that has one.
  m_EventTargets.reserve(events * GetSceneObject().Components().size());
}

namespace {
// Whether `object` and everything below it hold components, and only components that are only
// drawn: where they stand matters to the picture alone. An object with no component is a point
// others may read (a muzzle, a spawn point), so it counts as read.
bool OnlyDrawnBelow(const SceneObject& object) {
  if (object.Components().empty()) return false;
  for (const auto& c : object.Components())
    if (!c->IsOnlyDrawn()) return false;
  for (const auto& child : object.Children())
    if (!OnlyDrawnBelow(*child)) return false;
  return true;
}
}  // namespace

// Lays the bindings out state after state: if the first state binds 3 tracks and the second 2,
// their firstTrack values are 0 and 3. States that share a clip get entries of their own. Needs a
// bound controller.
void Animator::ResolveBindings() {
  ++m_Serial;
  m_BindingsResolved = true;
  m_PoseDirty = true;
  m_Tracks.clear();
  m_Events.clear();
  m_EventTargets.clear();
  m_StateBindings.assign(m_Bound->m_States.size(), StateBinding{});
  SceneObject& self = GetSceneObject();
  for (size_t s = 0; s < m_Bound->m_States.size(); ++s) {
    const AnimationClip* clip = m_Bound->m_States[s].m_Clip;
    StateBinding& binding = m_StateBindings[s];
    binding.firstTrack = static_cast<uint32_t>(m_Tracks.size());
    binding.firstEvent = static_cast<uint32_t>(m_Events.size());
    if (!clip) continue;
    auto warn = [&](uint32_t salt, std::string field, std::string problem) {
      WarnOnce(AnimatorController::HashName(clip->AssetName()) ^ salt ^ AnimatorController::HashName(field),
               [&] { return "clip \"" + clip->AssetName() + "\": field \"" + field + "\": " + problem; });
    };

    for (size_t i = 0; i < clip->m_Tracks.size(); ++i) {
      // Skipped tracks make positions in m_Tracks differ from those in the clip, so each binding
      // stores its clip index.
      if (!clip->IsTrackUsable(i)) continue;
      const AnimationTrack& track = clip->m_Tracks[i];
      const std::string field = "m_Tracks[" + std::to_string(i) + "]";
      SceneObject* target = &self;
      if (!track.m_Path.empty()) {
        Transform* found = self.GetTransform().Find(track.m_Path);
        if (!found) {
          warn(1, field + ".m_Path", "no child \"" + track.m_Path + "\"; the track is skipped");
          continue;
        }
        target = &found->GetSceneObject();
      }
      TrackBinding b{static_cast<uint32_t>(i), Ref<SceneObject>(target), {}, nullptr, false};
      if (track.m_Property == TrackProperty::Float || track.m_Property == TrackProperty::Color) {
        for (const auto& c : target->Components()) {
          if (c->TypeName() != track.m_Component) continue;
          // A component with the right type name but without the interface does not end the
          // search; a later one of that name may have it.
          if (auto* properties = dynamic_cast<IAnimatedProperties*>(c.get())) {
            b.component = Ref<Component>(c.get());
            b.properties = properties;
            break;
          }
        }
        if (!b.properties) {
          warn(2, field + ".m_Component",
               "\"" + target->Name() + "\" has no component \"" + track.m_Component +
                   "\" with animated properties; the track is skipped");
          continue;
        }
        b.onlyDrawn = b.component->IsOnlyDrawn();
      } else if (track.m_Property != TrackProperty::Active) {
        // Switching an object on or off runs hooks, and whoever asks sees it: never skipped.
        b.onlyDrawn = OnlyDrawnBelow(*target);
      }
      m_Tracks.push_back(b);
    }
    binding.trackCount = static_cast<uint32_t>(m_Tracks.size()) - binding.firstTrack;

    // Worked out for each state here, since Loops() answers only for the current one.
    const bool loops = m_Bound->m_States[s].m_Loop == AnimatorLoop::Clip
                           ? clip->m_Loop
                           : m_Bound->m_States[s].m_Loop == AnimatorLoop::Loop;
    const std::vector<AnimationEvent>& events = clip->SortedEvents();
    for (const AnimationEvent& event : events) {
      EventBinding b{static_cast<uint32_t>(m_EventTargets.size()), 0, false};
      // The end of one loop and the start of the next are the same moment: 1 in loop 0 and 0 in
      // loop 1 both fall at 1.0. The later one is kept and this one marked.
      if (loops && event.m_Time == 1.0f)
        b.repeatsStart = std::any_of(events.begin(), events.end(), [&](const AnimationEvent& e) {
          return e.m_Time == 0.0f && e.m_Function == event.m_Function;
        });
      for (const auto& c : self.Components()) {
        const ComponentTypeInfo* info = c->TypeInfo();
        if (!info) continue;
        auto it = info->methods.find(event.m_Function);
        // Points into the type's method table, so the entry must stay in place as long as the
        // binding is used.
        if (it != info->methods.end()) m_EventTargets.push_back({Ref<Component>(c.get()), &it->second});
      }
      b.targetCount = static_cast<uint32_t>(m_EventTargets.size()) - b.firstTarget;
      if (b.targetCount == 0 && !b.repeatsStart)
        warn(3, "m_Events",
             "no component of \"" + self.Name() + "\" has an operation \"" + event.m_Function + "\" (event at " +
                 std::to_string(event.m_Time) + "); the event does nothing");
      // Added even without targets, because FireEvents finds the binding by the event's position
      // in the clip.
      m_Events.push_back(b);
    }
  }
}

// --- Sleeping ---

bool Animator::Idle() const {
  if (!m_Bound || m_State < 0) return true;
  if (!m_Settled) return false;
  if (Rate() <= 0.0) return true;
  // A finished clip must keep counting time while an exit lies ahead: with a last exit time of 1.5
  // the animator stays awake until m_Time reaches 1.5. A looping state with a rate above 0 is
  // never idle.
  return !Loops() && m_Time >= 1.0 && m_Time >= m_Bound->State(m_State).lastExitTime;
}

void Animator::Sleep() {
  Runtime* runtime = Runtime::Current();
  if (m_Sleeping || !runtime || !IsActiveAndEnabled()) return;
  // Leaves the update list before the flag is set; Wake relies on the flag to know that it has to
  // add the animator again.
  runtime->Updates().Remove(*this);
  m_Sleeping = true;
}

void Animator::Wake() {
  m_Settled = false;
  if (!m_Sleeping) return;
  m_Sleeping = false;
  Runtime* runtime = Runtime::Current();
  // A disabled animator only loses its sleeping flag here and is not put on the list.
  if (runtime && IsActiveAndEnabled() && HasStarted()) runtime->Updates().Add(*this);
}

}  // namespace Orvane::Engine
