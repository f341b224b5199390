// su11, the last unit of chapter 1: the players arrive from su10 through a black wipe into a
// fight with three opening enemies and four waves; volume 766 blows the way open for the heavy,
// whose death ends the chapter's fight with the boss report, cash, the fist bump, the chapter
// banner and a closing talk. Volume 769, once the heavy is dead, fades out to the "chapterstats"
// screen. Money pickups 5 and 6, a power-up, signal cameras, fire sounds and music throughout.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::Var;

#define SU11_VARIABLES(X)                                                                       \
  X(su11unitsetup, 4026) X(ani_money_high01_register, 4027) X(ani_money_high01_pickup, 4028)    \
  X(ani_money_med02_register, 4029) X(ani_money_med02_pickup, 4030) X(banterfinished, 4031)     \
  X(vohandle, 4032) X(flankergo, 4033) X(fight2end, 4034) X(firstgunnersgo, 4035)               \
  X(allclear, 4036) X(explode, 4037) X(cam2activated, 4038) X(inposition1, 4039)                \
  X(heavydialoggo, 4040) X(heavydialogfinished, 4041) X(enable_fistbump, 4042)                  \
  X(triggermusicend, 4043) X(triggermusicbumper, 4044) X(randanim1, 4045)                       \
  X(statetracker1, 4046) X(warp_to_em1, 4047) X(powerup1, 4048) X(powerup_tutorial, 4049)       \
  X(mxguard01, 4050) X(mxpass1, 4051) X(mxguard02, 4052) X(mxpass2, 4053) X(mxguard03, 4054)    \
  X(mxpass3, 4055) X(mxguard04, 4056) X(mxpass4, 4057) X(fireguard, 4058)                       \
  X(g_camerastate1, 4059) X(g_camerastate2, 4060) X(shield_attach, 4061) X(breachkaput, 4062)   \
  X(rnd_vo, 4063) X(voketh, 4064) X(vodorva, 4065) X(vo_guard, 4066) X(sfxalarm, 4067)          \
  X(runonce, 4068) X(waitingonload, 4069) X(health_checked, 4070) X(play, 4071)                 \
  X(killwatcher, 4072)

inline constexpr int32_t Heavy = 4093;
inline constexpr int32_t SoundGroupSix = 6;     // lowered with the music under the banter
inline constexpr float PositionReach = 300.0f;  // the heavy is at its mark within this
inline constexpr int32_t HeavyArrivalAnimation = 7;
inline constexpr int32_t HeavyAiFights = 0;  // MsgSetAiMode: the heavy fights on its own
inline constexpr float BossReward = 10000.0f;

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::su11, n); }

struct su11 {
  static constexpr frame::FixedString name = "su11";
  UNIT_VARIABLES(SU11_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<36> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::su11, 4129, 4132, 4130, 1, 60);
  static constexpr CameraSetup CourtyardCamera = UnitCamera(unit::su11, 4135, 4138, 4136, 0, 60);
  static constexpr CameraSetup HeavyCamera = UnitCamera(unit::su11, 4139, 4140, 4140, 1, 60);

  struct Event00 {
    Word unused;
    EntryCameraWords<su11> block0;
    struct {
      Word activeFlag;
      warplaggingplayertounitmarker<su11>::State pullIn;
      level_transition<su11>::State arrival;
      Word lineCursor;
    } block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<su11> block0;
    VolumeCameraWords<su11> block1;
    struct {
      Word activeFlag;
      vo_only<su11>::State lines[6];
      Word lineCursor;
    } block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::FlagOnlyWords block5;
    frame::TimedBlockWords block6;
    frame::TimedBlockWords block7;
    struct {
      Word activeFlag;
      sync_lagging_player<su11>::State sync;
      g_letterboxrevealinit<su11>::State reveal;
      float waitTimer;
      Word lineCursor;
    } block8;
    struct {
      Word activeFlag;
      hint_present<su11>::State hint;
      letterbox_end<su11>::State letterboxEnd;
      float waitTimer;
      Word lineCursor;
    } block9;
    struct {
      Word activeFlag;
      vo_only<su11>::State lines[2];
      Word lineCursor;
    } block10;
    struct {
      Word activeFlag;
      hint_present<su11>::State hint;
      float waitTimer;
      fistbump_nosmooth<su11>::State fistBump;
      dialog_open<su11>::State open;
      Proc_DialogWatcher_Start<su11>::State watcher;
      dialog_present_nobutton<su11>::State lines[3];
      dialogwatcher_end<su11>::State watcherEnd;
      Word lineCursor;
    } block11;
    frame::TimedBlockWords block12;
    MonitorCallWords<activatepowerupcheck<su11>> block13;
    HintWords<su11> block14;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::BlockWords block3;
    frame::BlockWords block4;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // The music and the ambience lowered under a talk (50 and 70) and back to full.
  static void LowerSoundForTalk(HostServices* S) {
    S->RampSoundGroup(MixerMusic, 50, 30);
    S->RampSoundGroup(SoundGroupSix, 70, 30);
  }
  static void RestoreSoundAfterTalk(HostServices* S) {
    S->RampSoundGroup(MixerMusic, 100, 30);
    S->RampSoundGroup(SoundGroupSix, 100, 30);
  }

