// Connector chains of a section: degrees carried from notes into a change, from a change into its
// chord's notes, and from a progression across changes; links, circles and copies.
#include "music/GMUSIC_SECTION.h"

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_VOXLINE.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
// A stand-in for the document root's host, answering for connectors only: these tests isolate
// the song structure from the library above it.
class ConnectorHost : public QvItemHost {
public:
  // A null connector counts as inactive: the short circuit answers before the pointer is followed.
  bool Get_bConnectorActive(const boost::shared_ptr<QvConnector>& spConnector) override {
    return spConnector && spConnector->Get_bActive();
  }
  // Each connector stands as its own item here, so no lookup by id or through a library takes
  // part, and a null connector gives a null item.
  boost::shared_ptr<QvItem> Get_spConnectorItem(const boost::shared_ptr<QvConnector>& spConnector) override {
    return spConnector;
  }
};

// A note of a melody, as far as chains read it: its degree, and what it was last given.
class TestNote : public QvItem {
public:
  // The base is told it is a note, the item type by which this class passes for one in a chain.
  explicit TestNote(qvDegree eDegree) : QvItem(QV_ITEMTYPE_NOTE), m_eDegree(eDegree) {}
  // The copy takes the degree alone; its count of applied changes starts again at zero.
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::shared_ptr<QvItem>(new TestNote(m_eDegree)); }
  // Reports success without copying anything, so a note's degree is whatever its constructor was
  // given.
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  qvDegree Get_eDegree() override { return m_eDegree; }
  // Counts the calls instead of changing the note, which lets a test tell one application from
  // none or from several.
  void Apply_eChangeHandling() override { ++m_nApplied; }
  qvDegree m_eDegree;
  int m_nApplied = 0;
};

// Builds the small sections the tests work on and keeps a connector host in place while they run.
// GoogleTest makes a new fixture for each test, so no section or host passes from one test to the
// next.
class SectionConnectorsTest : public ::testing::Test {
protected:
  // Runs before the test body, so the host is already there when the first connector is added or
  // updated.
  void SetUp() override { m_scopedItemHost.emplace(boost::shared_ptr<QvItemHost>(new ConnectorHost())); }
  // Optional because the scoped host is made in SetUp and not together with the fixture; it ends
  // when the fixture is destroyed, after the test body has released its own locals.
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;

  // Makes a section with nChanges changes, reachable as Get_spChange(0) to Get_spChange(nChanges -
  // 1). Key-independent handling is set on each before it is added, so the tests can expect a
  // carried degree to turn into a root in the section's key.
  boost::shared_ptr<QvSection> Section(unsigned nChanges) {
    boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
    for (unsigned zi = 0; zi < nChanges; ++zi) {
      boost::shared_ptr<QvChange> spChange(new QvChange());
      spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
      spSection->Add(spChange);
    }
    return spSection;
  }
  // Adds the connector to the section and hands it back, so that a test can read what it carried.
  // Nothing is carried yet at this point: links and degrees are only checked after
  // UpdateConnectors.
  static boost::shared_ptr<QvConnector> Connect(const boost::shared_ptr<QvSection>& spSection,
                                                const boost::shared_ptr<QvItem>& spFrom,
                                                const boost::shared_ptr<QvItem>& spTo, bool bActive = true) {
    boost::shared_ptr<QvConnector> spConnector(new QvConnector(spFrom, spTo, bActive));
    spSection->Add(spConnector);
    return spConnector;
  }
  // Meaningful after UpdateConnectors, which fills the cached degree; a connector that took no
  // part in a chain reads as unassigned.
  static qvDegree Carried(const boost::shared_ptr<QvConnector>& sp) { return sp->Get_eCachedDegree(); }
};
}  // namespace

