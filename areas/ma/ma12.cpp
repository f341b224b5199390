// ma12, chapter 5: the second arms dealer and a security perimeter under two turrets. The players
// walk in from ma11; the first one in spawns the turrets invulnerable with their weapons off,
// switches objects 3126 and 3127 on and sets out the dealer, whose shop opens on every use.
// Volume 560 starts the perimeter: the two objects go off, and after ten beeps the turret
// weapons come on. Volumes 557 and 558 end it, and armed turrets are removed; 557 also fades to
// black, sets both players on their marks and fades back. Volume 556 sends the dealer away and
// volume 561 wipes on to ma13.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define MA12_VARIABLES(X)                                                                       \
  X(unitentered, 2945) X(interactisready, 2946) X(spokentodealer, 2947) X(unloaddealer, 2948)  \
  X(securityperimeter, 2949) X(dangerisover, 2950) X(arrowintro, 2951)                         \
  X(triggersfxlaseron, 2952) X(sfxbeep10, 2953) X(sfxbeep09, 2954) X(sfxbeep08, 2955)          \
  X(sfxbeep07, 2956) X(sfxbeep06, 2957) X(sfxbeep05, 2958) X(sfxbeep04, 2959)                  \
  X(sfxbeep03, 2960) X(sfxbeep02, 2961) X(sfxbeep01, 2962) X(turrets, 2963)                    \
  X(turretsenabled, 2964) X(sfxdanger, 2965) X(dealerline, 2966) X(vohandle, 2967)             \
  X(transition2ma13, 2968) X(mxguard01, 2969) X(mxpass1, 2970) X(sfxguard01, 2971)             \
  X(sfxguard03, 2972) X(g_camerastate1, 2973) X(g_camerastate2, 2974) X(shield_attach, 2975)   \
  X(breachkaput, 2976) X(rnd_vo, 2977) X(voketh, 2978) X(vodorva, 2979) X(vo_guard, 2980)      \
  X(sfxalarm, 2981) X(runonce, 2982) X(waitingonload, 2983) X(health_checked, 2984)            \
  X(play, 2985) X(killwatcher, 2986)

inline constexpr int32_t TurretA = 3163, TurretB = 3164;
// The two objects that are on only until the perimeter runs: switched on at entry and off as the
// perimeter starts.
inline constexpr int32_t PrePerimeterA = 3126, PrePerimeterB = 3127;
inline constexpr int32_t DealerStand = 3156;
inline constexpr int32_t Dealer = 3157;  // the dealer the players use
inline constexpr int32_t Arrow = 3158;
inline constexpr int32_t PlayerOneMark = 3165, PlayerTwoMark = 3166;
inline constexpr int32_t PerimeterEmitter = 3162;
inline constexpr int32_t DealerLeavesVolume = 556, SafeVolume = 557, FarSideVolume = 558;
inline constexpr int32_t ArrowVolume = 559, PerimeterVolume = 560, ExitVolume = 561;
inline constexpr int32_t DealerLineVolume = 562;
inline constexpr int32_t SoundBeep = 1981, SoundDanger = 1914;
inline constexpr float BeepGap = 30.0f;

