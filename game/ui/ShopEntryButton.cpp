/*
 * Looks up the shop screen at the moment of the press and opens it, so the button needs no
 * reference to the screen.
 */
#include "game/ui/ShopEntryButton.h"

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ShopScreen.h"

namespace Orvane::UI {

void ShopEntryButton::Describe(Engine::Schema<ShopEntryButton>& s) { s.Method("Open", &ShopEntryButton::Open); }

void ShopEntryButton::Open() {
  if (ShopScreen* shop = ShopScreen::Instance())
    shop->Show();
  else
    Engine::Log::Warning("Shop button " + GetSceneObject().Path() + ": no shop screen is loaded");
}

}  // namespace Orvane::UI
