// A patient world: level data made as it is looked up, and the game's events one at a time,
// each after its cause and once the scripts have asked about it on enough ticks in a row.
#include "sim/patient_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "sim/engine.h"
#include "sim/level_knowledge.h"

namespace {

using namespace engine;
using sim::LogKind;

// The events of a log with the ticks they happened on.
sim::Log Events(const sim::Log& log) {
  sim::Log events;
  for (const sim::LogEntry& e : log) {
    if (e.kind == LogKind::Event) events.push_back(e);
  }
  return events;
}

class PatientPlay : public testing::Test {
 protected:
  explicit PatientPlay(int32_t patience = 3) : engine(sim::Patience{patience}) {}
  sim::Engine engine;
  sim::World& world = engine.world();
  HostServices& s = engine.services();
  UnitRecord* running = &engine.Unit(unit::em3);
};

class PatientPlayOfOneTick : public PatientPlay {
 protected:
  PatientPlayOfOneTick() : PatientPlay(1) {}
};

using Change = std::function<void(HostServices&, sim::World&)>;

// One kind of question: what is there before, what makes it answerable (null: nothing needs
// to come first), how a script asks it (true once the awaited thing has happened), and the
// event that answers it.
struct Question {
  const char* name;
  Change setUp;
  Change cause;
  std::function<bool(HostServices&)> ask;
  const char* event;
};

bool VolumeFired(HostServices& s, int32_t volume) {
  return (s.FindTriggerVolume(s.FindTriggerTable(unit::em3), volume)->volumeFlags &
          VolumeFiredBit) != 0;
}

// The dead test as scripts write it: a live object's dead bit, else whether it is gone.
bool DeadOrGone(HostServices& s, int32_t n) {
  GameObject* o = s.FindObject(n);
  return o == nullptr ? s.IsObjectGone(n) != 0
                      : (s.GetObjectAttribute(o, AttrStateFlags) & ObjectDeadBit) != 0;
}

bool VolumeFiredIn(HostServices& s, int32_t u, int32_t volume) {
  return (s.FindTriggerVolume(s.FindTriggerTable(u), volume)->volumeFlags & VolumeFiredBit) != 0;
}

void PrepareLine(HostServices& s, sim::World&) { s.StartVoiceLine("vo\\em3", 1004); }

const Question questions[] = {
    {"volume fired", nullptr, nullptr, [](HostServices& s) { return VolumeFired(s, 24); },
     "volume(4,24) fired"},
    {"wave cleared", nullptr, [](HostServices& s, sim::World&) { s.StartWave(301); },
     [](HostServices& s) { return s.IsWaveInState(301, WaveCleared) != 0; }, "wave 301 cleared"},
    {"wave no longer running", nullptr, [](HostServices& s, sim::World&) { s.StartWave(302); },
     [](HostServices& s) { return s.IsWaveInState(302, WaveRunning) == 0; }, "wave 302 cleared"},
    {"object killed", nullptr,
     [](HostServices& s, sim::World&) { s.SpawnPlacement(s.FindPlacement(unit::em3, 125)); },
     [](HostServices& s) { return DeadOrGone(s, 125); }, "object(125) killed"},
    {"object gone", nullptr, nullptr,
     [](HostServices& s) {
       s.FindObject(125);
       return s.IsObjectGone(125) == 1;
     },
     "object(125) gone"},
    {"voice line started", PrepareLine, [](HostServices& s, sim::World&) { s.PlayVoiceLine(1); },
     [](HostServices& s) { return s.IsVoiceLinePending(1) == 0; }, "voice line 1 playing"},
    {"voice line finished", PrepareLine,
     [](HostServices&, sim::World& w) { w.StartVoicePlayback(1); },
     [](HostServices& s) { return s.IsVoiceLinePlaying(1) == 0; }, "voice line 1 finished playing"},
    {"button pressed", nullptr, nullptr,
     [](HostServices& s) { return s.IsButtonPressed(ButtonPlayerTwo, ButtonSkip) != 0; },
     "player2 pressed button 19"},
    {"object quiet", nullptr, [](HostServices&, sim::World& w) { w.AddObject(7).busy = true; },
     [](HostServices& s) { return s.IsObjectBusy(s.FindObject(7), 0) == 0; }, "object(7) quiet"},
    {"music quiet", nullptr,
     [](HostServices& s, sim::World&) { s.SetMusicChannel(Channel1, "BG_EM3_01", 0, 15); },
     [](HostServices& s) { return s.IsMusicChannelPlaying(Channel1) == 0; },
     "music channel 1 quiet"},
    {"player up", nullptr, [](HostServices&, sim::World& w) { w.SetPlayerDown(2, true); },
     [](HostServices& s) {
       return s.GetObjectAttribute(AsObject(s.GetPlayerTwo()), AttrPlayerDown) == 0;
     },
     "player2 up"},
    {"unit loaded", nullptr, nullptr, [](HostServices& s) { return s.IsUnitLoaded("EM99") != 0; },
     "unit em99 loaded"},
};

// Patience 3: asked on ticks 1 and 2, not on 3, then on 4, 5 and 6 after its cause, the
// question is answered as tick 7 begins, and not before; asked without its cause, never.
TEST(PatientQuestions, EachIsAnsweredAfterItsCauseAndThreeAsksInARow) {
  for (const Question& q : questions) {
    SCOPED_TRACE(q.name);
    sim::Engine engine{sim::Patience{3}};
    HostServices& s = engine.services();
    engine.Unit(unit::em3);
    if (q.setUp) q.setUp(s, engine.world());
    if (q.cause) {
      for (int t = 0; t < 8; ++t) engine.Tick([&] { q.ask(s); });
      EXPECT_TRUE(Events(engine.log()).empty()) << "without its cause";
      engine.Tick([&] { q.cause(s, engine.world()); });
    }
    const int32_t first = engine.tick() + 1;
    for (int t = 0; t < 6; ++t) {
      engine.Tick([&] {
        if (t != 2) {
          EXPECT_FALSE(q.ask(s)) << "tick " << first + t;
        }
      });
    }
    EXPECT_TRUE(Events(engine.log()).empty());
    engine.Tick([&] { EXPECT_TRUE(q.ask(s)); });
    EXPECT_EQ(Events(engine.log()), (sim::Log{{first + 6, LogKind::Event, q.event}}));
  }
}

TEST_F(PatientPlayOfOneTick, VolumesFireOneATickInTheOrderFirstAskedWithThePlayersPassingThrough) {
  TriggerVolume* exit = &world.AddVolume(unit::em3, 25).record;
  TriggerTable* table = s.FindTriggerTable(unit::em3);
  engine.Tick([&] {
    s.GetVolumeOccupants(exit);  // occupancy asks about the volume too
    s.FindTriggerVolume(table, 24);
  });
  std::vector<int32_t> inExit;
  for (int t = 0; t < 3; ++t) {
    engine.Tick([&] {
      s.FindTriggerVolume(table, 24);
      inExit.push_back(s.GetVolumeOccupants(exit));
    });
  }
  EXPECT_EQ(Events(engine.log()), (sim::Log{{2, LogKind::Event, "volume(4,25) fired"},
                                            {3, LogKind::Event, "volume(4,24) fired"}}));
  EXPECT_NE(exit->volumeFlags & VolumeFiredBit, 0);
  EXPECT_EQ(inExit, (std::vector<int32_t>{15, 10, 10}))
      << "both players inside on the tick it fires (bits 0 and 2), walked on by the next, and "
         "from then on marked as having been inside (bits 1 and 3)";
  EXPECT_TRUE(VolumeFired(s, 24));
}

TEST_F(PatientPlayOfOneTick, AQuestionWithoutItsCauseLetsLaterOnesGoFirst) {
  for (int t = 0; t < 3; ++t) {
    engine.Tick([&] {
      s.IsWaveInState(301, WaveCleared);
      if (VolumeFired(s, 24) && world.Wave(301) == WaveNotStarted) s.StartWave(301);
    });
  }
  // Asked on tick 2 before the wave started: only tick 3's ask counts.
  EXPECT_EQ(Events(engine.log()), (sim::Log{{2, LogKind::Event, "volume(4,24) fired"}}));
  engine.Tick([&] { s.IsWaveInState(301, WaveCleared); });
  const sim::Log events = Events(engine.log());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), (sim::LogEntry{4, LogKind::Event, "wave 301 cleared"}));
}

TEST_F(PatientPlay, EveryEventStartsTheCountsAfresh) {
  for (int t = 0; t < 7; ++t) {
    engine.Tick([&] {
      VolumeFired(s, 24);
      VolumeFired(s, 25);
    });
  }
  // Both asked from tick 1: the second waits for three more asks after the first has fired.
  EXPECT_EQ(Events(engine.log()), (sim::Log{{4, LogKind::Event, "volume(4,24) fired"},
                                            {7, LogKind::Event, "volume(4,25) fired"}}));
}

