// fe1, the front end's camera, loaded from fe_scripts.so and run in the stand-in engine.
#include <gtest/gtest.h>

#include "platform/loader.h"
#include "sim/engine.h"

namespace {

using Texts = std::vector<std::string>;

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

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto opened = platform::ScriptModule::Open(FE_SCRIPTS, &error);
    ASSERT_TRUE(opened) << error;
    module_ = *opened;
    index_ = module_.FindUnit("fe1");
    ASSERT_EQ(index_, 0);
    engine_.Unit(engine::unit::fe1).stateFlags = engine::UnitFlagFrontEndCamera;
  }
  void Tick() { engine_.Tick(module_.RunUnit, index_, engine::unit::fe1); }
  Texts Did() { return sim::Texts(sim::OfTick(engine_.log(), engine_.tick())); }
  void AddMarkers() {
    engine_.world().AddPlacement(engine::unit::fe1, 2);
    engine_.world().AddPlacement(engine::unit::fe1, 3);
  }

  platform::ScriptModule module_{};
  int32_t index_ = -1;
  sim::Engine engine_;
};

TEST_F(FrontEnd, SetsTheWholeCameraInOneTickAndAgainOnEveryTickTheFlagStaysUp) {
  AddMarkers();
  Tick();
  EXPECT_EQ(Did(), cameraSetUp);
  Tick();
  EXPECT_EQ(Did(), cameraSetUp);
}

TEST_F(FrontEnd, WaitsAtLine30ForTheTargetMarkerAndResumesThereWithoutRepeatingThePosition) {
  engine_.world().AddPlacement(engine::unit::fe1, 2);
  engine_.context().traceFlags = engine::TraceLines;
  Tick();
  EXPECT_EQ(Did(), (Texts{"fe1_event00_block0_line 0", "FindPlacement(1, 2)",
                          "SetCameraPosition(placement(1,2), 1, 0)", "FindPlacement(1, 3)"}));
  Tick();
  EXPECT_EQ(Did(), (Texts{"fe1_event00_block0_line 30", "FindPlacement(1, 3)"}));

  engine_.world().AddPlacement(engine::unit::fe1, 3);
  engine_.Unit(engine::unit::fe1).stateFlags = 0;  // a set-up under way completes anyway
  Tick();
  Texts resumed = {"fe1_event00_block0_line 30"};
  resumed.insert(resumed.end(), cameraSetUp.begin() + 2, cameraSetUp.end());
  EXPECT_EQ(Did(), resumed);

  Tick();
  EXPECT_EQ(Did(), Texts{}) << "with the flag down the block stays idle";
}

TEST_F(FrontEnd, DoesNothingWithoutTheFrontEndFlag) {
  AddMarkers();
  for (int16_t flags : {int16_t{0}, int16_t{0x80}, int16_t{0x40}, int16_t{0x7ff}, int16_t{-0x801}}) {
    engine_.Unit(engine::unit::fe1).stateFlags = flags;
    Tick();
    EXPECT_EQ(Did(), Texts{}) << "flags " << flags;
  }
}

TEST_F(FrontEnd, WrongEventVersionOnlyPrintsItsMessage) {
  AddMarkers();
  engine_.services().eventVersion = 0;
  Tick();
  EXPECT_EQ(Did(), Texts{"wrong event version for fe1"});
}

}  // namespace
