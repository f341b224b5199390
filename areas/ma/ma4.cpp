// ma4, chapter 5: the tunnels and the bulldozer. The players walk in from ma3 and hear a short
// exchange; volume 464 starts a letterbox reveal of the area. Three groups of waves follow,
// fought in and around two tunnels whose terrain groups fade and show as players enter and leave
// them. Once the last group is cleared a dialogue plays and the bulldozer is set up; when its
// object 2693 reaches use state 6 a crash camera plays while the cover breaks in timed steps.
// Volume 456 then fades the screen out and hands the players on to ma5 with GoToUnit("Ma5").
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
using frame::VolumeFired;

#define MA4_VARIABLES(X)                                                                        \
  X(reveal_cam, 2540) X(powerup, 2541) X(currentcam, 2542) X(enemiesarego, 2543)               \
  X(play_crash_cam, 2544) X(return_cam, 2545) X(final_gameplay_cam, 2546)                      \
  X(player_isin_lefttunnel, 2547) X(player_isin_righttunnel, 2548) X(spawn_enemies, 2549)      \
  X(first_wave_dead, 2550) X(start_second_wave, 2551) X(second_wave_dead, 2552)                \
  X(start_third_wave, 2553) X(bulldozer_turnon, 2554) X(vohandle, 2555) X(destroycover, 2556)  \
  X(interactdisabled, 2557) X(triggermusicend, 2558) X(ma4dialog, 2559) X(warp_to_ma5, 2560)   \
  X(mxguard01, 2561) X(mxpass1, 2562) X(mxguard02, 2563) X(mxpass2, 2564) X(mxguard03, 2565)   \
  X(mxpass3, 2566) X(g_camerastate1, 2567) X(g_camerastate2, 2568) X(shield_attach, 2569)      \
  X(breachkaput, 2570) X(rnd_vo, 2571) X(voketh, 2572) X(vodorva, 2573) X(vo_guard, 2574)      \
  X(sfxalarm, 2575) X(runonce, 2576) X(waitingonload, 2577) X(health_checked, 2578)            \
  X(play, 2579) X(killwatcher, 2580)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma4, n); }

inline constexpr int32_t MessageTime = 10;  // ShowTimedMessage's second argument
inline constexpr int32_t DialogueMusicGroup = 9;
inline constexpr int32_t Bulldozer = 2692;  // spawned when the bulldozer is turned on
// Asked for state 2 (1 while a player is down); its use state 6 starts the crash, and the crash
// camera removes it.
inline constexpr int32_t CrashObject = 2693;
inline constexpr int32_t CrashUseState = 6;
inline constexpr int32_t Markers[] = {2721, 2722, 2723};  // shown for a while after the crash

// A tunnel: the placement at its centre and the half-widths of its box.
struct TunnelBox {
  int32_t centre;
  float x, y, z;
};
inline constexpr TunnelBox LeftTunnel = {2704, 710.0f, 225.0f, 160.0f};
inline constexpr TunnelBox RightTunnel = {2705, 450.0f, 200.0f, 150.0f};

