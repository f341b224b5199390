// ma2, chapter 5: the gate and the first story dialogue. The first player in hides the co-op
// group and starts the co-op gate; two money pickups and a shield pickup wait by the road. At
// volume 439 PELLOW, KETH and DORVA talk in the dialogue screen (ma1 holds its searchlight alerts
// back meanwhile: ma2_dialog_active); after it three enemies come in, and their fall hides
// terrain group 41 and sets object 2619 to state 0 for 600.0. Volume 436 starts waves 202 to
// 204; those cleared bring wave 205 and hide group 42, wave 205 cleared hides group 43 and sets
// object 2620 to state 0 for 600.0. No exit: the players walk on into ma3.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

// ma2_dialog_active lies in ma1's numbering: ma1 reads it by number.
#define MA2_VARIABLES(X)                                                                        \
  X(unitloadstuff, 2467) X(multiplayergateopen, 2468) X(ani_money_register, 2469)              \
  X(ani_money_low01_pickup, 2470) X(ani_money_low02_pickup, 2471) X(havetalk, 2472)            \
  X(ma2_dialog_active, 2429) X(vohandle, 2473) X(combat2, 2474) X(gate2, 2475) X(gate3, 2476)  \
  X(mxguard01, 2477) X(mxpass1, 2478) X(mxguard02, 2479) X(mxpass2, 2480) X(mxguard03, 2481)   \
  X(mxpass3, 2482) X(g_camerastate1, 2483) X(g_camerastate2, 2484) X(shield_attach, 2485)      \
  X(breachkaput, 2486) X(rnd_vo, 2487) X(voketh, 2488) X(vodorva, 2489) X(vo_guard, 2490)      \
  X(sfxalarm, 2491) X(runonce, 2492) X(waitingonload, 2493) X(health_checked, 2494)            \
  X(play, 2495) X(killwatcher, 2496)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma2, n); }

// The three enemies brought in after the dialogue, in the order they come.
inline constexpr int32_t DialogueEnemies[] = {2609, 2610, 2608};
inline constexpr int32_t Shield = 2618;
inline constexpr int32_t ShieldPickup = 2625;
inline constexpr int32_t FirstGateObject = 2619;   // state 0 a while once the three are down
inline constexpr int32_t SecondGateObject = 2620;  // state 0 a while once wave 205 is cleared
inline constexpr float GateObjectTime = 600.0f;
inline constexpr int32_t MoneyObjects[] = {2623, 2624};  // pickups 0 and 1
inline constexpr int32_t FightVolume = 436;
inline constexpr int32_t DialogueVolume = 439;
inline constexpr int32_t MusicVolume = 440;
inline constexpr int32_t CoopGroup = 77;
inline constexpr int32_t GateGroup = 78;
inline constexpr int32_t FirstFightWaves[] = {202, 203, 204};
inline constexpr int32_t FollowUpWave = 205;
inline constexpr float AfterDialogueTime = 5.0f;
inline constexpr int32_t DialogueFade = 30;
inline constexpr int32_t SoundGroup16 = 16;  // raised with the unit's background
inline constexpr const char* DialogBank = "ma";
inline constexpr const char* WatcherBank = "Ma";

