// te11, the captains' wave fight, loaded from te_scripts.so and played in the stand-in engine:
// the arrival from te10's fist bump with the turret's weapons off, te10 hidden and cleared away
// once both players are here, the first pair of waves, the two captains each kept supported by a
// drawn wave while he lives with the turret woken and its hack, the final captain whose waves
// come back while he lives, the arrows switched 600.0 after each stage, the shield pickup and
// the music.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t te11 = engine::unit::te11;
constexpr int32_t te10 = engine::unit::te10;
constexpr int32_t turret = 3753;
constexpr int32_t terminal = 3726;
constexpr int32_t pickup = 3751;
constexpr int32_t shield = 3752;
// te10's leftovers, in the order they are removed.
constexpr std::initializer_list<int32_t> leftovers = {3664, 3665, 3666, 3649, 3650,
                                                      3651, 3652, 3661, 3662, 3663};

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Group(int32_t g) {
  return "SetTerrainGroupHidden(group(88," + std::to_string(g) + "), 1)";
}
std::string Wave(int32_t wave) { return "StartWave(" + std::to_string(wave) + ")"; }
std::string Reset(int32_t wave) { return "ResetWave(" + std::to_string(wave) + ")"; }
std::string Remove(int32_t n) { return "RemoveObject(" + Object(n) + ", 1)"; }
const std::string te10Hidden = "SetUnitHidden(unit(87), 1)";
const std::string draw = "RandomInt(1, 3)";
Texts TurretWeapons(int on) {
  return {"SendMessage(object(3753), MsgTurretWeaponA, " + std::to_string(on) + ")",
          "SendMessage(object(3753), MsgTurretWeaponB, " + std::to_string(on) + ")"};
}
Texts Cleanup() {
  Texts calls = {te10Hidden};
  for (int32_t n : leftovers) calls.push_back(Remove(n));
  return calls;
}

class Te11World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(TE_SCRIPTS, "te11", te11));
    sim::World& w = world();
    for (int32_t placed : {3754, 3755, turret, terminal}) w.AddPlacement(te11, placed);
    for (int32_t object : {turret, 3725, 3727, 3728, shield}) w.AddObject(object);
    w.AddObject(pickup).record.position = {5000.0f, 0.0f, 0.0f, 0.0f};  // across the yard
    // the turret's terminal, brought in by the hack, away from the players' way in
    sim::ObjectState& hackTerminal = w.AddObject(terminal);
    hackTerminal.live = false;
    hackTerminal.record.position = {9000.0f, 0.0f, 0.0f, 0.0f};
    for (int32_t group : {1, 5, 6, 20}) w.AddTerrainGroup(te11, group);
    if (te10Present_) w.AddUnit(te10);
    for (int32_t n : leftovers) {
      w.AddPlacement(te10, n);
      w.AddObject(n);
    }
    Place(te11, te11);  // both arrive through te10's fist bump
    draws_ = {};
    real_ = nullptr;
  }
  void Clear(std::initializer_list<int32_t> waves) {
    for (int32_t wave : waves) world().ClearWave(wave);
  }
  // What a tick did, te10's hiding (repeated on every tick once both players are here) left out.
  Texts Fight() {
    Texts calls;
    for (const std::string& call : Did())
      if (call != te10Hidden) calls.push_back(call);
    return calls;
  }
  // The engine draws these values, in turn, for the scripts' RandomInt (the call still logged).
  void Draws(std::vector<int32_t> values) {
    draws_ = std::move(values);
    engine::ServiceSlot& slot =
        engine_.services().slots[engine::SlotIndex(static_cast<int>(engine::Service::RandomInt))];
    if (real_ == nullptr) real_ = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(&Drawn);
  }
  static int32_t Drawn(int32_t low, int32_t high) {
    reinterpret_cast<int32_t (*)(int32_t, int32_t)>(real_)(low, high);
    const int32_t value = draws_.empty() ? low : draws_.front();
    if (!draws_.empty()) draws_.erase(draws_.begin());
    return value;
  }
  // The arrival played out and the players walked through volume 673: both captains and their
  // first support waves are on.
  void CaptainsCome() {
    TicksUntil(36);
    world().FireVolume(te11, 673);
    Ticks(16);
  }
  // Plays until a block of te11 waits at `line` (event01 unless `event` says), then what it
  // waits for comes.
  void ArrivesWhenWaitedFor(int32_t block, int32_t line, const std::function<void()>& arrive,
                            int32_t event = 1) {
    char trace[64];
    std::snprintf(trace, sizeof trace, "te11_event%02d_block%d_line %d", static_cast<int>(event),
                  static_cast<int>(block), static_cast<int>(line));
    ASSERT_TRUE(RunUntil([&] { return Contains(TraceNow(), trace); })) << trace;
    arrive();
  }

  bool te10Present_ = true;  // te10's record there from the start
  static inline std::vector<int32_t> draws_;
  static inline engine::ServiceSlot real_;
};
using Te11 = WorldTest<Te11World>;

