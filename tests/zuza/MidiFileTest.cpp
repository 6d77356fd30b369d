// ---- Outside readers ----
// ---- Export ----
// ---- Import ----
// ---- Playback iterator ----
// The writer is checked against what Debian's python3-mido and midicsv read in its files; the
// reader gets files made by csvmidi from the CSV texts in data/, and the damaged files there.
#include "zuza/Error.h"
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"
#include "support/QvRunProgram.h"
#include "basics/QvSafeWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;
namespace fs = std::filesystem;
typedef std::vector<std::uint8_t> Bytes;

// ---- Outside readers ----

const char* kData = "tests/zuza/data";

// A newline at the end of the text adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

// What Debian's mido reads (the system python, not another first on the PATH).
std::vector<std::string> Mido(const std::string& file) {
  int status = 0;
  std::string out = QvRunProgram({"/usr/bin/python3", std::string(kData) + "/mido_dump.py", file}, &status, false);
  // An EXPECT, since ASSERT cannot be used in a function that returns a value. A refused file
  // fails the test, and whatever was printed is still returned.
  EXPECT_EQ(status, 0) << "mido refused " << file;
  return Lines(out);
}

// midicsv's records without the header and track frame records.
std::vector<std::string> MidiCsv(const std::string& file) {
  int status = 0;
  std::vector<std::string> records;
  // Every line midicsv prints is kept, with its header, track start and track end records, and the
  // record counts in the tests below include them.
  for (const std::string& l : Lines(QvRunProgram({"/usr/bin/midicsv", file}, &status, false))) records.push_back(l);
  EXPECT_EQ(status, 0) << "midicsv refused " << file;
  return records;
}

// Compares whole lines, so every field of a record has to agree.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ZuzaMidiFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal. Each test gets a folder of its own.
    char dir[] = "/tmp/zuza_midi_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  // Returns the path, so that a call can be passed straight on to Mido, MidiCsv, Read or the
  // importer.
  std::string Save(Song& s, const std::string& name, int format = 1, bool compact = true) {
    MidiFileExport out(format, compact, 0, std::cout);
    out.save(Path(name), &s);
    return Path(name);
  }
  // A file csvmidi makes from one of the CSV texts in data/.
  std::string FromCsv(const std::string& csv) {
    int status = 0;
    std::string mid = Path(csv + ".mid");
    QvRunProgram({"/usr/bin/csvmidi", std::string(kData) + "/" + csv, mid}, &status, false);
    EXPECT_EQ(status, 0) << csv;
    return mid;
  }
  static Bytes Read(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

  std::string dir_;
};

// Gives track `t` of a song one part from 0 to `end` with notes (key, channel, start, end).
struct N {
  unsigned key;
  int channel;
  Clock on, off;
};
// Each note goes in as two separate events, its start and its end. tidy has to run before
// createPhrase, which files the phrase in the song's own list; the part made for it covers 0 to
// `end`.
void Fill(Song& s, unsigned t, const std::vector<N>& notes, Clock end) {
  PhraseEdit edit;
  for (const N& n : notes) {
    edit.insert(MidiEvent(MidiCommand(9, n.channel, 0, n.key, 100), n.on));
    edit.insert(MidiEvent(MidiCommand(8, n.channel, 0, n.key, 0), n.off));
  }
  edit.tidy(end);
  s[t]->insert(0, end)->setPhrase(edit.createPhrase(s.phraseList()));
}

// Takes ints so that characters and numbers can stand in one list; each value is cut to its low
// byte.
Bytes Hex(std::initializer_list<int> b) { return Bytes(b.begin(), b.end()); }

