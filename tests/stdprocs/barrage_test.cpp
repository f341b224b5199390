// Barrage hits as a unit carries them: an impact knocks a player standing in its area to a
// marker and down, and leaves everyone else alone.
#include "stdprocs/barrage.h"

#include <deque>

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;
using stdprocs::barrage_hit_partner;
using stdprocs::barrage_hit_player;
using HitPlayer = barrage_hit_player<carrier1>;
using HitPartner = barrage_hit_partner<carrier1>;

// Only the marker-unit test uses this unit. It places marker 205 in unit 7 before the unit itself
// exists, so the hit stalls after the hold and prepare calls until AddUnit(markerUnit) runs.
constexpr int32_t markerUnit = 7;  // a unit with no record until a test adds it
// SetUp puts the impact placement 204 here and moves both players onto it, so by default both
// stand in the area. A test leaves a player out by moving that player away.
const engine::Vec4 centreSpot = {1000, 2000, 100, 0};
const engine::Word centre = frame::UnitObjectRef(carrierUnit, 204);
// Placement 205 sits at (10, 20, 30), so a player-one hit warps to position(10, 20, 30).
const engine::Word playerMarker = frame::UnitObjectRef(carrierUnit, 205);
// Placement 206 sits at (40, 50, 60), which is where a partner hit warps player two.
const engine::Word partnerMarker = frame::UnitObjectRef(carrierUnit, 206);
// Default impact radius, measured on the first two axes only. For example, (1300, 1700) is about
// 424 from the centre (hit), (1330, 2440) is exactly 550 (hit), and (1000, 1449) is 551 (miss).
constexpr int32_t radius = 550;

// The stand-in engine never reports a player busy; this fixture answers IsObjectBusy for the
// players from a queue of answers per player (then 0), after the call has been logged.
std::deque<int32_t> busyAnswers[2];
// Holds the slot's original entry, so each busy query is still logged and still yields the default
// answer before a queued answer replaces it.
engine::ServiceSlot loggedIsObjectBusy;
// Records of players one and two, filled in SetUp. They are compared against the object each busy
// query asks about.
engine::PlayerRecord* players[2];

// Installed over the IsObjectBusy slot through a cast, so its signature must match the slot's
// function type. It first calls the saved entry, which logs the call and gives the default answer,
// and then takes the next queued answer for the matching player. For example, with busyAnswers[0]
// = {1, 0}, player one's first query returns 1, the second returns 0, and later ones return the
// default.
int32_t PlayerBusyAnswer(engine::GameObject* object, int32_t zero) {
  int32_t answer =
      reinterpret_cast<int32_t (*)(engine::GameObject*, int32_t)>(loggedIsObjectBusy)(object, zero);
  for (int i = 0; i < 2; ++i) {
    // A player whose queue has run dry keeps the logged answer.
    if (object != engine::AsObject(players[i]) || busyAnswers[i].empty()) continue;
    answer = busyAnswers[i].front();
    busyAnswers[i].pop_front();
  }
  return answer;
}

class Barrage : public CarrierTest {
 protected:
  // Puts the three markers in place, puts both players on the centre, and swaps the busy hook into
  // the live service table.
  void SetUp() override {
    world().AddPlacement(carrierUnit, 204, centreSpot);
    world().AddPlacement(carrierUnit, 205, {10, 20, 30, 0});
    world().AddPlacement(carrierUnit, 206, {40, 50, 60, 0});
    engine_.Unit(carrierUnit);
    MovePlayer(1, centreSpot);
    MovePlayer(2, centreSpot);
    // A reference into the table, so the assignment below replaces the entry the procedures
    // actually call.
    engine::ServiceSlot& slot =
        engine_.services()
            .slots[engine::SlotIndex(static_cast<int>(engine::Service::IsObjectBusy))];
    // The saved entry must be taken before the overwrite, otherwise PlayerBusyAnswer would call
    // itself.
    loggedIsObjectBusy = slot;
    slot = reinterpret_cast<engine::ServiceSlot>(&PlayerBusyAnswer);
    players[0] = &world().Player(1).record;
    players[1] = &world().Player(2).record;
    // The queues live at namespace scope and outlast each fixture, so leftovers from an earlier
    // test would otherwise answer this test's first queries.
    for (auto& answers : busyAnswers) answers.clear();
  }
  // The impact's start statements, each with its own state.
  void StartPlayerHit(engine::Word marker = playerMarker, int32_t r = radius,
                      engine::Word area = centre) {
    // Queues the player hit in carrier1::pending; it runs from the next Play. Arguments go in the
    // order area, radius, marker.
    frame::StartProcInBackground<HitPlayer>(carrier1::pending, player_, area, r, marker);
  }
  void StartPartnerHit(engine::Word marker = partnerMarker) {
    // The partner hit always uses the centre and the default radius; only its marker can vary.
    frame::StartProcInBackground<HitPartner>(carrier1::pending, partner_, centre, radius, marker);
  }

