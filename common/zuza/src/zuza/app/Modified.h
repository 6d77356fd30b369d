// Whether a song changed since it was last saved: one flag, set by the first change to anything
// in the song that is saved with it and told to listeners once per change of the flag.
#pragma once

#include "zuza/Song.h"

namespace ZUZA {
namespace App {

class Modified;

// What the modified watch tells its listeners: the song's modified state changed.
class ModifiedListener {
 public:
  typedef Modified notifier_type;
  virtual ~ModifiedListener() = default;
  virtual void Modified_Altered(Modified*) {}
};

// Follows the song and everything in it, including tracks, parts and phrases added later. Solo,
// repeat and a track's own display settings are not saved as edits and do not count.
class Modified : public Notifier<ModifiedListener>,
                 public Listener<SongListener>,
                 public Listener<TrackListener>,
                 public Listener<PartListener>,
                 public Listener<PhraseListListener>,
                 public Listener<MidiParamsListener>,
                 public Listener<DisplayParamsListener>,
                 public Listener<EventTrackListener<Flag> >,
                 public Listener<EventTrackListener<TimeSig> >,
                 public Listener<EventTrackListener<Tempo> >,
                 public Listener<MidiFilterListener>,
                 public Listener<PhraseListener> {
 public:
  explicit Modified(Song* song = nullptr);
  Modified(const Modified&) = delete;
  Modified& operator=(const Modified&) = delete;
  ~Modified() override;

  void setSong(Song* song);
  Song* song() const { return song_; }
  bool modified() const { return modified_; }
  void setModified(bool m);

  void attachToTrack(Track* t);
  void detachFromTrack(Track* t);
  void attachToPart(Part* p);
  void detachFromPart(Part* p);

  void Song_InfoAltered(Song*) override { mark(); }
  void Song_FromAltered(Song*, Clock) override { mark(); }
  void Song_ToAltered(Song*, Clock) override { mark(); }
  void Song_TrackInserted(Song*, Track* t) override;
  void Song_TrackRemoved(Song*, Track* t, unsigned long) override;
  void Track_TitleAltered(Track*) override { mark(); }
  void Track_PartInserted(Track*, Part* p) override;
  void Track_PartRemoved(Track*, Part* p) override;
  void Part_StartAltered(Part*, Clock) override { mark(); }
  void Part_EndAltered(Part*, Clock) override { mark(); }
  void Part_RepeatAltered(Part*, Clock) override { mark(); }
  void Part_PhraseAltered(Part*, Phrase*) override { mark(); }
  void PhraseList_Inserted(PhraseList*, Phrase* p) override;
  void PhraseList_Removed(PhraseList*, Phrase* p) override;
  void MidiParams_Altered(MidiParams*, int) override { mark(); }
  void DisplayParams_Altered(DisplayParams*) override { mark(); }
  void EventTrack_EventAltered(EventTrack<Flag>*, unsigned long) override { mark(); }
  void EventTrack_EventInserted(EventTrack<Flag>*, unsigned long) override { mark(); }
  void EventTrack_EventErased(EventTrack<Flag>*, unsigned long) override { mark(); }
  void EventTrack_EventAltered(EventTrack<TimeSig>*, unsigned long) override { mark(); }
  void EventTrack_EventInserted(EventTrack<TimeSig>*, unsigned long) override { mark(); }
  void EventTrack_EventErased(EventTrack<TimeSig>*, unsigned long) override { mark(); }
  void EventTrack_EventAltered(EventTrack<Tempo>*, unsigned long) override { mark(); }
  void EventTrack_EventInserted(EventTrack<Tempo>*, unsigned long) override { mark(); }
  void EventTrack_EventErased(EventTrack<Tempo>*, unsigned long) override { mark(); }
  void MidiFilter_Altered(MidiFilter*, int) override { mark(); }

  // Only the song's deletion needs an answer: the framework unlinks every other notifier itself.
  void Notifier_Deleted(Song* s) override;
  using Listener<TrackListener>::Notifier_Deleted;
  using Listener<PartListener>::Notifier_Deleted;
  using Listener<PhraseListListener>::Notifier_Deleted;
  using Listener<MidiParamsListener>::Notifier_Deleted;
  using Listener<DisplayParamsListener>::Notifier_Deleted;
  using Listener<EventTrackListener<Flag> >::Notifier_Deleted;
  using Listener<EventTrackListener<TimeSig> >::Notifier_Deleted;
  using Listener<EventTrackListener<Tempo> >::Notifier_Deleted;
  using Listener<MidiFilterListener>::Notifier_Deleted;
  using Listener<PhraseListener>::Notifier_Deleted;

 private:
  void mark();
  void follow(Song* s, bool on);

  Song* song_ = nullptr;
  bool modified_ = false;
};

}  // namespace App
}  // namespace ZUZA
