// The co-op door breach as a unit carries it: the door's prompt while both players are ready,
// the cut-scene once the door is used, and the flashbang's removal afterwards.
#include "stdprocs/breach.h"

#include "tests/stdprocs/coop_prompt_check.h"

namespace {

using namespace stdprocs_test;
using stdprocs::breach;
using stdprocs::flashbang_destroy;

// Shows up as object(17) in the expected call texts.
constexpr int32_t doorNumber = 17;
// Shows up as object(18) in the expected call texts.
constexpr int32_t flashbangNumber = 18;
constexpr int32_t guardRef = -1;      // the carrier's local word 0
constexpr int32_t showiconRef = 350;  // a word of the variable store
// Mode bits already set before the breach, so the tests can see that the breach adds and clears
// only ModeScriptedSequence.
constexpr uint32_t otherModes = 0x80000101u;
const engine::Word door = frame::UnitObjectRef(carrierUnit, doorNumber);
const engine::Word flashbang = frame::UnitObjectRef(carrierUnit, flashbangNumber);

// Door state 3 is sent when the prompt goes on and 4 when it goes off. The use state that starts
// the cut-scene is a separate attribute (see UseDoor).
const std::string promptOn = "SendMessage(object(17), MsgSetObjectState, 3)";
const std::string promptOff = "SendMessage(object(17), MsgSetObjectState, 4)";

std::string Move(int tick, const std::string& who, const std::string& target, int mount) {
  // Prefixes the tick number to the shared move call text.
  return std::to_string(tick) + " " + MoveCall(who, target, mount);
}
// A player turning to the door.
Texts TurnToDoor(int tick, const std::string& who, int animation) {
  // The turn call texts aimed at the door with the given animation, each stamped with the tick.
  return At(tick, TurnCalls(who, "object(17)", animation, 0));
}

class Breach : public CoopPromptTest {
 protected:
  void SetUp() override {
    // One unit per tick, so timed waits count off one per tick; the flashbang removal lands
    // exactly 200 ticks after it starts.
    engine_.context().frameTime = 1.0f;
    Mode() = otherModes;
    // Placements 17 and 18 hold the door and flashbang. Placements 63 to 66 are the camera
    // markers, and they appear as placement(4,63) and so on.
    for (int32_t marker : {17, 18, 63, 64, 65, 66}) world().AddPlacement(carrierUnit, marker);
    world().AddObject(doorNumber);
    world().AddObject(flashbangNumber);
    // The flashbang's MsgSetFacing at tick 32 carries exactly this vector, position(0, 1, 0).
    world().Player(2).record.facing = {0, 1, 0, 0};
    // Both players start in the carrier's unit, which the prompt's readiness needs.
    PlaceUnits(carrierUnit, carrierUnit);
  }
  int32_t guard() { return Var(guardRef); }
  int32_t showicon() { return Var(showiconRef); }
  int32_t breachkaput() { return world().Variable(carrier1::breachkaput); }
  // Use state 2 starts the cut-scene; 1 does not.
  void UseDoor(int32_t useState = 2) {
    world().Object(doorNumber)->attributes[engine::AttrUseState] = useState;
  }

  // The unit's start statement: breach goes into the pending list.
  void StartBreach() {
    // Markers 65 and 66 with camera 25 frame the scene at tick 30. Markers 63 and 64 with camera
    // 27, plus the 400 passed to SetCameraParam(269, ...), come at its end in tick 138.
    frame::StartProcInBackground<breach<carrier1>>(carrier1::pending, breach_, door, flashbang,
                                               frame::UnitObjectRef(carrierUnit, 65),
                                               frame::UnitObjectRef(carrierUnit, 66), 25,
                                               frame::UnitObjectRef(carrierUnit, 63),
                                               frame::UnitObjectRef(carrierUnit, 64), 27, 400,
                                               carrierUnit, guardRef, showiconRef);
  }

