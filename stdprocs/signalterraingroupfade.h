// Fades a terrain group in the view of each player who stands in a trigger volume, polled every
// tick (signalterraingroupfade). Callers use it in pairs: one call fades a group in while a
// player stands in one volume, another fades it back to 0 from a second volume.
//
// A unit carries it as signalterraingroupfade<unit> and calls it from an AlwaysBlock whose one
// statement is the call, so it is started afresh and run to its end on every tick:
//
//   struct FadeWords {            // the calling block's words
//     Word activeFlag;
//     signalterraingroupfade<ho11>::State fade;
//     Word lineCursor;
//   };
//   TRIGGER(true);
//   EVENT_BLOCK(1, 14)
//     CALL(363, signalterraingroupfade<ho11>, B.fade, unit::ho11, 379, InUnit(10), 180, 15);
//   END_BLOCK
//
// The arguments: the unit whose trigger table holds the volume, the volume (negative: none),
// the group as UnitObjectRef(unit, group), the fade level and the fade time, both handed to the
// engine unchanged.
#pragma once

#include "frame/unit.h"
#include "stdprocs/players.h"

namespace stdprocs {

// Fades terrain group (unit, group) once the unit's record and the group are both there.
inline bool FadeGroup(engine::HostServices* S, Word group, int32_t level, int32_t time) {
  engine::UnitRecord* unit = S->FindUnitRecord(frame::RefUnit(group));
  return unit != nullptr && frame::FadeTerrainGroup(S, unit, frame::RefObject(group), level, time);
}

template <class U>
struct signalterraingroupfade {
  static constexpr frame::FixedString procName = "signalterraingroupfade";
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_number;
    Word trigger_volume;
    Word terrain_group;
    Word fade_level;
    Word fade_time;
  };
  using State = frame::PlayerMonitorState<Params>;
  static_assert(sizeof(State) == (1 + 2 + 2 + 1 + 5) * 4);

  // block 0 / 1: a player in the volume: the group faded in that player's view
  template <int Block, int Line, PlayerNumber Player>
  static int32_t PlayerBlock(SCRIPT_ARGS, frame::BlockWords& B, const Params& p) {
    TRIGGER(frame::PlayerInUnitVolume(S, p.unit_number, p.trigger_volume, Player));
    PROC_BLOCK(Block)
      S->SelectPlayerView(Player);
      AT_LINE(Line);
      // a group not there yet keeps this view chosen until the tick ends
      WAIT_IN_PLACE(FadeGroup(S, p.terrain_group, p.fade_level, p.fade_time));
      S->SelectPlayerView(engine::ViewNone);
    END_BLOCK
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, 196, PlayerOne>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, 203, PlayerTwo>(C, R, S, P->block1, P->params);
  }
  // block 2: ends every start on the tick it began
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<signalterraingroupfade>(C, R, S, P);
  }
};

}  // namespace stdprocs
