#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> trace;
  std::vector<nlohmann::json> analytics;  // the reports of analytics.jsonl
  nlohmann::json save;                    // data.json at quit
};

// Runs the game headless with the bot over `levels` levels and reads its trace.
GameRun PlayWithTrace(const std::string& name, int levels, const std::string& remoteConfig = {},
                      const std::string& extra = {}) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvane-trace-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string command = std::string(ORVANE_BINARY) + " --headless --autoplay --log-level warning --data-dir " +
                        (dir / "data").string() + " --levels " + std::to_string(levels) + " --trace " +
                        (dir / "trace.jsonl").string() + extra;
  if (!remoteConfig.empty()) {
    std::ofstream(dir / "remote.json") << remoteConfig;
    command += " --remote-config " + (dir / "remote.json").string();
  }
  GameRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) run.trace.push_back(nlohmann::json::parse(line));
  std::ifstream reports(dir / "data" / "analytics.jsonl");
  for (std::string line; std::getline(reports, line);) run.analytics.push_back(nlohmann::json::parse(line));
  if (std::ifstream save(dir / "data" / "data.json"); save) run.save = nlohmann::json::parse(save, nullptr, false);
  std::filesystem::remove_all(dir);
  return run;
}

// Each wait of the squad at a gun platform, in seconds: from the first step of the section
// (state 1) to the first step it runs again.
std::vector<double> PlatformWaits(const std::vector<nlohmann::json>& trace) {
  std::vector<double> waits;
  double since = -1.0;
  for (const auto& row : trace) {
    const double t = row["t"].get<double>();
    if (row["state"] == 1 && since < 0.0) since = t;
    if (since >= 0.0 && row["state"] != 1 && row["speed"].get<double>() > 0.0) {
      waits.push_back(t - since);
      since = -1.0;
    }
  }
  return waits;
}

TEST(Trace, ThreeLevelsFollowTheirTracksAtTheRemoteSpeed) {
  // Levels of the campaign that hold every kind of zone, each with its gun platform.
  const GameRun run =
      PlayWithTrace("default", 3, R"({"LevelOrder": {"m_LevelList": ["Level8", "Level25", "Level9"]}})");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GT(run.trace.size(), 1000u);
  int levels = 1, finishes = 0;
  double lastDist = 0.0, maxY = 0.0, minLean = 0.0, maxLean = 0.0, minX = 0.0, maxX = 0.0;
  int lastState = 0, atRunSpeed = 0, fast = 0, slow = 0;
  for (const auto& row : run.trace) {
    const double dist = row["dist"].get<double>(), x = row["x"].get<double>(), y = row["y"].get<double>();
    const double lean = row["lean"].get<double>(), speed = row["speed"].get<double>();
    if (dist < lastDist - 50.0) ++levels;  // a new level starts at the beginning of its track
    lastDist = dist;
    const int state = row["state"];
    if (state == 2 && lastState != 2) ++finishes;
    lastState = state;
    maxY = std::max(maxY, y);
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minLean = std::min(minLean, lean), maxLean = std::max(maxLean, lean);
    EXPECT_GT(lean, -180.0);
    EXPECT_LE(lean, 180.0);
    if (std::fabs(speed - 7.5) < 1e-4) ++atRunSpeed;
    if (speed > 9.0) ++fast;
    if (speed > 0.0 && speed < 5.0) ++slow;
  }
  EXPECT_EQ(levels, 3);
  EXPECT_EQ(finishes, 3);  // every run reached its finish line
  EXPECT_GT(atRunSpeed, 500);
  EXPECT_GT(fast, 50);   // speed zones
  EXPECT_GT(slow, 20);   // slow zones
  EXPECT_GT(maxY, 3.5);  // flights and jumps lift the squad
  EXPECT_GE(minX, -4.0 - 1e-4);
  EXPECT_LE(maxX, 4.0 + 1e-4);
  EXPECT_LT(minX, -2.5);  // the bot weaves from side to side
  EXPECT_GT(maxX, 2.5);
  EXPECT_LT(minLean, -8.0);  // the squad leans both ways with the drags
  EXPECT_GT(maxLean, 8.0);

  // "gate" names the last gate passed: nothing at the start of each level, then the gates the
  // bot chose, one of each group.
  std::set<std::string> gates;
  std::string lastGate;
  int gateChanges = 0;
  double previous = 0.0;
  for (const auto& row : run.trace) {
    const std::string gate = row["gate"].get<std::string>();
    if (row["dist"].get<double>() < previous - 50.0) EXPECT_EQ(gate, "") << "a level starts with no gate passed";
    previous = row["dist"].get<double>();
    if (gate != lastGate && !gate.empty()) {
      ++gateChanges;
      gates.insert(gate);
      EXPECT_TRUE(gate.find("Gate") != std::string::npos) << gate;
    }
    lastGate = gate;
  }
  EXPECT_GE(gateChanges, 9);
  EXPECT_GE(gates.size(), 4u);

  // "skills": none before the squad has waited at a level's gun platform (state 1), then the
  // skills of the platform's weapon, which the squad takes on to its finish line.
  std::vector<size_t> skillsAtFinish;
  bool waited = false, finished = false;
  previous = 0.0;
  for (const auto& row : run.trace) {
    if (row["dist"].get<double>() < previous - 50.0) waited = finished = false;
    previous = row["dist"].get<double>();
    waited |= row["state"] == 1;
    if (!waited) EXPECT_TRUE(row["skills"].empty()) << row.dump();
    if (row["state"] == 2 && !finished) {
      skillsAtFinish.push_back(row["skills"].size());
      finished = true;
    }
  }
  ASSERT_EQ(skillsAtFinish.size(), 3u);
  for (size_t count : skillsAtFinish) EXPECT_GE(count, 2u);

  // At each level's gun platform the squad stands still for 3 s at most.
  const std::vector<double> waits = PlatformWaits(run.trace);
  ASSERT_EQ(waits.size(), 3u);
  for (double wait : waits) {
    EXPECT_GT(wait, 1.0);
    EXPECT_LE(wait, 3.0);
  }

  // The world position is on the curved track, not a straight line.
  double maxWorldX = 0.0;
  for (const auto& row : run.trace) maxWorldX = std::max(maxWorldX, std::fabs(row["pos"][0].get<double>()));
  EXPECT_GT(maxWorldX, 6.0);
}

