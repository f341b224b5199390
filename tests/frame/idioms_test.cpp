// Statement forms of the kit on their own in the stand-in engine: a turret's or a cannon's orders,
// a boss's tuning and the players-in-a-volume test of either session.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/unit.h"
#include "sim/engine.h"

namespace {

using engine::MsgTurretActivate;
using engine::MsgTurretDeactivate;
using engine::MsgTurretWeaponA;
using engine::MsgTurretWeaponB;
using Texts = std::vector<std::string>;

constexpr int32_t cannon = 2446;

class StatementForms : public ::testing::Test {
 protected:
  // One tick on which `run` does the statement; the engine calls of that tick, look-ups included.
  template <class Run>
  Texts Tick(Run run) {
    engine_.Tick(run);
    return sim::Texts(sim::OfTick(engine_.log(), engine_.tick()));
  }
  int32_t& Word(int32_t n) { return engine_.world().Variable(n); }

  sim::Engine engine_;
};

// The orders go out in the order given, all after one look-up, and only once the cannon is there.
TEST_F(StatementForms, TurretOrdersGoOutInTurnAfterOneLookUpOnceTheCannonIsThere) {
  static constexpr frame::TurretOrder cannonOff[] = {
      {MsgTurretWeaponB, 0}, {MsgTurretWeaponA, 0}, {MsgTurretDeactivate, 0}};
  static constexpr frame::TurretOrder wake[] = {
      {MsgTurretActivate, 0}, {MsgTurretWeaponA, 1}, {MsgTurretWeaponB, 1}};
  const std::string lookUp = "FindObject(" + std::to_string(cannon) + ")";
  const std::string object = "object(" + std::to_string(cannon) + ")";
  struct Case {
    const char* what;
    bool there;
    const frame::TurretOrder (&orders)[3];
    bool done;
    Texts calls;
  };
  const Case cases[] = {
      {"not there yet: the statement waits", false, cannonOff, false, {lookUp}},
      {"weapons and turret off",
       true,
       cannonOff,
       true,
       {lookUp, "SendMessage(" + object + ", MsgTurretWeaponB, 0)",
        "SendMessage(" + object + ", MsgTurretWeaponA, 0)",
        "SendMessage(" + object + ", MsgTurretDeactivate, 0)"}},
      {"woken with both weapons",
       true,
       wake,
       true,
       {lookUp, "SendMessage(" + object + ", MsgTurretActivate, 0)",
        "SendMessage(" + object + ", MsgTurretWeaponA, 1)",
        "SendMessage(" + object + ", MsgTurretWeaponB, 1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.there) engine_.world().AddObject(cannon);
    bool done = !c.done;
    EXPECT_EQ(Tick([&] { done = frame::OrderTurret(&engine_.services(), cannon, c.orders); }),
              c.calls);
    EXPECT_EQ(done, c.done);
  }
}

// Every word of the tuning is written on each tick, whatever it held; a part's hit points are its
// new lives times both players' damage, or its fixed hit points.
TEST_F(StatementForms, BossTuningGivesEachPartItsLivesTimesBothPlayersDamage) {
  enum : int32_t { GunLife = 500, GunHp, CockpitLife, CockpitHp, PerPlayer, Total };
  struct Case {
    const char* what;
    frame::BossPart parts[2];
    int32_t perPlayer;
    std::vector<std::pair<int32_t, int32_t>> words;  // (word, value) after the tick
  };
  const Case cases[] = {
      {"both parts from their lives",
       {{GunLife, 4, GunHp}, {CockpitLife, 5, CockpitHp}},
       400,
       {{GunLife, 4}, {GunHp, 3200}, {CockpitLife, 5}, {CockpitHp, 4000}, {PerPlayer, 400},
        {Total, 800}}},
      {"the cockpit falls to one hit whatever its lives",
       {{GunLife, 2, GunHp}, {CockpitLife, 3, CockpitHp, 1}},
       250,
       {{GunLife, 2}, {GunHp, 1000}, {CockpitLife, 3}, {CockpitHp, 1}, {PerPlayer, 250},
        {Total, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t n = GunLife; n <= Total; ++n) Word(n) = -7;  // left by the tick before
    Tick([&] {
      frame::TuneBoss(&engine_.services(), c.parts, {PerPlayer, c.perPlayer, Total});
    });
    for (auto [word, value] : c.words) EXPECT_EQ(Word(word), value) << "word " << word;
  }
}

// The players in a volume: in a co-op session both of them (the values the co-op test accepts),
// in single play player one whatever player two does; a volume the unit's level data does not
// give fails the test in both sessions, its occupants never read.
TEST_F(StatementForms, AVolumeIsOccupiedByBothPlayersInCoopAndByPlayerOneInSinglePlay) {
  constexpr int32_t unit = 40, volume = 310;
  constexpr int32_t one = engine::OccupantPlayerOne, two = engine::OccupantPlayerTwo;
  struct Case {
    const char* what;
    int32_t occupants;
    bool single;  // the test's answer in single play
    bool coop;    // and in a co-op session
  };
  const Case cases[] = {
      {"nobody inside", 0, false, false},
      {"player one alone", one, true, false},
      {"player one alone on both his bits", 3, true, false},
      {"player one alone on his second bit", 2, false, false},
      {"player two alone", two, false, false},
      {"player two alone on both his bits", 12, false, false},
      {"both players", one | two, true, true},
      {"both players, player one on his second bit", 6, false, true},
      {"both players, player two on his second bit", 9, true, true},
      {"both players on both bits", 15, true, true},
      {"both players on their second bits only", 10, false, false},
  };
  engine::UnitRecord& record = engine_.Unit(unit);
  for (const Case& c : cases) {
    for (int32_t coop : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (coop ? ", co-op" : ", single play"));
      engine_.world().coop = coop;
      engine_.world().SetOccupants(unit, volume, c.occupants);
      bool occupied = !(coop ? c.coop : c.single);
      Tick([&] { occupied = frame::VolumeOccupied(&engine_.services(), &record, volume); });
      EXPECT_EQ(occupied, coop ? c.coop : c.single);
    }
  }
  engine_.world().SetOccupants(unit, volume, 15);
  engine_.world().RemoveLevelData(unit);
  for (int32_t coop : {0, 1}) {
    SCOPED_TRACE(coop ? "no level data, co-op" : "no level data, single play");
    engine_.world().coop = coop;
    bool occupied = true;
    const Texts calls =
        Tick([&] { occupied = frame::VolumeOccupied(&engine_.services(), &record, volume); });
    EXPECT_FALSE(occupied);
    EXPECT_FALSE(calls.empty()) << "the volume is looked up";
    for (const std::string& call : calls) {
      EXPECT_FALSE(call.starts_with("GetVolumeOccupants")) << "occupants of no volume: " << call;
    }
  }
}

}  // namespace
