// The helicopter boss as a unit carries it: the part controllers turn the unit's weapon
// variables into part orders, the damage monitor marks destroyed pods and blows the wings off,
// the reticles hang on the helicopter, and the rocket volleys smash the street.
#include "areas/em/helicopter.h"

#include <array>
#include <map>
#include <regex>
#include <tuple>

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using engine::Word;
using Rockets = em::helicopter_rocket_controller<carrier1>;
using SpreadGuns = em::helicopter_spread_controller<carrier1>;
using Gun = em::helicopter_gun_controller<carrier1>;
using Cockpit = em::helicopter_cockpit_controller<carrier1>;
using Monitor = em::helicopter_damage_state_monitor<carrier1>;
using Reticles = em::targetouterturrets<carrier1>;
using WingExplosion = em::wing_explosion_fx<carrier1>;
using Volley = em::incoming<carrier1>;
using HittingVolley = em::incoming_with_new_collision<carrier1>;

// Wraps object number n with carrierUnit through frame::UnitObjectRef; every starter below passes
// helicopter parts, effects, wings, reticles and rockets through it, and only the tests about late
// units name another unit directly.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(carrierUnit, n); }

// The helicopter's object number; both regexes in Shown match it literally as object(344), so a
// change here must be made there too.
constexpr int32_t heli = 344;
// The reference each controller, the monitor and the reticle procedure receive as the helicopter
// they order.
const Word helicopter = InUnit(heli);
// The pod effects (right outer, right inner, left inner, left outer), the wings (right, left)
// and the reticles, numbered as in the first fight.
constexpr int32_t rightOuterFx = 345, rightInnerFx = 346, leftInnerFx = 347, leftOuterFx = 348;
// SetUp adds both wings as switch-by-message objects, which the wing-explosion tests then see
// switched off with MsgSwitchObject, 0 before their effect is set off.
constexpr int32_t rightWing = 353, leftWing = 354;
// Kept in the order the reticle procedure takes them; the reticle test expects them set alive in
// this order, reticles[tick / 20] at ticks 0, 20, 40 and 60.
constexpr int32_t reticles[4] = {343, 342, 341, 340};

// What a play did as the helicopter shows it: part attributes as "gt1 HITP 1600", numbered parts
// as "part 8 off", the records MakePartAttributeParam makes for them left out.
Texts Shown(const Texts& did) {
  // Captures tick, part, attribute and a value that may be negative, so a line reading 12
  // SendMessage(object(344), MsgSetPartAttribute, part("gt1", "HITP", 1600)) comes out as 12 gt1
  // HITP 1600.
  static const std::regex attribute(
      R"re(^(\d+) SendMessage\(object\(344\), MsgSetPartAttribute, )re"
      R"re(part\("(\w+)", "(\w+)", (-?\d+)\)\)$)re");
  // Only states 0 and 1 on the helicopter match; a part line for any other object or state fails
  // and passes through below unchanged, so it still shows in a comparison.
  static const std::regex part(R"re(^(\d+) SetObjectPart\(object\(344\), (\d+), ([01])\)$)re");
  Texts shown;
  std::smatch m;
  for (const std::string& line : did) {
    // Records are dropped before any matching, so a MakePartAttributeParam line never reaches the
    // output even though it matches neither pattern.
    if (line.find("MakePartAttributeParam(") != std::string::npos) continue;
    if (std::regex_match(line, m, attribute)) {
      shown.push_back(m[1].str() + " " + m[2].str() + " " + m[3].str() + " " + m[4].str());
    } else if (std::regex_match(line, m, part)) {
      // The captured state is compared as text, so 1 maps to on and the only other state the
      // pattern admits, 0, maps to off.
      shown.push_back(m[1].str() + " part " + m[2].str() + (m[3] == "1" ? " on" : " off"));
    } else {
      // Random draws, messages to effects, wings and players, and terrain orders keep their played
      // form with the tick in front, which is why expected lists mix both forms.
      shown.push_back(line);
    }
  }
  // The order of the play is kept line for line, so tests compare whole sequences and not just
  // sets of orders.
  return shown;
}

// The starters and plays are public, for the tables of cases to name them.
class Helicopter : public CarrierTest {
 public:
  // Every object the procedures may ask for exists before any test starts one; tests that want a
  // part missing clear its live flag afterwards instead of leaving it out.
  void SetUp() override {
    engine_.Unit(carrierUnit);
    world().AddObject(heli);
    for (int32_t n : {rightOuterFx, rightInnerFx, leftInnerFx, leftOuterFx}) world().AddObject(n);
    for (int32_t n : reticles) world().AddObject(n);
    // The wings alone get a kind; the helicopter, pod effects and reticles take AddObject's
    // default.
    for (int32_t n : {rightWing, leftWing}) world().AddObject(n, engine::KindSwitchByMessage);
  }

  // Starts P in the background on carrier1::pending with a fixture-owned state, so a test can read
  // runningFlag and nested states after the procedure has ended or while it waits.
  template <class P, class... Args>
  void Start(typename P::State& state, Args... args) {
    frame::StartProcInBackground<P>(carrier1::pending, state, args...);
  }
  // Pods default to 1600 hit points and the gun and cockpit to 1; the value is what set-up writes
  // into the part's HITP and the matching hp variable.
  void StartRockets(int32_t hitPoints = 1600) { Start<Rockets>(rockets_, helicopter, hitPoints); }
  void StartSpreadGuns(int32_t hitPoints = 1600) {
    Start<SpreadGuns>(spreadGuns_, helicopter, hitPoints);
  }
  void StartGun(int32_t hitPoints = 1) { Start<Gun>(gun_, helicopter, hitPoints); }
  void StartCockpit(int32_t hitPoints = 1) { Start<Cockpit>(cockpit_, helicopter, hitPoints); }
  // The monitor takes the helicopter, the four pod effects in right-outer, right-inner,
  // left-inner, left-outer order, then the right and left wings; the pod cases pair each pod with
  // its effect through this order.
  void StartMonitor() {
    Start<Monitor>(monitor_, helicopter, InUnit(rightOuterFx), InUnit(rightInnerFx),
                   InUnit(leftInnerFx), InUnit(leftOuterFx), InUnit(rightWing), InUnit(leftWing));
  }
  // The reticles go in array order, which fixes the mounts -1, -7, -3 and -5 that ReticleOrders
  // expects for objects 343 to 340.
  void StartReticles() {
    Start<Reticles>(reticles_, helicopter, InUnit(reticles[0]), InUnit(reticles[1]),
                    InUnit(reticles[2]), InUnit(reticles[3]));
  }

  // The engine's hit points of a named part, as the monitor reads them back.
  int32_t& PartHitPoints(const char* part) {
    // Returns a reference, so tests both seed the hit points the monitor reads and change them
    // between plays to mark a pod hit or destroyed.
    return world().Object(heli)->partAttributes[{part, "HITP"}];
  }
  // Seeds exactly the four pods the monitor reads; gt0 and gt3 stay untouched because no monitor
  // test reads them.
  void SeedPods(int32_t hitPoints) {
    for (const char* part : {"gt1", "gt2", "gt4", "gt5"}) PartHitPoints(part) = hitPoints;
  }
  // Clearing live is what holds set-up at its first wait line in the set-up tests; HelicopterBack
  // lets the same procedure go on from that line without a new start.
  void HelicopterAway() { world().Object(heli)->live = false; }
  void HelicopterBack() { world().Object(heli)->live = true; }
  // Plays the given number of ticks and returns the lines in Shown's short form.
  Texts PlayShown(int ticks) { return Shown(Play(ticks)); }

  // Value-initialised so every flag and counter starts at zero; tests that restart a procedure
  // within one test reset its state with = {} first.
  Rockets::State rockets_{};
  SpreadGuns::State spreadGuns_{};
  Gun::State gun_{};
  Cockpit::State cockpit_{};
  Monitor::State monitor_{};
  Reticles::State reticles_{};
};

// --- Part controllers ---

