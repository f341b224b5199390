// The runner, as a level designer uses it: plays a unit of a built module and prints what the
// unit did; anything it cannot use ends in one error line and a non-zero exit.
#include "tools/play_on.h"
#include "tools/runner.h"

#include <gtest/gtest.h>

#include "tests/tools/scriptrun.h"
#include "tools/soak.h"

namespace {

using tools_test::Result;
using tools_test::Scriptrun;

// Plays fe1 for two ticks with no other option, so no "== " heading and no stop line are printed:
// each tick gets a "tick N" heading followed by the calls made on it. The unit is given as "FE1"
// here and as "fe1" elsewhere, and the runner accepts both with exit code 0.
TEST(Runner, PlaysTheFrontEndCameraShowingOnlyWhatChangesTheGame) {
  const Result r = Scriptrun({FE_SCRIPTS, "FE1", "--ticks", "2"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "tick 1\n"
            "  SetCameraPosition(placement(1,2), 1, 0)\n"
            "  SetCameraTarget(placement(1,3), 1, 0)\n"
            "  SetCameraThirdMarker(placement(1,3), 1, 0)\n"
            "  SelectCamera(22, 0)\n"
            "  SetCameraParam(269, 200)\n"
            "  SetCameraParam(226, 0)\n"
            "  ApplyCamera(4)\n"
            "tick 2\n"
            "  SetCameraPosition(placement(1,2), 1, 0)\n"
            "  SetCameraTarget(placement(1,3), 1, 0)\n"
            "  SetCameraThirdMarker(placement(1,3), 1, 0)\n"
            "  SelectCamera(22, 0)\n"
            "  SetCameraParam(269, 200)\n"
            "  SetCameraParam(226, 0)\n"
            "  ApplyCamera(4)\n");
}

TEST(Runner, TraceAndVerboseAddTheLineTraceAndTheLookUps) {
  // No --ticks is given; only the start of the printout is checked, so the default tick count does
  // not matter here.
  const Result r = Scriptrun({FE_SCRIPTS, "fe1", "--trace", "--verbose"});
  EXPECT_EQ(r.code, 0) << r.err;
  // rfind(prefix, 0) == 0 is a starts-with test: the line trace and the placement look-up come
  // before the first camera call of tick 1.
  EXPECT_EQ(r.out.rfind("tick 1\n  fe1_event00_block0_line 0\n  FindPlacement(1, 2)\n", 0), 0u)
      << r.out;
}

TEST(Runner, LeavesOutTicksOnWhichTheUnitDidNothing) {
  // With --flags 0x80 the unit makes no call on any of the three ticks, so not even a "tick N"
  // heading is printed and the printout is empty.
  const Result r = Scriptrun({FE_SCRIPTS, "fe1", "--flags", "0x80", "--ticks", "3"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

// Options and the unit name may come in any order. A bare --patient takes DefaultPatience, and the
// next argument is not read as its number when it starts with "--". A number after it may be
// decimal or hex, so 0x10 gives 16. A patient play without --ticks gets DefaultPatientTicks.
TEST(Runner, ReadsPatientPlaysWithTheirDefaults) {
  struct Case {
    std::vector<const char*> args;
    int32_t patience;
    int32_t ticks;
    // Only the last case sets quiet; the aggregate initialisers of the others leave it false.
    bool quiet = false;
  };
  const Case cases[] = {
      {{"m.so", "em3", "--patient"}, tools::DefaultPatience, tools::DefaultPatientTicks},
      {{"m.so", "em3", "--patient", "5"}, 5, tools::DefaultPatientTicks},
      {{"m.so", "--patient", "--ticks", "30", "em3"}, tools::DefaultPatience, 30},
      {{"m.so", "em3", "--ticks", "30", "--patient", "0x10"}, 16, 30},
      {{"m.so", "em3", "--quiet", "--patient"}, tools::DefaultPatience, tools::DefaultPatientTicks,
       true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = c.args;
    // The program name goes first as argv[0], the same way Scriptrun builds its arguments.
    argv.insert(argv.begin(), "scriptrun");
    std::string error;
    const auto options = tools::ParseArguments(static_cast<int>(argv.size()), argv.data(), &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->unitName, "em3");
    EXPECT_EQ(options->patience, c.patience);
    EXPECT_EQ(options->ticks, c.ticks);
    EXPECT_EQ(options->quiet, c.quiet);
  }
}

TEST(Runner, PatientPlayMakesTheMarkersItLooksUpAndSaysWhereItStops) {
  // With the default flags fe1 makes no call, so the play shows only its first heading, then stops
  // at the tick limit of 3.
  const Result limit = Scriptrun({FE_SCRIPTS, "fe1", "--patient", "--ticks", "3"});
  EXPECT_EQ(limit.code, 0) << limit.err;
  EXPECT_EQ(limit.out, "== fe1, tick 1\nplay stops on tick 3: tick limit reached in fe1\n")
      << "only the music flag is set";

  // With patience 2, --flags 0x800 and one tick, the camera calls come under tick 1, and the stop
  // line follows on that same tick.
  const Result camera =
      Scriptrun({FE_SCRIPTS, "fe1", "--patient", "2", "--flags", "0x800", "--ticks", "1"});
  EXPECT_EQ(camera.code, 0) << camera.err;
  EXPECT_EQ(camera.out,
            "== fe1, tick 1\n"
            "tick 1\n"
            "  SetCameraPosition(placement(1,2), 1, 0)\n"
            "  SetCameraTarget(placement(1,3), 1, 0)\n"
            "  SetCameraThirdMarker(placement(1,3), 1, 0)\n"
            "  SelectCamera(22, 0)\n"
            "  SetCameraParam(269, 200)\n"
            "  SetCameraParam(226, 0)\n"
            "  ApplyCamera(4)\n"
            "play stops on tick 1: tick limit reached in fe1\n");
}

// --coop asks a patient play for a co-op session, whose first heading says so; a play that is
// not patient has no co-op session to give (a random world picks its own session).
TEST(Runner, ACoopSessionIsAPatientPlaysOnlyAndItsFirstHeadingSaysSo) {
  struct Case {
    std::vector<const char*> args;
    // The expected error text, or null when the arguments must be read without error.
    const char* error;  // null: read
  };
  // The same single-line error is expected whether --coop comes alone, with --ticks, or with
  // --random.
  const Case cases[] = {
      {{"m.so", "em3", "--patient", "--coop"}, nullptr},
      {{"m.so", "--coop", "em3", "--patient", "5", "--quiet"}, nullptr},
      {{"m.so", "em3", "--coop"},
       "--coop plays a patient co-op session: it needs --patient (a random world picks its own "
       "session)"},
      {{"m.so", "em3", "--coop", "--ticks", "30"},
       "--coop plays a patient co-op session: it needs --patient (a random world picks its own "
       "session)"},
      {{"m.so", "em3", "--random", "7", "--coop"},
       "--coop plays a patient co-op session: it needs --patient (a random world picks its own "
       "session)"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = c.args;
    argv.insert(argv.begin(), "scriptrun");
    std::string error;
    const auto options = tools::ParseArguments(static_cast<int>(argv.size()), argv.data(), &error);
    if (c.error == nullptr) {
      ASSERT_TRUE(options) << error;
      EXPECT_TRUE(options->coop);
      // Every accepted case has --patient, so patience must come out non-zero.
      EXPECT_TRUE(options->patience);
    } else {
      EXPECT_FALSE(options);
      EXPECT_EQ(error, c.error);
    }
  }
  // Here argc is 4, the whole list, with no --coop.
  std::vector<const char*> single = {"scriptrun", "m.so", "em3", "--patient"};
  std::string error;
  EXPECT_FALSE(tools::ParseArguments(4, single.data(), &error)->coop) << "single play unless told";

  // The co-op request shows only in the first heading's ", a co-op session" suffix; the stop line
  // is the same as for a single play.
  const Result coop = Scriptrun({FE_SCRIPTS, "fe1", "--patient", "--coop", "--ticks", "3"});
  EXPECT_EQ(coop.code, 0) << coop.err;
  EXPECT_EQ(coop.out,
            "== fe1, tick 1, a co-op session\nplay stops on tick 3: tick limit reached in fe1\n");
}

// The front end asks the world nothing and belongs to no chapter: once it has waited for
// nothing during the patience, there is nowhere to walk on to.
TEST(Runner, PatientPlayOfTheFrontEndStopsOnceItHasNothingLeftToWaitFor) {
  // However patient the play, a unit is left once it has waited for nothing for the same time.
  for (const char* patience : {"1", "4"}) {
    // No --ticks is given, so the stop comes from the on-foot wait at OnFootTicks, not from the
    // tick limit.
    const Result r = Scriptrun({FE_SCRIPTS, "fe1", "--patient", patience});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "== fe1, tick 1\nplay stops on tick " + std::to_string(tools::OnFootTicks) +
                         ": fe1 has nothing left to wait for, and no unit follows it on foot\n");
  }
}

// What scriptrun prints when started afresh.
std::string FreshScriptrun(std::vector<const char*> args) {
  // Only the printout is kept; the exit code and error text of the fresh run are dropped.
  return tools_test::FreshScriptrun(std::move(args)).out;
}

TEST(Runner, RandomPlayReplaysTheWorldOfItsSeedAndSaysItFoundNoFault) {
  // Each run is a fresh child process, so the unit's state starts anew every time, and two runs of
  // the same seed can be compared line for line.
  const std::string three = FreshScriptrun({FE_SCRIPTS, "fe1", "--random", "3", "--ticks", "300"});
  EXPECT_TRUE(three.ends_with("no fault within 300 ticks\n")) << three;
  EXPECT_NE(three.find("\n  * "), std::string::npos) << "the world's changes are shown";
  EXPECT_NE(three.find("  ApplyCamera(4)\n"), std::string::npos)
      << "the front-end flag came up and the camera was set";
  EXPECT_EQ(FreshScriptrun({FE_SCRIPTS, "fe1", "--random", "3", "--ticks", "300"}), three);
  // A different seed must give a different printout, so the world really depends on the seed.
  EXPECT_NE(FreshScriptrun({FE_SCRIPTS, "fe1", "--random", "4", "--ticks", "300"}), three);

  std::vector<const char*> argv = {"scriptrun", "m.so", "em3", "--random", "7"};
  std::string error;
  const auto options = tools::ParseArguments(static_cast<int>(argv.size()), argv.data(), &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->randomSeed, 7u);
  // --random without --ticks takes DefaultSoakTicks, not the patient default. The seed is
  // unsigned, hence 7u.
  EXPECT_EQ(options->ticks, tools::DefaultSoakTicks) << "a soak's length unless told";
}

TEST(Runner, RefusesWhatItCannotUseWithOneLineAndANonZeroExit) {
  // Cases covered: a missing module, a unit the module lacks, a bad, zero or missing tick count,
  // flags out of range or not hex, an unknown option, a bad patience, a bad or missing seed,
  // --random with --patient or --flags, --quiet or --coop without --patient, and no unit name.
  const std::vector<std::vector<const char*>> cases = {
      {"/no/such/fe_scripts.so", "fe1"},
      {FE_SCRIPTS, "em3"},
      {FE_SCRIPTS, "fe1", "--ticks", "ten"},
      {FE_SCRIPTS, "fe1", "--ticks", "0"},
      {FE_SCRIPTS, "fe1", "--ticks"},
      {FE_SCRIPTS, "fe1", "--flags", "0x10000"},
      {FE_SCRIPTS, "fe1", "--flags", "0x8zz"},
      {FE_SCRIPTS, "fe1", "--speed", "2"},
      {FE_SCRIPTS, "fe1", "--patient", "0"},
      {FE_SCRIPTS, "fe1", "--patient", "-5"},
      {FE_SCRIPTS, "fe1", "--patient", "12x"},
      {FE_SCRIPTS, "fe1", "--random"},
      {FE_SCRIPTS, "fe1", "--random", "seven"},
      {FE_SCRIPTS, "fe1", "--random", "-1"},
      {FE_SCRIPTS, "fe1", "--random", "7", "--patient"},
      {FE_SCRIPTS, "fe1", "--flags", "0x800", "--random", "7"},
      {FE_SCRIPTS, "fe1", "--quiet"},
      {FE_SCRIPTS, "fe1", "--coop"},
      {FE_SCRIPTS, "fe1", "--random", "7", "--coop"},
      {FE_SCRIPTS},
  };
  for (const auto& args : cases) {
    const Result r = Scriptrun(args);
    std::string shown;
    for (const char* a : args) shown += std::string(a) + " ";
    // Scriptrun gives code 2 when parsing fails. Other refusals must come back from tools::Play
    // with a non-zero code.
    EXPECT_NE(r.code, 0) << shown;
    EXPECT_EQ(r.out, "") << shown;
    std::string line = r.err;
    // One trailing newline is stripped, so "message\n" still counts as a single line. An empty
    // error fails the next check.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    EXPECT_FALSE(line.empty()) << shown;
    EXPECT_EQ(line.find('\n'), std::string::npos) << shown;
  }
}

}  // namespace
