// zo19, the last unit of chapter 3: the zoo exit after the armoured-vehicle fight of zo18, which
// sends the game here by name. The first player in brings a lagging partner along, the screen
// comes back from black and player one plays a short held animation. Volume 308 starts the exit
// talk of HARDUN, DORVA and KETH; after it the chapter's end is reported and the arms dealer
// opens. Volume 309 ends the chapter: the fist bump, the chapter banner and the "chapterstats"
// screen. The music switches with the fist bump and queues chapter 4's first cue.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO19_VARIABLES(X)                                                                      \
  X(zo19intro, 1649) X(zooexitdialog, 1650) X(vohandle, 1651) X(triggermusicendoflevel, 1652) \
  X(randanim1, 1653) X(statetracker1, 1654) X(music_guard01, 1655) X(mxpass1, 1656)           \
  X(music_guard02, 1657) X(mxpass2, 1658) X(g_camerastate1, 1659) X(g_camerastate2, 1660)     \
  X(shield_attach, 1661) X(breachkaput, 1662) X(rnd_vo, 1663) X(voketh, 1664)                 \
  X(vodorva, 1665) X(vo_guard, 1666) X(sfxalarm, 1667) X(runonce, 1668)                       \
  X(waitingonload, 1669) X(health_checked, 1670) X(play, 1671) X(killwatcher, 1672)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo19, n); }

// The chapter-end reports: the game event carries the chapter's index, the chapter end its code.
inline constexpr int32_t ChapterIndex = 2;
inline constexpr int32_t ChapterEndReport = 10;

struct zo19 {
  static constexpr frame::FixedString name = "zo19";
  UNIT_VARIABLES(ZO19_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<18> pending;

  static constexpr int32_t FistBumpMarker = 1826;
  static constexpr int32_t ExitTalkVolume = 308;
  static constexpr int32_t ChapterEndVolume = 309;
  static constexpr int32_t ArrivalAnimation = 2;
  static constexpr const char* DialogBank = "zo";
  static constexpr const char* WatcherBank = "Zo";

  static constexpr CameraSetup EntryCamera = {InUnit(1827), InUnit(1828), InUnit(1828), 22, 800,
                                              1, 0};

  struct Event01 {
    Word unused;
    EntryCameraWords<zo19> block0;
    struct {
      Word activeFlag;
      sync_lagging_player<zo19>::State sync;
      float waitTimer;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      DialogueStates<zo19, 7> talk;
      float waitTimer;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      fistbump<zo19>::State fistBump;
      float waitTimer;
      Word lineCursor;
    } block3;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event01 event01;
  static inline Event02 event02;

  // event01 block 0: each player's entry camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return EntryCameraBlock<zo19, 1, 0, 43>(C, R, S, E->block0, unit::zo19, EntryCamera);
  }

  // event01 block 1: the first player in: the partner brought along, player one's arrival animation
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo19intro) == 0 && AnyPlayerInUnit(S, unit::zo19));
    EVENT_BLOCK(1, 1)
      Var(S, zo19intro) = 1;
      CALL(57, sync_lagging_player<zo19>, B.sync, unit::zo19);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      S->BeginScriptedScene();
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(64, 1.0f);
      PlayerFaces(S, PlayerOne, PlayerObject(S, PlayerOne), TurnFacing(ArrivalAnimation, 5));
      WAIT_UNTIL(67, !PlayerBusy(S, PlayerOne));
      HoldPlayer(S, PlayerOne, 0);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 2: volume 308: the exit talk, then the chapter's end and the dealer opened
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, ExitTalkVolume) && Var(S, zooexitdialog) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, zooexitdialog) = 1;
      CALL(95, dialog_open<zo19>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(99, B.talk.line[0], 319010, "vo\\dialog\\zo\\HARDUN_L03_STORY_012");
      DIALOGUE_LINE(101, B.talk.line[1], 319020, "vo\\dialog\\zo\\DORVA_L03_STORY_025");
      DIALOGUE_LINE(103, B.talk.line[2], 319030, "vo\\dialog\\zo\\KETH_L03_STORY_019");
      DIALOGUE_LINE(105, B.talk.line[3], 319040, "vo\\dialog\\zo\\DORVA_L03_STORY_022");
      DIALOGUE_LINE(107, B.talk.line[4], 319050, "vo\\dialog\\zo\\HARDUN_L03_STORY_001");
      DIALOGUE_LINE(109, B.talk.line[5], 319060, "vo\\dialog\\zo\\DORVA_L03_STORY_023");
      DIALOGUE_LINE(111, B.talk.line[6], 319070, "vo\\dialog\\zo\\DORVA_L03_OBJ_005");
      CALL(112, dialogwatcher_end<zo19>, B.talk.end);
      CloseDialogueScreen(S);
      WAIT_TIME(115, 5.0f);
      S->ReportGameEvent(ChapterIndex);
      S->ReportChapterEnd(ChapterEndReport);
      WAIT_TIME(120, 45.0f);
      S->EndScriptedScene();
      S->SetDealerAvailable(1);
    END_BLOCK
  }

  // event01 block 3: volume 309: fist bump, chapter banner and statistics, again while fired
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, ChapterEndVolume));
    EVENT_BLOCK(1, 3)
      Var(S, triggermusicendoflevel) = 1;
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(135, fistbump<zo19>, B.fistBump, InUnit(FistBumpMarker), InUnit(1829), InUnit(1830),
           25, InUnit(1827), InUnit(1828), 25, 600, statetracker1, Var(S, randanim1));
      S->ShowChapterBanner(BannerChapterEnd, 1);
      WAIT_TIME(137, 120.0f);
      S->ShowChapterBanner(BannerChapterEnd, 0);
      S->OpenScreen("chapterstats");
    END_BLOCK
  }

  // event02 block 0: the background on arrival, the plane-crash theme queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo19, 2, 0, 160>(
        C, R, S, B, music_guard01, {Channel1, "BG_ZO7_01", 30, 15, 15.0f, "MX_ZO8_01", 5}, mxpass1);
  }

  // event02 block 1: the fist bump: the theme up, chapter 4's first cue queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicendoflevel) == 1 && Var(S, music_guard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<zo19, 2, 1, 174>(
        C, R, S, B, music_guard02, {Channel0, "MX_ZO8_01", 5, 15, 15.0f, "MX_HO1_01", 5}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo19)
