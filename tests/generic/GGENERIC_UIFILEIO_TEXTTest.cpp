// Chord charts read into a slide: the program's own terms, ChordPro sheets (checked with the
// outside ChordPro formatter, chordii) and chords over lyrics, line ends of every kind, chord symbols
// against the degrees of the major scale, the bounds of tempo and repeats, the song-level tags, the
// file reader's refusals, the plain-text writer and the "textmulti" paste with its undo.
#include "GGENERIC_EditCommandFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

// The path is relative, so the tests find their charts only when run from the folder that holds
// "tests".
const fs::path kCharts = fs::path("tests") / "generic" / "data" / "charts";

// What a read made of one section, in a form a failure prints.
struct SectionSketch {
  // The enumerators are compared as values and print as plain numbers in a failure message.
  qvSection eSection;
  int nRepeats;
  qvTonic eKey;
  // One entry per change of the section, in order, unassigned ones included. Leading() cuts the
  // list where only the first changes matter.
  std::vector<int> viDegrees;
  std::vector<std::wstring> vwszLyrics;  // the non-empty lyric lines
  // Lets EXPECT_EQ compare whole songs. A field added to the sketch has to be added here and to
  // the printer below, or a difference in it goes unnoticed or unseen.
  bool operator==(const SectionSketch& o) const {
    return eSection == o.eSection && nRepeats == o.nRepeats && eKey == o.eKey && viDegrees == o.viDegrees &&
           vwszLyrics == o.vwszLyrics;
  }
};

// GoogleTest picks this up by argument lookup, because it stands in the same namespace as the
// struct, and uses it for each element of a failing vector. The lyrics are encoded first since a
// narrow stream takes no wide strings.
std::ostream& operator<<(std::ostream& os, const SectionSketch& s) {
  os << "{section " << s.eSection << " x" << s.nRepeats << " key " << s.eKey << " degrees";
  for (int i : s.viDegrees) os << ' ' << i;
  os << " lyrics";
  for (const std::wstring& wsz : s.vwszLyrics) os << " '" << QvUtf8::Encode(wsz) << "'";
  return os << '}';
}

class QvChordChartTest : public QvEditCommandTest {
protected:
  // The base SetUp has to come first: the count taken last is that of the sections the fixture has
  // put on the slide. Taken earlier, it would make Song() report the fixture's sections as read
  // ones.
  void SetUp() override {
    QvEditCommandTest::SetUp();
    ForgetCommands();
    m_nBefore = static_cast<unsigned>(Sections().size());
  }

  // The sections the read appended after the fixture's own two.
  std::vector<SectionSketch> Song() {
    // Built anew from the slide on each call, so a result kept in a variable does not follow later
    // reads. With nothing appended the loop does not run and the list is empty, which is why
    // callers assert the size before they index.
    std::vector<SectionSketch> v;
    for (unsigned zi = m_nBefore; zi < Sections().size(); ++zi) {
      const boost::shared_ptr<QvSection> spSection = Section(zi);
      // The initialisers follow the order in which SectionSketch declares its fields; the two
      // lists start empty and are filled below.
      SectionSketch s{spSection->Get_eSection(), spSection->Get_nRepeats(), spSection->Get_eKey(), {}, {}};
      for (unsigned zc = 0; zc < spSection->Get_nChanges(); ++zc) s.viDegrees.push_back(spSection->Get_spChange(zc)->Get_eDegree());
      for (unsigned zv = 0; zv < spSection->Get_nVoxLines(); ++zv) {
        // The cast gives null for a line of another kind. Such lines and empty ones are left out,
        // so there can be fewer lyrics here than the section has vox lines.
        const auto spVox = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(zv));
        if (spVox && !spVox->Get_wszTextLine().empty()) s.vwszLyrics.push_back(spVox->Get_wszTextLine());
      }
      v.push_back(s);
    }
    return v;
  }

  // With false as the last argument the read adds to the slide instead of clearing it first, so
  // sections pile up over several reads. Loops that expect one section therefore cut the list back
  // to m_nBefore before each read.
  bool Read(const std::wstring& wszText) { return QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_Mem(wszText, m_spSlide, false); }

  // Both the number of sections before the read and the index of the first one a read appends.
  unsigned m_nBefore = 0;
};

