// The song structure in the native XML files: each element printed by TinyXML and parsed again by
// pugixml, attributes read back into new items, note names against their enharmonic equivalents.
#include "GGENERIC_XmlFixture.h"

#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_PRESET.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

#include <pugixml.hpp>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

// Builds song items in memory, has them written as elements, and compares the result either as raw
// attributes and child names or through the getters of a second item. WriteAndParse returns a node
// that belongs to the caller's pugi document, so that document has to outlive the node. Printed
// gives the same item as text, which ReadInto applies to another item. Hand-written elements cover
// values at and past their limits, and several tests set a known value first, so that a refused
// one shows as no change.
constexpr qvChordProgression kProgression3 = static_cast<qvChordProgression>(3);
// MIDI number 64 is 5 * 12 + 4, the E above middle C (60). It serves both as a starting value that
// must survive and as a value that reading must reach.
constexpr qvNote kE4 = static_cast<qvNote>(64);

using namespace QvXmlTest;

// Looks a chord up by its name, so the tests need no enum numbers. EXPECT is used because ASSERT
// cannot stand in a function that returns a value: an unknown name fails the test, yet the caller
// goes on with a major chord.
qvChord ChordNamed(const wchar_t* wsz) {
  qvChord e = QV_CHORD_MAJOR;
  EXPECT_TRUE(QvMusicUtils::Get_eChord(wsz, &e)) << wsz;
  return e;
}

boost::shared_ptr<QvChord> KeyboardChord(int iNote, qvChord eChord) {
  const auto spChord =
      boost::make_shared<QvChord>(static_cast<qvNote>(iNote), eChord, QV_CHORDINSTRUMENT_KEYBOARD, true);
  // This track is what the element carries as generatortrack; the change test below expects it as
  // "4".
  spChord->m_eSectionTrack = QV_SECTIONTRACK_KB_CHORDS;
  return spChord;
}

// A change whose nine slots are all empty (a new change comes with its default items).
boost::shared_ptr<QvChange> EmptyChange() {
  const auto spChange = boost::make_shared<QvChange>();
  // The loop variable must be a reference to the slot: resetting a copy of the pointer would leave
  // the default item in the change.
  for (boost::shared_ptr<QvItem>& spSlot : *spChange->Get_pvspItems(0)) spSlot.reset();
  return spChange;
}

class QvXmlSongTest : public QvDocRootTest {};

// ---- Section ----

