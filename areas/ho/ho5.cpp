// ho5, chapter 4: the room where the players meet QO. They arrive from ho4's harrier scene in the
// dark. Player one's arrival starts wave 2 and pulls a lagging partner in, and runs the
// introduction: both players set on their marks, two letterbox reveals between black fades, then
// QO's talk with KETH and DORVA; afterwards the screen clears, both players are healed and object
// 1996 goes to state 0, and to state 1 600.0 later. QO's death fails the mission at any time.
// The elevator door is readied on the first tick; volume 346 takes the players to ho6 behind a
// black fade. The music chain ends by queuing the elevator's track.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define HO5_VARIABLES(X)                                                                       \
  X(prepunit, 1853) X(drqointro, 1854) X(vohandle, 1855) X(triggermusicend, 1856)             \
  X(qoisdead, 1857) X(open_elevator, 1858) X(warp_away, 1859) X(music_guard01, 1860)          \
  X(mxpass1, 1861) X(music_guard02, 1862) X(mxpass2, 1863) X(music_guard03, 1864)             \
  X(mxpass3, 1865) X(g_camerastate1, 1866) X(g_camerastate2, 1867) X(shield_attach, 1868)     \
  X(breachkaput, 1869) X(rnd_vo, 1870) X(voketh, 1871) X(vodorva, 1872) X(vo_guard, 1873)     \
  X(sfxalarm, 1874) X(runonce, 1875) X(waitingonload, 1876) X(health_checked, 1877)           \
  X(play, 1878) X(killwatcher, 1879)

// A marker of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho5, n); }

inline constexpr int32_t Qo = 1995;
inline constexpr int32_t IntroObject = 1996;  // state 0 after the introduction, 1 later
inline constexpr int32_t ElevatorDoor = 2006;
inline constexpr int32_t ElevatorDoorReady = 3;
inline constexpr int32_t PlayerOneMark = 1992, PlayerTwoMark = 1993;
inline constexpr int32_t ArrivalWave = 2;
inline constexpr int32_t ExitVolume = 346;
inline constexpr int32_t RevealCamera = 0;
inline constexpr int32_t RevealEndBlend = 200;
inline constexpr int32_t DuckedPercent = 50, FullPercent = 100, DuckTime = 30;
inline constexpr float IntroObjectTime = 600.0f;
inline constexpr const char* DialogBank = "ho";
inline constexpr const char* WatcherBank = "Ho";

// The introduction's black fades: to black (Black) and back (Clear) over `duration`.
inline void Black(HostServices* S, int32_t duration) {
  S->FadeScreenLayer(LayerBlack, 100, duration);
}
inline void Clear(HostServices* S, int32_t duration) {
  S->FadeScreenLayer(LayerBlack, 0, duration);
}

