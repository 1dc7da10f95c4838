/*
 * Records what each level gave and cost the player and writes the records out as JSON and HTML.
 * Once attached, it follows the game's events: play start opens m_Current, the finish events and
 * the taken hints fill it in, and leaving the level appends it to m_Levels. m_Open makes the
 * handlers in between ignore what happens outside a level. Upgrades are gathered at any time in
 * m_Pending and go into the record of the next play start. The handlers are bound to this object,
 * so the destructor detaches them.
 */
#include "game/report/BalanceReport.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/services/PersistentData.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/IncrementalManager.h"
#include "game/data/LevelReward.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/report/ReportPage.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/Interactable.h"

namespace Orvane::Report {

using Managers::EventListener;
using Managers::EventManager;
using RunnerGenerator::TrackHint;

namespace {
// Room for a level's gates: a level takes far fewer, so none is added in play with a new block.
constexpr size_t RESERVED_GATES = 256;
// Room for the upgrades bought between two play starts; more are still recorded, at the cost of a
// new block.
constexpr size_t RESERVED_PURCHASES = 64;

using TakenCallback = Core::Callback<const RunnerGenerator::TrackHints::Taking&>;
using UpgradeCallback = Core::Callback<const std::string&, const IncrementalIdle::IncrementalValue&>;

// An offer other than the three shooter stats, Coins among them, is reported as "Other".
const char* StatName(TrackHint::Offer offer) {
  switch (offer) {
    case TrackHint::Offer::Damage:
      return "Damage";
    case TrackHint::Offer::FireRate:
      return "FireRate";
    case TrackHint::Offer::Range:
      return "Range";
    default:
      return "Other";
  }
}

// Null as soon as the level, its runner or the shooter is absent, so callers must test the result.
Game::RunnerShooterController* Shooter() {
  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  return runner ? runner->m_RunnerShooterController.Get() : nullptr;
}

}  // namespace

int64_t LevelRecord::Spent() const {
  int64_t spent = 0;
  for (const Purchase& purchase : m_Purchases) spent += purchase.m_Cost;
  return spent;
}

BalanceReport::BalanceReport(RunInfo info) : m_Info(std::move(info)) {
  m_Current.m_Gates.reserve(RESERVED_GATES);
  m_Pending.reserve(RESERVED_PURCHASES);
}

BalanceReport::~BalanceReport() { Detach(); }

// One table serves both directions, so what Attach binds is what Detach unbinds. Going on to the
// next level and failing share a handler, as both leave the level. When detaching, the event
// manager may already be gone, and then there is nothing to unbind from it.
void BalanceReport::Listen(bool on) {
  using Handler = void (BalanceReport::*)(const Managers::EventParams*);
  const std::pair<std::string_view, Handler> stages[] = {
      {Managers::Events::Play.m_Start, &BalanceReport::OnPlayStart},
      {Managers::Events::OnFinish, &BalanceReport::OnFinish},
      {Managers::Events::Finish.m_End, &BalanceReport::OnFinishEnd},
      {Managers::Events::NextLevel.m_End, &BalanceReport::OnLevelLeft},
      {Managers::Events::LevelFail.m_End, &BalanceReport::OnLevelLeft}};
  for (const auto& [event, handler] : stages)
    if (on)
      EventManager::StartListening(event, EventListener::Bind(this, handler));
    else if (EventManager::Instance())
      EventManager::StopListening(event, EventListener::Bind(this, handler));
  auto& taken = RunnerGenerator::TrackHints::Taken();
  const TakenCallback onTaken = TakenCallback::Bind(this, &BalanceReport::OnTaken);
  on ? taken.Add(onTaken) : taken.Remove(onTaken);
  // Attach must come after the IncrementalManager exists: without one, purchases are not heard of,
  // though the rest of the report works.
  if (IncrementalIdle::IncrementalManager* upgrades = IncrementalIdle::IncrementalManager::Instance()) {
    const UpgradeCallback onUpgraded = UpgradeCallback::Bind(this, &BalanceReport::OnUpgraded);
    on ? upgrades->onPropertyUpgraded.Add(onUpgraded) : upgrades->onPropertyUpgraded.Remove(onUpgraded);
  }
}

void BalanceReport::Attach() {
  // The flag keeps the handlers from being bound twice, which could count a gate or an upgrade
  // double.
  if (m_Attached) return;
  m_Attached = true;
  Listen(true);
}

void BalanceReport::Detach() {
  if (!m_Attached) return;
  m_Attached = false;
  Listen(false);
}

// A play start while a record is still open replaces that record; levels enter m_Levels through
// OnLevelLeft alone.
void BalanceReport::OnPlayStart(const Managers::EventParams*) {
  // The report counts levels from 1: index 0 is level 1.
  const int32_t level = Managers::GameManager::CurrentLevelIndex() + 1;
  const Managers::GameManager* gm = Managers::GameManager::Instance();
  LevelRecord& record = m_Current;
  // The lists keep their room from level to level; the rest starts afresh.
  std::vector<LevelRecord::GateTaken> gates = std::move(record.m_Gates);
  gates.clear();
  std::vector<LevelRecord::Purchase> purchases = std::move(record.m_Purchases);
  // What was bought since the last play start belongs to the level now beginning. It is copied
  // rather than moved, so m_Pending keeps its reserved block for the next purchases.
  purchases.assign(m_Pending.begin(), m_Pending.end());
  m_Pending.clear();
  record = LevelRecord{};
  record.m_Gates = std::move(gates);
  record.m_Purchases = std::move(purchases);
  record.m_Level = level;
  record.m_Scene = gm ? gm->GetCurrentLevel() : std::string();
  // Only the record directly before counts: after a failed try 2 of level 3, starting level 3
  // again is try 3. A completed level, or another level in between, starts the count afresh.
  if (!m_Levels.empty() && m_Levels.back().m_Level == level && !m_Levels.back().m_Completed)
    record.m_Attempt = m_Levels.back().m_Attempt + 1;
  m_StartedAt = Engine::Time::GameTimeD();
  m_Open = true;
}

void BalanceReport::OnFinish(const Managers::EventParams*) {
  if (!m_Open) return;
  // Also ends the counting of knock-backs in OnTaken.
  m_Current.m_ReachedFinish = true;
  // The stats are read on reaching the finish, so changes made to them during the ending do not
  // show in the record.
  if (const Game::RunnerShooterController* shooter = Shooter()) {
    m_Current.m_Damage = shooter->m_ShootData.m_Damage;
    m_Current.m_FireRate = shooter->m_ShootData.m_FireRate;
    m_Current.m_Range = shooter->m_ShootData.m_Range;
  }
}

void BalanceReport::OnFinishEnd(const Managers::EventParams*) {
  if (!m_Open) return;
  const Managers::GameManager* gm = Managers::GameManager::Instance();
  m_Current.m_Completed = gm && gm->m_State == Managers::GameManager::State::Completed;
  // Taken at the end of the finish stage, so the time includes the ending as well as the run.
  m_Current.m_PlaySeconds = Engine::Time::GameTimeD() - m_StartedAt;
  const Data::LevelReward::Record& reward = Data::LevelReward::Current();
  m_Current.m_EndingGround = reward.m_Ground;
  m_Current.m_Multiplier = reward.m_Multiplier;
  // Coins are recorded only once the reward has been paid. With a total of 300 and m_Coins at 120,
  // the ending gave 180.
  if (reward.m_Paid) {
    m_Current.m_CoinsLevelReward = reward.m_Reward;
    m_Current.m_CoinsFromEnding = reward.m_Total - reward.m_Coins;
  }
}

void BalanceReport::OnTaken(const RunnerGenerator::TrackHints::Taking& taking) {
  if (!m_Open) return;
  const TrackHint& hint = taking.m_Hint;
  // The branches exclude each other, so a taking is counted once, under the first kind that fits.
  if (hint.Is(TrackHint::Gate)) {
    m_Current.m_Gates.push_back({StatName(hint.m_Offer), hint.m_Value});
  } else if (hint.Is(TrackHint::Pickup) && hint.m_Offer == TrackHint::Offer::Coins) {
    // The type of the object taken decides the source: CollectibleMoney counts as picked up,
    // another type or no object at all as tokens.
    const auto coins = static_cast<int64_t>(hint.m_Value);
    (taking.m_Object && taking.m_Object->TypeName() == "CollectibleMoney" ? m_Current.m_CoinsPickedUp
                                                                          : m_Current.m_CoinsFromTokens) += coins;
  } else if (hint.Is(TrackHint::Blocker) && !m_Current.m_ReachedFinish) {
    ++m_Current.m_KnockBacks;
  }
}

// Not guarded by m_Open, since purchases made between levels must be caught too. An id without a
// property is recorded with index 0.
void BalanceReport::OnUpgraded(const std::string& id, const IncrementalIdle::IncrementalValue& value) {
  IncrementalIdle::IncrementalManager* upgrades = IncrementalIdle::IncrementalManager::Instance();
  const IncrementalIdle::IncrementalProperty* property = upgrades ? upgrades->GetProperty(id) : nullptr;
  m_Pending.push_back({id, property ? property->m_CurrentValueIndex : 0, value.m_Cost});
}

void BalanceReport::OnLevelLeft(const Managers::EventParams*) {
  if (!m_Open) return;
  // Closed first, so a second leaving event does not append the level twice.
  m_Open = false;
  // A copy, so that m_Current keeps the reserved room of its gate list for the next level.
  LevelRecord record = m_Current;
  const Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
  if (record.m_Completed && player) {
    record.m_Banked = player->m_Data.m_InGameCurrencies.m_Coin.m_Value;
    // What the known sources do not explain: 500 banked, with 200 picked up, 50 from tokens, 100
    // level reward and 120 from the ending, leaves 30. Sources adding up to more than was banked
    // give 0, not a negative amount.
    record.m_CoinsOther = std::max<int64_t>(record.m_Banked - record.m_CoinsPickedUp - record.m_CoinsFromTokens -
                                                record.m_CoinsLevelReward - record.m_CoinsFromEnding,
                                            0);
  }
  record.m_Balance = player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
  for (const auto& property : IncrementalIdle::IncrementalManager::IncrementalProperties()) {
    const IncrementalIdle::IncrementalValue* next = property.GetNextValue();
    // A price of -1 means there is no next value to buy, which keeps it apart from one that costs
    // 0.
    record.m_NextPrices.push_back({property.m_Id, next ? next->m_Cost : -1});
  }
  m_Levels.push_back(std::move(record));
  // Called once the record is in m_Levels, so a callback that asks for Json or Write finds the
  // level included.
  if (m_OnRecorded) m_OnRecorded(m_Levels.back());
}

std::string BalanceReport::ProgressLine() const {
  if (m_Levels.empty()) return "no level played yet";
  const LevelRecord& last = m_Levels.back();
  int64_t upgrades = 0;
  // Counts the purchases of all recorded levels; those still in m_Pending join with the level they
  // precede.
  for (const LevelRecord& level : m_Levels) upgrades += static_cast<int64_t>(level.m_Purchases.size());
  char line[256];
  // Gives, for example, "level 3 (try 2): completed in 41.5 s, 320 coins (X4), 1250 saved, 6
  // upgrades bought". A first try has no bracket, and text beyond the buffer is cut off.
  std::snprintf(line, sizeof line, "level %d%s: %s in %.1f s, %lld coins (X%d), %lld saved, %lld upgrades bought",
                last.m_Level, last.m_Attempt > 1 ? (" (try " + std::to_string(last.m_Attempt) + ")").c_str() : "",
                last.m_Completed ? "completed" : "failed", last.m_PlaySeconds, static_cast<long long>(last.m_Banked),
                last.m_Multiplier, static_cast<long long>(last.m_Balance), static_cast<long long>(upgrades));
  return line;
}

Engine::JsonOut BalanceReport::Json() const { return ReportPage::Json(m_Info.m_Items, m_Levels); }

std::string BalanceReport::Html() const { return ReportPage::Html(m_Info.m_Items, m_Levels); }

bool BalanceReport::Write(const std::filesystem::path& folder, std::string& error) const {
  std::error_code ec;
  // A folder that already exists is no error, and the error code reports a failure without
  // throwing.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the report folder " + folder.string() + ": " + ec.message();
    return false;
  }
  // The HTML page is written only if the JSON file was, so after a failure error speaks of the
  // first file that went wrong.
  return Engine::PersistentData::WriteAtomic(folder / "report.json", Json().Dump(2) + "\n", error) &&
         Engine::PersistentData::WriteAtomic(folder / "report.html", Html(), error);
}

}  // namespace Orvane::Report
