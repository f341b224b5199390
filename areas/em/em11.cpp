// em11, chapter 2: the breach and PELLOW's rescue. The players come up in em10's lift; player
// one's arrival spawns PELLOW and his three guards, warps player two in, fades in and readies the
// door for the co-op breach, then a letterbox reveal with a line of DORVA. Once the door is
// breached and the three guards are down a rescue device is fastened to PELLOW; using it frees
// him, DORVA, PELLOW and KETH talk, a hint shows, both players are paid for the rescue and a
// fist bump hands them on to em12. PELLOW's death is reported at once and, after the breach,
// fails the mission. Terrain group 20 is shown the first time both players stand in volume 106
// and hidden for good 140.0 after the breach.
#include "frame/unit.h"
#include "stdprocs/breach.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::DeadOrGone;
using frame::ObjectDead;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::UnitObjectRef;
using frame::Var;

#define EM11_VARIABLES(X)                                                                      \
  X(em11cameraintro, 616) X(breachguard1, 617) X(showicon1, 618) X(vohandle, 619)              \
  X(monster_control_stopped, 620) X(breach, 621) X(breachdebugvar, 622) X(fadewall, 623)       \
  X(prephostage, 624) X(triggermusicpellowsaved, 625) X(pellowsaved, 626) X(dialogflag, 627)   \
  X(pellydeath, 628) X(mxguard1, 629) X(mxpass1, 630) X(mxguard2, 631) X(mxpass2, 632)         \
  X(mxguard3, 633) X(g_camerastate1, 634) X(g_camerastate2, 635) X(shield_attach, 636)         \
  X(breachkaput, 637) X(rnd_vo, 638) X(voketh, 639) X(vodorva, 640) X(vo_guard, 641)           \
  X(sfxalarm, 642) X(runonce, 643) X(waitingonload, 644) X(health_checked, 645) X(play, 646)   \
  X(killwatcher, 647)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::em11, n); }

inline constexpr int32_t Pellow = 538;
inline constexpr int32_t Guards[] = {535, 537, 536};  // in the order the rescue tests them
inline constexpr int32_t RescueDevice = 539;
inline constexpr int32_t Door = 540;
inline constexpr int32_t Flashbang = 541;
inline constexpr int32_t DeviceUsed = 1;  // the rescue device's use state
inline constexpr int32_t MixerGroup16 = 16;
// dialogflag: the rescue dialogue is running, then over.
inline constexpr int32_t DialogueRunning = 1;
inline constexpr int32_t DialogueOver = 3;
inline constexpr float RescueCash = 25000.0f;
inline constexpr int32_t RescueHint = 8022;

struct em11 {
  static constexpr frame::FixedString name = "em11";
  UNIT_VARIABLES(EM11_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<30> pending;

  // fadeout and fadein: terrain group 20 hidden or shown once it is there. The procedure never
  // ends, so it stays in the pending list and its start statement never starts it again.
  template <frame::FixedString Name, int Line, int32_t Hidden>
  struct GroupTwenty {
    using U = em11;
    static constexpr frame::FixedString procName = Name;
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      frame::BlockWords block0;
    };
    static_assert(sizeof(State) == (1 + 2) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      PROC_BLOCK(0)
        WAIT_UNTIL(Line, frame::SetTerrainGroupHidden(S, R, 20, Hidden));
      END_BLOCK
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };
  using fadeout = GroupTwenty<"fadeout", 21, 1>;
  using fadein = GroupTwenty<"fadein", 26, 0>;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em11, 550, 551, 551, 1, 0);
  static constexpr CameraSetup DoorCamera = {InUnit(552), InUnit(553), InUnit(553), 25, 600, 0, 60};
  static constexpr CameraSetup RoomCamera = {InUnit(550), InUnit(551), InUnit(551), 25, 600, 0, 60};

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      setcameraunitentry<em11>::State entry;
      float waitTimer;
      stdprocs::breach<em11>::State breachScene;
      sync_lagging_player<em11>::State sync;
      g_letterboxrevealinit<em11>::State reveal;
      dialog_open<em11>::State open;
      Proc_DialogWatcher_Start<em11>::State watcher;
      vo_only<em11>::State line;
      dialogwatcher_end<em11>::State watcherEnd;
      letterbox_end<em11>::State barsOut;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    VolumeCameraWords<em11> block1;
    VolumeCameraWords<em11> block2;
    struct {
      Word activeFlag;
      fadein::State start;
    } block3;
    frame::TimedBlockWords block4;
    struct {
      Word activeFlag;
      float waitTimer;
      fadeout::State start;
      Word lineCursor;
    } block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
    struct {
      Word activeFlag;
      dialog_open<em11>::State open;
      Proc_DialogWatcher_Start<em11>::State watcher;
      dialog_present_nobutton<em11>::State lines[4];
      dialogwatcher_end<em11>::State watcherEnd;
      float waitTimer;
      hint_present<em11>::State hint;
      close_fistbump<em11>::State fistbump;
      Word lineCursor;
    } block8;
    frame::TimedBlockWords block9;
    frame::FlagOnlyWords block10;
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

