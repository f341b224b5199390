// em15, chapter 2's last arena, loaded from em_scripts.so and played in the stand-in engine: the
// entry (tuning, ground hidden, the first rocket strikes), em14 hidden once both are in, player
// one's area, the helicopter spawned after volume 136 and its long fight (pods, barrages, gun,
// cockpit, death), and the chapter's end with the fist bump and the statistics screen.
#include <functional>
#include <optional>
#include <set>

#include "tests/areas/em/helicopter_looks.h"
#include "tests/areas/em/procedure_waits.h"
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::FirstMissing;
using area_test::Joined;
using area_test::PrintTo;
using area_test::Texts;
constexpr int32_t em15 = engine::unit::em15;
constexpr int32_t em14 = engine::unit::em14;
constexpr int32_t helicopter = 746;

// The stand-in helicopter: busy for `flightTicks` ticks from each state it is sent, as the
// engine's helicopter is while it flies the move a state plays.
sim::Engine* flying = nullptr;
int32_t flightTicks = 10;
int32_t busyUntil = 0;
engine::ServiceSlot loggedSendMessage, loggedIsObjectBusy;

bool IsHelicopter(engine::GameObject* o) {
  const sim::ObjectState* heli = flying->world().Object(helicopter);
  return heli != nullptr && o == &heli->record;
}
void SendToFlyingHelicopter(engine::GameObject* target, uint32_t code, engine::Word argument) {
  reinterpret_cast<void (*)(engine::GameObject*, uint32_t, engine::Word)>(loggedSendMessage)(
      target, code, argument);
  if (code == engine::MsgSetObjectState && IsHelicopter(target))
    busyUntil = flying->tick() + flightTicks;
}
int32_t HelicopterBusy(engine::GameObject* o, int32_t zero) {
  const int32_t answer =
      reinterpret_cast<int32_t (*)(engine::GameObject*, int32_t)>(loggedIsObjectBusy)(o, zero);
  return IsHelicopter(o) ? (flying->tick() < busyUntil ? 1 : 0) : answer;
}

std::string State(int32_t object, int32_t state) {
  return "SendMessage(object(" + std::to_string(object) + "), MsgSetObjectState, " +
         std::to_string(state) + ")";
}
std::string Group(int32_t group, int32_t hidden) {
  return "SetTerrainGroupHidden(group(22," + std::to_string(group) + "), " +
         std::to_string(hidden) + ")";
}
std::string PartOrder(const std::string& part, const std::string& code, int32_t value) {
  return "SendMessage(object(746), MsgSetPartAttribute, part(\"" + part + "\", \"" + code + "\", " +
         std::to_string(value) + "))";
}

std::string PartnerTo(int32_t marker) {
  return "SendMessage(player2, MsgMoveOrder, {placement(22," + std::to_string(marker) +
         "), 2, 2, 5})";
}

class Em15 : public ::testing::Test, public area_test::UnitPlay {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em15", em15));
    sim::World& w = world();
    w.AddUnit(em14);
    for (int32_t n : {733, 734, 735}) {
      w.AddObject(n);
      w.AddPlacement(em14, n);
    }
    for (int32_t marker = 776; marker <= 806; ++marker) w.AddPlacement(em15, marker);
    w.AddPlacement(em15, 741);
    w.AddObject(741);  // where the players meet for the fist bump
    for (int32_t n = 742; n <= 775; ++n) {
      if (n == helicopter) continue;
      w.AddObject(n, n == 774 || n == 775 ? engine::KindSwitchByMessage : 0);
      w.AddPlacement(em15, n);
    }
    w.AddPlacement(em15, helicopter);
    w.AddObject(helicopter).live = false;  // spawned by the unit
    for (int32_t volume : {136, 138, 139, 140}) w.AddVolume(em15, volume);
    for (int32_t group : {5, 6, 21, 22, 23, 24, 31, 32, 33, 34, 35, 36, 61, 63, 64, 65, 66, 72})
      w.AddTerrainGroup(em15, group);
    Place(em15, em14);

    flying = &engine_;
    busyUntil = 0;
    flightTicks = 10;
    auto& slots = engine_.services().slots;
    engine::ServiceSlot& send =
        slots[engine::SlotIndex(static_cast<int>(engine::Service::SendMessage))];
    engine::ServiceSlot& busy =
        slots[engine::SlotIndex(static_cast<int>(engine::Service::IsObjectBusy))];
    loggedSendMessage = send;
    loggedIsObjectBusy = busy;
    send = reinterpret_cast<engine::ServiceSlot>(&SendToFlyingHelicopter);
    busy = reinterpret_cast<engine::ServiceSlot>(&HelicopterBusy);
  }

  // Player one holds skip while a scripted sequence runs, once the test lets him.
  bool skipping = false;
  void BeforeTick() override {
    const bool held = (Mode() & engine::ModeScriptedSequence) != 0;
    world().SetButton(0, engine::ButtonSkip, held && skipping);
  }

  int32_t& PartHitPoints(const char* part) {
    return world().Object(helicopter)->partAttributes[{part, "HITP"}];
  }
  // Plays until `done` holds after a tick, at most `limit` ticks; the tick it held on, or -1.
  int32_t PlayUntilTrue(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      if (done()) return engine_.tick();
    }
    return -1;
  }
  // Volume 136 fires; Keth's line heard; the tick the helicopter is spawned on.
  int32_t StartEncounter() {
    world().FireVolume(em15, 136);
    return PlayUntil("SpawnPlacement(placement(22,746))", 100);
  }
  // The encounter started and the fight handed to the behaviour loop: its first tick.
  int32_t StartFight() {
    Ticks(40);
    StartEncounter();
    return PlayUntilTrue([this] { return Var("helicopter_stage") == 1; }, 200);
  }
};

TEST(Em15Module, VariableTableNumbersTheUnitsVariablesFrom819) {
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em15", 819,
                                        {"em15_heli_rocket_life",
                                         "em15_heli_spreadgun_life",
                                         "em15_heli_gun_life",
                                         "em15_estimated_dps_per_player",
                                         "em15_estimated_dps_total",
                                         "em15_heli_rocket_hp",
                                         "em15_heli_spreadgun_hp",
                                         "em15_heli_gun_hp",
                                         "em15_heli_cockpit_hp",
                                         "preplevel",
                                         "em15rocketsone",
                                         "arealeft",
                                         "areamiddle",
                                         "arearight",
                                         "optimized",
                                         "em11helifight",
                                         "vohandle",
                                         "em11rocketstwo",
                                         "em15playerposition",
                                         "em15playerbarrageposition",
                                         "em15rocketstwo",
                                         "em15barrage",
                                         "em15rocketsthree",
                                         "dialogtest",
                                         "randanim1",
                                         "statetracker1",
                                         "mxguard1",
                                         "musicpass1",
                                         "triggermusicend2",
                                         "mxguard2",
                                         "musicpass2",
                                         "mxguard3",
                                         "musicpass3",
                                         "guninitialized",
                                         "hp3",
                                         "gunexplosion",
                                         "cockpitinitialized",
                                         "hp0",
                                         "cockpitexplosion",
                                         "death",
                                         "barrage_1",
                                         "barrage_2",
                                         "injured",
                                         "exposed",
                                         "idle",
                                         "waggle",
                                         "sweep_right",
                                         "sweep_left",
                                         "rocketsvulnerable",
                                         "spreadvulnerable",
                                         "behaviorkey",
                                         "injurycount",
                                         "basicbehaviorkey",
                                         "helicopter_stage",
                                         "cockpitdestroyed",
                                         "gundestroyed",
                                         "behaviorset",
                                         "podsdestroyed",
                                         "barrage_1_complete",
                                         "barrage_2_complete",
                                         "previousbasicbehaviorkey",
                                         "exposedcomplete",
                                         "gunactive",
                                         "rocketsenabled",
                                         "spreadleftenabled",
                                         "spreadrightenabled",
                                         "gunvulnerable",
                                         "helidestroyed",
                                         "cockpitvulnerable",
                                         "rocket_flush_right_active",
                                         "rocket_flush_right_first_strike",
                                         "rocketrandx",
                                         "rocketrandy",
                                         "randomx",
                                         "randomy",
                                         "randomz",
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
                                         "damagestateleft",
                                         "damagestateright",
                                         "updatedamagestateleft",
                                         "updatedamagestateright",
                                         "leftpodinsidehp",
                                         "leftpodoutsidehp",
                                         "leftpodinsidedestroyed",
                                         "leftpodoutsidedestroyed",
                                         "rightpodoutsidehp",
                                         "rightpodinsidehp",
                                         "rightpodoutsidedestroyed",
                                         "rightpodinsidedestroyed",
                                         "reticle_offset_y",
                                         "reticle_offset_x1",
                                         "reticle_offset_x2",
                                         "reticle_animations_initialized",
                                         "rocketsinitialized",
                                         "hp1",
                                         "hp5",
                                         "rocketsareactive",
                                         "rocketsfireagain",
                                         "rocketsdestroyed",
                                         "spreadinitialized",
                                         "hp2",
                                         "hp4",
                                         "spreadleftisactive",
                                         "spreadrightisactive",
                                         "spreaddestroyed",
                                         "gunisactive",
                                         "gunidletimer",
                                         "gunidletimermax",
                                         "guntimer",
                                         "guntimermax",
                                         "barrage_hit_player_active",
                                         "barrage_hit_partner_active",
                                         "fellintosignalbarrage",
                                         "player_hit_by_mortar",
                                         "partner_hit_by_mortar",
                                         "play",
                                         "killwatcher"});
}