struct SetUpCase {
  // Names the case in SCOPED_TRACE output, so a failure shows which controller broke.
  const char* what;
  // The fixture starter to call; it takes the hit points passed on to set-up.
  void (Helicopter::*start)(int32_t);
  int32_t hitPoints;
  // The orders expected in the first tick after SetOrigin, in Shown's short form.
  Texts orders;
  int32_t initialized;                                 // the controller's own variable
  std::vector<std::pair<int32_t, int32_t>> variables;  // and what set-up leaves in others
};
// The cockpit case passes 250 and expects gt0 HITP 10250 and hp0 10250, so its set-up adds 10000;
// the gun case expects guntimermax at 120 whatever was there before, with every other gun counter
// cleared.
const SetUpCase setUpCases[] = {
    {"rocket pods",
     &Helicopter::StartRockets,
     1600,
     {"0 gt1 HITP 1600", "0 gt5 HITP 1600", "0 gt1 INVU 1", "0 gt5 INVU 1", "0 gt1 ACTI 0",
      "0 gt5 ACTI 0"},
     carrier1::rocketsinitialized,
     {{carrier1::hp1, 1600}, {carrier1::hp5, 1600}, {carrier1::rocketsvulnerable, 0}}},
    {"spread-gun pods",
     &Helicopter::StartSpreadGuns,
     1600,
     {"0 gt2 HITP 1600", "0 gt4 HITP 1600", "0 gt2 INVU 1", "0 gt4 INVU 1", "0 gt2 ACTI 0",
      "0 gt4 ACTI 0"},
     carrier1::spreadinitialized,
     {{carrier1::hp2, 1600}, {carrier1::hp4, 1600}, {carrier1::spreadvulnerable, 0}}},
    {"gun",
     &Helicopter::StartGun,
     1,
     {"0 gt3 HITP 1", "0 gt3 INVU 1", "0 gt3 ACTI 0"},
     carrier1::guninitialized,
     {{carrier1::hp3, 1},
      {carrier1::gunvulnerable, 0},
      {carrier1::gunactive, 0},
      {carrier1::gunisactive, 0},
      {carrier1::gunidletimer, 0},
      {carrier1::gunidletimermax, 0},
      {carrier1::guntimer, 0},
      {carrier1::guntimermax, 120}}},
    {"cockpit, 10000 above its hit points",
     &Helicopter::StartCockpit,
     250,
     {"0 gt0 HITP 10250", "0 gt0 INVU 1", "0 gt0 ACTI 0"},
     carrier1::cockpitinitialized,
     {{carrier1::hp0, 10250}}},
};

TEST_F(Helicopter, EachControllerSeedsItsPartsInvulnerableAndSwitchedOffInItsFirstTick) {
  // All cases share one fixture; each uses its own controller state and variables, so nothing
  // needs resetting between them, though pending keeps growing.
  for (const SetUpCase& c : setUpCases) {
    SCOPED_TRACE(c.what);
    // What a unit may have left in the weapon variables before the fight.
    for (const auto& [variable, value] : c.variables) Var(variable) = 7;
    (this->*c.start)(c.hitPoints);
    // From here ticks are counted from zero, which is why every expected order starts with 0.
    SetOrigin();
    EXPECT_EQ(PlayShown(1), c.orders);
    EXPECT_EQ(Var(c.initialized), 1);
    // Each variable was seeded with 7, so any that set-up skipped still reads 7 here and fails
    // against the table's value.
    for (const auto& [variable, value] : c.variables) EXPECT_EQ(Var(variable), value) << variable;
    // Three further ticks with no orders show the set-up block does not repeat while its
    // controller keeps running.
    EXPECT_EQ(PlayShown(3), Texts{}) << "set-up runs once";
  }
}

TEST_F(Helicopter, SetUpWaitsAtItsLineForTheHelicopterWithTheHitPointsAlreadyTaken) {
  // Tracing is needed so LastTrace can show the line the set-up stands at while it waits.
  TraceOn();
  HelicopterAway();
  StartRockets(900);
  SetOrigin();
  EXPECT_EQ(PlayShown(3), Texts{});
  EXPECT_EQ(LastTrace(), "carrier1_proc_helicopter_rocket_controller_block0_line 255");
  // hp1 already holds the 900 passed at the start although set-up has not run, so the hit points
  // are taken on activation, before the wait.
  EXPECT_EQ(Var(carrier1::hp1), 900);
  EXPECT_EQ(Var(carrier1::rocketsinitialized), 0);

  Var(carrier1::hp1) = 500;  // taken on activation, not again on the resume
  HelicopterBack();
  // The resumed set-up sends hp1's current 500 for gt1 but 900 for gt5, so the orders read the
  // variables rather than the start argument; they come at tick 3, the fourth tick since the
  // origin.
  EXPECT_EQ(PlayShown(1), (Texts{"3 gt1 HITP 500", "3 gt5 HITP 900", "3 gt1 INVU 1", "3 gt5 INVU 1",
                                 "3 gt1 ACTI 0", "3 gt5 ACTI 0"}));
  EXPECT_EQ(Var(carrier1::rocketsinitialized), 1);
}

struct DestroyedCase {
  const char* what;
  void (Helicopter::*start)(int32_t);
  // The gun case has no such flag, so the test checks it only when this is non-zero.
  int32_t destroyed;  // the flag the controller raises as it ends, or 0 for none
  int32_t initialized;
};
const DestroyedCase destroyedCases[] = {
    {"rocket pods", &Helicopter::StartRockets, carrier1::rocketsdestroyed,
     carrier1::rocketsinitialized},
    {"spread-gun pods", &Helicopter::StartSpreadGuns, carrier1::spreaddestroyed,
     carrier1::spreadinitialized},
    {"gun", &Helicopter::StartGun, 0, carrier1::guninitialized},
};

// Starting with 0 hit points stands for a part destroyed before its controller ran.
TEST_F(Helicopter, APartDestroyedBeforeItsControllerStartsEndsTheControllerInItsFirstTick) {
  for (const DestroyedCase& c : destroyedCases) {
    SCOPED_TRACE(c.what);
    (this->*c.start)(0);
    SetOrigin();
    const Texts did = PlayShown(1);
    EXPECT_FALSE(did.empty()) << "set-up ran first";
    // Each case ends before the next starts, so the pending count returns to 0 after every case.
    EXPECT_EQ(carrier1::pending.count, 0) << "ended in the tick of its start";
    EXPECT_EQ(Var(c.initialized), 1);
    if (c.destroyed != 0) {
      EXPECT_EQ(Var(c.destroyed), 1);
    }
  }
}

// Without the helicopter the set-up never runs, yet the zero sum still ends the controller: it
// raises rocketsdestroyed but leaves rocketsinitialized at 0.
TEST_F(Helicopter, WithoutTheHelicopterADestroyedPartsControllerEndsUnsetAndSetsUpOnItsNextStart) {
  HelicopterAway();
  StartRockets(0);
  SetOrigin();
  EXPECT_EQ(PlayShown(1), Texts{});
  EXPECT_FALSE(rockets_.runningFlag);
  EXPECT_EQ(Var(carrier1::rocketsdestroyed), 1);
  EXPECT_EQ(Var(carrier1::rocketsinitialized), 0);

  // Because rocketsinitialized stayed 0, the next start runs a full set-up, here at tick 1 after
  // the origin.
  HelicopterBack();
  StartRockets(1600);
  EXPECT_EQ(PlayShown(1), (Texts{"1 gt1 HITP 1600", "1 gt5 HITP 1600", "1 gt1 INVU 1",
                                 "1 gt5 INVU 1", "1 gt1 ACTI 0", "1 gt5 ACTI 0"}));
  EXPECT_TRUE(rockets_.runningFlag);
}

struct SumCase {
  int32_t hp1, hp5;
  // Whether the controller should end: only when hp1 + hp5 is exactly 0, so 5 and -5 end it while
  // -3 and -3, summing to -6, keep it running.
  bool ends;
};
const SumCase sumCases[] = {
    {5, -5, true}, {0, 1, false}, {1, 0, false}, {0, 0, true}, {-3, -3, false}};

TEST_F(Helicopter, RocketControllerEndsWhenTheTwoPodsSumToExactlyZero) {
  for (const SumCase& c : sumCases) {
    SCOPED_TRACE(std::to_string(c.hp1) + " + " + std::to_string(c.hp5));
    // The same state is started again for every case, so the state, the pending count and both
    // flags are reset first, or a case would see the last one's end.
    rockets_ = {};
    carrier1::pending.count = 0;
    Var(carrier1::rocketsinitialized) = 0;
    Var(carrier1::rocketsdestroyed) = 0;
    StartRockets();
    // The first tick is set-up, which writes 1600 into hp1 and hp5, so the case values are written
    // after it and read on the second tick.
    Play(1);
    Var(carrier1::hp1) = c.hp1;
    Var(carrier1::hp5) = c.hp5;
    Play(1);
    EXPECT_EQ(rockets_.runningFlag == 0, c.ends);
    EXPECT_EQ(Var(carrier1::rocketsdestroyed), c.ends ? 1 : 0);
  }
}

