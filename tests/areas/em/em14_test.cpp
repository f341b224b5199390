// em14, the hostage fight before em15, loaded from em_scripts.so and played in the stand-in
// engine: the set-up with the partner pulled in and the ambient lines, the friends registered
// around it, the two hostage stages and their rescues, the hostages' deaths, the cameras, the
// shield pickup and the shields taken at volume 131, PELLOW's dialogue and the co-op gate, and
// the music.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::FirstMissing;
using area_test::Joined;
using area_test::Texts;
using area_test::TracedBlocks;
// The unit the script under test drives; tests put players into it with Place to start its blocks.
constexpr int32_t em14 = engine::unit::em14;
// A unit other than em14: a player placed here stands outside the unit the script watches, as in
// SetUp's default and the partner's starting unit in the arrival cases.
constexpr int32_t em94 = engine::unit::em94;

// Variables the tests read.
constexpr int32_t vohandle = 785, enemiesareon = 793, hostagesave1 = 794, currentcam = 797,
                  destroyshield = 4073, dialogflag = 801, multigateopen = 802, musicpass1 = 804,
                  g_camerastate1 = 805;

// The position of placement 4145; the pulled-in partner is warped here, which the log prints as
// position(30, 40, 0).
constexpr engine::Vec4 startMarker = {30.0f, 40.0f, 0.0f, 0.0f};
// Where object 710 stands; putting player one on this spot is what makes the script hand him the
// shield object 709.
constexpr engine::Vec4 shieldPickupSpot = {1000.0f, 0.0f, 0.0f, 0.0f};

// Builds the em14 world each test plays in; tests then move players, fire volumes, clear waves or
// kill objects and check the calls the script logs per tick.
class Em14 : public ::testing::Test, public area_test::UnitPlay {
 protected:
  // Opens the module first, because the world and its placements only exist once Open has
  // succeeded.
  void SetUp() override {
    // ASSERT_NO_FATAL_FAILURE ends SetUp here when Open fails, so no test runs against a
    // half-built world.
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em14", em14));
    sim::World& w = world();
    w.AddUnit(em14);
    w.AddPlacement(em14, 4145, startMarker);
    // The hostages 711 to 713 and their prompts 706 to 708 spawn from these placements, 722 is
    // where a rescued hostage walks, and 737 to 740 feed the volume cameras.
    for (int32_t marker : {706, 707, 708, 711, 712, 713, 722, 737, 738, 739, 740})
      w.AddPlacement(em14, marker);
    w.AddObject(709);
    w.AddObject(710).record.position = shieldPickupSpot;
    // Objects the script switches: 733 and 734 after the first wave is cleared, 735 and 736 around
    // the closing dialogue.
    for (int32_t object : {733, 734, 735, 736}) w.AddObject(object);
    for (int32_t volume : {131, 132, 133, 134}) w.AddVolume(em14, volume);
    // Group 20 is the terrain the co-op gate hides once both players are in.
    w.AddTerrainGroup(em14, 20);
    // Player one in em14 and player two outside; tests that need another start call Place again
    // before ticking.
    Place(em14, em94);
  }
  // Both players in the unit and the set-up over.
  void AfterTheSetUp() {
    // Puts both players in so the set-up's pull-in is not needed and the later blocks see both
    // players present.
    Place(em14, em14);
    // The set-up's calls fall on ticks 1 to 4, as the arrival test shows, so five ticks leave
    // every later check free of them.
    Ticks(5);
  }
};

// Friendlies 9, 10 and 11 are the numbers the hostage cases give hostages 711, 712 and 713, and
// the numbers ReportFriendlyDeath uses.
const Texts registerFriends = {"RegisterFriendly(9)", "RegisterFriendly(10)",
                               "RegisterFriendly(11)"};
// The set-up's first voice line; its count staying 0 is how a test shows the set-up never started.
const std::string firstAmbientLine =
    "StartVoiceLine(\"vo\\dialog\\Banter\\DORVA_L02_AMBIENT_001\", 1021)";