// --- The entry ---

TEST_F(Em15, TheBossIsTunedEveryTickToTwoLivesOf800PerWeaponAndACockpitOf250) {
  Tick();
  for (const char* hp : {"em15_heli_rocket_hp", "em15_heli_spreadgun_hp", "em15_heli_gun_hp"})
    EXPECT_EQ(Var(hp), 1600) << hp;
  EXPECT_EQ(Var("em15_estimated_dps_total"), 800);
  EXPECT_EQ(Var("em15_heli_cockpit_hp"), 250);
  Var("em15_heli_rocket_hp") = 7;
  Var("em15_heli_cockpit_hp") = 7;
  Tick();
  EXPECT_EQ(Var("em15_heli_rocket_hp"), 1600);
  EXPECT_EQ(Var("em15_heli_cockpit_hp"), 250);
}

TEST_F(Em15, TheFirstPlayerInHidesTheLaterGroundAndTheFirstRocketStrikesFall) {
  Tick();
  Texts hidden;
  for (int32_t group : {5, 61, 63, 64, 65, 66, 21, 22, 23, 24}) hidden.push_back(Group(group, 1));
  EXPECT_TRUE(
      ContainsRun(Did(), Joined({CameraCalls(em15, 1, 797, 798, 798, 25, 200, 1, 60), hidden,
                                 Texts{"BeginScriptedScene()", "SetDealerAvailable(1)"}})));
  Tick();
  ASSERT_FALSE(Did().empty());
  EXPECT_EQ(Did().front(), State(750, 0)) << "the first strike 1.0 after the entry";
  EXPECT_EQ(PlayUntil(State(749, 0), 40), 22) << "the second strike 20.0 later";
  EXPECT_TRUE(Contains(Did(), Group(72, 0)));
  EXPECT_EQ(Var("arealeft"), 0) << "the areas have no codes before the scene ends";
  EXPECT_EQ(PlayUntil("EndScriptedScene()", 20), 31);
  EXPECT_EQ(Var("arealeft"), 1);
  EXPECT_EQ(Var("areamiddle"), 2);
  EXPECT_EQ(Var("arearight"), 3);
  Ticks(200);
  EXPECT_EQ(Count("SetDealerAvailable(1)"), 1) << "the set-up runs once";
  EXPECT_EQ(Count(State(750, 0)), 1);
  EXPECT_TRUE(world().Group(em15, 31)->hidden) << "the first strike's ground smashed";
  // Each strike: its two rockets 10.0 apart, its ground changed 30.0 and both rockets removed
  // 90.0 after its launch.
  struct Strike {
    int32_t launched, first, second, hidden, shown;
  };
  for (const Strike& k : {Strike{2, 750, 742, 31, 61}, Strike{22, 749, 743, 32, 61}}) {
    SCOPED_TRACE(k.first);
    EXPECT_EQ(FirstTickOf(State(k.first, 0)), k.launched);
    EXPECT_EQ(FirstTickOf(State(k.second, 0)), k.launched + 10);
    EXPECT_EQ(FirstTickOf(Group(k.hidden, 1), k.launched), k.launched + 30);
    EXPECT_EQ(FirstTickOf(Group(k.shown, 0), k.launched + 29), k.launched + 30);
    for (int32_t rocket : {k.first, k.second})
      EXPECT_EQ(FirstTickOf("RemoveObject(object(" + std::to_string(rocket) + "), 1)"),
                k.launched + 90)
          << rocket;
  }
}

TEST_F(Em15, Em14IsHiddenOnlyOnceBothPlayersAreIn) {
  Ticks(5);
  EXPECT_EQ(Count("SetUnitHidden("), 0);
  Place(em15, em15);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), {"SetUnitHidden(unit(21), 1)", "RemoveObject(object(733), 1)",
                                  "RemoveObject(object(734), 1)", "RemoveObject(object(735), 1)",
                                  "ShowDebugText(\"HIDDEN\", 60)"}));
  Ticks(5);
  EXPECT_EQ(Count("ShowDebugText(\"HIDDEN\", 60)"), 1);
}

struct AreaCase {
  int32_t volume;
  int32_t occupants;
  int32_t position;  // em15playerposition afterwards, from the start value 9
};
const AreaCase areaCases[] = {
    {138, engine::OccupantPlayerOne, 1},
    {140, engine::OccupantPlayerOne, 2},
    {139, engine::OccupantPlayerOne, 3},
    {139, engine::OccupantPlayerTwo, 9},
};
TEST_F(Em15, OnlyPlayerOnesAreaDecidesWhereTheBossLooks) {
  Ticks(31);
  for (const AreaCase& c : areaCases) {
    SCOPED_TRACE(c.volume);
    Var("em15playerposition") = 9;
    Var("em15playerbarrageposition") = 5;
    world().SetOccupants(em15, c.volume, c.occupants);
    Tick();
    EXPECT_EQ(Var("em15playerposition"), c.position);
    EXPECT_EQ(Var("em15playerbarrageposition"), c.position == 9 ? 5 : 0);
    world().SetOccupants(em15, c.volume, 0);
  }
}

TEST_F(Em15, APlayerInVolume136GetsTheArenaCameraEveryTick) {
  Ticks(3);
  world().SetOccupants(em15, 136, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(em15, 2, 795, 800, 796, 22, 200, 0, 60)));
  EXPECT_FALSE(ContainsRun(Did(), CameraCalls(em15, 1, 795, 800, 796, 22, 200, 0, 60)));
}

// --- The encounter ---

TEST_F(Em15, Volume136BringsKethsLineThenTheHelicopterWithItsPartsSeeded) {
  Ticks(40);
  world().FireVolume(em15, 136);
  Tick();
  const int32_t fired = engine_.tick();
  EXPECT_TRUE(Contains(
      Did(), "StartVoiceLine(\"vo\\dialog\\em\\KETH_REACTION_BOSS_ENCOUNTER_CONFIDENT04\", 1022)"));
  EXPECT_EQ(Count("SpawnPlacement(placement(22,746))"), 0) << "the helicopter waits for the line";
  const int32_t spawned = PlayUntil("SpawnPlacement(placement(22,746))", 100);
  ASSERT_GT(spawned, fired);
  Tick();
  const Texts setUp = Did();
  for (const std::string& seeded :
       {PartOrder("gt1", "HITP", 1600), PartOrder("gt2", "HITP", 1600),
        PartOrder("gt3", "HITP", 1600), PartOrder("gt0", "HITP", 10250)})
    EXPECT_TRUE(Contains(setUp, seeded)) << seeded;
  EXPECT_TRUE(ContainsRun(
      setUp, {"AttachToMount(object(763), 746, -3)", "AttachToMount(object(765), 746, -5)",
              "AttachToMount(object(762), 746, -1)", "AttachToMount(object(764), 746, -7)",
              "AttachToMount(object(774), 746, -2)", "AttachToMount(object(775), 746, -6)",
              "SendMessage(object(774), MsgSwitchObject, 1)",
              "SendMessage(object(775), MsgSwitchObject, 1)", State(helicopter, 0)}));
  EXPECT_TRUE(Contains(setUp, Group(5, 0)));
  Tick();
  EXPECT_EQ(Var("em11rocketstwo"), 1);
  world().FireVolume(em15, 136);
  Ticks(100);
  EXPECT_EQ(Count("SpawnPlacement(placement(22,746))"), 1) << "the encounter starts once";
  EXPECT_EQ(Var("helicopter_stage"), 1);
  EXPECT_EQ(Var("rocketsvulnerable"), 1);
  EXPECT_EQ(Var("spreadvulnerable"), 1);
  EXPECT_EQ(Count(State(helicopter, 12)) >= 1, true);
  // The four reticles hung on the helicopter's outer mounts, then brought alive 20.0 apart.
  struct Reticle {
    int32_t object;
    int mount;
    int across;
  };
  const Reticle reticles[] = {{755, -1, -150}, {756, -7, -150}, {757, -3, -50}, {758, -5, -50}};
  const int32_t firstAlive = FirstTickOf(State(755, 1), fired);
  ASSERT_GT(firstAlive, spawned);
  for (int i = 0; i < 4; ++i) {
    const Reticle& r = reticles[i];
    SCOPED_TRACE(r.object);
    const std::string order =
        "SendMessage(object(" + std::to_string(r.object) + "), MsgMoveToTarget";
    const Texts orders = Calls(order);
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders.front(), order + ", {object(746), mount " + std::to_string(r.mount) +
                                  ", offset (0, -200, " + std::to_string(r.across) + ")})");
    EXPECT_EQ(FirstTickOf(State(r.object, 1), fired), firstAlive + 20 * i);
  }
}

// The helicopter's states from `origin` on, one (tick, state) per state sent.
std::vector<std::pair<int32_t, int32_t>> StatesFrom(const sim::Log& log, int32_t origin) {
  const std::string prefix = "SendMessage(object(746), MsgSetObjectState, ";
  std::vector<std::pair<int32_t, int32_t>> states;
  for (const sim::LogEntry& e : log) {
    if (e.tick >= origin && e.text.starts_with(prefix))
      states.push_back({e.tick - origin, std::stoi(e.text.substr(prefix.size()))});
  }
  return states;
}

