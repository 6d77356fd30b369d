// ---- Outside readers ----
// ---- Slides to export ----
// ---- The exported file ----
// ---- Guitar and bass chords ----
// ---- Count-off and metronome ----
// ---- Notes that cannot be written ----
// ---- The meter ----
// ---- Files that cannot be written ----
// A slide's music exported as a Standard MIDI File, read back by Debian's midicsv and python3-mido:
// tracks, channels, keys, velocities and ticks as another program sees them.
#include "GGENERIC_DocRootFixture.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "sound/GSOUND_MIDI.h"
#include "sound/GSOUND_MIDIEVENT.h"
#include "zuza/MidiFile.h"
#include "zuza/Song.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"

namespace {

namespace fs = std::filesystem;
typedef std::vector<std::uint8_t> Bytes;

// ---- Outside readers ----

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// One midicsv record: "6, 96, Note_on_c, 4, 60, 0".
struct Record {
  int iTrack = 0;
  long nTick = 0;
  std::string szType;
  std::vector<long> vnValues;
};

std::vector<Record> MidiCsv(const std::string& file) {
  int status = 0;
  std::vector<Record> v;
  for (const std::string& l : Lines(QvRunProgram({"/usr/bin/midicsv", file}, &status, false))) {
    std::istringstream s(l);
    Record r;
    char comma = 0;
    s >> r.iTrack >> comma >> r.nTick >> comma;
    std::getline(s >> std::ws, r.szType, ',');
    for (long n; s >> n;) {
      r.vnValues.push_back(n);
      s >> comma;
    }
    v.push_back(r);
  }
  EXPECT_EQ(status, 0) << "midicsv refused " << file;
  return v;
}

// What python3-mido reads strictly (the sequencer tests' dump script): "note <track> <channel>
// <key> <velocity> <start> <end>", "tempo <track> <tick> <microseconds>" ...
std::vector<std::string> Mido(const std::string& file) {
  int status = 0;
  const std::string out = QvRunProgram({"/usr/bin/python3", "tests/zuza/data/mido_dump.py", file}, &status, false);
  EXPECT_EQ(status, 0) << "mido refused " << file;
  return Lines(out);
}

bool Has(const std::vector<std::string>& v, const std::string& l) { return std::find(v.begin(), v.end(), l) != v.end(); }

bool IsChannelEvent(const Record& r) {
  static const std::set<std::string> kTypes = {"Note_on_c", "Note_off_c", "Control_c", "Program_c", "Pitch_bend_c"};
  return kTypes.count(r.szType) != 0;
}

// Channel events of one kind, as (track, tick, channel, data...).
std::vector<Record> Of(const std::vector<Record>& v, const std::string& szType) {
  std::vector<Record> out;
  std::copy_if(v.begin(), v.end(), std::back_inserter(out), [&](const Record& r) { return r.szType == szType; });
  return out;
}

Bytes ReadBytes(const fs::path& file) {
  std::ifstream f(file, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool Contains(const Bytes& hay, const Bytes& needle) {
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// ---- Slides to export ----

// midicsv numbers the master track 1, so section track t is file track t + 2.
constexpr int kKbTrack = QV_SECTIONTRACK_KB_CHORDS + 2;
constexpr int kDrumsTrack = QV_SECTIONTRACK_DRUMS + 2;

class QvSlideMidiTest : public QvDocRootTest {
protected:
  // A 4/4 slide at 120 BPM whose one section has one change; only the keyboard-chord row is on,
  // and the change's keyboard chord is a block chord of one beat at full velocity.
  boost::shared_ptr<QvSlide> ChordSlide() {
    // Filed in a project, so that it is the target slide whose rows say what plays.
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    spSlide->Set_bTarget(true);
    for (int t = 0; t < QV_SECTIONTRACK_COUNT; ++t)
      spSlide->Set_bRowOn(static_cast<qvSectionTrack>(t), t == QV_SECTIONTRACK_KB_CHORDS);
    const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
    spSection->Add(boost::make_shared<QvChange>());
    EXPECT_TRUE(spSlide->Add(spSection, false));
    double fCursor = 0.0;
    spSection->Update_fBeatBox(&fCursor);
    m_spChord = spSection->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
    // Middle C major.
    boost::static_pointer_cast<QvChord>(m_spChord)->Set_eNote(QV_NOTE_MIDDLE_C, false);
    boost::static_pointer_cast<QvChord>(m_spChord)->FindChordVoicings();
    m_spChord->Set_fBeat(QV_ITEMBEAT_PAD_START, 0.0, false);
    m_spChord->Set_fBeat(QV_ITEMBEAT_PAD_END, 0.0, false);
    m_spChord->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
    m_spChord->Set_fBeat(QV_ITEMBEAT_VELOCITY, 1.0, false);
    return spSlide;
  }

  std::string Export(const boost::shared_ptr<QvSlide>& spSlide, qvMidiUsage eUsage, const char* szName = "song.mid") {
    const fs::path file = m_fsFolder / szName;
    EXPECT_TRUE(spSlide->Update_MidiData(eUsage, QvWidePath(file).c_str(), false));
    return file.string();
  }

  // A slide of a project, the target, that plays the score given (none for nullptr).
  boost::shared_ptr<QvSlide> ScoreSlide(const boost::shared_ptr<QvProject>& spProject,
                                        const boost::shared_ptr<QvNotation>& spScore) {
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
    spSlide->Set_bTarget(true);
    if (!spScore) return spSlide;
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
    spEntry->Set_spItem(spScore);
    spSlide->Set_spSlideMediaEntry(3, spEntry);
    return spSlide;
  }

  // The keys the chord's voicing sounds, as the chord itself reports them.
  std::multiset<long> ChordKeys() {
    qvNote aeNotes[6];
    const unsigned n = boost::static_pointer_cast<QvChord>(m_spChord)->GetVoicingNotes(
        boost::static_pointer_cast<QvChord>(m_spChord)->Get_ziVoicing(), aeNotes, nullptr, true);
    return std::multiset<long>(aeNotes, aeNotes + n);
  }

  boost::shared_ptr<QvItem> m_spChord;
};

// ---- The exported file ----

TEST_F(QvSlideMidiTest, ABlockChordExportsOnTheKeyboardChordTrackAsOtherProgramsReadIt) {
  const std::string file = Export(ChordSlide(), QV_MIDIUSAGE_EXPORT);
  const std::vector<Record> v = MidiCsv(file);
  ASSERT_FALSE(v.empty());
  const Record& header = v.front();
  EXPECT_EQ(header.szType, "Header");
  EXPECT_EQ(header.vnValues, (std::vector<long>{1, 9, 96}));  // format 1, master + 8 tracks, division 96
  const std::vector<Record> vTempo = Of(v, "Tempo");
  ASSERT_EQ(vTempo.size(), 1u);
  EXPECT_EQ(vTempo[0].vnValues, std::vector<long>{500000});
  const std::vector<Record> vMeter = Of(v, "Time_signature");
  ASSERT_EQ(vMeter.size(), 1u);
  EXPECT_EQ(vMeter[0].vnValues, (std::vector<long>{4, 2, 24, 8}));

  std::multiset<long> ons, offs;
  unsigned nPrograms = 0;
  std::set<long> controllers;
  for (const Record& r : v) {
    if (!IsChannelEvent(r)) continue;
    EXPECT_EQ(r.iTrack, kKbTrack) << r.szType;
    ASSERT_GE(r.vnValues.size(), 2u);
    EXPECT_EQ(r.vnValues[0], 4) << "channel of " << r.szType;
    EXPECT_EQ(r.nTick, r.szType == "Note_on_c" && r.vnValues[2] == 0 ? 96 : 0) << r.szType;
    if (r.szType == "Program_c") {
      ++nPrograms;
      EXPECT_EQ(r.vnValues[1], 0);
    } else if (r.szType == "Control_c") {
      controllers.insert(r.vnValues[1]);
      EXPECT_EQ(r.vnValues[2], 63) << "controller " << r.vnValues[1];
    } else if (r.szType == "Note_on_c") {
      (r.vnValues[2] == 0 ? offs : ons).insert(r.vnValues[1]);
      if (r.vnValues[2] != 0) {
        EXPECT_EQ(r.vnValues[2], 127);
      }
    }
  }
  EXPECT_EQ(nPrograms, 1u);
  EXPECT_EQ(controllers, (std::set<long>{7, 10}));
  EXPECT_EQ(ons, ChordKeys());
  EXPECT_EQ(offs, ons);
  std::set<long> pitchClasses;
  for (long k : ons) pitchClasses.insert(k % 12);
  EXPECT_EQ(pitchClasses, (std::set<long>{0, 4, 7})) << "C major";

  // mido reads the file strictly and names the track.
  const std::vector<std::string> mido = Mido(file);
  ASSERT_FALSE(mido.empty());
  EXPECT_EQ(mido[0], "file 1 96 9");
  EXPECT_TRUE(Has(mido, "name 5 0 'Kb Chords'"));
  for (long k : ons) EXPECT_TRUE(Has(mido, "note 5 4 " + std::to_string(k) + " 127 0 96")) << k;
}

TEST_F(QvSlideMidiTest, EveryTempoIsWrittenAtFullWidthAndReadsBackAsTheSameBpm) {
  struct Case {
    unsigned nBpm;
    Bytes kTempo;
    int iReadBack;
  };
  // A damaged file's 0 and 1000 are kept inside the tempi a slide can have.
  const Case aCases[] = {{120, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}, 120},
                         {280, {0xFF, 0x51, 3, 0x03, 0x45, 0x0D}, 280},
                         {40, {0xFF, 0x51, 3, 0x16, 0xE3, 0x60}, 40},
                         {0, {0xFF, 0x51, 3, 0x16, 0xE3, 0x60}, 40},
                         {1000, {0xFF, 0x51, 3, 0x03, 0x45, 0x0D}, 280}};
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
    spSlide->Set_nBpm(c.nBpm);
    const std::string file = Export(spSlide, QV_MIDIUSAGE_EXPORT);
    EXPECT_TRUE(Contains(ReadBytes(file), c.kTempo)) << c.nBpm;
    std::ostringstream diag;
    ZUZA::MidiFileImport in(file, 0, diag);
    std::unique_ptr<ZUZA::Song> spBack(in.load());
    ASSERT_EQ(spBack->tempoTrack()->size(), 1u);
    EXPECT_EQ((*spBack->tempoTrack())[0].data.tempo, c.iReadBack) << c.nBpm;
    const long nMicros = 60000000L / c.iReadBack;
    EXPECT_TRUE(Has(Mido(file), "tempo 0 0 " + std::to_string(nMicros))) << c.nBpm;
  }
}

TEST_F(QvSlideMidiTest, VelocitiesAtOrBelowOneTenthPlayAtFullStrength) {
  const std::pair<double, long> aCases[] = {{0.05, 127}, {0.1, 127}, {0.2, 25}, {0.5, 63}, {1.0, 127}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
    m_spChord->Set_fBeat(QV_ITEMBEAT_VELOCITY, c.first, false);
    for (const Record& r : Of(MidiCsv(Export(spSlide, QV_MIDIUSAGE_EXPORT)), "Note_on_c"))
      if (r.nTick == 0) {
        EXPECT_EQ(r.vnValues[2], c.second) << c.first;
      }
  }
}

TEST_F(QvSlideMidiTest, TheDrumTracksGainAndPanReachTheChannelItsNotesSoundOn) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  spSlide->Set_bRowOn(QV_SECTIONTRACK_DRUMS, true);
  // The drums play the steps of their own pattern, taken from the library's first rock pattern.
  const boost::shared_ptr<QvDrums> spDrums = boost::static_pointer_cast<QvDrums>(
      spSlide->Get_spSection(0)->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_DRUMS));
  spDrums->Set_eDrumsPattern(static_cast<qvDrumsPattern>(1), true);
  spSlide->Get_spProgram(QV_SECTIONTRACK_DRUMS)->Set_fGain(1.0f);
  const std::vector<Record> v = MidiCsv(Export(spSlide, QV_MIDIUSAGE_EXPORT));
  std::set<long> drumNoteChannels, drumControllerChannels;
  for (const Record& r : v) {
    if (r.iTrack != kDrumsTrack) continue;
    if (r.szType == "Note_on_c") drumNoteChannels.insert(r.vnValues[0]);
    if (r.szType == "Control_c") {
      drumControllerChannels.insert(r.vnValues[0]);
      EXPECT_EQ(r.vnValues[2], r.vnValues[1] == 7 ? 127 : 63);
    }
  }
  EXPECT_EQ(drumNoteChannels, std::set<long>{9}) << "the default drum pattern plays";
  EXPECT_EQ(drumControllerChannels, std::set<long>{9});
}

