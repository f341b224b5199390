// zo2, the street of bus crossings, loaded from zo_scripts.so and played in the stand-in engine:
// the arrival, the first two fights with their paths and the first hostage, the first crossing
// and blocker, the main crossing with the other two hostages and the characters 917 and 918, the
// enemies' talk, the last waves once both characters are dead, the second blocker, the third
// crossing, the last reveal and the music chain.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t zo2 = engine::unit::zo2;
constexpr int32_t zo1 = engine::unit::zo1;

// The crossings' pull-ins warp player two to these two markers. PullIn truncates each coordinate
// to an int and drops w, so marker882 is expected as "position(-5, 15, 25)".
constexpr engine::Vec4 marker881 = {10.0f, 20.0f, 30.0f, 0.0f};
constexpr engine::Vec4 marker882 = {-5.0f, 15.0f, 25.0f, 0.0f};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(25," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Remove(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(25," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
// Only the object and the marker vary; the trailing "0, 2, 5" is copied as the script passes it.
std::string MoveOrder(int32_t n, int32_t marker) {
  return "SendMessage(" + Object(n) + ", MsgMoveOrder, {placement(25," + std::to_string(marker) +
         "), 0, 2, 5})";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
// Player two, lagging in zo1, takes player one's camera and is warped to a marker of zo2.
Texts PullIn(const engine::Vec4& to) {
  // static_cast<int> truncates toward zero, so 2.7f prints as "2" and -5.0f as "-5".
  auto n = [](float f) { return std::to_string(static_cast<int>(f)); };
  return {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)", "MakePositionParam(scratchPosition)",
          "SendMessage(player2, MsgWarpToPosition, position(" + n(to.x) + ", " + n(to.y) + ", " +
              n(to.z) + "))",
          "SetObjectUnit(player2, 25)"};
}

class Zo2World : public UnitPlay {
 protected:
  // If Open fails fatally, ASSERT_NO_FATAL_FAILURE returns from OpenWorld before the world is
  // filled in.
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo2", zo2));
    sim::World& w = world();
    // Every placement from 881 to 968 is given a default position first. Markers 881 and 882 are
    // then added again with the coordinates that the pull-in expectations use.
    for (int32_t object = 881; object <= 968; ++object) w.AddPlacement(zo2, object);
    w.AddPlacement(zo2, 881, marker881);
    w.AddPlacement(zo2, 882, marker882);
    // These objects exist from the start so the script can set their state or remove them. The
    // characters 917 and 918, the hostages and the save prompts are absent until spawned or added.
    for (int32_t object :
         {905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 919, 920, 921, 941, 942})
      w.AddObject(object);
    // The arrival set-up waits until its terrain groups exist; the test that erases group 37
    // depends on this.
    for (int32_t group : {21, 22, 32, 33, 34, 35, 37, 41, 42, 77, 78}) w.AddTerrainGroup(zo2, group);
    // Player one starts in zo2 and player two lags in zo1, so the crossings warp player two in.
    Place(zo2, zo1);
  }
  // Objects die where they stand, their bodies left lying.
  void Die(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) {
      // A missing object is added before it is killed, so tests can kill characters the script
      // never spawned.
      if (world().Object(n) == nullptr) world().AddObject(n);
      world().KillInPlace(n);
    }
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // A player uses the save prompt on a hostage.
  void UsePrompt(int32_t prompt) {
    sim::ObjectState* o = world().Object(prompt);
    ASSERT_NE(o, nullptr) << "no save prompt " << prompt;
    o->attributes[engine::AttrScriptedState] = 2;
  }
  // This reads the engine mode bit that the scenes set between BeginScriptedScene and
  // EndScriptedScene.
  bool InSequence() { return (Mode() & engine::ModeScriptedSequence) != 0; }
};
using Zo2 = WorldTest<Zo2World>;

