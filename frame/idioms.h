// The recurring statement forms of unit and procedure code, one helper each. A helper that can
// wait returns false while its statement must wait, so a block writes it as
// WAIT_UNTIL(line, Helper(...)) (or WAIT_IN_PLACE for the forms without a line of their own);
// its look-ups are repeated on every tick until it goes through.
#pragma once

#include "engine/engine.h"
#include "frame/script.h"
#include "frame/vec4.h"

namespace frame {

using engine::GameObject;
using engine::HostServices;
using engine::Placement;
using engine::PlayerRecord;
using engine::TerrainGroup;
using engine::TriggerVolume;
using engine::UnitRecord;

// A sum of script words as the script engine adds them (wrapping, never undefined).
constexpr int32_t WordSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// --- Objects ---

// Object switch: switch object n on or off once it exists. Kinds with bit 20 take
// MsgSwitchObject (bit 20 wins over bit 21), kinds with bit 21 a SwitchParam record, the rest
// have their flag bits written directly (all other bits kept).
inline bool SwitchObject(HostServices* S, int32_t n, bool on) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  const uint32_t kind = o->kind->capabilityFlags;
  if (kind & engine::KindSwitchByMessage) {
    S->SendMessage(o, engine::MsgSwitchObject, on ? 1 : 0);
  } else if (kind & engine::KindSwitchByRecord) {
    engine::SwitchParam param{-1, on ? 1 : 0};
    S->SendMessage(o, engine::MsgSwitchObjectRecord, engine::AsWord(&param));
  } else if (on) {
    o->objectFlags |= 0x800;
    o->objectFlags2 |= 0x20000000;
    o->objectFlags |= 0x40000;
  } else {
    o->objectFlags &= ~0x800u;
    o->objectFlags2 &= ~0x20000000u;
    o->objectFlags &= ~0x40000u;
  }
  return true;
}

// Send object n a message once it exists.
inline bool SendToObject(HostServices* S, int32_t n, uint32_t code, engine::Word argument) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  S->SendMessage(o, code, argument);
  return true;
}

// Set object n to a state (MsgSetObjectState) once it exists.
inline bool SetObjectState(HostServices* S, int32_t n, int32_t state) {
  return SendToObject(S, n, engine::MsgSetObjectState, state);
}

// A state cycle of object n over three wait lines: state 0 once it exists, `duration`, then
// state 1 once it exists again (markers and arrows shown for a while).
#define CYCLE_OBJECT_STATE(n, line0, line1, line2, duration)      \
  WAIT_UNTIL(line0, ::frame::SetObjectState(S, n, 0));            \
  WAIT_TIME(line1, duration);                                     \
  WAIT_UNTIL(line2, ::frame::SetObjectState(S, n, 1))

// The same for two objects side by side over five wait lines: n then m to state 0, `duration`,
// then n then m to state 1.
#define CYCLE_OBJECT_PAIR_STATE(n, m, line0, line1, line2, line3, line4, duration) \
  WAIT_UNTIL(line0, ::frame::SetObjectState(S, n, 0));                            \
  WAIT_UNTIL(line1, ::frame::SetObjectState(S, m, 0));                            \
  WAIT_TIME(line2, duration);                                                     \
  WAIT_UNTIL(line3, ::frame::SetObjectState(S, n, 1));                            \
  WAIT_UNTIL(line4, ::frame::SetObjectState(S, m, 1))

// The reveal of object n with terrain group g of the running unit over five wait lines: the
// object to state 0 once it exists, 100.0, the group shown once it is there, `settle`, then the
// object (placed in unit u) removed.
#define REVEAL_OBJECT_WITH_GROUP(u, n, g, line0, line1, line2, line3, line4, settle) \
  WAIT_UNTIL(line0, ::frame::SetObjectState(S, n, 0));                               \
  WAIT_TIME(line1, 100.0f);                                                          \
  WAIT_UNTIL(line2, ::frame::SetTerrainGroupHidden(S, R, g, 0));                     \
  WAIT_TIME(line3, settle);                                                          \
  WAIT_UNTIL(line4, ::frame::RemoveObjectWait(S, u, n))

// Ask object n for a state of its own (MsgRequestState) once it exists.
inline bool RequestObjectState(HostServices* S, int32_t n, int32_t state) {
  return SendToObject(S, n, engine::MsgRequestState, state);
}

// Set an attribute (a PartAttributeCode such as "ACTI") of a named part of an object.
inline void SetPartAttribute(HostServices* S, GameObject* o, const char* part, const char* code,
                             int32_t value) {
  S->SendMessage(o, engine::MsgSetPartAttribute, S->MakePartAttributeParam(part, code, value));
}

// The same for object n once it exists.
inline bool SetObjectPartAttribute(HostServices* S, int32_t n, const char* part,
                                   const char* code, int32_t value) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  SetPartAttribute(S, o, part, code, value);
  return true;
}

// Read the hit points of a named part of object n into `into` once the object exists.
inline bool ReadPartHitPoints(HostServices* S, int32_t n, const char* part, int32_t& into) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  into = S->GetPartAttribute(o, engine::AttrPartHitPoints,
                             S->MakePartAttributeParam(part, engine::PartHitPoints, 0));
  return true;
}

// Read an object's own hit points (attribute 123) into `into` once object n exists.
inline bool ReadObjectHitPoints(HostServices* S, int32_t n, int32_t& into) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  into = S->GetObjectAttribute(o, engine::AttrHitPoints);
  return true;
}

// Switch numbered part `part` of object n on (1) or off (0) once the object exists.
inline bool SwitchObjectPart(HostServices* S, int32_t n, int32_t part, int32_t on) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  S->SetObjectPart(o, part, on);
  return true;
}

