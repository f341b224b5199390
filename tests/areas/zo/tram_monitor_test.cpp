// The tram monitor as a station carries it: the tram brought in once, its prompt shown while
// both players are up and hidden while one is down, one state for every change, the prompt
// blocks waiting for a tram that is not there yet, and the end on the station's monitor_end
// that leaves everything as it stands.
#include "areas/zo/tram_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "sim/engine.h"

namespace {

using Texts = std::vector<std::string>;

// A station that carries the monitor, with the variables it uses under numbers of its own.
#define STATION_VARIABLES(X) X(monitor_end, 400) X(tramguard1, 401) X(showicon1, 402)

struct station {
  static constexpr frame::FixedString name = "station";
  UNIT_VARIABLES(STATION_VARIABLES);
  static inline frame::PendingProcList<4> pending;
  static void RunEvents(SCRIPT_ARGS) {}
};
using Monitor = zo::tram_monitor<station>;

constexpr int32_t stationUnit = 32;
constexpr int32_t tram = 1269;
const std::string shown = "SendMessage(object(1269), MsgSetObjectState, 3)";
const std::string hidden = "SendMessage(object(1269), MsgSetObjectState, 4)";
const std::string spawned = "SpawnPlacement(placement(32,1269))";

class TramMonitor : public testing::Test {
 protected:
  TramMonitor() {
    station::pending.count = 0;
    engine_.context().traceFlags = engine::TraceLines;
  }

  sim::World& world() { return engine_.world(); }
  int32_t& Var(int32_t n) { return world().Variable(n); }

