// The alley-oop and the partner's behaviours as a unit carries them: the boost prompt while both
// players are ready, the boost scene once the prompt is used, the partner cut off afterwards and
// joining again.
#include "stdprocs/partner.h"

#include <algorithm>

#include "tests/stdprocs/coop_prompt_check.h"

namespace {

using namespace stdprocs_test;
using stdprocs::alley_oop;
using stdprocs::partner_separation_aggro;
using stdprocs::player_partner_rejoin;

constexpr int32_t promptNumber = 61;
constexpr int32_t markerNumber = 62;
constexpr int32_t guardRef = -1;      // the carrier's local word 0
constexpr int32_t showiconRef = 231;  // a word of the variable store
// Mode bits that are already set when the scene starts; the expectations check that the scene adds
// and clears only its own bit next to them.
constexpr uint32_t otherModes = 0x80000101u;
const engine::Word marker = frame::UnitObjectRef(carrierUnit, markerNumber);

// The prompt object is switched on with state 3 and off with state 4.
const std::string promptOn = "SendMessage(object(61), MsgSetObjectState, 3)";
const std::string promptOff = "SendMessage(object(61), MsgSetObjectState, 4)";

// The end camera uses placements 63 and 64 with 27 and 300, the same values StartAlleyOop passes.
const Texts sceneCamera = CameraCalls(0, 65, 66, 25, 400, 1, 9, 60);
const Texts endCamera = CameraCalls(1, 63, 64, 27, 300, 1, 9, 0);
Texts TurnToMarker(const std::string& who, int animation) {
  return TurnCalls(who, "object(62)", animation, 5);
}
std::string Move(const std::string& who, int mount) { return MoveCall(who, "object(62)", mount); }

class Partner : public CoopPromptTest {
 protected:
  // Placements 62 to 66 back the marker and camera references, and both players stand in the
  // carrier unit, so the prompt is ready from the first tick.
  void SetUp() override {
    engine_.context().frameTime = 1.0f;
    Mode() = otherModes;
    for (int32_t m : {62, 63, 64, 65, 66}) world().AddPlacement(carrierUnit, m);
    world().AddObject(promptNumber);
    world().AddObject(markerNumber);
    PlaceUnits(carrierUnit, carrierUnit);
  }
  int32_t guard() { return Var(guardRef); }
  int32_t showicon() { return Var(showiconRef); }
  void SetAttribute(int32_t attribute, int32_t value) {
    world().Object(promptNumber)->attributes[attribute] = value;
  }
  // Use state 1 is the only attribute value that starts the scene (see startCases).
  void UsePrompt() { SetAttribute(engine::AttrUseState, 1); }

  // The unit's start statement: alley_oop goes into the pending list unless it still runs.
  void StartAlleyOop() {
    frame::StartProcInBackground<alley_oop<carrier1>>(
        carrier1::pending, alleyOop_, marker, frame::UnitObjectRef(carrierUnit, 65),
        frame::UnitObjectRef(carrierUnit, 66), 25, frame::UnitObjectRef(carrierUnit, 63),
        frame::UnitObjectRef(carrierUnit, 64), 27, 300,
        frame::UnitObjectRef(carrierUnit, promptNumber), carrierUnit, guardRef, showiconRef);
  }
  // Runs the call until it ends: what it did on its first tick, and on how many ticks it ran.
  template <class P>
  std::pair<Texts, int> RunToEnd(CallSite<P>& call) {
    call.Start();
    call.Tick();
    const Texts first = Did();
    int ticks = 1;
    // At most 10 ticks are run, so a call that never ends fails the comparison rather than hanging
    // the run.
    for (; call.running() && ticks < 10; ++ticks) call.Tick();
    return {first, ticks};
  }

