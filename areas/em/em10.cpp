// em10, chapter 2: the guard's moral choice (choice 1) and the lift to em11. The players come in
// on foot from em96; a lagging partner is pulled in, and once both are in em11 is hidden and
// object 511 made usable. Player one's arrival starts wave 1001 with ELITE's line; once it is
// cleared the arrow goes and the way opens. Volume 100 starts the guard scene behind a black
// fade: the players are held and placed by character, a letterbox opens and the talk with the
// guard (object 492) ends in the prompt. Button 18 of either player spares the guard ("Em10_P"),
// button 17 has him dealt with ("Em10_N"); then the exit arrow, a powerup at object 493, and the
// lift: a player in volume 98 pressing button 20 fades out to em11.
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

#define EM10_VARIABLES(X)                                                                          \
  X(initializeunit, 564) X(disablelastunit, 565) X(ani_money_register, 566)                        \
  X(ani_money_low01_pickup, 567) X(enemiesgo, 568) X(vohandle, 569) X(em10arrow, 570)              \
  X(hidearrow, 571) X(guardmoralitymoment, 572) X(positionsetup, 573) X(sfx_gunshot, 574)          \
  X(sfx_splorch, 575) X(sfx_rico, 576) X(sfx_bodyfall, 577) X(triggermusicmorality, 578)           \
  X(dialogflag, 579) X(posset, 580) X(introguard, 581) X(introd, 582) X(em10dialogflag, 583)       \
  X(hostinput, 584) X(clientinput, 585) X(dialogflaggood, 586) X(dialogfinished, 587)              \
  X(dialogflagevil, 588) X(triggermusicmoralityfadeoout, 589) X(moralitycheck, 590)                \
  X(checkfinished, 591) X(arrow_on, 592) X(powerup1, 593) X(playerinlift, 594) X(mxguard1, 595)    \
  X(mxpass1, 596) X(mxguard2, 597) X(mxpass2, 598) X(mxguard3, 599) X(g_camerastate1, 600)         \
  X(g_camerastate2, 601) X(shield_attach, 602) X(breachkaput, 603) X(rnd_vo, 604) X(voketh, 605)   \
  X(vodorva, 606) X(vo_guard, 607) X(sfxalarm, 608) X(runonce, 609) X(waitingonload, 610)          \
  X(health_checked, 611) X(looktimer, 612) X(rottimer, 613) X(play, 614) X(killwatcher, 615)

// The stages of the guard talk in dialogflag.
inline constexpr int32_t OpeningLine = 1;
inline constexpr int32_t TalkRunning = 2;
inline constexpr int32_t TalkOver = 3;
inline constexpr int32_t ChoiceOpen = 99;

inline constexpr int32_t ChoiceIndex = 1;  // the chapter's moral choice
inline constexpr int32_t TextChoicePrompt = 210090;
inline constexpr int32_t CinematicHoldTime = 10;

inline constexpr int32_t Guard = 492;
inline constexpr int32_t PowerupPickup = 493;
inline constexpr int32_t MoneyObject = 494;
inline constexpr int32_t Arrow = 495;
inline constexpr int32_t UsableObject = 511;  // made usable on arrival; the evil side's stage
inline constexpr int32_t ExitArrow = 512;
inline constexpr int32_t MoneyPickup = 9;
inline constexpr int32_t Wave = 1001;
inline constexpr int32_t PowerupIndex = 3;
// The players' places for the talk: DORVA's and KETH's.
inline constexpr int32_t DorvaSpot = 505;
inline constexpr int32_t KethSpot = 504;

// Sounds made for the scene; only the ricochet is played.
inline constexpr int32_t SoundGunshot = 1223;
inline constexpr int32_t SoundSplorch = 441;
inline constexpr int32_t SoundRicochet = 1224;
inline constexpr int32_t SoundBodyfall = 68;

// The lift: a player's second occupancy bit in volume 98 (player one's bit 1, player two's bit
// 3) with button 20.
inline constexpr int32_t LiftVolume = 98;
inline constexpr int32_t LiftOccupantOne = 0x2;
inline constexpr int32_t LiftOccupantTwo = 0x8;

