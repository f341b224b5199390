// Camera procedures: one camera set-up from placed markers (setcamera, setcamera_cinema) and the
// one-tick monitors that give each player a camera as they enter the unit or cross a volume
// (setcameraunitentry, signalcamera, conditionalsetcamera).
#pragma once

#include "frame/unit.h"

namespace stdprocs {

using engine::Placement;
using engine::Word;
using frame::Var;

// A camera set-up: three markers (unit, object) and the values handed to the camera services.
struct CameraSetup {
  Word camera_pos;
  Word camera_target;
  Word camera_third;
  Word camera_id;
  Word camera_param269;
  Word camera_param226;
  Word camera_blend;
};
static_assert(sizeof(CameraSetup) == 7 * 4);

// A play camera of unit u from its position, target and third markers, with param269 200 and
// preset 25, as most units set them; UnitCamera<N> gives the same camera with preset N (20, 22,
// 23 or 24 in some units).
template <int32_t Preset = 25>
constexpr CameraSetup UnitCamera(int32_t u, int32_t pos, int32_t target, int32_t third,
                                 int32_t param226, int32_t blend) {
  return {frame::UnitObjectRef(u, pos), frame::UnitObjectRef(u, target),
          frame::UnitObjectRef(u, third), Preset, 200, param226, blend};
}

inline Placement* FindMarker(engine::HostServices* S, Word ref) {
  return S->FindPlacement(frame::RefUnit(ref), frame::RefObject(ref));
}

// A camera's position and target markers (and its third marker), each waited for at its own
// line and handed to the camera as it comes, through the block's placement pointer `marker`.
#define WAIT_CAMERA_POSITION_AND_TARGET(posLine, targetLine, marker, pos, target) \
  WAIT_FOR(posLine, marker = ::stdprocs::FindMarker(S, pos));                    \
  S->SetCameraPosition(marker, ::frame::RefUnit(pos), 0);                        \
  WAIT_FOR(targetLine, marker = ::stdprocs::FindMarker(S, target));              \
  S->SetCameraTarget(marker, ::frame::RefUnit(target), 0)
#define WAIT_CAMERA_MARKERS(posLine, targetLine, thirdLine, marker, pos, target, third) \
  WAIT_CAMERA_POSITION_AND_TARGET(posLine, targetLine, marker, pos, target);           \
  WAIT_FOR(thirdLine, marker = ::stdprocs::FindMarker(S, third));                      \
  S->SetCameraThirdMarker(marker, ::frame::RefUnit(third), 0)

// Commits a camera whose markers are set, in `applyMode`, with preset `camera_id` selected
// after the apply.
inline void ApplyPresetCamera(engine::HostServices* S, int32_t applyMode, int32_t camera_id) {
  S->SetCameraParam(engine::CameraParam226, 1);
  S->ApplyCamera(applyMode);
  S->SelectCamera(camera_id, 0);
}

// The camera-state variable of a player (1 or 2) in the carrying unit.
template <class U>
constexpr int32_t CameraStateOf(int32_t player) {
  return player == engine::ViewPlayerOne ? U::g_camerastate1 : U::g_camerastate2;
}

// One camera set-up for one player's view, waiting for each marker. The cinema variant applies
// with the fixed-camera mode.
template <class U, frame::FixedString Name, int PosLine, int TargetLine, int ThirdLine,
          int32_t ApplyMode>
struct CameraSetUp {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  struct Params {
    Word player;
    CameraSetup camera;
  };
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 2 + 8) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const CameraSetup& camera = P->params.camera;
    Placement* marker;
    PROC_BLOCK(0)
      S->SelectPlayerView(P->params.player);
      WAIT_CAMERA_MARKERS(PosLine, TargetLine, ThirdLine, marker, camera.camera_pos,
                          camera.camera_target, camera.camera_third);
      S->SelectCamera(camera.camera_id, 0);
      S->SetCameraParam(engine::CameraParam269, camera.camera_param269);
      S->SetCameraParam(engine::CameraParam226, camera.camera_param226);
      S->ApplyCamera(ApplyMode);
      S->SetCameraBlend(camera.camera_blend);
      S->SelectPlayerView(engine::ViewNone);
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

template <class U>
using setcamera = CameraSetUp<U, "setcamera", 21, 22, 23, engine::ApplyPlayCamera>;
template <class U>
using setcamera_cinema = CameraSetUp<U, "setcamera_cinema", 45, 46, 47, engine::ApplyFixedCamera>;

// How a cut commits its camera once its markers are set. An opening's cut notes its number in
// the unit's `currentcam` before its first wait and commits preset 22 with Param226, param269
// 200 after the apply; a cinematic's cut (ma7's) notes nothing and commits preset 25 with
// param269 200 before the apply, leaving param226 as it is (its Cut and Param226 unused).
enum class CutCommit { Opening, Cinematic };

// One camera cut of a unit's opening, a procedure of the unit with no parameters: the cut's
// number noted in the unit's `currentcam`, the markers (unit `Unit`'s Pos, and Target as target
// and third) waited for at their lines, then preset 22 applied as a fixed camera with Param226
// and param269 200; or committed as `Commit` says.
template <class U, frame::FixedString Name, int32_t Unit, int32_t Cut, int PosLine, int TargetLine,
          int ThirdLine, int32_t Pos, int32_t Target, int32_t Param226,
          CutCommit Commit = CutCommit::Opening>
struct OpeningCut {
  static constexpr frame::FixedString procName = Name;
  static constexpr bool entryBlock = true;
  struct State {
    Word runningFlag;
    frame::BlockWords block0;
  };
  static_assert(sizeof(State) == (1 + 2) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    Placement* marker;
    const Word pos = frame::UnitObjectRef(Unit, Pos);
    const Word target = frame::UnitObjectRef(Unit, Target);
    PROC_BLOCK(0)
      if constexpr (Commit == CutCommit::Opening) Var(S, U::currentcam) = Cut;
      WAIT_CAMERA_MARKERS(PosLine, TargetLine, ThirdLine, marker, pos, target, target);
      if constexpr (Commit == CutCommit::Opening) {
        S->SelectCamera(22, 0);
        S->SetCameraParam(engine::CameraParam226, Param226);
        S->ApplyCamera(engine::ApplyFixedCamera);
        S->SetCameraParam(engine::CameraParam269, 200);
      } else {
        S->SelectCamera(25, 0);
        S->SetCameraParam(engine::CameraParam269, 200);
        S->ApplyCamera(engine::ApplyFixedCamera);
      }
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

// The words of a monitor block that runs setcamera for its player.
template <class U>
struct PlayerCameraWords {
  Word activeFlag;
  typename setcamera<U>::State call;
  Word lineCursor;
};

// The body of a monitor block once its trigger held: the player's camera state moves to
// `newState`, then setcamera runs for that player (cut off by the monitor's end block if a
// marker is missing on this tick).
template <class U, frame::FixedString Proc, int Block, int Line>
int32_t SetPlayerCamera(SCRIPT_ARGS, PlayerCameraWords<U>& B, int32_t player, int32_t newState,
                        const CameraSetup& camera) {
  BLOCK(frame::ProcTrace<U::name, Proc, Block>)
    Var(S, CameraStateOf<U>(player)) = newState;
    CALL(Line, setcamera<U>, B.call, player, camera);
  END_BLOCK
}

// A player's camera range test: min <= state <= max.
template <class U>
bool CameraStateIn(engine::HostServices* S, int32_t player, int32_t min, int32_t max) {
  const int32_t state = Var(S, CameraStateOf<U>(player));
  return min <= state && state <= max;
}

// Each player's entry camera, once, on the first tick that player stands in the unit.
template <class U>
struct setcameraunitentry {
  static constexpr frame::FixedString procName = "setcameraunitentry";
  static constexpr bool entryBlock = false;
  struct Params {
    Word unit_number;
    CameraSetup camera;
  };
  using State = frame::PlayerMonitorState<Params, PlayerCameraWords<U>>;
  static_assert(sizeof(State) == (1 + 13 + 13 + 1 + 8) * 4);

  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    TRIGGER(Var(S, U::g_camerastate1) == 0 &&
            S->GetPlayerOne()->unitNumber == P->params.unit_number);
    return SetPlayerCamera<U, procName, 0, 76>(C, R, S, B, 1, 1, P->params.camera);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    TRIGGER(Var(S, U::g_camerastate2) == 0 &&
            S->GetPlayerTwo()->unitNumber == P->params.unit_number);
    return SetPlayerCamera<U, procName, 1, 85>(C, R, S, B, 2, 1, P->params.camera);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<setcameraunitentry>(C, R, S, P);
  }
};

// A player's camera when the player stands in a trigger volume while the camera state is in
// [min_state, max_state]; with max_state below min_state, whatever the state.
template <class U>
struct signalcamera {
  static constexpr frame::FixedString procName = "signalcamera";
  static constexpr bool entryBlock = false;
  struct Params {
    Word min_state;
    Word max_state;
    Word new_state;
    Word unit_number;
    Word trigger_volume;
    CameraSetup camera;
  };
  using State = frame::PlayerMonitorState<Params, PlayerCameraWords<U>>;
  static_assert(sizeof(State) == (1 + 13 + 13 + 1 + 12) * 4);

