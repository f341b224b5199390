// ma12, the arms dealer and the turret perimeter, loaded from ma_scripts.so and played in the
// stand-in engine: the arrival's set-up (turrets placed invulnerable with their weapons off, the
// lights on, the dealer out), the perimeter's countdown and the turrets armed, the safe side
// (turrets removed, both players on their marks between black fades), the shop, the dealer's
// line and departure, the wipe to ma13, the music and sounds, and the waits of the road.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t ma12 = engine::unit::ma12;
constexpr int32_t ma11 = engine::unit::ma11;
constexpr int32_t ma13 = engine::unit::ma13;

constexpr int32_t turretA = 3163, turretB = 3164, lightA = 3126, lightB = 3127;
constexpr int32_t dealer = 3157, arrow = 3158;
constexpr int32_t dealerLeaves = 556, safeSide = 557, farSide = 558, arrowVolume = 559,
                  perimeter = 560, exitVolume = 561, dealerLine = 562;
constexpr uint32_t emitter = 9;  // entity 3162's emitter here

// Sound handles as the arrival's set-up makes them: beep01 to beep10 are 1 to 10, danger 11.
std::string Beep(int n) { return "PlaySound(" + std::to_string(n) + ", 0)"; }
const std::string danger = "PlaySound(11, 0)";
std::string Spawn(int32_t n) { return "SpawnPlacement(placement(71," + std::to_string(n) + "))"; }
std::string Send(int32_t n, const std::string& message, int32_t value) {
  return "SendMessage(object(" + std::to_string(n) + "), " + message + ", " +
         std::to_string(value) + ")";
}
Texts Weapons(const char* which, int32_t on) {
  return {Send(turretA, which, on), Send(turretB, which, on)};
}
const Texts invulnerable = {
    "MakePartAttributeParam(\"\", \"INVU\", 1)",
    "SendMessage(object(3163), MsgSetPartAttribute, part(\"\", \"INVU\", 1))",
    "MakePartAttributeParam(\"\", \"INVU\", 1)",
    "SendMessage(object(3164), MsgSetPartAttribute, part(\"\", \"INVU\", 1))"};
const Texts removed = {"RemoveObject(object(3163), 1)", "RemoveObject(object(3164), 1)"};
const std::string shopOpens = "OpenScreen(\"weaponshop\")";
const std::string toMa13 = "GoToUnit(\"ma13\")";
const std::string black = "FadeScreenLayer(10, 100, 15)", clear = "FadeScreenLayer(10, 0, 15)";
const std::string dealerGoes = "SetDealerAvailable(0)";
const std::string lineStarts =
    "StartVoiceLine(\"vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03\", 1071)";
const Texts music = {"SetMusicChannel(0, \"BG_MA12_01\", 0, 30)", "SetMusicChannel(1, \"\", 45, 0)",
                     "QueueMusicTrack(7681, \"BG_HO3_01\", 0)"};

// ma12 as the players walk in from ma11: its markers, turrets, lights, arrow and dealer there,
// its volumes and the perimeter's emitter. Player one in ma12, player two still in ma11.
class Ma12World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(MA_SCRIPTS, "ma12", ma12));
    sim::World& w = world();
    for (int32_t m : {3156, dealer, turretA, turretB, 3165, 3166, 3169, 3170, 3171, 3172, 3173,
                      3174})
      w.AddPlacement(ma12, m);
    for (int32_t o : {lightA, lightB, arrow, turretA, turretB, dealer}) w.AddObject(o);
    for (int32_t v = dealerLeaves; v <= dealerLine; ++v) w.AddVolume(ma12, v);
    w.AddLevelEntity(ma12, 3162, emitter);
    w.AddUnit(ma13);
    Place(ma12, ma11);
  }
  bool LitUp(int32_t light) { return (world().Object(light)->record.objectFlags & 0x800) != 0; }
  void Use(int32_t object, int32_t state = 1) {
    world().Object(object)->attributes[engine::AttrUseState] = state;
  }
  // The arrival with the music flag up, played until the dealer is ready.
  void Arrive() {
    TickWithMusicFlag();
    ASSERT_TRUE(RunUntil([&] { return Var("interactisready") == 1; }));
  }
};
using Ma12 = WorldTest<Ma12World>;

