#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

void LoadIssues::Error(std::string_view field, std::string_view message) {
  std::string line = m_File.empty() ? std::string("<data>") : m_File;
  if (!m_Object.empty()) line += ": object \"" + m_Object + "\"";
  if (!field.empty()) line += ": field \"" + std::string(field) + "\"";
  line += ": ";
  line += message;
  m_Errors.push_back(std::move(line));
}

std::string LoadIssues::Summary() const {
  std::string all;
  for (const auto& e : m_Errors) {
    if (!all.empty()) all += '\n';
    all += e;
  }
  return all;
}

}  // namespace Orvane::Engine
