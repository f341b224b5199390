// Dialogue and voice-over procedures as a unit carries them: lines played, presented and skipped.
#include "stdprocs/dialogue.h"

#include "tests/stdprocs/carrier.h"

namespace {

using namespace stdprocs_test;

using VoOnly = stdprocs::vo_only<carrier1>;
using DialogOpen = stdprocs::dialog_open<carrier1>;
using Watcher = stdprocs::Proc_DialogWatcher_Start<carrier1>;
using WatcherEnd = stdprocs::dialogwatcher_end<carrier1>;
using PresentNoButton = stdprocs::dialog_present_nobutton<carrier1>;
using Present = stdprocs::dialog_present<carrier1>;
using Casual = stdprocs::dialog_present_casual<carrier1>;
using DialogEnd = stdprocs::dialog_end<carrier1>;
using PartnerVo = stdprocs::random_partner_vo<carrier1>;

// Raw string so the backslashes stay literal; `started` spells out the same path, so the two must
// change together.
constexpr const char* line = R"(vo\dialog\em\DORVA_L02_STORY_025)";
// Text the trace must hold, character for character, when the procedures start `line`; the tests
// compare it verbatim.
const std::string started = R"(StartVoiceLine("vo\dialog\em\DORVA_L02_STORY_025", 1004))";
// What the watcher logs when it finds the handle variable at 0; the tests then expect that
// variable set to -1.
const std::string nullHandle =
    R"(ShowDebugText("null @vohandle, check your Proc_DialogWatcher_Start() Params!", 60))";
// Logged right after StopVoiceLine whenever a held skip cuts a presented line.
const Texts skip = {"ShowText(0)", R"(OpenScreen("em"))"};
// Both players held and then released within the same tick, as dialogwatcher_end does before any
// wait.
const Texts holdAndRelease = {
    "SendMessage(player1, MsgHoldPlayer, 1)", "SendMessage(player2, MsgHoldPlayer, 1)",
    "SendMessage(player1, MsgHoldPlayer, 0)", "SendMessage(player2, MsgHoldPlayer, 0)"};

// The engine's answer to one voice-line question, when a test overrides it: the stand-in still
// logs the question; `forced` 0 or 1 replaces its answer, -1 keeps it.
template <engine::Service Question>
struct VoiceAnswer {
  // The slot's previous entry; Answer always calls it first, so the question is still logged even
  // when `forced` overrides the reply.
  static inline engine::ServiceSlot asked = nullptr;
  // Static, so it outlives a test; Install resets it to -1 (pass-through) in every SetUp.
  static inline int32_t forced = -1;
  static int32_t Answer(engine::VoiceHandle handle) {
    // The saved entry is cast back to the one-handle signature the voice questions share.
    const int32_t real = reinterpret_cast<int32_t (*)(engine::VoiceHandle)>(asked)(handle);
    // For example, `forced` 1 with a real answer of 0 returns 1; `forced` -1 returns the real 0.
    return forced < 0 ? real : forced;
  }
  static void Install(engine::HostServices& services) {
    // A reference into the service table, so the assignment below replaces the live entry.
    engine::ServiceSlot& slot = services.slots[engine::SlotIndex(static_cast<int>(Question))];
    // Saved before overwriting; reversing the order would make Answer call itself.
    asked = slot;
    // Clears any override left by the previous test.
    forced = -1;
    slot = reinterpret_cast<engine::ServiceSlot>(&Answer);
  }
};
using Pending = VoiceAnswer<engine::Service::IsVoiceLinePending>;
using Playing = VoiceAnswer<engine::Service::IsVoiceLinePlaying>;

class Dialogue : public CarrierTest {
 protected:
  void SetUp() override {
    // Hooks both voice questions on each test's engine, before any procedure asks them.
    Pending::Install(engine_.services());
    Playing::Install(engine_.services());
  }
  bool AskedForButtons() {
    // True if any question in the current Asked() log starts with IsButtonPressed, whatever its
    // arguments.
    for (const std::string& text : Asked())
      if (text.starts_with("IsButtonPressed")) return true;
    return false;
  }
  // A unit block starting the watcher in the background before its call in the next tick: the
  // watcher's first turn is that tick's pending pass.
  void StartWatcher(engine::Word ref) {
    // The watcher's state lives in `watcher_`; the tests check the pending list's count to see
    // whether it still runs.
    frame::StartProcInBackground<Watcher>(carrier1::pending, watcher_, "em", ref);
  }
  // `local` picks the unit's own word (ref -1); otherwise the vohandle variable. Tests write the
  // other spot to show it stays untouched.
  int32_t& Handle(bool local) { return Var(local ? -1 : carrier1::vohandle); }

