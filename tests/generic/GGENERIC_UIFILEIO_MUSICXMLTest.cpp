// MusicXML: the vocabulary's maps against the standard's words and music theory, hand-written
// scores read into staves and notes (pitches by MIDI number, onsets and lengths in quarter notes),
// damaged files refused with the notation kept, and written scores checked with an outside XML
// parser and read back to the same notes.
#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "GGENERIC_DocRootFixture.h"
#include "support/QvTestPanels.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"

namespace {

using QvMxml = QvUIFileIO_MUSICXML;

// ---- Vocabulary ----------------------------------------------------------------------------------

TEST(QvMusicXmlVocabularyTest, MapsTheStandardsWordsAndNumbers) {
  // Fifths count sharps upwards and flats downwards, while the enumeration has no negative values:
  // seven sharps is 7 and seven flats is 14. A plain cast of the file's number would therefore be
  // wrong for flat keys.
  qvKeySignature eKey = QV_KEYSIGNATURE_C;
  EXPECT_TRUE(QvMxml::Get_eKeySignature(-7, &eKey));
  EXPECT_EQ(eKey, 14);
  EXPECT_TRUE(QvMxml::Get_eKeySignature(7, &eKey));
  EXPECT_EQ(eKey, 7);
  EXPECT_TRUE(QvMxml::Get_eKeySignature(-1, &eKey));
  EXPECT_EQ(eKey, QV_KEYSIGNATURE_F);
  // The circle ends at seven sharps and seven flats, so 8 and -8 are refused on either side. The
  // key found for -1 has to survive both refusals, which lets a reader keep its former key after a
  // bad value.
  EXPECT_FALSE(QvMxml::Get_eKeySignature(8, &eKey));
  EXPECT_FALSE(QvMxml::Get_eKeySignature(-8, &eKey));
  EXPECT_EQ(eKey, QV_KEYSIGNATURE_F) << "a refused lookup leaves the output alone";

  qvTimeSignature eTime = QV_TIMESIGNATURE_4_4;
  EXPECT_TRUE(QvMxml::Get_eTimeSignature(6, 8, &eTime));
  EXPECT_EQ(eTime, QV_TIMESIGNATURE_6_8);
  // 3/8 and 6/8 share a beat type and differ in their beats, so the lookup has to weigh both
  // numbers.
  EXPECT_TRUE(QvMxml::Get_eTimeSignature(3, 8, &eTime));
  EXPECT_EQ(eTime, QV_TIMESIGNATURE_3_8);
  // Meters that can well be written, but for which the notation has no value: the lookup refuses
  // them instead of picking a near one such as 6/8 for 5/8.
  for (const auto& pair : {std::make_pair(5u, 8u), std::make_pair(4u, 2u), std::make_pair(12u, 4u)})
    EXPECT_FALSE(QvMxml::Get_eTimeSignature(pair.first, pair.second, &eTime)) << pair.first << "/" << pair.second;

  qvNoteDuration eDuration = QV_NOTEDURATION_WHOLE;
  // Note types are trimmed of the white space around them but compared with their case: " quarter"
  // with a tab behind it is found, "Quarter" is not. Element names and stem words below follow
  // other rules, so the lookups cannot share one comparison.
  EXPECT_TRUE(QvMxml::Get_eNoteDuration(L" quarter\t", &eDuration));
  EXPECT_EQ(eDuration, QV_NOTEDURATION_QUARTER);
  EXPECT_FALSE(QvMxml::Get_eNoteDuration(L"Quarter", &eDuration));
  EXPECT_FALSE(QvMxml::Get_eNoteDuration(L"long", &eDuration));

  qvStaff eStaff = QV_STAFF_BASS_CLEF;
  EXPECT_TRUE(QvMxml::Get_eStaff(L"G", 2, &eStaff));
  EXPECT_EQ(eStaff, QV_STAFF_TREBLE_CLEF);
  // The clef alone says nothing of the number of strings, so a tablature clef starts as the
  // six-string guitar's. The staff-lines element read afterwards can change that, as the tablature
  // tests further down show with four, five and seven lines.
  EXPECT_TRUE(QvMxml::Get_eStaff(L"TAB", 5, &eStaff));
  EXPECT_EQ(eStaff, QV_STAFF_6_STRING_GUITAR_TAB);
  EXPECT_FALSE(QvMxml::Get_eStaff(L"G", 1, &eStaff));
  EXPECT_FALSE(QvMxml::Get_eStaff(L"percussion", 3, &eStaff));

  qvStemDirection eStem = QV_STEMDIRECTION_NONE;
  // Stem words are the reverse of note types: capitals do not matter, but a leading space is
  // enough for a refusal.
  EXPECT_TRUE(QvMxml::Get_eStemDirection(L"UP", &eStem));
  EXPECT_EQ(eStem, QV_STEMDIRECTION_UP);
  EXPECT_FALSE(QvMxml::Get_eStemDirection(L" up", &eStem));

  // The enumeration's size and one position inside it are pinned. An element added or taken away
  // in the middle moves the ones behind it, and the name table has to move in step.
  EXPECT_EQ(QV_MXML_ELEMENT_COUNT, 93);
  EXPECT_EQ(QV_MXML_ELEMENT_NOTE, 61);
  EXPECT_EQ(QvMxml::Get_wszMxmlElement(QV_MXML_ELEMENT_TEXT), L"text");
  qvMxmlElement eElement = QV_MXML_ELEMENT_SCORE_PARTWISE;
  // Element names are looked up with both freedoms, outer white space and capitals.
  EXPECT_TRUE(QvMxml::Get_eMxmlElement(L"  NoTe ", &eElement));
  EXPECT_EQ(eElement, QV_MXML_ELEMENT_NOTE);
  // Capitals alone and spaces alone are each taken away; a name not in the table is none however
  // it is written, and leaves the element asked for as it was.
  EXPECT_TRUE(QvMxml::Get_eMxmlElement(L"TIME-MODIFICATION", &eElement));
  EXPECT_EQ(eElement, QV_MXML_ELEMENT_TIME_MODIFICATION);
  EXPECT_TRUE(QvMxml::Get_eMxmlElement(L"\tp\n", &eElement));
  EXPECT_EQ(eElement, QV_MXML_ELEMENT_P);
  EXPECT_FALSE(QvMxml::Get_eMxmlElement(L"notes", &eElement));
  EXPECT_FALSE(QvMxml::Get_eMxmlElement(L"Barline", &eElement));
  // White space is taken from the ends alone: a space inside the name stays and makes it unknown.
  EXPECT_FALSE(QvMxml::Get_eMxmlElement(L" no te ", &eElement));
  EXPECT_FALSE(QvMxml::Get_eMxmlElement(L"", &eElement));
  // The four refusals above share one output variable, so this single check shows that none of
  // them wrote to it.
  EXPECT_EQ(eElement, QV_MXML_ELEMENT_P);
  // Going through the whole enumeration catches a table entry that is missing, doubled or out of
  // order: two elements of one name would lead back to the same value, and one of them would
  // differ from its index. A failed lookup stops the test, because the comparison would otherwise
  // look at the previous round's element.
  for (int zi = 0; zi < QV_MXML_ELEMENT_COUNT; ++zi) {
    ASSERT_TRUE(QvMxml::Get_eMxmlElement(QvMxml::Get_wszMxmlElement(static_cast<qvMxmlElement>(zi)), &eElement));
    EXPECT_EQ(eElement, zi) << "every name leads back to its element";
  }

  qvMxmlSoftware eSoftware = QV_MXML_SOFTWARE_UNKNOWN;
  // The program's name is searched for inside the text, so versions and words around it do not
  // matter. The order of the search does: "capella-scan 8.0" also contains "capella", so the
  // longer name has to be tried first. The last row shows that the order of the search, not the
  // place in the text, decides between two names.
  const struct {
    const wchar_t* wszText;
    qvMxmlSoftware eSoftware;
  } aSoftware[] = {{L"FinaleNotePad 2012", QV_MXML_SOFTWARE_FINALE},
                   {L"Dolet 6.1 for Sibelius", QV_MXML_SOFTWARE_SIBELIUS},
                   {L"capella-scan 8.0", QV_MXML_SOFTWARE_CAPELLA_SCAN},
                   {L"capella 2008", QV_MXML_SOFTWARE_CAPELLA},
                   {L"Sibelius and Finale", QV_MXML_SOFTWARE_FINALE}};
  for (const auto& c : aSoftware) {
    // One variable serves the whole table, so a lookup that failed would leave the previous row's
    // program in it; the returned value is checked beside it for that reason.
    EXPECT_TRUE(QvMxml::Get_eEncodingSoftware(c.wszText, &eSoftware)) << c.wszText;
    EXPECT_EQ(eSoftware, c.eSoftware) << c.wszText;
  }
  EXPECT_FALSE(QvMxml::Get_eEncodingSoftware(L"", &eSoftware));
}

TEST(QvMusicXmlVocabularyTest, StoresKeepTheirDefaultsAndAttributesByExactName) {
  // The reader is one object that the whole program shares, and tests run earlier may have left
  // values in it. Without the reset the defaults below would depend on the order of the tests.
  const boost::shared_ptr<QvMxml> spMxml = QvMxml::Get_spUIFileIO_MUSICXML();
  spMxml->Reset();
  EXPECT_EQ(spMxml->Element_Get_wszValue(QV_MXML_ELEMENT_MODE), L"major");
  EXPECT_EQ(spMxml->Element_Get_iValue(QV_MXML_ELEMENT_DIVISIONS), 1);
  // An element keeps one kind of value. Asked for the other kind it answers with 0 or an empty
  // string: the mode is text, so its number is 0 although its text has a default, and the
  // divisions are a number, so their text is empty.
  EXPECT_EQ(spMxml->Element_Get_iValue(QV_MXML_ELEMENT_MODE), 0);
  EXPECT_EQ(spMxml->Element_Get_wszValue(QV_MXML_ELEMENT_DIVISIONS), L"");
  EXPECT_EQ(QvMxml::Get_EL_eParamValue(QV_MXML_ELEMENT_FRET), QV_PARAMVALUE_INTEGER);
  EXPECT_EQ(QvMxml::Get_EL_eParamValue(QV_MXML_ELEMENT_NORMAL_TYPE), QV_PARAMVALUE_STRING);

  // Setting a number changes an attribute that is there and does not make one. The call reports
  // failure, and the next line shows that no empty attribute was left behind.
  EXPECT_FALSE(spMxml->Attribute_Set_iValue(QV_MXML_ELEMENT_TIE, L"type", 3));
  EXPECT_FALSE(spMxml->Get_spAttribute(QV_MXML_ELEMENT_TIE, L"type"));
  spMxml->Set_spAttribute(QV_MXML_ELEMENT_TIE, L"type", boost::make_shared<QvParameter>(L"type", L"start"));
  const boost::shared_ptr<QvParameter> spSecond = boost::make_shared<QvParameter>(L"type", L"stop");
  // A second attribute under the same name takes the first one's place. The pointer comparison
  // shows that the store keeps the very object it was given and makes no copy.
  spMxml->Set_spAttribute(QV_MXML_ELEMENT_TIE, L"type", spSecond);
  EXPECT_EQ(spMxml->Get_spAttribute(QV_MXML_ELEMENT_TIE, L"type"), spSecond);
  EXPECT_EQ(spSecond->m_wszKey, L"type");
  // Attribute names are compared with their case, unlike the element names in the test above.
  EXPECT_FALSE(spMxml->Get_spAttribute(QV_MXML_ELEMENT_TIE, L"Type"));
  // A reset drops the attributes along with the values, so the tie of one score cannot show up in
  // the next one.
  spMxml->Reset();
  EXPECT_FALSE(spMxml->Get_spAttribute(QV_MXML_ELEMENT_TIE, L"type"));
}

// ---- Reading -------------------------------------------------------------------------------------

// A note as the tests compare it: staff index, MIDI note (-1 for a rest), onset and length.
using QvReadNote = std::tuple<int, int, double, double>;

// Wraps parts into a complete partwise score. The default part list names one part, P1, so a test
// whose parts have other ids has to pass its own list, or those parts are without an entry.
std::string Score(const std::string& szParts, const std::string& szPartList = "<score-part id=\"P1\"><part-name>A</part-name></score-part>") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.0\"><part-list>" + szPartList + "</part-list>" +
         szParts + "</score-partwise>\n";
}

