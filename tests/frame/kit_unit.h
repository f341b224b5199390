// A small unit written with the kit for the execution-model tests. Its blocks are driven by
// script variables the tests set, and report through ShowText / ShowDebugNumber calls.
#pragma once

#include "frame/unit.h"

namespace kit_test {

using namespace engine;
using frame::Var;

// Store words the tests steer the unit with.
enum : int32_t {
  StartTimer = 100,     // event00 block0: wait 600.0, then ShowText(1)
  StartWaits = 101,     // event00 block1: waits at line 20 and 21
  OpenFirst = 102,
  OpenSecond = 103,
  StartPending = 110,   // event01 block0: three background tickers
  StopTickerA = 111,
  StopTickerB = 112,
  StopTickerC = 113,
  StartSpawner = 120,   // event01 block1: a background procedure that starts another
  StopChild = 121,
  PollMonitor = 130,    // event00 block2: calls the one-tick monitor while the word is 1
  WriteRef = 140,       // event02 block0: writes through a VariableRef given in word 141
  RefNumber = 141,
};

// A background procedure that reports its id on every tick until its stop word is 1.
template <class U>
struct ticker {
  static constexpr frame::FixedString procName = "ticker";
  static constexpr bool entryBlock = false;
  struct Params {
    Word id;
    Word stopWord;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::FlagOnlyWords endBlock;
    Params params;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(true);
    PROC_BLOCK(0)
      S->ShowDebugNumber(P->params.id, 0, -1, -1);
    END_BLOCK
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) {
    auto& B = P->endBlock;
    TRIGGER(Var(S, P->params.stopWord) == 1);
    END_PROC_IF_ARMED(P, P->block0, P->endBlock);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &endBlock>(C, R, S, P);
  }
};

// A background procedure that starts a ticker of its own from the pending pass.
template <class U>
struct spawner {
  static constexpr frame::FixedString procName = "spawner";
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    struct {
      Word activeFlag;
      typename ticker<U>::State child;
    } block0;
    frame::FlagOnlyWords endBlock;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      frame::StartProcInBackground<ticker<U>>(U::pending, B.child, 9, StopChild);
      S->ShowText(90);
    END_BLOCK
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) {
    auto& B = P->endBlock;
    TRIGGER(true);
    END_PROC_IF_ARMED(P, P->block0, P->endBlock);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &endBlock>(C, R, S, P);
  }
};

// A one-tick monitor: one block that waits on a word, cut off by an end block without condition.
template <class U>
struct monitor {
  static constexpr frame::FixedString procName = "monitor";
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    frame::FlagOnlyWords endBlock;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      S->ShowText(50);
      WAIT_UNTIL(5, Var(S, OpenFirst) == 7);  // never holds: the end block cuts it off
    END_BLOCK
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) {
    auto& B = P->endBlock;
    TRIGGER(true);
    END_PROC_IF_ARMED(P, P->block0, P->endBlock);
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &endBlock>(C, R, S, P);
  }
};

// Writes 7 through the VariableRef it is given.
template <class U>
struct writeref {
  static constexpr frame::FixedString procName = "writeref";
  static constexpr bool entryBlock = true;
  struct Params {
    Word target;
  };
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    Params params;
  };
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    BLOCK(frame::ProcTrace<U::name, procName, 0>)
      frame::Ref<U>(S, P->params.target) = 7;
      S->ShowText(frame::Ref<U>(S, P->params.target));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

struct kit1 {
  static constexpr frame::FixedString name = "kit1";
  static inline Word locals[1];
  static inline frame::PendingProcList<5> pending;

  struct Event00 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::BlockWords block1;
    struct {
      Word activeFlag;
      monitor<kit1>::State poll;
      Word lineCursor;
    } block2;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      ticker<kit1>::State a, b, c;
    } block0;
    struct {
      Word activeFlag;
      spawner<kit1>::State spawn;
    } block1;
  };
  struct Event02 {
    Word unused;
    struct {
      Word activeFlag;
      writeref<kit1>::State write;
      Word lineCursor;
    } block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: a timed wait of 600.0
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, StartTimer) == 1);
    EVENT_BLOCK(0, 0)
      Var(S, StartTimer) = 0;
      WAIT_TIME(10, 600.0f);
      S->ShowText(1);
    END_BLOCK
  }

  // event00 block 1: two waits on store words
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, StartWaits) == 1);
    EVENT_BLOCK(0, 1)
      Var(S, StartWaits) = 0;
      S->ShowText(2);
      WAIT_UNTIL(20, Var(S, OpenFirst) == 1);
      S->ShowText(3);
      WAIT_UNTIL(21, Var(S, OpenSecond) == 1);
      S->ShowText(4);
    END_BLOCK
  }

  // event00 block 2: polls the one-tick monitor on every tick while asked to
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, PollMonitor) == 1);
    EVENT_BLOCK(0, 2)
      CALL(30, monitor<kit1>, B.poll);
      S->ShowText(51);
    END_BLOCK
  }

  // event01 block 0: three tickers in the background
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, StartPending) == 1);
    BLOCK(frame::EventTrace<name, 1, 0>)
      frame::StartProcInBackground<ticker<kit1>>(pending, B.a, 1, StopTickerA);
      frame::StartProcInBackground<ticker<kit1>>(pending, B.b, 2, StopTickerB);
      frame::StartProcInBackground<ticker<kit1>>(pending, B.c, 3, StopTickerC);
    END_BLOCK
  }

  // event01 block 1: a background procedure that starts another
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, StartSpawner) == 1);
    EVENT_BLOCK(1, 1)
      Var(S, StartSpawner) = 0;
      frame::StartProcInBackground<spawner<kit1>>(pending, B.spawn);
    END_BLOCK
  }

  // event02 block 0: writes through the VariableRef held in store word 141
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, WriteRef) == 1);
    EVENT_BLOCK(2, 0)
      Var(S, WriteRef) = 0;
      CALL(40, writeref<kit1>, B.write, Var(S, RefNumber));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

// A unit whose only block is an AlwaysBlock that polls the one-tick monitor on every tick.
struct always1 {
  static constexpr frame::FixedString name = "always1";

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      monitor<always1>::State poll;
      Word lineCursor;
    } block0;
  };
  static inline Event00 event00;

  // event00 block 0: the monitor and the statement after it, every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(true);
    EVENT_BLOCK(0, 0)
      CALL(30, monitor<always1>, B.poll);
      S->ShowText(51);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) { frame::EventRunner<&event00_block0>(C, R, S, &event00); }
};

// The kit units' state as a fresh load of their module has it: all zero.
inline void ResetKitUnits() {
  kit1::locals[0] = 0;
  kit1::pending = {};
  kit1::event00 = {};
  kit1::event01 = {};
  kit1::event02 = {};
  always1::event00 = {};
}

static_assert(sizeof(kit1::Event00) == (1 + 3 + 2 + (1 + 4 + 1)) * 4);
static_assert(sizeof(ticker<kit1>::State) == 6 * 4);

}  // namespace kit_test
