#include "game/ui/RegisterUITypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/RegisterComponent.h"
#include "game/ui/CoreButton.h"
#include "game/ui/CoreSlider.h"
#include "game/ui/HapticSettings.h"
#include "game/ui/InteractableHealthIndicator.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/TutorialObject.h"
#include "game/ui/UISettings.h"

namespace Orvane {

void RegisterUITypes() {
  using Engine::RegisterComponent;
  RegisterComponent<UI::InteractableHealthIndicator>("InteractableHealthIndicator");
  RegisterComponent<Core::UI::CoreButton>("CoreButton");
  RegisterComponent<CoreSlider>("CoreSlider");
  RegisterComponent<UI::SettingsBar>("SettingsBar");
  RegisterComponent<Core::UI::Tutorial>("Tutorial");
  RegisterComponent<UI::TutorialObject>("TutorialObject");
  Engine::DataAssetTypes::Register<Core::Settings::UISettings>("UISettings");
  Engine::DataAssetTypes::Register<Core::Settings::HapticSettings>("HapticSettings");
}

}  // namespace Orvane
