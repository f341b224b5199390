// em7, the street of the first helicopter fight, loaded from em_scripts.so and played in the
// stand-in engine: the arrival, the street fight at volume 58, the rocket street, the helicopter
// spawned after volume 55 and its short fight (waggles and sweeps, the barrage once two pods are
// gone, the retreat once all four are), the reward and the fist bump to em8, and the music.
#include <functional>
#include <map>
#include <set>

#include "tests/areas/em/helicopter_looks.h"
#include "tests/areas/em/procedure_waits.h"
#include "tests/areas/late_level_data.h"
#include "tests/areas/unit_play.h"

namespace {

using area_test::CameraCalls;
using area_test::Contains;
using area_test::ContainsRun;
using area_test::Joined;
using area_test::PrintTo;
using area_test::Texts;
// em7 is the unit under test. In the arrival cases, em6 is where the player who has not come in
// yet stands. em8 is the unit the fist bump sends both players to, and SetUp adds it to the world.
constexpr int32_t em7 = engine::unit::em7;
constexpr int32_t em6 = engine::unit::em6;
constexpr int32_t em8 = engine::unit::em8;

// Variables of the unit the tests look at.
constexpr int32_t unit_camera = 349, helidefeated = 360, em7combattwo = 361,
                  em7helicopterrocketbarrage = 363, bossdown = 364, mxpass2 = 369,
                  triggermusicend = 370, rocketsvulnerable = 379, spreadvulnerable = 380,
                  behaviorkey = 381, helicopter_stage = 384, podsdestroyed = 385, behaviorset = 386,
                  barrage_1_complete = 387, gunactive = 388, rocketsenabled = 389,
                  g_camerastate1 = 390, g_camerastate2 = 391;

// One number serves as both the helicopter's placement and its object. SetUp adds it as a
// placement and as an object that is not live. The unit spawns it with
// SpawnPlacement(placement(10,344)) 60 ticks after volume 55. IsHelicopter, Story and StatesFrom
// all key on this number.
constexpr int32_t helicopter = 344;
// The arrival switches this object on with MsgSwitchObject. Killing it in the world makes the unit
// log CollectPickup(7).
constexpr int32_t moneyObject = 389;
// Each rocket is added to em7 both as an object and as a placement. The street volleys pair one
// rocket from each half of the list, e.g. 317 with 339 and 318 with 338. The barrage pairs 316
// with 333, 323 with 332 and 326 with 329.
constexpr int32_t rocketObjects[] = {316, 317, 318, 319, 320, 321, 322, 323, 326,
                                     329, 332, 333, 334, 335, 336, 337, 338, 339};
// These are all the terrain groups the unit touches. 2 and 3 are hidden at the arrival and shown
// by volumes 58 and 59. 31 to 38 and 41 are the intact grounds the volleys hide, and 51 to 53 and
// 61 to 72 the smashed grounds they show. 4 is hidden once the boss is down.
constexpr int32_t groups[] = {2,  3,  4,  31, 32, 33, 34, 35, 36, 37, 38, 41, 51, 52,
                              53, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72};

// The stand-in helicopter: busy for `flightTicks` ticks from each state it is sent, as the
// engine's helicopter is while it flies the move a state plays.
sim::Engine* flying = nullptr;
// The number of ticks the helicopter counts as busy after each state it is sent. SetUp resets it
// to 10 for every test. Some tests set it to 0 (never busy) or 1 (quick moves) before they play.
int32_t flightTicks = 10;
// The first tick on which the helicopter is no longer busy. It stays 0 until a state is sent, so
// HelicopterBusy answers idle until then.
int32_t busyUntil = 0;
// The engine's own SendMessage and IsObjectBusy entries, copied by SetUp before it overwrites
// their slots. The wrappers call through these copies so every call still reaches the log. Copying
// them after the overwrite would make each wrapper call itself.
engine::ServiceSlot loggedSendMessage, loggedIsObjectBusy;

// Matches by address against the helicopter's record in the world that `flying` points at, and
// answers false while that world has no helicopter object. SetUp must have set `flying` before any
// service call reaches here.
bool IsHelicopter(engine::GameObject* o) {
  const sim::ObjectState* heli = flying->world().Object(helicopter);
  return heli != nullptr && o == &heli->record;
}
// Forwards the message to the saved service first, so the log and the world see it as they would
// without the wrapper. Only then does it start a flight if the message sets the helicopter's
// state: sent on tick 100 with flightTicks 10, busyUntil becomes 110. Each later state message
// restarts the count from its own tick.
void SendToFlyingHelicopter(engine::GameObject* target, uint32_t code, engine::Word argument) {
  reinterpret_cast<void (*)(engine::GameObject*, uint32_t, engine::Word)>(loggedSendMessage)(
      target, code, argument);
  if (code == engine::MsgSetObjectState && IsHelicopter(target))
    busyUntil = flying->tick() + flightTicks;
}
// Always calls the saved service so the query is still logged, but for the helicopter it returns
// the flight's answer instead. With busyUntil 110 it reports busy on ticks 100 to 109 and idle
// from 110. With flightTicks 0, busyUntil equals the sending tick, so the helicopter is never
// busy. Every other object gets the saved service's answer unchanged.
int32_t HelicopterBusy(engine::GameObject* o, int32_t zero) {
  const int32_t answer =
      reinterpret_cast<int32_t (*)(engine::GameObject*, int32_t)>(loggedIsObjectBusy)(o, zero);
  return IsHelicopter(o) ? (flying->tick() < busyUntil ? 1 : 0) : answer;
}

// A volley into the street: its two rockets, launched 10.0 apart; 30.0 after the first the
// intact ground hidden and the smashed ground shown; 90.0 after it both rockets removed.
struct Volley {
  // The rocket launched on the volley's own tick.
  int32_t first;
  // The rocket launched 10 ticks after the first.
  int32_t second;
  // The intact ground group, hidden on the impact tick.
  int32_t hidden;
  // The smashed ground groups, shown on that same tick. The street's volleys show one and the
  // barrage's volleys show two.
  std::vector<int32_t> shown;
};

// Each test starts from em7 with both players in it. Every placement, object, volume and terrain
// group the script touches is present, and the helicopter's services are wrapped so that it stays
// busy while it flies each state it is sent.
class Em7 : public ::testing::Test, public area_test::UnitPlay {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(EM_SCRIPTS, "em7", em7));
    sim::World& w = world();
    w.AddUnit(em8);
    // The two start markers carry the positions the arrival warps the players to: warps expects
    // player one at 100,10 and player two at 200,20.
    w.AddPlacement(em7, 375, {100, 10, 0, 0});
    w.AddPlacement(em7, 376, {200, 20, 0, 0});
    // The camera, fall and barrage-hit markers, placed without a position.
    for (int32_t marker :
         {371, 372, 373, 384, 385, 386, 387, 397, 398, 399, 400, 401, 402, 403, 404, 406})
      w.AddPlacement(em7, marker);
    // The barrage's three impact centres start far from both players, so a barrage in a test that
    // never moves them hits no one. The barrage tests place the centres again at their own spots.
    for (int32_t centre : {381, 382, 383}) w.AddPlacement(em7, centre, {9000, 9000, 0, 0});
    w.AddObject(moneyObject, engine::KindSwitchByMessage);
    w.AddObject(315).record.position = {5000, 5000, 0, 0};  // the power-up, out of reach
    // 345 to 348 are mounted on the helicopter as the fight is set up, and 343 is switched on as
    // the reticles come alive.
    for (int32_t n : {340, 341, 342, 343, 345, 346, 347, 348}) w.AddObject(n);
    // The wings are switched on when mounted and off when they fall; they are created with the
    // switch-by-message kind.
    for (int32_t wing : {353, 354}) w.AddObject(wing, engine::KindSwitchByMessage);
    for (int32_t rocket : rocketObjects) {
      w.AddObject(rocket);
      w.AddPlacement(em7, rocket);
    }
    // The placement the unit spawns the helicopter from; the object itself is added on the next
    // line.
    w.AddPlacement(em7, helicopter);
    w.AddObject(helicopter).live = false;  // spawned by the unit
    // All eight volumes from 55 to 62, the ones the tests fire or fill with players.
    for (int32_t volume = 55; volume <= 62; ++volume) w.AddVolume(em7, volume);
    for (int32_t group : groups) w.AddTerrainGroup(em7, group);
    // Both players start in em7; the arrival cases move one of them back out before the first
    // tick.
    Place(em7, em7);

