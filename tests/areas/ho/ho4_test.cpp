// ho4, the tower, loaded from ho_scripts.so and played in the stand-in engine: the arrival in
// the dark ho3's wipe left, the tower's objective talk and its reveal, the C4 and its waves, the
// route opening once all three waves are cleared, the harrier scene and the fade into ho5, and
// the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ho3 = engine::unit::ho3;
constexpr int32_t ho4 = engine::unit::ho4;
constexpr int32_t nowhere = 0;

// Object and placement numbers the scripts act on. The arrival spawns 1973, the tower reveal
// spawns the C4 point at 1959, and the harrier scene spawns 1974 and sends it states 8 and 12.
constexpr int32_t arrivalObject = 1973, c4Point = 1959, harrier = 1974;
// Volumes 339 and 340, which the scripts use for per-player cameras, are written out as literals
// in the tests below.
constexpr int32_t towerVolume = 342, revealVolume = 341, harrierVolume = 343;

// Builds the expected text of a state message, so State(1974, 8) gives "SendMessage(object(1974),
// MsgSetObjectState, 8)".
std::string State(int32_t n, int32_t state) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
// The 46 is fixed in the group text. The tests only pass 1 or 0 as `hidden`, so Group(50, 0) is
// the call that brings group 50 back after the arrival hid it.
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(46," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
std::string Removed(int32_t n) { return "RemoveObject(object(" + std::to_string(n) + "), 1)"; }
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }

// The entry camera differs from the tower camera only in its 20 and 30 arguments, where the tower
// camera has 25 and 60.
Texts EntryCamera(int view) { return CameraCalls(ho4, view, 1978, 1981, 1979, 20, 200, 1, 30); }
Texts TowerCamera(int view) { return CameraCalls(ho4, view, 1978, 1981, 1979, 25, 200, 1, 60); }
// The volume 339 camera uses markers 1986 and 1987 (the latter twice) and passes 0 where the entry
// and tower cameras pass 1. Volume 340 keeps the entry markers but passes that same 0.
Texts Volume339Camera(int view) { return CameraCalls(ho4, view, 1986, 1987, 1987, 25, 200, 0, 60); }
Texts Volume340Camera(int view) { return CameraCalls(ho4, view, 1978, 1981, 1979, 25, 200, 0, 60); }

// The arrival issues these five calls on its first tick, after the entry cameras. Element 0, the
// lower-case GoToUnit naming ho4 itself, is what the arrival tests count to prove the preparation
// ran once.
const Texts unitPrepared = {"GoToUnit(\"ho4\")", "SpawnPlacement(placement(46,1973))",
                            Group(5, 1), Group(21, 1), Group(50, 1)};
const std::string screenBack = "FadeScreenLayer(10, 0, 15)";
// The cut the reveal sets when volume 341 fires: camera 25, between placements 1982 and 1983,
// applied with 4 and blended over 60. Afterwards `currentcam` reads 3.
const Texts towerCut = {"SetCameraPosition(placement(46,1982), 46, 0)",
                        "SetCameraTarget(placement(46,1983), 46, 0)",
                        "SetCameraThirdMarker(placement(46,1983), 46, 0)",
                        "SelectCamera(25, 0)",
                        "SetCameraParam(269, 200)",
                        "SetCameraParam(226, 1)",
                        "ApplyCamera(4)",
                        "SetCameraBlend(60)"};
const std::string c4Placed = "SpawnPlacement(placement(46,1959))";
// The hand-over to ho5 is written with a capital letter, unlike unitPrepared's self-naming
// GoToUnit("ho4"), so counting one never counts the other.
const std::string toHo5 = "GoToUnit(\"Ho5\")";
const std::string harrierIn = State(harrier, 8);
const std::string harrierOut = State(harrier, 12);
// Both players are held and turned to face player one. Element 1, player two's hold, is the text
// counted to see whether the set-down happened.
const Texts playersDown = {"SendMessage(player1, MsgHoldPlayer, 1)",
                           "SendMessage(player2, MsgHoldPlayer, 1)",
                           "MakeFacingParam(player1, player1, {1, 0, 5, 1, 1})",
                           "SendMessage(player1, MsgFaceTowards, facing(player1, player1, {1, 0, 5, 1, 1}))",
                           "CommitFacing(player1, 0)",
                           "MakeFacingParam(player2, player1, {1, 0, 5, 1, 1})",
                           "SendMessage(player2, MsgFaceTowards, facing(player2, player1, {1, 0, 5, 1, 1}))",
                           "CommitFacing(player2, 0)"};

