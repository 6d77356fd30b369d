// The score in the native file: a score written by the writer and read back links every reference
// as it was (parts to staves, note groups to notes, clones, the target staff) and keeps the
// cursors, ranges and auto-notations; the uuids in the file are checked with Boost's parser, the
// file itself with an outside XML reader.
#include <pugixml.hpp>

#include <boost/uuid/string_generator.hpp>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvClockChrono.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "basics/QvScopedValue.h"

namespace {

namespace fs = std::filesystem;

// Saves scores to files, examines them with pugixml and reads them into new scores, comparing
// values, links or whole file texts. Some tests build the score in memory and write it first;
// others write XML by hand to present damaged uuids, wrong references, missing tunings or enum
// numbers out of range. In the file a reference is the uuid of its target, and after the read it
// must be a pointer to the very object in the new score. The fixture supplies a target project,
// and reads go through its ReadBack.
std::string Get_szFileText(const fs::path& fsPath) {
  std::ifstream in(fsPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Boost's parser throws on text that is no uuid but also takes forms without hyphens or in braces;
// the length of 36, which is 32 hex digits and 4 hyphens, admits only the plain hyphenated form.
// The version is checked together with the variant, as it has its meaning only within that
// variant.
bool Get_bVersion4Uuid(const std::string& szUuid) {
  try {
    const boost::uuids::uuid uuid = boost::uuids::string_generator()(szUuid);
    return szUuid.size() == 36 && uuid.version() == boost::uuids::uuid::version_random_number_based &&
           uuid.variant() == boost::uuids::uuid::variant_rfc_4122;
  } catch (...) {
    // Whatever the parser throws means the text is not a uuid, so the caller gets a plain answer
    // and can report the text.
    return false;
  }
}

class QvNotationFileTest : public QvDocRootTest {
protected:
  // The base class prepares the document root first; the project is then added and made the target
  // before a test builds or reads a score.
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spProject = AddProject();
    m_spProject->Set_bTarget(true);
  }
  // Reads into a score made here, so nothing of the written one can leak into the comparison. A
  // failed read is reported with EXPECT, since ASSERT cannot be used in a function that returns a
  // value; the caller then gets the score as far as it was filled.
  boost::shared_ptr<QvNotation> ReadBack(const fs::path& fsPath) {
    // The static record of the last file read is replaced by an empty one for this scope, so a
    // read does not depend on an earlier one.
    const QvScopedValue scopedForgetLastRead(s_klast_file_read_NOTATION, QvLastFileRead());
    const boost::shared_ptr<QvNotation> spRead = boost::make_shared<QvNotation>(nullptr);
    EXPECT_TRUE(QvUIFileIO::Get_spUIFileIO()->IONotation_Read(QvBoostPath(fsPath), spRead, {}));
    return spRead;
  }
  boost::shared_ptr<QvProject> m_spProject;
};

TEST_F(QvNotationFileTest, AScoreReadBackLinksEveryReferenceAsItWasWritten) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(nullptr);
  // Each part brings two staves of its own, so the keyboard has staves 0 and 1 and the guitar 2
  // and 3. The parts and the indices used below rest on this order.
  const boost::shared_ptr<QvStaffGroup> spKeys = spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  const boost::shared_ptr<QvStaffGroup> spGuitar = spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
  const boost::shared_ptr<QvStaff> spTreble = spScore->Get_spStaff(2);
  const boost::shared_ptr<QvStaff> spTab = spScore->Get_spStaff(3);
  // Links are set in one direction only, from the source to its clone. After the read the way
  // back, Get_spCloneSource, is checked too.
  spTreble->Set_spClone(spTab);
  spKeys->Set_spClone(spGuitar);
  // A chord of the two notes on beat 0, a third note on beat 1; each has its twin on the tab.
  for (int zi = 0; zi < 3; ++zi) {
    // The three pitches are 60, 64 and 68, and the twin on the tab gets the same number.
    const boost::shared_ptr<QvNote> spNote(new QvNote(static_cast<qvNote>(60 + 4 * zi)));
    // This is integer division: zi = 0, 1, 2 gives beats 0, 0 and 1, so the first two notes sound
    // together and form the chord.
    spNote->m_fBeat[QV_ITEMBEAT_TIME] = zi / 2;
    spTreble->Add_spNote(spNote);
    const boost::shared_ptr<QvNote> spTabNote(new QvNote(static_cast<qvNote>(60 + 4 * zi)));
    spTabNote->m_fBeat[QV_ITEMBEAT_TIME] = zi / 2;
    spTab->Add_spNote(spTabNote);
    spNote->Set_spClone(spTabNote);
  }
  const boost::shared_ptr<QvNoteGroup> spChord(new QvNoteGroup(QV_NOTEGROUP_CHORD));
  spChord->Add_spNoteRef(spTreble->Get_spNote(0), false);
  spChord->Add_spNoteRef(spTreble->Get_spNote(1), false);
  spTreble->Add_spNoteGroup(spChord);
  // The chord is cloned after the notes have their twins, because the tab's group is expected to
  // hold the tab's notes and not those of the treble staff.
  spTab->Create_spClonedNoteGroup(spChord);
  // Uses the cursor at index 0 if the score came with one and adds a cursor otherwise. Either way
  // there is a cursor at that index, and the count of uuids below takes in exactly one.
  const boost::shared_ptr<QvStaffCursor> spCursor = spScore->Get_spStaffCursor(0) ? spScore->Get_spStaffCursor(0)
                                                                                   : boost::make_shared<QvStaffCursor>();
  if (!spScore->Get_spStaffCursor(0)) spScore->Add_spStaffCursor(spCursor);
  spCursor->m_position.m_ziBar = 4;
  spCursor->m_position.m_fFraction = 0.5;
  // With four beats to a bar the three values name one place: 4 bars of 4 beats and half a bar
  // more make 18.
  spCursor->m_position.m_fBeatsPosition = 18.0;
  spCursor->Set_ziString(3);
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  spRange->Set_wszName(L"Chorus");
  spRange->m_bUseBarSpan = true;
  spRange->m_nBarSpanMax = 8;
  spScore->Add_spStaffRange(spRange);
  const boost::shared_ptr<QvAutoNotation> spAuto = boost::make_shared<QvAutoNotation>(QV_AUTONOTATION_MODE);
  spAuto->m_eMode = 3;
  spAuto->m_nBars = 4;
  spAuto->Set_eNote(static_cast<qvNote>(9));
  spScore->Add_spAutoNotation(spAuto);
  // The target is the last staff and the active part the second, so neither can be mistaken for
  // the first item of its list after the read.
  spScore->Set_spTargetStaff(spTab);
  spScore->Set_ziActiveStaffGroup(1);

  const fs::path fsPath = m_fsFolder / "Score.xno";
  ASSERT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsPath), spScore));

  // The file, as an outside reader sees it: every uuid a version-4 one, references numbered from 01.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(fsPath.c_str()));
  const pugi::xml_node notation = document.child("notation");
  ASSERT_TRUE(notation);
  // Only attributes named exactly uuid are counted, at any depth. References carry other names,
  // such as noteref01, and stay out of the sum: 4 + 6 + 2 + 2 + 1 + 1 + 1 = 17.
  unsigned nUuids = 0;
  for (const pugi::xpath_node& node : notation.select_nodes("//@uuid")) {
    EXPECT_TRUE(Get_bVersion4Uuid(node.attribute().value())) << node.attribute().value();
    ++nUuids;
  }
  // 4 staves, 6 notes, 2 note groups, 2 parts, a cursor, a range and an auto-notation.
  EXPECT_EQ(nUuids, 17u);
  EXPECT_EQ(std::string(notation.attribute("ref_last_target_staff").value()), QvUtf8::Encode(spTab->Get_wszUuid()));
  // select_node returns the first match in document order. The keyboard staves have no groups and
  // the treble staff comes before the tab, so this is the chord itself and not its clone.
  const pugi::xml_node chord = notation.select_node("staff/notegroup").node();
  // Reference numbers start at 01 while the list starts at 0, so noteref01 is the note at index 0.
  EXPECT_EQ(std::string(chord.attribute("noteref01").value()), QvUtf8::Encode(spTreble->Get_spNote(0)->Get_wszUuid()));
  EXPECT_EQ(std::string(chord.attribute("noteref02").value()), QvUtf8::Encode(spTreble->Get_spNote(1)->Get_wszUuid()));
  EXPECT_TRUE(notation.child("autonotation") && notation.child("staffrange") && notation.child("staffcursor"));

  const boost::shared_ptr<QvNotation> spRead = ReadBack(fsPath);
  ASSERT_EQ(spRead->Get_nItems(QV_NOTAROOT_STAFF), 4u);
  ASSERT_EQ(spRead->Get_nItems(QV_NOTAROOT_STAFFGROUP), 2u);
  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  for (unsigned zi = 0; zi < 4; ++zi) {
    vspStaves.push_back(spRead->Get_spStaff(zi));
    // The uuid has to be the one from the file: a staff given a new uuid on reading could not be
    // found by the references to it.
    EXPECT_EQ(vspStaves[zi]->Get_wszUuid(), spScore->Get_spStaff(zi)->Get_wszUuid());
    EXPECT_EQ(vspStaves[zi]->Get_eStaff(), spScore->Get_spStaff(zi)->Get_eStaff());
    EXPECT_EQ(vspStaves[zi]->Get_spParentNotation(), spRead);
  }
  const boost::shared_ptr<QvStaffGroup> spReadKeys = spRead->Get_spStaffGroup(0);
  const boost::shared_ptr<QvStaffGroup> spReadGuitar = spRead->Get_spStaffGroup(1);
  // Shared pointers compare by address, so these checks ask for the same staff objects the score
  // holds, not for equal copies.
  EXPECT_EQ(spReadKeys->Get_spStaffRef(0), vspStaves[0]);
  EXPECT_EQ(spReadKeys->Get_spStaffRef(1), vspStaves[1]);
  EXPECT_EQ(spReadGuitar->Get_spStaffRef(0), vspStaves[2]);
  EXPECT_EQ(spReadGuitar->Get_spStaffRef(1), vspStaves[3]);
  EXPECT_EQ(vspStaves[3]->Get_spStaffGroup(), spReadGuitar);
  EXPECT_EQ(spReadKeys->Get_spClone(), spReadGuitar);
  EXPECT_EQ(spReadGuitar->Get_spCloneSource(), spReadKeys);
  EXPECT_EQ(vspStaves[2]->Get_spClone(), vspStaves[3]);
  EXPECT_EQ(vspStaves[3]->Get_spCloneSource(), vspStaves[2]);
  // The count is asserted before the notes are fetched by index and dereferenced.
  ASSERT_EQ(vspStaves[2]->Get_nTotalNotes(), 3u);
  for (unsigned zi = 0; zi < 3; ++zi) {
    EXPECT_EQ(vspStaves[2]->Get_spNote(zi)->Get_spClone(), vspStaves[3]->Get_spNote(zi)) << zi;
    EXPECT_EQ(vspStaves[3]->Get_spNote(zi)->Get_spCloneSource(), vspStaves[2]->Get_spNote(zi)) << zi;
  }
  const boost::shared_ptr<QvNoteGroup> spReadChord = vspStaves[2]->Get_spNoteGroup(0);
  const boost::shared_ptr<QvNoteGroup> spReadTabChord = vspStaves[3]->Get_spNoteGroup(0);
  ASSERT_TRUE(spReadChord && spReadTabChord);
  ASSERT_EQ(spReadChord->Get_nNotes(), 2u);
  EXPECT_EQ(spReadChord->Get_spNoteRef(0), vspStaves[2]->Get_spNote(0));
  EXPECT_EQ(spReadChord->Get_spNoteRef(1), vspStaves[2]->Get_spNote(1));
  EXPECT_EQ(spReadChord->Get_spClone(), spReadTabChord);
  ASSERT_EQ(spReadTabChord->Get_nNotes(), 2u);
  // The tab's group must point into the tab staff; the note with the same pitch on the treble
  // staff would be wrong here.
  EXPECT_EQ(spReadTabChord->Get_spNoteRef(1), vspStaves[3]->Get_spNote(1));
  EXPECT_EQ(spRead->Get_ziActiveStaffGroup(), 1u);
  EXPECT_EQ(spRead->Get_spTargetStaff(), vspStaves[3]);

  const boost::shared_ptr<QvStaffCursor> spReadCursor = spRead->Get_spStaffCursor(0);
  const boost::shared_ptr<QvStaffRange> spReadRange = spRead->Get_spStaffRange(0);
  const boost::shared_ptr<QvAutoNotation> spReadAuto = spRead->Get_spAutoNotation(0);
  ASSERT_TRUE(spReadCursor && spReadRange && spReadAuto);
  EXPECT_EQ(spReadCursor->Get_wszUuid(), spCursor->Get_wszUuid());
  EXPECT_EQ(spReadCursor->m_position, spCursor->m_position);
  EXPECT_EQ(spReadRange->Get_wszUuid(), spRange->Get_wszUuid());
  EXPECT_EQ(spReadRange->Get_wszName(), L"Chorus");
  EXPECT_TRUE(spReadRange->m_bUseBarSpan);
  EXPECT_EQ(spReadRange->m_nBarSpanMax, 8);
  EXPECT_EQ(spReadAuto->Get_wszUuid(), spAuto->Get_wszUuid());
  EXPECT_EQ(spReadAuto->m_eKind, QV_AUTONOTATION_MODE);
  EXPECT_EQ(spReadAuto->m_eMode, 3);
  EXPECT_EQ(spReadAuto->m_nBars, 4);
  EXPECT_EQ(spReadAuto->Get_eNote(), 9);
  // Linking the references after the read must not mark the score as modified.
  EXPECT_FALSE(spRead->Get_bModified());
}

