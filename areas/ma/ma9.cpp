// ma9, chapter 5: the hall of laser barriers and explosive charges, with DRAVELK. The players
// come on foot from ma8; groups 21 to 24 and the charges' groups 31 to 34 are hidden and two
// waves start. Once both players are in, DRAVELK walks in. Each of the four charge spots is used
// once: charge A brings the laser-door console (once DRAVELK is there), which opens the door beam
// by beam; charges B, C and D each leave an input-code panel whose use runs a barrier sequence
// that sends DRAVELK on, switches the lasers and drops a collision group. Volumes bring the
// hallway's waves, the laser switches of the hallway fight, the volume cameras and the fades of
// group 30. Wave 907 won opens the elevator; volume 542 fades the screen out and sends the
// players on to ma10. DRAVELK's death fails the mission. event02 chains the music and plays the
// laser, charge and beam sounds in answer to the hall's sequences.
#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/dialogue.h"
#include "stdprocs/players.h"
#include "stdprocs/signalterraingroupfade.h"

namespace {

using namespace engine;
using namespace stdprocs;
using frame::AnyPlayerInUnit;
using frame::Var;
using frame::VolumeFired;
using frame::VolumeOccupied;

#define MA9_VARIABLES(X)                                                                        \
  X(ma9cameraintro, 2794) X(dravelkcomesin, 2795) X(hallwaycamon, 2796)                         \
  X(supportdoorclose, 2797) X(vohandle, 2798) X(laserdooropen, 2799)                            \
  X(triggersfxlaseroff, 2800) X(triggersfxbeamoff_3, 2801) X(firstdoorlock, 2802)               \
  X(hallwayfight, 2803) X(triggersfxlaseron1, 2804) X(heavydoorclose, 2805)                     \
  X(elevator_door_isopen, 2806) X(c4_a_set, 2807) X(sfxcharge01, 2808)                          \
  X(preparedtointroexiticon, 2809) X(introfirstinteract, 2810) X(c4_b_set, 2811)                \
  X(sfxcharge02, 2812) X(c4_c_set, 2813) X(sfxcharge03, 2814) X(c4_d_set, 2815)                 \
  X(sfxcharge04, 2816) X(collisionone_hide, 2817) X(sfxinputcode1, 2818)                        \
  X(triggersfxlaser2off, 2819) X(triggersfxbeamoff_2, 2820) X(hallwaylasertwoon, 2821)          \
  X(triggersfxlaseron2, 2822) X(collisionthree_hide, 2823) X(sfxinputcode2, 2824)               \
  X(triggersfxlaser3off, 2825) X(laseron, 2826) X(collisionfour_hide, 2827)                     \
  X(sfxinputcode3, 2828) X(triggersfxlaser4off, 2829) X(triggermusicend, 2830)                  \
  X(warp_away, 2831) X(dravisdead, 2832) X(mxguard01, 2833) X(mxpass1, 2834) X(mxguard02, 2835) \
  X(mxpass2, 2836) X(mxguard03, 2837) X(mxpass3, 2838) X(sfxguard01, 2839) X(sflaseroff, 2840)  \
  X(sfxlaseroff2, 2841) X(sfxbeamoff1, 2842) X(sfxbeamoff2, 2843) X(sfxbeamoff3, 2844)          \
  X(sfxguard02, 2845) X(sfxguard03, 2846) X(sfxguard04, 2847) X(sfxguard05, 2848)               \
  X(sfxguard06, 2849) X(sfxguard07, 2850) X(sfxguard08, 2851) X(g_camerastate1, 2852)           \
  X(g_camerastate2, 2853) X(shield_attach, 2854) X(breachkaput, 2855) X(rnd_vo, 2856)           \
  X(voketh, 2857) X(vodorva, 2858) X(vo_guard, 2859) X(sfxalarm, 2860) X(runonce, 2861)         \
  X(waitingonload, 2862) X(health_checked, 2863) X(play, 2864) X(killwatcher, 2865)

// A marker, object or terrain group of this unit, as a procedure parameter.
constexpr Word InUnit(int32_t n) { return frame::UnitObjectRef(unit::ma9, n); }

// A volume camera of the hall from its position marker towards its target marker.
constexpr CameraSetup HallCamera(int32_t pos, int32_t target) {
  return UnitCamera(unit::ma9, pos, target, target, 0, 60);
}

inline constexpr int32_t Dravelk = 2973;
// MsgSetAiMode after each of DRAVELK's move orders: 18, the mode of an escorted character (and of
// a separated partner).
inline constexpr int32_t DravelkAiMode = 18;
inline constexpr int32_t DoorConsole = 2967;
inline constexpr int32_t UsedState = 1;  // a used object's use state
inline constexpr int32_t SoundLaserOff = 1941, SoundCharge = 1652, SoundBeamOff = 1942,
                         SoundInputCode = 1975;
inline constexpr float BeamStep = 20.0f;    // between two beams or lasers switched
inline constexpr float MarkerTime = 600.0f;  // a state object shown after a door or barrier

// A charge spot: used once, it is taken away, leaves its input-code panel (0: none), plays its
// charge sound and shows its terrain group; then it may let the laser-door console come, and it
// may play a remark.
struct Charge {
  int32_t spot;
  int32_t flag;
  int32_t panel;
  int32_t sound;
  int32_t group;
  bool allowsConsole;  // preparedtointroexiticon raised once it is set
  const char* voice;   // the remark, nullptr: none
};

struct ma9 {
  static constexpr frame::FixedString name = "ma9";
  UNIT_VARIABLES(MA9_VARIABLES);
  static inline Word locals[1];
  static inline frame::PendingProcList<19> pending;