// Each cue starts one channel, silences the other, and then queues a track. Cue 1 brings in
// channel 1's theme at once and queues BG_HO4_01 30 ticks later, the first timed wait of event 2.
const Texts cue1 = {"SetMusicChannel(1, \"MX_HO4_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
                    "QueueMusicTrack(3840, \"BG_HO4_01\", 0)"};
const Texts cue2 = {"SetMusicChannel(0, \"BG_HO4_01\", 0, 15)", "SetMusicChannel(1, \"\", 45, 0)",
                    "QueueMusicTrack(1281, \"MX_HO4_02\", 0)"};
const Texts cue3 = {"SetMusicChannel(1, \"MX_HO4_02\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
                    "QueueMusicTrack(3840, \"BG_HO4_01\", 0)"};
// Cue 4 differs from cue 2 only in its queued track, which here is track 16641 with MX_HO1_01.
const Texts cue4 = {"SetMusicChannel(0, \"BG_HO4_01\", 0, 15)", "SetMusicChannel(1, \"\", 45, 0)",
                    "QueueMusicTrack(16641, \"MX_HO1_01\", 0)"};

// ho4 as ho3's wipe leaves the players: in the dark, the scripted scene open, both in the unit;
// its markers, the objects the scripts send states to, its terrain groups and volumes there.
class Ho4World : public UnitPlay {
 protected:
  // Each placement is put at x equal to its own number. That is why the harrier scene's warps read
  // as position(1952, 0, 0) and position(1957, 0, 0).
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(HO_SCRIPTS, "ho4", ho4));
    sim::World& w = world();
    for (int32_t n : {1978, 1979, 1981, 1982, 1983, 1984, 1985, 1986, 1987, 1952, 1957,
                      arrivalObject, c4Point, harrier, 1963, 1960, 1968, 1970})
      w.AddPlacement(ho4, n, {static_cast<float>(n), 0.0f, 0.0f, 1.0f});
    // 1969, 1971 and 1972 exist only as objects with no placement. The harrier scene only sends
    // them states.
    for (int32_t n : {1963, 1960, 1968, 1969, 1970, 1971, 1972}) w.AddObject(n);
    for (int32_t g : {3, 5, 21, 22, 32, 37, 38, 50, 51, 67, 68, 92}) w.AddTerrainGroup(ho4, g);
    // All five of the unit's volumes are added, from 339 through 343 inclusive.
    for (int32_t v = 339; v <= 343; ++v) w.AddVolume(ho4, v);
    w.inScriptedScene = true;
    Place(ho4, ho4);
  }
  // The players walk into the volume: the tick on which the unit first sees it fired.
  int32_t Fire(int32_t volume) {
    // The tick runs after the volume is marked fired, so the returned tick is the first on which
    // the scripts react. Tests measure their offsets from it.
    world().FireVolume(ho4, volume);
    Tick();
    return Now();
  }
  // The C4 block waits on this attribute. Until it is 1, the countdown's first sound never plays,
  // even 20 ticks after the point is placed.
  void UseTheC4() { world().Object(c4Point)->attributes[engine::AttrUseState] = 1; }
  // What each tick did from now to `last`, by ticks after `from`.
  std::map<int32_t, Texts> PlayFrom(int32_t from, int32_t last) {
    std::map<int32_t, Texts> did;
    // Keys are rebased onto `from`: a call made on tick 125 with `from` at 110 lands under key 15,
    // so expectations read as waits after the trigger.
    for (const auto& [tick, calls] : PlayTo(last)) did[tick - from] = calls;
    return did;
  }
  // The tower shown and the C4 point placed: the tick it is placed.
  int32_t RevealTheTower() {
    world().FireVolume(ho4, revealVolume);
    // Callers assert that the result is above 0 before they use it as the tick the C4 point
    // appeared.
    return PlayUntil(c4Placed, 200);
  }
};
using Ho4 = WorldTest<Ho4World>;
template <class Case>
using Ho4Cases = WorldCases<Ho4World, Case>;