  // Plays a call to its end with every wait held: the engine takes its time to start each line,
  // and the game answers what the procedure asks (the line started, the line over, the skip
  // button pressed) only once it has been asked on three ticks in a row. The wait lines the
  // trace shows, each run once.
  template <class P>
  Texts WalkWaitLines(CallSite<P>& site) {
    // Tracing must be on, since a wait is recognised by LastTrace repeating.
    TraceOn();
    const std::size_t mark = engine_.Mark();
    // Holding the pending answer at 1 makes the procedure stand at its start-playback wait.
    Pending::forced = 1;
    std::string standing;
    int ticksThere = 0;
    for (int tick = 0; tick < 300 && site.running(); ++tick) {
      site.Tick();
      // Counts repeats of one trace line. For example, the same line on ticks 5, 6 and 7 gives 0,
      // 1 and 2, so the questions are answered after tick 7.
      ticksThere = LastTrace() == standing ? ticksThere + 1 : 0;
      standing = LastTrace();
      if (ticksThere < 2) continue;
      // Answers only what was asked on this tick, so each wait is released just once.
      for (const std::string& asked : Asked()) {
        // The text after "(" still ends in ")", but stoi stops at the first non-digit, so "1)"
        // gives 1.
        const std::string argument = asked.substr(asked.find('(') + 1);
        // Lets the engine's real answer through from here on, so playback counts as started.
        if (asked.starts_with("IsVoiceLinePending")) Pending::forced = -1;
        if (asked.starts_with("IsVoiceLinePlaying")) world().FinishVoiceLine(std::stoi(argument));
        if (asked.starts_with("IsButtonPressed")) world().SetButton(0, engine::ButtonSkip, true);
      }
    }
    EXPECT_FALSE(site.running());
    // Only the trace runs logged since `mark`, each run once, so waits from earlier calls in the
    // same test drop out.
    return TraceRuns(mark);
  }

  // Owned by the fixture so it outlives each tick; tests read its runningFlag after the watcher
  // ends.
  Watcher::State watcher_{};
};

template <class Param>
class DialogueWith : public Dialogue, public ::testing::WithParamInterface<Param> {};

// vo_only with the handle in the unit's local word (VariableRef -1) or in its vohandle variable.
using VoOnlyHandle = DialogueWith<bool>;

TEST_P(VoOnlyHandle, LineIsPlayedToItsEndWithTheHandleKeptWhereTheRefNamesIt) {
  const bool local = GetParam();
  // A marker value in the spot the ref does not name, checked at the end.
  Handle(!local) = 77;
  TraceOn();
  CallSite<VoOnly> call(engine_);
  call.Start(line, local ? -1 : engine::Word{carrier1::vohandle});
  Pending::forced = 1;  // the engine takes a while to start playback
  call.Tick();
  EXPECT_EQ(Did(), (Texts{"carrier1_proc_vo_only_block0_line 0", started, "PlayVoiceLine(1)"}));
  EXPECT_EQ(Handle(local), 1);
  call.Tick();
  EXPECT_EQ(Did(), Texts{"carrier1_proc_vo_only_block0_line 160"});
  Pending::forced = -1;
  // Pending now answers 0, so this tick asks pending and then playing, and moves on.
  call.Tick();
  EXPECT_EQ(Asked(), (Texts{"carrier1_proc_vo_only_block0_line 160", "IsVoiceLinePending(1)",
                            "IsVoiceLinePlaying(1)"}));
  call.Tick();
  EXPECT_EQ(Did(), Texts{"carrier1_proc_vo_only_block0_line 162"});
  EXPECT_TRUE(call.running());
  // Once the world reports handle 1 finished, the next tick ends the procedure.
  world().FinishVoiceLine(1);
  call.Tick();
  EXPECT_FALSE(call.running());
  EXPECT_EQ(Handle(local), 1) << "the handle stays after the line";
  EXPECT_EQ(Handle(!local), 77);
}

INSTANTIATE_TEST_SUITE_P(Dialogue, VoOnlyHandle, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "LocalWord" : "Variable");
});

