// zo5, chapter 3: a street crossing with two bus crossings and two street fights, between zo4
// and zo6. The players walk in and walk on. The first player in hides nine terrain groups,
// brings in the character 1111 and sends him ahead, and starts the co-op gate. Volumes then
// drive the beats: nine reveal objects each open their terrain group and go; waves start at
// volumes and once earlier waves are cleared; pairs of buses cross; two markers are in state 0
// for a while; two street fights set the engine's combat stage and wake the partner. Six camera
// monitors switch the players' cameras by volume, and the music plays zo5's track, then the
// background, queueing zo1's second track.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO5_VARIABLES(X)                                                                       \
  X(zo5cameraintro, 1108) X(currentcam, 1109) X(multiplayergateopen, 1110)                    \
  X(zo5buscrosspart1, 1111) X(zo5buscrossone, 1112) X(display, 1113)                         \
  X(buscombat1_ison, 1114) X(zo5street_fight01, 1115) X(zo5buscrosspart2, 1116)              \
  X(busrandom02, 1117) X(zo5street_fight02, 1118) X(guardarrow, 1119)                         \
  X(music_guard01, 1120) X(musicpass1, 1121) X(music_guard02, 1122) X(g_camerastate1, 1123)   \
  X(g_camerastate2, 1124) X(shield_attach, 1125) X(breachkaput, 1126) X(rnd_vo, 1127)         \
  X(voketh, 1128) X(vodorva, 1129) X(vo_guard, 1130) X(sfxalarm, 1131) X(runonce, 1132)       \
  X(waitingonload, 1133) X(health_checked, 1134) X(vohandle, 1135) X(play, 1136)              \
  X(killwatcher, 1137)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo5, n); }

// The character brought in on arrival, his first and second destinations.
inline constexpr int32_t Character = 1111;
inline constexpr int32_t CharacterFirstMarker = 1134;
inline constexpr int32_t CharacterSecondMarker = 1116;
inline constexpr float RevealSettleTime = 90.0f;  // a revealed group settles this long
inline constexpr float BusGap = 100.0f;           // between the two buses of a crossing
inline constexpr float MarkerTime = 600.0f;       // markers 1160 and 1161 stay in state 0 this long

