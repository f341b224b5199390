// zo3, chapter 3: the street where the enemy captain is first seen. The players walk in from
// zo2. The first player in starts the co-op gate and, under a letterbox, the captain's reveal:
// the captain and three companions are spawned, he calls an airstrike, a lagging player is
// warped in and the four are let loose. Four volumes drop mortar strikes, two of them called by
// the captain while he lives. The captain's party dead ends the first fight; volume 163 brings
// waves 301, 304 and 305 and hides zo2, volume 164 the final wave 306 and shows zo4 again. No
// exit: the players walk on into zo4.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/captain.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::DeadOrGone;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;

#define ZO3_VARIABLES(X)                                                                        \
  X(unit_camera, 1037) X(multiplayergateopen, 1038) X(neighbors_hidden, 1039) X(powerup, 1040) \
  X(ani_money_register, 1041) X(ani_money_med01_pickup, 1042) X(captain_reveal, 1043)          \
  X(mortarstrike1fell, 1044) X(mortarstrike2fell, 1045) X(mortarstrike3fell, 1046)             \
  X(mortarstrike4fell, 1047) X(combatsection1isover, 1048) X(vohandle, 1049)                   \
  X(combat_section2, 1050) X(combatsection2isover, 1051) X(finalcombat, 1052)                  \
  X(finalcombatisover, 1053) X(music_guard03, 1054) X(musicpass1, 1055) X(music_guard04, 1056) \
  X(musicpass2, 1057) X(music_guard01, 1058) X(musicpass3, 1059) X(music_guard02, 1060)        \
  X(g_camerastate1, 1061) X(g_camerastate2, 1062) X(shield_attach, 1063) X(breachkaput, 1064)  \
  X(rnd_vo, 1065) X(voketh, 1066) X(vodorva, 1067) X(vo_guard, 1068) X(sfxalarm, 1069)         \
  X(runonce, 1070) X(waitingonload, 1071) X(health_checked, 1072) X(play, 1073)                \
  X(killwatcher, 1074)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo3, n); }

// The captain and the three who come with him; all four dead end the first fight.
inline constexpr int32_t Captain = 1015;
inline constexpr int32_t CaptainParty[] = {Captain, 1014, 1016, 1017};
inline constexpr int32_t AiModeDefault = 0;  // MsgSetAiMode: the characters fight on their own
// The fourth strike's two spawns; both dead (with wave 306 cleared) end the final fight.
inline constexpr int32_t LateEnemies[] = {1018, 1019};
inline constexpr int32_t MoneyObject = 1021;
inline constexpr int32_t PowerUp = 1022;
inline constexpr int32_t LaggingPlayerMarker = 976;
inline constexpr float RevealTime = 190.0f;  // the captain's party seen before his call
inline constexpr float StrikeTime = 15.0f;   // a called strike's second object after the first
inline constexpr float AfterFightTime = 600.0f;  // 1025 and 1024 in state 0 after the last fight

// The second and third mortar strikes: each called by the captain while he lives.
struct CalledStrike {
  int32_t volume;
  int32_t fell;  // its once-flag
  int32_t first;
  int32_t second;
};

