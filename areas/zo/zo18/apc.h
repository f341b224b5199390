// The armoured vehicle (APC) of zo18 and the level objects its fight uses, shared by the unit
// and its procedures.
#pragma once

#include "frame/unit.h"

namespace zo {

using engine::Word;
using frame::Var;

// The APC: every attachment hangs on it, every behaviour is sent to it.
inline constexpr int32_t Apc = 1755;
inline constexpr int32_t ApcUnit = engine::unit::zo18;

// An object or marker of the APC's unit, as a procedure parameter.
constexpr Word ApcUnitRef(int32_t n) { return frame::UnitObjectRef(ApcUnit, n); }

// The mines spawned at arrival and laid by the mine layer.
inline constexpr int32_t Mines[] = {1746, 1747, 1748, 1749, 1750, 1751, 1752, 1753};
inline constexpr int32_t BackLeftDoor = 1761;
inline constexpr int32_t BackRightDoor = 1762;
inline constexpr int32_t HatchLeft = 1770;  // the mine-layer hatch: 1 open, 0 closed, 2 destroyed
inline constexpr int32_t HatchRight = 1771;
// The APC-mounted mortar objects and the mortar sequence objects.
inline constexpr int32_t MountedMortars[] = {1773, 1774, 1775, 1776, 1777};
inline constexpr int32_t MortarShells[] = {1756, 1757, 1758, 1759, 1760};
// The turret objects on the APC, one per turret part.
inline constexpr int32_t TurretObjects[] = {1781, 1782, 1783};
inline constexpr int32_t BehaviourMarker = 1764;  // hung on the APC anew by every behaviour

// The APC's named parts and the door-open states.
inline constexpr const char* MineLayerPart = "ml";
inline constexpr int32_t DoorsOpen = 1;
inline constexpr int32_t DoorsClosed = 2;
inline constexpr int32_t DoorsDestroyed = 99;  // MsgRequestState

// The APC's requests (MsgRequestState) of the squad, home and mortar behaviours; its other
// behaviours are states (MsgSetObjectState) named by the behaviour ids.
inline constexpr int32_t SquadRequest = 2;
inline constexpr int32_t HomeRequest = 3;
inline constexpr int32_t MortarRequest = 4;
inline constexpr int32_t EntranceState = 11;

// The procedures that take the APC.
struct ApcParams {
  Word apc;
};

// The behaviour marker hung on the APC at a mount, waited for like any attachment.
inline bool MarkBehaviour(engine::HostServices* S, int32_t mount) {
  return frame::AttachObjectToMount(S, BehaviourMarker, Apc, mount);
}

}  // namespace zo