TEST_F(Em15, UntouchedWithPlayerOneInNoAreaTheBossSweepsRightLeftThenIdles) {
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  TicksUntil(start + 240);
  // sweep right (30.0, state, 60.0), sweep left (30.0, state, 60.0), idle (state, 15.0), and
  // sweep right again
  const std::vector<std::pair<int32_t, int32_t>> cycle = {
      {30, 16}, {121, 17}, {182, 12}, {228, 16}};
  EXPECT_EQ(StatesFrom(engine_.log(), start), cycle);
  EXPECT_EQ(Count(PartnerTo(794)), 2) << "player two sent right for each sweep right";
  EXPECT_EQ(Count(PartnerTo(793)), 1);
  EXPECT_EQ(Count(PartnerTo(788)), 1);
}

struct AreaCycleCase {
  const char* what;
  int32_t volume;
  std::vector<std::pair<int32_t, int32_t>> states;
};
const AreaCycleCase areaCycleCases[] = {
    // from idle in the middle the waggle, then idle again
    {"middle", 140, {{30, 16}, {121, 17}, {182, 12}, {198, 10}, {209, 12}}},
    // in the left area only left sweeps and idles
    {"left", 138, {{30, 16}, {121, 17}, {182, 12}, {228, 17}}},
};
class Em15AreaCycle : public Em15, public ::testing::WithParamInterface<AreaCycleCase> {};

TEST_P(Em15AreaCycle, PlayerOnesAreaChoosesTheBasicBehaviourAfterIdle) {
  const AreaCycleCase& c = GetParam();
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  TicksUntil(start + 150);
  world().SetOccupants(em15, c.volume, engine::OccupantPlayerOne);
  TicksUntil(start + 240);
  auto states = StatesFrom(engine_.log(), start);
  states.resize(std::min(states.size(), c.states.size()));
  EXPECT_EQ(states, c.states);
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15AreaCycle, ::testing::ValuesIn(areaCycleCases),
                         [](const auto& info) { return std::string(info.param.what); });

// --- The boss's phases ---

struct PodCase {
  const char* what;
  std::vector<const char*> destroyed;  // pods brought to 0 hit points during the first sweep
  int32_t key;                         // the behaviour chosen once the sweep is over
  std::vector<int32_t> states;         // the helicopter's first states in that behaviour
};
const PodCase podCases[] = {
    {"one pod: injured", {"gt1"}, 23, {1, 0}},
    {"two pods: barrage one before injured", {"gt1", "gt4"}, 88, {1, 5}},
    {"no pod: the sweep left", {}, 4, {17}},
};
class Em15Pods : public Em15, public ::testing::WithParamInterface<PodCase> {};

