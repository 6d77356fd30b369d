// A phrase: a titled, finished list of events that parts place on tracks; made only by an edit
// buffer and never changed after.
#pragma once

#include "zuza/DisplayParams.h"
#include "zuza/MidiData.h"

#include <string>

namespace ZUZA {

class Phrase;
class PhraseList;

// What a phrase tells the parts that play it: its title, list or display parameters changed.
class PhraseListener {
 public:
  typedef Phrase notifier_type;
  virtual ~PhraseListener() = default;
  virtual void Phrase_TitleAltered(Phrase*) {}
  virtual void Phrase_Reparented(Phrase*) {}
  virtual void Phrase_DisplayParamsAltered(Phrase*) {}
};

// A titled, finished list of events that parts play; the song's phrase list owns it.
class Phrase : public MidiData,
               public Serializable,
               public Listener<DisplayParamsListener>,
               public Notifier<PhraseListener> {
 public:
  ~Phrase() override;

  const std::string& title() const { return title_; }
  DisplayParams* displayParams() { return &display_; }
  const DisplayParams* displayParams() const { return &display_; }
  PhraseList* parent() const { return parent_; }

  // Code 6 when the phrase's list already holds the title (its own included).
  void setTitle(const std::string& t);
  // For the list only.
  void setParent(PhraseList* list);

  void DisplayParams_Altered(DisplayParams*) override;
  void save(std::ostream& out, int i) const override;

  // The text of one event line, as the phrase block writes it.
  static std::string eventLine(const MidiEvent& e);

 private:
  friend class PhraseEdit;
  explicit Phrase(int reserve);

  std::string title_;
  DisplayParams display_;
  PhraseList* parent_ = nullptr;
};

}  // namespace ZUZA
