// The track items of a song in the native XML files, checked with pugixml as the outside reader:
// vox lines and their track lists, lyric lines whose text is the element's content, notes with
// their metadata, melody and drum items with their own pattern, and step patterns.
#include "GGENERIC_XmlFixture.h"

#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"

#include <array>
#include <regex>

namespace {

// Checks the items that stand in a song's tracks by writing them as elements, looking at the
// names, order and attributes, and reading the text into other items. ReadInto changes an existing
// item, so what the item held before matters: several tests fill it first to tell a value that was
// kept from one that was cleared or replaced. Limits are tried with hand-written elements, often a
// refused value followed by a good one on the same item. The row test also relies on a count of
// note items shared by the whole program, and so compares differences and not totals.
constexpr qvDrumsPattern kDrumsPattern2 = static_cast<qvDrumsPattern>(2);
constexpr qvDrumsPattern kDrumsPattern5 = static_cast<qvDrumsPattern>(5);
constexpr qvMelodyPitch kPitch2 = static_cast<qvMelodyPitch>(2);
constexpr qvMelodyRhythm kRhythm3 = static_cast<qvMelodyRhythm>(3);
constexpr qvNote kG4 = static_cast<qvNote>(67);

using namespace QvXmlTest;

class QvXmlTrackItemsTest : public QvDocRootTest {};

// ---- Vox line ----

TEST_F(QvXmlTrackItemsTest, AVoxLineNamesItsChildrenByTheListTheyStandIn) {
  const auto spVoxLine = boost::make_shared<QvVoxLine>();
  pugi::xml_document empty;
  // With nothing in its lists a vox line writes no child at all, so the children found further
  // down come from the three Add calls.
  EXPECT_TRUE(WriteAndParse(spVoxLine, "voxline", &empty).children().empty());
  // The melody's own generator track disagrees with its list: the list names it.
  const auto spMelody = boost::make_shared<QvMelody>();
  // The bass track set here must not reach the element name: standing in the vox list makes the
  // melody a melodyvox.
  spMelody->m_eSectionTrack = QV_SECTIONTRACK_BASS_LINE;
  spVoxLine->Add(QV_SECTIONTRACK_VOX_MELODY, spMelody);
  spVoxLine->Add(QV_SECTIONTRACK_LYRICS, boost::make_shared<QvTextLine>(L"la"));
  spVoxLine->Add(QV_SECTIONTRACK_LEAD_MELODY, boost::make_shared<QvNote>());
  pugi::xml_document doc;
  // The melody was added before the lyric, yet the lyric comes first: the order follows the lists,
  // not the calls.
  EXPECT_EQ(ChildNames(WriteAndParse(spVoxLine, "voxline", &doc)),
            (std::vector<std::string>{"lyric", "melodyvox", "leadnote"}));
}

// A default row owes its unassigned notes until first used; its save is a use, and writes the six
// notes of each melody row, laid out a beat apart from the row's start, as a row whose notes were
// made at once writes them (their ids aside), and the same again at the next save.
TEST_F(QvXmlTrackItemsTest, AnUntouchedDefaultRowSavesItsDefaultNotes) {
  // Builds the same row in two ways. Without the flag its notes are still owed when ids and beats
  // are laid out, so they must get their places later, when they are made. With the flag they
  // exist before that layout. Both have to save alike.
  const auto makeRow = [](bool bMadeAtOnce) {
    const auto spRow = boost::make_shared<QvVoxLine>();
    spRow->AddDefault(L"Lyric line", std::vector<qvNote>(6, QV_NOTE_MIDDLE_C), 6, false);
    // Called for its side effect and not its result: asking for a track is a use of the row and
    // makes the owed notes.
    if (bMadeAtOnce) spRow->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY);
    spRow->UpdateChildrenIds();
    // The layout starts at beat 8 and not at 0, so notes made later without regard to the row's
    // start would show wrong times.
    double fCursor = 8.0;
    spRow->Update_fBeatBox(&fCursor);
    return spRow;
  };
  // A reference, so it follows the counter as notes are made, while nBefore keeps a copy of its
  // earlier value.
  const int& nLive = QvItem::m_nNameCount[QV_ITEMTYPE_NOTE];
  const int nBefore = nLive;
  const boost::shared_ptr<QvVoxLine> spUntouched = makeRow(false);
  // Proves that building and laying out the row made no note; otherwise the difference of 18 below
  // would say nothing about the save.
  ASSERT_EQ(nLive, nBefore);
  pugi::xml_document doc;
  const pugi::xml_node row = WriteAndParse(spUntouched, "voxline", &doc);
  // Three melody rows of six notes each, made by the writing itself.
  EXPECT_EQ(nLive, nBefore + 18);
  std::vector<std::string> vszExpected{"lyric"};
  for (const char* szName : {"voxnote", "leadnote", "bassnote"}) vszExpected.insert(vszExpected.end(), 6, szName);
  ASSERT_EQ(ChildNames(row), vszExpected);
  // Counts notes only, as the lyric is skipped. k / 6 is the row and k % 6 the beat within it: k =
  // 13 is the second bass note, with track 1 + 2 = 3 and time 8 + 1 = 9.
  int k = 0;
  for (const pugi::xml_node& note : row.children()) {
    if (std::string(note.name()) == "lyric") continue;
    EXPECT_EQ(note.attribute("note").as_int(), 60) << note.name();
    EXPECT_EQ(note.attribute("generatortrack").as_int(), 1 + k / 6);
    EXPECT_EQ(note.attribute("time").as_double(), 8.0 + k % 6) << note.name() << " " << k;
    EXPECT_EQ(note.attribute("duration").as_double(), 1.0);
    ++k;
  }