    // The wrappers read these globals, which live for the whole process. Resetting them here keeps
    // a test from inheriting the previous test's busy window or flight length.
    flying = &engine_;
    busyUntil = 0;
    flightTicks = 10;
    // The slots are taken by reference, so the assignments below replace the entries in the
    // engine's own table.
    auto& slots = engine_.services().slots;
    engine::ServiceSlot& send =
        slots[engine::SlotIndex(static_cast<int>(engine::Service::SendMessage))];
    engine::ServiceSlot& busy =
        slots[engine::SlotIndex(static_cast<int>(engine::Service::IsObjectBusy))];
    // These copies must be taken before the two assignments below overwrite the slots.
    loggedSendMessage = send;
    loggedIsObjectBusy = busy;
    // From here on, every SendMessage and IsObjectBusy call the unit makes passes through the two
    // wrappers.
    send = reinterpret_cast<engine::ServiceSlot>(&SendToFlyingHelicopter);
    busy = reinterpret_cast<engine::ServiceSlot>(&HelicopterBusy);
  }

  // Returns a reference to the part's "HITP" entry in the helicopter's part attributes; the map's
  // operator[] creates the entry if the part has none. Writing 0 through it is how the tests shoot
  // a pod down. The helicopter object must exist, which SetUp ensures.
  int32_t& PartHitPoints(const char* part) {
    return world().Object(helicopter)->partAttributes[{part, "HITP"}];
  }
  // Zeroes each named part's hit points at once. The unit sees the change only on a later tick, so
  // podsdestroyed moves after the next Tick.
  void DestroyPods(std::initializer_list<const char*> parts) {
    for (const char* part : parts) PartHitPoints(part) = 0;
  }
  // Plays until `done` holds after a tick, at most `limit` ticks; the tick it held on, or -1.
  int32_t PlayUntilTrue(const std::function<bool()>& done, int limit = 3000) {
    // The condition is checked only after each tick. A condition already true on entry still costs
    // one tick and returns that tick's number.
    for (int i = 0; i < limit; ++i) {
      Tick();
      if (done()) return engine_.tick();
    }
    // Callers use ASSERT_GT(..., 0) on this result to stop a test whose condition never came.
    return -1;
  }
  // Volume 55 fires on the next tick; that tick.
  int32_t FireVolume55() {
    world().FireVolume(em7, 55);
    Tick();
    // The helicopter tests count their timings from this tick: the spawn at +60, the first state
    // at +61 and the fight's first waggle at +81.
    return engine_.tick();
  }
  // The volley's rockets launched from `launched` on, its ground changed and its rockets
  // removed on time (`impact` after the launch for the ground).
  void ExpectVolley(const Volley& v, int32_t launched, int32_t impact = 30) {
    // When an expectation fails, the volley is named by its first rocket, since several volleys
    // are checked in one test.
    SCOPED_TRACE(v.first);
    auto launch = [](int32_t rocket) {
      return "SendMessage(object(" + std::to_string(rocket) + "), MsgSetObjectState, 0)";
    };
    auto ground = [](int32_t group, int hidden) {
      return "SetTerrainGroupHidden(group(10," + std::to_string(group) + "), " +
             std::to_string(hidden) + ")";
    };
    auto removal = [](int32_t rocket) {
      return "RemoveObject(object(" + std::to_string(rocket) + "), 1)";
    };
    // The search is given launched - 1 so the launch tick itself is covered. Each call must first
    // appear on exactly its tick, not merely somewhere after it.
    EXPECT_EQ(FirstTickOf(launch(v.first), launched - 1), launched);
    // Example: a volley launched on tick 200 fires its second rocket on 210.
    EXPECT_EQ(FirstTickOf(launch(v.second), launched - 1), launched + 10);
    // With the default impact of 30, that volley hides its intact ground on tick 230 and shows its
    // smashed ground on the same tick.
    EXPECT_EQ(FirstTickOf(ground(v.hidden, 1), launched - 1), launched + impact);
    for (int32_t group : v.shown)
      EXPECT_EQ(FirstTickOf(ground(group, 0), launched - 1), launched + impact) << group;
    // Both rockets are removed 60 ticks after the ground changes, on tick 290 in that example.
    EXPECT_EQ(FirstTickOf(removal(v.first), launched - 1), launched + impact + 60);
    EXPECT_EQ(FirstTickOf(removal(v.second), launched - 1), launched + impact + 60);
  }
  // The fight's notable calls, by tick counted from `origin`.
  std::map<int32_t, Texts> Story(int32_t origin, int32_t last) {
    // The state messages are matched without their state number, so every state the helicopter is
    // sent is kept. Of the rocket launches, only the barrage's three are kept. The vector is built
    // once, on the first call.
    static const std::vector<std::string> notable = {
        "SpawnPlacement(placement(10,344))",
        "SendMessage(object(344), MsgSetObjectState",
        "NotifyHelicopterRetreat",
        "RemoveObject(object(344)",
        "ShowHint(",
        "AwardCash(",
        "GoToUnit(",
        "SendMessage(object(316), MsgSetObjectState, 0)",
        "SendMessage(object(323), MsgSetObjectState, 0)",
        "SendMessage(object(326), MsgSetObjectState, 0)"};
    std::map<int32_t, Texts> story;
    // Both ends are inclusive, and keys count ticks after `origin`. A tick with no notable call
    // gets no key, so a story compared with EXPECT_EQ must list every notable call in the range
    // and nothing more. A call that matched two prefixes would be listed twice.
    for (int32_t tick = origin; tick <= last; ++tick) {
      for (const std::string& call : DidOn(tick)) {
        for (const std::string& n : notable) {
          if (call.starts_with(n)) story[tick - origin].push_back(call);
        }
      }
    }
    return story;
  }
};

// An attribute of a named part of the helicopter set, as the call log shows it.
std::string PartOrder(const std::string& part, const std::string& code, int32_t value) {
  // Example: PartOrder("gt1", "HITP", 1600) builds SendMessage(object(344), MsgSetPartAttribute,
  // part("gt1", "HITP", 1600)).
  return "SendMessage(object(344), MsgSetPartAttribute, part(\"" + part + "\", \"" + code + "\", " +
         std::to_string(value) + "))";
}

// --- The arrival ---

TEST(Em7Module, VariableTableNumbersTheUnitsVariablesFrom339) {
  // Each variable's number is 339 plus its place in this list, and the constants at the top come
  // from it. helidefeated is the 22nd name, 339 + 21 = 360, and unit_camera is the 11th, 339 + 10
  // = 349.
  area_test::ExpectConsecutiveVariables(EM_SCRIPTS, "em7", 339,
                                        {"em7_heli_rocket_life",
                                         "em7_heli_spreadgun_life",
                                         "em7_heli_gun_life",
                                         "em7_heli_cockpit_life",
                                         "em7_estimated_dps_per_player",
                                         "em7_estimated_dps_total",
                                         "em7_heli_rocket_hp",
                                         "em7_heli_spreadgun_hp",
                                         "em7_heli_gun_hp",
                                         "em7_heli_cockpit_hp",
                                         "unit_camera",
                                         "vohandle",
                                         "ani_money_register",
                                         "ani_money_high01_pickup",
                                         "em7combat01finished",
                                         "em7combat01",
                                         "em7combat01wavetwo",
                                         "em7rocketarea",
                                         "em7rocketsone",
                                         "em7rocketstwo",
                                         "em7rocketsthree",
                                         "helidefeated",
                                         "em7combattwo",
                                         "em7rocketsfour",
                                         "em7helicopterrocketbarrage",
                                         "bossdown",
                                         "powerup1",
                                         "mxguard1",
                                         "mxpass1",
                                         "mxguard2",
                                         "mxpass2",
                                         "triggermusicend",
                                         "mxguard3",
                                         "idle",
                                         "waggle",
                                         "sweep_right",
                                         "sweep_left",
                                         "barrage_1",
                                         "barrage_2",
                                         "retreat",
                                         "rocketsvulnerable",
                                         "spreadvulnerable",
                                         "behaviorkey",
                                         "injurycount",
                                         "basicbehaviorkey",
                                         "helicopter_stage",
                                         "podsdestroyed",
                                         "behaviorset",
                                         "barrage_1_complete",
                                         "gunactive",
                                         "rocketsenabled",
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
                                         "spreadleftenabled",
                                         "spreadleftisactive",
                                         "spreadrightenabled",
                                         "spreadrightisactive",
                                         "spreaddestroyed",
                                         "guninitialized",
                                         "hp3",
                                         "gunvulnerable",
                                         "gunisactive",
                                         "gunidletimer",
                                         "gunidletimermax",
                                         "guntimer",
                                         "guntimermax",
                                         "cockpitinitialized",
                                         "hp0",
                                         "cockpitvulnerable",
                                         "barrage_hit_player_active",
                                         "barrage_hit_partner_active",
                                         "fellintosignalbarrage",
                                         "player_hit_by_mortar",
                                         "partner_hit_by_mortar",
                                         "randomx",
                                         "randomy",
                                         "randomz",
                                         "play",
                                         "killwatcher"});
}

// The arrival's warps in order: for each player, a position parameter, the warp to his start
// marker, and moving him into unit 10, the number the log gives em7. The fade-in comes last. The
// log shows three of the four coordinates that SetUp gave the markers.
const Texts warps = {"MakePositionParam(scratchPosition)",
                     "SendMessage(player1, MsgWarpToPosition, position(100, 10, 0))",
                     "SetObjectUnit(player1, 10)",
                     "MakePositionParam(scratchPosition)",
                     "SendMessage(player2, MsgWarpToPosition, position(200, 20, 0))",
                     "SetObjectUnit(player2, 10)",
                     "FadeScreenLayer(10, 0, 15)"};
