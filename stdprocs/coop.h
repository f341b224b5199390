// Co-op gating, health and pickups: the gate that waits for both players (multiplayergating),
// the one-off heal (players_health_check), the power-up and shield pickups (activatepowerupcheck,
// shieldpickupcheck), and the monitors that hide or show a terrain group in the view of each
// player standing in a volume (signalterraingrouphide, signalterraingroupunhide).
#pragma once

#include "frame/unit.h"
#include "stdprocs/players.h"

namespace stdprocs {

using engine::HostServices;
using frame::Var;

inline constexpr float PickupReach = 160.0f;  // half-size of a pickup's box on each axis
inline constexpr int32_t PickupUsedState = 0;  // MsgSetObjectState argument: the pickup is off

// GetHostCharacter: the character player one plays; player two plays the other.
inline constexpr int32_t CharacterKeth = 1;
inline constexpr int32_t CharacterDorva = 0;
constexpr int32_t OtherCharacter(int32_t character) {
  return character == CharacterKeth ? CharacterDorva : CharacterKeth;
}

// TimedMessageIds telling the player of one character at the gate to wait for the other.
inline constexpr int32_t MessageKethWaits = 124;
inline constexpr int32_t MessageDorvaWaits = 123;
inline constexpr int32_t TimedMessageTime = 10;

// Hides (1) or shows (0) terrain group (unit, group) once it is there; the unit's record goes to
// the group look-up untested.
inline bool SetGroupHidden(HostServices* S, Word group, int32_t hidden) {
  return frame::SetTerrainGroupHidden(S, S->FindUnitRecord(frame::RefUnit(group)),
                                      frame::RefObject(group), hidden);
}

// The player who plays `character` stands in volume (unit, volume).
inline bool CharacterInVolume(HostServices* S, int32_t character, int32_t unit, int32_t volume) {
  return (S->GetHostCharacter() == character &&
          frame::PlayerInUnitVolume(S, unit, volume, PlayerOne)) ||
         (S->GetHostCharacter() == OtherCharacter(character) &&
          frame::PlayerInUnitVolume(S, unit, volume, PlayerTwo));
}

// The pickup object is there and within reach of the player on every axis, bounds included.
inline bool NearPickup(HostServices* S, Word pickup, PlayerNumber player) {
  engine::GameObject* object = S->FindObject(frame::RefObject(pickup));
  return object != nullptr && frame::ProximityBox(S, object->position,
                                                  GetPlayer(S, player)->position, PickupReach,
                                                  PickupReach, PickupReach);
}

// A player reaches a pickup: player one at any time, player two only in a co-op session.
template <PlayerNumber Player>
bool ReachesPickup(HostServices* S, Word pickup) {
  return (Player == PlayerOne || S->IsCoopSession() == 1) && NearPickup(S, pickup, Player);
}

// The used pickup is switched off once it is there.
inline bool SwitchPickupOff(HostServices* S, Word pickup) {
  return frame::SetObjectState(S, frame::RefObject(pickup), PickupUsedState);
}

// Holds a co-op gate shut until both players stand together in one of its two volumes; a player
// alone in the second volume is told to wait for the other. In single play the gate opens at
// once. Started once in the background; gate_open_ref becomes 1 when the gate is resolved.
template <class U>
struct multiplayergating {
  static constexpr frame::FixedString procName = "multiplayergating";
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_a;
    Word trigger_a;
    Word unit_b;
    Word trigger_b;
    Word coop_group;
    Word gate_group;
    Word gate_open_ref;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 1 + 7) * 4);

  static int32_t& GateOpen(HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.gate_open_ref);
  }
  static bool ShutInCoop(HostServices* S, const Params& p) {
    return GateOpen(S, p) == 0 && S->IsCoopSession() == 1;
  }

  // The gate resolved: the co-op group hidden (single play) or shown (co-op), the gate group
  // hidden, each once its group is there; then the procedure ends.
  template <int Block, int CoopLine, int GateLine, int32_t CoopHidden>
  static int32_t Resolve(SCRIPT_ARGS, State* P, frame::BlockWords& B) {
    const Params& p = P->params;
    PROC_BLOCK(Block)
      GateOpen(S, p) = 1;
      WAIT_UNTIL(CoopLine, SetGroupHidden(S, p.coop_group, CoopHidden));
      WAIT_UNTIL(GateLine, SetGroupHidden(S, p.gate_group, 1));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3)
  }
  // block 0: single play opens the way at once
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(GateOpen(S, P->params) == 0 && S->IsCoopSession() == 0);
    return Resolve<0, 1588, 1589, 1>(C, R, S, P, B);
  }
  // block 1: both players together in the first volume, or else in the second
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Params& p = P->params;
    TRIGGER(ShutInCoop(S, p) && frame::CoopInUnitVolume(S, p.unit_a, p.trigger_a));
    TRIGGER(ShutInCoop(S, p) && frame::CoopInUnitVolume(S, p.unit_b, p.trigger_b));
    return Resolve<1, 1606, 1607, 0>(C, R, S, P, B);
  }
  // blocks 2 and 3: the player of one character in the second volume, on every tick
  template <int Block, int32_t Character, int32_t Message>
  static int32_t WaitingMessage(SCRIPT_ARGS, frame::FlagOnlyWords& B, const Params& p) {
    TRIGGER(ShutInCoop(S, p) && CharacterInVolume(S, Character, p.unit_b, p.trigger_b));
    PROC_BLOCK(Block)
      S->ShowTimedMessage(Message, TimedMessageTime);
    END_BLOCK
  }
  static int32_t block2(SCRIPT_ARGS, State* P) {
    return WaitingMessage<2, CharacterKeth, MessageKethWaits>(C, R, S, P->block2, P->params);
  }
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return WaitingMessage<3, CharacterDorva, MessageDorvaWaits>(C, R, S, P->block3, P->params);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3>(C, R, S, P);
  }
};