// ---- Guitar and bass chords ----

// One note as mido reads it: channel, key, start and end ticks.
struct qvMidoNote {
  int iChannel = 0, iKey = 0;
  long nStart = 0, nEnd = 0;
};

std::vector<qvMidoNote> MidoNotes(const std::vector<std::string>& mido) {
  std::vector<qvMidoNote> v;
  for (const std::string& l : mido) {
    std::istringstream s(l);
    std::string szWord;
    int iTrack = 0, iVelocity = 0;
    qvMidoNote n;
    if (s >> szWord && szWord == "note" && s >> iTrack >> n.iChannel >> n.iKey >> iVelocity >> n.nStart >> n.nEnd)
      v.push_back(n);
  }
  return v;
}

// The chords a teacher writes first, as theory spells them: root, third and fifth.
struct qvTriad {
  int iRoot, iThird;
  qvChord eChord;
  std::set<int> pitchClasses;
};
const qvTriad kSong[] = {{0, 4, QV_CHORD_MAJOR, {0, 4, 7}},  {9, 0, QV_CHORD_MINOR, {9, 0, 4}},
                         {5, 9, QV_CHORD_MAJOR, {5, 9, 0}},  {7, 11, QV_CHORD_MAJOR, {7, 11, 2}},
                         {2, 5, QV_CHORD_MINOR, {2, 5, 9}},  {4, 7, QV_CHORD_MINOR, {4, 7, 11}}};
