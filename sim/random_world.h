// The world of a soak: the level data a unit asks about is made as it asks, some of it there and
// some not, and as every tick starts a few things happen at random to what it has asked about:
// records and objects come and go, players move between units and positions, volumes fire and
// fill, waves move through their states, voice lines end, buttons are pressed and let go, hit
// points fall; now and then the running unit's state flags, the trace bit and the frame time
// change. One seed always makes the same world. A record guard holds the bytes only the engine
// may write, as they stood when the tick started.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sim/record_guard.h"
#include "sim/world.h"

namespace sim {

// What the scripts asked about, in the order first asked, so random picks follow the seed.
template <class Key>
class Asked {
 public:
  bool Note(const Key& key) {
    if (!seen_.insert(key).second) return false;
    order_.push_back(key);
    return true;
  }
  bool Has(const Key& key) const { return seen_.contains(key); }
  const std::vector<Key>& All() const { return order_; }

 private:
  std::set<Key> seen_;
  std::vector<Key> order_;
};

class RandomWorld : public World {
 public:
  RandomWorld(uint32_t seed, int32_t runningUnit);

  // Starts a tick: the flags, trace bit and frame time may change, a few random things happen,
  // and the engine-owned bytes are held as they then stand. One line per change, for the log.
  std::vector<std::string> NextTick(engine::ScriptContext& context, engine::HostServices& services);

  // The guard of the engine-owned bytes; a driver may watch more (the variable store).
  RecordGuard& guard() { return guard_; }

  // Look-ups that make what they ask for on the first ask, there or not at random.
  Placement* FindPlacement(int32_t unitNumber, int32_t objectNumber);
  GameObject* FindObject(int32_t objectNumber);
  GameObject* FindObjectRecord(int32_t objectNumber);
  TriggerTable* FindTriggerTable(int32_t unitNumber);
  TerrainGroup* FindTerrainGroup(UnitRecord* unit, int32_t groupNumber);
  UnitRecord* FindUnitRecord(int32_t unitNumber);
  // Any volume number of any table, or of none, gives a record, as the engine promises.
  TriggerVolume* FindTriggerVolume(TriggerTable* table, int32_t volumeNumber);
  int32_t GetMarkerPosition(Vec4* out, int32_t objectNumber, int32_t unitNumber);

  // Questions: each notes what it asks about, then answers as the game stands.
  int32_t GetObjectAttribute(GameObject* object, int32_t attribute);
  MsgParam MakePartAttributeParam(const char* part, const char* attribute, int32_t value);
  int32_t GetPartAttribute(GameObject* object, int32_t attribute, MsgParam part);
  int32_t IsObjectGone(int32_t objectNumber);
  int32_t AttachToMount(GameObject* object, int32_t parentObjectNumber, int32_t mount);
  int32_t AttachToObject(GameObject* object, int32_t targetObjectNumber, int32_t zero);
  void StartWave(int32_t waveId);
  int32_t IsWaveInState(int32_t waveId, int32_t state);
  VoiceHandle StartVoiceLine(const char* voicePath, uint32_t ownerHandle);
  void PlayVoiceLine(VoiceHandle handle);
  int32_t IsButtonPressed(int32_t playerIndex, int32_t button);
  int32_t IsMusicChannelPlaying(int32_t channel);
  int32_t IsUnitLoaded(const char* unitName);
  int32_t GetUnitStatus(const char* unitName);
  int32_t GetStoryFlag(int32_t index);
  int32_t GetMoralityFlag(int32_t n);

  // Services with which the engine writes its own records: the guard takes them as written. A
  // service of World that comes to write an engine record needs the same here, or the soak
  // takes the engine's write for the script's.
  void SendMessage(GameObject* target, uint32_t code, Word argument);
  void SpawnPlacement(Placement* placement);
  void SetObjectUnit(GameObject* object, int32_t unitNumber);
  void GoToUnit(const char* unitName);

 private:
  using Pair = std::pair<int32_t, int32_t>;
  using Part = std::tuple<int32_t, std::string, std::string>;  // object, part, code

  uint32_t Below(uint32_t n);  // 0 .. n-1 from the world's own dice
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  template <class Key>
  const Key& Pick(const Asked<Key>& asked) {
    return asked.All()[Below(static_cast<uint32_t>(asked.All().size()))];
  }
  Vec4 Spot();  // one of a few positions, so proximity tests hold now and then

  void MakeUnit(int32_t unit);
  void MakeObject(int32_t number);
  void MakePlacement(int32_t unit, int32_t object);
  void WatchObject(int32_t number);
  void AddEntities();
  int32_t& Attribute(int32_t who, int32_t attribute);  // who: an object, or -1 / -2 a player
  std::string WhoName(int32_t who);
  void DrawFlags(engine::ScriptContext& context, std::vector<std::string>& events);

  // The random changes, one kind each; empty when there was nothing of that kind to change.
  std::string ChangeUnit();
  std::string ChangePlacement();
  std::string ChangeObject();
  std::string ChangeAttribute();
  std::string ChangePart();
  std::string ChangePlayer();
  std::string ChangeVolume();
  std::string ChangeWave();
  std::string ChangeVoice();
  std::string ChangeButton();
  std::string ChangeMusic();
  std::string ChangeLoaded();
  std::string ChangeFlag();
  std::string ChangeGroup();

  int32_t running_;
  uint32_t dice_;
  bool started_ = false;
  RecordGuard guard_;
  TriggerVolume noVolume_{};  // what a volume look-up in no table gives

  Asked<int32_t> askedUnits_, askedObjects_, askedWaves_, askedChannels_, askedLoaded_,
      askedStoryFlags_, askedMoralityFlags_;
  Asked<Pair> askedPlacements_, askedVolumes_, askedGroups_, askedButtons_, askedAttributes_;
  Asked<Part> askedParts_;
  Asked<VoiceHandle> askedVoices_;
  std::set<int32_t> goneUnits_;  // units whose record is not there
  std::set<Pair> gonePlacements_, goneGroups_;
  std::set<VoiceHandle> toPlay_;
  std::set<int32_t> entities_;  // object numbers the running unit's table has an entity for
  std::map<MsgParam, std::pair<std::string, std::string>> partParams_;  // made: part, code
};

}  // namespace sim