  template <int Block, int Line, int32_t Player>
  static int32_t PlayerBlock(SCRIPT_ARGS, PlayerCameraWords<U>& B, const Params& p) {
    TRIGGER(frame::PlayerInUnitVolume(S, p.unit_number, p.trigger_volume, Player) &&
            CameraStateIn<U>(S, Player, p.min_state, p.max_state));
    TRIGGER(p.max_state < p.min_state &&
            frame::PlayerInUnitVolume(S, p.unit_number, p.trigger_volume, Player));
    return SetPlayerCamera<U, procName, Block, Line>(C, R, S, B, Player, p.new_state, p.camera);
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, 119, 1>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, 133, 2>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunPlayerMonitor<signalcamera>(C, R, S, P); }
};

// A player's camera while the camera state is in [min_state, max_state]; with max_state below
// min_state, on every poll.
template <class U>
struct conditionalsetcamera {
  static constexpr frame::FixedString procName = "conditionalsetcamera";
  static constexpr bool entryBlock = false;
  struct Params {
    Word min_state;
    Word max_state;
    Word new_state;
    CameraSetup camera;
  };
  using State = frame::PlayerMonitorState<Params, PlayerCameraWords<U>>;
  static_assert(sizeof(State) == (1 + 13 + 13 + 1 + 10) * 4);

