/*
 * Pushes hand-made SDL events into SDL's queue and checks what the engine's event pump turns them
 * into: finger, key and mouse events in InputQueue, pause notices and quit requests in
 * Application. The static helpers build and push one event each; Take then polls the pump and
 * empties InputQueue, so each call returns what arrived since the last. InputQueue and Application
 * are shared by the whole process, which is why both are cleared around each test. Pauses are the
 * exception to polling: the pump can announce them while the event is being pushed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Mouse.h"
#include "engine/platform/EventPump.h"
#include "engine/services/Application.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::RenderFixture;

namespace {

using Type = InputQueue::Event::Type;

// A window on SDL's offscreen driver, its events fed as SDL would deliver them to the pump.
class EventPumpTest : public RenderFixture {
 protected:
  // A skip here leaves the test body out, but GoogleTest still calls TearDown, so the shared state
  // is cleared in that case too.
  void SetUp() override {
    Orvane::Testing::KeepGlDriverLoaded();
    std::string error;
    m_Render = RenderSystem::CreateWindowed(TestOptions(), error);
    if (!m_Render) GTEST_SKIP() << "no OpenGL 3.3 context here: " << error;
    InputQueue::Clear();
    Application::Reset();
  }
  void TearDown() override {
    InputQueue::Clear();
    Application::Reset();
  }
  // Motion claims a held left button, yet a motion before any button-down must give no finger: the
  // pump has to go by the presses it saw, not by this mask. A `which` of SDL_TOUCH_MOUSEID marks a
  // mouse event that SDL made from a touch.
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which, e.motion.x = x, e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // SDL gives touch positions as fractions of the window, 0 to 1 with y downwards, unlike the
  // pixels of mouse events.
  static void Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger, e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // Only the keycode is filled in and the scancode stays 0, so these tests hold as long as the
  // pump maps keys by keycode.
  static void KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  static void WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  std::vector<InputQueue::Event> Take() {
    m_Pump.Poll();
    std::vector<InputQueue::Event> events;
    InputQueue::TakeAll(events);
    return events;
  }
  // Built anew for each test, before SetUp makes the window, so finger ids and the pause state
  // start fresh.
  EventPump m_Pump;
};

TEST_F(EventPumpTest, TheMouseIsTheFirstFingerInScreenCoordinates) {
  EXPECT_EQ(Screen::Width(), WIDTH);
  EXPECT_EQ(Screen::Height(), HEIGHT);
  Mouse(SDL_MOUSEMOTION, 5, 5);  // not pressed: no finger
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  Mouse(SDL_MOUSEMOTION, 40, 20);
  Mouse(SDL_MOUSEBUTTONUP, 50, 30);
  Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
  const auto events = Take();
  ASSERT_EQ(events.size(), 3u);
  const Type types[] = {Type::FingerDown, Type::FingerMove, Type::FingerUp};
  // SDL counts y from the top and the engine from the bottom, hence HEIGHT - y.
  const Vector2 positions[] = {{10, HEIGHT - 20}, {40, HEIGHT - 20}, {50, HEIGHT - 30}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].m_Type, types[i]);
    EXPECT_EQ(events[i].m_Id, 0);
    EXPECT_EQ(events[i].m_Position, positions[i]);
  }
}

// Id 0 is the mouse's. Finger 9001 takes 1 and 42 takes 2; lifting 9001 frees 1, which finger 7
// then gets, so ids stay small however large SDL's are.
TEST_F(EventPumpTest, TouchesAreFurtherFingersWithSmallReusedIds) {
  Touch(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
  Touch(SDL_FINGERDOWN, 42, 0.1f, 0.1f);
  Touch(SDL_FINGERUP, 9001, 0.5f, 0.25f);
  Touch(SDL_FINGERDOWN, 7, 0.9f, 0.9f);
  Touch(SDL_FINGERMOTION, 12345, 0.2f, 0.2f);  // never went down: ignored
  const auto events = Take();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].m_Id, 1);
  EXPECT_EQ(events[0].m_Position, Vector2(0.5f * WIDTH, 0.75f * HEIGHT));
  EXPECT_EQ(events[1].m_Id, 2);
  EXPECT_EQ(events[2].m_Type, Type::FingerUp);
  EXPECT_EQ(events[2].m_Id, 1);
  EXPECT_EQ(events[3].m_Id, 1);
}

TEST_F(EventPumpTest, KeysMapToEngineKeysWithoutRepeats) {
  struct Case {
    SDL_Keycode code;
    Key key;
  };
  // The ends of the letter and digit ranges stand for what lies between them. Keypad enter shares
  // a key with the main one.
  const Case cases[] = {{SDLK_a, Key::A},
                        {SDLK_z, Key::Z},
                        {SDLK_0, Key::Num0},
                        {SDLK_9, Key::Num9},
                        {SDLK_F12, Key::F12},
                        {SDLK_SPACE, Key::Space},
                        {SDLK_ESCAPE, Key::Escape},
                        {SDLK_LEFT, Key::Left},
                        {SDLK_KP_ENTER, Key::Return},
                        {SDLK_BACKQUOTE, Key::BackQuote},
                        {SDLK_LSHIFT, Key::LeftShift}};
  for (const Case& c : cases) {
    KeyEvent(SDL_KEYDOWN, c.code);
    KeyEvent(SDL_KEYDOWN, c.code, true);
    KeyEvent(SDL_KEYUP, c.code);
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u) << c.code;
    EXPECT_EQ(events[0].m_Type, Type::KeyDown);
    EXPECT_EQ(events[0].m_Key, c.key);
    EXPECT_EQ(events[1].m_Type, Type::KeyUp);
  }
  // A key without an engine counterpart is dropped rather than queued as something unknown.
  KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK);
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventPumpTest, FocusPausesAndClosingAsksToQuit) {
  // Every edge of going away and coming back is announced, in order (the game saves on each
  // going away), even two within one poll.
  std::vector<bool> paused;
  // The listener refers to the local vector, so it has to be removed before the test returns.
  const int listener = Application::Paused().Add([&](bool p) { paused.push_back(p); });
  EXPECT_FALSE(m_Pump.IsPaused());
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Take();
  EXPECT_TRUE(m_Pump.IsPaused());
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Both edges fall into this one poll. Reporting only the final state would lose the false, as
  // the pump was paused before and is paused after.
  Take();
  EXPECT_TRUE(m_Pump.IsPaused());
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  Take();
  EXPECT_FALSE(m_Pump.IsPaused());
  SDL_Event background{};
  background.type = SDL_APP_DIDENTERBACKGROUND;
  SDL_PushEvent(&background);
  Take();
  EXPECT_TRUE(m_Pump.IsPaused());
  background.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&background);
  Take();
  EXPECT_EQ(paused, (std::vector<bool>{true, false, true, false, true, false}));
  Application::Paused().Remove(listener);

  EXPECT_FALSE(Application::IsQuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Take();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(EventPumpTest, GoingToTheBackgroundIsHeardAtOnceAndOnlyOnce) {
  // A hidden page gets no frame to poll in, and a phone may end an application in the
  // background: the pause (which saves) comes as SDL hears of it, not at the next poll, and the
  // poll that follows does not announce it again.
  std::vector<bool> paused;
  const int listener = Application::Paused().Add([&](bool p) { paused.push_back(p); });
  WindowEvent(SDL_WINDOWEVENT_HIDDEN);
  // Nothing has polled yet, so the listener must have run inside SDL_PushEvent. Code that listens
  // for pauses therefore cannot count on being called from Poll.
  EXPECT_EQ(paused, (std::vector<bool>{true}));
  EXPECT_TRUE(m_Pump.IsPaused());
  // The same event is still waiting in SDL's queue and reaches the pump a second time here.
  Take();
  EXPECT_EQ(paused, (std::vector<bool>{true}));
  WindowEvent(SDL_WINDOWEVENT_SHOWN);
  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&background);
  // Hidden and in the background at once is one going away, and back needs both undone.
  WindowEvent(SDL_WINDOWEVENT_HIDDEN);
  background.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&background);
  EXPECT_EQ(paused, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(m_Pump.IsPaused());
  WindowEvent(SDL_WINDOWEVENT_SHOWN);
  Take();
  EXPECT_EQ(paused, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(m_Pump.IsPaused());
  Application::Paused().Remove(listener);
}

TEST_F(EventPumpTest, ALockedMouseMovesAsWellAsItsFingerAndAnUnlockedOneOnlyAsTheFinger) {
  auto motion = [](int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100, e.motion.y = 100, e.motion.xrel = dx, e.motion.yrel = dy;
    SDL_PushEvent(&e);
  };
  motion(4, 2);
  EXPECT_TRUE(Take().empty());
  // The full name is needed because the fixture's own Mouse function hides the class here.
  Orvane::Engine::Mouse::SetLocked(true);
  motion(4, 2);
  auto events = Take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].m_Type, Type::MouseMove);
  // For MouseMove the position field carries the relative motion, not the pointer's place at (100,
  // 100).
  EXPECT_EQ(events[0].m_Position, Vector2(4, -2));  // y up
  Orvane::Engine::Mouse::SetLocked(false);
  motion(4, 2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventPumpTest, TheRawListenerSeesEveryEventAndMayKeepPressesButNeverLifts) {
  std::vector<Uint32> seen;
  // Returning true keeps an event from the engine, but only where that is allowed: a key-up or a
  // close still gets through, so no key stays stuck down and the window can be closed.
  m_Pump.SetRawEventListener([&](const void* event) {
    seen.push_back(static_cast<const SDL_Event*>(event)->type);
    return true;  // keep everything it may
  });
  KeyEvent(SDL_KEYDOWN, SDLK_a);
  KeyEvent(SDL_KEYUP, SDLK_a);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  const auto events = Take();
  // SDL adds window events of its own (shown, exposed): those aside, the listener saw ours in order.
  const size_t windowEvents = std::erase(seen, static_cast<Uint32>(SDL_WINDOWEVENT));
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN}));
  EXPECT_GE(windowEvents, 1u);
  ASSERT_EQ(events.size(), 1u);  // the press and the click were kept; the lift was not
  EXPECT_EQ(events[0].m_Type, Type::KeyUp);
  EXPECT_TRUE(Application::IsQuitRequested());
  // An empty function takes the listener off, and the same press that was kept before now reaches
  // the queue.
  m_Pump.SetRawEventListener({});
  KeyEvent(SDL_KEYDOWN, SDLK_a);
  EXPECT_EQ(Take().size(), 1u);
}

}  // namespace