  // A tick of the station: the monitor started on it when `start` says, then the pending list.
  void Tick(bool start = false) {
    engine_.Tick([&] {
      engine::UnitRecord* R = &engine_.Unit(stationUnit);
      if (start) {
        frame::StartProcInBackground<Monitor>(station::pending, state_,
                                              frame::UnitObjectRef(stationUnit, tram),
                                              station::tramguard1, station::showicon1);
      }
      frame::RunPending(station::pending, &engine_.context(), R, &engine_.services());
    });
  }
  // The monitor starts; the tram's placement is there unless the test has taken it away.
  void Start() {
    if (placed_) world().AddPlacement(stationUnit, tram);
    Tick(true);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  void Down(int player, bool down) { world().SetPlayerDown(player, down ? 1 : 0); }

  // What the last tick did, and what it printed.
  Texts Did() {
    return sim::Texts(sim::Without(sim::WithoutLookups(sim::OfTick(engine_.log(), engine_.tick())),
                                   sim::LogKind::Trace));
  }
  Texts Traced() {
    Texts lines;
    for (const sim::LogEntry& e : sim::OfTick(engine_.log(), engine_.tick()))
      if (e.kind == sim::LogKind::Trace) lines.push_back(e.text);
    return lines;
  }
  int Count(const std::string& call) {
    const Texts all = sim::Texts(engine_.log());
    return static_cast<int>(std::count(all.begin(), all.end(), call));
  }
  bool Running() const { return state_.runningFlag != 0 && station::pending.count == 1; }

  sim::Engine engine_;
  Monitor::State state_{};
  bool placed_ = true;
};

TEST_F(TramMonitor, BothPlayersUpTheTramIsBroughtInAndItsPromptShownOnceInTheFirstPass) {
  Start();
  EXPECT_EQ(Did(), (Texts{spawned, shown}));
  EXPECT_EQ(Traced(), (Texts{"station_proc_tram_monitor_block0_line 0",
                             "station_proc_tram_monitor_block3_line 0"}))
      << "blocks 1, 2 and the end print nothing";
  EXPECT_EQ(Var(station::tramguard1), 1);
  EXPECT_EQ(Var(station::showicon1), 1);
  Ticks(20);
  EXPECT_EQ(Count(spawned), 1);
  EXPECT_EQ(Count(shown), 1) << "nothing more while nothing changes";
  EXPECT_TRUE(Running());
}

// Either player going down hides the prompt in that pass, and getting up shows it again: every
// change of the guard sends exactly one state.
class TramMonitorDown : public TramMonitor, public testing::WithParamInterface<int> {};

TEST_P(TramMonitorDown, APlayerDownHidesThePromptAndUpShowsItAgainOneStateEachChange) {
  const int player = GetParam();
  Start();
  Ticks(3);
  Down(player, true);
  Tick();
  EXPECT_EQ(Did(), Texts{hidden});
  EXPECT_EQ(Traced(), Texts{"station_proc_tram_monitor_block4_line 0"});
  EXPECT_EQ(Var(station::tramguard1), 0);
  EXPECT_EQ(Var(station::showicon1), 0);
  Ticks(10);
  EXPECT_EQ(Count(hidden), 1);
  Down(player, false);
  Tick();
  EXPECT_EQ(Did(), Texts{shown});
  EXPECT_EQ(Var(station::tramguard1), 1);
  EXPECT_EQ(Var(station::showicon1), 1);
  Ticks(10);
  EXPECT_EQ(Count(shown), 2);
  EXPECT_EQ(Count(hidden), 1);
}

INSTANTIATE_TEST_SUITE_P(TramMonitor, TramMonitorDown, testing::Values(1, 2),
                         [](const auto& info) { return "Player" + std::to_string(info.param); });

TEST_F(TramMonitor, BothPlayersDownFromTheStartShowNothingUntilTheyAreUp) {
  Down(1, true);
  Down(2, true);
  Start();
  EXPECT_EQ(Did(), Texts{spawned});
  EXPECT_EQ(Var(station::tramguard1), 0);
  EXPECT_EQ(Var(station::showicon1), 0);
  Down(1, false);
  Ticks(5);
  EXPECT_EQ(Count(shown), 0) << "one player is still down";
  Down(2, false);
  Tick();
  EXPECT_EQ(Did(), Texts{shown});
}

// The placement is not there in the first pass: the tram is never spawned by the monitor, and
// the prompt waits at its line for a tram brought in otherwise; the prompt variable is set on
// arrival at the line, before the tram is there.
TEST_F(TramMonitor, WithoutItsPlacementTheTramIsNotSpawnedAndThePromptWaitsForIt) {
  placed_ = false;
  Start();
  EXPECT_EQ(Did(), Texts{"SpawnPlacement(null)"});
  EXPECT_EQ(Var(station::showicon1), 1);
  world().AddPlacement(stationUnit, tram);
  Ticks(5);
  EXPECT_EQ(Traced(), Texts{"station_proc_tram_monitor_block3_line 49"});
  EXPECT_EQ(Did(), Texts{});
  world().AddObject(tram);
  Tick();
  EXPECT_EQ(Did(), Texts{shown});
  EXPECT_EQ(Count("SpawnPlacement(null)"), 1);
  EXPECT_EQ(Count(spawned), 0);
}

// The guard drops while the prompt still waits for the tram: the hide waits as well, and once
// the tram is there both states go in one pass, show then hide, leaving the prompt hidden.
TEST_F(TramMonitor, AGuardDropWhileThePromptWaitsSendsShowThenHideInOnePass) {
  placed_ = false;
  Start();
  Down(2, true);
  Tick();
  EXPECT_EQ(Var(station::showicon1), 0);
  EXPECT_EQ(Traced(), (Texts{"station_proc_tram_monitor_block3_line 49",
                             "station_proc_tram_monitor_block4_line 0"}));
  Ticks(3);
  EXPECT_EQ(Traced(), (Texts{"station_proc_tram_monitor_block3_line 49",
                             "station_proc_tram_monitor_block4_line 57"}));
  world().AddObject(tram);
  Tick();
  EXPECT_EQ(Did(), (Texts{shown, hidden}));
  EXPECT_EQ(Var(station::showicon1), 0);
  Ticks(5);
  EXPECT_EQ(Count(shown), 1);
  EXPECT_EQ(Count(hidden), 1);
}

// The station sees the tram used and sets monitor_end: the monitor ends in that pass and the
// prompt, the guard and the tram stay as they were.
struct Ending {
  const char* name;
  bool down;  // player two down before the end
  int32_t guard, showicon;
};

void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class TramMonitorEnd : public TramMonitor, public testing::WithParamInterface<Ending> {};

TEST_P(TramMonitorEnd, MonitorEndEndsItInThatPassLeavingTheVariablesAndTheTramAsTheyStand) {
  const Ending& c = GetParam();
  Start();
  Ticks(2);
  Down(2, c.down);
  Tick();
  Var(station::monitor_end) = 1;
  Tick();
  EXPECT_EQ(Did(), Texts{});
  EXPECT_EQ(state_.runningFlag, 0);
  EXPECT_EQ(station::pending.count, 0) << "dropped from the pending list";
  for (int32_t flag : {state_.block0.activeFlag, state_.block1.activeFlag,
                       state_.block2.activeFlag, state_.block3.activeFlag,
                       state_.block4.activeFlag, state_.block5.activeFlag})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(Var(station::tramguard1), c.guard);
  EXPECT_EQ(Var(station::showicon1), c.showicon);
  EXPECT_EQ(world().Object(tram)->objectState, c.down ? 4 : 3);
  const std::size_t ended = engine_.Mark();
  Down(2, !c.down);
  Ticks(5);
  EXPECT_EQ(sim::Texts(engine_.Since(ended)), Texts{}) << "ended: it asks and sends nothing";
}

INSTANTIATE_TEST_SUITE_P(TramMonitor, TramMonitorEnd,
                         testing::Values(Ending{"PromptShowing", false, 1, 1},
                                         Ending{"PromptHidden", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TramMonitor, MonitorEndAlreadySetStillBringsTheTramAndItsPromptInTheOnlyPass) {
  Var(station::monitor_end) = 1;
  Start();
  EXPECT_EQ(Did(), (Texts{spawned, shown}));
  EXPECT_FALSE(Running());
  Ticks(3);
  EXPECT_EQ(Count(shown), 1);
}

}  // namespace
