// The song restructured for editing (see the header).
//
// Sections:
// ---- Comparing and replacing phrases ----
// ---- One track ----
// ---- Folding and merging parts ----
// ---- The whole song ----
#include "zuza/util/Demidify.h"

#include "zuza/PhraseEdit.h"
#include "zuza/Progress.h"
#include "zuza/Song.h"

#include <algorithm>
#include <memory>
#include <ostream>

namespace ZUZA {
namespace Util {

// ---- Comparing and replacing phrases ----

namespace {

// The same events, not only the same times: two bars of one rhythm with other notes must not
// share a phrase, or the song would play the wrong notes.
bool identical(Playable* a, Playable* b) {
  // Both sides are walked in step and the loop stops with the shorter one, so the last test keeps
  // a phrase that is only the beginning of the other from counting as the same.
  std::unique_ptr<PlayableIterator> i(a->iterator(0)), j(b->iterator(0));
  for (; i->more() && j->more(); ++*i, ++*j) {
    const MidiEvent &x = **i, &y = **j;
    if (x.time != y.time || !x.data.sameMessage(y.data)) return false;
    if (x.data.isNoteOn() && x.offTime != y.offTime) return false;
  }
  return !i->more() && !j->more();
}

void replacePhraseInParts(Song* song, Phrase* oldPhrase, Phrase* newPhrase) {
  for (unsigned t = 0; t < song->size(); ++t) {
    Track* track = (*song)[t];
    for (unsigned p = 0; p < track->size(); ++p)
      if ((*track)[p]->phrase() == oldPhrase) (*track)[p]->setPhrase(newPhrase);
  }
}

// The parts are repointed before oldPhrase leaves the list, and its title is copied while it can
// still be read. Callers must go on with newPhrase, which takes over the title.
void replacePhrase(Song* song, Phrase* oldPhrase, Phrase* newPhrase) {
  replacePhraseInParts(song, oldPhrase, newPhrase);
  std::string title = oldPhrase->title();
  song->phraseList()->erase(oldPhrase);
  newPhrase->setTitle(title);
}

// The event relative to a window start, its note-off too.
MidiEvent demidifyShifted(const MidiEvent& e, Clock start) {
  // A negative start moves the event later, which matchParts uses: an event at 10 with start -384
  // lands at 394, while breakUp turns 500 with start 384 into 116.
  MidiEvent s = e;
  s.time -= start;
  if (s.data.isNoteOn()) s.offTime -= start;
  return s;
}

}  // namespace

// The minimum also keeps partSize_ above zero, which breakUp needs for its modulo and for its
// window to move on.
Demidify::Demidify(bool compactParts, bool pullTrackParams, Clock partSize, bool aggressive, Progress* progress,
                   int verbose, std::ostream& out)
    : compactParts_(compactParts),
      pullTrackParams_(pullTrackParams),
      partSize_(std::max<Clock>(partSize, 96)),
      aggressive_(aggressive),
      progress_(progress),
      verbose_(verbose),
      out_(out) {
  if (progress_) progress_->setRange(0, 100);
}

void Demidify::report(int position) {
  if (progress_) progress_->reportPosition(position);
}

// ---- One track ----

Phrase* Demidify::pullTrackParams(Song* song, Track* track, Phrase* p) {
  if (verbose_ >= 2) out_ << "    |    +- Pulling Track parameters.\n";
  PhraseEdit edit(1024);
  edit.reset(p);
  bool culled = false;
  for (unsigned long i = 0; i < edit.size();) {
    const MidiEvent e = edit[static_cast<unsigned>(i)];
    bool take = true;
    if (e.data.status() == MidiCommand_ControlChange) {
      MidiParams* mp = track->params();
      switch (e.data.data1()) {
        case 0: mp->setBankMSB(static_cast<int>(e.data.data2())); break;
        case 10: mp->setPan(static_cast<int>(e.data.data2())); break;
        case 32: mp->setBankLSB(static_cast<int>(e.data.data2())); break;
        case 91: mp->setReverb(static_cast<int>(e.data.data2())); break;
        case 93: mp->setChorus(static_cast<int>(e.data.data2())); break;
        default: take = false;
      }
    } else if (e.data.status() == MidiCommand_ProgramChange) {
      // A program change also sets the filter's channel and port. A later setting before the first
      // note overwrites an earlier one.
      track->params()->setProgram(static_cast<int>(e.data.data1()));
      track->filter()->setChannel(e.data.channel());
      track->filter()->setPort(e.data.port);
    } else {
      take = false;
    }
    if (take) {
      // After an erase the next event sits at index i, so i stays; stepping on would skip it.
      edit.erase(i);
      culled = true;
    } else {
      ++i;
    }
    if (e.data.isNoteOn()) break;
  }
  if (culled) {
    if (verbose_ >= 2) out_ << "    |    |    |\n    |    |    +- Culled some Track information\n";
    Phrase* pulled = edit.createPhrase(song->phraseList());
    replacePhrase(song, p, pulled);
    return pulled;
  }
  return p;
}

unsigned Demidify::breakUp(Song* song, Track* track, Phrase* p, int base, int step) {
  if (verbose_ >= 2) out_ << "    |    +- Breaking up Phrase\n";
  Clock end = 0;
  for (unsigned i = 0; i < p->size(); ++i) {
    end = std::max(end, (*p)[i].time);
    if ((*p)[i].data.isNoteOn()) end = std::max(end, (*p)[i].offTime);
  }
  // Windows lie on multiples of partSize_, not on the first event: with a size of 384 and a first
  // event at 1000, start is 1000 - 232 = 768.
  Clock start = (*p)[0].time - (*p)[0].time % partSize_;
  unsigned next = 0, made = 0;
  while (start < end && next < p->size()) {
    report(base + static_cast<int>(static_cast<long long>(step) * next / p->size()));
    PhraseEdit window(1024);
    unsigned caught = 0;
    // Times become relative to the window's start, so that the same bar at another place compares
    // as identical. A note keeps its full length even when it ends past the window.
    for (; next < p->size() && (*p)[next].time < start + partSize_; ++next, ++caught)
      window.insert(demidifyShifted((*p)[next], start));
    if (caught) {
      if (verbose_ >= 3)
        out_ << "    |    |    +- Created Phrase between " << start << "-" << start + window[window.size() - 1].time
             << " with " << caught << " events\n";
      Phrase* use = nullptr;
      PhraseList* list = song->phraseList();
      // The source phrase p is passed over because disectPhrase erases it at the end, and a part
      // sharing it would be left with an erased phrase. Pieces of earlier tracks can be shared
      // too.
      for (unsigned k = 0; k < list->size() && !use; ++k)
        if ((*list)[k] != p && identical((*list)[k], &window)) use = (*list)[k];
      if (!use) use = window.createPhrase(list);
      Part* part = track->insert(start, start + partSize_);
      part->setPhrase(use);
      ++made;
    } else if (verbose_ >= 3) {
      out_ << "    |    |    +- No Phrase at " << start << "\n";
    }
    start += partSize_;
  }
  return made;
}

// Replaces the track's first part by many: its settings are pulled, the part is removed, breakUp
// inserts the pieces, and folding and merging then work on those. The long phrase is erased last,
// since breakUp reads from it throughout.
void Demidify::disectPhrase(Song* song, unsigned trackIndex, int base, int step) {
  Track* track = (*song)[trackIndex];
  if (track->size() == 0 || !(*track)[0]->phrase()) return;
  Phrase* p = (*track)[0]->phrase();
  if (verbose_ >= 2)
    out_ << "    |    +- Disecting Phrase '" << p->title() << "' which has " << p->size() << " events and is in Track "
         << trackIndex << ".\n";

  if (pullTrackParams_ && p->size()) p = pullTrackParams(song, track, p);

  if (verbose_ >= 2) out_ << "    |    +- Removing original Part\n";
  track->remove(0ul).reset();
  if (p->size() == 0) return;

  unsigned made = breakUp(song, track, p, base, step);
  if (verbose_ >= 2) out_ << "    |    |    |    +- split into " << made << " Parts\n";
  if (compactParts_) {
    if (verbose_ >= 2) out_ << "    |    +- Reducing repeated Parts\n";
    reduceParts(song, trackIndex);
  }
  if (aggressive_) {
    if (verbose_ >= 2) out_ << "    |    +- Extending Parts/Phrases (there are " << track->size() << " Parts)\n";
    // A successful match leaves i in place, so the merged part is tried with its new neighbour and
    // pieces can grow over several rounds. Each success removes at least one part, so the loop
    // ends.
    for (unsigned i = 0; i + 4 < track->size();)
      if (matchParts(song, trackIndex, i) == 0) ++i;
    if (compactParts_) reduceParts(song, trackIndex);
  }
  if (verbose_ >= 2) out_ << "    |    +- Removing original Phrase\n";
  song->phraseList()->erase(p);
  if (verbose_ >= 2) out_ << "    |    +- Phrase disection done\n";
}

// ---- Folding and merging parts ----

void Demidify::reduceParts(Song* song, unsigned trackIndex) {
  // The index stays after a fold, so one part swallows a whole run: four alike parts of 384 from
  // time 0 become one part from 0 to 1536 with repeat 384.
  Track* track = (*song)[trackIndex];
  if (verbose_ >= 2) out_ << "    |    |    +- Trying to compact Parts (there are " << track->size() << ")...\n";
  int count = 0;
  for (unsigned i = 0; i + 1 < track->size();) {
    Part* a = (*track)[i];
    Part* b = (*track)[i + 1];
    const std::string ta = a->phrase() ? a->phrase()->title() : std::string();
    const std::string tb = b->phrase() ? b->phrase()->title() : std::string();
    if (ta != tb) {
      ++i;
      continue;
    }
    // A part that already repeats takes in b only when b starts a whole number of repeats after it
    // and is no longer than one. With a at 0 and a repeat of 384, b at 768 passes, while b at 800
    // gives s = 768 and is left alone.
    if (a->repeat()) {
      const Clock r = a->repeat();
      const Clock s = a->start() + (b->start() - a->start()) / r * r;
      if (b->start() != s || b->end() - b->start() > r) {
        ++i;
        continue;
      }
    } else {
      a->setRepeat(b->start() - a->start());
    }
    // The end of b is read before b is removed, and a is extended only afterwards, so the two
    // don't overlap on the track.
    const Clock bEnd = b->end();
    track->remove(b).reset();
    a->setEnd(bEnd);
    ++count;
  }
  if (verbose_ >= 2) out_ << "    |    |    |    +- compacted " << count << " Parts\n";
}

// Merges the pair at i wherever it occurs on the track and returns how many pairs were merged.
// Parts A B A B C with i = 0 become M M C and give 2, M being one shared phrase.
int Demidify::matchParts(Song* song, unsigned trackIndex, unsigned i) {
  Track* track = (*song)[trackIndex];
  if (i + 1 >= track->size()) return 0;
  Part* a = (*track)[i];
  Part* b = (*track)[i + 1];
  Phrase* pa = a->phrase();
  Phrase* pb = b->phrase();
  const Clock gap = b->start() - a->start();
  if (a->repeat() || b->repeat() || !pa || !pb) return 0;
  auto matches = [&](unsigned k) {
    Part* x = (*track)[k];
    Part* y = (*track)[k + 1];
    return x->phrase() == pa && y->phrase() == pb && !x->repeat() && !y->repeat() && y->start() - x->start() == gap;
  };
  bool any = false;
  // The search starts two parts on, so the second pair has no part in common with the first. A
  // pair found only once is left alone, as merging it would share nothing.
  for (unsigned k = i + 2; k + 1 < track->size() && !any; ++k) any = matches(k);
  if (!any) return 0;
  PhraseEdit edit(1024);
  for (unsigned e = 0; e < pa->size(); ++e) edit.insert((*pa)[e]);
  for (unsigned e = 0; e < pb->size(); ++e) edit.insert(demidifyShifted((*pb)[e], -gap));
  Phrase* merged = edit.createPhrase(song->phraseList());
  int count = 0;
  // Starting at 0 also catches pairs before i. A merged part no longer holds pa, so it can't match
  // a second time.
  for (unsigned k = 0; k + 1 < track->size(); ++k) {
    if (!matches(k)) continue;
    Part* x = (*track)[k];
    Part* y = (*track)[k + 1];
    const Clock yEnd = y->end();
    track->remove(y).reset();
    x->setEnd(yEnd);
    x->setPhrase(merged);
    ++count;
  }
  return count;
}

// ---- The whole song ----

void Demidify::go(Song* song) {
  if (verbose_ >= 1) out_ << "Demidify\n    |\n";
  if (verbose_ >= 2)
    out_ << "    +- Parameters:\n"
         << "    |     +- compactParts:    " << compactParts_ << "\n"
         << "    |     +- pullTrackParams: " << pullTrackParams_ << "\n"
         << "    |     +- partSize:        " << partSize_ << "\n"
         << "    |     +- aggressive:      " << aggressive_ << "\n"
         << "    |\n";
  report(0);
  unsigned t = 0;
  try {
    if (song->size()) {
      // With three tracks step is 26 and the positions are 10, 36 and 62; with more than 80 tracks
      // it is 0 and the position stays at 10.
      const int step = 80 / static_cast<int>(song->size());
      int position = 10;
      for (; t < song->size(); ++t, position += step) {
        report(position);
        if ((*song)[t]->size() == 0) continue;
        if (verbose_ >= 1) out_ << "    +- Disecting track " << t << "\n    |    |\n";
        disectPhrase(song, t, position, step);
        if (verbose_ >= 1) out_ << "    |\n";
      }
    }
  } catch (const Error& e) {
    throw DemidifyError(e.code, std::string("Demidify stopped at track ") + std::to_string(t) + ": " + e.what() +
                                    "; the song is left partly restructured.");
  }
  report(90);
  if (verbose_ >= 1) out_ << "    +- Looking for identical Phrases\n";
  // breakUp already shares pieces as it makes them, but matchParts creates its merged phrases
  // without such a search, so equal ones can remain.
  PhraseList* list = song->phraseList();
  int removed = 0;
  for (unsigned i = 0; i < list->size(); ++i)
    for (unsigned j = i + 1; j < list->size(); ++j)
      if (identical((*list)[i], (*list)[j])) {
        // Parts move to the later phrase, so chains end at the last copy: with A, B and C alike,
        // A's parts go to B and then, with B's own, to C.
        replacePhraseInParts(song, (*list)[i], (*list)[j]);
        ++removed;
      }
  if (verbose_ >= 2) out_ << "    |    +- Removed " << removed << " Phrases\n";
  if (verbose_ >= 1) out_ << "    |\n    +- Demidify complete\n\n";
}

}  // namespace Util
}  // namespace ZUZA
