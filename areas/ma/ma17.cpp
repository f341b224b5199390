// ma17, the last unit of chapter 5: DRAVELK's morality moment. The players arrive by ma99's wipe;
// the first one in brings player two onto player one and two props are attached. Once both are on
// their marks a letterboxed talk plays (player one's button 16 cuts it short); 10.0 after it the
// chapter's moral choice opens: either player presses 18 to spare DRAVELK or 17 to take the cash
// and leave him; the first press wins. The outcome's scene and cinematic lead to the chapter end:
// the reports, the fist bump, the chapter banner and the "chapterstats" screen.
#include <cstddef>

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;

#define MA17_VARIABLES(X)                                                                       \
  X(dependenciesfired, 3178) X(ma17cameraintro, 3179) X(shopvariable, 3180)                    \
  X(dravelkmoralitymoment, 3181) X(ma17dialogflag, 3182) X(testvariable, 3183)                 \
  X(sfxgunshot01, 3184) X(sfxgunshot02, 3185) X(sfxgunshot03, 3186) X(sfxgunshot04, 3187)      \
  X(vohandle, 3188) X(hostinput, 3189) X(clientinput, 3190) X(ma17dialogflaggood, 3191)        \
  X(chooseevil, 3192) X(choosegood, 3193) X(sfxbulletimpact, 3194) X(sfxdravelkpain, 3195)     \
  X(sfxbodyfall01, 3196) X(triggerendmmmusic, 3197) X(ma17dialogflagevil, 3198)                \
  X(triggereoumusicstinger, 3199) X(randanim1, 3200) X(statetracker1, 3201)                    \
  X(mxguard01, 3202) X(mxpass1, 3203) X(mxguard03, 3204) X(mxguard02, 3205) X(mxpass2, 3206)   \
  X(sfxguard01, 3207) X(g_camerastate1, 3208) X(g_camerastate2, 3209) X(shield_attach, 3210)   \
  X(breachkaput, 3211) X(rnd_vo, 3212) X(voketh, 3213) X(vodorva, 3214) X(vo_guard, 3215)      \
  X(sfxalarm, 3216) X(runonce, 3217) X(waitingonload, 3218) X(health_checked, 3219)           \
  X(play, 3220) X(killwatcher, 3221)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma17, n); }

// The chapter-end reports: the game event carries the chapter's index, the chapter end its code.
inline constexpr int32_t ChapterIndex = 4;
inline constexpr int32_t ChapterEndReport = 2;

