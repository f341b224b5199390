// te2, chapter 6: the spotlight street. Volume 603 brings the first attack wave. Volume 598
// places the heavy with the middle wave and, 150.0 later, sets up two spotlights; each one's
// sighting calls in an alert wave of its own. Volume 602 places the final attacker and sends him
// to a marker; his death ends the music chain. The street also holds a money pickup, a power-up
// and five cameras. No exit: the players walk on into te3.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/spotlight.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::Var;
using frame::VolumeFired;
using frame::WaveClearedExactly;

#define TE2_VARIABLES(X)                                                                        \
  X(unit_camera, 3276) X(ani_money_register, 3277) X(ani_money_med01_pickup, 3278)             \
  X(powerup1, 3279) X(spotted1, 3280) X(spotted2, 3281) X(firstattack, 3282)                   \
  X(middleattack, 3283) X(heavycheck, 3284) X(spawn_alert_1, 3285) X(spawn_alert_2, 3286)      \
  X(finalattack, 3287) X(triggermusicend, 3288) X(mxguard01, 3289) X(mxpass1, 3290)            \
  X(mxguard02, 3291) X(mxpass2, 3292) X(mxguard03, 3293) X(mxpass3, 3294)                      \
  X(g_camerastate1, 3295) X(g_camerastate2, 3296) X(shield_attach, 3297) X(breachkaput, 3298) \
  X(rnd_vo, 3299) X(voketh, 3300) X(vodorva, 3301) X(vo_guard, 3302) X(sfxalarm, 3303)         \
  X(runonce, 3304) X(waitingonload, 3305) X(health_checked, 3306) X(vohandle, 3307)            \
  X(play, 3308) X(killwatcher, 3309)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te2, n); }

// A play camera of the street from its position and target markers (the target also its third).
constexpr CameraSetup StreetCamera(int32_t pos, int32_t target, int32_t param226) {
  return UnitCamera<22>(unit::te2, pos, target, target, param226, 60);
}

inline constexpr int32_t FinalAttacker = 3360;
inline constexpr int32_t FinalAttackerDestination = 3379;
inline constexpr int32_t Heavy = 3365;
inline constexpr int32_t MoneyObject = 3385;
inline constexpr int32_t MoneyPickup = 0;
inline constexpr int32_t PowerUp = 3389;
// Objects set to state 0 and, 600.0 later, to state 1: after the heavy's fight, and after the
// final attacker's death.
inline constexpr int32_t CycledAfterHeavy = 3390;
inline constexpr int32_t CycledAfterFinal = 3391;
inline constexpr int32_t StreetVolume = 598;  // the middle attack, spotlights and music
inline constexpr int32_t FinalVolume = 602;
inline constexpr int32_t FirstVolume = 603;
inline constexpr int32_t FirstWave = 221;
inline constexpr int32_t MiddleWave = 224;
inline constexpr int32_t SideWaves[] = {225, 226, 227};  // asked after, never started here
inline constexpr int32_t SpotlightGroup = 32;
inline constexpr int32_t FinalGroup = 33;
inline constexpr float SpotlightDelay = 150.0f;
inline constexpr float CycleTime = 600.0f;

