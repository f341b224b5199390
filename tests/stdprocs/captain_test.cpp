// The captain procedures as a unit carries them: the airstrike call that holds the caller while
// the captain turns and calls, and the turn that points the engine's aggression at a player.
#include "stdprocs/captain.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using Airstrike = stdprocs::captain_airstrike<carrier1>;
using DeclareAggro = stdprocs::captain_declare_aggro<carrier1>;

constexpr int32_t captainObject = 1015;
// Placed in another unit than the carrier's: only the object number counts.
const engine::Word captain = frame::UnitObjectRef(26, captainObject);

const Texts airstrikeTurn = TurnCalls("object(1015)", "object(1015)", 5, 5);
const Texts aggroTurn = TurnCalls("object(1015)", "object(1015)", 0, 5);

class Captain : public CarrierTest {
 protected:
  void SetUp() override { world().AddObject(captainObject); }
  void Unspawn() { world().Object(captainObject)->live = false; }
  void Spawn() { world().Object(captainObject)->live = true; }
};

TEST_F(Captain, AirstrikeTurnsTheCaptainThenHoldsTheCallerFor70) {
  CallSite<Airstrike> strike(engine_);
  strike.Start(captain);
  EXPECT_EQ(Play(strike, 200), Joined({At(0, airstrikeTurn), {"70 ends"}}));
}

// Both look-ups of the captain belong to the turn line: when the second finds nothing, the next
// tick asks from the first again.
TEST_F(Captain, AirstrikeStandsAtItsTurnLineUntilBothLookUpsFindTheCaptainThenAtItsCall) {
  TraceOn();
  LateLookups::Install(engine_);
  CallSite<Airstrike> strike(engine_);
  strike.Start(captain);
  const std::size_t mark = engine_.Mark();
  SetOrigin();
  Play(strike, 2);
  EXPECT_EQ(Play(strike, 1), Texts{}) << "the second look-up comes a tick late";
  const Texts lookUp = {"carrier1_proc_captain_airstrike_block0_line 1331", "FindObject(1015)",
                        "FindObject(1015)"};
  EXPECT_EQ(Asked(), lookUp);
  EXPECT_EQ(Play(strike, 200), Joined({At(3, airstrikeTurn), {"73 ends"}}));
  EXPECT_EQ(StoodAtSince(mark), Texts{"captain_airstrike_block0 0 1331 1332"});
}

TEST_F(Captain, AirstrikeWhoseCaptainIsNeverSpawnedHoldsItsCallerAtTheTurnLine) {
  TraceOn();
  Unspawn();
  CallSite<Airstrike> strike(engine_);
  strike.Start(captain);
  EXPECT_EQ(Play(strike, 500), Texts{});
  EXPECT_TRUE(strike.running());
  EXPECT_EQ(LastTrace(), "carrier1_proc_captain_airstrike_block0_line 1331");
  Spawn();
  EXPECT_EQ(Play(strike, 200), Joined({At(0, airstrikeTurn), {"70 ends"}}));
}

// zo3's reveal and a mortar strike: two call sites of one unit, each with its own state, run in
// the same ticks; each turns the captain and holds its own caller 70 from its own start.
TEST_F(Captain, TwoAirstrikeCallSitesRunSideBySideEachWithItsOwnTurnAndCall) {
  CallSite<Airstrike> reveal(engine_), strike(engine_);
  const auto run = [&](Airstrike::State& state) {
    Airstrike::Run(&engine_.context(), &engine_.Unit(carrierUnit), &engine_.services(), &state);
  };
  Texts did;
  reveal.Start(captain);
  for (int tick = 0; tick <= 100; ++tick) {
    if (tick == 20) strike.Start(captain);
    const bool revealRan = reveal.running(), strikeRan = strike.running();
    engine_.Tick([&] {
      run(reveal.state());
      run(strike.state());
    });
    const Texts calls = At(tick, Calls());
    did.insert(did.end(), calls.begin(), calls.end());
    if (revealRan && !reveal.running()) did.push_back(std::to_string(tick) + " reveal ends");
    if (strikeRan && !strike.running()) did.push_back(std::to_string(tick) + " strike ends");
  }
  EXPECT_EQ(
      did,
      Joined({At(0, airstrikeTurn), At(20, airstrikeTurn), {"70 reveal ends", "90 strike ends"}}));
}

