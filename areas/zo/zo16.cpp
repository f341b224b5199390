// zo16, chapter 3: the zoo with the vent, the tiger and the chapter's moral choice. The players
// walk in from zo15. The first player in hides terrain group 2 and starts the alley-oop prompt;
// volume 281 brings the first fight (waves 1609 and 1601). At volume 282 the partner is brought
// along, both players are placed before the tiger and a talk of three lines leads to the choice:
// either player presses button 18 to spare the tiger ("Zo16_P") or 17 to shoot it ("Zo16_N"); the
// first player to press decides. Once the moment is over, volume 285 starts the second fight in
// stages, whose end brings a closing line and sets object 1645 to state 0 for a while. Out of the
// vent at volume 286 the partner joins again. The players walk on into zo17.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO16_VARIABLES(X)                                                                        \
  X(zo16cameraintro, 1466) X(alleyguard1, 1467) X(showicon1, 1468) X(enemywave01start, 1469)    \
  X(ani_money_register, 1470) X(ani_money_low01_pickup, 1471) X(zo16_moralitywarp, 1472)        \
  X(tigermoralitymoment, 1473) X(sfx_mm_gunshot, 1474) X(sfx_mm_tigerfall, 1475)                \
  X(zo16dialogflag, 1476) X(vohandle, 1477) X(dialogflag, 1478) X(moralitydone, 1479)           \
  X(hostinput, 1480) X(clientinput, 1481) X(zo16dialogflaggood, 1482) X(moralitychosen, 1483)   \
  X(powerup, 1484) X(zo16dialogflagevil, 1485) X(enemywave02start, 1486) X(wave1_isdead, 1487)  \
  X(wave2_isdead, 1488) X(finalwavego, 1489) X(enable_alleyoop, 1490)                           \
  X(player_hasentered_vent, 1491) X(player_hasexited_vent, 1492) X(g_camerastate1, 1493)        \
  X(cam4activated, 1494) X(zo16dialogtest2, 1495) X(music_guard01, 1496) X(musicpass1, 1497)    \
  X(music_guard02, 1498) X(musicpass2, 1499) X(music_guard03, 1500) X(musicpass3, 1501)         \
  X(music_guard04, 1502) X(g_camerastate2, 1503) X(shield_attach, 1504) X(breachkaput, 1505)    \
  X(rnd_vo, 1506) X(voketh, 1507) X(vodorva, 1508) X(vo_guard, 1509) X(sfxalarm, 1510)          \
  X(runonce, 1511) X(waitingonload, 1512) X(health_checked, 1513) X(looktimer, 1514)            \
  X(rottimer, 1515) X(play, 1516) X(killwatcher, 1517)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo16, n); }

struct zo16 {
  static constexpr frame::FixedString name = "zo16";
  UNIT_VARIABLES(ZO16_VARIABLES);
  static inline Word locals[3];
  static inline frame::PendingProcList<48> pending;

  static constexpr int32_t LaggingPlayerMarker = 1608;
  static constexpr int32_t PowerUp = 1636;
  static constexpr int32_t AlleyOopPrompt = 1637;
  static constexpr int32_t Tiger = 1638;
  static constexpr int32_t PlayerOneMark = 1642;  // where the players stand before the tiger
  static constexpr int32_t PlayerTwoMark = 1643;
  // Object 1644 goes to state 0 once the first fight is won (again every 600.0 while its waves
  // stay cleared) and to 1 as the moment begins; 1645 is in state 0 for a while after the
  // closing line.
  static constexpr int32_t FirstFightObject = 1644;
  static constexpr int32_t ClosingLineObject = 1645;
  static constexpr int32_t MoneyObject = 1640;
  static constexpr int32_t MoralVolume = 282;
  static constexpr int32_t VentExitVolume = 286;
  static constexpr int32_t SoundGunshot = 432;
  static constexpr int32_t SoundTigerFall = 68;
  static constexpr int32_t FadeLevel = 150;
  static constexpr int32_t AlleyOopEndParam269 = 600;
  static constexpr int32_t CinematicHoldTime = 10;
  static constexpr int32_t QuietMusic = 60;  // the music's mixer level during the moment
  static constexpr int32_t ChoiceChapter = 2;
  static constexpr int32_t VentCameraState = 94;

