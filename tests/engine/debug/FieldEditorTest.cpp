/*
 * Exercises the inspector's field editor on a record described by a schema. Probe supplies fields
 * of many kinds, FieldOf finds the FieldInfo of one by name, and Edit starts a Value for one
 * widget, in which the test then fills the member that widget uses. The tests hand field, record
 * and value to FieldEditor::Write and compare the result either through FieldEditor::Read or in
 * the record itself. Limits come from the schema, so a write can succeed and still store something
 * other than what was passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/debug/FieldEditor.h"

using namespace Orvane::Engine;
using Widget = FieldEditor::Widget;

namespace {

// The numbering skips 2, which gives the tests an integer inside the span that is no enumerator.
enum class Mode : int32_t { Walk = 0, Run = 1, Fly = 3 };

struct Inner {
  float m_Speed = 1.0f;
  // The nested field carries a range of its own, so 25 written through Inner's schema ends as 10
  // whatever Probe declares.
  static void Describe(Schema<Inner>& s) { s.Field("m_Speed", &Inner::m_Speed).Range(0, 10); }
};

// A record with a field of every kind the inspector shows.
struct Probe {
  bool m_On = false;
  int32_t m_Count = 5;
  int64_t m_Big = 0;
  LayerMask m_Mask{1u};
  float m_Ratio = 0.5f;
  double m_Precise = 0.0;
  std::string m_Name = "probe";
  Mode m_Mode = Mode::Walk;
  Vector3 m_Offset{0.0f};
  Color m_Tint = Color::White();
  Quaternion m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<SceneObject> m_Target;
  Inner m_Inner;
  std::vector<int32_t> m_List{1, 2};

  static void Describe(Schema<Probe>& s) {
    s.Field("m_On", &Probe::m_On);
    s.Field("m_Count", &Probe::m_Count).Range(0, 100);
    s.Field("m_Big", &Probe::m_Big);
    s.Field("m_Mask", &Probe::m_Mask);
    s.Field("m_Ratio", &Probe::m_Ratio).Range(0, 1, 0.05);
    s.Field("m_Precise", &Probe::m_Precise);
    s.Field("m_Name", &Probe::m_Name);
    // A choice is checked against this list, not against a lowest and highest value. It has to be
    // kept in step with the enumerators of Mode.
    s.Field("m_Mode", &Probe::m_Mode).Values({0, 1, 3});
    s.Field("m_Offset", &Probe::m_Offset);
    s.Field("m_Tint", &Probe::m_Tint);
    s.Field("m_Turn", &Probe::m_Turn);
    s.Field("m_Target", &Probe::m_Target);
    s.Field("m_Inner", &Probe::m_Inner);
    s.Field("m_List", &Probe::m_List);
  }
};

// The name must be one that Probe::Describe registers, because the lookup result is dereferenced
// directly.
const FieldInfo& FieldOf(const char* name) { return *SchemaOf<Probe>().FindField(name); }

// Sets the widget alone. The caller fills the matching member: m_Bool for Toggle, m_Integer for
// Integer and Choice, m_Number for Number, m_Numbers for Numbers, m_Text for Text.
FieldEditor::Value Edit(Widget widget) {
  FieldEditor::Value value;
  value.m_Widget = widget;
  return value;
}

TEST(FieldEditorTest, EditsGoThroughTheLoadersReadingWithTheFieldsLimits) {
  struct Case {
    const char* field;
    Widget widget;
    FieldEditor::Value edit;
    const char* json;  // the field as written afterwards
  };
  auto integer = [](int64_t v) {
    FieldEditor::Value e = Edit(Widget::Integer);
    e.m_Integer = v;
    return e;
  };
  auto number = [](double v) {
    FieldEditor::Value e = Edit(Widget::Number);
    e.m_Number = v;
    return e;
  };
  auto numbers = [](std::vector<double> v) {
    FieldEditor::Value e = Edit(Widget::Numbers);
    e.m_Numbers = std::move(v);
    return e;
  };
  FieldEditor::Value on = Edit(Widget::Toggle);
  on.m_Bool = true;
  FieldEditor::Value name = Edit(Widget::Text);
  name.m_Text = "renamed";
  // A choice travels as the enumerator's number, not as its position in the list: Fly is 3,
  // although it is the third entry.
  FieldEditor::Value run = Edit(Widget::Choice), fly = run, missing = run;
  run.m_Integer = 1, fly.m_Integer = 3, missing.m_Integer = 2;
  // The fractions used are exact in binary, so comparing JSON text is stable. 1LL << 40 needs more
  // than 32 bits and shows that a 64-bit field is not cut short.
  const Case cases[] = {
      {"m_On", Widget::Toggle, on, "true"},
      {"m_Count", Widget::Integer, integer(42), "42"},
      {"m_Count", Widget::Integer, integer(1000), "100"},  // held to the range
      {"m_Big", Widget::Integer, integer(1LL << 40), "1099511627776"},
      {"m_Mask", Widget::Integer, integer(6), "6"},  // a layer mask, through its own reader
      {"m_Ratio", Widget::Number, number(0.25), "0.25"},
      {"m_Ratio", Widget::Number, number(7.0), "1.0"},
      {"m_Precise", Widget::Number, number(0.125), "0.125"},
      {"m_Name", Widget::Text, name, "\"renamed\""},
      {"m_Mode", Widget::Choice, run, "1"},
      {"m_Mode", Widget::Choice, fly, "3"},
      {"m_Mode", Widget::Choice, missing, "3"},  // not one of its values: kept
      {"m_Offset", Widget::Numbers, numbers({1, 2, 3}), R"({"x":1.0,"y":2.0,"z":3.0})"},
      {"m_Tint", Widget::Numbers, numbers({1, 0, 0, 0.5}), R"({"r":1.0,"g":0.0,"b":0.0,"a":0.5})"},
  };
  // One probe serves all rows in order. The row that tries mode 2 expects 3 because the row before
  // it stored Fly, so those rows can't be reordered.
  Probe probe;
  for (const Case& c : cases) {
    const FieldInfo& field = FieldOf(c.field);
    EXPECT_EQ(FieldEditor::WidgetOf(field), c.widget) << c.field;
    std::string problem;
    // Write also returns true for a value that was clamped or a choice that was not taken, so only
    // the comparison below tells what was stored.
    EXPECT_TRUE(FieldEditor::Write(field, &probe, c.edit, &problem)) << c.field << ": " << problem;
    EXPECT_EQ(FieldEditor::Read(field, &probe).m_Json, c.json) << c.field;
  }
  EXPECT_TRUE(probe.m_On);
  EXPECT_EQ(probe.m_Mask.m_Mask, 6u);
}

TEST(FieldEditorTest, ReadsShowEachWidgetsValueAndRotationsAsEulerAngles) {
  Probe probe;
  probe.m_Count = 7;
  probe.m_Name = "seven";
  probe.m_Offset = {1, 2, 3};
  EXPECT_EQ(FieldEditor::Read(FieldOf("m_Count"), &probe).m_Integer, 7);
  EXPECT_EQ(FieldEditor::Read(FieldOf("m_Name"), &probe).m_Text, "seven");
  EXPECT_EQ(FieldEditor::Read(FieldOf("m_Offset"), &probe).m_Numbers, (std::vector<double>{1, 2, 3}));

  FieldEditor::Value turn = FieldEditor::Read(FieldOf("m_Turn"), &probe);
  // The stored quaternion has four components; three numbers here mean the editor shows angles
  // instead.
  ASSERT_EQ(turn.m_Numbers.size(), 3u);
  // The value just read is reused, so it already carries the right widget. The angles are degrees
  // about x, y and z.
  turn.m_Numbers = {0, 90, 0};
  ASSERT_TRUE(FieldEditor::Write(FieldOf("m_Turn"), &probe, turn));
  const FieldEditor::Value back = FieldEditor::Read(FieldOf("m_Turn"), &probe);
  EXPECT_NEAR(back.m_Numbers[1], 90.0, 1e-3);
  // A turn of 90 degrees about y takes +z to +x. Checking the quaternion itself catches an error
  // that Read and Write might share and so cancel out.
  EXPECT_NEAR(glm::length(probe.m_Turn * Vector3(0, 0, 1) - Vector3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST(FieldEditorTest, ReferencesAndListsAreReadOnlyAndRecordsOpenToTheirOwnFields) {
  Probe probe;
  for (const char* name : {"m_Target", "m_List"}) {
    const FieldInfo& field = FieldOf(name);
    EXPECT_EQ(FieldEditor::WidgetOf(field), Widget::ReadOnly) << name;
    std::string problem;
    // Even the unchanged value just read is refused, so the refusal depends on the field and not
    // on what is written.
    EXPECT_FALSE(FieldEditor::Write(field, &probe, FieldEditor::Read(field, &probe), &problem)) << name;
    EXPECT_NE(problem.find("read-only"), std::string::npos) << problem;
  }
  EXPECT_EQ(FieldEditor::Read(FieldOf("m_List"), &probe).m_Json, "[1,2]");

  const FieldInfo& inner = FieldOf("m_Inner");
  // A field whose type has its own schema points to it through record; a plain field such as
  // m_Count has null there.
  ASSERT_NE(inner.record, nullptr);
  // Fields of Inner are laid out relative to the Inner object, so the write below needs this
  // address and not that of the probe.
  void* record = inner.Address(&probe);
  FieldEditor::Value speed = Edit(Widget::Number);
  speed.m_Number = 25.0;
  ASSERT_TRUE(FieldEditor::Write(*inner.record->FindField("m_Speed"), record, speed));
  EXPECT_EQ(probe.m_Inner.m_Speed, 10.0f);  // the nested field's own range
  EXPECT_EQ(FieldOf("m_Count").record, nullptr);
}

TEST(FieldEditorTest, AValueOfTheWrongShapeIsRefusedWithTheReadersReason) {
  Probe probe;
  FieldEditor::Value bad = Edit(Widget::Numbers);
  bad.m_Numbers = {1, 2};  // two numbers for a 3D vector
  // Differs from both the default and the rejected input, so a reset field or a half-done write
  // such as (1, 2, 6) would show in the last check.
  probe.m_Offset = {4, 5, 6};
  std::string problem;
  EXPECT_FALSE(FieldEditor::Write(FieldOf("m_Offset"), &probe, bad, &problem));
  EXPECT_NE(problem.find("m_Offset"), std::string::npos) << problem;
  EXPECT_EQ(probe.m_Offset, Vector3(4, 5, 6));
}

}  // namespace
