// te1, the opening street of chapter 6, loaded from te_scripts.so and played in the stand-in
// engine: the opening with the news over three cuts, the fist bump, the banner, the dealer and
// the four rescues; the volume cameras, the hostages as friends, the story dialogue, the
// dealer's banter and shop, the takers, the execution waves, the heavy and the ambush, the
// dealer's unloading, the music chain and the radio.
#include <set>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
// Serves both as the unit number given to the world and as a player's position in Place, so
// Place(te1, te1) puts both players in the street.
constexpr int32_t te1 = engine::unit::te1;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// Each number is used both as a placement, as in Spawn(heavy) giving
// "SpawnPlacement(placement(78,3338))", and as an object the tests kill, use or check.
constexpr int32_t dealer = 3322, gate = 3323, heavy = 3338, gunner = 3310;
constexpr uint32_t radioEmitter = 7;  // the emitter of level entity 3324
// A mode bit the script has no business with, set so the tests can check that ending a sequence
// clears only the sequence bit and leaves this one.
constexpr uint32_t otherModeBit = 0x1;

// Each helper builds one call exactly as it is recorded, e.g. State(gate, 0) is
// "SendMessage(object(3323), MsgSetObjectState, 0)" and Group(7) is
// "SetTerrainGroupHidden(group(78,7), 1)".
std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(78," + std::to_string(n) + "))"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Removed(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(78," + std::to_string(g) + "), 1)";
}
std::string Voice(const std::string& path) {
  return "StartVoiceLine(\"vo\\dialog\\" + path + "\", 1078)";
}
// One cut of the opening: the fixed camera on its markers.
Texts Cut(int32_t pos, int32_t target, int32_t param226) {
  const auto marker = [](int32_t n) { return "placement(78," + std::to_string(n) + "), 78, 0)"; };
  return {"SetCameraPosition(" + marker(pos),    "SetCameraTarget(" + marker(target),
          "SetCameraThirdMarker(" + marker(target), "SelectCamera(22, 0)",
          "SetCameraParam(226, " + std::to_string(param226) + ")", "ApplyCamera(4)",
          "SetCameraParam(269, 200)"};
}
// The street camera for one view, on markers 3342 and 3343; the opening gives it to both views,
// and volume 585 gives it to view 1 again.
Texts StreetStart(int view) { return CameraCalls(te1, view, 3342, 3343, 3343, 22, 200, 1, 60); }

const std::string news = Voice("Te\\NEWS_ANN_L06_STORY_002");
const std::string banter = Voice("Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT05");
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
const std::string radioPlays = "PlayEmitterSound(7, 0)";
const std::string dialogueOpens = "OpenScreen(\"te\")";
const Texts shieldsOff = {"RemoveShield(player1)", "RemoveShield(player2)"};
const Texts friendsRegistered = {"RegisterFriendly(17)", "RegisterFriendly(18)",
                                 "RegisterFriendly(19)", "RegisterFriendly(20)"};
const std::string musicOpens = "SetMusicChannel(0, \"MX_TE1_01\", 0, 5)";
const std::string ambushMusic = "SetMusicChannel(0, \"MX_TE1_02\", 0, 5)";
const std::string backToStreet = "SetMusicChannel(1, \"BG_TE1_01\", 0, 30)";
const std::string streetQueued = "QueueMusicTrack(7680, \"BG_TE1_01\", 0)";

// The story dialogue: subtitle and voice of each line, in order.
const std::pair<int32_t, const char*> dialogue[] = {
    {601010, "te\\PELLOW_L05_STORY_007"}, {601020, "te\\KETH_L05_STORY_011"},
    {601030, "te\\DORVA_L05_STORY_015"},  {601040, "te\\PELLOW_L05_STORY_008"},
    {601050, "te\\KETH_L05_STORY_012"},   {601060, "te\\PELLOW_L05_STORY_009"}};

