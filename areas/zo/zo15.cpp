// zo15, chapter 3: the zoo defence. zo14's level wipe names this unit. The first player in
// sets off the arrival: out of black, the players caught up, held and placed, a letterboxed
// line. Using the beacon (object 1567) switches it off and removes it: a hint, the objective
// reward, a reveal with two lines and an ambush (waves 1555 and 1556). Once it is cleared, five
// attacks, one from each side (waves 1550 to 1554), come one at a time, requested by their
// trigger volumes or, while the players idle, by a boredom count in a fixed order; each opens
// with a letterbox reveal of its side. With all five cleared the exit opens and a closing
// dialogue plays; the players walk on into zo16. Besides: three money pickups, a shield pickup,
// two power-ups, four area cameras, two spawn timers and the music chain.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO15_VARIABLES(X)                                                                      \
  X(dialogueison, 1408) X(ani_money_register, 1409) X(ani_money_low01_pickup, 1410)            \
  X(ani_money_med01_pickup, 1411) X(ani_money_high01_pickup, 1412) X(powerup1, 1413)           \
  X(powerup2, 1414) X(makenewshorttimer, 1415) X(showheli, 1416) X(shortspawntimer, 1417)      \
  X(makenewlongtimer, 1418) X(longspawntimer, 1419) X(vohandle, 1420) X(fighting, 1421)        \
  X(beaconhidestate, 1422) X(shutdownbeacon, 1423) X(sfxbeaconoff, 1424)                       \
  X(zo15dialogue2, 1425) X(triggermusicambush, 1426) X(ambushfight, 1427)                      \
  X(zo15dialogue3, 1428) X(zo15dialogue4, 1429) X(ambushdone, 1430) X(zo15leftattack, 1431)    \
  X(zo15top1attack, 1432) X(zo15top2attack, 1433) X(zo15rightattack, 1434)                     \
  X(zo15bottomattack, 1435) X(boredommounting, 1436) X(bored, 1437) X(ambushstart, 1438)       \
  X(wavenumber, 1439) X(waveguard, 1440) X(openexit, 1441) X(triggermusicend, 1442)            \
  X(music_guard01, 1443) X(musicpass1, 1444) X(music_guard02, 1445) X(musicpass2, 1446)        \
  X(music_guard03, 1447) X(musicpass3, 1448) X(music_guard04, 1449) X(musicpass4, 1450)        \
  X(sfx_guard01, 1451) X(g_camerastate1, 1452) X(g_camerastate2, 1453)                         \
  X(shield_attach, 1454) X(breachkaput, 1455) X(rnd_vo, 1456) X(voketh, 1457)                  \
  X(vodorva, 1458) X(vo_guard, 1459) X(sfxalarm, 1460) X(runonce, 1461) X(waitingonload, 1462) \
  X(health_checked, 1463) X(play, 1464) X(killwatcher, 1465)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo15, n); }

// An area camera of the zoo, from its position marker towards its target marker.
constexpr CameraSetup AreaCamera(int32_t pos, int32_t target) {
  return UnitCamera(unit::zo15, pos, target, target, 0, 30);
}

inline constexpr int32_t Beacon = 1567;
inline constexpr int32_t ExitObjects[] = {1568, 1569, 1570, 1571};
inline constexpr int32_t ShieldPickup = 1572, Shield = 1573;
inline constexpr int32_t PowerUps[] = {1575, 1577};
inline constexpr int32_t PlayerOneStart = 1583, PlayerTwoStart = 1574;
inline constexpr int32_t AmbushWaves[] = {1555, 1556};
inline constexpr int32_t AmbushGroup = 30;  // hidden as the ambush is set up
inline constexpr int32_t ExitGroup = 10;    // hidden as the exit opens
inline constexpr int32_t BeaconOffSound = 1526;
inline constexpr int32_t BeaconHint = 8032;
inline constexpr int32_t CashObjective = 1;
inline constexpr float ObjectiveReward = 20000.0f;
inline constexpr int32_t RevealCamera = 24;
inline constexpr int32_t ClosingRevealCamera = 0;
inline constexpr int32_t EndMessage = 120;
inline constexpr int32_t MessageTime = 10;
inline constexpr int32_t FadeTime = 30;
inline constexpr float ShortTimerTime = 30.0f;  // a new short spawn delay this often
inline constexpr float LongTimerTime = 60.0f;
inline constexpr float StepTime = 1.0f;
inline constexpr float LetterboxHoldTime = 10.0f;  // enddialogue: text cleared, then the bars
inline constexpr float DialogueDelay = 30.0f;      // before the dialogues after the fights
inline constexpr int32_t BoredomLimit = 100;       // the idle count stops here
inline constexpr int32_t BoredAt = 61;             // the idle count that requests an attack
inline constexpr const char* DialogBank = "zo";
inline constexpr const char* WatcherBank = "Zo";

