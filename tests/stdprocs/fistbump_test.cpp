// The fist bump without smoothing as a unit carries it: the players held, healed, turned and
// walked to the marker under the fist-bump camera, then released under the closing camera.
#include "stdprocs/fistbump.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using FistBump = stdprocs::fistbump_nosmooth<carrier1>;

constexpr int32_t markerObject = 600;
constexpr int32_t cameraPos = 601, cameraTarget = 602, endPos = 603, endTarget = 604;
constexpr int32_t statetracker1 = 300;  // a calling unit's progress variable
constexpr engine::Word localTracker = -1;
constexpr uint32_t otherModeBits = 0x80000101u;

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
  return CameraCalls(0, cameraPos, target, 31, 400, 0, 9, 60);
}
const Texts closingCamera = CameraCalls(0, endPos, endTarget, 32, 250, 1, 9, 0);
const Texts walkAndFadeIn = {"ReportGameEvent(19)", MoveCall("player1", "object(600)", -2),
                             MoveCall("player2", "object(600)", -1), "FadeScreenLayer(10, 0, 1)"};
const Texts removeAndRelease = {"EndPairedAnimation()", "RemoveObject(object(600), 1)",
                                "SendMessage(player1, MsgHoldPlayer, 0)",
                                "SendMessage(player2, MsgHoldPlayer, 0)"};
const Texts remarkDrawn = {"RandomInt(0, 2)", "CreateSound(1326, 1004)", "CreateSound(1327, 1004)"};

Texts Turn(int32_t one, int32_t two) {
  return Joined(
      {TurnCalls("player1", "object(600)", one, 5), TurnCalls("player2", "object(600)", two, 5)});
}

