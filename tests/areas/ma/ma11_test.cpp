// ma11, the laser hallway with DRAVELK, loaded from ma_scripts.so and played in the stand-in
// engine: the arrival (DRAVELK brought over from ma10), console one and the three code consoles
// with their beams, posts and sounds, the charges that bring two of the consoles, the volumes
// that switch the beams back on and release the support waves, DRAVELK's death watch, the music
// chain and the waits of the main road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
// The unit numbers come from the engine's table; ma10 matters here because the players walk in
// from its elevator and its DRAVELK placement has to exist in this world too.
constexpr int32_t ma11 = engine::unit::ma11;
constexpr int32_t ma10 = engine::unit::ma10;

// Two DRAVELKs take part. 3042 is ma10's elevator one, removed on arrival, and 3051 is this
// unit's, spawned by placement(70,3051) in the same arrival run and then ordered between posts.
constexpr int32_t dravelk = 3051, elevatorDravelk = 3042;
// Console one and code2 stand from the start. code1 and code3 are added not live, because the
// charges' spawns bring them in.
constexpr int32_t consoleOne = 3049, code1 = 3050, code2 = 3052, code3 = 3053;
// Setting chargeOne spawns placement 3050 (code1), and setting chargeTwo spawns 3053 (code3), as
// the charge test expects.
constexpr int32_t chargeOne = 3047, chargeTwo = 3048;
// the laser emitters' handles in the level data
constexpr uint32_t laserA = 11, laserB = 12, laserC = 13, laserD = 14;  // 3095, 3097, 3100, 3101

// Gives the expected text for hiding (1) or showing (0) a terrain group. For example, Group(21, 1)
// yields "SetTerrainGroupHidden(group(70,21), 1)".
std::string Group(int32_t g, int hidden) {
  return "SetTerrainGroupHidden(group(70," + std::to_string(g) + "), " + std::to_string(hidden) +
         ")";
}
// Expected text of starting a wave, compared verbatim with what the unit does.
std::string Wave(int32_t w) { return "StartWave(" + std::to_string(w) + ")"; }
// Expected MsgSwitchObject text for a beam object, with the value passed as it stands. The code
// consoles send 1, and the volumes' blocks send 0.
std::string Beam(int32_t n, int on) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSwitchObject, " + std::to_string(on) +
         ")";
}
// Expected MsgSetObjectState text. The tests use it for markers 3104 to 3107, with 0 on the
// consoles' side and 1 from the volumes and console one's 600.0 wait.
std::string State(int32_t n, int s) {
  return "SendMessage(object(" + std::to_string(n) + "), MsgSetObjectState, " + std::to_string(s) +
         ")";
}
// Removal text with its second argument fixed at 1, as the unit sends it for consoles, charges and
// ma10's DRAVELK.
std::string Removed(int32_t n) { return "RemoveObject(object(" + std::to_string(n) + "), 1)"; }
// DRAVELK's two calls for a post: the move order to the placement, then AI mode 18. Tests that
// only care when he is sent compare the first text alone, Post(p)[0].
Texts Post(int32_t p) {
  return {
      "SendMessage(object(3051), MsgMoveOrder, {placement(70," + std::to_string(p) + "), 0, 2, 5})",
      "SendMessage(object(3051), MsgSetAiMode, 18)"};
}
std::string Played(int32_t handle) { return "PlaySound(" + std::to_string(handle) + ", 0)"; }
// Starts or stops a laser emitter's sound through its level-data handle (11 to 14), not its
// placement number.
std::string Laser(uint32_t handle, bool on) {
  return std::string(on ? "PlayEmitterSound(" : "StopEmitterSound(") + std::to_string(handle) +
         ", 0)";
}
// Player one is held with 1 while a charge is set and let go with 0 afterwards, both within the
// same tick.
std::string Hold(int hold) {
  return "SendMessage(player1, MsgHoldPlayer, " + std::to_string(hold) + ")";
}
// Mission failure as DRAVELK's death watch sends it, 30.0 after his death.
const std::string missionFailed = "SendMessage(player1, MsgMissionFailed, 0)";
// The voice line started by the second charge. Its PlayVoiceLine follows after the unit's other
// calls of that tick.
const std::string remark = "StartVoiceLine(\"vo\\dialog\\ma\\KETH_L05_OBJ_037\", 1070)";
// The whole music chain in order. The first two run on arrival, the third is queued on tick 31,
// the fourth and fifth come at the pass 150.0 in, and the sixth hands over to ma12 75.0 later.
const Texts music = {
    "SetMusicChannel(0, \"MX_MA3_01\", 0, 3)",  "SetMusicChannel(1, \"\", 45, 0)",
    "QueueMusicTrack(7681, \"BG_MA11_01\", 0)", "SetMusicChannel(1, \"BG_MA11_01\", 0, 30)",
    "SetMusicChannel(0, \"\", 75, 0)",          "QueueMusicTrack(7680, \"BG_MA12_01\", 0)"};

