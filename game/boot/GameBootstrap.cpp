#include "game/boot/GameBootstrap.h"

#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/PersistentData.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceWorker.h"
#include "game/GameTypes.h"
#include "game/boot/Trace.h"
#include "game/core/BrokenObjects.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/PlayerData.h"
#include "game/debug/DebugOptions.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelSceneSource.h"
#include "game/report/BalanceReport.h"

namespace Orvane::Boot {

using namespace Orvane::Engine;

namespace {
// Games alive in this process: the templates parsed from the assets folder are theirs in common.
int g_LiveGames = 0;
// The separate data folders tried beside one in use ("<folder>-2" up to this).
constexpr int MAX_SEPARATE_FOLDERS = 16;

// The assets folder is the process's, as the templates parsed from it are: a game with another
// folder while none lives drops the old folder's templates; beside a living game it cannot.
void UseAssets(const std::filesystem::path& assets) {
  if (Resources::Root() == assets) return;
  if (g_LiveGames > 0) {
    Log::Error("A game was made with the assets folder " + assets.string() + " beside one playing from " +
               Resources::Root().string() + ": both play from the first");
    return;
  }
  Resources::SetRoot(assets);
  TemplateLibrary::Get().Clear();
}
}  // namespace

GameBootstrap::GameBootstrap(Options options) : m_Options(std::move(options)) {
  RegisterGameTypes();
  UseAssets(m_Options.m_Assets);
  ++g_LiveGames;
  // Current from here on: every service below is set up as this runtime's.
  m_Runtime = std::make_unique<Runtime>();
  if (m_Options.m_Seed) Random::Seed(*m_Options.m_Seed);

  m_DataFolder = m_Options.m_DataFolder.empty() ? PersistentData::DefaultFolder() : m_Options.m_DataFolder;
  PersistentData::SetFolder(m_DataFolder);
  const bool folderTaken = TakeDataFolder();
  if (folderTaken && m_Options.m_CheckDataFolder) PersistentData::CheckWritable();
  if (m_Options.m_RemoteConfigText)
    m_RemoteConfigRead = RemoteConfig::LoadText(*m_Options.m_RemoteConfigText, m_Options.m_RemoteConfigOrigin);
  else if (!m_Options.m_RemoteConfigUrl.empty() && folderTaken)
    // The cache is the data folder's: a game that may not play there fetches nothing into it.
    m_RemoteConfigRead = RemoteConfig::StartFetch(m_Options.m_RemoteConfigUrl);
  else if (!m_Options.m_RemoteConfigFile.empty())
    m_RemoteConfigRead = RemoteConfig::LoadFile(m_Options.m_RemoteConfigFile);
  // The debug switch stands for the remote parameters, over whatever the configuration says.
  if (m_Options.m_Debug)
    for (const char* parameter : {"m_IsDebug", "m_DebugConsole"})
      RemoteConfig::Override("Parameters", parameter, "true");

  // Layer names come first: scenes name the layers of their objects.
  Physics::LoadSettings(m_Options.m_Assets / "settings" / "Physics.json");
  if (m_Options.m_KeepBodiesAwake) Physics::SetSleepingEnabled(false);
  // Reports during play find their file ready.
  Analytics::SetEnabled(m_Options.m_Analytics && folderTaken);
  Analytics::Open();
  // The outbox is the data folder's too: the game holding the folder is the one that sends it.
  if (m_Options.m_Analytics && folderTaken && !m_Options.m_AnalyticsUrl.empty())
    Analytics::StartDelivery(m_Options.m_AnalyticsUrl);
  // The run's tally of broken objects (part of the end state) is there before the first break.
  Core::BrokenObjects::Reset();

  m_Input = std::make_unique<InputSystem>();
  m_Runtime->AddSystem(m_Input.get());
  m_Physics = std::make_unique<PhysicsWorld>(m_Runtime.get());
  // After the world: a trace line holds the poses the step just made.
  m_Trace = std::make_unique<Trace>();
  m_Runtime->AddSystem(m_Trace.get());
  m_Scenes = std::make_unique<Levels::LevelSceneSource>();
  m_Runtime->Scenes().SetSource(m_Scenes.get());
}

GameBootstrap::~GameBootstrap() {
  {
    Runtime::Scope scope(*m_Runtime);
    // The report stops listening while the game's events are still there.
    m_Report.reset();
    // The network work ends first (a request under way is cancelled); its last lines are said.
    ServiceWorker::Current().Stop();
    ServiceWorker::Current().DrainMessages();
    // Scenes go while the systems they use are still there.
    m_Runtime->Scenes().UnloadAll();
    m_Audio.reset();
    m_Render.reset();
    m_Runtime->RemoveSystem(m_Trace.get());
    m_Trace.reset();
    m_Physics.reset();
    m_Input.reset();
  }
  m_Runtime.reset();
  m_Scenes.reset();
  --g_LiveGames;
}

void GameBootstrap::SetRender(std::unique_ptr<RenderSystem> render) {
  Runtime::Scope scope(*m_Runtime);
  if (m_Render) m_Runtime->RemoveSystem(m_Render.get());
  m_Render = std::move(render);
  if (m_Render) m_Runtime->AddSystem(m_Render.get());
}

AudioSystem& GameBootstrap::MakeAudio(AudioSystem::Options options) {
  Runtime::Scope scope(*m_Runtime);
  m_Audio.reset();
  m_Audio = std::make_unique<AudioSystem>(*m_Runtime, std::move(options));
  return *m_Audio;
}

bool GameBootstrap::OpenTrace(const std::string& path, std::string& error) { return m_Trace->Open(path, error); }

bool GameBootstrap::CloseTrace(std::string& error) { return m_Trace->Close(error); }

bool GameBootstrap::TakeDataFolder() {
  if (!m_Options.m_LockDataFolder) return true;
  std::string holder;
  if (PersistentData::Lock(&holder) != PersistentData::LockResult::InUse) return true;
  const std::string inUse = "the data folder " + m_DataFolder.string() + " is in use by another game" +
                            (holder.empty() ? std::string() : " (process " + holder + ")");
  if (!m_Options.m_SeparateFolderWhenInUse) {
    m_DataFolderInUse = inUse;
    return false;
  }
  const std::filesystem::path own = m_DataFolder / SaveFileName();
  for (int n = 2; n <= MAX_SEPARATE_FOLDERS; ++n) {
    const std::filesystem::path separate = m_DataFolder.string() + "-" + std::to_string(n);
    PersistentData::SetFolder(separate);
    if (PersistentData::Lock() == PersistentData::LockResult::InUse) continue;
    m_DataFolder = separate;
    const std::filesystem::path save = separate / SaveFileName();
    std::string text, error;
    const bool copied = !PersistentData::Exists(save) && PersistentData::Exists(own) &&
                        PersistentData::ReadAll(own, text, error) && PersistentData::WriteAtomic(save, text, error);
    Log::Warning(inUse + ": this game plays on the separate folder " + separate.string() +
                 (copied                         ? ", from a copy of the save"
                  : PersistentData::Exists(save) ? ", on its own save"
                                                 : ""));
    return true;
  }
  m_DataFolderInUse = inUse + ", and so are the " + std::to_string(MAX_SEPARATE_FOLDERS - 1) + " folders beside it";
  PersistentData::SetFolder(m_DataFolder);
  return false;
}

bool GameBootstrap::Start(std::string& error) {
  Runtime::Scope scope(*m_Runtime);
  if (!m_DataFolderInUse.empty()) {
    error = m_DataFolderInUse;
    return false;
  }
  std::string reason;
  if (!m_Runtime->Scenes().LoadSceneNow("LoaderScene", LoadSceneMode::Single, &reason)) {
    error = "the start-up scene \"LoaderScene\" could not be loaded: " + reason;
    return false;
  }
  if (!Managers::GameManager::IsInStartUpScene(error)) return false;
  // The scene stands third, as a level opened beside the start-up and interface scenes would.
  if (!m_Options.m_Scene.empty()) {
    for (const std::string& name : {std::string("UIScene"), m_Options.m_Scene})
      if (!m_Runtime->Scenes().LoadSceneNow(name, LoadSceneMode::Additive, &reason)) {
        error = "the scene \"" + name + "\" could not be loaded: " + reason;
        return false;
      }
    Log::Info("Playing the scene " + m_Options.m_Scene + " as the level, in debug mode");
  }
  // The debug panel's options, whether a panel shows them or not.
  DebugOptions::OnStartup();
  ListenToLevelLoop();
  return true;
}

void GameBootstrap::ListenToLevelLoop() {
  // One listener per event, on the bus the start-up scene brought; the callers' listeners may
  // come and go without touching the bus.
  const auto ended = [this](const Managers::EventParams*) {
    if (m_OnLevelEnded) m_OnLevelEnded();
  };
  // Once: the callers want the end of the start-up, not every level's clearing.
  const auto loopStarts = [this](const Managers::EventParams*) {
    if (!m_OnLevelLoopStart) return;
    std::function<void()> listener = std::move(m_OnLevelLoopStart);
    m_OnLevelLoopStart = nullptr;
    listener();
  };
  for (std::string_view event : {Managers::Events::NextLevel.m_End, Managers::Events::LevelFail.m_End})
    Managers::EventManager::StartListening(event, Managers::EventListener::Make(this, 1, ended));
  Managers::EventManager::StartListening(Managers::Events::LevelClear.m_Start,
                                         Managers::EventListener::Make(this, 2, loopStarts));
}

void GameBootstrap::OnLevelEnded(std::function<void()> listener) { m_OnLevelEnded = std::move(listener); }

void GameBootstrap::OnLevelLoopStart(std::function<void()> listener) { m_OnLevelLoopStart = std::move(listener); }

void GameBootstrap::Frame(float realDeltaTime) { m_Runtime->Frame(realDeltaTime); }

int32_t GameBootstrap::LevelInPlay() {
  using Managers::GameManager;
  const GameManager* game = GameManager::Instance();
  if (!game || (game->m_State != GameManager::State::Playing && game->m_State != GameManager::State::Finishing))
    return 0;
  return GameManager::CurrentLevelIndex() + 1;
}

EndState GameBootstrap::ComputeEndState() {
  Runtime::Scope scope(*m_Runtime);
  return EndState::Compute();
}

std::filesystem::path GameBootstrap::SavePath() {
  Runtime::Scope scope(*m_Runtime);
  return Data::Local::PlayerData::FilePath();
}

const char* GameBootstrap::SaveFileName() { return Data::Local::PlayerData::m_FileName; }

void GameBootstrap::StartReport(std::vector<std::pair<std::string, std::string>> runInfo,
                                std::function<void(size_t levels, const std::string& progress)> onLevel) {
  Runtime::Scope scope(*m_Runtime);
  m_Report = std::make_unique<Report::BalanceReport>(Report::BalanceReport::RunInfo{std::move(runInfo)});
  Report::BalanceReport& report = *m_Report;
  report.OnLevelRecorded([&report, onLevel = std::move(onLevel)](const Report::LevelRecord&) {
    if (onLevel) onLevel(report.Levels().size(), report.ProgressLine());
  });
  report.Attach();
}

bool GameBootstrap::WriteReport(const std::filesystem::path& folder, std::string& error) const {
  if (!m_Report) {
    error = "no report was started";
    return false;
  }
  return m_Report->Write(folder, error);
}

}  // namespace Orvane::Boot
