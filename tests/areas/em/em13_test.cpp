// em13, the crane descent with PELLOW, loaded from em_scripts.so and played in the stand-in
// engine: the level prepared and PELLOW taken over on arrival, the talk at volume 125, the crane
// boarded through its control, the five levels with their terrain, waves and descents, the last
// talk and the release from the crane, the exit prompt and scene, PELLOW's death and the music.
#include <map>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::Joined;
using area_test::Texts;
using area_test::WaitTable;
// Drives the em13 script tick by tick through a scripted world and checks the exact text of each
// engine call it logs, so every helper below must build its string in exactly the logged format.
// The fixture seeds placements, objects and terrain groups and parks both players in em95; Arrive
// moves them to em13. Parameterised suites cover one rule each over several levels, such as which
// player enters first, the battles, passes, late fades, descents and last waves, and the music
// steps. The waits table and the main-road test then check every block wait the script reaches on
// one full playthrough.
constexpr int32_t em13 = engine::unit::em13;
constexpr int32_t em95 = engine::unit::em95;

// Variables the tests read.
constexpr int32_t shortspawntimer = 714;
constexpr int32_t longspawntimer = 716;
// dialogpostcrane is the 32nd name (710 + 31 = 741); the last talk leaves it at 3.
constexpr int32_t dialogpostcrane = 741;
// triggermusicend is the 31st name (710 + 30 = 740) and reads 1 once the last talk has released
// the players.
constexpr int32_t triggermusicend = 740;
// show_prompt (710 + 34 = 744) reads 1 once the exit scene lets player one go.
constexpr int32_t show_prompt = 744;
// musicpass2 (710 + 38 = 748) turns from 0 to 1 exactly 150 ticks after the crane is boarded.
constexpr int32_t musicpass2 = 748;

// Object numbers. pellow, craneControl and exitPrompt exist from the start but are not live until
// the script spawns them or a test uses them.
constexpr int32_t pellow = 622;
constexpr int32_t crane = 623;
constexpr int32_t craneControl = 620;
constexpr int32_t exitPrompt = 621;

// Each positioned placement's coordinates reappear verbatim in the warp calls, for example
// position(10, 20, 30) for player one boarding the crane.
constexpr engine::Vec4 craneSpotOne = {10.0f, 20.0f, 30.0f, 0.0f};     // marker 670
constexpr engine::Vec4 craneSpotTwo = {40.0f, 50.0f, 60.0f, 0.0f};     // marker 671
constexpr engine::Vec4 exitSpotOne = {-10.0f, -20.0f, 5.0f, 0.0f};     // marker 672
constexpr engine::Vec4 exitSpotTwo = {-40.0f, -50.0f, 5.0f, 0.0f};     // marker 673
// The point PELLOW must be within 160 of on every axis to be switched on.
constexpr engine::Vec4 pellowsStop = {1000.0f, 500.0f, 100.0f, 0.0f};  // placement 674

// Compares positions on x, y and z only, so the fourth component never affects an equality check.
std::vector<float> Xyz(const engine::Vec4& v) { return {v.x, v.y, v.z}; }

// Each builder returns the exact text the engine logs for one call, so a test can search the log
// by string equality.
std::string Spawn(int32_t object) {
  return "SpawnPlacement(placement(19," + std::to_string(object) + "))";
}
std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Removed(int32_t object) {
  return "RemoveObject(object(" + std::to_string(object) + "), 1)";
}
std::string SwitchedOn(int32_t object) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSwitchObject, 1)";
}
// A hidden value of 0 shows the group again; for example, Hidden(14, 0) is the call that reveals
// the next level.
std::string Hidden(int32_t group, int32_t hidden = 1) {
  return "SetTerrainGroupHidden(group(19," + std::to_string(group) + "), " +
         std::to_string(hidden) + ")";
}
std::string Faded(int32_t group) {
  return "FadeTerrainGroup(group(19," + std::to_string(group) + "), 255, 30)";
}
std::string WalksTo(int32_t placement) {
  // The move order is always addressed to object 622, the pellow constant, so only PELLOW's walks
  // match.
  return "SendMessage(object(622), MsgMoveOrder, {placement(19," + std::to_string(placement) +
         "), 0, 2, 5})";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string ToPlayer(int player, const std::string& message, int32_t value) {
  return "SendMessage(player" + std::to_string(player) + ", " + message + ", " +
         std::to_string(value) + ")";
}
// An on value of 1 boards the player onto the crane and 0 releases them; Hold works the same way
// for holding a player.
std::string Ride(int player, int32_t on) { return ToPlayer(player, "MsgRidePlatform", on); }
std::string Hold(int player, int32_t hold) { return ToPlayer(player, "MsgHoldPlayer", hold); }
std::string CraneBounds(int player) {
  // The ride box is fixed around object 623, the crane, as the same two corner triples for both
  // players.
  return "SendMessage(player" + std::to_string(player) +
         ", MsgSetRideBounds, {object(623), 1, (-240, -200, -50), (240, 200, 50)})";
}
// A warp logs three calls in this order: the scratch position is built, the player is warped to
// it, and the player's unit is set.
Texts Warp(int player, const std::string& position) {
  const std::string who = "player" + std::to_string(player);
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(" + who + ", MsgWarpToPosition, " + position + ")",
          "SetObjectUnit(" + who + ", 19)"};
}
std::string Line(const std::string& voice) {
  return "StartVoiceLine(\"vo\\dialog\\em\\" + voice + "\", 1019)";
}
// The five calls that open every scripted talk, ending with the first voice line, so ContainsRun
// can match them as one block.
Texts TalkOpens(int32_t text, const std::string& voice) {
  return {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"em\")",
          "ShowText(" + std::to_string(text) + ")", Line(voice)};
}

// A call and the ticks since the one before it.
struct Beat {
  std::string call;
  int32_t after;
};

// Fixture shared by every suite below. Tests drive ticks through UnitPlay and read the resulting
// call log.
class Em13 : public area_test::UnitPlay, public ::testing::Test {
 protected:
  // Loads em13 from the script library and builds a world in which each test changes only what it
  // needs.
  void SetUp() override {
    Open(EM_SCRIPTS, "em13", em13);
    sim::World& w = world();
    // These placements carry no position; the camera calls and move orders address them by number.
    for (int32_t marker : {677, 678, 679, 680, 681, 682, 686, 640, 641})
      w.AddPlacement(em13, marker);
    w.AddPlacement(em13, 670, craneSpotOne);
    w.AddPlacement(em13, 671, craneSpotTwo);
    w.AddPlacement(em13, 672, exitSpotOne);
    w.AddPlacement(em13, 673, exitSpotTwo);
    w.AddPlacement(em13, 674, pellowsStop);
    // The unit's own PELLOW, the crane's control and the exit prompt come when it spawns them.
    for (int32_t object : {pellow, craneControl, exitPrompt}) {
      w.AddPlacement(em13, object);
      w.AddObject(object, engine::KindSwitchByMessage).live = false;
    }
    w.AddObject(617, engine::KindSwitchByMessage);
    // Object 616 is the one whose removal the tests count as PELLOW being taken over.
    w.AddObject(616);  // em95's PELLOW, who came down in the elevator
    for (int32_t object : {crane, 675, 676}) w.AddObject(object);
    // Groups 13, 14 and 15 start shown and are hidden when the level is prepared; 21, 22 and 23
    // are the groups faded on the descents.
    for (int32_t group : {11, 12, 13, 14, 15, 21, 22, 23, 30}) w.AddTerrainGroup(em13, group);
    // Both players start in em95, so nothing in em13 runs until a test calls Place or Arrive.
    Place(em95, em95);
  }

