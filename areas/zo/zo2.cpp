// zo2, chapter 3: a street of bus crossings with three hostages, who are also the friendly
// characters 0 to 2. The players walk in from zo1. The first player in hides six terrain groups
// and starts the co-op gate; volumes 152 and 153 start the first waves and reveal two paths, the
// second also bringing the first hostage. The first waves cleared, a first crossing plays under a
// letterbox and the first blocker opens; volume 149 runs the main crossing and brings the other
// two hostages and the characters 917 and 918, volume 157 an enemy dialogue scene after which the
// two characters walk to the hostages' rescue places. Both characters dead, three more waves;
// those cleared, the second blocker opens. Volume 158 runs a third crossing, volume 155 a last
// reveal. No exit: the players walk on into zo3.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO2_VARIABLES(X)                                                                        \
  X(zo2cameraintro, 995) X(multiplayergateopen, 996) X(friendly0register, 997)                 \
  X(friendly1register, 998) X(friendly2register, 999) X(friendly0death, 1000)                  \
  X(friendly1death, 1001) X(friendly2death, 1002) X(gameplay1, 1003) X(gameplay2, 1004)        \
  X(hostagesave1, 1005) X(firstblockerremoved, 1006) X(zo2buscrosspart1, 1007)                 \
  X(zo2buscross, 1008) X(hostagesave2, 1009) X(hostagesave3, 1010) X(zo2dialog, 1011)          \
  X(zo2dialogflag, 1012) X(vohandle, 1013) X(gameplay5, 1014) X(secondblockerremoved, 1015)    \
  X(zo2buscrosspart2, 1016) X(zo2buscrosspart3, 1017) X(musicguard01, 1018)                   \
  X(musicpass1, 1019) X(musicguard02, 1020) X(musicpass2, 1021) X(musicguard03, 1022)          \
  X(g_camerastate1, 1023) X(g_camerastate2, 1024) X(shield_attach, 1025) X(breachkaput, 1026)  \
  X(rnd_vo, 1027) X(voketh, 1028) X(vodorva, 1029) X(vo_guard, 1030) X(sfxalarm, 1031)         \
  X(runonce, 1032) X(waitingonload, 1033) X(health_checked, 1034) X(play, 1035)                \
  X(killwatcher, 1036)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo2, n); }

// The hostages (friendly characters 0 to 2), each with its save prompt and rescue marker.
struct Hostage {
  int32_t object;
  int32_t prompt;
  int32_t rescueMarker;
};
inline constexpr Hostage Hostages[] = {{935, 938, 883}, {936, 939, 884}, {937, 940, 887}};
// The two characters of the main crossing, sent to the second and third hostages' places.
inline constexpr int32_t CharacterOne = 917;
inline constexpr int32_t CharacterTwo = 918;
inline constexpr float PathSettleTime = 45.0f;  // a revealed path's group settles this long
inline constexpr float LastRevealSettleTime = 90.0f;
inline constexpr float CycleTime = 600.0f;  // objects 941 and 942 stay in state 0 this long
inline constexpr const char* DialogBank = "zo";
inline constexpr const char* WatcherBank = "Zo";

