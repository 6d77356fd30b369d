// One lane of a song: a title, time-ordered parts that never overlap, and the track's MIDI
// filter, parameters and display parameters. Its iterator plays the parts with absolute times.
#pragma once

#include "zuza/Part.h"

#include <memory>
#include <string>
#include <vector>

namespace ZUZA {

class Song;
class Track;

// What a track tells its song and editors: its title, parts or settings changed.
class TrackListener {
 public:
  typedef Track notifier_type;
  virtual ~TrackListener() = default;
  virtual void Track_TitleAltered(Track*) {}
  virtual void Track_PartInserted(Track*, Part*) {}
  virtual void Track_PartRemoved(Track*, Part*) {}
  virtual void Track_Reparented(Track*) {}
  virtual void Track_DisplayParamsAltered(Track*) {}
};

// One lane of a song: time-ordered parts that never overlap and the track's filter and settings.
class Track : public Listener<PartListener>,
              public Listener<DisplayParamsListener>,
              public Playable,
              public Serializable,
              public Notifier<TrackListener> {
 public:
  Track();
  Track(const Track&) = delete;
  Track& operator=(const Track&) = delete;
  ~Track() override;

  const std::string& title() const { return title_; }
  void setTitle(const std::string& t);
  MidiFilter* filter() { return &filter_; }
  MidiParams* params() { return &params_; }
  DisplayParams* displayParams() { return &display_; }
  const MidiFilter* filter() const { return &filter_; }
  const MidiParams* params() const { return &params_; }
  const DisplayParams* displayParams() const { return &display_; }
  Song* parent() const { return song_; }
  void setParentSong(Song* s);

  unsigned size() const { return static_cast<unsigned>(parts_.size()); }
  Part* operator[](unsigned long i) const { return parts_[i].get(); }
  // Where the parts' pointers lie, for an owner that reads them ahead (Song::~Song).
  const void* partBlock() const { return parts_.data(); }
  unsigned index(const Part* p) const;
  // The first part that ends after the clock; size() when none.
  unsigned index(Clock c) const;
  unsigned numPartsBetween(Clock start, Clock end) const;

  // The track takes the part. Codes 1 (in a track already), 4 (start after end) and 2 (overlap);
  // nothing changes then and the pointer is not moved from, so a refused part stays with the caller.
  Part* insert(std::unique_ptr<Part>&& p);
  Part* insert(Clock start, Clock end);
  // Gives the part back to the caller; null when it is not on this track.
  [[nodiscard]] std::unique_ptr<Part> remove(Part* p);
  [[nodiscard]] std::unique_ptr<Part> remove(unsigned long i);

  Clock lastClock() const override;
  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;
  bool operator<(const Track& o) const { return title_ < o.title_; }

  using Listener<DisplayParamsListener>::Notifier_Deleted;
  void Notifier_Deleted(Part* p) override;
  void DisplayParams_Altered(DisplayParams*) override;

 private:
  Part* place(std::unique_ptr<Part> p);

  std::string title_ = "Untitled track";
  std::vector<std::unique_ptr<Part>> parts_;
  MidiFilter filter_;
  MidiParams params_;
  DisplayParams display_;
  Song* song_ = nullptr;
};

}  // namespace ZUZA