// The guard turns to the usable object before walking onto it.
inline constexpr FacingParam GuardTurnsToObject = stdprocs::TurnFacing(0, 5, 0);
inline constexpr int16_t GuardMount = -1;
inline constexpr int16_t DorvaMount = -2;

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em10, n); }

struct em10 {
  static constexpr frame::FixedString name = "em10";
  UNIT_VARIABLES(EM10_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<45> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em10, 515, 518, 516, 1, 0);
  // The cameras of the zones in volume 102, in volumes 101 and 97, and in volume 96; the last
  // is also the view either outcome hands back.
  static constexpr CameraSetup Zone102Camera = UnitCamera(unit::em10, 515, 518, 516, 0, 60);
  static constexpr CameraSetup Zone101Camera = UnitCamera(unit::em10, 523, 524, 524, 0, 60);
  static constexpr CameraSetup Zone96Camera = UnitCamera(unit::em10, 519, 522, 520, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<em10> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<em10>::State pullIn;
      Word lineCursor;
    } block1;
    frame::BlockWords block2;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    struct {
      Word activeFlag;
      dialog_present_casual<em10>::State line;
      Word lineCursor;
    } block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    PlayerCameraWords<em10> block5;
    PlayerCameraWords<em10> block6;
    PlayerCameraWords<em10> block7;
    PlayerCameraWords<em10> block8;
    PlayerCameraWords<em10> block9;
    PlayerCameraWords<em10> block10;
    struct {
      Word activeFlag;
      float waitTimer;
      players_health_check<em10>::State healthCheck;
      sync_lagging_player<em10>::State sync;
      g_letterboxrevealinit<em10>::State reveal;
      dialog_open<em10>::State open;
      dialog_present_nobutton<em10>::State openingLine;
      Word lineCursor;
    } block11;
    frame::BlockWords block12;
    frame::BlockWords block13;
    struct {
      Word activeFlag;
      dialog_present<em10>::State firstLines[2];
      g_letterboxrevealinit<em10>::State reveal;
      float waitTimer;
      dialog_open<em10>::State open;
      dialog_present<em10>::State guardLine;
      g_revealend<em10>::State revealEnd;
      dialog_open<em10>::State openAgain;
      dialog_present<em10>::State lastLines[4];
      Word lineCursor;
    } block14;
    frame::BlockWords block15;
    frame::TimedBlockWords block16;
    frame::FlagOnlyWords block17;
    frame::FlagOnlyWords block18;
    struct {
      Word activeFlag;
      dialog_present<em10>::State lines[4];
      dialog_end<em10>::State cinematic;
      setcamera<em10>::State camera;
      Word lineCursor;
    } block19;
    struct {
      Word activeFlag;
      dialog_present<em10>::State lines[2];
      float waitTimer;
      g_letterboxrevealinit<em10>::State reveal;
      g_revealend<em10>::State revealEnd;
      dialog_end<em10>::State cinematic;
      dialog_open<em10>::State open;
      dialog_present<em10>::State closingLines[4];
      setcamera<em10>::State camera;
      Word lineCursor;
    } block20;
    frame::BlockWords block21;
    frame::BlockWords block22;
    frame::BlockWords block23;
    struct {
      Word activeFlag;
      activatepowerupcheck<em10>::State check;
      Word lineCursor;
    } block24;
    frame::TimedBlockWords block25;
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

  // A player's button pressed while that player stands in the unit.
  static bool PressedInUnit(HostServices* S, int32_t playerIndex, int32_t button) {
    return S->IsButtonPressed(playerIndex, button) != 0 &&
           frame::ButtonPlayerInUnit(S, playerIndex, unit::em10);
  }

  // A player's choice button while the choice is open, neither side has run to its end and the
  // side's own lock-out flag is down, pressed by a player who stands in the unit.
  static bool Chooses(HostServices* S, int32_t lockout, int32_t playerIndex, int32_t button) {
    return Var(S, dialogflag) == ChoiceOpen && Var(S, lockout) == 0 &&
           S->IsButtonPressed(playerIndex, button) != 0 && Var(S, dialogfinished) == 0 &&
           frame::ButtonPlayerInUnit(S, playerIndex, unit::em10);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em10, 0, 0, 29>(C, R, S, E->block0, unit::em10, EntryCamera);
  }

