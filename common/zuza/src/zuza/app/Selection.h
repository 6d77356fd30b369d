// What the user has selected: tracks, or parts, in the order chosen, with the bounds of the
// selection. Each listens to what it holds, so a track or part that leaves the song leaves it too.
#pragma once

#include "zuza/Song.h"

#include <vector>

namespace ZUZA {
namespace App {

class TrackSelection;
class PartSelection;

// What a track selection tells its listeners: a track entered it or left it.
class TrackSelectionListener {
 public:
  typedef TrackSelection notifier_type;
  virtual ~TrackSelectionListener() = default;
  // selected: true when the track entered the selection, false when it left.
  virtual void TrackSelection_Selected(TrackSelection*, Track*, bool) {}
};

// What a part selection tells its listeners: a part entered it or left it.
class PartSelectionListener {
 public:
  typedef PartSelection notifier_type;
  virtual ~PartSelectionListener() = default;
  virtual void PartSelection_Selected(PartSelection*, Part*, bool) {}
};

// The selected tracks; selecting a part in a part selection it listens to clears it.
class TrackSelection : public Listener<TrackListener>,
                       public Listener<PartSelectionListener>,
                       public Notifier<TrackSelectionListener> {
 public:
  TrackSelection() = default;
  TrackSelection(const TrackSelection& o);
  TrackSelection& operator=(const TrackSelection& o);
  ~TrackSelection() override;

  bool isSelected(const Track* t) const;
  void select(Track* t, bool add);
  void deselect(Track* t);
  void clear();
  void selectAll(Song* s);
  void invert(Song* s);
  void recalculateEnds();

  const std::vector<Track*>& tracks() const { return tracks_; }
  unsigned size() const { return static_cast<unsigned>(tracks_.size()); }
  bool tracksValid() const { return tracksValid_; }
  Track* lowestTrack() const { return lowest_; }
  Track* highestTrack() const { return highest_; }

  void Track_Reparented(Track* t) override;
  void Notifier_Deleted(Track* t) override;
  using Listener<PartSelectionListener>::Notifier_Deleted;
  void PartSelection_Selected(PartSelection* s, Part* p, bool selected) override;

 private:
  void addTrack(Track* t);
  void removeTrack(Track* t);
  void copyFrom(const TrackSelection& o);

  std::vector<Track*> tracks_;
  bool tracksValid_ = false;
  Track* lowest_ = nullptr;
  Track* highest_ = nullptr;
};

// The selected parts with their time span and the span of their tracks' indices; selecting a
// track in a track selection it listens to clears it.
class PartSelection : public Listener<PartListener>,
                      public Listener<TrackSelectionListener>,
                      public Notifier<PartSelectionListener> {
 public:
  PartSelection() = default;
  PartSelection(const PartSelection& o);
  PartSelection& operator=(const PartSelection& o);
  ~PartSelection() override;

  bool isSelected(const Part* p) const;
  void select(Part* p, bool add);
  void deselect(Part* p);
  void clear();
  void selectAll(Track* t);
  void selectAll(Song* s);
  void invert(Song* s);
  // Adds the parts whose crossing of start or end equals straddling.
  void selectBetween(Track* t, Clock start, Clock end, bool straddling);
  void selectBetween(Song* s, Clock start, Clock end, bool straddling);
  void recalculateEnds();

  const std::vector<Part*>& parts() const { return parts_; }
  unsigned size() const { return static_cast<unsigned>(parts_.size()); }
  bool timesValid() const { return timesValid_; }
  Clock earliestStart() const { return earliest_; }
  Clock latestEnd() const { return latest_; }
  bool tracksValid() const { return tracksValid_; }
  unsigned lowestTrackIndex() const { return lowestIndex_; }
  unsigned highestTrackIndex() const { return highestIndex_; }

  void Part_StartAltered(Part*, Clock) override { recalculateEnds(); }
  void Part_EndAltered(Part*, Clock) override { recalculateEnds(); }
  void Part_Reparented(Part* p) override;
  void Notifier_Deleted(Part* p) override;
  using Listener<TrackSelectionListener>::Notifier_Deleted;
  void TrackSelection_Selected(TrackSelection* s, Track* t, bool selected) override;

 private:
  void addPart(Part* p);
  void removePart(Part* p);
  void copyFrom(const PartSelection& o);

  std::vector<Part*> parts_;
  bool timesValid_ = false;
  Clock earliest_ = -1;
  Clock latest_ = -1;
  bool tracksValid_ = false;
  unsigned lowestIndex_ = 0;
  unsigned highestIndex_ = 0;
};

}  // namespace App
}  // namespace ZUZA
