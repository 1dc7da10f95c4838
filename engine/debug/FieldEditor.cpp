/*
 * Translates between a field in memory and the plain value an inspector widget edits, with JSON as
 * the middle step. Read has the field write itself as JSON and unpacks that into the Value member
 * its widget uses; Write packs that member into JSON again and hands it to the field's own reader.
 * WidgetOf picks the member on both sides, so a new widget needs a case in both switches.
 */
#include "engine/debug/FieldEditor.h"

#include "engine/assets/Json.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

namespace {

// The numbers of a vector, colour or quaternion as written: an object of x, y, z(, w) or r, g, b, a.
std::vector<double> NumbersOf(JsonNode node) {
  // Each element gives one number, even one that is not numeric, so positions in the result match
  // positions in the JSON. Object members come in the order ForEachMember visits them; a node that
  // is neither array nor object gives an empty list.
  std::vector<double> numbers;
  auto take = [&numbers](JsonNode v) {
    double d = 0.0;
    v.GetDouble(d);
    numbers.push_back(d);
  };
  if (node.IsArray())
    for (size_t i = 0; i < node.Size(); ++i) take(node[i]);
  else if (node.IsObject())
    node.ForEachMember([&](std::string_view, JsonNode v) { take(v); });
  return numbers;
}

JsonOut ArrayOf(const std::vector<double>& numbers) {
  JsonOut out = JsonOut::Array();
  for (double n : numbers) out.Push(JsonOut(n));
  return out;
}

}  // namespace

FieldEditor::Widget FieldEditor::WidgetOf(const FieldInfo& field) {
  switch (field.kind) {
    case FieldKind::Bool:
      return Widget::Toggle;
    case FieldKind::Int:
    case FieldKind::Int64:
      return Widget::Integer;
    case FieldKind::Float:
    case FieldKind::Double:
      return Widget::Number;
    case FieldKind::String:
      return Widget::Text;
    case FieldKind::Enum:
      return Widget::Choice;
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Vector4:
    case FieldKind::Color:
    case FieldKind::Quaternion:
      return Widget::Numbers;
    default:
      return Widget::ReadOnly;
  }
}

FieldEditor::Value FieldEditor::Read(const FieldInfo& field, const void* owner) {
  Value value;
  value.m_Widget = WidgetOf(field);
  const JsonOut written = field.Write(owner);
  const JsonNode node = written.View();
  value.m_Json = written.Dump();
  switch (value.m_Widget) {
    case Widget::Toggle:
      node.GetBool(value.m_Bool);
      break;
    case Widget::Integer:
    case Widget::Choice:
      node.GetInt(value.m_Integer);
      break;
    case Widget::Number:
      node.GetDouble(value.m_Number);
      break;
    case Widget::Text:
      node.GetString(value.m_Text);
      break;
    case Widget::Numbers:
      value.m_Numbers = NumbersOf(node);
      // The written order is x, y, z, w while the constructor takes w first, hence q[3] in front:
      // 0, 0, 0, 1 becomes Quaternion(1, 0, 0, 0) and shows as 0, 0, 0.
      if (field.kind == FieldKind::Quaternion && value.m_Numbers.size() == 4) {
        const auto& q = value.m_Numbers;
        const Vector3 euler = Math::EulerAngles(Quaternion(static_cast<float>(q[3]), static_cast<float>(q[0]),
                                                           static_cast<float>(q[1]), static_cast<float>(q[2])));
        value.m_Numbers = {euler.x, euler.y, euler.z};
      }
      break;
    case Widget::ReadOnly:
      break;
  }
  return value;
}

bool FieldEditor::Write(const FieldInfo& field, void* owner, const Value& value, std::string* problem) {
  JsonOut json;
  // The field's kind picks the member here, not value.m_Widget, so a caller that fills a Value by
  // hand needs only the matching member.
  switch (WidgetOf(field)) {
    case Widget::Toggle:
      json = JsonOut(value.m_Bool);
      break;
    case Widget::Integer:
    case Widget::Choice:
      json = JsonOut(value.m_Integer);
      break;
    case Widget::Number:
      json = JsonOut(value.m_Number);
      break;
    case Widget::Text:
      json = JsonOut(value.m_Text);
      break;
    case Widget::Numbers:
      // A quaternion's three numbers are read as Euler angles.
      json = ArrayOf(value.m_Numbers);
      break;
    case Widget::ReadOnly:
      if (problem) *problem = field.name + " is shown read-only";
      return false;
  }
  LoadIssues issues;
  ReadContext ctx(issues);
  ctx.SetFieldPath(field.name);
  // The limits reach the reader through the context. They are set for this one read, and the
  // former ones are put back after it.
  const FieldLimits* outer = ctx.SetLimits(&field.limits);
  field.Read(owner, json.View(), ctx);
  ctx.SetLimits(outer);
  if (issues.HasErrors()) {
    if (problem) *problem = issues.Summary();
    return false;
  }
  return true;
}

}  // namespace Orvane::Engine