  // The heavy has reached its mark: placement 4106 and the heavy both there, within reach on
  // every axis.
  static bool HeavyInPosition(HostServices* S) {
    Placement* mark = S->FindPlacement(unit::su11, 4106);
    if (mark == nullptr) return false;
    GameObject* o = S->FindObject(Heavy);
    return o != nullptr && frame::ProximityBox(S, mark->position, o->position, PositionReach,
                                               PositionReach, PositionReach);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<su11, 0, 0, 31>(C, R, S, E->block0, unit::su11, EntryCamera);
  }

  // event00 block 1: the first player in: walls hidden, the screen back, the first enemies sent
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, su11unitsetup) == 0 && AnyPlayerInUnit(S, unit::su11));
    EVENT_BLOCK(0, 1)
      Var(S, su11unitsetup) = 1;
      // The money flags are cleared first, before any registration, so each pickup counts once.
      Var(S, ani_money_high01_register) = 0;
      Var(S, ani_money_high01_pickup) = 0;
      Var(S, ani_money_med02_register) = 0;
      Var(S, ani_money_med02_pickup) = 0;
      WAIT_UNTIL(57, frame::SetTerrainGroupHidden(S, R, 11, 1));
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, 32, 1));
      CALL(60, warplaggingplayertounitmarker<su11>, B.pullIn, unit::su11, InUnit(4127));
      CALL(61, level_transition<su11>, B.arrival);
      frame::SpawnPlacement(S, unit::su11, 4095);
      WAIT_UNTIL(63, frame::MoveOrder(S, 4095, unit::su11, 4108));
      frame::SpawnPlacement(S, unit::su11, 4096);
      WAIT_UNTIL(66, frame::MoveOrder(S, 4096, unit::su11, 4097));
      frame::SpawnPlacement(S, unit::su11, 4094);
      S->StartWave(1103);
    END_BLOCK
  }

  // event00 block 2: money pickups 5 and 6 registered once player one is in
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    return frame::PickupsRegisteredBlock(
        S, E->block2, unit::su11, {{5, ani_money_high01_register}, {6, ani_money_med02_register}});
  }

  // event00 block 3: the large money object is gone, so pickup 5 was collected
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    return frame::PickupCollectedBlock(S, E->block3, ani_money_high01_pickup, 4122, 5);
  }

  // event00 block 4: the medium money object is gone, so pickup 6 was collected
  static int32_t event00_block4(SCRIPT_ARGS, Event00* E) {
    return frame::PickupCollectedBlock(S, E->block4, ani_money_med02_pickup, 4124, 6);
  }

  // event01 block 0: a player's courtyard camera at volume 768
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su11, 1, 0, 135>(C, R, S, E->block0, 3, unit::su11, 768,
                                              CourtyardCamera);
  }

  // event01 block 1: a player's camera on the heavy's approach at volume 766
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<su11, 1, 1, 137>(C, R, S, E->block1, 4, unit::su11, 766, HeavyCamera);
  }

  // event01 block 2: DORVA and KETH's banter as player one walks in
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, banterfinished) == 0 && PlayerOneInUnit(S, unit::su11));
    EVENT_BLOCK(1, 2)
      Var(S, banterfinished) = 1;
      LowerSoundForTalk(S);
      CALL(150, vo_only<su11>, B.lines[0], "vo\\dialog\\Banter\\DORVA_L01_AMBIENT_001", vohandle);
      CALL(151, vo_only<su11>, B.lines[1], "vo\\dialog\\Banter\\KETH_L01_AMBIENT_001", vohandle);
      CALL(152, vo_only<su11>, B.lines[2], "vo\\dialog\\Banter\\DORVA_L01_AMBIENT_002", vohandle);
      CALL(153, vo_only<su11>, B.lines[3], "vo\\dialog\\Banter\\KETH_L01_AMBIENT_002", vohandle);
      CALL(154, vo_only<su11>, B.lines[4], "vo\\dialog\\Banter\\DORVA_L01_AMBIENT_003", vohandle);
      CALL(155, vo_only<su11>, B.lines[5], "vo\\dialog\\Banter\\KETH_L01_AMBIENT_003", vohandle);
      RestoreSoundAfterTalk(S);
    END_BLOCK
  }

  // event01 block 3: enemy 4094 dead: the flankers come 20.0 later
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(DeadOrGone(S, 4094) && Var(S, flankergo) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, flankergo) = 1;
      WAIT_TIME(177, 20.0f);
      S->StartWave(1102);
    END_BLOCK
  }

  // event01 block 4: enemies 4095 and 4096 dead: group 40 goes and object 4118 cycles
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(DeadOrGone(S, 4095) && DeadOrGone(S, 4096) && Var(S, fight2end) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, fight2end) = 1;
      WAIT_UNTIL(191, frame::SetTerrainGroupHidden(S, R, 40, 1));
      CYCLE_OBJECT_STATE(4118, 194, 195, 196, 600.0f);
    END_BLOCK
  }

  // event01 block 5: would cut the line in vohandle; nothing arms it
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    NO_WAIT_BLOCK
      StopLine<su11>(S, vohandle);
    END_BLOCK
  }

  // event01 block 6: volume 765: the gunners, and wave 1104 40.0 later
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(frame::VolumeFired(S, R, 765) && Var(S, firstgunnersgo) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, firstgunnersgo) = 1;
      S->StartWave(1101);
      WAIT_TIME(211, 40.0f);
      S->StartWave(1104);
    END_BLOCK
  }

  // event01 block 7: waves 1101, 1102 and 1104 cleared: group 41 goes and object 4119 cycles
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(frame::WavesCleared(S, 1101, 1102, 1104) && Var(S, allclear) == 0);
    EVENT_BLOCK(1, 7)
      Var(S, allclear) = 1;
      WAIT_UNTIL(227, frame::SetTerrainGroupHidden(S, R, 41, 1));
      CYCLE_OBJECT_STATE(4119, 228, 229, 230, 600.0f);
    END_BLOCK
  }

  // event01 block 8: volume 766: under a letterbox the wall blows and the heavy comes through
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(frame::VolumeFired(S, R, 766) && Var(S, explode) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, explode) = 1;
      Var(S, cam2activated) = 1;
      CALL(245, sync_lagging_player<su11>, B.sync, unit::su11);
      S->SetRevealMode(1);
      CALL(247, g_letterboxrevealinit<su11>, B.reveal, InUnit(4133), InUnit(4134), 24);
      WAIT_TIME(249, 10.0f);
      WAIT_UNTIL(251, frame::SetObjectState(S, 4116, 0));
      WAIT_TIME(253, 15.0f);
      WAIT_UNTIL(254, frame::SetTerrainGroupHidden(S, R, 10, 1));
      WAIT_UNTIL(255, frame::SetTerrainGroupHidden(S, R, 11, 0));
      WAIT_UNTIL(256, frame::SetTerrainGroupHidden(S, R, 32, 0));
      frame::SpawnPlacement(S, unit::su11, Heavy);
      WAIT_TIME(259, 35.0f);
      WAIT_UNTIL(261, frame::MoveOrder(S, Heavy, unit::su11, 4107));
    END_BLOCK
  }

  // event01 block 9: the heavy at its mark: hint 11110, the letterbox ends, the heavy fights
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(HeavyInPosition(S) && Var(S, inposition1) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, inposition1) = 1;
      WAIT_UNTIL(270, frame::ObjectTurnsInPlace(S, Heavy, TurnFacing(HeavyArrivalAnimation, 5)));
      WAIT_UNTIL(271, frame::ObjectIdle(S, Heavy));
      S->OpenScreen("Rt");
      CALL(274, hint_present<su11>, B.hint, 11110);
      S->ShowText(TextNone);
      WAIT_UNTIL(276, frame::SendToObject(S, Heavy, MsgSetAiMode, HeavyAiFights));
      frame::StartProcInBackground<letterbox_end<su11>>(pending, B.letterboxEnd);
      S->SetRevealMode(0);
      WAIT_TIME(279, 120.0f);
      Var(S, heavydialoggo) = 1;
    END_BLOCK
  }

  // event01 block 10: DORVA and KETH on the heavy while it still lives
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, heavydialogfinished) == 0 && Var(S, heavydialoggo) == 1 &&
            !DeadOrGone(S, Heavy));
    EVENT_BLOCK(1, 10)
      LowerSoundForTalk(S);
      CALL(291, vo_only<su11>, B.lines[0], "vo\\dialog\\Su\\DORVA_L01_OBJ_037", vohandle);
      CALL(292, vo_only<su11>, B.lines[1], "vo\\dialog\\Su\\KETH_L01_OBJ_050", vohandle);
      RestoreSoundAfterTalk(S);
      Var(S, heavydialogfinished) = 1;
    END_BLOCK
  }

  // event01 block 11: the heavy dead: the chapter's end, hint, reward, fist bump, closing talk
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(DeadOrGone(S, Heavy) && Var(S, enable_fistbump) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, enable_fistbump) = 1;
      Var(S, triggermusicend) = 1;
      S->ReportGameEvent(EventBossDestroyed);
      S->ReportChapterEnd(ChapterSu);
      S->ShowText(TextNone);
      CALL(319, hint_present<su11>, B.hint, 8013);
      AwardCashToBoth(S, CashObjective, BossReward);
      WAIT_TIME(321, 45.0f);
      S->BeginScriptedScene();
      Var(S, triggermusicbumper) = 1;
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(329, fistbump_nosmooth<su11>, B.fistBump, InUnit(4120), InUnit(4141), InUnit(4142), 25,
           InUnit(4139), InUnit(4140), 25, 600, statetracker1, Var(S, randanim1));
      S->ShowChapterBanner(BannerChapterEnd, 1);
      WAIT_TIME(331, 90.0f);
      S->ShowChapterBanner(BannerChapterEnd, 0);
      CALL(337, dialog_open<su11>, B.open, "Rt");
      DIALOGUE_WATCHER(B.watcher, "Rt");
      S->RampSoundGroup(MixerMusic, 50, 30);
      DIALOGUE_LINE(342, B.lines[0], 111030, "vo\\dialog\\Su\\KETH_L01_OBJ_031");
      DIALOGUE_LINE(343, B.lines[1], 111040, "vo\\dialog\\Su\\PELLOW_L01_OBJ_004");
      DIALOGUE_LINE(344, B.lines[2], 111050, "vo\\dialog\\Su\\DORVA_L01_OBJ_036");
      CALL(345, dialogwatcher_end<su11>, B.watcherEnd);
      S->RampSoundGroup(MixerMusic, 100, 30);
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 0, 30);
      S->EndScriptedScene();
      S->ReportGameEvent(0);
      WAIT_TIME(357, 45.0f);
      CYCLE_OBJECT_STATE(4117, 365, 366, 367, 600.0f);
    END_BLOCK
  }

  // event01 block 12: the heavy dead and volume 769 reached: black fade, chapter statistics
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(DeadOrGone(S, Heavy) && frame::VolumeFired(S, R, 769) && Var(S, warp_to_em1) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, warp_to_em1) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 30);
      WAIT_TIME(383, 10.0f);
      S->OpenScreen("chapterstats");
    END_BLOCK
  }

  // event01 block 13: the power-up at object 4125, polled every tick
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<su11, 1, 13, 392, activatepowerupcheck<su11>>(
        C, R, S, E->block13, InUnit(4125), powerup1, 0, "0", 0, 30);
  }

  // event01 block 14: player one near the power-up for the first time: its hint
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(NearPickup(S, InUnit(4125), PlayerOne) && Var(S, powerup_tutorial) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, powerup_tutorial) = 1;
      S->OpenScreen("Rt");
      CALL(410, hint_present<su11>, B.hint, 11111);
      S->ShowText(TextNone);
    END_BLOCK
  }

  // event02 block 0: the fight music on channel 1, the background queued on channel 0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<su11, 2, 0, 429>(
        C, R, S, B, mxguard01, {Channel1, "MX_SU6_01", 30, 45, 45.0f, "BG_SU7_01", 60}, mxpass1);
  }

  // event02 block 1: the fight over: the background back, the chapter's closing track queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<su11, 2, 1, 443>(
        C, R, S, B, mxguard02, {Channel0, "BG_SU7_01", 60, 90, 90.0f, "MX_SU11_01", 5}, mxpass2);
  }

  // event02 block 2: the fist bump: the closing track comes up, the background queued after it
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicbumper) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    EVENT_BLOCK(2, 2)
      S->RampSoundGroup(MixerMusic, 150, 5);
      Var(S, mxguard03) = 1;
      MUSIC_CHAIN_STEP(458, Channel1, "MX_SU11_01", 5, 45, 45.0f, "BG_SU7_01", 5);
      WAIT_TIME(460, 120.0f);
      Var(S, mxpass3) = 1;
    END_BLOCK
  }

  // event02 block 3: the closing track over: the background alone, at full volume
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, mxguard04) == 0 &&
            Var(S, mxpass3) == 1);
    EVENT_BLOCK(2, 3)
      S->RampSoundGroup(MixerMusic, 100, 30);
      Var(S, mxguard04) = 1;
      frame::PlayMusic(S, Channel0, "BG_SU7_01", 5);
      frame::StopMusic(S, Channel1, 1);
      Var(S, mxpass4) = 1;
    END_BLOCK
  }

  // event02 block 4: the fires of emitters 4104 and 4105 start with the unit's sound set-up
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, fireguard) == 0);
    EVENT_BLOCK(2, 4)
      Var(S, fireguard) = 1;
      WAIT_UNTIL(488, frame::PlayEntitySound(S, R, 4104));
      WAIT_UNTIL(489, frame::PlayEntitySound(S, R, 4105));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3,
                       &event00_block4>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(su11)
