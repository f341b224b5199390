// zo5, the street crossing of two bus crossings and two street fights, loaded from zo_scripts.so
// and played in the stand-in engine: the arrival with the character sent ahead, the reveals,
// waves and bus crossings each volume or cleared wave starts, the two street fights, the random
// bus timer, the markers, the camera monitors and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo5 = engine::unit::zo5;
constexpr int32_t zo4 = engine::unit::zo4;
constexpr int32_t character = 1111;

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(28," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Remove(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(28," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string MoveOrder(int32_t n, int32_t marker) {
  return "SendMessage(" + Object(n) + ", MsgMoveOrder, {placement(28," + std::to_string(marker) +
         "), 0, 2, 5})";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
const std::string combatStage1 = "SetCombatStage(1)";
const std::string combatStage2 = "SetCombatStage(2)";
const std::string partnerActive = "SetPartnerActive(1)";
const std::string busDelay = "RandomInt(10, 90)";
Texts Camera(int view, int pos, int target, int third, int param226, int blend) {
  return CameraCalls(zo5, view, pos, target, third, 25, 200, param226, blend);
}

const std::vector<int32_t> revealObjects = {1147, 1148, 1149, 1150, 1151, 1823, 1824, 1825, 2497};

class Zo5World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo5", zo5));
    sim::World& w = world();
    if (characterPlaced_) w.AddPlacement(zo5, character);
    for (int32_t n : {1116, 1134}) w.AddPlacement(zo5, n);
    for (int32_t marker = 1164; marker <= 1177; ++marker) w.AddPlacement(zo5, marker);
    for (int32_t n : revealObjects) {
      w.AddPlacement(zo5, n);
      w.AddObject(n);
    }
    for (int32_t n = 1152; n <= 1161; ++n) w.AddObject(n);
    for (int32_t group :
         {6, 7, 10, 13, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 50, 51, 54, 77, 78})
      w.AddTerrainGroup(zo5, group);
    Place(zo5, zo4);
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // What each tick did from now to `ticks` later, by ticks after the first, left out the ticks
  // that did nothing.
  std::map<int32_t, Texts> Timeline(int32_t ticks) {
    std::map<int32_t, Texts> did;
    for (int32_t after = 0; after < ticks; ++after) {
      const std::size_t mark = engine_.Mark();
      Tick();
      if (Texts calls = DidSince(mark); !calls.empty()) did[after] = calls;
    }
    return did;
  }
  bool characterPlaced_ = true;
};
using Zo5 = WorldTest<Zo5World>;

const Texts arrival = {Group(33, 1),
                       Group(34, 1),
                       Group(35, 1),
                       Group(36, 1),
                       Group(37, 1),
                       Group(38, 1),
                       Group(44, 1),
                       Group(45, 1),
                       Group(54, 1),
                       Spawn(character),
                       MoveOrder(character, 1134),
                       Group(77, 1)};
// In single play the co-op gate opens at once, after the unit's events of the tick.
const Texts gateOpens = {Group(77, 1), Group(78, 1)};

TEST_F(Zo5, PlayerOneWalksInTheCrossingIsSetUpAndTheCharacterSentAhead) {
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(1, 1164, 1167, 1165, 1, 30), arrival, gateOpens}));
  EXPECT_EQ(Var("currentcam"), 1);
  Ticks(3);
  EXPECT_EQ(Count(Group(33, 1)), 1) << "the set-up runs once";
  EXPECT_EQ(Var("multiplayergateopen"), 1);
}

TEST_F(Zo5, PlayerTwoFirstSetsTheCrossingUpWithHisOwnCamera) {
  Place(zo4, zo5);
  Tick();
  EXPECT_EQ(Did(), Joined({Camera(2, 1164, 1167, 1165, 1, 30), arrival, gateOpens}));
  Place(zo5, zo5);
  Tick();
  EXPECT_EQ(Did(), Camera(1, 1164, 1167, 1165, 1, 30));
  EXPECT_EQ(Count(Spawn(character)), 1);
}