// Builds a pitched note without an alteration. Whatever is in szMore goes behind the type, with
// one exception: if it contains the chord mark, the mark is put in front of the pitch, where
// MusicXML wants it, and the rest of szMore is dropped. A chord note that also needs a beam or a
// tie has to be written out by hand.
std::string Note(const char* szStep, int iOctave, int nDuration, const char* szType, const std::string& szMore = "") {
  return std::string("<note>") + (szMore.find("<chord/>") != std::string::npos ? "<chord/>" : "") + "<pitch><step>" + szStep +
         "</step><octave>" + std::to_string(iOctave) + "</octave></pitch><duration>" + std::to_string(nDuration) + "</duration><type>" +
         szType + "</type>" + (szMore.find("<chord/>") != std::string::npos ? "" : szMore) + "</note>";
}

// The divisions say how many duration units make a quarter. With 1 a duration reads directly as
// quarters, so a whole note lasts 4 in the cases that use this block.
const std::string kAttributes44 =
    "<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats><beat-type>4</beat-type></time>"
    "<clef><sign>G</sign><line>2</line></clef></attributes>";

// Gives each test a fresh project, an empty notation and no recorded messages. Tests write a score
// with Write, load it with Read into m_spNotation, and compare what Notes and Groups gather from
// the staves. The reader outlives the single test because the program shares it, so reading twice
// in one test also shows whether it carries something over from the first score.
class QvMusicXmlReadTest : public QvDocRootTest {
protected:
  void SetUp() override {
    // The base class has to be set up first, since the library used on the next line comes from
    // it. A fatal failure in here keeps googletest from running the test's body.
    QvDocRootTest::SetUp();
    // Reading a score also lengthens the project's song, so there has to be a project even for
    // tests that look at nothing but the notes.
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spNotation = boost::make_shared<QvNotation>();
    // Cleared last, so that a message raised while the project is made is not counted as one of
    // the read's.
    QvTestPanels::Clear();
  }

  std::filesystem::path Write(const std::string& szName, const std::string& szText) { return WriteFile(szName, szText); }

  // Reads into whichever notation the member holds at the moment. A test that wants a clean start
  // puts a new one there first; a test about refusals leaves the old one to see that it stays as
  // it was.
  bool Read(const std::filesystem::path& fsPath) { return QvMxml::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsPath), m_spNotation); }

  // Flattens the staves into tuples that can be compared as a whole. After the sort the order is
  // staff, pitch, onset, length, not time, so two voices written one after the other compare the
  // same as if they had been mixed. Static, because the round trip also uses it on a second
  // notation.
  static std::vector<QvReadNote> Notes(const boost::shared_ptr<QvNotation>& spNotation) {
    std::vector<QvReadNote> vNotes;
    for (unsigned ziStaff = 0; ziStaff < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
      const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff);
      for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
        const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
        // A rest has no pitch to compare. With -1 it stays apart from the MIDI notes from 0
        // upwards and sorts to the front of its staff.
        const bool bRest = spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST;
        vNotes.emplace_back(ziStaff, bRest ? -1 : static_cast<int>(spNote->Get_eNote()), spNote->Get_fBeat(QV_ITEMBEAT_TIME),
                            spNote->Get_fBeat(QV_ITEMBEAT_DURATION));
      }
    }
    std::sort(vNotes.begin(), vNotes.end());
    return vNotes;
  }

  // Counts the groups of one kind over the staves together. A group that is mirrored on a second
  // staff belongs to both staves and so counts twice.
  static unsigned Groups(const boost::shared_ptr<QvNotation>& spNotation, qvNoteGroup eKind) {
    unsigned n = 0;
    for (unsigned ziStaff = 0; ziStaff < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
      const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff);
      for (unsigned zi = 0; zi < spStaff->Get_nTotalNoteGroups(); ++zi)
        if (spStaff->Get_spNoteGroup(zi)->Get_eNoteGroup() == eKind) ++n;
    }
    return n;
  }

  boost::shared_ptr<QvNotation> m_spNotation;
};

// The lesson's own fixture: two bars in F major, a chord, a flat and a tie over the bar line, written
// as programs write a tie: the sounding one and the drawn one.
const std::string kLessonScore = Score(
    "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>-1</fifths></key>"
    "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>" +
    Note("F", 4, 2, "quarter") + Note("A", 4, 2, "quarter", "<chord/>") + Note("C", 5, 2, "quarter", "<chord/>") +
    "<note><pitch><step>B</step><alter>-1</alter><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>" +
    Note("G", 4, 1, "eighth", "<beam number=\"1\">begin</beam>") + Note("A", 4, 1, "eighth", "<beam number=\"1\">end</beam>") +
    Note("C", 5, 2, "quarter", "<tie type=\"start\"/><notations><tied type=\"start\"/></notations>") + "</measure><measure number=\"2\">" +
    Note("C", 5, 4, "half", "<tie type=\"stop\"/><notations><tied type=\"stop\"/></notations>") + Note("F", 4, 4, "half") + "</measure></part>");