// Group 77 is hidden twice: once by the set-up and once with group 78 by the co-op gate. The later
// ticks check that neither the registration nor the gate runs again.
TEST_F(Zo2, PlayerOneWalksInTheStreetIsSetUpAndTheHostagesAreMadeFriends) {
  Tick();
  const Texts expected = Joined({
      CameraCalls(zo2, 1, 949, 952, 950, 25, 200, 0, 60),
      {Group(32, 1), Group(33, 1), Group(34, 1), Group(35, 1), Group(37, 1), Group(77, 1),
       "RegisterFriendly(0)", "RegisterFriendly(1)", "RegisterFriendly(2)",
       // single play: the co-op gate opens at once
       Group(77, 1), Group(78, 1)},
  });
  EXPECT_EQ(Did(), expected);
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(0)"), 1);
  EXPECT_EQ(Var("multiplayergateopen"), 1);
}

// Player one starts in zo1 and player two in zo2. The street set-up runs at once, but the friends
// are registered only after player one also stands in zo2.
TEST_F(Zo2, PlayerTwoFirstSetsTheStreetUpButTheFriendsWaitForPlayerOne) {
  Place(zo1, zo2);
  Ticks(2);
  EXPECT_EQ(Count(Group(35, 1)), 1);
  EXPECT_EQ(Count("RegisterFriendly(0)"), 0);
  Place(zo2, zo2);
  Tick();
  EXPECT_EQ(Count("RegisterFriendly(2)"), 1);
  EXPECT_EQ(Count(Group(35, 1)), 1) << "the set-up ran once";
}

// With group 37 missing, the friends are registered once on the first pass and again after the
// set-up resumes. That makes each count 2 rather than 1.
TEST_F(Zo2, LateTerrainGroupsLetTheFriendsBeRegisteredASecondTime) {
  world().Unit(zo2)->groups.erase(37);
  Ticks(3);
  EXPECT_EQ(Count("RegisterFriendly(0)"), 1);
  EXPECT_EQ(Count(Group(77, 1)), 0) << "the set-up waits for group 37";
  world().AddTerrainGroup(zo2, 37);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(37, 1), Group(77, 1)}));
  EXPECT_EQ(Count("RegisterFriendly(0)"), 2);
  EXPECT_EQ(Count("RegisterFriendly(1)"), 2);
  EXPECT_EQ(Count("RegisterFriendly(2)"), 2);
}

TEST_F(Zo2, Volume152StartsTheFirstWavesAndRevealsThePathWithGroup32) {
  Tick();
  world().FireVolume(zo2, 152);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(21), Wave(25), State(908, 0)}));
  Ticks(99);
  EXPECT_EQ(Count(Group(32, 0)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(32, 0)}) << "100.0 after";
  Ticks(44);
  EXPECT_EQ(Count(Remove(908)), 0);
  Tick();
  EXPECT_EQ(Did(), Texts{Remove(908)}) << "45.0 after the group";
  Ticks(5);
  EXPECT_EQ(Count(Wave(21)), 1);
}

