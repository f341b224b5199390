// The blocks of the game that wait for the players to stand in one of their unit's volumes: in a
// co-op session both players must stand in it, in single play player one alone sets it off
// wherever player two is. One table for all of them, each row a block: its unit, the volume, what
// the level data must hold for the block to go through, and what the game shows on the tick it
// fires (its first calls, the variables it sets). Each area's test program plays its own units'
// rows against its own module (tests/areas/<area>/occupied_volumes_test.cpp, one suite per unit
// named after it).
//
// What every row shows, played in the stand-in with the players in no unit (so that only the
// block's own volume wakes anything):
// - single play: nobody in the volume, or player two alone, sets nothing off; player one
//   stepping in fires the block on that tick, once, whether player two stands beside him or not;
// - co-op: player one alone or player two alone sets nothing off, nor both players on their
//   second bits only; both stepping in together fire the block on that tick, once.
//
// Only one test source of a program includes this header: the tests themselves are defined here.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/areas/unit_play.h"

namespace area_test {

struct OccupiedVolumeRow {
  const char* name;  // the case: the volume and what its block does
  const char* unit;  // the unit's script name
  int32_t unitNumber;
  int32_t volume;
  // What must be there first: the unit's terrain groups and placements the block waits for or
  // spawns. Each block's own flag is down as the unit starts, and no block needs more.
  std::vector<int32_t> groups;
  std::vector<int32_t> placements;
  // What the block does on the tick it fires: these calls in a row, these variables set.
  Texts calls;
  std::vector<std::pair<const char*, int32_t>> sets;
};

namespace occupied_volumes {
namespace u = engine::unit;

inline std::string Group(int32_t unit, int32_t group, int32_t hidden) {
  return "SetTerrainGroupHidden(group(" + std::to_string(unit) + "," + std::to_string(group) +
         "), " + std::to_string(hidden) + ")";
}
inline std::string Spawn(int32_t unit, int32_t n) {
  return "SpawnPlacement(placement(" + std::to_string(unit) + "," + std::to_string(n) + "))";
}
// The players walk on past the arms dealer: his shop closes for good.
inline OccupiedVolumeRow DealerCloses(const char* name, const char* unit, int32_t number,
                                      int32_t volume) {
  return {name, unit, number, volume, {}, {}, {"SetDealerAvailable(0)"}, {{"unloaddealer", 1}}};
}

inline constexpr int32_t nowhere = 0;  // a player who stands in no unit
inline constexpr int32_t one = engine::OccupantPlayerOne;
inline constexpr int32_t two = engine::OccupantPlayerTwo;
inline constexpr int ShortWatch = 3;  // the ticks a volume that sets nothing off is watched
}  // namespace occupied_volumes

// Every block of the game that waits for the players in a volume, by unit in story order (em1's
// two have a table of their own in its test).
inline const std::vector<OccupiedVolumeRow> occupiedVolumeTable = [] {
  using namespace occupied_volumes;
  // clang-format off
  return std::vector<OccupiedVolumeRow>{
      DealerCloses("Volume66DealerCloses", "em8", u::em8, 66),
      // em11: the room's terrain group 20 shown, the first time only
      {"Volume106ShowsTheRoom", "em11", u::em11, 106, {20}, {}, {Group(u::em11, 20, 0)}, {}},
      DealerCloses("Volume142DealerCloses", "zo1", u::zo1, 142),
      DealerCloses("Volume218DealerCloses", "zo7", u::zo7, 218),
      DealerCloses("Volume310DealerCloses", "ho1", u::ho1, 310),
      // ma1: at volume 418 the three gunners, and the dealer closes; at 432 the way back shown
      {"Volume418Gunners", "ma1", u::ma1, 418, {}, {2549, 2554, 2555},
       {Spawn(u::ma1, 2549), Spawn(u::ma1, 2554), Spawn(u::ma1, 2555)}, {{"spawn_gunner", 1}}},
      DealerCloses("Volume418DealerCloses", "ma1", u::ma1, 418),
      {"Volume432ShowsTheWayBack", "ma1", u::ma1, 432, {31}, {}, {Group(u::ma1, 31, 0)},
       {{"unhidebacktrackcol", 1}}},
      // ma9: the hallway fight's two waves and group 8 at 543; the second lasers sounding at 539
      {"Volume543HallwayFight", "ma9", u::ma9, 543, {8}, {},
       {"StartWave(907)", "StartWave(908)", Group(u::ma9, 8, 0)},
       {{"hallwayfight", 1}, {"triggersfxlaseron1", 1}}},
      {"Volume539SecondLasers", "ma9", u::ma9, 539, {}, {}, {},
       {{"hallwaylasertwoon", 1}, {"triggersfxlaseron2", 1}}},
      // ma11: wave 1108 and the second lasers sounding at 551; at 552 the beams back on and, with
      // 552 reached before 551, group 8 shown under 551's flag
      {"Volume551WaveAndLasers", "ma11", u::ma11, 551, {}, {}, {"StartWave(1108)"},
       {{"hallwaylasertwoon", 1}, {"triggersfxlaseron2", 1}}},
      {"Volume552BeamsBackOn", "ma11", u::ma11, 552, {}, {}, {},
       {{"laseron", 1}, {"triggersfxlaseron1", 1}}},
      {"Volume552ShowsGroup8", "ma11", u::ma11, 552, {8}, {}, {Group(u::ma11, 8, 0)},
       {{"hallwaylasertwoon", 1}}},
      DealerCloses("Volume556DealerCloses", "ma12", u::ma12, 556),
      DealerCloses("Volume584DealerCloses", "te1", u::te1, 584),
      DealerCloses("Volume638DealerCloses", "te7", u::te7, 638),
  };
  // clang-format on
}();

// A row played against the module of its area.
struct OccupiedVolumeCase {
  const char* name;
  const char* module;
  OccupiedVolumeRow row;
};

// The cases of `unit`'s rows, played against `module`.
inline std::vector<OccupiedVolumeCase> OccupiedVolumeCasesOf(const char* module,
                                                             const std::string& unit) {
  std::vector<OccupiedVolumeCase> cases;
  for (const OccupiedVolumeRow& row : occupiedVolumeTable) {
    if (unit == row.unit) cases.push_back({row.name, module, row});
  }
  if (cases.empty()) ADD_FAILURE() << "no occupied volume of " << unit;
  return cases;
}

class OccupiedVolume : public UnitPlay, public ::testing::TestWithParam<OccupiedVolumeCase> {
 protected:
  void SetUp() override {
    row_ = GetParam().row;
    ASSERT_NO_FATAL_FAILURE(Open(GetParam().module, row_.unit, row_.unitNumber));
    sim::World& w = world();
    for (int32_t group : row_.groups) w.AddTerrainGroup(row_.unitNumber, group);
    for (int32_t placement : row_.placements) w.AddPlacement(row_.unitNumber, placement);
    Place(occupied_volumes::nowhere, occupied_volumes::nowhere);
    for (auto [name, value] : row_.sets) ASSERT_NE(Var(name), value) << name << " before";
  }

