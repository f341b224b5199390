// Unit transitions and lagging players as a unit carries them: fades and fist bumps into the
// next unit, and the monitors that sync, warp and catch the players.
#include "stdprocs/transitions.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using stdprocs::close_fistbump;
using stdprocs::level_transition;
using stdprocs::level_wipe;
using stdprocs::open_fistbump;
using stdprocs::sync_lagging_player;
using stdprocs::warplaggingplayertounitmarker;
using stdprocs::youfell;

constexpr int32_t otherUnit = 3;   // where a lagging player still stands
constexpr int32_t absentUnit = 7;  // no record in the world until a test adds it
const engine::Vec4 markerSpot = {10, 20, 30, 0};
const engine::Word marker = frame::UnitObjectRef(carrierUnit, 40);

class Transitions : public CarrierTest {
 protected:
  void SetUp() override {
    engine_.context().frameTime = 1.0f;
    world().AddPlacement(carrierUnit, 40, markerSpot);
    PlaceUnits(carrierUnit, carrierUnit);
  }
  int32_t UnitOf(int player) { return world().Player(player).record.unitNumber; }
};

// --- Fades and fist bumps ---

TEST_F(Transitions, LevelWipeFadesToBlackAndMovesThePlayersWhileTheScreenIsDark) {
  // The wipe begins the scene and starts the fade at 15, hands over to em99 twenty ticks later
  // while the screen is dark, and ends twenty ticks after that.
  CallSite<level_wipe<carrier1>> wipe(engine_);
  wipe.Start("em99");
  EXPECT_EQ(Play(wipe, 100), (Texts{"15 BeginScriptedScene()", "15 FadeScreenLayer(10, 100, 15)",
                                    "35 GoToUnit(\"em99\")", "55 ends"}));
  // The hand-over moves both players, not only the one who asked for it.
  EXPECT_EQ(UnitOf(1), engine::unit::em99);
  EXPECT_EQ(UnitOf(2), engine::unit::em99);
}

// The two arrivals differ only in their first act: level_transition fades the layer back to 0 and
// open_fistbump ends the unit transition. Both act at 5, hold the scene for 30 more and end at 35.
TEST_F(Transitions, ArrivalsShowTheScreenAfter5AndEndTheScene30Later) {
  CallSite<level_transition<carrier1>> fadeIn(engine_);
  fadeIn.Start();
  EXPECT_EQ(Play(fadeIn, 100),
            (Texts{"5 FadeScreenLayer(10, 0, 15)", "35 EndScriptedScene()", "35 ends"}));
  CallSite<open_fistbump<carrier1>> bumpIn(engine_);
  bumpIn.Start();
  EXPECT_EQ(Play(bumpIn, 100),
            (Texts{"5 EndUnitTransition()", "35 EndScriptedScene()", "35 ends"}));
}

// em6 is added before the bump, so the next unit is already loaded. The hand-over then comes at 15
// with no copy lines, even though player two stands in otherUnit.
TEST_F(Transitions, FistBumpIntoALoadedUnitHandsOverAtOnceWithoutSyncing) {
  world().AddUnit(engine::unit::em6);
  PlaceUnits(carrierUnit, otherUnit);
  CallSite<close_fistbump<carrier1>> bump(engine_);
  bump.Start(carrierUnit, "Em6");
  EXPECT_EQ(Play(bump, 100), (Texts{"0 BeginScriptedScene()", "0 BeginUnitTransition(0)",
                                    "15 GoToUnit(\"Em6\")", "30 ends"}))
      << "the hand-over arms on the first tick, the sync never does";
  // runonce records that the bump has begun the scene. waitingonload stays 0 because no sync was
  // needed.
  EXPECT_EQ(Var(carrier1::runonce), 1);
  EXPECT_EQ(Var(carrier1::waitingonload), 0);
  EXPECT_EQ(UnitOf(2), engine::unit::em6);
}

