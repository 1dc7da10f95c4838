#pragma once

namespace Orvane {

// The debugger's panel components and the test scene's controllers.
void RegisterDebugTypes();

}  // namespace Orvane
