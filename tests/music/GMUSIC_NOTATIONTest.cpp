// The score: its lists and indexes, copies that are scores of their own, colours and metadata, the
// default staves of each instrument, the active staff group and target staff, the refused
// population, the load linkage of references read from a file, and the preview.
#include "music/GMUSIC_NOTATION.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <boost/make_shared.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <optional>

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTE.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "images/QvImageStl.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "basics/QvScopedValue.h"

namespace {

// A stand-in for the document layer, isolating the score: the template preference and each
// template's instrument (Title/Movie/Audio x Guitar, Keyboard, Bass), the target slide's template.
class QvScoreHost : public QvItemHost {
public:
  // Only the key General.Template is answered from the test's setting; any other preference reads
  // 0.
  int Get_iPreference(const std::wstring& wszKey) override { return wszKey == L"General.Template" ? m_iTemplate : 0; }
  // The nine templates run in rows of three, so the remainder by 3 picks the instrument: 3 % 3 = 0
  // is guitar, 1 % 3 = 1 is keyboard, 8 % 3 = 2 is bass. The number must not be negative, since -1
  // % 3 is -1 in C++ and falls before the array.
  qvInstrument Get_eSlideTemplate_To_eInstrument(int eTemplate) override {
    const qvInstrument aeInstruments[3] = {QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_BASS};
    return aeInstruments[eTemplate % 3];
  }
  int Get_iSlideTemplate(const boost::shared_ptr<QvSlide>&) override { return m_iSlideTemplate; }
  int m_iTemplate = 1;
  // -1 is none of the templates 0 to 8, so a test that depends on the slide's template sets its
  // own first.
  int m_iSlideTemplate = -1;
};

// Each test gets a host of its own, installed in SetUp before any score is made. The guard sits in
// an optional because it is built there rather than together with the fixture. Tests steer the
// score by writing to m_spHost, which is the very object installed.
struct QvNotationTest : ::testing::Test {
  void SetUp() override {
    m_scopedItemHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;

  boost::shared_ptr<QvNotation> NewScore() { return boost::make_shared<QvNotation>(L"Score"); }

  boost::shared_ptr<QvScoreHost> m_spHost = boost::make_shared<QvScoreHost>();
};

// The boost parser throws on malformed text, which the catch turns into false. It also accepts
// forms without hyphens or with braces, so the length is checked too: 32 hex digits and 4 hyphens
// make 36 characters.
bool Get_bVersion4Uuid(const std::wstring& wszUuid) {
  try {
    const boost::uuids::uuid uuid = boost::uuids::string_generator()(wszUuid);
    return wszUuid.size() == 36 && uuid.version() == boost::uuids::uuid::version_random_number_based &&
           uuid.variant() == boost::uuids::uuid::variant_rfc_4122;
  } catch (...) {
    return false;
  }
}

// Walks the group's staff references in their order, so that a whole part can be compared with a
// vector in one expectation. An empty group gives an empty vector.
std::vector<qvStaff> Kinds(const boost::shared_ptr<QvStaffGroup>& spGroup) {
  std::vector<qvStaff> veKinds;
  for (unsigned zi = 0; zi < spGroup->Get_nItems(0); ++zi) veKinds.push_back(spGroup->Get_spStaffRef(zi)->Get_eStaff());
  return veKinds;
}

// ---- Default staves ----

TEST_F(QvNotationTest, ANewScoreStartsWithThePartOfThePreferredTemplatesInstrument) {
  // One template from each row and column of the host's table: 1 leads to keyboard, 3 to guitar
  // and 8 to bass.
  const struct {
    int iTemplate;
    const wchar_t* wszGroup;
    std::vector<qvStaff> veStaves;
  } aCases[] = {
      {1, L"Keyboard", {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}},
      {3, L"Guitar", {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB}},
      {8, L"Bass", {QV_STAFF_BASS_CLEF, QV_STAFF_4_STRING_BASS_TAB}},
  };
  for (const auto& c : aCases) {
    // The preference has to be set before Init_DefaultStaves, and the score is new in each pass,
    // so no staves of the case before are counted.
    m_spHost->m_iTemplate = c.iTemplate;
    const boost::shared_ptr<QvNotation> spScore = NewScore();
    spScore->Init_DefaultStaves();
    // An assertion that stops the test, because the lines after it dereference group 0.
    ASSERT_EQ(spScore->Get_nItems(QV_NOTAROOT_STAFFGROUP), 1u) << c.iTemplate;
    const boost::shared_ptr<QvStaffGroup> spGroup = spScore->Get_spStaffGroup(0);
    EXPECT_EQ(spGroup->Get_wszName(), c.wszGroup);
    EXPECT_EQ(Kinds(spGroup), c.veStaves) << c.iTemplate;
    // The group's staves are the score's own, not copies beside them.
    EXPECT_EQ(spGroup->Get_spStaffRef(0), spScore->Get_spStaff(0));
    EXPECT_EQ(spGroup->Get_spStaffRef(1), spScore->Get_spStaff(1));
    EXPECT_EQ(spScore->Get_spStaff(1)->Get_spStaffGroup(), spGroup);
    // The defaults include one staff cursor beside the staves.
    EXPECT_EQ(spScore->Get_nItems(QV_NOTAROOT_STAFFCURSOR), 1u);
    EXPECT_TRUE(spGroup->Get_bActiveStaffGroup());
  }
}

TEST_F(QvNotationTest, EachInstrumentsPartGetsItsDefaultStaves) {
  // Drums share the pair of the guitar. Violin and trombone get no staves at all, yet the group
  // itself is still made and returned, so Kinds can walk it.
  const struct {
    qvInstrument eInstrument;
    std::vector<qvStaff> veStaves;
  } aCases[] = {
      {QV_INSTRUMENT_DRUMS, {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB}},
      {QV_INSTRUMENT_VIOLIN, {}},
      {QV_INSTRUMENT_TROMBONE, {}},
  };
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvNotation> spScore = NewScore();
    const boost::shared_ptr<QvStaffGroup> spGroup = spScore->Add_spStaffGroup(c.eInstrument, true);
    EXPECT_EQ(Kinds(spGroup), c.veStaves) << c.eInstrument;
    // With true as the second argument the default staves are added to the score's own list as
    // well as to the group, so in a new score both counts agree.
    EXPECT_EQ(spScore->Get_nItems(QV_NOTAROOT_STAFF), c.veStaves.size());
  }
}

// ---- Lists and indexes ----

TEST_F(QvNotationTest, TheStaffIndexCountsInListOrderAndFollowsAddAndDelete) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  const boost::shared_ptr<QvStaff> spFirst = spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
  spScore->Add_spStaff(QV_STAFF_BASS_CLEF);
  const boost::shared_ptr<QvStaff> spThird = spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
  // The index counts within one type: the list is treble, bass, treble, so treble number 1 is the
  // third staff, not the second. Number 2 is past the end and gives null.
  EXPECT_EQ(spScore->Get_spStaff_ByType(QV_STAFF_TREBLE_CLEF, 1), spThird);
  EXPECT_FALSE(spScore->Get_spStaff_ByType(QV_STAFF_TREBLE_CLEF, 2));
  // The same staff may stand in the list twice, and each entry counts: treble, bass, treble, first
  // again makes three trebles.
  spScore->Add_spStaff(spFirst);
  EXPECT_EQ(spScore->Get_nStaves_ByType(QV_STAFF_TREBLE_CLEF), 3u);
  // Only one entry is taken out per call. The list goes from first, bass, third, first to bass,
  // third, first, which is why place 0 is now the bass clef and place 2 the first staff again.
  EXPECT_TRUE(spScore->Del_spStaff(spFirst));
  EXPECT_EQ(spScore->Get_spStaff(0)->Get_eStaff(), QV_STAFF_BASS_CLEF) << "the first entry goes";
  EXPECT_EQ(spScore->Get_spStaff(2), spFirst);
  // A staff the score does not hold is refused with false and the three entries stay.
  EXPECT_FALSE(spScore->Del_spStaff(boost::make_shared<QvStaff>()));
  EXPECT_EQ(spScore->Get_nItems(QV_NOTAROOT_STAFF), 3u);
}

