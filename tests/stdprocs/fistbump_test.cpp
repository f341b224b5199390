// The fist bump without smoothing as a unit carries it: the players held, healed, turned and
// walked to the marker under the fist-bump camera, then released under the closing camera.
#include "stdprocs/fistbump.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using Texts = std::vector<std::string>;
using FistBump = stdprocs::fistbump_nosmooth<carrier1>;

constexpr int32_t markerObject = 600;
constexpr int32_t cameraPos = 601, cameraTarget = 602, endPos = 603, endTarget = 604;
constexpr int32_t statetracker1 = 300;  // a calling unit's progress variable
constexpr engine::Word localTracker = -1;
constexpr uint32_t otherModeBits = 0x80000101u;

Texts Join(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
// Each line stamped with the tick it happens on.
Texts At(int tick, const Texts& lines) {
  Texts stamped;
  for (const std::string& line : lines) stamped.push_back(std::to_string(tick) + " " + line);
  return stamped;
}

// The lines of `did` stamped with `tick`.
Texts OnTick(const Texts& did, int tick) {
  const std::string stamp = std::to_string(tick) + " ";
  Texts lines;
  for (const std::string& line : did)
    if (line.starts_with(stamp)) lines.push_back(line);
  return lines;
}

const Texts holdAndHeal = {"BeginScriptedScene()",
                           "SendMessage(player1, MsgHoldPlayer, 1)",
                           "SendMessage(player2, MsgHoldPlayer, 1)",
                           "SendMessage(player1, MsgPrepareForAnimation, 0)",
                           "PrepareFistBump()",
                           "SendMessage(player1, MsgHealPlayer, 0)",
                           "SendMessage(player2, MsgHealPlayer, 0)"};
Texts FistBumpCamera(int32_t target = cameraTarget) {
  const std::string marker = "placement(4," + std::to_string(target) + ")";
  return {"SelectPlayerView(0)",
          "SetCameraPosition(placement(4,601), 4, 0)",
          "SetCameraTarget(" + marker + ", 4, 0)",
          "SetCameraThirdMarker(" + marker + ", 4, 0)",
          "SelectCamera(31, 0)",
          "SetCameraParam(269, 400)",
          "SetCameraParam(226, 0)",
          "ApplyCamera(9)",
          "SetCameraBlend(60)",
          "SelectPlayerView(0)"};
}
const Texts closingCamera = {"SelectPlayerView(0)",
                             "SetCameraPosition(placement(4,603), 4, 0)",
                             "SetCameraTarget(placement(4,604), 4, 0)",
                             "SetCameraThirdMarker(placement(4,604), 4, 0)",
                             "SelectCamera(32, 0)",
                             "SetCameraParam(269, 250)",
                             "SetCameraParam(226, 1)",
                             "ApplyCamera(9)",
                             "SetCameraBlend(0)",
                             "SelectPlayerView(0)"};
const Texts walkAndFadeIn = {
    "ReportGameEvent(19)",
    "SendMessage(player1, MsgMoveToTarget, {object(600), mount -2, offset (0, 0, 0)})",
    "SendMessage(player2, MsgMoveToTarget, {object(600), mount -1, offset (0, 0, 0)})",
    "FadeScreenLayer(10, 0, 1)"};
const Texts removeAndRelease = {"EndPairedAnimation()", "RemoveObject(object(600), 1)",
                                "SendMessage(player1, MsgHoldPlayer, 0)",
                                "SendMessage(player2, MsgHoldPlayer, 0)"};
const Texts remarkDrawn = {"RandomInt(0, 2)", "CreateSound(1326, 1004)", "CreateSound(1327, 1004)"};

Texts Turn(int32_t one, int32_t two) {
  const auto face = [](int player, int32_t animation) {
    const std::string p = "player" + std::to_string(player);
    const std::string facing =
        "(" + p + ", object(600), {" + std::to_string(animation) + ", 0, 5, 1, 1})";
    return Texts{"MakeFacingParam" + facing,
                 "SendMessage(" + p + ", MsgFaceTowards, facing" + facing + ")",
                 "CommitFacing(" + p + ", 0)"};
  };
  return Join({face(1, one), face(2, two)});
}

class FistBumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carrier1::pending.count = 0;
    carrier1::locals[0] = 0;
    engine_.context().frameTime = 1.0f;
    engine_.context().modeFlags = otherModeBits;
    PlaceMarker();
    for (int32_t placement : {markerObject, cameraPos, cameraTarget, endPos, endTarget})
      world().AddPlacement(carrierUnit, placement);
  }
  sim::World& world() { return engine_.world(); }
  int32_t& Var(engine::Word ref) {
    return ref < 0 ? carrier1::locals[-ref - 1] : world().Variable(ref);
  }
  uint32_t Mode() { return engine_.context().modeFlags; }
  // The marker is (again) a live object.
  void PlaceMarker() {
    sim::ObjectState& marker = world().AddObject(markerObject);
    marker.live = true;
    marker.gone = false;
  }
  void StartBump(engine::Word tracker, int32_t anim, int32_t target = cameraTarget) {
    site_.Start(frame::UnitObjectRef(carrierUnit, markerObject),
                frame::UnitObjectRef(carrierUnit, cameraPos),
                frame::UnitObjectRef(carrierUnit, target), 31,
                frame::UnitObjectRef(carrierUnit, endPos),
                frame::UnitObjectRef(carrierUnit, endTarget), 32, 250, tracker, anim);
  }
  // The partner's remark as drawn: the sound of the drawn partner plays.
  Texts Remark() {
    const int32_t drawn = Var(carrier1::rnd_vo) == 0 ? carrier1::voketh : carrier1::vodorva;
    return Join({remarkDrawn, {"PlaySound(" + std::to_string(Var(drawn)) + ", 0)"}});
  }

  // Up to `ticks` ticks of the call, stopping when the fist bump ends: what it did, each line
  // stamped with its tick counted from the first of them, then "<tick> ends".
  Texts Play(int ticks) {
    const std::size_t mark = engine_.Mark();
    const int32_t first = engine_.tick() + 1;
    for (int i = 0; i < ticks && site_.running(); ++i) site_.Tick();
    Texts did;
    for (const sim::LogEntry& e :
         sim::Without(sim::WithoutLookups(engine_.Since(mark)), sim::LogKind::Trace)) {
      did.push_back(std::to_string(e.tick - first) + " " + e.text);
    }
    if (!site_.running()) did.push_back(std::to_string(engine_.tick() - first) + " ends");
    return did;
  }
  std::string LastTrace() {
    const sim::Log traces =
        sim::Without(sim::Without(engine_.log(), sim::LogKind::Lookup), sim::LogKind::Call);
    return traces.empty() ? "" : traces.back().text;
  }
  // The trace lines since `mark`, each run of repeats printed once.
  Texts TracesSince(std::size_t mark) {
    Texts lines;
    for (const sim::LogEntry& e : engine_.Since(mark)) {
      if (e.kind == sim::LogKind::Trace && (lines.empty() || lines.back() != e.text)) {
        lines.push_back(e.text);
      }
    }
    return lines;
  }

  sim::Engine engine_;
  CallSite<FistBump> site_{engine_};
};