  const std::regex uuid("uuid=\"[^\"]*\"");
  const std::string szSaved = Printed(spUntouched, "voxline");
  // Compared with the ids left in, so the second save must write the very same notes and not a
  // newly made set.
  EXPECT_EQ(Printed(spUntouched, "voxline"), szSaved) << "a second save writes other notes";
  // Two separately built rows have notes with different ids, so these are blanked on both sides
  // before the rest is compared.
  EXPECT_EQ(std::regex_replace(szSaved, uuid, "uuid"), std::regex_replace(Printed(makeRow(true), "voxline"), uuid, "uuid"));
}

TEST_F(QvXmlTrackItemsTest, RepeatListsSetTheFlagsTheyNameAndClearTheRest) {
  // The eight flags all start as true, so a false in the table means that reading cleared it. In
  // 1-0-1 the five places left out are cleared too, and an entry that is no number counts as 0. A
  // list of nine sets none of them, not even its first eight, but still clears them all.
  const struct {
    const char* szRepeat;
    std::array<bool, 8> abFlags;
  } cases[] = {
      {"1-0-1", {true, false, true, false, false, false, false, false}},
      {"0-0-0-0-0-0-0-1", {false, false, false, false, false, false, false, true}},
      {"1-1-1-1-1-1-1-1-1", {false, false, false, false, false, false, false, false}},  // nine: no list
      {"1-x-1", {true, false, true, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    const auto spVoxLine = boost::make_shared<QvVoxLine>();
    for (int zi = 0; zi < 8; ++zi) spVoxLine->Set_bRepeat(static_cast<qvSectionTrack>(zi), true);
    ReadInto(std::string("<voxline repeat=\"") + c.szRepeat + "\"/>", spVoxLine);
    for (int zi = 0; zi < 8; ++zi)
      EXPECT_EQ(spVoxLine->Get_bRepeat(static_cast<qvSectionTrack>(zi)), c.abFlags[zi]) << c.szRepeat << " " << zi;
  }
}

// ---- Lyric line ----

TEST_F(QvXmlTrackItemsTest, ALyricsTextIsItsContentAndReadsBackUnchanged) {
  // Doubled spaces, spaces at either end and line breaks are part of a lyric.
  for (const wchar_t* wszText : {L"Rock & <roll> \"caf\u00e9\" \u266f", L"", L"a < b && c > d", L"  Oh,  my\nlove  ",
                                 L"line one\n\nline three"}) {
    const auto spLine = boost::make_shared<QvTextLine>(wszText);
    // Seven fits none of the texts by intent, least of all the empty one, so the count read back
    // must come from the attribute and not from counting the text again.
    spLine->Set_nSyllables(7);
    spLine->Get_spRhymes()->Set_eRhyme(QV_RHYME_SIMILAR);
    pugi::xml_document doc;
    const pugi::xml_node root = WriteAndParse(spLine, "lyric", &doc);
    EXPECT_EQ(QvUtf8::Decode(root.text().get()), wszText);
    // An empty lyric has no text node, rather than an empty one, so a reader has to treat a
    // missing node as empty text.
    EXPECT_EQ(root.first_child().type() == pugi::node_pcdata, *wszText != 0);
    EXPECT_STREQ(root.attribute("rhyme").value(), "Similar");
    // Starts with other text, so the empty lyric shows that an element without content clears the
    // old words instead of leaving them.
    const auto spRead = boost::make_shared<QvTextLine>(L"old");
    ReadInto(Printed(spLine, "lyric"), spRead);
    EXPECT_EQ(spRead->Get_wszText(), wszText);
    EXPECT_EQ(spRead->Get_spSyllables()->Get_nSyllables(), 7u);
    EXPECT_EQ(spRead->Get_spRhymes()->Get_eRhyme(), QV_RHYME_SIMILAR);
  }
}

TEST_F(QvXmlTrackItemsTest, RhymeNamesReadInAnyCaseAndShortFormsChangeNothing) {
  const struct {
    const char* szRhyme;
    qvRhyme eRhyme;
  } cases[] = {{"Exact", QV_RHYME_EXACT}, {"EXACT", QV_RHYME_EXACT}, {"none", QV_RHYME_NONE}, {"x", QV_RHYME_SIMILAR}};
  for (const auto& c : cases) {
    const auto spLine = boost::make_shared<QvTextLine>(L"");
    // Set to a value that none of the accepted names give, so the last row shows the unknown "x"
    // leaving the rhyme alone.
    spLine->Get_spRhymes()->Set_eRhyme(QV_RHYME_SIMILAR);
    ReadInto(std::string("<lyric rhyme=\"") + c.szRhyme + "\"/>", spLine);
    EXPECT_EQ(spLine->Get_spRhymes()->Get_eRhyme(), c.eRhyme) << c.szRhyme;
  }
}

// ---- Note ----

TEST_F(QvXmlTrackItemsTest, NoteMetadataIsNumberedOnWritingAndFoundByNameOnReading) {
  const auto spNote = boost::make_shared<QvNote>();
  spNote->Set_wszMetadata(L"finger", L"3");
  // The bar also separates key from value inside the attribute. Unescaped, this entry would split
  // at the first bar and read back under the key "bar".
  spNote->Set_wszMetadata(L"bar|line", L"a|b");  // bars inside keys and values are escaped
  spNote->Set_wszMetadata(L"lyric", L"\u00e9t\u00e9");
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spNote, "voxnote", &doc);
  EXPECT_TRUE(root.attribute("meta01") && root.attribute("meta02") && root.attribute("meta03"));
  EXPECT_FALSE(root.attribute("meta04"));
  // The reference to a clone is left out when the note has none, not written as an empty value.
  EXPECT_FALSE(root.attribute("ref_clone"));
  const auto spRead = boost::make_shared<QvNote>();
  ReadInto(Printed(spNote, "voxnote"), spRead);
  ASSERT_EQ(spRead->Get_nMetadata(), 3u);
  std::wstring wszValue;
  EXPECT_TRUE(spRead->Get_wszMetadata(L"bar|line", wszValue));
  EXPECT_EQ(wszValue, L"a|b");
  const auto spOther = boost::make_shared<QvNote>();
  // The number in the attribute name does not matter, and neither do letters around "meta". A
  // value without a bar has no key to separate, so two entries are counted out of three.
  ReadInto("<voxnote meta99=\"key|value\" xmetax=\"k2|v2\" meta01=\"novalue\"/>", spOther);
  EXPECT_EQ(spOther->Get_nMetadata(), 2u);
}

TEST_F(QvXmlTrackItemsTest, ANoteReadsBackEveryValueItWrites) {
  const auto spNote = boost::make_shared<QvNote>();
  spNote->Set_eNote(kG4);
  spNote->Set_eStaff(QV_STAFF_4_STRING_BASS_TAB);
  spNote->Set_ziString(3);
  spNote->Set_ziFret(5);
  spNote->m_engraving.iStaffLine = -4;
  spNote->m_engraving.iFingeringR = 2;
  spNote->m_engraving.bDotted = true;
  spNote->m_viBeamStates = {1, 2};
  spNote->m_viNoteFXs = {7};
  spNote->Set_bLocked(true);
  spNote->Set_eAccidental(QV_ACCIDENTAL_FLAT);
  spNote->m_eSectionTrack = QV_SECTIONTRACK_LEAD_MELODY;
  const auto spClone = boost::make_shared<QvNote>();
  // The clone is a different note and not part of this element. Reading can therefore only keep
  // its id, in m_wszPendingCloneUuid, which is compared at the end of the test.
  spNote->Set_spClone(spClone);
  const auto spRead = boost::make_shared<QvNote>();
  ReadInto(Printed(spNote, "leadnote"), spRead);
  EXPECT_EQ(spRead->Get_eNote(), kG4);
  EXPECT_EQ(spRead->Get_eStaff(), QV_STAFF_4_STRING_BASS_TAB);
  EXPECT_EQ(spRead->Get_ziString(), 3u);
  EXPECT_EQ(spRead->Get_ziFret(), 5u);
  EXPECT_EQ(spRead->m_engraving.iStaffLine, -4);
  EXPECT_EQ(spRead->m_engraving.iFingeringR, 2);
  EXPECT_TRUE(spRead->m_engraving.bDotted);
  EXPECT_EQ(spRead->m_viBeamStates, (std::vector<int>{1, 2}));
  EXPECT_EQ(spRead->m_viNoteFXs, (std::vector<int>{7}));
  EXPECT_TRUE(spRead->Get_bLocked());
  EXPECT_EQ(spRead->Get_eAccidental(), QV_ACCIDENTAL_FLAT);
  EXPECT_EQ(spRead->m_eSectionTrack, QV_SECTIONTRACK_LEAD_MELODY);
  // The note read takes over the id from the file in place of the one it was made with; references
  // such as the pending clone id depend on ids staying the same.
  EXPECT_EQ(spRead->Get_wszUuid(), spNote->Get_wszUuid());
  EXPECT_EQ(spRead->m_wszPendingCloneUuid, spClone->Get_wszUuid());
}

TEST_F(QvXmlTrackItemsTest, NoteValuesOutsideTheirKindsAreIgnored) {
  const auto spNote = boost::make_shared<QvNote>();
  // Kept before reading because a new note already has an id, and both malformed ids below must
  // leave exactly that one.
  const std::wstring wszUuid = spNote->Get_wszUuid();
  // The staff one past the last kind, whatever kinds the table holds.
  ReadInto("<note staff=\"" + std::to_string(QV_STAFF_COUNT) +
               "\" note=\"128\" octave=\"11\" noteduration=\"-1\" symbol=\"83\" uuid=\"1234\" "
               "zistring=\"-1\" generatortrack=\"8\"/>",
           spNote);
  EXPECT_EQ(spNote->Get_eStaff(), QV_STAFF_TREBLE_CLEF);
  EXPECT_EQ(spNote->Get_eNote(), QV_NOTE_MIDDLE_C);
  EXPECT_EQ(spNote->Get_eOctave(), QV_OCTAVE_4);
  EXPECT_EQ(spNote->m_eNoteDuration, QV_NOTEDURATION_QUARTER);
  // Compared with a newly made note, so the check does not depend on which symbol is the default.
  EXPECT_EQ(spNote->m_eNotationSymbol, QvNote().m_eNotationSymbol);
  EXPECT_EQ(spNote->Get_wszUuid(), wszUuid);
  // The string number is unsigned, so a -1 taken as it stands would become a huge index; it has to
  // stay 0.
  EXPECT_EQ(spNote->Get_ziString(), 0u);
  // The earlier id was short as well as malformed. This one is longer, so a check of a minimum
  // length alone would not be enough to refuse it.
  ReadInto("<note uuid=\"not-a-uuid-but-long-enough\"/>", spNote);
  EXPECT_EQ(spNote->Get_wszUuid(), wszUuid);
}

// ---- Melody, drums, pattern ----

TEST_F(QvXmlTrackItemsTest, MelodyAndDrumsWriteTheirOwnPatternAsTheirOneChild) {
  const auto spMelody = boost::make_shared<QvMelody>(L"Hook", QV_MELODY_LEAD, kRhythm3,
                                                     kPitch2);
  spMelody->m_eSectionTrack = QV_SECTIONTRACK_LEAD_MELODY;
  pugi::xml_document doc;
  const pugi::xml_node melody = WriteAndParse(spMelody, "melodylead", &doc);
  EXPECT_STREQ(melody.attribute("name").value(), "Hook");
  // The name "pattern" is used twice in this element: the attribute holds the number of the
  // rhythm, while the child element of that name holds the melody's own pattern.
  EXPECT_STREQ(melody.attribute("pattern").value(), "3");
  EXPECT_EQ(ChildNames(melody), (std::vector<std::string>{"pattern"}));
  const auto spRead = boost::make_shared<QvMelody>();
  ReadInto(Printed(spMelody, "melodylead"), spRead);
  EXPECT_EQ(spRead->Get_wszStoredName(), L"Hook");
  EXPECT_EQ(spRead->Get_eMelody(), QV_MELODY_LEAD);
  EXPECT_EQ(spRead->Get_eMelodyRhythm(), kRhythm3);
  EXPECT_EQ(spRead->Get_eMelodyPitch(), kPitch2);

  const auto spDrums = boost::make_shared<QvDrums>(L"Beat", kDrumsPattern5);
  pugi::xml_document drumsDoc;
  EXPECT_EQ(ChildNames(WriteAndParse(spDrums, "drums", &drumsDoc)), (std::vector<std::string>{"pattern"}));
  const auto spDrumsRead = boost::make_shared<QvDrums>();
  // A refused number leaves the new item unassigned; the same item then accepts 5, so the refusal
  // does not stop later reads.
  ReadInto("<drums pattern=\"24\"/>", spDrumsRead);  // past the last pattern
  EXPECT_EQ(spDrumsRead->Get_eDrumsPattern(), QV_DRUMSPATTERN_UNASSIGNED);
  ReadInto("<drums pattern=\"5\"/>", spDrumsRead);
  EXPECT_EQ(spDrumsRead->Get_eDrumsPattern(), kDrumsPattern5);
}

TEST_F(QvXmlTrackItemsTest, APatternGridTakesAtMostItsBytesAndReadingMarksNothing) {
  const auto spPattern = boost::make_shared<QvPattern>(kDrumsPattern2, L"Shuffle");
  // 200 does not fit a signed byte, where it would come back as -56, so this cell shows that the
  // steps are read as unsigned.
  spPattern->Set_iCell(3, 5, 200);
  // Indexes up to (11, 16) make 12 * 17 = 204 cells. This is the last of them, so a grid written
  // one step short would lose it.
  spPattern->Set_iCell(11, 16, 9);
  const auto spRead = boost::make_shared<QvPattern>(QV_DRUMSPATTERN_UNASSIGNED, L"");
  // Cleared before the read because the flag check below is about reading: loading a file must not
  // make its items look edited.
  spRead->Set_bModified(false);
  ReadInto(Printed(spPattern, "pattern"), spRead);
  EXPECT_FALSE(spRead->m_bModified);
  EXPECT_EQ(spRead->Get_wszName(), L"Shuffle");
  EXPECT_EQ(spRead->Get_eDrumsPattern(), kDrumsPattern2);
  EXPECT_EQ(spRead->Get_iCell(3, 5), 200);
  EXPECT_EQ(spRead->Get_iCell(11, 16), 9);
  std::string szLong;
  // 205 steps, one more than the grid holds. The list is refused whole: had its first 204 values
  // been used, cell (3, 5) would be 1 and not 200.
  for (int i = 0; i < 205; ++i) szLong += i ? "-1" : "1";
  ReadInto("<pattern steps=\"" + szLong + "\"/>", spRead);
  EXPECT_EQ(spRead->Get_iCell(3, 5), 200);
  EXPECT_EQ(spRead->Get_iCell(0, 1), spPattern->Get_iCell(0, 1));
}

}  // namespace
