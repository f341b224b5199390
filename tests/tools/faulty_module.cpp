// fault1: an AlwaysBlock that makes, on every tick, the fault its store word names.
#include "tests/tools/faulty_module.h"

#include "frame/unit.h"

namespace {

using namespace engine;
using frame::Var;

// A background procedure that never ends, to fill the pending list.
template <class U>
struct forever {
  static constexpr frame::FixedString procName = "forever";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(true);
    return 1;
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

#define FAULT1_VARIABLES(X) \
  X(faultkind, faulty::FaultVariable) X(legalwrites, faulty::LegalWritesVariable)

struct fault1 {
  static constexpr frame::FixedString name = "fault1";
  UNIT_VARIABLES(FAULT1_VARIABLES);
  // One list for the whole module, sized 2; the PendingOverflow case below starts three procedures
  // into it on one tick.
  static inline frame::PendingProcList<2> pending;

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      // One procedure state for each of the three background starts, so each start gets its own
      // running flag and block words.
      forever<fault1>::State a, b, c;
      Word lineCursor;
    } block0;
  };
  static inline Event00 event00;

  // Every write a script may make: the object switch's flags and fade-out parameters, the
  // scratch and probe vectors, the mode bits, its own variable.
  static void LegalWrites(SCRIPT_ARGS) {
    GameObject* o = S->FindObject(faulty::Object);
    // Without the object no write is made, and the tick is not counted in legalwrites either.
    if (o == nullptr) return;
    // XOR flips the bits, so each tick toggles them and two ticks bring the flags back.
    o->objectFlags ^= 0x800 | 0x40000;
    o->objectFlags2 ^= 0x20000000;
    // The sum is cast back to int16_t, so it wraps: 30720 + 4096 = 34816 is stored as -30720.
    o->moveParamA = static_cast<int16_t>(o->moveParamA + 4096);
    o->moveParamB = static_cast<int16_t>(o->moveParamB + 60);
    frame::CopyPlacementPosition(S, unit::em3, faulty::Marker);
    frame::ProximityBox(S, o->position, S->GetPlayerOne()->position, 1.0f, 1.0f, 1.0f);
    frame::Copy(S->scratchFrame, o->position);
    C->modeFlags ^= ModeLetterboxReveal | ModeScriptedSequence | ModeCredits;
    // Counts the ticks on which the full set of writes above was made.
    ++Var(S, legalwrites);
  }

  // Takes the fault number from the store word; None and any value without a case fall to default
  // and write nothing.
  static void Fault(SCRIPT_ARGS, int32_t fault) {
    GameObject* o;
    Placement* p;
    volatile int32_t* word;
    switch (fault) {
      case faulty::PlayerUnit:
        S->GetPlayerOne()->unitNumber = 77;
        break;
      case faulty::UnitFlags:
        R->stateFlags = static_cast<int16_t>(R->stateFlags ^ 0x2000);
        break;
      case faulty::TraceFlags:
        C->traceFlags ^= 1;
        break;
      case faulty::ModeBit:
        C->modeFlags |= 1;
        break;
      case faulty::ObjectFlag:
        if ((o = S->FindObject(faulty::Object)) != nullptr) o->objectFlags ^= 1;
        break;
      case faulty::ServiceRecord:
        S->engine0[5] = static_cast<uint8_t>(S->engine0[5] + 1);
        break;
      case faulty::VolumeFlags:
        S->FindTriggerVolume(R->triggerTable, faulty::Volume)->volumeFlags ^= 1;
        break;
      case faulty::PlacementPosition:
        if ((p = S->FindPlacement(unit::em3, faulty::Marker)) != nullptr) p->position.x += 1.0f;
        break;
      case faulty::ForeignVariableWrite:
        ++Var(S, faulty::ForeignVariable);
        break;
      case faulty::NoServiceCall:
        reinterpret_cast<void (*)()>(S->slots[SlotIndex(faulty::SlotWithoutService)])();
        break;
      case faulty::StrayPrint:
        S->DebugPrintf("hello\n");
        break;
      case faulty::OtherUnitsTrace:
        S->DebugPrintf("em3_event00_block0_line %d\n", 5);
        break;
      case faulty::TraceWhileOff:
        S->DebugPrintf(frame::EventTrace<name, 0, 0>.c_str(), 0);
        break;
      case faulty::Crash:
        word = reinterpret_cast<volatile int32_t*>(Var(S, legalwrites));  // 0: null
        *word = 1;
        break;
      case faulty::Hang:
        // The word is volatile, so each pass of the loop rereads the store; the loop ends only
        // once the word is changed from outside this tick.
        word = &Var(S, faultkind);
        while (*word == faulty::Hang) {
        }
        break;
      default:
        break;
    }
  }

  // event00 block 0: the fault asked for, every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(true);
    EVENT_BLOCK(0, 0)
      if (Var(S, faultkind) == faulty::None) LegalWrites(C, R, S);
      // PendingOverflow has no case in Fault, so its whole effect is these three starts.
      if (Var(S, faultkind) == faulty::PendingOverflow) {
        frame::StartProcInBackground<forever<fault1>>(pending, B.a);
        frame::StartProcInBackground<forever<fault1>>(pending, B.b);
        frame::StartProcInBackground<forever<fault1>>(pending, B.c);
      }
      // Runs after the writes above on every tick, whatever the variable holds.
      Fault(C, R, S, Var(S, faultkind));
    END_BLOCK
  }

  // event00 is static, so block state such as the three procedure states carries over from one
  // tick to the next.
  static void RunEvents(SCRIPT_ARGS) { frame::EventRunner<&event00_block0>(C, R, S, &event00); }
};

}  // namespace

UNIT_INITIALISER(fault1)

namespace {
const frame::UnitInitialiser units[] = {UNIT_INITIALISER_NAME(fault1)};
}  // namespace

// The module registers only fault1.
const frame::UnitInitialiserTable frame::ModuleUnits = frame::MakeUnitTable(units);