// The 5 and 30 tick gaps from the arrival on tick 1 to the fade on 6 and the scene's end on 36
// match the waits ho3 gives level_transition.
TEST_F(Ho4, TheArrivalNamesTheUnitBringsInItsObjectAndFadesInOnTheEntryCamera) {
  const std::map<int32_t, Texts> did = PlayTo(100);
  const std::map<int32_t, Texts> expected = {
      {1, Joined({EntryCamera(1), EntryCamera(2), EntryCamera(0), unitPrepared})},
      {6, {screenBack}},
      {36, {"EndScriptedScene()"}},
  };
  EXPECT_EQ(did, expected);
  // GoToUnit("ho4") is the unit naming itself. Player one's unit number stays ho4 afterwards.
  EXPECT_EQ(world().Player(1).record.unitNumber, ho4) << "naming itself moves nobody away";
  EXPECT_TRUE(world().Object(arrivalObject)->live);
  EXPECT_FALSE(world().inScriptedScene);
  EXPECT_EQ(Var("prepunit"), 1);
  EXPECT_EQ(Var("ho4cameraintro"), 1);
}

// Who stands in ho4 first.
struct Arrival {
  const char* name;
  int32_t one, two;
};
using Ho4Arrival = Ho4Cases<Arrival>;

TEST_P(Ho4Arrival, EitherPlayerAloneStartsTheArrivalOnce) {
  Place(GetParam().one, GetParam().two);
  Tick();
  // Only the player standing in the unit gets an entry camera on the first tick: view 1 for player
  // one, view 2 for player two, then the shared view 0.
  const int view = GetParam().one == ho4 ? 1 : 2;
  EXPECT_EQ(Did(), Joined({EntryCamera(view), EntryCamera(0), unitPrepared}));
  // Bringing the other player in later must not run the preparation or the fade-in a second time.
  Place(ho4, ho4);
  Ticks(100);
  EXPECT_EQ(Count(unitPrepared[0]), 1);
  EXPECT_EQ(Count(screenBack), 1);
}

// Only two cases are needed, because the fixture already opens with both players in ho4.
INSTANTIATE_TEST_SUITE_P(Ho4, Ho4Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", ho4, ho3},
                                         Arrival{"PlayerTwoFirst", nowhere, ho4}),
                         CaseName);

TEST_F(Ho4, VolumeCamerasFollowEachPlayerIntoVolumes339And340) {
  // The 40 ticks carry the game past the arrival's end on tick 36, so the volume cameras are the
  // only calls left.
  Ticks(40);
  // Occupant value 1 in volume 339 gives player one's camera. The value 4 set in 340 below gives
  // player two's. Each one raises that player's camera state to 2.
  world().SetOccupants(ho4, 339, 1);
  Tick();
  EXPECT_EQ(Did(), Volume339Camera(1));
  world().SetOccupants(ho4, 339, 0);
  world().SetOccupants(ho4, 340, 4);
  Tick();
  EXPECT_EQ(Did(), Volume340Camera(2));
  EXPECT_EQ(Var("g_camerastate1"), 2);
  EXPECT_EQ(Var("g_camerastate2"), 2);
}