// Finds the bytes anywhere in the file, so a match proves their order but not their position.
bool Contains(const Bytes& hay, const Bytes& needle) {
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// ---- Export ----

TEST_F(ZuzaMidiFile, AnEmptySongIsOneMTrkOfTextsAndMasterEventsThatMidoReadsStrictly) {
  Song s(0);
  Bytes b = Read(Save(s, "empty.mid"));
  // After the tag MThd come the length 6, format 1, one MTrk and the division 0x60, which is 96
  // pulses per quarter note.
  Bytes head = Hex({0x4D, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 1, 0, 1, 0, 0x60});
  // 22 bytes are the 14 of the header and the 8 that open an MTrk, so the ranges cut out below
  // exist.
  ASSERT_GE(b.size(), 22u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 14), head);
  Bytes body;
  // Builds a text event at delta 0. The length is written as one byte, which is right only for
  // texts shorter than 128 characters.
  auto text = [&body](int type, const std::string& t) {
    body.insert(body.end(), {0, 0xFF, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(t.size())});
    body.insert(body.end(), t.begin(), t.end());
  };
  text(0x03, "Title");
  text(0x02, "Copyright message");
  text(0x01, "Created with Quirabelle.");
  // The tempo 0x07A120 is 500000 microseconds per quarter note, or 120 beats a minute. The meter
  // 4/4 stores its lower number as a power of two, hence 4 and 2. FF 2F 00 ends the MTrk.
  body.insert(body.end(), {0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x58, 4, 4, 2, 0x18, 8,
                           0, 0xFF, 0x59, 2, 0, 0, 0, 0xFF, 0x2F, 0});
  // The body is 83 bytes long, so its length fits the last of the four length bytes.
  Bytes mtrk = Hex({'M', 'T', 'r', 'k', 0, 0, 0, static_cast<int>(body.size())});
  mtrk.insert(mtrk.end(), body.begin(), body.end());
  EXPECT_EQ(Bytes(b.begin() + 14, b.end()), mtrk);
  EXPECT_EQ(body[30 + 3], 0x18);  // the text event's length: its 24 characters, no zero byte
  std::vector<std::string> mido = Mido(Path("empty.mid"));
  ASSERT_FALSE(mido.empty());
  EXPECT_EQ(mido[0], "file 1 96 1");
  EXPECT_TRUE(Has(mido, "name 0 0 'Title'"));
  EXPECT_TRUE(Has(mido, "meter 0 0 4 4 24 8"));
}

TEST_F(ZuzaMidiFile, NotesAreWrittenCompactlyAndReadNoteForNoteByMidoAndMidicsv) {
  Song s(2);
  s[0]->setTitle("Keys");
  Fill(s, 0, {{60, 0, 0, 96}, {60, 0, 96, 192}, {64, 0, 48, 240}}, 384);
  Fill(s, 1, {{36, 9, 0, 24}, {36, 9, 24, 48}, {38, 9, 48, 96}}, 384);
  Bytes b = Read(Save(s, "notes.mid"));
  // Key 0x3C starts at 0, key 0x40 follows 0x30 pulses later, and after another 0x30 key 0x3C ends
  // with velocity 0. Ending a note by a note-on of velocity 0 lets the status byte 0x90 stand for
  // all three events.
  EXPECT_TRUE(Contains(b, Hex({0x00, 0x90, 0x3C, 0x64, 0x30, 0x40, 0x64, 0x30, 0x3C, 0x00})));
  // The master events have an MTrk of their own in front of the two tracks.
  EXPECT_EQ(b[11], 3);  // three MTrks
  std::vector<std::string> mido = Mido(Path("notes.mid"));
  // mido's dump counts MTrks from 0 and midicsv from 1, so the song's first track is 1 in these
  // lines and 2 in the records below.
  std::vector<std::string> expected = {"note 1 0 60 100 0 96",   "note 1 0 60 100 96 192", "note 1 0 64 100 48 240",
                                       "note 2 9 36 100 0 24",   "note 2 9 36 100 24 48",  "note 2 9 38 100 48 96"};
  for (const std::string& e : expected) EXPECT_TRUE(Has(mido, e)) << e;
  EXPECT_TRUE(Has(mido, "name 1 0 'Keys'"));
  EXPECT_FALSE(Has(mido, "hung 1 0 60 1"));
  std::vector<std::string> csv = MidiCsv(Path("notes.mid"));
  // The second note on key 60 starts after the first one ends, not before.
  EXPECT_TRUE(Has(csv, "2, 96, Note_on_c, 0, 60, 0"));
  EXPECT_TRUE(Has(csv, "2, 96, Note_on_c, 0, 60, 100"));
  // midicsv prints records in file order, so the positions of the two lines show which event was
  // written first at clock 96.
  auto off = std::find(csv.begin(), csv.end(), "2, 96, Note_on_c, 0, 60, 0");
  auto on = std::find(csv.begin(), csv.end(), "2, 96, Note_on_c, 0, 60, 100");
  EXPECT_LT(off, on);
  EXPECT_TRUE(Has(csv, "3, 24, Note_on_c, 9, 36, 100"));
}

