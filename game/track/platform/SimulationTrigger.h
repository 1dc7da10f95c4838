#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/track/Interactable.h"

namespace Orvane::Engine {
class VirtualCamera;
}

namespace Orvane::RunnerGenerator {

class GunPlatform;

// The entrance of a simulation area: the squad running into it stops there ("SimulationEnter":
// forward motion stopped, weapon put away) while the clone minions push the gun platform, and
// runs on ("SimulationExit") m_LingerSeconds after the platform has stopped (its last reward
// lands meanwhile), or once no push has run for m_IdleSeconds, or after MaxWait() at most: the
// squad never waits for clones that will not come, nor long enough to bore. Pushes go on after
// it runs on, until the squad reaches the platform. Meanwhile m_Camera, if set, is the live
// camera (the squad's comes back on exit).
class SimulationTrigger : public Interactable {
 public:
  // Unset: the gun platform of the simulation area the entrance stands in.
  Engine::Ref<GunPlatform> m_GunPlatform;
  float m_IdleSeconds = 2.5f;
  // The longest wait of this entrance; the remote parameter m_SimulationMaxWait may shorten it.
  float m_MaxSeconds = 20.0f;
  float m_LingerSeconds = 1.0f;
  // The camera that watches the platform while the squad waits.
  Engine::Ref<Engine::VirtualCamera> m_Camera;

  void OnStart() override;
  // Once: "SimulationEnter", then the wait for the platform.
  void OnInteraction(Engine::Collider& collider) override;
  // The squad has been let go.
  bool HasReleased() const { return m_Released; }
  // m_MaxSeconds or the remote m_SimulationMaxWait, whichever is shorter.
  float MaxWait() const;

  static void Describe(Engine::Schema<SimulationTrigger>& s);

 private:
  Engine::Routine IE_Wait();
  bool m_Released = false;
};

}  // namespace Orvane::RunnerGenerator
