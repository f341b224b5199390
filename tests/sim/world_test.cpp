// A service that changes the game makes later questions answer consistently.
#include "sim/world.h"

#include <gtest/gtest.h>

#include <set>

#include "sim/engine.h"

namespace {

using namespace engine;

class WorldAnswers : public testing::Test {
 protected:
  // A default world; tests change it directly through world or through the services in s, and read
  // the result back through the other.
  sim::Engine engine;
  sim::World& world = engine.world();
  HostServices& s = engine.services();
};

TEST_F(WorldAnswers, StartedWaveRunsUntilTheGameClearsIt) {
  // A wave never started answers WaveNotStarted.
  EXPECT_TRUE(s.IsWaveInState(301, WaveNotStarted));
  s.StartWave(301);
  EXPECT_TRUE(s.IsWaveInState(301, WaveRunning));
  EXPECT_FALSE(s.IsWaveInState(301, WaveNotStarted));
  EXPECT_TRUE(s.IsWaveInState(302, WaveNotStarted)) << "only the started wave runs";
  // Only the world clears a wave; the scripts' own way to finish one is EndWave.
  world.ClearWave(301);
  EXPECT_TRUE(s.IsWaveInState(301, WaveCleared));
  // ResetWave answers 1 and puts the wave back to WaveNotStarted.
  EXPECT_EQ(s.ResetWave(301), 1);
  EXPECT_TRUE(s.IsWaveInState(301, WaveNotStarted));
}

TEST_F(WorldAnswers, AWaveRunsOnceAndStartsAnewOnlyOnceStoppedOrReset) {
  s.StartWave(301);
  // The second start while running leaves the wave as it is.
  s.StartWave(301);
  EXPECT_TRUE(s.IsWaveInState(301, WaveRunning)) << "started again while it runs";
  world.ClearWave(301);
  s.StartWave(301);
  // StartWave brings back neither a wave the world cleared nor one ended by EndWave.
  EXPECT_TRUE(s.IsWaveInState(301, WaveCleared)) << "a cleared wave is not brought back";
  s.ResetWave(301);
  s.StartWave(301);
  EXPECT_TRUE(s.IsWaveInState(301, WaveRunning)) << "a reset wave starts anew";
  s.StopWave(301);
  s.StartWave(301);
  EXPECT_TRUE(s.IsWaveInState(301, WaveRunning)) << "so does a stopped one";
  s.EndWave(301);
  s.StartWave(301);
  EXPECT_TRUE(s.IsWaveInState(301, WaveCleared)) << "ended by the scripts, it stays cleared";
}

TEST_F(WorldAnswers, AWaveClearedInAnEarlierUnitStartsAnewInTheNext) {
  // Set by hand so the GoToUnit below has a unit to leave.
  world.currentUnit = 5;
  s.StartWave(301);
  world.ClearWave(301);
  s.StartWave(302);
  s.EndWave(302);
  s.GoToUnit("em1");
  // Guards the test's premise: if GoToUnit did not change the unit, the checks below would test
  // nothing.
  ASSERT_NE(world.currentUnit, 5);
  EXPECT_TRUE(s.IsWaveInState(301, WaveCleared)) << "the new unit still sees it cleared";
  s.StartWave(301);
  s.StartWave(302);
  // After the unit change a wave number cleared or ended earlier runs again when started, since it
  // belongs to another level.
  EXPECT_TRUE(s.IsWaveInState(301, WaveRunning)) << "another level's wave of that number";
  EXPECT_TRUE(s.IsWaveInState(302, WaveRunning));
  world.ClearWave(301);
  s.StartWave(301);
  // Once cleared in the current unit the wave stays cleared, as within one unit.
  EXPECT_TRUE(s.IsWaveInState(301, WaveCleared)) << "cleared here, it runs no more";
}

TEST_F(WorldAnswers, RemovedObjectIsGoneForEveryLookUp) {
  world.AddObject(128);
  GameObject* object = s.FindObject(128);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(s.IsObjectGone(128), 0);
  // After RemoveObject, FindObject and FindObjectRecord both return null and IsObjectGone answers
  // 1.
  s.RemoveObject(object, 1);
  EXPECT_EQ(s.FindObject(128), nullptr);
  EXPECT_EQ(s.FindObjectRecord(128), nullptr);
  EXPECT_EQ(s.IsObjectGone(128), 1);
}

TEST_F(WorldAnswers, KilledObjectReadsDeadAndGone) {
  GameObject* object = &world.AddObject(40).record;
  world.KillObject(40);
  // The pointer taken before the kill still reads the dead bit; compare KillInPlace below, which
  // leaves the object findable.
  EXPECT_NE(s.GetObjectAttribute(object, AttrStateFlags) & ObjectDeadBit, 0);
  EXPECT_EQ(s.IsObjectGone(40), 1);
  EXPECT_EQ(s.FindObject(40), nullptr);
}

TEST_F(WorldAnswers, SpawnedPlacementBringsItsObjectToLife) {
  EXPECT_EQ(s.FindObject(2), nullptr);
  // FindPlacement finds nothing before AddPlacement, and the spawn is ignored.
  s.SpawnPlacement(s.FindPlacement(1, 2));  // not placed yet: ignored
  EXPECT_EQ(s.FindObject(2), nullptr);
  world.AddPlacement(1, 2);
  s.SpawnPlacement(s.FindPlacement(1, 2));
  // Placement 2 of unit 1 brings object 2 to life, so the object takes its number from the
  // placement.
  EXPECT_NE(s.FindObject(2), nullptr);
  EXPECT_TRUE(world.PlacementOf(1, 2)->spawned);
}

TEST_F(WorldAnswers, GoToUnitMovesBothPlayersWhateverTheCase) {
  for (const char* name : {"em99", "EM99", "Em99"}) {
    // Both players are reset each round so that each spelling must move them on its own.
    world.Player(1).record.unitNumber = world.Player(2).record.unitNumber = 0;
    s.GoToUnit(name);
    EXPECT_EQ(s.GetPlayerOne()->unitNumber, unit::em99) << name;
    EXPECT_EQ(s.GetPlayerTwo()->unitNumber, unit::em99) << name;
  }
  s.GoToUnit("em100");
  // An unknown name leaves both players where they were.
  EXPECT_EQ(s.GetPlayerOne()->unitNumber, unit::em99) << "no such unit: nobody moves";
}

TEST_F(WorldAnswers, UnitsArePresentOnceTheEngineHasThem) {
  EXPECT_EQ(s.IsUnitLoaded("EM3"), 0);
  EXPECT_EQ(s.FindUnitRecord(unit::em3), nullptr);
  world.AddUnit(unit::em3);
  // Unit names are matched regardless of case, so "EM3" finds em3 once AddUnit has added it.
  EXPECT_EQ(s.IsUnitLoaded("EM3"), 1);
  UnitRecord* record = s.FindUnitRecord(unit::em3);
  ASSERT_NE(record, nullptr);
  // The unit record's trigger table is the same one FindTriggerTable returns.
  EXPECT_EQ(record->triggerTable, s.FindTriggerTable(unit::em3));
  world.RemoveLevelData(unit::em3);
  EXPECT_EQ(s.FindTriggerTable(unit::em3), nullptr);
  // In this world a volume lookup in no table gives null, unlike the randomised world, which still
  // returns a record.
  EXPECT_EQ(s.FindTriggerVolume(s.FindTriggerTable(unit::em3), 24), nullptr);
}

TEST_F(WorldAnswers, WarpAndUnitChangeMoveThePlayer) {
  s.scratchPosition = {100, 20, -3.5f, 1};
  PlayerRecord* two = s.GetPlayerTwo();
  s.SendMessage(AsObject(two), MsgWarpToPosition, s.MakePositionParam(&s.scratchPosition));
  s.scratchPosition = {0, 0, 0, 0};  // the wrapped position was taken when it was made
  // SetObjectUnit changes only player two's unit number, which is checked below along with the
  // warp.
  s.SetObjectUnit(AsObject(two), unit::em4);
  EXPECT_EQ(two->position.x, 100);
  EXPECT_EQ(two->position.y, 20);
  EXPECT_EQ(two->position.z, -3.5f);
  EXPECT_EQ(two->unitNumber, unit::em4);
  // Player one keeps unit 0, its starting value.
  EXPECT_EQ(s.GetPlayerOne()->unitNumber, 0) << "only the player told moves";
}

TEST_F(WorldAnswers, MarkerPositionComesFromThePlacement) {
  world.AddPlacement(unit::em3, 12, {5, 6, 7, 0});
  // The marker's position is the placement's, written into the out parameter, and the call answers
  // 1; with no such placement it answers 0.
  EXPECT_EQ(s.GetMarkerPosition(&s.scratchPosition, 12, unit::em3), 1);
  EXPECT_EQ(s.scratchPosition.y, 6);
  EXPECT_EQ(s.GetMarkerPosition(&s.scratchPosition, 13, unit::em3), 0);
}

TEST_F(WorldAnswers, ObjectStateAndPartsAreKept) {
  GameObject* object = &world.AddObject(128).record;
  s.SendMessage(object, MsgSetObjectState, 2);
  EXPECT_EQ(world.Object(128)->objectState, 2);
  // Part attributes are kept by part name, so setting one on "gt1" leaves "gt2" reading 0.
  s.SendMessage(object, MsgSetPartAttribute, s.MakePartAttributeParam("gt1", "HITP", 40));
  EXPECT_EQ(
      s.GetPartAttribute(object, AttrPartHitPoints, s.MakePartAttributeParam("gt1", "HITP", 0)),
      40);
  EXPECT_EQ(
      s.GetPartAttribute(object, AttrPartHitPoints, s.MakePartAttributeParam("gt2", "HITP", 0)), 0);
}

TEST_F(WorldAnswers, TerrainGroupHidesAndShows) {
  world.AddTerrainGroup(4, 20);
  world.AddUnit(5);
  // Group 20 is found only through the record of unit 4, the unit it was added to.
  TerrainGroup* group = s.FindTerrainGroup(s.FindUnitRecord(4), 20);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(s.FindTerrainGroup(s.FindUnitRecord(5), 20), nullptr) << "group 20 is unit 4's";
  // Unit 6 was never added, so FindUnitRecord gives null and the group lookup gives null too.
  EXPECT_EQ(s.FindTerrainGroup(s.FindUnitRecord(6), 20), nullptr) << "absent unit: null";
  // A nonzero argument hides the group and 0 shows it again.
  s.SetTerrainGroupHidden(group, 1);
  EXPECT_TRUE(world.Group(4, 20)->hidden);
  s.SetTerrainGroupHidden(group, 0);
  EXPECT_FALSE(world.Group(4, 20)->hidden);
}

TEST_F(WorldAnswers, EveryVolumeHasARecordThatFiresAndHoldsPlayers) {
  world.AddUnit(4);
  TriggerVolume* volume = s.FindTriggerVolume(s.FindTriggerTable(4), 24);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->volumeFlags & VolumeFiredBit, 0);
  world.FireVolume(4, 24);
  world.SetOccupants(4, 24, OccupantPlayerOne | OccupantPlayerTwo);
  // Each lookup returns the same record, so firing and occupancy set through the world show
  // through the pointer taken earlier.
  EXPECT_EQ(s.FindTriggerVolume(s.FindTriggerTable(4), 24), volume);
  EXPECT_NE(volume->volumeFlags & VolumeFiredBit, 0);
  // With both occupant bits set, IsCoopOccupancy answers true.
  EXPECT_TRUE(IsCoopOccupancy(s.GetVolumeOccupants(volume)));
}

