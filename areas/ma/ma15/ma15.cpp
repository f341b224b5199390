// ma15, chapter 5: the jet boss. The players come up from ma14's elevator; the first one in has
// the lagging partner brought along and holds the view for the intro, both in close ma14's exit
// door. Crossing volume 570 brings the jet in, and its controller flies it through its cycle of
// attacks until the players have shot down both rocket pods, both lasers and then the engines.
// With the jet destroyed come the hint, the boss reward, the fist bump and the hand-over to ma16.
#include <cstddef>

#include "areas/ma/ma15/cameras.h"
#include "areas/ma/ma15/controller.h"
#include "areas/ma/ma15/jet.h"
#include "areas/ma/ma15/variables.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;
using ma::Jet;
using ma::JetUnitRef;

constexpr Word InUnit(int32_t n) { return JetUnitRef(n); }

inline constexpr int32_t Ma14ExitDoor = 3184;
inline constexpr int32_t Ma14DoorClosed = 2;
inline constexpr int32_t PowerUp = 3192;
inline constexpr int32_t ArenaEmitter = 3195;
inline constexpr int32_t FistBumpMarker = 3198;
inline constexpr int32_t NearCameraPos = 3243, NearCameraTarget = 3244;
inline constexpr int32_t BossHint = 8052;
inline constexpr float BossReward = 45000.0f;