// The degrees the sections fill up to their vox lines' count are unassigned: a read's changes are
// the leading ones.
std::vector<int> Leading(std::vector<int> vi, std::size_t n) {
  // The minimum keeps resize from growing the list. A list of two asked for four stays at two and
  // fails the comparison, instead of being padded with zeros that could pass for degrees.
  vi.resize(std::min(vi.size(), n));
  return vi;
}

TEST_F(QvChordChartTest, ChordSymbolsBecomeTheDegreesOfTheKeysMajorScale) {
  // Music theory: C major is C D E F G A B; G major G A B C D E F#; E-flat major Eb F G Ab Bb C D;
  // F major F G A Bb C D E. A root outside the scale makes no change.
  struct Case {
    qvTonic eKey;
    const wchar_t* wszSymbol;
    qvDegree eDegree;  // unassigned: refused
  };
  // The accidental belongs to the root: in G, F# is the seventh degree while F is refused. Quality
  // and bass note do not count, so G/B in C is V by its root G. H is no note letter here, so both
  // "H7" and "Hello" are refused.
  const Case kCases[] = {
      {QV_TONIC_C, L"C", QV_DEGREE_I},        {QV_TONIC_C, L"Dm7", QV_DEGREE_II},     {QV_TONIC_C, L"Em", QV_DEGREE_III},
      {QV_TONIC_C, L"Fmaj7", QV_DEGREE_IV},   {QV_TONIC_C, L"G7", QV_DEGREE_V},       {QV_TONIC_C, L"Am", QV_DEGREE_VI},
      {QV_TONIC_C, L"Bdim", QV_DEGREE_VII},   {QV_TONIC_C, L"F#m", QV_DEGREE_UNASSIGNED},
      {QV_TONIC_C, L"Bb", QV_DEGREE_UNASSIGNED},
      {QV_TONIC_G, L"G", QV_DEGREE_I},        {QV_TONIC_G, L"Am7", QV_DEGREE_II},     {QV_TONIC_G, L"Bm", QV_DEGREE_III},
      {QV_TONIC_G, L"C", QV_DEGREE_IV},       {QV_TONIC_G, L"D7", QV_DEGREE_V},       {QV_TONIC_G, L"Em", QV_DEGREE_VI},
      {QV_TONIC_G, L"F#dim", QV_DEGREE_VII},  {QV_TONIC_G, L"F", QV_DEGREE_UNASSIGNED},
      {QV_TONIC_E_FLAT, L"Ab", QV_DEGREE_IV}, {QV_TONIC_E_FLAT, L"Bb7", QV_DEGREE_V}, {QV_TONIC_E_FLAT, L"Cm", QV_DEGREE_VI},
      {QV_TONIC_E_FLAT, L"E", QV_DEGREE_UNASSIGNED},
      {QV_TONIC_F, L"Bb", QV_DEGREE_IV},      {QV_TONIC_F, L"B", QV_DEGREE_UNASSIGNED},
      {QV_TONIC_C, L"G/B", QV_DEGREE_V},      {QV_TONIC_C, L"C+", QV_DEGREE_I},       {QV_TONIC_G, L"F#\u00B0", QV_DEGREE_VII},
      {QV_TONIC_C, L"Hello", QV_DEGREE_UNASSIGNED}, {QV_TONIC_C, L"H7", QV_DEGREE_UNASSIGNED},
  };
  for (const Case& c : kCases) {
    // A fresh section for each symbol, so that the number of changes below is this symbol's alone.
    boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    // One flag for each track, all off; a chord that is taken must switch on the chord track's
    // flag.
    std::vector<bool> vbTracks(QV_SECTIONTRACK_COUNT, false);
    const bool bAdded =
        QvUIFileIO::IOItem_FindDegree_wsz(c.eKey, std::wstring(L"(chords: ") + c.wszSymbol + L")", vbTracks, spSection);
    const std::string szCase = QvUtf8::Encode(c.wszSymbol) + " in key " + std::to_string(c.eKey);
    // A refusal has to show twice, in the returned false and in a section left without changes.
    // The loop then moves on, as there is no change 0 to look at.
    if (c.eDegree == QV_DEGREE_UNASSIGNED) {
      EXPECT_FALSE(bAdded) << szCase;
      EXPECT_EQ(spSection->Get_nChanges(), 0u) << szCase;
      continue;
    }
    ASSERT_TRUE(bAdded) << szCase;
    ASSERT_EQ(spSection->Get_nChanges(), 1u) << szCase;
    EXPECT_EQ(spSection->Get_spChange(0)->Get_eDegree(), c.eDegree) << szCase;
    EXPECT_TRUE(vbTracks[QV_SECTIONTRACK_KB_CHORDS]) << szCase;
  }
}