// Resetting or reading into a score must not leave its indexes and target on staves it let go.
TEST_F(QvNotationTest, ResetAndClearForReadingForgetTheChildrenThatLeft) {
  // Both ways of emptying a score are held to the same result, each on a score of its own.
  for (const bool bReset : {true, false}) {
    const boost::shared_ptr<QvNotation> spScore = NewScore();
    spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
    // The null type accepts any staff and false forbids making one, so the target must come from
    // the guitar's two default staves.
    spScore->KeepValid_spTargetStaff(nullptr, false);
    ASSERT_TRUE(spScore->Get_spTargetStaff());
    // Held weakly, so that the test itself does not keep the staff alive. It expires only if the
    // list, the type index, the group and the target have all let go of it.
    const boost::weak_ptr<QvStaff> wpStaff = spScore->Get_spStaff(0);
    if (bReset) spScore->Reset();
    else spScore->Clear_ForIO();
    EXPECT_EQ(spScore->Get_nStaves_ByType(QV_STAFF_TREBLE_CLEF), 0u) << bReset;
    EXPECT_EQ(spScore->Get_nStaffGroups_ByInstrument(QV_INSTRUMENT_GUITAR), 0u) << bReset;
    EXPECT_FALSE(spScore->Get_spTargetStaff()) << bReset;
    EXPECT_TRUE(wpStaff.expired()) << "nothing keeps a removed staff alive";
  }
}

TEST_F(QvNotationTest, ColoursAndMetadataMarkTheScoreOnlyWhenTheyChange) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  const qvNotationColor eColor = static_cast<qvNotationColor>(3);
  // 0.1f widened to double is not 0.1 but about 0.1000000015, a difference EXPECT_DOUBLE_EQ would
  // report. The expected value therefore goes through float as well.
  EXPECT_DOUBLE_EQ(spScore->Get_kColor(eColor).m_fR, static_cast<double>(0.1f));
  spScore->Set_bModified(false);
  // Red, green and blue equal the stored ones and only alpha differs, so this setter drops the
  // whole record: the 0.5 is not stored and alpha remains 1.0.
  spScore->Set_kColor(eColor, QvColorRgba(static_cast<double>(0.1f), static_cast<double>(0.1f), static_cast<double>(0.1f), 0.5));
  EXPECT_FALSE(spScore->Get_bModified()) << "alpha alone is no change of a colour record";
  EXPECT_DOUBLE_EQ(spScore->Get_kColor(eColor).m_fA, 1.0);
  double rgba[4];
  // The array form does take a change of alpha alone. The colour is read first so that the other
  // three channels go back exactly as they were.
  spScore->Get_cColor(eColor, rgba);
  rgba[3] = 0.5;
  spScore->Set_cColor(eColor, rgba);
  EXPECT_TRUE(spScore->Get_bModified());
  EXPECT_DOUBLE_EQ(spScore->Get_kColor(eColor).m_fA, 0.5);

  spScore->Set_bModified(false);
  // Emptying a field that was never given creates no entry and is no edit.
  spScore->Set_wszMetadata(L"composer", L"");
  std::wstring wszKey, wszValue;
  EXPECT_FALSE(spScore->Get_wszMetadata(0u, wszKey, wszValue));
  EXPECT_FALSE(spScore->Get_bModified());
  spScore->Set_wszMetadata(L"title", L"Etude");
  spScore->Set_wszMetadata(L"composer", L"Anon");
  // The composer was given after the title, yet comes first, so an index into the metadata is not
  // the order of entry and shifts when a smaller key is added.
  ASSERT_TRUE(spScore->Get_wszMetadata(0u, wszKey, wszValue));
  EXPECT_EQ(wszKey, L"composer") << "pairs come in key order";
  EXPECT_TRUE(spScore->Get_bModified());
  // A field emptied is no field any more, as before it was given.
  spScore->Set_bModified(false);
  // Two fields become one. Unlike the emptying of an absent field above, this removes something
  // and so marks the score.
  spScore->Set_wszMetadata(L"composer", L"");
  EXPECT_EQ(spScore->Get_nMetadata(), 1u);
  EXPECT_FALSE(spScore->Get_wszMetadata(L"composer", wszValue));
  EXPECT_TRUE(spScore->Get_bModified());
}