TEST_F(PatientPlayOfOneTick, AButtonIsPressedForOneTick) {
  auto pressed = [&] { return s.IsButtonPressed(ButtonPlayerOne, ButtonSkip); };
  engine.Tick([&] { EXPECT_EQ(pressed(), 0); });
  engine.Tick([&] { EXPECT_EQ(pressed(), 1); });
  engine.Tick([&] { EXPECT_EQ(pressed(), 0) << "let go as the next tick began"; });
  EXPECT_EQ(Events(engine.log()), (sim::Log{{2, LogKind::Event, "player1 pressed button 19"}}));
}

TEST_F(PatientPlay, VoiceLineStopsPendingThenStopsPlayingOnlyAfterPlayVoiceLine) {
  const VoiceHandle line = s.StartVoiceLine("vo\\dialog\\em\\DORVA_L02_OBJ_003", 1004);
  auto ask = [&] { return std::pair(s.IsVoiceLinePending(line), s.IsVoiceLinePlaying(line)); };
  for (int t = 0; t < 6; ++t) engine.Tick([&] { EXPECT_EQ(ask(), std::pair(1, 0)); });
  engine.Tick([&] {
    s.PlayVoiceLine(line);
    EXPECT_EQ(ask(), std::pair(1, 0)) << "asked to play, not yet playing";
  });
  engine.Tick([&] { ask(); });
  engine.Tick([&] { ask(); });
  engine.Tick([&] { EXPECT_EQ(ask(), std::pair(0, 1)); });
  engine.Tick([&] { ask(); });
  engine.Tick([&] { ask(); });
  engine.Tick([&] { EXPECT_EQ(ask(), std::pair(0, 0)); });
  EXPECT_EQ(Events(engine.log()),
            (sim::Log{{10, LogKind::Event, "voice line 1 playing"},
                      {13, LogKind::Event, "voice line 1 finished playing"}}));
}

TEST_F(PatientPlay, LookUpsMakeTheLevelDataTheyAskFor) {
  Placement* marker = s.FindPlacement(unit::em3, 132);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(s.FindPlacement(unit::em3, 132), marker) << "made once";
  EXPECT_EQ(s.GetMarkerPosition(&s.scratchPosition, 4143, unit::em3), 1);
  EXPECT_NE(s.FindObject(128), nullptr);
  EXPECT_NE(s.FindObjectRecord(129), nullptr);
  EXPECT_NE(s.FindTerrainGroup(s.FindUnitRecord(unit::em3), 20), nullptr);
  EXPECT_NE(s.FindTerrainGroup(running, 21), nullptr);
  EXPECT_EQ(s.FindTerrainGroup(nullptr, 20), nullptr);
  EXPECT_NE(s.FindTriggerVolume(s.FindTriggerTable(unit::em99), 3), nullptr);
  EXPECT_NE(s.FindUnitRecord(unit::em98), nullptr);
  EXPECT_EQ(s.FindUnitRecord(23), nullptr) << "no unit has number 23";
  EXPECT_EQ(s.IsUnitLoaded("em99"), 0) << "present, but not loaded until the world says so";
  EXPECT_EQ(s.IsUnitLoaded("em3"), 1) << "the running unit";
  EXPECT_EQ(s.IsObjectGone(300), 0);
  EXPECT_NE(world.Object(300), nullptr);
  EXPECT_TRUE(Events(engine.log()).empty());
}

// A play begun in ma11 never saw ma10 place DRAVELK on its elevator: ma10's placement of him
// gives up, so ma11's removal of him goes on; once the players have been in ma10 it does not.
TEST_F(PatientPlay, AScriptSpawnedPlacementOfAUnitNeverVisitedGivesUp) {
  constexpr int32_t givesUp = static_cast<int32_t>(0x80000000u);
  engine.EnterUnit(unit::ma11, "");
  Placement* elevatorDravelk = s.FindPlacement(unit::ma10, 3042);
  ASSERT_NE(elevatorDravelk, nullptr);
  EXPECT_NE(elevatorDravelk->spawnState & givesUp, 0);
  EXPECT_EQ(s.FindPlacement(unit::ma11, 3051)->spawnState & givesUp, 0) << "the players' unit";
  EXPECT_EQ(s.FindPlacement(unit::ma10, 3045)->spawnState & givesUp, 0)
      << "a marker, which no script spawns";
  engine.EnterUnit(unit::ma10, "");
  engine.EnterUnit(unit::ma11, "");
  EXPECT_EQ(s.FindPlacement(unit::ma10, 3042)->spawnState & givesUp, 0);
}

TEST_F(PatientPlay, ARemovedOrKilledObjectIsNotMadeAgain) {
  s.RemoveObject(s.FindObject(128), 1);
  s.FindObject(129);
  world.KillObject(129);
  EXPECT_EQ(s.FindObject(128), nullptr);
  EXPECT_EQ(s.FindObject(129), nullptr);
  EXPECT_EQ(s.IsObjectGone(128), 1);
}

// The texts of the events of a log.
std::vector<std::string> EventTexts(const sim::Log& log) { return sim::Texts(Events(log)); }

// The object of placement (unit, object), spawned as the scripts spawn it.
GameObject* Spawn(HostServices& s, int32_t unit, int32_t object) {
  s.SpawnPlacement(s.FindPlacement(unit, object));
  return s.FindObject(object);
}

TEST_F(PatientPlayOfOneTick, WhatHappensInTimeComesFirstThenADeedThenAPressThenAWalkOn) {
  const VoiceHandle line = s.StartVoiceLine("vo\\dialog\\em\\DORVA_L02_OBJ_003", 1004);
  s.PlayVoiceLine(line);
  Spawn(s, unit::em3, 140);
  for (int t = 0; t < 5; ++t) {
    engine.Tick([&] {
      VolumeFired(s, 24);  // asked first, answered last
      s.IsButtonPressed(ButtonPlayerOne, ButtonSkip);
      DeadOrGone(s, 140);
      s.IsVoiceLinePending(line);
    });
  }
  EXPECT_EQ(Events(engine.log()), (sim::Log{{2, LogKind::Event, "voice line 1 playing"},
                                            {3, LogKind::Event, "object(140) killed"},
                                            {4, LogKind::Event, "player1 pressed button 19"},
                                            {5, LogKind::Event, "volume(4,24) fired"}}));
}

TEST_F(PatientPlayOfOneTick, APressMadeAgainWithNothingElseDoneSinceWaitsForAWalkOn) {
  for (int t = 0; t < 6; ++t) {
    engine.Tick([&] {
      VolumeFired(s, 24);
      s.IsButtonPressed(ButtonPlayerOne, ButtonSkip);  // a watcher asked for ever
      s.IsButtonPressed(ButtonPlayerTwo, ButtonSkip);
    });
  }
  EXPECT_EQ(EventTexts(engine.log()),
            (std::vector<std::string>{"player1 pressed button 19", "player2 pressed button 19",
                                      "volume(4,24) fired", "player1 pressed button 19",
                                      "player2 pressed button 19"}));
}

// In a scripted sequence, and while a letterbox reveal runs, the players only press buttons. A
// reveal mode left on after its scripted scene ended (zo1's opening leaves it so) holds no one.
TEST(PatientPlayHeld, InAScriptedSequenceOrALetterboxRevealThePlayersOnlyPressButtons) {
  struct Case {
    const char* name;
    uint32_t mode;
    bool sceneOpen;
    bool held;
  };
  const Case cases[] = {{"scripted sequence", ModeScriptedSequence, false, true},
                        {"letterbox reveal", ModeLetterboxReveal, true, true},
                        {"reveal mode after its scene", ModeLetterboxReveal, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Engine engine{sim::Patience{1}};
    HostServices& s = engine.services();
    engine.Unit(unit::em3);
    Spawn(s, unit::em3, 140);
    auto ask = [&] {
      VolumeFired(s, 24);
      DeadOrGone(s, 140);
      s.IsButtonPressed(ButtonPlayerOne, ButtonSkip);
    };
    s.BeginScriptedScene();
    if (!c.sceneOpen) s.EndScriptedScene();
    engine.context().modeFlags |= c.mode;
    for (int t = 0; t < 5; ++t) engine.Tick(ask);
    const std::vector<std::string> events = EventTexts(engine.log());
    if (!c.held) {
      EXPECT_NE(std::find(events.begin(), events.end(), "object(140) killed"), events.end());
      continue;
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"player1 pressed button 19", "player1 pressed button 19"}));
    EXPECT_EQ(engine.QuietTicks(), 0) << "a deed and a walk are still to come";
    engine.context().modeFlags &= ~c.mode;
    s.EndScriptedScene();  // a reveal ends with its scene
    const std::size_t mark = engine.Mark();
    for (int t = 0; t < 5; ++t) {
      engine.Tick([&] {
        VolumeFired(s, 24);
        DeadOrGone(s, 140);
      });
    }
    EXPECT_EQ(EventTexts(engine.Since(mark)),
              (std::vector<std::string>{"object(140) killed", "volume(4,24) fired"}));
  }
}

