// The world of a patient play: the level data a unit looks up is there when it looks, and what
// happens in the game happens one event at a time, each once the scripts have asked about it
// long enough and only after its cause.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sim/world.h"

namespace sim {

// Something the scripts wait for that the game makes happen by itself.
struct Question {
  enum Kind {
    Volume,        // a, b: unit and volume; the players walk through it
    Wave,          // a: wave; a running wave is cleared
    Object,        // a: object; it is collected or removed: gone
    Kill,          // a: object; it dies where it stands
    Use,           // a: object; a player uses it
    Scripted,      // a: object; its scripted state steps on to its path's end
    Part,          // a: object, b: part; the part's hit points fall to 0
    VoicePending,  // a: handle; a line asked to play starts playing
    VoicePlaying,  // a: handle; a playing line finishes
    Button,        // a, b: player index and button; pressed for one tick
    Busy,          // a: object; a busy object goes quiet
    Music,         // a: channel; a playing channel goes quiet
    PlayerDown,    // a: player 1 or 2; a downed player gets up
    UnitLoaded,    // a: unit; the unit is loaded
    Approach,      // a: object; player one walks up to it
    WaveStops,     // a: wave; a running wave is cleared once no other deed waits
    Armour,        // a: object; armour on a boss is worn down
  };
  Kind kind;
  int32_t a = 0;
  int32_t b = 0;
  bool operator==(const Question&) const = default;
};

// Placements stand this far apart on each axis, so that no two are near each other for the
// scripts' distance tests (at most 1000) unless the level knowledge puts them at one spot.
inline constexpr float SpotSpacing = 10000.0f;

// A volume's occupancy (GetVolumeOccupants): bits 0 and 2 hold player one and player two while
// inside; bits 1 and 3, whose meaning the scripts leave to the engine, here mark each player
// who has been inside since the volume fired.
inline constexpr int32_t PlayersInside = engine::OccupantPlayerOne | engine::OccupantPlayerTwo;
inline constexpr int32_t PlayersHaveBeenInside = 0xA;

class PatientWorld : public World {
 public:
  // patience: on how many ticks in a row a question must be asked before it is answered.
  // playOut: what the players do themselves (a boss part shot down, a deed, a press, a walk) waits
  // also until this many ticks have passed since the last event, so that whatever the scripts set
  // going on that event (a door opening, a hostage led away, a strike) plays out first, as it
  // does for a patient player; 0 for none.
  PatientWorld(int32_t patience, int32_t playOut, uint32_t seed = 1);

  // Starts a tick: a button pressed on the last tick is let go, players who walked through a
  // volume walk on out of it, the last tick's questions are counted, and at most one event
  // happens: of the questions still waited for whose cause holds, the one the game comes to
  // first (what happens in time, a tram's ride among it, then the players' deeds, then a button
  // press, then a walk through a volume, then boarding a station's tram, each kind in the order
  // first asked; in a scripted sequence the players only press buttons and use an object on its
  // prompt; in a scripted scene they walk nowhere; a button worked from a volume is pressed on a
  // walk there; a press already made since the players last did anything else is made again only
  // after a walk on), once it has been asked on `patience` ticks in a row (and on `playOut` ticks
  // for what the players do). Every event starts the counts afresh. Returns what happened, empty
  // when nothing did.
  std::string NextTick();
  // Whether the players are in a scripted sequence (a hint, fist bump, breach, player start or
  // choice: ScriptModeFlags bit 0x4000) or watch a letterbox reveal (bit 31), as the tick that is
  // about to start finds them.
  void SetInScriptedSequence(bool on) { inSequence_ = on; }
  // Ends a tick: counts it as quiet when nothing happened, nothing asked could happen, and the
  // players waited for no way to a volume to open (an exit reached once the level lets them).
  void EndTick();
  // Ticks in a row on which the scripts had nothing left to wait for.
  int32_t QuietTicks() const { return quiet_; }
  // The players are in `unit` from now on: the questions of the unit they leave are dropped.
  void EnterUnit(int32_t unit);

