// The edit buffer: the one place where events are edited. Events go in one by one in time order,
// are selected, erased and shifted, then tidied into notes that carry their own note-off, and
// made into a phrase.
#pragma once

#include "zuza/MidiData.h"

#include <string>
#include <vector>

namespace ZUZA {

class PhraseEdit;
class Phrase;
class PhraseList;

// What an edit buffer tells its editors: it was reset or tidied, or an event came, went or changed.
class PhraseEditListener : public MidiDataListener {
 public:
  typedef PhraseEdit notifier_type;
  virtual void PhraseEdit_Reset(PhraseEdit*) {}
  virtual void PhraseEdit_Tidied(PhraseEdit*) {}
  virtual void PhraseEdit_Inserted(PhraseEdit*, unsigned long) {}
  virtual void PhraseEdit_Erased(PhraseEdit*, unsigned long) {}
  virtual void PhraseEdit_Selection(PhraseEdit*, unsigned long, bool) {}
  virtual void PhraseEdit_Modified(PhraseEdit*, bool) {}
};

// An editable list of events, turned into a phrase once it is finished.
class PhraseEdit : public MidiData, public Notifier<PhraseEditListener> {
 public:
  explicit PhraseEdit(int reserve = 1024);
  ~PhraseEdit() override;

  // After the events of equal time already stored; status 0 is ignored.
  void insert(const MidiEvent& e);
  // The same as inserting each in turn, in time linear in the events whatever their order: a
  // reader whose events come out of order gathers them and hands them over at once.
  void insert(std::vector<MidiEvent> events);
  // The first stored event of the same time and message.
  void erase(const MidiEvent& e);
  void erase(unsigned long index);
  void eraseSelection();

  void select(unsigned long index);
  void deselect(unsigned long index);
  void selectRange(unsigned long from, unsigned long to);
  void invertSelection();
  void clearSelection();
  void updateSelectionInfo();
  bool isSelection() const { return selection_; }
  unsigned long firstSelectionIndex() const { return firstSel_; }
  unsigned long lastSelectionIndex() const { return lastSel_; }

  void modified(bool m);
  bool modified() const { return modified_; }

  void timeShift(Clock amount);
  // Gives one event new times where it stands; the caller tidies afterwards to restore the order.
  void retime(unsigned long index, Clock time, Clock offTime);
  // Pairs note-ons with their note-offs, applies the sustain pedal and drops what is left of
  // both; unfinished notes end at the clock, -1 meaning the last event's time.
  void tidy(Clock end = -1);
  void reset(const MidiData* source = nullptr);

  // Code 6 for a title the list holds; an empty title takes the list's next "Phrase" title.
  Phrase* createPhrase(PhraseList* list, const std::string& title = std::string()) const;
  // The same, leaving the edit empty: it gives the phrase its events instead of a copy of them (a
  // read of thousands of short tracks made and freed a copy each), or, when its buffer has much
  // room to spare, a copy of their size and keeps the buffer for its next use. Its listeners are not
  // told. A refused title leaves the edit as it was.
  Phrase* takePhrase(PhraseList* list, std::string title);

 private:
  void selected(unsigned long index, bool state);
  void markModified();
  void applySustain(Clock end);
  void pairNotes(Clock end);

  bool selection_ = false;
  unsigned long firstSel_ = 0, lastSel_ = 0;
  bool modified_ = false;
};

}  // namespace ZUZA
