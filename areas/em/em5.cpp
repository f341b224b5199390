// em5, chapter 2: the ambush street between em4 and em6. On arrival the entry camera is set,
// player two is warped in, the screen fades in, the neighbours em4 and em6 are hidden and em4's
// leftovers are cleared away. Wave 51 ambushes the players after a delay; its defeat brings a
// first pair of placed enemies, volume 47 a second. With all four dead KETH closes the fight,
// em6 is shown again and a fist bump hands the players over to em6. A money pickup, a camera
// per player inside volume 47 and a two-step music chain complete the street.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::Var;

#define EM5_VARIABLES(X)                                                                      \
  X(unit_camera, 287) X(ani_money_med01_register, 288) X(ani_money_med01_pickup, 289)         \
  X(attack2end, 290) X(testvariable, 291) X(fired, 292) X(combatfinished, 293)                \
  X(testvariable2, 294) X(triggermusicend, 295) X(vohandle, 296) X(finaldialogfinished, 297)  \
  X(enemy_ambush, 298) X(new_enemy_wave, 299) X(warp_to_em6, 300) X(mxguard1, 301)            \
  X(mxpass1, 302) X(mxguard2, 303) X(g_camerastate1, 304) X(g_camerastate2, 305)              \
  X(shield_attach, 306) X(breachkaput, 307) X(rnd_vo, 308) X(voketh, 309) X(vodorva, 310)     \
  X(vo_guard, 311) X(sfxalarm, 312) X(runonce, 313) X(waitingonload, 314)                     \
  X(health_checked, 315) X(play, 316) X(killwatcher, 317)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em5, n); }

inline constexpr int32_t AmbushWave = 51;
inline constexpr int32_t StreetVolume = 47;
inline constexpr int32_t MoneyObject = 265;
inline constexpr int32_t MoneyPickup = 5;
// `fired`, for the engine: the second pair is in, then the closing line has played.
inline constexpr int32_t SecondPairIn = 1;
inline constexpr int32_t ClosingLinePlayed = 2;