// The source flag is set by hand to play a leftover from an earlier pass. An update that finds no
// connectors must still clear it and report success, otherwise a change would go on looking
// connected after its last connector was gone.
TEST_F(SectionConnectorsTest, WithoutConnectorsEveryLinkIsCleared) {
  boost::shared_ptr<QvSection> spSection = Section(2);
  spSection->Get_spChange(0)->m_bConnectorSource = true;
  EXPECT_TRUE(spSection->UpdateConnectors());
  EXPECT_FALSE(spSection->Get_spChange(0)->m_bConnectorSource);
  EXPECT_FALSE(spSection->Get_spChange(0)->Links().m_spNextConnected);
}

// The notes are linked to one another and only the last one leads into the change, so the whole
// chain has to be read to find the chord. For V, VII, II the last connector starts at a note of
// degree II but must carry V, the root of G B D. Repeated notes give their own degree, and
// unassigned ones give none.
TEST_F(SectionConnectorsTest, NotesOfATriadDriveTheChangeToItsRootDegree) {
  struct Case {
    std::vector<qvDegree> notes;
    qvDegree expected;
  } const aCases[] = {
      {{QV_DEGREE_I, QV_DEGREE_III, QV_DEGREE_V}, QV_DEGREE_I},         // C E G in C: C
      {{QV_DEGREE_II, QV_DEGREE_IV, QV_DEGREE_VI}, QV_DEGREE_II},       // D F A: Dm
      {{QV_DEGREE_V, QV_DEGREE_VII, QV_DEGREE_II}, QV_DEGREE_V},        // G B D: G
      {{QV_DEGREE_I, QV_DEGREE_I, QV_DEGREE_I}, QV_DEGREE_I},
      {{QV_DEGREE_UNASSIGNED, QV_DEGREE_UNASSIGNED}, QV_DEGREE_UNASSIGNED},
  };
  for (const Case& c : aCases) {
    boost::shared_ptr<QvSection> spSection = Section(1);
    std::vector<boost::shared_ptr<QvItem>> vspNotes;
    for (qvDegree e : c.notes) vspNotes.push_back(boost::shared_ptr<QvItem>(new TestNote(e)));
    // Links neighbours only: three notes make two connectors. Writing zi + 1 < size, not zi < size
    // - 1, keeps the unsigned count from wrapping if a case had no notes.
    for (std::size_t zi = 0; zi + 1 < vspNotes.size(); ++zi) Connect(spSection, vspNotes[zi], vspNotes[zi + 1]);
    const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(0);
    // The connector that closes the chain is the one kept, since it holds the degree found from
    // all the notes before it.
    const boost::shared_ptr<QvConnector> spInto = Connect(spSection, vspNotes.back(), spChange);
    ASSERT_TRUE(spSection->UpdateConnectors());
    EXPECT_EQ(Carried(spInto), c.expected);
    EXPECT_EQ(spChange->Get_eCachedDegree(), c.expected);
    // Notes are numbered in semitones from C, so degree V in the section's starting key of C is 7,
    // a G.
    if (c.expected == QV_DEGREE_V) {
      EXPECT_EQ(spChange->Get_eNote(), 7);
    }
  }
}

// The chain runs from the change through five notes, one after the other, and each connector hands
// over the next chord tone. A triad has three, so the fourth and fifth notes start again: position
// 3 gives IV and position 4 gives VI. Degrees are counted in the section's key of G and not from
// the chord's root, which is why the G of C E G is I.
TEST_F(SectionConnectorsTest, AChangeHandsItsChordTonesToTheNotesInTurn) {
  boost::shared_ptr<QvSection> spSection = Section(1);
  spSection->Set_eKey(QV_TONIC_G, false);
  const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(0);
  spChange->Set_eDegree(QV_DEGREE_IV);  // C major in G: C E G, degrees IV VI I
  boost::shared_ptr<QvItem> spPrevious = spChange;
  std::vector<boost::shared_ptr<QvConnector>> vspInto;
  std::vector<boost::shared_ptr<QvItem>> vspItems;
  for (int zi = 0; zi < 5; ++zi) {
    boost::shared_ptr<QvItem> spNote(new TestNote(QV_DEGREE_UNASSIGNED));
    vspInto.push_back(Connect(spSection, spPrevious, spNote));
    vspItems.push_back(spNote);
    spPrevious = spNote;
  }
  ASSERT_TRUE(spSection->UpdateConnectors());
  const qvDegree aeExpected[5] = {QV_DEGREE_IV, QV_DEGREE_VI, QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_VI};
  for (int zi = 0; zi < 5; ++zi) EXPECT_EQ(Carried(vspInto[zi]), aeExpected[zi]) << zi;
  // One update applies the change handling to a note once; a second call would show here as 2.
  EXPECT_EQ(static_cast<TestNote&>(*vspItems[0]).m_nApplied, 1);
}