// A note group whose third reference names a staff group, and a staff whose uuid is damaged: the
// group keeps its two notes in order, and the staff is read with a uuid of its own.
TEST_F(QvNotationFileTest, ReferencesToTheWrongKindAndDamagedUuidsLeaveAUsableScore) {
  // All three have the form of version 4, with a 4 opening the third block and an 8 the fourth, so
  // none is refused for its shape.
  const char* const szNote1 = "2b1c6c4e-1111-4a11-8a11-000000000001";
  const char* const szNote2 = "2b1c6c4e-1111-4a11-8a11-000000000002";
  const char* const szGroup = "2b1c6c4e-1111-4a11-8a11-000000000003";
  const fs::path fsPath = m_fsFolder / "Refs.xno";
  {
    // The braces around the stream end its life and so close the file before ReadBack opens it.
    std::ofstream file(fsPath);
    file << "<?xml version=\"1.0\"?>\n<notation>\n"
         << " <staff staff=\"0\" uuid=\"this-is-no-uuid-but-long-enough\">\n"
         << "  <note uuid=\"" << szNote1 << "\" time=\"1\"/>\n"
         << "  <note uuid=\"" << szNote2 << "\" time=\"2\"/>\n"
         << "  <notegroup notegroup=\"0\" noteref01=\"" << szNote2 << "\" noteref02=\"" << szNote1
         << "\" noteref03=\"" << szGroup << "\"/>\n"
         << " </staff>\n"
         << " <staffgroup name=\"Keys\" uuid=\"" << szGroup << "\"/>\n"
         << "</notation>\n";
  }
  const boost::shared_ptr<QvNotation> spRead = ReadBack(fsPath);
  const boost::shared_ptr<QvStaff> spStaff = spRead->Get_spStaff(0);
  ASSERT_TRUE(spStaff);
  // The damaged text is not kept: the staff has a newly made, valid uuid instead.
  EXPECT_TRUE(Get_bVersion4Uuid(QvUtf8::Encode(spStaff->Get_wszUuid())));
  ASSERT_EQ(spStaff->Get_nTotalNotes(), 2u);
  const boost::shared_ptr<QvNoteGroup> spGroup = spStaff->Get_spNoteGroup(0);
  ASSERT_TRUE(spGroup);
  ASSERT_EQ(spGroup->Get_nNotes(), 2u);
  // The file names the second note as noteref01 and the first as noteref02, yet the group holds
  // them the other way round: the notes' order in time decides, not the reference numbers.
  EXPECT_EQ(QvUtf8::Encode(spGroup->Get_spNoteRef(0)->Get_wszUuid()), szNote1);
  EXPECT_EQ(QvUtf8::Encode(spGroup->Get_spNoteRef(1)->Get_wszUuid()), szNote2);
  // Uuids wait in this list until they are resolved. It must end empty even though the third one
  // led to no note, so nothing is left to be tried again.
  EXPECT_TRUE(spGroup->m_vwszPendingNoteUuids.empty());
  // The staff group is there under the uuid that the third reference named, so that reference was
  // dropped for the kind of its target and not because the target was missing.
  EXPECT_EQ(QvUtf8::Encode(spRead->Get_spStaffGroup(0)->Get_wszUuid()), szGroup);
}

