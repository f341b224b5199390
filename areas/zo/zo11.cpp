// zo11, chapter 3: the zoo path between the first tram and the second. The players walk in
// from zo10's tram; the first one in hides the co-op gate group and four terrain groups and
// starts the co-op gate. Along the path: the zoo announcer at volume 240, a story character's
// and a player character's line at volume 243 with the music ducked, three groups of melee
// enemies, the first fight at volume 242 (waves 10, 11 and 19, each cleared wave bringing the
// next), wave 13 at volume 243 and the final fight at volume 244 (wave 14, with a chain of
// reinforcements). The cameras of both fights give way to the path's camera once each is won.
// Volume 248 ends the unit with a level wipe to zo12.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::PlayerTwoInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO11_VARIABLES(X)                                                                       \
  X(unitintro, 1293) X(multiplayergateopen, 1294) X(zo11dialogtest1, 1295) X(vohandle, 1296)   \
  X(zo11dialogtest2, 1297) X(zo11dialogtest3, 1298) X(zo11combat10a, 1299) X(killed11, 1300)   \
  X(killed10a, 1301) X(zo11combat10b, 1302) X(killed10b, 1303) X(zo11combat10c, 1304)          \
  X(melee01, 1305) X(melee02, 1306) X(melee03, 1307) X(zo11combat13, 1308) X(killed02, 1309)   \
  X(killed14, 1310) X(zo11combat14, 1311) X(triggermusicend, 1312) X(zo11transition, 1313)     \
  X(music_guard01, 1314) X(musicpass1, 1315) X(music_guard02, 1316) X(musicpass2, 1317)        \
  X(music_guard03, 1318) X(g_camerastate1, 1319) X(g_camerastate2, 1320)                       \
  X(shield_attach, 1321) X(breachkaput, 1322) X(rnd_vo, 1323) X(voketh, 1324) X(vodorva, 1325) \
  X(vo_guard, 1326) X(sfxalarm, 1327) X(runonce, 1328) X(waitingonload, 1329)                  \
  X(health_checked, 1330) X(play, 1331) X(killwatcher, 1332)

// A marker or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo11, n); }

// A camera of the path, from its position marker towards its target marker.
constexpr CameraSetup PathCamera(int32_t pos, int32_t target) {
  return {InUnit(pos), InUnit(target), InUnit(target), 22, 1, 0, 60};
}

// The terrain groups hidden on arrival; 10 and 11 come back for the first fight, 14 and 15 for
// the final one.
inline constexpr int32_t FirstFightGroups[] = {10, 11};
inline constexpr int32_t FinalFightGroups[] = {14, 15};
// Brought in once the first fight is won, removed again at volume 241, in this order.
inline constexpr int32_t AfterFightObjects[] = {1349, 1348, 1347, 1346};
inline constexpr int32_t PathObject = 1376;  // state 0 for a while after the first fight
// The final fight's reinforcements: each comes once the one before lies dead.
inline constexpr int32_t Reinforcements[] = {1372, 1373, 1374};
inline constexpr int32_t DuckedGroup = 6;  // lowered with the music under the lines
inline constexpr int32_t DuckedPercent = 60;
inline constexpr int32_t FullPercent = 100;
inline constexpr int32_t DuckTime = 30;
inline constexpr float SettleTime = 45.0f;            // after a fight is won
inline constexpr float PathObjectTime = 600.0f;       // object 1376 in state 0
inline constexpr float ReinforcementTime = 120.0f;    // after wave 14 starts
inline constexpr float MeleePairTime = 20.0f;         // a melee group's second after its first
inline constexpr const char* DialogBank = "zo";

// A group of melee enemies: the volume that brings it, its once-flag and its two placements.
struct MeleeGroup {
  int32_t volume;
  int32_t spawned;
  int32_t first;
  int32_t second;
};

