// ho9, chapter 4: the cash room's three-stage fight and the elevator up to ho10. The players walk
// in from ho8; the first one in starts the hacks of turrets 2171 and 2173. Volume 373 starts the
// fight 30.0 later: the light, medium and heavy stages one after another, 60.0 apart, each with
// its main wave and, while the cabinet on its side is not being pushed, a flank wave left and
// right; a stage is over once its main wave is cleared and each flank wave is cleared or never
// started. The heavy stage over: DORVA's remark, objects 2167 to 2169 cycled through state 0 for
// 600.0, the elevator (2186) set to state 3, and the first player in volume 374 starts the fist
// bump on to ho10.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define HO9_VARIABLES(X)                                                                         \
  X(registersound, 1993) X(ani_money_register, 1994) X(ani_money_low01_pickup, 1995)            \
  X(beginenemywaves, 1996) X(enemywavelight, 1997) X(triggerleftwavelight, 1998)                \
  X(triggerrightwavelight, 1999) X(pushingcabinet1, 2000) X(pushingcabinet2, 2001)              \
  X(enemywavemedium, 2002) X(triggerleftwavemedium, 2003) X(triggerrightwavemedium, 2004)       \
  X(banter, 2005) X(vohandle, 2006) X(enemywaveheavy, 2007) X(triggerleftwaveheavy, 2008)       \
  X(triggerrightwaveheavy, 2009) X(elevator_canopen, 2010) X(open_elevator, 2011)               \
  X(warp_away, 2012) X(turretson, 2013) X(turret_near1, 2014) X(hack_prompt_destroyed1, 2015)   \
  X(turret_near2, 2016) X(hack_prompt_destroyed2, 2017) X(music_guard01, 2018) X(mxpass1, 2019) \
  X(music_guard02, 2020) X(mxpass2, 2021) X(music_guard03, 2022) X(g_camerastate1, 2023)        \
  X(g_camerastate2, 2024) X(shield_attach, 2025) X(breachkaput, 2026) X(rnd_vo, 2027)           \
  X(voketh, 2028) X(vodorva, 2029) X(vo_guard, 2030) X(sfxalarm, 2031) X(runonce, 2032)         \
  X(waitingonload, 2033) X(health_checked, 2034) X(play, 2035) X(killwatcher, 2036)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho9, n); }

// A camera of the room from its position marker towards its target marker.
constexpr CameraSetup RoomCamera(int32_t pos, int32_t target, int32_t param226) {
  return UnitCamera<23>(unit::ho9, pos, target, target, param226, 60);
}

inline constexpr int32_t FightVolume = 373;
inline constexpr int32_t ElevatorVolume = 374;
inline constexpr int32_t Elevator = 2186;
inline constexpr int32_t ElevatorOpen = 3;
inline constexpr int32_t MoneyPickup = 8, MoneyObject = 2175;
inline constexpr int32_t Turret1 = 2171, HackPrompt1 = 2170;
inline constexpr int32_t Turret2 = 2173, HackPrompt2 = 2172;
// The three objects cycled through state 0 once the fight is over.
inline constexpr int32_t FightOverObjects[] = {2167, 2168, 2169};
inline constexpr float FightOverTime = 600.0f;
inline constexpr float FightDelay = 30.0f;   // from volume 373 to the light stage
inline constexpr float StageBreak = 60.0f;   // from a stage's end to the next stage
inline constexpr int32_t MessageTime = 10;   // ShowTimedMessage's second argument
inline constexpr int32_t FightStarts = 100, MediumComes = 102, HeavyComes = 111, FightOver = 120;
inline constexpr const char* HeavySpotted =
    "vo\\dialog\\Banter\\DORVA_REACTION_ENEMY_SPOTTED_HEAVY_FL_CONFIDENT02";
inline constexpr const char* AllDead = "vo\\dialog\\Banter\\DORVA_REACTION_ALL_DEAD_CONFIDENT05";

// A stage's variable: asked for, running, over.
inline constexpr int32_t StageAsked = 1;
inline constexpr int32_t StageRunning = 2;
inline constexpr int32_t StageOver = 3;
// A flank's request: asked for with its stage, its wave started.
inline constexpr int32_t FlankAsked = 1;
inline constexpr int32_t FlankStarted = 2;

