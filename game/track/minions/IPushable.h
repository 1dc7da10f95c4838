#pragma once

namespace Orvane::Engine {
class Component;
}

namespace Orvane::RunnerGenerator {

class CloneMinion;

// What clone minions push along the track (the gun platform). A clone that walks up to it finds
// it among the components of the object it walked into or of that object's parents, rides on
// it and pushes.
class IPushable {
 public:
  virtual ~IPushable() = default;
  // The component that stands for it: a pushing clone rides on its object.
  virtual Engine::Component& Pushed() = 0;
  // Pushing is over: a clone that arrives now waits where it stands.
  virtual bool IsStopped() const = 0;
  // One clone's push: `distance` further along, at `speed`.
  virtual void IncreasePushValue(CloneMinion* clone, float distance, float speed) = 0;
};

}  // namespace Orvane::RunnerGenerator
