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
using frame::PlayerTwoInUnit;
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
inline constexpr int32_t su7Kx = 4000;
inline constexpr int32_t kx = 4040;
inline constexpr int32_t animationProp = 4048;
inline constexpr int16_t KxMount = -1;
inline constexpr int16_t PlayersMount = -2;

// One of the two animation sets of the evil side, chosen by the character player one plays.
struct EvilAnimation {
  int block;
  int32_t hostCharacter;
  int kxMoveLine;
  int playersMoveLine;
  int playerOneLine;
  int playerTwoLine;
  int kxTurnLine;
  int32_t playerOneAnimation;
  int32_t playerTwoAnimation;
};
inline constexpr EvilAnimation KethAnimation{9, CharacterKeth, 312, 313, 315, 316, 317, 1, 2};
inline constexpr EvilAnimation DorvaAnimation{10, CharacterDorva, 334, 335, 337, 338, 339, 2, 1};

constexpr Word Marker(int32_t object) { return frame::UnitObjectRef(unit::su8, object); }

// Both players warped to their markers (one wait line each) and turned like them.
#define SU8_PLACE_PLAYERS(lineOne, lineTwo)                               \
  WAIT_UNTIL(lineOne, WarpToMarker(S, PlayerOne, Marker(4043)));          \
  WAIT_UNTIL(lineTwo, WarpToMarker(S, PlayerTwo, Marker(4044)));          \
  frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::su8, 4043); \
  frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::su8, 4044)

struct su8 {
  static constexpr frame::FixedString name = "su8";
  UNIT_VARIABLES(SU8_VARIABLES);
  static inline frame::PendingProcList<40> pending;

