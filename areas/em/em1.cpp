// em1, the opening of chapter 2. The first player in holds both players for the chapter's
// opening: a news announcer over a letterbox reveal, the players walked to their start, the
// chapter banner; then the radio plays. The arms dealer sells through the "weaponshop", the four
// hostages are friends whose deaths are reported, and two small encounters lead to the breach
// into the hostage room, wave 1 and four rescues. em2 (unit 3) is hidden once both players are
// here and shown again at volume 6, where the dealer closes and the players walk on into it.
#include "frame/unit.h"
#include "stdprocs/breach.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::UnitObjectRef;
using frame::Var;

#define EM1_VARIABLES(X)                                                                       \
  X(em1cameraintro, 1) X(interactisready, 2) X(spokentodealer, 3) X(unloaddealer, 4)           \
  X(friendly0register, 5) X(friendly1register, 6) X(friendly2register, 7)                      \
  X(friendly3register, 8) X(friendly0death, 9) X(friendly1death, 10) X(friendly2death, 11)     \
  X(friendly3death, 12) X(vohandle, 13) X(cam1activated, 14) X(triggerplayradiovo, 15)         \
  X(introdialog, 16) X(introdialog2, 17) X(lastintro, 18) X(neighbors_hidden, 19)              \
  X(cam3_ison, 20) X(currentcam, 21) X(encounter1_ison, 22) X(wave1_reinforcements, 23)        \
  X(encounter2_ison, 24) X(breach_isready, 25) X(breachguard1, 26) X(showicon1, 27)            \
  X(launch_breach, 28) X(hostagesave1, 29) X(hostagesave2, 30) X(hostagesave3, 31)             \
  X(hostagesave4, 32) X(breach_enemies_are_dead, 33) X(mxguard1, 34) X(mxguard3, 35)           \
  X(mxguard2, 36) X(voguard, 37) X(sfxland1, 38) X(sfxland2, 39) X(g_camerastate1, 40)         \
  X(g_camerastate2, 41) X(shield_attach, 42) X(breachkaput, 43) X(rnd_vo, 44) X(voketh, 45)    \
  X(vodorva, 46) X(vo_guard, 47) X(sfxalarm, 48) X(runonce, 49) X(waitingonload, 50)           \
  X(health_checked, 51) X(play, 52) X(killwatcher, 53)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return UnitObjectRef(unit::em1, n); }