TEST_F(QvNotationTest, AModifiedScoreAsksForTheBarEntriesToBeRebuilt) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  spScore->Set_bModified(false);
  // The flag is static and shared beyond this score. It starts out false here, so the true
  // expected below can only come from the change of key signature.
  const QvScopedValue scopedNeedsUpdate(QvBarEntry::s_bNeedsUpdate, false);
  spScore->Set_eKeySignature(QV_KEYSIGNATURE_G);
  EXPECT_TRUE(QvBarEntry::s_bNeedsUpdate);
}

// ---- Copies ----

TEST_F(QvNotationTest, ACopyIsAScoreOfItsOwnWithFreshIdentities) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  // The path decides what the copy is called: _Copy goes after the extension, and the copy's name
  // is the stem, score, not the Score that NewScore passes in.
  spScore->Set_wfsPath("/lessons/score.xno");
  const boost::shared_ptr<QvStaffGroup> spGroup = spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
  const boost::shared_ptr<QvStaff> spStaff = spScore->Get_spStaff(0);
  const boost::shared_ptr<QvStaff> spTab = spScore->Get_spStaff(1);
  // The links set from here on cross between children: staff to staff, note to a note of another
  // staff, chord to notes. A copy that duplicated each child alone would leave them pointing into
  // the source.
  spStaff->Set_spClone(spTab);
  const boost::shared_ptr<QvNote> spC(new QvNote(QV_NOTE_MIDDLE_C));
  const boost::shared_ptr<QvNote> spE(new QvNote(static_cast<qvNote>(64)));
  spStaff->Add_spNote(spC);
  spStaff->Add_spNote(spE);
  const boost::shared_ptr<QvNote> spTabC(new QvNote(QV_NOTE_MIDDLE_C));
  spTab->Add_spNote(spTabC);
  spC->Set_spClone(spTabC);
  const boost::shared_ptr<QvNoteGroup> spChord(new QvNoteGroup(QV_NOTEGROUP_CHORD));
  spChord->Add_spNoteRef(spC, false);
  spChord->Add_spNoteRef(spE, false);
  spStaff->Add_spNoteGroup(spChord);

  // The copy comes back as a pointer to a base class. The static cast is valid because the source
  // is a QvNotation.
  const boost::shared_ptr<QvNotation> spCopy = boost::static_pointer_cast<QvNotation>(spScore->Get_spNewCopy());
  EXPECT_EQ(spCopy->Get_wfsPath().native(), "/lessons/score.xno_Copy");
  EXPECT_EQ(spCopy->Get_wszName(), L"score");
  const boost::shared_ptr<QvStaff> spCopiedStaff = spCopy->Get_spStaff(0);
  const boost::shared_ptr<QvStaff> spCopiedTab = spCopy->Get_spStaff(1);
  const boost::shared_ptr<QvStaffGroup> spCopiedGroup = spCopy->Get_spStaffGroup(0);
  // Stops here if a child is missing, since the checks below dereference all three.
  ASSERT_TRUE(spCopiedStaff && spCopiedTab && spCopiedGroup);
  // Every reference of the copy reaches the copy's own children.
  EXPECT_EQ(spCopiedGroup->Get_spStaffRef(0), spCopiedStaff);
  EXPECT_EQ(spCopiedGroup->Get_spStaffRef(1), spCopiedTab);
  EXPECT_EQ(spCopiedStaff->Get_spStaffGroup(), spCopiedGroup);
  EXPECT_EQ(spCopiedStaff->Get_spClone(), spCopiedTab);
  // A clone link is known from both ends, so the copy has to set the way back to the source staff
  // too.
  EXPECT_EQ(spCopiedTab->Get_spCloneSource(), spCopiedStaff);
  const boost::shared_ptr<QvNoteGroup> spCopiedChord = spCopiedStaff->Get_spNoteGroup(0);
  ASSERT_TRUE(spCopiedChord);
  EXPECT_EQ(spCopiedChord->Get_spNoteRef(0), spCopiedStaff->Get_spNote(0));
  EXPECT_EQ(spCopiedChord->Get_spNoteRef(1), spCopiedStaff->Get_spNote(1));
  // The note's own link to its chord must be rebuilt as well, not only the chord's list of notes.
  EXPECT_EQ(spCopiedStaff->Get_spNote(1)->Get_spMainNoteGroup(), spCopiedChord);
  EXPECT_EQ(spCopiedStaff->Get_spNote(0)->Get_spClone(), spCopiedTab->Get_spNote(0));
  EXPECT_EQ(spCopiedStaff->Get_spParentNotation(), spCopy);
  // The source is untouched.
  EXPECT_EQ(spGroup->Get_spStaffRef(0), spStaff);
  EXPECT_EQ(spStaff->Get_spClone(), spTab);
  // Fresh version-4 uuids, so a reference reloads onto the right object.
  const std::pair<std::wstring, std::wstring> aPairs[] = {
      {spStaff->Get_wszUuid(), spCopiedStaff->Get_wszUuid()},
      {spGroup->Get_wszUuid(), spCopiedGroup->Get_wszUuid()},
      {spChord->Get_wszUuid(), spCopiedChord->Get_wszUuid()},
      {spC->Get_wszUuid(), spCopiedStaff->Get_spNote(0)->Get_wszUuid()},
  };
  // The source's uuids are checked along with the copy's: each must be a valid version 4, and the
  // two must differ.
  for (const auto& pair : aPairs) {
    EXPECT_TRUE(Get_bVersion4Uuid(pair.first)) << pair.first;
    EXPECT_TRUE(Get_bVersion4Uuid(pair.second)) << pair.second;
    EXPECT_NE(pair.first, pair.second);
  }
}

