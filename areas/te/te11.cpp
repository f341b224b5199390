// te11, chapter 6: the captains' wave fight after the siege of te10. The players arrive through
// te10's fist bump; the turret's weapons are off. Volume 671 brings the first pair of waves
// (with both players here te10 is hidden and what it left behind removed). Volume 673 brings
// two captains, each kept supported by one of two waves drawn at random until his own wave is
// cleared, wakes the turret and starts its hack. Volume 674 brings the final captain, whose
// three waves come back while he lives. Each stage's end hides a terrain group and sets its
// guidance arrow to state 0, and 600.0 later to state 1; a shield pickup waits throughout. No
// exit: the players walk on into te12.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/coop.h"
#include "stdprocs/transitions.h"
#include "stdprocs/turret.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::WaveClearedExactly;
using frame::VolumeFired;

#define TE11_VARIABLES(X)                                                                     \
  X(te11cameraintro, 3561) X(firstwavego, 3562) X(first_wave_over, 3563) X(wave2_ison, 3564)  \
  X(turret_near1, 3565) X(hack_prompt_destroyed1, 3566) X(captain1_isdead, 3567)              \
  X(captain1_reinforce, 3568) X(captain1, 3569) X(wavereset4, 3570) X(wavereset5, 3571)       \
  X(captain2_isdead, 3572) X(captain2_reinforce, 3573) X(captain2, 3574) X(wavereset6, 3575)  \
  X(wavereset7, 3576) X(wave2_isover, 3577) X(wave3_ison, 3578) X(final_captain_isdead, 3579) \
  X(wavereset1, 3580) X(wavereset2, 3581) X(wavereset3, 3582) X(wave3_isover, 3583)           \
  X(showarrow2, 3584) X(showarrow3, 3585) X(showarrow1, 3586) X(mxguard01, 3587)              \
  X(mxpass1, 3588) X(mxguard02, 3589) X(mxpass2, 3590) X(g_camerastate1, 3591)                \
  X(g_camerastate2, 3592) X(shield_attach, 3593) X(breachkaput, 3594) X(rnd_vo, 3595)         \
  X(voketh, 3596) X(vodorva, 3597) X(vo_guard, 3598) X(sfxalarm, 3599) X(runonce, 3600)       \
  X(waitingonload, 3601) X(health_checked, 3602)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::te11, n); }

inline constexpr int32_t Turret = 3753;
inline constexpr int32_t HackPrompt = 3726;
// What te10 left behind, removed once both players are here.
inline constexpr int32_t Te10Leftovers[] = {3664, 3665, 3666, 3649, 3650,
                                            3651, 3652, 3661, 3662, 3663};
inline constexpr int32_t FinalCaptainWave = 1110;
inline constexpr float SupportDelay = 15.0f;  // from the captains' arrival to their support
inline constexpr float ReturnDelay = 15.0f;   // a returning wave reset after its clear
inline constexpr float RestartDelay = 1.0f;   // and started again
inline constexpr float ArrowTime = 600.0f;    // from a stage's end to its arrow's switch

// A captain of the second stage and the two waves that take turns supporting him.
struct CaptainSupport {
  int32_t wave;  // the captain's own wave: cleared, he is down
  int32_t dead;
  int32_t reinforce;  // a support wave was cleared and its replacement is due
  int32_t pick;       // which of the two comes: 1 or 2
  int32_t supports[2];
  int32_t resets[2];
};

// A wave of the third stage that comes back after each clear while the final captain lives.
struct ReturningWave {
  int32_t wave;
  int32_t reset;
};

// A stage's guidance arrow.
struct Arrow {
  int32_t stageOver;
  int32_t shown;  // its once-flag
  int32_t object;
};

struct te11 {
  static constexpr frame::FixedString name = "te11";
  UNIT_VARIABLES(TE11_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<6> pending;

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::te11, 3754, 3755, 3755, 1, 0);
  static constexpr CaptainSupport Captains[] = {
      {1103, captain1_isdead, captain1_reinforce, captain1, {1104, 1105},
       {wavereset4, wavereset5}},
      {1113, captain2_isdead, captain2_reinforce, captain2, {1106, 1107},
       {wavereset6, wavereset7}}};
  static constexpr ReturningWave Returns[] = {
      {1108, wavereset1}, {1109, wavereset2}, {1111, wavereset3}};
  static constexpr Arrow Arrows[] = {{first_wave_over, showarrow2, 3727},
                                     {wave2_isover, showarrow3, 3728},
                                     {wave3_isover, showarrow1, 3725}};