// Who walks in first: the camera that player gets, and how the partner is pulled in.
struct ArrivalCase {
  // Printed by PrintTo and used as the test's suffix.
  const char* name;
  // The units the two players are placed in before the first tick; exactly one of them is em14.
  int16_t playerOneUnit, playerTwoUnit;
  // The player number passed to CameraCalls: the player already in em14 gets the entry camera.
  int view;
  // The calls that copy the camera and state across and warp the other player to the start marker.
  Texts pullIn;
};
// Lets gtest print a case by its name instead of its raw bytes in failure messages.
void PrintTo(const ArrivalCase& c, std::ostream* out) { *out << c.name; }

class Em14Arrival : public Em14, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Em14Arrival, TheFirstPlayerInStartsTheSetUpAndTheFriendsAreRegisteredAroundIt) {
  const ArrivalCase& c = GetParam();
  // Replaces SetUp's placement with the case's, before any tick has run.
  Place(c.playerOneUnit, c.playerTwoUnit);
  // Keyed by tick; the map is compared whole, so these four ticks are expected to carry every call
  // up to tick 30.
  const std::map<int32_t, Texts> expected = {
      {1, Joined({CameraCalls(em14, c.view, 737, 738, 738, 25, 200, 1, 90),
                  c.pullIn,
                  {"RampSoundGroup(6, 50, 30)", firstAmbientLine, "PlayVoiceLine(1)"},
                  registerFriends})},
      {2,
       {"StartVoiceLine(\"vo\\dialog\\Banter\\KETH_L02_AMBIENT_001\", 1021)", "PlayVoiceLine(2)"}},
      {3,
       {"StartVoiceLine(\"vo\\dialog\\Banter\\DORVA_L02_AMBIENT_002\", 1021)", "PlayVoiceLine(3)"}},
      // The set-up clears the friends' flags at its end, so they are registered a second time.
      {4, Joined({{"RampSoundGroup(6, 100, 30)"}, registerFriends})},
  };
  // Both players end in em14: the SetObjectUnit call in pullIn is what moved the one who was
  // outside.
  EXPECT_EQ(PlayTo(30), expected);
  EXPECT_EQ(world().Player(1).record.unitNumber, em14);
  EXPECT_EQ(world().Player(2).record.unitNumber, em14);
}

