// Co-op procedures as a unit carries them: the gate that waits for both players, the one-off
// heal, the power-up and shield pickups, and terrain groups hidden or shown per player's view.
#include "stdprocs/coop.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using engine::Word;
using frame::UnitObjectRef;
using Gating = stdprocs::multiplayergating<carrier1>;
using HealthCheck = stdprocs::players_health_check<carrier1>;
using PowerupCheck = stdprocs::activatepowerupcheck<carrier1>;
using ShieldCheck = stdprocs::shieldpickupcheck<carrier1>;

constexpr int32_t volumeA = 20, volumeB = 21;  // the gate's two volumes in the carrier unit
// Group 30 is the one a co-op opening shows (hidden 0) and a single-play opening hides; group 31
// is hidden by both, as coopOpens and soloOpens spell out.
const Word coopGroup = UnitObjectRef(carrierUnit, 30);
const Word gateGroup = UnitObjectRef(carrierUnit, 31);
// Script variable numbers the procedures write; each case that reuses them sets them back to 0
// first, since the world keeps them between iterations.
constexpr int32_t gateOpen = 300;  // the unit's multiplayergateopen
constexpr int32_t powerup1 = 301;  // the unit's power-up flag
// Object 90 is the pickup players must reach and object 91 the shield handed over; SetUp adds
// both, and only the pickup gets a position.
const Word pickup = UnitObjectRef(carrierUnit, 90);
const Word shield = UnitObjectRef(carrierUnit, 91);
// farAway lies 3000 or more from pickupSpot on every axis, far beyond the 160 reach checked below,
// so a player placed there never takes anything.
const engine::Vec4 pickupSpot = {1000, 2000, 300, 0};
const engine::Vec4 farAway = {5000, 5000, 5000, 0};

// Expected opening calls, in order: the coop group first, then the gate group.
const Texts coopOpens = {"SetTerrainGroupHidden(group(4,30), 0)",
                         "SetTerrainGroupHidden(group(4,31), 1)"};
const Texts soloOpens = {"SetTerrainGroupHidden(group(4,30), 1)",
                         "SetTerrainGroupHidden(group(4,31), 1)"};

// Every case starts with both groups present, both objects added and both players out of reach; a
// case that needs a missing group or object takes it away itself.
class Coop : public CarrierTest {
 protected:
  void SetUp() override {
    world().AddTerrainGroup(carrierUnit, 30);
    world().AddTerrainGroup(carrierUnit, 31);
    world().AddObject(90).record.position = pickupSpot;
    world().AddObject(91);
    Place(farAway, farAway);
  }
  void Place(engine::Vec4 one, engine::Vec4 two) {
    MovePlayer(1, one);
    MovePlayer(2, two);
  }
  // Occupant bits as the cases use them: 1 and 4 are players one and two, 2 and 8 their second
  // bits; each call overwrites what an earlier iteration left in both volumes.
  void Occupy(int32_t a, int32_t b) {
    world().SetOccupants(carrierUnit, volumeA, a);
    world().SetOccupants(carrierUnit, volumeB, b);
  }
  // A unit block that starts the gate in the background, with the groups given.
  void StartGate(Gating::State& gate, Word coop = coopGroup, Word shut = gateGroup,
                 int32_t a = volumeA, int32_t b = volumeB) {
    // Adds the gate to the carrier's pending list (count goes to 1), so PendingTick runs it; the
    // arguments are each volume with its unit, the coop and gate groups, and the variable that
    // records the opening.
    frame::StartProcInBackground<Gating>(carrier1::pending, gate, carrierUnit, a, carrierUnit, b, coop,
                                     shut, gateOpen);
  }
};

// --- multiplayergating ---

TEST_F(Coop, SinglePlayOpensTheGateOnItsFirstTickAndNeverShowsAMessage) {
  // Player one at both volumes outside co-op: soloOpens on the first tick, gate variable 1, and
  // the procedure leaves the pending list, so the next tick does nothing.
  Occupy(engine::OccupantPlayerOne, engine::OccupantPlayerOne);
  Gating::State gate{};
  StartGate(gate);
  PendingTick();
  EXPECT_EQ(Calls(), soloOpens);
  EXPECT_EQ(Var(gateOpen), 1);
  EXPECT_EQ(carrier1::pending.count, 0) << "the gate procedure ended";
  // Checks the world's group itself, not just the logged call.
  EXPECT_TRUE(world().Group(carrierUnit, 30)->hidden);
  PendingTick();
  EXPECT_EQ(Calls(), Texts{});
}

