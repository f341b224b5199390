// Barrage hits: one mortar or rocket impact against one player (barrage_hit_player for player
// one, barrage_hit_partner for player two). A player standing in the impact area is shaken,
// held, thrown to a marker, knocked down by two animations and released; otherwise the
// procedure ends at once.
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/players.h"

namespace stdprocs {

// Where a player stands relative to an impact; Untested while the impact centre's placement is
// absent, so that neither the hit nor the early end fires.
enum class Impact { Untested, Inside, Outside };

// The impact area: within `radius` of the centre placement across the ground (the radius
// squared in integers) and within 2400.0 of it on the third axis, bounds included. An absent
// player (no partner in the game) stands outside every impact.
inline Impact ImpactOn(engine::HostServices* S, PlayerNumber player, Word centre, int32_t radius) {
  constexpr float height = 2400.0f;
  Placement* p = FindMarker(S, centre);
  if (p == nullptr) return Impact::Untested;
  engine::PlayerRecord* target = GetPlayer(S, player);
  if (target == nullptr) return Impact::Outside;
  frame::Copy(S->probePositionA, p->position);
  frame::Copy(S->probePositionB, target->position);
  const engine::Vec4& A = S->probePositionA;
  const engine::Vec4& B = S->probePositionB;
  const float dx = A.x - B.x, dy = A.y - B.y;
  const bool inside = A.z >= B.z - height && A.z <= B.z + height &&
                      dx * dx + dy * dy <= static_cast<float>(int64_t{radius} * radius);
  return inside ? Impact::Inside : Impact::Outside;
}

// The hit player turns relative to player one with a knock-down animation; waits while either
// player's record is absent.
inline bool KnockDown(engine::HostServices* S, PlayerNumber player, int32_t animation) {
  engine::PlayerRecord* actor = GetPlayer(S, player);
  engine::PlayerRecord* reference = S->GetPlayerOne();
  if (actor == nullptr || reference == nullptr) return false;
  frame::FaceTowards(S, engine::AsObject(actor), engine::AsObject(reference),
                     TurnFacing(animation, 0));
  return true;
}

// The rumble of a hit: player one's own feedback, or the partner's when there is one.
inline void HitFeedback(engine::HostServices* S, PlayerNumber player) {
  constexpr int32_t strength = 500;
  if (player == PlayerOne) {
    S->PlayHitFeedback(strength, 2);
  } else if (engine::PlayerRecord* two = S->GetPlayerTwo()) {
    S->PlayPlayerHitFeedback(two, strength, 2);
  }
}

// The wait lines of one impact: the warp, each knock-down and the wait for it to play out, the
// last pause.
struct HitLines {
  int warp;
  int firstKnockDown;
  int firstPlayedOut;
  int secondKnockDown;
  int secondPlayedOut;
  int pause;
};

// One impact against `Player`, started in the background at the moment of the impact.
template <class U, frame::FixedString Name, PlayerNumber Player, HitLines Lines>
struct BarrageHit {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = false;
  static constexpr int32_t active =
      Player == PlayerOne ? U::barrage_hit_player_active : U::barrage_hit_partner_active;
  struct Params {
    Word impact_centre;
    Word impact_radius;
    Word warp_marker;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::FlagOnlyWords block1;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 1 + 3) * 4);

  static Impact ImpactOf(engine::HostServices* S, const Params& p) {
    return ImpactOn(S, Player, p.impact_centre, p.impact_radius);
  }

  // The hit: the player is thrown to the marker and knocked down while held.
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    TRIGGER(ImpactOf(S, p) == Impact::Inside);
    PROC_BLOCK(0)
      HitFeedback(S, Player);
      Var(S, active) = 1;
      HoldPlayer(S, Player, 1);
      SendToPlayer(S, Player, engine::MsgPrepareForAnimation, 0);
      WAIT_UNTIL(Lines.warp, WarpToMarker(S, Player, p.warp_marker));
      WAIT_UNTIL(Lines.firstKnockDown, KnockDown(S, Player, 71));
      WAIT_UNTIL(Lines.firstPlayedOut, !PlayerBusy(S, Player));
      WAIT_UNTIL(Lines.secondKnockDown, KnockDown(S, Player, 16));
      WAIT_UNTIL(Lines.secondPlayedOut, !PlayerBusy(S, Player));
      HoldPlayer(S, Player, 0);
      WAIT_TIME(Lines.pause, 1.0f);
      Var(S, active) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1)
  }
  // The early end: the player is clear of the impact and no hit of this kind is under way.
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(ImpactOf(S, P->params) == Impact::Outside && Var(S, active) == 0);
    END_PROC_IF_ARMED(P, P->block0, P->block1);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
  }
};

template <class U>
using barrage_hit_player =
    BarrageHit<U, "barrage_hit_player", PlayerOne, HitLines{576, 580, 581, 582, 583, 585}>;
template <class U>
using barrage_hit_partner =
    BarrageHit<U, "barrage_hit_partner", PlayerTwo, HitLines{613, 617, 618, 619, 620, 622}>;

}  // namespace stdprocs
