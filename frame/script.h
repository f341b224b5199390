// The execution-model kit: block shapes, waits, procedure calls (waited for or in the
// background), the pending-procedure list, variable references and event runners.
//
// A block is one function of (C, R, S, state) that binds its own words to `B` and reads like
// its script:
//
//   static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
//     auto& B = E->block0;
//     Placement* marker;                       // nothing with an initialiser lives across a wait
//     TRIGGER(R->stateFlags & UnitFlagFrontEndCamera);
//     EVENT_BLOCK(0, 0)
//       WAIT_FOR(29, marker = S->FindPlacement(1, 2));
//       S->SetCameraPosition(marker, 1, 0);
//     END_BLOCK
//   }
//
// A block's words are a plain struct: activeFlag, then waitTimer and the states of the
// procedures it calls in order of first use, then lineCursor. The kit looks at which of those
// words the struct has.
#pragma once

#include "engine/engine.h"
#include "frame/fixed_string.h"
#include "frame/unit_script.h"

namespace frame {

using engine::HostServices;
using engine::ScriptContext;
using engine::UnitRecord;
using engine::Word;

#define SCRIPT_ARGS                                                         \
  [[maybe_unused]] ::engine::ScriptContext *C, [[maybe_unused]] ::engine::UnitRecord *R, \
      [[maybe_unused]] ::engine::HostServices *S

// The usual block layouts; a block that calls procedures declares its own struct.
struct BlockWords {  // can wait, no timer
  Word activeFlag;
  Word lineCursor;
};
struct TimedBlockWords {  // has a timed wait
  Word activeFlag;
  float waitTimer;
  Word lineCursor;
};
struct FlagOnlyWords {  // never waits, no trace; also every EndBlock
  Word activeFlag;
};

template <class W>
concept HasTimer = requires(W& w) { w.waitTimer; };
template <class W>
concept HasCursor = requires(W& w) { w.lineCursor; };

// Arms a block: it starts at its first statement with its timer cleared.
template <class W>
inline void Arm(W& b) {
  b.activeFlag = 1;
  if constexpr (HasTimer<W>) b.waitTimer = 0.0f;
  if constexpr (HasCursor<W>) b.lineCursor = 0;
}

// The start of an active block's turn: trace line, timer step. False when the block is idle.
template <FixedString Trace, class W>
inline bool EnterBlock(ScriptContext* C, HostServices* S, W& b) {
  if (b.activeFlag == 0) return false;
  if constexpr (HasCursor<W>) {
    if (C->traceFlags & engine::TraceLines) S->DebugPrintf(Trace.c_str(), b.lineCursor);
  }
  if constexpr (HasTimer<W>) {
    if (!(b.waitTimer <= 0.0f)) b.waitTimer -= C->frameTime;
  }
  return true;
}

template <class W>
inline Word ResumeLine(const W& b) {
  if constexpr (HasCursor<W>) return b.lineCursor;
  return 0;
}

// A trigger statement: tested only while the block is idle, its condition left to right.
// TRIGGER(true) makes an AlwaysBlock; a block without TRIGGER is armed only by its caller.
#define TRIGGER(cond) \
  if (B.activeFlag == 0 && (cond)) ::frame::Arm(B)

// Opens the block body: idle blocks return, active ones resume at their wait line (any other
// line, 0 included, starts at the first statement).
#define BLOCK(...)                                                     \
  if (!::frame::EnterBlock<__VA_ARGS__>(C, S, B)) return 1;           \
  switch (::frame::ResumeLine(B)) {                                   \
    default:
#define EVENT_BLOCK(event, block) BLOCK(::frame::EventTrace<name, event, block>)
// In a procedure template over unit U with `procName`.
#define PROC_BLOCK(block) BLOCK(::frame::ProcTrace<U::name, procName, block>)

// Opens the body of a block that never waits (FlagOnlyWords): an idle block returns, an armed
// one runs its statements in one go. It has no line to resume at, so it prints no trace. Closed
// by END_BLOCK (or END_PROC_BLOCK).
#define NO_WAIT_BLOCK              \
  if (B.activeFlag == 0) return 1; \
  {

// The block has run its last statement: idle until its trigger holds again.
#define END_BLOCK      \
  }                    \
  B.activeFlag = 0;    \
  return 1;

// Waits at `line` until the condition holds (a look-up that is null or 0 retries every tick).
#define WAIT_UNTIL(line, cond) \
  B.lineCursor = line;         \
  [[fallthrough]];             \
  case line:                   \
    if (!(cond)) return 1
#define WAIT_FOR(line, lookup) WAIT_UNTIL(line, lookup)

// Waits `duration` in frame-time units at `line`; the timer steps down before each resume.
#define WAIT_TIME(line, duration) \
  B.waitTimer = duration;         \
  B.lineCursor = line;            \
  [[fallthrough]];                \
  case line:                      \
    if (B.waitTimer > 0.0f) return 1

// A statement that waits without a line of its own: while the condition fails the block
// returns, and the next tick resumes at its previous wait line (or at the top).
#define WAIT_IN_PLACE(cond) \
  if (!(cond)) return 1

// A statement that keeps a line of its own without waiting there: what comes before it has run
// once on arriving, and a later WAIT_IN_PLACE resumes here, after it.
#define AT_LINE(line)  \
  B.lineCursor = line; \
  [[fallthrough]];     \
  case line:

// Procedures. A procedure is a struct with a `State` (runningFlag, its blocks' words, then,
// when it takes any, a `params` struct of its parameters in declared order), `Run` (its
// ProcRunner) and `entryBlock` (true when block 0 has no trigger and is armed by the call).
//
// StartProc: a call statement arriving at its line writes the parameters and sets the callee
// running, its EntryBlock armed; nothing else of the callee is touched.
template <class P, class... Args>
inline void StartProc(typename P::State& s, Args... args) {
  if constexpr (requires { s.params; }) s.params = typename P::Params{args...};
  s.runningFlag = 1;
  if constexpr (P::entryBlock) Arm(s.block0);
}

// A call statement at `line` (StartProc) that waits until the procedure has ended. Arriving at
// the line anew re-initialises the callee, whatever state it was left in.
#define CALL(line, Proc, state, ...)                          \
  ::frame::StartProc<Proc>(state __VA_OPT__(, ) __VA_ARGS__);  \
  B.lineCursor = line;                                        \
  [[fallthrough]];                                            \
  case line:                                                  \
    Proc::Run(C, R, S, &(state));                             \
    if ((state).runningFlag != 0) return 1

using ProcRunner = int32_t (*)(ScriptContext*, UnitRecord*, HostServices*, void*);

template <class P>
int32_t RunErased(ScriptContext* C, UnitRecord* R, HostServices* S, void* state) {
  return P::Run(C, R, S, static_cast<typename P::State*>(state));
}

struct PendingProc {
  ProcRunner runner;
  void* state;
};

// A unit's background procedures, run after its events on every tick.
template <int Capacity>
struct PendingProcList {
  PendingProc entries[Capacity];
  int32_t count;
#ifdef FRAME_PENDING_CAPACITY_CHECK
  // Checked builds: a start refused because the list was full, for the dispatcher to report.
  int32_t overflowed;
#endif
  static constexpr int capacity = Capacity;
};

// One pass over the list: an entry whose runner returns 0 is removed and the rest move down in
// order; entries appended during the pass run in the same pass.
void RunPendingProcs(PendingProc* entries, int32_t& count, ScriptContext* C, UnitRecord* R,
                     HostServices* S);

template <int Capacity>
inline void RunPending(PendingProcList<Capacity>& list, ScriptContext* C, UnitRecord* R,
                       HostServices* S) {
  RunPendingProcs(list.entries, list.count, C, R, S);
}

// Starts a procedure in the background unless this statement's earlier start still runs; its
// first turn comes in the pending pass of the same tick.
template <class P, int Capacity, class... Args>
inline void StartProcInBackground(PendingProcList<Capacity>& list, typename P::State& s,
                              Args... args) {
  if (s.runningFlag != 0) return;
#ifdef FRAME_PENDING_CAPACITY_CHECK
  if (list.count >= Capacity) {
    list.overflowed = 1;
    return;
  }
#endif
  StartProc<P>(s, args...);
  list.entries[list.count] = PendingProc{&RunErased<P>, &s};
  ++list.count;
}

// A procedure's runner: its blocks in order, stopping at the first that ends the procedure.
template <auto... Blocks, class State>
inline int32_t RunProcBlocks(ScriptContext* C, UnitRecord* R, HostServices* S, State* s) {
  if (s->runningFlag == 0) return 0;
  if (((Blocks(C, R, S, s) == 0) || ...)) return 0;
  return s->runningFlag;
}

// Ends the procedure from one of its blocks: every block idle, not running; the blocks after
// this one get no turn. Nested calls of cut-off blocks are left as they are.
template <class... Blocks>
inline void StopProc(Word& runningFlag, Blocks&... blocks) {
  ((blocks.activeFlag = 0), ...);
  runningFlag = 0;
}
#define END_PROC(state, ...)                                    \
  ::frame::StopProc((state)->runningFlag, __VA_ARGS__);        \
  return 0

// Closes a block body whose last statement ends the procedure.
#define END_PROC_BLOCK(state, ...) \
  }                                \
  END_PROC(state, __VA_ARGS__);

// The body of an ending block after its trigger: while armed it ends the procedure at once.
#define END_PROC_IF_ARMED(state, ...) \
  if (B.activeFlag == 0) return 1;    \
  END_PROC(state, __VA_ARGS__)

// A one-tick monitor with a block per player (block0, block1) and an end block without
// condition, so every start lasts exactly one tick. Its state: the two blocks' words, the end
// block's flag, then the parameters.
template <class Params, class Words = BlockWords>
struct PlayerMonitorState {
  Word runningFlag;
  Words block0;
  Words block1;
  FlagOnlyWords endBlock;
  Params params;
};
template <class Monitor, class State>
int32_t RunPlayerMonitor(SCRIPT_ARGS, State* P) {
  return RunProcBlocks<&Monitor::block0, &Monitor::block1, &Monitor::endBlock>(C, R, S, P);
}
template <class State>
int32_t EndPlayerMonitor(SCRIPT_ARGS, State* P) {
  auto& B = P->endBlock;
  TRIGGER(true);
  END_PROC_IF_ARMED(P, P->block0, P->block1, P->endBlock);
}

// An event runner: every block in order, each tick; events never end.
template <auto... Blocks, class State>
inline int32_t EventRunner(ScriptContext* C, UnitRecord* R, HostServices* S, State* s) {
  (Blocks(C, R, S, s), ...);
  return 1;
}

// Script variables. Var reads and writes store word n through the services' pointer, read
// afresh on every access. A VariableRef below 0 names a word of the unit's own locals; a unit
// without locals is handed store numbers only.
inline int32_t& Var(HostServices* S, int32_t n) { return S->variables[n]; }

template <class U>
inline int32_t& Ref(HostServices* S, int32_t ref) {
  if constexpr (requires { U::locals; }) {
    if (ref < 0) return U::locals[-ref - 1];
  }
  return S->variables[ref];
}

// A unit's variables, declared once as X(name, number): the enum the script code uses and
// the variable table the engine reads come from the same list. A script name that is no C++
// identifier is given as a third argument, the table's text: X(first_collapse_is_on, 67,
// "1st_collapse_is_on").
constexpr const char* VariableName(const char* identifier) { return identifier; }
constexpr const char* VariableName(const char*, const char* scriptName) { return scriptName; }
#define FRAME_VAR_ENUM(var, number, ...) var = number,
#define FRAME_VAR_ENTRY(var, number, ...) \
  {::frame::VariableName(#var __VA_OPT__(, ) __VA_ARGS__), number},
#define UNIT_VARIABLES(LIST)                                         \
  enum Variable : int32_t { LIST(FRAME_VAR_ENUM) };                  \
  static constexpr ::frame::UnitVariableEntry variables[] = {        \
      LIST(FRAME_VAR_ENTRY){nullptr, 0}}

// A procedure parameter naming an object (or terrain group) of a unit: two 16-bit halves,
// unit number first.
constexpr Word UnitObjectRef(int32_t unit, int32_t object) {
  return static_cast<Word>(static_cast<uint16_t>(unit) |
                           (static_cast<uint32_t>(static_cast<uint16_t>(object)) << 16));
}
constexpr int32_t RefUnit(Word ref) { return static_cast<int16_t>(ref & 0xffff); }
constexpr int32_t RefObject(Word ref) {
  return static_cast<int16_t>(static_cast<uint32_t>(ref) >> 16);
}

}  // namespace frame