TEST_P(Em15Pods, DestroyedPodsChooseTheNextBehaviourOnceTheSweepIsOver) {
  const PodCase& c = GetParam();
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  Ticks(5);
  for (const char* pod : c.destroyed) PartHitPoints(pod) = 0;
  Tick();
  EXPECT_EQ(Var("podsdestroyed"), static_cast<int32_t>(c.destroyed.size()));
  EXPECT_EQ(Var("behaviorkey"), 3) << "the sweep right plays on";
  TicksUntil(start + 91);
  EXPECT_EQ(Var("behaviorkey"), c.key);
  TicksUntil(start + 125);
  std::vector<int32_t> states;
  for (const auto& [tick, state] : StatesFrom(engine_.log(), start + 91)) states.push_back(state);
  states.resize(std::min(states.size(), c.states.size()));
  EXPECT_EQ(states, c.states);
  EXPECT_EQ(Var("injurycount"), c.key == 4 ? 0 : static_cast<int32_t>(c.destroyed.size()));
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15Pods, ::testing::ValuesIn(podCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Each order of the boss ---

// The four weapon switches an order sets: the gun, the rockets, the left and the right spread
// gun.
struct Weapons {
  int32_t gun, rockets, left, right;
  bool operator==(const Weapons&) const = default;
};
void PrintTo(const Weapons& w, std::ostream* os) {
  *os << "{" << w.gun << ", " << w.rockets << ", " << w.left << ", " << w.right << "}";
}

// What leads the boss to an order: player one's area from the first idle on, or what is shot
// down during the first sweep right.
enum class Lead { Nothing, MiddleArea, LeftArea, OnePod, TwoPods, FourPods, Gun, Cockpit };

// An order as the fight shows it, in ticks from the one it is chosen on: the helicopter's
// states, where player two is sent, the weapons as it starts and as it ends, and the tick it
// leaves the boss free for the next choice.
struct Order {
  int32_t chosenAt;  // ticks after the fight's first
  int32_t key;
  std::vector<std::pair<int32_t, int32_t>> states;
  std::vector<std::pair<int32_t, int32_t>> partner;  // (tick, marker)
  Weapons atStart, atEnd;
  int32_t freeAt;
};
// A fight led one way, and the orders it flies one after the other.
struct OrderCase {
  const char* name;
  Lead lead;
  std::vector<Order> orders;
};
const OrderCase orderCases[] = {
    {"SweepRightSweepLeftIdle",
     Lead::Nothing,
     {// the gun on, the left spread gun; 30.0 the rockets join, state 16; 60.0 the right
      // spread gun instead of the left and the rockets, then the rocket strikes' run
      {0, 3, {{30, 16}}, {{0, 794}}, {1, 0, 1, 0}, {1, 0, 0, 1}, 90},
      // after the sweep right: rockets and the right spread gun; 30.0, state 17; 60.0 the left
      // spread gun alone
      {91, 4, {{30, 17}}, {{0, 793}}, {0, 1, 0, 1}, {0, 0, 1, 0}, 90},
      // hovering, gun and rockets on, for 15.0 and its flight
      {182, 1, {{0, 12}}, {{0, 788}}, {1, 1, 0, 0}, {1, 1, 0, 0}, 15}}},
    {"SweepLeftFromTheLeftArea",
     Lead::LeftArea,
     {{198, 4, {{30, 17}}, {{0, 793}}, {0, 1, 0, 1}, {0, 0, 1, 0}, 90}}},
    // everything but the rockets, for its flight
    {"Waggle", Lead::MiddleArea, {{198, 2, {{0, 10}}, {{0, 788}}, {1, 0, 1, 1}, {1, 0, 1, 1}, 10}}},
    // silent: reels (state 1) and recovers (state 0), each flown
    {"Injured", Lead::OnePod, {{91, 23, {{0, 1}, {10, 0}}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, 20}}},
    // silent: turns (1), state 5 once turned; 15.0 player two sent off, 45.0 the request, 30.0
    // and 60.0, back (0) and flown
    {"BarrageOne",
     Lead::TwoPods,
     {{91, 88, {{0, 1}, {10, 5}, {160, 0}}, {{25, 794}}, {0, 0, 0, 0}, {0, 0, 0, 0}, 170}}},
    {"BarrageTwo",
     Lead::FourPods,
     {{91, 89, {{0, 1}, {10, 5}, {160, 0}}, {{25, 793}}, {0, 0, 0, 0}, {0, 0, 0, 0}, 170}}},
    // silent: state 12, the cockpit's reticle, 20.0 to the cockpit vulnerable
    {"Exposed", Lead::Gun, {{91, 69, {{0, 12}}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, 20}}},
    // silent: three rounds of four explosions 5.0 apart, the crash (4) flown, the helicopter gone
    {"Death", Lead::Cockpit, {{91, 86, {{60, 4}}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, 70}}},
};
class Em15Orders : public Em15, public ::testing::WithParamInterface<OrderCase> {
 protected:
  // What leads the fight to the case's orders, a few ticks into its first sweep right.
  void LeadTheFight(Lead lead, int32_t start) {
    switch (lead) {
      case Lead::OnePod:
        PartHitPoints("gt1") = 0;
        break;
      case Lead::TwoPods:
        PartHitPoints("gt1") = 0;
        PartHitPoints("gt4") = 0;
        break;
      case Lead::FourPods:
        Var("barrage_1_complete") = 1;
        for (const char* pod : {"gt1", "gt2", "gt4", "gt5"}) PartHitPoints(pod) = 0;
        break;
      case Lead::Gun:
        PartHitPoints("gt3") = 0;
        break;
      case Lead::Cockpit:
        PartHitPoints("gt0") = 9999;
        break;
      case Lead::MiddleArea:
      case Lead::LeftArea:
        TicksUntil(start + 150);  // in the sweep left
        world().SetOccupants(em15, lead == Lead::MiddleArea ? 140 : 138,
                             engine::OccupantPlayerOne);
        break;
      case Lead::Nothing:
        break;
    }
  }
  Weapons WeaponsNow() {
    return {Var("gunactive"), Var("rocketsenabled"), Var("spreadleftenabled"),
            Var("spreadrightenabled")};
  }
  // Player two's move orders from `origin` to `last`, as (tick from origin, marker).
  std::vector<std::pair<int32_t, int32_t>> PartnerOrders(int32_t origin, int32_t last) {
    const std::string prefix = "SendMessage(player2, MsgMoveOrder, {placement(22,";
    std::vector<std::pair<int32_t, int32_t>> orders;
    for (const sim::LogEntry& e : engine_.log()) {
      if (e.tick >= origin && e.tick <= last && e.text.starts_with(prefix))
        orders.push_back({e.tick - origin, std::stoi(e.text.substr(prefix.size()))});
    }
    return orders;
  }
};

TEST_P(Em15Orders, EachOrderFliesItsStatesWithItsWeaponsForItsLength) {
  const OrderCase& c = GetParam();
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  ASSERT_FALSE(c.orders.empty());
  if (c.orders.front().chosenAt > 0) {
    Ticks(5);
    LeadTheFight(c.lead, start);
  }
  for (const Order& o : c.orders) {
    SCOPED_TRACE(o.key);
    if (o.chosenAt > 0) {
      TicksUntil(start + o.chosenAt - 1);
      EXPECT_EQ(Var("behaviorset"), 0) << "the order before has just let the boss go";
      EXPECT_NE(Var("behaviorkey"), o.key);
      Tick();
    }
    const int32_t chosen = engine_.tick();
    EXPECT_EQ(Var("behaviorkey"), o.key);
    EXPECT_EQ(WeaponsNow(), o.atStart);
    const int32_t free = PlayUntilTrue([this] { return Var("behaviorset") == 0; }, 300);
    ASSERT_GT(free, 0);
    EXPECT_EQ(free - chosen, o.freeAt);
    EXPECT_EQ(WeaponsNow(), o.atEnd);
    EXPECT_EQ(StatesFrom(engine_.log(), chosen), o.states);
    EXPECT_EQ(PartnerOrders(chosen, free), o.partner);
  }
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15Orders, ::testing::ValuesIn(orderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No script of the unit writes a pod pair's hit points after the set-up (they are 1600 each), so
// the pair's controller cannot end in the fight as the unit tunes it. Fed 0 here while the pair
// fires, it ends: the pair counts as destroyed, and the sweep's switch-off, which the other pair
// still gets, finds no controller to send it.
struct PodPairEndCase {
  const char* name;
  const char* hp[2];
  int32_t fedAt;  // ticks into the fight, while the pair fires
  const char* destroyed;
  const char* part;        // a pod of the pair
  const char* otherPart;   // a pod of the other pair, switched off at the sweep's end
  int32_t otherOff;        // its switch-off ("ACTI" 0 or 1 for the spread gun that takes over)
};
const PodPairEndCase podPairEndCases[] = {
    {"RocketPods", {"hp1", "hp5"}, 35, "rocketsdestroyed", "gt1", "gt2", 0},
    {"SpreadGunPods", {"hp2", "hp4"}, 5, "spreaddestroyed", "gt2", "gt1", 0},
};
class Em15PodPairEnd : public Em15, public ::testing::WithParamInterface<PodPairEndCase> {};

TEST_P(Em15PodPairEnd, APairFedNoHitPointsEndsItsControllerAndIsSwitchedNoMore) {
  const PodPairEndCase& c = GetParam();
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  TicksUntil(start + c.fedAt);
  ASSERT_EQ(Count(PartOrder(c.part, "ACTI", 1)), 1) << "the pair fires";
  for (const char* hp : c.hp) Var(hp) = 0;
  Tick();
  const int32_t fed = engine_.tick();
  EXPECT_EQ(Var(c.destroyed), 1);
  TicksUntil(start + 100);  // past the sweep right's end, into the sweep left
  EXPECT_EQ(FirstTickOf(PartOrder(c.part, "ACTI", 0), fed - 1), -1)
      << "no controller left to switch it off";
  EXPECT_EQ(Count(PartOrder(c.part, "ACTI", 1)), 1);
  EXPECT_EQ(FirstTickOf(PartOrder(c.otherPart, "ACTI", c.otherOff), start), start + 91)
      << "the other pair is still switched as the sweep right ends";
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15PodPairEnd, ::testing::ValuesIn(podPairEndCases),
                         area_test::CaseName);


// --- The helicopter's damage as it shows ---

// The helicopter and its effects, as its damage shows.
const area_test::HelicopterObjects helicopterObjects = {746, {762, 763, 764, 765}, 774, 775};
using area_test::DamageCase;
class Em15Damage : public Em15, public ::testing::WithParamInterface<DamageCase> {};

// Pods shot down in the first sweep right: their looks in the tick they go, a wing's 20.0 later.
TEST_P(Em15Damage, EachPodDownShowsOnItsSideAndBothOfASideBlowTheWingOff) {
  const DamageCase& c = GetParam();
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  TicksUntil(start + 5);
  for (const char* pod : c.down) PartHitPoints(pod) = 0;
  Tick();
  const int32_t down = engine_.tick();
  TicksUntil(down + 25);
  EXPECT_EQ(area_test::DamageLooks(helicopterObjects, engine_.log(), down), c.looks);
  EXPECT_EQ(Var("podsdestroyed"), static_cast<int32_t>(c.down.size()));
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15Damage,
                         ::testing::ValuesIn(area_test::DamageCases(helicopterObjects)),
                         area_test::CaseName);
TEST_F(Em15, BarrageOneAsksTheUnitForTwoHittingVolleysAndTheGunJoinsTheFight) {
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  Ticks(5);
  PartHitPoints("gt1") = 0;
  PartHitPoints("gt2") = 0;
  TicksUntil(start + 91);
  ASSERT_EQ(Var("behaviorkey"), 88);
  EXPECT_EQ(Var("gunactive") + Var("rocketsenabled") + Var("spreadleftenabled") +
                Var("spreadrightenabled"),
            0)
      << "every weapon silent for the barrage";
  // state 1, flown (10), state 5, 15.0, player two to the right, 45.0, the request
  const int32_t asked = PlayUntilTrue([this] { return Var("em15rocketstwo") == 1; }, 200);
  EXPECT_EQ(asked, start + 91 + 10 + 15 + 45);
  EXPECT_TRUE(Contains(DidOn(start + 91 + 10 + 15), PartnerTo(794)));
  Tick();
  EXPECT_EQ(Var("em15rocketstwo"), 0) << "the unit takes the request at once";
  // the unit sees the request on the tick after the fight raised it
  EXPECT_EQ(PlayUntil(State(747, 0), 40), asked + 1 + 20);
  EXPECT_EQ(Var("em15barrage"), 1);
  EXPECT_EQ(PlayUntil(State(748, 0), 40), asked + 1 + 50);
  EXPECT_EQ(Var("em15barrage"), 2);
  EXPECT_EQ(Var("helicopter_stage"), 1);
  const int32_t back = PlayUntilTrue([this] { return Var("helicopter_stage") == 2; }, 200);
  // 30.0 and 60.0, state 0 and its flight
  EXPECT_EQ(back, asked + 30 + 60 + 10);
  EXPECT_EQ(Var("barrage_1_complete"), 1);
  Ticks(400);
  EXPECT_EQ(Count(State(747, 0)), 1) << "barrage one is played once";
  EXPECT_EQ(Count(State(745, 0)), 0) << "barrage two needs all four pods";
  // the gun, wanted by every idle, first fires in the idle after the barrage, at stage 2
  EXPECT_EQ(FirstTickOf(PartOrder("gt3", "ACTI", 1)), back + 2);
}

TEST_F(Em15, BarrageTwoAfterTheLastPodBringsTheGunReticleAndStageThree) {
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  Var("barrage_1_complete") = 1;
  Var("injurycount") = 2;
  for (const char* pod : {"gt1", "gt2", "gt4", "gt5"}) PartHitPoints(pod) = 0;
  TicksUntil(start + 91);
  ASSERT_EQ(Var("behaviorkey"), 89);
  const int32_t asked = PlayUntilTrue([this] { return Var("em15rocketsthree") == 1; }, 200);
  ASSERT_GT(asked, 0);
  Tick();
  EXPECT_TRUE(Contains(Did(), Group(6, 1)));
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(em15, 0, 805, 800, 806, 22, 200, 0, 60)));
  EXPECT_EQ(PlayUntil(State(745, 0), 40), asked + 1 + 20);
  EXPECT_EQ(PlayUntil(State(744, 0), 40), asked + 1 + 50);
  const int32_t stage3 = PlayUntilTrue([this] { return Var("helicopter_stage") == 3; }, 200);
  ASSERT_GT(stage3, 0);
  EXPECT_EQ(FirstMissing(DidOn(stage3), {"SendMessage(object(755), MsgMoveToTarget, {object(746), "
                                         "mount -4, offset (0, -100, 0)})",
                                         State(755, 1)}),
            "");
  EXPECT_EQ(Var("gunvulnerable"), 1);
  Ticks(400);
  const auto states = StatesFrom(engine_.log(), stage3);
  for (const auto& [tick, state] : states) EXPECT_NE(state, 16) << "no sweep after barrage two";
  // each destroyed pod's effect set off: right outer, right inner, left inner, left outer
  for (int32_t effect : {762, 763, 764, 765}) EXPECT_GE(Count(State(effect, 1)), 1) << effect;
}


// After barrage two no sweep is chosen any more: with player one on the left nothing takes the
// boss after its idle, so the idle, still the current order, starts over on each next tick and
// plays with the boss free. Player one stepping into the middle then brings the waggle at once,
// beside the idle that is playing, with its own weapons.
TEST_F(Em15, AfterBarrageTwoTheIdleStartsOverWithTheBossFreeUntilPlayerOneIsInTheMiddle) {
  world().SetOccupants(em15, 138, engine::OccupantPlayerOne);
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  Ticks(5);
  Var("barrage_1_complete") = 1;
  for (const char* pod : {"gt1", "gt2", "gt4", "gt5"}) PartHitPoints(pod) = 0;
  const int32_t stage3 = PlayUntilTrue([this] { return Var("helicopter_stage") == 3; }, 400);
  ASSERT_GT(stage3, 0);
  // the first idle holds the boss for its 15.0 and its flight; each idle after it leaves it free
  for (int i = 1; i <= 60; ++i) {
    Tick();
    EXPECT_EQ(Var("behaviorset"), i <= 15 ? 1 : 0) << i;
  }
  EXPECT_EQ(StatesFrom(engine_.log(), stage3),
            (std::vector<std::pair<int32_t, int32_t>>{{1, 12}, {17, 12}, {33, 12}, {49, 12}}));
  EXPECT_EQ(Var("behaviorkey"), 1);
  world().SetOccupants(em15, 138, 0);
  world().SetOccupants(em15, 140, engine::OccupantPlayerOne);
  Tick();  // in the fourth idle
  const int32_t middle = engine_.tick();
  EXPECT_EQ(Var("behaviorkey"), 2);
  EXPECT_EQ(Var("behaviorset"), 1);
  EXPECT_EQ((Weapons{Var("gunactive"), Var("rocketsenabled"), Var("spreadleftenabled"),
                     Var("spreadrightenabled")}),
            (Weapons{1, 0, 1, 1}));
  Ticks(40);
  // the waggle flown; the idle beside it ends with it; then idle and waggle in turn
  EXPECT_EQ(StatesFrom(engine_.log(), middle),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {11, 12}, {27, 10}, {38, 12}}));
}

