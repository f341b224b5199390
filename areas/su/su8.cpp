// su8, chapter 1: the instructor's moral choice (choice 0). KX, sent on by su7, meets the
// players behind volume 751 for a long talk in a letterbox; then either player standing in the
// unit chooses: button 18 lets KX walk off (the good side, "Su8_P"), button 17 has him killed
// on the animation prop (the evil side, "Su8_N", with a cash reward). Either side fades out and
// sends the players on to su9. KX dying on his own fails the mission.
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
using frame::PlayerOneInUnit;
using frame::Var;

#define SU8_VARIABLES(X)                                                                       \
  X(su8cameraintro, 3941) X(kxmoralitymoment, 3942) X(dialogflag, 3943) X(vohandle, 3944)      \
  X(su8dialogflag, 3945) X(hostinput, 3946) X(clientinput, 3947) X(dialogflaggood, 3948)       \
  X(mmdone, 3949) X(triggermusicend, 3950) X(triggerlevelmove, 3951) X(dialogflagevil, 3952)  \
  X(animstart, 3953) X(animationplayed, 3954) X(animfinished, 3955) X(otherdialog, 3956)      \
  X(kxisdead, 3957) X(fadetosu9, 3958) X(mxguard01, 3959) X(mxpass1, 3960) X(mxguard02, 3961) \
  X(mxpass2, 3962) X(g_camerastate1, 3963) X(g_camerastate2, 3964) X(shield_attach, 3965)     \
  X(breachkaput, 3966) X(rnd_vo, 3967) X(voketh, 3968) X(vodorva, 3969) X(vo_guard, 3970)     \
  X(sfxalarm, 3971) X(runonce, 3972) X(waitingonload, 3973) X(health_checked, 3974)           \
  X(play, 3975) X(killwatcher, 3976)

// The stages of the choice in dialogflag.
inline constexpr int32_t TalkOver = 3;
inline constexpr int32_t PromptShown = 99;

inline constexpr int32_t TextChoicePrompt = 108240;
inline constexpr int32_t HintAfterEvil = 8012;
inline constexpr float EvilReward = 35000.0f;
inline constexpr int32_t CinematicHoldTime = 10;

// su7's KX, KX here, and the prop the evil side plays its animations on.
inline constexpr int32_t Su7Kx = 4000;
inline constexpr int32_t Kx = 4040;
inline constexpr int32_t AnimationProp = 4048;
inline constexpr int16_t KxMount = -1;
inline constexpr int16_t PlayersMount = -2;
inline constexpr int32_t PlayerOneMarker = 4043;  // where the players stand before KX
inline constexpr int32_t PlayerTwoMarker = 4044;

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::su8, n); }

