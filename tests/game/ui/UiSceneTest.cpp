#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/IncrementalManager.h"
#include "game/data/LevelReward.h"
#include "game/data/LocalVariables.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/pickups/CollectableBuff.h"
#include "game/track/pickups/CollectibleMoney.h"
#include "game/ui/ChanceMeter.h"
#include "game/ui/CompletedScreen.h"
#include "game/ui/CoreButton.h"
#include "game/ui/FailedScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/IncrementalPropertyButton.h"
#include "game/ui/RewardAnimator.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/SplashScreen.h"
#include "game/ui/TapToPlayScreen.h"
#include "game/ui/WaitPlayerActScreen.h"
#include "tests/game/ui/GameUiFixture.h"

using namespace Orvane;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Vector2;
using Managers::GameManager;

namespace {

class UiSceneTest : public Testing::GameUiFixture {
 protected:
  // The screen-pixel box of a rect transform as drawn.
  static Rect ScreenBox(Engine::RectTransform& rt) {
    Engine::Vector3 corners[4];
    rt.GetWorldCorners(corners);
    Engine::Canvas* canvas = rt.GetSceneObject().FindInParents<Engine::Canvas>(true)->RootCanvas();
    Rect box{Vector2(1e30f), Vector2(-1e30f)};
    for (const auto& c : corners) {
      const Vector2 p(canvas->WorldToTarget() * Engine::Vector4(c, 1.0f));
      box.m_Min = glm::min(box.m_Min, p);
      box.m_Max = glm::max(box.m_Max, p);
    }
    return box;
  }
  static bool Intersect(const Rect& a, const Rect& b) {
    return a.m_Min.x < b.m_Max.x - 0.5f && b.m_Min.x < a.m_Max.x - 0.5f && a.m_Min.y < b.m_Max.y - 0.5f &&
           b.m_Min.y < a.m_Max.y - 0.5f;
  }
  SceneObject* Find(std::string_view path) {
    for (size_t i = 0; i < m_Runtime->Scenes().SceneCount(); ++i)
      if (SceneObject* o = m_Runtime->Scenes().GetSceneAt(i)->Find(path)) return o;
    return nullptr;
  }
  Engine::RectTransform& Rt(std::string_view path) {
    SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->Get<Engine::RectTransform>();
  }
  // From the tap-to-play screen into play, with taps on the screens.
  void TapIntoPlay() {
    TapOn(Rt("TapToPlayScreen/Content/PlayArea"));
    ASSERT_TRUE(RunUntil([] { return UI::WaitPlayerActScreen::Instance()->IsSettled(); }, 60));
    TapOn(Rt("WaitPlayerActScreen/Content/PlayArea"));
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::Playing; }, 60));
  }
  void StartToTapToPlay() {
    StartGame();
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::WaitingTapToPlay; }));
    ASSERT_TRUE(RunUntil([] { return UI::TapToPlayScreen::Instance()->IsSettled(); }, 60));
  }
  // A drag from `from` to `to` over `frames` frames, then the frames to settle.
  void Drag(Vector2 from, Vector2 to, int frames = 12) {
    Engine::InputInjector::Drag(from, to, frames);
    Frames(frames + 3);
  }
  static RunnerGenerator::HorizontalMovementSystem* Steering() {
    auto* runner = Managers::LevelManager::Instance()->GetRunner();
    return dynamic_cast<RunnerGenerator::HorizontalMovementSystem*>(runner->m_MovementSystem.Get());
  }
};

