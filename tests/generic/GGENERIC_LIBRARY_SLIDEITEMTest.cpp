// The slide item factory: where each new song-structure item goes, what it is made with, the
// items it refuses, and the selection checks for exploding and merging.
#include <gtest/gtest.h>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_VOXLINE.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// A stand-in for the command manager over the library's own host: it records the commands and
// runs none.
class QvSlideItemCommands : public QvLibraryItemHost {
public:
  // Each call is stored as one string, command and argument joined by a colon, so a test can
  // compare the whole list at once, as in "connectoredit_no_undo:progression,0". Nothing is
  // executed, so whatever a command would have changed stays unchanged in these tests.
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vwszCommands.push_back(wszCommand + L":" + wszArgument);
    return 0;
  }
  std::vector<std::wstring> m_vwszCommands;
};

class QvSlideItemTest : public QvDocRootTest {
protected:
  // Runs after the base set-up and installs the recording host before the first project exists, so
  // commands issued while the project is built are recorded too. It leaves one slide with one
  // verse section, and makes the slide, the section and its first change the targets. Tests that
  // need a missing target clear it themselves.
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spCommands = boost::make_shared<QvSlideItemCommands>();
    m_scopedItemHost.emplace(m_spCommands);
    m_spProject = AddProject();
    m_spSlide = AddSlideEntry(m_spProject, L"Song")->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
    m_spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    // The section starts with two changes and no vox lines. The counts below build on that: one
    // added change makes three, and one added line makes one.
    m_spSection->AddDefault(0, 2, 0, false);
    m_spSlide->Add(m_spSection, false);
    m_spSection->Set_bTarget(true);
    m_spChange = m_spSection->Get_spChange(0);
    m_spChange->Set_bTarget(true);
  }
  // Held in an optional because the guard takes m_spCommands, which is only created in SetUp. It
  // lives as long as the fixture object of a single test.
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;

  // Replaces the whole selection, and an empty list just clears it. The items are selected in list
  // order, which matters: connectors are chained in that order, and the merge check reads the
  // first two. Selecting can also move the target, so a test that needs a particular target sets
  // or clears it after this call.
  static void Select(std::initializer_list<boost::shared_ptr<QvItem>> lspItems) {
    QvLibrary::UnselectAll(false, false);
    for (const boost::shared_ptr<QvItem>& spItem : lspItems) QvLibrary::SelectAfterCreation(spItem, false, false);
  }

  // A reference to the slide's live list, not a copy, so a size read after a creation already
  // includes the new section.
  QvItemVector& Sections() { return m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION]; }

  boost::shared_ptr<QvSlideItemCommands> m_spCommands;
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSection> m_spSection;
  boost::shared_ptr<QvChange> m_spChange;
};

// ---- Sections, changes and vox lines ----------------------------------------------------------------

TEST_F(QvSlideItemTest, ASectionGoesToTheTargetSlideWithItsDefaultContent) {
  // The size sets the number of changes only: size 2 gives two changes but still four vox lines,
  // as checked below.
  SetInitialSectionSize(QV_INITIALSECTIONSIZE_2);
  // A recognisable position, so that the check further down can tell if adding a section resets
  // how far the slide has played.
  m_spSlide->Set_fPlayed_In_Beats(5.5);
  const int aiValues[] = {QV_SECTION_CHORUS};
  const boost::shared_ptr<QvSection> spNew =
      boost::dynamic_pointer_cast<QvSection>(Library()->Gen_SlideItem(QV_ITEMTYPE_SECTION, aiValues, nullptr));
  ASSERT_TRUE(spNew);
  EXPECT_EQ(spNew->Get_eSection(), QV_SECTION_CHORUS);
  EXPECT_EQ(spNew->Get_nVoxLines(), 4u);
  EXPECT_EQ(spNew->Get_nChanges(), 2u);
  ASSERT_EQ(Sections().size(), 2u);
  EXPECT_EQ(Sections().back(), spNew);
  EXPECT_EQ(QvLibrary::Get_spTargetSection(), spNew);
  EXPECT_EQ(m_spSlide->Get_fPlayed_In_Beats(), 5.5);
  EXPECT_FALSE(QvSection::m_bTabFlipped);
  EXPECT_EQ(m_spCommands->m_vwszCommands, std::vector<std::wstring>{L"connectoredit_no_undo:progression,0"});

  // The count value lies one past the last kind, so it is the smallest value that is too large.
  // The refusal must leave everything as it was: still two sections and one command. The single
  // message also shows that the successful call above posted none.
  const int aiBad[] = {QV_SECTION_COUNT};
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_SECTION, aiBad, nullptr));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(Sections().size(), 2u);
  EXPECT_EQ(m_spCommands->m_vwszCommands.size(), 1u);
}