  // Both players step out of the elevator on one tick.
  void Arrive() {
    Place(em13, em13);
    Tick();
  }
  // What the tick did besides drawing spawn delays.
  Texts Acts() {
    Texts acts;
    for (const std::string& call : Did())
      if (!call.starts_with("RandomInt(")) acts.push_back(call);
    return acts;
  }
  // Writes the crane's scripted state attribute, which the script reads to learn where the crane
  // is, for example 12 on level 2's stop and 16 once it is down.
  void CraneReports(int32_t state) {
    world().Object(crane)->attributes[engine::AttrScriptedState] = state;
  }
  // A player uses object n, spawned or not.
  void Use(int32_t n) {
    world().Object(n)->live = true;
    world().Object(n)->attributes[engine::AttrUseState] = 1;
  }
  void ClearWaves(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // Plays the talk at volume 125 to the spawning of the crane's control.
  void PlayTheFirstTalk() {
    world().FireVolume(em13, 125);
    ASSERT_NE(PlayUntil(Spawn(craneControl), 1500), -1) << "the crane's control comes up";
  }
  // Plays the last talk from level 5's cleared waves to its end.
  void PlayTheLastTalk() {
    ClearWaves({1351, 1352, 1353, 1354, 1355, 1356});
    ASSERT_NE(PlayUntil("EndScriptedScene()", 1500), -1) << "the last talk ends";
  }
  // One tick, keeping the spawn delays as it left them.
  void TickKeepingDelays() {
    Tick();
    shortDelay_[engine_.tick()] = Var(shortspawntimer);
    longDelay_[engine_.tick()] = Var(longspawntimer);
  }
  // Ticks until `call`, keeping the spawn delays as each tick left them.
  int32_t PlayKeepingDelays(const std::string& call, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      TickKeepingDelays();
      if (Contains(Did(), call)) return engine_.tick();
    }
    return -1;
  }
  // Each wave starts the drawn delay after the one before it (the first `begin` ticks in): a
  // short delay first, long ones after it, each read as its wait begins.
  void ExpectWavesOnTheDrawnDelays(int32_t begin, const std::vector<int32_t>& waves) {
    // Plays through to the last wave first, so every start tick is in the log before the loop
    // reads it.
    ASSERT_NE(PlayKeepingDelays(Wave(waves.back())), -1);
    for (size_t i = 0; i < waves.size(); ++i) {
      SCOPED_TRACE(Wave(waves[i]));
      const int32_t delay = i == 0 ? shortDelay_.at(begin) : longDelay_.at(begin);
      const int32_t started = FirstTickOf(Wave(waves[i]), begin);
      EXPECT_EQ(started - begin, delay);
      // Each wave's start becomes the tick the next wave's wait is measured from.
      begin = started;
    }
  }

  // Timer values after each tick, keyed by tick; they are only filled by TickKeepingDelays and
  // PlayKeepingDelays.
  std::map<int32_t, int32_t> shortDelay_;
  std::map<int32_t, int32_t> longDelay_;
};

TEST(Em13Module, VariableTableNamesEveryVariableWithItsNumber) {
  // Checks that the library's variable names run consecutively from 710 in this order, which is
  // what fixes the variable constants at the top.
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em13", 710,
                                        {"preplevel",
                                         "pellowenters",
                                         "pellowtalk",
                                         "makenewshorttimer",
                                         "shortspawntimer",
                                         "makenewlongtimer",
                                         "longspawntimer",
                                         "dialogflag",
                                         "vohandle",
                                         "hidepellow",
                                         "pellydeath",
                                         "playerincranelevel1",
                                         "signal_hide_level01",
                                         "level2battle",
                                         "level2wave2",
                                         "level2battledone",
                                         "descent2to3",
                                         "signal_hide_level02",
                                         "level3battle",
                                         "level3wave2",
                                         "level3battledone",
                                         "descent3to4",
                                         "signal_hide_level03",
                                         "level4battle",
                                         "level4wave2",
                                         "descent4to5",
                                         "signal_hide_level04",
                                         "level5battle",
                                         "level5wave2",
                                         "wave5dead",
                                         "triggermusicend",
                                         "dialogpostcrane",
                                         "showexitprompt",
                                         "playerexitedcranelevel5",
                                         "show_prompt",
                                         "mxguard1",
                                         "musicpass1",
                                         "mxguard2",
                                         "musicpass2",
                                         "mxguard3",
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

// Which player steps out of the elevator first.
struct FirstIn {
  // A name for the test output, and the number (1 or 2) of the player placed in em13 first.
  const char* name;
  int player;
};
void PrintTo(const FirstIn& c, std::ostream* out) { *out << c.name; }

class Em13FirstIn : public Em13, public ::testing::WithParamInterface<FirstIn> {};

// Only the first player's camera comes on the first tick; PELLOW is taken over only on the tick
// the second player joins, and the level is prepared once.
TEST_P(Em13FirstIn, TheFirstPlayerInPreparesTheLevelAndPellowComesOnlyWithBothIn) {
  const int first = GetParam().player;
  // Place takes player one's unit and then player two's, so the chosen player goes to em13 and the
  // other stays in em95.
  Place(first == 1 ? em13 : em95, first == 1 ? em95 : em13);
  Tick();
  // Preparing the level switches on 617, hides groups 30, 13, 14 and 15, and makes the first draw
  // of each spawn delay, all on the arrival tick.
  EXPECT_EQ(Did(), Joined({CameraCalls(em13, first, 677, 678, 678, 25, 200, 1, 0),
                           {SwitchedOn(617), Hidden(30), Hidden(13), Hidden(14), Hidden(15),
                            "RandomInt(5, 30)", "RandomInt(60, 120)"}}));
  Ticks(3);
  EXPECT_EQ(Count(Removed(616)), 0) << "PELLOW waits for both players";

  Place(em13, em13);
  Tick();
  // 3 - first is the other player, so player 1 entering first gives player 2's camera here, and
  // the reverse.
  EXPECT_EQ(Acts(), Joined({CameraCalls(em13, 3 - first, 677, 678, 678, 25, 200, 1, 0),
                            {Removed(616), Spawn(pellow), WalksTo(640)}}));
  Ticks(3);
  EXPECT_EQ(Count(SwitchedOn(617)), 1) << "the level is prepared once";
  EXPECT_EQ(Count(Removed(616)), 1) << "PELLOW is taken over once";
}

INSTANTIATE_TEST_SUITE_P(Em13, Em13FirstIn,
                         testing::Values(FirstIn{"PlayerOne", 1}, FirstIn{"PlayerTwo", 2}),
                         [](const testing::TestParamInfo<FirstIn>& info) {
                           return std::string(info.param.name);
                         });

// With volume 125 already fired, the arrival tick removes 616, spawns PELLOW and sends him walking
// before the talk opens.
TEST_F(Em13, BothInWithVolume125FiredPellowIsTakenOverBeforeTheTalkBegins) {
  world().FireVolume(em13, 125);
  Arrive();
  EXPECT_TRUE(ContainsRun(Acts(), Joined({{Removed(616), Spawn(pellow), WalksTo(640)},
                                          TalkOpens(213010, "PELLOW_L02_OBJ_008")})));
}

// If the talk starts while player two is still in em95, player two gets player one's camera and
// state. PELLOW is then never taken over, even after both are in, because that step needs both
// players to arrive before the talk.
TEST_F(Em13, APartnerWhoLagsBehindTheTalkIsSyncedAndPellowIsNeverTakenOver) {
  Place(em13, em95);
  Tick();
  world().FireVolume(em13, 125);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Joined({{"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"},
                                         TalkOpens(213010, "PELLOW_L02_OBJ_008")})));
  Place(em13, em13);
  Ticks(20);
  EXPECT_EQ(Count(Removed(616)), 0);
  EXPECT_EQ(Count(WalksTo(640)), 0);
}