TEST_F(QvXmlSongTest, ASectionWritesItsValuesAndAlwaysItsTagsAndProgression) {
  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_PRE_CHORUS, 3);
  spSection->Set_eKey(QV_TONIC_C_SHARP, false);
  spSection->Set_eMode(QV_MODE_MINOR, false);
  spSection->Set_nChangesPerBar(2, false);
  spSection->Set_iModulation(-2);
  spSection->Set_viLatches({1, 0, 2});
  spSection->Set_fBeat(QV_ITEMBEAT_TIME, 8.0, false);
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spSection, "pre-chorus", &doc);
  EXPECT_STREQ(root.attribute("section").value(), "Pre-Chorus");
  EXPECT_STREQ(root.attribute("nrepeats").value(), "3");
  EXPECT_STREQ(root.attribute("latches").value(), "1, 0, 2");
  EXPECT_STREQ(root.attribute("time").value(), "8.000000");
  // Pins the attribute order as well: anything written after the beats would take the last place
  // from pad_end.
  EXPECT_STREQ(root.last_attribute().name(), "pad_end");  // the beats come last
  const std::vector<std::string> vChildren = ChildNames(root);
  // Guards the two indexes below. Further children may follow, but the tags have to come first and
  // the progression second.
  ASSERT_GE(vChildren.size(), 2u);
  EXPECT_EQ(vChildren[0], "tags");
  EXPECT_EQ(vChildren[1], "progression");

  // Starts as an intro with one repeat, unlike the section written, so the kind and repeat count
  // checked below must come from the text.
  const auto spRead = boost::make_shared<QvSection>(QV_SECTION_INTRO, 1);
  ReadInto(Printed(spSection, "pre-chorus"), spRead);
  EXPECT_EQ(spRead->Get_eSection(), QV_SECTION_PRE_CHORUS);
  EXPECT_EQ(spRead->Get_nRepeats(), 3);
  EXPECT_EQ(spRead->Get_eKey(), QV_TONIC_C_SHARP);
  EXPECT_EQ(spRead->Get_eMode(), QV_MODE_MINOR);
  EXPECT_EQ(spRead->Get_nChangesPerBar(), 2u);
  EXPECT_EQ(spRead->Get_iModulation(), -2);
  std::vector<int> viLatches;
  spRead->Get_viLatches(viLatches);
  EXPECT_EQ(viLatches, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(spRead->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
}

TEST_F(QvXmlSongTest, SectionAttributesReadByTheirRules) {
  // Rows without nchangesperbar expect 1; a written 0 also gives 1 and a written 7 gives 2. Key 12
  // is the C set before reading: 20 is still taken, while 21 and -1 leave the C. An unknown
  // section name is different, as it does not keep the verse but turns the section into an intro.
  const struct {
    const char* szElement;
    unsigned nChangesPerBar;
    int iKey;
    qvSection eSection;
    bool bRepeated;
  } cases[] = {
      {"<verse nchangesperbar=\"0\"/>", 1, 12, QV_SECTION_VERSE, false},
      {"<verse nchangesperbar=\"7\"/>", 2, 12, QV_SECTION_VERSE, false},
      {"<verse key=\"21\" mode=\"7\"/>", 1, 12, QV_SECTION_VERSE, false},  // outside their enums
      {"<verse key=\"-1\"/>", 1, 12, QV_SECTION_VERSE, false},
      {"<verse key=\"20\"/>", 1, 20, QV_SECTION_VERSE, false},
      {"<verse section=\"CHORUS\" repeat=\"TRUE\"/>", 1, 12, QV_SECTION_CHORUS, true},
      {"<verse section=\"Coda\" name=\"x\"/>", 1, 12, QV_SECTION_INTRO, false},  // unknown kind is Intro
  };
  for (const auto& c : cases) {
    const auto spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    // Fixes the key that the table calls 12, so the rows with a refused key do not depend on the
    // key a new section happens to have.
    spSection->Set_eKey(QV_TONIC_C, false);
    ReadInto(c.szElement, spSection);
    EXPECT_EQ(spSection->Get_nChangesPerBar(), c.nChangesPerBar) << c.szElement;
    EXPECT_EQ(spSection->Get_eKey(), static_cast<qvTonic>(c.iKey)) << c.szElement;
    EXPECT_EQ(spSection->Get_eSection(), c.eSection) << c.szElement;
    EXPECT_EQ(spSection->Get_bRepeated(), c.bRepeated) << c.szElement;
  }
}

// ---- Change ----

TEST_F(QvXmlSongTest, AChangeWritesNumbersAndOnlyItsFilledSlotsInSlotOrder) {
  // Starts without the default items, which would otherwise add their own elements to the child
  // list compared below.
  const auto spChange = EmptyChange();
  spChange->Set_eNote(QV_NOTE_MIDDLE_C);
  spChange->Set_eChord(ChordNamed(L"Minor"));
  const auto spDrums = boost::make_shared<QvDrums>();
  spDrums->m_eSectionTrack = QV_SECTIONTRACK_DRUMS;
  // Filled drums first: the slots, not the order of filling, give the order of the elements.
  ASSERT_TRUE(spChange->Add(QV_SECTIONTRACK_DRUMS, spDrums, nullptr));
  ASSERT_TRUE(spChange->Add(QV_SECTIONTRACK_KB_CHORDS, KeyboardChord(61, ChordNamed(L"Major 7th")), nullptr));
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spChange, "roman", &doc);
  EXPECT_STREQ(root.attribute("note").value(), "60");
  // The change stores note and chord as numbers, whereas the chord item inside it stores names.
  // The expected number comes from the same name lookup, so the test holds if the enum is
  // renumbered.
  EXPECT_STREQ(root.attribute("chord").value(), std::to_string(ChordNamed(L"Minor")).c_str());
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"keyboardchord", "drums"}));
  const pugi::xml_node chord = root.child("keyboardchord");
  // Note 61 is 5 * 12 + 1, so its name is C sharp, written with the sharp sign U+266F as three
  // UTF-8 bytes and not with a plain #.
  EXPECT_STREQ(chord.attribute("note").value(), "C\xe2\x99\xaf");
  EXPECT_STREQ(chord.attribute("chord").value(), "Major 7th");
  EXPECT_STREQ(chord.attribute("generatortrack").value(), "4");
}