TEST_F(Zo2, Volume153BringsTheFirstHostageWithItsRescueAndRevealsThePathWithGroup33) {
  Tick();
  world().FireVolume(zo2, 153);
  Tick();
  // Block 3's waits line up with this trace: 1 tick to the prompt, 100 ticks to group 33, 45 ticks
  // to removing 905, and 30 ticks to gameplay2. The running totals are 1, 101, 146 and 176.
  EXPECT_EQ(Did(), (Texts{Wave(22), Wave(23), Wave(29), Spawn(935), Spawn(922)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{State(905, 0), Spawn(938)})) << "the save prompt 1.0 later";
  Ticks(100);
  EXPECT_TRUE(Contains(Did(), Group(33, 0)));
  Ticks(45);
  EXPECT_TRUE(Contains(Did(), Remove(905)));
  Ticks(30);
  EXPECT_EQ(Var("gameplay2"), 1);

  // Using prompt 938 sets hostagesave1, then the prompt is detached and removed.
  UsePrompt(938);
  Ticks(2);
  EXPECT_EQ(Var("hostagesave1"), 1);
  EXPECT_TRUE(ContainsRun(All(), {"DetachObject(object(938))", Remove(938)}));
}

TEST_F(Zo2, TheFirstCrossingPlaysBeforeTheFirstBlockerWhichWaitsForWaves22And29) {
  Tick();
  world().FireVolume(zo2, 152);
  world().FireVolume(zo2, 153);
  Ticks(5);
  // The crossing starts only once waves 21, 23 and 25 are all cleared. The blocker separately
  // waits for waves 22 and 29, checked at the end.
  Clear({21, 23, 25});
  Tick();
  EXPECT_EQ(Did(), Joined({PullIn(marker881),
                           {"SetRevealMode(1)"},
                           RevealCalls(zo2, 967, 968, 24),
                           {"BeginScriptedScene()", State(919, 2)}}));
  EXPECT_TRUE(InSequence());
  // After the 100-tick scene the reveal ends. Then come 30 ticks to object 906, 100 ticks to group
  // 34 and 45 ticks to removing 906.
  Ticks(100);
  EXPECT_EQ(Did(),
            Joined({{State(920, 2)}, RevealEndCalls, {"SetRevealMode(0)", "EndScriptedScene()"}}));
  EXPECT_FALSE(InSequence());
  Ticks(30);
  EXPECT_TRUE(Contains(Did(), State(906, 0)));
  Ticks(100);
  EXPECT_TRUE(Contains(Did(), Group(34, 0)));
  Ticks(45);
  EXPECT_TRUE(Contains(Did(), Remove(906)));
  EXPECT_EQ(Count(Group(21, 1)), 0) << "the blocker still stands";

  Clear({22, 29});
  Tick();
  EXPECT_TRUE(Contains(Did(), Group(21, 1)));
}

TEST_F(Zo2, Volume149RunsTheMainCrossingAndBringsTheOtherHostagesAndTheCharacters) {
  Tick();
  world().FireVolume(zo2, 149);
  Tick();
  // The main crossing is timed by block 3 of event 1: 10 ticks to 910, 40 ticks to 911 and the
  // spawns, 1 tick to the two prompts, then 600 ticks to setting 941 to 1.
  EXPECT_TRUE(Contains(Did(), State(909, 2)));
  Ticks(10);
  EXPECT_TRUE(Contains(Did(), State(910, 10)));
  Ticks(40);
  EXPECT_TRUE(ContainsRun(Did(), {State(911, 2), Group(41, 1), Spawn(917), Spawn(918),
                                  Spawn(936), Spawn(937), Spawn(923)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{State(941, 0), Spawn(939), Spawn(940)}))
      << "the two save prompts 1.0 later";
  Ticks(599);
  EXPECT_EQ(Count(State(941, 1)), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), State(941, 1))) << "600.0 later";
}

// These are expected substrings of each StartVoiceLine call, in the order they play.
const Texts talkLines = {
    "vo\\dialog\\Banter\\CH_FEMALE_REACTION_MEATSHIELDED_GEN_CONFUSED05",
    "vo\\dialog\\zo\\ELITE_US_L03_STORY_001",
    "vo\\dialog\\zo\\GRUNT_AU_L03_STORY_002",
    "vo\\dialog\\zo\\ELITE_US_L03_STORY_002",
};

