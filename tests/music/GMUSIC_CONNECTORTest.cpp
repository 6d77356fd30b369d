// Connectors: the cable's named colour from the kinds and tracks of its ends, a connection that no
// target slide shows (nothing drawn), copies, reset and assignment, the modified mark reaching the
// section, and the inspector page with its drum row and the timeline refresh after an edit.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvSYSCOLOR8.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTLINE.h"

namespace {

// Tags the item in place and hands back the same pointer, so a table row can build and place an
// item in one expression. The item is dereferenced unchecked, which is why the row with an empty
// end passes a bare null pointer and does not go through here.
boost::shared_ptr<QvItem> On(boost::shared_ptr<QvItem> spItem, qvSectionTrack eTrack) {
  spItem->m_eSectionTrack = eTrack;
  return spItem;
}

// The instrument is set before the track, and the return through On turns the chord into a plain
// QvItem pointer, the type both ends of a connector take.
boost::shared_ptr<QvItem> Chord(qvChordInstrument eInstrument, qvSectionTrack eTrack) {
  const auto spChord = boost::make_shared<QvChord>();
  spChord->Set_eChordInstrument(eInstrument);
  return On(spChord, eTrack);
}

// Records the floating-box refreshes an edit asks for.
class QvRecordingBoxHost : public QvItemHost {
public:
  // Keeps the codes in call order and drops the second argument, so a test can check both which
  // refresh was asked for and how many there were.
  void UpdateFloatingBoxes(qvUIUpdate eCode, int) override { m_viCodes.push_back(eCode); }
  int Get_eFloatingBoxWork() override { return m_eWorkBox; }
  std::vector<int> m_viCodes;
  // With 2 an accepted drum edit leads to a refresh; the page test switches this to 1 to show an
  // edit that leads to none.
  int m_eWorkBox = 2;
};

TEST(QvConnectorTest, TheCableIsColouredBySelectionThenTheKindsAndTracksOfItsEnds) {
  const qvSectionTrack kKb = QV_SECTIONTRACK_KB_CHORDS;
  struct Case {
    const char* szName;
    boost::shared_ptr<QvItem> spSource, spTarget;
    qvSysColor8 eColor;
  };
  // Several rows match more than one rule on purpose and so pin the precedence. "Change to change"
  // has its source on Vox Melody yet expects green, so the pair of kinds wins over the track. "An
  // end on Vox Melody" has its other end on Lead Melody and expects blue, not blue violet, so Vox
  // Melody is decided before Lead Melody. Reordering the rules in the connector would break these
  // rows first.
  const Case kCases[] = {
      {"change to change", On(boost::make_shared<QvChange>(), QV_SECTIONTRACK_VOX_MELODY), On(boost::make_shared<QvChange>(), kKb), QV_SYSCOLOR8_GREEN},
      {"progression to change", On(boost::make_shared<QvProgression>(), QV_SECTIONTRACK_LEAD_MELODY), On(boost::make_shared<QvChange>(), kKb), QV_SYSCOLOR8_GREEN},
      {"an end on Vox Melody", On(boost::make_shared<QvNote>(), QV_SECTIONTRACK_VOX_MELODY), On(boost::make_shared<QvChange>(), QV_SECTIONTRACK_LEAD_MELODY), QV_SYSCOLOR8_BLUE},
      {"an end on Lead Melody", On(boost::make_shared<QvNote>(), QV_SECTIONTRACK_LEAD_MELODY), On(boost::make_shared<QvChange>(), kKb), QV_SYSCOLOR8_BLUE_VIOLET},
      {"chord to change", Chord(QV_CHORDINSTRUMENT_KEYBOARD, kKb), On(boost::make_shared<QvChange>(), kKb), QV_SYSCOLOR8_BLUE},
      {"chord to keyboard chord", Chord(QV_CHORDINSTRUMENT_GUITAR, kKb), Chord(QV_CHORDINSTRUMENT_KEYBOARD, kKb), QV_SYSCOLOR8_BLUE_VIOLET},
      {"chord to bass chord", Chord(QV_CHORDINSTRUMENT_GUITAR, kKb), Chord(QV_CHORDINSTRUMENT_BASS, kKb), QV_SYSCOLOR8_BLUE_VIOLET},
      {"chord to guitar chord", Chord(QV_CHORDINSTRUMENT_KEYBOARD, kKb), Chord(QV_CHORDINSTRUMENT_GUITAR, kKb), QV_SYSCOLOR8_BLUE},
      {"chord to note", Chord(QV_CHORDINSTRUMENT_GUITAR, kKb), On(boost::make_shared<QvNote>(), QV_SECTIONTRACK_BASS_LINE), QV_SYSCOLOR8_BLUE_VIOLET},
      {"text line to note", On(boost::make_shared<QvTextLine>(), QV_SECTIONTRACK_LYRICS), On(boost::make_shared<QvNote>(), kKb), QV_SYSCOLOR8_RED},
      {"drums to text line", On(boost::make_shared<QvDrums>(), QV_SECTIONTRACK_DRUMS), On(boost::make_shared<QvTextLine>(), QV_SECTIONTRACK_DRUMS), QV_SYSCOLOR8_DARK_RED},
      {"a notation end", On(boost::make_shared<QvNotation>(), kKb), On(boost::make_shared<QvNote>(), kKb), QV_SYSCOLOR8_DARK_GRAY},
      {"an empty end", On(boost::make_shared<QvNote>(), kKb), boost::shared_ptr<QvItem>(), QV_SYSCOLOR8_DARK_GRAY},
  };
  for (const Case& c : kCases) {
    // Each case gets its own connector because the selected mark set below stays on; the plain
    // colour has to be read before it. White must then replace every colour in the table, dark
    // gray for an empty end included.
    QvConnector connector(c.spSource, c.spTarget, QV_CONNECTDATA_PITCH);
    EXPECT_EQ(connector.Get_eSysColorFromTarget(), c.eColor) << c.szName;
    connector.m_bSelected = true;
    EXPECT_EQ(connector.Get_eSysColorFromTarget(), QV_SYSCOLOR8_WHITE) << c.szName << ", selected";
  }
  // The chord row is decided per request, after other chord connections were coloured.
  const boost::shared_ptr<QvItem> spSource = Chord(QV_CHORDINSTRUMENT_GUITAR, kKb);
  const boost::shared_ptr<QvItem> spTarget = Chord(QV_CHORDINSTRUMENT_GUITAR, kKb);
  QvConnector connector(spSource, spTarget, QV_CONNECTDATA_PITCH);
  EXPECT_EQ(connector.Get_eSysColorFromTarget(), QV_SYSCOLOR8_BLUE);
  // The connector holds the same chord object, so changing the instrument after construction must
  // show in the next request: guitar gives blue, bass then gives blue violet. A colour cached at
  // construction or at the first call would fail here.
  spTarget->Set_eChordInstrument(QV_CHORDINSTRUMENT_BASS);
  EXPECT_EQ(connector.Get_eSysColorFromTarget(), QV_SYSCOLOR8_BLUE_VIOLET);
}

TEST(QvConnectorTest, WithoutATargetSlideNothingIsShownOrDrawn) {
  const boost::shared_ptr<QvItem> spSource = boost::make_shared<QvChange>();
  const boost::shared_ptr<QvItem> spTarget = boost::make_shared<QvChange>();
  // Both ends exist here, so it is the lack of a slide that hides the cable; the second connector
  // covers the null target, which must be tolerated by both calls.
  QvConnector connector(spSource, spTarget, QV_CONNECTDATA_BOTH);
  EXPECT_FALSE(connector.Get_bVisibleConnection());
  EXPECT_FALSE(connector.Draw_GL(1.0f, false));
  QvConnector open(spSource, boost::shared_ptr<QvItem>(), QV_CONNECTDATA_PITCH);
  EXPECT_FALSE(open.Get_bVisibleConnection());
  EXPECT_FALSE(open.Draw_GL(1.0f, true));
}

TEST(QvConnectorTest, CopiesResetAndAssignmentKeepWhatTheSectionGave) {
  // The flag is static, shared by all items, and is on before the Set_bModified calls below. The
  // named local lasts until the test ends.
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  const boost::shared_ptr<QvItem> spSource = boost::make_shared<QvChange>();
  const boost::shared_ptr<QvItem> spTarget = boost::make_shared<QvNote>();
  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  QvConnector fresh;
  EXPECT_TRUE(fresh.Get_bActive());
  EXPECT_EQ(fresh.Get_eConnectData(), QV_CONNECTDATA_PITCH);
  EXPECT_EQ(fresh.m_nDrumsTrack, QV_PATTERNTRACK_KICK_DRUM);
  EXPECT_EQ(fresh.Get_eDegree(), QV_DEGREE_UNASSIGNED);

  // Connect data and degree are given values other than the defaults checked above, so a copy or
  // reset that skips one of them can be told apart from one that handles it.
  const auto spConnector = boost::make_shared<QvConnector>(spSource, spTarget, QV_CONNECTDATA_RHYTMS);
  spConnector->Set_spParentSection(spSection);
  spConnector->Set_eCachedDegree(QV_DEGREE_IV);
  spConnector->m_nDrumsTrack = 3;
  const auto spCopy = boost::dynamic_pointer_cast<QvConnector>(spConnector->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  // The ends are compared as pointers: a copy refers to the same two items and does not clone
  // them.
  EXPECT_EQ(spCopy->Get_spSource(), spSource);
  EXPECT_EQ(spCopy->Get_spTarget(), spTarget);
  EXPECT_EQ(spCopy->Get_eConnectData(), QV_CONNECTDATA_RHYTMS);
  EXPECT_EQ(spCopy->m_nDrumsTrack, 3);
  // Degree and parent section belong to the connector's place in a section, so a copy starts
  // without them, and it gets an id of its own.
  EXPECT_EQ(spCopy->Get_eDegree(), QV_DEGREE_UNASSIGNED);
  EXPECT_FALSE(spCopy->Get_spParentSection());
  EXPECT_NE(spCopy->m_id, spConnector->m_id);

  // True does not mean that anything was taken over: a note is accepted and ignored, and false is
  // the answer to an empty pointer.
  EXPECT_TRUE(spCopy->Assign(boost::make_shared<QvNote>()));
  EXPECT_EQ(spCopy->Get_spTarget(), spTarget) << "another item type changes nothing";
  EXPECT_FALSE(spCopy->Assign(boost::shared_ptr<QvItem>()));

  // A mark reaches the section; clearing does not.
  spSection->m_bModified = false;
  spConnector->Set_bModified(true);
  EXPECT_TRUE(spSection->m_bModified);
  // The section's mark is cleared by hand so that the next call alone could set it again.
  spSection->m_bModified = false;
  spConnector->Set_bModified(false);
  EXPECT_FALSE(spSection->m_bModified);
  EXPECT_FALSE(spConnector->Get_bParentSelected());
  spSection->m_bSelected = true;
  EXPECT_TRUE(spConnector->Get_bParentSelected());

  // Reset lets go of the ends and the section but keeps degree IV, unlike a copy, which comes out
  // unassigned.
  spConnector->Reset();
  EXPECT_EQ(spConnector->Get_eDegree(), QV_DEGREE_IV) << "the degree is the chain's, not the reset's";
  EXPECT_FALSE(spConnector->Get_spSource());
  EXPECT_FALSE(spConnector->Get_spParentSection());
  EXPECT_EQ(spConnector->Get_eConnectData(), QV_CONNECTDATA_PITCH);
  EXPECT_EQ(spConnector->m_nDrumsTrack, QV_PATTERNTRACK_KICK_DRUM);
}

TEST(QvConnectorTest, ThePageShowsTheEndsAndTheDrumRowOfARhythmConnection) {
  const auto spHost = boost::make_shared<QvRecordingBoxHost>();
  // The recording host has to be installed before the edits below, since they ask the current host
  // for the work box and the refresh.
  const QvScopedHost<QvItemHost> scopedHost(spHost);
  const auto spChange = boost::make_shared<QvChange>();
  // Rhythm data brings up the drum row, and the missing target lets the same page show how an
  // empty end reads.
  QvConnector connector(spChange, boost::shared_ptr<QvItem>(), QV_CONNECTDATA_RHYTMS);
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(connector.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Connector");
  // Entry 1 describes the source as type name, " = " and item name; entry 3 does the same job for
  // the target and falls back to "Undefined".
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, QvItem::Get_wszItemType(QV_ITEMTYPE_CHANGE) + L" = " + spChange->Get_wszName());
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"Undefined");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_vwszPopupEntries, (std::vector<std::wstring>{L"Pitch", L"Rhytms", L"Both"}));
  const boost::shared_ptr<QvInspectorEntry> spLabel = spSheet->GetInspectorPageEntry(0, 8);
  const boost::shared_ptr<QvInspectorEntry> spDrums = spSheet->GetInspectorPageEntry(0, 9);
  ASSERT_TRUE(spLabel && spDrums);
  EXPECT_EQ(spLabel->m_wszLabel, L"Drum Tk:");
  EXPECT_EQ(spLabel->m_nCols, 4);
  EXPECT_EQ(spDrums->m_nCols, 3);
  EXPECT_EQ(spDrums->m_vwszPopupEntries.size(), 12u);
  // The popup index is the drum track itself, with no offset, so choosing index 2 below stores 2.
  EXPECT_EQ(spDrums->m_i, QV_PATTERNTRACK_KICK_DRUM);