TEST_F(Te11, BothPlayersArriveTheFistBumpEndsAndTheTurretsWeaponsGoOff) {
  const std::map<int32_t, Texts> expected = {
      {1, Joined({CameraCalls(te11, 1, 3754, 3755, 3755, 25, 200, 1, 0),
                  CameraCalls(te11, 2, 3754, 3755, 3755, 25, 200, 1, 0),
                  {Group(1)}})},
      {6, {"EndUnitTransition()"}},                              // 5.0 after
      {36, Joined({{"EndScriptedScene()"}, TurretWeapons(0)})},  // 30.0 after
  };
  EXPECT_EQ(PlayTo(300), expected);
  EXPECT_EQ(Var("te11cameraintro"), 1);
  EXPECT_EQ(Calls("StartWave(").size(), 0u) << "the fight waits for volume 671";
}

// Who walks in first: the arrival runs once, for whichever player stands in te11.
struct Arrival {
  const char* name;
  int32_t one, two;
};
class Te11Arrival : public WorldCases<Te11World, Arrival> {};

TEST_P(Te11Arrival, EitherPlayerBringsTheArrivalOnce) {
  Place(GetParam().one, GetParam().two);
  TicksUntil(40);
  Place(te11, te11);
  Ticks(40);
  EXPECT_EQ(Count(Group(1)), 1);
  EXPECT_EQ(Count("EndUnitTransition()"), 1);
  EXPECT_EQ(FirstTickOf("EndScriptedScene()"), 36);
  EXPECT_EQ(Count(TurretWeapons(0)[1]), 1);
}

INSTANTIATE_TEST_SUITE_P(Te11, Te11Arrival,
                         testing::Values(Arrival{"PlayerOneFirst", te11, te10},
                                         Arrival{"PlayerTwoFirst", te10, te11},
                                         Arrival{"Together", te11, te11}),
                         CaseName);

TEST_F(Te11, NobodyInTe11YetNothingArrives) {
  Place(te10, te10);
  Ticks(40);
  EXPECT_EQ(All(), Texts{});
}

TEST_F(Te11, Volume671BringsTheFirstPairAndTheirClearHidesGroup6ThenTheArrowFor600) {
  TicksUntil(36);
  world().FireVolume(te11, 671);
  Tick();
  EXPECT_EQ(Did(), Joined({{Wave(1101), Wave(1102)}, Cleanup()}));
  Tick();
  EXPECT_EQ(Did(), Texts{te10Hidden}) << "te10 hidden again, its leftovers already gone";
  Clear({1101});
  Ticks(3);
  EXPECT_EQ(Fight(), Texts{});
  Clear({1102});
  Tick();
  const int32_t over = Now();
  EXPECT_EQ(Fight(), (Texts{Group(6), State(3727, 0)}));
  EXPECT_EQ(FirstTickOf(State(3727, 1)), -1);
  Ticks(600);
  EXPECT_EQ(FirstTickOf(State(3727, 1)), over + 600);
  EXPECT_EQ(Count(Group(6)), 1);
  EXPECT_EQ(Count(Wave(1101)), 1);
}

