// ---- Text model file ----
// ---- File recogniser ----
// ---- Older song import ----
// ---- XML form ----
// The song files around the model's own blocks. The older-format fixtures are packed with
// Python's struct by data/zaradi_fixture.py from the format's layout; the XML form is checked
// with xmllint and Python's XML parser; the recogniser's MIDI file is written by mido.
#include "zuza/DUR2MDL.h"
#include "zuza/Error.h"
#include "zuza/FileBlockParser.h"
#include "zuza/FlagTrack.h"
#include "zuza/MidiFilter.h"
#include "zuza/MidiParams.h"
#include "zuza/Part.h"
#include "zuza/Phrase.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/Song.h"
#include "zuza/TempoTrack.h"
#include "zuza/TimeSigTrack.h"
#include "zuza/Track.h"
#include "zuza/XSEQMDL.h"
#include "zuza/file/XmlFile.h"
#include "zuza/file/XmlSong.h"
#include "support/QvRunProgram.h"
#include "basics/QvSafeWriter.h"

#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;
namespace fs = std::filesystem;

// Relative path, so the tests have to be started from the directory that holds tests/zuza.
const char* kSongFileData = "tests/zuza/data";

// Splits at "\n" only. A "\r" stays in its line, and a newline at the very end adds no empty line.
std::vector<std::string> SongFileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