// The two cases mirror each other: whoever is in em14 keeps his camera and state and has them
// copied to the other, who is warped to the start marker.
INSTANTIATE_TEST_SUITE_P(
    FirstIn, Em14Arrival,
    ::testing::Values(ArrivalCase{"PlayerOne",
                                  em14,
                                  em94,
                                  1,
                                  {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)",
                                   "MakePositionParam(scratchPosition)",
                                   "SendMessage(player2, MsgWarpToPosition, position(30, 40, 0))",
                                   "SetObjectUnit(player2, 21)"}},
                      ArrivalCase{"PlayerTwo",
                                  em94,
                                  em14,
                                  2,
                                  {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)",
                                   "MakePositionParam(scratchPosition)",
                                   "SendMessage(player1, MsgWarpToPosition, position(30, 40, 0))",
                                   "SetObjectUnit(player1, 21)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With nobody in em14 three ticks pass without the friends registered or the first line started.
TEST_F(Em14, TheFriendsWaitForPlayerOneInTheUnit) {
  Place(em94, em94);
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(9)"), 0);
  EXPECT_EQ(Count(firstAmbientLine), 0) << "the set-up waits for a player in the unit";
}

// A hostage stage: the volume that starts it, its wave and hostages, and the save prompts that
// come a moment later.
struct StageCase {
  const char* name;
  // The volume whose firing starts the stage.
  int32_t volume;
  // The calls logged on the tick the volume fires: the wave and the hostages spawned.
  Texts start;
  // The prompt spawns that follow one tick later, from the stage's wait of 1.0.
  Texts prompts;
  // The value currentcam holds once the stage has started: 0 for the first stage, 2 for the
  // second.
  int32_t currentCam;
};
void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

class Em14Stage : public Em14, public ::testing::WithParamInterface<StageCase> {};

// The stage starts on the firing tick, its prompts come on the next, and twenty more ticks repeat
// none of either.
TEST_P(Em14Stage, TheVolumeStartsTheWaveWithItsHostagesAndTheirPromptsOnce) {
  const StageCase& c = GetParam();
  AfterTheSetUp();
  world().FireVolume(em14, c.volume);
  // FireVolume takes effect on the next tick, so the stage's calls are that tick's Did().
  Tick();
  EXPECT_EQ(Did(), c.start);
  EXPECT_EQ(Var(enemiesareon), 1);
  EXPECT_EQ(Var(currentcam), c.currentCam);
  Tick();
  EXPECT_EQ(Did(), c.prompts) << "the rescues start 1.0 later";
  Ticks(20);
  // Count looks over the whole log, so a second firing of the stage would show as a count of 2.
  for (const std::string& call : Joined({c.start, c.prompts})) EXPECT_EQ(Count(call), 1) << call;
}

// Volume 132 starts wave 1401 with one hostage, volume 133 starts wave 1402 with two; the prompts
// 708, 707 and 706 belong to hostages 711, 712 and 713 in that order.
INSTANTIATE_TEST_SUITE_P(
    Volumes, Em14Stage,
    ::testing::Values(StageCase{"First",
                                132,
                                {"StartWave(1401)", "SpawnPlacement(placement(21,711))"},
                                {"SpawnPlacement(placement(21,708))"},
                                0},
                      StageCase{"Second",
                                133,
                                {"StartWave(1402)", "SpawnPlacement(placement(21,712))",
                                 "SpawnPlacement(placement(21,713))"},
                                {"SpawnPlacement(placement(21,707))",
                                 "SpawnPlacement(placement(21,706))"},
                                2}),
    [](const auto& info) { return std::string(info.param.name); });

// A hostage: the volume of its stage, its object and save prompt, and the variable its rescue
// sets.
struct HostageCase {
  const char* name;
  // The volume of the hostage's stage, fired to spawn it.
  int32_t volume;
  int32_t hostage;
  // The prompt object the player uses to save this hostage.
  int32_t prompt;
  // The variable the rescue sets: 794 is hostagesave1, 798 hostagesave2 and 799 hostagesave3 in
  // the module's table.
  int32_t saved;
  // The number this hostage has in RegisterFriendly and ReportFriendlyDeath.
  int32_t friendly;
};
void PrintTo(const HostageCase& c, std::ostream* out) { *out << c.name; }

// Shared by both hostage tests through one instantiation.
const auto hostageCases = ::testing::Values(HostageCase{"Hostage711", 132, 711, 708, 794, 9},
                                            HostageCase{"Hostage712", 133, 712, 707, 798, 10},
                                            HostageCase{"Hostage713", 133, 713, 706, 799, 11});

class Em14Hostage : public Em14, public ::testing::WithParamInterface<HostageCase> {
 protected:
  // Formats an object as the log prints it, so expected calls can be built from numbers.
  std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
};

TEST_P(Em14Hostage, AHostageWhosePromptIsUsedIsSavedAndWalksToTheRescueMarker) {
  const HostageCase& c = GetParam();
  AfterTheSetUp();
  world().FireVolume(em14, c.volume);
  // Three ticks reach past the tick the prompts spawn on, so the prompt object exists to be used.
  Ticks(3);
  // A scripted state of 2 on the prompt object is what the script reads as the prompt used.
  world().Object(c.prompt)->attributes[engine::AttrScriptedState] = 2;
  Tick();
  EXPECT_EQ(Var(c.saved), 1);
  const std::string walk =
      "SendMessage(" + Object(c.hostage) + ", MsgMoveOrder, {placement(21,722), 0, 2, 5})";
  // PlayUntil yields the tick the call was seen on and nothing above 0 when it is not seen within
  // 200 ticks.
  EXPECT_GT(PlayUntil(walk, 200), 0);
  // The other two save variables stay 0, so one prompt saves one hostage only.
  for (int32_t other : {794, 798, 799}) {
    if (other != c.saved) {
      EXPECT_EQ(Var(other), 0) << "only this hostage is saved";
    }
  }
}

TEST_P(Em14Hostage, AHostageFoundDeadIsReportedOnceAndOneGoneUnseenIsNot) {
  const HostageCase& c = GetParam();
  const std::string report = "ReportFriendlyDeath(" + std::to_string(c.friendly) + ")";
  AfterTheSetUp();
  world().FireVolume(em14, c.volume);
  Ticks(3);
  // KillInPlace leaves the dead hostage standing where the script can find it, unlike KillObject
  // below.
  world().KillInPlace(c.hostage);
  Tick();
  EXPECT_TRUE(Contains(Did(), report));
  Ticks(5);
  // Five more ticks with the body still there bring no second report.
  EXPECT_EQ(Count(report), 1);
  // Only this hostage's friendly number is reported.
  for (int friendly : {9, 10, 11}) {
    if (friendly != c.friendly) {
      EXPECT_EQ(Count("ReportFriendlyDeath(" + std::to_string(friendly) + ")"), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hostages, Em14Hostage, hostageCases,
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em14, AHostageGoneWithoutBeingSeenDeadIsNotReported) {
  AfterTheSetUp();
  world().FireVolume(em14, 132);
  Ticks(3);
  // KillObject takes the hostage out of the game at once, so the script never finds a dead hostage
  // to report.
  world().KillObject(711);  // gone from the game at once
  Ticks(5);
  EXPECT_EQ(Count("ReportFriendlyDeath(9)"), 0);
}

TEST_F(Em14, TheClearedFirstWaveCyclesObjects733And734Over600) {
  AfterTheSetUp();
  world().FireVolume(em14, 132);
  Ticks(3);
  // Clearing the wave shows on the next tick, the one cleared is read from.
  world().ClearWave(1401);
  Tick();
  const int32_t cleared = engine_.tick();
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(733), MsgSetObjectState, 0)",
                          "SendMessage(object(734), MsgSetObjectState, 0)"}));
  // 733's state 1 comes 600 ticks after the states went to 0, the block's timed wait of 600 in the
  // wait table.
  EXPECT_EQ(PlayUntil("SendMessage(object(733), MsgSetObjectState, 1)", 700) - cleared, 600);
  EXPECT_EQ(Did(), (Texts{"SendMessage(object(733), MsgSetObjectState, 1)",
                          "SendMessage(object(734), MsgSetObjectState, 1)"}));
}

// Volume 131 takes both players' shields on its firing tick, sets destroyshield, and five more
// ticks take none again.
TEST_F(Em14, Volume131TakesBothShieldsOnce) {
  AfterTheSetUp();
  world().FireVolume(em14, 131);
  Tick();
  EXPECT_EQ(Did(), (Texts{"RemoveShield(player1)", "RemoveShield(player2)"}));
  EXPECT_EQ(Var(destroyshield), 1);
  Ticks(5);
  EXPECT_EQ(Count("RemoveShield(player1)"), 1);
}

// Standing on the pickup spot gives player one object 709 and switches the pickup 710 to state 0,
// once only.
TEST_F(Em14, TheShieldGoesToThePlayerWhoReachesThePickupOnce) {
  AfterTheSetUp();
  world().Player(1).record.position = shieldPickupSpot;
  Tick();
  EXPECT_EQ(Did(), (Texts{"GiveShield(player1, object(709))",
                          "SendMessage(object(710), MsgSetObjectState, 0)"}));
  Ticks(5);
  EXPECT_EQ(Count("GiveShield(player1, object(709))"), 1);
}

// A player standing in a volume, whether the volume has fired, and the camera given.
struct ZoneCase {
  const char* name;
  int32_t volume;
  // The volume's occupant mask, as the cases use it: 0x1 for player one, 0x4 for player two.
  int32_t occupants;
  bool fired;
  // Empty for a case that gets no camera at all.
  Texts camera;  // empty: none
};
void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.name; }

