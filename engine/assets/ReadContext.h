#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

class SceneObject;
class DataAsset;
class Template;

// What a field reader needs besides the JSON: where to report problems, and how to resolve
// references to objects, data assets and templates. Plain records (saves, remote texts) use
// the base, which has no objects to refer to.
class ReadContext {
 public:
  explicit ReadContext(LoadIssues& issues) : m_Issues(issues) {}
  virtual ~ReadContext() = default;

  LoadIssues& Issues() { return m_Issues; }
  // The field being read, for messages ("m_Items[2]" inside lists).
  const std::string& FieldPath() const { return m_Field; }
  void SetFieldPath(std::string field) { m_Field = std::move(field); }
  void Error(std::string_view message) { m_Issues.Error(m_Field, message); }
  void TypeError(std::string_view expected, JsonNode got);
  // Whether keys that name no field are reported (authored data) or skipped (saves, remote).
  bool ReportUnknownKeys() const { return m_ReportUnknown; }
  void SetReportUnknownKeys(bool report) { m_ReportUnknown = report; }

  // A path to an object, resolved once every object of the file exists. `assign` gets the
  // object, or nullptr after the error was reported.
  virtual void DeferObjectRef(std::string path, std::function<void(SceneObject*)> assign);
  virtual DataAsset* FindAsset(std::string_view name);
  virtual const Template* FindTemplate(std::string_view name);

 private:
  LoadIssues& m_Issues;
  std::string m_Field;
  bool m_ReportUnknown = false;
};

}  // namespace Orvane::Engine