// The sounds made on arrival, handles 1 to 12 in the order the unit makes them.
enum Sound : int32_t {
  // Handles are given out from 1 in creation order, so each name's value is its place in
  // SoundsMade. For example, charge1 is 3 and code1Sound is 10.
  laserOff = 1,
  laserOff2,
  charge1,
  charge2,
  charge3,
  charge4,
  // The three beam-off sounds, handles 7 to 9. Console one plays one per beam, and each code
  // console plays beamOff1 with its first beam.
  beamOff1,
  beamOff2,
  beamOff3,
  // The code-entry sounds, one per code console. Each is played once, 100.0 after DRAVELK's order.
  code1Sound,
  code2Sound,
  code3Sound
};
// Builds the twelve creation texts in handle order, so SoundsMade()[i] creates handle i + 1. Ids
// repeat (1941 twice, 1652 four times), so one text can stand for more than one handle.
Texts SoundsMade() {
  Texts made;
  for (int id : {1941, 1941, 1652, 1652, 1652, 1652, 1942, 1942, 1942, 1975, 1975, 1975})
    made.push_back("CreateSound(" + std::to_string(id) + ", 1070)");
  return made;
}

// ma11 as the players walk in from ma10's elevator: player one in, player two still in ma10;
// the hallway's markers, groups, volumes, beams, consoles, charge points and lasers there, ma10's
// DRAVELK still standing, this unit's DRAVELK and the charges' two consoles not placed yet.
class Ma11World : public UnitPlay {
 protected:
  // Builds the hallway before any tick. Every placement, group, volume and object the script
  // touches exists up front, and only liveness or occupancy changes later.
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma11", ma11));
    sim::World& w = world();
    // Markers, consoles, charge points and this unit's DRAVELK all get placements, so their later
    // spawns can find them.
    for (int32_t m : {3116, 3117, 3119, 3120, 3121, 3122, 3123, 3125, consoleOne, code1, code2,
                      code3, chargeOne, chargeTwo, dravelk})
      w.AddPlacement(ma11, m);
    // ma10's DRAVELK placement sits in ma10, where the arrival removes its object.
    w.AddPlacement(ma10, elevatorDravelk);
    // Terrain groups hidden or shown by the arrival, the consoles, the charges and the volumes.
    for (int32_t g : {5, 6, 7, 8, 9, 11, 20, 21, 22, 30, 31, 32, 51, 52, 71, 72})
      w.AddTerrainGroup(ma11, g);
    // Volumes 548, 549, 551, 552 and 553. The tests change only their occupants and fire them.
    for (int32_t v : {548, 549, 551, 552, 553}) w.AddVolume(ma11, v);
    // The nine beams are added as objects that switch by message, so MsgSwitchObject acts on them.
    for (int32_t n : {3093, 3094, 3098, 3099, 3102, 3103, 3113, 3114, 3115})
      w.AddObject(n, engine::KindSwitchByMessage);
    // Objects live from the start, including ma10's DRAVELK, so the arrival's removal of it has
    // something to act on.
    for (int32_t n :
         {consoleOne, code2, chargeOne, chargeTwo, 3104, 3105, 3106, 3107, elevatorDravelk})
      w.AddObject(n);
    // Not live until spawned. A console used in this state does nothing, and DRAVELK's orders
    // wait.
    for (int32_t n : {code1, dravelk, code3}) w.AddObject(n).live = false;
    // Each laser's placement is bound to the emitter handle its sounds are played and stopped by.
    w.AddLevelEntity(ma11, 3095, laserA);
    w.AddLevelEntity(ma11, 3097, laserB);
    w.AddLevelEntity(ma11, 3100, laserC);
    w.AddLevelEntity(ma11, 3101, laserD);
    // Player one is in ma11 and player two is still in ma10, so the first tick is player one's
    // arrival.
    Place(ma11, ma10);
  }
  // Marks an object as used. Changed() is needed so the scripts see the new attribute on the next
  // tick.
  void Use(int32_t n) {
    world().Object(n)->attributes[engine::AttrUseState] = 1;
    world().Changed();
  }
  // A charge set and the console it brings in placed: the tick the console is there.
  int32_t SetCharge(int32_t charge, int32_t console) {
    Use(charge);
    // A charge brings its console in by spawning that console's placement, and that spawn text is
    // what is waited for.
    const std::string placed = "SpawnPlacement(placement(70," + std::to_string(console) + "))";
    // PlayUntil returns the tick the text shows up within 10 ticks, or -1 otherwise. Callers
    // assert it is above 0.
    return PlayUntil(placed, 10);
  }
};
using Ma11 = WorldTest<Ma11World>;