// The seventeen groups the arrival hides. Group 4 and the intact grounds 31 to 38 and 41 are not
// among them, so they stay as SetUp added them.
Texts StreetGroupsHidden() {
  Texts hidden;
  for (int32_t group : {2, 3, 51, 52, 53, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72})
    hidden.push_back("SetTerrainGroupHidden(group(10," + std::to_string(group) + "), 1)");
  return hidden;
}

struct ArrivalCase {
  const char* what;
  int32_t one, two;  // the units the players stand in
  // The partner's entry camera follows on the next tick; the test finds that player as 3 - view.
  int view;          // the player whose entry camera comes first
};
// In the second case player one is still in em6, so player two alone brings the arrival and his
// camera comes first.
const ArrivalCase arrivalCases[] = {
    {"player one first", em7, em6, 1},
    {"player two alone first", em6, em7, 2},
};

class Em7Arrival : public Em7, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Em7Arrival, TheFirstPlayerInBringsBothToTheirStartsAndThePartnersTalk) {
  const ArrivalCase& c = GetParam();
  Place(c.one, c.two);
  Tick();
  // The first player's entry camera must be followed directly by both players' warps and the
  // fade-in.
  const Texts camera = CameraCalls(em7, c.view, 397, 398, 398, 25, 200, 1, 60);
  EXPECT_TRUE(ContainsRun(Did(), Joined({camera, warps}))) << "both players warped";
  EXPECT_EQ(world().Player(1).record.unitNumber, em7);
  EXPECT_EQ(world().Player(2).record.unitNumber, em7);
  Tick();
  // 3 - c.view maps 1 to 2 and 2 to 1.
  EXPECT_EQ(Did(), CameraCalls(em7, 3 - c.view, 397, 398, 398, 25, 200, 1, 60))
      << "the partner's entry camera once he is in";
  // Whichever player came first, tick 16 holds the money switch, the street ground hidden, the end
  // of the scripted scene and DORVA's first line.
  TicksUntil(16);
  EXPECT_EQ(Did(), Joined({{"SendMessage(object(389), MsgSwitchObject, 1)"},
                           StreetGroupsHidden(),
                           {"EndScriptedScene()", "OpenScreen(\"em\")", "ShowText(207010)",
                            "StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_OBJ_033\", 1010)",
                            "PlayVoiceLine(1)"}}));
  // KETH's line must come within the next 10 ticks, and strictly after tick 16.
  const int32_t keth = PlayUntil("StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_OBJ_008\", 1010)", 10);
  EXPECT_GT(keth, 16) << "KETH answers once DORVA's line has ended";
  Ticks(100);
  EXPECT_EQ(Count("FadeScreenLayer(10, 0, 15)"), 1) << "the arrival runs once";
  EXPECT_EQ(Count("OpenScreen(\"em\")"), 2);
}
// Case descriptions contain spaces, which parameterised test names cannot hold, so the names are
// built from the case index.
INSTANTIATE_TEST_SUITE_P(Em7, Em7Arrival, ::testing::ValuesIn(arrivalCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Within the first three ticks, both pickups are registered once each.
TEST_F(Em7, MoneyIsRegisteredAsPlayerOneIsInAndTheFirstPickupCollectedOnce) {
  Ticks(3);
  EXPECT_EQ(Count("RegisterPickup(7)"), 1);
  EXPECT_EQ(Count("RegisterPickup(8)"), 1);
  // Killing the money object collects pickup 7 and never pickup 8.
  world().KillObject(moneyObject);
  Ticks(3);
  EXPECT_EQ(Count("CollectPickup(7)"), 1);
  EXPECT_EQ(Count("CollectPickup(8)"), 0) << "the second pickup is never collected";
}

// --- The street ---

TEST_F(Em7, Volume58StartsTheStreetFightWhoseEndHidesItsGroundAgain) {
  // The 20 ticks take play past the arrival's tick 16 before the volume fires.
  Ticks(20);
  world().FireVolume(em7, 58);
  Tick();
  // Group 2, hidden at the arrival, is shown as the first two waves start.
  EXPECT_EQ(Did(),
            (Texts{"StartWave(70)", "StartWave(71)", "SetTerrainGroupHidden(group(10,2), 0)"}));
  world().ClearWave(70);
  Ticks(3);
  EXPECT_EQ(Count("StartWave(72)"), 0) << "both first waves must be cleared";
  world().ClearWave(71);
  Tick();
  // The second pair of waves and wave 760 start on the tick that wave 71 is cleared, once both of
  // the first waves are done.
  EXPECT_EQ(Did(), (Texts{"StartWave(72)", "StartWave(73)", "StartWave(760)"}));
  world().ClearWave(72);
  world().ClearWave(73);
  Tick();
  const int32_t cleared = engine_.tick();
  TicksUntil(cleared + 40);
  // Counted from the tick waves 72 and 73 are cleared, the ground is hidden 30 ticks later
  // although wave 760 is never cleared.
  EXPECT_EQ(FirstTickOf("SetTerrainGroupHidden(group(10,2), 1)", cleared), cleared + 30)
      << "wave 760 is not waited for";
  EXPECT_TRUE(world().Group(em7, 2)->hidden);
}

TEST_F(Em7, FightCameraAtVolume58UntilTheFightIsOverThenTheStreetCameraBack) {
  Ticks(20);
  // After the arrival, player one's camera state is 1.
  ASSERT_EQ(Var(g_camerastate1), 1);
  // Player one stands in volume 58 without the volume firing, which is enough to give him the
  // fight camera.
  world().SetOccupants(em7, 58, engine::OccupantPlayerOne);
  Tick();
  // The fight camera uses markers 399 and 400 and moves player one's state to 2.
  EXPECT_EQ(Did(), CameraCalls(em7, 1, 399, 400, 400, 25, 200, 0, 60));
  EXPECT_EQ(Var(g_camerastate1), 2);
  Tick();
  EXPECT_EQ(Did(), Texts{}) << "once per visit of the camera state";

  // All four waves are fired and cleared, which ends the fight; the 30 further ticks cover the
  // wait before the street camera returns.
  world().FireVolume(em7, 58);
  Tick();
  world().ClearWave(70);
  world().ClearWave(71);
  Tick();
  world().ClearWave(72);
  world().ClearWave(73);
  Tick();
  Ticks(30);
  // Player one gets the street camera on markers 397 and 398 again, and his state goes back to 1.
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(em7, 1, 397, 398, 398, 25, 200, 0, 60)));
  EXPECT_EQ(Var(g_camerastate1), 1);
  EXPECT_EQ(Var(g_camerastate2), 1) << "player two kept his camera state";
  Tick();
  EXPECT_EQ(Did(), Texts{}) << "the fight camera is not polled once the fight is over";
}


// A player stepping into a camera volume of the street gets its camera and camera state.
const area_test::VolumeCameraCase volumeCameraCases[] = {
    {"FightPlayerTwo", 58, engine::OccupantPlayerTwo,
     CameraCalls(em7, 2, 399, 400, 400, 25, 200, 0, 60), 2},
    {"RocketStreetPlayerOne", 59, engine::OccupantPlayerOne,
     CameraCalls(em7, 1, 401, 402, 402, 25, 200, 0, 60), 3},
    {"RocketStreetPlayerTwo", 59, engine::OccupantPlayerTwo,
     CameraCalls(em7, 2, 401, 402, 402, 25, 200, 0, 60), 3},
    {"HelicopterPlayerTwo", 55, engine::OccupantPlayerTwo,
     CameraCalls(em7, 2, 403, 406, 404, 25, 200, 0, 60), 4},
};
// Each case gives a name, a volume, the player put in it, the camera calls he should get and the
// camera state that follows.
class Em7VolumeCamera : public Em7,
                        public ::testing::WithParamInterface<area_test::VolumeCameraCase> {};

TEST_P(Em7VolumeCamera, APlayerInTheVolumeGetsItsCamera) {
  ExpectVolumeCamera(em7, GetParam());
}
// CaseName takes the test names from the cases' own names.
INSTANTIATE_TEST_SUITE_P(Em7, Em7VolumeCamera, ::testing::ValuesIn(volumeCameraCases),
                         area_test::CaseName);
struct RocketStreetCase {
  int32_t volume;
  // Expected in this order on the tick the volume fires.
  Texts fired;        // on the tick it fires
  // The ticks from the first volley's launch to the second's.
  int32_t gap;        // to the second volley
  // The first volley launches on the firing tick and the second `gap` ticks later.
  Volley volleys[2];  // launched on that tick and `gap` later
};
// Volume 59 also shows group 3, starts waves 74 to 76 and launches 317. Volume 57 sends its second
// volley 20 ticks after its first; the other two volumes wait 30.
const RocketStreetCase rocketStreetCases[] = {
    {59,
     {"SetTerrainGroupHidden(group(10,3), 0)", "StartWave(74)", "StartWave(75)", "StartWave(76)",
      "SendMessage(object(317), MsgSetObjectState, 0)"},
     30,
     {{317, 339, 31, {61}}, {318, 338, 32, {62}}}},
    {57,
     {"StartWave(76)", "StartWave(77)", "SendMessage(object(319), MsgSetObjectState, 0)"},
     20,
     {{319, 337, 33, {63}}, {320, 336, 34, {64}}}},
    {56,
     {"StartWave(77)", "SendMessage(object(321), MsgSetObjectState, 0)"},
     30,
     {{321, 335, 35, {65}}, {322, 334, 36, {66}}}},
};