// A staff element without a tuning of its own tunes as its kind's instrument is tuned; a tuning
// it keeps is read as it stands.
TEST_F(QvNotationFileTest, AStaffWithoutATuningIsTunedAsItsKind) {
  const fs::path fsPath = m_fsFolder / "Tabs.xno";
  {
    // The first two staves have no tuning; the last two have the same one, once after the staff's
    // kind and once before it.
    std::ofstream file(fsPath);
    file << "<?xml version=\"1.0\"?>\n<notation>\n"
         << " <staff staff=\"2\"/>\n"
         << " <staff staff=\"3\"/>\n"
         << " <staff staff=\"2\" tuningnotes=\"26, 33, 38, 43\"/>\n"
         << " <staff tuningnotes=\"26, 33, 38, 43\" staff=\"2\"/>\n"
         << "</notation>\n";
  }
  const boost::shared_ptr<QvNotation> spRead = ReadBack(fsPath);
  ASSERT_EQ(spRead->Get_nItems(QV_NOTAROOT_STAFF), 4u);
  // The tuning depends on the kind: staff 2 gets four strings and staff 3 five, with a low B0
  // added.
  EXPECT_EQ(spRead->Get_spStaff(0)->Get_wszTuningNotes(true), L"E1, A1, D2, G2");
  EXPECT_EQ(spRead->Get_spStaff(1)->Get_wszTuningNotes(true), L"B0, E1, A1, D2, G2");
  // The numbers are MIDI notes: 26 is D1, two semitones below the E1 (28) of the usual tuning, and
  // 33, 38 and 43 are A1, D2 and G2.
  EXPECT_EQ(spRead->Get_spStaff(2)->Get_wszTuningNotes(true), L"D1, A1, D2, G2");
  // Here the tuning comes before the kind in the element. Setting the kind afterwards must not
  // replace a tuning already read.
  EXPECT_EQ(spRead->Get_spStaff(3)->Get_wszTuningNotes(true), L"D1, A1, D2, G2");
}

