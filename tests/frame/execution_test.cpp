// The execution model, through a small unit written with the kit and run in the stand-in
// engine: waits and resumes, timed waits, procedure calls, the pending list, variable
// references, the line trace and the version check.
#include <gtest/gtest.h>

#include "sim/engine.h"
#include "tests/frame/kit_unit.h"

namespace {

using namespace kit_test;
using sim::LogKind;
using Texts = std::vector<std::string>;

// Unit record slot that Tick passes to the dispatch as the unit being run.
constexpr int32_t kitUnit = 50;

// The kit units' block states (kit1::event00, kit1::pending and the rest) are statics, so SetUp
// resets them before each test; without that, cursors and pending entries left by one test would
// change what the next one sees.
class ExecutionModel : public ::testing::Test {
 protected:
  void SetUp() override { ResetKitUnits(); }
  // Defaults to kit1; Tick<always1>() runs another kit unit through the same dispatch, inside one
  // engine tick so its calls are logged under that tick.
  template <class U = kit1>
  void Tick() {
    engine_.Tick([&] {
      frame::Dispatch<U>(&engine_.context(), &engine_.Unit(kitUnit), &engine_.services());
    });
  }
  template <class U = kit1>
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick<U>();
  }
  // A reference into the world's variable store, so a test arms a block just by writing its start
  // word before the tick.
  int32_t& Word(int32_t n) { return engine_.world().Variable(n); }
  // What the unit did on the current tick, leaving out look-ups.
  Texts Did() { return sim::Texts(sim::WithoutLookups(sim::OfTick(engine_.log(), engine_.tick()))); }

  sim::Engine engine_;
};

// The loop stops at the first tick the unit does anything, or after 700 ticks so a wait that never
// ends fails the tick check instead of spinning; the wait must end exactly 600 ticks after the
// arming tick.
TEST_F(ExecutionModel, TimedWaitOf600AtFrameTime1EndsOnTick600AfterArming) {
  Word(StartTimer) = 1;
  Tick();
  const int32_t armed = engine_.tick();
  Texts seen;
  while (engine_.tick() < armed + 700 && seen.empty()) {
    Tick();
    seen = Did();
  }
  EXPECT_EQ(engine_.tick(), armed + 600);
  EXPECT_EQ(seen, Texts{"ShowText(1)"});
}

TEST_F(ExecutionModel, BlockWaitsAtItsLineAndResumesThereWithoutRepeatingEarlierStatements) {
  Word(StartWaits) = 1;
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowText(2)"});
  Ticks(3);
  EXPECT_EQ(Did(), Texts{});
  // 20 is the line the block stopped at after ShowText(2); the three idle ticks must leave it
  // there.
  EXPECT_EQ(kit1::event00.block1.lineCursor, 20);

  Word(OpenFirst) = 1;
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowText(3)"});
  Word(OpenSecond) = 1;
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowText(4)"});
  EXPECT_EQ(kit1::event00.block1.activeFlag, 0);
  // Ending the block clears activeFlag but leaves the cursor at the last line it reached.
  EXPECT_EQ(kit1::event00.block1.lineCursor, 21) << "the cursor keeps its last line until rearmed";
}

TEST_F(ExecutionModel, CursorThatMatchesNoLineStartsAtTheFirstStatement) {
  kit1::event00.block1 = {1, 999};
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowText(2)"});
  EXPECT_EQ(kit1::event00.block1.lineCursor, 20);
}

TEST_F(ExecutionModel, AlwaysBlockPollingAOneTickMonitorFinishesEveryTickAndRunsAgain) {
  for (int i = 0; i < 3; ++i) {
    Tick<always1>();
    EXPECT_EQ(Did(), (Texts{"ShowText(50)", "ShowText(51)"})) << "tick " << engine_.tick();
    EXPECT_EQ(always1::event00.block0.activeFlag, 0);
    EXPECT_EQ(always1::event00.block0.poll.runningFlag, 0);
  }
  // Cursor 5 is where the monitor's inner block was waiting when the monitor's end block stopped
  // it.
  EXPECT_EQ(always1::event00.block0.poll.block0.lineCursor, 5)
      << "the monitor's waiting block was cut off by its end block";
}

TEST_F(ExecutionModel, BackgroundStartsRunInTheSameTickAndAreNotStartedTwice) {
  Word(StartPending) = 1;
  Tick();
  EXPECT_EQ(Did(), (Texts{"ShowDebugNumber(1, 0, -1, -1)", "ShowDebugNumber(2, 0, -1, -1)",
                          "ShowDebugNumber(3, 0, -1, -1)"}));
  // Each of the three tickers holds one pending entry after its first turn.
  EXPECT_EQ(kit1::pending.count, 3);

  Tick();  // the start block runs again while its word stays 1: the tickers still run
  EXPECT_EQ(kit1::pending.count, 3);
  EXPECT_EQ(Did().size(), 3u);
}

