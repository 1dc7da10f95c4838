#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EventParams.h"

namespace Orvane::Engine {
class FeedbackPlayer;
}

namespace Orvane::Feedbacks {

// Plays a feedback list each time a bus event is triggered (a level-loop stage such as
// "LevelCompleteStart"), so a moment that has no feedback field of its own still gets its sound
// and buzz. Listens while enabled.
class EventFeedbacks : public Engine::Component {
 public:
  std::string m_EventName;
  Engine::Ref<Engine::FeedbackPlayer> m_Feedbacks;

  static void Describe(Engine::Schema<EventFeedbacks>& s);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEvent(const Managers::EventParams* params);
  // The name listened to, kept so a change of m_EventName while enabled unsubscribes the right one.
  std::string m_Listening;
};

}  // namespace Orvane::Feedbacks
