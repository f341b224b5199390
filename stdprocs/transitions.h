// Unit transitions and lagging players: the hand-over to the next unit behind a black fade
// (level_wipe, level_transition) or a fist bump (close_fistbump, open_fistbump), and the
// one-tick monitors that bring a lagging or fallen player back to the other one
// (sync_lagging_player, warplaggingplayertounitmarker, youfell).
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/players.h"

namespace stdprocs {

// The lagging player takes the leader's camera, camera state and player state.
template <class U, PlayerNumber Leader>
void SyncToLeader(engine::HostServices* S) {
  constexpr PlayerNumber lagging = OtherPlayer(Leader);
  S->CopyPlayerCamera(lagging, Leader);
  Var(S, CameraStateOf<U>(lagging)) = Var(S, CameraStateOf<U>(Leader));
  S->CopyPlayerState(Leader, lagging);
}

// Leaving the unit behind a black fade; the players are moved to `next_unit` while it is dark.
template <class U>
struct level_wipe {
  static constexpr frame::FixedString procName = "level_wipe";
  static constexpr bool entryBlock = true;
  struct Params {
    const char* next_unit;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_TIME(1729, 15.0f);
      S->BeginScriptedScene();
      S->FadeScreenLayer(engine::LayerBlack, 100, 15);
      WAIT_TIME(1732, 20.0f);
      S->GoToUnit(P->params.next_unit);
      WAIT_TIME(1734, 20.0f);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The arrival in the next unit: after a short pause the screen comes back (`Reveal`), and the
// scripted scene ends once it has.
template <class U, frame::FixedString Name, int PauseLine, int RevealLine, auto Reveal>
struct UnitArrival {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
  };
  static_assert(sizeof(State) == (1 + 3) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_TIME(PauseLine, 5.0f);
      Reveal(S);
      WAIT_TIME(RevealLine, 30.0f);
      S->EndScriptedScene();
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

inline void FadeBackIn(engine::HostServices* S) { S->FadeScreenLayer(engine::LayerBlack, 0, 15); }
inline void EndFistBump(engine::HostServices* S) { S->EndUnitTransition(); }

template <class U>
using level_transition = UnitArrival<U, "level_transition", 1744, 1747, &FadeBackIn>;
template <class U>
using open_fistbump = UnitArrival<U, "open_fistbump", 1695, 1698, &EndFistBump>;

// The player who stands in the unit hands camera and state to the one who does not yet.
template <class U>
struct sync_lagging_player {
  static constexpr frame::FixedString procName = "sync_lagging_player";
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_number;
  };
  using State = frame::PlayerMonitorState<Params, frame::FlagOnlyWords>;
  static_assert(sizeof(State) == (1 + 1 + 1 + 1 + 1) * 4);

  template <int Block, PlayerNumber Leader>
  static int32_t PlayerBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B, const Params& p) {
    TRIGGER(LeadsIntoUnit(S, Leader, p.unit_number));
    PROC_BLOCK(Block)
      SyncToLeader<U, Leader>(S);
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, PlayerOne>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, PlayerTwo>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<sync_lagging_player>(C, R, S, P);
  }
};

// As sync_lagging_player, and the lagging player is then warped to `marker`; while the
// marker's unit is absent the monitor's end cuts the warp off, and the next start begins again.
template <class U>
struct warplaggingplayertounitmarker {
  static constexpr frame::FixedString procName = "warplaggingplayertounitmarker";
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_number;
    Word marker;
  };
  using State = frame::PlayerMonitorState<Params>;
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 2) * 4);

  template <int Block, int Line, PlayerNumber Leader>
  static int32_t PlayerBlock(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    TRIGGER(LeadsIntoUnit(S, Leader, p.unit_number));
    PROC_BLOCK(Block)
      SyncToLeader<U, Leader>(S);
      WAIT_UNTIL(Line, WarpToMarker(S, OtherPlayer(Leader), p.marker));
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, 293, PlayerOne>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, 303, PlayerTwo>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<warplaggingplayertounitmarker>(C, R, S, P);
  }
};

// A player who has fallen into `trigger_volume` of the unit is held, warped back to `marker`
// and released; without the marker's unit the player stays held until a later start warps.
template <class U>
struct youfell {
  static constexpr frame::FixedString procName = "youfell";
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_number;
    Word trigger_volume;
    Word marker;
  };
  using State = frame::PlayerMonitorState<Params>;
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 3) * 4);

  template <int Block, int Line, PlayerNumber Player>
  static int32_t PlayerBlock(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    TRIGGER(frame::PlayerInUnitVolume(S, p.unit_number, p.trigger_volume, Player));
    PROC_BLOCK(Block)
      HoldPlayer(S, Player, 1);
      WAIT_UNTIL(Line, WarpToMarker(S, Player, p.marker));
      HoldPlayer(S, Player, 0);
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, 317, PlayerOne>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, 323, PlayerTwo>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunPlayerMonitor<youfell>(C, R, S, P); }
};

// The end of a unit through a fist bump, started in the background: the scene and transition
// begin at once; while `next_unit` loads the lagging player is synced once, and once it has
// loaded the players are moved there. runonce and waitingonload keep both from repeating.
template <class U>
struct close_fistbump {
  static constexpr frame::FixedString procName = "close_fistbump";
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_number;
    const char* next_unit;
  };
  struct SyncWords {
    Word activeFlag;
    float waitTimer;
    typename sync_lagging_player<U>::State sync;
    Word lineCursor;
  };
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::TimedBlockWords block1;
    SyncWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 1 + 3 + 8 + 2) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::runonce) == 0);
    PROC_BLOCK(0)
      S->BeginScriptedScene();
      S->BeginUnitTransition(0);
      Var(S, U::runonce) = 1;
    END_BLOCK
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(S->IsUnitLoaded(P->params.next_unit) != 0);
    PROC_BLOCK(1)
      WAIT_TIME(1669, 15.0f);
      S->GoToUnit(P->params.next_unit);
      WAIT_TIME(1671, 15.0f);
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(S->IsUnitLoaded(P->params.next_unit) == 0 && Var(S, U::waitingonload) == 0);
    PROC_BLOCK(2)
      WAIT_TIME(1685, 15.0f);
      CALL(1686, sync_lagging_player<U>, B.sync, P->params.unit_number);
      Var(S, U::waitingonload) = 1;
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

}  // namespace stdprocs