TEST_F(QvXmlSongTest, SubChangesFollowTheTrackItemsAsNestedRomans) {
  const auto spChange = EmptyChange();
  ASSERT_TRUE(spChange->Add(QV_SECTIONTRACK_KB_CHORDS, KeyboardChord(60, ChordNamed(L"Major")), nullptr));
  // Changes added under the lyrics track come out as roman elements. The second one does not
  // replace the first: both are expected, after the keyboard chord.
  ASSERT_TRUE(spChange->Add(QV_SECTIONTRACK_LYRICS, EmptyChange(), nullptr));
  ASSERT_TRUE(spChange->Add(QV_SECTIONTRACK_LYRICS, EmptyChange(), nullptr));
  pugi::xml_document doc;
  EXPECT_EQ(ChildNames(WriteAndParse(spChange, "roman", &doc)),
            (std::vector<std::string>{"keyboardchord", "roman", "roman"}));
}

TEST_F(QvXmlSongTest, AChangeReadsBackWithTheItemsOfItsElementOnly) {
  const auto spChange = EmptyChange();
  ASSERT_TRUE(spChange->Add(QV_SECTIONTRACK_KB_CHORDS, KeyboardChord(62, ChordNamed(L"Minor")), nullptr));
  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  pugi::xml_document document;
  ASSERT_TRUE(QvUIFileIO::IOXml_Parse(Printed(spChange, "roman"), document, nullptr));
  // Passes the section as the parent instead of reading into a prepared change, so the reader
  // itself has to create the change and attach it. The parsed document stays alive here because
  // the node handed over belongs to it.
  QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(document.document_element(), spSection, 2, {}, {}, {}, {}, {});
  // Stops the test if no change was attached, since Get_spChange(0) below needs one.
  ASSERT_EQ(spSection->Get_nChanges(), 1u);
  const boost::shared_ptr<QvChange> spRead = spSection->Get_spChange(0);
  // A new change brings default items with it. Counting exactly one filled slot shows that none of
  // them remain beside the chord that the element holds.
  unsigned nFilled = 0;
  for (const boost::shared_ptr<QvItem>& spSlot : *spRead->Get_pvspItems(0)) nFilled += spSlot ? 1 : 0;
  EXPECT_EQ(nFilled, 1u);
  const auto spChord = boost::dynamic_pointer_cast<QvChord>(spRead->Get_spItem(0, QV_CHANGEITEM_KEYBOARD));
  ASSERT_TRUE(spChord);
  EXPECT_EQ(spChord->Get_eNote(false), static_cast<qvNote>(62));
  EXPECT_EQ(spChord->Get_eChord(), ChordNamed(L"Minor"));
}

TEST_F(QvXmlSongTest, ChangeNumbersOutsideTheirEnumsAreIgnored) {
  const auto spChange = boost::make_shared<QvChange>();
  spChange->Set_eNote(kE4);
  spChange->Set_eChord(QV_CHORD_DOMINANT_7TH);
  // Note 128 and chord 50 lie one past the last accepted values, so the E and the dominant 7th set
  // above must stay. The next element uses 127 and 49 on the same change and both are taken, which
  // fixes the limits from both sides.
  ReadInto("<roman note=\"128\" chord=\"50\" accidental=\"99\" changehandling=\"2\" roman=\"VIII\"/>", spChange);
  EXPECT_EQ(spChange->Get_eNote(), kE4);
  EXPECT_EQ(spChange->Get_eChord(), QV_CHORD_DOMINANT_7TH);
  ReadInto("<roman note=\"127\" chord=\"49\" roman=\"IV\" variant=\"2\"/>", spChange);
  EXPECT_EQ(spChange->Get_eNote(), static_cast<qvNote>(127));
  EXPECT_EQ(spChange->Get_eChord(), QV_CHORD_MAJOR_9_SUS4);
  EXPECT_EQ(spChange->Get_eDegree(), QV_DEGREE_IV);
  EXPECT_EQ(spChange->Get_ziVariant(), 2u);
}

