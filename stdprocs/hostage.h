// Hostage rescue and the scripted start of a unit's play: savehostage_new runs one hostage from
// its save prompt to its walk-off, player_start walks the held players to the start marker under
// a cinematic camera and hands them the unit's play camera.
#pragma once

#include "frame/unit.h"
#include "stdprocs/camera.h"
#include "stdprocs/players.h"

namespace stdprocs {

inline constexpr float PromptDelay = 1.0f;       // from the start to the prompt's attachment
inline constexpr int32_t PromptUsedState = 2;    // AttrScriptedState of a used save prompt
inline constexpr float HostageReward = 400.0f;   // paid to each player per saved hostage
inline constexpr int16_t HostageFadeA = 4096;    // moveParamA/B before the hostage fades out
inline constexpr int16_t HostageFadeB = 60;
inline constexpr int32_t CinemaParam269 = 400;   // the start's cinematic camera
inline constexpr int32_t CinemaBlend = 60;
inline constexpr int16_t StartMountOne = -2;     // the players' places at the start marker
inline constexpr int16_t StartMountTwo = -1;

// One hostage: its save prompt appears on it; used, it marks the hostage saved, pays both
// players and sends the hostage off to fade out. A hostage lost before that takes its prompt
// and the procedure with it; a saved one leaves the procedure idle for the life of the unit.
template <class U>
struct savehostage_new {
  static constexpr frame::FixedString procName = "savehostage_new";
  static constexpr bool entryBlock = true;
  struct Params {
    Word hostage;
    Word saved_ref;
    Word rescue_unit;
    Word rescue_marker;
    Word save_prompt;
  };
  struct State {
    Word runningFlag;
    frame::TimedBlockWords block0;
    frame::BlockWords block1;
    frame::TimedBlockWords block2;
    Params params;
  };
  static_assert(sizeof(State) == (1 + 3 + 2 + 3 + 5) * 4);

  static int32_t& Saved(engine::HostServices* S, const Params& p) {
    return frame::Ref<U>(S, p.saved_ref);
  }
  static GameObject* FindHostage(engine::HostServices* S, const Params& p) {
    return S->FindObject(frame::RefObject(p.hostage));
  }
  static bool PromptUsed(engine::HostServices* S, const Params& p) {
    return frame::ObjectAttributeIs(S, frame::RefObject(p.save_prompt), engine::AttrScriptedState,
                                    PromptUsedState);
  }

  // block 0: the prompt spawns and, a moment later, is attached to the hostage
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    PROC_BLOCK(0)
      frame::SpawnPlacement(S, p.save_prompt);
      WAIT_TIME(1190, PromptDelay);
      WAIT_UNTIL(1191, frame::AttachObjectToObject(S, frame::RefObject(p.save_prompt),
                                                   frame::RefObject(p.hostage)));
    END_BLOCK
  }
  // block 1: the hostage dead or gone before being saved: the prompt goes, the procedure ends
  static int32_t block1(SCRIPT_ARGS, State* P) {
    auto& B = P->block1;
    const Params& p = P->params;
    TRIGGER(frame::DeadOrGone(S, frame::RefObject(p.hostage)) && Saved(S, p) == 0);
    PROC_BLOCK(1)
      WAIT_UNTIL(1210, frame::RemoveObjectWait(S, p.save_prompt));
    END_PROC_BLOCK(P, P->block0, P->block1, P->block2)
  }
  // block 2: the prompt used: the hostage saved, both players paid, the hostage walks out
  static int32_t block2(SCRIPT_ARGS, State* P) {
    auto& B = P->block2;
    const Params& p = P->params;
    GameObject* prompt;
    GameObject* hostage;
    TRIGGER(PromptUsed(S, p) && Saved(S, p) == 0);
    PROC_BLOCK(2)
      Saved(S, p) = 1;
      WAIT_FOR(1227, prompt = frame::FindObjectOrRecord(S, frame::RefObject(p.save_prompt)));
      S->DetachObject(prompt);
      WAIT_UNTIL(1228, frame::RemoveObjectWait(S, p.save_prompt));
      WAIT_UNTIL(1230, frame::ObjectTurnsInPlace(S, frame::RefObject(p.hostage), TurnFacing(5, 0)));
      WAIT_TIME(1231, 50.0f);
      AwardCashToBoth(S, engine::CashHostage, HostageReward);
      WAIT_UNTIL(1233,
                 frame::SendToObject(S, frame::RefObject(p.hostage), engine::MsgSetAiMode, 0));
      WAIT_UNTIL(1234, frame::MoveOrderIntoUnit(S, frame::RefObject(p.hostage), p.rescue_unit,
                                                p.rescue_marker));
      WAIT_TIME(1235, 30.0f);
      WAIT_FOR(1236, hostage = FindHostage(S, p));
      hostage->moveParamA = HostageFadeA;
      WAIT_FOR(1237, hostage = FindHostage(S, p));
      hostage->moveParamB = HostageFadeB;
      WAIT_FOR(1238, hostage = FindHostage(S, p));
      S->StartObjectFadeOut(hostage);
      WAIT_TIME(1239, 60.0f);
      WAIT_UNTIL(1240, frame::RemoveObjectWait(S, p.hostage));
    END_BLOCK
  }
  static int32_t Run(SCRIPT_ARGS, State* P) {
    return frame::RunProcBlocks<&block0, &block1, &block2>(C, R, S, P);
  }
};

