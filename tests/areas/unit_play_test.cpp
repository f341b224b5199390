// The wait-table driver every unit's test plays its main road through: first on the kit's small
// unit, whose timed wait of 600 and two condition waits run under the real frame, then on made-up
// trace logs for the edges a unit's road rarely shows.
#include "tests/areas/unit_play.h"

#include <gtest/gtest-spi.h>

#include "tests/frame/kit_unit.h"

namespace {

using namespace area_test;
using kit_test::kit1;
using sim::LogKind;

constexpr int32_t kitUnit = 50;

// kit1's waits: event00 block 0 waits 600.0 at line 10; block 1 waits at lines 20 and 21;
// block 2 calls the one-tick monitor at line 30, which the road below never starts.
const WaitTable kitWaits = {{0, 0, 10, 600.0f}, {0, 1, 20, 0}, {0, 1, 21, 0}, {0, 2, 30, 0}};

class KitRoad : public ::testing::Test {
 protected:
  void Tick() {
    engine_.Tick([&] {
      frame::Dispatch<kit1>(&engine_.context(), &engine_.Unit(kitUnit), &engine_.services());
    });
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  int32_t& Word(int32_t n) { return engine_.world().Variable(n); }
  // The timer starts at once and runs out; the two condition waits open 5 and 7 ticks after
  // the start; a few ticks after the timer the road ends with every block idle again.
  void Road() {
    Word(kit_test::StartTimer) = 1;
    Word(kit_test::StartWaits) = 1;
    Ticks(5);
    Word(kit_test::OpenFirst) = 1;
    Ticks(2);
    Word(kit_test::OpenSecond) = 1;
    while (kit1::event00.block0.activeFlag != 0) Tick();
    Ticks(3);
  }
  WaitReport Play(const WaitTable& table) {
    return PlayRoadThroughWaits(engine_, "kit1", table, [&] { Road(); });
  }

  sim::Engine engine_;
};

TEST_F(KitRoad, RoadThatKeepsItsTableHasNoFaultAndNamesTheWaitItNeverReached) {
  const WaitReport report = Play(kitWaits);
  EXPECT_EQ(report.faults, Texts{});
  EXPECT_EQ(report.reached, 3);
  EXPECT_EQ(report.notReached, Texts{"event00 block 2 line 30"});
  EXPECT_EQ(engine_.context().traceFlags & engine::TraceLines, 0u) << "the trace is off again";
}

TEST_F(KitRoad, WaitLineMovedByOneIsATracedWaitNotInTheTable) {
  WaitTable moved = kitWaits;
  moved[1].line = 19;
  const WaitReport report = Play(moved);
  ASSERT_EQ(report.faults.size(), 1u) << testing::PrintToString(report.faults);
  EXPECT_TRUE(report.faults[0].starts_with("traced wait not in the table: event00 block 1 line 20"))
      << report.faults[0];
  EXPECT_TRUE(Contains(report.notReached, "event00 block 1 line 19"));
}

TEST_F(KitRoad, TimedWaitOneLongerOrShorterThanTheTableFails) {
  for (const float frames : {599.0f, 601.0f}) {
    SCOPED_TRACE(frames);
    WaitTable table = kitWaits;
    table[0].frames = frames;
    const WaitReport report = Play(table);
    ASSERT_EQ(report.faults.size(), 1u) << testing::PrintToString(report.faults);
    EXPECT_TRUE(report.faults[0].starts_with("event00 block 0 line 10: a wait of " +
                                             testing::PrintToString(frames)))
        << report.faults[0];
    EXPECT_NE(report.faults[0].find("the trace held it 600"), std::string::npos)
        << report.faults[0];
  }
}

// At a frame time that does not divide the wait the ticks follow the timer's own float steps.
TEST_F(KitRoad, TimedWaitIsHeldForTheTicksTheTimerStepsDownAtAnyFrameTime) {
  engine_.context().frameTime = 0.3f;
  EXPECT_EQ(Play(kitWaits).faults, Texts{});
  WaitTable shorter = kitWaits;
  shorter[0].frames = 599.0f;
  EXPECT_EQ(Play(shorter).faults.size(), 1u);
}

TEST_F(KitRoad, EachFaultFailsTheTestThatPlaysTheRoad) {
  WaitTable moved = kitWaits;
  moved[2].line = 22;
  EXPECT_NONFATAL_FAILURE(ExpectWaitsOnRoad(engine_, "kit1", moved, [&] { Road(); }),
                          "kit1: traced wait not in the table: event00 block 1 line 21");
}

TEST(TicksHeld, TimedWaitHoldsItsLengthOverTheFrameTimeRoundedUp) {
  EXPECT_EQ(TicksHeld(30.0f, 1.0f), 30);
  EXPECT_EQ(TicksHeld(10.0f, 0.25f), 40);
  EXPECT_EQ(TicksHeld(10.0f, 3.0f), 4);
  EXPECT_EQ(TicksHeld(0.0f, 1.0f), 0);
  EXPECT_EQ(TicksHeld(5.0f, 0.0f), -1);
}

// Made-up logs: a unit "u1" whose event01 block 2 waits 10.0 at line 40, then at line 41.
sim::LogEntry Traced(int32_t tick, const std::string& text) { return {tick, LogKind::Trace, text}; }
sim::Log TimedWaitOn(int32_t from, int32_t to) {
  sim::Log log{Traced(from - 1, "u1_event01_block2_line 0")};
  for (int32_t t = from; t <= to; ++t) log.push_back(Traced(t, "u1_event01_block2_line 40"));
  log.push_back(Traced(to + 1, "u1_event01_block2_line 41"));
  return log;
}
const WaitTable u1Waits = {{1, 2, 40, 10.0f}, {1, 2, 41, 0}};

TEST(CheckWaits, TimedWaitIsJudgedOnlyWhenTheRoadShowsItWhole) {
  EXPECT_EQ(CheckWaits(TimedWaitOn(5, 14), "u1", u1Waits, 1.0f, 1, 20).faults, Texts{});
  EXPECT_EQ(CheckWaits(TimedWaitOn(5, 15), "u1", u1Waits, 1.0f, 1, 20).faults.size(), 1u);
  // Set before the road began, or still running when it ended: not judged, and named.
  for (const auto& [first, last] : {std::pair{5, 20}, {1, 15}}) {
    const WaitReport report = CheckWaits(TimedWaitOn(5, 15), "u1", u1Waits, 1.0f, first, last);
    EXPECT_EQ(report.faults, Texts{});
    EXPECT_EQ(report.notWhole, Texts{"event01 block 2 line 40"});
  }
}

TEST(CheckWaits, ProcedureLinesAndOtherUnitsAreNotTheUnitsEventWaits) {
  sim::Log log = TimedWaitOn(5, 14);
  log.push_back(Traced(16, "u1_proc_setcamera_block0_line 33"));
  log.push_back(Traced(16, "u11_event01_block2_line 99"));
  log.push_back({16, LogKind::Print, "u1_event01_block2_line 98"});
  const WaitReport report = CheckWaits(log, "u1", u1Waits, 1.0f, 1, 20);
  EXPECT_EQ(report.faults, Texts{});
  EXPECT_EQ(report.reached, 2);
}

TEST(CheckWaits, TableThatListsAWaitTwiceOrRoadWithoutTraceFails) {
  const WaitTable twice = {{1, 2, 40, 10.0f}, {1, 2, 41, 0}, {1, 2, 40, 10.0f}};
  EXPECT_EQ(CheckWaits(TimedWaitOn(5, 14), "u1", twice, 1.0f, 1, 20).faults,
            Texts{"event01 block 2 line 40 is in the table twice"});
  EXPECT_EQ(CheckWaits(TimedWaitOn(5, 14), "u2", u1Waits, 1.0f, 1, 20).faults,
            Texts{"the road printed no trace line of u2"});
}

// Made-up logs of a unit "u1" that carries a procedure "patrol": block 1 waits 3.0 at line 70,
// then at line 71 for a look-up.
sim::Log PatrolOn(int32_t from) {
  sim::Log log{Traced(from, "u1_event01_block2_line 0")};
  for (int32_t t = from + 1; t <= from + 3; ++t)
    log.push_back(Traced(t, "u1_proc_patrol_block1_line 70"));
  log.push_back(Traced(from + 4, "u1_proc_patrol_block1_line 71"));
  return log;
}
const UnitWaits patrolWaits = {{}, {{"patrol", {{0, 1, 70, 3.0f}, {0, 1, 71, 0}}}}};

TEST(CheckWaits, ProcedureWaitsAreCheckedAgainstTheProceduresOwnTable) {
  const WaitReport good = CheckWaits(PatrolOn(5), "u1", patrolWaits, 1.0f, 1, 20);
  EXPECT_EQ(good.faults, Texts{});
  EXPECT_EQ(good.reached, 2);
  EXPECT_EQ(good.all, 2);

  // The procedure's line one off, and its timed wait a second long.
  UnitWaits moved = patrolWaits;
  moved.procedures[0].table[1].line = 72;
  EXPECT_EQ(CheckWaits(PatrolOn(5), "u1", moved, 1.0f, 1, 20).faults,
            Texts{"traced wait not in the table: patrol block 1 line 71 (ticks 9-9)"});
  EXPECT_EQ(CheckWaits(PatrolOn(5), "u1", moved, 1.0f, 1, 20).notReached,
            Texts{"patrol block 1 line 72"});
  UnitWaits longer = patrolWaits;
  longer.procedures[0].table[0].frames = 4.0f;
  const Texts faults = CheckWaits(PatrolOn(5), "u1", longer, 1.0f, 1, 20).faults;
  ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
  EXPECT_TRUE(faults[0].starts_with("patrol block 1 line 70: a wait of 4 holds 4 ticks"))
      << faults[0];
}

TEST(CheckWaits, ProcedureWithoutATableIsNamedNotChecked) {
  const WaitReport report = CheckWaits(PatrolOn(5), "u1", UnitWaits{{}}, 1.0f, 1, 20);
  EXPECT_EQ(report.faults, Texts{});
  EXPECT_EQ(report.untabled, Texts{"patrol"});
}

// Two instances of the procedure waiting side by side print their lines on the same ticks:
// their waits are reached, their lengths not judged.
TEST(CheckWaits, ProcedureRunTwiceAtOnceIsReachedNotTimed) {
  sim::Log log = PatrolOn(5);
  const sim::Log second = PatrolOn(6);
  log.insert(log.end(), second.begin(), second.end());
  std::stable_sort(log.begin(), log.end(),
                   [](const sim::LogEntry& a, const sim::LogEntry& b) { return a.tick < b.tick; });
  const WaitReport report = CheckWaits(log, "u1", patrolWaits, 1.0f, 1, 20);
  EXPECT_EQ(report.faults, Texts{});
  EXPECT_EQ(report.reached, 2);
  EXPECT_EQ(report.notWhole, Texts{"patrol block 1 line 70"});
}

// A look-up wait that passes in its tick is never held; one that no road can hold says why, and
// is a fault once a road holds it after all.
TEST(CheckWaits, WaitNoRoadCanHoldIsCountedApartAndFailsWhenHeld) {
  UnitWaits waits = patrolWaits;
  waits.procedures[0].table.push_back({0, 1, 69, 0, "the monitor ends in its tick"});
  const WaitReport report = CheckWaits(PatrolOn(5), "u1", waits, 1.0f, 1, 20);
  EXPECT_EQ(report.faults, Texts{});
  EXPECT_EQ(report.notReached, Texts{});
  EXPECT_EQ(report.neverHeld, 1);
  EXPECT_EQ(report.all, 3);

  waits.procedures[0].table[1].neverHeld = "a call that always ends in its tick";
  EXPECT_EQ(CheckWaits(PatrolOn(5), "u1", waits, 1.0f, 1, 20).faults,
            Texts{"patrol block 1 line 71 is listed as never held (a call that always ends in "
                  "its tick), the road held it (ticks 9-9)"});
}

TEST(CheckRunOnce, BlockArmedAgainOrNeverIsAFault) {
  sim::Log log = PatrolOn(5);
  log.push_back(Traced(30, "u1_event01_block3_line 0"));
  log.push_back(Traced(31, "u1_event01_block3_line 0"));
  log.push_back(Traced(31, "u1_proc_patrol_block0_line 0"));
  EXPECT_EQ(CheckRunOnce(log, "u1", {{1, 2}}), Texts{});
  EXPECT_EQ(CheckRunOnce(log, "u1", {{1, 2}, {1, 3}, {1, 4}}),
            (Texts{"event01 block 3 runs once, the road ran it 2 times",
                   "event01 block 4 runs once, the road ran it 0 times"}));
}

// On the kit's unit: its block 1 runs once on the road; the ticks played on after the road arm
// it again once its words are opened again, and that fails the test.
TEST_F(KitRoad, BlockThatRunsOnceIsCountedThroughTheTicksAfterTheRoad) {
  const UnitWaits waits = {kitWaits, {}, {{0, 1}}};
  const auto playOn = [&] { Ticks(10); };
  EXPECT_EQ(PlayRoadThroughWaits(engine_, "kit1", waits, [&] { Road(); }, playOn).faults,
            Texts{});
  const auto armAgain = [&] {
    Word(kit_test::StartWaits) = 1;
    Ticks(10);
  };
  EXPECT_NONFATAL_FAILURE(ExpectWaitsOnRoad(engine_, "kit1", waits, [&] { Road(); }, armAgain),
                          "kit1: event00 block 1 runs once, the road ran it 2 times");
}

}  // namespace
