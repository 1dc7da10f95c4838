#pragma once

#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "game/core/EventParams.h"

namespace Orvane::Engine {
struct Finger;
}

namespace Orvane::UI {

// The first lesson, "hold and drag to steer". Its hints (the TutorialObjects whose id is m_Id:
// the hand on the hold-and-drag screen, and the one over the squad in play) show when the level
// waits for the player and again when play starts, and hide when play ends, until the player
// has steered: a steering drag (a finger on no button) of m_DragShare of the screen's width in
// all, from the press that starts the run on. The lesson is then done: its hints hide, and the
// save remembers it (GameData::m_TutorialsDone, written at once), so they never show again.
class SteerTutorial : public Engine::Component {
 public:
  std::string m_Id = "HoldAndDrag";
  float m_DragShare = 0.08f;

  static void Describe(Engine::Schema<SteerTutorial>& s);
  void OnEnable() override;
  void OnDisable() override;

  // Saved as done, or the player is past the first level.
  bool IsDone() const;
  // Its hints are up (or would be, on a screen that shows).
  bool IsShowing() const { return m_Showing; }

 private:
  void Begin(const Managers::EventParams*);
  void End(const Managers::EventParams*);
  void OnGesture(const std::vector<Engine::Finger*>& fingers);
  void Complete();

  bool m_Showing = false;
  float m_Dragged = 0.0f;
  int m_GestureListener = 0;
};

}  // namespace Orvane::UI
