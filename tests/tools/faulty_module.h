// The faulty probe module: one unit, fault1, that on every tick makes the fault a store word
// asks for, so each of the soak's checks can be seen to catch its fault, and the unit's legal
// writes to be let through.
#pragma once

#include <cstdint>

namespace faulty {

inline constexpr const char* UnitName = "fault1";

// fault1's variables: which fault it makes, and how many ticks it made its legal writes on.
inline constexpr int32_t FaultVariable = 200;
inline constexpr int32_t LegalWritesVariable = 201;
// A store word that is no variable of fault1.
inline constexpr int32_t ForeignVariable = 3000;
// The objects, placement and volume the faults reach (fault1 runs as unit em3, number 4).
inline constexpr int32_t Object = 50;
inline constexpr int32_t Marker = 9;
inline constexpr int32_t Volume = 3;
// A slot between two services, with none behind it.
inline constexpr int SlotWithoutService = 272;

enum Fault : int32_t {
  None = 0,  // only writes the scripts may make
  PlayerUnit,
  UnitFlags,
  TraceFlags,
  ModeBit,
  ObjectFlag,
  ServiceRecord,
  VolumeFlags,
  PlacementPosition,
  ForeignVariableWrite,
  NoServiceCall,
  StrayPrint,
  OtherUnitsTrace,
  TraceWhileOff,
  PendingOverflow,
  Crash,
  Hang,
};

}  // namespace faulty