TEST_F(QvChordChartTest, TermsGiveChangesTempoKeyAndTheFirstHeadingRelabelsTheFirstSection) {
  ASSERT_TRUE(Read(L"(Chorus) 3x\n(chords: C, F#m, G7)\n(romans: I, , iv, ...)\n"));
  ASSERT_EQ(Song().size(), 1u) << "the first heading names the section the read began with";
  const SectionSketch s = Song()[0];
  EXPECT_EQ(s.eSection, QV_SECTION_CHORUS);
  EXPECT_EQ(s.nRepeats, 3);
  EXPECT_EQ(s.viDegrees, (std::vector<int>{QV_DEGREE_I, QV_DEGREE_V, QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_UNASSIGNED}));

  struct Case {
    const wchar_t* wszLine;
    unsigned nBpm;
  };
  // Tempos are held within 40 to 200: 300 becomes 200, 20 and -5 become 40, and a number too long
  // for an integer ends at the upper bound instead of wrapping round. "96 fast" is read by its
  // leading number, while "fast" has none and leaves the tempo as it was.
  const Case kTempos[] = {{L"(bpm: 300)", 200}, {L"(bpm: 20)", 40}, {L"(BPM: 96 fast)", 96}, {L"(bpm: fast)", 77},
                          {L"(bpm: 99999999999999999999)", 200}, {L"(bpm: -5)", 40}, {L"Tempo: 96", 96}};
  for (const Case& c : kTempos) {
    // 77 lies inside the bounds and is no other case's result, so it tells an untouched tempo from
    // a clamped one or from one left by the case before.
    m_spSlide->Set_nBpm(77);
    ASSERT_TRUE(Read(c.wszLine));
    EXPECT_EQ(m_spSlide->Get_nBpm(), c.nBpm) << QvUtf8::Encode(c.wszLine);
  }

  struct Heading {
    const wchar_t* wszLine;
    qvSection eSection;
    int nRepeats;
  };
  // Unlike a tempo, a repeat count out of bounds is not clamped but dropped: 12x gives 12, 30x
  // gives 1. The count may stand on either side of the x, and the 2 of "Verse 2:" is a number of
  // the verse, not a repeat.
  const Heading kHeadings[] = {{L"(chorus) 30x", QV_SECTION_CHORUS, 1}, {L"(Bridge) 12x", QV_SECTION_BRIDGE, 12},
                               {L"[Pre-Chorus]", QV_SECTION_PRE_CHORUS, 1}, {L"Verse 2:", QV_SECTION_VERSE, 1},
                               {L"Outro x4", QV_SECTION_OUTRO, 4}, {L"intro", QV_SECTION_INTRO, 1},
                               {L"{soc}", QV_SECTION_CHORUS, 1},
                               {L"{c: Solo 2x}", QV_SECTION_SOLO, 2}};
  for (const Heading& h : kHeadings) {
    // Drops the section of the previous heading; otherwise Song() would return it first and the
    // size check would fail.
    Sections().resize(m_nBefore);
    ASSERT_TRUE(Read(h.wszLine));
    ASSERT_EQ(Song().size(), 1u) << QvUtf8::Encode(h.wszLine);
    EXPECT_EQ(Song()[0].eSection, h.eSection) << QvUtf8::Encode(h.wszLine);
    EXPECT_EQ(Song()[0].nRepeats, h.nRepeats) << QvUtf8::Encode(h.wszLine);
  }
}

