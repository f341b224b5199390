// ho2, chapter 4: the street after ho1's fights, with the ambush and the way out to ho3. The
// players walk in from ho1; the first one in hides terrain group 77 and starts the co-op gate.
// Volume 329 brings waves 201 and 202 and hides ho3, volume 327 waves 203 and 204; all four
// cleared with player one here, PELLOW gives the objective. Volume 330 springs the ambush: ho3
// shown again and waves 205, 206 and 207 one after another. Waves 205 and 206 cleared open the
// exit (the arrow shown, group 5 hidden, the second music cue), and the arrow goes off once
// player one stands in ho3. Volume 331 ends the unit with a level wipe to ho3.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define HO2_VARIABLES(X)                                                                         \
  X(unitinit, 1716) X(multiplayergateopen, 1717) X(ani_money_register, 1718)                   \
  X(ani_money_med01_pickup, 1719) X(ani_money_low01_pickup, 1720) X(enemyspawn1, 1721)         \
  X(enemyspawn2, 1722) X(ho2dialog, 1723) X(vohandle, 1724) X(enemy_ambush, 1725)              \
  X(canexit, 1726) X(arrow_on, 1727) X(fired_once, 1728) X(ho3transition, 1729)                \
  X(music_guard01, 1730) X(mxpass1, 1731) X(music_guard02, 1732) X(mxpass2, 1733)              \
  X(g_camerastate1, 1734) X(g_camerastate2, 1735) X(shield_attach, 1736) X(breachkaput, 1737)  \
  X(rnd_vo, 1738) X(voketh, 1739) X(vodorva, 1740) X(vo_guard, 1741) X(sfxalarm, 1742)         \
  X(runonce, 1743) X(waitingonload, 1744) X(health_checked, 1745) X(play, 1746)                \
  X(killwatcher, 1747)

// A marker or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho2, n); }

// A camera of the street from its position marker towards its target marker.
constexpr CameraSetup StreetCamera(int32_t pos, int32_t target, int32_t param226) {
  return UnitCamera(unit::ho2, pos, target, target, param226, 60);
}

inline constexpr int32_t ExitArrow = 1934;
inline constexpr int32_t ArrowShown = 0;
inline constexpr int32_t ArrowOff = 1;
inline constexpr int32_t ExitGroup = 5;  // hidden once the exit opens
inline constexpr int32_t DuckedPercent = 50;
inline constexpr int32_t FullPercent = 100;
inline constexpr int32_t DuckTime = 30;
inline constexpr float BeforeObjectiveTime = 60.0f;  // the music ducked before PELLOW speaks
inline constexpr float SecondAmbushWaveTime = 20.0f;
inline constexpr float ThirdAmbushWaveTime = 12.0f;

