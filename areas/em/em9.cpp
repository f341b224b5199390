// em9, chapter 2: the scaffolds and the lift, between em97 and em96. The first player in brings
// the arrival: the co-op gate started, the screen black, the engine sent to "Em9" and both
// players warped to their starts. Then, each once, on volumes: the flame scene that brings the
// heavy on, the heavy's death opening the terrain and cycling gate 460, the lift ride under a
// letterbox, wave 902 and the terrain it holds shut, the melee waves, the second scaffold with
// its destructible wall and wave 911, three paratrooper waves and the wall blow. Five volume
// cameras and a four-step music chain run beside. No exit: the players walk on into em96.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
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

#define EM9_VARIABLES(X)                                                                      \
  X(em9cameraintro, 498) X(multiplayergateopen, 499) X(friendly7register, 500)                \
  X(friendly8register, 501) X(friendly7death, 502) X(friendly8death, 503) X(startflame, 504)  \
  X(heavy_isdead, 505) X(triggermusicfade, 506) X(liftactive, 507)                            \
  X(lift_signal_crossed, 508) X(progressiongate, 509) X(enternextzrea, 510) X(meleego, 511)   \
  X(scaftwosetup, 512) X(firstparaspawn, 513) X(lowerparafightone, 514)                       \
  X(lowerparafighttwo, 515) X(wallblow, 517) X(triggermusicend2, 518) X(debug, 519)           \
  X(mxguard1, 520) X(mxpass1, 521) X(mxguard2, 522) X(mxguard3, 523)                          \
  X(triggermusichelibattle, 524) X(mxguard4, 525) X(g_camerastate1, 526)                      \
  X(g_camerastate2, 527) X(shield_attach, 528) X(breachkaput, 529) X(rnd_vo, 530)             \
  X(voketh, 531) X(vodorva, 532) X(vo_guard, 533) X(sfxalarm, 534) X(runonce, 535)            \
  X(waitingonload, 536) X(health_checked, 537) X(vohandle, 538) X(play, 539)                  \
  X(killwatcher, 540)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em9, n); }

inline constexpr int32_t SceneObject = 451;  // stands in the flame scene until the heavy comes
inline constexpr int32_t Heavy = 452;
inline constexpr int32_t FlameAndLift = 429;  // state 1 the flames, state 2 the lift
inline constexpr int32_t Wall = 430;          // the destructible wall of the second scaffold
inline constexpr int32_t LiftWave = 902;
// `debug` set to this by hand runs the debug hook, which leaves it at DebugDone.
inline constexpr int32_t DebugRequest = 99;
inline constexpr int32_t DebugDone = 98;

struct em9 {
  static constexpr frame::FixedString name = "em9";
  UNIT_VARIABLES(EM9_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<29> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em9, 461, 462, 462, 1, 0);
  // The players' camera after the lift ride, also the camera of the first volume.
  static constexpr CameraSetup AfterLiftCamera = UnitCamera(unit::em9, 463, 466, 464, 1, 0);

  // The cameras of the volumes: volume 771 (the number the level data was built with, whatever
  // it holds), the three volumes of the scaffolds, and volume 78.
  static constexpr CameraSetup Volume771Camera = UnitCamera(unit::em9, 463, 466, 464, 0, 60);
  static constexpr CameraSetup ScaffoldCamera = {InUnit(467), InUnit(468), InUnit(468),
                                                 25, 400, 0, 60};
  static constexpr CameraSetup Volume78Camera = {InUnit(471), InUnit(472), InUnit(472),
                                                 25, 400, 0, 60};