struct VulnerableCase {
  const char* what;
  void (Helicopter::*start)(int32_t);
  int32_t vulnerable;
  // The INVU 0 orders expected on each tick; the test builds three ticks' worth.
  Texts orders;  // on every tick the variable holds 1
};
// One case for each of the four controllers, the cockpit included.
const VulnerableCase vulnerableCases[] = {
    {"rocket pods",
     &Helicopter::StartRockets,
     carrier1::rocketsvulnerable,
     {"gt1 INVU 0", "gt5 INVU 0"}},
    {"spread-gun pods",
     &Helicopter::StartSpreadGuns,
     carrier1::spreadvulnerable,
     {"gt2 INVU 0", "gt4 INVU 0"}},
    {"gun", &Helicopter::StartGun, carrier1::gunvulnerable, {"gt3 INVU 0"}},
    {"cockpit", &Helicopter::StartCockpit, carrier1::cockpitvulnerable, {"gt0 INVU 0"}},
};

// The vulnerable variable is set after the set-up tick, so the invulnerable orders of set-up are
// already out of the way.
TEST_F(Helicopter, APartMadeVulnerableIsToldSoAgainOnEveryTickUntilTheUnitLetsGo) {
  for (const VulnerableCase& c : vulnerableCases) {
    SCOPED_TRACE(c.what);
    (this->*c.start)(1600);
    Play(1);
    Var(c.vulnerable) = 1;
    SetOrigin();
    Texts expected;
    for (int tick = 0; tick < 3; ++tick) {
      // At puts the tick in front of the order, as Shown prints it, so three ticks of two pods
      // give six lines in tick order.
      for (const std::string& order : c.orders) expected.push_back(At(tick, {order})[0]);
    }
    EXPECT_EQ(PlayShown(3), expected);
    Var(c.vulnerable) = 0;
    // Clearing the variable sends nothing in the next two ticks, not even an INVU 1; the orders
    // simply stop.
    EXPECT_EQ(PlayShown(2), Texts{});
  }
}

TEST_F(Helicopter, RocketsSwitchedOnFireWithForceAndSwitchedOffStopOnce) {
  StartRockets();
  Play(1);
  Var(carrier1::rocketsenabled) = 1;
  SetOrigin();
  // Across three ticks the switch-on orders come only once, on the first, while rocketsareactive
  // records that the pods are on.
  EXPECT_EQ(PlayShown(3), (Texts{"0 gt1 ACTI 1", "0 gt5 ACTI 1", "0 gt1 FORC 1", "0 gt5 FORC 1"}));
  EXPECT_EQ(Var(carrier1::rocketsareactive), 1);
  Var(carrier1::rocketsenabled) = 0;
  // Switching off is likewise sent once, at tick 3, and rocketsareactive drops back to 0.
  EXPECT_EQ(PlayShown(3), (Texts{"3 gt1 ACTI 0", "3 gt5 ACTI 0", "3 gt1 FORC 0", "3 gt5 FORC 0"}));
  EXPECT_EQ(Var(carrier1::rocketsareactive), 0);
}

// With rocketsenabled still 0 the fire-again request switches the pods on at tick 0 and off at
// tick 1, then clears itself.
TEST_F(Helicopter, FiringAgainWhileSwitchedOffFiresForOneTick) {
  StartRockets();
  Play(1);
  Var(carrier1::rocketsfireagain) = 1;
  SetOrigin();
  EXPECT_EQ(PlayShown(3), (Texts{"0 gt1 ACTI 1", "0 gt5 ACTI 1", "0 gt1 FORC 1", "0 gt5 FORC 1",
                                 "1 gt1 ACTI 0", "1 gt5 ACTI 0", "1 gt1 FORC 0", "1 gt5 FORC 0"}));
  EXPECT_EQ(Var(carrier1::rocketsfireagain), 0);
}

TEST_F(Helicopter, FiringAgainWhileSwitchedOnRepeatsTheOrdersOnEveryTick) {
  StartRockets();
  Play(1);
  Var(carrier1::rocketsenabled) = 1;
  Var(carrier1::rocketsfireagain) = 1;
  SetOrigin();
  const Texts did = PlayShown(3);
  // Twelve lines in three ticks means all four orders go out on every tick, and the tick-2 FORC
  // appears exactly once.
  EXPECT_EQ(std::count(did.begin(), did.end(), "2 gt5 FORC 1"), 1);
  EXPECT_EQ(did.size(), 12u);
}

// gt4 carries the right gun and gt2 the left in the orders below; each gun is switched only by its
// own enabled flag.
TEST_F(Helicopter, EachSpreadGunIsSwitchedOnItsOwnAndOnlyWhileItHasHitPoints) {
  StartSpreadGuns(1600);
  Play(1);
  Var(carrier1::hp2) = 0;  // the left gun's pod is gone
  Var(carrier1::spreadleftenabled) = 1;
  SetOrigin();
  // The left gun is enabled but hp2 is 0, so two ticks pass with no orders and the left gun is not
  // marked active.
  EXPECT_EQ(PlayShown(2), Texts{});
  EXPECT_EQ(Var(carrier1::spreadleftisactive), 0);

  Var(carrier1::spreadrightenabled) = 1;
  EXPECT_EQ(PlayShown(2), (Texts{"2 gt4 ACTI 1", "2 gt4 FORC 1"}));
  EXPECT_EQ(Var(carrier1::spreadrightisactive), 1);
  Var(carrier1::spreadrightenabled) = 0;
  EXPECT_EQ(PlayShown(2), (Texts{"4 gt4 ACTI 0", "4 gt4 FORC 0"}));
  EXPECT_EQ(Var(carrier1::spreadrightisactive), 0);

  Var(carrier1::hp2) = 1;
  // The left gun is still enabled, so restoring one hit point to hp2 switches it on in the next
  // tick, tick 6.
  EXPECT_EQ(PlayShown(1), (Texts{"6 gt2 ACTI 1", "6 gt2 FORC 1"}));
}

// hp2 at 0 alone keeps the controller running; only when hp4 also reaches 0 does the sum hit 0 and
// the controller end, raising spreaddestroyed.
TEST_F(Helicopter, SpreadGunsEndWhenBothPodsSumToZero) {
  StartSpreadGuns(1600);
  Play(1);
  Var(carrier1::hp2) = 0;
  Play(1);
  EXPECT_TRUE(spreadGuns_.runningFlag);
  Var(carrier1::hp4) = 0;
  Play(1);
  EXPECT_FALSE(spreadGuns_.runningFlag);
  EXPECT_EQ(Var(carrier1::spreaddestroyed), 1);
}

TEST_F(Helicopter, SpreadControllerPausesWhileAGunIsSwitchedOn) {
  TraceOn();
  StartSpreadGuns(1600);
  Play(1);
  Var(carrier1::spreadleftenabled) = 1;
  const std::size_t mark = engine_.Mark();
  Play(17);
  const Texts traces = Traces(mark);
  const std::string pause = "carrier1_proc_helicopter_spread_controller_block7_line 403";
  EXPECT_EQ(std::count(traces.begin(), traces.end(), pause), 15)
      << "one pause of 15 ticks, then the next";
  EXPECT_EQ(std::count(traces.begin(), traces.end(),
                       "carrier1_proc_helicopter_spread_controller_block7_line 0"),
            2);
}

// A pause of 15.0 holds the block at its line on the 15 ticks after the one it starts on; on the
// tick after them it starts again while a gun is still switched on.
TEST_F(Helicopter, EachSpreadPauseHoldsItsLineFor15TicksThenStartsAgain) {
  TraceOn();
  StartSpreadGuns(1600);
  Play(1);
  Var(carrier1::spreadleftenabled) = 1;
  const std::size_t mark = engine_.Mark();
  // Fifty ticks hold exactly four starts: at 16 ticks per round these fall on s, s + 16, s + 32
  // and s + 48 within the 50.
  Play(50);
  const std::string block = "carrier1_proc_helicopter_spread_controller_block7_line ";
  std::vector<int32_t> starts, held;
  for (const sim::LogEntry& e : engine_.Since(mark)) {
    if (e.text == block + "0") starts.push_back(e.tick);
    if (e.text == block + "403") held.push_back(e.tick);
  }
  ASSERT_EQ(starts.size(), 4u);
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    SCOPED_TRACE(i);
    // Consecutive starts are 16 apart, for example 1 and 17, with the pause line traced on ticks 2
    // through 16 in between.
    EXPECT_EQ(starts[i + 1] - starts[i], 16);
    std::vector<int32_t> pause;
    for (int32_t t : held)
      if (t > starts[i] && t < starts[i + 1]) pause.push_back(t);
    ASSERT_EQ(pause.size(), 15u);
    EXPECT_EQ(pause.front(), starts[i] + 1);
    EXPECT_EQ(pause.back(), starts[i] + 15);
  }
}