// The four hitting volleys of the two barrages: the rockets (launched 10.0 apart), the ground
// changed 30.0 after the first launch (hidden, then two shown), the impact centre, and the
// markers a player the volley hits is thrown to (player one's, the partner's).
struct Em15HittingVolley {
  int32_t first, second, hidden, shownOne, shownTwo, centre, playerMarker, partnerMarker;
};
const Em15HittingVolley hittingVolleys[4] = {
    {747, 751, 33, 63, 21, 776, 784, 780},
    {748, 752, 34, 64, 22, 778, 785, 781},
    {745, 753, 35, 65, 24, 779, 787, 783},
    {744, 754, 36, 66, 23, 777, 786, 782},
};
struct BarrageHitCase {
  const char* name;
  int barrage;             // 1 or 2: its volleys are 0 and 1, or 2 and 3
  int playerOneUnder;      // the volley whose impact player one stands in
  int playerTwoUnder;
};
const BarrageHitCase barrageHitCases[] = {
    {"BarrageOneFirstOnPlayerOne", 1, 0, 1},
    {"BarrageOneSecondOnPlayerOne", 1, 1, 0},
    {"BarrageTwoFirstOnPlayerOne", 2, 2, 3},
    {"BarrageTwoSecondOnPlayerOne", 2, 3, 2},
};
// The centre of each hitting volley, far apart from the others.
engine::Vec4 BarrageCentre(int volley) { return {1000.0f + 5000.0f * volley, 0, 0, 0}; }

// The fight with the volleys' centres and the players' markers placed, played until the unit
// asks for barrage one (two pods down) or barrage two (all four down after barrage one, the
// injury count at `injuryCount` when given): the tick it asks, or -1.
class Em15Barrage : public Em15 {
 protected:
  int32_t AskForBarrage(int barrage, std::optional<int32_t> injuryCount = std::nullopt) {
    for (int v = 0; v < 4; ++v)
      world().AddPlacement(em15, hittingVolleys[v].centre, BarrageCentre(v));
    for (int32_t marker = 780; marker <= 787; ++marker)
      world().AddPlacement(em15, marker, {marker * 100.0f, 0, 0, 0});
    if (StartFight() <= 0) return -1;
    if (barrage == 2) {
      Var("barrage_1_complete") = 1;
      if (injuryCount) Var("injurycount") = *injuryCount;
      for (const char* pod : {"gt1", "gt2", "gt4", "gt5"}) PartHitPoints(pod) = 0;
    } else {
      Ticks(5);
      PartHitPoints("gt1") = 0;
      PartHitPoints("gt2") = 0;
    }
    const char* request = barrage == 1 ? "em15rocketstwo" : "em15rocketsthree";
    return PlayUntilTrue([&] { return Var(request) == 1; }, 300);
  }
};
class Em15BarrageHits : public Em15Barrage,
                        public ::testing::WithParamInterface<BarrageHitCase> {};