  breach<carrier1>::State breach_{};
};

// --- The cut-scene ---

TEST_F(Breach, UsedDoorPlaysTheBreachReleasesThePlayersAndRemovesTheFlashbangLater) {
  StartBreach();
  // Both players are ready, so the prompt goes on in the first tick.
  EXPECT_EQ(Play(1), Texts{"0 " + promptOn});
  UseDoor();
  SetOrigin();
  // The use is seen in tick 0, which starts the fade to 100 and raises the sequence bit.
  EXPECT_EQ(Play(1), Texts{"0 FadeScreenLayer(10, 100, 15)"});
  EXPECT_EQ(Mode(), otherModes | engine::ModeScriptedSequence);

  // Ticks 1 to 138.
  EXPECT_EQ(Play(138),
            Joined({{"30 RemoveShield(player1)",
                   "30 RemoveShield(player2)",
                   "30 BeginPairedAnimation()",
                   "30 BeginScriptedScene()",
                   "30 SendMessage(player1, MsgHoldPlayer, 1)",
                   "30 SendMessage(player2, MsgHoldPlayer, 1)",
                   "30 SendMessage(player1, MsgPrepareForCutscene, 0)",
                   "30 SetCameraPosition(placement(4,65), 4, 0)",
                   "30 SetCameraTarget(placement(4,66), 4, 0)",
                   "30 SetCameraThirdMarker(placement(4,66), 4, 0)",
                   "30 SetCameraParam(226, 1)",
                   "30 ApplyCamera(9)",
                   "30 SelectCamera(25, 0)",
                   "31 AttachToMount(object(18), 9002, 11)",
                   "32 MakePositionParam(scratchFrame)",
                   "32 SendMessage(object(18), MsgSetFacing, position(0, 1, 0))",
                   Move(32, "object(18)", "player1", 1)},
                  TurnToDoor(32, "player1", 3),
                  TurnToDoor(32, "player2", 4),
                  {Move(32, "player1", "object(17)", -1), Move(32, "player2", "object(17)", -2),
                   "32 FadeScreenLayer(10, 0, 15)",
                   "102 SendMessage(object(17), MsgSetObjectState, 1)",
                   "123 DetachObject(object(18))",
                   "123 SendMessage(object(18), MsgSetObjectState, 0)",
                   "123 NotifyFlashbang(1)",
                   Move(138, "player1", "object(17)", -3),
                   Move(138, "player2", "object(17)", -4),
                   "138 RemoveObject(object(17), 1)",
                   "138 SendMessage(player1, MsgHoldPlayer, 0)",
                   "138 SendMessage(player2, MsgHoldPlayer, 0)",
                   "138 SetCameraPosition(placement(4,63), 4, 0)",
                   "138 SetCameraTarget(placement(4,64), 4, 0)",
                   "138 SetCameraThirdMarker(placement(4,64), 4, 0)",
                   "138 SetCameraParam(226, 1)",
                   "138 ApplyCamera(9)",
                   "138 SelectCamera(27, 0)",
                   "138 SetCameraParam(269, 400)"}}));
  EXPECT_EQ(Mode(), otherModes | engine::ModeScriptedSequence) << "still in the sequence";
  // Set only when the sequence ends, one tick later.
  EXPECT_EQ(breachkaput(), 0);
  EXPECT_TRUE(world().Object(doorNumber)->gone);

  Mode() |= 0x2;  // the engine sets a bit of its own meanwhile
  EXPECT_EQ(Play(1), (Texts{"139 EndScriptedScene()", "139 EndPairedAnimation()",
                            "139 ReportGameEvent(10)"}));
  // Only the sequence bit is cleared, so a bit the engine set during the scene survives.
  EXPECT_EQ(Mode(), otherModes | 0x2) << "only the sequence bit is cleared";
  EXPECT_EQ(breachkaput(), 1);
  EXPECT_EQ(breach_.runningFlag, 0);
  // One entry left in the list.
  ASSERT_EQ(carrier1::pending.count, 1) << "breach left the list, flashbang_destroy joined it";
  EXPECT_EQ(guard(), 1) << "the prompt variables keep their last values";
  EXPECT_EQ(showicon(), 1);

  // Ticks 140 to 339: the removal comes 200 after the tick-139 end.
  EXPECT_EQ(Play(200), Texts{"339 RemoveObject(object(18), 1)"});
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_TRUE(world().Object(flashbangNumber)->gone);
}

TEST_F(Breach, OnlyUseState2StartsTheCutSceneWhereverThePlayersStand) {
  // Both players are away, so neither readiness nor the prompt holds; the use state alone decides.
  PlaceUnits(awayUnit, awayUnit);
  StartBreach();
  UseDoor(1);
  EXPECT_EQ(Play(2), Texts{}) << "no prompt, and use state 1 is not a breach";
  UseDoor(2);
  SetOrigin();
  EXPECT_EQ(Play(1), Texts{"0 FadeScreenLayer(10, 100, 15)"});
  // The same 139-tick length as with the players present.
  EXPECT_EQ(Last(Play(139)), "139 ReportGameEvent(10)");
  EXPECT_EQ(breachkaput(), 1);
  // The prompt variables stay 0 because the players were never ready.
  EXPECT_EQ(guard(), 0);
  EXPECT_EQ(showicon(), 0);
}

TEST_F(Breach, FlashbangIsAttachedFromItsRecordAndWaitedForUntilItIsSpawned) {
  TraceOn();
  sim::ObjectState& bang = *world().Object(flashbangNumber);
  // Marked gone, so neither look-up finds the flashbang.
  bang.gone = true;  // neither look-up gives it
  StartBreach();
  UseDoor();
  SetOrigin();
  std::size_t mark = engine_.Mark();
  // Ticks 0 to 35. The last call is the tick-30 camera, after which the scene waits at 485.
  EXPECT_EQ(Last(Play(36)), "30 SelectCamera(25, 0)");
  EXPECT_EQ(Last(TraceRuns(mark)), "carrier1_proc_breach_block4_line 485");

  bang.gone = false;
  // Present but not spawned, so only FindObjectRecord finds it.
  bang.live = false;  // there, not spawned: only FindObjectRecord gives it
  // Attaching needs only the record, so it happens in tick 36.
  EXPECT_EQ(Play(1), Texts{"36 AttachToMount(object(18), 9002, 11)"});
  // Ticks 37 to 41 are empty; tick 42 traces the wait at 490.
  EXPECT_EQ(Play(5), Texts{}) << "waits at 490 for the spawned flashbang";
  mark = engine_.Mark();
  Play(1);
  EXPECT_EQ(TraceRuns(mark), Texts{"carrier1_proc_breach_block4_line 490"});

  bang.live = true;
  // Once the flashbang is spawned, tick 43 goes on with the facing set-up.
  EXPECT_EQ(First(Play(1)), "43 MakePositionParam(scratchFrame)");
}

TEST_F(Breach, DoorAlreadyGoneAtItsRemovalIsLeftAloneAndThePlayersAreReleased) {
  StartBreach();
  Play(1);
  // The cut-scene resumes at its removal line with the door already gone.
  breach_.block4.activeFlag = 1;
  breach_.block4.lineCursor = 544;
  world().Object(doorNumber)->gone = true;
  SetOrigin();
  const Texts did = Play(1);
  ASSERT_GE(did.size(), 2u);
  EXPECT_EQ(did[0], "0 SendMessage(player1, MsgHoldPlayer, 0)");
  EXPECT_EQ(did[1], "0 SendMessage(player2, MsgHoldPlayer, 0)");
  // A gone door gets no RemoveObject, yet both players are still released.
  for (const std::string& line : did) EXPECT_EQ(line.find("RemoveObject"), std::string::npos);
}

// --- The prompt ---

TEST_F(Breach, PromptShowsOnlyWhileBothPlayersAreReadyOnceEachChange) {
  // The shared check drives readiness changes through the guard and showicon words. The lambda
  // resets the state and restarts before each case.
  ExpectPromptFollowsReadiness(
      [&] {
        breach_ = {};
        StartBreach();
      },
      promptOn, promptOff, guardRef, showiconRef);
}

TEST_F(Breach, PromptWaitsForTheDoorAndAFallingGuardHidesItInTheSamePass) {
  TraceOn();
  // The door is not spawned, so the prompt's show line waits.
  world().Object(doorNumber)->live = false;
  StartBreach();
  std::size_t mark = engine_.Mark();
  EXPECT_EQ(Play(2), Texts{});
  // showicon is set before the wait at 441, so it reads 1 even though no prompt was sent.
  EXPECT_EQ(showicon(), 1) << "set before the door is there";
  // Player two leaves; the guard falls and the hide block clears showicon in that same pass.
  PlaceUnits(carrierUnit, awayUnit);
  EXPECT_EQ(Play(1), Texts{});
  EXPECT_EQ(showicon(), 0);
  EXPECT_EQ(TraceRuns(mark),
            (Texts{"carrier1_proc_breach_block2_line 0", "carrier1_proc_breach_block2_line 441",
                   "carrier1_proc_breach_block3_line 0"}));

  world().Object(doorNumber)->live = true;
  SetOrigin();
  mark = engine_.Mark();
  // With the door there, the show at 441 and the guard block's hide at 449 both run in tick 0,
  // because player two is still away.
  EXPECT_EQ(Play(2), (Texts{"0 " + promptOn, "0 " + promptOff}));
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_breach_block2_line 441",
                                    "carrier1_proc_breach_block3_line 449"}));
}

