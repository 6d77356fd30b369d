/*
 * Keeps a phrase's title, list and display settings, tells its listeners when they change, and
 * writes the phrase as text. Saving takes the inherited events in order and turns each into a line
 * through eventLine. A change of list goes out through setParent, and a Part playing the phrase
 * answers it by letting the phrase go.
 */
#include "zuza/Phrase.h"

#include "zuza/Error.h"
#include "zuza/Mutex.h"
#include "zuza/PhraseList.h"
#include "zuza/Util.h"

#include <ostream>
#include <sstream>

namespace ZUZA {

Phrase::Phrase(int reserve) : MidiData(reserve) { Listener<DisplayParamsListener>::attach(&display_); }

Phrase::~Phrase() {
  // The display parameters die after this body; stop listening first so they tell nobody here.
  Listener<DisplayParamsListener>::detach(&display_);
  Notifier<PhraseListener>::notifyDeleted(this);
}

// The title is looked up before anything changes, so a refusal keeps the old one and tells nobody.
// The list hears of the new title before the listeners do.
void Phrase::setTitle(const std::string& t) {
  Impl::LockGuard lock;
  if (parent_ && parent_->phrase(t)) throw PhraseListError(PhraseNameExists);
  title_ = t;
  if (parent_) parent_->phraseTitleChanged(this);
  Notifier<PhraseListener>::notify(&PhraseListener::Phrase_TitleAltered, this);
}

void Phrase::setParent(PhraseList* list) {
  parent_ = list;
  Notifier<PhraseListener>::notify(&PhraseListener::Phrase_Reparented, this);
}

void Phrase::DisplayParams_Altered(DisplayParams*) {
  Notifier<PhraseListener>::notify(&PhraseListener::Phrase_DisplayParamsAltered, this);
}

namespace {
void writeCommand(std::ostream& out, const MidiCommand& c) {
  out << c.status() << "/" << c.data1() << "/" << c.data2() << "/" << c.channel() << "/" << c.port;
}
}  // namespace

// A note-on at 96 ending at 144 gives "96:" and its command, then "-144:" and the note-off
// command, then the note's name after a #. Other events have no second half.
std::string Phrase::eventLine(const MidiEvent& e) {
  std::ostringstream out;
  out << e.time << ":";
  writeCommand(out, e.data);
  unsigned status = e.data.status();
  if (status == MidiCommand_NoteOn) {
    out << "-" << e.offTime << ":";
    writeCommand(out, e.offData);
  }
  if (status == MidiCommand_NoteOff || status == MidiCommand_NoteOn || status == MidiCommand_KeyPressure)
    out << "        # " << Util::numberToNote(static_cast<int>(e.data.data1()));
  return out.str();
}

void Phrase::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Title:" << title_ << "\n";
  indent(out, i + 1) << "DisplayParams\n";
  display_.save(out, i + 1);
  indent(out, i + 1) << "Events\n";
  indent(out, i + 1) << "{\n";
  for (const MidiEvent& e : data_) indent(out, i + 2) << eventLine(e) << "\n";
  indent(out, i + 1) << "}\n";
  indent(out, i) << "}\n";
}

}  // namespace ZUZA