TEST_F(ZuzaMidiFile, ASongWithoutARightsHolderWritesNoCopyright) {
  Song s(0);
  s.setTitle("Song");
  s.setCopyright("");
  std::vector<std::string> mido = Mido(Save(s, "free.mid"));
  EXPECT_TRUE(Has(mido, "name 0 0 'Song'"));
  EXPECT_TRUE(Has(mido, "text 0 0 'Created with Quirabelle.'"));
  // rfind with position 0 can match only at the start of the line, so this counts the lines with
  // that prefix.
  EXPECT_EQ(std::count_if(mido.begin(), mido.end(), [](const std::string& l) { return l.rfind("copyright", 0) == 0; }), 0);
  s.setCopyright("2026 - Ann Teacher. All rights reserved.");
  EXPECT_TRUE(Has(Mido(Save(s, "owned.mid")), "copyright 0 0 '2026 - Ann Teacher. All rights reserved.'"));
}

// A key struck again while it sounds on its channel is ended at the new note's tick, before it:
// a receiver pairs each note-off with one sounding note, so two notes of a key never overlap.
TEST_F(ZuzaMidiFile, AKeyStruckAgainWhileItSoundsIsEndedFirst) {
  Song s(1);
  PhraseEdit edit;
  const N notes[] = {{60, 5, 0, 384}, {60, 5, 192, 384},  // a guitar's low string struck again half way
                     {64, 5, 0, 384}, {64, 5, 96, 200},   // a shorter note inside a longer one
                     {60, 6, 100, 250}};                  // the same key on another channel rings on its own
  for (const N& n : notes) {
    const MidiCommand on(9, n.channel, 0, n.key, 100), off(8, n.channel, 0, n.key, 0);
    // Both halves of the note go in as one event, so each start keeps the end it was given even
    // where two notes of a key overlap.
    edit.insert(MidiEvent(on, n.on, off, n.off));
  }
  edit.tidy(384);
  s[0]->insert(0, 384)->setPhrase(edit.createPhrase(s.phraseList()));
  const std::string file = Save(s, "restruck.mid");
  const std::vector<std::string> mido = Mido(file);
  // The first note on key 60 is cut from 384 to 192 and the first on key 64 from 384 to 96. The
  // shorter note on key 64 still ends at 200, and the one it replaced does not come back after it.
  const std::vector<std::string> expected = {"note 1 5 60 100 0 192",  "note 1 5 60 100 192 384", "note 1 5 64 100 0 96",
                                             "note 1 5 64 100 96 200", "note 1 6 60 100 100 250"};
  for (const std::string& e : expected) EXPECT_TRUE(Has(mido, e)) << e;
  // Exactly the five notes put in: cutting a note short must neither lose one nor add one.
  EXPECT_EQ(std::count_if(mido.begin(), mido.end(), [](const std::string& l) { return l.rfind("note", 0) == 0; }), 5);
  // A hung line stands for a note without an end.
  for (const std::string& l : mido) EXPECT_NE(l.rfind("hung", 0), 0u) << l;
  const std::vector<std::string> csv = MidiCsv(file);
  auto off = std::find(csv.begin(), csv.end(), "2, 192, Note_on_c, 5, 60, 0");
  auto on = std::find(csv.begin(), csv.end(), "2, 192, Note_on_c, 5, 60, 100");
  ASSERT_NE(off, csv.end());
  EXPECT_LT(off, on);
  // Every note-on is answered by exactly one note-off.
  long nOn = 0, nOff = 0;
  // In compact output an end is a Note_on_c with velocity 0, so the record's last three characters
  // tell the two apart: ', 0' for an end, '100' for a start.
  for (const std::string& l : csv) {
    if (l.find("Note_on_c") == std::string::npos) continue;
    (l.size() > 3 && l.compare(l.size() - 3, 3, ", 0") == 0 ? nOff : nOn) += 1;
  }
  EXPECT_EQ(nOn, 5);
  // The two notes that were cut short must not send their old note-offs at 384 as well, which
  // would make seven.
  EXPECT_EQ(nOff, 5);
}

