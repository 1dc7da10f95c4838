/*
 * Looks up the registry that each runtime holds as part of its state, starting from a runtime, an
 * object or the current context.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

RenderRegistry& RenderRegistry::Current() { return Runtime::CurrentState<RenderRegistry>(); }

RenderRegistry& RenderRegistry::Of(Runtime& runtime) { return runtime.State<RenderRegistry>(); }

// A component looks this up both to join and to leave, so its object must resolve to the same
// registry both times.
RenderRegistry& RenderRegistry::Of(const Object& object) {
  Runtime* runtime = object.GetRuntime();
  return runtime ? Of(*runtime) : Current();
}

}  // namespace Orvane::Engine
