// The searchlight as a unit carries it in the background: a player within its reach (the bound
// included, height counted) raises the alarm and is followed by the carrier; the caller's
// variable re-arms it; the light's last stage after a sighting takes both objects away.
#include "stdprocs/spotlight.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using Spotlight = stdprocs::spotlight_handler<carrier1>;

// The light and its carrier show in the log as object(600) and object(610).
constexpr int32_t light = 600;
constexpr int32_t carrier = 610;
constexpr int32_t spotted = 220;  // the spotted variable a unit would pass
const engine::Vec4 lightSpot = {1000, 2000, 100, 0};
// Far outside the 250 reach from the light, so nothing is seen until a player is moved.
const engine::Vec4 farAway = {5000, 5000, 0, 0};

class Searchlight : public CarrierTest {
 protected:
  void SetUp() override {
    // With 1.0 per tick the 60 before the removal runs out 60 ticks after the last stage starts.
    engine_.context().frameTime = 1.0f;
    engine_.Unit(carrierUnit);
    world().AddPlacement(carrierUnit, light, lightSpot);
    world().AddPlacement(carrierUnit, carrier, lightSpot);
    world().AddObject(light).record.position = lightSpot;  // the light stands where it is placed
    MovePlayer(1, farAway);
    MovePlayer(2, farAway);
  }
  void Start() {
    frame::StartProcInBackground<Spotlight>(carrier1::pending, state_,
                                            frame::UnitObjectRef(carrierUnit, light),
                                            frame::UnitObjectRef(carrierUnit, carrier), spotted);
  }
  // Use state 2 starts the light's last stage.
  void LastStage() { world().Object(light)->attributes[engine::AttrUseState] = 2; }

  engine::Vec4 Off(float dx, float dy, float dz) {
    return {lightSpot.x + dx, lightSpot.y + dy, lightSpot.z + dz, 0};
  }
  // The alarm on a sighting at `tick`: sound made, light and carrier switched, sound played.
  static Texts Alarm(int tick, int handle = 1) {
    return At(tick, {"CreateSound(1914, 1004)", "SendMessage(object(600), MsgSetObjectState, 1)",
                     "SendMessage(object(610), MsgSetObjectState, 4)",
                     "PlaySound(" + std::to_string(handle) + ", 0)"});
  }
  // The carrier sent onto a player and fixed to him at `tick`.
  static Texts FixedOn(int tick, const std::string& player, int object) {
    return At(tick, {"SendMessage(object(610), MsgMoveToTarget, {" + player +
                         ", mount 0, offset (0, 0, 10)})",
                     "AttachToObject(object(610), " + std::to_string(object) + ", 0)"});
  }
  int32_t PlayerObject(int player) { return world().Player(player).record.objectNumber; }

  Spotlight::State state_{};
};

TEST_F(Searchlight, PlacedThenMountedOnItsCarrierAndQuietWhileNobodyComesNear) {
  Start();
  // Tick 0 spawns the carrier, then the light; tick 1 mounts the light on it.
  EXPECT_EQ(Play(60), (Texts{"0 SpawnPlacement(placement(4,610))",
                             "0 SpawnPlacement(placement(4,600))",
                             "1 AttachToMount(object(600), 610, -1)"}));
  EXPECT_TRUE(state_.runningFlag);
  EXPECT_EQ(Var(spotted), 0);
}

TEST_F(Searchlight, SeesAPlayerAt250IncludedCountingHeightButNotAStepFurther) {
  Start();
  Play(3);
  // Each point lies just past 250: 250.5 up; 177 and 177 give about 250.3; 150 and 200.1 give
  // about 250.08; 250.1 sideways.
  const engine::Vec4 outside[] = {Off(0, 0, 250.5f), Off(177, 177, 0), Off(-150, 0, -200.1f),
                                  Off(0, 250.1f, 0)};
  for (const engine::Vec4& at : outside) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y << "," << at.z);
    MovePlayer(1, at);
    MovePlayer(2, at);
    EXPECT_EQ(Play(3), Texts{});
  }
  // 150 across and 200 down give exactly 250, which still counts as seen.
  MovePlayer(1, Off(150, 0, -200));  // 250 exactly, height included
  EXPECT_EQ(Play(1), Alarm(0));
}