struct ma17 {
  static constexpr frame::FixedString name = "ma17";
  UNIT_VARIABLES(MA17_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<35> pending;

  static constexpr int32_t Dravelk = 3281;   // spawned by the set-up scene
  static constexpr int32_t Guard = 3282;     // stands in the room; not spawned by the unit
  static constexpr int32_t PlayerProp = 3283;  // attached to player one on arrival
  static constexpr int32_t GuardProp = 3284;   // attached to the guard on arrival
  static constexpr int32_t PointA = 3290, PointB = 3291;  // what the actors turn and move to
  static constexpr int32_t Ma99Leftover = 3269;
  static constexpr int32_t OneMark = 3286, TwoMark = 3287, DravelkMark = 3288;
  static constexpr int32_t FistBumpMarker = 3289;
  static constexpr int32_t ChoiceIndex = 4;
  static constexpr int32_t ChoiceOpen = 99;  // ma17dialogflag: 1 talk, 2 talk over, 99 choice
  static constexpr int32_t TalkRunning = 1, TalkOver = 2;
  static constexpr int32_t TextChoicePrompt = 517170;
  static constexpr int32_t HintLeaveHim = 8053;
  static constexpr float EvilCash = 65000.0f;
  static constexpr int32_t CinematicHoldTime = 10;
  static constexpr int32_t ShownFlag = 0x800;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma17, 3298, 3299, 3299, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<ma17> block0;
    frame::FlagOnlyWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      players_health_check<ma17>::State healthCheck;
      sync_lagging_player<ma17>::State sync;
      float waitTimer;
      g_letterboxrevealinit<ma17>::State reveal;
      Word lineCursor;
    } block0;
    struct {
      Word activeFlag;
      dialog_open<ma17>::State open;
      dialog_present<ma17>::State firstLines[3];
      g_letterboxrevealinit<ma17>::State firstReveal;
      dialog_present<ma17>::State secondLines[3];
      dialog_open<ma17>::State reopen;
      g_letterboxrevealinit<ma17>::State thirdReveal;
      float waitTimer;
      g_letterboxrevealinit<ma17>::State lastReveal;
      Word lineCursor;
    } block1;
    frame::FlagOnlyWords block2;
    frame::TimedBlockWords block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present<ma17>::State lines[4];
      dialog_end<ma17>::State cinematic;
      Word lineCursor;
    } block6;
    struct {  // no timed wait
      Word activeFlag;
      hint_present<ma17>::State hint;
      dialog_open<ma17>::State open;
      dialog_present<ma17>::State lines[5];
      dialog_end<ma17>::State cinematic;
      Word lineCursor;
    } block7;
    struct {  // never waits
      Word activeFlag;
      letterbox_end<ma17>::State barsOut;
    } block8;
    struct {
      Word activeFlag;
      float waitTimer;
      fistbump<ma17>::State fistBump;
      Word lineCursor;
    } block9;
  };
  // The timers of the set-up scene and the talk come after the calls made before their first wait.
  static_assert(offsetof(Event01, block0.reveal) - offsetof(Event01, block0.waitTimer) == 4);
  static_assert(offsetof(Event01, block1.lastReveal) - offsetof(Event01, block1.waitTimer) == 4);
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::FlagOnlyWords block1;
    frame::BlockWords block2;
    frame::FlagOnlyWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // Bit 0x800 of object n's flags set or cleared, once the object exists (the other bits kept).
  static bool MarkShown(HostServices* S, int32_t n, bool shown) {
    GameObject* o = S->FindObject(n);
    if (o == nullptr) return false;
    if (shown) {
      o->objectFlags |= ShownFlag;
    } else {
      o->objectFlags &= ~static_cast<uint32_t>(ShownFlag);
    }
    return true;
  }

  // Either player presses `button` while the choice is open, this side has not finished and the
  // other side has not begun.
  static bool Picks(HostServices* S, int32_t finished, int32_t otherBegun, int32_t playerIndex,
                    int32_t button) {
    return Var(S, ma17dialogflag) == ChoiceOpen && Var(S, finished) == 0 &&
           Var(S, otherBegun) == 0 && S->IsButtonPressed(playerIndex, button) != 0;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma17, 0, 0, 33>(C, R, S, E->block0, unit::ma17, EntryCamera);
  }

  // event00 block 1: a once-flag and nothing else
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    return frame::OnceFlagBlock(S, E->block1, true, dependenciesfired);
  }

  // event00 block 2: the first player in: black, player two onto player one, the props shown
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, ma17cameraintro) == 0 && AnyPlayerInUnit(S, unit::ma17));
    EVENT_BLOCK(0, 2)
      S->FadeScreenLayer(LayerBlack, 100, 1);
      S->BeginScriptedScene();
      WAIT_TIME(78, 5.0f);
      frame::MarkPlayerOne(S);
      WAIT_UNTIL(79, PartnerWarpedToLeader(S, PlayerOne));
      frame::SpawnPlacement(S, unit::ma17, PlayerProp);
      WAIT_UNTIL(83, frame::AttachObjectToMount(S, PlayerProp, S->GetPlayerOne()->objectNumber, -7));
      WAIT_UNTIL(84, MarkShown(S, PlayerProp, true));
      frame::SpawnPlacement(S, unit::ma17, GuardProp);
      WAIT_UNTIL(87, frame::AttachObjectToMount(S, GuardProp, Guard, -5));
      WAIT_UNTIL(88, MarkShown(S, GuardProp, true));
      S->SetDealerAvailable(1);
      Var(S, shopvariable) = 0;
      Var(S, ma17cameraintro) = 1;
    END_BLOCK
  }

  // event01 block 0: the set-up scene: everyone on their marks, the first shot, the talk opens
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, dravelkmoralitymoment) == 0 && Var(S, ma17cameraintro) == 1 &&
            PlayerOneInUnit(S, unit::ma17));
    TRIGGER(Var(S, dravelkmoralitymoment) == 0 && Var(S, ma17cameraintro) == 1 &&
            PlayerTwoInUnit(S, unit::ma17));
    EVENT_BLOCK(1, 0)
      Var(S, dravelkmoralitymoment) = 1;
      C->modeFlags |= ModeScriptedSequence;
      LinkPlayerTwo(S, 0);
      frame::StartProcInBackground<players_health_check<ma17>>(pending, B.healthCheck);
      WAIT_UNTIL(132, frame::RemoveObjectWait(S, unit::ma99, Ma99Leftover));
      HoldPlayer(S, PlayerOne, 1);
      C->modeFlags |= ModeScriptedSequence;
      CALL(137, sync_lagging_player<ma17>, B.sync, unit::ma17);
      frame::SpawnPlacement(S, unit::ma17, Dravelk);
      WAIT_UNTIL(141, frame::ObjectFacesObject(S, Guard, PointA, TurnFacing(1, 5, 2)));
      WAIT_UNTIL(142, WarpToMarker(S, PlayerOne, InUnit(OneMark)));
      WAIT_UNTIL(143, WarpToMarker(S, PlayerTwo, InUnit(TwoMark)));
      frame::CopyPlacementPosition(S, unit::ma17, DravelkMark);
      WAIT_UNTIL(144, frame::ObjectWarpInto(S, Dravelk, unit::ma17));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::ma17, OneMark);
      frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::ma17, TwoMark);
      frame::TurnToPlacement(S, S->FindObject(Dravelk), unit::ma17, DravelkMark);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(150, 1.0f);
      S->BeginScriptedScene();
      WAIT_UNTIL(154, MarkShown(S, PlayerProp, false));
      CALL(156, g_letterboxrevealinit<ma17>, B.reveal, InUnit(3298), InUnit(3299), 0);
      S->SetRevealMode(1);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(160, 20.0f);
      S->FadeScreenLayer(LayerBars, 100, 1);
      WAIT_TIME(167, 45.0f);
      Var(S, ma17dialogflag) = TalkRunning;
    END_BLOCK
  }

  // event01 block 1: the talk: six lines over two letterbox shots, two more shots through black
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ma17dialogflag) == TalkRunning && Var(S, testvariable) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, testvariable) = 1;
      Var(S, sfxgunshot01) = S->CreateSound(1223, R->ownerHandle);
      Var(S, sfxgunshot02) = S->CreateSound(415, R->ownerHandle);
      Var(S, sfxgunshot03) = S->CreateSound(415, R->ownerHandle);
      Var(S, sfxgunshot04) = S->CreateSound(415, R->ownerHandle);
      CALL(182, dialog_open<ma17>, B.open, "ma");
      DIALOGUE_LINE(184, B.firstLines[0], 517010, "vo\\dialog\\ma\\DRAVELK_L05_MORAL_002");
      DIALOGUE_LINE(188, B.firstLines[1], 517020, "vo\\dialog\\ma\\DORVA_L05_MORAL_002");
      DIALOGUE_LINE(190, B.firstLines[2], 517030, "vo\\dialog\\ma\\KETH_L05_MORAL_002");
      CALL(192, g_letterboxrevealinit<ma17>, B.firstReveal, InUnit(3300), InUnit(3301), 0);
      DIALOGUE_LINE(194, B.secondLines[0], 517040, "vo\\dialog\\ma\\DRAVELK_L05_MORAL_003");
      DIALOGUE_LINE(196, B.secondLines[1], 517050, "vo\\dialog\\ma\\KETH_L05_MORAL_003");
      DIALOGUE_LINE(198, B.secondLines[2], 517060, "vo\\dialog\\ma\\DRAVELK_L05_MORAL_004");
      S->ShowText(TextNone);
      CALL(200, dialog_open<ma17>, B.reopen, "ma");
      CALL(201, g_letterboxrevealinit<ma17>, B.thirdReveal, InUnit(3302), InUnit(3303), 0);
      WAIT_TIME(202, 60.0f);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(205, 20.0f);
      CALL(206, g_letterboxrevealinit<ma17>, B.lastReveal, InUnit(3304), InUnit(3305), 0);
      WAIT_TIME(207, 10.0f);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(209, 20.0f);
      Var(S, ma17dialogflag) = TalkOver;
    END_BLOCK
  }

  // event01 block 2: player one's button 16 during the talk: the voice stopped, talk counted over
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, dravelkmoralitymoment) == 1 && Var(S, ma17dialogflag) == TalkRunning &&
            S->IsButtonPressed(ButtonPlayerOne, ButtonCutVoice) != 0);
    NO_WAIT_BLOCK
      StopLine<ma17>(S, vohandle);
      Var(S, ma17dialogflag) = TalkOver;
    END_BLOCK
  }

  // event01 block 3: the talk over: 10.0 later the prompt, and the choice open
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, ma17dialogflag) == TalkOver && Var(S, dravelkmoralitymoment) == 1);
    EVENT_BLOCK(1, 3)
      WAIT_TIME(236, 10.0f);
      S->ShowText(TextChoicePrompt);
      Var(S, ma17dialogflag) = ChoiceOpen;
    END_BLOCK
  }

  // event01 block 4: player one's first press of a choice button while the choice is open
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return frame::ChoiceInputBlock(S, E->block4, ma17dialogflag, ChoiceOpen, ButtonPlayerOne,
                                   hostinput);
  }
  // event01 block 5: player two's first press of a choice button while the choice is open
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::ChoiceInputBlock(S, E->block5, ma17dialogflag, ChoiceOpen, ButtonPlayerTwo,
                                   clientinput);
  }

  // event01 block 6: DRAVELK spared: choice 4 recorded good, the scene of the shot, the cinematic
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Picks(S, ma17dialogflaggood, chooseevil, ButtonPlayerOne, ButtonGood));
    TRIGGER(Picks(S, ma17dialogflaggood, chooseevil, ButtonPlayerTwo, ButtonGood));
    EVENT_BLOCK(1, 6)
      S->RecordChoice(ChoiceIndex, ChoiceGood);
      Var(S, choosegood) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(288, 20.0f);
      S->ShowText(TextNone);
      HoldForCutscene(S, PlayerOne);
      S->BeginPairedAnimation();
      WAIT_UNTIL(294, frame::ObjectMovesToObject(S, Dravelk, PointB, -1));
      WAIT_UNTIL(295, frame::ObjectMovesToObject(S, Guard, PointA, -2));
      WAIT_UNTIL(296, PlayerMovesToObject(S, PlayerOne, PointB, -1));
      WAIT_UNTIL(297, PlayerMovesToObject(S, PlayerTwo, PointA, -1));
      WAIT_UNTIL(298, PlayerFacesObject(S, PlayerOne, PointB, TurnFacing(3, 1)));
      S->FadeScreenLayer(LayerBlack, 0, 10);
      WAIT_UNTIL(302, PlayerFacesObject(S, PlayerTwo, PointB, TurnFacing(2, 1)));
      WAIT_UNTIL(303, frame::ObjectFacesObject(S, Dravelk, PointB, TurnFacing(0, 1)));
      WAIT_UNTIL(304, frame::ObjectFacesObject(S, Guard, PointA, TurnFacing(1, 1)));
      WAIT_TIME(306, 16.0f);
      WAIT_UNTIL(309, frame::ObjectTurnsInPlace(S, PlayerProp, TurnFacing(1, 1)));
      WAIT_TIME(312, 3.0f);
      S->PlaySound(Var(S, sfxbulletimpact), 0);
      WAIT_TIME(314, 5.0f);
      S->PlaySound(Var(S, sfxdravelkpain), 0);
      WAIT_TIME(316, 12.0f);
      S->PlaySound(Var(S, sfxbodyfall01), 0);
      WAIT_TIME(319, 30.0f);
      WAIT_UNTIL(322, PlayerFacesObject(S, PlayerOne, PointB, TurnFacing(7, 5, 2)));
      WAIT_UNTIL(323, PlayerFacesObject(S, PlayerTwo, PointB, TurnFacing(6, 5, 2)));
      WAIT_UNTIL(324, frame::ObjectFacesObject(S, Dravelk, PointB, TurnFacing(4, 5, 2)));
      WAIT_UNTIL(325, frame::ObjectFacesObject(S, Guard, PointA, TurnFacing(5, 5, 2)));
      WAIT_TIME(326, 20.0f);
      WAIT_TIME(329, 1.0f);
      S->OpenScreen("ma");
      WAIT_TIME(333, 20.0f);
      DIALOGUE_LINE(334, B.lines[0], 517070, "vo\\dialog\\ma\\DORVA_L05_MORAL_005");
      DIALOGUE_LINE(336, B.lines[1], 517090, "vo\\dialog\\ma\\DRAVELK_L05_MORAL_007");
      DIALOGUE_LINE(338, B.lines[2], 517100, "vo\\dialog\\ma\\DORVA_L05_MORAL_008");
      WAIT_TIME(340, 20.0f);
      S->ShowText(TextNone);
      WAIT_UNTIL(344, PlayerFacesObject(S, PlayerOne, PointB, TurnFacing(11, 5)));
      WAIT_UNTIL(345, PlayerFacesObject(S, PlayerTwo, PointA, TurnFacing(10, 5)));
      WAIT_UNTIL(346, frame::ObjectFacesObject(S, Dravelk, PointB, TurnFacing(8, 5)));
      WAIT_UNTIL(347, frame::ObjectFacesObject(S, Guard, PointB, TurnFacing(9, 5)));
      WAIT_TIME(354, 90.0f);
      WAIT_UNTIL(357, PlayerFacesObject(S, PlayerOne, PointB, TurnFacing(15, 5, 2)));
      WAIT_UNTIL(358, PlayerFacesObject(S, PlayerTwo, PointA, TurnFacing(14, 5, 2)));
      WAIT_UNTIL(359, frame::ObjectFacesObject(S, Dravelk, PointB, TurnFacing(12, 5, 2)));
      WAIT_UNTIL(360, frame::ObjectFacesObject(S, Guard, PointB, TurnFacing(13, 5, 2)));
      WAIT_TIME(362, 15.0f);
      WAIT_TIME(365, 1.0f);
      S->OpenScreen("ma");
      DIALOGUE_LINE(367, B.lines[3], 517110, "vo\\dialog\\ma\\DORVA_L05_MORAL_007");
      WAIT_TIME(368, 20.0f);
      S->ShowText(TextNone);
      WAIT_TIME(371, 10.0f);
      WAIT_UNTIL(374, PlayerFacesObject(S, PlayerOne, PointB, TurnFacing(19, 5)));
      WAIT_UNTIL(375, PlayerFacesObject(S, PlayerTwo, PointB, TurnFacing(18, 5)));
      WAIT_UNTIL(376, frame::ObjectFacesObject(S, Dravelk, PointB, TurnFacing(16, 5)));
      WAIT_UNTIL(377, frame::ObjectFacesObject(S, Guard, PointB, TurnFacing(17, 5)));
      WAIT_TIME(378, 55.0f);
      WAIT_UNTIL(381, frame::RemoveObjectWait(S, unit::ma17, PlayerProp));
      WAIT_UNTIL(382, MarkShown(S, GuardProp, false));
      WAIT_TIME(384, 30.0f);
      WAIT_UNTIL(386, frame::ObjectTurnsInPlace(S, GuardProp, TurnFacing(1, 1)));
      WAIT_TIME(390, 90.0f);
      Var(S, triggerendmmmusic) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(393, 20.0f);
      S->EndPairedAnimation();
      HoldPlayer(S, PlayerOne, 0);
      S->BeginScriptedScene();
      CALL(397, dialog_end<ma17>, B.cinematic, "Ma17_P", CinematicHoldTime);
      Var(S, ma17dialogflaggood) = 1;
    END_BLOCK
  }

  // event01 block 7: DRAVELK left: choice 4 evil, the hint, cash, five lines and the cinematic
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Picks(S, ma17dialogflagevil, choosegood, ButtonPlayerOne, ButtonEvil));
    TRIGGER(Picks(S, ma17dialogflagevil, choosegood, ButtonPlayerTwo, ButtonEvil));
    EVENT_BLOCK(1, 7)
      S->RecordChoice(ChoiceIndex, ChoiceEvil);
      Var(S, chooseevil) = 1;
      S->ShowText(TextNone);
      // The script also passes a hold of 60 here; the hint procedure takes only the hint and
      // holds every hint alike, so the 60 goes nowhere.
      CALL(425, hint_present<ma17>, B.hint, HintLeaveHim);
      CALL(426, dialog_open<ma17>, B.open, "ma");
      AwardCashToBoth(S, CashObjective, EvilCash);
      DIALOGUE_LINE(429, B.lines[0], 517120, "vo\\dialog\\ma\\KETH_L05_MORAL_004");
      DIALOGUE_LINE(431, B.lines[1], 517130, "vo\\dialog\\ma\\DORVA_L05_MORAL_003");
      DIALOGUE_LINE(433, B.lines[2], 517140, "vo\\dialog\\ma\\KETH_L05_MORAL_006");
      DIALOGUE_LINE(435, B.lines[3], 517150, "vo\\dialog\\ma\\DRAVELK_L05_MORAL_005");
      DIALOGUE_LINE(437, B.lines[4], 517160, "vo\\dialog\\ma\\DORVA_L05_MORAL_004");
      CALL(439, dialog_end<ma17>, B.cinematic, "Ma17_N", CinematicHoldTime);
      Var(S, ma17dialogflagevil) = 1;
    END_BLOCK
  }

  // event01 block 8: an outcome over: the bars out, player two linked, the chapter end; every tick
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, ma17dialogflagevil) == 1);
    TRIGGER(Var(S, ma17dialogflaggood) == 1);
    NO_WAIT_BLOCK
      S->ShowText(TextNone);
      frame::StartProcInBackground<letterbox_end<ma17>>(pending, B.barsOut);
      LinkPlayerTwo(S, 1);
      Var(S, shopvariable) = 1;
    END_BLOCK
  }

  // event01 block 9: the chapter end: reports, fist bump, banner, statistics; while shopvariable 1
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, shopvariable) == 1);
    EVENT_BLOCK(1, 9)
      S->ReportGameEvent(ChapterIndex);
      S->ReportChapterEnd(ChapterEndReport);
      WAIT_TIME(468, 45.0f);
      Var(S, triggereoumusicstinger) = 1;
      Var(S, triggerendmmmusic) = 1;
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(474, fistbump<ma17>, B.fistBump, InUnit(FistBumpMarker), InUnit(3296), InUnit(3297),
           25, InUnit(3296), InUnit(3297), 25, 600, statetracker1, Var(S, randanim1));
      S->BeginScriptedScene();
      S->ShowChapterBanner(BannerChapterEnd, 1);
      WAIT_TIME(478, 100.0f);
      S->ShowChapterBanner(BannerChapterEnd, 0);
      S->FadeScreenLayer(LayerBlack, 100, 30);
      WAIT_TIME(484, 30.0f);
      S->OpenScreen("chapterstats");
      S->SetRevealMode(0);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event02 block 0: on arrival the music group lowered, ma7's theme, ma1's cue queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      S->RampSoundGroup(MixerMusic, 65, 30);
      S->RampSoundGroup(16, 100, 30);
      Var(S, mxguard01) = 1;
      MUSIC_CHAIN_STEP(508, Channel0, "MX_MA7_01", 45, 45, 60.0f, "MX_MA1_03", 5);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the good outcome's end or the chapter end: the theme out
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggerendmmmusic) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass1) == 1);
    NO_WAIT_BLOCK
      Var(S, mxguard03) = 1;
      frame::StopMusic(S, Channel0, 30);
    END_BLOCK
  }

  // event02 block 2: the chapter end: the music group up, ma1's cue on, the theme out
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggereoumusicstinger) == 1 && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 2)
      S->RampSoundGroup(MixerMusic, 100, 10);
      Var(S, mxguard02) = 1;
      frame::PlayMusic(S, Channel1, "MX_MA1_03", 5);
      frame::StopMusic(S, Channel0, 30);
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  // event02 block 3: on arrival, the three sounds of the good outcome made
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    NO_WAIT_BLOCK
      Var(S, sfxguard01) = 1;
      Var(S, sfxdravelkpain) = S->CreateSound(2009, R->ownerHandle);
      Var(S, sfxbulletimpact) = S->CreateSound(2010, R->ownerHandle);
      Var(S, sfxbodyfall01) = S->CreateSound(67, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma17)
