#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/feedback/ObjectPool.h"

namespace Orvane::Engine {

// Base of the object poolers: keeps copies of an object alive in a "waiting pool" (a scene
// object holding an ObjectPool) instead of creating and destroying them. A kind of pooler says
// what it copies and how it hands copies out, through the virtual operations below.
//
// When the component wakes (OnCreate: the objects of its file exist, references are resolved)
// it becomes the current pooler and calls FillObjectPool. A pooler added in code wakes with
// its defaults; set its fields and call FillObjectPool again.
class ObjectPoolerBase : public Component {
 public:
  // Poolers whose waiting pools have the same name (DetermineObjectPoolName) share one pool,
  // and so its objects.
  bool m_MutualizeWaitingPools = false;
  // Copies are made children of the waiting pool; off, they stand at the scene's root.
  bool m_NestWaitingPool = true;

  static void Describe(Schema<ObjectPoolerBase>& s);
  void OnCreate() override;

  // The pooler that woke last in the current runtime, or null once it is gone.
  static ObjectPoolerBase* Current();

  // Makes the pool's copies. The base makes none.
  virtual void FillObjectPool() {}
  // Makes one more copy, puts it in the pool and returns it (null when it cannot).
  virtual SceneObject* AddOneObjectToThePool() { return nullptr; }
  // A copy that is free to use, or null.
  virtual SceneObject* GetPooledGameObject() { return nullptr; }
  // Name of the waiting pool's object: "[ObjectPooler] " + this object's name.
  virtual std::string DetermineObjectPoolName() const;
  // Finds the waiting pool to share (when sharing, an object of that name with an ObjectPool in
  // this scene) or makes a new one at the root of this scene.
  virtual void CreateWaitingPool();

  SceneObject* WaitingPool() const { return m_WaitingPool.Get(); }
  ObjectPool* Pool() const { return m_ObjectPool.Get(); }

 protected:
  Ref<SceneObject> m_WaitingPool;
  Ref<ObjectPool> m_ObjectPool;
};

}  // namespace Orvane::Engine