struct zo11 {
  static constexpr frame::FixedString name = "zo11";
  UNIT_VARIABLES(ZO11_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<20> pending;

  static constexpr CameraSetup PathCameraSetup = PathCamera(1384, 1385);
  static constexpr CameraSetup FirstFightCamera = PathCamera(1386, 1387);
  static constexpr CameraSetup FinalFightCamera = PathCamera(1388, 1389);
  static constexpr MeleeGroup MeleeGroups[] = {
      {245, melee01, 1369, 1368}, {246, melee02, 1366, 1367}, {247, melee03, 1370, 1371}};

  struct Event00 {
    Word unused;
    EntryCameraWords<zo11> block0;
    struct {
      Word activeFlag;
      multiplayergating<zo11>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      dialog_present_casual<zo11>::State line;
      Word lineCursor;
    } block0;
    frame::BlockWords block1;
    struct {
      Word activeFlag;
      dialog_present_casual<zo11>::State lines[2];
      Word lineCursor;
    } block2;
    frame::BlockWords block3;
    VolumeCameraWords<zo11> block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    struct {
      Word activeFlag;
      float waitTimer;
      conditionalsetcamera<zo11>::State camera;
      Word lineCursor;
    } block7;
    frame::TimedBlockWords block8;
    frame::TimedBlockWords block9;
    frame::TimedBlockWords block10;
    frame::FlagOnlyWords block11;
    frame::BlockWords block12;
    VolumeCameraWords<zo11> block13;
    frame::TimedBlockWords block14;
    frame::BlockWords block15;
    frame::BlockWords block16;
    struct {
      Word activeFlag;
      float waitTimer;
      conditionalsetcamera<zo11>::State camera;
      Word lineCursor;
    } block17;
    struct {
      Word activeFlag;
      level_wipe<zo11>::State wipe;
      Word lineCursor;
    } block18;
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

  // The music and the sound group under the lines ramped to `percent`.
  static void RampMusicAndSound(HostServices* S, int32_t percent) {
    S->RampSoundGroup(MixerMusic, percent, DuckTime);
    S->RampSoundGroup(DuckedGroup, percent, DuckTime);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo11, 0, 0, 26>(C, R, S, E->block0, unit::zo11, PathCameraSetup);
  }

  // event00 block 1: the first player in: the co-op gate started, both fights' groups hidden
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::zo11) && Var(S, unitintro) == 0);
    TRIGGER(PlayerTwoInUnit(S, unit::zo11) && Var(S, unitintro) == 0);
    EVENT_BLOCK(0, 1)
      Var(S, unitintro) = 1;
      WAIT_UNTIL(39, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<zo11>>(pending, B.gate, unit::zo11, 249,
                                                            unit::zo11, 250, InUnit(77),
                                                            InUnit(78), multiplayergateopen);
      WAIT_UNTIL(42, frame::SetTerrainGroupHidden(S, R, FirstFightGroups[0], 1));
      WAIT_UNTIL(43, frame::SetTerrainGroupHidden(S, R, FirstFightGroups[1], 1));
      WAIT_UNTIL(44, frame::SetTerrainGroupHidden(S, R, FinalFightGroups[0], 1));
      WAIT_UNTIL(45, frame::SetTerrainGroupHidden(S, R, FinalFightGroups[1], 1));
    END_BLOCK
  }