TEST_F(ZuzaMidiFile, OneNoteInCompactOutputIsTheTextbookBytes) {
  Song s(1);
  Fill(s, 0, {{60, 0, 0, 96}}, 96);
  // 0x60 is the 96 pulses the note lasts. Its end needs no status byte, since 0x90 still holds.
  EXPECT_TRUE(Contains(Read(Save(s, "one.mid")), Hex({0x00, 0x90, 0x3C, 0x64, 0x60, 0x3C, 0x00})));
  // Without compact output the end is a true note-off with its own status byte 0x80.
  Bytes plain = Read(Save(s, "plain.mid", 1, false));
  EXPECT_TRUE(Contains(plain, Hex({0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x00})));
}

// The tempo is 60000000 divided by the beats a minute and cut to a whole number: 280 gives 214285,
// or 0x03450D in three bytes. The meter's lower number is written as its power of two, so 16
// becomes 4 and 8 becomes 3.
TEST_F(ZuzaMidiFile, TempoAndMeterAreWrittenAtFullWidth) {
  struct {
    int bpm;
    int top, bottom;
    Bytes tempo, meter;
    std::string midoTempo, midoMeter;
  } cases[] = {
      {280, 3, 4, Hex({0xFF, 0x51, 3, 0x03, 0x45, 0x0D}), Hex({0xFF, 0x58, 4, 3, 2, 0x18, 8}), "tempo 0 0 214285",
       "meter 0 0 3 4 24 8"},
      {40, 3, 16, Hex({0xFF, 0x51, 3, 0x16, 0xE3, 0x60}), Hex({0xFF, 0x58, 4, 3, 4, 0x18, 8}), "tempo 0 0 1500000",
       "meter 0 0 3 16 24 8"},
      {256, 17, 8, Hex({0xFF, 0x51, 3, 0x03, 0x93, 0x87}), Hex({0xFF, 0x58, 4, 17, 3, 0x18, 8}), "tempo 0 0 234375",
       "meter 0 0 17 8 24 8"},
  };
  for (auto& c : cases) {
    Song s(0);
    s.tempoTrack()->insert(Event<Tempo>(Tempo(c.bpm), 0));
    s.timeSigTrack()->insert(Event<TimeSig>(TimeSig(c.top, c.bottom), 0));
    std::string file = Save(s, "meter.mid");
    Bytes b = Read(file);
    EXPECT_TRUE(Contains(b, c.tempo)) << c.bpm;
    EXPECT_TRUE(Contains(b, c.meter)) << c.top << "/" << c.bottom;
    std::vector<std::string> mido = Mido(file);
    EXPECT_TRUE(Has(mido, c.midoTempo)) << c.bpm;
    EXPECT_TRUE(Has(mido, c.midoMeter)) << c.top << "/" << c.bottom;
    MidiFileImport in(file, 0, std::cout);
    std::unique_ptr<Song> back(in.load());
    // Reading back has to undo the cut: 60000000 / 214285 is slightly over 280 and must come out
    // as 280.
    EXPECT_EQ((*back->tempoTrack())[0].data.tempo, c.bpm);
    EXPECT_EQ((*back->timeSigTrack())[0].data.top, c.top);
    EXPECT_EQ((*back->timeSigTrack())[0].data.bottom, c.bottom);
  }
}