  static constexpr Charge ChargeA = {2971, c4_a_set, 0, sfxcharge01, 31, true,
                                     "vo\\dialog\\Ma\\KETH_L05_OBJ_035"};
  static constexpr Charge ChargeB = {2965, c4_b_set, 2968, sfxcharge02, 32, false,
                                     "vo\\dialog\\Ma\\DORVA_L05_OBJ_030"};
  static constexpr Charge ChargeC = {2972, c4_c_set, 2970, sfxcharge03, 33, false, nullptr};
  static constexpr Charge ChargeD = {2966, c4_d_set, 2969, sfxcharge04, 34, false,
                                     "vo\\dialog\\Ma\\KETH_L05_OBJ_051"};

  static constexpr CameraSetup EntryCamera = UnitCamera(unit::ma9, 3032, 3035, 3033, 1, 60);
  static constexpr CameraSetup HallwayCamera = HallCamera(3036, 3037);  // volumes 536 and 541
  static constexpr CameraSetup FarCamera = HallCamera(3038, 3039);      // volume 537

  using GroupFade = signalterraingroupfade<ma9>;
  using FadeWords = MonitorCallWords<GroupFade>;
  struct VoiceWords {
    Word activeFlag;
    vo_only<ma9>::State voice;
    Word lineCursor;
  };
  struct TimedVoiceWords {
    Word activeFlag;
    float waitTimer;
    vo_only<ma9>::State voice;
    Word lineCursor;
  };

  struct Event00 {
    Word unused;
    EntryCameraWords<ma9> block0;
    frame::TimedBlockWords block1;
  };
  struct Event01 {
    Word unused;
    VolumeCameraWords<ma9> block0;
    frame::TimedBlockWords block1;
    frame::TimedBlockWords block2;
    TimedVoiceWords block3;
    frame::TimedBlockWords block4;
    VolumeCameraWords<ma9> block5;
    FadeWords block6;
    VolumeCameraWords<ma9> block7;
    FadeWords block8;
    frame::TimedBlockWords block9;
    frame::TimedBlockWords block10;
    TimedVoiceWords block11;
    VoiceWords block12;
    frame::BlockWords block13;
    VoiceWords block14;
    frame::BlockWords block15;
    VoiceWords block16;
    frame::TimedBlockWords block17;
    frame::TimedBlockWords block18;
    frame::TimedBlockWords block19;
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
    frame::BlockWords block3;
    frame::BlockWords block4;
    frame::TimedBlockWords block5;
    frame::TimedBlockWords block6;
    frame::BlockWords block7;
    frame::BlockWords block8;
    frame::TimedBlockWords block9;
    frame::TimedBlockWords block10;
    frame::TimedBlockWords block11;
    frame::BlockWords block12;
  };
  static inline Event00 event00;
  static inline Event01 event01;
  static inline Event02 event02;

  // DRAVELK, once he is there, sent to placement p of the hall and set to AI mode 18.
  static bool OrderDravelk(HostServices* S, int32_t p) {
    if (!frame::MoveOrder(S, Dravelk, unit::ma9, p)) return false;
    frame::SendToObject(S, Dravelk, MsgSetAiMode, DravelkAiMode);
    return true;
  }
  static bool Used(HostServices* S, int32_t object) {
    return frame::ObjectAttributeIs(S, object, AttrUseState, UsedState);
  }
  static Word NewSound(HostServices* S, UnitRecord* R, int32_t id) {
    return S->CreateSound(id, R->ownerHandle);
  }

  // event00 block 0: each player's entry camera, polled every tick
  static int32_t event00_block0(SCRIPT_ARGS, Event00* E) {
    return EntryCameraBlock<ma9, 0, 0, 27>(C, R, S, E->block0, unit::ma9, EntryCamera);
  }

