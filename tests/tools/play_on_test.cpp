// The patient play from unit to unit, as a level designer reads it, through probe units: a walk
// on foot, a chapter's end, a hand-over by name into another module, the end of the game, a
// unit that sends the game to itself, units that are not built yet, and where the players stand
// as a play starts.
#include "tools/play_on.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/tools/scriptrun.h"

namespace {

using tools_test::Result;

// A play from `unit` of the probe module of `area`, with the patience given, as a scriptrun
// started afresh.
Result PlayFrom(const char* area, const char* unit, int patience) {
  const std::string module = std::string(PLAY_ON_MODULES) + area + "_scripts.so";
  const std::string p = std::to_string(patience);
  return tools_test::FreshScriptrun({module.c_str(), unit, "--patient", p.c_str()});
}

std::string N(int n) { return std::to_string(n); }
std::string Tick(int t) { return "tick " + N(t) + "\n"; }
std::string Entered(const char* unit, int t) {
  return "== " + std::string(unit) + ", tick " + N(t) + "\n";
}

TEST(PlayOn, ThePlayersWalkOnThenTheNextChapterStartsThenAHandOverByNameTakesThemToTheEnd) {
  const int p = 5;
  const Result r = PlayFrom("em", "em14", p);
  ASSERT_EQ(r.code, 0) << r.err;
  // em14 opens the statistics screen, which ends no chapter there, and waits for nothing: after
  // the on-foot wait the players walk into em15. em15 asks about volume 1 from its first tick, the
  // players walk through it once the last event has played out, and its statistics screen ends
  // chapter 2: zo1 starts on the next tick and hands over to te13 on its third, where the
  // credits start.
  const int em15 = tools::OnFootTicks + 1, fired = em15 + tools::PlayOutTicks, zo1 = fired + 1,
            te13 = zo1 + 3;
  EXPECT_EQ(r.out, Entered("em14", 1) + Tick(1) +
                       "  ShowDebugNumber(21, 0, -1, -1)\n"
                       "  OpenScreen(\"chapterstats\")\n" +
                       Entered("em15", em15) + Tick(em15) +
                       "  * players walk into em15\n"
                       "  ShowDebugNumber(22, 22, -1, -1)\n" +
                       Tick(fired) +
                       "  * volume(22,1) fired\n"
                       "  OpenScreen(\"chapterstats\")\n"
                       "-- chapter 2 ends on tick " +
                       N(fired) + "\n" + Entered("zo1", zo1) + Tick(zo1) +
                       "  ShowDebugNumber(24, 24, -1, -1)\n"
                       "  ShowText(1)\n" +
                       Tick(zo1 + 1) + "  ShowText(2)\n" + Tick(zo1 + 2) +
                       "  ShowText(3)\n"
                       "  GoToUnit(\"TE13\")\n" +
                       Entered("te13", te13) + Tick(te13) +
                       "  ShowDebugNumber(90, 90, -1, -1)\n"
                       "play stops on tick " +
                       N(te13 + 1) + ": the game has ended (the credits are running)\n");
}

TEST(PlayOn, AUnitThatSendsTheGameToItselfHasNotHandedOver) {
  const int p = 3;
  const Result r = PlayFrom("em", "em9", p);
  ASSERT_EQ(r.code, 0) << r.err;
  // Still em9 after its GoToUnit("Em9"): walked through volume 1 once the first tick has played
  // out, then left on foot after the on-foot wait for em96.
  const int fired = tools::PlayOutTicks + 1;
  EXPECT_EQ(r.out, Entered("em9", 1) + Tick(1) +
                       "  ShowDebugNumber(13, 0, -1, -1)\n"
                       "  GoToUnit(\"Em9\")\n" +
                       Tick(fired) + "  * volume(13,1) fired\n" + "play stops on tick " +
                       N(fired + tools::OnFootTicks) +
                       ": em96 is not built yet (em_scripts.so has no unit em96)\n");
}

TEST(PlayOn, WhereTheNextUnitIsNotBuiltThePlaySaysWhichAndOnWhichTick) {
  struct Case {
    const char* area;
    const char* unit;
    int stopTick;  // with patience 4
    const char* why;
  };
  const Case cases[] = {
      {"te", "te12", 2, "ma1 is not built yet (no module file ma_scripts.so)"},
      {"zo", "zo2", 5, "zo3 is not built yet (zo_scripts.so has no unit zo3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const Result r = PlayFrom(c.area, c.unit, 4);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string last = "play stops on tick " + N(c.stopTick) + ": " + c.why + "\n";
    ASSERT_GE(r.out.size(), last.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << r.out;
    EXPECT_EQ(r.out.find("== ", 1), std::string::npos) << "no unit entered after the first";
  }
}

// Each probe shows on its first tick the units the two players stand in.
TEST(PlayOn, APlayFromAChaptersFirstUnitStartsWithBothPlayersInItAnyOtherWithPlayerOneAlone) {
  struct Case {
    const char* area;
    const char* unit;
    const char* players;
  };
  const Case cases[] = {
      {"zo", "zo1", "ShowDebugNumber(24, 24, -1, -1)"},  // chapter 3 starts: both, as from em15
      {"zo", "zo2", "ShowDebugNumber(25, 0, -1, -1)"},
      {"em", "em14", "ShowDebugNumber(21, 0, -1, -1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    const Result r = PlayFrom(c.area, c.unit, 3);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string start = Entered(c.unit, 1) + Tick(1) + "  " + c.players + "\n";
    EXPECT_EQ(r.out.substr(0, start.size()), start);
  }
}

// A quiet play shows the road alone: the same units entered on the same ticks, the chapter ends
// and the last line, and no ticks.
TEST(PlayOn, AQuietPlayShowsOnlyItsUnitsItsChapterEndsAndItsLastLine) {
  const std::string module = std::string(PLAY_ON_MODULES) + "em_scripts.so";
  const Result full = tools_test::FreshScriptrun({module.c_str(), "em14", "--patient", "5"});
  const Result quiet =
      tools_test::FreshScriptrun({module.c_str(), "em14", "--patient", "5", "--quiet"});
  ASSERT_EQ(quiet.code, 0) << quiet.err;
  std::string road;
  std::istringstream lines(full.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("== ") || line.starts_with("-- ") || line.starts_with("play stops")) {
      road += line + "\n";
    }
  }
  EXPECT_NE(road.find("-- chapter 2 ends on tick "), std::string::npos) << full.out;
  EXPECT_EQ(quiet.out, road);
}

// The players never walk on while the unit waits on a timer of its own, however short the
// patience: left during a hint's hold, they would take the hint's scripted sequence into the
// next unit and could only press buttons there; left during a later wait, the unit would never
// finish.
TEST(PlayOn, AUnitIsNotLeftOnFootWhileItWaitsOnItsOwnTimers) {
  const int p = 5;
  const Result r = PlayFrom("em", "em94", p);
  ASSERT_EQ(r.code, 0) << r.err;
  // The hint shows on tick 1 and counts presses from tick 41: the press comes once the players
  // have looked at it long enough, the unit shows it is done 60 ticks later, and the players walk
  // on into em14 once the unit has waited for nothing for the on-foot wait.
  const int pressed = 41 + tools::PlayOutTicks, shown = pressed + 60;
  EXPECT_EQ(r.out.substr(0, r.out.find("== em14")),
            Entered("em94", 1) + Tick(1) + "  ShowDebugNumber(20, 0, -1, -1)\n" +
                "  ShowHint(1, 1)\n" + Tick(pressed) + "  * player1 pressed button 19\n" +
                Tick(shown) + "  ShowText(2)\n");
  EXPECT_NE(r.out.find(Entered("em14", pressed + tools::OnFootTicks + 1)), std::string::npos)
      << r.out;
}

TEST(PlayOn, AFistBumpHandsOverOnceTheEngineHasLoadedTheNextUnit) {
  const Result r = PlayFrom("zo", "zo2", 4);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, Entered("zo2", 1) + Tick(1) + "  ShowDebugNumber(25, 0, -1, -1)\n" + Tick(5) +
                       "  * unit zo3 loaded\n"
                       "  GoToUnit(\"Zo3\")\n"
                       "play stops on tick 5: zo3 is not built yet (zo_scripts.so has no unit "
                       "zo3)\n");
}

}  // namespace