// A time is the sum of the durations before it divided by the divisions. In the lesson's score
// with 2 divisions, the chord lasts 2/2 = 1 quarter, the B flat starts at 1, the two eighths at 2
// and 2.5, and the C at 3; its tied half opens the second bar at 4 and lasts 4/2 = 2.
TEST_F(QvMusicXmlReadTest, HandWrittenScoresGiveTheirNotes) {
  // Pitches are 12 * (octave + 1) plus the step and its alteration: C flat 4 is 60 - 1 = 59, and B
  // sharp 4 is 71 + 1 = 72, over the octave's edge without changing the written octave. B9 would
  // be 131, past MIDI's 127, so that note is left out, yet its quarter still passes and the C
  // after it starts at 1.
  const struct {
    // The name is streamed into the checks below, since a failing row could not be told from the
    // others by its notes alone.
    const char* szName;
    // Bars follow their contents where these differ from the meter. The pickup's one quarter is
    // put at 3, the end of a 4/4 bar, so the next bar starts at 4; that one holds a half note and
    // lasts 2, which puts the bar after it at 6. An overfull bar of 6 quarters lasts 6.
    std::string szScore;
    // In the backup case two half notes reach 4, going back 3 puts E at 1, and its quarter with
    // the forward of 1 puts F at 3. A duration that cannot be read gives a note of 4 quarters,
    // whatever its type says, so the E after it starts at 4.
    std::vector<QvReadNote> vNotes;
    // A change of meter belongs here although its notes are all read: in the 6/8 case the bars
    // start at 0, 3 and 6, the whole note under 2/2 lasts 8/2 = 4, and the last bar starts at 10.
    // The message tells the user what the notation's single meter cannot show.
    const wchar_t* wszMessage;  // a part of the one alert, or nullptr for none
  } aCases[] = {
      {"C major scale over two bars of 4/4",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 + Note("C", 4, 1, "quarter") + Note("D", 4, 1, "quarter") +
             Note("E", 4, 1, "quarter") + Note("F", 4, 1, "quarter") + "</measure><measure number=\"2\">" + Note("G", 4, 1, "quarter") +
             Note("A", 4, 1, "quarter") + Note("B", 4, 1, "quarter") + Note("C", 5, 1, "quarter") + "</measure></part>"),
       {{0, 60, 0, 1}, {0, 62, 1, 1}, {0, 64, 2, 1}, {0, 65, 3, 1}, {0, 67, 4, 1}, {0, 69, 5, 1}, {0, 71, 6, 1}, {0, 72, 7, 1}},
       nullptr},
      {"the lesson's chord, flat and tie", kLessonScore,
       {{0, 65, 0, 1}, {0, 65, 6, 2}, {0, 69, 0, 1}, {0, 69, 2.5, 0.5}, {0, 70, 1, 1}, {0, 67, 2, 0.5}, {0, 72, 0, 1}, {0, 72, 3, 1},
        {0, 72, 4, 2}},
       nullptr},
      {"alterations: flat C is B3, sharp B is C5, a triple sharp alters nothing",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 +
             "<note><pitch><step>C</step><alter>-1</alter><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
             "<note><pitch><step>B</step><alter>1</alter><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
             "<note><pitch><step>D</step><alter>3</alter><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
             "</measure></part>"),
       {{0, 59, 0, 1}, {0, 72, 1, 1}, {0, 62, 2, 1}},
       nullptr},
      {"bars of 3/4 last three quarters",
       Score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type>"
             "</time></attributes>" + Note("C", 4, 3, "half", "<dot/>") + "</measure><measure number=\"2\">" + Note("D", 4, 1, "quarter") +
             "</measure></part>"),
       {{0, 60, 0, 3}, {0, 62, 3, 1}},
       nullptr},
      {"bars of 6/8 last three quarters, of 2/2 four",
       Score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><time><beats>6</beats><beat-type>8</beat-type>"
             "</time></attributes>" + Note("C", 4, 3, "quarter", "<dot/>") + "<note><rest/><duration>3</duration><type>quarter</type><dot/></note>"
             "</measure><measure number=\"2\">" + Note("D", 4, 3, "quarter", "<dot/>") +
             "<note><rest/><duration>3</duration><type>quarter</type><dot/></note>"
             "</measure><measure number=\"3\"><attributes><time><beats>2</beats><beat-type>2</beat-type></time></attributes>" +
             Note("E", 4, 8, "whole") + "</measure><measure number=\"4\">" + Note("F", 4, 2, "quarter") + "</measure></part>"),
       {{0, 60, 0, 1.5}, {0, -1, 1.5, 1.5}, {0, 62, 3, 1.5}, {0, -1, 4.5, 1.5}, {0, 64, 6, 4}, {0, 65, 10, 1}},
       L"The meter changes later in the score (to 2/2 in bar 3)"},
      {"a bar shorter than its meter lasts what it holds, and a first one is a pickup that ends the first bar",
       Score("<part id=\"P1\"><measure number=\"0\" implicit=\"yes\">" + kAttributes44 + Note("G", 4, 1, "quarter") +
             "</measure><measure number=\"1\">" + Note("C", 5, 2, "half") + "</measure><measure number=\"2\">" + Note("D", 5, 4, "whole") +
             "</measure></part>"),
       {{0, 67, 3, 1}, {0, 72, 4, 2}, {0, 74, 6, 4}},
       nullptr},
      {"3/8 is a meter of the notation: its bars are read as written, without a word",
       Score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><time><beats>3</beats><beat-type>8</beat-type>"
             "</time></attributes>" + Note("C", 4, 3, "quarter", "<dot/>") + "</measure><measure number=\"2\">" + Note("D", 4, 1, "eighth") +
             "</measure></part>"),
       {{0, 60, 0, 1.5}, {0, 62, 1.5, 0.5}},
       nullptr},
      {"a dotted whole note is a whole tied to a half, and the overfull bar lasts what it holds",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 + Note("C", 4, 6, "whole", "<dot/>") + "</measure><measure number=\"2\">" +
             Note("D", 4, 1, "quarter") + "</measure></part>"),
       {{0, 60, 0, 4}, {0, 60, 4, 2}, {0, 62, 6, 1}},
       nullptr},
      {"a backup goes back by its duration, a forward goes on by its own",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 + Note("C", 5, 2, "half") + Note("D", 5, 2, "half") +
             "<backup><duration>3</duration></backup>" + Note("E", 4, 1, "quarter") + "<forward><duration>1</duration></forward>" +
             Note("F", 4, 1, "quarter") + "</measure></part>"),
       {{0, 64, 1, 1}, {0, 65, 3, 1}, {0, 72, 0, 2}, {0, 74, 2, 2}},
       nullptr},
      {"a grace note takes no time",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 +
             "<note><grace/><pitch><step>B</step><octave>3</octave></pitch><type>eighth</type></note>" + Note("C", 4, 1, "quarter") +
             "</measure></part>"),
       {{0, 60, 0, 1}},
       nullptr},
      {"notes before any clef get a treble staff; a bad number is reported, not thrown",
       Score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
             "<note><pitch><step>C</step><octave>4</octave></pitch><duration>x2</duration><type>quarter</type></note>" +
             Note("E", 4, 1, "quarter") + "</measure></part>"),
       {{0, 60, 0, 4}, {0, 64, 4, 1}},
       L"Could not read the number \"x2\" of \"duration\".\n"},
      {"divisions of 0 are refused and the earlier ones kept",
       Score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions></attributes>"
             "<attributes><divisions>0</divisions></attributes>" + Note("C", 4, 2, "quarter") + "</measure></part>"),
       {{0, 60, 0, 1}},
       L"Refused divisions of 0; kept 2.\n"},
      {"a pitch beyond MIDI is reported",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 + Note("B", 9, 1, "quarter") + Note("C", 4, 1, "quarter") +
             "</measure></part>"),
       {{0, 60, 1, 1}},
       L"Could not create NOTE: the pitch B9"},
      {"rests take their time; a whole-measure rest lasts its duration",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 + "<note><rest measure=\"yes\"/><duration>4</duration></note>" +
             "</measure><measure number=\"2\"><note><rest/><duration>1</duration><type>quarter</type></note>" + Note("G", 4, 1, "quarter") +
             "</measure></part>"),
       {{0, -1, 0, 4}, {0, -1, 4, 1}, {0, 67, 5, 1}},
       nullptr},
      {"two parts, each on its own staff",
       Score("<part id=\"P1\"><measure number=\"1\">" + kAttributes44 + Note("C", 5, 4, "whole") + "</measure></part>"
             "<part id=\"P2\"><measure number=\"1\"><attributes><divisions>1</divisions><clef><sign>F</sign><line>4</line></clef></attributes>" +
             Note("C", 3, 4, "whole") + "</measure></part>",
             "<score-part id=\"P1\"><part-name>A</part-name></score-part><score-part id=\"P2\"><part-name>B</part-name></score-part>"),
       {{0, 72, 0, 4}, {1, 48, 0, 4}},
       nullptr},
      {"a part of two staves: notes go to the staff they name, the first without one",
       Score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><staves>2</staves>"
             "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>" +
             Note("E", 4, 4, "whole") + "<backup><duration>4</duration></backup>" + Note("C", 3, 4, "whole", "<staff>2</staff>") +
             "</measure></part>"),
       {{0, 64, 0, 4}, {1, 48, 0, 4}},
       nullptr},
      {"a timewise score: each part of a measure starts at the bar",
       "<?xml version=\"1.0\"?><score-timewise version=\"3.0\"><part-list><score-part id=\"P1\"/><score-part id=\"P2\"/></part-list>"
       "<measure number=\"1\"><part id=\"P1\">" + kAttributes44 + Note("C", 5, 4, "whole") + "</part><part id=\"P2\">" + kAttributes44 +
           Note("E", 4, 4, "whole") + "</part></measure><measure number=\"2\"><part id=\"P1\">" + Note("D", 5, 4, "whole") +
           "</part><part id=\"P2\">" + Note("F", 4, 4, "whole") + "</part></measure></score-timewise>",
       {{0, 72, 0, 4}, {0, 74, 4, 4}, {1, 64, 0, 4}, {1, 65, 4, 4}},
       nullptr},
  };
  for (const auto& c : aCases) {
    // Messages gather over the rounds of the loop, and the counts below are meant for one read.
    QvTestPanels::Clear();
    m_spNotation = boost::make_shared<QvNotation>();
    // The name stays the same from row to row; the file is written anew before it is read. A
    // refused read ends the test, because the checks behind it would look at an empty notation.
    ASSERT_TRUE(Read(Write("case.xml", c.szScore))) << c.szName;
    // The table lists notes in the order that is easiest to read, while Notes returns them sorted.
    // A copy is sorted here because the row itself is constant.
    EXPECT_EQ(Notes(m_spNotation), [&] {
      std::vector<QvReadNote> v = c.vNotes;
      std::sort(v.begin(), v.end());
      return v;
    }()) << c.szName;
    const std::vector<std::wstring> vwszAlerts = QvTestPanels::Messages();
    if (c.wszMessage) {
      // However many things a read has to tell, it tells them in one alert. The size is asserted
      // before the first message is used.
      ASSERT_EQ(vwszAlerts.size(), 1u) << c.szName;
      EXPECT_NE(vwszAlerts[0].find(c.wszMessage), std::wstring::npos) << c.szName;
    } else {
      EXPECT_TRUE(vwszAlerts.empty()) << c.szName << ": " << (vwszAlerts.empty() ? "" : QvUtf8::Encode(vwszAlerts[0]));
    }
    // Comparing the whole list shows that the progress text was put up exactly once, in cases with
    // an alert as well as without.
    EXPECT_EQ(QvTestPanels::Progress(), std::vector<std::wstring>{L"Reading Notation File..."}) << c.szName;
  }
}