struct zo2 {
  static constexpr frame::FixedString name = "zo2";
  UNIT_VARIABLES(ZO2_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<38> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::zo2, 949, 952, 950, 0, 60);
  // The cameras a player gets on crossing volumes 149, 150, 156, 158 and 151.
  static constexpr CameraSetup Volume149Camera = UnitCamera(unit::zo2, 953, 954, 954, 0, 60);
  static constexpr CameraSetup Volume150Camera = UnitCamera(unit::zo2, 955, 958, 956, 0, 60);
  static constexpr CameraSetup Volume156Camera = UnitCamera(unit::zo2, 949, 952, 950, 0, 60);
  static constexpr CameraSetup Volume158Camera = UnitCamera(unit::zo2, 959, 960, 960, 0, 60);
  static constexpr CameraSetup Volume151Camera = UnitCamera(unit::zo2, 961, 964, 962, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<zo2> block0;
    struct {
      Word activeFlag;
      multiplayergating<zo2>::State gate;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<zo2>::State save;
      Word lineCursor;
    } block3;
    frame::BlockWords block4;
  };
  struct Event01 {
    Word unused;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<zo2>::State warp;
      g_letterboxrevealinit<zo2>::State reveal;
      float waitTimer;
      letterbox_end<zo2>::State end;
      Word lineCursor;
    } block0;
    VolumeCameraWords<zo2> block1;
    MonitorCallWords<shieldpickupcheck<zo2>> block2;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<zo2>::State saves[2];
      Word lineCursor;
    } block3;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<zo2>::State saves[2];
      g_letterboxrevealinit<zo2>::State reveal;
      dialog_open<zo2>::State open;
      Proc_DialogWatcher_Start<zo2>::State watcher;
      dialog_present_casual<zo2>::State lines[4];
      dialogwatcher_end<zo2>::State watcherEnd;
      warplaggingplayertounitmarker<zo2>::State warp;
      letterbox_end<zo2>::State end;
      Word lineCursor;
    } block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::FlagOnlyWords block8;
  };
  struct Event02 {
    Word unused;
    VolumeCameraWords<zo2> block0;
    VolumeCameraWords<zo2> block1;
    frame::TimedBlockWords block2;
    frame::BlockWords block3;
  };
  struct Event03 {
    Word unused;
    frame::BlockWords block0;
    VolumeCameraWords<zo2> block1;
    frame::TimedBlockWords block2;
  };
  struct Event04 {
    Word unused;
    VolumeCameraWords<zo2> block0;
    frame::TimedBlockWords block1;
  };
  struct Event05 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;
  static inline Event04 event04;
  static inline Event05 event05;

  // A hostage's rescue started in the background from one of a block's own states.
  static void StartRescue(savehostage_new<zo2>::State& save, const Hostage& h, int32_t saved) {
    frame::StartProcInBackground<savehostage_new<zo2>>(pending, save, InUnit(h.object), saved,
                                                       unit::zo2, h.rescueMarker,
                                                       InUnit(h.prompt));
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo2, 0, 0, 27>(C, R, S, E->block0, unit::zo2, EntryCamera);
  }

  // event00 block 1: the first player in: six groups hidden, the co-op gate, friendly reports reset
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, zo2cameraintro) == 0 && AnyPlayerInUnit(S, unit::zo2));
    EVENT_BLOCK(0, 1)
      Var(S, zo2cameraintro) = 1;
      WAIT_UNTIL(42, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(43, frame::SetTerrainGroupHidden(S, R, 33, 1));
      WAIT_UNTIL(44, frame::SetTerrainGroupHidden(S, R, 34, 1));
      WAIT_UNTIL(45, frame::SetTerrainGroupHidden(S, R, 35, 1));
      WAIT_UNTIL(47, frame::SetTerrainGroupHidden(S, R, 37, 1));
      WAIT_UNTIL(49, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<zo2>>(pending, B.gate, unit::zo2, 159,
                                                           unit::zo2, 160, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
      Var(S, friendly0register) = 0;
      Var(S, friendly1register) = 0;
      Var(S, friendly2register) = 0;
      Var(S, friendly0death) = 0;
      Var(S, friendly1death) = 0;
      Var(S, friendly2death) = 0;
    END_BLOCK
  }

  // event00 block 2: volume 152: waves 21 and 25, the first path revealed (object 908, group 32)
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, gameplay1) == 0 && VolumeFired(S, R, 152));
    EVENT_BLOCK(0, 2)
      Var(S, gameplay1) = 1;
      S->StartWave(21);
      S->StartWave(25);
      REVEAL_OBJECT_WITH_GROUP(unit::zo2, 908, 32, 72, 73, 74, 75, 76, PathSettleTime);
    END_BLOCK
  }

  // event00 block 3: volume 153: waves 22, 23 and 29, the first hostage, the second path revealed
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, gameplay2) == 0 && VolumeFired(S, R, 153));
    EVENT_BLOCK(0, 3)
      Var(S, gameplay2) = 1;
      S->StartWave(22);
      S->StartWave(23);
      S->StartWave(29);
      frame::SpawnPlacement(S, unit::zo2, Hostages[0].object);
      frame::SpawnPlacement(S, unit::zo2, 922);
      WAIT_TIME(90, 1.0f);
      StartRescue(B.save, Hostages[0], hostagesave1);
      REVEAL_OBJECT_WITH_GROUP(unit::zo2, 905, 33, 92, 93, 94, 95, 96, PathSettleTime);
      WAIT_TIME(97, 30.0f);
    END_BLOCK
  }

  // event00 block 4: the first waves all cleared: the first blocker (terrain group 21) goes
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, firstblockerremoved) == 0 && frame::WavesCleared(S, 21, 22, 23, 25, 29));
    EVENT_BLOCK(0, 4)
      Var(S, firstblockerremoved) = 1;
      WAIT_UNTIL(126, frame::SetTerrainGroupHidden(S, R, 21, 1));
    END_BLOCK
  }

  // event01 block 0: waves 21, 23 and 25 cleared: the first bus crossing, the third path revealed
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, zo2buscrosspart1) == 0 && frame::WavesCleared(S, 21, 23, 25));
    EVENT_BLOCK(1, 0)
      Var(S, zo2buscrosspart1) = 1;
      CALL(145, warplaggingplayertounitmarker<zo2>, B.warp, unit::zo2, InUnit(881));
      S->SetRevealMode(1);
      CALL(147, g_letterboxrevealinit<zo2>, B.reveal, InUnit(967), InUnit(968), 24);
      S->BeginScriptedScene();
      C->modeFlags |= ModeScriptedSequence;
      WAIT_UNTIL(150, frame::SetObjectState(S, 919, 2));
      WAIT_TIME(151, 100.0f);
      WAIT_UNTIL(152, frame::SetObjectState(S, 920, 2));
      CALL(153, letterbox_end<zo2>, B.end);
      S->SetRevealMode(0);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(157, 30.0f);
      REVEAL_OBJECT_WITH_GROUP(unit::zo2, 906, 34, 158, 159, 160, 161, 162, PathSettleTime);
    END_BLOCK
  }

  // event01 block 1: a player's camera at volume 149
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo2, 1, 1, 166>(C, R, S, E->block1, 2, unit::zo2, 149,
                                             Volume149Camera);
  }

  // event01 block 2: the shield goes to the first player at pickup 915, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo2, 1, 2, 173, shieldpickupcheck<zo2>>(C, R, S, E->block2, InUnit(915),
                                                                 InUnit(916));
  }

  // event01 block 3: volume 149: the main bus crossing, the characters and hostages brought in
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 149) && Var(S, zo2buscross) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, zo2buscross) = 1;
      WAIT_UNTIL(187, frame::SetObjectState(S, 909, 2));
      WAIT_TIME(188, 10.0f);
      WAIT_UNTIL(189, frame::SetObjectState(S, 910, 10));
      WAIT_TIME(190, 40.0f);
      WAIT_UNTIL(191, frame::SetObjectState(S, 911, 2));
      WAIT_UNTIL(192, frame::SetTerrainGroupHidden(S, R, 41, 1));
      frame::SpawnPlacement(S, unit::zo2, CharacterOne);
      frame::SpawnPlacement(S, unit::zo2, CharacterTwo);
      frame::SpawnPlacement(S, unit::zo2, Hostages[1].object);
      frame::SpawnPlacement(S, unit::zo2, Hostages[2].object);
      frame::SpawnPlacement(S, unit::zo2, 923);
      WAIT_TIME(204, 1.0f);
      StartRescue(B.saves[0], Hostages[1], hostagesave2);
      StartRescue(B.saves[1], Hostages[2], hostagesave3);
      CYCLE_OBJECT_STATE(941, 209, 210, 211, CycleTime);
    END_BLOCK
  }

  // event01 block 4: volume 157 with player one in: the enemies' talk, the characters to the rescue
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 157) && Var(S, zo2dialog) == 0 && PlayerOneInUnit(S, unit::zo2));
    EVENT_BLOCK(1, 4)
      Var(S, zo2dialog) = 1;
      Var(S, zo2dialogflag) = 1;
      frame::SpawnPlacement(S, unit::zo2, CharacterOne);
      frame::SpawnPlacement(S, unit::zo2, CharacterTwo);
      frame::SpawnPlacement(S, unit::zo2, Hostages[1].object);
      frame::SpawnPlacement(S, unit::zo2, Hostages[2].object);
      C->modeFlags |= ModeScriptedSequence;
      WAIT_TIME(235, 1.0f);
      StartRescue(B.saves[0], Hostages[1], hostagesave2);
      StartRescue(B.saves[1], Hostages[2], hostagesave3);
      S->SetRevealMode(1);
      CALL(239, g_letterboxrevealinit<zo2>, B.reveal, InUnit(965), InUnit(966), 25);
      Var(S, zo2dialogflag) = 2;
      CALL(250, dialog_open<zo2>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      WAIT_TIME(254, 30.0f);
      CALL(256, dialog_present_casual<zo2>, B.lines[0], 302010,
           "vo\\dialog\\Banter\\CH_FEMALE_REACTION_MEATSHIELDED_GEN_CONFUSED05", vohandle,
           DialogBank);
      CALL(258, dialog_present_casual<zo2>, B.lines[1], 302020,
           "vo\\dialog\\zo\\ELITE_US_L03_STORY_001", vohandle, DialogBank);
      CALL(260, dialog_present_casual<zo2>, B.lines[2], 302030,
           "vo\\dialog\\zo\\GRUNT_AU_L03_STORY_002", vohandle, DialogBank);
      CALL(262, dialog_present_casual<zo2>, B.lines[3], 302040,
           "vo\\dialog\\zo\\ELITE_US_L03_STORY_002", vohandle, DialogBank);
      CALL(263, dialogwatcher_end<zo2>, B.watcherEnd);
      Var(S, zo2dialogflag) = 3;
      CloseDialogueScreen(S);
      WAIT_TIME(267, 5.0f);
      CALL(269, warplaggingplayertounitmarker<zo2>, B.warp, unit::zo2, InUnit(882));
      CALL(272, letterbox_end<zo2>, B.end);
      S->SetRevealMode(0);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_UNTIL(278, frame::MoveOrder(S, CharacterOne, unit::zo2, Hostages[1].rescueMarker));
      WAIT_UNTIL(279, frame::MoveOrder(S, CharacterTwo, unit::zo2, Hostages[2].rescueMarker));
    END_BLOCK
  }

  // event01 block 5: player one in: the three hostages are made known to the engine as friends
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredBlock(
        S, E->block5, unit::zo2,
        {{0, friendly0register}, {1, friendly1register}, {2, friendly2register}});
  }

  // event01 block 6: the first hostage (friendly 0, object 935) found dead is reported once
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block6, friendly0death, Hostages[0].object, 0);
  }

  // event01 block 7: the second hostage (friendly 1, object 936) found dead is reported once
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block7, friendly1death, Hostages[1].object, 1);
  }

  // event01 block 8: the third hostage (friendly 2, object 937) found dead is reported once
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block8, friendly2death, Hostages[2].object, 2);
  }

  // event02 block 0: a player's camera at volume 150
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<zo2, 2, 0, 340>(C, R, S, E->block0, 3, unit::zo2, 150,
                                             Volume150Camera);
  }

  // event02 block 1: a player's camera at volume 156
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return VolumeCameraBlock<zo2, 2, 1, 344>(C, R, S, E->block1, 4, unit::zo2, 156,
                                             Volume156Camera);
  }

  // event02 block 2: both characters dead: waves 26, 24 and 28, 1.0 apart
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, gameplay5) == 0 && frame::DeadOrGone(S, CharacterOne) &&
            frame::DeadOrGone(S, CharacterTwo));
    TRIGGER(Var(S, gameplay5) == 0 && frame::ObjectDead(S, CharacterOne) &&
            frame::ObjectDead(S, CharacterTwo));
    EVENT_BLOCK(2, 2)
      Var(S, gameplay5) = 1;
      S->StartWave(26);
      WAIT_TIME(359, 1.0f);
      S->StartWave(24);
      WAIT_TIME(361, 1.0f);
      S->StartWave(28);
    END_BLOCK
  }

  // event02 block 3: the last waves cleared: the second blocker (terrain group 22) goes
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, secondblockerremoved) == 0 && frame::WavesCleared(S, 24, 26, 28));
    EVENT_BLOCK(2, 3)
      Var(S, secondblockerremoved) = 1;
      WAIT_UNTIL(374, frame::SetTerrainGroupHidden(S, R, 22, 1));
    END_BLOCK
  }

  // event03 block 0: the last waves cleared: the second bus crossing (object 921)
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, zo2buscrosspart2) == 0 && frame::WavesCleared(S, 24, 26, 28));
    EVENT_BLOCK(3, 0)
      Var(S, zo2buscrosspart2) = 1;
      WAIT_UNTIL(393, frame::SetObjectState(S, 921, 2));
    END_BLOCK
  }

  // event03 block 1: a player's camera at volume 158
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    return VolumeCameraBlock<zo2, 3, 1, 401>(C, R, S, E->block1, 5, unit::zo2, 158,
                                             Volume158Camera);
  }

  // event03 block 2: volume 158: the third bus crossing, group 42 hidden, object 942 cycles
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 158) && Var(S, zo2buscrosspart3) == 0);
    EVENT_BLOCK(3, 2)
      Var(S, zo2buscrosspart3) = 1;
      WAIT_UNTIL(415, frame::SetObjectState(S, 912, 10));
      WAIT_TIME(416, 10.0f);
      WAIT_UNTIL(417, frame::SetObjectState(S, 913, 2));
      WAIT_TIME(418, 30.0f);
      WAIT_UNTIL(419, frame::SetObjectState(S, 914, 10));
      WAIT_UNTIL(420, frame::SetTerrainGroupHidden(S, R, 42, 1));
      CYCLE_OBJECT_STATE(942, 423, 424, 425, CycleTime);
    END_BLOCK
  }

  // event04 block 0: a player's camera at volume 151
  static int32_t event04_block0(SCRIPT_ARGS, Event04* E) {
    return VolumeCameraBlock<zo2, 4, 0, 433>(C, R, S, E->block0, 6, unit::zo2, 151,
                                             Volume151Camera);
  }

  // event04 block 1: volume 155: the last path revealed (object 907), again while the volume fires
  static int32_t event04_block1(SCRIPT_ARGS, Event04* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 155));
    EVENT_BLOCK(4, 1)
      REVEAL_OBJECT_WITH_GROUP(unit::zo2, 907, 37, 438, 439, 440, 441, 442, LastRevealSettleTime);
    END_BLOCK
  }

  // event05 block 0: the unit's first track, the second queued on channel 1
  static int32_t event05_block0(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, musicguard01) == 0);
    return frame::MusicChainBody<zo2, 5, 0, 462>(
        C, R, S, B, musicguard01, {Channel0, "MX_ZO2_01", 5, 30, 30.0f, "MX_ZO2_02", 5},
        musicpass1);
  }

  // event05 block 1: channel 0 run out, or volume 157 fired: the second track, background queued
  static int32_t event05_block1(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, musicguard02) == 0 &&
            Var(S, musicpass1) == 1);
    TRIGGER(VolumeFired(S, R, 157) && Var(S, musicguard02) == 0 && Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo2, 5, 1, 495>(
        C, R, S, B, musicguard02, {Channel1, "MX_ZO2_02", 5, 20, 30.0f, "BG_ZO1_01", 5},
        musicpass2);
  }

  // event05 block 2: the second blocker gone: the background, zo1's track queued for the walk on
  static int32_t event05_block2(SCRIPT_ARGS, Event05* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, secondblockerremoved) == 1 && Var(S, musicguard03) == 0 &&
            Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo2, 5, 2, 509>(
        C, R, S, B, musicguard03, {Channel0, "BG_ZO1_01", 5, 60, 60.0f, "MX_ZO1_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2>(C, R, S, &event03);
    frame::EventRunner<&event04_block0, &event04_block1>(C, R, S, &event04);
    frame::EventRunner<&event05_block0, &event05_block1, &event05_block2>(C, R, S, &event05);
  }
};

}  // namespace

UNIT_INITIALISER(zo2)
