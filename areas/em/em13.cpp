// em13, chapter 2: the crane descent with PELLOW, between the elevator of em95 and em94. The
// level is prepared on entry and PELLOW's own object takes over from em95's once both players
// are in; volume 125 starts a talk with him, after which he walks on and the crane's control
// comes up. Using it binds both players to the crane, which goes down through five levels:
// volumes 121 to 124 swap the terrain and start each level's battle, its waves paced by two
// spawn delays drawn anew every 30.0 and 60.0, and the crane moves on once a level is cleared.
// After the fifth level a talk, the release from the crane, an exit prompt and a short exit
// scene; the players walk on into em94. PELLOW's death fails the mission.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::Var;

#define EM13_VARIABLES(X)                                                                       \
  X(preplevel, 710) X(pellowenters, 711) X(pellowtalk, 712) X(makenewshorttimer, 713)           \
  X(shortspawntimer, 714) X(makenewlongtimer, 715) X(longspawntimer, 716) X(dialogflag, 717)    \
  X(vohandle, 718) X(hidepellow, 719) X(pellydeath, 720) X(playerincranelevel1, 721)            \
  X(signal_hide_level01, 722) X(level2battle, 723) X(level2wave2, 724)                          \
  X(level2battledone, 725) X(descent2to3, 726) X(signal_hide_level02, 727)                      \
  X(level3battle, 728) X(level3wave2, 729) X(level3battledone, 730) X(descent3to4, 731)         \
  X(signal_hide_level03, 732) X(level4battle, 733) X(level4wave2, 734) X(descent4to5, 735)      \
  X(signal_hide_level04, 736) X(level5battle, 737) X(level5wave2, 738) X(wave5dead, 739)        \
  X(triggermusicend, 740) X(dialogpostcrane, 741) X(showexitprompt, 742)                        \
  X(playerexitedcranelevel5, 743) X(show_prompt, 744) X(mxguard1, 745) X(musicpass1, 746)       \
  X(mxguard2, 747) X(musicpass2, 748) X(mxguard3, 749) X(g_camerastate1, 750)                   \
  X(g_camerastate2, 751) X(shield_attach, 752) X(breachkaput, 753) X(rnd_vo, 754)               \
  X(voketh, 755) X(vodorva, 756) X(vo_guard, 757) X(sfxalarm, 758) X(runonce, 759)              \
  X(waitingonload, 760) X(health_checked, 761) X(play, 762) X(killwatcher, 763)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em13, n); }