  struct Event00 {
    Word unused;
    EntryCameraWords<em9> block0;
    struct {
      Word activeFlag;
      multiplayergating<em9>::State gate;
      float waitTimer;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<em9> block0;
    VolumeCameraWords<em9> block1;
    VolumeCameraWords<em9> block2;
    VolumeCameraWords<em9> block3;
    VolumeCameraWords<em9> block4;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<em9>::State sync;
      g_letterboxrevealinit<em9>::State reveal;
      letterbox_end<em9>::State barsOut;
      Word lineCursor;
    } block5;
    frame::TimedBlockWords block6;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<em9>::State reveal;
      letterbox_end<em9>::State barsOut;
      conditionalsetcamera<em9>::State cameras;
      Word lineCursor;
    } block7;
    frame::FlagOnlyWords block8;
    frame::BlockWords block9;
    frame::TimedBlockWords block10;
    frame::TimedBlockWords block11;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<em9>::State reveal;
      float waitTimer;
      letterbox_end<em9>::State barsOut;
      Word lineCursor;
    } block12;
    frame::FlagOnlyWords block13;
    frame::FlagOnlyWords block14;
    frame::FlagOnlyWords block15;
    frame::TimedBlockWords block16;
    frame::BlockWords block17;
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

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em9, 0, 0, 27>(C, R, S, E->block0, unit::em9, EntryCamera);
  }

  // event00 block 1: first player in: scene object, co-op gate, both warped behind black
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::em9) && Var(S, em9cameraintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::em9) && Var(S, em9cameraintro) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, em9cameraintro) = 1;
      frame::SpawnPlacement(S, unit::em9, SceneObject);
      WAIT_UNTIL(48, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<em9>>(pending, B.gate, unit::em9, 88,
                                                           unit::em9, 89, InUnit(77), InUnit(78),
                                                           multiplayergateopen);
      S->FadeScreenLayer(LayerBlack, 100, 1);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(54, 1.0f);
      S->GoToUnit("Em9");
      WAIT_UNTIL(56, WarpToMarker(S, PlayerOne, InUnit(432)));
      WAIT_UNTIL(57, WarpToMarker(S, PlayerTwo, InUnit(431)));
      Var(S, friendly7register) = 0;
      Var(S, friendly8register) = 0;
      Var(S, friendly7death) = 0;
      Var(S, friendly8death) = 0;
      HoldPlayer(S, PlayerOne, 0);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_UNTIL(69, frame::SetTerrainGroupHidden(S, R, 3, 1));
      WAIT_UNTIL(70, frame::SetTerrainGroupHidden(S, R, 16, 1));
    END_BLOCK
  }

  // event01 block 0: a player standing in volume 771 gets its camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em9, 1, 0, 83>(C, R, S, E->block0, 1, unit::em9, 771,
                                            Volume771Camera);
  }

  // event01 block 1: a player standing in volume 75 gets the scaffold camera, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em9, 1, 1, 86>(C, R, S, E->block1, 1, unit::em9, 75, ScaffoldCamera);
  }

  // event01 block 2: a player standing in volume 76 gets the scaffold camera, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em9, 1, 2, 87>(C, R, S, E->block2, 1, unit::em9, 76, ScaffoldCamera);
  }

  // event01 block 3: a player standing in volume 77 gets the scaffold camera, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em9, 1, 3, 88>(C, R, S, E->block3, 1, unit::em9, 77, ScaffoldCamera);
  }

  // event01 block 4: a player standing in volume 78 gets its camera, polled every tick
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em9, 1, 4, 91>(C, R, S, E->block4, 1, unit::em9, 78, Volume78Camera);
  }

  // event01 block 5: volume 79: the flame scene in letterbox, the scene object swapped for a heavy
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 79) && Var(S, startflame) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, startflame) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(107, 10.0f);
      C->modeFlags |= ModeScriptedSequence;
      CALL(109, sync_lagging_player<em9>, B.sync, unit::em9);
      S->SetRevealMode(1);
      CALL(111, g_letterboxrevealinit<em9>, B.reveal, InUnit(477), InUnit(478), 24);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(113, 1.0f);
      WAIT_UNTIL(114, frame::SetObjectState(S, FlameAndLift, 1));
      WAIT_TIME(115, 110.0f);
      S->ShakeCamera(15, 1280);
      WAIT_TIME(117, 30.0f);
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(119, 10.0f);
      CALL(121, letterbox_end<em9>, B.barsOut);
      S->SetRevealMode(0);
      WAIT_UNTIL(124, frame::RemoveObjectWait(S, unit::em9, SceneObject));
      frame::SpawnPlacement(S, unit::em9, Heavy);
      S->FadeScreenLayer(LayerBlack, 0, 40);
      WAIT_TIME(127, 25.0f);
      C->modeFlags &= ~ModeScriptedSequence;
      S->FadeScreenLayer(LayerBars, 0, 30);
    END_BLOCK
  }

  // event01 block 6: the heavy is dead: the music turns, the terrain opens, gate 460 open for 600.0
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, heavy_isdead) == 0 && frame::DeadOrGone(S, Heavy));
    EVENT_BLOCK(1, 6)
      Var(S, heavy_isdead) = 1;
      Var(S, triggermusicfade) = 1;
      WAIT_UNTIL(146, frame::SetTerrainGroupHidden(S, R, 13, 1));
      WAIT_UNTIL(147, frame::SetTerrainGroupHidden(S, R, 16, 0));
      CYCLE_OBJECT_STATE(460, 148, 149, 150, 600.0f);
    END_BLOCK
  }

  // event01 block 7: volume 80: the lift ride under a letterbox, both players warped to its end
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, liftactive) == 0 && VolumeFired(S, R, 80));
    EVENT_BLOCK(1, 7)
      Var(S, liftactive) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(166, 10.0f);
      CALL(167, g_letterboxrevealinit<em9>, B.reveal, InUnit(475), InUnit(476), 30);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(169, 1.0f);
      WAIT_UNTIL(170, WarpToMarker(S, PlayerOne, InUnit(433)));
      WAIT_UNTIL(171, WarpToMarker(S, PlayerTwo, InUnit(434)));
      S->BeginScriptedScene();
      WAIT_UNTIL(173, frame::SetObjectState(S, FlameAndLift, 2));
      WAIT_TIME(174, 90.0f);
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(177, 10.0f);
      WAIT_UNTIL(178, WarpToMarker(S, PlayerOne, InUnit(435)));
      WAIT_UNTIL(179, WarpToMarker(S, PlayerTwo, InUnit(436)));
      CALL(180, letterbox_end<em9>, B.barsOut);
      CALL(181, conditionalsetcamera<em9>, B.cameras, 0, -1, 1, AfterLiftCamera);
      S->FadeScreenLayer(LayerBlack, 0, 40);
      WAIT_TIME(183, 25.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      WAIT_TIME(185, 40.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 8: volume 82 past the lift: wave 902, and the music turns
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, lift_signal_crossed) == 0 && VolumeFired(S, R, 82));
    NO_WAIT_BLOCK
      Var(S, lift_signal_crossed) = 1;
      S->StartWave(LiftWave);
      Var(S, triggermusicfade) = 1;
    END_BLOCK
  }

  // event01 block 9: wave 902 cleared: terrain group 18 lets the players on
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, progressiongate) == 0 && frame::WavesCleared(S, LiftWave));
    EVENT_BLOCK(1, 9)
      Var(S, progressiongate) = 1;
      WAIT_UNTIL(209, frame::SetTerrainGroupHidden(S, R, 18, 1));
    END_BLOCK
  }

  // event01 block 10: volume 74: 60.0 later terrain group 3 is back
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(VolumeFired(S, R, 74) && Var(S, enternextzrea) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, enternextzrea) = 1;
      WAIT_TIME(223, 60.0f);
      WAIT_UNTIL(224, frame::SetTerrainGroupHidden(S, R, 3, 0));
    END_BLOCK
  }

  // event01 block 11: volume 81: the melee waves 900 and, 140.0 later, 901
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(VolumeFired(S, R, 81) && Var(S, meleego) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, meleego) = 1;
      S->StartWave(900);
      WAIT_TIME(234, 140.0f);
      S->StartWave(901);
    END_BLOCK
  }

  // event01 block 12: volume 75: the second scaffold under a letterbox, its wall spawned, wave 911
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(VolumeFired(S, R, 75) && Var(S, scaftwosetup) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, scaftwosetup) = 1;
      frame::SpawnPlacement(S, unit::em9, Wall);
      S->SetRevealMode(1);
      CALL(251, g_letterboxrevealinit<em9>, B.reveal, InUnit(479), InUnit(480), 24);
      WAIT_TIME(252, 160.0f);
      CALL(254, letterbox_end<em9>, B.barsOut);
      S->SetRevealMode(0);
      S->StartWave(911);
    END_BLOCK
  }

  // event01 block 13: volume 85 starts the first paratrooper wave, 915, once
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(VolumeFired(S, R, 85) && Var(S, firstparaspawn) == 0);
    NO_WAIT_BLOCK
      Var(S, firstparaspawn) = 1;
      S->StartWave(915);
    END_BLOCK
  }

  // event01 block 14: volume 84 starts the paratrooper wave 913, once
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(VolumeFired(S, R, 84) && Var(S, lowerparafightone) == 0);
    NO_WAIT_BLOCK
      Var(S, lowerparafightone) = 1;
      S->StartWave(913);
    END_BLOCK
  }

  // event01 block 15: volume 86 starts the paratrooper wave 914, once
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(VolumeFired(S, R, 86) && Var(S, lowerparafighttwo) == 0);
    NO_WAIT_BLOCK
      Var(S, lowerparafighttwo) = 1;
      S->StartWave(914);
    END_BLOCK
  }

  // event01 block 16: the wall destroyed: reported, terrain group 20 hidden, objects 425, 426 off
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(frame::ObjectDestroyed(S, Wall) && Var(S, wallblow) == 0);
    EVENT_BLOCK(1, 16)
      Var(S, wallblow) = 1;
      Var(S, triggermusicend2) = 1;
      S->ReportGameEvent(EventWallBlown);
      WAIT_TIME(302, 45.0f);
      WAIT_UNTIL(303, frame::SetTerrainGroupHidden(S, R, 20, 1));
      WAIT_UNTIL(304, frame::SetObjectState(S, 425, 0));
      WAIT_TIME(305, 30.0f);
      WAIT_UNTIL(306, frame::SetObjectState(S, 426, 0));
    END_BLOCK
  }

  // event01 block 17: the debug hook: object 425 set off by hand
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, debug) == DebugRequest);
    EVENT_BLOCK(1, 17)
      WAIT_UNTIL(315, frame::SetObjectState(S, 425, 0));
      Var(S, debug) = DebugDone;
    END_BLOCK
  }

  // event02 block 0: the unit's track, the background queued; the chain may go on 150.0 after
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em9, 2, 0, 334, 336>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM9_01", 5, 15, 30.0f, "BG_EM2_01", 15}, 120.0f,
        mxpass1);
  }

  // event02 block 1: track run out, heavy dead or wave 902 on: the background, em7's track queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard2) == 0 &&
            Var(S, mxpass1) == 1);
    TRIGGER(Var(S, triggermusicfade) == 1 && Var(S, mxguard2) == 0);
    return frame::MusicChainBody<em9, 2, 1, 354>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM2_01", 15, 90, 90.0f, "MX_EM7_01", 5});
  }

  // event02 block 2: volume 78: the helicopter track, the background queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 78) && Var(S, mxguard3) == 0);
    EVENT_BLOCK(2, 2)
      Var(S, mxguard3) = 1;
      Var(S, triggermusichelibattle) = 1;
      MUSIC_CHAIN_STEP(369, Channel0, "MX_EM7_01", 5, 15, 30.0f, "BG_EM2_01", 15);
    END_BLOCK
  }

  // event02 block 3: the wall blown: the background, the unit's track queued again
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggermusicend2) == 1 && Var(S, mxguard4) == 0);
    return frame::MusicChainBody<em9, 2, 3, 381>(
        C, R, S, B, mxguard4, {Channel1, "BG_EM2_01", 15, 60, 60.0f, "MX_EM9_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em9)
