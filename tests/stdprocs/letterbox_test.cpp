// Letterbox reveals and hints as a unit carries them: bars, reveal cameras, the scene's mode bits
// and the hint held until a player presses advance.
#include "stdprocs/letterbox.h"

#include <cstdio>

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;

using RevealInit = stdprocs::g_letterboxrevealinit<carrier1>;
using LetterboxEnd = stdprocs::letterbox_end<carrier1>;
using RevealEnd = stdprocs::g_revealend<carrier1>;
using Hint = stdprocs::hint_present<carrier1>;

// Shorthands for the two mode bits that these set pieces set and clear.
constexpr uint32_t Reveal = engine::ModeLetterboxReveal;
constexpr uint32_t Sequence = engine::ModeScriptedSequence;
// Unit 4's markers 300, 301 and 302 are placed in SetUp, so a reveal using them never waits.
constexpr engine::Word pos = frame::UnitObjectRef(4, 300);
constexpr engine::Word target = frame::UnitObjectRef(4, 301);
constexpr engine::Word third = frame::UnitObjectRef(4, 302);
constexpr engine::Word elsewhere = frame::UnitObjectRef(5, 310);  // a marker of the next unit

// The first five calls of every reveal, made before any camera call.
const Texts barsIn = {"PrepareLetterboxReveal(7)",  "FadeScreenLayer(11, 100, 30)",
                      "BeginScriptedScene()",       "SetLetterboxMode(0, 1)",
                      "SetScreenLayerEnabled(11, 1)"};
// The camera for pos and target, selected with the preset number passed to Start (25 here).
const Texts revealCamera = {"SetCameraPosition(placement(4,300), 4, 0)",
                            "SetCameraTarget(placement(4,301), 4, 0)", "SetCameraParam(226, 1)",
                            "ApplyCamera(4)", "SelectCamera(25, 0)"};
// The close shared by both reveal ends; it ends the scripted scene in the log without touching the
// sequence bit.
const Texts barsOff = {"SetLetterboxMode(0, 0)", "SetScreenLayerEnabled(11, 0)",
                       "EndScriptedScene()"};
const Texts hintShown = {"BeginScriptedScene()", "ShowHint(12, 1)", "ShowText(9005)"};
// ShowText(0) takes the hint's text down before the scene ends.
const Texts hintGone = {"ShowText(0)", "EndScriptedScene()"};

class Letterbox : public CarrierTest {
 protected:
  // Markers 777 and 701 to 703 are left unplaced, so tests can add them later to release a waiting
  // procedure.
  void SetUp() override {
    for (int32_t marker : {300, 301, 302}) world().AddPlacement(4, marker);
    world().AddPlacement(5, 310);
  }
  // Keeps only the button tests, leaving out trace lines and other look-ups.
  Texts Buttons() {
    Texts asked;
    for (const std::string& text : Asked())
      if (text.starts_with("IsButtonPressed")) asked.push_back(text);
    return asked;
  }
  void Hold(int32_t player) { world().SetButton(player, engine::ButtonSkip, true); }
};

// --- Opening a reveal ---

TEST_F(Letterbox, RevealWithItsMarkersThereOpensInOneTickAndLeavesTheSceneOn) {
  // A bit the reveal does not own, there to show it is kept.
  Mode() = engine::ModeCredits;
  CallSite<RevealInit> call(engine_);
  call.Start(pos, target, 25);
  call.Tick();
  EXPECT_EQ(Did(), Joined({barsIn, revealCamera})) << "the preset is selected after the apply";
  EXPECT_FALSE(call.running());
  EXPECT_EQ(Mode(), Reveal | engine::ModeCredits);
}

TEST_F(Letterbox, RevealCameraTakesEachMarkersOwnUnit) {
  CallSite<RevealInit> call(engine_);
  call.Start(elsewhere, target, 7);
  call.Tick();
  const Texts did = Did();
  // Skips the five bars-in calls and compares only the camera calls.
  EXPECT_EQ(Texts(did.begin() + 5, did.end()),
            (Texts{"SetCameraPosition(placement(5,310), 5, 0)",
                   "SetCameraTarget(placement(4,301), 4, 0)", "SetCameraParam(226, 1)",
                   "ApplyCamera(4)", "SelectCamera(7, 0)"}));
}