// The ticks on which the gun was switched on and off, counted from the origin.
std::vector<int> Switches(const Texts& shown, const std::string& order) {
  // Each line is split at its first space: the tick number before it, the order after it.
  std::vector<int> ticks;
  for (const std::string& line : shown) {
    const std::size_t space = line.find(' ');
    // Only exact matches with the order count, so gt3 ACTI 1 never matches gt3 ACTI 0.
    if (line.substr(space + 1) == order) ticks.push_back(std::stoi(line.substr(0, space)));
  }
  return ticks;
}

TEST_F(Helicopter, GunFiresAndPausesForTheTicksItDraws) {
  StartGun();
  Play(1);
  // Stage 2 lets the gun fire; the stage test below shows that before it only the pause counter
  // runs.
  Var(carrier1::helicopter_stage) = 2;
  Var(carrier1::gunactive) = 1;
  SetOrigin();
  // On switching on the gun draws its firing length, whose result lands in guntimermax; the first
  // pause after set-up lasts no ticks, so firing starts at tick 0.
  EXPECT_EQ(PlayShown(1), (Texts{"0 gt3 ACTI 1", "0 RandomInt(60, 150)"}))
      << "the first pause after set-up has no length";
  const int firing = Var(carrier1::guntimermax);
  EXPECT_GE(firing, 60);
  EXPECT_LT(firing, 150);

  // Playing exactly the drawn length brings the switch-off at tick firing and the draw of a pause
  // from 60 up to 90.
  Texts shown = PlayShown(firing);
  EXPECT_EQ(shown, (Texts{std::to_string(firing) + " gt3 ACTI 0",
                          std::to_string(firing) + " RandomInt(60, 90)"}));
  const int pause = Var(carrier1::gunidletimermax);
  EXPECT_GE(pause, 60);
  EXPECT_LT(pause, 90);

  shown = PlayShown(pause);
  // The gun switches on again after the pause: with a firing of 100 and a pause of 70 it would
  // show at tick 170.
  EXPECT_EQ(Switches(shown, "gt3 ACTI 1"), std::vector<int>{firing + pause});
  EXPECT_EQ(Var(carrier1::gunisactive), 1);
}

TEST_F(Helicopter, GunSwitchedOffByTheUnitStopsAtOnceWithItsCountsCleared) {
  StartGun();
  Play(1);
  Var(carrier1::helicopter_stage) = 2;
  Var(carrier1::gunactive) = 1;
  Play(5);
  Var(carrier1::gunactive) = 0;
  SetOrigin();
  // Switching off mid-fire stops at tick 0 and draws a new pause at once, with both counts and
  // gunisactive cleared.
  EXPECT_EQ(PlayShown(3), (Texts{"0 gt3 ACTI 0", "0 RandomInt(60, 90)"}));
  EXPECT_EQ(Var(carrier1::guntimer), 0);
  EXPECT_EQ(Var(carrier1::gunidletimer), 0);
  EXPECT_EQ(Var(carrier1::gunisactive), 0);
}

TEST_F(Helicopter, GunWantedBeforeTheFightsSecondStageOnlyCountsItsPause) {
  StartGun();
  Play(1);
  Var(carrier1::helicopter_stage) = 1;
  Var(carrier1::gunactive) = 1;
  SetOrigin();
  EXPECT_EQ(PlayShown(200), Texts{});
  // In stage 1 only the pause counter advances, one per tick, reaching 200 after 200 ticks with no
  // orders.
  EXPECT_EQ(Var(carrier1::gunidletimer), 200);
  Var(carrier1::helicopter_stage) = 2;
  // Moving to stage 2 fires at once in the next tick, tick 200, since the counted pause is already
  // past.
  EXPECT_EQ(PlayShown(1), (Texts{"200 gt3 ACTI 1", "200 RandomInt(60, 150)"}));
}

TEST_F(Helicopter, GunControllerEndsWhenTheGunHasNoHitPointsLeft) {
  StartGun(250);
  Play(1);
  Var(carrier1::hp3) = -1;
  Play(1);
  // A negative hp3 keeps the gun controller running; only exactly 0 ends it.
  EXPECT_TRUE(gun_.runningFlag) << "only exactly 0 ends it";
  Var(carrier1::hp3) = 0;
  Play(1);
  EXPECT_FALSE(gun_.runningFlag);
}

// The cockpit controller keeps running with hp0 at 0, and a start while it runs adds no pending
// procedure: the count stays 1.
TEST_F(Helicopter, CockpitControllerNeverEndsAndASecondStartAddsNothing) {
  StartCockpit(1);
  Play(1);
  Var(carrier1::hp0) = 0;
  StartCockpit(1);
  Play(5);
  EXPECT_TRUE(cockpit_.runningFlag);
  EXPECT_EQ(carrier1::pending.count, 1);
}

// After the end rocketsinitialized stays 1, so the new start skips set-up: hp1 keeps the 3 written
// just before, and the enabled orders come at tick 0.
TEST_F(Helicopter, ControllerStartedAgainAfterItEndedServesThePartsWithoutANewSetUp) {
  StartRockets();
  Play(1);
  Var(carrier1::hp1) = 0;
  Var(carrier1::hp5) = 0;
  Play(1);
  ASSERT_FALSE(rockets_.runningFlag);
  StartRockets(1600);
  Var(carrier1::hp1) = 3;
  Var(carrier1::rocketsenabled) = 1;
  SetOrigin();
  EXPECT_EQ(PlayShown(1), (Texts{"0 gt1 ACTI 1", "0 gt5 ACTI 1", "0 gt1 FORC 1", "0 gt5 FORC 1"}));
  EXPECT_EQ(Var(carrier1::hp1), 3) << "no new hit points";
}

// --- Damage monitor ---

const Texts bothSidesIntact = {"0 part 8 off",  "0 part 2 on",   "0 part 6 on",
                               "0 part 16 off", "0 part 4 off",  "0 part 3 on",
                               "0 part 7 on",   "0 part 15 off", "0 part 5 off"};

TEST_F(Helicopter, MonitorShowsBothSidesIntactAndReadsThePodsOnEveryTick) {
  // The stale count of 3 shows that set-up clears podsdestroyed to 0.
  Var(carrier1::podsdestroyed) = 3;
  // Four distinct values pin which pod feeds which reading: gt4 the left inside, gt5 the left
  // outside, gt1 the right outside, gt2 the right inside.
  PartHitPoints("gt4") = 1600;
  PartHitPoints("gt5") = 1500;
  PartHitPoints("gt1") = 1400;
  PartHitPoints("gt2") = 1300;
  StartMonitor();
  SetOrigin();
  // Set-up shows both sides intact in its first tick and sets both side states to 1.
  EXPECT_EQ(PlayShown(1), bothSidesIntact);
  EXPECT_EQ(Var(carrier1::damagestateleft), 1);
  EXPECT_EQ(Var(carrier1::damagestateright), 1);
  EXPECT_EQ(Var(carrier1::podsdestroyed), 0);
  EXPECT_EQ(Var(carrier1::updatedamagestateleft), 0);
  EXPECT_EQ(Var(carrier1::updatedamagestateright), 0);
  EXPECT_EQ(Var(carrier1::leftpodinsidehp), 1600);
  EXPECT_EQ(Var(carrier1::leftpodoutsidehp), 1500);
  EXPECT_EQ(Var(carrier1::rightpodoutsidehp), 1400);
  EXPECT_EQ(Var(carrier1::rightpodinsidehp), 1300);

  PartHitPoints("gt5") = 700;
  // A later change is read on the next tick without any order being sent.
  EXPECT_EQ(PlayShown(1), Texts{});
  EXPECT_EQ(Var(carrier1::leftpodoutsidehp), 700);
}

struct PodCase {
  const char* part;
  int32_t hitPoints;  // as read back, 0 or below
  // The pod effect set off when the pod is marked destroyed, in the pairing set by the monitor's
  // argument order.
  int32_t effect;
  int32_t destroyed;
  int32_t side;
  Texts sideShown;  // the side's state 2 on its parts
};
// The left-side pods show the left side's state 2 on parts 2, 6, 16 and 4 and the right-side pods
// the same pattern on 3, 7, 15 and 5; the values 0, -40 and -1 show any reading of 0 or below
// counts.
const PodCase podCases[] = {
    {"gt4",
     0,
     leftInnerFx,
     carrier1::leftpodinsidedestroyed,
     carrier1::damagestateleft,
     {"part 2 on", "part 6 off", "part 16 on", "part 4 off"}},
    {"gt5",
     -40,
     leftOuterFx,
     carrier1::leftpodoutsidedestroyed,
     carrier1::damagestateleft,
     {"part 2 on", "part 6 off", "part 16 on", "part 4 off"}},
    {"gt1",
     0,
     rightOuterFx,
     carrier1::rightpodoutsidedestroyed,
     carrier1::damagestateright,
     {"part 3 on", "part 7 off", "part 15 on", "part 5 off"}},
    {"gt2",
     -1,
     rightInnerFx,
     carrier1::rightpodinsidedestroyed,
     carrier1::damagestateright,
     {"part 3 on", "part 7 off", "part 15 on", "part 5 off"}},
};

