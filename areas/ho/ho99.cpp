// ho99, chapter 4: the story room between the cabinet floor (ho15) and the tank fight (ho16).
// QO waits in the room; if LORM was spared he is brought in too once both players are here.
// Using the talk object plays one of two letterboxed scenes, chosen by the moral choice: spared,
// a hint, the objective reward, QO and DORVA, the cinematic "Ho13_P" and QO and LORM walking
// off; shot, two other opening lines and only QO walks off. Then the arrow marker goes to
// state 0 for 600.0, a cabinet is placed, and pushing it starts the fist bump on to ho16.
// QO's and LORM's deaths fail the mission.
#include <initializer_list>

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
using frame::AnyPlayerInUnit;
using frame::Var;

#define HO99_VARIABLES(X)                                                                    \
  X(unitintro, 2280) X(introlorm, 2281) X(ho99dialog, 2282) X(showarrow, 2283)              \
  X(continue_, 2284, "continue") X(qoisdead, 2285) X(lormisdead, 2286) X(aaa_temp_spawn_lorm, 2287)      \
  X(vohandle, 2288) X(dialogdone, 2289) X(pushingcabinet, 2290) X(music_guard01, 2291)      \
  X(mxpass1, 2292) X(music_guard02, 2293) X(mxpass2, 2294) X(g_camerastate1, 2295)          \
  X(g_camerastate2, 2296) X(shield_attach, 2297) X(breachkaput, 2298) X(rnd_vo, 2299)       \
  X(voketh, 2300) X(vodorva, 2301) X(vo_guard, 2302) X(sfxalarm, 2303) X(runonce, 2304)     \
  X(waitingonload, 2305) X(health_checked, 2306) X(play, 2307) X(killwatcher, 2308)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho99, n); }

inline constexpr int32_t Qo = 2412;
inline constexpr int32_t Lorm = 2416;
inline constexpr int32_t LormFirstMark = 2407, LormSecondMark = 2408;
inline constexpr int32_t QoExit = 2409, LormExit = 2410;
inline constexpr int32_t TalkObject = 2417;
inline constexpr int32_t SceneMarker = 2419;  // where a lagging player joins the scene
inline constexpr int32_t Arrow = 2418;
inline constexpr int32_t Cabinet = 2413;
inline constexpr int32_t SetAtThePush = 2414;  // to state 1 as the cabinet is pushed
inline constexpr int32_t RoomGroup = 30;       // hidden at volume 414, shown at 413
inline constexpr int32_t CabinetGroup = 20;    // hidden once the cabinet is pushed
inline constexpr int32_t NearVolume = 413, FarVolume = 414;
inline constexpr int32_t ElevatorUnit = unit::ho14;  // the arrival test looks there
inline constexpr int32_t LormWithPlayers = 0;        // the story flag of the moral choice
inline constexpr int32_t SceneHint = 8042;
inline constexpr float ObjectiveReward = 50000.0f;
inline constexpr int32_t RevealCamera = 0;
inline constexpr int32_t RevealEndBlend = 200;
inline constexpr int32_t DuckedPercent = 80, FullPercent = 100, DuckTime = 30;
inline constexpr int32_t CinematicHoldTime = 10;
inline constexpr float ArrowTime = 600.0f;
inline constexpr const char* DialogBank = "ho";
inline constexpr const char* WatcherBank = "Ho";
inline constexpr const char* Banter = "vo\\dialog\\Banter\\GRUNT_US_RESPONSE_BACKUP_CONFIDENT01";

// The scenes' black fades: to black (Black) and back (Clear) over 20.
inline void Black(HostServices* S) { S->FadeScreenLayer(LayerBlack, 100, 20); }
inline void Clear(HostServices* S) { S->FadeScreenLayer(LayerBlack, 0, 20); }