// Notes does not compare keys, meters and groups, so a reader could lose them and still pass the
// table above. This test looks at them for the lesson's score and for a triplet.
TEST_F(QvMusicXmlReadTest, TheLessonScoreKeepsItsKeyMeterGroupsAndStaves) {
  ASSERT_TRUE(Read(Write("lesson.xml", kLessonScore)));
  EXPECT_EQ(m_spNotation->Get_eKeySignature(), QV_KEYSIGNATURE_F);
  EXPECT_EQ(m_spNotation->Get_eTimeSignature(), QV_TIMESIGNATURE_4_4);
  // The notation keeps the file's own divisions; the times of its notes are in quarters and no
  // longer depend on them.
  EXPECT_EQ(m_spNotation->m_nDivisions, 2);
  ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), 1u);
  // One part gives one staff group, even when it has a single staff.
  EXPECT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 1u);
  // Three notes sound together, F, A and C, but they are one group. The chord mark stands on the
  // second and third note and joins them to the one before.
  EXPECT_EQ(Groups(m_spNotation, QV_NOTEGROUP_CHORD), 1u);
  EXPECT_EQ(Groups(m_spNotation, QV_NOTEGROUP_BEAM), 1u);
  // The tie's stop lies in the next bar: the tie reaches over the bar line.
  EXPECT_EQ(Groups(m_spNotation, QV_NOTEGROUP_TIE_SLUR_01), 1u);

  // 3/4 is kept by the notation; a beam without a number is the first beam; a tie within a bar
  // and a triplet make their groups.
  const std::string szTriplet = Score(
      "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>3</divisions><time><beats>3</beats><beat-type>4</beat-type></time>"
      "</attributes>" +
      Note("C", 4, 1, "eighth", "<beam>begin</beam><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                                "</time-modification><notations><tuplet type=\"start\"/></notations>") +
      Note("D", 4, 1, "eighth", "<beam>continue</beam><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>") +
      Note("E", 4, 1, "eighth", "<beam>end</beam><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                                "</time-modification><notations><tuplet type=\"stop\"/></notations>") +
      Note("G", 4, 3, "quarter", "<tie type=\"start\"/>") + Note("G", 4, 3, "quarter", "<tie type=\"stop\"/>") + "</measure></part>");
  // A new notation, so that the counts below cannot include groups of the lesson's score.
  m_spNotation = boost::make_shared<QvNotation>();
  ASSERT_TRUE(Read(Write("triplet.xml", szTriplet)));
  EXPECT_EQ(m_spNotation->Get_eTimeSignature(), QV_TIMESIGNATURE_3_4);
  EXPECT_EQ(Groups(m_spNotation, QV_NOTEGROUP_BEAM), 1u);
  // The triplet and its beam lie on the same three notes and are still two groups of different
  // kinds, so a note can be in more than one group at a time.
  EXPECT_EQ(Groups(m_spNotation, QV_NOTEGROUP_N_TUPLET), 1u);
  EXPECT_EQ(Groups(m_spNotation, QV_NOTEGROUP_TIE_SLUR_01), 1u);
  const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(0);
  ASSERT_EQ(spStaff->Get_nTotalNotes(), 5u);
  // With 3 divisions the second note starts after 1/3 of a quarter. A third has no exact binary
  // form, hence the tolerance here, while halves elsewhere are compared exactly.
  EXPECT_NEAR(spStaff->Get_spNote(1)->Get_fBeat(QV_ITEMBEAT_TIME), 1.0 / 3.0, 1e-9);
  // Three notes in the time of two is what makes the tuplet a triplet. The pointer is followed
  // without a check because the count of groups above has already shown that the group exists.
  EXPECT_EQ(spStaff->Get_spNote(0)->Get_spNoteGroup(QV_NOTEGROUP_N_TUPLET)->Get_eTuplet(), QV_TUPLET_3);
}

TEST_F(QvMusicXmlReadTest, TablatureTakesItsStringsAndFrets) {
  const std::string szTab = Score(
      "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><clef><sign>TAB</sign><line>5</line></clef>"
      "<staff-details><staff-lines>4</staff-lines><staff-tuning line=\"1\"><tuning-step>E</tuning-step><tuning-octave>1</tuning-octave>"
      "</staff-tuning><staff-tuning line=\"2\"><tuning-step>A</tuning-step><tuning-octave>1</tuning-octave></staff-tuning>"
      "<staff-tuning line=\"3\"><tuning-step>D</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
      "<staff-tuning line=\"4\"><tuning-step>G</tuning-step><tuning-octave>2</tuning-octave></staff-tuning></staff-details></attributes>"
      "<note><pitch><step>A</step><octave>1</octave></pitch><duration>1</duration><type>quarter</type>"
      "<notations><technical><string>3</string><fret>0</fret></technical></notations></note>"
      "<note><rest/><duration>1</duration><type>quarter</type></note>"
      "<note><pitch><step>C</step><octave>2</octave></pitch><duration>1</duration><type>quarter</type>"
      "<notations><technical><string>3</string><fret>3</fret></technical></notations></note></measure></part>");
  ASSERT_TRUE(Read(Write("tab.xml", szTab)));
  ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), 1u);
  const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(0);
  // Four lines make it a bass, although the tablature clef alone stands for the six-string guitar.
  EXPECT_EQ(spStaff->Get_eStaff(), QV_STAFF_4_STRING_BASS_TAB);
  std::vector<int> viTuning;
  spStaff->Get_viTuningNotes(viTuning);
  // E1, A1, D2 and G2 by MIDI number, lowest string first: E1 is 12 * 2 + 4 = 28, and the others
  // follow in fourths of 5 semitones.
  EXPECT_EQ(viTuning, (std::vector<int>{28, 33, 38, 43}));
  // The group's instrument follows the kind of staff; the score names none.
  EXPECT_EQ(m_spNotation->Get_spStaffGroup(0)->Get_eInstrument(), QV_INSTRUMENT_BASS);
  // Three notes are in the file, and the one in the middle is the rest. Index 1 below is therefore
  // the C and not the rest.
  ASSERT_EQ(spStaff->Get_nTotalNotes(), 2u) << "a tablature shows no rests";
  EXPECT_EQ(spStaff->Get_spNote(1)->Get_ziFret(), 3u);
  // The string and the fret agree with the written pitch: the open A is 33, and three frets up is
  // 36, which is C2.
  EXPECT_EQ(spStaff->Get_spNote(1)->Get_eNote(), 36);
}

// Each group is named as the part list names its part, which is how the cell's Active Group
// choice offers it; a part the list names not has a group of no name.
TEST_F(QvMusicXmlReadTest, EachPartIsAStaffGroupOfItsStavesInTheOrderTheyAreMade) {
  // The part list and the parts are built side by side, so that their ids match; a part finds its
  // name through its id.
  std::string szParts, szList;
  // The spaces around the second name have to be gone from the group's name. The third part is
  // listed without a name element, and its group's name is empty rather than the previous part's.
  const char* const aszNames[3] = {"<part-name>Voice</part-name>", "<part-name> Piano </part-name>", ""};
  for (int zi = 1; zi <= 3; ++zi) {
    const std::string szId = "P" + std::to_string(zi);
    szList += "<score-part id=\"" + szId + "\">" + aszNames[zi - 1] + "</score-part>";
    szParts += "<part id=\"" + szId + "\"><measure number=\"1\">" + kAttributes44 + Note("C", 4, 4, "whole") + "</measure></part>";
  }
  // The second round runs on the same shared reader with a new notation. A group left open by the
  // first read would take in the first staff of the second, and the counts would differ; nRead in
  // the messages tells which round failed.
  for (int nRead = 0; nRead < 2; ++nRead) {
    m_spNotation = boost::make_shared<QvNotation>();
    ASSERT_TRUE(Read(Write("three.xml", Score(szParts, szList))));
    ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), 3u);
    // Three parts of one staff each are three groups (a voice beside a piano is not braced to
    // it); the second read starts with no group open: the same groups again.
    ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 3u) << nRead;
    for (unsigned zi = 0; zi < 3; ++zi) EXPECT_EQ(m_spNotation->Get_spStaffGroup(zi)->Get_nItems(0), 1u) << nRead;
    // The instrument does not come from the part's name: a part called "Voice" on a treble staff
    // is a guitar's group.
    EXPECT_EQ(m_spNotation->Get_spStaffGroup(0)->Get_eInstrument(), QV_INSTRUMENT_GUITAR);
    EXPECT_EQ(m_spNotation->Get_spStaffGroup(0)->Get_wszName(), L"Voice");
    EXPECT_EQ(m_spNotation->Get_spStaffGroup(1)->Get_wszName(), L"Piano");
    EXPECT_EQ(m_spNotation->Get_spStaffGroup(2)->Get_wszName(), L"");
  }
}

TEST_F(QvMusicXmlReadTest, AGuitarProTablatureIsMirroredOnAFiveLineStaff) {
  // Two programs are named, and the tablature program is the first of them. The second name must
  // not undo what the first one switched on, or the extra staff would be missing.
  const std::string szTab =
      "<?xml version=\"1.0\"?><score-partwise version=\"3.0\"><identification><encoding><software>GuitarPro 5.2</software>"
      "<software>Finale</software></encoding></identification><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">"
      "<measure number=\"1\"><attributes><divisions>1</divisions><clef><sign>TAB</sign><line>5</line></clef>"
      "<staff-details><staff-lines>6</staff-lines></staff-details></attributes>"
      "<note><pitch><step>E</step><octave>3</octave></pitch><duration>1</duration><type>quarter</type>"
      "<notations><technical><string>4</string><fret>2</fret></technical></notations></note>"
      "<note><chord/><pitch><step>G</step><octave>3</octave></pitch><duration>1</duration><type>quarter</type>"
      "<notations><technical><string>3</string><fret>0</fret></technical></notations></note>"
      "<note><rest/><duration>1</duration><type>quarter</type></note></measure></part></score-partwise>";
  ASSERT_TRUE(Read(Write("gp.xml", szTab)));
  // The file has one part with one staff; the second staff is made by the reader. Both are read
  // through their index below, hence the assertion.
  ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  const boost::shared_ptr<QvStaff> spTab = m_spNotation->Get_spStaff(0);
  const boost::shared_ptr<QvStaff> spClone = m_spNotation->Get_spStaff(1);
  EXPECT_EQ(spTab->Get_eStaff(), QV_STAFF_6_STRING_GUITAR_TAB);
  EXPECT_EQ(spClone->Get_eStaff(), QV_STAFF_TREBLE_CLEF);
  // The rest is dropped from the tablature but kept on the mirrored staff, so the two staves do
  // not have the same number of notes. Notes have to be matched through their clone pointer and
  // not by index.
  EXPECT_EQ(spTab->Get_nTotalNotes(), 2u) << "the tablature shows no rest";
  ASSERT_EQ(spClone->Get_nTotalNotes(), 3u) << "the five-line staff shows the rest too";
  // The pointer leads from the tablature's note to its counterpart, whose parent is the second
  // staff.
  EXPECT_EQ(spTab->Get_spNote(0)->Get_spClone()->Get_spParentStaff(), spClone);
  EXPECT_EQ(spClone->Get_nTotalNoteGroups(), 1u) << "the chord is mirrored";
  // The tablature and its clone are one group, sorted by kind: the five-line staff first.
  ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 1u);
  // Order in the notation and order in the group are different things: the notation has the
  // tablature at 0 and its clone at 1, the group puts the clone first. The item is held as a
  // general one, so it is cast back to a staff before the comparison.
  EXPECT_EQ(boost::dynamic_pointer_cast<QvStaff>(m_spNotation->Get_spStaffGroup(0)->Get_spItem(0, 0)), spClone);
}