TEST_F(Helicopter, APodAtHalfIsOnlyReadAndAPodOutOfHitPointsIsMarkedCountedAndShownAtOnce) {
  for (const PodCase& c : podCases) {
    SCOPED_TRACE(c.part);
    monitor_ = {};
    carrier1::pending.count = 0;
    // Clears every variable numbered from damagestateleft to rightpodinsidedestroyed, taking those
    // constants as one contiguous range, so each case starts with no pod destroyed and no side
    // state.
    for (int32_t v = carrier1::damagestateleft; v <= carrier1::rightpodinsidedestroyed; ++v)
      Var(v) = 0;
    SeedPods(1600);
    StartMonitor();
    Play(1);
    PartHitPoints(c.part) = 800;  // half its hit points: read, nothing more
    SetOrigin();
    EXPECT_EQ(PlayShown(1), Texts{});
    EXPECT_EQ(Var(c.destroyed), 0);
    EXPECT_EQ(Var(c.side), 1);
    EXPECT_EQ(Var(carrier1::podsdestroyed), 0);
    PartHitPoints(c.part) = c.hitPoints;
    SetOrigin();
    // In the tick the pod is read at 0 or below, its effect is set off, the part is marked DEST,
    // and its side's state 2 is shown on four parts.
    Texts expected = {
        "0 SendMessage(object(" + std::to_string(c.effect) + "), MsgSetObjectState, 1)",
        "0 " + std::string(c.part) + " DEST 1"};
    for (const std::string& s : c.sideShown) expected.push_back("0 " + s);
    EXPECT_EQ(PlayShown(1), expected);
    EXPECT_EQ(Var(c.destroyed), 1);
    EXPECT_EQ(Var(c.side), 2);
    EXPECT_EQ(Var(carrier1::podsdestroyed), 1);
    EXPECT_EQ(PlayShown(3), Texts{}) << "counted once, however long it reads 0 or less";
    EXPECT_EQ(Var(carrier1::podsdestroyed), 1);
  }
}

TEST_F(Helicopter, AMonitorStartedBeforeTheHelicopterIsThereCountsNoPodItHasNotRead) {
  HelicopterAway();
  StartMonitor();
  SetOrigin();
  // Five ticks without the helicopter give no orders and count no pod, even though the pod
  // readings still hold their initial 0.
  EXPECT_EQ(PlayShown(5), Texts{}) << "the readings still hold 0";
  EXPECT_EQ(Var(carrier1::podsdestroyed), 0);
  EXPECT_EQ(Var(carrier1::leftpodinsidedestroyed), 0);

  SeedPods(1600);
  PartHitPoints("gt2") = 0;
  HelicopterBack();
  const Texts did = PlayShown(1);
  // Of the four pods, only gt2, read at 0, is counted when the helicopter returns.
  EXPECT_EQ(Var(carrier1::podsdestroyed), 1) << "only the pod read at 0";
  EXPECT_EQ(Var(carrier1::rightpodinsidedestroyed), 1);
  ASSERT_GE(did.size(), 5u);
  // The first five lines at tick 5 are the left side shown intact, as in the first five lines of
  // bothSidesIntact.
  EXPECT_EQ(Texts(did.begin(), did.begin() + 5),
            (Texts{"5 part 8 off", "5 part 2 on", "5 part 6 on", "5 part 16 off", "5 part 4 off"}));
}

TEST_F(Helicopter, PodsOfBothSidesCountTowardsThePodsDestroyed) {
  SeedPods(1600);
  StartMonitor();
  Play(1);
  PartHitPoints("gt4") = 0;
  Play(1);
  PartHitPoints("gt1") = 0;
  Play(1);
  // One pod from each side makes 2 in the shared count while each side moves to state 2 on its
  // own.
  EXPECT_EQ(Var(carrier1::podsdestroyed), 2);
  EXPECT_EQ(Var(carrier1::damagestateleft), 2);
  EXPECT_EQ(Var(carrier1::damagestateright), 2);
}

// The wing explosion's effects, each thrown to the helicopter's mount 1 at the offset drawn for
// it (read back from the random variables) and set off, tick by tick until the wing falls.
struct Explosion {
  Texts shown;
  std::vector<std::array<int32_t, 3>> offsets;
};

TEST_F(Helicopter, BothPodsOfASideGoneInOneTickBlowTheWingOffAfterTheEffects) {
  SeedPods(1600);
  StartMonitor();
  Play(1);
  PartHitPoints("gt4") = 0;
  PartHitPoints("gt5") = 0;
  SetOrigin();
  Texts shown;
  std::vector<std::array<int32_t, 3>> offsets;
  // Ticks 0 to 20 cover the effects thrown at ticks 0, 5, 10 and 15 and the wing falling at tick
  // 20.
  for (int tick = 0; tick <= 20; ++tick) {
    if (tick == 7) PartHitPoints("gt1") = 0;  // the other side goes on meanwhile
    const Texts did = PlayShown(1);
    shown.insert(shown.end(), did.begin(), did.end());
    for (const std::string& line : did) {
      // Read after the tick that sent the move; with one move per tick each offset is the draw
      // made for that effect.
      if (line.find("MsgMoveToTarget") != std::string::npos)
        offsets.push_back({Var(carrier1::randomx), Var(carrier1::randomy), Var(carrier1::randomz)});
    }
  }
  ASSERT_EQ(offsets.size(), 4u);
  // Builds the move order for the k-th thrown effect, using the offset captured for it.
  auto move = [&](int tick, int32_t effect, int k) {
    return std::to_string(tick) + " SendMessage(object(" + std::to_string(effect) +
           "), MsgMoveToTarget, {object(344), mount 1, offset (" + std::to_string(offsets[k][0]) +
           ", " + std::to_string(offsets[k][1]) + ", " + std::to_string(offsets[k][2]) + ")})";
  };
  auto setOff = [](int tick, int32_t effect) {
    return std::to_string(tick) + " SendMessage(object(" + std::to_string(effect) +
           "), MsgSetObjectState, 1)";
  };
  // Both left pods going in one tick skip their side's state 2; all four pod effects are thrown in
  // right-outer, right-inner, left-inner, left-outer order, gt1 is handled on its own at tick 7,
  // and at tick 20 the left wing switches off, its parts change and both pods are marked DEST
  // again.
  const Texts expected = {setOff(0, leftInnerFx),
                          "0 gt4 DEST 1",
                          setOff(0, leftOuterFx),
                          "0 gt5 DEST 1",
                          "0 RandomInt(100, 300)",
                          "0 RandomInt(-175, 100)",
                          "0 RandomInt(0, 200)",
                          move(0, rightOuterFx, 0),
                          setOff(0, rightOuterFx),
                          "5 RandomInt(100, 300)",
                          "5 RandomInt(-175, 100)",
                          "5 RandomInt(0, 200)",
                          move(5, rightInnerFx, 1),
                          setOff(5, rightInnerFx),
                          setOff(7, rightOuterFx),
                          "7 gt1 DEST 1",
                          "7 part 3 on",
                          "7 part 7 off",
                          "7 part 15 on",
                          "7 part 5 off",
                          "10 RandomInt(100, 300)",
                          "10 RandomInt(-175, 100)",
                          "10 RandomInt(0, 200)",
                          move(10, leftInnerFx, 2),
                          setOff(10, leftInnerFx),
                          "15 RandomInt(100, 300)",
                          "15 RandomInt(-175, 100)",
                          "15 RandomInt(0, 200)",
                          move(15, leftOuterFx, 3),
                          setOff(15, leftOuterFx),
                          "20 SendMessage(object(354), MsgSwitchObject, 0)",
                          setOff(20, leftWing),
                          "20 part 2 off",
                          "20 part 6 off",
                          "20 part 16 off",
                          "20 part 4 on",
                          "20 gt4 DEST 1",
                          "20 gt5 DEST 1"};
  EXPECT_EQ(shown, expected) << "state 2 of the side is never shown";
  // Each drawn offset lies in the range its draw was asked for, lower bound included and upper
  // excluded.
  for (const auto& [x, y, z] : offsets) {
    EXPECT_GE(x, 100);
    EXPECT_LT(x, 300);
    EXPECT_GE(y, -175);
    EXPECT_LT(y, 100);
    EXPECT_GE(z, 0);
    EXPECT_LT(z, 200);
  }
  // The left side ends in state 3, the count holds the three pods gt4, gt5 and gt1, the update
  // request is cleared, and ten more ticks send nothing.
  EXPECT_EQ(Var(carrier1::damagestateleft), 3);
  EXPECT_EQ(Var(carrier1::podsdestroyed), 3);
  EXPECT_EQ(Var(carrier1::updatedamagestateleft), 0);
  EXPECT_EQ(PlayShown(10), Texts{});
}

