#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class SceneObject;

// Sits on a waiting pool's object and holds the list of every object pooled there, shared by
// all the poolers that use this waiting pool. Filled at run time, never from data.
class ObjectPool : public Component {
 public:
  std::vector<Ref<SceneObject>> m_PooledGameObjects;
};

}  // namespace Orvane::Engine