  // event00 block 1: the first player in: a partner outside pulled in to marker 510, the powerup on
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, initializeunit) == 0 && frame::AnyPlayerInUnit(S, unit::em10));
    EVENT_BLOCK(0, 1)
      Var(S, initializeunit) = 1;
      CALL(42, warplaggingplayertounitmarker<em10>, B.pullIn, unit::em10, InUnit(510));
      WAIT_UNTIL(69, frame::SwitchObject(S, PowerupPickup, true));
    END_BLOCK
  }

  // event00 block 2: both players in: em11 is hidden and the usable object offered
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, disablelastunit) == 0 && frame::BothPlayersInUnit(S, unit::em10));
    EVENT_BLOCK(0, 2)
      Var(S, disablelastunit) = 1;
      WAIT_UNTIL(79, frame::SetUnitHidden(S, unit::em11, 1));
      WAIT_UNTIL(80, frame::SendToObject(S, UsableObject, MsgInteractOn, 0));
    END_BLOCK
  }

  // event01 block 0: money pickup 9 registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::em10,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 1: the pickup's object is gone, so it was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_low01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 2: player one walks in: wave 1001 and ELITE's line
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, enemiesgo) == 0 && PlayerOneInUnit(S, unit::em10));
    EVENT_BLOCK(1, 2)
      Var(S, enemiesgo) = 1;
      S->StartWave(Wave);
      CALL(124, dialog_present_casual<em10>, B.line, 210230,
           "vo\\dialog\\em\\ELITE_US_L02_STORY_001", vohandle, "em");
    END_BLOCK
  }

  // event01 block 3: wave 1001 cleared: the arrow marker to state 0, terrain group 20 opens the way
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, enemiesgo) == 1 && Var(S, em10arrow) == 0 &&
            frame::WavesCleared(S, Wave));
    EVENT_BLOCK(1, 3)
      Var(S, em10arrow) = 1;
      WAIT_UNTIL(137, frame::SetObjectState(S, Arrow, 0));
      WAIT_UNTIL(138, frame::SetTerrainGroupHidden(S, R, 20, 1));
    END_BLOCK
  }

  // event01 block 4: volume 102 gives the arrow its second state
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, hidearrow) == 0 && VolumeFired(S, R, 102));
    EVENT_BLOCK(1, 4)
      Var(S, hidearrow) = 1;
      WAIT_UNTIL(146, frame::SetObjectState(S, Arrow, 1));
    END_BLOCK
  }

  // event01 block 5: player one standing in volume 102 gets its camera, every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em10, 1, 5, 154>(C, R, S, E->block5, ViewPlayerOne, 102,
                                                    Zone102Camera);
  }

  // event01 block 6: player two standing in volume 102 gets its camera, every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em10, 1, 6, 159>(C, R, S, E->block6, ViewPlayerTwo, 102,
                                                    Zone102Camera);
  }

  // event01 block 7: player one standing in volume 101 or 97 gets their camera, every tick
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(frame::PlayerOneInVolume(S, R, 101));
    TRIGGER(frame::PlayerOneInVolume(S, R, 97));
    return PlayerCameraBody<em10, 1, 7, 165>(C, R, S, B, ViewPlayerOne, Zone101Camera);
  }

  // event01 block 8: player two standing in volume 101 or 97 gets their camera, every tick
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::PlayerTwoInVolume(S, R, 101));
    TRIGGER(frame::PlayerTwoInVolume(S, R, 97));
    return PlayerCameraBody<em10, 1, 8, 171>(C, R, S, B, ViewPlayerTwo, Zone101Camera);
  }

  // event01 block 9: player one standing in volume 96 gets its camera, every tick
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em10, 1, 9, 176>(C, R, S, E->block9, ViewPlayerOne, 96,
                                                    Zone96Camera);
  }

  // event01 block 10: player two standing in volume 96 gets its camera, every tick
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em10, 1, 10, 181>(C, R, S, E->block10, ViewPlayerTwo, 96,
                                                     Zone96Camera);
  }

  // event01 block 11: volume 100, player one in: the scene set behind black, DORVA's opening line
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(VolumeFired(S, R, 100) && Var(S, guardmoralitymoment) == 0 &&
            PlayerOneInUnit(S, unit::em10));
    EVENT_BLOCK(1, 11)
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(215, 20.0f);
      Var(S, positionsetup) = 1;
      Var(S, sfx_gunshot) = S->CreateSound(SoundGunshot, R->ownerHandle);
      Var(S, sfx_splorch) = S->CreateSound(SoundSplorch, R->ownerHandle);
      Var(S, sfx_rico) = S->CreateSound(SoundRicochet, R->ownerHandle);
      Var(S, sfx_bodyfall) = S->CreateSound(SoundBodyfall, R->ownerHandle);
      frame::StartProcInBackground<players_health_check<em10>>(pending, B.healthCheck);
      Var(S, guardmoralitymoment) = 1;
      Var(S, triggermusicmorality) = 1;
      S->GoToUnit("Em10");
      S->EndWave(Wave);
      HoldPlayers(S, 1);
      C->modeFlags |= ModeScriptedSequence;
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      SendToPlayer(S, PlayerTwo, MsgPrepareForCutscene, 0);
      WAIT_TIME(243, 1.0f);
      CALL(244, sync_lagging_player<em10>, B.sync, unit::em10);
      WAIT_TIME(245, 1.0f);
      CALL(248, g_letterboxrevealinit<em10>, B.reveal, InUnit(525), InUnit(526), 0);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(251, 20.0f);
      WAIT_TIME(252, 1.0f);
      Var(S, dialogflag) = OpeningLine;
      CALL(256, dialog_open<em10>, B.open, "em");
      CALL(258, dialog_present_nobutton<em10>, B.openingLine, 210010,
           "vo\\dialog\\em\\DORVA_L02_MORAL_002", 0, vohandle);
    END_BLOCK
  }

  // event01 block 12: both in, player one playing DORVA: each warped to his character's place
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, positionsetup) == 1 && Var(S, posset) == 0 &&
            frame::BothPlayersInUnit(S, unit::em10) && S->GetHostCharacter() == CharacterDorva);
    EVENT_BLOCK(1, 12)
      Var(S, posset) = 1;
      WAIT_UNTIL(272, WarpToMarker(S, PlayerOne, InUnit(DorvaSpot)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::em10, DorvaSpot);
      WAIT_UNTIL(274, WarpToMarker(S, PlayerTwo, InUnit(KethSpot)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::em10, KethSpot);
    END_BLOCK
  }

  // event01 block 13: both in, player one playing KETH: each warped to his character's place
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, positionsetup) == 1 && Var(S, posset) == 0 &&
            frame::BothPlayersInUnit(S, unit::em10) && S->GetHostCharacter() == CharacterKeth);
    EVENT_BLOCK(1, 13)
      Var(S, posset) = 1;
      WAIT_UNTIL(287, WarpToMarker(S, PlayerOne, InUnit(KethSpot)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::em10, KethSpot);
      WAIT_UNTIL(289, WarpToMarker(S, PlayerTwo, InUnit(DorvaSpot)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::em10, DorvaSpot);
    END_BLOCK
  }

  // event01 block 14: advance pressed in the opening line: the guard comes in, talk to the prompt
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, dialogflag) == OpeningLine && PressedInUnit(S, ButtonPlayerOne, ButtonSkip));
    TRIGGER(Var(S, dialogflag) == OpeningLine && PressedInUnit(S, ButtonPlayerTwo, ButtonSkip));
    EVENT_BLOCK(1, 14)
      Var(S, dialogflag) = TalkRunning;
      StopLine<em10>(S, vohandle);
      DIALOGUE_LINE(309, B.firstLines[0], 210020, "vo\\dialog\\em\\KETH_L02_MORAL_004");
      DIALOGUE_LINE(311, B.firstLines[1], 210030, "vo\\dialog\\em\\DORVA_L02_MORAL_001");
      Var(S, introguard) = 1;
      CALL(313, g_letterboxrevealinit<em10>, B.reveal, InUnit(527), InUnit(528), 0);
      S->ShowText(TextNone);
      WAIT_TIME(315, 60.0f);
      CALL(316, dialog_open<em10>, B.open, "em");
      WAIT_TIME(319, 60.0f);
      DIALOGUE_LINE(321, B.guardLine, 210040, "vo\\dialog\\em\\SA_GUARD_L02_MORAL_001");
      CALL(324, g_revealend<em10>, B.revealEnd, InUnit(531), InUnit(532), InUnit(532), 0, 200);
      CALL(326, dialog_open<em10>, B.openAgain, "em");
      DIALOGUE_LINE(328, B.lastLines[0], 210050, "vo\\dialog\\em\\KETH_L02_MORAL_007");
      DIALOGUE_LINE(330, B.lastLines[1], 210060, "vo\\dialog\\em\\SA_GUARD_L02_MORAL_002");
      DIALOGUE_LINE(332, B.lastLines[2], 210070, "vo\\dialog\\em\\DORVA_L02_MORAL_004");
      DIALOGUE_LINE(334, B.lastLines[3], 210080, "vo\\dialog\\em\\SA_GUARD_L02_MORAL_003");
      Var(S, dialogflag) = TalkOver;
    END_BLOCK
  }

  // event01 block 15: the guard is spawned and walks in to marker 498
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, introguard) == 1 && Var(S, introd) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, introd) = 1;
      frame::SpawnPlacement(S, unit::em10, Guard);
      WAIT_UNTIL(346, frame::MoveOrder(S, Guard, unit::em10, 498));
    END_BLOCK
  }

  // event01 block 16: the talk over and player one in the unit: the choice prompt after a pause
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, guardmoralitymoment) == 1 && Var(S, dialogflag) == TalkOver &&
            PlayerOneInUnit(S, unit::em10));
    EVENT_BLOCK(1, 16)
      WAIT_TIME(372, 10.0f);
      S->ShowText(TextChoicePrompt);
      Var(S, dialogflag) = ChoiceOpen;
    END_BLOCK
  }

  // event01 block 17: player one's first press of a choice button is noted
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return frame::ChoiceInputBlock(S, E->block17, dialogflag, ChoiceOpen, ButtonPlayerOne,
                                   hostinput);
  }

  // event01 block 18: player two's first press of a choice button is noted
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    return frame::ChoiceInputBlock(S, E->block18, dialogflag, ChoiceOpen, ButtonPlayerTwo,
                                   clientinput);
  }

  // event01 block 19: the good side: choice 1 good, the guard off to marker 499, the cinematic
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Chooses(S, dialogflaggood, ButtonPlayerOne, ButtonGood));
    TRIGGER(Chooses(S, dialogflaggood, ButtonPlayerTwo, ButtonGood));
    EVENT_BLOCK(1, 19)
      S->RecordChoice(ChoiceIndex, ChoiceGood);
      Var(S, dialogflagevil) = 1;
      DIALOGUE_LINE(423, B.lines[0], 210100, "vo\\dialog\\em\\KETH_L02_MORAL_008");
      DIALOGUE_LINE(425, B.lines[1], 210110, "vo\\dialog\\em\\SA_GUARD_L02_MORAL_004");
      DIALOGUE_LINE(427, B.lines[2], 210120, "vo\\dialog\\em\\KETH_L02_MORAL_002");
      WAIT_UNTIL(432, frame::RemoveObjectWait(S, unit::em10, PowerupPickup));
      DIALOGUE_LINE(436, B.lines[3], 210160, "vo\\dialog\\em\\DORVA_L02_MORAL_012");
      Var(S, triggermusicmoralityfadeoout) = 1;
      WAIT_UNTIL(440, frame::MoveOrder(S, Guard, unit::em10, 499));
      CALL(442, dialog_end<em10>, B.cinematic, "Em10_P", CinematicHoldTime);
      WAIT_UNTIL(444, frame::RemoveObjectWait(S, unit::em10, Guard));
      CALL(445, setcamera<em10>, B.camera, ViewNone, Zone96Camera);
      HoldPlayer(S, PlayerOne, 0);
      S->EndScriptedScene();
      HoldPlayer(S, PlayerTwo, 0);
      C->modeFlags &= ~ModeScriptedSequence;
      Var(S, dialogfinished) = 1;
      Var(S, dialogflaggood) = 1;
    END_BLOCK
  }

  // event01 block 20: evil side: choice 1 evil, ricochet, the guard onto object 511, the cinematic
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(Chooses(S, dialogflagevil, ButtonPlayerOne, ButtonEvil));
    TRIGGER(Chooses(S, dialogflagevil, ButtonPlayerTwo, ButtonEvil));
    EVENT_BLOCK(1, 20)
      S->RecordChoice(ChoiceIndex, ChoiceEvil);
      Var(S, dialogflaggood) = 1;
      HoldPlayers(S, 1);
      C->modeFlags |= ModeScriptedSequence;
      DIALOGUE_LINE(483, B.lines[0], 210170, "vo\\dialog\\em\\KETH_L02_MORAL_010");
      DIALOGUE_LINE(485, B.lines[1], 210180, "vo\\dialog\\em\\DORVA_L02_MORAL_005");
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(489, 20.0f);
      CALL(491, g_letterboxrevealinit<em10>, B.reveal, InUnit(529), InUnit(530), 0);
      Var(S, moralitycheck) = 1;
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(496, 65.0f);
      S->PlaySound(Var(S, sfx_rico), 0);
      WAIT_TIME(498, 52.0f);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(500, 21.0f);
      HoldPlayer(S, PlayerOne, 0);
      S->BeginScriptedScene();
      HoldPlayer(S, PlayerTwo, 0);
      WAIT_TIME(507, 1.0f);
      WAIT_TIME(508, 1.0f);
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(510, 1.0f);
      CALL(514, g_revealend<em10>, B.revealEnd, InUnit(533), InUnit(534), InUnit(534), 0, 200);
      WAIT_UNTIL(515, frame::ObjectFacesObject(S, Guard, UsableObject, GuardTurnsToObject));
      WAIT_UNTIL(516, frame::ObjectMovesToObject(S, Guard, UsableObject, GuardMount));
      WAIT_TIME(517, 15.0f);
      WAIT_UNTIL(518, frame::RemoveObjectWait(S, unit::em10, UsableObject));
      CALL(519, dialog_end<em10>, B.cinematic, "Em10_N", CinematicHoldTime);
      HoldPlayer(S, PlayerTwo, 1);
      CALL(521, dialog_open<em10>, B.open, "em");
      S->FadeScreenLayer(LayerBlack, 0, 20);
      DIALOGUE_LINE(524, B.closingLines[0], 210190, "vo\\dialog\\em\\KETH_L02_MORAL_011");
      DIALOGUE_LINE(526, B.closingLines[1], 210200, "vo\\dialog\\em\\DORVA_L02_MORAL_007");
      DIALOGUE_LINE(528, B.closingLines[2], 210210, "vo\\dialog\\em\\KETH_L02_MORAL_012");
      DIALOGUE_LINE(530, B.closingLines[3], 210220, "vo\\dialog\\em\\DORVA_L02_MORAL_008");
      Var(S, triggermusicmoralityfadeoout) = 1;
      CALL(535, setcamera<em10>, B.camera, ViewNone, Zone96Camera);
      S->ShowText(TextNone);
      WAIT_TIME(537, 10.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      HoldPlayer(S, PlayerOne, 0);
      S->EndScriptedScene();
      HoldPlayer(S, PlayerTwo, 0);
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_UNTIL(548, frame::SwitchObject(S, PowerupPickup, false));
      Var(S, dialogfinished) = 1;
      Var(S, dialogflagevil) = 1;
    END_BLOCK
  }

  // event01 block 21: evil aftermath, player one playing DORVA: player one, guard onto object 511
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(Var(S, moralitycheck) == 1 && Var(S, checkfinished) == 0 &&
            frame::BothPlayersInUnit(S, unit::em10) &&
            S->GetHostCharacter() == CharacterDorva);
    EVENT_BLOCK(1, 21)
      Var(S, checkfinished) = 1;
      frame::SpawnPlacement(S, unit::em10, UsableObject);
      WAIT_UNTIL(570, PlayerFacesObject(S, PlayerOne, UsableObject, TurnFacing(2, 5)));
      WAIT_UNTIL(571, frame::ObjectFacesObject(S, Guard, UsableObject, TurnFacing(1, 5)));
      WAIT_UNTIL(573, frame::ObjectMovesToObject(S, Guard, UsableObject, GuardMount));
      WAIT_UNTIL(574, PlayerMovesToObject(S, PlayerOne, UsableObject, DorvaMount));
    END_BLOCK
  }

  // event01 block 22: evil aftermath, player one playing KETH: player two, guard onto object 511
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(Var(S, moralitycheck) == 1 && Var(S, checkfinished) == 0 &&
            frame::BothPlayersInUnit(S, unit::em10) &&
            S->GetHostCharacter() == CharacterKeth);
    EVENT_BLOCK(1, 22)
      Var(S, checkfinished) = 1;
      frame::SpawnPlacement(S, unit::em10, UsableObject);
      WAIT_UNTIL(590, PlayerFacesObject(S, PlayerTwo, UsableObject, TurnFacing(2, 5)));
      WAIT_UNTIL(591, frame::ObjectFacesObject(S, Guard, UsableObject, TurnFacing(1, 5)));
      WAIT_UNTIL(593, frame::ObjectMovesToObject(S, Guard, UsableObject, GuardMount));
      WAIT_UNTIL(594, PlayerMovesToObject(S, PlayerTwo, UsableObject, DorvaMount));
    END_BLOCK
  }

  // event01 block 23: either side over: object 512 to state 0
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(Var(S, dialogfinished) == 1 && Var(S, arrow_on) == 0);
    EVENT_BLOCK(1, 23)
      WAIT_UNTIL(609, frame::SetObjectState(S, ExitArrow, 0));
      Var(S, arrow_on) = 1;
    END_BLOCK
  }

  // event01 block 24: the evil side locked out: the powerup at object 493, polled every tick
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(Var(S, dialogflagevil) == 1);
    EVENT_BLOCK(1, 24)
      CALL(621, activatepowerupcheck<em10>, B.check, InUnit(PowerupPickup), powerup1, PowerupIndex,
           "0", 0, 30);
    END_BLOCK
  }

  // event01 block 25: the lift: button 20 in volume 98: a black fade, on to em11, em10 hidden
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(S->IsButtonPressed(ButtonPlayerOne, ButtonLift) != 0 &&
            frame::PlayerInVolume(S, R, LiftVolume, LiftOccupantOne) &&
            Var(S, playerinlift) == 0);
    TRIGGER(S->IsButtonPressed(ButtonPlayerTwo, ButtonLift) != 0 &&
            frame::PlayerInVolume(S, R, LiftVolume, LiftOccupantTwo) &&
            Var(S, playerinlift) == 0);
    EVENT_BLOCK(1, 25)
      Var(S, playerinlift) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(653, 15.0f);
      S->GoToUnit("Em11");
      S->SetUnitHidden(R, 1);
      WAIT_UNTIL(656, frame::SetUnitHidden(S, unit::em11, 0));
    END_BLOCK
  }

  // event02 block 0: the unit's background, its music queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em10, 2, 0, 674>(
        C, R, S, B, mxguard1, {Channel0, "BG_EM10_01", 15, 15, 30.0f, "MX_EM10_01", 5}, mxpass1);
  }

  // event02 block 1: the guard scene begins: its music, the background queued again
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicmorality) == 1 && Var(S, mxguard2) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<em10, 2, 1, 688>(
        C, R, S, B, mxguard2, {Channel1, "MX_EM10_01", 5, 15, 30.0f, "BG_EM10_01", 5}, mxpass2);
  }

  // event02 block 2: an outcome's talk over: the background, em11's first track queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicmoralityfadeoout) == 1 && Var(S, mxguard3) == 0 &&
            Var(S, mxpass2) == 1);
    return frame::MusicChainBody<em10, 2, 2, 702>(
        C, R, S, B, mxguard3, {Channel0, "BG_EM10_01", 5, 30, 30.0f, "MX_EM11_01", 45});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em10)
