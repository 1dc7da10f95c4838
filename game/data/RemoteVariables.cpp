/*
 * Lets remote text replace the three tunable records, with their present values as defaults. When
 * m_UseRemote is set, Initialize writes the records into m_OutPuts, overwrites each text with the
 * remote answer and reads the texts back into the records. Those steps meet only in m_OutPuts, so
 * it needs an entry for each key beforehand: SetOutput adds none, and a key without one reads back
 * as empty text.
 */
#include "game/data/RemoteVariables.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneManager.h"
#include "engine/services/RemoteConfig.h"
#include "game/core/Logger.h"

namespace Orvane::Data::Remote {

namespace {
constexpr const char* TAG = "RemoteVariables";
// The start-up and interface scenes are never levels.
constexpr const char* NOT_LEVELS[] = {"LoaderScene", "UIScene"};

// Reads into a fresh T and moves it over only on success, so a text that fails partway cannot
// leave the record half changed.
template <class T>
bool ReadKey(const RemoteVariables& vars, const char* key, T& record) {
  const std::string text = vars.GetOutPut(key);
  Engine::LoadIssues issues;
  issues.SetFile(std::string("remote key \"") + key + "\"");
  T read;
  if (!Engine::ReadRecordText(text, read, issues)) {
    Core::Logger::LogWarning(TAG,
                             std::string("Remote \"") + key + "\" is not valid and was ignored: " + issues.Summary());
    return false;
  }
  record = std::move(read);
  return true;
}
}  // namespace

void RemoteVariables::Describe(Engine::Schema<RemoteVariables>& s) {
  s.Field("m_UseRemote", &RemoteVariables::m_UseRemote);
  s.Field("m_Parameters", &RemoteVariables::m_Parameters);
  s.Field("m_IncrementalData", &RemoteVariables::m_IncrementalData);
  s.Field("m_LevelOrderData", &RemoteVariables::m_LevelOrderData);
  s.Field("m_OutPuts", &RemoteVariables::m_OutPuts);
}

void RemoteVariables::Initialize() {
  m_IsReady = false;
  if (m_UseRemote) {
    // Must run before the loop, since the loop passes each key's output to GetString as the
    // default.
    DataToJson();
    for (const char* key : {ParametersKey, IncrementalKey, LevelOrderKey})
      SetOutput(key, Engine::RemoteConfig::GetString(key, GetOutPut(key)));
    JsonToData();
  }
  m_IsReady = true;
}

void RemoteVariables::SetOutput(std::string_view key, std::string json) {
  for (auto& output : m_OutPuts)
    if (output.m_Key == key) {
      output.m_OutPut = std::move(json);
      return;
    }
}

std::string RemoteVariables::GetOutPut(std::string_view key) const {
  for (const auto& output : m_OutPuts)
    if (output.m_Key == key) return output.m_OutPut;
  return {};
}

bool RemoteVariables::IsShippedLevel(const std::string& name) const {
  // The name comes from remote text, so it is tested before it reaches the scene source. Without a
  // scene manager or source no name passes.
  if (!Engine::Resources::IsSafeName(name)) return false;
  for (const char* notLevel : NOT_LEVELS)
    if (name == notLevel) return false;
  const Engine::SceneManager* scenes = Engine::SceneManager::Current();
  return scenes && scenes->Source() && scenes->Source()->Exists(name);
}

void RemoteVariables::JsonToData() {
  // Each value was checked against its field's limits as it was read.
  ReadKey(*this, ParametersKey, m_Parameters);
  ReadKey(*this, IncrementalKey, m_IncrementalData);

  // Held apart until every name has passed: one unknown name among ten rejects all ten. The two
  // records read above stay applied even then.
  LevelOrderData order;
  if (ReadKey(*this, LevelOrderKey, order)) {
    // With no level there is nothing to play, at this start or any later one.
    if (order.m_LevelList.empty()) {
      Core::Logger::LogWarning(TAG, "Remote \"LevelOrder\" names no level; the level order stays as it was");
      return;
    }
    // Level names become scene loads: every one must be a level scene the game ships.
    for (const std::string& name : order.m_LevelList) {
      if (IsShippedLevel(name)) continue;
      Core::Logger::LogWarning(TAG, "Remote \"LevelOrder\" names \"" + name +
                                        "\", which is not a level of the game; the level order stays as it was");
      return;
    }
    m_LevelOrderData = std::move(order);
  }
}

void RemoteVariables::DataToJson() {
  SetOutput(ParametersKey, Engine::WriteRecordText(m_Parameters));
  SetOutput(IncrementalKey, Engine::WriteRecordText(m_IncrementalData));
  SetOutput(LevelOrderKey, Engine::WriteRecordText(m_LevelOrderData));
}

}  // namespace Orvane::Data::Remote