TEST_F(Coop, GateOpensExactlyForTheCoopOccupancyValues) {
  world().coop = true;
  // Indexed by the occupancy bits of the first volume: 10 (both players on their second bit
  // only) and every value without both players stay shut.
  constexpr bool opens[16] = {false, false, false, false, false, true, true, true,
                              false, true,  false, true,  false, true, true, true};
  // The gate opens only when volume A holds a bit of each player and not just the two second bits;
  // for example 6 (2|4) opens while 10 (2|8) and 12 (4|8, player two alone) stay shut.
  for (int32_t occupants = 0; occupants < 16; ++occupants) {
    SCOPED_TRACE(occupants);
    // Both resets are needed for each value: a gate opened by an earlier value would leave the
    // variable at 1, and a shut one would stay on the pending list beside the new one.
    Var(gateOpen) = 0;
    carrier1::pending.count = 0;
    Occupy(occupants, 0);
    Gating::State gate{};
    StartGate(gate);
    PendingTick();
    EXPECT_EQ(Calls(), opens[occupants] ? coopOpens : Texts{});
    EXPECT_EQ(Var(gateOpen), opens[occupants] ? 1 : 0);
    // A shut gate keeps waiting in the background, so its entry stays on the list.
    EXPECT_EQ(carrier1::pending.count, opens[occupants] ? 0 : 1);
  }
}

// One occupancy of the two volumes that keeps the gate shut, with the message expected on each
// tick.
struct WaitingCase {
  const char* what;
  int32_t hostCharacter;  // what player one plays
  int32_t a, b;  // occupants of the two gate volumes
  Texts shown;   // on every tick
};
constexpr int32_t keth = stdprocs::CharacterKeth, dorva = stdprocs::CharacterDorva;
// As the cases pair them, 124 is shown when the waiting player at volume B plays KETH and 123 when
// that player plays DORVA, each with 10; player two plays whichever character player one does not.
const Texts kethWaits = {"ShowTimedMessage(124, 10)"};
const Texts dorvaWaits = {"ShowTimedMessage(123, 10)"};
// Only a player at volume B is told to wait; player two alone at volume A, or only second bits at
// volume B, shows nothing.
const WaitingCase waitingCases[] = {
    {"DORVA's player two at the second volume", keth, 1, 4, dorvaWaits},
    {"KETH's player two at the second volume", dorva, 1, 4, kethWaits},
    {"player two alone, nobody at the first volume", dorva, 0, 4, kethWaits},
    {"KETH's player one at the second volume", keth, 4, 1, kethWaits},
    {"DORVA's player one at the second volume", dorva, 4, 1, dorvaWaits},
    {"player two at the first volume only", keth, 4, 0, {}},
    {"second bits only at the second volume", keth, 0, 2 | 8, {}},
};

TEST_F(Coop, PlayerAtTheSecondVolumeIsToldToWaitOnEveryTickWhileTheGateStaysShut) {
  world().coop = true;
  TraceOn();  // the message blocks never wait, so they print no trace line
  for (const WaitingCase& c : waitingCases) {
    SCOPED_TRACE(c.what);
    carrier1::pending.count = 0;
    world().hostCharacter = c.hostCharacter;
    Occupy(c.a, c.b);
    Gating::State gate{};
    // Each case gets a fresh state and an emptied pending list, so only this gate runs.
    StartGate(gate);
    // Two ticks show the message is repeated on each tick rather than sent once; Did() would also
    // show any trace line, and the expected list has none.
    for (int tick = 0; tick < 2; ++tick) {
      PendingTick();
      EXPECT_EQ(Did(), c.shown);
    }
    EXPECT_EQ(Var(gateOpen), 0);
    EXPECT_EQ(carrier1::pending.count, 1);
  }
}