// The level without the character's placement: his spawn is passed a missing placement.
class Zo5WithoutCharacterWorld : public Zo5World {
 protected:
  void OpenWorld() {
    characterPlaced_ = false;
    Zo5World::OpenWorld();
  }
};
using Zo5WithoutCharacter = WorldTest<Zo5WithoutCharacterWorld>;

TEST_F(Zo5WithoutCharacter, TheGateWaitsForTheCharacterToBeThereAndSentAhead) {
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(Did(), "SpawnPlacement(null)"));
  EXPECT_FALSE(Contains(Did(), Group(77, 1)));
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "zo5_event00_block1_line 51"));
  world().AddObject(character);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {MoveOrder(character, 1134), Group(77, 1)}));
  EXPECT_EQ(Var("multiplayergateopen"), 1);
}

// The beats a volume or a cleared wave starts, as what happens on each tick after the cause,
// counted from the tick the unit first sees it; the blocks without a guard start again while
// their volume reads fired and then wait for the objects they removed.
struct Beat {
  const char* name;
  std::vector<int32_t> volumes;
  std::vector<int32_t> waves;
  std::map<int32_t, Texts> timeline;
};

class Zo5Beats : public WorldCases<Zo5World, Beat> {};

TEST_P(Zo5Beats, HappenOnTheirTicks) {
  const Beat& c = GetParam();
  Tick();
  for (int32_t v : c.volumes) world().FireVolume(zo5, v);
  for (int32_t wave : c.waves) world().ClearWave(wave);
  const int32_t last = c.timeline.empty() ? 0 : c.timeline.rbegin()->first;
  EXPECT_EQ(Timeline(last + 20), c.timeline);
}

INSTANTIATE_TEST_SUITE_P(
    Zo5, Zo5Beats,
    testing::Values(
        Beat{"Volume194RevealsGroup33AndSendsTheCharacterOn",
             {194},
             {},
             {{0, {State(1823, 0)}},
              {100, {Group(33, 0)}},
              {170, {MoveOrder(character, 1116)}},
              {260, {Remove(1823), Wave(53)}},
              {290, {Wave(52)}}}},
        Beat{"Volume195RevealsGroups34And35BetweenWaves51And55",
             {195},
             {},
             {{0, {Wave(51), State(1147, 0)}},
              {100, {Group(34, 0)}},
              {190, {Remove(1147), State(1148, 0)}},
              {290, {Group(35, 0)}},
              {380, {Remove(1148), Wave(55)}},
              {381, {Wave(51)}}}},
        Beat{"Volume197StartsWaves58_56And57AndRevealsGroups36And37",
             {197},
             {},
             {{0, {Wave(58), Wave(56)}},
              {10, {Wave(57), State(1149, 0)}},
              {110, {Group(36, 0)}},
              {200, {Remove(1149), State(1150, 0)}},
              {300, {Group(37, 0)}},
              {390, {Remove(1150)}},
              {391, {Wave(58), Wave(56)}},
              {401, {Wave(57)}}}},
        Beat{"Volume193RevealsGroup45",
             {193},
             {},
             {{0, {State(1825, 0)}}, {100, {Group(45, 0)}}, {190, {Remove(1825)}}}},
        Beat{"Volume199RevealsGroup38",
             {199},
             {},
             {{0, {State(1151, 0)}}, {100, {Group(38, 0)}}, {190, {Remove(1151)}}}},
        Beat{"Volume200StartsTheBusCombatAndTheFirstStreetFight",
             {200},
             {},
             {{0, {Wave(5)}},
              {90, {State(2497, 0)}},
              {100, {combatStage1, partnerActive}},
              {190, {Group(54, 0), Group(6, 1), Group(50, 1), Group(51, 1)}},
              {280, {Remove(2497)}}}},
        Beat{"Volume191SendsBuses1159And1156ThenWave59",
             {191},
             {},
             {{100, {State(1159, 2)}}, {200, {State(1156, 2)}}, {260, {Wave(59)}}}},
        Beat{"Waves51And55ClearedRunTheFirstBusCrossing",
             {},
             {51, 55},
             {{0, {Group(10, 1)}}, {100, {State(1152, 2)}}, {200, {State(1153, 2), Wave(59)}}}},
        Beat{"Wave51AloneLeavesTheFirstCrossingWaiting", {}, {51}, {}},
        Beat{"Waves56And58ClearedRunTheSecondBusCrossing",
             {},
             {56, 58},
             {{0, {Group(13, 1)}}, {100, {State(1154, 2)}}, {200, {State(1155, 2), Group(13, 1)}}}},
        Beat{"Wave58AloneLeavesTheSecondCrossingWaiting", {}, {58}, {}},
        Beat{"Wave59ClearedShowsMarker1160For600",
             {},
             {59},
             {{0, {State(1160, 0)}}, {600, {State(1160, 1)}}}},
        Beat{"Wave510ClearedShowsMarker1161For600",
             {},
             {510},
             {{0, {State(1161, 0)}}, {600, {State(1161, 1)}}}}),
    CaseName);

