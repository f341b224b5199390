// The module frame: the unit base class, the module's unit registry and the five functions the
// engine finds units with and drives them through.
#pragma once

#include "engine/engine.h"

namespace frame {

using engine::HostServices;
using engine::ScriptContext;
using engine::UnitRecord;

// One script variable of a unit: its name and its global number in the variable store.
struct UnitVariableEntry {
  const char* name;
  int32_t number;
};

// The base of every unit object: a virtual-table pointer and nothing else.
class UnitScript {
 public:
  virtual ~UnitScript() = default;
  virtual int32_t MatchesName(const char*) { return 0; }
  virtual void Notify(int32_t) {}
  virtual int32_t Query(int32_t) { return 0; }
  virtual int32_t Run(ScriptContext*, UnitRecord*, HostServices*) { return 0; }
  virtual const UnitVariableEntry* GetVariableTable() { return nullptr; }

  // Unit objects live in static storage for the life of the module: freeing one is a no-op.
  static void operator delete(void*) {}
};

inline constexpr int RegistrySize = 64;

// Enters a unit into the first empty registry slot; with all slots taken nothing happens.
void RegisterUnit(UnitScript* unit);

// 1 when a and b are equal with ASCII letters A-Z folded to lower case, else 0.
int32_t NameEqualsIgnoreCase(const char* a, const char* b);

// A unit object recorded for destruction at exit. Nothing walks the list while the module is
// loaded; the record keeps what the toolchain runtime would be handed.
struct DestructionRecord {
  DestructionRecord* next;
  UnitScript* object;
  void (*destroy)(UnitScript*);
};
void RecordForDestruction(DestructionRecord* record);

// The export library the engine binds by identifier, in this order.
int32_t FindUnit(const char* name);
void NotifyUnit(int32_t index, int32_t value);
int32_t QueryUnit(int32_t index, int32_t value);
void RunUnit(int32_t index, ScriptContext* context, UnitRecord* unit, HostServices* services);
const UnitVariableEntry* GetUnitVariables(int32_t index);

inline constexpr const char* ExportLibraryName = "TarnwickhollowForUser";
inline constexpr uint32_t FindUnitId = 0x0E1A2DA4;
inline constexpr uint32_t NotifyUnitId = 0x67C2590A;
inline constexpr uint32_t QueryUnitId = 0x4503889C;
inline constexpr uint32_t RunUnitId = 0x26D8E26B;
inline constexpr uint32_t GetUnitVariablesId = 0x339FF604;

using FindUnitFn = int32_t (*)(const char*);
using NotifyUnitFn = void (*)(int32_t, int32_t);
using QueryUnitFn = int32_t (*)(int32_t, int32_t);
using RunUnitFn = void (*)(int32_t, ScriptContext*, UnitRecord*, HostServices*);
using GetUnitVariablesFn = const UnitVariableEntry* (*)(int32_t);

// The registry, for tests of the frame itself: a slot's unit, and every slot emptied as a fresh
// load of the module has them.
UnitScript* RegisteredUnit(int32_t index);
void ClearRegistry();

}  // namespace frame
