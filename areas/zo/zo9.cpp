// zo9, chapter 3: the tram station after the plane crash. zo8 sends the game here by name behind
// a black screen; the first player in fades the screen in and starts the tram monitor, which
// brings in the tram and keeps its use prompt up. Volume 226 starts a letterboxed exchange of
// HARDUN, DORVA and KETH; volumes 227 and 225 switch the objective marker on and off, using
// object 1270 starts the pushing vehicle, volume 228 opens the gate, and a money pickup is
// registered and collected. Using the tram ends the monitor and fist-bumps the players on to
// the ride of zo10.
#include "areas/zo/tram_monitor.h"
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO9_VARIABLES(X)                                                                       \
  X(monitor_end, 1233) X(unitintro, 1234) X(tramguard1, 1235) X(showicon1, 1236)              \
  X(zo9dialog, 1237) X(vohandle, 1238) X(ani_money_register, 1239)                            \
  X(ani_money_high01_pickup, 1240) X(zo9arrow, 1241) X(zo9arrowdone, 1242)                    \
  X(pushingvehicle, 1243) X(tram_transition, 1244) X(gateopens, 1245) X(g_camerastate1, 1246) \
  X(g_camerastate2, 1247) X(shield_attach, 1248) X(breachkaput, 1249) X(rnd_vo, 1250)         \
  X(voketh, 1251) X(vodorva, 1252) X(vo_guard, 1253) X(sfxalarm, 1254) X(runonce, 1255)       \
  X(waitingonload, 1256) X(health_checked, 1257) X(play, 1258) X(killwatcher, 1259)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo9, n); }

inline constexpr int32_t Tram = 1269;
inline constexpr int32_t PushingVehicle = 1267;
inline constexpr int32_t PushingVehicleStart = 10;
inline constexpr int32_t PushingVehicleUse = 1270;  // using it starts the pushing vehicle
inline constexpr int32_t MoneyObject = 1271;
inline constexpr int32_t MoneyPickup = 3;
inline constexpr int32_t Gate = 1272;
inline constexpr int32_t GateOpen = 1;
inline constexpr int32_t Marker = 1273;  // the objective marker: 0 on, 1 off
inline constexpr int32_t MarkerOn = 0;
inline constexpr int32_t MarkerOff = 1;
inline constexpr int32_t FadeInTime = 15;
inline constexpr float BlackHoldTime = 1.0f;
inline constexpr const char* DialogBank = "zo";
inline constexpr const char* WatcherBank = "Zo";

struct zo9 {
  static constexpr frame::FixedString name = "zo9";
  UNIT_VARIABLES(ZO9_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<17> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo9, 1274, 1275, 1275, 1, 0);
  static constexpr CameraSetup PlatformCamera = UnitCamera(unit::zo9, 1276, 1277, 1277, 0, 30);

  struct Event00 {
    Word unused;
    EntryCameraWords<zo9> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      zo::tram_monitor<zo9>::State monitor;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<zo9> block0;
    struct {
      Word activeFlag;
      dialog_open<zo9>::State open;
      g_letterboxrevealinit<zo9>::State reveal;
      Proc_DialogWatcher_Start<zo9>::State watcher;
      vo_only<zo9>::State lines[3];
      dialogwatcher_end<zo9>::State watcherEnd;
      g_revealend<zo9>::State revealEnd;
      Word lineCursor;
    } block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    frame::BlockWords block6;
    zo::TramUseWords<zo9> block7;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::BlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo9, 0, 0, 74>(C, R, S, E->block0, unit::zo9, EntryCamera);
  }

  // event00 block 1: the first player in: the black screen faded in, the tram monitor started
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitintro) == 0 && AnyPlayerInUnit(S, unit::zo9));
    EVENT_BLOCK(0, 1)
      Var(S, unitintro) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(89, BlackHoldTime);
      S->FadeScreenLayer(LayerBlack, 0, FadeInTime);
      frame::StartProcInBackground<zo::tram_monitor<zo9>>(pending, B.monitor, InUnit(Tram),
                                                          tramguard1, showicon1);
    END_BLOCK
  }

  // event01 block 0: a player's platform camera on every tick in volume 227
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo9, 1, 0, 105>(C, R, S, E->block0, 1, unit::zo9, 227,
                                             PlatformCamera);
  }

  // event01 block 1: volume 226 with player one here: HARDUN, DORVA and KETH under a letterbox
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 226) && Var(S, zo9dialog) == 0 && PlayerOneInUnit(S, unit::zo9));
    EVENT_BLOCK(1, 1)
      Var(S, zo9dialog) = 1;
      CALL(127, dialog_open<zo9>, B.open, DialogBank);
      S->BeginScriptedScene();
      CALL(130, g_letterboxrevealinit<zo9>, B.reveal, InUnit(1278), InUnit(1279), 0);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      CALL(133, vo_only<zo9>, B.lines[0], "vo\\dialog\\zo\\HARDUN_L03_OBJ_002", vohandle);
      CALL(134, vo_only<zo9>, B.lines[1], "vo\\dialog\\zo\\DORVA_L03_STORY_008", vohandle);
      CALL(135, vo_only<zo9>, B.lines[2], "vo\\dialog\\zo\\KETH_L03_STORY_012", vohandle);
      CALL(136, dialogwatcher_end<zo9>, B.watcherEnd);
      CALL(137, g_revealend<zo9>, B.revealEnd, InUnit(1274), InUnit(1275), InUnit(1275), 0, 0);
      CloseDialogueScreen(S);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 2: money pickup 3 registered once player one is in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block2, unit::zo9,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 3: the pickup's object is gone, so it was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_high01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 4: volume 227 with player one here: the objective marker on
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 227) && Var(S, zo9arrow) == 0 && PlayerOneInUnit(S, unit::zo9));
    EVENT_BLOCK(1, 4)
      Var(S, zo9arrow) = 1;
      WAIT_UNTIL(177, frame::SetObjectState(S, Marker, MarkerOn));
    END_BLOCK
  }

  // event01 block 5: volume 225 with player one here: the objective marker off
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 225) && PlayerOneInUnit(S, unit::zo9) &&
            Var(S, zo9arrowdone) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, zo9arrowdone) = 1;
      WAIT_UNTIL(186, frame::SetObjectState(S, Marker, MarkerOff));
    END_BLOCK
  }

  // event01 block 6: object 1270 used: the pushing vehicle starts
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(frame::ObjectAttributeIs(S, PushingVehicleUse, AttrUseState, 1) &&
            Var(S, pushingvehicle) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, pushingvehicle) = 1;
      WAIT_UNTIL(199, frame::SetObjectState(S, PushingVehicle, PushingVehicleStart));
    END_BLOCK
  }

  // event01 block 7: the tram used: the monitor ends and the fist bump takes the players to zo10
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return zo::TramUsedBlock<zo9>(C, R, S, E->block7, Tram, unit::zo9, "Zo10");
  }

  // event02 block 0: the station's background track, zo10's queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(R->stateFlags & UnitFlagMusic);
    EVENT_BLOCK(2, 0)
      MUSIC_CHAIN_STEP(232, Channel1, "BG_ZO7_01", 15, 15, 30.0f, "BG_ZO10_01", 5);
    END_BLOCK
  }

  // event02 block 1: volume 228: the gate opens
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 228) && Var(S, gateopens) == 0);
    EVENT_BLOCK(2, 1)
      Var(S, gateopens) = 1;
      WAIT_UNTIL(242, frame::SetObjectState(S, Gate, GateOpen));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo9)