TEST_F(Searchlight, SightingSoundsTheAlarmFixesTheCarrierOnThePlayerTheLastStageTakesItAway) {
  Start();
  Play(3);
  MovePlayer(2, Off(0, 250, 0));
  EXPECT_EQ(Play(1), Alarm(0));
  EXPECT_EQ(Var(spotted), 0) << "the caller hears of it only once the carrier is fixed";
  // The carrier is fixed on the next tick, and only then is the caller's variable set.
  EXPECT_EQ(Play(2), FixedOn(0, "player2", 9002));
  EXPECT_EQ(Var(spotted), 1);
  EXPECT_EQ(Var(carrier1::sfxalarm), 1);
  EXPECT_EQ(Play(5), Texts{}) << "nobody else is seen while the caller's variable reads 1";
  LastStage();
  // Both objects are detached and the light fades at once; both are removed 60 ticks later.
  EXPECT_EQ(Play(70), (Texts{"0 DetachObject(object(610))", "0 DetachObject(object(600))",
                             "0 StartObjectFadeOut(object(600))",
                             "60 RemoveObject(object(610), 1)",
                             "60 RemoveObject(object(600), 1)"}));
  EXPECT_EQ(world().Object(light)->record.moveParamB, 60);
  EXPECT_FALSE(state_.runningFlag);
  // The end clears the caller's variable again.
  EXPECT_EQ(Var(spotted), 0);
}

TEST_F(Searchlight, TheCallerClearingItsVariableReArmsTheLightForTheNextPlayerInReach) {
  Start();
  Play(3);
  MovePlayer(1, Off(10, 0, 0));
  Play(3);
  ASSERT_EQ(Var(spotted), 1);
  MovePlayer(1, farAway);
  MovePlayer(2, Off(0, 0, 5));
  EXPECT_EQ(Play(3), Texts{});
  Var(spotted) = 0;
  // The alarm for player two comes at once, with the second sound handle, and the carrier is fixed
  // on the next tick.
  EXPECT_EQ(Play(3), Joined({Alarm(0, 2), FixedOn(1, "player2", 9002)}));
  EXPECT_EQ(Var(carrier1::sfxalarm), 2) << "the new alarm's handle replaces the first";
  EXPECT_EQ(Var(spotted), 1);
}

TEST_F(Searchlight, BothPlayersInReachOnOneTickGetBothSequencesAndTheCarrierEndsOnPlayerTwo) {
  Start();
  Play(3);
  MovePlayer(1, Off(10, 0, 0));
  MovePlayer(2, Off(0, 10, 0));
  // Both alarms come on the same tick and the carrier is fixed on player one, then player two, so
  // it ends on player two.
  EXPECT_EQ(Play(3), Joined({Alarm(0, 1), Alarm(0, 2), FixedOn(1, "player1", 9001),
                             FixedOn(1, "player2", 9002)}));
  EXPECT_EQ(Var(spotted), 1);
  EXPECT_EQ(Var(carrier1::sfxalarm), 2);
}

TEST_F(Searchlight, LastStageBeforeAnySightingWaitsForOneAndTheEndStartsOnTheSightingsLastTick) {
  Start();
  Play(3);
  LastStage();
  EXPECT_EQ(Play(5), Texts{});
  MovePlayer(1, Off(10, 0, 0));
  // The last stage waited for a sighting; its detach and fade start on tick 1, together with the
  // fixing.
  EXPECT_EQ(Play(2), Joined({Alarm(0), FixedOn(1, "player1", 9001),
                             At(1, {"DetachObject(object(610))", "DetachObject(object(600))",
                                    "StartObjectFadeOut(object(600))"})}));
  Play(60);
  EXPECT_FALSE(state_.runningFlag);
  EXPECT_EQ(Var(spotted), 0) << "the caller must not expect it to stay 1";
}

}  // namespace