// The animation pair the caller's draw chooses: only its turn block fires.
struct Pair {
  int32_t anim_choice;
  int32_t playerOne, playerTwo;
};
void PrintTo(const Pair& pair, std::ostream* out) {
  *out << "choice " << pair.anim_choice << ": " << pair.playerOne << ", " << pair.playerTwo;
}
class FistBumpPair : public FistBumpTest, public ::testing::WithParamInterface<Pair> {};

TEST_P(FistBumpPair, PlayersAreHeldHealedTurnedWalkedAndReleasedUnderBothCameras) {
  const Pair pair = GetParam();
  StartBump(localTracker, pair.anim_choice);
  const Texts did = Play(200);
  EXPECT_EQ(did, Join({At(0, {"FadeScreenLayer(10, 100, 15)"}),
                       At(30, Join({holdAndHeal, FistBumpCamera()})),
                       At(31, Join({{"BeginPairedAnimation()"},
                                    Turn(pair.playerOne, pair.playerTwo),
                                    Remark(),
                                    walkAndFadeIn})),
                       At(121, Join({removeAndRelease, closingCamera})),
                       {"121 ends"}}));
  EXPECT_EQ(Var(localTracker), 2) << "the progress is not reset at the end";
  EXPECT_TRUE(world().Object(markerObject)->gone);
}

INSTANTIATE_TEST_SUITE_P(FistBump, FistBumpPair,
                         ::testing::Values(Pair{1, 2, 1}, Pair{2, 4, 3}, Pair{3, 6, 5}),
                         [](const auto& info) {
                           return "Choice" + std::to_string(info.param.anim_choice);
                         });

TEST_F(FistBumpTest, ScriptedSequenceBitIsSetForTheSceneAndClearedWithOtherModeBitsKept) {
  StartBump(localTracker, 1);
  site_.Tick();
  EXPECT_EQ(Mode(), otherModeBits | engine::ModeScriptedSequence);
  for (int i = 0; i < 120; ++i) site_.Tick();
  EXPECT_TRUE(site_.running());
  EXPECT_EQ(Mode(), otherModeBits | engine::ModeScriptedSequence) << "still set while walking";
  site_.Tick();
  EXPECT_FALSE(site_.running());
  EXPECT_EQ(Mode(), otherModeBits);
}

TEST_F(FistBumpTest, TraceNamesTheCarryingUnitAndEachBlocksWaitLine) {
  engine_.context().traceFlags = engine::TraceLines;
  StartBump(statetracker1, 3);
  const std::size_t mark = engine_.Mark();
  Play(200);
  EXPECT_EQ(TracesSince(mark), (Texts{"carrier1_proc_fistbump_nosmooth_block0_line 0",
                                      "carrier1_proc_fistbump_nosmooth_block0_line 766",
                                      "carrier1_proc_setcamera_block0_line 0",
                                      "carrier1_proc_fistbump_nosmooth_block0_line 781",
                                      "carrier1_proc_fistbump_nosmooth_block3_line 0",
                                      "carrier1_proc_fistbump_nosmooth_block4_line 0",
                                      "carrier1_proc_fistbump_nosmooth_block4_line 849",
                                      "carrier1_proc_setcamera_block0_line 0"}));
  EXPECT_EQ(Var(statetracker1), 2);
}