  // event00 block 0: player one arrives: PELLOW, guards, player two in, the breach, DORVA's line
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::em11) && Var(S, em11cameraintro) == 0);
    EVENT_BLOCK(0, 0)
      Var(S, em11cameraintro) = 1;
      WAIT_UNTIL(48, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(49, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(50, frame::SetTerrainGroupHidden(S, R, 33, 1));
      frame::SpawnPlacement(S, unit::em11, Pellow);
      frame::SpawnPlacement(S, unit::em11, 535);
      frame::SpawnPlacement(S, unit::em11, 537);
      frame::SpawnPlacement(S, unit::em11, 536);
      CALL(57, setcameraunitentry<em11>, B.entry, unit::em11, EntryCamera);
      WAIT_TIME(60, 1.0f);
      WAIT_UNTIL(61, WarpToMarker(S, PlayerTwo, InUnit(547)));
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(63, 15.0f);
      frame::StartProcInBackground<stdprocs::breach<em11>>(
          pending, B.breachScene, InUnit(Door), InUnit(Flashbang), InUnit(554), InUnit(555), 25,
          InUnit(552), InUnit(553), 25, 200, unit::em11, breachguard1, showicon1);
      CALL(68, sync_lagging_player<em11>, B.sync, unit::em11);
      S->SetRevealMode(1);
      WAIT_UNTIL(70, frame::SwitchObject(S, Flashbang, true));
      CALL(72, g_letterboxrevealinit<em11>, B.reveal, InUnit(556), InUnit(557), 24);
      WAIT_TIME(73, 60.0f);
      HoldForCutscene(S, PlayerOne);
      HoldPlayer(S, PlayerOne, 0);
      CALL(77, dialog_open<em11>, B.open, "em");
      DIALOGUE_WATCHER(B.watcher, "Em");
      CALL(79, vo_only<em11>, B.line, "vo\\dialog\\em\\DORVA_L02_OBJ_034", vohandle);
      S->RampSoundGroup(MixerMusic, 100, 45);
      CALL(83, dialogwatcher_end<em11>, B.watcherEnd);
      S->ShowText(TextNone);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(86, 30.0f);
      CALL(87, letterbox_end<em11>, B.barsOut);
      S->SetRevealMode(0);
      HoldPlayer(S, PlayerOne, 0);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 0: player one's first tick here puts the engine in its scripted-sequence mode
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, monster_control_stopped) == 0 && PlayerOneInUnit(S, unit::em11));
    NO_WAIT_BLOCK
      Var(S, monster_control_stopped) = 1;
      C->modeFlags |= ModeScriptedSequence;
    END_BLOCK
  }

  // event01 block 1: a player in volume 105 gets the door camera, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em11, 1, 1, 118>(C, R, S, E->block1, 1, unit::em11, 105, DoorCamera);
  }

  // event01 block 2: a player in volume 106 gets the room camera, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em11, 1, 2, 120>(C, R, S, E->block2, 2, unit::em11, 106, RoomCamera);
  }

  // event01 block 3: the players in volume 106 show terrain group 20, the first time only
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(frame::VolumeOccupied(S, R, 106));
    EVENT_BLOCK(1, 3)
      frame::StartProcInBackground<fadein>(pending, B.start);
    END_BLOCK
  }

  // event01 block 4: the door breached (or the debug switch): groups 9, 5 go, flashbang off 10.0 on
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(frame::ObjectAttributeIs(S, Door, AttrUseState, DoorBreached) &&
            Var(S, breach) == 0);
    TRIGGER(Var(S, breachdebugvar) == 1);
    EVENT_BLOCK(1, 4)
      Var(S, breach) = 1;
      WAIT_UNTIL(139, frame::SetTerrainGroupHidden(S, R, 9, 1));
      WAIT_UNTIL(140, frame::SetTerrainGroupHidden(S, R, 5, 1));
      Var(S, breachdebugvar) = 0;
      WAIT_TIME(142, 10.0f);
      WAIT_UNTIL(143, frame::SwitchObject(S, Flashbang, false));
    END_BLOCK
  }

  // event01 block 5: 140.0 after the breach terrain group 20 is hidden for good
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, breach) == 1 && Var(S, fadewall) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, fadewall) = 1;
      WAIT_TIME(153, 140.0f);
      frame::StartProcInBackground<fadeout>(pending, B.start);
    END_BLOCK
  }

  static bool GuardsDown(HostServices* S) {
    for (int32_t guard : Guards) {
      if (!DeadOrGone(S, guard)) return false;
    }
    return true;
  }

  // event01 block 6: breach done, player one here, the three guards down: the device put on PELLOW
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, prephostage) == 0 && Var(S, breach) == 1 && PlayerOneInUnit(S, unit::em11) &&
            GuardsDown(S));
    EVENT_BLOCK(1, 6)
      Var(S, prephostage) = 1;
      Var(S, triggermusicpellowsaved) = 1;
      frame::SpawnPlacement(S, unit::em11, RescueDevice);
      WAIT_TIME(176, 1.0f);
      WAIT_UNTIL(177, frame::AttachObjectToObject(S, RescueDevice, Pellow));
    END_BLOCK
  }

  // event01 block 7: a player used the device: PELLOW is free, the device and terrain group 40 go
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    GameObject* device;
    TRIGGER(Var(S, pellowsaved) == 0 &&
            frame::ObjectAttributeIs(S, RescueDevice, AttrUseState, DeviceUsed));
    EVENT_BLOCK(1, 7)
      Var(S, pellowsaved) = 1;
      WAIT_FOR(186, device = frame::FindObjectOrRecord(S, RescueDevice));
      S->DetachObject(device);
      WAIT_UNTIL(187, frame::RemoveObjectWait(S, unit::em11, RescueDevice));
      WAIT_UNTIL(189, frame::SetTerrainGroupHidden(S, R, 40, 1));
    END_BLOCK
  }

  // event01 block 8: PELLOW free, a player here: the talk, a hint, rescue cash, fist bump to em12
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, pellowsaved) == 1 && Var(S, dialogflag) == 0 &&
            frame::AnyPlayerInUnit(S, unit::em11));
    EVENT_BLOCK(1, 8)
      Var(S, dialogflag) = DialogueRunning;
      CALL(210, dialog_open<em11>, B.open, "em");
      DIALOGUE_WATCHER(B.watcher, "Em");
      DIALOGUE_LINE(214, B.lines[0], 211020, "vo\\dialog\\em\\DORVA_L02_STORY_025");
      DIALOGUE_LINE(216, B.lines[1], 211030, "vo\\dialog\\em\\PELLOW_L02_STORY_009");
      DIALOGUE_LINE(218, B.lines[2], 211040, "vo\\dialog\\em\\KETH_L02_STORY_010");
      DIALOGUE_LINE(220, B.lines[3], 211050, "vo\\dialog\\em\\PELLOW_L02_STORY_010");
      CALL(221, dialogwatcher_end<em11>, B.watcherEnd);
      S->ShowText(TextNone);
      WAIT_TIME(223, 10.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->EndScriptedScene();
      S->ShowText(TextNone);
      CALL(230, hint_present<em11>, B.hint, RescueHint);
      AwardCashToBoth(S, CashHostage, RescueCash);
      Var(S, dialogflag) = DialogueOver;
      WAIT_TIME(235, 30.0f);
      frame::StartProcInBackground<close_fistbump<em11>>(pending, B.fistbump, unit::em11, "em12");
    END_BLOCK
  }

  // event01 block 9: PELLOW found dead is reported at once; 45.0 later the death counts
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, pellydeath) == 0 && ObjectDead(S, Pellow));
    EVENT_BLOCK(1, 9)
      ReportEscortDead(S);
      WAIT_TIME(255, 45.0f);
      Var(S, pellydeath) = 1;
    END_BLOCK
  }

  // event01 block 10: after the breach, PELLOW's counted death fails the mission while he lies dead
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, breach) == 1 && ObjectDead(S, Pellow) && Var(S, pellydeath) == 1);
    NO_WAIT_BLOCK
      FailMission(S);
    END_BLOCK
  }

  // event02 block 0: the unit's music, its second track queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard1) = 1;
      S->RampSoundGroup(MixerMusic, 45, 30);
      MUSIC_CHAIN_STEP(284, Channel1, "MX_EM11_01", 45, 15, 30.0f, "MX_EM11_02", 5);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the rescue device is out: the second track, em6's background queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicpellowsaved) == 1 && Var(S, mxguard2) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<em11, 2, 1, 298, 300>(
        C, R, S, B, mxguard2, {Channel0, "MX_EM11_02", 5, 15, 30.0f, "BG_EM6_01", 60}, 120.0f,
        mxpass2);
  }

  // event02 block 2: once channel 0 is quiet, the background plays and MX_EM5_01 is queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard3) == 0 &&
            Var(S, mxpass2) == 1);
    EVENT_BLOCK(2, 2)
      Var(S, mxguard3) = 1;
      S->RampSoundGroup(MixerGroup16, 60, 30);
      MUSIC_CHAIN_STEP(314, Channel1, "BG_EM6_01", 60, 15, 30.0f, "MX_EM5_01", 5);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em11)
