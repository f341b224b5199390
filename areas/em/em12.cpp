// em12, chapter 2: the turret yard with PELLOW. The players arrive from em11's fist bump and
// em95 and em11 are hidden. The first wave group comes as they walk in, PELLOW joins once both
// are here, and the turret is put to rest while its hack terminal waits. With the first group
// cleared (and objects 569 and 570 still standing) a letterbox reveal shows the turret with a
// line of DORVA and a hint, em95 comes back, the alley-oop prompt appears and the turret wakes.
// Volume 115 brings the partner back and the hack hint; the second wave group follows once 569
// and 570 are down. When it is cleared PELLOW walks to the exit and volume 116 leads to em95
// behind a black fade. PELLOW's death fails the mission 45.0 later.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/partner.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::DeadOrGone;
using frame::UnitObjectRef;
using frame::Var;

#define EM12_VARIABLES(X)                                                                     \
  X(unit_init, 648) X(pellowcomesin, 649) X(allwaveskilled, 650) X(pellowmovestoexit1, 651)   \
  X(pellowmovestoexit2, 652) X(enemywaveone, 653) X(stopcrouch, 654) X(finalwave, 655)        \
  X(turretready, 656) X(spawnalleyoop, 657) X(alleyguard1, 658) X(showicon1, 659)             \
  X(movepartnerawayfromwall, 660) X(remove_gating_coll, 661) X(turretreveal, 662)             \
  X(vohandle, 663) X(hacktut, 664) X(allyoopdone, 665) X(turretson, 666) X(turret_near1, 667) \
  X(hack_prompt_destroyed1, 668) X(turretsactivate, 669) X(turret_destroyed, 670)             \
  X(warp_away, 671) X(pellowisdead, 672) X(mxguard1, 673) X(musicpass1, 674) X(mxguard2, 675) \
  X(g_camerastate1, 676) X(g_camerastate2, 677) X(shield_attach, 678) X(breachkaput, 679)     \
  X(rnd_vo, 680) X(voketh, 681) X(vodorva, 682) X(vo_guard, 683) X(sfxalarm, 684)             \
  X(runonce, 685) X(waitingonload, 686) X(health_checked, 687) X(play, 688) X(killwatcher, 689)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::em12, n); }

inline constexpr int32_t Pellow = 563;
inline constexpr int32_t Turret = 564;
inline constexpr int32_t AlleyOopPrompt = 561;
inline constexpr int32_t MixerGroup16 = 16;
inline constexpr int32_t ExitMarkState = 3;  // the state object 613 takes once the yard is clear

struct em12 {
  static constexpr frame::FixedString name = "em12";
  UNIT_VARIABLES(EM12_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<35> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em12, 611, 612, 612, 1, 0);

  // The cameras of a player crossing volumes 112, 113 and 115.
  static constexpr CameraSetup Volume112Camera = UnitCamera(unit::em12, 597, 600, 598, 0, 15);
  static constexpr CameraSetup Volume113Camera = UnitCamera(unit::em12, 601, 608, 602, 1, 15);
  static constexpr CameraSetup Volume115Camera = UnitCamera(unit::em12, 601, 608, 602, 1, 0);

