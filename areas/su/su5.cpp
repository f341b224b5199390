// su5, chapter 1: truck fights and the hostage rescue. The players walk in from su4. A truck
// pulls up behind volume 730 with two enemies, a second pair comes in under a reveal, volume
// 731 brings two more; volume 732 starts the rescue of two hostages (friendly characters 0 and
// 1) under two reveals with hints, the enemies' focus moving to player two. Volume 733 hands
// the players on to su6 with a fist bump.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::DeadOrGone;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::UnitObjectRef;
using frame::Var;

#define SU5_VARIABLES(X)                                                                       \
  X(su5loaded, 3839) X(multiplayergateopen, 3840) X(friendly0register, 3841)                   \
  X(friendly1register, 3842) X(friendly0death, 3843) X(friendly1death, 3844)                   \
  X(truckpullsup, 3845) X(fight1wave1, 3846) X(fight1end, 3847) X(fighttwo, 3848)              \
  X(fight2end, 3849) X(hostagerescue, 3850) X(hostagesave1, 3851) X(hostagesave2, 3852)        \
  X(singleplayerpassivetut, 3853) X(finalfight, 3854) X(triggermusicend, 3855)                 \
  X(movetoelevator, 3856) X(mxguard01, 3857) X(mxpass1, 3858) X(mxguard02, 3859)              \
  X(mxpass2, 3860) X(mxguard03, 3861) X(mxpass3, 3862) X(mxguard04, 3863) X(mxpass4, 3864)     \
  X(g_camerastate1, 3865) X(g_camerastate2, 3866) X(shield_attach, 3867) X(breachkaput, 3868)  \
  X(rnd_vo, 3869) X(voketh, 3870) X(vodorva, 3871) X(vo_guard, 3872) X(sfxalarm, 3873)         \
  X(runonce, 3874) X(waitingonload, 3875) X(health_checked, 3876) X(vohandle, 3877)           \
  X(play, 3878) X(killwatcher, 3879)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::su5, n); }

struct su5 {
  static constexpr frame::FixedString name = "su5";
  UNIT_VARIABLES(SU5_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<30> pending;

  static constexpr int32_t HostageOne = 3940;  // friendly character 0
  static constexpr int32_t HostageTwo = 3942;  // friendly character 1
  static constexpr int32_t RevealCamera = 25;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::su5, 3975, 3976, 3976, 1, 60);