// Gives each test a directory of its own, which is removed with all its content afterwards, and
// helpers that write, read and generate files in it.
class ZuzaSongFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/zuza_song_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before its path is returned. Binary mode keeps "\r\n" and zero bytes as given.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  static std::string Read(const std::string& file) {
    // Nothing is checked on opening: a file that cannot be read comes back as an empty string.
    std::ifstream f(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // Runs the fixture script, which writes an older-format song as the arguments ask. The name is
  // the same on each call, so a second call in one test replaces the first file.
  std::string Zaradi(const std::vector<std::string>& args) {
    std::string out = Path("song.arr");
    std::vector<std::string> cmd = {"/usr/bin/python3", std::string(kSongFileData) + "/zaradi_fixture.py", out};
    cmd.insert(cmd.end(), args.begin(), args.end());
    int status = 0;
    QvRunProgram(cmd, &status, true);
    EXPECT_EQ(status, 0);
    return out;
  }
  // Runs a short script that finds arg in sys.argv[1] and returns what it printed. An exit status
  // other than 0 fails the test and shows the output.
  std::string Python(const std::string& code, const std::string& arg) {
    int status = 0;
    std::string out = QvRunProgram({"/usr/bin/python3", "-c", code, arg}, &status, true);
    EXPECT_EQ(status, 0) << out;
    return out;
  }
  std::string dir_;
};

// A song with every kind of block: a note in a phrase a part plays, master events and texts.
std::unique_ptr<Song> BuiltSong(const std::string& title) {
  std::unique_ptr<Song> s(new Song(2));
  s->setTitle(title);
  s->setAuthor("An Author");
  s->setRepeat(true);
  s->setFrom(96);
  s->setTo(768);
  s->tempoTrack()->insert(Event<Tempo>(Tempo(90), 384));
  s->flagTrack()->insert(Event<Flag>(Flag("verse"), 192));
  PhraseEdit edit;
  // One event holds both ends of the note: the note-on at 0 and its note-off at 96. The controller
  // after it has no second half.
  edit.insert(MidiEvent(MidiCommand(MidiCommand_NoteOn, 2, 0, 60, 100), 0, MidiCommand(MidiCommand_NoteOff, 2, 0, 60, 0), 96));
  edit.insert(MidiEvent(MidiCommand(MidiCommand_ControlChange, 2, 0, 7, 80), 48));
  // The phrase belongs to the song's list; the edit is only used to build it and may go.
  Phrase* p = edit.createPhrase(s->phraseList(), "Riff");
  (*s)[1]->setTitle("Bass");
  Part* part = (*s)[1]->insert(192, 576);
  part->setPhrase(p);
  // Set on the part and not on the phrase, so the notes in the phrase keep their written pitch.
  part->filter()->setTranspose(-12);
  return s;
}

// ---- Text model file ----

TEST_F(ZuzaSongFile, ASavedSongBeginsWithItsHeaderAndSavesAgainToTheSameBytes) {
  // The colon in the title checks that a line is split at its first colon only.
  std::unique_ptr<Song> song = BuiltSong("Round: trip");
  XSEQMDL file("Quirabelle test", 0, std::cout);
  std::string first = Path("first.xsq");
  file.save(first, song.get());
  std::vector<std::string> lines = SongFileLines(Read(first));
  const std::vector<std::string> head = {"XSEQMDL", "{", "    Header", "    {", "        Version-Major:100",
                                         "        Version-Minor:100", "        Originator:Quirabelle test",
                                         "        PPQN:96", "    }", "    Song"};
  // Has to stop the test when it fails, because the next line forms an iterator head.size() lines
  // into the vector.
  ASSERT_GT(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  EXPECT_EQ(lines.back(), "}");

  std::unique_ptr<Song> loaded(file.load(first));
  ASSERT_EQ(loaded->size(), 2u);
  EXPECT_EQ(loaded->title(), "Round: trip");
  ASSERT_EQ((*loaded)[1]->size(), 1u);
  // The part's link to its phrase has to be found again on loading, and is checked before it is
  // followed.
  ASSERT_NE((*(*loaded)[1])[0]->phrase(), nullptr);
  EXPECT_EQ((*(*loaded)[1])[0]->phrase()->title(), "Riff");
  std::ostringstream again;
  // Saving to a stream gives the same bytes as saving to a file, so the result can be compared
  // with the first file directly.
  file.save(again, loaded.get());
  EXPECT_EQ(again.str(), Read(first));
}

TEST_F(ZuzaSongFile, TheHeaderResolutionReachesTheSongsLoaders) {
  // Written by hand: a file at 48 pulses a quarter, so its tempo change at 48 is a quarter in.
  std::string file = Write("half.xsq",
                           "XSEQMDL\n{\n  Header\n  {\n    Version-Major:7\n    Version-Minor:3\n    Originator:x\n"
                           "    PPQN:48\n  }\n  Song\n  {\n    Title:Half\n    TempoTrack\n    {\n      Status:On\n"
                           "      Events\n      {\n        48:100\n      }\n    }\n  }\n}\n");
  std::unique_ptr<Song> s(XSEQMDL("", 0, std::cout).load(file));
  EXPECT_EQ(s->title(), "Half");
  ASSERT_GE(s->tempoTrack()->size(), 1u);
  const TempoTrack& t = *s->tempoTrack();
  bool found = false;
  // Scaled from 48 to 96 pulses a quarter, the change at 48 lands on 96. The track is searched
  // because it may hold other tempo events too.
  for (unsigned i = 0; i < t.size(); ++i) found = found || (t[i].time == 96 && t[i].data.tempo == 100);
  EXPECT_TRUE(found);
}

TEST_F(ZuzaSongFile, FilesTheLoaderCannotTakeAreRefusedWithTheirCode) {
  const struct {
    const char* bytes;
    ErrorCode code;
  } cases[] = {
      {"XSEQMDL \n{\n}\n", InvalidFileType},       // the whole first line is compared
      {"XSEQMDL\r\n{\n}\n", InvalidFileType},
      {"\nXSEQMDL\n{\n}\n", InvalidFileType},
      {"xseqmdl\n{\n}\n", InvalidFileType},
      {"XSEQMDL\n", FileFormatBroken},             // no outer block
      {"XSEQMDL\n{\n  Header\n  PPQN:96\n}\n", FileFormatBroken},  // header without its "{"
      {"XSEQMDL\n{\n  Nothing \n  x\n}\n", FileFormatBroken},     // a skipped block must open
  };
  // Each case overwrites the same file. A load that returns at all is a failure; the error's code
  // tells a wrong first line from a broken block structure.
  for (const auto& c : cases) {
    std::string file = Write("bad.xsq", c.bytes);
    try {
      std::unique_ptr<Song> s(XSEQMDL("", 0, std::cout).load(file));
      ADD_FAILURE() << "accepted: " << c.bytes;
    } catch (const Error& e) {
      EXPECT_EQ(e.code, c.code) << c.bytes;
    }
  }
  try {
    // A file that cannot be opened has a code of its own, apart from those for bad content.
    XSEQMDL("", 0, std::cout).load(Path("missing.xsq"));
    ADD_FAILURE();
  } catch (const SerializableError& e) {
    EXPECT_EQ(e.code, CouldNotOpenFile);
    EXPECT_STREQ(e.what(), "Couldn't open file");
  }
}

TEST_F(ZuzaSongFile, AFailedSaveKeepsTheOldSong) {
  std::unique_ptr<Song> song = BuiltSong("New");
  std::string target = Write("kept.xsq", "old song");
  // Where the new file would be written beside the old one, nothing can be.
  fs::create_directories(QvSafeWriter::Get_wfsTempPath(target) / "in the way");
  try {
    XSEQMDL("", 0, std::cout).save(target, song.get());
    ADD_FAILURE() << "a save that cannot write passed";
  } catch (const SerializableError& e) {
    EXPECT_EQ(e.code, CouldNotOpenFile);
  }
  // The new song is written beside the target first, so the failure comes before the old bytes are
  // touched.
  EXPECT_EQ(Read(target), "old song");
  EXPECT_THROW(XSEQMDL("", 0, std::cout).save(Path("no/such/folder/x.xsq"), song.get()), SerializableError);
}

// ---- File recogniser ----

TEST_F(ZuzaSongFile, TheRecogniserTellsEachKindByItsFirstWordAndLoadsIt) {
  std::string smf = Path("one.mid");
  // The file uses 96 ticks a beat, the same as the song, so the times need no scaling. Times in
  // mido are distances from the message before, which makes this note 96 long.
  Python("import mido, sys\n"
         "f = mido.MidiFile(type=0, ticks_per_beat=96)\n"
         "t = mido.MidiTrack(); f.tracks.append(t)\n"
         "t.append(mido.Message('note_on', note=64, velocity=90, time=0))\n"
         "t.append(mido.Message('note_off', note=64, velocity=0, time=96))\n"
         "f.save(sys.argv[1])\n",
         smf);
  std::unique_ptr<Song> built = BuiltSong("Text");
  std::string text = Path("text.xsq");
  XSEQMDL("", 0, std::cout).save(text, built.get());
  // The kinds as the cases show them: 0 for a file that is not there, 1 for one that is not
  // recognised, 2 for the text form, 3 for the older format and 4 for a MIDI file.
  const struct {
    std::string file;
    int kind;
  } cases[] = {
      {Path("missing"), 0},
      {Write("empty", ""), 1},
      {Write("riff.mid", std::string("RIFF\x10\0\0\0RMID", 12)), 1},
      {Write("longer", "XSEQMDLX\n{\n}\n"), 1},
      {Write("blank", "\nXSEQMDL\n"), 1},
      {Write("crlf", "XSEQMDL\r\n{\n}\n"), 2},  // recognised, but the loader wants the exact line
      {text, 2},
      {Zaradi({"full", "96"}), 3},
      {smf, 4},
  };
  for (const auto& c : cases) {
    FileRecogniser r(c.file);
    EXPECT_EQ(r.type(), c.kind) << c.file;
    // For these two kinds load() returns a null pointer and does not throw, so callers must check
    // it before use.
    if (c.kind <= 1) {
      EXPECT_EQ(r.load(), nullptr) << c.file;
    }
  }
  std::unique_ptr<Song> fromText(FileRecogniser(text).load());
  ASSERT_NE(fromText, nullptr);
  EXPECT_EQ(fromText->title(), "Text");
  // Reads the file that the Zaradi call in the table above left in the directory.
  std::unique_ptr<Song> fromOlder(FileRecogniser(Path("song.arr")).load());
  ASSERT_NE(fromOlder, nullptr);
  EXPECT_EQ(fromOlder->title(), "Abc");
  std::unique_ptr<Song> fromSmf(FileRecogniser(smf).load());
  ASSERT_NE(fromSmf, nullptr);
  unsigned notes = 0;
  // All phrases are searched, so the check does not depend on how the import divides a MIDI file
  // into phrases or names them.
  for (unsigned i = 0; i < fromSmf->phraseList()->size(); ++i) {
    const Phrase& p = *(*fromSmf->phraseList())[i];
    for (unsigned k = 0; k < p.size(); ++k)
      if (p[k].data.isNoteOn() && p[k].data.data1() == 64 && p[k].offTime - p[k].time == 96) ++notes;
  }
  EXPECT_EQ(notes, 1u);
  // Being recognised is no promise of loading: the recogniser accepts the "\r", while the loader
  // compares the whole line and throws.
  EXPECT_THROW(FileRecogniser(Path("crlf")).load(), Error);
  EXPECT_STREQ(ZUZA_Version(), "0.0.0 (no autoconf)");
}

// ---- Older song import ----

TEST_F(ZuzaSongFile, AnOlderSongImportsEveryObjectInTheSequencersResolution) {
  // The same music is written at two resolutions, and both must give the same times, since
  // everything is brought to 96 pulses a quarter.
  for (int ppqn : {96, 192}) {
    SCOPED_TRACE(ppqn);
    std::ostringstream diag;
    // The true asks for messages on diag; the last check of the loop looks for one of them.
    std::unique_ptr<Song> s(DUR2MDL("", true, diag).load(Zaradi({"full", std::to_string(ppqn)})));
    // Titles of 3 and 4 characters take 4 and 8 bytes: the objects after them are read whole.
    EXPECT_EQ(s->title(), "Abc");
    EXPECT_EQ(s->author(), "Abcd");
    EXPECT_EQ(s->copyright(), "(c) x");
    EXPECT_EQ(s->date(), "2001");  // the object after the audio and unknown ones
    ASSERT_EQ(s->size(), 2u);
    const Track& bass = *(*s)[1];
    EXPECT_EQ(bass.title(), "Bass");
    EXPECT_EQ(bass.filter()->channel(), 3);
    EXPECT_EQ(bass.filter()->port(), 1);
    EXPECT_TRUE(bass.filter()->status());
    EXPECT_EQ(bass.params()->program(), 33);
    EXPECT_EQ(bass.params()->bankLSB(), 2);
    EXPECT_EQ(bass.params()->bankMSB(), 1);
    EXPECT_EQ(bass.params()->pan(), 20);
    EXPECT_EQ(bass.params()->volume(), 90);
    // The cut tail: the track object's fields up to where the data ends.
    EXPECT_EQ((*s)[0]->title(), "Lead");
    EXPECT_EQ((*s)[0]->filter()->channel(), 5);

    // The pointer is kept to check below that the part refers to this same phrase and not to a
    // copy.
    const Phrase* riff = s->phraseList()->phrase("Riff");
    ASSERT_NE(riff, nullptr);
    ASSERT_EQ(riff->size(), 2u);  // a note pair is one event
    EXPECT_TRUE((*riff)[0].data.isNoteOn());
    EXPECT_EQ((*riff)[0].data.data1(), 60u);
    EXPECT_EQ((*riff)[0].data.data2(), 100u);
    EXPECT_EQ((*riff)[0].data.channel(), 3);
    EXPECT_EQ((*riff)[0].time, 0);
    EXPECT_EQ((*riff)[0].offTime, 96);
    EXPECT_TRUE((*riff)[0].offData.isNoteOff());
    EXPECT_EQ((*riff)[1].time, 192);
    EXPECT_EQ((*riff)[1].data.status(), unsigned(MidiCommand_ControlChange));
    EXPECT_EQ((*riff)[1].data.port, 2);

    ASSERT_EQ(bass.size(), 1u);
    const Part& p = *bass[0];
    EXPECT_EQ(p.start(), 192);
    EXPECT_EQ(p.end(), 576);
    EXPECT_EQ(p.phrase(), riff);
    EXPECT_EQ(p.repeat(), 192);
    EXPECT_EQ(p.filter()->offset(), 96);
    EXPECT_EQ(p.filter()->quantise(), 24);
    // Transposition is stored with 127 as its zero: 115 - 127 = -12, and the byte 127 of the other
    // part gives 0.
    EXPECT_EQ(p.filter()->transpose(), -12);  // byte 115
    EXPECT_EQ(p.filter()->minVelocity(), 10);
    EXPECT_EQ(p.filter()->maxVelocity(), 120);
    EXPECT_EQ(p.params()->program(), 5);
    // The value 0x4085 holds 5 in its low seven bits and 1 in the next seven. Bit 14 is set as
    // well and belongs to neither.
    EXPECT_EQ(p.params()->bankLSB(), 5);
    EXPECT_EQ(p.params()->bankMSB(), 1);  // bits 7 to 13 of 0x4085
    // Checked before the part is taken by index.
    ASSERT_EQ((*s)[0]->size(), 1u);
    const Part& other = *(*(*s)[0])[0];
    EXPECT_EQ(other.phrase(), nullptr);  // its phrase is not in the list
    EXPECT_EQ(other.filter()->transpose(), 0);  // byte 127
    EXPECT_EQ(other.params()->reverb(), 40);
    EXPECT_EQ(other.params()->chorus(), 30);

    const TempoTrack& tempo = *s->tempoTrack();
    bool slow = false;
    // Looks for the event among the others in the track, such as those present by default.
    for (unsigned i = 0; i < tempo.size(); ++i) slow = slow || (tempo[i].time == 384 && tempo[i].data.tempo == 90);
    EXPECT_TRUE(slow);
    bool meter = false;
    const TimeSigTrack& sig = *s->timeSigTrack();
    for (unsigned i = 0; i < sig.size(); ++i) meter = meter || (sig[i].data.top == 3 && sig[i].data.bottom == 4);
    EXPECT_TRUE(meter);
    // The repeat's times are the one pair not in the file's resolution.
    EXPECT_TRUE(s->repeat());
    // These come out as 384 and 768 in both rounds, so they must not be scaled by the file's
    // resolution.
    EXPECT_EQ(s->from(), 384);
    EXPECT_EQ(s->to(), 768);
    std::vector<Clock> flags;
    for (unsigned i = 0; i < s->flagTrack()->size(); ++i) flags.push_back((*s->flagTrack())[i].time);
    EXPECT_EQ(flags, (std::vector<Clock>{96, 192}));
    EXPECT_NE(diag.str().find("  DUR2 AudioPart objects are not handled by ZUZA\n"), std::string::npos);
  }
}

TEST_F(ZuzaSongFile, AnOlderSongsBadValuesAreHeldOrDropped) {
  std::ostringstream quiet;
  // With false nothing is written to the stream, even though records are dropped.
  std::unique_ptr<Song> s(DUR2MDL("", false, quiet).load(Zaradi({"edge"})));
  EXPECT_TRUE(quiet.str().empty());
  // Records naming tracks 5 and 7 are dropped and do not make the song grow.
  ASSERT_EQ(s->size(), 1u);
  EXPECT_NE((*s)[0]->title(), "Nowhere");  // its record named track 5
  EXPECT_EQ((*s)[0]->size(), 0u);   // and the part's track 7
  // A title of 150 characters is kept whole.
  EXPECT_EQ(s->title(), std::string(150, 'T'));
  const TempoTrack& tempo = *s->tempoTrack();
  bool held = false;
  for (unsigned i = 0; i < tempo.size(); ++i)
    held = held || (tempo[i].time == std::numeric_limits<Clock>::max() && tempo[i].data.tempo == 100);
  // Holding the time at the largest value keeps it from wrapping round to a negative one.
  EXPECT_TRUE(held) << "a time past the clock's range is held at its end";
  const Phrase* last = s->phraseList()->phrase("Long");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->size(), 1u);

  const struct {
    const char* fixture;
    ErrorCode code;
  } refused[] = {{"ppqn0", FileFormatBroken}, {"magic", InvalidFileType}};
  // A resolution of 0 counts as a broken file, since times cannot be scaled by it, while a wrong
  // beginning means another type of file.
  for (const auto& c : refused) {
    try {
      std::unique_ptr<Song> bad(DUR2MDL("", false, quiet).load(Zaradi({c.fixture})));
      ADD_FAILURE() << c.fixture;
    } catch (const Error& e) {
      EXPECT_EQ(e.code, c.code) << c.fixture;
    }
  }
  try {
    DUR2MDL("", false, quiet).load(Path("missing.arr"));
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.code, CouldNotOpenFile);
  }
}