TEST_F(Ma12, TheFirstPlayerInPlacesTheTurretsSafeTheLightsOnAndTheDealerOut) {
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {Spawn(turretA), Spawn(turretB)}));
  const std::map<int32_t, Texts> setUp = PlayTo(8);
  const std::map<int32_t, Texts> expected = {
      {2, invulnerable},
      {3, Weapons("MsgTurretWeaponA", 0)},
      {4, Joined({Weapons("MsgTurretWeaponB", 0), {"SetDealerAvailable(1)"}})},
      {5, {Spawn(3156)}},
      {6, {Spawn(dealer)}},
  };
  EXPECT_EQ(setUp, expected);
  EXPECT_TRUE(LitUp(lightA));
  EXPECT_TRUE(LitUp(lightB));
  EXPECT_EQ(Var("interactisready"), 1);
  Place(ma12, ma12);
  Ticks(20);
  EXPECT_EQ(Count(Spawn(turretA)), 1) << "the set-up runs once";
}

// The perimeter: the lights off and the emitter on, 90.0 of quiet, ten beeps 30.0 apart from
// beep10 down, and with the last the danger sound and the weapons on. The safe side then removes
// the armed turrets and sets the players on their marks between black fades.
TEST_F(Ma12, ThePerimetersCountdownArmsTheTurretsAndTheSafeSideRemovesThem) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().FireVolume(ma12, perimeter);
  const int32_t start = Now() + 1;
  Tick();
  EXPECT_EQ(Did(), Texts{"PlayEmitterSound(9, 0)"});
  EXPECT_FALSE(LitUp(lightA));
  EXPECT_FALSE(LitUp(lightB));
  for (int n = 10; n >= 2; --n) {
    EXPECT_EQ(PlayUntil(Beep(n), 400), start + 90 + 30 * (10 - n)) << "beep " << n;
  }
  EXPECT_EQ(PlayUntil(Beep(1), 40), start + 360);
  EXPECT_TRUE(ContainsRun(Did(), Joined({{Beep(1), danger}, Weapons("MsgTurretWeaponA", 1)})));
  Tick();
  EXPECT_EQ(Did(), Weapons("MsgTurretWeaponB", 1));
  EXPECT_EQ(Var("turretsenabled"), 1);

  world().PlacementOf(ma12, 3165)->record.position = {100, 200, 0, 0};
  world().PlacementOf(ma12, 3166)->record.position = {300, 400, 0, 0};
  world().FireVolume(ma12, safeSide);
  const int32_t safe = Now() + 1;
  EXPECT_EQ(PlayUntil(black, 5), safe);
  EXPECT_EQ(PlayUntil(removed[0], 5), safe + 1);
  EXPECT_TRUE(ContainsRun(Did(), removed));
  EXPECT_EQ(PlayUntil("SendMessage(player1, MsgHoldPlayer, 1)", 30), safe + 15);
  EXPECT_TRUE(ContainsRun(Did(), {"SendMessage(player1, MsgHoldPlayer, 1)",
                                  "SendMessage(player1, MsgPrepareForCutscene, 0)",
                                  "SendMessage(player2, MsgPrepareForCutscene, 0)"}));
  EXPECT_EQ(Count("SetObjectUnit(player1, 71)"), 1);
  EXPECT_EQ(Count("SetObjectUnit(player2, 71)"), 1);
  EXPECT_EQ(Count("SendMessage(player1, MsgWarpToPosition, position(100, 200, 0))"), 1)
      << "player one onto his mark";
  EXPECT_EQ(Count("SendMessage(player2, MsgWarpToPosition, position(300, 400, 0))"), 1)
      << "player two onto his";
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma12, 0, 3173, 3174, 3174, 25, 200, 0, 60)));
  EXPECT_EQ(PlayUntil(clear, 30), safe + 30);
  EXPECT_EQ(PlayUntil("SendMessage(player1, MsgHoldPlayer, 0)", 30), safe + 45);
  EXPECT_EQ(Count("SendMessage(player2, MsgHoldPlayer"), 0) << "only player one is held";
}