  // event01 block 0: volume 240 with player one here: the zoo announcer
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(VolumeFired(S, R, 240) && Var(S, zo11dialogtest1) == 0 &&
            PlayerOneInUnit(S, unit::zo11));
    EVENT_BLOCK(1, 0)
      Var(S, zo11dialogtest1) = 1;
      CALL(75, dialog_present_casual<zo11>, B.line, 311010,
           "vo\\dialog\\zo\\ZOO_ANN_L03_STORY_003", vohandle, DialogBank);
    END_BLOCK
  }

  // event01 block 1: volume 245 with player one here: music and sound dip and return, no line
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 245) && Var(S, zo11dialogtest2) == 0 &&
            PlayerOneInUnit(S, unit::zo11));
    EVENT_BLOCK(1, 1)
      RampMusicAndSound(S, DuckedPercent);
      Var(S, zo11dialogtest2) = 1;
      RampMusicAndSound(S, FullPercent);
    END_BLOCK
  }

  // event01 block 2: volume 243 with player one here: HARDUN's line and DORVA's, music ducked
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 243) && Var(S, zo11dialogtest3) == 0 &&
            PlayerOneInUnit(S, unit::zo11));
    EVENT_BLOCK(1, 2)
      RampMusicAndSound(S, DuckedPercent);
      Var(S, zo11dialogtest3) = 1;
      StopLine<zo11>(S, vohandle);
      CALL(113, dialog_present_casual<zo11>, B.lines[0], 311050,
           "vo\\dialog\\zo\\HARDUN_L03_OBJ_004", vohandle, DialogBank);
      CALL(115, dialog_present_casual<zo11>, B.lines[1], 311060,
           "vo\\dialog\\zo\\DORVA_L03_STORY_021", vohandle, DialogBank);
      RampMusicAndSound(S, FullPercent);
    END_BLOCK
  }

  // event01 block 3: volume 242: the first fight, wave 10, its ground shown
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 242) && Var(S, zo11combat10a) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, zo11combat10a) = 1;
      S->StartWave(10);
      WAIT_UNTIL(136, frame::SetTerrainGroupHidden(S, R, FirstFightGroups[0], 0));
      WAIT_UNTIL(137, frame::SetTerrainGroupHidden(S, R, FirstFightGroups[1], 0));
    END_BLOCK
  }

  // event01 block 4: a player in volume 240 gets the first fight's camera until the fight is won
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, killed11) == 0);
    return VolumeCameraBody<zo11, 1, 4, 143>(C, R, S, B, 0, -1, 2, unit::zo11, 240,
                                             FirstFightCamera);
  }

  // event01 block 5: wave 10 cleared: wave 11
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, zo11combat10a) == 1 && frame::WavesCleared(S, 10) && Var(S, killed10a) == 0);
    NO_WAIT_BLOCK
      Var(S, killed10a) = 1;
      Var(S, zo11combat10b) = 1;
      S->StartWave(11);
    END_BLOCK
  }

  // event01 block 6: wave 11 cleared: wave 19
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, zo11combat10b) == 1 && frame::WavesCleared(S, 11) && Var(S, killed10b) == 0);
    NO_WAIT_BLOCK
      Var(S, killed10b) = 1;
      S->StartWave(19);
      Var(S, zo11combat10c) = 1;
    END_BLOCK
  }

  // event01 block 7: wave 19 cleared, the first fight won: group 11 hidden, the path's camera back
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, zo11combat10c) == 1 && frame::WavesCleared(S, 19) && Var(S, killed11) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, killed11) = 1;
      WAIT_TIME(178, SettleTime);
      WAIT_UNTIL(180, frame::SetTerrainGroupHidden(S, R, FirstFightGroups[1], 1));
      CALL(184, conditionalsetcamera<zo11>, B.camera, 2, 2, 1, PathCameraSetup);
      for (int32_t n : AfterFightObjects) frame::SpawnPlacement(S, unit::zo11, n);
      CYCLE_OBJECT_STATE(PathObject, 192, 193, 194, PathObjectTime);
    END_BLOCK
  }

  // A melee group's block: its volume fired, its first enemy, the second 20.0 later
  template <int Block, int WaitLine>
  static int32_t MeleeGroupBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, const MeleeGroup& group) {
    TRIGGER(VolumeFired(S, R, group.volume) && Var(S, group.spawned) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, group.spawned) = 1;
      frame::SpawnPlacement(S, unit::zo11, group.first);
      WAIT_TIME(WaitLine, MeleePairTime);
      frame::SpawnPlacement(S, unit::zo11, group.second);
    END_BLOCK
  }

  // event01 block 8: volume 245: the melee group of objects 1369 and 1368
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return MeleeGroupBlock<8, 205>(C, R, S, E->block8, MeleeGroups[0]);
  }

  // event01 block 9: volume 246: the melee group of objects 1366 and 1367
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return MeleeGroupBlock<9, 216>(C, R, S, E->block9, MeleeGroups[1]);
  }

  // event01 block 10: volume 247: the melee group of objects 1370 and 1371
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return MeleeGroupBlock<10, 227>(C, R, S, E->block10, MeleeGroups[2]);
  }

  // event01 block 11: volume 243: wave 13
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(VolumeFired(S, R, 243) && Var(S, zo11combat13) == 0);
    NO_WAIT_BLOCK
      Var(S, zo11combat13) = 1;
      S->StartWave(13);
    END_BLOCK
  }

  // event01 block 12: volume 241: the objects brought in after the first fight removed
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(VolumeFired(S, R, 241) && Var(S, killed02) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, killed02) = 1;
      WAIT_UNTIL(252, frame::RemoveObjectWait(S, unit::zo11, AfterFightObjects[0]));
      WAIT_UNTIL(253, frame::RemoveObjectWait(S, unit::zo11, AfterFightObjects[1]));
      WAIT_UNTIL(254, frame::RemoveObjectWait(S, unit::zo11, AfterFightObjects[2]));
      WAIT_UNTIL(255, frame::RemoveObjectWait(S, unit::zo11, AfterFightObjects[3]));
    END_BLOCK
  }

  // event01 block 13: a player in volume 244 gets the final fight's camera until it is won
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, killed14) == 0);
    return VolumeCameraBody<zo11, 1, 13, 262>(C, R, S, B, 0, -1, 3, unit::zo11, 244,
                                              FinalFightCamera);
  }

  // event01 block 14: volume 244: the final fight's ground shown, wave 14, a reinforcement later
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(VolumeFired(S, R, 244) && Var(S, zo11combat14) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, zo11combat14) = 1;
      WAIT_UNTIL(272, frame::SetTerrainGroupHidden(S, R, FinalFightGroups[0], 0));
      WAIT_UNTIL(273, frame::SetTerrainGroupHidden(S, R, FinalFightGroups[1], 0));
      S->StartWave(14);
      WAIT_TIME(279, ReinforcementTime);
      frame::SpawnPlacement(S, unit::zo11, Reinforcements[0]);
    END_BLOCK
  }

  // A reinforcement lying dead brings the next; no guard, so the next is spawned again on every
  // tick the body is still there
  template <int K>
  static int32_t ReinforcementBlock(SCRIPT_ARGS, frame::BlockWords& B) {
    TRIGGER(frame::ObjectDead(S, Reinforcements[K]));
    EVENT_BLOCK(1, 15 + K)
      frame::SpawnPlacement(S, unit::zo11, Reinforcements[K + 1]);
    END_BLOCK
  }

  // event01 block 15: the first reinforcement (1372) dead brings the second (1373)
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return ReinforcementBlock<0>(C, R, S, E->block15);
  }

  // event01 block 16: the second reinforcement (1373) dead brings the third (1374)
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return ReinforcementBlock<1>(C, R, S, E->block16);
  }

  // event01 block 17: wave 14 cleared, the final fight won: group 14 hidden, path's camera back
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, killed14) == 0 && frame::WavesCleared(S, 14));
    EVENT_BLOCK(1, 17)
      Var(S, killed14) = 1;
      Var(S, triggermusicend) = 1;
      WAIT_TIME(305, SettleTime);
      WAIT_UNTIL(307, frame::SetTerrainGroupHidden(S, R, FinalFightGroups[0], 1));
      CALL(309, conditionalsetcamera<zo11>, B.camera, 3, 3, 1, PathCameraSetup);
    END_BLOCK
  }

  // event01 block 18: volume 248: the level wipe to zo12
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(VolumeFired(S, R, 248) && Var(S, zo11transition) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, zo11transition) = 1;
      CALL(328, level_wipe<zo11>, B.wipe, "zo12");
    END_BLOCK
  }

  // event02 block 0: the background on arrival, the fight music queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo11, 2, 0, 346>(
        C, R, S, B, music_guard01, {Channel1, "BG_ZO10_01", 5, 15, 15.0f, "MX_ZO10_01", 5},
        musicpass1);
  }

  // event02 block 1: the first fight: its music, the background queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo11combat10a) == 1 && Var(S, music_guard02) == 0);
    return frame::MusicChainBody<zo11, 2, 1, 359, 361>(
        C, R, S, B, music_guard02, {Channel0, "MX_ZO10_01", 5, 15, 30.0f, "BG_ZO10_01", 5}, 120.0f,
        musicpass2);
  }

  // event02 block 2: the fight music over, or the final fight won: the background, zo12's queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, music_guard03) == 0 &&
            Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo11, 2, 2, 379>(
        C, R, S, B, music_guard03, {Channel1, "BG_ZO10_01", 5, 15, 30.0f, "BG_ZO12_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo11)