// A four- or five-line tablature is a bass's, six to eight lines a guitar's: the group the part makes
// and the staff its notes are mirrored on (the bass clef, the treble clef) follow the lines alike.
TEST_F(QvMusicXmlReadTest, ATablatureIsGroupedAndMirroredByItsLines) {
  // Each row ties a number of lines to three results that are decided together. The boundary lies
  // between 5 and 6 lines, and the rows on both sides of it would catch a limit moved by one.
  const struct {
    int nLines;
    qvStaff eTab;
    qvInstrument eInstrument;
    qvStaff eClone;
  } kCases[] = {{4, QV_STAFF_4_STRING_BASS_TAB, QV_INSTRUMENT_BASS, QV_STAFF_BASS_CLEF},
                {5, QV_STAFF_5_STRING_BASS_TAB, QV_INSTRUMENT_BASS, QV_STAFF_BASS_CLEF},
                {6, QV_STAFF_6_STRING_GUITAR_TAB, QV_INSTRUMENT_GUITAR, QV_STAFF_TREBLE_CLEF},
                {7, QV_STAFF_7_STRING_GUITAR_TAB, QV_INSTRUMENT_GUITAR, QV_STAFF_TREBLE_CLEF}};
  for (const auto& c : kCases) {
    // The clef is the same in each round, and so is the single note; the number of staff lines is
    // what changes. The program's name is needed, as it is what brings the mirrored staff.
    const std::string szTab =
        "<?xml version=\"1.0\"?><score-partwise version=\"3.0\"><identification><encoding><software>GuitarPro 5.2"
        "</software></encoding></identification><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">"
        "<measure number=\"1\"><attributes><divisions>1</divisions><clef><sign>TAB</sign><line>5</line></clef>"
        "<staff-details><staff-lines>" + std::to_string(c.nLines) + "</staff-lines></staff-details></attributes>"
        "<note><pitch><step>G</step><octave>2</octave></pitch><duration>4</duration><type>whole</type>"
        "<notations><technical><string>1</string><fret>0</fret></technical></notations></note></measure></part>"
        "</score-partwise>";
    m_spNotation = boost::make_shared<QvNotation>();
    ASSERT_TRUE(Read(Write("lines.xml", szTab))) << c.nLines;
    // Both staves must be there before their kinds are compared, since the second one exists only
    // if the mirroring took place.
    ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), 2u) << c.nLines;
    EXPECT_EQ(m_spNotation->Get_spStaff(0)->Get_eStaff(), c.eTab) << c.nLines;
    EXPECT_EQ(m_spNotation->Get_spStaff(1)->Get_eStaff(), c.eClone) << c.nLines;
    ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), 1u) << c.nLines;
    EXPECT_EQ(m_spNotation->Get_spStaffGroup(0)->Get_eInstrument(), c.eInstrument) << c.nLines;
  }
}

// A tablature program leaves beams to the reader: runs of notes shorter than a quarter in one
// measure are beamed, unless the file beams the measure itself.
TEST_F(QvMusicXmlReadTest, AGuitarProScoreIsBeamedWhereItsFileIsNot) {
  // Sets the program's name into a finished score. The identification goes in front of the part
  // list, which Score writes before the parts, so one insertion is enough.
  const auto score = [](const char* szSoftware, const std::string& szNotes) {
    std::string szScore = Score(std::string("<part id=\"P1\"><measure number=\"1\">") + kAttributes44 + szNotes + "</measure></part>");
    return szScore.insert(szScore.find("<part-list>"),
                          std::string("<identification><encoding><software>") + szSoftware + "</software></encoding></identification>");
  };
  // The durations are nominal. With one division to a quarter, the eighth and the 16th both count
  // 1, so beaming in these cases has to go by the written type. Onsets are not compared here.
  const std::string e8 = Note("E", 4, 1, "eighth"), e16 = Note("G", 4, 1, "16th"), q = Note("C", 5, 2, "quarter");
  // In the first row the quarter ends a run of two, and the eighth with two 16ths makes a run of
  // three, which gives 2 and 3. A run of a single eighth makes no group, and one beam written in
  // the measure switches the reader's own beaming off for the two eighths behind it.
  const struct {
    const char* szName;
    const char* szSoftware;
    std::string szNotes;
    std::vector<unsigned> vnBeams;  // the notes of each Beam group, in order
  } aCases[] = {
      {"eighth, eighth, quarter, eighth, 16th, 16th", "GuitarPro 5.2", e8 + e8 + q + e8 + e16 + e16, {2, 3}},
      {"a lone eighth between quarters", "Guitar Pro 6", q + e8 + q + e8, {}},
      {"another program's unbeamed eighths stay apart", "Finale", e8 + e8 + e8 + e8, {}},
      {"the file's own beams stand alone", "GuitarPro 5.2",
       Note("E", 4, 1, "eighth", "<beam number=\"1\">begin</beam>") + Note("E", 4, 1, "eighth", "<beam number=\"1\">end</beam>") + e8 + e8,
       {2}},
  };
  // The number goes into the file's name, so each row leaves a file of its own.
  int zi = 0;
  for (const auto& c : aCases) {
    m_spNotation = boost::make_shared<QvNotation>();
    const std::string szScore = score(c.szSoftware, c.szNotes);
    // Guards the helper: if the program's name were missing from the file, the rows that expect no
    // beams would pass for the wrong reason.
    ASSERT_NE(szScore.find("<identification>"), std::string::npos);
    ASSERT_TRUE(Read(Write("beams" + std::to_string(zi++) + ".xml", szScore))) << c.szName;
    ASSERT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), 1u) << c.szName;
    const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(0);
    // Collects the size of each beam in group order and skips groups of other kinds, so a missing,
    // split or merged run shows up as a different list.
    std::vector<unsigned> vnBeams;
    for (unsigned ziGroup = 0; ziGroup < spStaff->Get_nTotalNoteGroups(); ++ziGroup)
      if (spStaff->Get_spNoteGroup(ziGroup)->Get_eNoteGroup() == QV_NOTEGROUP_BEAM) vnBeams.push_back(spStaff->Get_spNoteGroup(ziGroup)->Get_nNotes());
    EXPECT_EQ(vnBeams, c.vnBeams) << c.szName;
  }
  // The deeper line of a 16th beside an eighth is a hook towards its run; two 16ths share it.
  m_spNotation = boost::make_shared<QvNotation>();
  // Eighth, 16th, eighth, 16th, 16th: one run of five notes under a single first beam, with the
  // second beam broken by the eighth in the middle.
  ASSERT_TRUE(Read(Write("hooks.xml", score("GuitarPro", e8 + e16 + e8 + e16 + e16))));
  const boost::shared_ptr<QvStaff> spStaff = m_spNotation->Get_spStaff(0);
  ASSERT_EQ(spStaff->Get_nTotalNotes(), 5u);
  // Each pair holds the states of the first and second beam. The first runs from begin to end over
  // five notes. In the second, the lone 16th at index 1 has no neighbour to join and gets a hook,
  // while the two at the end open and close a line.
  const std::vector<std::pair<qvGroupState, qvGroupState>> vWanted = {
      {QV_GROUPSTATE_BEGIN, QV_GROUPSTATE_NONE}, {QV_GROUPSTATE_CONTINUE, QV_GROUPSTATE_FORWARD_HOOK},
      {QV_GROUPSTATE_CONTINUE, QV_GROUPSTATE_NONE}, {QV_GROUPSTATE_CONTINUE, QV_GROUPSTATE_BEGIN}, {QV_GROUPSTATE_END, QV_GROUPSTATE_END}};
  for (unsigned ziNote = 0; ziNote < 5; ++ziNote) {
    const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(ziNote);
    // The states count beams from 0, so index 1 is the second beam.
    EXPECT_EQ(std::make_pair(spNote->Get_eBeamState(0), spNote->Get_eBeamState(1)), vWanted[ziNote]) << "note " << ziNote;
  }
  // This map holds MusicXML's own words and counts beams from 1 as MusicXML does, so its key 2 is
  // the same beam as state 1 above. Using at() makes a missing entry fail the test instead of
  // adding an empty one.
  EXPECT_EQ(spStaff->Get_spNote(4)->m_mImportBeams.at(2), L"end");
}

