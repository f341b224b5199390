// The two players as the shared procedures handle them: held, healed, turned, moved and warped.
#pragma once

#include "frame/unit.h"

namespace stdprocs {

using engine::GameObject;
using engine::PlayerNumber;
using engine::PlayerOne;
using engine::PlayerTwo;
using engine::Word;

constexpr PlayerNumber OtherPlayer(PlayerNumber player) {
  return player == PlayerOne ? PlayerTwo : PlayerOne;
}

inline engine::PlayerRecord* GetPlayer(engine::HostServices* S, PlayerNumber player) {
  return player == PlayerOne ? S->GetPlayerOne() : S->GetPlayerTwo();
}

inline GameObject* PlayerObject(engine::HostServices* S, PlayerNumber player) {
  return engine::AsObject(GetPlayer(S, player));
}

inline void SendToPlayer(engine::HostServices* S, PlayerNumber player, uint32_t message,
                         Word argument) {
  S->SendMessage(PlayerObject(S, player), message, argument);
}

// The mission is lost (a story character or friend has died): player one is told.
inline void FailMission(engine::HostServices* S) {
  SendToPlayer(S, PlayerOne, engine::MsgMissionFailed, 0);
}

// The block that fails the mission once story character `object` is dead, with its flag so that
// it fails it once. It never waits and prints no trace.
inline int32_t DeathFailsMissionBlock(engine::HostServices* S, frame::FlagOnlyWords& B,
                                      int32_t flag, int32_t object) {
  TRIGGER(frame::ObjectDead(S, object) && frame::Var(S, flag) == 0);
  NO_WAIT_BLOCK
    frame::Var(S, flag) = 1;
    FailMission(S);
  END_BLOCK
}

// The story character the players escort has died: the engine hears it as a game event and as
// the escort's death.
inline void ReportEscortDead(engine::HostServices* S) {
  S->ReportGameEvent(engine::EventEscortDead);
  S->NotifyEscortDead();
}

inline void HoldPlayer(engine::HostServices* S, PlayerNumber player, int32_t hold) {
  SendToPlayer(S, player, engine::MsgHoldPlayer, hold);
}

// Both players held (1) or released (0), player one first.
inline void HoldPlayers(engine::HostServices* S, int32_t hold) {
  HoldPlayer(S, PlayerOne, hold);
  HoldPlayer(S, PlayerTwo, hold);
}

// A player held for a cut-scene: the hold, then the cut-scene preparation.
inline void HoldForCutscene(engine::HostServices* S, PlayerNumber player) {
  HoldPlayer(S, player, 1);
  SendToPlayer(S, player, engine::MsgPrepareForCutscene, 0);
}

// Both players lose their shields, player one first.
inline void RemoveShields(engine::HostServices* S) {
  S->RemoveShield(S->GetPlayerOne());
  S->RemoveShield(S->GetPlayerTwo());
}

// A cash award goes to both players alike, player one first.
inline void AwardCashToBoth(engine::HostServices* S, int32_t kind, float amount) {
  S->AwardCash(engine::ButtonPlayerOne, kind, amount);
  S->AwardCash(engine::ButtonPlayerTwo, kind, amount);
}

inline void HealPlayer(engine::HostServices* S, PlayerNumber player) {
  SendToPlayer(S, player, engine::MsgHealPlayer, 0);
}

// The start of a scene played with the players: scripted scene on, both players held, player one
// told to prepare (MsgPrepareForAnimation or MsgPrepareForCutscene).
inline void BeginHeldScene(engine::HostServices* S, uint32_t prepare) {
  S->BeginScriptedScene();
  HoldPlayers(S, 1);
  SendToPlayer(S, PlayerOne, prepare, 0);
}

// The facing record of a scripted turn: `animation`, blended over `blend`, at speed 1, with the
// record's last word 1 unless a turn gives `last` (some cut-scene turns give 2).
constexpr engine::FacingParam TurnFacing(int32_t animation, int32_t blend, int32_t last = 1) {
  return {animation, 0, blend, 1.0f, last};
}

// A player turns relative to `target` as `facing` says.
inline void PlayerFaces(engine::HostServices* S, PlayerNumber player, GameObject* target,
                        const engine::FacingParam& facing) {
  frame::FaceTowards(S, PlayerObject(S, player), target, facing);
}

// A player goes to a mount of `target`.
inline void PlayerMovesTo(engine::HostServices* S, PlayerNumber player, GameObject* target,
                          int16_t mount) {
  frame::MoveToTarget(S, PlayerObject(S, player), target, mount);
}

// Player two (the partner) sent a move order to marker m of unit u; word 8 of the order's record
// is 0 unless the unit gives another.
inline void PartnerToMarker(engine::HostServices* S, int32_t u, int32_t m, int32_t word8 = 0) {
  frame::SendMoveOrder(S, PlayerObject(S, PlayerTwo), frame::MarkerOrder(u, m, word8));
}

// The same with object n as the target, once it exists; false while it is missing.
inline bool PlayerFacesObject(engine::HostServices* S, PlayerNumber player, int32_t objectNumber,
                              const engine::FacingParam& facing) {
  GameObject* target = S->FindObject(objectNumber);
  if (target == nullptr) return false;
  PlayerFaces(S, player, target, facing);
  return true;
}
inline bool PlayerMovesToObject(engine::HostServices* S, PlayerNumber player, int32_t objectNumber,
                                int16_t mount) {
  GameObject* target = S->FindObject(objectNumber);
  if (target == nullptr) return false;
  PlayerMovesTo(S, player, target, mount);
  return true;
}

// The player is still playing out an animation or move (IsObjectBusy).
inline bool PlayerBusy(engine::HostServices* S, PlayerNumber player) {
  return S->IsObjectBusy(PlayerObject(S, player), 0) != 0;
}

// The leader stands in the unit and the other player does not (the leader is asked first).
inline bool LeadsIntoUnit(engine::HostServices* S, PlayerNumber leader, int32_t unit) {
  return GetPlayer(S, leader)->unitNumber == unit &&
         GetPlayer(S, OtherPlayer(leader))->unitNumber != unit;
}

// The warp of a player to a marker (unit, object); false while the marker's unit is absent.
inline bool WarpToMarker(engine::HostServices* S, PlayerNumber player, Word marker) {
  return frame::PlacementWarp(S, GetPlayer(S, player), frame::RefUnit(marker),
                              frame::RefObject(marker));
}

// The leader's partner warped onto the leader's spot, into the leader's unit, once that unit is
// there (the caller copies the leader's position into the warp vector first, once:
// `frame::MarkPlayerOne` when he is player one); the leader is asked first.
inline bool PartnerWarpedToLeader(engine::HostServices* S, PlayerNumber leader) {
  const int32_t unit = GetPlayer(S, leader)->unitNumber;
  if (S->FindUnitRecord(unit) == nullptr) return false;
  frame::SendWarp(S, PlayerObject(S, OtherPlayer(leader)), unit);
  return true;
}

}  // namespace stdprocs
