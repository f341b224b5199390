// em12, the turret yard with PELLOW, loaded from em_scripts.so and played in the stand-in
// engine: the arrival from em11's fist bump, the first wave group and the turret put to rest,
// PELLOW joining, the turret reveal, volume 115 with the partner back and the hack hint, the
// second wave group, PELLOW to the exit and the black fade to em95, PELLOW's death, the
// cameras and terrain signals, and the music.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include <map>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t em12 = engine::unit::em12;
constexpr int32_t em11 = engine::unit::em11;
constexpr int32_t em95 = engine::unit::em95;

// The unit's variables the tests look at.
constexpr int32_t allwaveskilled = 650, stopcrouch = 654, turretready = 656, turretreveal = 662,
                  allyoopdone = 665, turret_near1 = 667, g_camerastate1 = 676, g_camerastate2 = 677;

constexpr int32_t prompt = 561;  // the alley-oop prompt
constexpr int32_t pellow = 563;
constexpr int32_t turret = 564;
constexpr int32_t terminal = 565;
constexpr int32_t firstWaves[] = {1205, 1206, 1209};
constexpr int32_t secondWaves[] = {1202, 1207, 1208};

std::string Spawn(int32_t object) {
  return "SpawnPlacement(placement(17," + std::to_string(object) + "))";
}
std::string Hide(int32_t group, int hidden = 1) {
  return "SetTerrainGroupHidden(group(17," + std::to_string(group) + "), " +
         std::to_string(hidden) + ")";
}
std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string PellowWalksTo(int32_t marker) {
  return "SendMessage(object(563), MsgMoveOrder, {placement(17," + std::to_string(marker) +
         "), 0, 2, 5})";
}
std::string ToTurret(const char* message, int argument) {
  return std::string("SendMessage(object(564), ") + message + ", " + std::to_string(argument) + ")";
}

const std::string failed = "SendMessage(player1, MsgMissionFailed, 0)";
const std::string turretLine =
    "StartVoiceLine(\"vo\\dialog\\em\\DORVA_REACTION_HINT_TURRETS_CONFIDENT01\", 1017)";
const Texts firstGroup = {"StartWave(1205)", "StartWave(1206)", "StartWave(1209)"};
const Texts secondGroup = {"StartWave(1202)", "StartWave(1207)", "StartWave(1208)"};
const Texts hackHint = {"OpenScreen(\"em\")", "BeginScriptedScene()", "ShowHint(21202, 1)",
                        "ShowText(9005)"};

// em12 as the fist bump from em11 brings the players in: its markers and placements, the
// alley-oop prompt standing with the level, the objects of the yard, the hack terminal placed
// far from the players; em95 and em11 present.
class Em12World : public UnitPlay {
 protected:
  void OpenEm12() {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em12", em12));
    sim::World& w = world();
    w.AddUnit(em95);
    w.AddUnit(em11);
    for (int32_t n : {562, 571, 586, 587, 588, prompt, pellow, turret, terminal})
      w.AddPlacement(em12, n);
    w.AddPlacement(em12, 585, {30.0f, 40.0f, 0.0f, 0.0f});
    for (int32_t marker = 597; marker <= 612; ++marker) w.AddPlacement(em12, marker);
    for (int32_t n : {prompt, 566, 567, 568, 569, 570, 613}) w.AddObject(n);
    sim::ObjectState& hackTerminal = w.AddObject(terminal);
    hackTerminal.live = false;
    hackTerminal.record.position = {5000.0f, 0.0f, 0.0f, 0.0f};
    for (int32_t group : {7, 31, 35, 40, 41, 75}) w.AddTerrainGroup(em12, group);
    for (int32_t volume : {112, 113, 115, 116}) w.AddVolume(em12, volume);
    Place(em12, em12);
  }
  void Clear(const int32_t (&waves)[3]) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // Plays the arrival and the first group until PELLOW is in.
  void PlayTheArrival() { TicksUntil(50); }
  // The first group cleared with 569 and 570 standing: the reveal played to its hint and the
  // hint dismissed; the tick the reveal ends.
  int32_t PlayTheReveal() {
    PlayTheArrival();
    Clear(firstWaves);
    const int32_t hint = PlayUntil("ShowHint(21201, 1)", 300);
    Ticks(15);
    PressAdvance();
    return hint < 0 ? -1 : engine_.tick();
  }
};