TEST_F(Coop, BothPlayersArrivingAtTheSecondVolumeOpenTheGateWithoutAMessage) {
  world().coop = true;
  // Player one at A and player two at B first gives the waiting message 123; moving both to B then
  // opens the gate with no message, and the procedure ends.
  Occupy(engine::OccupantPlayerOne, engine::OccupantPlayerTwo);
  Gating::State gate{};
  StartGate(gate);
  PendingTick();
  EXPECT_EQ(Calls(), Texts{"ShowTimedMessage(123, 10)"});
  Occupy(0, engine::OccupantPlayerOne | engine::OccupantPlayerTwo);
  PendingTick();
  EXPECT_EQ(Calls(), coopOpens);
  EXPECT_EQ(Var(gateOpen), 1);
  EXPECT_EQ(carrier1::pending.count, 0);
  PendingTick();
  EXPECT_EQ(Calls(), Texts{});
}

TEST_F(Coop, ASessionFlagThatIsNeitherSingleNorCoopLeavesTheGateAlone) {
  // A session flag of 2 with occupancy that opens the gate in co-op (5 at volume A): the procedure
  // neither opens nor messages, and stays pending across both ticks.
  world().coop = 2;
  Occupy(engine::OccupantPlayerOne | engine::OccupantPlayerTwo, engine::OccupantPlayerTwo);
  Gating::State gate{};
  StartGate(gate);
  for (int tick = 0; tick < 2; ++tick) {
    PendingTick();
    EXPECT_EQ(Calls(), Texts{});
  }
  EXPECT_EQ(Var(gateOpen), 0);
  EXPECT_EQ(carrier1::pending.count, 1);
}

TEST_F(Coop, NegativeGateVolumesNeverCountAsOccupied) {
  world().coop = true;
  // Occupants are put at volume -1 itself, so the shut gate shows the negative number is refused,
  // not merely empty.
  world().SetOccupants(carrierUnit, -1, 15);
  Gating::State gate{};
  StartGate(gate, coopGroup, gateGroup, -1, -1);
  PendingTick();
  EXPECT_EQ(Calls(), Texts{});
  EXPECT_EQ(Var(gateOpen), 0);
}

// One mode of the gate: the block that runs in it, the line it waits at for the coop group (the
// gate group comes one line later), and the hidden value the coop group gets.
struct LateGroupsCase {
  const char* what;
  bool coop;
  const char* trace;  // block trace format up to the line number
  int firstLine;
  int32_t coopHidden;
};
const LateGroupsCase lateGroupsCases[] = {
    {"single play", false, "carrier1_proc_multiplayergating_block0_line ", 1588, 1},
    {"co-op", true, "carrier1_proc_multiplayergating_block1_line ", 1606, 0},
};

// The gate variable is 1 from the first tick; each group is waited for at its own line.
TEST_F(Coop, GateWaitsForEachMissingGroupAtItsLineWithTheGateAlreadyResolved) {
  // The coop group is looked up in unit 7 and the gate group as group 32 of the carrier; neither
  // exists when the gate starts, so each wait shows in the trace.
  constexpr int32_t lateUnit = 7;
  const Word lateCoop = UnitObjectRef(lateUnit, 30);
  const Word lateGate = UnitObjectRef(carrierUnit, 32);
  TraceOn();
  for (const LateGroupsCase& c : lateGroupsCases) {
    SCOPED_TRACE(c.what);
    const std::string trace = c.trace;
    const std::string first = std::to_string(c.firstLine);
    const std::string second = std::to_string(c.firstLine + 1);
    world().coop = c.coop;
    Var(gateOpen) = 0;
    // Volume A holds 5 (both players), which opens the gate in co-op, as the occupancy table above
    // shows.
    Occupy(engine::OccupantPlayerOne | engine::OccupantPlayerTwo, engine::OccupantPlayerTwo);
    Gating::State gate{};
    StartGate(gate, lateCoop, lateGate);
    PendingTick();
    EXPECT_EQ(Traced(), Texts{trace + "0"});
    EXPECT_EQ(Calls(), Texts{}) << "no message behind the resolved gate";
    EXPECT_EQ(Var(gateOpen), 1);
    PendingTick();
    // Second tick: the block stands at the coop group's line, waiting.
    EXPECT_EQ(Traced(), Texts{trace + first});

    world().AddTerrainGroup(lateUnit, 30);
    PendingTick();
    // Once the group appears the block runs that same line again and changes the group; the tick
    // after, it stands at the following line waiting for group 32.
    EXPECT_EQ(Traced(), Texts{trace + first});
    EXPECT_EQ(Calls(),
              Texts{"SetTerrainGroupHidden(group(7,30), " + std::to_string(c.coopHidden) + ")"});
    PendingTick();
    EXPECT_EQ(Traced(), Texts{trace + second});
    // Still pending because the gate group is missing.
    EXPECT_EQ(carrier1::pending.count, 1);

    world().AddTerrainGroup(carrierUnit, 32);
    PendingTick();
    EXPECT_EQ(Calls(), Texts{"SetTerrainGroupHidden(group(4,32), 1)"});
    EXPECT_EQ(carrier1::pending.count, 0);
    // Both groups are removed so the next mode starts with them missing again.
    world().Unit(lateUnit)->groups.clear();
    world().Unit(carrierUnit)->groups.erase(32);
  }
}

