/*
 * Registers AudioSource as a component under the name "AudioSource", through the RegisterComponent
 * template.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/assets/RegisterComponent.h"
#include "engine/audio/AudioSource.h"

namespace Orvane::Engine {

void RegisterAudioComponents() { RegisterComponent<AudioSource>("AudioSource"); }

}  // namespace Orvane::Engine
