/*
 * Checks the path between JSON text and plain structs whose Describe binds keys to members.
 * ReadRecordText fills a struct that already holds its defaults and collects problems in
 * LoadIssues; WriteRecordText turns it back into text. The two can share a JsonOut, which carries
 * keys the struct lacks from the read to the write. Most tests are tables of a text, part of the
 * expected message and, where reading succeeds, a check on the resulting struct. The tests hold to
 * one division: text that is not a JSON object fails as a whole, while a bad value costs only its
 * own field or list element.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Json.h"
#include "engine/assets/Schema.h"

using namespace Orvane::Engine;

namespace {

// Written as its number, so Axis::Z appears in the text as 2.
enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

struct Inner {
  std::string m_Id;
  int32_t m_LevelIndex = 0;
  static void Describe(Schema<Inner>& s) {
    s.Field("m_Id", &Inner::m_Id);
    s.Field("m_LevelIndex", &Inner::m_LevelIndex);
  }
};

// Most defaults are not zero, so a field that kept its default can be told from one that was
// merely zeroed.
struct Record {
  bool m_Flag = true;
  float m_Period = 60.0f;
  int64_t m_Big = 0;
  Vector2 m_Limits{-4.0f, 4.0f};
  Axis m_Axis = Axis::Z;
  std::vector<Inner> m_Data;
  // The order of these calls matches the order of the members, and the writing test expects the
  // keys in that order. Moving a call or adding a field means changing the expected texts below.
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
  // 0.1f is about 0.10000000149 as a double. The comma in the searched text shows that the number
  // ends after 0.1, so the shortest text that gives the same float is written.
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
  // This is 2^53 + 1, which a double cannot hold: a read that went through double would give
  // 9007199254740992.
  EXPECT_EQ(r.m_Big, 9007199254740993);
  EXPECT_TRUE(r.m_Flag);
  EXPECT_EQ(r.m_Limits, Vector2(-4, 4));
}

TEST(Record, RefusesTextThatIsNoObjectWithoutChangingTheRecord) {
  struct Bad {
    const char* text;
    const char* fragment;
  };
  const Bad cases[] = {
      {R"([1, 2])", "expected an object"},
      {R"({"m_Flag": true)", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const Bad& c : cases) {
    Record r;
    // Neither the default 60 nor a value from the text, so a record that was reset would show as
    // well as one that was partly read.
    r.m_Period = 5.0f;
    LoadIssues issues;
    EXPECT_FALSE(ReadRecordText(c.text, r, issues)) << c.text;
    EXPECT_FLOAT_EQ(r.m_Period, 5.0f);
    EXPECT_NE(issues.Summary().find(c.fragment), std::string::npos) << issues.Summary();
  }
}

// One field of the wrong type costs that field alone: it takes its default, with a warning that
// names it, the value read and the default, and every other field is read as written.
TEST(Record, AFieldOfTheWrongTypeTakesItsDefaultAndTheRestIsKept) {
  // In each text something valid follows or surrounds the bad value, which shows that reading goes
  // on past it. Nothing is converted to fit: 0 is not taken as false, "12" is not taken as 12, and
  // 40.7 is not cut to 40.
  struct Case {
    const char* text;
    const char* warning;
    std::function<bool(const Record&)> holds;
  };
  const Case cases[] = {
      {R"({"m_Flag": 0, "m_Big": 7})",
       "field \"m_Flag\": 0 cannot be read (expected a boolean, got number); the default true is used instead",
       [](const Record& r) { return r.m_Flag && r.m_Big == 7; }},
      {R"({"m_Period": "12", "m_Big": 7})", "field \"m_Period\": \"12\" cannot be read (expected a number, got string)",
       [](const Record& r) { return r.m_Period == 60.0f && r.m_Big == 7; }},
      {R"({"m_Big": 40.7, "m_Flag": false})", "field \"m_Big\": 40.7 cannot be read (expected an integer, got number)",
       [](const Record& r) { return r.m_Big == 0 && !r.m_Flag; }},
      {R"({"m_Limits": [1], "m_Big": 7})", "field \"m_Limits\": [1] cannot be read",
       [](const Record& r) { return r.m_Limits == Vector2(-4, 4) && r.m_Big == 7; }},
      {R"({"m_Data": {"m_Id": "x"}, "m_Big": 7})", "field \"m_Data\": {\"m_Id\":\"x\"} cannot be read",
       [](const Record& r) { return r.m_Data.empty() && r.m_Big == 7; }},
      // Inside a list's record, the one field; a list's element that is no record is left out.
      {R"({"m_Data": [{"m_Id": "Damage", "m_LevelIndex": 1.5}, {"m_Id": "Range", "m_LevelIndex": 2}]})",
       "field \"m_Data[0].m_LevelIndex\": 1.5 cannot be read",
       [](const Record& r) {
         // The level falls back to the default of Inner, 0, while its element keeps its id and its
         // place in the list.
         return r.m_Data.size() == 2 && r.m_Data[0].m_Id == "Damage" && r.m_Data[0].m_LevelIndex == 0 &&
                r.m_Data[1].m_LevelIndex == 2;
       }},
      {R"({"m_Data": [7, {"m_Id": "Range", "m_LevelIndex": 2}]})",
       "field \"m_Data[0]\": 7 cannot be read (expected an object, got number); the element is left out",
       [](const Record& r) { return r.m_Data.size() == 1 && r.m_Data[0].m_Id == "Range"; }},
  };
  for (const Case& c : cases) {
    Record r;
    LoadIssues issues;
    issues.SetFile("save.json");
    ASSERT_TRUE(ReadRecordText(c.text, r, issues)) << c.text << ": " << issues.Summary();
    EXPECT_TRUE(c.holds(r)) << c.text;
    // Exactly one, so the fields that were read well must not add warnings of their own.
    ASSERT_EQ(issues.Warnings().size(), 1u) << c.text;
    EXPECT_NE(issues.Warnings()[0].find(c.warning), std::string::npos) << issues.Warnings()[0];
  }
}

// Bytes that are not UTF-8 would make the whole text unreadable JSON: they are read as U+FFFD,
// with one warning, and a key of them is simply one the record does not know.
TEST(Record, BytesThatAreNotUtf8CostNothingButThemselves) {
  Record r;
  LoadIssues issues;
  JsonOut document;
  // The key holds three bad bytes and the id three more, which makes the six in the warning. The
  // literal is split before the b because a hex escape takes in every hex digit that follows it,
  // and b is one.
  ASSERT_TRUE(
      ReadRecordText("{\"m_Big\": 7, \"\xff\xc0\xaf\": 1, \"m_Data\": [{\"m_Id\": \"a\xed\xa0\x80"
                     "b\"}]}",
                     r, issues, &document))
      << issues.Summary();
  EXPECT_EQ(r.m_Big, 7);
  ASSERT_EQ(r.m_Data.size(), 1u);
  // ED A0 80 has the form of an encoded surrogate, which UTF-8 does not allow. Each of its bytes
  // becomes a U+FFFD of its own (EF BF BD), so three stand between a and b.
  EXPECT_EQ(r.m_Data[0].m_Id,
            "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  ASSERT_EQ(issues.Warnings().size(), 1u);
  EXPECT_NE(issues.Warnings()[0].find("6 byte(s) that are not UTF-8 were read as U+FFFD"), std::string::npos)
      << issues.Warnings()[0];
  // What is written back is valid UTF-8 and reads again without a word.
  const std::string again = WriteRecordText(r, document);
  LoadIssues more;
  Record reread;
  ASSERT_TRUE(ReadRecordText(again, reread, more));
  EXPECT_TRUE(more.Warnings().empty()) << more.Warnings()[0];
}

// Has one field for each kind of limit, and two numbers without any. The defaults lie inside their
// limits and differ from the bounds, so the result shows which rule was applied: for m_Level, 5
// means the value was kept, while 0 or 1000000 means it was moved to a bound.
struct Limited {
  int32_t m_Level = 5;
  int64_t m_Coins = 0;
  float m_Speed = 7.5f;
  float m_Free = 2.0f;
  double m_Precise = 1.0;
  Vector2 m_Limits{-4.0f, 4.0f};
  Axis m_Axis = Axis::Z;
  std::vector<int32_t> m_Steps;
  static void Describe(Schema<Limited>& s) {
    s.Field("m_Level", &Limited::m_Level).Range(0, 1000000);
    // Both bounds are whole numbers below 2^53, so the double literals hold them exactly.
    s.Field("m_Coins", &Limited::m_Coins).Range(-1e15, 1e15);
    s.Field("m_Speed", &Limited::m_Speed).Range(1, 100);
    s.Field("m_Free", &Limited::m_Free);
    s.Field("m_Precise", &Limited::m_Precise);
    // The range applies to x and y separately; Ordered then also refuses a pair whose x is above
    // its y.
    s.Field("m_Limits", &Limited::m_Limits).Range(-100, 100).Ordered();
    s.Field("m_Axis", &Limited::m_Axis).Values({0, 1, 2});
    // The range applies to each element, and MaxCount to the length of the list.
    s.Field("m_Steps", &Limited::m_Steps).Range(0, 10).MaxCount(3);
  }
};

TEST(Record, ValuesOutsideTheirFieldAreReplacedWithOneWarningNamingBoth) {
  struct Case {
    const char* text;
    const char* warning;  // empty: none
    std::function<bool(const Limited&)> holds;
  };
  // A number beyond a range moves to the nearest bound. Where there is no nearest bound, as with
  // an unknown enumeration value, a pair in the wrong order or a number too large for a float, the
  // field keeps what it had. The huge values matter for the integer fields: 1e300 must be compared
  // as it was read, since converting it to an integer first is undefined in C++.
  const Case cases[] = {
      {R"({"m_Level": 2147483647})", "2147483647 is above the most allowed value 1000000; 1000000 is used instead",
       [](const Limited& r) { return r.m_Level == 1000000; }},
      {R"({"m_Level": 1e300})", "1e+300 is above the most allowed value 1000000",
       [](const Limited& r) { return r.m_Level == 1000000; }},
      {R"({"m_Level": -1e300})", "-1e+300 is below the least allowed value 0; 0 is used instead",
       [](const Limited& r) { return r.m_Level == 0; }},
      {R"({"m_Level": 18446744073709551615})", "is above the most allowed value 1000000",
       [](const Limited& r) { return r.m_Level == 1000000; }},
      {R"({"m_Level": 3.0})", "", [](const Limited& r) { return r.m_Level == 3; }},
      {R"({"m_Coins": -9223372036854775808})", "is below the least allowed value -1000000000000000",
       [](const Limited& r) { return r.m_Coins == -1000000000000000; }},
      {R"({"m_Speed": 0})", "0 is below the least allowed value 1; 1 is used instead",
       [](const Limited& r) { return r.m_Speed == 1.0f; }},
      {R"({"m_Speed": 1e300})", "1e+300 is above the most allowed value 100; 100 is used instead",
       [](const Limited& r) { return r.m_Speed == 100.0f; }},
      // A float without a range still fits a float: past it, the field keeps its value.
      {R"({"m_Free": 1e300})", "1e+300 is not a number this field can hold; 2 is kept",
       [](const Limited& r) { return r.m_Free == 2.0f; }},
      {R"({"m_Free": -1e39})", "is not a number this field can hold; 2 is kept",
       [](const Limited& r) { return r.m_Free == 2.0f; }},
      {R"({"m_Precise": 1e300})", "", [](const Limited& r) { return r.m_Precise == 1e300; }},
      {R"({"m_Limits": [5, -5]})", "the lower limit 5 is above the upper limit -5; (-4, 4) is kept",
       [](const Limited& r) { return r.m_Limits == Vector2(-4, 4); }},
      {R"({"m_Limits": {"x": -1e30}})", "-1e+30 is below the least allowed value -100; -100 is used instead",
       [](const Limited& r) { return r.m_Limits == Vector2(-100, 4); }},
      {R"({"m_Axis": 3})", "3 is not a value of this enumeration; 2 is kept",
       [](const Limited& r) { return r.m_Axis == Axis::Z; }},
      {R"({"m_Axis": 1e300})", "is not a value of this enumeration; 2 is kept",
       [](const Limited& r) { return r.m_Axis == Axis::Z; }},
      {R"({"m_Steps": [1, 20, 3, 4, 5]})", "has 5 elements, more than the 3 allowed; the first 3 are kept",
       [](const Limited& r) {
         // Only the first three elements, 1, 20 and 3, remain, and 20 is brought down to the bound
         // 10.
         return r.m_Steps == std::vector<int32_t>{1, 10, 3};
       }},
  };
  for (const Case& c : cases) {
    Limited r;
    LoadIssues issues;
    issues.SetFile("save.json");
    ASSERT_TRUE(ReadRecordText(c.text, r, issues)) << c.text << ": " << issues.Summary();
    EXPECT_TRUE(c.holds(r)) << c.text;
    if (!*c.warning) {
      EXPECT_TRUE(issues.Warnings().empty()) << c.text;
      continue;
    }
    // At least one, not exactly one: the list case breaks two rules at once, its length and the
    // range of an element. The expected text must be in the first warning.
    ASSERT_GE(issues.Warnings().size(), 1u) << c.text;
    // Searching backwards from position 0 can match only at the start, so the warning must open
    // with the file and the field.
    EXPECT_EQ(issues.Warnings()[0].rfind("save.json: field \"m_", 0), 0u) << issues.Warnings()[0];
    EXPECT_NE(issues.Warnings()[0].find(c.warning), std::string::npos) << issues.Warnings()[0];
  }
  // A fraction where a whole number belongs is no number of that field: it keeps its default.
  Limited r;
  LoadIssues issues;
  // No rounding to 1 or 2 takes place, whereas 3.0 in the table above is read as 3 because its
  // fraction is zero.
  ASSERT_TRUE(ReadRecordText(R"({"m_Level": 1.5})", r, issues));
  EXPECT_EQ(r.m_Level, 5);
  ASSERT_EQ(issues.Warnings().size(), 1u);
  EXPECT_NE(issues.Warnings()[0].find("expected an integer"), std::string::npos);
}

TEST(Record, KeysTheRecordDoesNotKnowAreWrittenBackAfterItsOwn) {
  Record r;
  LoadIssues issues;
  JsonOut document;
  // There is one unknown key at the top and one inside a list element, because the two fare
  // differently when written.
  ASSERT_TRUE(ReadRecordText(R"({"m_Big": 3, "m_New": {"a": 1}, "m_Data": [{"m_Id": "x", "m_Later": true}]})", r,
                             issues, &document));
  // Changed after reading, so the text must take 4 from the record and not the 3 still held by the
  // document.
  r.m_Big = 4;
  // m_New comes back after the record's own keys, but m_Later is gone: unknown keys inside list
  // elements are not carried over. The level is written as 0 although the text never gave it.
  EXPECT_EQ(WriteRecordText(r, document),
            R"({"m_Flag":true,"m_Period":60.0,"m_Big":4,"m_Limits":{"x":-4.0,"y":4.0},"m_Axis":2,)"
            R"("m_Data":[{"m_Id":"x","m_LevelIndex":0}],"m_New":{"a":1}})");
}

TEST(Json, RejectsNestingThatWouldExhaustTheStack) {
  // The brackets are never closed either, so an error about depth shows that parsing stopped at
  // the limit and not at the end of the text.
  std::string deep(100000, '[');
  std::string error;
  EXPECT_EQ(JsonDocument::Parse(deep, &error), nullptr);
  EXPECT_NE(error.find("nested deeper"), std::string::npos);
}

}  // namespace