// A player is down (waiting to be revived).
inline bool PlayerDown(HostServices* S, engine::PlayerRecord* player) {
  return S->GetObjectAttribute(engine::AsObject(player), engine::AttrPlayerDown) == 1;
}

// Heals both players once per unit if either of them is down (health_checked is never cleared).
// A one-tick monitor, started in the background.
template <class U>
struct players_health_check {
  static constexpr frame::FixedString procName = "players_health_check";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords endBlock;
  };
  static_assert(sizeof(State) == (1 + 1 + 1) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    engine::PlayerRecord* two;
    TRIGGER(PlayerDown(S, S->GetPlayerOne()) && Var(S, U::health_checked) == 0);
    TRIGGER((two = S->GetPlayerTwo()) != nullptr && PlayerDown(S, two) &&
            Var(S, U::health_checked) == 0);
    PROC_BLOCK(0)
      HealPlayer(S, PlayerOne);
      HealPlayer(S, PlayerTwo);
      Var(S, U::health_checked) = 1;
    END_BLOCK
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) {
    auto& B = P->endBlock;
    TRIGGER(true);
    END_PROC_IF_ARMED(P, P->block0, P->endBlock);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &endBlock>(C, R, S, P);
  }
};

// Grants a power-up to the first player who reaches the pickup (player one wins a tie; player
// two only in co-op) and switches the pickup off; powerup_ref becomes 1 and stops it for good.
template <class U>
struct activatepowerupcheck {
  static constexpr frame::FixedString procName = "activatepowerupcheck";
  static constexpr bool entryBlock = false;
  struct Params {
    Word pickup;
    Word powerup_ref;
    Word powerup_index;
    const char* powerup_text;
    Word powerup_value1;
    Word powerup_value2;
  };
  using State = frame::PlayerMonitorState<Params>;
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 6) * 4);

  template <int Block, int Line, PlayerNumber Player>
  static int32_t PlayerBlock(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    TRIGGER(frame::Ref<U>(S, p.powerup_ref) == 0 && ReachesPickup<Player>(S, p.pickup));
    PROC_BLOCK(Block)
      frame::Ref<U>(S, p.powerup_ref) = 1;
      S->GrantPowerup(GetPlayer(S, Player), p.powerup_index, p.powerup_text, p.powerup_value1,
                      p.powerup_value2);
      WAIT_UNTIL(Line, SwitchPickupOff(S, p.pickup));
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, 375, PlayerOne>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, 386, PlayerTwo>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<activatepowerupcheck>(C, R, S, P);
  }
};

// Gives the shield object to the first player who reaches the pickup, once per unit
// (shield_attach is never cleared): a shield missing on that tick is never given.
template <class U>
struct shieldpickupcheck {
  static constexpr frame::FixedString procName = "shieldpickupcheck";
  static constexpr bool entryBlock = false;
  struct Params {
    Word pickup;
    Word shield;
  };
  using State = frame::PlayerMonitorState<Params>;
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 2) * 4);

  static bool GiveShieldTo(HostServices* S, PlayerNumber player, Word shield) {
    engine::GameObject* object = S->FindObject(frame::RefObject(shield));
    if (object == nullptr) return false;
    S->GiveShield(GetPlayer(S, player), object);
    return true;
  }
  template <int Block, int ShieldLine, int PickupLine, PlayerNumber Player>
  static int32_t PlayerBlock(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    TRIGGER(Var(S, U::shield_attach) == 0 && ReachesPickup<Player>(S, p.pickup));
    PROC_BLOCK(Block)
      Var(S, U::shield_attach) = 1;
      WAIT_UNTIL(ShieldLine, GiveShieldTo(S, Player, p.shield));
      WAIT_UNTIL(PickupLine, SwitchPickupOff(S, p.pickup));
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, 343, 344, PlayerOne>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, 355, 356, PlayerTwo>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<shieldpickupcheck>(C, R, S, P);
  }
};

// Hides (Hidden 1) or shows (0) a terrain group in the view of each player who stands in the
// volume, polled every tick. A group missing on that tick cuts the block off with the player's
// view still selected.
template <class U, frame::FixedString Name, int32_t Hidden, int Line0, int Line1>
struct SignalTerrainGroup {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_number;
    Word trigger_volume;
    Word terrain_group;
  };
  using State = frame::PlayerMonitorState<Params>;
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 3) * 4);

  template <int Block, int Line, PlayerNumber Player>
  static int32_t PlayerBlock(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    TRIGGER(frame::PlayerInUnitVolume(S, p.unit_number, p.trigger_volume, Player));
    PROC_BLOCK(Block)
      S->SelectPlayerView(Player);
      WAIT_UNTIL(Line, SetGroupHidden(S, p.terrain_group, Hidden));
      S->SelectPlayerView(engine::ViewNone);
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, Line0, PlayerOne>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, Line1, PlayerTwo>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<SignalTerrainGroup>(C, R, S, P);
  }
};

template <class U>
using signalterraingrouphide = SignalTerrainGroup<U, "signalterraingrouphide", 1, 218, 225>;
template <class U>
using signalterraingroupunhide = SignalTerrainGroup<U, "signalterraingroupunhide", 0, 240, 247>;

}  // namespace stdprocs