// A unit that holds player one, begins a scripted scene and sets the sequence bit, then ends the
// scene and lets player one go but clears the bit only at a later step (zo16's moral moment, whose
// next fight clears it), holds the players no longer once both have happened.
TEST(PatientPlayHeld, ASequenceWhoseSceneEndedAndPlayerOneWasLetGoHoldsNoOne) {
  struct Case {
    const char* name;
    bool endScene;
    bool letGo;
    bool walks;
  };
  const Case cases[] = {{"scene ended and player one let go", true, true, true},
                        {"scene ended, player one still held", true, false, false},
                        {"player one let go, scene still on", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Engine engine{sim::Patience{1}};
    HostServices& s = engine.services();
    engine.Unit(unit::em3);
    auto ask = [&] {
      VolumeFired(s, 24);
      s.IsButtonPressed(ButtonPlayerOne, ButtonSkip);
    };
    auto holdPlayerOne = [&](Word hold) {
      s.SendMessage(AsObject(s.GetPlayerOne()), MsgHoldPlayer, hold);
    };
    holdPlayerOne(1);
    s.BeginScriptedScene();
    engine.context().modeFlags |= ModeScriptedSequence;
    for (int t = 0; t < 3; ++t) engine.Tick(ask);
    EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"player1 pressed button 19"}));
    if (c.endScene) s.EndScriptedScene();
    if (c.letGo) holdPlayerOne(0);
    const std::size_t mark = engine.Mark();
    for (int t = 0; t < 4; ++t) engine.Tick(ask);
    const std::vector<std::string> events = EventTexts(engine.Since(mark));
    EXPECT_EQ(std::find(events.begin(), events.end(), "volume(4,24) fired") != events.end(),
              c.walks);
  }
}

// A scripted scene without a sequence or reveal (an opening's cuts and banner, a dialogue) holds
// the players where they stand: they fight, press and use, but walk through no volume until it
// ends, however long they have been asked to.
TEST_F(PatientPlayOfOneTick, InAScriptedSceneThePlayersWalkNowhereUntilItEnds) {
  Spawn(s, unit::em3, 140);
  auto ask = [&] {
    VolumeFired(s, 24);
    DeadOrGone(s, 140);
    s.IsButtonPressed(ButtonPlayerOne, ButtonSkip);
  };
  s.BeginScriptedScene();
  for (int t = 0; t < 6; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()),
            (std::vector<std::string>{"object(140) killed", "player1 pressed button 19",
                                      "player1 pressed button 19"}));
  EXPECT_EQ(engine.QuietTicks(), 0) << "the walk is still to come";
  s.EndScriptedScene();
  const std::size_t mark = engine.Mark();
  engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.Since(mark)), std::vector<std::string>{"volume(4,24) fired"});
}

// With patience 2 and a play-out of 6: what happens in time comes 2 ticks after the event before
// it, what the players do (a deed, a press, a walk, a boss's part shot down) 6 ticks after it,
// so that what the scripts set going on an event plays out first.
TEST(PatientPlayOut, WhatThePlayersDoWaitsForTheLastEventToPlayOut) {
  sim::Engine engine{sim::Patience{2, 6}};
  HostServices& s = engine.services();
  engine.Unit(unit::em3);
  const VoiceHandle line = s.StartVoiceLine("vo\\dialog\\em\\DORVA_L02_OBJ_003", 1004);
  s.PlayVoiceLine(line);
  Spawn(s, unit::em3, 140);
  bool pressed = false;  // the button is waited for once
  for (int t = 0; t < 24; ++t) {
    engine.Tick([&] {
      VolumeFired(s, 24);
      pressed = pressed || s.IsButtonPressed(ButtonPlayerOne, ButtonSkip) != 0;
      DeadOrGone(s, 140);
      s.IsVoiceLinePending(line);
      s.IsVoiceLinePlaying(line);
    });
  }
  EXPECT_EQ(Events(engine.log()), (sim::Log{{3, LogKind::Event, "voice line 1 playing"},
                                            {5, LogKind::Event, "voice line 1 finished playing"},
                                            {11, LogKind::Event, "object(140) killed"},
                                            {17, LogKind::Event, "player1 pressed button 19"},
                                            {23, LogKind::Event, "volume(4,24) fired"}}));
}

// A change a test makes by hand between ticks counts: the players cannot clear a wave once their
// weapons are taken away, however long they have been fighting it.
TEST_F(PatientPlay, AChangeMadeByHandBetweenTicksIsTakenIn) {
  s.StartWave(301);
  for (int t = 0; t < 2; ++t) engine.Tick([&] { s.IsWaveInState(301, WaveCleared); });
  world.playerWeapons = false;
  for (int t = 0; t < 5; ++t) engine.Tick([&] { s.IsWaveInState(301, WaveCleared); });
  EXPECT_TRUE(Events(engine.log()).empty());
  world.playerWeapons = true;
  for (int t = 0; t < 4; ++t) engine.Tick([&] { s.IsWaveInState(301, WaveCleared); });
  EXPECT_EQ(Events(engine.log()), (sim::Log{{11, LogKind::Event, "wave 301 cleared"}}));
}

TEST_F(PatientPlayOfOneTick, AUnitsWalkOrderDecidesWhichVolumesThePlayersCrossAndWhen) {
  const std::span<const int32_t> walk = sim::WalkOrder(unit::su11);
  ASSERT_FALSE(walk.empty());
  engine.Unit(unit::su11);
  TriggerTable* table = s.FindTriggerTable(unit::su11);
  std::vector<int32_t> asked(walk.rbegin(), walk.rend());
  asked.push_back(700);  // a volume off the road
  for (std::size_t t = 0; t < walk.size() + 4; ++t) {
    engine.Tick([&] {
      for (int32_t v : asked) s.FindTriggerVolume(table, v);
    });
  }
  std::vector<std::string> crossed;
  for (int32_t v : walk) crossed.push_back("volume(101," + std::to_string(v) + ") fired");
  EXPECT_EQ(EventTexts(engine.log()), crossed) << "in walk order, whatever the order asked in";
}

// A partner left outside any unit at the start of a play walks in with the other player on the
// first walk through a volume of a unit whose level says so (ho13); elsewhere it stays out for
// the unit's own pull-in (em3), and a player already in a unit is never moved by a walk.
TEST_F(PatientPlayOfOneTick, ALaggingPartnerWalksInWithTheOtherOnlyWhereTheLevelSaysSo) {
  ASSERT_TRUE(sim::PartnerWalksIn(unit::ho13));
  ASSERT_FALSE(sim::PartnerWalksIn(unit::em3));
  for (int32_t u : {unit::ho13, unit::em3}) {
    SCOPED_TRACE(u);
    engine.EnterUnit(u);
    world.Player(2).record.unitNumber = 0;
    world.Player(1).record.unitNumber = static_cast<int16_t>(u);
    const int32_t volume = u == unit::ho13 ? sim::WalkOrder(u)[0] : 5;
    TriggerTable* table = s.FindTriggerTable(u);
    for (int t = 0; t < 3; ++t) engine.Tick([&] { s.FindTriggerVolume(table, volume); });
    ASSERT_TRUE(VolumeFiredIn(s, u, volume));
    EXPECT_EQ(s.GetPlayerOne()->unitNumber, u);
    EXPECT_EQ(s.GetPlayerTwo()->unitNumber, u == unit::ho13 ? u : 0);
  }
  engine.EnterUnit(unit::ho13);
  world.Player(2).record.unitNumber = unit::ho12;
  TriggerTable* table = s.FindTriggerTable(unit::ho13);
  const int32_t next = sim::WalkOrder(unit::ho13)[1];
  for (int t = 0; t < 3; ++t) engine.Tick([&] { s.FindTriggerVolume(table, next); });
  ASSERT_TRUE(VolumeFiredIn(s, unit::ho13, next));
  EXPECT_EQ(s.GetPlayerTwo()->unitNumber, unit::ho12) << "a player in another unit stays there";
}

