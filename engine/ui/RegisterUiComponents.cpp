/*
 * Ties each component type of the interface to a string key, with one RegisterComponent call per
 * type. Scene data refers to a component by such a string, as the "component" entry of a wired
 * call does, so a key is part of the data format.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/assets/RegisterComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Orvane::Engine {

// Each key is spelled exactly as its class. Renaming a class leaves the string behind it
// unchanged, and changing the string would cut off the data that uses it.
void RegisterUiComponents() {
  RegisterComponent<RectTransform>("RectTransform");
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasScaler>("CanvasScaler");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<Image>("Image");
  RegisterComponent<RawImage>("RawImage");
  RegisterComponent<UiText>("UiText");
  RegisterComponent<Mask>("Mask");
  // Registered in its own right besides being the base of Toggle and Slider, which take over its
  // fields through Inherit.
  RegisterComponent<Selectable>("Selectable");
  RegisterComponent<Button>("Button");
  RegisterComponent<Toggle>("Toggle");
  RegisterComponent<ToggleGroup>("ToggleGroup");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<LayoutElement>("LayoutElement");
  RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterComponent<UiParticles>("UiParticles");
  RegisterComponent<Collider2D>("Collider2D");
}

}  // namespace Orvane::Engine