TEST_F(ZuzaMidiFile, EventsAFileCannotHoldAreDropped) {
  Song s(1);
  PhraseEdit edit;
  edit.insert(MidiEvent(MidiCommand(15, 0, 0, 0, 0), 0));    // system message: no bytes of its own
  edit.insert(MidiEvent(MidiCommand(11, 0, 0, 200, 1), 0));  // data byte above 127
  edit.insert(MidiEvent(MidiCommand(11, 0, 0, 7, 100), 10));
  edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 0), 20));    // velocity 0 queues no note-off
  s[0]->insert(0, 96)->setPhrase(edit.createPhrase(s.phraseList()));
  s[0]->filter()->setChannel(20);  // a forced channel outside 0 to 15 on every message...
  std::string file = Save(s, "dropped.mid");
  // One header record, eight for the master MTrk (start, three texts, tempo, meter, key, end),
  // three for the track (start, name, end) and the end of file make 13.
  EXPECT_EQ(MidiCsv(file).size(), 13u);  // ...leaves the track with its name alone
  s[0]->filter()->setChannel(MidiFilter::Keep);
  std::vector<std::string> csv = MidiCsv(Save(s, "kept.mid"));
  EXPECT_TRUE(Has(csv, "2, 10, Control_c, 0, 7, 100"));
  EXPECT_TRUE(Has(csv, "2, 20, Note_on_c, 0, 60, 0"));
  // With the channels kept, MTrk 2 has its start, its name, the controller, the note and its end.
  // The system message and the controller numbered 200 are still missing.
  EXPECT_EQ(std::count_if(csv.begin(), csv.end(), [](const std::string& l) { return l.rfind("2, ", 0) == 0; }), 5);
}

TEST_F(ZuzaMidiFile, FormatZeroPlaysOnlyTheSoloTrackAndOtherFormatsWriteTheHeader) {
  Song s(2);
  Fill(s, 0, {{60, 0, 0, 96}}, 96);
  Fill(s, 1, {{62, 1, 0, 96}}, 96);
  // Format 0 has a single MTrk for the whole song, and with track 0 solo the key 62 of the other
  // track must not appear in it.
  s.setSoloTrack(0);
  std::vector<std::string> mido = Mido(Save(s, "f0.mid", 0));
  EXPECT_EQ(mido[0], "file 0 96 1");
  EXPECT_TRUE(Has(mido, "note 0 0 60 100 0 96"));
  EXPECT_EQ(std::count_if(mido.begin(), mido.end(), [](const std::string& l) { return l.rfind("note", 0) == 0; }), 1);
  // Format 2 gives the 14 bytes of the header and no MTrk.
  EXPECT_EQ(Read(Save(s, "f2.mid", 2)).size(), 14u);
}

// A stream that takes the first n bytes and then fails, like a full disk.
class Full : public std::streambuf {
 public:
  explicit Full(std::size_t n) : room_(n) {}
  int overflow(int c) override { return room_-- > 0 ? c : EOF; }
  // Reports how many bytes were taken. When that is fewer than asked for, the ostream's write sets
  // its bad bit, and this is how the exporter can notice the full disk.
  std::streamsize xsputn(const char*, std::streamsize n) override {
    std::streamsize took = std::min<std::streamsize>(n, static_cast<std::streamsize>(room_));
    room_ -= static_cast<std::size_t>(took);
    return took;
  }

 private:
  std::size_t room_;
};

TEST_F(ZuzaMidiFile, AFailedWriteIsReportedAndLeavesTheOldFile) {
  Song s(1);
  Fill(s, 0, {{60, 0, 0, 96}}, 96);
  MidiFileExport out(1, true, 0, std::cout);
  // Twenty bytes hold the 14 of the header, so the stream gives out within the 8 that open the
  // first MTrk.
  Full full(20);
  std::ostream stream(&full);
  try {
    out.save(stream, &s);
    FAIL() << "a short write must not pass for success";
  } catch (const MidiFileExportError& e) {
    EXPECT_EQ(e.code, MidiFileExportFailed);
  }
  std::string target = Path("old.mid");
  { std::ofstream(target) << "old contents"; }
  // Where the new file would be written beside the old one, nothing can be.
  fs::create_directories(QvSafeWriter::Get_wfsTempPath(target) / "in the way");
  EXPECT_THROW(out.save(target, &s), MidiFileExportError);
  std::ifstream kept(target);
  // The target must still have its old text, so a failed save may not open or shorten it.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "old contents");
  try {
    out.save(Path("no/such/folder/x.mid"), &s);
    FAIL();
  } catch (const MidiFileExportError& e) {
    EXPECT_EQ(e.code, MidiFileExportFailed);
    EXPECT_EQ(e.message, "Output MIDI file will not open.");
  }
}