// te1 as chapter 6 begins: both players in the unit, its placements, the three hostages the
// level holds, the fist-bump marker and the gate, its volumes, terrain groups and the radio.
class Te1World : public UnitPlay {
 protected:
  // Placements 3309 to 3359 are added except the withheld one and the late cut markers; the
  // default withheld_ of 0 lies outside that range, so nothing is skipped by it. Hostage 3325 is
  // not added as an object, because the opening spawns it. The players are placed last, so the
  // world is complete before any block can see them.
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te1", te1));
    sim::World& w = world();
    for (int32_t n = 3309; n <= 3359; ++n) {
      if (n != withheld_ && lateCuts_.count(n) == 0) w.AddPlacement(te1, n);
    }
    for (int32_t object : {3320, gate, 3326, 3327, 3328}) w.AddObject(object);
    for (int32_t volume = 584; volume <= 594; ++volume) w.AddVolume(te1, volume);
    for (int32_t group : {5, 6, 7}) w.AddTerrainGroup(te1, group);
    w.AddLevelEntity(te1, 3324, radioEmitter);
    Place(te1, te1);
  }
  // The street after the opening (its flags as the opening leaves them), players elsewhere so
  // that only the blocks a test wakes run.
  void AfterTheOpening() {
    Place(nowhere, nowhere);
    // mxguard01 keeps the music chain from starting and friendly0register keeps the friends from
    // registering again; tests that want either clear the flag themselves.
    for (const char* flag : {"revealcamera", "interactisready", "mxguard01", "friendly0register"})
      Var(flag) = 1;
  }
  int32_t withheld_ = 0;  // a placement not yet there
  std::set<int32_t> lateCuts_;  // the opening cuts' markers, placed once a cut waits for them
  // A placement the script never spawned is added first, so a fight can be ended without playing
  // the spawn through; KillInPlace then needs the object to exist.
  void Die(std::initializer_list<int32_t> objects) {
    for (int32_t n : objects) {
      if (world().Object(n) == nullptr) world().AddObject(n);
      world().KillInPlace(n);
    }
  }
  // Object(n) is dereferenced unchecked, so the object must exist, which is why the shop test adds
  // the dealer first; the use state stays at its value until it is set back to 0.
  void Use(int32_t n, int32_t state) {
    world().Object(n)->attributes[engine::AttrUseState] = state;
    world().Changed();
  }
};
using Te1 = WorldTest<Te1World>;

TEST_F(Te1, TheOpeningRunsTheNewsOverThreeCutsTheFistBumpAndTheBannerThenSetsUpTheStreet) {
  // The mode is set before the first tick, and 3326 is killed after it, so tick 1 is the opening's
  // first step and tick 2 shows the death.
  Mode() = otherModeBit;
  Tick();
  world().KillInPlace(3326);  // a hostage lost during the opening
  // PlayTo records each tick's calls; `at` gives an empty list for ticks with none, so an
  // unexpected call on a quiet tick still fails.
  const std::map<int32_t, Texts> did = PlayTo(707);
  const auto at = [&](int32_t tick) {
    auto it = did.find(tick);
    return it == did.end() ? Texts{} : it->second;
  };
  EXPECT_EQ(DidOn(1),
            Joined({{"RampSoundGroup(9, 50, 30)", Spawn(3333), Spawn(3325),
                     "SendMessage(player1, MsgHoldPlayer, 1)",
                     "SendMessage(player1, MsgPrepareForCutscene, 0)", "BeginScriptedScene()"},
                    friendsRegistered,
                    {musicOpens, "SetMusicChannel(1, \"\", 15, 0)", news, "PlayVoiceLine(1)"},
                    Cut(3352, 3353, 0)}));
  // Hostage 3326 is friendly 18, as in the hostage death cases, and it is reported the tick after
  // it dies.
  EXPECT_EQ(at(2), Texts{"ReportFriendlyDeath(18)"});
  EXPECT_EQ(at(161), Texts{"FadeScreenLayer(10, 100, 10)"}) << "160.0 on the first cut";
  // Each later cut follows a wait in te1Waits: 161 + 30 = 191, 191 + 40 = 231, 231 + 100 = 331 and
  // 331 + 100 = 431.
  EXPECT_EQ(at(191), Joined({{"FadeScreenLayer(10, 0, 30)", Spawn(3334),
                              "FadeScreenLayer(10, 100, 10)"},
                             Cut(3354, 3355, 1)}));
  EXPECT_EQ(at(231), Texts{"FadeScreenLayer(10, 0, 30)"});
  EXPECT_EQ(at(331),
            Joined({{Spawn(3335),
                     "SendMessage(object(3335), MsgMoveOrder, {placement(78,3341), 0, 2, 5})"},
                    Cut(3356, 3357, 1)}));
  EXPECT_EQ(at(431), Joined({StreetStart(1), StreetStart(2),
                             {"RandomInt(1, 4)", "FadeScreenLayer(10, 100, 15)"}}))
      << "the street camera for both players, then the fist bump begins";
  // camerasix notes 6 as it starts, so 8 is left by the last of the three cuts.
  EXPECT_EQ(Var("currentcam"), 8);
  EXPECT_EQ(Var("g_camerastate1"), 1);
  EXPECT_EQ(Var("g_camerastate2"), 1);
  // Checked first so that back() is never called on an empty list.
  ASSERT_FALSE(at(552).empty());
  EXPECT_EQ(at(552).back(), "ShowChapterBanner(9001, 1)") << "the fist bump has played";
  EXPECT_EQ(Var("statetracker1"), 2);
  // 552 + 90 = 642 and 642 + 60 = 702 follow the waits of 90 and 60 in te1Waits; 703 to 706 follow
  // its one-tick waits.
  EXPECT_EQ(at(642), Texts{"ShowChapterBanner(9001, 0)"});
  EXPECT_EQ(at(702), Texts{"SetDealerAvailable(1)"});
  EXPECT_EQ(at(703), Texts{Spawn(3321)});
  EXPECT_EQ(at(704), Texts{Spawn(dealer)});
  EXPECT_EQ(at(705), Texts{"SendMessage(player1, MsgHoldPlayer, 0)"});
  // Hostage 3326 is dead, so its rescue prompt 3330 is spawned and removed in the same tick, and
  // at 707 only three prompts are attached: 3332 to 3328, 3329 to 3325 and 3331 to 3327.
  EXPECT_EQ(at(706),
            (Texts{"EndScriptedScene()", "RampSoundGroup(9, 100, 30)", Removed(3333),
                   Removed(3334), Removed(3335), "BeginScriptedScene()",
                   "FadeScreenLayer(11, 100, 1)", dialogueOpens, "ShowText(601010)",
                   Voice(dialogue[0].second), radioPlays, Spawn(3332), Spawn(3329), Spawn(3330),
                   Removed(3330), Spawn(3331)}))
      << "the scene left, the actors gone, the dialogue and the radio begin; the lost "
         "hostage's rescue takes its prompt away at once";
  EXPECT_EQ(at(707), (Texts{"AttachToObject(object(3332), 3328, 0)",
                            "AttachToObject(object(3329), 3325, 0)",
                            "AttachToObject(object(3331), 3327, 0)"}));
  for (const char* flag : {"revealcamera", "interactisready", "dialogfire", "triggerplayradiovo"})
    EXPECT_EQ(Var(flag), 1) << flag;
  EXPECT_EQ(Var("spokentodealer"), 0);
  EXPECT_EQ(Var("unloaddealer"), 0);
  EXPECT_EQ(Mode(), otherModeBit) << "the fist bump's sequence is over";
  // Three more ticks show that neither the opening nor the lost hostage's rescue runs again.
  Ticks(3);
  EXPECT_EQ(Count("RampSoundGroup(9, 50, 30)"), 1) << "the opening runs once";
  EXPECT_EQ(Count(Spawn(3330)), 1);
}