// Object n exists and has finished what it was doing (IsObjectBusy gives 0).
inline bool ObjectIdle(HostServices* S, int32_t n) {
  GameObject* o = S->FindObject(n);
  return o != nullptr && S->IsObjectBusy(o, 0) == 0;
}

// Object-gone test: object n no longer exists (the look-up is made, its result not used).
inline bool ObjectGone(HostServices* S, int32_t n) {
  S->FindObject(n);
  return S->IsObjectGone(n) == 1;
}

// Object n exists and its attribute has `value` (a use state, a scripted state...); a missing
// object fails the test.
inline bool ObjectAttributeIs(HostServices* S, int32_t n, int32_t attribute, int32_t value) {
  GameObject* o = S->FindObject(n);
  return o != nullptr && S->GetObjectAttribute(o, attribute) == value;
}

// A live object's state flags carry the dead bit.
inline bool HasDeadBit(HostServices* S, GameObject* o) {
  return (S->GetObjectAttribute(o, engine::AttrStateFlags) & engine::ObjectDeadBit) != 0;
}

// Dead test: object n is dead, or gone once it had been there. Also known as the dead-or-gone
// test. A not-yet-spawned object is not dead.
inline bool DeadOrGone(HostServices* S, int32_t n) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return S->IsObjectGone(n) != 0;
  return HasDeadBit(S, o);
}

// Object n exists and is dead; a gone or not yet spawned object is not (a story character
// removed on purpose has not died).
inline bool ObjectDead(HostServices* S, int32_t n) {
  GameObject* o = S->FindObject(n);
  return o != nullptr && HasDeadBit(S, o);
}

// Object n exists and the engine marks it destroyed (a wall or prop blown apart); a removed
// object is not seen.
inline bool ObjectDestroyed(HostServices* S, int32_t n) {
  GameObject* o = S->FindObject(n);
  return o != nullptr && S->GetObjectAttribute(o, engine::AttrDestroyed) != 0;
}

// Remove-object wait: remove object n placed in unit u. Waits while the object is placed but
// not spawned yet; a missing placement, a placement that gives up (spawnState bit 31) or a gone
// object end the statement without a removal.
inline bool RemoveObjectWait(HostServices* S, int32_t u, int32_t n) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) {
    if (S->IsObjectGone(n) != 0) return true;
    Placement* p = S->FindPlacement(u, n);
    return p == nullptr || (p->spawnState & static_cast<int32_t>(0x80000000u)) != 0;
  }
  S->RemoveObject(o, 1);
  return true;
}
// The same for the object a UnitObjectRef names.
inline bool RemoveObjectWait(HostServices* S, Word ref) {
  return RemoveObjectWait(S, RefUnit(ref), RefObject(ref));
}

// Spawn placement (u, n); a placement that is not there is passed on, and the engine ignores it.
inline void SpawnPlacement(HostServices* S, int32_t u, int32_t n) {
  S->SpawnPlacement(S->FindPlacement(u, n));
}
inline void SpawnPlacement(HostServices* S, Word ref) {
  SpawnPlacement(S, RefUnit(ref), RefObject(ref));
}

// Object n, live or not yet spawned: FindObject, and FindObjectRecord when that gives null.
inline GameObject* FindObjectOrRecord(HostServices* S, int32_t n) {
  GameObject* o = S->FindObject(n);
  return o != nullptr ? o : S->FindObjectRecord(n);
}

// Attach object n to object `parent` at `mount`: the object is looked up (a second look-up
// when the first gives null) until it is there and the engine accepts the attachment.
inline bool AttachObjectToMount(HostServices* S, int32_t n, int32_t parent, int32_t mount) {
  GameObject* o = FindObjectOrRecord(S, n);
  return o != nullptr && S->AttachToMount(o, parent, mount) != 0;
}

// Attach object n to object `target` (AttachToObject), looked up and retried the same way.
inline bool AttachObjectToObject(HostServices* S, int32_t n, int32_t target) {
  GameObject* o = FindObjectOrRecord(S, n);
  return o != nullptr && S->AttachToObject(o, target, 0) != 0;
}

// --- Moving actors ---

// Turn `actor` relative to `reference` as the caller's facing record says; the engine's
// argument goes straight to MsgFaceTowards and the turn is committed.
inline void FaceTowards(HostServices* S, GameObject* actor, GameObject* reference,
                        const engine::FacingParam& facing) {
  S->SendMessage(actor, engine::MsgFaceTowards, S->MakeFacingParam(actor, reference, &facing));
  S->CommitFacing(actor, 0);
}

// Object n turns relative to object m as `facing` says, once both exist.
inline bool ObjectFacesObject(HostServices* S, int32_t n, int32_t m,
                              const engine::FacingParam& facing) {
  GameObject* actor = S->FindObject(n);
  GameObject* reference = actor == nullptr ? nullptr : S->FindObject(m);
  if (reference == nullptr) return false;
  FaceTowards(S, actor, reference, facing);
  return true;
}

// Object n, once it exists, turns on the spot as `facing` says (itself the reference).
inline bool ObjectTurnsInPlace(HostServices* S, int32_t n, const engine::FacingParam& facing) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  FaceTowards(S, o, o, facing);
  return true;
}

// Send `actor` to a mount point of `target` (offsets from the mount; bytes 14-15 not written).
inline void MoveToTarget(HostServices* S, GameObject* actor, GameObject* target, int16_t mount,
                         int16_t x = 0, int16_t y = 0, int16_t z = 0) {
  engine::MoveTargetParam move;
  move.target = target;
  move.mount = mount;
  move.zero = 0;
  move.x = x;
  move.y = y;
  move.z = z;
  move.speed = 1.0f;
  S->SendMessage(actor, engine::MsgMoveToTarget, engine::AsWord(&move));
}

