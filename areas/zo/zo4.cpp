// zo4, chapter 3: a street under mortar fire with a hackable turret. The players walk in from
// zo3. The first player in hides the seven terrain groups the reveals show later, starts the
// co-op gate and the hack of turret 1074. Volumes 179 and 180 bring the two mortars (reveals of
// objects 1070, 1065 and 1066) and their waves; volume 181 a car crash; volume 185 the first
// street fight with the reveal that hides four groups; volume 182 two more reveals and three
// waves; volume 186 the second street fight, which brings the heavy 1080, and a last reveal at
// volume 184. Marker objects 1079, 1078 and 1077 go to state 0 for a while once fights are
// over. No exit: the players walk on into zo5.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO4_VARIABLES(X)                                                                        \
  X(zo4cameraintro, 1075) X(multiplayergateopen, 1076) X(mortar1ison, 1077)                    \
  X(mortar2ison, 1078) X(vohandle, 1079) X(turretson, 1080) X(turret_near1, 1081)              \
  X(hack_prompt_destroyed1, 1082) X(cam2activated, 1083) X(carcrash1, 1084)                    \
  X(streetfight1, 1085) X(zo4street_fight01, 1086) X(display, 1087) X(gameplay4, 1088)         \
  X(streetfight2, 1089) X(heavydead, 1090) X(music_guard01, 1091) X(musicpass1, 1092)          \
  X(music_guard02, 1093) X(g_camerastate1, 1094) X(g_camerastate2, 1095)                       \
  X(shield_attach, 1096) X(breachkaput, 1097) X(rnd_vo, 1098) X(voketh, 1099)                  \
  X(vodorva, 1100) X(vo_guard, 1101) X(sfxalarm, 1102) X(runonce, 1103)                        \
  X(waitingonload, 1104) X(health_checked, 1105) X(play, 1106) X(killwatcher, 1107)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo4, n); }

inline constexpr int32_t Turret = 1074;
inline constexpr int32_t HackPrompt = 1075;
inline constexpr int32_t CarCrash = 1094;
inline constexpr int32_t Heavy = 1080;
// The object of the first street fight's reveal, which hides four groups instead of showing one.
inline constexpr int32_t StreetReveal = 1071;
inline constexpr float RevealSettleTime = 90.0f;  // a revealed group settles this long
inline constexpr float MarkerTime = 600.0f;       // a marker object stays in state 0 this long
inline constexpr const char* MortarRemark =
    "vo\\dialog\\Banter\\DORVA_REACTION_ENEMY_SPOTTED_MMG_GEN_CONFIDENT01";

struct zo4 {
  static constexpr frame::FixedString name = "zo4";
  UNIT_VARIABLES(ZO4_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<21> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<22>(unit::zo4, 1095, 1098, 1096, 0, 60);
  // The cameras a player gets on crossing volumes 174 to 178.
  static constexpr CameraSetup Volume174Camera = UnitCamera(unit::zo4, 1095, 1098, 1096, 0, 60);
  static constexpr CameraSetup Volume175Camera = UnitCamera(unit::zo4, 1099, 1100, 1100, 0, 60);
  static constexpr CameraSetup Volume176Camera = UnitCamera(unit::zo4, 1101, 1104, 1102, 0, 60);
  static constexpr CameraSetup Volume177Camera = UnitCamera(unit::zo4, 1105, 1106, 1106, 0, 60);
  static constexpr CameraSetup Volume178Camera = UnitCamera(unit::zo4, 1107, 1110, 1108, 0, 30);

  struct Event00 {
    Word unused;
    EntryCameraWords<zo4> block0;
    struct {
      Word activeFlag;
      multiplayergating<zo4>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::TimedBlockWords block0;
    struct {
      Word activeFlag;
      vo_only<zo4>::State remark;
      float waitTimer;
      Word lineCursor;
    } block1;
    struct {  // never waits
      Word activeFlag;
      turret_hack<zo4>::State hack;
    } block2;
    VolumeCameraWords<zo4> block3;
    VolumeCameraWords<zo4> block4;
    frame::BlockWords block5;
    frame::BlockWords block6;
    frame::TimedBlockWords block7;
    frame::TimedBlockWords block8;
    VolumeCameraWords<zo4> block9;
    frame::TimedBlockWords block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    VolumeCameraWords<zo4> block13;
    frame::TimedBlockWords block14;
    frame::TimedBlockWords block15;
    VolumeCameraWords<zo4> block16;
    frame::TimedBlockWords block17;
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
    return EntryCameraBlock<zo4, 0, 0, 25>(C, R, S, E->block0, unit::zo4, EntryCamera);
  }

  // event00 block 1: the first player in: the co-op gate and the seven reveal groups hidden
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo4cameraintro) == 0 && AnyPlayerInUnit(S, unit::zo4));
    EVENT_BLOCK(0, 1)
      Var(S, zo4cameraintro) = 1;
      WAIT_UNTIL(42, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<zo4>>(
          pending, B.gate, unit::zo4, 187, unit::zo4, 188, InUnit(77), InUnit(78),
          multiplayergateopen);
      WAIT_UNTIL(44, frame::SetTerrainGroupHidden(S, R, 33, 1));
      WAIT_UNTIL(45, frame::SetTerrainGroupHidden(S, R, 34, 1));
      WAIT_UNTIL(46, frame::SetTerrainGroupHidden(S, R, 35, 1));
      WAIT_UNTIL(47, frame::SetTerrainGroupHidden(S, R, 36, 1));
      WAIT_UNTIL(48, frame::SetTerrainGroupHidden(S, R, 37, 1));
      WAIT_UNTIL(49, frame::SetTerrainGroupHidden(S, R, 38, 1));
      WAIT_UNTIL(50, frame::SetTerrainGroupHidden(S, R, 45, 1));
    END_BLOCK
  }