TEST_F(SectionConnectorsTest, AChangeWithoutDegreeGivesItsNotesNothing) {
  boost::shared_ptr<QvSection> spSection = Section(1);
  boost::shared_ptr<QvItem> spA(new TestNote(QV_DEGREE_I)), spB(new TestNote(QV_DEGREE_I));
  const boost::shared_ptr<QvConnector> sp1 = Connect(spSection, spSection->Get_spChange(0), spA);
  const boost::shared_ptr<QvConnector> sp2 = Connect(spSection, spA, spB);
  EXPECT_TRUE(spSection->UpdateConnectors());
  EXPECT_EQ(Carried(sp1), QV_DEGREE_UNASSIGNED);
  EXPECT_EQ(Carried(sp2), QV_DEGREE_UNASSIGNED);
}

// Four steps are laid over six changes, so the progression starts again at the fifth. Backwards is
// the forward layout mirrored over the changes, not the steps read from V: 1 6 4 5 1 6 becomes 6 1
// 5 4 6 1, so the first change gets vi and the last one I.
TEST_F(SectionConnectorsTest, AProgressionIsLaidOverTheChangesInOrderOrBackwards) {
  for (int iSign : {0, 1}) {
    boost::shared_ptr<QvSection> spSection = Section(6);
    // Major Minor 9: I - vi - IV - V.
    spSection->Get_spProgression()->Set_eChordProgression(static_cast<qvChordProgression>(9), false);
    spSection->Get_spProgression()->Set_eStepSign(static_cast<qvStepSign>(iSign));
    boost::shared_ptr<QvItem> spPrevious = spSection->Get_spProgression();
    for (int zi = 0; zi < 6; ++zi) {
      // Each change is linked from the one before, and only the first from the progression, so the
      // steps must be passed along the chain.
      Connect(spSection, spPrevious, spSection->Get_spChange(zi));
      spPrevious = spSection->Get_spChange(zi);
    }
    ASSERT_TRUE(spSection->UpdateConnectors());
    const int aiForward[6] = {1, 6, 4, 5, 1, 6};
    const int aiBackward[6] = {6, 1, 5, 4, 6, 1};
    const int aiRoots[8] = {0, 0, 2, 4, 5, 7, 9, 11};
    for (int zi = 0; zi < 6; ++zi) {
      const int iDegree = iSign == 0 ? aiForward[zi] : aiBackward[zi];
      EXPECT_EQ(spSection->Get_spChange(zi)->Get_eCachedDegree(), iDegree) << iSign << " " << zi;
      EXPECT_EQ(spSection->Get_spChange(zi)->Get_eNote(), aiRoots[iDegree]);
    }
  }
}

// A user progression with no steps set is a valid source with nothing to give: the update succeeds
// and the connector between the changes stays unassigned.
TEST_F(SectionConnectorsTest, AProgressionWithoutDegreesDrivesNothing) {
  boost::shared_ptr<QvSection> spSection = Section(2);
  spSection->Get_spProgression()->Set_eChordProgression(QV_CHORDPROGRESSION_USER, false);
  Connect(spSection, spSection->Get_spProgression(), spSection->Get_spChange(0));
  const boost::shared_ptr<QvConnector> spInto = Connect(spSection, spSection->Get_spChange(0), spSection->Get_spChange(1));
  EXPECT_TRUE(spSection->UpdateConnectors());
  EXPECT_EQ(Carried(spInto), QV_DEGREE_UNASSIGNED);
}

