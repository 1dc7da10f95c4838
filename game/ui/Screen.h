#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/UpdateLists.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "game/core/EventManager.h"
#include "game/core/SingletonComponent.h"
#include "game/ui/ScreenTransition.h"

namespace Orvane::Core::UI {

enum class ScreenState : int32_t { Shown = 0, Hidden = 1 };

// Base of every full-screen panel: the single instance of its type T (T::Instance()), whose
// visible content is its first child, normally an object with the panel's Canvas, CanvasScaler
// and CanvasGroup. Show() and Hide() play m_ShowFeedback / m_HideFeedback when set (the list
// then brings the content in and takes it out); without them the screen fades and slides its
// content itself (m_TransitionTime seconds, panels coming from m_SlideFrom). A screen built
// with event names shows itself on the first and hides itself on the second (the level loop's
// "<State>Start" and "<State>End"), listening while it is enabled.
//
// At creation the content is found (and hidden from the first frame on), the scaler taken and the interface
// camera (the object tagged "UICamera", if any) made the canvas's camera; every frame the
// scaler's match follows the screen's proportions (ScreenTransition::MatchFor), so a resized
// window or a tablet keeps the reference canvas inside the screen. A scene error (no content
// child) is one error line naming the object; the screen then only keeps its state.
template <class T>
class Screen : public Utilities::SingletonComponent<T> {
 public:
  using State = ScreenState;

  State m_State = State::Hidden;
  Engine::Ref<Engine::Camera> m_UICamera;
  Engine::Ref<Engine::Canvas> m_Canvas;
  Engine::Ref<Engine::FeedbackPlayer> m_ShowFeedback;
  Engine::Ref<Engine::FeedbackPlayer> m_HideFeedback;
  Engine::Ref<Engine::CanvasScaler> m_CanvasScaler;
  // The built-in move: its length (0 cuts) and where the panels start from (canvas units).
  float m_TransitionTime = 0.25f;
  Engine::Vector2 m_SlideFrom{0.0f, -80.0f};

  void OnCreate() override {
    if (Engine::FeedbackPlayer* show = m_ShowFeedback.Get()) show->Initialization();
    if (Engine::FeedbackPlayer* hide = m_HideFeedback.Get()) hide->Initialization();
    this->SetInstance();
    Engine::SceneObject* content = Content();
    if (!content) {
      Engine::Log::Error("Screen " + this->GetSceneObject().Path() +
                         ": it has no content child (its first child is what it shows); the screen shows nothing");
      return;
    }
    m_CanvasScaler = Engine::Ref<Engine::CanvasScaler>(content->template Get<Engine::CanvasScaler>());
    if (Engine::SceneObject* camera = this->GetSceneObject().GetScene().FindWithTag("UICamera", true))
      m_UICamera = Engine::Ref<Engine::Camera>(camera->template Get<Engine::Camera>());
    if (Engine::Camera* camera = m_UICamera.Get()) {
      m_Canvas = Engine::Ref<Engine::Canvas>(content->template FindInChildren<Engine::Canvas>(true));
      if (Engine::Canvas* canvas = m_Canvas.Get()) {
        canvas->m_RenderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
        canvas->SetCamera(camera);
      }
    } else {
      m_Canvas = Engine::Ref<Engine::Canvas>(content->template FindInChildren<Engine::Canvas>(true));
    }
    AdaptCanvas();
    m_Transition.Bind(content);
    ReserveUpdateRoom();
    // The content stays active, unseen and untouchable, until the screen's first frame, so its
    // components start (and the interface's lists take their size) while the scene loads
    // rather than the first time the screen shows.
    m_Transition.Conceal();
  }

  void OnEnable() override {
    if (!m_ShowEvent.empty())
      Managers::EventManager::StartListening(
          m_ShowEvent, Managers::EventListener::Make(this, 1, [this](const Managers::EventParams*) { Show(); }));
    if (!m_HideEvent.empty())
      Managers::EventManager::StartListening(
          m_HideEvent, Managers::EventListener::Make(this, 2, [this](const Managers::EventParams*) { Hide(); }));
  }

  void OnDisable() override {
    if (!m_ShowEvent.empty())
      Managers::EventManager::StopListening(m_ShowEvent, Managers::EventListener::Make(this, 1, {}));
    if (!m_HideEvent.empty())
      Managers::EventManager::StopListening(m_HideEvent, Managers::EventListener::Make(this, 2, {}));
  }