// A missing marker holds the reveal at its line with the bars already in; once the marker is
// placed the camera is finished from there, and the bars are not brought in again.
struct MissingMarker {
  const char* name;
  engine::Word pos, target;
  // The trace line of the wait, where the procedure stands while the marker is missing.
  int line;
  Texts beforeWait;  // the camera calls made before the wait
  Texts afterWait;
};
void PrintTo(const MissingMarker& c, std::ostream* out) { *out << c.name; }
class RevealMissing : public Letterbox, public ::testing::WithParamInterface<MissingMarker> {};

TEST_P(RevealMissing, RevealWaitsAtTheMarkersLineWithTheBarsIn) {
  const MissingMarker& c = GetParam();
  TraceOn();
  CallSite<RevealInit> call(engine_);
  call.Start(c.pos, c.target, 25);
  call.Tick();
  // The first tick brings the bars in and makes any camera call that comes before the missing
  // marker's.
  EXPECT_EQ(Did(),
            Joined({{"carrier1_proc_g_letterboxrevealinit_block0_line 0"}, barsIn, c.beforeWait}));
  EXPECT_EQ(Mode(), Reveal);
  for (int i = 0; i < 3; ++i) {
    call.Tick();
    EXPECT_TRUE(call.running());
    EXPECT_EQ(Did(), Texts{"carrier1_proc_g_letterboxrevealinit_block0_line " +
                           std::to_string(c.line)});
  }
  // Placing 777, the missing marker in both cases, lets the reveal finish on the next tick without
  // bringing the bars in again.
  world().AddPlacement(4, 777);
  call.Tick();
  EXPECT_FALSE(call.running());
  EXPECT_EQ(Did(),
            Joined({{"carrier1_proc_g_letterboxrevealinit_block0_line " + std::to_string(c.line)},
                    c.afterWait}));
  EXPECT_EQ(Mode(), Reveal);
}

const Texts afterTarget = {"SetCameraParam(226, 1)", "ApplyCamera(4)", "SelectCamera(25, 0)"};