// Object n goes to a mount of object m, once both exist.
inline bool ObjectMovesToObject(HostServices* S, int32_t n, int32_t m, int16_t mount) {
  GameObject* actor = S->FindObject(n);
  GameObject* target = actor == nullptr ? nullptr : S->FindObject(m);
  if (target == nullptr) return false;
  MoveToTarget(S, actor, target, mount);
  return true;
}

// Object n sent to a mount of object `target` with offsets once both exist (the target asked
// only once n is found).
inline bool ObjectToMount(HostServices* S, int32_t n, int32_t target, int16_t mount,
                          int16_t x = 0, int16_t y = 0, int16_t z = 0) {
  GameObject* actor = S->FindObject(n);
  GameObject* to = actor == nullptr ? nullptr : S->FindObject(target);
  if (to == nullptr) return false;
  MoveToTarget(S, actor, to, mount, x, y, z);
  return true;
}

// Object n sent onto player one (mount 0), offset on the ground around him, once it exists.
inline bool ObjectOntoPlayerOne(HostServices* S, int32_t n, int16_t x, int16_t y) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  MoveToTarget(S, o, engine::AsObject(S->GetPlayerOne()), 0, x, y, 0);
  return true;
}

// A move order's record to marker m of unit u: {m, u, word8, 2, word16}, words 8 and 16 being 0
// and 5 unless a script gives them.
constexpr engine::MoveOrderParam MarkerOrder(int32_t u, int32_t m, int32_t word8 = 0,
                                             int32_t word16 = 5) {
  return {m, u, word8, 2, word16};
}

// Send `actor` a move order (MsgMoveOrder with the record), by default to marker m of unit u.
inline void SendMoveOrder(HostServices* S, GameObject* actor, engine::MoveOrderParam order) {
  S->SendMessage(actor, engine::MsgMoveOrder, engine::AsWord(&order));
}
inline void SendMoveOrder(HostServices* S, GameObject* actor, int32_t u, int32_t m) {
  SendMoveOrder(S, actor, MarkerOrder(u, m));
}

// Move order: once object n exists, it walks to marker m of unit u ({m, u, 0, 2, 5}).
inline bool MoveOrder(HostServices* S, int32_t n, int32_t u, int32_t m) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  SendMoveOrder(S, o, u, m);
  return true;
}

// The same with a record of its own.
inline bool MoveOrder(HostServices* S, int32_t n, const engine::MoveOrderParam& order) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  SendMoveOrder(S, o, order);
  return true;
}

// Object n walks on to placement (u, m) of a neighbouring unit once the object exists and that
// unit's level data is there (the table asked only once the object is found).
inline bool MoveOrderIntoUnit(HostServices* S, int32_t n, int32_t u, int32_t m) {
  GameObject* actor = S->FindObject(n);
  if (actor == nullptr || S->FindTriggerTable(u) == nullptr) return false;
  SendMoveOrder(S, actor, u, m);
  return true;
}

// --- Warps ---

// Copies the position of placement (u, n) into the warp vector; a missing placement leaves the
// vector as it was.
inline void CopyPlacementPosition(HostServices* S, int32_t u, int32_t n) {
  if (Placement* p = S->FindPlacement(u, n)) Copy(S->scratchPosition, p->position);
}

// Sends the warp to the vector's position and tells the engine the target's new unit.
inline void SendWarp(HostServices* S, GameObject* target, int32_t u) {
  S->SendMessage(target, engine::MsgWarpToPosition, S->MakePositionParam(&S->scratchPosition));
  S->SetObjectUnit(target, u);
}

// Warp a player to placement (u, n): the placement's position, then, once unit u is present,
// the warp. Also known as the warp to a marker. Waiting repeats the placement look-up.
inline bool PlacementWarp(HostServices* S, PlayerRecord* player, int32_t u, int32_t n) {
  CopyPlacementPosition(S, u, n);
  if (S->FindUnitRecord(u) == nullptr) return false;
  SendWarp(S, engine::AsObject(player), u);
  return true;
}

// Warp object `object` to placement (u, n) once the object exists; no wait for the unit.
inline bool ObjectPlacementWarp(HostServices* S, int32_t object, int32_t u, int32_t n) {
  CopyPlacementPosition(S, u, n);
  GameObject* o = S->FindObject(object);
  if (o == nullptr) return false;
  SendWarp(S, o, u);
  return true;
}

// Player one's position copied into the warp vector, once, before a wait that warps something
// onto him (`ObjectWarpToPlayerOne`, the partner's `PartnerWarpedToLeader`): a resume keeps the
// spot he stood on when the statement began.
inline void MarkPlayerOne(HostServices* S) {
  Copy(S->scratchPosition, S->GetPlayerOne()->position);
}

// Warp object n, once it exists, to the position the warp vector holds, into player one's unit
// (the caller marks player one's position with `MarkPlayerOne` before the wait).
inline bool ObjectWarpToPlayerOne(HostServices* S, int32_t n) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  SendWarp(S, o, S->GetPlayerOne()->unitNumber);
  return true;
}

// Warp object n, once it exists, to the position the warp vector holds, into unit u (the caller
// fills the vector before the wait, once, so a resume does not take a new position).
inline bool ObjectWarpInto(HostServices* S, int32_t n, int32_t u) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  SendWarp(S, o, u);
  return true;
}

// Turn a player or object to a facing, through the service record's frame vector.
inline void SetFacing(HostServices* S, GameObject* target, const engine::Vec4& facing) {
  Copy(S->scratchFrame, facing);
  S->SendMessage(target, engine::MsgSetFacing, S->MakePositionParam(&S->scratchFrame));
}

