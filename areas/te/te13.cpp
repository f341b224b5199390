// te13, chapter 6's last unit and the end of the game: the bodyguard's fight and the final choice.
// The players walk in from te12; the bodyguard, an arena object and a power-up are placed. At
// volume 680 a letterbox introduces the bodyguard; then his hit points are polled every 1.0.
// Below 2000 he changes his behaviour twice: in phase 2 the captain joins (and comes back after
// each death, and turns on a player at a spot of the arena), in phase 3 two pairs of waves take
// turns. His death ends the waves, kills the captain, shows a hint, pays the reward and places
// the use point of the finale. Using it opens the dialogue screen, plays VOSKA's cinematic and
// offers the last moral choice: the first player to press decides, three outcome cinematics play,
// the chapter end is reported and, once the engine's end-of-game check is done, the credits of
// the game's language run. No exit: the game ends here.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/captain.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::Var;
using frame::VolumeFired;

#define TE13_VARIABLES(X)                                                                         \
  X(bodyguard_isdead, 3617) X(playerinunit, 3618) X(powerup1, 3619) X(intro_bodyguard, 3620)     \
  X(health, 3621) X(phase2_start, 3622) X(debug, 3623) X(dead_captain, 3624) X(randomwait, 3625) \
  X(captain_toggle_agro, 3626) X(aggrotarget, 3627) X(phase3_start, 3628)                       \
  X(wave1302_isreset, 3629, "1302_isreset") X(wave1304_isreset, 3630, "1304_isreset")           \
  X(spawn1302, 3631) X(wave1301_isreset, 3632, "1301_isreset")                                  \
  X(wave1303_isreset, 3633, "1303_isreset") X(spawn1301, 3634) X(kill_grunts, 3635)             \
  X(finalmoralitymoment, 3636) X(sfxplacec4, 3637) X(te13dialogflag, 3638)                      \
  X(testvariable, 3639) X(vohandle, 3640) X(dialogflag, 3641) X(triggermmchoicemusic, 3642)     \
  X(hostinput, 3643) X(moralitydone, 3644) X(clientinput, 3645) X(dialogflaggood, 3646)         \
  X(dialogflagevil, 3647) X(language, 3648) X(endgamechallengecheck, 3649) X(playcredits, 3650) \
  X(playcreditsstart, 3651) X(mxguard01, 3652) X(mxpass1, 3653) X(mxguard02, 3654)              \
  X(mxpass2, 3655) X(mxguard03, 3656) X(mxpass3, 3657) X(mxguard04, 3658)                       \
  X(g_camerastate1, 3659) X(g_camerastate2, 3660) X(shield_attach, 3661) X(breachkaput, 3662)   \
  X(rnd_vo, 3663) X(voketh, 3664) X(vodorva, 3665) X(vo_guard, 3666) X(sfxalarm, 3667)          \
  X(runonce, 3668) X(waitingonload, 3669) X(health_checked, 3670) X(play, 3671)                 \
  X(killwatcher, 3672)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te13, n); }

inline constexpr int32_t Bodyguard = 3763;
inline constexpr int32_t FinaleUsePoint = 3764;
inline constexpr int32_t Captain = 3765;
inline constexpr int32_t ArenaObject = 3766;  // placed on entry and again after the intro
inline constexpr int32_t PowerUp = 3767;
inline constexpr int32_t CaptainDestination = 3768;
inline constexpr int32_t CaptainTurningSpot = 3777;  // centre of the box
inline constexpr float CaptainTurningReach = 200.0f;

// The bodyguard's hit points (ObjectAttribute 123) below which he changes behaviour.
inline constexpr int32_t PhaseThreshold = 2000;
// His animations and AI modes (MsgSetAiMode) through the fight.
inline constexpr int32_t AnimationIntro = 53;
inline constexpr int32_t AnimationPhase2 = 7;
inline constexpr int32_t AnimationPhase3 = 54;
inline constexpr int32_t AiModeFight = 0;
inline constexpr int32_t AiModePhase2 = 24;
inline constexpr int32_t AiModePhase3 = 25;
// `debug` values that start a phase when the engine sets them.
inline constexpr int32_t DebugPhase2 = 2;
inline constexpr int32_t DebugPhase3 = 3;

inline constexpr int32_t CaptainDamage = 1000;  // MsgInflictDamage once the bodyguard is down
inline constexpr int32_t HintBodyguardDown = 8063;
inline constexpr float BodyguardReward = 55000.0f;
inline constexpr float WaveTurnTime = 600.0f;
inline constexpr float CaptainAggroHold = 300.0f;

