// The engine's records, its tick and the views of the log a test compares.
#include "sim/engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using sim::LogKind;

// Exercises the simulated engine: the records it hands scripts, and Tick running a unit function
// or a lambda while numbering log entries by tick. It also covers the views that filter the log by
// tick, by kind or from a mark, and the world changes that EnterUnit makes. Calls made before the
// first tick carry tick 0. Later tests show which engine the services answer from when two are
// alive, how wave states reset between chapters, and how Keep and ForgetLog trim the log while the
// services still act and ticks keep counting.
TEST(Engine, HandsScriptsTheRecordsTheyExpect) {
  sim::Engine engine;
  HostServices& s = engine.services();
  EXPECT_EQ(s.eventVersion, EventVersion);
  // Writing through the service record's variable array and reading back through the world shows
  // they share one store.
  s.variables[4076] = 17;
  EXPECT_EQ(engine.world().Variable(4076), 17);
  EXPECT_EQ(engine.context().frameTime, 1.0f);
  EXPECT_EQ(engine.context().traceFlags, 0u) << "the line trace is off until asked for";
  // Unit(n) is the engine's own record, and FindUnitRecord returns that same address for the same
  // number.
  UnitRecord* running = &engine.Unit(unit::em3);
  EXPECT_EQ(s.FindUnitRecord(unit::em3), running) << "the running unit is present";
}

// A module's RunUnit stand-in: records what the engine handed it and asks one question.
struct Handed {
  // RunUnit captures nothing, so it leaves what it was handed in this global for the test to read.
  int32_t index;
  ScriptContext* context;
  UnitRecord* unit;
  HostServices* services;
} handed;

void RunUnit(int32_t index, ScriptContext* context, UnitRecord* unit, HostServices* services) {
  handed = {index, context, unit, services};
  services->FindTriggerTable(unit::em3);
  services->DebugPrintf("em3_event01_block2_line %d\n", 40 + index);
}

TEST(Engine, TickRunsTheUnitWithTheEnginesRecords) {
  sim::Engine engine;
  // Tick passes the index and unit number through and supplies the engine's own context, unit
  // record and services.
  engine.Tick(RunUnit, 3, unit::em3);
  EXPECT_EQ(handed.index, 3);
  EXPECT_EQ(handed.context, &engine.context());
  EXPECT_EQ(handed.unit, &engine.Unit(unit::em3));
  EXPECT_EQ(handed.services, &engine.services());
  engine.Tick(RunUnit, 4, unit::em3);
  // unit::em3 prints as 4. Each entry carries the tick it was written in, 1 or 2.
  EXPECT_EQ(engine.log(), (sim::Log{{1, LogKind::Lookup, "FindTriggerTable(4)"},
                                    {1, LogKind::Trace, "em3_event01_block2_line 43"},
                                    {2, LogKind::Lookup, "FindTriggerTable(4)"},
                                    {2, LogKind::Trace, "em3_event01_block2_line 44"}}));
}

TEST(Engine, ViewsSelectTicksKindsAndTheLatestCalls) {
  sim::Engine engine;
  HostServices& s = engine.services();
  // No tick has run yet, so this entry is tagged tick 0; CameraPresetFrontEnd prints as 22.
  s.SelectCamera(CameraPresetFrontEnd, 0);  // before the first tick
  engine.Tick([&] {
    s.FindPlacement(1, 2);
    s.ApplyCamera(ApplyFixedCamera);
  });
  // Since(mark) returns only the entries written after this point.
  std::size_t mark = engine.Mark();
  engine.Tick([&] { s.StartWave(301); });
  engine.Tick([] {});
  // Three ticks have run, and the third, an empty lambda, logged nothing, so OfTick(3) is empty.
  EXPECT_EQ(engine.tick(), 3);
  EXPECT_EQ(sim::Texts(sim::OfTick(engine.log(), 0)),
            (std::vector<std::string>{"SelectCamera(22, 0)"}));
  // WithoutLookups drops FindPlacement, leaving ApplyCamera, and ApplyFixedCamera prints as 4.
  EXPECT_EQ(sim::Texts(sim::WithoutLookups(sim::OfTick(engine.log(), 1))),
            (std::vector<std::string>{"ApplyCamera(4)"}));
  EXPECT_EQ(sim::Texts(engine.Since(mark)), (std::vector<std::string>{"StartWave(301)"}));
  EXPECT_TRUE(sim::OfTick(engine.log(), 3).empty());
  // Each line has the tick right-aligned in five columns, the kind padded to ten characters, then
  // the text.
  EXPECT_EQ(sim::ToText(sim::OfTick(engine.log(), 1)),
            "    1 lookup    FindPlacement(1, 2)\n    1 call      ApplyCamera(4)\n");
}