TEST_F(Ma11, TheFirstPlayerInBringsDravelkOverFromMa10AndTheHallwayStartsUp) {
  // Tick 1, with the unit's music flag up, so the arrival's music calls are made.
  TickWithMusicFlag();
  const Texts arrival = {Group(21, 1),
                         Group(22, 1),
                         Group(31, 1),
                         Group(32, 1),
                         Group(72, 1),
                         Wave(1102),
                         Removed(elevatorDravelk),
                         "SpawnPlacement(placement(70,3051))"};
  // The lasers start humming in the order B, D, C. Lasers A and C are started again later by the
  // volumes.
  const Texts lasersHum = {Laser(laserB, true), Laser(laserD, true), Laser(laserC, true)};
  EXPECT_EQ(Did(), Joined({CameraCalls(ma11, 1, 3116, 3119, 3117, 25, 200, 1, 60),
                           arrival,
                           Post(3065),
                           {music[0], music[1]},
                           lasersHum,
                           SoundsMade()}));
  EXPECT_TRUE(world().Object(code2)->record.objectFlags & 0x800) << "console two switched on";
  // Player two arrives too. The arrival, the post order and the sounds must not run a second time.
  Place(ma11, ma11);
  Ticks(300);
  EXPECT_EQ(Count(Wave(1102)), 1) << "the arrival runs once, for the first player in";
  EXPECT_EQ(Count(Post(3065)[0]), 1);
  // SoundsMade()[0] and [1] are the same text (id 1941), so a count of 2 means the twelve sounds
  // were made exactly once.
  EXPECT_EQ(Count(SoundsMade()[0]), 2) << "the sounds are made once";
}

TEST_F(Ma11, PlayerTwoFirstInBringsTheArrivalToo) {
  // Place takes player one's unit first. Here player two enters while player one stays in ma10,
  // and the arrival still runs, with camera view 2.
  Place(ma10, ma11);
  Tick();
  // ContainsRun requires the texts as one unbroken run within the tick's calls, not just each text
  // somewhere.
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma11, 2, 3116, 3119, 3117, 25, 200, 1, 60)));
  EXPECT_TRUE(ContainsRun(
      Did(),
      Joined({{Removed(elevatorDravelk)}, {"SpawnPlacement(placement(70,3051))"}, Post(3065)})));
}

// Console one: DRAVELK to post 3066, three beams on 20.0 apart with their sounds, two groups
// hidden and marker 3106 shown for 600.0.
TEST_F(Ma11, ConsoleOneSendsDravelkOnAndSwitchesThreeBeamsOneByOne) {
  TickWithMusicFlag();
  // Console one is used after tick 1, so its block runs on tick 2.
  Use(consoleOne);
  // Keyed by tick, with only ticks that make calls listed. Beams go on at 2, 22 and 42, 20.0
  // apart. The sounds are made again at 102, 60.0 after the third beam. Marker 3106 returns at
  // 642, which is 42 + 600.
  const std::map<int32_t, Texts> expected = {
      {2, Joined({{Removed(consoleOne)},
                  Post(3066),
                  {Beam(3115, 1), Played(laserOff), Laser(laserB, false), Played(beamOff1)}})},
      {22, {Beam(3114, 1), Played(beamOff2)}},
      {31, {music[2]}},
      {42, {Beam(3113, 1), Group(20, 1), Group(51, 1), State(3106, 0), Played(beamOff3)}},
      {102, Joined({{SoundsMade()[6], SoundsMade()[7], SoundsMade()[8], SoundsMade()[0]}})},
      {642, {State(3106, 1)}},
  };
  // PlayTo runs to tick 700 and returns each tick's calls. The music entry at 31 comes from the
  // chain, not from console one.
  EXPECT_EQ(PlayTo(700), expected);
  // door_open is set by console one's block once it has run.
  EXPECT_EQ(Var("door_open"), 1);
}