TEST_F(WorldAnswers, VoiceLineIsPendingThenPlaysUntilStopped) {
  VoiceHandle first = s.StartVoiceLine("vo/em3/keth_01", 1004);
  VoiceHandle second = s.StartVoiceLine("vo/em3/dorva_01", 1004);
  // Handles are nonzero and each line gets its own.
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second);
  // A started line waits as pending until PlayVoiceLine.
  EXPECT_EQ(s.IsVoiceLinePending(first), 1);
  EXPECT_EQ(s.IsVoiceLinePlaying(first), 0);
  s.PlayVoiceLine(first);
  EXPECT_EQ(s.IsVoiceLinePending(first), 0);
  EXPECT_EQ(s.IsVoiceLinePlaying(first), 1);
  // Playing one line does not affect the other.
  EXPECT_EQ(s.IsVoiceLinePlaying(second), 0);
  s.StopVoiceLine(first);
  EXPECT_EQ(s.IsVoiceLinePlaying(first), 0);
  // The world keeps a stopped or waiting line's path.
  EXPECT_EQ(world.Voice(second)->path, "vo/em3/dorva_01");
}

TEST_F(WorldAnswers, MusicChannelsPlayQueueAndStop) {
  s.SetMusicChannel(Channel0, "em_combat", 0, 30);
  EXPECT_EQ(s.IsMusicChannelPlaying(Channel0), 1);
  EXPECT_EQ(s.IsMusicChannelPlaying(Channel1), 0);
  // MusicQueueFlags carries the channel, so the track is queued on channel 1 only and channel 0's
  // queue stays empty.
  s.QueueMusicTrack(MusicQueueFlags(3, Channel1), "em_calm", 0);
  EXPECT_EQ(world.Music(Channel1).queued, "em_calm");
  EXPECT_EQ(world.Music(Channel0).queued, "");
  // An empty track name stops the channel.
  s.SetMusicChannel(Channel0, "", 60, 0);
  EXPECT_EQ(s.IsMusicChannelPlaying(Channel0), 0);
}