class Em12 : public Em12World, public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm12()); }
};

template <class Case>
class Em12Cases : public Em12World, public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm12()); }
};

// Both players come in through the fist bump: their entry cameras, the first wave group and the
// prompt taken away, the turret spawned and put to rest 1.0 between orders while its terminal
// spawns, the fist bump's end with the neighbours hidden, and PELLOW 45.0 after the arrival.
const std::map<int32_t, Texts> arrivalRoad = {
    {1, Joined({CameraCalls(em12, 1, 611, 612, 612, 25, 200, 1, 0),
                CameraCalls(em12, 2, 611, 612, 612, 25, 200, 1, 0),
                firstGroup,
                {"RemoveObject(object(561), 1)", Spawn(turret)}})},
    {2, {ToTurret("MsgTurretDeactivate", 0), "SetObjectPart(object(564), 6, 0)", Spawn(terminal)}},
    {3, {ToTurret("MsgTurretWeaponA", 0)}},
    {4, {ToTurret("MsgTurretWeaponB", 0)}},
    {6, {"EndUnitTransition()"}},
    {36,
     {"EndScriptedScene()", Hide(41), Hide(35), "SetUnitHidden(unit(18), 1)",
      "SetUnitHidden(unit(16), 1)", "ShowDebugText(\"HIDDEN\", 60)"}},
    {46, {Spawn(pellow), PellowWalksTo(586)}},
};

TEST_F(Em12, BothPlayersArriveTheFistBumpEndsAndPellowJoinsThem) {
  EXPECT_EQ(RoadTo(100), arrivalRoad);
  EXPECT_TRUE(world().Unit(em95)->hidden);
  EXPECT_TRUE(world().Unit(em11)->hidden);
  EXPECT_TRUE(world().Object(prompt)->gone);
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 1);
}

// Who stands in the unit and when: the set-up, the first group and the turret come with the
// first player in; PELLOW only once both are.
struct Arrival {
  const char* name;
  int32_t one, two;
  int32_t twoArrivesAt;  // 0: never
  int32_t pellowAt;      // 0: never
};
void PrintTo(const Arrival& c, std::ostream* out) { *out << c.name; }

using Em12Arrival = Em12Cases<Arrival>;

