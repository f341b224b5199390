// te8, chapter 6: the courtyard past te7's gate. The players come in on foot; DORVA and KETH
// remark on it. Volume 643 brings the first three waves (the third 45.0 after the first two),
// volume 644 the fourth; with all four cleared the exit gate (terrain group 6) goes and the
// players walk on into te9. The music follows the same steps.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define TE8_VARIABLES(X)                                                                          \
  X(unit_camera, 3476)                                                                            \
  X(vohandle, 3477) X(gameplay1, 3478) X(gameplay2, 3479) X(playercanexit, 3480)                  \
      X(mxguard01, 3481) X(mxpass1, 3482) X(mxguard02, 3483) X(mxpass2, 3484) X(mxguard03, 3485)  \
          X(mxpass3, 3486) X(g_camerastate1, 3487) X(g_camerastate2, 3488) X(shield_attach, 3489) \
              X(breachkaput, 3490) X(rnd_vo, 3491) X(voketh, 3492) X(vodorva, 3493)               \
                  X(vo_guard, 3494) X(sfxalarm, 3495) X(runonce, 3496) X(waitingonload, 3497)     \
                      X(health_checked, 3498) X(play, 3499) X(killwatcher, 3500)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te8, n); }

inline constexpr int32_t FirstWavesVolume = 643;  // the volumes that start the waves
inline constexpr int32_t FourthWaveVolume = 644;
inline constexpr int32_t Waves[] = {801, 802, 803, 804};
inline constexpr int32_t ExitGate = 6;  // the terrain group between te8 and te9

struct te8 {
  static constexpr frame::FixedString name = "te8";
  UNIT_VARIABLES(TE8_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<5> pending;

  static constexpr CameraSetup EntryCamera = {
      InUnit(3597), InUnit(3598), InUnit(3598), 22, 600, 0, 60};

  struct Event00 {
    Word unused;
    EntryCameraWords<te8> block0;
    struct {
      Word activeFlag;
      vo_only<te8>::State lines[2];
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::FlagOnlyWords block1;
    frame::BlockWords block2;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te8, 0, 0, 42>(C, R, S, E->block0, unit::te8, EntryCamera);
  }

  // event00 block 1: the first player in: the bars' flag down, DORVA's and KETH's remarks
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unit_camera) == 0 && AnyPlayerInUnit(S, unit::te8));
    EVENT_BLOCK(0, 1)
      Var(S, unit_camera) = 1;
      C->modeFlags &= ~ModeLetterboxReveal;
      CALL(66, vo_only<te8>, B.lines[0], "vo\\dialog\\Banter\\DORVA_L06_AMBIENT_003", vohandle);
      CALL(67, vo_only<te8>, B.lines[1], "vo\\dialog\\Banter\\KETH_L06_AMBIENT_004", vohandle);
    END_BLOCK
  }

  // event01 block 0: volume 643: waves 801 and 802, and 45.0 later 803
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(VolumeFired(S, R, FirstWavesVolume) && Var(S, gameplay1) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, gameplay1) = 1;
      S->StartWave(Waves[0]);
      S->StartWave(Waves[1]);
      WAIT_TIME(93, 45.0f);
      S->StartWave(Waves[2]);
    END_BLOCK
  }

  // event01 block 1: volume 644: wave 804
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, FourthWaveVolume) && Var(S, gameplay2) == 0);
    NO_WAIT_BLOCK
      Var(S, gameplay2) = 1;
      S->StartWave(Waves[3]);
    END_BLOCK
  }

  // event01 block 2: all four waves cleared: the exit gate goes
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, playercanexit) == 0 &&
            frame::WavesCleared(S, Waves[0], Waves[1], Waves[2], Waves[3]));
    EVENT_BLOCK(1, 2)
      Var(S, playercanexit) = 1;
      WAIT_UNTIL(115, frame::SetTerrainGroupHidden(S, R, ExitGate, 1));
    END_BLOCK
  }

  // event02 block 0: the courtyard's background, te7's cue queued after it
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te8, 2, 0, 143>(
        C, R, S, B, mxguard01, {Channel0, "BG_TE8_01", 15, 30, 30.0f, "MX_TE7_01", 5}, mxpass1);
  }

  // event02 block 1: volume 643: the fight's cue, the background queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, FirstWavesVolume) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te8, 2, 1, 157>(
        C, R, S, B, mxguard02, {Channel1, "MX_TE7_01", 5, 30, 30.0f, "BG_TE8_01", 15}, mxpass2);
  }

  // event02 block 2: the gate open: the background, te6's cue queued after it
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, playercanexit) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<te8, 2, 2, 171>(
        C, R, S, B, mxguard03, {Channel0, "BG_TE8_01", 15, 60, 60.0f, "MX_TE6_01", 5}, mxpass3);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te8)
