// The world of a patient play: the level data a unit looks up is there when it looks, and what
// happens in the game happens one event at a time, each once the scripts have asked about it
// long enough and only after its cause.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/world.h"

namespace sim {

// Something the scripts wait for that the game makes happen by itself.
struct Question {
  enum Kind {
    Volume,        // a, b: unit and volume; fires with both players inside
    Wave,          // a: wave; a running wave is cleared
    Object,        // a: object; it dies and is gone
    VoicePending,  // a: handle; a line asked to play starts playing
    VoicePlaying,  // a: handle; a playing line finishes
    Button,        // a, b: player index and button; pressed for one tick
    Busy,          // a: object; a busy object goes quiet
    Music,         // a: channel; a playing channel goes quiet
    PlayerDown,    // a: player 1 or 2; a downed player gets up
    UnitLoaded,    // a: unit; the unit is loaded
  };
  Kind kind;
  int32_t a = 0;
  int32_t b = 0;
  bool operator==(const Question&) const = default;
};

class PatientWorld : public World {
 public:
  // patience: on how many ticks in a row a question must be asked before it is answered.
  explicit PatientWorld(int32_t patience, uint32_t seed = 1);

  // Starts a tick: a button pressed on the last tick is let go, the last tick's questions are
  // counted, and at most one event happens: the first question still waited for whose cause
  // holds, once it has been asked on `patience` ticks in a row. Every event starts the counts
  // afresh. Returns what happened, empty when nothing did.
  std::string NextTick();

  // PlayVoiceLine has asked for the line; it starts only when the world makes it.
  bool PlayRequested(VoiceHandle handle) const { return toPlay_.contains(handle); }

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
  int32_t IsObjectGone(int32_t objectNumber);
  int32_t IsVoiceLinePending(VoiceHandle handle);
  int32_t IsVoiceLinePlaying(VoiceHandle handle);
  int32_t IsButtonPressed(int32_t playerIndex, int32_t button);
  int32_t IsObjectBusy(GameObject* object, int32_t zero);
  int32_t IsMusicChannelPlaying(int32_t channel);
  int32_t IsUnitLoaded(const char* unitName);

  void PlayVoiceLine(VoiceHandle handle);

 private:
  struct Waiting {
    Question question;
    int32_t count = 0;          // ticks in a row it was asked while its cause held
    bool askedInCause = false;  // on the running tick
  };

  void Ask(const Question& question);
  void MakeUnit(int32_t unit);  // present, not yet loaded
  void MakeObject(int32_t number);
  void MakePlacement(int32_t unit, int32_t object);

  int32_t patience_;
  std::vector<Waiting> waiting_;  // in the order first asked
  std::set<VoiceHandle> toPlay_;
  std::optional<Question> held_;  // the button pressed on the last tick
};

}  // namespace sim