// --- The flashbang's removal ---

TEST_F(Breach, FlashbangDestroyRemovesTheObject200Later) {
  CallSite<flashbang_destroy<carrier1>> destroy(engine_);
  destroy.Start(flashbang);
  // After 200 ticks the wait has not yet run out.
  for (int i = 0; i < 200; ++i) destroy.Tick();
  EXPECT_TRUE(destroy.running());
  const std::size_t mark = engine_.Mark();
  destroy.Tick();
  // WithoutLookups drops the look-up calls, leaving only the removal.
  EXPECT_EQ(sim::Texts(sim::WithoutLookups(engine_.Since(mark))),
            Texts{"RemoveObject(object(18), 1)"});
  EXPECT_FALSE(destroy.running());
}

TEST_F(Breach, FlashbangDestroyWaitsForAnUnspawnedFlashbangAndEndsWhenItsPlacementGivesUp) {
  world().Object(flashbangNumber)->live = false;
  CallSite<flashbang_destroy<carrier1>> destroy(engine_);
  destroy.Start(flashbang);
  const std::size_t mark = engine_.Mark();
  // An unspawned flashbang holds the procedure well past 200 ticks.
  for (int i = 0; i < 210; ++i) destroy.Tick();
  EXPECT_TRUE(destroy.running());
  // This spawn state on the flashbang's placement ends the wait, with no removal.
  world().PlacementOf(carrierUnit, flashbangNumber)->record.spawnState =
      static_cast<int32_t>(0x80000000u);
  destroy.Tick();
  EXPECT_FALSE(destroy.running());
  EXPECT_EQ(sim::Texts(sim::WithoutLookups(engine_.Since(mark))), Texts{});
}

// --- Trace ---

// With every look-up turning up a tick late, the cut-scene stands at each of its wait lines.
TEST_F(Breach, TraceLinesNameTheCarryingUnitAndTheCutScenesWaitLines) {
  TraceOn();
  // Every look-up now finds its object a tick late, so each look-up line is stood at once.
  LateLookups::Install(engine_);
  for (int32_t removed : {doorNumber, flashbangNumber}) {  // removals wait for the object itself
    world().AddPlacement(carrierUnit, removed);
  }
  StartBreach();
  const std::size_t mark = engine_.Mark();
  Play(1);
  UseDoor();
  // 420 ticks cover the 139-tick scene and the 200-tick removal that follows.
  Play(420);
  // Each row names a block and every line it stood at, in order.
  EXPECT_EQ(StoodAtSince(mark),
            (Texts{"breach_block2 0 441",
                   "breach_block4 0 459 474 475 476 482 485 489 490 491 497 503 506 507 511 520 "
                   "521 536 537 539 542 543 544 551 552 553 560",
                   "flashbang_destroy_block0 0 398 399"}))
      << "blocks 0 and 1 print nothing";
}

}  // namespace