  void Stand(int32_t occupants) { world().SetOccupants(row_.unitNumber, row_.volume, occupants); }
  // The players stand so for a few ticks and the block does nothing of what it does.
  void ExpectNothingWhile(int32_t occupants, const char* who) {
    SCOPED_TRACE(who);
    Stand(occupants);
    const std::size_t mark = engine_.Mark();
    Ticks(occupied_volumes::ShortWatch);
    const Texts since = DidSince(mark);
    for (const std::string& call : row_.calls) EXPECT_FALSE(Contains(since, call)) << call;
    for (auto [name, value] : row_.sets) EXPECT_NE(Var(name), value) << name;
  }
  // The players step in so and the block fires on that tick; it does not fire again while they
  // stay.
  void ExpectFiresAs(int32_t occupants, const char* who) {
    SCOPED_TRACE(who);
    Stand(occupants);
    Tick();
    if (!row_.calls.empty()) {
      EXPECT_TRUE(ContainsRun(Did(), row_.calls)) << "on the tick";
    }
    for (auto [name, value] : row_.sets) EXPECT_EQ(Var(name), value) << name;
    Ticks(occupied_volumes::ShortWatch);
    for (const std::string& call : row_.calls) EXPECT_EQ(Count(call), 1) << "once: " << call;
  }

  OccupiedVolumeRow row_;
};

TEST_P(OccupiedVolume, InSinglePlayPlayerOneStandingInItSetsItOffAlone) {
  using namespace occupied_volumes;
  world().coop = 0;
  ExpectNothingWhile(0, "nobody in the volume");
  ExpectNothingWhile(two, "player two alone");
  ExpectNothingWhile(2, "player one on his second bit only");
  ExpectFiresAs(one, "player one alone");
}

TEST_P(OccupiedVolume, InSinglePlayPlayerTwoBesidePlayerOneChangesNothing) {
  using namespace occupied_volumes;
  world().coop = 0;
  ExpectFiresAs(one | two, "both players");
}

TEST_P(OccupiedVolume, InCoopBothPlayersMustStandInIt) {
  using namespace occupied_volumes;
  world().coop = 1;
  ExpectNothingWhile(one, "player one alone");
  ExpectNothingWhile(two, "player two alone");
  ExpectNothingWhile(10, "both players on their second bits only");
  ExpectFiresAs(one | two, "both players");
}

}  // namespace area_test