  // event01 block 0: volume 179: the first mortar revealed (object 1070, group 33), then wave 403
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(VolumeFired(S, R, 179) && Var(S, mortar1ison) == 0);
    EVENT_BLOCK(1, 0)
      Var(S, mortar1ison) = 1;
      REVEAL_OBJECT_WITH_GROUP(unit::zo4, 1070, 33, 72, 73, 74, 75, 76, RevealSettleTime);
      S->StartWave(403);
    END_BLOCK
  }

  // event01 block 1: volume 180: DORVA spots the second mortar, revealed; waves 405 and 404
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 180) && Var(S, mortar2ison) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, mortar2ison) = 1;
      CALL(86, vo_only<zo4>, B.remark, MortarRemark, vohandle);
      REVEAL_OBJECT_WITH_GROUP(unit::zo4, 1065, 34, 88, 89, 90, 91, 92, RevealSettleTime);
      REVEAL_OBJECT_WITH_GROUP(unit::zo4, 1066, 35, 93, 94, 95, 96, 97, RevealSettleTime);
      WAIT_TIME(98, 60.0f);
      S->StartWave(405);
      WAIT_TIME(100, 16.0f);
      S->StartWave(404);
    END_BLOCK
  }

  // event01 block 2: the first player in: the turret's hack runs from now on
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, turretson) == 0 && AnyPlayerInUnit(S, unit::zo4));
    EVENT_BLOCK(1, 2)
      Var(S, turretson) = 1;
      frame::StartProcInBackground<turret_hack<zo4>>(pending, B.hack, InUnit(Turret),
                                                     InUnit(HackPrompt), turret_near1,
                                                     hack_prompt_destroyed1);
    END_BLOCK
  }

  // event01 block 3: a player's camera at volume 174
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo4, 1, 3, 129>(C, R, S, E->block3, 1, unit::zo4, 174,
                                             Volume174Camera);
  }

  // event01 block 4: a player's camera at volume 175
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo4, 1, 4, 133>(C, R, S, E->block4, 2, unit::zo4, 175,
                                             Volume175Camera);
  }

  // event01 block 5: volume 175: terrain group 35 shown
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(VolumeFired(S, R, 175) && Var(S, cam2activated) == 0);
    EVENT_BLOCK(1, 5)
      Var(S, cam2activated) = 1;
      WAIT_UNTIL(142, frame::SetTerrainGroupHidden(S, R, 35, 0));
    END_BLOCK
  }

  // event01 block 6: volume 181: the car crash
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 181) && Var(S, carcrash1) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, carcrash1) = 1;
      frame::SpawnPlacement(S, unit::zo4, CarCrash);
      WAIT_UNTIL(158, frame::SetObjectState(S, CarCrash, 2));
    END_BLOCK
  }

  // event01 block 7: volume 185: the first street fight, waves 409 and 401
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, 185) && Var(S, streetfight1) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, streetfight1) = 1;
      S->StartWave(409);
      WAIT_UNTIL(168, frame::SetObjectState(S, 1064, 11));
      WAIT_TIME(169, 84.0f);
      WAIT_UNTIL(170, frame::SetObjectState(S, 1061, 2));
      S->StartWave(401);
    END_BLOCK
  }

  // event01 block 8: the second mortar's waves cleared: group 29 hidden, marker 1079 cycles
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::WavesCleared(S, 405, 404));
    EVENT_BLOCK(1, 8)
      WAIT_UNTIL(189, frame::SetTerrainGroupHidden(S, R, 29, 1));
      CYCLE_OBJECT_STATE(1079, 190, 191, 192, MarkerTime);
    END_BLOCK
  }

  // event01 block 9: a player's camera at volume 176
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo4, 1, 9, 201>(C, R, S, E->block9, 4, unit::zo4, 176,
                                             Volume176Camera);
  }

  // event01 block 10: volume 185: the street fight's reveal, object 1071 hiding groups 40 to 43
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(VolumeFired(S, R, 185) && Var(S, zo4street_fight01) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, zo4street_fight01) = 1;
      WAIT_TIME(211, 90.0f);
      WAIT_UNTIL(212, frame::SetObjectState(S, StreetReveal, 0));
      WAIT_TIME(213, 100.0f);
      WAIT_UNTIL(214, frame::SetTerrainGroupHidden(S, R, 40, 1));
      WAIT_UNTIL(215, frame::SetTerrainGroupHidden(S, R, 41, 1));
      WAIT_UNTIL(216, frame::SetTerrainGroupHidden(S, R, 42, 1));
      WAIT_UNTIL(217, frame::SetTerrainGroupHidden(S, R, 43, 1));
      WAIT_TIME(218, RevealSettleTime);
      WAIT_UNTIL(219, frame::RemoveObjectWait(S, unit::zo4, StreetReveal));
    END_BLOCK
  }

  // event01 block 11: the first street fight over and revealed: marker 1078 cycles
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(frame::WavesCleared(S, 409, 401) && frame::DeadOrGone(S, StreetReveal) &&
            Var(S, display) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, display) = 1;
      CYCLE_OBJECT_STATE(1078, 232, 233, 234, MarkerTime);
    END_BLOCK
  }

  // event01 block 12: volume 182: waves 408, 406 and 407, two reveals (groups 36 and 37)
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(VolumeFired(S, R, 182) && Var(S, gameplay4) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, gameplay4) = 1;
      S->StartWave(408);
      S->StartWave(406);
      WAIT_TIME(245, 40.0f);
      S->StartWave(407);
      REVEAL_OBJECT_WITH_GROUP(unit::zo4, 1067, 36, 249, 250, 251, 252, 253, RevealSettleTime);
      REVEAL_OBJECT_WITH_GROUP(unit::zo4, 1068, 37, 254, 255, 256, 257, 258, RevealSettleTime);
    END_BLOCK
  }

  // event01 block 13: a player's camera at volume 177
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo4, 1, 13, 263>(C, R, S, E->block13, 5, unit::zo4, 177,
                                              Volume177Camera);
  }

  // event01 block 14: volume 186: the second street fight, wave 410 and the heavy, a reveal
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(VolumeFired(S, R, 186) && Var(S, streetfight2) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, streetfight2) = 1;
      S->StartWave(410);
      WAIT_UNTIL(291, frame::SetObjectState(S, 1073, 1));
      WAIT_TIME(292, 50.0f);
      WAIT_UNTIL(293, frame::SetObjectState(S, 1076, 2));
      frame::SpawnPlacement(S, unit::zo4, Heavy);
      WAIT_TIME(298, 100.0f);
      REVEAL_OBJECT_WITH_GROUP(unit::zo4, 1072, 45, 299, 300, 301, 302, 303, RevealSettleTime);
    END_BLOCK
  }

  // event01 block 15: the heavy lies dead: terrain group 2 hidden, marker 1077 cycles
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(frame::ObjectDead(S, Heavy) && Var(S, heavydead) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, heavydead) = 1;
      WAIT_UNTIL(314, frame::SetTerrainGroupHidden(S, R, 2, 1));
      CYCLE_OBJECT_STATE(1077, 315, 316, 317, MarkerTime);
    END_BLOCK
  }

  // event01 block 16: a player's camera at volume 178
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo4, 1, 16, 337>(C, R, S, E->block16, 6, unit::zo4, 178,
                                              Volume178Camera);
  }

  // event01 block 17: volume 184: the last reveal (object 1069, group 38), again while fired
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(VolumeFired(S, R, 184));
    EVENT_BLOCK(1, 17)
      REVEAL_OBJECT_WITH_GROUP(unit::zo4, 1069, 38, 345, 346, 347, 348, 349, RevealSettleTime);
    END_BLOCK
  }

  // event02 block 0: the unit's theme, the background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo4, 2, 0, 366, 368>(
        C, R, S, B, music_guard01, {Channel1, "MX_ZO4_01", 5, 15, 30.0f, "BG_ZO1_01", 5}, 120.0f,
        musicpass1);
  }

  // event02 block 1: the theme run out, or the heavy dead: the background, zo5's music queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    TRIGGER(Var(S, heavydead) == 1 && Var(S, musicpass1) == 1 && Var(S, music_guard02) == 0);
    return frame::MusicChainBody<zo4, 2, 1, 388>(
        C, R, S, B, music_guard02, {Channel0, "BG_ZO1_01", 5, 45, 45.0f, "MX_ZO5_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo4)