  // event00 block 1: the first player in: groups 21 to 24 and 31 to 34 hidden, two waves
  static int32_t event00_block1(SCRIPT_ARGS, Event00* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, ma9cameraintro) == 0 && AnyPlayerInUnit(S, unit::ma9));
    EVENT_BLOCK(0, 1)
      Var(S, ma9cameraintro) = 1;
      WAIT_UNTIL(49, frame::SetTerrainGroupHidden(S, R, 31, 1));
      WAIT_UNTIL(50, frame::SetTerrainGroupHidden(S, R, 32, 1));
      WAIT_UNTIL(51, frame::SetTerrainGroupHidden(S, R, 33, 1));
      WAIT_UNTIL(52, frame::SetTerrainGroupHidden(S, R, 34, 1));
      WAIT_UNTIL(55, frame::SetTerrainGroupHidden(S, R, 21, 1));
      WAIT_UNTIL(56, frame::SetTerrainGroupHidden(S, R, 22, 1));
      WAIT_UNTIL(57, frame::SetTerrainGroupHidden(S, R, 23, 1));
      WAIT_UNTIL(58, frame::SetTerrainGroupHidden(S, R, 24, 1));
      WAIT_TIME(60, 20.0f);
      S->StartWave(901);
      S->StartWave(902);
    END_BLOCK
  }

  // event01 block 0: a player in volume 536 gets the hallway's camera, polled every tick
  static int32_t event01_block0(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma9, 1, 0, 73>(C, R, S, E->block0, 2, unit::ma9, 536, HallwayCamera);
  }

  // event01 block 1: both players in: 60.0 later DRAVELK walks in to his first station
  static int32_t event01_block1(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block1;
    TRIGGER(Var(S, dravelkcomesin) == 0 && frame::BothPlayersInUnit(S, unit::ma9));
    EVENT_BLOCK(1, 1)
      WAIT_TIME(81, 60.0f);
      frame::SpawnPlacement(S, unit::ma9, Dravelk);
      WAIT_TIME(83, 1.0f);
      WAIT_UNTIL(84, OrderDravelk(S, 2989));
      Var(S, dravelkcomesin) = 1;
    END_BLOCK
  }

  // event01 block 2: volume 536: the hallway's door group hidden, waves 909, 904, 905
  static int32_t event01_block2(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block2;
    TRIGGER(VolumeFired(S, R, 536) && Var(S, hallwaycamon) == 0);
    EVENT_BLOCK(1, 2)
      Var(S, hallwaycamon) = 1;
      WAIT_UNTIL(96, frame::SetTerrainGroupHidden(S, R, 43, 1));
      S->StartWave(909);
      WAIT_TIME(98, 30.0f);
      S->StartWave(904);
      S->StartWave(905);
    END_BLOCK
  }

  // event01 block 3: wave 905 won: 30.0 later the door group back, and Keth's remark
  static int32_t event01_block3(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block3;
    TRIGGER(frame::WaveClearedExactly(S, 905) && Var(S, supportdoorclose) == 0);
    EVENT_BLOCK(1, 3)
      Var(S, supportdoorclose) = 1;
      WAIT_TIME(111, 30.0f);
      WAIT_UNTIL(112, frame::SetTerrainGroupHidden(S, R, 43, 0));
      CALL(114, vo_only<ma9>, B.voice,
           "vo\\dialog\\Banter\\KETH_REACTION_APPRECIATE_GEN_CONFIDENT05", vohandle);
    END_BLOCK
  }

  // event01 block 4: the laser-door console used: DRAVELK sent on, the door's beams taken
  static int32_t event01_block4(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block4;
    TRIGGER(Used(S, DoorConsole) && Var(S, laserdooropen) == 0);
    EVENT_BLOCK(1, 4)
      Var(S, laserdooropen) = 1;
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(125, OrderDravelk(S, 2990));
      WAIT_UNTIL(127, frame::RemoveObjectWait(S, unit::ma9, DoorConsole));
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(133, frame::SetTerrainGroupHidden(S, R, 51, 1));
      Var(S, triggersfxbeamoff_3) = 1;
      WAIT_UNTIL(137, frame::RemoveObjectWait(S, unit::ma9, 3028));
      WAIT_TIME(138, BeamStep);
      WAIT_UNTIL(139, frame::RemoveObjectWait(S, unit::ma9, 3027));
      WAIT_TIME(140, BeamStep);
      WAIT_UNTIL(141, frame::RemoveObjectWait(S, unit::ma9, 3026));
      WAIT_TIME(142, BeamStep);
      WAIT_UNTIL(144, frame::SetTerrainGroupHidden(S, R, 20, 1));
      HoldPlayer(S, PlayerOne, 0);
      WAIT_UNTIL(146, frame::SetObjectState(S, 2974, 0));
      WAIT_TIME(147, MarkerTime);
      WAIT_UNTIL(148, frame::SetObjectState(S, 2974, 1));
    END_BLOCK
  }

  // event01 block 5: a player in volume 537 gets the far camera, polled every tick
  static int32_t event01_block5(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma9, 1, 5, 156>(C, R, S, E->block5, 3, unit::ma9, 537, FarCamera);
  }

  // event01 block 6: terrain group 30 faded to 185 for a player in volume 537, polled every tick
  static int32_t event01_block6(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma9, 1, 6, 157, GroupFade>(C, R, S, E->block6, unit::ma9, 537, InUnit(30),
                                                    185, 20);
  }

  // event01 block 7: a player in volume 541 gets the hallway's camera, polled every tick
  static int32_t event01_block7(SCRIPT_ARGS, Event01* E) {
    return VolumeCameraBlock<ma9, 1, 7, 159>(C, R, S, E->block7, 2, unit::ma9, 541, HallwayCamera);
  }

  // event01 block 8: terrain group 30 faded back to 0 for a player in volume 541, polled every tick
  static int32_t event01_block8(SCRIPT_ARGS, Event01* E) {
    return PollEveryTick<ma9, 1, 8, 160, GroupFade>(C, R, S, E->block8, unit::ma9, 541, InUnit(30),
                                                    0, 15);
  }

  // event01 block 9: volume 538: 60.0 later the first door's group shown
  static int32_t event01_block9(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block9;
    TRIGGER(VolumeFired(S, R, 538) && Var(S, firstdoorlock) == 0);
    EVENT_BLOCK(1, 9)
      Var(S, firstdoorlock) = 1;
      WAIT_TIME(168, 60.0f);
      WAIT_UNTIL(169, frame::SetTerrainGroupHidden(S, R, 53, 0));
    END_BLOCK
  }

  // event01 block 10: both players in volume 543: the hallway fight, lasers 3013, 3014 off
  static int32_t event01_block10(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block10;
    TRIGGER(VolumeOccupied(S, R, 543) && Var(S, hallwayfight) == 0);
    EVENT_BLOCK(1, 10)
      Var(S, hallwayfight) = 1;
      S->StartWave(907);
      S->StartWave(908);
      Var(S, triggersfxlaseron1) = 1;
      WAIT_UNTIL(182, frame::SetTerrainGroupHidden(S, R, 8, 0));
      WAIT_TIME(183, BeamStep);
      WAIT_UNTIL(184, frame::SwitchObject(S, 3013, false));
      WAIT_TIME(185, BeamStep);
      WAIT_UNTIL(186, frame::SwitchObject(S, 3014, false));
    END_BLOCK
  }

  // event01 block 11: wave 907 won: 20.0 later the elevator opens, and DORVA's remark
  static int32_t event01_block11(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block11;
    TRIGGER(frame::WaveClearedExactly(S, 907) && Var(S, heavydoorclose) == 0);
    EVENT_BLOCK(1, 11)
      Var(S, heavydoorclose) = 1;
      WAIT_TIME(208, 20.0f);
      Var(S, elevator_door_isopen) = 1;
      CALL(214, vo_only<ma9>, B.voice,
           "vo\\dialog\\Banter\\DORVA_REACTION_APPRECIATE_GEN_CONFIDENT01", vohandle);
    END_BLOCK
  }

  // The remark's vo_only state in a charge block's words; a charge without a remark has none.
  static vo_only<ma9>::State* RemarkState(VoiceWords& B) { return &B.voice; }
  static vo_only<ma9>::State* RemarkState(frame::BlockWords&) { return nullptr; }
  // The remark line of a charge without a remark: no statement ever waits there.
  static constexpr int NoRemarkLine = -1;

  // A charge spot used: player one held while it is taken away, its panel left, its sound played
  // and its group shown; let go, then the console allowed and the remark played where the charge
  // has them. Its flag is set last, so the block never starts twice.
  template <int Block, int TakeLine, int GroupLine, int RemarkLine, const Charge& c, class W>
  static int32_t ChargeBlock(SCRIPT_ARGS, W& B) {
    static_assert((c.voice != nullptr) == (RemarkLine != NoRemarkLine) &&
                  (c.voice != nullptr) == std::is_same_v<W, VoiceWords>);
    TRIGGER(Used(S, c.spot) && Var(S, c.flag) == 0);
    EVENT_BLOCK(1, Block)
      HoldPlayer(S, PlayerOne, 1);
      WAIT_UNTIL(TakeLine, frame::RemoveObjectWait(S, unit::ma9, c.spot));
      if (c.panel != 0) frame::SpawnPlacement(S, unit::ma9, c.panel);
      S->PlaySound(Var(S, c.sound), 0);
      WAIT_UNTIL(GroupLine, frame::SetTerrainGroupHidden(S, R, c.group, 0));
      HoldPlayer(S, PlayerOne, 0);
      if (c.allowsConsole) Var(S, preparedtointroexiticon) = 1;
      if (c.voice != nullptr) {
        CALL(RemarkLine, vo_only<ma9>, *RemarkState(B), c.voice, vohandle);
      }
      Var(S, c.flag) = 1;
    END_BLOCK
  }

  // event01 block 12: charge A set at spot 2971: group 31 shown, the console allowed, KETH's remark
  static int32_t event01_block12(SCRIPT_ARGS, Event01* E) {
    return ChargeBlock<12, 228, 232, 236, ChargeA>(C, R, S, E->block12);
  }

  // event01 block 13: charge A set and DRAVELK in: the laser-door console placed
  static int32_t event01_block13(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block13;
    TRIGGER(Var(S, introfirstinteract) == 0 && Var(S, preparedtointroexiticon) == 1 &&
            Var(S, dravelkcomesin) == 1);
    EVENT_BLOCK(1, 13)
      Var(S, introfirstinteract) = 1;
      frame::SpawnPlacement(S, unit::ma9, DoorConsole);
    END_BLOCK
  }

  // event01 block 14: charge B set at spot 2965: panel 2968 placed, group 32 shown, DORVA's remark
  static int32_t event01_block14(SCRIPT_ARGS, Event01* E) {
    return ChargeBlock<14, 257, 262, 266, ChargeB>(C, R, S, E->block14);
  }

  // event01 block 15: charge C set at spot 2972: panel 2970 placed, group 33 shown; no remark
  static int32_t event01_block15(SCRIPT_ARGS, Event01* E) {
    return ChargeBlock<15, 277, 283, NoRemarkLine, ChargeC>(C, R, S, E->block15);
  }

  // event01 block 16: charge D set at spot 2966: panel 2969 placed, group 34 shown, KETH's remark
  static int32_t event01_block16(SCRIPT_ARGS, Event01* E) {
    return ChargeBlock<16, 296, 302, 306, ChargeD>(C, R, S, E->block16);
  }

  // event01 block 17: charge B's panel used: the barrier's lasers, group 5, DRAVELK through
  static int32_t event01_block17(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block17;
    TRIGGER(Used(S, ChargeB.panel) && Var(S, collisionone_hide) == 0);
    EVENT_BLOCK(1, 17)
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(324, frame::RemoveObjectWait(S, unit::ma9, ChargeB.panel));
      WAIT_TIME(325, 30.0f);
      WAIT_UNTIL(326, OrderDravelk(S, 2988));
      WAIT_TIME(329, 100.0f);
      S->PlaySound(Var(S, sfxinputcode1), 0);
      WAIT_TIME(332, 60.0f);
      Var(S, triggersfxlaser2off) = 1;
      WAIT_TIME(334, 60.0f);
      Var(S, triggersfxbeamoff_2) = 1;
      WAIT_UNTIL(337, frame::SwitchObject(S, 3017, true));
      WAIT_TIME(338, BeamStep);
      WAIT_UNTIL(339, frame::SwitchObject(S, 3016, true));
      WAIT_TIME(340, BeamStep);
      WAIT_UNTIL(341, frame::SetTerrainGroupHidden(S, R, 5, 1));
      WAIT_UNTIL(342, OrderDravelk(S, 2991));
      Var(S, collisionone_hide) = 1;
      WAIT_UNTIL(346, frame::SetObjectState(S, 2975, 0));
      WAIT_TIME(347, MarkerTime);
      WAIT_UNTIL(348, frame::SetObjectState(S, 2975, 1));
    END_BLOCK
  }

  // event01 block 18: both players in volume 539: the second lasers off 20.0 apart
  static int32_t event01_block18(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block18;
    TRIGGER(VolumeOccupied(S, R, 539) && Var(S, hallwaylasertwoon) == 0);
    EVENT_BLOCK(1, 18)
      Var(S, hallwaylasertwoon) = 1;
      Var(S, triggersfxlaseron2) = 1;
      WAIT_TIME(358, BeamStep);
      WAIT_UNTIL(359, frame::SwitchObject(S, 3013, false));
      WAIT_TIME(360, BeamStep);
      WAIT_UNTIL(361, frame::SwitchObject(S, 3014, false));
      WAIT_UNTIL(362, frame::SetTerrainGroupHidden(S, R, 6, 0));
      WAIT_TIME(363, BeamStep);
      WAIT_UNTIL(364, frame::SwitchObject(S, 3017, false));
      WAIT_TIME(365, BeamStep);
      WAIT_UNTIL(366, frame::SwitchObject(S, 3016, false));
    END_BLOCK
  }

  // event01 block 19: charge C's panel used: the barrier's lasers, group 7 dropped
  static int32_t event01_block19(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block19;
    TRIGGER(Used(S, ChargeC.panel) && Var(S, collisionthree_hide) == 0);
    EVENT_BLOCK(1, 19)
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(380, frame::RemoveObjectWait(S, unit::ma9, ChargeC.panel));
      WAIT_TIME(381, 30.0f);
      WAIT_UNTIL(382, OrderDravelk(S, 2992));
      WAIT_TIME(385, 100.0f);
      S->PlaySound(Var(S, sfxinputcode2), 0);
      WAIT_TIME(388, 60.0f);
      Var(S, triggersfxlaser3off) = 1;
      WAIT_TIME(390, 60.0f);
      Var(S, triggersfxbeamoff_2) = 1;
      WAIT_UNTIL(393, frame::SwitchObject(S, 3013, true));
      WAIT_TIME(394, BeamStep);
      WAIT_UNTIL(395, frame::SwitchObject(S, 3014, true));
      WAIT_TIME(396, BeamStep);
      WAIT_UNTIL(397, frame::SetTerrainGroupHidden(S, R, 7, 1));
      WAIT_UNTIL(398, frame::SetObjectState(S, 2976, 0));
      WAIT_TIME(399, MarkerTime);
      WAIT_UNTIL(400, frame::SetObjectState(S, 2976, 1));
      Var(S, collisionthree_hide) = 1;
    END_BLOCK
  }

  // event01 block 20: volume 540: DRAVELK to his last station
  static int32_t event01_block20(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block20;
    TRIGGER(VolumeFired(S, R, 540) && Var(S, laseron) == 0);
    EVENT_BLOCK(1, 20)
      Var(S, laseron) = 1;
      WAIT_UNTIL(413, OrderDravelk(S, 2993));
    END_BLOCK
  }

  // event01 block 21: charge D's panel used: the barrier's lasers, group 9, the music's end
  static int32_t event01_block21(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block21;
    TRIGGER(Used(S, ChargeD.panel) && Var(S, collisionfour_hide) == 0);
    EVENT_BLOCK(1, 21)
      Var(S, triggersfxlaseroff) = 1;
      WAIT_UNTIL(429, frame::RemoveObjectWait(S, unit::ma9, ChargeD.panel));
      WAIT_TIME(430, 30.0f);
      WAIT_UNTIL(431, OrderDravelk(S, 2993));
      WAIT_TIME(434, 100.0f);
      S->PlaySound(Var(S, sfxinputcode3), 0);
      WAIT_TIME(437, 60.0f);
      Var(S, triggersfxlaser4off) = 1;
      WAIT_TIME(439, 60.0f);
      Var(S, triggermusicend) = 1;
      Var(S, triggersfxbeamoff_2) = 1;
      WAIT_UNTIL(443, frame::SwitchObject(S, 3020, true));
      WAIT_TIME(444, BeamStep);
      WAIT_UNTIL(445, frame::SwitchObject(S, 3021, true));
      WAIT_UNTIL(446, frame::SetTerrainGroupHidden(S, R, 9, 1));
      Var(S, collisionfour_hide) = 1;
      WAIT_UNTIL(450, frame::SetObjectState(S, 2977, 0));
      WAIT_TIME(451, MarkerTime);
      WAIT_UNTIL(452, frame::SetObjectState(S, 2977, 1));
    END_BLOCK
  }

  // event01 block 22: volume 542, player one or (elevator open) player two: on to ma10
  static int32_t event01_block22(SCRIPT_ARGS, Event01* E) {
    auto& B = E->block22;
    TRIGGER(Var(S, warp_away) == 0 && frame::PlayerOneInVolume(S, R, 542));
    TRIGGER(Var(S, elevator_door_isopen) == 1 && Var(S, warp_away) == 0 &&
            frame::PlayerTwoInVolume(S, R, 542));
    EVENT_BLOCK(1, 22)
      Var(S, warp_away) = 1;
      S->BeginScriptedScene();
      S->FadeScreenLayer(LayerBlack, 100, 15);
      WAIT_TIME(486, 15.0f);
      S->GoToUnit("Ma10");
    END_BLOCK
  }

  // event01 block 23: DRAVELK dead: the mission fails, once; never waits, no trace
  static int32_t event01_block23(SCRIPT_ARGS, Event01* E) {
    return DeathFailsMissionBlock(S, E->block23, dravisdead, Dravelk);
  }

  // event02 block 0: on arrival the background, the unit's theme queued on channel 1
  static int32_t event02_block0(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block0;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, mxguard01) == 0);
    return frame::MusicChainBody<ma9, 2, 0, 517>(
        C, R, S, B, mxguard01, {Channel0, "BG_MA5_01", 30, 45, 60.0f, "MX_MA9_01", 5}, mxpass1);
  }

  // event02 block 1: volume 536: 30.0 later the theme, the background queued again on channel 0
  static int32_t event02_block1(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block1;
    TRIGGER(VolumeFired(S, R, 536) && Var(S, mxguard02) == 0 && Var(S, mxpass1) == 1);
    EVENT_BLOCK(2, 1)
      Var(S, mxguard02) = 1;
      WAIT_TIME(529, 30.0f);
      MUSIC_CHAIN_STEP(532, Channel1, "MX_MA9_01", 5, 30, 30.0f, "BG_MA5_01", 15);
      WAIT_TIME(534, 120.0f);
      Var(S, mxpass2) = 1;
    END_BLOCK
  }

  // event02 block 2: the theme over, or charge D's barrier down: the elevator's music
  static int32_t event02_block2(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block2;
    TRIGGER(S->IsMusicChannelPlaying(Channel1) == 0 && Var(S, mxguard03) == 0 &&
            Var(S, mxpass2) == 1);
    TRIGGER(Var(S, triggermusicend) == 1 && Var(S, mxguard03) == 0 && Var(S, mxpass2) == 1);
    return frame::DelayedMusicChainBody<ma9, 2, 2, 550, 553>(
        C, R, S, B, mxguard03, 30.0f, {Channel0, "BG_MA5_01", 15, 60, 60.0f, "MX_Elevator_02", 10},
        mxpass3);
  }

  // event02 block 3: on arrival the lasers 3012 and 3019 sound, and the hall's sounds are made
  static int32_t event02_block3(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block3;
    TRIGGER((R->stateFlags & UnitFlagMusic) && Var(S, sfxguard01) == 0);
    EVENT_BLOCK(2, 3)
      Var(S, sfxguard01) = 1;
      WAIT_UNTIL(568, frame::PlayEntitySound(S, R, 3012));
      WAIT_UNTIL(569, frame::PlayEntitySound(S, R, 3019));
      Var(S, sflaseroff) = NewSound(S, R, SoundLaserOff);
      Var(S, sfxlaseroff2) = NewSound(S, R, SoundLaserOff);
      Var(S, sfxcharge01) = NewSound(S, R, SoundCharge);
      Var(S, sfxcharge02) = NewSound(S, R, SoundCharge);
      Var(S, sfxcharge03) = NewSound(S, R, SoundCharge);
      Var(S, sfxcharge04) = NewSound(S, R, SoundCharge);
      Var(S, sfxbeamoff1) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxbeamoff2) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxbeamoff3) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxinputcode1) = NewSound(S, R, SoundInputCode);
      Var(S, sfxinputcode2) = NewSound(S, R, SoundInputCode);
      Var(S, sfxinputcode3) = NewSound(S, R, SoundInputCode);
    END_BLOCK
  }

  // event02 block 4: the first laser-off: its sound, and laser 3012 silent
  static int32_t event02_block4(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block4;
    TRIGGER(Var(S, triggersfxlaseroff) == 1 && Var(S, sfxguard02) == 0);
    EVENT_BLOCK(2, 4)
      Var(S, sfxguard02) = 1;
      S->PlaySound(Var(S, sflaseroff), 0);
      WAIT_UNTIL(591, frame::StopEntitySound(S, R, 3012));
    END_BLOCK
  }

  // event02 block 5: the laser door's three beam-off sounds, then fresh ones, each raise
  static int32_t event02_block5(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block5;
    TRIGGER(Var(S, triggersfxbeamoff_3) == 1);
    EVENT_BLOCK(2, 5)
      Var(S, triggersfxbeamoff_3) = 0;
      S->PlaySound(Var(S, sfxbeamoff1), 0);
      WAIT_TIME(600, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff2), 0);
      WAIT_TIME(602, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff3), 0);
      WAIT_TIME(604, 60.0f);
      Var(S, sfxbeamoff1) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxbeamoff2) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxbeamoff3) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxlaseroff2) = NewSound(S, R, SoundLaserOff);
    END_BLOCK
  }

  // event02 block 6: a barrier's two beam-off sounds 20.0 apart, then fresh ones, each raise
  static int32_t event02_block6(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block6;
    TRIGGER(Var(S, triggersfxbeamoff_2) == 1);
    EVENT_BLOCK(2, 6)
      Var(S, triggersfxbeamoff_2) = 0;
      S->PlaySound(Var(S, sfxbeamoff1), 0);
      WAIT_TIME(617, BeamStep);
      S->PlaySound(Var(S, sfxbeamoff2), 0);
      WAIT_TIME(619, 60.0f);
      Var(S, sfxbeamoff1) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxbeamoff2) = NewSound(S, R, SoundBeamOff);
      Var(S, sfxlaseroff2) = NewSound(S, R, SoundLaserOff);
    END_BLOCK
  }

  // event02 block 7: the hallway fight at volume 543: laser 3015 sounds, once
  static int32_t event02_block7(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block7;
    TRIGGER(Var(S, triggersfxlaseron1) == 1 && Var(S, sfxguard03) == 0);
    EVENT_BLOCK(2, 7)
      Var(S, sfxguard03) = 1;
      WAIT_UNTIL(631, frame::PlayEntitySound(S, R, 3015));
    END_BLOCK
  }

  // event02 block 8: both players in volume 539: lasers 3018 and 3015 sound, once
  static int32_t event02_block8(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block8;
    TRIGGER(Var(S, triggersfxlaseron2) == 1 && Var(S, sfxguard04) == 0);
    EVENT_BLOCK(2, 8)
      Var(S, sfxguard04) = 1;
      WAIT_UNTIL(641, frame::PlayEntitySound(S, R, 3018));
      WAIT_UNTIL(642, frame::PlayEntitySound(S, R, 3015));
    END_BLOCK
  }

  // event02 blocks 9 to 11: a barrier's laser off: the laser-off sound, its emitter silent
  template <int Block, int StopLine, int RenewLine>
  static int32_t LaserOffBlock(SCRIPT_ARGS, frame::TimedBlockWords& B, int32_t laser,
                               int32_t guard, int32_t emitter) {
    TRIGGER(Var(S, laser) == 1 && Var(S, guard) == 0);
    EVENT_BLOCK(2, Block)
      Var(S, guard) = 1;
      S->PlaySound(Var(S, sfxlaseroff2), 0);
      WAIT_UNTIL(StopLine, frame::StopEntitySound(S, R, emitter));
      WAIT_TIME(RenewLine, 60.0f);
      Var(S, sfxlaseroff2) = NewSound(S, R, SoundLaserOff);
    END_BLOCK
  }
  // event02 block 9: charge B's panel used, laser two off: laser 3018 silenced, once
  static int32_t event02_block9(SCRIPT_ARGS, Event02* E) {
    return LaserOffBlock<9, 652, 653>(C, R, S, E->block9, triggersfxlaser2off, sfxguard05, 3018);
  }
  // event02 block 10: charge C's panel used, laser three off: laser 3015 silenced, once
  static int32_t event02_block10(SCRIPT_ARGS, Event02* E) {
    return LaserOffBlock<10, 664, 665>(C, R, S, E->block10, triggersfxlaser3off, sfxguard06,
                                       3015);
  }
  // event02 block 11: charge D's panel used, laser four off: laser 3019 silenced, once
  static int32_t event02_block11(SCRIPT_ARGS, Event02* E) {
    return LaserOffBlock<11, 676, 677>(C, R, S, E->block11, triggersfxlaser4off, sfxguard07,
                                       3019);
  }

  // event02 block 12: the unit's set-up flag: emitter 3022 sounds
  static int32_t event02_block12(SCRIPT_ARGS, Event02* E) {
    auto& B = E->block12;
    TRIGGER((R->stateFlags & UnitFlagSetUp) && Var(S, sfxguard08) == 0);
    EVENT_BLOCK(2, 12)
      Var(S, sfxguard08) = 1;
      WAIT_UNTIL(688, frame::PlayEntitySound(S, R, 3022));
    END_BLOCK
  }

  static void RunEvents(SCRIPT_ARGS) {
    frame::EventRunner<&event00_block0, &event00_block1>(C, R, S, &event00);
    frame::EventRunner<&event01_block0, &event01_block1, &event01_block2, &event01_block3,
                       &event01_block4, &event01_block5, &event01_block6, &event01_block7,
                       &event01_block8, &event01_block9, &event01_block10, &event01_block11,
                       &event01_block12, &event01_block13, &event01_block14, &event01_block15,
                       &event01_block16, &event01_block17, &event01_block18, &event01_block19,
                       &event01_block20, &event01_block21, &event01_block22, &event01_block23>(
        C, R, S, &event01);
    frame::EventRunner<&event02_block0, &event02_block1, &event02_block2, &event02_block3,
                       &event02_block4, &event02_block5, &event02_block6, &event02_block7,
                       &event02_block8, &event02_block9, &event02_block10, &event02_block11,
                       &event02_block12>(C, R, S, &event02);
  }
};

}  // namespace

UNIT_INITIALISER(ma9)