// The three volumes fire one after another in a single test, so each starts from the street the
// previous one left.
TEST_F(Em7, EachRocketVolumeStartsItsWavesAndTwoVolleys) {
  Ticks(20);
  for (const RocketStreetCase& c : rocketStreetCases) {
    SCOPED_TRACE(c.volume);
    world().FireVolume(em7, c.volume);
    Tick();
    const int32_t fired = engine_.tick();
    EXPECT_EQ(Did(), c.fired);
    // The second volley's rockets go at fired + gap + 90, which the 120 ticks cover.
    TicksUntil(fired + c.gap + 120);
    ExpectVolley(c.volleys[0], fired);
    ExpectVolley(c.volleys[1], fired + c.gap);
  }
  EXPECT_EQ(Count("StartWave(76)"), 2) << "volumes 59 and 57 both start wave 76";
  EXPECT_EQ(Count("StartWave(77)"), 2) << "volumes 57 and 56 both start wave 77";
  // After volume 56's second volley, intact group 36 is hidden, smashed group 66 is shown and
  // rocket 334 is removed.
  EXPECT_TRUE(world().Group(em7, 36)->hidden);
  EXPECT_FALSE(world().Group(em7, 66)->hidden);
  EXPECT_TRUE(world().Object(334)->gone);
}

// --- The helicopter ---

TEST_F(Em7, TheHelicopterComes60AfterVolume55WhateverTheStreetFightsAreDoing) {
  Ticks(20);
  const int32_t fired = FireVolume55();
  EXPECT_EQ(Var(em7combattwo), 1);
  // Nothing is spawned on volume 55's own tick.
  EXPECT_EQ(FirstTickOf("SpawnPlacement(placement(10,344))"), -1);
  EXPECT_EQ(PlayUntil("SpawnPlacement(placement(10,344))", 100), fired + 60);
  Tick();
  // The spawn is followed on the next tick by the helicopter's first state, 0.
  EXPECT_TRUE(ContainsRun(Did(), {"SendMessage(object(344), MsgSetObjectState, 0)"}));
  // Volume 55 on its own never starts the street fight's first wave.
  EXPECT_EQ(Count("StartWave(70)"), 0);
}

// The set-up of the fight, from the helicopter's first state to the start of the fight.
TEST_F(Em7, TheHelicopterIsSetUpWithItsPodsSeededBeforeTheyAreMadeVulnerable) {
  Ticks(20);
  const int32_t fired = FireVolume55();
  // The tick after the spawn. State 0 is its first call, followed by the pods' and the cockpit's
  // hit points and a part setting.
  TicksUntil(fired + 61);
  const Texts firstTick = Did();
  ASSERT_FALSE(firstTick.empty());
  EXPECT_EQ(Texts(firstTick.begin(), firstTick.begin() + 1),
            Texts{"SendMessage(object(344), MsgSetObjectState, 0)"});
  for (const std::string& seeded :
       {PartOrder("gt1", "HITP", 1600), PartOrder("gt2", "HITP", 1600), PartOrder("gt3", "HITP", 1),
        PartOrder("gt0", "HITP", 10001), std::string("SetObjectPart(object(344), 8, 0)")})
    EXPECT_TRUE(Contains(firstTick, seeded)) << seeded;
  // podsdestroyed reads 0 only if the unit reads the pods after their controllers have seeded
  // these values.
  EXPECT_EQ(Var(podsdestroyed), 0) << "the pods are read after their controllers seeded them";

  // Ten ticks later, once state 0 has flown, state 12 is sent and the reticles come alive; the
  // pods are still invulnerable.
  TicksUntil(fired + 71);
  ASSERT_FALSE(Did().empty());
  EXPECT_EQ(Did().front(), "SendMessage(object(344), MsgSetObjectState, 12)");
  EXPECT_TRUE(Contains(Did(), "SendMessage(object(343), MsgSetObjectState, 1)"))
      << "the reticles come alive";
  EXPECT_EQ(Var(rocketsvulnerable), 0);

  // Another ten ticks on, once state 12 has flown, come the six mounts in this order, the two
  // wings switched on and the pods made vulnerable. The stage moves to 2 and the fight opens with
  // the waggle, state 10.
  TicksUntil(fired + 81);
  const Texts fight = Did();
  ASSERT_GE(fight.size(), 8u);
  EXPECT_EQ(Texts(fight.begin(), fight.begin() + 8),
            (Texts{"AttachToMount(object(346), 344, -3)", "AttachToMount(object(348), 344, -5)",
                   "AttachToMount(object(345), 344, -1)", "AttachToMount(object(347), 344, -7)",
                   "AttachToMount(object(353), 344, -2)", "AttachToMount(object(354), 344, -6)",
                   "SendMessage(object(353), MsgSwitchObject, 1)",
                   "SendMessage(object(354), MsgSwitchObject, 1)"}));
  // The attribute parameter and the order it feeds must be logged one after the other.
  EXPECT_TRUE(ContainsRun(
      fight, {"MakePartAttributeParam(\"gt1\", \"INVU\", 0)", PartOrder("gt1", "INVU", 0)}));
  EXPECT_TRUE(Contains(fight, PartOrder("gt4", "INVU", 0)));
  EXPECT_EQ(Var(rocketsvulnerable), 1);
  EXPECT_EQ(Var(spreadvulnerable), 1);
  EXPECT_EQ(Var(helicopter_stage), 2);
  EXPECT_TRUE(Contains(fight, "SendMessage(object(344), MsgSetObjectState, 10)"))
      << "the fight opens with a waggle";
}

// The set-up leans on the helicopter flying its first states: a helicopter the engine reports
// idle at once lets the unit make the pods vulnerable before their controllers are set up, and
// the set-up makes them invulnerable again.
TEST_F(Em7, AHelicopterThatNeverFliesItsStatesKeepsItsPodsInvulnerable) {
  // With flightTicks 0 the helicopter is never busy. The waggle then comes on tick +61, twenty
  // ticks early, and the pods stay invulnerable.
  flightTicks = 0;
  Ticks(20);
  const int32_t fired = FireVolume55();
  TicksUntil(fired + 70);
  EXPECT_EQ(FirstTickOf("SendMessage(object(344), MsgSetObjectState, 10)"), fired + 61);
  EXPECT_EQ(Var(rocketsvulnerable), 0);
  EXPECT_EQ(Var(spreadvulnerable), 0);
  EXPECT_EQ(Count(PartOrder("gt1", "INVU", 0)), 0);
}

// 347 is the fourth object to be mounted. With it gone, the set-up mounts 345, the third, but
// never reaches 353. No waggle comes within 200 ticks and the stage stays 0.
TEST_F(Em7, AnAttachedObjectThatNeverComesHoldsTheSetUpAndTheFightNeverStarts) {
  world().Object(347)->gone = true;
  Ticks(20);
  const int32_t fired = FireVolume55();
  TicksUntil(fired + 200);
  EXPECT_TRUE(Contains(sim::Texts(engine_.log()), "AttachToMount(object(345), 344, -1)"));
  EXPECT_EQ(Count("AttachToMount(object(353), 344, -2)"), 0);
  EXPECT_EQ(Count("SendMessage(object(344), MsgSetObjectState, 10)"), 0);
  EXPECT_EQ(Var(helicopter_stage), 0);
}

// The helicopter's states from the start of the fight, one "tick state" per state sent.
std::vector<std::pair<int32_t, int32_t>> StatesFrom(const sim::Log& log, int32_t origin) {
  const std::string prefix = "SendMessage(object(344), MsgSetObjectState, ";
  std::vector<std::pair<int32_t, int32_t>> states;
  for (const sim::LogEntry& e : log) {
    // stoi reads the state number and stops at the closing parenthesis: "...MsgSetObjectState,
    // 12)" gives 12. Ticks are counted from `origin`, the origin tick itself included.
    if (e.tick >= origin && e.text.starts_with(prefix))
      states.push_back({e.tick - origin, std::stoi(e.text.substr(prefix.size()))});
  }
  return states;
}

