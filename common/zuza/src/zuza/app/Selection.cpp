/*
 * Keeps two selections, one of tracks and one of parts, each with cached outer bounds and a notice
 * to listeners for every item that enters or leaves. Both watch their selected items, so that one
 * that is deleted or loses its parent drops out of the list. When linked as listeners of each
 * other, selecting in one empties the other. Additions widen the cached bounds in place, while
 * removals work them out again from what is left.
 */
#include "zuza/app/Selection.h"

#include <algorithm>

namespace ZUZA {
namespace App {

// A part's track index within its song; a track in no song counts as 0.
static unsigned selectionTrackIndex(const Part* p) {
  Track* t = p->parent();
  return t && t->parent() ? t->parent()->index(t) : 0;
}

// ---- Tracks ----

TrackSelection::TrackSelection(const TrackSelection& o)
    : Listener<TrackListener>(), Listener<PartSelectionListener>(), Notifier<TrackSelectionListener>() {
  // The bases are built fresh, so the copy takes over the selected tracks but not the other
  // object's listeners.
  copyFrom(o);
}

// The list is overwritten without detaching from its old tracks, so it must be empty on entry;
// operator= sees to that first.
void TrackSelection::copyFrom(const TrackSelection& o) {
  tracks_ = o.tracks_;
  tracksValid_ = o.tracksValid_;
  lowest_ = o.lowest_;
  highest_ = o.highest_;
  for (Track* t : tracks_) Listener<TrackListener>::attach(t);
}

TrackSelection& TrackSelection::operator=(const TrackSelection& o) {
  // Assigning a selection to itself would otherwise empty it before it is copied.
  if (this == &o) return *this;
  while (!tracks_.empty()) removeTrack(tracks_.front());
  copyFrom(o);
  for (Track* t : tracks_) notify(&TrackSelectionListener::TrackSelection_Selected, this, t, true);
  return *this;
}

TrackSelection::~TrackSelection() {
  while (!tracks_.empty()) removeTrack(tracks_.front());
  // The tracks are removed first, so listeners hear each one deselected before they hear that the
  // selection is gone.
  notifyDeleted(this);
}

bool TrackSelection::isSelected(const Track* t) const {
  return std::find(tracks_.begin(), tracks_.end(), t) != tracks_.end();
}

// Without add the old selection goes even if addTrack then refuses the track, which leaves nothing
// selected.
void TrackSelection::select(Track* t, bool add) {
  if (!add) clear();
  addTrack(t);
}

void TrackSelection::deselect(Track* t) { removeTrack(t); }

void TrackSelection::clear() {
  // The bounds are dropped before the first notice, so no listener sees a lowest or highest track
  // that has already left the list. The loop takes the front track anew each time, so it holds no
  // iterator across a notice.
  tracksValid_ = false;
  lowest_ = highest_ = nullptr;
  while (!tracks_.empty()) {
    Track* t = tracks_.front();
    Listener<TrackListener>::detach(t);
    tracks_.erase(tracks_.begin());
    notify(&TrackSelectionListener::TrackSelection_Selected, this, t, false);
  }
  recalculateEnds();
}

// Adds to what is selected already; tracks in the list are skipped without a second notice.
void TrackSelection::selectAll(Song* s) {
  for (unsigned i = 0; i < s->size(); ++i) addTrack((*s)[i]);
}

void TrackSelection::invert(Song* s) {
  // The walk goes over the song, not the selection, so adding and removing do not disturb it.
  // Selected tracks of another song stay selected.
  for (unsigned i = 0; i < s->size(); ++i) {
    Track* t = (*s)[i];
    if (isSelected(t))
      removeTrack(t);
    else
      addTrack(t);
  }
}

void TrackSelection::recalculateEnds() {
  tracksValid_ = !tracks_.empty();
  // Both bounds start at the front track and move outwards. For tracks at positions 4, 1 and 3,
  // lowest_ goes from 4 to 1 and highest_ stays at 4.
  lowest_ = highest_ = tracksValid_ ? tracks_.front() : nullptr;
  for (Track* t : tracks_) {
    Song* s = t->parent();
    if (!s) continue;
    if (lowest_->parent() && s->index(t) < s->index(lowest_)) lowest_ = t;
    if (highest_->parent() && s->index(t) > s->index(highest_)) highest_ = t;
  }
}

void TrackSelection::addTrack(Track* t) {
  // A track in no song has no position to compare, and a duplicate would leave a second entry
  // behind after one removal.
  if (!t->parent() || isSelected(t)) return;
  tracks_.push_back(t);
  Listener<TrackListener>::attach(t);
  Song* s = t->parent();
  // tracksValid_ is tested first because lowest_ and highest_ are null while nothing is selected.
  if (!tracksValid_ || s->index(t) < s->index(lowest_)) lowest_ = t;
  if (!tracksValid_ || s->index(t) > s->index(highest_)) highest_ = t;
  tracksValid_ = true;
  notify(&TrackSelectionListener::TrackSelection_Selected, this, t, true);
}

void TrackSelection::removeTrack(Track* t) {
  auto at = std::find(tracks_.begin(), tracks_.end(), t);
  if (at == tracks_.end()) return;
  Listener<TrackListener>::detach(t);
  tracks_.erase(at);
  // The bounds are renewed before the notice, so listeners find list and bounds in agreement.
  recalculateEnds();
  notify(&TrackSelectionListener::TrackSelection_Selected, this, t, false);
}

void TrackSelection::Track_Reparented(Track* t) {
  // A track that still has a song after the change stays selected.
  if (!t->parent()) removeTrack(t);
}

void TrackSelection::Notifier_Deleted(Track* t) {
  // The framework has already unlinked the track; only the list still names it.
  auto at = std::find(tracks_.begin(), tracks_.end(), t);
  if (at == tracks_.end()) return;
  // The erase must come before recalculateEnds, which calls into every track still listed.
  tracks_.erase(at);
  recalculateEnds();
  notify(&TrackSelectionListener::TrackSelection_Selected, this, t, false);
}

void TrackSelection::PartSelection_Selected(PartSelection*, Part*, bool selected) {
  // Only a selecting notice counts. clear sends deselecting ones, which the other selection
  // ignores, so two linked selections do not call each other without end.
  if (selected) clear();
}

// ---- Parts ----

PartSelection::PartSelection(const PartSelection& o)
    : Listener<PartListener>(), Listener<TrackSelectionListener>(), Notifier<PartSelectionListener>() {
  copyFrom(o);
}

// As with tracks, the list must be empty on entry, since its old parts are not detached here.
void PartSelection::copyFrom(const PartSelection& o) {
  parts_ = o.parts_;
  timesValid_ = o.timesValid_;
  earliest_ = o.earliest_;
  latest_ = o.latest_;
  tracksValid_ = o.tracksValid_;
  lowestIndex_ = o.lowestIndex_;
  highestIndex_ = o.highestIndex_;
  for (Part* p : parts_) Listener<PartListener>::attach(p);
}

PartSelection& PartSelection::operator=(const PartSelection& o) {
  if (this == &o) return *this;
  while (!parts_.empty()) removePart(parts_.front());
  copyFrom(o);
  for (Part* p : parts_) notify(&PartSelectionListener::PartSelection_Selected, this, p, true);
  return *this;
}

PartSelection::~PartSelection() {
  while (!parts_.empty()) removePart(parts_.front());
  notifyDeleted(this);
}

bool PartSelection::isSelected(const Part* p) const {
  return std::find(parts_.begin(), parts_.end(), p) != parts_.end();
}

void PartSelection::select(Part* p, bool add) {
  if (!add) clear();
  addPart(p);
}

void PartSelection::deselect(Part* p) { removePart(p); }

void PartSelection::clear() {
  // Bounds are reset before the notices go out, so a part that a listener adds meanwhile is not
  // measured against the old ones.
  timesValid_ = tracksValid_ = false;
  earliest_ = latest_ = -1;
  lowestIndex_ = highestIndex_ = 0;
  while (!parts_.empty()) {
    Part* p = parts_.front();
    Listener<PartListener>::detach(p);
    parts_.erase(parts_.begin());
    notify(&PartSelectionListener::PartSelection_Selected, this, p, false);
  }
  recalculateEnds();
}

void PartSelection::selectAll(Track* t) {
  for (unsigned i = 0; i < t->size(); ++i) addPart((*t)[i]);
}

void PartSelection::selectAll(Song* s) {
  for (unsigned i = 0; i < s->size(); ++i) selectAll((*s)[i]);
}

void PartSelection::invert(Song* s) {
  for (unsigned i = 0; i < s->size(); ++i) {
    Track* t = (*s)[i];
    for (unsigned j = 0; j < t->size(); ++j) {
      Part* p = (*t)[j];
      if (isSelected(p))
        removePart(p);
      else
        addPart(p);
    }
  }
}

void PartSelection::selectBetween(Track* t, Clock start, Clock end, bool straddling) {
  for (unsigned i = 0; i < t->size(); ++i) {
    Part* p = (*t)[i];
    // True for a part that runs over either edge of the range. With 100 to 200, parts at 50 to
    // 150, 150 to 250 and 50 to 250 cross; one at 50 to 100 only touches the edge and does not.
    bool crosses = (p->start() < start && p->end() > start) || (p->start() < end && p->end() > end);
    if (crosses == straddling) addPart(p);
  }
}

void PartSelection::selectBetween(Song* s, Clock start, Clock end, bool straddling) {
  for (unsigned i = 0; i < s->size(); ++i) selectBetween((*s)[i], start, end, straddling);
}

void PartSelection::recalculateEnds() {
  if (parts_.empty()) {
    earliest_ = latest_ = -1;
    lowestIndex_ = highestIndex_ = 0;
    timesValid_ = tracksValid_ = false;
    return;
  }
  // Times and track positions are bounded separately, so they may come from different parts: 0 to
  // 480 on track 2 and 960 to 1440 on track 0 give times 0 to 1440 and tracks 0 to 2.
  earliest_ = parts_.front()->start();
  latest_ = parts_.front()->end();
  lowestIndex_ = highestIndex_ = selectionTrackIndex(parts_.front());
  timesValid_ = tracksValid_ = true;
  for (Part* p : parts_) {
    earliest_ = std::min(earliest_, p->start());
    latest_ = std::max(latest_, p->end());
    unsigned i = selectionTrackIndex(p);
    lowestIndex_ = std::min(lowestIndex_, i);
    highestIndex_ = std::max(highestIndex_, i);
  }
}

void PartSelection::addPart(Part* p) {
  if (!p->parent() || isSelected(p)) return;
  parts_.push_back(p);
  Listener<PartListener>::attach(p);
  // The flag is needed because the empty value of earliest_ is -1: a start of 480 is not below it
  // and would never replace it. The 0 in lowestIndex_ has the same effect on track positions.
  if (!timesValid_ || p->start() < earliest_) earliest_ = p->start();
  if (!timesValid_ || p->end() > latest_) latest_ = p->end();
  timesValid_ = true;
  unsigned i = selectionTrackIndex(p);
  if (!tracksValid_ || i < lowestIndex_) lowestIndex_ = i;
  if (!tracksValid_ || i > highestIndex_) highestIndex_ = i;
  tracksValid_ = true;
  notify(&PartSelectionListener::PartSelection_Selected, this, p, true);
}

void PartSelection::removePart(Part* p) {
  auto at = std::find(parts_.begin(), parts_.end(), p);
  if (at == parts_.end()) return;
  Listener<PartListener>::detach(p);
  parts_.erase(at);
  recalculateEnds();
  notify(&PartSelectionListener::PartSelection_Selected, this, p, false);
}

void PartSelection::Part_Reparented(Part* p) {
  // A part moved straight to another track keeps its place in the selection.
  if (!p->parent()) removePart(p);
}

void PartSelection::Notifier_Deleted(Part* p) {
  auto at = std::find(parts_.begin(), parts_.end(), p);
  if (at == parts_.end()) return;
  parts_.erase(at);
  recalculateEnds();
  notify(&PartSelectionListener::PartSelection_Selected, this, p, false);
}

void PartSelection::TrackSelection_Selected(TrackSelection*, Track*, bool selected) {
  // Deselecting notices are ignored here too, which ends the exchange between the two selections
  // after one clear.
  if (selected) clear();
}

}  // namespace App
}  // namespace ZUZA
