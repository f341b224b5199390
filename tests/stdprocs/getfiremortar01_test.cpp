// The searchlight units' mortar shot, carried in the background: with mortar and target there it
// is sent onto the target and fired in one tick and leaves the pending list; while either is
// missing nothing is sent, it stays pending, and its call site cannot start it again.
#include "areas/te/getfiremortar01.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using Mortar = te::getfiremortar01<carrier1>;

constexpr int32_t mortar = 700;
constexpr int32_t spotTarget = 710;
constexpr int32_t otherUnit = 80;  // the unit half a caller passes; only the objects count

class MortarShot : public CarrierTest {
 protected:
  void Start() {
    frame::StartProcInBackground<Mortar>(carrier1::pending, state_,
                                         frame::UnitObjectRef(otherUnit, mortar),
                                         frame::UnitObjectRef(otherUnit, spotTarget));
  }
  static Texts Shot(int tick) {
    return At(tick, {MoveToTarget(), "SendMessage(object(700), MsgSetObjectState, 0)"});
  }
  static std::string MoveToTarget() {
    return "SendMessage(object(700), MsgMoveToTarget, {object(710), mount -1, offset (0, 0, 75)})";
  }
  Mortar::State state_{};
};

TEST_F(MortarShot, BothThereTheMortarGoesOntoTheTargetAndFiresInOneTickThenEnds) {
  world().AddObject(mortar);
  world().AddObject(spotTarget);
  TraceOn();
  Start();
  EXPECT_EQ(carrier1::pending.count, 1);
  EXPECT_EQ(Play(1), Shot(0));
  EXPECT_EQ(Traced(), Texts{"carrier1_proc_getfiremortar01_block0_line 0"});
  EXPECT_EQ(state_.runningFlag, 0);
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_EQ(Play(5), Texts{});
}

struct Missing {
  const char* what;
  bool mortarThere, targetThere;
};

class MortarShotWaiting : public MortarShot, public testing::WithParamInterface<Missing> {};

TEST_P(MortarShotWaiting, NothingIsSentItStaysPendingAndItsCallSiteCannotStartItAgain) {
  if (GetParam().mortarThere) world().AddObject(mortar);
  if (GetParam().targetThere) world().AddObject(spotTarget);
  Start();
  EXPECT_EQ(Play(30), Texts{});
  EXPECT_EQ(state_.runningFlag, 1);
  EXPECT_EQ(state_.block0.lineCursor, 15);
  Start();  // the call site's next start while its shot still waits
  EXPECT_EQ(carrier1::pending.count, 1);
  if (!GetParam().mortarThere) world().AddObject(mortar);
  if (!GetParam().targetThere) world().AddObject(spotTarget);
  EXPECT_EQ(Play(1), Shot(0));
  EXPECT_EQ(carrier1::pending.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Objects, MortarShotWaiting,
                         testing::Values(Missing{"target_gone", true, false},
                                         Missing{"mortar_missing", false, true},
                                         Missing{"neither", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