TEST_F(QvMusicXmlReadTest, DamagedFilesAreRefusedAndTheNotationKept) {
  // The notation is filled first, since an empty one could not show whether a refused file had
  // emptied it.
  ASSERT_TRUE(Read(Write("first.xml", kLessonScore)));
  const std::vector<QvReadNote> vBefore = Notes(m_spNotation);
  ASSERT_FALSE(vBefore.empty());
  // The cases fail at different stages: a foreign root element, a text cut right after the opening
  // part list tag, no content, the first bytes of a zip file without an archive behind them, stray
  // opening brackets, notes nested 5000 deep, and a good score under an extension that is not
  // accepted.
  const struct {
    const char* szName;
    std::string szBytes;
  } aCases[] = {
      {"other.xml", "<?xml version=\"1.0\"?><notation><staff/></notation>"},
      {"broken.xml", Score("<part id=\"P1\"><measure number=\"1\">").substr(0, 80)},
      {"empty.xml", ""},
      {"archive.mxl", std::string("PK\x03\x04", 4) + "zipped"},
      {"deep.xml", "<score-partwise>" + std::string(20000, '<') + "</score-partwise>"},
      {"nested.xml", "<score-partwise>" + [] {
         std::string s;
         for (int zi = 0; zi < 5000; ++zi) s += "<note>";
         for (int zi = 0; zi < 5000; ++zi) s += "</note>";
         return s;
       }() + "</score-partwise>"},
      {"score.txt", kLessonScore},
  };
  for (const auto& c : aCases) {
    QvTestPanels::Clear();
    EXPECT_FALSE(Read(Write(c.szName, c.szBytes))) << c.szName;
    // Compared after each file and not once at the end, so that the name in the message is the
    // file that did the damage. It also means the reader may not clear the notation before it
    // knows that the file can be read.
    EXPECT_EQ(Notes(m_spNotation), vBefore) << c.szName;
  }
  // The file is a good one here; it is the missing notation that is refused.
  EXPECT_FALSE(QvMxml::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(m_fsFolder / "first.xml"), {}));
  // A score read again replaces the staves, and the reader keeps none of the old ones alive.
  const boost::weak_ptr<QvStaff> wpOld = m_spNotation->Get_spStaff(0);
  ASSERT_TRUE(Read(m_fsFolder / "first.xml"));
  EXPECT_TRUE(wpOld.expired());
  // A compressed score (made by python3's zipfile) reads the score its container names.
  const std::filesystem::path fsInner = Write("inner.xml", kLessonScore);
  // The score lies in a subfolder of the archive, so the reader has to follow the path given in
  // the container and cannot count on a fixed name.
  const std::filesystem::path fsArchive = m_fsFolder / "Lesson.mxl";
  // The archive comes from a separate program, so the reader is not tested against a packer of the
  // same code. Where python3 is missing at this path the command returns non-zero and the test
  // stops here.
  ASSERT_EQ(std::system(("/usr/bin/python3 -c \"import sys, zipfile\n"
                         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                         "  z.writestr('mimetype', 'application/vnd.recordare.musicxml')\n"
                         "  z.writestr('META-INF/container.xml', '<container><rootfiles><rootfile full-path=\\\"score/Lesson.xml\\\"/>"
                         "</rootfiles></container>')\n"
                         "  z.write(sys.argv[2], 'score/Lesson.xml')\" '" +
                         fsArchive.string() + "' '" + fsInner.string() + "'")
                            .c_str()),
            0);
  m_spNotation = boost::make_shared<QvNotation>();
  EXPECT_TRUE(Read(fsArchive));
  // The packed score is the lesson's, so it has to give the notes of the plain file read at the
  // start.
  EXPECT_EQ(Notes(m_spNotation), vBefore);
  // Plain MusicXML under an archive's name in capitals reads as it is.
  m_spNotation = boost::make_shared<QvNotation>();
  // The content decides whether a file is unpacked, not its name. The extension in capitals also
  // shows that its case does not matter.
  EXPECT_TRUE(Read(Write("PLAIN.MXL", kLessonScore)));
  EXPECT_EQ(Notes(m_spNotation), vBefore);
}

// A compressed score that unpacks to more than a score may have (made by python3's zipfile: 65 MB of
// spaces packed into some 64 kB, as a zip bomb packs its gigabyte) is refused by that size, read no
// further than it, and not called unreadable.
TEST_F(QvMusicXmlReadTest, ACompressedScorePastTheSizeAScoreMayHaveIsRefusedByThatSize) {
  // The archive has no container entry, and the expected message still names "score.xml", so the
  // reader finds a score without being told its path.
  const std::filesystem::path fsArchive = m_fsFolder / "Bomb.mxl";
  // 65 << 20 spaces are 65 MB, one more than the limit of 64, and python3 builds them itself so
  // that the test holds no large string.
  ASSERT_EQ(std::system(("/usr/bin/python3 -c \"import sys, zipfile\n"
                         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                         "  z.writestr('score.xml', '<score-partwise>' + ' ' * (65 << 20) + '</score-partwise>')\" '" +
                         fsArchive.string() + "'")
                            .c_str()),
            0);
  // The packed file has to stay small, under 1 MB. Otherwise the refusal could come from the size
  // of the file on disk, and the test would not show that the unpacked size is what counts.
  ASSERT_LT(std::filesystem::file_size(fsArchive), 1u << 20);
  EXPECT_FALSE(Read(fsArchive));
  // The whole text is compared. The reason names the entry and the limit, so an archive that is
  // too large is not reported as damaged.
  EXPECT_EQ(QvMxml::Get_spUIFileIO_MUSICXML()->Get_wszRefusal(),
            L"The file \"" + QvWidePath(fsArchive) +
                L"\" cannot be read: the archive's score \"score.xml\" unpacks to more than the 64 MB a score may "
                L"have.");
}

TEST_F(QvMusicXmlReadTest, ARefusalEndsInOneFullStop) {
  // Reasons that are sentences of their own (the XML parser's) and one that is not.
  const struct {
    const char* szName;
    std::string szBytes;
    const wchar_t* wszWhy;
  } aCases[] = {
      {"deep.xml", [] {
         // These elements are closed properly, unlike the stray brackets in the test before, so
         // the depth of 20000 is the only thing that can be refused.
         std::string sz = "<score-partwise>";
         for (int zi = 0; zi < 20000; ++zi) sz += "<a>";
         for (int zi = 0; zi < 20000; ++zi) sz += "</a>";
         return sz + "</score-partwise>";
       }(), L"its elements are nested too deeply."},
      {"empty.xml", "", L"it is not well-formed XML (it holds no element)."},
  };
  for (const auto& c : aCases) {
    const std::filesystem::path fsPath = Write(c.szName, c.szBytes);
    EXPECT_FALSE(Read(fsPath)) << c.szName;
    // A comparison of the full text, because a search for a part of it would also accept a second
    // full stop at the end.
    EXPECT_EQ(QvMxml::Get_spUIFileIO_MUSICXML()->Get_wszRefusal(),
              L"The file \"" + QvWidePath(fsPath) + L"\" cannot be read: " + c.wszWhy)
        << c.szName;
  }
}

TEST_F(QvMusicXmlReadTest, TheSongGrowsToHoldTheScore) {
  // The read below goes into a notation of the test's own, but the song that grows is the one of
  // the project made in SetUp.
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  // With true the bars are counted without the count-off, so the number can be set against the
  // measures of a score. It has to be above 0, since the first score is built from it.
  const unsigned nHave = spSlide->Get_nBars(true);
  ASSERT_GT(nHave, 0u);
  // Makes a score of quarter notes and starts a measure with every fourth one. Five quarters give
  // one full measure and a second with a single note. The attributes go into the first measure
  // alone, and the last measure is closed behind the loop, so at least one quarter is needed.
  const auto score = [](unsigned nQuarters) {
    std::string szMeasures;
    for (unsigned zi = 0; zi < nQuarters; ++zi) {
      if (zi % 4 == 0) szMeasures += (zi ? "</measure>" : "") + std::string("<measure number=\"") + std::to_string(zi / 4 + 1) + "\">" + (zi ? "" : kAttributes44);
      szMeasures += Note("C", 4, 1, "quarter");
    }
    return Score("<part id=\"P1\">" + szMeasures + "</measure></part>");
  };
  // Exactly the slide's bars: nothing is added.
  ASSERT_TRUE(Read(Write("fits.xml", score(nHave * 4))));
  EXPECT_EQ(spSlide->Get_nBars(true), nHave);
  // One quarter more needs one bar more.
  m_spNotation = boost::make_shared<QvNotation>();
  ASSERT_TRUE(Read(Write("longer.xml", score(nHave * 4 + 1))));
  // At least one bar more and not exactly one, because the song grows by whole sections and a
  // section may have several bars.
  EXPECT_GE(spSlide->Get_nBars(true), nHave + 1);
  // A score of 301 bars: the song holds them all, with no section more than it needs, and the
  // sections added together take the chords of the default progression (I IV V V) in turn, as
  // sections added one by one do.
  const unsigned nSectionsBefore = spSlide->Get_nItems(QV_SLIDEROOT_SECTION);
  const unsigned nBarsBefore = spSlide->Get_nBars(true);
  m_spNotation = boost::make_shared<QvNotation>();
  // 1201 quarters fill 300 bars and put one note into the 301st.
  ASSERT_TRUE(Read(Write("long.xml", score(300 * 4 + 1))));
  const unsigned nBars = spSlide->Get_nBars(true);
  const unsigned nSections = spSlide->Get_nItems(QV_SLIDEROOT_SECTION);
  // At least two new sections are needed, both to see the chords change from one to the next and
  // to keep the divisor below from being 0.
  ASSERT_GT(nSections, nSectionsBefore + 1);
  // The new bars are shared evenly over the new sections. The remainder is checked next, because
  // the quotient is rounded down and means nothing if the sections differ in length.
  const unsigned nPerSection = (nBars - nBarsBefore) / (nSections - nSectionsBefore);
  EXPECT_EQ((nBars - nBarsBefore) % (nSections - nSectionsBefore), 0u) << "every new section is as long";
  EXPECT_GE(nBars, 301u);
  // Both bounds together fix the number of sections: with all of them the song has 301 bars or
  // more, and without the last one it would have fewer.
  EXPECT_LT(nBars - nPerSection, 301u) << "one section fewer would have held the score";
  const qvDegree aeSteps[] = {QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_V, QV_DEGREE_V};
  QvItemVector& vspSections = *spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION);
  // The step is chosen by the section's place in the whole song and not by its place among the new
  // ones. If the first new section is number 2, it takes the third chord, V, and the progression
  // goes on where the existing sections left off.
  for (unsigned zi = nSectionsBefore; zi < nSections; ++zi) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(vspSections[zi]);
    ASSERT_TRUE(spSection);
    // The link back to the slide is checked too, since sections added many at a time could be put
    // into the list without it.
    EXPECT_EQ(spSection->Get_spParentSlide(), spSlide) << zi;
    ASSERT_EQ(spSection->Get_nChanges(), 1u) << "a new section has the preference's one change";
    EXPECT_EQ(spSection->Get_spChange(0)->Get_eDegree(), aeSteps[zi % 4]) << zi;
  }
}