constexpr int kGtrChannel = QV_SECTIONTRACK_GTR_CHORDS;
constexpr int kBassChannel = QV_SECTIONTRACK_BASS_CHORDS;

class QvSlideChordsMidiTest : public QvSlideMidiTest {
protected:
  // C Am F G Dm Em at 120 BPM, a bar each, on the guitar and the bass with their own pattern.
  boost::shared_ptr<QvSlide> SongSlide() {
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    spSlide->Set_bTarget(true);
    spSlide->Set_nBpm(120);
    for (int t = 0; t < QV_SECTIONTRACK_COUNT; ++t)
      spSlide->Set_bRowOn(static_cast<qvSectionTrack>(t), t == QV_SECTIONTRACK_GTR_CHORDS || t == QV_SECTIONTRACK_BASS_CHORDS);
    const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
    for (std::size_t zi = 0; zi < std::size(kSong); ++zi) spSection->Add(boost::make_shared<QvChange>());
    EXPECT_TRUE(spSlide->Add(spSection, false));
    double fCursor = 0.0;
    spSection->Update_fBeatBox(&fCursor);
    for (std::size_t zi = 0; zi < std::size(kSong); ++zi) {
      spSection->Get_spChange(static_cast<int>(zi))->Set_eNote(static_cast<qvNote>(kSong[zi].iRoot));
      spSection->Get_spChange(static_cast<int>(zi))->Set_eChord(kSong[zi].eChord);
    }
    for (std::size_t zi = 0; zi < std::size(kSong); ++zi)
      for (const unsigned ziSlot : {QV_CHANGEITEM_GUITAR, QV_CHANGEITEM_BASSCHORD}) {
        const boost::shared_ptr<QvChord> spChord =
            boost::static_pointer_cast<QvChord>(spSection->Get_spChange(static_cast<int>(zi))->Get_spItem(0, ziSlot));
        spChord->Set_eNote(static_cast<qvNote>(48 + kSong[zi].iRoot), false);
        spChord->Set_eChord(kSong[zi].eChord);
        spChord->FindChordVoicings();
      }
    return spSlide;
  }

  // The notes of one channel that start within chord zi's bar.
  static std::vector<qvMidoNote> Bar(const std::vector<qvMidoNote>& notes, int iChannel, std::size_t zi) {
    std::vector<qvMidoNote> v;
    const long nStart = static_cast<long>(zi) * 384;
    for (const qvMidoNote& n : notes)
      if (n.iChannel == iChannel && n.nStart >= nStart && n.nStart < nStart + 384) v.push_back(n);
    return v;
  }
};

TEST_F(QvSlideChordsMidiTest, NoKeyIsStruckAgainWhileItSoundsOnItsChannel) {
  const std::vector<qvMidoNote> notes = MidoNotes(Mido(Export(SongSlide(), QV_MIDIUSAGE_EXPORT)));
  ASSERT_FALSE(notes.empty());
  std::map<std::pair<int, int>, std::vector<std::pair<long, long>>> sounding;  // (channel, key) -> spans
  for (const qvMidoNote& n : notes) sounding[{n.iChannel, n.iKey}].emplace_back(n.nStart, n.nEnd);
  for (auto& [key, spans] : sounding) {
    std::sort(spans.begin(), spans.end());
    for (std::size_t zi = 1; zi < spans.size(); ++zi)
      EXPECT_GE(spans[zi].first, spans[zi - 1].second)
          << "channel " << key.first << " key " << key.second << " struck at " << spans[zi].first << " while sounding";
  }
  // The pattern strikes the lowest string again half way through the bar: the first stroke ends there.
  const std::vector<qvMidoNote> bar = Bar(notes, kGtrChannel, 0);
  ASSERT_FALSE(bar.empty());
  const int iLow =
      std::min_element(bar.begin(), bar.end(), [](const qvMidoNote& a, const qvMidoNote& b) { return a.iKey < b.iKey; })->iKey;
  EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [&](const qvMidoNote& n) { return n.iKey == iLow && n.nStart == 192; }));
  EXPECT_TRUE(std::any_of(bar.begin(), bar.end(),
                          [&](const qvMidoNote& n) { return n.iKey == iLow && n.nStart == 0 && n.nEnd == 192; }));
}