  // PlayVoiceLine has asked for the line; it starts only when the world makes it.
  bool PlayRequested(VoiceHandle handle) const { return toPlay_.contains(handle); }
  // The scripts have spawned the object or sent it a message: it takes part in the game.
  bool InPlay(int32_t object) const { return inPlay_.contains(object); }
  // A boss fought by its parts is in the fight: from the start, or once sent its entrance.
  bool InFight(int32_t boss) const;
  // The players can fight: armed, or the object is a scripted shooter's target.
  bool CanBeFought(int32_t object) const { return playerWeapons || shotAt_.contains(object); }
  // A choice button may still be pressed in this unit (one choice per unit).
  bool ChoiceOpen() const { return !chosen_; }
  bool Used(int32_t object) const { return used_.contains(object); }
  // The players kill an object once: one brought back by a new spawn (a reinforcement the
  // scripts spawn again for as long as another lies dead) is left standing as they move on.
  bool KilledBefore(int32_t object) const { return killed_.contains(object); }
  void NoteKilled(int32_t object) { killed_.insert(object); }
  // Whether this press was made by one of the presses in a row that the last events were.
  bool PressedInARow(const Question& press) const {
    return std::find(presses_.begin(), presses_.end(), press) != presses_.end();
  }
  const std::string& PartName(int32_t part) const { return parts_.at(static_cast<size_t>(part)); }
  // The AI mode (MsgSetAiMode) the scripts sent the object last; empty when they never have.
  std::optional<int32_t> AiMode(int32_t object) const {
    auto it = aiModes_.find(object);
    return it == aiModes_.end() ? std::nullopt : std::optional(it->second);
  }
  // Whether the scripts have sent the object a message with this code.
  bool Ordered(int32_t object, uint32_t code) const {
    return orders_.contains((static_cast<uint64_t>(static_cast<uint32_t>(object)) << 32) | code);
  }
  // Whether the last `code` message sent to the object carried `value`.
  bool LastSent(int32_t object, uint32_t code, int32_t value) const {
    auto it = lastSent_.find((static_cast<uint64_t>(static_cast<uint32_t>(object)) << 32) | code);
    return it != lastSent_.end() && it->second == value;
  }
  // Whether a cannon's last attack order (MsgTankAttackTarget) is aimed at the object.
  bool Attacked(int32_t object) const { return attacked_.contains(object); }
  // The scripted state the object reports for the last order it was sent; 0 for none.
  int32_t Report(int32_t object) const;
  // Whether the object's last order was MsgRequestState with this value.
  bool Requested(int32_t object, int32_t value) const {
    auto it = lastOrder_.find(object);
    return it != lastOrder_.end() && it->second.first == engine::MsgRequestState &&
           it->second.second == value;
  }
  // How many legs of its ride a tram has begun: the furthest leg whose state it was sent.
  int32_t LegsBegun(int32_t tram) const {
    auto it = legsBegun_.find(tram);
    return it == legsBegun_.end() ? 0 : it->second;
  }
  // Changes the world makes when it answers.
  void UseObject(int32_t object);
  void PressButton(int32_t playerIndex, int32_t button);
  // The players walk through a volume of `unit` (a partner outside any unit walking in with the
  // other where PartnerWalksIn says so).
  void WalkThrough(int32_t unit, int32_t volume);

  // Look-ups that make the level data they ask for.
  Placement* FindPlacement(int32_t unitNumber, int32_t objectNumber);
  GameObject* FindObject(int32_t objectNumber);
  GameObject* FindObjectRecord(int32_t objectNumber);
  TriggerTable* FindTriggerTable(int32_t unitNumber);
  TerrainGroup* FindTerrainGroup(UnitRecord* unit, int32_t groupNumber);
  UnitRecord* FindUnitRecord(int32_t unitNumber);
  int32_t GetMarkerPosition(Vec4* out, int32_t objectNumber, int32_t unitNumber);