TEST_F(Te1, PlayerTwoAloneStartsNeitherTheOpeningNorTheFriends) {
  // Player one nowhere and player two in te1: the opening and the friend registration both need
  // player one.
  Place(nowhere, te1);
  Ticks(3);
  EXPECT_EQ(All(), Texts{}) << "nothing but look-ups";
  Place(te1, te1);
  Tick();
  // Once both players are in te1, a single tick begins the scene and registers the four friends;
  // the count of 1 shows the registration is not repeated.
  EXPECT_TRUE(ContainsRun(Did(), Joined({{"BeginScriptedScene()"}, friendsRegistered})));
  EXPECT_EQ(Count("RegisterFriendly(17)"), 1);
}

// te1 with the first cut's target marker not yet placed.
class Te1LateMarkerWorld : public Te1World {
 protected:
  void OpenWorld() {
    // Set before the base opens the world, so its placement loop skips 3353.
    withheld_ = 3353;
    ASSERT_NO_FATAL_FAILURE(Te1World::OpenWorld());
  }
};
using Te1LateMarker = WorldTest<Te1LateMarkerWorld>;

TEST_F(Te1LateMarker, ACutWaitsForItsMarkersAndNotesItsNumberOnlyWhenItStartsFromTheTop) {
  // The block notes 6 as it starts, makes its first call, then stops for the missing target.
  Tick();
  EXPECT_EQ(Var("currentcam"), 6);
  const Texts first = Did();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), "SetCameraPosition(placement(78,3352), 78, 0)");
  TraceOn();
  // currentcam is cleared so that the next ticks show whether the resumed block writes it again.
  Var("currentcam") = 0;
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "te1_proc_camerasix_block0_line 23"));
  world().AddPlacement(te1, 3353);
  Tick();
  const Texts cut = Cut(3352, 3353, 0);
  // The position call was made on the first tick, so only the other six calls of the cut follow
  // once the marker exists.
  EXPECT_EQ(Did(), Texts(cut.begin() + 1, cut.end()));
  EXPECT_EQ(Var("currentcam"), 0) << "resumed at its line, the cut is not noted again";
  Ticks(2);
  EXPECT_EQ(Count("SetCameraParam(226, 0)"), 1) << "the cut is made once";
}

// A player standing in one of the street's camera volumes, on every tick.
struct VolumeCamera {
  const char* name;
  int32_t volume;
  int view;
  int32_t state;
  // Given for one tick; the test expects the same list on each of two ticks.
  Texts cameras;  // in the order the blocks give them
};

using Te1Cameras = WorldCases<Te1World, VolumeCamera>;
using area_test::PrintTo;