// A record object whose length runs far past the data reads the records that are there and stops
// at the end: it neither invents records from nothing nor reads on.
TEST_F(ZuzaSongFile, AnOlderSongsRecordsStopAtTheEndOfItsData) {
  // Each row names an object type for the fixture to cut short and a check on what must still have
  // been read from it.
  const struct {
    const char* kind;
    std::function<bool(const Song&)> read;
  } cases[] = {
      {"7",
       [](const Song& s) {
         // Counts instead of stopping at the first match, so a record read twice or made up fails
         // just as a missing one does.
         unsigned n = 0;
         for (unsigned i = 0; i < s.tempoTrack()->size(); ++i) n += (*s.tempoTrack())[i].data.tempo == 100 ? 1 : 0;
         return n == 1;
       }},
      {"8",
       [](const Song& s) {
         unsigned n = 0;
         for (unsigned i = 0; i < s.timeSigTrack()->size(); ++i) n += (*s.timeSigTrack())[i].data.top == 3 ? 1 : 0;
         return n == 1;
       }},
      {"9", [](const Song& s) { return s.repeat(); }},
      {"10", [](const Song& s) { return s.flagTrack()->size() == 1u; }},
  };
  for (const auto& c : cases) {
    std::ostringstream quiet;
    std::unique_ptr<Song> s(DUR2MDL("", false, quiet).load(Zaradi({"cut", c.kind})));
    ASSERT_NE(s, nullptr) << c.kind;
    // The name of the kind is printed on failure, since all rows share this line.
    EXPECT_TRUE(c.read(*s)) << c.kind;
  }
}