TEST_F(QvSlideItemTest, AOneChangeSectionTakesTheSlidesNextDegreeALargerOneNone) {
  // The slide holds one section, so the next degree of the progression I IV V V is IV.
  SetInitialSectionSize(QV_INITIALSECTIONSIZE_1);
  const boost::shared_ptr<QvSection> spSecond =
      boost::dynamic_pointer_cast<QvSection>(Library()->Gen_SlideItem(QV_ITEMTYPE_SECTION, nullptr, nullptr));
  ASSERT_TRUE(spSecond);
  ASSERT_EQ(spSecond->Get_nChanges(), 1u);
  EXPECT_EQ(spSecond->Get_spChange(0)->Get_eDegree(), QV_DEGREE_IV);
  // The slide now holds two sections, so the degree is taken one step further along: index 1 gave
  // IV, index 2 gives V.
  const boost::shared_ptr<QvSection> spThird =
      boost::dynamic_pointer_cast<QvSection>(Library()->Gen_SlideItem(QV_ITEMTYPE_SECTION, nullptr, nullptr));
  ASSERT_TRUE(spThird);
  EXPECT_EQ(spThird->Get_spChange(0)->Get_eDegree(), QV_DEGREE_V);

  SetInitialSectionSize(QV_INITIALSECTIONSIZE_2);
  const boost::shared_ptr<QvSection> spWide =
      boost::dynamic_pointer_cast<QvSection>(Library()->Gen_SlideItem(QV_ITEMTYPE_SECTION, nullptr, nullptr));
  ASSERT_TRUE(spWide);
  ASSERT_EQ(spWide->Get_nChanges(), 2u);
  // A default-made change serves as the reference, so the test holds whatever degree a change
  // starts with. Both changes of the wide section must match it, which shows that the progression
  // was not applied to either.
  const boost::shared_ptr<QvChange> spDefault = boost::make_shared<QvChange>();
  EXPECT_EQ(spWide->Get_spChange(0)->Get_eDegree(), spDefault->Get_eDegree());
  EXPECT_EQ(spWide->Get_spChange(1)->Get_eDegree(), spDefault->Get_eDegree());
}

TEST_F(QvSlideItemTest, ASectionBesideTheSelectedSectionIsInsertedAfterIt) {
  // A section behind the selected one makes inserting differ from appending. The order must become
  // selected, new, last; with the verse alone both would give the same result.
  const boost::shared_ptr<QvSection> spLast = boost::make_shared<QvSection>(QV_SECTION_OUTRO, 1);
  m_spSlide->Add(spLast, false);
  Select({m_spSection});
  const boost::shared_ptr<QvItem> spNew = Library()->Gen_SlideItem(QV_ITEMTYPE_SECTION, nullptr, nullptr);
  ASSERT_TRUE(spNew);
  ASSERT_EQ(Sections().size(), 3u);
  EXPECT_EQ(Sections()[1], spNew);
  EXPECT_EQ(Sections()[2], spLast);
  EXPECT_EQ(spNew->Get_spParentSlide(), m_spSlide);
}

