// The co-op gates of the game in one table: every unit that holds the way on shut until both
// players stand together at its gate (multiplayergating), with the gate's two volumes, its
// co-op and gate terrain groups, its gate variable and what the unit's arrival waits for before
// it starts the gate. Each area's test program plays its own units' rows against its own module
// (tests/areas/<area>/coop_gates_test.cpp instantiates them, one suite per unit named after it).
//
// What every gate does, played in the stand-in for each row:
// - in a co-op session both players standing in the first volume open it, and so do both in the
//   second: the gate variable becomes 1, the co-op group is shown and the gate group hidden;
// - one player in each volume, one alone in the first, or both outside keep it shut;
// - a player alone in the second volume is told, on every tick, to wait for the other: message
//   124 while the player of KETH stands there, 123 while the player of DORVA does;
// - in single play it opens at once, both groups hidden.
//
// Only one test source of a program includes this header: the tests themselves are defined here.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/areas/unit_play.h"

namespace area_test {

// A trigger volume of a unit.
struct UnitVolume {
  int32_t unit;
  int32_t volume;
};

// What a unit's arrival waits for, in its level data, before it starts the gate: the unit's own
// terrain groups it hides first, the objects it sends orders to and the placements it warps or
// sets a camera to. The gate's own two groups are always there.
struct GateArrival {
  std::vector<int32_t> groups;
  std::vector<int32_t> objects;
  std::vector<std::pair<int32_t, int32_t>> placements;  // (unit, placement)
};

struct CoopGateRow {
  const char* name;  // the unit's script name
  int32_t unitNumber;
  UnitVolume first;
  UnitVolume second;  // the volume whose lone player is told to wait
  int32_t coopGroup;  // the unit's group shown when both players arrive, hidden in single play
  int32_t gateGroup;  // the unit's group hidden once the gate is resolved
  const char* gateVariable;
  GateArrival arrival;
};

namespace coop_gates {
namespace u = engine::unit;
inline const char* const gateOpen = "multiplayergateopen";
}  // namespace coop_gates

// Every co-op gate of the game, in story order. Each unit hides its co-op group on arrival and
// starts the gate right after.
inline const std::vector<CoopGateRow> coopGateTable = [] {
  using namespace coop_gates;
  return std::vector<CoopGateRow>{
      // su2: the arrival fade plays and the car (3824) is asked for its state first
      {"su2", u::su2, {u::su2, 696}, {u::su2, 697}, 77, 78, gateOpen, {{}, {3824}, {}}},
      {"su3", u::su3, {u::su3, 712}, {u::su3, 713}, 77, 78, gateOpen, {}},
      {"su4", u::su4, {u::su4, 724}, {u::su4, 725}, 77, 78, gateOpen, {}},
      {"su5", u::su5, {u::su5, 734}, {u::su5, 735}, 77, 78, gateOpen, {}},
      // su7: the beacon groups are hidden first
      {"su7",
       u::su7,
       {u::su7, 747},
       {u::su7, 748},
       77,
       78,
       gateOpen,
       {{31, 50, 51, 52, 53, 54, 55}, {}, {}}},
      {"em9", u::em9, {u::em9, 88}, {u::em9, 89}, 77, 78, gateOpen, {}},
      // em96: group 72 hidden, the room's camera set and player two warped to marker 482 first
      {"em96",
       u::em96,
       {u::em96, 92},
       {u::em96, 93},
       77,
       78,
       gateOpen,
       {{72}, {}, {{u::em96, 482}, {u::em96, 489}, {u::em96, 490}}}},
      // zo2: five groups of the street hidden first
      {"zo2",
       u::zo2,
       {u::zo2, 159},
       {u::zo2, 160},
       77,
       78,
       gateOpen,
       {{32, 33, 34, 35, 37}, {}, {}}},
      {"zo3", u::zo3, {u::zo3, 170}, {u::zo3, 171}, 77, 78, gateOpen, {}},
      {"zo4", u::zo4, {u::zo4, 187}, {u::zo4, 188}, 77, 78, gateOpen, {}},
      // zo5: nine groups hidden and the character 1111 sent on its way first
      {"zo5",
       u::zo5,
       {u::zo5, 205},
       {u::zo5, 206},
       77,
       78,
       gateOpen,
       {{33, 34, 35, 36, 37, 38, 44, 45, 54}, {1111}, {}}},
      {"zo6", u::zo6, {u::zo6, 215}, {u::zo6, 216}, 77, 78, gateOpen, {}},
      {"zo11", u::zo11, {u::zo11, 249}, {u::zo11, 250}, 77, 78, gateOpen, {}},
      {"ho2", u::ho2, {u::ho2, 332}, {u::ho2, 333}, 77, 78, gateOpen, {}},
      {"ma2", u::ma2, {u::ma2, 441}, {u::ma2, 442}, 77, 78, gateOpen, {}},
      // ma3: the five rocket launchers are switched on first
      {"ma3",
       u::ma3,
       {u::ma3, 452},
       {u::ma3, 453},
       77,
       78,
       gateOpen,
       {{}, {2663, 2664, 2665, 2666, 2667}, {}}},
      // ma5: the arrival holds 15.0 before it hides the co-op group
      {"ma5", u::ma5, {u::ma5, 477}, {u::ma5, 478}, 77, 78, gateOpen, {}},
  };
}();

// A row played against the module of its area.
struct CoopGateCase {
  const char* name;
  const char* module;
  CoopGateRow gate;
};

// The case of `unit`'s row, played against `module`.
inline std::vector<CoopGateCase> CoopGateCaseOf(const char* module, const std::string& unit) {
  for (const CoopGateRow& row : coopGateTable) {
    if (unit == row.name) return {CoopGateCase{row.name, module, row}};
  }
  ADD_FAILURE() << "no co-op gate of " << unit;
  return {};
}

inline constexpr int32_t BothPlayers = engine::OccupantPlayerOne | engine::OccupantPlayerTwo;
inline constexpr int32_t Keth = 1;  // GetHostCharacter: player one plays KETH
inline constexpr int32_t Dorva = 0;
inline constexpr int ArrivalPatience = 200;  // the ticks any unit's arrival takes to start the gate
inline constexpr int ShutTicks = 30;         // how long a gate that stays shut is watched

inline std::string Message(int32_t id) {
  return "ShowTimedMessage(" + std::to_string(id) + ", 10)";
}
inline const std::string kethWaits = Message(124);
inline const std::string dorvaWaits = Message(123);

class CoopGate : public UnitPlay, public ::testing::TestWithParam<CoopGateCase> {
 protected:
  void SetUp() override {
    const CoopGateCase& c = GetParam();
    row_ = c.gate;
    ASSERT_NO_FATAL_FAILURE(Open(c.module, row_.name, row_.unitNumber));
    sim::World& w = world();
    const int32_t unit = row_.unitNumber;
    for (int32_t group : row_.arrival.groups) w.AddTerrainGroup(unit, group);
    w.AddTerrainGroup(unit, row_.coopGroup);
    w.AddTerrainGroup(unit, row_.gateGroup);
    for (int32_t object : row_.arrival.objects) w.AddObject(object);
    for (auto [in, placement] : row_.arrival.placements) w.AddPlacement(in, placement);
    Place(unit, unit);
  }