TEST_F(Em7, UntouchedTheHelicopterWagglesSweepsLeftAndSweepsRightInTurn) {
  Ticks(20);
  const int32_t fired = FireVolume55();
  // The waggle begins on fired + 81, after the set-up's two 10-tick states.
  const int32_t start = fired + 81;  // the waggle, once the set-up has flown its two states
  TicksUntil(start + 215);
  // waggle 30.0; sweep left 30.0 + 30.0; sweep right while the state flies (10 ticks)
  const std::vector<std::pair<int32_t, int32_t>> cycle = {{0, 10},   {31, 11}, {92, 9},  {103, 10},
                                                          {134, 11}, {195, 9}, {206, 10}};
  // Each move takes its length plus one tick. The waggle's 30 puts the sweep left at 31. The sweep
  // left's 30 + 30 puts the sweep right at 92. The sweep right's 10 ticks of flight put the next
  // waggle at 103, so the cycle repeats at 103, 134, 195 and 206.
  EXPECT_EQ(StatesFrom(engine_.log(), start), cycle);
  EXPECT_EQ(Var(podsdestroyed), 0);
}

struct WeaponCase {
  const char* what;
  // Counted in ticks from the waggle's start, fired + 81.
  int32_t at;  // ticks after the waggle began
  // The expected values of gunactive and rocketsenabled on that tick.
  int32_t gun, rockets;
};
// Tick 91 is the last tick of the sweep left, before the sweep right is sent on 92, and both
// weapons are off there.
const WeaponCase weaponCases[] = {
    {"waggle, its first 30.0", 10, 1, 1}, {"sweep left begun", 31, 1, 0},
    {"sweep left, first half", 45, 1, 0}, {"sweep left, second half", 75, 1, 1},
    {"sweep left over", 91, 0, 0},        {"sweep right", 95, 1, 0},
};

// All cases are read off a single run, so they are listed in increasing order of `at`.
TEST_F(Em7, TheGunFiresThroughEachMoveAndTheRocketsOnlyInPartsOfIt) {
  Ticks(20);
  const int32_t start = FireVolume55() + 81;
  for (const WeaponCase& c : weaponCases) {
    SCOPED_TRACE(c.what);
    TicksUntil(start + c.at);
    EXPECT_EQ(Var(gunactive), c.gun);
    EXPECT_EQ(Var(rocketsenabled), c.rockets);
  }
}

TEST_F(Em7, TheSpreadGunsNeverFireInThisFight) {
  Ticks(20);
  const int32_t start = FireVolume55() + 81;
  // gt4 is zeroed before the fight starts. gt2 and gt4 must never be set active, while gt1 and gt3
  // are, over 400 ticks.
  DestroyPods({"gt4"});
  TicksUntil(start + 400);
  EXPECT_EQ(Count(PartOrder("gt2", "ACTI", 1)), 0);
  EXPECT_EQ(Count(PartOrder("gt4", "ACTI", 1)), 0);
  EXPECT_GT(Count(PartOrder("gt1", "ACTI", 1)), 0);
  EXPECT_GT(Count(PartOrder("gt3", "ACTI", 1)), 0);
}

// The barrage: two pods destroyed during the sweep left; the sweep plays out, then the
// helicopter turns to the street (state 1), asks for its volleys once it has and comes back
// 120.0 later; the cycle resumes with a waggle.
TEST_F(Em7, TwoPodsDestroyedDuringASweepBringTheBarrageOnceTheSweepIsOver) {
  Ticks(20);
  const int32_t fired = FireVolume55();
  const int32_t start = fired + 81;
  // Tick 40 falls inside the sweep left, which runs from 31 to 91.
  TicksUntil(start + 40);  // in the sweep left
  DestroyPods({"gt4", "gt1"});
  Tick();
  EXPECT_EQ(Var(podsdestroyed), 2);
  // behaviorset stays 1: the sweep is not cut short when the pods go.
  EXPECT_EQ(Var(behaviorset), 1) << "the sweep is not interrupted";
  const int32_t asked = PlayUntilTrue([&] { return Var(em7helicopterrocketbarrage) == 1; });
  // State 1 goes out at start + 92, where the sweep right would have gone. The request is raised
  // once that state's 10-tick flight is over, at start + 102.
  EXPECT_EQ(asked, start + 92 + 10);
  EXPECT_EQ(Var(barrage_1_complete), 1);
  TicksUntil(start + 400);
  const std::vector<std::pair<int32_t, int32_t>> states = {
      {0, 10}, {31, 11}, {92, 1}, {222, 0}, {233, 10}, {264, 11}, {325, 9}, {336, 10}, {367, 11}};
  EXPECT_EQ(StatesFrom(engine_.log(), start), states) << "after the barrage, a waggle";
  EXPECT_EQ(Var(em7helicopterrocketbarrage), 0);
  // With two pods still up, there is no retreat.
  EXPECT_EQ(Count("NotifyHelicopterRetreat(0)"), 0);
}

// The barrage's three hitting volleys, launched 20.0, 30.0 and 70.0 after the unit notices the
// request (the tick after it); each lands 29.0 after its launch, its ground changes 1.0 later.
const Volley barrageVolleys[3] = {
    {316, 333, 37, {67, 51}}, {323, 332, 38, {68, 52}}, {326, 329, 41, {71, 53}}};
// Launch ticks counted from `asked`, the tick the request was raised.
constexpr int32_t barrageLaunches[3] = {21, 31, 71};
// The impact centres of the three volleys, far apart, and each volley's markers that a player
// it hits is thrown to (player one's, the partner's).
constexpr int32_t impactCentres[3] = {383, 382, 381};
// The centres are 5000 apart on x, far more than any volley's radius, so a player at one centre is
// outside the other two volleys.
const engine::Vec4 centreAt[3] = {{100, 10, 0, 0}, {5100, 10, 0, 0}, {10100, 10, 0, 0}};
struct BarrageCase {
  const char* standing;
  // An index into the three volleys.
  int32_t playerOneIn;  // the volley whose impact player one stands in
  int32_t playerTwoIn;
  // The marker that volley throws player one to.
  int32_t playerOneWarp;  // to that volley's marker for him
  int32_t playerTwoWarp;
};
// By the markers, the first volley throws player one to 384 and player two to 387, the second to
// 385 and 386, and the third to 384 and 386.
const BarrageCase barrageCases[] = {
    {"both under the first volley", 0, 0, 384, 387},
    {"player one under the third, player two under the second", 2, 1, 384, 386},
    {"player one under the second, player two under the third", 1, 2, 385, 386},
};

class Em7Barrage : public Em7, public ::testing::WithParamInterface<BarrageCase> {};

