#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/core/CoreSlider.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/ui/CoreButton.h"
#include "game/ui/IncrementalPropertyButton.h"
#include "tests/game/ui/GameUiFixture.h"

using namespace Orvane;
using Engine::SceneObject;
using IncrementalIdle::IncrementalManager;
using IncrementalIdle::IncrementalProperty;

namespace {

// The shipped "UpgradeButton" template on a phone-sized canvas, over the shipped upgrade tables
// (Damage: 1 then 1.5 for 80 coins; CloneNo: whole clones 1 to 5).
class UpgradeButtonTest : public Testing::GameUiFixture {
 protected:
  UpgradeButtonTest() {
    m_Manager = SceneObject::Create("Managers", &TestScene())->AddComponent<IncrementalManager>();
    m_Manager->Init();
    m_Canvas = SceneObject::Create("Canvas", &TestScene());
    m_Canvas->AddComponent<Engine::Canvas>();
    m_Canvas->AddComponent<Engine::CanvasScaler>();
  }
  IncrementalPropertyButton* Make(const char* id) {
    SceneObject* object = Engine::Instantiate("UpgradeButton", &m_Canvas->GetTransform());
    EXPECT_NE(object, nullptr);
    auto* button = object ? object->Get<IncrementalPropertyButton>() : nullptr;
    if (button) button->m_PropertyId = id;
    return button;
  }
  static IncrementalProperty& Property(const char* id) {
    for (IncrementalProperty& p : IncrementalManager::IncrementalProperties())
      if (p.m_Id == id) return p;
    ADD_FAILURE() << id;
    return IncrementalManager::IncrementalProperties().front();
  }
  static int64_t& Coins() { return Data::Local::PlayerData::Instance()->m_Data.m_Currencies.m_Coin.m_Value; }
  static std::string Shown(const UI::PropertyBtn* button) {
    const SceneObject* state = button->ShownState();
    return state ? state->Name() : "none";
  }
  static std::string Text(const UI::PropertyBtn* button, const char* path) {
    Engine::Transform* t = button->GetSceneObject().GetTransform().Find(path);
    return t ? t->GetSceneObject().Get<Engine::UiText>()->m_Text : "?";
  }
  static bool Interactable(const UI::PropertyBtn* button) { return button->m_Btn->IsInteractable(); }
  void Tap(const SceneObject& object) { TapOn(*object.Get<Engine::RectTransform>()); }
  // The upgrade events reported so far.
  std::vector<std::string> Upgrades() const {
    std::vector<std::string> names;
    for (const std::string& kind : Reports())
      if (kind.find("upgrade_") != std::string::npos) names.push_back(kind);
    return names;
  }