  std::string Group(int32_t group, int hidden) const {
    return "SetTerrainGroupHidden(group(" + std::to_string(row_.unitNumber) + "," +
           std::to_string(group) + "), " + std::to_string(hidden) + ")";
  }
  void Stand(const UnitVolume& volume, int32_t occupants) {
    world().SetOccupants(volume.unit, volume.volume, occupants);
  }
  void StandIn(int32_t first, int32_t second) {
    Stand(row_.first, first);
    Stand(row_.second, second);
  }
  int32_t& GateOpen() { return Var(row_.gateVariable); }
  bool CoopGroupHidden() { return world().Group(row_.unitNumber, row_.coopGroup)->hidden; }
  bool GateGroupHidden() { return world().Group(row_.unitNumber, row_.gateGroup)->hidden; }

  // Both players walk into the unit in a co-op session, player one of `host`'s character, and
  // player one waits alone in the second volume until the gate tells him to wait: the tick the
  // arrival hides the co-op group and starts the gate. Then he steps out of it.
  void ArriveInCoop(int32_t host = Keth) {
    world().coop = 1;
    world().hostCharacter = host;
    StandIn(0, engine::OccupantPlayerOne);
    const std::string waits = host == Keth ? kethWaits : dorvaWaits;
    const int32_t told = PlayUntil(waits, ArrivalPatience);
    ASSERT_GT(told, 0) << "the gate never told the lone player to wait";
    EXPECT_EQ(told, FirstTickOf(Group(row_.coopGroup, 1))) << "the gate starts on arrival";
    EXPECT_EQ(Count(waits), 1);
    StandIn(0, 0);
    mark_ = engine_.Mark();
  }
  // The gate stays shut for ShutTicks ticks as the players stand: nothing of it opens, and no
  // waiting message is shown.
  void ExpectShutFor(const char* how) {
    SCOPED_TRACE(how);
    for (int i = 0; i < ShutTicks; ++i) {
      Tick();
      EXPECT_FALSE(Contains(Did(), kethWaits) || Contains(Did(), dorvaWaits))
          << "tick " << Now() << ": nobody stands alone in the second volume";
    }
    EXPECT_EQ(GateOpen(), 0);
    const Texts since = DidSince(mark_);
    EXPECT_FALSE(Contains(since, Group(row_.coopGroup, 0)));
    EXPECT_FALSE(Contains(since, Group(row_.gateGroup, 1)));
    EXPECT_TRUE(CoopGroupHidden());
    EXPECT_FALSE(GateGroupHidden());
  }
  // The players step into a volume together and the gate opens on that tick, once.
  void ExpectOpensAsBothStandIn(const UnitVolume& volume) {
    Stand(volume, BothPlayers);
    Tick();
    EXPECT_EQ(GateOpen(), 1);
    EXPECT_TRUE(ContainsRun(Did(), {Group(row_.coopGroup, 0), Group(row_.gateGroup, 1)}));
    EXPECT_FALSE(CoopGroupHidden()) << "the co-op group is shown";
    EXPECT_TRUE(GateGroupHidden());
    Ticks(5);
    const Texts since = DidSince(mark_);
    EXPECT_EQ(std::count(since.begin(), since.end(), Group(row_.gateGroup, 1)), 1)
        << "the gate has ended";
    EXPECT_FALSE(Contains(since, Group(row_.coopGroup, 1)));
  }
  // A player stands alone in the second volume: the waiting message for his character, on
  // every tick, and only that one.
  void ExpectToldToWait(int32_t occupants, const std::string& message, const char* who) {
    SCOPED_TRACE(who);
    StandIn(0, occupants);
    const std::string other = message == kethWaits ? dorvaWaits : kethWaits;
    for (int i = 0; i < 10; ++i) {
      Tick();
      EXPECT_TRUE(Contains(Did(), message)) << "tick " << Now();
      EXPECT_FALSE(Contains(Did(), other)) << "tick " << Now();
    }
    EXPECT_EQ(GateOpen(), 0);
  }