// --- players_health_check ---

struct HealCase {
  // One set of player states before a check, and whether both players are healed.
  const char* what;
  int32_t oneDown, twoDown;  // the players' down attributes: 1 is down
  bool twoPresent;
  int32_t checked;  // health_checked before the check
  bool heals;
};
// The check heals only when some down attribute is exactly 1 and health_checked is still 0; 2 and
// -1 count as up, and a missing player two changes nothing while player one is up.
const HealCase healCases[] = {
    {"player one down", 1, 0, true, 0, true},
    {"player two down", 0, 1, true, 0, true},
    {"both down", 1, 1, true, 0, true},
    {"nobody down", 0, 0, true, 0, false},
    {"both down, the unit has healed before", 1, 1, true, 1, false},
    {"no player two, player one up", 0, 0, false, 0, false},
    {"down attributes that are not 1", 2, -1, true, 0, false},
};

TEST_F(Coop, HealthCheckHealsBothPlayersInOneTickWhenEitherIsDown) {
  TraceOn();  // a one-tick check that never waits prints no trace line
  for (const HealCase& c : healCases) {
    SCOPED_TRACE(c.what);
    world().SetPlayerDown(1, c.oneDown);
    world().SetPlayerDown(2, c.twoDown);
    world().playerTwoPresent = c.twoPresent;
    // health_checked stays in the world between cases, so each case writes its own start value.
    Var(carrier1::health_checked) = c.checked;
    HealthCheck::State check{};
    frame::StartProcInBackground<HealthCheck>(carrier1::pending, check);
    PendingTick();
    const Texts healed = {"SendMessage(player1, MsgHealPlayer, 0)",
                          "SendMessage(player2, MsgHealPlayer, 0)"};
    // Healing sends both messages in the same tick, even when only one player is down.
    EXPECT_EQ(Did(), c.heals ? healed : Texts{});
    EXPECT_EQ(Var(carrier1::health_checked), c.heals ? 1 : c.checked);
    // The check ends on its tick in every case, so the list is empty for the next case.
    EXPECT_EQ(carrier1::pending.count, 0);
  }
}

TEST_F(Coop, HealthCheckHealsOncePerUnit) {
  world().SetPlayerDown(2, true);
  HealthCheck::State check{};
  frame::StartProcInBackground<HealthCheck>(carrier1::pending, check);
  PendingTick();
  EXPECT_EQ(Calls().size(), 2u);
  // The same state started again: health_checked is 1 from the first run, so nothing is sent.
  frame::StartProcInBackground<HealthCheck>(carrier1::pending, check);
  PendingTick();
  EXPECT_EQ(Calls(), Texts{}) << "player two is still down, but health_checked stays 1";
}

// --- activatepowerupcheck and shieldpickupcheck ---