// Turn a player or object to the facing of placement (u, n).
inline bool TurnToPlacement(HostServices* S, GameObject* target, int32_t u, int32_t n) {
  Placement* p = S->FindPlacement(u, n);
  if (p == nullptr) return false;
  SetFacing(S, target, p->facing);
  return true;
}

// --- Level data ---

// Table search: the running unit's level entity with id k, also known as the entity search.
// Null (and so a wait) while the unit's level data is absent; the scripts search only for ids
// their level data holds, so a missing id waits too instead of reading past the table.
inline engine::LevelEntity* EntityTableSearch(UnitRecord* R, int32_t k) {
  engine::TriggerTable* table = R->triggerTable;
  if (table == nullptr) return nullptr;
  for (int32_t i = 0; i < table->entityCount; ++i) {
    if (table->entities[i].entityId == k) return &table->entities[i];
  }
  return nullptr;
}

// Sound `sound` (the first unless given) of the emitter of level entity k of the running unit
// played (or its sound stopped) once the unit's level data holds the entity.
inline bool PlayEntitySound(HostServices* S, UnitRecord* R, int32_t k, int32_t sound = 0) {
  engine::LevelEntity* entity = EntityTableSearch(R, k);
  if (entity == nullptr) return false;
  S->PlayEmitterSound(entity->emitterHandle, sound);
  return true;
}
inline bool StopEntitySound(HostServices* S, UnitRecord* R, int32_t k) {
  engine::LevelEntity* entity = EntityTableSearch(R, k);
  if (entity == nullptr) return false;
  S->StopEmitterSound(entity->emitterHandle, 0);
  return true;
}

// Trigger-volume fired test: volume v of the running unit has fired. The engine guarantees the
// volume for every number the scripts use.
inline bool VolumeFired(HostServices* S, UnitRecord* R, int32_t v) {
  return (S->FindTriggerVolume(R->triggerTable, v)->volumeFlags & engine::VolumeFiredBit) != 0;
}

// The players in volume v: in co-op play both of them, in single play player one. A missing
// volume fails the test.
inline bool VolumeOccupied(HostServices* S, UnitRecord* R, int32_t v) {
  TriggerVolume* volume = S->FindTriggerVolume(R->triggerTable, v);
  if (volume == nullptr) return false;
  const int32_t occupants = S->GetVolumeOccupants(volume);
  if (S->IsCoopSession() != 0) return engine::IsCoopOccupancy(occupants);
  return (occupants & engine::OccupantPlayerOne) != 0;
}

// The occupancy bit of player one or two (PlayerOne or ViewPlayerOne, PlayerTwo or
// ViewPlayerTwo).
constexpr int32_t OccupantBit(int32_t player) {
  return player == engine::PlayerOne ? engine::OccupantPlayerOne : engine::OccupantPlayerTwo;
}

inline bool PlayerInVolume(HostServices* S, UnitRecord* R, int32_t v, int32_t occupantBit) {
  TriggerVolume* volume = S->FindTriggerVolume(R->triggerTable, v);
  return volume != nullptr && (S->GetVolumeOccupants(volume) & occupantBit) != 0;
}
inline bool PlayerOneInVolume(HostServices* S, UnitRecord* R, int32_t v) {
  return PlayerInVolume(S, R, v, engine::OccupantPlayerOne);
}
inline bool PlayerTwoInVolume(HostServices* S, UnitRecord* R, int32_t v) {
  return PlayerInVolume(S, R, v, engine::OccupantPlayerTwo);
}

// --- Players ---

// The players in volume `volume` of unit `unit` (VolumeOccupancyBits): 0 unless the unit's
// record and the volume are both there (a negative volume number names none).
inline int32_t UnitVolumeOccupants(engine::HostServices* S, int32_t unit, int32_t volume) {
  engine::UnitRecord* record = S->FindUnitRecord(unit);
  if (record == nullptr || volume < 0) return 0;
  engine::TriggerVolume* v = S->FindTriggerVolume(record->triggerTable, volume);
  return v == nullptr ? 0 : S->GetVolumeOccupants(v);
}

// Whether a player stands in volume `volume` of unit `unit`.
inline bool PlayerInUnitVolume(engine::HostServices* S, int32_t unit, int32_t volume,
                               int32_t player) {
  return (UnitVolumeOccupants(S, unit, volume) & OccupantBit(player)) != 0;
}

// Both players stand in volume `volume` of unit `unit`, as the co-op test accepts them.
inline bool CoopInUnitVolume(engine::HostServices* S, int32_t unit, int32_t volume) {
  return engine::IsCoopOccupancy(UnitVolumeOccupants(S, unit, volume));
}

// Player test: the player stands in unit u.
inline bool PlayerOneInUnit(HostServices* S, int32_t u) { return S->GetPlayerOne()->unitNumber == u; }
inline bool PlayerTwoInUnit(HostServices* S, int32_t u) { return S->GetPlayerTwo()->unitNumber == u; }
inline bool AnyPlayerInUnit(HostServices* S, int32_t u) {
  return PlayerOneInUnit(S, u) || PlayerTwoInUnit(S, u);
}
// Both players stand in unit u (player one asked first).
inline bool BothPlayersInUnit(HostServices* S, int32_t u) {
  return PlayerOneInUnit(S, u) && PlayerTwoInUnit(S, u);
}
// The same for the player of a button index (ButtonPlayerOne or ButtonPlayerTwo).
inline bool ButtonPlayerInUnit(HostServices* S, int32_t playerIndex, int32_t u) {
  return playerIndex == engine::ButtonPlayerOne ? PlayerOneInUnit(S, u) : PlayerTwoInUnit(S, u);
}