TEST_P(Te1Cameras, APlayerInAVolumeGetsItsCamerasOnEveryTick) {
  const VolumeCamera& c = GetParam();
  // Volume occupancy is set apart from Place, so with both players nowhere only the volume's
  // camera blocks run.
  Place(nowhere, nowhere);
  world().SetOccupants(te1, c.volume, c.view == 1 ? engine::OccupantPlayerOne
                                                  : engine::OccupantPlayerTwo);
  // Two ticks show the cameras are given again on every tick the player stays, not once on entry.
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Did(), c.cameras);
  }
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate1" : "g_camerastate2"), c.state);
  // The other view's camera state is left at 0.
  EXPECT_EQ(Var(c.view == 1 ? "g_camerastate2" : "g_camerastate1"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Te1, Te1Cameras,
    testing::Values(
        VolumeCamera{"Volume585", 585, 1, 1,
                     Joined({StreetStart(1),
                             CameraCalls(te1, 1, 3342, 3343, 3343, 25, 200, 0, 60)})},
        VolumeCamera{"Volume586", 586, 2, 2,
                     Joined({CameraCalls(te1, 2, 3344, 3345, 3345, 22, 200, 0, 60),
                             CameraCalls(te1, 2, 3344, 3345, 3345, 25, 200, 0, 60)})},
        VolumeCamera{"Volume587", 587, 1, 3, CameraCalls(te1, 1, 3346, 3347, 3347, 22, 200, 0, 60)},
        VolumeCamera{"Volume588", 588, 2, 4, CameraCalls(te1, 2, 3348, 3349, 3349, 22, 200, 0, 60)},
        VolumeCamera{"Volume589", 589, 1, 5,
                     CameraCalls(te1, 1, 3350, 3351, 3351, 22, 200, 0, 60)}),
    CaseName);

// One hostage found dead, as its friendly character.
struct HostageDeath {
  const char* name;
  int32_t hostage;
  int32_t friendly;
};

using Te1HostageDeaths = WorldCases<Te1World, HostageDeath>;

TEST_P(Te1HostageDeaths, ADeadHostageIsReportedOnceAndOnlyWhilePlayerOneIsHere) {
  const HostageDeath& c = GetParam();
  AfterTheOpening();
  // Cleared so that the friends register again once player one arrives.
  Var("friendly0register") = 0;
  Die({c.hostage});
  // With both players away, three ticks pass with no report.
  Ticks(3);
  const std::string report = "ReportFriendlyDeath(" + std::to_string(c.friendly) + ")";
  EXPECT_EQ(Count(report), 0) << "player one is not in te1";
  Place(te1, nowhere);
  Tick();
  // Registration and report come in the same tick, the four registrations first.
  EXPECT_EQ(Did(), Joined({friendsRegistered, {report}})) << "registered before it is reported";
  Ticks(3);
  EXPECT_EQ(Count(report), 1);
}

INSTANTIATE_TEST_SUITE_P(Te1, Te1HostageDeaths,
                         testing::Values(HostageDeath{"Hostage3325", 3325, 17},
                                         HostageDeath{"Hostage3326", 3326, 18},
                                         HostageDeath{"Hostage3327", 3327, 19},
                                         HostageDeath{"Hostage3328", 3328, 20}),
                         CaseName);

TEST_F(Te1, AHostageTakenAwayUnseenIsNotReported) {
  AfterTheOpening();
  Place(te1, nowhere);
  // KillObject is used here instead of the KillInPlace that Die uses, and no death is reported.
  world().KillObject(3327);
  Ticks(3);
  EXPECT_EQ(Count("ReportFriendlyDeath(19)"), 0);
}

TEST_F(Te1, TheStoryDialogueRunsItsSixLinesThenEndsTheSequence5Later) {
  AfterTheOpening();
  // The sequence bit is set as the opening would leave it, so the test can see the dialogue clear
  // it.
  Mode() = otherModeBit | engine::ModeScriptedSequence;
  Var("dialogfire") = 1;
  Tick();
  EXPECT_EQ(Did(), (Texts{"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", dialogueOpens,
                          "ShowText(601010)", Voice(dialogue[0].second)}));
  // PlayUntil gives the tick the call was made, or a value that is not positive if it never comes
  // within 400 ticks.
  const int32_t closed = PlayUntil("FadeScreenLayer(11, 0, 30)", 400);
  ASSERT_GT(closed, 0);
  Texts lines;
  for (const auto& [text, path] : dialogue) {
    lines.push_back("ShowText(" + std::to_string(text) + ")");
    lines.push_back(Voice(path));
  }
  EXPECT_EQ(FirstMissing(All(), lines), "");
  EXPECT_EQ(Did(), (Texts{"FadeScreenLayer(11, 0, 30)", "ShowText(0)"}));
  EXPECT_EQ(Mode(), otherModeBit | engine::ModeScriptedSequence);
  // The 5-tick wait after the closing fade in te1Waits ends the sequence, and only then is the
  // sequence bit dropped.
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 10), closed + 5);
  EXPECT_EQ(Mode(), otherModeBit);
  Ticks(20);
  // Twenty more ticks show that the dialogue does not start again.
  EXPECT_EQ(Count("ShowText(601010)"), 1);
}