// A song holds at most 999 bars: a longer score is read to that bound and the read's one alert
// says how many bars were left out; a score that fits raises none.
TEST_F(QvMusicXmlReadTest, AScoreLongerThanASongHoldsSaysHowManyBarsWereLeftOut) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  // One whole note fills each measure, which keeps the text short for a thousand bars.
  const auto score = [](unsigned nBars) {
    std::string szMeasures;
    for (unsigned zi = 0; zi < nBars; ++zi)
      szMeasures += "<measure number=\"" + std::to_string(zi + 1) + "\">" + (zi ? "" : kAttributes44) + Note("C", 4, 4, "whole") + "</measure>";
    return Score("<part id=\"P1\">" + szMeasures + "</part>");
  };
  // The first row fills the song exactly and has to stay silent; the second is 1005 - 999 = 6 bars
  // over. The rows share one song, which has already grown to its bound when the second score is
  // read.
  const struct {
    unsigned nBars, nLeftOut;
  } aCases[] = {{999, 0}, {1005, 6}};
  for (const auto& c : aCases) {
    m_spNotation = boost::make_shared<QvNotation>();
    QvTestPanels::Clear();
    ASSERT_TRUE(Read(Write("long" + std::to_string(c.nBars) + ".xml", score(c.nBars)))) << c.nBars;
    // The bound is met in whole sections, so the last one may reach past bar 999. Three bars are
    // allowed for that, and the next check makes sure the song was not stopped short instead.
    EXPECT_LE(spSlide->Get_nBars(true), 999u + 3u) << c.nBars << ": whole sections up to the bound";
    EXPECT_GE(spSlide->Get_nBars(true), 999u) << c.nBars;
    const std::vector<std::wstring> vAlerts = QvTestPanels::Messages();
    if (c.nLeftOut == 0) {
      EXPECT_TRUE(vAlerts.empty()) << c.nBars;
      continue;
    }
    ASSERT_EQ(vAlerts.size(), 1u) << c.nBars;
    // The numbers are written out for the one row that leaves bars out. Another such row would
    // need its own text here.
    EXPECT_NE(vAlerts[0].find(L"The score is 1005 bars long and a song holds at most 999: its last 6 bars were left out"),
              std::wstring::npos)
        << std::string(vAlerts[0].begin(), vAlerts[0].end());
  }
}

// The bar counter, the song's sections and the ruler count the bars of the score's own meter: a
// score of n measures is a song of n bars of that meter, its sections lying end to end, each a
// whole number of bars. A pickup is held at the end of a whole bar and counts as one; the counter
// counts the count-off's bars before them, bars of the same meter.
TEST_F(QvMusicXmlReadTest, TheSongHasTheScoresBarsInItsMeter) {
  // The count-off is 0 in one row, 1 or 2 in the others, so a counter that ignored it or used a
  // fixed number would fail. The 3/8 and 6/8 rows have bars that are not 4 quarters long, which a
  // count built on 4/4 would get wrong.
  const struct {
    const char* szName;
    int nBeats, nBeatType;
    unsigned nMeasures;
    bool bPickup;
    unsigned nCountOff;
  } aCases[] = {{"3-8", 3, 8, 35, false, 1}, {"6-8", 6, 8, 22, false, 0}, {"3-4", 3, 4, 9, false, 2}, {"4-4-pickup", 4, 4, 5, true, 1}};
  for (const auto& c : aCases) {
    // A project of its own for each row: the song grows with a read, and bars left from the row
    // before would spoil the exact counts below.
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    // The read goes into the project's own notation here and not into m_spNotation, because the
    // song and its ruler are to follow the meter of that notation.
    const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(spSlide && spNotation) << c.szName;
    // The switch and the number of bars are set before the read, so the song's length has to come
    // out right with the count-off already in place.
    spSlide->m_bCountOff = c.nCountOff > 0;
    spSlide->m_nCountOffBars = c.nCountOff;
    // Each measure is one note of the whole bar (the pickup a beat of it), 4 divisions a quarter.
    const int nBar = 16 * c.nBeats / c.nBeatType;
    std::string szMeasures;
    for (unsigned zi = 0; zi < c.nMeasures; ++zi) {
      // The pickup is one beat, 16 / 4 = 4 divisions, a quarter of its bar. It is marked as
      // implicit, as in the pickup case of the first reading test.
      const int nLength = c.bPickup && zi == 0 ? 16 / c.nBeatType : nBar;
      szMeasures += "<measure number=\"" + std::to_string(zi + 1) + "\"" + (c.bPickup && zi == 0 ? " implicit=\"yes\">" : ">") +
                    (zi ? std::string() : "<attributes><divisions>4</divisions><time><beats>" + std::to_string(c.nBeats) + "</beats><beat-type>" +
                                              std::to_string(c.nBeatType) + "</beat-type></time></attributes>") +
                    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>" + std::to_string(nLength) + "</duration></note></measure>";
    }
    ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(Write(std::string(c.szName) + ".xml", Score("<part id=\"P1\">" + szMeasures + "</part>"))),
                                                        spNotation)) << c.szName;
    // The same bar in quarters: 1.5 for 3/8, 3 for 6/8 and 3/4, and 4 for 4/4.
    const double fBar = 4.0 * c.nBeats / c.nBeatType;
    EXPECT_DOUBLE_EQ(QvSlide::Get_fBeatsPerBar(), fBar) << c.szName << ": the ruler's bar";
    // The counter includes the count-off: the 3/8 row has 1 + 35 = 36 bars, and 35 without it two
    // checks below.
    EXPECT_EQ(spSlide->Get_nBars(false), c.nCountOff + c.nMeasures) << c.szName << ": the bar counter";
    EXPECT_DOUBLE_EQ(spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), c.nCountOff * fBar) << c.szName << ": the count-off";
    EXPECT_EQ(spSlide->Get_nBars(true), c.nMeasures) << c.szName << ": the song's bars";
    // For 3/8 this is 35 * 1.5 = 52.5 quarters. The row with the pickup comes to 5 * 4 = 20
    // although its notes last 17, since the pickup takes up a whole bar.
    EXPECT_DOUBLE_EQ(spSlide->Get_fSongBeats(), c.nMeasures * fBar) << c.szName;
    // Holds where the next section has to start. A gap or an overlap between two sections shows at
    // the later one.
    double fAt = 0.0;
    for (unsigned zi = 0; zi < spSlide->Get_nItems(QV_SLIDEROOT_SECTION); ++zi) {
      const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(zi);
      ASSERT_TRUE(spSection) << c.szName;
      EXPECT_NEAR(spSection->Get_fBeat(QV_ITEMBEAT_TIME), fAt, 1e-9) << c.szName << ": section " << zi << " follows the one before";
      const double fBars = spSection->Get_fBeat(QV_ITEMBEAT_DURATION) / fBar;
      // The length in bars is compared with its nearest whole number, so a section cut in the
      // middle of a bar is found whatever its length is.
      EXPECT_NEAR(fBars, std::round(fBars), 1e-9) << c.szName << ": section " << zi << " is whole bars";
      fAt += spSection->Get_fBeat(QV_ITEMBEAT_DURATION);
    }
  }
}

TEST_F(QvMusicXmlReadTest, AddedThroughTheFileServiceAndRefusedWithItsMessage) {
  // Puts the interchange formats in place for this test's scope. The file service knows MusicXML
  // through this door, so it has to be there before the service is asked to read.
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  ASSERT_TRUE(spIO->IONotation_Read(QvBoostPath(Write("lesson.xml", kLessonScore)), m_spNotation, {}));
  const std::vector<QvReadNote> vRead = Notes(m_spNotation);
  // Seven notes in the first bar, with the chord counted as three, and two in the second. A tied
  // note counts as two, since both of its halves are notes.
  EXPECT_EQ(vRead.size(), 9u);
  QvTestPanels::Clear();
  EXPECT_FALSE(spIO->IONotation_Read(QvBoostPath(Write("other.xml", "<?xml version=\"1.0\"?><other/>")), m_spNotation, {}));
  // The alert says what failed and why, naming the file.
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  const std::wstring wszAlert = QvTestPanels::Messages()[0];
  // Searching backwards from position 0 can only match at the start, so this tests how the alert
  // begins.
  EXPECT_EQ(wszAlert.rfind(L"Failed Reading MusicXML file", 0), 0u) << std::string(wszAlert.begin(), wszAlert.end());
  EXPECT_NE(wszAlert.find(QvWidePath(m_fsFolder / "other.xml")), std::wstring::npos);
  EXPECT_NE(wszAlert.find(L"its root element is no \"score-partwise\""), std::wstring::npos);
  // The service keeps the notation through a refusal, just as the reader does when it is called
  // directly.
  EXPECT_EQ(Notes(m_spNotation), vRead);
}

// ---- Writing -------------------------------------------------------------------------------------