// The far side's volume ends the perimeter on every tick it reports fired, but a countdown under
// way runs to its end; it then starts over at once, so the turrets come on in that tick and are
// removed in the next. The countdown that starts over after the turrets are gone waits for them.
TEST_F(Ma12, AnEndedPerimeterDoesNotCutItsCountdownShort) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().FireVolume(ma12, perimeter);
  Ticks(100);
  world().FireVolume(ma12, farSide);
  Tick();
  EXPECT_EQ(Var("securityperimeter"), 0);
  const int32_t lastBeep = PlayUntil(Beep(1), 400);
  ASSERT_GT(lastBeep, 0);
  EXPECT_EQ(Count(Beep(2)), 1) << "all ten beeps";
  EXPECT_EQ(Count(Weapons("MsgTurretWeaponA", 1)[0]), 0) << "no weapons with the perimeter ended";
  EXPECT_EQ(PlayUntil(Weapons("MsgTurretWeaponA", 1)[0], 5), lastBeep + 1);
  EXPECT_EQ(PlayUntil(removed[0], 5), lastBeep + 2);
  EXPECT_EQ(PlayUntil(Beep(10), 400), lastBeep + 91) << "the countdown started over";
  Ticks(275);
  TraceOn();
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "ma12_event01_block6_line 200"))
      << "the weapons' block waits for the removed turret";
  EXPECT_EQ(Count(Weapons("MsgTurretWeaponA", 1)[0]), 1);
}

TEST_F(Ma12, EachUseOfTheDealerOpensHisShopAlsoAfterHeLeaves) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  Use(dealer);
  Tick();
  const int32_t used = Now();
  EXPECT_TRUE(ContainsRun(Did(), {"RemoveShield(player1)", "RemoveShield(player2)"}));
  Use(dealer, 0);
  EXPECT_EQ(PlayUntil(shopOpens, 30), used + 15);
  EXPECT_EQ(PlayUntil(Send(dealer, "MsgSetObjectState", 2), 70), used + 75);
  EXPECT_EQ(Var("spokentodealer"), 0);
  // the players in volume 556: the dealer is no longer available, once
  world().SetOccupants(ma12, dealerLeaves, 1);
  Ticks(3);
  EXPECT_EQ(Count(dealerGoes), 1);
  Use(dealer);
  EXPECT_GT(PlayUntil(shopOpens, 30), 0) << "the shop opens again";
  EXPECT_EQ(Count(shopOpens), 2);
}