struct te2 {
  static constexpr frame::FixedString name = "te2";
  UNIT_VARIABLES(TE2_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<18> pending;

  static constexpr CameraSetup EntryCamera = StreetCamera(3392, 3393, 1);

  // The two spotlights, in the order they start, and the alert wave each one's sighting calls
  // in under its once-flag (event01 blocks 12 and 13).
  struct Alert {
    int32_t alerted;
    int32_t wave;
  };
  static constexpr Searchlight Searchlights[] = {{3377, 3374, spotted1}, {3378, 3375, spotted2}};
  static constexpr Alert Alerts[] = {{spawn_alert_1, 229}, {spawn_alert_2, 228}};
  using Spotlight = spotlight_handler<te2>;

  struct Event00 {
    Word unused;
    EntryCameraWords<te2> block0;
    frame::FlagOnlyWords block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    MonitorCallWords<activatepowerupcheck<te2>> block2;
    VolumeCameraWords<te2> block3;
    struct {
      Word activeFlag;
      float waitTimer;
      Spotlight::State lights[2];
      Word lineCursor;
    } block4;
    VolumeCameraWords<te2> block5;
    VolumeCameraWords<te2> block6;
    VolumeCameraWords<te2> block7;
    frame::FlagOnlyWords block8;
    frame::BlockWords block9;
    frame::BlockWords block10;
    frame::TimedBlockWords block11;
    frame::FlagOnlyWords block12;
    frame::FlagOnlyWords block13;
    frame::TimedBlockWords block14;
    frame::TimedBlockWords block15;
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
    return EntryCameraBlock<te2, 0, 0, 24>(C, R, S, E->block0, unit::te2, EntryCamera);
  }

  // event00 block 1: the first player in is noted, once
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unit_camera) == 0 && AnyPlayerInUnit(S, unit::te2));
    NO_WAIT_BLOCK
      Var(S, unit_camera) = 1;
    END_BLOCK
  }

  // event01 block 0: money pickup 0 registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::te2,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 1: the pickup's object is gone, so it was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_med01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 2: the power-up, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<te2, 1, 2, 73, activatepowerupcheck<te2>>(
        C, R, S, E->block2, InUnit(PowerUp), powerup1, 0, "0", 0, 30);
  }

  // event01 block 3: a player in volume 598 gets camera state 2 and the camera at 3394 on 3395
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te2, 1, 3, 79>(C, R, S, E->block3, 2, unit::te2, 598,
                                            StreetCamera(3394, 3395, 0));
  }
  // event01 block 5: a player in volume 599 gets camera state 3 and the camera at 3396 on 3397
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te2, 1, 5, 96>(C, R, S, E->block5, 3, unit::te2, 599,
                                            StreetCamera(3396, 3397, 0));
  }
  // event01 block 6: a player in volume 600 gets camera state 4 and the camera at 3398 on 3399
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te2, 1, 6, 97>(C, R, S, E->block6, 4, unit::te2, 600,
                                            StreetCamera(3398, 3399, 0));
  }
  // event01 block 7: a player in volume 601 gets camera state 5 and the camera at 3400 on 3401
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te2, 1, 7, 98>(C, R, S, E->block7, 5, unit::te2, 601,
                                            StreetCamera(3400, 3401, 0));
  }

  // event01 block 4: volume 598 fired: every 150.0 group 32 hidden and idle spotlights set up
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, StreetVolume));
    EVENT_BLOCK(1, 4)
      WAIT_TIME(87, SpotlightDelay);
      WAIT_UNTIL(90, frame::SetTerrainGroupHidden(S, R, SpotlightGroup, 1));
      StartSearchlights<te2, unit::te2>(B.lights, Searchlights);
    END_BLOCK
  }

  // event01 block 8: volume 603 brings the first attack
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(VolumeFired(S, R, FirstVolume) && Var(S, firstattack) == 0);
    NO_WAIT_BLOCK
      Var(S, firstattack) = 1;
      S->StartWave(FirstWave);
    END_BLOCK
  }

  // event01 block 9: volume 598 brings the heavy with the middle wave
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(VolumeFired(S, R, StreetVolume) && Var(S, middleattack) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, middleattack) = 1;
      frame::SpawnPlacement(S, unit::te2, Heavy);
      S->StartWave(MiddleWave);
    END_BLOCK
  }

  // event01 block 10: the middle fight and the heavy over: group 32 hidden, every tick
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, middleattack) == 1 && WaveClearedExactly(S, MiddleWave) &&
            WaveClearedExactly(S, SideWaves[0]) && WaveClearedExactly(S, SideWaves[1]) &&
            WaveClearedExactly(S, SideWaves[2]) && DeadOrGone(S, Heavy));
    EVENT_BLOCK(1, 10)
      WAIT_UNTIL(138, frame::SetTerrainGroupHidden(S, R, SpotlightGroup, 1));
    END_BLOCK
  }

  // event01 block 11: the heavy down and the middle wave cleared: object 3390 cycled 600.0 apart
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(DeadOrGone(S, Heavy) && WaveClearedExactly(S, MiddleWave) &&
            Var(S, heavycheck) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, heavycheck) = 1;
      CYCLE_OBJECT_STATE(CycledAfterHeavy, 148, 149, 150, CycleTime);
    END_BLOCK
  }

  // An event01 alert block: a spotlight's sighting calls in its alert wave, once
  template <int Block, int K>
  static int32_t AlertBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    const Alert& alert = Alerts[K];
    TRIGGER(Var(S, Searchlights[K].spotted) == 1 && Var(S, alert.alerted) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, alert.alerted) = 1;
      S->StartWave(alert.wave);
    END_BLOCK
  }
  // event01 block 12: the first spotlight (light 3377) sighting a player starts wave 229, once
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return AlertBlock<12, 0>(C, R, S, E->block12);
  }
  // event01 block 13: the second spotlight (light 3378) sighting a player starts wave 228, once
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return AlertBlock<13, 1>(C, R, S, E->block13);
  }

  // event01 block 14: volume 602 places the final attacker and sends him to his marker
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(VolumeFired(S, R, FinalVolume) && Var(S, finalattack) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, finalattack) = 1;
      frame::SpawnPlacement(S, unit::te2, FinalAttacker);
      WAIT_TIME(188, 1.0f);
      WAIT_UNTIL(189, frame::MoveOrder(S, FinalAttacker,
                                       frame::MarkerOrder(unit::te2, FinalAttackerDestination)));
    END_BLOCK
  }

  // event01 block 15: the final attacker down: group 33 hidden, object 3391 cycled, again and again
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, finalattack) == 1 && DeadOrGone(S, FinalAttacker));
    EVENT_BLOCK(1, 15)
      Var(S, triggermusicend) = 1;
      WAIT_UNTIL(201, frame::SetTerrainGroupHidden(S, R, FinalGroup, 1));
      CYCLE_OBJECT_STATE(CycledAfterFinal, 202, 203, 204, CycleTime);
    END_BLOCK
  }

  // event02 block 0: the music starts: the street's background, the fight music queued after
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te2, 2, 0, 221>(
        C, R, S, B, mxguard01, {Channel0, "BG_TE1_01", 30, 15, 30.0f, "MX_TE6_01", 5}, mxpass1);
  }

  // event02 block 1: volume 598: the fight music, the background queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, StreetVolume) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te2, 2, 1, 235>(
        C, R, S, B, mxguard02, {Channel1, "MX_TE6_01", 5, 15, 30.0f, "BG_TE1_01", 5}, mxpass2);
  }

  // event02 block 2: the final attacker down: back to the background
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<te2, 2, 2, 250>(
        C, R, S, B, mxguard03, {Channel0, "BG_TE1_01", 30, 60, 60.0f, "BG_TE1_01", 15}, mxpass3);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te2)