TEST_F(QvSlideItemTest, ChangesAndVoxLinesGoToTheTargetSectionOrBesideTheSelection) {
  const boost::shared_ptr<QvItem> spChange = Library()->Gen_SlideItem(QV_ITEMTYPE_CHANGE, nullptr, nullptr);
  ASSERT_TRUE(spChange);
  EXPECT_EQ(m_spSection->Get_nChanges(), 3u);
  EXPECT_EQ(m_spSection->Get_spChange(2), spChange);

  // A text line request makes a vox line.
  const boost::shared_ptr<QvItem> spLine = Library()->Gen_SlideItem(QV_ITEMTYPE_TEXT_LINE, nullptr, nullptr);
  ASSERT_TRUE(spLine);
  EXPECT_EQ(spLine->Get_eItemType(), QV_ITEMTYPE_VOXLINE);
  EXPECT_EQ(m_spSection->Get_nVoxLines(), 1u);
  // It comes with eight default notes in each melody row.
  const boost::shared_ptr<QvVoxLine> spVoxLine = boost::dynamic_pointer_cast<QvVoxLine>(spLine);
  ASSERT_TRUE(spVoxLine);
  EXPECT_EQ(spVoxLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->size(), 8u);
  EXPECT_EQ(spVoxLine->Get_pvspTrack(QV_SECTIONTRACK_LEAD_MELODY)->size(), 8u);

  // Selecting the first change turns appending into inserting: the new change lands at index 1
  // instead of at the end, and the count goes from three to four.
  Select({m_spSection->Get_spChange(0)});
  const boost::shared_ptr<QvItem> spBeside = Library()->Gen_SlideItem(QV_ITEMTYPE_CHANGE, nullptr, nullptr);
  ASSERT_TRUE(spBeside);
  ASSERT_EQ(m_spSection->Get_nChanges(), 4u);
  EXPECT_EQ(m_spSection->Get_spChange(1), spBeside);
  EXPECT_EQ(spBeside->Get_spParentSection(), m_spSection);
}

// ---- Change children --------------------------------------------------------------------------------

TEST_F(QvSlideItemTest, AChordLandsInTheSlotOfItsInstrumentAndHandsBackTheOneItReplaced) {
  const struct {
    int eInstrument;
    qvChangeItem eSlot;
  } kCases[] = {{QV_CHORDINSTRUMENT_KEYBOARD, QV_CHANGEITEM_KEYBOARD},
                {QV_CHORDINSTRUMENT_GUITAR, QV_CHANGEITEM_GUITAR},
                {QV_CHORDINSTRUMENT_BASS, QV_CHANGEITEM_BASSCHORD}};
  for (const auto& c : kCases) {
    // Read before the creation, because the new chord overwrites the slot and the old one could no
    // longer be found there.
    const boost::shared_ptr<QvItem> spOld = m_spChange->Get_spItem(0, c.eSlot);
    // Declared inside the loop so that it starts null for each instrument; a chord handed back in
    // an earlier pass cannot satisfy the check.
    boost::shared_ptr<QvItem> spReplaced;
    const boost::shared_ptr<QvItem> spChord = Library()->Gen_SlideItem(QV_ITEMTYPE_CHORD, &c.eInstrument, &spReplaced);
    ASSERT_TRUE(spChord) << c.eInstrument;
    EXPECT_EQ(m_spChange->Get_spItem(0, c.eSlot), spChord) << c.eInstrument;
    EXPECT_EQ(spReplaced, spOld) << c.eInstrument;
  }
}

TEST_F(QvSlideItemTest, AChordWhileAChordIsSelectedStillGoesIntoTheTargetChange) {
  const boost::shared_ptr<QvChange> spOther = m_spSection->Get_spChange(1);
  // Selection and target now disagree: the selected chord sits in the second change while the
  // target becomes the first. A new change or section goes beside the selection, but a chord
  // follows the target.
  Select({spOther->Get_spItem(0, QV_CHANGEITEM_GUITAR)});
  // Selecting a chord makes its change the target; the user then picks another change.
  m_spChange->Set_bTarget(true);
  const int iGuitar = QV_CHORDINSTRUMENT_GUITAR;
  const boost::shared_ptr<QvItem> spChord = Library()->Gen_SlideItem(QV_ITEMTYPE_CHORD, &iGuitar, nullptr);
  ASSERT_TRUE(spChord);
  EXPECT_EQ(m_spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR), spChord);
  EXPECT_NE(spOther->Get_spItem(0, QV_CHANGEITEM_GUITAR), spChord);
}

TEST_F(QvSlideItemTest, ChangeChildrenWithoutATargetChangeAreRefusedWithAMessage) {
  Select({m_spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS), m_spChange->Get_spItem(0, QV_CHANGEITEM_VOX)});
  // Must come after the selection, since selecting a child can make its change the target again.
  // The assertion that follows makes sure the refusals below really come from the missing target.
  m_spChange->Set_bTarget(false);
  ASSERT_FALSE(QvLibrary::Get_spTargetChange());
  for (const qvItemType eType : {QV_ITEMTYPE_DRUMS, QV_ITEMTYPE_CHORD, QV_ITEMTYPE_MELODY}) {
    QvTestPanels::Clear();
    // Only the selected type matters: drums are selected, so drums alone reach the message.
    EXPECT_FALSE(Library()->Gen_SlideItem(eType, nullptr, nullptr)) << eType;
    EXPECT_EQ(QvTestPanels::Messages().size(), eType == QV_ITEMTYPE_DRUMS ? 1u : 0u) << eType;
  }
}