// The three code consoles: used, the console goes; (30.0 later for the first two) DRAVELK walks
// to it; 100.0 later he enters the code; 60.0 later that laser goes silent; 60.0 later two beams
// switch on 20.0 apart; then each console's own tail.
struct CodeCase {
  const char* name;
  // A nonzero charge means the test sets it first and waits for the console's spawn before using
  // the console.
  int32_t charge;  // the charge point that brings the console, or 0: there from the start
  int32_t console;
  int32_t toConsole;  // ticks from the console's removal to DRAVELK's order
  // The placement DRAVELK is ordered to once the console is gone.
  int32_t post;
  int32_t codeSound;
  uint32_t laser;  // the laser silenced once the code is in
  // Switched on 20.0 apart: the first 220.0 after the order, the second 240.0 after.
  int32_t beams[2];
  int32_t tailAt;  // ticks from the second beam to the tail
  // The calls that end the console's block, expected as one run anywhere in the tick's calls.
  Texts tail;
};
class Ma11Code : public WorldCases<Ma11World, CodeCase> {};
TEST_P(Ma11Code, DravelkEntersTheCodeAndTwoBeamsSwitchOn) {
  const CodeCase& c = GetParam();
  TickWithMusicFlag();
  if (c.charge != 0) {
    ASSERT_GT(SetCharge(c.charge, c.console), 0);
  }
  // A few ticks pass so a just-spawned console is seen as there before it is used.
  Ticks(3);
  Use(c.console);
  // Removal follows the use within a tick or two. The tick it happens anchors every offset below.
  const int32_t used = PlayUntil(Removed(c.console), 5);
  ASSERT_GT(used, 0);
  const int32_t ordered = used + c.toConsole;
  // For the first case, with use on tick u, the order is at u + 30 and the tail at u + 30 + 240 +
  // 20 = u + 290.
  const int32_t tail = ordered + 240 + c.tailAt;
  PlayTo(tail);
  // The order is looked for only from the tick before the use onward, so DRAVELK's earlier arrival
  // orders cannot match.
  EXPECT_EQ(FirstTickOf(Post(c.post)[0], used - 1), ordered);
  // The offsets follow the script's waits: 100.0 to enter the code, 60.0 more to silence the laser
  // (160), 60.0 more to the first beam (220), and 20.0 to the second (240).
  EXPECT_EQ(FirstTickOf(Played(c.codeSound)), ordered + 100);
  EXPECT_EQ(FirstTickOf(Laser(c.laser, false)), ordered + 160);
  EXPECT_EQ(FirstTickOf(Beam(c.beams[0], 1)), ordered + 220);
  EXPECT_EQ(FirstTickOf(Beam(c.beams[1], 1)), ordered + 240);
  const Texts did = Did();
  EXPECT_TRUE(ContainsRun(did, c.tail)) << FirstMissing(did, c.tail);
  // beamOff1 has to be among the calls of the first beam's own tick.
  EXPECT_TRUE(ContainsRun(DidOn(ordered + 220), {Played(beamOff1)}))
      << "the two-beam sound runs with the first beam";
  Ticks(700);
  // After 700 more ticks the code sound has still played once, so no console block runs twice.
  EXPECT_EQ(Count(Played(c.codeSound)), 1) << "each console runs once";
}
// code2 needs no charge. The third case has no wait between removal and order and none before its
// tail, so both land on the order's and the second beam's ticks.
INSTANTIATE_TEST_SUITE_P(
    Ma11, Ma11Code,
    testing::Values(CodeCase{"FirstConsoleFromChargeOne",
                             chargeOne,
                             code1,
                             30,
                             3064,
                             code1Sound,
                             laserC,
                             {3099, 3098},
                             20,
                             Joined({{Group(5, 1)}, Post(3067), {State(3104, 0)}})},
                    CodeCase{"SecondConsole",
                             0,
                             code2,
                             30,
                             3068,
                             code2Sound,
                             laserA,
                             {3093, 3094},
                             20,
                             Joined({{Group(7, 1)}, Post(3069), {State(3105, 0)}})},
                    CodeCase{
                        "LastConsoleFromChargeTwo",
                        chargeTwo,
                        code3,
                        0,
                        3057,
                        code3Sound,
                        laserD,
                        {3102, 3103},
                        0,
                        {Group(9, 1), Group(52, 1), Group(71, 1), Group(72, 0), State(3107, 0)}}),
    CaseName);

TEST_F(Ma11, ChargesHoldPlayerOneAndBringTheirConsoles) {
  // The charges work without the consoles, so each is used right after the arrival.
  TickWithMusicFlag();
  Use(chargeOne);
  Tick();
  // Both charges finish within one tick, but in different orders. The first plays its sound before
  // the hold, and the second holds first and spawns before removing.
  EXPECT_EQ(Did(), (Texts{Played(charge1), Hold(1), Removed(chargeOne),
                          "SpawnPlacement(placement(70,3050))", Group(31, 0), Hold(0)}));
  Use(chargeTwo);
  Tick();
  EXPECT_EQ(Did(), (Texts{Hold(1), Played(charge2), "SpawnPlacement(placement(70,3053))",
                          Removed(chargeTwo), Group(32, 0), Hold(0), remark, "PlayVoiceLine(1)"}))
      << "the remark is started in the background and runs after the unit's events";
  Ticks(200);
  // One hold per charge. Handles charge3 and charge4 are made on arrival but never played by the
  // charges.
  EXPECT_EQ(Count(Hold(1)), 2);
  EXPECT_EQ(Count(remark), 1);
  EXPECT_EQ(Count(Played(charge3)) + Count(Played(charge4)), 0);
}

TEST_F(Ma11, AConsoleWaitsUntilItIsThereAndUsed) {
  TickWithMusicFlag();
  // code1 is used while not live, and code2 has use state 2. Over 50 ticks neither counts as used.
  Use(code1);  // marked used but not placed yet
  world().Object(code2)->attributes[engine::AttrUseState] = 2;
  world().Changed();
  Ticks(50);
  EXPECT_EQ(Count(Removed(code1)), 0);
  EXPECT_EQ(Count(Removed(code2)), 0);
  ASSERT_GT(SetCharge(chargeOne, code1), 0);
  // Once spawned, the console that was already marked used is removed within 3 ticks, with no new
  // use needed.
  EXPECT_GT(PlayUntil(Removed(code1), 3), 0) << "placed and already used, it fires at once";
}

// The first code console's tail switches console two off: once console two has been used and
// removed, that tail waits at its line for ever (DRAVELK's post 3067 and group 5 never come).
TEST_F(Ma11, ConsoleTwoUsedBeforeTheFirstCodeConsoleLeavesThatConsolesTailWaiting) {
  // With the trace on, TraceNow reports the script line a block is waiting at, which the check
  // below reads.
  TraceOn();
  TickWithMusicFlag();
  Use(code2);
  // Console two is used first, before console one's charge is set.
  ASSERT_GT(PlayUntil(Removed(code2), 3), 0);
  ASSERT_GT(SetCharge(chargeOne, code1), 0);
  Use(code1);
  // The first code console still runs up to its second beam (3098), then waits at its switch-off
  // of console two.
  ASSERT_GT(PlayUntil(Beam(3098, 1), 400), 0);
  Ticks(200);
  // The trace text names the block and line that stays waiting 200 ticks after the beam.
  EXPECT_TRUE(Contains(TraceNow(), "ma11_event01_block1_line 117"));
  EXPECT_EQ(Count(Post(3067)[0]), 0);
  EXPECT_EQ(Count(Group(5, 1)), 0);
}

