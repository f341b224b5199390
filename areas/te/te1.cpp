// te1, the opening street of chapter 6, the last chapter. Player one's arrival runs the opening:
// a news announcer over three camera cuts while three actors are placed and one walks off, the
// fist bump, the chapter banner, the arms dealer made available and four hostages set up for
// rescue. Then the story dialogue runs beside the street fight: the cameras of five volumes, the
// hostages as friends whose deaths are reported, the dealer's banter and shop, the hostage
// takers, the two execution waves, the last gunner with the ambush and the heavy, the dealer's
// unloading as the players leave, the music chain and the radio. The players walk on into te2.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;

#define TE1_VARIABLES(X)                                                                        \
  X(currentcam, 3222) X(revealcamera, 3223) X(vohandle, 3224) X(randanim1, 3225)               \
  X(statetracker1, 3226) X(interactisready, 3227) X(spokentodealer, 3228)                      \
  X(unloaddealer, 3229) X(dialogfire, 3230) X(triggerplayradiovo, 3231) X(hostagesave4, 3232) \
  X(hostagesave1, 3233) X(hostagesave2, 3234) X(hostagesave3, 3235)                            \
  X(friendly0register, 3236) X(friendly0death, 3237) X(friendly1death, 3238)                   \
  X(friendly2death, 3239) X(friendly3death, 3240) X(te1dialog, 3241) X(dealerspoken, 3242)     \
  X(spawn_hostage2, 3243) X(spawn_hostagetaker2, 3244) X(execute_hostage1, 3245)               \
  X(execute_hostage2, 3246) X(firstcombatover, 3247) X(middle_combat_isdone, 3248)             \
  X(last_gunner, 3249) X(enemy_ambush, 3250) X(heavycheck, 3251) X(mxguard01, 3252)            \
  X(mxpass1, 3253) X(mxguard02, 3254) X(mxpass2, 3255) X(mxguard03, 3256)                      \
  X(mxkillambush, 3257) X(mxpass3, 3258) X(mxguard04, 3259) X(mxpass4, 3260) X(voguard, 3261)  \
  X(g_camerastate1, 3262) X(g_camerastate2, 3263) X(shield_attach, 3264) X(breachkaput, 3265)  \
  X(rnd_vo, 3266) X(voketh, 3267) X(vodorva, 3268) X(vo_guard, 3269) X(sfxalarm, 3270)         \
  X(runonce, 3271) X(waitingonload, 3272) X(health_checked, 3273) X(play, 3274)                \
  X(killwatcher, 3275)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te1, n); }

// A play camera of the street under preset `Preset` from its position and target markers (the
// target also its third).
template <int32_t Preset>
constexpr CameraSetup StreetCamera(int32_t pos, int32_t target, int32_t param226) {
  return UnitCamera<Preset>(unit::te1, pos, target, target, param226, 60);
}

// The opening's three actors: placed as the news starts, at the second cut, and at the third,
// the last one sent off to placement 3341.
inline constexpr int32_t FirstActor = 3333;
inline constexpr int32_t SecondActor = 3334;
inline constexpr int32_t Walker = 3335;
inline constexpr int32_t WalkerDestination = 3341;
inline constexpr int32_t FistBumpMarker = 3320;
inline constexpr int32_t DealerStand = 3321;
inline constexpr int32_t Dealer = 3322;  // the use point that opens the shop
inline constexpr int32_t CycledAfterHeavy = 3323;  // to state 0, 600.0 later to state 1
inline constexpr int32_t RadioEntity = 3324;
inline constexpr int32_t RescueMarker = 3311;
inline constexpr int32_t FirstTakers[] = {3309, 3336};  // placed at volume 586
inline constexpr int32_t SecondTaker = 3337;            // placed at volume 587
inline constexpr int32_t Heavy = 3338;
inline constexpr int32_t AmbushGunner = 3310;
inline constexpr int32_t AmbushDestination = 3314;
inline constexpr int32_t FirstExecution = 110;  // the waves that come for the hostages
inline constexpr int32_t SecondExecution = 101;
inline constexpr int32_t OpeningVolume = 50;  // the music under the news, then back up
inline constexpr int32_t FullVolume = 100;
inline constexpr int32_t VolumeRamp = 30;
inline constexpr const char* DialogBank = "te";
inline constexpr const char* WatcherBank = "Te";