TEST_F(Ho4, TheTowerTalkAndTheRevealRunSideBySideAndTheRevealPlacesTheC4Point) {
  Ticks(40);
  // The tower volume is fired without a tick of its own, so both volumes are seen on the same
  // tick. Each block opens its own scripted scene and fades layer 11 in.
  world().FireVolume(ho4, towerVolume);
  const int32_t at = Fire(revealVolume);
  // the cut is set as the reveal's block has waited, in the background pass
  EXPECT_EQ(Did(), Joined({{"BeginScriptedScene()", "FadeScreenLayer(11, 100, 15)",
                            "BeginScriptedScene()", "FadeScreenLayer(11, 100, 15)"},
                           towerCut}));
  EXPECT_EQ(Var("currentcam"), 3);
  // The reveal's timed waits of 10, 90 and 15 put the dialog at 10, the bars going at 100, and the
  // tower cameras plus the C4 point at 115.
  const std::map<int32_t, Texts> did = PlayFrom(at, at + 200);
  EXPECT_EQ(did.at(10), Texts({"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                              "OpenScreen(\"ho\")", "ShowText(404010)",
                              R"(StartVoiceLine("vo\dialog\ho\PELLOW_L04_OBJ_007", 1046))"}));
  EXPECT_EQ(did.at(100), Texts{"FadeScreenLayer(11, 0, 20)"}) << "the reveal's bars go";
  EXPECT_EQ(did.at(115), Joined({TowerCamera(1), TowerCamera(2),
                                 {"EndScriptedScene()", c4Placed}}));
  EXPECT_TRUE(world().Object(c4Point)->live);
  EXPECT_EQ(Var("g_camerastate1"), 1);
  EXPECT_EQ(Var("g_camerastate2"), 1);
  // the talk: its line played, the watcher ended, the bars out and the scene over 15.0 later
  const int32_t talkOver = FirstTickOf("FadeScreenLayer(11, 0, 20)", at);
  ASSERT_GT(talkOver, 0);
  EXPECT_LT(talkOver, at + 100) << "the talk ends before the reveal";
  EXPECT_EQ(FirstTickOf("EndScriptedScene()", talkOver), talkOver + 15);
  EXPECT_EQ(Count("ShowText(0)"), 1);
  EXPECT_EQ(Var("towerlook"), 1);
  EXPECT_EQ(Var("towerreveal"), 1);
}

TEST_F(Ho4, TheC4IsPlacedCountedDownAndBringsTheTowersWavesAndChanges) {
  // The flagged tick lets the music event run and create the sounds 1652 and 1653, which the C4
  // plays.
  TickWithMusicFlag();  // the C4's sounds made
  const int32_t placed = RevealTheTower();
  ASSERT_GT(placed, 0);
  Ticks(20);
  EXPECT_EQ(Count("PlaySound(1, 0)"), 0) << "not before the C4 point is used";
  UseTheC4();
  Tick();
  const int32_t used = Now();
  // Using the point removes it at once, plays the first sound and brings back group 50.
  EXPECT_EQ(Did(), Texts({Removed(c4Point), "PlaySound(1, 0)", Group(50, 0)}));
  // The offsets follow the C4 block's timed waits: 15, then 15+75=90, 90+30=120, 120+60=180, and
  // 180+10=190. Then one tick passes before the dialog clears, 30 ticks before group 32, and one
  // more before group 22.
  const std::map<int32_t, Texts> did = PlayFrom(used, used + 400);
  const std::map<int32_t, Texts> expected = {
      {15, {"PlaySound(2, 0)"}},
      {90, {State(1963, 0), Group(21, 0), Wave(401)}},
      {120, {State(arrivalObject, 1), Removed(1963), State(1960, 0), Group(92, 1), Group(51, 1),
             Group(50, 1)}},
      {180, {Wave(402), Wave(403)}},
      {190, {"OpenScreen(\"ho\")", "ShowText(404030)",
             R"(StartVoiceLine("vo\dialog\ho\GRUNT_AU_L04_STORY_001", 1046))",
             "PlayVoiceLine(1)"}},
      {191, {"StopVoiceLine(1)", "ShowText(0)"}},
      {221, {Group(32, 1)}},
      {222, {Removed(1960), Group(22, 1)}},
  };
  EXPECT_EQ(did, expected);
  EXPECT_EQ(Var("toweractivated"), 1);
}

// The tower's wave the players clear last.
struct LastWave {
  const char* name;
  int32_t wave;
};
using Ho4Route = Ho4Cases<LastWave>;

TEST_P(Ho4Route, TheRouteOpensOnlyOnceAllThreeWavesAreCleared) {
  const int32_t last = GetParam().wave;
  // The waves are started and cleared on the world directly, without the C4. Only the clearing
  // matters to the route block.
  for (int32_t wave : {401, 402, 403}) world().StartWave(wave);
  for (int32_t wave : {401, 402, 403}) {
    if (wave != last) world().ClearWave(wave);
  }
  Ticks(20);
  // Group 3 stays unhidden for 20 ticks while any one of the three waves still runs.
  EXPECT_EQ(Count(Group(3, 1)), 0) << "wave " << last << " still runs";
  world().ClearWave(last);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(3, 1)});
  Ticks(20);
  // Clearing the last wave hides group 3 on the next tick and never again.
  EXPECT_EQ(Count(Group(3, 1)), 1);
}

