#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

class SceneObject;
class DataAsset;
class Template;

// What a field accepts beyond its type, declared once with the field (Schema<T>::Field(...)
// .Range(...)) and applied by the codecs wherever the record is read: saves, remote texts,
// scenes, templates, data assets. A value outside them is replaced, with one warning naming
// the value and the one used instead; the load goes on.
struct FieldLimits {
  // The longest list kept (later elements are dropped) when a field declares none: enough for
  // any authored list, small enough that no outside text can make the game build millions.
  static constexpr size_t DEFAULT_MAX_COUNT = 100000;

  // Numbers (each component of a vector, each element of a list of numbers): a value outside
  // [min, max] is clamped to it. Without a range a number must still be finite and fit its type.
  bool hasRange = false;
  double min = 0.0, max = 0.0, step = 0.0;
  // Enumerations: the values that exist (empty: any value of the underlying type within the
  // range); another value keeps the field's current one.
  std::vector<int64_t> values;
  // Enumerations: the names of the values, the i-th naming values[i] (or i when values is
  // empty). A field with names also reads a name in place of its number; a name it does not
  // know keeps the field's current value, with a warning.
  std::vector<std::string> names;
  // Lists: the most elements kept.
  size_t maxCount = DEFAULT_MAX_COUNT;
  // Two numbers that are a lower and an upper limit (a Vector2's x and y): x above y keeps the
  // field's current value.
  bool ordered = false;
};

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
  // A value that cannot be read at all (of the wrong type). When defaults are kept (below) it is
  // held back for the field's reader to turn into a warning.
  void Error(std::string_view message);
  void TypeError(std::string_view expected, JsonNode got);
  // A value replaced by one the game can live with (see FieldLimits).
  void Warning(std::string_view message) { m_Issues.Warning(m_Field, message); }
  // The limits of the field being read (no range, the default list length when none are set).
  const FieldLimits& Limits() const { return m_Limits ? *m_Limits : NO_LIMITS; }
  // Sets the limits the codecs apply from now on; returns the previous ones, to put back.
  const FieldLimits* SetLimits(const FieldLimits* limits) {
    const FieldLimits* previous = m_Limits;
    m_Limits = limits;
    return previous;
  }
  // Plain records read from outside (saves, remote texts): a field that cannot be read keeps its
  // default, with a warning naming it, and the rest of the record is read. Authored data
  // (scenes, templates, assets) refuses it instead.
  bool KeepsDefaults() const { return m_KeepDefaults; }
  void SetKeepsDefaults(bool keep) { m_KeepDefaults = keep; }
  // While defaults are kept: the errors held back so far, and those from `mark` on taken out
  // (joined with "; ").
  size_t HeldErrors() const { return m_Held.size(); }
  std::string TakeHeldErrors(size_t mark);
  // Whether keys that name no field are reported (authored data) or skipped (saves, remote).
  bool ReportUnknownKeys() const { return m_ReportUnknown; }
  void SetReportUnknownKeys(bool report) { m_ReportUnknown = report; }

  // A path to an object, resolved once every object of the file exists. `assign` gets the
  // object, or nullptr after the error was reported.
  virtual void DeferObjectRef(std::string path, std::function<void(SceneObject*)> assign);
  virtual DataAsset* FindAsset(std::string_view name);
  virtual const Template* FindTemplate(std::string_view name);

 private:
  static inline const FieldLimits NO_LIMITS{};
  LoadIssues& m_Issues;
  std::string m_Field;
  const FieldLimits* m_Limits = nullptr;
  bool m_ReportUnknown = false;
  bool m_KeepDefaults = false;
  std::vector<std::string> m_Held;
};

// A value's text for a message, cut to a line.
std::string ShortText(std::string text);

}  // namespace Orvane::Engine