// ---- XML form ----

TEST_F(ZuzaSongFile, TheXmlFormIsXmlWhateverTheTitlesHold) {
  // Holds all five characters for which XML has predefined entities: both quotes, the ampersand
  // and both angle brackets.
  const std::string title = "Say \"hi\" & <go> 'now'";
  std::unique_ptr<Song> song = BuiltSong(title);
  (*song)[0]->setTitle("a&b<c>\"");
  std::string xml = Path("song.xml");
  {
    // The block around the stream closes the file before the two outside programs read it.
    std::ofstream out(xml);
    File::XmlFileWriter w(out);
    File::writeSong(w, *song);
    // Level 0 again means that each element that was opened has been closed.
    EXPECT_EQ(w.level(), 0);
  }
  int status = 0;
  // With --noout only errors are printed, so the output is worth showing when the status is not 0.
  std::string lint = QvRunProgram({"/usr/bin/xmllint", "--noout", xml}, &status, true);
  EXPECT_EQ(status, 0) << lint;
  // Titles are printed through repr, which keeps each on one line and makes quotes and stray
  // spaces visible.
  std::string read = Python("import sys, xml.etree.ElementTree as E\n"
                            "r = E.parse(sys.argv[1]).getroot()\n"
                            "print(r.tag, r.find('Version-Major').get('value'), r.find('PPQN').get('value'))\n"
                            "s = r.find('Song')\n"
                            "print(repr(s.find('Title').get('value')))\n"
                            "for t in s.findall('Track'): print(repr(t.find('Title').get('value')))\n"
                            "print(s.find('NoTracks').get('value'), s.find('Repeat').get('value'))\n"
                            "for e in s.iter('Event'): print(e.get('value'))\n",
                            xml);
  std::vector<std::string> lines = SongFileLines(read);
  ASSERT_GE(lines.size(), 5u) << read;
  EXPECT_EQ(lines[0], "ZUZA 200 96");
  // Lets Python quote the expected text too, so the choice between single and double quotes is the
  // same on both sides. The newline that print adds is cut off.
  auto quoted = [](const std::string& s) {
    std::string code = "import sys; print(repr(sys.argv[1]))";
    int st = 0;
    std::string out = QvRunProgram({"/usr/bin/python3", "-c", code, s}, &st, false);
    return out.substr(0, out.size() - 1);
  };
  EXPECT_EQ(lines[1], quoted(title));
  EXPECT_EQ(lines[2], quoted("a&b<c>\""));
  EXPECT_EQ(lines[3], quoted("Bass"));
  EXPECT_EQ(lines[4], "2 true");
  // Master events, then the phrase's note with its note-off and the controller.
  EXPECT_NE(read.find("384:90\n"), std::string::npos);
  EXPECT_NE(read.find("192:verse\n"), std::string::npos);
  // An event reads as time, then status, the two data bytes, channel and port. The note-on
  // 9/60/100/2/0 at 0 is joined by "-" to its note-off at 96.
  EXPECT_NE(read.find("0:9/60/100/2/0-96:8/60/0/2/0\n"), std::string::npos) << read;
  // The controller has no note-off, so its line ends after the first command.
  EXPECT_NE(read.find("48:11/7/80/2/0\n"), std::string::npos);
}

