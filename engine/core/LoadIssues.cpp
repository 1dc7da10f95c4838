/*
 * Collects load problems as finished lines of text. The file and object are read when a problem is
 * reported, so set them beforehand; changing them later leaves stored lines as they were.
 */
#include "engine/core/LoadIssues.h"

#include "engine/core/Log.h"

namespace Orvane::Engine {

// Empty parts are left out; a full line reads: a.json: object "Door": field "speed": message.
std::string LoadIssues::Line(std::string_view field, std::string_view message) const {
  std::string line = m_File.empty() ? std::string("<data>") : m_File;
  if (!m_Object.empty()) line += ": object \"" + m_Object + "\"";
  if (!field.empty()) line += ": field \"" + std::string(field) + "\"";
  line += ": ";
  line += message;
  return line;
}

void LoadIssues::Error(std::string_view field, std::string_view message) { m_Errors.push_back(Line(field, message)); }

void LoadIssues::Warning(std::string_view field, std::string_view message) {
  m_Warnings.push_back(Line(field, message));
  Log::Warning(m_Warnings.back());
}

// Joins the errors only, without a trailing newline; empty when there are none.
std::string LoadIssues::Summary() const {
  std::string all;
  for (const auto& e : m_Errors) {
    if (!all.empty()) all += '\n';
    all += e;
  }
  return all;
}

}  // namespace Orvane::Engine
