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
  // All messages, one per line.
  std::string Summary() const;

 private:
  std::string m_File;
  std::string m_Object;
  std::vector<std::string> m_Errors;
};

}  // namespace Orvane::Engine
