// te9, chapter 6: the street between te8's courtyard and the siege of te10. The first player in
// hides terrain group 1; in a single-player game, once player one is here, the partner is warped
// to placement 3616. Volumes 647, 648 and 649 start three groups of waves, the last the heavy's.
// Once the first group is on and both players are here, te8 and te10 are hidden and three of
// te8's objects removed; the heavy's wave cleared shows te10 again and hides groups 81 and 5. The
// first group's end and the heavy's each set an object of the unit to state 0 and, 600.0 later,
// to state 1. No exit: the players walk on into te10.
#include "frame/unit.h"
#include "stdprocs/camera.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::WavesCleared;

#define TE9_VARIABLES(X)                                                                        \
  X(te9cameraintro, 3501) X(neighbors_hidden, 3502) X(readytohidefor9, 3503)                   \
  X(warppartnerai, 3504) X(firstwavego, 3505) X(spawnwavekilled, 3506) X(secondwavego, 3507)   \
  X(heavyagogo, 3508) X(heavyisdead, 3509) X(mxguard01, 3510) X(mxpass1, 3511)                 \
  X(mxguard02, 3512) X(mxpass2, 3513) X(g_camerastate1, 3514) X(g_camerastate2, 3515)          \
  X(shield_attach, 3516) X(breachkaput, 3517) X(rnd_vo, 3518) X(voketh, 3519) X(vodorva, 3520) \
  X(vo_guard, 3521) X(sfxalarm, 3522) X(runonce, 3523) X(waitingonload, 3524)                  \
  X(health_checked, 3525)

inline constexpr int32_t PartnerSpot = 3616;  // the partner's warp in a single-player game
// Objects set to state 0 and, 600.0 later, to state 1: after the heavy's wave, and after the
// first group of waves.
inline constexpr int32_t CycledAfterHeavy = 3618;
inline constexpr int32_t CycledAfterFirstGroup = 3619;
inline constexpr float CycleTime = 600.0f;  // from an object's state 0 to its state 1
inline constexpr int32_t FirstGroupFade = 120;
inline constexpr int32_t FirstGroupFadeTime = 50;
inline constexpr int32_t HeavyWave = 906;

struct te9 {
  static constexpr frame::FixedString name = "te9";
  UNIT_VARIABLES(TE9_VARIABLES);
  static inline frame::PendingProcList<3> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::te9, 3620, 3623, 3621, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<te9> block0;
    frame::BlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    frame::TimedBlockWords block3;
  };
  struct Event02 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te9, 0, 0, 19>(C, R, S, E->block0, unit::te9, EntryCamera);
  }

  // event00 block 1: the first player in hides terrain group 1
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, te9cameraintro) == 0 && AnyPlayerInUnit(S, unit::te9));
    EVENT_BLOCK(0, 1)
      Var(S, te9cameraintro) = 1;
      WAIT_UNTIL(32, frame::SetTerrainGroupHidden(S, R, 1, 1));
    END_BLOCK
  }

  // event01 block 0: the first group on and both players here: te8 and te10 hidden and cleared
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::te9) &&
            Var(S, neighbors_hidden) == 0 && Var(S, readytohidefor9) == 1);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(51, frame::SetUnitHidden(S, unit::te8, 1));
      WAIT_UNTIL(52, frame::SetUnitHidden(S, unit::te10, 1));
      WAIT_UNTIL(53, frame::RemoveObjectWait(S, unit::te8, 3594));
      WAIT_UNTIL(54, frame::RemoveObjectWait(S, unit::te8, 3596));
      WAIT_UNTIL(55, frame::RemoveObjectWait(S, unit::te8, 3595));
      Var(S, neighbors_hidden) = 1;
    END_BLOCK
  }

  // event01 block 1: player one in, in a single-player game: the partner warped to placement 3616
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, warppartnerai) == 0 && PlayerOneInUnit(S, unit::te9) &&
            S->IsCoopSession() == 0);
    EVENT_BLOCK(1, 1)
      Var(S, warppartnerai) = 1;
      WAIT_UNTIL(70, frame::PlacementWarp(S, S->GetPlayerTwo(), unit::te9, PartnerSpot));
    END_BLOCK
  }

  // event01 block 2: volume 647: the first group of waves, every tick until group 10 has faded
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 647) && Var(S, firstwavego) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, firstwavego) = 1;
      S->StartWave(901);
      S->StartWave(902);
      S->StartWave(904);
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 10, FirstGroupFade, FirstGroupFadeTime));
      Var(S, readytohidefor9) = 1;
    END_BLOCK
  }

  // event01 block 3: the first group cleared: object 3619 to state 0, 600.0 later to state 1
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, spawnwavekilled) == 0 && WavesCleared(S, 901, 902, 904));
    EVENT_BLOCK(1, 3)
      Var(S, spawnwavekilled) = 1;
      CYCLE_OBJECT_STATE(CycledAfterFirstGroup, 100, 101, 102, CycleTime);
    END_BLOCK
  }

  // event02 block 0: volume 648: the second group of waves
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(VolumeFired(S, R, 648) && Var(S, secondwavego) == 0);
    NO_WAIT_BLOCK
      Var(S, secondwavego) = 1;
      S->StartWave(905);
      S->StartWave(907);
      S->StartWave(908);
    END_BLOCK
  }

  // event02 block 1: volume 649: the heavy's wave
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 649) && Var(S, heavyagogo) == 0);
    NO_WAIT_BLOCK
      Var(S, heavyagogo) = 1;
      S->StartWave(HeavyWave);
    END_BLOCK
  }

  // event02 block 2: the heavy's wave cleared: te10 shown, groups 81 and 5 hidden, 3618 cycled
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, heavyisdead) == 0 && WavesCleared(S, HeavyWave));
    EVENT_BLOCK(2, 2)
      WAIT_UNTIL(138, frame::SetUnitHidden(S, unit::te10, 0));
      WAIT_UNTIL(139, frame::SetTerrainGroupHidden(S, R, 81, 1));
      Var(S, heavyisdead) = 1;
      WAIT_UNTIL(141, frame::SetTerrainGroupHidden(S, R, 5, 1));
      CYCLE_OBJECT_STATE(CycledAfterHeavy, 143, 144, 145, CycleTime);
    END_BLOCK
  }

  // event03 block 0: te6's theme on arrival, te8's background queued on channel 0
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te9, 3, 0, 162>(
        C, R, S, B, mxguard01, {Channel1, "MX_TE6_01", 5, 30, 30.0f, "BG_TE8_01", 15}, mxpass1);
  }

  // event03 block 1: the heavy's wave cleared: the background on channel 0, te10's theme queued
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(frame::WaveClearedExactly(S, HeavyWave) && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te9, 3, 1, 176>(
        C, R, S, B, mxguard02, {Channel0, "BG_TE8_01", 15, 60, 60.0f, "MX_TE10_01", 5}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(te9)
