/*
 * Links one watcher to a song and to its tracks, parts, phrases, event tracks, parameters and
 * filters, and folds their notices into a single flag. setSong moves the links from the old song
 * to the new one and lowers the flag; mark raises it. The insert and remove callbacks also add or
 * drop links as the song's contents change. attachToTrack and detachFromTrack, like the pair for
 * parts, must cover the same notifiers.
 */
#include "zuza/app/Modified.h"

#include "zuza/Mutex.h"

namespace ZUZA {
namespace App {

Modified::Modified(Song* song) { setSong(song); }

Modified::~Modified() { notifyDeleted(this); }

void Modified::mark() {
  if (modified_) return;
  // The flag goes up before the notice, so a listener that asks sees it set, and an edit it makes
  // in reply ends at the check above.
  modified_ = true;
  notify(&ModifiedListener::Modified_Altered, this);
}

void Modified::setModified(bool m) {
  if (m == modified_) return;
  modified_ = m;
  notify(&ModifiedListener::Modified_Altered, this);
}

// ---- What is followed ----

void Modified::attachToPart(Part* p) {
  Impl::LockGuard lock;
  Listener<PartListener>::attach(p);
  Listener<MidiParamsListener>::attach(p->params());
  Listener<MidiFilterListener>::attach(p->filter());
  Listener<DisplayParamsListener>::attach(p->displayParams());
}

void Modified::detachFromPart(Part* p) {
  Impl::LockGuard lock;
  Listener<PartListener>::detach(p);
  Listener<MidiParamsListener>::detach(p->params());
  Listener<MidiFilterListener>::detach(p->filter());
  Listener<DisplayParamsListener>::detach(p->displayParams());
}

void Modified::attachToTrack(Track* t) {
  // setSong already holds the lock when it gets here through follow, and attachToPart takes it
  // once more, so the lock must allow nesting within one thread.
  Impl::LockGuard lock;
  Listener<TrackListener>::attach(t);
  Listener<MidiParamsListener>::attach(t->params());
  Listener<MidiFilterListener>::attach(t->filter());
  for (unsigned i = 0; i < t->size(); ++i) attachToPart((*t)[i]);
}

void Modified::detachFromTrack(Track* t) {
  Impl::LockGuard lock;
  for (unsigned i = 0; i < t->size(); ++i) detachFromPart((*t)[i]);
  Listener<TrackListener>::detach(t);
  Listener<MidiParamsListener>::detach(t->params());
  Listener<MidiFilterListener>::detach(t->filter());
}

void Modified::follow(Song* s, bool on) {
  // Each listener base brings its own attach and detach, so the casts below pick the base that
  // fits the notifier.
  auto link = [on](auto* self, auto* n) {
    if (on)
      self->attach(n);
    else
      self->detach(n);
  };
  link(static_cast<Listener<SongListener>*>(this), s);
  link(static_cast<Listener<EventTrackListener<Flag> >*>(this), s->flagTrack());
  link(static_cast<Listener<EventTrackListener<TimeSig> >*>(this), s->timeSigTrack());
  link(static_cast<Listener<EventTrackListener<Tempo> >*>(this), s->tempoTrack());
  link(static_cast<Listener<PhraseListListener>*>(this), s->phraseList());
  for (unsigned i = 0; i < s->size(); ++i) {
    if (on)
      attachToTrack((*s)[i]);
    else
      detachFromTrack((*s)[i]);
  }
  PhraseList* list = s->phraseList();
  for (unsigned i = 0; i < list->size(); ++i) {
    link(static_cast<Listener<PhraseListener>*>(this), (*list)[i]);
    link(static_cast<Listener<DisplayParamsListener>*>(this), (*list)[i]->displayParams());
  }
}

void Modified::setSong(Song* song) {
  Impl::LockGuard lock;
  // The old links go first, so setting the same song again leaves one set of links and just lowers
  // the flag.
  if (song_) follow(song_, false);
  if (song) follow(song, true);
  song_ = song;
  setModified(false);
}

// ---- Changes that also change what is followed ----

void Modified::Song_TrackInserted(Song*, Track* t) {
  mark();
  attachToTrack(t);
}

void Modified::Song_TrackRemoved(Song*, Track* t, unsigned long) {
  mark();
  detachFromTrack(t);
}

void Modified::Track_PartInserted(Track*, Part* p) {
  mark();
  attachToPart(p);
}

void Modified::Track_PartRemoved(Track*, Part* p) {
  mark();
  detachFromPart(p);
}

void Modified::PhraseList_Inserted(PhraseList*, Phrase* p) {
  mark();
  Listener<PhraseListener>::attach(p);
}

void Modified::PhraseList_Removed(PhraseList*, Phrase* p) {
  mark();
  Listener<PhraseListener>::detach(p);
}

void Modified::Notifier_Deleted(Song* s) {
  // Otherwise the next setSong would call into a deleted song to detach from it. The flag keeps
  // its value.
  if (s == song_) song_ = nullptr;
}

}  // namespace App
}  // namespace ZUZA
