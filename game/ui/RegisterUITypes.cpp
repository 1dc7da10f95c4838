/*
 * Ties the type names used in scenes and templates to the C++ classes of the interface. One
 * function makes all the registrations: components go to the component registry, and the two
 * settings types go to the data asset registry. Several headers are included twice, which their
 * include guards are there to absorb.
 */
#include "game/ui/AdsScreen.h"
#include "game/ui/ChanceMeter.h"
#include "game/ui/CompletedScreen.h"
#include "game/ui/CoreButton.h"
#include "game/ui/CurrencyBar.h"
#include "game/ui/FailedScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HandHint.h"
#include "game/ui/HapticSettings.h"
#include "game/ui/IncrementalPropertyButton.h"
#include "game/ui/InteractableHealthIndicator.h"
#include "game/ui/JoystickScreen.h"
#include "game/ui/LevelBar.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/RewardAnimator.h"
#include "game/ui/RewardedStatePopUp.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/SplashScreen.h"
#include "game/ui/SteerTutorial.h"
#include "game/ui/TapToPlayScreen.h"
#include "game/ui/TutorialObject.h"
#include "game/ui/UISettings.h"
#include "game/ui/ValueChangePopup.h"
#include "game/ui/WaitPlayerActScreen.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/RegisterComponent.h"
#include "game/ui/CoreButton.h"
#include "game/ui/HandHint.h"
#include "game/ui/HapticSettings.h"
#include "game/ui/IncrementalPropertyButton.h"
#include "game/ui/InteractableHealthIndicator.h"
#include "game/ui/PropertyBtn.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/ShootInfo.h"
#include "game/ui/ShopCarousel.h"
#include "game/ui/ShopCarouselPage.h"
#include "game/ui/ShopEntryButton.h"
#include "game/ui/ShopGroup.h"
#include "game/ui/ShopItemCard.h"
#include "game/ui/ShopPageDots.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/ShopTab.h"
#include "game/ui/TutorialObject.h"
#include "game/ui/UISettings.h"
#include "game/ui/WeaponSlider.h"

namespace Orvane {

// Each registration is a template call on a concrete class, so the class's header has to be
// included above. A new component needs both that include and a line here with a name of its own.
void RegisterUITypes() {
  using Engine::RegisterComponent;
  // The string is the class name without its namespace. It is the name that scene data refers to,
  // so renaming the C++ class alone must leave the string as it is, or existing scenes would no
  // longer match.
  RegisterComponent<UI::InteractableHealthIndicator>("InteractableHealthIndicator");
  RegisterComponent<Core::UI::CoreButton>("CoreButton");
  RegisterComponent<UI::SettingsBar>("SettingsBar");
  // No header named after this class is included; its declaration arrives through one of the
  // others.
  RegisterComponent<Core::UI::Tutorial>("Tutorial");
  RegisterComponent<UI::TutorialObject>("TutorialObject");
  RegisterComponent<UI::SteerTutorial>("SteerTutorial");
  RegisterComponent<UI::ValueChangePopup>("ValueChangePopup");
  RegisterComponent<UI::SplashScreen>("SplashScreen");
  RegisterComponent<UI::TapToPlayScreen>("TapToPlayScreen");
  RegisterComponent<UI::WaitPlayerActScreen>("WaitPlayerActScreen");
  RegisterComponent<UI::GameScreen>("GameScreen");
  RegisterComponent<UI::JoystickScreen>("JoystickScreen");
  RegisterComponent<UI::FailedScreen>("FailedScreen");
  RegisterComponent<UI::CompletedScreen>("CompletedScreen");
  RegisterComponent<UI::AdsScreen>("AdsScreen");
  RegisterComponent<UI::RewardedStatePopUp>("RewardedStatePopUp");
  RegisterComponent<UI::ChanceMeter>("ChanceMeter");
  RegisterComponent<UI::CurrencyBar>("CurrencyBar");
  RegisterComponent<UI::LevelBar>("LevelBar");
  RegisterComponent<UI::HandHint>("HandHint");
  RegisterComponent<UI::LevelProgressBar>("LevelProgressBar");
  // The namespace and the class share a name, hence the doubled qualifier; the registered name has
  // it once.
  RegisterComponent<Plugins::RewardAnimator::RewardAnimator>("RewardAnimator");
  // A separate type from PropertyBtn on the next line, with its own registered name, so scenes can
  // use either one.
  RegisterComponent<IncrementalPropertyButton>("IncrementalPropertyButton");
  RegisterComponent<UI::PropertyBtn>("PropertyBtn");
  RegisterComponent<UI::ShopTab>("ShopTab");
  RegisterComponent<UI::ShopGroup>("ShopGroup");
  RegisterComponent<UI::ShopScreen>("ShopScreen");
  RegisterComponent<UI::ShopCarousel>("ShopCarousel");
  RegisterComponent<UI::ShopCarouselPage>("ShopCarouselPage");
  RegisterComponent<UI::ShopPageDots>("ShopPageDots");
  RegisterComponent<UI::ShopItemCard>("ShopItemCard");
  RegisterComponent<UI::ShopEntryButton>("ShopEntryButton");
  RegisterComponent<Game::ShootInfo>("ShootInfo");
  RegisterComponent<Game::WeaponSlider>("WeaponSlider");
  // These are data assets, not components, so they go through DataAssetTypes and can't be
  // registered with the calls above.
  Engine::DataAssetTypes::Register<Core::Settings::UISettings>("UISettings");
  Engine::DataAssetTypes::Register<Core::Settings::HapticSettings>("HapticSettings");
}

}  // namespace Orvane
