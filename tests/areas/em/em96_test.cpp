// em96, the story dialogue room, loaded from em_scripts.so and played in the stand-in engine: the
// entry with a lagging partner brought in, wave 9601 under the room's camera and the co-op gate;
// the six lines of KETH, DORVA and PELLOW once the wave is cleared with both players up; the
// room's terrain and door afterwards; and the music.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// The unit number that Place, Var and the world's placements and groups are keyed by.
constexpr int32_t em96 = engine::unit::em96;
constexpr int32_t em9 = engine::unit::em9;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The unit's variables the tests look at.
constexpr int32_t em96cameraintro = 541, multiplayergateopen = 542, dialogtest = 543,
                  triggermusicfade = 544, em9dialogflag = 545, vohandle = 546, mxpass1 = 548,
                  g_camerastate1 = 550, g_camerastate2 = 551;

// The wave the entry starts; the dialogue tests clear it through the world to let event 1 go on.
constexpr int32_t wave = 9601;
// Warp prints this as position(640, 220, 15), so the text only holds the first three parts, as
// whole numbers.
constexpr engine::Vec4 roomMarker = {640.0f, 220.0f, 15.0f, 1.0f};  // placement 482
// Both players start here, so a position.x equal to roomMarker.x can only come from a warp.
constexpr engine::Vec4 farAway = {-4000.0f, 0.0f, 0.0f, 1.0f};

// One line of the dialogue: prepared 30.0, played to its end, held 5.0.
constexpr int32_t lineLength = 30 + 1 + 5;

