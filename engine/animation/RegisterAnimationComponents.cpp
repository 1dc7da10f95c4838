/*
 * Makes the animation component and its data-asset types known by name.
 */
#include "engine/animation/RegisterAnimationComponents.h"
#include "engine/assets/DataAssetTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/RegisterComponent.h"

namespace Orvane::Engine {

void RegisterAnimationComponents() {
  RegisterComponent<Animator>("Animator");
  // Register() replaces an existing entry of the same name, so one that is already there is left
  // alone.
  if (!DataAssetTypes::Find("AnimationClip")) DataAssetTypes::Register<AnimationClip>("AnimationClip");
  if (!DataAssetTypes::Find("AnimatorController")) DataAssetTypes::Register<AnimatorController>("AnimatorController");
}

}  // namespace Orvane::Engine