  void OnFrame() override {
    // Every screen starts by hiding, so each plays its hide list once.
    if (!m_Started) {
      PrepareGraphics();
      if (m_State == State::Hidden) Hide();
      m_Started = true;
    }
    AdaptCanvas();
    m_Transition.Step(Engine::Time::UnscaledDeltaTime());
  }

  // Nothing when shown already.
  virtual void Show() {
    if (m_State == State::Shown) return;
    m_State = State::Shown;
    if (Engine::FeedbackPlayer* show = m_ShowFeedback.Get())
      show->PlayFeedbacks();
    else
      m_Transition.Begin(true, m_TransitionTime, m_SlideFrom, !m_Started);
  }

  // Every call hides again (and replays the hide list).
  virtual void Hide() {
    m_State = State::Hidden;
    if (Engine::FeedbackPlayer* hide = m_HideFeedback.Get())
      hide->PlayFeedbacks();
    else
      m_Transition.Begin(false, m_TransitionTime, m_SlideFrom, !m_Started);
  }

  // The first child, what the screen shows; null in a scene that lacks it.
  Engine::SceneObject* Content() const {
    Engine::Transform& transform = this->GetSceneObject().GetTransform();
    return transform.ChildCount() > 0 ? &transform.GetChild(0)->GetSceneObject() : nullptr;
  }
  // Shown, its content in and its move over: what the bot waits for before it taps.
  bool IsSettled() const {
    const Engine::SceneObject* content = Content();
    return m_State == State::Shown && content && content->ActiveInHierarchy() && !m_Transition.IsRunning();
  }
  const ScreenTransition& Transition() const { return m_Transition; }

  static void DescribeScreen(Engine::Schema<T>& s) {
    s.Field("m_State", &Screen::m_State);
    s.Field("m_ShowFeedback", &Screen::m_ShowFeedback);
    s.Field("m_HideFeedback", &Screen::m_HideFeedback);
    s.Field("m_TransitionTime", &Screen::m_TransitionTime).Min(0);
    s.Field("m_SlideFrom", &Screen::m_SlideFrom);
  }

 protected:
  // `showEvent` and `hideEvent` (either may be empty) name the bus events it follows.
  Screen(std::string_view showEvent = {}, std::string_view hideEvent = {})
      : m_ShowEvent(showEvent), m_HideEvent(hideEvent) {}

  // The scaler's match for the screen's proportions, worked out again when they change.
  void AdaptCanvas() {
    Engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    if (!scaler) return;
    const int width = Engine::Screen::Width(), height = Engine::Screen::Height();
    if (width == m_AdaptedWidth && height == m_AdaptedHeight) return;
    m_AdaptedWidth = width;
    m_AdaptedHeight = height;
    scaler->m_MatchWidthOrHeight = ScreenTransition::MatchFor(width, height, scaler->m_ReferenceResolution);
  }

  // The engine's update lists make room, at load, for what showing screens adds to them in play
  // (their content's per-frame components, on top of a level's), so a screen shown in play
  // allocates nothing.
  void ReserveUpdateRoom() {
    Engine::Runtime* runtime = this->GetSceneObject().GetScene().GetRuntime();
    if (!runtime) return;
    for (int list = 0; list < Engine::UpdateLists::COUNT; ++list)
      runtime->Updates().Reserve(static_cast<Engine::UpdateLists::List>(list), UPDATE_ROOM);
  }
  static constexpr size_t UPDATE_ROOM = 256;

  // Builds every graphic of the content once (its quads' room, the sprite atlas) while the game
  // starts, rather than the first time the screen shows in play.
  void PrepareGraphics() {
    Engine::SceneObject* content = Content();
    if (!content) return;
    std::vector<Engine::Graphic*> graphics;
    content->FindAllInChildren<Engine::Graphic>(graphics, true);
    for (Engine::Graphic* graphic : graphics) graphic->Quads();
  }

  ScreenTransition m_Transition;
  bool m_Started = false;

 private:
  std::string_view m_ShowEvent;
  std::string_view m_HideEvent;
  int m_AdaptedWidth = 0, m_AdaptedHeight = 0;
};

}  // namespace Orvane::Core::UI