// Volume 556 holds the players: in single play player one's bit; in co-op only the co-op values.
struct Occupancy {
  const char* name;
  int32_t coop, bits;
  bool leaves;
};
class Ma12DealerLeaves : public WorldCases<Ma12World, Occupancy> {};
TEST_P(Ma12DealerLeaves, WhenVolume556HoldsThePlayers) {
  world().coop = GetParam().coop;
  world().SetOccupants(ma12, dealerLeaves, GetParam().bits);
  Ticks(2);
  EXPECT_EQ(Count(dealerGoes), GetParam().leaves ? 1 : 0);
  EXPECT_EQ(Var("unloaddealer"), GetParam().leaves ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Ma12, Ma12DealerLeaves,
                         testing::Values(Occupancy{"SinglePlayerOne", 0, 1, true},
                                         Occupancy{"SinglePlayerTwo", 0, 4, false},
                                         Occupancy{"CoopBoth", 1, 5, true},
                                         Occupancy{"CoopPlayerOneAlone", 1, 1, false},
                                         Occupancy{"CoopTen", 1, 10, false}),
                         CaseName);

TEST_F(Ma12, TheArrowTheDealersLineAndTheExitEachComeOnce) {
  ASSERT_NO_FATAL_FAILURE(Arrive());
  world().FireVolume(ma12, arrowVolume);
  world().FireVolume(ma12, dealerLine);
  SetListening(false);
  Tick();
  EXPECT_TRUE(Contains(Did(), Send(arrow, "MsgSetObjectState", 0)));
  EXPECT_TRUE(Contains(Did(), lineStarts));
  Ticks(5);
  EXPECT_EQ(Var("dealerline"), 0) << "set once the line has been heard";
  HearPlayingLines();
  Tick();
  EXPECT_EQ(Var("dealerline"), 1);
  world().FireVolume(ma12, exitVolume);
  const int32_t fired = Now() + 1;
  EXPECT_EQ(PlayUntil(toMa13, 60), fired + 15 + 20);
  Ticks(100);
  EXPECT_EQ(Count(toMa13), 1);
  EXPECT_EQ(Count(lineStarts), 1);
  EXPECT_EQ(Count(Send(arrow, "MsgSetObjectState", 0)), 1);
}

TEST_F(Ma12, MusicPlaysItsBackgroundQueuesHo3sAndTheSoundsAreMadeOnce) {
  engine_.Unit(ma12).stateFlags = engine::UnitFlagMusic;  // up from arrival on
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), Texts(music.begin(), music.begin() + 2)));
  EXPECT_EQ(Calls("CreateSound(1981").size(), 10u);
  EXPECT_EQ(Calls("CreateSound(1914").size(), 1u);
  EXPECT_EQ(PlayUntil(music[2], 70), 1 + 60);
  Ticks(200);
  EXPECT_EQ(MusicCalls(engine_), music);
  EXPECT_EQ(Calls("CreateSound").size(), 11u);
  EXPECT_EQ(Var("mxpass1"), 1);
}

// A call of a player monitor (the lagging player's, a camera's, a fade's, a pickup's) ends in its
// tick: the monitor's last block fires on every tick and ends it.
const char* const monitorEndsInItsTick = "the called monitor ends in the tick it starts";

const WaitTable ma12Waits = {
    {0, 0, 21, 0, monitorEndsInItsTick},
    {0, 1, 37, 1},    {0, 1, 38, 0},    {0, 1, 39, 0},    {0, 1, 40, 1},
    {0, 1, 41, 0},    {0, 1, 42, 0},    {0, 1, 43, 1},    {0, 1, 44, 0},    {0, 1, 45, 0},
    {0, 1, 47, 0},    {0, 1, 48, 0},    {0, 1, 56, 1},    {0, 1, 58, 1},    {0, 1, 60, 1},
    {1, 0, 83, 0, monitorEndsInItsTick},    {1, 1, 84, 0, monitorEndsInItsTick},    {1, 3, 104, 15},
    {1, 3, 105, 0, monitorEndsInItsTick},
    {1, 3, 109, 0},
    {1, 3, 110, 0},   {1, 3, 111, 0},   {1, 3, 112, 15},  {1, 3, 114, 15},  {1, 4, 128, 0},
    {1, 5, 151, 0},   {1, 5, 152, 0},   {1, 5, 155, 30},  {1, 5, 157, 30},  {1, 5, 159, 30},
    {1, 5, 162, 30},  {1, 5, 165, 30},  {1, 5, 168, 30},  {1, 5, 171, 30},  {1, 5, 174, 30},
    {1, 5, 177, 30},  {1, 5, 180, 30},  {1, 5, 183, 30},  {1, 5, 186, 30},  {1, 6, 200, 0},
    {1, 6, 201, 0},   {1, 6, 202, 1},   {1, 6, 203, 0},   {1, 6, 204, 0},   {1, 7, 213, 0},
    {1, 7, 214, 0},   {1, 8, 226, 0},   {1, 9, 243, 15},  {1, 9, 245, 60},  {1, 9, 246, 0},
    {1, 11, 275, 0},  {2, 0, 293, 60},  {3, 0, 311, 0}};