// ---- Chord ----

TEST_F(QvXmlSongTest, ChordNoteNamesReadAsTheirPitchClassWhateverTheSpelling) {
  // D flat and C sharp are one pitch class: every spelling reads back as the sharp name.
  for (const char* szNote : {"Db", "D\xe2\x99\xad", "C#", "C\xe2\x99\xaf", "c#"}) {
    const auto spChord = KeyboardChord(60, ChordNamed(L"Major"));
    ReadInto(std::string("<keyboardchord note=\"") + szNote + "\"/>", spChord);
    // Compares the remainder by 12 so that the octave does not matter: 61 and 73 would both give
    // 1. The name check that follows then shows that a flat spelling is not remembered.
    EXPECT_EQ(spChord->Get_eNote(false) % 12, 1) << szNote;
    EXPECT_EQ(QvMusicUtils::Get_wszNote(spChord->Get_eNote(false), false, true), L"C\u266f") << szNote;
  }
  // Starts from E, not C, so that an unknown name falling back to C or to middle C would be
  // noticed.
  const auto spChord = KeyboardChord(64, ChordNamed(L"Major"));
  ReadInto("<keyboardchord note=\"H\" chord=\"Hyper\"/>", spChord);  // unknown names change nothing
  EXPECT_EQ(spChord->Get_eNote(false), kE4);
  EXPECT_EQ(spChord->Get_eChord(), ChordNamed(L"Major"));
}

TEST_F(QvXmlSongTest, TheFilesVoicingSurvivesTheVoicingSearchOfNoteAndChord) {
  const auto spChord = KeyboardChord(60, ChordNamed(L"Major"));
  // Setting a note or a chord makes the item look for a voicing of its own, so the stored voicing
  // must still be in force once the whole element is read. Octave 5 counts from zero: 5 * 12 + 4
  // for E gives 64. The voicing keeps 300 - 256 = 44.
  ReadInto("<keyboardchord octave=\"5\" note=\"E\" chord=\"Minor\" voicing=\"300\" nvoicings=\"3\" arpeggiator=\"2\" "
           "pattern=\"4\" generatortrack=\"4\" autovoicing=\"true\" spreadvoicing=\"TRUE\"/>",
           spChord);
  EXPECT_EQ(spChord->Get_ziVoicing(), 44u);  // the low 8 bits of 300
  EXPECT_EQ(spChord->Get_nVoicings(), 3u);
  EXPECT_EQ(spChord->Get_eChord(), ChordNamed(L"Minor"));
  EXPECT_EQ(spChord->Get_eNote(false), kE4);  // E in the octave the file gave
  unsigned ziPattern = 0;
  unsigned ziArpeggiator = 0;
  spChord->Get_ziPattern(&ziPattern, &ziArpeggiator);
  EXPECT_EQ(ziPattern, 4u);
  EXPECT_EQ(ziArpeggiator, 2u);
  EXPECT_TRUE(spChord->Get_bAutoVoicing());
  // Flags differ in how they are read: a section accepts repeat="TRUE" in the test above, while
  // spreadvoicing needs the lower-case word.
  EXPECT_FALSE(spChord->Get_bSpreadVoicing());  // a plain flag: "TRUE" is not "true"
}

