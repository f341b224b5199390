// zo18, chapter 3: the armoured-vehicle (APC) boss. zo17's fist bump sends the game here by name.
// The first player in sets the APC up: mines, back doors, mine-layer hatch, mortars and turrets
// attached, its guns and its health watched from then on; once both players are in, zo17 and
// zo19 are hidden. Volume 303 brings the APC in under a reveal and starts its behaviour cycle.
// Once every part is destroyed the APC dies in a last show of effects, the boss reward is paid,
// zo19 is shown, and volume 306 sends the players on to zo19.
#include "areas/zo/zo18/apc.h"
#include "areas/zo/zo18/behavior.h"
#include "areas/zo/zo18/guns_health.h"
#include "areas/zo/zo18/variables.h"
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
using zo::Apc;

constexpr Word Here(int32_t n) { return zo::ApcUnitRef(n); }

struct zo18 {
  static constexpr frame::FixedString name = "zo18";
  UNIT_VARIABLES(ZO18_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<72> pending;

  // What the arrival hangs on the APC, in order: object and mount, each at its own line.
  struct Attachment {
    int32_t object;
    int32_t mount;
  };
  static constexpr Attachment Attachments[] = {
      {zo::BackLeftDoor, -5}, {zo::BackRightDoor, -6}, {zo::HatchLeft, -4}, {zo::HatchRight, -4},
      {1773, -19},            {1774, -20},             {1775, -21},         {1776, -22},
      {1777, -19},            {1781, -7},              {1782, -8},          {1783, -13},
  };
  static constexpr int32_t NeighbourObjects[] = {1143, 1144, 1145};  // zo17's, removed
  static constexpr int32_t ClosingObjects[] = {1767, 1768, 1769};
  static constexpr int32_t PowerUp = 1796;
  static constexpr int32_t BossHint = 8033;
  static constexpr float BossReward = 25000.0f;
  static constexpr int32_t ExitGroup = 20;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo18, 1797, 1798, 1798, 0, 60);
  static constexpr CameraSetup AreaCamera(int32_t pos, int32_t target) {
    return UnitCamera(unit::zo18, pos, target, target, 0, 30);
  }

