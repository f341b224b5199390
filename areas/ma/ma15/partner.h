// Where player two (the partner) stands during the jet fight: standard_partner_behavior sends
// player two to the marker of player one's zone whenever that zone changes; burn_partner_behavior
// calls it off for the burn, walks player two past three markers and starts it again.
#pragma once

#include "areas/ma/ma15/jet.h"
#include "stdprocs/players.h"

namespace ma {

// The zones: the volume that puts player one in a zone, the zone, player two's marker there.
struct Zone {
  int32_t volume;
  int32_t zone;
  int32_t marker;
};
inline constexpr Zone Zones[] = {{575, 1, 3240}, {573, 2, 3241}, {574, 2, 3241}, {572, 3, 3242}};
inline constexpr int32_t NoZoneMarker = 3241;
inline constexpr int32_t BurnMarkers[] = {3237, 3238, 3239};

template <class U>
struct standard_partner_behavior {
  static constexpr frame::FixedString procName = "standard_partner_behavior";
  static constexpr bool entryBlock = false;
  struct State {
    Word runningFlag;
    frame::FlagOnlyWords block0;
    frame::FlagOnlyWords block1;
    frame::FlagOnlyWords block2;
    frame::FlagOnlyWords block3;
    frame::BlockWords block4;
    frame::BlockWords block5;
    frame::BlockWords block6;
    frame::BlockWords block7;
    frame::FlagOnlyWords block8;
  };
  static_assert(sizeof(State) == (1 + 4 + 4 * 2 + 1) * 4);

  // blocks 0 to 3: player one's zone from the volumes he has crossed, the last in order deciding
  template <int K>
  static int32_t ZoneVolumeBlock(SCRIPT_ARGS, frame::FlagOnlyWords& B) {
    TRIGGER(frame::VolumeFired(S, R, Zones[K].volume));
    NO_WAIT_BLOCK
      Var(S, U::playerzone) = Zones[K].zone;
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) { return ZoneVolumeBlock<0>(C, R, S, P->block0); }
  static int32_t block1(SCRIPT_ARGS, State* P) { return ZoneVolumeBlock<1>(C, R, S, P->block1); }
  static int32_t block2(SCRIPT_ARGS, State* P) { return ZoneVolumeBlock<2>(C, R, S, P->block2); }
  static int32_t block3(SCRIPT_ARGS, State* P) { return ZoneVolumeBlock<3>(C, R, S, P->block3); }

  // block 4: no zone yet: player two sent to the middle marker, every tick
  static int32_t block4(SCRIPT_ARGS, State* P) {
    auto& B = P->block4;
    TRIGGER(Var(S, U::playerzone) == 0);
    PROC_BLOCK(4)
      stdprocs::PartnerToMarker(S, JetUnit, NoZoneMarker);
    END_BLOCK
  }
  // blocks 5 to 7: player one in a zone player two was not last sent to: player two sent there
  template <int Block>
  static int32_t ZoneChangeBlock(SCRIPT_ARGS, frame::BlockWords& B, int32_t zone, int32_t marker) {
    TRIGGER(Var(S, U::playerzone) == zone && Var(S, U::playerzone) != Var(S, U::partnerzone));
    PROC_BLOCK(Block)
      S->ShowDebugNumber(Var(S, U::playerzone), 30, -1, -1);
      Var(S, U::partnerzone) = Var(S, U::playerzone);
      stdprocs::PartnerToMarker(S, JetUnit, marker);
    END_BLOCK
  }
  static int32_t block5(SCRIPT_ARGS, State* P) {
    return ZoneChangeBlock<5>(C, R, S, P->block5, 1, Zones[0].marker);
  }
  static int32_t block6(SCRIPT_ARGS, State* P) {
    return ZoneChangeBlock<6>(C, R, S, P->block6, 2, Zones[1].marker);
  }
  static int32_t block7(SCRIPT_ARGS, State* P) {
    return ZoneChangeBlock<7>(C, R, S, P->block7, 3, Zones[3].marker);
  }
  // block 8: called off: the call cleared, the procedure ends
  static int32_t block8(SCRIPT_ARGS, State* P) {
    auto& B = P->block8;
    TRIGGER(Var(S, U::proc_standard_partner_behavior_cancel) == 1);
    NO_WAIT_BLOCK
      Var(S, U::proc_standard_partner_behavior_cancel) = 0;
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2, P->block3, P->block4, P->block5, P->block6,
                   P->block7, P->block8)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2, &block3, &block4, &block5, &block6,
                                &block7, &block8>(C, R, S, P);
  }
};

template <class U>
struct burn_partner_behavior {
  static constexpr frame::FixedString procName = "burn_partner_behavior";
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    struct {
      Word activeFlag;
      float waitTimer;
      typename standard_partner_behavior<U>::State standard;
      Word lineCursor;
    } block0;
  };
  // block 0: the standard behaviour off, player two walked past the burn's markers, then back on
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    PROC_BLOCK(0)
      Var(S, U::proc_standard_partner_behavior_cancel) = 1;
      WAIT_TIME(1417, 1.0f);
      stdprocs::PartnerToMarker(S, JetUnit, BurnMarkers[0]);
      WAIT_TIME(1420, 75.0f);
      stdprocs::PartnerToMarker(S, JetUnit, BurnMarkers[1]);
      WAIT_TIME(1423, 60.0f);
      stdprocs::PartnerToMarker(S, JetUnit, BurnMarkers[2]);
      WAIT_TIME(1426, 200.0f);
      frame::StartProcInBackground<standard_partner_behavior<U>>(U::pending, B.standard);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

}  // namespace ma
