// Camera procedures as a unit carries them: each player's camera set from placed markers.
#include "stdprocs/camera.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using stdprocs::CameraSetup;

// Position, target and third marker are three different markers, so a mix-up shows.
constexpr CameraSetup entryCamera = {frame::UnitObjectRef(4, 132), frame::UnitObjectRef(4, 133),
                                     frame::UnitObjectRef(4, 134), 25, 200, 1, 0};

// SetUp places the three entry markers in unit 4, puts player one in unit 4 and player two in unit
// 3.
class CameraProcedures : public CarrierTest {
 protected:
  void SetUp() override {
    world().AddPlacement(4, 132);
    world().AddPlacement(4, 133);
    world().AddPlacement(4, 134);
    PlaceUnits(4, 3);
  }
};

// The entry camera's set-up for a player's view; applied with mode 9, or 4 for the cinema.
Texts SetUpFor(int player, int apply = 9) {
  // Markers 132 to 134 with camera 25, values 200 and 1, the apply mode, and a final 0, matching
  // entryCamera.
  return CameraCallsFrom(player, 132, 133, 134, 25, 200, 1, apply, 0);
}

TEST_F(CameraProcedures, EntryCameraIsSetOnceForPlayerOneOnItsFirstTickInTheUnit) {
  CallSite<stdprocs::setcameraunitentry<carrier1>> poll(engine_);
  // The first poll sets player one's camera, sets the state to 1 and ends in the same call.
  poll.Poll(4, entryCamera);
  EXPECT_EQ(Did(), SetUpFor(1));
  EXPECT_EQ(Var(carrier1::g_camerastate1), 1);
  EXPECT_FALSE(poll.running());
  // The state is already 1, so the second poll does nothing.
  poll.Poll(4, entryCamera);
  EXPECT_EQ(Did(), Texts{});
}

TEST_F(CameraProcedures, BothPlayersEnteringOnOneTickGetPlayerOneFirst) {
  // Now both players are in unit 4.
  world().Player(2).record.unitNumber = 4;
  CallSite<stdprocs::setcameraunitentry<carrier1>> poll(engine_);
  poll.Poll(4, entryCamera);
  Texts both = SetUpFor(1);
  const Texts two = SetUpFor(2);
  // Player one's calls come first, then player two's.
  both.insert(both.end(), two.begin(), two.end());
  EXPECT_EQ(Did(), both);
  EXPECT_EQ(Var(carrier1::g_camerastate1), 1);
  EXPECT_EQ(Var(carrier1::g_camerastate2), 1);
}

TEST_F(CameraProcedures, MissingMarkerCutsTheSetUpOffAndTheStateIsNotRetried) {
  world().AddPlacement(4, 500);
  // The position marker 500 is placed but the target 777 is not.
  const CameraSetup broken = {frame::UnitObjectRef(4, 500), frame::UnitObjectRef(4, 777),
                              frame::UnitObjectRef(4, 133), 25, 200, 1, 0};
  CallSite<stdprocs::setcameraunitentry<carrier1>> poll(engine_);
  poll.Poll(4, broken);
  // The set-up stops after the position; the target and third marker are never set.
  EXPECT_EQ(Did(), (Texts{"SelectPlayerView(1)", "SetCameraPosition(placement(4,500), 4, 0)"}));
  // The state is still raised, which is why the next poll does not retry.
  EXPECT_EQ(Var(carrier1::g_camerastate1), 1);
  poll.Poll(4, broken);
  EXPECT_EQ(Did(), Texts{});
}

TEST_F(CameraProcedures, SetCameraOnItsOwnWaitsAtTheMissingMarkersLine) {
  TraceOn();
  const CameraSetup late = {frame::UnitObjectRef(4, 132), frame::UnitObjectRef(4, 777),
                            frame::UnitObjectRef(4, 133), 25, 200, 1, 0};
  CallSite<stdprocs::setcamera<carrier1>> call(engine_);
  call.Start(1, late);
  call.Tick();
  // Two ticks: the procedure is still waiting at the target marker's line, 22.
  call.Tick();
  EXPECT_TRUE(call.running());
  EXPECT_EQ(Did(), Texts{"carrier1_proc_setcamera_block0_line 22"});
  world().AddPlacement(4, 777);
  // Once 777 is placed, the rest runs in one tick and the procedure ends.
  call.Tick();
  EXPECT_FALSE(call.running());
  EXPECT_EQ(Last(Did()), "SelectPlayerView(0)");
}