// The finale's stages in te13dialogflag.
inline constexpr int32_t DialogueOpen = 1;
inline constexpr int32_t IntroRequested = 3;
inline constexpr int32_t ChoiceOpen = 99;
inline constexpr int32_t ChoiceIndex = 5;  // the game's last moral choice
inline constexpr int32_t TextChoicePrompt = 613100;
inline constexpr int32_t TextGameOver = 614000;
inline constexpr int32_t SoundPlaceC4 = 1652;
inline constexpr int32_t EventFinalChoice = 5;  // ReportGameEvent
inline constexpr int32_t ChapterEndReport = 2;

// The captain joins the fight: placed, then after 1.0 sent towards marker 3768. Block 0 arms
// itself while the bodyguard lives, so a call made once he is dead never ends.
template <class U>
struct captain_reinforce {
  static constexpr frame::FixedString procName = "captain_reinforce";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
  };
  static_assert(sizeof(State) == (1 + 3) * 4);

  // block 0: the captain placed and sent on; the procedure ends
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::bodyguard_isdead) == 0);
    PROC_BLOCK(0)
      frame::SpawnPlacement(S, unit::te13, Captain);
      WAIT_TIME(34, 1.0f);
      WAIT_UNTIL(35, frame::MoveOrder(S, Captain,
                                      frame::MarkerOrder(unit::te13, CaptainDestination, 2, 30)));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// A post-fight camera: the volume a player stands in and what the camera is.
struct VolumeCamera {
  int32_t newState;
  int32_t volume;
  CameraSetup camera;
};

// A pair of reinforcement waves, the variables that hold whether each is ready again, and the
// guard of the block that starts them.
struct WavePair {
  int32_t waves[2];
  int32_t isreset[2];
  int32_t guard;
};

// An outcome of the final choice: who pressed what, the input flags and player one's character
// that go with it, and the three cinematics it plays.
struct Outcome {
  int32_t player;
  int32_t button;
  int32_t hostInput;
  int32_t clientInput;
  int32_t hostCharacter;
  const char* cinematics[3];
};

inline constexpr const char* KethKillsDorva[] = {"Te13_IfKeth_KillDorva",
                                                  "Te13_FF_KillPartnerDorva", "Te13_Keth_Outro"};
inline constexpr const char* DorvaKillsKeth[] = {"Te13_IfDorva_KillKeth", "Te13_FF_KillPartnerKeth",
                                                 "Te13_Dorva_Outro"};
inline constexpr const char* KethKillsVoska[] = {"Te13_IfKeth_KillVoska", "Te13_FF_KillVoska",
                                                 "Te13_Voska_Outro"};
inline constexpr const char* DorvaKillsVoska[] = {"Te13_IfDorva_KillVoska", "Te13_FF_KillVoska",
                                                  "Te13_Voska_Outro"};

// The chooser is player one (host input) or player two (client input); player two plays the
// character player one does not.
constexpr Outcome MakeOutcome(int32_t player, int32_t button, int32_t hostCharacter,
                              const char* const (&cinematics)[3]) {
  const bool host = player == ButtonPlayerOne;
  return {player,       button,        host ? 1 : 0, host ? 0 : 1,
          hostCharacter, {cinematics[0], cinematics[1], cinematics[2]}};
}

