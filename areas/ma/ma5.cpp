// ma5, chapter 5: the hallway of the laser gates. The players arrive from ma4 under a black
// screen, which fades back in; the co-op gate and wave 502 start. Volume 472 starts the first
// fight; once it is won the first switch is spawned, and using it holds both players while the
// three beams of gate 1 go out one by one. Volumes 470, 473, 471 and 474 bring the hallway
// fights, the last area and the final fight of three waves, which spawns the second switch for
// gate 2. Volume cameras, two fades of terrain group 30, a money pickup, the gates' laser and
// door sounds and the music complete the unit. The players walk on into ma6.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/players.h"
#include "stdprocs/signalterraingroupfade.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define MA5_VARIABLES(X)                                                                        \
  X(ma5cameraintro, 2581) X(multiplayergateopen, 2582) X(firstwave, 2583)                      \
  X(introprompt1, 2584) X(openlasergate1, 2585) X(triggersfxlaser1off, 2586) X(sfxdoor, 2587)  \
  X(hallwayfight, 2588) X(combatsection2isover, 2589) X(halltwo, 2590) X(lastarea, 2591)       \
  X(finalfight, 2592) X(finalwave, 2593) X(triggermusicend, 2594) X(openlasergate2, 2595)      \
  X(sfxswitch2, 2596) X(triggersfxlaser2off, 2597) X(sfxdoor2, 2598)                           \
  X(ani_money_register, 2599) X(ani_money_med01_pickup, 2600) X(mxguard01, 2601)               \
  X(mxpass1, 2602) X(mxguard02, 2603) X(mxpass2, 2604) X(sfxguard01, 2605) X(sfxdoor1, 2606)   \
  X(sflaseroff, 2607) X(sfxbeamoff1, 2608) X(sfxbeamoff2, 2609) X(sfxbeamoff3, 2610)           \
  X(sfxguard02, 2611) X(triggersfxbeamoff, 2612) X(sfxguard03, 2613) X(g_camerastate1, 2614)   \
  X(g_camerastate2, 2615) X(shield_attach, 2616) X(breachkaput, 2617) X(rnd_vo, 2618)          \
  X(voketh, 2619) X(vodorva, 2620) X(vo_guard, 2621) X(sfxalarm, 2622) X(runonce, 2623)        \
  X(waitingonload, 2624) X(health_checked, 2625)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma5, n); }

// A volume camera of the hallway from its position marker towards its target marker.
constexpr CameraSetup HallCamera(int32_t pos, int32_t target) {
  return UnitCamera(unit::ma5, pos, target, target, 0, 60);
}

inline constexpr int32_t SwitchUsed = 1;  // a switch's use state once used
inline constexpr int32_t MoneyPickup = 3, MoneyObject = 2736;
inline constexpr int32_t SoundDoor = 1941, SoundBeamOff = 1942;
inline constexpr float BeamStep = 20.0f;  // between two beams going out
inline constexpr float MarkerTime = 300.0f;

// A laser gate: the switch that opens it, its three beams, its two terrain groups.
struct LaserGate {
  int32_t switchObject;
  int32_t beams[3];
  int32_t groups[2];
};
inline constexpr LaserGate Gate1 = {2732, {2778, 2779, 2780}, {51, 20}};
inline constexpr LaserGate Gate2 = {2733, {2781, 2782, 2783}, {21, 50}};

struct ma5 {
  static constexpr frame::FixedString name = "ma5";
  UNIT_VARIABLES(MA5_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<15> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma5, 2784, 2787, 2785, 1, 60);
  static constexpr CameraSetup NearCamera = HallCamera(2788, 2789);  // volumes 470 and 476
  static constexpr CameraSetup LastAreaCamera = HallCamera(2790, 2791);

  using GroupFade = signalterraingroupfade<ma5>;
  using FadeWords = MonitorCallWords<GroupFade>;