TEST_F(Te1, Volume593GivesTheDealersBanterOnceAndEachUseOpensHisShop) {
  AfterTheOpening();
  world().FireVolume(te1, 593);
  Tick();
  EXPECT_EQ(Did(), (Texts{banter, "PlayVoiceLine(1)"}));
  // AfterTheOpening spawns no one, so the dealer object is added before it can be used.
  world().AddObject(dealer);
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    Use(dealer, 1);
    Tick();
    const int32_t used = Now();
    // Set back to 0 so the second visit is a fresh use.
    Use(dealer, 0);
    EXPECT_EQ(Did(), shieldsOff);
    // The shop opens 15 ticks after the use, and the dealer's state is set 60 ticks after that, so
    // 15 + 60 = 75.
    EXPECT_EQ(PlayUntil(shopOpens, 20), used + 15);
    EXPECT_EQ(PlayUntil(State(dealer, 2), 80), used + 75);
    EXPECT_EQ(Var("spokentodealer"), 0);
  }
  EXPECT_EQ(Count(banter), 1);
  // With the readiness flag cleared, a further use opens no shop in 20 ticks.
  Var("interactisready") = 0;
  Use(dealer, 1);
  Ticks(20);
  EXPECT_EQ(Count(shopOpens), 2) << "not before the opening has readied the dealer";
}

TEST_F(Te1, TheTakersComeAtTheirVolumesAndTheFirstFightEndsOnlyWithBothDownAndWave110Cleared) {
  AfterTheOpening();
  world().FireVolume(te1, 586);
  world().FireVolume(te1, 591);
  // Both volumes fired in one tick give both takers and the wave together.
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(3309), Spawn(3336), "StartWave(110)"}));
  Die({3309, 3336});
  Ticks(2);
  EXPECT_FALSE(world().Group(te1, 7)->hidden) << "wave 110 still runs";
  // Clearing the wave is the last condition, so the group hides on the next tick.
  world().ClearWave(110);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(7)});

  world().FireVolume(te1, 587);
  world().FireVolume(te1, 590);
  Tick();
  EXPECT_EQ(Did(), (Texts{Spawn(3337), "StartWave(101)"}));
  // Here the order is turned round, with the wave cleared before the taker falls, so each fight
  // shows that either condition alone is not enough.
  world().ClearWave(101);
  Ticks(2);
  EXPECT_FALSE(world().Group(te1, 5)->hidden) << "the second taker still stands";
  world().KillObject(3337);
  Tick();
  EXPECT_EQ(Did(), Texts{Group(5)});
  Ticks(3);
  for (const std::string& once : {Spawn(3309), Spawn(3337), std::string("StartWave(110)"),
                                  std::string("StartWave(101)"), Group(7), Group(5)})
    EXPECT_EQ(Count(once), 1) << once;
}

TEST_F(Te1, Volume588BringsTheHeavyThenTheAmbushAndTheirFallCyclesTheGateOnceItIsThere) {
  AfterTheOpening();
  world().FireVolume(te1, 588);
  Tick();
  const int32_t fired = Now();
  EXPECT_EQ(Did(), Texts{Spawn(heavy)});
  // The gunner comes 45 ticks after the heavy, and its move order follows a tick later, as the
  // waits of 45 and 1 give.
  EXPECT_EQ(PlayUntil(Spawn(gunner), 50), fired + 45);
  Tick();
  EXPECT_EQ(Did(),
            Texts{"SendMessage(object(3310), MsgMoveOrder, {placement(78,3314), 2, 2, 5})"});
  EXPECT_EQ(Var("enemy_ambush"), 1);
  Die({gunner});
  Ticks(2);
  EXPECT_FALSE(world().Group(te1, 6)->hidden) << "the heavy still stands";
  // The group hides and the gate closes only once both the gunner and the heavy are down.
  Die({heavy});
  Tick();
  const int32_t down = Now();
  EXPECT_EQ(Did(), (Texts{Group(6), State(gate, 0)}));
  world().Object(gate)->live = false;  // the gate streamed out for a while
  engine_.context().frameTime = 10.0f;  // the 600.0 in 60 ticks
  TraceOn();
  TicksUntil(down + 70);
  EXPECT_TRUE(Contains(TraceNow(), "te1_event01_block22_line 403"));
  EXPECT_EQ(Count(State(gate, 1)), 0);
  world().Object(gate)->live = true;
  Tick();
  EXPECT_EQ(Did(), Texts{State(gate, 1)});
  Ticks(3);
  EXPECT_EQ(Count(State(gate, 0)), 1);
  // The gate is closed once and the heavy spawns once.
  EXPECT_EQ(Count(Spawn(heavy)), 1);
}

// The players in volume 584 as the engine reports them.
TEST_F(Te1, TheDealerUnloadsOnceWhenThePlayersStandInVolume584) {
  AfterTheOpening();
  // In co-op, player one alone in volume 584 is not enough; the occupancy value 5 is.
  world().coop = 1;
  world().SetOccupants(te1, 584, engine::OccupantPlayerOne);
  Ticks(2);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 0) << "player one alone does not qualify in co-op";
  world().SetOccupants(te1, 584, 5);
  Tick();
  EXPECT_EQ(Did(), Texts{"SetDealerAvailable(0)"});
  Ticks(2);
  // The unloading happens once, though the players stay in the volume.
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1);
}

