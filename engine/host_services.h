// The engine's service record, argument 3 of every script function: a few data words, then one
// function pointer per 4 bytes from byte 236 on. The typed accessors below come from
// services.def, so each service is declared once and every slot offset is checked.
#pragma once

#include "engine/records.h"

namespace engine {

inline constexpr int32_t EventVersion = 4103;
inline constexpr int ServiceTableStart = 236;
inline constexpr int ServiceTableEnd = 2636;  // one past the last slot the scripts call
inline constexpr int ServiceSlotCount = (ServiceTableEnd - ServiceTableStart) / 4;
constexpr int SlotIndex(int byte) { return (byte - ServiceTableStart) / 4; }

using ServiceSlot = void (*)();
using DebugPrintfFn = void (*)(const char* format, ...);

struct HostServices {
  uint8_t engine0[128];
  Vec4 scratchPosition;  // warp target, GetMarkerPosition output
  Vec4 probePositionA;   // operands of the proximity box test
  Vec4 probePositionB;
  uint8_t engine1[16];
  Vec4 scratchFrame;  // facing for MsgSetFacing
  uint8_t engine2[16];
  int32_t eventVersion;  // must be EventVersion
  uint8_t engine3[4];
  int32_t* variables;  // the script variable store: word n is variable n
  ServiceSlot slots[ServiceSlotCount];

#define SERVICE(byte, Name, Result, Params, Args, contract)                       \
  static_assert((byte) >= ServiceTableStart && (byte) < ServiceTableEnd &&          \
                (byte) % 4 == 0, #Name " slot");                                  \
  Result Name Params const {                                                      \
    return reinterpret_cast<Result(*) Params>(slots[SlotIndex(byte)]) Args;       \
  }
#define SERVICE_PRINTF(byte, Name, contract)                                      \
  void Name(const char* format) const {                                           \
    reinterpret_cast<DebugPrintfFn>(slots[SlotIndex(byte)])(format);              \
  }                                                                               \
  void Name(const char* format, int32_t value) const {                            \
    reinterpret_cast<DebugPrintfFn>(slots[SlotIndex(byte)])(format, value);       \
  }
#include "engine/services.def"
#undef SERVICE
#undef SERVICE_PRINTF
};
static_assert(offsetof(HostServices, scratchPosition) == 128);
static_assert(offsetof(HostServices, probePositionA) == 144);
static_assert(offsetof(HostServices, probePositionB) == 160);
static_assert(offsetof(HostServices, scratchFrame) == 192);
static_assert(offsetof(HostServices, eventVersion) == 224);
static_assert(offsetof(HostServices, variables) == 232);
static_assert(offsetof(HostServices, slots) == ServiceTableStart);
static_assert(sizeof(ServiceSlot) == 4);

// Every service at its byte offset, for code that walks the table (the stand-in engine, tests).
enum class Service : int {
#define SERVICE(byte, Name, Result, Params, Args, contract) Name = byte,
#define SERVICE_PRINTF(byte, Name, contract) Name = byte,
#include "engine/services.def"
#undef SERVICE
#undef SERVICE_PRINTF
};

}  // namespace engine