TEST_F(Zo2, Volume157PlaysTheEnemiesTalkThenSendsTheCharactersToTheRescuePlaces) {
  Tick();
  world().FireVolume(zo2, 157);
  // The first tick spawns the characters and hostages and sets zo2dialogflag to 1. After the
  // 1-tick wait, the scene, the letterbox, the dialogue screen and the rescues of prompts 939 and
  // 940 begin, and the flag becomes 2.
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(917), Spawn(918), Spawn(936), Spawn(937)}));
  EXPECT_EQ(Var("zo2dialogflag"), 1);
  EXPECT_TRUE(InSequence());
  Tick();
  EXPECT_EQ(Did(), Joined({{"SetRevealMode(1)"},
                           RevealCalls(zo2, 965, 966),
                           {"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)",
                            "OpenScreen(\"zo\")", Spawn(939), Spawn(940),
                            "ShowDebugText(\"null @vohandle, check your "
                            "Proc_DialogWatcher_Start() Params!\", 60)"}}))
      << "the rescues, the letterbox, the dialogue screen and its watcher";
  EXPECT_EQ(Var("zo2dialogflag"), 2);
  const int32_t opened = Now();
  const int32_t end = PlayUntil(MoveOrder(918, 887), 40);
  ASSERT_NE(end, -1);
  EXPECT_EQ(FirstTickOf("ShowText(302010)"), opened + 30) << "30.0 after the screen opens";
  EXPECT_EQ(Calls("ShowText(30"),
            (Texts{"ShowText(302010)", "ShowText(302020)", "ShowText(302030)", "ShowText(302040)"}));
  const Texts voices = Calls("StartVoiceLine(");
  ASSERT_EQ(voices.size(), talkLines.size());
  for (std::size_t i = 0; i < voices.size(); ++i)
    EXPECT_NE(voices[i].find(talkLines[i]), std::string::npos) << voices[i];
  EXPECT_EQ(Var("zo2dialogflag"), 3);
  EXPECT_FALSE(InSequence());
  // Closing runs in this order: fade out and clear the text, warp player two to marker 882, end
  // the reveal and scene, and only then send 917 and 918 to their places.
  EXPECT_TRUE(ContainsRun(All(), Joined({{"FadeScreenLayer(11, 0, 30)", "ShowText(0)"},
                                         PullIn(marker882),
                                         RevealEndCalls,
                                         {"SetRevealMode(0)", "EndScriptedScene()",
                                          MoveOrder(917, 884), MoveOrder(918, 887)}})));
}

TEST_F(Zo2, HostagesRescuedFromBothCrossingAndTalkAreSavedOnceEach) {
  Tick();
  world().FireVolume(zo2, 149);
  world().FireVolume(zo2, 157);
  Ticks(60);
  // Volumes 149 and 157 each spawn prompts 939 and 940. Each save is still counted and detached
  // once, and the 4 cash awards are two players times two hostages.
  EXPECT_EQ(Count(Spawn(939)), 2) << "each block starts its own rescue of the hostage";
  EXPECT_EQ(Count(Spawn(940)), 2);
  UsePrompt(939);
  UsePrompt(940);
  Ticks(60);
  EXPECT_EQ(Var("hostagesave2"), 1);
  EXPECT_EQ(Var("hostagesave3"), 1);
  EXPECT_EQ(Count("DetachObject(object(939))"), 1);
  EXPECT_EQ(Count("DetachObject(object(940))"), 1);
  EXPECT_EQ(Calls("AwardCash(").size(), 4u) << "both players paid once per hostage";
}

TEST_F(Zo2, EachHostagesDeathIsReportedOnce) {
  Tick();
  // Killing 936 reports friendly 1 alone. Killing 935 and 937 then reports 0 and 2, and the extra
  // ticks show that no report repeats.
  Die({936});
  Ticks(3);
  EXPECT_EQ(Count("ReportFriendlyDeath(1)"), 1);
  EXPECT_EQ(Count("ReportFriendlyDeath(0)"), 0);
  Die({935, 937});
  Ticks(3);
  EXPECT_EQ(Count("ReportFriendlyDeath(0)"), 1);
  EXPECT_EQ(Count("ReportFriendlyDeath(1)"), 1);
  EXPECT_EQ(Count("ReportFriendlyDeath(2)"), 1);
}

// What has become of the characters 917 and 918 when the last waves could start.
struct Characters {
  const char* name;
  // Dead leaves a body from KillInPlace. Gone uses KillObject. Alive adds the object only.
  // NeverSpawned adds nothing.
  enum Fate { Dead, Gone, Alive, NeverSpawned } first, second;
  bool wavesStart;
};
using area_test::PrintTo;