TEST_F(ExecutionModel, EndedPendingEntryIsRemovedAndTheRestKeepTheirOrderInTheSamePass) {
  Word(StartPending) = 1;
  Tick();
  Word(StartPending) = 0;
  Word(StopTickerA) = 1;
  Tick();
  EXPECT_EQ(Did(), (Texts{"ShowDebugNumber(1, 0, -1, -1)", "ShowDebugNumber(2, 0, -1, -1)",
                          "ShowDebugNumber(3, 0, -1, -1)"}))
      << "the first ticker has its last turn, then both others run in the same pass";
  ASSERT_EQ(kit1::pending.count, 2);
  // Entries are compared by the address of their state, so this also checks that b stays ahead of
  // c once a has been taken out.
  EXPECT_EQ(kit1::pending.entries[0].state, &kit1::event01.block0.b);
  EXPECT_EQ(kit1::pending.entries[1].state, &kit1::event01.block0.c);

  Word(StopTickerC) = 1;
  Tick();
  ASSERT_EQ(kit1::pending.count, 1);
  EXPECT_EQ(kit1::pending.entries[0].state, &kit1::event01.block0.b);
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowDebugNumber(2, 0, -1, -1)"});
}

TEST_F(ExecutionModel, ProcedureStartedFromThePendingPassRunsInThatPass) {
  Word(StartSpawner) = 1;
  Tick();
  EXPECT_EQ(Did(), (Texts{"ShowText(90)", "ShowDebugNumber(9, 0, -1, -1)"}));
  ASSERT_EQ(kit1::pending.count, 1) << "the spawner ended; its child runs on";
  // The pending entry belongs to the child started inside the spawner procedure, not to the
  // spawner itself.
  EXPECT_EQ(kit1::pending.entries[0].state, &kit1::event01.block1.spawn.block0.child);

  Word(StopChild) = 1;
  Tick();
  EXPECT_EQ(kit1::pending.count, 0);
}

TEST_F(ExecutionModel, VariableRefBelowZeroNamesALocalWordAndFromZeroUpAStoreWord) {
  struct Case {
    int32_t ref;
    int32_t* written;
  };
  // Each case zeroes its target first, so reading 7 afterwards shows this tick's write went
  // through the reference: -1 to locals[0], 0 to store word 0.
  for (const Case& c : {Case{-1, &kit1::locals[0]}, Case{0, &Word(0)}}) {
    *c.written = 0;
    Word(RefNumber) = c.ref;
    Word(WriteRef) = 1;
    Tick();
    EXPECT_EQ(*c.written, 7) << "ref " << c.ref;
    EXPECT_EQ(Did(), Texts{"ShowText(7)"}) << "ref " << c.ref;
  }
  EXPECT_EQ(kit1::locals[0], 7);
  EXPECT_EQ(Word(0), 7);
}

TEST_F(ExecutionModel, TracePrintsLineZeroWhenArmedThenTheWaitLineOnlyWithTheTraceBit) {
  engine_.context().traceFlags = engine::TraceLines;
  Word(StartWaits) = 1;
  Word(StartPending) = 1;  // a block without a cursor: never traced
  Tick();
  Tick();
  const sim::Log traces = sim::Without(
      sim::Without(sim::Without(engine_.log(), LogKind::Call), LogKind::Lookup), LogKind::Print);
  EXPECT_EQ(sim::Texts(traces), (Texts{"kit1_event00_block1_line 0", "kit1_proc_ticker_block0_line 0",
                                       "kit1_proc_ticker_block0_line 0",
                                       "kit1_proc_ticker_block0_line 0",
                                       "kit1_event00_block1_line 20",
                                       "kit1_proc_ticker_block0_line 0",
                                       "kit1_proc_ticker_block0_line 0",
                                       "kit1_proc_ticker_block0_line 0"}));

  // Every bit set except TraceLines, so the tick must log no trace entry at all.
  engine_.context().traceFlags = ~engine::TraceLines;
  const std::size_t mark = engine_.Mark();
  Tick();
  for (const sim::LogEntry& e : engine_.Since(mark)) EXPECT_NE(e.kind, LogKind::Trace) << e;
}

TEST_F(ExecutionModel, WrongEventVersionPrintsItsMessageEveryTickAndRunsNothing) {
  // Any value other than engine::EventVersion takes this path.
  engine_.services().eventVersion = 4102;
  Word(StartWaits) = 1;
  Ticks(2);
  EXPECT_EQ(sim::ToText(engine_.log()), sim::ToText({{1, LogKind::Print, "wrong event version for kit1"},
                                                     {2, LogKind::Print, "wrong event version for kit1"}}));
  // The start word is left as written and the block stays unarmed, so once the version matches
  // again the block starts fresh and prints ShowText(2).
  EXPECT_EQ(Word(StartWaits), 1);
  EXPECT_EQ(kit1::event00.block1.activeFlag, 0);

  engine_.services().eventVersion = engine::EventVersion;
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowText(2)"});
}

}  // namespace
