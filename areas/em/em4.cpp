// em4, chapter 2: the street under mortar fire between em98 and em5. A letterbox reveal and a
// long black hold bring the players in; then the street is fought down volume by volume: an
// ambush (wave 401) that hides em98 and em5 for a while, three mortar strikes that tear the
// street open, waves 402, 403 and 405, random mortars on six strike objects while the players
// cross the middle of the street, two bomb windows, the third strike with its barrage hits
// against players caught in the blast, and the black fade into em5 at volume 40. Three money
// pickups, a power-up, a short talk between KETH and DORVA and the unit's music run beside.
#include "frame/unit.h"
#include "stdprocs/barrage.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::Var;

#define EM4_VARIABLES(X)                                                                     \
  X(em4cameraintro, 183) X(ani_money_med01_register, 184) X(ani_money_med01_pickup, 185)     \
  X(ani_money_low01_register, 186) X(ani_money_low01_pickup, 187)                            \
  X(ani_money_low02_register, 188) X(ani_money_low02_pickup, 189) X(collapsediscussion, 190) \
  X(vohandle, 191) X(mortarstrike1, 192) X(cam2gameplay, 193) X(firstattackdead, 194)        \
  X(mortarstrike1prep, 195) X(mortarstrike2, 196) X(cam3gameplay, 197)                       \
  X(secondattackdead, 198) X(mortarstrike2prep, 199) X(mortarstrike3, 200)                   \
  X(cam4gameplay, 201) X(fourthattackdead, 202) X(cam5gameplay, 203)                         \
  X(mortarstrike3prep, 204) X(fifthattackdead, 205) X(triggermusicend, 206)                  \
  X(randomrocketsaway, 207) X(readytofire, 208) X(em4randommortar, 209) X(mortartimer, 210)  \
  X(bombwindowvariation, 211) X(bombwindow1, 212) X(bombwindow2, 213) X(powerup1, 214)       \
  X(mxguard1, 215) X(mxpass1, 216) X(mxguard2, 217) X(g_camerastate1, 218)                   \
  X(g_camerastate2, 219) X(shield_attach, 220) X(breachkaput, 221) X(rnd_vo, 222)            \
  X(voketh, 223) X(vodorva, 224) X(vo_guard, 225) X(sfxalarm, 226) X(runonce, 227)           \
  X(waitingonload, 228) X(health_checked, 229) X(damagestateleft, 230)                       \
  X(damagestateright, 231) X(podsdestroyed, 232) X(updatedamagestateleft, 233)               \
  X(updatedamagestateright, 234) X(leftpodinsidehp, 235) X(leftpodoutsidehp, 236)            \
  X(leftpodinsidedestroyed, 237) X(leftpodoutsidedestroyed, 238) X(rightpodoutsidehp, 239)   \
  X(rightpodinsidehp, 240) X(rightpodoutsidedestroyed, 241) X(rightpodinsidedestroyed, 242)  \
  X(reticle_offset_y, 243) X(reticle_offset_x1, 244) X(reticle_offset_x2, 245)               \
  X(reticle_animations_initialized, 246) X(rocketsinitialized, 247) X(hp1, 248) X(hp5, 249)  \
  X(rocketsvulnerable, 250) X(rocketsenabled, 251) X(rocketsareactive, 252)                  \
  X(rocketsfireagain, 253) X(rocketsdestroyed, 254) X(spreadinitialized, 255) X(hp2, 256)    \
  X(hp4, 257) X(spreadvulnerable, 258) X(spreadleftenabled, 259) X(spreadleftisactive, 260)  \
  X(spreadrightenabled, 261) X(spreadrightisactive, 262) X(spreaddestroyed, 263)             \
  X(guninitialized, 264) X(hp3, 265) X(gunvulnerable, 266) X(gunactive, 267)                 \
  X(gunisactive, 268) X(gunidletimer, 269) X(gunidletimermax, 270) X(guntimer, 271)          \
  X(guntimermax, 272) X(helicopter_stage, 273) X(cockpitinitialized, 274) X(hp0, 275)        \
  X(cockpitvulnerable, 276) X(barrage_hit_player_active, 277)                                \
  X(barrage_hit_partner_active, 278) X(fellintosignalbarrage, 279)                           \
  X(player_hit_by_mortar, 280) X(partner_hit_by_mortar, 281) X(randomx, 282) X(randomy, 283) \
  X(randomz, 284) X(play, 285) X(killwatcher, 286)

