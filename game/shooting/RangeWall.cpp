/*
 * Answers a reported hit by switching the bullet off; a null bullet is ignored.
 */
#include "game/shooting/RangeWall.h"

#include "game/shooting/Bullet.h"

namespace Orvane::Game {

void RangeWall::Damage(Bullet* bullet, const Engine::Vector3&) {
  if (bullet) bullet->Deactive();
}

}  // namespace Orvane::Game