// te10's clean-up: the first stage on and both players in te11.
struct Cleaning {
  const char* name;
  bool volume;
  int32_t one, two;
  bool cleans;
};
class Te11Cleanup : public WorldCases<Te11World, Cleaning> {};

TEST_P(Te11Cleanup, Te10GoesOnlyWithTheFirstStageOnAndBothPlayersHere) {
  const Cleaning& c = GetParam();
  Place(c.one, c.two);
  Tick();
  if (c.volume) world().FireVolume(te11, 671);
  Ticks(5);
  EXPECT_EQ(Count(te10Hidden), c.cleans ? 5 : 0) << "once on every tick";
  for (int32_t n : leftovers) EXPECT_EQ(Count(Remove(n)), c.cleans ? 1 : 0) << n;
}

INSTANTIATE_TEST_SUITE_P(Te11, Te11Cleanup,
                         testing::Values(Cleaning{"BothHere", true, te11, te11, true},
                                         Cleaning{"PlayerTwoBehind", true, te11, te10, false},
                                         Cleaning{"PlayerOneBehind", true, te10, te11, false},
                                         Cleaning{"BeforeTheVolume", false, te11, te11, false}),
                         CaseName);

TEST_F(Te11, ALeftoverNotYetSpawnedHoldsTheCleanupAndOneGoneIsPassed) {
  world().Object(3666)->live = false;  // placed in te10, not there yet
  world().KillObject(3649);            // gone already
  TicksUntil(36);
  world().FireVolume(te11, 671);
  Ticks(3);
  EXPECT_EQ(Calls("RemoveObject("), (Texts{Remove(3664), Remove(3665)}));
  EXPECT_EQ(Count(te10Hidden), 1) << "the block waits at 3666";
  world().Object(3666)->live = true;
  Tick();
  EXPECT_EQ(Did(), (Texts{Remove(3666), Remove(3650), Remove(3651), Remove(3652), Remove(3661),
                          Remove(3662), Remove(3663)}));
  Tick();
  EXPECT_EQ(Did(), Texts{te10Hidden});
}

TEST_F(Te11, Volume673BringsTheCaptainsWakesTheTurretStartsItsHackAndTheirSupport15Later) {
  TicksUntil(36);
  world().FireVolume(te11, 673);
  Tick();
  EXPECT_EQ(
      Did(),
      Joined({{Wave(1103), Wave(1113)}, TurretWeapons(1), {"SpawnPlacement(placement(88,3753))"}}));
  Tick();
  EXPECT_EQ(Did(),
            (Texts{"SetObjectPart(object(3753), 6, 0)", "SpawnPlacement(placement(88,3726))"}));
  Ticks(13);
  EXPECT_EQ(Calls("StartWave("), (Texts{Wave(1103), Wave(1113)}));
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(1104), Wave(1106)})) << "15.0 after";
  Ticks(5);
  EXPECT_EQ(Calls("StartWave(").size(), 4u);
}

TEST_F(Te11, TheTurretIsHackedFromItsTerminal) {
  CaptainsCome();
  sim::ObjectState& at = *world().Object(terminal);
  world().Player(1).record.position = at.record.position;
  Tick();
  EXPECT_EQ(Did(), Texts{State(terminal, 2)});
  EXPECT_EQ(Var("turret_near1"), 1);
  at.attributes[engine::AttrScriptedState] = 3;  // used
  Tick();
  EXPECT_EQ(Did(), Texts{"SendMessage(object(3726), MsgRequestState, 1)"});
  at.attributes[engine::AttrScriptedState] = 2;  // the hack is over
  Tick();
  EXPECT_EQ(Did(), (Texts{Remove(terminal), "SetObjectPart(object(3753), 6, 1)",
                          "SetObjectPart(object(3753), 4, 0)",
                          "SendMessage(object(3753), MsgTurretHackA, 0)",
                          "SendMessage(object(3753), MsgTurretHackB, 1)"}));
  EXPECT_EQ(Var("hack_prompt_destroyed1"), 1);
}

