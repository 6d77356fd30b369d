/*
 * Changes parts, phrases and flags in place and remembers enough to change them back. A part or
 * phrase that a command takes off its track or list moves into a unique_ptr member, and the
 * opposite step moves it out again, so the same object returns and raw pointers to it stay good.
 * Execute saves the old values just before it overwrites them. Where a step can be refused midway,
 * the catch blocks restore the earlier state and rethrow, which keeps the command from being
 * marked done.
 */
#include "zuza/cmd/PartCommands.h"

#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Util.h"

namespace ZUZA {
namespace Cmd {

// ---- Flags ----

FlagTrack_Add::FlagTrack_Add(FlagTrack* track, const Event<Flag>& flag)
    : Command("add flag"), track_(track), flag_(flag) {}

void FlagTrack_Add::executeImpl() {
  unsigned at = track_->index(flag_.time);
  // The flag already at this time has to be copied before the insert replaces it.
  overwrote_ = at < track_->size() && (*track_)[at].time == flag_.time;
  if (overwrote_) overwritten_ = (*track_)[at];
  index_ = track_->insert(flag_);
}

void FlagTrack_Add::undoImpl() {
  if (overwrote_)
    track_->insert(overwritten_);
  else
    track_->erase(index_);
}

// ---- Part_Move ----

Part_Move::Part_Move(int action, Part* part, Track* track, Clock start, Clock end)
    : Command(prvTitle(part->parent() != nullptr, part->parent() == track, end != -1)),
      part_(part),
      track_(track),
      oldTrack_(part->parent()),
      newStart_(start),
      oldStart_(part->start()),
      newEnd_(end),
      oldEnd_(part->end()),
      action_(action) {
  // -1 stands for a time not given. Without an end the part keeps its length: a part from 100 to
  // 200 moved to start 300 gets 200 + 300 - 100 = 400 as its end.
  if (newStart_ == -1) newStart_ = oldStart_;
  if (newEnd_ == -1) newEnd_ = oldEnd_ + newStart_ - oldStart_;
  // A loose part given without its ownership: the command has no right to hand it to a track.
  valid_ = track_ != nullptr && newStart_ >= 0 && oldTrack_ != nullptr;
}

Part_Move::Part_Move(int action, std::unique_ptr<Part> part, Track* track, Clock start, Clock end)
    : Part_Move(action, part.get(), track, start, end) {
  held_ = std::move(part);
  // The other constructor has just set valid_ to false for a part without a track; here that is
  // the very condition required.
  valid_ = track_ != nullptr && newStart_ >= 0 && oldTrack_ == nullptr;
}

// Whatever is off the song then is held by the command and goes with it.
Part_Move::~Part_Move() = default;

std::string Part_Move::prvTitle(bool hasTrack, bool sameTrack, bool newEnd) {
  if (!hasTrack) return "insert part";
  if (sameTrack && newEnd) return "resize part";
  return "move part";
}

// Does nothing when the part is on no track, since held_ then has it already. That lets the
// failure path call this however far the move got.
void Part_Move::takeOff() {
  if (Track* t = part_->parent()) held_ = t->remove(part_);
}

// The times change only while the part is off its track, so the old track never holds it at the
// new ones.
void Part_Move::removeAndSetPart() {
  if (oldTrack_) held_ = oldTrack_->remove(part_);
  part_->setStartEnd(newStart_, newEnd_);
}

void Part_Move::unsetAndReinsertPart() {
  takeOff();
  part_->setStartEnd(oldStart_, oldEnd_);
  if (oldTrack_) oldTrack_->insert(std::move(held_));
}

void Part_Move::executeImpl() {
  if (!valid_) return;
  try {
    removeAndSetPart();
    if (action_ == 1) {
      // The part is off its old track by now, so when that is also the destination, clearing the
      // span cannot take the moved part itself.
      Util::Track_RemoveParts(track_, part_->start(), part_->end(), &removed_, clippedEnd_, clippedStart_, splitCopy_);
      try {
        track_->insert(std::move(held_));
      } catch (const Error&) {
        // The destination gets its parts back first, while the part still has the new times that
        // name the cleared span; the outer catch then resets them.
        Util::Track_UnremoveParts(track_, part_->start(), part_->end(), &removed_, clippedEnd_, clippedStart_,
                                  splitCopy_);
        throw;
      }
    } else if (action_ == 0) {
      track_->insert(std::move(held_));
    }
  } catch (const Error&) {
    // Off its old track and refused by the new one, the part goes back where it was.
    unsetAndReinsertPart();
    throw;
  }
}

void Part_Move::undoImpl() {
  if (!valid_) return;
  if (action_ == 1) {
    takeOff();
    // Must come before the old times are restored, because the part's present start and end tell
    // which span was cleared.
    Util::Track_UnremoveParts(track_, part_->start(), part_->end(), &removed_, clippedEnd_, clippedStart_, splitCopy_);
  } else if (action_ == 0) {
    takeOff();
  }
  unsetAndReinsertPart();
}

// ---- Part settings ----

Part_SetPhrase::Part_SetPhrase(Part* part, Phrase* phrase) : Command("set phrase"), part_(part), phrase_(phrase) {}

void Part_SetPhrase::executeImpl() {
  oldPhrase_ = part_->phrase();
  part_->setPhrase(phrase_);
}

void Part_SetPhrase::undoImpl() { part_->setPhrase(oldPhrase_); }

Part_SetInfo::Part_SetInfo(Part* part, Phrase* phrase, Clock repeat, const MidiFilter& filter,
                           const MidiParams& params, const DisplayParams& display)
    : Command("set part info"),
      part_(part),
      phrase_(phrase),
      repeat_(repeat),
      filter_(filter),
      params_(params),
      display_(display) {}

// Swaps the part's settings with the stored ones. A second call swaps them back, which is why
// execute and undo share it.
void Part_SetInfo::exchange() {
  MidiFilter f(*part_->filter());
  *part_->filter() = filter_;
  filter_ = f;
  MidiParams p(*part_->params());
  *part_->params() = params_;
  params_ = p;
  DisplayParams d(*part_->displayParams());
  *part_->displayParams() = display_;
  display_ = d;
}

void Part_SetInfo::executeImpl() {
  oldPhrase_ = part_->phrase();
  oldRepeat_ = part_->repeat();
  part_->setPhrase(phrase_);
  part_->setRepeat(repeat_);
  exchange();
}

void Part_SetInfo::undoImpl() {
  part_->setPhrase(oldPhrase_);
  part_->setRepeat(oldRepeat_);
  exchange();
}

// ---- Phrases ----

Phrase_Create::Phrase_Create(PhraseList* list, PhraseEdit* edit, const std::string& title)
    : Command("create phrase"), list_(list), edit_(edit), title_(title) {
  if (!title.empty() && list->phrase(title)) throw PhraseListError(PhraseNameExists);
}

Phrase_Create::~Phrase_Create() = default;

void Phrase_Create::executeImpl() {
  // A phrase made by an earlier run is listed again rather than made anew, so its address does not
  // change.
  if (phrase_) {
    list_->insert(std::move(unlisted_));
  } else {
    phrase_ = edit_->createPhrase(list_, title_);
  }
}

void Phrase_Create::undoImpl() {
  unlisted_ = list_->remove(phrase_);
}

Phrase_Erase::Phrase_Erase(Phrase* phrase, Song* song) : Command("erase phrase"), phrase_(phrase), song_(song) {}

Phrase_Erase::~Phrase_Erase() = default;

void Phrase_Erase::executeImpl() {
  if (!phrase_) return;
  if (song_) {
    // A phrase outside this song's list turns the command into a no-op for good: with phrase_
    // null, later runs and undo return at once.
    if (phrase_->parent() != song_->phraseList()) {
      phrase_ = nullptr;
      return;
    }
    // The search runs before the remove, and a redo reuses its result.
    if (!searched_) {
      Util::Song_SearchForPhrase(song_, phrase_, parts_);
      searched_ = true;
    }
  }
  // Without a song the list is still remembered, so undo can put the phrase back.
  list_ = phrase_->parent();
  if (list_) erased_ = list_->remove(phrase_);
}

void Phrase_Erase::undoImpl() {
  if (!phrase_) return;
  // A phrase that was in no list is nobody's to take: the command never held it.
  if (!list_) return;
  // The phrase is back in the list before any part is pointed at it.
  list_->insert(std::move(erased_));
  for (Part* p : parts_) p->setPhrase(phrase_);
}

Phrase_Replace::Phrase_Replace(Phrase* newPhrase, Phrase* oldPhrase, Song* song)
    : Command("replace phrase"), newPhrase_(newPhrase), oldPhrase_(oldPhrase), edit_(nullptr), song_(song) {
  // The parts are gathered at construction, so one that takes up the old phrase between then and
  // execute is not switched.
  Util::Song_SearchForPhrase(song_, oldPhrase_, parts_);
}

Phrase_Replace::Phrase_Replace(Phrase* oldPhrase, PhraseEdit* edit, Song* song, const std::string& title)
    : Command("replace phrase"), newPhrase_(nullptr), oldPhrase_(oldPhrase), edit_(edit), song_(song), title_(title) {
  Util::Song_SearchForPhrase(song_, oldPhrase_, parts_);
}

// Without an edit buffer both phrases stay in the list and unlisted_ holds none.
Phrase_Replace::~Phrase_Replace() = default;

void Phrase_Replace::setOnParts(Phrase* p) {
  for (Part* part : parts_) part->setPhrase(p);
}

void Phrase_Replace::executeImpl() {
  if (edit_) {
    PhraseList* list = song_->phraseList();
    // The old phrase leaves first because the new one may need its title: with title_ empty, the
    // new phrase is made under the old one's name.
    std::unique_ptr<Phrase> old = list->remove(oldPhrase_);
    try {
      if (newPhrase_)
        list->insert(std::move(unlisted_));
      else
        newPhrase_ = edit_->createPhrase(list, title_.empty() ? oldPhrase_->title() : title_);
    } catch (const Error&) {
      // A title already taken must not cost the user the old phrase.
      if (old) list->insert(std::move(old));
      setOnParts(oldPhrase_);
      throw;
    }
    unlisted_ = std::move(old);
  }
  setOnParts(newPhrase_);
}

void Phrase_Replace::undoImpl() {
  if (edit_) {
    PhraseList* list = song_->phraseList();
    // The new phrase leaves before the old one enters, as both may have the same title. The one
    // slot unlisted_ then changes from the old phrase to the new.
    std::unique_ptr<Phrase> made = list->remove(newPhrase_);
    if (unlisted_) list->insert(std::move(unlisted_));
    unlisted_ = std::move(made);
  }
  setOnParts(oldPhrase_);
}

Phrase_SetInfo::Phrase_SetInfo(Phrase* phrase, const std::string& title, const DisplayParams& display)
    : Command("phrase info"), phrase_(phrase), title_(title), display_(display) {
  PhraseList* list = phrase->parent();
  if (!list) throw PhraseListError(PartNotInPhraseList);
  // An unchanged title is stored as empty, which execute and undo read as leaving the title alone.
  // Without this the lookup below would find the phrase itself and throw.
  if (title_ == phrase->title()) {
    title_.clear();
  } else if (!title_.empty() && list->phrase(title_)) {
    throw PhraseListError(PhraseNameExists);
  }
}

void Phrase_SetInfo::executeImpl() {
  oldTitle_ = phrase_->title();
  if (!title_.empty()) phrase_->setTitle(title_);
  // Swapped as in Part_SetInfo, so display_ holds the old parameters until undo swaps them back.
  DisplayParams d(*phrase_->displayParams());
  *phrase_->displayParams() = display_;
  display_ = d;
}

void Phrase_SetInfo::undoImpl() {
  if (!title_.empty()) phrase_->setTitle(oldTitle_);
  DisplayParams d(*phrase_->displayParams());
  *phrase_->displayParams() = display_;
  display_ = d;
}

}  // namespace Cmd
}  // namespace ZUZA
