#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/feedback/Feedback.h"
#include "game/core/CallbackList.h"

namespace Orvane::Engine {
class SimpleObjectPooler;
}

namespace Orvane::Feedbacks {

// Spawns a copy of a template (a visual effect, typically) at a chosen place and turn, either
// new each play or from a pool of its own made at initialisation. A pooled copy is free again
// once it is deactivated (an effect switches itself off when it has played); when none is free
// the play places nothing.
class OrvaneFeedbackInstantiateObject : public Engine::Feedback {
 public:
  // Where the copy goes, and how it is turned (the same members).
  enum class PositionModes : int32_t {
    FeedbackPosition = 0,
    Transform = 1,
    WorldPosition = 2,
    LocalPosition = 3,
    Script = 4
  };
  using RotationModes = PositionModes;

  Engine::TemplateRef GameObjectToInstantiate;
  // Parent of new copies (no pool); the reference of the LocalPosition modes.
  Engine::Ref<Engine::SceneObject> m_Parent;
  PositionModes PositionMode = PositionModes::FeedbackPosition;
  RotationModes m_RotationMode = RotationModes::FeedbackPosition;
  // The reference of the Transform modes.
  Engine::Ref<Engine::SceneObject> TargetTransform;
  // The place of the WorldPosition mode.
  Engine::Vector3 TargetPosition{0.0f};
  // Euler degrees: the turn of the WorldPosition and Script modes, the offset of LocalPosition's.
  Engine::Vector3 m_TargetRotation{0.0f};
  // Added to every place.
  Engine::Vector3 VfxPositionOffset{0.0f};
  bool VfxCreateObjectPool = false;
  int32_t VfxObjectPoolSize = 5;
  bool m_MutualizeWaitingPools = false;
  // Name of the pool's object; empty for "FeedbackObjectPool".
  std::string m_PoolName;
  bool m_NestWaitingPool = true;
  // After each spawn, with the copy (null when the pool had none free).
  Core::CallbackList<Engine::SceneObject*> OnSpawn;

  static void Describe(Engine::Schema<OrvaneFeedbackInstantiateObject>& s);

  // The place for a play at `position`, offset included.
  Engine::Vector3 GetPosition(const Engine::Vector3& position) const;
  // The turn (Euler degrees) for `rotation` (m_TargetRotation on a play).
  Engine::Vector3 GetRotation(const Engine::Vector3& rotation) const;
  Engine::SimpleObjectPooler* ObjectPool() const;
  Engine::SceneObject* LastSpawned() const { return m_NewGameObject.Get(); }

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override;
  void CustomPlayFeedback(const Engine::Vector3& position, float intensity) override;

 private:
  void Place(Engine::SceneObject& object, const Engine::Vector3& position) const;

  Engine::Ref<Engine::SimpleObjectPooler> m_ObjectPool;
  Engine::Ref<Engine::SceneObject> m_NewGameObject;
};

}  // namespace Orvane::Feedbacks