  struct Event00 {
    Word unused;
    EntryCameraWords<te11> block0;
    struct {
      Word activeFlag;
      open_fistbump<te11>::State arrival;
      Word lineCursor;
    } block1;
  };
  struct Event01 {
    Word unused;
    frame::FlagOnlyWords block0;
    frame::BlockWords block1;
    frame::BlockWords block2;
    struct {
      Word activeFlag;
      turret_hack<te11>::State hack;
      float waitTimer;
      Word lineCursor;
    } block3;
    frame::FlagOnlyWords block4;
    frame::FlagOnlyWords block5;
    frame::FlagOnlyWords block6;
    frame::FlagOnlyWords block7;
    frame::FlagOnlyWords block8;
    frame::FlagOnlyWords block9;
    frame::FlagOnlyWords block10;
    frame::FlagOnlyWords block11;
    frame::BlockWords block12;
    frame::TimedBlockWords block13;
    frame::FlagOnlyWords block14;
    frame::TimedBlockWords block15;
    frame::TimedBlockWords block16;
    frame::TimedBlockWords block17;
    frame::BlockWords block18;
    MonitorCallWords<shieldpickupcheck<te11>> block19;
  };
  struct Event02 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
  };
  struct Event03 {
    Word unused;
    frame::TimedBlockWords block0;
    frame::TimedBlockWords block1;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;
  static inline Event03 event03;

  static bool NotRunning(HostServices* S, int32_t wave) {
    return S->IsWaveInState(wave, WaveRunning) == 0;
  }
  // Both of the turret's weapons off, or on.
  static constexpr frame::TurretOrder WeaponsOff[] = {{MsgTurretWeaponA, 0}, {MsgTurretWeaponB, 0}};
  static constexpr frame::TurretOrder WeaponsOn[] = {{MsgTurretWeaponA, 1}, {MsgTurretWeaponB, 1}};

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<te11, 0, 0, 19>(C, R, S, E->block0, unit::te11, EntryCamera);
  }

  // event00 block 1: the first player in: the fist bump's arrival, the turret's weapons off
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, te11cameraintro) == 0 && AnyPlayerInUnit(S, unit::te11));
    EVENT_BLOCK(0, 1)
      Var(S, te11cameraintro) = 1;
      WAIT_UNTIL(32, frame::SetTerrainGroupHidden(S, R, 1, 1));
      CALL(33, open_fistbump<te11>, B.arrival);
      WAIT_UNTIL(36, frame::OrderTurret(S, Turret, WeaponsOff));
    END_BLOCK
  }

  // event01 block 0: volume 671: the first pair of waves
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block0;
    TRIGGER(VolumeFired(S, R, 671) && Var(S, firstwavego) == 0);
    NO_WAIT_BLOCK
      Var(S, firstwavego) = 1;
      S->StartWave(1101);
      S->StartWave(1102);
    END_BLOCK
  }

  // event01 block 1: the first stage on and both players here: te10 hidden and cleared, every tick
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, firstwavego) == 1 && frame::BothPlayersInUnit(S, unit::te11));
    EVENT_BLOCK(1, 1)
      WAIT_UNTIL(63, frame::SetUnitHidden(S, unit::te10, 1));
      WAIT_UNTIL(64, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[0]));
      WAIT_UNTIL(65, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[1]));
      WAIT_UNTIL(66, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[2]));
      WAIT_UNTIL(67, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[3]));
      WAIT_UNTIL(68, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[4]));
      WAIT_UNTIL(69, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[5]));
      WAIT_UNTIL(70, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[6]));
      WAIT_UNTIL(71, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[7]));
      WAIT_UNTIL(72, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[8]));
      WAIT_UNTIL(73, frame::RemoveObjectWait(S, unit::te10, Te10Leftovers[9]));
    END_BLOCK
  }

  // event01 block 2: the first pair cleared: terrain group 6 goes
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(Var(S, first_wave_over) == 0 && WaveClearedExactly(S, 1101) &&
            WaveClearedExactly(S, 1102));
    EVENT_BLOCK(1, 2)
      Var(S, first_wave_over) = 1;
      WAIT_UNTIL(86, frame::SetTerrainGroupHidden(S, R, 6, 1));
    END_BLOCK
  }

  // event01 block 3: volume 673: the two captains, the turret's hack, then their support waves
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(Var(S, wave2_ison) == 0 && VolumeFired(S, R, 673));
    EVENT_BLOCK(1, 3)
      Var(S, wave2_ison) = 1;
      S->StartWave(Captains[0].wave);
      S->StartWave(Captains[1].wave);
      WAIT_UNTIL(102, frame::OrderTurret(S, Turret, WeaponsOn));
      frame::StartProcInBackground<turret_hack<te11>>(pending, B.hack, InUnit(Turret),
                                                      InUnit(HackPrompt), turret_near1,
                                                      hack_prompt_destroyed1);
      WAIT_TIME(105, SupportDelay);
      S->StartWave(Captains[0].supports[0]);
      S->StartWave(Captains[1].supports[0]);
    END_BLOCK
  }

  // A captain's blocks: event01 blocks 4 to 7 for the first, 8 to 11 for the second.

  // The captain's wave cleared: he is down.
  static int32_t CaptainDownBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B,
                                  const CaptainSupport& captain) {
    TRIGGER(Var(S, captain.dead) == 0 && WaveClearedExactly(S, captain.wave));
    NO_WAIT_BLOCK
      Var(S, captain.dead) = 1;
    END_BLOCK
  }

  // While the captain lives, a cleared support wave: both are reset and one of the two is drawn
  // to come next.
  static int32_t SupportPickBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B,
                                  const CaptainSupport& captain) {
    TRIGGER(Var(S, captain.dead) == 0 && Var(S, captain.reinforce) == 0 &&
            WaveClearedExactly(S, captain.supports[0]));
    TRIGGER(Var(S, captain.dead) == 0 && Var(S, captain.reinforce) == 0 &&
            WaveClearedExactly(S, captain.supports[1]));
    NO_WAIT_BLOCK
      Var(S, captain.reinforce) = 1;
      Var(S, captain.pick) = S->RandomInt(1, 3);
      Var(S, captain.resets[0]) = S->ResetWave(captain.supports[0]);
      Var(S, captain.resets[1]) = S->ResetWave(captain.supports[1]);
    END_BLOCK
  }

  // The drawn support wave (pick 1 or 2) starts.
  static int32_t SupportStartBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B,
                                   const CaptainSupport& captain, int32_t pick) {
    TRIGGER(Var(S, captain.pick) == pick && Var(S, captain.reinforce) == 1);
    NO_WAIT_BLOCK
      S->StartWave(captain.supports[pick - 1]);
      Var(S, captain.reinforce) = 0;
    END_BLOCK
  }

  // event01 block 4: the first captain's wave 1103 cleared: he is down
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    return CaptainDownBlock(C, R, S, E->block4, Captains[0]);
  }

  // event01 block 5: the first captain's support wave 1104 or 1105 cleared: the next one drawn
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return SupportPickBlock(C, R, S, E->block5, Captains[0]);
  }

  // event01 block 6: the first captain's support wave 1104 drawn: it starts
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return SupportStartBlock(C, R, S, E->block6, Captains[0], 1);
  }

  // event01 block 7: the first captain's support wave 1105 drawn: it starts
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return SupportStartBlock(C, R, S, E->block7, Captains[0], 2);
  }

  // event01 block 8: the second captain's wave 1113 cleared: he is down
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return CaptainDownBlock(C, R, S, E->block8, Captains[1]);
  }

  // event01 block 9: the second captain's support wave 1106 or 1107 cleared: the next one drawn
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    return SupportPickBlock(C, R, S, E->block9, Captains[1]);
  }

  // event01 block 10: the second captain's support wave 1106 drawn: it starts
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    return SupportStartBlock(C, R, S, E->block10, Captains[1], 1);
  }

  // event01 block 11: the second captain's support wave 1107 drawn: it starts
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    return SupportStartBlock(C, R, S, E->block11, Captains[1], 2);
  }

  // event01 block 12: both captains down and no support wave running: terrain group 5 goes
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block12;
    TRIGGER(Var(S, wave2_isover) == 0 && Var(S, captain1_isdead) == 1 &&
            Var(S, captain2_isdead) == 1 && NotRunning(S, 1104) && NotRunning(S, 1105) &&
            NotRunning(S, 1106) && NotRunning(S, 1107));
    EVENT_BLOCK(1, 12)
      Var(S, wave2_isover) = 1;
      WAIT_UNTIL(214, frame::SetTerrainGroupHidden(S, R, 5, 1));
    END_BLOCK
  }

  // event01 block 13: volume 674: the final captain's stage, its four waves 8.0, 4.0 and 20.0 apart
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, wave3_ison) == 0 && VolumeFired(S, R, 674));
    EVENT_BLOCK(1, 13)
      Var(S, wave3_ison) = 1;
      S->StartWave(Returns[0].wave);
      WAIT_TIME(230, 8.0f);
      S->StartWave(Returns[1].wave);
      WAIT_TIME(232, 4.0f);
      S->StartWave(FinalCaptainWave);
      WAIT_TIME(234, 20.0f);
      S->StartWave(Returns[2].wave);
    END_BLOCK
  }

  // event01 block 14: the final captain's wave cleared: he is down
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block14;
    TRIGGER(Var(S, final_captain_isdead) == 0 && WaveClearedExactly(S, FinalCaptainWave));
    NO_WAIT_BLOCK
      Var(S, final_captain_isdead) = 1;
    END_BLOCK
  }

  // A wave of the final captain's stage (event01 blocks 15 to 17): while he lives, cleared, it
  // comes back 16.0 later.
  template <int Block, int ResetLine, int RestartLine>
  static int32_t ReturningWaveBlock(SCRIPT_ARGS, frame::TimedBlockWords& B,
                                    const ReturningWave& back) {
    TRIGGER(Var(S, final_captain_isdead) == 0 && WaveClearedExactly(S, back.wave));
    EVENT_BLOCK(1, Block)
      WAIT_TIME(ResetLine, ReturnDelay);
      Var(S, back.reset) = S->ResetWave(back.wave);
      WAIT_TIME(RestartLine, RestartDelay);
      S->StartWave(back.wave);
    END_BLOCK
  }

  // event01 block 15: wave 1108 comes back while the final captain lives
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return ReturningWaveBlock<15, 251, 253>(C, R, S, E->block15, Returns[0]);
  }

  // event01 block 16: wave 1109 comes back while the final captain lives
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return ReturningWaveBlock<16, 262, 264>(C, R, S, E->block16, Returns[1]);
  }

  // event01 block 17: wave 1111 comes back while the final captain lives
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    return ReturningWaveBlock<17, 273, 275>(C, R, S, E->block17, Returns[2]);
  }

  // event01 block 18: the final captain down and his three waves cleared: terrain group 20 goes
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(Var(S, wave3_isover) == 0 && Var(S, final_captain_isdead) == 1 &&
            WaveClearedExactly(S, 1111) && WaveClearedExactly(S, 1108) &&
            WaveClearedExactly(S, 1109));
    EVENT_BLOCK(1, 18)
      Var(S, wave3_isover) = 1;
      WAIT_UNTIL(288, frame::SetTerrainGroupHidden(S, R, 20, 1));
    END_BLOCK
  }

  // event01 block 19: the shield pickup, polled every tick
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<te11, 1, 19, 298, shieldpickupcheck<te11>>(C, R, S, E->block19,
                                                                    InUnit(3751), InUnit(3752));
  }

  // A stage's guidance arrow (event02 blocks 0 to 2): the stage over, the arrow to state 0, and
  // 600.0 later to state 1.
  template <int Block, int Line0, int Line1, int Line2>
  static int32_t ArrowBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, const Arrow& arrow) {
    TRIGGER(Var(S, arrow.stageOver) == 1 && Var(S, arrow.shown) == 0);
    EVENT_BLOCK(2, Block)
      Var(S, arrow.shown) = 1;
      CYCLE_OBJECT_STATE(arrow.object, Line0, Line1, Line2, ArrowTime);
    END_BLOCK
  }

  // event02 block 0: the first stage over: arrow 3727
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    return ArrowBlock<0, 333, 334, 335>(C, R, S, E->block0, Arrows[0]);
  }

  // event02 block 1: the captains' stage over: arrow 3728
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    return ArrowBlock<1, 343, 344, 345>(C, R, S, E->block1, Arrows[1]);
  }

  // event02 block 2: the final captain's stage over: arrow 3725
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    return ArrowBlock<2, 353, 354, 355>(C, R, S, E->block2, Arrows[2]);
  }

  // event03 block 0: the unit's theme on arrival, te10's background queued on channel 0
  static int32_t event03_block0(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<te11, 3, 0, 374, 376>(
        C, R, S, B, mxguard01, {Channel1, "MX_TE2_01", 5, 30, 30.0f, "BG_TE10_01", 30}, 120.0f,
        mxpass1);
  }

  // event03 block 1: the theme over, or the last stage over: the background on channels 0 and 1
  static int32_t event03_block1(SCRIPT_ARGS, Event03* E) {
    auto& B = E->block1;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, mxguard02) == 0 &&
            Var(S, mxpass1) == 1);
    TRIGGER(Var(S, wave3_isover) == 1 && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    return frame::MusicChainBody<te11, 3, 1, 394>(
        C, R, S, B, mxguard02, {Channel0, "BG_TE10_01", 30, 60, 60.0f, "BG_TE10_01", 30}, mxpass2);
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2>(C, R, S, &event02);
    frame::EventRunner<&event03_block0, &event03_block1>(C, R, S, &event03);
  }
};

}  // namespace

UNIT_INITIALISER(te11)
