// The soak's checks, each seen to catch its fault in the faulty probe unit fault1 and to let
// through every write a unit may make; the form of a unit's line trace; and the report of a
// crash or a hang, with the unit, the seed and the command that replays its world.
#include "tools/soak.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/tools/faulty_module.h"

namespace {

// Shared by every play in this file. The replay commands expected in the death tests carry
// "--random 3" to match.
constexpr uint32_t Seed = 3;
constexpr int32_t Ticks = 400;

// On a failed open, the failure is recorded and an empty module is returned with index -1.
// Otherwise the index is whatever FindUnit gives, which callers compare with 0.
platform::ScriptModule Fault1Module(int32_t* index) {
  std::string error;
  const auto module = platform::ScriptModule::Open(FAULTY_SCRIPTS, &error);
  if (!module) ADD_FAILURE() << error;
  *index = module ? module->FindUnit(faulty::UnitName) : -1;
  return module.value_or(platform::ScriptModule{});
}

struct Played {
  // The first fault's description, or nullopt when none was found within Ticks.
  std::optional<std::string> fault;
  int32_t tick;
  int32_t legalWrites;
  int traceLines;
};

// fault1, running as unit em3, plays the random world of the seed making `fault` on every tick,
// until the first fault the soak finds.
Played PlayFault1(faulty::Fault fault) {
  int32_t index = -1;
  const platform::ScriptModule module = Fault1Module(&index);
  // A missing unit is reported as a fault, so tests that assert on the fault text still fail with
  // a reason.
  if (index < 0) return {"fault1 not found", 0, 0, 0};
  tools::SoakPlay play(module, index, engine::unit::em3, faulty::UnitName, Seed);
  // The fault to make is set in the world before the first tick; fault1 reads it on every tick.
  play.engine().world().Variable(faulty::FaultVariable) = fault;
  Played played{std::nullopt, 0, 0, 0};
  // The loop stops after the tick on which a fault is found. The last ++ overshoots, hence the
  // decrement: with no fault the tick ends at 401 and becomes 400.
  for (played.tick = 1; played.tick <= Ticks && !played.fault; ++played.tick) {
    played.fault = play.Tick();
  }
  --played.tick;
  // Read back from the world variable after the play ends.
  played.legalWrites = play.engine().world().Variable(faulty::LegalWritesVariable);
  for (const sim::LogEntry& e : play.engine().log())
    played.traceLines += e.kind == sim::LogKind::Trace;
  return played;
}

TEST(SoakChecks, LetThroughEveryWriteAUnitMayMakeAndItsOwnLineTrace) {
  const Played played = PlayFault1(faulty::None);
  EXPECT_EQ(played.fault, std::nullopt) << "on tick " << played.tick;
  // More than 100 of the 400 ticks must have had a legal write.
  EXPECT_GT(played.legalWrites, Ticks / 4) << "the object was there to be written often enough";
  EXPECT_GT(played.traceLines, 0) << "the trace was on now and then";
}

struct FaultCase {
  faulty::Fault fault;
  const char* name;
  const char* found;  // part of the fault's description
};

// Lets gtest show a case by its name rather than its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SoakCheck : public testing::TestWithParam<FaultCase> {};

TEST_P(SoakCheck, CatchesTheFaultOnATickTheUnitMakesIt) {
  const Played played = PlayFault1(GetParam().fault);
  ASSERT_TRUE(played.fault) << "nothing found in " << Ticks << " ticks";
  EXPECT_NE(played.fault->find(GetParam().found), std::string::npos) << *played.fault;
}

// The name generator makes each case's name the test suffix, so the names must stay unique and
// valid as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Faults, SoakCheck,
    testing::Values(
        FaultCase{faulty::PlayerUnit, "PlayerUnit", "wrote byte 194 of player1 (0x04 -> 0x4d)"},
        FaultCase{faulty::UnitFlags, "UnitFlags", "wrote byte 7 of unit(4)"},
        FaultCase{faulty::TraceFlags, "TraceFlags", "wrote byte 28 of context"},
        FaultCase{faulty::ModeBit, "ModeBit", "wrote byte 196 of context (0x"},
        FaultCase{faulty::ObjectFlag, "ObjectFlag", "wrote byte 180 of object(50)"},
        FaultCase{faulty::ServiceRecord, "ServiceRecord",
                  "wrote byte 5 of services (0x00 -> 0x01)"},
        FaultCase{faulty::VolumeFlags, "VolumeFlags", "wrote byte 0 of volume(4,3)"},
        FaultCase{faulty::PlacementPosition, "PlacementPosition", "of placement(4,9)"},
        FaultCase{faulty::ForeignVariableWrite, "ForeignVariable",
                  "wrote word 3000 byte 0 of the variable store (0x00 -> 0x01)"},
        FaultCase{faulty::NoServiceCall, "NoService",
                  "called a slot outside the service table: NoService(byte 272)"},
        FaultCase{faulty::StrayPrint, "StrayPrint", "stray debug print \"hello\""},
        FaultCase{faulty::OtherUnitsTrace, "OtherUnitsTrace",
                  "stray debug print \"em3_event00_block0_line 5\""},
        FaultCase{faulty::TraceWhileOff, "TraceWhileOff",
                  "line trace while the trace is off: \"fault1_event00_block0_line 0\""},
        FaultCase{faulty::PendingOverflow, "PendingOverflow",
                  "stray debug print \"pending list of fault1 full at 2\""}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// These cases accept "<unit>_event<two digits>_block<digits>_line <number>" and
// "<unit>_proc_<lower-case name>_block<digits>_line <number>". They reject another unit's prefix,
// a one- or three-digit event, an empty block number or procedure name, a missing or negative
// line, and trailing text.
TEST(SoakChecks, ReadTheLineTraceOfTheUnitAndOfItsProceduresOnly) {
  struct Case {
    const char* text;
    bool trace;
  };
  const Case cases[] = {
      {"em3_event01_block4_line 112", true},
      {"em3_event00_block0_line 0", true},
      {"em3_proc_setcamera_block0_line 21", true},
      {"em3_proc_dialog_present_casual_block12_line 91", true},
      {"em4_event01_block4_line 112", false},
      {"em33_event01_block4_line 112", false},
      {"em3_event1_block4_line 112", false},
      {"em3_event001_block4_line 112", false},
      {"em3_event01_block_line 112", false},
      {"em3_event01_block4_line ", false},
      {"em3_event01_block4_line -1", false},
      {"em3_event01_block4_line 112 and more", false},
      {"em3_event01_block4 112", false},
      {"em3_proc__block0_line 21", false},
      {"em3_proc_SetCamera_block0_line 21", false},
      {"em3_setcamera_block0_line 21", false},
      {"wrong event version for em3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::IsTraceLineOf("em3", c.text), c.trace) << c.text;
  }
}

// fault1 under the soak's watch, making `fault` until the watch ends the process.
void PlayWatched(faulty::Fault fault) {
  int32_t index = -1;
  const platform::ScriptModule module = Fault1Module(&index);
  // The index is not checked here. Both callers run fault1, and its fault must end the process
  // before End is reached.
  tools::SoakPlay play(module, index, engine::unit::em3, faulty::UnitName, Seed);
  play.engine().world().Variable(faulty::FaultVariable) = fault;
  tools::SoakWatch::Begin(faulty::UnitName, Seed,
                          tools::ReplayCommand(FAULTY_SCRIPTS, faulty::UnitName, Seed), 1);
  for (int32_t tick = 1; tick <= 3; ++tick) {
    // TickStarted runs before each tick, so a crash or hang report can name the tick. Both death
    // tests expect tick 1.
    tools::SoakWatch::TickStarted(tick);
    play.Tick();
  }
  tools::SoakWatch::End();
}

// Accepts death by a signal or any non-zero exit, since a crash report may end the process either
// way.
bool DiedOrFailed(int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }

TEST(SoakWatchDeathTest, ReportsACrashWithTheUnitTheSeedAndTheReplayCommand) {
  // Parentheses are escaped for the regex, and [^ ]* stands for any directory in front of
  // faulty_scripts.so.
  EXPECT_EXIT(PlayWatched(faulty::Crash), DiedOrFailed,
              "soak: crash \\(segmentation fault\\) in fault1, seed 3 on tick 1\n"
              "replay: scriptrun [^ ]*faulty_scripts.so fault1 --random 3 --ticks 1\n");
}

TEST(SoakWatchDeathTest, EndsATickThatDoesNotEndAsAHang) {
  // A hang must end with exit code 1 exactly, unlike a crash.
  EXPECT_EXIT(PlayWatched(faulty::Hang), testing::ExitedWithCode(1),
              "soak: hang in fault1, seed 3 on tick 1\n"
              "replay: scriptrun [^ ]*faulty_scripts.so fault1 --random 3 --ticks 1\n");
}

}  // namespace
