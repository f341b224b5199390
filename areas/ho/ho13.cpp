// ho13, the floor where LORM joins the players. Two fights (volumes 398 and 396); once the
// second is won LORM is spawned with both players in the unit and the breach door is offered.
// The breach brings wave 1305 and LORM runs in after it; the interaction he then opens sends him
// on an errand across the floor, whose end opens the door to the morality room. There LORM's
// plea leads to the chapter's moral choice: either player presses button 18 to spare him or 17
// to shoot him; the first pick wins and is kept in story flag 0. The elevator then opens and the
// first player in volume 400 starts the fist bump on to ho14.
#include "frame/unit.h"
#include "stdprocs/breach.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/players.h"
#include "stdprocs/transitions.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::WavesCleared;

#define HO13_VARIABLES(X)                                                                       \
  X(ho13cameraintro, 2160) X(hide_neighbors, 2161) X(ani_money_register, 2162)                 \
  X(ani_money_med01_pickup, 2163) X(fight1activated, 2164) X(fight2activated, 2165)            \
  X(lormfollows, 2166) X(breachready, 2167) X(breachguard1, 2168) X(showicon1, 2169)           \
  X(launch_breach, 2170) X(lormreadytorunin, 2171) X(unhideinteract2, 2172)                    \
  X(triggerbreachmusicend, 2173) X(fetch1state, 2174) X(safetytimerone, 2175)                  \
  X(safetytimertwo, 2176) X(opendoor1, 2177) X(inmoralityroom, 2178) X(unhideinteract3, 2179)  \
  X(lormmoralitymoment, 2180) X(sfx_lormshot, 2181) X(ho13dialogflag, 2182) X(vohandle, 2183)  \
  X(lormcantdie, 4076) X(hostinput, 2184) X(clientinput, 2185) X(cantpickboth, 2186)           \
  X(ho13dialogflaggood, 2187) X(ho13dialogflagevil, 2188) X(moralitydone, 2189)                \
  X(lormisdead, 2190) X(open_elevator, 2191) X(warp_away, 2192) X(music_guard01, 2193)         \
  X(mxpass3, 2194) X(music_guard04, 2195) X(mxpass4, 2196) X(music_guard05, 2197)              \
  X(mxpass5, 2198) X(music_guard06, 2199) X(mxpass6, 2200) X(music_guard07, 2201)              \
  X(mxpass7, 2202) X(music_guard08, 2203) X(mxpass8, 2204) X(g_camerastate1, 2205)             \
  X(g_camerastate2, 2206) X(shield_attach, 2207) X(breachkaput, 2208) X(rnd_vo, 2209)          \
  X(voketh, 2210) X(vodorva, 2211) X(vo_guard, 2212) X(sfxalarm, 2213) X(runonce, 2214)        \
  X(waitingonload, 2215) X(health_checked, 2216) X(looktimer, 2217) X(rottimer, 2218)          \
  X(play, 2219) X(killwatcher, 2220)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho13, n); }

struct ho13 {
  static constexpr frame::FixedString name = "ho13";
  UNIT_VARIABLES(HO13_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<38> pending;

  static constexpr int32_t MoneyObject = 2338;
  static constexpr int32_t MoneyPickup = 12;
  static constexpr int32_t Lorm = 2342;      // LORM as he joins, until the errand
  static constexpr int32_t LormLater = 2343;  // LORM from the errand on, the one of the choice
  static constexpr int32_t BreachDoor = 2344;
  static constexpr int32_t ErrandPrompt = 2340;
  static constexpr int32_t MoralityPrompt = 2341;
  static constexpr int32_t RoomPlacements[] = {2327, 2328};
  static constexpr int32_t Elevator = 2368;
  static constexpr int32_t ElevatorOpen = 3;
  static constexpr int32_t FirstFightVolume = 398, SecondFightVolume = 396;
  static constexpr int32_t MoralityVolume = 399, ElevatorVolume = 400;
  static constexpr int32_t SecondFight[] = {1306, 1307};
  static constexpr int32_t RoomWave = 1305;
  static constexpr float RunInBox = 300.0f;  // LORM counts as arrived at a marker within this
  static constexpr float ErrandBox = 200.0f;  // and at an errand placement within this
  static constexpr int32_t SoundShot = 1799;
  static constexpr int32_t CinematicHoldTime = 10;
  static constexpr int32_t ChoiceIndex = 3;
  static constexpr int32_t LormWithPlayers = 0;  // the story flag of the choice

  // The stages of ho13dialogflag.
  static constexpr int32_t DialogueOpen = 1;
  static constexpr int32_t PleaOver = 2;
  static constexpr int32_t ChoiceOpen = 99;
  // ho13dialogflaggood and ho13dialogflagevil.
  static constexpr int32_t OutcomeStarted = 1;
  static constexpr int32_t OutcomeOver = 2;

  static constexpr int32_t TextChoicePrompt = 412020;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ho13, 2350, 2351, 2351, 1, 60);
  static constexpr CameraSetup CameraSet1 = UnitCamera(unit::ho13, 2350, 2351, 2351, 0, 60);
  static constexpr CameraSetup CameraSet2 = UnitCamera(unit::ho13, 2352, 2353, 2353, 0, 60);
  static constexpr CameraSetup CameraSet3 = UnitCamera(unit::ho13, 2358, 2359, 2359, 1, 60);