  // Gives "nothing" for an empty list, so a failed expectation prints a readable value instead of
  // reading past the end.
  static std::string First(const Texts& did) { return did.empty() ? "nothing" : did.front(); }

  // Per-start state. Its runningFlag tells whether the procedure is still in the pending list.
  HitPlayer::State player_{};
  HitPartner::State partner_{};
};

// --- The hit ---

TEST_F(Barrage, PlayerInTheAreaIsThrownToTheMarkerKnockedDownTwiceAndReleased) {
  // Player two at the origin is about 2236 from (1000, 2000), outside the 550 radius, so the
  // partner hit ends without a call.
  MovePlayer(2, {0, 0, 0, 0});
  // Player one's queries answer 1, 1, 0, 1, 0. The first knock-down stays busy through ticks 0 and
  // 1 and the second knock-down starts in tick 2. That one is busy once more, and tick 3 releases
  // the hold.
  busyAnswers[0] = {1, 1, 0, 1, 0};
  StartPlayerHit();
  StartPartnerHit();
  // Tick numbers in Play's output count from here.
  SetOrigin();
  // A single tick covers the feedback, the hold, the warp to marker 205, the move into unit 4 and
  // the first facing with animation 71.
  EXPECT_EQ(
      Play(1),
      (Texts{"0 PlayHitFeedback(500, 2)", "0 SendMessage(player1, MsgHoldPlayer, 1)",
             "0 SendMessage(player1, MsgPrepareForAnimation, 0)",
             "0 MakePositionParam(scratchPosition)",
             "0 SendMessage(player1, MsgWarpToPosition, position(10, 20, 30))",
             "0 SetObjectUnit(player1, 4)", "0 MakeFacingParam(player1, player1, {71, 0, 0, 1, 1})",
             "0 SendMessage(player1, MsgFaceTowards, facing(player1, player1, {71, 0, 0, "
             "1, 1}))",
             "0 CommitFacing(player1, 0)"}));
  EXPECT_FALSE(partner_.runningFlag) << "the partner stood outside and is left alone";
  EXPECT_EQ(Var(carrier1::barrage_hit_player_active), 1);
  // The player's height is now the marker's z of 30, not the centre's 100.
  EXPECT_EQ(world().Player(1).record.position.z, 30.0f);

  // Ticks 1 to 4. The empty tick 4 shows that nothing follows the release.
  EXPECT_EQ(Play(4),
            (Texts{"2 MakeFacingParam(player1, player1, {16, 0, 0, 1, 1})",
                   "2 SendMessage(player1, MsgFaceTowards, facing(player1, player1, {16, "
                   "0, 0, 1, 1}))",
                   "2 CommitFacing(player1, 0)", "3 SendMessage(player1, MsgHoldPlayer, 0)"}))
      << "each animation plays out while the engine reports the player busy";
  EXPECT_EQ(Var(carrier1::barrage_hit_player_active), 0);
  EXPECT_FALSE(player_.runningFlag);
  // The procedure has left the pending list.
  EXPECT_EQ(carrier1::pending.count, 0);
}