  // The stages of zo16dialogflag.
  static constexpr int32_t FirstLine = 1;
  static constexpr int32_t LaterLines = 2;
  static constexpr int32_t TalkOver = 3;
  static constexpr int32_t ChoiceOpen = 99;
  // zo16dialogflaggood and zo16dialogflagevil once their outcome lets the moment end.
  static constexpr int32_t OutcomeOver = 99;
  static constexpr int32_t GoodOutcomeTalk = 2;

  static constexpr int32_t TextChoicePrompt = 316040;
  static constexpr int32_t TextTigerFalls = 316065;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo16, 1646, 1647, 1647, 1, 0);
  static constexpr CameraSetup AreaCamera = UnitCamera(unit::zo16, 1650, 1653, 1651, 0, 60);
  static constexpr CameraSetup TigerCamera = UnitCamera(unit::zo16, 1662, 1663, 1663, 0, 60);
  static constexpr CameraSetup VentCamera = {
      InUnit(1656), InUnit(1657), InUnit(1657), 25, 600, 1, 0};

  // dialog_present_noaudio: a subtitle with no voice, held `hold_time`, then until either player
  // presses the advance button.
  struct dialog_present_noaudio {
    using U = zo16;
    static constexpr frame::FixedString procName = "dialog_present_noaudio";
    static constexpr bool entryBlock = true;
    struct Params {
      Word text_id;
      Word hold_time;
    };
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
      Params params;
    };
    static_assert(sizeof(State) == (1 + 3 + 2) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      PROC_BLOCK(0)
        S->ShowText(p.text_id);
        WAIT_TIME(60, static_cast<float>(p.hold_time));
        WAIT_UNTIL(62, SkipPressed(S));
      END_PROC_BLOCK(P, P->block0)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<zo16> block0;
    struct {
      Word activeFlag;
      alley_oop<zo16>::State boost;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<zo16> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      warplaggingplayertounitmarker<zo16>::State warp;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
  };
  struct Event02 {
    Word unused;
    frame::BlockWords block0;
    frame::BlockWords block1;
    struct {
      Word activeFlag;
      setcamera<zo16>::State camera;
      players_health_check<zo16>::State healthCheck;
      float waitTimer;
      sync_lagging_player<zo16>::State sync;
      dialog_open<zo16>::State open;
      dialog_present_nobutton<zo16>::State firstLine;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      dialog_present<zo16>::State lines[2];
      Word lineCursor;
    } block3;
    frame::FlagOnlyWords block4;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<zo16>::State reveal;
      Word lineCursor;
    } block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    struct {
      Word activeFlag;
      dialog_present<zo16>::State lines[2];
      float waitTimer;
      dialog_end<zo16>::State cinematic;
      g_revealend<zo16>::State revealEnd;
      vo_only<zo16>::State remarks[4];
      Word lineCursor;
    } block8;
    MonitorCallWords<activatepowerupcheck<zo16>> block9;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_noaudio::State tigerFalls;
      dialog_end<zo16>::State cinematic;
      g_revealend<zo16>::State revealEnd;
      dialog_open<zo16>::State open;
      dialog_present<zo16>::State lines[7];
      Word lineCursor;
    } block10;
    struct {
      Word activeFlag;
      float waitTimer;
      conditionalsetcamera<zo16>::State camera;
      Word lineCursor;
    } block11;
    frame::TimedBlockWords block12;
    frame::TimedBlockWords block13;
    frame::TimedBlockWords block14;
    frame::TimedBlockWords block15;
    frame::FlagOnlyWords block16;
  };
  struct Event03 {
    Word unused;
    PlayerCameraWords<zo16> block0;
    PlayerCameraWords<zo16> block1;
    struct {
      Word activeFlag;
      player_partner_rejoin<zo16>::State rejoin;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      dialog_open<zo16>::State open;
      dialog_present<zo16>::State line;
      float waitTimer;
      Word lineCursor;
    } block3;
  };
  struct Event04 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;
  static inline Event04 event04;

  // A player placed on a mark before the tiger and turned like it: the mark's position (when the
  // mark is there), the warp once the unit is there, then the mark's facing.
  static bool PlacedAtMark(HostServices* S, PlayerNumber player, int32_t mark) {
    if (GameObject* o = S->FindObject(mark)) frame::Copy(S->scratchPosition, o->position);
    if (S->FindUnitRecord(unit::zo16) == nullptr) return false;
    frame::SendWarp(S, PlayerObject(S, player), unit::zo16);
    if (GameObject* o = S->FindObject(mark)) frame::Copy(S->scratchFrame, o->facing);
    S->SendMessage(PlayerObject(S, player), MsgSetFacing,
                   S->MakePositionParam(&S->scratchFrame));
    return true;
  }

  // A player's choice button while the choice is open, its outcome not started, the moment not
  // over and no choice made, and the other player has pressed no choice button.
  static bool Chooses(HostServices* S, int32_t outcomeFlag, int32_t playerIndex, int32_t button,
                      int32_t otherInput) {
    return Var(S, zo16dialogflag) == ChoiceOpen && Var(S, outcomeFlag) == 0 &&
           S->IsButtonPressed(playerIndex, button) != 0 && Var(S, moralitydone) == 0 &&
           Var(S, otherInput) == 0 && Var(S, moralitychosen) == 0;
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo16, 0, 0, 34>(C, R, S, E->block0, unit::zo16, EntryCamera);
  }

  // event00 block 1: the first player in: group 2 hidden, the power-up on, the alley-oop prompt
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo16cameraintro) == 0 && AnyPlayerInUnit(S, unit::zo16));
    EVENT_BLOCK(0, 1)
      Var(S, zo16cameraintro) = 1;
      WAIT_UNTIL(51, frame::SetTerrainGroupHidden(S, R, 2, 1));
      WAIT_UNTIL(52, frame::SwitchObject(S, PowerUp, true));
      frame::StartProcInBackground<alley_oop<zo16>>(
          pending, B.boost, InUnit(1639), InUnit(1660), InUnit(1661), 25, InUnit(1654),
          InUnit(1655), 25, AlleyOopEndParam269, InUnit(AlleyOopPrompt), unit::zo16, alleyguard1,
          showicon1);
    END_BLOCK
  }

  // event01 block 0: a player in volume 278 gets the area camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo16, 1, 0, 85>(C, R, S, E->block0, 2, unit::zo16, 278, AreaCamera);
  }

  // event01 block 1: volume 281: the lagging player brought up, then waves 1609 and 1601
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 281) && Var(S, enemywave01start) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, enemywave01start) = 1;
      WAIT_TIME(94, 1.0f);
      CALL(96, warplaggingplayertounitmarker<zo16>, B.warp, unit::zo16,
           InUnit(LaggingPlayerMarker));
      WAIT_TIME(98, 10.0f);
      S->StartWave(1609);
      WAIT_TIME(100, 1.0f);
      S->StartWave(1601);
    END_BLOCK
  }

  // event01 block 2: the first fight won: group 31 goes, object 1644 to state 0, again every 600.0
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(frame::WavesCleared(S, 1609, 1601));
    EVENT_BLOCK(1, 2)
      WAIT_UNTIL(109, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(110, frame::SetObjectState(S, FirstFightObject, 0));
      WAIT_TIME(111, 600.0f);
    END_BLOCK
  }

  // event01 block 3: money pickup 8 registered once player one is in
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block3, unit::zo16, {{8, ani_money_register}});
  }

  // event01 block 4: the pickup's object is gone, so it was collected
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block4, ani_money_low01_pickup, MoneyObject, 8);
  }

  // event02 blocks 0 and 1: the first player in volume 282 brings the partner to him, once
  template <int Block, int Line, PlayerNumber Leader>
  static int32_t PartnerWarpBlock(SCRIPT_ARGS, frame::BlockWords& B) {
    TRIGGER(Var(S, zo16_moralitywarp) == 0 &&
            frame::PlayerInVolume(S, R, MoralVolume, frame::OccupantBit(Leader)));
    EVENT_BLOCK(2, Block)
      Var(S, zo16_moralitywarp) = 1;
      frame::Copy(S->scratchPosition, GetPlayer(S, Leader)->position);
      WAIT_UNTIL(Line, PartnerWarpedToLeader(S, Leader));
    END_BLOCK
  }
  // event02 block 0: player one first in volume 282 brings player two to where they stand, once
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return PartnerWarpBlock<0, 151, PlayerOne>(C, R, S, E->block0);
  }
  // event02 block 1: player two first in volume 282 brings player one to where they stand, once
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return PartnerWarpBlock<1, 160, PlayerTwo>(C, R, S, E->block1);
  }

  // event02 block 2: volume 282: the tiger moment begins: the players placed, the talk's first line
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, MoralVolume) && Var(S, tigermoralitymoment) == 0);
    EVENT_BLOCK(2, 2)
    WAIT_UNTIL(169, frame::SetObjectState(S, FirstFightObject, 1));
    Var(S, sfx_mm_gunshot) = S->CreateSound(SoundGunshot, R->ownerHandle);
    Var(S, sfx_mm_tigerfall) = S->CreateSound(SoundTigerFall, R->ownerHandle);
    S->RampSoundGroup(MixerMusic, QuietMusic, 30);
    Var(S, tigermoralitymoment) = 1;
    S->FadeScreenLayer(LayerBlack, 100, 20);
    CALL(183, setcamera<zo16>, B.camera, ViewNone, TigerCamera);
    frame::StartProcInBackground<players_health_check<zo16>>(pending, B.healthCheck);
    WAIT_TIME(186, 20.0f);
    HoldForCutscene(S, PlayerOne);
    C->modeFlags |= ModeScriptedSequence;
    S->FadeScreenLayer(LayerBlack, 100, 20);
    WAIT_TIME(191, 20.0f);
    WAIT_TIME(193, 1.0f);
    CALL(194, sync_lagging_player<zo16>, B.sync, unit::zo16);
    WAIT_TIME(195, 1.0f);
    WAIT_UNTIL(196, PlacedAtMark(S, PlayerOne, PlayerOneMark));
    WAIT_UNTIL(198, PlacedAtMark(S, PlayerTwo, PlayerTwoMark));
    S->FadeScreenLayer(LayerBlack, 0, 20);
    WAIT_TIME(203, 20.0f);
    S->BeginScriptedScene();
    S->FadeScreenLayer(LayerBars, 100, 1);
    Var(S, zo16dialogflag) = FirstLine;
    CALL(215, dialog_open<zo16>, B.open, "zo");
    CALL(217, dialog_present_nobutton<zo16>, B.firstLine, 316010,
         "vo\\dialog\\zo\\HARDUN_L03_MORAL_001", 0, vohandle);
    END_BLOCK
  }

  // event02 block 3: either player's advance button: the first line cut, lines two and three
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, zo16dialogflag) == FirstLine &&
            S->IsButtonPressed(ButtonPlayerOne, ButtonSkip) != 0);
    TRIGGER(Var(S, zo16dialogflag) == FirstLine &&
            S->IsButtonPressed(ButtonPlayerTwo, ButtonSkip) != 0);
    EVENT_BLOCK(2, 3)
      Var(S, zo16dialogflag) = LaterLines;
      StopLine<zo16>(S, vohandle);
      S->ShowText(316010);
      DIALOGUE_LINE(235, B.lines[0], 316020, "vo\\dialog\\zo\\HARDUN_L03_MORAL_002");
      DIALOGUE_LINE(237, B.lines[1], 316030, "vo\\dialog\\zo\\HARDUN_L03_MORAL_003");
      Var(S, zo16dialogflag) = TalkOver;
    END_BLOCK
  }

  // event02 block 4: player one's voice-cut button skips the talk straight to the choice
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, tigermoralitymoment) == 1 && Var(S, zo16dialogflag) == FirstLine &&
            S->IsButtonPressed(ButtonPlayerOne, ButtonCutVoice) != 0 &&
            Var(S, moralitydone) == 0);
    NO_WAIT_BLOCK
      StopLine<zo16>(S, vohandle);
      Var(S, zo16dialogflag) = TalkOver;
    END_BLOCK
  }

  // event02 block 5: the talk over: a letterbox shot of the tiger and the choice opened
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, tigermoralitymoment) == 1 && Var(S, zo16dialogflag) == TalkOver &&
            Var(S, moralitydone) == 0);
    EVENT_BLOCK(2, 5)
    HoldForCutscene(S, PlayerOne);
    C->modeFlags |= ModeScriptedSequence;
    S->FadeScreenLayer(LayerBlack, 100, 20);
    WAIT_TIME(273, 15.0f);
    CALL(274, g_letterboxrevealinit<zo16>, B.reveal, InUnit(1664), InUnit(1665), 0);
    WAIT_TIME(275, 60.0f);
    S->ShowText(TextChoicePrompt);
    S->FadeScreenLayer(LayerBlack, 0, 20);
    WAIT_TIME(278, 20.0f);
    HoldPlayer(S, PlayerOne, 0);
    Var(S, zo16dialogflag) = ChoiceOpen;
    END_BLOCK
  }

  // event02 block 6: player one's first press of a choice button while the choice is open
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    return frame::ChoiceInputBlock(S, E->block6, zo16dialogflag, ChoiceOpen, ButtonPlayerOne,
                                   hostinput);
  }

  // event02 block 7: player two's first choice press while the choice is open, no press noted
  static int32_t event02_block7(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block7;
    // Player one's press decides a tick both press: noting both inputs would make each outcome
    // refuse both presses, and the moment would never end.
    TRIGGER(Var(S, zo16dialogflag) == ChoiceOpen &&
            S->IsButtonPressed(ButtonPlayerTwo, ButtonGood) != 0 && Var(S, clientinput) == 0 &&
            Var(S, hostinput) == 0);
    TRIGGER(Var(S, zo16dialogflag) == ChoiceOpen &&
            S->IsButtonPressed(ButtonPlayerTwo, ButtonEvil) != 0 && Var(S, clientinput) == 0 &&
            Var(S, hostinput) == 0);
    NO_WAIT_BLOCK
      Var(S, clientinput) = 1;
    END_BLOCK
  }

  // event02 block 8: the tiger spared: choice 2 good, the outcome cinematic, tiger and power-up go
  static int32_t event02_block8(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block8;
    TRIGGER(Chooses(S, zo16dialogflaggood, ButtonPlayerOne, ButtonGood, clientinput));
    TRIGGER(Chooses(S, zo16dialogflaggood, ButtonPlayerTwo, ButtonGood, hostinput));
    EVENT_BLOCK(2, 8)
      S->RecordChoice(ChoiceChapter, ChoiceGood);
      Var(S, moralitychosen) = 1;
      DIALOGUE_LINE(337, B.lines[0], 316050, "vo\\dialog\\zo\\DORVA_L03_MORAL_001");
      DIALOGUE_LINE(339, B.lines[1], 316060, "vo\\dialog\\zo\\HARDUN_L03_MORAL_004");
      WAIT_TIME(341, 10.0f);
      Var(S, zo16dialogflaggood) = GoodOutcomeTalk;
      WAIT_TIME(343, 10.0f);
      S->SetRevealMode(0);
      Var(S, zo16dialogflaggood) = OutcomeOver;
      CALL(349, dialog_end<zo16>, B.cinematic, "Zo16_P", CinematicHoldTime);
      CALL(350, g_revealend<zo16>, B.revealEnd, InUnit(1650), InUnit(1651), InUnit(1651), 0, 200);
      WAIT_UNTIL(354, frame::RemoveObjectWait(S, unit::zo16, Tiger));
      WAIT_UNTIL(356, frame::RemoveObjectWait(S, unit::zo16, PowerUp));
      CALL(358, vo_only<zo16>, B.remarks[0], "vo\\dialog\\zo\\DORVA_L03_MORAL_003", vohandle);
      CALL(359, vo_only<zo16>, B.remarks[1], "vo\\dialog\\zo\\KETH_L03_MORAL_001", vohandle);
      CALL(360, vo_only<zo16>, B.remarks[2], "vo\\dialog\\zo\\DORVA_L03_MORAL_004", vohandle);
      CALL(361, vo_only<zo16>, B.remarks[3], "vo\\dialog\\zo\\KETH_L03_MORAL_002", vohandle);
      S->RampSoundGroup(MixerMusic, 100, 30);
    END_BLOCK
  }

  // event02 block 9: the power-up, polled every tick
  static int32_t event02_block9(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<zo16, 2, 9, 372, activatepowerupcheck<zo16>>(
        C, R, S, E->block9, InUnit(PowerUp), powerup, 6, "0", 0, 30);
  }

  // event02 block 10: the tiger shot: choice 2 evil, the tiger falls, the outcome cinematic
  static int32_t event02_block10(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block10;
    TRIGGER(Chooses(S, zo16dialogflagevil, ButtonPlayerOne, ButtonEvil, clientinput));
    TRIGGER(Chooses(S, zo16dialogflagevil, ButtonPlayerTwo, ButtonEvil, hostinput));
    EVENT_BLOCK(2, 10)
      Var(S, moralitychosen) = 1;
      S->RecordChoice(ChoiceChapter, ChoiceEvil);
      S->PlaySound(Var(S, sfx_mm_gunshot), 0);
      WAIT_UNTIL(403, frame::ObjectTurnsInPlace(S, Tiger, TurnFacing(0, 5)));
      WAIT_TIME(405, 20.0f);
      S->PlaySound(Var(S, sfx_mm_tigerfall), 0);
      CALL(408, dialog_present_noaudio, B.tigerFalls, TextTigerFalls, 5);
      WAIT_TIME(410, 20.0f);
      S->SetRevealMode(0);
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 81, FadeLevel, 15));
      CALL(416, dialog_end<zo16>, B.cinematic, "Zo16_N", CinematicHoldTime);
      CALL(417, g_revealend<zo16>, B.revealEnd, InUnit(1650), InUnit(1651), InUnit(1651), 0, 200);
      CALL(418, dialog_open<zo16>, B.open, "zo");
      WAIT_UNTIL(419, frame::SwitchObject(S, PowerUp, false));
      DIALOGUE_LINE(420, B.lines[0], 316070, "vo\\dialog\\zo\\HARDUN_L03_MORAL_005");
      DIALOGUE_LINE(421, B.lines[1], 316080, "vo\\dialog\\zo\\DORVA_L03_MORAL_002");
      DIALOGUE_LINE(422, B.lines[2], 316090, "vo\\dialog\\zo\\HARDUN_L03_MORAL_006");
      DIALOGUE_LINE(423, B.lines[3], 316140, "vo\\dialog\\zo\\KETH_L03_MORAL_003");
      DIALOGUE_LINE(424, B.lines[4], 316150, "vo\\dialog\\zo\\DORVA_L03_MORAL_005");
      DIALOGUE_LINE(425, B.lines[5], 316160, "vo\\dialog\\zo\\KETH_L03_MORAL_004");
      DIALOGUE_LINE(426, B.lines[6], 316170, "vo\\dialog\\zo\\DORVA_L03_MORAL_006");
      Var(S, zo16dialogflagevil) = OutcomeOver;
    END_BLOCK
  }

  // event02 block 11: either outcome far enough: the moment over, the area cameras back
  static int32_t event02_block11(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, zo16dialogflaggood) == OutcomeOver && Var(S, moralitydone) == 0);
    TRIGGER(Var(S, zo16dialogflagevil) == OutcomeOver && Var(S, moralitydone) == 0);
    EVENT_BLOCK(2, 11)
      Var(S, moralitydone) = 1;
      S->ShowText(TextNone);
      WAIT_TIME(444, 10.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      CALL(449, conditionalsetcamera<zo16>, B.camera, 0, -1, 3, AreaCamera);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event02 block 12: volume 285 after the moment: the second fight, waves 1608 and 1602
  static int32_t event02_block12(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block12;
    TRIGGER(VolumeFired(S, R, 285) && Var(S, moralitydone) == 1 && Var(S, enemywave02start) == 0);
    EVENT_BLOCK(2, 12)
      Var(S, enemywave02start) = 1;
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(469, 30.0f);
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 81, FadeLevel, 15));
      S->StartWave(1608);
      S->StartWave(1602);
    END_BLOCK
  }

  // event02 block 13: wave 1608 cleared: wave 1603
  static int32_t event02_block13(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block13;
    TRIGGER(frame::WavesCleared(S, 1608) && Var(S, wave1_isdead) == 0);
    EVENT_BLOCK(2, 13)
      Var(S, wave1_isdead) = 1;
      S->StartWave(1603);
      WAIT_TIME(483, 60.0f);
    END_BLOCK
  }

  // event02 block 14: wave 1603 cleared: waves 1604 and 1605
  static int32_t event02_block14(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block14;
    TRIGGER(frame::WavesCleared(S, 1603) && Var(S, wave2_isdead) == 0);
    EVENT_BLOCK(2, 14)
      Var(S, wave2_isdead) = 1;
      S->StartWave(1604);
      WAIT_TIME(493, 1.0f);
      S->StartWave(1605);
      WAIT_TIME(495, 10.0f);
    END_BLOCK
  }

  // event02 block 15: waves 1604 and 1605 cleared: the last waves 1607, 1606 and 1610
  static int32_t event02_block15(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block15;
    TRIGGER(frame::WavesCleared(S, 1604, 1605) && Var(S, finalwavego) == 0);
    EVENT_BLOCK(2, 15)
      Var(S, finalwavego) = 1;
      WAIT_TIME(505, 20.0f);
      S->StartWave(1607);
      WAIT_TIME(507, 5.0f);
      S->StartWave(1606);
      WAIT_TIME(509, 1.0f);
      S->StartWave(1610);
    END_BLOCK
  }

  // event02 block 16: the boost given: the vent is entered
  static int32_t event02_block16(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block16;
    TRIGGER(frame::ObjectAttributeIs(S, AlleyOopPrompt, AttrUseState, AlleyOopUsed) &&
            Var(S, enable_alleyoop) == 0);
    NO_WAIT_BLOCK
      Var(S, enable_alleyoop) = 1;
      Var(S, player_hasentered_vent) = 1;
    END_BLOCK
  }

  // event03 block 0: player one in volume 286 gets the vent camera and its sound, on every tick
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    return VentCameraBlock<zo16, 3, 0, 566, ViewPlayerOne>(C, R, S, E->block0, VentExitVolume,
                                                            VentCamera);
  }
  // event03 block 1: player two in volume 286 gets the vent camera and its sound, on every tick
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    return VentCameraBlock<zo16, 3, 1, 576, ViewPlayerTwo>(C, R, S, E->block1, VentExitVolume,
                                                            VentCamera);
  }

  // event03 block 2: out of the vent: the partner joins again and terrain group 2 comes back
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, player_hasentered_vent) == 1 && Var(S, player_hasexited_vent) == 0 &&
            VolumeFired(S, R, VentExitVolume));
    EVENT_BLOCK(3, 2)
      Var(S, player_hasexited_vent) = 1;
      frame::RestoreSurroundingSound(S);
      CALL(591, player_partner_rejoin<zo16>, B.rejoin);
      WAIT_UNTIL(592, frame::SetTerrainGroupHidden(S, R, 2, 0));
      Var(S, g_camerastate1) = VentCameraState;
      Var(S, cam4activated) = 1;
    END_BLOCK
  }

  // event03 block 3: the last waves cleared: the closing line, group 34 gone, object 1645 cycles
  static int32_t event03_block3(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, zo16dialogtest2) == 0 && frame::WavesCleared(S, 1607, 1606, 1610));
    EVENT_BLOCK(3, 3)
      Var(S, zo16dialogtest2) = 1;
      CALL(606, dialog_open<zo16>, B.open, "Zo");
      DIALOGUE_LINE(607, B.line, 316180, "vo\\dialog\\zo\\HARDUN_L03_OBJ_014");
      CloseDialogueScreen(S);
      WAIT_TIME(611, 5.0f);
      S->EndScriptedScene();
      WAIT_UNTIL(614, frame::SetTerrainGroupHidden(S, R, 34, 1));
      CYCLE_OBJECT_STATE(ClosingLineObject, 615, 616, 617, 600.0f);
      WAIT_TIME(618, 10.0f);
    END_BLOCK
  }

  // event04 block 0: zo16's background on arrival, its theme queued on channel 0
  static int32_t event04_block0(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo16, 4, 0, 636>(
        C, R, S, B, music_guard01, {Channel1, "BG_ZO16_01", 5, 15, 15.0f, "MX_ZO16_01", 5},
        musicpass1);
  }

  // event04 block 1: the moment begins: the theme, the moment's track queued on channel 1
  static int32_t event04_block1(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, tigermoralitymoment) == 1 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo16, 4, 1, 651>(
        C, R, S, B, music_guard02, {Channel0, "MX_ZO16_01", 5, 15, 30.0f, "MX_ZO16_02", 5},
        musicpass2);
  }

  // event04 block 2: the moment over: its track, the background queued on channel 0
  static int32_t event04_block2(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, moralitydone) == 1 && Var(S, music_guard03) == 0 && Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo16, 4, 2, 666, 668>(
        C, R, S, B, music_guard03, {Channel1, "MX_ZO16_02", 30, 45, 45.0f, "BG_ZO16_01", 5}, 105.0f,
        musicpass3);
  }

  // event04 block 3: the track played out, or the closing line begun: the background, zo5's queued
  static int32_t event04_block3(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block3;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard04) == 0 &&
            Var(S, musicpass3) == 1);
    TRIGGER(Var(S, zo16dialogtest2) == 1 && Var(S, music_guard04) == 0 &&
            Var(S, musicpass3) == 1);
    return frame::MusicChainBody<zo16, 4, 3, 689>(
        C, R, S, B, music_guard04, {Channel0, "BG_ZO16_01", 5, 60, 60.0f, "MX_ZO5_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6, &event02_block7,
                       &event02_block8, &event02_block9, &event02_block10, &event02_block11,
                       &event02_block12, &event02_block13, &event02_block14, &event02_block15,
                       &event02_block16>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2, &event03_block3>(
        C, R, S, &event03);
    frame::EventRunner<&event04_block0, &event04_block1, &event04_block2, &event04_block3>(
        C, R, S, &event04);
  }
};

}  // namespace

UNIT_INITIALISER(zo16)
