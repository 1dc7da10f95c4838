#pragma once

namespace Orvane::Engine {
class Scene;
}

namespace Orvane::Bench {

// A level made in code from the project's materials and models: a curved track with rails,
// a squad running along it under a chase camera, gates with labels, barriers, `coins` coins
// (one mesh, one material), a particle burst, sky, fog and height fog. Needs the render
// components registered and the project's resource folder as the root.
void BuildDemoLevel(Engine::Scene& scene, int coins);

}  // namespace Orvane::Bench
