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

constexpr Word Marker(int32_t object) { return frame::UnitObjectRef(unit::em13, object); }

// A camera of em13 from its position, target and third markers: preset 25, param269 200.
constexpr CameraSetup Camera(int32_t pos, int32_t target, int32_t third, int32_t param226,
                             int32_t blend) {
  return {Marker(pos), Marker(target), Marker(third), 25, 200, param226, blend};
}

// A wave sent in once the spawn delay in `delay` (shortspawntimer or longspawntimer, as it
// stands when the wait begins) has run out at `line`.
#define EM13_WAVE_AFTER(line, delay, wave)            \
  WAIT_TIME(line, static_cast<float>(Var(S, delay))); \
  S->StartWave(wave)

// A level's waves from `line` on, two lines apart: the first after the short spawn delay, the
// second and a third (unless it is noWave) after the long one.
#define EM13_WAVES(line, first, second, third)             \
  EM13_WAVE_AFTER(line, shortspawntimer, first);           \
  EM13_WAVE_AFTER(line + 2, longspawntimer, second);       \
  if (third != noWave) {                                   \
    EM13_WAVE_AFTER(line + 4, longspawntimer, third);      \
  }

struct em13 {
  static constexpr frame::FixedString name = "em13";
  UNIT_VARIABLES(EM13_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<24> pending;

  static constexpr int32_t pellow = 622;
  static constexpr int32_t pellowBefore = 616;  // PELLOW's object in em95
  static constexpr int32_t crane = 623;
  static constexpr int32_t craneControl = 620;
  static constexpr int32_t exitPrompt = 621;
  static constexpr int32_t holdTime = 5;  // every dialogue line's hold
  static constexpr const char* bank = "em";
  static constexpr const char* watcherBank = "Em";
  static constexpr int32_t fadeLevel = 255;
  static constexpr int32_t fadeTime = 30;
  static constexpr int32_t noWave = 0;

  static constexpr CameraSetup entryCamera = Camera(677, 678, 678, 1, 0);
  static constexpr CameraSetup craneCamera = Camera(679, 680, 680, 0, 60);
  static constexpr CameraSetup exitCamera = Camera(681, 686, 682, 0, 60);

  // The states of a talk: the screen opened, the watcher, its lines, the watcher's end.
  template <int Lines>
  struct DialogueStates {
    dialog_open<em13>::State open;
    Proc_DialogWatcher_Start<em13>::State watcher;
    dialog_present_nobutton<em13>::State line[Lines];
    dialogwatcher_end<em13>::State end;
  };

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
      DialogueStates<3> talk;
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
      DialogueStates<5> talk;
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
    return frame::ObjectAttributeIs(S, crane, AttrScriptedState, state);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em13, 0, 0, 27>(C, R, S, E->block0, unit::em13, entryCamera);
  }