TEST_F(Dialogue, LinesTheEngineReportsOverAtOnceEndTheirProcedureInTheStartTick) {
  // Reports every line as not playing from the first question on.
  Playing::forced = 0;
  CallSite<VoOnly> radio(engine_);
  radio.Start(line, carrier1::vohandle);
  radio.Tick();
  EXPECT_FALSE(radio.running());
  EXPECT_EQ(Did(), (Texts{started, "PlayVoiceLine(1)"}));

  CallSite<Casual> remark(engine_);
  remark.Start(88, line, carrier1::vohandle, "Rt");
  remark.Tick();
  EXPECT_FALSE(remark.running());
  // This is the second line started in the test, so its handle is 2; the casual remark stops it
  // and clears the subtitle in the same tick.
  EXPECT_EQ(Did(), (Texts{R"(OpenScreen("Rt"))", "ShowText(88)", started, "PlayVoiceLine(2)",
                          "StopVoiceLine(2)", "ShowText(0)"}));
  EXPECT_EQ(Var(carrier1::vohandle), 0);
}

TEST_F(Dialogue, CasualRemarkPlaysItsLineThenStopsItAndClearsHandleAndSubtitle) {
  CallSite<Casual> remark(engine_);
  remark.Start(88, line, -1, "Rt");
  remark.Tick();
  EXPECT_EQ(Did(), (Texts{R"(OpenScreen("Rt"))", "ShowText(88)", started, "PlayVoiceLine(1)"}));
  // A ref of -1 puts the handle in the unit's first local word.
  EXPECT_EQ(carrier1::locals[0], 1);
  // While the line plays, two ticks pass with nothing done.
  Ticks(remark, 2);
  EXPECT_TRUE(remark.running());
  EXPECT_EQ(Did(), Texts{});
  world().FinishVoiceLine(1);
  remark.Tick();
  EXPECT_FALSE(remark.running());
  EXPECT_EQ(Did(), (Texts{"StopVoiceLine(1)", "ShowText(0)"}));
  EXPECT_EQ(carrier1::locals[0], 0);
}

TEST_F(Dialogue, OpeningBeginsTheSceneRampsTheBarsAndOpensTheBankInOneTick) {
  CallSite<DialogOpen> open(engine_);
  open.Start("em");
  open.Tick();
  EXPECT_FALSE(open.running());
  EXPECT_EQ(Did(),
            (Texts{"BeginScriptedScene()", "FadeScreenLayer(11, 100, 1)", R"(OpenScreen("em"))"}));
}

// The vohandle variable starts at 0, which the watcher treats as null.
TEST_F(Dialogue, WatcherTurnsANullHandleIntoMinusOneAndShowsTheDiagnosticOnce) {
  StartWatcher(carrier1::vohandle);
  PendingTick();
  EXPECT_EQ(Did(), Texts{nullHandle});
  EXPECT_EQ(Var(carrier1::vohandle), -1);
  // The variable now holds -1, not 0, so no second diagnostic; the watcher still runs.
  PendingTick();
  EXPECT_EQ(Did(), Texts{});
  EXPECT_EQ(carrier1::pending.count, 1);
}