// Every screen at every size: each graphic inside the screen, the listed neighbours apart.
TEST_F(UiSceneTest, EveryScreenFitsPhonesTabletsAndResizedWindows) {
  ASSERT_NE(m_Runtime->Scenes().LoadSceneNow("UIScene"), nullptr);
  Frames(2);
  const char* screens[] = {"SplashScreen", "TapToPlayScreen", "WaitPlayerActScreen", "GameScreen",
                           "FailedScreen", "CompletedScreen", "AdsScreen",           "ShopScreen"};
  // Neighbours that must not overlap, by path under a screen's content.
  const std::vector<std::pair<std::string, std::vector<std::string>>> apart = {
      {"TapToPlayScreen", {"Level", "Coins", "Settings", "Hand", "Hint", "Upgrades"}},
      {"WaitPlayerActScreen", {"Level", "Coins", "Settings", "SteerHint/Hand", "SteerHint/Hint", "Upgrades"}},
      {"GameScreen", {"Level", "Coins", "Purse", "Settings", "SteerHint/Hand", "SteerHint/Hint", "WeaponReadout"}},
      {"TapToPlayScreen/Content/Upgrades",
       {"UpgradeDamage", "UpgradeFireRate", "UpgradeRange", "UpgradeCloneNo", "UpgradeMoney"}},
      {"GameScreen", {"Level", "Progress", "Coins", "Purse", "Settings", "Debug/Box"}},
      {"ShopScreen/Content/Panel", {"Title", "Coins", "Close", "Preview", "Groups", "WeaponsPanel"}},
      {"FailedScreen", {"Banner", "TryAgain"}},
      {"CompletedScreen", {"Banner", "Coins", "Earned", "Meter"}},
      {"CompletedScreen", {"Banner", "Coins", "Earned", "RewardBox"}},
      {"CompletedScreen/Content/Meter/Box", {"Zones", "Multiplier", "Claim", "Collect"}},
  };
  struct Size {
    int width, height;
  };
  // The last one comes after the others as a resize of a running window.
  for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{1536, 2048}, Size{720, 1600}, Size{540, 960}}) {
    Engine::Screen::Set(size.width, size.height, 160.0f);
    for (const char* name : screens) {
      SceneObject* content = Find(std::string(name) + "/Content");
      ASSERT_NE(content, nullptr) << name;
      content->SetActive(true);
      // What the screens show only at times: the meter, the NEXT box, the settings' toggles.
      for (const char* path : {"Meter/Box", "Meter/Box/Collect", "RewardBox", "Settings/Panel", "Debug", "SteerHint"})
        if (auto* t = content->GetTransform().Find(path)) t->GetSceneObject().SetActive(true);
    }
    Frames(2);
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
    const Rect screen{Vector2(0.0f), Vector2(static_cast<float>(size.width), static_cast<float>(size.height))};
    for (const char* name : screens) {
      std::vector<Engine::Graphic*> graphics;
      Find(std::string(name) + "/Content")->FindAllInChildren<Engine::Graphic>(graphics);
      for (Engine::Graphic* graphic : graphics) {
        if (dynamic_cast<Engine::UiParticles*>(graphic)) continue;
        const Rect box = ScreenBox(*graphic->GetRectTransform());
        EXPECT_TRUE(box.m_Min.x >= -0.5f && box.m_Min.y >= -0.5f && box.m_Max.x <= screen.m_Max.x + 0.5f &&
                    box.m_Max.y <= screen.m_Max.y + 0.5f)
            << at << ": " << graphic->GetSceneObject().Path() << " leaves the screen";
      }
    }
    for (const auto& [parent, names] : apart) {
      const std::string base = parent.find('/') == std::string::npos ? parent + "/Content/" : parent + "/";
      for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
          EXPECT_FALSE(Intersect(ScreenBox(Rt(base + names[i])), ScreenBox(Rt(base + names[j]))))
              << at << ": " << base << names[i] << " overlaps " << names[j];
    }
    // The ads strip stays clear of the upgrade row.
    EXPECT_FALSE(
        Intersect(ScreenBox(Rt("AdsScreen/Content/Banner")), ScreenBox(Rt("TapToPlayScreen/Content/Upgrades"))))
        << at;
  }
}