TEST_F(WorldAnswers, ReleasedSoundStopsAndStaysReleased) {
  SoundHandle sound = s.CreateSound(77, 1004);
  s.PlaySound(sound, 0);
  EXPECT_TRUE(world.Sound(sound)->playing);
  s.ReleaseSound(sound);
  // PlaySound after ReleaseSound has no effect: the sound stays stopped and released.
  s.PlaySound(sound, 0);
  EXPECT_FALSE(world.Sound(sound)->playing);
  EXPECT_TRUE(world.Sound(sound)->released);
}

TEST_F(WorldAnswers, PlayersFlagsAndButtonsAnswerAsSet) {
  GameObject* two = AsObject(s.GetPlayerTwo());
  EXPECT_EQ(s.GetObjectAttribute(two, AttrPlayerDown), 0);
  world.SetPlayerDown(2, true);
  // Down is kept per player: only player two reads 1.
  EXPECT_EQ(s.GetObjectAttribute(two, AttrPlayerDown), 1);
  EXPECT_EQ(s.GetObjectAttribute(AsObject(s.GetPlayerOne()), AttrPlayerDown), 0);
  world.SetButton(ButtonPlayerTwo, ButtonSkip, true);
  EXPECT_EQ(s.IsButtonPressed(ButtonPlayerTwo, ButtonSkip), 1);
  EXPECT_EQ(s.IsButtonPressed(ButtonPlayerOne, ButtonSkip), 0);
  s.SetStoryFlag(3, 7);
  // A story flag reads back the value it was set to, here 7, not just 1.
  EXPECT_EQ(s.GetStoryFlag(3), 7);
  world.playerTwoPresent = false;
  // Without a second player GetPlayerTwo answers null.
  EXPECT_EQ(s.GetPlayerTwo(), nullptr);
}