// An attack's state: idle, requested, its fight running, its wave cleared.
inline constexpr int32_t Idle = 0, Requested = 1, Running = 2, Cleared = 3;

// One of the five attacks: its state variable, the trigger volumes that request it, its wave,
// the reveal of its side and how long it lasts, and the wait lines of its opening.
struct Attack {
  int32_t state;
  int32_t volumes[2];  // the second 0 where one volume requests it
  int32_t wave;
  int32_t revealPos;
  int32_t revealTarget;
  float revealTime;
  int32_t lines[5];  // the start delay, the reveal, its hold, the bars out, the settle (or 0)
};

// The timed message shown after the first, second ... fifth attack's opening, whichever attack
// it was.
inline constexpr int32_t OpeningMessages[5] = {100, 102, 103, 104, 111};

struct zo15 {
  static constexpr frame::FixedString name = "zo15";
  UNIT_VARIABLES(ZO15_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<67> pending;

  // The area cameras, by camera state 1 to 4: the entry camera first.
  static constexpr CameraSetup AreaCameras[4] = {AreaCamera(1584, 1585), AreaCamera(1586, 1587),
                                                 AreaCamera(1588, 1589), AreaCamera(1590, 1591)};
  static constexpr int32_t AreaCameraVolumes[4] = {264, 265, 266, 267};

  // In the order of their blocks, which is also the boredom order: left, top 1, top 2, right,
  // bottom.
  static constexpr Attack Attacks[5] = {
      {zo15leftattack, {268, 0}, 1550, 1598, 1599, 45.0f, {558, 562, 563, 564, 566}},
      {zo15top1attack, {269, 0}, 1551, 1600, 1601, 45.0f, {592, 596, 597, 598, 602}},
      {zo15top2attack, {270, 271}, 1552, 1602, 1603, 45.0f, {628, 632, 633, 634, 636}},
      {zo15rightattack, {274, 275}, 1553, 1604, 1605, 45.0f, {663, 667, 668, 669, 671}},
      {zo15bottomattack, {273, 0}, 1554, 1606, 1607, 60.0f, {698, 702, 703, 704, 0}}};

  // startdialogue: the scripted scene, the bars up, and the dialogue screen, in one tick.
  struct startdialogue {
    using U = zo15;
    static constexpr frame::FixedString procName = "startdialogue";
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      struct {
        Word activeFlag;
        dialog_open<zo15>::State open;
        Word lineCursor;
      } block0;
    };
    static_assert(sizeof(State) == (1 + 1 + 3 + 1) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      PROC_BLOCK(0)
        S->BeginScriptedScene();
        S->FadeScreenLayer(LayerBars, 100, 1);
        Var(S, dialogueison) = 1;
        CALL(25, dialog_open<zo15>, B.open, DialogBank);
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  // enddialogue: the text cleared, the bars down 10.0 later, the scripted scene over 30.0 after.
  struct enddialogue {
    using U = zo15;
    static constexpr frame::FixedString procName = "enddialogue";
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
    };
    static_assert(sizeof(State) == (1 + 3) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      PROC_BLOCK(0)
        S->ShowText(TextNone);
        WAIT_TIME(32, LetterboxHoldTime);
        S->FadeScreenLayer(LayerBars, 0, FadeTime);
        WAIT_TIME(34, 30.0f);
        S->EndScriptedScene();
        Var(S, dialogueison) = 0;
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<zo15> block0;
  };
  // An attack's start block (its clear block is a FlagOnlyWords).
  struct AttackStartWords {
    Word activeFlag;
    float waitTimer;
    g_letterboxrevealinit<zo15>::State reveal;
    letterbox_end<zo15>::State close;
    Word lineCursor;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    MonitorCallWords<shieldpickupcheck<zo15>> block4;
    MonitorCallWords<activatepowerupcheck<zo15>> block5;
    MonitorCallWords<activatepowerupcheck<zo15>> block6;
    VolumeCameraWords<zo15> block7;
    VolumeCameraWords<zo15> block8;
    VolumeCameraWords<zo15> block9;
    VolumeCameraWords<zo15> block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<zo15>::State sync;
      level_transition<zo15>::State arrival;
      g_letterboxrevealinit<zo15>::State reveal;
      startdialogue::State start;
      Proc_DialogWatcher_Start<zo15>::State watcher;
      dialog_present_nobutton<zo15>::State line;
      dialogwatcher_end<zo15>::State watcherEnd;
      enddialogue::State end;
      conditionalsetcamera<zo15>::State cameras[4];
      Word lineCursor;
    } block13;
    frame::BlockWords block14;
    frame::BlockWords block15;
    frame::BlockWords block16;
    struct {
      Word activeFlag;
      hint_present<zo15>::State hint;
      g_letterboxrevealinit<zo15>::State reveal;
      vo_only<zo15>::State lines[2];
      float waitTimer;
      letterbox_end<zo15>::State close;
      Word lineCursor;
    } block17;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<zo15>::State lines[2];
      Word lineCursor;
    } block18;
    struct {
      Word activeFlag;
      float waitTimer;
      startdialogue::State start;
      Proc_DialogWatcher_Start<zo15>::State watcher;
      dialog_present_nobutton<zo15>::State firstLine;
      g_letterboxrevealinit<zo15>::State reveal;
      dialog_present_nobutton<zo15>::State lines[3];
      dialogwatcher_end<zo15>::State watcherEnd;
      enddialogue::State end;
      letterbox_end<zo15>::State close;
      Word lineCursor;
    } block19;
    frame::FlagOnlyWords block20;
    frame::FlagOnlyWords block21;
    frame::FlagOnlyWords block22;
    frame::FlagOnlyWords block23;
    frame::FlagOnlyWords block24;
    frame::FlagOnlyWords block25;
    frame::FlagOnlyWords block26;
    frame::FlagOnlyWords block27;
    frame::FlagOnlyWords block28;
    frame::FlagOnlyWords block29;
    frame::FlagOnlyWords block30;
    frame::FlagOnlyWords block31;
    frame::FlagOnlyWords block32;
    frame::FlagOnlyWords block33;
    frame::FlagOnlyWords block34;
    AttackStartWords block35;
    frame::FlagOnlyWords block36;
    AttackStartWords block37;
    frame::FlagOnlyWords block38;
    AttackStartWords block39;
    frame::FlagOnlyWords block40;
    AttackStartWords block41;
    frame::FlagOnlyWords block42;
    AttackStartWords block43;
    frame::FlagOnlyWords block44;
    frame::FlagOnlyWords block45;
    frame::FlagOnlyWords block46;
    frame::FlagOnlyWords block47;
    frame::FlagOnlyWords block48;
    frame::FlagOnlyWords block49;
    frame::TimedBlockWords block50;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0, block1, block2, block3;
    frame::FlagOnlyWords block4;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo15, 0, 0, 48>(C, R, S, E->block0, unit::zo15, AreaCameras[0]);
  }

