// em2, chapter 2: the helicopter arrival and the first street fight. The first player in brings
// the arrival scene: black screen, the engine sent to "Em2", both players warped to their
// starts, the helicopter (object 80) spawned and set up under a letterbox reveal, a line of
// KETH's, the play camera back and the shield pickup spawned. Then the street: two ground
// collapses, the helicopter's rocket run, waves 202 to 207, three hostages who are also the
// friendly characters 4 to 6, shield hints, two mortar strikes and a fall-recovery monitor. No
// exit: the players walk on into em3, and the music chain ends by queueing em3's first track.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define EM2_VARIABLES(X)                                                                           \
  X(unitsetup, 54) X(friendly4register, 55) X(friendly5register, 56) X(friendly6register, 57)      \
  X(friendly4death, 58) X(friendly5death, 59) X(friendly6death, 60) X(helointroed, 61)             \
  X(destroyground, 62) X(vohandle, 63) X(shield_attach_tutorial, 64) X(em2rocketsone, 65)          \
  X(collapse01_ison, 66) X(first_collapse_is_on, 67, "1st_collapse_is_on") X(wave1_ison, 68)       \
  X(wave1_is_on, 69) X(wave1dead, 70) X(shield_tip, 71) X(collapse02_ison, 72)                     \
  X(second_collapse_is_on, 73, "2nd_collapse_is_on") X(deadcheck1, 74) X(dead1, 75)                \
  X(deadhcheck2, 76) X(deadcheck2, 77) X(dead2, 78) X(deadcheck3, 79) X(dead3, 80)                 \
  X(hostage1, 81) X(hostagesave01, 82) X(hostagesave02, 83) X(cam2_ison1, 84)                      \
  X(currentcam1, 85) X(cam2_ison2, 86) X(currentcam2, 87) X(wave2_ison, 88) X(wave2_is_on, 89)     \
  X(hostagesave03, 90) X(mortar_ison, 91) X(hint03, 92) X(mortarstrike1prep, 93)                   \
  X(mortarstrike1, 94) X(mortarstrike2prep, 95) X(mortarstrike2, 96) X(wave3_ison, 97)             \
  X(wave2dead, 98) X(mxguard1, 99) X(mxpass1, 100) X(mxguard2, 101) X(mxpass2, 102)                \
  X(mxguard4, 103) X(g_camerastate1, 104) X(g_camerastate2, 105) X(shield_attach, 106)             \
  X(breachkaput, 107) X(rnd_vo, 108) X(voketh, 109) X(vodorva, 110) X(vo_guard, 111)               \
  X(sfxalarm, 112) X(runonce, 113) X(waitingonload, 114) X(health_checked, 115) X(play, 116)       \
  X(killwatcher, 117)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em2, n); }

inline constexpr int32_t Helicopter = 80;
inline constexpr int32_t ShieldPickup = 89;
inline constexpr int32_t HostageRescueMarker = 102;
inline constexpr int32_t ShieldHints[] = {20601, 20602, 20603};
inline constexpr const char* DesignerNote =
    "Sniper tech isn't coming online. Mortars will be tweaked.";
inline constexpr int32_t DesignerNoteTime = 30;

// The helicopter's part switches and the parts it arrives with inactive.
struct PartSwitch {
  int32_t part;
  int32_t on;
};
inline constexpr PartSwitch HelicopterParts[] = {{2, 1}, {3, 1}, {6, 1}, {7, 1},
                                                 {4, 0}, {5, 0}, {8, 0}};
inline constexpr const char* HelicopterInactiveParts[] = {"gt0", "gt1", "gt2", "gt4", "gt5"};

