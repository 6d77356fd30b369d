// The duplicate command: a section copied right after itself (in front of the first), a chord
// copied onto the next change, a whole slide copied into the project, each undone; nothing
// selected fails; the clipboard keeps what was duplicated.
#include <gtest/gtest.h>

#include "GGENERIC_EditCommandFixture.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "support/QvTestPanels.h"

namespace {

// Runs the duplicate command on a selection and compares the live item vectors before it, after
// it, after undo and after redo. The vectors hold shared pointers, so equality means the very same
// objects in the same order, and a copy shows up as a different pointer. SetUp builds on the base
// fixture's slide and clears the history, so a test's first undo step is the duplicate itself.
class QvCommandDuplicateTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    // The bridge becomes the third section, index 2. It gives the first test a last section to
    // duplicate and a section type by which the copy can be recognised.
    const boost::shared_ptr<QvSection> spBridge = boost::make_shared<QvSection>(QV_SECTION_BRIDGE, 1);
    spBridge->AddDefault(1, 2, 0, false);
    m_spSlide->Add(spBridge, false);
    Library()->UpdateChildrenIds();
    ForgetCommands();
  }
  static int Duplicate() { return Run(L"duplicate", L""); }
};

TEST_F(QvCommandDuplicateTest, ASectionsCopyFollowItAndTheFirstSectionsCopyLandsInFront) {
  const QvItemVector vspBefore = Sections();
  ASSERT_EQ(vspBefore.size(), 3u);
  Select({Section(2)});
  ASSERT_EQ(Duplicate(), QV_CMDRESULT_OK);
  ASSERT_EQ(Sections().size(), 4u);
  // The original keeps index 2 and the copy takes index 3. The type check two lines on shows that
  // the new object is a bridge and not just any section.
  EXPECT_EQ(Sections()[2], vspBefore[2]);
  EXPECT_NE(Sections()[3], vspBefore[2]);
  EXPECT_EQ(Section(3)->Get_eSection(), QV_SECTION_BRIDGE);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Sections(), vspBefore);

  Select({Section(0)});
  ASSERT_EQ(Duplicate(), QV_CMDRESULT_OK);
  ASSERT_EQ(Sections().size(), 4u);
  EXPECT_NE(Sections()[0], vspBefore[0]) << "the copy stands in front of the first section";
  EXPECT_EQ(Sections()[1], vspBefore[0]);
  // The clipboard holds the duplicated section, so a paste inserts it again.
  ASSERT_EQ(QvOSDependent::OSClipBoard_Get_nItems(), 1u);
  // The clipboard entry is the original object itself, not the copy that went into the slide.
  EXPECT_EQ(QvOSDependent::OSClipBoard_Get_spItem(0), vspBefore[0]);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Sections(), vspBefore);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(Sections().size(), 4u);
}