TEST_F(QvSlideItemTest, AMelodyGoesToTheTrackOfItsKind) {
  const int iLead = QV_MELODY_LEAD;
  const boost::shared_ptr<QvItem> spMelody = Library()->Gen_SlideItem(QV_ITEMTYPE_MELODY, &iLead, nullptr);
  ASSERT_TRUE(spMelody);
  EXPECT_EQ(m_spChange->Get_spItem(0, QV_CHANGEITEM_LEAD), spMelody);
  const int iBad = QV_MELODY_COUNT;
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_MELODY, &iBad, nullptr));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

// ---- Connectors ---------------------------------------------------------------------------------------

TEST_F(QvSlideItemTest, FiveSelectedItemsMakeAChainOfFourConnectors) {
  std::vector<boost::shared_ptr<QvItem>> vspEnds;
  // The order fixes the chain: keyboard to guitar, guitar to vox, vox to lead, lead to drums. With
  // drums at the end only the last pair has a rhythm item, so three connectors carry pitch and one
  // carries rhythm.
  for (const qvChangeItem eSlot :
       {QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_GUITAR, QV_CHANGEITEM_VOX, QV_CHANGEITEM_LEAD, QV_CHANGEITEM_DRUMS})
    vspEnds.push_back(m_spChange->Get_spItem(0, eSlot));
  Select({vspEnds[0], vspEnds[1], vspEnds[2], vspEnds[3], vspEnds[4]});
  const int iFromSelection = 0;
  const boost::shared_ptr<QvConnector> spLast = boost::dynamic_pointer_cast<QvConnector>(
      Library()->Gen_SlideItem(QV_ITEMTYPE_CONNECTOR, &iFromSelection, nullptr));
  ASSERT_TRUE(spLast);
  ASSERT_EQ(m_spSection->Get_nConnectors(), 4u);
  for (int zi = 0; zi < 4; ++zi) {
    const boost::shared_ptr<QvConnector> spConnector =
        boost::dynamic_pointer_cast<QvConnector>(m_spSection->Get_spConnector(zi));
    ASSERT_TRUE(spConnector);
    EXPECT_EQ(spConnector->Get_spSource(), vspEnds[zi]);
    EXPECT_EQ(spConnector->Get_spTarget(), vspEnds[zi + 1]);
    // Only the last one ends on the drums.
    EXPECT_EQ(spConnector->Get_eConnectData(), zi == 3 ? QV_CONNECTDATA_RHYTMS : QV_CONNECTDATA_PITCH);
  }
  // The factory returns a single item although it made four; that item is the end of the chain.
  EXPECT_EQ(m_spSection->Get_spConnector(3), spLast);
}

TEST_F(QvSlideItemTest, OneSelectedItemOrADragMakesNoConnector) {
  Select({m_spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR)});
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_CONNECTOR, nullptr, nullptr));
  Select({m_spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR), m_spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD)});
  // Two items are selected, enough for a connector made from the selection, so only the drag value
  // stops it here. The selection is not used as a fallback for the drag's ends.
  const int iFromDrag = 1;
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_CONNECTOR, &iFromDrag, nullptr));
  EXPECT_EQ(m_spSection->Get_nConnectors(), 0u);
}

