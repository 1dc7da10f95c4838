/*
 * Turns its object by a small step each frame, scaled by the frame time so that the rate does not
 * depend on the frame rate.
 */
#include "game/debug/Rotate.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Orvane {

void Rotate::Describe(Engine::Schema<Rotate>& s) {
  s.Field("speed", &Rotate::speed).Range(-1000, 1000, 0.1);
  s.Field("eulerAngles", &Rotate::eulerAngles);
}

void Rotate::OnFrame() {
  Engine::Transform& transform = GetTransform();
  // The step is multiplied on the right, which makes it turn about the object's own axes.
  transform.SetLocalRotation(transform.LocalRotation() *
                             Engine::Math::Euler(eulerAngles * speed * Engine::Time::DeltaTime()));
}

}  // namespace Orvane
