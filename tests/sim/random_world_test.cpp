// The random world of a soak: the same seed makes the same world; what the scripts ask about
// comes and goes, fires, fills, falls and ends over the ticks; a volume of no table is still a
// record; and of the engine's records only the scripts' own writes are held against them.
#include "sim/random_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "sim/engine.h"

namespace {

using namespace engine;
// The unit the randomised world is built around; the fixture's running record, AskAround's
// placement lookup and the guarded records are all taken for em3.
constexpr int32_t em3 = unit::em3;

class RandomPlay : public testing::Test {
 protected:
  // Members are set up in the order they are declared, so engine is built before s, running and
  // guard bind to parts of it; moving any of those fields above engine would bind them to an
  // engine not yet built. Seed 11 is the default, and each test then gets the same world on every
  // run.
  explicit RandomPlay(uint32_t seed = 11) : engine(sim::Randomised{seed, em3}) {}
  sim::Engine engine;
  HostServices& s = engine.services();
  UnitRecord* running = &engine.Unit(em3);
  // The guard watches the engine's records across ticks; FirstChange after a tick names the first
  // engine-owned byte the scripts changed, or nullopt when there is none.
  sim::RecordGuard& guard = engine.randomWorld()->guard();
};

// A few questions a unit asks on every tick.
void AskAround(HostServices& s, UnitRecord* r) {
  s.FindPlacement(em3, 7);
  if (GameObject* o = s.FindObject(60)) s.GetObjectAttribute(o, AttrHitPoints);
  s.IsObjectGone(60);
  s.FindUnitRecord(unit::em2);
  // The trigger table may be null on some ticks; in the randomised world a volume lookup in no
  // table still returns a record (see the no-table test below), so GetVolumeOccupants always gets
  // a volume here.
  s.GetVolumeOccupants(s.FindTriggerVolume(r->triggerTable, 24));
  s.IsWaveInState(301, WaveCleared);
  s.IsButtonPressed(ButtonPlayerOne, ButtonSkip);
}

// Builds a fresh engine for the seed, runs 300 ticks of AskAround and returns the whole log, so
// equal logs for equal seeds mean every change in the world follows from the seed alone.
sim::Log PlayOf(uint32_t seed) {
  sim::Engine engine(sim::Randomised{seed, em3});
  UnitRecord* r = &engine.Unit(em3);
  for (int t = 0; t < 300; ++t) engine.Tick([&] { AskAround(engine.services(), r); });
  return engine.log();
}

TEST(RandomWorld, TheSameSeedMakesTheSameWorldAndAnotherSeedAnother) {
  const sim::Log five = PlayOf(5);
  EXPECT_EQ(five, PlayOf(5));
  EXPECT_NE(five, PlayOf(6));
  // With 300 ticks, more than 100 Event entries means the world changes on about one tick in three
  // or more.
  EXPECT_GT(std::count_if(five.begin(), five.end(),
                          [](const sim::LogEntry& e) { return e.kind == sim::LogKind::Event; }),
            100)
      << "the world changes on many ticks";
}

// One thing the scripts ask about, asked on every tick; the answers it must give at some time.
struct Watched {
  const char* what;
  std::function<int32_t(HostServices&, UnitRecord*, ScriptContext&)> ask;
  // Each value here must be seen at least once over the run; other values may also turn up and are
  // not checked.
  std::set<int32_t> answers;
};

TEST_F(RandomPlay, WhatTheScriptsAskAboutChangesBothWaysOverTheTicks) {
  // Kept across ticks by the capture by reference; 0 means no line is in flight, so the next tick
  // starts one.
  VoiceHandle line = 0;
  const Watched watched[] = {
      {"placement (4,7) there",
       [](auto& s, auto*, auto&) { return s.FindPlacement(em3, 7) != nullptr; },
       {0, 1}},
      {"object 60 unspawned, there, gone",
       [](auto& s, auto*, auto&) {
         // Folds three states into one number: found gives 1, otherwise 2 when gone and 0 when not
         // yet spawned.
         return s.FindObject(60) != nullptr ? 1 : 2 * s.IsObjectGone(60);
       },
       {0, 1, 2}},
      {"em2's record there",
       [](auto& s, auto*, auto&) { return s.FindUnitRecord(unit::em2) != nullptr; },
       {0, 1}},
      {"em3's level data there",
       [](auto&, auto* r, auto&) { return r->triggerTable != nullptr; },
       {0, 1}},
      {"volume 24 fired",
       [](auto& s, auto* r, auto&) {
         // Dereferenced without a check, which relies on the randomised world giving a volume
         // record even when the unit's trigger table is null.
         return (s.FindTriggerVolume(r->triggerTable, 24)->volumeFlags & VolumeFiredBit) != 0;
       },
       {0, 1}},
      {"player one in volume 24",
       [](auto& s, auto* r, auto&) {
         return s.GetVolumeOccupants(s.FindTriggerVolume(r->triggerTable, 24)) & OccupantPlayerOne;
       },
       {0, 1}},
      {"wave 301's state",
       [](auto& s, auto*, auto&) {
         // Returns the first state the wave is in, or -1 when none matches; -1 is not required to
         // be seen.
         for (int32_t state : {WaveNotStarted, WaveRunning, WaveCleared}) {
           if (s.IsWaveInState(301, state)) return state;
         }
         return -1;
       },
       {WaveNotStarted, WaveRunning, WaveCleared}},
      {"a voice line pending (2), playing (1), finished (0)",
       [&line](auto& s, auto*, auto&) {
         if (line == 0) {
           line = s.StartVoiceLine("vo\\dialog\\em\\DORVA_L02_OBJ_003", 1004);
           s.PlayVoiceLine(line);
         }
         // Pending counts 2 and playing 1, so a pending line gives 2, a playing one 1 and a
         // finished one 0.
         const int32_t state = 2 * s.IsVoiceLinePending(line) + s.IsVoiceLinePlaying(line);
         // Clearing the handle at 0 makes the next tick start a new line, so the pending, playing
         // and finished cycle repeats over the run.
         if (state == 0) line = 0;
         return state;
       },
       {0, 1, 2}},
      {"player one presses skip",
       [](auto& s, auto*, auto&) { return s.IsButtonPressed(ButtonPlayerOne, ButtonSkip); },
       {0, 1}},
      {"object 60's hit points",
       [](auto& s, auto*, auto&) {
         GameObject* o = s.FindObjectRecord(60);
         // -1 marks an absent object; only 100 and 0 must be seen, so the object must at some time
         // be present and both whole and at zero.
         return o == nullptr ? -1 : s.GetObjectAttribute(o, AttrHitPoints);
       },
       {100, 0}},
      {"object 60's top part's hit points",
       [](auto& s, auto*, auto&) {
         GameObject* o = s.FindObjectRecord(60);
         return o == nullptr
                    ? -1
                    : s.GetPartAttribute(o, AttrPartHitPoints,
                                         s.MakePartAttributeParam("TOP", PartHitPoints, 0));
       },
       {100, 0}},
      {"player one down",
       [](auto& s, auto*, auto&) {
         return s.GetObjectAttribute(AsObject(s.GetPlayerOne()), AttrPlayerDown);
       },
       {0, 1}},
      {"player one in em3",
       [](auto& s, auto*, auto&) { return s.GetPlayerOne()->unitNumber == em3; },
       {0, 1}},
      {"music on channel 1 played until it goes quiet",
       [](auto& s, auto*, auto&) {
         const int32_t playing = s.IsMusicChannelPlaying(Channel1);
         // Restarting the channel whenever it is quiet makes both the playing and the quiet answer
         // recur.
         if (!playing) s.SetMusicChannel(Channel1, "BG_EM3_01", 0, 15);
         return playing;
       },
       {0, 1}},
      {"em99 loaded", [](auto& s, auto*, auto&) { return s.IsUnitLoaded("em99"); }, {0, 1}},
      {"music flag",
       [](auto&, auto* r, auto&) { return r->stateFlags & UnitFlagMusic; },
       {0, UnitFlagMusic}},
      {"front-end camera flag",
       [](auto&, auto* r, auto&) { return r->stateFlags & UnitFlagFrontEndCamera; },
       {0, UnitFlagFrontEndCamera}},
      {"set-up flag",
       [](auto&, auto* r, auto&) { return r->stateFlags & UnitFlagSetUp; },
       {0, UnitFlagSetUp}},
      {"trace bit",
       [](auto&, auto*, auto& c) { return static_cast<int32_t>(c.traceFlags & TraceLines); },
       {0, static_cast<int32_t>(TraceLines)}},
      {"frame time",
       [](auto&, auto*, auto& c) { return static_cast<int32_t>(c.frameTime); },
       {1, 600}},
  };
  std::vector<std::set<int32_t>> seen(std::size(watched));
  // 4000 ticks, many more than PlayOf's 300, so that the rarer changes also have time to appear.
  for (int t = 0; t < 4000; ++t) {
    engine.Tick([&] {
      for (std::size_t i = 0; i < std::size(watched); ++i) {
        // The context is read afresh on each tick, so the trace bit and frame time answers are
        // those of that tick.
        seen[i].insert(watched[i].ask(s, running, engine.context()));
      }
    });
  }
  for (std::size_t i = 0; i < std::size(watched); ++i) {
    // Only the required answers are checked; seen may hold more values.
    for (int32_t answer : watched[i].answers) {
      EXPECT_TRUE(seen[i].contains(answer)) << watched[i].what << " never answered " << answer;
    }
  }
}

TEST_F(RandomPlay, AVolumeLookUpInNoTableGivesARecordThatNeverFires) {
  for (int t = 0; t < 500; ++t) {
    engine.Tick([&] {
      TriggerVolume* volume = s.FindTriggerVolume(nullptr, 24);
      // ASSERT inside the lambda only returns from the lambda, not from the test; the failure is
      // still recorded.
      ASSERT_NE(volume, nullptr);
      EXPECT_EQ(volume->volumeFlags, 0);
      EXPECT_EQ(s.GetVolumeOccupants(volume), 0);
    });
  }
}

// Warping, changing a player's unit, going to a unit and filling a marker position are engine
// writes, so none of them may appear as a guarded change.
TEST_F(RandomPlay, TheEngineWritingItsOwnRecordsIsNoScriptWrite) {
  engine.Tick([&] {
    const Vec4 there{5.0f, 0.0f, 7.0f, 1.0f};
    s.SendMessage(AsObject(s.GetPlayerTwo()), MsgWarpToPosition, s.MakePositionParam(&there));
    s.SetObjectUnit(AsObject(s.GetPlayerTwo()), unit::em4);
    s.GoToUnit("em99");
    s.GetMarkerPosition(&s.scratchPosition, 4143, em3);
  });
  EXPECT_EQ(guard.FirstChange(), std::nullopt);
  // GoToUnit moves both players, so player one ends in em99 even though player two's unit was set
  // first.
  EXPECT_EQ(s.GetPlayerOne()->unitNumber, unit::em99) << "the engine's writes took place";

  // A direct write by the script to player two's unit number is held against it; the expected text
  // gives the byte offset in the record and the byte's value before and after.
  engine.Tick([&] { s.GetPlayerTwo()->unitNumber = em3; });
  EXPECT_EQ(guard.FirstChange(), "byte 194 of player2 (0x05 -> 0x04)");
}

TEST_F(RandomPlay, AnObjectSpawnedDuringATickIsGuardedFromItsSpawn) {
  bool spawned = false;
  // Stops at the first tick where placement 80 exists, or after 200 ticks without it.
  for (int t = 0; t < 200 && !spawned; ++t) {
    engine.Tick([&] {
      Placement* p = s.FindPlacement(em3, 80);
      if (p == nullptr) return;
      s.SpawnPlacement(p);
      GameObject* o = s.FindObjectRecord(80);
      ASSERT_NE(o, nullptr);
      o->objectFlags |= 1;
      spawned = true;
    });
  }
  ASSERT_TRUE(spawned) << "placement (4,80) never there";
  // The change is reported against the value at spawn, so the object was watched from the moment
  // it was created within the same tick.
  EXPECT_EQ(guard.FirstChange(), "byte 180 of object(80) (0x00 -> 0x01)");
}

}  // namespace
