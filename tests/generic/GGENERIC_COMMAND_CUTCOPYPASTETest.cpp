// Copy, cut and paste: what reaches the two clipboards, where pasted copies land (a table of
// placements), text pasted into text items with its undo, and a cut that refuses what delete refuses.
#include "GGENERIC_EditCommandFixture.h"

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_CUTCOPYPASTE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_UTILS.h"

namespace fs = std::filesystem;

namespace {

// The item clipboard and the pasteboard text are reached through static calls and outlive a test,
// so both are put in a known state before each test. Otherwise a paste could pick up what an
// earlier test copied.
class QvCutCopyPasteTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    QvOSDependent::OSClipBoard_Reset();
    QvOSDependent::OSClipBoard_Set_pText(L"");
  }
  void TearDown() override {
    // The clipboard holds shared pointers to items of the test, so it is reset before the base
    // fixture is taken down.
    QvOSDependent::OSClipBoard_Reset();
    QvEditCommandTest::TearDown();
  }

  // Sections until the slide holds n of them.
  void FillSections(unsigned n) {
    // The list is read again on each pass, so the helper only adds: with two sections and n = 5 it
    // makes three, and with five or more already there it makes none.
    while (Sections().size() < n) {
      const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
      spSection->AddDefault(1, 1, 0, false);
      m_spSlide->Add(spSection, false);
    }
    Library()->UpdateChildrenIds();
  }

  // The text comes back through the out pointer. If the call writes nothing, the result is an
  // empty string.
  static std::wstring PasteboardText() {
    std::wstring wszText;
    QvOSDependent::OSClipBoard_Get_pText(&wszText);
    return wszText;
  }
};

// ---- Copy ----------------------------------------------------------------------------------------

TEST_F(QvCutCopyPasteTest, CopyPutsTheSelectionOnTheClipboardAndTheTextLinesOnThePasteboard) {
  const boost::shared_ptr<QvItem> spFirst = boost::make_shared<QvTextLine>(L"first");
  const boost::shared_ptr<QvItem> spSecond = boost::make_shared<QvTextLine>(L"second");
  // The selection order is the clipboard order: the section is item 0, "first" item 1 and "second"
  // item 2.
  Select({Section(0), spFirst, spSecond});
  ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(QvOSDependent::OSClipBoard_Get_nItems(), 3u);
  // The pointers are equal because copy stores the selected items themselves. The cloning shows
  // only at paste, where the tests below expect a different object.
  EXPECT_EQ(QvOSDependent::OSClipBoard_Get_spItem(0), Section(0));
  EXPECT_EQ(QvOSDependent::OSClipBoard_Get_spItem(2), spSecond);
  // The section adds no words of its own, and each text line has a newline before it, the first
  // one included.
  EXPECT_EQ(PasteboardText(), L"\nfirst\nsecond");
  // Copy changes nothing in the library, so it leaves no undo step.
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);

  // Nothing selected: the item clipboard empties, the pasteboard keeps its text.
  QvLibrary::UnselectAll(false, false);
  // An empty selection is not an error for copy: it still answers OK.
  ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvOSDependent::OSClipBoard_Get_bEmpty());
  EXPECT_EQ(PasteboardText(), L"\nfirst\nsecond");
}

// ---- Paste placements ----------------------------------------------------------------------------

struct qvPlacementCase {
  const char* szCase;
  // Index of B among the five sections before the paste, also the section selected when paste
  // runs.
  unsigned ziSelected;
  const wchar_t* wszParams;
  // Where B and the copies of A1 and A2 stand afterwards.
  unsigned ziB, ziA1, ziA2;
};