  using GroupHide = signalterraingrouphide<ho13>;
  using GroupUnhide = signalterraingroupunhide<ho13>;

  struct Event00 {
    Word unused;
    EntryCameraWords<ho13> block0;
    frame::BlockWords block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    VolumeCameraWords<ho13> block1;
    VolumeCameraWords<ho13> block2;
    VolumeCameraWords<ho13> block3;
    MonitorCallWords<GroupHide> block4;
    MonitorCallWords<GroupUnhide> block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::TimedBlockWords block8;
    frame::FlagOnlyWords block9;
    frame::BlockWords block10;
    struct {
      Word activeFlag;
      float waitTimer;
      breach<ho13>::State breachScene;
      Word lineCursor;
    } block11;
    frame::FlagOnlyWords block12;
    frame::TimedBlockWords block13;
    frame::BlockWords block14;
    frame::TimedBlockWords block15;
    frame::TimedBlockWords block16;
    frame::TimedBlockWords block17;
    frame::BlockWords block18;
    frame::BlockWords block19;
  };
  struct Event02 {
    Word unused;
    frame::BlockWords block0;
    struct {
      Word activeFlag;
      float waitTimer;
      players_health_check<ho13>::State healthCheck;
      g_letterboxrevealinit<ho13>::State reveal;
      dialog_open<ho13>::State open;
      dialog_present_nobutton<ho13>::State plea;
      Word lineCursor;
    } block1;
    frame::TimedBlockWords block2;
    frame::FlagOnlyWords block3;
    frame::FlagOnlyWords block4;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present<ho13>::State line;
      letterbox_end<ho13>::State barsOut;
      Word lineCursor;
    } block5;
    struct {
      Word activeFlag;
      float waitTimer;
      dialog_present<ho13>::State line;
      g_letterboxrevealinit<ho13>::State reveal;
      dialog_end<ho13>::State cinematic;
      g_revealend<ho13>::State revealEnd;
      dialog_open<ho13>::State open;
      Word lineCursor;
    } block6;
    struct {
      Word activeFlag;
      float waitTimer;
      conditionalsetcamera<ho13>::State camera;
      Word lineCursor;
    } block7;
    frame::FlagOnlyWords block8;
    frame::BlockWords block9;
    struct {  // never waits
      Word activeFlag;
      close_fistbump<ho13>::State fistbump;
    } block10;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    frame::TimedBlockWords block3;
    frame::TimedBlockWords block4;
    frame::TimedBlockWords block5;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ho13, 0, 0, 24>(C, R, S, E->block0, unit::ho13, EntryCamera);
  }

  // event00 block 1: the first player in: the money pickup switched on
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ho13cameraintro) == 0 && AnyPlayerInUnit(S, unit::ho13));
    EVENT_BLOCK(0, 1)
      Var(S, ho13cameraintro) = 1;
      WAIT_UNTIL(45, frame::SwitchObject(S, MoneyObject, true));
    END_BLOCK
  }

  // event01 block 0: both players in: ho14 hidden
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::ho13) && Var(S, hide_neighbors) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(60, frame::SetUnitHidden(S, unit::ho14, 1));
      Var(S, hide_neighbors) = 1;
    END_BLOCK
  }

  // event01 block 1: a player in volume 397 gets camera state 1 and the camera at 2350 on 2351
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho13, 1, 1, 69>(C, R, S, E->block1, 1, unit::ho13, 397, CameraSet1);
  }
  // event01 block 2: a player in volume 396 gets camera state 2 and the camera at 2352 on 2353
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho13, 1, 2, 70>(C, R, S, E->block2, 2, unit::ho13, SecondFightVolume,
                                             CameraSet2);
  }
  // event01 block 3: a player in volume 399 gets camera state 5 and the camera at 2358 on 2359
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho13, 1, 3, 71>(C, R, S, E->block3, 5, unit::ho13, MoralityVolume,
                                             CameraSet3);
  }

  // event01 block 4: group 40 hidden for a player in volume 396, polled every tick
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho13, 1, 4, 78, GroupHide>(C, R, S, E->block4, unit::ho13,
                                                        SecondFightVolume, InUnit(40));
  }
  // event01 block 5: group 40 shown for a player in volume 397, polled every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho13, 1, 5, 79, GroupUnhide>(C, R, S, E->block5, unit::ho13, 397,
                                                          InUnit(40));
  }

  // event01 block 6: money pickup 12 registered once player one is in
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block6, unit::ho13,
                                         {{MoneyPickup, ani_money_register}});
  }
  // event01 block 7: object 2338 gone, so money pickup 12 was collected
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block7, ani_money_med01_pickup, MoneyObject,
                                       MoneyPickup);
  }

  // event01 block 8: volume 398: the first fight, wave 1302 and 20.0 later wave 1304
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block8;
    TRIGGER(VolumeFired(S, R, FirstFightVolume) && Var(S, fight1activated) == 0);
    EVENT_BLOCK(1, 8)
      Var(S, fight1activated) = 1;
      S->StartWave(1302);
      WAIT_TIME(115, 20.0f);
      S->StartWave(1304);
    END_BLOCK
  }

  // event01 block 9: volume 396: the second fight, waves 1306 and 1307
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(VolumeFired(S, R, SecondFightVolume) && Var(S, fight2activated) == 0);
    NO_WAIT_BLOCK
      Var(S, fight2activated) = 1;
      S->StartWave(SecondFight[0]);
      S->StartWave(SecondFight[1]);
    END_BLOCK
  }

  // event01 block 10: the second fight won with both players here: LORM joins and walks to 2310
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, lormfollows) == 0 && WavesCleared(S, SecondFight[0], SecondFight[1]) &&
            frame::BothPlayersInUnit(S, unit::ho13));
    EVENT_BLOCK(1, 10)
      Var(S, lormfollows) = 1;
      frame::SpawnPlacement(S, unit::ho13, Lorm);
      WAIT_UNTIL(147, frame::MoveOrder(S, Lorm, unit::ho13, 2310));
    END_BLOCK
  }

  // event01 block 11: the second fight won: the breach door set up, 2346 in state 0 for 600.0
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(WavesCleared(S, SecondFight[0], SecondFight[1]) && Var(S, breachready) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, breachready) = 1;
      frame::StartProcInBackground<breach<ho13>>(
          pending, B.breachScene, InUnit(BreachDoor), InUnit(2339), InUnit(2354), InUnit(2355),
          25, InUnit(2356), InUnit(2357), 25, 400, unit::ho13, breachguard1, showicon1);
      CYCLE_OBJECT_STATE(2346, 165, 166, 167, 600.0f);
    END_BLOCK
  }

  // event01 block 12: the door breached: wave 1305 in the room behind it
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(frame::ObjectAttributeIs(S, BreachDoor, AttrUseState, DoorBreached) &&
            Var(S, launch_breach) == 0);
    NO_WAIT_BLOCK
      Var(S, launch_breach) = 1;
      S->StartWave(RoomWave);
    END_BLOCK
  }

  // event01 block 13: the door breached: LORM waits 240.0, then runs in to 2314
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(frame::ObjectAttributeIs(S, BreachDoor, AttrUseState, DoorBreached) &&
            Var(S, lormreadytorunin) == 0);
    EVENT_BLOCK(1, 13)
      Var(S, lormreadytorunin) = 1;
      WAIT_TIME(189, 240.0f);
      WAIT_UNTIL(190, frame::MoveOrder(S, Lorm, unit::ho13, 2314));
    END_BLOCK
  }

  // event01 block 14: the room cleared and LORM in: the errand's interaction appears
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(WavesCleared(S, RoomWave) &&
            frame::ObjectNearMarker(S, Lorm, unit::ho13, 2314, RunInBox) &&
            Var(S, unhideinteract2) == 0);
    EVENT_BLOCK(1, 14)
      Var(S, triggerbreachmusicend) = 1;
      Var(S, unhideinteract2) = 1;
      frame::SpawnPlacement(S, unit::ho13, ErrandPrompt);
    END_BLOCK
  }

  // event01 block 15: the interaction used: it goes and LORM walks to 2316, for 150.0 at most
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(frame::ObjectAttributeIs(S, ErrandPrompt, AttrUseState, 1) &&
            Var(S, fetch1state) == 0);
    EVENT_BLOCK(1, 15)
      Var(S, fetch1state) = 99;
      WAIT_UNTIL(219, frame::RemoveObjectWait(S, unit::ho13, ErrandPrompt));
      WAIT_UNTIL(221, frame::MoveOrder(S, Lorm, unit::ho13, 2316));
      Var(S, fetch1state) = 1;
      WAIT_TIME(224, 150.0f);
      Var(S, safetytimerone) = 1;
    END_BLOCK
  }

  // event01 block 16: LORM at 2306 (or the walk over): his second placement walks to 2318
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16;
    TRIGGER(Var(S, fetch1state) == 1 &&
            frame::ObjectNearPlacement(S, Lorm, unit::ho13, 2306, ErrandBox));
    TRIGGER(Var(S, fetch1state) == 1 && Var(S, safetytimerone) == 1);
    EVENT_BLOCK(1, 16)
      Var(S, fetch1state) = 99;
      WAIT_UNTIL(239, frame::RemoveObjectWait(S, unit::ho13, Lorm));
      WAIT_TIME(240, 1.0f);
      frame::SpawnPlacement(S, unit::ho13, LormLater);
      WAIT_UNTIL(242, frame::MoveOrder(S, LormLater, unit::ho13, 2318));
      Var(S, fetch1state) = 2;
      WAIT_TIME(244, 90.0f);
      Var(S, safetytimertwo) = 1;
    END_BLOCK
  }

  // event01 block 17: LORM at 2307 (or the walk over): the errand done, the money pickup off
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Var(S, fetch1state) == 2 &&
            frame::ObjectNearPlacement(S, LormLater, unit::ho13, 2307, ErrandBox));
    TRIGGER(Var(S, fetch1state) == 2 && Var(S, safetytimertwo) == 1);
    EVENT_BLOCK(1, 17)
      Var(S, fetch1state) = 3;
      WAIT_UNTIL(259, frame::SwitchObject(S, MoneyObject, false));
      CYCLE_OBJECT_PAIR_STATE(2347, 2348, 260, 261, 262, 263, 264, 600.0f);
    END_BLOCK
  }

  // event01 block 18: the errand done and the room clear: the door to the morality room opens
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(WavesCleared(S, RoomWave) && Var(S, fetch1state) == 3 && Var(S, opendoor1) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, opendoor1) = 1;
      WAIT_UNTIL(279, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(280, frame::SetTerrainGroupHidden(S, R, 34, 0));
    END_BLOCK
  }

  // event01 block 19: volume 399: the room's two placements, and LORM walks to 2317
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(VolumeFired(S, R, MoralityVolume) && Var(S, inmoralityroom) == 0);
    EVENT_BLOCK(1, 19)
      Var(S, inmoralityroom) = 1;
      for (int32_t placement : RoomPlacements) frame::SpawnPlacement(S, unit::ho13, placement);
      WAIT_UNTIL(295, frame::MoveOrder(S, LormLater, unit::ho13, 2317));
    END_BLOCK
  }

  // event02 block 0: LORM in the morality room: the moment's interaction appears, ho14 shown
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, inmoralityroom) == 1 &&
            frame::ObjectNearMarker(S, LormLater, unit::ho13, 2317, RunInBox) &&
            Var(S, unhideinteract3) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, unhideinteract3) = 1;
      frame::SpawnPlacement(S, unit::ho13, MoralityPrompt);
      WAIT_UNTIL(314, frame::SetUnitHidden(S, unit::ho14, 0));
    END_BLOCK
  }

  // event02 block 1: the interaction used: the players on their marks, LORM's plea in letterbox
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(frame::ObjectAttributeIs(S, MoralityPrompt, AttrUseState, 1) &&
            Var(S, lormmoralitymoment) == 0);
    EVENT_BLOCK(2, 1)
      Var(S, sfx_lormshot) = S->CreateSound(SoundShot, R->ownerHandle);
      Var(S, lormmoralitymoment) = 1;
      HoldPlayer(S, PlayerOne, 1);
      frame::StartProcInBackground<players_health_check<ho13>>(pending, B.healthCheck);
      WAIT_TIME(328, 1.0f);
      WAIT_UNTIL(329, frame::PlacementWarp(S, S->GetPlayerOne(), unit::ho13, 2304));
      WAIT_UNTIL(330, frame::PlacementWarp(S, S->GetPlayerTwo(), unit::ho13, 2305));
      HoldPlayer(S, PlayerOne, 0);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(333, 20.0f);
      CALL(334, g_letterboxrevealinit<ho13>, B.reveal, InUnit(2362), InUnit(2363), 0);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(339, 20.0f);
      Var(S, ho13dialogflag) = DialogueOpen;
      CALL(342, dialog_open<ho13>, B.open, "ho");
      frame::StartProcInBackground<dialog_present_nobutton<ho13>>(
          pending, B.plea, 412010, "vo\\dialog\\ho\\LORM_L04_MORAL_001", LineHoldTime, vohandle);
      WAIT_TIME(345, 100.0f);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(347, 20.0f);
      CALL(348, g_letterboxrevealinit<ho13>, B.reveal, InUnit(2364), InUnit(2365), 0);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(352, 20.0f);
      Var(S, ho13dialogflag) = PleaOver;
      Var(S, lormcantdie) = 1;
    END_BLOCK
  }

  // event02 block 2: the plea over, player one's advance button: the choice prompt, choice open
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, lormmoralitymoment) == 1 && Var(S, ho13dialogflag) == PleaOver &&
            S->IsButtonPressed(ButtonPlayerOne, ButtonSkip) != 0);
    EVENT_BLOCK(2, 2)
      WAIT_TIME(366, 10.0f);
      S->ShowText(TextChoicePrompt);
      Var(S, ho13dialogflag) = ChoiceOpen;
    END_BLOCK
  }

  // event02 block 3: player one's first choice button while the choice is open, noted once
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    return frame::ChoiceInputBlock(S, E->block3, ho13dialogflag, ChoiceOpen, ButtonPlayerOne,
                                   hostinput);
  }
  // event02 block 4: player two's first choice button while the choice is open, noted once
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    return frame::ChoiceInputBlock(S, E->block4, ho13dialogflag, ChoiceOpen, ButtonPlayerTwo,
                                   clientinput);
  }

  // Either player presses `button` while the choice is open, no side is picked and this side's
  // outcome has not begun.
  static bool Picks(HostServices* S, int32_t outcomeFlag, int32_t playerIndex, int32_t button) {
    return Var(S, cantpickboth) == 0 && Var(S, ho13dialogflag) == ChoiceOpen &&
           Var(S, outcomeFlag) == 0 && S->IsButtonPressed(playerIndex, button) != 0;
  }

  // event02 block 5: LORM spared: good recorded, one line, a minute later LORM walks to 2320
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Picks(S, ho13dialogflaggood, ButtonPlayerOne, ButtonGood));
    TRIGGER(Picks(S, ho13dialogflaggood, ButtonPlayerTwo, ButtonGood));
    EVENT_BLOCK(2, 5)
      Var(S, cantpickboth) = 1;
      S->RecordChoice(ChoiceIndex, ChoiceGood);
      S->SetStoryFlag(LormWithPlayers, 1);
      Var(S, ho13dialogflaggood) = OutcomeStarted;
      DIALOGUE_LINE(417, B.line, 412030, "vo\\dialog\\ho\\KETH_L04_MORAL_003");
      frame::StartProcInBackground<letterbox_end<ho13>>(pending, B.barsOut);
      Var(S, ho13dialogflaggood) = OutcomeOver;
      WAIT_TIME(420, 60.0f);
      WAIT_UNTIL(421, frame::MoveOrder(S, LormLater, unit::ho13, 2320));
    END_BLOCK
  }

  // event02 block 6: LORM shot: evil recorded, LORM shot in the dark, the cinematic, four lines
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block6;
    TRIGGER(Picks(S, ho13dialogflagevil, ButtonPlayerOne, ButtonEvil));
    TRIGGER(Picks(S, ho13dialogflagevil, ButtonPlayerTwo, ButtonEvil));
    EVENT_BLOCK(2, 6)
      Var(S, cantpickboth) = 1;
      S->RecordChoice(ChoiceIndex, ChoiceEvil);
      S->SetStoryFlag(LormWithPlayers, 0);
      Var(S, ho13dialogflagevil) = OutcomeStarted;
      DIALOGUE_LINE(444, B.line, 412050, "vo\\dialog\\ho\\DORVA_L04_MORAL_003");
      S->ShowText(TextNone);
      CALL(446, g_letterboxrevealinit<ho13>, B.reveal, InUnit(2366), InUnit(2367), 0);
      WAIT_TIME(447, 30.0f);
      WAIT_UNTIL(448, frame::MoveOrder(S, LormLater, unit::ho13, 2315));
      S->OpenScreen("ho");
      DIALOGUE_LINE(451, B.line, 412060, "vo\\dialog\\ho\\KETH_L04_MORAL_005");
      S->ShowText(TextNone);
      WAIT_TIME(453, 40.0f);
      S->FadeScreenLayer(LayerBlack, 100, 20);
      WAIT_TIME(455, 20.0f);
      WAIT_TIME(458, 30.0f);
      S->PlaySound(Var(S, sfx_lormshot), 0);
      WAIT_TIME(460, 90.0f);
      WAIT_UNTIL(461, frame::RemoveObjectWait(S, unit::ho13, LormLater));
      CALL(464, dialog_end<ho13>, B.cinematic, "Ho13_N", CinematicHoldTime);
      CALL(465, g_revealend<ho13>, B.revealEnd, InUnit(2358), InUnit(2359), InUnit(2359), 0, 200);
      S->FadeScreenLayer(LayerBlack, 0, 20);
      WAIT_TIME(468, 20.0f);
      WAIT_UNTIL(470, frame::RemoveObjectWait(S, unit::ho13, MoralityPrompt));
      WAIT_TIME(474, 60.0f);
      WAIT_UNTIL(483, frame::RemoveObjectWait(S, unit::ho13, RoomPlacements[0]));
      WAIT_UNTIL(484, frame::RemoveObjectWait(S, unit::ho13, RoomPlacements[1]));
      WAIT_UNTIL(485, frame::RemoveObjectWait(S, unit::ho13, LormLater));
      CALL(489, dialog_open<ho13>, B.open, "ho");
      DIALOGUE_LINE(491, B.line, 412080, "vo\\dialog\\ho\\DORVA_L04_MORAL_013");
      DIALOGUE_LINE(493, B.line, 412090, "vo\\dialog\\ho\\KETH_L04_MORAL_014");
      DIALOGUE_LINE(495, B.line, 412100, "vo\\dialog\\ho\\DORVA_L04_MORAL_014");
      DIALOGUE_LINE(497, B.line, 412110, "vo\\dialog\\ho\\KETH_L04_MORAL_013");
      Var(S, ho13dialogflagevil) = OutcomeOver;
    END_BLOCK
  }

  // event02 block 7: either outcome far enough: the moment over, player two brought to player one
  static int32_t event02_block7(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, ho13dialogflaggood) == OutcomeOver && Var(S, moralitydone) == 0);
    TRIGGER(Var(S, ho13dialogflagevil) == OutcomeOver && Var(S, moralitydone) == 0);
    EVENT_BLOCK(2, 7)
      Var(S, moralitydone) = 1;
      S->ShowText(TextNone);
      WAIT_TIME(516, 10.0f);
      S->FadeScreenLayer(LayerBars, 0, 30);
      CALL(519, conditionalsetcamera<ho13>, B.camera, 0, -1, 5, CameraSet3);
      S->EndScriptedScene();
      frame::MarkPlayerOne(S);
      WAIT_UNTIL(522, PartnerWarpedToLeader(S, PlayerOne));
      CYCLE_OBJECT_PAIR_STATE(2345, 2349, 526, 527, 528, 529, 530, 600.0f);
    END_BLOCK
  }

  // event02 block 8: LORM dead while he must live fails the mission, once
  static int32_t event02_block8(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block8;
    TRIGGER(frame::ObjectDead(S, Lorm) && Var(S, lormisdead) == 0 &&
            Var(S, lormmoralitymoment) == 0);
    TRIGGER(frame::ObjectDead(S, LormLater) && Var(S, lormisdead) == 0 &&
            Var(S, lormcantdie) == 0);
    TRIGGER(frame::ObjectDead(S, LormLater) && Var(S, lormisdead) == 0 &&
            Var(S, ho13dialogflaggood) == OutcomeOver);
    NO_WAIT_BLOCK
      Var(S, lormisdead) = 1;
      FailMission(S);
    END_BLOCK
  }

  // event02 block 9: a side picked: the elevator opens
  static int32_t event02_block9(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block9;
    TRIGGER(Var(S, cantpickboth) == 1 && Var(S, open_elevator) == 0);
    EVENT_BLOCK(2, 9)
      Var(S, open_elevator) = 1;
      WAIT_UNTIL(569, frame::SetObjectState(S, Elevator, ElevatorOpen));
    END_BLOCK
  }

  // event02 block 10: a side picked, the first player in volume 400 starts the fist bump to ho14
  static int32_t event02_block10(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block10;
    TRIGGER(Var(S, cantpickboth) == 1 && Var(S, warp_away) == 0 &&
            frame::PlayerOneInVolume(S, R, ElevatorVolume));
    TRIGGER(Var(S, cantpickboth) == 1 && Var(S, warp_away) == 0 &&
            frame::PlayerTwoInVolume(S, R, ElevatorVolume));
    NO_WAIT_BLOCK
      Var(S, warp_away) = 1;
      frame::StartProcInBackground<close_fistbump<ho13>>(pending, B.fistbump, unit::ho13, "Ho14");
    END_BLOCK
  }

  // event03 block 0: ho12's theme on arrival, the background queued on channel 1
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    return frame::MusicChainBody<ho13, 3, 0, 609>(
        C, R, S, B, music_guard01, {Channel0, "MX_HO12_02", 5, 15, 30.0f, "BG_HO12_01", 5},
        mxpass3);
  }

  // event03 block 1: the theme run out, or LORM joined: the background, ho12's other theme
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, music_guard04) == 0 &&
            Var(S, mxpass3) == 1);
    TRIGGER(Var(S, lormfollows) == 1 && Var(S, music_guard04) == 0 && Var(S, mxpass3) == 1);
    return frame::MusicChainBody<ho13, 3, 1, 662>(
        C, R, S, B, music_guard04, {Channel1, "BG_HO12_01", 5, 60, 60.0f, "MX_HO12_01", 5},
        mxpass4);
  }

  // event03 block 2: the breach launched: the theme, the background queued behind it
  static int32_t event03_block2(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, launch_breach) == 1 && Var(S, music_guard05) == 0 && Var(S, mxpass4) == 1);
    return frame::MusicChainBody<ho13, 3, 2, 676, 678>(
        C, R, S, B, music_guard05, {Channel0, "MX_HO12_01", 5, 15, 30.0f, "BG_HO12_01", 15}, 120.0f,
        mxpass5);
  }

  // event03 block 3: the theme run out, or LORM in after the breach: the background, ho13's theme
  static int32_t event03_block3(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block3;
    TRIGGER(S->IsMusicChannelPlaying(Channel0) == 0 && Var(S, music_guard06) == 0 &&
            Var(S, mxpass5) == 1);
    TRIGGER(Var(S, triggerbreachmusicend) == 1 && Var(S, music_guard06) == 0 &&
            Var(S, mxpass5) == 1);
    return frame::MusicChainBody<ho13, 3, 3, 697>(
        C, R, S, B, music_guard06, {Channel1, "BG_HO12_01", 15, 60, 60.0f, "MX_HO13_01", 15},
        mxpass6);
  }

  // event03 block 4: the morality moment: ho13's theme, the background queued behind it
  static int32_t event03_block4(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, lormmoralitymoment) == 1 && Var(S, music_guard07) == 0 &&
            Var(S, mxpass6) == 1);
    return frame::MusicChainBody<ho13, 3, 4, 711>(
        C, R, S, B, music_guard07, {Channel0, "MX_HO13_01", 5, 15, 30.0f, "BG_HO12_01", 15},
        mxpass7);
  }

  // event03 block 5: the moment over: the background, the elevator's music queued on channel 0
  static int32_t event03_block5(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, moralitydone) == 1 && Var(S, music_guard08) == 0 && Var(S, mxpass7) == 1);
    return frame::MusicChainBody<ho13, 3, 5, 726>(
        C, R, S, B, music_guard08, {Channel1, "BG_HO12_01", 5, 60, 60.0f, "MX_Elevator_01c", 5},
        mxpass8);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6, &event02_block7,
                       &event02_block8, &event02_block9, &event02_block10>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1, &event03_block2, &event03_block3,
                       &event03_block4, &event03_block5>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(ho13)
