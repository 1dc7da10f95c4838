#include "game/ui/RegisterUITypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/RegisterComponent.h"
#include "game/ui/CoreButton.h"
#include "game/ui/CoreSlider.h"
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

void RegisterUITypes() {
  using Engine::RegisterComponent;
  RegisterComponent<UI::InteractableHealthIndicator>("InteractableHealthIndicator");
  RegisterComponent<Core::UI::CoreButton>("CoreButton");
  RegisterComponent<CoreSlider>("CoreSlider");
  RegisterComponent<UI::SettingsBar>("SettingsBar");
  RegisterComponent<Core::UI::Tutorial>("Tutorial");
  RegisterComponent<UI::TutorialObject>("TutorialObject");
  RegisterComponent<UI::PropertyBtn>("PropertyBtn");
  RegisterComponent<IncrementalPropertyButton>("IncrementalPropertyButton");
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
  Engine::DataAssetTypes::Register<Core::Settings::UISettings>("UISettings");
  Engine::DataAssetTypes::Register<Core::Settings::HapticSettings>("HapticSettings");
}

}  // namespace Orvane
