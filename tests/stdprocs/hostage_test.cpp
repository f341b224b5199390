// Hostage rescue and player start as a unit carries them, both started in the background: a
// hostage saved, paid for and walked off, or lost with its prompt; the players walked to the
// start marker under a cinematic camera and given the play camera.
#include "stdprocs/hostage.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using SaveHostage = stdprocs::savehostage_new<carrier1>;
using PlayerStart = stdprocs::player_start<carrier1>;

// The rescue unit whose marker 77 the saved hostage is ordered to walk to; it shows up in the log
// as placement(9,77), and one test removes its level data to make the hostage wait.
constexpr int32_t rescueUnit = 9;
constexpr int32_t rescueMarker = 77;
// The first hostage and the late one in the refusal test both pass this word, so Var reads the
// same flag back for either: 0 until a rescue, 1 once saved.
constexpr int32_t hostagesave1 = 220;  // the saved variable a unit would pass

// One hostage of the carrier: its object, its save prompt's placement and its saved variable.
struct Hostage {
  int32_t object;
  int32_t prompt;
  engine::Word saved;
};
constexpr Hostage first = {300, 501, hostagesave1};
// Var(second.saved) is still read back as 0 after this hostage dies, so the -1 word is checked
// through Var like the numbered one.
constexpr Hostage second = {310, 511, -1};  // saved flag in the unit's local word

// A unit whose background procedures run once per tick in the stand-in engine; every Play is
// stamped from its own first tick.
class Background : public CarrierTest {
 protected:
  // With a frame time of 1, every timed wait in these procedures counts whole ticks: the fade-out
  // at 79 and the removal at 139 come 30 and then 60 ticks after the move order at 49.
  void SetUp() override { engine_.context().frameTime = 1.0f; }
};

// --- Hostages ---

class HostageRescue : public Background {
 protected:
  // Each prompt starts as a placement of the carrier unit, not an object, so spawning it is the
  // procedure's first logged call; each hostage body is a live object from the start. The rescue
  // unit is present unless a test removes it.
  void SetUp() override {
    Background::SetUp();
    for (const Hostage& h : {first, second}) {
      world().AddPlacement(carrierUnit, h.prompt);
      world().AddObject(h.object);
    }
    world().AddUnit(rescueUnit);
  }
  // The hostage body and its prompt go in as object references inside the carrier unit. The saved
  // word is passed as it stands, and the rescue unit and marker as plain numbers.
  void Start(SaveHostage::State& state, const Hostage& h) {
    frame::StartProcInBackground<SaveHostage>(
        carrier1::pending, state, frame::UnitObjectRef(carrierUnit, h.object), h.saved,
        rescueUnit, rescueMarker, frame::UnitObjectRef(carrierUnit, h.prompt));
  }
  // A scripted-state attribute of 2 on the prompt object is what the rescue takes as the prompt
  // being used; the tests set it directly instead of pressing anything.
  void UsePrompt(const Hostage& h) {
    world().Object(h.prompt)->attributes[engine::AttrScriptedState] = 2;
  }
  // Players are counted from 1 here, while the log counts them from 0: AwardCash(0, ...) and
  // AwardCash(1, ...) show up as Cash(1) and Cash(2).
  float Cash(int player) { return world().Player(player).cash; }

  // Two separate states, so two rescues can be pending side by side; each keeps its own running
  // flag and block cursors.
  SaveHostage::State state_{};
  SaveHostage::State other_{};
};

// With the hostage and prompt both there, the prompt is spawned on tick 0 and attached to hostage
// 300 on tick 1, and nothing more is logged while it waits to be used.
const Texts promptAttached = {"0 SpawnPlacement(placement(4,501))",
                              "1 AttachToObject(object(501), 300, 0)"};