TEST_F(Em13, TheTalkWithPellowEndsWithHimWalkingOnAndTheCraneControlComingUp) {
  Arrive();
  PlayTheFirstTalk();
  // The three lines of the first talk, each paired with its on-screen text.
  const std::vector<std::pair<int32_t, std::string>> lines = {{213010, "PELLOW_L02_OBJ_008"},
                                                               {213020, "DORVA_L02_OBJ_020"},
                                                               {213030, "PELLOW_L02_OBJ_013"}};
  int32_t previous = 0;
  for (const auto& [text, voice] : lines) {
    SCOPED_TRACE(voice);
    const int32_t at = FirstTickOf(Line(voice));
    EXPECT_GT(at, previous) << "the lines come one after the other";
    // Searching from at - 1 finds a text shown on the voice line's own tick, so a match equal to
    // `at` means both came together.
    EXPECT_EQ(FirstTickOf("ShowText(" + std::to_string(text) + ")", at - 1), at)
        << "each line's text with its voice";
    previous = at;
  }
  // Holding player one ends the talk's watcher, and the beats below are timed from that tick.
  const int32_t watcherEnd = FirstTickOf(Hold(1, 1), previous);
  ASSERT_NE(watcherEnd, -1);
  // Taken from the waits table: after the hold, 1 tick to the respawn, 5 ticks to the fade, 120 to
  // PELLOW switched on, 30 to the crane's state 1 and 270 to the control, so the control comes 426
  // ticks after the hold.
  const std::vector<Beat> beats = {
      {Spawn(pellow), 1},        {WalksTo(641), 0},
      {"ShowText(0)", 0},        {"FadeScreenLayer(11, 0, 30)", 5},
      {"EndScriptedScene()", 0}, {SwitchedOn(pellow), 120},
      {State(crane, 1), 30},     {Spawn(craneControl), 270},
  };
  previous = watcherEnd;
  for (const Beat& beat : beats) {
    SCOPED_TRACE(beat.call);
    // Searching from previous - 1 lets a beat with after 0 match on the same tick as the beat
    // before it.
    const int32_t at = FirstTickOf(beat.call, previous - 1);
    EXPECT_EQ(at - previous, beat.after);
    previous = at;
  }
  Ticks(30);
  EXPECT_EQ(Count(Spawn(craneControl)), 1);
  EXPECT_EQ(Count("ShowText(213010)"), 1) << "the talk is not played twice";
}

// An advance press during the first line stops voice 1, clears the text and reopens the screen
// named "Em", which differs from the talk's "em" only in case.
TEST_F(Em13, ASkipInTheTalkReopensTheDialogueScreenOfTheWatchersBank) {
  Arrive();
  world().FireVolume(em13, 125);
  Tick();
  PressAdvance();
  EXPECT_EQ(Acts(), (Texts{"StopVoiceLine(1)", "ShowText(0)", "OpenScreen(\"Em\")"}));
}

// Boarding opens a scene and a unit transition on the use tick. The warp, camera, ride bounds and
// crane state 2 follow 20 ticks later, and the transition ends at +25.
TEST_F(Em13, UsingTheCraneControlWarpsBothPlayersOntoTheCraneAndBindsThemToIt) {
  Arrive();
  Use(craneControl);
  Tick();
  const int32_t used = engine_.tick();
  EXPECT_EQ(Acts(), (Texts{"BeginScriptedScene()", "BeginUnitTransition(0)"}));
  TicksUntil(used + 20);
  EXPECT_EQ(Acts(), Joined({Warp(1, "position(10, 20, 30)"),
                            Warp(2, "position(40, 50, 60)"),
                            CameraCalls(em13, 0, 679, 680, 680, 25, 200, 0, 60),
                            {CraneBounds(1), Ride(1, 1), CraneBounds(2), Ride(2, 1),
                             State(crane, 2), Removed(craneControl)}}));
  EXPECT_EQ(Xyz(world().Player(1).record.position), Xyz(craneSpotOne));
  EXPECT_EQ(Xyz(world().Player(2).record.position), Xyz(craneSpotTwo));
  TicksUntil(used + 56);
  // From the waits table: 20 ticks to the warp, then 1 tick and 0-tick waits, and a final 20, put
  // group 13's reshow 55 ticks after use.
  EXPECT_EQ(FirstTickOf("EndUnitTransition()"), used + 25);
  EXPECT_EQ(FirstTickOf(Hidden(13, 0)), used + 55) << "the fist bump is over first";
  EXPECT_EQ(FirstTickOf(Faded(21)), used + 56);
  // The script sends its players to em13 itself, once.
  EXPECT_EQ(Count("GoToUnit(\"em13\")"), 1) << "the fist bump names this very unit";
  Ticks(20);
  EXPECT_EQ(Count(CraneBounds(1)), 1) << "the crane is boarded once";
}

