// em14, chapter 2: the hostage fight before em15. The first player in pulls a lagging partner to
// the start marker and hears three ambient lines of DORVA and KETH. Volume 132 starts wave 1401
// with one hostage, volume 133 wave 1402 with two more; the three are friendly characters 9 to
// 11, rescued through their save prompts, their deaths reported. A shield pickup waits for
// whoever reaches it, and volume 131 takes the shields away. Once wave 1402 is cleared PELLOW
// talks with the players, which opens the co-op gate: with both players in the unit their
// shields go and terrain group 20 opens the way. No exit: the players walk on into em15.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/hostage.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::Var;
using frame::VolumeFired;

#define EM14_VARIABLES(X)                                                                       \
  X(unitsetup, 784) X(vohandle, 785) X(friendly9register, 786) X(friendly10register, 787)       \
  X(friendly11register, 788) X(friendly9death, 789) X(friendly10death, 790)                     \
  X(friendly11death, 791) X(hostageenemy_ison, 792) X(enemiesareon, 793) X(hostagesave1, 794)   \
  X(battleover, 795) X(cam2_ison, 796) X(currentcam, 797) X(hostagesave2, 798)                  \
  X(hostagesave3, 799) X(destroyshield, 4073) X(dialoguecommence, 800) X(dialogflag, 801)       \
  X(multigateopen, 802) X(mxguard1, 803) X(musicpass1, 804) X(g_camerastate1, 805)              \
  X(g_camerastate2, 806) X(shield_attach, 807) X(breachkaput, 808) X(rnd_vo, 809)               \
  X(voketh, 810) X(vodorva, 811) X(vo_guard, 812) X(sfxalarm, 813) X(runonce, 814)              \
  X(waitingonload, 815) X(health_checked, 816) X(play, 817) X(killwatcher, 818)

// The stages of the story dialogue in dialogflag, and of the co-op gate in multigateopen.
inline constexpr int32_t DialogueOpen = 1;
inline constexpr int32_t DialogueOver = 3;
inline constexpr int32_t GateMayOpen = 1;
inline constexpr int32_t GateOpened = 2;

inline constexpr int32_t DuckedGroup = 6;  // the mixer group lowered under the ambient lines
inline constexpr int32_t HostageRescueMarker = 722;

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::em14, n); }