// Each player stands under one volley of the barrage (the centres far apart): both volleys land
// 20.0 and 50.0 after the unit sees the request, each throws its player to his marker 29.0
// after its launch; the ground changes and the rockets go as the volley's own.
TEST_P(Em15BarrageHits, EachVolleyThrowsThePlayerUnderItToHisMarker) {
  const BarrageHitCase& c = GetParam();
  const int32_t asked = AskForBarrage(c.barrage, 2);
  ASSERT_GT(asked, 0);
  world().Player(1).record.position = BarrageCentre(c.playerOneUnder);
  world().Player(2).record.position = BarrageCentre(c.playerTwoUnder);
  TicksUntil(asked + 1 + 50 + 95);
  const int firstVolley = c.barrage == 1 ? 0 : 2;
  auto launchOf = [&](int volley) { return asked + 1 + (volley == firstVolley ? 20 : 50); };
  for (int v = firstVolley; v < firstVolley + 2; ++v) {
    SCOPED_TRACE(v);
    const Em15HittingVolley& h = hittingVolleys[v];
    const int32_t launched = launchOf(v);
    EXPECT_EQ(FirstTickOf(State(h.first, 0), asked), launched);
    EXPECT_EQ(FirstTickOf(State(h.second, 0), asked), launched + 10);
    for (const std::string& ground :
         {Group(h.hidden, 1), Group(h.shownOne, 0), Group(h.shownTwo, 0)})
      EXPECT_EQ(FirstTickOf(ground, asked), launched + 30) << ground;
    for (int32_t rocket : {h.first, h.second})
      EXPECT_EQ(FirstTickOf("RemoveObject(object(" + std::to_string(rocket) + "), 1)", asked),
                launched + 90)
          << rocket;
  }
  auto warp = [](int player, int32_t marker) {
    return "SendMessage(player" + std::to_string(player) + ", MsgWarpToPosition, position(" +
           std::to_string(marker * 100) + ", 0, 0))";
  };
  EXPECT_EQ(FirstTickOf(warp(1, hittingVolleys[c.playerOneUnder].playerMarker), asked),
            launchOf(c.playerOneUnder) + 29);
  EXPECT_EQ(FirstTickOf(warp(2, hittingVolleys[c.playerTwoUnder].partnerMarker), asked),
            launchOf(c.playerTwoUnder) + 29);
  auto warpsOf = [&](int player) {
    const std::string prefix =
        "SendMessage(player" + std::to_string(player) + ", MsgWarpToPosition";
    int n = 0;
    for (const sim::LogEntry& e : engine_.log()) n += e.tick > asked && e.text.starts_with(prefix);
    return n;
  };
  EXPECT_EQ(warpsOf(1), 1) << "each is hit once, by his own volley";
  EXPECT_EQ(warpsOf(2), 1);
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15BarrageHits, ::testing::ValuesIn(barrageHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each barrage volley's impact radius as it lands: player one standing exactly at the radius
// from its centre is thrown to his marker, player two one step further out is left alone.
struct BarrageReachCase {
  const char* name;
  int barrage;
  int32_t radii[2];
};
const BarrageReachCase barrageReachCases[] = {
    {"BarrageOne", 1, {446, 583}},
    {"BarrageTwo", 2, {562, 428}},
};
class Em15BarrageReach : public Em15Barrage,
                         public ::testing::WithParamInterface<BarrageReachCase> {};

TEST_P(Em15BarrageReach, EachVolleyReachesExactlyItsRadius) {
  const BarrageReachCase& c = GetParam();
  const int32_t asked = AskForBarrage(c.barrage);
  ASSERT_GT(asked, 0);
  for (int k = 0; k < 2; ++k) {
    const int v = (c.barrage - 1) * 2 + k;
    SCOPED_TRACE(c.radii[k]);
    TicksUntil(asked + 1 + (k == 0 ? 20 : 50) + 28);
    const engine::Vec4 centre = BarrageCentre(v);
    world().Player(1).record.position = {centre.x - c.radii[k], centre.y, 0, 0};
    world().Player(2).record.position = {centre.x, centre.y + c.radii[k] + 1, 0, 0};
    Tick();  // the volley lands
    EXPECT_TRUE(Contains(Did(), "SendMessage(player1, MsgWarpToPosition, position(" +
                                    std::to_string(hittingVolleys[v].playerMarker * 100) +
                                    ", 0, 0))"));
    for (const std::string& call : Did())
      EXPECT_FALSE(call.starts_with("SendMessage(player2, MsgWarpToPosition")) << call;
  }
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15BarrageReach, ::testing::ValuesIn(barrageReachCases),
                         area_test::CaseName);

struct GunCase {
  int32_t hp;
  int32_t destroyed;  // gundestroyed afterwards
};
const GunCase gunCases[] = {{0, 1}, {-5, 0}, {1, 0}};
class Em15Gun : public Em15, public ::testing::WithParamInterface<GunCase> {};

// The gun counts as destroyed at exactly 0; its explosion goes off for anything below 1.
TEST_P(Em15Gun, TheGunsHitPointsDecideItsExplosionAndTheExposedCockpit) {
  const GunCase& c = GetParam();
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  PartHitPoints("gt3") = c.hp;
  Tick();
  EXPECT_EQ(Var("hp3"), c.hp);
  EXPECT_EQ(Var("gundestroyed"), c.destroyed);
  const bool explodes = c.hp < 1;
  Tick();  // the explosion sees the hit points the fight has read
  EXPECT_EQ(Contains(Did(), "AttachToMount(object(762), 746, -4)"), explodes);
  Tick();
  EXPECT_EQ(Contains(Did(), State(762, 1)), explodes) << "1.0 after it is hung on the gun";
  TicksUntil(start + 91);
  EXPECT_EQ(Var("behaviorkey"), c.destroyed == 1 ? 69 : 4);
  TicksUntil(start + 140);
  EXPECT_EQ(Count("SendMessage(object(760), MsgMoveToTarget, {object(746), mount -8, offset (0, "
                  "-40, 75)})"),
            c.destroyed);
  EXPECT_EQ(Var("cockpitvulnerable"), c.destroyed) << "20.0 after the reticle";
  EXPECT_EQ(Count("AttachToMount(object(762), 746, -4)"), explodes ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15Gun, ::testing::ValuesIn(gunCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The cockpit 250 points down: the death behaviour once the running one is over, the explosions,
// the helicopter removed, and the chapter's end on the next tick.
TEST_F(Em15, TheCockpitDownKillsTheHelicopterAndTheChapterEndsWithTheStatistics) {
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  PartHitPoints("gt0") = 10000;
  Tick();
  EXPECT_EQ(Var("cockpitdestroyed"), 0) << "10000 is not below 10000";
  PartHitPoints("gt0") = 9999;
  Tick();
  EXPECT_EQ(Var("cockpitdestroyed"), 1);
  EXPECT_EQ(Var("behaviorkey"), 3) << "the sweep right finishes first";
  TicksUntil(start + 91);
  EXPECT_EQ(Var("behaviorkey"), 86);
  // each explosion thrown at an offset drawn anew: x, y and z in that order
  const Texts draw = {"RandomInt(-250, 250)", "RandomInt(-500, 0)", "RandomInt(-70, 250)"};
  EXPECT_TRUE(ContainsRun(Did(), draw));
  const int32_t removed = PlayUntil("RemoveObject(object(746), 1)", 200);
  ASSERT_GT(removed, 0);
  for (const std::string& range : draw) EXPECT_EQ(Count(range), 12) << range;
  // three rounds of four explosions 5.0 apart, then the right wing and the crash (state 4 flown)
  EXPECT_EQ(Count(State(762, 1)), 3);
  EXPECT_EQ(Count(State(765, 1)), 3);
  EXPECT_EQ(FirstMissing(All(), {"AttachToMount(object(774), 746, -8)", State(774, 1),
                                 PartOrder("gt0", "DEST", 0), State(helicopter, 4),
                                 "RemoveObject(object(746), 1)"}),
            "");
  EXPECT_EQ(removed, start + 91 + 3 * 20 + 10);
  EXPECT_EQ(Var("triggermusicend2"), 1);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"ReportGameEvent(30)", "ReportChapterEnd(4)", "ShowText(0)"}), "");
  const std::size_t mark = engine_.Mark();
  skipping = true;
  ASSERT_TRUE(RunUntilCalled("OpenScreen(\"chapterstats\")"));
  const Texts road = {
      "ShowHint(8023, 1)",
      "AwardCash(0, 2, 20000)",
      "AwardCash(1, 2, 20000)",
      "ReportGameEvent(1)",
      "ShowText(215020)",
      "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_STORY_026\", 1022)",
      "ShowText(215030)",
      "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_STORY_019\", 1022)",
      "FadeScreenLayer(11, 100, 10)",
      "RandomInt(1, 4)",
      "PrepareFistBump()",
      "RemoveObject(object(741), 1)",
      "SetCameraPosition(placement(22,801), 22, 0)",
      "SetCameraTarget(placement(22,802), 22, 0)",
      "SetCameraParam(269, 600)",
      "ShowChapterBanner(9002, 1)",
      "ShowChapterBanner(9002, 0)",
      "FadeScreenLayer(11, 0, 30)",
      "OpenScreen(\"chapterstats\")",
      "EndScriptedScene()",
  };
  EXPECT_EQ(FirstMissing(DidSince(mark), road), "");
  EXPECT_EQ(FirstTickOf("ShowChapterBanner(9002, 0)") - FirstTickOf("ShowChapterBanner(9002, 1)"),
            90);
  EXPECT_FLOAT_EQ(world().Player(1).cash, 20000.0f);
  EXPECT_FLOAT_EQ(world().Player(2).cash, 20000.0f);
  Ticks(50);
  EXPECT_EQ(Count("ReportChapterEnd(4)"), 1) << "the chapter ends once";
  // the fist bump's own camera, then its closing one
  EXPECT_TRUE(ContainsRun(All(), CameraCalls(em15, 0, 803, 804, 804, 25, 400, 0, 60)));
  EXPECT_TRUE(ContainsRun(All(), CameraCalls(em15, 0, 801, 802, 802, 25, 600, 1, 0)));
}

TEST_F(Em15, AHelicopterNeverSpawnedEndsNoChapter) {
  Ticks(300);
  EXPECT_EQ(Count("ReportChapterEnd(4)"), 0);
}

TEST_F(Em15, AHelicopterKilledOutrightEndsTheChapterWhileItStillStands) {
  Ticks(40);
  ASSERT_GT(StartEncounter(), 0);
  Ticks(5);
  world().KillInPlace(helicopter);
  Tick();
  EXPECT_EQ(FirstMissing(Did(), {"ReportGameEvent(30)", "ReportChapterEnd(4)", "ShowText(0)"}), "");
}

// --- The music ---

TEST_F(Em15, TheMusicTurnsAtTheArrivalAndAgainAfterTheBossDies) {
  TickWithMusicFlag();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"MX_EM7_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)"}));
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"MX_EM15_01\", 0)", 40), 31);
  Var("triggermusicend2") = 1;
  Tick();
  const int32_t death = engine_.tick();
  EXPECT_EQ(PlayUntil("SetMusicChannel(0, \"MX_EM15_01\", 0, 5)", 200), death + 120);
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"MX_EM11_02\", 0)", 40), death + 150);
  world().StopMusic(0);
  const int32_t last = PlayUntil("SetMusicChannel(1, \"MX_EM11_02\", 0, 5)", 400);
  EXPECT_EQ(last, death + 150 + 120 + 60);
}

// --- The trace ---

TEST_F(Em15, TheTraceNamesTheEncounterAndTheFightsWaitLines) {
  Ticks(40);
  TraceOn();
  world().FireVolume(em15, 136);
  Tick();
  EXPECT_TRUE(Contains(TraceNow(), "em15_event01_block3_line 0"))
      << ::testing::PrintToString(TraceNow());
  const int32_t start = PlayUntilTrue([this] { return Var("helicopter_stage") == 1; }, 200);
  ASSERT_GT(start, 0);
  EXPECT_TRUE(Contains(TraceNow(), "em15_proc_helicopter_long_fight_block19_line 0"))
      << ::testing::PrintToString(TraceNow());
  TicksUntil(start + 1);
  EXPECT_TRUE(Contains(TraceNow(), "em15_proc_helicopter_long_fight_block19_line 737"))
      << "the sweep right waits at its line";
}

// --- The waits ---

// em15's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::WaitTable em15EventWaits = {
    // the entry camera; the level's set-up
    {0, 1, 39, 0},
    {0, 2, 52, 0},
    {0, 2, 53, 0},
    {0, 2, 54, 0},
    {0, 2, 55, 0},
    {0, 2, 56, 0},
    {0, 2, 57, 0},
    {0, 2, 60, 0},
    {0, 2, 61, 0},
    {0, 2, 62, 0},
    {0, 2, 63, 0},
    {0, 2, 72, 30},
    // em14 hidden; the arena cameras; the encounter's start
    {1, 0, 99, 0},
    {1, 0, 101, 0},
    {1, 0, 102, 0},
    {1, 0, 103, 0},
    {1, 1, 111, 0, "setcamera ends in its tick"},
    {1, 2, 115, 0, "setcamera ends in its tick"},
    {1, 3, 124, 0},
    {1, 3, 126, 1},
    {1, 3, 131, 0},
    {1, 3, 133, 1},
    // the first rocket strikes; the two barrage pairs
    {1, 7, 161, 1},
    {1, 7, 165, 20},
    {1, 7, 167, 0},
    {1, 8, 176, 20},
    {1, 8, 180, 30},
    {1, 8, 188, 0},
    {1, 8, 191, 0},
    {1, 9, 201, 0},
    {1, 9, 203, 0},
    {1, 9, 205, 20},
    {1, 9, 209, 30},
    {1, 9, 213, 0},
    {1, 9, 215, 0},
    // the chapter's end
    {1, 10, 230, 60},
    {1, 10, 231, 0},
    {1, 10, 234, 45},
    {1, 10, 236, 0},
    {1, 10, 237, 0},
    {1, 10, 240, 0},
    {1, 10, 242, 90},
    // the music
    {2, 0, 279, 30},
    {2, 1, 290, 120},
    {2, 1, 293, 30},
    {2, 1, 295, 120},
    {2, 2, 306, 60}};

