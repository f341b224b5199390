// em3, chapter 2: a short street between em2 and the collapse in em99. Each player gets the
// entry camera and a lagging partner is pulled in once; a money pickup, one line of dialogue,
// one enemy wave behind volume 24, the way on opened once it is cleared, and the hand-over to
// em99 behind a black fade at volume 25.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;

#define EM3_VARIABLES(X)                                                                    \
  X(ani_money_low01_register, 118) X(ani_money_low01_pickup, 119) X(gateplayers, 4074)      \
  X(dialogplayed, 120) X(vohandle, 121) X(enemiesareon, 122) X(battleover, 123)             \
  X(em3screenfadeout, 124) X(g_camerastate1, 125) X(g_camerastate2, 126)                    \
  X(shield_attach, 127) X(breachkaput, 128) X(rnd_vo, 129) X(voketh, 130) X(vodorva, 131)   \
  X(vo_guard, 132) X(sfxalarm, 133) X(runonce, 134) X(waitingonload, 135)                   \
  X(health_checked, 136) X(play, 137) X(killwatcher, 138)

struct em3 {
  static constexpr frame::FixedString name = "em3";
  UNIT_VARIABLES(EM3_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<6> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em3, 132, 133, 133, 1, 0);

  struct Event00 {
    Word unused;
    EntryCameraWords<em3> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<em3>::State pullIn;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    struct {
      Word activeFlag;
      dialog_present_casual<em3>::State line;
      Word lineCursor;
    } block2;
    frame::FlagOnlyWords block3;
    frame::TimedBlockWords block4;
    struct {
      Word activeFlag;
      level_wipe<em3>::State wipe;
      Word lineCursor;
    } block5;
  };
  struct Event02 {
    Word unused;
    frame::FlagOnlyWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em3, 0, 0, 27>(C, R, S, E->block0, unit::em3, EntryCamera);
  }

  // event00 block 1: once a player is in, a partner still outside is pulled in to marker 4143
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, gateplayers) == 0 && AnyPlayerInUnit(S, unit::em3));
    EVENT_BLOCK(0, 1)
      Var(S, gateplayers) = 1;
      CALL(44, warplaggingplayertounitmarker<em3>, B.pullIn, unit::em3,
           frame::UnitObjectRef(unit::em3, 4143));
    END_BLOCK
  }

  // event01 block 0: money pickup 0 registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::em3, {{0, ani_money_low01_register}});
  }

  // event01 block 1: the pickup's object is gone, so it was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_low01_pickup, 125, 0);
  }

  // event01 block 2: DORVA's objective line as player one walks in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, dialogplayed) == 0 && PlayerOneInUnit(S, unit::em3));
    EVENT_BLOCK(1, 2)
      CALL(91, dialog_present_casual<em3>, B.line, 203010, "vo\\dialog\\em\\DORVA_L02_OBJ_003",
           vohandle, "em");
      Var(S, dialogplayed) = 1;
    END_BLOCK
  }

  // event01 block 3: volume 24 starts wave 301, once
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(frame::VolumeFired(S, R, 24) && Var(S, enemiesareon) == 0);
    NO_WAIT_BLOCK
      Var(S, enemiesareon) = 1;
      S->StartWave(301);
    END_BLOCK
  }

  // event01 block 4: wave 301 cleared: the blocking group goes, the doors cycle 600.0 apart
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(frame::WavesCleared(S, 301) && Var(S, battleover) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, battleover) = 1;
      WAIT_UNTIL(112, frame::SetTerrainGroupHidden(S, R, 20, 1));
      WAIT_UNTIL(113, frame::SetObjectState(S, 128, 0));
      WAIT_UNTIL(114, frame::SetObjectState(S, 129, 0));
      WAIT_TIME(115, 600.0f);
      WAIT_UNTIL(116, frame::SetObjectState(S, 128, 1));
      WAIT_UNTIL(117, frame::SetObjectState(S, 129, 1));
    END_BLOCK
  }

  // event01 block 5: volume 25 hands over to em99 behind a black fade
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::VolumeFired(S, R, 25) && Var(S, em3screenfadeout) == 0);
    EVENT_BLOCK(1, 5)
      CALL(129, level_wipe<em3>, B.wipe, "em99");
    END_BLOCK
  }

  // event02 block 0: the unit's background track, and its music queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(R->stateFlags & UnitFlagMusic);
    NO_WAIT_BLOCK
      frame::PlayMusic(S, Channel1, "BG_EM3_01", 15);
      frame::StopMusic(S, Channel0, 60);
      frame::QueueMusic(S, "MX_EM3_01", Channel0, 5);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                    &event01_block4, &event01_block5>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em3)