  struct Event00 {
    Word unused;
    frame::FlagOnlyWords block0;
    EntryCameraWords<zo18> block1;
    struct {
      Word activeFlag;
      zo::apc_guns_controller<zo18>::State guns;
      zo::apc_health_monitor<zo18>::State health;
      open_fistbump<zo18>::State fistBump;
      Word lineCursor;
    } block2;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    MonitorCallWords<activatepowerupcheck<zo18>> block1;
    VolumeCameraWords<zo18> block2;
    VolumeCameraWords<zo18> block3;
    VolumeCameraWords<zo18> block4;
    VolumeCameraWords<zo18> block5;
    VolumeCameraWords<zo18> block6;
    VolumeCameraWords<zo18> block7;
    struct {
      Word activeFlag;
      vo_only<zo18>::State line;
      Word lineCursor;
    } block8;
    struct {
      Word activeFlag;
      vo_only<zo18>::State line;
      Word lineCursor;
    } block9;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<zo18>::State reveal;
      float waitTimer;
      letterbox_end<zo18>::State end;
      zo::apc_behavior<zo18>::State behavior;
      Word lineCursor;
    } block10;
    struct {
      Word activeFlag;
      float waitTimer;
      zo::final_boom_fx<zo18>::State booms[4];
      hint_present<zo18>::State hint;
      g_letterboxrevealinit<zo18>::State reveal;
      letterbox_end<zo18>::State end;
      Word lineCursor;
    } block11;
    frame::TimedBlockWords block12;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the boss's tuning every tick: lives of turrets, mine layer and back doors
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(true);
    NO_WAIT_BLOCK
      frame::TuneBoss(S,
                      {{zo18_apc_turret_life, 5, zo18_apc_turret_hp},
                       {zo18_apc_minelayer_life, 7, zo18_apc_minelayer_hp},
                       {zo18_apc_backdoor_life, 5, zo18_apc_backdoor_hp}},
                      {zo18_estimated_dps_per_player, 400, zo18_estimated_dps_total});
    END_BLOCK
  }

  // event00 block 1: each player's entry camera, polled every tick
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo18, 0, 1, 37>(C, R, S, E->block1, unit::zo18, EntryCamera);
  }

  // event00 block 2: the first player in: mines and back doors in, the APC fitted and watched
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(PlayerOneInUnit(S, unit::zo18) && Var(S, zo18intro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo18) && Var(S, zo18intro) == 0);
    EVENT_BLOCK(0, 2)
      Var(S, zo18intro) = 1;
      for (int32_t mine : zo::Mines) frame::SpawnPlacement(S, unit::zo18, mine);
      frame::SpawnPlacement(S, unit::zo18, zo::BackLeftDoor);
      frame::SpawnPlacement(S, unit::zo18, zo::BackRightDoor);
      Var(S, backdoorsvulnerable) = 1;
      WAIT_UNTIL(64, frame::SwitchObject(S, zo::Mines[0], true));
      WAIT_UNTIL(65, frame::SwitchObject(S, zo::Mines[1], true));
      WAIT_UNTIL(66, frame::SwitchObject(S, zo::Mines[2], true));
      WAIT_UNTIL(67, frame::SwitchObject(S, zo::Mines[3], true));
      WAIT_UNTIL(68, frame::SwitchObject(S, zo::Mines[4], true));
      WAIT_UNTIL(69, frame::SwitchObject(S, zo::Mines[5], true));
      WAIT_UNTIL(70, frame::SwitchObject(S, zo::Mines[6], true));
      WAIT_UNTIL(71, frame::SwitchObject(S, zo::Mines[7], true));
      WAIT_UNTIL(73, Attach(S, 0));
      WAIT_UNTIL(74, Attach(S, 1));
      WAIT_UNTIL(75, Attach(S, 2));
      WAIT_UNTIL(76, Attach(S, 3));
      WAIT_UNTIL(78, Attach(S, 4));
      WAIT_UNTIL(79, Attach(S, 5));
      WAIT_UNTIL(80, Attach(S, 6));
      WAIT_UNTIL(81, Attach(S, 7));
      WAIT_UNTIL(82, Attach(S, 8));
      WAIT_UNTIL(84, Attach(S, 9));
      WAIT_UNTIL(85, Attach(S, 10));
      WAIT_UNTIL(86, Attach(S, 11));
      WAIT_UNTIL(88, frame::SwitchObject(S, zo::TurretObjects[0], true));
      WAIT_UNTIL(89, frame::SwitchObject(S, zo::TurretObjects[1], true));
      WAIT_UNTIL(90, frame::SwitchObject(S, zo::TurretObjects[2], true));
      frame::StartProcInBackground<zo::apc_guns_controller<zo18>>(pending, B.guns, Here(Apc));
      frame::StartProcInBackground<zo::apc_health_monitor<zo18>>(pending, B.health, Here(Apc));
      S->SetPlayerCrouch(S->GetPlayerOne(), 0);
      CALL(95, open_fistbump<zo18>, B.fistBump);
    END_BLOCK
  }
  static bool Attach(HostServices* S, int k) {
    return frame::AttachObjectToMount(S, Attachments[k].object, Apc, Attachments[k].mount);
  }

  // event01 block 0: both players in: zo17 and zo19 hidden and three of zo17's objects removed
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::zo18) &&
            Var(S, zo18optimized) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(116, frame::SetUnitHidden(S, unit::zo17, 1));
      WAIT_UNTIL(117, frame::SetUnitHidden(S, unit::zo19, 1));
      WAIT_UNTIL(118, frame::RemoveObjectWait(S, unit::zo17, NeighbourObjects[0]));
      WAIT_UNTIL(119, frame::RemoveObjectWait(S, unit::zo17, NeighbourObjects[1]));
      WAIT_UNTIL(120, frame::RemoveObjectWait(S, unit::zo17, NeighbourObjects[2]));
      Var(S, zo18optimized) = 1;
    END_BLOCK
  }

  // event01 block 1: the power-up, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo18, 1, 1, 130, activatepowerupcheck<zo18>>(
        C, R, S, E->block1, Here(PowerUp), powerup2, 9, "0", 30, 0);
  }

  // An area camera for a player in volume `volume`, whatever the camera state, every tick
  // while no reveal runs.
  template <int Block, int Line>
  static int32_t AreaCameraBlock(SCRIPT_ARGS, VolumeCameraWords<zo18>& B, int32_t k,
                                 int32_t volume, int32_t pos, int32_t target) {
    TRIGGER(Var(S, revealinprogress) == 0);
    return VolumeCameraBody<zo18, 1, Block, Line>(C, R, S, B, 0, -1, k, unit::zo18, volume,
                                                  AreaCamera(pos, target));
  }
  // event01 block 2: a player in volume 299 gets the camera at markers 1797 and 1798 (state 1)
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return AreaCameraBlock<2, 137>(C, R, S, E->block2, 1, 299, 1797, 1798);
  }
  // event01 block 3: a player in volume 300 gets the camera at markers 1799 and 1800 (state 2)
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return AreaCameraBlock<3, 141>(C, R, S, E->block3, 2, 300, 1799, 1800);
  }
  // event01 block 4: a player in volume 301 gets the camera at markers 1801 and 1802 (state 3)
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return AreaCameraBlock<4, 145>(C, R, S, E->block4, 3, 301, 1801, 1802);
  }
  // event01 block 5: a player in volume 302 gets the camera at markers 1803 and 1804 (state 4)
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return AreaCameraBlock<5, 149>(C, R, S, E->block5, 4, 302, 1803, 1804);
  }
  // event01 block 6: a player in volume 305 gets the camera at markers 1797 and 1798 again
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return AreaCameraBlock<6, 154>(C, R, S, E->block6, 1, 305, 1797, 1798);
  }
  // event01 block 7: a player in volume 304 gets the camera at markers 1807 and 1808 (state 6)
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return AreaCameraBlock<7, 158>(C, R, S, E->block7, 6, 304, 1807, 1808);
  }

  // event01 block 8: Keth's banter in the second stage of the fight
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, stage2battle) == 1 && Var(S, apc_entrance) == 1 && Var(S, banter1) == 0 &&
            Var(S, hp1) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, banter1) = 1;
      CALL(174, vo_only<zo18>, B.line,
           "vo\\dialog\\Banter\\KETH_REACTION_APPRECIATE_GEN_CONFIDENT05", vohandle);
    END_BLOCK
  }

  // event01 block 9: Dorva's banter in the second stage of the fight
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, stage2battle) == 1 && Var(S, apc_entrance) == 1 && Var(S, banter2) == 0 &&
            Var(S, hp2) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, banter2) = 1;
      CALL(185, vo_only<zo18>, B.line,
           "vo\\dialog\\Banter\\DORVA_REACTION_APPRECIATE_GEN_CONFIDENT01", vohandle);
    END_BLOCK
  }

  // event01 block 10: volume 303: the APC rolls in under a reveal, its behaviour cycle 10.0 after
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, apc_entrance) == 0 && VolumeFired(S, R, 303));
    EVENT_BLOCK(1, 10)
      Var(S, apc_entrance) = 1;
      WAIT_UNTIL(197, frame::SetObjectState(S, Apc, zo::EntranceState));
      S->SetRevealMode(1);
      CALL(199, g_letterboxrevealinit<zo18>, B.reveal, Here(1805), Here(1806), 24);
      WAIT_TIME(200, 75.0f);
      CALL(201, letterbox_end<zo18>, B.end);
      S->SetRevealMode(0);
      WAIT_TIME(203, 10.0f);
      frame::StartProcInBackground<zo::apc_behavior<zo18>>(pending, B.behavior, Here(Apc));
    END_BLOCK
  }

  // event01 block 11: the APC beaten: its last mortars, its final reaction, the reward, zo19 shown
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, start_exit_sequence) == 1);
    EVENT_BLOCK(1, 11)
      Var(S, start_exit_sequence) = 0;
      WAIT_UNTIL(215, frame::ObjectIdle(S, Apc));
      Var(S, triggerendmusic) = 1;
      WAIT_TIME(217, 90.0f);
      WAIT_UNTIL(220, frame::SetObjectState(S, zo::MountedMortars[0], 1));
      WAIT_TIME(221, 6.0f);
      WAIT_UNTIL(222, frame::SetObjectState(S, zo::MountedMortars[1], 1));
      WAIT_TIME(223, 6.0f);
      WAIT_UNTIL(224, frame::SetObjectState(S, zo::MountedMortars[2], 1));
      WAIT_TIME(225, 6.0f);
      WAIT_UNTIL(226, frame::ObjectMovesToObject(S, zo::MortarShells[0], Apc, -13));
      WAIT_UNTIL(227, frame::ObjectMovesToObject(S, zo::MortarShells[2], Apc, -20));
      WAIT_UNTIL(228, frame::ObjectMovesToObject(S, zo::MortarShells[4], Apc, -23));
      WAIT_UNTIL(229, frame::SetObjectState(S, zo::MortarShells[0], 0));
      WAIT_TIME(230, 6.0f);
      WAIT_UNTIL(231, frame::SetObjectState(S, zo::MortarShells[4], 0));
      WAIT_TIME(232, 6.0f);
      WAIT_UNTIL(233, frame::SetObjectState(S, zo::MortarShells[2], 0));
      WAIT_UNTIL(234, frame::ObjectIdle(S, zo::MortarShells[2]));
      WAIT_TIME(235, 30.0f);
      CALL(236, zo::final_boom_fx<zo18>, B.booms[0]);
      CALL(237, zo::final_boom_fx<zo18>, B.booms[1]);
      CALL(238, zo::final_boom_fx<zo18>, B.booms[2]);
      CALL(239, zo::final_boom_fx<zo18>, B.booms[3]);
      WAIT_UNTIL(240, frame::SetObjectState(S, Apc, Var(S, apc_final_reaction_id)));
      WAIT_TIME(241, 15.0f);
      WAIT_UNTIL(242, frame::RequestObjectState(S, Apc, Var(S, apc_final_reaction_id)));
      WAIT_TIME(243, 140.0f);
      S->ShowText(TextNone);
      CALL(245, hint_present<zo18>, B.hint, BossHint);
      AwardCashToBoth(S, CashBoss, BossReward);
      S->ReportGameEvent(EventBossDestroyed);
      WAIT_UNTIL(252, frame::SetUnitHidden(S, unit::zo19, 0));
      WAIT_UNTIL(253, frame::SetTerrainGroupHidden(S, R, ExitGroup, 1));
      S->SetRevealMode(1);
      CALL(255, g_letterboxrevealinit<zo18>, B.reveal, Here(1809), Here(1810), 24);
      WAIT_TIME(256, 120.0f);
      CALL(257, letterbox_end<zo18>, B.end);
      S->SetRevealMode(0);
      WAIT_UNTIL(259, frame::SetObjectState(S, ClosingObjects[0], 0));
      WAIT_UNTIL(260, frame::SetObjectState(S, ClosingObjects[1], 0));
      WAIT_UNTIL(261, frame::SetObjectState(S, ClosingObjects[2], 0));
      S->FadeScreenLayer(LayerBars, 0, 30);
      WAIT_TIME(263, 5.0f);
    END_BLOCK
  }

  // event01 block 12: volume 306: the screen goes black and the players go on to zo19
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(VolumeFired(S, R, 306) && Var(S, leavingunit) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, leavingunit) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(277, 30.0f);
      S->BeginScriptedScene();
      HoldPlayer(S, PlayerOne, 1);
      S->GoToUnit("Zo19");
    END_BLOCK
  }

  // event02 block 0: the arena's music as the players arrive, the fight music queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo18, 2, 0, 300>(
        C, R, S, B, music_guard01, {Channel1, "BG_ZO18_01", 15, 15, 30.0f, "MX_ZO18_01", 5},
        musicpass1);
  }

  // event02 block 1: the APC's entrance: the fight music, its second part queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, apc_entrance) == 1 && Var(S, music_guard02) == 0 && Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo18, 2, 1, 314>(
        C, R, S, B, music_guard02, {Channel0, "MX_ZO18_01", 5, 60, 60.0f, "MX_ZO18_02", 5},
        musicpass2);
  }

  // event02 block 2: the APC's destruction: the fight's second part, the arena's music queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggerendmusic) == 1 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo18, 2, 2, 329, 331>(
        C, R, S, B, music_guard03, {Channel1, "MX_ZO18_02", 5, 15, 30.0f, "BG_ZO18_01", 15}, 120.0f,
        musicpass3);
  }

  // event02 block 3: once channel 1 has fallen silent, the arena's music, zo7's queued
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard04) == 0 &&
            Var(S, musicpass3) == 1);
    return frame::MusicChainBody<zo18, 2, 3, 344>(
        C, R, S, B, music_guard04, {Channel0, "BG_ZO18_01", 15, 15, 20.0f, "BG_ZO7_01", 30});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo18)