struct em13 {
  static constexpr frame::FixedString name = "em13";
  UNIT_VARIABLES(EM13_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<24> pending;

  static constexpr int32_t Pellow = 622;
  static constexpr int32_t PellowBefore = 616;  // PELLOW's object in em95
  static constexpr int32_t Crane = 623;
  static constexpr int32_t CraneControl = 620;
  static constexpr int32_t ExitPrompt = 621;
  static constexpr const char* DialogBank = "em";
  static constexpr const char* WatcherBank = "Em";
  static constexpr int32_t FadeLevel = 255;
  static constexpr int32_t FadeTime = 30;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em13, 677, 678, 678, 1, 0);
  static constexpr CameraSetup CraneCamera = UnitCamera(unit::em13, 679, 680, 680, 0, 60);
  static constexpr CameraSetup ExitCamera = UnitCamera(unit::em13, 681, 686, 682, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<em13> block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    struct {
      Word activeFlag;
      sync_lagging_player<em13>::State sync;
      DialogueStates<em13, 3> talk;
      float waitTimer;
      Word lineCursor;
    } block2;
    frame::BlockWords block3;
    frame::TimedBlockWords block4;
    frame::FlagOnlyWords block5;
    struct {
      Word activeFlag;
      close_fistbump<em13>::State close;
      float waitTimer;
      setcamera<em13>::State camera;
      open_fistbump<em13>::State arrival;
      Word lineCursor;
    } block6;
    frame::BlockWords block7;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<em13>::State line;
      Word lineCursor;
    } block8;
    frame::TimedBlockWords block9;
    frame::BlockWords block10;
    frame::BlockWords block11;
    frame::BlockWords block12;
    frame::TimedBlockWords block13;
    frame::TimedBlockWords block14;
    frame::FlagOnlyWords block15;
    frame::BlockWords block16;
    frame::BlockWords block17;
    frame::TimedBlockWords block18;
    frame::TimedBlockWords block19;
    frame::BlockWords block20;
    frame::BlockWords block21;
    frame::TimedBlockWords block22;
    frame::TimedBlockWords block23;
    struct {
      Word activeFlag;
      DialogueStates<em13, 5> talk;
      float waitTimer;
      Word lineCursor;
    } block24;
    frame::BlockWords block25;
    struct {
      Word activeFlag;
      float waitTimer;
      setcamera<em13>::State camera;
      Word lineCursor;
    } block26;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0, block1, block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // A player bound to the crane: bounds of 480 by 400 by 100 around it, then the ride.
  static void RideCrane(HostServices* S, PlayerNumber player, GameObject* platform) {
    RideBoundsParam bounds;
    bounds.platform = platform;
    bounds.flag = 1;
    bounds.low.x = -240.0f;
    bounds.low.y = -200.0f;
    bounds.low.z = -50.0f;
    bounds.high.x = 240.0f;
    bounds.high.y = 200.0f;
    bounds.high.z = 50.0f;
    SendToPlayer(S, player, MsgSetRideBounds, AsWord(&bounds));
    SendToPlayer(S, player, MsgRidePlatform, 1);
  }

  static bool CraneReports(HostServices* S, int32_t state) {
    return frame::ObjectAttributeIs(S, Crane, AttrScriptedState, state);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em13, 0, 0, 27>(C, R, S, E->block0, unit::em13, EntryCamera);
  }

