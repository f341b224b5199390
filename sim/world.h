// The stand-in engine's game: the state the scripts ask about, the services that change it, and
// the names its records print under in the call log.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace sim {

using engine::GameObject;
using engine::MsgParam;
using engine::Placement;
using engine::PlayerRecord;
using engine::SoundHandle;
using engine::TerrainGroup;
using engine::TriggerTable;
using engine::TriggerVolume;
using engine::UnitRecord;
using engine::Vec4;
using engine::VoiceHandle;
using engine::Word;

inline constexpr int VariableCount = 4077;

// Hash of a (unit, object) or similar pair of numbers, for the maps keyed by one.
struct PairHash {
  std::size_t operator()(const std::pair<int32_t, int32_t>& p) const {
    return static_cast<std::size_t>(static_cast<uint32_t>(p.first) * 0x9E3779B1u ^
                                    static_cast<uint32_t>(p.second));
  }
};

struct PlayerState {
  PlayerRecord record{};
  engine::ObjectKind kind{};
  int32_t down = 0;  // GetObjectAttribute(player, AttrPlayerDown): 1 while the player is down
  std::map<int32_t, int32_t> attributes;
  float cash = 0;
};

struct ObjectState {
  GameObject record{};
  engine::ObjectKind kind{};
  int32_t number = 0;
  bool live = true;   // spawned: FindObject finds it unless it is gone
  bool gone = false;  // killed, destroyed, collected or removed
  bool busy = false;
  int32_t unitNumber = 0;
  std::optional<int32_t> objectState;  // the last MsgSetObjectState argument
  std::map<int32_t, int32_t> attributes;
  std::map<std::pair<std::string, std::string>, int32_t> partAttributes;  // (part, code)
};

struct PlacementState {
  Placement record{};
  bool spawned = false;
};

struct VolumeState {
  TriggerVolume record{};
  int32_t occupants = 0;  // VolumeOccupancyBits
  int32_t unitNumber = 0;
  int32_t number = 0;
};

struct TerrainGroupState {
  bool hidden = false;
  bool flagged = false;
  int32_t level = 255;
};

// A unit's engine record and level data: trigger table, entities, volumes, terrain groups.
struct UnitState {
  int32_t number = 0;
  UnitRecord record{};
  TriggerTable table{};
  std::vector<engine::LevelEntity> entities;
  std::unordered_map<int32_t, VolumeState> volumes;
  std::unordered_map<int32_t, TerrainGroupState> groups;
  int32_t status = 0;  // GetUnitStatus
  bool hidden = false;
  bool loaded = true;  // IsUnitLoaded
};

struct VoiceLineState {
  std::string path;
  uint32_t owner = 0;
  bool pending = true;  // prepared, playback not started
  bool playing = false;
};

struct SoundState {
  int32_t soundId = 0;
  uint32_t owner = 0;
  bool playing = false;
  bool released = false;
};

struct MusicChannelState {
  std::string track;   // "" when silent
  std::string queued;  // the track QueueMusicTrack put next
  bool playing = false;
};

class World {
 public:
  explicit World(uint32_t seed = 1);
  virtual ~World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Setting the game up and looking at it (no call is logged).
  PlayerState& Player(int number);  // 1 or 2
  PlacementState& AddPlacement(int32_t unit, int32_t object, Vec4 position = {});
  PlacementState* PlacementOf(int32_t unit, int32_t object);
  ObjectState& AddObject(int32_t number, uint32_t capabilityFlags = 0);
  ObjectState* Object(int32_t number) {
    return lastObject_ != nullptr && lastObject_->number == number ? lastObject_
                                                                   : FindObjectState(number);
  }
  UnitState& AddUnit(int32_t unit);  // a new unit is present and loaded
  UnitState* Unit(int32_t unit) {
    return lastUnit_ != nullptr && lastUnit_->number == unit ? lastUnit_ : FindUnitState(unit);
  }
  std::size_t UnitCount() const { return units_.size(); }
  void RemoveLevelData(int32_t unit);  // its record stays, its trigger table is gone
  engine::LevelEntity& AddLevelEntity(int32_t unit, int32_t entityId, uint32_t emitterHandle);
  VolumeState& AddVolume(int32_t unit, int32_t volume);
  VolumeState& AddVolume(UnitState& unit, int32_t volume) {
    VolumeState* v = recentVolumes_[static_cast<uint32_t>(volume) % RecentVolumes];
    return v != nullptr && v->number == volume && v->unitNumber == unit.number
               ? *(lastVolume_ = v)
               : AddVolumeState(unit, volume);
  }
  VolumeState* Volume(int32_t unit, int32_t volume);
  TerrainGroupState& AddTerrainGroup(int32_t unit, int32_t group);
  TerrainGroupState* Group(int32_t unit, int32_t group);
  int32_t Wave(int32_t wave) const;  // a WaveState
  const VoiceLineState* Voice(VoiceHandle handle) const;
  const SoundState* Sound(SoundHandle handle) const;
  const MusicChannelState& Music(int32_t channel) const;
  bool IsEmitterPlaying(uint32_t emitterHandle, int32_t index) const;
  const std::vector<std::pair<int32_t, int32_t>>& Choices() const { return choices_; }
  int32_t* Variables() { return variables_.data(); }
  int32_t& Variable(int32_t n) { return variables_.at(static_cast<size_t>(n)); }
  void Seed(uint32_t seed);