TEST_F(QvSlideChordsMidiTest, BassChordsStandOnTheirRootAndGuitarChordsSoundTheTriad) {
  const std::vector<qvMidoNote> notes = MidoNotes(Mido(Export(SongSlide(), QV_MIDIUSAGE_EXPORT)));
  for (std::size_t zi = 0; zi < std::size(kSong); ++zi) {
    const qvTriad& chord = kSong[zi];
    const std::vector<qvMidoNote> bass = Bar(notes, kBassChannel, zi);
    ASSERT_FALSE(bass.empty()) << "chord " << zi;
    const auto lowest =
        std::min_element(bass.begin(), bass.end(), [](const qvMidoNote& a, const qvMidoNote& b) { return a.iKey < b.iKey; });
    EXPECT_EQ(lowest->iKey % 12, chord.iRoot) << "bass chord " << zi;
    const auto first =
        std::min_element(bass.begin(), bass.end(), [](const qvMidoNote& a, const qvMidoNote& b) { return a.nStart < b.nStart; });
    EXPECT_EQ(first->iKey % 12, chord.iRoot) << "bass chord " << zi << " begins on its root";

    std::set<int> guitar;
    for (const qvMidoNote& n : Bar(notes, kGtrChannel, zi)) guitar.insert(n.iKey % 12);
    EXPECT_TRUE(guitar.count(chord.iRoot) && guitar.count(chord.iThird)) << "guitar chord " << zi << " sounds root and third";
    EXPECT_TRUE(std::includes(chord.pitchClasses.begin(), chord.pitchClasses.end(), guitar.begin(), guitar.end()))
        << "guitar chord " << zi << " sounds nothing else";
  }
}

// The guitar track plays the shape a chord chart shows for C Am F G Dm Em (x32010, x02210, 133211
// or xx3211, 320003 or 320033, xx0231, 022000) on E2 A2 D3 G3 B3 E4: a strummed pattern ("All 4")
// sounds every string of it; the guitar's own "Up 2X" picks four of its strings, the lowest
// first, and nothing the shape does not hold.
TEST_F(QvSlideChordsMidiTest, EachGuitarChordPlaysTheStringsOfTheChartsShape) {
  const std::vector<std::vector<std::set<int>>> kShapes = {
      {{48, 52, 55, 60, 64}},
      {{45, 52, 57, 60, 64}},
      {{41, 48, 53, 57, 60, 65}, {53, 57, 60, 65}},
      {{43, 47, 50, 55, 59, 67}, {43, 47, 50, 55, 62, 67}},
      {{50, 57, 62, 65}},
      {{40, 47, 52, 55, 59, 64}},
  };
  unsigned ziStrum = QV_CHORDPATTERN_COUNT;
  for (unsigned zi = 0; zi < QV_CHORDPATTERN_COUNT; ++zi)
    if (QvMusicUtils::Get_wszChordPattern(static_cast<qvChordPattern>(zi)) == L"All 4") ziStrum = zi;
  ASSERT_LT(ziStrum, unsigned(QV_CHORDPATTERN_COUNT));
  for (const bool bStrum : {false, true}) {
    SCOPED_TRACE(bStrum ? "All 4" : "Up 2X");
    const boost::shared_ptr<QvSlide> spSlide = SongSlide();
    if (bStrum) {
      const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(0);
      ASSERT_TRUE(spSection);
      for (std::size_t zi = 0; zi < std::size(kSong); ++zi)
        spSection->Get_spChange(static_cast<int>(zi))->Get_spItem(0, QV_CHANGEITEM_GUITAR)->Set_ziPattern(ziStrum, 0);
    }
    const std::vector<qvMidoNote> notes =
        MidoNotes(Mido(Export(spSlide, QV_MIDIUSAGE_EXPORT, bStrum ? "strum.mid" : "up.mid")));
    for (std::size_t zi = 0; zi < std::size(kSong); ++zi) {
      const std::vector<qvMidoNote> bar = Bar(notes, kGtrChannel, zi);
      ASSERT_FALSE(bar.empty()) << "guitar chord " << zi;
      std::set<int> keys;
      for (const qvMidoNote& n : bar) keys.insert(n.iKey);
      const std::string szKeys = ::testing::PrintToString(keys);
      if (bStrum) {
        EXPECT_TRUE(std::count(kShapes[zi].begin(), kShapes[zi].end(), keys))
            << "guitar chord " << zi << " sounds " << szKeys;
        continue;
      }
      const bool bOfAShape = std::any_of(kShapes[zi].begin(), kShapes[zi].end(), [&](const std::set<int>& shape) {
        return *shape.begin() == *keys.begin() && std::includes(shape.begin(), shape.end(), keys.begin(), keys.end());
      });
      EXPECT_TRUE(bOfAShape) << "guitar chord " << zi << " picks " << szKeys;
      const auto first = std::min_element(bar.begin(), bar.end(),
                                          [](const qvMidoNote& a, const qvMidoNote& b) { return a.nStart < b.nStart; });
      EXPECT_EQ(first->iKey, *keys.begin()) << "guitar chord " << zi << " starts on its lowest string";
    }
  }
}