struct ho99 {
  static constexpr frame::FixedString name = "ho99";
  UNIT_VARIABLES(HO99_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<44> pending;

  static constexpr CameraSetup CameraSet1 = UnitCamera(unit::ho99, 2420, 2421, 2421, 1, 30);
  static constexpr CameraSetup CameraSet2 = UnitCamera(unit::ho99, 2422, 2423, 2423, 1, 30);

  using GroupHide = signalterraingrouphide<ho99>;
  using GroupUnhide = signalterraingroupunhide<ho99>;

  // The procedures a dialogue scene calls, each in order of first use.
  struct SceneStates {
    dialog_open<ho99>::State open;
    Proc_DialogWatcher_Start<ho99>::State watcher;
    g_letterboxrevealinit<ho99>::State reveal;
    dialog_present_nobutton<ho99>::State line;
    vo_only<ho99>::State banter;
    g_revealend<ho99>::State revealEnd;
    dialogwatcher_end<ho99>::State watcherEnd;
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<ho99> block0;
    struct {
      Word activeFlag;
      open_fistbump<ho99>::State fistBump;
      Word lineCursor;
    } block1;
    frame::FlagOnlyWords block2;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ho99> block0;
    VolumeCameraWords<ho99> block1;
    MonitorCallWords<GroupHide> block2;
    MonitorCallWords<GroupUnhide> block3;
    frame::BlockWords block4;
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<ho99>::State hint;
      warplaggingplayertounitmarker<ho99>::State warp;
      dialog_open<ho99>::State open;
      Proc_DialogWatcher_Start<ho99>::State watcher;
      g_letterboxrevealinit<ho99>::State reveal;
      dialog_present_nobutton<ho99>::State line;
      vo_only<ho99>::State banter;
      g_revealend<ho99>::State revealEnd;
      dialogwatcher_end<ho99>::State watcherEnd;
      dialog_end<ho99>::State cinematic;
      Word lineCursor;
    } block5;
    struct {
      Word activeFlag;
      float waitTimer;
      warplaggingplayertounitmarker<ho99>::State warp;
      SceneStates scene;
      Word lineCursor;
    } block6;
    frame::TimedBlockWords block7;
    frame::BlockWords block8;  // never waits
    struct {
      Word activeFlag;
      close_fistbump<ho99>::State fistbump;
      Word lineCursor;
    } block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  static bool LormSpared(HostServices* S) { return S->GetStoryFlag(LormWithPlayers) == 1; }

  // LORM, once there, sent to his first mark and at once on to his second.
  static bool LormSentToHisMarks(HostServices* S) {
    GameObject* lorm = S->FindObject(Lorm);
    if (lorm == nullptr) return false;
    frame::SendMoveOrder(S, lorm, unit::ho99, LormFirstMark);
    frame::SendMoveOrder(S, lorm, unit::ho99, LormSecondMark);
    return true;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho99, 0, 0, 27>(C, R, S, E->block0, unit::ho99, CameraSet1);
  }

  // event00 block 1: a player still in the elevator unit: the fist bump's arrival closed, once
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitintro) == 0 && AnyPlayerInUnit(S, ElevatorUnit));
    EVENT_BLOCK(0, 1)
      Var(S, unitintro) = 1;
      CALL(39, open_fistbump<ho99>, B.fistBump);
    END_BLOCK
  }

  // event00 block 2: while the room's status reads 1, its scene, LORM and death reports made ready
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(S->GetUnitStatus("Ho99") == 1);
    NO_WAIT_BLOCK
      for (int32_t progress : {introlorm, ho99dialog, showarrow, continue_, qoisdead, lormisdead})
        Var(S, progress) = 0;
    END_BLOCK
  }

  // event01 block 0: a player in volume 413 gets camera state 1 and the camera at 2420 on 2421
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho99, 1, 0, 77>(C, R, S, E->block0, 1, unit::ho99, NearVolume,
                                             CameraSet1);
  }
  // event01 block 1: a player in volume 414 gets camera state 2 and the camera at 2422 on 2423
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho99, 1, 1, 78>(C, R, S, E->block1, 2, unit::ho99, FarVolume,
                                             CameraSet2);
  }

  // event01 block 2: group 30 hidden for a player in volume 414, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho99, 1, 2, 80, GroupHide>(C, R, S, E->block2, unit::ho99, FarVolume,
                                                        InUnit(RoomGroup));
  }
  // event01 block 3: group 30 shown for a player in volume 413, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho99, 1, 3, 81, GroupUnhide>(C, R, S, E->block3, unit::ho99,
                                                          NearVolume, InUnit(RoomGroup));
  }

  // event01 block 4: LORM spared and both players here: he is brought in and walks to his marks
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, introlorm) == 0 && frame::BothPlayersInUnit(S, unit::ho99) && LormSpared(S));
    TRIGGER(Var(S, aaa_temp_spawn_lorm) == 1);
    EVENT_BLOCK(1, 4)
      Var(S, introlorm) = 1;
      frame::SpawnPlacement(S, unit::ho99, Lorm);
      WAIT_UNTIL(99, LormSentToHisMarks(S));
    END_BLOCK
  }

  // event01 block 5: talk object used, LORM spared: QO and DORVA, the cinematic, QO and LORM leave
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, ho99dialog) == 0 && LormSpared(S) &&
            frame::ObjectAttributeIs(S, TalkObject, AttrUseState, 1));
    EVENT_BLOCK(1, 5)
      Var(S, ho99dialog) = 1;
      S->ShowText(TextNone);
      CALL(117, hint_present<ho99>, B.hint, SceneHint);
      AwardCashToBoth(S, CashObjective, ObjectiveReward);
      S->FadeScreenLayer(LayerBars, 100, 30);
      CALL(122, warplaggingplayertounitmarker<ho99>, B.warp, unit::ho99, InUnit(SceneMarker));
      S->BeginScriptedScene();
      CALL(124, dialog_open<ho99>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      Black(S);
      WAIT_TIME(129, 20.0f);
      CALL(130, g_letterboxrevealinit<ho99>, B.reveal, InUnit(2428), InUnit(2429), RevealCamera);
      Clear(S);
      WAIT_TIME(132, 20.0f);
      S->RampSoundGroup(MixerMusic, DuckedPercent, DuckTime);
      DIALOGUE_LINE(136, B.line, 499010, "vo\\dialog\\ho\\QO_L04_OBJ_018");
      DIALOGUE_LINE(138, B.line, 499020, "vo\\dialog\\ho\\DORVA_L04_OBJ_024");
      Black(S);
      WAIT_TIME(142, 20.0f);
      CALL(143, g_letterboxrevealinit<ho99>, B.reveal, InUnit(2430), InUnit(2431), RevealCamera);
      S->ShowText(TextNone);
      S->OpenScreen(WatcherBank);
      Clear(S);
      WAIT_TIME(147, 20.0f);
      CALL(150, vo_only<ho99>, B.banter, Banter, vohandle);
      Black(S);
      WAIT_TIME(154, 20.0f);
      CALL(155, g_revealend<ho99>, B.revealEnd, InUnit(2420), InUnit(2421), InUnit(2421),
           RevealCamera, RevealEndBlend);
      WAIT_TIME(156, 1.0f);
      CALL(157, g_letterboxrevealinit<ho99>, B.reveal, InUnit(2428), InUnit(2429), RevealCamera);
      Clear(S);
      WAIT_TIME(159, 20.0f);
      DIALOGUE_LINE(161, B.line, 499040, "vo\\dialog\\ho\\QO_L04_OBJ_031");
      DIALOGUE_LINE(163, B.line, 499050, "vo\\dialog\\ho\\QO_L04_OBJ_032");
      CALL(164, dialogwatcher_end<ho99>, B.watcherEnd);
      CALL(165, dialog_end<ho99>, B.cinematic, "Ho13_P", CinematicHoldTime);
      CALL(168, g_revealend<ho99>, B.revealEnd, InUnit(2420), InUnit(2421), InUnit(2421),
           RevealCamera, RevealEndBlend);
      WAIT_UNTIL(169, frame::MoveOrder(S, Qo, unit::ho99, QoExit));
      WAIT_TIME(170, 30.0f);
      WAIT_UNTIL(171, frame::MoveOrder(S, Lorm, unit::ho99, LormExit));
      WAIT_TIME(172, 120.0f);
      CloseDialogueScreen(S);
      WAIT_TIME(176, 5.0f);
      Var(S, dialogdone) = 1;
      S->EndScriptedScene();
      S->RampSoundGroup(MixerMusic, FullPercent, DuckTime);
    END_BLOCK
  }

  // event01 block 6: talk object used, LORM shot: QO and DORVA in letterbox, QO walks off
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    auto& T = B.scene;
    TRIGGER(Var(S, ho99dialog) == 0 && S->GetStoryFlag(LormWithPlayers) == 0 &&
            frame::ObjectAttributeIs(S, TalkObject, AttrUseState, 1));
    EVENT_BLOCK(1, 6)
      Var(S, ho99dialog) = 1;
      S->FadeScreenLayer(LayerBars, 100, 30);
      CALL(194, warplaggingplayertounitmarker<ho99>, B.warp, unit::ho99, InUnit(SceneMarker));
      S->BeginScriptedScene();
      CALL(196, dialog_open<ho99>, T.open, DialogBank);
      DIALOGUE_WATCHER(T.watcher, WatcherBank);
      Black(S);
      WAIT_TIME(201, 20.0f);
      CALL(202, g_letterboxrevealinit<ho99>, T.reveal, InUnit(2428), InUnit(2429), RevealCamera);
      Clear(S);
      WAIT_TIME(204, 20.0f);
      S->RampSoundGroup(MixerMusic, DuckedPercent, DuckTime);
      DIALOGUE_LINE(208, T.line, 499060, "vo\\dialog\\ho\\QO_L04_MORAL_006");
      DIALOGUE_LINE(210, T.line, 499070, "vo\\dialog\\ho\\DORVA_L04_MORAL_011");
      Black(S);
      WAIT_TIME(214, 20.0f);
      CALL(215, g_letterboxrevealinit<ho99>, T.reveal, InUnit(2430), InUnit(2431), RevealCamera);
      S->ShowText(TextNone);
      S->OpenScreen(WatcherBank);
      Clear(S);
      WAIT_TIME(219, 20.0f);
      CALL(221, vo_only<ho99>, T.banter, Banter, vohandle);
      Black(S);
      WAIT_TIME(225, 20.0f);
      CALL(226, g_revealend<ho99>, T.revealEnd, InUnit(2420), InUnit(2421), InUnit(2421),
           RevealCamera, RevealEndBlend);
      WAIT_TIME(227, 1.0f);
      CALL(228, g_letterboxrevealinit<ho99>, T.reveal, InUnit(2428), InUnit(2429), RevealCamera);
      Clear(S);
      WAIT_TIME(230, 20.0f);
      DIALOGUE_LINE(232, T.line, 499040, "vo\\dialog\\ho\\QO_L04_OBJ_031");
      DIALOGUE_LINE(234, T.line, 499050, "vo\\dialog\\ho\\QO_L04_OBJ_032");
      CALL(237, dialogwatcher_end<ho99>, T.watcherEnd);
      CALL(238, g_revealend<ho99>, T.revealEnd, InUnit(2420), InUnit(2421), InUnit(2421),
           RevealCamera, RevealEndBlend);
      S->ShowText(TextNone);
      S->EndScriptedScene();
      S->FadeScreenLayer(LayerBars, 0, 30);
      WAIT_UNTIL(242, frame::MoveOrder(S, Qo, unit::ho99, QoExit));
      Var(S, dialogdone) = 1;
      S->RampSoundGroup(MixerMusic, FullPercent, DuckTime);
    END_BLOCK
  }

  // event01 block 7: the scene over: the arrow marker to state 0, and 600.0 later back to 1
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, dialogdone) == 1 && Var(S, showarrow) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, showarrow) = 1;
      CYCLE_OBJECT_STATE(Arrow, 256, 257, 258, ArrowTime);
    END_BLOCK
  }

  // event01 block 8: the scene over: the cabinet is placed
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, dialogdone) == 1 && Var(S, continue_) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, continue_) = 1;
      frame::SpawnPlacement(S, unit::ho99, Cabinet);
    END_BLOCK
  }

  // event01 block 9: the cabinet pushed: the cabinet gone, the fist bump to ho16, group 20 hidden
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(frame::ObjectAttributeIs(S, Cabinet, AttrUseState, 1) &&
            Var(S, pushingcabinet) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, pushingcabinet) = 1;
      WAIT_UNTIL(281, frame::SetObjectState(S, SetAtThePush, 1));
      WAIT_UNTIL(282, frame::RemoveObjectWait(S, unit::ho99, Cabinet));
      frame::StartProcInBackground<close_fistbump<ho99>>(pending, B.fistbump, unit::ho99, "ho16");
      WAIT_UNTIL(284, frame::SetTerrainGroupHidden(S, R, CabinetGroup, 1));
    END_BLOCK
  }

  // event01 block 10: QO (object 2412) dead fails the mission, once
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block10, qoisdead, Qo);
  }
  // event01 block 11: LORM (object 2416) dead fails the mission, once
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block11, lormisdead, Lorm);
  }

  // event02 block 0: on arrival, ho13's theme on channel 0; the background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho99, 2, 0, 330>(
        C, R, S, B, music_guard01, {Channel0, "MX_HO13_01", 5, 15, 30.0f, "BG_HO12_01", 15},
        mxpass1);
  }

  // event02 block 1: the scene over: the background on channel 1, the tank's music queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, dialogdone) == 1 && Var(S, music_guard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ho99, 2, 1, 344>(
        C, R, S, B, music_guard02, {Channel1, "BG_HO12_01", 15, 15, 30.0f, "MX_HO16_01", 5},
        mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho99)