// A stage of the fight: its variable, its main wave, and a flank wave on each side with its
// request variable and the gate that holds it back while non-zero.
struct Flank {
  int32_t wave;
  int32_t request;
  int32_t gate;
};
struct Stage {
  int32_t stage;
  int32_t main;
  Flank left;
  Flank right;
  bool mainFirst;  // the main wave starts before the flanks are asked for
};

struct ho9 {
  static constexpr frame::FixedString name = "ho9";
  UNIT_VARIABLES(HO9_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<24> pending;

  static constexpr CameraSetup EntryCamera = RoomCamera(2176, 2177, 1);

  static constexpr Stage Light = {enemywavelight, 901, {902, triggerleftwavelight, pushingcabinet1},
                                  {903, triggerrightwavelight, pushingcabinet2}, false};
  static constexpr Stage Medium = {enemywavemedium, 904,
                                   {905, triggerleftwavemedium, pushingcabinet1},
                                   {906, triggerrightwavemedium, pushingcabinet2}, true};
  static constexpr Stage Heavy = {enemywaveheavy, 907, {908, triggerleftwaveheavy, pushingcabinet1},
                                  {909, triggerrightwaveheavy, pushingcabinet2}, true};

  struct Event00 {
    Word unused;
    EntryCameraWords<ho9> block0;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ho9> block0;
    VolumeCameraWords<ho9> block1;
    VolumeCameraWords<ho9> block2;
    VolumeCameraWords<ho9> block3;
    VolumeCameraWords<ho9> block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::TimedBlockWords block8;
    frame::FlagOnlyWords block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
    frame::TimedBlockWords block12;
    frame::FlagOnlyWords block13;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ho9>::State remark;
      Word lineCursor;
    } block14;
    frame::FlagOnlyWords block15;
    frame::FlagOnlyWords block16;
    frame::TimedBlockWords block17;
    frame::FlagOnlyWords block18;
    frame::FlagOnlyWords block19;
    frame::FlagOnlyWords block20;
    struct {
      Word activeFlag;
      vo_only<ho9>::State remark;
      float waitTimer;
      Word lineCursor;
    } block21;
    frame::BlockWords block22;
    struct {  // never waits
      Word activeFlag;
      close_fistbump<ho9>::State fistbump;
    } block23;
    struct {  // never waits
      Word activeFlag;
      turret_hack<ho9>::State hacks[2];
    } block24;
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

  // The stage's start, once asked for: its main wave, and both flanks asked for.
  static int32_t StageStartBlock(HostServices* S, frame::FlagOnlyWords& B, const Stage& st) {
    TRIGGER(Var(S, st.stage) == StageAsked);
    NO_WAIT_BLOCK
      Var(S, st.stage) = StageRunning;
      if (st.mainFirst) S->StartWave(st.main);
      Var(S, st.left.request) = FlankAsked;
      Var(S, st.right.request) = FlankAsked;
      if (!st.mainFirst) S->StartWave(st.main);
    END_BLOCK
  }

  // A flank asked for starts its wave once nobody is pushing the cabinet on its side.
  static int32_t FlankBlock(HostServices* S, frame::FlagOnlyWords& B, const Flank& flank) {
    TRIGGER(Var(S, flank.request) == FlankAsked && Var(S, flank.gate) == 0);
    NO_WAIT_BLOCK
      Var(S, flank.request) = FlankStarted;
      S->StartWave(flank.wave);
    END_BLOCK
  }

  // The running stage's main wave is cleared and its flank waves are in the states given
  // (cleared, or never started).
  static bool StageEndsWith(HostServices* S, const Stage& st, int32_t left, int32_t right) {
    return Var(S, st.stage) == StageRunning && S->IsWaveInState(st.main, WaveCleared) != 0 &&
           S->IsWaveInState(st.left.wave, left) != 0 &&
           S->IsWaveInState(st.right.wave, right) != 0;
  }
#define STAGE_ENDS(st)                                                \
  TRIGGER(StageEndsWith(S, st, WaveCleared, WaveCleared));            \
  TRIGGER(StageEndsWith(S, st, WaveNotStarted, WaveCleared));         \
  TRIGGER(StageEndsWith(S, st, WaveCleared, WaveNotStarted));         \
  TRIGGER(StageEndsWith(S, st, WaveNotStarted, WaveNotStarted))

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho9, 0, 0, 28>(C, R, S, E->block0, unit::ho9, EntryCamera);
  }