TEST_F(Dialogue, HeldSkipStopsTheLineOnEveryTickAndTheLineMovesOnToItsHoldTime) {
  StartWatcher(carrier1::vohandle);
  CallSite<PresentNoButton> present(engine_);
  present.Start(501, line, 5, carrier1::vohandle);
  present.Tick();
  EXPECT_EQ(Did(), (Texts{"ShowText(501)", started})) << "the line is prepared before the watcher";
  // The present procedure reaches PlayVoiceLine only after 30 further ticks.
  Ticks(present, 30);
  EXPECT_EQ(Did(), Texts{"PlayVoiceLine(1)"});
  Var(carrier1::play) = 1;  // the engine may write it

  // Skip held by player 1 (index 1), not player 0.
  world().SetButton(1, engine::ButtonSkip, true);
  present.Tick();
  EXPECT_EQ(Did(), Joined({{"StopVoiceLine(1)"}, skip}));
  EXPECT_EQ(Var(carrier1::play), 0);
  EXPECT_EQ(Var(carrier1::vohandle), 0);
  present.Tick();
  // The watcher's first question now carries 0: it reads the variable the skip just cleared, not
  // the old handle 1.
  EXPECT_EQ(First(Asked()), "IsVoiceLinePlaying(0)") << "the handle is read afresh";
  EXPECT_EQ(Did(), Joined({{nullHandle, "StopVoiceLine(-1)"}, skip}));
  // The procedure ends five ticks after this point, though skip stays held for one more tick.
  const int32_t holdStart = engine_.tick();
  present.Tick();
  EXPECT_EQ(Did(), Joined({{nullHandle, "StopVoiceLine(-1)"}, skip}));
  world().SetButton(1, engine::ButtonSkip, false);
  Ticks(present, 3);
  EXPECT_TRUE(present.running());
  present.Tick();
  EXPECT_FALSE(present.running());
  EXPECT_EQ(engine_.tick(), holdStart + 5);
  EXPECT_EQ(carrier1::pending.count, 1) << "the watcher runs on";
}

TEST_F(Dialogue, WatcherEndsInTheTickItsEndSetsKillwatcher) {
  // Non-zero, so the watcher shows no null-handle diagnostic.
  Var(carrier1::vohandle) = 5;
  StartWatcher(carrier1::vohandle);
  PendingTick();
  EXPECT_EQ(carrier1::pending.count, 1);

  // Skip held when the end comes: the log shows the end consumed no skip.
  world().SetButton(0, engine::ButtonSkip, true);
  CallSite<WatcherEnd> end(engine_);
  end.Start();
  end.Tick();
  EXPECT_EQ(Did(), holdAndRelease) << "no skip after the end";
  EXPECT_EQ(carrier1::pending.count, 0);
  EXPECT_EQ(watcher_.runningFlag, 0);
  EXPECT_EQ(Var(carrier1::vohandle), 5);
}

TEST_F(Dialogue, WatcherEndWithoutWatcherHoldsThePlayersAndKeepsKillwatcherUpFor1) {
  // At 0.25 per tick, four ticks after the first reach a wait of 1: three ticks show killwatcher
  // at 1, and the fourth ends and clears it.
  engine_.context().frameTime = 0.25f;
  TraceOn();
  CallSite<WatcherEnd> end(engine_);
  end.Start();
  end.Tick();
  EXPECT_EQ(Did(), Joined({{"carrier1_proc_dialogwatcher_end_block0_line 0"}, holdAndRelease}));
  for (int i = 0; i < 3; ++i) {
    end.Tick();
    EXPECT_EQ(Did(), Texts{"carrier1_proc_dialogwatcher_end_block0_line 216"});
    EXPECT_EQ(Var(carrier1::killwatcher), 1);
  }
  end.Tick();
  EXPECT_FALSE(end.running());
  EXPECT_EQ(Var(carrier1::killwatcher), 0);
}