struct su8 {
  static constexpr frame::FixedString name = "su8";
  UNIT_VARIABLES(SU8_VARIABLES);
  static inline frame::PendingProcList<40> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::su8, 4049, 4052, 4050, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<su8> block0;
    frame::BlockWords block1;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<su8>::State sync;
      players_health_check<su8>::State healthCheck;
      g_letterboxrevealinit<su8>::State firstReveal;
      dialog_open<su8>::State open;
      dialog_present<su8>::State firstLines[3];
      g_letterboxrevealinit<su8>::State secondReveal;
      dialog_present<su8>::State middleLines[4];
      g_letterboxrevealinit<su8>::State thirdReveal;
      dialog_present<su8>::State lastLines[3];
      Word lineCursor;
    } block2;
    frame::FlagOnlyWords block3;
    frame::TimedBlockWords block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    struct {
      Word activeFlag;
      dialog_present<su8>::State lines[7];
      float waitTimer;
      dialog_end<su8>::State cinematic;
      dialog_open<su8>::State open;
      dialog_present<su8>::State closingLines[2];
      dialogwatcher_end<su8>::State watcherEnd;
      g_revealend<su8>::State revealEnd;
      Word lineCursor;
    } block7;
    frame::TimedBlockWords block8;
    frame::BlockWords block9;
    frame::BlockWords block10;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_end<su8>::State cinematic;
      dialog_open<su8>::State open;
      dialog_present<su8>::State lines[4];
      g_revealend<su8>::State revealEnd;
      hint_present<su8>::State hint;
      Word lineCursor;
    } block11;
    frame::FlagOnlyWords block12;
    frame::TimedBlockWords block13;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;

  // A player's choice button, pressed after the prompt while that player stands in the unit and
  // before either side has started.
  static bool Chooses(HostServices* S, int32_t outcomeFlag, int32_t playerIndex, int32_t button) {
    return Var(S, dialogflag) == PromptShown && Var(S, outcomeFlag) == 0 &&
           S->IsButtonPressed(playerIndex, button) != 0 &&
           frame::ButtonPlayerInUnit(S, playerIndex, unit::su8) && Var(S, mmdone) == 0;
  }

  // Both players turned like their markers.
  static void TurnPlayersLikeTheirMarkers(HostServices* S) {
    frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::su8, PlayerOneMarker);
    frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::su8, PlayerTwoMarker);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su8, 0, 0, 29>(C, R, S, E->block0, unit::su8, EntryCamera);
  }

  // event00 block 1: the first player in: su7's KX goes, this unit's KX comes
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su8cameraintro) == 0 && AnyPlayerInUnit(S, unit::su8));
    EVENT_BLOCK(0, 1)
      Var(S, su8cameraintro) = 1;
      WAIT_UNTIL(44, frame::RemoveObjectWait(S, unit::su7, Su7Kx));
      frame::SpawnPlacement(S, unit::su8, Kx);
    END_BLOCK
  }

  // event00 block 2: volume 751: the players placed before KX, the talk under three shots
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    GameObject* instructor;
    TRIGGER(frame::VolumeFired(S, R, 751) && Var(S, kxmoralitymoment) == 0);
    EVENT_BLOCK(0, 2)
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(90, 20.0f);
      CALL(92, sync_lagging_player<su8>, B.sync, unit::su8);
      frame::StartProcInBackground<players_health_check<su8>>(pending, B.healthCheck);
      CALL(95, g_letterboxrevealinit<su8>, B.firstReveal, InUnit(4055), InUnit(4056), 0);
      S->BeginScriptedScene();
      WAIT_UNTIL(99, WarpToMarker(S, PlayerOne, InUnit(PlayerOneMarker)));
      WAIT_UNTIL(100, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoMarker)));
      TurnPlayersLikeTheirMarkers(S);
      WAIT_FOR(105, instructor = S->FindObject(Kx));
      frame::TurnToPlacement(S, instructor, unit::su8, 4045);
      Var(S, kxmoralitymoment) = 1;
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(109, 20.0f);
      S->RampSoundGroup(MixerMusic, 50, 30);
      CALL(113, dialog_open<su8>, B.open, "Rt");
      DIALOGUE_LINE(116, B.firstLines[0], 108010, "vo\\dialog\\su\\KX_L01_MORAL_001");
      DIALOGUE_LINE(118, B.firstLines[1], 108020, "vo\\dialog\\su\\KX_L01_MORAL_002");
      DIALOGUE_LINE(120, B.firstLines[2], 108030, "vo\\dialog\\su\\DORVA_L01_MORAL_001");
      WAIT_UNTIL(122, frame::MoveOrder(S, Kx, unit::su8, 4046));
      CALL(123, g_letterboxrevealinit<su8>, B.secondReveal, InUnit(4059), InUnit(4060), 0);
      WAIT_TIME(124, 60.0f);
      DIALOGUE_LINE(126, B.middleLines[0], 108040, "vo\\dialog\\su\\PELLOW_L01_MORAL_001");
      DIALOGUE_LINE(128, B.middleLines[1], 108050, "vo\\dialog\\su\\KETH_L01_MORAL_001");
      DIALOGUE_LINE(130, B.middleLines[2], 108060, "vo\\dialog\\su\\PELLOW_L01_MORAL_002");
      DIALOGUE_LINE(132, B.middleLines[3], 108070, "vo\\dialog\\su\\KETH_L01_MORAL_003");
      WAIT_UNTIL(134, frame::MoveOrder(S, Kx, unit::su8, 4047));
      CALL(135, g_letterboxrevealinit<su8>, B.thirdReveal, InUnit(4057), InUnit(4058), 0);
      WAIT_TIME(136, 60.0f);
      WAIT_FOR(137, instructor = S->FindObject(Kx));
      frame::TurnToPlacement(S, instructor, unit::su8, 4045);
      DIALOGUE_LINE(139, B.lastLines[0], 108080, "vo\\dialog\\su\\KX_L01_MORAL_003");
      DIALOGUE_LINE(141, B.lastLines[1], 108090, "vo\\dialog\\su\\KX_L01_MORAL_004");
      DIALOGUE_LINE(143, B.lastLines[2], 108100, "vo\\dialog\\su\\KETH_L01_MORAL_009");
      Var(S, dialogflag) = TalkOver;
    END_BLOCK
  }

  // event00 block 3: player one's voice-cut button ends the talk at once
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    // Armed only if the engine puts 1 into dialogflag, which nothing in the unit does.
    TRIGGER(Var(S, dialogflag) == 1 && S->IsButtonPressed(ButtonPlayerOne, ButtonCutVoice) != 0 &&
            PlayerOneInUnit(S, unit::su8));
    NO_WAIT_BLOCK
      StopLine<su8>(S, vohandle);
      Var(S, dialogflag) = TalkOver;
    END_BLOCK
  }

  // event00 block 4: the talk over and player one in the unit: the choice prompt after a pause
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, dialogflag) == TalkOver && PlayerOneInUnit(S, unit::su8));
    EVENT_BLOCK(0, 4)
      WAIT_TIME(170, 10.0f);
      S->ShowText(TextChoicePrompt);
      Var(S, dialogflag) = PromptShown;
    END_BLOCK
  }

  // event00 block 5: player one's first press of a choice button after the prompt is noted
  static int32_t event00_block5(SCRIPT_ARGS, Event00* E) {
    return frame::ChoiceInputBlock(S, E->block5, dialogflag, PromptShown, ButtonPlayerOne,
                                   hostinput);
  }

  // event00 block 6: player two's first press of a choice button after the prompt is noted
  static int32_t event00_block6(SCRIPT_ARGS, Event00* E) {
    return frame::ChoiceInputBlock(S, E->block6, dialogflag, PromptShown, ButtonPlayerTwo,
                                   clientinput);
  }

  // event00 block 7: the good side: the players talk KX round, the cinematic, choice 0 good
  static int32_t event00_block7(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block7;
    TRIGGER(Chooses(S, dialogflaggood, ButtonPlayerOne, ButtonGood));
    TRIGGER(Chooses(S, dialogflaggood, ButtonPlayerTwo, ButtonGood));
    EVENT_BLOCK(0, 7)
      Var(S, mmdone) = 1;
      DIALOGUE_LINE(224, B.lines[0], 108110, "vo\\dialog\\su\\DORVA_L01_MORAL_003");
      DIALOGUE_LINE(226, B.lines[1], 108120, "vo\\dialog\\su\\PELLOW_L01_MORAL_005");
      DIALOGUE_LINE(228, B.lines[2], 108130, "vo\\dialog\\su\\DORVA_L01_MORAL_004");
      DIALOGUE_LINE(230, B.lines[3], 108140, "vo\\dialog\\su\\PELLOW_L01_MORAL_006");
      DIALOGUE_LINE(232, B.lines[4], 108150, "vo\\dialog\\su\\DORVA_L01_MORAL_005");
      DIALOGUE_LINE(234, B.lines[5], 108160, "vo\\dialog\\su\\KETH_L01_MORAL_004");
      DIALOGUE_LINE(236, B.lines[6], 108170, "vo\\dialog\\su\\KX_L01_MORAL_007");
      WAIT_UNTIL(238, frame::MoveOrder(S, Kx, unit::su8, 4038));
      WAIT_TIME(239, 60.0f);
      CALL(240, dialog_end<su8>, B.cinematic, "Su8_P", CinematicHoldTime);
      CALL(241, dialog_open<su8>, B.open, "Rt");
      DIALOGUE_LINE(242, B.closingLines[0], 108180, "vo\\dialog\\su\\DORVA_L01_MORAL_007");
      DIALOGUE_LINE(244, B.closingLines[1], 108190, "vo\\dialog\\su\\KETH_L01_MORAL_008");
      WAIT_UNTIL(245, frame::RemoveObjectWait(S, unit::su8, Kx));
      CALL(246, dialogwatcher_end<su8>, B.watcherEnd);
      CALL(247, g_revealend<su8>, B.revealEnd, InUnit(4049), InUnit(4050), InUnit(4050), 0, 200);
      Var(S, triggermusicend) = 1;
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->RampSoundGroup(MixerMusic, 100, 30);
      S->RecordChoice(0, ChoiceGood);
      WAIT_TIME(256, 60.0f);
      Var(S, dialogflaggood) = 1;
      S->EndScriptedScene();
      Var(S, triggerlevelmove) = 1;
    END_BLOCK
  }

  // event00 block 8: the evil side begins: black fade, the players held, the prop spawned
  static int32_t event00_block8(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block8;
    TRIGGER(Chooses(S, dialogflagevil, ButtonPlayerOne, ButtonEvil));
    TRIGGER(Chooses(S, dialogflagevil, ButtonPlayerTwo, ButtonEvil));
    EVENT_BLOCK(0, 8)
      Var(S, mmdone) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(286, 20.0f);
      S->ShowText(TextNone);
      HoldPlayers(S, 1);
      frame::SpawnPlacement(S, unit::su8, AnimationProp);
      WAIT_TIME(291, 1.0f);
      Var(S, animstart) = 1;
    END_BLOCK
  }

  // event00 block 9: player one plays KETH: KX and the players on the prop play KETH's set
  static int32_t event00_block9(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block9;
    GameObject* instructor;
    GameObject* prop;
    TRIGGER(Var(S, animstart) == 1 && Var(S, animationplayed) == 0 &&
            S->GetHostCharacter() == CharacterKeth);
    TRIGGER(Var(S, animstart) == 1 && Var(S, animationplayed) == 0 && S->IsCoopSession() == 1 &&
            S->GetHostCharacter() == CharacterKeth);
    EVENT_BLOCK(0, 9)
      Var(S, animationplayed) = 1;
      WAIT_UNTIL(312, (instructor = S->FindObject(Kx)) != nullptr &&
                          (prop = S->FindObject(AnimationProp)) != nullptr);
      frame::MoveToTarget(S, instructor, prop, KxMount);
      WAIT_FOR(313, prop = S->FindObject(AnimationProp));
      PlayerMovesTo(S, PlayerOne, prop, PlayersMount);
      PlayerMovesTo(S, PlayerTwo, prop, PlayersMount);
      WAIT_UNTIL(315, PlayerFacesObject(S, PlayerOne, AnimationProp, TurnFacing(1, 5)));
      WAIT_UNTIL(316, PlayerFacesObject(S, PlayerTwo, AnimationProp, TurnFacing(2, 5)));
      WAIT_UNTIL(317, frame::ObjectFacesObject(S, Kx, AnimationProp, TurnFacing(0, 5)));
      Var(S, animfinished) = 1;
    END_BLOCK
  }

  // event00 block 10: player one plays DORVA: KX and the players on the prop play DORVA's set
  static int32_t event00_block10(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block10;
    GameObject* instructor;
    GameObject* prop;
    TRIGGER(Var(S, animstart) == 1 && Var(S, animationplayed) == 0 &&
            S->GetHostCharacter() == CharacterDorva);
    TRIGGER(Var(S, animstart) == 1 && Var(S, animationplayed) == 0 && S->IsCoopSession() == 1 &&
            S->GetHostCharacter() == CharacterDorva);
    EVENT_BLOCK(0, 10)
      Var(S, animationplayed) = 1;
      WAIT_UNTIL(334, (instructor = S->FindObject(Kx)) != nullptr &&
                          (prop = S->FindObject(AnimationProp)) != nullptr);
      frame::MoveToTarget(S, instructor, prop, KxMount);
      WAIT_FOR(335, prop = S->FindObject(AnimationProp));
      PlayerMovesTo(S, PlayerOne, prop, PlayersMount);
      PlayerMovesTo(S, PlayerTwo, prop, PlayersMount);
      WAIT_UNTIL(337, PlayerFacesObject(S, PlayerOne, AnimationProp, TurnFacing(2, 5)));
      WAIT_UNTIL(338, PlayerFacesObject(S, PlayerTwo, AnimationProp, TurnFacing(1, 5)));
      WAIT_UNTIL(339, frame::ObjectFacesObject(S, Kx, AnimationProp, TurnFacing(0, 5)));
      Var(S, animfinished) = 1;
    END_BLOCK
  }

  // event00 block 11: the evil side ends: the cinematic, closing lines, choice 0 evil, rewards
  static int32_t event00_block11(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, animfinished) == 1 && Var(S, otherdialog) == 0);
    EVENT_BLOCK(0, 11)
      Var(S, otherdialog) = 1;
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(349, 60.0f);
      WAIT_UNTIL(350, frame::RemoveObjectWait(S, unit::su8, AnimationProp));
      WAIT_TIME(352, 30.0f);
      S->RampSoundGroup(MixerMusic, 100, 45);
      WAIT_UNTIL(354, frame::RemoveObjectWait(S, unit::su8, Kx));
      WAIT_TIME(355, 30.0f);
      CALL(356, dialog_end<su8>, B.cinematic, "Su8_N", CinematicHoldTime);
      WAIT_UNTIL(357, WarpToMarker(S, PlayerOne, InUnit(PlayerOneMarker)));
      WAIT_UNTIL(358, WarpToMarker(S, PlayerTwo, InUnit(PlayerTwoMarker)));
      TurnPlayersLikeTheirMarkers(S);
      HoldPlayers(S, 0);
      WAIT_TIME(365, 1.0f);
      CALL(366, dialog_open<su8>, B.open, "Rt");
      DIALOGUE_LINE(367, B.lines[0], 108200, "vo\\dialog\\su\\DORVA_L01_MORAL_008");
      DIALOGUE_LINE(369, B.lines[1], 108210, "vo\\dialog\\su\\KETH_L01_MORAL_005");
      DIALOGUE_LINE(371, B.lines[2], 108220, "vo\\dialog\\su\\DORVA_L01_MORAL_006");
      DIALOGUE_LINE(373, B.lines[3], 108230, "vo\\dialog\\su\\KETH_L01_MORAL_007");
      CALL(376, g_revealend<su8>, B.revealEnd, InUnit(4049), InUnit(4050), InUnit(4050), 0, 200);
      Var(S, triggermusicend) = 1;
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->RampSoundGroup(MixerMusic, 100, 30);
      S->RecordChoice(0, ChoiceEvil);
      Var(S, dialogflagevil) = 1;
      S->ShowText(TextNone);
      CALL(389, hint_present<su8>, B.hint, HintAfterEvil);
      AwardCashToBoth(S, CashObjective, EvilReward);
      WAIT_TIME(392, 60.0f);
      S->EndScriptedScene();
      Var(S, triggerlevelmove) = 1;
    END_BLOCK
  }

  // event00 block 12: KX killed in play fails the mission, once
  static int32_t event00_block12(SCRIPT_ARGS, Event00* E) {
    return DeathFailsMissionBlock(S, E->block12, kxisdead, Kx);
  }

  // event00 block 13: either side over: a black fade and on to su9
  static int32_t event00_block13(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, fadetosu9) == 0 && Var(S, triggerlevelmove) == 1);
    EVENT_BLOCK(0, 13)
      Var(S, fadetosu9) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(449, 15.0f);
      S->GoToUnit("Su9");
    END_BLOCK
  }

  // event01 block 0: su7's queued track comes in on channel 1, the background is queued next
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su8, 1, 0, 483>(
        C, R, S, B, mxguard01, {Channel1, "MX_SU1_02", 45, 45, 45.0f, "BG_SU7_01", 30}, mxpass1);
  }

  // event01 block 1: the choice made: the background takes over and su9's track is queued
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su8, 1, 1, 497>(
        C, R, S, B, mxguard02, {Channel0, "BG_SU7_01", 30, 55, 55.0f, "MX_SU5_01", 5}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4, &event00_block5, &event00_block6, &event00_block7,
                       &event00_block8, &event00_block9, &event00_block10, &event00_block11,
                       &event00_block12, &event00_block13>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1>(C, R, S, &event01);
  }
};

}  // namespace

UNIT_INITIALISER(su8)