TEST_F(Ma11, AConsoleUsedWhileDravelkIsAbsentWaitsAtTheMoveUntilHeIsThere) {
  // Neither player is in ma11, so the arrival never runs and DRAVELK (3051) stays not live.
  Place(ma10, ma10);  // nobody in: DRAVELK not brought over
  Tick();
  Use(code2);
  // The console block still takes the use and removes the console. Only DRAVELK's move waits.
  ASSERT_GT(PlayUntil(Removed(code2), 3), 0);
  Ticks(100);
  EXPECT_EQ(Count(Post(3068)[0]), 0);
  // Making him live, plus Changed(), lets the waiting block go on at the next tick with exactly
  // the post order.
  world().Object(dravelk)->live = true;
  world().Changed();
  Tick();
  EXPECT_EQ(Did(), Post(3068));
}

// Volume 551 first: wave 1108, beams back on two by two with group 6 shown between, wave 1106
// and marker 3104 back; volume 552 after it brings only its own block and the support waves.
TEST_F(Ma11, Volume551BringsTheBeamsBackAndThen552OnlyItsOwnBlock) {
  TickWithMusicFlag();
  // The occupant value counts as "the players" when not in co-op, as the occupancy cases show.
  world().SetOccupants(ma11, 551, engine::OccupantPlayerOne);
  Tick();
  // t is tick 2, so t + 20 = 22 and t + 40 = 42. The music queued on tick 31 falls between and
  // shows up in the same map.
  const int32_t t = Now();
  EXPECT_TRUE(Contains(Did(), Wave(1108)));
  EXPECT_TRUE(Contains(Did(), Laser(laserC, true)));
  EXPECT_TRUE(Contains(Did(), Laser(laserA, true)));
  const std::map<int32_t, Texts> beams = PlayTo(t + 80);
  // The four beams go 20.0 apart. Group 6 is shown with the second, and wave 1106 and marker 3104
  // come with the fourth.
  const std::map<int32_t, Texts> expected = {{t + 20, {Beam(3093, 0)}},
                                             {31, {music[2]}},
                                             {t + 40, {Beam(3094, 0), Group(6, 0)}},
                                             {t + 60, {Beam(3099, 0)}},
                                             {t + 80, {Beam(3098, 0), Wave(1106), State(3104, 1)}}};
  EXPECT_EQ(beams, expected);
  world().SetOccupants(ma11, 551, 0);
  // 552 is fired and occupied only after 551 is emptied, so it runs after 551's block has already
  // run.
  world().FireVolume(ma11, 552);
  world().SetOccupants(ma11, 552, engine::OccupantPlayerOne);
  Tick();
  EXPECT_EQ(Did(), (Texts{Wave(1107), Laser(laserA, true)}));
  Ticks(50);
  EXPECT_EQ(Count(Group(8, 0)), 0) << "block 6 shares 551's once-flag";
  // Beam 3093 is switched twice in all: once from 551's block and once from 552's.
  EXPECT_EQ(Count(Beam(3093, 0)), 2);
  EXPECT_EQ(Count(Wave(1106)), 2) << "552's support wave 1106, after 551's";
  EXPECT_EQ(Count(State(3105, 1)), 1);
}

TEST_F(Ma11, Volume552FirstRunsBothItsBlocksInOneTickAnd551NeverRuns) {
  TickWithMusicFlag();
  // With 552 first, both its blocks run on the same tick. Group 8 is shown first, then wave 1107
  // and laser A.
  world().FireVolume(ma11, 552);
  world().SetOccupants(ma11, 552, engine::OccupantPlayerOne);
  Tick();
  const int32_t t = Now();
  EXPECT_EQ(Did(), (Texts{Group(8, 0), Wave(1107), Laser(laserA, true)}));
  // Each beam text appears twice per tick because both of 552's blocks switch it. Wave 1106 comes
  // one tick after the rest.
  const std::map<int32_t, Texts> expected = {
      {t + 1, {Wave(1106)}},
      {t + 20, {Beam(3093, 0), Beam(3093, 0)}},
      {31, {music[2]}},
      {t + 40, {Beam(3094, 0), State(3105, 1), Beam(3094, 0)}}};
  EXPECT_EQ(PlayTo(t + 60), expected);
  world().SetOccupants(ma11, 552, 0);
  // 551 occupied later does nothing: 552's block has taken 551's once-flag, so wave 1108 never
  // starts.
  world().SetOccupants(ma11, 551, engine::OccupantPlayerOne);
  Ticks(200);
  EXPECT_EQ(Count(Wave(1108)), 0);
  EXPECT_EQ(Count(Wave(1106)), 1);
}