// ---- Import ----

TEST_F(ZuzaMidiFile, AFormatZeroFileKeepsEachVoiceOnItsOwnChannel) {
  MidiFileImport in(FromCsv("format0_div480.csv"), 0, std::cout);
  std::unique_ptr<Song> s(in.load());
  EXPECT_EQ(s->title(), "Two voices");
  // Two channels do not make two tracks: both voices share one track and one phrase, and each
  // event carries its own channel.
  ASSERT_EQ(s->size(), 1u);
  Track* t = (*s)[0];
  EXPECT_EQ(t->title(), "Untitled track");
  ASSERT_EQ(t->size(), 1u);
  Phrase* p = (*t)[0]->phrase();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->title(), "Imported Phrase");
  ASSERT_EQ(p->size(), 2u);
  EXPECT_EQ((*p)[0].time, 0);
  EXPECT_EQ((*p)[0].offTime, 192);
  EXPECT_EQ((*p)[0].offData.channel(), 0);
  // Events stand in the order of their starts, so the note from 48 to 96 comes second although it
  // ends before the first.
  EXPECT_EQ((*p)[1].time, 48);
  EXPECT_EQ((*p)[1].offTime, 96);
  EXPECT_EQ((*p)[1].offData.channel(), 1);
  // The part ends with the last note-off, at 192.
  EXPECT_EQ((*t)[0]->end(), 192);
}

TEST_F(ZuzaMidiFile, AFormatOneFileFillsTitlesMasterTracksAndTracks) {
  std::string file = FromCsv("format1_div192.csv");
  MidiFileImport in(file, 0, std::cout);
  // The division is known from the constructor on, before load builds a song.
  EXPECT_EQ(in.division(), 192u);
  std::unique_ptr<Song> s(in.load());
  EXPECT_EQ(s->title(), "Song name");
  EXPECT_EQ(s->copyright(), "Copyright line");
  ASSERT_EQ(s->tempoTrack()->size(), 1u);
  EXPECT_EQ((*s->tempoTrack())[0].data.tempo, 100);
  EXPECT_EQ((*s->timeSigTrack())[0].data, TimeSig(6, 8));
  EXPECT_EQ((*s->keySigTrack())[0].data, KeySig(-3, 1));
  ASSERT_EQ(s->size(), 2u);
  EXPECT_EQ((*s)[0]->title(), "Piano");
  EXPECT_EQ((*s)[1]->title(), "Drums");
  Phrase* piano = (*(*s)[0])[0]->phrase();
  // File times are scaled to 96 clocks a quarter: 384 * 96 / 192 is 192.
  EXPECT_EQ((*piano)[0].time, 192);  // file time 384 at division 192
  EXPECT_EQ((*piano)[0].offTime, 288);
  EXPECT_EQ((*(*s)[0])[0]->end(), 384);
  // The second phrase gets a number after its name, which keeps the titles in the song's list
  // apart.
  EXPECT_EQ((*(*s)[1])[0]->phrase()->title(), "Imported Phrase 1");
  Phrase* drums = (*(*s)[1])[0]->phrase();
  ASSERT_EQ(drums->size(), 2u);
  EXPECT_EQ((*drums)[0].offTime, 48);
  EXPECT_EQ((*drums)[1].time, 48);
}