// The upgrade cards' texts, as laid out in glyphs, stay inside the white of their card (the
// panel sprite's margins hold its shadow) at phone, large phone and tablet sizes, for the
// longest texts the tables give: two-digit steps, two-decimal changes, four-figure prices, the
// maxed and the too-expensive cards, the clone bar's labels.
TEST_F(UiSceneTest, TheUpgradeCardsTextsStayInsideTheirCards) {
  StartToTapToPlay();
  auto* player = Data::Local::PlayerData::Instance();
  // The visible card inside the panel sprite: its margins in canvas units (left, right, top,
  // bottom), at the card's own 196-unit width.
  constexpr float MARGIN = 14.0f, BELOW = 20.0f, CARD_WIDTH = 196.0f;
  struct Stage {
    const char* what;
    float step;  // share of the table: 0 first step, 1 the last
    int64_t coins;
  };
  const Stage stages[] = {{"first steps, affordable", 0.0f, 1000000},
                          {"middle steps, too dear", 0.5f, 0},
                          {"one before the last", 0.95f, 5},
                          {"maxed out", 1.0f, 0}};
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{1536, 2048}}) {
    Engine::Screen::Set(size.width, size.height, 160.0f);
    for (const Stage& stage : stages) {
      for (auto& property : IncrementalIdle::IncrementalManager::IncrementalProperties()) {
        const auto last = static_cast<float>(property.m_Values.size() - 1);
        property.m_CurrentValueIndex = static_cast<int32_t>(std::round(last * stage.step - (stage.step == 0.95f)));
      }
      player->m_Data.m_Currencies.m_Coin.m_Value = stage.coins;
      Frames(2);
      std::vector<IncrementalPropertyButton*> cards;
      Find("TapToPlayScreen/Content/Upgrades")->FindAllInChildren(cards);
      ASSERT_EQ(cards.size(), 5u);
      for (IncrementalPropertyButton* card : cards) {
        const Rect box = ScreenBox(*card->GetSceneObject().Get<Engine::RectTransform>());
        const float k = box.Width() / CARD_WIDTH;
        const Rect white{box.m_Min + Vector2(MARGIN, BELOW) * k, box.m_Max - Vector2(MARGIN, MARGIN) * k};
        std::vector<Engine::UiText*> texts;
        card->GetSceneObject().FindAllInChildren(texts);
        for (Engine::UiText* text : texts) {
          if (text->GetSceneObject().Name() == "Change" || text->m_Text.empty()) continue;
          Engine::RectTransform& rect = *text->GetRectTransform();
          const Rect local = rect.GetRect();
          for (const Engine::UiQuad& glyph : text->Quads())
            for (const Vector2& corner : glyph.m_Position) {
              const Vector2 at = Engine::PointerRouter::LocalToScreen(rect, (corner - local.m_Min) / local.Size());
              EXPECT_TRUE(white.Contains(at))
                  << size.width << "x" << size.height << ", " << stage.what << ": \"" << text->m_Text << "\" of "
                  << text->GetSceneObject().Path() << " reaches " << at.x << ", " << at.y << " outside "
                  << white.m_Min.x << ".." << white.m_Max.x << ", " << white.m_Min.y << ".." << white.m_Max.y;
            }
        }
      }
    }
  }
}

// Through the real screens with taps, as a player: tap to play, a drag on a button and one
// elsewhere, the level complete, the reward, NEXT, an upgrade, the next level.
TEST_F(UiSceneTest, APlayerGoesThroughALevelWithTapsOnTheScreens) {
  StartToTapToPlay();
  TapIntoPlay();
  ASSERT_TRUE(RunUntil([] { return UI::GameScreen::Instance()->IsSettled(); }, 60));
  EXPECT_FALSE(Find("GameScreen/Content/Debug")->ActiveInHierarchy());  // a player's build

  // A drag that starts on the settings button neither steers nor presses it.
  auto* settings = Find("GameScreen/Content/Settings")->Get<UI::SettingsBar>();
  const Vector2 gear = Engine::PointerRouter::LocalToScreen(Rt("GameScreen/Content/Settings"));
  const float before = Steering()->HorizontalPos;
  Drag(gear, gear + Vector2(300.0f, -200.0f));
  EXPECT_FLOAT_EQ(Steering()->HorizontalPos, before);
  EXPECT_FALSE(settings->IsShown());
  // One that starts on the open track steers, and presses nothing.
  const size_t reports = Reports().size();
  const Vector2 middle(540.0f, 1100.0f);
  Drag(middle, middle + Vector2(250.0f, 0.0f));
  EXPECT_GT(Steering()->HorizontalPos, before + 0.5f);
  EXPECT_FALSE(settings->IsShown());
  EXPECT_EQ(Reports().size(), reports);

  auto* player = Data::Local::PlayerData::Instance();
  player->IncreaseInGameCoin(40, "test", false, nullptr);
  // The level pays its own reward beside what was picked up.
  const int64_t saved = player->m_Data.m_Currencies.m_Coin.m_Value + Data::LevelReward::RewardOf(0);
  UI::GameScreen::Instance()->OnClickCompleteLevel();
  ASSERT_TRUE(RunUntil([] { return UI::CompletedScreen::Instance()->IsSettled(); }, 120));
  // Prototype build: the coins fly, the counter counts up by the level's coins, then NEXT.
  auto* next = Find("CompletedScreen/Content/RewardBox");
  ASSERT_TRUE(RunUntil([&] { return next->ActiveInHierarchy(); }, 600));
  auto* counter = Find("CompletedScreen/Content/Coins/Text")->Get<Engine::UiText>();
  EXPECT_TRUE(RunUntil([&] { return counter->m_Text == std::to_string(saved + 40); }, 120)) << counter->m_Text;
  TapOn(Rt("CompletedScreen/Content/RewardBox/Next"));
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::WaitingPlayerAct; }, 600));
  EXPECT_EQ(player->m_Data.m_Currencies.m_Coin.m_Value, saved + 40);
  EXPECT_EQ(GameManager::CurrentLevelIndex(), 1);

  // An upgrade bought with a tap on its button.
  ASSERT_TRUE(RunUntil([] { return UI::WaitPlayerActScreen::Instance()->IsSettled(); }, 60));
  auto* manager = IncrementalIdle::IncrementalManager::Instance();
  const int64_t price = manager->GetProperty("Range")->GetNextValue()->m_Cost;
  player->m_Data.m_Currencies.m_Coin.m_Value = price;
  Frames(2);
  TapOn(Rt("WaitPlayerActScreen/Content/Upgrades/UpgradeRange"));
  EXPECT_EQ(manager->GetProperty("Range")->m_CurrentValueIndex, 1);
  EXPECT_EQ(player->m_Data.m_Currencies.m_Coin.m_Value, 0);
  TapOn(Rt("WaitPlayerActScreen/Content/PlayArea"));
  EXPECT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::Playing; }, 60));
  const auto reported = Reports();
  for (const char* event : {"btn_taptoplay_tapped", "upgrade_Range"})
    EXPECT_NE(std::find(reported.begin(), reported.end(), event), reported.end()) << event;
}

