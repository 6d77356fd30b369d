// The phrase arithmetic, song searches and part-range removal of Util.h.
#include "zuza/Util.h"

#include "zuza/Part.h"
#include "zuza/Phrase.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/Playable.h"
#include "zuza/Song.h"
#include "zuza/Track.h"

#include "basics/QvSystemLog.h"

#include <memory>

namespace ZUZA {
namespace Util {

namespace {

// How far a part's offset moves when its start moves from `from` to `to`: a repeating part keeps
// its phase, so whole periods are taken out.
Clock songUtilStartShift(const Part* p, Clock from, Clock to) {
  Clock d = to - from;
  Clock r = p->repeat();
  if (r > 0)
    while (r < d) d -= r;
  return d;
}

// The part sounds the same material at the same times, only from a later start.
void songUtilMovePartStart(Part* p, Clock s) {
  Clock d = songUtilStartShift(p, p->start(), s);
  p->filter()->setOffset(p->filter()->offset() + d);
  p->setStart(s);
}

}  // namespace

void Phrase_Explode(Phrase* source, const std::string& baseName, int channelMask, bool insertParts, Song* song) {
  for (int c = 0; c < 16; ++c) {
    if (!((channelMask >> c) & 1)) continue;
    PhraseEdit edit(1024);
    for (unsigned i = 0; i < source->size(); ++i) {
      const MidiEvent& e = (*source)[i];
      unsigned s = e.data.status();
      if (s >= MidiCommand_NoteOn && s <= MidiCommand_PitchBend && e.data.channel() == c) edit.insert(e);
    }
    if (edit.size() == 0) continue;
    // The base name with the channel (1 to 16) when it is free; else the list chooses a fresh one.
    std::string title = baseName.empty() ? std::string() : baseName + " " + std::to_string(c + 1);
    if (!title.empty() && song->phraseList()->phrase(title)) title.clear();
    edit.createPhrase(song->phraseList(), title);
    if (insertParts) QvSystemLog::Warning(L"ZUZA: TODO insertParts in Phrase_Explode");
  }
}

void Phrase_Add(Phrase* a, Phrase* b, PhraseEdit* edit) {
  edit->reset(a);
  for (unsigned i = 0; i < b->size(); ++i) edit->insert((*b)[i]);
}

void Phrase_Subtract(Phrase* a, Phrase* b, PhraseEdit* edit) {
  edit->reset(a);
  for (unsigned i = 0; i < b->size(); ++i) {
    Clock t = (*b)[i].time;
    unsigned at = edit->index(t);
    if (at < edit->size() && (*edit)[at].time == t) edit->erase(static_cast<unsigned long>(at));
  }
}

void Phrase_Merge(const std::vector<Playable*>& playables, PhraseEdit* edit) {
  for (Playable* p : playables) {
    std::unique_ptr<PlayableIterator> it(p->iterator(0));
    for (; it->more(); ++*it) edit->insert(**it);
  }
  edit->tidy(-1);
}

void Song_ReplacePhrase(Song* song, Phrase* oldPhrase, Phrase* newPhrase) {
  for (unsigned t = 0; t < song->size(); ++t) {
    Track* track = (*song)[t];
    for (unsigned p = 0; p < track->size(); ++p)
      if ((*track)[p]->phrase() == oldPhrase) (*track)[p]->setPhrase(newPhrase);
  }
}

void Song_SearchForPhrase(Song* song, Phrase* phrase, std::vector<Part*>& parts) {
  for (unsigned t = 0; t < song->size(); ++t) {
    Track* track = (*song)[t];
    for (unsigned p = 0; p < track->size(); ++p)
      if ((*track)[p]->phrase() == phrase) parts.push_back((*track)[p]);
  }
}

void Track_RemoveParts(Track* track, Clock start, Clock end, std::vector<std::unique_ptr<Part>>* removed,
                       Clock& oldEnd, Clock& oldStart, std::unique_ptr<Part>& splitCopy) {
  oldEnd = -1;
  oldStart = -1;
  unsigned i = track->index(start);
  if (i >= track->size()) return;
  Part* p = (*track)[i];
  if (p->start() < start && p->end() > end) {
    // The range lies inside one part: it is split, its second half a copy that plays on from end.
    oldEnd = p->end();
    oldStart = -2;
    if (!splitCopy) {
      splitCopy = std::make_unique<Part>(*p);
      songUtilMovePartStart(splitCopy.get(), end);
    }
    p->setEnd(start);
    track->insert(std::move(splitCopy));
    return;
  }
  if (p->start() < start) {
    oldEnd = p->end();
    p->setEnd(start);
    ++i;
  }
  // A part that ends exactly at the range's end lies wholly inside it and leaves too.
  while (i < track->size() && (*track)[i]->end() <= end) {
    std::unique_ptr<Part> gone = track->remove(static_cast<unsigned long>(i));
    if (removed) removed->push_back(std::move(gone));
  }
  if (i < track->size() && (*track)[i]->start() < end) {
    oldStart = (*track)[i]->start();
    songUtilMovePartStart((*track)[i], end);
  }
}

void Track_RemoveParts(Track* track, Clock start, Clock end) {
  Clock oldEnd = -1, oldStart = -1;
  std::unique_ptr<Part> splitCopy;
  Track_RemoveParts(track, start, end, nullptr, oldEnd, oldStart, splitCopy);
}

void Track_UnremoveParts(Track* track, Clock start, Clock end, std::vector<std::unique_ptr<Part>>* removed,
                         Clock oldEnd, Clock oldStart, std::unique_ptr<Part>& splitCopy) {
  unsigned i = track->index(start);
  if (oldStart == -2) {
    if (i < track->size()) splitCopy = track->remove(static_cast<unsigned long>(i));  // kept for redo
    if (i > 0 && i - 1 < track->size()) (*track)[i - 1]->setEnd(oldEnd);
    return;
  }
  if (oldEnd != -1 && i > 0 && i - 1 < track->size()) (*track)[i - 1]->setEnd(oldEnd);
  if (oldStart != -1) {
    unsigned j = track->index(end);
    if (j < track->size()) {
      Part* p = (*track)[j];
      // Undo puts the part back as it was: its start and the offset its trimming added, or it
      // would play its material early by that amount.
      Clock d = songUtilStartShift(p, oldStart, end);
      p->setStart(oldStart);
      p->filter()->setOffset(p->filter()->offset() - d);
    }
  }
  if (removed) {
    for (std::unique_ptr<Part>& p : *removed) track->insert(std::move(p));
    removed->clear();
  }
}

}  // namespace Util
}  // namespace ZUZA