// Two staves with note groups, a part with its program and a cursor: the file read back (linked
// by Resolve_ForIO) writes the same bytes again, its children stand in the order of the score's
// lists, and a cursor's fraction comes back at double precision.
TEST_F(QvNotationFileTest, AScoreReadBackWritesTheSameFileAgain) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(nullptr);
  const boost::shared_ptr<QvStaffGroup> spKeys = spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  ASSERT_EQ(spScore->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  ASSERT_TRUE(spKeys->Get_spProgram());
  for (unsigned ziStaff = 0; ziStaff < 2; ++ziStaff) {
    const boost::shared_ptr<QvStaff> spStaff = spScore->Get_spStaff(ziStaff);
    for (int zi = 0; zi < 3; ++zi) {
      // The pitches are 48, 50, 52 on the first staff and 60, 62, 64 on the second, so notes that
      // ended up on the wrong staff would show in the file.
      const boost::shared_ptr<QvNote> spNote(new QvNote(static_cast<qvNote>(48 + 12 * ziStaff + 2 * zi)));
      spNote->m_fBeat[QV_ITEMBEAT_TIME] = zi;
      spStaff->Add_spNote(spNote);
    }
    const boost::shared_ptr<QvNoteGroup> spSlur(new QvNoteGroup(QV_NOTEGROUP_TIE_SLUR_01));
    spSlur->Add_spNoteRef(spStaff->Get_spNote(0), false);
    // The slur joins notes 0 and 2 and skips the one between, so a place in the group differs from
    // a place in the staff: reference 1 has to lead to note 2.
    spSlur->Add_spNoteRef(spStaff->Get_spNote(2), false);
    spStaff->Add_spNoteGroup(spSlur);
  }
  // The upper staff is a B-flat part's (held at its sound, written a tone above it).
  spScore->Get_spStaff(0)->m_iPartChromatic = -2;
  // From C down to B flat is two semitones but one letter, hence the two separate numbers.
  spScore->Get_spStaff(0)->m_iPartDiatonic = -1;
  spScore->Set_wszMetadata(L"Composer", L"Anon | Trad");
  if (!spScore->Get_spStaffCursor(0)) spScore->Add_spStaffCursor(boost::make_shared<QvStaffCursor>());
  spScore->Get_spStaffCursor(0)->m_position.m_fFraction = 0.1;

  const fs::path fsFirst = m_fsFolder / "First.xno";
  const fs::path fsSecond = m_fsFolder / "Second.xno";
  ASSERT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsFirst), spScore));
  const boost::shared_ptr<QvNotation> spRead = ReadBack(fsFirst);
  ASSERT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsSecond), spRead));
  // Equal bytes cover what the single checks leave out: the order of items and attributes, the
  // form of numbers, and the uuids, which must be kept and not made anew.
  EXPECT_EQ(Get_szFileText(fsSecond), Get_szFileText(fsFirst));

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(fsFirst.c_str()));
  std::vector<std::string> vszChildren;
  for (const pugi::xml_node child : document.child("notation").children()) vszChildren.push_back(child.name());
  // The staves come first and the part last, although the part was created before the cursor was
  // looked up or added: the order is that of the score's lists and not of creation.
  EXPECT_EQ(vszChildren, (std::vector<std::string>{"staff", "staff", "staffcursor", "staffgroup"}));
  EXPECT_TRUE(document.select_node("/notation/staffgroup/program"));
  EXPECT_STREQ(document.child("notation").first_attribute().name(), "keysignature");
  EXPECT_STREQ(document.child("notation").child("staff").last_attribute().name(), "uuid");
  // Only the transposing staff says so.
  EXPECT_EQ(document.select_nodes("/notation/staff[@part_transpose]").size(), 1u);
  EXPECT_EQ(std::make_pair(spRead->Get_spStaff(0)->m_iPartChromatic, spRead->Get_spStaff(0)->m_iPartDiatonic), std::make_pair(-2, -1));
  // A staff whose element has no transposition reads as 0 and 0.
  EXPECT_EQ(std::make_pair(spRead->Get_spStaff(1)->m_iPartChromatic, spRead->Get_spStaff(1)->m_iPartDiatonic), std::make_pair(0, 0));

  // 0.1 has no exact binary form, and passing through single precision would give about
  // 0.1000000015, so equality here means the fraction stayed a double throughout.
  EXPECT_EQ(spRead->Get_spStaffCursor(0)->m_position.m_fFraction, 0.1);
  std::wstring wszComposer;
  EXPECT_TRUE(spRead->Get_wszMetadata(L"Composer", wszComposer));
  // The bar and the spaces around it belong to the value and must come back unchanged.
  EXPECT_EQ(wszComposer, L"Anon | Trad");
  EXPECT_EQ(spRead->Get_spStaff(1)->Get_spNoteGroup(0)->Get_spNoteRef(1), spRead->Get_spStaff(1)->Get_spNote(2));
}