INSTANTIATE_TEST_SUITE_P(Ho4, Ho4Route,
                         testing::Values(LastWave{"Wave401Last", 401}, LastWave{"Wave402Last", 402},
                                         LastWave{"Wave403Last", 403}),
                         CaseName);

TEST_F(Ho4, TheHarrierSceneSetsThePlayersDownShowsTheHarrierAndFadesIntoHo5) {
  Ticks(40);
  // The Fire tick itself opens the scene, holds player one and begins the fade to black over 15
  // ticks.
  const int32_t at = Fire(harrierVolume);
  EXPECT_EQ(Did(), Texts({"BeginScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 1)",
                          "FadeScreenLayer(10, 100, 15)"}));
  // The offsets come from the harrier block's timed waits of 15, 1, 1, 10, 20, 60 and 1. They give
  // 15, 16, 17, 27, 47, 107 and 108 when the harrier is never busy.
  const std::map<int32_t, Texts> did = PlayFrom(at, at + 108);
  EXPECT_EQ(did.at(15), Texts{"SendMessage(player1, MsgPrepareForCutscene, 0)"});
  const Texts& setDown = did.at(16);
  // The set-down tick must contain all of these texts in any order. Only the last one, the
  // harrier's state 8, has a fixed place, checked below.
  EXPECT_EQ(FirstMissing(setDown,
                         {"SendMessage(player1, MsgWarpToPosition, position(1952, 0, 0))",
                          "SetObjectUnit(player1, 46)",
                          "SendMessage(player2, MsgWarpToPosition, position(1957, 0, 0))",
                          "SetObjectUnit(player2, 46)", screenBack,
                          "SendMessage(player1, MsgHoldPlayer, 0)", "PrepareLetterboxReveal(7)",
                          "SetCameraPosition(placement(46,1984), 46, 0)",
                          "SetCameraTarget(placement(46,1985), 46, 0)", "SelectCamera(25, 0)",
                          "SpawnPlacement(placement(46,1974))",
                          R"(SendMessage(object(1974), MsgSetPartAttribute, part("gt1", "ACTI", 0)))",
                          R"(SendMessage(object(1974), MsgSetPartAttribute, part("gt6", "ACTI", 0)))",
                          harrierIn}),
            "");
  EXPECT_EQ(setDown.back(), harrierIn);
  EXPECT_EQ(did.at(17), Texts({Group(5, 0), State(1968, 0), State(1969, 0)}));
  EXPECT_EQ(did.at(27), Texts({State(1970, 0), State(1971, 0), State(1972, 0)}));
  EXPECT_EQ(did.at(47), Joined({{Group(37, 1), Group(38, 1), Group(67, 0), Group(68, 0)},
                                playersDown}));
  EXPECT_EQ(did.at(107), Texts({Removed(1968), Removed(1970), harrierOut}));
  EXPECT_EQ(Var("buddiesgodown"), 2);
  EXPECT_EQ(did.at(108), Texts({Removed(harrier), "RampSoundGroup(9, 50, 30)", "OpenScreen(\"ho\")",
                          "ShowText(404040)",
                          R"(StartVoiceLine("vo\dialog\ho\DORVA_L04_STORY_031", 1046))"}));
  // The talk ends with the fade to black over 40 ticks. After it, the hand-over to ho5 comes 62
  // ticks later and only once.
  const int32_t talkEnds = PlayUntil("FadeScreenLayer(10, 100, 40)", 500);
  ASSERT_GT(talkEnds, 0);
  EXPECT_EQ(FirstMissing(All(), {"ShowText(404050)", "ShowText(404060)", "ShowText(0)",
                                 "RampSoundGroup(9, 100, 30)"}),
            "");
  EXPECT_TRUE(ContainsRun(
      Did(), {"ShowText(0)", "RampSoundGroup(9, 100, 30)", "FadeScreenLayer(10, 100, 40)"}))
      << "the talk over: the text cleared, the music back up, then the fade to black";
  EXPECT_EQ(Var("triggermusicend"), 1);
  EXPECT_EQ(PlayUntil(toHo5, 100), talkEnds + 62);
  EXPECT_EQ(world().Player(1).record.unitNumber, engine::unit::ho5);
  EXPECT_TRUE(world().inScriptedScene) << "the screen stays black for ho5";
  EXPECT_EQ(Count(toHo5), 1);
}