// Builds the call the script makes for one of the room's terrain groups; hidden is 1 to hide and 0
// to show, e.g. Group(72, 1) gives SetTerrainGroupHidden(group(14,72), 1).
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(14," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
// The warp message for one player; the marker's coordinates are fixed in the text, so this matches
// only warps to placement 482.
std::string Warp(int player) {
  return "SendMessage(player" + std::to_string(player) +
         ", MsgWarpToPosition, position(640, 220, 15))";
}
// The three calls a warp makes, in this order: the scratch position is filled, the player is sent
// there, then moved into unit 14.
Texts WarpTo(int player) {
  return {"MakePositionParam(scratchPosition)", Warp(player),
          "SetObjectUnit(player" + std::to_string(player) + ", 14)"};
}
// The C++ escapes give single backslashes, e.g. Line("KETH_L02_STORY_003") reads
// StartVoiceLine("vo\dialog\em\KETH_L02_STORY_003", 1014).
std::string Line(const char* name) {
  return std::string("StartVoiceLine(\"vo\\dialog\\em\\") + name + "\", 1014)";
}

// The entry's camera; the marker-489 test drops its first call, the one that still waits for that
// marker.
const Texts roomCamera = CameraCalls(em96, 0, 489, 490, 490, 25, 200, 1, 90);
// Without co-op the gate hides both groups at once; with group 77 already hidden by the entry, the
// first tick hides 77 twice.
const Texts singlePlayGate = {Group(77, 1), Group(78, 1)};
// DialogueStart looks for the last of these, the screen opening, to find the dialogue's first
// tick.
const Texts dialogueOpens = {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                             "OpenScreen(\"em\")"};
// In the order they play, which is not the order of their numbers in the names.
const Texts lines = {Line("KETH_L02_STORY_003"),   Line("DORVA_L02_STORY_002"),
                     Line("KETH_L02_STORY_001"),   Line("KETH_L02_STORY_002"),
                     Line("PELLOW_L02_STORY_001"), Line("DORVA_L02_STORY_006")};
// Paired with lines by index: each ShowText comes just before its voice line.
const Texts subtitles = {"ShowText(209010)", "ShowText(209020)", "ShowText(209030)",
                         "ShowText(209040)", "ShowText(209050)", "ShowText(209060)"};
// What the dialogue watcher sends on the tick the sixth line ends: both held, then both let go.
const Texts playersHeldAndLetGo = {
    "SendMessage(player1, MsgHoldPlayer, 1)", "SendMessage(player2, MsgHoldPlayer, 1)",
    "SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"};
// The tick five after the dialogue ends: the scene ends, groups 11 and 71 hide, 72 shows again and
// door 488 goes to state 0.
const Texts roomChanges = {"EndScriptedScene()", Group(11, 1), Group(71, 1), Group(72, 0),
                           "SendMessage(object(488), MsgSetObjectState, 0)"};
// The door back to state 1, 600 ticks after roomChanges.
const std::string doorBack = "SendMessage(object(488), MsgSetObjectState, 1)";
const Texts firstMusic = {"SetMusicChannel(0, \"MX_EM9_01\", 0, 5)",
                          "SetMusicChannel(1, \"\", 15, 0)"};
// Queued 30 ticks after firstMusic.
const std::string backgroundQueued = "QueueMusicTrack(1281, \"BG_EM2_01\", 0)";
// Played only once em9's track has stopped or the dialogue starts, and in each case once.
const Texts background = {"SetMusicChannel(1, \"BG_EM2_01\", 0, 15)",
                          "SetMusicChannel(0, \"\", 90, 0)"};
// Queued 90 ticks after background is played.
const std::string em10Queued = "QueueMusicTrack(3840, \"BG_EM10_01\", 0)";

// em96 as the players walk in from em9: both in the room, away from its marker; the room's
// markers, door, terrain groups and gate volumes there (terrain group 72 unless the test says
// otherwise); single play.
class Em96World : public UnitPlay {
 protected:
  // With group72 false the room lacks terrain group 72, so the entry stops at its first wait.
  void OpenWorld(bool group72 = true) {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em96", em96));
    world().AddPlacement(em96, 482, roomMarker);
    // Skips the marker a subclass has named missing; with missingMarker_ at 0 both are added.
    for (int32_t marker : {489, 490}) {
      if (marker != missingMarker_) world().AddPlacement(em96, marker);
    }
    world().AddObject(488);
    for (int32_t group : {11, 71, 77, 78}) world().AddTerrainGroup(em96, group);
    if (group72) world().AddTerrainGroup(em96, 72);
    for (int32_t volume : {92, 93}) world().AddVolume(em96, volume);
    // Far from the marker, so the tests can tell which player the script warped.
    world().Player(1).record.position = farAway;
    world().Player(2).record.position = farAway;
    Place(em96, em96);
  }
  // Plays until the dialogue opens: its first tick, or -1.
  int32_t DialogueStart(int limit = 20) { return PlayUntil(dialogueOpens[2], limit); }
  // 0 matches neither 489 nor 490, so by default both camera markers exist.
  int32_t missingMarker_ = 0;  // a camera marker the level lacks
};

using Em96 = WorldTest<Em96World>;
template <class Case>
using Em96Cases = WorldCases<Em96World, Case>;

// The whole entry runs within the first tick; later ticks must repeat neither the wave nor the
// warp.
TEST_F(Em96, BothPlayersInStartTheWaveUnderTheRoomCameraAndTheGateOpensInSinglePlay) {
  Tick();
  EXPECT_EQ(Did(), Joined({{Group(72, 1), "StartWave(9601)"},
                           roomCamera,
                           WarpTo(2),
                           {Group(77, 1)},
                           singlePlayGate}));
  EXPECT_EQ(world().Wave(wave), engine::WaveRunning);
  EXPECT_EQ(world().Player(2).record.position.x, roomMarker.x);
  EXPECT_EQ(Var(multiplayergateopen), 1);
  EXPECT_TRUE(world().Group(em96, 72)->hidden);
  Ticks(20);
  EXPECT_EQ(Count("StartWave(9601)"), 1);
  EXPECT_EQ(Count(Warp(2)), 1);
}

// Who walks into the room first.
struct Entry {
  const char* name;
  int32_t one, two;
  Texts lagging;  // what warplaggingplayertounitmarker does for the other one
};
void PrintTo(const Entry& c, std::ostream* out) { *out << c.name; }

using Em96Entry = Em96Cases<Entry>;

// The lagging player is warped first, then player two is warped again by the entry's own WarpTo,
// so a player two who lagged is warped twice.
TEST_P(Em96Entry, EitherPlayerBringsTheOtherToTheMarkerAndPlayerTwoIsPlacedThereAnyway) {
  const Entry& c = GetParam();
  Place(c.one, c.two);
  Tick();
  EXPECT_EQ(Did(), Joined({{Group(72, 1)},
                           c.lagging,
                           {"StartWave(9601)"},
                           roomCamera,
                           WarpTo(2),
                           {Group(77, 1)},
                           singlePlayGate}));
  EXPECT_EQ(world().Player(1).record.unitNumber, em96);
  EXPECT_EQ(world().Player(2).record.unitNumber, em96);
  // A first-in player one is never warped and stays far away; a lagging one ends on the marker.
  EXPECT_EQ(world().Player(1).record.position.x, c.one == em96 ? farAway.x : roomMarker.x);
  EXPECT_EQ(world().Player(2).record.position.x, roomMarker.x);
  EXPECT_EQ(Var(em96cameraintro), 1);
  Ticks(10);
  EXPECT_EQ(Count("StartWave(9601)"), 1);
}

// Together has no lagging calls, as both players are in em96 on the first tick.
INSTANTIATE_TEST_SUITE_P(
    Em96, Em96Entry,
    testing::Values(Entry{"PlayerOneFirst", em96, em9,
                          Joined({{"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"}, WarpTo(2)})},
                    Entry{"PlayerTwoFirst", em9, em96,
                          Joined({{"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"}, WarpTo(1)})},
                    Entry{"Together", em96, em96, {}}),
    CaseName);

// Player one leads, so player two's camera state is copied from player one's, e.g. 7 in
// g_camerastate1 turns up in g_camerastate2.
TEST_F(Em96, TheLaggingPlayerTakesTheLeadersCameraState) {
  Place(em96, em9);
  Var(g_camerastate1) = 7;
  Tick();
  EXPECT_EQ(Var(g_camerastate2), 7);
}

TEST_F(Em96, NobodyInTheRoomStartsNothing) {
  // Neither player stands in em96, so event 0 never starts.
  Place(em9, nowhere);
  Ticks(10);
  EXPECT_EQ(Count("StartWave(9601)"), 0);
  EXPECT_EQ(Var(em96cameraintro), 0);
}

// The room before terrain group 72 is there.
class Em96WithoutGroup72World : public Em96World {
 protected:
  // Passes false so terrain group 72 is left out of the room.
  void OpenWorld() { Em96World::OpenWorld(false); }
};
using Em96WithoutGroup72 = WorldTest<Em96WithoutGroup72World>;

TEST_F(Em96WithoutGroup72, TheEntryWaitsForTerrainGroup72BeforeAnythingElse) {
  TraceOn();
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "em96_event00_block0_line 35"));
  EXPECT_EQ(Count("StartWave(9601)"), 0);
  EXPECT_EQ(Var(em96cameraintro), 1);
  world().AddTerrainGroup(em96, 72);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(72, 1), "StartWave(9601)"}));
}