// A cursor or range that names a staff of the score names the copy's own staff in the copy.
TEST_F(QvNotationTest, ACopiedScoresCursorsRangesAndAutoNotationsAreItsOwn) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  const boost::shared_ptr<QvStaffCursor> spCursor = boost::make_shared<QvStaffCursor>();
  // Staff 1 for the cursor and staff 0 for the range, so that a copy that sent every reference to
  // the first staff would be noticed.
  spCursor->m_spStaffRef = spScore->Get_spStaff(1);
  spCursor->m_position.m_ziBar = 2;
  // This becomes cursor 0, because adding a staff group brings no cursor with it, unlike
  // Init_DefaultStaves.
  spScore->Add_spStaffCursor(spCursor);
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  spRange->m_spStaffRef = spScore->Get_spStaff(0);
  spScore->Add_spStaffRange(spRange);
  const boost::shared_ptr<QvAutoNotation> spAuto = boost::make_shared<QvAutoNotation>(QV_AUTONOTATION_PROGRESSION);
  spScore->Add_spAutoNotation(spAuto);

  const auto spCopy = boost::static_pointer_cast<QvNotation>(spScore->Get_spNewCopy());
  const boost::shared_ptr<QvStaffCursor> spCopiedCursor = spCopy->Get_spStaffCursor(0);
  const boost::shared_ptr<QvStaffRange> spCopiedRange = spCopy->Get_spStaffRange(0);
  const boost::shared_ptr<QvAutoNotation> spCopiedAuto = spCopy->Get_spAutoNotation(0);
  ASSERT_TRUE(spCopiedCursor && spCopiedRange && spCopiedAuto);
  // A reference is carried over by meaning, from the source's staff 1 to the copy's staff 1, while
  // plain values such as bar 2 and the kind are taken as they are.
  EXPECT_EQ(spCopiedCursor->m_spStaffRef, spCopy->Get_spStaff(1));
  EXPECT_EQ(spCopiedRange->m_spStaffRef, spCopy->Get_spStaff(0));
  EXPECT_EQ(spCopiedCursor->m_position.m_ziBar, 2u);
  EXPECT_EQ(spCopiedAuto->m_eKind, QV_AUTONOTATION_PROGRESSION);
  EXPECT_EQ(spCopiedCursor->Get_spParentNotation(), spCopy);
  EXPECT_EQ(spCursor->m_spStaffRef, spScore->Get_spStaff(1)) << "the source keeps its own";
  const std::pair<std::wstring, std::wstring> aPairs[] = {
      {spCursor->Get_wszUuid(), spCopiedCursor->Get_wszUuid()},
      {spRange->Get_wszUuid(), spCopiedRange->Get_wszUuid()},
      {spAuto->Get_wszUuid(), spCopiedAuto->Get_wszUuid()},
  };
  for (const auto& pair : aPairs) {
    EXPECT_TRUE(Get_bVersion4Uuid(pair.second)) << pair.second;
    EXPECT_NE(pair.first, pair.second);
  }
}

// ---- Active staff group and target staff ----

struct QvTargetStaffTest : QvNotationTest {
  // The base SetUp runs first so that the host is in place before the score is made. The three
  // staves belong to no group, and their order matters: the tests rely on the treble being first
  // and the bass tab last.
  void SetUp() override {
    QvNotationTest::SetUp();
    m_spScore = NewScore();
    m_spTreble = m_spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
    m_spGuitarTab = m_spScore->Add_spStaff(QV_STAFF_6_STRING_GUITAR_TAB);
    m_spBassTab = m_spScore->Add_spStaff(QV_STAFF_4_STRING_BASS_TAB);
    m_spScore->Set_spTargetStaff(m_spTreble);
  }
  boost::shared_ptr<QvNotation> m_spScore;
  boost::shared_ptr<QvStaff> m_spTreble, m_spGuitarTab, m_spBassTab;
};

TEST_F(QvTargetStaffTest, AskingForATabMakesTheLastTabTheTarget) {
  // The wanted type is passed by address because null has a meaning of its own: any type will do.
  const qvStaffType eTab = QV_STAFFTYPE_TAB;
  // The guitar tab also fits, but the last staff of the type wins over the first. The staff
  // returned is also stored as the target.
  EXPECT_EQ(m_spScore->KeepValid_spTargetStaff(&eTab, false), m_spBassTab);
  EXPECT_EQ(m_spScore->Get_spTargetStaff(), m_spBassTab);
  EXPECT_TRUE(m_spBassTab->Get_bTarget()) << "the library's target staff too";
}