TEST_F(Ho4, TheHarrierIsWaitedForWhileItFliesEachState) {
  Ticks(40);
  const int32_t at = Fire(harrierVolume);
  TicksUntil(at + 16);
  ASSERT_EQ(Count(harrierIn), 1);
  // A busy harrier holds the block at its untimed wait. The groups due on offset 17 do not come
  // until it is free, and then all on one tick.
  world().SetBusy(harrier, true);
  TicksUntil(at + 40);
  EXPECT_EQ(Count(Group(5, 0)), 0) << "the harrier still comes in";
  world().SetBusy(harrier, false);
  Tick();
  EXPECT_EQ(Did(), Texts({Group(5, 0), State(1968, 0), State(1969, 0)}));
  ASSERT_GT(PlayUntil(harrierOut, 200), 0);
  // Leaving works the same way: state 12 is sent, and removing the harrier waits until the object
  // stops being busy.
  world().SetBusy(harrier, true);
  Ticks(30);
  EXPECT_EQ(Count(Removed(harrier)), 0) << "the harrier still leaves";
  world().SetBusy(harrier, false);
  Tick();
  ASSERT_FALSE(Did().empty());
  EXPECT_EQ(Did().front(), Removed(harrier));
}

TEST_F(Ho4, PlayersAreOnlySetDownWhileBothStandInTheUnit) {
  Ticks(40);
  const int32_t at = Fire(harrierVolume);
  TicksUntil(at + 46);
  // Player two leaves just before offset 47. The groups still change on that tick, but the players
  // are not set down and `buddiesgodown` stays 1.
  Place(ho4, ho3);  // player two back in ho3 as the harrier's groups change
  Tick();
  EXPECT_EQ(Did().back(), Group(68, 0));
  Ticks(50);
  EXPECT_EQ(Count(playersDown[1]), 0);
  EXPECT_EQ(Var("buddiesgodown"), 1);
  // Once both players stand in the unit again, the set-down happens on the next tick and
  // `buddiesgodown` becomes 2.
  Place(ho4, ho4);
  Tick();
  EXPECT_EQ(Did(), playersDown);
  EXPECT_EQ(Var("buddiesgodown"), 2);
}

TEST_F(Ho4, TheMusicRunsItsFourCuesAndNeverRestarts) {
  // Nobody stands in the unit, which shows the music event runs on the music flag alone.
  Place(nowhere, nowhere);
  TickWithMusicFlag();
  EXPECT_EQ(Did(), Texts({cue1[0], cue1[1], "CreateSound(1652, 1046)", "CreateSound(1653, 1046)"}));
  const int32_t start = Now();
  EXPECT_EQ(PlayUntil(cue1[2], 50), start + 30);
  // After the flag tick and the 30-tick queue, 200 more ticks bring no second cue while channel 1
  // keeps playing.
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), cue1) << "channel 1 still plays the theme";
  // The harrier volume fires with channel 1 stopped on the same tick. Cue 2's first two calls come
  // at once, and its queue follows 45 ticks later with cue 3 beside it.
  world().FireVolume(ho4, harrierVolume);  // cue 3 waits for cue 2
  world().StopMusic(1);
  Tick();
  EXPECT_EQ(MusicCalls(engine_), Joined({cue1, {cue2[0], cue2[1]}}));
  const int32_t second = Now();
  EXPECT_EQ(PlayUntil(cue2[2], 60), second + 45);
  EXPECT_TRUE(ContainsRun(Did(), {cue2[2], cue3[0], cue3[1]})) << "cue 3 on the same tick";
  Ticks(100);
  // Setting `triggermusicend` by hand stands in for the harrier talk's end. The flagged ticks
  // afterwards let cue 4 run, and the 300 of them show no cue repeats.
  Var("triggermusicend") = 1;
  Ticks(100);
  for (int i = 0; i < 300; ++i) TickWithMusicFlag();
  EXPECT_EQ(MusicCalls(engine_), Joined({cue1, cue2, cue3, cue4}));
}

TEST_F(Ho4, TheOpenRouteBringsTheSecondCueBeforeTheThemeEnds) {
  Place(nowhere, nowhere);
  TickWithMusicFlag();
  Ticks(150);
  EXPECT_EQ(MusicCalls(engine_), cue1);
  // `unblockroute` at 1 brings cue 2 on the very next tick, before channel 1 has stopped.
  Var("unblockroute") = 1;
  Tick();
  EXPECT_EQ(Did(), Texts({cue2[0], cue2[1]}));
}

