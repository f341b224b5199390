// The hackable turret as a unit carries it: spawning, the terminal's near state as players come
// and go, the hack, and the turret destroyed before it.
#include "stdprocs/turret.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using Hack = stdprocs::turret_hack<carrier1>;

// The turret and its terminal are objects 50 and 51 of the carrying unit; the expected texts show
// them as object(50) and object(51).
constexpr int32_t turretObject = 50;
constexpr int32_t terminalObject = 51;
const engine::Word turret = frame::UnitObjectRef(carrierUnit, turretObject);
const engine::Word terminal = frame::UnitObjectRef(carrierUnit, terminalObject);
constexpr engine::Word turret_near1 = -1;             // the unit's local word
constexpr engine::Word hack_prompt_destroyed1 = 300;  // a word of the variable store
// The terminal's record sits here, and the box cases are offsets from it.
const engine::Vec4 terminalSpot = {1000, 2000, 300, 0};
// This spot is far outside the terminal's box in every direction.
const engine::Vec4 farAway = {-5000, -5000, 0, 0};

// The terminal is set to state 2 when a player comes near and to state 3 once everyone has gone.
// The hack is requested while the terminal reports scripted state 3.
const std::string showNear = "SendMessage(object(51), MsgSetObjectState, 2)";
const std::string showIdle = "SendMessage(object(51), MsgSetObjectState, 3)";
const std::string startHack = "SendMessage(object(51), MsgRequestState, 1)";
// This is everything the hack's end does: the terminal is removed, two of the turret's parts are
// set, and the turret gets both hack messages.
const Texts hacked = {"RemoveObject(object(51), 1)", "SetObjectPart(object(50), 6, 1)",
                      "SetObjectPart(object(50), 4, 0)",
                      "SendMessage(object(50), MsgTurretHackA, 0)",
                      "SendMessage(object(50), MsgTurretHackB, 1)"};

class TurretHack : public CarrierTest {
 protected:
  // Both objects are placed but not live until the procedure spawns them. Both players start far
  // away, so the terminal begins idle.
  void SetUp() override {
    world().AddPlacement(carrierUnit, turretObject);
    world().AddPlacement(carrierUnit, terminalObject);
    world().AddObject(turretObject).live = false;
    sim::ObjectState& prompt = world().AddObject(terminalObject);
    prompt.live = false;
    prompt.record.position = terminalSpot;
    MovePlayer(1, farAway);
    MovePlayer(2, farAway);
  }
  int32_t Near() { return Var(turret_near1); }
  int32_t PromptDestroyed() { return Var(hack_prompt_destroyed1); }
  // These return references so a test can set the scripted state or the destroyed attribute that
  // the procedure reads on its next tick.
  int32_t& TerminalState() {
    return world().Object(terminalObject)->attributes[engine::AttrScriptedState];
  }
  int32_t& TurretDestroyed() {
    return world().Object(turretObject)->attributes[engine::AttrDestroyed];
  }

  // The unit's block starts the turret in the background; its first turn is the pending pass.
  void StartFromBlock() {
    // The procedure joins carrier1's pending list, with hack_ holding its state and the two word
    // arguments as its variables.
    frame::StartProcInBackground<Hack>(carrier1::pending, hack_, turret, terminal, turret_near1,
                                   hack_prompt_destroyed1);
  }
  // One tick of the unit: the block's start (when asked for), then the pending pass; what
  // the tick did.
  Texts Tick(bool start = false) {
    if (start) StartFromBlock();
    PendingTick();
    return Calls();
  }
  // Starts the turret and lets it spawn the turret and the terminal.
  void Spawned() {
    // The first tick spawns the turret, and the second, a second later, shows its part and spawns
    // the terminal.
    Tick(true);
    Tick();
  }
  // The procedure is running while runningFlag is nonzero.
  bool running() const { return hack_.runningFlag != 0; }

  // This is value-initialised, so runningFlag starts at 0 and the first StartFromBlock starts the
  // procedure.
  Hack::State hack_{};
};

TEST_F(TurretHack, TurretSpawnsThenItsTerminalAndAUsedTerminalHacksIt) {
  EXPECT_EQ(Tick(true), Texts{"SpawnPlacement(placement(4,50))"});
  EXPECT_EQ(Tick(), (Texts{"SetObjectPart(object(50), 6, 0)", "SpawnPlacement(placement(4,51))"}))
      << "a second later";
  EXPECT_EQ(Tick(), Texts{});

  MovePlayer(1, terminalSpot);
  EXPECT_EQ(Tick(), Texts{showNear});
  EXPECT_EQ(Near(), 1);
  // State 3 with a player near makes the procedure request the hack on every tick. State 2 then
  // finishes it, and the procedure leaves the pending list and marks the prompt destroyed.
  TerminalState() = 3;
  EXPECT_EQ(Tick(), Texts{startHack});
  EXPECT_EQ(Tick(), Texts{startHack}) << "asked again on every tick the terminal reports it";
  TerminalState() = 2;
  EXPECT_EQ(Tick(), hacked);
  EXPECT_FALSE(running());
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_EQ(PromptDestroyed(), 1);
  EXPECT_TRUE(world().Object(terminalObject)->gone);
  EXPECT_EQ(Tick(), Texts{});
}