TEST_F(Barrage, PartnerInTheAreaIsKnockedDownFacingPlayerOne) {
  // Only player two stands in the area now. With no queued answers every busy query gets the
  // default, so the whole knock-down runs in tick 0.
  MovePlayer(1, {0, 0, 0, 0});
  StartPlayerHit();
  StartPartnerHit();
  SetOrigin();
  // The partner uses PlayPlayerHitFeedback for player2 and faces player1 rather than itself,
  // unlike the player hit.
  EXPECT_EQ(
      Play(3),
      (Texts{"0 PlayPlayerHitFeedback(player2, 500, 2)", "0 SendMessage(player2, MsgHoldPlayer, 1)",
             "0 SendMessage(player2, MsgPrepareForAnimation, 0)",
             "0 MakePositionParam(scratchPosition)",
             "0 SendMessage(player2, MsgWarpToPosition, position(40, 50, 60))",
             "0 SetObjectUnit(player2, 4)", "0 MakeFacingParam(player2, player1, {71, 0, 0, 1, 1})",
             "0 SendMessage(player2, MsgFaceTowards, facing(player2, player1, {71, 0, 0, "
             "1, 1}))",
             "0 CommitFacing(player2, 0)", "0 MakeFacingParam(player2, player1, {16, 0, 0, 1, 1})",
             "0 SendMessage(player2, MsgFaceTowards, facing(player2, player1, {16, 0, 0, "
             "1, 1}))",
             "0 CommitFacing(player2, 0)", "0 SendMessage(player2, MsgHoldPlayer, 0)"}));
  EXPECT_FALSE(partner_.runningFlag) << "ends 1.0 after the release";
  EXPECT_EQ(Var(carrier1::barrage_hit_partner_active), 0);
  EXPECT_EQ(Var(carrier1::barrage_hit_player_active), 0);
  // Player two has been warped onto marker 206's x of 40.
  EXPECT_EQ(world().Player(2).record.position.x, 40.0f);
}

TEST_F(Barrage, BothPlayersInTheAreaAreHitSideBySide) {
  // Player one is busy only in tick 0, so it releases in tick 1. Player two is busy in ticks 0 and
  // 1, so it releases in tick 2.
  busyAnswers[0] = {1, 0, 0};
  busyAnswers[1] = {1, 1, 0, 0};
  StartPlayerHit();
  StartPartnerHit();
  SetOrigin();
  Play(1);
  EXPECT_EQ(Var(carrier1::barrage_hit_player_active), 1);
  // Each procedure keeps its own active flag, so both can be raised together.
  EXPECT_EQ(Var(carrier1::barrage_hit_partner_active), 1);
  EXPECT_EQ(Play(2),
            (Texts{"1 MakeFacingParam(player1, player1, {16, 0, 0, 1, 1})",
                   "1 SendMessage(player1, MsgFaceTowards, facing(player1, player1, {16, "
                   "0, 0, 1, 1}))",
                   "1 CommitFacing(player1, 0)", "1 SendMessage(player1, MsgHoldPlayer, 0)",
                   "2 MakeFacingParam(player2, player1, {16, 0, 0, 1, 1})",
                   "2 SendMessage(player2, MsgFaceTowards, facing(player2, player1, {16, "
                   "0, 0, 1, 1}))",
                   "2 CommitFacing(player2, 0)", "2 SendMessage(player2, MsgHoldPlayer, 0)"}));
  EXPECT_FALSE(player_.runningFlag);
  // The partner released in tick 2 but leaves the list only on the following pass.
  EXPECT_TRUE(partner_.runningFlag);
  EXPECT_EQ(Var(carrier1::barrage_hit_player_active), 0);
  EXPECT_EQ(Var(carrier1::barrage_hit_partner_active), 1);
  Play(1);
  EXPECT_FALSE(partner_.runningFlag);
  EXPECT_EQ(Var(carrier1::barrage_hit_partner_active), 0);
}

// --- The impact area ---

struct AreaCase {
  const char* what;
  // With radius 550, the rows show that z never counts against the radius: 2400 above still hits.
  // The vertical band is 100 ± 2400, so z from -2300 to 2500 inclusive hits. With radius 0, only
  // points on the vertical line through the centre hit.
  engine::Vec4 spot;  // player one's position; the centre is (1000, 2000, 100)
  int32_t radius;
  bool hit;
};
// Rows are checked in order within one fixture, so the test body resets all state the previous row
// leaves behind.
const AreaCase areaCases[] = {
    {"on the centre", {1000, 2000, 100, 0}, 550, true},
    {"inside the radius", {1300, 1700, 100, 0}, 550, true},
    {"exactly on the radius", {1330, 2440, 100, 0}, 550, true},
    {"just outside the radius", {1000, 1449, 100, 0}, 550, false},
    {"2400.0 above", {1000, 2000, 2500, 0}, 550, true},
    {"2400.0 below", {1000, 2000, -2300, 0}, 550, true},
    {"2400.1 above", {1000, 2000, 2500.1f, 0}, 550, false},
    {"2400.1 below", {1000, 2000, -2300.1f, 0}, 550, false},
    {"radius 0, on the centre's vertical line", {1000, 2000, 1100, 0}, 0, true},
    {"radius 0, one unit aside", {1001, 2000, 100, 0}, 0, false},
    {"radius 0, exactly on the centre", {1000, 2000, 100, 0}, 0, true},
};

