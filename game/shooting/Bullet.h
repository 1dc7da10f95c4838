#pragma once

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"

// A pooled physics object fired by a weapon. It carries the damage of the shot it belongs to.
class Bullet : public Orvane::Engine::Component {
 public:
  // The damage this bullet carries, set by the weapon at each shot.
  float m_Value = 0.0f;

  static void Describe(Orvane::Engine::Schema<Bullet>& s);
};