  // event01 block 0: a player in volume 368 gets camera state 1 and the camera at 2176 on 2177
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho9, 1, 0, 42>(C, R, S, E->block0, 1, unit::ho9, 368,
                                            RoomCamera(2176, 2177, 0));
  }

  // event01 block 1: a player in volume 369 gets camera state 2 and the camera at 2178 on 2179
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho9, 1, 1, 46>(C, R, S, E->block1, 2, unit::ho9, 369,
                                            RoomCamera(2178, 2179, 0));
  }

  // event01 block 2: a player in volume 371 gets camera state 3 and the camera at 2180 on 2181
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho9, 1, 2, 50>(C, R, S, E->block2, 3, unit::ho9, 371,
                                            RoomCamera(2180, 2181, 0));
  }

  // event01 block 3: a player in volume 370 gets camera state 4 and the camera at 2182 on 2183
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho9, 1, 3, 54>(C, R, S, E->block3, 4, unit::ho9, 370,
                                            RoomCamera(2182, 2183, 0));
  }

  // event01 block 4: a player in volume 372 gets camera state 5 and the camera at 2184 on 2185
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho9, 1, 4, 58>(C, R, S, E->block4, 5, unit::ho9, 372,
                                            RoomCamera(2184, 2185, 0));
  }

  // event01 block 5: player one has been here
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::OnceFlagBlock(S, E->block5, PlayerOneInUnit(S, unit::ho9), registersound);
  }

  // event01 block 6: money pickup 8 registered once player one is in
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block6, unit::ho9,
                                         {{MoneyPickup, ani_money_register}});
  }
  // event01 block 7: object 2175 gone, so money pickup 8 was collected
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block7, ani_money_low01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 8: volume 373: 30.0 later the light stage is asked for
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(VolumeFired(S, R, FightVolume) && Var(S, beginenemywaves) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, beginenemywaves) = 1;
      WAIT_TIME(105, FightDelay);
      Var(S, enemywavelight) = StageAsked;
      S->ShowTimedMessage(FightStarts, MessageTime);
    END_BLOCK
  }

  // event01 block 9: the light stage asked for: its flanks 902 and 903 asked for, then wave 901
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return StageStartBlock(S, E->block9, Light);
  }
  // event01 block 10: the light stage's left flank, wave 902, once nobody pushes cabinet 1
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return FlankBlock(S, E->block10, Light.left);
  }
  // event01 block 11: the light stage's right flank, wave 903, once nobody pushes cabinet 2
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return FlankBlock(S, E->block11, Light.right);
  }

  // event01 block 12: the light stage over: 60.0 later the medium stage is asked for
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    STAGE_ENDS(Light);
    EVENT_BLOCK(1, 12)
      Var(S, enemywavelight) = StageOver;
      WAIT_TIME(170, StageBreak);
      Var(S, enemywavemedium) = StageAsked;
      S->ShowTimedMessage(MediumComes, MessageTime);
    END_BLOCK
  }

  // event01 block 13: the medium stage: waves 904, 905 and 906
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return StageStartBlock(S, E->block13, Medium);
  }

  // event01 block 14: 30.0 into the medium stage DORVA spots the heavy
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, enemywavemedium) == StageRunning && Var(S, banter) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, banter) = 1;
      WAIT_TIME(191, 30.0f);
      CALL(192, vo_only<ho9>, B.remark, HeavySpotted, vohandle);
    END_BLOCK
  }

  // event01 block 15: the medium stage's left flank, wave 905, once nobody pushes cabinet 1
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return FlankBlock(S, E->block15, Medium.left);
  }
  // event01 block 16: the medium stage's right flank, wave 906, once nobody pushes cabinet 2
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return FlankBlock(S, E->block16, Medium.right);
  }

  // event01 block 17: the medium stage over: 60.0 later the heavy stage is asked for
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    STAGE_ENDS(Medium);
    EVENT_BLOCK(1, 17)
      Var(S, enemywavemedium) = StageOver;
      WAIT_TIME(239, StageBreak);
      Var(S, enemywaveheavy) = StageAsked;
      S->ShowTimedMessage(HeavyComes, MessageTime);
    END_BLOCK
  }

  // event01 block 18: the heavy stage asked for: wave 907, then its flanks 908 and 909 asked for
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    return StageStartBlock(S, E->block18, Heavy);
  }
  // event01 block 19: the heavy stage's left flank, wave 908, once nobody pushes cabinet 1
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    return FlankBlock(S, E->block19, Heavy.left);
  }
  // event01 block 20: the heavy stage's right flank, wave 909, once nobody pushes cabinet 2
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return FlankBlock(S, E->block20, Heavy.right);
  }

  // event01 block 21: the heavy stage over: the elevator may open, DORVA's remark, 2167-2169 cycled
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    STAGE_ENDS(Heavy);
    EVENT_BLOCK(1, 21)
      Var(S, elevator_canopen) = 1;
      Var(S, enemywaveheavy) = StageOver;
      CALL(302, vo_only<ho9>, B.remark, AllDead, vohandle);
      S->ShowTimedMessage(FightOver, MessageTime);
      WAIT_UNTIL(311, frame::SetObjectState(S, FightOverObjects[0], 0));
      WAIT_UNTIL(312, frame::SetObjectState(S, FightOverObjects[1], 0));
      WAIT_UNTIL(313, frame::SetObjectState(S, FightOverObjects[2], 0));
      WAIT_TIME(314, FightOverTime);
      WAIT_UNTIL(315, frame::SetObjectState(S, FightOverObjects[2], 1));
      WAIT_UNTIL(316, frame::SetObjectState(S, FightOverObjects[1], 1));
      WAIT_UNTIL(317, frame::SetObjectState(S, FightOverObjects[0], 1));
    END_BLOCK
  }
