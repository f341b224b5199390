// The check every procedure with a co-op prompt passes: the prompt follows the players' readiness.
#pragma once

#include <string>

#include "tests/stdprocs/carrier.h"

namespace stdprocs_test {

inline constexpr int32_t awayUnit = 3;  // where a player who is not in the carrier unit stands

// One way of not being ready: made (true) or undone (false) in the world.
struct NotReady {
  const char* what;
  void (*apply)(sim::World&, bool notReady);
};
inline const NotReady notReadyCases[] = {
    {"player one outside the unit",
     [](sim::World& w, bool on) {
       w.Player(1).record.unitNumber = static_cast<int16_t>(on ? awayUnit : carrierUnit);
     }},
    {"player two outside the unit",
     [](sim::World& w, bool on) {
       w.Player(2).record.unitNumber = static_cast<int16_t>(on ? awayUnit : carrierUnit);
     }},
    {"player one down", [](sim::World& w, bool on) { w.SetPlayerDown(1, on); }},
    {"player two down", [](sim::World& w, bool on) { w.SetPlayerDown(2, on); }},
    {"player one's down attribute neither 0 nor 1",
     [](sim::World& w, bool on) { w.SetPlayerDown(1, on ? 2 : 0); }},
    {"player two's down attribute neither 0 nor 1",
     [](sim::World& w, bool on) { w.SetPlayerDown(2, on ? 2 : 0); }},
};

// A carrier test of a procedure with a co-op prompt, its guard and showicon words at `guardRef`
// and `showiconRef`.
class CoopPromptTest : public CarrierTest {
 protected:
  // For each way of not being ready, with the procedure started afresh in the background: no
  // prompt while the players are not ready, `promptOn` once they are and `promptOff` once they
  // are not again, each sent once; guard and showicon follow.
  template <class StartAfresh>
  void ExpectPromptFollowsReadiness(StartAfresh startAfresh, const std::string& promptOn,
                                    const std::string& promptOff, engine::Word guardRef,
                                    engine::Word showiconRef) {
    for (const NotReady& c : notReadyCases) {
      SCOPED_TRACE(c.what);
      c.apply(world(), true);
      carrier1::pending.count = 0;
      startAfresh();
      EXPECT_EQ(Play(2), Texts{});
      EXPECT_EQ(Var(guardRef), 0);
      EXPECT_EQ(Var(showiconRef), 0);

      c.apply(world(), false);
      SetOrigin();
      EXPECT_EQ(Play(2), Texts{"0 " + promptOn});
      EXPECT_EQ(Var(guardRef), 1);
      EXPECT_EQ(Var(showiconRef), 1);

      c.apply(world(), true);
      SetOrigin();
      EXPECT_EQ(Play(2), Texts{"0 " + promptOff});
      EXPECT_EQ(Var(guardRef), 0);
      EXPECT_EQ(Var(showiconRef), 0);
      c.apply(world(), false);
    }
  }
};

}  // namespace stdprocs_test