// A captain's cleared support wave: both reset and the drawn one started in the same tick.
struct Support {
  const char* name;
  int32_t cleared;  // the support wave the players clear
  int32_t drawn;    // what the engine draws
  Texts calls;
  int32_t reinforceAfter;
};
class Te11Support : public WorldCases<Te11World, Support> {};

TEST_P(Te11Support, AClearedSupportWaveIsReplacedByTheDrawnOneInTheSameTick) {
  const Support& s = GetParam();
  CaptainsCome();
  Draws({s.drawn});
  Clear({s.cleared});
  Tick();
  EXPECT_EQ(Fight(), s.calls);
  const bool first = s.cleared == 1104 || s.cleared == 1105;
  EXPECT_EQ(Var(first ? "captain1" : "captain2"), s.drawn);
  EXPECT_EQ(Var(first ? "captain1_reinforce" : "captain2_reinforce"), s.reinforceAfter);
  EXPECT_EQ(Var(first ? "wavereset4" : "wavereset6"), 1);
  Ticks(5);
  EXPECT_EQ(Count(draw), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Te11, Te11Support,
    testing::Values(
        Support{
            "CaptainOneDrawsHisFirst", 1104, 1, {draw, Reset(1104), Reset(1105), Wave(1104)}, 0},
        Support{
            "CaptainOneDrawsHisSecond", 1104, 2, {draw, Reset(1104), Reset(1105), Wave(1105)}, 0},
        Support{
            "CaptainTwoDrawsHisFirst", 1106, 1, {draw, Reset(1106), Reset(1107), Wave(1106)}, 0},
        Support{
            "CaptainTwoDrawsHisSecond", 1106, 2, {draw, Reset(1106), Reset(1107), Wave(1107)}, 0},
        // a pick outside 1 and 2 starts nothing and leaves the captain without support for good
        Support{"AnOddDrawStartsNothing", 1104, 3, {draw, Reset(1104), Reset(1105)}, 1}),
    CaseName);

TEST_F(Te11, SupportKeepsComingUntilTheCaptainsWaveIsClearedAndTheStageEndsWhenNoneRuns) {
  CaptainsCome();
  Draws({2, 1, 1});
  Clear({1104});
  Tick();
  EXPECT_TRUE(Contains(Fight(), Wave(1105)));
  Clear({1105});
  Tick();
  EXPECT_TRUE(Contains(Fight(), Wave(1104))) << "each clear brings one back";
  Clear({1103});  // captain one down while wave 1104 still runs
  Tick();
  EXPECT_EQ(Fight(), Texts{});
  EXPECT_EQ(Var("captain1_isdead"), 1);
  Clear({1104});
  Tick();
  EXPECT_EQ(Fight(), Texts{}) << "no more picks for a captain who is down";
  Clear({1113});
  Tick();
  EXPECT_EQ(Fight(), Texts{}) << "wave 1106 still runs";
  Clear({1106});
  Tick();
  EXPECT_EQ(Fight(), (Texts{Group(5), State(3728, 0)}));
  EXPECT_EQ(Var("wave2_isover"), 1);
  EXPECT_EQ(Count(draw), 2);
  const int32_t over = Now();
  Ticks(600);
  EXPECT_EQ(FirstTickOf(State(3728, 1)), over + 600);
}

TEST_F(Te11, Volume674BringsTheFinalCaptainsFourWaves8And4And20Apart) {
  TicksUntil(36);
  world().FireVolume(te11, 674);
  const int32_t fired = Now();
  std::map<int32_t, Texts> did;
  for (const auto& [tick, calls] : PlayTo(fired + 60)) did[tick - fired] = calls;
  EXPECT_EQ(did,
            (std::map<int32_t, Texts>{
                {1, {Wave(1108)}}, {9, {Wave(1109)}}, {13, {Wave(1110)}}, {33, {Wave(1111)}}}));
}

TEST_F(Te11, WhileTheFinalCaptainLivesAClearedWaveComesBack16Later) {
  TicksUntil(36);
  world().FireVolume(te11, 674);
  Ticks(40);
  Clear({1108});
  Tick();
  const int32_t cleared = Now();
  EXPECT_EQ(Fight(), Texts{});
  Ticks(15);
  EXPECT_EQ(Did(), Texts{Reset(1108)}) << "15.0 after";
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(1108)}) << "1.0 after";
  EXPECT_EQ(Now(), cleared + 16);
  Clear({1108});
  Ticks(17);
  EXPECT_EQ(Count(Wave(1108)), 3) << "and again after each clear";
}