// "HOLD AND DRAG" means it: the press that starts the run is the drag that steers, in one
// gesture, and the squad follows it from the first frames of play; a press on a button of the
// screen stays the button's.
TEST_F(UiSceneTest, APressOnHoldAndDragStartsTheRunAndItsDragSteers) {
  StartToTapToPlay();
  TapOn(Rt("TapToPlayScreen/Content/PlayArea"));
  ASSERT_TRUE(RunUntil([] { return UI::WaitPlayerActScreen::Instance()->IsSettled(); }, 60));
  // The settings gear: its own, the run waits.
  TapOn(Rt("WaitPlayerActScreen/Content/Settings"));
  Frames(5);
  EXPECT_EQ(GameManager::Instance()->m_State, GameManager::State::WaitingPlayerAct);

  const Vector2 from = UI::WaitPlayerActScreen::Instance()->PressPoint();
  Engine::InputInjector::Drag(from, from + Vector2(100.0f, 0.0f), 30);
  Frames(3);  // the finger is down and moving: play has begun under it
  EXPECT_EQ(GameManager::Instance()->m_State, GameManager::State::Playing);
  Frames(30);
  const float target = Steering()->HorizontalPos;
  // 0.03 units a pixel: the whole drag, its first pixels included.
  EXPECT_NEAR(target, 100.0f * 0.03f, 0.01f) << "the drag that started the run steers";
  auto* squad = Managers::LevelManager::Instance()->GetRunner()->m_MovementContainer.Get();
  EXPECT_NEAR(squad->GetTransform().LocalPosition().x, target, 0.1f);
}

// The gear opens the sound, vibration and quality buttons on each waiting screen; a tap on the
// quality button steps the player's setting and its label says where it stands.
TEST_F(UiSceneTest, TheSettingsPanelsQualityButtonStepsTheSettingWithATap) {
  StartToTapToPlay();
  auto* player = Data::Local::PlayerData::Instance();
  const std::string base = "TapToPlayScreen/Content/Settings";
  auto* label = Find(base + "/Panel/Quality/Level")->Get<Engine::UiText>();
  EXPECT_EQ(label->m_Text, "AUTO");
  TapOn(Rt(base));
  ASSERT_TRUE(Find(base + "/Panel/Quality")->ActiveInHierarchy());
  for (const char* expected : {"LOW", "MEDIUM"}) {
    TapOn(Rt(base + "/Panel/Quality"));
    EXPECT_EQ(label->m_Text, expected);
  }
  EXPECT_EQ(player->m_Data.m_Settings.m_Quality, 1);
  EXPECT_EQ(player->m_Data.m_Settings.m_IsSoundOn, true);
  // The next screen's panel reads the same setting.
  TapOn(Rt("TapToPlayScreen/Content/PlayArea"));
  ASSERT_TRUE(RunUntil([] { return UI::WaitPlayerActScreen::Instance()->IsSettled(); }, 60));
  EXPECT_EQ(Find("WaitPlayerActScreen/Content/Settings/Panel/Quality/Level")->Get<Engine::UiText>()->m_Text, "MEDIUM");
}