  int32_t coop = 0;  // IsCoopSession: 1 in a co-op session
  bool playerTwoPresent = true;
  int32_t hostCharacter = 1;  // KETH
  int32_t languageIndex = 0;       // GetLanguageIndex
  int32_t endGameCheckBusy = 0;    // IsEndGameCheckBusy: the stand-in's check is done at once
  int32_t currentUnit = 0;        // the unit of the last GoToUnit
  bool playerWeapons = true;      // DisablePlayerWeapons and EnablePlayerWeapons
  // BeginScriptedScene to EndScriptedScene, which need not pair: the last call holds.
  bool inScriptedScene = false;
  bool playerOneHeld = false;  // MsgHoldPlayer: the last one sent to player one held them
  bool chapterStatsOpen = false;  // the "chapterstats" screen has been opened
  std::map<int32_t, int32_t> storyFlags;
  std::map<int32_t, int32_t> moralityFlags;

  // A count that moves on whenever the game may have changed: a service that acts, any of the
  // changes below, a record added. What is worked out from the game stays good while it stands,
  // so whoever changes the game by hand otherwise (a field set directly) calls Changed.
  uint32_t Version() const { return version_; }
  void Changed() { ++version_; }

  // What happens in the game without a script asking for it. Tests call these directly; every
  // such change goes through here, so a driver that decides when things happen has one place.
  void FireVolume(int32_t unit, int32_t volume);
  void SetOccupants(int32_t unit, int32_t volume, int32_t bits);
  void ClearWave(int32_t wave);
  void ForgetWaves();  // a new level: no wave started, running or cleared
  void KillObject(int32_t number);
  // The object dies where it stands: its state flags show it dead (bit 30) and hit (bit 26),
  // and it is found as before until something removes it.
  void KillInPlace(int32_t number);
  void StartVoicePlayback(VoiceHandle handle);
  void FinishVoiceLine(VoiceHandle handle);
  void SetButton(int32_t playerIndex, int32_t button, bool pressed);
  void SetBusy(int32_t number, bool busy);
  void StopMusic(int32_t channel);
  void SetPlayerDown(int number, int32_t down);  // the attribute's value, 1 for down
  void LoadUnit(int32_t unit);