TEST_F(FistBumpTest, LateCameraMarkerHoldsTheSceneAtTheCameraLine) {
  constexpr int32_t lateTarget = 605;
  engine_.context().traceFlags = engine::TraceLines;
  StartBump(localTracker, 1, lateTarget);
  EXPECT_EQ(Play(40).back(), "30 SetCameraPosition(placement(4,601), 4, 0)");
  EXPECT_EQ(LastTrace(), "carrier1_proc_setcamera_block0_line 22");
  EXPECT_EQ(Var(localTracker), 0);
  world().AddPlacement(carrierUnit, lateTarget);
  const Texts camera = FistBumpCamera(lateTarget);
  const Texts did = Play(2);
  EXPECT_EQ(did,
            Join({At(0, Texts(camera.begin() + 2, camera.end())),
                  At(1, Join({{"BeginPairedAnimation()"}, Turn(2, 1), Remark(), walkAndFadeIn}))}));
}

// A second fist bump in the unit, at the same spot with its own progress variable: the partners
// are drawn again but stay silent.
TEST_F(FistBumpTest, PartnerRemarkPlaysOnlyAtTheUnitsFirstFistBump) {
  StartBump(localTracker, 1);
  Play(200);
  EXPECT_EQ(Var(carrier1::vo_guard), 1);
  PlaceMarker();
  StartBump(statetracker1, 2);
  const Texts did = Play(200);
  EXPECT_EQ(OnTick(did, 31),
            At(31, Join({{"BeginPairedAnimation()"}, Turn(4, 3), remarkDrawn, walkAndFadeIn})));
  EXPECT_EQ(did.back(), "121 ends");
  EXPECT_FALSE(world().Sound(3)->playing);
  EXPECT_FALSE(world().Sound(4)->playing);
}

// The engine's answer to the fist-bump event takes the marker away: the walk waits for it with
// both players held and the scene still on.
struct MarkerTakenAtEvent {
  static inline engine::ServiceSlot report = nullptr;
  static inline sim::World* world = nullptr;
  static void Report(int32_t event) {
    reinterpret_cast<void (*)(int32_t)>(report)(event);
    world->KillObject(markerObject);
  }
  static void Install(engine::HostServices& services, sim::World& w) {
    engine::ServiceSlot& slot =
        services.slots[engine::SlotIndex(static_cast<int>(engine::Service::ReportGameEvent))];
    report = slot;
    world = &w;
    slot = reinterpret_cast<engine::ServiceSlot>(&Report);
  }
};

TEST_F(FistBumpTest, MarkerGoneBeforeTheWalkKeepsThePlayersHeldAtTheWalkLine) {
  engine_.context().traceFlags = engine::TraceLines;
  MarkerTakenAtEvent::Install(engine_.services(), world());
  StartBump(localTracker, 2);
  const Texts did = Play(400);
  EXPECT_EQ(Texts(did.end() - 2, did.end()),
            (Texts{"31 " + Remark().back(), "31 ReportGameEvent(19)"}))
      << "nothing after the event";
  EXPECT_TRUE(site_.running());
  EXPECT_EQ(LastTrace(), "carrier1_proc_fistbump_nosmooth_block4_line 844");
  EXPECT_EQ(Mode(), otherModeBits | engine::ModeScriptedSequence);
}

TEST_F(FistBumpTest, ChoiceOutsideThePairsLeavesTheProgressAt1AndThePlayersHeldForEver) {
  StartBump(localTracker, 4);
  const Texts did = Play(400);
  EXPECT_EQ(did.back(), "31 BeginPairedAnimation()");
  EXPECT_TRUE(site_.running());
  EXPECT_EQ(Var(localTracker), 1);
}

// Progress left from an earlier fist bump in the unit: the turn (at 1) and the walk fire on the
// first tick, before the fade is over; the players are still held and healed at 30, and the end
// comes with the walk's timer at 90.
class LeftProgress : public FistBumpTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LeftProgress, TurnAndWalkFireOnTheFirstTickAndTheEndComesWithTheWalk) {
  const int32_t left = GetParam();
  Var(localTracker) = left;
  StartBump(localTracker, 1);
  const Texts did = Play(200);
  EXPECT_EQ(OnTick(did, 0), At(0, Join({{"FadeScreenLayer(10, 100, 15)"},
                                        left == 1 ? Turn(2, 1) : Texts{},
                                        Remark(),
                                        walkAndFadeIn})));
  EXPECT_EQ(OnTick(did, 30), At(30, Join({holdAndHeal, FistBumpCamera()})));
  EXPECT_EQ(OnTick(did, 90), Join({At(90, Join({removeAndRelease, closingCamera})), {"90 ends"}}));
}

INSTANTIATE_TEST_SUITE_P(FistBump, LeftProgress, ::testing::Values(1, 2));

}  // namespace
