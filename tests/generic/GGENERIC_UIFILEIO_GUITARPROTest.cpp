// Guitar Pro: tablatures our own generator writes (tests/generic/data/guitarpro/gen.py, field by
// field as the format lays them out) read into staves and notes (written an octave above their
// sound, onsets and lengths in quarter notes), checked against what MuseScore plays from the same
// bytes; the song's title in the slide's title cell as MuseScore shows it; damaged and other
// versions' files refused with the notation kept; the PowerTab and TablEdit stand-ins and the
// loader's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "support/QvTestPanels.h"

namespace {

using QvGp = QvUIFileIO_GUITARPRO;
// A note as the tests compare it: MIDI note, onset and length in quarters.
using QvTabNote = std::tuple<int, double, double>;

TEST(QvGuitarProVocabularyTest, MapsTheFormatsNumbers) {
  const struct {
    const char* sz;
    bool bKnown;
    int iMajor, iMinor;
  } aSignatures[] = {{"FICHIER GUITAR PRO v3.00", true, 3, 0},  {"FICHIER GUITAR PRO v4.00", true, 4, 0},
                     {"FICHIER GUITAR PRO v4.06", true, 4, 6},  {"FICHIER GUITAR PRO L4.06", true, 4, 6},
                     {"FICHIER GUITARE PRO v1", true, 1, 0},    {"FICHIER GUITAR PRO v2.21", true, 2, 21},
                     {"FICHIER GUITAR PRO v5.00", false, 0, 0}, {"FICHIER GUITARE PRO v3.00", false, 0, 0},
                     {"fichier guitar pro v3.00", false, 0, 0}};
  for (const auto& s : aSignatures) {
    int iMajor = -1, iMinor = -1;
    EXPECT_EQ(QvGp::Get_bVersion(s.sz, &iMajor, &iMinor), s.bKnown) << s.sz;
    if (s.bKnown) {
      EXPECT_EQ(std::make_pair(iMajor, iMinor), std::make_pair(s.iMajor, s.iMinor)) << s.sz;
    }
  }
  qvStaff eStaff = QV_STAFF_TREBLE_CLEF;
  const std::pair<int, qvStaff> aStaves[] = {{4, QV_STAFF_4_STRING_BASS_TAB}, {5, QV_STAFF_5_STRING_BASS_TAB},
                                             {6, QV_STAFF_6_STRING_GUITAR_TAB}, {7, QV_STAFF_7_STRING_GUITAR_TAB},
                                             {8, QV_STAFF_8_STRING_GUITAR_TAB}};
  for (const auto& staff : aStaves) {
    ASSERT_TRUE(QvGp::Get_eStaff(staff.first, &eStaff)) << staff.first;
    EXPECT_EQ(eStaff, staff.second);
  }
  EXPECT_FALSE(QvGp::Get_eStaff(3, &eStaff));
  EXPECT_EQ(eStaff, QV_STAFF_8_STRING_GUITAR_TAB) << "a refused lookup leaves the output alone";
  qvNoteDuration eDuration = QV_NOTEDURATION_WHOLE;
  EXPECT_TRUE(QvGp::Get_eNoteDuration(60, &eDuration));
  EXPECT_EQ(eDuration, QV_NOTEDURATION_EIGHTH);
  EXPECT_FALSE(QvGp::Get_eNoteDuration(90, &eDuration));
  EXPECT_EQ(QvGp::Get_eFingering(-1), QV_FINGERING_NONE);
  EXPECT_EQ(QvGp::Get_eFingering(4), QV_FINGERING_LITTLE);
  EXPECT_EQ(QvGp::Get_eFingering(5), QV_FINGERING_NONE);
  EXPECT_EQ(QvGp::Get_eDynamics(1), QV_DYNAMICS_PPP);
  EXPECT_EQ(QvGp::Get_eDynamics(8), QV_DYNAMICS_FFF);
  EXPECT_EQ(QvGp::Get_eDynamics(9), QV_DYNAMICS_NONE);
  EXPECT_EQ(QvGp::Get_wszNoteFlag(QV_NOTEFLAG_ARC), L"ARC");
}

class QvGuitarProReadTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spNotation = boost::make_shared<QvNotation>();
    QvTestPanels::Clear();
  }

  // A fixture of the generator's table, written into the test's folder.
  std::filesystem::path Fixture(const std::string& szName) {
    const std::filesystem::path fsFile = m_fsFolder / szName;
    const std::string szCommand = "/usr/bin/python3 tests/generic/data/guitarpro/gen.py '" + szName + "' '" + fsFile.string() + "'";
    EXPECT_EQ(std::system(szCommand.c_str()), 0) << szCommand;
    return fsFile;
  }

  bool Read(const std::filesystem::path& fsPath) { return QvGp::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsPath), m_spNotation); }

  // The notes of one staff, in time order (its rests with bRests, as MIDI note 0).
  std::vector<QvTabNote> Notes(unsigned ziStaff, bool bRests = false) const {
    std::vector<QvTabNote> vNotes;
    const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(ziStaff);
    for (unsigned zi = 0; spStaff && zi < spStaff->Get_nTotalNotes(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
      if (spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) {
        if (bRests) vNotes.emplace_back(0, Round(spNote->Get_fBeat(QV_ITEMBEAT_TIME)), Round(spNote->Get_fBeat(QV_ITEMBEAT_DURATION)));
        continue;
      }
      vNotes.emplace_back(static_cast<int>(spNote->Get_eNote()), Round(spNote->Get_fBeat(QV_ITEMBEAT_TIME)),
                          Round(spNote->Get_fBeat(QV_ITEMBEAT_DURATION)));
    }
    std::sort(vNotes.begin(), vNotes.end(), [](const QvTabNote& a, const QvTabNote& b) {
      return std::make_tuple(std::get<1>(a), std::get<0>(a)) < std::make_tuple(std::get<1>(b), std::get<0>(b));
    });
    return vNotes;
  }

  unsigned Groups(unsigned ziStaff, qvNoteGroup eKind) const {
    unsigned n = 0;
    const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(ziStaff);
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNoteGroups(); ++zi) n += spStaff->Get_spNoteGroup(zi)->Get_eNoteGroup() == eKind;
    return n;
  }

  // The sounding notes a player strikes from the five-line staves: an octave below the written
  // ones, a note that goes on with a tie not struck again.
  std::vector<std::pair<int, double>> Struck() const {
    std::vector<std::pair<int, double>> vNotes;
    for (unsigned ziStaff = 0; ziStaff < m_spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
      const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(ziStaff);
      if (spStaff->Get_eStaffType() != QV_STAFFTYPE_STAFF) continue;
      for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
        const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
        if (spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
        const boost::shared_ptr<QvNoteGroup> spTie = spNote->Get_spNoteGroup(QV_NOTEGROUP_TIE_SLUR_01);
        if (spTie && spTie->Get_spNoteRef(0) != spNote) continue;
        vNotes.emplace_back(static_cast<int>(spNote->Get_eNote()) - 12, Round(spNote->Get_fBeat(QV_ITEMBEAT_TIME)));
      }
    }
    std::sort(vNotes.begin(), vNotes.end());
    return vNotes;
  }

  static double Round(double f) { return std::round(f * 1e6) / 1e6; }

  boost::shared_ptr<QvNotation> m_spNotation;
};

