// em11, the breach and PELLOW's rescue, loaded from em_scripts.so and played in the stand-in
// engine: player one's arrival with the reveal, the breach's consequences, terrain group 20
// shown once and hidden for good, the three guards and the rescue device, the rescue dialogue
// with the reward and the fist bump to em12, PELLOW's death, the cameras and the music.
// Tables of cases are parameterised tests: each case runs in a process of its own, as a unit's
// state lives in the module for the life of the process.
#include <map>

#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
constexpr int32_t em11 = engine::unit::em11;
constexpr int32_t em10 = engine::unit::em10;
constexpr int32_t em12 = engine::unit::em12;
constexpr int32_t nowhere = 0;  // a player who stands in no unit

// The unit's variables the tests look at.
constexpr int32_t em11cameraintro = 616, breach = 621, breachdebugvar = 622, prephostage = 624,
                  pellowsaved = 626, dialogflag = 627, pellydeath = 628, g_camerastate1 = 634,
                  g_camerastate2 = 635;

constexpr int32_t pellow = 538;
constexpr int32_t guards[] = {535, 536, 537};
constexpr int32_t device = 539;
constexpr int32_t door = 540;
constexpr int32_t flashbang = 541;

std::string Spawn(int32_t object) {
  return "SpawnPlacement(placement(16," + std::to_string(object) + "))";
}
std::string Hide(int32_t group, int hidden = 1) {
  return "SetTerrainGroupHidden(group(16," + std::to_string(group) + "), " +
         std::to_string(hidden) + ")";
}
std::string Hold(int player, int hold) {
  return "SendMessage(player" + std::to_string(player) + ", MsgHoldPlayer, " +
         std::to_string(hold) + ")";
}
std::string Line(const char* path) {
  return std::string("StartVoiceLine(\"vo\\dialog\\em\\") + path + "\", 1016)";
}

const std::string failed = "SendMessage(player1, MsgMissionFailed, 0)";
const Texts pellowReported = {"ReportGameEvent(47)", "NotifyEscortDead()"};
const std::string flashbangOff = "SendMessage(object(541), MsgSwitchObject, 0)";
const std::string attached = "AttachToObject(object(539), 538, 0)";
const std::string groupTwentyShown = Hide(20, 0);
const std::string groupTwentyHidden = Hide(20, 1);

// em11 as the players come up in em10's lift: its markers, PELLOW, the guards and the device
// placed but not spawned, the door and the flashbang there, its terrain groups and volumes; em12
// loaded, player two still in em10.
class Em11World : public UnitPlay {
 protected:
  void OpenEm11() {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em11", em11));
    sim::World& w = world();
    w.AddUnit(em12);
    w.AddPlacement(em11, 547, {10.0f, 20.0f, 0.0f, 0.0f});
    for (int32_t marker = 550; marker <= 557; ++marker) w.AddPlacement(em11, marker);
    for (int32_t n : {535, 536, 537, 538, 539}) w.AddPlacement(em11, n);
    w.AddObject(door);
    w.AddObject(flashbang, engine::KindSwitchByMessage);
    for (int32_t group : {5, 9, 20, 31, 32, 33, 40}) w.AddTerrainGroup(em11, group);
    w.AddVolume(em11, 105);
    w.AddVolume(em11, 106);
    Place(em11, em10);
  }
  // The players breach the door: it reports its use state 2.
  void BreachTheDoor() { world().Object(door)->attributes[engine::AttrUseState] = 2; }
  // An object dies where it stands, its body kept.
  void DiesInPlace(int32_t n) { world().KillInPlace(n); }
  // A player uses the rescue device.
  void UseTheDevice() { world().Object(device)->attributes[engine::AttrUseState] = 1; }
  // Plays the intro to its end and past it.
  void PlayTheIntro() { TicksUntil(120); }
  // The breach, then the three guards killed where they stand: the tick the rescue device is
  // spawned.
  int32_t PlayToTheDeviceSpawn() {
    PlayTheIntro();
    BreachTheDoor();
    Tick();
    for (int32_t guard : guards) DiesInPlace(guard);
    return PlayUntil(Spawn(device), 50);
  }
  // The same, played on until the device is on PELLOW and the breach's cut-scene and its
  // aftermath are over.
  void PlayToTheDevice() {
    ASSERT_GT(PlayToTheDeviceSpawn(), 0);
    TicksUntil(700);
    ASSERT_EQ(Count(attached), 1);
  }
};