TEST_F(QvTargetStaffTest, WithoutAStaffOfTheWantedTypeOneIsMadeOnlyWhenAsked) {
  m_spScore->Del_spStaff(m_spGuitarTab);
  m_spScore->Del_spStaff(m_spBassTab);
  const qvStaffType eTab = QV_STAFFTYPE_TAB;
  // With no tab left and making forbidden, the current target stays, although it is not of the
  // wanted type. A caller must therefore check the type of what it gets.
  EXPECT_EQ(m_spScore->KeepValid_spTargetStaff(&eTab, false), m_spTreble);
  // Now a guitar tab is made. It goes to the end of the list, place 1 after the treble, and joins
  // no staff group.
  const boost::shared_ptr<QvStaff> spMade = m_spScore->KeepValid_spTargetStaff(&eTab, true);
  ASSERT_TRUE(spMade);
  EXPECT_EQ(spMade->Get_eStaff(), QV_STAFF_6_STRING_GUITAR_TAB);
  EXPECT_EQ(m_spScore->Get_spStaff(1), spMade);
  EXPECT_FALSE(spMade->Get_spStaffGroup());

  const boost::shared_ptr<QvNotation> spEmpty = NewScore();
  // An empty score has nothing to fall back on, so null comes back and no staff is added. With
  // true a staff is made even though no type is named.
  EXPECT_FALSE(spEmpty->KeepValid_spTargetStaff(nullptr, false));
  EXPECT_EQ(spEmpty->Get_nItems(QV_NOTAROOT_STAFF), 0u);
  EXPECT_TRUE(spEmpty->KeepValid_spTargetStaff(nullptr, true));
}

// Notes entered after the target staff was deleted go to a staff the score still holds.
TEST_F(QvTargetStaffTest, ADeletedTargetStaffGivesWayToOneOfTheScore) {
  EXPECT_TRUE(m_spScore->Del_spStaff(m_spTreble));
  // Deleting the target clears it at once, but a successor is chosen only when
  // KeepValid_spTargetStaff is called.
  EXPECT_FALSE(m_spScore->Get_spTargetStaff());
  EXPECT_EQ(m_spScore->KeepValid_spTargetStaff(nullptr, false), m_spGuitarTab) << "the first staff, of the other type";
  m_spScore->Set_spTargetStaff(m_spBassTab);
  m_spScore->Del_spStaff(m_spGuitarTab);
  EXPECT_EQ(m_spScore->Get_spTargetStaff(), m_spBassTab) << "deleting another staff keeps the target";
}

TEST_F(QvNotationTest, TheTemplatesInstrumentMakesItsFirstPartActive) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
  spScore->Add_spStaffGroup(QV_INSTRUMENT_BASS, true);
  spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
  spScore->Set_ziActiveStaffGroup(2);
  // Template 3 stands for guitar. The active group 2 is a guitar part already, yet the first one
  // in the list, 0, is taken instead.
  spScore->KeepValidActiveStaffGroup(3);
  EXPECT_EQ(spScore->Get_ziActiveStaffGroup(), 0u);
  // The first staff of the active part receives the notes entered.
  EXPECT_EQ(spScore->Get_spTargetStaff(), spScore->Get_spStaffGroup(0)->Get_spStaffRef(0));

  const boost::shared_ptr<QvNotation> spKeys = NewScore();
  spKeys->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  // Template 8 stands for bass, which this score lacks, so a bass part with its default staves is
  // appended as group 1 and made active.
  spKeys->KeepValidActiveStaffGroup(8);
  ASSERT_EQ(spKeys->Get_nItems(QV_NOTAROOT_STAFFGROUP), 2u);
  EXPECT_EQ(spKeys->Get_ziActiveStaffGroup(), 1u);
  EXPECT_EQ(spKeys->Get_eActiveeStaffGroupInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(Kinds(spKeys->Get_spStaffGroup(1)), (std::vector<qvStaff>{QV_STAFF_BASS_CLEF, QV_STAFF_4_STRING_BASS_TAB}));
}

TEST_F(QvNotationTest, SwitchingToTheSameGroupRechecksTheTargetWithoutAnEdit) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  const boost::shared_ptr<QvStaffGroup> spKeys = spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  const boost::shared_ptr<QvStaff> spLoose = spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
  // Makes a staff outside every group the target, the state that the switch has to correct.
  spLoose->Set_bTarget(true);
  // Cleared after the setup, so a mark found later can only come from the switch.
  spScore->Set_bModified(false);
  spScore->Switch_ziActiveStaffGroup(0);
  EXPECT_FALSE(spScore->Get_bModified());
  EXPECT_EQ(spScore->Get_spTargetStaff(), spKeys->Get_spStaffRef(0)) << "a staff outside the active part gives way";
  // An index past the list leaves no part active and the target alone.
  spScore->Switch_ziActiveStaffGroup(5);
  // The instrument is still answered when no part is active. Keyboard is here both the score's one
  // group and the instrument of the preferred template.
  EXPECT_EQ(spScore->Get_eActiveeStaffGroupInstrument(), QV_INSTRUMENT_KEYBOARD);
  EXPECT_FALSE(spKeys->Get_bActiveStaffGroup());
}

// The guard remembers the active group itself, not its number, and looks up its place when the
// scope ends. That is why each guard has its own block, closed before the results are read.
TEST_F(QvNotationTest, TheScopeGuardFollowsTheActiveGroupOrLetsGoOfIt) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  const boost::shared_ptr<QvStaffGroup> spFirst = spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, false);
  const boost::shared_ptr<QvStaffGroup> spSecond = spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, false);
  {
    const QvScopePreserveActiveStaffGroup guard(spScore);
    // The groups go from keyboard, guitar to guitar, keyboard. The keyboard part was active at 0
    // and is found again at 1.
    spScore->Del_spStaffGroup(spFirst);
    spScore->Add_spStaffGroup(spFirst);
  }
  EXPECT_EQ(spScore->Get_ziActiveStaffGroup(), 1u);
  EXPECT_TRUE(spFirst->Get_bActiveStaffGroup());
  {
    const QvScopePreserveActiveStaffGroup guard(spScore);
    // Only the guitar part is left, so the remembered group has no place, and the active number
    // becomes 1, one past the last group. The guitar part is not made active in its stead.
    spScore->Del_spStaffGroup(spFirst);
  }
  EXPECT_EQ(spScore->Get_ziActiveStaffGroup(), 1u) << "the number of groups: none is active";
  EXPECT_FALSE(spSecond->Get_bActiveStaffGroup());
}