// Who counts as "the players" in volume 551.
struct OccupancyCase {
  const char* name;
  // The world's co-op setting the script reads when it decides whether the volume holds all
  // players.
  int32_t coop;
  int32_t occupants;
  bool fires;
};
class Ma11Occupancy : public WorldCases<Ma11World, OccupancyCase> {};
TEST_P(Ma11Occupancy, Volume551HoldsThePlayers) {
  const OccupancyCase& c = GetParam();
  world().coop = c.coop;
  world().SetOccupants(ma11, 551, c.occupants);
  // Three ticks give the volume's block time to start wave 1108 if it fires at all.
  Ticks(3);
  EXPECT_EQ(Count(Wave(1108)), c.fires ? 1 : 0);
}
// Playing alone, 1 fires and 4 does not. In co-op, only 5 fires, and 10 and 1 do not.
INSTANTIATE_TEST_SUITE_P(Ma11, Ma11Occupancy,
                         testing::Values(OccupancyCase{"AlonePlayerOne", 0, 1, true},
                                         OccupancyCase{"AlonePlayerTwoOnly", 0, 4, false},
                                         OccupancyCase{"CoopBoth", 1, 5, true},
                                         OccupancyCase{"CoopTen", 1, 10, false},
                                         OccupancyCase{"CoopPlayerOneOnly", 1, 1, false}),
                         CaseName);

TEST_F(Ma11, Volume548BringsTheHallwayWaves30Apart) {
  // 548 fires without occupants set, and its block starts wave 1103 on the first tick.
  world().FireVolume(ma11, 548);
  Tick();
  EXPECT_TRUE(Contains(Did(), Wave(1103)));
  // The second wave comes 30.0 later, on tick 31.
  EXPECT_EQ(PlayUntil(Wave(1104), 40), 31);
}