// Which bus pair crosses when volumes 191 and 192 fire: the first to fire decides, and on one
// tick volume 191's pair, whose block runs first.
struct BusPair {
  const char* name;
  std::vector<int32_t> first;
  std::vector<int32_t> later;
  std::vector<int32_t> buses;
  int wave59;
};

class Zo5BusPair : public WorldCases<Zo5World, BusPair> {};

TEST_P(Zo5BusPair, OnlyOnePairCrosses) {
  const BusPair& c = GetParam();
  Tick();
  for (int32_t v : c.first) world().FireVolume(zo5, v);
  Tick();
  for (int32_t v : c.later) world().FireVolume(zo5, v);
  Ticks(300);
  for (int32_t bus : {1156, 1157, 1158, 1159}) {
    const bool crosses = std::find(c.buses.begin(), c.buses.end(), bus) != c.buses.end();
    EXPECT_EQ(Count(State(bus, 2)), crosses ? 1 : 0) << bus;
  }
  EXPECT_EQ(Count(Wave(59)), c.wave59);
  EXPECT_EQ(Var("zo5buscrossone"), 1);
}

INSTANTIATE_TEST_SUITE_P(Zo5, Zo5BusPair,
                         testing::Values(BusPair{"Volume191", {191}, {}, {1159, 1156}, 1},
                                         BusPair{"Volume192", {192}, {}, {1157, 1158}, 0},
                                         BusPair{"BothOnOneTick", {191, 192}, {}, {1159, 1156}, 1},
                                         BusPair{
                                             "Volume192Then191", {192}, {191}, {1157, 1158}, 0}),
                         CaseName);

TEST_F(Zo5, Volume192TellsTheSecondCombatStageAgainEveryOtherTickWhileItReadsFired) {
  Tick();
  world().FireVolume(zo5, 192);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {combatStage2, partnerActive}));
  Ticks(9);
  EXPECT_EQ(Count(combatStage2), 5) << "the block ends after its wait of 1.0 and starts again";
  EXPECT_EQ(Count(partnerActive), 5);
  EXPECT_EQ(Count(combatStage1), 0);
}

TEST_F(Zo5, Volume201DrawsABusDelayAndStartsTheSecondStreetFight) {
  Tick();
  world().FireVolume(zo5, 201);
  const int32_t fired = Now() + 1;
  Tick();
  EXPECT_EQ(Did(), (Texts{busDelay, Wave(510)}));
  const int32_t delay = Var("busrandom02");
  EXPECT_GE(delay, 10);
  EXPECT_LE(delay, 89);
  const std::map<int32_t, Texts> fight = {
      {90, {State(1824, 0)}},
      {190, {Group(44, 0), Group(40, 1), Group(41, 1), Group(42, 1), Group(43, 1), Group(7, 1)}},
      {280, {Remove(1824)}}};
  for (const auto& [after, calls] : fight) {
    TicksUntil(fired + after);
    EXPECT_EQ(Did(), calls) << after << " after the volume";
  }
  EXPECT_EQ(FirstTickOf(busDelay, fired), fired + delay + 181)
      << "the timer waits its delay and 90.0 twice, then draws again";
  EXPECT_EQ(Count(Wave(510)), 1);
}

// A player at a camera volume gets its camera on every tick there, whatever the camera state.
struct CameraCase {
  const char* name;
  int32_t volume;
  int32_t occupants;
  int32_t newState;
  Texts camera;
};