TEST_F(QvNotationTest, MovieTemplatesShowDiagramsAndTheOthersShowStaffGroups) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  // One score passes through all nine templates, so the flags have to be set in both directions:
  // template 6 must switch off the diagrams that template 5 switched on.
  for (int iTemplate = 0; iTemplate < 9; ++iTemplate) {
    m_spHost->m_iSlideTemplate = iTemplate;
    // An empty slide pointer is enough, since the host ignores the slide and answers with the
    // number set above.
    spScore->Set_bNotationRows_FromSlideTemplate({});
    const bool bMovie = iTemplate >= 3 && iTemplate <= 5;
    EXPECT_TRUE(spScore->m_bDrawTitles);
    EXPECT_EQ(spScore->m_bDrawDiagrams, bMovie) << iTemplate;
    EXPECT_EQ(spScore->m_bDrawStaffGroups, !bMovie) << iTemplate;
  }
}

// "populate" has nothing to fill the score from yet: it must say so rather than erase the score.
TEST_F(QvNotationTest, PopulatingIsRefusedWithAMessageAndTheScoreKept) {
  // The recorded messages are shared between tests, so earlier ones are dropped before exactly one
  // is expected.
  QvTestPanels::Clear();
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  spScore->Set_bModified(false);
  EXPECT_FALSE(spScore->PopulateNotation(QV_STAFF_TREBLE_CLEF, NewScore(), true));
  // The keyboard part's treble and bass staves are both still there, in the list and in the type
  // index.
  EXPECT_EQ(spScore->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  EXPECT_EQ(spScore->Get_nStaves_ByType(QV_STAFF_BASS_CLEF), 1u);
  EXPECT_FALSE(spScore->Get_bModified());
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

// ---- Ids ----

TEST_F(QvNotationTest, IdPathsNameTheListPlaceAndANoteThroughItsStaff) {
  const boost::shared_ptr<QvNotation> spScore = NewScore();
  spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  // Made without staves, so staff 1 remains the bass staff of the keyboard part.
  const boost::shared_ptr<QvStaffGroup> spGroup = spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, false);
  const boost::shared_ptr<QvNote> spNote(new QvNote(QV_NOTE_MIDDLE_C));
  // The note of interest is added third and set to beat 4.0 before the sort, which puts it at
  // place 2 of its staff.
  for (int zi = 0; zi < 3; ++zi) spScore->Get_spStaff(1)->Add_spNote(zi == 2 ? spNote : boost::make_shared<QvNote>());
  spNote->m_fBeat[QV_ITEMBEAT_TIME] = 4.0;
  spScore->Get_spStaff(1)->Sort_spNotes();
  // Ids are given out only after the lists are complete and sorted, since the lookups below depend
  // on them.
  spScore->UpdateChildrenIds();
  // Both kinds of item are written under the key staff: the group with 1, its place among the
  // groups, the note with 2, which matches its place after the sort. The part is appended to the
  // path passed in, and a comma is set only if that path is not empty.
  const struct {
    boost::shared_ptr<QvItem> spItem;
    std::wstring wszPath;
    std::wstring wszExpected;
  } aCases[] = {
      {spGroup, L"project=0", L"project=0,staff=1"},
      {spGroup, L"", L"staff=1"},
      {spNote, L"", L"staff=2"},
      {spNote, L"project=0", L"project=0,staff=2"},
  };
  for (const auto& c : aCases) {
    std::wstring wszPath = c.wszPath;
    EXPECT_EQ(spScore->Get_spIdOwner(c.spItem->m_id, &wszPath), c.spItem);
    EXPECT_EQ(wszPath, c.wszExpected);
  }
  // The path is optional; null asks for the owner alone.
  EXPECT_EQ(spScore->Get_spIdOwner(spGroup->m_id, nullptr), spGroup);
  std::wstring wszUntouched = L"x";
  // The search covers the children and not the score itself. When nothing is found, the path is
  // left as it was.
  EXPECT_FALSE(spScore->Get_spIdOwner(spScore->m_id, &wszUntouched));
  EXPECT_EQ(wszUntouched, L"x");
}

// ---- Load linkage ----

struct QvResolveTest : QvNotationTest {
  // The group has no staves, the chord no notes, and no clone is set. Any such link found after
  // Resolve_ForIO must therefore come from the pending uuids that a test fills in.
  void SetUp() override {
    QvNotationTest::SetUp();
    m_spScore = NewScore();
    m_spGroup = m_spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, false);
    m_spStaff = m_spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
    m_spTab = m_spScore->Add_spStaff(QV_STAFF_6_STRING_GUITAR_TAB);
    for (int zi = 0; zi < 3; ++zi) {
      // The notes get the values 60, 62 and 64 and the times 0, 1 and 2, so order in the list and
      // order in time agree.
      m_aspNotes[zi] = boost::make_shared<QvNote>(static_cast<qvNote>(60 + 2 * zi));
      m_aspNotes[zi]->m_fBeat[QV_ITEMBEAT_TIME] = zi;
      m_spStaff->Add_spNote(m_aspNotes[zi]);
    }
    m_spChord = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_CHORD);
    m_spStaff->Add_spNoteGroup(m_spChord);
  }
  boost::shared_ptr<QvNotation> m_spScore;
  boost::shared_ptr<QvStaffGroup> m_spGroup;
  boost::shared_ptr<QvStaff> m_spStaff, m_spTab;
  boost::shared_ptr<QvNote> m_aspNotes[3];
  boost::shared_ptr<QvNoteGroup> m_spChord;
};

