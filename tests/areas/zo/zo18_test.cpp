// zo18, the armoured-vehicle boss, loaded from zo_scripts.so and played in the stand-in engine:
// the arrival that sets the APC up, its behaviour cycle, the damage its parts and doors take, its
// troops and mines, its death and the exit sequence, the way on to zo19, and the music.
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;
using area_test::PrintTo;
constexpr int32_t zo17 = engine::unit::zo17;
constexpr int32_t zo18 = engine::unit::zo18;
constexpr int32_t zo19 = engine::unit::zo19;
constexpr int32_t apc = 1755;

std::string Object(int32_t n) { return "object(" + std::to_string(n) + ")"; }
std::string State(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgSetObjectState, " + std::to_string(state) + ")";
}
std::string Request(int32_t n, int32_t state) {
  return "SendMessage(" + Object(n) + ", MsgRequestState, " + std::to_string(state) + ")";
}
std::string Switch(int32_t n, int32_t on) {
  return "SendMessage(" + Object(n) + ", MsgSwitchObject, " + std::to_string(on) + ")";
}

// zo18 as zo17's fist bump leaves it: both players in, the APC and its parts placed, its markers,
// the doors (5000 hit points each) and mines placed, zo17's leftovers, the trigger volumes.
class Zo18World : public UnitPlay {
 protected:
  void OpenWorld() {
    ASSERT_NO_FATAL_FAILURE(Open(ZO_SCRIPTS, "zo18", zo18));
    sim::World& w = world();
    for (int32_t marker = 1797; marker <= 1822; ++marker) w.AddPlacement(zo18, marker);
    for (int32_t n = 1746; n <= 1753; ++n) {
      w.AddPlacement(zo18, n);
      if (!PartsLate(n)) w.AddObject(n, engine::KindSwitchByMessage);
    }
    for (int32_t n : {1778, 1779, 1780, 1784, 1786, 1787, 1788, 1789, 1791, 1792})
      w.AddPlacement(zo18, n);
    for (int32_t door : {1761, 1762}) {
      w.AddPlacement(zo18, door);
      if (!PartsLate(door)) w.AddObject(door).attributes[engine::AttrHitPoints] = 5000;
    }
    w.AddPlacement(zo18, 1796, {5000, 0, 0, 0});
    w.AddObject(1796).record.position = {5000, 0, 0, 0};
    for (int32_t n = 1755; n <= 1777; ++n) {
      if (n != 1761 && n != 1762 && !PartsLate(n)) w.AddObject(n);
    }
    for (int32_t n : {1781, 1782, 1783}) {
      if (!PartsLate(n)) w.AddObject(n, engine::KindSwitchByMessage);
    }
    for (int32_t n : {1143, 1144, 1145}) {
      w.AddPlacement(zo17, n);
      w.AddObject(n);
    }
    w.AddUnit(zo17);
    w.AddUnit(zo19);
    for (int32_t volume = 299; volume <= 306; ++volume) w.AddVolume(zo18, volume);
    w.AddTerrainGroup(zo18, 20);
    Place(zo18, zo18);
  }
  // The mines and the parts the arrival switches on and hangs on the APC, in the order it does.
  static constexpr int32_t ArrivalParts[] = {1746, 1747, 1748, 1749, 1750, 1751, 1752,
                                             1753, 1761, 1762, 1770, 1771, 1773, 1774,
                                             1775, 1776, 1777, 1781, 1782, 1783};
  bool partsLate_ = false;  // the arrival's parts not in the world yet
  bool PartsLate(int32_t n) const {
    return partsLate_ && std::find(std::begin(ArrivalParts), std::end(ArrivalParts), n) !=
                             std::end(ArrivalParts);
  }
  sim::ObjectState& Apc() { return *world().Object(apc); }
  void SetPart(const char* part, int32_t hp) { Apc().partAttributes[{part, "HITP"}] = hp; }
  int32_t PartValue(const char* part, const char* code) {
    return Apc().partAttributes[{part, code}];
  }
  void DoorHitPoints(int32_t door, int32_t hp) {
    world().Object(door)->attributes[engine::AttrHitPoints] = hp;
  }
  // The APC brought in at volume 303: its cycle runs from the tick the first squad marks it.
  void Entrance() {
    world().FireVolume(zo18, 303);
    ASSERT_TRUE(RunUntilCalled(Mark(-26)));
  }
  static std::string Mark(int32_t mount) {
    return "AttachToMount(object(1764), 1755, " + std::to_string(mount) + ")";
  }
  // Every state and request the APC was sent since `mark`, in order.
  Texts ApcOrders(std::size_t mark) {
    Texts orders;
    for (const std::string& call : DidSince(mark)) {
      if (call.starts_with("SendMessage(object(1755), MsgSetObjectState") ||
          call.starts_with("SendMessage(object(1755), MsgRequestState"))
        orders.push_back(call);
    }
    return orders;
  }
 public:
  // The APC's mine layer made vulnerable (0) or invulnerable (1).
  static std::string MineLayerInvulnerable(int32_t on) {
    return "SendMessage(object(1755), MsgSetPartAttribute, part(\"ml\", \"INVU\", " +
           std::to_string(on) + "))";
  }
  // Object n flown onto the APC at a mount, at an offset.
  static std::string OntoApc(int32_t n, int32_t mount, const char* offset = "0, 0, 0") {
    return "SendMessage(" + Object(n) + ", MsgMoveToTarget, {object(1755), mount " +
           std::to_string(mount) + ", offset (" + offset + ")})";
  }
  // A reveal camera's markers of unit 41 and its preset camera, in the order they are set.
  static Texts RevealCamera(int32_t position, int32_t target, int32_t camera) {
    return {"SetCameraPosition(placement(41," + std::to_string(position) + "), 41, 0)",
            "SetCameraTarget(placement(41," + std::to_string(target) + "), 41, 0)",
            "ApplyCamera(4)", "SelectCamera(" + std::to_string(camera) + ", 0)"};
  }
  static constexpr const char* BarsOut = "FadeScreenLayer(11, 0, 30)";  // a reveal ends
  // A call and the ticks after a start on which it first comes.
  struct At {
    std::string call;
    int32_t after;
  };

 protected:
  void ExpectTimeline(int32_t start, const std::vector<At>& timeline) {
    for (const At& at : timeline) {
      const int32_t tick = FirstTickOf(at.call, start - 1);
      EXPECT_EQ(tick < 0 ? -1 : tick - start, at.after) << at.call << ", from tick " << start;
    }
  }
  // The "ACTI" the guns controller pushed to turret 1 on a tick, or -1.
  int32_t TurretActiveOn(int32_t tick) {
    const std::string push = "SendMessage(object(1755), MsgSetPartAttribute, part(\"rt1\", \"ACTI\", ";
    int32_t value = -1;
    for (const sim::LogEntry& e : engine_.log()) {
      if (e.tick == tick && e.text.starts_with(push)) value = std::stoi(e.text.substr(push.size()));
    }
    return value;
  }
  // Every part, the mine layer and the door pool destroyed.
  void DestroyEverything() {
    for (const char* part : {"rt1", "rt2", "rt3", "ml"}) SetPart(part, 0);
    DoorHitPoints(1761, 1);
  }
};
using Zo18 = WorldTest<Zo18World>;