  // Kept across starts so that a start while it runs finds it running; zeroing it lets the next
  // start add a fresh entry.
  alley_oop<carrier1>::State alleyOop_{};
};

// --- The boost scene ---

TEST_F(Partner, UsedPromptPlaysTheBoostAndLeavesThePartnerSeparated) {
  StartAlleyOop();
  EXPECT_EQ(Play(1), Texts{"0 " + promptOn});
  UsePrompt();
  SetOrigin();
  // Using the prompt unlinks player two and starts the fade on the same tick.
  EXPECT_EQ(Play(1), (Texts{"0 SetPlayerTwoLinked(0)", "0 FadeScreenLayer(10, 100, 15)"}));
  EXPECT_EQ(Mode(), otherModes | engine::ModeScriptedSequence);

  // From the use: camera at 30, the scene with turns and moves at 32, and the removal, sounds and
  // end camera at 122.
  EXPECT_EQ(
      Play(122),
      Joined({At(30, Joined({{"SetRevealMode(1)"}, sceneCamera})),
              At(32, Joined({{"BeginScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 1)",
                              "SendMessage(player2, MsgHoldPlayer, 1)",
                              "SendMessage(player1, MsgPrepareForAnimation, 0)"},
                             TurnToMarker("player1", 1),
                             TurnToMarker("player2", 0),
                             {Move("player1", -2), Move("player2", -1)},
                             sceneCamera,
                             {"FadeScreenLayer(10, 0, 15)"}})),
              At(122,
                 Joined({{"ReportGameEvent(8)", Move("player1", -3), "RampSoundGroup(39, 200, 30)",
                          "RampSoundGroup(66, 200, 30)", "RampSoundGroup(6, 50, 30)",
                          "RemoveObject(object(62), 1)", "SendMessage(player1, MsgHoldPlayer, 0)",
                          "SendMessage(player2, MsgHoldPlayer, 0)", "SetPlayerCrouch(player1, 1)",
                          "SetRevealMode(0)"},
                         endCamera}))}));
  EXPECT_EQ(Mode(), otherModes | engine::ModeScriptedSequence) << "still in the sequence";
  EXPECT_TRUE(world().Object(markerNumber)->gone);

  Mode() |= 0x2;  // the engine sets a bit of its own meanwhile
  // The scene ends on tick 123, one after the removal, and cuts the partner off.
  EXPECT_EQ(Play(1), (Texts{"123 EndScriptedScene()", "123 SendMessage(player2, MsgSetAiMode, 18)",
                            "123 SetPartnerJoined(0)"}));
  EXPECT_EQ(Mode(), otherModes | 0x2) << "only the sequence bit is cleared";
  // The entry left is the separation's settle tick.
  EXPECT_EQ(carrier1::pending.count, 1) << "the separation settles for 1.0";

  EXPECT_EQ(Play(1), Texts{});
  EXPECT_EQ(alleyOop_.runningFlag, 0);
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_EQ(guard(), 1) << "the prompt variables keep their last values";
  EXPECT_EQ(showicon(), 1);
}

struct StartCase {
  const char* what;
  int32_t attribute, value;
  bool starts;
};
const StartCase startCases[] = {
    {"use state 1", engine::AttrUseState, 1, true},
    {"use state 2", engine::AttrUseState, 2, false},
    {"scripted state 2", engine::AttrScriptedState, 2, false},
};

TEST_F(Partner, OnlyUseState1StartsTheSceneWithOnlyPlayerOneInTheUnit) {
  PlaceUnits(carrierUnit, awayUnit);
  for (const StartCase& c : startCases) {
    SCOPED_TRACE(c.what);
    // State, pending list and prompt attributes are reset so each case starts as if the unit had
    // just loaded.
    alleyOop_ = {};
    carrier1::pending.count = 0;
    world().Object(promptNumber)->attributes.clear();
    StartAlleyOop();
    SetAttribute(c.attribute, c.value);
    SetOrigin();
    const Texts fade = {"0 SetPlayerTwoLinked(0)", "0 FadeScreenLayer(10, 100, 15)"};
    EXPECT_EQ(Play(1), c.starts ? fade : Texts{}) << "no prompt: player two is elsewhere";
    // The prompt was never shown, so its icon variable stays 0.
    EXPECT_EQ(showicon(), 0);
  }
}

TEST_F(Partner, WithoutAPlayerTwoRecordTheLinkAndAiModeAreSkippedAndTheRestRuns) {
  world().playerTwoPresent = false;
  // Player one stands elsewhere: the prompt's readiness test reads player two's record only once
  // player one is in the unit.
  PlaceUnits(awayUnit, carrierUnit);
  StartAlleyOop();
  UsePrompt();
  SetOrigin();
  // Without player two's record the link call is skipped and only the fade remains.
  EXPECT_EQ(Play(1), Texts{"0 FadeScreenLayer(10, 100, 15)"});
  const Texts scene = Play(124);
  EXPECT_EQ(Last(scene), "123 SetPartnerJoined(0)");
  EXPECT_EQ(scene[scene.size() - 2], "123 EndScriptedScene()");
  // The scene's report comes exactly once, on tick 122.
  EXPECT_EQ(std::count(scene.begin(), scene.end(), "122 ReportGameEvent(8)"), 1);
  EXPECT_EQ(alleyOop_.runningFlag, 0);
}

TEST_F(Partner, StartWhileItRunsAddsNoEntryAndTheSceneGoesOn) {
  StartAlleyOop();
  UsePrompt();
  SetOrigin();
  Play(10);
  StartAlleyOop();
  // The second start finds the call running and adds nothing.
  EXPECT_EQ(carrier1::pending.count, 1);
  // Ticks 10 to 30 bring only the camera step at 30, as in an undisturbed scene.
  EXPECT_EQ(Play(21), At(30, Joined({{"SetRevealMode(1)"}, sceneCamera})))
      << "no second fade, the wait is not restarted";
}

TEST_F(Partner, MarkerGoneBeforeTheTurnHoldsTheSceneWhileThePromptRunsOn) {
  TraceOn();
  StartAlleyOop();
  UsePrompt();
  SetOrigin();
  world().Object(markerNumber)->gone = true;
  // With the marker gone, the scene goes no further than preparing player one on tick 32.
  EXPECT_EQ(Last(Play(33)), "32 SendMessage(player1, MsgPrepareForAnimation, 0)");
  std::size_t mark = engine_.Mark();
  EXPECT_EQ(Play(100), Texts{});
  EXPECT_TRUE(alleyOop_.runningFlag);
  EXPECT_EQ(TraceRuns(mark), Texts{"carrier1_proc_alley_oop_block4_line 1085"});

  PlaceUnits(carrierUnit, awayUnit);
  mark = engine_.Mark();
  // Player two leaving makes the prompt block switch the prompt off on tick 133, while the scene
  // block still waits.
  EXPECT_EQ(Play(1), Texts{"133 " + promptOff});
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_alley_oop_block3_line 0",
                                    "carrier1_proc_alley_oop_block4_line 1085"}));
}