TEST_F(QvChordChartTest, ChordsOverLyricsAndChordProGiveTheSameVerse) {
  const wchar_t* const kCharts[] = {L"Key: G\n[Verse]\nG    C\nAmazing grace\n",
                                    L"{key: G}\n{start_of_verse}\n[G]Amazing [C]grace\n{end_of_verse}\n",
                                    L"(key: G)\n(Verse)\n(chords: G, C)\nAmazing grace\n"};
  for (const wchar_t* wszChart : kCharts) {
    Sections().resize(m_nBefore);
    ASSERT_TRUE(Read(wszChart));
    const std::vector<SectionSketch> vSong = Song();
    ASSERT_EQ(vSong.size(), 1u) << QvUtf8::Encode(wszChart);
    EXPECT_EQ(vSong[0].eSection, QV_SECTION_VERSE);
    EXPECT_EQ(vSong[0].eKey, QV_TONIC_G);
    EXPECT_EQ(vSong[0].viDegrees, (std::vector<int>{QV_DEGREE_I, QV_DEGREE_IV})) << QvUtf8::Encode(wszChart);
    EXPECT_EQ(vSong[0].vwszLyrics, (std::vector<std::wstring>{L"Amazing grace"})) << QvUtf8::Encode(wszChart);
    // The key is set on the slide as well as on the section.
    EXPECT_EQ(m_spSlide->Get_eKey(), QV_TONIC_G);
  }
}

TEST_F(QvChordChartTest, SheetLinesThatAreNotSongAddNothing) {
  // Comments, page directives, bars and no-chord marks; a word that merely starts like a section.
  ASSERT_TRUE(Read(L"# a note to self\n{title: Song}\n{end_of_chorus}\n| N.C. |\nVersed in song\n"));
  // Each of the first four lines would show as a further lyric or section if it were taken for
  // song. "Versed in song" must stay a lyric although it begins with "Verse".
  const std::vector<SectionSketch> vSong = Song();
  ASSERT_EQ(vSong.size(), 1u);
  EXPECT_EQ(vSong[0].vwszLyrics, (std::vector<std::wstring>{L"Versed in song"}));
  EXPECT_TRUE(Leading(vSong[0].viDegrees, 0).empty());
}

TEST_F(QvChordChartTest, EveryLineEndReadsToTheSameSong) {
  // The lists are compared whole, without Leading(), so an extra change fails too. A carriage
  // return left at the end of a line would show up in the lyrics.
  const std::vector<SectionSketch> vWanted = {
      {QV_SECTION_VERSE, 1, QV_TONIC_G, {QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_I, QV_DEGREE_V}, {L"Amazing grace", L"How sweet the sound"}},
      {QV_SECTION_CHORUS, 2, QV_TONIC_G, {QV_DEGREE_VI, QV_DEGREE_IV, QV_DEGREE_I, QV_DEGREE_V}, {L"That saved a wretch like me"}}};
  for (const char* szFile : {"over_lyrics_lf.txt", "over_lyrics_crlf.txt", "over_lyrics_cr.txt"}) {
    Sections().resize(m_nBefore);
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_File(QvUtf8::Decode((kCharts / szFile).string()), m_spSlide, false))
        << szFile;
    EXPECT_EQ(Song(), vWanted) << szFile;
    EXPECT_EQ(m_spSlide->Get_nBpm(), 96u) << szFile;
  }
}

TEST_F(QvChordChartTest, AKeyChangeMidSongMovesTheDegreesAndTheSectionsKey) {
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_File(QvUtf8::Decode((kCharts / "key_change.txt").string()),
                                                                 m_spSlide, false));
  const std::vector<SectionSketch> vSong = Song();
  ASSERT_EQ(vSong.size(), 2u);
  // The key line stands in the verse, after its changes: the verse is finished in D.
  EXPECT_EQ(vSong[0].eKey, QV_TONIC_D);
  EXPECT_EQ(Leading(vSong[0].viDegrees, 4), (std::vector<int>{QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_V, QV_DEGREE_I}));
  // D major: D E F# G A B C#.
  EXPECT_EQ(vSong[1].eSection, QV_SECTION_CHORUS);
  EXPECT_EQ(vSong[1].eKey, QV_TONIC_D);
  // Counted in the new key, these degrees stand for the roots D, G, A and F#.
  EXPECT_EQ(Leading(vSong[1].viDegrees, 4), (std::vector<int>{QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_V, QV_DEGREE_III}));
  EXPECT_EQ(m_spSlide->Get_eKey(), QV_TONIC_D);
}