// What MuseScore plays from a file: (MIDI note, onset in quarters) and the first tempo in
// microseconds a quarter, through its MIDI and python3-mido.
std::pair<std::vector<std::pair<int, double>>, long> Heard(const std::filesystem::path& fsFile) {
  const std::string szMidi = fsFile.string() + ".mid", szList = fsFile.string() + ".txt";
  const std::string szCommand = "QT_QPA_PLATFORM=offscreen mscore3 -o '" + szMidi + "' '" + fsFile.string() +
                                "' >/dev/null 2>&1 && /usr/bin/python3 -c \"import sys, mido\nf = mido.MidiFile(sys.argv[1])\n"
                                "tempo = [m.tempo for t in f.tracks for m in t if m.type == 'set_tempo']\nprint(tempo[0])\n"
                                "for t in f.tracks:\n  now = 0\n  for m in t:\n    now += m.time\n"
                                "    if m.type == 'note_on' and m.velocity > 0: print(m.note, now / f.ticks_per_beat)\" '" +
                                szMidi + "' > '" + szList + "'";
  std::pair<std::vector<std::pair<int, double>>, long> heard{{}, 0};
  if (std::system(szCommand.c_str()) != 0) return heard;
  std::ifstream in(szList);
  in >> heard.second;
  int iNote = 0;
  double fOnset = 0.0;
  while (in >> iNote >> fOnset) heard.first.emplace_back(iNote, std::round(fOnset * 1e6) / 1e6);
  std::sort(heard.first.begin(), heard.first.end());
  return heard;
}

// ---- Files read ----------------------------------------------------------------------------------