TEST_F(HostageRescue, UsedPromptSavesTheHostagePaysBothPlayersAndTheHostageWalksOff) {
  Start(state_, first);
  EXPECT_EQ(Play(10), promptAttached);
  UsePrompt(first);
  // This runs the tick that takes the used prompt outside the Play below, so the saved flag can be
  // read before any later tick; the Play's stamps then start on the following tick.
  PendingTick();
  EXPECT_EQ(Var(first.saved), 1) << "saved at once, before the first wait";
  EXPECT_EQ(Cash(1), 0.0f);
  // The award comes 50 ticks after the prompt tick, because PendingTick took the tick before this
  // Play's tick 0. Both players are paid in the same tick as the AI mode change and the move
  // order.
  EXPECT_EQ(Play(200),
            (Texts{"49 AwardCash(0, 0, 400)", "49 AwardCash(1, 0, 400)",
                   "49 SendMessage(object(300), MsgSetAiMode, 0)",
                   "49 SendMessage(object(300), MsgMoveOrder, {placement(9,77), 0, 2, 5})",
                   "79 StartObjectFadeOut(object(300))", "139 RemoveObject(object(300), 1)"}));
  EXPECT_EQ(Cash(1), 400.0f);
  EXPECT_EQ(Cash(2), 400.0f);
  // The move parameters are checked on the hostage's own record as well as in the log. The values
  // are compared as they stand.
  const engine::GameObject& body = world().Object(first.object)->record;
  EXPECT_EQ(body.moveParamA, 4096);
  EXPECT_EQ(body.moveParamB, 60);
  EXPECT_EQ(carrier1::pending.count, 1) << "a saved hostage's procedure idles on";
  EXPECT_EQ(Play(50), Texts{});
}

// Play(2) has spawned and attached the prompt. On the prompt's tick, the detach comes before the
// removal, and the facing is made, sent and committed, all within one tick.
TEST_F(HostageRescue, OnThePromptsTickThePromptIsDetachedAndRemovedAndTheHostageTurns) {
  Start(state_, first);
  Play(2);
  UsePrompt(first);
  EXPECT_EQ(Play(1),
            (Texts{"0 DetachObject(object(501))", "0 RemoveObject(object(501), 1)",
                   "0 MakeFacingParam(object(300), object(300), {5, 0, 0, 1, 1})",
                   "0 SendMessage(object(300), MsgFaceTowards, facing(object(300), object(300), "
                   "{5, 0, 0, 1, 1}))",
                   "0 CommitFacing(object(300), 0)"}));
}

// An engine that refuses the first two attachments it is asked for (the call is still logged).
struct RefusingAttach {
  // The engine's own service, kept so that calls still reach it and get logged even when their
  // result is replaced by 0.
  static inline engine::ServiceSlot real = nullptr;
  // The count is static and outlives a test, so Install resets it each time.
  static inline int refusals = 2;
  static int32_t Attach(engine::GameObject* o, int32_t target, int32_t zero) {
    using Fn = int32_t (*)(engine::GameObject*, int32_t, int32_t);
    const int32_t taken = reinterpret_cast<Fn>(real)(o, target, zero);
    // Post-decrement with refusals at 2: the first call sees 2 and the second sees 1, and both
    // return 0. The third sees 0 and returns the engine's answer, which is why exactly three
    // attach calls appear in the log.
    return refusals-- > 0 ? 0 : taken;
  }
  static void Install(engine::HostServices& services) {
    // The AttachToObject slot is found by its service number and overwritten in place with Attach,
    // once its old value is stored in real.
    engine::ServiceSlot& slot =
        services.slots[engine::SlotIndex(static_cast<int>(engine::Service::AttachToObject))];
    real = slot;
    refusals = 2;
    slot = reinterpret_cast<engine::ServiceSlot>(&Attach);
  }
};

// The late hostage's prompt 521 is not placed at the start, so the spawn yields null. The
// procedure then finds the prompt as a record once it exists, and keeps asking to attach until the
// engine accepts.
TEST_F(HostageRescue, PromptIsAttachedOnlyOnceItExistsAndTheEngineTakesIt) {
  RefusingAttach::Install(engine_.services());

  const Hostage late = {320, 521, hostagesave1};
  world().AddObject(late.object);
  Start(state_, late);
  // Only one spawn attempt is logged in five ticks: after the null spawn, the procedure waits
  // rather than spawning again.
  EXPECT_EQ(Play(5), Texts{"0 SpawnPlacement(null)"});
  world().AddObject(late.prompt).live = false;  // there, not spawned: found as a record
  EXPECT_EQ(Play(5), (Texts{"0 AttachToObject(object(521), 320, 0)",
                            "1 AttachToObject(object(521), 320, 0)",
                            "2 AttachToObject(object(521), 320, 0)"}));
  // Block 0 goes inactive on the tick the third attach is accepted.
  EXPECT_EQ(state_.block0.activeFlag, 0);
}