// The dead test of an object, asked on enough ticks, against what the object has been through.
TEST(PatientKills, AnObjectDiesOnlyOnceItTakesPartAndThePlayersCanFightIt) {
  struct Case {
    const char* name;
    int32_t object;
    bool spawned;
    bool armed;
    bool shotAtByKx;
    bool dies;
  };
  const Case cases[] = {
      {"a placed enemy not spawned yet", 3935, false, true, false, false},
      {"a spawned enemy", 3935, true, true, false, true},
      {"a spawned enemy, the players unarmed", 3821, true, false, false, false},
      {"a spawned enemy KX shoots at, the players unarmed", 3821, true, false, true, true},
      {"a spawned enemy fought bare-handed, the players unarmed", 2861, true, false, false, true},
      {"KX, kept alive", 3864, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Engine engine{sim::Patience{2}};
    HostServices& s = engine.services();
    if (c.spawned) Spawn(s, unit::su2, c.object);
    if (!c.armed) s.DisablePlayerWeapons();
    if (c.shotAtByKx) s.SendMessage(s.FindObject(3799), MsgShootAt, AsWord(s.FindObject(c.object)));
    for (int t = 0; t < 6; ++t) engine.Tick([&] { DeadOrGone(s, c.object); });
    const std::string killed = "object(" + std::to_string(c.object) + ") killed";
    EXPECT_EQ(EventTexts(engine.log()),
              c.dies ? std::vector<std::string>{killed} : std::vector<std::string>{});
    if (!c.dies) continue;
    GameObject* body = s.FindObject(c.object);
    ASSERT_NE(body, nullptr) << "killed where it stands, still found";
    EXPECT_EQ(s.GetObjectAttribute(body, AttrStateFlags) & (ObjectDeadBit | ObjectFlagBit26),
              ObjectDeadBit | ObjectFlagBit26)
        << "dead, and hit as a sharpshooter's target reports";
    EXPECT_EQ(s.IsObjectGone(c.object), 0);
  }
}

// Every friend, hostage and story character of the level knowledge, spawned, addressed and
// asked about on every tick, neither dies nor vanishes: nothing is left to wait for.
TEST(PatientKills, FriendsHostagesAndStoryCharactersNeverDieOrVanish) {
  for (const sim::KeptAliveObject& k : sim::KeptAliveObjects()) {
    SCOPED_TRACE(k.object);
    sim::Engine engine{sim::Patience{2}};
    HostServices& s = engine.services();
    GameObject* character = Spawn(s, k.unit, k.object);
    s.SendMessage(character, MsgSetAiMode, 0);
    for (int t = 0; t < 8; ++t) {
      engine.Tick([&] {
        DeadOrGone(s, k.object);
        s.IsObjectGone(k.object);
      });
    }
    EXPECT_TRUE(Events(engine.log()).empty());
    EXPECT_EQ(engine.QuietTicks(), 8);
    EXPECT_NE(s.FindObject(k.object), nullptr);
  }
}

TEST_F(PatientPlayOfOneTick, UnarmedPlayersClearNoWave) {
  s.DisablePlayerWeapons();
  s.StartWave(301);
  auto ask = [&] { s.IsWaveInState(301, WaveCleared); };
  for (int t = 0; t < 4; ++t) engine.Tick(ask);
  EXPECT_TRUE(Events(engine.log()).empty());
  s.EnablePlayerWeapons();
  engine.Tick(ask);
  engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"wave 301 cleared"}));
}

// A wave the scripts only wait to see stop running may end by another deed (its captain's
// death stops it): the players fight it only once no other deed waits, whichever was asked first.
TEST_F(PatientPlayOfOneTick, AWaveWaitedToStopRunningIsFoughtOnlyOnceNoOtherDeedWaits) {
  Spawn(s, unit::em3, 125);
  s.StartWave(302);
  s.StartWave(303);
  auto ask = [&] {
    s.IsWaveInState(302, WaveRunning);
    s.IsWaveInState(303, WaveRunning);
    if (DeadOrGone(s, 125) && world.Wave(302) == WaveRunning) s.StopWave(302);
  };
  for (int t = 0; t < 8; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()),
            (std::vector<std::string>{"object(125) killed", "wave 303 cleared"}));
  EXPECT_EQ(world.Wave(302), WaveNotStarted) << "stopped by the captain's death, never fought";
}

TEST_F(PatientPlayOfOneTick, AnObjectIsUsedOnceAndANewStateOffersItAgainWithoutASecondUse) {
  GameObject* shop = Spawn(s, unit::su4, 3906);
  auto ask = [&] { return s.GetObjectAttribute(s.FindObject(3906), AttrUseState); };
  engine.Tick(ask);
  engine.Tick([&] { EXPECT_EQ(ask(), 1); });
  s.SendMessage(shop, MsgSetObjectState, 2);
  for (int t = 0; t < 4; ++t) engine.Tick([&] { EXPECT_EQ(ask(), 0); });
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"object(3906) used"}));
}

// Using an object, asked about on every tick, against the state the scripts have put it in.
TEST(PatientUses, AnObjectIsUsedInTheStateItsLevelNeedsAndReportsTheUseStateItGives) {
  struct Case {
    const char* name;
    int32_t unit;
    int32_t object;
    int32_t stateSent;  // -1: none
    int32_t useState;   // ObjectAttribute 238 at the end: 0 while unused
    uint32_t message = MsgSetObjectState;  // how the state is sent
  };
  const Case cases[] = {
      {"su4's shop, in any state", unit::su4, 3906, -1, 1},
      {"em1's breach door before its prompt shows", unit::em1, 17, -1, 0},
      {"em1's breach door with its prompt taken away", unit::em1, 17, 4, 0},
      {"em1's breach door with its prompt shown", unit::em1, 17, 3, 2},
      {"ma4's bulldozer before it is asked to stand ready", unit::ma4, 2693, -1, 0},
      {"ma4's bulldozer asked to wait while a player is down", unit::ma4, 2693, 1, 0,
       MsgRequestState},
      {"ma4's bulldozer set to the ready state, not asked for it", unit::ma4, 2693, 2, 0},
      {"ma4's bulldozer asked to stand ready", unit::ma4, 2693, 2, 6, MsgRequestState},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Engine engine{sim::Patience{2}};
    HostServices& s = engine.services();
    engine.Unit(c.unit);
    if (c.stateSent >= 0) s.SendMessage(s.FindObject(c.object), c.message, c.stateSent);
    int32_t useState = 0;
    for (int t = 0; t < 6; ++t) {
      engine.Tick([&] { useState = s.GetObjectAttribute(s.FindObject(c.object), AttrUseState); });
    }
    EXPECT_EQ(useState, c.useState);
    const std::string used = "object(" + std::to_string(c.object) + ") used";
    EXPECT_EQ(EventTexts(engine.log()),
              c.useState != 0 ? std::vector<std::string>{used} : std::vector<std::string>{});
  }
}

TEST_F(PatientPlayOfOneTick, AnObjectOnlyTheScriptsBringIntoTheLevelIsNotThereBeforeNorGoes) {
  engine.Unit(unit::em2);
  auto ask = [&] {
    DeadOrGone(s, 89);
    return s.FindObject(89);
  };
  for (int t = 0; t < 5; ++t) engine.Tick([&] { EXPECT_EQ(ask(), nullptr); });
  EXPECT_TRUE(Events(engine.log()).empty()) << "neither collected nor removed before it is there";
  EXPECT_NE(s.FindObject(128), nullptr) << "unlike a placed object of em3";
  GameObject* pickup = Spawn(s, unit::em2, 89);
  ASSERT_NE(pickup, nullptr);
  const Vec4 start = s.FindPlacement(unit::em2, 94)->position;
  EXPECT_EQ(pickup->position.x, start.x) << "the shield pickup lies by player one's start";
  EXPECT_EQ(pickup->position.y, start.y);
  for (int t = 0; t < 2; ++t) engine.Tick([&] { s.IsObjectGone(89); });
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"object(89) gone"}))
      << "once spawned, a pickup the players can collect";
}

TEST_F(PatientPlay, TheEntitiesAUnitsScriptsSearchForAreInItsTriggerTable) {
  UnitRecord& em1 = engine.Unit(unit::em1);
  engine.Tick([] {});
  ASSERT_NE(em1.triggerTable, nullptr);
  ASSERT_EQ(em1.triggerTable->entityCount, 1);
  EXPECT_EQ(em1.triggerTable->entities[0].entityId, 39) << "the radio";
  EXPECT_EQ(em1.triggerTable->entities[0].emitterHandle, 1u);
  engine.Tick([] {});
  EXPECT_EQ(em1.triggerTable->entityCount, 1) << "placed once";
  EXPECT_EQ(running->triggerTable->entityCount, 0) << "em3's scripts search for none";
}

TEST_F(PatientPlayOfOneTick, AScriptedStateStepsOnToItsPathsEndOnceTheObjectTakesPart) {
  struct Case {
    int32_t object;
    int32_t last;
  };
  const Case cases[] = {{3861, 2}, {3866, 3}};  // an alarm; the device that revives KX
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const std::size_t mark = engine.Mark();
    auto ask = [&] { s.GetObjectAttribute(s.FindObject(c.object), AttrScriptedState); };
    for (int t = 0; t < 3; ++t) engine.Tick(ask);
    EXPECT_TRUE(Events(engine.Since(mark)).empty()) << "untouched by the scripts";
    s.SendMessage(s.FindObject(c.object), MsgSetObjectState, 2);
    for (int t = 0; t < 8; ++t) engine.Tick(ask);
    std::vector<std::string> steps;
    for (int32_t state = 1; state <= c.last; ++state) {
      steps.push_back("object(" + std::to_string(c.object) + ") scripted state " +
                      std::to_string(state));
    }
    EXPECT_EQ(EventTexts(engine.Since(mark)), steps);
    EXPECT_EQ(s.GetObjectAttribute(s.FindObject(c.object), AttrScriptedState), c.last);
  }
}

TEST_F(PatientPlayOfOneTick, AtAChoiceOnePlayerPressesOneChoiceButtonInEachUnit) {
  auto ask = [&] {
    for (int32_t player : {ButtonPlayerOne, ButtonPlayerTwo}) {
      s.IsButtonPressed(player, ButtonGood);
      s.IsButtonPressed(player, ButtonEvil);
    }
  };
  for (int t = 0; t < 6; ++t) engine.Tick(ask);
  engine.EnterUnit(unit::su8);
  for (int t = 0; t < 6; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()),
            (std::vector<std::string>{"player1 pressed button 18", "player1 pressed button 18"}));
}