// em6 is not loaded this time, so at 15 the lagging player two takes player one's camera and
// state. g_camerastate2 picks up the 4 put in g_camerastate1, and waitingonload turns to 1 so the
// sync does not repeat.
TEST_F(Transitions, FistBumpSyncsTheLaggingPlayerOnceWhileTheNextUnitLoads) {
  PlaceUnits(carrierUnit, otherUnit);
  Var(carrier1::g_camerastate1) = 4;
  CallSite<close_fistbump<carrier1>> bump(engine_);
  bump.Start(carrierUnit, "Em6");
  EXPECT_EQ(Play(bump, 60), (Texts{"0 BeginScriptedScene()", "0 BeginUnitTransition(0)",
                                   "15 CopyPlayerCamera(2, 1)", "15 CopyPlayerState(1, 2)"}));
  EXPECT_TRUE(bump.running());
  EXPECT_EQ(Var(carrier1::g_camerastate2), 4);
  EXPECT_EQ(Var(carrier1::waitingonload), 1);

  // Loading em6 lets the waiting bump go on: GoToUnit, then the end, moving both players into em6.
  world().AddUnit(engine::unit::em6);
  EXPECT_EQ(Play(bump, 60), (Texts{"15 GoToUnit(\"Em6\")", "30 ends"}));
  EXPECT_EQ(UnitOf(1), engine::unit::em6);
  EXPECT_EQ(UnitOf(2), engine::unit::em6);
}

// With runonce and waitingonload preset to 1, the bump skips both BeginScriptedScene and the sync.
// It prints nothing for 60 ticks but keeps waiting, because em6 never loads.
TEST_F(Transitions, SecondFistBumpInTheUnitNeitherBeginsTheSceneNorSyncsAgain) {
  PlaceUnits(carrierUnit, otherUnit);
  Var(carrier1::runonce) = 1;
  Var(carrier1::waitingonload) = 1;
  CallSite<close_fistbump<carrier1>> bump(engine_);
  bump.Start(carrierUnit, "Em6");
  EXPECT_EQ(Play(bump, 60), Texts{});
  EXPECT_TRUE(bump.running()) << "it still waits for the next unit";
}

// --- Lagging players ---