  IncrementalManager* m_Manager = nullptr;
  SceneObject* m_Canvas = nullptr;
};

// Affordable, too expensive, free and maxed out follow the coins and the table every frame,
// with the price, the value and the step written for the next step.
TEST_F(UpgradeButtonTest, ShowsItsFourStatesAsTheCoinsAndTheTableChange) {
  IncrementalPropertyButton* button = Make("Damage");
  IncrementalProperty& damage = Property("Damage");
  const int64_t price = damage.GetNextValue()->m_Cost;
  struct Step {
    const char* what;
    int64_t coins;
    const char* state;
    bool interactable;
  };
  for (const Step& s :
       {Step{"exactly the price", price, "Valid", true}, Step{"one coin short", price - 1, "Expensive", false},
        Step{"enough again", price * 10, "Valid", true}}) {
    Coins() = s.coins;
    Frames(1);
    EXPECT_EQ(Shown(button), s.state) << s.what;
    EXPECT_EQ(Interactable(button), s.interactable) << s.what;
  }
  EXPECT_EQ(Text(button, "Valid/Price"), "80");
  EXPECT_EQ(Text(button, "Value"), "+0.5");  // damage 1 to 1.5
  EXPECT_EQ(Text(button, "Level"), "Level 1");

  damage.m_Values[1].m_Cost = 1500;
  Coins() = 0;
  Frames(1);
  EXPECT_EQ(Shown(button), "Expensive");
  EXPECT_EQ(Text(button, "Expensive/Pill/Price"), "1.5K");
  button->m_PrettyValue = false;
  Frames(1);
  EXPECT_EQ(Text(button, "Expensive/Pill/Price"), "1500");

  damage.m_Values[1].m_Cost = 0;  // a step given away
  Frames(1);
  EXPECT_EQ(Shown(button), "Free");
  EXPECT_TRUE(Interactable(button));

  damage.m_CurrentValueIndex = static_cast<int32_t>(damage.m_Values.size()) - 1;
  Frames(1);
  EXPECT_EQ(Shown(button), "Max");
  EXPECT_FALSE(Interactable(button));
  // The texts keep what they showed last.
  EXPECT_EQ(Text(button, "Level"), "Level 1");
  EXPECT_EQ(Text(button, "Value"), "+0.5");
}

// Each card says what its next step adds in the unit the player sees it in: the shot
// statistics as their read-outs show them (one decimal at least), clones and coin value whole.
TEST_F(UpgradeButtonTest, EachCardShowsWhatItsNextStepAddsInItsReadoutsUnit) {
  struct Case {
    const char* id;
    int32_t step;
    const char* shown;
  };
  const Case cases[] = {{"Damage", 0, "+0.5"},    {"Damage", 6, "+1.0"}, {"FireRate", 0, "+0.15"},
                        {"FireRate", 6, "+0.25"}, {"Range", 0, "+2.0"},  {"Range", 4, "+3.0"},
                        {"CloneNo", 0, "+1"},     {"Money", 5, "+2"}};
  for (const Case& c : cases) {
    Property(c.id).m_CurrentValueIndex = c.step;
    IncrementalPropertyButton* button = Make(c.id);
    Frames(1);
    EXPECT_EQ(Text(button, "Value"), c.shown) << c.id << " step " << c.step;
    EXPECT_EQ(Text(button, "Level"), "Level " + std::to_string(c.step + 1)) << c.id;
  }
}

// A tap buys the next step and reports it; the coins left are too few for the one after, so the
// card greys out and a second tap buys nothing. A purchase that the coins do not cover (a
// binding pressing it regardless) changes nothing but is still reported.
TEST_F(UpgradeButtonTest, APressWithTooFewCoinsBuysNothingAndSaysSo) {
  IncrementalPropertyButton* button = Make("Damage");
  IncrementalProperty& damage = Property("Damage");
  Coins() = 200;  // 80 for the first step, 180 for the second
  Frames(2);
  Tap(button->GetSceneObject());
  EXPECT_EQ(damage.m_CurrentValueIndex, 1);
  EXPECT_EQ(Coins(), 120);
  EXPECT_EQ(Text(button, "Level"), "Level 2");
  EXPECT_EQ(Text(button, "Expensive/Pill/Price"), "180");
  EXPECT_EQ(Shown(button), "Expensive");
  // What the purchase gave pops over the card.
  SceneObject* popup = &button->GetSceneObject().GetTransform().Find("Change")->GetSceneObject();
  EXPECT_TRUE(popup->ActiveSelf());
  EXPECT_EQ(Text(button, "Change"), "+0.5");
  Frames(90);
  EXPECT_FALSE(popup->ActiveSelf());

  Tap(button->GetSceneObject());
  button->OnClick();
  EXPECT_FALSE(popup->ActiveSelf());  // nothing bought, nothing shown
  EXPECT_EQ(damage.m_CurrentValueIndex, 1);
  EXPECT_EQ(Coins(), 120);
  EXPECT_TRUE(m_Log.Contains("Insufficient Coin (Damage)"));
  EXPECT_EQ(Shown(button), "Expensive");
  EXPECT_EQ(Upgrades(), (std::vector<std::string>{"upgrade_Damage", "upgrade_Damage"}));
}

// While the free panel shows, the card itself does nothing; its FREE pill makes the rewarded
// purchase.
TEST_F(UpgradeButtonTest, TheFreePanelBuysTheRewardedWayAndTheCardDoesNot) {
  IncrementalPropertyButton* button = Make("Range");
  IncrementalProperty& range = Property("Range");
  range.m_Values[1].m_Cost = 0;
  Coins() = 0;
  Frames(2);
  ASSERT_EQ(Shown(button), "Free");
  button->OnClick();
  Tap(button->GetSceneObject());
  EXPECT_EQ(range.m_CurrentValueIndex, 0);
  EXPECT_TRUE(Upgrades().empty());
  Tap(*button->m_FreeState.Get());
  EXPECT_EQ(range.m_CurrentValueIndex, 1);
  EXPECT_EQ(Upgrades(), (std::vector<std::string>{"rw_upgrade_Range"}));
  EXPECT_EQ(Shown(button), "Expensive");  // the next step costs coins again
}

// The clone count's bar shows how far the value is past its last whole clone, between "+f" and
// "+(f + 1)", at the last step too; other upgrades have no bar.
TEST_F(UpgradeButtonTest, TheCloneBarShowsTheFractionOfTheNextClone) {
  IncrementalPropertyButton* clones = Make("CloneNo");
  IncrementalPropertyButton* damage = Make("Damage");
  IncrementalProperty& property = Property("CloneNo");
  Frames(1);
  EXPECT_TRUE(clones->m_ProgressingBar->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(damage->m_ProgressingBar->GetSceneObject().ActiveSelf());
  struct Case {
    float value;
    bool last;
    float bar;
    const char *current, *next;
  };
  for (const Case& c : {Case{2.25f, false, 0.25f, "+2", "+3"}, Case{3.0f, false, 0.0f, "+3", "+4"},
                        Case{1.75f, false, 0.75f, "+1", "+2"}, Case{4.5f, true, 0.5f, "+4", "+5"}}) {
    property.m_CurrentValueIndex = c.last ? static_cast<int32_t>(property.m_Values.size()) - 1 : 1;
    property.m_Values[static_cast<size_t>(property.m_CurrentValueIndex)].m_Value = c.value;
    Frames(1);
    EXPECT_FLOAT_EQ(clones->m_ProgressingBar->Value(), c.bar) << c.value;
    if (!c.last) {  // at the last step the labels keep what they showed
      EXPECT_EQ(clones->m_ProgressingBarCurrentLevel->m_Text, c.current) << c.value;
      EXPECT_EQ(clones->m_ProgressingBarNextLevel->m_Text, c.next) << c.value;
    }
  }
  EXPECT_EQ(Shown(clones), "Max");
}

// A button without its panels, or with an id the game does not know, says so once, naming the
// object, and otherwise keeps working (or keeps what it showed).
TEST_F(UpgradeButtonTest, SceneErrorsAreOneLineNamingTheButton) {
  SceneObject* bare = m_Canvas->CreateChild("Bare");
  auto* lonely = bare->AddComponent<IncrementalPropertyButton>();
  lonely->m_PropertyId = "Damage";
  IncrementalPropertyButton* unknown = Make("Speed");
  unknown->GetSceneObject().SetName("SpeedUpgrade");
  Frames(5);
  EXPECT_EQ(m_Log.Count("Canvas/Bare"), 1u);
  EXPECT_TRUE(m_Log.Contains("lacks m_Btn, m_ValidState, m_InValidState, m_FreeState, m_MaxState"));
  EXPECT_EQ(m_Log.Count("Property Not Found (Speed)"), 1u);
  EXPECT_TRUE(m_Log.Contains("[Canvas/SpeedUpgrade] Property Not Found (Speed)"));
  EXPECT_EQ(Text(unknown, "Level"), "");                 // as authored
  lonely->OnClick();                                     // still buys
  EXPECT_EQ(Property("Damage").m_CurrentValueIndex, 0);  // no coins, nothing bought
  EXPECT_EQ(Upgrades(), (std::vector<std::string>{"upgrade_Damage"}));
}

}  // namespace