TEST_F(ZuzaMidiFile, ExportedSongsImportWithTheirTitleAndNotes) {
  Song s(1);
  s.setCopyright("Mine");
  // The two notes on key 60 touch at 96, where one ends and the next begins. On the way back each
  // end has to find its own start, or a note would get length 0 or run on to 192.
  Fill(s, 0, {{60, 0, 0, 96}, {60, 0, 96, 192}, {67, 3, 10, 50}}, 384);
  MidiFileImport in(Save(s, "round.mid"), 0, std::cout);
  std::unique_ptr<Song> back(in.load());
  EXPECT_EQ(back->title(), "Title");
  EXPECT_EQ(back->copyright(), "Mine");
  ASSERT_EQ(back->size(), 1u);
  Phrase* p = (*(*back)[0])[0]->phrase();
  // Sorted by start: key 60 at 0, key 67 at 10 and key 60 at 96.
  ASSERT_EQ(p->size(), 3u);
  EXPECT_EQ((*p)[0].offTime, 96);
  EXPECT_EQ((*p)[1].offTime, 50);
  EXPECT_EQ((*p)[2].time, 96);
  EXPECT_EQ((*p)[2].offTime, 192);
  // An older file's names end with a zero byte, which is not part of the title.
  Bytes old = Read(Path("round.mid"));
  Bytes name = Hex({0x00, 0xFF, 0x03, 0x05, 'T', 'i', 't', 'l', 'e'});
  auto at = std::search(old.begin(), old.end(), name.begin(), name.end());
  ASSERT_NE(at, old.end());
  // The name's length has to change before the insert, which makes `at` invalid. The zero byte
  // goes in after the event's 4 + 5 bytes.
  at[3] = 6;
  old.insert(at + 9, 0);
  // Index 21 is the low byte of the length: 14 bytes of header, 4 of tag and 3 higher length bytes
  // come before it. Unless it grows too, the chunk would stop one byte short of its real end.
  old[21] = static_cast<std::uint8_t>(old[21] + 1);  // the first MTrk's length (short files)
  MidiFileImport older(old, 0, std::cout);
  std::unique_ptr<Song> o(older.load());
  EXPECT_EQ(o->title(), "Title");
}