// --- The prompt ---

TEST_F(Partner, PromptShowsOnlyWhileBothPlayersAreInTheUnitAndUp) {
  ExpectPromptFollowsReadiness(
      [&] {
        // Each round clears the state so the start adds a new entry.
        alleyOop_ = {};
        StartAlleyOop();
      },
      promptOn, promptOff, guardRef, showiconRef);
}

TEST_F(Partner, PromptWaitsForItsObjectAtItsLine) {
  TraceOn();
  world().Object(promptNumber)->live = false;
  StartAlleyOop();
  const std::size_t mark = engine_.Mark();
  EXPECT_EQ(Play(3), Texts{});
  world().Object(promptNumber)->live = true;
  SetOrigin();
  EXPECT_EQ(Play(1), Texts{"0 " + promptOn});
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_alley_oop_block2_line 0",
                                    "carrier1_proc_alley_oop_block2_line 1045"}));
}

// --- The partner ---

struct PartnerCase {
  const char* what;
  bool playerTwo;
  Texts separated, rejoined;
};
const PartnerCase partnerCases[] = {
    {"with player two",
     true,
     {"SendMessage(player2, MsgSetAiMode, 18)", "SetPartnerJoined(0)"},
     {"SendMessage(player2, MsgSetAiMode, 0)", "SetPartnerJoined(1)", "SetPlayerCrouch(player1, 0)",
      "SetPlayerTwoLinked(1)"}},
    {"without a player two record",
     false,
     {"SetPartnerJoined(0)"},
     {"SetPartnerJoined(1)", "SetPlayerCrouch(player1, 0)"}},
};

TEST_F(Partner, CutOffAndRejoinEachChangeThePartnerThenSettleFor1) {
  for (const PartnerCase& c : partnerCases) {
    SCOPED_TRACE(c.what);
    world().playerTwoPresent = c.playerTwo;
    CallSite<partner_separation_aggro<carrier1>> separate(engine_);
    // Each call changes the partner on its first tick and ends after its second, the settle tick.
    EXPECT_EQ(RunToEnd(separate), std::make_pair(c.separated, 2));
    CallSite<player_partner_rejoin<carrier1>> rejoin(engine_);
    EXPECT_EQ(RunToEnd(rejoin), std::make_pair(c.rejoined, 2));
    EXPECT_EQ(Did(), Texts{}) << "the settle tick does nothing";
  }
}

// --- Trace ---

// With every look-up turning up a tick late, the alley-oop stands at each of its wait lines.
TEST_F(Partner, TraceLinesNameTheCarryingUnitAndTheWaitLines) {
  TraceOn();
  // Every look-up is made to succeed one tick late, so each wait line is passed through once.
  LateLookups::Install(engine_);
  world().AddPlacement(carrierUnit, markerNumber);  // its removal waits for the marker itself
  StartAlleyOop();
  std::size_t mark = engine_.Mark();
  Play(1);
  UsePrompt();
  Play(160);
  EXPECT_EQ(StoodAtSince(mark),
            (Texts{"alley_oop_block2 0 1045",
                   "alley_oop_block4 0 1067 1075 1076 1085 1088 1092 1093 1098 1102 1107 1114 1125 "
                   "1128 1133",
                   "setcamera_block0 0 21 22 23", "partner_separation_aggro_block0 0 1147"}))
      << "blocks 0 and 1 print nothing";

  CallSite<player_partner_rejoin<carrier1>> rejoin(engine_);
  mark = engine_.Mark();
  rejoin.Start();
  rejoin.Tick();
  rejoin.Tick();
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_player_partner_rejoin_block0_line 0",
                                    "carrier1_proc_player_partner_rejoin_block0_line 1171"}));
}

}  // namespace