// The first lesson: the hand and "HOLD AND DRAG" while the first level waits, the hand over the
// squad in play until the player has steered; then hidden, saved, and never shown again.
TEST_F(UiSceneTest, TheHoldAndDragHintsShowUntilThePlayerHasSteeredAndNeverAgain) {
  StartToTapToPlay();
  TapOn(Rt("TapToPlayScreen/Content/PlayArea"));
  ASSERT_TRUE(RunUntil([] { return UI::WaitPlayerActScreen::Instance()->IsSettled(); }, 60));
  SceneObject* waiting = Find("WaitPlayerActScreen/Content/SteerHint");
  SceneObject* playing = Find("GameScreen/Content/SteerHint");
  EXPECT_TRUE(waiting->ActiveInHierarchy());
  // A tap, no drag: play starts, and the hint comes with it.
  Engine::InputInjector::Tap(UI::WaitPlayerActScreen::Instance()->PressPoint());
  ASSERT_TRUE(RunUntil([] { return UI::GameScreen::Instance()->IsSettled(); }, 60));
  EXPECT_TRUE(playing->ActiveInHierarchy());
  auto* player = Data::Local::PlayerData::Instance();
  EXPECT_FALSE(player->m_Data.IsTutorialDone("HoldAndDrag"));
  // A drag on a button is not steering; one on the track is.
  const Vector2 gear = Engine::PointerRouter::LocalToScreen(Rt("GameScreen/Content/Settings"));
  Drag(gear, gear + Vector2(300.0f, 0.0f));
  EXPECT_TRUE(playing->ActiveInHierarchy());
  Drag(Vector2(540.0f, 900.0f), Vector2(700.0f, 900.0f));
  EXPECT_FALSE(playing->ActiveInHierarchy());
  EXPECT_TRUE(player->m_Data.IsTutorialDone("HoldAndDrag"));
  std::ifstream in(Data::Local::PlayerData::FilePath());
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find(R"("m_TutorialsDone":["HoldAndDrag"])"), std::string::npos) << file;

  // The next level waits without it, and plays without it.
  UI::GameScreen::Instance()->OnClickCompleteLevel();
  ASSERT_TRUE(RunUntil([&] { return Find("CompletedScreen/Content/RewardBox")->ActiveInHierarchy(); }, 900));
  TapOn(Rt("CompletedScreen/Content/RewardBox/Next"));
  ASSERT_TRUE(RunUntil([] { return UI::WaitPlayerActScreen::Instance()->IsSettled(); }, 600));
  EXPECT_FALSE(waiting->ActiveInHierarchy());
  Engine::InputInjector::Tap(UI::WaitPlayerActScreen::Instance()->PressPoint());
  ASSERT_TRUE(RunUntil([] { return UI::GameScreen::Instance()->IsSettled(); }, 60));
  EXPECT_FALSE(playing->ActiveInHierarchy());
}

// What a level's coins and money tokens give, picked up by the squad, is what the level-complete
// screen counts up to and what the save on disk holds once NEXT has banked it.
TEST_F(UiSceneTest, TheCompletedScreenAndTheSaveShowThePickUpsBanked) {
  StartToTapToPlay();
  TapIntoPlay();
  auto* player = Data::Local::PlayerData::Instance();
  // The level pays its own reward beside what was picked up.
  const int64_t saved = player->m_Data.m_Currencies.m_Coin.m_Value + Data::LevelReward::RewardOf(0);
  auto* level = Managers::LevelManager::Instance();
  auto* squad = level->GetRunner()->m_RotationContainer->FindInChildren<Engine::BoxCollider>();
  ASSERT_NE(squad, nullptr);
  std::vector<RunnerGenerator::Collectible*> pickUps;
  for (const auto& root : level->GetSceneObject().GetScene().Roots()) root->FindAllInChildren(pickUps);
  int64_t worth = 0;
  int coins = 0;
  for (RunnerGenerator::Collectible* pickUp : pickUps) {
    if (auto* coin = dynamic_cast<RunnerGenerator::CollectibleMoney*>(pickUp)) worth += coin->m_Money, ++coins;
    if (auto* token = dynamic_cast<RunnerGenerator::CollectableBuff*>(pickUp);
        token && token->m_BuffType == Data::DropType::Money)
      worth += static_cast<int64_t>(token->m_Value);
    pickUp->OnTriggerEnter(*squad);
  }
  EXPECT_GE(coins, 5);
  Frames(70);  // the coins reach the counter
  EXPECT_EQ(player->m_Data.m_InGameCurrencies.m_Coin.m_Value, worth);

  UI::GameScreen::Instance()->OnClickCompleteLevel();
  ASSERT_TRUE(RunUntil([] { return UI::CompletedScreen::Instance()->IsSettled(); }, 120));
  auto* next = Find("CompletedScreen/Content/RewardBox");
  ASSERT_TRUE(RunUntil([&] { return next->ActiveInHierarchy(); }, 600));
  auto* counter = Find("CompletedScreen/Content/Coins/Text")->Get<Engine::UiText>();
  EXPECT_TRUE(RunUntil([&] { return counter->m_Text == std::to_string(saved + worth); }, 120)) << counter->m_Text;
  TapOn(Rt("CompletedScreen/Content/RewardBox/Next"));
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::WaitingPlayerAct; }, 600));
  std::ifstream in(Data::Local::PlayerData::FilePath());
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find(R"("m_Currencies":{"m_Coin":{"m_Value":)" + std::to_string(saved + worth) + ","),
            std::string::npos)
      << file;
}

