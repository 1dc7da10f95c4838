#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace Orvane::Engine {

// A level's render settings, placed in its scene: while enabled (the last one enabled wins)
// its fields are RenderSettings::Current(), so changing either changes the picture.
class Environment : public Component, public RenderSettings {
 public:
  static void Describe(Schema<Environment>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;

  // The environment in force in the current runtime, or null.
  static Environment* Active();
};

}  // namespace Orvane::Engine