TEST_F(QvGuitarProReadTest, TablaturesGiveTheirStavesAndNotes) {
  const double kThird = 1.0 / 3.0;
  const struct {
    const char* szName;
    std::vector<qvStaff> veStaves;
    std::vector<QvTabNote> vFirstStaff;  // the first five-line staff's notes
    std::array<unsigned, 4> anGroups;    // of that staff: chords, beams, ties, tuplets
    qvKeySignature eKey;
  } aCases[] = {
      {"scale.gp4",
       {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB},
       {{52, 0, 1}, {54, 1, 1}, {55, 2, 1}, {57, 3, 1}, {55, 4, 1}, {59, 4, 1}, {62, 4, 1}, {57, 6, 2}},
       {1, 0, 0, 0},
       QV_KEYSIGNATURE_C},
      // A text, beat and note effects and a mix change take their bytes and change no note.
      {"effects.gp4",
       {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB},
       {{52, 0, 1}, {54, 1, 1}, {55, 2, 1}, {57, 3, 1}, {55, 4, 1}, {59, 4, 1}, {62, 4, 1}, {57, 6, 2}},
       {1, 0, 0, 0},
       QV_KEYSIGNATURE_C},
      {"scale.gp3",
       {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB},
       {{52, 0, 1}, {54, 1, 1}, {55, 2, 1}, {57, 3, 1}, {55, 4, 1}, {59, 4, 1}, {62, 4, 1}, {57, 6, 2}},
       {1, 0, 0, 0},
       QV_KEYSIGNATURE_C},
      // The dot and the triplet are the beat's; a rest takes its time; 3/4 bars lie end to end.
      {"dots.gp4",
       {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB},
       {{69, 0, 1.5}, {70, 1.5, 0.5}, {72, 2, 1}, {71, 3, kThird}, {72, 3 + kThird, kThird}, {74, 3 + 2 * kThird, kThird}, {77, 5, 1}},
       {0, 1, 0, 0},
       QV_KEYSIGNATURE_B_FLAT},
      // A tie on the dropped low string while the B string plays on.
      {"ties.gp4",
       {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB},
       {{50, 0, 2}, {72, 0, 2}, {50, 2, 2}, {74, 2, 2}},
       {2, 0, 1, 0},
       QV_KEYSIGNATURE_C},
      {"band.gp4",
       {QV_STAFF_BASS_CLEF, QV_STAFF_4_STRING_BASS_TAB, QV_STAFF_TREBLE_CLEF, QV_STAFF_7_STRING_GUITAR_TAB},
       {{45, 0, 1}, {45, 1, 1}, {47, 2, 2}},
       {0, 0, 0, 0},
       QV_KEYSIGNATURE_D},
      // The song's key byte is signed: three flats.
      {"flats.gp4", {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB}, {{58, 0, 4}}, {0, 0, 0, 0}, QV_KEYSIGNATURE_E_FLAT},
      // A dotted whole and a dotted sixteenth are shown undotted and keep their lengths.
      {"long.gp4",
       {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB},
       {{52, 0, 6}, {54, 6, 0.375}, {55, 6.375, 0.125}, {57, 6.5, 0.5}, {59, 7, 1}},
       {0, 1, 0, 0},
       QV_KEYSIGNATURE_C},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    m_spNotation = boost::make_shared<QvNotation>();
    const std::filesystem::path fsFile = Fixture(c.szName);
    ASSERT_TRUE(Read(fsFile));
    ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), c.veStaves.size());
    for (unsigned zi = 0; zi < c.veStaves.size(); ++zi) EXPECT_EQ(m_spNotation->Get_spStaff(zi)->Get_eStaff(), c.veStaves[zi]) << zi;
    std::vector<QvTabNote> vWanted = c.vFirstStaff;
    for (QvTabNote& note : vWanted) note = QvTabNote(std::get<0>(note), Round(std::get<1>(note)), Round(std::get<2>(note)));
    EXPECT_EQ(Notes(0), vWanted);
    EXPECT_EQ(Notes(1), vWanted) << "the tablature holds the same notes";
    const std::array<unsigned, 4> anGroups = {Groups(0, QV_NOTEGROUP_CHORD), Groups(0, QV_NOTEGROUP_BEAM),
                                              Groups(0, QV_NOTEGROUP_TIE_SLUR_01), Groups(0, QV_NOTEGROUP_N_TUPLET)};
    EXPECT_EQ(anGroups, c.anGroups);
    EXPECT_EQ(Groups(1, QV_NOTEGROUP_BEAM) + Groups(1, QV_NOTEGROUP_CHORD), 0u) << "a tablature gets no groups";
    EXPECT_EQ(m_spNotation->Get_eKeySignature(), c.eKey);
    // Each track is one staff group of its five-line staff and its tablature, this one's clone.
    ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), c.veStaves.size() / 2);
    const boost::shared_ptr<QvStaff> spTab = m_spNotation->Get_spStaff(1);
    EXPECT_EQ(spTab->Get_spClone(), m_spNotation->Get_spStaff(0));
    EXPECT_EQ(spTab->m_iClonedTranspose, 12);
    EXPECT_EQ(spTab->Get_spNote(0)->Get_spClone()->Get_spParentStaff(), m_spNotation->Get_spStaff(0));
  }
}

TEST_F(QvGuitarProReadTest, TheFilesTimeKeyTempoAndTuningReachTheNotationAndTheSlide) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  ASSERT_TRUE(Read(Fixture("dots.gp4")));
  EXPECT_EQ(spSlide->Get_nBpm(), 90u);
  EXPECT_EQ(m_spNotation->Get_eTimeSignature(), QV_TIMESIGNATURE_3_4);
  m_spNotation = boost::make_shared<QvNotation>();
  ASSERT_TRUE(Read(Fixture("ties.gp4")));
  EXPECT_EQ(spSlide->Get_nBpm(), 120u);
  std::vector<int> viTuning;
  m_spNotation->Get_spStaff(1)->Get_viTuningNotes(viTuning);
  EXPECT_EQ(viTuning, (std::vector<int>{38, 45, 50, 55, 59, 64}));
  // The tie goes on from the low string's own note; the B string's note in the same beat is struck.
  const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(0);
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
    std::wstring wszArc;
    const bool bLater = spNote->Get_fBeat(QV_ITEMBEAT_TIME) > 1.0;
    EXPECT_EQ(spNote->Get_wszMetadata(L"ARC", wszArc), bLater && spNote->Get_eNote() == 50) << zi;
    const boost::shared_ptr<QvNoteGroup> spTie = spNote->Get_spNoteGroup(QV_NOTEGROUP_TIE_SLUR_01);
    EXPECT_EQ(static_cast<bool>(spTie), spNote->Get_eNote() == 50) << zi;
    if (spTie) {
      EXPECT_EQ(spTie->Get_spNoteRef(0)->Get_fBeat(QV_ITEMBEAT_TIME), 0.0);
    }
  }
}