  static constexpr CameraSetup entryCamera = {
      Marker(4049), Marker(4052), Marker(4050), 25, 200, 1, 60};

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
           (playerIndex == ButtonPlayerOne ? PlayerOneInUnit(S, unit::su8)
                                           : PlayerTwoInUnit(S, unit::su8)) &&
           Var(S, mmdone) == 0;
  }

  // A player's first press of either choice button after the prompt.
  static bool FirstChoicePress(HostServices* S, int32_t playerIndex, int32_t button,
                               int32_t inputFlag) {
    return Var(S, dialogflag) == PromptShown && S->IsButtonPressed(playerIndex, button) != 0 &&
           Var(S, inputFlag) == 0;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su8, 0, 0, 29>(C, R, S, E->block0, unit::su8, entryCamera);
  }

  // event00 block 1: the first player in: su7's KX goes, this unit's KX comes
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su8cameraintro) == 0 && AnyPlayerInUnit(S, unit::su8));
    EVENT_BLOCK(0, 1)
      Var(S, su8cameraintro) = 1;
      WAIT_UNTIL(44, frame::RemoveObjectWait(S, unit::su7, su7Kx));
      frame::SpawnPlacement(S, unit::su8, kx);
    END_BLOCK
  }

  // event00 block 2: volume 751: behind a black fade the players are placed before KX, and the
  // talk runs under three letterbox shots while KX walks about
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    GameObject* instructor;
    TRIGGER(frame::VolumeFired(S, R, 751) && Var(S, kxmoralitymoment) == 0);
    EVENT_BLOCK(0, 2)
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(90, 20.0f);
      CALL(92, sync_lagging_player<su8>, B.sync, unit::su8);
      frame::StartProcInBackground<players_health_check<su8>>(pending, B.healthCheck);
      CALL(95, g_letterboxrevealinit<su8>, B.firstReveal, Marker(4055), Marker(4056), 0);
      S->BeginScriptedScene();
      SU8_PLACE_PLAYERS(99, 100);
      WAIT_FOR(105, instructor = S->FindObject(kx));
      frame::TurnToPlacement(S, instructor, unit::su8, 4045);
      Var(S, kxmoralitymoment) = 1;
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(109, 20.0f);
      S->RampSoundGroup(MixerMusic, 50, 30);
      CALL(113, dialog_open<su8>, B.open, "Rt");
      DIALOGUE_LINE(116, B.firstLines[0], 108010, "vo\\dialog\\su\\KX_L01_MORAL_001");
      DIALOGUE_LINE(118, B.firstLines[1], 108020, "vo\\dialog\\su\\KX_L01_MORAL_002");
      DIALOGUE_LINE(120, B.firstLines[2], 108030, "vo\\dialog\\su\\DORVA_L01_MORAL_001");
      WAIT_UNTIL(122, frame::MoveOrder(S, kx, unit::su8, 4046));
      CALL(123, g_letterboxrevealinit<su8>, B.secondReveal, Marker(4059), Marker(4060), 0);
      WAIT_TIME(124, 60.0f);
      DIALOGUE_LINE(126, B.middleLines[0], 108040, "vo\\dialog\\su\\PELLOW_L01_MORAL_001");
      DIALOGUE_LINE(128, B.middleLines[1], 108050, "vo\\dialog\\su\\KETH_L01_MORAL_001");
      DIALOGUE_LINE(130, B.middleLines[2], 108060, "vo\\dialog\\su\\PELLOW_L01_MORAL_002");
      DIALOGUE_LINE(132, B.middleLines[3], 108070, "vo\\dialog\\su\\KETH_L01_MORAL_003");
      WAIT_UNTIL(134, frame::MoveOrder(S, kx, unit::su8, 4047));
      CALL(135, g_letterboxrevealinit<su8>, B.thirdReveal, Marker(4057), Marker(4058), 0);
      WAIT_TIME(136, 60.0f);
      WAIT_FOR(137, instructor = S->FindObject(kx));
      frame::TurnToPlacement(S, instructor, unit::su8, 4045);
      DIALOGUE_LINE(139, B.lastLines[0], 108080, "vo\\dialog\\su\\KX_L01_MORAL_003");
      DIALOGUE_LINE(141, B.lastLines[1], 108090, "vo\\dialog\\su\\KX_L01_MORAL_004");
      DIALOGUE_LINE(143, B.lastLines[2], 108100, "vo\\dialog\\su\\KETH_L01_MORAL_009");
      Var(S, dialogflag) = TalkOver;
    END_BLOCK
  }

  // event00 block 3: player one's voice-cut button ends the talk at once; armed only if the
  // engine puts 1 into dialogflag, which nothing in the unit does
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, dialogflag) == 1 && S->IsButtonPressed(ButtonPlayerOne, ButtonCutVoice) != 0 &&
            PlayerOneInUnit(S, unit::su8));
    EVENT_BLOCK(0, 3)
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

  // event00 blocks 5 and 6: each player's first press of a choice button is noted
  template <int Block, int32_t PlayerIndex, int32_t InputFlag>
  static int32_t NoteInput(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    TRIGGER(FirstChoicePress(S, PlayerIndex, ButtonGood, InputFlag));
    TRIGGER(FirstChoicePress(S, PlayerIndex, ButtonEvil, InputFlag));
    EVENT_BLOCK(0, Block)
      Var(S, InputFlag) = 1;
    END_BLOCK
  }
  static int32_t event00_block5(SCRIPT_ARGS, Event00* E) {
    return NoteInput<5, ButtonPlayerOne, hostinput>(C, R, S, E->block5);
  }
  static int32_t event00_block6(SCRIPT_ARGS, Event00* E) {
    return NoteInput<6, ButtonPlayerTwo, clientinput>(C, R, S, E->block6);
  }

  // event00 block 7: the good side: the players talk KX round, he walks off, the outcome
  // cinematic, the closing lines; choice 0 recorded as good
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
      WAIT_UNTIL(238, frame::MoveOrder(S, kx, unit::su8, 4038));
      WAIT_TIME(239, 60.0f);
      CALL(240, dialog_end<su8>, B.cinematic, "Su8_P", CinematicHoldTime);
      CALL(241, dialog_open<su8>, B.open, "Rt");
      DIALOGUE_LINE(242, B.closingLines[0], 108180, "vo\\dialog\\su\\DORVA_L01_MORAL_007");
      DIALOGUE_LINE(244, B.closingLines[1], 108190, "vo\\dialog\\su\\KETH_L01_MORAL_008");
      WAIT_UNTIL(245, frame::RemoveObjectWait(S, unit::su8, kx));
      CALL(246, dialogwatcher_end<su8>, B.watcherEnd);
      CALL(247, g_revealend<su8>, B.revealEnd, Marker(4049), Marker(4050), Marker(4050), 0, 200);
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
      frame::SpawnPlacement(S, unit::su8, animationProp);
      WAIT_TIME(291, 1.0f);
      Var(S, animstart) = 1;
    END_BLOCK
  }

  // KX turns to the prop with an animation, once both are there.
  static bool KxFacesProp(HostServices* S, int32_t animation) {
    GameObject* instructor = S->FindObject(kx);
    GameObject* prop = instructor == nullptr ? nullptr : S->FindObject(animationProp);
    if (prop == nullptr) return false;
    frame::FaceTowards(S, instructor, prop, TurnFacing(animation, 5));
    return true;
  }

  // event00 blocks 9 and 10: KX and the players are moved onto the prop and play the set of
  // the character player one plays
  template <EvilAnimation A>
  static int32_t PlayEvilAnimation(SCRIPT_ARGS, frame::BlockWords& B) {
    GameObject* instructor;
    GameObject* prop;
    TRIGGER(Var(S, animstart) == 1 && Var(S, animationplayed) == 0 &&
            S->GetHostCharacter() == A.hostCharacter);
    TRIGGER(Var(S, animstart) == 1 && Var(S, animationplayed) == 0 && S->IsCoopSession() == 1 &&
            S->GetHostCharacter() == A.hostCharacter);
    EVENT_BLOCK(0, A.block)
      Var(S, animationplayed) = 1;
      WAIT_UNTIL(A.kxMoveLine, (instructor = S->FindObject(kx)) != nullptr &&
                                   (prop = S->FindObject(animationProp)) != nullptr);
      frame::MoveToTarget(S, instructor, prop, KxMount);
      WAIT_FOR(A.playersMoveLine, prop = S->FindObject(animationProp));
      PlayerMovesTo(S, PlayerOne, prop, PlayersMount);
      PlayerMovesTo(S, PlayerTwo, prop, PlayersMount);
      WAIT_UNTIL(A.playerOneLine, PlayerFacesObject(S, PlayerOne, animationProp,
                                                    TurnFacing(A.playerOneAnimation, 5)));
      WAIT_UNTIL(A.playerTwoLine, PlayerFacesObject(S, PlayerTwo, animationProp,
                                                    TurnFacing(A.playerTwoAnimation, 5)));
      WAIT_UNTIL(A.kxTurnLine, KxFacesProp(S, 0));
      Var(S, animfinished) = 1;
    END_BLOCK
  }
  static int32_t event00_block9(SCRIPT_ARGS, Event00* E) {
    return PlayEvilAnimation<KethAnimation>(C, R, S, E->block9);
  }
  static int32_t event00_block10(SCRIPT_ARGS, Event00* E) {
    return PlayEvilAnimation<DorvaAnimation>(C, R, S, E->block10);
  }

  // event00 block 11: the evil side ends: KX and the prop removed, the outcome cinematic, the
  // players back on their markers for the closing lines; choice 0 recorded as evil, the hint
  // and each player's reward
  static int32_t event00_block11(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, animfinished) == 1 && Var(S, otherdialog) == 0);
    EVENT_BLOCK(0, 11)
      Var(S, otherdialog) = 1;
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(349, 60.0f);
      WAIT_UNTIL(350, frame::RemoveObjectWait(S, unit::su8, animationProp));
      WAIT_TIME(352, 30.0f);
      S->RampSoundGroup(MixerMusic, 100, 45);
      WAIT_UNTIL(354, frame::RemoveObjectWait(S, unit::su8, kx));
      WAIT_TIME(355, 30.0f);
      CALL(356, dialog_end<su8>, B.cinematic, "Su8_N", CinematicHoldTime);
      SU8_PLACE_PLAYERS(357, 358);
      HoldPlayers(S, 0);
      WAIT_TIME(365, 1.0f);
      CALL(366, dialog_open<su8>, B.open, "Rt");
      DIALOGUE_LINE(367, B.lines[0], 108200, "vo\\dialog\\su\\DORVA_L01_MORAL_008");
      DIALOGUE_LINE(369, B.lines[1], 108210, "vo\\dialog\\su\\KETH_L01_MORAL_005");
      DIALOGUE_LINE(371, B.lines[2], 108220, "vo\\dialog\\su\\DORVA_L01_MORAL_006");
      DIALOGUE_LINE(373, B.lines[3], 108230, "vo\\dialog\\su\\KETH_L01_MORAL_007");
      CALL(376, g_revealend<su8>, B.revealEnd, Marker(4049), Marker(4050), Marker(4050), 0, 200);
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
    return DeathFailsMissionBlock(S, E->block12, kxisdead, kx);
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
    EVENT_BLOCK(1, 0)
      Var(S, mxguard01) = 1;
      MUSIC_CHAIN_STEP(483, Channel1, "MX_SU1_02", 45, 45, 45.0f, "BG_SU7_01", 30);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event01 block 1: the choice made: the background takes over and su9's track is queued
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    EVENT_BLOCK(1, 1)
      Var(S, mxguard02) = 1;
      MUSIC_CHAIN_STEP(497, Channel0, "BG_SU7_01", 30, 55, 55.0f, "MX_SU5_01", 5);
      Var(S, mxpass2) = 1;
    END_BLOCK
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