  struct Event00 {
    Word unused;
    EntryCameraWords<em12> block0;
    struct {
      Word activeFlag;
      open_fistbump<em12>::State arrival;
      Word lineCursor;
    } block1;
  };
  using GroupHide = signalterraingrouphide<em12>;
  using GroupUnhide = signalterraingroupunhide<em12>;
  using HideWords = MonitorCallWords<GroupHide>;
  using UnhideWords = MonitorCallWords<GroupUnhide>;
  struct Event01 {
    Word unused;
    VolumeCameraWords<em12> block0;
    HideWords block1;
    UnhideWords block2;
    VolumeCameraWords<em12> block3;
    HideWords block4;
    UnhideWords block5;
    VolumeCameraWords<em12> block6;
    HideWords block7;
    UnhideWords block8;
    UnhideWords block9;
    HideWords block10;
    frame::TimedBlockWords block11;
    frame::BlockWords block12;
    frame::BlockWords block13;
    frame::BlockWords block14;
    frame::TimedBlockWords block15;
    struct {
      Word activeFlag;
      alley_oop<em12>::State boost;
    } block16;
    frame::TimedBlockWords block17;
    frame::BlockWords block18;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<em12>::State sync;
      g_letterboxrevealinit<em12>::State reveal;
      dialog_open<em12>::State open;
      vo_only<em12>::State line;
      g_revealend<em12>::State revealEnd;
      hint_present<em12>::State hint;
      Word lineCursor;
    } block19;
    frame::BlockWords block20;
    HintWords<em12> block21;
    struct {
      Word activeFlag;
      turret_hack<em12>::State hack;
      float waitTimer;
      Word lineCursor;
    } block22;
    frame::BlockWords block23;
    frame::BlockWords block24;
    struct {
      Word activeFlag;
      float waitTimer;
      player_partner_rejoin<em12>::State rejoin;
      Word lineCursor;
    } block25;
    frame::BlockWords block26;
    frame::TimedBlockWords block27;
    frame::TimedBlockWords block28;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  static bool Exists(HostServices* S, int32_t n) { return S->FindObject(n) != nullptr; }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em12, 0, 0, 31>(C, R, S, E->block0, unit::em12, EntryCamera);
  }

  // event00 block 1: the first player in ends the fist bump; groups 41, 35 go, em95 and em11 hidden
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unit_init) == 0 && frame::AnyPlayerInUnit(S, unit::em12));
    EVENT_BLOCK(0, 1)
      Var(S, unit_init) = 1;
      CALL(46, open_fistbump<em12>, B.arrival);
      WAIT_UNTIL(47, frame::SetTerrainGroupHidden(S, R, 41, 1));
      WAIT_UNTIL(48, frame::SetTerrainGroupHidden(S, R, 35, 1));
      WAIT_UNTIL(55, frame::SetUnitHidden(S, unit::em95, 1));
      WAIT_UNTIL(56, frame::SetUnitHidden(S, unit::em11, 1));
      S->ShowDebugText("HIDDEN", 60);
    END_BLOCK
  }

  // event01 block 0: a player in volume 112 gets its camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em12, 1, 0, 75>(C, R, S, E->block0, 1, unit::em12, 112,
                                             Volume112Camera);
  }

  // event01 block 1: terrain group 41 hidden for a player in volume 112, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 1, 79, GroupHide>(C, R, S, E->block1, unit::em12, 112,
                                                    InUnit(41));
  }

  // event01 block 2: terrain group 40 shown for a player in volume 112, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 2, 80, GroupUnhide>(C, R, S, E->block2, unit::em12, 112,
                                                      InUnit(40));
  }

  // event01 block 3: a player in volume 113 gets its camera, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em12, 1, 3, 84>(C, R, S, E->block3, 2, unit::em12, 113,
                                             Volume113Camera);
  }

  // event01 block 4: terrain group 40 hidden for a player in volume 113, polled every tick
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 4, 88, GroupHide>(C, R, S, E->block4, unit::em12, 113,
                                                    InUnit(40));
  }

  // event01 block 5: terrain group 41 shown for a player in volume 113, polled every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 5, 89, GroupUnhide>(C, R, S, E->block5, unit::em12, 113,
                                                      InUnit(41));
  }

  // event01 block 6: a player in volume 115 gets its camera, polled every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em12, 1, 6, 96>(C, R, S, E->block6, 1, unit::em12, 115,
                                             Volume115Camera);
  }

  // event01 block 7: terrain group 40 hidden for a player in volume 115, polled every tick
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 7, 100, GroupHide>(C, R, S, E->block7, unit::em12, 115,
                                                     InUnit(40));
  }

  // event01 block 8: terrain group 41 shown for a player in volume 115, polled every tick
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 8, 101, GroupUnhide>(C, R, S, E->block8, unit::em12, 115,
                                                       InUnit(41));
  }

  // event01 block 9: terrain group 35 shown for a player in volume 113, polled every tick
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 9, 106, GroupUnhide>(C, R, S, E->block9, unit::em12, 113,
                                                       InUnit(35));
  }

  // event01 block 10: terrain group 35 hidden for a player in volume 112, polled every tick
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em12, 1, 10, 107, GroupHide>(C, R, S, E->block10, unit::em12, 112,
                                                      InUnit(35));
  }

  // event01 block 11: both players here: 45.0 later PELLOW comes in and walks to marker 586
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, pellowcomesin) == 0 && frame::BothPlayersInUnit(S, unit::em12));
    EVENT_BLOCK(1, 11)
      Var(S, pellowcomesin) = 1;
      WAIT_TIME(120, 45.0f);
      frame::SpawnPlacement(S, unit::em12, Pellow);
      WAIT_UNTIL(122, frame::MoveOrder(S, Pellow, unit::em12, 586));
    END_BLOCK
  }

  // The yard clear: PELLOW walks on to a marker.
  template <int Block, int Line, int32_t Flag, int32_t Marker>
  static int32_t PellowToExitBlock(SCRIPT_ARGS, frame::BlockWords& B) {
    TRIGGER(Var(S, allwaveskilled) == 1 && Var(S, Flag) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, Flag) = 1;
      WAIT_UNTIL(Line, frame::MoveOrder(S, Pellow, unit::em12, Marker));
    END_BLOCK
  }

  // event01 block 12: the yard clear: PELLOW walks on to marker 587
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return PellowToExitBlock<12, 142, pellowmovestoexit1, 587>(C, R, S, E->block12);
  }

  // event01 block 13: the yard clear: PELLOW walks on to marker 588
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return PellowToExitBlock<13, 151, pellowmovestoexit2, 588>(C, R, S, E->block13);
  }

  // event01 block 14: the first player in brings the first wave group; the alley-oop prompt removed
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, enemywaveone) == 0 && frame::AnyPlayerInUnit(S, unit::em12));
    EVENT_BLOCK(1, 14)
      Var(S, enemywaveone) = 1;
      S->StartWave(1205);
      S->StartWave(1206);
      S->StartWave(1209);
      WAIT_UNTIL(171, frame::RemoveObjectWait(S, unit::em12, AlleyOopPrompt));
    END_BLOCK
  }

  // event01 block 15: partner back, objects 569 and 570 down: the second wave group, prompt removed
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, stopcrouch) == 1 && Var(S, finalwave) == 0 && DeadOrGone(S, 569) &&
            DeadOrGone(S, 570));
    EVENT_BLOCK(1, 15)
      Var(S, finalwave) = 1;
      WAIT_TIME(186, 25.0f);
      S->StartWave(1202);
      S->StartWave(1207);
      S->StartWave(1208);
      WAIT_UNTIL(190, frame::RemoveObjectWait(S, unit::em12, AlleyOopPrompt));
    END_BLOCK
  }

  // event01 block 16: the turret reveal has begun: the alley-oop waits at its prompt
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, turretready) == 1 && Var(S, spawnalleyoop) == 0);
    EVENT_BLOCK(1, 16)
      Var(S, spawnalleyoop) = 1;
      frame::StartProcInBackground<alley_oop<em12>>(
          pending, B.boost, InUnit(562), InUnit(605), InUnit(606), 25, InUnit(603), InUnit(604),
          25, 200, InUnit(AlleyOopPrompt), unit::em12, alleyguard1, showicon1);
    END_BLOCK
  }

  // event01 block 17: in single play, 135.0 after the alley-oop the partner is warped to marker 585
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, movepartnerawayfromwall) == 0 &&
            frame::ObjectAttributeIs(S, AlleyOopPrompt, AttrUseState, AlleyOopUsed) &&
            S->IsCoopSession() == 0);
    EVENT_BLOCK(1, 17)
      Var(S, movepartnerawayfromwall) = 1;
      WAIT_TIME(215, 135.0f);
      WAIT_UNTIL(216, WarpToMarker(S, PlayerTwo, InUnit(585)));
    END_BLOCK
  }

  // event01 block 18: the alley-oop used: terrain group 7, the wall's collision, goes
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, remove_gating_coll) == 0 &&
            frame::ObjectAttributeIs(S, AlleyOopPrompt, AttrUseState, AlleyOopUsed));
    EVENT_BLOCK(1, 18)
      Var(S, remove_gating_coll) = 1;
      WAIT_UNTIL(225, frame::SetTerrainGroupHidden(S, R, 7, 1));
    END_BLOCK
  }

  // event01 block 19: first group cleared, 569 and 570 standing: turret reveal, hint, the prompt
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, turretreveal) == 0 && frame::WavesCleared(S, 1205, 1206, 1209) &&
            Exists(S, 569) && Exists(S, 570) && Var(S, turretready) == 0);
    EVENT_BLOCK(1, 19)
      Var(S, turretready) = 1;
      WAIT_UNTIL(246, frame::SetUnitHidden(S, unit::em95, 0));
      S->RampSoundGroup(MixerMusic, 50, 30);
      WAIT_TIME(250, 20.0f);
      CALL(251, sync_lagging_player<em12>, B.sync, unit::em12);
      S->SetRevealMode(1);
      CALL(253, g_letterboxrevealinit<em12>, B.reveal, InUnit(609), InUnit(610), 22);
      C->modeFlags |= ModeScriptedSequence;
      WAIT_UNTIL(255, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(257, frame::MoveOrder(S, Pellow, unit::em12, 571));
      CALL(260, dialog_open<em12>, B.open, "em");
      CALL(262, vo_only<em12>, B.line, "vo\\dialog\\em\\DORVA_REACTION_HINT_TURRETS_CONFIDENT01",
           vohandle);
      WAIT_TIME(263, 60.0f);
      S->ShowText(TextNone);
      WAIT_TIME(274, 5.0f);
      CALL(275, g_revealend<em12>, B.revealEnd, InUnit(597), InUnit(600), InUnit(598), 25, 5);
      S->SetRevealMode(0);
      WAIT_TIME(277, 30.0f);
      S->OpenScreen("em");
      S->FadeScreenLayer(LayerBars, 0, 30);
      CALL(287, hint_present<em12>, B.hint, 21201);
      S->ShowText(TextNone);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      S->RampSoundGroup(MixerMusic, 100, 30);
      frame::SpawnPlacement(S, unit::em12, AlleyOopPrompt);
      Var(S, turretreveal) = 1;
    END_BLOCK
  }

  // event01 block 20: volume 115: the partner joins player one again and player one stands up
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(frame::VolumeFired(S, R, 115) && Var(S, stopcrouch) == 0);
    EVENT_BLOCK(1, 20)
      Var(S, stopcrouch) = 1;
      S->SetPartnerJoined(1);
      frame::RestoreSurroundingSound(S);
      S->SetPlayerCrouch(S->GetPlayerOne(), 0);
    END_BLOCK
  }

  // event01 block 21: volume 115: the hack hint
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(frame::VolumeFired(S, R, 115) && Var(S, hacktut) == 0);
    EVENT_BLOCK(1, 21)
      Var(S, hacktut) = 1;
      Var(S, allyoopdone) = 1;
      S->OpenScreen("em");
      CALL(333, hint_present<em12>, B.hint, 21202);
      S->ShowText(TextNone);
    END_BLOCK
  }

  // event01 block 22: the first player in: the turret's hack starts and the turret is put to rest
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(Var(S, turretson) == 0 && frame::AnyPlayerInUnit(S, unit::em12));
    EVENT_BLOCK(1, 22)
      Var(S, turretson) = 1;
      frame::StartProcInBackground<turret_hack<em12>>(pending, B.hack, InUnit(Turret), InUnit(565),
                                                      turret_near1, hack_prompt_destroyed1);
      WAIT_TIME(354, 1.0f);
      WAIT_UNTIL(355, frame::SendToObject(S, Turret, MsgTurretDeactivate, 0));
      WAIT_TIME(356, 1.0f);
      WAIT_UNTIL(357, frame::SendToObject(S, Turret, MsgTurretWeaponA, 0));
      WAIT_TIME(358, 1.0f);
      WAIT_UNTIL(359, frame::SendToObject(S, Turret, MsgTurretWeaponB, 0));
    END_BLOCK
  }

  // event01 block 23: the reveal over: the turret wakes with both weapons
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(Var(S, turretreveal) == 1 && Var(S, turretsactivate) == 0);
    EVENT_BLOCK(1, 23)
      Var(S, turretsactivate) = 1;
      WAIT_UNTIL(369, frame::OrderTurret(S, Turret, {{MsgTurretActivate, 0}, {MsgTurretWeaponA, 1},
                                                     {MsgTurretWeaponB, 1}}));
    END_BLOCK
  }

  // event01 block 24: the turret destroyed: terrain group 75 goes
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(Var(S, turret_destroyed) == 0 && frame::ObjectDestroyed(S, Turret));
    EVENT_BLOCK(1, 24)
      Var(S, turret_destroyed) = 1;
      WAIT_UNTIL(381, frame::SetTerrainGroupHidden(S, R, 75, 1));
    END_BLOCK
  }

  // event01 block 25: second group cleared: the partner rejoins, objects 566 to 568 off, then 613
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(frame::WavesCleared(S, 1202, 1207, 1208) && Var(S, allwaveskilled) == 0);
    EVENT_BLOCK(1, 25)
      Var(S, allwaveskilled) = 1;
      WAIT_TIME(400, 1.0f);
      CALL(402, player_partner_rejoin<em12>, B.rejoin);
      WAIT_UNTIL(405, frame::SetObjectState(S, 566, 0));
      WAIT_TIME(406, 15.0f);
      WAIT_UNTIL(407, frame::SetObjectState(S, 567, 0));
      WAIT_TIME(408, 15.0f);
      WAIT_UNTIL(409, frame::SetObjectState(S, 568, 0));
      WAIT_TIME(410, 15.0f);
      WAIT_UNTIL(412, frame::SetObjectState(S, 613, ExitMarkState));
    END_BLOCK
  }

  // event01 block 26: second group cleared before the hack hint: the prompt again (never fires)
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    // Block 25 stands first and has set allwaveskilled by then, so this block never fires.
    auto& B = E->block26;
    TRIGGER(frame::WavesCleared(S, 1202, 1207, 1208) && Var(S, allwaveskilled) == 0 &&
            Var(S, allyoopdone) == 0);
    EVENT_BLOCK(1, 26)
      Var(S, allwaveskilled) = 1;
      Var(S, allyoopdone) = 1;
      frame::SpawnPlacement(S, unit::em12, AlleyOopPrompt);
    END_BLOCK
  }

  // event01 block 27: the yard clear and a player in volume 116: black fade, then em95
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block27;
    TRIGGER(Var(S, allwaveskilled) == 1 && Var(S, warp_away) == 0 &&
            frame::PlayerOneInVolume(S, R, 116));
    TRIGGER(Var(S, allwaveskilled) == 1 && Var(S, warp_away) == 0 &&
            frame::PlayerTwoInVolume(S, R, 116));
    EVENT_BLOCK(1, 27)
      Var(S, warp_away) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(447, 15.0f);
      S->GoToUnit("Em95");
    END_BLOCK
  }

  // event01 block 28: PELLOW found dead: reported at once, the mission fails 45.0 later
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block28;
    TRIGGER(frame::ObjectDead(S, Pellow) && Var(S, pellowisdead) == 0);
    EVENT_BLOCK(1, 28)
      Var(S, pellowisdead) = 1;
      ReportEscortDead(S);
      WAIT_TIME(464, 45.0f);
      FailMission(S);
    END_BLOCK
  }

  // event02 block 0: MX_EM5_01 on channel 0, em1's background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard1) = 1;
      S->RampSoundGroup(MixerGroup16, 100, 30);
      MUSIC_CHAIN_STEP(484, Channel0, "MX_EM5_01", 5, 15, 30.0f, "BG_EM1_01", 5);
      Var(S, musicpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the yard clear: the background alone, the lift's track queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, allwaveskilled) == 1 && Var(S, mxguard2) == 0 && Var(S, musicpass1) == 1);
    return frame::MusicChainBody<em12, 2, 1, 498>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM1_01", 5, 90, 90.0f, "MX_Elevator_02", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25, &event01_block26, &event01_block27, &event01_block28>(C, R, S,
                                                                                &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em12)