TEST_F(ZuzaMidiFile, RunningStatusAndRiffWrappedFilesRead) {
  // The second and third events have no status byte and reuse 0x90. The third, with velocity 0,
  // ends key 0x3C after 0x60 pulses; key 0x3E is never ended in this file.
  Bytes f = Hex({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 14,
                 0, 0x90, 0x3C, 0x64, 0, 0x3E, 0x64, 0x60, 0x3C, 0, 0, 0xFF, 0x2F, 0});
  MidiFileImport in(f, 0, std::cout);
  std::unique_ptr<Song> s(in.load());
  Phrase* p = (*(*s)[0])[0]->phrase();
  // Two starts, two events: the end of key 0x3C joins its note, and the note without an end is
  // kept.
  ASSERT_EQ(p->size(), 2u);
  EXPECT_EQ((*p)[0].data.data1(), 0x3Cu);
  EXPECT_EQ((*p)[1].data.data1(), 0x3Eu);
  EXPECT_EQ((*p)[1].data.channel(), 0);
  // Both RIFF lengths are 0 here, so the reader has to find the MIDI data without relying on them.
  Bytes riff = Hex({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a', 0, 0, 0, 0});
  riff.insert(riff.end(), f.begin(), f.end());
  MidiFileImport rmid(riff, 0, std::cout);
  std::unique_ptr<Song> r(rmid.load());
  EXPECT_EQ(r->size(), 1u);
}

// Every damaged file is refused with code 9 and a message that says why, and playing it straight
// from its bytes ends without reading past them.
TEST_F(ZuzaMidiFile, DamagedFilesAreRefusedWithAReason) {
  struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"truncated_mtrk.mid", "MTrk has invalid size."},
      {"huge_chunk.mid", "MTrk has invalid size."},
      {"unknown_chunk_huge.mid", "A chunk runs past the end of the file."},
      {"event_past_chunk.mid", "An MTrk event runs past the end of its chunk."},
      {"meta_past_chunk.mid", "An MTrk event runs past the end of its chunk."},
      {"endless_delta.mid", "An MTrk event runs past the end of its chunk."},
      {"division_zero.mid", "The MIDI file's division is 0 pulses per quarter note."},
      {"smpte_division.mid", "The MIDI file counts time in SMPTE frames, which is not supported."},
      {"riff_wave.mid", "RIFF file is not of type RMID"},
      {"mthd_length_7.mid", "Length of MThd chunk was not 6."},
      {"format_3.mid", "Unknown MIDI file format (not 0, 1, or 2)."},
      {"empty.mid", "No MThd chunk header (not a MIDI file)"},
  };
  std::size_t walked = 0;
  // Walks the folder rather than the table, so that a damaged file added without an expected
  // message fails the test.
  for (const auto& entry : fs::directory_iterator(std::string(kData) + "/damaged")) {
    ++walked;
    std::string name = entry.path().filename().string();
    const char* expected = nullptr;
    for (auto& c : cases)
      if (name == c.file) expected = c.message;
    ASSERT_NE(expected, nullptr) << "no expectation for " << name;
    try {
      // The refusal may come from the constructor or from load. Files that get past the
      // constructor are played from their bytes first, since load would throw before the iterator
      // had its turn.
      MidiFileImport in(entry.path().string(), 0, std::cout);
      std::unique_ptr<PlayableIterator> it(in.iterator(0));
      // The count stops the test from hanging on a file whose events never come to an end.
      for (int n = 0; it->more() && n < 1000; ++n) ++*it;
      std::unique_ptr<Song> s(in.load());
      ADD_FAILURE() << name << " was accepted";
    } catch (const MidiFileImportError& e) {
      EXPECT_EQ(e.code, MidiFileImportFailed) << name;
      EXPECT_EQ(e.message, expected) << name;
    }
  }
  // The loop proves that each file has a row; equal counts then prove that no row is left without
  // its file.
  EXPECT_EQ(walked, sizeof(cases) / sizeof(cases[0]));
  EXPECT_THROW(MidiFileImport(Path("missing.mid"), 0, std::cout), MidiFileImportError);
}

// ---- Playback iterator ----

TEST_F(ZuzaMidiFile, PlayingTheFileMergesItsMTrksByTime) {
  std::unique_ptr<MidiFileImport> in(new MidiFileImport(FromCsv("format1_div192.csv"), 0, std::cout));
  EXPECT_EQ(in->lastClock(), 384);  // the longest MTrk ends at 768 of 192 per quarter
  // The 500 lies past the last clock, yet the walk below starts with the events at 0: a new
  // iterator plays the file from its beginning.
  std::unique_ptr<PlayableIterator> it(in->iterator(500));
  std::vector<std::string> seen;
  for (; it->more(); ++*it) {
    const MidiEvent& e = **it;
    // Events of status 0 carry no command and are left out of the list.
    if (e.data.status() == 0) continue;
    // Each entry reads status/data1@clock, and a tempo event adds its beats a minute.
    std::string k = std::to_string(e.data.status()) + "/" + std::to_string(e.data.data1()) + "@" + std::to_string(e.time);
    if (e.data.status() == MidiCommand_ZuzaMeta && e.data.data1() == MidiMeta_Tempo) k += "=" + std::to_string(metaTempo(e));
    seen.push_back(k);
  }
  // The file's own events come out, so starts and ends are separate entries, and those of the two
  // tracks are merged by clock. One of the two 9/36 at 48 ends the first drum note as a note-on of
  // velocity 0; the other starts the second.
  EXPECT_EQ(seen, (std::vector<std::string>{"1/0@0=100", "1/1@0", "1/2@0", "9/36@0", "9/36@48", "9/36@48",
                                            "8/36@96", "9/64@192", "8/64@288"}));
  // The iterator outlives the file it reads. Even a move back to 0 must leave it exhausted instead
  // of reading the freed bytes.
  in.reset();
  it->moveTo(0);
  EXPECT_FALSE(it->more());
}

}  // namespace