TEST_F(Ho4, TraceLinesNameTheUnitAndItsWaitLines) {
  TraceOn();
  TickWithMusicFlag();
  EXPECT_EQ(TraceNow(),
            (Texts{"ho4_event00_block0_line 0", "ho4_proc_setcameraunitentry_block0_line 0",
                   "ho4_proc_setcamera_block0_line 0", "ho4_proc_setcameraunitentry_block1_line 0",
                   "ho4_proc_setcamera_block0_line 0", "ho4_event00_block1_line 0",
                   "ho4_proc_setcamera_block0_line 0", "ho4_proc_level_transition_block0_line 0",
                   "ho4_event00_block2_line 0", "ho4_event01_block0_line 0",
                   "ho4_event01_block1_line 0", "ho4_event02_block0_line 0"}));
  // Volume 341 starts event 1's block 3, the reveal, which calls the camerathree procedure on the
  // same tick.
  world().FireVolume(ho4, revealVolume);
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ho4_event01_block3_line 0"));
  EXPECT_TRUE(Contains(TraceNow(), "ho4_proc_camerathree_block0_line 0"));
  ExpectOnlyTheVersionMessage("ho4");
}

// ho4's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable ho4EventWaits = {
    // the entry camera; the arrival; the unit's preparation
    {0, 0, 42, 0},
    {0, 1, 55, 0},
    {0, 1, 56, 0},
    {0, 2, 85, 0},
    {0, 2, 86, 0},
    {0, 2, 88, 0},
    // the cameras of volumes 339 and 340
    {1, 0, 104, 0},
    {1, 1, 108, 0},
    // the tower talk
    {1, 2, 127, 10},
    {1, 2, 128, 0, "dialog_open ends in its tick"},
    {1, 2, 130, 0},
    {1, 2, 131, 0},
    {1, 2, 135, 15},
    // the tower reveal
    {1, 3, 156, 10},
    {1, 3, 163, 90},
    {1, 3, 165, 15},
    {1, 3, 167, 0},
    // the C4
    {1, 4, 187, 0},
    {1, 4, 190, 0},
    {1, 4, 192, 15},
    {1, 4, 195, 75},
    {1, 4, 197, 0},
    {1, 4, 198, 0},
    {1, 4, 200, 30},
    {1, 4, 201, 0},
    {1, 4, 202, 0},
    {1, 4, 203, 0},
    {1, 4, 204, 0},
    {1, 4, 205, 0},
    {1, 4, 206, 0},
    {1, 4, 207, 60},
    {1, 4, 210, 10},
    {1, 4, 211, 0},
    {1, 4, 212, 30},
    {1, 4, 214, 0},
    {1, 4, 215, 1},
    {1, 4, 216, 0},
    {1, 4, 218, 0},
    // the route
    {1, 5, 230, 0},
    // the harrier
    {1, 6, 248, 15},
    {1, 6, 250, 0},
    {1, 6, 251, 1},
    {1, 6, 252, 0},
    {1, 6, 253, 0},
    {1, 6, 258, 0},
    {1, 6, 263, 0},
    {1, 6, 271, 1},
    {1, 6, 272, 0},
    {1, 6, 274, 0},
    {1, 6, 278, 0},
    {1, 6, 279, 0},
    {1, 6, 280, 10},
    {1, 6, 281, 0},
    {1, 6, 282, 0},
    {1, 6, 283, 0},
    {1, 6, 284, 20},
    {1, 6, 285, 0},
    {1, 6, 286, 0},
    {1, 6, 287, 0},
    {1, 6, 288, 0},
    {1, 6, 290, 60},
    {1, 6, 291, 0},
    {1, 6, 292, 0},
    {1, 6, 294, 0},
    {1, 6, 295, 1},
    {1, 6, 296, 0},
    {1, 6, 297, 0},
    {1, 6, 310, 0},
    {1, 6, 311, 0},
    {1, 6, 312, 0},
    {1, 6, 321, 60},
    {1, 6, 322, 0},
    {1, 6, 323, 1},
    // the music
    {2, 0, 356, 30},
    {2, 0, 358, 120},
    {2, 1, 376, 45},
    {2, 2, 391, 15},
    {2, 3, 405, 45}};