struct SyncCase {
  const char* what;
  int32_t one, two;                    // the units the players stand in
  int32_t camerastate1, camerastate2;  // afterwards, from 6 and 8
  Texts did;
};
// When player two lags, g_camerastate2 takes player one's 6; when player one lags, g_camerastate1
// takes player two's 8. When both players stand in the unit, or both stand outside it, nothing is
// copied and the two states stay 6 and 8.
const SyncCase syncCases[] = {
    {"player two lags",
     carrierUnit,
     otherUnit,
     6,
     6,
     {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"}},
    {"player one lags",
     otherUnit,
     carrierUnit,
     8,
     8,
     {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)"}},
    {"both in the unit", carrierUnit, carrierUnit, 6, 8, {}},
    {"both outside it", otherUnit, otherUnit, 6, 8, {}},
};

// PlaceUnits resets both players for each case, and each case gets a fresh call site. A single
// Poll finishes the whole turn, so running() is false afterwards.
TEST_F(Transitions, SyncGivesTheLaggingPlayerTheLeadersCameraAndStateInOneTurn) {
  for (const SyncCase& c : syncCases) {
    SCOPED_TRACE(c.what);
    PlaceUnits(c.one, c.two);
    Var(carrier1::g_camerastate1) = 6;
    Var(carrier1::g_camerastate2) = 8;
    CallSite<sync_lagging_player<carrier1>> poll(engine_);
    poll.Poll(carrierUnit);
    EXPECT_EQ(Did(), c.did);
    EXPECT_EQ(Var(carrier1::g_camerastate1), c.camerastate1);
    EXPECT_EQ(Var(carrier1::g_camerastate2), c.camerastate2);
    EXPECT_FALSE(poll.running());
  }
}

struct WarpCase {
  const char* what;
  int32_t one, two;
  int lagging;
  Texts did;
};
// The lagging player gets the copies from the leader, is sent to the marker's position (10, 20,
// 30) and has their unit set to 4, which is the marker's unit.
const WarpCase warpCases[] = {
    {"player two lags",
     carrierUnit,
     otherUnit,
     2,
     {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)", "MakePositionParam(scratchPosition)",
      "SendMessage(player2, MsgWarpToPosition, position(10, 20, 30))",
      "SetObjectUnit(player2, 4)"}},
    {"player one lags",
     otherUnit,
     carrierUnit,
     1,
     {"CopyPlayerCamera(1, 2)", "CopyPlayerState(2, 1)", "MakePositionParam(scratchPosition)",
      "SendMessage(player1, MsgWarpToPosition, position(10, 20, 30))",
      "SetObjectUnit(player1, 4)"}},
};

TEST_F(Transitions, LaggingPlayerIsSyncedAndWarpedToTheMarkerInOneTick) {
  for (const WarpCase& c : warpCases) {
    SCOPED_TRACE(c.what);
    PlaceUnits(c.one, c.two);
    CallSite<warplaggingplayertounitmarker<carrier1>> poll(engine_);
    poll.Poll(carrierUnit, marker);
    EXPECT_EQ(Did(), c.did);
    EXPECT_EQ(UnitOf(c.lagging), carrierUnit);
    // Checking the z coordinate confirms that the warp put the player at markerSpot's 30.
    EXPECT_EQ(world().Player(c.lagging).record.position.z, 30.0f);
    EXPECT_FALSE(poll.running());
  }
}

// The marker stands in absentUnit 7, which has no unit record yet. Each poll makes the copies and
// then stops before the warp, so player two stays in otherUnit; a second poll repeats the copies
// from the top.
TEST_F(Transitions, WarpWithoutTheMarkersUnitIsCutOffAfterTheCopiesAndStartsOverNextPoll) {
  world().AddPlacement(absentUnit, 41, markerSpot);
  const engine::Word away = frame::UnitObjectRef(absentUnit, 41);
  PlaceUnits(carrierUnit, otherUnit);
  const Texts copies = {"CopyPlayerCamera(2, 1)", "CopyPlayerState(1, 2)"};
  CallSite<warplaggingplayertounitmarker<carrier1>> poll(engine_);
  for (int i = 0; i < 2; ++i) {
    poll.Poll(carrierUnit, away);
    EXPECT_EQ(Did(), copies);
    EXPECT_FALSE(poll.running());
    EXPECT_EQ(UnitOf(2), otherUnit);
  }
  // Once unit 7 exists, the warp completes and sets the player's unit to 7. The unit comes from
  // the marker's reference, not from the unit passed to Poll.
  world().AddUnit(absentUnit);
  poll.Poll(carrierUnit, away);
  EXPECT_EQ(Last(Did()), "SetObjectUnit(player2, 7)");
  EXPECT_EQ(UnitOf(2), absentUnit);
}

// --- Falls ---

struct FallCase {
  const char* what;
  int32_t occupants;
  Texts did;
};
// Builds the five calls one caught player receives: held (1), warped to the marker's position,
// moved into unit 4, then released (0). For example, Caught(2) names player2 in each line.
Texts Caught(int player) {
  const std::string p = "player" + std::to_string(player);
  return {"SendMessage(" + p + ", MsgHoldPlayer, 1)", "MakePositionParam(scratchPosition)",
          "SendMessage(" + p + ", MsgWarpToPosition, position(10, 20, 30))",
          "SetObjectUnit(" + p + ", 4)", "SendMessage(" + p + ", MsgHoldPlayer, 0)"};
}
// When both players fell, player one's sequence comes first and player two's follows. An occupants
// mask of 2 | 8 is expected to fire nothing at all.
const FallCase fallCases[] = {
    {"player one fell", engine::OccupantPlayerOne, Caught(1)},
    {"player two fell", engine::OccupantPlayerTwo, Caught(2)},
    {"both fell", engine::OccupantPlayerOne | engine::OccupantPlayerTwo,
     Joined({Caught(1), Caught(2)})},
    {"only the players' second occupancy bits", 2 | 8, {}},
};

TEST_F(Transitions, FallenPlayerIsHeldWarpedBackAndReleased) {
  for (const FallCase& c : fallCases) {
    SCOPED_TRACE(c.what);
    // AddVolume on the same volume 30 sets the occupants anew for each case.
    world().AddVolume(carrierUnit, 30).occupants = c.occupants;
    CallSite<youfell<carrier1>> poll(engine_);
    poll.Poll(carrierUnit, 30, marker);
    EXPECT_EQ(Did(), c.did);
    EXPECT_FALSE(poll.running());
  }
}

// When the marker's unit is absent, the player is held and never released. The later poll, made
// after the unit exists, starts again from the hold and ends with the release.
TEST_F(Transitions, FallWithoutTheMarkersUnitLeavesThePlayerHeldUntilALaterPoll) {
  world().AddPlacement(absentUnit, 41, markerSpot);
  const engine::Word away = frame::UnitObjectRef(absentUnit, 41);
  world().AddVolume(carrierUnit, 30).occupants = engine::OccupantPlayerOne;
  CallSite<youfell<carrier1>> poll(engine_);
  poll.Poll(carrierUnit, 30, away);
  EXPECT_EQ(Did(), Texts{"SendMessage(player1, MsgHoldPlayer, 1)"});
  world().AddUnit(absentUnit);
  poll.Poll(carrierUnit, 30, away);
  EXPECT_EQ(First(Did()), "SendMessage(player1, MsgHoldPlayer, 1)") << "starts from the top";
  EXPECT_EQ(Last(Did()), "SendMessage(player1, MsgHoldPlayer, 0)");
}

TEST_F(Transitions, FallFiresNothingWithoutItsUnitOrVolume) {
  struct Case {
    const char* what;
    int32_t unit, volume;
    bool levelData;
  };
  const Case cases[] = {
      {"unit absent", absentUnit, 30, true},
      {"negative volume number", carrierUnit, -1, true},
      {"unit's level data gone", carrierUnit, 30, false},  // last: the data stays gone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both volume 30 and volume -1 are filled, so the negative-volume case finds occupants too and
    // is silent only because of its volume number.
    for (int32_t volume : {30, -1}) {  // the level holds players in volume -1 too
      world().AddVolume(carrierUnit, volume).occupants =
          engine::OccupantPlayerOne | engine::OccupantPlayerTwo;
    }
    if (!c.levelData) world().RemoveLevelData(carrierUnit);
    CallSite<youfell<carrier1>> poll(engine_);
    poll.Poll(c.unit, c.volume, marker);
    EXPECT_EQ(Did(), Texts{});
    EXPECT_FALSE(poll.running());
  }
}

// --- Trace ---

TEST_F(Transitions, TraceLinesNameTheCarryingUnitAndTheWaitLines) {
  TraceOn();
  std::size_t mark = engine_.Mark();
  CallSite<level_wipe<carrier1>> wipe(engine_);
  wipe.Start("em99");
  Play(wipe, 100);
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_level_wipe_block0_line 0",
                                    "carrier1_proc_level_wipe_block0_line 1729",
                                    "carrier1_proc_level_wipe_block0_line 1732",
                                    "carrier1_proc_level_wipe_block0_line 1734"}));

  // The arrivals wait their pause, then hold the scene after the screen comes back.
  const std::string arrivals[][3] = {
      {"level_transition", "1744", "1747"},
      {"open_fistbump", "1695", "1698"},
  };
  for (const auto& [name, pause, hold] : arrivals) {
    SCOPED_TRACE(name);
    mark = engine_.Mark();
    // The two arrivals are different procedure types, so each branch builds its own call site.
    if (name == "level_transition") {
      CallSite<level_transition<carrier1>> arrival(engine_);
      arrival.Start();
      Play(arrival, 100);
    } else {
      CallSite<open_fistbump<carrier1>> arrival(engine_);
      arrival.Start();
      Play(arrival, 100);
    }
    // pause and hold are the two wait lines expected after the entry line.
    const std::string trace = "carrier1_proc_" + name + "_block0_line ";
    EXPECT_EQ(TraceRuns(mark), (Texts{trace + "0", trace + pause, trace + hold}));
  }

  // Player two lags, so the bump syncs and then waits for em6. Loading it between the two plays
  // lets block1 reach its hand-over.
  PlaceUnits(carrierUnit, otherUnit);
  mark = engine_.Mark();
  CallSite<close_fistbump<carrier1>> bump(engine_);
  bump.Start(carrierUnit, "Em6");
  Play(bump, 20);
  world().AddUnit(engine::unit::em6);
  Play(bump, 40);
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_close_fistbump_block2_line 0",
                                    "carrier1_proc_close_fistbump_block2_line 1685",
                                    "carrier1_proc_close_fistbump_block1_line 0",
                                    "carrier1_proc_close_fistbump_block1_line 1669",
                                    "carrier1_proc_close_fistbump_block1_line 1671"}))
      << "the scene's start and the sync print nothing";

  // This time player one lags and player two stands in fall volume 30. Each procedure then prints
  // only its block1 entry, since neither waits.
  PlaceUnits(otherUnit, carrierUnit);
  world().AddVolume(carrierUnit, 30).occupants = engine::OccupantPlayerTwo;
  mark = engine_.Mark();
  CallSite<warplaggingplayertounitmarker<carrier1>> warp(engine_);
  warp.Poll(carrierUnit, marker);
  CallSite<youfell<carrier1>> fell(engine_);
  fell.Poll(carrierUnit, 30, marker);
  EXPECT_EQ(TraceRuns(mark), (Texts{"carrier1_proc_warplaggingplayertounitmarker_block1_line 0",
                                    "carrier1_proc_youfell_block1_line 0"}));
}

}  // namespace
