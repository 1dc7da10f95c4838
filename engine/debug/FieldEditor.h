#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

// The debug panel's inspector reads and writes a field of a component or record through its
// schema, the one description the loader and the saver use: a value is read as the saver
// writes it and written as the loader reads it, so the field's limits (ranges, enumeration
// values) hold for an edit as for a file. Nothing here draws.
class FieldEditor {
 public:
  // How the panel shows a field: by kind, with references and composite values read-only.
  enum class Widget : uint8_t {
    Toggle,    // Bool
    Integer,   // Int, Int64 (layer masks too)
    Number,    // Float, Double
    Text,      // String
    Choice,    // Enum: one of its declared values (any whole number when none are declared)
    Numbers,   // Vector2/3/4 (2 to 4 numbers), Color (r, g, b, a from 0 to 1), Quaternion (Euler degrees)
    ReadOnly,  // references, records, lists, curves, gradients: shown as their JSON text
  };

  // A field's value as its widget shows it.
  struct Value {
    Widget m_Widget = Widget::ReadOnly;
    bool m_Bool = false;
    int64_t m_Integer = 0;
    double m_Number = 0.0;
    std::string m_Text;
    std::vector<double> m_Numbers;
    // The value as the saver writes it (JSON), for read-only fields and tooltips.
    std::string m_Json;
  };

  static Widget WidgetOf(const FieldInfo& field);
  static bool IsColor(const FieldInfo& field) { return field.kind == FieldKind::Color; }
  static Value Read(const FieldInfo& field, const void* owner);
  // Writes `value` (its member for the field's widget) into the field as a load would. False,
  // with the reason in `problem`, for a read-only field or a value the reader refuses; a value
  // out of the field's limits is replaced by the nearest one it accepts, which Read then shows.
  static bool Write(const FieldInfo& field, void* owner, const Value& value, std::string* problem = nullptr);
};

}  // namespace Orvane::Engine