TEST_F(QvChordChartTest, TheChordProSheetIsAcceptedByChordiiAndReadWithItsArtist) {
  const fs::path fsSheet = kCharts / "chordpro.txt";
  const fs::path fsOut = QvTestScratchPath("chordpro.ps");
  std::string szWarnings;
  // With -o the PostScript goes to a file, so the pipe carries only messages. popen reads standard
  // output alone, hence the redirection of the error stream. The quotes keep a path with spaces in
  // one piece.
  const std::string szCommand = "chordii -o '" + fsOut.string() + "' '" + fsSheet.string() + "' 2>&1";
  FILE* p = ::popen(szCommand.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char a[4096];
  // The pipe is read to its end before pclose, so that chordii can finish writing and the whole
  // text is there for the checks below. fread adds no terminating null, so the length is passed
  // along.
  for (std::size_t n; (n = std::fread(a, 1, sizeof a, p)) > 0;) szWarnings.append(a, n);
  // A missing chordii is caught here and not at popen, which only starts the shell: the shell then
  // ends with a non-zero status.
  ASSERT_EQ(::pclose(p), 0) << "chordii refused the sheet:\n" << szWarnings;
  EXPECT_GT(fs::file_size(fsOut), 0u);
  fs::remove(fsOut);
  // chordii predates the directives of later ChordPro versions; it passes them over with a warning
  // and must name no other.
  std::istringstream is(szWarnings);
  for (std::string szLine; std::getline(is, szLine);) {
    // Other messages are passed over. A line about an invalid directive must name one of the five
    // below, with its brackets, so that "[key]" does not match a longer name containing it.
    if (szLine.find("Invalid Directive") == std::string::npos) continue;
    bool bLater = false;
    for (const char* sz : {"[artist]", "[key]", "[tempo]", "[start_of_verse]", "[end_of_verse]"})
      bLater = bLater || szLine.find(sz) != std::string::npos;
    EXPECT_TRUE(bLater) << szLine;
  }

  // The same sheet now goes through the program's own reader.
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_File(QvUtf8::Decode(fsSheet.string()), m_spSlide, false));
  const std::vector<SectionSketch> vSong = Song();
  ASSERT_EQ(vSong.size(), 2u);
  EXPECT_EQ(vSong[0].eSection, QV_SECTION_VERSE);
  EXPECT_EQ(Leading(vSong[0].viDegrees, 4), (std::vector<int>{QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_I, QV_DEGREE_V}));
  EXPECT_EQ(vSong[0].vwszLyrics, (std::vector<std::wstring>{L"Amazing grace, how sweet the sound"}));
  EXPECT_EQ(vSong[1].eSection, QV_SECTION_CHORUS);
  EXPECT_EQ(vSong[1].nRepeats, 2);
  EXPECT_EQ(Leading(vSong[1].viDegrees, 3), (std::vector<int>{QV_DEGREE_VI, QV_DEGREE_IV, QV_DEGREE_I}));
  EXPECT_EQ(m_spSlide->Get_nBpm(), 96u);
  // The artist, read before any heading, stays with the song's first section.
  EXPECT_TRUE(Section(m_nBefore)->Get_spTags()->SearchTags(L"Traditional", QV_TAGKIND_AUTHOR, false));
}

TEST_F(QvChordChartTest, TagLinesGoToTheFirstSectionBeforeAHeadingAndToTheirSectionAfter) {
  ASSERT_TRUE(Read(L"(Author: Ann)\n(Verse)\n(Chorus)\n(Author: Bo)\n(tag: rock)\n"));
  ASSERT_EQ(Song().size(), 2u);
  const boost::shared_ptr<QvTags> spFirst = Section(m_nBefore)->Get_spTags();
  const boost::shared_ptr<QvTags> spSecond = Section(m_nBefore + 1)->Get_spTags();
  // The text after the colon is kept with its leading space, so the entry is " Ann". Ann stands
  // before any heading and so belongs to the section that "(Verse)" then names; "(Chorus)" opens
  // the second one, which gets Bo and the tag.
  EXPECT_EQ(spFirst->m_vwszTagEntries[QV_TAGKIND_AUTHOR], (std::vector<std::wstring>{L" Ann"}));
  EXPECT_EQ(spSecond->m_vwszTagEntries[QV_TAGKIND_AUTHOR], (std::vector<std::wstring>{L" Bo"}));
  EXPECT_TRUE(spSecond->SearchTags(L" rock", QV_TAGKIND_TAG, false));
}