// Neither player is down (player one asked first).
inline bool BothPlayersUp(HostServices* S) {
  return S->GetObjectAttribute(engine::AsObject(S->GetPlayerOne()), engine::AttrPlayerDown) == 0 &&
         S->GetObjectAttribute(engine::AsObject(S->GetPlayerTwo()), engine::AttrPlayerDown) == 0;
}

// --- Distances ---

// Proximity box test: a within (dx, dy, dz) of b on every axis, bounds inclusive, through the
// service record's probe vectors.
inline bool ProximityBox(HostServices* S, const engine::Vec4& a, const engine::Vec4& b, float dx,
                         float dy, float dz) {
  Copy(S->probePositionA, a);
  Copy(S->probePositionB, b);
  const engine::Vec4& A = S->probePositionA;
  const engine::Vec4& B = S->probePositionB;
  return A.x >= B.x - dx && A.x <= B.x + dx && A.y >= B.y - dy && A.y <= B.y + dy &&
         A.z >= B.z - dz && A.z <= B.z + dz;
}

// Object n exists, placement (u, m) is there, and the object lies within d of the placement on
// every axis (the proximity box test).
inline bool ObjectNearPlacement(HostServices* S, int32_t n, int32_t u, int32_t m, float d) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr) return false;
  Placement* p = S->FindPlacement(u, m);
  return p != nullptr && ProximityBox(S, o->position, p->position, d, d, d);
}

// Placement (u, m) is there and the player (PlayerOne or PlayerTwo) stands within d of it on
// every axis (the proximity box test; the placement is looked up first).
inline bool PlayerNearPlacement(HostServices* S, engine::PlayerNumber player, int32_t u, int32_t m,
                                float d) {
  Placement* p = S->FindPlacement(u, m);
  if (p == nullptr) return false;
  PlayerRecord* who = player == engine::PlayerOne ? S->GetPlayerOne() : S->GetPlayerTwo();
  return ProximityBox(S, who->position, p->position, d, d, d);
}

// Marker box test: object n exists, marker (u, m) is available (GetMarkerPosition into
// scratchPosition), and on x, y and z in turn the marker's coordinate minus the object's lies in
// [-d, d], both ends included.
inline bool ObjectNearMarker(HostServices* S, int32_t n, int32_t u, int32_t m, float d) {
  GameObject* o = S->FindObject(n);
  if (o == nullptr || S->GetMarkerPosition(&S->scratchPosition, m, u) == 0) return false;
  const engine::Vec4& at = S->scratchPosition;
  auto within = [d](float offset) { return offset >= -d && offset <= d; };
  return within(at.x - o->position.x) && within(at.y - o->position.y) &&
         within(at.z - o->position.z);
}

inline float SquaredDistance(const engine::Vec4& a, const engine::Vec4& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Within `radius` of b in space (squared distances compared).
inline bool WithinRadius(const engine::Vec4& a, const engine::Vec4& b, float radius) {
  return SquaredDistance(a, b) <= radius * radius;
}

// Within `radius` of b across the ground and within `height` of it on the third axis.
inline bool WithinHorizontalRadius(const engine::Vec4& a, const engine::Vec4& b, float radius,
                                   float height) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy <= radius * radius && dz <= height && dz >= -height;
}

// --- Timed waits ---

// The length of a timed wait that script variable n holds (a delay drawn by the script), as it
// stands when the wait begins.
inline float VariableTime(HostServices* S, int32_t n) { return static_cast<float>(Var(S, n)); }

// --- Dice ---

// A script word drawn at random: RandomInt gives low .. high-1.
struct DiceRoll {
  int32_t variable;
  int32_t low;
  int32_t high;
};

// The body of a block that rolls the dice anew every `every` (block `Block` of event `Event` of
// unit U): its flag set, each of `rolls` drawn in order, the wait at WaitLine, the flag back to
// 0 so that the unit's trigger (the flag at 0) arms it again. The unit keeps its own TRIGGER
// lines.
template <class U, int Event, int Block, int WaitLine, int N>
int32_t RollDiceBody(SCRIPT_ARGS, TimedBlockWords& B, int32_t flag, const DiceRoll (&rolls)[N],
                     float every) {
  BLOCK(EventTrace<U::name, Event, Block>)
    Var(S, flag) = 1;
    for (const DiceRoll& roll : rolls) Var(S, roll.variable) = S->RandomInt(roll.low, roll.high);
    WAIT_TIME(WaitLine, every);
    Var(S, flag) = 0;
  END_BLOCK
}

// --- Waves ---

// Every wave given has been cleared, asked in order until one has not.
template <class... Waves>
inline bool WavesCleared(HostServices* S, Waves... waves) {
  return ((S->IsWaveInState(waves, engine::WaveCleared) != 0) && ...);
}

// The wave's cleared state answered with exactly 1, where a unit's script compares it so.
inline bool WaveClearedExactly(HostServices* S, int32_t wave) {
  return S->IsWaveInState(wave, engine::WaveCleared) == 1;
}

// --- Units ---

// Hide (1) or show (0) unit u once its record is there.
inline bool SetUnitHidden(HostServices* S, int32_t u, int32_t hidden) {
  UnitRecord* record = S->FindUnitRecord(u);
  if (record == nullptr) return false;
  S->SetUnitHidden(record, hidden);
  return true;
}

// --- Terrain groups ---

// Hide (1) or show (0) terrain group g of a unit record once the group is there.
inline bool SetTerrainGroupHidden(HostServices* S, UnitRecord* unit, int32_t g, int32_t hidden) {
  TerrainGroup* group = S->FindTerrainGroup(unit, g);
  if (group == nullptr) return false;
  S->SetTerrainGroupHidden(group, hidden);
  return true;
}