  // The services that answer from or change the game, named and typed as in services.def.
  int32_t GetObjectAttribute(GameObject* object, int32_t attribute);
  int32_t GetPartAttribute(GameObject* object, int32_t attribute, MsgParam part);
  void SendMessage(GameObject* target, uint32_t code, Word argument);
  void SpawnPlacement(Placement* placement);
  Placement* FindPlacement(int32_t unitNumber, int32_t objectNumber);
  GameObject* FindObject(int32_t objectNumber);
  TriggerTable* FindTriggerTable(int32_t unitNumber);
  TerrainGroup* FindTerrainGroup(UnitRecord* unit, int32_t groupNumber);
  UnitRecord* FindUnitRecord(int32_t unitNumber);
  MsgParam MakeFacingParam(GameObject* actor, GameObject* reference,
                           const engine::FacingParam* record);
  void PlayEmitterSound(uint32_t emitterHandle, int32_t index);
  void StopEmitterSound(uint32_t emitterHandle, int32_t index);
  MsgParam MakePositionParam(const Vec4* vector);
  void RemoveObject(GameObject* object, int32_t one);
  TriggerVolume* FindTriggerVolume(TriggerTable* table, int32_t volumeNumber);
  VoiceHandle StartVoiceLine(const char* voicePath, uint32_t ownerHandle);
  int32_t IsVoiceLinePlaying(VoiceHandle handle);
  void PlayVoiceLine(VoiceHandle handle);
  void StopVoiceLine(VoiceHandle handle);
  int32_t IsVoiceLinePending(VoiceHandle handle);
  void SetTerrainGroupHidden(TerrainGroup* group, int32_t hidden);
  void SetTerrainGroupFlag(TerrainGroup* group, int32_t one);
  void FadeTerrainGroup(TerrainGroup* group, int32_t level, int32_t duration);
  int32_t RandomInt(int32_t low, int32_t high);
  void SetMusicChannel(int32_t channel, const char* track, int32_t fadeOut, int32_t fadeIn);
  int32_t AttachToMount(GameObject* object, int32_t parentObjectNumber, int32_t mount);
  int32_t AttachToObject(GameObject* object, int32_t targetObjectNumber, int32_t zero);
  void SetObjectUnit(GameObject* object, int32_t unitNumber);
  int32_t IsObjectBusy(GameObject* object, int32_t zero);
  GameObject* FindObjectRecord(int32_t objectNumber);
  int32_t IsButtonPressed(int32_t playerIndex, int32_t button);
  void QueueMusicTrack(int32_t flags, const char* track, int32_t zero);
  int32_t IsUnitLoaded(const char* unitName);
  int32_t GetUnitStatus(const char* unitName);
  void GoToUnit(const char* unitName);
  void OpenScreen(const char* name);
  void DisablePlayerWeapons() { playerWeapons = false; }
  void EnablePlayerWeapons() { playerWeapons = true; }
  void BeginScriptedScene() { inScriptedScene = true; }
  void EndScriptedScene() { inScriptedScene = false; }
  int32_t IsObjectGone(int32_t objectNumber);
  SoundHandle CreateSound(int32_t soundId, uint32_t ownerHandle);
  void PlaySound(SoundHandle handle, int32_t zero);
  void ReleaseSound(SoundHandle handle);
  int32_t GetMarkerPosition(Vec4* out, int32_t objectNumber, int32_t unitNumber);
  int32_t FloatToInt(float value);
  void AwardCash(int32_t playerIndex, int32_t kind, float amount);
  int32_t GetLanguageIndex(int32_t key);
  int32_t IsEndGameCheckBusy();
  int32_t GetHostCharacter();
  PlayerRecord* GetPlayerOne();
  PlayerRecord* GetPlayerTwo();
  void StartWave(int32_t waveId);
  int32_t IsWaveInState(int32_t waveId, int32_t state);
  void StopWave(int32_t waveId);
  void EndWave(int32_t waveId);
  int32_t ResetWave(int32_t waveId);
  MsgParam MakePartAttributeParam(const char* part, const char* attribute, int32_t value);
  int32_t IsCoopSession();
  int32_t GetVolumeOccupants(TriggerVolume* volume);
  void RecordChoice(int32_t chapterIndex, int32_t choice);
  int32_t GetMoralityFlag(int32_t n);
  int32_t IsMusicChannelPlaying(int32_t channel);
  void SetStoryFlag(int32_t index, int32_t value);
  int32_t GetStoryFlag(int32_t index);
  void SetUnitHidden(UnitRecord* unit, int32_t hidden);

  // How records and made values print in the call log.
  void Name(const void* record, std::string name);
  std::string NameOf(const void* record) const;  // "object(128)", "null", ...
  std::string NameOfWord(Word word) const;       // a record's name, or the number
  std::string ParamText(MsgParam param) const;   // "position(1, 2, 3)", or the number