class Zo5Cameras : public WorldCases<Zo5World, CameraCase> {};

TEST_P(Zo5Cameras, APlayerInTheVolumeGetsItsCamera) {
  const CameraCase& c = GetParam();
  Tick();
  Var("g_camerastate1") = 9;
  Var("g_camerastate2") = 9;
  world().SetOccupants(zo5, c.volume, c.occupants);
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(), c.camera);
  }
  EXPECT_EQ(Var(c.occupants == engine::OccupantPlayerOne ? "g_camerastate1" : "g_camerastate2"),
            c.newState);
}

INSTANTIATE_TEST_SUITE_P(Zo5, Zo5Cameras,
                         testing::Values(CameraCase{"Volume202", 202, engine::OccupantPlayerOne, 1,
                                                    Camera(1, 1168, 1169, 1169, 0, 30)},
                                         CameraCase{"Volume191", 191, engine::OccupantPlayerTwo, 2,
                                                    Camera(2, 1168, 1169, 1169, 0, 60)},
                                         CameraCase{"Volume204", 204, engine::OccupantPlayerOne, 3,
                                                    Camera(1, 1170, 1173, 1171, 0, 60)},
                                         CameraCase{"Volume192", 192, engine::OccupantPlayerTwo, 4,
                                                    Camera(2, 1174, 1175, 1175, 0, 60)},
                                         CameraCase{"Volume193", 193, engine::OccupantPlayerOne, 5,
                                                    Camera(1, 1176, 1177, 1177, 0, 60)}),
                         CaseName);

TEST_F(Zo5, OnceVolume203HasFiredVolume202SetsBothItsCamerasTheSecondLast) {
  Tick();
  world().FireVolume(zo5, 203);
  Tick();
  EXPECT_TRUE(Did().empty()) << "nobody stands in volume 202";
  world().SetOccupants(zo5, 202, engine::OccupantPlayerOne);
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(),
              Joined({Camera(1, 1168, 1169, 1169, 0, 30), Camera(1, 1174, 1175, 1175, 0, 30)}));
  }
}

const Texts firstStep = {"SetMusicChannel(1, \"MX_ZO5_01\", 0, 5)",
                         "SetMusicChannel(0, \"\", 15, 0)"};
const std::string backgroundQueued = "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)";
const Texts secondStep = {"SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)",
                          "SetMusicChannel(1, \"\", 60, 0)"};
const std::string nextQueued = "QueueMusicTrack(1281, \"MX_ZO1_02\", 0)";

// The second step of the music comes 120.0 after the first of: channel 1 falling silent, or
// volume 201, and never before the first step has ended, 150.0 after it began.
struct MusicCase {
  const char* name;
  int32_t at;  // ticks after the first step: the cause
  bool byVolume;
  int32_t secondStep;  // ticks after the first step
};

class Zo5Music : public WorldCases<Zo5World, MusicCase> {};

TEST_P(Zo5Music, TheSecondStepComesOnceAndHoldsOn) {
  const MusicCase& c = GetParam();
  TickWithMusicFlag();
  const int32_t begun = Now();
  EXPECT_EQ(Did(), Joined({Camera(1, 1164, 1167, 1165, 1, 30), arrival, firstStep, gateOpens}));
  TicksUntil(begun + c.at - 1);
  if (c.byVolume) {
    world().FireVolume(zo5, 201);
  } else {
    world().StopMusic(engine::Channel1);
  }
  TicksUntil(begun + c.secondStep + 60);
  EXPECT_EQ(FirstTickOf(backgroundQueued), begun + 30);
  EXPECT_EQ(FirstTickOf(secondStep[0]), begun + c.secondStep);
  EXPECT_EQ(FirstTickOf(nextQueued), begun + c.secondStep + 60);
  world().StopMusic(engine::Channel0);
  world().StopMusic(engine::Channel1);
  engine_.Unit(zo5).stateFlags = engine::UnitFlagMusic;
  Ticks(150);
  EXPECT_EQ(MusicCalls(engine_), Joined({firstStep, {backgroundQueued}, secondStep, {nextQueued}}))
      << "held on, no step comes again";
}