// Fade terrain group g to `level` over `duration`; written with WAIT_IN_PLACE, as the fade
// keeps no wait line of its own.
inline bool FadeTerrainGroup(HostServices* S, UnitRecord* unit, int32_t g, int32_t level,
                             int32_t duration) {
  TerrainGroup* group = S->FindTerrainGroup(unit, g);
  if (group == nullptr) return false;
  S->FadeTerrainGroup(group, level, duration);
  return true;
}

// --- Music ---

inline void PlayMusic(HostServices* S, int32_t channel, const char* track, int32_t fadeIn) {
  S->SetMusicChannel(channel, track, 0, fadeIn);
}
inline void StopMusic(HostServices* S, int32_t channel, int32_t fadeOut) {
  S->SetMusicChannel(channel, "", fadeOut, 0);
}
inline void QueueMusic(HostServices* S, const char* track, int32_t channel, int32_t fade) {
  S->QueueMusicTrack(engine::MusicQueueFlags(fade, channel), track, 0);
}
constexpr int32_t OtherChannel(int32_t channel) {
  return channel == engine::Channel0 ? engine::Channel1 : engine::Channel0;
}

// A step of a unit's music chain at `line`: `track` fades in on `channel` while the other channel
// fades out; after `wait` the next track is queued on that other channel.
#define MUSIC_CHAIN_STEP(line, channel, track, fadeIn, fadeOut, wait, next, nextFade) \
  ::frame::PlayMusic(S, channel, track, fadeIn);                                      \
  ::frame::StopMusic(S, ::frame::OtherChannel(channel), fadeOut);                     \
  WAIT_TIME(line, wait);                                                              \
  ::frame::QueueMusic(S, next, ::frame::OtherChannel(channel), nextFade)

// What a step of a unit's music chain names (see MUSIC_CHAIN_STEP): its channel, track and
// fade-in, the other channel's fade-out, the wait, then the next track and its fade.
struct MusicStep {
  int32_t channel;
  const char* track;
  int32_t fadeIn;
  int32_t fadeOut;
  float wait;
  const char* next;
  int32_t nextFade;
};

// The body of a music-chain block (block `Block` of event `Event` of unit U) once its trigger
// held: its guard set, the step at StepLine, then the chain's next pass opened. The unit keeps
// its own TRIGGER lines (their order is the order of the calls).
template <class U, int Event, int Block, int StepLine>
int32_t MusicChainBody(SCRIPT_ARGS, TimedBlockWords& B, int32_t guard, const MusicStep& step,
                       int32_t pass) {
  BLOCK(EventTrace<U::name, Event, Block>)
    Var(S, guard) = 1;
    MUSIC_CHAIN_STEP(StepLine, step.channel, step.track, step.fadeIn, step.fadeOut, step.wait,
                     step.next, step.nextFade);
    Var(S, pass) = 1;
  END_BLOCK
}

// The same with a further wait `hold` at HoldLine before the pass opens.
template <class U, int Event, int Block, int StepLine, int HoldLine>
int32_t MusicChainBody(SCRIPT_ARGS, TimedBlockWords& B, int32_t guard, const MusicStep& step,
                       float hold, int32_t pass) {
  BLOCK(EventTrace<U::name, Event, Block>)
    Var(S, guard) = 1;
    MUSIC_CHAIN_STEP(StepLine, step.channel, step.track, step.fadeIn, step.fadeOut, step.wait,
                     step.next, step.nextFade);
    WAIT_TIME(HoldLine, hold);
    Var(S, pass) = 1;
  END_BLOCK
}

// The chain's last step: no pass after it.
template <class U, int Event, int Block, int StepLine>
int32_t MusicChainBody(SCRIPT_ARGS, TimedBlockWords& B, int32_t guard, const MusicStep& step) {
  BLOCK(EventTrace<U::name, Event, Block>)
    Var(S, guard) = 1;
    MUSIC_CHAIN_STEP(StepLine, step.channel, step.track, step.fadeIn, step.fadeOut, step.wait,
                     step.next, step.nextFade);
  END_BLOCK
}

// A step that comes `delay` after its trigger (the wait at DelayLine), then opens the chain's
// next pass.
template <class U, int Event, int Block, int DelayLine, int StepLine>
int32_t DelayedMusicChainBody(SCRIPT_ARGS, TimedBlockWords& B, int32_t guard, float delay,
                              const MusicStep& step, int32_t pass) {
  BLOCK(EventTrace<U::name, Event, Block>)
    Var(S, guard) = 1;
    WAIT_TIME(DelayLine, delay);
    MUSIC_CHAIN_STEP(StepLine, step.channel, step.track, step.fadeIn, step.fadeOut, step.wait,
                     step.next, step.nextFade);
    Var(S, pass) = 1;
  END_BLOCK
}

// The chain's last step, `delay` after its trigger: no pass after it.
template <class U, int Event, int Block, int DelayLine, int StepLine>
int32_t DelayedMusicChainBody(SCRIPT_ARGS, TimedBlockWords& B, int32_t guard, float delay,
                              const MusicStep& step) {
  BLOCK(EventTrace<U::name, Event, Block>)
    Var(S, guard) = 1;
    WAIT_TIME(DelayLine, delay);
    MUSIC_CHAIN_STEP(StepLine, step.channel, step.track, step.fadeIn, step.fadeOut, step.wait,
                     step.next, step.nextFade);
  END_BLOCK
}

// The three sound groups of the surroundings (39, 66, 6) brought back to full over 30, after a
// scene that held them down.
inline void RestoreSurroundingSound(HostServices* S) {
  S->RampSoundGroup(39, 100, 30);
  S->RampSoundGroup(66, 100, 30);
  S->RampSoundGroup(6, 100, 30);
}

