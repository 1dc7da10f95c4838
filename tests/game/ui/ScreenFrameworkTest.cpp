/*
 * Drives the interface pieces (screens, buttons, sliders, the settings bar, hints and counter
 * texts) on a portrait phone screen and reads back what a player or a later start would see.
 * Screens and hints are steered by events through the event manager that the fixture adds before a
 * test builds anything. Time passes only inside Frames(), at 60 frames a second, so a check with
 * no Frames() before it demands an immediate effect, while one after it allows for easing or a
 * later update. The settings tests also read the save file and the analytics file, so they cover
 * what is written to disk as well as the state in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSetActive.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/CoreSlider.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Utilities.h"
#include "game/data/PlayerData.h"
#include "game/ui/CoreButton.h"
#include "game/ui/NumberText.h"
#include "game/ui/Screen.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/TutorialObject.h"
#include "tests/game/ui/GameUiFixture.h"

using namespace Orvane;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// The smallest concrete screen. Passing itself as the template argument gives it an Instance() of
// its own type.
class TestScreen : public Core::UI::Screen<TestScreen> {
 public:
  // The first event shows the screen and the second hides it; the tests raise them by these exact
  // names.
  TestScreen() : Screen("TestStart", "TestEnd") {}
};

class ScreenFrameworkTest : public Testing::GameUiFixture {
 protected:
  // The base fixture is built first, so the scene exists by now. The manager has to be there
  // before a screen is made, since the screens follow events.
  ScreenFrameworkTest() { Engine::SceneObject::Create("Bus", &TestScene())->AddComponent<Managers::EventManager>(); }
  // A screen whose content has a canvas, a scaler and one panel.
  TestScreen* MakeScreen(bool withContent = true) {
    SceneObject* root = SceneObject::Create("Screen", &TestScene());
    if (withContent) {
      SceneObject* content = root->CreateChild("Content");
      content->AddComponent<Engine::Canvas>();
      content->AddComponent<Engine::CanvasScaler>();
      SceneObject* panel = content->CreateChild("Panel");
      // A resting place away from 0, so that a panel left at the origin or part way through its
      // slide would be noticed.
      panel->AddComponent<Engine::RectTransform>()->m_AnchoredPosition = {0, 100};
      panel->AddComponent<Engine::Image>();
    }
    // Added last: the screen looks for its content as it is added, before any frame runs, so a
    // child created afterwards would come too late.
    return root->AddComponent<TestScreen>();
  }
  static void Raise(const char* name) { Managers::EventManager::TriggerEvent(name, nullptr); }
};

// Takes one screen through a whole round: hidden at start, shown by its event, settled, then
// hidden by the other event.
TEST_F(ScreenFrameworkTest, FollowsItsEventsWithAnEasedFadeAndSlide) {
  TestScreen* screen = MakeScreen();
  Frames(1);
  SceneObject* content = screen->Content();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(TestScreen::Instance(), screen);
  EXPECT_EQ(screen->m_State, Core::UI::ScreenState::Hidden);
  EXPECT_FALSE(content->ActiveSelf());

  Raise("TestStart");
  // MakeScreen adds no CanvasGroup, so finding one here means the screen supplied it for its fade.
  auto* group = content->Get<Engine::CanvasGroup>();
  auto* panel = content->GetTransform().GetChild(0)->GetSceneObject().Get<Engine::RectTransform>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_FALSE(screen->IsSettled());
  Frames(6);  // 0.1 s of 0.25: eased out, so more than half way in
  // A straight fade would stand at 0.1 / 0.25 = 0.4 by now; passing 0.6 takes a curve that starts
  // fast.
  EXPECT_GT(group->m_Alpha, 0.6f);
  EXPECT_LT(group->m_Alpha, 1.0f);
  // The panel comes up from below its resting height of 100.
  EXPECT_LT(panel->m_AnchoredPosition.y, 100.0f);
  // 6 + 12 = 18 frames are 0.3 s, just past the 0.25 s move. The hide below gets the same 18.
  Frames(12);
  EXPECT_TRUE(screen->IsSettled());
  EXPECT_FLOAT_EQ(group->m_Alpha, 1.0f);
  EXPECT_FLOAT_EQ(panel->m_AnchoredPosition.y, 100.0f);

  Raise("TestEnd");
  EXPECT_FALSE(group->m_BlocksRaycasts);  // a leaving screen takes no taps
  Frames(18);
  EXPECT_FALSE(content->ActiveSelf());
  // Once hidden, the panel is back at its resting height. If it stayed where the slide out left
  // it, each round would start the next one from a shifted place.
  EXPECT_FLOAT_EQ(panel->m_AnchoredPosition.y, 100.0f);
}

// With feedback lists set, the screen plays those, and the test counts how often each one starts.
TEST_F(ScreenFrameworkTest, FeedbackListsShowAndHideInsteadOfTheMove) {
  TestScreen* screen = MakeScreen();
  SceneObject* lists = SceneObject::Create("Lists", &TestScene());
  int shows = 0, hides = 0;
  auto list = [&](const char* name, int& count) {
    SceneObject* o = lists->CreateChild(name);
    auto* set = o->AddComponent<Engine::FeedbackSetActive>();
    set->m_Target = Engine::Ref<SceneObject>(screen->Content());
    set->m_Change = count == shows ? Engine::SwitchChange::Activate : Engine::SwitchChange::Deactivate;
    auto* player = o->AddComponent<Engine::FeedbackPlayer>();
    // `count` is itself a reference, so the listener goes on counting in the test's own `shows` or
    // `hides` after `list` has returned. Those two must outlive the players.
    player->OnPlay().Add([&count] { ++count; });
    return Engine::Ref<Engine::FeedbackPlayer>(player);
  };
  // Both lists are in place before the first frame, so the hide that comes at start already plays
  // the hide list.
  screen->m_ShowFeedback = list("Show", shows);
  screen->m_HideFeedback = list("Hide", hides);
  Frames(2);
  EXPECT_EQ(hides, 1);  // every screen hides once at start
  screen->Show();
  screen->Show();  // shown already: nothing
  EXPECT_EQ(shows, 1);
  Frames(1);
  EXPECT_TRUE(screen->Content()->ActiveSelf());
  screen->Hide();
  screen->Hide();  // hiding again replays the list
  // One from the start plus the two calls above: unlike Show(), Hide() does not skip a repeat.
  EXPECT_EQ(hides, 3);
}

// A screen with no content still has to keep track of its state, and the frames before and after
// Show() must run through with nothing to fade or move.
TEST_F(ScreenFrameworkTest, AScreenWithoutContentSaysSoAndKeepsItsState) {
  TestScreen* screen = MakeScreen(false);
  EXPECT_TRUE(m_Log.Contains("Screen Screen: it has no content child"));
  Frames(1);
  screen->Show();
  EXPECT_EQ(screen->m_State, Core::UI::ScreenState::Shown);
  Frames(1);
}

TEST_F(ScreenFrameworkTest, TheScalerFollowsTheScreensProportions) {
  struct Case {
    int width, height;
    float match;
  };
  const Vector2 reference(1080, 1920);
  // The reference is 1080 / 1920 = 0.5625 wide for its height. Screens as narrow or narrower (540
  // x 960 is equal, 1080 x 2400 is 0.45) give 0; wider ones (1536 x 2048 is 0.75, 1200 x 900 is
  // 1.33) give 1. Nothing in between is expected.
  for (const Case& c :
       {Case{540, 960, 0}, Case{1080, 1920, 0}, Case{1080, 2400, 0}, Case{1536, 2048, 1}, Case{1200, 900, 1}})
    EXPECT_EQ(Core::UI::ScreenTransition::MatchFor(c.width, c.height, reference), c.match)
        << c.width << "x" << c.height;
  TestScreen* screen = MakeScreen();
  Frames(1);
  EXPECT_EQ(screen->m_CanvasScaler->m_MatchWidthOrHeight, 0.0f);
  // The size changes while the screen object is alive, so the match has to be worked out again as
  // frames run and not just once at start.
  Engine::Screen::Set(1536, 2048, 264.0f);
  Frames(1);
  EXPECT_EQ(screen->m_CanvasScaler->m_MatchWidthOrHeight, 1.0f);
}

// A single touch is followed from press to release, then the button is disabled and enabled again;
// its background and text share one tint throughout.
TEST_F(ScreenFrameworkTest, ACoreButtonTintsAllItsGraphicsAndPlaysItsClickFeedback) {
  SceneObject* canvas = SceneObject::Create("Canvas", &TestScene());
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::CanvasScaler>();
  SceneObject* object = canvas->CreateChild("Button");
  object->AddComponent<Engine::RectTransform>()->m_SizeDelta = {400, 200};
  auto* background = object->AddComponent<Engine::Image>();
  SceneObject* label = object->CreateChild("Label");
  auto* text = label->AddComponent<Engine::UiText>();
  // A mark that shows only at times (a setting's "off") takes the tints it missed while hidden.
  SceneObject* mark = object->CreateChild("Mark");
  auto* markImage = mark->AddComponent<Engine::Image>();
  mark->SetActive(false);
  auto* button = object->AddComponent<Core::UI::CoreButton>();
  int clicks = 0, feedbacks = 0;
  button->OnClick().Add([&] { ++clicks; });
  SceneObject* click = SceneObject::Create("Click", &TestScene());
  click->AddComponent<Engine::FeedbackSetActive>();
  auto* player = click->AddComponent<Engine::FeedbackPlayer>();
  player->OnPlay().Add([&] { ++feedbacks; });
  // The player sits on an object of its own outside the button, so only this reference ties it to
  // the click.
  button->m_ClickFeedback = Engine::Ref<Engine::FeedbackPlayer>(player);
  Frames(2);

  const Vector2 at = Engine::PointerRouter::LocalToScreen(*object->Get<Engine::RectTransform>());
  // Press and release go in on separate frames, which leaves one frame where the pressed tint can
  // be seen.
  Engine::InputQueue::FingerDown(0, at);
  Frames(1);
  const Engine::Color pressed = button->m_Colors.m_PressedColor;
  EXPECT_EQ(background->Tint(), pressed);
  EXPECT_EQ(text->Tint(), pressed);
  Engine::InputQueue::FingerUp(0, at);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(feedbacks, 1);
  EXPECT_EQ(text->Tint(), button->m_Colors.m_NormalColor);
  button->SetInteractable(false);
  Frames(1);
  EXPECT_EQ(text->Tint(), button->m_Colors.m_DisabledColor);
  button->SetInteractable(true);
  Frames(1);
  // No frame runs before the check: the mark must have the right tint the moment it appears, or a
  // stale one would flash.
  mark->SetActive(true);
  EXPECT_EQ(markImage->Tint(), button->m_Colors.m_NormalColor);
}

TEST_F(ScreenFrameworkTest, CoreSliderSetsOrEasesItsFill) {
  SceneObject* object = SceneObject::Create("Bar", &TestScene());
  auto* fill = object->AddComponent<Engine::Image>();
  fill->m_Type = Engine::ImageType::Filled;
  fill->m_FillAmount = 0.0f;
  auto* slider = object->AddComponent<CoreSlider>();
  slider->m_Fill = Engine::Ref<Engine::Image>(fill);
  slider->SetValueLerp(0.7f, 0.0f);  // no length: at once
  EXPECT_FLOAT_EQ(fill->m_FillAmount, 0.7f);
  // Puts the fill back to a known 0 before the timed run.
  slider->SetValue(0.0f);
  slider->SetValueLerp(1.0f, 0.5f);
  Frames(15);  // half the time: well over half the way, not there yet
  // 15 frames are 0.25 s of 0.5 s, where an even run would stand at about 0.5.
  EXPECT_GT(fill->m_FillAmount, 0.5f);
  EXPECT_LT(fill->m_FillAmount, 1.0f);
  const float midway = fill->m_FillAmount;
  slider->SetValueLerp(0.2f, 0.5f);  // a new run starts from the fill as it stands
  // Starting a new run must not make the bar jump; the fill moves only when the next frame runs.
  EXPECT_FLOAT_EQ(fill->m_FillAmount, midway);
  Frames(1);
  EXPECT_LT(fill->m_FillAmount, midway);
  // With the frame above this makes 41, about 0.68 s, well past the 0.5 s run, so the fill must
  // rest exactly on its target.
  Frames(40);
  EXPECT_FLOAT_EQ(fill->m_FillAmount, 0.2f);
  EXPECT_FALSE(slider->IsLerping());
}

// Each setting is flipped twice, so both directions are seen and everything ends as it began.
TEST_F(ScreenFrameworkTest, TheSettingsBarFlipsTheSettingsAndReportsEachTap) {
  auto* player = Data::Local::PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  // Back to the defaults, with sound and haptics on, so the first tap on each one switches it off.
  player->m_Data.m_Settings = {};
  SceneObject* object = SceneObject::Create("Settings", &TestScene());
  SceneObject* soundOff = object->CreateChild("SoundOff");
  SceneObject* hapticOff = object->CreateChild("HapticOff");
  SceneObject* panel = object->CreateChild("Panel");
  panel->SetActive(false);
  auto* bar = object->AddComponent<UI::SettingsBar>();
  bar->m_SoundDisableIcon = Engine::Ref<SceneObject>(soundOff);
  bar->m_HapticDisableIcon = Engine::Ref<SceneObject>(hapticOff);
  bar->m_Panel = Engine::Ref<SceneObject>(panel);
  Frames(2);
  EXPECT_FALSE(soundOff->ActiveSelf());
  bar->OnClickBtn();
  EXPECT_TRUE(panel->ActiveSelf());
  bar->OnClickBtnSound();
  EXPECT_FALSE(player->m_Data.m_Settings.m_IsSoundOn);
  Frames(2);  // within a physics step
  EXPECT_TRUE(soundOff->ActiveSelf());
  bar->OnClickBtnSound();
  bar->OnClickBtnHaptic();
  Frames(2);
  EXPECT_FALSE(soundOff->ActiveSelf());
  EXPECT_TRUE(hapticOff->ActiveSelf());
  bar->OnClickBtnHaptic();
  bar->OnClickBtn();
  EXPECT_FALSE(panel->ActiveSelf());
  // The reports keep the order of the taps, and each name tells the state the tap switched to: the
  // first sound tap reports "soundoff", the second "soundon".
  EXPECT_EQ(Reports(),
            (std::vector<std::string>{"btn_settingson_tapped", "btn_soundoff_tapped", "btn_soundon_tapped",
                                      "btn_hapticoff_tapped", "btn_hapticon_tapped", "btn_settingsoff_tapped"}));
}

// The quality button goes round AUTO, LOW, MEDIUM, HIGH; each choice is in the save file at once
// (the next start draws at it) and its label reads as the setting stands. A value no step knows
// (an edited save) starts the round over at AUTO.
TEST_F(ScreenFrameworkTest, TheQualityButtonStepsRoundTheLevelsAndSavesEachChoice) {
  auto* player = Data::Local::PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  player->m_Data.m_Settings = {};
  SceneObject* object = SceneObject::Create("Settings", &TestScene());
  auto* label = object->CreateChild("Quality")->AddComponent<Engine::UiText>();
  // Only the quality label is wired up here, so the bar also has to run with its icons and panel
  // unset.
  auto* bar = object->AddComponent<UI::SettingsBar>();
  bar->m_QualityText = Engine::Ref<Engine::UiText>(label);
  Frames(2);
  EXPECT_EQ(label->m_Text, "AUTO");
  // Opens the file afresh on every call, so it sees what is on disk and not what is in memory. The
  // searched key is 12 characters long, and the value runs from there to the next comma or brace:
  // `"m_Quality":-1,` gives "-1". A missing file or key gives "none", which fails the comparison
  // without cutting the text at a bad position.
  const auto saved = [] {
    std::ifstream in(Data::Local::PlayerData::FilePath());
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = file.find("\"m_Quality\":");
    return at == std::string::npos ? std::string("none") : file.substr(at + 12, file.find_first_of(",}", at) - at - 12);
  };
  const struct {
    int32_t before;
    int32_t after;
    const char* label;
    const char* report;
  } taps[] = {{-1, 0, "LOW", "btn_qualitylow_tapped"},
              {0, 1, "MEDIUM", "btn_qualitymedium_tapped"},
              {1, 2, "HIGH", "btn_qualityhigh_tapped"},
              {2, -1, "AUTO", "btn_qualityauto_tapped"},
              {7, -1, "AUTO", "btn_qualityauto_tapped"}};
  std::vector<std::string> reports;
  for (const auto& tap : taps) {
    // Set directly, so each row starts from its own value whatever the row before left behind.
    player->m_Data.m_Settings.m_Quality = tap.before;
    bar->OnClickBtnQuality();
    EXPECT_EQ(player->m_Data.m_Settings.m_Quality, tap.after) << "from " << tap.before;
    EXPECT_EQ(label->m_Text, tap.label) << "from " << tap.before;
    // No frame runs between the tap and this read, so the save has to be finished by the time the
    // click returns.
    EXPECT_EQ(saved(), std::to_string(tap.after)) << "from " << tap.before;
    reports.push_back(tap.report);
  }
  EXPECT_EQ(Reports(), reports);
}

// The hint shares its show and hide events with other hints, so it must compare the id and leave
// its visuals alone for one that is not its own.
TEST_F(ScreenFrameworkTest, AHintAnswersOnlyItsOwnId) {
  SceneObject* object = SceneObject::Create("Hint", &TestScene());
  SceneObject* visuals = object->CreateChild("Visuals");
  auto* hint = object->AddComponent<UI::TutorialObject>();
  hint->m_Id = "drag";
  hint->m_TutorialObject = Engine::Ref<SceneObject>(visuals);
  hint->Setup();
  EXPECT_FALSE(visuals->ActiveSelf());
  auto raise = [](std::string_view event, Managers::EventValue id) {
    Managers::EventParams params{{Managers::EventKeys::Id, std::move(id)}};
    Managers::EventManager::TriggerEvent(event, params);
  };
  raise(Managers::Events::OnTutorialShow, std::string("shoot"));
  // An id of another type is simply no match; it must not raise an error or show the hint.
  raise(Managers::Events::OnTutorialShow, int32_t{1});
  EXPECT_FALSE(visuals->ActiveSelf());
  raise(Managers::Events::OnTutorialShow, std::string("drag"));
  EXPECT_TRUE(visuals->ActiveSelf());
  raise(Managers::Events::OnTutorialHide, std::string("drag"));
  EXPECT_FALSE(visuals->ActiveSelf());
  object->SetActive(false);  // disabled: no longer listening
  // The listener goes with the disabling itself. Left behind, it would still be called for a hint
  // that is switched off.
  EXPECT_EQ(Managers::EventManager::Instance()->ListenerCount(Managers::Events::OnTutorialShow), 0u);
}

TEST_F(ScreenFrameworkTest, CounterTextsMatchTheShortFormatWithoutAllocating) {
  // The values sit around the places where the format changes: 999 and 1000 for the first suffix,
  // 1049 and 1050 for the rounding of the first decimal, 999949 and 1000000 for the next suffix.
  // The last one does not fit in 32 bits.
  for (int64_t value : {0LL, 7LL, 999LL, 1000LL, 1049LL, 1050LL, 1500LL, 1999LL, 12345LL, 999949LL, 1000000LL,
                        2500000LL, 7300000000LL}) {
    char buffer[UI::NumberText::BUFFER];
    // The text goes into the caller's stack buffer and its length comes back. The string below is
    // built from that length, so it does not depend on a closing zero.
    const size_t n = UI::NumberText::Pretty(value, buffer);
    EXPECT_EQ(std::string(buffer, n), Core::Utilities::Utilities::GetPrettyValue(value)) << value;
  }
  Engine::UiText text;
  // Room is set aside up front, so these short writes need not grow the string.
  text.m_Text.reserve(32);
  // The flag picks the form: true gives the short "1.5K", false all the digits. Each write
  // replaces the whole text, so nothing of "+1.5K" is left in the second result.
  UI::NumberText::Write(&text, 1500, true, "+");
  EXPECT_EQ(text.m_Text, "+1.5K");
  UI::NumberText::Write(&text, 1500, false, "$", "!");
  EXPECT_EQ(text.m_Text, "$1500!");
}

}  // namespace