TEST_F(SectionConnectorsTest, AUserProgressionLaysItsOwnStepsOverTheChanges) {
  boost::shared_ptr<QvSection> spSection = Section(3);
  spSection->Set_eKey(QV_TONIC_F, false);
  // Edited from Major Minor 4 (I - IV - V) into ii - V.
  const boost::shared_ptr<QvProgression> spProgression = spSection->Get_spProgression();
  spProgression->Set_eChordProgression(static_cast<qvChordProgression>(4), true);
  // Steps are numbered from 1. Unassigning the third shortens the cycle to two, so the third
  // change wraps round to ii and isn't left without a degree.
  spProgression->Set_eStepDegree(1, QV_DEGREE_II);
  spProgression->Set_eStepDegree(2, QV_DEGREE_V);
  spProgression->Set_eStepDegree(3, QV_DEGREE_UNASSIGNED);
  // Editing the steps has turned the numbered progression into the user one; the rest of the test
  // depends on that.
  ASSERT_EQ(spProgression->Get_eChordProgression(), QV_CHORDPROGRESSION_USER);
  boost::shared_ptr<QvItem> spPrevious = spProgression;
  for (int zi = 0; zi < 3; ++zi) {
    Connect(spSection, spPrevious, spSection->Get_spChange(zi));
    spPrevious = spSection->Get_spChange(zi);
  }
  ASSERT_TRUE(spSection->UpdateConnectors());
  // In F: Gm, C, then Gm again.
  const int aiDegrees[3] = {2, 5, 2}, aiRoots[3] = {7, 0, 7};
  for (int zi = 0; zi < 3; ++zi) {
    EXPECT_EQ(spSection->Get_spChange(zi)->Get_eCachedDegree(), aiDegrees[zi]) << zi;
    EXPECT_EQ(spSection->Get_spChange(zi)->Get_eNote(), aiRoots[zi]) << zi;
  }
  // The chord's kind follows the degree as well as its root: ii of a major key is minor.
  EXPECT_EQ(spSection->Get_spChange(0)->Get_eChord(), QV_CHORD_MINOR);
}

// A chain of just two changes hands the degree over as it is: VI in C arrives as VI, with A, 9
// semitones above C, as the root. The first change is then marked as a source.
TEST_F(SectionConnectorsTest, APairCarriesTheSourceDegree) {
  boost::shared_ptr<QvSection> spSection = Section(2);
  spSection->Get_spChange(0)->Set_eDegree(QV_DEGREE_VI);
  const boost::shared_ptr<QvConnector> spInto = Connect(spSection, spSection->Get_spChange(0), spSection->Get_spChange(1));
  ASSERT_TRUE(spSection->UpdateConnectors());
  EXPECT_EQ(Carried(spInto), QV_DEGREE_VI);
  EXPECT_EQ(spSection->Get_spChange(1)->Get_eNote(), 9);
  EXPECT_TRUE(spSection->Get_spChange(0)->m_bConnectorSource);
}

TEST_F(SectionConnectorsTest, InactiveConnectorsLinkNothingAndCirclesStop) {
  boost::shared_ptr<QvSection> spSection = Section(3);
  spSection->Get_spChange(0)->Set_eDegree(QV_DEGREE_II);
  const boost::shared_ptr<QvConnector> spOff =
      Connect(spSection, spSection->Get_spChange(0), spSection->Get_spChange(1), false);
  ASSERT_TRUE(spSection->UpdateConnectors());
  EXPECT_FALSE(spSection->Get_spChange(1)->Links().m_spConnector);
  EXPECT_EQ(Carried(spOff), QV_DEGREE_UNASSIGNED);

  // Switching the same connector on and adding two more closes the circle 0, 1, 2 and back to 0,
  // so following the links never meets an end of its own.
  spOff->Set_bActive(true);
  Connect(spSection, spSection->Get_spChange(1), spSection->Get_spChange(2));
  Connect(spSection, spSection->Get_spChange(2), spSection->Get_spChange(0));
  EXPECT_TRUE(spSection->UpdateConnectors());  // the walk ends at its limit
  // Changes that owned one another round the circle would outlive their section. The weak pointer
  // shows that none does, even though spOff, which starts at this change, is still held here.
  boost::weak_ptr<QvItem> wpChange = spSection->Get_spChange(0);
  spSection.reset();
  EXPECT_TRUE(wpChange.expired());
}