// The room before its camera's position marker 489 is there.
class Em96WithoutMarker489World : public Em96World {
 protected:
  void OpenWorld() {
    // Set before the base OpenWorld runs, so its placement loop skips marker 489.
    missingMarker_ = 489;
    Em96World::OpenWorld();
  }
};
using Em96WithoutMarker489 = WorldTest<Em96WithoutMarker489World>;

TEST_F(Em96WithoutMarker489, TheEntryWaitsAtLine38ForTheRoomCamerasMarker) {
  TraceOn();
  Ticks(5);
  EXPECT_TRUE(Contains(TraceNow(), "em96_event00_block0_line 38"));
  EXPECT_EQ(Count("StartWave(9601)"), 1);
  EXPECT_EQ(Count(Warp(2)), 0) << "player two waits for the camera";
  world().AddPlacement(em96, 489);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Texts(roomCamera.begin() + 1, roomCamera.end())))
      << "the camera goes on from its position marker";
  EXPECT_TRUE(Contains(Did(), Warp(2)));
}

// With coop set the gate stays shut until volume 92 holds the players; player two alone in volume
// 93 gets the timed message instead.
TEST_F(Em96, InCoopTheGateHoldsUntilBothPlayersStandTogetherAndTellsALoneOneToWait) {
  world().coop = 1;
  Tick();
  EXPECT_EQ(Var(multiplayergateopen), 0);
  EXPECT_EQ(Count(Group(78, 1)), 0);
  world().SetOccupants(em96, 93, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_EQ(Did(), Texts{"ShowTimedMessage(123, 10)"}) << "player two plays DORVA";
  world().SetOccupants(em96, 93, 0);
  world().SetOccupants(em96, 92, 5);
  Tick();
  // Opening the gate shows group 77 again and hides 78, just once.
  EXPECT_EQ(Did(), (Texts{Group(77, 0), Group(78, 1)}));
  EXPECT_EQ(Var(multiplayergateopen), 1);
  Ticks(5);
  EXPECT_EQ(Count(Group(78, 1)), 1);
}

TEST_F(Em96, TheClearedWaveBringsTheSixLinesThenTheRoomChangesAndTheDoorOpensFor600) {
  Tick();
  world().ClearWave(wave);
  const int32_t start = DialogueStart();
  ASSERT_GT(start, 0);
  EXPECT_EQ(Did(), Joined({dialogueOpens, {subtitles[0], lines[0]}, background}));
  EXPECT_EQ(Var(em9dialogflag), 1);
  EXPECT_EQ(Var(triggermusicfade), 1);

  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    const int32_t begins = start + static_cast<int32_t>(k) * lineLength;
    if (k > 0) {
      EXPECT_EQ(PlayUntil(lines[k], 40), begins);
    }
    EXPECT_TRUE(ContainsRun(Did(), {subtitles[k], lines[k]}));
    EXPECT_EQ(PlayUntil("PlayVoiceLine(" + std::to_string(k + 1) + ")", 40), begins + 30);
  }
  // Six lines of 36 ticks: the watcher ends on start + 216.
  const int32_t talked = start + 6 * lineLength;
  TicksUntil(talked);
  EXPECT_EQ(Did(), playersHeldAndLetGo) << "the watcher ends";
  EXPECT_EQ(Var(em9dialogflag), 1);
  // The tick after the watcher fades the screen, clears the text and moves em9dialogflag from 1 to
  // 2.
  Tick();
  EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));
  EXPECT_EQ(Var(em9dialogflag), 2);
  Ticks(5);
  EXPECT_EQ(Did(), roomChanges);
  EXPECT_FALSE(world().Group(em96, 72)->hidden) << "shown again after the entry hid it";
  EXPECT_TRUE(world().Group(em96, 11)->hidden);
  EXPECT_TRUE(world().Group(em96, 71)->hidden);
  const int32_t opened = engine_.tick();
  EXPECT_EQ(PlayUntil(doorBack, 700), opened + 600);

  Ticks(50);
  for (const std::string& line : lines) EXPECT_EQ(Count(line), 1) << line;
  // This debug text would mean the watcher started with an empty voice handle; it never appears.
  EXPECT_EQ(Count("ShowDebugText(\"null @vohandle, check your Proc_DialogWatcher_Start() "
                  "Params!\", 60)"),
            0)
      << "the watcher starts with the first line's handle";
  EXPECT_EQ(Count(roomChanges[0]), 1);
  EXPECT_EQ(Var(dialogtest), 1);
}