INSTANTIATE_TEST_SUITE_P(Zo5, Zo5Music,
                         testing::Values(MusicCase{"Volume201Early", 20, true, 270},
                                         MusicCase{"Volume201Later", 200, true, 320},
                                         MusicCase{"ChannelSilentEarly", 20, false, 270},
                                         MusicCase{"ChannelSilentLater", 200, false, 320}),
                         CaseName);

// zo5's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo5EventWaits = {
    // entry camera; arrival set-up
    {0, 0, 25, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 41, 0},
    {0, 1, 42, 0},
    {0, 1, 43, 0},
    {0, 1, 44, 0},
    {0, 1, 45, 0},
    {0, 1, 46, 0},
    {0, 1, 47, 0},
    {0, 1, 48, 0},
    {0, 1, 49, 0},
    {0, 1, 51, 0},
    {0, 1, 53, 0},
    // volume 194; volume 195
    {0, 2, 69, 0},
    {0, 2, 70, 100},
    {0, 2, 71, 0},
    {0, 2, 72, 70},
    {0, 2, 73, 0},
    {0, 2, 74, 90},
    {0, 2, 75, 0},
    {0, 2, 77, 30},
    {0, 3, 87, 0},
    {0, 3, 88, 100},
    {0, 3, 89, 0},
    {0, 3, 90, 90},
    {0, 3, 91, 0},
    {0, 3, 92, 0},
    {0, 3, 93, 100},
    {0, 3, 94, 0},
    {0, 3, 95, 90},
    {0, 3, 96, 0},
    // the first bus crossing; camera at volume 202; bus pair at volume 191; marker 1160
    {0, 4, 114, 0},
    {0, 4, 115, 100},
    {0, 4, 116, 0},
    {0, 4, 117, 100},
    {0, 4, 118, 0},
    {0, 5, 131, 0, "signalcamera ends in its tick"},
    {0, 6, 140, 100},
    {0, 6, 141, 0},
    {0, 6, 142, 100},
    {0, 6, 143, 0},
    {0, 6, 144, 60},
    {0, 7, 153, 0},
    {0, 7, 154, 600},
    {0, 7, 155, 0},
    // camera at volume 191; the bus combat; the first street fight
    {1, 0, 165, 0, "signalcamera ends in its tick"},
    {1, 1, 183, 100},
    {1, 1, 188, 1},
    {1, 2, 198, 90},
    {1, 2, 199, 0},
    {1, 2, 200, 100},
    {1, 2, 201, 0},
    {1, 2, 202, 0},
    {1, 2, 203, 0},
    {1, 2, 204, 0},
    {1, 2, 207, 90},
    {1, 2, 208, 0},
    // camera at volume 204; volume 197; the second bus crossing; second camera at volume 202;
    // bus pair at volume 192
    {2, 0, 222, 0, "signalcamera ends in its tick"},
    {2, 1, 231, 10},
    {2, 1, 233, 0},
    {2, 1, 234, 100},
    {2, 1, 235, 0},
    {2, 1, 236, 90},
    {2, 1, 237, 0},
    {2, 1, 238, 0},
    {2, 1, 239, 100},
    {2, 1, 240, 0},
    {2, 1, 241, 90},
    {2, 1, 242, 0},
    {2, 2, 259, 0},
    {2, 2, 260, 100},
    {2, 2, 261, 0},
    {2, 2, 262, 100},
    {2, 2, 263, 0},
    {2, 2, 269, 0},
    {2, 3, 278, 0, "signalcamera ends in its tick"},
    {2, 4, 287, 100},
    {2, 4, 288, 0},
    {2, 4, 289, 100},
    {2, 4, 290, 0},
    // camera at volume 192; the second combat stage; the bus timer (a drawn delay); the second
    // street fight; marker 1161
    {3, 0, 296, 0, "signalcamera ends in its tick"},
    {3, 1, 306, 1},
    {3, 2, 320, 0},
    {3, 2, 321, 90},
    {3, 2, 323, 90},
    {3, 3, 334, 90},
    {3, 3, 335, 0},
    {3, 3, 336, 100},
    {3, 3, 337, 0},
    {3, 3, 338, 0},
    {3, 3, 339, 0},
    {3, 3, 340, 0},
    {3, 3, 341, 0},
    {3, 3, 342, 0},
    {3, 3, 343, 90},
    {3, 3, 344, 0},
    {3, 4, 355, 0},
    {3, 4, 356, 600},
    {3, 4, 357, 0},
    // camera at volume 193; volumes 193 and 199
    {4, 0, 365, 0, "signalcamera ends in its tick"},
    {4, 1, 372, 0},
    {4, 1, 373, 100},
    {4, 1, 374, 0},
    {4, 1, 375, 90},
    {4, 1, 376, 0},
    {4, 2, 386, 0},
    {4, 2, 387, 100},
    {4, 2, 388, 0},
    {4, 2, 389, 90},
    {4, 2, 390, 0},
    // the music chain
    {5, 0, 408, 30},
    {5, 0, 410, 120},
    {5, 1, 426, 120},
    {5, 1, 430, 60}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo5Waits = {
    zo5EventWaits,
    {},
    {{0, 1}, {0, 4}, {0, 6}, {0, 7}, {1, 1}, {1, 2}, {2, 2}, {3, 3}, {3, 4}, {5, 0}, {5, 1}},
};