class Em11 : public Em11World, public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm11()); }
};

template <class Case>
class Em11Cases : public Em11World, public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEm11()); }
};

// The intro from player one's first tick: the room's groups hidden and its people spawned, the
// entry camera, player two warped in as the screen clears, the flashbang on and the door's co-op
// prompt, the reveal, DORVA's line, the bars out.
const std::map<int32_t, Texts> introRoad = {
    {1, Joined({{Hide(31), Hide(32), Hide(33), Spawn(538), Spawn(535), Spawn(537), Spawn(536)},
                CameraCalls(em11, 1, 550, 551, 551, 25, 200, 1, 0)})},
    {2,
     {"MakePositionParam(scratchPosition)",
      "SendMessage(player2, MsgWarpToPosition, position(10, 20, 0))", "SetObjectUnit(player2, 16)",
      "FadeScreenLayer(10, 0, 15)"}},
    {17, Joined({{"SetRevealMode(1)", "SendMessage(object(541), MsgSwitchObject, 1)"},
                 RevealCalls(em11, 556, 557, 24),
                 {"SendMessage(object(540), MsgSetObjectState, 3)"}})},
    {77,
     {Hold(1, 1), "SendMessage(player1, MsgPrepareForCutscene, 0)", Hold(1, 0),
      "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"em\")",
      Line("DORVA_L02_OBJ_034"), "PlayVoiceLine(1)"}},
    {78, {"RampSoundGroup(9, 100, 45)", Hold(1, 1), Hold(2, 1), Hold(1, 0), Hold(2, 0)}},
    {79, {"ShowText(0)", Hold(1, 1)}},
    {109, Joined({RevealEndCalls, {"SetRevealMode(0)", Hold(1, 0), "EndScriptedScene()"}})},
};

TEST_F(Em11, PlayerOneArrivesAndTheIntroEndsWithDorvasLineUnderTheReveal) {
  EXPECT_EQ(RoadTo(300), introRoad);
  EXPECT_EQ(Var(em11cameraintro), 1);
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 0) << "player two came in after the entry camera was set";
  EXPECT_EQ(world().Player(2).record.unitNumber, em11);
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, engine::ModeScriptedSequence)
      << "player one's first tick set it, and nothing here clears it";
  EXPECT_EQ(Mode() & engine::ModeLetterboxReveal, 0u);
  for (int32_t group : {31, 32, 33}) EXPECT_TRUE(world().Group(em11, group)->hidden) << group;
}

TEST_F(Em11, PlayerTwoAloneWaitsForPlayerOneBeforeTheIntroStarts) {
  Place(em10, em11);
  Ticks(30);
  EXPECT_EQ(Count(Spawn(pellow)), 0);
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, 0u);
  Place(em11, em11);
  Tick();
  EXPECT_EQ(Count(Spawn(pellow)), 1);
  EXPECT_EQ(Mode() & engine::ModeScriptedSequence, engine::ModeScriptedSequence);
  Ticks(200);
  EXPECT_EQ(Count(Spawn(pellow)), 1) << "the intro runs once";
  EXPECT_EQ(Count(Line("DORVA_L02_OBJ_034")), 1);
}

TEST_F(Em11, AMissingTerrainGroupHoldsTheIntroAtItsLine) {
  world().Unit(em11)->groups.erase(32);
  TraceOn();
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "em11_event00_block0_line 49"));
  EXPECT_EQ(Count(Spawn(pellow)), 0);
  world().AddTerrainGroup(em11, 32);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Hide(32), Hide(33), Spawn(538)}));
}