TEST_F(PatientPlayOfOneTick, APartsHitPointsFallToExactlyZeroWhileThePlayersCanFight) {
  GameObject* boss = Spawn(s, unit::em15, 746);
  s.SendMessage(boss, MsgSetPartAttribute, s.MakePartAttributeParam("gt1", PartHitPoints, 40));
  auto read = [&](const char* part) {
    return s.GetPartAttribute(boss, AttrPartHitPoints, s.MakePartAttributeParam(part, "HITP", 0));
  };
  s.DisablePlayerWeapons();
  for (int t = 0; t < 3; ++t) engine.Tick([&] { EXPECT_EQ(read("gt1"), 40); });
  s.EnablePlayerWeapons();
  engine.Tick([&] {
    read("gt2");
    read("gt1");
  });
  engine.Tick([&] { EXPECT_EQ(read("gt1"), 0); });
  for (int t = 0; t < 3; ++t)
    engine.Tick([&] {
      read("gt1");
      read("gt2");
    });
  EXPECT_EQ(EventTexts(engine.log()),
            (std::vector<std::string>{"object(746) part \"gt1\" hit points 0"}))
      << "a part without hit points has nothing to lose";
}

// em15's helicopter is beaten part by part: a part's hit points fall only while the scripts have
// it vulnerable, and before anything else, even while the helicopter flies a manoeuvre it was
// sent (it is busy until it has flown it); the players never kill or remove the helicopter.
TEST_F(PatientPlayOfOneTick, ABossIsShotDownPartByPartWhileItFliesAndNeverDiesAtThePlayersHands) {
  engine.EnterUnit(unit::em15);
  GameObject* heli = Spawn(s, unit::em15, 746);
  auto set = [&](const char* part, const char* code, int32_t value) {
    s.SendMessage(heli, MsgSetPartAttribute, s.MakePartAttributeParam(part, code, value));
  };
  auto hp = [&](const char* part) {
    return s.GetPartAttribute(heli, AttrPartHitPoints, s.MakePartAttributeParam(part, "HITP", 0));
  };
  for (const char* part : {"gt1", "gt3", "gt0"}) {
    set(part, PartHitPoints, 1600);
    set(part, PartInvulnerable, 1);
  }
  s.SendMessage(heli, MsgSetObjectState, 12);
  auto ask = [&] {
    DeadOrGone(s, 746);
    s.IsObjectBusy(heli, 0);
    hp("gt1");
    hp("gt3");
    hp("gt0");
  };
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"object(746) quiet"}))
      << "every part invulnerable: only the manoeuvre ends";
  EXPECT_EQ(s.IsObjectBusy(heli, 0), 0);

  set("gt1", PartInvulnerable, 0);
  s.SendMessage(heli, MsgSetObjectState, 16);
  const std::size_t mark = engine.Mark();
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_EQ(
      EventTexts(engine.Since(mark)),
      (std::vector<std::string>{"object(746) part \"gt1\" hit points 0", "object(746) quiet"}))
      << "the pod falls first, while the helicopter is still busy";
  EXPECT_EQ(hp("gt1"), 0);
  EXPECT_EQ(hp("gt3"), 1600);
  EXPECT_EQ(hp("gt0"), 1600);
  for (int t = 0; t < 4; ++t) engine.Tick(ask);
  EXPECT_EQ(s.FindObject(746), heli) << "never killed nor removed by the players";
  EXPECT_FALSE(DeadOrGone(s, 746));
}

// zo18's armoured vehicle is in the fight only from its entrance (state 11); its mine layer "ml"
// is hurt only once the scripts have opened it ("INVU" 0), not merely never closed it; its back
// doors' hit points (123) are worn from 5000 to 1 only while the unit counts their damage
// (variable 1563 at 1).
TEST_F(PatientPlayOfOneTick, TheArmouredVehicleFightsFromItsEntranceItsMineLayerOnlyWhenOpened) {
  engine.EnterUnit(unit::zo18);
  GameObject* apc = Spawn(s, unit::zo18, 1755);
  GameObject* door = Spawn(s, unit::zo18, 1761);
  auto set = [&](const char* part, const char* code, int32_t value) {
    s.SendMessage(apc, MsgSetPartAttribute, s.MakePartAttributeParam(part, code, value));
  };
  auto hp = [&](const char* part) {
    return s.GetPartAttribute(apc, AttrPartHitPoints, s.MakePartAttributeParam(part, "HITP", 0));
  };
  set("rt1", PartHitPoints, 4000);
  set("rt1", PartInvulnerable, 0);
  set("ml", PartHitPoints, 5600);
  world.Variable(1563) = 1;
  auto ask = [&] {
    s.IsObjectBusy(apc, 0);
    hp("rt1");
    hp("ml");
    s.GetObjectAttribute(door, AttrHitPoints);
  };
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_TRUE(EventTexts(engine.log()).empty()) << "nothing is hurt before the entrance";
  EXPECT_EQ(s.GetObjectAttribute(door, AttrHitPoints), 5000);

  s.SendMessage(apc, MsgSetObjectState, 11);
  world.Variable(1563) = 0;
  std::size_t mark = engine.Mark();
  for (int t = 0; t < 4; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.Since(mark)),
            (std::vector<std::string>{"object(1755) part \"rt1\" hit points 0",
                                      "object(1755) quiet"}))
      << "the mine layer shut and the doors not counted";

  set("ml", PartInvulnerable, 0);
  world.Variable(1563) = 1;
  mark = engine.Mark();
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.Since(mark)),
            (std::vector<std::string>{"object(1755) part \"ml\" hit points 0",
                                      "object(1761) worn down to 1 hit points"}));
  EXPECT_EQ(hp("ml"), 0);
  EXPECT_EQ(s.GetObjectAttribute(door, AttrHitPoints), 1);
  EXPECT_FALSE(DeadOrGone(s, 1755));
}

// em12's hack terminal: once the scripts have brought it in and wait on it, player one walks up
// to it; shown near, it is used (scripted state 3); asked to run its hack sequence, the sequence
// ends (2). It never steps on by itself.
TEST_F(PatientPlayOfOneTick, AHackTerminalIsWalkedUpToUsedWhileShownNearThenRunsItsSequence) {
  engine.EnterUnit(unit::em12);
  auto ask = [&] {
    if (GameObject* t = s.FindObject(565)) s.GetObjectAttribute(t, AttrScriptedState);
  };
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_TRUE(Events(engine.log()).empty()) << "not brought in yet";
  GameObject* terminal = Spawn(s, unit::em12, 565);
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()),
            (std::vector<std::string>{"player1 walks up to object(565)"}));
  EXPECT_EQ(world.Player(1).record.position.x, terminal->position.x);
  EXPECT_EQ(world.Player(1).record.position.y, terminal->position.y);
  EXPECT_EQ(s.GetObjectAttribute(terminal, AttrScriptedState), 0) << "idle until shown near";

  s.SendMessage(terminal, MsgSetObjectState, 2);
  for (int t = 0; t < 2; ++t) engine.Tick(ask);
  EXPECT_EQ(s.GetObjectAttribute(terminal, AttrScriptedState), 3) << "used";
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_EQ(s.GetObjectAttribute(terminal, AttrScriptedState), 3) << "waits to be asked";
  s.SendMessage(terminal, MsgRequestState, 1);
  for (int t = 0; t < 2; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"player1 walks up to object(565)",
                                                                "object(565) scripted state 3",
                                                                "object(565) scripted state 2"}));
}

// Whether a is within `reach` of b on every axis, as the scripts' proximity tests measure.
bool Near(const Vec4& a, const Vec4& b, float reach) {
  return std::fabs(a.x - b.x) <= reach && std::fabs(a.y - b.y) <= reach &&
         std::fabs(a.z - b.z) <= reach;
}

TEST_F(PatientPlay, PlacementsStandApartAndAMoveOrderTakesAnObjectToItsDestination) {
  GameObject* kx = Spawn(s, unit::su3, 3864);
  const Vec4 mine = s.FindPlacement(unit::su3, 3874)->position;
  EXPECT_EQ(kx->position.x, s.FindPlacement(unit::su3, 3864)->position.x) << "at his placement";
  EXPECT_FALSE(Near(mine, s.FindPlacement(unit::su3, 3875)->position, 1000.0f));
  EXPECT_FALSE(Near(kx->position, mine, 1000.0f));
  EXPECT_FALSE(Near(world.Player(1).record.position, mine, 1000.0f));
  MoveOrderParam toBeacon{3868, unit::su3, 0, 2, 5};
  s.SendMessage(kx, MsgMoveOrder, AsWord(&toBeacon));
  EXPECT_FALSE(Near(kx->position, mine, 200.0f));
  MoveOrderParam heldBack{3870, unit::su3, 0, 2, 5};
  s.SendMessage(kx, MsgMoveOrder, AsWord(&heldBack));
  EXPECT_TRUE(Near(kx->position, mine, 200.0f)) << "the mine lies where KX is held back";
}