// The final captain's end: his wave 1110 and his other three waves.
struct FinalStage {
  const char* name;
  std::vector<int32_t> cleared;
  bool over;
};
class Te11FinalStage : public WorldCases<Te11World, FinalStage> {};

TEST_P(Te11FinalStage, EndsWithTheFinalCaptainDownAndHisThreeWavesCleared) {
  TicksUntil(36);
  world().FireVolume(te11, 674);
  Ticks(40);
  for (int32_t wave : GetParam().cleared) world().ClearWave(wave);
  Tick();
  const bool over = GetParam().over;
  EXPECT_EQ(Did(), (over ? Texts{Group(20), State(3725, 0)} : Texts{}));
  Ticks(20);
  EXPECT_EQ(Var("wave3_isover"), over ? 1 : 0);
  if (over) {
    EXPECT_EQ(Calls("ResetWave(").size(), 0u) << "no wave comes back once the captain is down";
    Ticks(580);
    EXPECT_EQ(Did(), Texts{State(3725, 1)}) << "600.0 after";
  }
}

INSTANTIATE_TEST_SUITE_P(Te11, Te11FinalStage,
                         testing::Values(FinalStage{"AllCleared", {1110, 1108, 1109, 1111}, true},
                                         FinalStage{"CaptainStands", {1108, 1109, 1111}, false},
                                         FinalStage{"OneWaveLeft", {1110, 1108, 1111}, false},
                                         FinalStage{"OnlyTheCaptain", {1110}, false}),
                         CaseName);

TEST_F(Te11, AWaveOnItsWayBackWhenTheLastStageEndsStillComesBack) {
  TicksUntil(36);
  world().FireVolume(te11, 674);
  Ticks(40);
  Clear({1109});
  Tick();
  const int32_t cleared = Now();
  Ticks(5);
  Clear({1110, 1108, 1111});
  Tick();
  EXPECT_EQ(Did(), (Texts{Group(20), State(3725, 0)})) << "wave 1109 still reads cleared";
  ASSERT_TRUE(RunUntilCalled(Reset(1109)));
  EXPECT_EQ(Now(), cleared + 15);
  Tick();
  EXPECT_EQ(Did(), Texts{Wave(1109)});
  EXPECT_EQ(Calls("ResetWave("), Texts{Reset(1109)}) << "only the return under way";
}

TEST_F(Te11, TheFirstPlayerAtTheShieldPickupGetsTheShieldOnce) {
  Ticks(3);
  world().Player(1).record.position = world().Object(pickup)->record.position;
  Tick();
  EXPECT_EQ(Did(), (Texts{"GiveShield(player1, object(3752))", State(pickup, 0)}));
  world().coop = 1;
  world().Player(2).record.position = world().Object(pickup)->record.position;
  Ticks(3);
  EXPECT_EQ(Calls("GiveShield(").size(), 1u);
}

const Texts themeSteps = {"SetMusicChannel(1, \"MX_TE2_01\", 0, 5)",
                          "SetMusicChannel(0, \"\", 30, 0)",
                          "QueueMusicTrack(7680, \"BG_TE10_01\", 0)"};  // 30.0 later
const Texts backgroundSteps = {"SetMusicChannel(0, \"BG_TE10_01\", 0, 30)",
                               "SetMusicChannel(1, \"\", 60, 0)",
                               "QueueMusicTrack(7681, \"BG_TE10_01\", 0)"};  // 60.0 later

// What brings the background: the theme fallen silent, or the last stage over.
struct Background {
  const char* name;
  bool themeEnds;
  bool lastStageOver;
  int32_t at;  // the tick the background comes on (0: not within the test)
};
class Te11Music : public WorldCases<Te11World, Background> {};