// The third money pickup (object 162) is registered and reported under the area's next index
// after the unit's other two, so the money the players take is the money that was registered.
inline constexpr int32_t ThirdMoneyPickup = 3;
inline constexpr int32_t BarrageRadius = 550;
inline constexpr int32_t UnusedUnitNumber = 23;  // no unit carries it
inline constexpr float GroupBlinkTime = 30.0f;
inline constexpr float StrikeObjectDownTime = 200.0f;

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em4, n); }

struct em4 {
  static constexpr frame::FixedString name = "em4";
  UNIT_VARIABLES(EM4_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<26> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em4, 228, 229, 229, 1, 60);
  static constexpr CameraSetup StreetCamera = UnitCamera(unit::em4, 228, 229, 229, 0, 60);
  static constexpr CameraSetup AmbushCamera = UnitCamera(unit::em4, 230, 231, 231, 0, 60);
  static constexpr CameraSetup SecondWaveCamera = UnitCamera(unit::em4, 232, 233, 233, 0, 60);
  static constexpr CameraSetup ThirdWaveCamera = UnitCamera(unit::em4, 234, 235, 235, 0, 60);
  static constexpr CameraSetup LastWaveCamera = UnitCamera(unit::em4, 238, 241, 239, 0, 60);

  struct StrikeWords {
    Word activeFlag;
    float waitTimer;
    setcamera<em4>::State camera;
    Word lineCursor;
  };
  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<em4>::State reveal;
      float waitTimer;
      letterbox_end<em4>::State bars;
      conditionalsetcamera<em4>::State camera;
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    struct {
      Word activeFlag;
      dialog_open<em4>::State open;
      Proc_DialogWatcher_Start<em4>::State watcher;
      vo_only<em4>::State lines[2];
      dialogwatcher_end<em4>::State watcherEnd;
      Word lineCursor;
    } block4;
    PlayerCameraWords<em4> block5;
    PlayerCameraWords<em4> block6;
    frame::TimedBlockWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    StrikeWords block10;
    VolumeCameraWords<em4> block11;
    frame::BlockWords block12;
    frame::FlagOnlyWords block13;
    frame::FlagOnlyWords block14;
    StrikeWords block15;
    PlayerCameraWords<em4> block16;
    PlayerCameraWords<em4> block17;
    frame::BlockWords block18;
    PlayerCameraWords<em4> block19;
    PlayerCameraWords<em4> block20;
    PlayerCameraWords<em4> block21;
    frame::FlagOnlyWords block22;
    frame::FlagOnlyWords block23;
    frame::FlagOnlyWords block24;
    struct {
      Word activeFlag;
      float waitTimer;
      barrage_hit_player<em4>::State hitPlayer;
      barrage_hit_partner<em4>::State hitPartner;
      dialog_open<em4>::State open;
      Word lineCursor;
    } block25;
    frame::TimedBlockWords block26;
    frame::TimedBlockWords block27;
    frame::FlagOnlyWords block28;
    frame::BlockWords block29;
    frame::TimedBlockWords block30;
    frame::TimedBlockWords block31;
    frame::TimedBlockWords block32;
    frame::TimedBlockWords block33;
    frame::TimedBlockWords block34;
    frame::TimedBlockWords block35;
    frame::TimedBlockWords block36;
    frame::TimedBlockWords block37;
    frame::FlagOnlyWords block38;
    frame::TimedBlockWords block39;
    frame::TimedBlockWords block40;
    frame::TimedBlockWords block41;
    MonitorCallWords<activatepowerupcheck<em4>> block42;
    frame::TimedBlockWords block43;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // A random strike object switched off and set to state 0, once it is there.
  static bool StrikeObjectDown(HostServices* S, int32_t object) {
    return frame::SwitchObject(S, object, false) && frame::SetObjectState(S, object, 0);
  }