#undef STAGE_ENDS

  // event01 block 22: the elevator opens once the fight is over
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(Var(S, elevator_canopen) == 1 && Var(S, open_elevator) == 0);
    EVENT_BLOCK(1, 22)
      Var(S, open_elevator) = 1;
      WAIT_UNTIL(331, frame::SetObjectState(S, Elevator, ElevatorOpen));
    END_BLOCK
  }

  // event01 block 23: the elevator open, the first player in volume 374 starts the bump to ho10
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(Var(S, elevator_canopen) == 1 && Var(S, warp_away) == 0 &&
            frame::PlayerOneInVolume(S, R, ElevatorVolume));
    TRIGGER(Var(S, elevator_canopen) == 1 && Var(S, warp_away) == 0 &&
            frame::PlayerTwoInVolume(S, R, ElevatorVolume));
    NO_WAIT_BLOCK
      Var(S, warp_away) = 1;
      frame::StartProcInBackground<close_fistbump<ho9>>(pending, B.fistbump, unit::ho9, "ho10");
    END_BLOCK
  }

  // event01 block 24: the first player in: both turrets' hacks run from now on
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block24;
    TRIGGER(Var(S, turretson) == 0 && AnyPlayerInUnit(S, unit::ho9));
    NO_WAIT_BLOCK
      Var(S, turretson) = 1;
      frame::StartProcInBackground<turret_hack<ho9>>(pending, B.hacks[0], InUnit(Turret1),
                                                     InUnit(HackPrompt1), turret_near1,
                                                     hack_prompt_destroyed1);
      frame::StartProcInBackground<turret_hack<ho9>>(pending, B.hacks[1], InUnit(Turret2),
                                                     InUnit(HackPrompt2), turret_near2,
                                                     hack_prompt_destroyed2);
    END_BLOCK
  }

  // event02 block 0: the background on arrival, ho9's theme queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho9, 2, 0, 416>(
        C, R, S, B, music_guard01, {Channel0, "BG_HO7_01", 15, 15, 30.0f, "MX_HO9_01", 5}, mxpass1);
  }

  // event02 block 1: volume 373: the theme for the fight, the background queued behind it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, FightVolume) && Var(S, music_guard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ho9, 2, 1, 430, 432>(
        C, R, S, B, music_guard02, {Channel1, "MX_HO9_01", 5, 15, 30.0f, "BG_HO7_01", 15}, 120.0f,
        mxpass2);
  }

  // event02 block 2: the theme run out, or the fight over: the background, the elevator's queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard03) == 0 &&
            Var(S, mxpass2) == 1);
    TRIGGER(Var(S, enemywaveheavy) == StageOver && Var(S, enemywavelight) == StageOver &&
            Var(S, enemywavemedium) == StageOver && Var(S, music_guard03) == 0 &&
            Var(S, mxpass2) == 1);
    return frame::MusicChainBody<ho9, 2, 2, 453>(
        C, R, S, B, music_guard03, {Channel0, "BG_HO7_01", 15, 45, 45.0f, "MX_Elevator_01b", 15});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho9)
