// te5, chapter 6: a wave fight before the crates. The first player in hides te6; player one's
// arrival plays the objective talk of four voice lines. Volumes start the waves (the heavy's
// among them) and set up a hackable turret; once waves 506 to 508 are cleared the last wave,
// 510, comes. Its clear shows a hint and pays both players; then a letterboxed cut scene blows
// the crates. Behind a black fade the unit waits until te6 has loaded and both players stand
// here, then shows te6, hides itself and hands over to it.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::WaveClearedExactly;

#define TE5_VARIABLES(X)                                                                        \
  X(loadunit, 3385) X(ani_money_register, 3386) X(ani_money_med01_pickup, 3387)                \
  X(te5dialog, 3388) X(vohandle, 3389) X(triggermusiccinemaend, 3390) X(firstwavego, 3391)     \
  X(heavyagogo, 3392) X(secondwavego, 3393) X(lowerwavego, 3394) X(turret_on, 3395)           \
  X(turret_near1, 3396) X(hack_prompt_destroyed1, 3397) X(setreward, 3398)                     \
  X(cratesblow, 3399) X(triggermusicend, 3400) X(startwarptote6, 3401) X(mxguard01, 3402)      \
  X(mxpass1, 3403) X(mxguard02, 3404) X(mxpass2, 3405) X(mxguard03, 3406) X(mxpass3, 3407)     \
  X(g_camerastate1, 3408) X(g_camerastate2, 3409) X(shield_attach, 3410) X(breachkaput, 3411) \
  X(rnd_vo, 3412) X(voketh, 3413) X(vodorva, 3414) X(vo_guard, 3415) X(sfxalarm, 3416)         \
  X(runonce, 3417) X(waitingonload, 3418) X(health_checked, 3419) X(play, 3420)                \
  X(killwatcher, 3421)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te5, n); }

// A play camera of the fight from its position, target and third markers.
constexpr CameraSetup FightCamera(int32_t pos, int32_t target, int32_t third) {
  return UnitCamera(unit::te5, pos, target, third, 0, 60);
}

inline constexpr int32_t Turret = 3534;
inline constexpr int32_t HackPrompt = 3536;
inline constexpr int32_t HeavysObject = 3535;  // to state 0 as the heavy comes
inline constexpr int32_t Crates = 3537;
inline constexpr int32_t MoneyObject = 3539;
inline constexpr int32_t MoneyPickup = 2;
inline constexpr int32_t FadedGroup = 2;  // faded at volume 622
inline constexpr int32_t HeavysGroup = 40;
inline constexpr int32_t CratesGroup = 41;
inline constexpr int32_t LastWave = 510;
inline constexpr int32_t RewardHint = 8061;
inline constexpr float RewardCash = 20000.0f;
inline constexpr int32_t DuckedVolume = 50;  // the music under the objective talk, then back up
inline constexpr int32_t FullVolume = 100;
inline constexpr int32_t VolumeRamp = 30;
inline constexpr int32_t CutsceneCamera = 24;
inline constexpr int32_t CratesCameraState = 2;  // only a player with this camera state gets it