class Zo2Characters : public WorldCases<Zo2World, Characters> {
 protected:
  void Meet(int32_t n, Characters::Fate fate) {
    // A never-spawned character has no object at all. The cases show this does not count as gone.
    if (fate == Characters::NeverSpawned) return;
    world().AddObject(n);
    if (fate == Characters::Dead) Die({n});
    if (fate == Characters::Gone) world().KillObject(n);
  }
};

TEST_P(Zo2Characters, TheLastWavesComeOnlyWithBothCharactersDeadOrGone) {
  Meet(917, GetParam().first);
  Meet(918, GetParam().second);
  Tick();
  if (!GetParam().wavesStart) {
    Ticks(5);
    EXPECT_EQ(Count(Wave(26)), 0);
    EXPECT_EQ(Var("gameplay5"), 0);
    return;
  }
  EXPECT_TRUE(Contains(Did(), Wave(26)));
  Tick();
  EXPECT_TRUE(Contains(Did(), Wave(24))) << "1.0 later";
  Tick();
  EXPECT_TRUE(Contains(Did(), Wave(28))) << "1.0 after that";
  Ticks(3);
  EXPECT_EQ(Count(Wave(26)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zo2, Zo2Characters,
    testing::Values(Characters{"BothDead", Characters::Dead, Characters::Dead, true},
                    Characters{"DeadAndGone", Characters::Dead, Characters::Gone, true},
                    Characters{"BothGone", Characters::Gone, Characters::Gone, true},
                    Characters{"SecondAlive", Characters::Dead, Characters::Alive, false},
                    Characters{"FirstAlive", Characters::Alive, Characters::Dead, false},
                    Characters{"SecondNeverSpawned", Characters::Gone, Characters::NeverSpawned,
                               false}),
    CaseName);

TEST_F(Zo2, TheLastWavesClearedOpenTheSecondBlockerAndTheSecondCrossing) {
  Tick();
  Die({917, 918});
  Ticks(3);
  // Clearing waves 24 and 26 is not enough. The second blocker (group 22, then object 921 set to
  // 2) opens only when wave 28 is also cleared, and it sets secondblockerremoved.
  Clear({24, 26});
  Ticks(2);
  EXPECT_EQ(Count(Group(22, 1)), 0);
  Clear({28});
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Group(22, 1), State(921, 2)}));
  EXPECT_EQ(Var("secondblockerremoved"), 1);
}

TEST_F(Zo2, Volume158RunsTheThirdCrossing) {
  Tick();
  world().FireVolume(zo2, 158);
  Tick();
  // Event 3's block 2 waits 10, 30 and then 600 ticks. It is listed among the run-once blocks, so
  // 912 is set to 10 just once.
  EXPECT_TRUE(Contains(Did(), State(912, 10)));
  Ticks(10);
  EXPECT_EQ(Did(), Texts{State(913, 2)});
  Ticks(30);
  EXPECT_EQ(Did(), (Texts{State(914, 10), Group(42, 1), State(942, 0)}));
  Ticks(600);
  EXPECT_EQ(Did(), Texts{State(942, 1)});
  Ticks(3);
  EXPECT_EQ(Count(State(912, 10)), 1);
}

TEST_F(Zo2, TheLastRevealStartsAgainWhileVolume155ReadsFiredAndThenWaitsForItsObject) {
  Tick();
  world().FireVolume(zo2, 155);
  Tick();
  // Object 907 is set to 0, group 37 is shown after 100 ticks and 907 is removed after 90 more.
  EXPECT_TRUE(Contains(Did(), State(907, 0)));
  Ticks(100);
  EXPECT_TRUE(Contains(Did(), Group(37, 0)));
  Ticks(90);
  EXPECT_TRUE(Contains(Did(), Remove(907)));
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo2_event04_block1_line 0"));
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "zo2_event04_block1_line 438"))
      << "the block started again and waits for object 907, which it removed";
  Ticks(50);
  EXPECT_EQ(Count(State(907, 0)), 1);
}

