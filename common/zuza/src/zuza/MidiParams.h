// The seven sound settings of a part or track: played as messages at the start, and, when a
// setting is suppressed, taken out of the played stream.
#pragma once

#include "zuza/Filter.h"
#include "zuza/Playable.h"
#include "zuza/Serializable.h"

namespace ZUZA {

class MidiParams;

// What the sound settings tell their editors: which setting changed.
class MidiParamsListener {
 public:
  typedef MidiParams notifier_type;
  // Chorus and volume carry 17 and 18, not further bits; listeners pass the value on.
  enum WhatChanged {
    BankLSBChanged = 1,
    BankMSBChanged = 2,
    ProgramChanged = 4,
    PanChanged = 8,
    ReverbChanged = 16,
    ChorusChanged = 17,
    VolumeChanged = 18
  };
  virtual ~MidiParamsListener() = default;
  virtual void MidiParams_Altered(MidiParams*, int) {}
};

// The bank, program, pan, reverb, chorus and volume of a part or track, played at its start.
class MidiParams : public Playable, public Filter, public Serializable, public Notifier<MidiParamsListener> {
 public:
  // A setting is 0 to 127, NotSet (nothing played, nothing removed) or Suppressed (nothing
  // played, and its messages removed from the stream).
  static constexpr int NotSet = -1;
  static constexpr int Suppressed = -2;
  enum Setting { BankLSB = 0, BankMSB, Program, Pan, Reverb, Chorus, Volume, SettingCount };

  MidiParams() = default;
  MidiParams(const MidiParams& o);
  MidiParams& operator=(const MidiParams& o);
  ~MidiParams() override;

  int bankLSB() const { return values_[BankLSB]; }
  int bankMSB() const { return values_[BankMSB]; }
  int program() const { return values_[Program]; }
  int pan() const { return values_[Pan]; }
  int reverb() const { return values_[Reverb]; }
  int chorus() const { return values_[Chorus]; }
  int volume() const { return values_[Volume]; }
  int value(Setting s) const { return values_[s]; }

  void setBankLSB(int v) { set(BankLSB, v); }
  void setBankMSB(int v) { set(BankMSB, v); }
  void setProgram(int v) { set(Program, v); }
  void setPan(int v) { set(Pan, v); }
  void setReverb(int v) { set(Reverb, v); }
  void setChorus(int v) { set(Chorus, v); }
  void setVolume(int v) { set(Volume, v); }

  // The message a setting plays with value v.
  static MidiCommand message(Setting s, int v);

  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  Clock lastClock() const override { return 0; }
  MidiEvent filter(const MidiEvent& e) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  void set(Setting s, int v);
  int values_[SettingCount] = {NotSet, NotSet, NotSet, NotSet, NotSet, NotSet, NotSet};
};

}  // namespace ZUZA
