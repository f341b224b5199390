// zo1, chapter 3: the opening street. Player one's arrival runs the chapter's opening (a reveal,
// three lines of PELLOW and DORVA, the fist bump, the chapter banner) while the arms dealer opens
// his shop. Volume 142 stages the armoured vehicles' arrival (a first vehicle along its path,
// three patrollers walking past, a second vehicle driven to its place) and closes the dealer;
// DORVA remarks on it later. The second vehicle's or object 831's destruction brings the first
// fight, volume 144 the second, which shows zo2 again; the players walk on into zo2.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/fistbump.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::PlayerOneInUnit;
using frame::Var;

#define ZO1_VARIABLES(X)                                                                        \
  X(triggermusicreveal, 947) X(apc_despawned, 948) X(revealoutro, 949) X(music_introend, 950)  \
  X(unitstart, 951) X(interactisready, 952) X(spokentodealer, 953) X(unloaddealer, 954)        \
  X(optimized, 955) X(ani_money_register, 956) X(ani_money_low01_pickup, 957) X(powerup, 958) \
  X(zo1cameraintro, 959) X(vohandle, 960) X(randanim1, 961) X(statetracker1, 962)             \
  X(triggermusicsouend, 963) X(spawnedapc, 964) X(apcdialog, 965) X(reinforce_1, 966)         \
  X(combat1_isdone, 967) X(combat2_ison, 968) X(combat2_isdone, 969) X(musicpass5, 970)       \
  X(musicguard05, 971) X(musicpass6, 972) X(musicguard04, 973) X(musicpass1, 974)             \
  X(musicguard03, 975) X(musicpass2, 976) X(musicpass3, 977) X(music_guard01, 978)            \
  X(musicpass4, 979) X(music_guard02, 980) X(g_camerastate1, 981) X(g_camerastate2, 982)      \
  X(shield_attach, 983) X(breachkaput, 984) X(rnd_vo, 985) X(voketh, 986) X(vodorva, 987)     \
  X(vo_guard, 988) X(sfxalarm, 989) X(runonce, 990) X(waitingonload, 991)                     \
  X(health_checked, 992) X(play, 993) X(killwatcher, 994)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::zo1, n); }