TEST_F(QvChordChartTest, LyricLinesCarryTheirMelodyAndFillTheNoteRows) {
  // The notes in brackets are split from the words before them. A line with notes alone makes no
  // vox line, whereas the line of blanks does, hence two in all.
  ASSERT_TRUE(Read(L"Hello world (notes: C, D, E, F#)\n(notes: G)\n    \n"));
  ASSERT_EQ(Song().size(), 1u);
  const boost::shared_ptr<QvSection> spSection = Section(m_nBefore);
  ASSERT_EQ(spSection->Get_nVoxLines(), 2u);
  const auto spVox = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(0));
  EXPECT_EQ(spVox->Get_wszTextLine(), L"Hello world");
  const QvItemVector& vspMelody = *spVox->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY);
  // The row has nine places though only C, D and E resolve, to I, II and III. The rest are
  // unassigned, so the G of the second line does not turn up in this row. The loop's sum relies on
  // the degrees being consecutive enumerators.
  ASSERT_EQ(vspMelody.size(), 9u);
  // F# is no degree of C major.
  for (unsigned zi = 0; zi < 9; ++zi)
    EXPECT_EQ(vspMelody[zi]->Get_eDegree(), zi < 3 ? static_cast<qvDegree>(QV_DEGREE_I + zi) : QV_DEGREE_UNASSIGNED) << zi;
  // The lead and bass rows are filled to the same length as the melody.
  EXPECT_EQ(spVox->Get_pvspTrack(QV_SECTIONTRACK_LEAD_MELODY)->size(), 9u);
  EXPECT_EQ(spVox->Get_pvspTrack(QV_SECTIONTRACK_BASS_LINE)->size(), 9u);
  // A line of nothing but blanks is kept, with "..." as its text.
  EXPECT_EQ(boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(1))->Get_wszTextLine(), L"...");
}

TEST_F(QvChordChartTest, TheFileReaderRefusesOtherFilesWithoutTouchingTheSlide) {
  const fs::path fsUpper = m_fsFolder / "SONG.TXT";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // reader opens the file.
  std::ofstream(fsUpper) << "(chords: C)\n";
  const std::wstring wszUpper = QvUtf8::Decode(fsUpper.string());
  boost::shared_ptr<QvSlide> spNone;
  // The file itself is good, as the later read of it shows; the refusal is for the null slide.
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_File(wszUpper, spNone, true));
  for (const fs::path& fsBad : {m_fsFolder / "song.cho", m_fsFolder / "missing.txt", m_fsFolder / "txt"}) {
    // The file must exist, so that its refusal is due to the extension and not to a failed open.
    // Passing true in the read below would empty the slide if the clearing came before the checks.
    std::ofstream(m_fsFolder / "song.cho") << "(chords: C)\n";
    EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_File(QvUtf8::Decode(fsBad.string()), m_spSlide, true))
        << fsBad;
    EXPECT_EQ(Sections().size(), m_nBefore) << fsBad << ": the slide was not to be cleared nor added to";
  }
  EXPECT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_File(wszUpper, m_spSlide, true));
  // The fixture's sections are gone, so m_nBefore no longer marks where the read ones start, and
  // the list is looked at directly instead of through Song().
  ASSERT_EQ(Sections().size(), 1u) << "cleared, then the one section read";
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOItem_TextRead_Mem(L"(chords: C)", spNone, false));
}