TEST_F(Em11, TheBreachedDoorTakesGroups9And5AwayAndTheFlashbangOff10Later) {
  PlayTheIntro();
  BreachTheDoor();
  Tick();
  const int32_t breached = engine_.tick();
  EXPECT_TRUE(ContainsRun(Did(), {Hide(9), Hide(5)}));
  EXPECT_EQ(Var(breach), 1);
  EXPECT_EQ(PlayUntil(flashbangOff), breached + 10);
  EXPECT_EQ(PlayUntil(groupTwentyHidden, 200), breached + 140) << "fadeout, 140.0 after";
  Ticks(300);
  EXPECT_EQ(Count(Hide(9)), 1) << "the door's use is noticed once";
  EXPECT_EQ(Count(flashbangOff), 1);
  EXPECT_EQ(Count(groupTwentyHidden), 1);
}

TEST_F(Em11, TheFlashbangMissingAtItsLineIsSwitchedOffOnceItIsBack) {
  PlayTheIntro();
  BreachTheDoor();
  Tick();
  world().Object(flashbang)->live = false;
  Ticks(12);
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em11_event01_block4_line 143"));
  EXPECT_EQ(Count(flashbangOff), 0);
  world().Object(flashbang)->live = true;
  Tick();
  EXPECT_EQ(Count(flashbangOff), 1);
}

TEST_F(Em11, TheEnginesDebugSwitchRunsTheBreachAgainEachTimeItIsSet) {
  PlayTheIntro();
  for (int round = 1; round <= 2; ++round) {
    Var(breachdebugvar) = 1;
    Tick();
    EXPECT_TRUE(ContainsRun(Did(), {Hide(9), Hide(5)})) << "round " << round;
    EXPECT_EQ(Var(breachdebugvar), 0);
    EXPECT_EQ(Var(breach), 1);
    Ticks(10);
    EXPECT_EQ(Count(flashbangOff), round);
  }
  EXPECT_EQ(Count("SendMessage(object(540), MsgSetObjectState, 1)"), 0)
      << "the door itself was never used";
}

// Volume 106 as the players stand in it: whether terrain group 20 is shown.
struct Room {
  const char* name;
  int32_t coop;
  int32_t occupants;
  bool shown;
};
void PrintTo(const Room& c, std::ostream* out) { *out << c.name; }

using Em11Room = Em11Cases<Room>;

TEST_P(Em11Room, Group20IsShownOnceWhenThePlayersStandTogetherInVolume106) {
  const Room& c = GetParam();
  world().coop = c.coop;
  world().Group(em11, 20)->hidden = true;
  PlayTheIntro();
  world().SetOccupants(em11, 106, c.occupants);
  Ticks(5);
  EXPECT_EQ(Count(groupTwentyShown), c.shown ? 1 : 0);
  EXPECT_EQ(world().Group(em11, 20)->hidden, !c.shown);
}