struct zo5 {
  static constexpr frame::FixedString name = "zo5";
  UNIT_VARIABLES(ZO5_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<22> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo5, 1164, 1167, 1165, 1, 30);
  // The cameras a player gets on crossing volumes 202, 191, 204, 192 and 193, and the second
  // camera of volume 202 once volume 203 has fired.
  static constexpr CameraSetup Volume202Camera = UnitCamera(unit::zo5, 1168, 1169, 1169, 0, 30);
  static constexpr CameraSetup Volume191Camera = UnitCamera(unit::zo5, 1168, 1169, 1169, 0, 60);
  static constexpr CameraSetup Volume204Camera = UnitCamera(unit::zo5, 1170, 1173, 1171, 0, 60);
  static constexpr CameraSetup Volume202LateCamera =
      UnitCamera(unit::zo5, 1174, 1175, 1175, 0, 30);
  static constexpr CameraSetup Volume192Camera = UnitCamera(unit::zo5, 1174, 1175, 1175, 0, 60);
  static constexpr CameraSetup Volume193Camera = UnitCamera(unit::zo5, 1176, 1177, 1177, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<zo5> block0;
    struct {
      Word activeFlag;
      multiplayergating<zo5>::State gate;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    VolumeCameraWords<zo5> block5;
    frame::TimedBlockWords block6;
    frame::TimedBlockWords block7;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<zo5> block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event02 {
    Word unused;
    VolumeCameraWords<zo5> block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    VolumeCameraWords<zo5> block3;
    frame::TimedBlockWords block4;
  };
  struct Event03 {
    Word unused;
    VolumeCameraWords<zo5> block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
  };
  struct Event04 {
    Word unused;
    VolumeCameraWords<zo5> block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event05 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;
  static inline Event04 event04;
  static inline Event05 event05;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo5, 0, 0, 25>(C, R, S, E->block0, unit::zo5, EntryCamera);
  }

  // event00 block 1: the first player in: nine groups hidden, the character sent on, the co-op gate
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo5cameraintro) == 0 && AnyPlayerInUnit(S, unit::zo5));
    EVENT_BLOCK(0, 1)
      Var(S, zo5cameraintro) = 1;
      Var(S, currentcam) = 1;
      WAIT_UNTIL(41, frame::SetTerrainGroupHidden(S, R, 33, 1));
      WAIT_UNTIL(42, frame::SetTerrainGroupHidden(S, R, 34, 1));
      WAIT_UNTIL(43, frame::SetTerrainGroupHidden(S, R, 35, 1));
      WAIT_UNTIL(44, frame::SetTerrainGroupHidden(S, R, 36, 1));
      WAIT_UNTIL(45, frame::SetTerrainGroupHidden(S, R, 37, 1));
      WAIT_UNTIL(46, frame::SetTerrainGroupHidden(S, R, 38, 1));
      WAIT_UNTIL(47, frame::SetTerrainGroupHidden(S, R, 44, 1));
      WAIT_UNTIL(48, frame::SetTerrainGroupHidden(S, R, 45, 1));
      WAIT_UNTIL(49, frame::SetTerrainGroupHidden(S, R, 54, 1));
      frame::SpawnPlacement(S, unit::zo5, Character);
      WAIT_UNTIL(51, frame::MoveOrder(S, Character, unit::zo5, CharacterFirstMarker));
      WAIT_UNTIL(53, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<zo5>>(pending, B.gate, unit::zo5, 205,
                                                           unit::zo5, 206, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
    END_BLOCK
  }

  // event00 block 2: volume 194: group 33 revealed, the character walks on, waves 53 and 52
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 194));
    EVENT_BLOCK(0, 2)
      WAIT_UNTIL(69, frame::SetObjectState(S, 1823, 0));
      WAIT_TIME(70, 100.0f);
      WAIT_UNTIL(71, frame::SetTerrainGroupHidden(S, R, 33, 0));
      WAIT_TIME(72, 70.0f);
      WAIT_UNTIL(73, frame::MoveOrder(S, Character, unit::zo5, CharacterSecondMarker));
      WAIT_TIME(74, 90.0f);
      WAIT_UNTIL(75, frame::RemoveObjectWait(S, unit::zo5, 1823));
      S->StartWave(53);
      WAIT_TIME(77, 30.0f);
      S->StartWave(52);
    END_BLOCK
  }

  // event00 block 3: volume 195: wave 51, groups 34 and 35 revealed, then wave 55
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 195));
    EVENT_BLOCK(0, 3)
      S->StartWave(51);
      REVEAL_OBJECT_WITH_GROUP(unit::zo5, 1147, 34, 87, 88, 89, 90, 91, RevealSettleTime);
      REVEAL_OBJECT_WITH_GROUP(unit::zo5, 1148, 35, 92, 93, 94, 95, 96, RevealSettleTime);
      S->StartWave(55);
    END_BLOCK
  }

  // event00 block 4: waves 51 and 55 cleared: the first bus crossing, then wave 59
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, zo5buscrosspart1) == 0 && frame::WavesCleared(S, 51, 55));
    EVENT_BLOCK(0, 4)
      Var(S, zo5buscrosspart1) = 1;
      WAIT_UNTIL(114, frame::SetTerrainGroupHidden(S, R, 10, 1));
      WAIT_TIME(115, BusGap);
      WAIT_UNTIL(116, frame::SetObjectState(S, 1152, 2));
      WAIT_TIME(117, BusGap);
      WAIT_UNTIL(118, frame::SetObjectState(S, 1153, 2));
      S->StartWave(59);
    END_BLOCK
  }

  // event00 block 5: a player's camera at volume 202
  static int32_t event00_block5(SCRIPT_ARGS, Event00* E) {
    return VolumeCameraBlock<zo5, 0, 5, 131>(C, R, S, E->block5, 1, unit::zo5, 202,
                                             Volume202Camera);
  }

  // event00 block 6: volume 191 before volume 192: buses 1159 and 1156 cross, then wave 59
  static int32_t event00_block6(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 191) && Var(S, zo5buscrossone) == 0);
    EVENT_BLOCK(0, 6)
      Var(S, zo5buscrossone) = 1;
      WAIT_TIME(140, BusGap);
      WAIT_UNTIL(141, frame::SetObjectState(S, 1159, 2));
      WAIT_TIME(142, BusGap);
      WAIT_UNTIL(143, frame::SetObjectState(S, 1156, 2));
      WAIT_TIME(144, 60.0f);
      S->StartWave(59);
    END_BLOCK
  }

  // event00 block 7: wave 59 cleared: marker 1160 in state 0 for 600.0
  static int32_t event00_block7(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block7;
    TRIGGER(frame::WavesCleared(S, 59) && Var(S, display) == 0);
    EVENT_BLOCK(0, 7)
      Var(S, display) = 1;
      CYCLE_OBJECT_STATE(1160, 153, 154, 155, MarkerTime);
    END_BLOCK
  }

  // event01 block 0: a player's camera at volume 191
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo5, 1, 0, 165>(C, R, S, E->block0, 2, unit::zo5, 191,
                                             Volume191Camera);
  }

  // event01 block 1: volume 200: wave 5, then the first street fight's combat stage
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 200) && Var(S, buscombat1_ison) == 0);
    EVENT_BLOCK(1, 1)
      Var(S, buscombat1_ison) = 1;
      S->StartWave(5);
      WAIT_TIME(183, 100.0f);
      S->SetCombatStage(1);
      S->SetPartnerActive(1);
      WAIT_TIME(188, 1.0f);
    END_BLOCK
  }

  // event01 block 2: volume 200: object 2497 reveals terrain group 54, then goes
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 200) && Var(S, zo5street_fight01) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, zo5street_fight01) = 1;
      WAIT_TIME(198, 90.0f);
      WAIT_UNTIL(199, frame::SetObjectState(S, 2497, 0));
      WAIT_TIME(200, 100.0f);
      WAIT_UNTIL(201, frame::SetTerrainGroupHidden(S, R, 54, 0));
      WAIT_UNTIL(202, frame::SetTerrainGroupHidden(S, R, 6, 1));
      WAIT_UNTIL(203, frame::SetTerrainGroupHidden(S, R, 50, 1));
      WAIT_UNTIL(204, frame::SetTerrainGroupHidden(S, R, 51, 1));
      WAIT_TIME(207, RevealSettleTime);
      WAIT_UNTIL(208, frame::RemoveObjectWait(S, unit::zo5, 2497));
    END_BLOCK
  }

  // event02 block 0: a player's camera at volume 204
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<zo5, 2, 0, 222>(C, R, S, E->block0, 3, unit::zo5, 204,
                                             Volume204Camera);
  }

  // event02 block 1: volume 197: waves 58, 56 and 57, groups 36 and 37 revealed
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 197));
    EVENT_BLOCK(2, 1)
      S->StartWave(58);
      S->StartWave(56);
      WAIT_TIME(231, 10.0f);
      S->StartWave(57);
      REVEAL_OBJECT_WITH_GROUP(unit::zo5, 1149, 36, 233, 234, 235, 236, 237, RevealSettleTime);
      REVEAL_OBJECT_WITH_GROUP(unit::zo5, 1150, 37, 238, 239, 240, 241, 242, RevealSettleTime);
    END_BLOCK
  }

  // event02 block 2: waves 56 and 58 cleared: the second bus crossing
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, zo5buscrosspart2) == 0 && frame::WavesCleared(S, 56, 58));
    EVENT_BLOCK(2, 2)
      Var(S, zo5buscrosspart2) = 1;
      WAIT_UNTIL(259, frame::SetTerrainGroupHidden(S, R, 13, 1));
      WAIT_TIME(260, BusGap);
      WAIT_UNTIL(261, frame::SetObjectState(S, 1154, 2));
      WAIT_TIME(262, BusGap);
      WAIT_UNTIL(263, frame::SetObjectState(S, 1155, 2));
      WAIT_UNTIL(269, frame::SetTerrainGroupHidden(S, R, 13, 1));
    END_BLOCK
  }

  // event02 block 3: once volume 203 has fired, a player at volume 202 gets its second camera
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 203));
    return VolumeCameraBody<zo5, 2, 3, 278>(C, R, S, B, 0, -1, 1, unit::zo5, 202,
                                            Volume202LateCamera);
  }

  // event02 block 4: volume 192 before volume 191: buses 1157 and 1158 cross
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 192) && Var(S, zo5buscrossone) == 0);
    EVENT_BLOCK(2, 4)
      Var(S, zo5buscrossone) = 1;
      WAIT_TIME(287, BusGap);
      WAIT_UNTIL(288, frame::SetObjectState(S, 1157, 2));
      WAIT_TIME(289, BusGap);
      WAIT_UNTIL(290, frame::SetObjectState(S, 1158, 2));
    END_BLOCK
  }

  // event03 block 0: a player's camera at volume 192
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    return VolumeCameraBlock<zo5, 3, 0, 296>(C, R, S, E->block0, 4, unit::zo5, 192,
                                             Volume192Camera);
  }

  // event03 block 1: volume 192: the second street fight's combat stage, the partner active
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 192));
    EVENT_BLOCK(3, 1)
      S->SetCombatStage(2);
      S->SetPartnerActive(1);
      WAIT_TIME(306, 1.0f);
    END_BLOCK
  }

  // event03 block 2: volume 201: a bus delay drawn and waited out
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 201));
    EVENT_BLOCK(3, 2)
      Var(S, busrandom02) = S->RandomInt(10, 90);
      WAIT_TIME(320, frame::VariableTime(S, busrandom02));
      WAIT_TIME(321, 90.0f);
      WAIT_TIME(323, 90.0f);
    END_BLOCK
  }

  // event03 block 3: volume 201: wave 510, object 1824 reveals terrain group 44, then goes
  static int32_t event03_block3(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 201) && Var(S, zo5street_fight02) == 0);
    EVENT_BLOCK(3, 3)
      Var(S, zo5street_fight02) = 1;
      S->StartWave(510);
      WAIT_TIME(334, 90.0f);
      WAIT_UNTIL(335, frame::SetObjectState(S, 1824, 0));
      WAIT_TIME(336, 100.0f);
      WAIT_UNTIL(337, frame::SetTerrainGroupHidden(S, R, 44, 0));
      WAIT_UNTIL(338, frame::SetTerrainGroupHidden(S, R, 40, 1));
      WAIT_UNTIL(339, frame::SetTerrainGroupHidden(S, R, 41, 1));
      WAIT_UNTIL(340, frame::SetTerrainGroupHidden(S, R, 42, 1));
      WAIT_UNTIL(341, frame::SetTerrainGroupHidden(S, R, 43, 1));
      WAIT_UNTIL(342, frame::SetTerrainGroupHidden(S, R, 7, 1));
      WAIT_TIME(343, RevealSettleTime);
      WAIT_UNTIL(344, frame::RemoveObjectWait(S, unit::zo5, 1824));
    END_BLOCK
  }

  // event03 block 4: wave 510 cleared: marker 1161 in state 0 for 600.0
  static int32_t event03_block4(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block4;
    TRIGGER(frame::WavesCleared(S, 510) && Var(S, guardarrow) == 0);
    EVENT_BLOCK(3, 4)
      Var(S, guardarrow) = 1;
      CYCLE_OBJECT_STATE(1161, 355, 356, 357, MarkerTime);
    END_BLOCK
  }

  // event04 block 0: a player's camera at volume 193
  static int32_t event04_block0(SCRIPT_ARGS, Event04* E) {
    return VolumeCameraBlock<zo5, 4, 0, 365>(C, R, S, E->block0, 5, unit::zo5, 193,
                                             Volume193Camera);
  }

  // event04 block 1: volume 193: object 1825 reveals terrain group 45; no guard
  static int32_t event04_block1(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 193));
    EVENT_BLOCK(4, 1)
      REVEAL_OBJECT_WITH_GROUP(unit::zo5, 1825, 45, 372, 373, 374, 375, 376, RevealSettleTime);
    END_BLOCK
  }

  // event04 block 2: volume 199: object 1151 reveals terrain group 38; no guard
  static int32_t event04_block2(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 199));
    EVENT_BLOCK(4, 2)
      REVEAL_OBJECT_WITH_GROUP(unit::zo5, 1151, 38, 386, 387, 388, 389, 390, RevealSettleTime);
    END_BLOCK
  }

  // event05 block 0: the unit's track on channel 1, the background queued on channel 0
  static int32_t event05_block0(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<zo5, 5, 0, 408, 410>(
        C, R, S, B, music_guard01, {Channel1, "MX_ZO5_01", 5, 15, 30.0f, "BG_ZO1_01", 5}, 120.0f,
        musicpass1);
  }

  // event05 block 1: channel 1 run out, or volume 201 fired: the background, zo1's track queued
  static int32_t event05_block1(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass1) == 1);
    TRIGGER(VolumeFired(S, R, 201) && Var(S, music_guard02) == 0 && Var(S, musicpass1) == 1);
    EVENT_BLOCK(5, 1)
      WAIT_TIME(426, 120.0f);
      Var(S, music_guard02) = 1;
      MUSIC_CHAIN_STEP(430, Channel0, "BG_ZO1_01", 5, 60, 60.0f, "MX_ZO1_02", 5);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4, &event00_block5, &event00_block6, &event00_block7>(
        C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2, &event03_block3,
                       &event03_block4>(C, R, S, &event03);
    frame::EventRunner<&event04_block0, &event04_block1, &event04_block2>(C, R, S, &event04);
    frame::EventRunner<&event05_block0, &event05_block1>(C, R, S, &event05);
  }
};

}  // namespace

UNIT_INITIALISER(zo5)
