// ma1, chapter 5's first unit: the searchlight yard. Player one's arrival runs the intro: black
// screen, both players held, VOSKA's line over five camera cuts, the dealer, the hostages and the
// first four searchlights placed, the chapter banner, then DORVA and KETH before control comes
// back. Then the players sneak past six searchlights: a sighting brings alert waves, the battle
// cue and, at the last light, the hostage takers awake. Along the way: the cameras and terrain
// groups of the volumes, the dealer's shop, the two hostages as friends to free before their
// takers shoot, the gunners and the heavy, and the partner sent from marker to marker while in
// the searchlights. The heavy's death shows ma2, which the players walk into.
#include <initializer_list>

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/hostage.h"
#include "stdprocs/players.h"
#include "stdprocs/spotlight.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::VolumeOccupied;

#define MA1_VARIABLES(X)                                                                        \
  X(out_of_spotlights, 2397) X(currentcam, 2398) X(ma1cameraintro, 2399)                       \
  X(interactisready, 2400) X(spokentodealer, 2401) X(unloaddealer, 2402) X(vohandle, 2403)     \
  X(spotted1, 2404) X(spotted2, 2405) X(spotted3, 2406) X(spotted4, 2407)                      \
  X(introdialog, 2408) X(introdialog2, 2409) X(dealervo, 2410) X(friendly0register, 2411)      \
  X(friendly0death, 2412) X(friendly1death, 2413) X(unhidebacktrackcol, 2414)                  \
  X(ma1arrow, 2415) X(ma1arrowdisappear, 2416) X(spawn_gunner, 2417) X(spawn_heavy, 2418)      \
  X(spotted5, 2419) X(heavy_isdead, 2420) X(spawn_hostages, 2421) X(hostagesave01, 2422)       \
  X(hostagesave02, 2423) X(spotted6, 2424) X(hostage_countdown1, 2425)                         \
  X(hostage_countdown2, 2426) X(unblock_progress, 2427) X(playerisspotted, 2428)               \
  X(spawn_alert_1, 2430) X(triggermusicspotted, 2431) X(spawn_alert_2, 2432)                   \
  X(spawn_alert_3, 2433) X(spawn_alert_4, 2434) X(spawn_alert_5, 2435) X(spawn_alert_6, 2436)  \
  X(left_hostage_taker_wakeup, 2437) X(right_hostage_taker_wakeup, 2438)                       \
  X(spawn_ai_pathing_helper_procs, 2439) X(mxguard01, 2440) X(mxpass1, 2441)                   \
  X(mxguard02, 2442) X(mxpass2, 2443) X(mxguard03, 2444) X(mxbattlemusic, 2445)                \
  X(mxpass3, 2446) X(mxguard04, 2447) X(mxguard05, 2448) X(mxpass5, 2449) X(mxguard06, 2450)   \
  X(mxpass6, 2451) X(mxguard07, 2452) X(g_camerastate1, 2453) X(g_camerastate2, 2454)          \
  X(shield_attach, 2455) X(breachkaput, 2456) X(rnd_vo, 2457) X(voketh, 2458)                  \
  X(vodorva, 2459) X(vo_guard, 2460) X(sfxalarm, 2461) X(runonce, 2462) X(waitingonload, 2463) \
  X(health_checked, 2464) X(play, 2465) X(killwatcher, 2466)

// ma2's story dialogue running (a variable of ma2, read by its number): no alert meanwhile.
inline constexpr int32_t ma2_dialog_active = 2429;

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma1, n); }

// A camera of the yard from its position and target markers (the target also its third).
constexpr CameraSetup YardCamera(int32_t pos, int32_t target) {
  return UnitCamera<22>(unit::ma1, pos, target, target, 0, 60);
}

