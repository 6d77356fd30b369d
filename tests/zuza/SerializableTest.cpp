// Every class of the text form, saved, loaded into a new object and saved again, gives the same
// text: one table of objects that differ from their defaults.
#include "zuza/PhraseEdit.h"
#include "zuza/RepeatTrack.h"
#include "zuza/Song.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace {

using namespace ZUZA;

// Pairs a filled object with an empty one of the same class. Both functions return a new object
// that the caller owns; the loop puts each into a unique_ptr.
struct Case {
  const char* what;
  std::function<Serializable*()> make;      // the object as set up
  std::function<Serializable*()> makeNew;   // a fresh one to load into
};

// Both sides of the comparison are saved at the same indent level, as a different one would change
// the text.
std::string Saved(const Serializable& s) {
  std::ostringstream out;
  s.save(out, 1);
  return out.str();
}

TEST(ZuzaTextForm, EveryClassLoadsBackWhatItSaved) {
  Case cases[] = {
      {"display parameters",
       [] {
         auto* d = new DisplayParams;
         // Values are chosen away from the defaults, because a field that was never loaded would
         // otherwise still compare equal.
         d->setStyle(1);
         d->setColour(1, 2, 3);
         d->setPresetColour(17);
         return d;
       },
       [] { return new DisplayParams; }},
      {"MIDI filter",
       [] {
         auto* f = new MidiFilter;
         f->setStatus(false);
         f->setChannelFilter(3, false);
         f->setChannel(5);
         f->setPort(2);
         f->setOffset(-96);
         f->setTimeScale(250);
         f->setQuantise(24);
         f->setTranspose(-12);
         f->setMinVelocity(10);
         f->setMaxVelocity(90);
         f->setVelocityScale(150);
         return f;
       },
       [] { return new MidiFilter; }},
      {"MIDI parameters",
       [] {
         auto* p = new MidiParams;
         p->setBankLSB(1);
         p->setProgram(5);
         p->setPan(-2);
         p->setVolume(100);
         return p;
       },
       [] { return new MidiParams; }},
      {"tempo track",
       [] {
         auto* t = new TempoTrack;
         t->insert(Event<Tempo>(Tempo(280), 384));
         t->insert(Event<Tempo>(Tempo(40), 768));
         return t;
       },
       [] { return new TempoTrack; }},
      {"time-signature track",
       [] {
         auto* t = new TimeSigTrack;
         t->setStatus(false);
         t->insert(Event<TimeSig>(TimeSig(3, 16), 384));
         t->insert(Event<TimeSig>(TimeSig(17, 8), 768));
         return t;
       },
       [] { return new TimeSigTrack; }},
      {"key-signature track",
       [] {
         auto* t = new KeySigTrack;
         t->insert(Event<KeySig>(KeySig(-3, 1), 0));
         t->insert(Event<KeySig>(KeySig(7, 0), 96));
         return t;
       },
       [] { return new KeySigTrack; }},
      {"flag track",
       [] {
         auto* t = new FlagTrack;
         t->insert(Event<Flag>(Flag("Two words"), 0));
         // The colon also separates the fields of an event line, so the flag's own colon has to
         // stay part of its text.
         t->insert(Event<Flag>(Flag("Coda: here"), 768));
         return t;
       },
       [] { return new FlagTrack; }},
      {"repeat track",
       [] {
         auto* t = new RepeatTrack;
         t->setStatus(true);
         t->insert(Event<Repeat>(Repeat(96, false), 768));
         return t;
       },
       [] { return new RepeatTrack; }},
      {"song",
       [] {
         auto* s = new Song(2);
         s->setTitle("A song");
         s->setAuthor("Me");
         s->setRepeat(true);
         s->setFrom(96);
         s->setTo(768);
         PhraseEdit edit;
         edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), 0));
         edit.tidy(96);
         // The phrase is made inside the song's phrase list, so it outlives the local edit, and
         // the part below refers to an entry that is saved with the song.
         Phrase* ph = edit.createPhrase(s->phraseList(), "Riff");
         Part* p = (*s)[1]->insert(0, 384);
         p->setPhrase(ph);
         p->setRepeat(96);
         (*s)[1]->insert(384, 500);
         (*s)[1]->setTitle("Bass");
         (*s)[1]->params()->setProgram(33);
         s->setSoloTrack(1);
         return s;
       },
       [] { return new Song(0); }},
  };
  // For each row the text of the filled object is loaded into the fresh one, which is then saved
  // and compared. Comparing text covers all that save writes without naming the fields of each
  // class.
  for (auto& c : cases) {
    std::unique_ptr<Serializable> original(c.make());
    std::string text = Saved(*original);
    std::unique_ptr<Serializable> loaded(c.makeNew());
    std::istringstream in(text);
    // A new info for each row, so that a skipped block reported by one class does not show up in
    // the next.
    SerializableLoadInfo info;
    loaded->load(in, info);
    EXPECT_EQ(Saved(*loaded), text) << c.what;
    // Equal text alone would not show that a block was passed over when its content equals the
    // defaults. The flag shows that each block written also found its reader.
    EXPECT_FALSE(info.skippedBlocks) << c.what;
  }
}

}  // namespace