// A drag on the flipped section's tab, from one item to another: the ends are the drag's source and
// target ids, whatever is selected; ends that are gone, or one item named twice, make nothing.
TEST_F(QvSlideItemTest, ADragBetweenTwoItemsMakesOneConnectorOfTheirKind) {
  const boost::shared_ptr<QvItem> spDrums = m_spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS);
  const boost::shared_ptr<QvItem> spGuitar = m_spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR);
  const boost::shared_ptr<QvItem> spKeyboard = m_spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  ASSERT_TRUE(spDrums && spGuitar && spKeyboard);
  const boost::shared_ptr<QvItem> spGone = boost::make_shared<QvChord>();  // in no project
  QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  ASSERT_TRUE(pDrag);
  // Drums at either end give rhythm data, whether they are source or target. In the rows that make
  // nothing, eData is a filler that is never compared.
  const struct {
    boost::shared_ptr<QvItem> spSource, spTarget;
    bool bMade;
    qvConnectData eData;
  } aCases[] = {
      {spDrums, spGuitar, true, QV_CONNECTDATA_RHYTMS},  {spGuitar, spKeyboard, true, QV_CONNECTDATA_PITCH},
      {spKeyboard, spDrums, true, QV_CONNECTDATA_RHYTMS}, {spGone, spGuitar, false, QV_CONNECTDATA_PITCH},
      {spGuitar, spGone, false, QV_CONNECTDATA_PITCH},    {spGuitar, spGuitar, false, QV_CONNECTDATA_PITCH},
  };
  // The selection names other items: a drag never reads it.
  Select({spKeyboard, spGuitar});
  const int iFromDrag = 1;
  // Connectors pile up in the same section across the cases, so the expected count grows only on
  // success and ends at three. A refused case must leave it unchanged.
  unsigned nExpected = 0;
  for (const auto& c : aCases) {
    // The ends are passed as ids, not pointers, so the factory has to look them up. The chord that
    // is in no project has an id too, but the lookup finds nothing for it.
    pDrag->m_idSource = c.spSource->m_id;
    pDrag->m_idTarget = c.spTarget->m_id;
    const boost::shared_ptr<QvConnector> spMade =
        boost::dynamic_pointer_cast<QvConnector>(Library()->Gen_SlideItem(QV_ITEMTYPE_CONNECTOR, &iFromDrag, nullptr));
    if (!c.bMade) {
      EXPECT_FALSE(spMade);
      EXPECT_EQ(m_spSection->Get_nConnectors(), nExpected);
      continue;
    }
    ASSERT_TRUE(spMade);
    ++nExpected;
    ASSERT_EQ(m_spSection->Get_nConnectors(), nExpected);
    EXPECT_EQ(m_spSection->Get_spConnector(static_cast<int>(nExpected) - 1), spMade);
    EXPECT_EQ(spMade->Get_spSource(), c.spSource);
    EXPECT_EQ(spMade->Get_spTarget(), c.spTarget);
    EXPECT_EQ(spMade->Get_eConnectData(), c.eData);
  }
  // Nothing the user has to answer: the log says why, no panel.
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  *pDrag = QvDragDropState();
}

TEST_F(QvSlideItemTest, AConnectorWithoutATargetSectionIsRefusedWithAMessage) {
  // The selection alone would be enough for one connector, so the missing target section is the
  // only reason left for the refusal.
  Select({m_spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR), m_spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD)});
  m_spSection->Set_bTarget(false);
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_CONNECTOR, nullptr, nullptr));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

// ---- Notes, cells and kinds not made here ---------------------------------------------------------