struct te1 {
  static constexpr frame::FixedString name = "te1";
  UNIT_VARIABLES(TE1_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<46> pending;

  // The four hostages with their save prompts and saved flags, in the order their rescues start.
  struct Hostage {
    int32_t object;
    int32_t savePrompt;
    int32_t saved;
  };
  static constexpr Hostage Rescues[] = {
      {3328, 3332, hostagesave4},
      {3325, 3329, hostagesave1},
      {3326, 3330, hostagesave2},
      {3327, 3331, hostagesave3},
  };

  static constexpr CameraSetup StreetStart = StreetCamera<22>(3342, 3343, 1);

  // The opening's camera cuts.
  using camerasix = OpeningCut<te1, "camerasix", unit::te1, 6, 22, 23, 24, 3352, 3353, 0>;
  using cameraseven = OpeningCut<te1, "cameraseven", unit::te1, 7, 35, 36, 37, 3354, 3355, 1>;
  using cameraeight = OpeningCut<te1, "cameraeight", unit::te1, 8, 49, 50, 51, 3356, 3357, 1>;

  struct Event00 {
    Word unused;
    struct {
      Word activeFlag;
      vo_only<te1>::State news;
      camerasix::State cutSix;
      float waitTimer;
      cameraseven::State cutSeven;
      cameraeight::State cutEight;
      conditionalsetcamera<te1>::State camera;
      fistbump<te1>::State fistBump;
      savehostage_new<te1>::State rescues[4];
      Word lineCursor;
    } block0;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<te1> block0;
    VolumeCameraWords<te1> block1;
    VolumeCameraWords<te1> block2;
    VolumeCameraWords<te1> block3;
    VolumeCameraWords<te1> block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    struct {
      Word activeFlag;
      DialogueStates<te1, 6> talk;
      float waitTimer;
      Word lineCursor;
    } block10;
    struct {
      Word activeFlag;
      vo_only<te1>::State banter;
      Word lineCursor;
    } block11;
    frame::TimedBlockWords block12;
    VolumeCameraWords<te1> block13;
    VolumeCameraWords<te1> block14;
    frame::BlockWords block15;
    frame::BlockWords block16;
    frame::FlagOnlyWords block17;
    frame::FlagOnlyWords block18;
    frame::BlockWords block19;
    frame::BlockWords block20;
    frame::TimedBlockWords block21;
    frame::TimedBlockWords block22;
    frame::FlagOnlyWords block23;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::FlagOnlyWords block4;
    frame::BlockWords block5;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: player one's arrival: the opening news and cuts, the fist bump, the rescues
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, revealcamera) == 0 && PlayerOneInUnit(S, unit::te1));
    EVENT_BLOCK(0, 0)
      Var(S, revealcamera) = 1;
      S->RampSoundGroup(MixerMusic, OpeningVolume, VolumeRamp);
      frame::SpawnPlacement(S, unit::te1, FirstActor);
      frame::StartProcInBackground<vo_only<te1>>(pending, B.news,
                                                 "vo\\dialog\\Te\\NEWS_ANN_L06_STORY_002",
                                                 vohandle);
      frame::StartProcInBackground<camerasix>(pending, B.cutSix);
      frame::SpawnPlacement(S, unit::te1, 3325);
      HoldForCutscene(S, PlayerOne);
      S->BeginScriptedScene();
      WAIT_TIME(85, 160.0f);
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(87, 30.0f);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      frame::SpawnPlacement(S, unit::te1, SecondActor);
      frame::StartProcInBackground<cameraseven>(pending, B.cutSeven);
      S->FadeScreenLayer(LayerBlack, 100, 10);
      WAIT_TIME(93, 40.0f);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      WAIT_TIME(95, 100.0f);
      frame::SpawnPlacement(S, unit::te1, Walker);
      WAIT_UNTIL(97, frame::MoveOrder(S, Walker, frame::MarkerOrder(unit::te1, WalkerDestination)));
      frame::StartProcInBackground<cameraeight>(pending, B.cutEight);
      WAIT_TIME(100, 100.0f);
      CALL(101, conditionalsetcamera<te1>, B.camera, 0, -1, 1, StreetStart);
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(103, fistbump<te1>, B.fistBump, InUnit(FistBumpMarker), InUnit(3358), InUnit(3359), 25,
           InUnit(3342), InUnit(3343), 25, 600, statetracker1, Var(S, randanim1));
      S->ShowChapterBanner(BannerChapterOpen, 1);
      WAIT_TIME(105, 90.0f);
      S->ShowChapterBanner(BannerChapterOpen, 0);
      WAIT_TIME(107, 60.0f);
      DEALER_SET_UP(113, 115, 117, unit::te1, DealerStand, Dealer);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(127, 1.0f);
      S->EndScriptedScene();
      Var(S, dialogfire) = 1;
      Var(S, triggerplayradiovo) = 1;
      S->RampSoundGroup(MixerMusic, FullVolume, VolumeRamp);
      for (int32_t k = 0; k < 4; ++k) {
        frame::StartProcInBackground<savehostage_new<te1>>(
            pending, B.rescues[k], InUnit(Rescues[k].object), Rescues[k].saved, unit::te1,
            RescueMarker, InUnit(Rescues[k].savePrompt));
      }
      WAIT_UNTIL(138, frame::RemoveObjectWait(S, unit::te1, FirstActor));
      WAIT_UNTIL(139, frame::RemoveObjectWait(S, unit::te1, SecondActor));
      WAIT_UNTIL(140, frame::RemoveObjectWait(S, unit::te1, Walker));
    END_BLOCK
  }

  // event01 block 0: a player in volume 585 gets the street's starting camera (state 1), every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te1, 1, 0, 158>(C, R, S, E->block0, 1, unit::te1, 585, StreetStart);
  }
  // event01 block 1: a player in volume 586 gets camera state 2 and the camera at 3344 on 3345
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te1, 1, 1, 159>(C, R, S, E->block1, 2, unit::te1, 586,
                                             StreetCamera<22>(3344, 3345, 0));
  }
  // event01 block 2: a player in volume 587 gets camera state 3 and the camera at 3346 on 3347
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te1, 1, 2, 160>(C, R, S, E->block2, 3, unit::te1, 587,
                                             StreetCamera<22>(3346, 3347, 0));
  }
  // event01 block 3: a player in volume 588 gets camera state 4 and the camera at 3348 on 3349
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te1, 1, 3, 161>(C, R, S, E->block3, 4, unit::te1, 588,
                                             StreetCamera<22>(3348, 3349, 0));
  }
  // event01 block 4: a player in volume 589 gets camera state 5 and the camera at 3350 on 3351
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te1, 1, 4, 162>(C, R, S, E->block4, 5, unit::te1, 589,
                                             StreetCamera<22>(3350, 3351, 0));
  }

  // event01 block 5: player one in: the four hostages made known to the engine as friends
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredUnderOneFlagBlock(S, E->block5, unit::te1,
                                                        friendly0register, {17, 18, 19, 20});
  }

  // event01 block 6: hostage 3325 found dead while player one is here: friend 17's death, once
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block6, unit::te1, friendly0death, 3325, 17);
  }
  // event01 block 7: hostage 3326 found dead while player one is here: friend 18's death, once
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block7, unit::te1, friendly1death, 3326, 18);
  }
  // event01 block 8: hostage 3327 found dead while player one is here: friend 19's death, once
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block8, unit::te1, friendly2death, 3327, 19);
  }
  // event01 block 9: hostage 3328 found dead while player one is here: friend 20's death, once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block9, unit::te1, friendly3death, 3328, 20);
  }

  // event01 block 10: after the opening, PELLOW, KETH and DORVA's story dialogue, then the bars go
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, dialogfire) == 1 && Var(S, te1dialog) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, te1dialog) = 1;
      CALL(241, dialog_open<te1>, B.talk.open, DialogBank);
      DIALOGUE_WATCHER(B.talk.watcher, WatcherBank);
      DIALOGUE_LINE(244, B.talk.line[0], 601010, "vo\\dialog\\te\\PELLOW_L05_STORY_007");
      DIALOGUE_LINE(246, B.talk.line[1], 601020, "vo\\dialog\\te\\KETH_L05_STORY_011");
      DIALOGUE_LINE(248, B.talk.line[2], 601030, "vo\\dialog\\te\\DORVA_L05_STORY_015");
      DIALOGUE_LINE(250, B.talk.line[3], 601040, "vo\\dialog\\te\\PELLOW_L05_STORY_008");
      DIALOGUE_LINE(252, B.talk.line[4], 601050, "vo\\dialog\\te\\KETH_L05_STORY_012");
      DIALOGUE_LINE(254, B.talk.line[5], 601060, "vo\\dialog\\te\\PELLOW_L05_STORY_009");
      CALL(255, dialogwatcher_end<te1>, B.talk.end);
      CloseDialogueScreen(S);
      WAIT_TIME(258, 5.0f);
      C->modeFlags &= ~ModeScriptedSequence;
      S->EndScriptedScene();
    END_BLOCK
  }

  // event01 block 11: volume 593: the dealer's banter, once
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(VolumeFired(S, R, 593) && Var(S, dealerspoken) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, dealerspoken) = 1;
      CALL(272, vo_only<te1>, B.banter,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT05", vohandle);
    END_BLOCK
  }

  // event01 block 12: each use of the dealer opens his shop
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 12>, 283, 285, 286>(
        C, R, S, B, Dealer, spokentodealer);
  }

  // event01 block 13: volume 585 again: the preset-25 camera at markers 3342 and 3343 (state 1)
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te1, 1, 13, 298>(C, R, S, E->block13, 1, unit::te1, 585,
                                              StreetCamera<25>(3342, 3343, 0));
  }
  // event01 block 14: volume 586 again: the preset-25 camera at markers 3344 and 3345 (state 2)
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<te1, 1, 14, 302>(C, R, S, E->block14, 2, unit::te1, 586,
                                              StreetCamera<25>(3344, 3345, 0));
  }

  // event01 block 15: volume 586 brings the first two hostage takers
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, spawn_hostage2) == 0 && VolumeFired(S, R, 586));
    EVENT_BLOCK(1, 15)
      Var(S, spawn_hostage2) = 1;
      for (int32_t taker : FirstTakers) frame::SpawnPlacement(S, unit::te1, taker);
    END_BLOCK
  }

  // event01 block 16: volume 587 brings the second hostage taker
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, spawn_hostagetaker2) == 0 && VolumeFired(S, R, 587));
    EVENT_BLOCK(1, 16)
      Var(S, spawn_hostagetaker2) = 1;
      frame::SpawnPlacement(S, unit::te1, SecondTaker);
    END_BLOCK
  }

  // event01 block 17: volume 591 starts wave 110, the first that comes to execute the hostages
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, execute_hostage1) == 0 && VolumeFired(S, R, 591));
    NO_WAIT_BLOCK
      Var(S, execute_hostage1) = 1;
      S->StartWave(FirstExecution);
    END_BLOCK
  }
  // event01 block 18: volume 590 starts wave 101, the second that comes for the hostages, once
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, execute_hostage2) == 0 && VolumeFired(S, R, 590));
    NO_WAIT_BLOCK
      Var(S, execute_hostage2) = 1;
      S->StartWave(SecondExecution);
    END_BLOCK
  }

  // event01 block 19: the first takers down and the first execution wave cleared: group 7 goes
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Var(S, firstcombatover) == 0 && DeadOrGone(S, FirstTakers[0]) &&
            DeadOrGone(S, FirstTakers[1]) && frame::WaveClearedExactly(S, FirstExecution));
    EVENT_BLOCK(1, 19)
      Var(S, firstcombatover) = 1;
      WAIT_UNTIL(359, frame::SetTerrainGroupHidden(S, R, 7, 1));
    END_BLOCK
  }

  // event01 block 20: the second execution wave cleared and its taker down: group 5 goes
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(Var(S, middle_combat_isdone) == 0 && frame::WaveClearedExactly(S, SecondExecution) &&
            DeadOrGone(S, SecondTaker));
    EVENT_BLOCK(1, 20)
      Var(S, middle_combat_isdone) = 1;
      WAIT_UNTIL(371, frame::SetTerrainGroupHidden(S, R, 5, 1));
    END_BLOCK
  }

  // event01 block 21: volume 588 brings the heavy, then the gunner whose run starts the ambush
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(Var(S, last_gunner) == 0 && VolumeFired(S, R, 588));
    EVENT_BLOCK(1, 21)
      Var(S, last_gunner) = 1;
      frame::SpawnPlacement(S, unit::te1, Heavy);
      WAIT_TIME(386, 45.0f);
      frame::SpawnPlacement(S, unit::te1, AmbushGunner);
      WAIT_TIME(388, 1.0f);
      WAIT_UNTIL(389, frame::MoveOrder(S, AmbushGunner,
                                       frame::MarkerOrder(unit::te1, AmbushDestination, 2)));
      Var(S, enemy_ambush) = 1;
    END_BLOCK
  }

  // event01 block 22: the gunner and the heavy down: group 6 goes and object 3323 cycles over 600.0
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(Var(S, heavycheck) == 0 && DeadOrGone(S, AmbushGunner) && DeadOrGone(S, Heavy));
    EVENT_BLOCK(1, 22)
      Var(S, heavycheck) = 1;
      WAIT_UNTIL(400, frame::SetTerrainGroupHidden(S, R, 6, 1));
      CYCLE_OBJECT_STATE(CycledAfterHeavy, 401, 402, 403, 600.0f);
    END_BLOCK
  }

  // event01 block 23: the players in volume 584, leaving: the dealer closes
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block23;
    TRIGGER(frame::VolumeOccupied(S, R, 584) && Var(S, unloaddealer) == 0);
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
    END_BLOCK
  }

  // event02 block 0: with the opening begun, its music, the street's background queued after
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, revealcamera) == 1 && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te1, 2, 0, 433>(
        C, R, S, B, mxguard01, {Channel0, "MX_TE1_01", 5, 15, 150.0f, "BG_TE1_01", 30}, mxpass1);
  }

  // event02 block 1: the opening music over: the background, the fight music queued after
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te1, 2, 1, 447>(
        C, R, S, B, mxguard02, {Channel1, "BG_TE1_01", 30, 15, 30.0f, "MX_TE1_02", 5}, mxpass2);
  }

  // event02 block 2: the ambush started: the fight music, the background queued after it
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, enemy_ambush) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1 &&
            Var(S, mxkillambush) == 0);
    return frame::MusicChainBody<te1, 2, 2, 463, 465>(
        C, R, S, B, mxguard03, {Channel0, "MX_TE1_02", 5, 15, 30.0f, "BG_TE1_01", 5}, 120.0f,
        mxpass3);
  }

  // event02 block 3: the fight music over, or the gunner down: back to the street's background
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard04) == 0 &&
            Var(S, mxpass3) == 1);
    TRIGGER(DeadOrGone(S, AmbushGunner) && Var(S, mxguard04) == 0 && Var(S, mxpass3) == 1);
    return frame::MusicChainBody<te1, 2, 3, 483>(
        C, R, S, B, mxguard04, {Channel1, "BG_TE1_01", 30, 60, 60.0f, "BG_TE1_01", 30}, mxpass4);
  }

  // event02 block 4: volume 594 before the ambush: the background queued instead, again every tick
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(VolumeFired(S, R, 594) && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    NO_WAIT_BLOCK
      frame::QueueMusic(S, "BG_TE1_01", Channel0, 30);
      Var(S, mxkillambush) = 1;
    END_BLOCK
  }

  // event02 block 5: after the opening, the radio plays from its emitter
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, triggerplayradiovo) == 1 && Var(S, voguard) == 0);
    EVENT_BLOCK(2, 5)
      Var(S, voguard) = 1;
      WAIT_UNTIL(512, frame::PlayEntitySound(S, R, RadioEntity));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19,
                       &event01_block20, &event01_block21, &event01_block22, &event01_block23>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(te1)