// While the crane is not live, the boarding block stops where the table's {1, 6, 213, 0} entry
// waits, and no one is bound. Once the crane is live, binding follows on the next tick.
TEST_F(Em13, AMissingCraneIsWaitedForBeforeAnyoneIsBound) {
  TraceOn();
  world().Object(crane)->live = false;
  Arrive();
  Use(craneControl);
  Ticks(25);
  EXPECT_TRUE(Contains(TraceNow(), "em13_event01_block6_line 213"));
  EXPECT_EQ(Count(CraneBounds(1)), 0);
  world().Object(crane)->live = true;
  Tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {CraneBounds(1), Ride(1, 1), CraneBounds(2), Ride(2, 1), State(crane, 2)}));
}

// The first draws happen at tick 1. Each redraw then comes one tick after its 30- or 60-tick wait
// ends, so the periods are 31 and 61: within 200 ticks that gives ticks 1, 32, 63, 94, 125, 156
// and 187 (200 / 31 + 1 = 7) and 1, 62, 123 and 184 (200 / 61 + 1 = 4).
TEST_F(Em13, TheSpawnDelaysAreDrawnAnewEveryThirtyAndSixtyTicks) {
  Arrive();
  Ticks(200);
  for (const auto& [draw, period] : std::vector<std::pair<std::string, int32_t>>{
           {"RandomInt(5, 30)", 31}, {"RandomInt(60, 120)", 61}}) {
    SCOPED_TRACE(draw);
    int32_t previous = FirstTickOf(draw);
    EXPECT_EQ(previous, 1);
    for (int32_t at = FirstTickOf(draw, previous); at != -1; at = FirstTickOf(draw, previous)) {
      EXPECT_EQ(at - previous, period);
      previous = at;
    }
    EXPECT_EQ(Count(draw), 200 / period + 1);
  }
}

// A level's battle: its volume, whether KETH remarks first, and its two groups of waves.
struct Battle {
  const char* name;
  int32_t volume;
  bool remark;
  std::vector<int32_t> first;
  std::vector<int32_t> second;
};
void PrintTo(const Battle& c, std::ostream* out) { *out << c.name; }

class Em13Battles : public Em13, public ::testing::WithParamInterface<Battle> {};

// A level's battle: 120 ticks after its volume fires (the table's 120-tick wait), the first group
// starts on the drawn delays. The second group waits until every wave of the first is cleared,
// however long that takes.
TEST_P(Em13Battles, ALevelsWavesComeOnTheDrawnDelaysAndTheSecondGroupAfterTheFirstIsCleared) {
  const Battle& battle = GetParam();
  Arrive();
  world().FireVolume(em13, battle.volume);
  Tick();
  const int32_t fired = engine_.tick();
  int32_t begin = fired + 120;
  if (battle.remark) {
    // The remark shows on the tick the 120-tick wait ends, and its text is cleared on the next
    // tick, so the waves are timed from fired + 121.
    ASSERT_EQ(PlayKeepingDelays("ShowText(213040)"), begin);
    EXPECT_TRUE(
        ContainsRun(Did(), {"OpenScreen(\"em\")", "ShowText(213040)", Line("KETH_L02_OBJ_025")}));
    begin = PlayKeepingDelays("ShowText(0)");
    EXPECT_EQ(begin, fired + 121) << "the remark ends as it is heard";
  }
  ExpectWavesOnTheDrawnDelays(begin, battle.first);
  EXPECT_EQ(Count(Wave(battle.first[0])), 1);

  Ticks(150);
  EXPECT_EQ(Count(Wave(battle.second[0])), 0) << "the first group is still fighting";
  for (int32_t wave : battle.first) world().ClearWave(wave);
  // The first tick after the clear is recorded, so the second group's delays can be looked up at
  // that tick.
  TickKeepingDelays();
  ExpectWavesOnTheDrawnDelays(engine_.tick(), battle.second);
}

INSTANTIATE_TEST_SUITE_P(
    Em13, Em13Battles,
    testing::Values(Battle{"Level2", 121, true, {1321, 1322}, {1323, 1324}},
                    Battle{"Level3", 122, false, {1331, 1332}, {1333, 1334}},
                    Battle{"Level4", 123, false, {1341, 1342}, {1343, 1344, 1345}},
                    Battle{"Level5", 124, false, {1351, 1352, 1353}, {1354, 1355, 1356}}),
    [](const testing::TestParamInfo<Battle>& info) { return std::string(info.param.name); });

// A level passed: its volume and what the terrain does on that tick.
struct Pass {
  const char* name;
  int32_t volume;
  Texts calls;
};
void PrintTo(const Pass& c, std::ostream* out) { *out << c.name; }

class Em13Passes : public Em13, public ::testing::WithParamInterface<Pass> {};

// The volume is fired without the players arriving, so the tick's only acts are that level's
// terrain swap. Three more ticks must not repeat any of it.
TEST_P(Em13Passes, PassingALevelSwapsItsTerrainOnce) {
  world().FireVolume(em13, GetParam().volume);
  Tick();
  EXPECT_EQ(Acts(), GetParam().calls);
  Ticks(3);
  for (const std::string& call : GetParam().calls) EXPECT_EQ(Count(call), 1) << call;
}

INSTANTIATE_TEST_SUITE_P(
    Em13, Em13Passes,
    testing::Values(Pass{"Level1", 121, {Hidden(11), Removed(675)}},
                    Pass{"Level2", 122, {Hidden(12), Hidden(14, 0), Faded(22)}},
                    Pass{"Level3", 123, {Hidden(13), Hidden(15, 0), Faded(23)}},
                    Pass{"Level4", 124, {Hidden(14)}}),
    [](const testing::TestParamInfo<Pass>& info) { return std::string(info.param.name); });

// A level passed whose fading group is missing for a while.
struct LateFade {
  const char* name;
  int32_t volume;
  int32_t shown;
  int32_t faded;
};
void PrintTo(const LateFade& c, std::ostream* out) { *out << c.name; }

class Em13LateFades : public Em13, public ::testing::WithParamInterface<LateFade> {};

// With the fading group erased, each tick shows the next level again without fading, until the
// group exists. On that tick both calls are made, and after it the showing stops: after 3 more
// ticks the count is 4, not 7.
TEST_P(Em13LateFades, TheNextLevelIsShownAgainOnEveryTickUntilItsFadingGroupIsThere) {
  const LateFade& pass = GetParam();
  world().Unit(em13)->groups.erase(pass.faded);
  Arrive();
  world().FireVolume(em13, pass.volume);
  Ticks(3);
  EXPECT_EQ(Count(Hidden(pass.shown, 0)), 3);
  EXPECT_EQ(Count(Faded(pass.faded)), 0);
  world().AddTerrainGroup(em13, pass.faded);
  Tick();
  EXPECT_EQ(Acts(), (Texts{Hidden(pass.shown, 0), Faded(pass.faded)}));
  Ticks(3);
  EXPECT_EQ(Count(Hidden(pass.shown, 0)), 4);
  EXPECT_EQ(Count(Faded(pass.faded)), 1);
}