TEST_F(Dialogue, LineWithoutButtonWaitsForPlayThenPlaysAndHolds) {
  TraceOn();
  // Play set to 1 keeps the procedure from starting its line; nothing is logged until it drops to
  // 0.
  Var(carrier1::play) = 1;
  CallSite<PresentNoButton> present(engine_);
  present.Start(501, line, 2, carrier1::vohandle);
  Ticks(present, 3);
  EXPECT_TRUE(present.running());
  EXPECT_EQ(Did(), Texts{});
  Var(carrier1::play) = 0;
  present.Tick();
  const std::string trace = "carrier1_proc_dialog_present_nobutton_block0_line ";
  EXPECT_EQ(Did(), (Texts{trace + "0", "ShowText(501)", started}));
  Ticks(present, 29);
  EXPECT_EQ(Did(), Texts{trace + "78"});
  Pending::forced = 1;
  present.Tick();
  EXPECT_EQ(Did(), (Texts{trace + "78", "PlayVoiceLine(1)"}));
  present.Tick();
  EXPECT_EQ(Did(), Texts{trace + "79"});
  Pending::forced = -1;
  Ticks(present, 2);
  EXPECT_EQ(Did(), Texts{trace + "81"});
  world().FinishVoiceLine(1);
  Ticks(present, 2);
  EXPECT_EQ(Did(), Texts{trace + "82"});
  EXPECT_TRUE(present.running());
  present.Tick();
  EXPECT_FALSE(present.running());
  EXPECT_EQ(Var(carrier1::vohandle), 1) << "the handle is left as it was";
}

TEST_F(Dialogue, QuestionHoldsFromPlaybackThenAPressCutsTheLine) {
  CallSite<Present> question(engine_);
  // No ref given: the handle goes to the vohandle variable.
  question.Start(7001, line, 2);
  question.Tick();
  EXPECT_EQ(Did(), (Texts{"ShowText(7001)", started}));
  EXPECT_EQ(Var(carrier1::vohandle), 1);
  Ticks(question, 30);
  EXPECT_EQ(Did(), Texts{"PlayVoiceLine(1)"});
  question.Tick();
  EXPECT_FALSE(AskedForButtons());
  question.Tick();
  // The first tick after playback gives no button question; this second one does, matching hold
  // time 2.
  EXPECT_TRUE(AskedForButtons()) << "hold time 2 is over";
  world().SetButton(0, engine::ButtonSkip, true);
  question.Tick();
  EXPECT_FALSE(question.running());
  EXPECT_EQ(Did(), Texts{"StopVoiceLine(1)"}) << "the subtitle stays";
  EXPECT_EQ(Var(carrier1::vohandle), 0);
}

// With hold time 0 the button is asked in the tick the line stops pending, whether or not a
// player pressed it before: only a press held in that tick cuts the line.
using QuestionWithoutHold = DialogueWith<bool>;

TEST_P(QuestionWithoutHold, ButtonIsAskedAsThePlaybackStarts) {
  const bool heldThen = GetParam();
  // Skip is held from the start, but the procedure does not ask for buttons while the line is
  // pending.
  world().SetButton(1, engine::ButtonSkip, true);
  CallSite<Present> question(engine_);
  question.Start(7001, line, 0);
  Pending::forced = 1;
  for (int tick = 1; tick <= 32; ++tick) {
    question.Tick();
    EXPECT_FALSE(AskedForButtons()) << "tick " << tick;
  }
  EXPECT_EQ(Did(), Texts{});
  Pending::forced = -1;
  world().SetButton(1, engine::ButtonSkip, heldThen);
  // Pending drops to 0 here, so this tick asks the button; only a press held now cuts the line.
  question.Tick();
  EXPECT_TRUE(AskedForButtons());
  EXPECT_EQ(question.running(), !heldThen);
  EXPECT_EQ(Did(), heldThen ? Texts{"StopVoiceLine(1)"} : Texts{});
}

INSTANTIATE_TEST_SUITE_P(Dialogue, QuestionWithoutHold, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "StillHeld" : "ReleasedBefore");
});