// The start of a unit's play after its intro: both players held under a cinematic camera turn
// to the start marker and walk to it; the marker goes, the players are released and both get
// the play camera with `new_state`. The scripted scene and ModeScriptedSequence stay on for the
// caller to end.
template <class U>
struct player_start {
  static constexpr frame::FixedString procName = "player_start";
  static constexpr bool entryBlock = true;
  struct Params {
    Word new_state;
    Word start_marker;
    Word cinema_pos;
    Word cinema_target;
    Word cinema_camera_id;
    Word camera_pos;
    Word camera_target;
    Word camera_id;
    Word camera_param269;
  };
  struct Block0Words {
    Word activeFlag;
    typename setcamera_cinema<U>::State cinema;
    float waitTimer;
    typename conditionalsetcamera<U>::State camera;
    Word lineCursor;
  };
  struct State {
    Word runningFlag;
    Block0Words block0;
    Params params;
  };
  static_assert(sizeof(State) == (1 + (1 + 11 + 1 + 38 + 1) + 9) * 4);

  static CameraSetup CinemaCamera(const Params& p) {
    return {p.cinema_pos, p.cinema_target, p.cinema_target, p.cinema_camera_id,
            CinemaParam269, 1, CinemaBlend};
  }
  static CameraSetup PlayCamera(const Params& p) {
    return {p.camera_pos, p.camera_target, p.camera_target, p.camera_id, p.camera_param269, 1, 0};
  }
  static int32_t block0(SCRIPT_ARGS, State* P) {
    auto& B = P->block0;
    const Params& p = P->params;
    const int32_t marker = frame::RefObject(p.start_marker);
    PROC_BLOCK(0)
      C->modeFlags |= engine::ModeScriptedSequence;
      BeginHeldScene(S, engine::MsgPrepareForAnimation);
      frame::StartProcInBackground<setcamera_cinema<U>>(U::pending, B.cinema, engine::ViewNone,
                                                     CinemaCamera(p));
      WAIT_TIME(966, 1.0f);
      WAIT_UNTIL(970, PlayerFacesObject(S, PlayerOne, marker, TurnFacing(9, 5)));
      WAIT_UNTIL(973, PlayerFacesObject(S, PlayerTwo, marker, TurnFacing(10, 5)));
      WAIT_UNTIL(979, PlayerMovesToObject(S, PlayerOne, marker, StartMountOne));
      WAIT_UNTIL(980, PlayerMovesToObject(S, PlayerTwo, marker, StartMountTwo));
      WAIT_TIME(985, 30.0f);
      WAIT_UNTIL(989, frame::RemoveObjectWait(S, p.start_marker));
      HoldPlayers(S, 0);
      CALL(997, conditionalsetcamera<U>, B.camera, 0, -1, p.new_state, PlayCamera(p));
    END_PROC_BLOCK(P, P->block0)
  }
  static int32_t Run(SCRIPT_ARGS, State* P) { return frame::RunProcBlocks<&block0>(C, R, S, P); }
};

}  // namespace stdprocs
