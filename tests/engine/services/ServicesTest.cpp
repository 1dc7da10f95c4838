#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Json.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/services/PersistentData.h"
#include "engine/services/RemoteConfig.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

class ServicesTest : public Orvane::Testing::EngineFixture {
 protected:
  // The process id and test name keep runs side by side out of each other's folder. Anything left
  // by an earlier run under the same name is removed first, and since that removes the folder
  // itself, tests that write files directly call EnsureFolder before they do.
  ServicesTest() {
    m_Dir = std::filesystem::temp_directory_path() / ("orvane-services-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Dir);
    PersistentData::SetFolder(m_Dir);
  }
  ~ServicesTest() override { std::filesystem::remove_all(m_Dir); }
  std::filesystem::path m_Dir;
};

// Sorted because directory_iterator gives entries in no set order, and the callers compare whole
// lists. It throws when the folder does not exist.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ServicesTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(PersistentData::EnsureFolder());
  const auto path = m_Dir / "save.json";
  std::string error, text;
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "first", error)) << error;
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "second", error)) << error;
  ASSERT_TRUE(PersistentData::ReadAll(path, text, error));
  EXPECT_EQ(text, "second");
  // The exact list proves both that the second write replaced the first and that no temporary file
  // stayed beside it.
  EXPECT_EQ(FilesIn(m_Dir), std::vector<std::string>{"save.json"});
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms(0644));
}

TEST_F(ServicesTest, FailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(PersistentData::EnsureFolder());
  const auto path = m_Dir / "save.json";
  std::string error, text;
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "kept", error));
  {
    // The new text is 33 bytes, so it breaks off at the 8 byte limit, while "kept" was already on
    // disk. The block ends the limit before the file is read and written again.
    Orvane::Testing::FileSizeLimit limit(8);
    EXPECT_FALSE(PersistentData::WriteAtomic(path, "lost, being longer than the limit", error));
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  // The failure is remembered after the call returns; the next write that succeeds, below, clears
  // it.
  EXPECT_FALSE(PersistentData::IsSaved());
  ASSERT_TRUE(PersistentData::ReadAll(path, text, error));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(FilesIn(m_Dir), std::vector<std::string>{"save.json"});  // the temporary file went too
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "again", error));
  EXPECT_TRUE(PersistentData::IsSaved());
}

TEST_F(ServicesTest, AtomicWriteNeverWritesThroughALinkLeftInTheFolder) {
  ASSERT_TRUE(PersistentData::EnsureFolder());
  const auto victim = m_Dir / "victim.txt";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the links
  // are made.
  std::ofstream(victim) << "untouched";
  const auto path = m_Dir / "data.json";
  // Links at the old fixed temporary name and at names of the temporary kind, and a stale
  // temporary file of a killed write.
  for (const char* name : {"data.json.tmp", "data.json.tmp-AAAAAA", "data.json.tmp-zzzzzz"})
    std::filesystem::create_symlink(victim, m_Dir / name);
  std::ofstream(m_Dir / "data.json.tmp-half") << "{\"m_Curr";
  std::string error, text;
  ASSERT_TRUE(PersistentData::WriteAtomic(path, "saved", error)) << error;
  ASSERT_TRUE(PersistentData::ReadAll(path, text, error));
  EXPECT_EQ(text, "saved");
  ASSERT_TRUE(PersistentData::ReadAll(victim, text, error));
  EXPECT_EQ(text, "untouched");
  // Had the write gone through a link, the victim would have changed; here the target must be a
  // file in its own right.
  EXPECT_FALSE(std::filesystem::is_symlink(path));

  // Clearing the leftovers removes the links themselves, never what they point to.
  PersistentData::RemoveTemporaries(path);
  EXPECT_EQ(FilesIn(m_Dir), (std::vector<std::string>{"data.json", "victim.txt"}));
  ASSERT_TRUE(PersistentData::ReadAll(victim, text, error));
  EXPECT_EQ(text, "untouched");
}

TEST_F(ServicesTest, OnlyRegularFilesOfBoundedSizeAreRead) {
  ASSERT_TRUE(PersistentData::EnsureFolder());
  const auto fifo = m_Dir / "remote.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // 2000 spaces and the two braces make 2002 bytes. The content is valid JSON, so only its size
  // can be the reason for refusing it at a cap of 1000.
  std::ofstream(m_Dir / "big.json") << std::string(2000, ' ') << "{}";
  struct Case {
    std::filesystem::path path;
    size_t cap;
    const char* fragment;
  };
  const Case cases[] = {
      {fifo, PersistentData::MAX_FILE_BYTES, "it is a FIFO"},
      {m_Dir, PersistentData::MAX_FILE_BYTES, "it is a folder"},
      {"/dev/zero", PersistentData::MAX_FILE_BYTES, "it is a device"},
      {m_Dir / "big.json", 1000, "2002 bytes, more than the 1000 allowed"},
      {m_Dir / "missing.json", PersistentData::MAX_FILE_BYTES, "cannot open"},
  };
  for (const Case& c : cases) {
    // The text starts with a known value to show that a refused read leaves the caller's string as
    // it was, not emptied or half filled.
    std::string text = "before", error;
    // A FIFO with no writer would block a plain open for ever: this returns at once.
    EXPECT_FALSE(PersistentData::ReadAll(c.path, text, error, c.cap)) << c.path;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    EXPECT_EQ(text, "before");
  }
  EXPECT_FALSE(RemoteConfig::LoadFile(fifo));
  EXPECT_TRUE(m_Log.Contains("it is a FIFO, not a file; every key keeps its default"));
}