// The music from the opening on: its cue, the street's background once the cue ends, the
// ambush music once the ambush starts, the background again once that ends; held long enough
// to see no step run twice.
TEST_F(Te1, TheMusicChainRunsOnceThroughTheAmbush) {
  AfterTheOpening();
  // Cleared to let the chain start as if from the opening.
  Var("mxguard01") = 0;
  Tick();
  const int32_t start = Now();
  EXPECT_EQ(Did(), (Texts{musicOpens, "SetMusicChannel(1, \"\", 15, 0)"}));
  // The opening's cue is given 150 ticks, as in the chain's first wait, before the background is
  // queued.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(7681, \"BG_TE1_01\", 0)", 200), start + 150);
  // Stopping channel 0 stands for the cue ending, and the chain moves to the background on the
  // next tick.
  world().StopMusic(0);
  Tick();
  const int32_t background = Now();
  EXPECT_EQ(Did(), (Texts{"SetMusicChannel(1, \"BG_TE1_01\", 0, 30)",
                          "SetMusicChannel(0, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"MX_TE1_02\", 0)", 40), background + 30);
  // Set directly, so the ambush music starts without the heavy's fight.
  Var("enemy_ambush") = 1;
  Tick();
  const int32_t ambush = Now();
  EXPECT_EQ(Did(), (Texts{ambushMusic, "SetMusicChannel(1, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"BG_TE1_01\", 0)", 40), ambush + 30);
  world().StopMusic(0);
  // After the ambush music is stopped, the chain still waits out its 30 + 120 = 150 ticks, so the
  // only background call seen so far is the one before the ambush.
  Ticks(100);
  EXPECT_EQ(Count(backToStreet), 1) << "not before the ambush music's 150.0";
  EXPECT_EQ(PlayUntil(backToStreet, 40), ambush + 150);
  EXPECT_EQ(Did(), (Texts{backToStreet, "SetMusicChannel(0, \"\", 60, 0)"}));
  // The street is queued 60 ticks after the background returns: ambush + 150 + 60 = ambush + 210.
  EXPECT_EQ(PlayUntil(streetQueued, 70), ambush + 210);
  world().FireVolume(te1, 594);
  Ticks(100);
  // The twelve calls are three for the opening cue, three for the background, three for the ambush
  // and three for its return; firing volume 594 this late adds none.
  EXPECT_EQ(MusicCalls(engine_).size(), 12u) << "every step once, and volume 594 too late";
}

TEST_F(Te1, Volume594BeforeTheAmbushQueuesTheBackgroundOnEveryTickAndTheAmbushMusicNeverComes) {
  AfterTheOpening();
  // With mxpass2 set, volume 594 takes the path that queues the street track on every tick and
  // sets mxkillambush.
  Var("mxpass2") = 1;
  world().FireVolume(te1, 594);
  Ticks(3);
  EXPECT_EQ(Count(streetQueued), 3);
  EXPECT_EQ(Var("mxkillambush"), 1);
  // Once mxkillambush is set, the ambush brings no music, and the street queue goes on at one call
  // a tick.
  Var("enemy_ambush") = 1;
  Ticks(3);
  EXPECT_EQ(Count(ambushMusic), 0);
  EXPECT_EQ(Count(streetQueued), 6);
}

TEST_F(Te1, TheGunnerDownBringsTheStreetMusicBackBeforeTheAmbushMusicEnds) {
  AfterTheOpening();
  Var("mxpass2") = 1;
  Var("enemy_ambush") = 1;
  // Channel 0 is made to play the ambush music directly, so the return is not waiting on a stopped
  // channel.
  world().SetMusicChannel(0, "MX_TE1_02", 0, 0);
  Tick();
  const int32_t ambush = Now();
  Die({gunner});
  EXPECT_EQ(PlayUntil(backToStreet, 200), ambush + 150) << "channel 0 still plays";
}

TEST_F(Te1, TheRadioWaitsForItsEmitterThenPlaysOnce) {
  AfterTheOpening();
  world().Unit(te1)->table.entityCount = 0;
  TraceOn();
  Var("triggerplayradiovo") = 1;
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "te1_event02_block5_line 512"));
  world().Unit(te1)->table.entityCount = 1;
  Tick();
  EXPECT_EQ(Did(), Texts{radioPlays});
  // The call reached the world's emitter 7 on channel 0.
  EXPECT_TRUE(world().IsEmitterPlaying(radioEmitter, 0));
  Ticks(3);
  EXPECT_EQ(Count(radioPlays), 1);
}