  CoopGateRow row_{};
  std::size_t mark_ = 0;
};

TEST_P(CoopGate, BothPlayersInTheFirstVolumeOpenTheGate) {
  ASSERT_NO_FATAL_FAILURE(ArriveInCoop());
  ExpectShutFor("both players still outside");
  ExpectOpensAsBothStandIn(row_.first);
}

TEST_P(CoopGate, BothPlayersInTheSecondVolumeOpenTheGate) {
  ASSERT_NO_FATAL_FAILURE(ArriveInCoop());
  ExpectOpensAsBothStandIn(row_.second);
  Ticks(5);
  EXPECT_EQ(Count(kethWaits), 1) << "nobody is told to wait once the gate is open";
}

TEST_P(CoopGate, OnePlayerInEachVolumeOrOneAloneInTheFirstKeepTheGateShut) {
  ASSERT_NO_FATAL_FAILURE(ArriveInCoop());
  StandIn(engine::OccupantPlayerOne, 0);
  ExpectShutFor("player one alone in the first volume");
  StandIn(engine::OccupantPlayerTwo, 0);
  ExpectShutFor("player two alone in the first volume");
  StandIn(engine::OccupantPlayerTwo, engine::OccupantPlayerOne);
  Tick();
  EXPECT_TRUE(Contains(Did(), kethWaits)) << "player one waits in the second volume";
  StandIn(engine::OccupantPlayerOne, engine::OccupantPlayerTwo);
  Tick();
  EXPECT_TRUE(Contains(Did(), dorvaWaits)) << "player two waits in the second volume";
  mark_ = engine_.Mark();
  for (int i = 0; i < ShutTicks; ++i) Tick();
  EXPECT_EQ(GateOpen(), 0) << "one player in each volume";
  EXPECT_FALSE(Contains(DidSince(mark_), Group(row_.gateGroup, 1)));
  StandIn(0, 0);
  mark_ = engine_.Mark();
  ExpectShutFor("both players outside again");
  ExpectOpensAsBothStandIn(row_.first);
}

TEST_P(CoopGate, APlayerAloneInTheSecondVolumeIsToldToWaitForTheOther) {
  ASSERT_NO_FATAL_FAILURE(ArriveInCoop(Keth));
  ExpectToldToWait(engine::OccupantPlayerOne, kethWaits, "player one plays KETH");
  ExpectToldToWait(engine::OccupantPlayerTwo, dorvaWaits, "player two plays DORVA");
  ExpectOpensAsBothStandIn(row_.second);
  const Texts since = DidSince(mark_);
  EXPECT_EQ(std::count(since.begin(), since.end(), kethWaits), 10);
  EXPECT_EQ(std::count(since.begin(), since.end(), dorvaWaits), 10);
}

TEST_P(CoopGate, APlayerOfDorvaAloneInTheSecondVolumeIsToldToWaitForKeth) {
  ASSERT_NO_FATAL_FAILURE(ArriveInCoop(Dorva));
  ExpectToldToWait(engine::OccupantPlayerOne, dorvaWaits, "player one plays DORVA");
  ExpectToldToWait(engine::OccupantPlayerTwo, kethWaits, "player two plays KETH");
  ExpectOpensAsBothStandIn(row_.first);
}

TEST_P(CoopGate, SinglePlayOpensTheGateAtOnce) {
  world().coop = 0;
  StandIn(0, engine::OccupantPlayerOne);
  const int32_t opened = PlayUntilHolds([&] { return GateOpen() == 1; }, ArrivalPatience);
  ASSERT_GT(opened, 0) << "the gate never opened";
  EXPECT_EQ(opened, FirstTickOf(Group(row_.coopGroup, 1))) << "on the tick the gate starts";
  EXPECT_TRUE(ContainsRun(Did(), {Group(row_.coopGroup, 1), Group(row_.gateGroup, 1)}));
  EXPECT_TRUE(CoopGroupHidden());
  EXPECT_TRUE(GateGroupHidden());
  Ticks(5);
  EXPECT_EQ(Count(Group(row_.gateGroup, 1)), 1) << "the gate has ended";
  EXPECT_EQ(Count(Group(row_.coopGroup, 0)), 0);
  EXPECT_EQ(Count(kethWaits) + Count(dorvaWaits), 0) << "nobody waits in single play";
}

}  // namespace area_test