TEST_F(QvCutCopyPasteTest, PastedSectionsLandAsTheirPlacementSaysAndComeAndGoWithUndo) {
  // A1 and A2 are sections 1 and 2 of five. A normal paste puts the copies before B in their
  // order: with B at 3 they take 3 and 4 and push B to 5. For a duplicate B stays at 3 and the
  // copies follow it in reverse, A2 at 4 and A1 at 5.
  const qvPlacementCase aCases[] = {
      {"normal, B at 3", 3, L"", 5, 3, 4},
      {"for duplicate, B at 3", 3, L"forduplicate", 3, 5, 4},
      {"normal, B first", 0, L"", 2, 0, 1},
      {"for duplicate, B first", 0, L"forduplicate", 1, 0, 2},
  };
  for (const qvPlacementCase& c : aCases) {
    SCOPED_TRACE(c.szCase);
    // Adds sections in the first pass only, as each pass ends with an undo that leaves five.
    FillSections(5);
    const QvItemVector vspBefore = Sections();
    const boost::shared_ptr<QvItem> spA1 = vspBefore[1], spA2 = vspBefore[2];
    Select({spA1, spA2});
    // Copy has to run before B is selected, since it takes whatever is selected at that moment.
    ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
    const boost::shared_ptr<QvItem> spB = vspBefore[c.ziSelected];
    Select({spB});
    ASSERT_EQ(Run(L"paste", c.wszParams), QV_CMDRESULT_OK);
    // Five sections plus two copies. The assertion stops the test before the indexing below could
    // run past the end of a shorter list.
    ASSERT_EQ(Sections().size(), 7u);
    EXPECT_EQ(Sections()[c.ziB], spB);
    const boost::shared_ptr<QvSection> spCopy1 = boost::dynamic_pointer_cast<QvSection>(Sections()[c.ziA1]);
    const boost::shared_ptr<QvSection> spCopy2 = boost::dynamic_pointer_cast<QvSection>(Sections()[c.ziA2]);
    // The casts give null for an item that is not a section, and the lines below dereference both
    // copies.
    ASSERT_TRUE(spCopy1 && spCopy2);
    // A copy is a new object with the same section kind and number of changes as its source.
    EXPECT_NE(spCopy1, spA1);
    EXPECT_EQ(spCopy1->Get_eSection(), boost::dynamic_pointer_cast<QvSection>(spA1)->Get_eSection());
    EXPECT_EQ(spCopy1->Get_nChanges(), boost::dynamic_pointer_cast<QvSection>(spA1)->Get_nChanges());
    // In both placements the copy of A2, the last one copied, is the selected item afterwards,
    // even where it stands before the copy of A1.
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), Sections()[c.ziA2]);
    // The vectors compare by pointer, so redo has to bring back these very copies and not clone
    // the originals again.
    const QvItemVector vspAfter = Sections();
    ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
    EXPECT_EQ(Sections(), vspBefore);
    ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
    EXPECT_EQ(Sections(), vspAfter);
    // Back to five sections, which the indices of the next case count on.
    ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
    ForgetCommands();
  }
}

