#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/EventParams.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class MeshRenderer;
class VirtualCamera;
}  // namespace Orvane::Engine

namespace Orvane::Game {

// The object at the end of the ending run, on its last ground. Each arrival at the last ground
// doubles what the next one shows: it starts at m_Value x 2^(arrivals so far) and takes the
// arrival count's colour of m_Colors. When the squad reaches the last ground it is shown (its
// camera, its feedbacks), the squad stops, the best ending distance goes back to none, the
// arrival is counted and saved, and the level completes COMPLETE_DELAY seconds later.
//
// Its camera frames the squad and the object together (a FrameTargets on it, told of the
// squad when the object starts), and it is the live camera on the level-complete screen however
// the run ended: at the last ground or against a block on the way.
class EndingObject : public Engine::Component {
 public:
  static constexpr float COMPLETE_DELAY = 1.5f;
  // A squad stopped farther than this from the object (by a block on the way) is seen from low
  // behind it, so that the object far up the track still shows over it.
  static constexpr float FAR_FROM_SQUAD = 20.0f;
  static constexpr float LOW_PITCH = 8.0f;

  float m_Value = 100.0f;
  std::vector<Engine::Color> m_Colors;
  Engine::Ref<Engine::VirtualCamera> m_Vcam;
  // A text target: "+N PUSH".
  Engine::Ref<Engine::Component> m_Text;
  Engine::Ref<Engine::MeshRenderer> m_Renderer;
  Engine::Ref<Engine::FeedbackPlayer> m_ShowFeedbacks;

  // The value, its text and the colour from the saved arrival count.
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  // The reaction to "TriggerFinishPlatform": the arrival when "_isLast" is true, once.
  void OnTriggerFinishPlatform(const Managers::EventParams* params);
  // The level is complete: the camera comes to the squad and the object.
  void OnLevelComplete(const Managers::EventParams* params);
  bool HasArrived() const { return m_Arrived; }

  // An empty colour list leaves the renderer's own colour (with a warning); the text must show
  // text.
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<EndingObject>& s);

 private:
  void Show();
  bool m_Arrived = false;
};

}  // namespace Orvane::Game