struct zo3 {
  static constexpr frame::FixedString name = "zo3";
  UNIT_VARIABLES(ZO3_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<19> pending;

  static constexpr CameraSetup EntryCamera = {InUnit(1030), InUnit(1031), InUnit(1031), 22, 600,
                                              0, 60};
  // The cameras a player gets in volumes 163 and 164.
  static constexpr CameraSetup Volume163Camera = UnitCamera<24>(unit::zo3, 1032, 1033, 1035, 0, 15);
  static constexpr CameraSetup Volume164Camera = UnitCamera<22>(unit::zo3, 1036, 1037, 1037, 1, 0);
  static constexpr CalledStrike CalledStrikes[] = {{166, mortarstrike2fell, 1009, 1010},
                                                   {167, mortarstrike3fell, 1008, 1011}};

  struct Event00 {
    Word unused;
    EntryCameraWords<zo3> block0;
    struct {
      Word activeFlag;
      multiplayergating<zo3>::State gate;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    MonitorCallWords<activatepowerupcheck<zo3>> block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    VolumeCameraWords<zo3> block4;
    VolumeCameraWords<zo3> block5;
    struct {
      Word activeFlag;
      sync_lagging_player<zo3>::State sync;
      g_letterboxrevealinit<zo3>::State reveal;
      float waitTimer;
      captain_airstrike<zo3>::State airstrike;
      warplaggingplayertounitmarker<zo3>::State warp;
      g_revealend<zo3>::State revealEnd;
      Word lineCursor;
    } block6;
    frame::BlockWords block7;
    struct CalledStrikeWords {
      Word activeFlag;
      captain_airstrike<zo3>::State airstrike;
      float waitTimer;
      Word lineCursor;
    };
    CalledStrikeWords block8;
    CalledStrikeWords block9;
    frame::TimedBlockWords block10;
    struct {
      Word activeFlag;
      vo_only<zo3>::State line;
      float waitTimer;
      Word lineCursor;
    } block11;
    frame::BlockWords block12;
    frame::BlockWords block13;
    frame::BlockWords block14;
    frame::TimedBlockWords block15;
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

  // The captain is there and not dead, or not yet spawned.
  static bool CaptainLives(HostServices* S) { return !DeadOrGone(S, Captain); }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo3, 0, 0, 26>(C, R, S, E->block0, unit::zo3, EntryCamera);
  }

  // event00 block 1: the first player in: terrain group 77 hidden and the co-op gate started
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unit_camera) == 0 && AnyPlayerInUnit(S, unit::zo3));
    EVENT_BLOCK(0, 1)
      Var(S, unit_camera) = 1;
      WAIT_UNTIL(42, frame::SetTerrainGroupHidden(S, R, 77, 1));
      frame::StartProcInBackground<multiplayergating<zo3>>(pending, B.gate, unit::zo3, 170,
                                                           unit::zo3, 171, InUnit(77),
                                                           InUnit(78), multiplayergateopen);
    END_BLOCK
  }

  // event01 block 0: with both players here, zo4 is hidden once its record is there
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::zo3) &&
            Var(S, neighbors_hidden) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(62, frame::SetUnitHidden(S, unit::zo4, 1));
      Var(S, neighbors_hidden) = 1;
    END_BLOCK
  }

  // event01 block 1: the power-up, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo3, 1, 1, 67, activatepowerupcheck<zo3>>(
        C, R, S, E->block1, InUnit(PowerUp), powerup, 1, "0", 0, 30);
  }

  // event01 block 2: money pickup 1 registered once player one is in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block2, unit::zo3, {{1, ani_money_register}});
  }

  // event01 block 3: the pickup's object is gone, so it was collected
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_med01_pickup, MoneyObject, 1);
  }

  // event01 block 4: a player in volume 163 gets its camera
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo3, 1, 4, 98>(C, R, S, E->block4, 2, unit::zo3, 163,
                                            Volume163Camera);
  }

  // event01 block 5: a player in volume 164 gets its camera
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo3, 1, 5, 102>(C, R, S, E->block5, 3, unit::zo3, 164,
                                             Volume164Camera);
  }

  // event01 block 6: the first player in: the captain and his three, his airstrike call, let loose
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, captain_reveal) == 0 && AnyPlayerInUnit(S, unit::zo3));
    EVENT_BLOCK(1, 6)
      Var(S, captain_reveal) = 1;
      CALL(120, sync_lagging_player<zo3>, B.sync, unit::zo3);
      CALL(121, g_letterboxrevealinit<zo3>, B.reveal, InUnit(1038), InUnit(1039), 24);
      frame::SpawnPlacement(S, unit::zo3, CaptainParty[0]);
      frame::SpawnPlacement(S, unit::zo3, CaptainParty[1]);
      frame::SpawnPlacement(S, unit::zo3, CaptainParty[2]);
      frame::SpawnPlacement(S, unit::zo3, CaptainParty[3]);
      WAIT_TIME(129, RevealTime);
      CALL(130, captain_airstrike<zo3>, B.airstrike, InUnit(Captain));
      WAIT_TIME(131, StrikeTime);
      CALL(133, warplaggingplayertounitmarker<zo3>, B.warp, unit::zo3,
           InUnit(LaggingPlayerMarker));
      CALL(135, g_revealend<zo3>, B.revealEnd, InUnit(1030), InUnit(1031), InUnit(1031), 24,
           15);
      WAIT_UNTIL(137, frame::SendToObject(S, CaptainParty[0], MsgSetAiMode, AiModeDefault));
      WAIT_UNTIL(138, frame::SendToObject(S, CaptainParty[1], MsgSetAiMode, AiModeDefault));
      WAIT_UNTIL(139, frame::SendToObject(S, CaptainParty[2], MsgSetAiMode, AiModeDefault));
      WAIT_UNTIL(140, frame::SendToObject(S, CaptainParty[3], MsgSetAiMode, AiModeDefault));
      WAIT_UNTIL(143, frame::SetObjectState(S, 1012, 0));
    END_BLOCK
  }

  // event01 block 7: volume 165: the first mortar strike
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, 165) && Var(S, mortarstrike1fell) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, mortarstrike1fell) = 1;
      WAIT_UNTIL(158, frame::SetObjectState(S, 1007, 0));
    END_BLOCK
  }

  // A called strike's block: its volume fired while the captain lives, he calls the strike,
  // which falls in two places 15.0 apart
  template <int Block, int AirstrikeLine, int FirstLine, int WaitLine, int SecondLine>
  static int32_t CalledStrikeBlock(SCRIPT_ARGS, Event01::CalledStrikeWords& B,
                                   const CalledStrike& strike) {
    TRIGGER(VolumeFired(S, R, strike.volume) && Var(S, strike.fell) == 0 && CaptainLives(S));
    EVENT_BLOCK(1, Block)
      Var(S, strike.fell) = 1;
      CALL(AirstrikeLine, captain_airstrike<zo3>, B.airstrike, InUnit(Captain));
      WAIT_UNTIL(FirstLine, frame::SetObjectState(S, strike.first, 0));
      WAIT_TIME(WaitLine, StrikeTime);
      WAIT_UNTIL(SecondLine, frame::SetObjectState(S, strike.second, 0));
    END_BLOCK
  }

  // event01 block 8: volume 166, while the captain lives: his strike on objects 1009 and 1010
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return CalledStrikeBlock<8, 169, 170, 171, 172>(C, R, S, E->block8, CalledStrikes[0]);
  }

  // event01 block 9: volume 167, while the captain lives: his strike on objects 1008 and 1011
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return CalledStrikeBlock<9, 183, 184, 185, 186>(C, R, S, E->block9, CalledStrikes[1]);
  }

  // event01 block 10: volume 168: the fourth strike brings objects 1018 and 1019, 10.0 apart
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(VolumeFired(S, R, 168) && Var(S, mortarstrike4fell) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, mortarstrike4fell) = 1;
      frame::SpawnPlacement(S, unit::zo3, LateEnemies[0]);
      WAIT_TIME(197, 10.0f);
      frame::SpawnPlacement(S, unit::zo3, LateEnemies[1]);
      WAIT_UNTIL(199, frame::SetObjectState(S, 1013, 0));
    END_BLOCK
  }

  // event01 block 11: the captain and his three dead: group 31 goes, DORVA's next objective
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(DeadOrGone(S, CaptainParty[0]) && DeadOrGone(S, CaptainParty[1]) &&
            DeadOrGone(S, CaptainParty[2]) && DeadOrGone(S, CaptainParty[3]) &&
            Var(S, combatsection1isover) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, combatsection1isover) = 1;
      WAIT_UNTIL(216, frame::SetTerrainGroupHidden(S, R, 31, 1));
      CALL(219, vo_only<zo3>, B.line, "vo\\dialog\\Zo\\DORVA_L03_OBJ_002", vohandle);
      S->ShowText(TextNone);
      WAIT_TIME(222, 5.0f);
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 12: volume 163: zo2 hidden, waves 301, 304 and 305, terrain group 32 gone
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(VolumeFired(S, R, 163) && Var(S, combat_section2) == 0);
    EVENT_BLOCK(1, 12)
      WAIT_UNTIL(233, frame::SetUnitHidden(S, unit::zo2, 1));
      Var(S, combat_section2) = 1;
      S->StartWave(301);
      S->StartWave(304);
      S->StartWave(305);
      WAIT_UNTIL(241, frame::SetTerrainGroupHidden(S, R, 32, 1));
    END_BLOCK
  }

  // event01 block 13: waves 301, 304 and 305 cleared: objects 1023 and 1024 to state 0
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(frame::WavesCleared(S, 301, 304, 305) && Var(S, combatsection2isover) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, combatsection2isover) = 1;
      WAIT_UNTIL(256, frame::SetObjectState(S, 1023, 0));
      WAIT_UNTIL(257, frame::SetObjectState(S, 1024, 0));
    END_BLOCK
  }

  // event01 block 14: volume 164: wave 306, zo4 shown again, objects 1023 and 1024 to state 1
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(VolumeFired(S, R, 164) && Var(S, finalcombat) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, finalcombat) = 1;
      S->StartWave(306);
      WAIT_UNTIL(269, frame::SetUnitHidden(S, unit::zo4, 0));
      WAIT_UNTIL(270, frame::SetObjectState(S, 1023, 1));
      WAIT_UNTIL(271, frame::SetObjectState(S, 1024, 1));
    END_BLOCK
  }

  // event01 block 15: wave 306 cleared, 1018 and 1019 dead: group 33 goes, 1025 and 1024 cycle
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, finalcombatisover) == 0 && frame::WavesCleared(S, 306) &&
            DeadOrGone(S, LateEnemies[0]) && DeadOrGone(S, LateEnemies[1]));
    EVENT_BLOCK(1, 15)
      Var(S, finalcombatisover) = 1;
      WAIT_UNTIL(283, frame::SetTerrainGroupHidden(S, R, 33, 1));
      CYCLE_OBJECT_PAIR_STATE(1025, 1024, 284, 285, 286, 287, 288, AfterFightTime);
    END_BLOCK
  }

  // event02 block 0: the unit's theme on arrival, the background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard03) == 0);
    return frame::MusicChainBody<zo3, 2, 0, 306>(
        C, R, S, B, music_guard03, {Channel1, "MX_ZO1_01", 5, 15, 30.0f, "BG_ZO1_01", 5},
        musicpass1);
  }

  // event02 block 1: the first fight won: the background, zo3's theme queued on channel 1
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, combatsection1isover) == 1 && Var(S, music_guard04) == 0 &&
            Var(S, musicpass1) == 1);
    return frame::MusicChainBody<zo3, 2, 1, 320>(
        C, R, S, B, music_guard04, {Channel0, "BG_ZO1_01", 5, 15, 30.0f, "MX_ZO3_01", 5},
        musicpass2);
  }

  // event02 block 2: volume 163: zo3's theme, the background queued on channel 0
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 163) && Var(S, music_guard01) == 0 && Var(S, musicpass2) == 1);
    return frame::MusicChainBody<zo3, 2, 2, 334>(
        C, R, S, B, music_guard01, {Channel1, "MX_ZO3_01", 5, 15, 30.0f, "BG_ZO1_01", 45},
        musicpass3);
  }

  // event02 block 3: the final fight won: the background, zo4's theme queued for the walk on
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, finalcombatisover) == 1 && Var(S, music_guard02) == 0 &&
            Var(S, musicpass3) == 1);
    return frame::MusicChainBody<zo3, 2, 3, 348>(
        C, R, S, B, music_guard02, {Channel0, "BG_ZO1_01", 45, 60, 60.0f, "MX_ZO4_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14,
                       &event01_block15>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo3)