TEST_F(QvSlideChordsMidiTest, TheFileSaysWhatMadeItAndClaimsRightsOnlyForANamedAuthor) {
  const boost::shared_ptr<QvSlide> spSlide = SongSlide();
  std::vector<std::string> mido = Mido(Export(spSlide, QV_MIDIUSAGE_EXPORT));
  EXPECT_TRUE(Has(mido, "text 0 0 'Created with Quirabelle.'"));
  auto IsCopyright = [](const std::string& l) { return l.rfind("copyright", 0) == 0; };
  EXPECT_EQ(std::count_if(mido.begin(), mido.end(), IsCopyright), 0) << "the author is still the placeholder";

  const boost::shared_ptr<QvControllerPreferences> spPrefs = QvControllerPreferences::Get_spControllerPreferences();
  spPrefs->Set_wszParameter(L"Advanced.AuthorName", L"Ann Teacher");
  const std::time_t t = std::time(nullptr);
  std::tm tmNow{};
  localtime_r(&t, &tmNow);
  mido = Mido(Export(spSlide, QV_MIDIUSAGE_EXPORT, "named.mid"));
  spPrefs->Set_wszParameter(L"Advanced.AuthorName", QvControllerPreferences::s_wszAuthorNameDefault);
  EXPECT_TRUE(Has(mido, "copyright 0 0 '" + std::to_string(tmNow.tm_year + 1900) + " - Ann Teacher. All rights reserved.'"));
  EXPECT_TRUE(Has(mido, "text 0 0 'Created with Quirabelle.'"));
}

// ---- Count-off and metronome ----

TEST_F(QvSlideMidiTest, ACountOffOfTwoBarsClicksBeforeTheSongOnlyInPlayback) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  spSlide->m_bCountOff = true;
  spSlide->m_nCountOffBars = 2;
  const std::vector<Record> vPlay = MidiCsv(Export(spSlide, QV_MIDIUSAGE_PLAYBACK, "play.mid"));
  std::vector<std::pair<long, long>> clicks;  // (start, length)
  std::vector<long> clickStarts;
  for (const Record& r : Of(vPlay, "Note_on_c")) {
    if (r.iTrack != kDrumsTrack) continue;
    EXPECT_EQ(r.vnValues[0], 9);
    EXPECT_EQ(r.vnValues[1], 76) << "the accent click";
    if (r.vnValues[2] != 0) {
      EXPECT_EQ(r.vnValues[2], 127);
      clickStarts.push_back(r.nTick);
    } else {
      clicks.emplace_back(clickStarts.at(clicks.size()), r.nTick - clickStarts.at(clicks.size()));
    }
  }
  const std::vector<std::pair<long, long>> expected = {{0, 48}, {192, 48}, {384, 24}, {480, 24}, {576, 24}, {672, 24}};
  EXPECT_EQ(clicks, expected);
  for (const Record& r : Of(vPlay, "Note_on_c"))
    if (r.iTrack == kKbTrack) {
      EXPECT_EQ(r.nTick, r.vnValues[2] ? 768 : 768 + 96) << "the chord follows the count-off";
    }

  const std::vector<Record> vExport = MidiCsv(Export(spSlide, QV_MIDIUSAGE_EXPORT, "export.mid"));
  for (const Record& r : Of(vExport, "Note_on_c")) {
    EXPECT_NE(r.iTrack, kDrumsTrack);
    EXPECT_EQ(r.nTick, r.vnValues[2] ? 0 : 96);
  }
  EXPECT_FLOAT_EQ(static_cast<float>(spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK)), 8.0f);
  spSlide->m_nCountOffBars = 0;
  EXPECT_EQ(spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 0.0);
  // A damaged file's count of bars plays as the longest count-off there is.
  spSlide->m_nCountOffBars = 4000000000u;
  EXPECT_EQ(spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 32.0);
}

TEST_F(QvSlideMidiTest, TheMetronomeAccentsEachChangeAndClicksItsOtherBeatsSofter) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  spSlide->Set_bMetronome(true);
  std::vector<std::vector<long>> clicks;  // start, key, velocity
  for (const Record& r : Of(MidiCsv(Export(spSlide, QV_MIDIUSAGE_PLAYBACK)), "Note_on_c"))
    if (r.iTrack == kDrumsTrack && r.vnValues[2] != 0) clicks.push_back({r.nTick, r.vnValues[1], r.vnValues[2]});
  const std::vector<std::vector<long>> expected = {{0, 76, 127}, {96, 77, 63}, {192, 77, 63}, {288, 77, 63}};
  EXPECT_EQ(clicks, expected);
  for (const Record& r : Of(MidiCsv(Export(spSlide, QV_MIDIUSAGE_EXPORT, "export.mid")), "Note_on_c"))
    EXPECT_NE(r.iTrack, kDrumsTrack);
}

// ---- Notes that cannot be written ----

TEST_F(QvSlideMidiTest, NotationNotesAreRaisedForTheirTrackAndNotesPastKey127AreLeftOut) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bPlaySections(false);
  spSlide->Set_eInstrument(QV_INSTRUMENT_BASS);  // its staves play on the bass-line track, two octaves up
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_BASS_CLEF);
  // A beam: a chord would strike its notes together.
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_BEAM);
  const int aiPitches[] = {40, 103, 104, 120};
  for (unsigned zi = 0; zi < 4; ++zi) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>();
    spNote->Set_eNote(static_cast<qvNote>(aiPitches[zi]));
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, zi, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
    spNote->Set_fBeat(QV_ITEMBEAT_VELOCITY, 1.0, false);
    spStaff->Add_spNote(spNote);
    spGroup->Add_spNote(spNote);
  }
  spStaff->Add_spNoteGroup(spGroup);
  spScore->Add_spStaff(spStaff);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  spEntry->Set_spItem(spScore);
  spSlide->Set_spSlideMediaEntry(3, spEntry);

  const std::string file = Export(spSlide, QV_MIDIUSAGE_EXPORT);
  std::vector<std::vector<long>> notes;  // track, start, key
  for (const Record& r : Of(MidiCsv(file), "Note_on_c"))
    if (r.vnValues[2] != 0) notes.push_back({r.iTrack, r.nTick, r.vnValues[1]});
  const long kBassLine = QV_SECTIONTRACK_BASS_LINE + 2;
  EXPECT_EQ(notes, (std::vector<std::vector<long>>{{kBassLine, 0, 64}, {kBassLine, 96, 127}}))
      << "104 + 24 and 120 + 24 have no key";
  EXPECT_FALSE(Mido(file).empty()) << "the file stays readable";
}