const UnitWaits ho4Waits = {
    ho4EventWaits,
    {{"camerathree", {{0, 0, 22, 0}, {0, 0, 23, 0}, {0, 0, 24, 0}}}},
    {{0, 1},
     {0, 2},
     {1, 2},
     {1, 3},
     {1, 4},
     {1, 5},
     {1, 6},
     {1, 7},
     {2, 0},
     {2, 1},
     {2, 2},
     {2, 3}},
};

// The main road with the music flag up throughout and the level data late: the arrival, the
// tower talk, the reveal, the C4 and its waves, the route, the harrier and the fade into ho5.
TEST_F(Ho4, MainRoadWaitsWhereTheScriptDoes) {
  // The flag is set on the unit itself, so every tick of the road runs with music instead of only
  // TickWithMusicFlag's ticks.
  engine_.Unit(ho4).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ho4", ho4Waits, [&] {
    // Each step waits for the previous stage's last call before triggering the next. Group 22 is
    // the C4 block's last change and group 3 the route's, and the closing 60 ticks let the music
    // chain run on.
    Ticks(40);
    world().FireVolume(ho4, 339);
    world().FireVolume(ho4, 340);
    world().FireVolume(ho4, towerVolume);
    ASSERT_GT(PlayUntil("EndScriptedScene()", 300), 0);
    ASSERT_GT(RevealTheTower(), 0);
    UseTheC4();
    ASSERT_GT(PlayUntil(Group(22, 1), 400), 0);
    for (int32_t wave : {401, 402, 403}) world().ClearWave(wave);
    ASSERT_GT(PlayUntil(Group(3, 1), 20), 0);
    world().FireVolume(ho4, harrierVolume);
    ASSERT_GT(PlayUntil(toHo5, 800), 0);
    Ticks(60);
  });
}

TEST(Ho4Module, UnitHandsOutItsVariableTable) {
  // The names must come out of ho4's module consecutively and in exactly this order, starting from
  // the given number.
  ExpectConsecutiveVariables(
      HO_SCRIPTS, "ho4", 1763,
      {"currentcam", "ho4cameraintro", "prepunit", "towerlook", "vohandle", "towerreveal",
       "toweractivated", "sfxc4place", "sfxc4countdown", "unblockroute", "ho4harriercamon",
       "buddiesgodown", "triggermusicend", "music_guard01", "mxpass1", "music_guard02",
       "mxpass2", "music_guard03", "mxpass3", "music_guard04", "sfx_guard01", "g_camerastate1",
       "g_camerastate2", "shield_attach", "breachkaput", "rnd_vo", "voketh", "vodorva",
       "vo_guard", "sfxalarm", "runonce", "waitingonload", "health_checked", "damagestateleft",
       "damagestateright", "podsdestroyed", "updatedamagestateleft", "updatedamagestateright",
       "leftpodinsidehp", "leftpodoutsidehp", "leftpodinsidedestroyed",
       "leftpodoutsidedestroyed", "rightpodoutsidehp", "rightpodinsidehp",
       "rightpodoutsidedestroyed", "rightpodinsidedestroyed", "reticle_offset_y",
       "reticle_offset_x1", "reticle_offset_x2", "reticle_animations_initialized",
       "rocketsinitialized", "hp1", "hp5", "rocketsvulnerable", "rocketsenabled",
       "rocketsareactive", "rocketsfireagain", "rocketsdestroyed", "spreadinitialized", "hp2",
       "hp4", "spreadvulnerable", "spreadleftenabled", "spreadleftisactive",
       "spreadrightenabled", "spreadrightisactive", "spreaddestroyed", "guninitialized", "hp3",
       "gunvulnerable", "gunactive", "gunisactive", "gunidletimer", "gunidletimermax",
       "guntimer", "guntimermax", "helicopter_stage", "cockpitinitialized", "hp0",
       "cockpitvulnerable", "barrage_hit_player_active", "barrage_hit_partner_active",
       "fellintosignalbarrage", "player_hit_by_mortar", "partner_hit_by_mortar", "randomx",
       "randomy", "randomz", "play", "killwatcher"});
}

}  // namespace