TEST_F(QvCommandDuplicateTest, AChordIsCopiedOntoTheNextChange) {
  const boost::shared_ptr<QvChange> spFirst = Section(0)->Get_spChange(0), spNext = Section(0)->Get_spChange(1);
  spFirst->Set_eDegree(qvDegree(4));
  const boost::shared_ptr<QvItem> spChord = spFirst->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  const boost::shared_ptr<QvItem> spOld = spNext->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  ASSERT_TRUE(spChord && spOld);
  // The name serves as a marker: a pointer that differs from both chords shows only that a new
  // object was made, while the equal name shows that its content came from the source chord.
  spChord->Set_wszName(L"F major seventh");
  Select({spChord});
  ASSERT_EQ(Duplicate(), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvItem> spCopy = spNext->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  ASSERT_TRUE(spCopy);
  EXPECT_NE(spCopy, spOld);
  EXPECT_NE(spCopy, spChord);
  EXPECT_EQ(spCopy->Get_wszName(), spChord->Get_wszName());
  EXPECT_EQ(spFirst->Get_spItem(0, QV_CHANGEITEM_KEYBOARD), spChord);
  ASSERT_TRUE(Manager()->Undo());
  // Undo has to put back the replaced object itself; an equal chord in a new object would fail
  // here.
  EXPECT_EQ(spNext->Get_spItem(0, QV_CHANGEITEM_KEYBOARD), spOld);
}

TEST_F(QvCommandDuplicateTest, NothingSelectedFailsAndChangesNothing) {
  QvLibrary::UnselectAll(false, false);
  const QvItemVector vspBefore = Sections();
  EXPECT_EQ(Duplicate(), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Feedback(), L"duplicate() ...Failed");
  EXPECT_EQ(Sections(), vspBefore);
  // A failed command must not leave a step behind, or the next undo would appear to do nothing.
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

TEST_F(QvCommandDuplicateTest, AWholeSlideIsCopiedIntoTheProjectAndUndoTakesItOut) {
  QvTestPanels::Clear();
  // Sets up a cancel for a file panel in advance, so the slide's copy has to succeed without a
  // file name being given.
  QvTestPanels::CancelFilePanel();
  // The dereference copies the vector. Holding the pointer instead would follow the live list, and
  // the comparison after undo would compare the list with itself.
  const QvItemVector vspEntries = *m_spProject->Get_pvspItems(0);
  Select({m_spSlideEntry});
  ASSERT_EQ(Duplicate(), QV_CMDRESULT_OK);
  const QvItemVector vspAfter = *m_spProject->Get_pvspItems(0);
  ASSERT_EQ(vspAfter.size(), vspEntries.size() + 1);
  boost::shared_ptr<QvMediaEntry> spNew;
  // The new entry is found by elimination, so the test does not depend on where in the list it
  // lands. The const_cast is needed because Find_spItem takes a pointer to a non-const vector.
  for (const boost::shared_ptr<QvItem>& spItem : vspAfter)
    if (!QvItem::Find_spItem(spItem, const_cast<QvItemVector*>(&vspEntries))) spNew = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
  ASSERT_TRUE(spNew);
  ASSERT_TRUE(spNew->Get_spItem_SLIDE());
  EXPECT_NE(spNew->Get_spItem_SLIDE(), m_spSlide);
  EXPECT_EQ(spNew->Get_spItem_SLIDE()->Get_nItems(QV_SLIDEROOT_SECTION), m_spSlide->Get_nItems(QV_SLIDEROOT_SECTION));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), vspEntries);
  ASSERT_TRUE(Manager()->Redo());
  // This compares pointers again, so a redo that made a second copy of the slide would fail even
  // with equal content.
  EXPECT_EQ(*m_spProject->Get_pvspItems(0), vspAfter) << "redo brings back the same entry";
}

// The copy's own scene is filed in the library, where the view finds the scene it shows (left out,
// no target named it: the view entered the copy with no scene in its 3D frame); undo takes it out
// of the library with the slide, redo puts it back.
TEST_F(QvCommandDuplicateTest, ACopiedSlidesSceneIsFiledInTheLibraryUntilTheUndo) {
  QvTestPanels::Clear();
  QvTestPanels::CancelFilePanel();
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  const boost::shared_ptr<QvMediaEntry> spGeometry = AddEntry(m_spProject, QV_MEDIA_GEOMETRY, nullptr);
  spGeometry->Set_spItem(spScene);
  // The scene is now reachable in two ways: through the slide's media entry in slot 1 and, after
  // the next line, through the library's geometry list. The copy is checked for both.
  m_spSlide->Set_spSlideMediaEntry(1, spGeometry);
  Library()->Add(spScene);
  // The original is made the target first, so finding another slide as the target afterwards shows
  // that the command moved the target to the copy.
  m_spSlide->Set_bTarget(true);
  const QvItemVector vspScenes = *Library()->Get_pvspItems(QV_LIBROOT_GEOMETRY);
  Select({m_spSlideEntry});
  ASSERT_EQ(Duplicate(), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvSlide> spCopy = QvLibrary::Get_spTargetSlide();
  // The whole chain is asserted before the next line dereferences it; a null entry would otherwise
  // crash the test instead of failing it.
  ASSERT_TRUE(spCopy && spCopy != m_spSlide && spCopy->Get_spSlideMediaEntry(1));
  const boost::shared_ptr<QvItem> spCopyScene = spCopy->Get_spSlideMediaEntry(1)->Get_spItem();
  ASSERT_TRUE(spCopyScene && spCopyScene != spScene);
  const QvItemVector vspAfter = *Library()->Get_pvspItems(QV_LIBROOT_GEOMETRY);
  EXPECT_EQ(vspAfter.size(), vspScenes.size() + 1);
  EXPECT_TRUE(QvItem::Find_spItem(spCopyScene, const_cast<QvItemVector*>(&vspAfter)));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(*Library()->Get_pvspItems(QV_LIBROOT_GEOMETRY), vspScenes);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(*Library()->Get_pvspItems(QV_LIBROOT_GEOMETRY), vspAfter);
}

}  // namespace
