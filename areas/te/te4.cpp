// te4, chapter 6: the spotlight street before the bridge, under mortar fire. The first player in
// brings a lagging partner along; 5.0 later the arrival wave comes and five spotlights are set
// up. A spotlight that spots a player raises its alarm once (the first also brings a wave): 15.0
// later the mortar fires at that spotlight's spot target, which follows the spotted player (for
// the last two spotlights 90.0 more first). At the bridge two waves and a hackable turret come;
// volume 615 brings a support wave; volume 614 brings the heavy's wave, started again every 10.0,
// and its first clear hides terrain group 50 and ends the music chain. No exit: the players walk
// on into te5.
#include "areas/te/getfiremortar01.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/spotlight.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define TE4_VARIABLES(X)                                                                      \
  X(te4cameraintro, 3349) X(spotted1, 3350) X(spotted2, 3351) X(spotted3, 3352)               \
  X(spotted4, 3353) X(spotted5, 3354) X(spawn_alert_1, 3355) X(te4firemortar01, 3356)         \
  X(activemortar01, 3357) X(spawn_alert_2, 3358) X(spawn_alert_3, 3359)                       \
  X(spawn_alert_4, 3360) X(spawn_alert_5, 3361) X(setup_bridge_combat, 3362)                  \
  X(player_near_turret1, 3363) X(icondestroy1, 3364) X(supportattack, 3365)                   \
  X(heavydead, 3366) X(mxguard01, 3367) X(mxpass1, 3368) X(mxguard02, 3369) X(mxpass2, 3370)  \
  X(mxguard03, 3371) X(mxpass3, 3372) X(g_camerastate1, 3373) X(g_camerastate2, 3374)         \
  X(shield_attach, 3375) X(breachkaput, 3376) X(rnd_vo, 3377) X(voketh, 3378)                 \
  X(vodorva, 3379) X(vo_guard, 3380) X(sfxalarm, 3381) X(runonce, 3382) X(waitingonload, 3383) \
  X(health_checked, 3384)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te4, n); }

inline constexpr int32_t Mortar = 3495;  // the one mortar of all five alarms
inline constexpr int32_t Turret = 3496;
inline constexpr int32_t HackPrompt = 3497;
inline constexpr int32_t ArrivalWave = 404;
inline constexpr int32_t BridgeWaves[] = {401, 402};
inline constexpr int32_t SupportWave = 406;
inline constexpr int32_t HeavyWave = 405;
inline constexpr int32_t HeavyGroup = 50;
inline constexpr int32_t HeavyVolumeGroup = 30;  // hidden in the view of a player in volume 614
inline constexpr float ArrivalPause = 5.0f;
inline constexpr float HeavyWaveRepeat = 10.0f;

struct te4 {
  static constexpr frame::FixedString name = "te4";
  UNIT_VARIABLES(TE4_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<28> pending;

  // The five spotlights, in the order they start, and their alarms (event00 blocks 2 to 6):
  // the once-flag and the alert wave (0: none).
  static constexpr Searchlight Searchlights[] = {{3471, 3472, spotted1},
                                                 {3474, 3473, spotted2},
                                                 {3475, 3476, spotted3},
                                                 {3477, 3478, spotted4},
                                                 {3480, 3479, spotted5}};
  static constexpr te::Alarm Alarms[] = {{Searchlights[0], spawn_alert_1, 402},
                                         {Searchlights[1], spawn_alert_2, 0},
                                         {Searchlights[2], spawn_alert_3, 0},
                                         {Searchlights[3], spawn_alert_4, 0},
                                         {Searchlights[4], spawn_alert_5, 0}};

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::te4, 3498, 3499, 3499, 1, 60);
  static constexpr CameraSetup BridgeCamera = UnitCamera(unit::te4, 3502, 3503, 3503, 0, 60);

  using Spotlight = spotlight_handler<te4>;
  using Alarm = te::SearchlightAlarm<te4, unit::te4, Mortar, te4firemortar01>;
  using GroupHide = signalterraingrouphide<te4>;

  struct Event00 {
    Word unused;
    EntryCameraWords<te4> block0;
    struct {
      Word activeFlag;
      sync_lagging_player<te4>::State sync;
      float waitTimer;
      Spotlight::State lights[5];
      Word lineCursor;
    } block1;
    Alarm::Words block2;
    Alarm::Words block3;
    Alarm::Words block4;
    Alarm::Words block5;
    Alarm::Words block6;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<te4> block0;
    struct {  // never waits
      Word activeFlag;
      turret_hack<te4>::State hack;
    } block1;
    frame::FlagOnlyWords block2;
    VolumeCameraWords<te4> block3;
  };
  struct Event02 {
    Word unused;
    VolumeCameraWords<te4> block0;
    MonitorCallWords<GroupHide> block1;
    frame::TimedBlockWords block2;
    frame::BlockWords block3;
    VolumeCameraWords<te4> block4;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te4, 0, 0, 27>(C, R, S, E->block0, unit::te4, EntryCamera);
  }