// te1's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te1Waits = {
    // the opening
    {0, 0, 85, 160}, {0, 0, 87, 30}, {0, 0, 93, 40}, {0, 0, 95, 100}, {0, 0, 97, 0},
    {0, 0, 100, 100}, {0, 0, 101, 0, "conditionalsetcamera ends in its tick"}, {0, 0, 103, 0}, {0, 0, 105, 90}, {0, 0, 107, 60},
    {0, 0, 113, 1}, {0, 0, 115, 1}, {0, 0, 117, 1}, {0, 0, 127, 1}, {0, 0, 138, 0},
    {0, 0, 139, 0}, {0, 0, 140, 0},
    // the volume cameras
    {1, 0, 158, 0, "signalcamera ends in its tick"}, {1, 1, 159, 0, "signalcamera ends in its tick"}, {1, 2, 160, 0, "signalcamera ends in its tick"}, {1, 3, 161, 0, "signalcamera ends in its tick"}, {1, 4, 162, 0, "signalcamera ends in its tick"},
    {1, 13, 298, 0, "signalcamera ends in its tick"}, {1, 14, 302, 0, "signalcamera ends in its tick"},
    // the story dialogue
    {1, 10, 241, 0, "dialog_open ends in its tick"}, {1, 10, 244, 0}, {1, 10, 246, 0}, {1, 10, 248, 0}, {1, 10, 250, 0},
    {1, 10, 252, 0}, {1, 10, 254, 0}, {1, 10, 255, 0}, {1, 10, 258, 5},
    // the banter and the shop
    {1, 11, 272, 0}, {1, 12, 283, 15}, {1, 12, 285, 60}, {1, 12, 286, 0},
    // the fights
    {1, 19, 359, 0}, {1, 20, 371, 0}, {1, 21, 386, 45}, {1, 21, 388, 1}, {1, 21, 389, 0},
    {1, 22, 400, 0}, {1, 22, 401, 0}, {1, 22, 402, 600}, {1, 22, 403, 0},
    // the music and the radio
    {2, 0, 433, 150}, {2, 1, 447, 30}, {2, 2, 463, 30}, {2, 2, 465, 120}, {2, 3, 483, 60},
    {2, 5, 512, 0}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te1Road = {
    te1Waits,
    {{"camerasix", {{0, 0, 22, 0}, {0, 0, 23, 0}, {0, 0, 24, 0, "the third marker is the target, found the line before in the same tick"}}},
     {"cameraseven", {{0, 0, 35, 0}, {0, 0, 36, 0}, {0, 0, 37, 0, "the third marker is the target, found the line before in the same tick"}}},
     {"cameraeight", {{0, 0, 49, 0}, {0, 0, 50, 0}, {0, 0, 51, 0, "the third marker is the target, found the line before in the same tick"}}}},
    {{0, 0}, {1, 10}, {1, 11}, {1, 15}, {1, 16}, {1, 19}, {1, 20}, {1, 21}, {1, 22},
     {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 5}},
};
// From player one's first tick with the level's objects and groups turning up late: the fights
// fought while the opening still runs (the heavy and the ambush with its music, the gate cycled,
// the first and middle fights), then the dialogue with the radio's entity late, the banter and
// a visit to the shop, and the dealer unloaded.
class Te1LateCutsWorld : public Te1World {
 protected:
  void OpenWorld() {
    // All six cut markers are withheld, and each is placed only when its cut waits for it.
    lateCuts_ = {3352, 3353, 3354, 3355, 3356, 3357};
    ASSERT_NO_FATAL_FAILURE(Te1World::OpenWorld());
  }
  // Plays until the cut waits at `line`, then its marker is placed.
  void PlacedWhenWaitedFor(const std::string& cut, int32_t line, int32_t marker) {
    // Built in the trace's own form, e.g. "te1_proc_camerasix_block0_line 22"; RunUntil failing
    // stops the test with that text.
    const std::string trace = "te1_proc_" + cut + "_block0_line " + std::to_string(line);
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), trace); })) << trace;
    world().AddPlacement(te1, marker);
  }
};
using Te1LateCuts = WorldTest<Te1LateCutsWorld>;