 protected:
  // The game's state behind a record the scripts hand back; null for any other address.
  PlayerState* PlayerOf(const void* record) {
    return record == &players_[0].record   ? &players_[0]
           : record == &players_[1].record ? &players_[1]
                                           : nullptr;
  }
  ObjectState* ObjectOf(const void* record) {
    return lastObject_ != nullptr && &lastObject_->record == record ? lastObject_
                                                                    : FindObjectOf(record);
  }
  UnitState* UnitOf(const UnitRecord* record);
  UnitState* UnitOf(const TriggerTable* table) {
    UnitState* u = lastUnit_ != nullptr && &lastUnit_->table == table ? lastUnit_
                                                                      : FindUnitOf(table);
    return u != nullptr && u->record.triggerTable != nullptr ? u : nullptr;
  }
  VolumeState* VolumeOf(const TriggerVolume* volume) {
    return lastVolume_ != nullptr && &lastVolume_->record == volume ? lastVolume_
                                                                    : FindVolumeOf(volume);
  }
  // The (unit, object) a placement record belongs to, null for any other address.
  const std::pair<int32_t, int32_t>* KeyOf(const Placement* placement) const;
  // The part a MakePartAttributeParam value names, null for any other value.
  const std::string* PartOf(MsgParam param) const;

 private:
  // A value MakeFacingParam, MakePositionParam or MakePartAttributeParam made. Its text is made
  // only when the call log shows it: a boss fight makes several on every tick.
  struct MadeParam {
    std::string facing;  // a facing's text; empty for the others
    std::optional<Vec4> position;
    std::optional<std::pair<std::string, std::string>> part;  // (part, attribute code)
    bool partNull = false, codeNull = false;  // the script passed null for the part or code
    int32_t value = 0;
  };
  MsgParam AddParam(MadeParam param);
  const MadeParam* Param(MsgParam handle) const;

  TerrainGroupState* GroupOf(const TerrainGroup* group);
  // The look-ups behind the ones above when the thing looked up last is another.
  ObjectState* FindObjectState(int32_t number);
  UnitState* FindUnitState(int32_t unit);
  VolumeState& AddVolumeState(UnitState& unit, int32_t volume);
  ObjectState* FindObjectOf(const void* record);
  UnitState* FindUnitOf(const TriggerTable* table);  // whether or not its level data is there
  VolumeState* FindVolumeOf(const TriggerVolume* volume);
  void MoveTo(GameObject* target, const Vec4& position, bool facing);

  // Node-based maps: the records they hold keep their addresses, which the scripts are handed.
  std::array<PlayerState, 2> players_;
  std::unordered_map<std::pair<int32_t, int32_t>, PlacementState, PairHash> placements_;
  std::unordered_map<int32_t, ObjectState> objects_;
  std::unordered_map<int32_t, UnitState> units_;
  std::unordered_map<int32_t, int32_t> waves_;
  std::unordered_map<int32_t, int32_t> waveClearedIn_;  // wave: the unit it was last cleared in
  std::unordered_map<VoiceHandle, VoiceLineState> voices_;
  std::unordered_map<SoundHandle, SoundState> sounds_;
  std::array<MusicChannelState, 2> music_;
  std::set<std::pair<uint32_t, int32_t>> emitters_;
  std::set<std::pair<int32_t, int32_t>> buttons_;
  std::vector<std::pair<int32_t, int32_t>> choices_;
  std::vector<MadeParam> params_;
  std::array<int32_t, VariableCount> variables_{};
  std::unordered_map<const void*, std::string> names_;
  // The state behind each record the scripts can hand back, for the services that are handed one.
  std::unordered_map<const void*, ObjectState*> objectsByRecord_;
  std::unordered_map<const void*, VolumeState*> volumesByRecord_;
  std::unordered_map<const void*, UnitState*> unitsByRecord_;  // by unit record and by table
  std::unordered_map<const void*, TerrainGroupState*> groupsByRecord_;
  std::unordered_map<const void*, const std::pair<int32_t, int32_t>*> placementsByRecord_;
  uint32_t version_ = 0;
  // The unit, object and volume looked up last: the scripts ask about one thing several times
  // running (a camera block polls its volume on every tick, four times).
  UnitState* lastUnit_ = nullptr;
  ObjectState* lastObject_ = nullptr;
  VolumeState* lastVolume_ = nullptr;
  // Volumes looked up lately, by number: a unit polls its few volumes on every tick.
  static constexpr uint32_t RecentVolumes = 32;
  std::array<VolumeState*, RecentVolumes> recentVolumes_{};
  VoiceHandle nextVoice_ = 1;
  SoundHandle nextSound_ = 1;
  uint32_t random_ = 1;
};

}  // namespace sim