  // event00 block 1: the first player in: a lagging partner synced, the arrival wave, the lights
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, te4cameraintro) == 0 && AnyPlayerInUnit(S, unit::te4));
    EVENT_BLOCK(0, 1)
      Var(S, te4cameraintro) = 1;
      CALL(41, sync_lagging_player<te4>, B.sync, unit::te4);
      WAIT_TIME(43, ArrivalPause);
      S->StartWave(ArrivalWave);
      StartSearchlights<te4, unit::te4>(B.lights, Searchlights);
    END_BLOCK
  }

  // event00 blocks 2 to 6: a spotlight's alarm each, then the mortar on its spot target

  // event00 block 2: the first spotlight's alarm, which also brings wave 402
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    return Alarm::Prompt<2, 67, 69>(C, R, S, E->block2, Alarms[0]);
  }

  // event00 block 3: the second spotlight's alarm
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    return Alarm::Prompt<3, 82, 84>(C, R, S, E->block3, Alarms[1]);
  }

  // event00 block 4: the third spotlight's alarm
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    return Alarm::Prompt<4, 97, 99>(C, R, S, E->block4, Alarms[2]);
  }

  // event00 block 5: the fourth spotlight's alarm, 90.0 later than the others
  static int32_t event00_block5(SCRIPT_ARGS, Event00* E) {
    return Alarm::Late<5, 109, 112, 114>(C, R, S, E->block5, Alarms[3]);
  }

  // event00 block 6: the fifth spotlight's alarm, 90.0 later than the others
  static int32_t event00_block6(SCRIPT_ARGS, Event00* E) {
    return Alarm::Late<6, 124, 127, 129>(C, R, S, E->block6, Alarms[4]);
  }

  // event01 block 0: a player in volume 613 gets the bridge camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te4, 1, 0, 137>(C, R, S, E->block0, 2, unit::te4, 613, BridgeCamera);
  }

  // event01 block 1: volume 613: the bridge fight's two waves and the turret's hack
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 613) && Var(S, setup_bridge_combat) == 0);
    NO_WAIT_BLOCK
      Var(S, setup_bridge_combat) = 1;
      for (int32_t wave : BridgeWaves) S->StartWave(wave);
      frame::StartProcInBackground<turret_hack<te4>>(pending, B.hack, InUnit(Turret),
                                                     InUnit(HackPrompt), player_near_turret1,
                                                     icondestroy1);
    END_BLOCK
  }

  // event01 block 2: volume 615: the support wave
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 615) && Var(S, supportattack) == 0);
    NO_WAIT_BLOCK
      Var(S, supportattack) = 1;
      S->StartWave(SupportWave);
    END_BLOCK
  }

  // event01 block 3: a player in volume 616 gets its camera, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te4, 1, 3, 161>(C, R, S, E->block3, 1, unit::te4, 616,
                                             UnitCamera(unit::te4, 3498, 3501, 3499, 0, 60));
  }

  // event02 block 0: a player in volume 614 gets its camera, polled every tick
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<te4, 2, 0, 165>(C, R, S, E->block0, 3, unit::te4, 614,
                                             UnitCamera(unit::te4, 3504, 3507, 3505, 0, 60));
  }

  // event02 block 1: terrain group 30 hidden for a player in volume 614, polled every tick
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<te4, 2, 1, 166, GroupHide>(C, R, S, E->block1, unit::te4, 614,
                                                        InUnit(HeavyVolumeGroup));
  }

  // event02 block 2: volume 614 fired: the heavy's wave 10.0 later, again every 10.0 (no once-flag)
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 614));
    EVENT_BLOCK(2, 2)
      WAIT_TIME(172, HeavyWaveRepeat);
      S->StartWave(HeavyWave);
    END_BLOCK
  }

  // event02 block 3: the heavy's wave cleared: terrain group 50 goes
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(frame::WaveClearedExactly(S, HeavyWave) && Var(S, heavydead) == 0);
    EVENT_BLOCK(2, 3)
      Var(S, heavydead) = 1;
      WAIT_UNTIL(183, frame::SetTerrainGroupHidden(S, R, HeavyGroup, 1));
    END_BLOCK
  }

  // event02 block 4: a player in volume 617 gets the bridge camera again, polled every tick
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<te4, 2, 4, 186>(C, R, S, E->block4, 2, unit::te4, 617, BridgeCamera);
  }

  // event03 block 0: on arrival the street's background, te5's theme queued on channel 1
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te4, 3, 0, 208>(
        C, R, S, B, mxguard01, {Channel0, "BG_TE1_01", 30, 30, 30.0f, "MX_TE5_01", 5}, mxpass1);
  }

  // event03 block 1: at the bridge the theme, the background queued back on channel 0
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 613) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te4, 3, 1, 222>(
        C, R, S, B, mxguard02, {Channel1, "MX_TE5_01", 5, 30, 30.0f, "BG_TE1_01", 30}, mxpass2);
  }

  // event03 block 2: the heavy down: the background, the second theme queued on channel 1
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, heavydead) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<te4, 3, 2, 236>(
        C, R, S, B, mxguard03, {Channel0, "BG_TE1_01", 30, 60, 60.0f, "MX_TE5_02", 5}, mxpass3);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4, &event00_block5, &event00_block6>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(te4)