// A tie is one struck note, held from its first note to the end of its last of the same pitch; a
// note of another pitch inside the tie's group is struck as its own.
TEST_F(QvSlideMidiTest, ATiedNoteIsStruckOnceAndHeldToTheTiesEnd) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bPlaySections(false);
  spSlide->Set_eInstrument(QV_INSTRUMENT_BASS);
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_BASS_CLEF);
  const boost::shared_ptr<QvNoteGroup> spTie = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_TIE_SLUR_01);
  // (pitch, onset, length): C held over three notes with an E struck inside the group, then a D.
  const double afNotes[][3] = {{48, 0, 1}, {52, 1, 1}, {48, 1, 2}, {48, 3, 1}, {50, 4, 1}};
  for (unsigned zi = 0; zi < 5; ++zi) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>();
    spNote->Set_eNote(static_cast<qvNote>(afNotes[zi][0]));
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, afNotes[zi][1], false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, afNotes[zi][2], false);
    spNote->Set_fBeat(QV_ITEMBEAT_VELOCITY, 1.0, false);
    spStaff->Add_spNote(spNote);
    if (zi < 4) spTie->Add_spNote(spNote);
  }
  spStaff->Add_spNoteGroup(spTie);
  spScore->Add_spStaff(spStaff);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  spEntry->Set_spItem(spScore);
  spSlide->Set_spSlideMediaEntry(3, spEntry);

  std::vector<std::vector<long>> notes;  // start, key, end
  std::map<long, long> mOn;
  for (const Record& r : MidiCsv(Export(spSlide, QV_MIDIUSAGE_EXPORT))) {
    if (r.szType != "Note_on_c" && r.szType != "Note_off_c") continue;
    const long nKey = r.vnValues[1];
    if (r.szType == "Note_on_c" && r.vnValues[2] != 0) {
      mOn[nKey] = r.nTick;
    } else if (mOn.count(nKey)) {
      notes.push_back({mOn[nKey], nKey - 24, r.nTick});
      mOn.erase(nKey);
    }
  }
  std::sort(notes.begin(), notes.end());
  // Every note lifts 12 ticks (an eighth of a beat) before its end.
  EXPECT_EQ(notes, (std::vector<std::vector<long>>{{0, 48, 372}, {96, 52, 180}, {384, 50, 468}}));
}

// A tablature and its five-line twin hold the same notes, written an octave above their sound:
// the slide strikes each once, at its sound.
TEST_F(QvSlideMidiTest, ATablatureSoundsOnceAndAnOctaveBelowItsWrittenNotes) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bPlaySections(false);
  spSlide->Set_eInstrument(QV_INSTRUMENT_BASS);
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  const boost::shared_ptr<QvStaff> spFive = boost::make_shared<QvStaff>(QV_STAFF_BASS_CLEF);
  const boost::shared_ptr<QvStaff> spTab = boost::make_shared<QvStaff>(QV_STAFF_4_STRING_BASS_TAB);
  spTab->Set_spClone(spFive);
  spTab->m_iClonedTranspose = 12;
  for (unsigned zi = 0; zi < 2; ++zi) {
    boost::shared_ptr<QvNote> aspTwins[2];
    for (int ziStaff = 0; ziStaff < 2; ++ziStaff) {
      aspTwins[ziStaff] = boost::make_shared<QvNote>();
      aspTwins[ziStaff]->Set_eNote(static_cast<qvNote>(40 + 12 + 5 * zi));  // E1 and A1, written an octave up
      aspTwins[ziStaff]->Set_fBeat(QV_ITEMBEAT_TIME, zi, false);
      aspTwins[ziStaff]->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
      aspTwins[ziStaff]->Set_fBeat(QV_ITEMBEAT_VELOCITY, 1.0, false);
      (ziStaff ? spTab : spFive)->Add_spNote(aspTwins[ziStaff]);
    }
    aspTwins[1]->Set_spClone(aspTwins[0]);
  }
  spScore->Add_spStaff(spFive);
  spScore->Add_spStaff(spTab);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  spEntry->Set_spItem(spScore);
  spSlide->Set_spSlideMediaEntry(3, spEntry);
  std::vector<std::vector<long>> notes;  // start, key as the bass line plays it (two octaves up)
  for (const Record& r : Of(MidiCsv(Export(spSlide, QV_MIDIUSAGE_EXPORT)), "Note_on_c"))
    if (r.vnValues[2] != 0) notes.push_back({r.nTick, r.vnValues[1] - 24});
  EXPECT_EQ(notes, (std::vector<std::vector<long>>{{0, 40}, {96, 45}}));
}

// ---- The meter ----

// The time signatures mido reads in a file, as "numerator/denominator at tick".
std::vector<std::string> Meters(const std::vector<std::string>& mido) {
  std::vector<std::string> v;
  for (const std::string& l : mido) {
    std::istringstream s(l);
    std::string szWord;
    int iTrack = 0;
    long nTick = 0, nTop = 0, nBottom = 0;
    if (s >> szWord >> iTrack >> nTick >> nTop >> nBottom && szWord == "meter")
      v.push_back(std::to_string(nTop) + "/" + std::to_string(nBottom) + " at " + std::to_string(nTick));
  }
  return v;
}

TEST_F(QvSlideMidiTest, TheFileCarriesTheMeterOfTheScoreTheSlidePlays) {
  EXPECT_EQ(Meters(Mido(Export(ScoreSlide(AddProject(), nullptr), QV_MIDIUSAGE_EXPORT, "none.mid"))),
            (std::vector<std::string>{"4/4 at 0"}))
      << "without a score, the slide's own 4/4";
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  const boost::shared_ptr<QvSlide> spSlide = ScoreSlide(AddProject(L"Scored"), spScore);
  const struct {
    qvTimeSignature eTime;
    const char* szMeter;
  } kRows[] = {{QV_TIMESIGNATURE_3_4, "3/4 at 0"}, {QV_TIMESIGNATURE_6_8, "6/8 at 0"}, {QV_TIMESIGNATURE_3_8, "3/8 at 0"}};
  for (const auto& row : kRows) {
    spScore->Set_eTimeSignature(row.eTime);
    for (const qvMidiUsage eUsage : {QV_MIDIUSAGE_EXPORT, QV_MIDIUSAGE_PLAYBACK})
      EXPECT_EQ(Meters(Mido(Export(spSlide, eUsage, "meter.mid"))), (std::vector<std::string>{row.szMeter})) << row.szMeter;
  }
}

