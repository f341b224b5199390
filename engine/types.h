// Basic words and opaque handles shared by the scripts and the engine (32-bit targets only).
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "engine records hold 4-byte pointers: build for a 32-bit target");

namespace engine {

// A 32-bit word: an integer, a pointer, two 16-bit halves or a float, as the field says.
using Word = int32_t;

// A position or facing: four floats, 16 bytes, 16-aligned as the engine keeps them.
struct alignas(16) Vec4 {
  float x, y, z, w;
};
static_assert(sizeof(Vec4) == 16);

// Values made by one service and only handed back to another.
using MsgParam = int32_t;     // MakePositionParam, MakeFacingParam, MakePartAttributeParam
using VoiceHandle = int32_t;  // kept in script variables
using SoundHandle = int32_t;  // kept in script variables
struct TerrainGroup;          // only ever used through its pointer

struct ScriptContext;
struct UnitRecord;
struct TriggerTable;
struct TriggerVolume;
struct LevelEntity;
struct Placement;
struct GameObject;
struct ObjectKind;
struct PlayerRecord;
struct FacingParam;
struct MoveTargetParam;
struct MoveOrderParam;
struct SwitchParam;
struct RideBoundsParam;
struct HostServices;

// A pointer passed where the engine takes a plain word (a SendMessage argument).
inline Word AsWord(const void* p) { return static_cast<Word>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace engine