  // event00 block 0: player one arrives: reveal, player two placed, long black hold, street set up
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TriggerVolume* volume;
    TRIGGER(Var(S, em4cameraintro) == 0 && PlayerOneInUnit(S, unit::em4));
    EVENT_BLOCK(0, 0)
      Var(S, em4cameraintro) = 1;
      WAIT_IN_PLACE((volume = S->FindTriggerVolume(R->triggerTable, 32)) != nullptr);
      S->SetTriggerVolumeState(volume, R->triggerTable, 1, 0);
      CALL(37, g_letterboxrevealinit<em4>, B.reveal, InUnit(242), InUnit(243), 24);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(39, 1.0f);
      WAIT_UNTIL(40, WarpToMarker(S, PlayerTwo, InUnit(189)));
      WAIT_TIME(41, 1.0f);
      WAIT_TIME(47, 250.0f);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(49, 20.0f);
      CALL(52, letterbox_end<em4>, B.bars);
      CALL(53, conditionalsetcamera<em4>, B.camera, 0, 0, 1, EntryCamera);
      WAIT_UNTIL(55, frame::SetTerrainGroupHidden(S, R, 30, 1));
      WAIT_UNTIL(56, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(57, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, 42, 1));
      WAIT_UNTIL(59, frame::SetTerrainGroupHidden(S, R, 44, 1));
      WAIT_UNTIL(60, frame::SetTerrainGroupHidden(S, R, 46, 1));
      WAIT_UNTIL(61, frame::SetTerrainGroupHidden(S, R, 50, 1));
      WAIT_UNTIL(62, frame::SetTerrainGroupHidden(S, R, 10, 1));
      // Cleared after the pickups were registered on the first tick, so they are registered
      // once more.
      Var(S, ani_money_med01_register) = 0;
      Var(S, ani_money_med01_pickup) = 0;
      Var(S, ani_money_low01_register) = 0;
      Var(S, ani_money_low01_pickup) = 0;
      Var(S, ani_money_low02_register) = 0;
      Var(S, ani_money_low02_pickup) = 0;
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(78, 25.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      WAIT_TIME(80, 45.0f);
      S->EndScriptedScene();
      HoldPlayer(S, PlayerOne, 0);
    END_BLOCK
  }

