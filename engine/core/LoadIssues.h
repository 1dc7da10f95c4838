#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

// Problems found while loading a scene, template or asset. Each message names the file, the
// object and the field, so a level designer can go straight to the fault.
class LoadIssues {
 public:
  void SetFile(std::string file) { m_File = std::move(file); }
  const std::string& File() const { return m_File; }
  void SetObject(std::string objectPath) { m_Object = std::move(objectPath); }
  const std::string& Object() const { return m_Object; }

  void Error(std::string_view field, std::string_view message);
  // An error not tied to one field.
  void Error(std::string_view message) { Error({}, message); }
  bool HasErrors() const { return !m_Errors.empty(); }
  const std::vector<std::string>& Errors() const { return m_Errors; }
  // A value that was replaced by one the game can live with (the message says which): the
  // load goes on. Logged at once as a warning, so that whoever reads the record, it is said
  // once; kept here for callers that report more.
  void Warning(std::string_view field, std::string_view message);
  const std::vector<std::string>& Warnings() const { return m_Warnings; }
  // All messages, one per line.
  std::string Summary() const;

 private:
  std::string m_File;
  std::string m_Object;
  std::vector<std::string> m_Errors;
  std::vector<std::string> m_Warnings;
  std::string Line(std::string_view field, std::string_view message) const;
};

}  // namespace Orvane::Engine
