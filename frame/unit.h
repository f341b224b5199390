// The unit class template every unit is made from, its dispatcher and its static initialiser.
//
// A unit source defines a struct named after the unit with:
//   static constexpr FixedString name = "em3";      its script name in lower case
//   static void RunEvents(SCRIPT_ARGS);              its event runners in event order
// and, where the unit has them, `UNIT_VARIABLES(list)`, `locals` and `pending`; then ends with
// UNIT_INITIALISER(em3).
#pragma once

#include <new>

#include "frame/idioms.h"
#include "frame/module.h"
#include "frame/script.h"
#include "frame/vec4.h"

namespace frame {

// One tick of a unit: the event-version check, every event, then the pending procedures.
template <class U>
int32_t Dispatch(ScriptContext* C, UnitRecord* R, HostServices* S) {
  if (S->eventVersion != engine::EventVersion) {
    S->DebugPrintf(VersionMessage<U::name>.c_str());
    return 0;
  }
  U::RunEvents(C, R, S);
  if constexpr (requires { U::pending; }) {
    RunPending(U::pending, C, R, S);
#ifdef FRAME_PENDING_CAPACITY_CHECK
    if (U::pending.overflowed != 0) {
      U::pending.overflowed = 0;
      S->DebugPrintf(PendingOverflowMessage<U::name, decltype(U::pending)::capacity>.c_str());
    }
#endif
  }
  return 1;
}

template <class U>
class Unit final : public UnitScript {
 public:
  Unit() { RegisterUnit(this); }
  ~Unit() override = default;

  int32_t MatchesName(const char* other) override {
    return NameEqualsIgnoreCase(U::name.c_str(), other) != 0 ? 1 : 0;
  }
  void Notify(int32_t) override {}
  int32_t Query(int32_t) override { return 0; }
  int32_t Run(ScriptContext* C, UnitRecord* R, HostServices* S) override {
    return Dispatch<U>(C, R, S);
  }
  const UnitVariableEntry* GetVariableTable() override {
    if constexpr (requires { U::variables; }) {
      return U::variables;
    } else {
      return nullptr;
    }
  }

  // Builds the unit's one object in static storage (registering it) and records it for
  // destruction at exit. Run once, from the module's initialiser table.
  static void Initialise() {
    static_assert(sizeof(Unit) == sizeof(storage), "a unit object is its table pointer only");
    Unit* object = new (storage) Unit();
    record = DestructionRecord{nullptr, object, &Destroy};
    RecordForDestruction(&record);
  }

 private:
  static void Destroy(UnitScript* object) { object->~UnitScript(); }

  alignas(UnitScript) static inline unsigned char storage[sizeof(UnitScript)];
  static inline DestructionRecord record;
};

}  // namespace frame

#define UNIT_INITIALISER(unit) \
  DECLARE_UNIT_INITIALISER(unit) { ::frame::Unit<unit>::Initialise(); }