  // event01 block 0: money pickups 5, 6 and 7 registered once either player is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredUnderOneFlagBlock<frame::Entrant::EitherPlayer>(
        S, E->block0, unit::zo15, ani_money_register, {5, 6, 7});
  }

  // event01 block 1: the low money's object (1582) gone, so pickup 5 was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_low01_pickup, 1582, 5);
  }

  // event01 block 2: the medium money's object (1581) gone, so pickup 6 was collected
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block2, ani_money_med01_pickup, 1581, 6);
  }

  // event01 block 3: the high money's object (1576) gone, so pickup 7 was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_high01_pickup, 1576, 7);
  }

  // event01 block 4: the shield pickup, polled every tick
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo15, 1, 4, 114, shieldpickupcheck<zo15>>(
        C, R, S, E->block4, InUnit(ShieldPickup), InUnit(Shield));
  }

  // event01 block 5: the first power-up (index 4, object 1575), polled every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo15, 1, 5, 120, activatepowerupcheck<zo15>>(
        C, R, S, E->block5, InUnit(PowerUps[0]), powerup1, 4, "0", 0, 30);
  }

  // event01 block 6: the second power-up (index 5, object 1577), polled every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo15, 1, 6, 122, activatepowerupcheck<zo15>>(
        C, R, S, E->block6, InUnit(PowerUps[1]), powerup2, 5, "0", 0, 30);
  }

  // event01 blocks 7 to 10: a player in an area's volume (264 to 267) gets its state and camera

  // event01 block 7: a player in volume 264 gets camera state 1 and the entry camera
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo15, 1, 7, 129>(C, R, S, E->block7, 1, unit::zo15,
                                              AreaCameraVolumes[0], AreaCameras[0]);
  }

  // event01 block 8: a player in volume 265 gets camera state 2 and the camera at 1586 on 1587
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo15, 1, 8, 133>(C, R, S, E->block8, 2, unit::zo15,
                                              AreaCameraVolumes[1], AreaCameras[1]);
  }

  // event01 block 9: a player in volume 266 gets camera state 3 and the camera at 1588 on 1589
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo15, 1, 9, 137>(C, R, S, E->block9, 3, unit::zo15,
                                              AreaCameraVolumes[2], AreaCameras[2]);
  }

  // event01 block 10: a player in volume 267 gets camera state 4 and the camera at 1590 on 1591
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo15, 1, 10, 141>(C, R, S, E->block10, 4, unit::zo15,
                                               AreaCameraVolumes[3], AreaCameras[3]);
  }

  // event01 block 11: from the arrival on, a new short spawn delay (5 to 29) every 30.0
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, makenewshorttimer) == 0 && Var(S, showheli) == 1);
    return frame::RollDiceBody<zo15, 1, 11, 155>(C, R, S, B, makenewshorttimer,
                                                 {{shortspawntimer, 5, 30}}, ShortTimerTime);
  }

  // event01 block 12: likewise a long spawn delay (60 to 119) every 60.0
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, makenewlongtimer) == 0 && Var(S, showheli) == 1);
    return frame::RollDiceBody<zo15, 1, 12, 166>(C, R, S, B, makenewlongtimer,
                                                 {{longspawntimer, 60, 120}}, LongTimerTime);
  }

  // event01 block 13: the first player in: both held and placed, HARDUN's line, area cameras back
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(PlayerOneInUnit(S, unit::zo15) && Var(S, showheli) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo15) && Var(S, showheli) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, showheli) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(185, StepTime);
      CALL(186, sync_lagging_player<zo15>, B.sync, unit::zo15);
      WAIT_TIME(187, StepTime);
      HoldPlayers(S, 1);
      WAIT_UNTIL(190, WarpToMarker(S, PlayerOne, InUnit(PlayerOneStart)));
      WAIT_UNTIL(193, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      WAIT_TIME(194, StepTime);
      WAIT_UNTIL(195, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      WAIT_TIME(196, StepTime);
      WAIT_UNTIL(197, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      WAIT_TIME(198, StepTime);
      WAIT_UNTIL(199, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      WAIT_TIME(200, StepTime);
      WAIT_UNTIL(201, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      WAIT_TIME(202, StepTime);
      WAIT_UNTIL(203, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      WAIT_TIME(204, StepTime);
      WAIT_UNTIL(205, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoStart)));
      HoldPlayers(S, 0);
      CALL(211, level_transition<zo15>, B.arrival);
      CALL(213, g_letterboxrevealinit<zo15>, B.reveal, InUnit(1592), InUnit(1593), RevealCamera);
      S->BeginScriptedScene();
      frame::StartProcInBackground<startdialogue>(pending, B.start);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      CALL(220, dialog_present_nobutton<zo15>, B.line, 315010,
           "vo\\dialog\\zo\\HARDUN_L03_OBJ_006", 0, vohandle);
      CALL(221, dialogwatcher_end<zo15>, B.watcherEnd);
      WAIT_TIME(223, 15.0f);
      frame::StartProcInBackground<enddialogue>(pending, B.end);
      CALL(228, conditionalsetcamera<zo15>, B.cameras[0], 1, 1, 1, AreaCameras[0]);
      CALL(229, conditionalsetcamera<zo15>, B.cameras[1], 2, 2, 2, AreaCameras[1]);
      CALL(230, conditionalsetcamera<zo15>, B.cameras[2], 3, 3, 3, AreaCameras[2]);
      CALL(231, conditionalsetcamera<zo15>, B.cameras[3], 4, 4, 4, AreaCameras[3]);
      S->FadeScreenLayer(LayerBars, 0, FadeTime);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 14: a fight begins: the beacon switched on
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, fighting) == 1 && Var(S, beaconhidestate) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, beaconhidestate) = 1;
      WAIT_UNTIL(243, frame::SwitchObject(S, Beacon, true));
    END_BLOCK
  }

  // event01 block 15: the fight over: the beacon switched off
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, fighting) == 0 && Var(S, beaconhidestate) == 1);
    EVENT_BLOCK(1, 15)
      Var(S, beaconhidestate) = 0;
      WAIT_UNTIL(251, frame::SwitchObject(S, Beacon, false));
    END_BLOCK
  }

  // event01 block 16: the beacon used: its switch-off sound, and it is removed
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(frame::ObjectAttributeIs(S, Beacon, AttrUseState, 1) && Var(S, shutdownbeacon) == 0);
    EVENT_BLOCK(1, 16)
      Var(S, shutdownbeacon) = 1;
      S->PlaySound(Var(S, sfxbeaconoff), 0);
      WAIT_UNTIL(266, frame::RemoveObjectWait(S, unit::zo15, Beacon));
    END_BLOCK
  }

  // event01 block 17: the beacon off: hint, reward, KETH's and DORVA's lines, the ambush sets off
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, shutdownbeacon) == 1 && Var(S, zo15dialogue2) == 0);
    EVENT_BLOCK(1, 17)
      Var(S, zo15dialogue2) = 1;
      S->ShowText(TextNone);
      CALL(278, hint_present<zo15>, B.hint, BeaconHint);
      AwardCashToBoth(S, CashObjective, ObjectiveReward);
      S->SetRevealMode(1);
      CALL(283, g_letterboxrevealinit<zo15>, B.reveal, InUnit(1594), InUnit(1595), RevealCamera);
      CALL(286, vo_only<zo15>, B.lines[0], "vo\\dialog\\zo\\KETH_L03_STORY_005", vohandle);
      WAIT_UNTIL(287, frame::SetTerrainGroupHidden(S, R, AmbushGroup, 1));
      Var(S, triggermusicambush) = 1;
      CALL(290, vo_only<zo15>, B.lines[1], "vo\\dialog\\zo\\DORVA_L03_STORY_011", vohandle);
      Var(S, zo15dialogue2) = 3;
      WAIT_TIME(293, StepTime);
      CALL(296, letterbox_end<zo15>, B.close);
      S->SetRevealMode(0);
      WAIT_TIME(298, 10.0f);
      Var(S, ambushfight) = 1;
    END_BLOCK
  }

  // event01 block 18: the ambush cleared: DORVA and KETH remark on it
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, zo15dialogue3) == 1);
    EVENT_BLOCK(1, 18)
      Var(S, zo15dialogue3) = 2;
      WAIT_TIME(310, DialogueDelay);
      CALL(312, vo_only<zo15>, B.lines[0], "vo\\dialog\\zo\\DORVA_L03_STORY_017", vohandle);
      CALL(314, vo_only<zo15>, B.lines[1], "vo\\dialog\\zo\\KETH_L03_STORY_013", vohandle);
      Var(S, zo15dialogue3) = 4;
    END_BLOCK
  }

  // event01 block 19: the exit open: the closing dialogue of four lines, then timed message 120
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, zo15dialogue4) == 1);
    EVENT_BLOCK(1, 19)
      Var(S, zo15dialogue4) = 2;
      WAIT_TIME(325, DialogueDelay);
      frame::StartProcInBackground<startdialogue>(pending, B.start);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      CALL(328, dialog_present_nobutton<zo15>, B.firstLine, 315070,
           "vo\\dialog\\zo\\KETH_L03_STORY_014", 0, vohandle);
      S->SetRevealMode(1);
      CALL(331, g_letterboxrevealinit<zo15>, B.reveal, InUnit(1596), InUnit(1597),
           ClosingRevealCamera);
      DIALOGUE_LINE(333, B.lines[0], 315080, "vo\\dialog\\zo\\HARDUN_L03_OBJ_005");
      DIALOGUE_LINE(335, B.lines[1], 315090, "vo\\dialog\\zo\\DORVA_L03_STORY_012");
      DIALOGUE_LINE(337, B.lines[2], 315100, "vo\\dialog\\zo\\KETH_L03_STORY_006");
      S->ShowText(TextNone);
      CALL(339, dialogwatcher_end<zo15>, B.watcherEnd);
      Var(S, zo15dialogue4) = 4;
      frame::StartProcInBackground<enddialogue>(pending, B.end);
      CALL(342, letterbox_end<zo15>, B.close);
      S->SetRevealMode(0);
      S->ShowTimedMessage(EndMessage, MessageTime);
    END_BLOCK
  }

  // An attack's request block: once the ambush is over and no fight runs, attack K idle and
  // one of its volumes having fired requests it
  template <int K>
  static int32_t RequestBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    constexpr Attack attack = Attacks[K];
    const auto requestable = [S] {
      return Var(S, ambushdone) == 1 && Var(S, attack.state) == Idle && Var(S, fighting) == 0;
    };
    TRIGGER(VolumeFired(S, R, attack.volumes[0]) && requestable());
    if constexpr (attack.volumes[1] != 0) {
      TRIGGER(VolumeFired(S, R, attack.volumes[1]) && requestable());
    }
    NO_WAIT_BLOCK
      Var(S, attack.state) = Requested;
    END_BLOCK
  }

  // event01 block 20: volume 268 requests the left attack
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return RequestBlock<0>(C, R, S, E->block20);
  }

  // event01 block 21: volume 269 requests the first top attack
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    return RequestBlock<1>(C, R, S, E->block21);
  }

  // event01 block 22: volume 270 or 271 requests the second top attack
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    return RequestBlock<2>(C, R, S, E->block22);
  }

  // event01 block 23: volume 274 or 275 requests the right attack
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return RequestBlock<3>(C, R, S, E->block23);
  }

  // event01 block 24: volume 273 requests the bottom attack
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    return RequestBlock<4>(C, R, S, E->block24);
  }

  // event01 block 25: between fights, no dialogue up, player one here: the idle count up to 100
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(Var(S, fighting) == 0 && Var(S, boredommounting) < BoredomLimit &&
            Var(S, ambushdone) == 1 && Var(S, dialogueison) == 0 &&
            PlayerOneInUnit(S, unit::zo15));
    NO_WAIT_BLOCK
      Var(S, boredommounting) = Var(S, boredommounting) + 1;
    END_BLOCK
  }

  // event01 block 26: a fight resets the idle count
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block26;
    TRIGGER(Var(S, fighting) == 1);
    NO_WAIT_BLOCK
      Var(S, boredommounting) = 0;
    END_BLOCK
  }

  // event01 block 27: the idle count at 61: the players are bored
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block27;
    TRIGGER(Var(S, boredommounting) >= BoredAt && Var(S, bored) == 0 &&
            PlayerOneInUnit(S, unit::zo15));
    NO_WAIT_BLOCK
      Var(S, bored) = 1;
    END_BLOCK
  }

  // Every attack before attack K in the boredom order is cleared.
  template <int K>
  static bool AttacksBeforeCleared(HostServices* S) {
    for (int k = 0; k < K; ++k) {
      if (Var(S, Attacks[k].state) != Cleared) return false;
    }
    return true;
  }

  // An attack's boredom block: bored with no fight running, attack K is requested if it is idle
  // and every attack before it is cleared
  template <int K>
  static int32_t BoredRequestBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    constexpr Attack attack = Attacks[K];
    TRIGGER(Var(S, bored) == 1 && Var(S, fighting) == 0 && Var(S, attack.state) == Idle &&
            AttacksBeforeCleared<K>(S));
    NO_WAIT_BLOCK
      Var(S, attack.state) = Requested;
      Var(S, bored) = 0;
    END_BLOCK
  }

  // event01 block 28: bored: the left attack requested, the first in the boredom order
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    return BoredRequestBlock<0>(C, R, S, E->block28);
  }

  // event01 block 29: bored, the left attack cleared: the first top attack requested
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    return BoredRequestBlock<1>(C, R, S, E->block29);
  }

  // event01 block 30: bored, the attacks before it cleared: the second top attack requested
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    return BoredRequestBlock<2>(C, R, S, E->block30);
  }

  // event01 block 31: bored, the attacks before it cleared: the right attack requested
  static int32_t event01_block31(SCRIPT_ARGS, Event01* E) {
    return BoredRequestBlock<3>(C, R, S, E->block31);
  }

  // event01 block 32: bored, the other four cleared: the bottom attack requested
  static int32_t event01_block32(SCRIPT_ARGS, Event01* E) {
    return BoredRequestBlock<4>(C, R, S, E->block32);
  }

  // event01 block 33: the beacon sequence's lines spoken: the ambush, waves 1555 and 1556
  static int32_t event01_block33(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block33;
    TRIGGER(Var(S, zo15dialogue2) == 3 && Var(S, ambushfight) == 0);
    NO_WAIT_BLOCK
      Var(S, ambushfight) = 1;
      Var(S, fighting) = 1;
      S->StartWave(AmbushWaves[0]);
      S->StartWave(AmbushWaves[1]);
      Var(S, ambushstart) = 1;
    END_BLOCK
  }

  // event01 block 34: both ambush waves cleared: the fight is over and the remarks follow
  static int32_t event01_block34(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block34;
    TRIGGER(frame::WavesCleared(S, AmbushWaves[0], AmbushWaves[1]) && Var(S, ambushstart) == 1 &&
            Var(S, ambushdone) == 0);
    NO_WAIT_BLOCK
      Var(S, ambushdone) = 1;
      Var(S, zo15dialogue3) = 1;
      Var(S, fighting) = 0;
    END_BLOCK
  }