  struct Event00 {
    Word unused;
    EntryCameraWords<ma5> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      multiplayergating<ma5>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ma5> block0;
    VolumeCameraWords<ma5> block1;
    VolumeCameraWords<ma5> block2;
    frame::FlagOnlyWords block3;
    frame::BlockWords block4;
    frame::TimedBlockWords block5;
    frame::FlagOnlyWords block6;
    frame::TimedBlockWords block7;
    frame::FlagOnlyWords block8;
    frame::TimedBlockWords block9;
    FadeWords block10;
    frame::TimedBlockWords block11;
    FadeWords block12;
    frame::TimedBlockWords block13;
    frame::TimedBlockWords block14;
    frame::TimedBlockWords block15;
    frame::FlagOnlyWords block16;
    frame::FlagOnlyWords block17;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::BlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::TimedBlockWords block5;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // Both players held and told to prepare, player one first each time.
  static void HoldBothPlayers(HostServices* S) {
    HoldPlayers(S, 1);
    SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
    SendToPlayer(S, PlayerTwo, MsgPrepareForCutscene, 0);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma5, 0, 0, 27>(C, R, S, E->block0, unit::ma5, EntryCamera);
  }

  // event00 block 1: the first player in: group 77 hidden, the co-op gate, wave 502
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ma5cameraintro) == 0 && AnyPlayerInUnit(S, unit::ma5));
    EVENT_BLOCK(0, 1)
      Var(S, ma5cameraintro) = 1;
      WAIT_TIME(42, 15.0f);
      WAIT_UNTIL(46, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<ma5>>(pending, B.gate, unit::ma5, 477,
                                                           unit::ma5, 478, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      WAIT_TIME(50, 30.0f);
      S->EndScriptedScene();
      S->StartWave(502);
    END_BLOCK
  }

  // event01 block 0: a player in volume 470 gets the near camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma5, 1, 0, 67>(C, R, S, E->block0, 2, unit::ma5, 470, NearCamera);
  }
  // event01 block 1: a player in volume 471 gets the last area's camera, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma5, 1, 1, 69>(C, R, S, E->block1, 3, unit::ma5, 471,
                                            LastAreaCamera);
  }
  // event01 block 2: a player in volume 476 gets the near camera, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma5, 1, 2, 71>(C, R, S, E->block2, 2, unit::ma5, 476, NearCamera);
  }

  // event01 block 3: volume 472: the first fight
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 472) && Var(S, firstwave) == 0);
    NO_WAIT_BLOCK
      Var(S, firstwave) = 1;
      S->StartWave(501);
      S->StartWave(503);
    END_BLOCK
  }

  // event01 block 4: the first fight won: the first switch spawned
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, introprompt1) == 0 && frame::WavesCleared(S, 501, 503));
    EVENT_BLOCK(1, 4)
      Var(S, introprompt1) = 1;
      frame::SpawnPlacement(S, unit::ma5, Gate1.switchObject);
    END_BLOCK
  }

  // event01 block 5: the first switch used: gate 1's beams out one by one, its groups hidden
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, openlasergate1) == 0 &&
            frame::ObjectAttributeIs(S, Gate1.switchObject, AttrUseState, SwitchUsed));
    EVENT_BLOCK(1, 5)
      Var(S, openlasergate1) = 1;
      HoldBothPlayers(S);
      WAIT_UNTIL(112, frame::RemoveObjectWait(S, unit::ma5, Gate1.switchObject));
      Var(S, triggersfxlaser1off) = 1;
      WAIT_UNTIL(118, frame::RemoveObjectWait(S, unit::ma5, Gate1.beams[0]));
      WAIT_TIME(119, BeamStep);
      WAIT_UNTIL(120, frame::RemoveObjectWait(S, unit::ma5, Gate1.beams[1]));
      WAIT_TIME(121, BeamStep);
      WAIT_UNTIL(122, frame::RemoveObjectWait(S, unit::ma5, Gate1.beams[2]));
      WAIT_TIME(123, BeamStep);
      WAIT_UNTIL(125, frame::SetTerrainGroupHidden(S, R, Gate1.groups[0], 1));
      S->PlaySound(Var(S, sfxdoor), 0);
      WAIT_UNTIL(129, frame::SetTerrainGroupHidden(S, R, Gate1.groups[1], 1));
      HoldPlayers(S, 0);
    END_BLOCK
  }

  // event01 block 6: volume 470: the hallway fight
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 470) && Var(S, hallwayfight) == 0);
    NO_WAIT_BLOCK
      Var(S, hallwayfight) = 1;
      S->StartWave(505);
      S->StartWave(507);
      S->StartWave(509);
    END_BLOCK
  }

  // event01 block 7: the hallway fight won: object 2774 shown for a while
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(frame::WavesCleared(S, 507, 505, 509) && Var(S, combatsection2isover) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, combatsection2isover) = 1;
      CYCLE_OBJECT_STATE(2774, 166, 167, 168, MarkerTime);
    END_BLOCK
  }

  // event01 block 8: volume 473: the second hall's wave
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, halltwo) == 0 && VolumeFired(S, R, 473));
    NO_WAIT_BLOCK
      Var(S, halltwo) = 1;
      S->StartWave(513);
    END_BLOCK
  }

  // event01 block 9: the second hall won: object 2775 cycled unless block 7 came first
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(frame::WavesCleared(S, 513) && Var(S, combatsection2isover) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, combatsection2isover) = 1;
      CYCLE_OBJECT_STATE(2775, 189, 190, 191, MarkerTime);
    END_BLOCK
  }

  // event01 block 10: terrain group 30 faded to 185 for a player in volume 471, polled every tick
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma5, 1, 10, 196, GroupFade>(C, R, S, E->block10, unit::ma5, 471,
                                                     InUnit(30), 185, 20);
  }

  // event01 block 11: volume 471: 21.0 later the last area's wave
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, lastarea) == 0 && VolumeFired(S, R, 471));
    EVENT_BLOCK(1, 11)
      Var(S, lastarea) = 1;
      WAIT_TIME(204, 21.0f);
      S->StartWave(511);
    END_BLOCK
  }

  // event01 block 12: terrain group 30 faded to 0 for a player in volume 476, every tick
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma5, 1, 12, 209, GroupFade>(C, R, S, E->block12, unit::ma5, 476,
                                                     InUnit(30), 0, 15);
  }

  // event01 block 13: volume 474: the final fight, three waves 1.0 apart
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(VolumeFired(S, R, 474) && Var(S, finalfight) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, finalfight) = 1;
      S->StartWave(514);
      WAIT_TIME(218, 1.0f);
      S->StartWave(515);
      WAIT_TIME(220, 1.0f);
      S->StartWave(516);
    END_BLOCK
  }

  // event01 block 14: the final fight won: the closing music, the second switch placed
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, finalwave) == 0 && frame::WaveClearedExactly(S, 514) &&
            frame::WaveClearedExactly(S, 515) && frame::WaveClearedExactly(S, 516));
    EVENT_BLOCK(1, 14)
      Var(S, finalwave) = 1;
      Var(S, triggermusicend) = 1;
      frame::SpawnPlacement(S, unit::ma5, Gate2.switchObject);
      CYCLE_OBJECT_PAIR_STATE(2776, 2777, 235, 236, 237, 238, 239, MarkerTime);
    END_BLOCK
  }

  // event01 block 15: the second switch used: gate 2's beams out one by one, its groups hidden
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, openlasergate2) == 0 &&
            frame::ObjectAttributeIs(S, Gate2.switchObject, AttrUseState, SwitchUsed));
    EVENT_BLOCK(1, 15)
      Var(S, openlasergate2) = 1;
      HoldBothPlayers(S);
      WAIT_UNTIL(255, frame::RemoveObjectWait(S, unit::ma5, Gate2.switchObject));
      S->PlaySound(Var(S, sfxswitch2), 0);
      Var(S, triggersfxlaser2off) = 1;
      WAIT_UNTIL(263, frame::RemoveObjectWait(S, unit::ma5, Gate2.beams[0]));
      WAIT_TIME(264, BeamStep);
      WAIT_UNTIL(265, frame::RemoveObjectWait(S, unit::ma5, Gate2.beams[1]));
      WAIT_TIME(266, BeamStep);
      WAIT_UNTIL(267, frame::RemoveObjectWait(S, unit::ma5, Gate2.beams[2]));
      WAIT_TIME(268, BeamStep);
      S->PlaySound(Var(S, sfxdoor2), 0);
      WAIT_UNTIL(272, frame::SetTerrainGroupHidden(S, R, Gate2.groups[0], 1));
      WAIT_UNTIL(274, frame::SetTerrainGroupHidden(S, R, Gate2.groups[1], 1));
      HoldPlayers(S, 0);
    END_BLOCK
  }

  // event01 block 16: player one in: money pickup 3 made known to the engine, once
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block16, unit::ma5,
                                         {{MoneyPickup, ani_money_register}});
  }
  // event01 block 17: money pickup 3 (object 2736) gone: its collection reported once
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block17, ani_money_med01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event02 block 0: the theme on arrival, the background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard01) = 1;
      S->RampSoundGroup(16, 100, 30);
      S->RampSoundGroup(9, 100, 30);
      MUSIC_CHAIN_STEP(324, Channel0, "MX_MA4_01", 5, 30, 30.0f, "BG_MA5_01", 30);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the final fight won: the background, and it queued again on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma5, 2, 1, 338>(
        C, R, S, B, mxguard02, {Channel1, "BG_MA5_01", 30, 75, 75.0f, "BG_MA5_01", 30}, mxpass2);
  }

  // event02 block 2: player one in: the gates' emitters sound, their sounds made
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(PlayerOneInUnit(S, unit::ma5) && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(2, 2)
      Var(S, sfxguard01) = 1;
      WAIT_UNTIL(353, frame::PlayEntitySound(S, R, 2758));
      WAIT_UNTIL(354, frame::PlayEntitySound(S, R, 2759));
      Var(S, sfxdoor1) = S->CreateSound(SoundDoor, R->ownerHandle);
      Var(S, sflaseroff) = S->CreateSound(SoundDoor, R->ownerHandle);
      Var(S, sfxdoor2) = S->CreateSound(SoundDoor, R->ownerHandle);
      MakeBeamOffSounds(R, S);
    END_BLOCK
  }
  static void MakeBeamOffSounds(UnitRecord* R, HostServices* S) {
    Var(S, sfxbeamoff1) = S->CreateSound(SoundBeamOff, R->ownerHandle);
    Var(S, sfxbeamoff2) = S->CreateSound(SoundBeamOff, R->ownerHandle);
    Var(S, sfxbeamoff3) = S->CreateSound(SoundBeamOff, R->ownerHandle);
  }

  // event02 blocks 3 and 4: a gate's beams off: its door sound, its emitter stopped
  template <int Block, int Line>
  static int32_t GateSoundsOff(SCRIPT_ARGS, frame::BlockWords& B, int32_t laserOff, int32_t guard,
                               int32_t door, int32_t emitter) {
    TRIGGER(Var(S, laserOff) == 1 && Var(S, guard) == 0);
    EVENT_BLOCK(2, Block)
      Var(S, triggersfxbeamoff) = 1;
      Var(S, guard) = 1;
      S->PlaySound(Var(S, door), 0);
      WAIT_UNTIL(Line, frame::StopEntitySound(S, R, emitter));
    END_BLOCK
  }
  // event02 block 3: gate 1's beams off: its door sound, emitter 2758 stopped, once
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    return GateSoundsOff<3, 371>(C, R, S, E->block3, triggersfxlaser1off, sfxguard02, sfxdoor1,
                                 2758);
  }
  // event02 block 4: gate 2's beams off: its door sound, emitter 2759 stopped, once
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    return GateSoundsOff<4, 382>(C, R, S, E->block4, triggersfxlaser2off, sfxguard03, sfxdoor2,
                                 2759);
  }

  // event02 block 5: the three beam-off sounds 20.0 apart with the beams, then fresh ones
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, triggersfxbeamoff) == 1);
    EVENT_BLOCK(2, 5)
      Var(S, triggersfxbeamoff) = 0;
      S->PlaySound(Var(S, sfxbeamoff1), 0);
      WAIT_TIME(391, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff2), 0);
      WAIT_TIME(393, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff3), 0);
      WAIT_TIME(395, 60.0f);
      MakeBeamOffSounds(R, S);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma5)
