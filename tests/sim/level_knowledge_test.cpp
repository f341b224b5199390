// The stand-in's level knowledge answers for what it lists and nothing else.
#include "sim/level_knowledge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/codes.h"
#include "sim/unit_names.h"

namespace {

using namespace engine::unit;

// Every listed kept-alive object must name a unit the name table knows and answer true to
// KeptAlive; the ids are also collected so the checks below can test membership in the list
// itself.
TEST(LevelKnowledge, KeepsAliveExactlyTheCharactersItLists) {
  std::set<int32_t> listed;
  for (const sim::KeptAliveObject& k : sim::KeptAliveObjects()) {
    EXPECT_NE(sim::UnitNameOf(k.unit), nullptr) << k.object;
    EXPECT_TRUE(sim::KeptAlive(k.object)) << k.who;
    listed.insert(k.object);
  }
  // The instructor of each stretch of chapter 1, the two hostages of su5 and the hostages of
  // em1 and em2 are among them; the enemies they fight beside are not.
  // em10's guard, PELLOW through em11 to em13 and em14's hostages too.
  for (int32_t friendly : {3799, 3864, 3905, 3940, 3942, 3994, 4000, 4040, 9,   10,  11, 12,
                           82,   83,   84,   492,  538,  563,  616,  622,  711, 712, 713}) {
    // Checks the collected list rather than KeptAlive, so an id that KeptAlive accepts but the
    // list omits still fails here.
    EXPECT_TRUE(listed.contains(friendly)) << friendly;
  }
  // Zero is included, so an id of zero is never kept alive.
  for (int32_t enemy : {3821, 3908, 3935, 4093, 4, 8, 248, 535, 569, 0}) {
    EXPECT_FALSE(sim::KeptAlive(enemy)) << enemy;
  }
}

TEST(LevelKnowledge, AWalkOrderListsEachVolumeOnce) {
  // Units 0 through 101 inclusive are walked; a unit without a walk order gives an empty span,
  // whose empty set matches its size of zero, so it passes.
  for (int32_t unit = 0; unit <= 101; ++unit) {
    const std::span<const int32_t> walk = sim::WalkOrder(unit);
    // A set drops repeats, so equal sizes mean no volume appears twice in one unit's walk.
    EXPECT_EQ(std::set<int32_t>(walk.begin(), walk.end()).size(), walk.size()) << unit;
  }
  EXPECT_TRUE(sim::WalkOrder(em3).empty());
  EXPECT_TRUE(sim::WalkOrder(fe1).empty());
}

TEST(LevelKnowledge, AWalkOrderLeavesOffTheVolumesOffTheRoadAndEndsAtTheExit) {
  struct Case {
    int32_t unit;
    int32_t offTheRoad;  // 0: none listed here
    int32_t last;
  };
  const Case cases[] = {
      {em2, 18, 16},    // the fall-recovery volume; the second mortar strike
      {em4, 0, 40},     // the exit, which tests no progress
      {em10, 101, 98},  // a camera zone; the lift
      {em14, 0, 131},   // where the shields are taken
      {te10, 654, 653},  // a camera zone; the siege's start
  };
  for (const Case& c : cases) {
    const std::span<const int32_t> walk = sim::WalkOrder(c.unit);
    // ASSERT ends this test at the first empty walk, because back() on an empty span would be
    // undefined.
    ASSERT_FALSE(walk.empty()) << c.unit;
    // The count must be zero, so the volume may not appear anywhere in the walk, not just at its
    // end.
    EXPECT_EQ(std::count(walk.begin(), walk.end(), c.offTheRoad), 0) << c.unit;
    EXPECT_EQ(walk.back(), c.last) << c.unit;
  }
}

TEST(LevelKnowledge, APlacementStandsAtItsOwnSpotUnlessItSharesOne) {
  // A placement with no shared spot maps to its own object id.
  EXPECT_EQ(sim::SpotOf(su3, 3870), 3870);
  EXPECT_EQ(sim::SpotOf(su3, 3874), 3870) << "the mine, where KX is held back";
  // The same object id in su4 maps to itself, so spot sharing is keyed by unit and object
  // together.
  EXPECT_EQ(sim::SpotOf(su4, 3874), 3874) << "spots are a unit's own";
  EXPECT_EQ(sim::SpotOf(su11, 4106), 4107);
}

TEST(LevelKnowledge, OnlyTeTensFourSpottersAreAlertedOnArrival) {
  // Zero and the ids next to the four spotters are all refused, so only these exact four are
  // alerted.
  for (int32_t spotter : {3657, 3658, 3659, 3660}) EXPECT_TRUE(sim::AlertedOnArrival(spotter));
  for (int32_t other : {3656, 3661, 3670, 4093, 0}) EXPECT_FALSE(sim::AlertedOnArrival(other));
}

TEST(LevelKnowledge, OnlyTheObjectsItNamesWaitForTheScriptsToBringThemIn) {
  EXPECT_TRUE(sim::SpawnedByScripts(89)) << "em2's shield pickup";
  // Only 89 is spawned by the scripts; neighbouring ids and zero are treated as placed.
  for (int32_t placed : {80, 90, 82, 17, 3906, 0}) EXPECT_FALSE(sim::SpawnedByScripts(placed));
}

TEST(LevelKnowledge, AnObjectUsedGivesUseStateOneInAnyStateUnlessItsLevelSaysOtherwise) {
  struct Case {
    int32_t object;
    int32_t useState;
    int32_t usableState;
  };
  const Case cases[] = {
      {3906, 1, sim::NoState},  // su4's shop
      {24, 1, sim::NoState},    // em1's arms dealer
      {17, 2, 3},               // em1's breach door: breached, once its co-op prompt shows
  };
  // NoState means the use gives its state whatever state the object is in; object 17 gives state
  // 2, and only while in state 3.
  for (const Case& c : cases) {
    EXPECT_EQ(sim::UseOf(c.object).useState, c.useState) << c.object;
    EXPECT_EQ(sim::UseOf(c.object).usableState, c.usableState) << c.object;
  }
}

TEST(LevelKnowledge, EachKnownEntityBelongsToAUnitAndIsListedOncePerUnit) {
  std::set<std::pair<int32_t, int32_t>> listed;
  for (const sim::KnownEntity& e : sim::LevelEntities()) {
    EXPECT_NE(sim::UnitNameOf(e.unit), nullptr) << e.what;
    // The set's insert reports false on a repeated (unit, entityId) pair, so one id may appear
    // under several units but only once under each.
    EXPECT_TRUE(listed.insert({e.unit, e.entityId}).second) << e.what;
  }
  EXPECT_TRUE(listed.contains({em1, 39})) << "em1's radio";
}

TEST(LevelKnowledge, TramsAreKnownByTheirObjectsAndARideByItsUnitsVolumesAndLegStates) {
  EXPECT_TRUE(sim::IsTram(1269)) << "zo9's station tram";
  EXPECT_TRUE(sim::IsTram(1407)) << "zo12's station tram";
  EXPECT_TRUE(sim::IsTram(1296)) << "zo10's ride";
  EXPECT_FALSE(sim::IsTram(1270)) << "zo9's pushing vehicle's switch";
  const sim::TramRide* ride = sim::RideThrough(zo10, 233);
  ASSERT_NE(ride, nullptr);
  EXPECT_EQ(ride->tram, 1296);
  // Pointers are compared, so volumes 233 and 236 must lead to the same ride record.
  EXPECT_EQ(sim::RideThrough(zo10, 236), ride);
  EXPECT_EQ(sim::RideThrough(zo10, 237), nullptr) << "the ride camera's volume is no stop";
  EXPECT_EQ(sim::RideThrough(zo9, 233), nullptr) << "volumes are a unit's own";
  // The result is the index of the leg that a sent state begins: state 1 begins leg 0, state 3
  // begins leg 2, and -1 means the state begins no leg.
  EXPECT_EQ(sim::TramLegBegunBy(1296, 1), 0);
  EXPECT_EQ(sim::TramLegBegunBy(1296, 3), 2);
  EXPECT_EQ(sim::TramLegBegunBy(1296, 7), -1);
  EXPECT_EQ(sim::TramLegBegunBy(1269, 1), -1) << "a station's tram has no ride";
}

TEST(LevelKnowledge, ZoFourteensTramCarriesThePlayersPastTheMusicsVolumeOnItsLastLeg) {
  const sim::TramRide* ride = sim::RideThrough(zo14, 260);
  ASSERT_NE(ride, nullptr);
  EXPECT_EQ(ride->tram, 1513);
  EXPECT_EQ(sim::TramLegBegunBy(1513, 16), 0);
  // Here -1 is expected for state 13, and state 16 begins leg 0.
  EXPECT_EQ(sim::TramLegBegunBy(1513, 13), -1) << "the states before it carry past no volume";
  EXPECT_EQ(sim::RideThrough(zo14, 261), nullptr) << "the exit is walked into";
}

TEST(LevelKnowledge, AnExitIsReachedOnlyAfterItsObjectsStateAndOnlyInItsUnit) {
  // The lookup is keyed by unit and volume, and gives null for any volume that has no entry
  // condition.
  const sim::ReachedAfter* after = sim::ReachedAfterOf(zo14, 261);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->object, 1515);
  EXPECT_EQ(after->state, 1);
  EXPECT_EQ(sim::ReachedAfterOf(zo14, 260), nullptr);
  EXPECT_EQ(sim::ReachedAfterOf(zo13, 261), nullptr) << "volumes are a unit's own";
}

TEST(LevelKnowledge, AScriptedPathEndsWhenFinishedUnlessTheLevelsGoOn) {
  // The expected value is the last state each object's scripted path steps to.
  EXPECT_EQ(sim::FinalScriptedState(3861), 2) << "an alarm of su3";
  EXPECT_EQ(sim::FinalScriptedState(3941), 2) << "a hostage's save prompt in su5";
  EXPECT_EQ(sim::FinalScriptedState(3866), 3) << "the device that revives KX";
}

}  // namespace