INSTANTIATE_TEST_SUITE_P(Em13, Em13LateFades,
                         testing::Values(LateFade{"Level2", 122, 14, 22},
                                         LateFade{"Level3", 123, 15, 23}),
                         [](const testing::TestParamInfo<LateFade>& info) {
                           return std::string(info.param.name);
                         });

// A level's descent: its waves, the state the crane must report first (0: none) and the state
// it is sent on to.
struct Descent {
  const char* name;
  std::vector<int32_t> waves;
  int32_t craneAt;
  int32_t sentTo;
  Texts before;  // what the same tick does before the crane is sent on
};
void PrintTo(const Descent& c, std::ostream* out) { *out << c.name; }

class Em13Descents : public Em13, public ::testing::WithParamInterface<Descent> {};

// A descent: once all of a level's waves are cleared and the crane reports craneAt, the crane is
// sent to sentTo, once. Level 4 sends it whatever the crane reports.
TEST_P(Em13Descents, TheCraneGoesDownOnceALevelsWavesAreClearedAndItHasArrived) {
  const Descent& descent = GetParam();
  TraceOn();
  Arrive();
  // Starts the crane one state short of its stop, or at 1 when no stop is required, so the level 2
  // and 3 cases can prove that the crane's arrival is what triggers the send.
  CraneReports(descent.craneAt == 0 ? 1 : descent.craneAt - 1);
  for (int32_t wave : descent.waves) world().ClearWave(wave);
  if (descent.craneAt != 0) {
    Ticks(2);
    EXPECT_EQ(Count(State(crane, descent.sentTo)), 0) << "the crane has not arrived";
    CraneReports(descent.craneAt);
  }
  Tick();
  EXPECT_TRUE(ContainsRun(Acts(), Joined({descent.before, {State(crane, descent.sentTo)}})));
  // Block 15 runs with no trace output, unlike the blocks other tests look for in the trace.
  for (const std::string& line : TraceNow())
    EXPECT_FALSE(line.starts_with("em13_event01_block15_")) << "that block prints no trace";
  Ticks(3);
  EXPECT_EQ(Count(State(crane, descent.sentTo)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Em13, Em13Descents,
    testing::Values(Descent{"Level2", {1321, 1322, 1323, 1324}, 12, 3, {Hidden(14, 0)}},
                    Descent{"Level3", {1331, 1332, 1333, 1334}, 13, 4, {}},
                    Descent{"Level4WhereverTheCraneIs", {1341, 1342, 1343, 1344, 1345}, 0, 5, {}}),
    [](const testing::TestParamInfo<Descent>& info) { return std::string(info.param.name); });

// What a level's cleared waves bring: its first waves and those the unit starts once they are
// cleared, the state the crane must report first (0: none), and the call that answers once the
// last of them is cleared, within a drawn spawn delay at most.
struct ClearedStep {
  std::string name;
  std::vector<int32_t> first;
  std::vector<int32_t> next;
  int32_t craneAt;
  std::string answer;
  int32_t within;
};
struct LastWaveCase {
  std::string name;
  ClearedStep step;
  // Each case holds back one wave, so a step is shown to wait for every one of its waves, not just
  // the first or last.
  int32_t last;  // the wave cleared last
};
void PrintTo(const LastWaveCase& c, std::ostream* out) { *out << c.name; }

// Every step once with each of its waves as the one left standing.
std::vector<LastWaveCase> LastWaveCases() {
  const ClearedStep steps[] = {
      {"Level2NextWaves", {1321, 1322}, {}, 0, Wave(1323), 31},
      {"Level2Descent", {1321, 1322}, {1323, 1324}, 12, State(crane, 3), 1},
      {"Level3NextWaves", {1331, 1332}, {}, 0, Wave(1333), 31},
      {"Level3Descent", {1331, 1332}, {1333, 1334}, 13, State(crane, 4), 1},
      {"Level4NextWaves", {1341, 1342}, {}, 0, Wave(1343), 31},
      {"Level4Descent", {1341, 1342}, {1343, 1344, 1345}, 0, State(crane, 5), 1},
      {"Level5NextWaves", {1351, 1352, 1353}, {}, 0, Wave(1354), 31},
      {"Level5LastTalk", {1351, 1352, 1353}, {1354, 1355, 1356}, 0, State(crane, 6), 1},
  };
  std::vector<LastWaveCase> cases;
  // A NextWaves step has no next waves, so it yields one case per first wave; a descent step
  // yields one case per wave of both groups.
  for (const ClearedStep& step : steps)
    for (const std::vector<int32_t>* group : {&step.first, &step.next})
      for (int32_t wave : *group)
        cases.push_back({step.name + "Waits" + std::to_string(wave), step, wave});
  return cases;
}

class Em13LastWave : public Em13, public ::testing::WithParamInterface<LastWaveCase> {
 protected:
  // A wave the unit sends in once the first are cleared is fought only after it came.
  void WaitForTheUnitToSend(int32_t wave) {
    const ClearedStep& step = GetParam().step;
    const bool sent = std::find(step.next.begin(), step.next.end(), wave) != step.next.end();
    if (sent && firstCleared_) {
      ASSERT_TRUE(RunUntilCalled(Wave(wave))) << "wave " << wave;
    }
  }
  bool firstCleared_ = false;  // all the first waves are cleared before the last one
};

TEST_P(Em13LastWave, ALevelsStepWaitsForEveryOneOfItsWaves) {
  const ClearedStep& step = GetParam().step;
  const int32_t last = GetParam().last;
  Arrive();
  if (step.craneAt != 0) CraneReports(step.craneAt);
  // true exactly when the held wave is in the next group, because only then are the first waves
  // all cleared ahead of it.
  firstCleared_ = std::find(step.first.begin(), step.first.end(), last) == step.first.end();
  for (const std::vector<int32_t>* group : {&step.first, &step.next}) {
    for (int32_t wave : *group) {
      if (wave == last) continue;
      ASSERT_NO_FATAL_FAILURE(WaitForTheUnitToSend(wave));
      world().ClearWave(wave);
      Tick();
    }
  }
  ASSERT_NO_FATAL_FAILURE(WaitForTheUnitToSend(last));
  // Forty ticks is past the longest drawn delay, so no answer in that time shows the step is
  // waiting for the held wave.
  Ticks(40);
  EXPECT_EQ(Count(step.answer), 0) << "wave " << last << " still fights";
  world().ClearWave(last);
  // The clear takes effect on the next tick, so the answer may come on that tick at the earliest
  // and within `within` ticks of it.
  const int32_t cleared = engine_.tick() + 1;
  const int32_t answered = PlayUntil(step.answer, 40);
  EXPECT_GE(answered, cleared);
  EXPECT_LT(answered, cleared + step.within);
}

INSTANTIATE_TEST_SUITE_P(Em13, Em13LastWave, ::testing::ValuesIn(LastWaveCases()),
                         [](const testing::TestParamInfo<LastWaveCase>& info) {
                           return info.param.name;
                         });

// Clearing level 5 lowers sound group 9, sends the crane to state 6 and opens the last talk, all
// on one tick. The release comes after the fourth line, and the talk ends 5 ticks after the
// release (the table's 5-tick wait).
TEST_F(Em13, LevelFivesWavesClearedBringTheLastTalkAndReleaseThePlayersFromTheCrane) {
  Arrive();
  ClearWaves({1351, 1352, 1353, 1354, 1355, 1356});
  Tick();
  const int32_t cleared = engine_.tick();
  EXPECT_EQ(Acts(), Joined({{"RampSoundGroup(9, 50, 45)", State(crane, 6)},
                            TalkOpens(213050, "KETH_L02_OBJ_045")}));
  ASSERT_NE(PlayUntil("EndScriptedScene()", 1500), -1);
  int32_t previous = cleared;
  const std::vector<std::pair<int32_t, std::string>> lines = {{213060, "PELLOW_L02_OBJ_022"},
                                                               {213070, "KETH_L02_OBJ_023"},
                                                               {213080, "PELLOW_L02_OBJ_023"},
                                                               {213090, "DORVA_L02_OBJ_045"}};
  for (const auto& [text, voice] : lines) {
    SCOPED_TRACE(voice);
    const int32_t at = FirstTickOf(Line(voice), previous);
    EXPECT_NE(at, -1);
    EXPECT_EQ(FirstTickOf("ShowText(" + std::to_string(text) + ")", at - 1), at)
        << "each line's text with its voice";
    previous = at;
  }
  const int32_t released = FirstTickOf(Ride(1, 0));
  EXPECT_GT(released, previous);
  // Reads the release tick's entry alone, without lookups, so the four release calls are checked
  // as one run on that tick.
  EXPECT_TRUE(ContainsRun(sim::Texts(sim::WithoutLookups(sim::OfTick(engine_.log(), released))),
                          {"RampSoundGroup(9, 100, 45)", Ride(1, 0), Ride(2, 0), "ShowText(0)"}));
  // PlayUntil stopped on the scene's end, so the current tick is exactly that end, 5 ticks after
  // the release.
  EXPECT_EQ(engine_.tick(), released + 5);
  EXPECT_TRUE(ContainsRun(Acts(), {"FadeScreenLayer(11, 0, 30)", "EndScriptedScene()"}));
  EXPECT_EQ(Var(triggermusicend), 1);
  EXPECT_EQ(Var(dialogpostcrane), 3);
  Ticks(20);
  EXPECT_EQ(Count("ShowText(213050)"), 1) << "the last talk is played once";
}

// The exit prompt needs both conditions: the last talk played and the crane reporting 16. A crane
// at 16 before the talk, or a talk without the crane down, spawns nothing.
TEST_F(Em13, TheExitPromptComesUpOnlyOnceTheTalkIsOverAndTheCraneIsDown) {
  TraceOn();
  Arrive();
  CraneReports(16);
  Ticks(3);
  EXPECT_EQ(Count(Spawn(exitPrompt)), 0) << "the last talk has not been played";
  // The crane is taken off 16 so that reporting 16 again after the talk is what the spawn answers
  // to.
  CraneReports(6);
  PlayTheLastTalk();
  Ticks(5);
  EXPECT_EQ(Count(Spawn(exitPrompt)), 0) << "the crane is not down yet";
  CraneReports(16);
  Tick();
  EXPECT_TRUE(Contains(Acts(), Spawn(exitPrompt)));
  EXPECT_TRUE(Contains(TraceNow(), "em13_event01_block25_line 0"));
  Ticks(3);
  EXPECT_EQ(Count(Spawn(exitPrompt)), 1);
}

// The exit scene holds only player one and fades to black over 20 ticks. After 20 ticks, player
// one is prepared for the cutscene; on the next tick both players are warped and the fade comes
// back. After another 20 ticks the hold ends (20 + 1 + 20 = 41), and 600 ticks later 676 gets
// state 1 (41 + 600 = 641).
TEST_F(Em13, UsingTheExitPromptPlacesBothPlayersAtTheWayOutBehindABlackFade) {
  Arrive();
  Use(exitPrompt);
  Tick();
  const int32_t used = engine_.tick();
  EXPECT_EQ(Acts(), (Texts{Removed(exitPrompt), Hold(1, 1), "FadeScreenLayer(10, 100, 20)"}));
  TicksUntil(used + 20);
  EXPECT_EQ(Acts(), Texts{"SendMessage(player1, MsgPrepareForCutscene, 0)"});
  Tick();
  EXPECT_EQ(Acts(), Joined({Warp(1, "position(-10, -20, 5)"),
                            Warp(2, "position(-40, -50, 5)"),
                            CameraCalls(em13, 0, 681, 686, 682, 25, 200, 0, 60),
                            {"FadeScreenLayer(10, 0, 20)"}}));
  EXPECT_EQ(Xyz(world().Player(1).record.position), Xyz(exitSpotOne));
  EXPECT_EQ(Xyz(world().Player(2).record.position), Xyz(exitSpotTwo));
  TicksUntil(used + 41);
  EXPECT_EQ(Acts(), (Texts{Hold(1, 0), State(676, 0)}));
  EXPECT_EQ(Var(show_prompt), 1);
  TicksUntil(used + 641);
  EXPECT_EQ(Acts(), Texts{State(676, 1)});
  EXPECT_EQ(Count(Hold(2, 1)), 0) << "only player one is held";
  EXPECT_EQ(Count("SendMessage(player2, MsgPrepareForCutscene, 0)"), 0);
  Ticks(5);
  EXPECT_EQ(Count(Removed(exitPrompt)), 1);
}

// PELLOW's death is reported on its tick, and the mission failure comes 45 ticks later (the
// table's 45-tick wait). After that it repeats on each tick while his body stays, so 1 + 3 ticks
// give 4. Once the body is removed, the failures stop.
TEST_F(Em13, PellowsDeathIsReportedOnceAndFailsTheMissionOnEveryTickHeStaysDead) {
  TraceOn();
  Arrive();
  world().KillInPlace(pellow);
  Tick();
  const int32_t died = engine_.tick();
  EXPECT_EQ(Acts(), (Texts{"ReportGameEvent(47)", "NotifyEscortDead()"}));
  TicksUntil(died + 44);
  EXPECT_EQ(Count("SendMessage(player1, MsgMissionFailed, 0)"), 0);
  Tick();
  EXPECT_EQ(Acts(), Texts{"SendMessage(player1, MsgMissionFailed, 0)"});
  for (const std::string& line : TraceNow())
    EXPECT_FALSE(line.starts_with("em13_event01_block5_")) << "that block prints no trace";
  Ticks(3);
  EXPECT_EQ(Count("SendMessage(player1, MsgMissionFailed, 0)"), 4);
  world().KillObject(pellow);  // the body is gone
  Ticks(3);
  EXPECT_EQ(Count("SendMessage(player1, MsgMissionFailed, 0)"), 4);
  EXPECT_EQ(Count("ReportGameEvent(47)"), 1);
}

// Where PELLOW stands, from his stop.
struct AtTheStop {
  // offset is added to PELLOW's stop, and there says whether that point is within reach.
  const char* name;
  engine::Vec4 offset;
  bool there;
};
void PrintTo(const AtTheStop& c, std::ostream* out) { *out << c.name; }

class Em13PellowsStop : public Em13, public ::testing::WithParamInterface<AtTheStop> {};

// The limit of 160 is inclusive on each axis: 160 and -160 still count, but 160.5, -161 and 170 do
// not. Whichever side is tried, the switch happens at most once.
TEST_P(Em13PellowsStop, PellowIsSwitchedOnOnceWithin160OfHisStopOnEveryAxis) {
  Arrive();
  const engine::Vec4& off = GetParam().offset;
  world().Object(pellow)->record.position = {pellowsStop.x + off.x, pellowsStop.y + off.y,
                                             pellowsStop.z + off.z, 0.0f};
  Ticks(3);
  EXPECT_EQ(Count(SwitchedOn(pellow)), GetParam().there ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Em13, Em13PellowsStop,
                         testing::Values(AtTheStop{"OnIt", {0, 0, 0, 0}, true},
                                         AtTheStop{"At160OnEveryAxis", {160, -160, 160, 0}, true},
                                         AtTheStop{"PastItOnX", {160.5f, 0, 0, 0}, false},
                                         AtTheStop{"BelowItOnY", {0, -161, 0, 0}, false},
                                         AtTheStop{"AboveItOnZ", {0, 0, 170, 0}, false}),
                         [](const testing::TestParamInfo<AtTheStop>& info) {
                           return std::string(info.param.name);
                         });

// The music flag starts the arrival music and queues the next track 30 ticks later. Boarding swaps
// the channels and queues another track 30 ticks after that. musicpass2 is set 30 + 120 = 150
// ticks after boarding, so it reads 0 at +149 and 1 at +150.
TEST_F(Em13, TheMusicStartsOnArrivalAndChangesOnTheCrane) {
  Arrive();
  TickWithMusicFlag();
  const int32_t arrived = engine_.tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_EM13_01\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)"}));
  TicksUntil(arrived + 30);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(1280, \"MX_EM13_01\", 0)"));
  Ticks(40);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_EM13_01\", 0, 5)"), 0) << "not on the crane yet";
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM1_01\", 0, 15)"), 0)
      << "channel 0 is silent, but the chain has not come so far";

  Use(craneControl);
  Tick();
  const int32_t boarded = engine_.tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"MX_EM13_01\", 0, 5)", "SetMusicChannel(1, \"\", 60, 0)"}));
  TicksUntil(boarded + 30);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(3841, \"BG_EM1_01\", 0)"));
  TicksUntil(boarded + 149);
  EXPECT_EQ(Var(musicpass2), 0);
  Tick();
  EXPECT_EQ(Var(musicpass2), 1);
}

