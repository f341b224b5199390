// The APC's troops: squads that leave it through the back doors (waves 1821 and 1822) and
// paratroopers (waves 1831 to 1834). apc_squad is the squad behaviour: a first reveal, a second
// reveal with the first squads, then squads, or paratroopers once the back doors are gone.
// apc_squad_deploy opens the doors, sends the squads and closes the doors; the paratroopers come
// only once both front turrets are destroyed. The watchers clear their flags when the waves are.
#pragma once

#include "areas/zo/zo18/apc.h"
#include "stdprocs/letterbox.h"

namespace zo {

// Clears squadactive once both squad waves are cleared.
template <class U>
struct squad_wave_watch {
  static constexpr frame::FixedString procName = "squad_wave_watch";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(frame::WavesCleared(S, 1821, 1822));
    NO_WAIT_BLOCK
      Var(S, U::squadactive) = 0;
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// Clears paratroopers_are_alive once the four paratrooper waves are cleared.
template <class U>
struct paratrooper_wave_watch {
  static constexpr frame::FixedString procName = "paratrooper_wave_watch";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(frame::WavesCleared(S, 1831, 1832, 1833, 1834));
    NO_WAIT_BLOCK
      Var(S, U::paratroopers_are_alive) = 0;
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The paratroopers dropped, only with both front turrets destroyed and none left from before.
template <class U>
struct deploy_paratroopers {
  static constexpr frame::FixedString procName = "deploy_paratroopers";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    struct {
      Word activeFlag;
      float waitTimer;
      typename paratrooper_wave_watch<U>::State watch;
      Word lineCursor;
    } block3;
  };
  static int32_t EndIf(State* P, frame::FlagOnlyWords& B, bool condition) {
    TRIGGER(condition);
    END_PROC_IF_ARMED(P, P->block0, P->block1, P->block2, P->block3);
  }
  // blocks 0 to 2: a front turret still up, or paratroopers still fighting: nothing dropped
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return EndIf(P, P->block0, Var(S, U::gun1hp) > 0);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return EndIf(P, P->block1, Var(S, U::gun2hp) > 0);
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return EndIf(P, P->block2, Var(S, U::paratroopers_are_alive) == 1);
  }
  // block 3: the four paratrooper waves reset and started, their watcher running
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    TRIGGER(Var(S, U::gun1hp) <= 0 && Var(S, U::gun2hp) <= 0 &&
            Var(S, U::paratroopers_are_alive) == 0);
    PROC_BLOCK(3)
      Var(S, U::pwavereset1) = S->ResetWave(1831);
      Var(S, U::pwavereset1) = S->ResetWave(1832);
      Var(S, U::pwavereset1) = S->ResetWave(1833);
      Var(S, U::pwavereset1) = S->ResetWave(1834);
      WAIT_TIME(824, 1.0f);
      S->StartWave(1831);
      S->StartWave(1832);
      S->StartWave(1833);
      S->StartWave(1834);
      WAIT_TIME(829, 1.0f);
      frame::StartProcInBackground<paratrooper_wave_watch<U>>(U::pending, B.watch);
      Var(S, U::paratroopers_are_alive) = 1;
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3>(C, R, S, P);
  }
};

// The back doors open, the squads sent out and the doors closed 90.0 after; while squads of an
// earlier deployment still fight, only a 120.0 wait.
template <class U>
struct apc_squad_deploy {
  static constexpr frame::FixedString procName = "apc_squad_deploy";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    struct {
      Word activeFlag;
      float waitTimer;
      typename squad_wave_watch<U>::State watch;
      Word lineCursor;
    } block0;
    frame::TimedBlockWords block1;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::squadactive) == 0 && Var(S, U::squad_deploy_active) == 0);
    PROC_BLOCK(0)
      Var(S, U::squadactive) = 1;
      Var(S, U::squad_deploy_active) = 1;
      WAIT_UNTIL(1007, frame::SetObjectState(S, BackLeftDoor, DoorsOpen));
      WAIT_UNTIL(1008, frame::SetObjectState(S, BackRightDoor, DoorsOpen));
      WAIT_TIME(1009, 9.0f);
      Var(S, U::wavereset1) = S->ResetWave(1821);
      Var(S, U::wavereset1) = S->ResetWave(1822);
      WAIT_TIME(1012, 1.0f);
      S->StartWave(1821);
      S->StartWave(1822);
      WAIT_TIME(1015, 1.0f);
      frame::StartProcInBackground<squad_wave_watch<U>>(U::pending, B.watch);
      WAIT_TIME(1017, 89.0f);
      WAIT_UNTIL(1018, frame::SetObjectState(S, BackLeftDoor, DoorsClosed));
      WAIT_UNTIL(1019, frame::SetObjectState(S, BackRightDoor, DoorsClosed));
      Var(S, U::backleftdoorprevhp) = Var(S, U::backleftdoormaxhp);
      Var(S, U::backrightdoorprevhp) = Var(S, U::backrightdoormaxhp);
      Var(S, U::squad_deploy_active) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1)
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::squadactive) == 1 && Var(S, U::squad_deploy_active) == 0);
    PROC_BLOCK(1)
      Var(S, U::squad_deploy_active) = 1;
      WAIT_TIME(1034, 120.0f);
      Var(S, U::squad_deploy_active) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