// The right wing's explosion differs in its first draw, RandomInt(-100, -300), and ends at tick 20
// on wing 353 and the right side's parts.
TEST_F(Helicopter, TheRightWingsExplosionDrawsItsFirstOffsetFromMinus100ToMinus300) {
  SeedPods(1600);
  StartMonitor();
  Play(1);
  PartHitPoints("gt1") = 0;
  PartHitPoints("gt2") = -5;
  SetOrigin();
  const Texts did = PlayShown(1);
  EXPECT_TRUE(std::find(did.begin(), did.end(), "0 RandomInt(-100, -300)") != did.end());
  const Texts rest = PlayShown(20);
  EXPECT_EQ(
      Texts(rest.end() - 8, rest.end()),
      (Texts{"20 SendMessage(object(353), MsgSwitchObject, 0)",
             "20 SendMessage(object(353), MsgSetObjectState, 1)", "20 part 3 off", "20 part 7 off",
             "20 part 15 off", "20 part 5 on", "20 gt1 DEST 1", "20 gt2 DEST 1"}));
}

// A non-zero damagestateleft is enough to skip set-up: the count stays at 1 and the right side
// stays at 0, where set-up would have cleared the one and set the other to 1.
TEST_F(Helicopter, MonitorStartedAgainAfterItsSetUpLeavesTheCountAlone) {
  Var(carrier1::damagestateleft) = 2;
  Var(carrier1::podsdestroyed) = 1;
  SeedPods(1600);
  StartMonitor();
  SetOrigin();
  EXPECT_EQ(PlayShown(2), Texts{});
  EXPECT_EQ(Var(carrier1::podsdestroyed), 1);
  EXPECT_EQ(Var(carrier1::damagestateright), 0);
}

TEST_F(Helicopter, WhileTheHelicopterIsGoneThePodsKeepTheirLastReadingsAndTheMonitorWaits) {
  SeedPods(1600);
  StartMonitor();
  Play(1);
  // gone, not live, is what is cleared here; zeroed pods after that stay unread for 30 ticks while
  // the monitor keeps waiting, still pending.
  world().Object(heli)->gone = true;
  SeedPods(0);
  SetOrigin();
  EXPECT_EQ(PlayShown(30), Texts{});
  EXPECT_EQ(Var(carrier1::leftpodinsidehp), 1600);
  EXPECT_EQ(Var(carrier1::podsdestroyed), 0);
  EXPECT_TRUE(monitor_.runningFlag);
  EXPECT_EQ(carrier1::pending.count, 1);
}

// --- Reticles ---

Texts ReticleOrders(int tick) {
  // One move order per reticle, reticles 343 and 342 at offset z -150 and 341 and 340 at -50, all
  // at y -200.
  const std::string t = std::to_string(tick) + " ";
  return {t + "SendMessage(object(343), MsgMoveToTarget, {object(344), mount -1, offset (0, "
              "-200, -150)})",
          t + "SendMessage(object(342), MsgMoveToTarget, {object(344), mount -7, offset (0, "
              "-200, -150)})",
          t + "SendMessage(object(341), MsgMoveToTarget, {object(344), mount -3, offset (0, "
              "-200, -50)})",
          t + "SendMessage(object(340), MsgMoveToTarget, {object(344), mount -5, offset (0, "
              "-200, -50)})"};
}

TEST_F(Helicopter, ReticlesHangOnTheOuterMountsAndComeAliveTwentyApartUntilTheLastIsIdle) {
  // Keeping the last reticle busy keeps the procedure running, so every tick repeats the moves.
  world().SetBusy(reticles[3], true);
  StartReticles();
  SetOrigin();
  Texts expected;
  for (int tick = 0; tick <= 65; ++tick) {
    const Texts orders = ReticleOrders(tick);
    expected.insert(expected.end(), orders.begin(), orders.end());
    // On ticks 0, 20, 40 and 60 one reticle more is set alive, right after that tick's moves.
    if (tick % 20 == 0 && tick <= 60) {
      expected.push_back(std::to_string(tick) + " SendMessage(object(" +
                         std::to_string(reticles[tick / 20]) + "), MsgSetObjectState, 1)");
    }
  }
  const Texts first = Play(65);
  world().SetBusy(reticles[3], false);
  Texts all = first;
  // Once the last reticle is idle, only tick 65's moves follow: the procedure ends after hanging
  // them once more, and the last two ticks add nothing.
  const Texts last = Play(3);
  all.insert(all.end(), last.begin(), last.end());
  EXPECT_EQ(all, expected);
  EXPECT_FALSE(reticles_.runningFlag);
  EXPECT_EQ(Var(carrier1::reticle_animations_initialized), 1);
  EXPECT_EQ(Var(carrier1::reticle_offset_y), -200);
}

TEST_F(Helicopter, ReticlesAlreadyAliveAreOnlyHungUntilTheLastIsIdle) {
  // With the animations already marked done, the test expects only the move orders on each tick
  // and no state messages.
  Var(carrier1::reticle_animations_initialized) = 1;
  world().SetBusy(reticles[3], true);
  StartReticles();
  SetOrigin();
  const Texts busy = Play(2);
  world().SetBusy(reticles[3], false);
  const Texts idle = Play(2);
  EXPECT_EQ(busy, Joined({ReticleOrders(0), ReticleOrders(1)}));
  EXPECT_EQ(idle, ReticleOrders(2));
  EXPECT_FALSE(reticles_.runningFlag);
}

TEST_F(Helicopter, AMissingReticleHoldsTheOrdersAtItsLineUntilItIsThere) {
  // The third reticle is missing and the fourth busy, so the procedure neither ends nor gets past
  // the third order.
  world().Object(reticles[2])->live = false;
  world().SetBusy(reticles[3], true);
  Var(carrier1::reticle_animations_initialized) = 1;
  StartReticles();
  SetOrigin();
  const Texts held = Play(3);
  const Texts tick0 = ReticleOrders(0), tick3 = ReticleOrders(3);
  // Three ticks hold only tick 0's first two orders, so the wait stands at the missing reticle's
  // line and does not restart the tick.
  EXPECT_EQ(held, Texts(tick0.begin(), tick0.begin() + 2));
  world().Object(reticles[2])->live = true;
  EXPECT_EQ(Play(2), Joined({Texts(tick3.begin() + 2, tick3.end()), ReticleOrders(4)}))
      << "on from the missing reticle, then all four again";
  EXPECT_TRUE(reticles_.runningFlag);
}

// --- Rocket volleys ---

class Volleys : public Helicopter {
 protected:
  void SetUp() override {
    Helicopter::SetUp();
    // The four rockets used by the two volleys, each added to the world and placed in the carrier
    // unit.
    for (int32_t rocket : {317, 339, 318, 338}) {
      world().AddObject(rocket);
      world().AddPlacement(carrierUnit, rocket);
    }
    for (int32_t group : {31, 61, 32, 62, 51}) world().AddTerrainGroup(carrierUnit, group);
    // The hitting volley takes 383 as its impact point and 384 and 387 as markers; player one
    // stands 100 away from 383 on x, player two far off at 5000, 5000.
    world().AddPlacement(carrierUnit, 383, {1000, 2000, 0, 0});
    world().AddPlacement(carrierUnit, 384, {10, 20, 0, 0});
    world().AddPlacement(carrierUnit, 387, {30, 40, 0, 0});
    MovePlayer(1, {1100, 2000, 0, 0});
    MovePlayer(2, {5000, 5000, 0, 0});
  }
  // The first two references are the rockets launched, the third the group hidden and the fourth
  // the group shown.
  void StartVolley(Volley::State& state, int32_t first, int32_t second, int32_t hide,
                   int32_t show) {
    Start<Volley>(state, InUnit(first), InUnit(second), InUnit(hide), InUnit(show));
  }
  void StartHittingVolley() {
    Start<HittingVolley>(hitting_, InUnit(317), InUnit(339), InUnit(31), InUnit(61), InUnit(51),
                         InUnit(383), 375, InUnit(384), InUnit(387));
  }

  // Two volley states stand for two call sites, so two volleys can run side by side.
  Volley::State first_{};
  Volley::State second_{};
  HittingVolley::State hitting_{};
};

