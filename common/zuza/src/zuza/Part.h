// A part places a phrase on a track from a start to an end, optionally repeating it, through its
// own MIDI filter and parameters. The track owns its parts and keeps them ordered without overlap.
#pragma once

#include "zuza/DisplayParams.h"
#include "zuza/MidiFilter.h"
#include "zuza/MidiParams.h"
#include "zuza/Phrase.h"

namespace ZUZA {

class Part;
class Track;

// What a part tells its track and editors: its times, repeat, phrase or settings changed.
class PartListener {
 public:
  typedef Part notifier_type;
  virtual ~PartListener() = default;
  virtual void Part_StartAltered(Part*, Clock) {}
  virtual void Part_EndAltered(Part*, Clock) {}
  virtual void Part_RepeatAltered(Part*, Clock) {}
  virtual void Part_PhraseAltered(Part*, Phrase*) {}
  virtual void Part_Reparented(Part*) {}
  virtual void Part_MidiFilterAltered(Part*, int) {}
  virtual void Part_MidiParamsAltered(Part*, int) {}
  virtual void Part_DisplayParamsAltered(Part*) {}
};

// A phrase placed on a track from a start to an end, repeated or not, through its own filter and settings.
class Part : public Playable,
             public Listener<PhraseListener>,
             public Listener<MidiFilterListener>,
             public Listener<MidiParamsListener>,
             public Listener<DisplayParamsListener>,
             public Serializable,
             public Notifier<PartListener> {
 public:
  Part();
  // Code 4 when the end is before the start.
  Part(Clock start, Clock end);
  // Copies times, phrase and settings; the copy is in no track.
  Part(const Part& o);
  Part& operator=(const Part&) = delete;
  ~Part() override;

  Clock start() const { return start_; }
  Clock end() const { return end_; }
  Clock repeat() const { return repeat_; }
  Phrase* phrase() const { return phrase_; }
  Track* parent() const { return parent_; }
  MidiFilter* filter() { return &filter_; }
  MidiParams* params() { return &params_; }
  DisplayParams* displayParams() { return &display_; }
  const MidiFilter* filter() const { return &filter_; }
  const MidiParams* params() const { return &params_; }
  const DisplayParams* displayParams() const { return &display_; }

  Clock lastClock() const override { return end_; }
  // Part-relative: parameter messages, then the phrase, with times from the part's start.
  std::unique_ptr<PlayableIterator> iterator(Clock c) override;

  // In a track the track checks the new times; a refusal restores the part and passes on.
  void setStart(Clock c);
  void setEnd(Clock c);
  void setStartEnd(Clock s, Clock e);
  void setRepeat(Clock r);
  // Code 5 for a phrase that is in no phrase list.
  void setPhrase(Phrase* p);
  void setParentTrack(Track* t);

  // A part hears the deletion of its phrase only; the other notifiers' deletions keep the default.
  using Listener<MidiFilterListener>::Notifier_Deleted;
  using Listener<MidiParamsListener>::Notifier_Deleted;
  using Listener<DisplayParamsListener>::Notifier_Deleted;
  void Notifier_Deleted(Phrase* p) override;
  void Phrase_Reparented(Phrase* p) override;
  void MidiFilter_Altered(MidiFilter*, int what) override;
  void MidiParams_Altered(MidiParams*, int what) override;
  void DisplayParams_Altered(DisplayParams*) override;

  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  void listenToOwn();
  void dropPhrase();
  void moveInTrack(Clock s, Clock e);
  void loadPhrase(const std::string& title);

  Clock start_ = 0;
  Clock end_ = 96;
  Clock repeat_ = 0;
  Phrase* phrase_ = nullptr;
  MidiFilter filter_;
  MidiParams params_;
  DisplayParams display_;
  Track* parent_ = nullptr;
  Song* loadingSong_ = nullptr;
  bool moving_ = false;
};

}  // namespace ZUZA
