// The engine-owned records the scripts read and write, fixed by byte offset; every other byte is
// the engine's. Flat standard-layout structs, each offset checked at compile time.
#pragma once

#include "engine/types.h"

namespace engine {

// Argument 1 of every script function: the tick's context.
struct ScriptContext {
  uint8_t engine0[28];
  uint32_t traceFlags;  // bit 0x100: print the line trace
  uint8_t engine1[164];
  uint32_t modeFlags;  // ScriptModeFlags, set and cleared by read-modify-write
  uint8_t engine2[100];
  float frameTime;  // subtracted from every running wait timer
};
static_assert(offsetof(ScriptContext, traceFlags) == 28);
static_assert(offsetof(ScriptContext, modeFlags) == 196);
static_assert(offsetof(ScriptContext, frameTime) == 300);
static_assert(sizeof(ScriptContext) == 304);

// Argument 2: the running unit (FindUnitRecord returns the same kind of record for any unit).
struct UnitRecord {
  uint32_t ownerHandle;  // owner for StartVoiceLine and CreateSound
  uint16_t engine0;
  int16_t stateFlags;  // UnitStateFlags, set by the engine
  TriggerTable* triggerTable;  // null while the unit's level data is absent
};
static_assert(offsetof(UnitRecord, ownerHandle) == 0);
static_assert(offsetof(UnitRecord, stateFlags) == 6);
static_assert(offsetof(UnitRecord, triggerTable) == 8);
static_assert(sizeof(UnitRecord) == 12);

// One entry of a unit's level contents, searched by entity id.
struct LevelEntity {
  uint8_t engine0[12];
  int32_t entityId;
  uint32_t emitterHandle;  // for PlayEmitterSound and StopEmitterSound
  uint8_t engine1[240];
};
static_assert(offsetof(LevelEntity, entityId) == 12);
static_assert(offsetof(LevelEntity, emitterHandle) == 16);
static_assert(sizeof(LevelEntity) == 260);

// A unit's level contents; its trigger volumes are reached only through FindTriggerVolume.
struct TriggerTable {
  uint8_t engine0[160];
  int32_t entityCount;
  LevelEntity* entities;
};
static_assert(offsetof(TriggerTable, entityCount) == 160);
static_assert(offsetof(TriggerTable, entities) == 164);
static_assert(sizeof(TriggerTable) == 168);

// One trigger volume; the engine sets bit 15 of volumeFlags once it has fired.
struct TriggerVolume {
  int16_t volumeFlags;
  uint8_t engine0[14];
};
static_assert(offsetof(TriggerVolume, volumeFlags) == 0);
static_assert(sizeof(TriggerVolume) == 16);
inline constexpr int32_t VolumeFiredBit = 0x8000;

// An object as placed in a unit's level data, alive or not.
struct Placement {
  Vec4 facing;
  Vec4 position;
  uint8_t engine0[60];
  int32_t spawnState;  // bit 31 set: the remove-object wait gives up
};
static_assert(offsetof(Placement, facing) == 0);
static_assert(offsetof(Placement, position) == 16);
static_assert(offsetof(Placement, spawnState) == 92);
static_assert(sizeof(Placement) == 96);

// An object's kind; capabilityFlags bit 20 or 21 chooses how the object switch reaches it.
struct ObjectKind {
  uint32_t engine0;
  uint32_t capabilityFlags;
};
static_assert(offsetof(ObjectKind, capabilityFlags) == 4);
inline constexpr uint32_t KindSwitchByMessage = 0x100000;  // bit 20
inline constexpr uint32_t KindSwitchByRecord = 0x200000;   // bit 21

// A live engine object. Players are objects too (PlayerRecord has the same layout and more).
struct GameObject {
  uint8_t engine0[16];
  Vec4 position;
  uint8_t engine1[32];
  Vec4 facing;
  uint8_t engine2[84];
  ObjectKind* kind;
  uint8_t engine3[12];
  uint32_t objectFlags;
  uint32_t objectFlags2;
  uint8_t engine4[412];
  int16_t moveParamA;  // written right before StartObjectFadeOut
  int16_t moveParamB;
  uint8_t engine5[12];
};
static_assert(offsetof(GameObject, position) == 16);
static_assert(offsetof(GameObject, facing) == 64);
static_assert(offsetof(GameObject, kind) == 164);
static_assert(offsetof(GameObject, objectFlags) == 180);
static_assert(offsetof(GameObject, objectFlags2) == 184);
static_assert(offsetof(GameObject, moveParamA) == 600);
static_assert(offsetof(GameObject, moveParamB) == 602);
static_assert(sizeof(GameObject) == 624);

// A player's object, with the unit it stands in and its own object number.
struct PlayerRecord {
  uint8_t engine0[16];
  Vec4 position;
  uint8_t engine1[32];
  Vec4 facing;
  uint8_t engine2[84];
  ObjectKind* kind;
  uint8_t engine3[12];
  uint32_t objectFlags;
  uint32_t objectFlags2;
  uint8_t engine4[6];
  int16_t unitNumber;  // the unit the player stands in
  uint8_t engine5[76];
  int32_t objectNumber;  // parent number for AttachToMount and AttachToObject
  uint8_t engine6[324];
  int16_t moveParamA;
  int16_t moveParamB;
  uint8_t engine7[12];
};
static_assert(offsetof(PlayerRecord, position) == offsetof(GameObject, position));
static_assert(offsetof(PlayerRecord, facing) == offsetof(GameObject, facing));
static_assert(offsetof(PlayerRecord, kind) == offsetof(GameObject, kind));
static_assert(offsetof(PlayerRecord, objectFlags) == offsetof(GameObject, objectFlags));
static_assert(offsetof(PlayerRecord, objectFlags2) == offsetof(GameObject, objectFlags2));
static_assert(offsetof(PlayerRecord, unitNumber) == 194);
static_assert(offsetof(PlayerRecord, objectNumber) == 272);
static_assert(offsetof(PlayerRecord, moveParamA) == offsetof(GameObject, moveParamA));
static_assert(sizeof(PlayerRecord) == sizeof(GameObject));

// A player handed to a service that takes any object.
inline GameObject* AsObject(PlayerRecord* p) { return reinterpret_cast<GameObject*>(p); }

// Message argument records: built on the caller's stack, valid only during the service call.
struct FacingParam {
  int32_t animation;  // 0 to 71
  int32_t word4;      // 0 or 1
  int32_t blend;      // 0, 1, 5 or 15
  float speed;        // 1.0
  int32_t word16;     // 1 or 2, once 0
};
static_assert(offsetof(FacingParam, blend) == 8);
static_assert(offsetof(FacingParam, speed) == 12);
static_assert(offsetof(FacingParam, word16) == 16);
static_assert(sizeof(FacingParam) == 20);

struct MoveTargetParam {
  GameObject* target;
  int16_t mount;  // 1, 0, or -1 to -37
  int16_t zero;
  int16_t x, y, z;  // offsets from the mount
  uint8_t unwritten[2];
  float speed;  // 1.0
};
static_assert(offsetof(MoveTargetParam, mount) == 4);
static_assert(offsetof(MoveTargetParam, zero) == 6);
static_assert(offsetof(MoveTargetParam, x) == 8);
static_assert(offsetof(MoveTargetParam, y) == 10);
static_assert(offsetof(MoveTargetParam, z) == 12);
static_assert(offsetof(MoveTargetParam, speed) == 16);
static_assert(sizeof(MoveTargetParam) == 20);

struct MoveOrderParam {
  int32_t objectNumber;  // destination placement
  int32_t unitNumber;
  int32_t word8;   // 0, 1 or 2
  int32_t word12;  // 2, or 1
  int32_t word16;  // 5 or 15, once 30
};
static_assert(offsetof(MoveOrderParam, unitNumber) == 4);
static_assert(offsetof(MoveOrderParam, word16) == 16);
static_assert(sizeof(MoveOrderParam) == 20);

struct SwitchParam {
  int32_t minusOne;  // always -1
  int32_t on;        // 1 on, 0 off
};
static_assert(offsetof(SwitchParam, on) == 4);
static_assert(sizeof(SwitchParam) == 8);

// A player's bounds on a platform it rides. Made on the sender's stack with both corners at
// (0, 0, 0, 0); the sender fills the platform, the flag and the corners' x, y and z.
struct RideBoundsParam {
  RideBoundsParam() : low{}, high{} {}

  GameObject* platform;
  int16_t flag;  // 1
  uint8_t engine0[10];
  Vec4 low;
  Vec4 high;
};
static_assert(offsetof(RideBoundsParam, platform) == 0);
static_assert(offsetof(RideBoundsParam, flag) == 4);
static_assert(offsetof(RideBoundsParam, low) == 16);
static_assert(offsetof(RideBoundsParam, high) == 32);
static_assert(sizeof(RideBoundsParam) == 48);

}  // namespace engine