// --- Once-flags ---

// The block that only raises once-flag `flag` the first time its condition holds while the flag
// is 0. The condition stands first in the trigger, so the caller asks it; the block never waits
// and prints no trace.
inline int32_t OnceFlagBlock(HostServices* S, FlagOnlyWords& B, bool condition, int32_t flag) {
  TRIGGER(condition && Var(S, flag) == 0);
  if (B.activeFlag == 0) return 1;
  Var(S, flag) = 1;
  B.activeFlag = 0;
  return 1;
}

// --- Registrations ---

// Something of the level the engine is told about once (a money pickup, a friendly character),
// by its index, and the unit's variable that records its registration.
struct Registration {
  int32_t index;
  int32_t registerFlag;
};
using MoneyPickup = Registration;
using FriendlyCharacter = Registration;

// The block that registers each of `items` with `Register` (a service taking the index) once
// player one stands in unit u while none of their flags is set, each flag set as its item
// registers. It never waits and prints no trace.
template <void (HostServices::*Register)(int32_t) const, int N>
inline int32_t RegisteredOnceBlock(HostServices* S, FlagOnlyWords& B, int32_t u,
                                   const Registration (&items)[N]) {
  const auto noneRegistered = [S, &items] {
    for (const Registration& item : items) {
      if (Var(S, item.registerFlag) != 0) return false;
    }
    return true;
  };
  TRIGGER(PlayerOneInUnit(S, u) && noneRegistered());
  if (B.activeFlag == 0) return 1;
  for (const Registration& item : items) {
    (S->*Register)(item.index);
    Var(S, item.registerFlag) = 1;
  }
  B.activeFlag = 0;
  return 1;
}

// --- Money pickups ---

// The block that registers the unit's money pickups once player one stands in unit u.
template <int N>
inline int32_t PickupsRegisteredBlock(HostServices* S, FlagOnlyWords& B, int32_t u,
                                      const MoneyPickup (&pickups)[N]) {
  return RegisteredOnceBlock<&HostServices::RegisterPickup>(S, B, u, pickups);
}

// Who arms a registration block by standing in the unit: player one, or either player (player
// one's trigger asked first, then player two's while the block is still idle).
enum class Entrant { PlayerOne, EitherPlayer };

// The same where one flag stands for them all: each of `pickups` registered in order once
// player one (or either player, as `Who` says) stands in unit u while `flag` is 0, then the flag
// set. It never waits and prints no trace.
template <Entrant Who = Entrant::PlayerOne, int N>
inline int32_t PickupsRegisteredUnderOneFlagBlock(HostServices* S, FlagOnlyWords& B, int32_t u,
                                                  int32_t flag, const int32_t (&pickups)[N]) {
  TRIGGER(PlayerOneInUnit(S, u) && Var(S, flag) == 0);
  if constexpr (Who == Entrant::EitherPlayer) {
    TRIGGER(PlayerTwoInUnit(S, u) && Var(S, flag) == 0);
  }
  NO_WAIT_BLOCK
    for (int32_t pickup : pickups) S->RegisterPickup(pickup);
    Var(S, flag) = 1;
  END_BLOCK
}

// The block that reports money pickup `pickup` collected once its object is gone, with its flag
// so that it reports once. It never waits and prints no trace.
inline int32_t PickupCollectedBlock(HostServices* S, FlagOnlyWords& B, int32_t flag,
                                    int32_t object, int32_t pickup) {
  TRIGGER(Var(S, flag) == 0 && ObjectGone(S, object));
  if (B.activeFlag == 0) return 1;
  S->CollectPickup(pickup);
  Var(S, flag) = 1;
  B.activeFlag = 0;
  return 1;
}

// --- Friendly characters ---

// The block that makes the unit's friendly characters known to the engine once player one
// stands in unit u.
template <int N>
inline int32_t FriendliesRegisteredBlock(HostServices* S, FlagOnlyWords& B, int32_t u,
                                         const FriendlyCharacter (&friendlies)[N]) {
  return RegisteredOnceBlock<&HostServices::RegisterFriendly>(S, B, u, friendlies);
}

// The same where one flag stands for them all: each of `friendlies` registered in order once
// player one stands in unit u while `flag` is 0, then the flag set.
template <int N>
inline int32_t FriendliesRegisteredUnderOneFlagBlock(HostServices* S, FlagOnlyWords& B,
                                                     int32_t u, int32_t flag,
                                                     const int32_t (&friendlies)[N]) {
  TRIGGER(PlayerOneInUnit(S, u) && Var(S, flag) == 0);
  if (B.activeFlag == 0) return 1;
  for (int32_t friendly : friendlies) S->RegisterFriendly(friendly);
  Var(S, flag) = 1;
  B.activeFlag = 0;
  return 1;
}

// The body of a friendly-death block once its trigger held: the report, then its flag.
inline int32_t ReportFriendlyDeathOnce(HostServices* S, FlagOnlyWords& B, int32_t flag,
                                       int32_t friendly) {
  if (B.activeFlag == 0) return 1;
  S->ReportFriendlyDeath(friendly);
  Var(S, flag) = 1;
  B.activeFlag = 0;
  return 1;
}

// The block that reports friendly character `friendly` dead once object n is found dead, with
// its flag so that it reports once; a friend gone without being seen dead is not reported. It
// never waits and prints no trace.
inline int32_t FriendlyDeathBlock(HostServices* S, FlagOnlyWords& B, int32_t flag, int32_t n,
                                  int32_t friendly) {
  TRIGGER(Var(S, flag) == 0 && ObjectDead(S, n));
  return ReportFriendlyDeathOnce(S, B, flag, friendly);
}