TEST_P(Em12Arrival, PellowComes45AfterBothPlayersAreInTheYard) {
  const Arrival& c = GetParam();
  Place(c.one, c.two);
  while (engine_.tick() < 200) {
    if (engine_.tick() + 1 == c.twoArrivesAt) Place(em12, em12);
    Tick();
  }
  EXPECT_EQ(FirstTickOf("StartWave(1205)"), 1);
  EXPECT_EQ(FirstTickOf(ToTurret("MsgTurretDeactivate", 0)), 2);
  EXPECT_EQ(FirstTickOf("EndUnitTransition()"), 6);
  EXPECT_EQ(FirstTickOf(Spawn(pellow)), c.pellowAt == 0 ? -1 : c.pellowAt);
  EXPECT_EQ(Count(Spawn(pellow)), c.pellowAt == 0 ? 0 : 1);
  EXPECT_EQ(Count("StartWave(1205)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Yard, Em12Arrival,
                         ::testing::Values(Arrival{"BothAtOnce", em12, em12, 0, 46},
                                           Arrival{"PlayerTwoLater", em12, em11, 20, 65},
                                           Arrival{"PlayerTwoFirstPlayerOneLater", em11, em12, 20,
                                                   65},
                                           Arrival{"PlayerTwoNever", em12, em11, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em12, TheTurretMissingHoldsItsRestOrdersAtTheirLine) {
  world().AddObject(turret).gone = true;  // its spawn does not bring it yet
  TraceOn();
  Ticks(4);
  EXPECT_TRUE(Contains(TraceNow(), "em12_event01_block22_line 355"));
  EXPECT_EQ(Count(ToTurret("MsgTurretDeactivate", 0)), 0);
  world().Object(turret)->gone = false;
  Tick();
  EXPECT_TRUE(Contains(Did(), ToTurret("MsgTurretDeactivate", 0)));
  Ticks(2);
  EXPECT_EQ(Count(ToTurret("MsgTurretWeaponB", 0)), 1);
}

// The first group cleared while 569 and 570 stand: em95 back, the reveal of the turret with
// PELLOW moving up and DORVA's line, the bars out onto the yard camera, the turret hint held
// until advance, then the prompt spawned and the turret awake.
std::map<int32_t, Texts> RevealRoad(int32_t cleared) {
  return {
      {cleared, {"SetUnitHidden(unit(18), 0)", "RampSoundGroup(9, 50, 30)"}},
      {cleared + 20,
       Joined({{"SetRevealMode(1)"},
               RevealCalls(em12, 609, 610, 22),
               {Hide(31), PellowWalksTo(571), "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                "OpenScreen(\"em\")", turretLine, "PlayVoiceLine(1)"}})},
      {cleared + 81, {"ShowText(0)"}},
      {cleared + 86,
       {"FadeScreenLayer(11, 0, 30)", "SetCameraPosition(placement(17,597), 17, 0)",
        "SetCameraTarget(placement(17,600), 17, 0)",
        "SetCameraThirdMarker(placement(17,598), 17, 0)", "SelectCamera(25, 0)", "ApplyCamera(9)",
        "SetCameraParam(226, 1)", "SetCameraBlend(5)", "SetLetterboxMode(0, 0)",
        "SetScreenLayerEnabled(11, 0)", "EndScriptedScene()", "SetRevealMode(0)"}},
      {cleared + 116,
       {"OpenScreen(\"em\")", "FadeScreenLayer(11, 0, 30)", "BeginScriptedScene()",
        "ShowHint(21201, 1)", "ShowText(9005)"}},
      {cleared + 140,
       {"ShowText(0)", "EndScriptedScene()", "ShowText(0)", "EndScriptedScene()",
        "RampSoundGroup(9, 100, 30)", Spawn(prompt), ToTurret("MsgTurretActivate", 0),
        ToTurret("MsgTurretWeaponA", 1), ToTurret("MsgTurretWeaponB", 1)}},
  };
}

TEST_F(Em12, TheFirstGroupClearedRevealsTheTurretAndWakesIt) {
  PlayTheArrival();
  Clear(firstWaves);
  const int32_t cleared = engine_.tick() + 1;
  EXPECT_EQ(RoadTo(cleared + 300, cleared + 140), RevealRoad(cleared));
  EXPECT_EQ(Var(turretready), 1);
  EXPECT_EQ(Var(turretreveal), 1);
  EXPECT_FALSE(world().Unit(em95)->hidden);
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u) << "set for the reveal, cleared after it";
}

// How 569 and 570 stand when the first group is cleared: the reveal needs both there.
struct Watchers {
  const char* name;
  bool bodyOf569;  // 569 killed where it stands, its body kept
  bool goneOf570;  // 570 gone
  bool reveals;
};
void PrintTo(const Watchers& c, std::ostream* out) { *out << c.name; }

using Em12Watchers = Em12Cases<Watchers>;

TEST_P(Em12Watchers, TheRevealAndTheAlleyOopNeed569And570StillThere) {
  const Watchers& c = GetParam();
  PlayTheArrival();
  if (c.bodyOf569) world().KillInPlace(569);
  if (c.goneOf570) world().KillObject(570);
  Clear(firstWaves);
  Ticks(300);
  EXPECT_EQ(Var(turretready), c.reveals ? 1 : 0);
  EXPECT_EQ(Count("SetUnitHidden(unit(18), 0)"), c.reveals ? 1 : 0);
  EXPECT_EQ(Count(turretLine), c.reveals ? 1 : 0);
  EXPECT_EQ(Count(ToTurret("MsgTurretActivate", 0)), 0) << "the hint waits for advance";
}

INSTANTIATE_TEST_SUITE_P(FirstGroupCleared, Em12Watchers,
                         ::testing::Values(Watchers{"BothStanding", false, false, true},
                                           Watchers{"ABodyStillStands", true, false, true},
                                           Watchers{"OneGone", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each wave of the first group still fighting holds the reveal: the other two cleared bring
// nothing, the last one cleared brings it.
using Em12FirstGroupWave = Em12Cases<int32_t>;

TEST_P(Em12FirstGroupWave, TheRevealWaitsForEveryWaveOfTheFirstGroup) {
  const int32_t standing = GetParam();
  PlayTheArrival();
  for (int32_t wave : firstWaves)
    if (wave != standing) world().ClearWave(wave);
  Ticks(100);
  EXPECT_EQ(Var(turretready), 0);
  EXPECT_EQ(Count("SetUnitHidden(unit(18), 0)"), 0);
  world().ClearWave(standing);
  Ticks(2);
  EXPECT_EQ(Var(turretready), 1);
  EXPECT_EQ(Count("SetUnitHidden(unit(18), 0)"), 1);
}

INSTANTIATE_TEST_SUITE_P(FirstGroup, Em12FirstGroupWave, ::testing::ValuesIn(firstWaves));

TEST_F(Em12, Volume115BringsThePartnerBackAndTheHackHintOnce) {
  PlayTheArrival();
  world().FireVolume(em12, 115);
  TraceOn();
  Tick();
  EXPECT_EQ(Did(), Joined({{"SetPartnerJoined(1)", "RampSoundGroup(39, 100, 30)",
                            "RampSoundGroup(66, 100, 30)", "RampSoundGroup(6, 100, 30)",
                            "SetPlayerCrouch(player1, 0)"},
                           hackHint}));
  EXPECT_TRUE(Contains(TraceNow(), "em12_event01_block20_line 0"))
      << "the block has a line cursor but no wait";
  EXPECT_EQ(Var(stopcrouch), 1);
  EXPECT_EQ(Var(allyoopdone), 1);
  Ticks(15);
  PressAdvance();
  EXPECT_TRUE(ContainsRun(Did(), {"ShowText(0)", "EndScriptedScene()", "ShowText(0)"}));
  Ticks(30);
  EXPECT_EQ(Count("SetPartnerJoined(1)"), 1);
  EXPECT_EQ(Count("ShowHint(21202, 1)"), 1);
}

// After volume 115, 569 and 570 down bring the second group 25.0 later, dead or gone.
struct SecondGroup {
  const char* name;
  bool bodies;  // killed where they stand
  bool volume115;
  bool starts;
};
void PrintTo(const SecondGroup& c, std::ostream* out) { *out << c.name; }

using Em12SecondGroup = Em12Cases<SecondGroup>;

TEST_P(Em12SecondGroup, The569And570DownAfterVolume115BringTheSecondGroup) {
  const SecondGroup& c = GetParam();
  PlayTheArrival();
  if (c.volume115) {
    world().FireVolume(em12, 115);
    Tick();
  }
  for (int32_t n : {569, 570}) {
    if (c.bodies) {
      world().KillInPlace(n);
    } else {
      world().KillObject(n);
    }
  }
  Tick();
  const int32_t down = engine_.tick();
  Ticks(60);
  EXPECT_EQ(FirstTickOf("StartWave(1202)"), c.starts ? down + 25 : -1);
  if (c.starts) {
    EXPECT_TRUE(ContainsRun(DidOn(down + 25), secondGroup));
  }
  EXPECT_EQ(Count("RemoveObject(object(561), 1)"), 1) << "the prompt was gone already";
}

INSTANTIATE_TEST_SUITE_P(Watchers, Em12SecondGroup,
                         ::testing::Values(SecondGroup{"Gone", false, true, true},
                                           SecondGroup{"Bodies", true, true, true},
                                           SecondGroup{"BeforeVolume115", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em12, TheClearedSecondGroupSendsPellowToTheExitAndSetsTheYardObjectsOff) {
  PlayTheArrival();
  Clear(secondWaves);
  Tick();
  const int32_t cleared = engine_.tick();
  EXPECT_EQ(Var(allwaveskilled), 1);
  EXPECT_EQ(Did(), Texts{}) << "the yard is clear, and the alley-oop prompt does not come back";
  Tick();
  EXPECT_EQ(Did(),
            (Texts{PellowWalksTo(587), PellowWalksTo(588), "SendMessage(player2, MsgSetAiMode, 0)",
                   "SetPartnerJoined(1)", "SetPlayerCrouch(player1, 0)", "SetPlayerTwoLinked(1)"}));
  EXPECT_EQ(PlayUntil(State(566, 0)), cleared + 2);
  EXPECT_EQ(PlayUntil(State(567, 0)), cleared + 17);
  EXPECT_EQ(PlayUntil(State(568, 0)), cleared + 32);
  EXPECT_EQ(PlayUntil(State(613, 3)), cleared + 47);
  Ticks(50);
  EXPECT_EQ(Count(Spawn(prompt)), 0);
  EXPECT_EQ(Var(allyoopdone), 0);
  EXPECT_EQ(Count(PellowWalksTo(588)), 1);
}

// Volume 116 once the yard is clear: either player standing in it (on the first bit of their
// pair) leads to em95 behind a black fade.
struct Exit {
  const char* name;
  int32_t occupants;
  bool leaves;
};
void PrintTo(const Exit& c, std::ostream* out) { *out << c.name; }

using Em12Exit = Em12Cases<Exit>;

TEST_P(Em12Exit, EitherPlayerInVolume116LeadsToEm95OnceTheYardIsClear) {
  const Exit& c = GetParam();
  PlayTheArrival();
  world().SetOccupants(em12, 116, c.occupants);
  Ticks(20);
  EXPECT_EQ(Count("GoToUnit(\"Em95\")"), 0) << "not before the second group is cleared";
  Clear(secondWaves);
  Tick();
  const int32_t cleared = engine_.tick();
  Ticks(30);
  EXPECT_EQ(FirstTickOf("FadeScreenLayer(10, 100, 15)"), c.leaves ? cleared : -1);
  EXPECT_EQ(FirstTickOf("GoToUnit(\"Em95\")"), c.leaves ? cleared + 15 : -1);
  EXPECT_EQ(Count("GoToUnit(\"Em95\")"), c.leaves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Volume116, Em12Exit,
                         ::testing::Values(Exit{"PlayerOne", 1, true}, Exit{"PlayerTwo", 4, true},
                                           Exit{"Both", 5, true},
                                           Exit{"PlayerOneOnItsSecondBitOnly", 2, false},
                                           Exit{"PlayerTwoOnItsSecondBitOnly", 8, false},
                                           Exit{"Nobody", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The alley-oop used: in single play the partner left below is warped to marker 585 135.0
// later; in co-op the partner climbs on. Either way the wall's collision goes.
using Em12Boost = Em12Cases<int32_t>;

TEST_P(Em12Boost, ThePartnerIsWarpedAwayFromTheWallOnlyInSinglePlay) {
  const int32_t coop = GetParam();
  world().coop = coop;
  ASSERT_GT(PlayTheReveal(), 0);
  // The stand-in keeps a removed object gone; the engine's spawn brings the prompt back.
  sim::ObjectState& used = *world().Object(prompt);
  used.gone = false;
  used.live = true;
  used.attributes[engine::AttrUseState] = 1;
  Tick();
  const int32_t boost = engine_.tick();
  EXPECT_TRUE(Contains(Did(), Hide(7)));
  const Texts warp = {"MakePositionParam(scratchPosition)",
                      "SendMessage(player2, MsgWarpToPosition, position(30, 40, 0))",
                      "SetObjectUnit(player2, 17)"};
  Ticks(200);
  EXPECT_EQ(ContainsRun(DidOn(boost + 135), warp), coop == 0);
  EXPECT_EQ(Count("SendMessage(player2, MsgWarpToPosition, position(30, 40, 0))"),
            coop == 0 ? 1 : 0);
  EXPECT_EQ(Count(Hide(7)), 1);
}

INSTANTIATE_TEST_SUITE_P(Session, Em12Boost, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Coop" : "Single"; });

TEST_F(Em12, PellowsDeathIsReportedAtOnceAndFailsTheMission45Later) {
  PlayTheArrival();
  world().KillInPlace(pellow);
  Tick();
  const int32_t died = engine_.tick();
  EXPECT_EQ(Did(), (Texts{"ReportGameEvent(47)", "NotifyEscortDead()"}));
  EXPECT_EQ(PlayUntil(failed), died + 45);
  Ticks(100);
  EXPECT_EQ(Count(failed), 1);
  EXPECT_EQ(Count("NotifyEscortDead()"), 1);
}

TEST_F(Em12, PellowRemovedWithoutDyingIsNotReported) {
  PlayTheArrival();
  world().Object(pellow)->live = false;
  world().Object(pellow)->gone = true;
  Ticks(100);
  EXPECT_EQ(Count("NotifyEscortDead()"), 0);
  EXPECT_EQ(Count(failed), 0);
}

TEST_F(Em12, TheDestroyedTurretTakesTerrainGroup75Away) {
  PlayTheArrival();
  Ticks(10);
  EXPECT_EQ(Count(Hide(75)), 0);
  world().Object(turret)->attributes[engine::AttrDestroyed] = 1;
  Tick();
  EXPECT_TRUE(Contains(Did(), Hide(75)));
  Ticks(10);
  EXPECT_EQ(Count(Hide(75)), 1);
  EXPECT_EQ(Var(turret_near1), 0);
}

// A player standing in volume 112, 113 or 115 gets that volume's camera, and terrain groups are
// hidden and shown in that player's view, on every tick.
struct Signal {
  const char* name;
  int32_t volume;
  int32_t occupants;
  int view;
  int pos, target, third, param226, blend;
  int32_t cameraState;
  std::vector<std::pair<int32_t, int>> groups;  // (group, hidden) in block order
};
void PrintTo(const Signal& c, std::ostream* out) { *out << c.name; }

using Em12Signal = Em12Cases<Signal>;

TEST_P(Em12Signal, APlayerInAVolumeGetsItsCameraAndItsTerrainGroups) {
  const Signal& c = GetParam();
  TicksUntil(40);
  world().SetOccupants(em12, c.volume, c.occupants);
  Texts expected =
      CameraCalls(em12, c.view, c.pos, c.target, c.third, 25, 200, c.param226, c.blend);
  for (const auto& [group, hidden] : c.groups) {
    expected = Joined({expected,
                       {"SelectPlayerView(" + std::to_string(c.view) + ")", Hide(group, hidden),
                        "SelectPlayerView(0)"}});
  }
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(), expected) << "tick " << engine_.tick();
  }
  EXPECT_EQ(Var(c.view == 1 ? g_camerastate1 : g_camerastate2), c.cameraState);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, Em12Signal,
    ::testing::Values(
        Signal{"PlayerOneIn112", 112, 1, 1, 597, 600, 598, 0, 15, 1, {{41, 1}, {40, 0}, {35, 1}}},
        Signal{"PlayerTwoIn113", 113, 4, 2, 601, 608, 602, 1, 15, 2, {{40, 1}, {41, 0}, {35, 0}}},
        Signal{"PlayerOneIn115", 115, 1, 1, 601, 608, 602, 1, 0, 1, {{40, 1}, {41, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The music: the unit's track with the music flag, em1's background queued; once the yard is
// clear the background alone and the lift's track queued.
TEST_F(Em12, TheMusicChangesOnceTheYardIsClear) {
  TickWithMusicFlag();
  EXPECT_TRUE(
      ContainsRun(Did(), {"RampSoundGroup(16, 100, 30)", "SetMusicChannel(0, \"MX_EM5_01\", 0, 5)",
                          "SetMusicChannel(1, \"\", 15, 0)"}));
  Clear(secondWaves);  // cleared before the first track has queued its follower
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"BG_EM1_01\", 0)"), 31);
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_EM1_01\", 0, 5)", "SetMusicChannel(0, \"\", 90, 0)"}))
      << "the second step follows on the same tick";
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"MX_Elevator_02\", 0)"), 121);
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_EM5_01\", 0, 5)"), 1);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM1_01\", 0, 5)"), 1);
}

// em12's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable em12EventWaits = {
    // the entry camera; the arrival
    {0, 0, 31, 0},
    {0, 1, 46, 0},
    {0, 1, 47, 0},
    {0, 1, 48, 0},
    {0, 1, 55, 0},
    {0, 1, 56, 0},
    // the cameras and terrain signals of volumes 112, 113 and 115
    {1, 0, 75, 0, "signalcamera ends every start in its tick"},
    {1, 1, 79, 0, "the terrain signal ends every start in its tick"},
    {1, 2, 80, 0, "the terrain signal ends every start in its tick"},
    {1, 3, 84, 0, "signalcamera ends every start in its tick"},
    {1, 4, 88, 0, "the terrain signal ends every start in its tick"},
    {1, 5, 89, 0, "the terrain signal ends every start in its tick"},
    {1, 6, 96, 0, "signalcamera ends every start in its tick"},
    {1, 7, 100, 0, "the terrain signal ends every start in its tick"},
    {1, 8, 101, 0, "the terrain signal ends every start in its tick"},
    {1, 9, 106, 0, "the terrain signal ends every start in its tick"},
    {1, 10, 107, 0, "the terrain signal ends every start in its tick"},
    // PELLOW in and to the exit; the two wave groups; the partner off the wall; the gate
    {1, 11, 120, 45},
    {1, 11, 122, 0},
    {1, 12, 142, 0},
    {1, 13, 151, 0},
    {1, 14, 171, 0},
    {1, 15, 186, 25},
    {1, 15, 190, 0},
    {1, 17, 215, 135},
    {1, 17, 216, 0},
    {1, 18, 225, 0},
    // the turret reveal
    {1, 19, 246, 0},
    {1, 19, 250, 20},
    {1, 19, 251, 0},
    {1, 19, 253, 0},
    {1, 19, 255, 0},
    {1, 19, 257, 0},
    {1, 19, 260, 0},
    {1, 19, 262, 0},
    {1, 19, 263, 60},
    {1, 19, 274, 5},
    {1, 19, 275, 0},
    {1, 19, 277, 30},
    {1, 19, 287, 0},
    // the hack hint; the turret at rest, awake and destroyed
    {1, 21, 333, 0},
    {1, 22, 354, 1},
    {1, 22, 355, 0},
    {1, 22, 356, 1},
    {1, 22, 357, 0},
    {1, 22, 358, 1},
    {1, 22, 359, 0},
    {1, 23, 369, 0},
    {1, 24, 381, 0},
    // the second group cleared; the exit; PELLOW's death
    {1, 25, 400, 1},
    {1, 25, 402, 0},
    {1, 25, 405, 0},
    {1, 25, 406, 15},
    {1, 25, 407, 0},
    {1, 25, 408, 15},
    {1, 25, 409, 0},
    {1, 25, 410, 15},
    {1, 25, 412, 0},
    {1, 27, 447, 15},
    {1, 28, 464, 45},
    // the music
    {2, 0, 484, 30},
    {2, 1, 498, 90}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const UnitWaits em12Waits = {em12EventWaits,
                             {},
                             {{0, 1},
                              {1, 11},
                              {1, 12},
                              {1, 13},
                              {1, 14},
                              {1, 15},
                              {1, 17},
                              {1, 18},
                              {1, 19},
                              {1, 21},
                              {1, 22},
                              {1, 23},
                              {1, 24},
                              {1, 25},
                              {1, 27},
                              {2, 0},
                              {2, 1}}};

// The turret yard with the music flag up throughout and the level's objects, terrain and units
// turning up late: the arrival, PELLOW in, the first group cleared and the turret revealed, the
// alley-oop's prompt used, the players through volumes 112, 113 and 115, the turret destroyed,
// 569 and 570 down and the second group cleared, PELLOW to the exit and volume 116 into em95.
TEST_F(Em12, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em12).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  const auto pressUntil = [&](const std::string& call) {
    for (int i = 0; i < 30 && Count(call) == 0; ++i) {
      Ticks(4);
      PressAdvance();  // the hint read
    }
  };
  ExpectRoad("em12", em12Waits, [&] {
    ASSERT_GT(PlayUntil(PellowWalksTo(586), 200), 0);
    Clear(firstWaves);
    ASSERT_GT(PlayUntil("ShowHint(21201, 1)", 400), 0);
    pressUntil(Spawn(prompt));
    ASSERT_EQ(Count(Spawn(prompt)), 1);
    sim::ObjectState& used = *world().Object(prompt);  // the engine's spawn brings it back
    used.gone = false;
    used.live = true;
    used.attributes[engine::AttrUseState] = 1;  // used, and so it stays until it is taken away
    ASSERT_GT(PlayUntil("SetObjectUnit(player2, 17)", 300), 0);
    for (int32_t volume : {112, 113}) {
      world().SetOccupants(em12, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
      Ticks(5);
      world().SetOccupants(em12, volume, 0);
    }
    world().Object(turret)->attributes[engine::AttrDestroyed] = 1;
    world().SetOccupants(em12, 115, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em12, 115);
    ASSERT_GT(PlayUntil("ShowHint(21202, 1)", 20), 0);
    pressUntil("SetTerrainGroupHidden(group(17,75), 1)");
    Ticks(16);
    PressAdvance();  // the hack hint read
    Ticks(10);
    world().SetOccupants(em12, 115, 0);
    for (int32_t n : {569, 570}) world().KillInPlace(n);
    ASSERT_GT(PlayUntil(secondGroup.back(), 100), 0);
    Ticks(20);
    Clear(secondWaves);
    ASSERT_GT(PlayUntil(State(613, 3), 200), 0);
    world().SetOccupants(em12, 116, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil("GoToUnit(\"Em95\")", 40), 0);
    Ticks(40);
  });
}

TEST(Em12Module, HandsOutItsVariableTableInOrder) {
  ExpectConsecutiveVariables(EM_SCRIPTS, "em12", 648,
                             {"unit_init",
                              "pellowcomesin",
                              "allwaveskilled",
                              "pellowmovestoexit1",
                              "pellowmovestoexit2",
                              "enemywaveone",
                              "stopcrouch",
                              "finalwave",
                              "turretready",
                              "spawnalleyoop",
                              "alleyguard1",
                              "showicon1",
                              "movepartnerawayfromwall",
                              "remove_gating_coll",
                              "turretreveal",
                              "vohandle",
                              "hacktut",
                              "allyoopdone",
                              "turretson",
                              "turret_near1",
                              "hack_prompt_destroyed1",
                              "turretsactivate",
                              "turret_destroyed",
                              "warp_away",
                              "pellowisdead",
                              "mxguard1",
                              "musicpass1",
                              "mxguard2",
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
                              "play",
                              "killwatcher"});
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em12, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  ExpectOnlyTheVersionMessage("em12");
}

}  // namespace
