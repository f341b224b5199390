// The stand-in's level knowledge answers for what it lists and nothing else.
#include "sim/level_knowledge.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/codes.h"
#include "sim/unit_names.h"

namespace {

using namespace engine::unit;

TEST(LevelKnowledge, KeepsAliveExactlyTheCharactersItLists) {
  std::set<int32_t> listed;
  for (const sim::KeptAliveObject& k : sim::KeptAliveObjects()) {
    EXPECT_NE(sim::UnitNameOf(k.unit), nullptr) << k.object;
    EXPECT_TRUE(sim::KeptAlive(k.object)) << k.who;
    listed.insert(k.object);
  }
  // The instructor of each stretch of chapter 1 and the two hostages of su5 are among them;
  // the enemies they fight beside are not.
  for (int32_t friendly : {3799, 3864, 3905, 3940, 3942, 3994, 4000, 4040}) {
    EXPECT_TRUE(listed.contains(friendly)) << friendly;
  }
  for (int32_t enemy : {3821, 3908, 3935, 4093, 0}) EXPECT_FALSE(sim::KeptAlive(enemy)) << enemy;
}

TEST(LevelKnowledge, AWalkOrderListsEachVolumeOnce) {
  for (int32_t unit = 0; unit <= 101; ++unit) {
    const std::span<const int32_t> walk = sim::WalkOrder(unit);
    EXPECT_EQ(std::set<int32_t>(walk.begin(), walk.end()).size(), walk.size()) << unit;
  }
  EXPECT_TRUE(sim::WalkOrder(em3).empty());
  EXPECT_TRUE(sim::WalkOrder(fe1).empty());
}

TEST(LevelKnowledge, APlacementStandsAtItsOwnSpotUnlessItSharesOne) {
  EXPECT_EQ(sim::SpotOf(su3, 3870), 3870);
  EXPECT_EQ(sim::SpotOf(su3, 3874), 3870) << "the mine, where KX is held back";
  EXPECT_EQ(sim::SpotOf(su4, 3874), 3874) << "spots are a unit's own";
  EXPECT_EQ(sim::SpotOf(su11, 4106), 4107);
}

TEST(LevelKnowledge, AScriptedPathEndsWhenFinishedUnlessTheLevelsGoOn) {
  EXPECT_EQ(sim::FinalScriptedState(3861), 2) << "an alarm of su3";
  EXPECT_EQ(sim::FinalScriptedState(3941), 2) << "a hostage's save prompt in su5";
  EXPECT_EQ(sim::FinalScriptedState(3866), 3) << "the device that revives KX";
}

}  // namespace