struct ma4 {
  static constexpr frame::FixedString name = "ma4";
  UNIT_VARIABLES(MA4_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<20> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<22>(unit::ma4, 2724, 2725, 2725, 0, 60);

  // health_check_watch: from the reveal on, a player down has both players healed (once per
  // unit, by players_health_check); it ends on the first tick both players are up.
  struct health_check_watch {
    using U = ma4;
    static constexpr frame::FixedString procName = "health_check_watch";
    static constexpr bool entryBlock = false;
    struct State {
      Word runningFlag;
      struct {
        Word activeFlag;
        players_health_check<ma4>::State healthCheck;
      } block0;
      frame::FlagOnlyWords block1;
    };
    static_assert(sizeof(State) == (1 + 1 + 3 + 1) * 4);

    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      TRIGGER(Var(S, reveal_cam) == 1 && PlayerDown(S, S->GetPlayerOne()));
      TRIGGER(Var(S, reveal_cam) == 1 && PlayerDown(S, S->GetPlayerTwo()));
      NO_WAIT_BLOCK
        frame::StartProcInBackground<players_health_check<ma4>>(pending, B.healthCheck);
      END_BLOCK
    }
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      TRIGGER(frame::BothPlayersUp(S));
      END_PROC_IF_ARMED(P, P->block0, P->block1);
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
    }
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<ma4> block0;
  };
  struct Event01 {
    Word unused;
    MonitorCallWords<activatepowerupcheck<ma4>> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      health_check_watch::State watch;
      warplaggingplayertounitmarker<ma4>::State warp;
      g_letterboxrevealinit<ma4>::State reveal;
      g_revealend<ma4>::State revealEnd;
      Word lineCursor;
    } block1;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<ma4>::State reveal;
      Word lineCursor;
    } block2;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<ma4>::State warp;
      g_revealend<ma4>::State revealEnd;
      Word lineCursor;
    } block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    frame::BlockWords block6;
    frame::BlockWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    frame::FlagOnlyWords block10;
    frame::TimedBlockWords block11;
    frame::FlagOnlyWords block12;
    frame::FlagOnlyWords block13;
    frame::TimedBlockWords block14;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<ma4, 2> talk;
      Word lineCursor;
    } block15;
    frame::BlockWords block16;
    frame::BlockWords block17;
    struct {
      Word activeFlag;
      float waitTimer;
      players_health_check<ma4>::State healthCheck;
      Word lineCursor;
    } block18;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ma4>::State exchange;
      Word lineCursor;
    } block19;
    frame::TimedBlockWords block20;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The player stands inside the tunnel's box (its centre placement looked up first; a missing
  // placement fails the test), both faces included.
  static bool InTunnel(HostServices* S, PlayerRecord* player, const TunnelBox& box) {
    Placement* centre = S->FindPlacement(unit::ma4, box.centre);
    return centre != nullptr &&
           frame::ProximityBox(S, player->position, centre->position, box.x, box.y, box.z);
  }
  // The player stands outside the box, its centre placement there.
  static bool OutOfTunnel(HostServices* S, PlayerRecord* player, const TunnelBox& box) {
    Placement* centre = S->FindPlacement(unit::ma4, box.centre);
    return centre != nullptr &&
           !frame::ProximityBox(S, player->position, centre->position, box.x, box.y, box.z);
  }

  // A player in the tunnel that nobody was in: its group faded in, its second group shown.
  template <int Block, int Line>
  static int32_t TunnelEntered(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag,
                               const TunnelBox& box, int32_t fadeGroup, int32_t level,
                               int32_t group) {
    TRIGGER(Var(S, flag) == 0 && InTunnel(S, S->GetPlayerOne(), box));
    TRIGGER(Var(S, flag) == 0 && InTunnel(S, S->GetPlayerTwo(), box));
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, fadeGroup, level, 10));
      WAIT_UNTIL(Line, frame::SetTerrainGroupHidden(S, R, group, 0));
    END_BLOCK
  }
  // Both players out of an occupied tunnel: its group faded out, its second group hidden.
  template <int Block, int Line>
  static int32_t TunnelLeft(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag,
                            const TunnelBox& box, int32_t fadeGroup, int32_t group) {
    TRIGGER(Var(S, flag) == 1 && OutOfTunnel(S, S->GetPlayerOne(), box) &&
            OutOfTunnel(S, S->GetPlayerTwo(), box));
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 0;
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, fadeGroup, 0, 10));
      WAIT_UNTIL(Line, frame::SetTerrainGroupHidden(S, R, group, 1));
    END_BLOCK
  }

  // One wave of a pair cleared: the pair's flag set and the other wave stopped.
  static int32_t PairWaveCleared(HostServices* S, frame::FlagOnlyWords& B, int32_t flag,
                                 int32_t cleared, int32_t other) {
    TRIGGER(Var(S, flag) == 0 && frame::WavesCleared(S, cleared));
    NO_WAIT_BLOCK
      Var(S, flag) = 1;
      S->StopWave(other);
    END_BLOCK
  }

  // A player stands in volume v: terrain group 86 faded to `level` over 20, every such tick.
  template <int Block>
  static int32_t GroupFadeBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t volume,
                                int32_t level) {
    TRIGGER(frame::PlayerOneInVolume(S, R, volume));
    TRIGGER(frame::PlayerTwoInVolume(S, R, volume));
    EVENT_BLOCK(2, Block)
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, 86, level, 20));
    END_BLOCK
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma4, 0, 0, 55>(C, R, S, E->block0, unit::ma4, EntryCamera);
  }

  // event01 block 0: the power-up pickup, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma4, 1, 0, 66, activatepowerupcheck<ma4>>(C, R, S, E->block0, InUnit(2720),
                                                                   powerup, 0, "0", 30, 0);
  }

  // event01 block 1: volume 464: the health watch, the lagging player up, the area revealed
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, reveal_cam) == 0 && VolumeFired(S, R, 464));
    EVENT_BLOCK(1, 1)
      Var(S, reveal_cam) = 1;
      frame::StartProcInBackground<health_check_watch>(pending, B.watch);
      WAIT_TIME(88, 1.0f);
      CALL(89, warplaggingplayertounitmarker<ma4>, B.warp, unit::ma4, InUnit(2702));
      CALL(91, g_letterboxrevealinit<ma4>, B.reveal, InUnit(2728), InUnit(2729), 22);
      WAIT_UNTIL(93, frame::SetTerrainGroupHidden(S, R, 72, 1));
      WAIT_UNTIL(94, frame::SetTerrainGroupHidden(S, R, 74, 0));
      WAIT_UNTIL(96, frame::SetTerrainGroupHidden(S, R, 15, 1));
      WAIT_UNTIL(97, frame::SetTerrainGroupHidden(S, R, 16, 1));
      WAIT_TIME(100, 20.0f);
      WAIT_TIME(103, 150.0f);
      CALL(104, g_revealend<ma4>, B.revealEnd, InUnit(2726), InUnit(2727), InUnit(2727), 21, 5);
      Var(S, currentcam) = 2;
      Var(S, enemiesarego) = 1;
    END_BLOCK
  }

  // event01 block 2: object 2693 at use state 6: the crash camera, object 2693 removed
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, play_crash_cam) == 0 &&
            frame::ObjectAttributeIs(S, CrashObject, AttrUseState, CrashUseState));
    EVENT_BLOCK(1, 2)
      Var(S, play_crash_cam) = 1;
      CALL(115, g_letterboxrevealinit<ma4>, B.reveal, InUnit(2730), InUnit(2731), 22);
      WAIT_TIME(116, 145.0f);
      WAIT_TIME(118, 1.0f);
      WAIT_UNTIL(119, frame::RemoveObjectWait(S, unit::ma4, CrashObject));
      WAIT_TIME(120, 55.0f);
      Var(S, return_cam) = 1;
    END_BLOCK
  }

  // event01 block 3: the crash camera over: the lagging player up, the view back to play
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, return_cam) == 1 && Var(S, final_gameplay_cam) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, final_gameplay_cam) = 1;
      CALL(130, warplaggingplayertounitmarker<ma4>, B.warp, unit::ma4, InUnit(2703));
      CALL(131, g_revealend<ma4>, B.revealEnd, InUnit(2726), InUnit(2727), InUnit(2727), 21, 5);
    END_BLOCK
  }

  // event01 block 4: a player into the empty left tunnel: group 88 faded to 70, group 15 shown
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return TunnelEntered<4, 167>(C, R, S, E->block4, player_isin_lefttunnel, LeftTunnel, 88, 70,
                                 15);
  }
  // event01 block 5: both players out of the left tunnel: group 88 faded out, group 15 hidden
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return TunnelLeft<5, 178>(C, R, S, E->block5, player_isin_lefttunnel, LeftTunnel, 88, 15);
  }
  // event01 block 6: a player into the empty right tunnel: group 89 faded to 85, group 16 shown
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return TunnelEntered<6, 195>(C, R, S, E->block6, player_isin_righttunnel, RightTunnel, 89,
                                 85, 16);
  }
  // event01 block 7: both players out of the right tunnel: group 89 faded out, group 16 hidden
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return TunnelLeft<7, 207>(C, R, S, E->block7, player_isin_righttunnel, RightTunnel, 89, 16);
  }

  // event01 block 8: the reveal over: the first pair of waves
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, enemiesarego) == 1 && Var(S, spawn_enemies) == 0);
    NO_WAIT_BLOCK
      Var(S, spawn_enemies) = 1;
      S->ShowTimedMessage(100, MessageTime);
      S->StartWave(401);
      S->StartWave(404);
    END_BLOCK
  }

  // event01 block 9: wave 401 cleared ends the first pair: wave 404 stopped, once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return PairWaveCleared(S, E->block9, first_wave_dead, 401, 404);
  }
  // event01 block 10: wave 404 cleared ends the first pair: wave 401 stopped, once
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return PairWaveCleared(S, E->block10, first_wave_dead, 404, 401);
  }

  // event01 block 11: the first pair over: 150.0 later the second group
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, first_wave_dead) == 1 && Var(S, start_second_wave) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, start_second_wave) = 1;
      WAIT_TIME(256, 150.0f);
      S->ShowTimedMessage(102, MessageTime);
      S->StartWave(402);
      S->StartWave(405);
      S->StartWave(409);
    END_BLOCK
  }

  // event01 block 12: wave 402 cleared ends the second pair: wave 405 stopped, once
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return PairWaveCleared(S, E->block12, second_wave_dead, 402, 405);
  }
  // event01 block 13: wave 405 cleared ends the second pair: wave 402 stopped, once
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return PairWaveCleared(S, E->block13, second_wave_dead, 405, 402);
  }

  // event01 block 14: the second pair over: 60.0 later the third group
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, second_wave_dead) == 1 && Var(S, start_third_wave) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, start_third_wave) = 1;
      WAIT_TIME(291, 60.0f);
      S->ShowTimedMessage(111, MessageTime);
      S->StartWave(403);
      S->StartWave(408);
      S->StartWave(410);
    END_BLOCK
  }

  // event01 block 15: the third group cleared: KETH and DORVA talk, the bulldozer placed
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, bulldozer_turnon) == 0 && frame::WaveClearedExactly(S, 403) &&
            frame::WaveClearedExactly(S, 408) && frame::WaveClearedExactly(S, 410));
    EVENT_BLOCK(1, 15)
      S->RampSoundGroup(DialogueMusicGroup, 50, 30);
      CALL(332, dialog_open<ma4>, B.talk.open, "ma");
      DIALOGUE_WATCHER(B.talk.watcher, "Ma");
      DIALOGUE_LINE(335, B.talk.line[0], 504030, "vo\\dialog\\ma\\KETH_L05_OBJ_053");
      DIALOGUE_LINE(337, B.talk.line[1], 504040, "vo\\dialog\\ma\\DORVA_L05_OBJ_044");
      CALL(338, dialogwatcher_end<ma4>, B.talk.end);
      S->RampSoundGroup(DialogueMusicGroup, 100, 30);
      CloseDialogueScreen(S);
      WAIT_TIME(344, 5.0f);
      S->EndScriptedScene();
      frame::SpawnPlacement(S, unit::ma4, Bulldozer);
      Var(S, bulldozer_turnon) = 1;
      WAIT_UNTIL(350, frame::RequestObjectState(S, CrashObject, 2));
    END_BLOCK
  }

  // event01 block 16: a player down before the crash: 2693 to state 1, the bulldozer on, every tick
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, bulldozer_turnon) == 1 && Var(S, destroycover) == 0 &&
            PlayerDown(S, S->GetPlayerOne()));
    TRIGGER(Var(S, bulldozer_turnon) == 1 && Var(S, destroycover) == 0 &&
            PlayerDown(S, S->GetPlayerTwo()));
    EVENT_BLOCK(1, 16)
      Var(S, interactdisabled) = 1;
      WAIT_UNTIL(371, frame::RequestObjectState(S, CrashObject, 1));
      WAIT_UNTIL(372, frame::SendToObject(S, Bulldozer, MsgInteractOn, 0));
      WAIT_UNTIL(373, frame::SwitchObject(S, Bulldozer, true));
    END_BLOCK
  }

  // event01 block 17: both players up again: object 2693 to state 2, the bulldozer off
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, interactdisabled) == 1 && Var(S, bulldozer_turnon) == 1 &&
            Var(S, destroycover) == 0 && frame::BothPlayersUp(S));
    EVENT_BLOCK(1, 17)
      Var(S, interactdisabled) = 0;
      WAIT_UNTIL(385, frame::RequestObjectState(S, CrashObject, 2));
      WAIT_UNTIL(386, frame::SendToObject(S, Bulldozer, MsgInteractOff, 0));
      WAIT_UNTIL(387, frame::SwitchObject(S, Bulldozer, false));
    END_BLOCK
  }

  // event01 block 18: the cover breaks: its groups change in timed steps, the closing music
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(frame::ObjectAttributeIs(S, CrashObject, AttrUseState, CrashUseState) &&
            Var(S, destroycover) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, destroycover) = 1;
      WAIT_TIME(400, 1.0f);
      WAIT_UNTIL(401, frame::RemoveObjectWait(S, unit::ma4, Bulldozer));
      WAIT_TIME(403, 63.0f);
      WAIT_UNTIL(405, frame::SetTerrainGroupHidden(S, R, 71, 1));
      WAIT_UNTIL(406, frame::SetTerrainGroupHidden(S, R, 72, 0));
      WAIT_TIME(408, 40.0f);
      WAIT_UNTIL(410, frame::SetTerrainGroupHidden(S, R, 73, 1));
      WAIT_UNTIL(411, frame::SetTerrainGroupHidden(S, R, 74, 0));
      WAIT_TIME(413, 9.0f);
      WAIT_UNTIL(415, frame::SetTerrainGroupHidden(S, R, 75, 1));
      WAIT_TIME(417, 60.0f);
      Var(S, triggermusicend) = 1;
      S->ShowTimedMessage(120, MessageTime);
      WAIT_UNTIL(422, frame::SetTerrainGroupHidden(S, R, 8, 1));
      WAIT_UNTIL(423, frame::SetTerrainGroupHidden(S, R, 6, 1));
      frame::StartProcInBackground<players_health_check<ma4>>(pending, B.healthCheck);
      WAIT_UNTIL(427, frame::SetObjectState(S, Markers[0], 0));
      WAIT_UNTIL(428, frame::SetObjectState(S, Markers[1], 0));
      WAIT_UNTIL(429, frame::SetObjectState(S, Markers[2], 0));
      WAIT_TIME(430, 600.0f);
      WAIT_UNTIL(431, frame::SetObjectState(S, Markers[0], 1));
      WAIT_UNTIL(432, frame::SetObjectState(S, Markers[1], 1));
      WAIT_UNTIL(433, frame::SetObjectState(S, Markers[2], 1));
    END_BLOCK
  }

  // event01 block 19: the first player in: DORVA and KETH exchange a line each
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, ma4dialog) == 0 && AnyPlayerInUnit(S, unit::ma4));
    EVENT_BLOCK(1, 19)
      Var(S, ma4dialog) = 1;
      S->RampSoundGroup(DialogueMusicGroup, 50, 30);
      CALL(463, vo_only<ma4>, B.exchange, "vo\\dialog\\ma\\DORVA_L05_OBJ_003", vohandle);
      CALL(465, vo_only<ma4>, B.exchange, "vo\\dialog\\ma\\KETH_L05_OBJ_003", vohandle);
      S->RampSoundGroup(DialogueMusicGroup, 100, 30);
      CloseDialogueScreen(S);
      WAIT_TIME(472, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 20: volume 456 once the cover has broken: the fade out, on to ma5
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(Var(S, destroycover) == 1 && VolumeFired(S, R, 456) && Var(S, warp_to_ma5) == 0);
    EVENT_BLOCK(1, 20)
      Var(S, warp_to_ma5) = 1;
      WAIT_TIME(487, 15.0f);
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 30);
      WAIT_TIME(490, 30.0f);
      S->GoToUnit("Ma5");
    END_BLOCK
  }

  // event02 block 0: the background on arrival, the unit's theme queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard01) = 1;
      S->RampSoundGroup(16, 120, 120);
      MUSIC_CHAIN_STEP(509, Channel1, "BG_MA1_01", 30, 15, 30.0f, "MX_MA5_01", 5);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: volume 463: the theme, the background queued behind it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 463) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma4, 2, 1, 523>(
        C, R, S, B, mxguard02, {Channel0, "MX_MA5_01", 5, 45, 45.0f, "BG_MA1_01", 15}, mxpass2);
  }

  // event02 block 2: the cover broken: the background, then ma5's theme queued on channel 0
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<ma4, 2, 2, 537>(
        C, R, S, B, mxguard03, {Channel1, "BG_MA1_01", 15, 60, 60.0f, "MX_MA4_01", 5}, mxpass3);
  }

  // event02 block 3: a player in volume 465 fades terrain group 86 to 225, every such tick
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    return GroupFadeBlock<3>(C, R, S, E->block3, 465, 225);
  }
  // event02 block 4: a player in volume 466 fades terrain group 86 out, every such tick
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    return GroupFadeBlock<4>(C, R, S, E->block4, 466, 0);
  }
  // event02 block 5: a player in volume 467 fades terrain group 86 out, every such tick
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    return GroupFadeBlock<5>(C, R, S, E->block5, 467, 0);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19,
                       &event01_block20>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma4)