// DRAVELK's death fails the mission 30.0 later, once; removed without dying, he fails nothing.
struct DeathCase {
  const char* name;
  // The tick reached before he is killed or removed.
  int32_t at;
  bool dies;
};
class Ma11Death : public WorldCases<Ma11World, DeathCase> {};
TEST_P(Ma11Death, FailsTheMissionThirtyLaterOnlyWhenHeDies) {
  const DeathCase& c = GetParam();
  // OnArrival's tick 2 falls right after his spawn on tick 1.
  TicksUntil(c.at);
  if (c.dies) {
    world().KillInPlace(dravelk);
  } else {
    world().KillObject(dravelk);
  }
  // The death is seen on the tick after the kill, and the mission fails 30 ticks after that.
  // Removal without death gives PlayUntil's -1.
  const int32_t dead = Now() + 1;
  const int32_t failed = PlayUntil(missionFailed, 100);
  EXPECT_EQ(failed, c.dies ? dead + 30 : -1);
  Ticks(100);
  // A hundred more ticks still show one failure, so the watch fires once.
  EXPECT_EQ(Count(missionFailed), c.dies ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Ma11, Ma11Death,
                         testing::Values(DeathCase{"OnArrival", 2, true},
                                         DeathCase{"Later", 300, true},
                                         DeathCase{"Removed", 50, false}),
                         CaseName);

// The music: the theme and the background queued on arrival; 150.0 in the chain may go on, and
// does once channel 0 is quiet, handing over to ma12's track; it never starts again.
TEST_F(Ma11, MusicHandsOverToMa12OnceTheThemeIsOver) {
  TickWithMusicFlag();
  // Tick 149. The channel stops before the pass, and the next tick is 150.
  Ticks(148);
  world().StopMusic(0);
  Tick();
  // mxpass1 is still 0 on tick 150, and the stopped channel alone does not move the chain.
  EXPECT_EQ(Var("mxpass1"), 0);
  EXPECT_EQ(MusicCalls(engine_), Texts(music.begin(), music.begin() + 3))
      << "before the pass the quiet channel waits";
  Tick();
  // On tick 151 the pass is in, and the quiet channel lets the chain go on at once.
  EXPECT_EQ(Now(), 151) << "the pass 150.0 in";
  EXPECT_EQ(Did(), (Texts{music[3], music[4]}));
  // ma12's track is queued on tick 226, which is 151 + 75, the chain's last wait.
  EXPECT_EQ(PlayUntil(music[5], 100), 226);
  world().StopMusic(0);
  // The channel is stopped again and the music flag raised anew. Neither restarts the chain, which
  // has set mxpass2.
  engine_.Unit(ma11).stateFlags = engine::UnitFlagMusic;
  Ticks(400);
  EXPECT_EQ(MusicCalls(engine_), music) << "the chain runs once";
  EXPECT_EQ(Var("mxpass2"), 1);
}

TEST_F(Ma11, MusicGoesOnWhenTheThreeSupportWavesAreClearedWhileTheThemePlays) {
  TickWithMusicFlag();
  // By tick 151 the pass is in, but channel 0 is still playing, so the chain waits.
  Ticks(150);
  ASSERT_EQ(Var("mxpass1"), 1);
  Ticks(20);
  EXPECT_EQ(MusicCalls(engine_).size(), 3u) << "the theme still plays";
  // Two of the three support waves cleared are not enough, so nothing moves for 5 ticks.
  for (int32_t w : {1101, 1107}) world().ClearWave(w);
  Ticks(5);
  EXPECT_EQ(MusicCalls(engine_).size(), 3u);
  // Clearing the third wave, 1106, lets the chain go on in the next tick, even though the theme
  // has not stopped.
  world().ClearWave(1106);
  Tick();
  EXPECT_EQ(Did(), (Texts{music[3], music[4]}));
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

// The script's waits. The main road, with the music flag up and the level's objects and groups
// late: the arrival, the consoles and charges in turn, volumes 551, 552 and 548, the cameras'
// volumes and the theme over; DRAVELK killed at the end. Block 6 of event01 (552 before 551) and
// the waits on the lasers' level data lie off it.
const WaitTable ma11Waits = {{0, 0, 26, 0, monitorEndsInItsTick},
                             {0, 1, 42, 0},
                             {0, 1, 43, 0},
                             {0, 1, 44, 0},
                             {0, 1, 45, 0},
                             {0, 1, 46, 0},
                             {0, 1, 49, 0},
                             {0, 1, 51, 0},
                             {0, 1, 54, 0},
                             // console one
                             {1, 0, 71, 0},
                             {1, 0, 72, 0},
                             {1, 0, 77, 0},
                             {1, 0, 78, 20},
                             {1, 0, 79, 0},
                             {1, 0, 80, 20},
                             {1, 0, 81, 0},
                             {1, 0, 82, 0},
                             {1, 0, 83, 0},
                             {1, 0, 84, 0},
                             {1, 0, 85, 600},
                             {1, 0, 86, 0},
                             // the code consoles
                             {1, 1, 101, 0},
                             {1, 1, 102, 30},
                             {1, 1, 103, 0},
                             {1, 1, 106, 100},
                             {1, 1, 109, 60},
                             {1, 1, 111, 60},
                             {1, 1, 114, 0},
                             {1, 1, 115, 20},
                             {1, 1, 116, 0},
                             {1, 1, 117, 0},
                             {1, 1, 118, 20},
                             {1, 1, 119, 0},
                             {1, 1, 120, 0},
                             {1, 1, 123, 0},
                             {1, 3, 156, 0},
                             {1, 3, 157, 30},
                             {1, 3, 158, 0},
                             {1, 3, 161, 100},
                             {1, 3, 164, 60},
                             {1, 3, 166, 60},
                             {1, 3, 169, 0},
                             {1, 3, 170, 20},
                             {1, 3, 171, 0},
                             {1, 3, 172, 20},
                             {1, 3, 174, 0},
                             {1, 3, 175, 0},
                             {1, 3, 178, 0},
                             {1, 5, 207, 0},
                             {1, 5, 209, 0},
                             {1, 5, 211, 100},
                             {1, 5, 214, 60},
                             {1, 5, 216, 60},
                             {1, 5, 219, 0},
                             {1, 5, 220, 20},
                             {1, 5, 221, 0},
                             {1, 5, 222, 0},
                             {1, 5, 223, 0},
                             {1, 5, 225, 0},
                             {1, 5, 226, 0},
                             {1, 5, 228, 0},
                             {1, 5, 229, 600},
                             {1, 5, 230, 0},
                             // the beams back on, the hallway's waves
                             {1, 2, 134, 20},
                             {1, 2, 135, 0},
                             {1, 2, 136, 20},
                             {1, 2, 137, 0},
                             {1, 2, 138, 0},
                             {1, 2, 139, 20},
                             {1, 2, 140, 0},
                             {1, 2, 141, 20},
                             {1, 2, 142, 0},
                             {1, 2, 144, 0},
                             {1, 4, 190, 20},
                             {1, 4, 191, 0},
                             {1, 4, 192, 20},
                             {1, 4, 193, 0},
                             {1, 4, 194, 0},
                             {1, 6, 242, 0},
                             {1, 6, 243, 20},
                             {1, 6, 245, 0},
                             {1, 6, 246, 20},
                             {1, 6, 247, 0},
                             {1, 7, 250, 0, monitorEndsInItsTick},
                             {1, 8, 259, 30},
                             // cameras, terrain, support waves, charges, the death watch
                             {2, 0, 270, 0, monitorEndsInItsTick},
                             {2, 1, 271, 0},
                             {2, 2, 272, 0},
                             {2, 3, 274, 0, monitorEndsInItsTick},
                             {2, 4, 275, 0},
                             {2, 5, 287, 1},
                             {2, 6, 308, 1},
                             {2, 7, 325, 0},
                             {2, 7, 328, 0},
                             {2, 8, 345, 0},
                             {2, 8, 348, 0},
                             {2, 9, 366, 30},
                             // music and sound
                             {3, 0, 385, 30},
                             {3, 0, 387, 120},
                             {3, 1, 408, 75},
                             {4, 0, 428, 0},
                             {4, 0, 429, 0},
                             {4, 0, 430, 0},
                             {4, 1, 452, 0},
                             {4, 2, 461, 20},
                             {4, 2, 463, 20},
                             {4, 2, 465, 60},
                             {4, 3, 478, 20},
                             {4, 3, 480, 60},
                             {4, 4, 492, 0},
                             {4, 5, 502, 0},
                             {4, 5, 503, 0},
                             {4, 6, 513, 0},
                             {4, 6, 514, 60},
                             {4, 7, 525, 0},
                             {4, 7, 526, 60},
                             {4, 8, 537, 0},
                             {4, 8, 538, 60}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma11RoadWaits = {
    ma11Waits,
    {},
    {{0, 1},
     {1, 0},
     {1, 1},
     {1, 2},
     {1, 3},
     {1, 4},
     {1, 5},
     {1, 8},
     {2, 5},
     {2, 6},
     {2, 7},
     {2, 8},
     {2, 9},
     {4, 0},
     {4, 1},
     {4, 4},
     {4, 5}},
};

TEST_F(Ma11, MainRoadWaitsWhereTheScriptDoes) {
  // The music flag is set on the unit itself before any tick, so the arrival's music calls run on
  // the road.
  engine_.Unit(ma11).stateFlags = engine::UnitFlagMusic;
  // The level data arrives late, so the road passes the script's waits for objects and groups.
  LateLevelData::Install(engine_);
  // ExpectRoad plays the steps below and checks that each wait in ma11RoadWaits is passed at its
  // line. Every step asserts its text within a tick budget, so a wait that never ends fails at
  // that step.
  ExpectRoad("ma11", ma11RoadWaits, [&] {
    ASSERT_GT(PlayUntil(Post(3065)[0], 60), 0);
    Use(consoleOne);
    ASSERT_GT(PlayUntil(State(3106, 0), 100), 0);
    // The first charge must bring code1 in before it can be used.
    ASSERT_GT(SetCharge(chargeOne, code1), 0);
    Use(code1);
    ASSERT_GT(PlayUntil(State(3104, 0), 600), 0);
    Use(code2);
    ASSERT_GT(PlayUntil(State(3105, 0), 600), 0);
    ASSERT_GT(SetCharge(chargeTwo, code3), 0);
    Use(code3);
    // 3107 shown again marks the end of the last console's tail, 600.0 after its beams.
    ASSERT_GT(PlayUntil(State(3107, 1), 1000), 0);
    world().SetOccupants(ma11, 551, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(State(3104, 1), 100), 0);
    Ticks(90);  // fighting waves 1108 and 1106 in the hallway
    world().SetOccupants(ma11, 551, 0);
    // Volume 551 is emptied before 552 fires, so 552 runs only its own block and keeps block 6 off
    // the road.
    world().FireVolume(ma11, 552);
    world().SetOccupants(ma11, 552, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(State(3105, 1), 100), 0);
    Ticks(45);  // still behind the beams
    world().SetOccupants(ma11, 552, 0);
    world().FireVolume(ma11, 548);
    world().SetOccupants(ma11, 548, engine::OccupantPlayerOne);
    ASSERT_GT(PlayUntil(Wave(1104), 40), 0);
    world().SetOccupants(ma11, 548, 0);
    // Volumes 549 and 553 are each held for 3 ticks, enough to pass their camera blocks.
    world().SetOccupants(ma11, 549, engine::OccupantPlayerOne);
    Ticks(3);
    world().SetOccupants(ma11, 549, 0);
    world().SetOccupants(ma11, 553, engine::OccupantPlayerOne);
    Ticks(3);
    // The theme channel stops so the chain hands over to ma12's track.
    world().StopMusic(0);
    ASSERT_GT(PlayUntil(music[5], 100), 0);
    // Killing DRAVELK last takes the road through the death watch's 30.0 wait.
    world().KillInPlace(dravelk);
    ASSERT_GT(PlayUntil(missionFailed, 40), 0);
    Ticks(3);
  });
}

TEST(Ma11Module, UnitHandsOutItsVariableTable) {
  // ma10's twenty variables run from 2866 to 2885, so ma11's table starts right after them at
  // 2886, with the names in this order.
  ExpectConsecutiveVariables(MA_SCRIPTS, "ma11", 2886,
                             {"ma11cameraintro",
                              "door_open",
                              "triggersfxlaseroff",
                              "triggersfxbeamoff_3",
                              "collisionone_hide",
                              "sfxinputcode1",
                              "triggersfxlaser2off",
                              "triggersfxbeamoff_2",
                              "hallwaylasertwoon",
                              "triggersfxlaseron2",
                              "collisionthree_hide",
                              "sfxinputcode2",
                              "triggersfxlaser3off",
                              "laseron",
                              "triggersfxlaseron1",
                              "collisionfour_hide",
                              "sfxinputcode3",
                              "triggersfxlaser4off",
                              "hallwaycamon",
                              "supporttwo",
                              "supportenter",
                              "c4_1_set",
                              "sfxcharge01",
                              "c4_2_set",
                              "sfxcharge02",
                              "vohandle",
                              "dravisdead",
                              "mxguard01",
                              "mxpass1",
                              "mxguard02",
                              "mxpass2",
                              "sfxguard01",
                              "sflaseroff",
                              "sfxlaseroff2",
                              "sfxcharge03",
                              "sfxcharge04",
                              "sfxbeamoff1",
                              "sfxbeamoff2",
                              "sfxbeamoff3",
                              "sfxguard02",
                              "sfxguard03",
                              "sfxguard04",
                              "sfxguard05",
                              "sfxguard06",
                              "sfxguard07",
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

// An event version other than the unit's makes it print its version message and nothing else.
TEST_F(Ma11, OtherEventVersionPrintsOnlyTheVersionMessage) { ExpectOnlyTheVersionMessage("ma11"); }

}  // namespace