  // event00 block 1: the first player in: object 617 on, the lower levels' terrain hidden
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, preplevel) == 0 && frame::AnyPlayerInUnit(S, unit::em13));
    EVENT_BLOCK(0, 1)
      Var(S, preplevel) = 1;
      WAIT_UNTIL(52, frame::SwitchObject(S, 617, true));
      WAIT_UNTIL(54, frame::SetTerrainGroupHidden(S, R, 30, 1));
      WAIT_UNTIL(56, frame::SetTerrainGroupHidden(S, R, 13, 1));
      WAIT_UNTIL(57, frame::SetTerrainGroupHidden(S, R, 14, 1));
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, 15, 1));
    END_BLOCK
  }

  // event00 block 2: both players in before the talk: em95's PELLOW goes, this unit's walks to 640
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, pellowenters) == 0 && frame::BothPlayersInUnit(S, unit::em13) &&
            Var(S, pellowtalk) == 0);
    EVENT_BLOCK(0, 2)
      Var(S, pellowenters) = 1;
      WAIT_UNTIL(72, frame::RemoveObjectWait(S, unit::em95, PellowBefore));
      frame::SpawnPlacement(S, unit::em13, Pellow);
      WAIT_UNTIL(74, frame::MoveOrder(S, Pellow, unit::em13, 640));
    END_BLOCK
  }

  // event01 block 0: the short spawn delay (5 to 29), drawn anew every 30.0
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, makenewshorttimer) == 0);
    return frame::RollDiceBody<em13, 1, 0, 93>(C, R, S, B, makenewshorttimer,
                                               {{shortspawntimer, 5, 30}}, 30.0f);
  }

  // event01 block 1: the long spawn delay (60 to 119), drawn anew every 60.0
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, makenewlongtimer) == 0);
    return frame::RollDiceBody<em13, 1, 1, 103>(C, R, S, B, makenewlongtimer,
                                                {{longspawntimer, 60, 120}}, 60.0f);
  }

  // event01 block 2: volume 125: the talk, PELLOW to 641; later the crane readied, its control in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, pellowtalk) == 0 && frame::VolumeFired(S, R, 125));
    EVENT_BLOCK(1, 2)
      Var(S, pellowtalk) = 1;
      CALL(121, sync_lagging_player<em13>, B.sync, unit::em13);
      Var(S, dialogflag) = 1;
      CALL(125, dialog_open<em13>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(128, B.talk.line[0], 213010, "vo\\dialog\\em\\PELLOW_L02_OBJ_008");
      DIALOGUE_LINE(130, B.talk.line[1], 213020, "vo\\dialog\\em\\DORVA_L02_OBJ_020");
      DIALOGUE_LINE(132, B.talk.line[2], 213030, "vo\\dialog\\em\\PELLOW_L02_OBJ_013");
      CALL(134, dialogwatcher_end<em13>, B.talk.end);
      frame::SpawnPlacement(S, unit::em13, Pellow);
      WAIT_UNTIL(137, frame::MoveOrder(S, Pellow, unit::em13, 641));
      S->ShowText(TextNone);
      WAIT_TIME(140, 5.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->EndScriptedScene();
      Var(S, dialogflag) = 3;
      WAIT_TIME(146, 120.0f);
      WAIT_UNTIL(147, frame::SwitchObject(S, Pellow, true));
      WAIT_TIME(148, 30.0f);
      WAIT_UNTIL(149, frame::SetObjectState(S, Crane, 1));
      WAIT_TIME(150, 270.0f);
      frame::SpawnPlacement(S, unit::em13, CraneControl);
    END_BLOCK
  }

  // event01 block 3: PELLOW at his stop (within 160.0 of 674) is switched on
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, hidepellow) == 0 &&
            frame::ObjectNearPlacement(S, Pellow, unit::em13, 674, 160.0f));
    EVENT_BLOCK(1, 3)
      Var(S, hidepellow) = 1;
      WAIT_UNTIL(160, frame::SwitchObject(S, Pellow, true));
    END_BLOCK
  }

  // event01 block 4: PELLOW dead: the loss reported, once
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, pellydeath) == 0 && frame::ObjectDead(S, Pellow));
    EVENT_BLOCK(1, 4)
      ReportEscortDead(S);
      WAIT_TIME(174, 45.0f);
      Var(S, pellydeath) = 1;
    END_BLOCK
  }

  // event01 block 5: 45.0 after, the mission fails, on every tick PELLOW stays dead
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, pellydeath) == 1 && frame::ObjectDead(S, Pellow));
    NO_WAIT_BLOCK
      FailMission(S);
    END_BLOCK
  }

  // event01 block 6: the crane control used: both players warped onto the crane, which sets off
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    GameObject* platform;
    TRIGGER(Var(S, playerincranelevel1) == 0 &&
            frame::ObjectAttributeIs(S, CraneControl, AttrUseState, 1));
    EVENT_BLOCK(1, 6)
      Var(S, playerincranelevel1) = 1;
      frame::StartProcInBackground<close_fistbump<em13>>(pending, B.close, unit::em13, "em13");
      WAIT_TIME(203, 20.0f);
      WAIT_UNTIL(206, WarpToMarker(S, PlayerOne, InUnit(670)));
      WAIT_UNTIL(207, WarpToMarker(S, PlayerTwo, InUnit(671)));
      CALL(208, setcamera<em13>, B.camera, ViewNone, CraneCamera);
      WAIT_FOR(213, platform = S->FindObject(Crane));
      RideCrane(S, PlayerOne, platform);
      RideCrane(S, PlayerTwo, platform);
      S->SendMessage(platform, MsgSetObjectState, 2);
      WAIT_UNTIL(219, frame::RemoveObjectWait(S, unit::em13, CraneControl));
      CALL(220, open_fistbump<em13>, B.arrival);
      WAIT_UNTIL(221, frame::SetTerrainGroupHidden(S, R, 13, 0));
      WAIT_TIME(222, 1.0f);
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 21, FadeLevel, FadeTime));
    END_BLOCK
  }

  // event01 block 7: volume 121, level 1 passed: its terrain and object 675 go
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, signal_hide_level01) == 0 && frame::VolumeFired(S, R, 121));
    EVENT_BLOCK(1, 7)
      Var(S, signal_hide_level01) = 1;
      WAIT_UNTIL(232, frame::SetTerrainGroupHidden(S, R, 11, 1));
      WAIT_UNTIL(233, frame::RemoveObjectWait(S, unit::em13, 675));
    END_BLOCK
  }

  // event01 block 8: level 2's battle: KETH's remark, then waves 1321 and 1322
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::VolumeFired(S, R, 121) && Var(S, level2battle) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, level2battle) = 1;
      WAIT_TIME(247, 120.0f);
      CALL(248, dialog_present_casual<em13>, B.line, 213040, "vo\\dialog\\em\\KETH_L02_OBJ_025",
           vohandle, DialogBank);
      WAIT_TIME(249, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1321);
      WAIT_TIME(251, frame::VariableTime(S, longspawntimer));
      S->StartWave(1322);
    END_BLOCK
  }

  // A level passed at its volume: its terrain hidden, the next level's shown and faded in; while
  // the fading group is missing the showing is repeated on every tick.
  template <int Block, int HideLine, int ShowLine>
  static int32_t PassLevel(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag, int32_t hidden,
                           int32_t shown, int32_t faded) {
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_UNTIL(HideLine, frame::SetTerrainGroupHidden(S, R, hidden, 1));
      WAIT_UNTIL(ShowLine, frame::SetTerrainGroupHidden(S, R, shown, 0));
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, faded, FadeLevel, FadeTime));
    END_BLOCK
  }

  // A descent: its once-flag set, then the crane sent on to `state`.
  template <int Block, int Line>
  static int32_t Descent(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag, int32_t state) {
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_UNTIL(Line, frame::SetObjectState(S, Crane, state));
    END_BLOCK
  }

  // event01 block 9: waves 1321 and 1322 cleared: waves 1323 and 1324
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(frame::WavesCleared(S, 1321, 1322) && Var(S, level2wave2) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, level2wave2) = 1;
      WAIT_TIME(263, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1323);
      WAIT_TIME(265, frame::VariableTime(S, longspawntimer));
      S->StartWave(1324);
    END_BLOCK
  }

  // event01 block 10: the crane at level 2 (state 12), its waves cleared: terrain group 14 shown
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(CraneReports(S, 12) && frame::WavesCleared(S, 1321, 1322, 1323, 1324) &&
            Var(S, level2battledone) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, level2battledone) = 1;
      WAIT_UNTIL(280, frame::SetTerrainGroupHidden(S, R, 14, 0));
    END_BLOCK
  }

  // event01 block 11: level 2 done: the crane goes down to level 3
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, level2battledone) == 1 && Var(S, descent2to3) == 0);
    return Descent<11, 296>(C, R, S, B, descent2to3, 3);
  }

  // event01 block 12: volume 122, level 2 passed
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, signal_hide_level02) == 0 && frame::VolumeFired(S, R, 122));
    return PassLevel<12, 305, 306>(C, R, S, B, signal_hide_level02, 12, 14, 22);
  }

  // event01 block 13: volume 122, level 3's battle: 120.0 later waves 1331 and 1332
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(frame::VolumeFired(S, R, 122) && Var(S, level3battle) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, level3battle) = 1;
      WAIT_TIME(322, 120.0f);
      WAIT_TIME(323, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1331);
      WAIT_TIME(325, frame::VariableTime(S, longspawntimer));
      S->StartWave(1332);
    END_BLOCK
  }

  // event01 block 14: waves 1331 and 1332 cleared: waves 1333 and 1334
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(frame::WavesCleared(S, 1331, 1332) && Var(S, level3wave2) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, level3wave2) = 1;
      WAIT_TIME(337, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1333);
      WAIT_TIME(339, frame::VariableTime(S, longspawntimer));
      S->StartWave(1334);
    END_BLOCK
  }

  // event01 block 15: the crane at level 3 (state 13) and its waves cleared
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(
        S, E->block15, CraneReports(S, 13) && frame::WavesCleared(S, 1331, 1332, 1333, 1334),
        level3battledone);
  }

  // event01 block 16: level 3 done: the crane goes down to level 4
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, level3battledone) == 1 && Var(S, descent3to4) == 0);
    return Descent<16, 368>(C, R, S, B, descent3to4, 4);
  }

  // event01 block 17: volume 123, level 3 passed
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, signal_hide_level03) == 0 && frame::VolumeFired(S, R, 123));
    return PassLevel<17, 377, 378>(C, R, S, B, signal_hide_level03, 13, 15, 23);
  }

  // event01 block 18: volume 123, level 4's battle: 120.0 later waves 1341 and 1342
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(frame::VolumeFired(S, R, 123) && Var(S, level4battle) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, level4battle) = 1;
      WAIT_TIME(392, 120.0f);
      WAIT_TIME(393, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1341);
      WAIT_TIME(395, frame::VariableTime(S, longspawntimer));
      S->StartWave(1342);
    END_BLOCK
  }

  // event01 block 19: waves 1341 and 1342 cleared: waves 1343 to 1345
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(frame::WavesCleared(S, 1341, 1342) && Var(S, level4wave2) == 0);
    EVENT_BLOCK(1, 19)
      Var(S, level4wave2) = 1;
      WAIT_TIME(407, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1343);
      WAIT_TIME(409, frame::VariableTime(S, longspawntimer));
      S->StartWave(1344);
      WAIT_TIME(411, frame::VariableTime(S, longspawntimer));
      S->StartWave(1345);
    END_BLOCK
  }

  // event01 block 20: level 4's waves cleared: the crane goes down to level 5, wherever it is
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(frame::WavesCleared(S, 1341, 1342, 1343, 1344, 1345) && Var(S, descent4to5) == 0);
    return Descent<20, 432>(C, R, S, B, descent4to5, 5);
  }

  // event01 block 21: volume 124, level 4 passed: its terrain hidden
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(Var(S, signal_hide_level04) == 0 && frame::VolumeFired(S, R, 124));
    EVENT_BLOCK(1, 21)
      Var(S, signal_hide_level04) = 1;
      WAIT_UNTIL(442, frame::SetTerrainGroupHidden(S, R, 14, 1));
    END_BLOCK
  }

  // event01 block 22: volume 124, level 5's battle: 120.0 later waves 1351 to 1353
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(frame::VolumeFired(S, R, 124) && Var(S, level5battle) == 0);
    EVENT_BLOCK(1, 22)
      Var(S, level5battle) = 1;
      WAIT_TIME(457, 120.0f);
      WAIT_TIME(458, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1351);
      WAIT_TIME(460, frame::VariableTime(S, longspawntimer));
      S->StartWave(1352);
      WAIT_TIME(462, frame::VariableTime(S, longspawntimer));
      S->StartWave(1353);
    END_BLOCK
  }

  // event01 block 23: waves 1351 to 1353 cleared: waves 1354 to 1356
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(frame::WavesCleared(S, 1351, 1352, 1353) && Var(S, level5wave2) == 0);
    EVENT_BLOCK(1, 23)
      Var(S, level5wave2) = 1;
      WAIT_TIME(475, frame::VariableTime(S, shortspawntimer));
      S->StartWave(1354);
      WAIT_TIME(477, frame::VariableTime(S, longspawntimer));
      S->StartWave(1355);
      WAIT_TIME(479, frame::VariableTime(S, longspawntimer));
      S->StartWave(1356);
    END_BLOCK
  }

  // event01 block 24: level 5 cleared: the crane's last move, the talk, the players off the crane
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(frame::WavesCleared(S, 1351, 1352, 1353, 1354, 1355, 1356) &&
            Var(S, wave5dead) == 0);
    EVENT_BLOCK(1, 24)
      S->RampSoundGroup(MixerMusic, 50, 45);
      Var(S, wave5dead) = 1;
      WAIT_UNTIL(503, frame::SetObjectState(S, Crane, 6));
      CALL(505, dialog_open<em13>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(507, B.talk.line[0], 213050, "vo\\dialog\\em\\KETH_L02_OBJ_045");
      DIALOGUE_LINE(509, B.talk.line[1], 213060, "vo\\dialog\\em\\PELLOW_L02_OBJ_022");
      DIALOGUE_LINE(511, B.talk.line[2], 213070, "vo\\dialog\\em\\KETH_L02_OBJ_023");
      DIALOGUE_LINE(513, B.talk.line[3], 213080, "vo\\dialog\\em\\PELLOW_L02_OBJ_023");
      DIALOGUE_LINE(515, B.talk.line[4], 213090, "vo\\dialog\\em\\DORVA_L02_OBJ_045");
      CALL(516, dialogwatcher_end<em13>, B.talk.end);
      S->RampSoundGroup(MixerMusic, 100, 45);
      Var(S, triggermusicend) = 1;
      SendToPlayer(S, PlayerOne, MsgRidePlatform, 0);
      SendToPlayer(S, PlayerTwo, MsgRidePlatform, 0);
      S->ShowText(TextNone);
      WAIT_TIME(526, 5.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->EndScriptedScene();
      Var(S, dialogpostcrane) = 3;
    END_BLOCK
  }

  // event01 block 25: the crane at the bottom (state 16) after the talk: the exit prompt comes up
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(CraneReports(S, 16) && Var(S, showexitprompt) == 0 && Var(S, dialogpostcrane) == 3);
    EVENT_BLOCK(1, 25)
      Var(S, showexitprompt) = 1;
      frame::SpawnPlacement(S, unit::em13, ExitPrompt);
    END_BLOCK
  }

  // event01 block 26: the exit prompt used: both players placed at the way out; object 676 cycled
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block26;
    TRIGGER(Var(S, playerexitedcranelevel5) == 0 &&
            frame::ObjectAttributeIs(S, ExitPrompt, AttrUseState, 1));
    EVENT_BLOCK(1, 26)
      Var(S, playerexitedcranelevel5) = 1;
      WAIT_UNTIL(553, frame::RemoveObjectWait(S, unit::em13, ExitPrompt));
      HoldPlayer(S, PlayerOne, 1);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(556, 20.0f);
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      WAIT_TIME(558, 1.0f);
      WAIT_UNTIL(559, WarpToMarker(S, PlayerOne, InUnit(672)));
      WAIT_UNTIL(560, WarpToMarker(S, PlayerTwo, InUnit(673)));
      CALL(561, setcamera<em13>, B.camera, ViewNone, ExitCamera);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(563, 20.0f);
      Var(S, show_prompt) = 1;
      HoldPlayer(S, PlayerOne, 0);
      CYCLE_OBJECT_STATE(676, 567, 568, 569, 600.0f);
    END_BLOCK
  }

  // event02 block 0: the unit's background track, its music queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em13, 2, 0, 587>(
        C, R, S, B, mxguard1, {Channel1, "BG_EM13_01", 15, 15, 30.0f, "MX_EM13_01", 5}, musicpass1);
  }

  // event02 block 1: on the crane: the unit's music, the background queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, playerincranelevel1) == 1 && Var(S, mxguard2) == 0 &&
            Var(S, musicpass1) == 1);
    return frame::MusicChainBody<em13, 2, 1, 602, 604>(
        C, R, S, B, mxguard2, {Channel0, "MX_EM13_01", 5, 60, 30.0f, "BG_EM1_01", 15}, 120.0f,
        musicpass2);
  }

  // event02 block 2: the music ended or the last talk over: background alone, em4's track queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard3) == 0 &&
            Var(S, musicpass2) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard3) == 0 && Var(S, musicpass2) == 1);
    return frame::MusicChainBody<em13, 2, 2, 623>(
        C, R, S, B, mxguard3, {Channel1, "BG_EM1_01", 15, 60, 60.0f, "MX_EM4_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25, &event01_block26>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em13)