TEST_F(PatientPlay, QuietTicksCountTheTicksWithNothingLeftToWaitFor) {
  engine.Tick([] {});
  engine.Tick([&] { s.IsWaveInState(301, WaveCleared); });  // never started: nothing to wait for
  EXPECT_EQ(engine.QuietTicks(), 2);
  for (int t = 0; t < 3; ++t) {
    engine.Tick([&] { VolumeFired(s, 24); });
    EXPECT_EQ(engine.QuietTicks(), 0) << "the players can still walk through volume 24";
  }
  engine.Tick([&] { EXPECT_TRUE(VolumeFired(s, 24)); });
  EXPECT_EQ(engine.QuietTicks(), 0) << "something happened";
  engine.Tick([&] { VolumeFired(s, 24); });
  EXPECT_EQ(engine.QuietTicks(), 1);
}

// em10's lift works only from inside its volume: the players walk there on their way, after the
// volumes before it, and press the button standing in it; never in a scripted sequence.
TEST_F(PatientPlayOfOneTick, AButtonWorkedFromAVolumeIsPressedOnAWalkThereOnceTheWayIsOpen) {
  engine.EnterUnit(unit::em10);
  TriggerTable* table = s.FindTriggerTable(unit::em10);
  int32_t liftOccupants = 0;
  auto ask = [&] {
    if (s.IsButtonPressed(ButtonPlayerOne, ButtonLift) != 0) {
      liftOccupants = s.GetVolumeOccupants(s.FindTriggerVolume(table, 98));
    }
    s.FindTriggerVolume(table, 100);
    s.FindTriggerVolume(table, 102);
  };
  engine.context().modeFlags |= ModeScriptedSequence;
  for (int t = 0; t < 4; ++t) engine.Tick(ask);
  EXPECT_TRUE(Events(engine.log()).empty()) << "no walk and no lift in a scripted sequence";
  engine.context().modeFlags &= ~ModeScriptedSequence;
  for (int t = 0; t < 8; ++t) engine.Tick(ask);
  const std::vector<std::string> events = EventTexts(engine.log());
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
            (std::vector<std::string>{"volume(15,102) fired", "volume(15,100) fired",
                                      "player1 pressed button 20"}));
  EXPECT_NE(liftOccupants & 0x2, 0) << "player one stands in the lift as he presses";
}

// A breach door shows its co-op prompt in the scripted sequence em11 starts in: the players use
// it there, though they do nothing else in a sequence.
TEST_F(PatientPlayOfOneTick, InAScriptedSequenceAnObjectIsUsedOnItsPrompt) {
  engine.EnterUnit(unit::em11);
  engine.context().modeFlags |= ModeScriptedSequence;
  auto ask = [&] {
    s.GetObjectAttribute(s.FindObject(540), AttrUseState);
    DeadOrGone(s, 535);
  };
  Spawn(s, unit::em11, 535);
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_TRUE(Events(engine.log()).empty()) << "no prompt yet";
  s.SendMessage(s.FindObject(540), MsgSetObjectState, 3);
  for (int t = 0; t < 3; ++t) engine.Tick(ask);
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"object(540) used"}));
  EXPECT_EQ(s.GetObjectAttribute(s.FindObject(540), AttrUseState), 2) << "breached";
}

// em13's crane reports the level it has reached for the state it was sent, where other objects
// step on to their path's end.
TEST_F(PatientPlayOfOneTick, AnObjectReportsTheScriptedStateOfWhatItWasSentToDo) {
  engine.EnterUnit(unit::em13);
  auto ask = [&] { s.GetObjectAttribute(s.FindObject(623), AttrScriptedState); };
  const int32_t sent[] = {1, 2, 4, 3, 6};
  const int32_t reported[] = {2, 12, 12, 13, 16};  // 4: no report of its own, past the end
  for (std::size_t i = 0; i < std::size(sent); ++i) {
    SCOPED_TRACE(sent[i]);
    s.SendMessage(s.FindObject(623), MsgSetObjectState, sent[i]);
    for (int t = 0; t < 6; ++t) engine.Tick(ask);
    EXPECT_EQ(s.GetObjectAttribute(s.FindObject(623), AttrScriptedState), reported[i]);
  }
}

// em12's alley-oop prompt is removed at the start and spawned again at the turret reveal.
TEST_F(PatientPlay, APlacementRemovedAndSpawnedAgainComesBack) {
  engine.EnterUnit(unit::em12);
  s.RemoveObject(s.FindObject(561), 1);
  EXPECT_EQ(s.FindObject(561), nullptr);
  EXPECT_NE(Spawn(s, unit::em12, 561), nullptr);
  EXPECT_EQ(s.IsObjectGone(561), 0);
}

// ma8's locker, used, is removed and spawned again: the new one is unused, and the players,
// having armed themselves once, leave it be.
TEST_F(PatientPlayOfOneTick, APlacementSpawnedAgainAfterItsUseComesBackUnusedAndIsNotUsedAgain) {
  engine.EnterUnit(unit::ma8);
  auto used = [&] {
    GameObject* locker = s.FindObject(2933);
    return locker != nullptr && s.GetObjectAttribute(locker, AttrUseState) == 1;
  };
  Spawn(s, unit::ma8, 2933);
  for (int t = 0; t < 6 && !used(); ++t) engine.Tick([&] { used(); });
  ASSERT_TRUE(used());
  s.RemoveObject(s.FindObject(2933), 1);
  ASSERT_NE(Spawn(s, unit::ma8, 2933), nullptr);
  EXPECT_FALSE(used());
  for (int t = 0; t < 12; ++t) engine.Tick([&] { used(); });
  EXPECT_FALSE(used());
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"object(2933) used"}));
}

// em12's gunners stand in the level from the start; the players fight them once the scripts
// ask whether they are down, as they fight no other placed object the scripts never touch.
TEST_F(PatientPlayOfOneTick, AnEnemyPlacedInTheLevelIsFoughtWithoutTheScriptsBringingItIn) {
  engine.EnterUnit(unit::em12);
  for (int t = 0; t < 6; ++t) {
    engine.Tick([&] {
      DeadOrGone(s, 569);
      DeadOrGone(s, 3935);
    });
  }
  EXPECT_EQ(EventTexts(engine.log()), (std::vector<std::string>{"object(569) killed"}));
}


// zo9's tram takes the players away to zo10, so they board it last: after their deeds, the
// presses and the walks through the station's volumes; a press made again with nothing else
// done since (a watcher asked for ever) does not hold them.
TEST_F(PatientPlayOfOneTick, AStationsTramIsBoardedOnceNothingElseIsLeftToDo) {
  engine.EnterUnit(unit::zo9);
  TriggerTable* table = s.FindTriggerTable(unit::zo9);
  Spawn(s, unit::zo9, 1269);
  auto ask = [&] {
    s.GetObjectAttribute(s.FindObject(1269), AttrUseState);  // asked first, answered last
    s.FindTriggerVolume(table, 226);
    s.IsButtonPressed(ButtonPlayerOne, ButtonSkip);
    s.GetObjectAttribute(s.FindObject(1270), AttrUseState);
  };
  for (int t = 0; t < 8; ++t) engine.Tick(ask);
  const std::vector<std::string> events = EventTexts(engine.log());
  ASSERT_GE(events.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5),
            (std::vector<std::string>{"object(1270) used", "player1 pressed button 19",
                                      "volume(32,226) fired", "player1 pressed button 19",
                                      "object(1269) used"}));
  EXPECT_EQ(s.GetObjectAttribute(s.FindObject(1269), AttrUseState), 1);
}

// zo10's tram carries the players through the volumes of its ride in order, a leg at a time:
// each leg once the scripts send the tram its state, the tram stopping at the end of a leg until
// they do. It moves on by itself, in a scripted sequence too; no volume of the ride is walked
// into.
TEST_F(PatientPlayOfOneTick, ARideCarriesThePlayersThroughItsLegsOnTheStatesTheTramIsSent) {
  engine.EnterUnit(unit::zo10);
  TriggerTable* table = s.FindTriggerTable(unit::zo10);
  Spawn(s, unit::zo10, 1296);
  auto ask = [&] {
    for (int32_t v : {236, 235, 234, 233, 232}) s.FindTriggerVolume(table, v);
  };
  const auto carried = [&](int ticks) {
    const std::size_t mark = engine.Mark();
    for (int t = 0; t < ticks; ++t) engine.Tick(ask);
    return EventTexts(engine.Since(mark));
  };
  using Events = std::vector<std::string>;
  EXPECT_EQ(carried(5), Events{}) << "the tram stands until it is set going";
  s.SendMessage(s.FindObject(1296), MsgSetObjectState, 1);
  EXPECT_EQ(carried(6), (Events{"volume(33,232) fired", "volume(33,233) fired"}));
  engine.context().modeFlags |= ModeScriptedSequence;
  s.SendMessage(s.FindObject(1296), MsgSetObjectState, 2);
  EXPECT_EQ(carried(6), (Events{"volume(33,234) fired", "volume(33,235) fired"}));
  engine.context().modeFlags &= ~ModeScriptedSequence;
  s.SendMessage(s.FindObject(1296), MsgSetObjectState, 7);
  EXPECT_EQ(carried(4), Events{}) << "a state that begins no leg";
  s.SendMessage(s.FindObject(1296), MsgSetObjectState, 3);
  EXPECT_EQ(carried(4), Events{"volume(33,236) fired"});
}