// A way the first hostage is lost. The happen callback changes the world just before the checked
// tick, and did is that tick's expected log.
struct LostCase {
  const char* what;
  bool atStart;  // before the first tick, else once the prompt is attached
  void (*happen)(sim::World&);
  Texts did;
};
// Lets gtest print a failing case by its description.
void PrintTo(const LostCase& c, std::ostream* out) { *out << c.what; }
// In the first case the hostage dies before tick 0, so the spawn and the prompt's removal fall in
// one tick. The others run after Play(2) has attached the prompt, so only the removal is logged.
const LostCase lostCases[] = {
    {"killed before the prompt is attached", true,
     [](sim::World& w) { w.KillObject(first.object); },
     {"0 SpawnPlacement(placement(4,501))", "0 RemoveObject(object(501), 1)"}},
    {"dead, its body still there", false,
     [](sim::World& w) { w.Object(first.object)->attributes[0] |= engine::ObjectDeadBit; },
     {"0 RemoveObject(object(501), 1)"}},
    {"gone without dying", false,
     [](sim::World& w) { w.Object(first.object)->gone = true; },
     {"0 RemoveObject(object(501), 1)"}},
    {"dead on the tick its prompt is used", false,
     [](sim::World& w) {
       // Death and prompt use land on the same tick; only the prompt's removal is logged, and the
       // hostage ends unsaved and unpaid.
       w.KillObject(first.object);
       w.Object(first.prompt)->attributes[engine::AttrScriptedState] = 2;
     },
     {"0 RemoveObject(object(501), 1)"}},
};

