// The stand-in engine's service entries, generated from services.def: each entry logs its call,
// marks the game as changed when the service acts, and then asks the world for the answer; a
// world without a handler answers zero or null. Every slot no service occupies gets its own entry
// that logs its byte offset.
#pragma once

#include <cstdarg>
#include <type_traits>
#include <utility>

#include "sim/call_log.h"
#include "sim/call_text.h"

namespace sim {

// The game the entries of world type W serve: the world that answers and the log that records.
template <class W>
struct ServiceHost {
  static inline W* world = nullptr;
  static inline CallLog* log = nullptr;
};

// DebugPrintf: a line trace (one integer) or a plain message, its trailing newline removed.
void LogDebugPrint(CallLog& log, const char* format, va_list args);
// A call into a slot that no service occupies.
void LogNoService(CallLog& log, int byte);

template <class Result>
Result ZeroAnswer() {
  if constexpr (!std::is_void_v<Result>) return Result{};
}

// Arguments after the leading ones of a call: SIM_MORE_ARGS (a, b) is ", a, b"; of () nothing.
#define SIM_MORE_ARGS(...) __VA_OPT__(, ) __VA_ARGS__

namespace entries {
using namespace engine;

template <class W>
struct ServiceEntries {
#define SERVICE(byte, Name, Result, Params, Args, contract)                                     \
  static Result Name Params {                                                                   \
    W& w = *ServiceHost<W>::world;                                                              \
    CallLog& sim_log = *ServiceHost<W>::log;                                                    \
    constexpr LogKind sim_kind = KindOfService(#Name);                                          \
    if (sim_log.Keeps(sim_kind)) {                                                              \
      sim_log.Add(sim_kind, CallText<Service::Name>::Of(w, #Name, #Params SIM_MORE_ARGS Args)); \
    }                                                                                           \
    if constexpr (sim_kind != LogKind::Lookup) w.Changed();                                     \
    if constexpr (requires { w.Name Args; }) {                                                  \
      return w.Name Args;                                                                       \
    } else {                                                                                    \
      return ZeroAnswer<Result>();                                                              \
    }                                                                                           \
  }
#define SERVICE_PRINTF(byte, Name, contract)           \
  static void Name(const char* format, ...) {          \
    va_list args;                                      \
    va_start(args, format);                            \
    LogDebugPrint(*ServiceHost<W>::log, format, args); \
    va_end(args);                                      \
  }
#include "engine/services.def"
#undef SERVICE
#undef SERVICE_PRINTF

  // Answers 0 in the result register, so a caller expecting a value reads no garbage.
  template <std::size_t Slot>
  static int32_t NoService() {
    LogNoService(*ServiceHost<W>::log, ServiceTableStart + 4 * static_cast<int>(Slot));
    return 0;
  }
};

}  // namespace entries

// Fills every slot of a service record with the entries serving world type W.
template <class W>
void FillServiceSlots(engine::HostServices& services) {
  using Entries = entries::ServiceEntries<W>;
  [&]<std::size_t... Slot>(std::index_sequence<Slot...>) {
    ((services.slots[Slot] =
          reinterpret_cast<engine::ServiceSlot>(&Entries::template NoService<Slot>)),
     ...);
  }
  (std::make_index_sequence<engine::ServiceSlotCount>{});
#define SERVICE(byte, Name, ...) \
  services.slots[engine::SlotIndex(byte)] = reinterpret_cast<engine::ServiceSlot>(&Entries::Name);
#define SERVICE_PRINTF(byte, Name, contract) SERVICE(byte, Name)
#include "engine/services.def"
#undef SERVICE
#undef SERVICE_PRINTF
}

}  // namespace sim