// Single play with the music, the players walking through every volume one after the other
// (191 before 192, 203 before standing in 202) while the beats they start play side by side:
// the reveals, wave 59 cleared after its first start only, the waves of 195 and 197 cleared
// once their blocks have started them again, both crossings, both markers; the music held on
// past its last step.
TEST_F(Zo5, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(zo5).stateFlags = engine::UnitFlagMusic;
  const auto walkThrough = [&](int32_t volume) {
    world().FireVolume(zo5, volume);
    world().SetOccupants(zo5, volume, engine::OccupantPlayerOne);
    Tick();
    world().SetOccupants(zo5, volume, 0);
  };
  LateLevelData::Install(engine_);
  ExpectRoad("zo5", zo5Waits, [&] {
    Tick();
    engine_.Unit(zo5).stateFlags = 0;
    for (int32_t volume : {194, 195, 202, 191, 200, 204, 197, 203, 202, 192, 201, 193, 199})
      walkThrough(volume);
    Clear({510});
    ASSERT_TRUE(RunUntilCalled(Wave(59)));
    Clear({59});  // the first bus crossing starts it again later
    ASSERT_TRUE(RunUntilCalled(Remove(1150)));
    Tick();  // the reveal blocks of 195 and 197 have started their waves again
    Clear({51, 55, 56, 58});
    ASSERT_TRUE(RunUntilCalled(State(1153, 2)));
    ASSERT_TRUE(RunUntilCalled(State(1155, 2)));
    ASSERT_TRUE(RunUntilCalled(State(1161, 1)));
    ASSERT_TRUE(RunUntilCalled(State(1160, 1)));
    Tick();
  });
  EXPECT_EQ(Count(State(1157, 2)), 0) << "volume 191's pair crossed";
  EXPECT_EQ(Count(Wave(59)), 2);
  EXPECT_EQ(Count(Remove(2497)) + Count(Remove(1824)) + Count(Remove(1825)) + Count(Remove(1151)),
            4);
  EXPECT_EQ(MusicCalls(engine_), Joined({firstStep, {backgroundQueued}, secondStep, {nextQueued}}));
}

TEST_F(Zo5, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo5");
}

TEST(Zo5Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(ZO_SCRIPTS, "zo5", 1108,
                             {"zo5cameraintro",
                              "currentcam",
                              "multiplayergateopen",
                              "zo5buscrosspart1",
                              "zo5buscrossone",
                              "display",
                              "buscombat1_ison",
                              "zo5street_fight01",
                              "zo5buscrosspart2",
                              "busrandom02",
                              "zo5street_fight02",
                              "guardarrow",
                              "music_guard01",
                              "musicpass1",
                              "music_guard02",
                              "g_camerastate1",
                              "g_camerastate2",
                              "shield_attach",
                              "breachkaput",
                              "rnd_vo",
                              "voketh",
                              "vodorva",
                              "vo_guard",
                              "sfxalarm",
                              "runonce",
                              "waitingonload",
                              "health_checked",
                              "vohandle",
                              "play",
                              "killwatcher"});
}

}  // namespace