TEST_F(Barrage, OnlyAPlayerInsideTheRadiusAndWithin2400OnTheThirdAxisIsHit) {
  for (const AreaCase& c : areaCases) {
    SCOPED_TRACE(c.what);
    // A hit row leaves the procedure running with the active flag at 1. Without these resets the
    // next start would only wait or add nothing.
    player_ = {};
    carrier1::pending.count = 0;
    Var(carrier1::barrage_hit_player_active) = 0;
    MovePlayer(1, c.spot);
    StartPlayerHit(playerMarker, c.radius);
    SetOrigin();
    const Texts did = Play(1);
    // A hit keeps the procedure running after the first tick.
    EXPECT_EQ(player_.runningFlag != 0, c.hit);
    EXPECT_EQ(Var(carrier1::barrage_hit_player_active), c.hit ? 1 : 0);
    if (c.hit) {
      EXPECT_EQ(First(did), "0 PlayHitFeedback(500, 2)");
    } else {
      // A miss leaves the list in the tick it starts, with no calls.
      EXPECT_EQ(did, Texts{}) << "ends in the tick of the start";
      EXPECT_EQ(carrier1::pending.count, 0);
    }
  }
}

TEST_F(Barrage, PartnerOutsideTheAreaOrNotInTheGameEndsAtOnce) {
  // One unit beyond the radius on the second axis (dy = 551).
  MovePlayer(2, {1000, 1449, 100, 0});
  StartPartnerHit();
  SetOrigin();
  EXPECT_EQ(Play(1), Texts{});
  EXPECT_FALSE(partner_.runningFlag);

  // Player two is back on the centre but no longer present, and that alone ends the hit.
  world().playerTwoPresent = false;
  MovePlayer(2, centreSpot);
  StartPartnerHit();
  // No SetOrigin is needed here because the expected output is empty.
  EXPECT_EQ(Play(1), Texts{});
  EXPECT_FALSE(partner_.runningFlag);
  EXPECT_EQ(carrier1::pending.count, 0);
}

TEST_F(Barrage, WithoutTheImpactPlacementNeitherTheHitNorTheEarlyEndFires) {
  // No placement 299 exists until later in this test.
  const engine::Word missing = frame::UnitObjectRef(carrierUnit, 299);
  StartPlayerHit(playerMarker, radius, missing);
  SetOrigin();
  // Neither the hit nor the early end fires without the impact placement, so the procedure stays
  // in the list for ticks 0 to 4.
  EXPECT_EQ(Play(5), Texts{});
  EXPECT_TRUE(player_.runningFlag);
  EXPECT_EQ(carrier1::pending.count, 1);

  world().AddPlacement(carrierUnit, 299, centreSpot);
  // Adding the placement lets the hit fire on the next pass, tick 5.
  EXPECT_EQ(First(Play(1)), "5 PlayHitFeedback(500, 2)");
}

// --- Running once at a time ---

TEST_F(Barrage, AStartWhileTheHitRunsAddsNothing) {
  // Player one stays busy through ticks 0 and 1, so the first hit is still active when the second
  // start comes.
  busyAnswers[0] = {1, 1};
  StartPlayerHit();
  SetOrigin();
  Play(1);
  MovePlayer(1, centreSpot);
  StartPlayerHit();
  // The start during an active hit adds no entry; the count stays at 1.
  EXPECT_EQ(carrier1::pending.count, 1);
  EXPECT_EQ(Play(1), Texts{}) << "no second feedback, hold or warp";
  // Ticks 2 to 5 finish the first hit.
  Play(4);
  ASSERT_FALSE(player_.runningFlag);

  MovePlayer(1, centreSpot);
  StartPlayerHit();
  EXPECT_EQ(carrier1::pending.count, 1);
  // Ticks 0, 1 and 2 to 5 have passed, so the fresh start hits in tick 6.
  EXPECT_EQ(First(Play(1)), "6 PlayHitFeedback(500, 2)") << "a later impact hits again";
}