struct ReachCase {
  const char* what;
  int32_t coop;  // the session flag: 1 is co-op
  bool oneNear, twoNear;
  const char* taker;  // "player1", "player2" or null
};
// Player two takes a pickup only when the session flag is exactly 1; when both are in reach on one
// tick, player one takes it, in either mode.
const ReachCase reachCases[] = {
    {"player one alone", 0, true, false, "player1"},
    {"player two in co-op", 1, false, true, "player2"},
    {"both on one tick", 1, true, true, "player1"},
    {"player two in single play", 0, false, true, nullptr},
    {"player two, session flag neither 0 nor 1", 2, false, true, nullptr},
    {"nobody near", 1, false, false, nullptr},
    {"player one alone in co-op", 1, true, false, "player1"},
    {"both on one tick in single play", 0, true, true, "player1"},
};

class Pickups : public Coop {
 protected:
  // Empties the pickup's object state so the switch-off from an earlier case cannot carry over.
  void Arrange(const ReachCase& c) {
    world().coop = c.coop;
    Place(c.oneNear ? pickupSpot : farAway, c.twoNear ? pickupSpot : farAway);
    world().Object(90)->objectState.reset();
  }
};

TEST_F(Pickups, PowerupGoesToTheFirstPlayerAtThePickupAndThePickupIsSwitchedOff) {
  for (const ReachCase& c : reachCases) {
    SCOPED_TRACE(c.what);
    Arrange(c);
    Var(powerup1) = 0;
    // A fresh call site per case, polled as an AlwaysBlock would; the arguments after the flag
    // variable come back unchanged in GrantPowerup.
    CallSite<PowerupCheck> poll(engine_);
    poll.Poll(pickup, powerup1, 3, "0", 0, 30);
    const Texts granted = {
        "GrantPowerup(" + std::string(c.taker ? c.taker : "") + ", 3, \"0\", 0, 30)",
        "SendMessage(object(90), MsgSetObjectState, 0)"};
    // A take grants the power-up and then switches the pickup off with object state 0.
    EXPECT_EQ(Calls(), c.taker ? granted : Texts{});
    EXPECT_EQ(Var(powerup1), c.taker ? 1 : 0);
    // The procedure finishes within the poll, whether or not anyone took the pickup.
    EXPECT_FALSE(poll.running());
    // In the cases with a taker the flag is now 1, so the second poll does nothing even with the
    // taker still in reach.
    poll.Poll(pickup, powerup1, 3, "0", 0, 30);
    EXPECT_EQ(Calls(), Texts{}) << "once per power-up variable";
  }
}

TEST_F(Pickups, PowerupFlagCanBeTheUnitsLocalWord) {
  Arrange(reachCases[0]);
  CallSite<PowerupCheck> poll(engine_);
  // A flag of -1 names the carrier's local word, as Var reads it: locals[0] gets 1 and variable 0
  // stays 0.
  poll.Poll(pickup, -1, 0, "0", 0, 50);
  EXPECT_EQ(carrier1::locals[0], 1);
  EXPECT_EQ(Var(0), 0);
  EXPECT_EQ(world().Object(90)->objectState.value_or(-1), 0);
}

// The shield's flag is the unit's shield_attach, not a parameter, so a unit gives at most one
// shield.
TEST_F(Pickups, ShieldGoesToTheFirstPlayerAtThePickupOncePerUnit) {
  for (const ReachCase& c : reachCases) {
    SCOPED_TRACE(c.what);
    Arrange(c);
    Var(carrier1::shield_attach) = 0;
    CallSite<ShieldCheck> poll(engine_);
    poll.Poll(pickup, shield);
    const Texts given = {"GiveShield(" + std::string(c.taker ? c.taker : "") + ", object(91))",
                         "SendMessage(object(90), MsgSetObjectState, 0)"};
    EXPECT_EQ(Calls(), c.taker ? given : Texts{});
    EXPECT_EQ(Var(carrier1::shield_attach), c.taker ? 1 : 0);
    EXPECT_FALSE(poll.running());
    poll.Poll(pickup, shield);
    EXPECT_EQ(Calls(), Texts{});
  }
}