struct ho5 {
  static constexpr frame::FixedString name = "ho5";
  UNIT_VARIABLES(HO5_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<18> pending;

  // The room's camera: the entry camera, and the one both reveals hand back to.
  static constexpr CameraSetup EntryCamera = {InUnit(1997), InUnit(1998), InUnit(1998), 25, 100, 1,
                                              60};

  struct Event00 {
    Word unused;
    EntryCameraWords<ho5> block0;
    struct {
      Word activeFlag;
      sync_lagging_player<ho5>::State sync;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<ho5>::State reveal[2];
      g_revealend<ho5>::State revealEnd[2];
      DialogueStates<ho5, 7> talk;
      Word lineCursor;
    } block0;
    frame::FlagOnlyWords block1;
    frame::BlockWords block2;
    frame::TimedBlockWords block3;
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
    return EntryCameraBlock<ho5, 0, 0, 27>(C, R, S, E->block0, unit::ho5, EntryCamera);
  }

  // event00 block 1: player one in: wave 2 starts and a lagging partner is caught up
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, prepunit) == 0 && PlayerOneInUnit(S, unit::ho5));
    EVENT_BLOCK(0, 1)
      Var(S, prepunit) = 1;
      S->StartWave(ArrivalWave);
      CALL(49, sync_lagging_player<ho5>, B.sync, unit::ho5);
    END_BLOCK
  }

  // event01 block 0: player one in: QO's introduction with KETH and DORVA, both players healed
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(PlayerOneInUnit(S, unit::ho5) && Var(S, drqointro) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, drqointro) = 1;
      S->BeginScriptedScene();
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(74, 1.0f);
      WAIT_UNTIL(75, WarpToMarker(S, PlayerOne, InUnit(PlayerOneMark)));
      WAIT_UNTIL(76, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoMark)));
      HoldPlayer(S, PlayerOne, 0);
      Black(S, 10);
      WAIT_TIME(79, 40.0f);
      CALL(81, g_letterboxrevealinit<ho5>, B.reveal[0], InUnit(2001), InUnit(2002), RevealCamera);
      Black(S, 60);
      WAIT_TIME(84, 60.0f);
      Clear(S, 60);
      WAIT_TIME(88, 60.0f);
      Black(S, 20);
      WAIT_TIME(91, 20.0f);
      CALL(92, g_revealend<ho5>, B.revealEnd[0], InUnit(1997), InUnit(1998), InUnit(1998),
           RevealCamera, RevealEndBlend);
      WAIT_TIME(93, 3.0f);
      CALL(94, g_letterboxrevealinit<ho5>, B.reveal[1], InUnit(1999), InUnit(2000), RevealCamera);
      Clear(S, 20);
      WAIT_TIME(96, 20.0f);
      Black(S, 15);
      WAIT_TIME(100, 15.0f);
      Clear(S, 15);
      WAIT_TIME(105, 35.0f);
      Black(S, 30);
      WAIT_TIME(116, 60.0f);
      S->ShowText(TextNone);
      S->OpenScreen(WatcherBank);
      CALL(119, g_revealend<ho5>, B.revealEnd[1], InUnit(1997), InUnit(1998), InUnit(1998),
           RevealCamera, RevealEndBlend);
      WAIT_TIME(120, 3.0f);
      Clear(S, 30);
      S->RampSoundGroup(MixerMusic, DuckedPercent, DuckTime);
      WAIT_TIME(124, 30.0f);
      CALL(126, dialog_open<ho5>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(129, B.talk.line[0], 405010, "vo\\dialog\\ho\\QO_L04_STORY_001");
      DIALOGUE_LINE(133, B.talk.line[1], 405030, "vo\\dialog\\ho\\QO_L04_OBJ_001");
      DIALOGUE_LINE(136, B.talk.line[2], 405040, "vo\\dialog\\ho\\KETH_L04_OBJ_002");
      DIALOGUE_LINE(138, B.talk.line[3], 405050, "vo\\dialog\\ho\\QO_L04_OBJ_002");
      DIALOGUE_LINE(140, B.talk.line[4], 405060, "vo\\dialog\\ho\\DORVA_L04_OBJ_014");
      DIALOGUE_LINE(142, B.talk.line[5], 405070, "vo\\dialog\\ho\\KETH_L04_OBJ_026");
      DIALOGUE_LINE(144, B.talk.line[6], 405080, "vo\\dialog\\ho\\QO_L04_STORY_004");
      CALL(145, dialogwatcher_end<ho5>, B.talk.end);
      S->RampSoundGroup(MixerMusic, FullPercent, DuckTime);
      Var(S, triggermusicend) = 1;
      CloseDialogueScreen(S);
      WAIT_TIME(153, 5.0f);
      S->EndScriptedScene();
      HealPlayer(S, PlayerOne);
      HealPlayer(S, PlayerTwo);
      CYCLE_OBJECT_STATE(IntroObject, 160, 161, 162, IntroObjectTime);
    END_BLOCK
  }

  // event01 block 1: QO dead fails the mission, once
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block1, qoisdead, Qo);
  }

  // event01 block 2: on the first tick: the elevator door readied (state 3)
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, open_elevator) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, open_elevator) = 1;
      WAIT_UNTIL(188, frame::SetObjectState(S, ElevatorDoor, ElevatorDoorReady));
    END_BLOCK
  }

  // event01 block 3: volume 346: black, and on to ho6
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, warp_away) == 0 && VolumeFired(S, R, ExitVolume));
    EVENT_BLOCK(1, 3)
      Var(S, warp_away) = 1;
      S->BeginScriptedScene();
      Black(S, 15);
      WAIT_TIME(199, 15.0f);
      S->GoToUnit("Ho6");
    END_BLOCK
  }

  // event02 block 0: on arrival, the chapter's theme on channel 1, the background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho5, 2, 0, 218>(
        C, R, S, B, music_guard01, {Channel1, "MX_HO1_01", 65, 45, 30.0f, "BG_HO5_01", 30},
        mxpass1);
  }

  // event02 block 1: the talk over: the background on channel 0, queued again on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ho5, 2, 1, 232>(
        C, R, S, B, music_guard02, {Channel0, "BG_HO5_01", 30, 65, 65.0f, "BG_HO5_01", 30},
        mxpass2);
  }

  // event02 block 2: the background on channel 1, the elevator's track queued on channel 0
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, mxpass2) == 1 && Var(S, music_guard03) == 0);
    return frame::MusicChainBody<ho5, 2, 2, 245>(
        C, R, S, B, music_guard03, {Channel1, "BG_HO5_01", 30, 45, 45.0f, "MX_Elevator_01", 5},
        mxpass3);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho5)