TEST_F(ServicesTest, AFolderThatCannotBeWrittenIsSaidAtStartAndInTheExitCode) {
  // No EnsureFolder comes first, and FilesIn would throw on a missing folder, so the folder must
  // exist once this check has returned.
  EXPECT_TRUE(PersistentData::CheckWritable());
  EXPECT_EQ(FilesIn(m_Dir), std::vector<std::string>{});  // the test write leaves nothing
  EXPECT_EQ(PersistentData::ExitCode(0), 0);
  // A file where the folder should be: nothing can be made in it, whoever runs the test.
  std::filesystem::remove_all(m_Dir);
  std::ofstream(m_Dir.string()) << "in the way";
  EXPECT_FALSE(PersistentData::CheckWritable());
  EXPECT_TRUE(m_Log.Contains("its progress will not be saved"));
  // A failed save turns an exit code of 0 into EXIT_NOT_SAVED. A code that already tells of
  // another failure passes through, so 1 stays 1.
  EXPECT_EQ(PersistentData::ExitCode(0), PersistentData::EXIT_NOT_SAVED);
  EXPECT_EQ(PersistentData::ExitCode(1), 1);
  EXPECT_TRUE(m_Log.Contains("The progress of this session was not saved"));
  std::filesystem::remove(m_Dir);
}

TEST_F(ServicesTest, AnalyticsAppendsOneLinePerReport) {
  Analytics::LevelStart(1);
  Analytics::Transaction("coin", 2, -30, 70, "incremental_Damage_payout");
  Analytics::Event("btn_taptoplay_tapped", 1);
  // The name holds quotes, a backslash, a line break and a control character. Unescaped, the line
  // break alone would split this report in two and make the count below 5.
  Analytics::Event("say \"hi\"\\\n\x01", 3);
  // Nothing closes or flushes the analytics first, so each report has to be in the file by the
  // time its call returns.
  std::ifstream in(m_Dir / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"kind":"level_start","level":1})");
  EXPECT_EQ(
      lines[1],
      R"({"kind":"transaction","level":2,"currency":"coin","amount":-30,"balance":70,"source":"incremental_Damage_payout"})");
  EXPECT_EQ(lines[2], R"({"kind":"event","level":1,"name":"btn_taptoplay_tapped"})");
  EXPECT_EQ(lines[3], R"({"kind":"event","level":3,"name":"say \"hi\"\\\n\u0001"})");
}

TEST_F(ServicesTest, RemoteConfigAnswersObjectsStringsAndDefaults) {
  // One value is an object and the other a string that itself holds JSON. GetString gives the
  // object back as compact text and the string without its outer quotes and escapes, so callers
  // can parse both alike.
  ASSERT_TRUE(RemoteConfig::LoadText(R"({"Parameters": {"m_SavePeriod": 5},
                                         "LevelOrder": "{\"m_LevelList\":[\"A\"]}"})",
                                     "test"));
  EXPECT_EQ(RemoteConfig::GetString("Parameters", "d"), R"({"m_SavePeriod":5})");
  EXPECT_EQ(RemoteConfig::GetString("LevelOrder", "d"), R"({"m_LevelList":["A"]})");
  EXPECT_EQ(RemoteConfig::GetString("Incremental", "default text"), "default text");
  // The root must be an object. A refused load also drops what was loaded before, which is why
  // Parameters answers with the default next.
  EXPECT_FALSE(RemoteConfig::LoadText("[1]", "test"));
  EXPECT_EQ(RemoteConfig::GetString("Parameters", "d"), "d");
  EXPECT_FALSE(RemoteConfig::LoadFile(m_Dir / "missing.json"));
  EXPECT_TRUE(m_Log.Contains("every key keeps its default"));
  RemoteConfig::Clear();
}