const Texts plainVolley = {"0 SendMessage(object(317), MsgSetObjectState, 0)",
                           "10 SendMessage(object(339), MsgSetObjectState, 0)",
                           "30 SetTerrainGroupHidden(group(4,31), 1)",
                           "30 SetTerrainGroupHidden(group(4,61), 0)",
                           "90 RemoveObject(object(317), 1)",
                           "90 RemoveObject(object(339), 1)"};

TEST_F(Volleys, AVolleyLaunchesTwoRocketsThenSmashesTheGroundAndClearsTheRockets) {
  StartVolley(first_, 317, 339, 31, 61);
  SetOrigin();
  EXPECT_EQ(Play(100), plainVolley);
  // The volley ends after clearing its rockets, leaving group 31 hidden, group 61 shown and rocket
  // 339 gone.
  EXPECT_FALSE(first_.runningFlag);
  EXPECT_TRUE(world().Group(carrierUnit, 31)->hidden);
  EXPECT_FALSE(world().Group(carrierUnit, 61)->hidden);
  EXPECT_TRUE(world().Object(339)->gone);
  EXPECT_EQ(carrier1::pending.count, 0);
}

TEST_F(Volleys, ARocketThatNeverSpawnsHoldsTheVolleyAtItsLaunchAndTheGroundStaysWhole) {
  TraceOn();
  world().Object(339)->live = false;
  StartVolley(first_, 317, 339, 31, 61);
  SetOrigin();
  EXPECT_EQ(Play(200), Texts{"0 SendMessage(object(317), MsgSetObjectState, 0)"});
  EXPECT_EQ(LastTrace(), "carrier1_proc_incoming_block0_line 516");
  EXPECT_FALSE(world().Group(carrierUnit, 31)->hidden);
  EXPECT_TRUE(first_.runningFlag);
}

TEST_F(Volleys, ARocketGoneBeforeTheClearUpIsPassedOver) {
  StartVolley(first_, 317, 339, 31, 61);
  SetOrigin();
  Play(50);
  world().KillObject(317);
  const Texts did = Play(50);
  // Rocket 317, killed at tick 50, is skipped at tick 90; only 339 is removed.
  EXPECT_EQ(did, Texts{"90 RemoveObject(object(339), 1)"});
  EXPECT_FALSE(first_.runningFlag);
}

TEST_F(Volleys, AGroupOfAUnitNotYetPresentHoldsTheVolleyAtItsGroupLine) {
  TraceOn();
  // The hidden group belongs to unit 7, which is not yet present.
  Start<Volley>(first_, InUnit(317), InUnit(339), frame::UnitObjectRef(7, 31), InUnit(61));
  SetOrigin();
  EXPECT_EQ(Play(60), Texts(plainVolley.begin(), plainVolley.begin() + 2));
  EXPECT_EQ(LastTrace(), "carrier1_proc_incoming_block0_line 518");
  world().AddTerrainGroup(7, 31);
  // Adding the group lets the held volley go on at once, in the same tick.
  EXPECT_EQ(Play(1), (Texts{"60 SetTerrainGroupHidden(group(7,31), 1)",
                            "60 SetTerrainGroupHidden(group(4,61), 0)"}));
}

TEST_F(Volleys, TwoVolleysFromTwoCallSitesRunSideBySide) {
  StartVolley(first_, 317, 339, 31, 61);
  Play(30);
  StartVolley(second_, 318, 338, 32, 62);
  // first_ is still running here, so this start adds nothing, and only the second volley's events
  // join the first's.
  StartVolley(first_, 318, 338, 32, 62);  // the running call site starts nothing
  SetOrigin();
  const Texts did = Play(100);
  // The first volley, 30 ticks in at the origin, smashes its ground at 0 and clears at 60, while
  // the second launches at 0 and 10, smashes at 30 and clears at 90.
  EXPECT_EQ(
      did,
      (Texts{"0 SetTerrainGroupHidden(group(4,31), 1)", "0 SetTerrainGroupHidden(group(4,61), 0)",
             "0 SendMessage(object(318), MsgSetObjectState, 0)",
             "10 SendMessage(object(338), MsgSetObjectState, 0)",
             "30 SetTerrainGroupHidden(group(4,32), 1)", "30 SetTerrainGroupHidden(group(4,62), 0)",
             "60 RemoveObject(object(317), 1)", "60 RemoveObject(object(339), 1)",
             "90 RemoveObject(object(318), 1)", "90 RemoveObject(object(338), 1)"}));
  EXPECT_EQ(carrier1::pending.count, 0);
}

TEST_F(Volleys, AHittingVolleyThrowsAPlayerInItsImpactAreaAndLeavesTheOtherAlone) {
  StartHittingVolley();
  SetOrigin();
  const Texts did = Play(100);
  // At tick 29 player one, in the impact area, is held, warped to marker 384's position 10, 20, 0,
  // turned twice and let go; group 51 is shown with the smash at 30.
  const Texts expected = {
      "0 SendMessage(object(317), MsgSetObjectState, 0)",
      "10 SendMessage(object(339), MsgSetObjectState, 0)",
      "29 PlayHitFeedback(500, 2)",
      "29 SendMessage(player1, MsgHoldPlayer, 1)",
      "29 SendMessage(player1, MsgPrepareForAnimation, 0)",
      "29 MakePositionParam(scratchPosition)",
      "29 SendMessage(player1, MsgWarpToPosition, position(10, 20, 0))",
      "29 SetObjectUnit(player1, 4)",
      "29 MakeFacingParam(player1, player1, {71, 0, 0, 1, 1})",
      "29 SendMessage(player1, MsgFaceTowards, facing(player1, player1, {71, 0, 0, 1, 1}))",
      "29 CommitFacing(player1, 0)",
      "29 MakeFacingParam(player1, player1, {16, 0, 0, 1, 1})",
      "29 SendMessage(player1, MsgFaceTowards, facing(player1, player1, {16, 0, 0, 1, 1}))",
      "29 CommitFacing(player1, 0)",
      "29 SendMessage(player1, MsgHoldPlayer, 0)",
      "30 SetTerrainGroupHidden(group(4,31), 1)",
      "30 SetTerrainGroupHidden(group(4,61), 0)",
      "30 SetTerrainGroupHidden(group(4,51), 0)",
      "90 RemoveObject(object(317), 1)",
      "90 RemoveObject(object(339), 1)"};
  EXPECT_EQ(did, expected);
  // Player two's position is untouched at 5000.
  EXPECT_EQ(world().Player(2).record.position.x, 5000.0f) << "player two stood outside";
  EXPECT_FALSE(hitting_.runningFlag);
  EXPECT_EQ(carrier1::pending.count, 0);
}

TEST_F(Volleys, TheHitsOfAVolleyMayOutliveItAndAreNotStartedTwice) {
  // A placement of 384 in unit 7 keeps player one's marker out of reach, so the hit cannot warp
  // the player.
  world().AddPlacement(7, 384);  // player one's marker in a unit not yet present
  Start<HittingVolley>(hitting_, InUnit(317), InUnit(339), InUnit(31), InUnit(61), InUnit(51),
                       InUnit(383), 375, frame::UnitObjectRef(7, 384), InUnit(387));
  Play(100);
  EXPECT_FALSE(hitting_.runningFlag) << "the volley ended";
  // The hit runs in its own state inside the volley's and outlives the volley's end, holding the
  // pending count at 1.
  EXPECT_TRUE(hitting_.block0.hitPlayer.runningFlag) << "the hit waits for the marker's unit";
  EXPECT_EQ(Var(carrier1::barrage_hit_player_active), 1);
  EXPECT_EQ(carrier1::pending.count, 1);

  // The rockets are made live again so a new volley can launch them.
  world().Object(317)->gone = false;
  world().Object(317)->live = true;
  world().Object(339)->gone = false;
  world().Object(339)->live = true;
  StartHittingVolley();
  SetOrigin();
  const Texts again = Play(30);
  // With the earlier hit still running, the new volley starts no second hit, so no feedback shows
  // at tick 29; the pending count is the hit plus the new volley.
  EXPECT_EQ(std::count(again.begin(), again.end(), "29 PlayHitFeedback(500, 2)"), 0)
      << "the running hit is not started again";
  EXPECT_EQ(carrier1::pending.count, 2);
}

// --- Line trace ---

// Level data that turns up late, statement by statement: an object or terrain-group look-up
// answers null the first time it is asked for from a place, a place being the last trace line
// printed and the calls made since. So every statement that waits for an object or a group
// stands at its line for a tick, however many blocks run beside it.
class LateAtEachLine {
 public:
  // Must run after the world is built; the map is cleared so asks from an earlier test cannot make
  // a place look already answered.
  static void Install(sim::Engine& engine) {
    engine_ = &engine;
    firstAsked_.clear();
    Wrap(engine, engine::Service::FindObject, findObject_, &FindObject);
    Wrap(engine, engine::Service::FindTerrainGroup, findTerrainGroup_, &FindTerrainGroup);
  }

