/*
 * Answers a junction query with the link at a configured index; the follower and its control point
 * play no part in the choice.
 */
#include "game/runner/ConnectionSelectSystem.h"

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"

namespace Orvane::RunnerGenerator {

void ConnectionSelectSystem::Describe(Engine::Schema<ConnectionSelectSystem>& s) {
  s.Field("m_ConnectionIndex", &ConnectionSelectSystem::m_ConnectionIndex);
}

const Engine::SplineConnection::Link* ConnectionSelectSystem::SelectConnectedControlPoint(
    Engine::SplineFollower&, const Engine::SplineConnection& connection, int) {
  // Valid indices run from 0 to size - 1: with 2 links, 1 passes and 2 is refused. Refusing
  // negatives here also keeps the size_t cast below from wrapping.
  if (m_ConnectionIndex < 0 || m_ConnectionIndex >= static_cast<int32_t>(connection.m_Links.size())) {
    // A branch that does not exist keeps the squad on its track rather than losing it.
    Engine::Log::Warning("ConnectionSelectSystem: branch " + std::to_string(m_ConnectionIndex) +
                         " of a junction with " + std::to_string(connection.m_Links.size()) +
                         " branches does not exist");
    return nullptr;
  }
  return &connection.m_Links[static_cast<size_t>(m_ConnectionIndex)];
}

}  // namespace Orvane::RunnerGenerator