// With the position missing, the reveal waits at 1266 before any camera call. With the target
// missing, the position is set first and the wait is at 1267.
INSTANTIATE_TEST_SUITE_P(
    Letterbox, RevealMissing,
    ::testing::Values(
        MissingMarker{"Position", frame::UnitObjectRef(4, 777), target, 1266, {},
                      Joined({{"SetCameraPosition(placement(4,777), 4, 0)",
                               "SetCameraTarget(placement(4,301), 4, 0)"},
                              afterTarget})},
        MissingMarker{"Target", pos, frame::UnitObjectRef(4, 777), 1267,
                      {"SetCameraPosition(placement(4,300), 4, 0)"},
                      Joined({{"SetCameraTarget(placement(4,777), 4, 0)"}, afterTarget})}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Closing a reveal ---

// Both ends clear the reveal bit and nothing else, whatever else the engine has set.
class RevealClose : public Letterbox, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(RevealClose, LetterboxEndTakesTheBarsOutInOneCallAndClearsOnlyTheRevealBit) {
  Mode() = GetParam();
  TraceOn();
  CallSite<LetterboxEnd> call(engine_);
  call.Start();
  call.Tick();
  EXPECT_FALSE(call.running());
  // The fade-out comes before the bars go off, all in a single tick.
  EXPECT_EQ(Did(), Joined({{"FadeScreenLayer(11, 0, 30)"}, barsOff})) << "no trace line";
  // For example, 0xffffffff leaves every bit but the reveal bit, and Sequence alone stays Sequence
  // even though EndScriptedScene is logged.
  EXPECT_EQ(Mode(), GetParam() & ~Reveal);
}

TEST_P(RevealClose, RevealEndBlendsToTheNewCameraAndClearsOnlyTheRevealBit) {
  Mode() = GetParam();
  CallSite<RevealEnd> call(engine_);
  call.Start(pos, target, third, 31, 45);
  call.Tick();
  EXPECT_FALSE(call.running());
  EXPECT_EQ(Did(),
            Joined({{"FadeScreenLayer(11, 0, 30)", "SetCameraPosition(placement(4,300), 4, 0)",
                     "SetCameraTarget(placement(4,301), 4, 0)",
                     "SetCameraThirdMarker(placement(4,302), 4, 0)", "SelectCamera(31, 0)",
                     "ApplyCamera(9)", "SetCameraParam(226, 1)", "SetCameraBlend(45)"},
                    barsOff}));
  EXPECT_EQ(Mode(), GetParam() & ~Reveal);
}

// The values include all bits set and cases with no reveal bit, to show that no other bit changes.
INSTANTIATE_TEST_SUITE_P(Letterbox, RevealClose,
                         ::testing::Values(Reveal, Reveal | Sequence, 0xffffffffu, Sequence,
                                           Sequence | engine::ModeCredits),
                         [](const auto& info) {
                           // "Mode" plus eight hex digits plus the terminator takes 13 of the 16
                           // characters.
                           char name[16];
                           std::snprintf(name, sizeof name, "Mode%08x", info.param);
                           return std::string(name);
                         });

TEST_F(Letterbox, RevealEndWaitsForEachMarkerWithTheBarsGoingOutAndTheRevealOn) {
  Mode() = Reveal | Sequence;
  TraceOn();
  CallSite<RevealEnd> call(engine_);
  call.Start(frame::UnitObjectRef(4, 701), frame::UnitObjectRef(4, 702),
             frame::UnitObjectRef(4, 703), 31, 45);
  call.Tick();
  // Only the fade-out runs before the first missing marker.
  EXPECT_EQ(Did(), (Texts{"carrier1_proc_g_revealend_block0_line 0", "FadeScreenLayer(11, 0, 30)"}));
  const std::string line = "carrier1_proc_g_revealend_block0_line ";
  call.Tick();
  EXPECT_EQ(Did(), Texts{line + "1291"});
  world().AddPlacement(4, 701);
  call.Tick();
  // On the tick 701 appears, the position is set and the procedure moves on to wait for the
  // target. The trace line logged is the line the run resumed from.
  EXPECT_EQ(Did(), (Texts{line + "1291", "SetCameraPosition(placement(4,701), 4, 0)"}));
  world().AddPlacement(4, 702);
  call.Tick();
  EXPECT_EQ(Did(), (Texts{line + "1292", "SetCameraTarget(placement(4,702), 4, 0)"}));
  call.Tick();
  EXPECT_EQ(Did(), Texts{line + "1293"});
  EXPECT_TRUE(call.running());
  // The reveal bit is cleared only on the tick the third marker lets the camera be finished.
  EXPECT_EQ(Mode(), Reveal | Sequence) << "the reveal stays on until the camera is set";
  world().AddPlacement(4, 703);
  call.Tick();
  EXPECT_FALSE(call.running());
  EXPECT_EQ(Did().at(1), "SetCameraThirdMarker(placement(4,703), 4, 0)");
  EXPECT_EQ(Last(Did()), "EndScriptedScene()");
  // The reveal bit is gone while the sequence bit is left as it was.
  EXPECT_EQ(Mode(), Sequence);
}

// --- Hints ---

TEST_F(Letterbox, HintStaysFifteenThenEndsOnTheFirstPressOfEitherPlayer) {
  Mode() = engine::ModeCredits;
  TraceOn();
  CallSite<Hint> call(engine_);
  call.Start(12);
  call.Tick();
  EXPECT_EQ(Did(), Joined({{"carrier1_proc_hint_present_block0_line 0"}, hintShown}));
  EXPECT_EQ(Mode(), Sequence | engine::ModeCredits);
  for (int i = 0; i < 14; ++i) {
    call.Tick();
    EXPECT_EQ(Asked(), Texts{"carrier1_proc_hint_present_block0_line 41"});
  }
  for (int i = 0; i < 2; ++i) {
    call.Tick();
    // With nothing held, both players are tested each tick, player 0 first.
    EXPECT_EQ(Buttons(), (Texts{"IsButtonPressed(0, 19)", "IsButtonPressed(1, 19)"}));
    EXPECT_TRUE(call.running());
    EXPECT_EQ(Mode(), Sequence | engine::ModeCredits);
  }
  EXPECT_EQ(Did(), Texts{"carrier1_proc_hint_present_block0_line 42"});
  Hold(engine::ButtonPlayerTwo);
  call.Tick();
  EXPECT_FALSE(call.running());
  EXPECT_EQ(Did(), Joined({{"carrier1_proc_hint_present_block0_line 42"}, hintGone}));
  // The sequence bit that the hint set is cleared, and the credits bit stays.
  EXPECT_EQ(Mode(), engine::ModeCredits);
}

// A button held from the start does not cut the hint short: it ends on the first button test,
// fifteen ticks after it appeared, and player one is asked first.
struct HeldButton {
  const char* name;
  int32_t player;
  Texts asked;
};
void PrintTo(const HeldButton& c, std::ostream* out) { *out << c.name; }
class HintHeld : public Letterbox, public ::testing::WithParamInterface<HeldButton> {};

TEST_P(HintHeld, HintHeldThroughItsFifteenEndsOnTheFirstButtonTest) {
  Hold(GetParam().player);
  CallSite<Hint> call(engine_);
  call.Start(12);
  call.Tick();
  // One tick plus 14 more: the hint is still up even though a button has been held from the start.
  Ticks(call, 14);
  EXPECT_TRUE(call.running());
  EXPECT_EQ(Mode(), Sequence);
  call.Tick();
  EXPECT_FALSE(call.running());
  // With player one held, the test for player 1 is never made; with player two held, both are
  // tested.
  EXPECT_EQ(Buttons(), GetParam().asked);
  EXPECT_EQ(Did(), hintGone);
  EXPECT_EQ(Mode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Letterbox, HintHeld,
    ::testing::Values(HeldButton{"PlayerOne", engine::ButtonPlayerOne, {"IsButtonPressed(0, 19)"}},
                      HeldButton{"PlayerTwo", engine::ButtonPlayerTwo,
                                 {"IsButtonPressed(0, 19)", "IsButtonPressed(1, 19)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Letterbox, HintCountsItsFifteenInFrameTime) {
  // At 2.5 per tick, six ticks reach fifteen and the hint is still running; the seventh tick tests
  // the held button and ends it.
  engine_.context().frameTime = 2.5f;
  Hold(engine::ButtonPlayerOne);
  CallSite<Hint> call(engine_);
  call.Start(12);
  Ticks(call, 6);
  EXPECT_TRUE(call.running());
  call.Tick();
  EXPECT_FALSE(call.running());
}

// --- A whole scene ---

// A reveal, a hint shown inside it, and the reveal closed: each set piece sets and clears its
// own mode bit and leaves the other one alone.
TEST_F(Letterbox, ModeBitsFollowEachSetPieceOfARevealWithAHint) {
  CallSite<RevealInit> open(engine_);
  CallSite<Hint> hint(engine_);
  CallSite<LetterboxEnd> close(engine_);
  EXPECT_EQ(Mode(), 0u);
  open.Start(pos, target, 25);
  open.Tick();
  EXPECT_EQ(Mode(), Reveal);
  hint.Start(3);
  hint.Tick();
  EXPECT_EQ(Mode(), Reveal | Sequence);
  // After 1 + 15 ticks the hint is testing buttons, but none is held, so both bits stay set.
  Ticks(hint, 15);
  EXPECT_EQ(Mode(), Reveal | Sequence);
  Hold(engine::ButtonPlayerOne);
  hint.Tick();
  EXPECT_FALSE(hint.running());
  EXPECT_EQ(Mode(), Reveal);
  close.Start();
  close.Tick();
  // LetterboxEnd clears the reveal bit, and since the hint already cleared its own bit, nothing is
  // left.
  EXPECT_EQ(Mode(), 0u);
}

}  // namespace