TEST_F(Pickups, ShieldMissingOnThePickupTickIsNeverGiven) {
  TraceOn();
  // The shield object is taken out before player one reaches the pickup.
  world().Object(91)->live = false;
  Arrange(reachCases[0]);
  CallSite<ShieldCheck> poll(engine_);
  poll.Poll(pickup, shield);
  EXPECT_EQ(Calls(), Texts{});
  EXPECT_EQ(Traced(), Texts{"carrier1_proc_shieldpickupcheck_block0_line 0"});
  // shield_attach is set anyway, so the shield is lost for good: once it is live again, the next
  // poll neither gives it nor prints a trace line.
  EXPECT_EQ(Var(carrier1::shield_attach), 1);
  world().Object(91)->live = true;
  poll.Poll(pickup, shield);
  EXPECT_EQ(Calls(), Texts{});
  EXPECT_EQ(Traced(), Texts{});
}

TEST_F(Pickups, PickupReachIs160OnEachAxisBoundsIncluded) {
  struct Case {
    engine::Vec4 offset;  // the player's position from the pickup's
    bool near;
  };
  // The bound is checked per axis, not as a distance: {160, -160, 160} is about 277 from the
  // pickup yet counts as near, while 160.01 on any one axis does not.
  const Case cases[] = {
      {{160, 0, 0, 0}, true},       {{-160, 0, 0, 0}, true},     {{0, 160, 0, 0}, true},
      {{0, 0, -160, 0}, true},      {{160, -160, 160, 0}, true}, {{160.01f, 0, 0, 0}, false},
      {{0, -160.01f, 0, 0}, false}, {{0, 0, 160.01f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
    Var(powerup1) = 0;
    Place({pickupSpot.x + c.offset.x, pickupSpot.y + c.offset.y, pickupSpot.z + c.offset.z, 0},
          farAway);
    CallSite<PowerupCheck> poll(engine_);
    poll.Poll(pickup, powerup1, 3, "0", 0, 30);
    EXPECT_EQ(Var(powerup1), c.near ? 1 : 0);
  }
}

TEST_F(Pickups, AbsentPickupIsNeverReached) {
  Arrange(reachCases[2]);
  // Both players are in reach in co-op, but the pickup object is not live: neither procedure gives
  // or sets its flag.
  world().Object(90)->live = false;
  CallSite<PowerupCheck> powerup(engine_);
  powerup.Poll(pickup, powerup1, 3, "0", 0, 30);
  CallSite<ShieldCheck> shieldCheck(engine_);
  shieldCheck.Poll(pickup, shield);
  EXPECT_EQ(Calls(), Texts{});
  EXPECT_EQ(Var(powerup1), 0);
  EXPECT_EQ(Var(carrier1::shield_attach), 0);
}

TEST_F(Pickups, TraceLinesNameTheCarryingUnit) {
  TraceOn();
  Arrange(reachCases[1]);
  CallSite<PowerupCheck> poll(engine_);
  // With player two taking in co-op, the trace line comes from block1.
  poll.Poll(pickup, powerup1, 3, "0", 0, 30);
  EXPECT_EQ(Traced(), Texts{"carrier1_proc_activatepowerupcheck_block1_line 0"});
}

// --- signalterraingrouphide and signalterraingroupunhide ---

struct Hide {
  using Proc = stdprocs::signalterraingrouphide<carrier1>;
  // Traits for one of the two procedures: its type, its name in trace lines, the hidden value it
  // writes, and the lines its blocks 0 and 1 stand at while the group is missing.
  static constexpr const char* name = "signalterraingrouphide";
  static constexpr int32_t hidden = 1;
  static constexpr int line0 = 218, line1 = 225;
};
struct Unhide {
  using Proc = stdprocs::signalterraingroupunhide<carrier1>;
  static constexpr const char* name = "signalterraingroupunhide";
  static constexpr int32_t hidden = 0;
  static constexpr int line0 = 240, line1 = 247;
};

template <class T>
class TerrainSignal : public Coop {
 protected:
  // The group lives in unit 17 while the trigger volume 112 is read in the carrier unit.
  static constexpr int32_t groupUnit = 17;
  static constexpr int32_t volume = 112;
  // Expected calls for one player: that player's view is selected, the group changed in it, and
  // view 0 selected again.
  static Texts InView(int player) {
    return {"SelectPlayerView(" + std::to_string(player) + ")",
            "SetTerrainGroupHidden(group(17,41), " + std::to_string(T::hidden) + ")",
            "SelectPlayerView(0)"};
  }
  // Arguments: the carrier unit, the volume, and group 41 of unit 17.
  void Poll(CallSite<typename T::Proc>& site, int32_t trigger = volume) {
    site.Poll(carrierUnit, trigger, UnitObjectRef(groupUnit, 41));
  }
};
using Signals = ::testing::Types<Hide, Unhide>;
TYPED_TEST_SUITE(TerrainSignal, Signals);

TYPED_TEST(TerrainSignal, GroupChangesInTheViewOfEachPlayerInTheVolumeOnEveryPoll) {
  this->world().AddTerrainGroup(this->groupUnit, 41);
  struct Case {
    const char* what;
    int32_t occupants;
    Texts did;
  };
  // Only a player's first bit counts: 3 behaves as 1, and 2 or 10 change nothing; 5 gives player
  // one's view before player two's.
  const Case cases[] = {
      {"player one", 1, this->InView(1)},
      {"player one on both bits", 3, this->InView(1)},
      {"player two", 4, this->InView(2)},
      {"both", 5, Joined({this->InView(1), this->InView(2)})},
      {"player one on the second bit only", 2, {}},
      {"both on the second bit only", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->world().SetOccupants(carrierUnit, this->volume, c.occupants);
    CallSite<typename TypeParam::Proc> poll(this->engine_);
    // The change repeats on each poll, and the procedure has ended after each.
    for (int tick = 0; tick < 2; ++tick) {
      this->Poll(poll);
      EXPECT_EQ(this->Calls(), c.did);
      EXPECT_FALSE(poll.running());
    }
  }
}

TYPED_TEST(TerrainSignal, MissingGroupLeavesThePlayersViewSelectedAndIsTriedAgain) {
  // Both players in the volume, but group 41 of unit 17 is missing.
  this->world().SetOccupants(carrierUnit, this->volume, 5);
  CallSite<typename TypeParam::Proc> poll(this->engine_);
  for (int tick = 0; tick < 2; ++tick) {
    this->Poll(poll);
    // Each block selects its player's view and then waits at its line; the procedure still ends,
    // so no SelectPlayerView(0) follows.
    EXPECT_EQ(this->Calls(), (Texts{"SelectPlayerView(1)", "SelectPlayerView(2)"}))
        << "the end block cuts both waits off";
    // The line cursors in the state show where each block stopped waiting.
    EXPECT_EQ(poll.state().block0.lineCursor, TypeParam::line0);
    EXPECT_EQ(poll.state().block1.lineCursor, TypeParam::line1);
    EXPECT_FALSE(poll.running());
  }
  // With the group present, the next poll changes it in both views.
  this->world().AddTerrainGroup(this->groupUnit, 41);
  this->Poll(poll);
  EXPECT_EQ(this->Calls(), Joined({this->InView(1), this->InView(2)}));
}

TYPED_TEST(TerrainSignal, NegativeVolumeNeverCountsAsOccupied) {
  this->world().AddTerrainGroup(this->groupUnit, 41);
  // Occupants are put at volume -1 itself; polled with -1 as the trigger, nothing happens.
  this->world().SetOccupants(carrierUnit, -1, 15);
  CallSite<typename TypeParam::Proc> poll(this->engine_);
  this->Poll(poll, -1);
  EXPECT_EQ(this->Calls(), Texts{});
}

TYPED_TEST(TerrainSignal, TraceLinesNameTheCarryingUnitAndTheProcedure) {
  this->TraceOn();
  this->world().AddTerrainGroup(this->groupUnit, 41);
  this->world().SetOccupants(carrierUnit, this->volume, 5);
  CallSite<typename TypeParam::Proc> poll(this->engine_);
  this->Poll(poll);
  const std::string name = std::string("carrier1_proc_") + TypeParam::name;
  EXPECT_EQ(this->Traced(), (Texts{name + "_block0_line 0", name + "_block1_line 0"}));
}

}  // namespace