struct ma15 {
  static constexpr frame::FixedString name = "ma15";
  UNIT_VARIABLES(MA15_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<96> pending;

  static constexpr CameraSetup EntryCamera =
      UnitCamera<22>(unit::ma15, NearCameraPos, NearCameraTarget, NearCameraTarget, 1, 60);

  using harrier_controller = ma::harrier_controller<ma15>;
  using cameraone = ma::cameraone<ma15>;
  using cameratwo = ma::cameratwo<ma15>;
  using camerathree = ma::camerathree<ma15>;
  using camerafour = ma::camerafour<ma15>;
  using rocketone = ma::rocketone<ma15>;
  using rockettwo = ma::rockettwo<ma15>;

  struct Event00 {
    Word unused;
    frame::FlagOnlyWords block0;
    struct {
      Word activeFlag;
      sync_lagging_player<ma15>::State sync;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
    EntryCameraWords<ma15> block3;
  };
  struct Event01 {
    Word unused;
    MonitorCallWords<activatepowerupcheck<ma15>> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      harrier_controller::State controller;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ma15>::State line;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      camerafour::State four0;
      float waitTimer;
      camerafour::State four1;
      cameraone::State one;
      Word lineCursor;
    } block3;
    struct {
      Word activeFlag;
      camerathree::State three0;
      float waitTimer;
      camerathree::State three1;
      cameratwo::State two;
      rocketone::State rocketOne;
      rockettwo::State rocketTwo[2];
      Word lineCursor;
    } block4;
    struct {
      Word activeFlag;
      hint_present<ma15>::State hint;
      fistbump<ma15>::State fistBump;
      close_fistbump<ma15>::State close;
      Word lineCursor;
    } block5;
  };
  // Each side's first camera starts before the side's first wait: its state comes first.
  static_assert(offsetof(Event01, block3.four0) < offsetof(Event01, block3.waitTimer));
  static_assert(offsetof(Event01, block4.three0) < offsetof(Event01, block4.waitTimer));
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event03 {
    Word unused;
    frame::BlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: the jet's tuning, every tick: pods and lasers three lives, engines one
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(true);
    NO_WAIT_BLOCK
      frame::TuneBoss(S,
                      {{ma15_harrier_rocket_life, 3, ma15_harrier_rocket_hp},
                       {ma15_harrier_laser_life, 3, ma15_harrier_laser_hp},
                       {ma15_harrier_thruster_life, 1, ma15_harrier_thruster_hp}},
                      {ma15_estimated_dps_per_player, 400, ma15_estimated_dps_total});
      Var(S, gahframes) = 0;
    END_BLOCK
  }

  // event00 block 1: the first player in: the lagging partner brought, the view held
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, entrywarp) == 0 && AnyPlayerInUnit(S, unit::ma15));
    EVENT_BLOCK(0, 1)
      Var(S, entrywarp) = 1;
      CALL(52, sync_lagging_player<ma15>, B.sync, unit::ma15);
      C->modeFlags |= ModeLetterboxReveal;
    END_BLOCK
  }

  // event00 block 2: both players in: 30.0 later ma14's exit door closes behind them
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, closema14doors) == 0 && frame::BothPlayersInUnit(S, unit::ma15));
    EVENT_BLOCK(0, 2)
      Var(S, closema14doors) = 1;
      WAIT_TIME(66, 30.0f);
      WAIT_UNTIL(67, frame::SetObjectState(S, Ma14ExitDoor, Ma14DoorClosed));
    END_BLOCK
  }

  // event00 block 3: each player's entry camera, polled every tick
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma15, 0, 3, 72>(C, R, S, E->block3, unit::ma15, EntryCamera);
  }

  // event01 block 0: the power-up, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma15, 1, 0, 82, activatepowerupcheck<ma15>>(
        C, R, S, E->block0, InUnit(PowerUp), powerup, 1, "0", 30, 0);
  }

  // event01 block 1: volume 570: the jet brought in, and a moment later flown
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 570) && Var(S, bossfight) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, bossfight) = 1;
      frame::SpawnPlacement(S, unit::ma15, Jet);
      WAIT_TIME(91, 1.0f);
      frame::StartProcInBackground<harrier_controller>(pending, B.controller, InUnit(Jet));
    END_BLOCK
  }

  // event01 block 2: after the intro, Keth's objective line
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, bossfight) == 1 && Var(S, trigger_dialog_1) == 1 && Var(S, dialog1) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, dialog1) = 1;
      WAIT_TIME(103, 120.0f);
      CALL(104, vo_only<ma15>, B.line, "vo\\dialog\\Banter\\KETH_L04_OBJ_010", vohandle);
    END_BLOCK
  }

  // event01 block 3: the near side's cameras, when the engine asks for them
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, nearsidecamera) == 1);
    EVENT_BLOCK(1, 3)
      Var(S, nearsidecamera) = 0;
      frame::StartProcInBackground<camerafour>(pending, B.four0);
      WAIT_TIME(113, 10.0f);
      frame::StartProcInBackground<camerafour>(pending, B.four1);
      WAIT_TIME(116, 10.0f);
      frame::StartProcInBackground<cameraone>(pending, B.one);
    END_BLOCK
  }

  // event01 block 4: the far side's cameras and its rockets, when the engine asks for them
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, farsidecamera) == 1);
    EVENT_BLOCK(1, 4)
      Var(S, farsidecamera) = 0;
      frame::StartProcInBackground<camerathree>(pending, B.three0);
      WAIT_TIME(129, 10.0f);
      frame::StartProcInBackground<camerathree>(pending, B.three1);
      WAIT_TIME(132, 10.0f);
      frame::StartProcInBackground<cameratwo>(pending, B.two);
      WAIT_TIME(135, 90.0f);
      WAIT_TIME(137, 45.0f);
      frame::StartProcInBackground<rocketone>(pending, B.rocketOne);
      WAIT_TIME(139, 20.0f);
      frame::StartProcInBackground<rockettwo>(pending, B.rocketTwo[0]);
      WAIT_TIME(141, 40.0f);
      frame::StartProcInBackground<rockettwo>(pending, B.rocketTwo[1]);
    END_BLOCK
  }

  // event01 block 5: the jet destroyed: the hint, the boss reward, the fist bump, and on to ma16
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, harrierdestroyed) == 1 && Var(S, ma15_unitcomplete) == 0);
    EVENT_BLOCK(1, 5)
      S->ShowText(TextNone);
      CALL(151, hint_present<ma15>, B.hint, BossHint);
      AwardCashToBoth(S, CashBoss, BossReward);
      S->ReportGameEvent(EventBossDestroyed);
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(156, fistbump<ma15>, B.fistBump, InUnit(FistBumpMarker), InUnit(NearCameraPos),
           InUnit(NearCameraTarget), 25, InUnit(NearCameraPos), InUnit(NearCameraTarget), 25, 600,
           statetracker1, Var(S, randanim1));
      frame::StartProcInBackground<close_fistbump<ma15>>(pending, B.close, unit::ma15, "Ma16");
      Var(S, ma15_unitcomplete) = 1;
    END_BLOCK
  }

  // event02 block 0: the arena's background on arrival, the fight's music queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma15, 2, 0, 178>(
        C, R, S, B, mxguard01, {Channel1, "BG_MA15_01", 30, 45, 60.0f, "MX_MA15_01", 5}, mxpass1);
  }

  // event02 block 1: volume 571: the fight's music, ma6's queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 571) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma15, 2, 1, 192>(
        C, R, S, B, mxguard02, {Channel0, "MX_MA15_01", 5, 15, 60.0f, "MX_MA6_01", 5}, mxpass2);
  }

  // event02 block 2: the jet dying: a long while later ma6's music, ma7's queued after it
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::DelayedMusicChainBody<ma15, 2, 2, 204, 207>(
        C, R, S, B, mxguard03, 200.0f, {Channel1, "MX_MA6_01", 5, 15, 15.0f, "MX_MA7_01", 30},
        mxpass3);
  }

  // event03 block 0: the arena's emitter sound once the music may start
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(3, 0)
      Var(S, sfxguard01) = 1;
      WAIT_UNTIL(226, frame::PlayEntitySound(S, R, ArenaEmitter));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3>(
        C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
    frame::EventRunner<&event03_block0>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(ma15)