TEST_F(Zo2, TheMusicChainStepsOnWhenChannel0FallsSilentAndEndsAfterTheSecondBlocker) {
  // The first step starts on the first tick with the music flag. After 30 ticks the next track is
  // queued, but channel 1 switches only when channel 0 stops.
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(0, \"MX_ZO2_01\", 0, 5)",
                                  "SetMusicChannel(1, \"\", 30, 0)"}));
  Ticks(30);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(1281, \"MX_ZO2_02\", 0)"));
  Ticks(20);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_ZO2_02\", 0, 5)"), 0) << "channel 0 still plays";
  world().StopMusic(engine::Channel0);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(1, \"MX_ZO2_02\", 0, 5)",
                                  "SetMusicChannel(0, \"\", 20, 0)"}))
      << "before volume 157";
  Ticks(30);
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)"));

  // The last step waits for the second blocker, which needs both characters dead and waves 24, 26
  // and 28 cleared. Sixty ticks later MX_ZO1_01 is queued.
  Die({917, 918});
  Ticks(3);
  Clear({24, 26, 28});
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)",
                                  "SetMusicChannel(1, \"\", 60, 0)"}));
  Ticks(59);
  EXPECT_EQ(Count("QueueMusicTrack(1281, \"MX_ZO1_01\", 0)"), 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), "QueueMusicTrack(1281, \"MX_ZO1_01\", 0)"));
  // Both channels are silenced and the music flag is set again, yet in 300 ticks no call is added
  // to the nine so far.
  world().StopMusic(engine::Channel0);
  world().StopMusic(engine::Channel1);
  engine_.Unit(zo2).stateFlags = engine::UnitFlagMusic;
  Ticks(300);
  EXPECT_EQ(MusicCalls(engine_).size(), 9u) << "held on, no step comes again";
}

TEST_F(Zo2, Volume157StepsTheMusicOnWhileChannel0StillPlays) {
  // After the 30-tick queue wait, volume 157 moves channel 1 on even though channel 0 has not been
  // stopped.
  TickWithMusicFlag();
  Ticks(31);
  world().FireVolume(zo2, 157);
  Tick();
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(1, \"MX_ZO2_02\", 0, 5)"));
}

// A player standing in a camera volume: the camera given to his view and the state it leaves.
class Zo2Cameras : public WorldCases<Zo2World, VolumeCameraCase> {};