// A 3/4 tablature read from a Guitar Pro 3 file exports the time signature MuseScore writes.
TEST_F(QvSlideMidiTest, AWaltzTablatureExportsTheTimeSignatureMuseScoreWrites) {
  if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "mscore3 (musescore3) is not installed";
  const fs::path fsTab = m_fsFolder / "waltz.gp3";
  ASSERT_EQ(std::system(("/usr/bin/python3 tests/generic/data/guitarpro/gen.py waltz.gp3 '" + fsTab.string() + "'").c_str()), 0);
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Waltz");
  ASSERT_TRUE(QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsTab), spScore));
  const boost::shared_ptr<QvSlide> spSlide = ScoreSlide(AddProject(), spScore);
  const std::string szTruth = (m_fsFolder / "truth.mid").string();
  ASSERT_EQ(std::system(("QT_QPA_PLATFORM=offscreen mscore3 -o '" + szTruth + "' '" + fsTab.string() + "' >/dev/null 2>&1").c_str()), 0);
  const std::vector<std::string> vTruth = Meters(Mido(szTruth));
  ASSERT_EQ(vTruth, (std::vector<std::string>{"3/4 at 0"})) << "MuseScore's reading of the fixture";
  EXPECT_EQ(Meters(Mido(Export(spSlide, QV_MIDIUSAGE_EXPORT, "waltz.mid"))), vTruth);
}

// ---- Files that cannot be written ----

TEST_F(QvSlideMidiTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  const fs::path blocker = m_fsFolder / "not-a-folder";
  std::ofstream(blocker) << "x";
  const fs::path file = blocker / "song.mid";
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  EXPECT_FALSE(spSlide->Update_MidiData(QV_MIDIUSAGE_EXPORT, QvWidePath(file).c_str(), false));
  const std::vector<qvPanelRecord> vPanels = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
  ASSERT_EQ(vPanels.size(), 1u);
  EXPECT_NE(vPanels[0].wszMessage.find(L"song.mid"), std::wstring::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_fsFolder), fs::directory_iterator()), 1) << "only the blocker";
  // The song itself was built and is kept for playback.
  ASSERT_TRUE(spSlide->Get_spMidiSong());
  EXPECT_EQ(spSlide->Get_spMidiSong()->size(), 8u);
  EXPECT_TRUE(spSlide->Get_spMidi());

  // Written again, the same song gives the same bytes.
  const fs::path good = m_fsFolder / "good.mid";
  ASSERT_TRUE(spSlide->Update_MidiData(QV_MIDIUSAGE_EXPORT, QvWidePath(good).c_str(), false));
  const Bytes kBefore = ReadBytes(good);
  ASSERT_TRUE(spSlide->Update_MidiData(QV_MIDIUSAGE_EXPORT, QvWidePath(good).c_str(), false));
  EXPECT_EQ(ReadBytes(good), kBefore) << "the same song writes the same bytes";
}

// Playback's file is told apart by its time: written again with the same notes, it once looked
// newer than its rendering, and each save and picture of the slide rendered it again. It keeps its
// time then, and is written when a note changes; an export is always written anew.
TEST_F(QvSlideMidiTest, PlaybacksFileKeepsItsTimeUntilItsNotesChangeAndAnExportIsWrittenAnew) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  const fs::path kPreview = Export(spSlide, QV_MIDIUSAGE_PLAYBACK, "Slide00.mid");
  const fs::file_time_type kOld = fs::last_write_time(kPreview) - std::chrono::hours(1);
  fs::last_write_time(kPreview, kOld);
  const Bytes kBefore = ReadBytes(kPreview);
  Export(spSlide, QV_MIDIUSAGE_PLAYBACK, "Slide00.mid");
  EXPECT_EQ(fs::last_write_time(kPreview), kOld) << "the same notes: the file as it was";
  EXPECT_EQ(std::distance(fs::directory_iterator(m_fsFolder), fs::directory_iterator()), 1) << "and no temporary";

  spSlide->Set_nBpm(90);
  Export(spSlide, QV_MIDIUSAGE_PLAYBACK, "Slide00.mid");
  EXPECT_NE(ReadBytes(kPreview), kBefore) << "another tempo is written";
  EXPECT_GT(fs::last_write_time(kPreview), kOld);

  const fs::path kExport = Export(spSlide, QV_MIDIUSAGE_EXPORT, "Song.mid");
  fs::last_write_time(kExport, kOld);
  Export(spSlide, QV_MIDIUSAGE_EXPORT, "Song.mid");
  EXPECT_GT(fs::last_write_time(kExport), kOld) << "an export of the same notes is still written";
}

// Building the song makes a MIDI item of the slide's; the item open for editing stays the one the
// user opened, whether the song is only built (playback) or written too.
TEST_F(QvSlideMidiTest, BuildingTheSongLeavesTheItemOpenForEditingAsItWas) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  const QvId kOpen = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
  ASSERT_TRUE(kOpen == spSlide->Get_id()) << "the target slide is the item open";
  for (const bool bWrite : {false, true}) {
    const std::string file = (m_fsFolder / "kept.mid").string();
    ASSERT_TRUE(spSlide->Update_MidiData(QV_MIDIUSAGE_PLAYBACK, bWrite ? QvWidePath(file).c_str() : nullptr, false));
    const QvId kAfter = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
    EXPECT_TRUE(kAfter == kOpen) << (bWrite ? "written: " : "built only: ") << QvUtf8::Encode(kAfter.GetIdString());
  }
}