TEST_F(QvCutCopyPasteTest, APastedChordReplacesTheSelectedOneAndUndoPutsItBack) {
  // Index of the chord slot within a change's items. Both changes use the same index, so the
  // copied and the selected chord are of the same track.
  const unsigned ziSlot =
      static_cast<unsigned>(QvMusicUtils::Get_eSectionTrack_to_eChangeItem(QV_SECTIONTRACK_GTR_CHORDS));
  // These are references to the live vectors, so the checks below see what paste, undo and redo
  // did to the slots.
  QvItemVector& vspFirst = *Section(0)->Get_spChange(0)->Get_pvspItems(0);
  QvItemVector& vspSecond = *Section(0)->Get_spChange(1)->Get_pvspItems(0);
  const boost::shared_ptr<QvChord> spCopied = boost::make_shared<QvChord>();
  // The degree marks the copied chord: finding it on the pasted one proves that the content came
  // from the clipboard and not from the chord that was selected.
  spCopied->Set_eDegree(QV_DEGREE_IV);
  const boost::shared_ptr<QvChord> spSelected = boost::make_shared<QvChord>();
  vspFirst[ziSlot] = spCopied;
  vspSecond[ziSlot] = spSelected;
  Library()->UpdateChildrenIds();
  Select({spCopied});
  ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
  Select({spSelected});
  ASSERT_EQ(Run(L"paste", L""), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvItem> spPasted = vspSecond[ziSlot];
  ASSERT_TRUE(spPasted);
  EXPECT_NE(spPasted, spCopied);
  EXPECT_EQ(spPasted->Get_eDegree(), QV_DEGREE_IV);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(vspSecond[ziSlot], spSelected);
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  // Redo puts back the object made by the first paste, not a fresh clone.
  EXPECT_EQ(vspSecond[ziSlot], spPasted);
}

TEST_F(QvCutCopyPasteTest, APastedCellMovesTowardsTheMiddleOfThePage) {
  const boost::shared_ptr<QvSlideCell> spCell = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  spCell->tx0 = 0.6;
  spCell->ty0 = 0.2;
  spCell->tx1 = 0.9;
  spCell->ty1 = 0.4;
  // A second cell makes the page hold two before the paste, so the expected count is 3 in the
  // first pass and 4 in the second. It also shows that a copy goes to the end of the list and not
  // next to its source.
  m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  Select({spCell});
  ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
  for (int n = 0; n < 2; ++n) {
    ASSERT_EQ(Run(L"paste", L""), QV_CMDRESULT_OK);
    ASSERT_EQ(Cells().size(), 3u + n);
    const boost::shared_ptr<QvSlideCell> spCopy = boost::dynamic_pointer_cast<QvSlideCell>(Cells().back());
    ASSERT_TRUE(spCopy);
    EXPECT_NE(spCopy, spCell);
    // Each axis shifts by 0.05: x falls from 0.6 to 0.55 and from 0.9 to 0.85, y rises from 0.2 to
    // 0.25 and from 0.4 to 0.45. The size stays 0.3 by 0.2.
    EXPECT_NEAR(spCopy->tx0, 0.55, 1e-6);
    EXPECT_NEAR(spCopy->ty0, 0.25, 1e-6);
    EXPECT_NEAR(spCopy->tx1, 0.85, 1e-6);
    EXPECT_NEAR(spCopy->ty1, 0.45, 1e-6);
    // With the source selected again the second copy lands exactly on the first. The shift does
    // not add up from copy to copy.
    Select({spCell});
  }
}

// A paste the selection takes nothing of places nothing and is no step: an "Undo Paste" would undo
// nothing.
TEST_F(QvCutCopyPasteTest, NothingOfTheSelectedKindOnTheClipboardPastesNothing) {
  // The clipboard gets a section while a change is selected below, so no copied item fits the
  // selection.
  Select({Section(1)});
  ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvItem> spChange = Section(0)->Get_spChange(0);
  Select({spChange});
  // A copy of the list, not the pointer to it, so that the later comparison is with the state
  // before the paste.
  const QvItemVector vspChanges = *Section(0)->Get_pvspChanges();
  const unsigned nUndo = QvStlCommandManager::Get_spStlCommandManager()->Get_nUndo();
  EXPECT_NE(Run(L"paste", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_nUndo(), nUndo);
  EXPECT_EQ(*Section(0)->Get_pvspChanges(), vspChanges);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spChange);
  EXPECT_EQ(Sections().size(), 2u);
}

// ---- Pasteboard text -----------------------------------------------------------------------------

TEST_F(QvCutCopyPasteTest, TextPastedIntoACellIsUndoneToTheOldText) {
  const boost::shared_ptr<QvSlideCell> spCell = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  spCell->Set_wszText(L"Old words");
  QvOSDependent::OSClipBoard_Set_pText(L"New words");
  // No items were copied, so the clipboard is empty and paste falls back on the pasteboard text,
  // which replaces the whole text of the cell.
  Select({spCell});
  ASSERT_EQ(Run(L"paste", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(spCell->Get_wszText(), L"New words");
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(spCell->Get_wszText(), L"Old words");
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(spCell->Get_wszText(), L"New words");
}

TEST_F(QvCutCopyPasteTest, TextPastedOnThePageMakesATextCellThatTwoUndoStepsTakeAway) {
  QvOSDependent::OSClipBoard_Set_pText(L"Verse one");
  Select({m_spCanvas});
  ASSERT_EQ(Run(L"paste", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Cells().size(), 1u);
  const boost::shared_ptr<QvItem> spCell = Cells()[0];
  EXPECT_EQ(spCell->Get_wszText(), L"Verse one");
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  // The first undo takes back only the text and leaves the cell standing. The second one removes
  // the cell.
  ASSERT_EQ(Cells().size(), 1u);
  EXPECT_NE(spCell->Get_wszText(), L"Verse one");
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_TRUE(Cells().empty());
}

TEST_F(QvCutCopyPasteTest, AnEmptyClipboardPastesOnlyIntoTextItems) {
  QvOSDependent::OSClipBoard_Set_pText(L"words");
  // The pasteboard has words, but a section takes no text, so paste has nothing to place and
  // fails.
  Select({Section(0)});
  EXPECT_EQ(Run(L"paste", L""), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Feedback(), L"paste() ...Failed");
  // With the target ids blanked, even the page that takes text in the test above gets no cell.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  Select({m_spCanvas});
  EXPECT_EQ(Run(L"paste", L""), QV_CMDRESULT_FAILED);
  EXPECT_TRUE(Cells().empty());
}

// ---- Cut -----------------------------------------------------------------------------------------

TEST_F(QvCutCopyPasteTest, ACutCellIsOnTheClipboardAndUndoBringsItBack) {
  const boost::shared_ptr<QvSlideCell> spCell = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  Select({spCell});
  ASSERT_EQ(Run(L"cut", L""), QV_CMDRESULT_OK);
  EXPECT_TRUE(Cells().empty());
  // The clipboard holds the removed cell itself, the same object that undo puts back on the page.
  EXPECT_EQ(QvOSDependent::OSClipBoard_Get_spItem(0), spCell);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Cells(), QvItemVector{spCell});
  Select({spCell});
  ASSERT_EQ(Run(L"paste", L""), QV_CMDRESULT_OK);
  // The cell brought back by undo and one pasted from the clipboard, which undo left filled.
  EXPECT_EQ(Cells().size(), 2u);
}

TEST_F(QvCutCopyPasteTest, CutRefusesWhatDeleteRefusesAndAnswersTheDeletesResult) {
  const boost::shared_ptr<QvMediaEntry> spNotation = AddEntry(m_spProject, QV_MEDIA_NOTATION, L"Score");
  Select({Section(1)});
  // Fills the clipboard with a known item, so that a refused cut can be seen to leave it alone.
  ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
  for (const boost::shared_ptr<QvItem>& spRefused : {boost::shared_ptr<QvItem>(m_spSlideEntry),
                                                     boost::shared_ptr<QvItem>(spNotation)}) {
    Select({spRefused});
    // Keeps the slide the active entry while another one is selected. It is set after the
    // selection so that it has the last word.
    m_spSlideEntry->Set_bTarget(true);
    QvTestPanels::Clear();
    EXPECT_EQ(Run(L"cut", L""), QV_CMDRESULT_NONAPPLICABLE);
    // The messages are cleared in each pass, so this demands exactly one per refused cut.
    EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
    EXPECT_EQ(QvOSDependent::OSClipBoard_Get_spItem(0), Section(1));
  }
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), 1u);
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_NOTATION), 1u);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);

  // The active audio entry passes the check but not the delete: the cut answers as the delete did.
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take");
  Select({spAudio});
  spAudio->Set_bTarget(true);
  EXPECT_EQ(Run(L"cut", L""), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_AUDIO), 1u);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

// ---- Projects ------------------------------------------------------------------------------------

TEST_F(QvCutCopyPasteTest, UndoingAPastedProjectTrashesNoFolder) {
  const fs::path fsOriginal = m_fsFolder / "Lesson.lesson";
  WriteFile("Lesson.lesson/index.xml", "<project/>");
  // Gives the project a real folder on disk, which an undo of the paste could wrongly take along.
  m_spProject->Set_wfsPath(QvBoostPath(fsOriginal));
  Select({m_spProject});
  ASSERT_EQ(Run(L"copy", L""), QV_CMDRESULT_OK);
  Select({m_spProject});
  ASSERT_EQ(Run(L"paste", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Library()->Get_pvspItems(QV_LIBROOT_PROJECT)->size(), 2u);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(*Library()->Get_pvspItems(QV_LIBROOT_PROJECT), QvItemVector{m_spProject});
  EXPECT_TRUE(fs::exists(fsOriginal / "index.xml"));
  // The folder does not even exist, so neither the paste nor its undo moved a file to the Trash.
  EXPECT_FALSE(fs::exists(m_fsFolder / "data" / "Trash" / "files"));
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Library()->Get_pvspItems(QV_LIBROOT_PROJECT)->size(), 2u);
}

}  // namespace
