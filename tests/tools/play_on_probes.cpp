// Probe units for the tests of the play from unit to unit, built into modules named like the
// game's (em_scripts.so, zo_scripts.so, te_scripts.so) in a folder of their own. Each probe
// plays one piece of the road between units through the engine's services, by its run count,
// and shows where the two players stand as it starts.
#include <new>

#include "frame/module.h"

namespace {

using engine::HostServices;
using engine::ScriptContext;
using engine::UnitRecord;

// What a probe does on its n-th run (1 on the first); `done` is one word the probe keeps.
using Plan = void (*)(int32_t run, int32_t& done, ScriptContext* C, UnitRecord* R, HostServices* S);

class ProbeUnit final : public frame::UnitScript {
 public:
  ProbeUnit(const char* name, Plan plan) : name_(name), plan_(plan) {}
  int32_t MatchesName(const char* other) override {
    return frame::NameEqualsIgnoreCase(name_, other);
  }
  int32_t Run(ScriptContext* C, UnitRecord* R, HostServices* S) override {
    if (++runs_ == 1)
      S->ShowDebugNumber(S->GetPlayerOne()->unitNumber, S->GetPlayerTwo()->unitNumber, -1, -1);
    plan_(runs_, done_, C, R, S);
    return 1;
  }

 private:
  const char* name_;
  Plan plan_;
  int32_t runs_ = 0;
  int32_t done_ = 0;
};

// Builds a probe in static storage and registers it.
template <const char* Name, Plan P>
void InitialiseProbe() {
  alignas(ProbeUnit) static unsigned char storage[sizeof(ProbeUnit)];
  frame::RegisterUnit(new (storage) ProbeUnit(Name, P));
}

#if defined(PROBE_AREA_EM)

// Asks, tick after tick, whether the players have walked through volume 1 of the unit.
bool WalkedThrough(UnitRecord* R, HostServices* S) {
  return (S->FindTriggerVolume(R->triggerTable, 1)->volumeFlags & engine::VolumeFiredBit) != 0;
}

// em14: opens the statistics screen, though its chapter does not end here, and waits for
// nothing: the players walk on into em15.
void StatisticsBeforeTheEnd(int32_t run, int32_t&, ScriptContext*, UnitRecord*, HostServices* S) {
  if (run == 1) S->OpenScreen("chapterstats");
}

// em15, the chapter's last unit: the statistics screen once the players have walked through
// volume 1.
void EndsTheChapter(int32_t, int32_t& done, ScriptContext*, UnitRecord* R, HostServices* S) {
  if (done == 0 && WalkedThrough(R, S)) {
    done = 1;
    S->OpenScreen("chapterstats");
  }
}

// em9: sends the game to itself as it starts, then waits for the players to walk through
// volume 1; the road goes on on foot, to em96.
void SendsTheGameToItself(int32_t run, int32_t&, ScriptContext*, UnitRecord* R, HostServices* S) {
  if (run == 1) S->GoToUnit("Em9");
  WalkedThrough(R, S);
}

// em94: a hint held on the unit's own timer before the advance button counts, then another
// wait on a timer before the unit shows that it is done; it hands over by no statement.
void WaitsOnItsOwnTimers(int32_t run, int32_t& done, ScriptContext* C, UnitRecord*,
                         HostServices* S) {
  constexpr int32_t HintHeld = 40, LaterWait = 60;
  if (run == 1) {
    C->modeFlags |= engine::ModeScriptedSequence;
    S->ShowHint(1, 1);
  }
  if (run > HintHeld && done == 0 &&
      S->IsButtonPressed(engine::ButtonPlayerOne, engine::ButtonSkip) != 0) {
    C->modeFlags &= ~engine::ModeScriptedSequence;
    done = run;
  }
  if (done != 0 && run == done + LaterWait) S->ShowText(2);
}

constexpr char em14[] = "em14", em15[] = "em15", em9[] = "em9", em94[] = "em94";
const frame::UnitInitialiser units[] = {
    InitialiseProbe<em14, StatisticsBeforeTheEnd>,
    InitialiseProbe<em15, EndsTheChapter>,
    InitialiseProbe<em9, SendsTheGameToItself>,
    InitialiseProbe<em94, WaitsOnItsOwnTimers>,
};

#elif defined(PROBE_AREA_ZO)

// zo1: shows its run on every tick and hands over to te13, in another module, on its third.
void HandsOverToAnotherModule(int32_t run, int32_t&, ScriptContext*, UnitRecord*, HostServices* S) {
  S->ShowText(run);
  if (run == 3) S->GoToUnit("TE13");
}

// zo2: hands over to zo3 once the engine has loaded it, as a fist bump does.
void HandsOverOnceLoaded(int32_t, int32_t& done, ScriptContext*, UnitRecord*, HostServices* S) {
  if (done == 0 && S->IsUnitLoaded("Zo3") != 0) {
    done = 1;
    S->GoToUnit("Zo3");
  }
}

constexpr char zo1[] = "zo1", zo2[] = "zo2";
const frame::UnitInitialiser units[] = {
    InitialiseProbe<zo1, HandsOverToAnotherModule>,
    InitialiseProbe<zo2, HandsOverOnceLoaded>,
};

#elif defined(PROBE_AREA_TE)

// te12: hands over to ma1, whose module is not built.
void HandsOverToAnAreaNotBuilt(int32_t run, int32_t&, ScriptContext*, UnitRecord*,
                               HostServices* S) {
  if (run == 2) S->GoToUnit("MA1");
}

// te13: the final credits start on its second run.
void StartsTheCredits(int32_t run, int32_t&, ScriptContext* C, UnitRecord*, HostServices*) {
  if (run == 2) C->modeFlags |= engine::ModeCredits;
}

constexpr char te12[] = "te12", te13[] = "te13";
const frame::UnitInitialiser units[] = {
    InitialiseProbe<te12, HandsOverToAnAreaNotBuilt>,
    InitialiseProbe<te13, StartsTheCredits>,
};

#endif

}  // namespace

const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
