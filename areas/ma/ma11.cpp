// ma11, chapter 5: the laser hallway with DRAVELK. The players arrive on foot from ma10's
// elevator; the first one in brings DRAVELK over from ma10, sends him to his first post and starts
// support wave 1102. Four consoles open the hallway step by step: a used console is removed,
// DRAVELK walks to a post, beams are switched and collision groups hidden; at three of them he
// enters a code (its sound plays) and two of those send him on to a further post. Two charge
// points bring the first and the last code console. Volumes 551 and 552 switch beams back on and
// release support waves; volume cameras and terrain groups follow the players. DRAVELK's death
// fails the mission 30.0 later. The music chain and the lasers' emitters and sounds complete the
// unit. The players walk on into ma12.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/players.h"
#include "stdprocs/signalterraingroupfade.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::VolumeOccupied;

#define MA11_VARIABLES(X)                                                                       \
  X(ma11cameraintro, 2886) X(door_open, 2887) X(triggersfxlaseroff, 2888)                      \
  X(triggersfxbeamoff_3, 2889) X(collisionone_hide, 2890) X(sfxinputcode1, 2891)               \
  X(triggersfxlaser2off, 2892) X(triggersfxbeamoff_2, 2893) X(hallwaylasertwoon, 2894)         \
  X(triggersfxlaseron2, 2895) X(collisionthree_hide, 2896) X(sfxinputcode2, 2897)              \
  X(triggersfxlaser3off, 2898) X(laseron, 2899) X(triggersfxlaseron1, 2900)                    \
  X(collisionfour_hide, 2901) X(sfxinputcode3, 2902) X(triggersfxlaser4off, 2903)              \
  X(hallwaycamon, 2904) X(supporttwo, 2905) X(supportenter, 2906) X(c4_1_set, 2907)            \
  X(sfxcharge01, 2908) X(c4_2_set, 2909) X(sfxcharge02, 2910) X(vohandle, 2911)                \
  X(dravisdead, 2912) X(mxguard01, 2913) X(mxpass1, 2914) X(mxguard02, 2915) X(mxpass2, 2916)  \
  X(sfxguard01, 2917) X(sflaseroff, 2918) X(sfxlaseroff2, 2919) X(sfxcharge03, 2920)           \
  X(sfxcharge04, 2921) X(sfxbeamoff1, 2922) X(sfxbeamoff2, 2923) X(sfxbeamoff3, 2924)          \
  X(sfxguard02, 2925) X(sfxguard03, 2926) X(sfxguard04, 2927) X(sfxguard05, 2928)              \
  X(sfxguard06, 2929) X(sfxguard07, 2930) X(g_camerastate1, 2931) X(g_camerastate2, 2932)      \
  X(shield_attach, 2933) X(breachkaput, 2934) X(rnd_vo, 2935) X(voketh, 2936)                  \
  X(vodorva, 2937) X(vo_guard, 2938) X(sfxalarm, 2939) X(runonce, 2940)                        \
  X(waitingonload, 2941) X(health_checked, 2942) X(play, 2943) X(killwatcher, 2944)

// A marker or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma11, n); }

inline constexpr int32_t Dravelk = 3051;
inline constexpr int32_t ElevatorDravelk = 3042;  // DRAVELK as he rode up in ma10
// MsgSetAiMode after each of DRAVELK's move orders: 18, the mode of an escorted character (and of
// a separated partner).
inline constexpr int32_t DravelkAiMode = 18;
inline constexpr int32_t ConsoleOne = 3049, CodeConsole1 = 3050, CodeConsole2 = 3052,
                         CodeConsole3 = 3053;
inline constexpr int32_t ChargeOne = 3047, ChargeTwo = 3048;
inline constexpr int32_t Used = 1;  // a console's or charge point's use state once used
inline constexpr int32_t SoundLaserOff = 1941, SoundCharge = 1652, SoundBeamOff = 1942,
                         SoundCodeInput = 1975;
inline constexpr int32_t EmitterA = 3095, EmitterB = 3097, EmitterC = 3100, EmitterD = 3101;
inline constexpr float BeamStep = 20.0f;     // between two beams switched
inline constexpr float CodeTime = 60.0f;     // the code being entered
inline constexpr float MarkerTime = 600.0f;  // a marker shown, then set back
inline constexpr float FailDelay = 30.0f;    // from DRAVELK's death to the mission's failure