// With one marker not yet placed, a set-up waits at that marker's own line and goes on from there
// once it is placed.
TEST_F(CameraProcedures, EachMissingMarkerHoldsTheSetUpAtItsOwnLine) {
  TraceOn();
  struct Case {
    const char* what;
    CameraSetup camera;
    int32_t late;  // the marker placed only later
    int offset;    // its line from the procedure's first marker line
  };
  const engine::Word pos = entryCamera.camera_pos, target = entryCamera.camera_target,
                    third = entryCamera.camera_third;
  using frame::UnitObjectRef;
  const Case cases[] = {
      {"position", {UnitObjectRef(4, 701), target, third, 25, 200, 1, 0}, 701, 0},
      {"target", {pos, UnitObjectRef(4, 702), third, 25, 200, 1, 0}, 702, 1},
      {"third marker", {pos, target, UnitObjectRef(4, 703), 25, 200, 1, 0}, 703, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallSite<stdprocs::setcamera<carrier1>> call(engine_);
    call.Start(1, c.camera);
    Ticks(call, 2);
    EXPECT_EQ(LastTrace(), "carrier1_proc_setcamera_block0_line " + std::to_string(21 + c.offset));
    CallSite<stdprocs::setcamera_cinema<carrier1>> cinema(engine_);
    cinema.Start(1, c.camera);
    Ticks(cinema, 2);
    EXPECT_EQ(LastTrace(),
              "carrier1_proc_setcamera_cinema_block0_line " + std::to_string(45 + c.offset));
    EXPECT_TRUE(call.running() && cinema.running());
    // One placement frees both waiting procedures on their next tick.
    world().AddPlacement(4, c.late);
    Ticks(call, 1);
    Ticks(cinema, 1);
    EXPECT_FALSE(call.running() || cinema.running());
  }
}

TEST_F(CameraProcedures, CinemaCameraAppliesWithTheFixedMode) {
  CallSite<stdprocs::setcamera_cinema<carrier1>> call(engine_);
  call.Start(2, entryCamera);
  call.Tick();
  // The cinema version applies with mode 4 instead of 9.
  EXPECT_EQ(Did(), SetUpFor(2, 4));
}

TEST_F(CameraProcedures, SignalCameraWithItsRangeOffRepeatsPlayerTwosSetUpEveryTick) {
  // Volume 30 in unit 4 holds player two only.
  world().AddVolume(4, 30).occupants = engine::OccupantPlayerTwo;
  CallSite<stdprocs::signalcamera<carrier1>> poll(engine_);
  for (int i = 0; i < 2; ++i) {
    // The state is set outside the range before each poll, yet the range 0..-1 is off, so the
    // set-up repeats every tick and sets the state to 3.
    Var(carrier1::g_camerastate2) = 9;
    poll.Poll(0, -1, 3, 4, 30, entryCamera);
    EXPECT_EQ(Did(), SetUpFor(2));
    EXPECT_EQ(Var(carrier1::g_camerastate2), 3);
  }
}

TEST_F(CameraProcedures, SignalCameraGivesNoCameraOutsideItsRangeOrVolume) {
  world().AddVolume(4, 30).occupants = engine::OccupantPlayerOne;
  CallSite<stdprocs::signalcamera<carrier1>> poll(engine_);
  Var(carrier1::g_camerastate1) = 2;
  poll.Poll(0, 1, 3, 4, 30, entryCamera);
  EXPECT_EQ(Did(), Texts{}) << "state 2 is outside 0..1";
  Var(carrier1::g_camerastate1) = 1;
  // Volume -1 exists in unit 4 and holds player one, yet a negative number matches nothing.
  world().AddVolume(4, -1).occupants = engine::OccupantPlayerOne;
  poll.Poll(0, 1, 3, 4, -1, entryCamera);
  EXPECT_EQ(Did(), Texts{}) << "a negative volume names none, even one the level holds";
  poll.Poll(0, 1, 3, 4, 30, entryCamera);
  // State 1 lies in 0..1 and player one is in volume 30, so the set-up runs and the state becomes
  // 3.
  EXPECT_EQ(Did(), SetUpFor(1));
  EXPECT_EQ(Var(carrier1::g_camerastate1), 3);
}

TEST_F(CameraProcedures, ConditionalCameraMovesEachPlayersStateOutOfItsRange) {
  Var(carrier1::g_camerastate1) = 1;
  Var(carrier1::g_camerastate2) = 5;
  CallSite<stdprocs::conditionalsetcamera<carrier1>> poll(engine_);
  // Player one's state 1 lies in 0..1, so the set-up runs and the state moves to 2. Player two's
  // state 5 lies outside and stays as it is.
  poll.Poll(0, 1, 2, entryCamera);
  EXPECT_EQ(Did(), SetUpFor(1));
  EXPECT_EQ(Var(carrier1::g_camerastate1), 2);
  EXPECT_EQ(Var(carrier1::g_camerastate2), 5);
}

}  // namespace