TEST_F(Barrage, AnotherStartWithThePlayerOutsideWaitsUntilTheRunningHitHasEnded) {
  // Busy only in tick 0, so the first hit releases in tick 1 and leaves the list in tick 2.
  busyAnswers[0] = {1, 0, 0};
  StartPlayerHit();
  SetOrigin();
  Play(1);
  HitPlayer::State second{};
  // A second state lets two starts of the same procedure sit in the list together.
  frame::StartProcInBackground<HitPlayer>(carrier1::pending, second, centre, radius, playerMarker);
  Play(1);
  EXPECT_TRUE(second.runningFlag) << "the player, now at the marker, is outside the area";
  EXPECT_EQ(carrier1::pending.count, 2);
  Play(1);
  EXPECT_FALSE(player_.runningFlag);
  EXPECT_FALSE(second.runningFlag) << "ends in the pass in which the active flag went back to 0";
  // Both entries are gone after tick 2.
  EXPECT_EQ(carrier1::pending.count, 0);
}

// --- Waits and trace ---

TEST_F(Barrage, ThrowWaitsForTheMarkersUnitWithThePlayerHeld) {
  // The marker is placed in a unit the world does not hold yet.
  world().AddPlacement(markerUnit, 205, {70, 80, 90, 0});
  StartPlayerHit(frame::UnitObjectRef(markerUnit, 205));
  SetOrigin();
  // Ticks 0 to 2: the hold and prepare are sent, then the hit waits for the marker's unit with the
  // player held.
  EXPECT_EQ(Play(3), (Texts{"0 PlayHitFeedback(500, 2)", "0 SendMessage(player1, MsgHoldPlayer, 1)",
                            "0 SendMessage(player1, MsgPrepareForAnimation, 0)"}));
  EXPECT_EQ(Var(carrier1::barrage_hit_player_active), 1);

  world().AddUnit(markerUnit);
  // The unit now exists, so tick 3 carries on.
  const Texts did = Play(1);
  ASSERT_GE(did.size(), 3u);
  EXPECT_EQ(did[1], "3 SendMessage(player1, MsgWarpToPosition, position(70, 80, 90))");
  // The player's unit becomes the marker's unit 7, not the carrier's unit 4.
  EXPECT_EQ(did[2], "3 SetObjectUnit(player1, 7)");
}

struct TraceCase {
  const char* what;
  bool partner;
  // Each row has its own unit, 7 or 8, so the second row's marker unit is again absent at its
  // start.
  int32_t unit;  // the marker's unit, absent until the second tick
  Texts lines;
};
const TraceCase traceCases[] = {
    {"player one",
     false,
     7,
     {"carrier1_proc_barrage_hit_player_block0_line 0",
      "carrier1_proc_barrage_hit_player_block0_line 576",
      "carrier1_proc_barrage_hit_player_block0_line 581",
      "carrier1_proc_barrage_hit_player_block0_line 583",
      "carrier1_proc_barrage_hit_player_block0_line 585"}},
    {"player two",
     true,
     8,
     {"carrier1_proc_barrage_hit_partner_block0_line 0",
      "carrier1_proc_barrage_hit_partner_block0_line 613",
      "carrier1_proc_barrage_hit_partner_block0_line 618",
      "carrier1_proc_barrage_hit_partner_block0_line 620",
      "carrier1_proc_barrage_hit_partner_block0_line 622"}},
};

TEST_F(Barrage, TraceNamesTheCarryingUnitAndEachWaitLineOnlyTheHitPrints) {
  TraceOn();
  for (const TraceCase& c : traceCases) {
    SCOPED_TRACE(c.what);
    // Placement 205 goes in the row's unit without a position. Its unit is added only after the
    // first tick.
    world().AddPlacement(c.unit, 205);
    const engine::Word away = frame::UnitObjectRef(c.unit, 205);
    // The busy queue belongs to the player this row hits.
    busyAnswers[c.partner ? 1 : 0] = {1, 0, 1, 0};
    // Traces(mark) reads only lines printed after this point, so the first row's lines do not mix
    // into the second's.
    const std::size_t mark = engine_.Mark();
    c.partner ? StartPartnerHit(away) : StartPlayerHit(away);
    Play(1);
    world().AddUnit(c.unit);
    Play(4);
    EXPECT_EQ(Traces(mark), c.lines);
    // Both rows end within their five ticks.
    EXPECT_EQ(carrier1::pending.count, 0);
  }
}

}  // namespace