// A reference list keeps its positions in the numbers: the second of three emptied, the file
// holds the first and the third under 01 and 03.
TEST_F(QvNotationFileTest, AnEmptyReferenceKeepsTheOthersNumbers) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(nullptr);
  spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
  const boost::shared_ptr<QvStaff> spStaff = spScore->Get_spStaff(0);
  const boost::shared_ptr<QvNoteGroup> spChord(new QvNoteGroup(QV_NOTEGROUP_CHORD));
  for (int zi = 0; zi < 3; ++zi) {
    const boost::shared_ptr<QvNote> spNote(new QvNote(static_cast<qvNote>(60 + 4 * zi)));
    spStaff->Add_spNote(spNote);
    spChord->Add_spNoteRef(spNote, false);
  }
  // The group is added whole; the next statement then resets one pointer in its list, which leaves
  // three slots with the middle one empty and not a list of two.
  spStaff->Add_spNoteGroup(spChord);
  (*spChord->Get_pvspItems(0))[1].reset();
  const fs::path fsPath = m_fsFolder / "Gap.xno";
  ASSERT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsPath), spScore));

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(fsPath.c_str()));
  const pugi::xml_node group = document.select_node("/notation/staff/notegroup").node();
  ASSERT_TRUE(group);
  std::vector<std::string> vszRefs;
  for (const pugi::xml_attribute a : group.attributes())
    if (std::string(a.name()).rfind("noteref", 0) == 0) vszRefs.push_back(a.name());
  // Closing the gap would give noteref01 and noteref02, and the third note would take the second
  // one's place on reading.
  EXPECT_EQ(vszRefs, (std::vector<std::string>{"noteref01", "noteref03"}));
  EXPECT_EQ(std::string(group.attribute("noteref03").value()), QvUtf8::Encode(spStaff->Get_spNote(2)->Get_wszUuid()));
}

