#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/feedbacks (the game's feedback kinds, the
// noise profile, the settings switch) with the engine, so that scenes and asset files can name
// them. Calling it again does nothing.
void RegisterFeedbacksTypes();

}  // namespace Orvane