TEST(Engine, ServicesAnswerFromTheLatestLiveEngine) {
  sim::Engine outer;
  outer.world().AddObject(5);
  {
    sim::Engine inner;
    // The inner engine, the latest live one, does not see the outer engine's object 5.
    EXPECT_EQ(inner.services().FindObject(5), nullptr);
    // Its one entry is the FindObject lookup it just answered.
    EXPECT_EQ(inner.log().size(), 1u);
  }
  EXPECT_NE(outer.services().FindObject(5), nullptr);
  // With the inner engine gone, the outer engine answers again and logs the lookup itself.
  EXPECT_EQ(outer.log().size(), 1u);
}

TEST(Engine, EnteringAUnitMovesBothPlayersInAndTheArrivalShowsAsTheNextTickBegins) {
  sim::Engine engine{sim::Patience{3}};
  sim::World& world = engine.world();
  HostServices& s = engine.services();
  // Player two starts in unit 0 and the current unit is em3; EnterUnit must move both players and
  // the current unit.
  world.Player(2).record.unitNumber = 0;
  world.currentUnit = unit::em3;
  world.chapterStatsOpen = true;
  EXPECT_EQ(s.IsUnitLoaded("em99"), 0);
  // The event text is not logged now. It appears once, at the start of the next tick, tagged 1 and
  // ahead of that tick's ShowText.
  engine.EnterUnit(unit::em99, "players walk into em99");
  EXPECT_EQ(s.GetPlayerOne()->unitNumber, unit::em99);
  EXPECT_EQ(s.GetPlayerTwo()->unitNumber, unit::em99);
  EXPECT_EQ(world.currentUnit, unit::em99);
  EXPECT_FALSE(world.chapterStatsOpen) << "the new unit has opened no screen yet";
  EXPECT_EQ(s.IsUnitLoaded("em99"), 1);
  engine.Tick([&] { s.ShowText(0); });
  engine.Tick([] {});
  EXPECT_EQ(sim::OfTick(engine.log(), 1), (sim::Log{{1, LogKind::Event, "players walk into em99"},
                                                    {1, LogKind::Call, "ShowText(0)"}}));
  EXPECT_TRUE(sim::OfTick(engine.log(), 2).empty()) << "shown once";
}

TEST(Engine, AWaveOfOneLevelCountsForNothingInTheNextChapter) {
  sim::Engine engine{sim::Patience{3}};
  HostServices& s = engine.services();
  // Entering em12 keeps wave states from em11; entering te11, in the next chapter, resets every
  // wave to not started.
  engine.EnterUnit(unit::em11);
  s.StartWave(1102);
  engine.world().ClearWave(1102);
  s.StartWave(1103);
  engine.EnterUnit(unit::em12);
  EXPECT_TRUE(s.IsWaveInState(1102, WaveCleared)) << "within the chapter's level it stays cleared";
  EXPECT_TRUE(s.IsWaveInState(1103, WaveRunning));
  engine.EnterUnit(unit::te11);
  EXPECT_TRUE(s.IsWaveInState(1102, WaveNotStarted)) << "te11's own wave 1102";
  EXPECT_TRUE(s.IsWaveInState(1103, WaveNotStarted));
  s.StartWave(1102);
  EXPECT_TRUE(s.IsWaveInState(1102, WaveRunning));
}

TEST(Engine, TheGameEndsOnceTheCreditsRun) {
  sim::Engine engine;
  // The letterbox and scripted-sequence flags alone do not end the game; ModeCredits does.
  engine.context().modeFlags = ModeLetterboxReveal | ModeScriptedSequence;
  EXPECT_FALSE(engine.GameEnded());
  engine.context().modeFlags |= ModeCredits;
  EXPECT_TRUE(engine.GameEnded());
}

// A play that shows only some kinds of entry keeps only those: the services still act.
TEST(Engine, KeepsOnlyTheKindsOfEntryAPlayShows) {
  sim::Engine engine;
  HostServices& s = engine.services();
  // Turning off a kind only stops its entries being logged. StartWave still takes effect, as the
  // check inside the tick shows.
  engine.Keep(LogKind::Lookup, false);
  engine.Keep(LogKind::Call, false);
  engine.Tick([&] {
    s.StartWave(301);
    EXPECT_EQ(s.IsWaveInState(301, WaveRunning), 1);
    s.DebugPrintf("hello\n");
  });
  EXPECT_EQ(engine.log(), (sim::Log{{1, LogKind::Print, "hello"}}));
  // Turning Call back on logs only later calls, so tick 2 holds StopWave alone.
  engine.Keep(LogKind::Call, true);
  engine.Tick([&] { s.StopWave(301); });
  EXPECT_EQ(sim::Texts(sim::OfTick(engine.log(), 2)), (std::vector<std::string>{"StopWave(301)"}));
}

TEST(Engine, AForgottenLogKeepsCountingTicks) {
  sim::Engine engine;
  engine.Tick([&] { engine.services().ShowText(1); });
  // ForgetLog empties the log but not the tick counter, so the next entry is tagged 2.
  engine.ForgetLog();
  EXPECT_TRUE(engine.log().empty());
  engine.Tick([&] { engine.services().ShowText(2); });
  EXPECT_EQ(engine.log(), (sim::Log{{2, LogKind::Call, "ShowText(2)"}}));
}

}  // namespace
