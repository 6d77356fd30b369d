// A playable of reset messages: a MIDI system reset, the GM, GS and XG resets, all-notes-off and
// note-offs for every note, and resets of modulation, pitch bend, controllers and sustain. The
// transport sends a start panic and an end panic, every event at once.
#pragma once

#include "zuza/Midi.h"
#include "zuza/Notifier.h"
#include "zuza/Playable.h"

#include <cstdint>

namespace ZUZA {

class Panic;

// What the panic tells its editors: which of its resets was switched.
class PanicListener {
 public:
  typedef Panic notifier_type;
  enum WhatChanged {
    StatusChanged = 1,
    MidiResetChanged = 2,
    GmResetChanged = 4,
    GsResetChanged = 8,
    XgResetChanged = 16,
    GsIDMaskChanged = 32,
    XgIDMaskChanged = 64,
    AllNotesOffChanged = 128,
    AllNotesOffManuallyChanged = 256,
    AllModsOffChanged = 512,
    AllPitchOffChanged = 1024,
    AllCtrlOffChanged = 2048,
    LiftSustainChanged = 4096,
    PortChanged = 8192
  };
  virtual ~PanicListener() = default;
  virtual void Panic_Altered(Panic*, int) {}
};

// The reset messages the transport sends before and after playback, each kind switched on or off.
class Panic : public Playable, public Notifier<PanicListener> {
 public:
  Panic() = default;
  ~Panic() override { Notifier<PanicListener>::notifyDeleted(this); }

  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  Clock lastClock() const override { return 0; }

  bool status() const { return status_; }
  bool midiReset() const { return midiReset_; }
  bool gmReset() const { return gmReset_; }
  bool gsReset() const { return gsReset_; }
  bool xgReset() const { return xgReset_; }
  bool gsIDMask(int id) const;
  bool xgIDMask(int number) const;
  bool allNotesOff() const { return allNotesOff_; }
  bool allNotesOffManually() const { return allNotesOffManually_; }
  bool allModsOff() const { return allModsOff_; }
  bool allPitchOff() const { return allPitchOff_; }
  bool allCtrlOff() const { return allCtrlOff_; }
  bool liftSustain() const { return liftSustain_; }
  int port() const { return port_; }

  void setStatus(bool b) { set(status_, b, PanicListener::StatusChanged); }
  void setMidiReset(bool b) { set(midiReset_, b, PanicListener::MidiResetChanged); }
  void setGmReset(bool b) { set(gmReset_, b, PanicListener::GmResetChanged); }
  void setGsReset(bool b) { set(gsReset_, b, PanicListener::GsResetChanged); }
  void setXgReset(bool b) { set(xgReset_, b, PanicListener::XgResetChanged); }
  void setGsIDMask(int id, bool b);      // ids 0 to 31
  void setXgIDMask(int number, bool b);  // numbers 0 to 15
  void setAllNotesOff(bool b) { set(allNotesOff_, b, PanicListener::AllNotesOffChanged); }
  void setAllNotesOffManually(bool b) { set(allNotesOffManually_, b, PanicListener::AllNotesOffManuallyChanged); }
  void setAllModsOff(bool b) { set(allModsOff_, b, PanicListener::AllModsOffChanged); }
  void setAllPitchOff(bool b) { set(allPitchOff_, b, PanicListener::AllPitchOffChanged); }
  void setAllCtrlOff(bool b) { set(allCtrlOff_, b, PanicListener::AllCtrlOffChanged); }
  void setLiftSustain(bool b) { set(liftSustain_, b, PanicListener::LiftSustainChanged); }
  void setPort(int p);

 private:
  void set(bool& field, bool value, int what);

  bool status_ = true;
  bool midiReset_ = true;
  bool gmReset_ = true;
  bool gsReset_ = false;
  bool xgReset_ = false;
  std::uint32_t gsIDMask_ = 0xFFFFFFFFu;
  std::uint32_t xgIDMask_ = 0xFFFFu;
  bool allNotesOff_ = false;
  bool allNotesOffManually_ = false;
  bool allModsOff_ = false;
  bool allPitchOff_ = false;
  bool allCtrlOff_ = false;
  bool liftSustain_ = false;
  int port_ = -2;
};

// The panic's messages, all at the clock it starts from.
class PanicIterator : public PlayableIterator, public Listener<PanicListener> {
 public:
  PanicIterator(Panic* p, Clock c);
  void moveTo(Clock c) override;
  void Notifier_Deleted(Panic*) override;

 protected:
  void getNextEvent() override;

 private:
  bool stageOn(int stage) const;
  void emit(unsigned status, int channel, unsigned d1, unsigned d2);
  void emitEmpty() { current_ = MidiEvent(); }
  // The current stage's next event into current_: false once the stage has none left.
  bool emitFromStage();
  // The GS (stage 3) or XG (stage 4) reset of the next device.
  bool emitDeviceReset();

  int stage_ = 0;
  int step_ = 0;
  int index_ = 0;
  Panic* panic_;
};

}  // namespace ZUZA
