// em94, chapter 2: the stretch from the crane of em13 to em14, with the last wave before em14.
// Each player gets the entry camera and a lagging partner is pulled in once; volume 128 brings
// terrain group 30 and wave 9401; once the wave is cleared and em14 has loaded, terrain group 31
// goes and the doors 689 and 698 stand open for 1200.0. The players walk on into em14.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define EM94_VARIABLES(X)                                                                     \
  X(initializeunit, 4075) X(finalfightgo, 764) X(finalwavedead, 765) X(mxguard1, 766)         \
  X(musicpass1, 767) X(mxguard2, 768) X(g_camerastate1, 769) X(g_camerastate2, 770)           \
  X(shield_attach, 771) X(breachkaput, 772) X(rnd_vo, 773) X(voketh, 774) X(vodorva, 775)     \
  X(vo_guard, 776) X(sfxalarm, 777) X(runonce, 778) X(waitingonload, 779)                     \
  X(health_checked, 780) X(vohandle, 781) X(play, 782) X(killwatcher, 783)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em94, n); }

inline constexpr int32_t LastWave = 9401;
inline constexpr int32_t DoorA = 689, DoorB = 698;
inline constexpr float DoorsOpenTime = 1200.0f;

struct em94 {
  static constexpr frame::FixedString name = "em94";
  UNIT_VARIABLES(EM94_VARIABLES);
  static inline frame::PendingProcList<4> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em94, 702, 705, 703, 1, 0);

  // event02: the music chain, one step per block

  struct Event00 {
    Word unused;
    EntryCameraWords<em94> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<em94>::State pullIn;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    frame::TimedBlockWords block1;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em94, 0, 0, 27>(C, R, S, E->block0, unit::em94, EntryCamera);
  }

  // event00 block 1: once a player is in, a partner still outside is pulled in to marker 4144
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, initializeunit) == 0 && frame::AnyPlayerInUnit(S, unit::em94));
    EVENT_BLOCK(0, 1)
      Var(S, initializeunit) = 1;
      CALL(40, warplaggingplayertounitmarker<em94>, B.pullIn, unit::em94, InUnit(4144));
    END_BLOCK
  }

  // event01 block 0: volume 128: terrain group 30 shown and the last wave
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::VolumeFired(S, R, 128) && Var(S, finalfightgo) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, finalfightgo) = 1;
      WAIT_UNTIL(60, frame::SetTerrainGroupHidden(S, R, 30, 0));
      S->StartWave(LastWave);
    END_BLOCK
  }

  // event01 block 1: the last wave cleared, em14 loaded: terrain group 31 goes, doors open 1200.0
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, finalwavedead) == 0 && frame::WavesCleared(S, LastWave) &&
            S->IsUnitLoaded("Em14") != 0);
    EVENT_BLOCK(1, 1)
      Var(S, finalwavedead) = 1;
      WAIT_UNTIL(72, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(73, frame::SetObjectState(S, DoorA, 0));
      WAIT_UNTIL(74, frame::SetObjectState(S, DoorB, 0));
      WAIT_TIME(75, DoorsOpenTime);
      WAIT_UNTIL(76, frame::SetObjectState(S, DoorA, 1));
      WAIT_UNTIL(77, frame::SetObjectState(S, DoorB, 1));
    END_BLOCK
  }

  // event02 block 0: the unit's track, the background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em94, 2, 0, 97>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM4_01", 5, 15, 30.0f, "BG_EM7_01", 15}, musicpass1);
  }

  // event02 block 1: the doors open: the background, em14's background queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, finalwavedead) == 1 && Var(S, mxguard2) == 0 && Var(S, musicpass1) == 1);
    return frame::MusicChainBody<em94, 2, 1, 111>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM7_01", 15, 45, 45.0f, "BG_EM14_01", 15});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em94)