// With the music flag held for the whole run, and boarding, silence on channel 0 and the last talk
// all arriving, each of the six music steps must still be logged once.
TEST_F(Em13, EachMusicStepPlaysOnceHoweverLongItsCauseHolds) {
  engine_.Unit(em13).stateFlags = engine::UnitFlagMusic;  // raised and held
  Arrive();
  Ticks(40);
  Use(craneControl);
  Ticks(400);
  world().StopMusic(engine::Channel0);
  Ticks(100);
  PlayTheLastTalk();
  Ticks(100);
  for (const char* step :
       {"SetMusicChannel(1, \"BG_EM13_01\", 0, 15)", "QueueMusicTrack(1280, \"MX_EM13_01\", 0)",
        "SetMusicChannel(0, \"MX_EM13_01\", 0, 5)", "QueueMusicTrack(3841, \"BG_EM1_01\", 0)",
        "SetMusicChannel(1, \"BG_EM1_01\", 0, 15)", "QueueMusicTrack(1280, \"MX_EM4_01\", 0)"})
    EXPECT_EQ(Count(step), 1) << step;
}

// What lets the music chain take its last step.
struct LastStep {
  const char* name;
  bool talkEnds;  // else channel 0 falls silent
};
void PrintTo(const LastStep& c, std::ostream* out) { *out << c.name; }