struct ma2 {
  static constexpr frame::FixedString name = "ma2";
  UNIT_VARIABLES(MA2_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<23> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<22>(unit::ma2, 2626, 2627, 2627, 1, 60);
  // The cameras of volumes 436, 437 and 438.
  static constexpr CameraSetup Volume436Camera = UnitCamera<24>(unit::ma2, 2628, 2629, 2631, 0, 15);
  static constexpr CameraSetup Volume437Camera = UnitCamera<22>(unit::ma2, 2632, 2633, 2633, 1, 60);
  static constexpr CameraSetup Volume438Camera = UnitCamera<22>(unit::ma2, 2636, 2637, 2637, 0, 30);

  struct Event00 {
    Word unused;
    EntryCameraWords<ma2> block0;
    struct {
      Word activeFlag;
      multiplayergating<ma2>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ma2> block0;
    VolumeCameraWords<ma2> block1;
    VolumeCameraWords<ma2> block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    MonitorCallWords<shieldpickupcheck<ma2>> block6;
    struct {
      Word activeFlag;
      float waitTimer;
      DialogueStates<ma2, 6> talk;
      Word lineCursor;
    } block7;
    frame::TimedBlockWords block8;
    frame::FlagOnlyWords block9;
    frame::BlockWords block10;
    frame::TimedBlockWords block11;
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
    return EntryCameraBlock<ma2, 0, 0, 33>(C, R, S, E->block0, unit::ma2, EntryCamera);
  }

  // event00 block 1: the first player in: the co-op group hidden and the co-op gate started
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ma2) && Var(S, unitloadstuff) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::ma2) && Var(S, unitloadstuff) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, unitloadstuff) = 1;
      WAIT_UNTIL(53, frame::SetTerrainGroupHidden(S, R, CoopGroup, 1));
      frame::StartProcInBackground<multiplayergating<ma2>>(pending, B.gate, unit::ma2, 441,
                                                           unit::ma2, 442, InUnit(CoopGroup),
                                                           InUnit(GateGroup), multiplayergateopen);
    END_BLOCK
  }

  // event01 block 0: a player in volume 436 gets its camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma2, 1, 0, 63>(C, R, S, E->block0, 2, unit::ma2, 436,
                                            Volume436Camera);
  }
  // event01 block 1: a player in volume 437 gets its camera, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma2, 1, 1, 64>(C, R, S, E->block1, 3, unit::ma2, 437,
                                            Volume437Camera);
  }
  // event01 block 2: a player in volume 438 gets its camera, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma2, 1, 2, 65>(C, R, S, E->block2, 4, unit::ma2, 438,
                                            Volume438Camera);
  }

  // event01 block 3: either player in: both money pickups made known to the engine
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredUnderOneFlagBlock<frame::Entrant::EitherPlayer>(
        S, E->block3, unit::ma2, ani_money_register, {0, 1});
  }

  // event01 block 4: money pickup 0 (object 2623) taken is reported once
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block4, ani_money_low01_pickup, MoneyObjects[0], 0);
  }
  // event01 block 5: money pickup 1 (object 2624) taken is reported once
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block5, ani_money_low02_pickup, MoneyObjects[1], 1);
  }

  // event01 block 6: the shield goes to a player at its pickup, polled every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma2, 1, 6, 104, shieldpickupcheck<ma2>>(
        C, R, S, E->block6, InUnit(ShieldPickup), InUnit(Shield));
  }

  // event01 block 7: volume 439: PELLOW, KETH and DORVA talk, then the three enemies come in
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, DialogueVolume) && Var(S, havetalk) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, havetalk) = 1;
      Var(S, ma2_dialog_active) = 1;
      C->modeFlags |= ModeScriptedSequence;
      CALL(119, dialog_open<ma2>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(122, B.talk.line[0], 502010, "vo\\dialog\\ma\\PELLOW_L05_STORY_001");
      DIALOGUE_LINE(123, B.talk.line[1], 502020, "vo\\dialog\\ma\\KETH_L05_STORY_002");
      DIALOGUE_LINE(124, B.talk.line[2], 502030, "vo\\dialog\\ma\\PELLOW_L05_STORY_003");
      DIALOGUE_LINE(125, B.talk.line[3], 502040, "vo\\dialog\\ma\\KETH_L05_STORY_003");
      DIALOGUE_LINE(126, B.talk.line[4], 502050, "vo\\dialog\\ma\\PELLOW_L05_STORY_004");
      DIALOGUE_LINE(127, B.talk.line[5], 502060, "vo\\dialog\\ma\\DORVA_L05_STORY_004");
      CALL(129, dialogwatcher_end<ma2>, B.talk.end);
      S->ShowText(TextNone);
      WAIT_TIME(131, AfterDialogueTime);
      S->FadeScreenLayer(LayerBars, 0, DialogueFade);
      S->EndScriptedScene();
      Var(S, ma2_dialog_active) = 0;
      C->modeFlags &= ~ModeScriptedSequence;
      for (int32_t enemy : DialogueEnemies) frame::SpawnPlacement(S, unit::ma2, enemy);
    END_BLOCK
  }

  // event01 block 8: the three enemies down: group 41 hidden, object 2619 cycled, every tick
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::DeadOrGone(S, DialogueEnemies[0]) && frame::DeadOrGone(S, DialogueEnemies[1]) &&
            frame::DeadOrGone(S, DialogueEnemies[2]));
    EVENT_BLOCK(1, 8)
      WAIT_UNTIL(151, frame::SetTerrainGroupHidden(S, R, 41, 1));
      CYCLE_OBJECT_STATE(FirstGateObject, 154, 155, 156, GateObjectTime);
    END_BLOCK
  }

  // event01 block 9: volume 436: the first fight, waves 202 to 204
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(VolumeFired(S, R, FightVolume) && Var(S, combat2) == 0);
    NO_WAIT_BLOCK
      Var(S, combat2) = 1;
      for (int32_t wave : FirstFightWaves) S->StartWave(wave);
    END_BLOCK
  }

  // event01 block 10: the first fight won: wave 205, terrain group 42 hidden
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, gate2) == 0 && frame::WavesCleared(S, 202, 203, 204));
    EVENT_BLOCK(1, 10)
      Var(S, gate2) = 1;
      S->StartWave(FollowUpWave);
      WAIT_UNTIL(181, frame::SetTerrainGroupHidden(S, R, 42, 1));
    END_BLOCK
  }

  // event01 block 11: wave 205 cleared: terrain group 43 hidden, object 2620 cycled
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, gate3) == 0 && frame::WavesCleared(S, FollowUpWave));
    EVENT_BLOCK(1, 11)
      Var(S, gate3) = 1;
      WAIT_UNTIL(190, frame::SetTerrainGroupHidden(S, R, 43, 1));
      CYCLE_OBJECT_STATE(SecondGateObject, 193, 194, 195, GateObjectTime);
    END_BLOCK
  }

  // event02 block 0: the unit's background with the surroundings raised, first theme queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, mxguard01) = 1;
      frame::PlayMusic(S, Channel0, "BG_MA1_01", 15);
      S->RampSoundGroup(SoundGroup16, 125, 60);
      frame::StopMusic(S, Channel1, 15);
      WAIT_TIME(214, 30.0f);
      frame::QueueMusic(S, "MX_MA2_01", Channel1, 5);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: volume 436: the theme, the background queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, FightVolume) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma2, 2, 1, 228, 230>(
        C, R, S, B, mxguard02, {Channel1, "MX_MA2_01", 5, 15, 30.0f, "BG_MA1_01", 15}, 120.0f,
        mxpass2);
  }

  // event02 block 2: the theme over, or volume 440: the background, ma4's theme queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, mxguard03) == 0 &&
            Var(S, mxpass2) == 1);
    TRIGGER(VolumeFired(S, R, MusicVolume) && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<ma2, 2, 2, 247>(
        C, R, S, B, mxguard03, {Channel0, "BG_MA1_01", 15, 45, 45.0f, "MX_MA4_01", 15}, mxpass3);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma2)
