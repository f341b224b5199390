// te12, the connector before the final unit, loaded from te_scripts.so and played in the stand-in
// engine: each player's camera on first entry, kept when he leaves and comes back, and the music
// on arrival with its mixer group raised.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t te12 = engine::unit::te12;
constexpr int32_t te11 = engine::unit::te11;
constexpr int32_t te13 = engine::unit::te13;

Texts Camera(int view) { return CameraCalls(te12, view, 3760, 3761, 3761, 22, 100, 1, 60); }
const Texts arrivalMusic = {"RampSoundGroup(16, 130, 45)",
                            "SetMusicChannel(1, \"BG_TE10_01\", 0, 30)",
                            "SetMusicChannel(0, \"\", 30, 0)"};
const std::string themeQueued = "QueueMusicTrack(30720, \"MX_TE10_01\", 0)";  // 30.0 later

class Te12World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te12", te12));
    for (int32_t marker : {3760, 3761}) world().AddPlacement(te12, marker);
    world().coop = 1;
    Place(te12, te12);
  }
};
using Te12 = WorldTest<Te12World>;

TEST_F(Te12, BothPlayersArriveGetTheUnitsCameraAndTheMusicComesWithTheMixerGroupRaised) {
  TickWithMusicFlag();
  EXPECT_EQ(Did(), Joined({Camera(1), Camera(2), arrivalMusic}));
  Ticks(29);
  EXPECT_EQ(All(), Joined({Camera(1), Camera(2), arrivalMusic})) << "nothing more in 29 ticks";
  Tick();
  EXPECT_EQ(Did(), Texts{themeQueued}) << "30.0 after";
  EXPECT_EQ(Var("mxpass1"), 1);
  EXPECT_EQ(Var("g_camerastate1"), 1);
  EXPECT_EQ(Var("g_camerastate2"), 1);
}

// Who stands in te12 on each tick: a player gets the camera on his first entry only, and keeps
// it when he leaves and comes back.
struct Entries {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> places;  // the players' units, one pair per tick
  std::vector<int32_t> viewOneAt, viewTwoAt;        // the ticks each player's camera is set
};
class Te12Entries : public WorldCases<Te12World, Entries> {};

TEST_P(Te12Entries, EachPlayerGetsTheCameraOnceOnHisFirstEntry) {
  const Entries& e = GetParam();
  std::vector<int32_t> viewOne, viewTwo;
  for (const auto& [one, two] : e.places) {
    Place(one, two);
    Tick();
    const Texts did = Did();
    if (ContainsRun(did, Camera(1))) viewOne.push_back(Now());
    if (ContainsRun(did, Camera(2))) viewTwo.push_back(Now());
  }
  EXPECT_EQ(viewOne, e.viewOneAt);
  EXPECT_EQ(viewTwo, e.viewTwoAt);
  EXPECT_EQ(Var("g_camerastate1"), e.viewOneAt.empty() ? 0 : 1);
  EXPECT_EQ(Var("g_camerastate2"), e.viewTwoAt.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Te12, Te12Entries,
    testing::Values(Entries{"Together", {{te12, te12}, {te12, te12}}, {1}, {1}},
                    Entries{"PlayerOneFirst", {{te12, te11}, {te12, te11}, {te12, te12}}, {1}, {3}},
                    Entries{"PlayerTwoFirst", {{te11, te12}, {te12, te12}}, {2}, {1}},
                    Entries{"BothLeaveAndComeBack",
                            {{te12, te12}, {te13, te11}, {te12, te12}, {te11, te13}, {te12, te12}},
                            {1},
                            {1}},
                    Entries{"NobodyHere", {{te11, te11}, {te13, te13}}, {}, {}}),
    CaseName);

TEST_F(Te12, TheMusicWaitsForTheArrivalFlagAndPlaysOnceThoughTheFlagIsRaisedAgain) {
  Ticks(20);
  EXPECT_EQ(MusicCalls(engine_), Texts{});
  EXPECT_EQ(Count(arrivalMusic[0]), 0);
  TickWithMusicFlag();
  const int32_t arrived = Now();
  Ticks(40);
  TickWithMusicFlag();
  Ticks(60);
  EXPECT_EQ(MusicCalls(engine_), Joined({{arrivalMusic[1], arrivalMusic[2]}, {themeQueued}}));
  EXPECT_EQ(FirstTickOf(themeQueued), arrived + 30);
  EXPECT_EQ(Count(arrivalMusic[0]), 1) << "the mixer group is raised once and never set back";
  EXPECT_EQ(Calls("RampSoundGroup(").size(), 1u);
}

// te12's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te12Waits = {
    {0, 0, 25, 0, "setcameraunitentry ends in its tick"},   // the entry camera
    {2, 0, 53, 30},  // the music
};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te12Road = {
    te12Waits,
    {},
    {{2, 0}},
};
// The players walk in one after the other, the music starting with the first.
TEST_F(Te12, MainRoadWaitsWhereTheScriptDoesAndTheEventsRunWithoutEvent01) {
  Place(te12, te11);
  LateLevelData::Install(engine_);
  ExpectRoad("te12", te12Road, [&] {
    TickWithMusicFlag();
    Ticks(10);
    Place(te12, te12);
    Ticks(40);
  });
  EXPECT_EQ(Count(Camera(1)[0]), 1);
  EXPECT_EQ(Count(Camera(2)[0]), 1);
  EXPECT_EQ(Calls("te12_event01").size(), 0u) << "te12 has no event01";
  EXPECT_EQ(Calls("te12_event02_block0_line 53").size(), 30u);
  EXPECT_EQ(Count(themeQueued), 1);
}

TEST_F(Te12, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te12");
}

TEST(Te12Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te12", 3603,
      {"mxguard01", "mxpass1", "g_camerastate1", "g_camerastate2", "shield_attach", "breachkaput",
       "rnd_vo", "voketh", "vodorva", "vo_guard", "sfxalarm", "runonce", "waitingonload",
       "health_checked"});
}

}  // namespace