// The run's purse in the trace is what the coins and tokens picked up gave (each reported as an
// "interacted_collectible" transaction) and, once the level is completed, what the level's own
// reward and the ending run's multiplier added ("level_reward", "ending_multiplier"); that is what
// the level's completion banks (coins still flying then are banked as they land) and saves, once.
TEST(Trace, TheRunsPurseIsWhatItsPickUpsGaveAndItIsBanked) {
  const GameRun run = PlayWithTrace("purse", 1, {}, " --fixed-dt 0.0166667");
  ASSERT_EQ(run.exitCode, 0);
  long long picked = 0, multiplied = 0, banked = 0;
  int pickUps = 0;
  for (const auto& report : run.analytics) {
    if (report["kind"] != "transaction") continue;
    if (report["source"] == "interacted_collectible") picked += report["amount"].get<long long>(), ++pickUps;
    if (report["source"] == "ending_multiplier" || report["source"] == "level_reward")
      multiplied += report["amount"].get<long long>();
    if (report["source"] == "ingame_coin_save") banked += report["amount"].get<long long>();
  }
  EXPECT_GE(pickUps, 8);     // the bot steers through the level's coins and tokens
  EXPECT_GT(multiplied, 0);  // the bot reaches a plate past X1
  long long purse = 0;
  for (const auto& row : run.trace) {
    EXPECT_LE(row["coins"].get<long long>(), picked + multiplied);
    purse = std::max(purse, row["coins"].get<long long>());
  }
  EXPECT_EQ(purse, picked + multiplied);
  EXPECT_EQ(banked, picked + multiplied);
  ASSERT_TRUE(run.save.is_object());
  EXPECT_EQ(run.save["m_Currencies"]["m_Coin"]["m_Value"].get<long long>(), picked + multiplied);
}