struct em1 {
  static constexpr frame::FixedString name = "em1";
  UNIT_VARIABLES(EM1_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<27> pending;

  static constexpr int32_t Dealer = 24;
  static constexpr int32_t BreachDoor = 17;
  static constexpr int32_t RadioEmitter = 39;  // the level entity of the radio
  static constexpr int32_t LandingOne = 674;   // the two landing sounds
  static constexpr int32_t LandingTwo = 675;

  static constexpr CameraSetup EntryCamera = {InUnit(55), InUnit(56), InUnit(56), 25, 400, 1, 0};
  static constexpr CameraSetup Volume3Camera = {InUnit(57), InUnit(58), InUnit(58), 25, 400, 0, 60};
  static constexpr CameraSetup EncounterCamera = {InUnit(59), InUnit(60), InUnit(60), 25, 400, 0,
                                                  60};
  static constexpr CameraSetup SecondEncounterCamera = {InUnit(61), InUnit(62), InUnit(62), 25,
                                                        400, 0, 60};

  // The four hostages, friendly characters 0 to 3, each with its save prompt and flags.
  struct Hostage {
    int32_t object;
    int32_t savePrompt;
    int32_t registered;
    int32_t death;
    int32_t saved;
  };
  static constexpr Hostage Hostages[] = {
      {9, 19, friendly0register, friendly0death, hostagesave1},
      {10, 20, friendly1register, friendly1death, hostagesave2},
      {11, 21, friendly2register, friendly2death, hostagesave3},
      {12, 22, friendly3register, friendly3death, hostagesave4},
  };
  static constexpr int32_t RescueMarker = 32;

  struct Event00 {
    Word unused;
    EntryCameraWords<em1> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<em1>::State reveal;
      vo_only<em1>::State news;
      player_start<em1>::State start;
      letterbox_end<em1>::State barsOut;
      Word lineCursor;
    } block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    VolumeCameraWords<em1> block1;
    frame::BlockWords block2;
    struct {
      Word activeFlag;
      setcamera<em1>::State camera;
      Word lineCursor;
    } block3;
    VolumeCameraWords<em1> block4;
    frame::TimedBlockWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    frame::FlagOnlyWords block10;
    frame::TimedBlockWords block11;
    frame::TimedBlockWords block12;
    struct {
      Word activeFlag;
      setcamera<em1>::State camera;
      float waitTimer;
      Word lineCursor;
    } block13;
    struct {
      Word activeFlag;
      float waitTimer;
      breach<em1>::State breachScene;
      vo_only<em1>::State banter;
      dialog_present_casual<em1>::State line;
      Word lineCursor;
    } block14;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<em1>::State rescues[4];
      Word lineCursor;
    } block15;
    frame::TimedBlockWords block16;
    frame::BlockWords block17;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::FlagOnlyWords block1;
  };
  struct Event03 {
    Word unused;
    frame::BlockWords block0;
    frame::FlagOnlyWords block1;
    frame::TimedBlockWords block2;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<em1, 0, 0, 28>(C, R, S, E->block0, unit::em1, EntryCamera);
  }

  // event00 block 1: the first player in: the news under a reveal, the players started, the banner
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, em1cameraintro) == 0 && AnyPlayerInUnit(S, unit::em1));
    EVENT_BLOCK(0, 1)
      Var(S, em1cameraintro) = 1;
      HoldForCutscene(S, PlayerTwo);
      HoldPlayer(S, PlayerOne, 1);
      S->BeginScriptedScene();
      SendToPlayer(S, PlayerOne, MsgPrepareForCutscene, 0);
      S->SetDealerAvailable(1);
      Var(S, interactisready) = 1;
      Var(S, spokentodealer) = 0;
      Var(S, unloaddealer) = 0;
      for (const Hostage& h : Hostages) Var(S, h.registered) = 0;
      for (const Hostage& h : Hostages) Var(S, h.death) = 0;
      WAIT_TIME(72, 1.0f);
      S->SetRevealMode(1);
      CALL(76, g_letterboxrevealinit<em1>, B.reveal, InUnit(67), InUnit(68), 24);
      CALL(78, vo_only<em1>, B.news, "vo\\dialog\\em\\NEWS_ANN_L02_STORY_001", vohandle);
      Var(S, cam1activated) = 1;
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(82, 10.0f);
      frame::StartProcInBackground<player_start<em1>>(pending, B.start, 1, InUnit(25), InUnit(71),
                                                      InUnit(72), 25, InUnit(55), InUnit(56), 25,
                                                      200);
      WAIT_TIME(84, 10.0f);
      S->FadeScreenLayer(LayerBlack, 0, 1);
      WAIT_TIME(87, 20.0f);
      S->ShowChapterBanner(BannerChapterOpen, 1);
      WAIT_TIME(90, 90.0f);
      S->ShowChapterBanner(BannerChapterOpen, 0);
      WAIT_TIME(92, 10.0f);
      HoldPlayer(S, PlayerOne, 0);
      WAIT_TIME(95, 1.0f);
      S->EndScriptedScene();
      C->modeFlags &= ~ModeScriptedSequence;
      CALL(100, letterbox_end<em1>, B.barsOut);
      S->SetRevealMode(0);
      Var(S, triggerplayradiovo) = 1;
    END_BLOCK
  }

  // event00 block 2: the intro begun and player one in: both intro flags set, once
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, em1cameraintro) == 1 && Var(S, introdialog) == 0 &&
            PlayerOneInUnit(S, unit::em1));
    NO_WAIT_BLOCK
      Var(S, introdialog) = 1;
      Var(S, introdialog2) = 1;
    END_BLOCK
  }
  // event00 block 3: the intro's flags passed on and player one in: the last intro flag set, once
  static int32_t event00_block3(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, introdialog2) == 1 && Var(S, lastintro) == 0 && PlayerOneInUnit(S, unit::em1));
    NO_WAIT_BLOCK
      Var(S, lastintro) = 1;
    END_BLOCK
  }

  // event01 block 0: with both players here, em2 is hidden until the way on
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::em1) &&
            Var(S, neighbors_hidden) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(139, frame::SetUnitHidden(S, unit::em2, 1));
      Var(S, neighbors_hidden) = 1;
    END_BLOCK
  }

  // event01 block 1: a player crossing volume 3 gets its camera, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em1, 1, 1, 150>(C, R, S, E->block1, 2, unit::em1, 3, Volume3Camera);
  }

  // event01 block 2: on every tick the players stand in volume 3, terrain group 30 is flagged
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TerrainGroup* group;
    TRIGGER(frame::VolumeOccupied(S, R, 3));
    EVENT_BLOCK(1, 2)
      WAIT_FOR(155, group = S->FindTerrainGroup(R, 30));
      S->SetTerrainGroupFlag(group, 1);
    END_BLOCK
  }

  // Volume v holds both players on their second bits in co-op play (player one's in single play).
  static bool PlayersDeepInVolume(HostServices* S, UnitRecord* R, int32_t v) {
    constexpr int32_t playerOneDeep = 2, bothDeep = 10;
    TriggerVolume* volume = S->FindTriggerVolume(R->triggerTable, v);
    if (volume == nullptr) return false;
    const int32_t occupants = S->GetVolumeOccupants(volume);
    if (S->IsCoopSession() != 0) return (occupants & bothDeep) == bothDeep;
    return (occupants & playerOneDeep) != 0;
  }

  // event01 block 3: reinforcements down, players deep in volume 3: encounter camera, group 31 goes
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(DeadOrGone(S, 5) && DeadOrGone(S, 6) && Var(S, cam3_ison) == 0 &&
            PlayersDeepInVolume(S, R, 3));
    EVENT_BLOCK(1, 3)
      Var(S, cam3_ison) = 1;
      Var(S, currentcam) = 3;
      CALL(170, setcamera<em1>, B.camera, ViewNone, EncounterCamera);
      WAIT_UNTIL(172, frame::SetTerrainGroupHidden(S, R, 31, 1));
    END_BLOCK
  }

  // event01 block 4: a player crossing volume 2 gets the encounter camera, polled every tick
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<em1, 1, 4, 176>(C, R, S, E->block4, 2, unit::em1, 2,
                                             EncounterCamera);
  }

  // event01 block 5: each use of the dealer opens his shop
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 5>, 190, 192, 193>(C, R, S, B, Dealer,
                                                                                spokentodealer);
  }

  // event01 block 6: player one in: the four hostages are made known to the engine as friends
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredBlock(S, E->block6, unit::em1,
                                            {{0, friendly0register},
                                             {1, friendly1register},
                                             {2, friendly2register},
                                             {3, friendly3register}});
  }

  // event01 block 7: the hostage at object 9, friendly character 0, found dead is reported once
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block7, friendly0death, Hostages[0].object, 0);
  }

  // event01 block 8: the hostage at object 10, friendly character 1, found dead is reported once
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block8, friendly1death, Hostages[1].object, 1);
  }

  // event01 block 9: the hostage at object 11, friendly character 2, found dead is reported once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block9, friendly2death, Hostages[2].object, 2);
  }

  // event01 block 10: the hostage at object 12, friendly character 3, found dead is reported once
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block10, friendly3death, Hostages[3].object, 3);
  }

  // event01 block 11: volume 3, player one in: the partner moves up and the first enemy comes in
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(frame::VolumeFired(S, R, 3) && PlayerOneInUnit(S, unit::em1) &&
            Var(S, encounter1_ison) == 0);
    EVENT_BLOCK(1, 11)
      WAIT_TIME(272, 15.0f);
      PartnerToMarker(S, unit::em1, 33);
      Var(S, encounter1_ison) = 1;
      frame::SpawnPlacement(S, unit::em1, 4);
      WAIT_TIME(276, 1.0f);
      WAIT_UNTIL(277, frame::MoveOrder(S, 4, frame::MarkerOrder(unit::em1, 30, 0, 15)));
    END_BLOCK
  }

  // event01 block 12: the first enemy down: two reinforcements
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(DeadOrGone(S, 4) && Var(S, wave1_reinforcements) == 0);
    EVENT_BLOCK(1, 12)
      Var(S, wave1_reinforcements) = 1;
      frame::SpawnPlacement(S, unit::em1, 5);
      frame::SpawnPlacement(S, unit::em1, 6);
      WAIT_TIME(288, 1.0f);
      WAIT_UNTIL(289, frame::MoveOrder(S, 5, frame::MarkerOrder(unit::em1, 30, 0, 15)));
      WAIT_UNTIL(290, frame::MoveOrder(S, 6, frame::MarkerOrder(unit::em1, 31, 0, 15)));
    END_BLOCK
  }

  // event01 block 13: both players in volume 4: the second encounter's camera, its two enemies
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(frame::VolumeOccupied(S, R, 4) && Var(S, encounter2_ison) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, encounter2_ison) = 1;
      CALL(306, setcamera<em1>, B.camera, ViewNone, SecondEncounterCamera);
      WAIT_TIME(313, 30.0f);
      frame::SpawnPlacement(S, unit::em1, 7);
      frame::SpawnPlacement(S, unit::em1, 8);
      WAIT_UNTIL(316, frame::SetObjectState(S, 15, 1));
      WAIT_TIME(317, 3.0f);
      WAIT_UNTIL(318, frame::SetObjectState(S, 16, 1));
    END_BLOCK
  }

  // event01 block 14: second encounter down: the breach set up, the dealer in, KETH's line
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(DeadOrGone(S, 7) && DeadOrGone(S, 8) && Var(S, breach_isready) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, breach_isready) = 1;
      WAIT_TIME(330, 30.0f);
      WAIT_UNTIL(332, frame::SetObjectState(S, 13, 1));
      WAIT_TIME(333, 3.0f);
      frame::SpawnPlacement(S, unit::em1, 23);
      frame::SpawnPlacement(S, unit::em1, Dealer);
      WAIT_UNTIL(336, frame::SetObjectState(S, 14, 1));
      frame::StartProcInBackground<breach<em1>>(
          pending, B.breachScene, InUnit(BreachDoor), InUnit(18), InUnit(65), InUnit(66), 25,
          InUnit(63), InUnit(64), 25, 400, unit::em1, breachguard1, showicon1);
      Var(S, interactisready) = 1;
      CALL(339, vo_only<em1>, B.banter,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT03", vohandle);
      CALL(340, dialog_present_casual<em1>, B.line, 201010, "vo\\dialog\\em\\keth_l02_obj_035",
           vohandle, "em");
    END_BLOCK
  }

  // event01 block 15: the door breached: wave 1 and the four hostages, each with its rescue
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(frame::ObjectAttributeIs(S, BreachDoor, AttrUseState, DoorBreached) &&
            Var(S, launch_breach) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, launch_breach) = 1;
      S->StartWave(1);
      for (const Hostage& h : Hostages) frame::SpawnPlacement(S, unit::em1, h.object);
      WAIT_TIME(359, 1.0f);
      for (int32_t k = 0; k < 4; ++k) {
        frame::StartProcInBackground<savehostage_new<em1>>(
            pending, B.rescues[k], InUnit(Hostages[k].object), Hostages[k].saved, unit::em1,
            RescueMarker, InUnit(Hostages[k].savePrompt));
      }
    END_BLOCK
  }

  // event01 block 16: wave 1 cleared: terrain group 33 goes and object 41 cycles over 600.0
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(frame::WavesCleared(S, 1) && Var(S, breach_enemies_are_dead) == 0);
    EVENT_BLOCK(1, 16)
      Var(S, breach_enemies_are_dead) = 1;
      WAIT_UNTIL(372, frame::SetTerrainGroupHidden(S, R, 33, 1));
      CYCLE_OBJECT_STATE(41, 373, 374, 375, 600.0f);
    END_BLOCK
  }

  // event01 block 17: volume 6, the way on: the dealer closes and em2 comes back
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(frame::VolumeFired(S, R, 6) && Var(S, unloaddealer) == 0);
    EVENT_BLOCK(1, 17)
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
      WAIT_UNTIL(392, frame::SetUnitHidden(S, unit::em2, 0));
    END_BLOCK
  }

  // event02 block 0: the chapter's opening music with its background queued, played out after 120.0
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard1) == 0);
    return frame::MusicChainBody<em1, 2, 0, 408, 410>(
        C, R, S, B, mxguard1, {Channel0, "MX_EM1_01", 5, 15, 30.0f, "BG_EM1_01", 5}, 120.0f,
        mxguard3);
  }

  // event02 block 1: the opening music over: the background plays and em2's music is queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard2) == 0 &&
            Var(S, mxguard3) == 1);
    NO_WAIT_BLOCK
      Var(S, mxguard2) = 1;
      frame::PlayMusic(S, Channel1, "BG_EM1_01", 5);
      frame::StopMusic(S, Channel0, 15);
      frame::QueueMusic(S, "MX_EM2_01", Channel0, 5);
    END_BLOCK
  }

  // event03 block 0: after the intro, the radio plays from its emitter once the level data holds it
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, triggerplayradiovo) == 1 && Var(S, voguard) == 0);
    EVENT_BLOCK(3, 0)
      Var(S, voguard) = 1;
      WAIT_UNTIL(440, frame::PlayEntitySound(S, R, RadioEmitter));
    END_BLOCK
  }

  // event03 block 1: on every tick of the music flag the two landing sounds are made afresh
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(R->stateFlags & UnitFlagMusic);
    NO_WAIT_BLOCK
      Var(S, sfxland1) = S->CreateSound(LandingOne, R->ownerHandle);
      Var(S, sfxland2) = S->CreateSound(LandingTwo, R->ownerHandle);
    END_BLOCK
  }

  // event03 block 2: once volume 3 has fired the two landing sounds repeat, 8.0 and 1.0 apart
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(frame::VolumeFired(S, R, 3));
    EVENT_BLOCK(3, 2)
      WAIT_TIME(456, 8.0f);
      S->PlaySound(Var(S, sfxland1), 0);
      WAIT_TIME(458, 1.0f);
      S->PlaySound(Var(S, sfxland2), 0);
      Var(S, sfxland1) = S->CreateSound(LandingOne, R->ownerHandle);
      Var(S, sfxland2) = S->CreateSound(LandingTwo, R->ownerHandle);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2, &event00_block3>(
        C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(em1)