inline constexpr int32_t Hostages[] = {2498, 2499};  // friendlies 10 and 11
inline constexpr int32_t Searchlights[] = {2500, 2501, 2502, 2503, 2504, 2505};
inline constexpr int32_t Carriers[] = {2506, 2507, 2508, 2509, 2510, 2511};
inline constexpr int32_t RescueMarker = 2546;
inline constexpr int32_t Heavy = 2548;
inline constexpr int32_t Gunners[] = {2549, 2554, 2555};
inline constexpr int32_t LeftTaker = 2550;
inline constexpr int32_t RightTaker = 2551;
inline constexpr int32_t IntroProps[] = {2552, 2553};
inline constexpr int32_t Arrow = 2561;
inline constexpr int32_t IntroFirst = 2563;  // spawned a second before the dealer
inline constexpr int32_t Dealer = 2564;
inline constexpr int32_t SavePrompts[] = {2565, 2566};
inline constexpr int32_t GateAfterTakers = 2567;
inline constexpr int32_t BackTrackGroup = 31;
inline constexpr int32_t HostageRoomGroup = 32;
inline constexpr int32_t HeavyGroup = 4;
inline constexpr int32_t TakersGroup = 3;
inline constexpr int32_t BannerNone = 0;
inline constexpr int32_t TakerAiMode = 0;

