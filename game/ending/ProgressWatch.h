#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Ending {

// Ends a level that stopped getting anywhere: while the level is played, when the squad's
// furthest distance along its track has not grown by m_MinProgress in m_StallSeconds of game
// time (a run speed of 0, a squad held at the end of a track with no finish), the level fails
// with a warning instead of waiting for ever. Game time, so a paused or slowed game is not
// taken for a stuck one.
class ProgressWatch : public Engine::Component {
 public:
  float m_StallSeconds = 30.0f;
  float m_MinProgress = 1.0f;

  void OnFrame() override;
  static void Describe(Engine::Schema<ProgressWatch>& s);

 private:
  bool m_Watching = false;
  float m_Furthest = 0.0f;
  double m_Since = 0.0;  // game time of the last progress
};

}  // namespace Orvane::Ending