  // event00 block 1: the first player in: object 617 on, the lower levels' terrain hidden
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, preplevel) == 0 && frame::PlayerOneInUnit(S, unit::em13));
    TRIGGER(Var(S, preplevel) == 0 && frame::PlayerTwoInUnit(S, unit::em13));
    EVENT_BLOCK(0, 1)
      Var(S, preplevel) = 1;
      WAIT_UNTIL(52, frame::SwitchObject(S, 617, true));
      WAIT_UNTIL(54, frame::SetTerrainGroupHidden(S, R, 30, 1));
      WAIT_UNTIL(56, frame::SetTerrainGroupHidden(S, R, 13, 1));
      WAIT_UNTIL(57, frame::SetTerrainGroupHidden(S, R, 14, 1));
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, 15, 1));
    END_BLOCK
  }

  // event00 block 2: both players in before the talk: em95's PELLOW goes, this unit's comes
  // and walks to 640
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, pellowenters) == 0 && frame::PlayerOneInUnit(S, unit::em13) &&
            frame::PlayerTwoInUnit(S, unit::em13) && Var(S, pellowtalk) == 0);
    EVENT_BLOCK(0, 2)
      Var(S, pellowenters) = 1;
      WAIT_UNTIL(72, frame::RemoveObjectWait(S, unit::em95, pellowBefore));
      frame::SpawnPlacement(S, unit::em13, pellow);
      WAIT_UNTIL(74, frame::MoveOrder(S, pellow, unit::em13, 640));
    END_BLOCK
  }

  // event01 blocks 0 and 1: the spawn delays, each drawn anew whenever its time is up
  template <int Block, int Line>
  static int32_t SpawnDelay(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t running,
                            int32_t delay, int32_t low, int32_t high, float lasts) {
    TRIGGER(Var(S, running) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, running) = 1;
      Var(S, delay) = S->RandomInt(low, high);
      WAIT_TIME(Line, lasts);
      Var(S, running) = 0;
    END_BLOCK
  }
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return SpawnDelay<0, 93>(C, R, S, E->block0, makenewshorttimer, shortspawntimer, 5, 30,
                             30.0f);
  }
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return SpawnDelay<1, 103>(C, R, S, E->block1, makenewlongtimer, longspawntimer, 60, 120,
                              60.0f);
  }

  // event01 block 2: volume 125: the talk with PELLOW; he walks on to 641, and some time later
  // the crane is readied and its control comes up
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, pellowtalk) == 0 && frame::VolumeFired(S, R, 125));
    EVENT_BLOCK(1, 2)
      Var(S, pellowtalk) = 1;
      CALL(121, sync_lagging_player<em13>, B.sync, unit::em13);
      Var(S, dialogflag) = 1;
      CALL(125, dialog_open<em13>, B.talk.open, bank);
      frame::StartProcInBackground<Proc_DialogWatcher_Start<em13>>(pending, B.talk.watcher,
                                                                   watcherBank, vohandle);
      CALL(128, dialog_present_nobutton<em13>, B.talk.line[0], 213010,
           "vo\\dialog\\em\\PELLOW_L02_OBJ_008", holdTime, vohandle);
      CALL(130, dialog_present_nobutton<em13>, B.talk.line[1], 213020,
           "vo\\dialog\\em\\DORVA_L02_OBJ_020", holdTime, vohandle);
      CALL(132, dialog_present_nobutton<em13>, B.talk.line[2], 213030,
           "vo\\dialog\\em\\PELLOW_L02_OBJ_013", holdTime, vohandle);
      CALL(134, dialogwatcher_end<em13>, B.talk.end);
      frame::SpawnPlacement(S, unit::em13, pellow);
      WAIT_UNTIL(137, frame::MoveOrder(S, pellow, unit::em13, 641));
      S->ShowText(TextNone);
      WAIT_TIME(140, 5.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->EndScriptedScene();
      Var(S, dialogflag) = 3;
      WAIT_TIME(146, 120.0f);
      WAIT_UNTIL(147, frame::SwitchObject(S, pellow, true));
      WAIT_TIME(148, 30.0f);
      WAIT_UNTIL(149, frame::SetObjectState(S, crane, 1));
      WAIT_TIME(150, 270.0f);
      frame::SpawnPlacement(S, unit::em13, craneControl);
    END_BLOCK
  }

  // event01 block 3: PELLOW at his stop (within 160.0 of 674) is switched on
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, hidepellow) == 0 &&
            frame::ObjectNearPlacement(S, pellow, unit::em13, 674, 160.0f));
    EVENT_BLOCK(1, 3)
      Var(S, hidepellow) = 1;
      WAIT_UNTIL(160, frame::SwitchObject(S, pellow, true));
    END_BLOCK
  }

  // event01 block 4: PELLOW dead: the loss reported, once
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, pellydeath) == 0 && frame::ObjectDead(S, pellow));
    EVENT_BLOCK(1, 4)
      S->ReportGameEvent(EventEscortDead);
      S->NotifyEscortDead();
      WAIT_TIME(174, 45.0f);
      Var(S, pellydeath) = 1;
    END_BLOCK
  }

  // event01 block 5: 45.0 after, the mission fails, on every tick PELLOW stays dead
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, pellydeath) == 1 && frame::ObjectDead(S, pellow));
    EVENT_BLOCK(1, 5)
      FailMission(S);
    END_BLOCK
  }

  // event01 block 6: the crane control used: both players warped onto the crane and bound to
  // it, and the crane sets off; the fist bump brings the scene to its end
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    GameObject* platform;
    TRIGGER(Var(S, playerincranelevel1) == 0 &&
            frame::ObjectAttributeIs(S, craneControl, AttrUseState, 1));
    EVENT_BLOCK(1, 6)
      Var(S, playerincranelevel1) = 1;
      frame::StartProcInBackground<close_fistbump<em13>>(pending, B.close, unit::em13, "em13");
      WAIT_TIME(203, 20.0f);
      WAIT_UNTIL(206, WarpToMarker(S, PlayerOne, Marker(670)));
      WAIT_UNTIL(207, WarpToMarker(S, PlayerTwo, Marker(671)));
      CALL(208, setcamera<em13>, B.camera, ViewNone, craneCamera);
      WAIT_FOR(213, platform = S->FindObject(crane));
      RideCrane(S, PlayerOne, platform);
      RideCrane(S, PlayerTwo, platform);
      S->SendMessage(platform, MsgSetObjectState, 2);
      WAIT_UNTIL(219, frame::RemoveObjectWait(S, unit::em13, craneControl));
      CALL(220, open_fistbump<em13>, B.arrival);
      WAIT_UNTIL(221, frame::SetTerrainGroupHidden(S, R, 13, 0));
      WAIT_TIME(222, 1.0f);
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 21, fadeLevel, fadeTime));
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
           vohandle, bank);
      EM13_WAVE_AFTER(249, shortspawntimer, 1321);
      EM13_WAVE_AFTER(251, longspawntimer, 1322);
    END_BLOCK
  }

  // A level's battle opening at its volume: its once-flag set, 120.0, then its first waves.
  template <int Block, int Line>
  static int32_t OpenBattle(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t flag, int32_t first,
                            int32_t second, int32_t third = noWave) {
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_TIME(Line, 120.0f);
      EM13_WAVES(Line + 1, first, second, third);
    END_BLOCK
  }

  // A level's next waves once its first are cleared.
  template <int Block, int Line>
  static int32_t NextWaves(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t flag, int32_t first,
                           int32_t second, int32_t third = noWave) {
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      EM13_WAVES(Line, first, second, third);
    END_BLOCK
  }

  // A level passed at its volume: its terrain hidden, the next level's shown and faded in; while
  // the fading group is missing the showing is repeated on every tick.
  template <int Block, int Line>
  static int32_t PassLevel(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag, int32_t hidden,
                           int32_t shown, int32_t faded) {
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_UNTIL(Line, frame::SetTerrainGroupHidden(S, R, hidden, 1));
      WAIT_UNTIL(Line + 1, frame::SetTerrainGroupHidden(S, R, shown, 0));
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, faded, fadeLevel, fadeTime));
    END_BLOCK
  }

  // A descent: its once-flag set, then the crane sent on to `state`.
  template <int Block, int Line>
  static int32_t Descent(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag, int32_t state) {
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_UNTIL(Line, frame::SetObjectState(S, crane, state));
    END_BLOCK
  }

  // event01 block 9: waves 1321 and 1322 cleared: waves 1323 and 1324
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(frame::WavesCleared(S, 1321, 1322) && Var(S, level2wave2) == 0);
    return NextWaves<9, 263>(C, R, S, B, level2wave2, 1323, 1324);
  }

  // event01 block 10: the crane at level 2 (state 12) and its waves cleared: the terrain below
  // shown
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
    return PassLevel<12, 305>(C, R, S, B, signal_hide_level02, 12, 14, 22);
  }

  // event01 blocks 13 and 14: level 3's battle, waves 1331 and 1332, then 1333 and 1334
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(frame::VolumeFired(S, R, 122) && Var(S, level3battle) == 0);
    return OpenBattle<13, 322>(C, R, S, B, level3battle, 1331, 1332);
  }
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(frame::WavesCleared(S, 1331, 1332) && Var(S, level3wave2) == 0);
    return NextWaves<14, 337>(C, R, S, B, level3wave2, 1333, 1334);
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
    return PassLevel<17, 377>(C, R, S, B, signal_hide_level03, 13, 15, 23);
  }

  // event01 blocks 18 and 19: level 4's battle, waves 1341 and 1342, then 1343 to 1345
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(frame::VolumeFired(S, R, 123) && Var(S, level4battle) == 0);
    return OpenBattle<18, 392>(C, R, S, B, level4battle, 1341, 1342);
  }
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(frame::WavesCleared(S, 1341, 1342) && Var(S, level4wave2) == 0);
    return NextWaves<19, 407>(C, R, S, B, level4wave2, 1343, 1344, 1345);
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

  // event01 blocks 22 and 23: level 5's battle, waves 1351 to 1353, then 1354 to 1356
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(frame::VolumeFired(S, R, 124) && Var(S, level5battle) == 0);
    return OpenBattle<22, 457>(C, R, S, B, level5battle, 1351, 1352, 1353);
  }
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(frame::WavesCleared(S, 1351, 1352, 1353) && Var(S, level5wave2) == 0);
    return NextWaves<23, 475>(C, R, S, B, level5wave2, 1354, 1355, 1356);
  }

  // event01 block 24: level 5 cleared: the crane's last move, the talk under lowered music, and
  // the players released from the crane
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(frame::WavesCleared(S, 1351, 1352, 1353, 1354, 1355, 1356) &&
            Var(S, wave5dead) == 0);
    EVENT_BLOCK(1, 24)
      S->RampSoundGroup(MixerMusic, 50, 45);
      Var(S, wave5dead) = 1;
      WAIT_UNTIL(503, frame::SetObjectState(S, crane, 6));
      CALL(505, dialog_open<em13>, B.talk.open, bank);
      frame::StartProcInBackground<Proc_DialogWatcher_Start<em13>>(pending, B.talk.watcher,
                                                                   watcherBank, vohandle);
      CALL(507, dialog_present_nobutton<em13>, B.talk.line[0], 213050,
           "vo\\dialog\\em\\KETH_L02_OBJ_045", holdTime, vohandle);
      CALL(509, dialog_present_nobutton<em13>, B.talk.line[1], 213060,
           "vo\\dialog\\em\\PELLOW_L02_OBJ_022", holdTime, vohandle);
      CALL(511, dialog_present_nobutton<em13>, B.talk.line[2], 213070,
           "vo\\dialog\\em\\KETH_L02_OBJ_023", holdTime, vohandle);
      CALL(513, dialog_present_nobutton<em13>, B.talk.line[3], 213080,
           "vo\\dialog\\em\\PELLOW_L02_OBJ_023", holdTime, vohandle);
      CALL(515, dialog_present_nobutton<em13>, B.talk.line[4], 213090,
           "vo\\dialog\\em\\DORVA_L02_OBJ_045", holdTime, vohandle);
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

  // event01 block 25: the crane at the bottom (state 16) after the talk: the exit prompt comes
  // up
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(CraneReports(S, 16) && Var(S, showexitprompt) == 0 && Var(S, dialogpostcrane) == 3);
    EVENT_BLOCK(1, 25)
      Var(S, showexitprompt) = 1;
      frame::SpawnPlacement(S, unit::em13, exitPrompt);
    END_BLOCK
  }

  // event01 block 26: the exit prompt used: behind a black fade both players are placed at the
  // way out with its camera; then object 676 is cycled
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block26;
    TRIGGER(Var(S, playerexitedcranelevel5) == 0 &&
            frame::ObjectAttributeIs(S, exitPrompt, AttrUseState, 1));
    EVENT_BLOCK(1, 26)
      Var(S, playerexitedcranelevel5) = 1;
      WAIT_UNTIL(553, frame::RemoveObjectWait(S, unit::em13, exitPrompt));
      HoldPlayer(S, PlayerOne, 1);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(556, 20.0f);
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      WAIT_TIME(558, 1.0f);
      WAIT_UNTIL(559, WarpToMarker(S, PlayerOne, Marker(672)));
      WAIT_UNTIL(560, WarpToMarker(S, PlayerTwo, Marker(673)));
      CALL(561, setcamera<em13>, B.camera, ViewNone, exitCamera);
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
    EVENT_BLOCK(2, 0)
      Var(S, mxguard1) = 1;
      MUSIC_CHAIN_STEP(587, Channel1, "BG_EM13_01", 15, 15, 30.0f, "MX_EM13_01", 5);
      Var(S, musicpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: on the crane: the unit's music, the background queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, playerincranelevel1) == 1 && Var(S, mxguard2) == 0 &&
            Var(S, musicpass1) == 1);
    EVENT_BLOCK(2, 1)
      Var(S, mxguard2) = 1;
      MUSIC_CHAIN_STEP(602, Channel0, "MX_EM13_01", 5, 60, 30.0f, "BG_EM1_01", 15);
      WAIT_TIME(604, 120.0f);
      Var(S, musicpass2) = 1;
    END_BLOCK
  }

  // event02 block 2: the music ended or the last talk over: the background alone, em4's track
  // queued on channel 0
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard3) == 0 &&
            Var(S, musicpass2) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard3) == 0 && Var(S, musicpass2) == 1);
    EVENT_BLOCK(2, 2)
      Var(S, mxguard3) = 1;
      MUSIC_CHAIN_STEP(623, Channel1, "BG_EM1_01", 15, 60, 60.0f, "MX_EM4_01", 5);
    END_BLOCK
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