TEST_P(Em7Barrage, TheBarrageSendsThreeHittingVolleysIntoTheStreet) {
  const BarrageCase& c = GetParam();
  for (int i = 0; i < 3; ++i) world().AddPlacement(em7, impactCentres[i], centreAt[i]);
  // Each marker sits at x = 100 times its number, so a warp to 384 is logged as position(38400, 0,
  // 0).
  for (int32_t marker : {384, 385, 386, 387})
    world().AddPlacement(em7, marker, {marker * 100.0f, 0, 0, 0});
  // The arrival's warps come within these 20 ticks, so the positions set next are the ones the
  // barrage finds.
  Ticks(20);  // the arrival puts both at their starts; then each goes to his impact
  world().Player(1).record.position = centreAt[c.playerOneIn];
  world().Player(2).record.position = centreAt[c.playerTwoIn];
  const int32_t start = FireVolume55() + 81;
  TicksUntil(start + 40);
  DestroyPods({"gt4", "gt1"});
  // As in the barrage test, two pods go in the sweep left and the request follows at start + 102.
  const int32_t asked = PlayUntilTrue([&] { return Var(em7helicopterrocketbarrage) == 1; });
  ASSERT_GT(asked, 0);
  // The last rocket removal comes at asked + 71 + 30 + 60 = asked + 161, within the 200 ticks.
  TicksUntil(asked + 200);
  for (int i = 0; i < 3; ++i) ExpectVolley(barrageVolleys[i], asked + barrageLaunches[i], 30);
  auto warp = [](int player, int32_t marker) {
    return "SendMessage(player" + std::to_string(player) + ", MsgWarpToPosition, position(" +
           std::to_string(marker * 100) + ", 0, 0))";
  };
  // Example, case 1: player one under the third volley is hit at asked + 71 + 29 = asked + 100,
  // and player two under the second at asked + 31 + 29 = asked + 60.
  const int32_t hitOne = asked + barrageLaunches[c.playerOneIn] + 29;
  const int32_t hitTwo = asked + barrageLaunches[c.playerTwoIn] + 29;
  EXPECT_EQ(FirstTickOf("PlayHitFeedback(500, 2)", asked), hitOne)
      << "player one is thrown when his volley lands";
  EXPECT_EQ(FirstTickOf(warp(1, c.playerOneWarp), asked), hitOne);
  EXPECT_EQ(FirstTickOf(warp(2, c.playerTwoWarp), asked), hitTwo);
  auto warpsOf = [&](int player) {
    const std::string prefix =
        "SendMessage(player" + std::to_string(player) + ", MsgWarpToPosition";
    int n = 0;
    // Counts only this player's warps logged after `asked`, which leaves the arrival's warps out.
    for (const sim::LogEntry& e : engine_.log()) n += e.tick > asked && e.text.starts_with(prefix);
    return n;
  };
  EXPECT_EQ(warpsOf(1), 1) << "each is hit once";
  EXPECT_EQ(warpsOf(2), 1);
  EXPECT_EQ(Count("PlayHitFeedback(500, 2)"), 1) << "the other impacts are away from him";
  EXPECT_EQ(Var(em7helicopterrocketbarrage), 0);
}
INSTANTIATE_TEST_SUITE_P(Em7, Em7Barrage, ::testing::ValuesIn(barrageCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Each barrage volley's impact radius as it lands: player one standing exactly at the radius
// from its centre is thrown to his marker, player two one step further out is left alone.
TEST_F(Em7, EachBarrageVolleyReachesExactlyItsRadius) {
  // The radius of each volley in turn.
  constexpr int32_t radii[3] = {375, 435, 405};
  // The marker each volley throws player one to.
  constexpr int32_t playerOneMarkers[3] = {384, 385, 384};
  for (int i = 0; i < 3; ++i) world().AddPlacement(em7, impactCentres[i], centreAt[i]);
  for (int32_t marker : {384, 385, 386, 387})
    world().AddPlacement(em7, marker, {marker * 100.0f, 0, 0, 0});
  Ticks(20);
  const int32_t start = FireVolume55() + 81;
  TicksUntil(start + 40);
  DestroyPods({"gt4", "gt1"});
  const int32_t asked = PlayUntilTrue([&] { return Var(em7helicopterrocketbarrage) == 1; });
  ASSERT_GT(asked, 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(radii[i]);
    // The positions are set on the tick before the landing, asked + launch + 28, so they are in
    // place when the volley lands on +29.
    TicksUntil(asked + barrageLaunches[i] + 28);
    const engine::Vec4& centre = centreAt[i];
    // Player one stands exactly the radius away along x, and player two one unit beyond it along
    // y. A warp for player one and none for player two shows the radius is inclusive.
    world().Player(1).record.position = {centre.x + radii[i], centre.y, 0, 0};
    world().Player(2).record.position = {centre.x, centre.y - radii[i] - 1, 0, 0};
    Tick();  // the volley lands
    EXPECT_TRUE(Contains(Did(), "SendMessage(player1, MsgWarpToPosition, position(" +
                                    std::to_string(playerOneMarkers[i] * 100) + ", 0, 0))"));
    for (const std::string& call : Did())
      EXPECT_FALSE(call.starts_with("SendMessage(player2, MsgWarpToPosition")) << call;
  }
}


// --- The helicopter's damage as it shows ---

// The helicopter and its effects, as its damage shows.
const area_test::HelicopterObjects helicopterObjects = {344, {345, 346, 347, 348}, 353, 354};
using area_test::DamageCase;
class Em7Damage : public Em7, public ::testing::WithParamInterface<DamageCase> {};

// Pods shot down in the waggle: their looks in the tick they go, a wing's 20.0 later.
TEST_P(Em7Damage, EachPodDownShowsOnItsSideAndBothOfASideBlowTheWingOff) {
  const DamageCase& c = GetParam();
  Ticks(20);
  const int32_t start = FireVolume55() + 81;
  // Tick 5 falls inside the waggle.
  TicksUntil(start + 5);
  for (const char* pod : c.down) PartHitPoints(pod) = 0;
  Tick();
  const int32_t down = engine_.tick();
  // The 25 ticks cover the wing's 20-tick delay.
  TicksUntil(down + 25);
  EXPECT_EQ(area_test::DamageLooks(helicopterObjects, engine_.log(), down), c.looks);
  // podsdestroyed counts exactly the pods this case shot down.
  EXPECT_EQ(Var(podsdestroyed), static_cast<int32_t>(c.down.size()));
}
INSTANTIATE_TEST_SUITE_P(Em7, Em7Damage,
                         ::testing::ValuesIn(area_test::DamageCases(helicopterObjects)),
                         area_test::CaseName);
TEST_F(Em7, AllFourPodsDestroyedBeforeAnyBarrageBringTheRetreatAndNoBarrage) {
  Ticks(20);
  const int32_t start = FireVolume55() + 81;
  TicksUntil(start + 5);  // in the waggle
  DestroyPods({"gt1", "gt2", "gt4", "gt5"});
  TicksUntil(start + 150);
  // The waggle runs to its end, and on 31 the retreat's state 1 takes the sweep left's place.
  // State 7 follows 10 ticks later, state 18 another 30 later, and the helicopter is removed at
  // 81.
  const std::vector<std::pair<int32_t, int32_t>> states = {{0, 10}, {31, 1}, {41, 7}, {71, 18}};
  EXPECT_EQ(StatesFrom(engine_.log(), start), states);
  EXPECT_EQ(FirstTickOf("NotifyHelicopterRetreat(0)"), start + 31);
  // barrage_1_complete stays 0, as no barrage ever came.
  EXPECT_EQ(Var(barrage_1_complete), 0);
  EXPECT_EQ(FirstTickOf("RemoveObject(object(344), 1)"), start + 81);
  EXPECT_EQ(Var(helidefeated), 1);
}

// The main road of the fight: the barrage after two pods, the retreat after the other two, the
// reward and the fist bump to em8.
TEST_F(Em7, TheFightIsWonByTheFourPodsAndTheFistBumpLeadsToEm8) {
  Ticks(20);
  const int32_t fired = FireVolume55();
  const int32_t start = fired + 81;
  TicksUntil(start + 40);
  DestroyPods({"gt4", "gt1"});
  // Tick 150 after the waggle falls inside the barrage, which runs from 92 to 222.
  TicksUntil(start + 150);  // in the barrage
  DestroyPods({"gt5", "gt2"});
  const int32_t defeated = PlayUntilTrue([&] { return Var(helidefeated) == 1; });
  const int32_t hint = PlayUntil("ShowHint(8021, 1)", 10);
  Ticks(15);
  PressAdvance();
  const int32_t leaving = PlayUntil("GoToUnit(\"em8\")", 100);
  ASSERT_GT(leaving, 0);

  // Ticks after volume 55. The waggle is at 81 and the sweep left at 112. State 1 is at 173 = 81 +
  // 92, and the request at 183 puts the launches at 204, 214 and 254. State 0 returns at 303 = 173
  // + 130. The last two pods, down at 231, take effect only after the barrage: the retreat at 314,
  // state 7 at 324, state 18 at 354, the removal at 364 and the hint at 365.
  const std::map<int32_t, Texts> story = {
      {60, {"SpawnPlacement(placement(10,344))"}},
      {61, {"SendMessage(object(344), MsgSetObjectState, 0)"}},
      {71, {"SendMessage(object(344), MsgSetObjectState, 12)"}},
      {81, {"SendMessage(object(344), MsgSetObjectState, 10)"}},
      {112, {"SendMessage(object(344), MsgSetObjectState, 11)"}},
      {173, {"SendMessage(object(344), MsgSetObjectState, 1)"}},
      {204, {"SendMessage(object(316), MsgSetObjectState, 0)"}},
      {214, {"SendMessage(object(323), MsgSetObjectState, 0)"}},
      {254, {"SendMessage(object(326), MsgSetObjectState, 0)"}},
      {303, {"SendMessage(object(344), MsgSetObjectState, 0)"}},
      {314, {"NotifyHelicopterRetreat(0)", "SendMessage(object(344), MsgSetObjectState, 1)"}},
      {324, {"SendMessage(object(344), MsgSetObjectState, 7)"}},
      {354, {"SendMessage(object(344), MsgSetObjectState, 18)"}},
      {364, {"RemoveObject(object(344), 1)"}},
      {365, {"ShowHint(8021, 1)"}},
      {hint + 16 - fired, {"AwardCash(0, 2, 5000)", "AwardCash(1, 2, 5000)"}},
      {leaving - fired, {"GoToUnit(\"em8\")"}},
  };
  EXPECT_EQ(Story(fired, leaving), story);
  // helidefeated is set on the tick the helicopter is removed.
  EXPECT_EQ(defeated, fired + 364);
  EXPECT_EQ(Var(bossdown), 1);
  // Group 4 is hidden once the boss is down.
  EXPECT_TRUE(world().Group(em7, 4)->hidden);
  EXPECT_EQ(world().Player(1).record.unitNumber, em8);
  EXPECT_EQ(Count("SendMessage(object(354), MsgSwitchObject, 0)"), 1) << "both wings fell";
  EXPECT_EQ(Count("SendMessage(object(353), MsgSwitchObject, 0)"), 1);
}

TEST_F(Em7, TheHelicopterRemovedWhileTheLastVolleyIsInFlightLeavesTheVolleyToLand) {
  // One-tick flights make the retreat short enough for the helicopter to go while the barrage's
  // last volley is still in the air.
  flightTicks = 1;
  Ticks(20);
  FireVolume55();
  PlayUntilTrue([&] { return Var(behaviorkey) == 4; });  // the sweep left
  DestroyPods({"gt4", "gt1"});
  const int32_t asked = PlayUntilTrue([&] { return Var(em7helicopterrocketbarrage) == 1; });
  DestroyPods({"gt5", "gt2"});
  const int32_t removed = PlayUntil("RemoveObject(object(344), 1)", 400);
  const int32_t lastLaunch = FirstTickOf("SendMessage(object(326), MsgSetObjectState, 0)", asked);
  ASSERT_GT(lastLaunch, 0);
  ASSERT_GT(removed, lastLaunch);
  // The removal must fall inside the last volley's 90-tick flight.
  ASSERT_LT(removed, lastLaunch + 90) << "the helicopter goes while the volley flies";
  TicksUntil(lastLaunch + 100);
  // The volley still lands after the helicopter is gone: ground 41 hides at +30, and rockets 326
  // and 329 are removed at +90.
  EXPECT_EQ(FirstTickOf("SetTerrainGroupHidden(group(10,41), 1)", lastLaunch), lastLaunch + 30);
  EXPECT_EQ(FirstTickOf("RemoveObject(object(326), 1)", lastLaunch), lastLaunch + 90);
  EXPECT_EQ(FirstTickOf("RemoveObject(object(329), 1)", lastLaunch), lastLaunch + 90);
  EXPECT_EQ(Var(helidefeated), 1);
}

TEST_F(Em7, AfterTheRetreatTheHelicopterCameraIsNoLongerPolledAndTheRewardIsPaidOnce) {
  // Player one is in volume 55 before it fires, so the helicopter camera applies to him for the
  // whole fight.
  world().SetOccupants(em7, 55, engine::OccupantPlayerOne);
  Ticks(20);
  FireVolume55();
  PlayUntilTrue([&] { return Var(behaviorkey) == 2; });
  Tick();
  EXPECT_TRUE(ContainsRun(Did(), CameraCalls(em7, 1, 403, 406, 404, 25, 200, 0, 60)))
      << "player one in volume 55 has the helicopter camera on every tick";
  DestroyPods({"gt1", "gt2", "gt4", "gt5"});
  PlayUntilTrue([&] { return Var(helidefeated) == 1; });
  // Two ticks after the defeat, the helicopter camera is no longer sent.
  Ticks(2);
  EXPECT_FALSE(ContainsRun(Did(), CameraCalls(em7, 1, 403, 406, 404, 25, 200, 0, 60)));
  Ticks(15);
  PressAdvance();
  Ticks(60);
  // Both the cash and the hint come exactly once over the 60 ticks after the advance press.
  EXPECT_EQ(Count("AwardCash(0, 2, 5000)"), 1);
  EXPECT_EQ(Count("ShowHint(8021, 1)"), 1);
}

// --- Trace ---

TEST_F(Em7, TheFightsProceduresTraceUnderTheUnitsName) {
  TraceOn();
  Ticks(20);
  const int32_t start = FireVolume55() + 81;
  TicksUntil(start + 40);
  DestroyPods({"gt4", "gt1"});
  TicksUntil(start + 100);
  // The whole log is searched, so each line may come from any tick of the run.
  const Texts all = sim::Texts(engine_.log());
  for (const char* line :
       {"em7_event01_block13_line 289", "em7_event01_block13_line 292",
        "em7_proc_helicopter_em7_block0_line 444", "em7_proc_helicopter_em7_block0_line 449",
        "em7_proc_helicopter_short_fight_block9_line 606",
        "em7_proc_helicopter_short_fight_block7_line 583",
        "em7_proc_helicopter_short_fight_block7_line 585",
        "em7_proc_helicopter_short_fight_block5_line 556",
        "em7_proc_helicopter_damage_state_monitor_block1_line 0",
        "em7_proc_targetouterturrets_block1_line 231"})
    EXPECT_TRUE(Contains(all, line)) << line;
}

// --- Music ---

TEST_F(Em7, MusicTurnsAtVolume55AndAgainWhenTheHelicopterHasGone) {
  // The first tick with the unit's music flag up brings BG_EM7_01 in on channel 1 and fades out
  // channel 0.
  TickWithMusicFlag();
  const int32_t arrival = engine_.tick();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(1, \"BG_EM7_01\", 0, 5)", "SetMusicChannel(0, \"\", 15, 0)"}));
  // MX_EM7_01 is queued 60 ticks after the arrival.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"MX_EM7_01\", 0)", 100), arrival + 60);
  const int32_t fired = FireVolume55();
  EXPECT_TRUE(ContainsRun(
      Did(), {"SetMusicChannel(0, \"MX_EM7_01\", 0, 5)", "SetMusicChannel(1, \"\", 15, 0)"}));
  // Volume 55 swaps the channels, and BG_EM7_01 is queued again 30 ticks later.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1281, \"BG_EM7_01\", 0)", 100), fired + 30);
  EXPECT_EQ(Var(mxpass2), 1);
  // Var returns a reference, so this sets the unit's variable directly.
  Var(triggermusicend) = 1;  // as the retreating helicopter sets it
  Tick();
  const int32_t leaving = engine_.tick();
  // 90 ticks after the flag is raised, channel 1 takes BG_EM7_01 again while channel 0 fades out
  // over 45.
  EXPECT_EQ(PlayUntil("SetMusicChannel(1, \"BG_EM7_01\", 0, 5)", 200), leaving + 90);
  EXPECT_TRUE(Contains(Did(), "SetMusicChannel(0, \"\", 45, 0)"));
  // BG_EM4_01 is queued 180 ticks after the flag, and only once in the 300 ticks after that.
  EXPECT_EQ(PlayUntil("QueueMusicTrack(1280, \"BG_EM4_01\", 0)", 200), leaving + 180);
  Ticks(300);
  EXPECT_EQ(Count("QueueMusicTrack(1280, \"BG_EM4_01\", 0)"), 1);
}