class Em14Zone : public Em14, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(Em14Zone, ThePlayersCameraIsSetOnEveryTickThePlayerStandsInTheZone) {
  const ZoneCase& c = GetParam();
  AfterTheSetUp();
  world().SetOccupants(em14, c.volume, c.occupants);
  if (c.fired) world().FireVolume(em14, c.volume);
  // Two ticks: the camera is expected on each of them, not only on the first.
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(), c.camera);
  }
}

// Volume 133 gives cameras 739 and 740 without being fired; volume 134 gives 737 and 738 only once
// it has fired and someone stands in it.
INSTANTIATE_TEST_SUITE_P(
    Volumes, Em14Zone,
    ::testing::Values(ZoneCase{"PlayerOneIn133", 133, 0x1, false,
                               CameraCalls(em14, 1, 739, 740, 740, 25, 200, 0, 60)},
                      ZoneCase{"PlayerTwoIn133", 133, 0x4, false,
                               CameraCalls(em14, 2, 739, 740, 740, 25, 200, 0, 60)},
                      ZoneCase{"PlayerOneIn134Fired", 134, 0x1, true,
                               CameraCalls(em14, 1, 737, 738, 738, 25, 200, 0, 60)},
                      ZoneCase{"PlayerTwoIn134Fired", 134, 0x4, true,
                               CameraCalls(em14, 2, 737, 738, 738, 25, 200, 0, 60)},
                      ZoneCase{"PlayerOneIn134NotFired", 134, 0x1, false, {}},
                      ZoneCase{"Fired134Empty", 134, 0x0, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Volume 134 fired with player one inside sets g_camerastate1 to 2.
TEST_F(Em14, Volume134GivesPlayerOnesCameraState2) {
  AfterTheSetUp();
  world().FireVolume(em14, 134);
  world().SetOccupants(em14, 134, 0x1);
  Tick();
  EXPECT_EQ(Var(g_camerastate1), 2);
}

// Where player two stands when PELLOW's dialogue ends, and when the gate then opens.
struct GateCase {
  const char* name;
  int16_t playerTwoUnit;
  // 0 means player two is already in when the dialogue ends.
  int32_t enterAfter;  // ticks after the dialogue's end at which player two comes in
};
void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class Em14Gate : public Em14, public ::testing::WithParamInterface<GateCase> {};

// Both shields taken and the gate's terrain hidden, in this order on one tick.
const Texts gateOpens = {"RemoveShield(player1)", "RemoveShield(player2)",
                         "SetTerrainGroupHidden(group(21,20), 1)"};

TEST_P(Em14Gate, PellowsDialogueOpensTheGateOnTheFirstTickBothPlayersStandInTheUnit) {
  const GateCase& c = GetParam();
  AfterTheSetUp();
  // The log position from which DidSince collects the dialogue's calls.
  const std::size_t mark = engine_.Mark();
  world().ClearWave(1402);
  Tick();
  // The tick after the wave's clearing; the dialogue's timings below are counted from it.
  const int32_t cleared = engine_.tick();
  Place(em14, c.playerTwoUnit);
  // dialogflag reaching 3 marks the dialogue's end; over is that tick.
  const int32_t over = PlayUntilHolds([&] { return Var(dialogflag) == 3; });
  ASSERT_GT(over, 0);
  const Texts road = {
      "SendMessage(object(735), MsgSetObjectState, 1)",
      "BeginScriptedScene()",
      "FadeScreenLayer(11, 100, 1)",
      "OpenScreen(\"em\")",
      "ShowText(214010)",
      "StartVoiceLine(\"vo\\dialog\\em\\PELLOW_L02_STORY_003\", 1021)",
      "ShowText(214020)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_STORY_018\", 1021)",
      "ShowText(214030)",
      "StartVoiceLine(\"vo\\dialog\\em\\PELLOW_L02_STORY_004\", 1021)",
      "ShowText(214040)",
      "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_STORY_016\", 1021)",
      "SendMessage(player1, MsgHoldPlayer, 1)",
      "SendMessage(player2, MsgHoldPlayer, 1)",
      "SendMessage(player1, MsgHoldPlayer, 0)",
      "SendMessage(player2, MsgHoldPlayer, 0)",
      "ShowText(0)",
      "EndScriptedScene()",
      "FadeScreenLayer(11, 0, 30)",
      "SendMessage(object(736), MsgSetObjectState, 0)",
  };
  // FirstMissing yields the first entry of road it cannot find, and an empty string when all are
  // found.
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  // 15 ticks after the clearing, the block's first timed wait of 15.
  EXPECT_EQ(FirstTickOf("SendMessage(object(735), MsgSetObjectState, 1)") - cleared, 15);
  // 25 = the wait of 15 plus the next timed wait of 10 before the screen opens.
  EXPECT_EQ(FirstTickOf("OpenScreen(\"em\")") - cleared, 25);
  const int32_t watcherEnd = FirstTickOf("SendMessage(player1, MsgHoldPlayer, 1)", cleared);
  // 6 = a wait of 1.0 after the hold messages plus the wait of 5.0 before the fade.
  EXPECT_EQ(FirstTickOf("FadeScreenLayer(11, 0, 30)", cleared) - watcherEnd, 6)
      << "the watchers end 1.0 and the subtitle clears 5.0 before the bars go";
  // The scripted-sequence mode bit is down again once the scene has ended.
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  if (c.enterAfter == 0) {
    // Both players already in: the gate opens on the tick the dialogue ends, the tick Did() reads.
    EXPECT_TRUE(ContainsRun(Did(), gateOpens)) << ::testing::PrintToString(Did());
  } else {
    EXPECT_FALSE(Contains(Did(), "SetTerrainGroupHidden(group(21,20), 1)"));
    // Up to the tick before player two enters, the gate stays shut and multigateopen stays 1.
    Ticks(c.enterAfter - 1);
    EXPECT_EQ(Var(multigateopen), 1) << "the gate waits for both players";
    Place(em14, em14);
    // The first tick both are in opens the gate.
    Tick();
    EXPECT_EQ(Did(), gateOpens);
  }
  EXPECT_EQ(Var(multigateopen), 2);
  EXPECT_TRUE(world().Group(em14, 20)->hidden);
  // Object 736 goes to state 1 600 ticks after the dialogue's end, the block's timed wait of 600.
  EXPECT_EQ(PlayUntil("SendMessage(object(736), MsgSetObjectState, 1)", 700) - over, 600);
  EXPECT_EQ(Count("SetTerrainGroupHidden(group(21,20), 1)"), 1) << "the gate opens once";
}

INSTANTIATE_TEST_SUITE_P(Players, Em14Gate,
                         ::testing::Values(GateCase{"BothIn", em14, 0},
                                           GateCase{"PlayerTwoComesLater", em94, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line's voice handle is read while it plays; player two's skip stops that handle, clears the
// subtitle, and vohandle goes back to 0.
TEST_F(Em14, EitherPlayerSkipsALineOfPellowsDialogue) {
  AfterTheSetUp();
  world().ClearWave(1402);
  ASSERT_GT(PlayUntil("ShowText(214010)", 100), 0);
  const engine::VoiceHandle line = Var(vohandle);
  // Player two pressing skip shows that player one is not the only one who can skip.
  Press({{engine::ButtonPlayerTwo, engine::ButtonSkip}});
  EXPECT_TRUE(ContainsRun(
      Did(), {"StopVoiceLine(" + std::to_string(line) + ")", "ShowText(0)", "OpenScreen(\"Em\")"}))
      << ::testing::PrintToString(Did());
  EXPECT_EQ(Var(vohandle), 0);
}

TEST_F(Em14, TheMusicStartsOnTheMusicFlagAndQueuesEm7sTrack) {
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"BG_EM14_01\", 0, 15)", "SetMusicChannel(1, \"\", 15, 0)"}));
  // Tick 31: the music starts on tick 1 and the queue follows the block's timed wait of 30.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"MX_EM7_01\", 0)", 100), 31);
  EXPECT_EQ(Var(musicpass1), 1);
  // A second tick with the music flag up does not start the music again.
  TickWithMusicFlag();
  Ticks(40);
  EXPECT_EQ(Count("SetMusicChannel(0, \"BG_EM14_01\", 0, 15)"), 1) << "the music starts once";
}

// em14's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::WaitTable em14EventWaits = {
    // the entry camera; the set-up
    {0, 0, 26, 0},
    {0, 1, 38, 0},
    {0, 1, 50, 0},
    {0, 1, 51, 0},
    {0, 1, 52, 0},
    // the cameras of volume 133; the shield pickup; the first hostage stage and its wave cleared
    {1, 0, 75, 0, "setcamera ends in its tick"},
    {1, 1, 78, 0, "setcamera ends in its tick"},
    {1, 2, 85, 0},
    {1, 3, 101, 1},
    {1, 4, 111, 0},
    {1, 4, 112, 0},
    {1, 4, 113, 600},
    {1, 4, 114, 0},
    {1, 4, 115, 0},
    // the second hostage stage; volume 134's camera
    {1, 9, 184, 1},
    {1, 10, 196, 0, "signalcamera ends every start in its tick"},
    // PELLOW's dialogue; the co-op gate
    {1, 12, 219, 15},
    {1, 12, 222, 0},
    {1, 12, 224, 10},
    {1, 12, 228, 0},
    {1, 12, 231, 0},
    {1, 12, 233, 0},
    {1, 12, 235, 0},
    {1, 12, 237, 0},
    {1, 12, 238, 0},
    {1, 12, 240, 5},
    {1, 12, 248, 0},
    {1, 12, 249, 600},
    {1, 12, 250, 0},
    {1, 13, 263, 0},
    // the music
    {2, 0, 281, 30}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const area_test::UnitWaits em14Waits = {
    em14EventWaits, {}, {{0, 1}, {1, 3}, {1, 4}, {1, 9}, {1, 12}, {1, 13}, {2, 0}}};

// The hostage fight with the music flag up throughout and the level's objects (but the shield),
// terrain and other units turning up late: the set-up with the partner pulled in, the shield taken,
// both hostage stages with their hostages saved, the volume cameras, the shields taken at volume
// 131, PELLOW's dialogue and the gate opened.
TEST_F(Em14, MainRoadWaitsWhereTheScriptDoes) {
  // The music flag stays up on the unit for the whole road.
  engine_.Unit(em14).stateFlags = engine::UnitFlagMusic;
  area_test::LateLevelData::Install(engine_, {.objects = {709}, .units = {em14}});
  // Both players stand in the volume while it fires; the volume is emptied afterwards because
  // occupied volumes keep setting cameras every tick.
  const auto walkThrough = [&](int32_t volume) {
    world().SetOccupants(em14, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em14, volume);
    Ticks(5);
    world().SetOccupants(em14, volume, 0);
  };
  // ExpectRoad plays the lambda and checks the waits the trace prints against em14Waits, and that
  // the once-only blocks run once.
  ExpectRoad("em14", em14Waits, [&] {
    Ticks(10);
    world().Player(1).record.position = shieldPickupSpot;
    // The shield has to come within five ticks of player one reaching the pickup spot.
    ASSERT_GT(PlayUntil("GiveShield(player1, object(709))", 5), 0);
    walkThrough(132);
    // Uses the first stage's prompt, then waits twenty ticks for the rescue before the wave is
    // cleared.
    world().Object(708)->attributes[engine::AttrScriptedState] = 2;
    Ticks(20);
    world().ClearWave(1401);
    walkThrough(133);
    world().Object(707)->attributes[engine::AttrScriptedState] = 2;
    world().Object(706)->attributes[engine::AttrScriptedState] = 2;
    walkThrough(134);
    walkThrough(131);
    // Up to 700 ticks for the 600-tick wait that follows the first wave's clearing.
    ASSERT_GT(PlayUntil("SendMessage(object(733), MsgSetObjectState, 1)", 700), 0);
    world().ClearWave(1402);
    // Clearing wave 1402 runs the dialogue to the gate, with both players still in.
    ASSERT_GT(PlayUntil("SetTerrainGroupHidden(group(21,20), 1)", 400), 0);
    ASSERT_GT(PlayUntil("SendMessage(object(736), MsgSetObjectState, 1)", 700), 0);
    Ticks(5);
  });
}

// Every block of the unit runs with the trace on (the friends registered, all three hostages
// found dead, the shields taken at volume 131): the blocks that wait print their lines, the five
// that never wait print none.
TEST_F(Em14, EveryBlockRunsAndOnlyTheBlocksThatWaitPrintTheirLines) {
  // The music flag is up and the trace comes on after this first tick.
  TickWithMusicFlag();
  TraceOn();
  world().Player(1).record.position = shieldPickupSpot;
  // Both volumes with players inside, so the camera blocks run as well.
  for (int32_t volume : {133, 134})
    world().SetOccupants(em14, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
  for (int32_t volume : {131, 132, 133, 134}) world().FireVolume(em14, volume);
  Ticks(5);
  // The hostages spawned in the five ticks before are killed in place, so each is found dead and
  // reported.
  for (int32_t friendly : {711, 712, 713}) world().KillInPlace(friendly);
  world().ClearWave(1401);
  world().ClearWave(1402);
  // Both players in so the gate block runs after the dialogue.
  Place(em14, em14);
  ASSERT_GT(PlayUntil("SetTerrainGroupHidden(group(21,20), 1)", 400), 0);
  for (int friendly : {9, 10, 11})
    EXPECT_EQ(Count("ReportFriendlyDeath(" + std::to_string(friendly) + ")"), 1) << friendly;
  // Twice: the set-up registers the friends at its start and again after clearing their flags at
  // its end.
  EXPECT_EQ(Count("RegisterFriendly(9)"), 2);
  EXPECT_EQ(Count("RemoveShield(player1)"), 2) << "at volume 131 and at the gate";
  // Compared whole, so a block missing from the trace or traced without being listed fails.
  const std::set<std::string> traced = {"event00_block0",  "event00_block1",  "event01_block0",
                                        "event01_block1",  "event01_block2",  "event01_block3",
                                        "event01_block4",  "event01_block9",  "event01_block10",
                                        "event01_block12", "event01_block13", "event02_block0"};
  EXPECT_EQ(TracedBlocks(engine_.log(), "em14"), traced);
}

// The module's table maps each name to its number, with destroyshield at 4073 among the others'
// run from 784 to 818.
TEST(Em14Module, HandsOutItsVariableTableWith4073Between799And800) {
  area_test::ExpectVariables(EM_SCRIPTS, "em14",
                             {{"unitsetup", 784},
                              {"vohandle", 785},
                              {"friendly9register", 786},
                              {"friendly10register", 787},
                              {"friendly11register", 788},
                              {"friendly9death", 789},
                              {"friendly10death", 790},
                              {"friendly11death", 791},
                              {"hostageenemy_ison", 792},
                              {"enemiesareon", 793},
                              {"hostagesave1", 794},
                              {"battleover", 795},
                              {"cam2_ison", 796},
                              {"currentcam", 797},
                              {"hostagesave2", 798},
                              {"hostagesave3", 799},
                              {"destroyshield", 4073},
                              {"dialoguecommence", 800},
                              {"dialogflag", 801},
                              {"multigateopen", 802},
                              {"mxguard1", 803},
                              {"musicpass1", 804},
                              {"g_camerastate1", 805},
                              {"g_camerastate2", 806},
                              {"shield_attach", 807},
                              {"breachkaput", 808},
                              {"rnd_vo", 809},
                              {"voketh", 810},
                              {"vodorva", 811},
                              {"vo_guard", 812},
                              {"sfxalarm", 813},
                              {"runonce", 814},
                              {"waitingonload", 815},
                              {"health_checked", 816},
                              {"play", 817},
                              {"killwatcher", 818}});
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em14, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  // The check named by the test: under another event version the tick prints only the version
  // message.
  ExpectOnlyTheVersionMessage("em14");
}

}  // namespace