// Enum numbers outside their enums are no values of them: the score, staff, note group and part
// keep what they had, while the same attributes in range are read.
TEST_F(QvNotationFileTest, EnumNumbersOutsideTheirEnumsAreIgnored) {
  // One row is one whole file: the attributes of each of the four elements, and whether their
  // numbers are expected to be taken.
  struct qvCase {
    const char* szScore;
    const char* szStaff;
    const char* szGroup;
    const char* szPart;
    bool bTaken;
  };
  const qvCase aCases[] = {
      {"keysignature=\"99\" timesignature=\"-1\"", "staff=\"77\"", "notegroup=\"40\" stemdirection=\"9\"",
       "instrument=\"12345\"", false},
      {"keysignature=\"3\" timesignature=\"2\"", "staff=\"1\"", "notegroup=\"1\" stemdirection=\"1\"",
       "instrument=\"1\"", true},
  };
  for (const qvCase& c : aCases) {
    // Each row has a file name of its own, so the second read cannot meet the first row's file.
    const fs::path fsPath = m_fsFolder / (c.bTaken ? "InRange.xno" : "OutOfRange.xno");
    {
      std::ofstream file(fsPath);
      file << "<?xml version=\"1.0\"?>\n<notation " << c.szScore << ">\n <staff " << c.szStaff << ">\n  <notegroup "
           << c.szGroup << "/>\n </staff>\n <staffgroup " << c.szPart << "/>\n</notation>\n";
    }
    // New objects of the four kinds supply the values a refused number must leave, so the test
    // need not repeat the defaults and follows them if they change.
    const auto spFresh = boost::make_shared<QvNotation>(nullptr);
    const auto spFreshGroup = boost::make_shared<QvNoteGroup>();
    const auto spFreshStaff = boost::make_shared<QvStaff>();
    const auto spFreshPart = boost::make_shared<QvStaffGroup>();
    const boost::shared_ptr<QvNotation> spRead = ReadBack(fsPath);
    const boost::shared_ptr<QvStaff> spStaff = spRead->Get_spStaff(0);
    const boost::shared_ptr<QvStaffGroup> spPart = spRead->Get_spStaffGroup(0);
    // A refused number must not cost the element itself: staff, note group and part have to be
    // there before their values are looked at.
    ASSERT_TRUE(spStaff && spStaff->Get_spNoteGroup(0) && spPart);
    const boost::shared_ptr<QvNoteGroup> spGroup = spStaff->Get_spNoteGroup(0);
    if (c.bTaken) {
      EXPECT_EQ(spRead->Get_eKeySignature(), 3);
      EXPECT_EQ(spStaff->Get_eKeySignature(), 3) << "a staff stored without a key of its own shows the score's";
      EXPECT_EQ(spRead->Get_eTimeSignature(), 2);
      EXPECT_EQ(spStaff->Get_eStaff(), 1);
      EXPECT_EQ(spGroup->Get_eNoteGroup(), 1);
      EXPECT_EQ(spGroup->Get_eStemDirection(), 1);
      EXPECT_EQ(spPart->Get_eInstrument(), 1);
    } else {
      EXPECT_EQ(spRead->Get_eKeySignature(), spFresh->Get_eKeySignature());
      EXPECT_EQ(spRead->Get_eTimeSignature(), spFresh->Get_eTimeSignature());
      EXPECT_EQ(spStaff->Get_eStaff(), spFreshStaff->Get_eStaff());
      EXPECT_EQ(spGroup->Get_eNoteGroup(), spFreshGroup->Get_eNoteGroup());
      EXPECT_EQ(spGroup->Get_eStemDirection(), spFreshGroup->Get_eStemDirection());
      EXPECT_EQ(spPart->Get_eInstrument(), spFreshPart->Get_eInstrument());
    }
  }
}

}  // namespace
