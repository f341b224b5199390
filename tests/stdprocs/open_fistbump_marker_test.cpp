// The arrival of a fist-bump hand-over at a marker, as a unit carries it: after 5.0 the partner
// is set down at the marker and the unit transition ends; 30.0 later the scripted scene ends.
#include "stdprocs/open_fistbump_marker.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using Arrival = stdprocs::open_fistbump_marker<carrier1>;

// Both players start in this unit, so a warp into the marker's unit shows as a change of player
// two's unit number while player one's stays here.
constexpr int32_t otherUnit = 3;   // where player one still stands
constexpr int32_t absentUnit = 7;  // no record in the world until a test adds it
constexpr int32_t markNumber = 40;
const engine::Vec4 markSpot = {10, 20, 30, 0};
const engine::Vec4 playerOneSpot = {-5, 1, 70, 0};
// The placement at markSpot is added under this unit and number in SetUp, so a warp to this
// reference lands at 10, 20, 30.
const engine::Word mark = frame::UnitObjectRef(carrierUnit, markNumber);

// The positions are written as the call log prints them, so the same expectation serves the
// placement's spot and the scratch position.
Texts PlayerTwoWarpedTo(const std::string& position, int32_t unit) {
  return {"MakePositionParam(scratchPosition)",
          "SendMessage(player2, MsgWarpToPosition, position(" + position + "))",
          "SetObjectUnit(player2, " + std::to_string(unit) + ")"};
}
// The warp into the carrier unit followed by the end of the unit transition, all on one tick.
const Texts setDownAtTheMark =
    Joined({PlayerTwoWarpedTo("10, 20, 30", carrierUnit), {"EndUnitTransition()"}});

class OpenFistBumpMarker : public CarrierTest {
 protected:
  void SetUp() override {
    // With a frame time of 1.0 each tick uses up 1.0 of a wait: the 5.0 runs out at tick 5 and the
    // 30.0 after it at tick 35.
    engine_.context().frameTime = 1.0f;
    world().AddPlacement(carrierUnit, markNumber, markSpot);
    PlaceUnits(otherUnit, otherUnit);
    MovePlayer(1, playerOneSpot);
    // Set here so that the scene's end can be seen clearing it.
    world().inScriptedScene = true;
  }
  // The level data the last tick looked up.
  Texts LevelLookups() {
    Texts found;
    for (const std::string& line : Asked())
      if (line.starts_with("Find")) found.push_back(line);
    return found;
  }
  // Positions are only compared on x and z.
  const engine::Vec4& PositionOf(int player) { return world().Player(player).record.position; }
  int32_t UnitOf(int player) { return world().Player(player).record.unitNumber; }

  CallSite<Arrival> site_{engine_};
};

TEST_F(OpenFistBumpMarker, PartnerIsSetDownAfter5AndTheSceneEnds30Later) {
  site_.Start(mark);
  // 5 for the set-down plus 30 gives the end at tick 35.
  EXPECT_EQ(Play(site_, 100),
            Joined({At(5, setDownAtTheMark), {"35 EndScriptedScene()", "35 ends"}}));
  EXPECT_EQ(UnitOf(2), carrierUnit);
  EXPECT_EQ(PositionOf(2).x, markSpot.x);
  EXPECT_EQ(PositionOf(2).z, markSpot.z);
  EXPECT_EQ(UnitOf(1), otherUnit) << "player one is never moved";
  EXPECT_EQ(PositionOf(1).x, playerOneSpot.x);
  EXPECT_EQ(PositionOf(1).z, playerOneSpot.z);
  EXPECT_FALSE(world().inScriptedScene);
}

