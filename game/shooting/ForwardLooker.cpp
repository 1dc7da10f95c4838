/*
 * Resets the world angles each frame, because a turning parent would carry the object along.
 */
#include "game/shooting/ForwardLooker.h"

#include "engine/core/Transform.h"

namespace Orvane::Game {

void ForwardLooker::OnFrame() { GetTransform().SetEulerAngles(Engine::Vector3(0, 0, 1)); }

}  // namespace Orvane::Game