// The opening of attack `a` once its start block has taken the fight: the short spawn delay,
// its wave with the reveal of its side held, the bars out.
#define ZO15_ATTACK_OPENING(a)                                                            \
  Var(S, fighting) = 1;                                                                   \
  Var(S, a.state) = Running;                                                              \
  WAIT_TIME(a.lines[0], frame::VariableTime(S, shortspawntimer));                         \
  S->StartWave(a.wave);                                                                   \
  S->SetRevealMode(1);                                                                    \
  CALL(a.lines[1], g_letterboxrevealinit<zo15>, B.reveal, InUnit(a.revealPos),           \
       InUnit(a.revealTarget), RevealCamera);                                             \
  WAIT_TIME(a.lines[2], a.revealTime);                                                    \
  CALL(a.lines[3], letterbox_end<zo15>, B.close);                                         \
  S->SetRevealMode(0)

  // A side attack's start block: attack K requested with no fight running: its opening, then a
  // moment
  template <int K>
  static int32_t SideAttackStartBlock(SCRIPT_ARGS, AttackStartWords& B) {
    constexpr Attack attack = Attacks[K];
    TRIGGER(Var(S, attack.state) == Requested && Var(S, fighting) == 0);
    EVENT_BLOCK(1, 35 + 2 * K)
      ZO15_ATTACK_OPENING(attack);
      WAIT_TIME(attack.lines[4], StepTime);
      Var(S, wavenumber) = Var(S, wavenumber) + 1;
    END_BLOCK
  }

  // An attack's clear block: attack K's wave cleared ends its fight
  template <int K>
  static int32_t AttackClearBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    constexpr Attack attack = Attacks[K];
    TRIGGER(Var(S, attack.state) == Running && frame::WavesCleared(S, attack.wave));
    NO_WAIT_BLOCK
      Var(S, attack.state) = Cleared;
      Var(S, fighting) = 0;
    END_BLOCK
  }

  // event01 block 35: the left attack requested, no fight running: wave 1550 and its reveal
  static int32_t event01_block35(SCRIPT_ARGS, Event01* E) {
    return SideAttackStartBlock<0>(C, R, S, E->block35);
  }

  // event01 block 36: wave 1550 cleared ends the left attack's fight
  static int32_t event01_block36(SCRIPT_ARGS, Event01* E) {
    return AttackClearBlock<0>(C, R, S, E->block36);
  }

  // event01 block 37: the first top attack requested, no fight running: wave 1551 and its reveal
  static int32_t event01_block37(SCRIPT_ARGS, Event01* E) {
    return SideAttackStartBlock<1>(C, R, S, E->block37);
  }

  // event01 block 38: wave 1551 cleared ends the first top attack's fight
  static int32_t event01_block38(SCRIPT_ARGS, Event01* E) {
    return AttackClearBlock<1>(C, R, S, E->block38);
  }

  // event01 block 39: the second top attack requested, no fight running: wave 1552, its reveal
  static int32_t event01_block39(SCRIPT_ARGS, Event01* E) {
    return SideAttackStartBlock<2>(C, R, S, E->block39);
  }

  // event01 block 40: wave 1552 cleared ends the second top attack's fight
  static int32_t event01_block40(SCRIPT_ARGS, Event01* E) {
    return AttackClearBlock<2>(C, R, S, E->block40);
  }

  // event01 block 41: the right attack requested, no fight running: wave 1553 and its reveal
  static int32_t event01_block41(SCRIPT_ARGS, Event01* E) {
    return SideAttackStartBlock<3>(C, R, S, E->block41);
  }

  // event01 block 42: wave 1553 cleared ends the right attack's fight
  static int32_t event01_block42(SCRIPT_ARGS, Event01* E) {
    return AttackClearBlock<3>(C, R, S, E->block42);
  }

  // event01 block 43: the bottom attack requested likewise: wave 1554 and a longer reveal
  static int32_t event01_block43(SCRIPT_ARGS, Event01* E) {
    constexpr Attack attack = Attacks[4];
    auto& B = E->block43;
    TRIGGER(Var(S, attack.state) == Requested && Var(S, fighting) == 0);
    EVENT_BLOCK(1, 43)
      ZO15_ATTACK_OPENING(attack);
      Var(S, wavenumber) = Var(S, wavenumber) + 1;
    END_BLOCK
  }

  // event01 block 44: wave 1554 cleared ends the bottom attack's fight
  static int32_t event01_block44(SCRIPT_ARGS, Event01* E) {
    return AttackClearBlock<4>(C, R, S, E->block44);
  }

  // An opening's message block: after the (K + 1)-th opening, whichever attack it was, while an
  // attack runs, its timed message, once
  template <int K>
  static int32_t MessageBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    constexpr int32_t k = K + 1;
    for (const Attack& attack : Attacks) {
      TRIGGER(Var(S, wavenumber) == k && Var(S, waveguard) < k &&
              Var(S, attack.state) == Running);
    }
    NO_WAIT_BLOCK
      Var(S, waveguard) = Var(S, waveguard) + 1;
      S->ShowTimedMessage(OpeningMessages[K], MessageTime);
    END_BLOCK
  }

  // event01 block 45: after the first opening, while an attack runs: timed message 100, once
  static int32_t event01_block45(SCRIPT_ARGS, Event01* E) {
    return MessageBlock<0>(C, R, S, E->block45);
  }

  // event01 block 46: after the second opening, while an attack runs: timed message 102, once
  static int32_t event01_block46(SCRIPT_ARGS, Event01* E) {
    return MessageBlock<1>(C, R, S, E->block46);
  }

  // event01 block 47: after the third opening, while an attack runs: timed message 103, once
  static int32_t event01_block47(SCRIPT_ARGS, Event01* E) {
    return MessageBlock<2>(C, R, S, E->block47);
  }

  // event01 block 48: after the fourth opening, while an attack runs: timed message 104, once
  static int32_t event01_block48(SCRIPT_ARGS, Event01* E) {
    return MessageBlock<3>(C, R, S, E->block48);
  }

  // event01 block 49: after the fifth opening, while an attack runs: timed message 111, once
  static int32_t event01_block49(SCRIPT_ARGS, Event01* E) {
    return MessageBlock<4>(C, R, S, E->block49);
  }

  // event01 block 50: all five attacks cleared: the exit group goes, the closing dialogue starts
  static int32_t event01_block50(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block50;
    TRIGGER(Var(S, zo15leftattack) == Cleared && Var(S, zo15top1attack) == Cleared &&
            Var(S, zo15top2attack) == Cleared && Var(S, zo15rightattack) == Cleared &&
            Var(S, zo15bottomattack) == Cleared && Var(S, ambushdone) == 1 &&
            Var(S, fighting) == 0 && Var(S, openexit) == 0);
    EVENT_BLOCK(1, 50)
      Var(S, triggermusicend) = 1;
      Var(S, openexit) = 1;
      WAIT_UNTIL(872, frame::SetTerrainGroupHidden(S, R, ExitGroup, 1));
      WAIT_TIME(873, frame::VariableTime(S, shortspawntimer));
      Var(S, zo15dialogue4) = 1;
      WAIT_UNTIL(876, frame::SetObjectState(S, ExitObjects[0], 0));
      WAIT_UNTIL(877, frame::SetObjectState(S, ExitObjects[1], 0));
      WAIT_UNTIL(878, frame::SetObjectState(S, ExitObjects[2], 0));
      WAIT_UNTIL(879, frame::SetObjectState(S, ExitObjects[3], 0));
    END_BLOCK
  }

  // event02 block 0: on arrival the unit's music, the background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo15, 2, 0, 897, 899>(
        C, R, S, B, music_guard01, {Channel1, "MX_ZO15_01", 5, 15, 30.0f, "BG_ZO12_01", 5}, 120.0f,
        musicpass1);
  }

  // event02 block 1: that music over: the background, the ambush music queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo15, 2, 1, 913>(
        C, R, S, B, music_guard02, {Channel0, "BG_ZO12_01", 5, 15, 30.0f, "MX_ZO2_02", 5},
        musicpass2);
  }

  // event02 block 2: the ambush set up: its music, the background queued on channel 0
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicambush) == 1 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo15, 2, 2, 928>(
        C, R, S, B, music_guard03, {Channel1, "MX_ZO2_02", 5, 15, 30.0f, "BG_ZO12_01", 5},
        musicpass3);
  }

  // event02 block 3: the exit open: the background, zo16's queued on channel 1
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard04) == 0 &&
            Var(S, musicpass3) == 1);
    return frame::MusicChainBody<zo15, 2, 3, 942>(
        C, R, S, B, music_guard04, {Channel0, "BG_ZO12_01", 5, 45, 45.0f, "BG_ZO16_01", 5},
        musicpass4);
  }

  // event02 block 4: on arrival the beacon's switch-off sound is made ready
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfx_guard01) == 0);
    NO_WAIT_BLOCK
      Var(S, sfx_guard01) = 1;
      Var(S, sfxbeaconoff) = S->CreateSound(BeaconOffSound, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25, &event01_block26, &event01_block27, &event01_block28, &event01_block29,
        &event01_block30, &event01_block31, &event01_block32, &event01_block33, &event01_block34,
        &event01_block35, &event01_block36, &event01_block37, &event01_block38, &event01_block39,
        &event01_block40, &event01_block41, &event01_block42, &event01_block43, &event01_block44,
        &event01_block45, &event01_block46, &event01_block47, &event01_block48, &event01_block49,
        &event01_block50>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo15)