// When play starts the in-play counter shows the saved total, never counting it down, and the
// level's purse under it starts at +0 (the last level's coins are not counted away) and counts
// up as coins arrive. The ads strip shows only where the remote configuration turns ads on.
TEST_F(UiSceneTest, InPlayTheSavedTotalStaysAndTheLevelsPurseCountsUp) {
  StartToTapToPlay();
  EXPECT_FALSE(Find("AdsScreen/Content")->ActiveInHierarchy());
  auto* player = Data::Local::PlayerData::Instance();
  player->m_Data.m_Currencies.m_Coin.m_Value = 67;
  player->m_Data.m_InGameCurrencies.m_Coin.m_Value = 40;  // what the last level left in the save
  TapIntoPlay();
  auto* total = Find("GameScreen/Content/Coins/Text")->Get<Engine::UiText>();
  auto* purse = Find("GameScreen/Content/Purse/Value")->Get<Engine::UiText>();
  std::vector<std::string> totals, purses;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    if (totals.empty() || totals.back() != total->m_Text) totals.push_back(total->m_Text);
    if (purses.empty() || purses.back() != purse->m_Text) purses.push_back(purse->m_Text);
    if (i == 20) player->IncreaseInGameCoin(12, "test", false, nullptr);
  }
  EXPECT_EQ(totals, (std::vector<std::string>{"67"}));
  ASSERT_FALSE(purses.empty());
  EXPECT_EQ(purses.front(), "+0");
  EXPECT_EQ(purses.back(), "+12");
  for (size_t i = 1; i < purses.size(); ++i) EXPECT_GT(std::stoi(purses[i]), std::stoi(purses[i - 1]));

  Restart();
  Data::Remote::RemoteVariables::Instance()->m_UseRemote = false;
  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_AdsActive = true;
  StartToTapToPlay();
  EXPECT_TRUE(Find("AdsScreen/Content")->ActiveInHierarchy());
}

// The splash shows for the first load only; a coin collected with the interface effect bursts.
TEST_F(UiSceneTest, TheSplashShowsOnceAndCoinsBurstOnlyWithTheEffect) {
  SceneObject::Create("Bus", &TestScene())->AddComponent<Managers::EventManager>();
  ASSERT_NE(m_Runtime->Scenes().LoadSceneNow("UIScene"), nullptr);
  Frames(2);
  auto* splash = UI::SplashScreen::Instance();
  auto raise = [this](std::string_view event) {
    Managers::EventManager::TriggerEvent(event, nullptr);
    Frames(20);
  };
  raise(Managers::Events::LevelClear.m_Start);
  EXPECT_TRUE(splash->IsSettled());
  raise(Managers::Events::LevelSetup.m_End);
  EXPECT_FALSE(splash->Content()->ActiveSelf());
  raise(Managers::Events::LevelClear.m_Start);  // the second load: no splash
  EXPECT_FALSE(splash->Content()->ActiveSelf());

  raise(Managers::Events::Play.m_Start);
  auto* burst = Find("GameScreen/Content/MoneyBurst")->Get<Engine::UiParticles>();
  SceneObject* pickup = SceneObject::Create("Coin", &TestScene());
  for (const bool effect : {false, true}) {
    Managers::EventParams params{{Managers::EventKeys::Amount, int32_t{5}},
                                 {Managers::EventKeys::IsUIEffectActive, effect},
                                 {Managers::EventKeys::UIEffectStartTransform, Engine::Ref<Engine::Object>(pickup)}};
    Managers::EventManager::TriggerEvent(Managers::Events::OnCollectMoney, params);
    EXPECT_EQ(burst->IsPlaying(), effect);
  }
}

