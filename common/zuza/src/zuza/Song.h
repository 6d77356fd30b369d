// The root of the sequencer's model: tracks, the phrase list their parts play, the tempo, meter,
// key and flag tracks, the song's texts, a solo track and a repeat range. Its iterator merges
// the master tracks, the repeat marker and every track into one time-ordered stream.
#pragma once

#include "zuza/FlagTrack.h"
#include "zuza/KeySigTrack.h"
#include "zuza/PhraseList.h"
#include "zuza/TempoTrack.h"
#include "zuza/TimeSigTrack.h"
#include "zuza/Track.h"

#include <memory>
#include <string>
#include <vector>

namespace ZUZA {

class Song;

// What a song tells its editors: its texts, solo track or repeat range changed, or a track came or went.
class SongListener {
 public:
  typedef Song notifier_type;
  virtual ~SongListener() = default;
  virtual void Song_InfoAltered(Song*) {}
  virtual void Song_SoloTrackAltered(Song*, int) {}
  virtual void Song_RepeatAltered(Song*, bool) {}
  virtual void Song_FromAltered(Song*, Clock) {}
  virtual void Song_ToAltered(Song*, Clock) {}
  virtual void Song_TrackInserted(Song*, Track*) {}
  virtual void Song_TrackRemoved(Song*, Track*, unsigned long) {}
};

// The root of the model: tracks, phrases, master tracks and texts, played as one merged stream.
class Song : public Playable, public Listener<TrackListener>, public Serializable, public Notifier<SongListener> {
 public:
  explicit Song(int tracks = 0);
  Song(const Song&) = delete;
  Song& operator=(const Song&) = delete;
  ~Song() override;

  const std::string& title() const { return title_; }
  const std::string& author() const { return author_; }
  const std::string& copyright() const { return copyright_; }
  const std::string& date() const { return date_; }
  void setTitle(const std::string& s) { setInfo(title_, s); }
  void setAuthor(const std::string& s) { setInfo(author_, s); }
  void setCopyright(const std::string& s) { setInfo(copyright_, s); }
  void setDate(const std::string& s) { setInfo(date_, s); }

  PhraseList* phraseList() { return &phraseList_; }
  TempoTrack* tempoTrack() { return &tempoTrack_; }
  TimeSigTrack* timeSigTrack() { return &timeSigTrack_; }
  KeySigTrack* keySigTrack() { return &keySigTrack_; }
  FlagTrack* flagTrack() { return &flagTrack_; }
  const PhraseList* phraseList() const { return &phraseList_; }
  const TempoTrack* tempoTrack() const { return &tempoTrack_; }
  const TimeSigTrack* timeSigTrack() const { return &timeSigTrack_; }
  const KeySigTrack* keySigTrack() const { return &keySigTrack_; }
  const FlagTrack* flagTrack() const { return &flagTrack_; }

  int soloTrack() const { return solo_; }
  // -1 for none, or a track index; anything else changes nothing.
  void setSoloTrack(int t);
  bool repeat() const { return repeat_; }
  void setRepeat(bool b);
  Clock from() const { return from_; }
  void setFrom(Clock c);
  Clock to() const { return to_; }
  void setTo(Clock c);

  unsigned size() const { return static_cast<unsigned>(tracks_.size()); }
  Track* operator[](unsigned long i) const { return tracks_[i].get(); }
  unsigned index(const Track* t) const;
  // n from 0 to size() inserts before the track at n; -1 or more than size() appends.
  Track* insert(int n = -1);
  // The song takes the track. Code 0 for a track that belongs to a song: the pointer is not
  // moved from then, so a refused track stays with the caller.
  Track* insert(std::unique_ptr<Track>&& t, int n = -1);
  // Gives the track back to the caller (null when it is not this song's); the solo index follows
  // the tracks it named.
  [[nodiscard]] std::unique_ptr<Track> remove(Track* t);
  [[nodiscard]] std::unique_ptr<Track> remove(unsigned long i);

  Clock lastClock() const override { return lastClock_; }
  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

  void Track_PartInserted(Track* t, Part* p) override;
  void Track_PartRemoved(Track* t, Part* p) override;
  void Notifier_Deleted(Track* t) override;

 private:
  void setInfo(std::string& field, const std::string& value);
  Track* adopt(std::unique_ptr<Track> t, int n);
  void trackLeaves(unsigned long i);
  void recomputeLastClock();
  void loadSolo(int t) { pendingSolo_ = t; }

  std::string title_ = "Title";
  std::string author_ = "Author";
  std::string copyright_ = "Copyright message";
  std::string date_ = "Date";
  PhraseList phraseList_;
  TempoTrack tempoTrack_;
  TimeSigTrack timeSigTrack_;
  KeySigTrack keySigTrack_;
  FlagTrack flagTrack_;
  std::vector<std::unique_ptr<Track>> tracks_;
  int solo_ = -1;
  bool repeat_ = false;
  Clock from_ = 0;
  Clock to_ = 384;
  Clock lastClock_ = 0;
  int pendingSolo_ = -1;
};

// The one move-to marker at the end of a song's repeat range, while the repeat is on.
class RepeatIterator : public PlayableIterator, public Listener<SongListener> {
 public:
  RepeatIterator(Song* s, Clock c);
  ~RepeatIterator() override;
  void moveTo(Clock c) override;
  void Song_RepeatAltered(Song*, bool) override { moveTo(current_.time); }
  void Song_FromAltered(Song*, Clock) override { moveTo(current_.time); }
  void Song_ToAltered(Song*, Clock) override { moveTo(current_.time); }
  void Notifier_Deleted(Song*) override;

 protected:
  void getNextEvent() override;

 private:
  Song* song_;
};

// Holds a batch open on the song's four master tracks for its scope: a reader files their events
// in any order in time linear in their count (see EventTrack::beginBatch).
class SongMasterBatch {
 public:
  explicit SongMasterBatch(Song* s)
      : tempo_(s->tempoTrack()), meter_(s->timeSigTrack()), key_(s->keySigTrack()), flags_(s->flagTrack()) {}

 private:
  EventTrackBatch<Tempo> tempo_;
  EventTrackBatch<TimeSig> meter_;
  EventTrackBatch<KeySig> key_;
  EventTrackBatch<Flag> flags_;
};

}  // namespace ZUZA
