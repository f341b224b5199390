// The terrain-group fade per player's view as a unit polls it every tick: who stands in the
// volume, a group whose unit or group is not there yet, no volume, and the values passed on.
#include "stdprocs/signalterraingroupfade.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using engine::Word;
using frame::UnitObjectRef;
using Fade = stdprocs::signalterraingroupfade<carrier1>;

constexpr int32_t volume = 379;    // the volume in the carrier unit
constexpr int32_t groupUnit = 17;  // the unit that holds the group
const Word group = UnitObjectRef(groupUnit, 10);

class SignalTerrainGroupFade : public CarrierTest {
 protected:
  // One tick of the AlwaysBlock that calls the fade: started afresh, run to its end.
  void Poll(CallSite<Fade>& site, int32_t trigger = volume, int32_t level = 180,
            int32_t time = 15) {
    site.Poll(carrierUnit, trigger, group, level, time);
    EXPECT_FALSE(site.running()) << "every start ends on its own tick";
  }
  static Texts InView(int player, const std::string& fade = "180, 15") {
    return {"SelectPlayerView(" + std::to_string(player) + ")",
            "FadeTerrainGroup(group(17,10), " + fade + ")", "SelectPlayerView(0)"};
  }
  int32_t Level() { return world().Group(groupUnit, 10)->level; }
  bool Asks(const std::string& call) {
    const Texts asked = Asked();
    return std::any_of(asked.begin(), asked.end(),
                       [&](const std::string& line) { return line.starts_with(call); });
  }
};

TEST_F(SignalTerrainGroupFade, FadesTheGroupInTheViewOfEachPlayerInTheVolumeOnEveryTick) {
  world().AddTerrainGroup(groupUnit, 10);
  struct Case {
    const char* what;
    int32_t occupants;
    Texts did;
  };
  const Case cases[] = {
      {"player one", 1, InView(1)},
      {"player one on both bits", 3, InView(1)},
      {"player two alone: player one's view untouched", 4, InView(2)},
      {"both: player one's view first", 5, Joined({InView(1), InView(2)})},
      {"player one on the second bit only", 2, {}},
      {"nobody", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world().SetOccupants(carrierUnit, volume, c.occupants);
    CallSite<Fade> poll(engine_);
    for (int tick = 0; tick < 3; ++tick) {
      Poll(poll);
      EXPECT_EQ(Calls(), c.did) << "tick " << tick;
    }
  }
  EXPECT_EQ(Level(), 180);
}

TEST_F(SignalTerrainGroupFade, PassesLevelAndTimeOnUnchanged) {
  world().AddTerrainGroup(groupUnit, 10);
  world().SetOccupants(carrierUnit, volume, 1);
  struct Case {
    int32_t level, time;
    const char* fade;
  };
  const Case cases[] = {{4096, 60, "4096, 60"}, {0, 15, "0, 15"}, {-5, 0, "-5, 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade);
    CallSite<Fade> poll(engine_);
    Poll(poll, volume, c.level, c.time);
    EXPECT_EQ(Calls(), InView(1, c.fade));
    EXPECT_EQ(Level(), c.level);
  }
}

// The fade keeps no line of its own: the block stays at its view line with the view chosen, the
// end block cuts it off, and the next start tries again from the trigger.
TEST_F(SignalTerrainGroupFade, GroupNotThereYetKeepsEachViewChosenUntilItComes) {
  world().SetOccupants(carrierUnit, volume, 5);
  CallSite<Fade> poll(engine_);
  for (int tick = 0; tick < 2; ++tick) {
    SCOPED_TRACE("group's unit not loaded, tick " + std::to_string(tick));
    Poll(poll);
    EXPECT_EQ(Calls(), (Texts{"SelectPlayerView(1)", "SelectPlayerView(2)"}));
    EXPECT_FALSE(Asks("FindTerrainGroup")) << "no group is looked up without its unit";
    EXPECT_EQ(poll.state().block0.lineCursor, 196);
    EXPECT_EQ(poll.state().block1.lineCursor, 203);
    EXPECT_EQ(poll.state().block0.activeFlag, 0);
    EXPECT_EQ(poll.state().block1.activeFlag, 0);
  }
  world().AddUnit(groupUnit);
  Poll(poll);
  EXPECT_EQ(Calls(), (Texts{"SelectPlayerView(1)", "SelectPlayerView(2)"})) << "unit, no group";
  EXPECT_TRUE(Asks("FindTerrainGroup"));
  world().AddTerrainGroup(groupUnit, 10);
  Poll(poll);
  EXPECT_EQ(Calls(), Joined({InView(1), InView(2)})) << "the first tick with the group";
}

TEST_F(SignalTerrainGroupFade, NoVolumeNeverFires) {
  world().AddTerrainGroup(groupUnit, 10);
  struct Case {
    const char* what;
    int32_t unit, trigger;
  };
  const Case cases[] = {
      {"negative volume number", carrierUnit, -1},
      {"no such volume's unit", 99, volume},
  };
  world().SetOccupants(carrierUnit, -1, 15);
  world().SetOccupants(carrierUnit, volume, 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallSite<Fade> poll(engine_);
    for (int tick = 0; tick < 2; ++tick) {
      poll.Poll(c.unit, c.trigger, group, 180, 15);
      EXPECT_EQ(Calls(), Texts{});
      EXPECT_FALSE(poll.running());
    }
  }
}

TEST_F(SignalTerrainGroupFade, TraceNamesTheCarryingUnitAndAlwaysShowsLineZero) {
  TraceOn();
  world().SetOccupants(carrierUnit, volume, 5);
  const Texts traced = {"carrier1_proc_signalterraingroupfade_block0_line 0",
                        "carrier1_proc_signalterraingroupfade_block1_line 0"};
  CallSite<Fade> poll(engine_);
  Poll(poll);  // no group: both blocks stop at their view line
  EXPECT_EQ(Traced(), traced);
  world().AddTerrainGroup(groupUnit, 10);
  Poll(poll);
  EXPECT_EQ(Traced(), traced);
  EXPECT_EQ(Did(), Joined({{traced[0]}, InView(1), {traced[1]}, InView(2)}));
}

}  // namespace
