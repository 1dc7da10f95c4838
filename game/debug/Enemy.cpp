/*
 * Exposes the target's floating text style to the schema as "textData".
 */
#include "game/debug/Enemy.h"

#include "engine/assets/Schema.h"
#include "engine/render/FloatingTextStyle.h"

namespace Orvane {

void Enemy::Describe(Engine::Schema<Enemy>& s) { s.Field("textData", &Enemy::textData); }

}  // namespace Orvane
