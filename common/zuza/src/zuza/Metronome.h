// The click track: a playable whose iterator yields, without end, one short note per beat, with
// its own note and velocity on the first beat of each bar. The transport merges the clicks into
// playback while its status calls for them and keeps the bar in step with time signatures.
#pragma once

#include "zuza/Midi.h"
#include "zuza/Notifier.h"
#include "zuza/Playable.h"

namespace ZUZA {

class Metronome;

// What the metronome tells its settings' editors: which of its values changed.
class MetronomeListener {
 public:
  typedef Metronome notifier_type;
  enum WhatChanged {
    ChannelChanged = 1,
    PortChanged = 2,
    DurationChanged = 4,
    BarNoteChanged = 8,
    BarVelocityChanged = 16,
    BeatNoteChanged = 32,
    BeatVelocityChanged = 64,
    StatusChanged = 128
  };
  virtual ~MetronomeListener() = default;
  virtual void Metronome_Altered(Metronome*, int) {}
};

// The click track: its port, channel, notes, velocities and length, and the transport modes it clicks in.
class Metronome : public Playable, public Notifier<MetronomeListener> {
 public:
  Metronome();
  ~Metronome() override;

  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  Clock lastClock() const override { return 0; }

  int channel() const { return channel_; }
  int port() const { return port_; }
  Clock duration() const { return duration_; }
  int barNote() const { return barNote_; }
  int barVelocity() const { return barVelocity_; }
  int beatNote() const { return beatNote_; }
  int beatVelocity() const { return beatVelocity_; }
  // As stored; a bar of 0 beats clicks as a bar of one.
  int beatsPerBar() const { return beatsPerBar_; }
  Clock barReference() const { return barReference_; }
  bool status(int mode) const { return mode >= 0 && mode < 32 && ((status_ >> mode) & 1u); }

  void setChannel(int c);        // 0 to 15
  void setPort(int p);           // any
  void setDuration(Clock d);     // 0 to 384
  void setBarNote(int n);        // 0 to 127
  void setBarVelocity(int v);    // 0 to 127
  void setBeatNote(int n);       // 0 to 127
  void setBeatVelocity(int v);   // 0 to 127
  void setStatus(int mode, bool on);
  void setBeatsPerBar(int n);    // 0 and above; untold
  void setBarReference(Clock c); // untold

  const MidiCommand& barNoteOn() const { return barOn_; }
  const MidiCommand& barNoteOff() const { return barOff_; }
  const MidiCommand& beatNoteOn() const { return beatOn_; }
  const MidiCommand& beatNoteOff() const { return beatOff_; }

 private:
  void calculateCommands();
  void altered(int what) { Notifier<MetronomeListener>::notify(&MetronomeListener::Metronome_Altered, this, what); }

  int channel_ = 9;
  int port_ = 0;
  Clock duration_ = 6;
  int barNote_ = 43;
  int barVelocity_ = MidiDataMax;
  int beatNote_ = 43;
  int beatVelocity_ = 70;
  int beatsPerBar_ = 4;
  Clock barReference_ = 0;
  unsigned status_ = 1u << 2;  // clicks while recording
  MidiCommand barOn_, barOff_, beatOn_, beatOff_;
};

// The endless stream of clicks from a clock on, one per beat.
class MetronomeIterator : public PlayableIterator, public Listener<MetronomeListener> {
 public:
  MetronomeIterator(Metronome* m, Clock c);
  void moveTo(Clock c) override;
  void Notifier_Deleted(Metronome* m) override;

 protected:
  void getNextEvent() override;

 private:
  Clock position_ = 0;
  Metronome* metronome_;
};

}  // namespace ZUZA