class FistBumpTest : public CarrierTest {
 protected:
  void SetUp() override {
    engine_.context().frameTime = 1.0f;
    Mode() = otherModeBits;
    PlaceMarker();
    for (int32_t placement : {markerObject, cameraPos, cameraTarget, endPos, endTarget})
      world().AddPlacement(carrierUnit, placement);
  }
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
    return Joined({remarkDrawn, {"PlaySound(" + std::to_string(Var(drawn)) + ", 0)"}});
  }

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
  const Texts did = Play(site_, 200);
  EXPECT_EQ(did, Joined({At(0, {"FadeScreenLayer(10, 100, 15)"}),
                         At(30, Joined({holdAndHeal, FistBumpCamera()})),
                         At(31, Joined({{"BeginPairedAnimation()"},
                                        Turn(pair.playerOne, pair.playerTwo),
                                        Remark(),
                                        walkAndFadeIn})),
                         At(121, Joined({removeAndRelease, closingCamera})),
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

// With every look-up turning up a tick late, the fist bump stands at each of its wait lines.
TEST_F(FistBumpTest, TraceNamesTheCarryingUnitAndEachBlocksWaitLine) {
  TraceOn();
  LateLookups::Install(engine_);
  world().AddPlacement(carrierUnit, markerObject);  // its removal waits for the marker itself
  StartBump(statetracker1, 3);
  const std::size_t mark = engine_.Mark();
  Play(site_, 200);
  EXPECT_EQ(StoodAtSince(mark), (Texts{"fistbump_nosmooth_block0 0 766 779 781",
                                       "setcamera_block0 0 21 22 23",
                                       "fistbump_nosmooth_block3 0 827 830",
                                       "fistbump_nosmooth_block4 0 844 845 849 855 861"}));
  EXPECT_EQ(Var(statetracker1), 2);
}

TEST_F(FistBumpTest, LateCameraMarkerHoldsTheSceneAtTheCameraLine) {
  constexpr int32_t lateTarget = 605;
  TraceOn();
  StartBump(localTracker, 1, lateTarget);
  EXPECT_EQ(Last(Play(site_, 40)), "30 SetCameraPosition(placement(4,601), 4, 0)");
  EXPECT_EQ(LastTrace(), "carrier1_proc_setcamera_block0_line 22");
  EXPECT_EQ(Var(localTracker), 0);
  world().AddPlacement(carrierUnit, lateTarget);
  const Texts camera = FistBumpCamera(lateTarget);
  const Texts did = Play(site_, 2);
  EXPECT_EQ(
      did,
      Joined({At(0, Texts(camera.begin() + 2, camera.end())),
              At(1, Joined({{"BeginPairedAnimation()"}, Turn(2, 1), Remark(), walkAndFadeIn}))}));
}

// A second fist bump in the unit, at the same spot with its own progress variable: the partners
// are drawn again but stay silent.
TEST_F(FistBumpTest, PartnerRemarkPlaysOnlyAtTheUnitsFirstFistBump) {
  StartBump(localTracker, 1);
  Play(site_, 200);
  EXPECT_EQ(Var(carrier1::vo_guard), 1);
  PlaceMarker();
  StartBump(statetracker1, 2);
  const Texts did = Play(site_, 200);
  EXPECT_EQ(OnTick(did, 31),
            At(31, Joined({{"BeginPairedAnimation()"}, Turn(4, 3), remarkDrawn, walkAndFadeIn})));
  EXPECT_EQ(Last(did), "121 ends");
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
  TraceOn();
  MarkerTakenAtEvent::Install(engine_.services(), world());
  StartBump(localTracker, 2);
  const Texts did = Play(site_, 400);
  EXPECT_EQ(Texts(did.end() - 2, did.end()),
            (Texts{"31 " + Last(Remark()), "31 ReportGameEvent(19)"}))
      << "nothing after the event";
  EXPECT_TRUE(site_.running());
  EXPECT_EQ(LastTrace(), "carrier1_proc_fistbump_nosmooth_block4_line 844");
  EXPECT_EQ(Mode(), otherModeBits | engine::ModeScriptedSequence);
}

TEST_F(FistBumpTest, ChoiceOutsideThePairsLeavesTheProgressAt1AndThePlayersHeldForEver) {
  StartBump(localTracker, 4);
  const Texts did = Play(site_, 400);
  EXPECT_EQ(Last(did), "31 BeginPairedAnimation()");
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
  const Texts did = Play(site_, 200);
  EXPECT_EQ(OnTick(did, 0), At(0, Joined({{"FadeScreenLayer(10, 100, 15)"},
                                          left == 1 ? Turn(2, 1) : Texts{},
                                          Remark(),
                                          walkAndFadeIn})));
  EXPECT_EQ(OnTick(did, 30), At(30, Joined({holdAndHeal, FistBumpCamera()})));
  EXPECT_EQ(OnTick(did, 90),
            Joined({At(90, Joined({removeAndRelease, closingCamera})), {"90 ends"}}));
}

INSTANTIATE_TEST_SUITE_P(FistBump, LeftProgress, ::testing::Values(1, 2));

// The fist bump of the story moments from chapter 3 on (fistbump): the same scene with the
// players held for a cut-scene, released before the marker goes, and the partner's AI set.
using StoryBump = stdprocs::fistbump<carrier1>;

const Texts heldForTheScene = {"BeginScriptedScene()",
                               "SendMessage(player1, MsgHoldPlayer, 1)",
                               "SendMessage(player1, MsgPrepareForCutscene, 0)",
                               "SendMessage(player2, MsgHoldPlayer, 1)",
                               "SendMessage(player2, MsgPrepareForCutscene, 0)",
                               "SendMessage(player1, MsgPrepareForAnimation, 0)",
                               "PrepareFistBump()",
                               "SendMessage(player1, MsgHealPlayer, 0)",
                               "SendMessage(player2, MsgHealPlayer, 0)"};
const Texts storyCamera = CameraCalls(0, cameraPos, cameraTarget, 31, 400, 1, 9, 60);
const Texts releasedWithPartnerAi = {
    "EndPairedAnimation()", "SendMessage(player1, MsgHoldPlayer, 0)",
    "SendMessage(player2, MsgHoldPlayer, 0)", "SendMessage(player2, MsgSetAiMode, 15)"};
const Texts markerRemoved = {"RemoveObject(object(600), 1)"};

class StoryFistBump : public FistBumpTest {
 protected:
  // The caller's statement: the pair drawn into randanim1 (here given), then the call.
  void CallBump(engine::Word tracker, int32_t anim) {
    Var(carrier1::randanim1) = anim;
    bump_.Start(frame::UnitObjectRef(carrierUnit, markerObject),
                frame::UnitObjectRef(carrierUnit, cameraPos),
                frame::UnitObjectRef(carrierUnit, cameraTarget), 31,
                frame::UnitObjectRef(carrierUnit, endPos),
                frame::UnitObjectRef(carrierUnit, endTarget), 32, 250, tracker,
                Var(carrier1::randanim1));
  }
  // The bump on the tick the turn is done: the paired animation begun (when `begun`), the turn,
  // the partner's remark, the event, the walk and the fade-in.
  Texts Bump(const Texts& turn, bool begun = true) {
    return Joined(
        {begun ? Texts{"BeginPairedAnimation()"} : Texts{}, turn, Remark(), walkAndFadeIn});
  }

  CallSite<StoryBump> bump_{engine_};
};

class StoryFistBumpPair : public StoryFistBump, public ::testing::WithParamInterface<Pair> {};

// 30 of black screen, the players held for the scene under the fist-bump camera, 1 to settle,
// the turn and the walk as the screen comes back, 90 of bump, then the release, the marker
// removed and the closing camera.
TEST_P(StoryFistBumpPair, PlayersAreHeldTurnedWalkedAndReleasedThenTheMarkerGoes) {
  const Pair pair = GetParam();
  CallBump(carrier1::statetracker1, pair.anim_choice);
  SetOrigin();
  const Texts bump = Play(bump_, 121);
  EXPECT_EQ(bump, Joined({At(0, {"FadeScreenLayer(10, 100, 15)"}),
                          At(30, Joined({heldForTheScene, storyCamera})),
                          At(31, Bump(Turn(pair.playerOne, pair.playerTwo)))}));
  EXPECT_EQ(Mode(), otherModeBits | engine::ModeScriptedSequence) << "still set for the bump";
  EXPECT_EQ(Play(bump_, 10),
            Joined({At(121, Joined({releasedWithPartnerAi, markerRemoved, closingCamera})),
                    {"121 ends"}}));
  EXPECT_EQ(Mode(), otherModeBits);
  EXPECT_EQ(Var(carrier1::statetracker1), 2) << "the progress is not reset at the end";
  EXPECT_TRUE(world().Object(markerObject)->gone);
}

INSTANTIATE_TEST_SUITE_P(FistBump, StoryFistBumpPair,
                         ::testing::Values(Pair{1, 2, 1}, Pair{2, 4, 3}, Pair{3, 6, 5}),
                         [](const auto& info) {
                           return "Choice" + std::to_string(info.param.anim_choice);
                         });

// With every look-up turning up a tick late, the fist bump stands at each of its wait lines.
TEST_P(StoryFistBumpPair, TraceNamesTheCarryingUnitAndEachBlocksWaitLine) {
  const Pair pair = GetParam();
  TraceOn();
  LateLookups::Install(engine_);
  CallBump(carrier1::statetracker1, pair.anim_choice);
  const std::size_t mark = engine_.Mark();
  EXPECT_EQ(Last(Play(bump_, 300)).substr(3), " ends");
  const std::string turnLines[] = {"", "671 674", "687 690", "702 705"};
  EXPECT_EQ(StoodAtSince(mark),
            (Texts{"fistbump_block0 0 639 654 656", "setcamera_block0 0 21 22 23",
                   "fistbump_block" + std::to_string(pair.anim_choice) + " 0 " +
                       turnLines[pair.anim_choice],
                   "fistbump_block4 0 720 721 725 737 741"}));
}

// Until the marker is there the turn waits, with the progress at 1, the players held and the
// screen black; the turn and the walk follow in the tick it turns up.
TEST_F(StoryFistBump, MissingMarkerHoldsTheTurnAtProgress1) {
  TraceOn();
  world().Object(markerObject)->live = false;
  CallBump(carrier1::statetracker1, 1);
  SetOrigin();
  EXPECT_EQ(Last(Play(bump_, 60)), "31 BeginPairedAnimation()");
  EXPECT_EQ(LastTrace(), "carrier1_proc_fistbump_block1_line 671");
  EXPECT_EQ(Var(carrier1::statetracker1), 1);
  PlaceMarker();
  const Texts turned = Play(bump_, 1);
  EXPECT_EQ(turned, At(60, Bump(Turn(2, 1), false)));
  EXPECT_EQ(Var(carrier1::statetracker1), 2);
}

// The engine's answer to the fist-bump event takes the marker away: the walk waits for it with
// the players held and the screen black.
TEST_F(StoryFistBump, MarkerGoneBeforeTheWalkKeepsThePlayersHeldAtTheWalkLine) {
  TraceOn();
  MarkerTakenAtEvent::Install(engine_.services(), world());
  CallBump(carrier1::statetracker1, 2);
  const Texts did = Play(bump_, 400);
  EXPECT_EQ(Texts(did.end() - 2, did.end()),
            (Texts{"31 " + Last(Remark()), "31 ReportGameEvent(19)"}))
      << "nothing after the event";
  EXPECT_TRUE(bump_.running());
  EXPECT_EQ(LastTrace(), "carrier1_proc_fistbump_block4_line 720");
  EXPECT_EQ(Mode(), otherModeBits | engine::ModeScriptedSequence);
}

// A marker gone during the bump is not removed: the closing camera follows the release at once.
TEST_F(StoryFistBump, MarkerGoneDuringTheBumpIsNotRemovedAndTheBumpEnds) {
  CallBump(carrier1::statetracker1, 3);
  SetOrigin();
  Play(bump_, 100);
  world().KillObject(markerObject);
  EXPECT_EQ(Play(bump_, 30),
            Joined({At(121, Joined({releasedWithPartnerAi, closingCamera})), {"121 ends"}}));
}

// Without a player two record no AI mode is sent; everything else goes as on the main road.
TEST_F(StoryFistBump, PartnerAiIsSetOnlyWhenThereIsAPlayerTwoRecord) {
  world().playerTwoPresent = false;
  CallBump(carrier1::statetracker1, 1);
  const Texts did = Play(bump_, 200);
  const Texts released = OnTick(did, 121);
  ASSERT_FALSE(released.empty()) << "nothing happened on tick 121";
  EXPECT_EQ(First(released), "121 EndPairedAnimation()");
  EXPECT_EQ(std::count_if(did.begin(), did.end(),
                          [](const std::string& line) {
                            return line.find("MsgSetAiMode") != std::string::npos;
                          }),
            0);
  EXPECT_EQ(std::count(did.begin(), did.end(), "121 " + First(markerRemoved)), 1);
  ASSERT_FALSE(did.empty());
  EXPECT_EQ(Last(did), "121 ends");
}

// A second fist bump in the unit draws the partners again but stays silent.
TEST_F(StoryFistBump, PartnerRemarkPlaysOnlyAtTheUnitsFirstFistBump) {
  CallBump(carrier1::statetracker1, 1);
  Play(bump_, 200);
  EXPECT_EQ(Var(carrier1::vo_guard), 1);
  PlaceMarker();
  CallBump(localTracker, 3);
  const Texts did = Play(bump_, 200);
  EXPECT_EQ(OnTick(did, 31),
            At(31, Joined({{"BeginPairedAnimation()"}, Turn(6, 5), remarkDrawn, walkAndFadeIn})));
  EXPECT_EQ(Last(did), "121 ends");
}

// Draws outside 1 to 3 fire no turn: the progress stays 1, the players held and the screen
// black for good.
class StoryFistBumpBadChoice : public StoryFistBump,
                               public ::testing::WithParamInterface<int32_t> {};

TEST_P(StoryFistBumpBadChoice, LeavesTheProgressAt1AndThePlayersHeldForEver) {
  CallBump(carrier1::statetracker1, GetParam());
  const Texts did = Play(bump_, 400);
  EXPECT_EQ(Last(did), "31 BeginPairedAnimation()");
  EXPECT_TRUE(bump_.running());
  EXPECT_EQ(Var(carrier1::statetracker1), 1);
  EXPECT_EQ(Mode(), otherModeBits | engine::ModeScriptedSequence);
}

INSTANTIATE_TEST_SUITE_P(FistBump, StoryFistBumpBadChoice, ::testing::Values(0, 4));

// Progress left from an earlier fist bump in the unit (here in the unit's own word): the walk
// and the fade-in come on the first tick, before the hold; the turn still comes once block 0
// sets 1, and the bump ends with the walk's 90.
class StoryLeftProgress : public StoryFistBump, public ::testing::WithParamInterface<int32_t> {};

TEST_P(StoryLeftProgress, WalkComesBeforeTheHoldAndTheEndComesWithTheWalk) {
  const int32_t left = GetParam();
  Var(localTracker) = left;
  CallBump(localTracker, 2);
  const Texts did = Play(bump_, 200);
  EXPECT_EQ(OnTick(did, 0), At(0, Joined({{"FadeScreenLayer(10, 100, 15)"},
                                          left == 1 ? Turn(4, 3) : Texts{},
                                          Remark(),
                                          walkAndFadeIn})));
  EXPECT_EQ(OnTick(did, 30), At(30, Joined({heldForTheScene, storyCamera})));
  EXPECT_EQ(OnTick(did, 31), At(31, Joined({{"BeginPairedAnimation()"}, Turn(4, 3)})));
  EXPECT_EQ(
      OnTick(did, 90),
      Joined({At(90, Joined({releasedWithPartnerAi, markerRemoved, closingCamera})), {"90 ends"}}));
  EXPECT_EQ(Var(localTracker), 2);
}

INSTANTIATE_TEST_SUITE_P(FistBump, StoryLeftProgress, ::testing::Values(1, 2));

}  // namespace
