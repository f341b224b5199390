// How the jet moves and shows itself: its thrusters switched off, low or high; harrier_follow,
// which keeps it moving with player one; and jetwash, which during the burn hangs the two wash
// objects under it and sets a player standing under its jump jets on fire.
#pragma once

#include "areas/ma/ma15/jet.h"
#include "stdprocs/players.h"

namespace ma {

using engine::PlayerOne;
using engine::PlayerTwo;

// The jet's two thruster parts, 30 and 31, set once the jet is there.
inline bool SetThrusters(HostServices* S, int32_t part30, int32_t part31) {
  engine::GameObject* jet = S->FindObject(Jet);
  if (jet == nullptr) return false;
  S->SetObjectPart(jet, 30, part30);
  S->SetObjectPart(jet, 31, part31);
  return true;
}

template <class U, frame::FixedString Name, int Line, int32_t Part30, int32_t Part31>
struct Thrusters {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
  };
  static_assert(sizeof(State) == 3 * 4);
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      WAIT_UNTIL(Line, SetThrusters(S, Part30, Part31));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};
template <class U>
using harrier_thruster_off = Thrusters<U, "harrier_thruster_off", 1434, 0, 0>;
template <class U>
using harrier_thruster_low = Thrusters<U, "harrier_thruster_low", 1442, 1, 0>;
template <class U>
using harrier_thruster_high = Thrusters<U, "harrier_thruster_high", 1450, 0, 1>;

// The jet kept with player one: 400 beyond the pivot mark from where player one stands, 200 up,
// every tick while it follows; the follow ends once it is called off after a move was sent.
template <class U>
struct harrier_follow {
  static constexpr frame::FixedString procName = "harrier_follow";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::FlagOnlyWords block2;
  };
  static_assert(sizeof(State) == 6 * 4);

  static bool ReadMark(HostServices* S) {
    engine::Placement* mark = S->FindPlacement(JetUnit, PivotPosition);
    if (mark == nullptr) return false;
    Var(S, U::markery) = WholeY(S, mark->position);
    return true;
  }
  // block 0: the pivot mark read, the follow begun
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::proc_harrier_follow_initialized) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(1018, ReadMark(S));
      Var(S, U::harrierisfollowing) = 1;
      Var(S, U::proc_harrier_follow_initialized) = 1;
    END_BLOCK
  }
  static bool FollowPlayerOne(HostServices* S) {
    engine::GameObject* jet = S->FindObject(Jet);
    if (jet == nullptr) return false;
    frame::MoveToTarget(S, jet, engine::AsObject(S->GetPlayerOne()), 0, 0,
                        static_cast<int16_t>(Var(S, U::offsety)), 200);
    return true;
  }
  // block 1: the jet sent after player one
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::harrierisfollowing) == 1);
    PROC_BLOCK(1)
      Var(S, U::proc_harrier_follow_breakpoint) = 0;
      Var(S, U::playery) = WholeY(S, S->GetPlayerOne()->position);
      Var(S, U::playery) = Var(S, U::playery) + 205;
      Var(S, U::offsety) = Var(S, U::markery) - Var(S, U::playery);
      Var(S, U::offsety) = Var(S, U::offsety) + 400;
      WAIT_UNTIL(1029, FollowPlayerOne(S));
      Var(S, U::proc_harrier_follow_breakpoint) = 1;
    END_BLOCK
  }
  // block 2: the follow called off: ready to begin again, the procedure ends
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Var(S, U::harrierisfollowing) == 0 && Var(S, U::proc_harrier_follow_breakpoint) == 1);
    NO_WAIT_BLOCK
      Var(S, U::proc_harrier_follow_initialized) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

// The two wash objects, switched off while the wash measures and hung under the jet at its mounts
// -3 and -5.
inline constexpr int32_t WashAtMount3 = 3208, WashAtMount5 = 3209;

// The four facings a player on fire is turned through, in order, each waited out: animation 23
// twice (second word 0, then 1), animation 8 and, after a pause, animation 16.
inline constexpr engine::FacingParam FireFacings[] = {
    {23, 0, 0, 1.0f, 1}, {23, 1, 0, 1.0f, 1}, {8, 0, 0, 1.0f, 1}, {16, 0, 0, 1.0f, 1}};

