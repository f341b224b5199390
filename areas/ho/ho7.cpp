// ho7, the hallway floor after the first elevator ride. The first player in names the unit to
// the engine; player one's arrival plays a letterbox intro, and with both players in ho6 is
// hidden and a few of ho6's and ho8's objects cleared. Five civilians run down the hallway one
// after another (the first after the intro, the others while the hallway fight is on), the
// turret can be hacked, and the breach of the room's door brings wave 702 and three hostage
// rescues; players reaching the hallway's third section before the breach see the captors shoot
// their captives. Waves 701 and 711, then 710, 712 and 713 follow on random timers; all cleared,
// the exit opens and ho8's turret, power-up and third object are placed. The players walk on.
#include "frame/unit.h"
#include "stdprocs/breach.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/hostage.h"
#include "stdprocs/letterbox.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::DeadOrGone;
using frame::PlayerOneInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::WavesCleared;

#define HO7_VARIABLES(X)                                                                        \
  X(warped, 1899) X(cameraintro, 1900) X(optimized, 1901) X(location, 1902) X(rolldice, 1903)  \
  X(dice, 1904) X(shortspawntimer, 1905) X(longspawntimer, 1906) X(turretson, 1907)            \
  X(turret_near1, 1908) X(hack_prompt_destroyed1, 1909) X(civwave, 1910)                       \
  X(enemiesinhallway, 1911) X(ani_money_register, 1912) X(ani_money_med01_pickup, 1913)        \
  X(ani_money_low02_pickup, 1914) X(friendly0register, 1915) X(friendly0death, 1916)           \
  X(friendly1death, 1917) X(friendly2death, 1918) X(friendly3death, 1919)                      \
  X(friendly4death, 1920) X(friendly5death, 1921) X(friendly6death, 1922)                      \
  X(friendly7death, 1923) X(friendly8death, 1924) X(friendly9death, 1925)                      \
  X(breach_isready, 1926) X(breachguard1, 1927) X(showicon1, 1928) X(launch_breach, 1929)      \
  X(enemiesinroom, 1930) X(hostagesave2, 1931) X(hostagesave3, 1932) X(hostagesave4, 1933)     \
  X(breachkaput, 1934) X(breachisover, 1935) X(breachdone, 1936) X(killcivs, 1937)             \
  X(enemywave, 1938) X(openexit, 1939) X(powerup1, 1940) X(arrow_on, 1941)                     \
  X(fired_once, 1942) X(music_guard01, 1943) X(mxpass1, 1944) X(music_guard02, 1945)           \
  X(mxpass2, 1946) X(music_guard03, 1947) X(mxpass3, 1948) X(music_guard04, 1949)              \
  X(g_camerastate1, 1950) X(g_camerastate2, 1951) X(shield_attach, 1952) X(rnd_vo, 1953)       \
  X(voketh, 1954) X(vodorva, 1955) X(vo_guard, 1956) X(sfxalarm, 1957) X(runonce, 1958)        \
  X(waitingonload, 1959) X(health_checked, 1960)

// A marker or object of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ho7, n); }

inline constexpr int32_t BreachDoor = 2059;
inline constexpr int32_t Captors[] = {2043, 2044};
inline constexpr int32_t Captives[] = {2048, 2049};
inline constexpr int32_t Hostages[] = {2045, 2046, 2047};
inline constexpr int32_t SavePrompts[] = {2050, 2051, 2052};
inline constexpr int32_t Civilians[] = {2053, 2054, 2055, 2056, 2057};
inline constexpr int32_t RunMarker = 2023;      // where civilians and rescued hostages go
inline constexpr int32_t ArrivalMarker = 2033;  // a civilian near it has arrived
inline constexpr float ArrivalBox = 800.0f;
inline constexpr int32_t ExitMarkers[] = {2041, 2042};
inline constexpr int32_t Ho8Objects[] = {2079, 2080, 2081};  // ho8's turret, power-up, third
inline constexpr int32_t EntryGroup = 81;
inline constexpr int32_t HallwayGroup = 30;
inline constexpr int32_t RoomGroup = 40;
inline constexpr int32_t ExitGroup = 20;
inline constexpr int32_t HallwayWave = 701, HallwayReinforcements = 711, RoomWave = 702;
inline constexpr int32_t AfterWaves[] = {710, 712, 713};
inline constexpr int32_t Section1[] = {351, 352}, Section2[] = {353, 354}, Section3[] = {355, 356};
inline constexpr int32_t MusicVolume = 357;
inline constexpr int32_t IntroCameraId = 24;
inline constexpr int32_t CaptiveDamage = 1000;
inline constexpr int32_t FadeParamA = 4096;  // a civilian's moveParamA/B before it fades out
inline constexpr int32_t FadeParamB = 45;