// What MuseScore shows as a file's title: the text of its Title style in the score it imports
// ("" for none).
std::wstring MuseScoreTitle(const std::filesystem::path& fsFile) {
  const std::string szScore = fsFile.string() + ".mscx", szText = fsFile.string() + ".title";
  const std::string szCommand = "QT_QPA_PLATFORM=offscreen mscore3 -o '" + szScore + "' '" + fsFile.string() +
                                "' >/dev/null 2>&1 && /usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E\n"
                                "t = [x.findtext('text') or '' for x in E.parse(sys.argv[1]).iter('Text') if x.findtext('style') == 'Title']\n"
                                "sys.stdout.write(t[0] if t else '')\" '" + szScore + "' > '" + szText + "'";
  if (std::system(szCommand.c_str()) != 0) return L"(MuseScore could not read the file)";
  std::ifstream in(szText);
  const std::string sz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return QvUtf8::Decode(sz);
}

// A song's title cell shows the song's title, as MuseScore shows it over the score, and never
// the name of the track (MuseScore's part name); a song without a title leaves the template's
// placeholder, as a MusicXML score does.
TEST_F(QvGuitarProReadTest, TheTitleCellShowsTheSongsTitleNotTheTracksName) {
  if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "mscore3 (musescore3) is not installed";
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spProject);
  std::filesystem::create_directories(m_fsFolder / "Lesson.lesson");
  spProject->m_wfsPath = QvBoostPath(m_fsFolder / "Lesson.lesson");
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide ? spSlide->Get_spSlideCanvas() : nullptr;
  const boost::shared_ptr<QvSlideCell> spTitle = spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
  ASSERT_TRUE(spTitle);
  const std::wstring wszPlaceholder = spTitle->Get_wszText_FromAuto();
  const struct {
    const char* szFixture;
    const wchar_t* wszTitle;  // MuseScore's reading of the fixture
  } aRows[] = {{"untitled-waltz.gp3", L""}, {"waltz.gp3", L"Waltz in Three"}};
  for (const auto& row : aRows) {
    const std::filesystem::path fsFile = Fixture(row.szFixture);
    ASSERT_EQ(MuseScoreTitle(fsFile), row.wszTitle) << row.szFixture;
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(Library()->GenNewMedia(spProject, L"Waltz", QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, QvBoostPath(fsFile), spEntry))
        << row.szFixture;
    EXPECT_EQ(spTitle->Get_wszText_FromAuto(), *row.wszTitle ? std::wstring(row.wszTitle) : wszPlaceholder) << row.szFixture;
    EXPECT_NE(spTitle->Get_wszText_FromAuto(), L"Waltz Guitar") << row.szFixture << ": the track's name is its part's";
  }
}

TEST_F(QvGuitarProReadTest, NoticeLinesAreKeptAsTheComments) {
  ASSERT_TRUE(Read(Fixture("notices.gp4")));
  std::wstring wszComments;
  ASSERT_TRUE(m_spNotation->Get_wszMetadata(L"COMMENTS", wszComments));
  EXPECT_EQ(wszComments, L"a\nb\n");
  m_spNotation = boost::make_shared<QvNotation>();
  ASSERT_TRUE(Read(Fixture("scale.gp4")));
  wszComments.clear();
  m_spNotation->Get_wszMetadata(L"COMMENTS", wszComments);
  EXPECT_EQ(wszComments, L"") << "no notice lines, no comments";
}

// Without a lesson there is no slide to follow the file, but its notes are read all the same.
TEST_F(QvDocRootTest, AGuitarProFileReadsWithoutATargetSlide) {
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  const std::filesystem::path fsFile = m_fsFolder / "scale.gp4";
  ASSERT_EQ(std::system(("/usr/bin/python3 tests/generic/data/guitarpro/gen.py scale.gp4 '" + fsFile.string() + "'").c_str()), 0);
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
  ASSERT_TRUE(QvGp::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsFile), spNotation));
  ASSERT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  // The five-line staff shows the beat without notes as a rest; the tablature shows no rests.
  EXPECT_EQ(spNotation->Get_spStaff(0)->Get_nTotalNotes(), 9u);
  EXPECT_EQ(spNotation->Get_spStaff(1)->Get_nTotalNotes(), 8u);
}

