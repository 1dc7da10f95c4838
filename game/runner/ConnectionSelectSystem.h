/*
 * Declares a junction selector whose choice is a number set in scene data, not worked out from the
 * follower.
 */
#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/spline/SplineJunctionSelector.h"

namespace Orvane::RunnerGenerator {

// At a junction, continues on the connection's branch number m_ConnectionIndex.
class ConnectionSelectSystem : public Engine::SplineJunctionSelector {
 public:
  // Zero-based, so the default takes the first link. The range is checked at each selection, not
  // when it is set.
  int32_t m_ConnectionIndex = 0;

  const Engine::SplineConnection::Link* SelectConnectedControlPoint(Engine::SplineFollower& follower,
                                                                    const Engine::SplineConnection& connection,
                                                                    int currentControlPoint) override;

  static void Describe(Engine::Schema<ConnectionSelectSystem>& s);
};

}  // namespace Orvane::RunnerGenerator