struct ho7 {
  static constexpr frame::FixedString name = "ho7";
  UNIT_VARIABLES(HO7_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<35> pending;

  static constexpr CameraSetup CameraA = UnitCamera(unit::ho7, 2071, 2072, 2072, 1, 60);
  static constexpr CameraSetup CameraB = UnitCamera(unit::ho7, 2073, 2074, 2074, 1, 60);

  // civilian_run: a civilian spawns, runs to the run marker, and once within 800.0 of the
  // arrival marker on every axis fades out and is removed; the procedure then ends.
  struct civilian_run {
    using U = ho7;
    static constexpr frame::FixedString procName = "civilian_run";
    static constexpr bool entryBlock = true;
    struct Params {
      Word civilian;
      Word run_unit;
      Word run_marker;
      Word arrival_marker;
    };
    struct State {
      Word runningFlag;
      frame::TimedBlockWords block0;
      frame::TimedBlockWords block1;
      Params params;
    };
    static_assert(sizeof(State) == (1 + 3 + 3 + 4) * 4);

    static GameObject* FindCivilian(HostServices* S, const Params& p) {
      return S->FindObject(frame::RefObject(p.civilian));
    }

    // block 0: the civilian spawns and, a moment later, is sent running
    static int32_t block0(SCRIPT_ARGS, State* P) {
      auto& B = P->block0;
      const Params& p = P->params;
      PROC_BLOCK(0)
        frame::SpawnPlacement(S, p.civilian);
        WAIT_TIME(31, 1.0f);
        WAIT_UNTIL(32, frame::MoveOrderIntoUnit(S, frame::RefObject(p.civilian), p.run_unit,
                                                p.run_marker));
      END_BLOCK
    }
    // block 1: the civilian at the arrival marker slows, fades out and is removed
    static int32_t block1(SCRIPT_ARGS, State* P) {
      auto& B = P->block1;
      const Params& p = P->params;
      GameObject* civilian;
      TRIGGER(frame::ObjectNearPlacement(S, frame::RefObject(p.civilian),
                                         frame::RefUnit(p.arrival_marker),
                                         frame::RefObject(p.arrival_marker), ArrivalBox));
      PROC_BLOCK(1)
        WAIT_FOR(38, civilian = FindCivilian(S, p));
        civilian->moveParamA = FadeParamA;
        WAIT_FOR(39, civilian = FindCivilian(S, p));
        civilian->moveParamB = FadeParamB;
        WAIT_FOR(40, civilian = FindCivilian(S, p));
        S->StartObjectFadeOut(civilian);
        WAIT_TIME(41, 60.0f);
        WAIT_UNTIL(42, frame::RemoveObjectWait(S, p.civilian));
      END_PROC_BLOCK(P, P->block0, P->block1)
    }
    static int32_t Run(SCRIPT_ARGS, State* P) {
      return frame::RunProcBlocks<&block0, &block1>(C, R, S, P);
    }
  };

  using GroupHide = signalterraingrouphide<ho7>;
  using GroupUnhide = signalterraingroupunhide<ho7>;
  struct CivilianWords {
    Word activeFlag;
    civilian_run::State run;
  };

  struct Event00 {
    Word unused;
    frame::FlagOnlyWords block0;
    struct {
      Word activeFlag;
      float waitTimer;
      g_letterboxrevealinit<ho7>::State reveal;
      letterbox_end<ho7>::State barsOut;
      conditionalsetcamera<ho7>::State camera;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::BlockWords block0;
    VolumeCameraWords<ho7> block1;
    VolumeCameraWords<ho7> block2;
    VolumeCameraWords<ho7> block3;
    VolumeCameraWords<ho7> block4;
    MonitorCallWords<GroupHide> block5;
    MonitorCallWords<GroupHide> block6;
    MonitorCallWords<GroupUnhide> block7;
    MonitorCallWords<GroupUnhide> block8;
    MonitorCallWords<GroupUnhide> block9;
    MonitorCallWords<GroupUnhide> block10;
    frame::FlagOnlyWords block11;
    frame::FlagOnlyWords block12;
    frame::FlagOnlyWords block13;
    frame::TimedBlockWords block14;
    struct {
      Word activeFlag;
      turret_hack<ho7>::State turret;
    } block15;
    CivilianWords block16[5];  // blocks 16 to 20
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
    struct {
      Word activeFlag;
      breach<ho7>::State breachScene;
    } block35;
    struct {
      Word activeFlag;
      float waitTimer;
      savehostage_new<ho7>::State rescues[3];
      Word lineCursor;
    } block36;
    frame::BlockWords block37;
    frame::BlockWords block38;
    frame::TimedBlockWords block39;
    frame::TimedBlockWords block40;
    frame::FlagOnlyWords block41;
    frame::FlagOnlyWords block42;
    frame::FlagOnlyWords block43;
    frame::TimedBlockWords block44;
    frame::BlockWords block45;
    MonitorCallWords<activatepowerupcheck<ho7>> block46;
    frame::BlockWords block47;
    frame::BlockWords block48;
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

  // event00 block 0: the first player in names the unit to the engine
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block0;
    TRIGGER(Var(S, warped) == 0 && AnyPlayerInUnit(S, unit::ho7));
    NO_WAIT_BLOCK
      Var(S, warped) = 1;
      S->GoToUnit("ho7");
    END_BLOCK
  }

  // event00 block 1: player one's arrival: the letterbox intro, then camera set A
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, cameraintro) == 0 && PlayerOneInUnit(S, unit::ho7));
    EVENT_BLOCK(0, 1)
      CALL(70, g_letterboxrevealinit<ho7>, B.reveal, InUnit(2077), InUnit(2078), IntroCameraId);
      S->BeginScriptedScene();
      WAIT_TIME(72, 220.0f);
      CALL(73, letterbox_end<ho7>, B.barsOut);
      CALL(74, conditionalsetcamera<ho7>, B.camera, 0, -1, 1, CameraA);
      S->EndScriptedScene();
      Var(S, cameraintro) = 1;
    END_BLOCK
  }

  // event01 block 0: both players in: ho6 hidden, the entry shown, ho6's and ho8's objects cleared
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(frame::BothPlayersInUnit(S, unit::ho7) &&
            Var(S, optimized) == 0);
    EVENT_BLOCK(1, 0)
      WAIT_UNTIL(94, frame::SetUnitHidden(S, unit::ho6, 1));
      WAIT_UNTIL(95, frame::SetTerrainGroupHidden(S, R, EntryGroup, 0));
      WAIT_UNTIL(96, frame::RemoveObjectWait(S, unit::ho6, 2007));
      WAIT_UNTIL(97, frame::RemoveObjectWait(S, unit::ho6, 2006));
      WAIT_UNTIL(98, frame::RemoveObjectWait(S, unit::ho8, Ho8Objects[0]));
      WAIT_UNTIL(99, frame::RemoveObjectWait(S, unit::ho8, Ho8Objects[1]));
      WAIT_UNTIL(100, frame::RemoveObjectWait(S, unit::ho8, Ho8Objects[2]));
      Var(S, optimized) = 1;
    END_BLOCK
  }

  // event01 block 1: a player in volume 351 (section 1): camera state 1, the camera at 2071
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho7, 1, 1, 112>(C, R, S, E->block1, 1, unit::ho7, Section1[0],
                                             CameraA);
  }
  // event01 block 2: a player in volume 353 (section 2): camera state 2, the camera at 2073
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho7, 1, 2, 115>(C, R, S, E->block2, 2, unit::ho7, Section2[0],
                                             CameraB);
  }
  // event01 block 3: a player in volume 354 (section 2): camera state 2, the camera at 2073
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho7, 1, 3, 116>(C, R, S, E->block3, 2, unit::ho7, Section2[1],
                                             CameraB);
  }
  // event01 block 4: a player in volume 356 (section 3): camera state 1, the camera at 2071
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ho7, 1, 4, 119>(C, R, S, E->block4, 1, unit::ho7, Section3[1],
                                             CameraA);
  }

  // event01 block 5: group 30 hidden for a player in volume 353 (section 2), polled every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho7, 1, 5, 121, GroupHide>(C, R, S, E->block5, unit::ho7, Section2[0],
                                                    InUnit(HallwayGroup));
  }
  // event01 block 6: group 30 hidden for a player in volume 354 (section 2), polled every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho7, 1, 6, 122, GroupHide>(C, R, S, E->block6, unit::ho7, Section2[1],
                                                    InUnit(HallwayGroup));
  }
  // event01 block 7: group 30 shown for a player in volume 351 (section 1), polled every tick
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho7, 1, 7, 124, GroupUnhide>(C, R, S, E->block7, unit::ho7, Section1[0],
                                                      InUnit(HallwayGroup));
  }
  // event01 block 8: group 30 shown for a player in volume 352 (section 1), polled every tick
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho7, 1, 8, 125, GroupUnhide>(C, R, S, E->block8, unit::ho7, Section1[1],
                                                      InUnit(HallwayGroup));
  }
  // event01 block 9: group 30 shown for a player in volume 355 (section 3), polled every tick
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho7, 1, 9, 126, GroupUnhide>(C, R, S, E->block9, unit::ho7, Section3[0],
                                                      InUnit(HallwayGroup));
  }
  // event01 block 10: group 30 shown for a player in volume 356 (section 3), polled every tick
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho7, 1, 10, 127, GroupUnhide>(C, R, S, E->block10, unit::ho7, Section3[1],
                                                       InUnit(HallwayGroup));
  }

  // event01 blocks 11 to 13: the hallway section reached, set on every tick its volumes read fired
  static int32_t SectionBlock(HostServices* S, UnitRecord* R, frame::FlagOnlyWords& B,
                              const int32_t (&volumes)[2], int32_t section) {
    TRIGGER(VolumeFired(S, R, volumes[0]));
    TRIGGER(VolumeFired(S, R, volumes[1]));
    NO_WAIT_BLOCK
      Var(S, location) = section;
    END_BLOCK
  }
  // event01 block 11: each tick volume 351 or 352 is seen fired, the players are in section 1
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return SectionBlock(S, R, E->block11, Section1, 1);
  }
  // event01 block 12: each tick volume 353 or 354 is seen fired, the players are in section 2
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return SectionBlock(S, R, E->block12, Section2, 2);
  }
  // event01 block 13: each tick volume 355 or 356 is seen fired, the players are in section 3
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    return SectionBlock(S, R, E->block13, Section3, 3);
  }

  // event01 block 14: the dice and the two spawn timers drawn anew every 90.0
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, rolldice) == 0);
    return frame::RollDiceBody<ho7, 1, 14, 159>(
        C, R, S, B, rolldice, {{dice, 1, 100}, {shortspawntimer, 5, 30}, {longspawntimer, 60, 120}},
        90.0f);
  }

  // event01 block 15: the first player in: the turret's hack runs from now on
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block15;
    TRIGGER(Var(S, turretson) == 0 && AnyPlayerInUnit(S, unit::ho7));
    NO_WAIT_BLOCK
      Var(S, turretson) = 1;
      frame::StartProcInBackground<turret_hack<ho7>>(pending, B.turret, InUnit(2060), InUnit(2061),
                                                     turret_near1, hack_prompt_destroyed1);
    END_BLOCK
  }

  // event01 block 16: the intro over: the first civilian runs
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block16[0];
    TRIGGER(Var(S, civwave) == 0 && Var(S, cameraintro) == 1);
    NO_WAIT_BLOCK
      Var(S, civwave) = 1;
      frame::StartProcInBackground<civilian_run>(pending, B.run, InUnit(Civilians[0]), unit::ho7,
                                                 RunMarker, InUnit(ArrivalMarker));
    END_BLOCK
  }

  // event01 blocks 17 to 20: in the hallway fight, each civilian runs once the last is gone or dead
  template <int K>
  static int32_t NextCivilianBlock(HostServices* S, CivilianWords& B) {
    TRIGGER(Var(S, civwave) == K && Var(S, enemiesinhallway) == 1 &&
            DeadOrGone(S, Civilians[K - 1]));
    NO_WAIT_BLOCK
      Var(S, civwave) = K + 1;
      frame::StartProcInBackground<civilian_run>(pending, B.run, InUnit(Civilians[K]), unit::ho7,
                                                 RunMarker, InUnit(ArrivalMarker));
    END_BLOCK
  }
  // event01 block 17: the hallway fight on and civilian 2053 gone or dead: civilian 2054 runs
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return NextCivilianBlock<1>(S, E->block16[1]);
  }
  // event01 block 18: the hallway fight on and civilian 2054 gone or dead: civilian 2055 runs
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    return NextCivilianBlock<2>(S, E->block16[2]);
  }
  // event01 block 19: the hallway fight on and civilian 2055 gone or dead: civilian 2056 runs
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    return NextCivilianBlock<3>(S, E->block16[3]);
  }
  // event01 block 20: the hallway fight on and civilian 2056 gone or dead: civilian 2057 runs
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    return NextCivilianBlock<4>(S, E->block16[4]);
  }

  // event01 block 21: money pickups 4 and 5 registered once player one is in
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    return frame::PickupsRegisteredBlock(S, E->block21, unit::ho7,
                                         {{4, ani_money_register}, {5, ani_money_register}});
  }
  // event01 block 22: object 2069 gone, so money pickup 4 (a medium one) was collected
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block22, ani_money_med01_pickup, 2069, 4);
  }
  // event01 block 23: object 2068 gone, so money pickup 5 (a low one) was collected
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return frame::PickupCollectedBlock(S, E->block23, ani_money_low02_pickup, 2068, 5);
  }

  // event01 block 24: player one still in ho6: the ten friendly characters made known
  static int32_t event01_block24(SCRIPT_ARGS, Event01* E) {
    return frame::FriendliesRegisteredUnderOneFlagBlock(S, E->block24, unit::ho6,
                                                        friendly0register,
                                                        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  }

  // event01 block 25: hostage 2045 found dead, reported once as friendly 0
  static int32_t event01_block25(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block25, friendly0death, Hostages[0], 0);
  }

  // event01 block 26: hostage 2046 found dead, reported once as friendly 1
  static int32_t event01_block26(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block26, friendly1death, Hostages[1], 1);
  }

  // event01 block 27: hostage 2047 found dead, reported once as friendly 2
  static int32_t event01_block27(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block27, friendly2death, Hostages[2], 2);
  }

  // event01 block 28: captive 2048 found dead, reported once as friendly 3
  static int32_t event01_block28(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block28, friendly3death, Captives[0], 3);
  }

  // event01 block 29: captive 2049 found dead, reported once as friendly 4
  static int32_t event01_block29(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block29, friendly4death, Captives[1], 4);
  }

  // event01 block 30: civilian 2053 found dead, reported once as friendly 5
  static int32_t event01_block30(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block30, friendly5death, Civilians[0], 5);
  }

  // event01 block 31: civilian 2054 found dead, reported once as friendly 6
  static int32_t event01_block31(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block31, friendly6death, Civilians[1], 6);
  }

  // event01 block 32: civilian 2055 found dead, reported once as friendly 7
  static int32_t event01_block32(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block32, friendly7death, Civilians[2], 7);
  }

  // event01 block 33: civilian 2056 found dead, reported once as friendly 8
  static int32_t event01_block33(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block33, friendly8death, Civilians[3], 8);
  }

  // event01 block 34: civilian 2057 found dead, reported once as friendly 9
  static int32_t event01_block34(SCRIPT_ARGS, Event01* E) {
    return frame::FriendlyDeathBlock(S, E->block34, friendly9death, Civilians[4], 9);
  }

  // event01 block 35: from the first tick: the breach door's procedure
  static int32_t event01_block35(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block35;
    TRIGGER(Var(S, enemiesinhallway) != 1 && Var(S, breach_isready) == 0);
    NO_WAIT_BLOCK
      Var(S, breach_isready) = 1;
      frame::StartProcInBackground<breach<ho7>>(pending, B.breachScene, InUnit(BreachDoor),
                                                InUnit(2058), InUnit(2075), InUnit(2076), 25,
                                                InUnit(2073), InUnit(2074), 25, 400, unit::ho7,
                                                breachguard1, showicon1);
    END_BLOCK
  }

  // event01 block 36: the door breached: the room cleared, wave 702, the three hostages' rescues
  static int32_t event01_block36(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block36;
    TRIGGER(frame::ObjectAttributeIs(S, BreachDoor, AttrUseState, DoorBreached) &&
            Var(S, launch_breach) == 0);
    EVENT_BLOCK(1, 36)
      Var(S, launch_breach) = 1;
      Var(S, enemiesinroom) = 1;
      WAIT_TIME(397, 15.0f);
      WAIT_UNTIL(400, frame::RemoveObjectWait(S, unit::ho7, Captors[0]));
      WAIT_UNTIL(401, frame::RemoveObjectWait(S, unit::ho7, Captors[1]));
      WAIT_UNTIL(402, frame::RemoveObjectWait(S, unit::ho7, Captives[0]));
      WAIT_UNTIL(403, frame::RemoveObjectWait(S, unit::ho7, Captives[1]));
      S->StartWave(RoomWave);
      for (int32_t hostage : Hostages) frame::SpawnPlacement(S, unit::ho7, hostage);
      WAIT_TIME(408, 1.0f);
      for (int32_t k = 0; k < 3; ++k) {
        frame::StartProcInBackground<savehostage_new<ho7>>(
            pending, B.rescues[k], InUnit(Hostages[k]), hostagesave2 + k, unit::ho7, RunMarker,
            InUnit(SavePrompts[k]));
      }
    END_BLOCK
  }

  // event01 block 37: the breach scene over: the players in section 2, the hallway's group 30 goes
  static int32_t event01_block37(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block37;
    TRIGGER(Var(S, breachkaput) == 1 && Var(S, breachisover) == 0);
    EVENT_BLOCK(1, 37)
      Var(S, breachisover) = 1;
      Var(S, location) = 2;
      WAIT_UNTIL(421, frame::SetTerrainGroupHidden(S, R, HallwayGroup, 1));
    END_BLOCK
  }

  // event01 block 38: wave 702 cleared: the room is done and its group 40 goes
  static int32_t event01_block38(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block38;
    TRIGGER(Var(S, enemiesinroom) == 1 && WavesCleared(S, RoomWave));
    EVENT_BLOCK(1, 38)
      Var(S, enemiesinroom) = 2;
      Var(S, breachdone) = 1;
      WAIT_UNTIL(432, frame::SetTerrainGroupHidden(S, R, RoomGroup, 1));
    END_BLOCK
  }

  // event01 block 39: section 3, the room untouched or cleared: the hallway fight, waves 701, 711
  static int32_t event01_block39(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block39;
    TRIGGER(Var(S, enemiesinhallway) == 0 && Var(S, enemiesinroom) == 0 && Var(S, location) == 3);
    TRIGGER(Var(S, location) == 3 && Var(S, enemiesinroom) == 2);
    EVENT_BLOCK(1, 39)
      Var(S, enemiesinhallway) = 1;
      S->StartWave(HallwayWave);
      WAIT_TIME(451, frame::VariableTime(S, shortspawntimer));
      S->StartWave(HallwayReinforcements);
    END_BLOCK
  }

  // event01 block 40: section 3 before the breach: the room shows, each captor shoots his captive
  static int32_t event01_block40(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block40;
    GameObject* captor;
    GameObject* captive;
    TRIGGER(Var(S, killcivs) == 0 && Var(S, enemiesinroom) == 0 && Var(S, location) == 3);
    EVENT_BLOCK(1, 40)
      WAIT_UNTIL(462, frame::RemoveObjectWait(S, unit::ho7, BreachDoor));
      WAIT_UNTIL(463, frame::SetTerrainGroupHidden(S, R, RoomGroup, 1));
      WAIT_UNTIL(464, frame::SendToObject(S, Captors[0], MsgSetAiMode, 0));
      WAIT_UNTIL(465, frame::SendToObject(S, Captors[1], MsgSetAiMode, 0));
      WAIT_UNTIL(466, frame::SendToObject(S, Captives[0], MsgSetAiMode, 0));
      WAIT_UNTIL(467, frame::SendToObject(S, Captives[1], MsgSetAiMode, 0));
      WAIT_UNTIL(468, (captor = S->FindObject(Captors[0])) != nullptr &&
                          (captive = S->FindObject(Captives[0])) != nullptr);
      S->SendMessage(captor, MsgShootAt, AsWord(captive));
      WAIT_UNTIL(469, (captor = S->FindObject(Captors[1])) != nullptr &&
                          (captive = S->FindObject(Captives[1])) != nullptr);
      S->SendMessage(captor, MsgShootAt, AsWord(captive));
      WAIT_TIME(470, 5.0f);
      WAIT_UNTIL(471, frame::SendToObject(S, Captives[0], MsgInflictDamage, CaptiveDamage));
      WAIT_TIME(472, 5.0f);
      WAIT_UNTIL(473, frame::SendToObject(S, Captives[1], MsgInflictDamage, CaptiveDamage));
    END_BLOCK
  }

  // event01 block 41: wave 701 cleared: the hallway fight is over for now
  static int32_t event01_block41(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block41;
    TRIGGER(Var(S, enemiesinhallway) == 1 && WavesCleared(S, HallwayWave));
    NO_WAIT_BLOCK
      Var(S, enemiesinhallway) = 2;
    END_BLOCK
  }

  // event01 block 42: in section 3 with wave 701 or the room cleared: wave 710, once
  static int32_t event01_block42(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block42;
    TRIGGER(Var(S, enemywave) == 0 && Var(S, location) == 3 && WavesCleared(S, HallwayWave));
    TRIGGER(Var(S, enemywave) == 0 && Var(S, breachdone) == 1 && Var(S, location) == 3);
    NO_WAIT_BLOCK
      Var(S, enemywave) = 1;
      S->StartWave(AfterWaves[0]);
    END_BLOCK
  }
  // event01 block 43: wave 710 cleared: wave 712, once
  static int32_t event01_block43(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block43;
    TRIGGER(Var(S, enemywave) == 1 && WavesCleared(S, AfterWaves[0]));
    NO_WAIT_BLOCK
      Var(S, enemywave) = 2;
      S->StartWave(AfterWaves[1]);
    END_BLOCK
  }

  // event01 block 44: wave 712 cleared: wave 713 longspawntimer later
  static int32_t event01_block44(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block44;
    TRIGGER(Var(S, enemywave) == 2 && WavesCleared(S, AfterWaves[1]));
    EVENT_BLOCK(1, 44)
      Var(S, enemywave) = 3;
      WAIT_TIME(526, frame::VariableTime(S, longspawntimer));
      S->StartWave(AfterWaves[2]);
    END_BLOCK
  }

  // event01 block 45: waves 710 to 713 all cleared: the exit opens
  static int32_t event01_block45(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block45;
    TRIGGER(Var(S, openexit) == 0 && Var(S, enemywave) == 3 &&
            WavesCleared(S, AfterWaves[0], HallwayReinforcements, AfterWaves[1], AfterWaves[2]));
    EVENT_BLOCK(1, 45)
      Var(S, openexit) = 1;
      WAIT_UNTIL(546, frame::SetTerrainGroupHidden(S, R, ExitGroup, 1));
    END_BLOCK
  }

  // event01 block 46: the power-up pickup, polled every tick
  static int32_t event01_block46(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ho7, 1, 46, 554, activatepowerupcheck<ho7>>(
        C, R, S, E->block46, InUnit(2070), powerup1, 1, "0", 0, 30);
  }

  // event01 block 47: the exit open: ho8's three objects placed and the exit markers switched
  static int32_t event01_block47(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block47;
    // fired_once, set in block 48, keeps its arrow_on reset from placing ho8's objects anew.
    TRIGGER(Var(S, openexit) == 1 && Var(S, arrow_on) == 0 && Var(S, fired_once) == 0);
    EVENT_BLOCK(1, 47)
      for (int32_t object : Ho8Objects) frame::SpawnPlacement(S, unit::ho8, object);
      WAIT_UNTIL(569, frame::SetObjectState(S, ExitMarkers[0], 0));
      WAIT_UNTIL(570, frame::SetObjectState(S, ExitMarkers[1], 0));
      Var(S, arrow_on) = 1;
    END_BLOCK
  }

  // event01 block 48: player one in ho8: the exit markers switched once more
  static int32_t event01_block48(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block48;
    TRIGGER(PlayerOneInUnit(S, unit::ho8) && Var(S, arrow_on) == 1 && Var(S, fired_once) == 0);
    EVENT_BLOCK(1, 48)
      WAIT_UNTIL(581, frame::SetObjectState(S, ExitMarkers[0], 1));
      WAIT_UNTIL(582, frame::SetObjectState(S, ExitMarkers[1], 0));
      Var(S, arrow_on) = 0;
      Var(S, fired_once) = 1;
    END_BLOCK
  }

  // event02 block 0: the unit's theme after ho6's music has faded, the background queued
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, music_guard01) == 0);
    EVENT_BLOCK(2, 0)
      Var(S, music_guard01) = 1;
      frame::StopMusic(S, Channel0, 30);
      WAIT_TIME(602, 30.0f);
      frame::PlayMusic(S, Channel1, "MX_HO7_01", 5);
      WAIT_TIME(604, 30.0f);
      frame::QueueMusic(S, "BG_HO7_01", Channel0, 15);
      WAIT_TIME(606, 120.0f);
      Var(S, mxpass1) = 1;
    END_BLOCK
  }

  // event02 block 1: the theme over: the background, the second theme queued
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, music_guard02) == 0 &&
            Var(S, mxpass1) == 1);
    return frame::MusicChainBody<ho7, 2, 1, 619>(
        C, R, S, B, music_guard02, {Channel0, "BG_HO7_01", 15, 15, 30.0f, "MX_HO7_02", 5}, mxpass2);
  }

  // event02 block 2: the breach launched or volume 357 crossed: the second theme
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, launch_breach) == 1 && Var(S, music_guard03) == 0 && Var(S, mxpass2) == 1);
    TRIGGER(VolumeFired(S, R, MusicVolume) && Var(S, music_guard03) == 0 && Var(S, mxpass2) == 1);
    return frame::MusicChainBody<ho7, 2, 2, 638>(
        C, R, S, B, music_guard03, {Channel1, "MX_HO7_02", 5, 15, 30.0f, "BG_HO7_01", 15}, mxpass3);
  }

  // event02 block 3: the exit open: the background again, queued on for ho8
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, openexit) == 1 && Var(S, music_guard04) == 0 && Var(S, mxpass3) == 1);
    return frame::MusicChainBody<ho7, 2, 3, 652>(
        C, R, S, B, music_guard04, {Channel0, "BG_HO7_01", 15, 45, 45.0f, "BG_HO7_01", 15});
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<
        &event01_block0, &event01_block1, &event01_block2, &event01_block3, &event01_block4,
        &event01_block5, &event01_block6, &event01_block7, &event01_block8, &event01_block9,
        &event01_block10, &event01_block11, &event01_block12, &event01_block13, &event01_block14,
        &event01_block15, &event01_block16, &event01_block17, &event01_block18, &event01_block19,
        &event01_block20, &event01_block21, &event01_block22, &event01_block23, &event01_block24,
        &event01_block25, &event01_block26, &event01_block27, &event01_block28, &event01_block29,
        &event01_block30, &event01_block31, &event01_block32, &event01_block33, &event01_block34,
        &event01_block35, &event01_block36, &event01_block37, &event01_block38, &event01_block39,
        &event01_block40, &event01_block41, &event01_block42, &event01_block43, &event01_block44,
        &event01_block45, &event01_block46, &event01_block47, &event01_block48>(C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3>(
        C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ho7)