struct ma11 {
  static constexpr frame::FixedString name = "ma11";
  UNIT_VARIABLES(MA11_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<16> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma11, 3116, 3119, 3117, 1, 60);
  // the hallway's camera at volumes 548 and 553, and the far end's at volume 549
  static constexpr CameraSetup HallCamera = UnitCamera(unit::ma11, 3120, 3121, 3121, 0, 60);
  static constexpr CameraSetup FarCamera = UnitCamera<20>(unit::ma11, 3122, 3125, 3123, 0, 60);

  using GroupHide = signalterraingrouphide<ma11>;
  using GroupFade = signalterraingroupfade<ma11>;

  struct Event00 {
    Word unused;
    EntryCameraWords<ma11> block0;
    frame::BlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    VolumeCameraWords<ma11> block7;
    frame::TimedBlockWords block8;
  };
  struct Event02 {
    Word unused;
    VolumeCameraWords<ma11> block0;
    MonitorCallWords<GroupFade> block1;
    MonitorCallWords<GroupHide> block2;
    VolumeCameraWords<ma11> block3;
    MonitorCallWords<GroupHide> block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
    struct {
      Word activeFlag;
      vo_only<ma11>::State vo;
      Word lineCursor;
    } block8;
    frame::TimedBlockWords block9;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  struct Event04 {
    Word unused;
    frame::BlockWords block0;
    frame::BlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    frame::TimedBlockWords block6;
    frame::TimedBlockWords block7;
    frame::TimedBlockWords block8;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;
  static inline Event04 event04;

  // DRAVELK, once he is there, sent to placement `post` and set to AI mode 18, in one tick.
  static bool OrderDravelk(HostServices* S, int32_t post) {
    GameObject* dravelk = S->FindObject(Dravelk);
    if (dravelk == nullptr) return false;
    frame::SendMoveOrder(S, dravelk, unit::ma11, post);
    S->SendMessage(dravelk, MsgSetAiMode, DravelkAiMode);
    return true;
  }
  static bool IsUsed(HostServices* S, int32_t n) {
    return frame::ObjectAttributeIs(S, n, AttrUseState, Used);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma11, 0, 0, 26>(C, R, S, E->block0, unit::ma11, EntryCamera);
  }

  // event00 block 1: the first player in: groups hidden, wave 1102, DRAVELK over from ma10
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ma11cameraintro) == 0 && AnyPlayerInUnit(S, unit::ma11));
    EVENT_BLOCK(0, 1)
      Var(S, ma11cameraintro) = 1;
      WAIT_UNTIL(42, frame::SetTerrainGroupHidden(S, R, 21, 1));
      WAIT_UNTIL(43, frame::SetTerrainGroupHidden(S, R, 22, 1));
      WAIT_UNTIL(44, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(45, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(46, frame::SetTerrainGroupHidden(S, R, 72, 1));
      S->StartWave(1102);
      WAIT_UNTIL(49, frame::RemoveObjectWait(S, unit::ma10, ElevatorDravelk));
      frame::SpawnPlacement(S, unit::ma11, Dravelk);
      WAIT_UNTIL(51, OrderDravelk(S, 3065));
      WAIT_UNTIL(54, frame::SwitchObject(S, CodeConsole2, true));
    END_BLOCK
  }

  // event01 block 0: console one used: DRAVELK on, three beams on, groups 20 and 51 hidden
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, door_open) == 0 && IsUsed(S, ConsoleOne));
    EVENT_BLOCK(1, 0)
      Var(S, door_open) = 1;
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(71, frame::RemoveObjectWait(S, unit::ma11, ConsoleOne));
      WAIT_UNTIL(72, OrderDravelk(S, 3066));
      Var(S, triggersfxbeamoff_3) = 1;
      WAIT_UNTIL(77, frame::SwitchObject(S, 3115, true));
      WAIT_TIME(78, BeamStep);
      WAIT_UNTIL(79, frame::SwitchObject(S, 3114, true));
      WAIT_TIME(80, BeamStep);
      WAIT_UNTIL(81, frame::SwitchObject(S, 3113, true));
      WAIT_UNTIL(82, frame::SetTerrainGroupHidden(S, R, 20, 1));
      WAIT_UNTIL(83, frame::SetTerrainGroupHidden(S, R, 51, 1));
      CYCLE_OBJECT_STATE(3106, 84, 85, 86, MarkerTime);
    END_BLOCK
  }

  // event01 block 1: the first code console used: DRAVELK enters its code, beams on, group 5 hidden
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(IsUsed(S, CodeConsole1) && Var(S, collisionone_hide) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, collisionone_hide) = 1;
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(101, frame::RemoveObjectWait(S, unit::ma11, CodeConsole1));
      WAIT_TIME(102, 30.0f);
      WAIT_UNTIL(103, OrderDravelk(S, 3064));
      WAIT_TIME(106, 100.0f);
      S->PlaySound(Var(S, sfxinputcode1), 0);
      WAIT_TIME(109, CodeTime);
      Var(S, triggersfxlaser2off) = 1;
      WAIT_TIME(111, CodeTime);
      Var(S, triggersfxbeamoff_2) = 1;
      WAIT_UNTIL(114, frame::SwitchObject(S, 3099, true));
      WAIT_TIME(115, BeamStep);
      WAIT_UNTIL(116, frame::SwitchObject(S, 3098, true));
      WAIT_UNTIL(117, frame::SwitchObject(S, CodeConsole2, false));
      WAIT_TIME(118, BeamStep);
      WAIT_UNTIL(119, frame::SetTerrainGroupHidden(S, R, 5, 1));
      WAIT_UNTIL(120, OrderDravelk(S, 3067));
      WAIT_UNTIL(123, frame::SetObjectState(S, 3104, 0));
    END_BLOCK
  }

  // event01 block 2: volume 551: waves 1108 and 1106, the beams back on, group 6 shown
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeOccupied(S, R, 551) && Var(S, hallwaylasertwoon) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, hallwaylasertwoon) = 1;
      S->StartWave(1108);
      Var(S, triggersfxlaseron2) = 1;
      WAIT_TIME(134, BeamStep);
      WAIT_UNTIL(135, frame::SwitchObject(S, 3093, false));
      WAIT_TIME(136, BeamStep);
      WAIT_UNTIL(137, frame::SwitchObject(S, 3094, false));
      WAIT_UNTIL(138, frame::SetTerrainGroupHidden(S, R, 6, 0));
      WAIT_TIME(139, BeamStep);
      WAIT_UNTIL(140, frame::SwitchObject(S, 3099, false));
      WAIT_TIME(141, BeamStep);
      WAIT_UNTIL(142, frame::SwitchObject(S, 3098, false));
      S->StartWave(1106);
      WAIT_UNTIL(144, frame::SetObjectState(S, 3104, 1));
    END_BLOCK
  }

  // event01 block 3: the second code console: DRAVELK enters its code, beams on, group 7 hidden
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(IsUsed(S, CodeConsole2) && Var(S, collisionthree_hide) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, collisionthree_hide) = 1;
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(156, frame::RemoveObjectWait(S, unit::ma11, CodeConsole2));
      WAIT_TIME(157, 30.0f);
      WAIT_UNTIL(158, OrderDravelk(S, 3068));
      WAIT_TIME(161, 100.0f);
      S->PlaySound(Var(S, sfxinputcode2), 0);
      WAIT_TIME(164, CodeTime);
      Var(S, triggersfxlaser3off) = 1;
      WAIT_TIME(166, CodeTime);
      Var(S, triggersfxbeamoff_2) = 1;
      WAIT_UNTIL(169, frame::SwitchObject(S, 3093, true));
      WAIT_TIME(170, BeamStep);
      WAIT_UNTIL(171, frame::SwitchObject(S, 3094, true));
      WAIT_TIME(172, BeamStep);
      WAIT_UNTIL(174, frame::SetTerrainGroupHidden(S, R, 7, 1));
      WAIT_UNTIL(175, OrderDravelk(S, 3069));
      WAIT_UNTIL(178, frame::SetObjectState(S, 3105, 0));
    END_BLOCK
  }

  // event01 block 4: volume 552: the beams back on, marker 3105 set back
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeOccupied(S, R, 552) && Var(S, laseron) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, laseron) = 1;
      Var(S, triggersfxlaseron1) = 1;
      WAIT_TIME(190, BeamStep);
      WAIT_UNTIL(191, frame::SwitchObject(S, 3093, false));
      WAIT_TIME(192, BeamStep);
      WAIT_UNTIL(193, frame::SwitchObject(S, 3094, false));
      WAIT_UNTIL(194, frame::SetObjectState(S, 3105, 1));
    END_BLOCK
  }

  // event01 block 5: the last code console used: far groups hidden, the exit's group shown
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(IsUsed(S, CodeConsole3) && Var(S, collisionfour_hide) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, collisionfour_hide) = 1;
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(207, frame::RemoveObjectWait(S, unit::ma11, CodeConsole3));
      WAIT_UNTIL(209, OrderDravelk(S, 3057));
      WAIT_TIME(211, 100.0f);
      S->PlaySound(Var(S, sfxinputcode3), 0);
      WAIT_TIME(214, CodeTime);
      Var(S, triggersfxlaser4off) = 1;
      WAIT_TIME(216, CodeTime);
      Var(S, triggersfxbeamoff_2) = 1;
      WAIT_UNTIL(219, frame::SwitchObject(S, 3102, true));
      WAIT_TIME(220, BeamStep);
      WAIT_UNTIL(221, frame::SwitchObject(S, 3103, true));
      WAIT_UNTIL(222, frame::SetTerrainGroupHidden(S, R, 9, 1));
      WAIT_UNTIL(223, frame::SetTerrainGroupHidden(S, R, 52, 1));
      WAIT_UNTIL(225, frame::SetTerrainGroupHidden(S, R, 71, 1));
      WAIT_UNTIL(226, frame::SetTerrainGroupHidden(S, R, 72, 0));
      CYCLE_OBJECT_STATE(3107, 228, 229, 230, MarkerTime);
    END_BLOCK
  }

  // event01 block 6: volume 552 before 551: group 8 shown, the beams back on (block 2's flag)
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(VolumeOccupied(S, R, 552) && Var(S, hallwaylasertwoon) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, hallwaylasertwoon) = 1;
      WAIT_UNTIL(242, frame::SetTerrainGroupHidden(S, R, 8, 0));
      WAIT_TIME(243, BeamStep);
      Var(S, triggersfxlaseron1) = 1;
      WAIT_UNTIL(245, frame::SwitchObject(S, 3093, false));
      WAIT_TIME(246, BeamStep);
      WAIT_UNTIL(247, frame::SwitchObject(S, 3094, false));
    END_BLOCK
  }

  // event01 block 7: a player's hallway camera at volume 548, polled every tick
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma11, 1, 7, 250>(C, R, S, E->block7, 2, unit::ma11, 548, HallCamera);
  }

  // event01 block 8: volume 548: waves 1103 and, 30.0 later, 1104
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(VolumeFired(S, R, 548) && Var(S, hallwaycamon) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, hallwaycamon) = 1;
      S->StartWave(1103);
      WAIT_TIME(259, 30.0f);
      S->StartWave(1104);
    END_BLOCK
  }

  // event02 block 0: a player in volume 549 gets the far end's camera, polled every tick
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<ma11, 2, 0, 270>(C, R, S, E->block0, 3, unit::ma11, 549, FarCamera);
  }
  // event02 block 1: terrain group 30 faded for a player in volume 549, polled every tick
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<ma11, 2, 1, 271, GroupFade>(C, R, S, E->block1, unit::ma11, 549,
                                                         InUnit(30), 4096, 60);
  }
  // event02 block 2: terrain group 11 hidden for a player in volume 549, polled every tick
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<ma11, 2, 2, 272, GroupHide>(C, R, S, E->block2, unit::ma11, 549,
                                                         InUnit(11));
  }
  // event02 block 3: a player in volume 553 gets the hallway's camera, polled every tick
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<ma11, 2, 3, 274>(C, R, S, E->block3, 2, unit::ma11, 553, HallCamera);
  }
  // event02 block 4: terrain group 11 hidden for a player in volume 553, polled every tick
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    return PollEveryTick<ma11, 2, 4, 275, GroupHide>(C, R, S, E->block4, unit::ma11, 553,
                                                         InUnit(11));
  }

  // event02 block 5: volume 552: support wave 1107 at once
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 552) && Var(S, supporttwo) == 0);
    EVENT_BLOCK(2, 5)
      Var(S, supporttwo) = 1;
      S->StartWave(1107);
      WAIT_TIME(287, 1.0f);
    END_BLOCK
  }

  // event02 block 6: volume 552: support wave 1106 1.0 later
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 552) && Var(S, supportenter) == 0);
    EVENT_BLOCK(2, 6)
      Var(S, supportenter) = 1;
      WAIT_TIME(308, 1.0f);
      S->StartWave(1106);
    END_BLOCK
  }

  // event02 block 7: charge one set: player one held, the first code console placed, group 31
  static int32_t event02_block7(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block7;
    TRIGGER(IsUsed(S, ChargeOne) && Var(S, c4_1_set) == 0);
    EVENT_BLOCK(2, 7)
      Var(S, c4_1_set) = 1;
      S->PlaySound(Var(S, sfxcharge01), 0);
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(325, frame::RemoveObjectWait(S, unit::ma11, ChargeOne));
      frame::SpawnPlacement(S, unit::ma11, CodeConsole1);
      WAIT_UNTIL(328, frame::SetTerrainGroupHidden(S, R, 31, 0));
      HoldPlayer(S, PlayerOne, 0);
    END_BLOCK
  }

  // event02 block 8: charge two set: the last code console placed, group 32, KETH's remark
  static int32_t event02_block8(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block8;
    TRIGGER(IsUsed(S, ChargeTwo) && Var(S, c4_2_set) == 0);
    EVENT_BLOCK(2, 8)
      Var(S, c4_2_set) = 1;
      HoldPlayer(S, PlayerOne, 1);
      S->PlaySound(Var(S, sfxcharge02), 0);
      frame::SpawnPlacement(S, unit::ma11, CodeConsole3);
      WAIT_UNTIL(345, frame::RemoveObjectWait(S, unit::ma11, ChargeTwo));
      WAIT_UNTIL(348, frame::SetTerrainGroupHidden(S, R, 32, 0));
      frame::StartProcInBackground<vo_only<ma11>>(pending, B.vo,
                                                  "vo\\dialog\\ma\\KETH_L05_OBJ_037", vohandle);
      HoldPlayer(S, PlayerOne, 0);
    END_BLOCK
  }

  // event02 block 9: DRAVELK dead: the mission fails 30.0 later, once
  static int32_t event02_block9(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block9;
    TRIGGER(frame::ObjectDead(S, Dravelk) && Var(S, dravisdead) == 0);
    EVENT_BLOCK(2, 9)
      Var(S, dravisdead) = 1;
      WAIT_TIME(366, FailDelay);
      FailMission(S);
    END_BLOCK
  }

  // event03 block 0: on arrival the theme on channel 0, the hallway's background queued
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma11, 3, 0, 385, 387>(
        C, R, S, B, mxguard01, {Channel0, "MX_MA3_01", 3, 45, 30.0f, "BG_MA11_01", 30}, 120.0f,
        mxpass1);
  }

  // event03 block 1: the theme over, or waves 1101, 1107, 1106 cleared: on to ma12's music
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    TRIGGER(frame::WaveClearedExactly(S, 1101) && frame::WaveClearedExactly(S, 1107) &&
            frame::WaveClearedExactly(S, 1106) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma11, 3, 1, 408>(
        C, R, S, B, mxguard02, {Channel1, "BG_MA11_01", 30, 75, 75.0f, "BG_MA12_01", 30}, mxpass2);
  }

  // event04 block 0: on arrival three hallway lasers hum and the hallway's sounds are made
  static int32_t event04_block0(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(4, 0)
      Var(S, sfxguard01) = 1;
      WAIT_UNTIL(428, frame::PlayEntitySound(S, R, EmitterB));
      WAIT_UNTIL(429, frame::PlayEntitySound(S, R, EmitterD));
      WAIT_UNTIL(430, frame::PlayEntitySound(S, R, EmitterC));
      MakeSounds(R, S, SoundLaserOff, {sflaseroff, sfxlaseroff2});
      MakeSounds(R, S, SoundCharge, {sfxcharge01, sfxcharge02, sfxcharge03, sfxcharge04});
      MakeSounds(R, S, SoundBeamOff, {sfxbeamoff1, sfxbeamoff2, sfxbeamoff3});
      MakeSounds(R, S, SoundCodeInput, {sfxinputcode1, sfxinputcode2, sfxinputcode3});
    END_BLOCK
  }
  // Fresh sounds of one id into the variables, in their order; a replaced handle is not
  // released.
  template <int N>
  static void MakeSounds(UnitRecord* R, HostServices* S, int32_t id, const int32_t (&vars)[N]) {
    for (int32_t v : vars) Var(S, v) = S->CreateSound(id, R->ownerHandle);
  }

  // event04 block 1: the first console used: the laser-off sound, laser 3097 silenced
  static int32_t event04_block1(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggersfxlaseroff) == 1 && Var(S, sfxguard02) == 0);
    EVENT_BLOCK(4, 1)
      Var(S, sfxguard02) = 1;
      S->PlaySound(Var(S, sflaseroff), 0);
      WAIT_UNTIL(452, frame::StopEntitySound(S, R, EmitterB));
    END_BLOCK
  }

  // event04 block 2: three beams switched: three beam-off sounds 20.0 apart, then fresh ones
  static int32_t event04_block2(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggersfxbeamoff_3) == 1);
    EVENT_BLOCK(4, 2)
      Var(S, triggersfxbeamoff_3) = 0;
      S->PlaySound(Var(S, sfxbeamoff1), 0);
      WAIT_TIME(461, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff2), 0);
      WAIT_TIME(463, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff3), 0);
      WAIT_TIME(465, 60.0f);
      MakeSounds(R, S, SoundBeamOff, {sfxbeamoff1, sfxbeamoff2, sfxbeamoff3});
      MakeSounds(R, S, SoundLaserOff, {sfxlaseroff2});
    END_BLOCK
  }

  // event04 block 3: two beams switched: two beam-off sounds 20.0 apart, then fresh ones
  static int32_t event04_block3(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, triggersfxbeamoff_2) == 1);
    EVENT_BLOCK(4, 3)
      Var(S, triggersfxbeamoff_2) = 0;
      S->PlaySound(Var(S, sfxbeamoff1), 0);
      WAIT_TIME(478, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff2), 0);
      WAIT_TIME(480, 60.0f);
      MakeSounds(R, S, SoundBeamOff, {sfxbeamoff1, sfxbeamoff2});
      MakeSounds(R, S, SoundLaserOff, {sfxlaseroff2});
    END_BLOCK
  }

  // event04 block 4: the beams back on from volume 552: laser 3095 hums again, once
  static int32_t event04_block4(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, triggersfxlaseron1) == 1 && Var(S, sfxguard03) == 0);
    EVENT_BLOCK(4, 4)
      Var(S, sfxguard03) = 1;
      WAIT_UNTIL(492, frame::PlayEntitySound(S, R, EmitterA));
    END_BLOCK
  }
  // event04 block 5: the beams back on from volume 551: lasers 3100 and 3095 hum again, once
  static int32_t event04_block5(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, triggersfxlaseron2) == 1 && Var(S, sfxguard04) == 0);
    EVENT_BLOCK(4, 5)
      Var(S, sfxguard04) = 1;
      WAIT_UNTIL(502, frame::PlayEntitySound(S, R, EmitterC));
      WAIT_UNTIL(503, frame::PlayEntitySound(S, R, EmitterA));
    END_BLOCK
  }

  // event04 blocks 6 to 8: a code entered: the laser-off sound, that laser silenced
  template <int Block, int StopLine, int WaitLine>
  static int32_t LaserOffBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t signal,
                               int32_t guard, int32_t emitter) {
    TRIGGER(Var(S, signal) == 1 && Var(S, guard) == 0);
    EVENT_BLOCK(4, Block)
      Var(S, guard) = 1;
      S->PlaySound(Var(S, sfxlaseroff2), 0);
      WAIT_UNTIL(StopLine, frame::StopEntitySound(S, R, emitter));
      WAIT_TIME(WaitLine, 60.0f);
      MakeSounds(R, S, SoundLaserOff, {sfxlaseroff2});
    END_BLOCK
  }
  // event04 block 6: the first console's code entered: laser 3100 silenced, once
  static int32_t event04_block6(SCRIPT_ARGS, Event04* E) {
    return LaserOffBlock<6, 513, 514>(C, R, S, E->block6, triggersfxlaser2off, sfxguard05,
                                      EmitterC);
  }
  // event04 block 7: the second console's code entered: laser 3095 silenced, once
  static int32_t event04_block7(SCRIPT_ARGS, Event04* E) {
    return LaserOffBlock<7, 525, 526>(C, R, S, E->block7, triggersfxlaser3off, sfxguard06,
                                      EmitterA);
  }
  // event04 block 8: the last console's code entered: laser 3101 silenced, once
  static int32_t event04_block8(SCRIPT_ARGS, Event04* E) {
    return LaserOffBlock<8, 537, 538>(C, R, S, E->block8, triggersfxlaser4off, sfxguard07,
                                      EmitterD);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6, &event02_block7,
                       &event02_block8, &event02_block9>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1>(C, R, S, &event03);
    frame::EventRunner<&event04_block0, &event04_block1, &event04_block2, &event04_block3,
                       &event04_block4, &event04_block5, &event04_block6, &event04_block7,
                       &event04_block8>(C, R, S, &event04);
  }
};

}  // namespace

UNIT_INITIALISER(ma11)