// The waits of the boss's procedures as em15 carries them along the main road: the unit's own,
// the part controllers, the damage monitor with its wing explosions and the reticles. The
// cockpit's explosion comes only off the road; the volleys, several of them in flight at once,
// print the same lines side by side, so their timed waits are judged in their own tests.
const std::vector<area_test::ProcedureWaits> em15ProcedureWaits = {
    {"helicopter_em15",
     {{0, 0, 384, 0},
      {0, 0, 385, 0},
      {0, 0, 386, 0},
      {0, 0, 387, 0},
      {0, 0, 389, 0},
      {0, 0, 390, 0},
      {0, 0, 391, 0},
      {0, 0, 392, 0},
      {0, 0, 395, 0},
      {0, 0, 396, 0},
      {0, 0, 399, 0},
      {0, 0, 401, 0}}},
    {"helicopter_long_fight",
     {// the hit points read; barrage 1; barrage 2
      {0, 0, 459, 0},
      {0, 0, 460, 0},
      {0, 12, 603, 0},
      {0, 12, 604, 0},
      {0, 12, 605, 0},
      {0, 12, 606, 15},
      {0, 12, 608, 45},
      {0, 12, 610, 30},
      {0, 12, 611, 60},
      {0, 12, 612, 0},
      {0, 12, 613, 0},
      {0, 13, 625, 0},
      {0, 13, 626, 0},
      {0, 13, 627, 0},
      {0, 13, 628, 15},
      {0, 13, 630, 45},
      {0, 13, 632, 30},
      {0, 13, 633, 60},
      {0, 13, 634, 0},
      {0, 13, 635, 0},
      {0, 13, 636, 0},
      {0, 13, 637, 0},
      // death; exposed; idle; injured
      {0, 14, 650, 0},
      {0, 14, 651, 0},
      {0, 14, 652, 0},
      {0, 14, 653, 0},
      {0, 14, 654, 0},
      {0, 14, 655, 0},
      {0, 14, 659, 0},
      {0, 14, 660, 0},
      {0, 14, 661, 0},
      {0, 15, 673, 0},
      {0, 15, 675, 0},
      {0, 15, 676, 0},
      {0, 15, 677, 20},
      {0, 15, 679, 0},
      {0, 16, 690, 0},
      {0, 16, 692, 15},
      {0, 16, 693, 0},
      {0, 17, 704, 0},
      {0, 17, 705, 0},
      {0, 17, 706, 0},
      {0, 17, 707, 0},
      // the sweeps left and right; the waggle
      {0, 18, 719, 30},
      {0, 18, 720, 0},
      {0, 18, 721, 60},
      {0, 18, 725, 0},
      {0, 19, 737, 30},
      {0, 19, 739, 0},
      {0, 19, 740, 60},
      {0, 19, 745, 0},
      {0, 20, 756, 0},
      {0, 20, 758, 0}}},
    {"rocket_flush_right",
     {{0, 0, 778, 0},
      {0, 0, 779, 0},
      {0, 0, 780, 0},
      {0, 0, 781, 60},
      {0, 0, 782, 0},
      {0, 0, 783, 0},
      {0, 1, 794, 0},
      {0, 1, 795, 0},
      {0, 1, 796, 0},
      {0, 1, 797, 60},
      {0, 1, 798, 0},
      {0, 1, 799, 1}}},
    {"final_explosion_fx",
     {{0, 0, 820, 0},
      {0, 0, 822, 5},
      {0, 0, 826, 0},
      {0, 0, 828, 5},
      {0, 0, 832, 0},
      {0, 0, 834, 5},
      {0, 0, 838, 0},
      {0, 0, 840, 5}}},
    {"em15_gun_effects", {{0, 0, 323, 0}, {0, 0, 324, 1}, {0, 0, 325, 0}}},
    {"helicopter_rocket_controller",
     {{0, 0, 255, 0},
      {0, 0, 256, 0},
      {0, 0, 257, 0},
      {0, 0, 258, 0},
      {0, 0, 259, 0},
      {0, 0, 260, 0},
      {0, 1, 267, 0},
      {0, 1, 268, 0},
      {0, 2, 277, 0},
      {0, 2, 278, 0},
      {0, 2, 279, 0},
      {0, 2, 280, 0},
      {0, 3, 295, 0},
      {0, 3, 296, 0},
      {0, 3, 297, 0},
      {0, 3, 298, 0}}},
    {"helicopter_spread_controller",
     {{0, 0, 326, 0},
      {0, 0, 327, 0},
      {0, 0, 328, 0},
      {0, 0, 329, 0},
      {0, 0, 330, 0},
      {0, 0, 331, 0},
      {0, 1, 338, 0},
      {0, 1, 339, 0},
      {0, 2, 351, 0},
      {0, 2, 352, 0},
      {0, 3, 363, 0},
      {0, 3, 364, 0},
      {0, 4, 374, 0},
      {0, 4, 375, 0},
      {0, 5, 386, 0},
      {0, 5, 387, 0},
      {0, 7, 403, 15}}},
    {"helicopter_gun_controller",
     {{0, 0, 414, 0},
      {0, 0, 415, 0},
      {0, 0, 416, 0},
      {0, 1, 429, 0},
      {0, 4, 456, 0},
      {0, 5, 471, 0}}},
    {"helicopter_cockpit_controller",
     {{0, 0, 491, 0}, {0, 0, 492, 0}, {0, 0, 493, 0}, {0, 1, 499, 0}}},
    {"helicopter_damage_state_monitor",
     {// set-up; the left side read, its pods, its states and its wing
      {0, 0, 48, 0},
      {0, 1, 58, 0},
      {0, 1, 59, 0},
      {0, 2, 66, 0},
      {0, 2, 67, 0},
      {0, 3, 78, 0},
      {0, 3, 79, 0},
      {0, 4, 97, 0},
      {0, 4, 98, 0},
      {0, 4, 99, 0},
      {0, 4, 100, 0},
      {0, 5, 108, 0},
      {0, 5, 109, 0},
      {0, 5, 110, 0},
      {0, 5, 111, 0},
      {0, 6, 119, 0},
      {0, 6, 120, 0},
      {0, 6, 121, 0},
      {0, 6, 122, 0},
      {0, 6, 123, 0},
      {0, 6, 124, 0},
      {0, 6, 125, 0},
      {0, 6, 126, 0},
      {0, 6, 127, 0},
      // the right side
      {0, 7, 135, 0},
      {0, 7, 136, 0},
      {0, 8, 143, 0},
      {0, 8, 144, 0},
      {0, 9, 155, 0},
      {0, 9, 156, 0},
      {0, 10, 174, 0},
      {0, 10, 175, 0},
      {0, 10, 176, 0},
      {0, 10, 177, 0},
      {0, 11, 185, 0},
      {0, 11, 186, 0},
      {0, 11, 187, 0},
      {0, 11, 188, 0},
      {0, 12, 196, 0},
      {0, 12, 197, 0},
      {0, 12, 198, 0},
      {0, 12, 199, 0},
      {0, 12, 200, 0},
      {0, 12, 201, 0},
      {0, 12, 202, 0},
      {0, 12, 203, 0},
      {0, 12, 204, 0}}},
    {"wing_explosion_fx",
     {{0, 0, 697, 0},
      {0, 0, 698, 0},
      {0, 0, 699, 5},
      {0, 0, 703, 0},
      {0, 0, 704, 0},
      {0, 0, 705, 5},
      {0, 0, 709, 0},
      {0, 0, 710, 0},
      {0, 0, 711, 5},
      {0, 0, 715, 0},
      {0, 0, 716, 0},
      {0, 0, 717, 5}}},
    {"targetouterturrets",
     {{0, 0, 223, 0},
      {0, 0, 224, 0},
      {0, 0, 225, 0},
      {0, 0, 226, 0},
      {0, 1, 230, 0},
      {0, 1, 231, 20},
      {0, 1, 232, 0},
      {0, 1, 233, 20},
      {0, 1, 234, 0},
      {0, 1, 235, 20},
      {0, 1, 236, 0},
      {0, 2, 241, 0}}},
    // the rocket volleys, each waiting where its own instance stands (several fly at once)
    area_test::incomingWaits, area_test::incomingWithNewCollisionWaits};

const area_test::ProcedureWaits cockpitEffectsWaits = {
    "em15_cockpit_effects", {{0, 0, 341, 0}, {0, 0, 342, 1}, {0, 0, 343, 0}}};

// The road's checks: the events' waits, the procedures' waits, and the blocks that run once
// in the unit's life (each under a once-flag nothing clears, or started by a request the fight
// raises once on this road).
const area_test::UnitWaits em15Waits = {
    em15EventWaits,
    em15ProcedureWaits,
    {{0, 2}, {1, 0}, {1, 3}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {2, 0}, {2, 1}, {2, 2}}};