// Each case gives the volume, who stands in it, the camera calls expected for that player and a
// final number that ExpectVolumeCamera checks.
TEST_P(Zo2Cameras, TheVolumesCameraIsGivenToThePlayerInIt) { ExpectVolumeCamera(zo2, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Zo2, Zo2Cameras,
    testing::Values(VolumeCameraCase{"PlayerOneIn149", 149, engine::OccupantPlayerOne,
                                     CameraCalls(zo2, 1, 953, 954, 954, 25, 200, 0, 60), 2},
                    VolumeCameraCase{"PlayerTwoIn150", 150, engine::OccupantPlayerTwo,
                                     CameraCalls(zo2, 2, 955, 958, 956, 25, 200, 0, 60), 3},
                    VolumeCameraCase{"PlayerOneIn156", 156, engine::OccupantPlayerOne,
                                     CameraCalls(zo2, 1, 949, 952, 950, 25, 200, 0, 60), 4},
                    VolumeCameraCase{"PlayerTwoIn158", 158, engine::OccupantPlayerTwo,
                                     CameraCalls(zo2, 2, 959, 960, 960, 25, 200, 0, 60), 5},
                    VolumeCameraCase{"PlayerOneIn151", 151, engine::OccupantPlayerOne,
                                     CameraCalls(zo2, 1, 961, 964, 962, 25, 200, 0, 60), 6}),
    CaseName);

// zo2's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable zo2EventWaits = {
    // entry camera; arrival set-up
    {0, 0, 27, 0, "setcameraunitentry ends in its tick"}, {0, 1, 42, 0}, {0, 1, 43, 0}, {0, 1, 44, 0}, {0, 1, 45, 0}, {0, 1, 47, 0},
    {0, 1, 49, 0},
    // the first two fights with their paths, the first hostage; the first blocker
    {0, 2, 72, 0}, {0, 2, 73, 100}, {0, 2, 74, 0}, {0, 2, 75, 45}, {0, 2, 76, 0},
    {0, 3, 90, 1}, {0, 3, 92, 0}, {0, 3, 93, 100}, {0, 3, 94, 0}, {0, 3, 95, 45}, {0, 3, 96, 0},
    {0, 3, 97, 30}, {0, 4, 126, 0},
    // the first crossing
    {1, 0, 145, 0, "warplaggingplayertounitmarker ends in its tick"}, {1, 0, 147, 0, "the reveal camera ends in its tick"}, {1, 0, 150, 0}, {1, 0, 151, 100}, {1, 0, 152, 0},
    {1, 0, 153, 0, "letterbox_end ends in its tick"}, {1, 0, 157, 30}, {1, 0, 158, 0}, {1, 0, 159, 100}, {1, 0, 160, 0},
    {1, 0, 161, 45}, {1, 0, 162, 0},
    // camera at volume 149; shield
    {1, 1, 166, 0, "signalcamera ends in its tick"}, {1, 2, 173, 0, "shieldpickupcheck ends in its tick"},
    // the main crossing
    {1, 3, 187, 0}, {1, 3, 188, 10}, {1, 3, 189, 0}, {1, 3, 190, 40}, {1, 3, 191, 0},
    {1, 3, 192, 0}, {1, 3, 204, 1}, {1, 3, 209, 0}, {1, 3, 210, 600}, {1, 3, 211, 0},
    // the enemies' talk
    {1, 4, 235, 1}, {1, 4, 239, 0, "the reveal camera ends in its tick"}, {1, 4, 250, 0, "dialog_open ends in its tick"}, {1, 4, 254, 30}, {1, 4, 256, 0},
    {1, 4, 258, 0}, {1, 4, 260, 0}, {1, 4, 262, 0}, {1, 4, 263, 0}, {1, 4, 267, 5},
    {1, 4, 269, 0, "warplaggingplayertounitmarker ends in its tick"}, {1, 4, 272, 0, "letterbox_end ends in its tick"}, {1, 4, 278, 0}, {1, 4, 279, 0},
    // cameras at volumes 150 and 156; the last waves; the second blocker
    {2, 0, 340, 0, "signalcamera ends in its tick"}, {2, 1, 344, 0, "signalcamera ends in its tick"}, {2, 2, 359, 1}, {2, 2, 361, 1}, {2, 3, 374, 0},
    // the second crossing; camera at volume 158; the third crossing
    {3, 0, 393, 0}, {3, 1, 401, 0, "signalcamera ends in its tick"}, {3, 2, 415, 0}, {3, 2, 416, 10}, {3, 2, 417, 0},
    {3, 2, 418, 30}, {3, 2, 419, 0}, {3, 2, 420, 0}, {3, 2, 423, 0}, {3, 2, 424, 600},
    {3, 2, 425, 0},
    // camera at volume 151; the last reveal
    {4, 0, 433, 0, "signalcamera ends in its tick"}, {4, 1, 438, 0}, {4, 1, 439, 100}, {4, 1, 440, 0}, {4, 1, 441, 90},
    {4, 1, 442, 0},
    // the music chain
    {5, 0, 462, 30}, {5, 1, 495, 30}, {5, 2, 509, 60}};

// The same with the blocks that run once in the unit's life.
const UnitWaits zo2Waits = {
    zo2EventWaits,
    {},
    {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {3, 0}, {3, 2}, {5, 0}, {5, 1}, {5, 2}},
};