struct em5 {
  static constexpr frame::FixedString name = "em5";
  UNIT_VARIABLES(EM5_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<6> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em5, 274, 275, 275, 1, 0);
  static constexpr CameraSetup StreetCamera = UnitCamera(unit::em5, 276, 277, 277, 0, 60);

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      setcamera<em5>::State camera;
      float waitTimer;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    struct {
      Word activeFlag;
      vo_only<em5>::State line;
      Word lineCursor;
    } block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    PlayerCameraWords<em5> block4;
    PlayerCameraWords<em5> block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
    frame::BlockWords block8;
    frame::FlagOnlyWords block9;
    struct {
      Word activeFlag;
      close_fistbump<em5>::State fistbump;
      Word lineCursor;
    } block10;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: the arrival: player two warped in, em4 and em6 hidden, em4's leftovers removed
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, unit_camera) == 0 && AnyPlayerInUnit(S, unit::em5));
    EVENT_BLOCK(0, 0)
      CALL(36, setcamera<em5>, B.camera, ViewNone, EntryCamera);
      WAIT_UNTIL(41, WarpToMarker(S, PlayerTwo, InUnit(261)));
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(43, 15.0f);
      S->EndScriptedScene();
      Var(S, ani_money_med01_register) = 0;
      Var(S, ani_money_med01_pickup) = 0;
      Var(S, unit_camera) = 1;
      WAIT_UNTIL(54, frame::SetUnitHidden(S, unit::em4, 1));
      WAIT_UNTIL(55, frame::SetUnitHidden(S, unit::em6, 1));
      WAIT_UNTIL(56, frame::RemoveObjectWait(S, unit::em4, 278));
      WAIT_UNTIL(57, frame::RemoveObjectWait(S, unit::em4, 279));
      WAIT_UNTIL(58, frame::RemoveObjectWait(S, unit::em4, 280));
      WAIT_UNTIL(59, frame::RemoveObjectWait(S, unit::em4, 163));
      WAIT_UNTIL(60, frame::RemoveObjectWait(S, unit::em4, 281));
      WAIT_UNTIL(61, frame::RemoveObjectWait(S, unit::em4, 282));
      WAIT_UNTIL(62, frame::RemoveObjectWait(S, unit::em4, 283));
      WAIT_UNTIL(63, frame::RemoveObjectWait(S, unit::em4, 284));
      WAIT_UNTIL(64, frame::RemoveObjectWait(S, unit::em4, 217));
      WAIT_UNTIL(65, frame::RemoveObjectWait(S, unit::em4, 218));
      WAIT_UNTIL(66, frame::RemoveObjectWait(S, unit::em4, 227));
      WAIT_UNTIL(67, frame::RemoveObjectWait(S, unit::em4, 219));
      WAIT_UNTIL(68, frame::RemoveObjectWait(S, unit::em4, 224));
      WAIT_UNTIL(69, frame::RemoveObjectWait(S, unit::em4, 220));
      WAIT_UNTIL(70, frame::RemoveObjectWait(S, unit::em4, 222));
      WAIT_UNTIL(71, frame::RemoveObjectWait(S, unit::em4, 225));
      WAIT_UNTIL(72, frame::RemoveObjectWait(S, unit::em4, 226));
      WAIT_UNTIL(73, frame::RemoveObjectWait(S, unit::em4, 221));
    END_BLOCK
  }

  // event01 block 0: the second pair is in while player one is here
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, attack2end) == 1 && Var(S, testvariable) == 0 &&
            PlayerOneInUnit(S, unit::em5));
    NO_WAIT_BLOCK
      Var(S, testvariable) = 1;
      Var(S, fired) = SecondPairIn;
    END_BLOCK
  }

  // event01 block 1: the fight is over: KETH's closing line
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, combatfinished) == 1 && Var(S, testvariable2) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, triggermusicend) = 1;
      CALL(107, vo_only<em5>, B.line, "vo\\dialog\\em\\KETH_L02_OBJ_045", vohandle);
      Var(S, finaldialogfinished) = 1;
      Var(S, testvariable2) = 1;
      Var(S, fired) = ClosingLinePlayed;
    END_BLOCK
  }

  // event01 block 2: money pickup 5 registered once player one is in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(
        S, E->block2, unit::em5, {{MoneyPickup, ani_money_med01_register}});
  }

  // event01 block 3: the money object is gone, so its pickup was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_med01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 4: the street camera of player one standing in volume 47, on every tick
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em5, 1, 4, 148>(C, R, S, E->block4, ViewPlayerOne,
                                                   StreetVolume, StreetCamera);
  }

  // event01 block 5: the street camera of player two standing in volume 47, on every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em5, 1, 5, 153>(C, R, S, E->block5, ViewPlayerTwo,
                                                   StreetVolume, StreetCamera);
  }

  // event01 block 6: 90.0 after the arrival the ambush wave comes
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, unit_camera) == 1 && Var(S, enemy_ambush) == 0);
    EVENT_BLOCK(1, 6)
      WAIT_TIME(165, 90.0f);
      S->StartWave(AmbushWave);
      WAIT_TIME(167, 10.0f);
      Var(S, enemy_ambush) = 1;
    END_BLOCK
  }

  // event01 block 7: the wave cleared: terrain group 2 goes and the first pair comes
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(frame::WavesCleared(S, AmbushWave) && Var(S, new_enemy_wave) == 0 &&
            Var(S, enemy_ambush) == 1);
    EVENT_BLOCK(1, 7)
      Var(S, new_enemy_wave) = 1;
      WAIT_UNTIL(180, frame::SetTerrainGroupHidden(S, R, 2, 1));
      frame::SpawnPlacement(S, unit::em5, 249);
      frame::SpawnPlacement(S, unit::em5, 248);
    END_BLOCK
  }

  // event01 block 8: volume 47 crossed: the second pair comes
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::VolumeFired(S, R, StreetVolume) && Var(S, attack2end) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, attack2end) = 1;
      frame::SpawnPlacement(S, unit::em5, 250);
      frame::SpawnPlacement(S, unit::em5, 251);
    END_BLOCK
  }

  // event01 block 9: both pairs dead
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(DeadOrGone(S, 249) && DeadOrGone(S, 248) && DeadOrGone(S, 250) &&
            DeadOrGone(S, 251) && Var(S, combatfinished) == 0);
    NO_WAIT_BLOCK
      Var(S, combatfinished) = 1;
    END_BLOCK
  }

  // event01 block 10: the closing line heard: em6 shown again, the fist bump hands over to it
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, combatfinished) == 1 && Var(S, warp_to_em6) == 0 &&
            Var(S, finaldialogfinished) == 1);
    EVENT_BLOCK(1, 10)
      WAIT_UNTIL(218, frame::SetUnitHidden(S, unit::em6, 0));
      Var(S, warp_to_em6) = 1;
      frame::StartProcInBackground<close_fistbump<em5>>(pending, B.fistbump, unit::em5, "Em6");
    END_BLOCK
  }

  // event02 block 0: the street's music, em1's background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em5, 2, 0, 238>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM12_01", 5, 15, 60.0f, "BG_EM1_01", 5}, mxpass1);
  }

  // event02 block 1: the fight over: the background, em6's background queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard2) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<em5, 2, 1, 252>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM1_01", 5, 45, 45.0f, "BG_EM6_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em5)