TEST_F(QvGuitarProReadTest, TheSongGrowsToHoldTheTablature) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const unsigned nHave = spSlide->Get_nBars(true);
  // scale.gp4 ends with its second bar; a song of fewer bars grows to two.
  ASSERT_TRUE(Read(Fixture("scale.gp4")));
  EXPECT_GE(spSlide->Get_nBars(true), std::max(nHave, 2u));
}

TEST_F(QvGuitarProReadTest, AnOutsideScoreProgramHearsWhatWeRead) {
  if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "mscore3 (musescore3) is not installed";
  const std::pair<const char*, long> aCases[] = {{"scale.gp4", 625000}, {"scale.gp3", 625000}, {"dots.gp4", 666667},
                                                 {"ties.gp4", 500000},  {"band.gp4", 600000},  {"long.gp4", 500000},
                                                 {"effects.gp4", 625000}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.first);
    m_spNotation = boost::make_shared<QvNotation>();
    const std::filesystem::path fsFile = Fixture(c.first);
    ASSERT_TRUE(Read(fsFile));
    const auto heard = Heard(fsFile);
    ASSERT_FALSE(heard.first.empty()) << "MuseScore made no MIDI of the fixture";
    EXPECT_EQ(Struck(), heard.first) << "what we read is what MuseScore plays, an octave below the written notes";
    EXPECT_EQ(heard.second, c.second);
    EXPECT_NEAR(60000000.0 / QvLibrary::Get_spTargetSlide()->Get_nBpm(), c.second, 1.0) << "the slide plays the file's tempo";
  }
}

// ---- Every block of both versions' layouts ----------------------------------------------------------

// A note as written on the tablature: string (0 the lowest), fret and onset in quarters.
using QvWritten = std::tuple<unsigned, unsigned, double>;

// The tune every block fixture of gen.py carries, as its writer lays the frets out.
const std::vector<QvWritten> kTune = {{0, 0, 0}, {1, 2, 1}, {2, 2, 2}, {3, 1, 3}, {4, 0, 4}, {5, 3, 4}, {0, 3, 7}};

TEST_F(QvGuitarProReadTest, EveryBlockOfBothVersionsIsReadToTheNotesAnOutsideProgramPlays) {
  const bool bMuseScore = std::system("command -v mscore3 >/dev/null 2>&1") == 0;
  // What the notes carry: a flag's name and the (string, onset) of each note that has it; no other
  // note has it.
  using QvFlagged = std::vector<std::pair<const wchar_t*, std::vector<std::pair<unsigned, double>>>>;
  const QvFlagged kNone = {{L"LEGATO", {}}, {L"LETRING", {}}, {L"SLIDE", {}}, {L"PALMMUTE", {}}};
  const auto flagged = [&](std::initializer_list<std::pair<const wchar_t*, std::vector<std::pair<unsigned, double>>>> l) {
    QvFlagged v = kNone;
    for (const auto& f : l)
      for (auto& have : v)
        if (std::wstring(have.first) == f.first) have.second = f.second;
    return v;
  };
  const std::vector<std::pair<unsigned, double>> kChord = {{4, 4}, {5, 4}}, kBoth = {{1, 1}, {4, 4}, {5, 4}};
  const struct {
    std::string szBlock;
    bool bVersion3;
    QvFlagged flags;
    // What MuseScore plays besides the tune's notes (grace notes, a trill's strokes), left out;
    // and how far it moves onsets (a stroke spreads a chord, a grace note takes from the beat).
    std::vector<std::pair<int, double>> vExtraHeard;
    std::vector<int> viGracePitches;
    double fOnsetSlack;
  } aCases[] = {
      {"chord-old", true, kNone, {}, {}, 0},
      {"chord-old-unfretted", true, kNone, {}, {}, 0},
      {"chord-new", true, kNone, {}, {}, 0},
      {"text", true, kNone, {}, {}, 0},
      {"mix", true, kNone, {}, {}, 0},
      {"mix-tempo", true, kNone, {}, {}, 0},
      {"beat-effects", true, kNone, {}, {}, 0.125},
      {"tap-slap-pop", true, kNone, {}, {}, 0},
      {"tremolo-bar", true, kNone, {}, {}, 0.125},
      {"bend", true, flagged({{L"LETRING", kChord}}), {}, {}, 0},
      {"grace", true, kNone, {}, {49, 63, 68}, 0.25},
      {"hammer", true, flagged({{L"LEGATO", kBoth}}), {}, {}, 0},
      {"slide", true, flagged({{L"SLIDE", {{5, 4}}}}), {}, {}, 0},
      {"let-ring", true, flagged({{L"LETRING", kBoth}, {L"LEGATO", kChord}}), {}, {}, 0},
      {"note-fields", true, kNone, {}, {}, 0},
      {"rest-status", true, kNone, {}, {}, 0},
      {"bar-marks", true, kNone, {}, {}, 0},
      // Version 4's own: a staccato is no palm mute; a trill's strokes are MuseScore's.
      {"palm-staccato", false, flagged({{L"PALMMUTE", kChord}}), {}, {}, 0},
      {"trill-harmonic", false, kNone, {{47, 1.25}, {47, 1.5}, {47, 1.75}}, {}, 0},
  };
  for (const auto& c : aCases) {
    for (const char* szExt : {".gp3", ".gp4"}) {
      if (!c.bVersion3 && std::string(szExt) == ".gp3") continue;
      const std::string szName = "block-" + c.szBlock + szExt;
      SCOPED_TRACE(szName);
      m_spNotation = boost::make_shared<QvNotation>();
      const std::filesystem::path fsFile = Fixture(szName);
      ASSERT_TRUE(Read(fsFile)) << std::string(QvGp::Get_spUIFileIO_GUITARPRO()->Get_wszRefusal().begin(),
                                               QvGp::Get_spUIFileIO_GUITARPRO()->Get_wszRefusal().end());
      // The tablature holds each note on its string and fret as written.
      std::vector<QvWritten> vWritten;
      const boost::shared_ptr<QvStaff> spTab = m_spNotation->Get_spStaff(1);
      for (unsigned zi = 0; zi < spTab->Get_nTotalNotes(); ++zi) {
        const boost::shared_ptr<QvNote> spNote = spTab->Get_spNote(zi);
        vWritten.emplace_back(spNote->Get_ziString(), spNote->Get_ziFret(), Round(spNote->Get_fBeat(QV_ITEMBEAT_TIME)));
        for (const auto& flag : c.flags) {
          std::wstring wsz;
          const std::pair<unsigned, double> at(spNote->Get_ziString(), Round(spNote->Get_fBeat(QV_ITEMBEAT_TIME)));
          const bool bWanted = std::find(flag.second.begin(), flag.second.end(), at) != flag.second.end();
          EXPECT_EQ(spNote->Get_wszMetadata(flag.first, wsz), bWanted)
              << std::string(flag.first, flag.first + wcslen(flag.first)) << " on string " << at.first << " at " << at.second;
        }
      }
      std::sort(vWritten.begin(), vWritten.end(), [](const QvWritten& a, const QvWritten& b) {
        return std::make_tuple(std::get<2>(a), std::get<0>(a)) < std::make_tuple(std::get<2>(b), std::get<0>(b));
      });
      EXPECT_EQ(vWritten, kTune);
      if (!bMuseScore) continue;
      std::vector<std::pair<int, double>> vHeard;
      for (const auto& note : Heard(fsFile).first) {
        const bool bGrace = std::find(c.viGracePitches.begin(), c.viGracePitches.end(), note.first) != c.viGracePitches.end();
        if (!bGrace && std::find(c.vExtraHeard.begin(), c.vExtraHeard.end(), note) == c.vExtraHeard.end()) vHeard.push_back(note);
      }
      const std::vector<std::pair<int, double>> vStruck = Struck();
      ASSERT_EQ(vStruck.size(), vHeard.size()) << "MuseScore plays as many notes as we read";
      for (std::size_t zi = 0; zi < vStruck.size(); ++zi) {
        EXPECT_EQ(vStruck[zi].first, vHeard[zi].first) << zi;
        EXPECT_NEAR(vStruck[zi].second, vHeard[zi].second, c.fOnsetSlack + 1e-6) << zi;
      }
    }
  }
}