TEST_F(OpenFistBumpMarker, WithoutTheMarkersUnitPlayerTwoWaitsAndTheTransitionGoesOn) {
  // The placement exists, so only the unit record is missing and the wait is for the unit alone.
  world().AddPlacement(absentUnit, markNumber, markSpot);
  TraceOn();
  site_.Start(frame::UnitObjectRef(absentUnit, markNumber));
  // Tick numbers in the expectations count from here.
  SetOrigin();
  EXPECT_EQ(Play(site_, 20), Texts{}) << "nothing happens while the unit is missing";
  EXPECT_EQ(UnitOf(2), otherUnit);
  // Only the unit wait line is traced while the unit is missing.
  EXPECT_EQ(Traced(), Texts{"carrier1_proc_open_fistbump_marker_block0_line 1711"});
  EXPECT_EQ(LevelLookups(), (Texts{"FindPlacement(7, 40)", "FindUnitRecord(7)"}))
      << "the placement and the unit are looked up again on every tick";
  EXPECT_TRUE(world().inScriptedScene);

  world().AddUnit(absentUnit);
  // The 5.0 wait ran out during the first 20 ticks, so the warp comes on tick 20, the first with
  // the unit, and the scene ends 30 later at 50.
  EXPECT_EQ(Play(site_, 100),
            Joined({At(20, PlayerTwoWarpedTo("10, 20, 30", absentUnit)),
                    {"20 EndUnitTransition()", "50 EndScriptedScene()", "50 ends"}}));
  EXPECT_EQ(UnitOf(2), absentUnit);
}

TEST_F(OpenFistBumpMarker, WithoutItsPlacementPlayerTwoGoesWhereTheWarpPositionLies) {
  engine_.services().scratchPosition = {7, 8, 9, 0};
  // No placement is added under this number, so the warp takes the scratch position set just
  // above.
  site_.Start(frame::UnitObjectRef(carrierUnit, markNumber + 1));
  EXPECT_EQ(Play(site_, 10),
            Joined({At(5, PlayerTwoWarpedTo("7, 8, 9", carrierUnit)), {"5 EndUnitTransition()"}}))
      << "the warp does not wait for the placement";
  EXPECT_EQ(UnitOf(2), carrierUnit);
}

TEST_F(OpenFistBumpMarker, TracesItsLinesAndEndsOnTheTickThe30RunsOut) {
  TraceOn();
  const std::size_t mark0 = engine_.Mark();
  site_.Start(mark);
  site_.Tick();
  EXPECT_EQ(Traced(), Texts{"carrier1_proc_open_fistbump_marker_block0_line 0"});
  // With the first tick this makes 34 ticks, indices 0 to 33.
  Ticks(site_, 33);
  EXPECT_TRUE(site_.running());
  EXPECT_EQ(site_.state().block0.activeFlag, 1);
  site_.Tick();
  EXPECT_TRUE(site_.running()) << "one frame of the 30.0 is left";
  // Run is called directly because its return value is what tells the caller to stop waiting.
  const int32_t result = Arrival::Run(&engine_.context(), &engine_.Unit(carrierUnit),
                                      &engine_.services(), &site_.state());
  EXPECT_EQ(result, 0) << "the caller's wait ends on this tick";
  EXPECT_EQ(site_.state().runningFlag, 0);
  EXPECT_EQ(site_.state().block0.activeFlag, 0);
  EXPECT_EQ(Arrival::Run(&engine_.context(), &engine_.Unit(carrierUnit), &engine_.services(),
                         &site_.state()),
            0)
      << "idle, it does nothing";
  EXPECT_EQ(TraceRuns(mark0), (Texts{"carrier1_proc_open_fistbump_marker_block0_line 0",
                                     "carrier1_proc_open_fistbump_marker_block0_line 1710",
                                     "carrier1_proc_open_fistbump_marker_block0_line 1713"}))
      << "the warp with its unit there passes line 1711 without waiting";
}

// Twenty ticks in, a new start throws away the elapsed time, so the warp comes at 20 + 5 = 25 and
// the end at 55.
TEST_F(OpenFistBumpMarker, ACallAnewStartsOverFromThe5Wait) {
  site_.Start(mark);
  SetOrigin();
  Play(site_, 20);
  site_.Start(mark);  // the caller arrives at its call line again while it runs
  EXPECT_EQ(Play(site_, 100),
            Joined({At(25, setDownAtTheMark), {"55 EndScriptedScene()", "55 ends"}}))
      << "the warp and the end of the transition come again";
  site_.Start(mark);  // a later call after its end
  // After the end a new call counts from zero again: warp at 5, end at 35.
  SetOrigin();
  EXPECT_EQ(Play(site_, 100),
            Joined({At(5, setDownAtTheMark), {"35 EndScriptedScene()", "35 ends"}}));
}

}  // namespace