TEST_F(ServicesTest, AnOverrideSetsItsMemberOverTheFileAndTheDefault) {
  // Set before any load, and the text "true" must arrive as a JSON boolean, not as a quoted
  // string. A member already in the file keeps its place and only its value changes.
  RemoteConfig::Override("Parameters", "m_IsDebug", "true");
  ASSERT_TRUE(RemoteConfig::LoadText(R"({"Parameters": {"m_IsDebug": false, "m_SavePeriod": 5}})", "test"));
  EXPECT_EQ(RemoteConfig::GetString("Parameters", "{}"), R"({"m_IsDebug":true,"m_SavePeriod":5})");
  // Kept across loads; a key with no configured text gets its default with the override.
  ASSERT_TRUE(RemoteConfig::LoadText(R"({"LevelOrder": {}})", "test"));
  EXPECT_EQ(RemoteConfig::GetString("Parameters", R"({"m_TargetFrame":30})"),
            R"({"m_TargetFrame":30,"m_IsDebug":true})");
  // A default that is not JSON has nowhere to put the member, so the answer is an object holding
  // the override alone.
  EXPECT_EQ(RemoteConfig::GetString("Parameters", "not json"), R"({"m_IsDebug":true})");
  EXPECT_EQ(RemoteConfig::GetString("LevelOrder", "d"), "{}");  // other keys untouched
  // Clear has to forget overrides as well as loaded text, or they would reach later tests in the
  // same process.
  RemoteConfig::Clear();
  EXPECT_EQ(RemoteConfig::GetString("Parameters", "d"), "d");
}

// Two runtimes of one process each keep their own data folder and what it knows of its writes,
// their own reports, remote configuration and data assets: the facades read the runtime current
// at the call, so a second game never writes into the first one's folder.
TEST_F(ServicesTest, EachRuntimeKeepsItsOwnServices) {
  Runtime& first = *m_Runtime;
  std::string error;
  {
    Runtime second;  // current from here
    PersistentData::SetFolder(m_Dir / "second");
    ASSERT_TRUE(PersistentData::EnsureFolder());
    ASSERT_TRUE(PersistentData::WriteAtomic(m_Dir / "second" / "save.json", "2", error)) << error;
    ASSERT_TRUE(RemoteConfig::LoadText(R"({"Parameters": {"m_SavePeriod": 9}})", "second"));
    Analytics::LevelStart(2);
    const AssetDatabase* secondAssets = &AssetDatabase::Get();

    first.MakeCurrent();
    EXPECT_EQ(PersistentData::Folder(), m_Dir);
    EXPECT_EQ(PersistentData::AtomicWriteCount(), 0u);
    EXPECT_EQ(RemoteConfig::GetString("Parameters", "d"), "d");
    EXPECT_NE(&AssetDatabase::Get(), secondAssets);
    EXPECT_NE(AssetDatabase::Get().Epoch(), secondAssets->Epoch());
    Analytics::LevelStart(1);

    second.MakeCurrent();
    EXPECT_EQ(PersistentData::AtomicWriteCount(), 1u);
    EXPECT_EQ(RemoteConfig::GetString("Parameters", "d"), R"({"m_SavePeriod":9})");
    first.MakeCurrent();
  }
  std::string text;
  ASSERT_TRUE(PersistentData::ReadAll(m_Dir / "analytics.jsonl", text, error)) << error;
  EXPECT_EQ(text, "{\"kind\":\"level_start\",\"level\":1}\n");
  ASSERT_TRUE(PersistentData::ReadAll(m_Dir / "second" / "analytics.jsonl", text, error)) << error;
  EXPECT_EQ(text, "{\"kind\":\"level_start\",\"level\":2}\n");
}

// Two games on one data folder would each overwrite what the other played: the folder is one
// runtime's (of this process or another) until that runtime ends.
TEST_F(ServicesTest, TheDataFolderIsHeldByOneGameAtATime) {
  Runtime* mine = Runtime::Current();
  std::string holder;
  ASSERT_EQ(PersistentData::Lock(&holder), PersistentData::LockResult::Held);
  EXPECT_TRUE(PersistentData::IsLockHeld(m_Dir));
  {
    Runtime other;  // current from here
    PersistentData::SetFolder(m_Dir);
    EXPECT_EQ(PersistentData::Lock(&holder), PersistentData::LockResult::InUse);
    EXPECT_EQ(holder, std::to_string(::getpid()));
    PersistentData::SetFolder(m_Dir / "beside");
    EXPECT_EQ(PersistentData::Lock(), PersistentData::LockResult::Held);
  }
  mine->MakeCurrent();
  // The other runtime's lock went with it; this one's stays until it lets go.
  EXPECT_FALSE(PersistentData::IsLockHeld(m_Dir / "beside"));
  EXPECT_TRUE(PersistentData::IsLockHeld(m_Dir));
  PersistentData::Unlock();
  EXPECT_FALSE(PersistentData::IsLockHeld(m_Dir));
  {
    Runtime other;
    PersistentData::SetFolder(m_Dir);
    EXPECT_EQ(PersistentData::Lock(), PersistentData::LockResult::Held);
  }
  mine->MakeCurrent();
}

}  // namespace