// The wave and the players when the dialogue might begin.
struct Talk {
  const char* name;
  bool cleared;
  int32_t oneDown, twoDown;
};
void PrintTo(const Talk& c, std::ostream* out) { *out << c.name; }

using Em96Talk = Em96Cases<Talk>;

// The dialogue starts only when the wave is cleared and neither player is down; a false case is
// then put right and must start on the very next tick.
TEST_P(Em96Talk, TheDialogueWaitsForTheClearedWaveWithBothPlayersUp) {
  const Talk& c = GetParam();
  Tick();
  if (c.cleared) world().ClearWave(wave);
  world().SetPlayerDown(1, c.oneDown);
  world().SetPlayerDown(2, c.twoDown);
  // For example, PlayerOneDown has cleared true but oneDown 1, so talks is false.
  const bool talks = c.cleared && c.oneDown == 0 && c.twoDown == 0;
  EXPECT_EQ(DialogueStart(30) > 0, talks);
  EXPECT_EQ(Var(dialogtest), talks ? 1 : 0);
  if (talks) return;

  world().SetPlayerDown(1, 0);
  world().SetPlayerDown(2, 0);
  world().ClearWave(wave);
  // The tick DialogueStart(1) plays is the first on which every condition holds.
  const int32_t allHold = engine_.tick() + 1;
  EXPECT_EQ(DialogueStart(1), allHold) << "on the first tick all holds";
}