struct em14 {
  static constexpr frame::FixedString name = "em14";
  UNIT_VARIABLES(EM14_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<23> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::em14, 737, 738, 738, 1, 90);
  // The view of volume 133 and, the entry view again, of volume 134.
  static constexpr CameraSetup Zone133Camera = UnitCamera(unit::em14, 739, 740, 740, 0, 60);
  static constexpr CameraSetup Zone134Camera = UnitCamera(unit::em14, 737, 738, 738, 0, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<em14> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<em14>::State pullIn;
      vo_only<em14>::State lines[3];
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    PlayerCameraWords<em14> block0;
    PlayerCameraWords<em14> block1;
    MonitorCallWords<shieldpickupcheck<em14>> block2;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<em14>::State save;
      Word lineCursor;
    } block3;
    frame::TimedBlockWords block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::FlagOnlyWords block8;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<em14>::State saves[2];
      Word lineCursor;
    } block9;
    VolumeCameraWords<em14> block10;
    frame::FlagOnlyWords block11;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_open<em14>::State open;
      Proc_DialogWatcher_Start<em14>::State watcher;
      dialog_present_nobutton<em14>::State lines[4];
      dialogwatcher_end<em14>::State watcherEnd;
      Word lineCursor;
    } block12;
    frame::BlockWords block13;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em14, 0, 0, 26>(C, R, S, E->block0, unit::em14, EntryCamera);
  }

  // event00 block 1: the first player in: partner pulled in to marker 4145, DORVA and KETH's banter
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitsetup) == 0 && frame::AnyPlayerInUnit(S, unit::em14));
    EVENT_BLOCK(0, 1)
      Var(S, unitsetup) = 1;
      CALL(38, warplaggingplayertounitmarker<em14>, B.pullIn, unit::em14, InUnit(4145));
      S->RampSoundGroup(DuckedGroup, 50, 30);
      CALL(50, vo_only<em14>, B.lines[0], "vo\\dialog\\Banter\\DORVA_L02_AMBIENT_001", vohandle);
      CALL(51, vo_only<em14>, B.lines[1], "vo\\dialog\\Banter\\KETH_L02_AMBIENT_001", vohandle);
      CALL(52, vo_only<em14>, B.lines[2], "vo\\dialog\\Banter\\DORVA_L02_AMBIENT_002", vohandle);
      S->RampSoundGroup(DuckedGroup, 100, 30);
      Var(S, friendly9register) = 0;
      Var(S, friendly10register) = 0;
      Var(S, friendly11register) = 0;
      Var(S, friendly9death) = 0;
      Var(S, friendly10death) = 0;
      Var(S, friendly11death) = 0;
    END_BLOCK
  }

  // event01 block 0: player one standing in volume 133 gets its camera, every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em14, 1, 0, 75>(C, R, S, E->block0, ViewPlayerOne, 133,
                                                   Zone133Camera);
  }

  // event01 block 1: player two standing in volume 133 gets its camera, every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PlayerVolumeCameraBlock<em14, 1, 1, 78>(C, R, S, E->block1, ViewPlayerTwo, 133,
                                                   Zone133Camera);
  }

  // event01 block 2: the shield goes to the first player at the pickup, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<em14, 1, 2, 85, shieldpickupcheck<em14>>(C, R, S, E->block2, InUnit(710),
                                                                  InUnit(709));
  }

  // event01 block 3: volume 132: wave 1401 and the first hostage with its save prompt
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(VolumeFired(S, R, 132) && Var(S, hostageenemy_ison) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, hostageenemy_ison) = 1;
      Var(S, enemiesareon) = 1;
      S->StartWave(1401);
      frame::SpawnPlacement(S, unit::em14, 711);
      WAIT_TIME(101, 1.0f);
      frame::StartProcInBackground<savehostage_new<em14>>(pending, B.save, InUnit(711),
                                                          hostagesave1, unit::em14,
                                                          HostageRescueMarker, InUnit(708));
    END_BLOCK
  }

  // event01 block 4: wave 1401 cleared: objects 733 and 734 cycle 600.0 apart
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, battleover) == 0 && frame::WavesCleared(S, 1401));
    EVENT_BLOCK(1, 4)
      Var(S, battleover) = 1;
      CYCLE_OBJECT_PAIR_STATE(733, 734, 111, 112, 113, 114, 115, 600.0f);
    END_BLOCK
  }

  // event01 block 5: player one in: the three hostages are made known to the engine as friends
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredBlock(
        S, E->block5, unit::em14,
        {{9, friendly9register}, {10, friendly10register}, {11, friendly11register}});
  }

  // event01 block 6: the hostage at object 711, friendly character 9, found dead is reported once
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block6, friendly9death, 711, 9);
  }

  // event01 block 7: the hostage at object 712, friendly character 10, found dead is reported once
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block7, friendly10death, 712, 10);
  }

  // event01 block 8: the hostage at object 713, friendly character 11, found dead is reported once
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block8, friendly11death, 713, 11);
  }

  // event01 block 9: volume 133: wave 1402 and the other two hostages with their save prompts
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(VolumeFired(S, R, 133) && Var(S, cam2_ison) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, cam2_ison) = 1;
      Var(S, currentcam) = 2;
      Var(S, enemiesareon) = 1;
      S->StartWave(1402);
      frame::SpawnPlacement(S, unit::em14, 712);
      frame::SpawnPlacement(S, unit::em14, 713);
      WAIT_TIME(184, 1.0f);
      frame::StartProcInBackground<savehostage_new<em14>>(pending, B.saves[0], InUnit(712),
                                                          hostagesave2, unit::em14,
                                                          HostageRescueMarker, InUnit(707));
      frame::StartProcInBackground<savehostage_new<em14>>(pending, B.saves[1], InUnit(713),
                                                          hostagesave3, unit::em14,
                                                          HostageRescueMarker, InUnit(706));
    END_BLOCK
  }

  // event01 block 10: after volume 134 fired, a player in it gets the entry view again, every tick
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(VolumeFired(S, R, 134));
    return VolumeCameraBody<em14, 1, 10, 196>(C, R, S, B, 0, -1, 2, unit::em14, 134,
                                              Zone134Camera);
  }

  // event01 block 11: volume 131 takes both players' shields, once
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, destroyshield) == 0 && VolumeFired(S, R, 131));
    NO_WAIT_BLOCK
      Var(S, destroyshield) = 1;
      RemoveShields(S);
    END_BLOCK
  }

  // event01 block 12: wave 1402 cleared: object 735 on, PELLOW's talk, gate may open, 736 cycles
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, dialoguecommence) == 0 && frame::WavesCleared(S, 1402));
    EVENT_BLOCK(1, 12)
      Var(S, dialoguecommence) = 1;
      WAIT_TIME(219, 15.0f);
      C->modeFlags |= ModeScriptedSequence;
      WAIT_UNTIL(222, frame::SetObjectState(S, 735, 1));
      WAIT_TIME(224, 10.0f);
      Var(S, dialogflag) = DialogueOpen;
      CALL(228, dialog_open<em14>, B.open, "em");
      DIALOGUE_WATCHER(B.watcher, "Em");
      DIALOGUE_LINE(231, B.lines[0], 214010, "vo\\dialog\\em\\PELLOW_L02_STORY_003");
      DIALOGUE_LINE(233, B.lines[1], 214020, "vo\\dialog\\em\\DORVA_L02_STORY_018");
      DIALOGUE_LINE(235, B.lines[2], 214030, "vo\\dialog\\em\\PELLOW_L02_STORY_004");
      DIALOGUE_LINE(237, B.lines[3], 214040, "vo\\dialog\\em\\KETH_L02_STORY_016");
      CALL(238, dialogwatcher_end<em14>, B.watcherEnd);
      S->ShowText(TextNone);
      WAIT_TIME(240, 5.0f);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      Var(S, dialogflag) = DialogueOver;
      Var(S, multigateopen) = GateMayOpen;
      S->FadeScreenLayer(LayerBars, 0, 30);
      CYCLE_OBJECT_STATE(736, 248, 249, 250, 600.0f);
    END_BLOCK
  }

  // event01 block 13: the co-op gate: both players in: shields go, terrain group 20 opens the way
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, multigateopen) == GateMayOpen && frame::BothPlayersInUnit(S, unit::em14));
    EVENT_BLOCK(1, 13)
      Var(S, multigateopen) = GateOpened;
      RemoveShields(S);
      WAIT_UNTIL(263, frame::SetTerrainGroupHidden(S, R, 20, 1));
    END_BLOCK
  }

  // event02 block 0: the unit's background, em7's music queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em14, 2, 0, 281>(
        C, R, S, B, mxguard1, {Channel0, "BG_EM14_01", 15, 15, 30.0f, "MX_EM7_01", 5}, musicpass1);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13>(C, R, S, &event01);
    frame::EventRunner<&event02_block0>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(em14)