// A player's fire sequence (actor `who`, turned relative to player one) from its first facing on,
// at lines f1 busy b1, f2 b2, f3 b3, the 30.0 pause at `pause`, then f4 b4; the player released
// and the fire flag cleared.
#define MA15_FIRE_SEQUENCE(who, onFire, f1, b1, f2, b2, f3, b3, pause, f4, b4) \
  WAIT_UNTIL(f1, Turn(S, who, FireFacings[0]));                                \
  WAIT_UNTIL(b1, !::stdprocs::PlayerBusy(S, who));                             \
  WAIT_UNTIL(f2, Turn(S, who, FireFacings[1]));                                \
  WAIT_UNTIL(b2, !::stdprocs::PlayerBusy(S, who));                             \
  WAIT_UNTIL(f3, Turn(S, who, FireFacings[2]));                                \
  WAIT_UNTIL(b3, !::stdprocs::PlayerBusy(S, who));                             \
  WAIT_TIME(pause, 30.0f);                                                     \
  WAIT_UNTIL(f4, Turn(S, who, FireFacings[3]));                                \
  WAIT_UNTIL(b4, !::stdprocs::PlayerBusy(S, who));                             \
  ::stdprocs::HoldPlayer(S, who, 0);                                           \
  Var(S, onFire) = 0