// The same, reported only while player one stands in unit u (asked first).
inline int32_t FriendlyDeathInUnitBlock(HostServices* S, FlagOnlyWords& B, int32_t u,
                                        int32_t flag, int32_t n, int32_t friendly) {
  TRIGGER(PlayerOneInUnit(S, u) && Var(S, flag) == 0 && ObjectDead(S, n));
  return ReportFriendlyDeathOnce(S, B, flag, friendly);
}

// --- Moral choices ---

// The block that notes a player's first press of either choice button (good, then evil) while
// the choice is open (`stage` holds `open`), with its flag so that it notes once. It never waits
// and prints no trace.
inline int32_t ChoiceInputBlock(HostServices* S, FlagOnlyWords& B, int32_t stage, int32_t open,
                                int32_t playerIndex, int32_t flag) {
  TRIGGER(Var(S, stage) == open && S->IsButtonPressed(playerIndex, engine::ButtonGood) != 0 &&
          Var(S, flag) == 0);
  TRIGGER(Var(S, stage) == open && S->IsButtonPressed(playerIndex, engine::ButtonEvil) != 0 &&
          Var(S, flag) == 0);
  if (B.activeFlag == 0) return 1;
  Var(S, flag) = 1;
  B.activeFlag = 0;
  return 1;
}

// --- Arms dealer ---

// The arms dealer opened: available, his stand and then his use object (placements u/stand and
// u/dealer) spawned a second apart, and a second later the unit's dealer variables ready
// (interactisready 1, spokentodealer and unloaddealer 0) over three wait lines.
#define DEALER_SET_UP(line0, line1, line2, u, stand, dealer) \
  S->SetDealerAvailable(1);                                   \
  WAIT_TIME(line0, 1.0f);                                     \
  ::frame::SpawnPlacement(S, u, stand);                       \
  WAIT_TIME(line1, 1.0f);                                     \
  ::frame::SpawnPlacement(S, u, dealer);                      \
  WAIT_TIME(line2, 1.0f);                                     \
  ::frame::Var(S, interactisready) = 1;                       \
  ::frame::Var(S, spokentodealer) = 0;                        \
  ::frame::Var(S, unloaddealer) = 0

// The body of a dealer block once a use of the dealer's object n armed it: `inShop` set, both
// players' shields off, after 15.0 the "weaponshop" screen, after 60.0 the object offered again
// (state 2, once it exists), `inShop` cleared so that the next use runs it all again.
template <FixedString Trace, int BeforeShopLine, int InShopLine, int ObjectLine>
int32_t WeaponShopBlock(SCRIPT_ARGS, TimedBlockWords& B, int32_t n, int32_t inShop) {
  BLOCK(Trace)
    Var(S, inShop) = 1;
    S->RemoveShield(S->GetPlayerOne());
    S->RemoveShield(S->GetPlayerTwo());
    WAIT_TIME(BeforeShopLine, 15.0f);
    S->OpenScreen("weaponshop");
    WAIT_TIME(InShopLine, 60.0f);
    WAIT_UNTIL(ObjectLine, SetObjectState(S, n, 2));
    Var(S, inShop) = 0;
  END_BLOCK
}

// --- Turrets and cannons ---

// An order to a turret or a cannon: a message and its argument (a weapon on or off, the turret
// woken or put to rest).
struct TurretOrder {
  uint32_t code;
  engine::Word argument;
};

// Turret or cannon n, once it exists, given its orders in turn after one look-up: both weapons
// switched together, perhaps with the turret woken or put to rest as well.
template <int N>
inline bool OrderTurret(HostServices* S, int32_t n, const TurretOrder (&orders)[N]) {
  GameObject* turret = S->FindObject(n);
  if (turret == nullptr) return false;
  for (const TurretOrder& order : orders) S->SendMessage(turret, order.code, order.argument);
  return true;
}

// The same order to turrets n and m, each once it exists, each waited for at its own line.
#define ORDER_TURRET_PAIR(line0, line1, n, m, code, argument)     \
  WAIT_UNTIL(line0, ::frame::SendToObject(S, n, code, argument)); \
  WAIT_UNTIL(line1, ::frame::SendToObject(S, m, code, argument))

// --- A boss's tuning ---

// A part of a boss in its tuning: the script words of its lives and of its hit points, and how
// many lives it has. A part with fixedHitPoints (not 0) gets that many, whatever its lives.
struct BossPart {
  int32_t lifeWord;
  int32_t lives;
  int32_t hpWord;
  int32_t fixedHitPoints = 0;
};

// The damage the players are expected to deal to a boss in one life: the script words of one
// player's share and of both players' together, and one player's share.
struct BossDamage {
  int32_t perPlayerWord;
  int32_t perPlayer;
  int32_t totalWord;
};

// A boss's tuning, written again on every tick: each part's lives, one player's damage and both
// players' (twice that), then each part's hit points in the same order: its lives times both
// players' damage (a plain product of the two words), or its fixed hit points.
template <int N>
inline void TuneBoss(HostServices* S, const BossPart (&parts)[N], const BossDamage& damage) {
  for (const BossPart& part : parts) Var(S, part.lifeWord) = part.lives;
  Var(S, damage.perPlayerWord) = damage.perPlayer;
  Var(S, damage.totalWord) = Var(S, damage.perPlayerWord) * 2;
  for (const BossPart& part : parts) {
    Var(S, part.hpWord) = part.fixedHitPoints != 0
                              ? part.fixedHitPoints
                              : Var(S, part.lifeWord) * Var(S, damage.totalWord);
  }
}

}  // namespace frame