TEST_F(QvSlideItemTest, ANoteGoesToTheTargetVoxLineOrRightAfterTheSelectedNote) {
  const boost::shared_ptr<QvVoxLine> spVoxLine = boost::make_shared<QvVoxLine>();
  // Added directly rather than through the factory, which would fill the melody rows with eight
  // notes each. The tracks start empty, so the counts of one, two and three below are exact.
  m_spSection->Add(spVoxLine);
  // Without a target vox line there is nowhere to put it.
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_NOTE, nullptr, nullptr));
  spVoxLine->Set_bTarget(true);
  // The target track is static and would outlive the test, so it is changed through a scoped
  // value.
  const QvScopedValue scopedTargetSectionTrack(QvItem::m_eTargetSectionTrack, QV_SECTIONTRACK_BASS_LINE);
  const boost::shared_ptr<QvItem> spFirst = Library()->Gen_SlideItem(QV_ITEMTYPE_NOTE, nullptr, nullptr);
  ASSERT_TRUE(spFirst);
  EXPECT_EQ(spFirst->Get_eItemType(), QV_ITEMTYPE_NOTE);
  QvItemVector& vspBass = *spVoxLine->Get_pvspTrack(QV_SECTIONTRACK_BASS_LINE);
  ASSERT_EQ(vspBass.size(), 1u);
  EXPECT_EQ(vspBass[0], spFirst);
  const boost::shared_ptr<QvItem> spLast = Library()->Gen_SlideItem(QV_ITEMTYPE_NOTE, nullptr, nullptr);
  ASSERT_EQ(vspBass.size(), 2u);

  // With the first note selected the next one follows it, in the first note's list.
  Select({spFirst});
  // Points the target at another track on purpose. The new note must still join the bass list,
  // between the first and the last, which proves that the selected note's list wins over the
  // target track.
  const QvScopedValue scopedVoxMelodyTrack(QvItem::m_eTargetSectionTrack, QV_SECTIONTRACK_VOX_MELODY);
  const boost::shared_ptr<QvItem> spBeside = Library()->Gen_SlideItem(QV_ITEMTYPE_NOTE, nullptr, nullptr);
  ASSERT_TRUE(spBeside);
  ASSERT_EQ(vspBass.size(), 3u);
  EXPECT_EQ(vspBass[0], spFirst);
  EXPECT_EQ(vspBass[1], spBeside);
  EXPECT_EQ(vspBass[2], spLast);
  EXPECT_TRUE(spVoxLine->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->empty());
  // This also covers the request at the top, made without a target vox line: it was refused
  // without a message.
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvSlideItemTest, ACellGoesOnTheTargetSlidesCanvasAndNeverBesideTheSelection) {
  const int aiCell[] = {1, 7};
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  m_spSlide->Add(spCanvas, false);
  const boost::shared_ptr<QvSlideCell> spCell =
      boost::dynamic_pointer_cast<QvSlideCell>(Library()->Gen_SlideItem(QV_ITEMTYPE_CELL, aiCell, nullptr));
  ASSERT_TRUE(spCell);
  EXPECT_EQ(spCell->Get_eSlideCell(), QV_SLIDECELL_MOVIE_IMAGE);
  EXPECT_EQ(spCanvas->Get_spSlideCell(0), spCell);

  // With a cell selected, the second one is still appended to the canvas: the count becomes two
  // and the first cell keeps index 0.
  Select({spCell});
  ASSERT_TRUE(Library()->Gen_SlideItem(QV_ITEMTYPE_CELL, aiCell, nullptr));
  EXPECT_EQ(spCanvas->Get_nItems(0), 2u);
  EXPECT_EQ(spCanvas->Get_spSlideCell(0), spCell);

  QvTestPanels::Clear();
  // This value and the -1 below test both ends of the range. Each refusal posts its own message
  // and adds no cell.
  const int aiUnknown[] = {QV_SLIDECELL_COUNT, 0};
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_CELL, aiUnknown, nullptr));
  const int aiNegative[] = {-1, 0};
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_CELL, aiNegative, nullptr));
  EXPECT_EQ(QvTestPanels::Messages().size(), 2u);
  EXPECT_EQ(spCanvas->Get_nItems(0), 2u);

  m_spSlide->Set_bTarget(false);
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_CELL, aiCell, nullptr));
  // The messages were not cleared after the two refused kinds, so three means exactly one more for
  // the missing slide.
  EXPECT_EQ(QvTestPanels::Messages().size(), 3u);
}

TEST_F(QvSlideItemTest, UnknownKindsMakeNothing) {
  // An item kind that the factory does not make is refused silently, unlike a bad value for a kind
  // it does make, which posts a message.
  EXPECT_FALSE(Library()->Gen_SlideItem(QV_ITEMTYPE_PROJECT, nullptr, nullptr));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_FALSE(Library()->Gen_GeometryItem(QV_ITEMTYPE_GEOMETRY, L"Cube", m_spSection));
}

// ---- Explode and merge checks ---------------------------------------------------------------------

TEST_F(QvSlideItemTest, MergeableSelectionLooksAtTheFirstTwoItems) {
  // This section is never added to a slide, yet the check accepts it as the second item.
  const boost::shared_ptr<QvItem> spOther = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  Select({m_spSection, spOther, m_spProject});
  EXPECT_TRUE(Library()->Get_bMergeableSelection());
  EXPECT_TRUE(Library()->Gen_MergeSelection());
  // The same three items in another order: the project now comes first, so the two sections behind
  // it no longer count.
  Select({m_spProject, m_spSection, spOther});
  EXPECT_FALSE(Library()->Get_bMergeableSelection());
  Select({m_spSection});
  EXPECT_FALSE(Library()->Get_bMergeableSelection());
  EXPECT_TRUE(Library()->Gen_ExplodeSelection());
  // One selected section can be exploded, but one selected change cannot, so the item's kind
  // decides and not just the number selected.
  Select({m_spChange});
  EXPECT_FALSE(Library()->Gen_ExplodeSelection());
  Select({});
  EXPECT_FALSE(Library()->Gen_ExplodeSelection());
  EXPECT_FALSE(Library()->Gen_MergeSelection());
}

}  // namespace