template <class U>
struct jetwash {
  static constexpr frame::FixedString procName = "jetwash";
  static constexpr bool entryBlock = false;
  using Params = JetParams;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::TimedBlockWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
    frame::TimedBlockWords block12;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 * 2 + 4 + 3 + 4 + 3 + 1) * 4);

  // block 0: the wash objects off, the measuring begun
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::jetwashinitialized) == 0 && Var(S, U::jetwashactive) == 0);
    PROC_BLOCK(0)
      WAIT_UNTIL(1049, frame::SwitchObject(S, WashAtMount3, false));
      WAIT_UNTIL(1050, frame::SwitchObject(S, WashAtMount5, false));
      Var(S, U::jetwashactive) = 1;
      Var(S, U::jetwashinitialized) = 1;
    END_BLOCK
  }
  // block 1: the measuring over and nobody on fire: the wash objects back on, the procedure ends
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::jetwashinitialized) == 1 && Var(S, U::jetwashactive) == 0 &&
            Var(S, U::playerisonfire) == 0 && Var(S, U::partnerisonfire) == 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(1060, frame::SwitchObject(S, WashAtMount3, true));
      WAIT_UNTIL(1061, frame::SwitchObject(S, WashAtMount5, true));
      Var(S, U::jetwashinitialized) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5,
                   P->block6, P->block7, P->block8, P->block9, P->block10, P->block11,
                   P->block12)
  }
  // Each player's distance ahead of the jet on the first axis, player two's only while there is
  // one.
  static bool MeasureAhead(HostServices* S, const State* P) {
    engine::GameObject* jet = S->FindObject(frame::RefObject(P->params.harrier));
    if (jet == nullptr) return false;
    Var(S, U::harrierx) = WholeX(S, jet->position);
    Var(S, U::playerx) = WholeX(S, S->GetPlayerOne()->position);
    Var(S, U::playerdeltax) = Var(S, U::playerx) - Var(S, U::harrierx);
    if (engine::PlayerRecord* two = S->GetPlayerTwo()) {
      Var(S, U::partnerx) = WholeX(S, two->position);
      Var(S, U::partnerdeltax) = Var(S, U::partnerx) - Var(S, U::harrierx);
    }
    return true;
  }
  // How far below the jet the wash reaches: down to player one, less 200.
  static bool MeasureBelow(HostServices* S, const State* P) {
    engine::GameObject* jet = S->FindObject(frame::RefObject(P->params.harrier));
    if (jet == nullptr) return false;
    Var(S, U::harriery) = WholeY(S, jet->position);
    Var(S, U::playery) = WholeY(S, S->GetPlayerOne()->position);
    Var(S, U::harrierdeltay) = Var(S, U::harriery) - Var(S, U::playery);
    Var(S, U::harrierdeltay) = -Var(S, U::harrierdeltay);
    Var(S, U::harrierdeltay) = Var(S, U::harrierdeltay) - 200;
    return true;
  }
  static bool HangWash(HostServices* S, int32_t wash, int16_t mount) {
    return frame::ObjectToMount(S, wash, Jet, mount, 0,
                                static_cast<int16_t>(Var(S, U::harrierdeltay)), 0);
  }
  // block 2: every tick while measuring: the players' places beside the jet, the wash hung
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    TRIGGER(Var(S, U::jetwashactive) == 1);
    PROC_BLOCK(2)
      WAIT_UNTIL(1067, MeasureAhead(S, P));
      WAIT_UNTIL(1073, MeasureBelow(S, P));
      WAIT_UNTIL(1078, HangWash(S, WashAtMount3, -3));
      WAIT_UNTIL(1079, HangWash(S, WashAtMount5, -5));
    END_BLOCK
  }

  // A zone flag set to `value` while `inside` holds.
  static int32_t ZoneBlock(HostServices* S, frame::FlagOnlyWords& B, bool inside, int32_t flag,
                           int32_t value) {
    TRIGGER(inside);
    NO_WAIT_BLOCK
      Var(S, flag) = value;
    END_BLOCK
  }
  static bool UnderRear(int32_t dx) { return dx > 750 && dx < 1200; }
  static bool OffRear(int32_t dx) { return dx < 750 || dx > 1200; }
  static bool UnderJumpJets(int32_t dx) { return dx > -150 && dx < 150; }
  static bool OffJumpJets(int32_t dx) { return dx < -150 || dx > 150; }

  // blocks 3 to 6: player one under the rear thruster or the jump jets, or out from under them
  static int32_t block3(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block3, UnderRear(Var(S, U::playerdeltax)),
                     U::playerisunderrearthruster, 1);
  }
  static int32_t block4(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block4, OffRear(Var(S, U::playerdeltax)),
                     U::playerisunderrearthruster, 0);
  }
  static int32_t block5(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block5, UnderJumpJets(Var(S, U::playerdeltax)),
                     U::playerisunderjumpjets, 1);
  }
  static int32_t block6(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block6, OffJumpJets(Var(S, U::playerdeltax)),
                     U::playerisunderjumpjets, 0);
  }

  static bool Turn(HostServices* S, engine::PlayerNumber who, const engine::FacingParam& facing) {
    stdprocs::PlayerFaces(S, who, stdprocs::PlayerObject(S, PlayerOne), facing);
    return true;
  }
  // The start of a fire sequence: the player held and made ready for the animation.
  static void CatchFire(HostServices* S, engine::PlayerNumber who) {
    stdprocs::HoldPlayer(S, who, 1);
    stdprocs::SendToPlayer(S, who, engine::MsgPrepareForAnimation, 0);
  }

  // block 7: player one under the jump jets and not yet burning: set on fire
  static int32_t block7(SCRIPT_ARGS, State* P) {
    auto& B = P->block7;
    TRIGGER(Var(S, U::playerisunderjumpjets) == 1 && Var(S, U::playerisonfire) == 0);
    PROC_BLOCK(7)
      Var(S, U::playerisonfire) = 1;
      S->PlayHitFeedback(350, 2);
      CatchFire(S, PlayerOne);
      MA15_FIRE_SEQUENCE(PlayerOne, U::playerisonfire, 1111, 1112, 1113, 1114, 1115, 1116, 1117,
                         1118, 1119);
    END_BLOCK
  }

  // blocks 8 to 11: the same zones for player two
  static int32_t block8(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block8, UnderRear(Var(S, U::partnerdeltax)),
                     U::partnerisunderrearthruster, 1);
  }
  static int32_t block9(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block9, OffRear(Var(S, U::partnerdeltax)),
                     U::partnerisunderrearthruster, 0);
  }
  static int32_t block10(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block10, UnderJumpJets(Var(S, U::partnerdeltax)),
                     U::partnerisunderjumpjets, 1);
  }
  static int32_t block11(SCRIPT_ARGS, State* P) {
    return ZoneBlock(S, P->block11, OffJumpJets(Var(S, U::partnerdeltax)),
                     U::partnerisunderjumpjets, 0);
  }

  // block 12: player two under the jump jets and not yet burning: set on fire
  static int32_t block12(SCRIPT_ARGS, State* P) {
    auto& B = P->block12;
    TRIGGER(Var(S, U::partnerisunderjumpjets) == 1 && Var(S, U::partnerisonfire) == 0);
    PROC_BLOCK(12)
      Var(S, U::partnerisonfire) = 1;
      if (engine::PlayerRecord* two = S->GetPlayerTwo()) S->PlayPlayerHitFeedback(two, 350, 2);
      CatchFire(S, PlayerTwo);
      MA15_FIRE_SEQUENCE(PlayerTwo, U::partnerisonfire, 1153, 1154, 1155, 1156, 1157, 1158, 1159,
                         1160, 1161);
    END_BLOCK
  }

  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8, &block9, &block10, &block11, &block12>(C, R, S,
                                                                                     P);
  }
};

}  // namespace ma