INSTANTIATE_TEST_SUITE_P(Em96, Em96Talk,
                         testing::Values(Talk{"ClearedBothUp", true, 0, 0},
                                         Talk{"PlayerOneDown", true, 1, 0},
                                         Talk{"PlayerTwoDown", true, 0, 1},
                                         Talk{"BothDown", true, 1, 1},
                                         Talk{"WaveStillFighting", false, 0, 0}),
                         CaseName);

// After TicksUntil(start + 29), the advance's tick is start + 30, when line one plays; it stops
// line one, and line two still begins on start + 36.
TEST_F(Em96, AdvanceCutsALineAndTheDialogueGoesOnToTheNext) {
  Tick();
  world().ClearWave(wave);
  const int32_t start = DialogueStart();
  ASSERT_GT(start, 0);
  TicksUntil(start + 29);
  PressAdvance();  // as the first line plays
  EXPECT_TRUE(ContainsRun(
      Did(), {"PlayVoiceLine(1)", "StopVoiceLine(1)", "ShowText(0)", "OpenScreen(\"Em\")"}));
  EXPECT_EQ(Var(vohandle), 0);
  EXPECT_EQ(PlayUntil(lines[1], 10), start + lineLength);
}

// The background waits on em9's track: the script's 30 and 120 waits set mxpass1 at started + 150,
// yet nothing follows until channel 0 stops.
TEST_F(Em96, Em9sTrackPlaysOnAndTheBackgroundFollowsOnlyOnceTheTrackHasEnded) {
  TickWithMusicFlag();
  const int32_t started = engine_.tick();
  EXPECT_TRUE(ContainsRun(Did(), firstMusic));
  EXPECT_EQ(PlayUntil(backgroundQueued, 40), started + 30);
  EXPECT_EQ(world().Music(1).queued, "BG_EM2_01");
  TicksUntil(started + 149);
  EXPECT_EQ(Var(mxpass1), 0);
  Tick();
  EXPECT_EQ(Var(mxpass1), 1);
  Ticks(20);
  EXPECT_EQ(Count(background[0]), 0) << "em9's track still plays";
  // Ending em9's track lets the background follow on the next tick, and em10's track is queued 90
  // after.
  world().StopMusic(0);
  Tick();
  const int32_t followed = engine_.tick();
  EXPECT_EQ(Did(), background);
  EXPECT_EQ(PlayUntil(em10Queued, 100), followed + 90);
  EXPECT_EQ(world().Music(0).queued, "BG_EM10_01");
  // Raising the music flag again starts neither track a second time.
  TickWithMusicFlag();
  Ticks(100);
  EXPECT_EQ(Count(firstMusic[0]), 1);
  EXPECT_EQ(Count(background[0]), 1);
}

