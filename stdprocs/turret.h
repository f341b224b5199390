// The hackable turret (turret_hack): the turret and its hack terminal spawn, the terminal shows
// its near state while a player is close, starts its hack sequence when used, and once the
// sequence has finished it goes and the turret is hacked. A turret destroyed first takes the
// terminal with it.
#pragma once

#include "frame/unit.h"
#include "stdprocs/players.h"

namespace stdprocs {

inline constexpr float TurretSpawnDelay = 1.0f;  // from the turret's spawn to the terminal's
inline constexpr float TerminalReach = 250.0f;   // half-size of the terminal's box across
inline constexpr float TerminalReachUp = 400.0f;  // and on the third axis
inline constexpr int32_t TerminalUsed = 3;       // AttrScriptedState: a player used the terminal
inline constexpr int32_t HackFinished = 2;       // AttrScriptedState: the hack sequence is over
inline constexpr int32_t TerminalNearState = 2;  // MsgSetObjectState: a player is near
inline constexpr int32_t TerminalIdleState = 3;  // MsgSetObjectState: nobody is near
inline constexpr int32_t StartHackSequence = 1;  // MsgRequestState argument
inline constexpr int32_t TurretHackedPart = 6;   // off until the turret is hacked
inline constexpr int32_t TurretHostilePart = 4;  // off once the turret is hacked

// Runs one turret and its terminal from their spawn until the hack or the turret's destruction.
// Started once in the background; near_ref follows the players' nearness to the terminal and
// prompt_destroyed_ref becomes 1 when the terminal is removed.
template <class U>
struct turret_hack {
  static constexpr frame::FixedString procName = "turret_hack";
  static constexpr bool entryBlock = true;
  struct Params {
    Word turret;
    Word hack_prompt;
    Word near_ref;
    Word prompt_destroyed_ref;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 2 + 2 + 2 + 2 + 2 + 4) * 4);

  static int32_t& NearFlag(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.near_ref);
  }
  static int32_t& PromptDestroyed(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.prompt_destroyed_ref);
  }
  static GameObject* FindTurret(engine::HostServices* S, const Params& p) {
    return S->FindObject(frame::RefObject(p.turret));
  }
  static GameObject* FindTerminal(engine::HostServices* S, const Params& p) {
    return S->FindObject(frame::RefObject(p.hack_prompt));
  }
  // The terminal is there and the player stands within its box, bounds included.
  static bool PlayerNear(engine::HostServices* S, PlayerNumber player, const Params& p) {
    GameObject* terminal = FindTerminal(S, p);
    return terminal != nullptr &&
           frame::ProximityBox(S, GetPlayer(S, player)->position, terminal->position,
                               TerminalReach, TerminalReach, TerminalReachUp);
  }
  // The terminal is there and its scripted state is `value`.
  static bool TerminalReports(engine::HostServices* S, const Params& p, int32_t value) {
    return frame::ObjectAttributeIs(S, frame::RefObject(p.hack_prompt), engine::AttrScriptedState,
                                    value);
  }
  static bool TurretDestroyed(engine::HostServices* S, const Params& p) {
    GameObject* turret = FindTurret(S, p);
    return turret != nullptr && S->GetObjectAttribute(turret, engine::AttrDestroyed) != 0;
  }

  // block 0: the turret spawns with its hacked part off, then the terminal
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    GameObject* turret;
    PROC_BLOCK(0)
      frame::SpawnPlacement(S, p.turret);
      WAIT_TIME(1481, TurretSpawnDelay);
      WAIT_FOR(1482, turret = FindTurret(S, p));
      S->SetObjectPart(turret, TurretHackedPart, 0);
      frame::SpawnPlacement(S, p.hack_prompt);
    END_BLOCK
  }
  // The body of blocks 1 and 2: the near flag takes its new value and the terminal shows it.
  template <int Block, int Line, int32_t Near, int32_t TerminalState>
  static int32_t ShowNearness(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    PROC_BLOCK(Block)
      NearFlag(S, p) = Near;
      WAIT_UNTIL(Line, frame::SetObjectState(S, frame::RefObject(p.hack_prompt), TerminalState));
    END_BLOCK
  }
  // block 1: a player comes near the terminal: it shows its near state
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Params& p = P->params;
    TRIGGER(NearFlag(S, p) == 0 && PlayerNear(S, PlayerOne, p));
    TRIGGER(NearFlag(S, p) == 0 && PlayerNear(S, PlayerTwo, p));
    return ShowNearness<1, 1499, 1, TerminalNearState>(C, R, S, B, p);
  }
  // block 2: both players have left it: it goes back to its idle state
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const Params& p = P->params;
    TRIGGER(NearFlag(S, p) == 1 && FindTerminal(S, p) != nullptr &&
            !PlayerNear(S, PlayerOne, p) && !PlayerNear(S, PlayerTwo, p));
    return ShowNearness<2, 1511, 0, TerminalIdleState>(C, R, S, B, p);
  }
  // block 3: a near player used the terminal: it is asked to run its hack sequence
  static int32_t block3(SCRIPT_ARGS, State* P) {
    auto& B = P->block3;
    const Params& p = P->params;
    GameObject* terminal;
    TRIGGER(NearFlag(S, p) == 1 && TerminalReports(S, p, TerminalUsed));
    PROC_BLOCK(3)
      WAIT_FOR(1520, terminal = FindTerminal(S, p));
      S->SendMessage(terminal, engine::MsgRequestState, StartHackSequence);
    END_BLOCK
  }
  // block 4: the hack sequence over: the terminal goes, the turret is hacked, the procedure ends
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    const Params& p = P->params;
    GameObject* turret;
    TRIGGER(PromptDestroyed(S, p) == 0 && TerminalReports(S, p, HackFinished));
    PROC_BLOCK(4)
      PromptDestroyed(S, p) = 1;
      WAIT_UNTIL(1530, frame::RemoveObjectWait(S, p.hack_prompt));
      WAIT_FOR(1531, turret = FindTurret(S, p));
      S->SetObjectPart(turret, TurretHackedPart, 1);
      WAIT_FOR(1532, turret = FindTurret(S, p));
      S->SetObjectPart(turret, TurretHostilePart, 0);
      WAIT_FOR(1533, turret = FindTurret(S, p));
      S->SendMessage(turret, engine::MsgTurretHackA, 0);
      WAIT_FOR(1534, turret = FindTurret(S, p));
      S->SendMessage(turret, engine::MsgTurretHackB, 1);
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5)
  }
  // block 5: the turret was destroyed first: the terminal goes, the procedure ends
  static int32_t block5(SCRIPT_ARGS, State* P) {
    auto& B = P->block5;
    const Params& p = P->params;
    TRIGGER(TurretDestroyed(S, p));
    PROC_BLOCK(5)
      PromptDestroyed(S, p) = 1;
      WAIT_UNTIL(1546, frame::RemoveObjectWait(S, p.hack_prompt));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5>(C, R, S,
                                                                                    P);
  }
};

}  // namespace stdprocs