const std::vector<std::string> zo18Variables = WithStandardVariables(
    {"zo18_apc_turret_life", "zo18_apc_minelayer_life", "zo18_apc_backdoor_life",
     "zo18_estimated_dps_per_player", "zo18_estimated_dps_total", "zo18_apc_turret_hp",
     "zo18_apc_minelayer_hp", "zo18_apc_backdoor_hp", "zo18intro", "backdoorsvulnerable",
     "zo18optimized", "powerup2", "revealinprogress", "stage2battle", "apc_entrance", "banter1",
     "hp1", "vohandle", "banter2", "hp2", "start_exit_sequence", "triggerendmusic",
     "apc_final_reaction_id", "leavingunit", "music_guard01", "musicpass1", "music_guard02",
     "musicpass2", "music_guard03", "musicpass3", "music_guard04", "squad", "home", "mortar",
     "rush", "retreat", "advance", "reverse", "apc_initialized", "behaviorkey",
     "standardrevealtime", "apc_is_dying", "behaviorset", "togglerush", "backdoorsdestroyed",
     "gunsactive", "gunsinitialized", "gun1hp", "gun2hp", "gun3hp", "gunsinvulnerable",
     "backdoorsinitialized", "backdoorshp", "backleftdoormaxhp", "backrightdoormaxhp",
     "backleftdoorprevhp", "backrightdoorprevhp", "minelayerinitialized", "monitor_health",
     "minelayerhp", "backleftdoorcurrenthp", "backrightdoorcurrenthp", "delta",
     "minelayerdestroyed", "gun1sparked", "gun1destroyed", "gun2sparked", "gun2destroyed",
     "gun3sparked", "gun3destroyed", "frontgunsdestroyed", "paratroopers_are_alive",
     "pwavereset1", "randomx", "randomy", "apc_squad_initialized", "squad_phase", "squadactive",
     "squad_deploy_active", "wavereset1", "mine_layer_revealed"});

TEST(Zo18Table, VariablesAreNumberedFrom1554InTheirOrder) {
  ExpectConsecutiveVariables(ZO_SCRIPTS, "zo18", 1554, zo18Variables);
}

TEST_F(Zo18, ArrivalHangsEverythingOnTheApcAndGivesThePartsTheirHitPoints) {
  Tick();
  Texts spawns, mines, attachments;
  for (int32_t n : {1746, 1747, 1748, 1749, 1750, 1751, 1752, 1753, 1761, 1762})
    spawns.push_back("SpawnPlacement(placement(41," + std::to_string(n) + "))");
  for (int32_t n = 1746; n <= 1753; ++n) mines.push_back(Switch(n, 1));
  for (auto [n, mount] : {std::pair{1761, -5}, {1762, -6}, {1770, -4}, {1771, -4}, {1773, -19},
                          {1774, -20}, {1775, -21}, {1776, -22}, {1777, -19}, {1781, -7},
                          {1782, -8}, {1783, -13}})
    attachments.push_back("AttachToMount(" + Object(n) + ", 1755, " + std::to_string(mount) + ")");
  EXPECT_PRED2(ContainsRun, Did(),
               Joined({spawns, mines, attachments,
                       {Switch(1781, 1), Switch(1782, 1), Switch(1783, 1),
                        "SetPlayerCrouch(player1, 0)"}}));
  EXPECT_EQ(PartValue("rt1", "HITP"), 4000);
  EXPECT_EQ(PartValue("rt3", "HITP"), 4000);
  EXPECT_EQ(PartValue("ml", "HITP"), 5600);
  EXPECT_EQ(Var("backdoorshp"), 4000);
  EXPECT_EQ(Var("backleftdoormaxhp"), 5000);
  Ticks(5);
  EXPECT_TRUE(world().Unit(zo17)->hidden);
  EXPECT_TRUE(world().Unit(zo19)->hidden);
  for (int32_t n : {1143, 1144, 1145}) EXPECT_TRUE(world().Object(n)->gone) << n;
  // The tuning holds every tick: a value written from outside lasts one tick.
  Var("zo18_apc_turret_hp") = 1;
  Tick();
  EXPECT_EQ(Var("zo18_apc_turret_hp"), 4000);
  EXPECT_EQ(Var("zo18_apc_minelayer_hp"), 5600);
  EXPECT_EQ(Var("zo18_apc_backdoor_hp"), 4000);
}

TEST_F(Zo18, TheDoorsShareOnePoolThatCountsOnlyWhileTheyAreVulnerable) {
  Ticks(2);
  DoorHitPoints(1761, 4000);
  Tick();
  EXPECT_EQ(Var("backdoorshp"), 3000);
  Var("backdoorsvulnerable") = 0;
  DoorHitPoints(1762, 1000);
  Tick();
  Var("backdoorsvulnerable") = 1;
  Tick();
  EXPECT_EQ(Var("backdoorshp"), 3000) << "damage while not vulnerable is never counted";
  DoorHitPoints(1761, 0);
  Tick();
  EXPECT_EQ(Var("backdoorshp"), 3000) << "a door read at 0 counts nothing";
  DoorHitPoints(1761, 2000);
  Tick();
  EXPECT_EQ(Var("backdoorshp"), 1000) << "the drop since the last count: 4000 to 2000";
  DoorHitPoints(1762, 1);
  Tick();
  EXPECT_EQ(Var("backdoorshp"), 1) << "the other door draws on the same pool";
  EXPECT_EQ(Var("backdoorsdestroyed"), 0);
  DoorHitPoints(1761, 1999);
  Tick();
  EXPECT_EQ(Var("backdoorsdestroyed"), 1);
  EXPECT_PRED2(ContainsRun, Did(),
               (Texts{Request(1761, 99), Request(1762, 99),
                      "SpawnPlacement(placement(41,1784))"}));
}

TEST_F(Zo18, ATurretSparksBelowHalfAndIsDestroyedBelowOneTheMineLayerOnlyAtZero) {
  Ticks(2);
  SetPart("rt2", 2000);
  Tick();
  EXPECT_FALSE(Contains(Did(), State(1782, 1))) << "half is not below half";
  SetPart("rt2", 1999);
  Tick();
  EXPECT_TRUE(Contains(Did(), State(1782, 1)));
  EXPECT_TRUE(Contains(Did(), Switch(1782, 0)));
  Ticks(30);
  EXPECT_TRUE(world().Object(1782)->gone);
  SetPart("rt2", 0);
  Tick();
  EXPECT_PRED2(ContainsRun, Did(),
               (Texts{"SendMessage(object(1755), MsgSetPartAttribute, part(\"rt2\", \"DEST\", 1))",
                      "SpawnPlacement(placement(41,1779))"}));
  Tick();
  EXPECT_TRUE(Contains(Did(), "AttachToMount(object(1779), 1755, -8)"));
  SetPart("ml", 1);
  Ticks(2);
  EXPECT_EQ(Var("minelayerdestroyed"), 0) << "the mine layer counts only at exactly 0";
  SetPart("ml", 0);
  Tick();
  EXPECT_PRED2(ContainsRun, Did(),
               (Texts{State(1770, 2), State(1771, 2), "SpawnPlacement(placement(41,1786))"}));
}