// Starting the dialogue brings the background while mxpass1 is still 0, and only once in 200 more
// ticks.
TEST_F(Em96, TheBackgroundFollowsAtTheDialoguesStartEvenBeforeEm9sTrackHasPlayedOut) {
  TickWithMusicFlag();
  Ticks(10);
  world().ClearWave(wave);
  const int32_t start = DialogueStart();
  ASSERT_GT(start, 0);
  EXPECT_EQ(Var(mxpass1), 0);
  EXPECT_TRUE(ContainsRun(Did(), background));
  EXPECT_EQ(PlayUntil(em10Queued, 100), start + 90);
  Ticks(200);
  EXPECT_EQ(Count(background[0]), 1);
}

TEST_F(Em96, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"em96_event00_block0_line 0", "em96_proc_setcamera_block0_line 0",
                   "em96_event02_block0_line 0", "em96_proc_multiplayergating_block0_line 0"}));
  world().ClearWave(wave);
  Tick();
  EXPECT_TRUE(ContainsRun(TraceNow(), {"em96_event01_block0_line 0",
                                       "em96_proc_dialog_present_nobutton_block0_line 0"}))
      << "the dialogue screen opens within the tick, without a line of its own";
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em96_event01_block0_line 64"));
  EXPECT_TRUE(Contains(TraceNow(), "em96_event02_block1_line 127"));
  ExpectOnlyTheVersionMessage("em96");
}

// em96's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable em96EventWaits = {
    // the entry
    {0, 0, 35, 0},
    {0, 0, 36, 0},
    {0, 0, 38, 0},
    {0, 0, 40, 0},
    {0, 0, 42, 0},
    // the dialogue, the room changed and the door cycled
    {1, 0, 61, 0},
    {1, 0, 64, 0},
    {1, 0, 66, 0},
    {1, 0, 68, 0},
    {1, 0, 70, 0},
    {1, 0, 72, 0},
    {1, 0, 74, 0},
    {1, 0, 76, 0},
    {1, 0, 80, 5},
    {1, 0, 83, 0},
    {1, 0, 85, 0},
    {1, 0, 86, 0},
    {1, 0, 88, 0},
    {1, 0, 89, 600},
    {1, 0, 90, 0},
    // the music
    {2, 0, 107, 30},
    {2, 0, 109, 120},
    {2, 1, 127, 90}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const UnitWaits em96Waits = {em96EventWaits, {}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}};

// The dialogue room with the music flag up throughout and the level's objects and terrain turning
// up late: a lagging partner brought in, wave 9601 cleared, the six lines, the room changed and
// its door cycled.
TEST_F(Em96, MainRoadWaitsWhereTheScriptDoes) {
  // Player two lags in em9, so the road includes the warp of a lagging partner.
  Place(em96, em9);
  engine_.Unit(em96).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_, {.units = {em96}});
  ExpectRoad("em96", em96Waits, [&] {
    Ticks(40);
    world().ClearWave(wave);
    // 1200 ticks cover the six lines (216), the 5-tick wait and the door's 600.
    ASSERT_GT(PlayUntil(doorBack, 1200), 0);
    Ticks(5);
  });
}

// The unit's variables are numbered in a run from 541, in this order, which the constants at the
// top rely on.
TEST(Em96Module, UnitHandsOutItsVariableTable) {
  ExpectConsecutiveVariables(EM_SCRIPTS, "em96", 541, {"em96cameraintro", "multiplayergateopen",
                                                       "dialogtest",      "triggermusicfade",
                                                       "em9dialogflag",   "vohandle",
                                                       "mxguard1",        "mxpass1",
                                                       "mxguard2",        "g_camerastate1",
                                                       "g_camerastate2",  "shield_attach",
                                                       "breachkaput",     "rnd_vo",
                                                       "voketh",          "vodorva",
                                                       "vo_guard",        "sfxalarm",
                                                       "runonce",         "waitingonload",
                                                       "health_checked",  "play",
                                                       "killwatcher"});
}

}  // namespace
