// A patient play of em3: with no hand-made level data the unit walks its main road in order,
// one game event at a time, and hands over to em99, where the play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/play_transcript.h"
#include "tests/tools/scriptrun.h"
#include "tools/play_on.h"
#include "tools/runner.h"

namespace {

using tools_test::InOrder;
using tools_test::Line;
using tools_test::Lines;

TEST(PatientPlay, Em3WalksItsMainRoadAndHandsOverToEm99) {
  const tools_test::Result r = tools_test::Scriptrun({EM_SCRIPTS, "em3", "--patient"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Line> lines = tools_test::StretchOf(Lines(r.out), "em3");
  const std::vector<std::string> road = {
      // player one's entry camera
      "  SelectPlayerView(1)",
      "  SetCameraPosition(placement(4,132), 4, 0)",
      "  SetCameraTarget(placement(4,133), 4, 0)",
      "  ApplyCamera(9)",
      "  SelectPlayerView(0)",
      // player two, outside the unit, gets the leader's camera and is pulled in
      "  CopyPlayerCamera(2, 1)",
      "  CopyPlayerState(1, 2)",
      "  SetObjectUnit(player2, 4)",
      "  RegisterPickup(0)",
      "  StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_OBJ_003\", 1004)",
      "  PlayVoiceLine(1)",
      "  * voice line 1 playing",
      "  * voice line 1 finished playing",
      "  * object(125) gone",
      "  CollectPickup(0)",
      "  * volume(4,24) fired",
      "  StartWave(301)",
      "  * wave 301 cleared",
      "  SetTerrainGroupHidden(group(4,20), 1)",
      "  SendMessage(object(128), MsgSetObjectState, 0)",
      "  SendMessage(object(129), MsgSetObjectState, 0)",
      "  * volume(4,25) fired",
      "  BeginScriptedScene()",
      "  FadeScreenLayer(10, 100, 15)",
      "  GoToUnit(\"em99\")",
  };
  const std::vector<int32_t> ticks = InOrder(lines, road);
  ASSERT_EQ(ticks.size(), road.size()) << r.out.substr(0, 4000);

  auto tickOf = [&](const std::string& step) {
    return ticks[static_cast<size_t>(std::find(road.begin(), road.end(), step) - road.begin())];
  };
  EXPECT_EQ(tickOf("  SelectPlayerView(1)"), 1);
  EXPECT_EQ(tickOf("  PlayVoiceLine(1)"), 1);
  EXPECT_EQ(tickOf("  StartWave(301)"), tickOf("  * volume(4,24) fired"));
  // The doors open as the wave is cleared and stand open for 600 ticks: the players walk on
  // through the exit volume while they do, once the clearing has played out, and em3 is left
  // before it shuts them.
  EXPECT_EQ(tickOf("  SendMessage(object(128), MsgSetObjectState, 0)"),
            tickOf("  * wave 301 cleared"));
  EXPECT_EQ(tickOf("  * volume(4,25) fired") - tickOf("  * wave 301 cleared"),
            tools::PlayOutTicks);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const Line& l) {
    return l.text == "  SendMessage(object(128), MsgSetObjectState, 1)";
  }));
  // level_wipe: the fade 15 ticks after the exit volume, the hand-over 20 ticks later.
  EXPECT_EQ(tickOf("  BeginScriptedScene()") - tickOf("  * volume(4,25) fired"), 15);
  EXPECT_EQ(tickOf("  GoToUnit(\"em99\")") - tickOf("  BeginScriptedScene()"), 20);

  // One event at a time, each after the default patience of asks since the one before.
  int32_t previous = 1;
  int events = 0;
  for (const Line& l : lines) {
    if (!l.text.starts_with("  * ")) continue;
    ++events;
    EXPECT_GE(l.tick - previous, tools::DefaultPatience) << l.text;
    previous = l.tick;
  }
  EXPECT_EQ(events, 6) << "playing, finished, gone, fired, cleared, fired";
  // The line plays as the players walk in; they pick up the money, and walk on through the
  // volumes once all else is done.
  EXPECT_GT(tickOf("  * volume(4,24) fired"), tickOf("  * object(125) gone"));

  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "  GoToUnit(\"em99\")") << "em3 does nothing after its hand-over";
  const std::vector<tools_test::Entry> entered = tools_test::Entered(r.out);
  ASSERT_GE(entered.size(), 2u);
  EXPECT_EQ(entered[0].unit, "em3");
  EXPECT_EQ(entered[0].tick, 1);
  EXPECT_EQ(entered[1].unit, "em99");
  EXPECT_EQ(entered[1].tick, tickOf("  GoToUnit(\"em99\")") + 1);
}

}  // namespace