  auto spEdit = boost::make_shared<QvInspectorEntry>();
  // An edit is matched by entry number, not by being the object on the sheet, so a fresh entry
  // carrying 9 and a value is enough.
  spEdit->m_ziEntry = 9;
  spEdit->m_i = 2;
  EXPECT_TRUE(connector.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag,
                                                QvItem::kReplayedEdit));
  EXPECT_EQ(connector.m_nDrumsTrack, 2);
  EXPECT_EQ(spHost->m_viCodes, std::vector<int>{11}) << "the timeline recomputes the connectors";
  // The popup has twelve rows, so 99 lies outside it. The call still returns true, the track stays
  // 2, and no refresh is requested: the work box is still 2 here, yet the count checked further
  // down remains 1.
  spEdit->m_i = 99;
  EXPECT_TRUE(connector.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag,
                                                QvItem::kReplayedEdit));
  EXPECT_EQ(connector.m_nDrumsTrack, 2) << "a row outside the twelve is refused";
  // Entry 5 is the active switch, where 0 turns the connector off. The edit must take effect even
  // though work box 1 suppresses the refresh.
  spEdit->m_ziEntry = 5;
  spEdit->m_i = 0;
  spHost->m_eWorkBox = 1;
  EXPECT_TRUE(connector.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                                QvItem::kReplayedEdit));
  EXPECT_FALSE(connector.Get_bActive());
  EXPECT_EQ(spHost->m_viCodes.size(), 1u) << "no timeline on show, no refresh";
  // Entry 1 shows the source; an edit sent to it is still answered with true.
  spEdit->m_ziEntry = 1;
  EXPECT_TRUE(connector.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                                QvItem::kReplayedEdit));

  // A pitch connection's page has no drum row.
  QvConnector pitch;
  const auto spPitchSheet = boost::make_shared<QvInspectorSheet>();
  // The second argument picks the title for several connectors. This one is default built, so the
  // page must also cope with both ends empty.
  ASSERT_TRUE(pitch.UpdateInspectorSheet(spPitchSheet, true));
  EXPECT_EQ(spPitchSheet->m_wszTitle, L"Multiple Connectors");
  // Asking for an entry the page lacks yields an empty pointer, which is how the absent row is
  // detected.
  EXPECT_FALSE(spPitchSheet->GetInspectorPageEntry(0, 9));
  EXPECT_EQ(spPitchSheet->GetInspectorPageEntry(0, 5)->m_i, 1);
}

}  // namespace