// The terminal's box: 250 across and 400 up from its centre, bounds included, for either player.
struct BoxCase {
  const char* what;
  int player;
  engine::Vec4 offset;
  bool near;
};
// The bounds are inclusive: ±250 on the first two axes and ±400 on the third are inside, while
// 250.5 or 400.5 is outside.
const BoxCase boxCases[] = {
    {"on the terminal", 1, {0, 0, 0, 0}, true},
    {"at the high corner", 1, {250, 250, 400, 0}, true},
    {"at the low corner", 1, {-250, -250, -400, 0}, true},
    {"just past it across", 1, {250.5f, 0, 0, 0}, false},
    {"just past it on the second axis", 1, {0, -250.5f, 0, 0}, false},
    {"just above it", 1, {0, 0, 400.5f, 0}, false},
    {"player two at the high corner", 2, {250, 250, 400, 0}, true},
    {"player two just below it", 2, {0, 0, -400.5f, 0}, false},
};

TEST_F(TurretHack, TerminalShowsItsNearStateWhileAPlayerStandsInItsBox) {
  Spawned();
  for (const BoxCase& c : boxCases) {
    SCOPED_TRACE(c.what);
    MovePlayer(c.player, {terminalSpot.x + c.offset.x, terminalSpot.y + c.offset.y,
                          terminalSpot.z + c.offset.z, 0});
    // A change is sent once per change: stepping in shows near once, and leaving shows idle only
    // if near had been shown.
    EXPECT_EQ(Tick(), c.near ? Texts{showNear} : Texts{});
    EXPECT_EQ(Near(), c.near ? 1 : 0);
    EXPECT_EQ(Tick(), Texts{}) << "once per change";
    MovePlayer(c.player, farAway);
    EXPECT_EQ(Tick(), c.near ? Texts{showIdle} : Texts{});
    EXPECT_EQ(Near(), 0);
  }
}

// While either player stays in the box, swapping which player is inside sends nothing. Idle is
// sent only after both players are out.
TEST_F(TurretHack, TerminalGoesIdleOnlyOnceBothPlayersHaveLeft) {
  Spawned();
  MovePlayer(1, terminalSpot);
  MovePlayer(2, terminalSpot);
  EXPECT_EQ(Tick(), Texts{showNear});
  MovePlayer(1, farAway);
  EXPECT_EQ(Tick(), Texts{});
  MovePlayer(1, terminalSpot);
  MovePlayer(2, farAway);
  EXPECT_EQ(Tick(), Texts{});
  MovePlayer(1, farAway);
  EXPECT_EQ(Tick(), Texts{showIdle});
  EXPECT_EQ(Tick(), Texts{});
}

// With nobody near, state 3 is not asked about, but state 2 still hacks the turret.
TEST_F(TurretHack, TerminalUsedWithNobodyNearIsNotAskedButItsFinishedHackStillCounts) {
  Spawned();
  TerminalState() = 3;
  EXPECT_EQ(Tick(), Texts{});
  TerminalState() = 2;
  EXPECT_EQ(Tick(), hacked);
  EXPECT_FALSE(running());
}

// The turret destroyed (still present, attribute 197 set), alone or in the tick the hack
// finishes; the trace shows which block ended the procedure.
struct DestroyedCase {
  const char* name;
  int32_t terminalState;
  Texts did;
  std::string endedBy;
};
// With the turret destroyed and the terminal at 0, only the terminal is removed and block5 ends
// the procedure. When state 2 arrives in the same tick, the full hack runs and block4 ends it.
const DestroyedCase destroyedCases[] = {
    {"BeforeTheHack", 0, {"RemoveObject(object(51), 1)"}, "block5_line 0"},
    {"AsTheHackFinishes", 2, hacked, "block4_line 0"},
};

// Gives gtest each case's name in its messages.
void PrintTo(const DestroyedCase& c, std::ostream* out) { *out << c.name; }

class TurretHackDestroyed : public TurretHack,
                            public ::testing::WithParamInterface<DestroyedCase> {};