// One call: the captain's turn when he is there, the aggro target of the caller's draw, and the
// end in the tick of the call, which cuts block 0 off at the line it stood at (the turn, or the
// 70 that follows it, never counted down).
struct AggroCall {
  int32_t aggro_target;
  bool captainThere;
  Texts calls;
  int32_t cutAtLine;
  float timerLeft;
};
void PrintTo(const AggroCall& call, std::ostream* out) {
  *out << "aggro_target " << call.aggro_target << (call.captainThere ? ", captain there" : "");
}
class DeclareAggroCall : public Captain, public ::testing::WithParamInterface<AggroCall> {};

TEST_P(DeclareAggroCall, TurnsTheCaptainWhenThereAndEndsInTheTickOfTheCall) {
  const AggroCall call = GetParam();
  if (!call.captainThere) Unspawn();
  TraceOn();
  CallSite<DeclareAggro> site(engine_);
  Var(carrier1::aggrotarget) = call.aggro_target;
  site.Start(captain, Var(carrier1::aggrotarget));
  EXPECT_EQ(Play(site, 5), Joined({At(0, call.calls), {"0 ends"}}));
  EXPECT_EQ(Traced(), Texts{"carrier1_proc_captain_declare_aggro_block0_line 0"})
      << "the aggro blocks print no trace";
  const auto& block0 = site.state().block0;
  EXPECT_EQ(block0.activeFlag, 0);
  EXPECT_EQ(block0.lineCursor, call.cutAtLine);
  EXPECT_EQ(block0.waitTimer, call.timerLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Captain, DeclareAggroCall,
    ::testing::Values(AggroCall{1, true, Joined({aggroTurn, {"SetAggroTarget(0)"}}), 1347, 70},
                      AggroCall{2, true, Joined({aggroTurn, {"SetAggroTarget(1)"}}), 1347, 70},
                      AggroCall{1, false, {"SetAggroTarget(0)"}, 1346, 0},
                      AggroCall{2, false, {"SetAggroTarget(1)"}, 1346, 0},
                      // No caller passes these: no player is chosen and the caller is not held.
                      AggroCall{0, true, aggroTurn, 1347, 70}, AggroCall{3, false, {}, 1346, 0},
                      AggroCall{-1, true, aggroTurn, 1347, 70},
                      // A draw never made (0) while the captain is away: nothing, and no hold.
                      AggroCall{0, false, {}, 1346, 0}),
    [](const auto& info) {
      const AggroCall& call = info.param;
      return "Target" + std::string(call.aggro_target < 0 ? "Minus" : "") +
             std::to_string(call.aggro_target < 0 ? -call.aggro_target : call.aggro_target) +
             (call.captainThere ? "CaptainThere" : "CaptainMissing");
    });

// zo6 calls again every 300 while the captain lives, with a new draw: each call turns him anew.
TEST_F(Captain, DeclareAggroCalledAgainTurnsTheCaptainAgainAndSetsTheNewTarget) {
  CallSite<DeclareAggro> site(engine_);
  SetOrigin();
  site.Start(captain, 1);
  EXPECT_EQ(Play(site, 5), Joined({At(0, Joined({aggroTurn, {"SetAggroTarget(0)"}})), {"0 ends"}}));
  Play(299);
  site.Start(captain, 2);
  EXPECT_EQ(Play(site, 5),
            Joined({At(300, Joined({aggroTurn, {"SetAggroTarget(1)"}})), {"300 ends"}}));
}

}  // namespace
