#pragma once

#include <vector>
#include "engine/assets/Schema.h"

#include "engine/core/Ref.h"
#include "game/track/Interactable.h"

namespace Orvane::Engine {
class Scene;
class Spline;
}  // namespace Orvane::Engine

// The finish line. The squad has crossed it once the distance it covered along the track since
// the last frame goes past the line's: the whole way is swept, so no frame time, however long,
// steps over the line (a trigger only sees where the squad stands at each fixed step). Crossing
// it announces "OnFinish" (the squad switches to its finishing run). A finishing run that comes
// to rest at the end of the track (a long frame stepped over its end wall) completes the level.
class FinishController : public Orvane::RunnerGenerator::Interactable {
 public:
  // A trigger on the line, if it has one, counts as a crossing too.
  void OnInteraction(Orvane::Engine::Collider& collider) override;
  void OnAfterFrame() override;
  void OnCreate() override;
  void OnDestroy() override;
  // The scene's finish line when exactly one was created in it, else null (none, or several
  // and the caller must choose): the in-play screen asks for it when play starts, and a walk
  // of the whole level there is a hitch.
  static FinishController* OnlyIn(const Orvane::Engine::Scene& scene);
  static void Describe(Orvane::Engine::Schema<FinishController>& s) {
    s.Inherit<Orvane::RunnerGenerator::Interactable>();
  }

 private:
  void Cross();
  // The line's distance along `track`: its track placement's, else the nearest point's.
  float DistanceOn(const Orvane::Engine::Spline& track) const;

  Orvane::Engine::Ref<Orvane::Engine::Spline> m_Track;  // the track m_LineDistance and m_LastDistance are on
  float m_LineDistance = 0.0f;
  float m_LastDistance = 0.0f;
  // Every finish line created and not yet destroyed, in creation order (kept at load).
  static std::vector<FinishController*> s_Created;
};