struct ma12 {
  static constexpr frame::FixedString name = "ma12";
  UNIT_VARIABLES(MA12_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<13> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma12, 3169, 3170, 3170, 1, 60);
  static constexpr CameraSetup SafeCamera = UnitCamera(unit::ma12, 3173, 3174, 3174, 0, 60);
  static constexpr CameraSetup FarSideCamera = UnitCamera<22>(unit::ma12, 3173, 3174, 3174, 0, 60);
  static constexpr CameraSetup ArrowCamera = UnitCamera<22>(unit::ma12, 3171, 3172, 3172, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<ma12> block0;
    frame::TimedBlockWords block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ma12> block0;
    VolumeCameraWords<ma12> block1;
    frame::FlagOnlyWords block2;
    struct {
      Word activeFlag;
      float waitTimer;
      sync_lagging_player<ma12>::State sync;
      setcamera<ma12>::State camera;
      Word lineCursor;
    } block3;
    frame::BlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
    struct {
      Word activeFlag;
      vo_only<ma12>::State line;
      Word lineCursor;
    } block8;
    frame::TimedBlockWords block9;
    frame::FlagOnlyWords block10;
    struct {
      Word activeFlag;
      level_wipe<ma12>::State wipe;
      Word lineCursor;
    } block11;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  struct Event03 {
    Word unused;
    frame::BlockWords block0;
    frame::FlagOnlyWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // A beep of the countdown, then the gap before the next.
#define BEEP(line, sound)            \
  S->PlaySound(Var(S, sound), 0);    \
  WAIT_TIME(line, BeepGap)

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma12, 0, 0, 21>(C, R, S, E->block0, unit::ma12, EntryCamera);
  }

  // event00 block 1: the first player in: the turrets placed invulnerable, weapons off, the dealer
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitentered) == 0 && AnyPlayerInUnit(S, unit::ma12));
    EVENT_BLOCK(0, 1)
      Var(S, unitentered) = 1;
      frame::SpawnPlacement(S, unit::ma12, TurretA);
      frame::SpawnPlacement(S, unit::ma12, TurretB);
      WAIT_TIME(37, 1.0f);
      WAIT_UNTIL(38, frame::SetObjectPartAttribute(S, TurretA, "", PartInvulnerable, 1));
      WAIT_UNTIL(39, frame::SetObjectPartAttribute(S, TurretB, "", PartInvulnerable, 1));
      WAIT_TIME(40, 1.0f);
      ORDER_TURRET_PAIR(41, 42, TurretA, TurretB, MsgTurretWeaponA, 0);
      WAIT_TIME(43, 1.0f);
      ORDER_TURRET_PAIR(44, 45, TurretA, TurretB, MsgTurretWeaponB, 0);
      WAIT_UNTIL(47, frame::SwitchObject(S, PrePerimeterA, true));
      WAIT_UNTIL(48, frame::SwitchObject(S, PrePerimeterB, true));
      DEALER_SET_UP(56, 58, 60, unit::ma12, DealerStand, Dealer);
    END_BLOCK
  }

  // event01 block 0: a player in volume 558 gets the far side's camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma12, 1, 0, 83>(C, R, S, E->block0, 3, unit::ma12, FarSideVolume,
                                             FarSideCamera);
  }
  // event01 block 1: a player in volume 559 gets the arrow's camera, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma12, 1, 1, 84>(C, R, S, E->block1, 2, unit::ma12, ArrowVolume,
                                             ArrowCamera);
  }

  // event01 block 2: either end volume fired: the perimeter ended, every such tick; no trace
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, SafeVolume));
    TRIGGER(VolumeFired(S, R, FarSideVolume));
    NO_WAIT_BLOCK
      Var(S, securityperimeter) = 0;
    END_BLOCK
  }

  // event01 block 3: volume 557: under black, both players on their marks and the camera
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, dangerisover) == 0 && VolumeFired(S, R, SafeVolume));
    EVENT_BLOCK(1, 3)
      Var(S, dangerisover) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(104, 15.0f);
      CALL(105, sync_lagging_player<ma12>, B.sync, unit::ma12);
      HoldForCutscene(S, PlayerOne);
      SendToPlayer(S, PlayerTwo, MsgPrepareForCutscene, 0);
      WAIT_UNTIL(109, WarpToMarker(S, PlayerOne, frame::UnitObjectRef(unit::ma12, PlayerOneMark)));
      WAIT_UNTIL(110, WarpToMarker(S, PlayerTwo, frame::UnitObjectRef(unit::ma12, PlayerTwoMark)));
      CALL(111, setcamera<ma12>, B.camera, ViewNone, SafeCamera);
      WAIT_TIME(112, 15.0f);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(114, 15.0f);
      HoldPlayer(S, PlayerOne, 0);
    END_BLOCK
  }

  // event01 block 4: volume 559: the arrow, once
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, ArrowVolume) && Var(S, arrowintro) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, arrowintro) = 1;
      WAIT_UNTIL(128, frame::SetObjectState(S, Arrow, 0));
    END_BLOCK
  }

  // event01 block 5: volume 560: the perimeter starts: ten beeps, the last arms the turrets
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, PerimeterVolume) && Var(S, securityperimeter) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, securityperimeter) = 1;
      Var(S, triggersfxlaseron) = 1;
      WAIT_UNTIL(151, frame::SwitchObject(S, PrePerimeterA, false));
      WAIT_UNTIL(152, frame::SwitchObject(S, PrePerimeterB, false));
      WAIT_TIME(155, BeepGap);
      WAIT_TIME(157, BeepGap);
      WAIT_TIME(159, BeepGap);
      BEEP(162, sfxbeep10);
      BEEP(165, sfxbeep09);
      BEEP(168, sfxbeep08);
      BEEP(171, sfxbeep07);
      BEEP(174, sfxbeep06);
      BEEP(177, sfxbeep05);
      BEEP(180, sfxbeep04);
      BEEP(183, sfxbeep03);
      BEEP(186, sfxbeep02);
      S->PlaySound(Var(S, sfxbeep01), 0);
      Var(S, turrets) = 1;
    END_BLOCK
  }

  // event01 block 6: the countdown over while the perimeter runs: danger sound, turret weapons on
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, securityperimeter) == 1 && Var(S, turrets) == 1 &&
            Var(S, turretsenabled) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, turretsenabled) = 1;
      S->PlaySound(Var(S, sfxdanger), 0);
      ORDER_TURRET_PAIR(200, 201, TurretA, TurretB, MsgTurretWeaponA, 1);
      WAIT_TIME(202, 1.0f);
      ORDER_TURRET_PAIR(203, 204, TurretA, TurretB, MsgTurretWeaponB, 1);
    END_BLOCK
  }

  // event01 block 7: the perimeter ended with the turrets armed: both removed
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, securityperimeter) == 0 && Var(S, turretsenabled) == 1);
    EVENT_BLOCK(1, 7)
      Var(S, turretsenabled) = 0;
      WAIT_UNTIL(213, frame::RemoveObjectWait(S, unit::ma12, TurretA));
      WAIT_UNTIL(214, frame::RemoveObjectWait(S, unit::ma12, TurretB));
    END_BLOCK
  }

  // event01 block 8: volume 562: the dealer's line, once
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(VolumeFired(S, R, DealerLineVolume) && Var(S, dealerline) == 0);
    EVENT_BLOCK(1, 8)
      CALL(226, vo_only<ma12>, B.line,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03", vohandle);
      Var(S, dealerline) = 1;
    END_BLOCK
  }

  // event01 block 9: each use of the dealer opens his shop
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, interactisready) == 1 &&
            frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 9>, 243, 245, 246>(
        C, R, S, B, Dealer, spokentodealer);
  }

  // event01 block 10: the players in volume 556: the dealer goes, once; never waits, no trace
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(frame::VolumeOccupied(S, R, DealerLeavesVolume) && Var(S, unloaddealer) == 0);
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
    END_BLOCK
  }

  // event01 block 11: volume 561 wipes on to ma13
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(VolumeFired(S, R, ExitVolume) && Var(S, transition2ma13) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, transition2ma13) = 1;
      CALL(275, level_wipe<ma12>, B.wipe, "ma13");
    END_BLOCK
  }

  // event02 block 0: on arrival, the unit's background; ho3's background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma12, 2, 0, 293>(
        C, R, S, B, mxguard01, {Channel0, "BG_MA12_01", 30, 45, 60.0f, "BG_HO3_01", 30},
        mxpass1);
  }

  // event03 block 0: the perimeter started: the emitter of entity 3162 sounds
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, triggersfxlaseron) == 1 && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(3, 0)
      Var(S, sfxguard01) = 1;
      WAIT_UNTIL(311, frame::PlayEntitySound(S, R, PerimeterEmitter));
    END_BLOCK
  }

  // event03 block 1: on arrival, the ten beeps and the danger sound made; never waits, no trace
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard03) == 0);
    NO_WAIT_BLOCK
      Var(S, sfxguard03) = 1;
      for (int32_t beep = sfxbeep01; beep >= sfxbeep10; --beep) {  // numbered 10 down to 01
        Var(S, beep) = S->CreateSound(SoundBeep, R->ownerHandle);
      }
      Var(S, sfxdanger) = S->CreateSound(SoundDanger, R->ownerHandle);
    END_BLOCK
  }

#undef BEEP

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(ma12)
