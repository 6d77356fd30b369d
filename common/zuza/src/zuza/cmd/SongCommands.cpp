// The song's and its tracks' undoable commands: tracks inserted, removed, soloed and their info,
// sorting, and a track's parts removed, glued and snipped.
// Sections:
// ---- Tracks of the song ----
// ---- Sorting ----
// ---- Parts of a track ----
#include "zuza/cmd/SongCommands.h"

#include "zuza/app/Selection.h"

#include <algorithm>

namespace ZUZA {
namespace Cmd {

// ---- Tracks of the song ----

Song_InsertTrack::Song_InsertTrack(Song* song, unsigned index)
    : Command("insert track"), song_(song), index_(index > song->size() ? -1 : static_cast<int>(index)) {}

void Song_InsertTrack::executeImpl() {
  // The constructor stores -1 for an index past the end of the song, and both directions then do
  // nothing.
  if (index_ >= 0) song_->insert(index_);
}

void Song_InsertTrack::undoImpl() {
  if (index_ < 0) return;
  // The track handed back by remove is destroyed here. Only the index is kept, so undo relies on
  // the song having the order that execute left.
  song_->remove(static_cast<unsigned long>(index_)).reset();
}

Song_RemoveTrack::Song_RemoveTrack(Song* song, Track* track)
    : Command("remove track"), song_(song), track_(track), index_(0) {}

Song_RemoveTrack::Song_RemoveTrack(Song* song, unsigned index)
    : Command("remove track"), song_(song), track_(nullptr), index_(index) {}

Song_RemoveTrack::Song_RemoveTrack(Track* track)
    : Command("remove track"), song_(track->parent()), track_(track->parent() ? track : nullptr), index_(0) {
  // Without a song there is nothing to take the track from; an index past any song stops execute.
  if (!song_) index_ = ~0u;
}

Song_RemoveTrack::~Song_RemoveTrack() = default;

// The first run turns an index into a track, or a track into its index. Later runs go by the track
// and look its index up afresh, before the remove makes that impossible.
void Song_RemoveTrack::executeImpl() {
  if (!song_) return;
  if (!track_) {
    if (index_ >= song_->size()) return;
    track_ = (*song_)[index_];
  } else {
    if (track_->parent() != song_) return;
    index_ = song_->index(track_);
  }
  removed_ = song_->remove(track_);
}

void Song_RemoveTrack::undoImpl() {
  // Empty when execute found nothing to remove, so undo then leaves the song alone.
  if (!removed_) return;
  song_->insert(std::move(removed_), static_cast<int>(index_));
}

Song_SoloTrack::Song_SoloTrack(Song* song, int track) : Command("solo track"), song_(song), track_(track) {}

void Song_SoloTrack::executeImpl() {
  oldTrack_ = song_->soloTrack();
  song_->setSoloTrack(track_);
}

void Song_SoloTrack::undoImpl() { song_->setSoloTrack(oldTrack_); }

Song_SetInfo::Song_SetInfo(Song* song, const std::string& title, const std::string& author,
                           const std::string& copyright, const std::string& date)
    : Command("song info"), song_(song), title_(title), author_(author), copyright_(copyright), date_(date) {}

void Song_SetInfo::apply(Song* s, const std::string& title, const std::string& author, const std::string& copyright,
                         const std::string& date) {
  s->setTitle(title);
  s->setAuthor(author);
  s->setCopyright(copyright);
  s->setDate(date);
}

void Song_SetInfo::executeImpl() {
  // All four texts are saved before apply overwrites them; undo passes the saved ones through the
  // same function.
  oldTitle_ = song_->title();
  oldAuthor_ = song_->author();
  oldCopyright_ = song_->copyright();
  oldDate_ = song_->date();
  apply(song_, title_, author_, copyright_, date_);
}

void Song_SetInfo::undoImpl() { apply(song_, oldTitle_, oldAuthor_, oldCopyright_, oldDate_); }

// ---- Sorting ----

Track_Sort::Track_Sort(Song* song, SortBy by, SortOrder order, App::TrackSelection* selection)
    : Command("sort tracks"), impl_(std::make_unique<Track_SortImpl>(song, by, order, selection)) {}

Track_Sort::~Track_Sort() = default;

void Track_Sort::executeImpl() { impl_->executeImpl(); }
void Track_Sort::undoImpl() { impl_->undoImpl(); }

// Records the order and the selection as they are at construction. Undo returns to that order, and
// both directions select those tracks again.
Track_SortImpl::Track_SortImpl(Song* song, Track_Sort::SortBy by, Track_Sort::SortOrder order,
                               App::TrackSelection* selection)
    : song_(song), order_(order), selection_(selection) {
  for (unsigned i = 0; i < song->size(); ++i) tracks_.push_back((*song)[i]);
  if (selection) selected_ = selection->tracks();
  switch (by) {
    case Track_Sort::ByMuted: comparison_ = &Track_SortImpl::compare_muted; break;
    case Track_Sort::BySelected: comparison_ = &Track_SortImpl::compare_selected; break;
    case Track_Sort::ByPort: comparison_ = &Track_SortImpl::compare_port; break;
    case Track_Sort::ByChannel: comparison_ = &Track_SortImpl::compare_channel; break;
    case Track_Sort::BySize: comparison_ = &Track_SortImpl::compare_size; break;
    default: comparison_ = &Track_SortImpl::compare_name; break;
  }
}

// Selection sort, done on the song itself. A comparison is true when its first track belongs after
// its second in ascending order. Ports 3, 1, 2 ascending: the first pass picks 1 and swaps it with
// 3, giving 1, 3, 2; the second picks 2, giving 1, 2, 3. For descending order a false result moves
// the candidate on, so the largest is picked first.
void Track_SortImpl::executeImpl() {
  bool ascending = order_ == Track_Sort::Ascending;
  for (unsigned i = 0; i < song_->size(); ++i) {
    unsigned candidate = i;
    for (unsigned j = i + 1; j < song_->size(); ++j)
      if ((this->*comparison_)(candidate, j) == ascending) candidate = j;
    swap(i, candidate);
  }
  reselectTracks();
}

void Track_SortImpl::undoImpl() {
  // The song is emptied into out, then refilled in the recorded order. A recorded track that is no
  // longer in the song is not found in out and is skipped.
  std::vector<std::unique_ptr<Track>> out;
  while (song_->size()) out.push_back(song_->remove(0ul));
  for (Track* t : tracks_) {
    auto at = std::find_if(out.begin(), out.end(), [t](const std::unique_ptr<Track>& u) { return u.get() == t; });
    if (at != out.end()) song_->insert(std::move(*at), -1);
  }
  // A track the sort never saw keeps its place after the sorted ones rather than be lost.
  for (std::unique_ptr<Track>& t : out)
    if (t) song_->insert(std::move(t), -1);
  reselectTracks();
}

void Track_SortImpl::swap(unsigned a, unsigned b) {
  // With equal indices the second move below would take the following track instead.
  if (a == b) return;
  unsigned lo = std::min(a, b), hi = std::max(a, b);
  // Moving the higher track down shifts the lower one to lo + 1, where the next line picks it up.
  // For A B C D with lo 1 and hi 3: D goes to 1, giving A D B C, then B is taken from 2 and put at
  // 3, giving A D C B.
  song_->insert(song_->remove(static_cast<unsigned long>(hi)), static_cast<int>(lo));
  song_->insert(song_->remove(static_cast<unsigned long>(lo + 1)), static_cast<int>(hi));
}

// A track taken out of the song, even for a moment, drops out of the selection, so the remembered
// ones are added again once the order is settled.
void Track_SortImpl::reselectTracks() {
  if (!selection_) return;
  for (Track* t : selected_) selection_->select(t, true);
}

bool Track_SortImpl::compare_name(unsigned a, unsigned b) const {
  return (*song_)[a]->title() > (*song_)[b]->title();
}

bool Track_SortImpl::compare_muted(unsigned a, unsigned b) const {
  // Ascending order puts the tracks whose filter status is false first.
  return (*song_)[a]->filter()->status() && !(*song_)[b]->filter()->status();
}

bool Track_SortImpl::compare_selected(unsigned a, unsigned b) const {
  // Asks the remembered selection, not the live one, which loses tracks while swap moves them.
  // Ascending order puts the selected tracks first.
  auto was = [this](Track* t) { return std::find(selected_.begin(), selected_.end(), t) != selected_.end(); };
  return was((*song_)[b]) && !was((*song_)[a]);
}

bool Track_SortImpl::compare_port(unsigned a, unsigned b) const {
  return (*song_)[a]->filter()->port() > (*song_)[b]->filter()->port();
}

bool Track_SortImpl::compare_channel(unsigned a, unsigned b) const {
  return (*song_)[a]->filter()->channel() > (*song_)[b]->filter()->channel();
}

bool Track_SortImpl::compare_size(unsigned a, unsigned b) const { return (*song_)[a]->size() > (*song_)[b]->size(); }

// ---- Parts of a track ----

Track_RemovePart::Track_RemovePart(Track* track, Part* part)
    : Command("remove part"), track_(track), part_(part), index_(0) {}

Track_RemovePart::Track_RemovePart(Track* track, unsigned index)
    : Command("remove part"), track_(track), part_(nullptr), index_(index) {}

// For a part on no track both pointers become null, and execute returns at its first test.
Track_RemovePart::Track_RemovePart(Part* part)
    : Command("remove part"), track_(part->parent()), part_(part->parent() ? part : nullptr), index_(0) {}

Track_RemovePart::~Track_RemovePart() = default;

void Track_RemovePart::executeImpl() {
  if (!track_) return;
  if (!part_) {
    if (index_ >= track_->size()) return;
    part_ = (*track_)[index_];
  } else {
    if (part_->parent() != track_) return;
    // After the first run part_ is set, so a redo comes through here and finds the part wherever
    // it now stands.
    index_ = track_->index(part_);
  }
  removed_ = track_->remove(part_);
}

void Track_RemovePart::undoImpl() {
  if (!removed_) return;
  track_->insert(std::move(removed_));
}

bool Track_Glue::valid(const Track* track, Clock time) {
  unsigned i = track->index(time);
  // The test for 0 must come first, since i - 1 below would wrap around.
  if (i == 0 || i >= track->size()) return false;
  // The two parts must touch exactly: 0 to 100 and 100 to 200 can be glued, 0 to 90 and 100 to 200
  // cannot.
  return (*track)[i]->start() <= time && (*track)[i - 1]->end() == (*track)[i]->start();
}

Track_Glue::Track_Glue(Track* track, Clock time)
    : Command("glue parts"), track_(track), valid_(valid(track, time)) {
  if (!valid_) return;
  index_ = track->index(time);
  // Since the parts touch, the start of the second is also the end the first must get back on
  // undo.
  oldEnd_ = (*track)[index_]->start();
}

Track_Glue::~Track_Glue() = default;

void Track_Glue::executeImpl() {
  if (!valid_) return;
  // The second part leaves before the first grows over its span, so they never overlap. Parts 0 to
  // 100 and 100 to 200 become one from 0 to 200; only the end moves, and nothing of the second
  // part is merged in.
  held_ = track_->remove(static_cast<unsigned long>(index_));
  (*track_)[index_ - 1]->setEnd(held_->end());
}

void Track_Glue::undoImpl() {
  if (!valid_) return;
  (*track_)[index_ - 1]->setEnd(oldEnd_);
  // The first part has shrunk again by now, which leaves the span free for the second.
  track_->insert(std::move(held_));
}

Track_Snip::Track_Snip(Track* track, Clock time) : Command("snip part"), track_(track), time_(time) {
  unsigned i = track->index(time);
  // The cut must fall strictly after the part's start, or nothing would be left in front of it.
  if (i >= track->size() || (*track)[i]->start() >= time) return;
  valid_ = true;
  part_ = (*track)[i];
  oldEnd_ = part_->end();
  offTrack_ = std::make_unique<Part>(*part_);
  // A plain pointer is kept because offTrack_ gives the copy away on execute, and undo needs it to
  // find the copy on the track.
  newPart_ = offTrack_.get();
  newPart_->setStart(time);
  // The copy must sound from the snip time on exactly what the snipped part would have played.
  Clock s = part_->start();
  Clock r = part_->repeat();
  // Finds the start of the repeat that the cut falls in. With start 0, repeat 300 and time 700, s
  // stops at 600 and the offset grows by 100. A repeat of 0 is left out, as the loop would never
  // end.
  if (r != 0)
    while (s + r <= time) s += r;
  newPart_->filter()->setOffset(part_->filter()->offset() + (time - s));
  Clock nr = newPart_->repeat();
  // Brings the offset below the repeat length: an old offset of 250 plus 100 gives 350, which
  // becomes 50 with a repeat of 300.
  if (r != 0)
    while (newPart_->filter()->offset() >= nr) newPart_->filter()->setOffset(newPart_->filter()->offset() - nr);
}

Track_Snip::~Track_Snip() = default;

void Track_Snip::executeImpl() {
  if (!valid_) return;
  // The part is shortened before its copy is inserted, and undo removes the copy before
  // lengthening it, so the two do not overlap on the track.
  part_->setEnd(time_);
  track_->insert(std::move(offTrack_));
}

void Track_Snip::undoImpl() {
  if (!valid_) return;
  offTrack_ = track_->remove(newPart_);
  part_->setEnd(oldEnd_);
}

Track_SetInfo::Track_SetInfo(Track* track, const std::string& title, const MidiFilter& filter,
                             const MidiParams& params, const DisplayParams& display)
    : Command("track info"), track_(track), title_(title), filter_(filter), params_(params), display_(display) {}

// Swaps the stored settings with the track's, so a second call undoes the first.
void Track_SetInfo::exchange() {
  MidiFilter f(*track_->filter());
  *track_->filter() = filter_;
  filter_ = f;
  MidiParams p(*track_->params());
  *track_->params() = params_;
  params_ = p;
  DisplayParams d(*track_->displayParams());
  *track_->displayParams() = display_;
  display_ = d;
}

void Track_SetInfo::executeImpl() {
  // The title is not part of the swap and needs its own saved copy; title_ stays unchanged for a
  // redo.
  oldTitle_ = track_->title();
  track_->setTitle(title_);
  exchange();
}

void Track_SetInfo::undoImpl() {
  track_->setTitle(oldTitle_);
  exchange();
}

}  // namespace Cmd
}  // namespace ZUZA