// A soft-launch build: the meter picks the zone under the indicator, and the claimed reward is
// the bonus the screen showed.
TEST_F(UiSceneTest, TheChanceMeterPaysWhatItShowed) {
  Data::LocalVariables::Instance()->m_ProductionType = Data::ProductionType::SoftLaunch;
  StartToTapToPlay();
  TapIntoPlay();
  auto* player = Data::Local::PlayerData::Instance();
  player->IncreaseInGameCoin(30, "test", false, nullptr);
  // The meter multiplies the level's whole purse: the coins and the level's own reward.
  const int64_t purse = 30 + Data::LevelReward::RewardOf(0);
  const int64_t saved = player->m_Data.m_Currencies.m_Coin.m_Value;
  UI::GameScreen::Instance()->OnClickCompleteLevel();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::Completed; }, 60));
  auto* meter = Find("CompletedScreen/Content/Meter")->Get<UI::ChanceMeter>();
  ASSERT_TRUE(RunUntil([&] { return meter->m_IsWorking; }, 60));
  EXPECT_FALSE(Find("CompletedScreen/Content/RewardBox")->ActiveSelf());
  Frames(37);  // somewhere along the swing
  // The zone whose rectangle holds the indicator's selector is the one selected.
  const Rect selector =
      Find("CompletedScreen/Content/Meter/Box/Indicator/Selector")->Get<Engine::Collider2D>()->WorldBounds();
  const float x = (selector.m_Min.x + selector.m_Max.x) * 0.5f;
  int under = 0;
  for (const auto& zone : meter->m_Multipliers) {
    const Rect r = zone.m_Collider->WorldBounds();
    if (x >= r.m_Min.x && x <= r.m_Max.x) under = zone.m_Value;
  }
  EXPECT_EQ(meter->m_SelectedMultiplyValue, under);
  const std::string bonus = Find("CompletedScreen/Content/Meter/Box/Claim/Bonus")->Get<Engine::UiText>()->m_Text;
  EXPECT_EQ(bonus, "+" + std::to_string(purse * under));
  TapOn(Rt("CompletedScreen/Content/Meter/Box/Claim"));
  EXPECT_FALSE(meter->m_IsWorking);
  EXPECT_EQ(meter->m_SelectedMultiplyValue, under);
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::WaitingPlayerAct; }, 900));
  EXPECT_EQ(player->m_Data.m_Currencies.m_Coin.m_Value, saved + purse * under);
  const auto reported = Reports();
  EXPECT_NE(std::find(reported.begin(), reported.end(), "btn_rewardcalim_tapped"), reported.end());
}

// In debug mode the debugger's panel stands over the screens, and its buttons change the squad's
// shot statistics by their steps.
TEST_F(UiSceneTest, TheDebuggersButtonsChangeTheSquadsShotStatistics) {
  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_IsDebug = true;
  StartToTapToPlay();
  TapIntoPlay();
  auto* shooter = Managers::LevelManager::Instance()->GetRunner()->m_RunnerShooterController.Get();
  ASSERT_NE(shooter, nullptr);
  const Game::RunnerShooterController::ShootData before = shooter->m_ShootData;
  ASSERT_TRUE(Find("Debugger/Panel")->ActiveInHierarchy());
  for (const char* button : {"Damage/Plus", "Damage/Plus", "Damage/Plus", "FireRate/Plus", "Range/Minus"})
    TapOn(Rt(std::string("Debugger/Panel/Box/") + button));
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_Damage, before.m_Damage + 3.0f);
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_FireRate, before.m_FireRate + 0.25f);
  EXPECT_FLOAT_EQ(shooter->m_ShootData.m_Range, before.m_Range - 5.0f);

  // The in-play screen's own debug buttons: the level's coins by tens, and the level's end.
  ASSERT_TRUE(Find("GameScreen/Content/Debug")->ActiveInHierarchy());
  auto* player = Data::Local::PlayerData::Instance();
  const int64_t coins = player->m_Data.m_InGameCurrencies.m_Coin.m_Value;
  for (const char* button : {"Coins/Plus", "Coins/Plus", "Coins/Minus"})
    TapOn(Rt(std::string("GameScreen/Content/Debug/Box/") + button));
  EXPECT_EQ(player->m_Data.m_InGameCurrencies.m_Coin.m_Value, coins + 10);
  TapOn(Rt("GameScreen/Content/Debug/Box/End/Win"));
  EXPECT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::Completed; }, 10));
  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_IsDebug = false;
}