struct em2 {
  static constexpr frame::FixedString name = "em2";
  UNIT_VARIABLES(EM2_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<25> pending;

  // The entry view, the same view given back at the end of the arrival, and the street view.
  static constexpr CameraSetup EntryCamera = {InUnit(117), InUnit(118), InUnit(118),
                                              25, 400, 1, 0};
  static constexpr CameraSetup ArrivalEndCamera = UnitCamera(unit::em2, 117, 118, 118, 0, 60);
  static constexpr CameraSetup StreetCamera = {InUnit(119), InUnit(120), InUnit(120),
                                               25, 400, 0, 60};

  // The cameras of a player standing in volume 19 (the arrival's view) and in volume 9 (the
  // street's).
  static constexpr CameraSetup Volume19Camera = UnitCamera(unit::em2, 117, 118, 118, 0, 30);
  static constexpr CameraSetup Volume9Camera = UnitCamera(unit::em2, 119, 120, 120, 0, 30);

  struct Event00 {
    Word unused;
    EntryCameraWords<em2> block0;
    frame::BlockWords block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<em2>::State reveal;
      vo_only<em2>::State line;
      letterbox_end<em2>::State end;
      conditionalsetcamera<em2>::State camera;
      Word lineCursor;
    } block0;
    frame::TimedBlockWords block1;
    MonitorCallWords<shieldpickupcheck<em2>> block2;
    struct {
      Word activeFlag;
      float waitTimer;
      hint_present<em2>::State hintA;
      hint_present<em2>::State hintB;
      Word lineCursor;
    } block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
    HintWords<em2> block8;
    frame::TimedBlockWords block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
    frame::FlagOnlyWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<em2>::State saveOne;
      savehostage_new<em2>::State saveTwo;
      Word lineCursor;
    } block13;
    frame::FlagOnlyWords block14;
    frame::FlagOnlyWords block15;
    frame::FlagOnlyWords block16;
    frame::FlagOnlyWords block17;
    PlayerCameraWords<em2> block18;
    PlayerCameraWords<em2> block19;
    VolumeCameraWords<em2> block20;
    VolumeCameraWords<em2> block21;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<em2>::State save;
      Word lineCursor;
    } block22;
    frame::FlagOnlyWords block23;
    frame::FlagOnlyWords block24;
    frame::TimedBlockWords block25;
    frame::FlagOnlyWords block26;
    frame::TimedBlockWords block27;
    frame::FlagOnlyWords block28;
    frame::TimedBlockWords block29;
    MonitorCallWords<youfell<em2>> block30;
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
    return EntryCameraBlock<em2, 0, 0, 82>(C, R, S, E->block0, unit::em2, EntryCamera);
  }

  // event00 block 1: the first player in: the arrival's terrain group hidden, friendlies cleared
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitsetup) == 0 && AnyPlayerInUnit(S, unit::em2));
    EVENT_BLOCK(0, 1)
      Var(S, unitsetup) = 1;
      WAIT_UNTIL(97, frame::SetTerrainGroupHidden(S, R, 45, 1));
      Var(S, friendly4register) = 0;
      Var(S, friendly5register) = 0;
      Var(S, friendly6register) = 0;
      Var(S, friendly4death) = 0;
      Var(S, friendly5death) = 0;
      Var(S, friendly6death) = 0;
    END_BLOCK
  }

  // event01 block 0: the helicopter arrival behind black and a letterbox, KETH's line, the shield
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    GameObject* heli;
    TRIGGER(Var(S, helointroed) == 0 && AnyPlayerInUnit(S, unit::em2));
    EVENT_BLOCK(1, 0)
      Var(S, helointroed) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(124, 1.0f);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_TIME(126, 1.0f);
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      S->GoToUnit("Em2");
      WAIT_TIME(129, 1.0f);
      WAIT_UNTIL(130, WarpToMarker(S, PlayerOne, InUnit(94)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerOne), unit::em2, 94);
      WAIT_UNTIL(132, WarpToMarker(S, PlayerTwo, InUnit(95)));
      frame::TurnToPlacement(S, PlayerObject(S, PlayerTwo), unit::em2, 95);
      frame::SpawnPlacement(S, unit::em2, Helicopter);
      WAIT_TIME(135, 1.0f);
      WAIT_FOR(137, heli = S->FindObject(Helicopter));
      for (const PartSwitch& p : HelicopterParts) S->SetObjectPart(heli, p.part, p.on);
      for (const char* part : HelicopterInactiveParts)
        frame::SetPartAttribute(S, heli, part, PartActive, 0);
      CALL(153, g_letterboxrevealinit<em2>, B.reveal, InUnit(123), InUnit(124), 24);
      S->FadeScreenLayer(LayerBlack, 0, 15);
      WAIT_TIME(155, 60.0f);
      WAIT_UNTIL(156, frame::SetObjectState(S, Helicopter, 2));
      WAIT_TIME(157, 85.0f);
      WAIT_UNTIL(158, frame::SetObjectState(S, 81, 1));
      WAIT_TIME(159, 5.0f);
      WAIT_UNTIL(160, frame::SetObjectState(S, 79, 0));
      Var(S, destroyground) = 1;
      CALL(162, vo_only<em2>, B.line, "vo\\dialog\\Banter\\KETH_REACTION_GRENADE_IN_CONFIDENT01",
           vohandle);
      WAIT_TIME(163, 1.0f);
      WAIT_UNTIL(165, frame::SetObjectPartAttribute(S, Helicopter, "gt3", PartActive, 0));
      WAIT_TIME(166, 40.0f);
      CALL(167, letterbox_end<em2>, B.end);
      WAIT_TIME(168, 1.0f);
      CALL(169, conditionalsetcamera<em2>, B.camera, 0, -1, 3, ArrivalEndCamera);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_UNTIL(171, frame::SetTerrainGroupHidden(S, R, 46, 1));
      WAIT_UNTIL(172, frame::SetTerrainGroupHidden(S, R, 45, 0));
      frame::SpawnPlacement(S, unit::em2, ShieldPickup);
    END_BLOCK
  }

  // event01 block 1: the arrival's ground destruction: object 73 off, terrain group 30, 73 removed
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, destroyground) == 1);
    EVENT_BLOCK(1, 1)
      Var(S, destroyground) = 2;
      WAIT_TIME(181, 4.0f);
      WAIT_UNTIL(182, frame::SetObjectState(S, 73, 0));
      WAIT_TIME(183, 20.0f);
      WAIT_UNTIL(184, frame::SetTerrainGroupHidden(S, R, 30, 1));
      WAIT_TIME(185, 20.0f);
      WAIT_UNTIL(186, frame::RemoveObjectWait(S, unit::em2, 73));
    END_BLOCK
  }

  // event01 block 2: the shield goes to the first player at the pickup, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em2, 1, 2, 195, shieldpickupcheck<em2>>(C, R, S, E->block2,
                                                                 InUnit(ShieldPickup), InUnit(90));
  }

  // event01 block 3: a player reaching the shield pickup gets the two shield hints, once
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, shield_attach_tutorial) == 0 &&
            ReachesPickup<PlayerOne>(S, InUnit(ShieldPickup)));
    TRIGGER(Var(S, shield_attach_tutorial) == 0 &&
            ReachesPickup<PlayerTwo>(S, InUnit(ShieldPickup)));
    EVENT_BLOCK(1, 3)
      Var(S, shield_attach_tutorial) = 1;
      WAIT_TIME(210, 5.0f);
      S->OpenScreen("em");
      CALL(213, hint_present<em2>, B.hintA, ShieldHints[0]);
      CALL(214, hint_present<em2>, B.hintB, ShieldHints[1]);
      S->ShowText(TextNone);
    END_BLOCK
  }

  // event01 block 4: volume 11: the helicopter's rocket run
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, em2rocketsone) == 0 && VolumeFired(S, R, 11));
    EVENT_BLOCK(1, 4)
      Var(S, em2rocketsone) = 1;
      WAIT_UNTIL(230, frame::SetObjectState(S, Helicopter, 0));
      WAIT_TIME(231, 50.0f);
      WAIT_UNTIL(232, frame::SetObjectState(S, Helicopter, 5));
    END_BLOCK
  }

  // event01 block 5: volume 13: the first collapse (terrain group 33) and wave 206
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, collapse01_ison) == 0 && VolumeFired(S, R, 13));
    EVENT_BLOCK(1, 5)
      Var(S, collapse01_ison) = 1;
      Var(S, first_collapse_is_on) = 1;
      WAIT_TIME(248, 10.0f);
      WAIT_UNTIL(249, frame::SetTerrainGroupHidden(S, R, 33, 1));
      S->StartWave(206);
      WAIT_TIME(251, 1.0f);
    END_BLOCK
  }

  // event01 block 6: volume 10: waves 202 and 203, object 74 goes off and terrain group 31 with it
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, wave1_ison) == 0 && VolumeFired(S, R, 10));
    EVENT_BLOCK(1, 6)
      Var(S, wave1_ison) = 1;
      Var(S, wave1_is_on) = 1;
      S->StartWave(202);
      S->StartWave(203);
      WAIT_TIME(291, 1.0f);
      WAIT_UNTIL(292, frame::SetObjectState(S, 74, 0));
      WAIT_TIME(293, 20.0f);
      WAIT_UNTIL(294, frame::SetTerrainGroupHidden(S, R, 31, 1));
    END_BLOCK
  }

  // event01 block 7: waves 202, 203 and 206 cleared: terrain group 21 opens the way
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, wave1dead) == 0 && frame::WavesCleared(S, 202, 203, 206));
    EVENT_BLOCK(1, 7)
      Var(S, wave1dead) = 1;
      WAIT_UNTIL(310, frame::SetTerrainGroupHidden(S, R, 21, 1));
    END_BLOCK
  }

  // event01 block 8: volume 21: the third shield hint
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, shield_tip) == 0 && VolumeFired(S, R, 21));
    EVENT_BLOCK(1, 8)
      Var(S, shield_tip) = 1;
      CALL(323, hint_present<em2>, B.hint, ShieldHints[2]);
      S->ShowText(TextNone);
    END_BLOCK
  }

  // event01 block 9: volume 12: the second collapse (terrain group 32) takes the helicopter
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, collapse02_ison) == 0 && VolumeFired(S, R, 12));
    EVENT_BLOCK(1, 9)
      Var(S, collapse02_ison) = 1;
      Var(S, second_collapse_is_on) = 1;
      WAIT_TIME(338, 20.0f);
      WAIT_UNTIL(339, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(340, frame::RemoveObjectWait(S, unit::em2, Helicopter));
      WAIT_TIME(341, 20.0f);
    END_BLOCK
  }

  // A hostage dead or gone is noted for the engine, once.
  template <int Block>
  static int32_t DeadCheckBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B, int32_t hostage,
                                int32_t deadcheck, int32_t dead) {
    TRIGGER(DeadOrGone(S, hostage) && Var(S, deadcheck) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, deadcheck) = 1;
      Var(S, dead) = 1;
    END_BLOCK
  }

  // event01 block 10: the hostage at object 82 dead or gone is noted, once
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return DeadCheckBlock<10>(C, R, S, E->block10, 82, deadcheck1, dead1);
  }

  // event01 block 11: the hostage at object 83 dead or gone is noted, once
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return DeadCheckBlock<11>(C, R, S, E->block11, 83, deadcheck2, dead2);
  }

  // event01 block 12: the hostage at object 84 dead or gone is noted, once
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return DeadCheckBlock<12>(C, R, S, E->block12, 84, deadcheck3, dead3);
  }

  // event01 block 13: volume 14: wave 205 and the first two hostages with their save prompts
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, hostage1) == 0 && VolumeFired(S, R, 14));
    EVENT_BLOCK(1, 13)
      Var(S, hostage1) = 1;
      S->StartWave(205);
      frame::SpawnPlacement(S, unit::em2, 82);
      frame::SpawnPlacement(S, unit::em2, 83);
      WAIT_TIME(404, 1.0f);
      frame::StartProcInBackground<savehostage_new<em2>>(pending, B.saveOne, InUnit(82),
                                                         hostagesave01, unit::em2,
                                                         HostageRescueMarker, InUnit(85));
      frame::StartProcInBackground<savehostage_new<em2>>(pending, B.saveTwo, InUnit(83),
                                                         hostagesave02, unit::em2,
                                                         HostageRescueMarker, InUnit(86));
    END_BLOCK
  }

  // event01 block 14: player one in: the three hostages are made known to the engine as friends
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredBlock(
        S, E->block14, unit::em2,
        {{4, friendly4register}, {5, friendly5register}, {6, friendly6register}});
  }

  // event01 block 15: the hostage at object 82, friendly character 4, found dead is reported once
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block15, friendly4death, 82, 4);
  }

  // event01 block 16: the hostage at object 83, friendly character 5, found dead is reported once
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block16, friendly5death, 83, 5);
  }

  // event01 block 17: the hostage at object 84, friendly character 6, found dead is reported once
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block17, friendly6death, 84, 6);
  }

  // A player first standing in volume 9 gets the street camera.
  template <int Block, int Line>
  static int32_t StreetCameraBlock(SCRIPT_ARGS, PlayerCameraWords<em2>& B, int32_t player,
                                   int32_t once, int32_t currentCam) {
    TRIGGER(Var(S, once) == 0 && frame::PlayerInVolume(S, R, 9, frame::OccupantBit(player)));
    EVENT_BLOCK(1, Block)
      Var(S, once) = 1;
      Var(S, currentCam) = 2;
      CALL(Line, setcamera<em2>, B.call, player, StreetCamera);
    END_BLOCK
  }

  // event01 block 18: player one first standing in volume 9 gets the street camera
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    return StreetCameraBlock<18, 474>(C, R, S, E->block18, PlayerOne, cam2_ison1, currentcam1);
  }

  // event01 block 19: player two first standing in volume 9 gets the street camera
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    return StreetCameraBlock<19, 484>(C, R, S, E->block19, PlayerTwo, cam2_ison2, currentcam2);
  }

  // event01 block 20: a player in volume 19 gets the arrival's view, polled every tick
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em2, 1, 20, 488>(C, R, S, E->block20, 4, unit::em2, 19,
                                              Volume19Camera);
  }

  // event01 block 21: a player in volume 9 gets the street's view, polled every tick
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em2, 1, 21, 492>(C, R, S, E->block21, 4, unit::em2, 9,
                                              Volume9Camera);
  }

  // event01 block 22: volume 9: the third hostage with its save prompt
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(Var(S, wave2_ison) == 0 && VolumeFired(S, R, 9));
    EVENT_BLOCK(1, 22)
      Var(S, wave2_ison) = 1;
      Var(S, wave2_is_on) = 1;
      frame::SpawnPlacement(S, unit::em2, 84);
      WAIT_TIME(508, 1.0f);
      frame::StartProcInBackground<savehostage_new<em2>>(pending, B.save, InUnit(84), hostagesave03,
                                                         unit::em2, HostageRescueMarker,
                                                         InUnit(87));
    END_BLOCK
  }

  // event01 block 23: volume 9: the designers' note on the screen, once
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(VolumeFired(S, R, 9) && Var(S, mortar_ison) == 0);
    NO_WAIT_BLOCK
      Var(S, mortar_ison) = 1;
      Var(S, hint03) = 1;
      S->ShowDebugText(DesignerNote, DesignerNoteTime);
    END_BLOCK
  }

  // event01 block 24: volume 17 readies the first mortar strike
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(VolumeFired(S, R, 17) && Var(S, mortarstrike1prep) == 0);
    NO_WAIT_BLOCK
      Var(S, mortarstrike1prep) = 1;
    END_BLOCK
  }

  // event01 block 25: the first mortar strike on objects 75 and 76, then wave 204
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(Var(S, mortarstrike1prep) == 1 && Var(S, mortarstrike1) == 0);
    EVENT_BLOCK(1, 25)
      Var(S, mortarstrike1) = 1;
      WAIT_UNTIL(550, frame::SetObjectState(S, 75, 0));
      WAIT_TIME(551, 20.0f);
      WAIT_UNTIL(552, frame::SetObjectState(S, 76, 0));
      WAIT_TIME(553, 100.0f);
      WAIT_UNTIL(554, frame::RemoveObjectWait(S, unit::em2, 75));
      WAIT_UNTIL(555, frame::RemoveObjectWait(S, unit::em2, 76));
      S->StartWave(204);
      WAIT_TIME(557, 10.0f);
    END_BLOCK
  }

  // event01 block 26: volume 16 readies the second mortar strike
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block26;
    TRIGGER(VolumeFired(S, R, 16) && Var(S, mortarstrike2prep) == 0);
    NO_WAIT_BLOCK
      Var(S, mortarstrike2prep) = 1;
    END_BLOCK
  }

  // event01 block 27: the second mortar strike on objects 77 and 78
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block27;
    TRIGGER(Var(S, mortarstrike2prep) == 1 && Var(S, mortarstrike2) == 0);
    EVENT_BLOCK(1, 27)
      Var(S, mortarstrike2) = 1;
      WAIT_TIME(582, 20.0f);
      WAIT_UNTIL(583, frame::SetObjectState(S, 77, 0));
      WAIT_TIME(584, 100.0f);
      WAIT_UNTIL(585, frame::SetObjectState(S, 78, 0));
      WAIT_TIME(586, 150.0f);
      WAIT_UNTIL(588, frame::RemoveObjectWait(S, unit::em2, 77));
      WAIT_UNTIL(589, frame::RemoveObjectWait(S, unit::em2, 78));
    END_BLOCK
  }

  // event01 block 28: volume 16: wave 207, once
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block28;
    TRIGGER(VolumeFired(S, R, 16) && Var(S, wave3_ison) == 0);
    NO_WAIT_BLOCK
      Var(S, wave3_ison) = 1;
      S->StartWave(207);
    END_BLOCK
  }

  // event01 block 29: waves 204 and 207 cleared: terrain group 22 opens the way, object 91 cycles
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block29;
    TRIGGER(Var(S, wave2dead) == 0 && frame::WavesCleared(S, 204, 207));
    EVENT_BLOCK(1, 29)
      Var(S, wave2dead) = 1;
      WAIT_UNTIL(613, frame::SetTerrainGroupHidden(S, R, 22, 1));
      CYCLE_OBJECT_STATE(91, 615, 616, 617, 600.0f);
    END_BLOCK
  }

  // event01 block 30: a player who falls into volume 18 is put back at marker 92, polled every tick
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em2, 1, 30, 627, youfell<em2>>(C, R, S, E->block30, unit::em2, 18,
                                                        InUnit(92));
  }

  // event02 block 0: the arrival's music, the next track queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em2, 2, 0, 645>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM2_01", 15, 15, 150.0f, "MX_EM2_02", 15}, mxpass1);
  }

  // event02 block 1: channel 0 has run out: the second track, the background queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard2) == 0 &&
            Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 1)
      Var(S, mxguard2) = 1;
      WAIT_TIME(657, 60.0f);
      MUSIC_CHAIN_STEP(660, Channel1, "MX_EM2_02", 15, 15, 30.0f, "BG_EM2_01", 15);
      WAIT_TIME(662, 120.0f);
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  // event02 block 2: channel 1 run out or the second waves cleared: background, em3's track queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, mxguard4) == 0 &&
            Var(S, mxpass2) == 1);
    TRIGGER(Var(S, wave2dead) == 1 && Var(S, mxguard4) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<em2, 2, 2, 680>(
        C, R, S, B, mxguard4, {Channel0, "BG_EM2_01", 15, 60, 60.0f, "BG_EM3_01", 15});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22,
        &event01_block23, &event01_block24, &event01_block25, &event01_block26, &event01_block27,
        &event01_block28, &event01_block29, &event01_block30>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em2)