  // Questions: each notes what it asks about, then answers as the game stands.
  TriggerVolume* FindTriggerVolume(TriggerTable* table, int32_t volumeNumber);
  int32_t GetVolumeOccupants(TriggerVolume* volume);
  int32_t IsWaveInState(int32_t waveId, int32_t state);
  int32_t GetObjectAttribute(GameObject* object, int32_t attribute);
  int32_t GetPartAttribute(GameObject* object, int32_t attribute, MsgParam part);
  int32_t IsObjectGone(int32_t objectNumber);
  int32_t IsVoiceLinePending(VoiceHandle handle);
  int32_t IsVoiceLinePlaying(VoiceHandle handle);
  int32_t IsButtonPressed(int32_t playerIndex, int32_t button);
  int32_t IsObjectBusy(GameObject* object, int32_t zero);
  int32_t IsMusicChannelPlaying(int32_t channel);
  int32_t IsUnitLoaded(const char* unitName);

  // Services whose effects a patient play follows: a spawned or addressed object takes part,
  // a move order takes the object to its destination, a shot makes a target, a used object
  // set to a new state is offered again.
  void PlayVoiceLine(VoiceHandle handle);
  void SpawnPlacement(Placement* placement);
  void SendMessage(GameObject* target, uint32_t code, Word argument);

 private:
  struct Waiting {
    Question question;
    int rank;                   // the order the game comes to it in, lowest first
    uint32_t causeVersion;      // the game's version `caused` was worked out for
    bool caused = false;
    int32_t count = 0;          // ticks in a row it was asked while its cause held
    bool askedInCause = false;  // on the running tick
    bool behindAWay = false;    // a volume the players reach only once the level lets them
  };

  // Notes that the question was asked, and whether its cause held.
  void Ask(const Question& question) {
    const uint32_t recent = recent_[RecentSlot(question)];
    Waiting& w = recent != 0 && waiting_[recent - 1].question == question ? waiting_[recent - 1]
                                                                           : WaitingFor(question);
    if (!w.askedInCause && CauseHolds(w)) {
      w.askedInCause = true;
      ++askedInCause_;
    } else if (w.behindAWay && !w.askedInCause && !awaitingWay_) {
      awaitingWay_ = WayStillAhead(w.question);
    }
  }
  // Whether the players have yet to walk through the volume asked about.
  bool WayStillAhead(const Question& volume);
  Waiting& WaitingFor(const Question& question);  // the question's entry, added when new
  static std::size_t RecentSlot(const Question& q) {
    return (static_cast<uint32_t>(q.a) * 7 + static_cast<uint32_t>(q.b) + q.kind) % RecentSize;
  }
  // Whether the question's cause holds, worked out once for each version of the game.
  bool CauseHolds(Waiting& w) {
    return w.causeVersion == Version() ? w.caused : WorkOutCause(w);
  }
  bool WorkOutCause(Waiting& w);
  // The unit, present but not yet loaded when new; null for no unit of the game.
  UnitState* MakeUnit(int32_t unit) {
    UnitState* u = Unit(unit);
    return u != nullptr ? u : NewUnit(unit);
  }
  UnitState* NewUnit(int32_t unit);
  void PlaceLevelEntities();        // into the trigger tables of the units present
  // The object, there from the start unless only the scripts bring it in.
  ObjectState& MakeObject(int32_t number) {
    ObjectState* o = Object(number);
    return o != nullptr ? *o : NewObject(number);
  }
  ObjectState& NewObject(int32_t number);
  void MakePlacement(int32_t unit, int32_t object);
  void MoveTo(GameObject* target, const Vec4& position);
  int32_t PartIndex(const std::string& part);