TEST_F(Te1LateCuts, MainRoadWaitsWhereTheScriptDoes) {
  // The emitter is hidden from the start, so the radio reaches its wait before the dialogue.
  world().Unit(te1)->table.entityCount = 0;
  LateLevelData::Install(engine_);
  ExpectRoad("te1", te1Road, [&] {
    // the opening's three cuts, each waiting for its markers
    PlacedWhenWaitedFor("camerasix", 22, 3352);
    PlacedWhenWaitedFor("camerasix", 23, 3353);
    // cameraseven's markers are still missing, so the opening stays waiting while the fights below
    // are played.
    Ticks(2);
    world().FireVolume(te1, 588);
    ASSERT_TRUE(RunUntilCalled(
        "SendMessage(object(3310), MsgMoveOrder, {placement(78,3314), 2, 2, 5})"));
    Die({gunner, heavy});
    world().FireVolume(te1, 586);
    world().FireVolume(te1, 591);
    ASSERT_TRUE(RunUntilCalled("StartWave(110)"));
    Die({3309, 3336});
    world().ClearWave(110);
    ASSERT_TRUE(RunUntilCalled(Group(7)));
    world().FireVolume(te1, 587);
    world().FireVolume(te1, 590);
    ASSERT_TRUE(RunUntilCalled("StartWave(101)"));
    Die({3337});
    world().ClearWave(101);
    ASSERT_TRUE(RunUntilCalled(Group(5)));
    for (const auto& [cut, marker] : {std::pair<std::string, int32_t>{"cameraseven", 3354},
                                      {"cameraeight", 3356}}) {
      PlacedWhenWaitedFor(cut, cut == "cameraseven" ? 35 : 49, marker);
      PlacedWhenWaitedFor(cut, cut == "cameraseven" ? 36 : 50, marker + 1);
    }
    ASSERT_TRUE(RunUntilCalled("QueueMusicTrack(7681, \"BG_TE1_01\", 0)"));
    world().StopMusic(0);
    ASSERT_TRUE(RunUntilCalled(ambushMusic));
    ASSERT_TRUE(RunUntilCalled(streetQueued));
    ASSERT_TRUE(RunUntilCalled(State(gate, 1)));
    ASSERT_TRUE(RunUntilCalled(dialogueOpens));
    // The entity comes back only after the dialogue opens, so the radio plays during the dialogue
    // and only once.
    world().Unit(te1)->table.entityCount = 1;
    world().FireVolume(te1, 593);
    Use(dealer, 1);
    ASSERT_TRUE(RunUntilCalled("RemoveShield(player1)"));
    Use(dealer, 0);
    ASSERT_GT(PlayUntil(State(dealer, 2), 100), 0);
    ASSERT_GT(PlayUntil("EndScriptedScene()", 400), 0);
    // Unlike the unloading test, this test does not set coop, and player one alone in volume 584
    // unloads the dealer.
    world().SetOccupants(te1, 584, engine::OccupantPlayerOne);
    Tick();
  });
  EXPECT_EQ(Count(radioPlays), 1);
  EXPECT_EQ(Count(shopOpens), 1);
  EXPECT_EQ(Count(banter), 1);
  EXPECT_EQ(Count("SetDealerAvailable(0)"), 1);
}

TEST_F(Te1, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te1");
}

TEST(Te1Module, VariableTableNamesTheUnitsVariablesInOrder) {
  // The names are checked in order from 3222, after the standard variables, so inserting or moving
  // a name breaks the check of every name that follows.
  ExpectConsecutiveVariables(
      TE_SCRIPTS, "te1", 3222,
      WithStandardVariables(
          {"currentcam",        "revealcamera",        "vohandle",
           "randanim1",         "statetracker1",       "interactisready",
           "spokentodealer",    "unloaddealer",        "dialogfire",
           "triggerplayradiovo", "hostagesave4",       "hostagesave1",
           "hostagesave2",      "hostagesave3",        "friendly0register",
           "friendly0death",    "friendly1death",      "friendly2death",
           "friendly3death",    "te1dialog",           "dealerspoken",
           "spawn_hostage2",    "spawn_hostagetaker2", "execute_hostage1",
           "execute_hostage2",  "firstcombatover",     "middle_combat_isdone",
           "last_gunner",       "enemy_ambush",        "heavycheck",
           "mxguard01",         "mxpass1",             "mxguard02",
           "mxpass2",           "mxguard03",           "mxkillambush",
           "mxpass3",           "mxguard04",           "mxpass4",
           "voguard"}));
}

}  // namespace

// --- the fights' waves as the engine answers for them ---
namespace {

// The wave question answered with 2 for every wave: a "yes" the street's fights do not take.
int32_t Te1WaveAnswersTwo(int32_t, int32_t) { return 2; }

TEST_F(Te1, TheFightsEndOnlyOnAnAnswerOfExactlyOneThatTheirWaveIsCleared) {
  AfterTheOpening();
  // All three takers are down, so only the wave answers can still hold the fights open.
  Die({3309, 3336, 3337});
  engine::ServiceSlot& slot = engine_.services()
                                  .slots[engine::SlotIndex(
                                      static_cast<int>(engine::Service::IsWaveInState))];
  // The real service is kept so that it can be put back before the waves are cleared.
  const engine::ServiceSlot real = slot;
  slot = reinterpret_cast<engine::ServiceSlot>(&Te1WaveAnswersTwo);
  Ticks(3);
  EXPECT_EQ(Count(Group(7)), 0) << "wave 110 not answered as cleared";
  EXPECT_EQ(Count(Group(5)), 0) << "wave 101 not answered as cleared";
  // Restored before clearing, so the next tick gets the real answer of 1, and both groups hide in
  // that tick, 7 before 5.
  slot = real;
  world().ClearWave(110);
  world().ClearWave(101);
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(7), Group(5)}));
}

}  // namespace