// A leg's volumes come in order even when a later leg's state comes before the earlier leg is
// done: the tram passes them all.
TEST_F(PatientPlayOfOneTick, ALaterLegsStateTakesTheTramThroughTheEarlierLegsFirst) {
  engine.EnterUnit(unit::zo10);
  TriggerTable* table = s.FindTriggerTable(unit::zo10);
  Spawn(s, unit::zo10, 1296);
  s.SendMessage(s.FindObject(1296), MsgSetObjectState, 3);
  for (int t = 0; t < 8; ++t) {
    engine.Tick([&] {
      for (int32_t v : {236, 234, 232, 235, 233}) s.FindTriggerVolume(table, v);
    });
  }
  EXPECT_EQ(EventTexts(engine.log()),
            (std::vector<std::string>{"volume(33,232) fired", "volume(33,233) fired",
                                      "volume(33,234) fired", "volume(33,235) fired",
                                      "volume(33,236) fired"}));
}

// zo14's exit lies beyond the end of the ride: the players walk into it only once object 1515 is
// set back to state 1, and while they wait for that they are not left with nothing to do (the
// play would otherwise walk them on into the next unit on foot).
TEST_F(PatientPlayOfOneTick, AVolumeReachedAfterAnObjectsStateIsWalkedIntoOnlyInThatState) {
  engine.EnterUnit(unit::zo14);
  TriggerTable* table = s.FindTriggerTable(unit::zo14);
  auto ask = [&] { s.FindTriggerVolume(table, 261); };
  const auto walked = [&](int ticks) {
    const std::size_t mark = engine.Mark();
    for (int t = 0; t < ticks; ++t) engine.Tick(ask);
    return EventTexts(engine.Since(mark));
  };
  using Events = std::vector<std::string>;
  EXPECT_EQ(walked(5), Events{}) << "object 1515 never set";
  EXPECT_EQ(engine.QuietTicks(), 0) << "the players wait for the way to open";
  s.SendMessage(s.FindObject(1515), MsgSetObjectState, 0);
  EXPECT_EQ(walked(5), Events{}) << "another state";
  s.SendMessage(s.FindObject(1515), MsgSetObjectState, 1);
  EXPECT_EQ(walked(5), Events{"volume(37,261) fired"});
  EXPECT_EQ(engine.QuietTicks(), 3) << "walked through, nothing is left to wait for";
}

// ma12's safe side lies beyond the turret perimeter: the players walk into it only once the
// countdown has armed the turrets, the last weapon-B order to turret 3164 being "on".
TEST_F(PatientPlayOfOneTick, AVolumeReachedAfterAnOrdersLastValueIsWalkedIntoOnlyThen) {
  engine.EnterUnit(unit::ma12);
  TriggerTable* table = s.FindTriggerTable(unit::ma12);
  for (int32_t before : {562, 559, 560}) s.FindTriggerVolume(table, before)->volumeFlags |= 0x8000;
  s.SpawnPlacement(s.FindPlacement(unit::ma12, 3164));
  auto ask = [&] { s.FindTriggerVolume(table, 557); };
  const auto walked = [&](int ticks) {
    const std::size_t mark = engine.Mark();
    for (int t = 0; t < ticks; ++t) engine.Tick(ask);
    return EventTexts(engine.Since(mark));
  };
  using Events = std::vector<std::string>;
  EXPECT_EQ(walked(5), Events{}) << "no weapon order yet";
  s.SendMessage(s.FindObject(3164), MsgTurretWeaponB, 0);
  EXPECT_EQ(walked(5), Events{}) << "the weapon off";
  s.SendMessage(s.FindObject(3164), MsgSetObjectState, 1);
  EXPECT_EQ(walked(5), Events{}) << "another order's value does not count";
  s.SendMessage(s.FindObject(3164), MsgTurretWeaponB, 1);
  EXPECT_EQ(walked(5), Events{"volume(71,557) fired"});
}

// ho11's generator lies beyond gate 2: the players use it only once the gate's object is back in
// state 1, and while they wait for that they are not left with nothing to do.
TEST_F(PatientPlayOfOneTick, AnObjectReachedAfterAnotherObjectsStateIsUsedOnlyInThatState) {
  engine.EnterUnit(unit::ho11);
  auto ask = [&] { s.GetObjectAttribute(s.FindObject(2229), AttrUseState); };
  const auto played = [&](int ticks) {
    const std::size_t mark = engine.Mark();
    for (int t = 0; t < ticks; ++t) engine.Tick(ask);
    return EventTexts(engine.Since(mark));
  };
  using Events = std::vector<std::string>;
  EXPECT_EQ(played(5), Events{}) << "the gate never opened";
  EXPECT_EQ(engine.QuietTicks(), 0) << "the players wait for the way to open";
  s.SendMessage(s.FindObject(2237), MsgSetObjectState, 0);
  EXPECT_EQ(played(5), Events{}) << "the gate still opening";
  s.SendMessage(s.FindObject(2237), MsgSetObjectState, 1);
  EXPECT_EQ(played(5), Events{"object(2229) used"});
  EXPECT_EQ(s.GetObjectAttribute(s.FindObject(2229), AttrUseState), 1);
}

// te10's spotters see the players as the scripts bring each in, and keep that once down; any
// other character, and a spotter not yet brought in, is not alerted.
TEST_F(PatientPlayOfOneTick, ACharacterAlertedOnArrivalIsAlertedOnceTheScriptsBringHimIn) {
  engine.EnterUnit(unit::te10);
  auto alerted = [&](int32_t n) {
    GameObject* o = s.FindObject(n);
    return o == nullptr ? -1 : s.GetObjectAttribute(o, AttrAlerted);
  };
  engine.Tick([&] {
    EXPECT_EQ(alerted(3657), 0) << "not yet brought in";
    EXPECT_EQ(alerted(3661), 0);
  });
  engine.Tick([&] {
    s.SpawnPlacement(s.FindPlacement(unit::te10, 3657));
    s.SpawnPlacement(s.FindPlacement(unit::te10, 3661));
  });
  engine.Tick([&] {
    EXPECT_EQ(alerted(3657), 1);
    EXPECT_EQ(alerted(3658), 0) << "another spotter, still out of play";
    EXPECT_EQ(alerted(3661), 0) << "no spotter";
  });
  world.KillInPlace(3657);
  engine.Tick([&] { EXPECT_EQ(alerted(3657), 1) << "down, as he was"; });
}

}  // namespace

namespace {

// te13's bodyguard, a boss fought in phases: untouched until let loose, then worn down to his
// worn hit points, killed only once sent the AI mode of his last phase.
TEST_F(PatientPlayOfOneTick, ABossFoughtInPhasesIsWornDownThenKilledOnlyInItsLastPhase) {
  const sim::PhasedBoss* boss = sim::PhasedBossOf(3763);
  ASSERT_NE(boss, nullptr);
  const auto hitPoints = [&] {
    return s.GetObjectAttribute(s.FindObject(3763), AttrHitPoints);
  };
  const auto ticks = [&](int n) {
    for (int t = 0; t < n; ++t) engine.Tick([&] { DeadOrGone(s, 3763); });
  };
  EXPECT_EQ(s.FindObject(3763), nullptr) << "placed by the scripts";
  s.SpawnPlacement(s.FindPlacement(unit::te13, 3763));
  EXPECT_EQ(hitPoints(), boss->hitPoints);
  ticks(5);
  EXPECT_TRUE(Events(engine.log()).empty()) << "not fought before he is let loose";
  s.SendMessage(s.FindObject(3763), MsgSetAiMode, 0);
  ticks(5);
  EXPECT_EQ(hitPoints(), boss->worn);
  EXPECT_FALSE(DeadOrGone(s, 3763)) << "not killed before his last phase";
  s.SendMessage(s.FindObject(3763), MsgSetAiMode, boss->lastAiMode);
  ticks(3);
  EXPECT_TRUE(DeadOrGone(s, 3763));
  EXPECT_EQ(sim::Texts(Events(engine.log())),
            (std::vector<std::string>{"object(3763) worn down to 1500 hit points",
                                      "object(3763) killed"}));
}

// A placement spawned again after its object died brings it back alive, in either world.
TEST(SpawnAgain, APlacementSpawnedAgainAfterItsObjectDiedBringsItBackAlive) {
  for (bool patient : {false, true}) {
    SCOPED_TRACE(patient ? "patient" : "plain");
    sim::Engine engine = patient ? sim::Engine(sim::Patience{1}) : sim::Engine();
    HostServices& s = engine.services();
    engine.world().AddPlacement(unit::te13, 3765);
    s.SpawnPlacement(s.FindPlacement(unit::te13, 3765));
    engine.world().KillInPlace(3765);
    ASSERT_TRUE(DeadOrGone(s, 3765));
    s.SpawnPlacement(s.FindPlacement(unit::te13, 3765));
    ASSERT_NE(s.FindObject(3765), nullptr);
    EXPECT_EQ(s.GetObjectAttribute(s.FindObject(3765), AttrStateFlags), 0);
    EXPECT_EQ(s.GetObjectAttribute(s.FindObject(3765), AttrDestroyed), 0);
  }
}

// zo11's reinforcement is spawned again on every tick while the one before it lies dead: the
// players kill it once, and the one the spawn brings back is left standing as they move on.
TEST_F(PatientPlayOfOneTick, AnObjectKilledOnceAndSpawnedAgainIsNotKilledAgain) {
  engine.EnterUnit(unit::zo11);
  engine.world().AddPlacement(unit::zo11, 1373);
  const auto play = [&](int ticks) {
    const std::size_t mark = engine.Mark();
    for (int t = 0; t < ticks; ++t) {
      engine.Tick([&] {
        s.SpawnPlacement(s.FindPlacement(unit::zo11, 1373));
        DeadOrGone(s, 1373);
      });
    }
    return EventTexts(engine.Since(mark));
  };
  EXPECT_EQ(play(4), (std::vector<std::string>{"object(1373) killed"}));
  EXPECT_EQ(play(8), std::vector<std::string>{}) << "brought back, and left standing";
  EXPECT_FALSE(DeadOrGone(s, 1373));
}

TEST(EndGameCheck, IsDoneAtOnceUnlessTheWorldSaysItIsBusy) {
  sim::Engine engine;
  EXPECT_EQ(engine.services().IsEndGameCheckBusy(), 0);
  engine.world().endGameCheckBusy = 1;
  EXPECT_EQ(engine.services().IsEndGameCheckBusy(), 1);
}

}  // namespace

