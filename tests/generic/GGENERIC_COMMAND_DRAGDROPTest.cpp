// The drag-and-drop command on the drop the drag state records: a chord dropped on another chord
// hands over its content (the Command key unassigns the dragged one), a slide moves right after
// the slide it is dropped on, an image clip dropped on a cell becomes a track the cell shows, an
// audio clip on a cell is refused before a track is made, and every drop undoes and redoes.
#include <gtest/gtest.h>

#include "GGENERIC_EditCommandFixture.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND_DRAGDROP.h"
#include "geometry/GSITEM_HOST.h"

namespace {

class QvCommandDragDropTest : public QvEditCommandTest {
protected:
  void TearDown() override {
    Drop(nullptr, nullptr);
    QvOSDependent::OSView_Set_bGUIKeyDown(3, false);
    QvEditCommandTest::TearDown();
  }
  // What the view's drag layer records when the mouse is let go over a target.
  static void Drop(const boost::shared_ptr<QvItem>& spDragged, const boost::shared_ptr<QvItem>& spTarget) {
    QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
    pState->m_idSource = spDragged ? spDragged->Get_id() : QvId();
    pState->m_idTarget = spTarget ? spTarget->Get_id() : QvId();
  }
  static int DragDrop() { return Run(L"dragdrop", L""); }
  // The target slide's clip of the entry.
  boost::shared_ptr<QvClip> ClipOf(const boost::shared_ptr<QvMediaEntry>& spEntry) {
    m_spSlideEntry->Set_bTarget(true);
    m_spSlide->Update_vClips();
    Library()->UpdateChildrenIds();
    for (const boost::shared_ptr<QvItem>& spItem : *m_spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP)) {
      const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem);
      if (spClip && spClip->m_spMediaEntry == spEntry) return spClip;
    }
    return {};
  }
  QvItemVector& Tracks() { return m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK]; }
};

TEST_F(QvCommandDragDropTest, AChordDroppedOnAChordHandsOverItsContentAndUndoGivesBothBack) {
  const boost::shared_ptr<QvChange> spFrom = Section(0)->Get_spChange(0), spTo = Section(1)->Get_spChange(1);
  spFrom->Set_eDegree(qvDegree(5));
  spTo->Set_eDegree(qvDegree(2));
  const boost::shared_ptr<QvItem> spDragged = spFrom->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  const boost::shared_ptr<QvItem> spTarget = spTo->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  spDragged->Set_eDegree(qvDegree(5));
  spTarget->Set_eDegree(qvDegree(2));
  Drop(spDragged, spTarget);
  QvOSDependent::OSView_Set_bGUIKeyDown(3, true);
  ASSERT_EQ(DragDrop(), QV_CMDRESULT_OK);
  EXPECT_EQ(spTarget->Get_eDegree(), 5);
  EXPECT_EQ(spDragged->Get_eDegree(), 0) << "the Command key unassigns the dragged chord";
  EXPECT_EQ(Section(1)->Get_spChange(1)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD), spTarget) << "the same object, new content";
  QvOSDependent::OSView_Set_bGUIKeyDown(3, false);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(spTarget->Get_eDegree(), 2);
  EXPECT_EQ(spDragged->Get_eDegree(), 5);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(spTarget->Get_eDegree(), 5);
  EXPECT_EQ(spDragged->Get_eDegree(), 0) << "redo repeats the drop with the Command key it had";
}

TEST_F(QvCommandDragDropTest, ASlideMovesRightAfterTheSlideItIsDroppedOn) {
  const boost::shared_ptr<QvMediaEntry> spB = AddSlideEntry(m_spProject, L"B");
  const boost::shared_ptr<QvMediaEntry> spC = AddSlideEntry(m_spProject, L"C");
  const QvItemVector vspBefore = *m_spProject->Get_pvspItems(0);
  ASSERT_EQ(vspBefore, (QvItemVector{m_spSlideEntry, spB, spC}));
  // Dragging the first slide's clip onto the last one's moves the entries, not the clips.
  Drop(ClipOf(m_spSlideEntry), ClipOf(spC));
  ASSERT_EQ(DragDrop(), QV_CMDRESULT_OK);
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), (QvItemVector{spB, spC, m_spSlideEntry}));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), vspBefore);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), (QvItemVector{spB, spC, m_spSlideEntry}));
  // Onto the first slide it lands right after it, never in front.
  ForgetCommands();
  Drop(spC, spB);
  ASSERT_EQ(DragDrop(), QV_CMDRESULT_OK);
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), (QvItemVector{spB, spC, m_spSlideEntry}));
  Drop(m_spSlideEntry, spB);
  ASSERT_EQ(DragDrop(), QV_CMDRESULT_OK);
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), (QvItemVector{spB, m_spSlideEntry, spC}));
}