struct ma1 {
  static constexpr frame::FixedString name = "ma1";
  UNIT_VARIABLES(MA1_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<39> pending;

  // The intro's five camera cuts.
  using cameraeight = OpeningCut<ma1, "cameraeight", unit::ma1, 8, 67, 68, 69, 2585, 2586, 1>;
  using cameranine = OpeningCut<ma1, "cameranine", unit::ma1, 9, 80, 81, 82, 2587, 2588, 1>;
  using cameraten = OpeningCut<ma1, "cameraten", unit::ma1, 10, 93, 94, 95, 2589, 2590, 1>;
  using cameraeleven =
      OpeningCut<ma1, "cameraeleven", unit::ma1, 11, 106, 107, 108, 2591, 2592, 1>;
  using cameratwelve =
      OpeningCut<ma1, "cameratwelve", unit::ma1, 12, 119, 120, 121, 2593, 2594, 1>;

  // Player two sent to a marker on every tick while a volume of the searchlight yard has fired,
  // until the players are out of the searchlights.
  struct partner_spotlight_hussle {
    using U = ma1;
    static constexpr frame::FixedString procName = "partner_spotlight_hussle";
    static constexpr bool entryBlock = false;
    struct Params {
      Word unit_number;
      Word trigger_volume;
      Word marker_unit;
      Word marker_object;
    };
    struct State {
      Word runningFlag;
      frame::BlockWords block0;
      frame::FlagOnlyWords block1;
      Params params;
    };
    static_assert(sizeof(State) == (1 + 2 + 1 + 4) * 4);

    static bool Fired(engine::HostServices* S, const Params& p) {
      TriggerTable* table = S->FindTriggerTable(p.unit_number);
      return table != nullptr &&
             (S->FindTriggerVolume(table, p.trigger_volume)->volumeFlags & VolumeFiredBit) != 0;
    }
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      TRIGGER(Fired(S, p));
      PROC_BLOCK(0)
        WAIT_UNTIL(35, S->FindTriggerTable(p.marker_unit) != nullptr);
        PartnerToMarker(S, p.marker_unit, p.marker_object, 2);
      END_BLOCK
    }
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      TRIGGER(Var(S, out_of_spotlights) == 1);
      END_PROC_IF_ARMED(P, P->block0, P->block1);
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
    }
  };

  // The five places player two is sent to as volumes 423 to 427 fire, in the order they start.
  struct Guidance {
    int32_t volume;
    int32_t marker;
  };
  static constexpr Guidance PartnerMarkers[] = {
      {423, 2538}, {424, 2539}, {425, 2540}, {426, 2541}, {427, 2531}};

  using GroupUnhide = signalterraingroupunhide<ma1>;
  using Spotlight = spotlight_handler<ma1>;

  struct Event00 {
    Word unused;
    EntryCameraWords<ma1> block0;
    struct {
      Word activeFlag;
      float waitTimer;
      vo_only<ma1>::State voska;
      cameraeight::State cutEight;
      cameranine::State cutNine;
      cameraten::State cutTen;
      cameraeleven::State cutEleven;
      Spotlight::State lights12[2];
      cameratwelve::State cutTwelve;
      Spotlight::State light3;
      Spotlight::State light4;
      vo_only<ma1>::State dorva;
      vo_only<ma1>::State keth;
      Word lineCursor;
    } block1;
    frame::FlagOnlyWords block2;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ma1> block0;
    MonitorCallWords<GroupUnhide> block1;
    VolumeCameraWords<ma1> block2;
    VolumeCameraWords<ma1> block3;
    MonitorCallWords<GroupUnhide> block4;
    VolumeCameraWords<ma1> block5;
    struct {
      Word activeFlag;
      vo_only<ma1>::State greeting;
      Word lineCursor;
    } block6;
    frame::TimedBlockWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    frame::FlagOnlyWords block10;
    frame::BlockWords block11;
    frame::BlockWords block12;
    frame::BlockWords block13;
    frame::BlockWords block14;
    struct {
      Word activeFlag;
      Spotlight::State light;
      Word lineCursor;
    } block15;
    frame::BlockWords block16;
    struct {
      Word activeFlag;
      savehostage_new<ma1>::State rescues[2];
      Spotlight::State light;
      Word lineCursor;
    } block17;
    frame::TimedBlockWords block18;
    frame::TimedBlockWords block19;
    frame::TimedBlockWords block20;
    frame::TimedBlockWords block21;
    frame::FlagOnlyWords block22;
    frame::FlagOnlyWords block23;
    frame::FlagOnlyWords block24;
    frame::FlagOnlyWords block25;
    frame::FlagOnlyWords block26;
    frame::FlagOnlyWords block27;
    frame::BlockWords block28;
    frame::BlockWords block29;
    struct {
      Word activeFlag;
      partner_spotlight_hussle::State guides[5];
    } block30;
    frame::FlagOnlyWords block31;
    frame::FlagOnlyWords block32;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
    frame::FlagOnlyWords block6;
    frame::TimedBlockWords block7;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // A searchlight and its carrier (1 to 6) with its spotted variable, started in the background.
  template <class Words>
  static void StartSearchlight(Words& state, int32_t light, int32_t spotted) {
    frame::StartProcInBackground<Spotlight>(pending, state, InUnit(Searchlights[light - 1]),
                                            InUnit(Carriers[light - 1]), spotted);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma1, 0, 0, 153>(C, R, S, E->block0, unit::ma1,
                                            YardCamera(2571, 2572));
  }

  // event00 block 1: player one's arrival: the intro under VOSKA's line, then the players set free
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(PlayerOneInUnit(S, unit::ma1) && Var(S, ma1cameraintro) == 0);
    EVENT_BLOCK(0, 1)
      S->FadeScreenLayer(LayerBlack, 100, 1);
      BeginHeldScene(S, MsgPrepareForCutscene);
      S->SetRevealMode(1);
      DEALER_SET_UP(182, 184, 186, unit::ma1, IntroFirst, Dealer);
      WAIT_UNTIL(197, frame::SetUnitHidden(S, unit::ma2, 1));
      Var(S, ma1cameraintro) = 1;
      S->BeginScriptedScene();
      HoldPlayer(S, PlayerTwo, 1);
      frame::StartProcInBackground<vo_only<ma1>>(pending, B.voska,
                                                 "vo\\dialog\\Ma\\VOSKA_L05_STORY_001", vohandle);
      WAIT_TIME(209, 94.0f);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      WAIT_TIME(211, 1.0f);
      S->FadeScreenLayer(LayerBars, 100, 1);
      frame::StartProcInBackground<cameraeight>(pending, B.cutEight);
      WAIT_TIME(214, 179.0f);
      S->FadeScreenLayer(LayerBars, 0, 1);
      WAIT_TIME(216, 1.0f);
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(218, 1.0f);
      S->FadeScreenLayer(LayerBars, 100, 1);
      frame::StartProcInBackground<cameranine>(pending, B.cutNine);
      for (int32_t prop : IntroProps) frame::SpawnPlacement(S, unit::ma1, prop);
      WAIT_TIME(223, 1.0f);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      WAIT_TIME(225, 135.0f);
      S->FadeScreenLayer(LayerBars, 0, 1);
      WAIT_TIME(227, 1.0f);
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(229, 1.0f);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      WAIT_TIME(231, 1.0f);
      S->FadeScreenLayer(LayerBars, 100, 1);
      frame::StartProcInBackground<cameraten>(pending, B.cutTen);
      WAIT_TIME(234, 165.0f);
      S->FadeScreenLayer(LayerBars, 0, 1);
      WAIT_TIME(236, 1.0f);
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(238, 1.0f);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      S->FadeScreenLayer(LayerBars, 100, 1);
      frame::StartProcInBackground<cameraeleven>(pending, B.cutEleven);
      WAIT_TIME(242, 135.0f);
      S->FadeScreenLayer(LayerBars, 0, 1);
      WAIT_TIME(244, 1.0f);
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(246, 1.0f);
      S->FadeScreenLayer(LayerBlack, 0, 30);
      S->FadeScreenLayer(LayerBars, 100, 1);
      for (int32_t hostage : Hostages) frame::SpawnPlacement(S, unit::ma1, hostage);
      StartSearchlight(B.lights12[0], 1, spotted1);
      StartSearchlight(B.lights12[1], 2, spotted2);
      frame::StartProcInBackground<cameratwelve>(pending, B.cutTwelve);
      WAIT_TIME(259, 15.0f);
      StartSearchlight(B.light3, 3, spotted3);
      WAIT_TIME(261, 15.0f);
      StartSearchlight(B.light4, 4, spotted4);
      WAIT_UNTIL(263, frame::SetTerrainGroupHidden(S, R, BackTrackGroup, 1));
      WAIT_UNTIL(264, frame::SetTerrainGroupHidden(S, R, HostageRoomGroup, 1));
      WAIT_TIME(265, 30.0f);
      WAIT_TIME(267, 60.0f);
      S->FadeScreenLayer(LayerBars, 0, 1);
      WAIT_TIME(269, 1.0f);
      S->FadeScreenLayer(LayerBlack, 100, 1);
      WAIT_TIME(271, 30.0f);
      S->SetRevealMode(0);
      S->FadeScreenLayer(LayerBlack, 0, 1);
      S->ShowChapterBanner(BannerChapterOpen, 1);
      WAIT_TIME(281, 90.0f);
      S->ShowChapterBanner(BannerChapterOpen, 0);
      WAIT_UNTIL(284, frame::SetTerrainGroupHidden(S, R, BackTrackGroup, 1));
      S->EndScriptedScene();
      HoldPlayers(S, 0);
      C->modeFlags &= ~ModeScriptedSequence;
      CALL(295, vo_only<ma1>, B.dorva, "vo\\dialog\\ma\\DORVA_L05_STORY_001", vohandle);
      CALL(297, vo_only<ma1>, B.keth, "vo\\dialog\\Ma\\KETH_L05_STORY_001", vohandle);
      S->SetRevealMode(0);
      S->ShowText(TextNone);
      S->FadeScreenLayer(LayerBars, 0, 1);
      WAIT_UNTIL(307, frame::RemoveObjectWait(S, unit::ma1, IntroProps[0]));
      WAIT_UNTIL(308, frame::RemoveObjectWait(S, unit::ma1, IntroProps[1]));
    END_BLOCK
  }

  // event00 block 2: once the intro has hidden ma2: the banner slot cleared, the intro scene ended
  static int32_t event00_block2(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, ma1cameraintro) == 1 && Var(S, introdialog) == 0 &&
            PlayerOneInUnit(S, unit::ma1));
    NO_WAIT_BLOCK
      Var(S, introdialog) = 1;
      S->ShowChapterBanner(BannerNone, 1);
      S->EndScriptedScene();
      Var(S, introdialog2) = 1;
    END_BLOCK
  }

  // event01 block 0: a player in volume 418 gets its yard camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma1, 1, 0, 342>(C, R, S, E->block0, 2, unit::ma1, 418,
                                             YardCamera(2573, 2574));
  }
  // event01 block 1: the way back (group 31) shown for a player in volume 418, polled every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma1, 1, 1, 343, GroupUnhide>(C, R, S, E->block1, unit::ma1, 418,
                                                      InUnit(BackTrackGroup));
  }
  // event01 block 2: a player in volume 419 gets its yard camera, polled every tick
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma1, 1, 2, 345>(C, R, S, E->block2, 3, unit::ma1, 419,
                                             YardCamera(2575, 2576));
  }
  // event01 block 3: a player in volume 420 gets its yard camera, polled every tick
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma1, 1, 3, 347>(C, R, S, E->block3, 4, unit::ma1, 420,
                                             YardCamera(2577, 2578));
  }
  // event01 block 4: the hostage room (group 32) shown for a player in volume 420, every tick
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma1, 1, 4, 348, GroupUnhide>(C, R, S, E->block4, unit::ma1, 420,
                                                      InUnit(HostageRoomGroup));
  }
  // event01 block 5: a player in volume 421 gets its yard camera, polled every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma1, 1, 5, 350>(C, R, S, E->block5, 5, unit::ma1, 421,
                                             YardCamera(2579, 2580));
  }

  // event01 block 6: volume 433: the dealer's greeting, once
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 433) && Var(S, dealervo) == 0);
    EVENT_BLOCK(1, 6)
      Var(S, dealervo) = 1;
      CALL(362, vo_only<ma1>, B.greeting,
           "vo\\dialog\\Banter\\ARMS_DEALER_REACTION_WEAPONS_BUY_CONFIDENT01", vohandle);
    END_BLOCK
  }

  // event01 block 7: each use of the dealer opens his shop
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, interactisready) == 1 && frame::ObjectAttributeIs(S, Dealer, AttrUseState, 1) &&
            Var(S, spokentodealer) == 0);
    return frame::WeaponShopBlock<frame::EventTrace<name, 1, 7>, 373, 375, 376>(
        C, R, S, B, Dealer, spokentodealer);
  }

  // event01 block 8: player one in: the two hostages made known to the engine as friends
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredUnderOneFlagBlock(S, E->block8, unit::ma1,
                                                        friendly0register, {10, 11});
  }

  // event01 block 9: hostage 10 (object 2498) found dead while player one is here, reported once
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block9, unit::ma1, friendly0death, Hostages[0],
                                           10);
  }
  // event01 block 10: hostage 11 (object 2499) found dead while player one is here, reported once
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathInUnitBlock(S, E->block10, unit::ma1, friendly1death, Hostages[1],
                                           11);
  }

  // event01 block 11: the players in volume 432: the way back shown again
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(Var(S, unhidebacktrackcol) == 0 && VolumeOccupied(S, R, 432));
    EVENT_BLOCK(1, 11)
      Var(S, unhidebacktrackcol) = 1;
      WAIT_UNTIL(426, frame::SetTerrainGroupHidden(S, R, BackTrackGroup, 0));
    END_BLOCK
  }

  // event01 blocks 12 and 13: the guide arrow shown at volume 429 and put away at 430
  template <int Block, int Line, int32_t Volume, int32_t State>
  static int32_t ArrowBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag) {
    TRIGGER(VolumeFired(S, R, Volume) && Var(S, flag) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_UNTIL(Line, frame::SetObjectState(S, Arrow, State));
    END_BLOCK
  }
  // event01 block 12: volume 429 shows the guide arrow, once
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return ArrowBlock<12, 467, 429, 0>(C, R, S, E->block12, ma1arrow);
  }
  // event01 block 13: volume 430 puts the guide arrow away, once
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return ArrowBlock<13, 475, 430, 1>(C, R, S, E->block13, ma1arrowdisappear);
  }

  // event01 block 14: the players in volume 418: the gunners
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(VolumeOccupied(S, R, 418) && Var(S, spawn_gunner) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, spawn_gunner) = 1;
      for (int32_t gunner : Gunners) frame::SpawnPlacement(S, unit::ma1, gunner);
    END_BLOCK
  }

  // event01 block 15: volume 419: the heavy, and the fifth searchlight
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(VolumeFired(S, R, 419) && Var(S, spawn_heavy) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, spawn_heavy) = 1;
      frame::SpawnPlacement(S, unit::ma1, Heavy);
      StartSearchlight(B.light, 5, spotted5);
    END_BLOCK
  }

  // event01 block 16: the heavy dead: group 4 goes and ma2 shows again
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, heavy_isdead) == 0 && DeadOrGone(S, Heavy));
    EVENT_BLOCK(1, 16)
      Var(S, heavy_isdead) = 1;
      WAIT_UNTIL(511, frame::SetTerrainGroupHidden(S, R, HeavyGroup, 1));
      WAIT_UNTIL(512, frame::SetUnitHidden(S, unit::ma2, 0));
    END_BLOCK
  }

  // event01 block 17: volume 422: the hostage takers, both rescues set up, the sixth searchlight
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(VolumeFired(S, R, 422) && Var(S, spawn_hostages) == 0);
    EVENT_BLOCK(1, 17)
      Var(S, spawn_hostages) = 1;
      frame::SpawnPlacement(S, unit::ma1, LeftTaker);
      frame::SpawnPlacement(S, unit::ma1, RightTaker);
      frame::StartProcInBackground<savehostage_new<ma1>>(pending, B.rescues[0],
                                                         InUnit(Hostages[0]), hostagesave01,
                                                         unit::ma1, RescueMarker,
                                                         InUnit(SavePrompts[0]));
      frame::StartProcInBackground<savehostage_new<ma1>>(pending, B.rescues[1],
                                                         InUnit(Hostages[1]), hostagesave02,
                                                         unit::ma1, RescueMarker,
                                                         InUnit(SavePrompts[1]));
      StartSearchlight(B.light, 6, spotted6);
    END_BLOCK
  }

  // event01 blocks 18 and 19: volume 420: a taker waits, turns, shoots his hostage and wakes
  template <int Block, int L0, int L1, int L2, int L3, int L4, int L5, int L6>
  static int32_t TakerCountdown(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t flag,
                                int32_t taker, int32_t hostage, float before, float aim) {
    GameObject* shooter;
    GameObject* target;
    TRIGGER(VolumeFired(S, R, 420) && Var(S, flag) == 0);
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_TIME(L0, before);
      WAIT_UNTIL(L1, frame::ObjectTurnsInPlace(S, taker, TurnFacing(54, 5)));
      WAIT_UNTIL(L2, frame::ObjectIdle(S, taker));
      WAIT_TIME(L3, aim);
      WAIT_UNTIL(L4, (shooter = S->FindObject(taker)) != nullptr &&
                         (target = S->FindObject(hostage)) != nullptr);
      S->SendMessage(shooter, MsgShootAt, AsWord(target));
      WAIT_TIME(L5, 15.0f);
      WAIT_UNTIL(L6, frame::SendToObject(S, taker, MsgSetAiMode, TakerAiMode));
    END_BLOCK
  }
  // event01 block 18: volume 420: the left taker turns after 90.0, shoots hostage 11, wakes
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    return TakerCountdown<18, 540, 541, 542, 543, 544, 545, 546>(
        C, R, S, E->block18, hostage_countdown1, LeftTaker, Hostages[1], 90.0f, 2.0f);
  }
  // event01 block 19: volume 420: the right taker turns after 60.0, shoots hostage 10, wakes
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    return TakerCountdown<19, 556, 557, 558, 559, 560, 561, 562>(
        C, R, S, E->block19, hostage_countdown2, RightTaker, Hostages[0], 60.0f, 4.0f);
  }

  // event01 block 20: both takers down: group 3 goes and object 2567 cycles over 600.0
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(Var(S, unblock_progress) == 0 && DeadOrGone(S, LeftTaker) && DeadOrGone(S, RightTaker));
    EVENT_BLOCK(1, 20)
      Var(S, unblock_progress) = 1;
      WAIT_UNTIL(577, frame::SetTerrainGroupHidden(S, R, TakersGroup, 1));
      CYCLE_OBJECT_STATE(GateAfterTakers, 578, 579, 580, 600.0f);
    END_BLOCK
  }

  static bool NoStoryDialogue(engine::HostServices* S) { return Var(S, ma2_dialog_active) == 0; }

  // event01 block 21: a sighting by lights 1 to 4: 5.0 later an alert of 600.0, sightings cleared
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    for (int32_t spotted : {spotted1, spotted2, spotted3, spotted4}) {
      TRIGGER(Var(S, spotted) == 1 && Var(S, playerisspotted) == 0 && NoStoryDialogue(S));
    }
    EVENT_BLOCK(1, 21)
      WAIT_TIME(608, 5.0f);
      Var(S, playerisspotted) = 1;
      for (int32_t spotted : {spotted1, spotted2, spotted3, spotted4}) Var(S, spotted) = 0;
      WAIT_TIME(614, 600.0f);
      Var(S, playerisspotted) = 0;
    END_BLOCK
  }

  // event01 blocks 22 to 27: a searchlight's first sighting: its waves (1 to 4 outside an alert)
  struct Alert {
    int32_t spotted;
    int32_t flag;
    bool outsideAlert;
    bool battleCue;
    int32_t waves[2];
  };
  static int32_t AlertWavesBlock(engine::HostServices* S, frame::FlagOnlyWords& B,
                                 const Alert& alert) {
    TRIGGER(Var(S, alert.spotted) == 1 && Var(S, alert.flag) == 0 && NoStoryDialogue(S) &&
            (!alert.outsideAlert || Var(S, playerisspotted) == 0));
    NO_WAIT_BLOCK
      Var(S, alert.flag) = 1;
      if (alert.battleCue) Var(S, triggermusicspotted) = 1;
      for (int32_t wave : alert.waves) {
        if (wave != 0) S->StartWave(wave);
      }
    END_BLOCK
  }
  // event01 block 22: searchlight 1's first sighting outside an alert: battle cue, waves 101, 102
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    return AlertWavesBlock(S, E->block22, {spotted1, spawn_alert_1, true, true, {101, 102}});
  }
  // event01 block 23: searchlight 2's first sighting outside an alert: the battle cue, wave 103
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return AlertWavesBlock(S, E->block23, {spotted2, spawn_alert_2, true, true, {103, 0}});
  }
  // event01 block 24: searchlight 3's first sighting outside an alert: battle cue, waves 104, 105
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    return AlertWavesBlock(S, E->block24, {spotted3, spawn_alert_3, true, true, {104, 105}});
  }
  // event01 block 25: searchlight 4's first sighting outside an alert: battle cue, waves 106, 107
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    return AlertWavesBlock(S, E->block25, {spotted4, spawn_alert_4, true, true, {106, 107}});
  }
  // event01 block 26: the heavy's searchlight 5, first sighting, alert or not: waves 108 and 109
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    return AlertWavesBlock(S, E->block26, {spotted5, spawn_alert_5, false, false, {108, 109}});
  }
  // event01 block 27: searchlight 6's first sighting, alert or not: battle cue, waves 110, 111
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    return AlertWavesBlock(S, E->block27, {spotted6, spawn_alert_6, false, true, {110, 111}});
  }

  // event01 blocks 28 and 29: the sixth searchlight's sighting wakes each taker still standing
  template <int Block, int Line>
  static int32_t TakerWakesBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t flag, int32_t taker) {
    TRIGGER(Var(S, spotted6) == 1 && Var(S, flag) == 0 && !DeadOrGone(S, taker));
    EVENT_BLOCK(1, Block)
      Var(S, flag) = 1;
      WAIT_UNTIL(Line, frame::SendToObject(S, taker, MsgSetAiMode, TakerAiMode));
    END_BLOCK
  }
  // event01 block 28: the sixth searchlight's sighting wakes the left taker if still standing, once
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    return TakerWakesBlock<28, 702>(C, R, S, E->block28, left_hostage_taker_wakeup, LeftTaker);
  }
  // event01 block 29: the sixth searchlight's sighting wakes the right taker if still up, once
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    return TakerWakesBlock<29, 711>(C, R, S, E->block29, right_hostage_taker_wakeup, RightTaker);
  }

  // event01 block 30: volume 418: the partner's guidance through the searchlights set going
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block30;
    TRIGGER(Var(S, spawn_ai_pathing_helper_procs) == 0 && VolumeFired(S, R, 418));
    NO_WAIT_BLOCK
      Var(S, spawn_ai_pathing_helper_procs) = 1;
      for (int k = 0; k < 5; ++k) {
        frame::StartProcInBackground<partner_spotlight_hussle>(
            pending, B.guides[k], unit::ma1, PartnerMarkers[k].volume, unit::ma1,
            PartnerMarkers[k].marker);
      }
    END_BLOCK
  }

  // event01 block 31: volume 419: out of the searchlights
  static int32_t event01_block31(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block31;
    TRIGGER(Var(S, out_of_spotlights) == 0 && VolumeFired(S, R, 419));
    NO_WAIT_BLOCK
      Var(S, out_of_spotlights) = 1;
    END_BLOCK
  }

  // event01 block 32: the players in volume 418: the dealer closes
  static int32_t event01_block32(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block32;
    TRIGGER(VolumeOccupied(S, R, 418) && Var(S, unloaddealer) == 0);
    NO_WAIT_BLOCK
      S->SetDealerAvailable(0);
      Var(S, unloaddealer) = 1;
    END_BLOCK
  }

  // event02 block 0: with the unit started, the yard's music, its background queued after
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma1, 2, 0, 766>(
        C, R, S, B, mxguard01, {Channel0, "MX_MA1_01", 5, 15, 150.0f, "BG_MA1_01", 15}, mxpass1);
  }

  // event02 block 1: that music over: the background, the alert music queued after it
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ma1, 2, 1, 780>(
        C, R, S, B, mxguard02, {Channel1, "BG_MA1_01", 15, 15, 30.0f, "MX_MA1_03", 5}, mxpass2);
  }

  // event02 block 2: an alert's battle cue before the heavy's fight: the alert music, then back
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, triggermusicspotted) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1 &&
            Var(S, mxbattlemusic) == 0);
    EVENT_BLOCK(2, 2)
      Var(S, mxguard03) = 1;
      MUSIC_CHAIN_STEP(797, Channel0, "MX_MA1_03", 5, 15, 150.0f, "BG_MA1_01", 15);
      Var(S, mxpass3) = 1;
      Var(S, mxguard04) = 0;
    END_BLOCK
  }

  // event02 block 3: the alert music over: the background back, the battle cue armed 60.0 later
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard04) == 0 &&
            Var(S, mxpass3) == 1);
    EVENT_BLOCK(2, 3)
      Var(S, mxguard04) = 1;
      MUSIC_CHAIN_STEP(812, Channel1, "BG_MA1_01", 15, 15, 30.0f, "MX_MA1_03", 5);
      WAIT_TIME(814, 30.0f);
      Var(S, triggermusicspotted) = 0;
      Var(S, mxguard03) = 0;
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  // event02 block 4: the heavy comes: the fight music, the background queued after it
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, spawn_heavy) == 1 && Var(S, mxguard05) == 0);
    EVENT_BLOCK(2, 4)
      Var(S, mxguard05) = 1;
      frame::PlayMusic(S, Channel0, "MX_MA1_02", 5);
      Var(S, mxbattlemusic) = 1;
      frame::StopMusic(S, Channel1, 15);
      WAIT_TIME(834, 30.0f);
      frame::QueueMusic(S, "BG_MA1_01", Channel1, 15);
      WAIT_TIME(836, 120.0f);
      Var(S, mxpass5) = 1;
    END_BLOCK
  }

  // event02 block 5: the fight music over, or the heavy dead: back to the background
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, mxguard06) == 0 &&
            Var(S, mxpass5) == 1);
    TRIGGER(Var(S, heavy_isdead) == 1 && Var(S, mxguard06) == 0 && Var(S, mxpass5) == 1);
    return frame::MusicChainBody<ma1, 2, 5, 854>(
        C, R, S, B, mxguard06, {Channel1, "BG_MA1_01", 15, 15, 30.0f, "BG_MA1_01", 15}, mxpass6);
  }

  // event02 block 6: volume 431 with no alert cue on: the fight music queued for ma2, once
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block6;
    TRIGGER(VolumeFired(S, R, 431) && Var(S, mxguard07) == 0 && Var(S, triggermusicspotted) == 0);
    NO_WAIT_BLOCK
      Var(S, mxguard07) = 1;
      Var(S, mxbattlemusic) = 1;
      frame::QueueMusic(S, "MX_MA1_02", Channel0, 5);
    END_BLOCK
  }
  // event02 block 7: volume 431 during an alert cue: the background, the fight music queued for ma2
  static int32_t event02_block7(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block7;
    TRIGGER(VolumeFired(S, R, 431) && Var(S, mxguard07) == 0 && Var(S, triggermusicspotted) == 1);
    EVENT_BLOCK(2, 7)
      Var(S, mxguard07) = 1;
      Var(S, mxbattlemusic) = 1;
      MUSIC_CHAIN_STEP(881, Channel1, "BG_MA1_01", 30, 15, 30.0f, "MX_MA1_02", 5);
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1, &event00_block2>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19,
                       &event01_block20, &event01_block21, &event01_block22, &event01_block23,
                       &event01_block24, &event01_block25, &event01_block26, &event01_block27,
                       &event01_block28, &event01_block29, &event01_block30, &event01_block31,
                       &event01_block32>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6, &event02_block7>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma1)