struct ho2 {
  static constexpr frame::FixedString name = "ho2";
  UNIT_VARIABLES(HO2_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<21> pending;

  // The entry camera, also the camera of volume 328; then those of volumes 327 and 326, and of
  // volume 325.
  static constexpr CameraSetup EntryCamera = StreetCamera(1936, 1937, 1);
  static constexpr CameraSetup Volume328Camera = StreetCamera(1936, 1937, 0);
  static constexpr CameraSetup MiddleCamera = StreetCamera(1938, 1939, 0);
  static constexpr CameraSetup Volume325Camera = StreetCamera(1940, 1941, 0);

  struct Event00 {
    Word unused;
    EntryCameraWords<ho2> block0;
    struct {
      Word activeFlag;
      multiplayergating<ho2>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ho2> block0;
    VolumeCameraWords<ho2> block1;
    VolumeCameraWords<ho2> block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    frame::BlockWords block6;
    frame::FlagOnlyWords block7;
    VolumeCameraWords<ho2> block8;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<ho2>::State line;
      Word lineCursor;
    } block9;
    VolumeCameraWords<ho2> block10;
    frame::TimedBlockWords block11;
    frame::BlockWords block12;
    frame::BlockWords block13;
    struct {
      Word activeFlag;
      level_wipe<ho2>::State wipe;
      Word lineCursor;
    } block14;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho2, 0, 0, 25>(C, R, S, E->block0, unit::ho2, EntryCamera);
  }

  // event00 block 1: the first player in: terrain group 77 hidden and the co-op gate started
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitinit) == 0 && AnyPlayerInUnit(S, unit::ho2));
    EVENT_BLOCK(0, 1)
      Var(S, unitinit) = 1;
      WAIT_UNTIL(38, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<ho2>>(pending, B.gate, unit::ho2, 332,
                                                           unit::ho2, 333, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
    END_BLOCK
  }

  // event01 block 0: a player in volume 328 gets the entry camera
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho2, 1, 0, 57>(C, R, S, E->block0, 2, unit::ho2, 328,
                                            Volume328Camera);
  }

  // event01 block 1: a player in volume 327 gets the middle camera
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho2, 1, 1, 61>(C, R, S, E->block1, 2, unit::ho2, 327, MiddleCamera);
  }

  // event01 block 2: a player in volume 325 gets its camera
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho2, 1, 2, 65>(C, R, S, E->block2, 3, unit::ho2, 325,
                                            Volume325Camera);
  }

  // event01 block 3: money pickups 2 and 3 registered once player one is in, under one flag
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block3, unit::ho2,
                                         {{2, ani_money_register}, {3, ani_money_register}});
  }

  // event01 block 4: object 1933 gone, so money pickup 2 (a medium one) was collected
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block4, ani_money_med01_pickup, 1933, 2);
  }
  // event01 block 5: object 1924 gone, so money pickup 3 (a low one) was collected
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block5, ani_money_low01_pickup, 1924, 3);
  }

  // event01 block 6: volume 329: waves 201 and 202, and ho3 hidden once its record is there
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 329) && Var(S, enemyspawn1) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, enemyspawn1) = 1;
      S->StartWave(201);
      S->StartWave(202);
      WAIT_UNTIL(112, frame::SetUnitHidden(S, unit::ho3, 1));
    END_BLOCK
  }

  // event01 block 7: volume 327: waves 203 and 204
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, 327) && Var(S, enemyspawn2) == 0);
    NO_WAIT_BLOCK
      Var(S, enemyspawn2) = 1;
      S->StartWave(203);
      S->StartWave(204);
    END_BLOCK
  }

  // event01 block 8: a player in volume 328 gets the entry camera again (camera state 1)
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho2, 1, 8, 130>(C, R, S, E->block8, 1, unit::ho2, 328,
                                             Volume328Camera);
  }

  // event01 block 9: the street's four waves cleared, player one here: PELLOW's objective
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(frame::WavesCleared(S, 201, 202, 203, 204) && Var(S, ho2dialog) == 0 &&
            PlayerOneInUnit(S, unit::ho2));
    EVENT_BLOCK(1, 9)
      S->RampSoundGroup(MixerMusic, DuckedPercent, DuckTime);
      Var(S, ho2dialog) = 1;
      WAIT_TIME(145, BeforeObjectiveTime);
      CALL(146, dialog_present_casual<ho2>, B.line, 402010,
           "vo\\dialog\\Ho\\PELLOW_L04_OBJ_001", vohandle, "ho");
      S->RampSoundGroup(MixerMusic, FullPercent, DuckTime);
    END_BLOCK
  }

  // event01 block 10: a player in volume 326 gets the middle camera
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho2, 1, 10, 152>(C, R, S, E->block10, 2, unit::ho2, 326,
                                              MiddleCamera);
  }

  // event01 block 11: volume 330, once ho3 is there: ho3 shown, ambush waves 205, 206 and 207
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, enemy_ambush) == 0 && VolumeFired(S, R, 330));
    EVENT_BLOCK(1, 11)
      WAIT_UNTIL(160, frame::SetUnitHidden(S, unit::ho3, 0));
      Var(S, enemy_ambush) = 1;
      S->StartWave(205);
      WAIT_TIME(163, SecondAmbushWaveTime);
      S->StartWave(206);
      WAIT_TIME(165, ThirdAmbushWaveTime);
      S->StartWave(207);
    END_BLOCK
  }

  // event01 block 12: waves 205 and 206 cleared: the exit opens, its arrow shown
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, canexit) == 0 && frame::WavesCleared(S, 205, 206));
    EVENT_BLOCK(1, 12)
      Var(S, canexit) = 1;
      WAIT_UNTIL(176, frame::SetObjectState(S, ExitArrow, ArrowShown));
      Var(S, arrow_on) = 1;
      WAIT_UNTIL(179, frame::SetTerrainGroupHidden(S, R, ExitGroup, 1));
    END_BLOCK
  }

  // event01 block 13: player one in ho3 while the arrow is shown: the arrow goes off, once
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, arrow_on) == 1 && PlayerOneInUnit(S, unit::ho3) && Var(S, fired_once) == 0);
    EVENT_BLOCK(1, 13)
      WAIT_UNTIL(191, frame::SetObjectState(S, ExitArrow, ArrowOff));
      Var(S, arrow_on) = 0;
      Var(S, fired_once) = 1;
    END_BLOCK
  }

  // event01 block 14: volume 331: the level wipe to ho3
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(VolumeFired(S, R, 331) && Var(S, ho3transition) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, ho3transition) = 1;
      CALL(228, level_wipe<ho2>, B.wipe, "Ho3");
    END_BLOCK
  }

  // event02 block 0: the street's theme on arrival, the background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho2, 2, 0, 244>(
        C, R, S, B, music_guard01, {Channel0, "MX_HO1_01", 5, 15, 30.0f, "BG_HO1_01", 15}, mxpass1);
  }

  // event02 block 1: the exit open: the background, ho3's queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, canexit) == 1 && Var(S, music_guard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ho2, 2, 1, 258>(
        C, R, S, B, music_guard02, {Channel1, "BG_HO1_01", 15, 45, 45.0f, "BG_HO3_01", 15},
        mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho2)