TEST_F(QvResolveTest, NoteReferencesLinkTheNotesTheyNameAndSkipOthers) {
  // Five references, of which two name notes, given latest first. The others name a staff group,
  // nothing at all, and a uuid that no object has.
  m_spChord->m_vwszPendingNoteUuids = {m_aspNotes[2]->Get_wszUuid(), m_aspNotes[0]->Get_wszUuid(),
                                       m_spGroup->Get_wszUuid(), L"", L"0b7e7dbe-0000-4000-8000-000000000000"};
  m_spScore->Resolve_ForIO();
  ASSERT_EQ(m_spChord->Get_nNotes(), 2u);
  EXPECT_EQ(m_spChord->Get_spNoteRef(0), m_aspNotes[0]) << "kept in time order";
  EXPECT_EQ(m_spChord->Get_spNoteRef(1), m_aspNotes[2]);
  EXPECT_EQ(m_aspNotes[2]->Get_spNoteGroup(QV_NOTEGROUP_CHORD), m_spChord);
  // The list is emptied as a whole, including the references that matched no note. A clone
  // reference to an unknown uuid is treated differently and keeps its text.
  EXPECT_TRUE(m_spChord->m_vwszPendingNoteUuids.empty());
}

TEST_F(QvResolveTest, CloneReferencesLinkOnlyObjectsOfTheirClass) {
  const std::wstring wszNowhere = L"0b7e7dbe-0000-4000-8000-000000000001";
  m_spStaff->m_wszPendingCloneUuid = m_spTab->Get_wszUuid();
  // The uuid exists, but it belongs to a note, so it must not be linked as the clone of a staff.
  m_spTab->m_wszPendingCloneUuid = m_aspNotes[0]->Get_wszUuid();
  m_spGroup->m_wszPendingCloneUuid = wszNowhere;
  // Again a known uuid of the wrong class, a group where a staff is wanted.
  m_spScore->m_wszPendingTargetStaffUuid = m_spGroup->Get_wszUuid();
  m_spScore->Set_spTargetStaff({});
  // Both staves start unmarked, because linking a clone counts as a change of both ends.
  m_spStaff->Set_bModified(false);
  m_spTab->Set_bModified(false);
  m_spScore->Resolve_ForIO();
  EXPECT_EQ(m_spStaff->Get_spClone(), m_spTab);
  EXPECT_EQ(m_spTab->Get_spCloneSource(), m_spStaff);
  EXPECT_TRUE(m_spStaff->Get_bModified());
  EXPECT_TRUE(m_spTab->Get_bModified());
  // A note is no staff's clone: the reference is used up, no link made.
  EXPECT_FALSE(m_spTab->Get_spClone());
  EXPECT_TRUE(m_spTab->m_wszPendingCloneUuid.empty());
  // A uuid that names nothing keeps its text.
  EXPECT_FALSE(m_spGroup->Get_spClone());
  EXPECT_EQ(m_spGroup->m_wszPendingCloneUuid, wszNowhere);
  EXPECT_TRUE(m_spScore->m_wszPendingTargetStaffUuid.empty());
}

TEST_F(QvResolveTest, StaffReferencesAndTheTargetStaffAreLinked) {
  // The tab is named before the treble, the reverse of the score's list, and a note stands between
  // them. The group keeps the order of the references and skips the note.
  m_spGroup->m_vwszPendingStaffUuids = {m_spTab->Get_wszUuid(), m_aspNotes[0]->Get_wszUuid(), m_spStaff->Get_wszUuid()};
  m_spScore->m_wszPendingTargetStaffUuid = m_spTab->Get_wszUuid();
  m_spScore->Resolve_ForIO();
  EXPECT_EQ(Kinds(m_spGroup), (std::vector<qvStaff>{QV_STAFF_6_STRING_GUITAR_TAB, QV_STAFF_TREBLE_CLEF}));
  EXPECT_EQ(m_spTab->Get_spStaffGroup(), m_spGroup);
  EXPECT_EQ(m_spScore->Get_spTargetStaff(), m_spTab);
}

// The uuid lookup spans the whole score, so a chord of the first staff can end up holding a note
// of another staff. The tab comes later in the list, and its twin replaces the first staff's note.
TEST_F(QvResolveTest, OfTwoNotesSharingAUuidTheLaterStaffsIsReached) {
  const boost::shared_ptr<QvNote> spTwin(new QvNote(static_cast<qvNote>(40)));
  spTwin->Set_wszUuid(m_aspNotes[1]->Get_wszUuid());
  m_spTab->Add_spNote(spTwin);
  m_spChord->m_vwszPendingNoteUuids = {m_aspNotes[1]->Get_wszUuid()};
  m_spScore->Resolve_ForIO();
  ASSERT_EQ(m_spChord->Get_nNotes(), 1u);
  EXPECT_EQ(m_spChord->Get_spNoteRef(0), spTwin);
}

// ---- Links that must not keep objects alive ----