// --- Falls and the power-up ---

struct FallCase {
  // The fall volume.
  int32_t volume;
  // The marker that volume puts the player back at.
  int32_t marker;
};
const FallCase fallCases[] = {{60, 371}, {61, 372}, {62, 373}};

TEST_F(Em7, APlayerWhoFallsIsPutBackAtTheMarkerOfHisVolume) {
  Ticks(20);
  for (const FallCase& c : fallCases) {
    SCOPED_TRACE(c.volume);
    // Each marker sits at x equal to its own number, so the warp is logged as position(marker, 0,
    // 0).
    world().AddPlacement(em7, c.marker, {static_cast<float>(c.marker), 0, 0, 0});
    world().SetOccupants(em7, c.volume, engine::OccupantPlayerTwo);
    Tick();
    // The player is held, warped, moved into unit 10 and released, all in the one tick.
    EXPECT_EQ(Did(),
              (Texts{"SendMessage(player2, MsgHoldPlayer, 1)", "MakePositionParam(scratchPosition)",
                     "SendMessage(player2, MsgWarpToPosition, position(" +
                         std::to_string(c.marker) + ", 0, 0))",
                     "SetObjectUnit(player2, 10)", "SendMessage(player2, MsgHoldPlayer, 0)"}));
    // Emptying the volume means the next case sees only its own volume occupied.
    world().SetOccupants(em7, c.volume, 0);
  }
}

TEST_F(Em7, ThePowerUpGoesToTheFirstPlayerAtItsPickupOnce) {
  Ticks(20);
  world().Object(315)->record.position = {100, 10, 0, 0};
  // Player one stands 50 units from the power-up, which is close enough for the grant.
  world().Player(1).record.position = {150, 10, 0, 0};
  Tick();
  EXPECT_EQ(Did(), (Texts{"GrantPowerup(player1, 1, \"0\", 0, 30)",
                          "SendMessage(object(315), MsgSetObjectState, 0)"}));
  Ticks(3);
  // The power-up is granted once, although player one stays on the spot.
  EXPECT_EQ(Count("GrantPowerup(player1, 1, \"0\", 0, 30)"), 1);
}

// em7's waits as its script gives them: event, block, the line the block waits at, and the
// length of a timed wait.
const area_test::WaitTable em7EventWaits = {
    // the entry camera; the arrival, the ground hidden and the partners' talk
    {0, 1, 42, 0},
    {0, 2, 55, 0},
    {0, 2, 56, 0},
    {0, 2, 58, 15},
    {0, 2, 62, 0},
    {0, 2, 64, 0},
    {0, 2, 65, 0},
    {0, 2, 68, 0},
    {0, 2, 69, 0},
    {0, 2, 70, 0},
    {0, 2, 72, 0},
    {0, 2, 73, 0},
    {0, 2, 74, 0},
    {0, 2, 75, 0},
    {0, 2, 76, 0},
    {0, 2, 77, 0},
    {0, 2, 78, 0},
    {0, 2, 79, 0},
    {0, 2, 80, 0},
    {0, 2, 81, 0},
    {0, 2, 82, 0},
    {0, 2, 83, 0},
    {0, 2, 85, 0},
    {0, 2, 86, 0},
    // the street fight at volume 58
    {1, 2, 134, 0, "signalcamera ends every start in its tick"},
    {1, 3, 146, 0},
    {1, 5, 172, 30},
    {1, 5, 173, 0},
    {1, 5, 179, 0},
    // the rocket street
    {1, 6, 191, 0, "signalcamera ends every start in its tick"},
    {1, 7, 200, 0},
    {1, 8, 221, 30},
    {1, 9, 237, 20},
    {1, 10, 254, 30},
    // the helicopter and its barrage; the reward
    {1, 11, 271, 0, "signalcamera ends every start in its tick"},
    {1, 13, 289, 60},
    {1, 13, 292, 1},
    {1, 14, 301, 20},
    {1, 14, 303, 10},
    {1, 14, 305, 40},
    {1, 15, 317, 0},
    {1, 15, 328, 0},
    // the falls; the power-up
    {1, 16, 353, 0},
    {1, 16, 354, 0},
    {1, 16, 355, 0},
    {1, 17, 365, 0},
    // the music chain
    {2, 0, 381, 60},
    {2, 1, 395, 30},
    {2, 2, 408, 90},
    {2, 2, 411, 90}};

