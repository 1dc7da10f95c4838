#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {

class AnimationClip;
class IAnimatedProperties;

// Plays an AnimatorController on its object: holds the parameter values and the current state,
// moves the state's clip on every frame, poses the object and its children from the clip's
// tracks, takes transitions, and fires the clip's events.
//
// Frame: the animator advances in OnFrame by the scaled frame time x m_Speed x the state's speed
// (x its speed parameter). First the transitions that may go are taken (any-state ones, then the
// state's own); then time runs, and an exit-time transition reached part-way through the frame
// hands the rest of the frame to the next state. Every event passed fires, in time order, even
// when one frame spans several loops of the clip (capped at 4096 loops a frame); an event at 0
// fires on entering a state. An event calls the operation of that name (the type's schema
// methods, as Component::Invoke) on every component of the animated object that registers one,
// enabled or not, in component order, like a message sent to the object; children are not
// reached. In a looping state an event at 1 that repeats one at 0 fires once per loop, not twice
// at the wrap. A state without a clip has no time: only its condition transitions leave it.
//
// Idle animators cost nothing: when the state has no clip, runs at speed 0, or played its clip
// once to the end with no exit time ahead, and no transition may go, the animator leaves the
// frame list until a parameter changes, Play() or SetSpeed() is called, or it is enabled again.
// A sleeping animator woken during another component's OnFrame moves on from the next frame.
//
// Bindings (track paths to objects, event names to operations) are resolved when the animator
// starts and when its controller changes; call Rebind() after adding children or components
// that tracks or events refer to. Faults (no such child, no component with the operation) are
// one warning each, naming the object, the clip and the field, and that track or event is
// skipped.
class Animator : public Component {
 public:
  static void Describe(Schema<Animator>& s);

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;

  AnimatorController* Controller() const { return m_Controller; }
  // Starts the controller afresh: parameters at their defaults, the default state at time 0.
  void SetController(AnimatorController* controller);
  float Speed() const { return m_Speed; }
  void SetSpeed(float speed);

  // Parameters by name. A name the controller lacks (or of another type) is one warning per
  // name; getters then return 0 / false. No allocation.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int32_t value);
  int32_t GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Enters a state at once at `normalizedTime` (no transition). An unknown name is a warning.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  // Empty without a controller.
  const std::string& CurrentStateName() const;
  // Normalised time of the current state: the integer part counts completed loops.
  float NormalizedTime() const { return static_cast<float>(m_Time); }

  // Moves the animation on by `deltaTime` seconds (OnFrame passes the scaled frame time).
  void Advance(float deltaTime);
  // Resolves the tracks' objects and the events' operations again.
  void Rebind();
  // Off the frame list because nothing can change until something is set (see above).
  bool IsSleeping() const { return m_Sleeping; }

 private:
  struct Value {
    float f = 0.0f;
    int32_t i = 0;  // ints; bools and triggers as 0 / 1
  };
  struct TrackBinding {
    uint32_t track;
    Ref<SceneObject> object;
    Ref<Component> component;
    // Valid while `component` resolves: the same object seen through its interface.
    IAnimatedProperties* properties;
    bool dead;
    // What it changes is only drawn: skipped while nobody watches the picture.
    bool onlyDrawn = false;
  };
  struct EventTarget {
    Ref<Component> component;
    const std::function<void(Component&)>* call;
  };
  struct EventBinding {
    uint32_t firstTarget, targetCount;
    bool repeatsStart;  // an event at 1 that repeats one at 0 of a looping state
  };
  struct StateBinding {
    uint32_t firstTrack = 0, trackCount = 0;
    uint32_t firstEvent = 0;
  };

  // Follows a change of m_Controller (or of its tables); false without a usable controller.
  bool EnsureController();
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  Value* MutableValue(std::string_view name, AnimatorParameterType type);
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  const AnimatorController::Transition* ReadyTransition() const;
  const AnimatorController::Transition* ExitTransition(double from, double to, double& at) const;
  void Take(const AnimatorController::Transition& t);
  void Enter(int state, double normalizedTime);
  // Normalised time per second of the current state, 0 without a clip.
  double Rate() const;
  bool Loops() const;
  const AnimationClip* Clip() const;
  bool FireEvents(double from, double to);
  void ApplyPose();
  // Room for the bindings of every clip of the controller, made when the animator is created, so
  // that its first start (a weapon switched on in play) allocates nothing.
  void ReserveBindings();
  void ResolveBindings();
  bool Idle() const;
  void Sleep();
  // Something changed: transitions must be tried again, and a sleeping animator goes back on
  // the frame list.
  void Wake();
  // Logs the message `make()` builds unless a warning with the same key was logged before.
  template <class F>
  void WarnOnce(uint32_t key, F&& make) const;

  AnimatorController* m_Controller = nullptr;
  float m_Speed = 1.0f;

  const AnimatorController* m_Bound = nullptr;
  uint32_t m_BoundVersion = 0;
  std::vector<Value> m_Values;
  int m_State = -1;
  double m_Time = 0.0;
  // The next advance includes its start time, so events at the entry time fire.
  bool m_IncludeStart = true;
  bool m_PoseDirty = false;
  bool m_InAdvance = false;
  // The last advance ended with no transition able to go.
  bool m_Settled = false;
  bool m_Sleeping = false;
  bool m_BindingsResolved = false;
  // Grows when the state is entered or the bindings rebuilt: loops that call out (events, active
  // tracks) stop when it moves under them.
  uint32_t m_Serial = 0;
  std::vector<StateBinding> m_StateBindings;
  std::vector<TrackBinding> m_Tracks;
  std::vector<EventBinding> m_Events;
  std::vector<EventTarget> m_EventTargets;
  mutable std::vector<uint32_t> m_Warned;
};

}  // namespace Orvane::Engine
