// Chapters played in patient mode. Chapter 1 from su1: the players go through the eleven units in
// story order, each left by the road its script gives (a wipe, a fist bump, on foot, a cut by
// name), walk each unit's main road in order, make the moral choice of su8, never fail the
// mission, and the chapter ends with su11's statistics screen, which starts chapter 2 at em1.
// Chapter 2: its 21 units in story order to the helicopter boss of em15, beaten part by part, and
// em15's statistics screen. Chapters 3 to 5 likewise, each with its boss and its choice, and
// chapter 6 to te13's credits, where the game ends. The game walks that one road however patient
// the play: it is played from su1 at the lowest patience that holds it and at the default, and
// each chapter from its first unit. Each play runs in a process of its own, as scriptrun does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "sim/story.h"
#include "sim/unit_names.h"
#include "tests/tools/play_transcript.h"
#include "tests/tools/scriptrun.h"
#include "tools/runner.h"

namespace {

using tools_test::InOrder;
using tools_test::Line;

// Each unit's landmarks, in the order they come in its stretch of the play: how the players
// arrive, the stages of the unit's road, and how they leave.
struct Stretch {
  const char* unit;
  std::vector<std::string> road;
  const char* leavesBy = nullptr;  // chapter 2: the line on the unit's last tick that takes the
                                   // players on; null where they walk on on foot
  // A block's landmarks that come in their own order beside the road, on the game's own timing:
  // how they interleave with the road depends on how long the voice lines take.
  std::vector<std::string> alongside = {};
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

// Chapter 2's units in story order.
const char* const chapterTwoUnits[] = {"em1",  "em2",  "em3",  "em99", "em98", "em4",  "em5",
                                       "em6",  "em7",  "em8",  "em97", "em9",  "em96", "em10",
                                       "em11", "em12", "em95", "em13", "em94", "em14", "em15"};

// The first line of `lines` with `text`, or its end.
std::vector<Line>::const_iterator Find(const std::vector<Line>& lines, const std::string& text) {
  return std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
}

bool Has(const std::vector<Line>& lines, const std::string& text) {
  return Find(lines, text) != lines.end();
}

// The lines of a stretch's last tick.
std::vector<Line> LastTick(const std::vector<Line>& stretch) {
  std::vector<Line> last;
  for (const Line& l : stretch) {
    if (l.tick == stretch.back().tick) last.push_back(l);
  }
  return last;
}

// Chapter 2's road: the players go through its units in story order, each left by its own road
// (on foot, a wipe, a cut by name, a fist bump), walk each unit's main road in order and never
// fail the mission nor lose a friend. em1 to em6:
const Stretch chapterTwo[] = {
    {"em1",
     {R"(  StartVoiceLine("vo\dialog\em\NEWS_ANN_L02_STORY_001", 1002))",
      "  ShowChapterBanner(9001, 1)",
      "  RemoveObject(object(25), 1)",
      "  PlayEmitterSound(1, 0)",
      "  * volume(2,3) fired",
      "  SpawnPlacement(placement(2,4))",
      "  * object(4) killed",
      "  * object(5) killed",
      "  * object(6) killed",
      "  SetTerrainGroupHidden(group(2,31), 1)",
      "  * volume(2,4) fired",
      "  * object(7) killed",
      "  * object(8) killed",
      "  SendMessage(object(17), MsgSetObjectState, 3)",
      R"(  StartVoiceLine("vo\dialog\em\keth_l02_obj_035", 1002))",
      "  * object(17) used",
      "  StartWave(1)",
      "  NotifyFlashbang(1)",
      "  ReportGameEvent(10)",
      "  * wave 1 cleared",
      "  * object(19) scripted state 2",
      "  RemoveObject(object(9), 1)",
      "  * object(20) scripted state 2",
      "  RemoveObject(object(10), 1)",
      "  * object(21) scripted state 2",
      "  RemoveObject(object(11), 1)",
      "  * object(22) scripted state 2",
      "  RemoveObject(object(12), 1)",
      "  * volume(2,6) fired",
      "  SetDealerAvailable(0)",
      "  SetUnitHidden(unit(3), 0)"},
     nullptr},
    {"em2",
     {"  * players walk into em2",
      R"(  GoToUnit("Em2"))",
      "  SpawnPlacement(placement(3,80))",
      R"(  StartVoiceLine("vo\dialog\Banter\KETH_REACTION_GRENADE_IN_CONFIDENT01", 1003))",
      "  SpawnPlacement(placement(3,89))",
      "  GiveShield(player1, object(90))",
      "  ShowHint(20601, 1)",
      "  ShowHint(20602, 1)",
      "  * volume(3,11) fired",
      "  SendMessage(object(80), MsgSetObjectState, 5)",
      "  * volume(3,13) fired",
      "  StartWave(206)",
      "  * volume(3,10) fired",
      "  StartWave(202)",
      "  StartWave(203)",
      "  * wave 202 cleared",
      "  * wave 203 cleared",
      "  * wave 206 cleared",
      "  * volume(3,21) fired",
      "  ShowHint(20603, 1)",
      "  * volume(3,12) fired",
      "  RemoveObject(object(80), 1)",
      "  * volume(3,14) fired",
      "  SpawnPlacement(placement(3,82))",
      "  SpawnPlacement(placement(3,83))",
      "  * object(85) scripted state 2",
      "  RemoveObject(object(82), 1)",
      "  * object(86) scripted state 2",
      "  RemoveObject(object(83), 1)",
      "  * volume(3,9) fired",
      "  SpawnPlacement(placement(3,84))",
      "  * object(87) scripted state 2",
      "  RemoveObject(object(84), 1)",
      "  * volume(3,17) fired",
      "  StartWave(204)",
      "  * wave 204 cleared",
      "  * volume(3,16) fired",
      "  StartWave(207)",
      "  * wave 207 cleared",
      "  SetTerrainGroupHidden(group(3,22), 1)"},
     nullptr},
    {"em3",
     {"  * players walk into em3", R"(  StartVoiceLine("vo\dialog\em\DORVA_L02_OBJ_003", 1004))",
      "  * object(125) gone", "  * volume(4,24) fired", "  StartWave(301)", "  * wave 301 cleared",
      "  SetTerrainGroupHidden(group(4,20), 1)", "  * volume(4,25) fired",
      "  FadeScreenLayer(10, 100, 15)", R"(  GoToUnit("em99"))"},
     R"(  GoToUnit("em99"))"},
    {"em99",
     {"  SetUnitHidden(unit(6), 1)", "  SendMessage(object(134), MsgSetObjectState, 1)",
      R"(  StartVoiceLine("vo\dialog\em\DORVA_L02_OBJ_002", 1005))",
      R"(  StartVoiceLine("vo\dialog\em\KETH_L02_OBJ_001", 1005))", R"(  GoToUnit("Em98"))",
      "  SetUnitHidden(unit(5), 1)", "  SetUnitHidden(unit(6), 0)"},
     R"(  GoToUnit("Em98"))",
     // the building shakes and falls on its own timer beside the scene's two lines, before the
     // hand-over
     {"  ShakeCamera(15, 2400)", "  SetTerrainGroupHidden(group(5,80), 1)",
      "  SpawnPlacement(placement(5,137))", R"(  GoToUnit("Em98"))"}},
    {"em98",
     {"  StartWave(9801)", "  * wave 9801 cleared", "  * unit em4 loaded",
      "  SendMessage(object(144), MsgSetObjectState, 0)", "  RemoveObject(object(144), 1)",
      "  * volume(6,30) fired", "  FadeScreenLayer(10, 100, 20)", R"(  GoToUnit("Em4"))"},
     R"(  GoToUnit("Em4"))"},
    {"em4",
     {R"(  StartVoiceLine("vo\dialog\em\KETH_L02_OBJ_004", 1007))",
      R"(  StartVoiceLine("vo\dialog\em\DORVA_L02_OBJ_012", 1007))",
      "  * volume(7,33) fired",
      "  StartWave(401)",
      "  * wave 401 cleared",
      "  * volume(7,37) fired",
      "  SendMessage(object(169), MsgSetObjectState, 0)",
      "  * volume(7,34) fired",
      "  StartWave(402)",
      "  * wave 402 cleared",
      "  * volume(7,38) fired",
      "  SendMessage(object(168), MsgSetObjectState, 0)",
      "  * volume(7,35) fired",
      "  StartWave(403)",
      "  * wave 403 cleared",
      "  * volume(7,36) fired",
      "  StartWave(405)",
      "  * wave 405 cleared",
      "  * volume(7,39) fired",
      "  SendMessage(object(165), MsgSetObjectState, 0)",
      "  * volume(7,42) fired",
      "  SendMessage(object(171), MsgSetObjectState, 0)",
      "  * volume(7,43) fired",
      "  SendMessage(object(166), MsgSetObjectState, 0)",
      "  * volume(7,40) fired",
      "  FadeScreenLayer(10, 100, 15)",
      R"(  GoToUnit("Em5"))"},
     R"(  GoToUnit("Em5"))"},
    {"em5",
     {"  StartWave(51)", "  * wave 51 cleared", "  SpawnPlacement(placement(8,249))",
      "  SpawnPlacement(placement(8,248))", "  * volume(8,47) fired",
      "  SpawnPlacement(placement(8,250))", "  SpawnPlacement(placement(8,251))",
      "  * object(251) killed", R"(  StartVoiceLine("vo\dialog\em\KETH_L02_OBJ_045", 1008))",
      "  SetUnitHidden(unit(9), 0)", "  BeginUnitTransition(0)", "  * unit em6 loaded",
      R"(  GoToUnit("Em6"))"},
     R"(  GoToUnit("Em6"))"},
    {"em6",
     {"  EndUnitTransition()", "  * volume(9,50) fired", "  StartWave(61)", "  StartWave(62)",
      "  StartWave(63)", "  * wave 61 cleared", "  * wave 62 cleared", "  * wave 63 cleared",
      R"(  StartVoiceLine("vo\dialog\Banter\DORVA_REACTION_ALL_DEAD_CONFIDENT02", 1009))",
      "  SendMessage(object(285), MsgSetObjectState, 0)", "  SetTerrainGroupHidden(group(9,10), 1)",
      "  * volume(9,52) fired", "  FadeScreenLayer(10, 100, 15)", R"(  GoToUnit("Em7"))"},
     R"(  GoToUnit("Em7"))"},
};

// Checks each leg's way out: a hand-over on the unit's last tick, or the next unit entered on
// foot.
void ExpectEachLeavesByItsOwnRoad(const std::vector<Line>& lines, std::span<const Stretch> legs) {
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const Stretch& leg = legs[i];
    SCOPED_TRACE(leg.unit);
    const std::vector<Line> stretch = tools_test::StretchOf(lines, leg.unit);
    ASSERT_FALSE(stretch.empty());
    if (leg.leavesBy != nullptr) {
      EXPECT_TRUE(Has(LastTick(stretch), leg.leavesBy)) << "left by " << leg.leavesBy;
    } else if (i + 1 < legs.size()) {
      const std::vector<Line> next = tools_test::StretchOf(lines, legs[i + 1].unit);
      ASSERT_FALSE(next.empty());
      EXPECT_EQ(next.front().text, std::string("  * players walk into ") + legs[i + 1].unit)
          << "left on foot";
    }
  }
}

// Then em7's helicopter fight, fought to its end (the four pods' hit points to 0, the helicopter
// sent away, the hint dismissed, the fist bump to em8), em8's dealer, em97's lift ride, em9's yard
// and its heavy, em96's story talk, em10's guard and its moral choice, em11's breach and PELLOW's
// rescue, em12's turret yard and its hack, em95's ride, em13's crane, em94's ride, em14's hostages
// and em15's helicopter boss, shot down pod by pod, then its gun, then its cockpit, to the fist
// bump and the chapter's statistics screen.
const Stretch fromEm7[] = {
    {"em7",
     {"  * volume(10,58) fired",
      "  StartWave(70)",
      "  StartWave(71)",
      "  * wave 70 cleared",
      "  * wave 71 cleared",
      "  StartWave(72)",
      "  StartWave(73)",
      "  * wave 72 cleared",
      "  * wave 73 cleared",
      "  * volume(10,59) fired",
      "  * volume(10,57) fired",
      "  * volume(10,56) fired",
      "  * volume(10,55) fired",
      "  SendMessage(object(344), MsgSetObjectState, 18)",
      "  RemoveObject(object(344), 1)",
      "  ShowHint(8021, 1)",
      "  * player1 pressed button 19",
      "  AwardCash(0, 2, 5000)",
      "  AwardCash(1, 2, 5000)",
      "  BeginUnitTransition(0)",
      "  * unit em8 loaded",
      R"(  GoToUnit("em8"))"},
     R"(  GoToUnit("em8"))"},
    {"em8",
     {"  SetDealerAvailable(1)", "  SpawnPlacement(placement(11,413))", "  * object(413) used",
      R"(  OpenScreen("weaponshop"))", "  * volume(11,68) fired", "  * volume(11,66) fired",
      "  SetDealerAvailable(0)", "  * volume(11,69) fired", R"(  GoToUnit("Em97"))"},
     R"(  GoToUnit("Em97"))"},
    {"em97",
     {"  SendMessage(object(416), MsgRequestState, 1)", "  * unit em9 loaded",
      "  SendMessage(object(418), MsgSetObjectState, 1)"},
     nullptr},
    {"em9",
     {"  * players walk into em9",
      R"(  GoToUnit("Em9"))",
      "  * volume(13,75) fired",
      "  SpawnPlacement(placement(13,430))",
      "  StartWave(911)",
      "  * volume(13,76) fired",
      "  * volume(13,77) fired",
      "  * volume(13,78) fired",
      "  * volume(13,79) fired",
      "  SendMessage(object(429), MsgSetObjectState, 1)",
      "  SpawnPlacement(placement(13,452))",
      "  * object(452) killed",
      "  * volume(13,80) fired",
      "  SendMessage(object(429), MsgSetObjectState, 2)",
      "  * volume(13,82) fired",
      "  StartWave(902)",
      "  * wave 902 cleared",
      "  * volume(13,81) fired",
      "  StartWave(900)",
      "  StartWave(901)"},
     nullptr},
    {"em96",
     {"  * players walk into em96", "  StartWave(9601)", "  * wave 9601 cleared",
      R"(  StartVoiceLine("vo\dialog\em\KETH_L02_STORY_003", 1014))",
      R"(  StartVoiceLine("vo\dialog\em\PELLOW_L02_STORY_001", 1014))"},
     nullptr},
    {"em10",
     {"  * players walk into em10", "  StartWave(1001)", "  * wave 1001 cleared",
      "  * volume(15,102) fired", "  * volume(15,100) fired", "  * player1 pressed button 19",
      "  * player1 pressed button 20", R"(  GoToUnit("Em11"))"},
     R"(  GoToUnit("Em11"))"},
    {"em11",
     {"  SpawnPlacement(placement(16,538))", "  SendMessage(object(540), MsgSetObjectState, 3)",
      "  * object(540) used", "  * object(535) killed", "  * object(537) killed",
      "  * object(536) killed", "  SpawnPlacement(placement(16,539))", "  * object(539) used",
      "  ShowHint(8022, 1)", "  * player1 pressed button 19", "  BeginUnitTransition(0)",
      "  * unit em12 loaded", R"(  GoToUnit("em12"))"},
     R"(  GoToUnit("em12"))"},
    {"em12",
     {"  StartWave(1205)",
      "  SpawnPlacement(placement(17,563))",
      "  * wave 1205 cleared",
      "  * wave 1206 cleared",
      "  * wave 1209 cleared",
      "  ShowHint(21201, 1)",
      "  * player1 pressed button 19",
      "  SpawnPlacement(placement(17,561))",
      "  SendMessage(object(561), MsgSetObjectState, 3)",
      "  * object(561) used",
      "  * volume(17,115) fired",
      "  ShowHint(21202, 1)",
      "  * player1 pressed button 19",
      "  * object(569) killed",
      "  * object(570) killed",
      "  StartWave(1202)",
      "  * wave 1202 cleared",
      "  * wave 1207 cleared",
      "  * wave 1208 cleared",
      "  * player1 walks up to object(565)",
      "  SendMessage(object(565), MsgSetObjectState, 2)",
      "  * object(565) scripted state 3",
      "  SendMessage(object(565), MsgRequestState, 1)",
      "  * object(565) scripted state 2",
      "  RemoveObject(object(565), 1)",
      "  * volume(17,116) fired",
      R"(  GoToUnit("Em95"))"},
     R"(  GoToUnit("Em95"))"},
    {"em95", {"  * unit em13 loaded", "  SendMessage(object(615), MsgSetObjectState, 1)"}, nullptr},
    {"em13",
     {"  * players walk into em13", "  * volume(19,125) fired",
      "  SpawnPlacement(placement(19,620))", "  * object(620) used",
      "  SendMessage(object(623), MsgSetObjectState, 2)", "  * object(623) scripted state 12",
      "  * volume(19,121) fired", "  * wave 1324 cleared",
      "  SendMessage(object(623), MsgSetObjectState, 3)", "  * object(623) scripted state 13",
      "  * volume(19,122) fired", "  * volume(19,123) fired", "  * volume(19,124) fired",
      "  SendMessage(object(623), MsgSetObjectState, 6)", "  * object(623) scripted state 16",
      "  SpawnPlacement(placement(19,621))", "  * object(621) used"},
     nullptr},
    {"em94",
     {"  * players walk into em94", "  * volume(20,128) fired", "  * wave 9401 cleared",
      "  * unit em14 loaded", "  SendMessage(object(689), MsgSetObjectState, 0)"},
     nullptr},
    {"em14",
     {"  * players walk into em14", "  RegisterFriendly(9)", "  * volume(21,132) fired",
      "  StartWave(1401)", "  * wave 1401 cleared", "  * object(708) scripted state 2",
      "  * volume(21,133) fired", "  StartWave(1402)", "  * wave 1402 cleared",
      "  * object(707) scripted state 2", "  * object(706) scripted state 2"},
     nullptr},
    {"em15",
     {"  * players walk into em15", "  * volume(22,136) fired",
      "  SpawnPlacement(placement(22,746))", "  * object(746) part \"gt3\" hit points 0",
      "  * object(746) part \"gt0\" hit points 0", "  RemoveObject(object(746), 1)",
      "  ReportChapterEnd(4)", "  ShowHint(8023, 1)", "  * player1 pressed button 19",
      "  AwardCash(0, 2, 20000)", "  AwardCash(1, 2, 20000)", "  ShowChapterBanner(9002, 1)",
      R"(  OpenScreen("chapterstats"))"},
     R"(  OpenScreen("chapterstats"))"},
};

// A patient play from `unit` of `module` at `patience`, in a process of its own.
struct Play {
  std::string out;
  std::vector<Line> lines;
  std::vector<tools_test::Entry> entered;
};
// The play from `unit` of `module`, to where it stops, or to tick `ticks` when one is given.
Play PlayFrom(const char* module, const char* unit, const std::string& patience,
              const std::string& ticks = "") {
  std::vector<const char*> args = {module, unit, "--patient", patience.c_str()};
  if (!ticks.empty()) args.insert(args.end(), {"--ticks", ticks.c_str()});
  const tools_test::Result r = tools_test::FreshScriptrun(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return {r.out, tools_test::Lines(r.out), tools_test::Entered(r.out)};
}

// The play enters a chapter's units in order from its `first` unit entered on, each walking its
// road in order (and its blocks beside the road in theirs), with no mission failure and no
// friend's death.
void ExpectChapter(const Play& play, std::size_t first, std::span<const Stretch> chapter) {
  ASSERT_GE(play.entered.size(), first + chapter.size())
      << play.out.substr(play.out.size() - std::min<std::size_t>(play.out.size(), 2000));
  for (std::size_t i = 0; i < chapter.size(); ++i) {
    EXPECT_EQ(play.entered[first + i].unit, chapter[i].unit) << "unit " << i + 1;
  }
  for (const Stretch& stretch : chapter) {
    SCOPED_TRACE(stretch.unit);
    const std::vector<Line> lines = tools_test::StretchOf(play.lines, stretch.unit);
    EXPECT_EQ(InOrder(lines, stretch.road).size(), stretch.road.size());
    EXPECT_EQ(InOrder(lines, stretch.alongside).size(), stretch.alongside.size());
    for (const Line& l : lines) {
      EXPECT_EQ(l.text.find("MsgMissionFailed"), std::string::npos) << "the mission never fails";
      EXPECT_EQ(l.text.find("ReportFriendlyDeath"), std::string::npos) << "nor a friend dies";
    }
  }
}

// Chapter 1's road beside its units' stretches: su8's moral choice, and su11's statistics screen
// as its last act, which ends the chapter.
void ExpectChapterOneRoad(const Play& play) {
  ExpectChapter(play, 0, chapterOne);
  const std::vector<Line> su8 = tools_test::StretchOf(play.lines, "su8");
  const bool good = Has(su8, "  * player1 pressed button 18");
  const bool evil = Has(su8, "  * player1 pressed button 17");
  EXPECT_NE(good, evil) << "one choice, by one button";
  EXPECT_TRUE(Has(su8, good ? "  RecordChoice(0, 1)" : "  RecordChoice(0, 2)"));
  const std::vector<Line> su11 = tools_test::StretchOf(play.lines, "su11");
  ASSERT_FALSE(su11.empty());
  EXPECT_EQ(su11.back().text, "  OpenScreen(\"chapterstats\")");
  EXPECT_NE(play.out.find("\n-- chapter 1 ends on tick "), std::string::npos);
}

// Chapter 2's road from its `first` unit entered on, to em15's statistics screen.
void ExpectChapterTwoRoad(const Play& play, std::size_t first) {
  std::vector<Stretch> chapter(std::begin(chapterTwo), std::end(chapterTwo));
  chapter.insert(chapter.end(), std::begin(fromEm7), std::end(fromEm7));
  ASSERT_EQ(chapter.size(), std::size(chapterTwoUnits));
  ExpectChapter(play, first, chapter);
  ASSERT_FALSE(testing::Test::HasFailure());
  const std::vector<Line>& lines = play.lines;
  ASSERT_GE(play.entered.size(), first + std::size(chapterTwoUnits));
  ExpectEachLeavesByItsOwnRoad(lines, chapter);

  // The fall-recovery volume of em2 is off the road, and every rescue of em1 and em2 is made.
  const std::vector<Line> em2 = tools_test::StretchOf(lines, "em2");
  EXPECT_FALSE(Has(em2, "  * volume(3,18) fired"));
  int rewards = 0;
  for (const char* unit : {"em1", "em2"}) {
    for (const Line& l : tools_test::StretchOf(lines, unit)) {
      rewards += l.text == "  AwardCash(0, 0, 400)" ? 1 : 0;
    }
  }
  EXPECT_EQ(rewards, 4 + 3) << "four hostages in em1, three in em2";

  // em7: each of the helicopter's four pods is shot down before it is sent away, and the players
  // never fall off the rooftops.
  const std::vector<Line> em7 = tools_test::StretchOf(lines, "em7");
  const auto away = Find(em7, "  SendMessage(object(344), MsgSetObjectState, 18)");
  ASSERT_NE(away, em7.end());
  for (const char* pod : {"gt1", "gt2", "gt4", "gt5"}) {
    EXPECT_LT(Find(em7, std::string("  * object(344) part \"") + pod + "\" hit points 0"), away)
        << pod;
  }
  for (const char* fall :
       {"  * volume(10,60) fired", "  * volume(10,61) fired", "  * volume(10,62) fired"}) {
    EXPECT_FALSE(Has(em7, fall)) << fall;
  }

  // em10's moral choice: one choice button, recorded as that side.
  const std::vector<Line> em10 = tools_test::StretchOf(lines, "em10");
  const bool good = Has(em10, "  * player1 pressed button 18");
  const bool evil = Has(em10, "  * player1 pressed button 17");
  EXPECT_NE(good, evil) << "one choice, by one button";
  EXPECT_TRUE(Has(em10, good ? "  RecordChoice(1, 1)" : "  RecordChoice(1, 2)"));

  // em15: the four pods fall before the gun, the gun before the cockpit; the helicopter is
  // beaten by its parts, never killed outright, and the scripts remove it.
  const std::vector<Line> em15 = tools_test::StretchOf(lines, "em15");
  const auto gun = Find(em15, "  * object(746) part \"gt3\" hit points 0");
  const auto cockpit = Find(em15, "  * object(746) part \"gt0\" hit points 0");
  ASSERT_NE(gun, em15.end());
  EXPECT_LT(gun, cockpit);
  for (const char* pod : {"gt1", "gt2", "gt4", "gt5"}) {
    EXPECT_LT(Find(em15, std::string("  * object(746) part \"") + pod + "\" hit points 0"), gun)
        << pod;
  }
  EXPECT_FALSE(Has(em15, "  * object(746) killed"));
  EXPECT_FALSE(Has(em15, "  * object(746) gone"));

  // The statistics screen ends the chapter (em15 is left by it, as checked above).
  EXPECT_NE(play.out.find("\n-- chapter 2 ends on tick "), std::string::npos);
}

// Chapter 3: the units entered after chapter 2's statistics screen, each with its landmarks in
// order.
const Stretch chapterThree[] = {
    {"zo1",
     {"  ShowChapterBanner(9001, 1)", "  OpenScreen(\"weaponshop\")", "  SetIntroFinished(1)",
      "  StartWave(101)", "  StartWave(105)", "  QueueMusicTrack(1280, \"MX_ZO2_01\", 0)"}},
    {"zo2",
     {"  StartWave(21)", "  RemoveObject(object(935), 1)", "  StartWave(28)",
      R"(  StartVoiceLine("vo\dialog\zo\ELITE_US_L03_STORY_002", 1025))",
      "  RemoveObject(object(907), 1)"}},
    {"zo3",
     {"  SetTerrainGroupHidden(group(26,77), 1)", "  SpawnPlacement(placement(26,1014))",
      R"(  StartVoiceLine("vo\dialog\Zo\DORVA_L03_OBJ_002", 1026))", "  StartWave(304)",
      "  StartWave(306)"}},
    {"zo4",
     {"  SetTerrainGroupHidden(group(27,77), 1)", "  SpawnPlacement(placement(27,1075))",
      "  SetTerrainGroupHidden(group(27,41), 1)", "  StartWave(407)",
      "  SetTerrainGroupHidden(group(27,45), 0)"}},
    {"zo5",
     {"  SetTerrainGroupHidden(group(28,33), 1)", "  SetTerrainGroupHidden(group(28,34), 0)",
      "  StartWave(57)", "  SetTerrainGroupHidden(group(28,40), 1)"}},
    {"zo6",
     {"  StartWave(612)", "  StartWave(616)", "  SpawnPlacement(placement(29,1218))",
      "  StartWave(602)", "  StartWave(652)"}},
    {"zo7",
     {R"(  StartVoiceLine("vo\dialog\zo\HARDUN_L03_OBJ_012", 1030))",
      R"(  StartVoiceLine("vo\dialog\zo\HARDUN_L03_OBJ_021", 1030))", R"(  OpenScreen("weaponshop"))",
      R"(  GoToUnit("Zo8"))"}},
    {"zo8",
     {"  SetTerrainGroupHidden(group(31,31), 1)", R"(  QueueMusicTrack(3841, "BG_ZO7_01", 0))",
      "  SetTerrainGroupHidden(group(31,30), 1)", R"(  GoToUnit("Zo9"))"}},
    {"zo9",
     {"  SpawnPlacement(placement(32,1269))", R"(  QueueMusicTrack(1280, "BG_ZO10_01", 0))",
      R"(  StartVoiceLine("vo\dialog\zo\HARDUN_L03_OBJ_002", 1032))",
      R"(  StartVoiceLine("vo\dialog\zo\KETH_L03_STORY_012", 1032))", R"(  GoToUnit("Zo10"))"}},
    {"zo10",
     {"  SetTerrainGroupHidden(group(33,9), 1)", "  SpawnPlacement(placement(33,1296))",
      R"(  QueueMusicTrack(1281, "MX_ZO10_01", 0))", "  StartWave(1004)",
      "  SpawnPlacement(placement(33,1293))"}},
    {"zo11",
     {"  SetTerrainGroupHidden(group(34,77), 1)", "  SpawnPlacement(placement(34,1368))",
      "  StartWave(19)", "  SpawnPlacement(placement(34,1366))", R"(  GoToUnit("zo12"))"}},
    {"zo12",
     {"  SpawnPlacement(placement(35,1407))", "  StartWave(1201)", "  StartWave(1202)",
      R"(  GoToUnit("Zo13"))"}},
    {"zo13",
     {"  SpawnPlacement(placement(36,1449))", "  StartWave(1310)",
      R"(  QueueMusicTrack(1281, "MX_ZO5_01", 0))", R"(  GoToUnit("Zo14"))"}},
    {"zo14",
     {"  SpawnPlacement(placement(37,1483))", R"(  QueueMusicTrack(1281, "MX_ZO15_01", 0))",
      "  SpawnPlacement(placement(37,1511))", R"(  GoToUnit("zo15"))"}},
    {"zo15",
     {"  AwardCash(0, 1, 20000)", "  StartWave(1556)", "  StartWave(1551)", "  StartWave(1554)",
      R"(  StartVoiceLine("vo\dialog\zo\KETH_L03_STORY_006", 1038))"}},
    {"zo16",
     {"  SetTerrainGroupHidden(group(39,2), 1)",
      R"(  StartVoiceLine("vo\dialog\zo\HARDUN_L03_MORAL_002", 1039))",
      R"(  StartVoiceLine("vo\dialog\zo\KETH_L03_MORAL_002", 1039))", "  StartWave(1604)",
      "  SetTerrainGroupHidden(group(39,2), 0)"}},
    {"zo17",
     {"  SetTerrainGroupHidden(group(40,31), 1)", R"(  QueueMusicTrack(3841, "BG_ZO18_01", 0))",
      "  StartWave(1708)", R"(  StartVoiceLine("vo\dialog\zo\ZOO_WORKER_L03_OBJ_013", 1040))",
      R"(  GoToUnit("zo18"))"}},
    {"zo18",
     {"  SpawnPlacement(placement(41,1746))", "  SpawnPlacement(placement(41,1761))",
      "  * object(1755) part \"rt1\" hit points 0", "  AwardCash(0, 2, 25000)",
      R"(  GoToUnit("Zo19"))"}},
    {"zo19",
     {R"(  StartVoiceLine("vo\dialog\zo\HARDUN_L03_STORY_012", 1042))",
      R"(  StartVoiceLine("vo\dialog\zo\DORVA_L03_STORY_022", 1042))",
      R"(  OpenScreen("chapterstats"))"}},
};

void ExpectChapterThreeRoad(const Play& play, std::size_t first) {
  ExpectChapter(play, first, chapterThree);
  // zo16's moral choice: one choice button, by one player, recorded as that side.
  const std::vector<Line> zo16 = tools_test::StretchOf(play.lines, "zo16");
  const bool good = Has(zo16, "  * player1 pressed button 18");
  const bool evil = Has(zo16, "  * player1 pressed button 17");
  EXPECT_NE(good, evil) << "one choice, by one button";
  EXPECT_TRUE(Has(zo16, good ? "  RecordChoice(2, 1)" : "  RecordChoice(2, 2)"));

  // zo18: both back doors worn down while vulnerable, the three turrets and the mine layer shot
  // to exactly 0 before the reward; the armoured vehicle itself is never killed.
  const std::vector<Line> zo18 = tools_test::StretchOf(play.lines, "zo18");
  const auto reward = Find(zo18, "  AwardCash(0, 2, 25000)");
  ASSERT_NE(reward, zo18.end());
  for (const char* part : {"rt1", "rt2", "rt3", "ml"}) {
    EXPECT_LT(Find(zo18, std::string("  * object(1755) part \"") + part + "\" hit points 0"),
              reward)
        << part;
  }
  for (const char* door : {"1761", "1762"}) {
    EXPECT_LT(Find(zo18, std::string("  * object(") + door + ") worn down to 1 hit points"),
              reward)
        << door;
  }
  EXPECT_FALSE(Has(zo18, "  * object(1755) killed"));

  // zo19's statistics screen ends the chapter.
  EXPECT_NE(play.out.find("\n-- chapter 3 ends on tick "), std::string::npos);
}

// Chapter 4: its units in story order, each with its landmarks in order.
const Stretch chapterFour[] = {
    {"ho1",
     {R"(  StartVoiceLine("vo\dialog\Ho\VOSKA_L04_STORY_001", 1043))",
      R"(  OpenScreen("weaponshop"))", "  StartWave(101)",
      "  SetTerrainGroupHidden(group(43,51), 1)", "  SetTerrainGroupHidden(group(43,40), 1)"}},
    {"ho2",
     {"  SetTerrainGroupHidden(group(44,77), 1)", "  StartWave(204)",
      R"(  StartVoiceLine("vo\dialog\Ho\PELLOW_L04_OBJ_001", 1044))", "  StartWave(206)",
      R"(  GoToUnit("Ho3"))"}},
    {"ho3", {R"(  QueueMusicTrack(1281, "MX_HO4_01", 0))", R"(  GoToUnit("Ho4"))"}},
    {"ho4",
     {R"(  GoToUnit("ho4"))", "  StartWave(402)", "  SetTerrainGroupHidden(group(46,67), 0)",
      R"(  GoToUnit("Ho5"))"}},
    {"ho5",
     {"  StartWave(2)", R"(  StartVoiceLine("vo\dialog\ho\QO_L04_STORY_001", 1047))",
      R"(  StartVoiceLine("vo\dialog\ho\QO_L04_STORY_004", 1047))", R"(  GoToUnit("Ho6"))"}},
    {"ho6", {R"(  QueueMusicTrack(1281, "MX_HO7_01", 0))"}},
    {"ho7",
     {R"(  GoToUnit("ho7"))", R"(  QueueMusicTrack(3840, "BG_HO7_01", 0))",
      "  SpawnPlacement(placement(49,2045))", "  AwardCash(0, 0, 400)", "  StartWave(710)",
      "  SpawnPlacement(placement(49,2056))"}},
    {"ho8",
     {"  SetTerrainGroupHidden(group(50,61), 1)", "  StartWave(801)",
      "  SetTerrainGroupHidden(group(50,67), 0)", "  StartWave(806)",
      "  SetTerrainGroupHidden(group(50,30), 1)"}},
    {"ho9",
     {"  StartWave(902)", "  * wave 901 cleared", "  StartWave(906)", "  * wave 909 cleared",
      R"(  GoToUnit("ho10"))"}},
    {"ho10",
     {"  EndUnitTransition()", R"(  QueueMusicTrack(3840, "BG_HO11_01", 0))",
      "  EndScriptedScene()"}},
    {"ho11",
     {"  SetTerrainGroupHidden(group(53,9), 1)", R"(  OpenScreen("locker"))",
      "  SpawnPlacement(placement(53,2198))", "  SpawnPlacement(placement(53,2224))",
      R"(  StartVoiceLine("vo\dialog\ho\KETH_L04_STORY_019", 1053))"}},
    {"ho12",
     {R"(  StartVoiceLine("vo\dialog\ho\LORM_L04_OBJ_018", 1054))",
      "  SpawnPlacement(placement(54,2246))", R"(  QueueMusicTrack(1280, "MX_HO12_01", 0))",
      "  StartWave(1209)"}},
    {"ho13",
     {"  StartWave(1304)", "  SpawnPlacement(placement(55,2342))",
      R"(  StartVoiceLine("vo\dialog\ho\LORM_L04_MORAL_001", 1055))", R"(  GoToUnit("Ho14"))"}},
    {"ho14", {"  SpawnPlacement(placement(56,2372))", R"(  QueueMusicTrack(3841, "BG_HO7_01", 0))"}},
    {"ho15",
     {"  SpawnPlacement(placement(57,2397))", "  StartWave(1501)",
      "  SpawnPlacement(placement(57,2393))", "  StartWave(1502)"}},
    {"ho99",
     {"  SpawnPlacement(placement(58,2416))", "  AwardCash(0, 1, 50000)",
      R"(  StartVoiceLine("vo\dialog\ho\QO_L04_OBJ_018", 1058))", R"(  GoToUnit("ho16"))"}},
    {"ho16",
     {"  SetTerrainGroupHidden(group(59,92), 1)", "  SetTerrainGroupHidden(group(59,10), 1)",
      "  StartWave(1604)", R"(  OpenScreen("chapterstats"))"}},
};

// Chapter 5: its units in story order, each with its landmarks in order.
const Stretch chapterFive[] = {
    {"ma1",
     {"  SpawnPlacement(placement(60,2563))", R"(  OpenScreen("weaponshop"))",
      R"(  StartVoiceLine("vo\dialog\Ma\KETH_L05_STORY_001", 1060))",
      "  SpawnPlacement(placement(60,2511))", R"(  QueueMusicTrack(1280, "MX_MA1_02", 0))"}},
    {"ma2",
     {"  SetTerrainGroupHidden(group(61,77), 1)", "  StartWave(202)",
      R"(  StartVoiceLine("vo\dialog\ma\PELLOW_L05_STORY_001", 1061))",
      "  SetTerrainGroupHidden(group(61,41), 1)"}},
    {"ma3",
     {"  SpawnPlacement(placement(62,2662))", "  AwardCash(0, 0, 400)",
      R"(  StartVoiceLine("vo\dialog\ma\PELLOW_L05_STORY_006", 1062))",
      R"(  QueueMusicTrack(7681, "BG_MA1_01", 0))"}},
    {"ma4",
     {R"(  StartVoiceLine("vo\dialog\ma\DORVA_L05_OBJ_003", 1063))",
      "  SetTerrainGroupHidden(group(63,15), 1)", "  StartWave(410)", R"(  GoToUnit("Ma5"))"}},
    {"ma5",
     {"  SetTerrainGroupHidden(group(64,77), 1)", "  SpawnPlacement(placement(64,2732))",
      "  StartWave(513)", "  SetTerrainGroupHidden(group(64,50), 1)"}},
    {"ma6",
     {"  SetTerrainGroupHidden(group(65,61), 1)", "  StartWave(610)", "  StartWave(603)",
      R"(  GoToUnit("Ma7"))"}},
    {"ma7",
     {"  SetTerrainGroupHidden(group(66,72), 1)",
      R"(  StartVoiceLine("vo\dialog\ma\DRAVELK_L05_OBJ_006", 1066))",
      "  SpawnPlacement(placement(66,2869))", "  SetTerrainGroupHidden(group(66,72), 0)"}},
    {"ma8",
     {R"(  StartVoiceLine("vo\dialog\ma\DRAVELK_L05_STORY_003", 1067))",
      "  AwardCash(1, 1, 35000)", R"(  OpenScreen("locker"))",
      R"(  StartVoiceLine("vo\dialog\ma\DRAVELK_L05_STORY_006", 1067))"}},
    {"ma9",
     {"  SetTerrainGroupHidden(group(68,31), 1)", R"(  QueueMusicTrack(1281, "MX_MA9_01", 0))",
      "  SpawnPlacement(placement(68,2970))", R"(  GoToUnit("Ma10"))"}},
    {"ma10", {"  SpawnPlacement(placement(69,3042))", R"(  QueueMusicTrack(768, "MX_MA3_01", 0))"}},
    {"ma11",
     {"  SetTerrainGroupHidden(group(70,21), 1)", R"(  QueueMusicTrack(7680, "BG_MA12_01", 0))",
      "  SetTerrainGroupHidden(group(70,11), 1)"}},
    {"ma12",
     {"  SpawnPlacement(placement(71,3163))", "  SpawnPlacement(placement(71,3157))",
      R"(  OpenScreen("weaponshop"))", R"(  GoToUnit("ma13"))"}},
    {"ma13", {R"(  QueueMusicTrack(7680, "MX_Elevator_03", 0))", R"(  GoToUnit("ma14"))"}},
    {"ma14", {R"(  QueueMusicTrack(7681, "BG_MA15_01", 0))"}},
    {"ma15",
     {R"(  QueueMusicTrack(1280, "MX_MA15_01", 0))", "  SpawnPlacement(placement(74,3199))",
      R"(  StartVoiceLine("vo\dialog\Banter\KETH_L04_OBJ_010", 1074))",
      R"(  QueueMusicTrack(1281, "MX_MA6_01", 0))", "  AwardCash(0, 2, 45000)",
      R"(  GoToUnit("Ma16"))"}},
    {"ma16",
     {R"(  GoToUnit("Ma16"))", R"(  StartVoiceLine("vo\dialog\ma\KETH_L05_MORAL_001", 1075))",
      R"(  GoToUnit("Ma99"))"}},
    {"ma99", {"  SetTerrainGroupHidden(group(76,10), 1)", R"(  GoToUnit("ma17"))"}},
    {"ma17",
     {"  SpawnPlacement(placement(77,3283))",
      R"(  StartVoiceLine("vo\dialog\ma\DRAVELK_L05_MORAL_003", 1077))",
      R"(  OpenScreen("chapterstats"))"}},
};

// Chapter 6: its units in story order, each with its landmarks in order, to te13's credits.
const Stretch chapterSix[] = {
    {"te1",
     {"  SpawnPlacement(placement(78,3333))",
      R"(  StartVoiceLine("vo\dialog\te\KETH_L05_STORY_012", 1078))",
      "  SpawnPlacement(placement(78,3309))", "  SetTerrainGroupHidden(group(78,5), 1)",
      "  SetTerrainGroupHidden(group(78,6), 1)"}},
    {"te2",
     {R"(  QueueMusicTrack(1281, "MX_TE6_01", 0))", "  SpawnPlacement(placement(79,3365))",
      "  SpawnPlacement(placement(79,3374))", "  SpawnPlacement(placement(79,3360))",
      R"(  QueueMusicTrack(3841, "BG_TE1_01", 0))"}},
    {"te3",
     {"  SpawnPlacement(placement(80,3419))", "  SpawnPlacement(placement(80,3425))",
      "  SetTerrainGroupHidden(group(80,30), 1)", R"(  OpenScreen("te"))",
      R"(  QueueMusicTrack(7680, "BG_TE1_01", 0))"}},
    {"te4",
     {"  StartWave(404)", "  SpawnPlacement(placement(81,3479))", "  StartWave(401)",
      "  SpawnPlacement(placement(81,3497))", R"(  QueueMusicTrack(1281, "MX_TE5_02", 0))"}},
    {"te5",
     {R"(  StartVoiceLine("vo\dialog\te\KETH_L06_OBJ_039", 1082))", "  StartWave(501)",
      "  SetTerrainGroupHidden(group(82,40), 1)", "  StartWave(509)", "  StartWave(508)",
      R"(  GoToUnit("Te6"))"}},
    {"te6",
     {"  SetTerrainGroupHidden(group(83,32), 1)",
      R"(  StartVoiceLine("vo\dialog\te\DORVA_L06_OBJ_014", 1083))",
      R"(  StartVoiceLine("vo\dialog\te\KETH_L06_STORY_005", 1083))", R"(  GoToUnit("Te7"))"}},
    {"te7",
     {R"(  StartVoiceLine("vo\dialog\te\DORVA_L06_OBJ_019", 1084))",
      "  SpawnPlacement(placement(84,3580))", "  SetTerrainGroupHidden(group(84,10), 1)",
      R"(  QueueMusicTrack(1281, "BG_TE8_01", 0))"}},
    {"te8",
     {R"(  StartVoiceLine("vo\dialog\Banter\DORVA_L06_AMBIENT_003", 1085))", "  StartWave(801)",
      "  StartWave(802)", "  StartWave(803)", R"(  QueueMusicTrack(1281, "MX_TE6_01", 0))"}},
    {"te9",
     {"  SetTerrainGroupHidden(group(86,1), 1)", "  StartWave(901)", "  StartWave(907)",
      "  SetTerrainGroupHidden(group(86,5), 1)", R"(  QueueMusicTrack(1281, "MX_TE10_01", 0))"}},
    {"te10",
     {"  SetTerrainGroupHidden(group(87,62), 1)", "  SpawnPlacement(placement(87,3657))",
      "  SpawnPlacement(placement(87,3670))", "  StartWave(1034)", R"(  GoToUnit("te11"))"}},
    {"te11",
     {"  SetTerrainGroupHidden(group(88,1), 1)", "  StartWave(1101)",
      "  SpawnPlacement(placement(88,3726))", "  StartWave(1110)",
      "  SetTerrainGroupHidden(group(88,20), 1)"}},
    {"te12", {R"(  QueueMusicTrack(30720, "MX_TE10_01", 0))"}},
    {"te13",
     {"  SpawnPlacement(placement(90,3763))", "  StartWave(1303)", "  AwardCash(1, 1, 55000)",
      "  ReportChapterEnd(2)", R"(  PlayCinematic("Credits"))"}},
};

// Chapter 6 from `first` on: its units in story order to te13, where the game ends with the
// credits; a searchlight that spots nobody raises no alarm, and the mission never fails.
void ExpectChapterSixRoad(const Play& play, std::size_t first) {
  ExpectChapter(play, first, chapterSix);
  EXPECT_EQ(play.entered.size(), first + std::size(chapterSix));
  ASSERT_FALSE(play.lines.empty());
  EXPECT_EQ(play.lines.back().text.substr(play.lines.back().text.find(": ")),
            ": the game has ended (the credits are running)");
}

void ExpectChapterFourRoad(const Play& play, std::size_t first) {
  ExpectChapter(play, first, chapterFour);
  // ho10's exit door opens once the players have arrived (at the lowest patience before the
  // lift's loop ends, at the default after it).
  EXPECT_TRUE(Has(tools_test::StretchOf(play.lines, "ho10"),
                  "  SendMessage(object(2187), MsgSetObjectState, 1)"));
  // ho13's moral choice: one button of one player, recorded as that side; LORM lives.
  const std::vector<Line> ho13 = tools_test::StretchOf(play.lines, "ho13");
  const bool good = Has(ho13, "  * player1 pressed button 18");
  const bool evil = Has(ho13, "  * player1 pressed button 17");
  EXPECT_NE(good, evil) << "one choice, by one button";
  EXPECT_TRUE(Has(ho13, good ? "  RecordChoice(3, 1)" : "  RecordChoice(3, 2)"));
  // ho16: the tank beaten through its phases, never killed outright.
  const std::vector<Line> ho16 = tools_test::StretchOf(play.lines, "ho16");
  const std::vector<std::string> tank = {
      "  * object(2459) part \"S22\" hit points 0", "  * object(2459) part \"S12\" hit points 0",
      "  * object(2447) killed", "  * object(2448) killed",
      "  * object(2459) part \"ENG\" hit points 0", "  AwardCash(0, 2, 55000)"};
  EXPECT_EQ(InOrder(ho16, tank).size(), tank.size());
  EXPECT_FALSE(Has(ho16, "  * object(2459) killed"));
  EXPECT_NE(play.out.find("\n-- chapter 4 ends on tick "), std::string::npos);
}

// ma17's moral choice: one button of one player, recorded as that side.
void ExpectMa17sChoice(const Play& play) {
  const std::vector<Line> ma17 = tools_test::StretchOf(play.lines, "ma17");
  const bool good = Has(ma17, "  * player1 pressed button 18");
  const bool evil = Has(ma17, "  * player1 pressed button 17");
  EXPECT_NE(good, evil) << "one choice, by one button";
  EXPECT_TRUE(Has(ma17, good ? "  RecordChoice(4, 1)" : "  RecordChoice(4, 2)"));
}

// Chapter 5 from `first` on: DRAVELK lives from ma7 on (the mission never fails); ma15's jet
// loses its rocket pods and lasers, then its engines, dies and the reward is paid; ma17's choice
// is made and its statistics screen ends the chapter.
void ExpectChapterFiveRoad(const Play& play, std::size_t first) {
  ExpectChapter(play, first, chapterFive);
  for (const char* unit : {"ma7", "ma8", "ma9", "ma10", "ma11"}) {
    for (const Line& l : tools_test::StretchOf(play.lines, unit)) {
      EXPECT_EQ(l.text.find("MsgMissionFailed"), std::string::npos) << unit;
    }
  }
  const std::vector<Line> ma15 = tools_test::StretchOf(play.lines, "ma15");
  const std::vector<std::string> jet = {
      "  * object(3199) part \"gt1\" hit points 0", "  * object(3199) part \"gt2\" hit points 0",
      "  * object(3199) part \"gt5\" hit points 0", "  * object(3199) part \"gt6\" hit points 0",
      "  * object(3199) part \"gt3\" hit points 0",
      "  SendMessage(object(3199), MsgSetObjectState, 99)", "  AwardCash(0, 2, 45000)",
      "  AwardCash(1, 2, 45000)"};
  EXPECT_EQ(InOrder(ma15, jet).size(), jet.size());
  ExpectMa17sChoice(play);
  EXPECT_NE(play.out.find("\n-- chapter 5 ends on tick "), std::string::npos);
}

// The lowest patience at which the game walks its one road: 1, the least there is (an event as
// soon as it is asked about). What the players do waits for the last event to play out at any
// patience, and the game's own events (a voice line playing, a boss done with a manoeuvre, a
// unit loaded) only change how a unit's blocks interleave (em99's lines and its shakes).
constexpr int32_t LowestPatience = 1;

// The game as it starts, played on from su1 however patient the play: all 99 story units in
// order, chapters 1 to 5 to their statistics screens and chapter 6 to the credits, by the same
// road.
class Game : public testing::TestWithParam<int32_t> {};

TEST_P(Game, WalksOneRoadFromSu1ThroughAllSixChaptersToTheCredits) {
  const Play play = PlayFrom(SU_SCRIPTS, "su1", std::to_string(GetParam()));
  ExpectChapterOneRoad(play);
  ExpectChapterTwoRoad(play, std::size(chapterOne));
  const std::size_t chapterThreeFirst = std::size(chapterOne) + std::size(chapterTwoUnits);
  ExpectChapterThreeRoad(play, chapterThreeFirst);
  const std::size_t chapterFourFirst = chapterThreeFirst + std::size(chapterThree);
  ExpectChapterFourRoad(play, chapterFourFirst);
  const std::size_t chapterFiveFirst = chapterFourFirst + std::size(chapterFour);
  ExpectChapterFiveRoad(play, chapterFiveFirst);
  ExpectChapterSixRoad(play, chapterFiveFirst + std::size(chapterFive));
  EXPECT_EQ(play.entered.size(), 99u);
  for (int chapter = 1; chapter <= 5; ++chapter) {
    EXPECT_NE(play.out.find("\n-- chapter " + std::to_string(chapter) + " ends on tick "),
              std::string::npos)
        << chapter;
  }
}

INSTANTIATE_TEST_SUITE_P(AtTheLowestPatienceAndTheDefault, Game,
                         testing::Values(LowestPatience, tools::DefaultPatience));

// The units with a co-op gate, each with the unit number its co-op group (77) is printed under.
struct GatedUnit {
  const char* unit;
  int32_t number;
};
const GatedUnit gatedUnits[] = {
    {"su2", 92},  {"su3", 93},  {"su4", 94},  {"su5", 95},  {"su7", 97},  {"em9", 13},
    {"em96", 14}, {"zo2", 25},  {"zo3", 26},  {"zo4", 27},  {"zo5", 28},  {"zo6", 29},
    {"zo11", 34}, {"ho2", 44},  {"ma2", 61},  {"ma3", 62},  {"ma5", 64},
};

// The game as a co-op session, both players people, played on from su1: the 99 story units in
// story order, chapters 1 to 5 to their statistics screens and chapter 6 to the credits. Each
// co-op gate on the way opens for the two players together (its co-op group shown, which single
// play keeps hidden), nobody is left waiting alone at one (neither character's waiting message),
// the mission never fails and no friend dies.
TEST(CoopGame, BothPlayersWalkTheStoryFromSu1ThroughEveryCoopGateToTheCredits) {
  const tools_test::Result r =
      tools_test::FreshScriptrun({SU_SCRIPTS, "su1", "--patient", "--coop"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("== su1, tick 1, a co-op session\n")) << r.out.substr(0, 200);
  std::vector<std::string> story;
  for (const sim::Chapter& chapter : sim::Chapters()) {
    for (int32_t unit : chapter.units) story.push_back(sim::UnitNameOf(unit));
  }
  ASSERT_EQ(story.size(), 99u);
  std::vector<std::string> entered;
  for (const tools_test::Entry& e : tools_test::Entered(r.out)) entered.push_back(e.unit);
  EXPECT_EQ(entered, story);
  for (int chapter = 1; chapter <= 5; ++chapter) {
    EXPECT_NE(r.out.find("\n-- chapter " + std::to_string(chapter) + " ends on tick "),
              std::string::npos)
        << chapter;
  }
  EXPECT_TRUE(r.out.ends_with(": the game has ended (the credits are running)\n"))
      << r.out.substr(r.out.size() - std::min<std::size_t>(r.out.size(), 2000));
  // The whole printout is long: it is searched as it stands, each unit's stretch from its
  // heading to the next.
  for (const GatedUnit& gated : gatedUnits) {
    SCOPED_TRACE(gated.unit);
    const std::size_t from = r.out.find(std::string("\n== ") + gated.unit + ", tick ");
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = r.out.find("\n== ", from + 1);
    const std::string shown =
        "\n  SetTerrainGroupHidden(group(" + std::to_string(gated.number) + ",77), 0)\n";
    EXPECT_LT(r.out.find(shown, from), to) << "the co-op group shown";
  }
  for (const char* never : {"\n  ShowTimedMessage(123, 10)\n", "\n  ShowTimedMessage(124, 10)\n",
                            "MsgMissionFailed", "ReportFriendlyDeath"}) {
    const std::size_t at = r.out.find(never);
    EXPECT_EQ(at, std::string::npos)
        << never << r.out.substr(at == std::string::npos ? 0 : at - std::min<std::size_t>(at, 2000),
                                 2000);
  }
}

// Chapter 2 as the game starts it after chapter 1, both players in em1, played at the default
// patience.
TEST(ChapterTwo, PlaysFromEm1ToEm15sStatisticsScreenWithTheBossBeatenPartByPart) {
  // Played into chapter 4's first unit (chapter 3 ends on tick 180380 of this play).
  const Play play =
      PlayFrom(EM_SCRIPTS, "em1", std::to_string(tools::DefaultPatience), "185000");
  ExpectChapterTwoRoad(play, 0);
  ExpectChapterThreeRoad(play, std::size(chapterTwoUnits));
  ASSERT_EQ(play.entered.size(), std::size(chapterTwoUnits) + std::size(chapterThree) + 1);
  EXPECT_EQ(play.entered.back().unit, "ho1");
}

// The two lift rides between units, each played from its own first tick: the door opens only
// once the next unit is loaded, and the players walk on into it.
struct Ride {
  const char* unit;
  const char* next;
  std::vector<std::string> road;
};

TEST(ChapterTwo, EachLiftRideOpensOnlyOnceTheNextUnitIsLoadedAndThePlayersWalkOn) {
  const Ride rides[] = {
      {"em95",
       "em13",
       {"  SpawnPlacement(placement(18,616))", "  * unit em13 loaded",
        "  SendMessage(object(615), MsgSetObjectState, 1)"}},
      {"em94",
       "em14",
       {"  * volume(20,128) fired", "  StartWave(9401)", "  * wave 9401 cleared",
        "  * unit em14 loaded", "  SendMessage(object(689), MsgSetObjectState, 0)",
        "  SendMessage(object(698), MsgSetObjectState, 0)"}},
  };
  for (const Ride& ride : rides) {
    SCOPED_TRACE(ride.unit);
    const tools_test::Result r =
        tools_test::FreshScriptrun({EM_SCRIPTS, ride.unit, "--patient", "--ticks", "6000"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Line> lines = tools_test::Lines(r.out);
    const std::vector<tools_test::Entry> entered = tools_test::Entered(r.out);
    ASSERT_GE(entered.size(), 2u);
    EXPECT_EQ(entered[0].unit, ride.unit);
    EXPECT_EQ(entered[1].unit, ride.next);
    const std::vector<Line> stretch = tools_test::StretchOf(lines, ride.unit);
    EXPECT_EQ(InOrder(stretch, ride.road).size(), ride.road.size());
    for (const Line& l : stretch) {
      EXPECT_EQ(l.text.find("MsgMissionFailed"), std::string::npos) << "the mission never fails";
    }
    const std::vector<Line> next = tools_test::StretchOf(lines, ride.next);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front().text, std::string("  * players walk into ") + ride.next);
  }
}

// zo17, played from its first tick: the zoo's exit waits for its five waves to be cleared, then
// the worker's talk and the fist bump into zo18, the armoured vehicle's fight and zo19's chapter
// end.
TEST(ChapterThree, Zo17PlaysFromItsFirstTickThroughItsFistBumpToTheChapterEnd) {
  std::string module = SU_SCRIPTS;
  module.replace(module.rfind("su_scripts.so"), std::strlen("su_scripts.so"), "zo_scripts.so");
  // Played into chapter 4's first unit (chapter 3 ends on tick 10506 of this play).
  const tools_test::Result r =
      tools_test::FreshScriptrun({module.c_str(), "zo17", "--patient", "--ticks", "12000"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Line> lines = tools_test::Lines(r.out);
  const std::vector<std::string> road = {
      "  * wave 1711 cleared", "  * wave 1713 cleared", "  * wave 1709 cleared",
      "  * wave 1708 cleared", "  * wave 1707 cleared",
      R"(  StartVoiceLine("vo\dialog\zo\ZOO_WORKER_L03_OBJ_013", 1040))",
      R"(  StartVoiceLine("vo\dialog\zo\ZOO_WORKER_L03_OBJ_015", 1040))",
      R"(  GoToUnit("zo18"))"};
  EXPECT_EQ(InOrder(tools_test::StretchOf(lines, "zo17"), road).size(), road.size());
  const std::vector<tools_test::Entry> entered = tools_test::Entered(r.out);
  ASSERT_GE(entered.size(), 3u);
  EXPECT_EQ(entered[1].unit, "zo18");
  EXPECT_EQ(entered[2].unit, "zo19");
  EXPECT_NE(r.out.find("\n-- chapter 3 ends on tick "), std::string::npos);
}

// Chapter 4 played from ho1 at the lowest patience and the default: its units in story order,
// each walking its road, then chapter 5 begins.
class ChapterFour : public testing::TestWithParam<int32_t> {};

TEST_P(ChapterFour, WalksOneRoadFromHo1ToItsEndAndIntoChapterFive) {
  std::string module = SU_SCRIPTS;
  module.replace(module.rfind("su_scripts.so"), std::strlen("su_scripts.so"), "ho_scripts.so");
  const Play play = PlayFrom(module.c_str(), "ho1", std::to_string(GetParam()));
  ExpectChapterFourRoad(play, 0);
  ASSERT_GT(play.entered.size(), std::size(chapterFour));
  EXPECT_EQ(play.entered[std::size(chapterFour)].unit, "ma1");
}

INSTANTIATE_TEST_SUITE_P(AtTheLowestPatienceAndTheDefault, ChapterFour,
                         testing::Values(LowestPatience, tools::DefaultPatience));

// ho13 played from its first tick: LORM joins once both players are on the floor, runs his
// errand, and his moral choice is made by one button of one player before the fist bump into
// ho14.
TEST(ChapterFour, Ho13PlaysFromItsFirstTickThroughLormsChoiceToItsFistBump) {
  std::string module = SU_SCRIPTS;
  module.replace(module.rfind("su_scripts.so"), std::strlen("su_scripts.so"), "ho_scripts.so");
  const Play play = PlayFrom(module.c_str(), "ho13", std::to_string(tools::DefaultPatience));
  ASSERT_GE(play.entered.size(), 2u);
  EXPECT_EQ(play.entered[1].unit, "ho14");
  const std::vector<Line> ho13 = tools_test::StretchOf(play.lines, "ho13");
  const bool good = Has(ho13, "  * player1 pressed button 18");
  const bool evil = Has(ho13, "  * player1 pressed button 17");
  EXPECT_NE(good, evil) << "one choice, by one button";
  const std::vector<std::string> road = {
      good ? "  RecordChoice(3, 1)" : "  RecordChoice(3, 2)", R"(  GoToUnit("Ho14"))"};
  EXPECT_EQ(InOrder(ho13, road).size(), road.size());
  for (const Line& l : ho13) {
    EXPECT_EQ(l.text.find("MsgMissionFailed"), std::string::npos) << "LORM lives";
  }
}

// ho16 played from its first tick at the lowest patience and the default: the tank beaten
// through its four phases (each side's three parts, the rocket parts, the two shields, the
// engine), never killed outright, then the reward, the chapter end and its statistics screen,
// and chapter 5 begins.
class ChapterFourEnd : public testing::TestWithParam<int32_t> {};

TEST_P(ChapterFourEnd, Ho16BeatsTheTankPhaseByPhaseToTheStatisticsScreen) {
  std::string module = SU_SCRIPTS;
  module.replace(module.rfind("su_scripts.so"), std::strlen("su_scripts.so"), "ho_scripts.so");
  const Play play = PlayFrom(module.c_str(), "ho16", std::to_string(GetParam()));
  ASSERT_GE(play.entered.size(), 2u);
  EXPECT_EQ(play.entered[1].unit, "ma1");
  const std::vector<Line> ho16 = tools_test::StretchOf(play.lines, "ho16");
  const std::vector<std::string> road = {
      "  * object(2459) part \"S22\" hit points 0", "  * object(2459) part \"S21\" hit points 0",
      "  * object(2459) part \"S12\" hit points 0", "  * object(2459) part \"G31\" hit points 0",
      "  * object(2447) killed", "  * object(2448) killed",
      "  * object(2459) part \"ENG\" hit points 0", "  AwardCash(0, 2, 55000)",
      "  ReportChapterEnd(3)", R"(  OpenScreen("chapterstats"))"};
  EXPECT_EQ(InOrder(ho16, road).size(), road.size());
  EXPECT_FALSE(Has(ho16, "  * object(2459) killed"));
  EXPECT_NE(play.out.find("\n-- chapter 4 ends on tick "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AtTheLowestPatienceAndTheDefault, ChapterFourEnd,
                         testing::Values(LowestPatience, tools::DefaultPatience));

// Chapter 5 played from ma1 at the lowest patience and the default: its units in story order,
// DRAVELK alive, the jet of ma15 destroyed, ma17's choice made and its statistics screen, and
// chapter 6 begins.
class ChapterFive : public testing::TestWithParam<int32_t> {};

TEST_P(ChapterFive, WalksOneRoadFromMa1ThroughTheJetFightToTheStatisticsScreen) {
  std::string module = SU_SCRIPTS;
  module.replace(module.rfind("su_scripts.so"), std::strlen("su_scripts.so"), "ma_scripts.so");
  const Play play = PlayFrom(module.c_str(), "ma1", std::to_string(GetParam()));
  ExpectChapterFiveRoad(play, 0);
  ASSERT_GT(play.entered.size(), std::size(chapterFive));
  EXPECT_EQ(play.entered[std::size(chapterFive)].unit, "te1");
}

INSTANTIATE_TEST_SUITE_P(AtTheLowestPatienceAndTheDefault, ChapterFive,
                         testing::Values(LowestPatience, tools::DefaultPatience));

// Chapter 5's end played from ma16's first tick at the lowest patience and the default: ma16's
// scene, ma99's story stop, ma17's moral choice by one button of one player, the chapter's
// statistics screen, and chapter 6 begins.
class ChapterFiveEnd : public testing::TestWithParam<int32_t> {};

TEST_P(ChapterFiveEnd, Ma16ThroughMa99ToMa17sChoiceAndTheStatisticsScreen) {
  std::string module = SU_SCRIPTS;
  module.replace(module.rfind("su_scripts.so"), std::strlen("su_scripts.so"), "ma_scripts.so");
  const Play play = PlayFrom(module.c_str(), "ma16", std::to_string(GetParam()));
  const Stretch road[] = {
      {"ma16",
       {R"(  GoToUnit("Ma16"))", R"(  StartVoiceLine("vo\dialog\ma\KETH_L05_MORAL_001", 1075))",
        R"(  GoToUnit("Ma99"))"}},
      {"ma99", {"  SetTerrainGroupHidden(group(76,10), 1)", R"(  GoToUnit("ma17"))"}},
      {"ma17",
       {"  SpawnPlacement(placement(77,3283))",
        R"(  StartVoiceLine("vo\dialog\ma\DRAVELK_L05_MORAL_003", 1077))",
        R"(  OpenScreen("chapterstats"))"}},
  };
  ExpectChapter(play, 0, road);
  ASSERT_GE(play.entered.size(), std::size(road) + 1);
  EXPECT_EQ(play.entered[std::size(road)].unit, "te1");
  ExpectMa17sChoice(play);
  EXPECT_NE(play.out.find("\n-- chapter 5 ends on tick "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AtTheLowestPatienceAndTheDefault, ChapterFiveEnd,
                         testing::Values(LowestPatience, tools::DefaultPatience));

// Chapter 6 played from te1 at the lowest patience and the default: the searchlight streets,
// the helicopter's crash, the courtyards and the last fight, to te13's credits.
class ChapterSix : public testing::TestWithParam<int32_t> {};

TEST_P(ChapterSix, WalksOneRoadFromTe1ToTheCredits) {
  std::string module = SU_SCRIPTS;
  module.replace(module.rfind("su_scripts.so"), std::strlen("su_scripts.so"), "te_scripts.so");
  const Play play = PlayFrom(module.c_str(), "te1", std::to_string(GetParam()));
  ExpectChapterSixRoad(play, 0);
}

INSTANTIATE_TEST_SUITE_P(AtTheLowestPatienceAndTheDefault, ChapterSix,
                         testing::Values(LowestPatience, tools::DefaultPatience));

}  // namespace