// Lessons saved before the guitar's fingerings were ordered for teaching stored the selection as
// an index into the old order, which showed G with B in the bass (B2 D3 B3 D4 G4, "G/B") and Am on
// its three top strings (A3 C4 E4) at index 0: such a lesson shows them still. A file written now
// names the fingering, and reads back to it whatever the order.
TEST_F(QvXmlSongTest, ALessonKeepsTheGuitarFingeringItWasSavedWith) {
  // Returns the pitches the chord's current voicing sounds, low to high in the cases here. Six
  // places are enough for one note per string, and the returned count leaves out muted strings.
  // The comparisons below use pitches because an index means different fingerings in the old and
  // the new order.
  auto Sounding = [](QvChord& chord) {
    qvNote ae[6];
    const unsigned n = chord.GetVoicingNotes(chord.Get_ziVoicing(), ae, nullptr, false);
    return std::vector<int>(ae, ae + n);
  };
  // Makes a guitar chord on C (48), major, so the G and A minor checks can pass only if the
  // element was applied.
  auto GuitarChord = [] {
    const auto sp =
        boost::make_shared<QvChord>(static_cast<qvNote>(48), QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, true);
    sp->m_eSectionTrack = QV_SECTIONTRACK_GTR_CHORDS;
    return sp;
  };
  const auto spG = GuitarChord();
  // The old form of the element: an index and a count of voicings, but no fingering. Index 0 has
  // to be looked up in the old order, giving 47 (B2) as the lowest note, hence the slash name G/B.
  ReadInto("<guitarchord note=\"G\" chord=\"Major\" voicing=\"0\" nvoicings=\"15\"/>", spG);
  EXPECT_EQ(Sounding(*spG), (std::vector<int>{47, 50, 59, 62, 67}));
  EXPECT_EQ(spG->Get_wszSlashName(), L"G/B");
  const auto spAm = GuitarChord();
  ReadInto("<guitarchord note=\"A\" chord=\"Minor\" voicing=\"0\" nvoicings=\"15\"/>", spAm);
  EXPECT_EQ(Sounding(*spAm), (std::vector<int>{57, 60, 64}));

  // Written now and read into a fresh chord, each keeps its fingering; a new G shows 320003.
  for (const auto& sp : {spG, spAm}) {
    const auto spRead = GuitarChord();
    // The fresh chord starts as C major and gets its fingering from the printed text alone, so
    // this shows that a converted old lesson can be saved again without changing its sound.
    ReadInto(Printed(sp, "guitarchord"), spRead);
    EXPECT_EQ(Sounding(*spRead), Sounding(*sp));
  }
  const auto spNew = GuitarChord();
  ReadInto("<guitarchord note=\"G\" chord=\"Major\"/>", spNew);
  // Worked out from the open strings 40, 45, 50, 55, 59 and 64: adding the frets 3, 2, 0, 0, 0, 3
  // gives 43, 47, 50, 55, 59, 67.
  EXPECT_EQ(Sounding(*spNew), (std::vector<int>{43, 47, 50, 55, 59, 67}));
  const auto spSaved = GuitarChord();
  ReadInto(Printed(spNew, "guitarchord"), spSaved);
  EXPECT_EQ(Sounding(*spSaved), Sounding(*spNew));
  // C7's chart shape leaves out the fifth (x32310), which the old order did not hold: the file
  // names it.
  const auto spC7 = GuitarChord();
  ReadInto("<guitarchord note=\"C\" chord=\"7\"/>", spC7);
  // The low string is muted, so five notes remain: 45 + 3, 50 + 2, 55 + 3, 59 + 1 and 64 + 0 give
  // 48, 52, 58, 60, 64. The fifth, G, is absent.
  ASSERT_EQ(Sounding(*spC7), (std::vector<int>{48, 52, 58, 60, 64}));
  const std::string szC7 = Printed(spC7, "guitarchord");
  // The first six entries are the strings from low to high, with x for the muted one, matching
  // x32310. The text is part of the file format, so changing its layout affects files already
  // saved.
  EXPECT_NE(szC7.find("fingering=\"x 3 2 3 1 0 1\""), std::string::npos) << szC7;
  const auto spC7Read = GuitarChord();
  ReadInto(szC7, spC7Read);
  EXPECT_EQ(Sounding(*spC7Read), Sounding(*spC7));
  // A fingering that cannot be read leaves the stored index as it stands.
  const auto spBad = GuitarChord();
  // Voicing 0 gives 320003 here, not the G/B of the first element, which had a voicing count and
  // no fingering. The index is therefore not translated from the old order in this case.
  ReadInto("<guitarchord note=\"G\" chord=\"Major\" voicing=\"0\" fingering=\"x 2 zero\"/>", spBad);
  EXPECT_EQ(Sounding(*spBad), (std::vector<int>{43, 47, 50, 55, 59, 67}));
}

// ---- Progression, preset, program ----