class Em13LastMusic : public Em13, public ::testing::WithParamInterface<LastStep> {};

// The chain's last step starts channel 1 and fades channel 0, on the end of the last talk or on
// channel 0 falling silent, whichever comes. 60 ticks later it queues the em4 track (the table's
// 60-tick wait).
TEST_P(Em13LastMusic, TheLastStepQueuesEm4sTrackAfterTheCraneMusic) {
  Arrive();
  TickWithMusicFlag();
  Ticks(30);
  Use(craneControl);
  // The boarding tick plus 150 is the 151st of these ticks, the first tick on which musicpass2 is
  // 1.
  Ticks(151);
  ASSERT_EQ(Var(musicpass2), 1);
  Ticks(10);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM1_01\", 0, 15)"), 0) << "the crane music plays on";
  if (GetParam().talkEnds) {
    ClearWaves({1351, 1352, 1353, 1354, 1355, 1356});
    ASSERT_NE(PlayUntil("RampSoundGroup(9, 100, 45)", 1500), -1) << "the last talk ends";
  } else {
    world().StopMusic(engine::Channel0);
    Tick();
  }
  const int32_t step = engine_.tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_EM1_01\", 0, 15)", "SetMusicChannel(0, \"\", 60, 0)"}));
  TicksUntil(step + 60);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(1280, \"MX_EM4_01\", 0)"));
  Ticks(5);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM1_01\", 0, 15)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Em13, Em13LastMusic,
                         testing::Values(LastStep{"ChannelZeroFallsSilent", false},
                                         LastStep{"TheLastTalkEnds", true}),
                         [](const testing::TestParamInfo<LastStep>& info) {
                           return std::string(info.param.name);
                         });