namespace {

// ho16's tank, a boss fought by its parts: placed with its parts at full strength, so that no
// phase ends before the players have shot a part down; each part falls to exactly 0.
TEST_F(PatientPlayOfOneTick, ATanksPartsStandAtFullStrengthUntilShotDownToExactlyZero) {
  engine.EnterUnit(unit::ho16);
  GameObject* tank = Spawn(s, unit::ho16, 2459);
  auto hp = [&](const char* part) {
    return s.GetPartAttribute(tank, AttrPartHitPoints, s.MakePartAttributeParam(part, "HITP", 0));
  };
  for (const char* part : {"L2", "G31", "ENG"}) {
    s.SendMessage(tank, MsgSetPartAttribute, s.MakePartAttributeParam(part, PartInvulnerable, 1));
  }
  s.SendMessage(tank, MsgSetPartAttribute, s.MakePartAttributeParam("S21", PartInvulnerable, 0));
  EXPECT_EQ(hp("L2"), 3200);
  EXPECT_EQ(hp("G31"), 3200);
  EXPECT_EQ(hp("ENG"), 4000);
  for (int t = 0; t < 3; ++t) engine.Tick([&] {
    hp("L2");
    hp("S21");
  });
  EXPECT_EQ(hp("L2"), 3200) << "invulnerable";
  EXPECT_EQ(hp("S21"), 0);
  EXPECT_EQ(sim::Texts(Events(engine.log())),
            (std::vector<std::string>{"object(2459) part \"S21\" hit points 0"}));
}

// ho16's shields, watched by their hit points alone: untouched until the scripts switch them
// on (MsgTurretActivate), then shot down to exactly 0.
TEST_F(PatientPlayOfOneTick, AShieldWatchedByItsHitPointsIsShotDownOnceSwitchedOn) {
  engine.EnterUnit(unit::ho16);
  GameObject* shield = s.FindObject(2447);
  ASSERT_NE(shield, nullptr) << "placed in the level";
  s.SendMessage(shield, MsgRequestState, 2);
  auto hp = [&] { return s.GetObjectAttribute(shield, AttrHitPoints); };
  for (int t = 0; t < 4; ++t) engine.Tick([&] { hp(); });
  EXPECT_GT(hp(), 0);
  EXPECT_TRUE(Events(engine.log()).empty()) << "not fought before it is switched on";
  s.SendMessage(shield, MsgTurretActivate, 0);
  for (int t = 0; t < 3; ++t) engine.Tick([&] { hp(); });
  EXPECT_EQ(hp(), 0);
  EXPECT_EQ(sim::Texts(Events(engine.log())), (std::vector<std::string>{"object(2447) killed"}));
}

// ho16's pillars: hit (use state 1) only while the tank's cannon is ordered to attack them, once
// for each order; an order elsewhere leaves the pillar unhit again.
TEST_F(PatientPlayOfOneTick, APillarIsHitOnlyUnderTheCannonsAttackOrderOnceForEachOrder) {
  engine.EnterUnit(unit::ho16);
  GameObject* cannon = Spawn(s, unit::ho16, 2446);
  GameObject* pillar = Spawn(s, unit::ho16, 2449);
  auto hit = [&] { return s.GetObjectAttribute(pillar, AttrUseState); };
  auto ticks = [&](int n) {
    for (int t = 0; t < n; ++t) engine.Tick([&] { hit(); });
  };
  ticks(4);
  EXPECT_EQ(hit(), 0) << "no attack order yet";
  s.SendMessage(cannon, MsgTankAttackTarget, AsWord(pillar));
  ticks(2);
  EXPECT_EQ(hit(), 1);
  s.SendMessage(cannon, MsgTankAttackTarget, 0);
  EXPECT_EQ(hit(), 0) << "the cannon stopped";
  ticks(4);
  EXPECT_EQ(hit(), 0);
  s.SendMessage(cannon, MsgTankAttackTarget, AsWord(pillar));
  ticks(2);
  EXPECT_EQ(hit(), 1) << "hit again under the next order";
  EXPECT_EQ(sim::Texts(Events(engine.log())),
            (std::vector<std::string>{"object(2449) used", "object(2449) used"}));
}

// The co-op gate's test as the scripts make it: volume (unit, volume) holds both players.
bool BothPlayersIn(HostServices& s, int32_t u, int32_t volume) {
  TriggerVolume* v = s.FindTriggerVolume(s.FindUnitRecord(u)->triggerTable, volume);
  return IsCoopOccupancy(s.GetVolumeOccupants(v));
}

// A co-op gate by a unit's entrance (su5's, and su3's, which su3's walk order leaves off): in a
// co-op session both players meet in its first volume once the deed in front of them is done,
// ahead of any other walk, and the gate's test sees them both there on that tick; the second
// volume, where a player would wait alone, is never entered. Single play gives the gate's volumes
// no such place (its gate opens by itself, without asking): su5 walks them in the order asked,
// su3 never.
TEST(PatientCoopGate, InACoopSessionBothPlayersMeetAtTheGateBeforeTheyWalkOn) {
  struct Case {
    const char* name;
    bool coop;
    int32_t unit;
    int32_t gate, waiting;  // the gate's first and second volumes
    int32_t road;           // a volume of the unit's road, asked first
    int32_t enemy;          // an enemy of the unit in front of the players
    std::vector<std::string> events;
    int32_t opensOn;  // the tick the gate's test first passes; 0: never
  };
  const Case cases[] = {
      {"co-op, su5", true, unit::su5, 734, 735, 733, 3935,
       {"object(3935) killed", "volume(95,734) fired", "volume(95,733) fired"}, 3},
      {"co-op, su3", true, unit::su3, 712, 713, 705, 3881,
       {"object(3881) killed", "volume(93,712) fired", "volume(93,705) fired"}, 3},
      {"single play, su5", false, unit::su5, 734, 735, 733, 3935,
       {"object(3935) killed", "volume(95,733) fired", "volume(95,734) fired"}, 4},
      {"single play, su3", false, unit::su3, 712, 713, 705, 3881,
       {"object(3881) killed", "volume(93,705) fired"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sim::CoopGate(c.unit, c.gate));
    ASSERT_FALSE(sim::CoopGate(c.unit, c.waiting));
    sim::Engine engine{sim::Patience{1}};
    HostServices& s = engine.services();
    engine.world().coop = c.coop ? 1 : 0;
    engine.EnterUnit(c.unit);
    Spawn(s, c.unit, c.enemy);
    TriggerTable* table = s.FindTriggerTable(c.unit);
    int32_t opensOn = 0;
    for (int t = 0; t < 6; ++t) {
      engine.Tick([&] {
        s.FindTriggerVolume(table, c.road);
        if (opensOn == 0 &&
            (BothPlayersIn(s, c.unit, c.gate) || BothPlayersIn(s, c.unit, c.waiting))) {
          opensOn = engine.tick();
        }
        DeadOrGone(s, c.enemy);
      });
    }
    EXPECT_EQ(EventTexts(engine.log()), c.events);
    EXPECT_EQ(opensOn, c.opensOn);
    EXPECT_EQ(s.IsCoopSession(), c.coop ? 1 : 0);
  }
}

}  // namespace