class LostHostage : public HostageRescue, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostHostage, TakesItsPromptAndEndsTheProcedureUnsaved) {
  const LostCase& c = GetParam();
  Start(state_, first);
  if (!c.atStart) Play(2);
  c.happen(world());
  EXPECT_EQ(Play(1), c.did);
  EXPECT_EQ(state_.runningFlag, 0);
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_EQ(Var(first.saved), 0);
  EXPECT_EQ(Cash(1), 0.0f);
}
// Cases are named by index because their descriptions contain spaces, which gtest does not allow
// in test names.
INSTANTIATE_TEST_SUITE_P(HostageRescue, LostHostage, ::testing::ValuesIn(lostCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A hostage object that is not live is not treated as lost: the prompt is still spawned and
// attached, the procedure stays running, and block 1 is not active.
TEST_F(HostageRescue, HostageNotSpawnedYetIsNotLost) {
  world().Object(first.object)->live = false;
  Start(state_, first);
  EXPECT_EQ(Play(30), promptAttached);
  EXPECT_EQ(state_.runningFlag, 1);
  EXPECT_EQ(state_.block1.activeFlag, 0);
}

// The hostage dies ten ticks after its prompt was used. The pay still comes 50 ticks after the
// prompt tick, at 40 in this Play, but no AI mode change or move order follows.
TEST_F(HostageRescue, HostageDyingDuringTheSaveIsStillPaidForAndThenLeftWaiting) {
  Start(state_, first);
  Play(2);
  UsePrompt(first);
  Play(10);
  world().KillObject(first.object);
  EXPECT_EQ(Play(100), (Texts{"40 AwardCash(0, 0, 400)", "40 AwardCash(1, 0, 400)"}));
  EXPECT_EQ(state_.block2.lineCursor, 1233);
  EXPECT_EQ(state_.runningFlag, 1);
  EXPECT_EQ(Var(first.saved), 1);
}

TEST_F(HostageRescue, HostageWaitsForItsRescueUnitBeforeWalking) {
  world().RemoveLevelData(rescueUnit);
  Start(state_, first);
  Play(2);
  UsePrompt(first);
  PendingTick();
  EXPECT_EQ(Play(100), (Texts{"49 AwardCash(0, 0, 400)", "49 AwardCash(1, 0, 400)",
                              "49 SendMessage(object(300), MsgSetAiMode, 0)"}));
  EXPECT_EQ(state_.block2.lineCursor, 1234);
  sim::UnitState& unit = world().AddUnit(rescueUnit);
  unit.record.triggerTable = &unit.table;
  EXPECT_EQ(Play(1),
            Texts{"0 SendMessage(object(300), MsgMoveOrder, {placement(9,77), 0, 2, 5})"});
}

// Entries run in start order within each tick, so the two rescues' calls interleave per tick. The
// first is saved in the same tick that the second, killed, has its prompt removed and leaves the
// pending list.
TEST_F(HostageRescue, TwoHostagesRunSideBySideEachWithItsOwnSavedFlag) {
  Start(state_, first);
  Start(other_, second);
  EXPECT_EQ(carrier1::pending.count, 2);
  EXPECT_EQ(Play(2), (Texts{"0 SpawnPlacement(placement(4,501))",
                            "0 SpawnPlacement(placement(4,511))",
                            "1 AttachToObject(object(501), 300, 0)",
                            "1 AttachToObject(object(511), 310, 0)"}));
  UsePrompt(first);
  world().KillObject(second.object);
  EXPECT_EQ(Play(1), (Texts{"0 DetachObject(object(501))", "0 RemoveObject(object(501), 1)",
                            "0 MakeFacingParam(object(300), object(300), {5, 0, 0, 1, 1})",
                            "0 SendMessage(object(300), MsgFaceTowards, facing(object(300), "
                            "object(300), {5, 0, 0, 1, 1}))",
                            "0 CommitFacing(object(300), 0)", "0 RemoveObject(object(511), 1)"}));
  EXPECT_EQ(Var(first.saved), 1);
  EXPECT_EQ(Var(second.saved), 0);
  EXPECT_EQ(carrier1::pending.count, 1);
  // The first rescue is still pending, since a saved hostage idles on, so starting it again with
  // the same state adds nothing.
  Start(state_, first);
  EXPECT_EQ(carrier1::pending.count, 1) << "a running hostage is not started twice";
}

// --- Player start ---

constexpr int32_t startMarker = 70;
// The value the procedure writes into both camera-state globals.
constexpr int32_t newState = 3;

class PlayerStartTest : public Background {
 protected:
  // Markers 60 to 63 are the camera placements; the start marker is both a placement and an
  // object. The first camera-state global is set to 7 so that its overwrite with newState can be
  // seen.
  void SetUp() override {
    Background::SetUp();
    for (int32_t marker : {60, 61, 62, 63}) world().AddPlacement(carrierUnit, marker);
    world().AddPlacement(carrierUnit, startMarker);
    world().AddObject(startMarker);
    PlaceUnits(carrierUnit, carrierUnit);
    Var(carrier1::g_camerastate1) = 7;
  }
  // The default cinema position 60 is placed in SetUp, while 65 is left unplaced so the cinema
  // camera has to wait.
  void Start(int32_t cinemaPos = 60) {
    using frame::UnitObjectRef;
    frame::StartProcInBackground<PlayerStart>(
        carrier1::pending, state_, newState, UnitObjectRef(carrierUnit, startMarker),
        UnitObjectRef(carrierUnit, cinemaPos), UnitObjectRef(carrierUnit, 61), 31,
        UnitObjectRef(carrierUnit, 62), UnitObjectRef(carrierUnit, 63), 25, 200);
  }

  PlayerStart::State state_{};
};

const Texts heldAndPrepared = {
    "BeginScriptedScene()", "SendMessage(player1, MsgHoldPlayer, 1)",
    "SendMessage(player2, MsgHoldPlayer, 1)", "SendMessage(player1, MsgPrepareForAnimation, 0)"};
const Texts cinema = CameraCalls(0, 60, 61, 31, 400, 1, 4, 60);
const Texts turnsAndWalks = {
    "MakeFacingParam(player1, object(70), {9, 0, 5, 1, 1})",
    "SendMessage(player1, MsgFaceTowards, facing(player1, object(70), {9, 0, 5, 1, 1}))",
    "CommitFacing(player1, 0)",
    "MakeFacingParam(player2, object(70), {10, 0, 5, 1, 1})",
    "SendMessage(player2, MsgFaceTowards, facing(player2, object(70), {10, 0, 5, 1, 1}))",
    "CommitFacing(player2, 0)",
    "SendMessage(player1, MsgMoveToTarget, {object(70), mount -2, offset (0, 0, 0)})",
    "SendMessage(player2, MsgMoveToTarget, {object(70), mount -1, offset (0, 0, 0)})"};
// At the release, the start marker object is removed, both players are let go, and the play camera
// is set up twice, once per player index.
const Texts releasedWithPlayCamera =
    Joined({{"RemoveObject(object(70), 1)", "SendMessage(player1, MsgHoldPlayer, 0)",
             "SendMessage(player2, MsgHoldPlayer, 0)"},
            CameraCalls(1, 62, 63, 25, 200, 1, 9, 0),
            CameraCalls(2, 62, 63, 25, 200, 1, 9, 0)});

// The cinema camera is set on tick 0 and the turns and walks happen on tick 1. The release comes
// on tick 31, after which the procedure leaves the pending list.
TEST_F(PlayerStartTest, PlayersWalkToTheMarkerUnderTheCinemaCameraAndGetThePlayCamera) {
  Start();
  EXPECT_EQ(Play(40), Joined({At(0, Joined({heldAndPrepared, cinema})), At(1, turnsAndWalks),
                              At(31, releasedWithPlayCamera)}));
  EXPECT_EQ(state_.runningFlag, 0);
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_EQ(Var(carrier1::g_camerastate1), newState);
  EXPECT_EQ(Var(carrier1::g_camerastate2), newState);
}

// The scripted-sequence bit is added to the other bits on the first tick and is still set after
// the procedure ends; no EndScriptedScene appears anywhere in the log.
TEST_F(PlayerStartTest, ScriptedSequenceBitIsSetAndLeftSetWithTheSceneForTheCaller) {
  const uint32_t others = engine::ModeLetterboxReveal | engine::ModeCredits;
  Mode() = others;
  Start();
  PendingTick();
  EXPECT_EQ(Mode(), others | engine::ModeScriptedSequence);
  Play(40);
  EXPECT_EQ(state_.runningFlag, 0);
  EXPECT_EQ(Mode(), others | engine::ModeScriptedSequence);
  for (const std::string& text : sim::Texts(engine_.log())) EXPECT_NE(text, "EndScriptedScene()");
}

// With position 65 missing, the cinema camera selects the view and waits as its own pending entry,
// while player_start goes on. The second start adds only a new player_start, giving two entries.
// Placing 65 lets the waiting camera finish in the same tick as the new walk.
TEST_F(PlayerStartTest, StartBehindItsStillRunningCinemaCameraSkipsTheCameraAndGoesOn) {
  Start(65);  // the cinema camera's position is not placed: it waits in the background
  EXPECT_EQ(Play(40), Joined({At(0, Joined({heldAndPrepared, {"SelectPlayerView(0)"}})),
                              At(1, turnsAndWalks), At(31, releasedWithPlayCamera)}));
  EXPECT_EQ(carrier1::pending.count, 1) << "the cinema camera still waits";
  // The release removed the start marker, so it is made present and live again before the second
  // start.
  world().Object(startMarker)->gone = false;
  world().Object(startMarker)->live = true;
  Start(65);
  EXPECT_EQ(Play(1), At(0, heldAndPrepared)) << "no second cinema camera";
  EXPECT_EQ(carrier1::pending.count, 2);
  world().AddPlacement(carrierUnit, 65);
  Texts resumed = CameraCalls(0, 65, 61, 31, 400, 1, 4, 60);
  resumed.erase(resumed.begin());  // the view was selected before it waited
  EXPECT_EQ(Play(1), At(0, Joined({resumed, turnsAndWalks})));
}

TEST_F(PlayerStartTest, PlayersStayHeldWhileTheStartMarkerIsGone) {
  world().KillObject(startMarker);
  Start();
  EXPECT_EQ(Play(40), At(0, Joined({heldAndPrepared, cinema})));
  EXPECT_EQ(state_.block0.lineCursor, 970);
  world().Object(startMarker)->gone = false;
  world().Object(startMarker)->live = true;
  EXPECT_EQ(Play(1), At(0, turnsAndWalks));
}

// --- Trace ---

// With every look-up turning up a tick late, the rescue stands at each of its wait lines.
TEST_F(HostageRescue, TraceLinesNameTheCarryingUnitAndTheWaitLines) {
  TraceOn();
  std::size_t mark = engine_.Mark();
  Start(state_, first);
  Start(other_, second);
  Play(1);
  LateLookups::Install(engine_);  // from here on, with the prompts spawned
  world().AddPlacement(carrierUnit, first.object);  // its removal waits for the hostage itself
  Play(1);
  world().KillObject(second.object);
  UsePrompt(first);
  Play(240);
  // Each block lists every line it stood at since the mark, in order.
  EXPECT_EQ(StoodAtSince(mark),
            (Texts{"savehostage_new_block0 0 1190 1191", "savehostage_new_block1 0 1210",
                   "savehostage_new_block2 0 1227 1228 1230 1231 1233 1234 1235 1236 1237 1238 "
                   "1239 1240"}));
}

TEST_F(PlayerStartTest, TraceLinesNameTheCarryingUnitAndTheWaitLines) {
  TraceOn();
  const std::size_t mark = engine_.Mark();
  Start();
  Play(40);
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_player_start_block0_line 0",
                                    "carrier1_proc_setcamera_cinema_block0_line 0",
                                    "carrier1_proc_player_start_block0_line 966",
                                    "carrier1_proc_player_start_block0_line 985",
                                    "carrier1_proc_conditionalsetcamera_block0_line 0",
                                    "carrier1_proc_setcamera_block0_line 0",
                                    "carrier1_proc_conditionalsetcamera_block1_line 0",
                                    "carrier1_proc_setcamera_block0_line 0"}));
}

}  // namespace