// The squad behaviour: the APC asked for its squad state, then by how often the behaviour has
// run a first reveal, a second reveal with the first squads, squads, or paratroopers.
template <class U>
struct apc_squad {
  static constexpr frame::FixedString procName = "apc_squad";
  static constexpr bool entryBlock = false;
  using Params = ApcParams;
  using Reveal = stdprocs::g_letterboxrevealinit<U>;
  using RevealEnd = stdprocs::letterbox_end<U>;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    struct {
      Word activeFlag;
      typename Reveal::State reveal;
      float waitTimer;
      typename RevealEnd::State end;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      typename Reveal::State reveal;
      float waitTimer;
      typename Reveal::State secondReveal;
      typename apc_squad_deploy<U>::State deploy;
      typename RevealEnd::State end;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      typename apc_squad_deploy<U>::State deploy;
      float waitTimer;
      Word lineCursor;
    } block3;
    struct {
      Word activeFlag;
      typename deploy_paratroopers<U>::State paratroopers;
      float waitTimer;
      Word lineCursor;
    } block4;
    Params params;
  };

  static bool Ready(engine::HostServices* S, int32_t phase) {
    return Var(S, U::squad_phase) == phase && Var(S, U::apc_squad_initialized) == 1;
  }
  // Object n flown onto the APC at a mount once both are there.
  static bool OntoApc(engine::HostServices* S, int32_t n, Word apc, int16_t mount) {
    return frame::ObjectMovesToObject(S, n, frame::RefObject(apc), mount);
  }
  // block 0: the APC asked for its squad state, guns off
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const int32_t apc = frame::RefObject(P->params.apc);
    TRIGGER(Var(S, U::apc_squad_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(915, frame::RequestObjectState(S, apc, SquadRequest));
      Var(S, U::gunsactive) = 0;
      WAIT_TIME(917, 1.0f);
      Var(S, U::apc_squad_initialized) = 1;
    END_BLOCK
  }
  // block 1: the first time: the APC shown from its back, three objects flown onto it
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Word apc = P->params.apc;
    TRIGGER(Ready(S, 0));
    PROC_BLOCK(1)
      S->SetRevealMode(1);
      CALL(927, Reveal, B.reveal, ApcUnitRef(1821), ApcUnitRef(1822), 25);
      WAIT_UNTIL(928, OntoApc(S, 1765, apc, -8));
      WAIT_UNTIL(929, OntoApc(S, 1766, apc, -13));
      WAIT_UNTIL(930, OntoApc(S, 1772, apc, -7));
      WAIT_TIME(931, 1.0f);
      WAIT_UNTIL(932, frame::SetObjectState(S, 1765, 3));
      WAIT_TIME(933, 30.0f);
      WAIT_UNTIL(934, frame::SetObjectState(S, 1766, 3));
      WAIT_TIME(935, 30.0f);
      WAIT_UNTIL(936, frame::SetObjectState(S, 1772, 3));
      WAIT_TIME(937, 1.0f);
      WAIT_UNTIL(938, frame::ObjectIdle(S, 1772));
      CALL(939, RevealEnd, B.end);
      S->SetRevealMode(0);
      WAIT_TIME(941, 90.0f);
      Var(S, U::apc_squad_initialized) = 0;
      Var(S, U::squad_phase) = 1;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  // block 2: the second time: a second reveal and the first squads
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const Word apc = P->params.apc;
    TRIGGER(Ready(S, 1));
    PROC_BLOCK(2)
      S->SetRevealMode(1);
      CALL(953, Reveal, B.reveal, ApcUnitRef(1819), ApcUnitRef(1820), 40);
      WAIT_UNTIL(954, OntoApc(S, 1766, apc, -14) && frame::SetObjectState(S, 1766, 2));
      WAIT_TIME(956, frame::VariableTime(S, U::standardrevealtime));
      CALL(963, Reveal, B.secondReveal, ApcUnitRef(1811), ApcUnitRef(1812), 24);
      CALL(964, apc_squad_deploy<U>, B.deploy);
      CALL(965, RevealEnd, B.end);
      S->SetRevealMode(0);
      WAIT_TIME(967, 60.0f);
      Var(S, U::apc_squad_initialized) = 0;
      Var(S, U::squad_phase) = 2;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  // block 3: later, while the back doors stand: squads
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    TRIGGER(Ready(S, 2) && Var(S, U::backdoorsdestroyed) == 0);
    PROC_BLOCK(3)
      CALL(979, apc_squad_deploy<U>, B.deploy);
      WAIT_TIME(980, 60.0f);
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  // block 4: later, with the back doors gone: paratroopers
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    TRIGGER(Ready(S, 2) && Var(S, U::backdoorsdestroyed) == 1);
    PROC_BLOCK(4)
      CALL(990, deploy_paratroopers<U>, B.paratroopers);
      WAIT_TIME(991, 120.0f);
      Var(S, U::apc_squad_initialized) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4>(C, R, S, P);
  }
};

}  // namespace zo