TEST_P(TurretHackDestroyed, TerminalGoesWithItAndTheProcedureEnds) {
  const DestroyedCase& c = GetParam();
  Spawned();
  TraceOn();
  TurretDestroyed() = 1;
  TerminalState() = c.terminalState;
  const std::size_t mark = engine_.Mark();
  EXPECT_EQ(Tick(), c.did);
  EXPECT_EQ(Traces(mark), Texts{"carrier1_proc_turret_hack_" + c.endedBy});
  EXPECT_FALSE(running());
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_EQ(PromptDestroyed(), 1);
}
INSTANTIATE_TEST_SUITE_P(Turret, TurretHackDestroyed, ::testing::ValuesIn(destroyedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The terminal vanished while near was shown. From then on nothing is sent, near stays 1, state 2
// goes unread and the procedure keeps running; only the turret's destruction ends it, and the
// terminal removal prints nothing because the terminal is already gone.
TEST_F(TurretHack, TerminalGoneBehindItsBackLeavesOnlyTheTurretsDestructionToEndIt) {
  Spawned();
  MovePlayer(1, terminalSpot);
  EXPECT_EQ(Tick(), Texts{showNear});
  world().Object(terminalObject)->gone = true;
  MovePlayer(1, farAway);
  TerminalState() = 2;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tick(), Texts{});
  EXPECT_EQ(Near(), 1) << "nobody tells a missing terminal that the players left";
  EXPECT_EQ(PromptDestroyed(), 0);
  EXPECT_TRUE(running());
  TurretDestroyed() = 1;
  EXPECT_EQ(Tick(), Texts{}) << "nothing left to remove";
  EXPECT_FALSE(running());
  EXPECT_EQ(PromptDestroyed(), 1);
}

// The second start leaves the running procedure alone: the pending count stays 1 and the tick goes
// on to spawn the terminal.
TEST_F(TurretHack, StartedAgainWhileItRunsIsNotStartedTwice) {
  Tick(true);
  EXPECT_EQ(carrier1::pending.count, 1);
  EXPECT_EQ(Tick(true),
            (Texts{"SetObjectPart(object(50), 6, 0)", "SpawnPlacement(placement(4,51))"}))
      << "the running turret goes on; nothing spawns again";
  EXPECT_EQ(carrier1::pending.count, 1);
}

// With the terminal and the turret each turning up late for every statement that looks for them,
// each wait of the hack holds at its own line: both ways the hack can end.
TEST_F(TurretHack, EveryLookUpOfTheHackWaitsAtItsOwnLine) {
  TraceOn();
  world().AddPlacement(carrierUnit, terminalObject);  // its removal waits for the terminal itself
  const auto ticks = [&](int n) {
    // Each batch asks for a start on its first tick only when the procedure has stopped, so the
    // second pass restarts it.
    for (int i = 0; i < n; ++i) Tick(i == 0 && !running());
  };
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "turret destroyed" : "terminal used");
    LateLookups::Install(engine_);
    const std::size_t mark = engine_.Mark();
    ticks(4);
    MovePlayer(1, terminalSpot);
    ticks(3);
    MovePlayer(1, farAway);
    ticks(3);
    MovePlayer(1, terminalSpot);
    ticks(3);
    if (destroyed) {
      TurretDestroyed() = 1;
    } else {
      TerminalState() = 3;
      ticks(3);
      TerminalState() = 2;
    }
    ticks(20);
    EXPECT_FALSE(running());
    const Texts expected = {"turret_hack_block0 0 1481 1482", "turret_hack_block1 0 1499",
                            "turret_hack_block2 0 1511",
                            destroyed ? "turret_hack_block5 0 1546" : "turret_hack_block3 0 1520",
                            "turret_hack_block4 0 1530 1531 1532 1533 1534"};
    EXPECT_EQ(StoodAtSince(mark),
              destroyed ? Texts(expected.begin(), expected.begin() + 4) : expected);
    // These resets return the world to its state before the first pass, so the second pass plays
    // the same way.
    MovePlayer(1, farAway);
    TurretDestroyed() = 0;
    TerminalState() = 0;
    Var(turret_near1) = 0;
    Var(hack_prompt_destroyed1) = 0;
    world().Object(terminalObject)->gone = false;
  }
}

TEST_F(TurretHack, MissingTurretIsWaitedForAndTraceLinesNameTheCarryingUnit) {
  TraceOn();
  // While the turret is missing, block0 keeps waiting at 1482, which is why that line is traced
  // twice.
  world().Object(turretObject)->gone = true;  // its placement spawns nothing
  const std::size_t mark = engine_.Mark();
  Tick(true);
  Tick();
  EXPECT_EQ(Tick(), Texts{});
  world().Object(turretObject)->gone = false;
  world().Object(turretObject)->live = true;
  EXPECT_EQ(Tick(), (Texts{"SetObjectPart(object(50), 6, 0)", "SpawnPlacement(placement(4,51))"}));
  MovePlayer(2, terminalSpot);
  Tick();
  MovePlayer(2, farAway);
  Tick();
  MovePlayer(2, terminalSpot);
  Tick();
  TerminalState() = 3;
  Tick();
  TerminalState() = 2;
  Tick();
  const std::string block = "carrier1_proc_turret_hack_block";
  // Block1 is entered twice because the player came near, left and came back. Blocks 2, 3 and 4
  // print only their entries.
  EXPECT_EQ(Traces(mark), (Texts{block + "0_line 0", block + "0_line 1481", block + "0_line 1482",
                                 block + "0_line 1482", block + "1_line 0", block + "2_line 0",
                                 block + "1_line 0", block + "3_line 0", block + "4_line 0"}))
      << "only a block that waits prints its wait line";
}

}  // namespace