// em13's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait (0 for the waits of a drawn spawn delay).
const WaitTable em13EventWaits = {
    // the entry camera; the level prepared; PELLOW taken over
    {0, 0, 27, 0},
    {0, 1, 52, 0},
    {0, 1, 54, 0},
    {0, 1, 56, 0},
    {0, 1, 57, 0},
    {0, 1, 58, 0},
    {0, 2, 72, 0},
    {0, 2, 74, 0},
    // the spawn delays; the talk with PELLOW and the crane's control
    {1, 0, 93, 30},
    {1, 1, 103, 60},
    {1, 2, 121, 0},
    {1, 2, 125, 0, "dialog_open ends in its tick"},
    {1, 2, 128, 0},
    {1, 2, 130, 0},
    {1, 2, 132, 0},
    {1, 2, 134, 0},
    {1, 2, 137, 0},
    {1, 2, 140, 5},
    {1, 2, 146, 120},
    {1, 2, 147, 0},
    {1, 2, 148, 30},
    {1, 2, 149, 0},
    {1, 2, 150, 270},
    // PELLOW at his stop; PELLOW's death; the crane boarded
    {1, 3, 160, 0},
    {1, 4, 174, 45},
    {1, 6, 203, 20},
    {1, 6, 206, 0},
    {1, 6, 207, 0},
    {1, 6, 208, 0},
    {1, 6, 213, 0},
    {1, 6, 219, 0},
    {1, 6, 220, 0},
    {1, 6, 221, 0},
    {1, 6, 222, 1},
    // level 1 passed; level 2's battle and descent
    {1, 7, 232, 0},
    {1, 7, 233, 0},
    {1, 8, 247, 120},
    {1, 8, 248, 0},
    {1, 8, 249, 0},
    {1, 8, 251, 0},
    {1, 9, 263, 0},
    {1, 9, 265, 0},
    {1, 10, 280, 0},
    {1, 11, 296, 0},
    // level 2 passed; level 3's battle and descent
    {1, 12, 305, 0},
    {1, 12, 306, 0},
    {1, 13, 322, 120},
    {1, 13, 323, 0},
    {1, 13, 325, 0},
    {1, 14, 337, 0},
    {1, 14, 339, 0},
    {1, 16, 368, 0},
    // level 3 passed; level 4's battle and descent
    {1, 17, 377, 0},
    {1, 17, 378, 0},
    {1, 18, 392, 120},
    {1, 18, 393, 0},
    {1, 18, 395, 0},
    {1, 19, 407, 0},
    {1, 19, 409, 0},
    {1, 19, 411, 0},
    {1, 20, 432, 0},
    // level 4 passed; level 5's battle
    {1, 21, 442, 0},
    {1, 22, 457, 120},
    {1, 22, 458, 0},
    {1, 22, 460, 0},
    {1, 22, 462, 0},
    {1, 23, 475, 0},
    {1, 23, 477, 0},
    {1, 23, 479, 0},
    // the last talk and the release
    {1, 24, 503, 0},
    {1, 24, 505, 0, "dialog_open ends in its tick"},
    {1, 24, 507, 0},
    {1, 24, 509, 0},
    {1, 24, 511, 0},
    {1, 24, 513, 0},
    {1, 24, 515, 0},
    {1, 24, 516, 0},
    {1, 24, 526, 5},
    // the exit scene
    {1, 26, 553, 0},
    {1, 26, 556, 20},
    {1, 26, 558, 1},
    {1, 26, 559, 0},
    {1, 26, 560, 0},
    {1, 26, 561, 0},
    {1, 26, 563, 20},
    {1, 26, 567, 0},
    {1, 26, 568, 600},
    {1, 26, 569, 0},
    // the music
    {2, 0, 587, 30},
    {2, 1, 602, 30},
    {2, 1, 604, 120},
    {2, 2, 623, 60}};

// The road's checks: the events' waits, and the blocks that run once in the unit's life
// (each under a once-flag nothing clears).
const area_test::UnitWaits em13Waits = {
    em13EventWaits, {}, {{0, 1},  {0, 2},  {1, 2},  {1, 3},  {1, 6},  {1, 7},  {1, 8},
                         {1, 9},  {1, 10}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 16},
                         {1, 17}, {1, 18}, {1, 19}, {1, 20}, {1, 21}, {1, 22}, {1, 23},
                         {1, 24}, {1, 26}, {2, 0},  {2, 1},  {2, 2}}};

// The crane descent with the music flag up throughout and the level's objects, terrain (but the
// group faded as the crane sets off) and units turning up late: the arrival, the talk with PELLOW
// at volume 125, the crane boarded, each level passed at its volume with its waves fought in
// order and the crane sent on, the last talk and the release, the exit prompt used.
TEST_F(Em13, MainRoadWaitsWhereTheScriptDoes) {
  world().AddPlacement(em95, 616);
  world().AddPlacement(em13, 675);
  engine_.Unit(em13).stateFlags = engine::UnitFlagMusic;
  // Group 21, the one faded as the crane sets off, only comes in later, so the road also passes
  // through the late-fade wait.
  area_test::LateLevelData::Install(engine_, {.groups = {21}});
  // A level's waves fought: each group cleared once the unit has sent all of it.
  const auto fight = [&](std::initializer_list<int32_t> first,
                         std::initializer_list<int32_t> second) {
    for (const auto& group : {first, second}) {
      for (int32_t wave : group) ASSERT_TRUE(RunUntilCalled(Wave(wave))) << wave;
      Ticks(10);
      for (int32_t wave : group) world().ClearWave(wave);
    }
  };
  ExpectRoad("em13", em13Waits, [&] {
    Arrive();
    Ticks(10);  // the players on their way to PELLOW at volume 125, PELLOW already walking in
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTalk());
    // Putting PELLOW at his stop switches him on before the crane is boarded.
    world().Object(pellow)->record.position = pellowsStop;
    Ticks(10);
    Use(craneControl);
    ASSERT_NE(PlayUntil(Faded(21), 200), -1);
    world().FireVolume(em13, 121);
    ASSERT_NO_FATAL_FAILURE(fight({1321, 1322}, {1323, 1324}));
    CraneReports(12);
    ASSERT_NE(PlayUntil(State(crane, 3), 20), -1);
    world().FireVolume(em13, 122);
    ASSERT_NO_FATAL_FAILURE(fight({1331, 1332}, {1333, 1334}));
    CraneReports(13);
    ASSERT_NE(PlayUntil(State(crane, 4), 20), -1);
    world().FireVolume(em13, 123);
    ASSERT_NO_FATAL_FAILURE(fight({1341, 1342}, {1343, 1344, 1345}));
    // Level 4 needs no crane report before the crane is sent to 5.
    ASSERT_NE(PlayUntil(State(crane, 5), 20), -1);
    world().FireVolume(em13, 124);
    ASSERT_NO_FATAL_FAILURE(fight({1351, 1352, 1353}, {1354, 1355, 1356}));
    ASSERT_NE(PlayUntil("EndScriptedScene()", 1500), -1) << "the last talk ends";
    CraneReports(16);
    ASSERT_NE(PlayUntil(Spawn(exitPrompt), 10), -1);
    Use(exitPrompt);
    ASSERT_NE(PlayUntil(State(676, 1), 800), -1);
    Ticks(5);
  });
  // 616 and 675 are removed once over the whole road: PELLOW taken over, and level 1 passed.
  EXPECT_EQ(Count(Removed(616)), 1);
  EXPECT_EQ(Count(Removed(675)), 1);
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em13, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  ExpectOnlyTheVersionMessage("em13");
}

}  // namespace