TEST_F(QvGuitarProReadTest, ARunOfSixtyFourthsKeepsEveryNoteWithItsOnset) {
  for (const char* szName : {"block-sixty-fourths.gp3", "block-sixty-fourths.gp4"}) {
    SCOPED_TRACE(szName);
    m_spNotation = boost::make_shared<QvNotation>();
    const std::filesystem::path fsFile = Fixture(szName);
    ASSERT_TRUE(Read(fsFile));
    // Sixteen sixty-fourths up the low E string from the open string, then the open A a quarter.
    std::vector<QvTabNote> vWanted;
    for (int f = 0; f < 16; ++f) vWanted.emplace_back(40 + f + 12, Round(f / 16.0), Round(1 / 16.0));
    vWanted.emplace_back(45 + 12, 1.0, 1.0);
    EXPECT_EQ(Notes(0), vWanted);
    const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(0);
    for (unsigned zi = 0; zi + 1 < spStaff->Get_nTotalNotes(); ++zi)
      EXPECT_EQ(spStaff->Get_spNote(zi)->Get_eNoteDuration(), QV_NOTEDURATION_SIXTY_FOURTH) << zi;
    if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) continue;
    EXPECT_EQ(Struck(), Heard(fsFile).first);
  }
}

// ---- Files refused -------------------------------------------------------------------------------