TEST_F(QvChordChartTest, TheWriterWritesPlainTextOnlyAndSaysWhenItCannot) {
  QvUIFileIO& io = *QvUIFileIO::Get_spUIFileIO();
  std::wstring wszOut = L"untouched";
  boost::shared_ptr<QvSlide> spNone;
  // A null path asks for the text in the string instead of in a file.
  EXPECT_FALSE(io.IOItem_TextWrite_File(spNone, nullptr, QV_TEXTFORMAT_TEXT, &wszOut));
  for (const qvTextFormat eFormat : {QV_TEXTFORMAT_RTF, QV_TEXTFORMAT_RTFD, QV_TEXTFORMAT_NONE})
    EXPECT_FALSE(io.IOItem_TextWrite_File(m_spSlide, nullptr, eFormat, &wszOut)) << eFormat;
  ASSERT_TRUE(Read(L"Amazing grace\n"));
  ASSERT_TRUE(io.IOItem_TextWrite_File(m_spSlide, nullptr, QV_TEXTFORMAT_TEXT, &wszOut));
  EXPECT_NE(wszOut.find(L"Amazing grace"), std::wstring::npos) << QvUtf8::Encode(wszOut);
  const fs::path fsFile = m_fsFolder / "Song é.txt";
  // Starts non-empty so that the check below shows the writer clearing it: text that goes to a
  // file is not handed back as well.
  std::wstring wszFileOut = L"untouched";
  ASSERT_TRUE(io.IOItem_TextWrite_File(m_spSlide, QvUtf8::Decode(fsFile.string()).c_str(), QV_TEXTFORMAT_TEXT, &wszFileOut));
  EXPECT_TRUE(wszFileOut.empty());
  // Binary mode keeps line ends as they are, since the bytes are compared with the encoded string.
  // The file must hold exactly that UTF-8 text, with no byte order mark before it.
  std::ifstream is(fsFile, std::ios::binary);
  const std::string szFile((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  EXPECT_EQ(szFile, QvUtf8::Encode(wszOut));
  // The folder "no" does not exist, so the file cannot be opened. The writer must report this,
  // here with no output string given.
  EXPECT_FALSE(io.IOItem_TextWrite_File(m_spSlide, QvUtf8::Decode((m_fsFolder / "no" / "such.txt").string()).c_str(),
                                        QV_TEXTFORMAT_TEXT, nullptr));
}

TEST_F(QvChordChartTest, PastingAChartAddsItsSectionsWhichUndoTakesAwayAndRedoGivesBack) {
  EXPECT_EQ(Run(L"textmulti", L"paste"), QV_CMDRESULT_FAILED) << "nothing on the clipboard";
  QvOSDependent::OSClipBoard_Set_pText(L"Key: G\n[Verse]\nG    C\nAmazing grace\n");
  // The clipboard now holds a good chart, so this failure comes from the argument 0; the slide
  // must stay as it was.
  EXPECT_EQ(Run(L"textmulti", L"paste,0"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Sections().size(), m_nBefore);
  ASSERT_EQ(Run(L"textmulti", L"paste"), QV_CMDRESULT_OK);
  EXPECT_EQ(Feedback(), L"textmulti(paste) ...OK");
  ASSERT_EQ(Sections().size(), m_nBefore + 1);
  // Holding the pointer keeps the section alive through the undo, so the comparison after the redo
  // proves that the very same object came back and not a second reading of the clipboard.
  const boost::shared_ptr<QvItem> spPasted = Sections().back();
  EXPECT_EQ(Leading(Song()[0].viDegrees, 2), (std::vector<int>{QV_DEGREE_I, QV_DEGREE_IV}));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Sections().size(), m_nBefore);
  ASSERT_TRUE(Manager()->Redo());
  ASSERT_EQ(Sections().size(), m_nBefore + 1);
  EXPECT_EQ(Sections().back(), spPasted);

  Select({Section(m_nBefore)});
  ASSERT_EQ(Run(L"textmulti", L"copy"), QV_CMDRESULT_OK);
  std::wstring wszCopied;
  ASSERT_TRUE(QvOSDependent::OSClipBoard_Get_pText(&wszCopied));
  // Searching backwards from position 0 can match only at the start, so this tests how the text
  // begins and leaves open what follows. The pasted chart began with its key line, so the copy has
  // replaced it on the clipboard.
  EXPECT_EQ(wszCopied.rfind(L"Amazing grace\n", 0), 0u) << QvUtf8::Encode(wszCopied);
}

}  // namespace
