// Statement forms of the kit on their own in the stand-in engine: a turret's or a cannon's orders
// and a boss's tuning.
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

}  // namespace