// Stores the value it is given.
struct XmlTextTaker : File::XmlElementParser {
  void parse(const std::string& value) override { text = value; }
  std::string text;
};

TEST_F(ZuzaSongFile, TheXmlReaderTakesTheHeaderBackAndTracesOnlyWhenAsked) {
  std::unique_ptr<Song> song = BuiltSong("A \"quoted\" & <bracketed> title");
  std::ostringstream doc;
  {
    File::XmlFileWriter w(doc);
    File::writeSong(w, *song);
  }
  // The same document is read twice. Only the trace may differ between the rounds; the header
  // values and the skipped song must be the same.
  for (int verbosity : {0, 1}) {
    std::istringstream in(doc.str());
    std::ostringstream trace;
    File::XmlFileReader reader(in, verbosity, &trace);
    // Captures standard output around the load alone, to show that the trace goes to the stream
    // that was passed in.
    testing::internal::CaptureStdout();
    std::unique_ptr<Song> back(reader.load());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the trace belongs on the diagnostic stream";
    // This reader has nothing registered for the Song element, so its content is skipped, the song
    // returned has no tracks, and skippedBlocks is set.
    EXPECT_EQ(back->size(), 0u);
    EXPECT_EQ(reader.info().majorVersion, 200);
    EXPECT_EQ(reader.info().minorVersion, 0);
    EXPECT_EQ(reader.info().PPQN, 96);
    EXPECT_TRUE(reader.info().skippedBlocks);
    if (verbosity == 0)
      EXPECT_EQ(trace.str(), "");
    else
      EXPECT_NE(trace.str().find("XBP: line[ <Song> ] is open element \"Song\" without match, skipping contents\n"),
                std::string::npos)
          << trace.str();
  }
  // A walker for the song's element reads the title back whole.
  std::istringstream in(doc.str());
  XmlTextTaker title;
  // One parser for each level of nesting, linked by address. They all have to stay alive until
  // parse() has returned.
  File::XmlBlockParser songBlock, root, outer;
  songBlock.add("Title", &title);
  root.add("Song", &songBlock);
  outer.add("ZUZA", &root);
  File::XmlLoadInfo info;
  // The walk starts outside the root element, which is why the outermost parser knows only the
  // name ZUZA.
  outer.parse(in, "", info);
  EXPECT_EQ(title.text, "A \"quoted\" & <bracketed> title");
  // Only Title has a taker, so the song's other elements are passed over and reported here.
  EXPECT_TRUE(info.skippedItems);
}