// Every part of the APC at half its hit points and at 0: a turret sparks below half (its turret
// object switched off, gone 30 later), the mine layer and the door pool do nothing before 0; at 0
// each hangs its two effects on its own mount, the second 30 after the first.
struct PartDamage {
  const char* name;
  const char* part;      // nullptr: the back doors' shared pool
  int32_t turretObject;  // 0: no sparks below half
  int32_t effect1;
  int32_t effect2;
  int32_t mount;
};
class Zo18PartDamage : public WorldCases<Zo18World, PartDamage> {};
TEST_P(Zo18PartDamage, HalfAndZeroShowOnThePartsOwnObjectsAndMount) {
  const PartDamage& c = GetParam();
  Ticks(6);
  const auto hit = [&](int32_t hp) {
    if (c.part) {
      SetPart(c.part, hp);
    } else {
      Var("backdoorshp") = hp;
    }
  };
  const auto effect = [&](int32_t n) {
    return "SpawnPlacement(placement(41," + std::to_string(n) + "))";
  };
  const auto mounted = [&](int32_t n) {
    return "AttachToMount(" + Object(n) + ", 1755, " + std::to_string(c.mount) + ")";
  };
  // What damage shows: spawns, the turret objects' messages, the hatches wrecked, the doors blown.
  const auto shown = [&](std::size_t since) {
    Texts calls;
    for (const std::string& call : DidSince(since)) {
      if (call.starts_with("SpawnPlacement") || call.starts_with("SendMessage(object(178") ||
          call == State(1770, 2) || call == Request(1761, 99))
        calls.push_back(call);
    }
    return calls;
  };
  const std::size_t mark = engine_.Mark();
  hit(2000);
  Tick();
  EXPECT_EQ(shown(mark), Texts{}) << "half is not below half";
  hit(1999);
  Tick();
  if (c.turretObject != 0) {
    EXPECT_TRUE(Contains(Did(), State(c.turretObject, 1)));
    EXPECT_TRUE(Contains(Did(), Switch(c.turretObject, 0)));
    Ticks(31);
    EXPECT_TRUE(world().Object(c.turretObject)->gone);
  } else {
    EXPECT_EQ(shown(mark), Texts{}) << "no sparks below half";
  }
  hit(1);
  Ticks(2);
  EXPECT_EQ(Count(effect(c.effect1)), 0) << "1 is not yet destroyed";
  hit(0);
  const int32_t first = PlayUntil(effect(c.effect1), 3);
  ASSERT_GT(first, 0);
  const int32_t second = PlayUntil(effect(c.effect2), 40);
  ASSERT_GT(second, 0);
  Tick();
  EXPECT_EQ(FirstMissing(DidSince(mark), {effect(c.effect1), mounted(c.effect1),
                                          State(c.effect1, 1), effect(c.effect2),
                                          mounted(c.effect2)}),
            "");
  for (int32_t other : {1778, 1779, 1780, 1784, 1786, 1787, 1788, 1789, 1791, 1792}) {
    if (other != c.effect1 && other != c.effect2) {
      EXPECT_EQ(Count(effect(other)), 0) << "another part's effect " << other;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Zo18, Zo18PartDamage,
                         ::testing::Values(PartDamage{"Turret1", "rt1", 1781, 1778, 1787, -7},
                                           PartDamage{"Turret2", "rt2", 1782, 1779, 1788, -8},
                                           PartDamage{"Turret3", "rt3", 1783, 1780, 1789, -13},
                                           PartDamage{"MineLayer", "ml", 0, 1786, 1792, -23},
                                           PartDamage{"BackDoors", nullptr, 0, 1784, 1791, -24}),
                         CaseName);

// The final reaction follows the behaviour the APC dies in.
struct Reaction {
  const char* name;
  int32_t key;
  int32_t reaction;
};
class Zo18Reactions : public WorldCases<Zo18World, Reaction> {};
TEST_P(Zo18Reactions, DyingPicksTheReactionOfTheRunningBehaviour) {
  const Reaction& c = GetParam();
  Ticks(2);
  Var("home") = 3;
  Var("reverse") = 15;
  Var("retreat") = 13;
  Var("rush") = 12;
  Var("squad") = 2;
  Var("advance") = 14;
  Var("mortar") = 4;
  Var("behaviorkey") = c.key;
  for (const char* part : {"rt1", "rt2", "rt3"}) SetPart(part, -5);
  SetPart("ml", 0);
  Ticks(3);
  EXPECT_EQ(Var("apc_is_dying"), 0) << "the doors still stand";
  DoorHitPoints(1762, 1);
  Tick();
  EXPECT_EQ(Var("apc_is_dying"), 1);
  EXPECT_EQ(Var("apc_final_reaction_id"), c.reaction);
  EXPECT_EQ(Var("start_exit_sequence"), 1);
  Tick();
  EXPECT_EQ(Var("start_exit_sequence"), 0) << "the exit sequence has started";
  EXPECT_EQ(Var("triggerendmusic"), 1);
}
INSTANTIATE_TEST_SUITE_P(Zo18, Zo18Reactions,
                         ::testing::Values(Reaction{"Home", 3, 31}, Reaction{"Reverse", 15, 31},
                                           Reaction{"Retreat", 13, 31}, Reaction{"Rush", 12, 32},
                                           Reaction{"Squad", 2, 32}, Reaction{"Advance", 14, 33},
                                           Reaction{"Mortar", 4, 33}),
                         CaseName);

// A player in an area camera's volume gets its camera whatever his camera state; volumes 299 and
// 305 give the same camera, and no volume gives camera 5.
class Zo18Cameras : public WorldCases<Zo18World, VolumeCameraCase> {};
TEST_P(Zo18Cameras, TheVolumesCameraIsGivenToThePlayerInIt) { ExpectVolumeCamera(zo18, GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Zo18, Zo18Cameras,
    ::testing::Values(VolumeCameraCase{"PlayerOneIn299", 299, engine::OccupantPlayerOne,
                                       CameraCalls(zo18, 1, 1797, 1798, 1798, 25, 200, 0, 30), 1},
                      VolumeCameraCase{"PlayerTwoIn300", 300, engine::OccupantPlayerTwo,
                                       CameraCalls(zo18, 2, 1799, 1800, 1800, 25, 200, 0, 30), 2},
                      VolumeCameraCase{"PlayerOneIn301", 301, engine::OccupantPlayerOne,
                                       CameraCalls(zo18, 1, 1801, 1802, 1802, 25, 200, 0, 30), 3},
                      VolumeCameraCase{"PlayerTwoIn302", 302, engine::OccupantPlayerTwo,
                                       CameraCalls(zo18, 2, 1803, 1804, 1804, 25, 200, 0, 30), 4},
                      VolumeCameraCase{"PlayerTwoIn305", 305, engine::OccupantPlayerTwo,
                                       CameraCalls(zo18, 2, 1797, 1798, 1798, 25, 200, 0, 30), 1},
                      VolumeCameraCase{"PlayerOneIn304", 304, engine::OccupantPlayerOne,
                                       CameraCalls(zo18, 1, 1807, 1808, 1808, 25, 200, 0, 30), 6}),
    CaseName);

// The banter once the APC is in: each line only in the second stage, and only while its hit
// marker (hp1 for Keth's, hp2 for Dorva's) is 0.
struct Banter {
  const char* name;
  int32_t stage2;
  int32_t hp1;
  int32_t hp2;
  Texts lines;
};
class Zo18Banter : public WorldCases<Zo18World, Banter> {};
TEST_P(Zo18Banter, TheSecondStagesLinesPlayOnceTheApcIsIn) {
  const Banter& c = GetParam();
  Var("stage2battle") = c.stage2;
  Var("hp1") = c.hp1;
  Var("hp2") = c.hp2;
  Ticks(3);
  EXPECT_EQ(Calls("StartVoiceLine"), Texts{}) << "not before the APC's entrance";
  world().FireVolume(zo18, 303);
  Ticks(4);
  EXPECT_EQ(Calls("StartVoiceLine"), c.lines);
}
const std::string kethBanter =
    "StartVoiceLine(\"vo\\dialog\\Banter\\KETH_REACTION_APPRECIATE_GEN_CONFIDENT05\", 1041)";
const std::string dorvaBanter =
    "StartVoiceLine(\"vo\\dialog\\Banter\\DORVA_REACTION_APPRECIATE_GEN_CONFIDENT01\", 1041)";
INSTANTIATE_TEST_SUITE_P(Zo18, Zo18Banter,
                         ::testing::Values(Banter{"SecondStage", 1, 0, 0, {kethBanter, dorvaBanter}},
                                           Banter{"FirstStage", 0, 0, 0, {}},
                                           Banter{"KethsMarkerUp", 1, 1, 0, {dorvaBanter}},
                                           Banter{"DorvasMarkerUp", 1, 0, 1, {kethBanter}}),
                         CaseName);

const WaitTable zo18EventWaits = {
    {0, 1, 37, 0},    {0, 2, 64, 0},    {0, 2, 65, 0},    {0, 2, 66, 0},   {0, 2, 67, 0},
    {0, 2, 68, 0},    {0, 2, 69, 0},    {0, 2, 70, 0},    {0, 2, 71, 0},   {0, 2, 73, 0},
    {0, 2, 74, 0},    {0, 2, 75, 0},    {0, 2, 76, 0},    {0, 2, 78, 0},   {0, 2, 79, 0},
    {0, 2, 80, 0},    {0, 2, 81, 0},    {0, 2, 82, 0},    {0, 2, 84, 0},   {0, 2, 85, 0},
    {0, 2, 86, 0},    {0, 2, 88, 0},    {0, 2, 89, 0},    {0, 2, 90, 0},   {0, 2, 95, 0},
    {1, 0, 116, 0},   {1, 0, 117, 0},   {1, 0, 118, 0},   {1, 0, 119, 0},  {1, 0, 120, 0},
    {1, 1, 130, 0},   {1, 2, 137, 0},   {1, 3, 141, 0},   {1, 4, 145, 0},  {1, 5, 149, 0},
    {1, 6, 154, 0},   {1, 7, 158, 0},   {1, 8, 174, 0},   {1, 9, 185, 0},  {1, 10, 197, 0},
    {1, 10, 199, 0},  {1, 10, 200, 75}, {1, 10, 201, 0},  {1, 10, 203, 10}, {1, 11, 215, 0},
    {1, 11, 217, 90}, {1, 11, 220, 0},  {1, 11, 221, 6},  {1, 11, 222, 0}, {1, 11, 223, 6},
    {1, 11, 224, 0},  {1, 11, 225, 6},  {1, 11, 226, 0},  {1, 11, 227, 0}, {1, 11, 228, 0},
    {1, 11, 229, 0},  {1, 11, 230, 6},  {1, 11, 231, 0},  {1, 11, 232, 6}, {1, 11, 233, 0},
    {1, 11, 234, 0},  {1, 11, 235, 30}, {1, 11, 236, 0},  {1, 11, 237, 0}, {1, 11, 238, 0},
    {1, 11, 239, 0},  {1, 11, 240, 0},  {1, 11, 241, 15}, {1, 11, 242, 0}, {1, 11, 243, 140},
    {1, 11, 245, 0},  {1, 11, 252, 0},  {1, 11, 253, 0},  {1, 11, 255, 0}, {1, 11, 256, 120},
    {1, 11, 257, 0},  {1, 11, 259, 0},  {1, 11, 260, 0},  {1, 11, 261, 0}, {1, 11, 263, 5},
    {1, 12, 277, 30}, {2, 0, 300, 30},  {2, 1, 314, 60},  {2, 2, 329, 30}, {2, 2, 331, 120},
    {2, 3, 344, 20},
};

// The APC's procedures as zo18 carries them.
const std::vector<ProcedureWaits> zo18ProcedureWaits = {
    {"apc_behavior",
     {{0, 3, 398, 0},   {0, 3, 399, 0}, {0, 3, 400, 0},   {0, 4, 413, 0}, {0, 4, 414, 0},
      {0, 5, 428, 0},   {0, 5, 429, 0}, {0, 5, 430, 0},   {0, 5, 431, 0}, {0, 5, 432, 0},
      {0, 5, 433, 150}, {0, 5, 434, 0}, {0, 6, 453, 0},   {0, 6, 454, 0}, {0, 6, 455, 0},
      {0, 6, 456, 30},  {0, 7, 477, 0}, {0, 7, 478, 0},   {0, 7, 479, 0}, {0, 8, 494, 0},
      {0, 8, 495, 0},   {0, 8, 496, 0}, {0, 8, 497, 6},   {0, 8, 498, 0}, {0, 8, 499, 6},
      {0, 8, 500, 0},   {0, 8, 501, 6}, {0, 8, 502, 0},   {0, 8, 503, 6}, {0, 8, 504, 0},
      {0, 8, 505, 30},  {0, 8, 506, 0}, {0, 8, 507, 0},   {0, 8, 508, 3}, {0, 8, 509, 0},
      {0, 8, 510, 3},   {0, 8, 511, 0}, {0, 8, 512, 3},   {0, 8, 513, 0}, {0, 8, 514, 3},
      {0, 8, 515, 0},   {0, 8, 516, 0}, {0, 8, 517, 30},  {0, 9, 532, 0}, {0, 9, 533, 0},
      {0, 9, 534, 0},   {0, 9, 535, 0}, {0, 9, 536, 150}, {0, 9, 537, 0}}},
    {"deploy_paratroopers", {{0, 3, 824, 1}, {0, 3, 829, 1}}},
    {"apc_squad_deploy",
     {{0, 0, 1007, 0},
      {0, 0, 1008, 0},
      {0, 0, 1009, 9},
      {0, 0, 1012, 1},
      {0, 0, 1015, 1},
      {0, 0, 1017, 89},
      {0, 0, 1018, 0},
      {0, 0, 1019, 0},
      {0, 1, 1034, 120}}},
    {"apc_squad",
     {{0, 0, 915, 0},  {0, 0, 917, 1},  {0, 1, 927, 0},  {0, 1, 928, 0},   {0, 1, 929, 0},
      {0, 1, 930, 0},  {0, 1, 931, 1},  {0, 1, 932, 0},  {0, 1, 933, 30},  {0, 1, 934, 0},
      {0, 1, 935, 30}, {0, 1, 936, 0},  {0, 1, 937, 1},  {0, 1, 938, 0},   {0, 1, 939, 0},
      {0, 1, 941, 90}, {0, 2, 953, 0},  {0, 2, 954, 0},  {0, 2, 956, 150}, {0, 2, 963, 0},
      {0, 2, 964, 0},  {0, 2, 965, 0},  {0, 2, 967, 60}, {0, 3, 979, 0},   {0, 3, 980, 60},
      {0, 4, 990, 0},  {0, 4, 991, 120}}},
    {"boom_fx",
     {{0, 0, 858, 1},
      {0, 0, 859, 0},
      {0, 0, 860, 0},
      {0, 0, 861, 30},
      {0, 0, 863, 0},
      {0, 0, 864, 600},
      {0, 0, 865, 0}}},
    {"final_boom_fx",
     {{0, 0, 875, 0},
      {0, 0, 877, 5},
      {0, 0, 880, 0},
      {0, 0, 882, 5},
      {0, 0, 885, 0},
      {0, 0, 887, 10}}},
    {"apc_guns_controller",
     {{0, 0, 557, 0},
      {0, 0, 558, 0},
      {0, 0, 559, 0},
      {0, 1, 567, 0},
      {0, 1, 568, 0},
      {0, 1, 569, 0},
      {0, 1, 570, 0},
      {0, 1, 571, 0},
      {0, 1, 572, 0}}},
    {"apc_health_monitor",
     {{0, 0, 600, 0},  {0, 0, 601, 0},  {0, 1, 608, 0},  {0, 1, 609, 0},   {0, 2, 619, 0},
      {0, 2, 620, 0},  {0, 2, 621, 0},  {0, 2, 622, 0},  {0, 2, 623, 0},   {0, 2, 624, 0},
      {0, 6, 666, 0},  {0, 6, 667, 0},  {0, 7, 678, 0},  {0, 7, 679, 0},   {0, 8, 690, 0},
      {0, 8, 692, 30}, {0, 8, 693, 0},  {0, 9, 701, 0},  {0, 10, 712, 0},  {0, 10, 714, 30},
      {0, 10, 715, 0}, {0, 11, 723, 0}, {0, 12, 734, 0}, {0, 12, 736, 30}, {0, 12, 737, 0},
      {0, 13, 745, 0}}},
    {"deploy_mine",
     {{0, 0, 1109, 0},
      {0, 0, 1110, 0},
      {0, 0, 1111, 210},
      {0, 0, 1113, 0},
      {0, 0, 1114, 0},
      {0, 0, 1115, 0}}},
    {"apc_deploy_mines_retreat",
     {{0, 1, 1064, 0},
      {0, 1, 1065, 0},
      {0, 1, 1066, 0},
      {0, 1, 1067, 25},
      {0, 1, 1069, 10},
      {0, 1, 1071, 20},
      {0, 1, 1073, 10},
      {0, 1, 1075, 20},
      {0, 1, 1077, 20}}},
    {"apc_deploy_mines_reverse",
     {{0, 1, 1087, 0},
      {0, 1, 1088, 0},
      {0, 1, 1089, 0},
      {0, 1, 1091, 20},
      {0, 1, 1093, 10},
      {0, 1, 1095, 10}}},
    {"apc_close_mine_hatch", {{0, 1, 1127, 0}, {0, 1, 1128, 0}, {0, 1, 1129, 0}, {0, 1, 1130, 0}}},
    {"apc_reveal_mine_layer",
     {{0, 1, 1142, 0}, {0, 1, 1143, 0}, {0, 1, 1145, 0}, {0, 1, 1146, 0}}}};

const UnitWaits zo18Waits = {
    zo18EventWaits,
    zo18ProcedureWaits,
    // the arrival, both players in, the second stage's banter, the APC's entrance and its end,
    // the way on, the music
    {{0, 2}, {1, 0}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {2, 0}, {2, 1}, {2, 2}, {2, 3}},
};

// The arrival's parts turning up one a tick: it waits at each part's line until that part is
// there, and hangs each on the APC in turn.
class Zo18LateWorld : public Zo18World {
 protected:
  void OpenWorld() {
    partsLate_ = true;
    Zo18World::OpenWorld();
  }
};
using Zo18Late = WorldTest<Zo18LateWorld>;
TEST_F(Zo18Late, TheArrivalWaitsForEachPartInTurn) {
  ExpectWaitsOnRoad(engine_, "zo18", UnitWaits{zo18EventWaits, zo18ProcedureWaits}, [&] {
    for (int32_t n : ArrivalParts) {
      Tick();
      EXPECT_EQ(Count(Switch(1781, 1)), 0) << "the turrets wait for every part, " << n << " late";
      if (n == 1761 || n == 1762) {
        world().AddObject(n).attributes[engine::AttrHitPoints] = 5000;
      } else if (n < 1761 || n > 1777) {
        world().AddObject(n, engine::KindSwitchByMessage);
      } else {
        world().AddObject(n);
      }
    }
    Ticks(3);
  });
  EXPECT_EQ(Count(Switch(1783, 1)), 1);
  EXPECT_EQ(Count("AttachToMount(object(1783), 1755, -13)"), 1);
}

// The cycle played with the trace on: its procedures' waits (the mines, the reveals, the
// mortars, the squads and their doors) hold at their lines for their lengths.
TEST_F(Zo18, TheCycleRunsSquadRetreatHomeAdvanceMortarReverseHomeThenRushes) {
  world().Player(1).record.position = {640, 220, 15, 0};  // where the mortar shells come down
  Tick();
  ExpectWaitsOnRoad(engine_, "zo18", UnitWaits{zo18EventWaits, zo18ProcedureWaits}, [&] {
    const std::size_t mark = engine_.Mark();
    Entrance();
    // The retreat's mines: the mine layer opened and made vulnerable, five mines laid.
    const int32_t retreat = PlayUntil(State(apc, 13), 800);
    ASSERT_GT(retreat, 0);
    EXPECT_EQ(PartValue("ml", "INVU"), 0);
    // The first home: with the front turrets up no paratroopers drop.
    const int32_t home = PlayUntil(Request(apc, 3), 800);
    ASSERT_GT(home, 0);
    EXPECT_EQ(PartValue("ml", "INVU"), 1) << "the mine layer closed after the retreat";
    const int32_t firstMine = FirstTickOf(State(1746, 2), retreat);
    EXPECT_EQ(firstMine, retreat + 25);
    int32_t at = firstMine;
    for (auto [mine, gap] : {std::pair{1747, 10}, {1748, 20}, {1749, 10}, {1750, 20}}) {
      EXPECT_EQ(FirstTickOf(State(mine, 2), at), at + gap) << mine;
      at += gap;
    }
    EXPECT_EQ(FirstTickOf(State(1746, 0), firstMine), firstMine + 210) << "a mine's cycle";
    Ticks(2);
    EXPECT_EQ(Count("StartWave(1831)"), 0);
    // The mortar: the back doors take no damage from its start to its end.
    ASSERT_GT(PlayUntil(Request(apc, 4), 100), 0);
    EXPECT_EQ(Var("backdoorsvulnerable"), 0);
    DoorHitPoints(1761, 4500);
    Tick();
    EXPECT_EQ(Var("backdoorshp"), 4000) << "a hit on a door during the mortar";
    // Both front turrets down before the second home: its paratroopers drop.
    ASSERT_GT(PlayUntil(State(apc, 15), 800), 0);
    EXPECT_EQ(Var("backdoorsvulnerable"), 1) << "the doors count again after the mortar";
    SetPart("rt1", 0);
    SetPart("rt2", 0);
    const int32_t secondHome = PlayUntil(Request(apc, 3), 800);
    ASSERT_GT(secondHome, 0);
    Ticks(3);
    EXPECT_EQ(FirstTickOf("ResetWave(1831)", secondHome - 1), secondHome);
    EXPECT_EQ(FirstTickOf("StartWave(1831)", secondHome), secondHome + 1);
    ASSERT_GT(PlayUntil(Request(apc, 2), 800), 0);
    EXPECT_EQ(ApcOrders(mark),
              (Texts{State(apc, 11), Request(apc, 2), State(apc, 13), Request(apc, 3),
                     State(apc, 14), Request(apc, 4), State(apc, 15), Request(apc, 3),
                     State(apc, 12), Request(apc, 2)}));
    EXPECT_EQ(Count("ResetWave(1831)"), 1) << "paratroopers still fighting: no second drop";
    // The second squad move sends the first squads: the back doors open, waves 1821 and 1822
    // reset 9.0 later and started 1.0 after that, the doors closed again 90.0 after the start.
    const int32_t open = PlayUntil(State(1761, 1), 600);
    ASSERT_GT(open, 0);
    const int32_t start = PlayUntil("StartWave(1822)", 20);
    ASSERT_GT(start, 0);
    EXPECT_EQ(FirstTickOf("ResetWave(1821)", open), start - 1);
    ASSERT_GT(PlayUntil(State(1762, 2), 120), 0);
    EXPECT_EQ(FirstTickOf(State(1761, 2), start), FirstTickOf(State(1762, 2), start));
    ASSERT_GT(PlayUntil(State(apc, 13), 100), 0) << "the second retreat";
  });
  // What each move shows, on which tick after its first order; each ends with the next move's.
  const int32_t entrance = FirstTickOf(State(apc, 11));
  const int32_t squad = FirstTickOf(Request(apc, 2));
  const int32_t retreat = FirstTickOf(State(apc, 13));
  const int32_t home = FirstTickOf(Request(apc, 3));
  const int32_t mortar = FirstTickOf(Request(apc, 4));
  const int32_t reverse = FirstTickOf(State(apc, 15));
  const int32_t secondHome = FirstTickOf(Request(apc, 3), home);
  const int32_t rush = FirstTickOf(State(apc, 12));
  const int32_t secondSquad = FirstTickOf(Request(apc, 2), squad);
  // The entrance: the APC shown rolling in for 75.0; its cycle starts 10.0 after the reveal.
  EXPECT_EQ(FirstMissing(DidOn(entrance), RevealCamera(1805, 1806, 24)), "");
  ExpectTimeline(entrance, {{BarsOut, 75}, {Mark(-26), 85}, {Request(apc, 2), 85}});
  // The first squad move: guns off, 1.0 later the APC shown from behind while three objects fly
  // onto it and start 30.0 apart; 90.0 after the reveal the retreat.
  EXPECT_EQ(FirstMissing(DidOn(squad + 1), RevealCamera(1821, 1822, 25)), "");
  ExpectTimeline(squad, {{Mark(-26), 0},
                         {OntoApc(1765, -8), 1},
                         {OntoApc(1766, -13), 1},
                         {OntoApc(1772, -7), 1},
                         {State(1765, 3), 2},
                         {State(1766, 3), 32},
                         {State(1772, 3), 62},
                         {BarsOut, 63},
                         {Mark(-28), 153},
                         {State(apc, 13), 153}});
  EXPECT_EQ(TurretActiveOn(squad + 1), 0) << "the guns silent in the squad move";
  // The retreat: hatch open and the mine layer vulnerable; after its five mines the mine layer
  // shown once (object 1765 flown to mount -15); 150.0 later the hatch closed and home.
  EXPECT_EQ(FirstMissing(DidOn(retreat + 105), RevealCamera(1815, 1816, 24)), "");
  ExpectTimeline(retreat, {{Mark(-28), 0},
                           {State(1770, 1), 0},
                           {State(1771, 1), 0},
                           {MineLayerInvulnerable(0), 0},
                           {OntoApc(1765, -15, "20, 6, -30"), 105},
                           {State(1765, 5), 105},
                           {MineLayerInvulnerable(1), 256},
                           {State(1770, 0), 256},
                           {State(1771, 0), 256},
                           {Mark(-26), 256},
                           {Request(apc, 3), 256}});
  EXPECT_EQ(TurretActiveOn(retreat + 1), 1) << "the guns on in the retreat";
  // Home 30.0, then (no rush before the first advance) the advance and at once the mortar.
  ExpectTimeline(home, {{Mark(-27), 30}, {State(apc, 14), 30}, {Request(apc, 4), 30}});
  EXPECT_EQ(TurretActiveOn(home + 1), 1) << "the guns on at home";
  // The mortar: five mortars fired 6.0 apart, 30.0 later shell 1760 put where player one stands
  // and the shells set off 3.0 apart; 30.0 after the last is idle, the reverse.
  ExpectTimeline(mortar, {{Mark(-26), 0},
                          {State(1773, 1), 0},
                          {State(1774, 1), 6},
                          {State(1775, 1), 12},
                          {State(1776, 1), 18},
                          {State(1777, 1), 24},
                          {"SendMessage(object(1760), MsgWarpToPosition, position(640, 220, 15))", 54},
                          {"SetObjectUnit(object(1760), 41)", 54},
                          {State(1756, 0), 54},
                          {State(1757, 0), 57},
                          {State(1758, 0), 60},
                          {State(1759, 0), 63},
                          {State(1760, 0), 66},
                          {Mark(-28), 96},
                          {State(apc, 15), 96}});
  EXPECT_EQ(TurretActiveOn(mortar + 1), 0) << "the guns silent in the mortar";
  // The reverse: its four mines from the first tick, 150.0 after the last the hatch closed; home
  // on the next tick.
  ExpectTimeline(reverse, {{State(1770, 1), 0},
                           {MineLayerInvulnerable(0), 0},
                           {State(1751, 2), 0},
                           {State(1752, 2), 20},
                           {State(1753, 2), 30},
                           {State(1750, 2), 40},
                           {MineLayerInvulnerable(1), 190},
                           {State(1771, 0), 190},
                           {Mark(-26), 191},
                           {Request(apc, 3), 191}});
  EXPECT_EQ(TurretActiveOn(reverse + 1), 0) << "the guns silent in the reverse";
  // The second home drops its paratroopers (reset, 1.0, started, 1.0, the drop's end a tick
  // later), then holds 30.0; the rush comes on the tick after, and the squad follows at once.
  ExpectTimeline(secondHome, {{Mark(-27), 34}, {State(apc, 12), 34}, {Request(apc, 2), 34}});
  EXPECT_EQ(rush, secondHome + 34);
  EXPECT_EQ(TurretActiveOn(secondHome + 1), 1);
  // The second squad move: a second reveal (object 1766 flown to mount -14), 150.0 later a third
  // camera without the bars going out between, the squads, and 60.0 after the doors close the
  // retreat.
  EXPECT_EQ(FirstMissing(DidOn(secondSquad + 1), RevealCamera(1819, 1820, 40)), "");
  EXPECT_EQ(FirstMissing(DidOn(secondSquad + 151), RevealCamera(1811, 1812, 24)), "");
  ExpectTimeline(secondSquad, {{OntoApc(1766, -14), 1},
                               {State(1766, 2), 1},
                               {State(1761, 1), 151},
                               {State(1762, 1), 151},
                               {"ResetWave(1821)", 160},
                               {"StartWave(1821)", 161},
                               {State(1761, 2), 251},
                               {BarsOut, 251},
                               {State(apc, 13), 311}});
  EXPECT_EQ(Var("squad_phase"), 2);
  EXPECT_EQ(Var("apc_squad_initialized"), 0);
}

// One move of the cycle, picked up after the move before it with the fight as the case leaves it:
// what the move shows and the next move's first order, each on its tick after the move's marker
// is hung on the APC. Waves cleared along the way clear their watcher's flag only once all are.
struct Move {
  const char* name;
  std::vector<std::pair<const char*, int32_t>> fight;  // variables as the fight left them
  std::vector<const char*> partsDown;                  // parts out of hit points
  int32_t apcBusy;  // the ticks after the move's first that the APC stays busy
  std::vector<Zo18World::At> shows;
  Texts never;
  int32_t guns;  // the "ACTI" pushed to the turrets during the move
  std::vector<int32_t> waves;
  const char* waveFlag;
  std::vector<std::pair<const char*, int32_t>> after;  // variables once the next move began
};
class Zo18Moves : public WorldCases<Zo18World, Move> {};
TEST_P(Zo18Moves, TheMoveShowsWhatItsStageDoesThenHandsOn) {
  const Move& c = GetParam();
  Tick();
  // The cycle picks up after the case's move (its ids are set when it starts).
  Var("apc_initialized") = 1;
  Var("standardrevealtime") = 150;
  Var("gunsactive") = 1;
  for (auto [name, value] : c.fight) Var(name) = value;
  for (const char* part : c.partsDown) SetPart(part, 0);
  world().SetBusy(apc, c.apcBusy > 0);
  world().FireVolume(zo18, 303);
  const int32_t start = PlayUntilHolds([&] { return Var("behaviorset") == 1; }, 100);
  ASSERT_GT(start, 0) << "the move never began";
  int32_t last = 0;
  for (const Zo18World::At& at : c.shows) last = std::max(last, at.after);
  while (Now() < start + last) {
    if (Now() == start + c.apcBusy) world().SetBusy(apc, false);
    if (!c.waves.empty() && Now() == start + 20) {
      for (std::size_t i = 0; i + 1 < c.waves.size(); ++i) world().ClearWave(c.waves[i]);
      Tick();
      EXPECT_EQ(Var(c.waveFlag), 1) << "one wave still fighting";
      world().ClearWave(c.waves.back());
      Tick();
      EXPECT_EQ(Var(c.waveFlag), 0) << "every wave cleared";
      continue;
    }
    Tick();
  }
  ExpectTimeline(start, c.shows);
  const Texts did = DidSince(0);
  for (const std::string& call : c.never) EXPECT_FALSE(Contains(did, call)) << call;
  EXPECT_EQ(TurretActiveOn(start + 1), c.guns);
  for (auto [name, value] : c.after) EXPECT_EQ(Var(name), value) << name;
  EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Banter\\KETH_REACTION_APPRECIATE_GEN_CONFIDENT05\", "
                  "1041)"),
            0)
      << "no banter in the first stage";
}
const std::string squadRequest = "SendMessage(object(1755), MsgRequestState, 2)";
const std::string retreatMark = "AttachToMount(object(1764), 1755, -28)";
const std::string retreatState = "SendMessage(object(1755), MsgSetObjectState, 13)";
const std::string homeMark = "AttachToMount(object(1764), 1755, -26)";
const std::string homeRequest = "SendMessage(object(1755), MsgRequestState, 3)";
const std::string doorOpen = "SendMessage(object(1761), MsgSetObjectState, 1)";
const std::string hatchOpen = "SendMessage(object(1770), MsgSetObjectState, 1)";
const std::string mineLayerOpen = Zo18World::MineLayerInvulnerable(0);
const std::string mineLayerShut = Zo18World::MineLayerInvulnerable(1);
INSTANTIATE_TEST_SUITE_P(
    Zo18, Zo18Moves,
    ::testing::Values(
        // A later squad move while the back doors stand: no request and the guns as they were;
        // the doors open, 9.0 later the waves reset, 1.0 later started, the doors closed 90.0
        // after that; 60.0 later the retreat.
        Move{"SquadsWhileTheBackDoorsStand",
             {{"behaviorkey", 12}, {"squad_phase", 2}, {"apc_squad_initialized", 1}},
             {},
             0,
             {{doorOpen, 0},
              {"SendMessage(object(1762), MsgSetObjectState, 1)", 0},
              {"ResetWave(1821)", 9},
              {"ResetWave(1822)", 9},
              {"StartWave(1821)", 10},
              {"StartWave(1822)", 10},
              {"SendMessage(object(1761), MsgSetObjectState, 2)", 100},
              {"SendMessage(object(1762), MsgSetObjectState, 2)", 100},
              {retreatMark, 160},
              {retreatState, 160}},
             {squadRequest, "SetCameraPosition(placement(41,1811), 41, 0)"},
             1,
             {1821, 1822},
             "squadactive",
             {{"apc_squad_initialized", 1}, {"squad_phase", 2}, {"squad_deploy_active", 0}}},
        // Squads of the last deployment still fighting: no doors, no waves, a 120.0 hold, then
        // the move's 60.0.
        Move{"SquadsWhileEarlierSquadsFight",
             {{"behaviorkey", 12},
              {"squad_phase", 2},
              {"apc_squad_initialized", 1},
              {"squadactive", 1}},
             {},
             0,
             {{retreatMark, 180}, {retreatState, 180}},
             {squadRequest, doorOpen, "ResetWave(1821)", "StartWave(1821)"},
             1,
             {},
             "",
             {{"squadactive", 1}, {"squad_deploy_active", 0}}},
        // The back doors gone and both front turrets down: four paratrooper waves reset, started
        // 1.0 later; 120.0 after the drop the retreat, and the next squad move starts afresh.
        Move{"ParatroopersOnceTheBackDoorsAreGone",
             {{"behaviorkey", 12},
              {"squad_phase", 2},
              {"apc_squad_initialized", 1},
              {"backdoorsdestroyed", 1}},
             {"rt1", "rt2"},
             0,
             {{"ResetWave(1831)", 0},
              {"ResetWave(1832)", 0},
              {"ResetWave(1833)", 0},
              {"ResetWave(1834)", 0},
              {"StartWave(1831)", 1},
              {"StartWave(1832)", 1},
              {"StartWave(1833)", 1},
              {"StartWave(1834)", 1},
              {retreatMark, 123},
              {retreatState, 123}},
             {squadRequest, doorOpen, "StartWave(1821)"},
             1,
             {1831, 1832, 1833, 1834},
             "paratroopers_are_alive",
             {{"apc_squad_initialized", 0}}},
        // Home after a reverse while paratroopers still fight: none dropped; the rush on the tick
        // after its 30.0.
        Move{"HomeWhileParatroopersFight",
             {{"behaviorkey", 15}, {"togglerush", 1}, {"paratroopers_are_alive", 1}},
             {"rt1", "rt2"},
             0,
             {{homeRequest, 0},
              {"AttachToMount(object(1764), 1755, -27)", 31},
              {"SendMessage(object(1755), MsgSetObjectState, 12)", 31}},
             {"ResetWave(1831)"},
             1,
             {},
             "",
             {{"togglerush", 0}}},
        // Home once the back doors are gone, turret 2 still up: no paratroopers, and the advance
        // follows even after an advance (no rush).
        Move{"HomeOnceTheBackDoorsAreGone",
             {{"behaviorkey", 13}, {"togglerush", 1}, {"backdoorsdestroyed", 1}},
             {"rt1"},
             0,
             {{homeRequest, 0},
              {"AttachToMount(object(1764), 1755, -27)", 30},
              {"SendMessage(object(1755), MsgSetObjectState, 14)", 30}},
             {"ResetWave(1831)", "SendMessage(object(1755), MsgSetObjectState, 12)"},
             1,
             {},
             "",
             {{"togglerush", 1}}},
        // The advance holds until the APC is idle; the mortar follows at once.
        Move{"AdvanceUntilTheApcIsIdle",
             {{"behaviorkey", 3}},
             {},
             4,
             {{"SendMessage(object(1755), MsgSetObjectState, 14)", 0},
              {homeMark, 5},
              {"SendMessage(object(1755), MsgRequestState, 4)", 5}},
             {},
             1,
             {},
             "",
             {{"togglerush", 1}, {"backdoorsvulnerable", 0}}},
        // A later retreat with the mine layer destroyed: no hatch, no mines, no reveal; 150.0 and
        // home.
        Move{"LaterRetreatWithTheMineLayerGone",
             {{"behaviorkey", 2}, {"mine_layer_revealed", 1}, {"minelayerdestroyed", 1}},
             {},
             0,
             {{retreatState, 0}, {homeMark, 150}, {homeRequest, 150}},
             {hatchOpen, "SendMessage(object(1746), MsgSetObjectState, 2)",
              "SendMessage(object(1770), MsgSetObjectState, 0)",
              "SetCameraPosition(placement(41,1815), 41, 0)", mineLayerOpen, mineLayerShut},
             1,
             {},
             "",
             {{"mine_layer_revealed", 1}}},
        // A reverse with the mine layer destroyed: guns off, no hatch, no mines; 150.0, and home
        // on the next tick.
        Move{"ReverseWithTheMineLayerGone",
             {{"behaviorkey", 4}, {"minelayerdestroyed", 1}},
             {},
             0,
             {{"SendMessage(object(1755), MsgSetObjectState, 15)", 0},
              {homeMark, 151},
              {homeRequest, 151}},
             {hatchOpen, "SendMessage(object(1751), MsgSetObjectState, 2)",
              "SendMessage(object(1771), MsgSetObjectState, 0)", mineLayerOpen, mineLayerShut},
             0,
             {},
             "",
             {}}),
    CaseName);

// The main road: arrival, the APC's entrance, every part destroyed in its first squad move, the
// exit sequence with its hint and reward, and volume 306 on to zo19; the music held to its end.
TEST_F(Zo18, MainRoadWaitsWhereTheScriptDoesAndTheMusicStepsOnlyOnce) {
  // The pickup is polled by a one-tick monitor, and the APC stands there from the start.
  LateLevelData::Install(engine_, {.objects = {1796, apc}});
  engine_.Unit(zo18).stateFlags = engine::UnitFlagMusic;
  // The fight in its second stage, so that the banter plays along.
  Var("stage2battle") = 1;
  ExpectRoad("zo18", zo18Waits, [&] {
    // The arrival's music flag stays up past the first music step's own 30.0.
    Ticks(40);
    engine_.Unit(zo18).stateFlags = 0;
    Tick();
    Entrance();
    DestroyEverything();
    ASSERT_TRUE(RunUntilCalled("ShowHint(8033, 1)"));
    Ticks(15);
    PressAdvance();
    ASSERT_TRUE(RunUntilCalled("ReportGameEvent(30)"));
    world().StopMusic(1);
    ASSERT_TRUE(RunUntilCalled(State(1769, 0)));
    Ticks(10);
    world().FireVolume(zo18, 306);
    ASSERT_TRUE(RunUntilCalled("GoToUnit(\"Zo19\")"));
    Ticks(30);
  });
  EXPECT_EQ(Var("apc_final_reaction_id"), 32) << "the APC died in its squad move";
  for (const char* line : {"KETH_REACTION_APPRECIATE_GEN_CONFIDENT05",
                           "DORVA_REACTION_APPRECIATE_GEN_CONFIDENT01"}) {
    EXPECT_EQ(Count("StartVoiceLine(\"vo\\dialog\\Banter\\" + std::string(line) + "\", 1041)"), 1)
        << line;
  }
  // The APC's destruction in order (the road's look-ups answer late, so its waits' lengths are
  // judged by the wait table): three mortars, the shells brought onto the APC and set off, four
  // bursts throwing the turret effects over it, the final reaction as state and as request, the
  // hint, zo19 shown, the way out revealed, the closing objects shut.
  EXPECT_EQ(FirstMissing(All(), Joined({{State(1773, 1), State(1774, 1), State(1775, 1),
                                         OntoApc(1756, -13), OntoApc(1758, -20),
                                         OntoApc(1760, -23), State(1756, 0), State(1760, 0),
                                         State(1758, 0), State(apc, 32), Request(apc, 32),
                                         "ShowHint(8033, 1)", "ReportGameEvent(30)"},
                                        RevealCamera(1809, 1810, 24),
                                        {BarsOut, State(1767, 0), State(1768, 0),
                                         State(1769, 0)}})),
            "");
  EXPECT_EQ(Count(State(1776, 1)), 0) << "two of the five mortars fire at the end";
  // Each burst throws 1778, 1779 and 1780 to a new random place on the APC's mount 1: x from
  // -200 to 199, y from -400 to 399, z 330.
  std::vector<int32_t> thrown;
  std::set<std::pair<int, int>> places;
  for (const std::string& call : All()) {
    int object = 0, x = 0, y = 0, z = 0;
    if (std::sscanf(call.c_str(),
                    "SendMessage(object(%d), MsgMoveToTarget, {object(1755), mount 1, offset "
                    "(%d, %d, %d)})",
                    &object, &x, &y, &z) == 4) {
      // a throw retried while its look-ups answer late is sent again: count it once
      if (thrown.empty() || thrown.back() != object) thrown.push_back(object);
      EXPECT_TRUE(x >= -200 && x < 200 && y >= -400 && y < 400 && z == 330)
          << x << " " << y << " " << z;
      places.insert({x, y});
    }
  }
  EXPECT_EQ(thrown, (std::vector<int32_t>{1778, 1779, 1780, 1778, 1779, 1780, 1778, 1779, 1780,
                                          1778, 1779, 1780}));
  EXPECT_GT(places.size(), 6u) << "every throw draws a new place";
  EXPECT_EQ(Count("RandomInt(-200, 200)"), 12);
  EXPECT_EQ(Count("RandomInt(-400, 400)"), 12);
  EXPECT_EQ(Count("AwardCash(0, 2, 25000)"), 1);
  EXPECT_EQ(Count("AwardCash(1, 2, 25000)"), 1);
  EXPECT_FALSE(world().Unit(zo19)->hidden);
  EXPECT_TRUE(world().Group(zo18, 20)->hidden);
  EXPECT_EQ(Count("SendMessage(player1, MsgHoldPlayer, 1)"), 1);
  EXPECT_EQ(MusicCalls(engine_),
            (Texts{"SetMusicChannel(1, \"BG_ZO18_01\", 0, 15)", "SetMusicChannel(0, \"\", 15, 0)",
                   "QueueMusicTrack(1280, \"MX_ZO18_01\", 0)",
                   "SetMusicChannel(0, \"MX_ZO18_01\", 0, 5)", "SetMusicChannel(1, \"\", 60, 0)",
                   "QueueMusicTrack(1281, \"MX_ZO18_02\", 0)",
                   "SetMusicChannel(1, \"MX_ZO18_02\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)",
                   "QueueMusicTrack(3840, \"BG_ZO18_01\", 0)",
                   "SetMusicChannel(0, \"BG_ZO18_01\", 0, 15)", "SetMusicChannel(1, \"\", 15, 0)",
                   "QueueMusicTrack(7681, \"BG_ZO7_01\", 0)"}));
}

}  // namespace