// Single play with the music: volumes 152 and 153 with their paths and the first hostage saved,
// the first crossing and blocker, the main crossing, the enemies' talk, the other two hostages
// saved, both characters dead, the last waves and the second blocker, the third crossing and
// the last reveal; the music held on past its last step.
TEST_F(Zo2, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // The music flag is set before the road so that the music chain runs alongside it.
  engine_.Unit(zo2).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("zo2", zo2Waits, [&] {
    Tick();
    world().FireVolume(zo2, 152);
    Tick();
    world().FireVolume(zo2, 153);
    ASSERT_TRUE(RunUntilCalled(Remove(905)));
    // Thirty-one ticks let the 30-tick wait after removing 905 run out before waves 21, 23 and 25
    // are cleared.
    ASSERT_NO_FATAL_FAILURE(UsePrompt(938));
    Ticks(31);
    Clear({21, 23, 25});
    ASSERT_TRUE(RunUntilCalled(Remove(906)));
    Clear({22, 29});
    ASSERT_TRUE(RunUntilCalled(Group(21, 1)));
    world().FireVolume(zo2, 149);
    ASSERT_TRUE(RunUntilCalled(State(941, 0)));
    world().FireVolume(zo2, 157);
    ASSERT_TRUE(RunUntilCalled(MoveOrder(918, 887)));
    ASSERT_NO_FATAL_FAILURE(UsePrompt(939));
    ASSERT_NO_FATAL_FAILURE(UsePrompt(940));
    ASSERT_TRUE(RunUntilCalled(State(941, 1)));
    // Killing both characters after the 600-tick crossing wait starts the last waves, which are
    // cleared once wave 28 has begun.
    Die({917, 918});
    ASSERT_TRUE(RunUntilCalled(Wave(28)));
    Clear({24, 26, 28});
    ASSERT_TRUE(RunUntilCalled(State(921, 2)));
    world().FireVolume(zo2, 158);
    ASSERT_TRUE(RunUntilCalled(State(942, 1)));
    world().FireVolume(zo2, 155);
    ASSERT_TRUE(RunUntilCalled(Remove(907)));
    Tick();
  });
  // The whole road saves all three hostages, reports no deaths and makes the nine music calls
  // exactly once each.
  EXPECT_EQ(Var("hostagesave1") + Var("hostagesave2") + Var("hostagesave3"), 3);
  EXPECT_EQ(Calls("ReportFriendlyDeath(").size(), 0u);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(0, \"MX_ZO2_01\", 0, 5)", "SetMusicChannel(1, \"\", 30, 0)",
                   "QueueMusicTrack(1281, \"MX_ZO2_02\", 0)",
                   "SetMusicChannel(1, \"MX_ZO2_02\", 0, 5)", "SetMusicChannel(0, \"\", 20, 0)",
                   "QueueMusicTrack(1280, \"BG_ZO1_01\", 0)",
                   "SetMusicChannel(0, \"BG_ZO1_01\", 0, 5)", "SetMusicChannel(1, \"\", 60, 0)",
                   "QueueMusicTrack(1281, \"MX_ZO1_01\", 0)"}));
}

TEST_F(Zo2, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("zo2");
}

// The unit's own variables must follow the standard ones consecutively from index 995, in this
// order.
TEST(Zo2Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(
      ZO_SCRIPTS, "zo2", 995,
      WithStandardVariables(
          {"zo2cameraintro", "multiplayergateopen", "friendly0register", "friendly1register",
           "friendly2register", "friendly0death", "friendly1death", "friendly2death", "gameplay1",
           "gameplay2", "hostagesave1", "firstblockerremoved", "zo2buscrosspart1", "zo2buscross",
           "hostagesave2", "hostagesave3", "zo2dialog", "zo2dialogflag", "vohandle", "gameplay5",
           "secondblockerremoved", "zo2buscrosspart2", "zo2buscrosspart3", "musicguard01",
           "musicpass1", "musicguard02", "musicpass2", "musicguard03"}));
}

}  // namespace