TEST_F(QvMusicXmlReadTest, WrittenScoresAreWellFormedAndReadBackTheSame) {
  // Chosen for what the lesson's score lacks: a key with sharps, a meter other than 4/4, thirds of
  // a quarter, a rest, and a tie from the end of one bar into the next. Both bars are full, 1 + 1
  // + 1 + 3 + 3 = 9 divisions and 6 + 3 = 9.
  const std::string szTriplet = Score(
      "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>3</divisions><key><fifths>2</fifths></key>"
      "<time><beats>3</beats><beat-type>4</beat-type></time></attributes>" +
      Note("C", 4, 1, "eighth", "<beam>begin</beam><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                                "</time-modification><notations><tuplet type=\"start\"/></notations>") +
      Note("D", 4, 1, "eighth", "<beam>continue</beam><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>") +
      Note("F", 4, 1, "eighth", "<beam>end</beam><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                                "</time-modification><notations><tuplet type=\"stop\"/></notations>") +
      "<note><rest/><duration>3</duration><type>quarter</type></note>" + Note("G", 4, 3, "quarter", "<tie type=\"start\"/>") +
      "</measure><measure number=\"2\">" + Note("G", 4, 6, "half", "<tie type=\"stop\"/>") + Note("B", 4, 3, "quarter") +
      "</measure></part>");
  for (const std::string& szScore : {kLessonScore, szTriplet}) {
    m_spNotation = boost::make_shared<QvNotation>();
    ASSERT_TRUE(Read(Write("in.xml", szScore)));
    // The notes as they were read are the measure for the round trip, not the ones in the text, so
    // a fault in reading and one in writing are told apart by different tests.
    const std::vector<QvReadNote> vRead = Notes(m_spNotation);
    const std::filesystem::path fsOut = m_fsFolder / "out.xml";
    ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), m_spNotation));

    // Opened in binary so that the line breaks are compared as they were written.
    std::ifstream in(fsOut, std::ios::binary);
    const std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The declaration and the document type have to be the very first bytes, which a parser would
    // not insist on; hence a comparison of text before the parser is used.
    EXPECT_EQ(szText.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<!DOCTYPE score-partwise PUBLIC "
                           "\"-//Recordare//DTD MusicXML 3.0 Partwise//EN\"",
                           0),
              0u);
    EXPECT_NE(szText.find("\n<score-partwise version=\"3.0\">\n\t<identification>"), std::string::npos);
    pugi::xml_document document;
    // pugixml reads the text on its own terms, so a mistake that the writer and the reader have in
    // common would still be seen.
    ASSERT_TRUE(document.load_string(szText.c_str()));
    EXPECT_STREQ(document.select_node("/score-partwise/identification/encoding/software").node().child_value(), "Quirabelle v.1.0");
    // The written part has its own id and name. The source's "P1" and "A" do not come back, so the
    // comparison below leaves part names out.
    EXPECT_STREQ(document.select_node("/score-partwise/part-list/score-part[@id='p1']/part-name").node().child_value(), "Music");
    // Both sources have two measures, so one number serves for both rounds.
    EXPECT_EQ(document.select_nodes("/score-partwise/part[@id='p1']/measure").size(), 2u);

    const boost::shared_ptr<QvNotation> spBack = boost::make_shared<QvNotation>();
    ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsOut), spBack));
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(Notes(spBack).size(), vRead.size());
    for (std::size_t zi = 0; zi < vRead.size(); ++zi) {
      // Pitch, onset and length are compared field by field, because the triplet's times may
      // differ in their last digits after a trip through whole divisions. An exact comparison of
      // the tuples would fail on that.
      EXPECT_EQ(std::get<1>(Notes(spBack)[zi]), std::get<1>(vRead[zi]));
      EXPECT_NEAR(std::get<2>(Notes(spBack)[zi]), std::get<2>(vRead[zi]), 1e-9);
      EXPECT_NEAR(std::get<3>(Notes(spBack)[zi]), std::get<3>(vRead[zi]), 1e-9);
    }
    EXPECT_EQ(spBack->Get_eKeySignature(), m_spNotation->Get_eKeySignature());
    EXPECT_EQ(spBack->Get_eTimeSignature(), m_spNotation->Get_eTimeSignature());
    // Groups are compared with those of the notation that was written. A tie or beam that came
    // back as two, or not at all, would leave the notes equal and show only here.
    for (const qvNoteGroup eKind : {QV_NOTEGROUP_CHORD, QV_NOTEGROUP_BEAM, QV_NOTEGROUP_TIE_SLUR_01, QV_NOTEGROUP_N_TUPLET})
      EXPECT_EQ(Groups(spBack, eKind), Groups(m_spNotation, eKind)) << eKind;
  }
}

// The notes an outside score program plays from a MusicXML file: (MIDI note, onset in quarters),
// through MuseScore's MIDI and python3-mido. Empty when the program is not there.
std::vector<std::pair<int, double>> HeardNotes(const std::filesystem::path& fsScore) {
  // Both helper files take their names from the score's, next to it, so the lists of two scores do
  // not overwrite each other.
  const std::filesystem::path fsMidi = fsScore.parent_path() / (fsScore.stem().string() + "-heard.mid");
  const std::filesystem::path fsList = fsScore.parent_path() / (fsScore.stem().string() + "-heard.txt");
  // MIDI times are steps since the previous event, so they are added up, starting from 0 in each
  // track, and divided by the ticks of a quarter. A note-on of velocity 0 is MIDI's other way to
  // end a note and is not counted as struck.
  const std::string szCommand = "QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsMidi.string() + "' '" + fsScore.string() +
                                "' >/dev/null 2>&1 && /usr/bin/python3 -c \"import sys, mido\nf = mido.MidiFile(sys.argv[1])\n"
                                "for t in f.tracks:\n  now = 0\n  for m in t:\n    now += m.time\n"
                                "    if m.type == 'note_on' and m.velocity > 0: print(m.note, now / f.ticks_per_beat)\" '" +
                                fsMidi.string() + "' > '" + fsList.string() + "'";
  std::vector<std::pair<int, double>> vNotes;
  // The commands are joined so that the second runs only if the first succeeded; a failure in
  // either gives an empty list and not half of one.
  if (std::system(szCommand.c_str()) != 0) return vNotes;
  std::ifstream in(fsList);
  int iNote = 0;
  double fOnset = 0.0;
  while (in >> iNote >> fOnset) vNotes.emplace_back(iNote, fOnset);
  std::sort(vNotes.begin(), vNotes.end());
  return vNotes;
}

// Our notes as a player strikes them: a note that continues a tie is not struck again.
std::vector<std::pair<int, double>> StruckNotes(const boost::shared_ptr<QvNotation>& spNotation) {
  std::vector<std::pair<int, double>> vNotes;
  for (unsigned ziStaff = 0; ziStaff < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff);
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
      if (spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
      const boost::shared_ptr<QvNoteGroup> spTie = spNote->Get_spNoteGroup(QV_NOTEGROUP_TIE_SLUR_01);
      // Ties and slurs share one kind of group, so the pitch has to tell them apart. A later note
      // of the group with the first note's pitch is held on and skipped; one with another pitch is
      // slurred and struck again.
      if (spTie && spTie->Get_spNoteRef(0) != spNote && spTie->Get_spNoteRef(0)->Get_eNote() == spNote->Get_eNote()) continue;
      vNotes.emplace_back(static_cast<int>(spNote->Get_eNote()), spNote->Get_fBeat(QV_ITEMBEAT_TIME));
    }
  }
  std::sort(vNotes.begin(), vNotes.end());
  return vNotes;
}

TEST_F(QvMusicXmlReadTest, AnOutsideScoreProgramHearsWhatWeReadAndWrite) {
  // The outside program is an optional part of the setup, so its absence skips the test. The steps
  // below also use python3 with mido, and xmllint.
  if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "mscore3 (musescore3) is not installed";
  // The plain C at 1.5 and the C sharp at 2 stand in a key of two sharps. MusicXML writes pitches
  // as they sound, so the C without an alteration is 72 and not 73; a reader that applied the key
  // to it would differ from what the outside program plays.
  const std::string szTwoParts =
      Score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>2</fifths></key>"
            "<time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>" +
                Note("D", 5, 3, "quarter", "<dot/>") + Note("C", 5, 1, "eighth") +
                "<note><pitch><step>C</step><alter>1</alter><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>"
                "</measure><measure number=\"2\">" + Note("D", 5, 6, "half", "<dot/>") + "</measure></part>"
                "<part id=\"P2\"><measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>2</fifths></key>"
                "<time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>F</sign><line>4</line></clef></attributes>" +
                Note("D", 3, 6, "half", "<dot/>") + "</measure><measure number=\"2\">" + Note("A", 2, 2, "quarter") +
                Note("D", 3, 4, "half") + "</measure></part>",
            "<score-part id=\"P1\"><part-name>A</part-name></score-part><score-part id=\"P2\"><part-name>B</part-name></score-part>");
  int zi = 0;
  for (const std::string& szScore : {kLessonScore, szTwoParts}) {
    const std::filesystem::path fsIn = Write("heard-in" + std::to_string(zi) + ".xml", szScore);
    // The number is raised here, after both names have used it, so a score's input and output
    // carry the same one.
    const std::filesystem::path fsOut = m_fsFolder / ("heard-out" + std::to_string(zi++) + ".xml");
    m_spNotation = boost::make_shared<QvNotation>();
    ASSERT_TRUE(Read(fsIn));
    const std::vector<std::pair<int, double>> vHeard = HeardNotes(fsIn);
    // An empty list means the outside program or the script failed. Without this check, two empty
    // lists would pass the last comparison.
    ASSERT_FALSE(vHeard.empty()) << "MuseScore made no MIDI of the hand-written score";
    // Exact equality holds for the times because the onsets in both scores are halves of a
    // quarter, which binary numbers hold without rounding.
    EXPECT_EQ(StruckNotes(m_spNotation), vHeard) << "what we read is what MuseScore plays";
    ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), m_spNotation));
    // Checked before the score is played, so a file that is no XML is reported as that and not as
    // missing notes.
    ASSERT_EQ(std::system(("xmllint --noout '" + fsOut.string() + "'").c_str()), 0) << "the written score is no well-formed XML";
    EXPECT_EQ(HeardNotes(fsOut), vHeard) << "MuseScore plays our score as it plays the hand-written one";
  }
}

TEST_F(QvMusicXmlReadTest, TheWriterRefusesWhatItCannotWrite) {
  // A full notation, so that the refusals below come from the file's name, the folder or the
  // missing notation, and not from having nothing to write.
  ASSERT_TRUE(Read(Write("in.xml", kLessonScore)));
  const boost::shared_ptr<QvMxml> spMxml = QvMxml::Get_spUIFileIO_MUSICXML();
  // Compressed scores can be read but not written, so the archive's extension is refused along
  // with a foreign one and none at all. The second check shows that a refusal leaves no empty file
  // behind.
  for (const char* szName : {"out.mxl", "out.txt", "out"}) {
    EXPECT_FALSE(spMxml->Write(QvBoostPath(m_fsFolder / szName), m_spNotation)) << szName;
    EXPECT_FALSE(std::filesystem::exists(m_fsFolder / szName)) << szName;
  }
  // The extension's case does not matter for writing either.
  EXPECT_TRUE(spMxml->Write(QvBoostPath(m_fsFolder / "OUT.XML"), m_spNotation));
  // The writer does not create a missing folder; it reports failure.
  EXPECT_FALSE(spMxml->Write(QvBoostPath(m_fsFolder / "no-folder" / "out.xml"), m_spNotation));
  // The name is a good one, so the refusal comes from the missing notation.
  EXPECT_FALSE(spMxml->Write(QvBoostPath(m_fsFolder / "out.xml"), {}));
}

}  // namespace