struct te13 {
  static constexpr frame::FixedString name = "te13";
  UNIT_VARIABLES(TE13_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<29> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera<22>(unit::te13, 3784, 3785, 3785, 1, 60);
  // The play camera at the end of the intro.
  static constexpr CameraSetup FightCamera = {InUnit(3790), InUnit(3791), InUnit(3793), 20, 20,
                                              0, 60};
  // event01 blocks 0 to 4: the cameras of the arena's volumes once the bodyguard is down.
  static constexpr VolumeCamera PostFightCameras[] = {
      {1, 681, UnitCamera(unit::te13, 3784, 3785, 3785, 0, 60)},
      {1, 683, UnitCamera(unit::te13, 3784, 3785, 3785, 0, 60)},
      {2, 678, UnitCamera(unit::te13, 3786, 3787, 3787, 0, 60)},
      {3, 679, UnitCamera(unit::te13, 3788, 3789, 3789, 0, 60)},
      {4, 682, {InUnit(3796), InUnit(3797), InUnit(3797), 25, 10, 0, 60}},
  };
  static constexpr WavePair FirstPair = {{1301, 1303}, {wave1301_isreset, wave1303_isreset},
                                         spawn1301};
  static constexpr WavePair SecondPair = {{1302, 1304}, {wave1302_isreset, wave1304_isreset},
                                          spawn1302};
  // event01 blocks 21 to 28: button 18 has the chooser kill the partner, button 17 VOSKA.
  static constexpr Outcome Outcomes[] = {
      MakeOutcome(ButtonPlayerOne, ButtonGood, CharacterKeth, KethKillsDorva),
      MakeOutcome(ButtonPlayerOne, ButtonGood, CharacterDorva, DorvaKillsKeth),
      MakeOutcome(ButtonPlayerTwo, ButtonGood, CharacterDorva, KethKillsDorva),
      MakeOutcome(ButtonPlayerTwo, ButtonGood, CharacterKeth, DorvaKillsKeth),
      MakeOutcome(ButtonPlayerOne, ButtonEvil, CharacterKeth, KethKillsVoska),
      MakeOutcome(ButtonPlayerOne, ButtonEvil, CharacterDorva, DorvaKillsVoska),
      MakeOutcome(ButtonPlayerTwo, ButtonEvil, CharacterDorva, KethKillsVoska),
      MakeOutcome(ButtonPlayerTwo, ButtonEvil, CharacterKeth, DorvaKillsVoska),
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<te13> block0;
    frame::BlockWords block1;
    struct {
      Word activeFlag;
      activatepowerupcheck<te13>::State powerUp;
      Word lineCursor;
    } block2;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<te13> block0;
    VolumeCameraWords<te13> block1;
    VolumeCameraWords<te13> block2;
    VolumeCameraWords<te13> block3;
    VolumeCameraWords<te13> block4;
    struct {
      Word activeFlag;
      sync_lagging_player<te13>::State sync;
      g_letterboxrevealinit<te13>::State reveal;
      float waitTimer;
      letterbox_end<te13>::State letterboxEnd;
      setcamera<te13>::State camera;
      Word lineCursor;
    } block5;
    frame::TimedBlockWords block6;
    struct {
      Word activeFlag;
      captain_reinforce<te13>::State reinforce;
      float waitTimer;
      Word lineCursor;
    } block7;
    struct {
      Word activeFlag;
      float waitTimer;
      captain_reinforce<te13>::State reinforce;
      Word lineCursor;
    } block8;
    struct {
      Word activeFlag;
      float waitTimer;
      captain_declare_aggro<te13>::State aggro;
      Word lineCursor;
    } block9;
    frame::BlockWords block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    HintWords<te13> block13;
    frame::BlockWords block14;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_open<te13>::State open;
      Word lineCursor;
    } block15;
    struct {
      Word activeFlag;
      players_health_check<te13>::State healthCheck;
    } block16;
    frame::FlagOnlyWords block17;
    frame::FlagOnlyWords block18;
    frame::FlagOnlyWords block19;
    frame::FlagOnlyWords block20;
    frame::FlagOnlyWords block21;
    frame::FlagOnlyWords block22;
    frame::FlagOnlyWords block23;
    frame::FlagOnlyWords block24;
    frame::FlagOnlyWords block25;
    frame::FlagOnlyWords block26;
    frame::FlagOnlyWords block27;
    frame::FlagOnlyWords block28;
    frame::FlagOnlyWords block29;
    frame::FlagOnlyWords block30;
    frame::FlagOnlyWords block31;
    frame::FlagOnlyWords block32;
    frame::FlagOnlyWords block33;
    frame::FlagOnlyWords block34;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::FlagOnlyWords block3;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The bodyguard plays an animation where he stands, once he is there.
  static bool BodyguardPlays(HostServices* S, int32_t animation) {
    return frame::ObjectTurnsInPlace(S, Bodyguard, TurnFacing(animation, 5));
  }
  // The captain stands alive within reach of the turning spot on every axis.
  static bool CaptainAtTurningSpot(HostServices* S) {
    GameObject* captain = S->FindObject(Captain);
    if (captain == nullptr || frame::HasDeadBit(S, captain)) return false;
    return frame::ObjectNearPlacement(S, Captain, unit::te13, CaptainTurningSpot,
                                      CaptainTurningReach);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te13, 0, 0, 87>(C, R, S, E->block0, unit::te13, EntryCamera);
  }

  // event00 block 1: the first player in: the bodyguard, the arena object and the power-up placed
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, playerinunit) == 0 && AnyPlayerInUnit(S, unit::te13));
    EVENT_BLOCK(0, 1)
      frame::SpawnPlacement(S, unit::te13, Bodyguard);
      frame::SpawnPlacement(S, unit::te13, ArenaObject);
      frame::SpawnPlacement(S, unit::te13, PowerUp);
      Var(S, playerinunit) = 1;
    END_BLOCK
  }

  // event00 block 2: the power-up, polled every tick once the players are in
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, playerinunit) == 1);
    EVENT_BLOCK(0, 2)
      CALL(112, activatepowerupcheck<te13>, B.powerUp, InUnit(PowerUp), powerup1, 2, "0", 0, 30);
    END_BLOCK
  }

  // A post-fight camera (event01 blocks 0 to 4): once the bodyguard is down, a player in one
  // of the arena's volumes gets its camera state and camera, polled every tick.
  template <int Block, int Line>
  static int32_t PostFightCameraBlock(SCRIPT_ARGS, VolumeCameraWords<te13>& B,
                                      const VolumeCamera& c) {
    TRIGGER(Var(S, bodyguard_isdead) == 1);
    return VolumeCameraBody<te13, 1, Block, Line>(C, R, S, B, 0, -1, c.newState, unit::te13,
                                                  c.volume, c.camera);
  }

  // event01 block 0: a player in volume 681 gets camera state 1 and the camera at 3784 on 3785
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return PostFightCameraBlock<0, 125>(C, R, S, E->block0, PostFightCameras[0]);
  }

  // event01 block 1: a player in volume 683 gets camera state 1 and the camera at 3784 on 3785
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PostFightCameraBlock<1, 127>(C, R, S, E->block1, PostFightCameras[1]);
  }

  // event01 block 2: a player in volume 678 gets camera state 2 and the camera at 3786 on 3787
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PostFightCameraBlock<2, 129>(C, R, S, E->block2, PostFightCameras[2]);
  }

  // event01 block 3: a player in volume 679 gets camera state 3 and the camera at 3788 on 3789
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return PostFightCameraBlock<3, 131>(C, R, S, E->block3, PostFightCameras[3]);
  }

  // event01 block 4: a player in volume 682 gets camera state 4 and the camera at 3796 on 3797
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return PostFightCameraBlock<4, 133>(C, R, S, E->block4, PostFightCameras[4]);
  }

  // event01 block 5: volume 680: the bodyguard introduced under a letterbox, then let loose
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, intro_bodyguard) == 0 && VolumeFired(S, R, 680));
    EVENT_BLOCK(1, 5)
      CALL(150, sync_lagging_player<te13>, B.sync, unit::te13);
      CALL(151, g_letterboxrevealinit<te13>, B.reveal, InUnit(3794), InUnit(3795), 25);
      WAIT_TIME(152, 45.0f);
      WAIT_UNTIL(153, BodyguardPlays(S, AnimationIntro));
      WAIT_UNTIL(154, frame::PlacementWarp(S, S->GetPlayerOne(), unit::te13, 3775));
      WAIT_UNTIL(155, frame::PlacementWarp(S, S->GetPlayerTwo(), unit::te13, 3776));
      WAIT_UNTIL(156, frame::SetTerrainGroupHidden(S, R, 5, 1));
      WAIT_TIME(157, 95.0f);
      WAIT_UNTIL(158, frame::SendToObject(S, Bodyguard, MsgSetAiMode, AiModeFight));
      CALL(159, letterbox_end<te13>, B.letterboxEnd);
      CALL(160, setcamera<te13>, B.camera, ViewNone, FightCamera);
      frame::SpawnPlacement(S, unit::te13, ArenaObject);
      Var(S, intro_bodyguard) = 1;
      WAIT_UNTIL(163, frame::SetTerrainGroupHidden(S, R, 22, 1));
      WAIT_UNTIL(164, frame::SetTerrainGroupHidden(S, R, 32, 1));
    END_BLOCK
  }

  // event01 block 6: the bodyguard's hit points read into `health` and shown, each 1.0 he lives
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, intro_bodyguard) == 1 && Var(S, bodyguard_isdead) == 0);
    EVENT_BLOCK(1, 6)
      WAIT_UNTIL(173, frame::ReadObjectHitPoints(S, Bodyguard, Var(S, health)));
      S->ShowDebugNumber(Var(S, health), 1, -1, -1);
      WAIT_TIME(175, 1.0f);
    END_BLOCK
  }

  // event01 block 7: phase 2 below the threshold: the captain joins, the bodyguard's second mode
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, health) < PhaseThreshold && Var(S, intro_bodyguard) == 1 &&
            Var(S, phase2_start) == 0);
    TRIGGER(Var(S, debug) == DebugPhase2 && Var(S, phase2_start) == 0);
    EVENT_BLOCK(1, 7)
      WAIT_UNTIL(191, BodyguardPlays(S, AnimationPhase2));
      WAIT_UNTIL(192, frame::ObjectIdle(S, Bodyguard));
      frame::StartProcInBackground<captain_reinforce<te13>>(pending, B.reinforce);
      WAIT_UNTIL(194, frame::SendToObject(S, Bodyguard, MsgSetAiMode, AiModePhase2));
      WAIT_TIME(196, 10.0f);
      Var(S, phase2_start) = 1;
    END_BLOCK
  }

  // event01 block 8: the captain down while the bodyguard lives: he comes back 450 to 599 later
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(DeadOrGone(S, Captain) && Var(S, dead_captain) == 0 &&
            Var(S, bodyguard_isdead) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, dead_captain) = 1;
      Var(S, randomwait) = S->RandomInt(450, 600);
      WAIT_TIME(209, frame::VariableTime(S, randomwait));
      CALL(210, captain_reinforce<te13>, B.reinforce);
      Var(S, dead_captain) = 0;
    END_BLOCK
  }

  // event01 block 9: the captain at the turning spot: 15.0 later he turns on a random player
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, captain_toggle_agro) == 0 && CaptainAtTurningSpot(S));
    EVENT_BLOCK(1, 9)
      WAIT_TIME(221, 15.0f);
      Var(S, captain_toggle_agro) = 1;
      Var(S, aggrotarget) = S->RandomInt(1, 3);
      CALL(224, captain_declare_aggro<te13>, B.aggro, InUnit(Captain), Var(S, aggrotarget));
      WAIT_TIME(226, CaptainAggroHold);
      Var(S, captain_toggle_agro) = 0;
    END_BLOCK
  }

  // event01 block 10: phase 3 below the threshold: the bodyguard's last mode, the first waves
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, health) < PhaseThreshold && Var(S, intro_bodyguard) == 1 &&
            Var(S, phase2_start) == 1 && Var(S, phase3_start) == 0);
    TRIGGER(Var(S, debug) == DebugPhase3 && Var(S, phase3_start) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, phase3_start) = 1;
      WAIT_UNTIL(243, BodyguardPlays(S, AnimationIntro));
      WAIT_UNTIL(244, frame::ObjectIdle(S, Bodyguard) && BodyguardPlays(S, AnimationPhase3));
      WAIT_UNTIL(246, frame::ObjectIdle(S, Bodyguard));
      WAIT_UNTIL(247, frame::SendToObject(S, Bodyguard, MsgSetAiMode, AiModePhase3));
      S->StartWave(FirstPair.waves[0]);
      S->StartWave(FirstPair.waves[1]);
      Var(S, SecondPair.isreset[0]) = 1;
      Var(S, SecondPair.isreset[1]) = 1;
    END_BLOCK
  }

  // A pair's turn (event01 blocks 11 and 12): in phase 3, with the other pair cleared and this
  // one ready, this pair starts and the other is readied again; the other's turn may come 600.0
  // later.
  template <int Block, int Line, const WavePair& Start, const WavePair& Other>
  static int32_t WaveTurnBlock(SCRIPT_ARGS, frame::TimedBlockWords& B) {
    TRIGGER(Var(S, bodyguard_isdead) == 0 && Var(S, phase3_start) == 1 &&
            Var(S, Start.isreset[0]) == 1 && Var(S, Start.isreset[1]) == 1 &&
            Var(S, Start.guard) == 0 && frame::WavesCleared(S, Other.waves[0]) &&
            frame::WavesCleared(S, Other.waves[1]));
    EVENT_BLOCK(1, Block)
      Var(S, Start.guard) = 1;
      S->StartWave(Start.waves[0]);
      S->StartWave(Start.waves[1]);
      Var(S, Other.isreset[0]) = S->ResetWave(Other.waves[0]);
      Var(S, Other.isreset[1]) = S->ResetWave(Other.waves[1]);
      WAIT_TIME(Line, WaveTurnTime);
      Var(S, Other.guard) = 0;
    END_BLOCK
  }

  // event01 block 11: waves 1301 and 1303 cleared: waves 1302 and 1304 come
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return WaveTurnBlock<11, 272, SecondPair, FirstPair>(C, R, S, E->block11);
  }

  // event01 block 12: waves 1302 and 1304 cleared: waves 1301 and 1303 come
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return WaveTurnBlock<12, 292, FirstPair, SecondPair>(C, R, S, E->block12);
  }

  // event01 block 13: the bodyguard down: waves ended, hint 8063, the reward, the use point placed
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, bodyguard_isdead) == 0 && DeadOrGone(S, Bodyguard));
    EVENT_BLOCK(1, 13)
      Var(S, bodyguard_isdead) = 1;
      S->EndWave(1301);
      S->EndWave(1302);
      S->EndWave(1303);
      S->EndWave(1304);
      S->ShowText(TextNone);
      CALL(311, hint_present<te13>, B.hint, HintBodyguardDown);
      AwardCashToBoth(S, CashObjective, BodyguardReward);
      WAIT_UNTIL(314, frame::SetTerrainGroupHidden(S, R, 7, 1));
      frame::SpawnPlacement(S, unit::te13, FinaleUsePoint);
    END_BLOCK
  }

  // event01 block 14: the bodyguard down and the captain still standing: the captain is killed
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(DeadOrGone(S, Bodyguard) && !DeadOrGone(S, Captain) && Var(S, kill_grunts) == 0);
    EVENT_BLOCK(1, 14)
      WAIT_UNTIL(325, frame::SendToObject(S, Captain, MsgInflictDamage, CaptainDamage));
      Var(S, kill_grunts) = 1;
    END_BLOCK
  }

  // event01 block 15: the use point used: the charge's sound, the bars in, the dialogue screen
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, finalmoralitymoment) == 0 &&
            frame::ObjectAttributeIs(S, FinaleUsePoint, AttrUseState, 1));
    EVENT_BLOCK(1, 15)
      WAIT_UNTIL(347, frame::RemoveObjectWait(S, unit::te13, FinaleUsePoint));
      S->PlaySound(Var(S, sfxplacec4), 0);
      WAIT_UNTIL(349, frame::SetTerrainGroupHidden(S, R, 32, 0));
      Var(S, finalmoralitymoment) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBars, 100, 20);
      WAIT_TIME(355, 20.0f);
      Var(S, te13dialogflag) = DialogueOpen;
      CALL(359, dialog_open<te13>, B.open, "te");
      WAIT_UNTIL(361, frame::SetTerrainGroupHidden(S, R, 32, 1));
    END_BLOCK
  }

  // event01 block 16: the dialogue screen open: a downed player healed, VOSKA's cinematic
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, te13dialogflag) == DialogueOpen && Var(S, testvariable) == 0);
    EVENT_BLOCK(1, 16)
      Var(S, testvariable) = 1;
      frame::StartProcInBackground<players_health_check<te13>>(pending, B.healthCheck);
      S->PlayCinematic("Te13_Voska_Intro");
      S->FadeScreenLayer(LayerBars, 100, 20);
      Var(S, te13dialogflag) = IntroRequested;
    END_BLOCK
  }

  // event01 block 17: player one's button 16 cuts a line off while the dialogue screen is open
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, testvariable) == 1 && Var(S, te13dialogflag) == DialogueOpen &&
            S->IsButtonPressed(ButtonPlayerOne, ButtonCutVoice) != 0);
    NO_WAIT_BLOCK
      S->StopVoiceLine(Var(S, vohandle));
      Var(S, vohandle) = 0;
      Var(S, dialogflag) = 3;
    END_BLOCK
  }

  // event01 block 18: the cinematic asked for: the choice music, the bars out, the prompt
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, testvariable) == 1 && Var(S, te13dialogflag) == IntroRequested);
    NO_WAIT_BLOCK
      Var(S, triggermmchoicemusic) = 1;
      S->FadeScreenLayer(LayerBars, 0, 20);
      S->ShowText(TextChoicePrompt);
      Var(S, te13dialogflag) = ChoiceOpen;
    END_BLOCK
  }

  // Player `player` presses `button` while the choice is open and undecided and the player's
  // input is not yet noted. On a tick both players press, player one's press is the one noted,
  // so that exactly one outcome fits.
  template <int32_t Player>
  static bool ChoicePressed(HostServices* S, int32_t button, int32_t input) {
    return Var(S, te13dialogflag) == ChoiceOpen && S->IsButtonPressed(Player, button) != 0 &&
           Var(S, input) == 0 && Var(S, moralitydone) == 0 &&
           (Player == ButtonPlayerOne || Var(S, hostinput) == 0);
  }

  // A player's choice press (event01 blocks 19 and 20): his first press of a choice button is
  // noted and the screen goes black.
  template <int Block, int32_t Player, int32_t Input>
  static int32_t ChoiceFadeBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    TRIGGER(ChoicePressed<Player>(S, ButtonGood, Input));
    TRIGGER(ChoicePressed<Player>(S, ButtonEvil, Input));
    EVENT_BLOCK(1, Block)
      Var(S, Input) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 1);
    END_BLOCK
  }

  // event01 block 19: player one's first choice press noted (hostinput), the screen black
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    return ChoiceFadeBlock<19, ButtonPlayerOne, hostinput>(C, R, S, E->block19);
  }

  // event01 block 20: player two's first choice press noted (clientinput), the screen black
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return ChoiceFadeBlock<20, ButtonPlayerTwo, clientinput>(C, R, S, E->block20);
  }

  // An outcome of the choice (event01 blocks 21 to 28): the chooser's press with the inputs and
  // characters of its row plays its three cinematics and records its side. Once one outcome has
  // played no other does, so a player holding both buttons gets the one of button 18.
  template <int Block>
  static int32_t OutcomeBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    constexpr const Outcome& o = Outcomes[Block - 21];
    constexpr bool good = o.button == ButtonGood;
    constexpr int32_t flag = good ? dialogflaggood : dialogflagevil;
    constexpr int32_t otherFlag = good ? dialogflagevil : dialogflaggood;
    TRIGGER(Var(S, te13dialogflag) == ChoiceOpen && Var(S, flag) == 0 &&
            S->IsButtonPressed(o.player, o.button) != 0 && Var(S, hostinput) == o.hostInput &&
            Var(S, clientinput) == o.clientInput && S->GetHostCharacter() == o.hostCharacter &&
            Var(S, moralitydone) == 0 && Var(S, otherFlag) == 0);
    EVENT_BLOCK(1, Block)
      S->PlayCinematic(o.cinematics[0]);
      S->PlayCinematic(o.cinematics[1]);
      S->PlayCinematic(o.cinematics[2]);
      S->RecordChoice(ChoiceIndex, good ? ChoiceGood : ChoiceEvil);
      Var(S, flag) = 1;
    END_BLOCK
  }

  // event01 block 21: player one as KETH presses button 18: KETH kills DORVA
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<21>(C, R, S, E->block21);
  }

  // event01 block 22: player one as DORVA presses button 18: DORVA kills KETH
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<22>(C, R, S, E->block22);
  }

  // event01 block 23: player two as KETH presses button 18: KETH kills DORVA
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<23>(C, R, S, E->block23);
  }

  // event01 block 24: player two as DORVA presses button 18: DORVA kills KETH
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<24>(C, R, S, E->block24);
  }

  // event01 block 25: player one as KETH presses button 17: KETH kills VOSKA
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<25>(C, R, S, E->block25);
  }

  // event01 block 26: player one as DORVA presses button 17: DORVA kills VOSKA
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<26>(C, R, S, E->block26);
  }

  // event01 block 27: player two as KETH presses button 17: KETH kills VOSKA
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<27>(C, R, S, E->block27);
  }

  // event01 block 28: player two as DORVA presses button 17: DORVA kills VOSKA
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    return OutcomeBlock<28>(C, R, S, E->block28);
  }

  // event01 block 29: an outcome played: the choice and the end reported, the end-of-game check
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block29;
    TRIGGER(Var(S, moralitydone) == 0 && Var(S, dialogflagevil) == 1);
    TRIGGER(Var(S, moralitydone) == 0 && Var(S, dialogflaggood) == 1);
    NO_WAIT_BLOCK
      Var(S, moralitydone) = 1;
      S->ReportGameEvent(EventFinalChoice);
      S->ReportChapterEnd(ChapterEndReport);
      Var(S, language) = S->GetLanguageIndex(LanguageKey);
      Var(S, endgamechallengecheck) = 1;
      S->ShowText(TextGameOver);
      S->FadeScreenLayer(LayerBlack, 0, 1);
    END_BLOCK
  }

  // event01 block 30: the engine's end-of-game check done: the credits may run
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block30;
    TRIGGER(Var(S, endgamechallengecheck) == 1 && S->IsEndGameCheckBusy() == 0);
    NO_WAIT_BLOCK
      Var(S, endgamechallengecheck) = 0;
      Var(S, playcredits) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 1);
      S->EndScriptedScene();
    END_BLOCK
  }

  // The credits may run and have not started, in the game's language.
  static bool CreditsIn(HostServices* S, bool language) {
    return Var(S, playcredits) == 1 && Var(S, playcreditsstart) == 0 && language;
  }

  // event01 blocks 31 to 34: the credits cinematic of the game's language, and the game is over
  template <int Block>
  static int32_t CreditsBody(SCRIPT_ARGS, frame::FlagOnlyWords& B, const char* cinematic) {
    EVENT_BLOCK(1, Block)
      Var(S, playcreditsstart) = 1;
      S->PlayCinematic(cinematic);
      C->modeFlags |= ModeCredits;
    END_BLOCK
  }
  // event01 block 31: the credits for language 0, 2, or 5 and above
  static int32_t event01_block31(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block31;
    TRIGGER(CreditsIn(S, Var(S, language) == 0));
    TRIGGER(CreditsIn(S, Var(S, language) == 2));
    TRIGGER(CreditsIn(S, Var(S, language) >= 5));
    return CreditsBody<31>(C, R, S, B, "Credits");
  }

  // The credits in one more language (event01 blocks 32 to 34).
  template <int Block, int32_t Language>
  static int32_t CreditsBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B, const char* cinematic) {
    TRIGGER(CreditsIn(S, Var(S, language) == Language));
    return CreditsBody<Block>(C, R, S, B, cinematic);
  }
  // event01 block 32: the Spanish credits, for language 4
  static int32_t event01_block32(SCRIPT_ARGS, Event01* E) {
    return CreditsBlock<32, 4>(C, R, S, E->block32, "Credits_ES");
  }

  // event01 block 33: the French credits, for language 1
  static int32_t event01_block33(SCRIPT_ARGS, Event01* E) {
    return CreditsBlock<33, 1>(C, R, S, E->block33, "Credits_FR");
  }

  // event01 block 34: the Italian credits, for language 3
  static int32_t event01_block34(SCRIPT_ARGS, Event01* E) {
    return CreditsBlock<34, 3>(C, R, S, E->block34, "Credits_IT");
  }

  // event02 block 0: the unit's music on arrival, the background queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    EVENT_BLOCK(2, 0)
      S->RampSoundGroup(16, 100, 120);
      Var(S, mxguard01) = 1;
      MUSIC_CHAIN_STEP(732, Channel0, "MX_TE10_01", 120, 60, 30.0f, "BG_TE10_01", 30);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the bodyguard down: the background, the finale's theme queued on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, bodyguard_isdead) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te13, 2, 1, 746>(
        C, R, S, B, mxguard02, {Channel1, "BG_TE10_01", 30, 75, 75.0f, "MX_TE1_02", 60}, mxpass2);
  }

  // event02 block 2: the choice open: the music lowered, the finale's theme, the background queued
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermmchoicemusic) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    EVENT_BLOCK(2, 2)
      Var(S, mxguard03) = 1;
      S->RampSoundGroup(MixerMusic, 75, 30);
      MUSIC_CHAIN_STEP(762, Channel0, "MX_TE1_02", 60, 75, 75.0f, "BG_TE10_01", 5);
      Var(S, mxpass3) = 1;
    END_BLOCK
  }

  // event02 block 3: on arrival, the sound of the charge placed at the use point is made
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard04) == 0);
    NO_WAIT_BLOCK
      Var(S, mxguard04) = 1;
      Var(S, sfxplacec4) = S->CreateSound(SoundPlaceC4, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13,
        &event01_block14, &event01_block15, &event01_block16, &event01_block17,
        &event01_block18, &event01_block19, &event01_block20, &event01_block21,
        &event01_block22, &event01_block23, &event01_block24, &event01_block25,
        &event01_block26, &event01_block27, &event01_block28, &event01_block29,
        &event01_block30, &event01_block31, &event01_block32, &event01_block33,
        &event01_block34>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te13)
