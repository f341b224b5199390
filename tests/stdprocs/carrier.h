// A unit that carries the shared procedures for their tests, and a stand-in for the block that
// calls one: it starts the procedure, runs it once per tick and waits while it runs, as a
// CALL statement would.
#pragma once

#include <gtest/gtest.h>

#include "frame/unit.h"
#include "sim/engine.h"

namespace stdprocs_test {

// The standard variables every unit with procedures declares, under this unit's numbers.
#define CARRIER1_VARIABLES(X)                                                              \
  X(g_camerastate1, 200) X(g_camerastate2, 201) X(shield_attach, 202) X(breachkaput, 203)  \
  X(rnd_vo, 204) X(voketh, 205) X(vodorva, 206) X(vo_guard, 207) X(sfxalarm, 208)          \
  X(runonce, 209) X(waitingonload, 210) X(health_checked, 211) X(play, 212)                \
  X(killwatcher, 213) X(vohandle, 214)                                                     \
  X(barrage_hit_player_active, 290) X(barrage_hit_partner_active, 291)

struct carrier1 {
  static constexpr frame::FixedString name = "carrier1";
  UNIT_VARIABLES(CARRIER1_VARIABLES);
  static inline engine::Word locals[1];
  static inline frame::PendingProcList<8> pending;
  static void RunEvents(SCRIPT_ARGS) {}
};

inline constexpr int32_t carrierUnit = 4;  // the carrier stands in for a unit with this number

// One call site of procedure P in the carrier, driven tick by tick in the stand-in engine.
template <class P>
class CallSite {
 public:
  explicit CallSite(sim::Engine& engine) : engine_(engine) {}

  // The statement arrives at its line: parameters written, procedure armed.
  template <class... Args>
  void Start(Args... args) {
    frame::InitProc<P>(state_, args...);
  }
  // One tick in which the calling block runs the procedure (and then the unit's pending list).
  void Tick() {
    engine_.Tick([&] {
      P::Run(&engine_.context(), &engine_.Unit(carrierUnit), &engine_.services(), &state_);
      frame::RunPending(carrier1::pending, &engine_.context(), &engine_.Unit(carrierUnit),
                        &engine_.services());
    });
  }
  // A poll from an AlwaysBlock: started afresh and run, every tick.
  template <class... Args>
  void Poll(Args... args) {
    Start(args...);
    Tick();
  }
  bool running() const { return state_.runningFlag != 0; }
  typename P::State& state() { return state_; }

 private:
  sim::Engine& engine_;
  typename P::State state_{};
};

}  // namespace stdprocs_test