TEST_F(QvGuitarProReadTest, DamagedAndOtherVersionsFilesAreRefusedAndTheNotationKept) {
  ASSERT_TRUE(Read(Fixture("scale.gp4")));
  const std::vector<QvTabNote> vBefore = Notes(0);
  const std::pair<const char*, const wchar_t*> aCases[] = {
      {"version5.gp5", L"Guitar Pro 5.00 file"},
      {"version2.gp3", L"Guitar Pro 2.21 file"},
      {"version1.gp3", L"Guitar Pro 1.04 file"},
      {"eight-strings.gp4", L"Track 0: insane # of strings (8)"},
      {"33-tracks.gp4", L"33 tracks"},
      {"endless-notices.gp4", L"it ends inside its notice"},
      {"short.gp4", L"cannot be read"},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.first);
    const std::filesystem::path fsFile = Fixture(c.first);
    EXPECT_FALSE(Read(fsFile));
    const std::wstring wszWhy = QvGp::Get_spUIFileIO_GUITARPRO()->Get_wszRefusal();
    EXPECT_NE(wszWhy.find(c.second), std::wstring::npos) << std::string(wszWhy.begin(), wszWhy.end());
    EXPECT_NE(wszWhy.find(QvWidePath(fsFile)), std::wstring::npos) << "the reason names the file";
    EXPECT_EQ(Notes(0), vBefore);
  }
  // Every byte cut off the end of a good file is refused without reading past it.
  std::ifstream in(m_fsFolder / "scale.gp4", std::ios::binary);
  const std::string szBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t n = 0; n < szBytes.size(); n += 7) {
    EXPECT_FALSE(Read(WriteFile("cut.gp4", szBytes.substr(0, n)))) << n;
    EXPECT_EQ(Notes(0), vBefore) << n;
  }
  EXPECT_FALSE(Read(WriteFile("scale.txt", szBytes))) << "another extension";
  // A file read again replaces the staves, and the reader keeps none of the old ones alive.
  const boost::weak_ptr<QvStaff> wpOld = m_spNotation->Get_spStaff(0);
  ASSERT_TRUE(Read(m_fsFolder / "scale.gp4"));
  EXPECT_TRUE(wpOld.expired());
  EXPECT_FALSE(QvGp::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(m_fsFolder / "scale.gp4"), {}));
}

TEST_F(QvGuitarProReadTest, ARefusalAmongTheBeatsSaysTheBarBeatAndTrackWhereReadingStopped) {
  const std::pair<const char*, const wchar_t*> aCases[] = {
      {"bad-bend.gp3", L"it ends inside its bend (reading stopped in bar 2, beat 1, of track 1)."},
      {"bad-beats.gp4", L"insane number of beats: 538976288 (reading stopped in bar 2, at its count of beats, of track 1)."},
      {"cut.gp3", L"it ends inside its data (reading stopped in bar 2, beat 3, of track 1)."},
      // Before the beats there is no bar to name.
      {"eight-strings.gp4", L"Track 0: insane # of strings (8)."},
      {"short.gp4", L"it ends inside its data."},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.first);
    const std::filesystem::path fsFile = Fixture(c.first);
    EXPECT_FALSE(Read(fsFile));
    EXPECT_EQ(QvGp::Get_spUIFileIO_GUITARPRO()->Get_wszRefusal(), L"The file \"" + QvWidePath(fsFile) + L"\" cannot be read: " + c.second);
  }
}

TEST_F(QvGuitarProReadTest, BarAndTrackCountsAreReadUpToTheFormatsBounds) {
  const auto file = [&](int nBars, int nTracks) {
    std::string szSong = "import sys\nsys.path.insert(0, 'tests/generic/data/guitarpro')\nimport gen\n"
                         "song = dict(bars=[(4, 4)] + [None] * " + std::to_string(nBars - 1) +
                         ", tracks=[dict(beats=[])] * " + std::to_string(nTracks) + ")\n"
                         "open(sys.argv[1], 'wb').write(gen.song_bytes(song))\n";
    const std::filesystem::path fsScript = WriteFile("bounds.py", szSong);
    const std::filesystem::path fsFile = m_fsFolder / ("bounds-" + std::to_string(nBars) + "-" + std::to_string(nTracks) + ".gp4");
    EXPECT_EQ(std::system(("/usr/bin/python3 '" + fsScript.string() + "' '" + fsFile.string() + "'").c_str()), 0);
    return fsFile;
  };
  EXPECT_TRUE(Read(file(16384, 1)));
  EXPECT_EQ(QvGp::Get_spUIFileIO_GUITARPRO()->m_nBars, 16384);
  EXPECT_FALSE(Read(file(16385, 1)));
  EXPECT_TRUE(Read(file(1, 32)));
  EXPECT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 32u);
}

