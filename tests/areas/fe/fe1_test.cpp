// fe1, the front end's camera, loaded from fe_scripts.so and run in the stand-in engine.
#include "tests/areas/unit_play.h"

namespace {

using namespace area_test;

const Texts cameraSetUp = {
    "FindPlacement(1, 2)",
    "SetCameraPosition(placement(1,2), 1, 0)",
    "FindPlacement(1, 3)",
    "SetCameraTarget(placement(1,3), 1, 0)",
    "FindPlacement(1, 3)",
    "SetCameraThirdMarker(placement(1,3), 1, 0)",
    "SelectCamera(22, 0)",
    "SetCameraParam(269, 200)",
    "SetCameraParam(226, 0)",
    "ApplyCamera(4)",
};

class Fe1 : public UnitPlay, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open(FE_SCRIPTS, "fe1", engine::unit::fe1));
    ASSERT_EQ(index_, 0);
    engine_.Unit(engine::unit::fe1).stateFlags = engine::UnitFlagFrontEndCamera;
  }
  void AddMarkers() {
    world().AddPlacement(engine::unit::fe1, 2);
    world().AddPlacement(engine::unit::fe1, 3);
  }
};

TEST_F(Fe1, SetsTheWholeCameraInOneTickAndAgainOnEveryTickTheFlagStaysUp) {
  AddMarkers();
  Tick();
  EXPECT_EQ(Logged(), cameraSetUp);
  Tick();
  EXPECT_EQ(Logged(), cameraSetUp);
}

TEST_F(Fe1, WaitsAtLine30ForTheTargetMarkerAndResumesThereWithoutRepeatingThePosition) {
  world().AddPlacement(engine::unit::fe1, 2);
  TraceOn();
  Tick();
  EXPECT_EQ(Logged(), (Texts{"fe1_event00_block0_line 0", "FindPlacement(1, 2)",
                          "SetCameraPosition(placement(1,2), 1, 0)", "FindPlacement(1, 3)"}));
  Tick();
  EXPECT_EQ(Logged(), (Texts{"fe1_event00_block0_line 30", "FindPlacement(1, 3)"}));

  world().AddPlacement(engine::unit::fe1, 3);
  engine_.Unit(engine::unit::fe1).stateFlags = 0;  // a set-up under way completes anyway
  Tick();
  Texts resumed = {"fe1_event00_block0_line 30"};
  resumed.insert(resumed.end(), cameraSetUp.begin() + 2, cameraSetUp.end());
  EXPECT_EQ(Logged(), resumed);

  Tick();
  EXPECT_EQ(Logged(), Texts{}) << "with the flag down the block stays idle";
}

// fe1's waits as its script gives them: event, block, the line the block waits at (no timed
// wait). The third marker is marker 3 again, found in the tick the target found it.
const UnitWaits fe1Waits = {
    {{0, 0, 29, 0},
     {0, 0, 30, 0},
     {0, 0, 31, 0, "marker 3 is there in the tick the target found it"}},
};

// The front end comes up while its level data loads: the camera waits for marker 2, then for
// marker 3, and once both are there it is set on every tick.
TEST_F(Fe1, MainRoadWaitsWhereTheScriptDoes) {
  ExpectRoad("fe1", fe1Waits, [&] {
    Ticks(3);
    world().AddPlacement(engine::unit::fe1, 2);
    Ticks(3);
    world().AddPlacement(engine::unit::fe1, 3);
    Ticks(3);
  });
  Tick();
  EXPECT_EQ(Logged(), cameraSetUp);
}

TEST_F(Fe1, DoesNothingWithoutTheFrontEndFlag) {
  AddMarkers();
  for (int16_t flags : {int16_t{0}, int16_t{0x80}, int16_t{0x40}, int16_t{0x7ff}, int16_t{-0x801}}) {
    engine_.Unit(engine::unit::fe1).stateFlags = flags;
    Tick();
    EXPECT_EQ(Logged(), Texts{}) << "flags " << flags;
  }
}

TEST_F(Fe1, WrongEventVersionOnlyPrintsItsMessage) {
  AddMarkers();
  engine_.services().eventVersion = 0;
  Tick();
  EXPECT_EQ(Logged(), Texts{"wrong event version for fe1"});
}

}  // namespace