TEST(Trace, RemoteParametersChangeSpeedAndLimits) {
  // The first level with a gun platform (the first three have none).
  const GameRun run = PlayWithTrace("remote", 1,
                                    R"({"Parameters": {"m_RunnerSpeed": 10.0, "m_SimulationMaxWait": 1.0,
                                                       "m_RunnerHorizontalLimits": {"x": -2.0, "y": 2.0}},
                                        "LevelOrder": {"m_LevelList": ["Level4"]}})");
  ASSERT_EQ(run.exitCode, 0);
  int atRunSpeed = 0, atDefaultSpeed = 0;
  double minX = 0.0, maxX = 0.0;
  for (const auto& row : run.trace) {
    if (std::fabs(row["speed"].get<double>() - 10.0) < 1e-4) ++atRunSpeed;
    if (row["speed"].get<double>() == 7.5) ++atDefaultSpeed;
    minX = std::min(minX, row["x"].get<double>());
    maxX = std::max(maxX, row["x"].get<double>());
  }
  EXPECT_GT(atRunSpeed, 300);
  // A speed ramp (a slow zone and back) may step through the default speed; the run never holds it.
  EXPECT_LE(atDefaultSpeed, 2);
  EXPECT_GE(minX, -2.0 - 1e-4);
  EXPECT_LE(maxX, 2.0 + 1e-4);
  EXPECT_LT(minX, -1.0);
  EXPECT_GT(maxX, 1.0);
  // The longest wait at the gun platform, a second here.
  const std::vector<double> waits = PlatformWaits(run.trace);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_NEAR(waits[0], 1.0, 0.05);
}

}  // namespace

namespace {

nlohmann::json ReadAsset(const std::filesystem::path& path) {
  std::ifstream in(std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / path);
  return nlohmann::json::parse(in);
}

// The animator controller of a weapon template: its variant's override, else its root's.
std::string AnimatorControllerOf(const std::string& weaponTemplate) {
  const nlohmann::json weapon = ReadAsset("templates/" + weaponTemplate + ".json");
  if (weapon.contains("overrides") && weapon["overrides"].contains("Animator"))
    return weapon["overrides"]["Animator"]["m_Controller"]["asset"];
  if (weapon.contains("template")) return AnimatorControllerOf(weapon["template"]);
  for (const auto& component : weapon["components"])
    if (component["type"] == "Animator") return component["m_Controller"]["asset"];
  return {};
}

// Shot events per second at fire rate 1 of each weapon stage the game ships, in stage order:
// the runner's stages, their weapon templates, their controllers' firing clips.
std::vector<double> ShippedEventsPerSecond() {
  const nlohmann::json runner = ReadAsset("templates/Runner.json");
  std::vector<double> rates;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.contains("template") && std::string(node["template"]).rfind("Weapon", 0) == 0) {
        const std::string name = AnimatorControllerOf(node["template"]);
        const nlohmann::json controller = ReadAsset("Programming/Assets/Weapons/" + name + ".json");
        for (const auto& state : controller["m_States"])
          if (state["m_Name"] == "Fire") {
            const nlohmann::json clip =
                ReadAsset("Programming/Assets/Weapons/" + std::string(state["m_Clip"]["asset"]) + ".json");
            int events = 0;
            for (const auto& e : clip["m_Events"]) events += e["m_Function"] == "Shoot";
            rates.push_back(events / clip["m_Length"].get<double>());
          }
      }
      for (const auto& [key, value] : node.items()) walk(value);
    } else if (node.is_array()) {
      for (const auto& value : node) walk(value);
    }
  };
  walk(runner);
  return rates;
}