// A rest is charged as a note is: a file of empty beats (3 bytes each) past the read's budget (made
// small here: twenty notes' worth) is let go and refused once through the loader as one of notes is,
// the notation as it was; files within the budget read.
TEST_F(QvGuitarProReadTest, AFilePastTheReadsBudgetIsLetGoAndRefusedOnceWithTheNotationKept) {
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  ASSERT_TRUE(spIO->IONotation_Read(QvBoostPath(Fixture("scale.gp4")), m_spNotation, {}));
  const std::vector<QvTabNote> vBefore = Notes(0);
  const QvScopedValue<std::size_t> budget(QvImportBudget::Get_rnBytes(), 20 * (9u << 10) + 16 * 1024);
  // Bars of four quarter beats, each empty or one note on the low string (a note on each staff).
  const auto file = [&](const char* szName, int nBars, bool bNotes) {
    const std::string szSong = "import sys\nsys.path.insert(0, 'tests/generic/data/guitarpro')\nimport gen\n"
                               "beat = dict(d=0" + std::string(bNotes ? ", notes=[(0, 3, 1)]" : "") + ")\n"
                               "song = dict(version='FICHIER GUITAR PRO v3.00', bars=[(4, 4)] + [None] * " + std::to_string(nBars - 1) +
                               ", tracks=[dict(beats=[[beat] * 4] * " + std::to_string(nBars) + ")])\n"
                               "open(sys.argv[1], 'wb').write(gen.song_bytes(song))\n";
    const std::filesystem::path fsScript = WriteFile("budget.py", szSong);
    const std::filesystem::path fsFile = m_fsFolder / szName;
    EXPECT_EQ(std::system(("/usr/bin/python3 '" + fsScript.string() + "' '" + fsFile.string() + "'").c_str()), 0);
    return fsFile;
  };
  const struct {
    const char* szName;
    int nBars;
    bool bNotes, bRead;
  } aCases[] = {{"rests.gp3", 4, false, true}, {"more-rests.gp3", 10, false, false},
                {"notes.gp3", 2, true, true},  {"more-notes.gp3", 5, true, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const std::filesystem::path fsFile = file(c.szName, c.nBars, c.bNotes);
    QvTestPanels::Clear();
    const boost::shared_ptr<QvNotation> spOther = boost::make_shared<QvNotation>();
    EXPECT_EQ(spIO->IONotation_Read(QvBoostPath(fsFile), c.bRead ? spOther : m_spNotation, {}), c.bRead);
    EXPECT_TRUE(QvGp::Get_spUIFileIO_GUITARPRO()->m_vspTracks.empty() || c.bRead) << "what the read made is let go";
    EXPECT_EQ(Notes(0), vBefore) << "the notation stays as it was";
    if (c.bRead) {
      EXPECT_TRUE(QvTestPanels::Messages().empty());
      continue;
    }
    ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
    // The refusal names the budget it passed (196 kB, the budget above): no memory ran out.
    EXPECT_NE(QvTestPanels::Messages()[0].find(L"The file \"" + QvWidePath(fsFile) +
                                               L"\" is too big to import: what it holds would take more than the "
                                               L"196 kB one import may use. The lesson is as it was."),
              std::wstring::npos)
        << QvUtf8::Encode(QvTestPanels::Messages()[0]);
  }
}

// ---- Through the file service --------------------------------------------------------------------

TEST_F(QvGuitarProReadTest, TheLoaderShowsWhyAFileWasRefused) {
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  ASSERT_TRUE(spIO->IONotation_Read(QvBoostPath(Fixture("scale.gp4")), m_spNotation, {}));
  const std::vector<QvTabNote> vRead = Notes(0);
  ASSERT_EQ(vRead.size(), 8u);
  const struct {
    std::filesystem::path fsFile;
    const wchar_t* wszFailure;
    const wchar_t* wszWhy;
  } aCases[] = {{Fixture("version5.gp5"), L"Failed Reading GuitarPro file", L"Guitar Pro 5.00 file; versions 3 and 4 are read"},
                {WriteFile("Song.ptb", "ptab"), L"Failed Reading PowerTab file", L"PowerTab files are not read yet"},
                {WriteFile("Song.TEF", "tef"), L"Failed Reading TablEdit file", L"TablEdit files are not read yet"},
                {WriteFile("Other.xml", "<?xml version=\"1.0\"?><other/>"), L"Failed Reading MusicXML file", L"Other.xml"}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.fsFile.string());
    QvTestPanels::Clear();
    EXPECT_FALSE(spIO->IONotation_Read(QvBoostPath(c.fsFile), m_spNotation, {}));
    ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
    EXPECT_NE(QvTestPanels::Messages()[0].find(c.wszFailure), std::wstring::npos);
    EXPECT_NE(QvTestPanels::Messages()[0].find(c.wszWhy), std::wstring::npos);
    EXPECT_EQ(Notes(0), vRead) << "the notation stays as it was";
  }
  EXPECT_FALSE(QvUIFileIO_POWERTAB::Get_spUIFileIO_POWERTAB()->Read(QvBoostPath(m_fsFolder / "Song.ptb"), {}));
  EXPECT_TRUE(QvUIFileIO_TABLEDIT::Get_spUIFileIO_TABLEDIT()->Write(QvBoostPath(m_fsFolder / "Out.tef"), m_spNotation));
  EXPECT_FALSE(std::filesystem::exists(m_fsFolder / "Out.tef")) << "nothing is written";
  EXPECT_FALSE(QvGp::Get_spUIFileIO_GUITARPRO()->Write(QvBoostPath(m_fsFolder / "Out.gp4"), {}));
  // A file's name is UTF-8 on disk, whatever letters it holds.
  const std::filesystem::path fsAccented = m_fsFolder / std::filesystem::u8path(u8"Übung für Gitarre.gp4");
  std::filesystem::copy_file(Fixture("band.gp4"), fsAccented);
  EXPECT_TRUE(spIO->IONotation_Read(QvBoostPath(fsAccented), m_spNotation, {}));
  EXPECT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 2u);
}

}  // namespace