TEST_F(QvCommandDragDropTest, ASlideThatFindsNoPlacePutsTheDraggedEntryBackWhereItWas) {
  // A slide of another project whose list loses its entries between the drag and the drop: the
  // place recorded for the target is gone.
  const boost::shared_ptr<QvMediaEntry> spB = AddSlideEntry(m_spProject, L"B");
  const boost::shared_ptr<QvProject> spOther = AddProject(L"Other");
  AddSlideEntry(spOther, L"X");
  const boost::shared_ptr<QvMediaEntry> spY = AddSlideEntry(spOther, L"Y");
  Library()->UpdateChildrenIds();
  const QvItemVector vspBefore = *m_spProject->Get_pvspItems(0);
  Drop(m_spSlideEntry, spY);
  QvStlCommandDragDrop drop(L"dragdrop", L"");
  spOther->Get_pvspItems(0)->clear();
  EXPECT_EQ(drop.Execute(L""), QV_CMDRESULT_FAILED);
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), vspBefore) << "the dragged slide is back at its index";
  EXPECT_TRUE(spOther->Get_pvspItems(0)->empty());
}

TEST_F(QvCommandDragDropTest, AnImageClipOnACellBecomesATrackTheCellShowsAndSoundIsRefusedFirst) {
  const boost::shared_ptr<QvSlideCell> spCell = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_MOVIE_IMAGE, 0);
  ASSERT_TRUE(spCell);
  const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(m_spProject, QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvMediaEntry> spSound = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take");
  Library()->UpdateChildrenIds();
  const QvItemVector vspTracks = Tracks();
  const int eFill = spCell->Get_eFill(QV_PATHPART_FILL);

  // A sound has no picture for the cell: refused, and no track is left behind.
  Drop(ClipOf(spSound), spCell);
  EXPECT_EQ(DragDrop(), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Tracks(), vspTracks);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);

  const boost::shared_ptr<QvClip> spClip = ClipOf(spImage);
  ASSERT_TRUE(spClip);
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spClip, false, false);
  Drop(spClip, spCell);
  ASSERT_EQ(DragDrop(), QV_CMDRESULT_OK);
  ASSERT_EQ(Tracks().size(), vspTracks.size() + 1);
  const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(Tracks().back());
  ASSERT_TRUE(spTrack);
  EXPECT_EQ(spTrack->Get_spImageMediaEntry(), spImage);
  EXPECT_EQ(spCell->Get_spImageTrack(), spTrack);
  EXPECT_EQ(spCell->Get_eFill(QV_PATHPART_FILL), QV_DRAWINGFILL_IMAGE);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Tracks(), vspTracks);
  EXPECT_FALSE(spCell->Get_spImageTrack());
  EXPECT_EQ(spCell->Get_eFill(QV_PATHPART_FILL), eFill);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(spCell->Get_spImageTrack(), spTrack);
  EXPECT_EQ(Tracks().back(), spTrack);
}

TEST_F(QvCommandDragDropTest, ADropThatNamesNoTwoItemsIsRefused) {
  Drop(Section(0), nullptr);
  EXPECT_EQ(DragDrop(), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Feedback(), L"dragdrop() ...Wrong paramaters");
  // A pair of no kind of drop changes nothing and still succeeds.
  const QvItemVector vspBefore = Sections();
  Drop(Section(0), Section(1));
  EXPECT_EQ(DragDrop(), QV_CMDRESULT_OK);
  EXPECT_EQ(Sections(), vspBefore);
}

}  // namespace