INSTANTIATE_TEST_SUITE_P(Volume106, Em11Room,
                         ::testing::Values(Room{"SinglePlayerOne", 0, 1, true},
                                           Room{"SinglePlayerTwoOnly", 0, 4, false},
                                           Room{"CoopBoth", 1, 5, true},
                                           Room{"CoopPlayerOneOnly", 1, 1, false},
                                           Room{"CoopBothOnTheirSecondBitsOnly", 1, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em11, OnceFadeoutHasHiddenGroup20StandingInVolume106DoesNotShowItAgain) {
  PlayTheIntro();
  world().SetOccupants(em11, 106, 1);
  Tick();
  world().SetOccupants(em11, 106, 0);
  BreachTheDoor();
  ASSERT_GT(PlayUntil(groupTwentyHidden, 200), 0);
  world().SetOccupants(em11, 106, 1);
  Ticks(20);
  EXPECT_EQ(Count(groupTwentyShown), 1);
  EXPECT_TRUE(world().Group(em11, 20)->hidden);
}

TEST_F(Em11, FadeinWaitsForAMissingGroup20AndShowsItOnceItIsThere) {
  world().Unit(em11)->groups.erase(20);
  PlayTheIntro();
  world().SetOccupants(em11, 106, 1);
  TraceOn();
  Ticks(3);
  EXPECT_TRUE(Contains(TraceNow(), "em11_proc_fadein_block0_line 26"));
  world().AddTerrainGroup(em11, 20).hidden = true;
  Tick();
  EXPECT_EQ(Did(),
            Joined({CameraCalls(em11, 1, 550, 551, 551, 25, 600, 0, 60), {groupTwentyShown}}))
      << "the room camera of player one in volume 106, then the group";
  EXPECT_FALSE(world().Group(em11, 20)->hidden);
}

// How the three guards go down after the breach: the rescue device comes only when all three
// count as dead, bodies kept or gone; a guard never spawned is not dead.
struct Guards {
  const char* name;
  std::vector<int32_t> killedInPlace;
  std::vector<int32_t> gone;
  bool deviceComes;
};
void PrintTo(const Guards& c, std::ostream* out) { *out << c.name; }

using Em11Guards = Em11Cases<Guards>;

TEST_P(Em11Guards, TheRescueDeviceIsFastenedToPellowOnceAllThreeGuardsAreDown) {
  const Guards& c = GetParam();
  PlayTheIntro();
  BreachTheDoor();
  Tick();
  for (int32_t n : c.killedInPlace) world().KillInPlace(n);
  for (int32_t n : c.gone) world().KillObject(n);
  Tick();
  const int32_t down = engine_.tick();
  Tick();
  EXPECT_EQ(Count(Spawn(device)), c.deviceComes ? 1 : 0);
  EXPECT_EQ(Count(attached), c.deviceComes ? 1 : 0);
  if (c.deviceComes) {
    EXPECT_TRUE(Contains(DidOn(down), Spawn(device)));
    EXPECT_EQ(FirstTickOf(attached), down + 1);
  }
  EXPECT_EQ(Var(prephostage), c.deviceComes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Breach, Em11Guards,
                         ::testing::Values(Guards{"AllKilledInPlace", {535, 536, 537}, {}, true},
                                           Guards{"AllGone", {}, {535, 536, 537}, true},
                                           Guards{"OneGoneTwoBodies", {535, 537}, {536}, true},
                                           Guards{"OneStillStanding", {535, 536}, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em11, DeadGuardsBringNoDeviceBeforeTheBreachOrWhilePlayerOneIsAway) {
  PlayTheIntro();
  for (int32_t guard : guards) DiesInPlace(guard);
  Ticks(10);
  EXPECT_EQ(Count(Spawn(device)), 0) << "no breach yet";
  Place(nowhere, em11);
  BreachTheDoor();
  Ticks(10);
  EXPECT_EQ(Count(Spawn(device)), 0) << "player one is not here";
  Place(em11, em11);
  Tick();
  EXPECT_EQ(Count(Spawn(device)), 1);
}

TEST_F(Em11, TheDeviceIsLookedUpAgainUntilItsRecordIsThereToBeAttached) {
  PlayTheIntro();
  sim::ObjectState& record = world().AddObject(device);
  record.live = false;
  record.gone = true;  // neither look-up finds it, and its spawn does not bring it
  BreachTheDoor();
  Tick();
  for (int32_t guard : guards) DiesInPlace(guard);
  Ticks(5);
  EXPECT_EQ(Count(Spawn(device)), 1);
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em11_event01_block6_line 177"));
  EXPECT_EQ(Count(attached), 0);
  record.gone = false;  // the record is there, not live yet
  Tick();
  EXPECT_EQ(Did(), Texts{attached});
  Ticks(5);
  EXPECT_EQ(Count(attached), 1);
}

// From the device's use: PELLOW free, the device removed, the four lines of the rescue
// dialogue, the hint held until advance, the reward, and the fist bump on to em12.
std::map<int32_t, Texts> RescueRoad(int32_t used) {
  const auto lineStart = [](int32_t text, const char* path) {
    return Texts{"ShowText(" + std::to_string(text) + ")", Line(path)};
  };
  return {
      {used, Joined({{"DetachObject(object(539))", "RemoveObject(object(539), 1)", Hide(40),
                      "BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", "OpenScreen(\"em\")"},
                     lineStart(211020, "DORVA_L02_STORY_025")})},
      {used + 30, {"PlayVoiceLine(2)"}},
      {used + 36, lineStart(211030, "PELLOW_L02_STORY_009")},
      {used + 66, {"PlayVoiceLine(3)"}},
      {used + 72, lineStart(211040, "KETH_L02_STORY_010")},
      {used + 102, {"PlayVoiceLine(4)"}},
      {used + 108, lineStart(211050, "PELLOW_L02_STORY_010")},
      {used + 138, {"PlayVoiceLine(5)"}},
      {used + 144, {Hold(1, 1), Hold(2, 1), Hold(1, 0), Hold(2, 0)}},
      {used + 145, {"ShowText(0)"}},
      {used + 155,
       {"FadeScreenLayer(11, 0, 30)", "EndScriptedScene()", "ShowText(0)", "BeginScriptedScene()",
        "ShowHint(8022, 1)", "ShowText(9005)"}},
      {used + 180,
       {"ShowText(0)", "EndScriptedScene()", "AwardCash(0, 0, 25000)", "AwardCash(1, 0, 25000)"}},
      {used + 210, {"BeginScriptedScene()", "BeginUnitTransition(0)"}},
      {used + 225, {"GoToUnit(\"em12\")"}},
  };
}

TEST_F(Em11, UsingTheDeviceFreesPellowAndTheRescueEndsInTheFistBumpToEm12) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheDevice());
  const int32_t used = engine_.tick() + 1;
  UseTheDevice();
  EXPECT_EQ(RoadTo(used + 300, used + 180), RescueRoad(used));
  EXPECT_EQ(Var(pellowsaved), 1);
  EXPECT_EQ(Var(dialogflag), 3);
  EXPECT_TRUE(world().Group(em11, 40)->hidden);
  EXPECT_EQ(world().Player(1).cash, 25000.0f);
  EXPECT_EQ(world().Player(2).cash, 25000.0f);
  EXPECT_EQ(world().Player(1).record.unitNumber, em12);
}

// Who stands in the unit once PELLOW is free: the dialogue starts for either player.
struct Listener {
  const char* name;
  int32_t one, two;
  bool talks;
};
void PrintTo(const Listener& c, std::ostream* out) { *out << c.name; }

using Em11Listener = Em11Cases<Listener>;

TEST_P(Em11Listener, TheRescueDialogueStartsForEitherPlayerInTheUnit) {
  const Listener& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(PlayToTheDevice());
  Place(c.one, c.two);
  UseTheDevice();
  Ticks(40);
  EXPECT_EQ(Var(pellowsaved), 1) << "the device is used whoever stands where";
  EXPECT_EQ(Count(Line("DORVA_L02_STORY_025")), c.talks ? 1 : 0);
  EXPECT_EQ(Var(dialogflag), c.talks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Freed, Em11Listener,
                         ::testing::Values(Listener{"PlayerOne", em11, em10, true},
                                           Listener{"PlayerTwo", em10, em11, true},
                                           Listener{"Nobody", em10, em10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em11, TheRescueDialogueRunsOnceEvenIfTheDeviceReportsItsUseAgain) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheDevice());
  UseTheDevice();
  Ticks(170);
  PressAdvance();
  Ticks(300);
  sim::ObjectState& again = *world().Object(device);  // the device back, and used again
  again.gone = false;
  again.live = true;
  again.attributes[engine::AttrUseState] = 1;
  Ticks(50);
  EXPECT_EQ(Count(Line("DORVA_L02_STORY_025")), 1);
  EXPECT_EQ(Count("AwardCash(0, 0, 25000)"), 1);
  EXPECT_EQ(Count("DetachObject(object(539))"), 1);
}

// When PELLOW dies and when the door is breached: his death is reported at once and the
// mission fails only once the breach has happened and 45.0 have passed since the report.
struct Death {
  const char* name;
  int32_t breachAt;  // ticks after the intro (0: never)
  int32_t dieAt;
  int32_t failsAt;  // 0: never
};
void PrintTo(const Death& c, std::ostream* out) { *out << c.name; }

using Em11Death = Em11Cases<Death>;

TEST_P(Em11Death, PellowsDeathIsReportedAtOnceAndFailsTheMissionAfterTheBreach) {
  const Death& c = GetParam();
  PlayTheIntro();
  const int32_t start = engine_.tick();
  while (engine_.tick() < start + 150) {
    const int32_t next = engine_.tick() + 1 - start;
    if (next == c.breachAt) BreachTheDoor();
    if (next == c.dieAt) DiesInPlace(pellow);
    Tick();
  }
  EXPECT_EQ(FirstTickOf(pellowReported[0], start), start + c.dieAt);
  EXPECT_TRUE(ContainsRun(DidOn(start + c.dieAt), pellowReported));
  EXPECT_EQ(Count("NotifyEscortDead()"), 1);
  EXPECT_EQ(Var(pellydeath), 1);
  if (c.failsAt == 0) {
    EXPECT_EQ(Count(failed), 0);
  } else {
    EXPECT_EQ(FirstTickOf(failed), start + c.failsAt);
    EXPECT_EQ(Count(failed), 150 - c.failsAt + 1) << "on every tick from then on";
  }
}

INSTANTIATE_TEST_SUITE_P(Pellow, Em11Death,
                         ::testing::Values(Death{"LongBeforeTheBreach", 100, 10, 100},
                                           Death{"JustBeforeTheBreach", 20, 10, 55},
                                           Death{"AfterTheBreach", 10, 20, 65},
                                           Death{"NoBreach", 0, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Em11, TheFailureStopsWhenPellowsBodyIsRemovedAndARemovedPellowIsNeverReported) {
  PlayTheIntro();
  BreachTheDoor();
  DiesInPlace(pellow);
  Ticks(50);
  const int32_t fails = Count(failed);
  EXPECT_GT(fails, 0);
  world().KillObject(pellow);  // the body is gone
  Ticks(20);
  EXPECT_EQ(Count(failed), fails);
  EXPECT_EQ(Count("NotifyEscortDead()"), 1);
}

TEST_F(Em11, PellowRemovedWithoutDyingIsNotReported) {
  PlayTheIntro();
  BreachTheDoor();
  world().Object(pellow)->live = false;  // taken away by the level, alive
  world().Object(pellow)->gone = true;
  Ticks(100);
  EXPECT_EQ(Count("NotifyEscortDead()"), 0);
  EXPECT_EQ(Count(failed), 0);
}

// The players crossing volumes 105 and 106 get the door and room cameras, on every tick.
struct Crossing {
  const char* name;
  int32_t volume;
  int32_t occupants;
  std::vector<int> views;
  int pos, target;
  int32_t cameraState;
  bool showsGroup20;  // the first tick the players stand together in volume 106
};
void PrintTo(const Crossing& c, std::ostream* out) { *out << c.name; }

using Em11Crossing = Em11Cases<Crossing>;

TEST_P(Em11Crossing, EachPlayerInAVolumeGetsItsCameraOnEveryTick) {
  const Crossing& c = GetParam();
  PlayTheIntro();
  world().SetOccupants(em11, c.volume, c.occupants);
  Texts cameras;
  for (int view : c.views) {
    cameras = Joined({cameras, CameraCalls(em11, view, c.pos, c.target, c.target, 25, 600, 0, 60)});
  }
  Tick();
  EXPECT_EQ(Did(), c.showsGroup20 ? Joined({cameras, {groupTwentyShown}}) : cameras);
  for (int view : c.views) {
    EXPECT_EQ(Var(view == 1 ? g_camerastate1 : g_camerastate2), c.cameraState);
  }
  Tick();
  EXPECT_EQ(Did(), cameras);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, Em11Crossing,
    ::testing::Values(Crossing{"DoorPlayerOne", 105, 1, {1}, 552, 553, 1, false},
                      Crossing{"DoorBoth", 105, 5, {1, 2}, 552, 553, 1, false},
                      Crossing{"RoomPlayerOne", 106, 1, {1}, 550, 551, 2, true},
                      Crossing{"RoomPlayerTwo", 106, 4, {2}, 550, 551, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The music: the first track with the unit's music flag, the second once the rescue device is
// out, em6's background once channel 0 has gone quiet, and em12's track queued last.
TEST_F(Em11, TheMusicFollowsTheRescueAndQueuesEm12sTrack) {
  TickWithMusicFlag();
  EXPECT_TRUE(
      ContainsRun(Did(), {"RampSoundGroup(9, 45, 30)", "SetMusicChannel(1, \"MX_EM11_01\", 0, 45)",
                          "SetMusicChannel(0, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"MX_EM11_02\", 0)"), 31);
  const int32_t deviceOut = PlayToTheDeviceSpawn();
  ASSERT_GT(deviceOut, 0);
  EXPECT_TRUE(ContainsRun(DidOn(deviceOut), {"SetMusicChannel(0, \"MX_EM11_02\", 0, 5)",
                                             "SetMusicChannel(1, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(15361, \"BG_EM6_01\", 0)"), deviceOut + 30);
  world().StopMusic(0);  // channel 0 quiet before the second track has had its 120.0
  TicksUntil(deviceOut + 149);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM6_01\", 0, 60)"), 0);
  Tick();
  EXPECT_EQ(engine_.tick(), deviceOut + 150);
  EXPECT_TRUE(
      ContainsRun(Did(), {"RampSoundGroup(16, 60, 30)", "SetMusicChannel(1, \"BG_EM6_01\", 0, 60)",
                          "SetMusicChannel(0, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"MX_EM5_01\", 0)"), deviceOut + 180);
  TickWithMusicFlag();
  Ticks(200);
  EXPECT_EQ(Count("SetMusicChannel(1, \"MX_EM11_01\", 0, 45)"), 1);
  EXPECT_EQ(Count("SetMusicChannel(1, \"BG_EM6_01\", 0, 60)"), 1);
}

TEST_F(Em11, TheSecondTrackWaitsForTheFirstToHaveQueuedItsFollower) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheDevice());
  Ticks(10);
  EXPECT_EQ(Count("SetMusicChannel(0, \"MX_EM11_02\", 0, 5)"), 0);
  TickWithMusicFlag();
  const int32_t flag = engine_.tick();
  EXPECT_EQ(PlayUntil("SetMusicChannel(0, \"MX_EM11_02\", 0, 5)"), flag + 30)
      << "the tick the first track's follower is queued";
}

// em11's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const UnitWaits em11Waits = {
    {// the intro
     {0, 0, 48, 0},
     {0, 0, 49, 0},
     {0, 0, 50, 0},
     {0, 0, 57, 0, "setcameraunitentry ends in its tick"},
     {0, 0, 60, 1},
     {0, 0, 61, 0},
     {0, 0, 63, 15},
     {0, 0, 68, 0, "sync_lagging_player ends in its tick"},
     {0, 0, 70, 0},
     {0, 0, 72, 0, "g_letterboxrevealinit ends in its tick, its markers placed"},
     {0, 0, 73, 60},
     {0, 0, 77, 0, "dialog_open ends in its tick"},
     {0, 0, 79, 0},
     {0, 0, 83, 0},
     {0, 0, 86, 30},
     {0, 0, 87, 0, "letterbox_end ends in its tick"},
     // the cameras of volumes 105 and 106; the breach and the wall
     {1, 1, 118, 0, "signalcamera ends in its tick"},
     {1, 2, 120, 0, "signalcamera ends in its tick"},
     {1, 4, 139, 0},
     {1, 4, 140, 0},
     {1, 4, 142, 10},
     {1, 4, 143, 0},
     {1, 5, 153, 140},
     // the rescue device; the rescue; the dialogue, the reward and the fist bump
     {1, 6, 176, 1},
     {1, 6, 177, 0},
     {1, 7, 186, 0},
     {1, 7, 187, 0},
     {1, 7, 189, 0},
     {1, 8, 210, 0, "dialog_open ends in its tick"},
     {1, 8, 214, 0},
     {1, 8, 216, 0},
     {1, 8, 218, 0},
     {1, 8, 220, 0},
     {1, 8, 221, 0},
     {1, 8, 223, 10},
     {1, 8, 230, 0},
     {1, 8, 235, 30},
     // PELLOW's death
     {1, 9, 255, 45},
     // the music chain
     {2, 0, 284, 30},
     {2, 1, 298, 30},
     {2, 1, 300, 120},
     {2, 2, 314, 30}},
    // terrain group 20 hidden at the breach and shown again, once it is there
    {{"fadeout", {{0, 0, 21, 0}}}, {"fadein", {{0, 0, 26, 0}}}},
    // the arrival, the breach, the wall, the hostage, the rescue and its dialogue
    {{0, 0}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}},
};

// The breach and PELLOW's rescue with the music flag up throughout and the level's objects,
// terrain and units turning up late: the intro, the players together in volume 106, the door
// breached, the three guards dead, the device used, the dialogue with its hint and reward, and the
// fist bump into em12.
TEST_F(Em11, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em11).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("em11", em11Waits, [&] {
    ASSERT_GT(PlayUntil("SetRevealMode(0)", 300), 0);
    Place(em11, em11);
    for (int32_t volume : {105, 106}) {
      world().SetOccupants(em11, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
      Ticks(5);
      world().SetOccupants(em11, volume, 0);
    }
    BreachTheDoor();
    ASSERT_GT(PlayUntil(flashbangOff, 40), 0);
    for (int32_t guard : guards) DiesInPlace(guard);
    ASSERT_GT(PlayUntil(attached, 40), 0);
    ASSERT_GT(PlayUntil(groupTwentyHidden, 200), 0);
    world().StopMusic(0);
    UseTheDevice();
    ASSERT_GT(PlayUntil("ShowHint(8022, 1)", 400), 0);
    for (int i = 0; i < 20 && Count("AwardCash(0, 0, 25000)") == 0; ++i) {
      Ticks(4);
      PressAdvance();  // the hint read
    }
    ASSERT_EQ(Count("AwardCash(0, 0, 25000)"), 1);
    ASSERT_GT(PlayUntil("GoToUnit(\"em12\")", 200), 0);
    Ticks(5);
  });
}

TEST(Em11Module, HandsOutItsVariableTableInOrder) {
  ExpectConsecutiveVariables(EM_SCRIPTS, "em11", 616,
                             {"em11cameraintro",
                              "breachguard1",
                              "showicon1",
                              "vohandle",
                              "monster_control_stopped",
                              "breach",
                              "breachdebugvar",
                              "fadewall",
                              "prephostage",
                              "triggermusicpellowsaved",
                              "pellowsaved",
                              "dialogflag",
                              "pellydeath",
                              "mxguard1",
                              "mxpass1",
                              "mxguard2",
                              "mxpass2",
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

TEST_F(Em11, AnotherEventVersionOnlyPrintsTheMessage) { ExpectOnlyTheVersionMessage("em11"); }

}  // namespace