struct te5 {
  static constexpr frame::FixedString name = "te5";
  UNIT_VARIABLES(TE5_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<38> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::te5, 3540, 3543, 3541, 1, 60);
  static constexpr CameraSetup LowerCamera = FightCamera(3544, 3545, 3545);
  static constexpr CameraSetup MiddleCamera = FightCamera(3546, 3549, 3547);
  static constexpr CameraSetup UpperCamera = FightCamera(3550, 3553, 3551);
  // After the cut scene: the lower camera, blended in.
  static constexpr CameraSetup AfterCratesCamera = UnitCamera(unit::te5, 3544, 3545, 3545, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<te5> block0;
    frame::BlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    struct {
      Word activeFlag;
      Proc_DialogWatcher_Start<te5>::State watcher;
      vo_only<te5>::State lines[4];
      dialogwatcher_end<te5>::State end;
      float waitTimer;
      Word lineCursor;
    } block2;
    frame::FlagOnlyWords block3;
    frame::TimedBlockWords block4;
    VolumeCameraWords<te5> block5;
    VolumeCameraWords<te5> block6;
    frame::BlockWords block7;  // its cursor is never set: the trace prints 0
    VolumeCameraWords<te5> block8;
    VolumeCameraWords<te5> block9;
    VolumeCameraWords<te5> block10;
    VolumeCameraWords<te5> block11;
    frame::FlagOnlyWords block12;
    frame::FlagOnlyWords block13;
    VolumeCameraWords<te5> block14;
    struct {  // never waits
      Word activeFlag;
      turret_hack<te5>::State hack;
    } block15;
    frame::FlagOnlyWords block16;
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<te5>::State hint;
      Word lineCursor;
    } block17;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<te5>::State reveal;
      letterbox_end<te5>::State barsOut;
      conditionalsetcamera<te5>::State camera;
      sync_lagging_player<te5>::State sync;
      Word lineCursor;
    } block18;
    frame::BlockWords block19;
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

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te5, 0, 0, 21>(C, R, S, E->block0, unit::te5, EntryCamera);
  }

  // event00 block 1: the first player in hides te6
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, loadunit) == 0 && AnyPlayerInUnit(S, unit::te5));
    EVENT_BLOCK(0, 1)
      Var(S, loadunit) = 1;
      WAIT_UNTIL(39, frame::SetUnitHidden(S, unit::te6, 1));
    END_BLOCK
  }

  // event01 block 0: the money pickup registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::te5,
                                         {{MoneyPickup, ani_money_register}});
  }

  // event01 block 1: the pickup's object is gone, so it was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_med01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 2: player one in: KETH, PELLOW and DORVA's objective talk over the ducked music
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(PlayerOneInUnit(S, unit::te5) && Var(S, te5dialog) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, te5dialog) = 1;
      S->RampSoundGroup(MixerMusic, DuckedVolume, VolumeRamp);
      DIALOGUE_WATCHER(B.watcher, "Te");
      CALL(87, vo_only<te5>, B.lines[0], "vo\\dialog\\te\\KETH_L06_OBJ_039", vohandle);
      CALL(89, vo_only<te5>, B.lines[1], "vo\\dialog\\te\\PELLOW_L06_OBJ_010", vohandle);
      CALL(91, vo_only<te5>, B.lines[2], "vo\\dialog\\te\\DORVA_L06_OBJ_013", vohandle);
      CALL(93, vo_only<te5>, B.lines[3], "vo\\dialog\\te\\PELLOW_L06_OBJ_009", vohandle);
      CALL(94, dialogwatcher_end<te5>, B.end);
      S->RampSoundGroup(MixerMusic, FullVolume, VolumeRamp);
      Var(S, triggermusiccinemaend) = 1;
      CloseDialogueScreen(S);
      WAIT_TIME(101, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 3: volume 620: the first waves
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 620) && Var(S, firstwavego) == 0);
    NO_WAIT_BLOCK
      Var(S, firstwavego) = 1;
      S->StartWave(501);
      S->StartWave(504);
    END_BLOCK
  }

  // event01 block 4: volume 627: the heavy's wave; 40.0 later group 40 goes, his second wave
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 627) && Var(S, heavyagogo) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, heavyagogo) = 1;
      S->StartWave(502);
      WAIT_UNTIL(123, frame::SetObjectState(S, HeavysObject, 0));
      WAIT_TIME(124, 40.0f);
      WAIT_UNTIL(125, frame::SetTerrainGroupHidden(S, R, HeavysGroup, 1));
      S->StartWave(505);
    END_BLOCK
  }

  // event01 blocks 5, 6, 8 to 11 and 14: the stretches' camera volumes, each polled every tick

  // event01 block 5: a player in volume 621 gets camera state 2 and the lower camera
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te5, 1, 5, 129>(C, R, S, E->block5, 2, unit::te5, 621, LowerCamera);
  }

  // event01 block 6: a player in volume 622 gets camera state 3 and the middle camera
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te5, 1, 6, 131>(C, R, S, E->block6, 3, unit::te5, 622, MiddleCamera);
  }

  // event01 block 7: volume 622: group 2 fades and waves 503 and 509 start, again every tick
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, 622));
    EVENT_BLOCK(1, 7)
      WAIT_IN_PLACE(frame::FadeTerrainGroup(S, R, FadedGroup, 185, 50));
      S->StartWave(503);
      S->StartWave(509);
    END_BLOCK
  }

  // event01 block 8: a player in volume 623 gets camera state 4 and the upper camera
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te5, 1, 8, 143>(C, R, S, E->block8, 4, unit::te5, 623, UpperCamera);
  }

  // event01 block 9: a player in volume 624 gets camera state 3 and the middle camera
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te5, 1, 9, 146>(C, R, S, E->block9, 3, unit::te5, 624, MiddleCamera);
  }

  // event01 block 10: a player in volume 625 gets camera state 3 and the middle camera
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te5, 1, 10, 147>(C, R, S, E->block10, 3, unit::te5, 625, MiddleCamera);
  }

  // event01 block 11: a player in volume 626 gets camera state 4 and the upper camera
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te5, 1, 11, 150>(C, R, S, E->block11, 4, unit::te5, 626, UpperCamera);
  }

  // event01 block 12: volume 628: the second waves
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(VolumeFired(S, R, 628) && Var(S, secondwavego) == 0);
    NO_WAIT_BLOCK
      Var(S, secondwavego) = 1;
      S->StartWave(507);
      S->StartWave(506);
    END_BLOCK
  }

  // event01 block 13: volume 629: the lower wave
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(VolumeFired(S, R, 629) && Var(S, lowerwavego) == 0);
    NO_WAIT_BLOCK
      Var(S, lowerwavego) = 1;
      S->StartWave(508);
    END_BLOCK
  }

  // event01 block 14: a player in volume 630 gets camera state 2 and the lower camera
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te5, 1, 14, 171>(C, R, S, E->block14, 2, unit::te5, 630, LowerCamera);
  }

  // event01 block 15: volume 630: the turret and its hack
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(VolumeFired(S, R, 630) && Var(S, turret_on) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, turret_on) = 1;
      frame::StartProcInBackground<turret_hack<te5>>(pending, B.hack, InUnit(Turret),
                                                     InUnit(HackPrompt), turret_near1,
                                                     hack_prompt_destroyed1);
    END_BLOCK
  }

  // event01 block 16: waves 506 to 508 cleared: the last wave, started again every tick
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(WaveClearedExactly(S, 506) && WaveClearedExactly(S, 507) &&
            WaveClearedExactly(S, 508));
    NO_WAIT_BLOCK
      S->StartWave(LastWave);
    END_BLOCK
  }

  // event01 block 17: the last wave cleared: the hint, both players paid, the cut scene 10.0 later
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(WaveClearedExactly(S, LastWave) && Var(S, setreward) == 0);
    EVENT_BLOCK(1, 17)
      S->ShowText(TextNone);
      // The script also passes a hold of 60 here; the hint procedure takes only the hint and
      // holds every hint alike, so the 60 goes nowhere.
      CALL(230, hint_present<te5>, B.hint, RewardHint);
      AwardCashToBoth(S, CashObjective, RewardCash);
      WAIT_TIME(233, 10.0f);
      Var(S, setreward) = 1;
    END_BLOCK
  }

  // event01 block 18: the crates blown in a letterboxed cut scene, the screen black to hand over
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, setreward) == 1 && Var(S, cratesblow) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, cratesblow) = 1;
      HoldPlayer(S, PlayerOne, 1);
      HoldPlayer(S, PlayerOne, 0);
      HoldForCutscene(S, PlayerOne);
      CALL(250, g_letterboxrevealinit<te5>, B.reveal, InUnit(3554), InUnit(3555), CutsceneCamera);
      WAIT_TIME(251, 40.0f);
      WAIT_UNTIL(252, frame::SetObjectState(S, Crates, 0));
      WAIT_TIME(253, 30.0f);
      WAIT_UNTIL(254, frame::SetTerrainGroupHidden(S, R, CratesGroup, 1));
      WAIT_TIME(255, 60.0f);
      CALL(256, letterbox_end<te5>, B.barsOut);
      CALL(257, conditionalsetcamera<te5>, B.camera, CratesCameraState, CratesCameraState,
           CratesCameraState, AfterCratesCamera);
      Var(S, triggermusicend) = 1;
      S->NotifyCratesBlown();
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(263, 1.0f);
      S->BeginScriptedScene();
      CALL(265, sync_lagging_player<te5>, B.sync, unit::te5);
      S->FadeScreenLayer(LayerBars, 100, 1);
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(268, 15.0f);
      S->FadeScreenLayer(LayerBars, 0, 1);
      Var(S, startwarptote6) = 1;
    END_BLOCK
  }

  // event01 block 19: te6 loaded and both players here: te6 shown, this unit hidden, over to te6
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(S->IsUnitLoaded("te6") != 0 && frame::BothPlayersInUnit(S, unit::te5) &&
            Var(S, startwarptote6) == 1);
    EVENT_BLOCK(1, 19)
      Var(S, startwarptote6) = 0;
      WAIT_UNTIL(282, frame::SetUnitHidden(S, unit::te6, 0));
      S->SetUnitHidden(R, 1);
      S->GoToUnit("Te6");
      S->EndScriptedScene();
    END_BLOCK
  }

  // event02 block 0: the unit's theme on arrival, its fight music queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te5, 2, 0, 303>(
        C, R, S, B, mxguard01, {Channel1, "MX_TE5_02", 5, 30, 30.0f, "MX_TE5_01", 5}, mxpass1);
  }

  // event02 block 1: the objective talk over: the theme out, 45.0 later the fight music
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusiccinemaend) == 1 && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 1)
      Var(S, mxguard02) = 1;
      frame::StopMusic(S, Channel1, 15);
      WAIT_TIME(316, 45.0f);
      frame::PlayMusic(S, Channel0, "MX_TE5_01", 5);
      WAIT_TIME(318, 30.0f);
      frame::QueueMusic(S, "BG_TE5_01", Channel1, 30);
      WAIT_TIME(320, 120.0f);
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  // event02 block 2: the fight music over, or the crates blown: the background, the theme queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard03) == 0 &&
            Var(S, mxpass2) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<te5, 2, 2, 338>(
        C, R, S, B, mxguard03, {Channel1, "BG_TE5_01", 30, 75, 75.0f, "MX_TE5_02", 5}, mxpass3);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13,
        &event01_block14, &event01_block15, &event01_block16, &event01_block17,
        &event01_block18, &event01_block19>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te5)
