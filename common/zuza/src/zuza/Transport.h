// The sequencer's playback and recording engine. It has no thread and no timer: its client calls
// poll as often as it can; each poll handles the waiting MIDI input, then hands the scheduler the
// events of the playable, its pending note-offs and the metronome's clicks that fall within a
// look-ahead window ahead of the scheduler's clock. Start and end panics bracket playback.
// One thread makes every call, the same that changes the song being played.
#pragma once

#include "zuza/EventTrack.h"
#include "zuza/FlagTrack.h"
#include "zuza/Metronome.h"
#include "zuza/MidiEcho.h"
#include "zuza/MidiFilter.h"
#include "zuza/MidiScheduler.h"
#include "zuza/Panic.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Playable.h"

#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace ZUZA {

class Transport;

// What the transport tells its clients: it started or stopped, or which of its settings changed.
class TransportListener {
 public:
  typedef Transport notifier_type;
  enum WhatChanged {
    SynchroChanged = 1,
    PunchInChanged = 2,
    AutoStopChanged = 4,
    PlayLeadInChanged = 8,
    RecordLeadInChanged = 16,
    LookAheadChanged = 32
  };
  virtual ~TransportListener() = default;
  virtual void Transport_Altered(Transport*, int) {}
  virtual void Transport_Status(Transport*, int) {}
};

// Told of every MIDI command in and out (the mixer's view).
class TransportCallback {
 public:
  virtual ~TransportCallback() = default;
  virtual void Transport_MidiIn(MidiCommand) {}
  virtual void Transport_MidiOut(MidiCommand) {}
};

// Playback and recording, driven by the client's polls, with the metronome and the panics.
class Transport : public Listener<MidiSchedulerListener>,
                  public Listener<EventTrackListener<Flag>>,
                  public Listener<PhraseEditListener>,
                  public Listener<MetronomeListener>,
                  public Listener<PlayableListener>,
                  public Notifier<TransportListener> {
 public:
  enum TransportMode { Stopped = 0, Playing = 1, Recording = 2, SynchroPlaying = 3, SynchroRecording = 4 };
  static Clock _minimumLookAhead;
  static constexpr Clock StartMargin = 24;

  // Both must outlive the transport.
  Transport(Metronome* metronome, MidiScheduler* scheduler);
  ~Transport() override;

  void play(Playable* p, Clock start);
  void record(Playable* p, Clock start, PhraseEdit* buffer, MidiFilter* recordFilter);
  void stop();
  void poll();
  void inject(MidiCommand c);
  void shiftBy(Clock distance);
  void ff(bool strong) { shiftBy(strong ? 432 : 144); }
  void rew(bool strong) { shiftBy(strong ? -384 : -96); }
  // No flag track is ever set: both do nothing.
  void ffFlag() {}
  void rewFlag() {}

  void setSynchro(bool b);
  void setPunchIn(bool b);
  void setAutoStop(bool b);
  void setPlayLeadIn(Clock c);
  void setRecordLeadIn(Clock c);
  void setLookAhead(Clock c);
  void setAdaptiveLookAhead(bool b) { adaptiveLookAhead_ = b; }

  TransportMode status() const { return status_; }
  bool synchro() const { return synchro_; }
  bool punchIn() const { return punchIn_; }
  bool autoStop() const { return autoStop_; }
  Clock lookAhead() const { return lookAhead_; }
  bool adaptiveLookAhead() const { return adaptiveLookAhead_; }
  Clock playLeadIn() const { return playLeadIn_; }
  Clock recordLeadIn() const { return recordLeadIn_; }
  int underruns() const { return underruns_; }
  MidiFilter* filter() { return &filter_; }
  Panic* startPanic() { return &startPanic_; }
  Panic* endPanic() { return &endPanic_; }
  MidiMapper* midiMapper() { return &mapper_; }
  MidiEcho* midiEcho() { return &echo_; }
  Metronome* metronome() const { return metronome_; }
  MidiScheduler* scheduler() const { return scheduler_; }

  void attachCallback(TransportCallback* c) { callbacks_.push_back(c); }
  void detachCallback(TransportCallback* c);

  void MidiScheduler_Started(MidiScheduler*) override { handleMidiSchedulerEvent(); }
  void MidiScheduler_Stopped(MidiScheduler*) override { handleMidiSchedulerEvent(); }
  void MidiScheduler_Moved(MidiScheduler*) override { handleMidiSchedulerEvent(); }
  void Notifier_Deleted(MidiScheduler*) override;
  void Notifier_Deleted(EventTrack<Flag>*) override;
  void Notifier_Deleted(Metronome*) override;
  void Notifier_Deleted(PhraseEdit*) override;
  void Notifier_Deleted(Playable*) override;

 private:
  void callback_MidiIn(const MidiCommand& c);
  void callback_MidiOut(const MidiCommand& c);
  void altered(int what) { Notifier<TransportListener>::notify(&TransportListener::Transport_Altered, this, what); }
  void statusTold(TransportMode m) {
    Notifier<TransportListener>::notify(&TransportListener::Transport_Status, this, static_cast<int>(m));
  }
  void setPlayable(Playable* p);
  void makeIterator(Clock start);
  void sendPanic(Panic& panic);
  void pollPlayback();
  // Sends one due event, or acts on a meta event; false once a move has restarted the schedule.
  bool sendDue(const MidiEvent& candidate);
  void stopPlayback(Clock c);
  void flushNoteOffs(bool atTime, Clock t);
  void handleMidiSchedulerEvent();

  std::vector<TransportCallback*> callbacks_;
  Playable* playable_ = nullptr;
  std::unique_ptr<PlayableIterator> iterator_;
  FlagTrack* flagTrack_ = nullptr;
  PhraseEdit* recordBuffer_ = nullptr;
  std::priority_queue<MidiEvent, std::vector<MidiEvent>, std::greater<MidiEvent>> noteOffs_;
  Metronome* metronome_;
  std::unique_ptr<PlayableIterator> metronomeIterator_;
  MidiScheduler* scheduler_;
  MidiFilter filter_;
  Panic startPanic_;
  Panic endPanic_;
  MidiMapper mapper_;
  MidiEcho echo_;
  TransportMode status_ = Stopped;
  bool synchro_ = false;
  bool punchIn_ = false;
  bool autoStop_ = true;
  Clock scheduled_ = 0;
  Clock lastPollClock_ = 0;
  bool adaptiveLookAhead_ = true;
  Clock lookAhead_ = 96;
  int underruns_ = 0;
  bool punchedIn_ = false;
  MidiFilter* recordFilter_ = nullptr;
  bool savedFilterStatus_ = true;
  MidiCommand injected_;
  Clock playLeadIn_ = 0;
  Clock recordLeadIn_ = 384;
};

}  // namespace ZUZA