  // event01 block 0: the three money pickups registered once player one is in
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block0, unit::em4,
                                         {{1, ani_money_med01_register},
                                          {2, ani_money_low01_register},
                                          {ThirdMoneyPickup, ani_money_low02_register}});
  }

  // event01 block 1: money object 160 is gone, so pickup 1 was collected
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block1, ani_money_med01_pickup, 160, 1);
  }

  // event01 block 2: money object 161 is gone, so pickup 2 was collected
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block2, ani_money_low01_pickup, 161, 2);
  }

  // event01 block 3: money object 162 is gone, so the third pickup was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_low02_pickup, 162,
                                       ThirdMoneyPickup);
  }

  // event01 block 4: KETH's and DORVA's lines, once player one is in
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(PlayerOneInUnit(S, unit::em4) && Var(S, collapsediscussion) == 0);
    EVENT_BLOCK(1, 4)
      CALL(180, dialog_open<em4>, B.open, "Em");
      Var(S, collapsediscussion) = 1;
      DIALOGUE_WATCHER(B.watcher, "Em");
      CALL(186, vo_only<em4>, B.lines[0], "vo\\dialog\\em\\KETH_L02_OBJ_004", vohandle);
      CALL(187, vo_only<em4>, B.lines[1], "vo\\dialog\\em\\DORVA_L02_OBJ_012", vohandle);
      CALL(188, dialogwatcher_end<em4>, B.watcherEnd);
      S->ShowText(TextNone);
    END_BLOCK
  }

  // event01 block 5: player one's ambush camera in volume 33, before the first strike
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::PlayerOneInVolume(S, R, 33) && Var(S, mortarstrike1) == 0);
    return PlayerCameraBody<em4, 1, 5, 208>(C, R, S, B, ViewPlayerOne, AmbushCamera);
  }

  // event01 block 6: player two's ambush camera in volume 33, before the first strike
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(frame::PlayerTwoInVolume(S, R, 33) && Var(S, mortarstrike1) == 0);
    return PlayerCameraBody<em4, 1, 6, 214>(C, R, S, B, ViewPlayerTwo, AmbushCamera);
  }

  // event01 block 7: volume 33: first ambush, wave 401; em98 and em5 hidden, four em5 objects gone
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, cam2gameplay) == 0 && frame::VolumeFired(S, R, 33));
    EVENT_BLOCK(1, 7)
      Var(S, cam2gameplay) = 1;
      WAIT_UNTIL(223, frame::SetObjectState(S, 172, 0));
      WAIT_TIME(224, 100.0f);
      WAIT_UNTIL(225, frame::SetTerrainGroupHidden(S, R, 27, 1));
      S->StartWave(401);
      WAIT_TIME(227, 90.0f);
      WAIT_UNTIL(228, frame::RemoveObjectWait(S, unit::em4, 172));
      WAIT_UNTIL(234, frame::SetUnitHidden(S, unit::em98, 1));
      WAIT_UNTIL(235, frame::SetUnitHidden(S, unit::em5, 1));
      WAIT_UNTIL(236, frame::RemoveObjectWait(S, unit::em5, 244));
      WAIT_UNTIL(237, frame::RemoveObjectWait(S, unit::em5, 245));
      WAIT_UNTIL(238, frame::RemoveObjectWait(S, unit::em5, 246));
      WAIT_UNTIL(239, frame::RemoveObjectWait(S, unit::em5, 247));
      S->ShowDebugText("HIDDEN", 60);
    END_BLOCK
  }

  // event01 block 8: wave 401 cleared
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block8, frame::WavesCleared(S, 401), firstattackdead);
  }

  // event01 block 9: volume 37 reached
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block9, frame::VolumeFired(S, R, 37), mortarstrike1prep);
  }

  // event01 block 10: both done: em5 shown again, the first mortar strike (objects 169 and 170)
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, firstattackdead) == 1 && Var(S, mortarstrike1prep) == 1 &&
            Var(S, mortarstrike1) == 0);
    EVENT_BLOCK(1, 10)
      WAIT_UNTIL(272, frame::SetUnitHidden(S, unit::em5, 0));
      Var(S, mortarstrike1) = 1;
      WAIT_UNTIL(274, frame::SetObjectState(S, 169, 0));
      WAIT_TIME(275, 10.0f);
      WAIT_UNTIL(276, frame::SetObjectState(S, 170, 0));
      WAIT_TIME(277, 90.0f);
      WAIT_UNTIL(278, frame::SetTerrainGroupHidden(S, R, 21, 1));
      WAIT_UNTIL(279, frame::SetTerrainGroupHidden(S, R, 61, 1));
      WAIT_TIME(280, 10.0f);
      WAIT_UNTIL(281, frame::SetTerrainGroupHidden(S, R, 22, 1));
      CALL(283, setcamera<em4>, B.camera, ViewNone, StreetCamera);
      WAIT_TIME(286, 90.0f);
      WAIT_UNTIL(287, frame::RemoveObjectWait(S, unit::em4, 169));
      WAIT_UNTIL(288, frame::RemoveObjectWait(S, unit::em4, 170));
    END_BLOCK
  }

  // event01 block 11: each player's camera in volume 34, polled until the second strike
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, mortarstrike2) == 0);
    return VolumeCameraBody<em4, 1, 11, 298>(C, R, S, B, 0, -1, 3, unit::em4, 34,
                                             SecondWaveCamera);
  }

  // event01 block 12: volume 34: terrain group 30 back and wave 402
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, cam3gameplay) == 0 && frame::VolumeFired(S, R, 34));
    EVENT_BLOCK(1, 12)
      Var(S, cam3gameplay) = 1;
      WAIT_UNTIL(308, frame::SetTerrainGroupHidden(S, R, 30, 0));
      S->StartWave(402);
    END_BLOCK
  }

  // event01 block 13: wave 402 cleared
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block13, frame::WavesCleared(S, 402), secondattackdead);
  }

  // event01 block 14: volume 38 reached
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block14, frame::VolumeFired(S, R, 38), mortarstrike2prep);
  }

  // event01 block 15: both done: the second mortar strike (objects 168 and 167)
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, secondattackdead) == 1 && Var(S, mortarstrike2prep) == 1 &&
            Var(S, mortarstrike2) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, mortarstrike2) = 1;
      WAIT_UNTIL(343, frame::SetObjectState(S, 168, 0));
      WAIT_TIME(344, 10.0f);
      WAIT_UNTIL(345, frame::SetObjectState(S, 167, 0));
      WAIT_TIME(346, 90.0f);
      WAIT_UNTIL(347, frame::SetTerrainGroupHidden(S, R, 23, 1));
      WAIT_UNTIL(348, frame::SetTerrainGroupHidden(S, R, 63, 1));
      WAIT_TIME(349, 10.0f);
      WAIT_UNTIL(350, frame::SetTerrainGroupHidden(S, R, 24, 1));
      CALL(352, setcamera<em4>, B.camera, ViewNone, StreetCamera);
      WAIT_TIME(355, 90.0f);
      WAIT_UNTIL(356, frame::RemoveObjectWait(S, unit::em4, 168));
      WAIT_UNTIL(357, frame::RemoveObjectWait(S, unit::em4, 167));
    END_BLOCK
  }

  // event01 block 16: player one's camera in volume 35 while no third strike is on
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(frame::PlayerOneInVolume(S, R, 35) && Var(S, mortarstrike3) == 0);
    return PlayerCameraBody<em4, 1, 16, 370>(C, R, S, B, ViewPlayerOne, ThirdWaveCamera);
  }

  // event01 block 17: player two's camera in volume 35 while no third strike is on
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(frame::PlayerTwoInVolume(S, R, 35) && Var(S, mortarstrike3) == 0);
    return PlayerCameraBody<em4, 1, 17, 376>(C, R, S, B, ViewPlayerTwo, ThirdWaveCamera);
  }

  // event01 block 18: volume 35: wave 403 and terrain group 31 back
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, cam4gameplay) == 0 && frame::VolumeFired(S, R, 35));
    EVENT_BLOCK(1, 18)
      Var(S, cam4gameplay) = 1;
      S->StartWave(403);
      WAIT_UNTIL(385, frame::SetTerrainGroupHidden(S, R, 31, 0));
    END_BLOCK
  }

  // event01 block 19: wave 403 cleared: terrain group 26 goes and the street camera comes back
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(frame::WavesCleared(S, 403) && Var(S, fourthattackdead) == 0);
    EVENT_BLOCK(1, 19)
      Var(S, fourthattackdead) = 1;
      WAIT_UNTIL(394, frame::SetTerrainGroupHidden(S, R, 26, 1));
      CALL(396, setcamera<em4>, B.call, ViewNone, StreetCamera);
    END_BLOCK
  }

  // event01 block 20: player one's camera in volume 36, on every tick
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em4, 1, 20, 406>(C, R, S, E->block20, ViewPlayerOne, 36,
                                                    LastWaveCamera);
  }

  // event01 block 21: player two's camera in volume 36, on every tick
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em4, 1, 21, 409>(C, R, S, E->block21, ViewPlayerTwo, 36,
                                                    LastWaveCamera);
  }

  // event01 block 22: volume 36: wave 405
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(frame::VolumeFired(S, R, 36) && Var(S, cam5gameplay) == 0);
    NO_WAIT_BLOCK
      Var(S, cam5gameplay) = 1;
      S->StartWave(405);
    END_BLOCK
  }

  // event01 block 23: volume 39 reached
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block23, frame::VolumeFired(S, R, 39), mortarstrike3prep);
  }

  // event01 block 24: wave 405 cleared
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block24, frame::WavesCleared(S, 405), fifthattackdead);
  }

  // event01 block 25: both done, player one in: the third mortar strike (object 165), the barrage
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block25;
    TRIGGER(Var(S, fifthattackdead) == 1 && Var(S, mortarstrike3prep) == 1 &&
            Var(S, mortarstrike3) == 0 && PlayerOneInUnit(S, unit::em4));
    EVENT_BLOCK(1, 25)
      Var(S, mortarstrike3) = 1;
      Var(S, triggermusicend) = 1;
      S->SetUnitHidden(R, 0);
      WAIT_UNTIL(455, frame::SetObjectState(S, 165, 0));
      WAIT_TIME(457, 100.0f);
      WAIT_UNTIL(458, frame::SetTerrainGroupHidden(S, R, 40, 1));
      WAIT_UNTIL(459, frame::SetTerrainGroupHidden(S, R, 50, 0));
      frame::SpawnPlacement(S, unit::em4, 217);
      frame::StartProcInBackground<barrage_hit_player<em4>>(pending, B.hitPlayer, InUnit(204),
                                                            BarrageRadius, InUnit(205));
      frame::StartProcInBackground<barrage_hit_partner<em4>>(pending, B.hitPartner, InUnit(204),
                                                             BarrageRadius, InUnit(206));
      CALL(466, dialog_open<em4>, B.open, "Em");
      S->BeginScriptedScene();
      WAIT_TIME(469, 90.0f);
      WAIT_UNTIL(470, frame::RemoveObjectWait(S, unit::em4, 165));
      CloseDialogueScreen(S);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 26: the third strike begun: terrain group 10 blinks once
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block26;
    TRIGGER(Var(S, mortarstrike3) == 1);
    EVENT_BLOCK(1, 26)
      Var(S, mortarstrike3) = 0;
      WAIT_UNTIL(493, frame::SetTerrainGroupHidden(S, R, 10, 0));
      WAIT_TIME(494, GroupBlinkTime);
      WAIT_UNTIL(495, frame::SetTerrainGroupHidden(S, R, 10, 1));
      WAIT_TIME(496, GroupBlinkTime);
    END_BLOCK
  }

  // event01 block 27: volume 40 hands over to em5 behind a black fade
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block27;
    TRIGGER(frame::VolumeFired(S, R, 40));
    EVENT_BLOCK(1, 27)
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(512, 15.0f);
      S->GoToUnit("Em5");
    END_BLOCK
  }

  // event01 block 28: volume 34: the random mortars begin to fall
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block28, frame::VolumeFired(S, R, 34), randomrocketsaway);
  }

  // event01 block 29: volume 36: the random mortars stop and their six objects go
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block29;
    TRIGGER(frame::VolumeFired(S, R, 36) && Var(S, randomrocketsaway) == 1);
    EVENT_BLOCK(1, 29)
      Var(S, randomrocketsaway) = 0;
      WAIT_UNTIL(537, frame::RemoveObjectWait(S, unit::em4, 164));
      WAIT_UNTIL(538, frame::RemoveObjectWait(S, unit::em4, 173));
      WAIT_UNTIL(539, frame::RemoveObjectWait(S, unit::em4, 174));
      WAIT_UNTIL(540, frame::RemoveObjectWait(S, unit::em4, 175));
      WAIT_UNTIL(541, frame::RemoveObjectWait(S, unit::em4, 176));
      WAIT_UNTIL(542, frame::RemoveObjectWait(S, unit::em4, 177));
    END_BLOCK
  }

  // event01 block 30: while the mortars fall a strike (1 to 7) is drawn, due after block 31's delay
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block30;
    TRIGGER(Var(S, randomrocketsaway) == 1 && Var(S, readytofire) == 0);
    EVENT_BLOCK(1, 30)
      Var(S, em4randommortar) = S->RandomInt(1, 8);
      WAIT_TIME(552, frame::VariableTime(S, mortartimer));
      Var(S, readytofire) = 1;
    END_BLOCK
  }

  // event01 block 31: a new strike delay (60 to 499) drawn, lasting as long as itself
  static int32_t event01_block31(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block31;
    TRIGGER(true);
    EVENT_BLOCK(1, 31)
      Var(S, mortartimer) = S->RandomInt(60, 500);
      WAIT_TIME(560, frame::VariableTime(S, mortartimer));
    END_BLOCK
  }

  // A random strike due on its object: switched off and blown (state 0), back on 200.0 later.
  template <int Block, int DownLine, int TimeLine, int UpLine>
  static int32_t RandomStrike(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t strike,
                              int32_t object) {
    TRIGGER(Var(S, em4randommortar) == strike && Var(S, readytofire) == 1);
    EVENT_BLOCK(1, Block)
      Var(S, readytofire) = 0;
      WAIT_UNTIL(DownLine, StrikeObjectDown(S, object));
      WAIT_TIME(TimeLine, StrikeObjectDownTime);
      WAIT_UNTIL(UpLine, frame::SwitchObject(S, object, true));
    END_BLOCK
  }

  // event01 block 32: random strike 1 on object 164
  static int32_t event01_block32(SCRIPT_ARGS, Event01* E) {
    return RandomStrike<32, 571, 573, 574>(C, R, S, E->block32, 1, 164);
  }

  // event01 block 33: random strike 2 on object 173
  static int32_t event01_block33(SCRIPT_ARGS, Event01* E) {
    return RandomStrike<33, 584, 586, 587>(C, R, S, E->block33, 2, 173);
  }

  // event01 block 34: random strike 3 on object 174
  static int32_t event01_block34(SCRIPT_ARGS, Event01* E) {
    return RandomStrike<34, 597, 599, 600>(C, R, S, E->block34, 3, 174);
  }

  // event01 block 35: random strike 4 on object 175
  static int32_t event01_block35(SCRIPT_ARGS, Event01* E) {
    return RandomStrike<35, 610, 612, 613>(C, R, S, E->block35, 4, 175);
  }

  // event01 block 36: random strike 5 on object 176
  static int32_t event01_block36(SCRIPT_ARGS, Event01* E) {
    return RandomStrike<36, 623, 625, 626>(C, R, S, E->block36, 5, 176);
  }

  // event01 block 37: random strike 6: object 177 falls where player one stands
  static int32_t event01_block37(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block37;
    TRIGGER(Var(S, em4randommortar) == 6 && Var(S, readytofire) == 1);
    EVENT_BLOCK(1, 37)
      Var(S, readytofire) = 0;
      WAIT_UNTIL(636, frame::SwitchObject(S, 177, false));
      frame::MarkPlayerOne(S);
      WAIT_UNTIL(637, frame::ObjectWarpToPlayerOne(S, 177));
      WAIT_UNTIL(638, frame::SetObjectState(S, 177, 0));
      WAIT_TIME(639, StrikeObjectDownTime);
      WAIT_UNTIL(640, frame::SwitchObject(S, 177, true));
    END_BLOCK
  }

  // event01 block 38: a draw of 7 is a miss: no strike
  static int32_t event01_block38(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block38;
    TRIGGER(Var(S, em4randommortar) == 7 && Var(S, readytofire) == 1);
    NO_WAIT_BLOCK
      Var(S, readytofire) = 0;
    END_BLOCK
  }

  // event01 block 39: a new delay for the second bomb window (1 to 119), lasting as long as itself
  static int32_t event01_block39(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block39;
    TRIGGER(true);
    EVENT_BLOCK(1, 39)
      Var(S, bombwindowvariation) = S->RandomInt(1, 120);
      WAIT_TIME(661, frame::VariableTime(S, bombwindowvariation));
    END_BLOCK
  }

  // event01 block 40: volume 42: the first bomb window blows at once (object 171)
  static int32_t event01_block40(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block40;
    TRIGGER(frame::VolumeFired(S, R, 42) && Var(S, bombwindow1) == 0);
    EVENT_BLOCK(1, 40)
      Var(S, bombwindow1) = 1;
      WAIT_UNTIL(670, frame::SetObjectState(S, 171, 0));
      WAIT_TIME(671, 100.0f);
      WAIT_UNTIL(672, frame::SetTerrainGroupHidden(S, R, 41, 1));
      WAIT_UNTIL(673, frame::SetTerrainGroupHidden(S, R, 42, 0));
      frame::SpawnPlacement(S, unit::em4, 219);
      WAIT_TIME(676, 90.0f);
      WAIT_UNTIL(677, frame::RemoveObjectWait(S, unit::em4, 171));
    END_BLOCK
  }

  // event01 block 41: volume 43: the second bomb window blows after the drawn delay (object 166)
  static int32_t event01_block41(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block41;
    TRIGGER(frame::VolumeFired(S, R, 43) && Var(S, bombwindow2) == 0);
    EVENT_BLOCK(1, 41)
      Var(S, bombwindow2) = 1;
      WAIT_TIME(686, frame::VariableTime(S, bombwindowvariation));
      WAIT_UNTIL(687, frame::SetObjectState(S, 166, 0));
      WAIT_TIME(688, 100.0f);
      WAIT_UNTIL(689, frame::SetTerrainGroupHidden(S, R, 45, 1));
      WAIT_UNTIL(690, frame::SetTerrainGroupHidden(S, R, 46, 0));
      frame::SpawnPlacement(S, unit::em4, 220);
      WAIT_TIME(693, 90.0f);
      WAIT_UNTIL(694, frame::RemoveObjectWait(S, unit::em4, 166));
    END_BLOCK
  }

  // event01 block 42: the power-up at object 158, polled every tick
  static int32_t event01_block42(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em4, 1, 42, 701, activatepowerupcheck<em4>>(
        C, R, S, E->block42, InUnit(158), powerup1, 0, "0", 0, 30);
  }

  // event01 block 43: terrain group 2 blinks while player one's unit number is 23, which none has
  static int32_t event01_block43(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block43;
    TRIGGER(PlayerOneInUnit(S, UnusedUnitNumber));
    EVENT_BLOCK(1, 43)
      WAIT_UNTIL(710, frame::SetTerrainGroupHidden(S, R, 2, 0));
      WAIT_TIME(711, GroupBlinkTime);
      WAIT_UNTIL(712, frame::SetTerrainGroupHidden(S, R, 2, 1));
      WAIT_TIME(713, GroupBlinkTime);
    END_BLOCK
  }

  // event02 block 0: 60.0 into the unit its track on channel 0, the background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::DelayedMusicChainBody<em4, 2, 0, 729, 732>(
        C, R, S, B, mxguard1, 60.0f, {Channel0, "MX_EM4_01", 5, 15, 60.0f, "BG_EM4_01", 15},
        mxpass1);
  }

  // event02 block 1: the third strike: the background alone, MX_EM12_01 queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard2) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<em4, 2, 1, 746>(
        C, R, S, B, mxguard2, {Channel1, "BG_EM4_01", 15, 120, 120.0f, "MX_EM12_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25, &event01_block26, &event01_block27, &event01_block28, &event01_block29,
        &event01_block30, &event01_block31, &event01_block32, &event01_block33, &event01_block34,
        &event01_block35, &event01_block36, &event01_block37, &event01_block38, &event01_block39,
        &event01_block40, &event01_block41, &event01_block42, &event01_block43>(C, R, S,
                                                                                &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em4)