// The road's waits: the events', the unit's own procedures', and the blocks that run once.
const UnitWaits ma12RoadWaits = {
    ma12Waits,
    {},
    {{0, 1}, {1, 3}, {1, 4}, {1, 8}, {1, 11}, {3, 0}},
};

// The road with the music flag up and the level data late: the set-up, the dealer's line, the
// shop, the arrow, the perimeter, the safe side, the wipe.
TEST_F(Ma12, MainRoadPassesEveryWaitAtItsLine) {
  engine_.Unit(ma12).stateFlags = engine::UnitFlagMusic;
  LateLevelData::Install(engine_);
  ExpectRoad("ma12", ma12RoadWaits, [&] {
    ASSERT_TRUE(RunUntil([&] { return Var("interactisready") == 1; }));
    world().FireVolume(ma12, dealerLine);
    Use(dealer);
    ASSERT_GT(PlayUntil(shopOpens, 30), 0);
    Use(dealer, 0);
    ASSERT_GT(PlayUntil(Send(dealer, "MsgSetObjectState", 2), 70), 0);
    world().FireVolume(ma12, arrowVolume);
    world().FireVolume(ma12, perimeter);
    ASSERT_GT(PlayUntil(Weapons("MsgTurretWeaponB", 1)[1], 400), 0);
    world().FireVolume(ma12, safeSide);
    ASSERT_GT(PlayUntil("SendMessage(player1, MsgHoldPlayer, 0)", 60), 0);
    world().FireVolume(ma12, exitVolume);
    ASSERT_GT(PlayUntil(toMa13, 60), 0);
    Ticks(40);
  });
}

TEST(Ma12Module, UnitHandsOutItsVariableTable) {
  std::vector<std::string> own = {
      "unitentered", "interactisready", "spokentodealer", "unloaddealer", "securityperimeter",
      "dangerisover", "arrowintro", "triggersfxlaseron"};
  for (int n = 10; n >= 1; --n)
    own.push_back((n == 10 ? "sfxbeep" : "sfxbeep0") + std::to_string(n));
  for (const char* name : {"turrets", "turretsenabled", "sfxdanger", "dealerline", "vohandle",
                           "transition2ma13", "mxguard01", "mxpass1", "sfxguard01", "sfxguard03"})
    own.push_back(name);
  ExpectConsecutiveVariables(MA_SCRIPTS, "ma12", 2945, WithStandardVariables(own));
}

TEST_F(Ma12, OtherEventVersionPrintsOnlyTheVersionMessage) {
  ExpectOnlyTheVersionMessage("ma12");
}


// --- the cameras ---

// Each player's entry camera on the first tick in; then volumes 558 and 559 each give the player
// standing in them their own camera and camera state, whatever the state was, on every tick.
TEST_F(Ma12, EntryCameraAndTheCamerasOfVolumes558And559) {
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma12, 1, 3169, 3170, 3170, 25, 200, 1, 60)));
  Ticks(3);
  world().SetOccupants(ma12, farSide, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(ma12, 1, 3173, 3174, 3174, 22, 200, 0, 60)));
  EXPECT_EQ(Var("g_camerastate1"), 3);
  world().SetOccupants(ma12, farSide, 0);
  world().SetOccupants(ma12, arrowVolume, engine::OccupantPlayerOne);
  Ticks(3);
  EXPECT_EQ(Count(CameraCalls(ma12, 1, 3171, 3172, 3172, 22, 200, 0, 60)[1]), 3)
      << "set again on every tick the player stands there";
  EXPECT_EQ(Var("g_camerastate1"), 2);
  EXPECT_EQ(Var("g_camerastate2"), 0) << "player two is not in the volume";
}

}  // namespace
