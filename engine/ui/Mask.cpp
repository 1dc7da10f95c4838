/*
 * Adds a missing RectTransform on creation, since clipping goes by its rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Engine {

void Mask::OnCreate() {
  if (!Get<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace Orvane::Engine