// Records which choice was switched and how.
struct ReasonTaker {
  void set(int reason, bool on) {
    lastReason = reason;
    lastOn = on;
  }
  // Starts at a value that no case passes, so a setter that was never called is told apart from
  // one called with false.
  int lastReason = -1;
  bool lastOn = false;
};

TEST(ZuzaReasonOnOff, PassesItsFixedReasonAndOnlyOnOrYesAsTrue) {
  // The match is exact: case and a trailing space count, and "1" is not a yes.
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"On", true}, {"Yes", true}, {"on", false}, {"On ", false}, {"1", false}, {"", false}};
  for (const auto& c : cases) {
    ReasonTaker t;
    // Binds the object, its setter and the fixed 7; the value in the file decides only the second
    // argument.
    FileItemParser_ReasonOnOff<ReasonTaker, int> parser(&t, &ReasonTaker::set, 7);
    std::istringstream block(std::string("{\nChoice:") + c.value + "\n}\n");
    FileBlockParser p;
    p.add("Choice", &parser);
    SerializableLoadInfo info;
    p.parse(block, info);
    // The setter is called for each value, the empty one included: a value that is not a yes
    // switches the choice off and is not ignored.
    EXPECT_EQ(t.lastReason, 7) << c.value;
    EXPECT_EQ(t.lastOn, c.on) << "'" << c.value << "'";
  }
}

}  // namespace