TEST_F(Dialogue, ChoiceCloseClearsTheSubtitleHoldsThenPlaysTheOutcome) {
  const Texts close = {"FadeScreenLayer(11, 0, 30)", R"(PlayCinematic("Em10_P"))",
                       "EndScriptedScene()"};
  // Hold 3 takes four ticks (subtitle cleared first, the close last); hold 0 or -2 does everything
  // in one tick.
  for (const auto& [hold, ticks] : {std::pair{3, 4}, {0, 1}, {-2, 1}}) {
    SCOPED_TRACE(hold);
    CallSite<DialogEnd> end(engine_);
    end.Start("Em10_P", hold);
    std::vector<Texts> did;
    do {
      end.Tick();
      did.push_back(Did());
    } while (end.running() && did.size() < 10);
    EXPECT_EQ(did.size(), static_cast<size_t>(ticks));
    EXPECT_EQ(did.front(), ticks == 1 ? Joined({{"ShowText(0)"}, close}) : Texts{"ShowText(0)"});
    EXPECT_EQ(did.back(), ticks == 1 ? did.front() : close);
  }
}

TEST_F(Dialogue, EveryWaitOfAPresentedLineShowsItsOwnLineInTheTrace) {
  // Builds the expected trace names, for example "carrier1_proc_dialog_end_block0_line 120".
  const auto lines = [](const std::string& procedure, std::initializer_list<int> numbers) {
    Texts trace;
    for (int n : numbers) trace.push_back("carrier1_proc_" + procedure + "_block0_line " + std::to_string(n));
    return trace;
  };
  CallSite<Present> question(engine_);
  question.Start(7001, line, 2);
  // Each listed line is a distinct wait of the presented line, in order.
  EXPECT_EQ(WalkWaitLines(question), lines("dialog_present", {0, 19, 20, 22, 24}));
  CallSite<Casual> remark(engine_);
  remark.Start(203010, line, carrier1::vohandle, "em");
  EXPECT_EQ(WalkWaitLines(remark), lines("dialog_present_casual", {0, 146, 148}));
  CallSite<DialogEnd> close(engine_);
  close.Start("Em10_P", 3);
  EXPECT_EQ(WalkWaitLines(close), lines("dialog_end", {0, 120}));
}

// The first seed whose first draw from RandomInt(0, 2) is `draw`.
uint32_t SeedDrawing(int32_t draw) {
  // Builds a fresh world for each seed from 1 upward; it loops on until some seed draws `draw`.
  for (uint32_t seed = 1;; ++seed) {
    if (sim::World(seed).RandomInt(0, 2) == draw) return seed;
  }
}

using PartnerRemark = DialogueWith<int32_t>;

TEST_P(PartnerRemark, DrawnSoundPlaysOnceAndNoRemarkFollowsInTheUnit) {
  const int32_t draw = GetParam();
  // Seeded so the procedure's RandomInt(0, 2) yields `draw`.
  world().Seed(SeedDrawing(draw));
  CallSite<PartnerVo> remark(engine_);
  remark.Start();
  remark.Tick();
  EXPECT_FALSE(remark.running());
  // Both partner sounds are created on every call; only a PlaySound call depends on the draw.
  const Texts created = {"RandomInt(0, 2)", "CreateSound(1326, 1004)", "CreateSound(1327, 1004)"};
  // A draw of 0 plays the voketh sound; here a draw of 1 plays vodorva. The variables hold the ids
  // the created sounds return.
  const int32_t played = Var(draw == 0 ? carrier1::voketh : carrier1::vodorva);
  const int32_t silent = Var(draw == 0 ? carrier1::vodorva : carrier1::voketh);
  EXPECT_EQ(Did(), Joined({created, {"PlaySound(" + std::to_string(played) + ", 0)"}}));
  EXPECT_TRUE(world().Sound(played)->playing);
  EXPECT_FALSE(world().Sound(silent)->playing);
  // Later calls in the same unit still draw and store rnd_vo but play nothing.
  for (const int32_t again : {0, 1}) {
    world().Seed(SeedDrawing(again));
    remark.Start();
    remark.Tick();
    EXPECT_FALSE(remark.running());
    EXPECT_EQ(Var(carrier1::rnd_vo), again);
    EXPECT_EQ(Did(), created);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogue, PartnerRemark, ::testing::Values(0, 1), [](const auto& info) {
  // Names the instances after the partner whose sound a draw of 0 or 1 plays.
  return std::string(info.param == 0 ? "Keth" : "Dorva");
});

}  // namespace
