// Chapter 1 played in patient mode from su1: the players go through the eleven units in story
// order, each left by the road its script gives (a wipe, a fist bump, on foot, a cut by name),
// walk each unit's main road in order, make the moral choice of su8, never fail the mission, and
// the chapter ends with su11's statistics screen, which starts chapter 2 at em1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/play_transcript.h"
#include "tests/tools/scriptrun.h"

namespace {

using tools_test::InOrder;
using tools_test::Line;

// Each unit's landmarks, in the order they come in its stretch of the play: how the players
// arrive, the stages of the unit's road, and how they leave.
struct Stretch {
  const char* unit;
  std::vector<std::string> road;
};

const Stretch chapterOne[] = {
    {"su1",
     {"  DisablePlayerWeapons()", "  ShowChapterBanner(9001, 1)", "  ShowHint(10110, 1)",
      "  * volume(91,689) fired", "  FadeScreenLayer(10, 100, 15)", "  GoToUnit(\"su2\")"}},
    {"su2",
     {"  * volume(92,695) fired", "  * player1 pressed button 21",
      "  SendMessage(object(3799), MsgShootAt, object(3821))", "  * object(3821) killed",
      "  SendMessage(object(3799), MsgShootAt, object(3822))", "  * object(3822) killed",
      "  * volume(92,693) fired", "  EnablePlayerWeapons()", "  ShowHint(10320, 1)",
      "  * object(3826) killed",
      "  SendMessage(object(3799), MsgMoveOrder, {placement(93,3859), 0, 2, 5})"}},
    {"su3",
     {"  * players walk into su3", "  ShowHint(10310, 1)", "  * object(3860) used",
      "  * object(3867) used", "  * volume(93,709) fired", "  * object(3861) scripted state 2",
      "  * object(3862) scripted state 2", "  ShowHint(10330, 1)", "  * object(3881) killed",
      "  * object(3882) killed", "  * volume(93,706) fired",
      "  SendMessage(object(3864), MsgMoveOrder, {placement(93,3870), 0, 2, 5})",
      "  ShowHint(10340, 1)", "  * object(3866) scripted state 3",
      "  SendMessage(object(3864), MsgMoveOrder, {placement(94,3904), 0, 2, 5})",
      "  ShowHint(10370, 1)"}},
    {"su4",
     {"  * players walk into su4", "  SetDealerAvailable(1)", "  * volume(94,724) fired",
      "  * object(3908) killed", "  * volume(94,722) fired", "  ShowHint(10410, 1)",
      "  * object(3906) used", "  OpenScreen(\"weaponshop\")", "  * volume(94,723) fired",
      "  SendMessage(object(3905), MsgMoveOrder, {placement(94,3912), 0, 2, 5})"}},
    {"su5",
     {"  * players walk into su5", "  * volume(95,730) fired", "  * object(3935) killed",
      "  * object(3936) killed", "  ShowHint(10510, 1)", "  * volume(95,731) fired",
      "  * volume(95,732) fired", "  * object(3941) scripted state 2", "  AwardCash(0, 0, 400)",
      "  * volume(95,733) fired", "  BeginUnitTransition(0)", "  * unit su6 loaded",
      "  GoToUnit(\"su6\")"}},
    {"su6",
     {"  EndUnitTransition()", "  * unit su7 loaded",
      "  SendMessage(object(3994), MsgMoveOrder, {placement(97,3998), 0, 2, 5})"}},
    {"su7",
     {"  * players walk into su7", "  * volume(97,746) fired", "  * volume(97,743) fired",
      "  ShowHint(8011, 1)", "  * volume(97,740) fired", "  StartWave(701)",
      "  * volume(97,741) fired", "  StartWave(705)",
      "  SendMessage(object(4000), MsgMoveOrder, {placement(98,4038), 0, 2, 5})",
      "  * wave 705 cleared"}},
    {"su8",
     {"  * players walk into su8", "  * volume(98,751) fired", "  ShowText(108240)",
      "  FadeScreenLayer(10, 100, 15)", "  GoToUnit(\"Su9\")"}},
    {"su9",
     {"  PlayCinematic(\"Su_Destruction\")", "  ShakeCamera(25, 2400)", "  GoToUnit(\"Su10\")"}},
    {"su10",
     {"  * volume(100,762) fired", "  StartWave(1001)", "  * wave 1001 cleared",
      "  * volume(100,763) fired", "  FadeScreenLayer(10, 100, 15)", "  GoToUnit(\"SU11\")"}},
    {"su11",
     {"  StartWave(1103)", "  * volume(101,765) fired", "  * volume(101,766) fired",
      "  ShowHint(11110, 1)", "  * object(4093) killed", "  ReportChapterEnd(1)",
      "  ShowChapterBanner(9002, 1)", "  * volume(101,769) fired",
      "  OpenScreen(\"chapterstats\")"}},
};

bool Has(const std::vector<Line>& lines, const std::string& text) {
  for (const Line& l : lines) {
    if (l.text == text) return true;
  }
  return false;
}

TEST(ChapterOne, PlaysFromSu1ToItsStatisticsScreenByTheMainRoad) {
  const tools_test::Result r = tools_test::Scriptrun({SU_SCRIPTS, "su1", "--patient"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Line> lines = tools_test::Lines(r.out);
  const std::vector<tools_test::Entry> entered = tools_test::Entered(r.out);

  ASSERT_GE(entered.size(), std::size(chapterOne)) << r.out.substr(r.out.size() - 2000);
  for (std::size_t i = 0; i < std::size(chapterOne); ++i) {
    EXPECT_EQ(entered[i].unit, chapterOne[i].unit) << "unit " << i + 1 << " of the chapter";
  }
  for (const Stretch& stretch : chapterOne) {
    SCOPED_TRACE(stretch.unit);
    EXPECT_EQ(InOrder(tools_test::StretchOf(lines, stretch.unit), stretch.road).size(),
              stretch.road.size());
  }

  // su8's moral choice: one choice button, recorded as that side.
  const std::vector<Line> su8 = tools_test::StretchOf(lines, "su8");
  const bool good = Has(su8, "  * player1 pressed button 18");
  const bool evil = Has(su8, "  * player1 pressed button 17");
  EXPECT_NE(good, evil) << "one choice, by one button";
  EXPECT_TRUE(Has(su8, good ? "  RecordChoice(0, 1)" : "  RecordChoice(0, 2)"));

  for (const Stretch& stretch : chapterOne) {
    for (const Line& l : tools_test::StretchOf(lines, stretch.unit)) {
      EXPECT_EQ(l.text.find("MsgMissionFailed"), std::string::npos) << "the mission never fails";
      EXPECT_EQ(l.text.find("ReportFriendlyDeath"), std::string::npos) << "nor a friend dies";
    }
  }

  // The statistics screen is su11's last act: chapter 2 starts at em1, built or not.
  const std::vector<Line> su11 = tools_test::StretchOf(lines, "su11");
  ASSERT_FALSE(su11.empty());
  EXPECT_EQ(su11.back().text, "  OpenScreen(\"chapterstats\")");
  if (entered.size() > std::size(chapterOne)) {
    EXPECT_EQ(entered[std::size(chapterOne)].unit, "em1");
  } else {
    EXPECT_NE(lines.back().text.find(": em1 is not built yet"), std::string::npos)
        << lines.back().text;
  }
}

}  // namespace
