// The least the stand-in engine knows of the game's levels beyond what the scripts look up, so
// that a patient play walks the main road: who must live, the order in which the players cross
// a unit's trigger volumes where the order the scripts ask in would skip part of the road,
// placements that stand at one spot, scripted paths that go past "finished", objects that only
// the scripts bring into the level, what using an object gives, and the entities a unit's
// scripts search its trigger table for. Units keep none of this; it is level data.
#pragma once

#include <cstdint>
#include <span>

#include "engine/codes.h"

namespace sim {

// A friend, hostage or story character: each has a mission-failure watch or a friendly-death
// report, so the main road never lets one die or vanish (the scripts may still remove one).
struct KeptAliveObject {
  int32_t unit;  // a unit whose scripts watch or name it
  int32_t object;
  const char* who;
};
std::span<const KeptAliveObject> KeptAliveObjects();
bool KeptAlive(int32_t object);

// A boss beaten part by part: the players shoot its parts' hit points down while the scripts
// leave them vulnerable, but never kill or remove the object itself (its scripts do that once
// the last part is down). It is busy with each state it is sent until it has flown it.
bool FoughtByParts(int32_t object);

// How a boss fought by its parts comes into the fight: from the start, or only once the scripts
// have sent it its entrance state (MsgSetObjectState); and whether its parts are hurt only once
// the scripts have made them vulnerable ("INVU" 0 sent), a part never made either being shut.
struct PartsBoss {
  int32_t unit;
  int32_t object;
  int32_t entranceState;  // NoState: fought from the start
  bool shutUntilOpened;
};
// The boss fought by its parts that `object` is; null for any other object.
const PartsBoss* PartsBossOf(int32_t object);

// Armour hung on a boss fought by its parts, whose own hit points (ObjectAttribute 123) its
// unit's scripts read and count: it stands with `hitPoints`, and once its boss is in the fight
// the players wear it down to `worn`, but only while the unit's variable `gate` is 1 (while the
// scripts count the damage).
struct ArmourPlate {
  int32_t unit;
  int32_t object;
  int32_t boss;
  int32_t hitPoints;
  int32_t worn;
  int32_t gate;
};
// The armour plate that `object` is; null for any other object.
const ArmourPlate* ArmourPlateOf(int32_t object);

// A named part of a boss fought by its parts and the hit points it has when the boss is placed,
// before its scripts load any (a tank's guns: the players cannot shoot a part down before it
// stands at full strength).
struct StartingPart {
  const char* part;
  int32_t hitPoints;
};
std::span<const StartingPart> StartingPartsOf(int32_t object);

// A boss fought in phases, its hit points (ObjectAttribute 123) watched by its unit's scripts: it
// stands with `hitPoints` until the scripts let it loose (send it an AI mode); then the players
// wear it down to `worn`, and kill it only once the scripts have sent it `lastAiMode`, the AI mode
// of its last phase. A boss whose last phase begins with another order (`lastOrder`, such as a
// shield switched on by MsgTurretActivate) is let loose by that order alone, and is shot down
// as a boss's part is, before anything else. Killed, its hit points are exactly 0.
struct PhasedBoss {
  int32_t unit;
  int32_t object;
  int32_t hitPoints;
  int32_t worn;
  int32_t lastAiMode;
  uint32_t lastOrder = engine::MsgSetAiMode;
};
// The boss fought in phases that `object` is; null for any other object.
const PhasedBoss* PhasedBossOf(int32_t object);

// The trigger volumes of `unit` that the players walk through on the main road, in that order;
// the unit's other volumes are never entered. Empty where every volume the scripts ask about is
// walked through in the order they first ask.
std::span<const int32_t> WalkOrder(int32_t unit);

// Whether a partner standing outside any unit at the start of a play walks into `unit` with the
// other player on their first walk through one of its volumes: a unit whose scripts wait for both
// players but never pull a lagging partner in themselves.
bool PartnerWalksIn(int32_t unit);

// A co-op gate: the volume by a unit's entrance where the two players of a co-op session meet
// before the way on opens to them both (the first of the gate's two volumes). Single play never
// waits there. In a co-op session both players walk into it together ahead of any other volume
// of the unit, whatever the unit's walk order.
bool CoopGate(int32_t unit, int32_t volume);

// The placement of `unit` whose spot placement `object` shares (itself for most placements).
int32_t SpotOf(int32_t unit, int32_t object);

// The scripted state (ObjectAttribute 237) an object's scripted path ends in: 2, "finished",
// for most objects.
int32_t FinalScriptedState(int32_t object);

// The scripted state `object` reports once it has done what the last order it was sent
// (`message`, MsgSetObjectState or MsgRequestState, with `value`) told it to do, such as a crane
// arrived at a level; 0 where its path ends as FinalScriptedState says.
int32_t ReportedState(int32_t object, uint32_t message, int32_t value);

// Whether a player walks up to `object` once the scripts have brought it in and wait on its
// scripted state (a hack terminal worked by hand). Such an object reports nothing of itself: its
// scripted state changes only as ReportedState gives it for what it is sent.
bool WalkedUpTo(int32_t object);

// Whether `object` is placed in its unit's level but not there until the unit's scripts spawn
// it (most placed objects are there from the start).
bool SpawnedByScripts(int32_t object);

// Whether `object` is an enemy placed in its unit's level, there to be fought though the unit's
// scripts never spawn it nor send it anything (they only ask whether it is down).
bool PlacedEnemy(int32_t object);

// Whether `object` is a character alerted to the players (ObjectAttribute 246 is 1) from the
// moment the scripts bring it in, such as a spotter who calls in a mortar while he sees them.
bool AlertedOnArrival(int32_t object);

// Whether `object` is an enemy the players fight even while their weapons are taken away.
bool FoughtBareHanded(int32_t object);

// The entities of a unit's trigger table that its scripts search it for.
struct KnownEntity {
  int32_t unit;
  int32_t entityId;
  uint32_t emitterHandle;
  const char* what;
};
std::span<const KnownEntity> LevelEntities();

// What using an object gives: the use state (ObjectAttribute 238) it reports once used, and the
// object state (MsgSetObjectState) it must be in to be used at all, such as a prompt shown on it.
struct Use {
  int32_t useState;     // 1, "used", for most objects
  int32_t usableState;  // NoState: usable in any state
  bool shotAt = false;  // used only by a cannon's shot: once a cannon is ordered to attack it
  // usableState is the state the object was last asked for (MsgRequestState), not the state it
  // was set to: a machine the scripts ask to stand ready
  bool onRequest = false;
  // Reached only once the scripts have set object `afterObject` to `afterState` (the last state
  // it was sent), such as a switch beyond a gate; 0: reached from the start.
  int32_t afterObject = 0;
  int32_t afterState = -1;
};
inline constexpr int32_t NoState = -1;
Use UseOf(int32_t object);

// The trigger volume of `unit` a player must stand in for `button` to do anything there (a lift
// worked from inside it); 0 for a button pressed anywhere.
int32_t ButtonSpotOf(int32_t unit, int32_t button);

// A trigger volume the players walk into only once the scripts have set an object to a state
// (MsgSetObjectState, or the order given), the last the object was sent: an exit reached only as
// what comes before it in the level is over.
struct ReachedAfter {
  int32_t unit;
  int32_t volume;
  int32_t object;
  int32_t state;
  // the order whose last value sent to the object is `state`, such as a turret's weapon armed
  uint32_t order = engine::MsgSetObjectState;
};
// What must come before the players walk into volume `volume` of `unit`; null when nothing must.
const ReachedAfter* ReachedAfterOf(int32_t unit, int32_t volume);

// A tram. At a station the players board it by using it, which takes them out of the unit, so
// they board it only once nothing else there is left to do. On a ride it carries them through
// the volumes of its legs in order: a leg begins when the scripts send the tram the leg's state
// (MsgSetObjectState), and the tram stops at the end of a leg until they send the next.
struct TramLeg {
  int32_t state;
  std::span<const int32_t> volumes;
};
struct TramRide {
  int32_t unit;
  int32_t tram;
  std::span<const TramLeg> legs;
};
bool IsTram(int32_t object);
// The ride that carries the players through volume `volume` of `unit`; null for a volume they
// walk into.
const TramRide* RideThrough(int32_t unit, int32_t volume);
// The leg of `tram`'s ride that state `state` begins: its index, or -1 for none.
int32_t TramLegBegunBy(int32_t tram, int32_t state);

}  // namespace sim