TEST_P(Te11Music, TheBackgroundFollowsTheThemeOnlyOnceItHasPlayed150) {
  const Background& b = GetParam();
  TickWithMusicFlag();
  TicksUntil(100);
  if (b.themeEnds) world().StopMusic(engine::Channel1);
  if (b.lastStageOver) Var("wave3_isover") = 1;
  TicksUntil(400);
  EXPECT_EQ(FirstTickOf(backgroundSteps[0]), b.at == 0 ? -1 : b.at);
  EXPECT_EQ(MusicCalls(engine_), b.at == 0 ? themeSteps : Joined({themeSteps, backgroundSteps}));
  EXPECT_EQ(Var("mxpass2"), b.at == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Te11, Te11Music,
                         testing::Values(Background{"ThemeEnds", true, false, 151},
                                         Background{"LastStageOver", false, true, 151},
                                         Background{"ThemePlaysOn", false, false, 0}),
                         CaseName);

// te11's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const WaitTable te11Waits = {
    // entry camera; arrival
    {0, 0, 19, 0, "setcameraunitentry ends in its tick"},
    {0, 1, 32, 0},
    {0, 1, 33, 0},
    {0, 1, 36, 0},
    // te10 hidden and its leftovers removed; the first pair cleared
    {1, 1, 63, 0},
    {1, 1, 64, 0},
    {1, 1, 65, 0},
    {1, 1, 66, 0},
    {1, 1, 67, 0},
    {1, 1, 68, 0},
    {1, 1, 69, 0},
    {1, 1, 70, 0},
    {1, 1, 71, 0},
    {1, 1, 72, 0},
    {1, 1, 73, 0},
    {1, 2, 86, 0},
    // the captains
    {1, 3, 102, 0},
    {1, 3, 105, 15},
    {1, 12, 214, 0},
    // the final captain and his returning waves
    {1, 13, 230, 8},
    {1, 13, 232, 4},
    {1, 13, 234, 20},
    {1, 15, 251, 15},
    {1, 15, 253, 1},
    {1, 16, 262, 15},
    {1, 16, 264, 1},
    {1, 17, 273, 15},
    {1, 17, 275, 1},
    {1, 18, 288, 0},
    // the shield pickup
    {1, 19, 298, 0, "shieldpickupcheck ends in its tick"},
    // the arrows
    {2, 0, 333, 0},
    {2, 0, 334, 600},
    {2, 0, 335, 0},
    {2, 1, 343, 0},
    {2, 1, 344, 600},
    {2, 1, 345, 0},
    {2, 2, 353, 0},
    {2, 2, 354, 600},
    {2, 2, 355, 0},
    // the music
    {3, 0, 374, 30},
    {3, 0, 376, 120},
    {3, 1, 394, 60}};

// Both players arrive with the music, the level's objects and terrain groups coming only once a
// statement waits for them: the three stages in turn, each support and returning wave cleared
// once, the arrows, and the music held on past its last step.
class Te11RoadWorld : public Te11World {
 protected:
  void OpenWorld() {
    te10Present_ = false;
    ASSERT_NO_FATAL_FAILURE(Te11World::OpenWorld());
    for (int32_t group : {1, 5, 6, 20}) world().Unit(te11)->groups.erase(group);
    for (int32_t n : leftovers) Withhold(n);
    for (int32_t n : {turret, 3725, 3727, 3728}) Withhold(n);
  }
  void Withhold(int32_t n) { world().Object(n)->live = false; }
  void Give(int32_t n) { world().Object(n)->live = true; }
  void GroupWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t group) {
    ArrivesWhenWaitedFor(
        block, line, [=, this] { world().AddTerrainGroup(te11, group); }, event);
  }
  void GivenWhenWaitedFor(int32_t event, int32_t block, int32_t line, int32_t n) {
    ArrivesWhenWaitedFor(
        block, line, [=, this] { Give(n); }, event);
  }
};
using Te11Road = WorldTest<Te11RoadWorld>;

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits te11Road = {
    te11Waits,
    {},
    {{0, 1}, {1, 2}, {1, 3}, {1, 12}, {1, 13}, {1, 18}, {2, 0}, {2, 1}, {2, 2}, {3, 0},
     {3, 1}},
};