// The arena with the music flag up throughout and the level's objects, terrain and units turning
// up late: the set-up and the first strikes, both players in, the encounter at volume 136, the
// boss's fight through every behaviour (the sweep right with player one in the right-hand area
// and both rocket strikes at him, the sweep left, idle, the waggle with him in the middle, injured
// for the first and third pod, barrage 1 after the second and barrage 2 after the fourth with
// their volley pairs, exposed once the gun is down, death once the cockpit is), and the chapter's
// end to the statistics screen; the music chain run to em11's track.
TEST_F(Em15, MainRoadWaitsWhereTheScriptDoes) {
  engine_.Unit(em15).stateFlags = engine::UnitFlagMusic;
  // The helicopter's parts come with hit points of their own before the controllers set theirs.
  for (const char* part : {"gt0", "gt1", "gt2", "gt3", "gt4", "gt5"}) PartHitPoints(part) = 20000;
  area_test::LateLevelData::Install(engine_);
  const auto key = [this](int32_t behaviour) {
    return PlayUntilTrue([=, this] { return Var("behaviorkey") == behaviour; }, 600);
  };
  ExpectRoad("em15", em15Waits, [&] {
    Ticks(40);
    Place(em15, em15);
    world().SetOccupants(em15, 136, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em15, 136);
    ASSERT_GT(PlayUntilTrue([this] { return Var("helicopter_stage") == 1; }, 400), 0);
    world().SetOccupants(em15, 136, 0);
    world().SetOccupants(em15, 139, engine::OccupantPlayerOne);  // the right-hand area
    ASSERT_GT(PlayUntil(State(771, 0), 400), 0) << "the rocket strikes' second";
    world().SetOccupants(em15, 139, 0);
    world().SetOccupants(em15, 140, engine::OccupantPlayerOne);  // the middle
    ASSERT_GT(key(2), 0) << "the waggle";
    world().SetOccupants(em15, 140, 0);
    PartHitPoints("gt1") = 0;
    ASSERT_GT(key(23), 0) << "injured";
    PartHitPoints("gt5") = 0;
    ASSERT_GT(PlayUntilTrue([this] { return Var("helicopter_stage") == 2; }, 600), 0);
    PartHitPoints("gt2") = 0;
    ASSERT_GT(key(23), 0) << "injured again";
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(774), MsgSwitchObject, 0)")) << "a wing off";
    PartHitPoints("gt4") = 0;
    ASSERT_GT(PlayUntilTrue([this] { return Var("helicopter_stage") == 3; }, 600), 0);
    PartHitPoints("gt3") = 0;
    ASSERT_GT(PlayUntilTrue([this] { return Var("cockpitvulnerable") == 1; }, 600), 0);
    PartHitPoints("gt0") = 9999;
    ASSERT_GT(PlayUntil("RemoveObject(object(746), 1)", 600), 0);
    skipping = true;
    ASSERT_TRUE(RunUntilCalled("OpenScreen(\"chapterstats\")"));
    world().StopMusic(0);
    ASSERT_TRUE(RunUntilCalled("SetMusicChannel(1, \"MX_EM11_02\", 0, 5)"));
    Ticks(5);
  });
  // each of the fight's voice lines heard once, on the road and the ticks played on after it
  EXPECT_EQ(
      Calls("StartVoiceLine("),
      (Texts{"StartVoiceLine(\"vo\\dialog\\em\\KETH_REACTION_BOSS_ENCOUNTER_CONFIDENT04\", 1022)",
             "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_STORY_026\", 1022)",
             "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_STORY_019\", 1022)"}));
}

// The cockpit's part brought below 1 (the engine's doing, off the main road): its explosion is
// hung on the helicopter, set off 1.0 later, and waits where the script does.
TEST_F(Em15, TheCockpitsExplosionGoesOffOnceItsPartHasNoHitPointsLeft) {
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  TraceOn();
  area_test::LateLevelData::Install(engine_);
  const std::size_t mark = engine_.Mark();
  PartHitPoints("gt0") = 0;
  ASSERT_GT(PlayUntil(State(763, 1), 20), 0);
  EXPECT_GT(engine_.tick(), FirstTickOf("AttachToMount(object(763), 746, -8)", start));
  EXPECT_EQ(Var("cockpitexplosion"), 1);
  Ticks(20);
  EXPECT_EQ(Count(State(763, 1)), 1);
  area_test::ExpectProcedureWaits(engine_.Since(mark), "em15", 1.0f, start + 1, engine_.tick(),
                                  cockpitEffectsWaits);
}

// --- The rocket strikes at player one ---

constexpr engine::Vec4 playerOneRight = {300.0f, -40.0f, 5.0f, 0.0f};
const std::string flushStarts = "SendMessage(object(772), MsgSetObjectState, 0)";

std::string OntoPlayerOne(int32_t rocket, int32_t x, int32_t y) {
  return "SendMessage(object(" + std::to_string(rocket) +
         "), MsgMoveToTarget, {player1, mount 0, "
         "offset (" +
         std::to_string(x) + ", " + std::to_string(y) + ", 0)})";
}
Texts WarpedOntoPlayerOne(int32_t rocket, int32_t unit) {
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(object(" + std::to_string(rocket) +
              "), MsgWarpToPosition, position(300, -40, 5))",
          "SetObjectUnit(object(" + std::to_string(rocket) + "), " + std::to_string(unit) + ")"};
}

// Player one in the right-hand area as the first sweep right ends: two rockets (772 and 770)
// aimed at a drawn spot near him, 60.0 apart; then two (773 and 771) warped onto where he stands,
// into the unit he stands in, 60.0 apart; 1.0 later the run is over.
TEST_F(Em15, TheSweepRightSendsTwoRocketStrikesAtPlayerOneInTheRightHandArea) {
  world().Player(1).record.position = playerOneRight;
  world().SetOccupants(em15, 139, engine::OccupantPlayerOne);
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  const int32_t first = PlayUntil(flushStarts, 200);
  EXPECT_EQ(first, start + 30 + 60) << "as the sweep right's 60.0 ends";
  const int32_t x = Var("rocketrandx"), y = Var("rocketrandy");
  EXPECT_GE(x, -200);
  EXPECT_LT(x, 200);
  EXPECT_TRUE(
      ContainsRun(Did(), {"RandomInt(-200, 200)", "RandomInt(-200, 200)", OntoPlayerOne(772, x, y),
                          OntoPlayerOne(770, x, y), flushStarts}));
  Place(em14, em15);  // player one steps back into em14's doorway, still in the area
  TicksUntil(first + 60);
  EXPECT_TRUE(ContainsRun(Did(), Joined({{State(770, 0)},
                                         WarpedOntoPlayerOne(773, em14),
                                         WarpedOntoPlayerOne(771, em14),
                                         {State(773, 0)}})));
  TicksUntil(first + 120);
  EXPECT_TRUE(Contains(Did(), State(771, 0)));
  EXPECT_EQ(Var("rocket_flush_right_active"), 1);
  Tick();
  EXPECT_EQ(Var("rocket_flush_right_active"), 0) << "1.0 later the run is over";
  EXPECT_EQ(Var("rocket_flush_right_first_strike"), 0);
  Ticks(5);
  EXPECT_EQ(Count(flushStarts), 1);
  EXPECT_EQ(Count(State(771, 0)), 1);
}

// Where player one stands as the first sweep right ends and during its strikes: the strikes
// that come (0, 1 or 2).
struct FlushCase {
  const char* name;
  int32_t areaAtTheStart;  // the area volume player one stands in first, 0 for none
  int32_t areaAfter;       // the one he moves into once the first strike is on its way
  int32_t strikes;
};
const FlushCase flushCases[] = {
    {"NoAreaNoStrike", 0, 0, 0},
    {"TheLeftAreaNoStrike", 138, 138, 0},
    {"StayingRightBothStrikes", 139, 139, 2},
    {"LeavingForTheMiddleBetweenTheStrikesOnlyTheFirst", 139, 140, 1},
};
class Em15Flush : public Em15, public ::testing::WithParamInterface<FlushCase> {};

TEST_P(Em15Flush, OnlyPlayerOneStayingInTheRightHandAreaDrawsBothStrikes) {
  const FlushCase& c = GetParam();
  world().Player(1).record.position = playerOneRight;
  if (c.areaAtTheStart != 0)
    world().SetOccupants(em15, c.areaAtTheStart, engine::OccupantPlayerOne);
  const int32_t start = StartFight();
  ASSERT_GT(start, 0);
  TicksUntil(start + 95);
  if (c.areaAfter != c.areaAtTheStart) {
    world().SetOccupants(em15, c.areaAtTheStart, 0);
    world().SetOccupants(em15, c.areaAfter, engine::OccupantPlayerOne);
  }
  TicksUntil(start + 220);
  EXPECT_EQ(Count(flushStarts), c.strikes >= 1 ? 1 : 0);
  EXPECT_EQ(Count(State(773, 0)), c.strikes >= 2 ? 1 : 0);
  EXPECT_EQ(Var("rocket_flush_right_first_strike"), 0) << "the run is over either way";
  EXPECT_EQ(Var("rocket_flush_right_active"), 0);
}
INSTANTIATE_TEST_SUITE_P(Em15, Em15Flush, ::testing::ValuesIn(flushCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em15, AnotherEventVersionOnlyPrintsTheVersionMessage) {
  ExpectOnlyTheVersionMessage("em15");
}

}  // namespace
