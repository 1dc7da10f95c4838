#pragma once

#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "game/levels/LevelLayout.h"

namespace Orvane::Levels {

// A gate as the level places it: what the squad meets, in track order.
struct PlacedGate {
  std::string m_Template;
  int32_t m_GateType = 0;
  float m_Distance = 0.0f;
  float m_Offset = 0.0f;
};

// Turns a layout into the level scene the game plays: the environment's level base (track,
// sky, fog, cameras, runner, finish line) with the track's control points, the course's groups
// placed on the track through TrackPlacement, the gun platform's section and the ending run
// (laid out from the ending preset) on a straight the track gains after the course, and the
// environment's scenery beside it.
//
// Everything a level file says is checked first: an unknown template or environment, a value
// name no component of the template has, an enumeration name the field does not know, a place
// past the course's end or off the track's width are errors naming the file and the entry.
class LevelExpander {
 public:
  // Half the width of the track (its ribbon is 10 wide): no object of a course stands further out.
  static constexpr float TRACK_HALF_WIDTH = 5.0f;
  // Metres between the course's end and the platform section's entrance, or the finish line.
  static constexpr float COURSE_RUN_OUT = 8.0f;

  // `library` resolves the groups a layout names with "use".
  static bool Expand(const LevelLayout& layout, const GroupLibrary& library, Engine::JsonOut& scene, std::string& error,
                     std::vector<PlacedGate>* gates = nullptr);
  // The length of the course the control points make (the track before the game lengthens it).
  static float CourseLength(const std::vector<Engine::Vector3>& points);
};

}  // namespace Orvane::Levels