  int32_t patience_;
  int32_t playOut_;
  std::vector<Waiting> waiting_;  // in the order first asked, answered ones kept in their place
  // Where each question stands in waiting_, plus one: an open-addressed table of a power-of-two
  // size, for the look-up on every question asked.
  std::vector<uint32_t> places_;
  // Where questions asked lately stand in waiting_, plus one, by RecentSlot: a unit asks the
  // same few questions on every tick, some several times running.
  static constexpr std::size_t RecentSize = 32;
  std::array<uint32_t, RecentSize> recent_{};
  int32_t askedInCause_ = 0;  // questions asked in cause on the running tick
  bool awaitingWay_ = false;  // on the running tick, for a volume behind a way yet to open
  std::unordered_set<VoiceHandle> toPlay_;
  std::optional<Question> held_;                       // the button pressed on the last tick
  std::vector<Question> presses_;                      // the presses in a row the last events were
  std::optional<std::pair<int32_t, int32_t>> walked_;  // the volume walked through last tick
  bool eventThisTick_ = false;
  std::size_t unitsPlaced_ = 0;  // how many units were present when entities were last placed
  bool inSequence_ = false;
  int32_t quiet_ = 0;
  std::unordered_set<int32_t> inPlay_;
  std::unordered_set<int32_t> shotAt_;
  std::unordered_set<int32_t> used_;
  std::unordered_set<int32_t> killed_;
  std::unordered_set<int32_t> entered_;  // bosses sent their entrance state
  std::unordered_set<int32_t> unitsVisited_;  // units the players have been in
  std::unordered_map<int32_t, std::pair<uint32_t, int32_t>> lastOrder_;  // object: message, value
  std::unordered_map<int32_t, int32_t> legsBegun_;                       // tram: legs begun
  std::unordered_map<int32_t, int32_t> aiModes_;                         // object: last AI mode
  std::unordered_set<uint64_t> orders_;    // object and message code, of every message sent
  std::unordered_map<uint64_t, int32_t> lastSent_;  // object and message code: the last value
  std::unordered_set<int32_t> attacked_;   // objects a cannon was ordered to attack
  bool chosen_ = false;
  std::vector<std::string> parts_;  // part names, numbered for questions
};

// The look-ups and questions the scripts make on every tick, many times over, defined here so
// that the service entries take them in whole.

inline GameObject* PatientWorld::FindObject(int32_t objectNumber) {
  ObjectState& o = MakeObject(objectNumber);
  return o.live && !o.gone ? &o.record : nullptr;
}

inline GameObject* PatientWorld::FindObjectRecord(int32_t objectNumber) {
  ObjectState& o = MakeObject(objectNumber);
  return !o.gone ? &o.record : nullptr;
}

inline TriggerTable* PatientWorld::FindTriggerTable(int32_t unitNumber) {
  UnitState* u = MakeUnit(unitNumber);
  return u == nullptr ? nullptr : u->record.triggerTable;
}

inline UnitRecord* PatientWorld::FindUnitRecord(int32_t unitNumber) {
  UnitState* u = MakeUnit(unitNumber);
  return u == nullptr ? nullptr : &u->record;
}

inline TriggerVolume* PatientWorld::FindTriggerVolume(TriggerTable* table, int32_t volumeNumber) {
  UnitState* u = UnitOf(table);
  if (u == nullptr) return nullptr;
  VolumeState& v = AddVolume(*u, volumeNumber);
  Ask({Question::Volume, u->number, volumeNumber});
  return &v.record;
}

inline int32_t PatientWorld::GetVolumeOccupants(TriggerVolume* volume) {
  VolumeState* v = VolumeOf(volume);
  if (v == nullptr) return 0;
  Ask({Question::Volume, v->unitNumber, v->number});
  return v->occupants;
}

inline int32_t PatientWorld::IsObjectGone(int32_t objectNumber) {
  const ObjectState& o = MakeObject(objectNumber);
  Ask({Question::Object, objectNumber});
  return o.gone;
}

}  // namespace sim