// The testers' A key on the level-complete screen: 250 coins for the level and a burst of icons;
// a press while the screen's own reward flies adds the coins and leaves that run to finish.
TEST_F(UiSceneTest, TheAKeyOnTheCompletedScreenAddsTestCoinsAndFliesThem) {
  StartToTapToPlay();
  TapIntoPlay();
  auto* player = Data::Local::PlayerData::Instance();
  auto coins = [player] { return player->m_Data.m_InGameCurrencies.m_Coin.m_Value; };
  const int64_t before = coins();
  Engine::InputInjector::PressKey(Engine::Key::A);  // in play: no reward animator is enabled
  Frames(2);
  EXPECT_EQ(coins(), before);
  UI::GameScreen::Instance()->OnClickCompleteLevel();
  const int64_t paid = before + Data::LevelReward::RewardOf(0);  // the level's own reward joins
  ASSERT_TRUE(RunUntil([] { return UI::CompletedScreen::Instance()->IsSettled(); }, 120));
  auto* animator = Find("CompletedScreen/Content/Reward")->Get<Plugins::RewardAnimator::RewardAnimator>();
  auto* next = Find("CompletedScreen/Content/RewardBox");
  ASSERT_TRUE(RunUntil([&] { return animator->IsRunning(); }, 120));
  Engine::InputInjector::PressKey(Engine::Key::A);
  Frames(2);
  EXPECT_EQ(coins(), paid + Plugins::RewardAnimator::RewardAnimator::TEST_COINS);
  EXPECT_FALSE(next->ActiveInHierarchy());  // the screen's run goes on, and ends as ever
  ASSERT_TRUE(RunUntil([&] { return next->ActiveInHierarchy(); }, 600));
  EXPECT_FALSE(animator->IsRunning());
  Engine::InputInjector::PressKey(Engine::Key::A);
  Frames(2);
  EXPECT_EQ(coins(), paid + 2 * Plugins::RewardAnimator::RewardAnimator::TEST_COINS);
  EXPECT_TRUE(animator->IsRunning());
  EXPECT_TRUE(RunUntil([&] { return !animator->IsRunning(); }, 600));
}

// The upgrade cards of the start screen follow the coins: too expensive, affordable, maxed out.
TEST_F(UiSceneTest, AnUpgradeButtonFollowsTheCoins) {
  StartToTapToPlay();
  auto* player = Data::Local::PlayerData::Instance();
  auto* manager = IncrementalIdle::IncrementalManager::Instance();
  auto* object = Find("TapToPlayScreen/Content/Upgrades/UpgradeDamage");
  ASSERT_NE(object, nullptr);
  auto* core = object->Get<Core::UI::CoreButton>();
  const auto shown = [object](const char* panel) {
    return object->GetTransform().Find(panel)->GetSceneObject().ActiveSelf();
  };
  const int64_t cost = manager->GetProperty("Damage")->GetNextValue()->m_Cost;
  player->m_Data.m_Currencies.m_Coin.m_Value = cost - 1;
  Frames(2);
  EXPECT_TRUE(shown("Expensive"));
  EXPECT_FALSE(core->IsInteractable());
  player->m_Data.m_Currencies.m_Coin.m_Value = cost;  // exactly the price: affordable
  Frames(2);
  EXPECT_TRUE(shown("Valid"));
  EXPECT_FALSE(shown("Expensive"));
  EXPECT_TRUE(core->IsInteractable());
  auto* property = manager->GetProperty("Damage");
  property->m_CurrentValueIndex = static_cast<int32_t>(property->m_Values.size()) - 1;
  Frames(2);
  EXPECT_TRUE(shown("Max"));
  EXPECT_FALSE(core->IsInteractable());
}

// Scene data faults are one line naming the object each, and the rest of the interface works.
TEST_F(UiSceneTest, SceneDataFaultsAreNamedAndTheSceneStillLoads) {
  const auto assets = m_DataDir / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::create_directory_symlink(std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "sprites",
                                            assets / "sprites");
  std::ofstream(assets / "scenes" / "Broken.json") << R"({"objects": [
    {"name": "Lonely", "components": [{"type": "FailedScreen"}]},
    {"name": "Failed", "components": [{"type": "GameScreen"}], "children": [
      {"name": "Content", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
        {"name": "Retry", "components": [{"type": "Image", "m_Sprite": "Buton"},
          {"type": "CoreButton", "m_OnClick": [{"m_Target": {"ref": "Failed", "component": "GameScreen"},
                                                "m_Method": "OnClickRestart"}]}]}]}]}
  ]})";
  Engine::Resources::SetRoot(assets);
  Engine::JsonSceneSource source;
  m_Runtime->Scenes().SetSource(&source);
  ASSERT_NE(m_Runtime->Scenes().LoadSceneNow("Broken"), nullptr);
  Frames(2);
  // A missing sprite is told of when the image is first built.
  for (auto* image : std::vector<Engine::Graphic*>{Find("Failed/Content/Retry")->Get<Engine::Graphic>()})
    image->Quads();
  EXPECT_EQ(m_Log.Count("Screen Lonely: it has no content child"), 1u);
  EXPECT_EQ(m_Log.Count("OnClickRestart"), 1u);
  EXPECT_TRUE(m_Log.Contains("Failed/Content/Retry"));
  EXPECT_TRUE(m_Log.Contains("Buton"));
  UI::GameScreen::Instance()->Show();
  Frames(20);
  EXPECT_TRUE(UI::GameScreen::Instance()->IsSettled());
  m_Runtime->Scenes().SetSource(m_Source);
}

}  // namespace