struct zo1 {
  static constexpr frame::FixedString name = "zo1";
  UNIT_VARIABLES(ZO1_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<40> pending;

  static constexpr int32_t DealerStand = 841;
  static constexpr int32_t Dealer = 842;  // the one the players use
  static constexpr int32_t FistBumpMarker = 843;
  static constexpr int32_t MoneyObject = 838;
  static constexpr int32_t PowerUp = 839;
  static constexpr int32_t FirstVehicle = 837;
  static constexpr int32_t SecondVehicle = 830;
  static constexpr int32_t FirstFightObject = 831;  // destroyed, it too brings the first fight
  static constexpr int32_t Patrollers[] = {832, 834, 835};
  static constexpr int32_t PatrolDestination = 808;
  static constexpr int32_t PatrolRemoval = 823;  // the centre of the patrollers' removal box
  static constexpr int32_t VehicleDestinations[] = {810, 811};
  static constexpr int32_t VehicleArrival = 822;  // the centre of its arrival box
  static constexpr float VehicleArrivalReach = 400.0f;
  static constexpr int32_t IntroMixerGroup = 47;
  static constexpr int32_t VehicleOnPath = 1;  // MsgSetObjectState: the first vehicle drives off
  static constexpr int32_t VehiclePathDone = 2;
  static constexpr int32_t DealerOffered = 2;
  static constexpr const char* DialogBank = "zo";
  static constexpr const char* WatcherBank = "Zo";

  // The players' play cameras: camera state 1 (the street's start) and 2 (volume 142).
  static constexpr CameraSetup StartCamera = {InUnit(863), InUnit(864), InUnit(864), 22, 600, 1,
                                              0};
  static constexpr CameraSetup Volume142Camera = {InUnit(865), InUnit(866), InUnit(868), 24, 600,
                                                  0, 15};
  static constexpr CameraSetup IntroEndCamera = {InUnit(865), InUnit(866), InUnit(867), 24, 600,
                                                 1, 0};
  static constexpr CameraSetup Volume143Camera = {InUnit(869), InUnit(870), InUnit(870), 22, 10,
                                                  1, 0};
  static constexpr CameraSetup FightOverCamera = {InUnit(875), InUnit(876), InUnit(876), 22, 10,
                                                  0, 30};

  // One patroller of the vehicles' arrival: spawned and sent down the street, removed once he
  // is in the box around marker 823. Each start raises mixer group 47.
  struct patrol_intro {
    using U = zo1;
    static constexpr frame::FixedString procName = "patrol_intro";
    static constexpr bool entryBlock = true;
    struct Params {
      Word patroller;
    };
    struct State {
      Word runningFlag;
      frame::BlockWords block0;
      frame::BlockWords block1;
      Params params;
    };
    static_assert(sizeof(State) == (1 + 2 + 2 + 1) * 4);

    // The patroller stands within 300 of the marker across, 600 along and 300 up.
    static bool InRemovalBox(HostServices* S, int32_t patroller) {
      GameObject* o = S->FindObject(patroller);
      if (o == nullptr) return false;
      Placement* centre = S->FindPlacement(unit::zo1, PatrolRemoval);
      return centre != nullptr &&
             frame::ProximityBox(S, o->position, centre->position, 300.0f, 600.0f, 300.0f);
    }
    // block 0: the music cue's flag, the patroller spawned and sent towards marker 808
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Word patroller = P->params.patroller;
      PROC_BLOCK(0)
        S->RampSoundGroup(IntroMixerGroup, 150, 15);
        Var(S, triggermusicreveal) = 1;
        frame::SpawnPlacement(S, patroller);
        WAIT_UNTIL(29, frame::MoveOrder(S, frame::RefObject(patroller), unit::zo1,
                                        PatrolDestination));
      END_BLOCK
    }
    // block 1: at the end of the street the patroller is taken away; the procedure ends
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      TRIGGER(InRemovalBox(S, frame::RefObject(P->params.patroller)));
      PROC_BLOCK(1)
        WAIT_UNTIL(35, frame::RemoveObjectWait(S, P->params.patroller));
      END_PROC_BLOCK(P, P->block0, P->block1)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
    }
  };

  // The armoured vehicles' arrival under a letterbox camera: the first vehicle drives its path
  // while three patrollers walk past; at its end it is replaced by the second, which is driven
  // to its place; there the bars go, the players' cameras come back and the engine hears that
  // the intro is over.
  struct apc_intro {
    using U = zo1;
    static constexpr frame::FixedString procName = "apc_intro";
    static constexpr bool entryBlock = true;
    struct State {
      Word runningFlag;
      struct {
        Word activeFlag;
        float waitTimer;
        g_letterboxrevealinit<zo1>::State reveal;
        patrol_intro::State patrol[3];
        Word lineCursor;
      } block0;
      frame::TimedBlockWords block1;
      struct {
        Word activeFlag;
        float waitTimer;
        letterbox_end<zo1>::State barsOut;
        conditionalsetcamera<zo1>::State startCamera;
        conditionalsetcamera<zo1>::State volumeCamera;
        Word lineCursor;
      } block2;
    };
    static_assert(sizeof(State) == (1 + (2 + 6 + 3 * 6 + 1) + 3 + (2 + 2 + 2 * 38 + 1)) * 4);

    // block 0: the first vehicle set on its path under the reveal camera, then three patrollers
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      PROC_BLOCK(0)
        S->SetIntroFinished(0);
        WAIT_TIME(47, 30.0f);
        frame::SpawnPlacement(S, unit::zo1, FirstVehicle);
        WAIT_TIME(49, 1.0f);
        WAIT_UNTIL(50, frame::SetObjectState(S, FirstVehicle, VehicleOnPath));
        WAIT_TIME(51, 1.0f);
        CALL(52, g_letterboxrevealinit<zo1>, B.reveal, InUnit(871), InUnit(872), 24);
        WAIT_TIME(53, 15.0f);
        frame::StartProcInBackground<patrol_intro>(pending, B.patrol[0], InUnit(Patrollers[0]));
        WAIT_TIME(56, 2.0f);
        WAIT_TIME(59, 2.0f);
        frame::StartProcInBackground<patrol_intro>(pending, B.patrol[1], InUnit(Patrollers[1]));
        WAIT_TIME(62, 2.0f);
        frame::StartProcInBackground<patrol_intro>(pending, B.patrol[2], InUnit(Patrollers[2]));
        WAIT_TIME(65, 1.0f);
      END_BLOCK
    }
    // block 1: the first vehicle at its path's end taken away; the second spawned and sent on
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      GameObject* vehicle;
      TRIGGER(frame::ObjectAttributeIs(S, FirstVehicle, AttrScriptedState, VehiclePathDone) &&
              Var(S, apc_despawned) == 0);
      PROC_BLOCK(1)
        Var(S, apc_despawned) = 1;
        WAIT_UNTIL(75, frame::RemoveObjectWait(S, unit::zo1, FirstVehicle));
        WAIT_TIME(76, 15.0f);
        frame::SpawnPlacement(S, unit::zo1, SecondVehicle);
        WAIT_TIME(79, 1.0f);
        WAIT_FOR(80, vehicle = S->FindObject(SecondVehicle));
        frame::SendMoveOrder(S, vehicle, unit::zo1, VehicleDestinations[0]);
        frame::SendMoveOrder(S, vehicle, unit::zo1, VehicleDestinations[1]);
      END_BLOCK
    }
    // block 2: the second vehicle in place: 45.0 later the bars go, cameras back, the intro ends
    static int32_t block2(SCRIPT_ARGS, State* P) {
      auto& B = P->block2;
      TRIGGER(Var(S, apc_despawned) == 1 &&
              frame::ObjectNearPlacement(S, SecondVehicle, unit::zo1, VehicleArrival,
                                         VehicleArrivalReach) &&
              Var(S, revealoutro) == 0);
      PROC_BLOCK(2)
        Var(S, revealoutro) = 1;
        WAIT_TIME(92, 45.0f);
        CALL(95, letterbox_end<zo1>, B.barsOut);
        CALL(96, conditionalsetcamera<zo1>, B.startCamera, 1, 1, 1, StartCamera);
        CALL(97, conditionalsetcamera<zo1>, B.volumeCamera, 2, 2, 2, IntroEndCamera);
        S->RampSoundGroup(IntroMixerGroup, 100, 15);
        Var(S, music_introend) = 1;
        S->SetIntroFinished(1);
      END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
    }
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<zo1> block0;
    frame::TimedBlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    MonitorCallWords<activatepowerupcheck<zo1>> block3;
    struct {
      Word activeFlag;
      g_letterboxrevealinit<zo1>::State reveal;
      float waitTimer;
      dialog_open<zo1>::State open;
      Proc_DialogWatcher_Start<zo1>::State watcher;
      vo_only<zo1>::State line[3];
      dialogwatcher_end<zo1>::State watcherEnd;
      conditionalsetcamera<zo1>::State camera;
      fistbump<zo1>::State fistBump;
      Word lineCursor;
    } block4;
    frame::TimedBlockWords block5;
    VolumeCameraWords<zo1> block6;
    struct {
      Word activeFlag;
      apc_intro::State intro;
    } block7;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present_casual<zo1>::State remark;
      Word lineCursor;
    } block8;
    VolumeCameraWords<zo1> block9;
    frame::TimedBlockWords block10;
    frame::BlockWords block11;
    frame::BlockWords block12;
    struct {
      Word activeFlag;
      conditionalsetcamera<zo1>::State camera;
      float waitTimer;
      Word lineCursor;
    } block13;
    frame::FlagOnlyWords block14;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<zo1, 0, 0, 115>(C, R, S, E->block0, unit::zo1, StartCamera);
  }

  // event00 block 1: player one's arrival opens the arms dealer and spawns his two placements
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, unitstart) == 0 && PlayerOneInUnit(S, unit::zo1));
    EVENT_BLOCK(0, 1)
      DEALER_SET_UP(127, 129, 131, unit::zo1, DealerStand, Dealer);
      Var(S, unitstart) = 1;
    END_BLOCK
  }

  // event01 block 0: with both players here, zo2 is hidden once its record is there
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::zo1) &&
            Var(S, optimized) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(163, frame::SetUnitHidden(S, unit::zo2, 1));
      Var(S, optimized) = 1;
    END_BLOCK
  }

  // event01 block 1: money pickup 0 registered once player one is in
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block1, unit::zo1, {{0, ani_money_register}});
  }

  // event01 block 2: the pickup's object is gone, so it was collected
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block2, ani_money_low01_pickup, MoneyObject, 0);
  }

  // event01 block 3: the power-up, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<zo1, 1, 3, 201, activatepowerupcheck<zo1>>(
        C, R, S, E->block3, InUnit(PowerUp), powerup, 0, "0", 0, 30);
  }

  // event01 block 4: player one's arrival: the chapter's opening, fist bump and banner
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(PlayerOneInUnit(S, unit::zo1) && Var(S, zo1cameraintro) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, zo1cameraintro) = 1;
      CALL(211, g_letterboxrevealinit<zo1>, B.reveal, InUnit(877), InUnit(878), 24);
      WAIT_TIME(214, 50.0f);
      S->BeginScriptedScene();
      WAIT_TIME(216, 30.0f);
      CALL(217, dialog_open<zo1>, B.open, DialogBank);
      DIALOGUE_WATCHER(B.watcher, WatcherBank);
      CALL(219, vo_only<zo1>, B.line[0], "vo\\dialog\\zo\\PELLOW_L03_Story_001", vohandle);
      CALL(221, vo_only<zo1>, B.line[1], "vo\\dialog\\zo\\DORVA_L03_STORY_024", vohandle);
      CALL(225, vo_only<zo1>, B.line[2], "vo\\dialog\\zo\\PELLOW_L03_OBJ_001", vohandle);
      CALL(226, dialogwatcher_end<zo1>, B.watcherEnd);
      CALL(234, conditionalsetcamera<zo1>, B.camera, 1, 1, 1, StartCamera);
      WAIT_TIME(235, 1.0f);
      S->ShowText(TextNone);
      Var(S, randanim1) = S->RandomInt(1, 4);
      CALL(239, fistbump<zo1>, B.fistBump, InUnit(FistBumpMarker), InUnit(879), InUnit(880), 25,
           InUnit(863), InUnit(864), 25, 600, statetracker1, Var(S, randanim1));
      S->ShowChapterBanner(BannerChapterOpen, 1);
      WAIT_TIME(241, 90.0f);
      S->ShowChapterBanner(BannerChapterOpen, 0);
      S->FadeScreenLayer(LayerBars, 0, 30);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(245, 1.0f);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      WAIT_TIME(250, 1.0f);
      S->EndScriptedScene();
      Var(S, triggermusicsouend) = 1;
      WAIT_UNTIL(254, frame::SetObjectState(S, 855, 0));
    END_BLOCK
  }

  // event01 block 5: each use of the dealer opens his shop
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, interactisready) == 1 &&
            frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) && Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 5>, 269, 271, 272>(
        C, R, S, B, Dealer, spokentodealer);
  }

  // event01 block 6: a player crossing volume 142 gets its camera
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo1, 1, 6, 285>(C, R, S, E->block6, 2, unit::zo1, 142,
                                             Volume142Camera);
  }

  // event01 block 7: volume 142 starts the armoured vehicles' arrival, once
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, spawnedapc) == 0 && frame::VolumeFired(S, R, 142));
    EVENT_BLOCK(1, 7)
      Var(S, spawnedapc) = 1;
      frame::StartProcInBackground<apc_intro>(pending, B.intro);
    END_BLOCK
  }

  // event01 block 8: a while after the vehicles came, DORVA's remark on them
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, spawnedapc) == 1 && Var(S, apcdialog) == 0 && PlayerOneInUnit(S, unit::zo1));
    EVENT_BLOCK(1, 8)
      Var(S, apcdialog) = 1;
      WAIT_TIME(304, 180.0f);
      CALL(305, dialog_present_casual<zo1>, B.remark, 301050, "vo\\dialog\\zo\\DORVA_L03_STORY_002",
           vohandle, DialogBank);
      WAIT_UNTIL(306, frame::SetObjectState(S, 855, 1));
    END_BLOCK
  }

  // event01 block 9: a player crossing volume 143 gets its camera
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<zo1, 1, 9, 310>(C, R, S, E->block9, 3, unit::zo1, 143,
                                             Volume143Camera);
  }

  // event01 block 10: the second vehicle or object 831 destroyed: 10.0 later waves 101 and 102
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, reinforce_1) == 0 && frame::DeadOrGone(S, SecondVehicle));
    TRIGGER(Var(S, reinforce_1) == 0 && frame::DeadOrGone(S, FirstFightObject));
    EVENT_BLOCK(1, 10)
      Var(S, reinforce_1) = 1;
      WAIT_TIME(333, 10.0f);
      S->StartWave(101);
      S->StartWave(102);
    END_BLOCK
  }

  // event01 block 11: the first fight won: terrain group 32 goes, objects 854 and 840 to state 0
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, combat1_isdone) == 0 && frame::WavesCleared(S, 101, 102));
    EVENT_BLOCK(1, 11)
      Var(S, combat1_isdone) = 1;
      WAIT_UNTIL(345, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(348, frame::SetObjectState(S, 854, 0));
      WAIT_UNTIL(349, frame::SetObjectState(S, 840, 0));
    END_BLOCK
  }

  // event01 block 12: volume 144 brings waves 103 to 105 and shows zo2 again
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(frame::VolumeFired(S, R, 144) && Var(S, combat2_ison) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, combat2_ison) = 1;
      S->StartWave(103);
      S->StartWave(104);
      S->StartWave(105);
      WAIT_UNTIL(363, frame::SetUnitHidden(S, unit::zo2, 0));
      WAIT_UNTIL(364, frame::SetObjectState(S, 854, 1));
      WAIT_UNTIL(365, frame::SetObjectState(S, 840, 1));
    END_BLOCK
  }

  // event01 block 13: the second fight won: group 31 goes, objects 853 and 854 cycle
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(frame::WavesCleared(S, 103, 104, 105) && Var(S, combat2_isdone) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, combat2_isdone) = 1;
      WAIT_UNTIL(379, frame::SetTerrainGroupHidden(S, R, 31, 1));
      CALL(380, conditionalsetcamera<zo1>, B.camera, 4, 4, 5, FightOverCamera);
      CYCLE_OBJECT_PAIR_STATE(853, 854, 382, 383, 384, 385, 386, 600.0f);
    END_BLOCK
  }

  // event01 block 14: the players in volume 142, walking on: the dealer closes
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(frame::VolumeOccupied(S, R, 142) && Var(S, unloaddealer) == 0);
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
    END_BLOCK
  }

  // event02 block 0: the unit's music on arrival, the background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(R->stateFlags & UnitFlagMusic);
    EVENT_BLOCK(2, 0)
      MUSIC_CHAIN_STEP(418, Channel1, "MX_ZO1_01", 5, 15, 30.0f, "BG_ZO1_01", 5);
      WAIT_TIME(420, 120.0f);
      Var(S, musicpass5) = 1;
    END_BLOCK
  }

  // event02 block 1: the opening is over: the background, the music queued again
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, triggermusicsouend) == 1 && Var(S, musicguard05) == 0 &&
            Var(S, musicpass5) == 1);
    return frame::DelayedMusicChainBody<zo1, 2, 1, 431, 434>(
        C, R, S, B, musicguard05, 15.0f, {Channel0, "BG_ZO1_01", 5, 75, 75.0f, "MX_ZO1_01", 5},
        musicpass6);
  }

  // event02 block 2: the first patroller walks: the vehicles' music
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicreveal) == 1 && Var(S, musicpass6) == 1 &&
            Var(S, musicguard04) == 0);
    return frame::MusicChainBody<zo1, 2, 2, 448>(
        C, R, S, B, musicguard04, {Channel1, "MX_ZO1_01", 90, 15, 30.0f, "MX_ZO1_02", 5},
        musicpass1);
  }

  // event02 block 3: the vehicles' arrival is over: the next cue, the background queued
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, music_introend) == 1 && Var(S, musicguard03) == 0 && Var(S, musicpass1) == 1);
    return frame::DelayedMusicChainBody<zo1, 2, 3, 460, 463>(
        C, R, S, B, musicguard03, 15.0f, {Channel0, "MX_ZO1_02", 5, 60, 60.0f, "BG_ZO1_01", 5},
        musicpass2);
  }

  // event02 block 4: volume 143: the background, again while the volume reads fired
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(frame::VolumeFired(S, R, 143) && Var(S, musicpass2) == 1);
    EVENT_BLOCK(2, 4)
      MUSIC_CHAIN_STEP(475, Channel1, "BG_ZO1_01", 5, 45, 45.0f, "MX_ZO1_02", 5);
      Var(S, musicpass3) = 1;
    END_BLOCK
  }

  // event02 block 5: the second fight begins with its music
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, combat2_ison) == 1 && Var(S, music_guard01) == 0 && Var(S, musicpass3) == 1);
    return frame::MusicChainBody<zo1, 2, 5, 489>(
        C, R, S, B, music_guard01, {Channel0, "MX_ZO1_02", 5, 30, 30.0f, "BG_ZO1_01", 5},
        musicpass4);
  }

  // event02 block 6: the second fight won: the background, zo2's music queued
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, combat2_isdone) == 1 && Var(S, music_guard02) == 0 && Var(S, musicpass4) == 1);
    return frame::MusicChainBody<zo1, 2, 6, 504>(
        C, R, S, B, music_guard02, {Channel1, "BG_ZO1_01", 5, 45, 45.0f, "MX_ZO2_01", 5});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(zo1)