TEST_F(QvXmlSongTest, AProgressionWritesItsOwnPatternAndIgnoresNames) {
  const auto spProgression = boost::make_shared<QvProgression>(kProgression3);
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spProgression, "progression", &doc);
  EXPECT_STREQ(root.attribute("chordprogression").value(), "3");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"pattern"}));
  const auto spRead = boost::make_shared<QvProgression>();
  // Clears the flag first, so the check after the read tells about that read and not about how the
  // item was made.
  spRead->Set_bModified(false);
  ReadInto("<progression name=\"x\" chordprogression=\"35\"/>", spRead);
  EXPECT_FALSE(spRead->m_bModified);
  ReadInto("<progression chordprogression=\"3\" firstentry=\"2\" coverage=\"1\"/>", spRead);
  EXPECT_EQ(spRead->Get_eChordProgression(), kProgression3);
  EXPECT_EQ(spRead->Get_iFirstEntry(), 2);
}

TEST_F(QvXmlSongTest, APresetTableTakesAtMostSixtyFourValues) {
  const auto spPreset = boost::make_shared<QvMusicPreset>();
  spPreset->Set_iValue(0, 0, 7);
  spPreset->Set_iValue(7, 7, 9);
  // The ampersand has to be escaped in the printed attribute and turned back on reading; the name
  // check below covers both steps.
  spPreset->Set_wszName(L"Folk & Roll");
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spPreset, "songpreset", &doc);
  const std::string szValues = root.attribute("values").value();
  // 64 values joined by dashes need 63 dashes. The count works only while no value is negative,
  // since a minus sign would be counted too.
  EXPECT_EQ(std::count(szValues.begin(), szValues.end(), '-'), 63);
  const auto spRead = boost::make_shared<QvMusicPreset>();
  ReadInto(Printed(spPreset, "songpreset"), spRead);
  EXPECT_EQ(spRead->Get_aValues(), spPreset->Get_aValues());
  EXPECT_EQ(spRead->Get_wszName(), L"Folk & Roll");
  std::string szLong;
  // Builds 1-2-3 and so on up to 65, one value too many. Such a list is refused as a whole and not
  // cut at 64: a cut list would put 1 in the first cell, where 7 must remain.
  for (int i = 0; i < 65; ++i) szLong += (i ? "-" : "") + std::to_string(i + 1);
  ReadInto("<songpreset values=\"" + szLong + "\"/>", spRead);
  EXPECT_EQ(spRead->Get_aValues(), spPreset->Get_aValues());
}

TEST_F(QvXmlSongTest, AProgramBankReadsAsANumberOrAShownLetter) {
  // A single letter counts from a = 0 in either case, so c is 2 and z is 25, while digits are
  // taken as they stand. Two letters, an empty text or another sign change nothing, which shows as
  // the 5 set before reading.
  const struct {
    const char* szBank;
    int iBank;
  } cases[] = {{"c", 2}, {"C", 2}, {"z", 25}, {"cc", 5}, {"3", 3}, {"", 5}, {"#", 5}};
  for (const auto& c : cases) {
    const auto spProgram = boost::make_shared<QvProgram>();
    spProgram->Set_iBank(5);
    ReadInto(std::string("<program bank=\"") + c.szBank + "\"/>", spProgram);
    EXPECT_EQ(spProgram->Get_iBank(), c.iBank) << c.szBank;
  }
  const auto spProgram = boost::make_shared<QvProgram>(QV_SECTIONTRACK_GTR_CHORDS, L"Synth", 1, 33, false, true);
  spProgram->m_bSolo = true;
  // 0.25 has an exact binary form, so it can pass through decimal text and still be compared with
  // plain equality.
  spProgram->Set_fGain(0.25f);
  const auto spRead = boost::make_shared<QvProgram>();
  ReadInto(Printed(spProgram, "program"), spRead);
  EXPECT_EQ(spRead->Get_eSectionTrack(), QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_EQ(spRead->Get_wszDevice(), L"Synth");
  EXPECT_EQ(spRead->Get_iProgram(), 33);
  EXPECT_TRUE(spRead->Get_bCombi());
  EXPECT_TRUE(spRead->m_bSolo);
  // Solo was set and muted was not, so this pair would also show the two flags being confused in
  // the file.
  EXPECT_FALSE(spRead->m_bProgramMuted);
  EXPECT_EQ(spRead->Get_fGain(), 0.25f);
}

}  // namespace
