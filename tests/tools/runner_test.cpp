// The runner, as a level designer uses it: plays a unit of a built module and prints what the
// unit did; anything it cannot use ends in one error line and a non-zero exit.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/runner.h"

namespace {

struct Result {
  int code;
  std::string out;
  std::string err;
};

Result Scriptrun(std::vector<const char*> args) {
  args.insert(args.begin(), "scriptrun");
  Result result{0, "", ""};
  std::string error;
  const auto options = tools::ParseArguments(static_cast<int>(args.size()), args.data(), &error);
  if (!options) return {2, "", error};
  std::ostringstream out, err;
  result.code = tools::Play(*options, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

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
  const Result r = Scriptrun({FE_SCRIPTS, "fe1", "--trace", "--verbose"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("tick 1\n  fe1_event00_block0_line 0\n  FindPlacement(1, 2)\n", 0), 0u)
      << r.out;
}

TEST(Runner, LeavesOutTicksOnWhichTheUnitDidNothing) {
  const Result r = Scriptrun({FE_SCRIPTS, "fe1", "--flags", "0x80", "--ticks", "3"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(Runner, RefusesWhatItCannotUseWithOneLineAndANonZeroExit) {
  const std::vector<std::vector<const char*>> cases = {
      {"/no/such/fe_scripts.so", "fe1"},
      {FE_SCRIPTS, "em3"},
      {FE_SCRIPTS, "fe1", "--ticks", "ten"},
      {FE_SCRIPTS, "fe1", "--ticks", "0"},
      {FE_SCRIPTS, "fe1", "--ticks"},
      {FE_SCRIPTS, "fe1", "--flags", "0x10000"},
      {FE_SCRIPTS, "fe1", "--flags", "0x8zz"},
      {FE_SCRIPTS, "fe1", "--speed", "2"},
      {FE_SCRIPTS},
  };
  for (const auto& args : cases) {
    const Result r = Scriptrun(args);
    std::string shown;
    for (const char* a : args) shown += std::string(a) + " ";
    EXPECT_NE(r.code, 0) << shown;
    EXPECT_EQ(r.out, "") << shown;
    std::string line = r.err;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    EXPECT_FALSE(line.empty()) << shown;
    EXPECT_EQ(line.find('\n'), std::string::npos) << shown;
  }
}

}  // namespace
