// The level knowledge of the stand-in engine, chapter by chapter.
#include "sim/level_knowledge.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/codes.h"

namespace sim {
namespace {

using namespace engine::unit;

constexpr KeptAliveObject keptAlive[] = {
    // chapter 1: the instructor KX, one object per stretch of the training ground
    {su1, 3799, "KX"},
    {su2, 3799, "KX"},
    {su3, 3864, "KX"},
    {su4, 3905, "KX"},
    {su5, 3940, "hostage, friendly character 0"},
    {su5, 3942, "hostage, friendly character 1"},
    {su6, 3994, "KX"},
    {su7, 4000, "KX"},
    {su8, 4040, "KX"},
    // chapter 2
    {em1, 9, "hostage, friendly character 0"},
    {em1, 10, "hostage, friendly character 1"},
    {em1, 11, "hostage, friendly character 2"},
    {em1, 12, "hostage, friendly character 3"},
    {em2, 82, "hostage, friendly character 4"},
    {em2, 83, "hostage, friendly character 5"},
    {em2, 84, "hostage, friendly character 6"},
    {em10, 492, "the guard of the moral choice"},
    {em11, 538, "PELLOW"},
    {em12, 563, "PELLOW"},
    {em95, 616, "PELLOW"},
    {em13, 622, "PELLOW"},
    {em14, 711, "hostage, friendly character 9"},
    {em14, 712, "hostage, friendly character 10"},
    {em14, 713, "hostage, friendly character 11"},
    // chapter 3
    {zo2, 935, "hostage, friendly character 0"},
    {zo2, 936, "hostage, friendly character 1"},
    {zo2, 937, "hostage, friendly character 2"},
    // chapter 4
    {ho5, 1995, "QO"},
    {ho7, 2045, "hostage, friendly character 0"},
    {ho7, 2046, "hostage, friendly character 1"},
    {ho7, 2047, "hostage, friendly character 2"},
    {ho7, 2048, "captive, friendly character 3"},
    {ho7, 2049, "captive, friendly character 4"},
    {ho7, 2053, "civilian, friendly character 5"},
    {ho7, 2054, "civilian, friendly character 6"},
    {ho7, 2055, "civilian, friendly character 7"},
    {ho7, 2056, "civilian, friendly character 8"},
    {ho7, 2057, "civilian, friendly character 9"},
    {ho12, 2246, "LORM, freed and running in after the breach"},
    {ho12, 2286, "LORM, from the first fetch on"},
    {ho13, 2342, "LORM, joining the players"},
    {ho13, 2343, "LORM, on his errand and at the choice"},
    {ho14, 2372, "LORM, riding the elevator"},
    {ho15, 2397, "LORM, on the cabinet floor"},
    {ho99, 2412, "QO"},
    {ho99, 2416, "LORM, in the story room if he was spared"},
    // chapter 5
    {ma1, 2498, "hostage, friendly character 10"},
    {ma1, 2499, "hostage, friendly character 11"},
    {ma3, 2668, "hostage, friendly character 12"},  // saved on the street
    {ma3, 2670, "hostage, friendly character 13"},
    {ma7, 2873, "DRAVELK"},
    {ma7, 2864, "the guard of ma7's opening, removed by its cinematic"},
    {ma8, 2873, "DRAVELK"},
    {ma9, 2973, "DRAVELK"},
    {ma10, 3042, "DRAVELK"},
    {ma11, 3051, "DRAVELK"},
    {ma99, 3269, "DRAVELK"},
    // chapter 6
    {te1, 3325, "hostage, friendly character 17"},
    {te1, 3326, "hostage, friendly character 18"},
    {te1, 3327, "hostage, friendly character 19"},
    {te1, 3328, "hostage, friendly character 20"},
};

// su3: the alarms' volume before the one where KX is held back near the mine. Off the road: the
// friendly-fire and reminder volumes, and the alarm-sound volume, which only matters while the
// alarms still stand (the players destroy them first).
constexpr int32_t su3Walk[] = {705, 709, 706};
// su7: KX's first line, the beacon dialogue, then the two gunner fights, the first gunners'
// camera between them.
constexpr int32_t su7Walk[] = {746, 743, 740, 744, 741};
// su11: the gunners, then the explosion that brings the heavy, then the exit.
constexpr int32_t su11Walk[] = {765, 768, 766, 769};

// em2: the street from the rocket run to the second mortar strike. Off the road: the
// fall-recovery volume, which only a player who falls off the street enters.
constexpr int32_t em2Walk[] = {11, 13, 10, 21, 12, 14, 9, 19, 17, 16};
// em10: the arrow's volume, the guard scene, then the lift. Off the road: the camera zones.
constexpr int32_t em10Walk[] = {102, 100, 98};
// em14: the first hostage stage's volume before the second's, then the shields and the gate.
constexpr int32_t em14Walk[] = {132, 133, 134, 131};
// em4: the street through its three mortar strikes, then both bomb windows before the exit.
constexpr int32_t em4Walk[] = {33, 37, 34, 38, 35, 36, 39, 42, 43, 40};
// zo6: the captain's fight, then the drive-by and the flankers' volume, then the armoured
// vehicle's set-up and its soldiers (the music follows that order).
constexpr int32_t zo6Walk[] = {209, 212, 213, 214, 210, 211};

// zo7: the dealer's volume, then the one that releases him as the players move on, then the
// exit to zo8.
constexpr int32_t zo7Walk[] = {219, 218, 221};

// zo17: after the boost the vent, then the first fight, the fight at volume 290 and the last
// three fights' volumes in turn.
constexpr int32_t zo17Walk[] = {289, 293, 290, 294, 295, 296};
// ho12: the first fight, the second (with LORM), then, past the two fetches' door, the last
// fight. Off the road: the entry camera's volume.
constexpr int32_t ho12Walk[] = {392, 390, 393};
// ho13: the entry, the two fights, the morality room and the way to the elevator.
constexpr int32_t ho13Walk[] = {397, 398, 396, 399, 400};
// ho15: the first wave's volume. Off the road: the camera zones and the two rooms' music volumes.
constexpr int32_t ho15Walk[] = {407};

// ho11: the locker's talk, then the first section's fight and the two characters of volume 384,
// and past gate 1 the second section's two fights. Off the road: the camera zones.
constexpr int32_t ho11Walk[] = {387, 383, 384, 385, 386};

// zo18: the armoured vehicle's entrance, then the exit to zo19. Off the road: the camera zones.
constexpr int32_t zo18Walk[] = {303, 306};

// te10: the entry cut-in's volume, then the siege's. Off the road: the camera zones.
constexpr int32_t te10Walk[] = {652, 653};

// te7: the dealer's casual line by his stand, then the way out past him, which closes him.
constexpr int32_t te7Walk[] = {640, 638};

// te1: the dealer's banter by the start, then the street: the first takers and the first
// execution wave, the second taker and the second wave, the heavy and the ambush, the last
// camera, the music's volume and the dealer's unloading as the players leave.
constexpr int32_t te1Walk[] = {593, 585, 586, 591, 587, 590, 588, 589, 594, 584};

// te2: the first attack, the middle attack with the spotlights, the street's three cameras
// beyond it, then the final attacker.
constexpr int32_t te2Walk[] = {603, 598, 599, 600, 601, 602};

// ma1: the dealer's greeting by the start, the searchlight yard with the partner's markers and
// the arrow, the heavy at its end, the way back, then the hostage room: the takers come in with
// the rescues at 422, and only then the volume that starts their countdowns, so the hostages are
// freed and the takers down before either can shoot; the last camera and the music's volume on
// the way to ma2.
constexpr int32_t ma1Walk[] = {433, 418, 423, 424, 425, 426, 427, 429, 430,
                               419, 432, 422, 420, 421, 431};

// ma5: the first fight, past gate 1 the hallway fight, the second
// hall, the last area and the way out of it, then the final fight before gate 2.
constexpr int32_t ma5Walk[] = {472, 470, 473, 471, 476, 474};

// ma6: the fight's volume, then the reinforcements'. Off the road: the camera zones.
constexpr int32_t ma6Walk[] = {481, 483};
// ma7: DORVA's path wakes its three groups, KETH's path its three. Off the road: the camera
// zones and the terrain fades.
constexpr int32_t ma7Walk[] = {518, 519, 520, 521, 522, 523};

// ma12: the dealer's line by the start, the arrow, the perimeter, the safe side beyond it, the
// dealer's unloading and the exit. Off the road: 558, the far side's camera zone.
constexpr int32_t ma12Walk[] = {562, 559, 560, 557, 556, 561};

// ma15: the volume that brings the jet in, then the music's. Off the road: the four zone volumes
// that only steer the partner.
constexpr int32_t ma15Walk[] = {570, 571};

// ma99: past DRAVELK's volume, which sends him off, to the exit.
constexpr int32_t ma99Walk[] = {581, 580};

struct Walk {
  int32_t unit;
  std::span<const int32_t> volumes;
};
constexpr Walk walks[] = {
    {su3, su3Walk}, {su7, su7Walk},   {su11, su11Walk}, {em2, em2Walk},
    {em4, em4Walk}, {em10, em10Walk}, {em14, em14Walk}, {zo6, zo6Walk},
    {zo7, zo7Walk}, {zo17, zo17Walk}, {zo18, zo18Walk}, {ho11, ho11Walk},
    {ho12, ho12Walk}, {ho13, ho13Walk}, {ho15, ho15Walk}, {ma1, ma1Walk}, {ma5, ma5Walk},
    {ma6, ma6Walk}, {ma7, ma7Walk}, {ma12, ma12Walk}, {ma15, ma15Walk}, {ma99, ma99Walk},
    {te1, te1Walk}, {te2, te2Walk}, {te7, te7Walk}, {te10, te10Walk},
};

constexpr int32_t partnerWalksIn[] = {
    ho12,  // the breach of LORM's floor waits for both players
    ho13,  // LORM joins only with both players on the floor
    ma9,   // DRAVELK walks in only with both players in the hall
    te5,   // the hand-over to te6 waits for both players in the unit
};

// The co-op gates, each by its first volume.
struct GateVolume {
  int32_t unit;
  int32_t volume;
};
constexpr GateVolume coopGates[] = {
    {su2, 696},  {su3, 712},  {su4, 724},  {su5, 734},  {su7, 747},  {em9, 88},
    {em96, 92},  {zo2, 159},  {zo3, 170},  {zo4, 187},  {zo5, 205},  {zo6, 215},
    {zo11, 249}, {ho2, 332},  {ma2, 441},  {ma3, 452},  {ma5, 477},
};

struct SharedSpot {
  int32_t unit;
  int32_t object;
  int32_t spot;  // the placement it stands by
};
constexpr SharedSpot sharedSpots[] = {
    {su3, 3874, 3870},   // the mine lies where KX is held back
    {su8, 4039, 4038},   // where su7 sees KX arrive in su8: his destination there
    {su11, 4106, 4107},  // the heavy's position mark: his destination
    {em2, 89, 94},       // the shield pickup lies by player one's start
    {zo1, 823, 808},     // the patrollers' way out of the street: their destination
    {zo1, 822, 811},     // the second armoured vehicle's place: its last destination
    {ho7, 2033, 2023},   // the civilians' arrival mark stands by the end of their run
    {ho12, 2247, 2259},  // where LORM counts as arrived in the second fetch: where he is sent
    {ho13, 2306, 2316},  // where LORM counts as arrived on his errand: where he is sent
    {ho13, 2307, 2318},
};

struct ScriptedPath {
  int32_t unit;
  int32_t object;
  int32_t finalState;
};
constexpr ScriptedPath longPaths[] = {
    {su3, 3866, 3},  // the device that revives KX after the mine: 3 once he is up again
};

struct StateReport {
  int32_t unit;
  int32_t object;
  uint32_t message;
  int32_t value;
  int32_t reported;
};
constexpr StateReport reports[] = {
    // em13's crane: arrived at the second level, at the third, at the bottom
    {em13, 623, engine::MsgSetObjectState, 2, 12},
    {em13, 623, engine::MsgSetObjectState, 3, 13},
    {em13, 623, engine::MsgSetObjectState, 6, 16},
    // em12's turret terminal: shown near, the player at it uses it (3); asked to run its hack
    // sequence, it is over (2)
    {em12, 565, engine::MsgSetObjectState, 2, 3},
    {em12, 565, engine::MsgRequestState, 1, 2},
    // zo4's turret terminal, likewise
    {zo4, 1075, engine::MsgSetObjectState, 2, 3},
    {zo4, 1075, engine::MsgRequestState, 1, 2},
    // te11's turret terminal, likewise
    {te11, 3726, engine::MsgSetObjectState, 2, 3},
    {te11, 3726, engine::MsgRequestState, 1, 2},
};

struct PlacedObject {
  int32_t unit;
  int32_t object;
};
constexpr PlacedObject spawnedByScripts[] = {
    {em2, 89},    // the shield pickup, left at the end of the helicopter arrival
    {em11, 539},  // the rescue device, fastened to PELLOW once his guards are down
    {em13, 620},  // the crane's control, brought in at the end of PELLOW's talk
    {em13, 621},  // the exit prompt, brought in at the bottom
    {zo6, 1208},  // the captain, brought in with his waves
    {zo6, 1209},  // brought in with the armoured vehicle's soldiers
    {zo6, 1215},  // the armoured vehicle and the two objects on its mounts
    {zo6, 1216},
    {zo6, 1217},
    {zo6, 1218},  // the drive-by
    {zo17, 1697},  // the zoo worker, brought in once the last fights are won
    {ho4, 1973},   // brought in on the players' arrival
    {ho4, 1959},   // the C4 point, placed once the tower has been shown
    {ho4, 1974},   // the harrier, brought in at its volume
    {ho7, 2045},   // the three hostages, brought in when the room is breached
    {ho7, 2046},
    {ho7, 2047},
    {ho7, 2053},   // the five civilians, each brought in as it starts its run
    {ho7, 2054},
    {ho7, 2055},
    {ho7, 2056},
    {ho7, 2057},
    {ho11, 2198},  // the two characters of ho11's volume 384, who hold gate 1 shut
    {ho11, 2199},
    {ho11, 2214},  // the two characters of ho11's final fight, who hold gate 3 shut
    {ho11, 2213},
    {ho12, 2246},  // LORM, brought in with the second fight
    {ho12, 2283},  // the rescue prompt, once the fights are won
    {ho12, 2284},  // the first fetch's prompt, once LORM has run in after the breach
    {ho12, 2286},  // LORM again, halfway through the first fetch
    {ho12, 2287},  // brought in at the end of the first fetch
    {ho12, 2285},  // the second fetch's prompt, once the last fight is won
    {ho12, 2281},  // the money, brought in at the end of the second fetch
    {ho13, 2342},  // LORM, brought in once the second fight is won
    {ho13, 2343},  // LORM again, halfway through his errand
    {ho13, 2340},  // the errand's interaction, once LORM has run in after the breach
    {ho13, 2341},  // the morality moment's interaction, once LORM is in the room
    {ho13, 2327},  // the morality room's two placements
    {ho13, 2328},
    {ho14, 2372},  // LORM, brought on board once both players are in, if he was spared
    {ho15, 2397},  // LORM again, brought in on the cabinet floor
    {ho15, 2393},  // the cabinet, placed once the first wave is cleared
    {te13, 3763},  // the bodyguard, placed as the players come in
    {te13, 3764},  // the finale's use point, placed once the bodyguard is down
    {te13, 3765},  // the captain, placed in the bodyguard's second phase
    {ma4, 2692},   // the bulldozer, placed once the third group of waves is cleared
    {ma5, 2732},   // the switch of gate 1, placed once the first fight is won
    {ma5, 2733},   // the switch of gate 2, placed once the final fight is won
    {ma6, 2792},   // the door console, placed once the room's three waves are cleared
    {ma7, 2876},   // the sides' lamps and the cinematic's cast, brought in on arrival
    {ma7, 2877},
    {ma7, 2871},
    {ma7, 2872},
    {ma7, 2873},
    {ma7, 2864},
    {ma7, 2861},   // DORVA's side, woken by its volumes
    {ma7, 2862},
    {ma7, 2863},
    {ma7, 2865},   // KETH's side, woken by its volumes
    {ma7, 2866},
    {ma7, 2867},
    {ma7, 2869},   // the two door consoles, placed once their sides are cleared
    {ma7, 2870},
    {ma8, 2933},   // the locker, placed once the partner is out and again after each arming
    {ma8, 2934},   // the console of DRAVELK's barrier, placed at the first arming
    {ma10, 3042},  // DRAVELK, placed on board as the ride starts
    {ma9, 2973},   // DRAVELK, walking in once both players are in the hall
    {ma9, 2967},   // the laser-door console, placed once charge A is set and DRAVELK is in
    {ma9, 2968},   // the input-code panels left by charges B, C and D
    {ma9, 2970},
    {ma9, 2969},
    {ma11, 3051},  // DRAVELK, brought over from ma10 as the players come in
    {ma11, 3050},  // the first code console, placed once charge one is set
    {ma11, 3053},  // the last code console, placed once charge two is set
    {ma12, 3163},  // the perimeter's turrets, placed as the players come in
    {ma12, 3164},
    {ma12, 3157},  // the dealer, set out once the turrets are placed
    {ma15, 3199},  // the jet, brought in at volume 570
};

constexpr PartsBoss bosses[] = {
    {em7, 344, NoState, false},   // the helicopter of the street fight: its four pods
    {em15, 746, NoState, false},  // the helicopter of the arena: pods, gun, then cockpit
    // zo18's armoured vehicle, in the fight from its entrance (state 11): three turrets, and the
    // mine layer "ml" hurt only while its hatch is open
    {zo18, 1755, 11, true},
    {ho16, 2459, NoState, false},  // the tank: right side, left side, rocket parts, engine
    // ma15's jet, in the fight from its first pivot (state 60), once its intro is flown: rocket
    // pods and lasers, then the engines, hurt only once the scripts make them vulnerable
    {ma15, 3199, 60, true},
};

constexpr ArmourPlate armour[] = {
    // zo18's back doors: one pool of 4000 counted while backdoorsvulnerable (1563) is 1; one door
    // worn from 5000 to 1 spends it (a door read at 0 would count nothing)
    {zo18, 1761, 1755, 5000, 1, 1563},
    {zo18, 1762, 1755, 5000, 1, 1563},
};

// ho16's tank: its guns, rocket parts and engine at the hit points its set-up loads into them.
constexpr StartingPart ho16TankParts[] = {
    {"S11", 3200}, {"L1", 3200}, {"S12", 3200}, {"S22", 3200}, {"L2", 3200},
    {"S21", 3200}, {"G32", 3200}, {"G31", 3200}, {"ENG", 4000},
};
struct BossParts {
  int32_t unit;
  int32_t object;
  std::span<const StartingPart> parts;
};
constexpr BossParts startingParts[] = {
    {ho16, 2459, ho16TankParts},
};

constexpr PhasedBoss phasedBosses[] = {
    // te13's bodyguard: below 2000 he changes behaviour twice; finished in his third phase
    {te13, 3763, 6000, 1500, 25},
    // ho16's two shields on the tank: shot down once the rocket parts are gone and the scripts
    // switch them on
    {ho16, 2447, 800, 800, 0, engine::MsgTurretActivate},
    {ho16, 2448, 800, 800, 0, engine::MsgTurretActivate},
};

constexpr PlacedObject walkedUpTo[] = {
    {em12, 565},  // the turret's hack terminal
    {zo4, 1075},  // the turret's hack terminal
    {te11, 3726},  // the turret's hack terminal
};

constexpr PlacedObject placedEnemies[] = {
    {em12, 569},  // the two gunners by the turret, fought once the partner is back
    {em12, 570},
};

// Enemies the players fight without their weapons (with their fists), where a unit takes the
// weapons away: ma7's guards on both paths.
constexpr PlacedObject foughtBareHanded[] = {
    {ma7, 2861}, {ma7, 2862}, {ma7, 2863}, {ma7, 2865}, {ma7, 2866}, {ma7, 2867},
};

constexpr PlacedObject alertedOnArrival[] = {
    {te10, 3657},  // the four characters of the siege's second stage, who call the mortar
    {te10, 3658},  // down on player one
    {te10, 3659},
    {te10, 3660},
};

struct UsedObject {
  int32_t unit;
  int32_t object;
  Use use;
};
constexpr UsedObject uses[] = {
    {em1, 17, {2, 3}},    // the breach door: used while its co-op prompt shows, it is breached
    {ho7, 2059, {2, 3}},  // likewise ho7's door to the hostage room
    {ho12, 2290, {2, 3}},  // likewise ho12's door, breached once LORM is free
    {ho13, 2344, {2, 3}},  // likewise ho13's door to the room LORM runs into
    {em11, 540, {2, 3}},  // likewise the door to PELLOW
    {em12, 561, {1, 3}},  // the alley-oop: used while its co-op prompt shows
    {zo17, 1696, {1, 3}},  // likewise
    // ho11's generator, beyond gate 2: reached once the gate's object is back in state 1, 600.0
    // after the gate opened
    {ho11, 2229, {1, NoState, false, false, 2237, 1}},
    {ho16, 2449, {1, NoState, true}},  // ho16's two pillars, hit by the tank's cannon
    {ho16, 2465, {1, NoState, true}},
    // ma4's bulldozer: asked to stand ready (2) while both players are up, it is driven into the
    // cover (6)
    {ma4, 2693, {6, 2, false, true}},
    // ma11's second code console: beyond the first code console's beams, reached once that
    // console's work is done and its marker 3104 shown
    {ma11, 3052, {1, NoState, false, false, 3104, 0}},
};

struct ButtonSpot {
  int32_t unit;
  int32_t button;
  int32_t volume;
};
constexpr ButtonSpot buttonSpots[] = {
    {em10, engine::ButtonLift, 98},  // the lift to em11, worked from inside it
};

// The station trams, boarded to ride on: zo9's to zo10, zo12's to zo13.
constexpr int32_t stationTrams[] = {1269, 1407};

// zo10's tram: set going, it carries the players past the first spawns into the first fight;
// once that is won, into the next two fights; once the last is won, to the end of the ride.
constexpr int32_t zo10FirstLeg[] = {232, 233};
constexpr int32_t zo10SecondLeg[] = {234, 235};
constexpr int32_t zo10LastLeg[] = {236};
constexpr TramLeg zo10Legs[] = {{1, zo10FirstLeg}, {2, zo10SecondLeg}, {3, zo10LastLeg}};

// zo13's tram: a ride of four stages, states 5 to 8, with no volume on the way; each stage
// after the first is sent once the stage before it is won.
constexpr TramLeg zo13Legs[] = {{5, {}}, {6, {}}, {7, {}}, {8, {}}};

// zo14's tram: on its way to the last stop it carries the players through the music's volume.
constexpr int32_t zo14LastLeg[] = {260};
constexpr TramLeg zo14Legs[] = {{16, zo14LastLeg}};

constexpr TramRide rides[] = {
    {zo10, 1296, zo10Legs},
    {zo13, 1449, zo13Legs},
    {zo14, 1513, zo14Legs},
};

constexpr ReachedAfter reachedAfter[] = {
    // zo14's exit: off the tram, once object 1515 is set back to state 1 at the end of the ride
    {zo14, 261, 1515, 1},
    // ho5's exit to the elevator: once the introduction is over and object 1996 is back in
    // state 1, 600.0 after it
    {ho5, 346, 1996, 1},
    // ho11's second section: beyond gate 1, once its last object is back in state 1, 600.0
    // after the gate opened
    {ho11, 385, 2236, 1},
    // ho7's third hallway section: past the room, once its door has been breached open
    {ho7, 355, 2059, 1},
    {ho7, 356, 2059, 1},

    // zo18's exit to zo19: once the armoured vehicle's end is over, its last object set to 0
    {zo18, 306, 1769, 0},

    // ma11's volumes 551 and 552, beyond the second code console's beams: once its work is done
    // and its marker 3105 shown
    {ma11, 551, 3105, 0},
    {ma11, 552, 3105, 0},
    // ma12's safe side past the perimeter: once the countdown has armed the turrets (the
    // second's weapon B on)
    {ma12, 557, 3164, 1, engine::MsgTurretWeaponB},
};

constexpr KnownEntity entities[] = {
    {em1, 39, 1, "the radio's emitter"},
    {ho1, 1857, 3, "the radio's emitter"},
    {te1, 3324, 2, "the radio's emitter"},
    {ma5, 2758, 4, "gate 1's laser emitter"},
    {ma5, 2759, 5, "gate 2's laser emitter"},
    {ma6, 2817, 4, "the room's emitter"},
    {ma8, 2945, 6, "the partner's laser barrier emitter"},
    {ma8, 2944, 7, "DRAVELK's laser barrier emitter"},
    {ma9, 3012, 4, "the laser door's emitter"},
    {ma9, 3019, 5, "the last barrier's laser emitter"},
    {ma9, 3015, 6, "the hallway's laser emitter"},
    {ma9, 3018, 7, "the second barrier's laser emitter"},
    {ma9, 3022, 8, "the hall's set-up emitter"},
    {ma11, 3095, 6, "a hallway laser's emitter"},
    {ma11, 3097, 7, "a hallway laser's emitter"},
    {ma11, 3100, 8, "a hallway laser's emitter"},
    {ma11, 3101, 9, "a hallway laser's emitter"},
    {ma12, 3162, 6, "the perimeter's emitter"},
};

// What the tables above say of one object, gathered for a look-up on every question asked.
struct ObjectFacts {
  bool keptAlive = false;
  bool foughtByParts = false;
  bool walkedUpTo = false;
  bool spawnedByScripts = false;
  bool placedEnemy = false;
  bool alertedOnArrival = false;
  bool foughtBareHanded = false;
  int32_t finalScriptedState = 2;
  Use use{1, NoState};
  const PhasedBoss* phasedBoss = nullptr;
  const PartsBoss* partsBoss = nullptr;
  const ArmourPlate* armourPlate = nullptr;
};

const ObjectFacts& FactsOf(int32_t object) {
  static const std::unordered_map<int32_t, ObjectFacts> facts = [] {
    std::unordered_map<int32_t, ObjectFacts> f;
    for (const KeptAliveObject& k : keptAlive) f[k.object].keptAlive = true;
    for (const PartsBoss& b : bosses) {
      f[b.object].foughtByParts = true;
      f[b.object].partsBoss = &b;
    }
    for (const ArmourPlate& a : armour) f[a.object].armourPlate = &a;
    for (const PlacedObject& p : walkedUpTo) f[p.object].walkedUpTo = true;
    for (const PlacedObject& p : spawnedByScripts) f[p.object].spawnedByScripts = true;
    for (const PlacedObject& p : placedEnemies) f[p.object].placedEnemy = true;
    for (const PlacedObject& p : alertedOnArrival) f[p.object].alertedOnArrival = true;
    for (const PlacedObject& p : foughtBareHanded) f[p.object].foughtBareHanded = true;
    for (const ScriptedPath& p : longPaths) f[p.object].finalScriptedState = p.finalState;
    for (const UsedObject& u : uses) f[u.object].use = u.use;
    for (const PhasedBoss& b : phasedBosses) f[b.object].phasedBoss = &b;
    return f;
  }();
  static const ObjectFacts none;
  auto it = facts.find(object);
  return it == facts.end() ? none : it->second;
}

}  // namespace

std::span<const KeptAliveObject> KeptAliveObjects() { return keptAlive; }

bool KeptAlive(int32_t object) { return FactsOf(object).keptAlive; }

std::span<const int32_t> WalkOrder(int32_t unit) {
  auto it = std::find_if(std::begin(walks), std::end(walks),
                         [unit](const Walk& w) { return w.unit == unit; });
  return it == std::end(walks) ? std::span<const int32_t>() : it->volumes;
}

bool PartnerWalksIn(int32_t unit) {
  return std::find(std::begin(partnerWalksIn), std::end(partnerWalksIn), unit) !=
         std::end(partnerWalksIn);
}

bool CoopGate(int32_t unit, int32_t volume) {
  return std::any_of(std::begin(coopGates), std::end(coopGates),
                     [&](const GateVolume& g) { return g.unit == unit && g.volume == volume; });
}

int32_t SpotOf(int32_t unit, int32_t object) {
  auto it = std::find_if(std::begin(sharedSpots), std::end(sharedSpots),
                         [&](const SharedSpot& s) { return s.unit == unit && s.object == object; });
  return it == std::end(sharedSpots) ? object : it->spot;
}

int32_t FinalScriptedState(int32_t object) { return FactsOf(object).finalScriptedState; }

int32_t ReportedState(int32_t object, uint32_t message, int32_t value) {
  auto it = std::find_if(std::begin(reports), std::end(reports), [&](const StateReport& r) {
    return r.object == object && r.message == message && r.value == value;
  });
  return it == std::end(reports) ? 0 : it->reported;
}

bool WalkedUpTo(int32_t object) { return FactsOf(object).walkedUpTo; }

bool SpawnedByScripts(int32_t object) { return FactsOf(object).spawnedByScripts; }

bool FoughtByParts(int32_t object) { return FactsOf(object).foughtByParts; }

bool PlacedEnemy(int32_t object) { return FactsOf(object).placedEnemy; }

bool AlertedOnArrival(int32_t object) { return FactsOf(object).alertedOnArrival; }

bool FoughtBareHanded(int32_t object) { return FactsOf(object).foughtBareHanded; }

Use UseOf(int32_t object) { return FactsOf(object).use; }

const PhasedBoss* PhasedBossOf(int32_t object) { return FactsOf(object).phasedBoss; }

const PartsBoss* PartsBossOf(int32_t object) { return FactsOf(object).partsBoss; }

const ArmourPlate* ArmourPlateOf(int32_t object) { return FactsOf(object).armourPlate; }

std::span<const StartingPart> StartingPartsOf(int32_t object) {
  auto it = std::find_if(std::begin(startingParts), std::end(startingParts),
                         [object](const BossParts& b) { return b.object == object; });
  return it == std::end(startingParts) ? std::span<const StartingPart>() : it->parts;
}

int32_t ButtonSpotOf(int32_t unit, int32_t button) {
  auto it = std::find_if(std::begin(buttonSpots), std::end(buttonSpots),
                         [&](const ButtonSpot& b) { return b.unit == unit && b.button == button; });
  return it == std::end(buttonSpots) ? 0 : it->volume;
}

std::span<const KnownEntity> LevelEntities() { return entities; }

const ReachedAfter* ReachedAfterOf(int32_t unit, int32_t volume) {
  const auto at = [&](const ReachedAfter& r) { return r.unit == unit && r.volume == volume; };
  auto it = std::find_if(std::begin(reachedAfter), std::end(reachedAfter), at);
  return it == std::end(reachedAfter) ? nullptr : it;
}

bool IsTram(int32_t object) {
  return std::find(std::begin(stationTrams), std::end(stationTrams), object) !=
             std::end(stationTrams) ||
         std::any_of(std::begin(rides), std::end(rides),
                     [object](const TramRide& r) { return r.tram == object; });
}

const TramRide* RideThrough(int32_t unit, int32_t volume) {
  for (const TramRide& ride : rides) {
    if (ride.unit != unit) continue;
    for (const TramLeg& leg : ride.legs) {
      if (std::find(leg.volumes.begin(), leg.volumes.end(), volume) != leg.volumes.end())
        return &ride;
    }
  }
  return nullptr;
}

int32_t TramLegBegunBy(int32_t tram, int32_t state) {
  for (const TramRide& ride : rides) {
    if (ride.tram != tram) continue;
    for (std::size_t leg = 0; leg < ride.legs.size(); ++leg) {
      if (ride.legs[leg].state == state) return static_cast<int32_t>(leg);
    }
  }
  return -1;
}

}  // namespace sim