// The waits of the boss's procedures as em7 carries them along the main road: the unit's own,
// the part controllers, the damage monitor with its wing explosions, the reticles and the rocket
// volleys (several in flight at once print their lines side by side: their timed waits are
// judged in the volleys' own tests).
const std::vector<area_test::ProcedureWaits> em7ProcedureWaits = {
    {"helicopter_em7",
     {{0, 0, 443, 0},
      {0, 0, 444, 0},
      {0, 0, 447, 0},
      {0, 0, 449, 0},
      {0, 0, 454, 0},
      {0, 0, 455, 0},
      {0, 0, 456, 0},
      {0, 0, 457, 0},
      {0, 0, 458, 0},
      {0, 0, 459, 0},
      {0, 0, 461, 0},
      {0, 0, 462, 0}}},
    {"helicopter_short_fight",
     {// the barrage; the retreat
      {0, 5, 555, 0},
      {0, 5, 556, 0},
      {0, 5, 558, 120},
      {0, 5, 559, 0},
      {0, 5, 560, 0},
      {0, 6, 567, 0},
      {0, 6, 568, 0},
      {0, 6, 569, 0},
      {0, 6, 570, 30},
      {0, 6, 571, 0},
      {0, 6, 573, 0},
      {0, 6, 574, 0},
      // the sweeps left and right; the waggle
      {0, 7, 582, 0},
      {0, 7, 583, 30},
      {0, 7, 585, 30},
      {0, 7, 587, 0},
      {0, 8, 595, 0},
      {0, 8, 596, 0},
      {0, 9, 605, 0},
      {0, 9, 606, 30},
      {0, 9, 608, 0}}},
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
     {{0, 0, 48, 0},   {0, 1, 58, 0},   {0, 1, 59, 0},   {0, 2, 66, 0},   {0, 2, 67, 0},
      {0, 3, 78, 0},   {0, 3, 79, 0},   {0, 4, 97, 0},   {0, 4, 98, 0},   {0, 4, 99, 0},
      {0, 4, 100, 0},  {0, 5, 108, 0},  {0, 5, 109, 0},  {0, 5, 110, 0},  {0, 5, 111, 0},
      {0, 6, 119, 0},  {0, 6, 120, 0},  {0, 6, 121, 0},  {0, 6, 122, 0},  {0, 6, 123, 0},
      {0, 6, 124, 0},  {0, 6, 125, 0},  {0, 6, 126, 0},  {0, 6, 127, 0},  {0, 7, 135, 0},
      {0, 7, 136, 0},  {0, 8, 143, 0},  {0, 8, 144, 0},  {0, 9, 155, 0},  {0, 9, 156, 0},
      {0, 10, 174, 0}, {0, 10, 175, 0}, {0, 10, 176, 0}, {0, 10, 177, 0}, {0, 11, 185, 0},
      {0, 11, 186, 0}, {0, 11, 187, 0}, {0, 11, 188, 0}, {0, 12, 196, 0}, {0, 12, 197, 0},
      {0, 12, 198, 0}, {0, 12, 199, 0}, {0, 12, 200, 0}, {0, 12, 201, 0}, {0, 12, 202, 0},
      {0, 12, 203, 0}, {0, 12, 204, 0}}},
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

// The road's checks: the events' waits, the procedures' waits, and the blocks that run once
// in the unit's life (each under a once-flag nothing clears, or started by a request the fight
// raises once on this road).
const area_test::UnitWaits em7Waits = {em7EventWaits,
                                       em7ProcedureWaits,
                                       {{0, 2},
                                        {1, 3},
                                        {1, 5},
                                        {1, 7},
                                        {1, 8},
                                        {1, 9},
                                        {1, 10},
                                        {1, 13},
                                        {1, 14},
                                        {1, 15},
                                        {2, 0},
                                        {2, 1},
                                        {2, 2}}};

// The street of the first helicopter fight with the music flag up throughout and the level's
// objects (but the power-up), terrain and units turning up late: the arrival and the talk, the
// street fight at volume 58, the rocket street, a fall, the power-up, the helicopter beaten by its
// pods with the barrage between, the reward and the fist bump into em8.
TEST_F(Em7, MainRoadWaitsWhereTheScriptDoes) {
  // The music flag stays up on the unit's record for the whole road.
  engine_.Unit(em7).stateFlags = engine::UnitFlagMusic;
  // Every piece of level data except the power-up arrives late.
  area_test::LateLevelData::Install(engine_, {.objects = {315}});
  // Both players stand in the volume as it fires. After three ticks the volume is emptied, so its
  // camera and fall checks stop seeing them.
  const auto walkThrough = [&](int32_t volume) {
    world().SetOccupants(em7, volume, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
    world().FireVolume(em7, volume);
    Ticks(3);
    world().SetOccupants(em7, volume, 0);
  };
  ExpectRoad("em7", em7Waits, [&] {
    // The arrival's talk has reached ShowText(207020) within 200 ticks.
    ASSERT_GT(PlayUntil("ShowText(207020)", 200), 0);
    Ticks(10);
    walkThrough(58);
    world().ClearWave(70);
    world().ClearWave(71);
    // Wave 760 starting shows that the unit has seen both of the first waves cleared.
    ASSERT_GT(PlayUntil("StartWave(760)", 10), 0);
    world().ClearWave(72);
    world().ClearWave(73);
    // The fight's ground is hidden again once the second pair of waves is cleared.
    ASSERT_GT(PlayUntil("SetTerrainGroupHidden(group(10,2), 1)", 60), 0);
    Ticks(20);
    walkThrough(59);
    Ticks(60);
    walkThrough(57);
    Ticks(60);
    walkThrough(56);
    Ticks(60);
    // Player two falls in volume 60 and is put back; the volume is emptied as soon as his
    // SetObjectUnit is logged.
    world().SetOccupants(em7, 60, engine::OccupantPlayerTwo);
    ASSERT_GT(PlayUntil("SetObjectUnit(player2, 10)", 10), 0);
    world().SetOccupants(em7, 60, 0);
    // Moving the power-up onto player one gets it granted within five ticks.
    world().Object(315)->record.position = world().Player(1).record.position;
    ASSERT_GT(PlayUntil("GrantPowerup(player1, 1, \"0\", 0, 30)", 5), 0);
    walkThrough(55);
    // The pods become vulnerable once the set-up has flown its states.
    ASSERT_GT(PlayUntilTrue([&] { return Var(rocketsvulnerable) == 1; }, 300), 0);
    Ticks(40);
    DestroyPods({"gt4", "gt1"});
    ASSERT_GT(PlayUntilTrue([&] { return Var(em7helicopterrocketbarrage) == 1; }, 300), 0);
    Ticks(100);
    DestroyPods({"gt5"});
    // gt5 goes alone first, and the road waits for wing 354 to be switched off before it takes
    // gt2.
    ASSERT_TRUE(RunUntilCalled("SendMessage(object(354), MsgSwitchObject, 0)")) << "a wing off";
    DestroyPods({"gt2"});
    ASSERT_GT(PlayUntilTrue([&] { return Var(helidefeated) == 1; }, 600), 0);
    ASSERT_GT(PlayUntil("ShowHint(8021, 1)", 10), 0);
    Ticks(15);
    PressAdvance();
    ASSERT_GT(PlayUntil("GoToUnit(\"em8\")", 100), 0);
    // Play runs 200 ticks past the exit, so the voice check below covers those ticks as well.
    Ticks(200);
  });
  // each of the fight's voice lines heard once, on the road and the ticks played on after it
  EXPECT_EQ(Calls("StartVoiceLine("),
            (Texts{"StartVoiceLine(\"vo\\dialog\\em\\DORVA_L02_OBJ_033\", 1010)",
                   "StartVoiceLine(\"vo\\dialog\\em\\KETH_L02_OBJ_008\", 1010)"}));
}

// Under a service record of another event version the unit runs none of its blocks: with the
// players in, the tick prints the version message and nothing else.
TEST_F(Em7, AnotherEventVersionOnlyPrintsTheVersionMessage) { ExpectOnlyTheVersionMessage("em7"); }

}  // namespace
