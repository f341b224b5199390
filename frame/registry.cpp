// The module's unit registry and the five exports that reach the units in it.
#include "frame/module.h"

namespace frame {
namespace {

UnitScript* g_registry[RegistrySize];
DestructionRecord* g_destructionList;

// Any index outside the registry is treated like an empty slot, so a stray index from the
// engine cannot read past the table.
UnitScript* UnitAt(int32_t index) {
  if (index < 0 || index >= RegistrySize) return nullptr;
  return g_registry[index];
}

}  // namespace

void RegisterUnit(UnitScript* unit) {
  for (UnitScript*& slot : g_registry) {
    if (slot == nullptr) {
      slot = unit;
      return;
    }
  }
}

int32_t NameEqualsIgnoreCase(const char* a, const char* b) {
  auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (fold(static_cast<unsigned char>(*a)) != fold(static_cast<unsigned char>(*b))) return 0;
  }
  return (*a == 0 && *b == 0) ? 1 : 0;
}

void RecordForDestruction(DestructionRecord* record) {
  record->next = g_destructionList;
  g_destructionList = record;
}

int32_t FindUnit(const char* name) {
  for (int32_t i = 0; i < RegistrySize; ++i) {
    if (g_registry[i] != nullptr && g_registry[i]->MatchesName(name) == 1) return i;
  }
  return -1;
}

void NotifyUnit(int32_t index, int32_t value) {
  if (UnitScript* unit = UnitAt(index)) unit->Notify(value);
}

int32_t QueryUnit(int32_t index, int32_t value) {
  UnitScript* unit = UnitAt(index);
  return unit ? unit->Query(value) : 0;
}

void RunUnit(int32_t index, ScriptContext* context, UnitRecord* record, HostServices* services) {
  if (UnitScript* unit = UnitAt(index)) unit->Run(context, record, services);
}

const UnitVariableEntry* GetUnitVariables(int32_t index) {
  UnitScript* unit = UnitAt(index);
  return unit ? unit->GetVariableTable() : nullptr;
}

UnitScript* RegisteredUnit(int32_t index) { return UnitAt(index); }

void ClearRegistry() {
  for (UnitScript*& slot : g_registry) slot = nullptr;
}

void RunUnitInitialisers(const UnitInitialiserTable& table) {
  for (int32_t i = 0; i < table.count; ++i) table.entries[i]();
}

}  // namespace frame