  // The cameras a player gets on crossing volumes 728 and 729.
  static constexpr CameraSetup VolumeCameras[] = {
      UnitCamera(unit::su5, 3975, 3978, 3976, 0, 60),
      UnitCamera(unit::su5, 3979, 3980, 3980, 0, 60),
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<su5> block0;
    struct {
      Word activeFlag;
      multiplayergating<su5>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<su5> block0;
    VolumeCameraWords<su5> block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    struct {
      Word activeFlag;
      sync_lagging_player<su5>::State sync;
      g_letterboxrevealinit<su5>::State reveal;
      float waitTimer;
      letterbox_end<su5>::State end;
      Word lineCursor;
    } block5;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<su5>::State reveal;
      hint_present<su5>::State hint;
      letterbox_end<su5>::State end;
      Word lineCursor;
    } block6;
    frame::TimedBlockWords block7;
    frame::BlockWords block8;
    frame::TimedBlockWords block9;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<su5>::State saveOne;
      savehostage_new<su5>::State saveTwo;
      g_letterboxrevealinit<su5>::State revealOne;
      conditionalsetcamera<su5>::State camera;
      hint_present<su5>::State hintOne;
      letterbox_end<su5>::State endOne;
      g_letterboxrevealinit<su5>::State revealTwo;
      hint_present<su5>::State hintTwo;
      letterbox_end<su5>::State endTwo;
      Word lineCursor;
    } block10;
    HintWords<su5> block11;
    frame::TimedBlockWords block12;
    struct {
      Word activeFlag;
      float waitTimer;
      close_fistbump<su5>::State fistbump;
      Word lineCursor;
    } block13;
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
    return EntryCameraBlock<su5, 0, 0, 30>(C, R, S, E->block0, unit::su5, EntryCamera);
  }

  // event00 block 1: the first player in: the co-op gate, and the friendly reports cleared
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su5loaded) == 0 && AnyPlayerInUnit(S, unit::su5));
    EVENT_BLOCK(0, 1)
      Var(S, su5loaded) = 1;
      // Cleared on the tick of entry, before the friends' blocks first look at them, so that a
      // late terrain group cannot make a friend register twice.
      Var(S, friendly0register) = 0;
      Var(S, friendly1register) = 0;
      Var(S, friendly0death) = 0;
      Var(S, friendly1death) = 0;
      WAIT_UNTIL(44, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<su5>>(pending, B.gate, unit::su5, 734,
                                                           unit::su5, 735, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
    END_BLOCK
  }

  // event01 block 0: a player's camera at volume 728
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su5, 1, 0, 66>(C, R, S, E->block0, 1, unit::su5, 728,
                                            VolumeCameras[0]);
  }

  // event01 block 1: a player's camera at volume 729
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su5, 1, 1, 71>(C, R, S, E->block1, 2, unit::su5, 729,
                                            VolumeCameras[1]);
  }

  // event01 block 2: player one in: the two hostages are made known to the engine as friends
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredBlock(S, E->block2, unit::su5,
                                            {{0, friendly0register}, {1, friendly1register}});
  }

  // event01 block 3: the first hostage's death is reported once
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block3, friendly0death, HostageOne, 0);
  }

  // event01 block 4: the second hostage's death is reported once
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block4, friendly1death, HostageTwo, 1);
  }

  // event01 block 5: volume 730: the truck pulls up under a reveal, its two enemies come in
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(frame::VolumeFired(S, R, 730) && Var(S, truckpullsup) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, truckpullsup) = 1;
      CALL(121, sync_lagging_player<su5>, B.sync, unit::su5);
      S->SetRevealMode(1);
      CALL(124, g_letterboxrevealinit<su5>, B.reveal, InUnit(3983), InUnit(3984), RevealCamera);
      WAIT_UNTIL(125, frame::SetObjectState(S, 3944, 1));
      WAIT_TIME(126, 160.0f);
      frame::SpawnPlacement(S, unit::su5, 3935);
      WAIT_UNTIL(128, frame::MoveOrder(S, 3935, unit::su5, 3952));
      S->OpenScreen("Rt");
      S->ShowText(TextNone);
      WAIT_TIME(134, 20.0f);
      CALL(135, letterbox_end<su5>, B.end);
      S->SetRevealMode(0);
      WAIT_TIME(139, 60.0f);
      frame::SpawnPlacement(S, unit::su5, 3936);
      WAIT_UNTIL(141, frame::MoveOrder(S, 3936, unit::su5, 3953));
    END_BLOCK
  }

  // event01 block 6: the truck's enemies dead: the first fight's pair, the focus on player one
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(DeadOrGone(S, 3935) && DeadOrGone(S, 3936) && Var(S, fight1wave1) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, fight1wave1) = 1;
      WAIT_TIME(153, 10.0f);
      S->SetRevealMode(1);
      CALL(157, g_letterboxrevealinit<su5>, B.reveal, InUnit(3987), InUnit(3988), RevealCamera);
      WAIT_UNTIL(159, WarpToMarker(S, PlayerOne, InUnit(3963)));
      WAIT_UNTIL(160, WarpToMarker(S, PlayerTwo, InUnit(3964)));
      WAIT_TIME(162, 10.0f);
      frame::SpawnPlacement(S, unit::su5, 3948);
      WAIT_UNTIL(165, frame::MoveOrder(S, 3948, unit::su5, 3952));
      WAIT_TIME(167, 100.0f);
      S->SetAggroTarget(AggroPlayerOne);
      S->SetAggroLock(1);
      WAIT_TIME(172, 10.0f);
      S->OpenScreen("Rt");
      CALL(175, hint_present<su5>, B.hint, 10510);
      S->ShowText(TextNone);
      CALL(179, letterbox_end<su5>, B.end);
      S->SetRevealMode(0);
      WAIT_TIME(181, 70.0f);
      frame::SpawnPlacement(S, unit::su5, 3949);
      WAIT_UNTIL(183, frame::MoveOrder(S, 3949, unit::su5, 3953));
    END_BLOCK
  }

  // event01 block 7: the first fight over: terrain group 21 goes and object 3951 cycles
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(DeadOrGone(S, 3948) && DeadOrGone(S, 3949) && Var(S, fight1end) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, fight1end) = 1;
      WAIT_UNTIL(195, frame::SetTerrainGroupHidden(S, R, 21, 1));
      CYCLE_OBJECT_STATE(3951, 198, 199, 200, 600.0f);
    END_BLOCK
  }

  // event01 block 8: volume 731 brings the second fight's pair in
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::VolumeFired(S, R, 731) && Var(S, fighttwo) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, fighttwo) = 1;
      frame::SpawnPlacement(S, unit::su5, 3937);
      WAIT_UNTIL(215, frame::MoveOrder(S, 3937, unit::su5, 3954));
      frame::SpawnPlacement(S, unit::su5, 3938);
      WAIT_UNTIL(217, frame::MoveOrder(S, 3938, unit::su5, 3955));
    END_BLOCK
  }

  // event01 block 9: the second fight over: terrain group 22 goes, the focus is free again
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(DeadOrGone(S, 3938) && DeadOrGone(S, 3937) && Var(S, fight2end) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, fight2end) = 1;
      WAIT_UNTIL(227, frame::SetTerrainGroupHidden(S, R, 22, 1));
      S->SetAggroLock(0);
      CYCLE_OBJECT_STATE(3945, 231, 232, 233, 600.0f);
    END_BLOCK
  }

  // event01 block 10: volume 732: the hostages, the last fight's pair, the focus on player two
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(frame::VolumeFired(S, R, 732) && Var(S, hostagerescue) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, hostagerescue) = 1;
      frame::SpawnPlacement(S, unit::su5, HostageOne);
      frame::SpawnPlacement(S, unit::su5, HostageTwo);
      WAIT_TIME(249, 1.0f);
      frame::StartProcInBackground<savehostage_new<su5>>(pending, B.saveOne, InUnit(HostageOne),
                                                         hostagesave1, unit::su5, 3957,
                                                         InUnit(3941));
      frame::StartProcInBackground<savehostage_new<su5>>(pending, B.saveTwo, InUnit(HostageTwo),
                                                         hostagesave2, unit::su5, 3957,
                                                         InUnit(3943));
      frame::SpawnPlacement(S, unit::su5, 3939);
      C->modeFlags |= ModeScriptedSequence;
      WAIT_TIME(254, 1.0f);
      frame::SpawnPlacement(S, unit::su5, 3939);
      frame::SpawnPlacement(S, unit::su5, 3950);
      CALL(260, g_letterboxrevealinit<su5>, B.revealOne, InUnit(3985), InUnit(3986),
           RevealCamera);
      WAIT_UNTIL(262, WarpToMarker(S, PlayerOne, InUnit(3965)));
      WAIT_UNTIL(263, WarpToMarker(S, PlayerTwo, InUnit(3966)));
      CALL(264, conditionalsetcamera<su5>, B.camera, 0, -1, 1, EntryCamera);
      S->SetRevealMode(1);
      WAIT_TIME(268, 30.0f);
      S->OpenScreen("Rt");
      CALL(270, hint_present<su5>, B.hintOne, 10540);
      S->ShowText(TextNone);
      CALL(273, letterbox_end<su5>, B.endOne);
      CALL(277, g_letterboxrevealinit<su5>, B.revealTwo, InUnit(3989), InUnit(3990),
           RevealCamera);
      WAIT_TIME(279, 10.0f);
      S->SetAggroTarget(AggroPlayerTwo);
      S->SetAggroLock(1);
      WAIT_TIME(284, 10.0f);
      S->OpenScreen("Rt");
      CALL(287, hint_present<su5>, B.hintTwo, 10520);
      S->ShowText(TextNone);
      CALL(292, letterbox_end<su5>, B.endTwo);
      S->SetRevealMode(0);
      WAIT_TIME(295, 15.0f);
      Var(S, singleplayerpassivetut) = 1;
      WAIT_TIME(300, 2.0f);
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_UNTIL(303, frame::MoveOrder(S, 3939, unit::su5, 3956));
    END_BLOCK
  }

  // event01 block 11: after the rescue's hints, single play gets one more
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, singleplayerpassivetut) == 1 && S->IsCoopSession() == 0);
    EVENT_BLOCK(1, 11)
      Var(S, singleplayerpassivetut) = 2;
      S->OpenScreen("Rt");
      CALL(316, hint_present<su5>, B.hint, 10530);
      S->ShowText(TextNone);
    END_BLOCK
  }

  // event01 block 12: the last fight over: terrain group 23 goes, the focus is free again
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(DeadOrGone(S, 3939) && DeadOrGone(S, 3950) && Var(S, finalfight) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, finalfight) = 1;
      Var(S, triggermusicend) = 1;
      WAIT_UNTIL(328, frame::SetTerrainGroupHidden(S, R, 23, 1));
      S->SetAggroLock(0);
      CYCLE_OBJECT_PAIR_STATE(3947, 3946, 331, 332, 333, 334, 335, 600.0f);
    END_BLOCK
  }

  // event01 block 13: volume 733: 15.0 later the fist bump that takes the players on to su6
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(frame::VolumeFired(S, R, 733) && Var(S, movetoelevator) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, movetoelevator) = 1;
      WAIT_TIME(350, 15.0f);
      frame::StartProcInBackground<close_fistbump<su5>>(pending, B.fistbump, unit::su5, "su6");
    END_BLOCK
  }

  // event02 block 0: the unit's start: the track su4 queued plays on, the background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su5, 2, 0, 375>(
        C, R, S, B, mxguard01, {Channel1, "MX_SU6_01", 45, 30, 30.0f, "BG_SU4_01", 30}, mxpass1);
  }

  // event02 block 1: the second fight's pair dead: background, then "MX_SU1_01" queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(DeadOrGone(S, 3937) && DeadOrGone(S, 3938) && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su5, 2, 1, 390>(
        C, R, S, B, mxguard02, {Channel0, "BG_SU4_01", 30, 60, 60.0f, "MX_SU1_01", 30}, mxpass2);
  }

  // event02 block 2: the rescue: its music, then the background queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, hostagerescue) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<su5, 2, 2, 404>(
        C, R, S, B, mxguard03, {Channel1, "MX_SU1_01", 30, 30, 30.0f, "BG_SU4_01", 30}, mxpass3);
  }

  // event02 block 3: the last fight over: background, then the elevator's music queued
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard04) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<su5, 2, 3, 418>(
        C, R, S, B, mxguard04, {Channel0, "BG_SU4_01", 30, 90, 90.0f, "MX_Elevator_02", 30},
        mxpass4);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2,
                       &event01_block3, &event01_block4, &event01_block5, &event01_block6,
                       &event01_block7, &event01_block8, &event01_block9, &event01_block10,
                       &event01_block11, &event01_block12, &event01_block13>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su5)
