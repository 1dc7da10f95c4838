#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/Schema.h"

using namespace Orvane::Engine;

namespace {

enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

struct Inner {
  std::string m_Id;
  int32_t m_LevelIndex = 0;
  static void Describe(Schema<Inner>& s) {
    s.Field("m_Id", &Inner::m_Id);
    s.Field("m_LevelIndex", &Inner::m_LevelIndex);
  }
};

struct Record {
  bool m_Flag = true;
  float m_Period = 60.0f;
  int64_t m_Big = 0;
  Vector2 m_Limits{-4.0f, 4.0f};
  Axis m_Axis = Axis::Z;
  std::vector<Inner> m_Data;
  static void Describe(Schema<Record>& s) {
    s.Field("m_Flag", &Record::m_Flag);
    s.Field("m_Period", &Record::m_Period);
    s.Field("m_Big", &Record::m_Big);
    s.Field("m_Limits", &Record::m_Limits);
    s.Field("m_Axis", &Record::m_Axis);
    s.Field("m_Data", &Record::m_Data);
  }
};

TEST(Record, WritesCompactTextInDeclarationOrder) {
  Record r;
  r.m_Data.push_back({"Damage", 3});
  EXPECT_EQ(WriteRecordText(r), R"({"m_Flag":true,"m_Period":60.0,"m_Big":0,"m_Limits":{"x":-4.0,"y":4.0},"m_Axis":2,)"
                                R"("m_Data":[{"m_Id":"Damage","m_LevelIndex":3}]})");
  r.m_Period = 0.1f;
  EXPECT_NE(WriteRecordText(r).find("\"m_Period\":0.1,"), std::string::npos);
}

TEST(Record, ReadsAnyOrderKeepsDefaultsAndIgnoresUnknownKeys) {
  Record r;
  LoadIssues issues;
  ASSERT_TRUE(ReadRecordText(R"( { "m_Data" : [ {"m_LevelIndex": 2, "m_Id": "Range"} ], "m_Extra": 1,
                                   "m_Big": 9007199254740993 } )",
                             r, issues));
  EXPECT_EQ(r.m_Data.size(), 1u);
  EXPECT_EQ(r.m_Data[0].m_Id, "Range");
  EXPECT_EQ(r.m_Big, 9007199254740993);
  EXPECT_TRUE(r.m_Flag);
  EXPECT_EQ(r.m_Limits, Vector2(-4, 4));
}

TEST(Record, RejectsWrongTypesWithoutChangingTheRecord) {
  struct Bad {
    const char* text;
    const char* fragment;
  };
  const Bad cases[] = {
      {R"({"m_Flag": 1})", "m_Flag"},
      {R"({"m_Period": "60"})", "m_Period"},
      {R"({"m_Data": {"m_Id": "x"}})", "m_Data"},
      {R"({"m_Data": [{"m_LevelIndex": 1.5}]})", "m_Data[0].m_LevelIndex"},
      {R"({"m_Limits": [1]})", "m_Limits"},
      {R"([1, 2])", "expected an object"},
      {R"({"m_Flag": true)", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const Bad& c : cases) {
    Record r;
    r.m_Period = 5.0f;
    LoadIssues issues;
    EXPECT_FALSE(ReadRecordText(c.text, r, issues)) << c.text;
    EXPECT_FLOAT_EQ(r.m_Period, 5.0f);
    EXPECT_NE(issues.Summary().find(c.fragment), std::string::npos) << issues.Summary();
  }
}

TEST(Json, RejectsNestingThatWouldExhaustTheStack) {
  std::string deep(100000, '[');
  std::string error;
  EXPECT_EQ(JsonDocument::Parse(deep, &error), nullptr);
  EXPECT_NE(error.find("nested deeper"), std::string::npos);
}

}  // namespace