  template <int Block, int Line, int32_t Player>
  static int32_t PlayerBlock(SCRIPT_ARGS, PlayerCameraWords<U>& B, const Params& p) {
    TRIGGER(CameraStateIn<U>(S, Player, p.min_state, p.max_state));
    TRIGGER(p.max_state < p.min_state);
    return SetPlayerCamera<U, procName, Block, Line>(C, R, S, B, Player, p.new_state, p.camera);
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    return PlayerBlock<0, 165, 1>(C, R, S, P->block0, P->params);
  }
  static int32_t block1(SCRIPT_ARGS, State* P) {
    return PlayerBlock<1, 177, 2>(C, R, S, P->block1, P->params);
  }
  static int32_t endBlock(SCRIPT_ARGS, State* P) { return frame::EndPlayerMonitor(C, R, S, P); }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunPlayerMonitor<conditionalsetcamera>(C, R, S, P);
  }
};

// The words of an event block whose one statement calls a one-tick procedure (a monitor).
template <class Monitor>
struct MonitorCallWords {
  Word activeFlag;
  typename Monitor::State call;
  Word lineCursor;
};
template <class U>
using EntryCameraWords = MonitorCallWords<setcameraunitentry<U>>;
template <class U>
using VolumeCameraWords = MonitorCallWords<signalcamera<U>>;

// An AlwaysBlock (block `Block` of event `Event` of unit U) whose one statement, at `Line`,
// calls a one-tick procedure on every tick: a camera or terrain group monitor, a pickup check.
template <class U, int Event, int Block, int Line, class Monitor, class... Args>
int32_t PollEveryTick(SCRIPT_ARGS, MonitorCallWords<Monitor>& B, Args... args) {
  TRIGGER(true);
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    CALL(Line, Monitor, B.call, args...);
  END_BLOCK
}

// Each player's entry camera, polled every tick (most units' event00 block 0).
template <class U, int Event, int Block, int Line>
int32_t EntryCameraBlock(SCRIPT_ARGS, EntryCameraWords<U>& B, int32_t unit,
                         const CameraSetup& camera) {
  return PollEveryTick<U, Event, Block, Line, setcameraunitentry<U>>(C, R, S, B, unit,
                                                                        camera);
}

// A player's camera at a trigger volume of the unit, whatever the camera state, polled every
// tick.
template <class U, int Event, int Block, int Line>
int32_t VolumeCameraBlock(SCRIPT_ARGS, VolumeCameraWords<U>& B, int32_t newState, int32_t unit,
                          int32_t volume, const CameraSetup& camera) {
  return PollEveryTick<U, Event, Block, Line, signalcamera<U>>(C, R, S, B, 0, -1, newState,
                                                                  unit, volume, camera);
}

// The body of an event block whose trigger held and whose one statement, at `Line`, calls
// signalcamera for volume `volume` of unit `unit` with the camera-state range [minState,
// maxState] (any state with maxState below minState).
template <class U, int Event, int Block, int Line>
int32_t VolumeCameraBody(SCRIPT_ARGS, VolumeCameraWords<U>& B, int32_t minState, int32_t maxState,
                         int32_t newState, int32_t unit, int32_t volume,
                         const CameraSetup& camera) {
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    CALL(Line, signalcamera<U>, B.call, minState, maxState, newState, unit, volume, camera);
  END_BLOCK
}

// The body of an event block whose trigger held and whose one statement, at `Line`, runs
// setcamera for a player's view (ViewPlayerOne or ViewPlayerTwo).
template <class U, int Event, int Block, int Line>
int32_t PlayerCameraBody(SCRIPT_ARGS, PlayerCameraWords<U>& B, int32_t player,
                         const CameraSetup& camera) {
  BLOCK(frame::EventTrace<U::name, Event, Block>)
    CALL(Line, setcamera<U>, B.call, player, camera);
  END_BLOCK
}

// A player's camera on every tick the player (ViewPlayerOne or ViewPlayerTwo) stands in volume
// `volume` of the running unit.
template <class U, int Event, int Block, int Line>
int32_t PlayerVolumeCameraBlock(SCRIPT_ARGS, PlayerCameraWords<U>& B, int32_t player,
                                int32_t volume, const CameraSetup& camera) {
  TRIGGER(frame::PlayerInVolume(S, R, volume, frame::OccupantBit(player)));
  return PlayerCameraBody<U, Event, Block, Line>(C, R, S, B, player, camera);
}

}  // namespace stdprocs
