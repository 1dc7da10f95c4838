#pragma once

namespace Orvane::Engine {

// Registers the audio module's components (AudioSource) for scenes and templates.
void RegisterAudioComponents();

}  // namespace Orvane::Engine