TEST_F(Te11Road, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  engine_.Unit(te11).stateFlags = engine::UnitFlagMusic;
  Draws({2, 1, 1, 2});
  ExpectRoad("te11", te11Road, [&] {
    GroupWhenWaitedFor(0, 1, 32, 1);
    GivenWhenWaitedFor(0, 1, 36, turret);
    Withhold(turret);
    // the first stage; te10's record and leftovers come late
    world().FireVolume(te11, 671);
    ArrivesWhenWaitedFor(1, 63, [&] { world().AddUnit(te10); });
    for (int i = 0; i < 10; ++i) GivenWhenWaitedFor(1, 1, 64 + i, leftovers.begin()[i]);
    Clear({1101, 1102});
    GroupWhenWaitedFor(1, 2, 86, 6);
    GivenWhenWaitedFor(2, 0, 333, 3727);
    // the captains: their support waves cleared twice (drawn: 1105 and 1106, then 1104 and
    // 1107), then the captains, then what still runs
    world().FireVolume(te11, 673);
    GivenWhenWaitedFor(1, 3, 102, turret);
    ASSERT_TRUE(RunUntilCalled(Wave(1106)));
    Clear({1104, 1106});
    Tick();
    Clear({1105, 1106});
    Tick();
    Clear({1103, 1113});
    Tick();
    Clear({1104, 1107});
    GroupWhenWaitedFor(1, 12, 214, 5);
    GivenWhenWaitedFor(2, 1, 343, 3728);
    // the final captain: each of his waves back once, then all down
    world().FireVolume(te11, 674);
    ASSERT_TRUE(RunUntilCalled(Wave(1111)));
    Clear({1108, 1109, 1111});
    ASSERT_TRUE(RunUntil([&] { return Count(Wave(1111)) == 2; }));
    Clear({1110, 1108, 1109, 1111});
    GroupWhenWaitedFor(1, 18, 288, 20);
    GivenWhenWaitedFor(2, 2, 353, 3725);
    Tick();
    // the arrows switched back
    Withhold(3727);
    Withhold(3728);
    Withhold(3725);
    GivenWhenWaitedFor(2, 0, 335, 3727);
    GivenWhenWaitedFor(2, 1, 345, 3728);
    GivenWhenWaitedFor(2, 2, 355, 3725);
    Tick();
  });
  EXPECT_EQ(Count(draw), 4);
  for (auto [wave, starts] : {std::pair{1104, 2}, {1105, 1}, {1106, 2}, {1107, 1}})
    EXPECT_EQ(Count(Wave(wave)), starts) << wave;
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), Joined({themeSteps, backgroundSteps}));
}

TEST_F(Te11, UnderAnotherEventVersionOnlyTheVersionMessageIsPrinted) {
  ExpectOnlyTheVersionMessage("te11");
}

TEST(Te11Module, VariableTableNamesTheUnitsVariablesInOrder) {
  ExpectConsecutiveVariables(TE_SCRIPTS, "te11", 3561,
                             {"te11cameraintro",
                              "firstwavego",
                              "first_wave_over",
                              "wave2_ison",
                              "turret_near1",
                              "hack_prompt_destroyed1",
                              "captain1_isdead",
                              "captain1_reinforce",
                              "captain1",
                              "wavereset4",
                              "wavereset5",
                              "captain2_isdead",
                              "captain2_reinforce",
                              "captain2",
                              "wavereset6",
                              "wavereset7",
                              "wave2_isover",
                              "wave3_ison",
                              "final_captain_isdead",
                              "wavereset1",
                              "wavereset2",
                              "wavereset3",
                              "wave3_isover",
                              "showarrow2",
                              "showarrow3",
                              "showarrow1",
                              "mxguard01",
                              "mxpass1",
                              "mxguard02",
                              "mxpass2",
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
                              "health_checked"});
}

}  // namespace