std::string UpgradeTables(float fireRate) {
  auto table = [](const char* id, float value) {
    return std::string(R"({"m_Id": ")") + id + R"(", "m_Values": [{"m_Cost": 0, "m_Value": )" + std::to_string(value) +
           "}]}";
  };
  return R"({"Incremental": {"m_List": [)" + table("Damage", 1) + "," + table("FireRate", fireRate) + "," +
         table("Range", 20) + "," + table("CloneNo", 1) + "," + table("Money", 1) + "]}}";
}

// Steady fire in a trace: every stretch (weapon out and allowed, one fire rate, one weapon and
// its skills) of at least two seconds, measured from the first to the last shot inside it. Gates
// change the fire rate as the squad passes them, so each stretch is held against its own rate
// and weapon: the shots a stretch should hold are its fire rate times its weapon's clip events
// per second times its length, times the bullets of its pattern.
struct Measured {
  double shots = 0.0;
  double expected = 0.0;
  double seconds = 0.0;
};
// Bullets per shot event: the muzzles of the pattern that the weapon's shot skills choose.
double Muzzles(const nlohmann::json& skills) {
  bool two = false, three = false;
  for (const auto& skill : skills) {
    two |= skill == "DoubleShot";
    three |= skill == "TripleShot";
  }
  return two && three ? 6.0 : two ? 2.0 : three ? 3.0 : 1.0;
}

Measured MeasureSteadyFire(const std::vector<nlohmann::json>& trace, const std::vector<double>& eventsPerSecond) {
  Measured m;
  size_t begin = 0;
  while (begin < trace.size()) {
    size_t end = begin;
    auto same = [&](size_t i) {
      return trace[i]["firing"] == 1 && trace[i]["weapon"] == trace[begin]["weapon"] &&
             trace[i]["fire_rate"] == trace[begin]["fire_rate"] && trace[i]["skills"] == trace[begin]["skills"];
    };
    if (trace[begin]["firing"] != 1) {
      ++begin;
      continue;
    }
    while (end < trace.size() && same(end)) ++end;
    // Skip the stretch's first half second (a state entered fires at once), then from the first
    // row showing a new shot to the last one.
    const double start = trace[begin]["t"].get<double>() + 0.5;
    size_t first = trace.size(), last = trace.size();
    for (size_t i = begin + 1; i < end; ++i) {
      if (trace[i]["shots"] == trace[i - 1]["shots"] || trace[i]["t"].get<double>() < start) continue;
      if (first == trace.size()) first = i;
      last = i;
    }
    const int weapon = trace[begin]["weapon"].get<int>();
    if (first < last && weapon >= 0 && static_cast<size_t>(weapon) < eventsPerSecond.size()) {
      const double span = trace[last]["t"].get<double>() - trace[first]["t"].get<double>();
      if (span >= 2.0) {
        m.shots += trace[last]["shots"].get<double>() - trace[first]["shots"].get<double>();
        m.expected += trace[begin]["fire_rate"].get<double>() * eventsPerSecond[static_cast<size_t>(weapon)] * span *
                      Muzzles(trace[begin]["skills"]);
        m.seconds += span;
      }
    }
    begin = end;
  }
  return m;
}

// The real game with its shipped weapons: the bullets per second of steady fire are the fire
// rate times the firing clip's shot events per second times the muzzles of the pattern (more than
// one once the squad has taken a platform's weapon with a double or triple shot).
TEST(Trace, ShotsPerSecondAreTheFireRateTimesTheFiringClipsEvents) {
  const std::vector<double> eventsPerSecond = ShippedEventsPerSecond();
  ASSERT_EQ(eventsPerSecond.size(), 3u);
  for (float rate : {1.0f, 5.0f, 30.0f}) {
    const GameRun run =
        PlayWithTrace("fire" + std::to_string(static_cast<int>(rate)), 1, UpgradeTables(rate), " --fixed-dt 0.0166667");
    ASSERT_EQ(run.exitCode, 0);
    const Measured measured = MeasureSteadyFire(run.trace, eventsPerSecond);
    EXPECT_GT(measured.seconds, 8.0) << rate;
    ASSERT_GT(measured.expected, 0.0) << rate;
    EXPECT_NEAR(measured.shots / measured.expected, 1.0, 0.02) << "fire rate " << rate;
  }
}

// At fire rate 0 no bullet leaves, and none leaves while the weapon may not fire.
TEST(Trace, NoShotAtFireRateZeroOrWhileTheWeaponMayNotFire) {
  // Fire rate 0 from the upgrades: nothing leaves until a fire-rate gate raises it.
  const GameRun still = PlayWithTrace("fire0", 1, UpgradeTables(0.0f), " --fixed-dt 0.0166667");
  ASSERT_EQ(still.exitCode, 0);
  int atZero = 0;
  for (size_t i = 1; i < still.trace.size(); ++i)
    if (still.trace[i]["fire_rate"].get<double>() == 0.0 && still.trace[i - 1]["fire_rate"].get<double>() == 0.0) {
      EXPECT_EQ(still.trace[i]["shots"], still.trace[i - 1]["shots"]) << still.trace[i]["t"];
      ++atZero;
    }
  EXPECT_GT(atZero, 100);
  const GameRun run = PlayWithTrace("fire5", 1, UpgradeTables(5.0f), " --fixed-dt 0.0166667");
  ASSERT_EQ(run.exitCode, 0);
  int quiet = 0;
  for (size_t i = 2; i < run.trace.size(); ++i)
    if (run.trace[i]["firing"] == 0 && run.trace[i - 1]["firing"] == 0 && run.trace[i - 2]["firing"] == 0) {
      EXPECT_EQ(run.trace[i]["shots"], run.trace[i - 1]["shots"]) << run.trace[i]["t"];
      ++quiet;
    }
  EXPECT_GT(quiet, 20);  // the set-up and tap-to-play rows, a knock-back
  EXPECT_GT(run.trace.back()["shots"].get<int>(), 100);
}

}  // namespace