TEST_F(QvNotationTest, ClonePairsAndStaffGroupsDoNotKeepThemselvesAlive) {
  // Weak pointers outlive the block and show whether the objects died with it, as the strong ones
  // all end inside.
  boost::weak_ptr<QvStaff> wpStaff, wpTab;
  boost::weak_ptr<QvStaffGroup> wpGroup;
  boost::weak_ptr<QvNote> wpNote;
  {
    const boost::shared_ptr<QvNotation> spScore = NewScore();
    const boost::shared_ptr<QvStaffGroup> spGroup = spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
    const boost::shared_ptr<QvStaff> spStaff = spScore->Get_spStaff(0);
    const boost::shared_ptr<QvStaff> spTab = spScore->Get_spStaff(1);
    // The staves name each other as clones and the note below names itself. Were these links
    // owning, each would form a ring that shared_ptr counts never release.
    spStaff->Set_spClone(spTab);
    spTab->Set_spClone(spStaff);
    const boost::shared_ptr<QvNote> spNote(new QvNote());
    spStaff->Add_spNote(spNote);
    spNote->Set_spClone(spNote);
    // The target mark is a further link that must not own the staff.
    spStaff->Set_bTarget(true);
    wpStaff = spStaff;
    wpTab = spTab;
    wpGroup = spGroup;
    wpNote = spNote;
  }
  EXPECT_TRUE(wpStaff.expired());
  EXPECT_TRUE(wpTab.expired());
  EXPECT_TRUE(wpGroup.expired());
  EXPECT_TRUE(wpNote.expired());
}

}  // namespace

// ---- Preview ----

// The preview is the notation icon of the UI atlas, uploaded, with the icon made from it. The
// image layer installs the raster maker that shrinks the icon when it is linked in; the Bitmap
// image made here links it into this test as it is into the program.
class QvNotationPreviewTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_spLinkImages = boost::make_shared<QvImageStl>(static_cast<qvImage>(QvImageStl::kImageBitmap));
  }
  boost::shared_ptr<QvImageStl> m_spLinkImages;
};

TEST_F(QvNotationPreviewTest, ThePreviewIsTheAtlasNotationIconAndItsSmallCopy) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  boost::shared_ptr<QvGLUnit> spUnit;
  boost::shared_ptr<QvGLTexture> spNone, spIcon = boost::make_shared<QvGLTexture>();
  // With no preview texture to fill, the call returns false, even though an icon texture is given.
  EXPECT_FALSE(spScore->GenPreview(spUnit, spNone, spIcon, nullptr));
  boost::shared_ptr<QvGLTexture> spPreview = boost::make_shared<QvGLTexture>();
  ASSERT_TRUE(spPreview->InitTex(L"P", false, 256, 256, 4, QV_TEXFUNCTION_MODULATE, false, true, true, 0, 0.0f));
  ASSERT_NE(spPreview->m_nGLName, 0u);
  ASSERT_TRUE(spIcon->InitTex(L"I", true, 32, 32, 4, QV_TEXFUNCTION_MODULATE, false, false, false, 0, 0.0f));
  const boost::shared_ptr<QvGLTexture> spAtlas =
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(QV_GLTEXTUREUI_MEDIA_NOTATION);
  // Region 1 is read below, so the atlas needs at least two.
  ASSERT_TRUE(spAtlas && spAtlas->Get_nRegions() >= 2);
  ASSERT_TRUE(spScore->GenPreview(spUnit, spPreview, spIcon, nullptr));
  const boost::shared_ptr<QvGLTexRegion> spFrame = spAtlas->Get_spRegion(1);
  // The region's corner is stored as a fraction of the atlas, while GetPixelByte counts pixels
  // from 1. For instance, 0.25 of a width of 1024 is 256 pixels, so the region's first pixel is
  // 257, and x = 1 in the loop reads exactly that one.
  const unsigned x0 = static_cast<unsigned>(spFrame->m_fXMin * spAtlas->Get_nNx()) + 1;
  const unsigned y0 = static_cast<unsigned>(spFrame->m_fYMin * spAtlas->Get_nNy()) + 1;
  bool bSomeOpaque = false;
  int nDiffering = 0;
  for (unsigned y = 1; y <= 256; ++y)
    for (unsigned x = 1; x <= 256; ++x) {
      unsigned char aPreview[4], aAtlas[4];
      spPreview->GetPixelByte(x, y, &aPreview[0], &aPreview[1], &aPreview[2], &aPreview[3]);
      spAtlas->GetPixelByte(x0 + x - 1, y0 + y - 1, &aAtlas[0], &aAtlas[1], &aAtlas[2], &aAtlas[3]);
      // Each differing channel is counted, but only the first five are reported, so a wholly wrong
      // picture does not flood the log with 262144 failures.
      for (int c = 0; c < 4; ++c)
        if (aPreview[c] != aAtlas[c] && ++nDiffering <= 5) ADD_FAILURE() << x << ", " << y << " channel " << c;
      // Two blank pictures would also match, so at least one fully opaque pixel is required.
      bSomeOpaque = bSomeOpaque || aPreview[3] == 255;
    }
  EXPECT_EQ(nDiffering, 0) << "every pixel of the preview is the atlas's";
  EXPECT_TRUE(bSomeOpaque) << "the icon's artwork, not an empty frame";
  // The GL texture holds the copied pixels.
  std::vector<unsigned char> vGPU(256 * 256 * 4);
  glBindTexture(GL_TEXTURE_2D, spPreview->m_nGLName);
  // Rows of 256 pixels at 4 bytes are a multiple of the default pack alignment of 4, so the data
  // comes without padding and fills the buffer of 262144 bytes exactly.
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, vGPU.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  // Compared inside EXPECT_TRUE, so a failure does not print the contents of both buffers.
  EXPECT_TRUE(vGPU == spPreview->m_vBytes);
  unsigned char aIcon[4], aCentre[4];
  // The icon is an eighth of the preview in each direction, so pixel 16 of 32 lies where pixel 128
  // of 256 does.
  spIcon->GetPixelByte(16, 16, &aIcon[0], &aIcon[1], &aIcon[2], &aIcon[3]);
  spPreview->GetPixelByte(128, 128, &aCentre[0], &aCentre[1], &aCentre[2], &aCentre[3]);
  // Only alpha is compared, and loosely: one icon pixel covers an area of 8 by 8 preview pixels,
  // so it need not equal the single pixel at the centre.
  EXPECT_NEAR(aIcon[3], aCentre[3], 64);
}