TEST_F(WorldAnswers, RandomIntStaysInRangeAndRepeatsForASeed) {
  std::set<int32_t> seen;
  std::vector<int32_t> drawn;
  for (int i = 0; i < 400; ++i) drawn.push_back(s.RandomInt(3, 7));
  seen.insert(drawn.begin(), drawn.end());
  // The upper bound is excluded: RandomInt(3, 7) gives only 3, 4, 5 and 6 over 400 draws.
  EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5, 6}));
  EXPECT_EQ(s.RandomInt(5, 5), 5);
  // Equal bounds give that bound, and (-2, -1) can give only -2.
  EXPECT_EQ(s.RandomInt(-2, -1), -2);

  // Seeding with 1 replays the first 400 draws exactly, so a new world starts as if seeded with 1;
  // the two draws made since are forgotten.
  world.Seed(1);
  std::vector<int32_t> again;
  for (int i = 0; i < 400; ++i) again.push_back(s.RandomInt(3, 7));
  EXPECT_EQ(again, drawn);
}

TEST_F(WorldAnswers, OnlyTheStatisticsScreenIsNotedAsAChaptersEnd) {
  // Only the exact name "chapterstats" marks a chapter's end; other screens leave the flag clear.
  for (const char* screen : {"Rt", "weaponshop", "locker"}) {
    s.OpenScreen(screen);
    EXPECT_FALSE(world.chapterStatsOpen) << screen;
  }
  s.OpenScreen("chapterstats");
  EXPECT_TRUE(world.chapterStatsOpen);
}

TEST_F(WorldAnswers, PlayersAreArmedUntilTheScriptsDisableTheirWeapons) {
  // Players start armed.
  EXPECT_TRUE(world.playerWeapons);
  s.DisablePlayerWeapons();
  EXPECT_FALSE(world.playerWeapons);
  s.EnablePlayerWeapons();
  EXPECT_TRUE(world.playerWeapons);
}

TEST_F(WorldAnswers, TheEquipmentLockerArmsThePlayersWhoseWeaponsWereTakenAway) {
  // Weapons are taken away before each screen, so each one is shown not to rearm.
  for (const char* screen : {"weaponshop", "Rt", "chapterstats"}) {
    s.DisablePlayerWeapons();
    s.OpenScreen(screen);
    EXPECT_FALSE(world.playerWeapons) << screen;
  }
  s.OpenScreen("locker");
  // Opening the locker alone gives the weapons back.
  EXPECT_TRUE(world.playerWeapons);
}

TEST_F(WorldAnswers, AnObjectKilledInPlaceIsStillFoundDeadAndHit) {
  world.AddObject(40);
  world.KillInPlace(40);
  GameObject* body = s.FindObject(40);
  ASSERT_NE(body, nullptr);
  // The state flags read exactly the dead bit and bit 26, and AttrDestroyed is nonzero.
  EXPECT_EQ(s.GetObjectAttribute(body, AttrStateFlags), ObjectDeadBit | ObjectFlagBit26);
  EXPECT_NE(s.GetObjectAttribute(body, AttrDestroyed), 0);
  // Unlike KillObject, a kill in place leaves the object findable and not gone.
  EXPECT_EQ(s.IsObjectGone(40), 0);
}

}  // namespace