// The case depends on the kinds of the items and on the length: a note and a change are a pair in
// either order, and it takes a second note to make a notes case. A progression at the start
// decides even for two items, while three changes in a row match no case. One object may stand in
// several places, as only its kind counts.
TEST_F(SectionConnectorsTest, CaseOfAChainFollowsItsEnds) {
  boost::shared_ptr<QvItem> spNote(new TestNote(QV_DEGREE_I)), spChange(new QvChange()),
      spProgression(new QvProgression());
  EXPECT_EQ(QvSection::Get_eConnectCase({spNote, spChange}), CONNECT_PAIR);
  EXPECT_EQ(QvSection::Get_eConnectCase({spChange, spNote}), CONNECT_PAIR);
  EXPECT_EQ(QvSection::Get_eConnectCase({spNote, spNote, spChange}), CONNECT_NOTES_CHANGE);
  EXPECT_EQ(QvSection::Get_eConnectCase({spChange, spNote, spNote}), CONNECT_CHANGE_NOTES);
  EXPECT_EQ(QvSection::Get_eConnectCase({spProgression, spChange}), CONNECT_PROGRESSION_CHANGES);
  EXPECT_EQ(QvSection::Get_eConnectCase({spChange, spChange, spChange}), CONNECT_NONE);
}

// The connector starts at an item inside change 0 and ends at change 2, so both a nested and a
// direct child must be found again in the copy. Ends still aimed at the original would fail the
// comparisons, which are by pointer.
TEST_F(SectionConnectorsTest, ACopyReaimsItsConnectorsAtItsOwnItems) {
  boost::shared_ptr<QvSection> spSection = Section(3);
  Connect(spSection, spSection->Get_spChange(0)->Get_spItem(0, 3), spSection->Get_spChange(2));
  const boost::shared_ptr<QvSection> spCopy = boost::static_pointer_cast<QvSection>(spSection->Get_spNewCopy());
  spCopy->UpdateChildrenIds();
  const boost::shared_ptr<QvConnector> spConnector = boost::dynamic_pointer_cast<QvConnector>(spCopy->Get_spConnector(0));
  ASSERT_TRUE(spConnector);
  EXPECT_EQ(spConnector->Get_spSource(), spCopy->Get_spChange(0)->Get_spItem(0, 3));
  EXPECT_EQ(spConnector->Get_spTarget(), spCopy->Get_spChange(2));
}

TEST_F(SectionConnectorsTest, ACopyReaimsAConnectorFromAVoxLineMelody) {
  boost::shared_ptr<QvSection> spSection = Section(3);
  boost::shared_ptr<QvVoxLine> spLine(new QvVoxLine());
  spLine->Add(QV_SECTIONTRACK_VOX_MELODY, boost::shared_ptr<QvItem>(new QvMelody(L"m", QV_MELODY_VOX,
                                                                                  QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT)));
  spSection->Add(spLine);
  Connect(spSection, (*spLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY))[0], spSection->Get_spChange(2));
  const boost::shared_ptr<QvSection> spCopy = boost::static_pointer_cast<QvSection>(spSection->Get_spNewCopy());
  spCopy->UpdateChildrenIds();
  const boost::shared_ptr<QvConnector> spConnector = boost::dynamic_pointer_cast<QvConnector>(spCopy->Get_spConnector(0));
  ASSERT_TRUE(spConnector);
  EXPECT_EQ(spConnector->Get_spSource(), spCopy->Get_spEncodedId(L"voxline=0,generator=1,zindex=0"));
  EXPECT_NE(spConnector->Get_spSource(), (*spLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY))[0]);
  EXPECT_EQ(spConnector->Get_spTarget(), spCopy->Get_spChange(2));
}