 private:
  template <class Fn>
  static void Wrap(sim::Engine& engine, engine::Service service, engine::ServiceSlot& real,
                   Fn late) {
    engine::ServiceSlot& slot =
        engine.services().slots[engine::SlotIndex(static_cast<int>(service))];
    real = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(late);
  }
  // The ask for `n` (logged already by the stand-in) comes for the first time this tick from its
  // place.
  static bool Late(int32_t n) {
    // Counts the log entries after the last trace line, which with that line forms the place the
    // ask comes from.
    const sim::Log& log = engine_->log();
    int since = 0;
    auto e = log.rbegin();
    for (; e != log.rend() && e->kind != sim::LogKind::Trace; ++e) ++since;
    // With no trace line at all, the place is the empty line, with since counting every entry.
    const std::string line = e == log.rend() ? "" : e->text;
    const int32_t tick = engine_->tick();
    return firstAsked_.try_emplace({n, line, since}, tick).first->second == tick;
  }
  static engine::GameObject* FindObject(int32_t n) {
    // The real lookup runs even when its answer is dropped, so the log shows the same calls either
    // way.
    engine::GameObject* o = reinterpret_cast<engine::GameObject* (*)(int32_t)>(findObject_)(n);
    return Late(n) ? nullptr : o;
  }
  static engine::TerrainGroup* FindTerrainGroup(engine::UnitRecord* unit, int32_t g) {
    engine::TerrainGroup* group =
        reinterpret_cast<engine::TerrainGroup* (*)(engine::UnitRecord*, int32_t)>(
            findTerrainGroup_)(unit, g);
    return Late(g) ? nullptr : group;
  }

  static inline sim::Engine* engine_;
  static inline engine::ServiceSlot findObject_, findTerrainGroup_;
  // Keyed by object or group number, place and calls since; the value is the tick of the first
  // ask.
  static inline std::map<std::tuple<int32_t, std::string, int>, int32_t> firstAsked_;
};

// Each procedure played with its level data turning up late.
class Traced : public Volleys {
 public:
  void SetUp() override {
    // The world is built before the lookups are wrapped, and tracing is on so each place has a
    // trace line.
    Volleys::SetUp();
    TraceOn();
    LateAtEachLine::Install(engine_);
  }
  // Each play script steps its procedure through its blocks by setting and clearing the unit's
  // variables between plays.
  void PlayRockets() {
    StartRockets();
    Play(20);
    Var(carrier1::rocketsvulnerable) = 1;
    Play(8);
    Var(carrier1::rocketsvulnerable) = 0;
    Var(carrier1::rocketsenabled) = 1;
    Play(20);
    Var(carrier1::rocketsenabled) = 0;
    Play(20);
  }
  void PlaySpreadGuns() {
    StartSpreadGuns();
    Play(20);
    Var(carrier1::spreadleftenabled) = 1;
    Play(10);
    Var(carrier1::spreadleftenabled) = 0;
    Play(10);
    Var(carrier1::spreadrightenabled) = 1;
    Play(10);
    Var(carrier1::spreadrightenabled) = 0;
    Play(10);
    Var(carrier1::spreadvulnerable) = 1;
    Play(10);
  }
  void PlayGun() {
    StartGun();
    Play(20);
    Var(carrier1::helicopter_stage) = 2;
    Var(carrier1::gunactive) = 1;
    Play(10);
    Var(carrier1::gunactive) = 0;
    Play(10);
    Var(carrier1::gunvulnerable) = 1;
    Play(10);
  }
  void PlayCockpit() {
    StartCockpit();
    Play(20);
    Var(carrier1::cockpitvulnerable) = 1;
    Play(10);
  }
  void PlayMonitor() {
    SeedPods(1600);
    StartMonitor();
    Play(30);
    // Each pod is destroyed in turn with 100 ticks after it, long enough for a wing's explosion,
    // 20 ticks in the earlier test, to run out.
    for (const char* part : {"gt4", "gt5", "gt1", "gt2"}) {
      PartHitPoints(part) = 0;
      Play(100);
    }
  }
  void PlayReticles() {
    StartReticles();
    Play(120);
  }
  void PlayVolley() {
    StartVolley(first_, 317, 339, 31, 61);
    Play(150);
  }
  void PlayHittingVolley() {
    // Player one is moved out of the impact area, so the hitting volley runs without a hit.
    MovePlayer(1, {5000, 5000, 0, 0});
    StartHittingVolley();
    Play(150);
  }
};

struct TraceCase {
  const char* what;
  void (Traced::*play)();
  // Each entry names a block followed by the lines it stood at, the 0 being the line printed as
  // the block starts, as the spread pause test counts it.
  Texts stoodAt;
};
class LineTrace : public Traced, public ::testing::WithParamInterface<TraceCase> {};

// One case per procedure; the monitor case includes the wing explosion it starts and the gun case
// a count that reached its period of 0 before set-up.
const TraceCase traceCases[] = {
    {"rocket controller",
     &Traced::PlayRockets,
     {"helicopter_rocket_controller_block0 0 255 256 257 258 259 260",
      "helicopter_rocket_controller_block1 0 267 268",
      "helicopter_rocket_controller_block3 0 295 296 297 298",
      "helicopter_rocket_controller_block2 0 277 278 279 280"}},
    {"spread-gun controller",
     &Traced::PlaySpreadGuns,
     {"helicopter_spread_controller_block0 0 326 327 328 329 330 331",
      "helicopter_spread_controller_block3 0 363 364", "helicopter_spread_controller_block7 0 403",
      "helicopter_spread_controller_block2 0 351 352",
      "helicopter_spread_controller_block5 0 386 387",
      "helicopter_spread_controller_block4 0 374 375",
      "helicopter_spread_controller_block1 0 338 339"}},
    {"gun controller, whose count before the set-up has reached its period of 0",
     &Traced::PlayGun,
     {"helicopter_gun_controller_block0 0 414 415 416", "helicopter_gun_controller_block4 0 456",
      "helicopter_gun_controller_block5 0 471", "helicopter_gun_controller_block1 0 429"}},
    {"cockpit controller",
     &Traced::PlayCockpit,
     {"helicopter_cockpit_controller_block0 0 491 492 493",
      "helicopter_cockpit_controller_block1 0 499"}},
    {"damage monitor and wing explosion, the pods destroyed one by one",
     &Traced::PlayMonitor,
     {"helicopter_damage_state_monitor_block0 0 48",
      "helicopter_damage_state_monitor_block1 0 58 59",
      "helicopter_damage_state_monitor_block7 0 135 136",
      "helicopter_damage_state_monitor_block4 0 97 98 99 100",
      "helicopter_damage_state_monitor_block10 0 174 175 176 177",
      "helicopter_damage_state_monitor_block2 0 66 67",
      "helicopter_damage_state_monitor_block5 0 108 109 110 111",
      "helicopter_damage_state_monitor_block3 0 78 79",
      "helicopter_damage_state_monitor_block6 0 119 120 121 122 123 124 125 126 127",
      "wing_explosion_fx_block0 0 697 698 699 703 704 705 709 710 711 715 716 717",
      "helicopter_damage_state_monitor_block8 0 143 144",
      "helicopter_damage_state_monitor_block11 0 185 186 187 188",
      "helicopter_damage_state_monitor_block9 0 155 156",
      "helicopter_damage_state_monitor_block12 0 196 197 198 199 200 201 202 203 204"}},
    {"reticles",
     &Traced::PlayReticles,
     {"targetouterturrets_block0 0 223 224 225 226",
      "targetouterturrets_block1 0 230 231 232 233 234 235 236",
      "targetouterturrets_block2 0 241"}},
    {"volley", &Traced::PlayVolley, {"incoming_block0 0 514 515 516 517 518 519 520 521 522"}},
    {"hitting volley, nobody in its impact area",
     &Traced::PlayHittingVolley,
     {"incoming_with_new_collision_block0 0 545 546 547 548 551 552 553 554 555 556 557"}},
};

TEST_P(LineTrace, EachProcedurePrintsEveryWaitLineUnderTheCarryingUnitsName) {
  const std::size_t mark = engine_.Mark();
  (this->*GetParam().play)();
  // With every lookup late for a tick at each place, each waiting statement's line is traced, so
  // the list pins every wait line under the unit's name.
  EXPECT_EQ(StoodAtSince(mark), GetParam().stoodAt);
}
// Cases are named Case0 to Case7 by their position in traceCases.
INSTANTIATE_TEST_SUITE_P(Helicopter, LineTrace, ::testing::ValuesIn(traceCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