TEST_F(QvSlideMidiTest, EachSongTrackIsTitledByItsHeaderRowAndTheRowPointsAtIt) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  std::vector<QvUITrackHeader>& vRows = spSlide->Get_vTrackHeaders();
  ASSERT_EQ(vRows.size(), 8u);
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(vRows[t].m_eTrackType, QV_TRACKTYPE_SECTIONTRACK) << t;
    EXPECT_EQ(vRows[t].m_eSectionTrack, t);
  }
  // A section track's row keeps the track's name whatever its own says; a row of another kind is
  // named by itself.
  vRows[1].m_wszName = L"Ignored";
  vRows[3].m_eTrackType = QV_TRACKTYPE_MIDITRACK;
  vRows[3].m_wszName = L"Fretless";
  vRows[5].m_eTrackType = QV_TRACKTYPE_SOUND;
  vRows[5].m_wszName = L"Rhythm Gtr";
  vRows[6].m_vTargets.assign(3, QvSgTarget());
  const std::vector<std::string> mido = Mido(Export(spSlide, QV_MIDIUSAGE_EXPORT));
  const char* const kNames[8] = {"'Lyrics'",    "'Vox Melody'",  "'Lead Melody'", "'Fretless'",
                                 "'Kb Chords'", "'Rhythm Gtr'", "'Bass Chords'", "'Drums'"};
  for (int t = 0; t < 8; ++t) EXPECT_TRUE(Has(mido, "name " + std::to_string(t + 1) + " 0 " + kNames[t])) << kNames[t];

  const boost::shared_ptr<ZUZA::Song> spSong = spSlide->Get_spMidiSong();
  ASSERT_TRUE(spSong);
  for (unsigned t = 0; t < 8; ++t) {
    ASSERT_EQ(vRows[t].m_vTargets.size(), 1u) << t;
    EXPECT_EQ(vRows[t].m_vTargets[0].m_wszName, L"Default");
    EXPECT_EQ(vRows[t].m_vTargets[0].m_ziIndex, 0u);
    EXPECT_EQ(vRows[t].m_vTargets[0].m_pOwner, static_cast<void*>((*spSong)[t])) << t;
  }

  // A copied slide carries the rows, kinds, names and targets.
  const boost::shared_ptr<QvSlide> spCopy = boost::static_pointer_cast<QvSlide>(spSlide->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_vTrackHeaders().size(), 8u);
  EXPECT_EQ(spCopy->Get_vTrackHeaders()[3].Get_wszName(), L"Fretless");
  EXPECT_EQ(spCopy->Get_vTrackHeaders()[1].Get_wszName(), L"Vox Melody");
  EXPECT_EQ(spCopy->Get_vTrackHeaders()[7].m_vTargets.size(), 1u);
}

TEST_F(QvSlideMidiTest, AMidiLaneRegeneratesAChordsNotesAndAClickOnOneSelectsTheChord) {
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide();
  ASSERT_TRUE(spSlide->Update_MidiData(QV_MIDIUSAGE_PLAYBACK, nullptr, false));
  QvMidi midi(L"");
  midi.Set_spMidiData(spSlide->Get_spMidiSong());
  ASSERT_TRUE(midi.OnEnteringEdit());
  // The keyboard chords sound on channel 4: that lane holds the chord's notes, made from it.
  const boost::shared_ptr<QvUIMidiTrack> spLane = midi.Get_spUIMidiTrack(QV_SECTIONTRACK_KB_CHORDS);
  ASSERT_TRUE(spLane);
  std::multiset<long> keys;
  for (unsigned zi = 0; zi < spLane->Get_nMidiEvents(); ++zi) {
    EXPECT_EQ(spLane->Get_spMidiEvent(zi)->Get_spItemOrigin(), m_spChord);
    keys.insert(spLane->Get_spMidiEvent(zi)->m_iData1);
  }
  ASSERT_EQ(keys, ChordKeys());

  // The chord moved to D is written over the same events, a whole tone up.
  m_spChord->m_eSectionTrack = QV_SECTIONTRACK_KB_CHORDS;
  boost::static_pointer_cast<QvChord>(m_spChord)->Set_eNote(static_cast<qvNote>(QV_NOTE_MIDDLE_C + 2), false);
  boost::static_pointer_cast<QvChord>(m_spChord)->FindChordVoicings();
  EXPECT_TRUE(spLane->UpdateItemMidiEvents(m_spChord, spSlide));
  std::multiset<long> moved;
  for (unsigned zi = 0; zi < spLane->Get_nMidiEvents(); ++zi) moved.insert(spLane->Get_spMidiEvent(zi)->m_iData1);
  EXPECT_EQ(moved, ChordKeys());
  EXPECT_EQ(*moved.begin(), *keys.begin() + 2);
  spLane->UpdateEvents_MinMax();
  EXPECT_EQ(spLane->Get_iNoteMin(), *moved.begin());
  // An item with no events in the lane changes nothing.
  EXPECT_FALSE(spLane->UpdateItemMidiEvents(spSlide, spSlide));
  EXPECT_FALSE(midi.Get_spUIMidiTrack(0)->UpdateItemMidiEvents(m_spChord, spSlide));

  // Drawn, a click on a note selects the chord it was made from.
  std::string szWhy;
  ASSERT_TRUE(QvHeadlessGL::MakeCurrent(128, 128, &szWhy)) << szWhy;
  spLane->Draw_GL(30.0f, 0.0f, 400.0f, 100.0f, false, 1.0f, nullptr, -1.0, -1.0, 2, true);
  spLane->SaveScreenBBox(1, 30.0f, 0.0f, 400.0f, 100.0f);
  const QvBBox& bar = *spLane->Get_spMidiEvent(0)->Get_pbbox(QV_ITEMBBOX_SCREEN);
  Library()->UnselectAll(true, false);
  EXPECT_TRUE(spLane->OnHitBBox(static_cast<float>(bar.m_fXMin + 2), static_cast<float>(bar.m_fYMin + 3),
                                qvMouseAction_LeftDown));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), m_spChord);
}

}  // namespace
