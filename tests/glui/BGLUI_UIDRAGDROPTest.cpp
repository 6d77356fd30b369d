// The drag of items: the two drop tables cell by cell against the design's, and a drag of a
// section's change through press, move and release onto another change (moving) or of its
// progression onto a change (tab-flipped, a connector), in a one-slide lesson, the commands read
// back from the command manager's feedback.
#include "glui/BGLUI_UIDRAGDROP.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>
#include <set>
#include <string>

#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_BBOX.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvHeadlessGL.h"

namespace {

std::string Narrow(const std::wstring& wsz) { return std::string(wsz.begin(), wsz.end()); }

TEST(QvUIDragDropTables, EveryCellIsTheDesignsAndNoOther) {
  // Source type -> allowed targets, as the design lists them.
  const std::map<int, std::set<int>> normal = {
      {46, {46}}, {47, {47}}, {66, {66, 60, 48, 116, 117}}, {73, {73}}, {74, {74}}, {75, {75}},
      {76, {76}}, {78, {78}}, {79, {79}}, {83, {83}}, {89, {89}},
  };
  const std::map<int, std::set<int>> flipped = {{74, {74, 83}}, {83, {74, 83}}, {85, {83}}, {89, {74}}};
  for (const bool bFlipped : {false, true}) {
    const auto& table = bFlipped ? flipped : normal;
    int nAllowed = 0;
    for (int s = 0; s < static_cast<int>(QV_ITEMTYPE_COUNT); ++s)
      for (int t = 0; t < static_cast<int>(QV_ITEMTYPE_COUNT); ++t) {
        const auto it = table.find(s);
        const bool bExpected = it != table.end() && it->second.count(t) > 0;
        EXPECT_EQ(QvUIDragDrop::Get_bValidSourceTarget(s, t, bFlipped), bExpected)
            << (bFlipped ? "flipped " : "normal ") << s << " onto " << t;
        nAllowed += bExpected;
      }
    EXPECT_EQ(nAllowed, bFlipped ? 6 : 15);
    // The valid sources are the tables' rows.
    const QvScopedValue<bool> mode(QvSection::m_bTabFlipped, bFlipped);
    for (int e = 0; e < static_cast<int>(QV_ITEMTYPE_COUNT); ++e)
      EXPECT_EQ(QvUIDragDrop::Get_bValidSource(e), table.count(e) > 0) << e;
  }
  // Outside the types: nothing.
  EXPECT_FALSE(QvUIDragDrop::Get_bValidSourceTarget(-1, 46, false));
  EXPECT_FALSE(QvUIDragDrop::Get_bValidSourceTarget(46, 139, false));
  for (const int e : {46, 73, 75, 76, 83, 85, 89}) EXPECT_TRUE(QvUIDragDrop::Get_bInPlaceTarget(e)) << e;
  for (const int e : {47, 66, 74, 78, 79}) EXPECT_FALSE(QvUIDragDrop::Get_bInPlaceTarget(e)) << e;
}

// A one-slide lesson whose first section has two changes and a progression, with the boxes the
// drag reads set where the test presses.
class QvUIDragDropTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    QvLibrary::Get_spLibrary()->Add(boost::make_shared<QvProject>(L"Lesson"));
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry));
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(spSlide);
    m_spSection = spSlide->Get_spSection(0);
    ASSERT_TRUE(m_spSection);
    while (m_spSection->Get_nChanges() < 2) m_spSection->Add_spChange(boost::make_shared<QvChange>());
    m_spA = m_spSection->Get_spChange(0);
    m_spB = m_spSection->Get_spChange(1);
    m_spProgression = m_spSection->Get_spProgression();
    ASSERT_TRUE(m_spA && m_spB && m_spProgression);
    m_spSection->UpdateChildrenIds();
    ASSERT_EQ(QvLibrary::Get_spLibrary()->Get_spIdOwner(m_spA->m_id), boost::static_pointer_cast<QvItem>(m_spA));
    ASSERT_EQ(QvLibrary::Get_spLibrary()->Get_spIdOwner(m_spB->m_id), boost::static_pointer_cast<QvItem>(m_spB));
    // A's boxes (both kinds) from (100, 100) to (200, 150).
    for (const qvItemBBox eKind : {QV_ITEMBBOX_SCREEN, QV_ITEMBBOX_PLUG}) {
      for (const boost::shared_ptr<QvItem>& sp : {boost::static_pointer_cast<QvItem>(m_spA),
                                                  boost::static_pointer_cast<QvItem>(m_spProgression)}) {
        QvBBox* pBox = sp->Get_pbbox(eKind);
        ASSERT_TRUE(pBox) << "kind " << eKind;
        *pBox = QvBBox(100.0, 200.0, 100.0, 150.0, 0.0, 0.0);
      }
    }
    // The session's hosts: the item base reads the drag from the drag's record.
    QvUIObject::InstallHosts();
    ASSERT_EQ(QvItemHost::Get_spItemHost()->Get_pDragDropState(), m_spDrag->Get_pState());
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    m_spDrag->Reset();
  }
  void TearDown() override {
    m_spDrag->Reset();
    QvLibrary::UnselectAll(false, false);
    QvLibrary::Get_spLibrary()->Clear();
  }
  static std::wstring Feedback() { return QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback(); }
  void Select(const boost::shared_ptr<QvItem>& sp) { QvLibrary::SelectAfterCreation(sp, true, false); }
  bool Event(qvMouseAction e, float x, float y) { return m_spDrag->ProcessOnHitBBox(x, y, e); }

  const boost::shared_ptr<QvUIDragDrop> m_spDrag = QvUIDragDrop::Get_spUIDragDrop();
  boost::shared_ptr<QvSection> m_spSection;
  boost::shared_ptr<QvChange> m_spA, m_spB;
  boost::shared_ptr<QvProgression> m_spProgression;
};

TEST_F(QvUIDragDropTest, APressAndReleaseInPlaceIsNoDrag) {
  Select(m_spA);
  EXPECT_FALSE(Event(qvMouseAction_LeftDown, 150, 120));
  EXPECT_TRUE(m_spDrag->Get_bPressed());
  EXPECT_FALSE(Event(qvMouseAction_Move, 150.5f, 120));
  EXPECT_FALSE(m_spDrag->Get_bDragging()) << "half a pixel starts nothing";
  EXPECT_FALSE(Event(qvMouseAction_LeftUp, 150.5f, 120));
  EXPECT_FALSE(m_spDrag->Get_bPressed());
  EXPECT_EQ(Feedback(), L"");
  // A press outside the box arms nothing.
  EXPECT_FALSE(Event(qvMouseAction_LeftDown, 50, 50));
  EXPECT_FALSE(m_spDrag->Get_bPressed());
}

TEST_F(QvUIDragDropTest, AMoveOfOnePixelStartsTheDragAndTheReleaseOverAnAllowedTargetDrops) {
  Select(m_spA);
  Event(qvMouseAction_LeftDown, 150, 120);
  Event(qvMouseAction_Move, 151, 120);
  ASSERT_TRUE(m_spDrag->Get_bDragging()) << "a pixel on the larger axis starts it";
  EXPECT_TRUE(m_spA->Get_bDragDropSrc()) << "the item base reads the drag's own record";
  EXPECT_TRUE(m_spB->Get_bDragDropCandidate());
  // Within a pixel of the drag start: nothing issued, idle again.
  Event(qvMouseAction_Move, 152, 121);
  m_spB->Set_bDragDropTarget(true);
  EXPECT_TRUE(m_spB->Get_bDragDropTarget());
  Event(qvMouseAction_LeftUp, 152, 121);
  EXPECT_FALSE(m_spDrag->Get_bDragging());
  EXPECT_EQ(Feedback(), L"");

  // Again, released two pixels away over the recorded target: the drop's command.
  Event(qvMouseAction_LeftDown, 150, 120);
  Event(qvMouseAction_Move, 152, 120);
  m_spB->Set_bDragDropTarget(true);
  Event(qvMouseAction_LeftUp, 154, 120);
  EXPECT_EQ(Feedback().compare(0, 9, L"dragdrop("), 0) << Narrow(Feedback());
  EXPECT_FALSE(m_spDrag->Get_bDragging());
  EXPECT_FALSE(m_spB->Get_bDragDropTarget()) << "both ids cleared";
}

TEST_F(QvUIDragDropTest, ADropOnItselfOnNothingOrOnADisallowedTypeIssuesNothing) {
  Select(m_spA);
  QvId idNote = m_spB->m_id;
  idNote.m_eType = QV_ITEMTYPE_NOTE;
  for (int iCase = 0; iCase < 3; ++iCase) {
    Event(qvMouseAction_LeftDown, 150, 120);
    Event(qvMouseAction_Move, 160, 120);
    ASSERT_TRUE(m_spDrag->Get_bDragging());
    if (iCase == 0) m_spA->Set_bDragDropTarget(true);
    if (iCase == 2) m_spDrag->Get_pState()->m_idTarget = idNote;
    EXPECT_EQ(m_spDrag->Get_bValidTarget(m_spA->m_id), false);
    Event(qvMouseAction_LeftUp, 170, 120);
    EXPECT_FALSE(m_spDrag->Get_bDragging());
    EXPECT_EQ(Feedback(), L"") << "case " << iCase;
  }
}

TEST_F(QvUIDragDropTest, TabFlippedAProgressionOntoAChangeCreatesAConnector) {
  const QvScopedValue<bool> flipped(QvSection::m_bTabFlipped, true);
  Select(m_spProgression);
  Event(qvMouseAction_LeftDown, 150, 120);
  Event(qvMouseAction_Move, 160, 125);
  ASSERT_TRUE(m_spDrag->Get_bDragging());
  m_spA->Set_bDragDropTarget(true);
  Event(qvMouseAction_LeftUp, 170, 130);
  EXPECT_EQ(Feedback().compare(0, 32, L"create(connection,from_dragdrop)"), 0)
      << Narrow(Feedback());
}

TEST_F(QvUIDragDropTest, EveryReleaseEndsTheDragEvenWhenTheSelectionWentMeanwhile) {
  Select(m_spA);
  Event(qvMouseAction_LeftDown, 150, 120);
  Event(qvMouseAction_Move, 160, 120);
  ASSERT_TRUE(m_spDrag->Get_bDragging());
  QvLibrary::UnselectAll(false, false);
  Event(qvMouseAction_LeftUp, 170, 120);
  EXPECT_FALSE(m_spDrag->Get_bDragging());
  EXPECT_FALSE(m_spDrag->Get_bPressed());
}

TEST_F(QvUIDragDropTest, ConnectableSelectionsFollowTheFlippedTable) {
  const QvScopedValue<bool> flipped(QvSection::m_bTabFlipped, true);
  Select(m_spA);
  EXPECT_FALSE(QvUIDragDrop::Get_bConnectableSelectedItems()) << "one item";
  QvLibrary::SelectAfterCreation(m_spB, false, false);
  EXPECT_TRUE(QvUIDragDrop::Get_bConnectableSelectedItems()) << "change, change";
  QvLibrary::SelectAfterCreation(m_spProgression, false, false);
  EXPECT_FALSE(QvUIDragDrop::Get_bConnectableSelectedItems()) << "no cell [Change][Progression]";
}

TEST_F(QvUIDragDropTest, TheDraggedBoxFollowsThePointerAsATranslucentBox) {
  Select(m_spA);
  UsePixelProjection(true);
  // Blended, as the widget layer draws the views.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  m_spDrag->DrawDraggedSelectedItems_GL(1.0f);
  unsigned char rgba[4];
  ReadPixel(110, 120, rgba);
  EXPECT_EQ(rgba[0], 0) << "no drag, nothing drawn";
  // A's box is (100, 100)-(200, 150): dragged by (-59, -80) from the drag's start it lies at
  // (41, 20)-(141, 70).
  Event(qvMouseAction_LeftDown, 150, 120);
  Event(qvMouseAction_Move, 149, 120);
  Event(qvMouseAction_Move, 90, 40);
  ASSERT_TRUE(m_spDrag->Get_bDragging());
  m_spDrag->DrawDraggedSelectedItems_GL(1.0f);
  ReadPixel(60, 40, rgba);
  // 0.9 at alpha 0.3 over black.
  EXPECT_NEAR(rgba[0], 0.9 * 0.3 * 255, 3);
  EXPECT_EQ(rgba[0], rgba[2]);
  ReadPixel(20, 100, rgba);
  EXPECT_EQ(rgba[0], 0) << "outside the moved box";
  glDisable(GL_BLEND);
}

// Files dragged over a 128 x 128 view: a white frame at half alpha, lines 4 wide centred on the
// rectangle (2, 2)-(126, 126), so pixels 0 to 3 and 124 to 127 of each edge; the inside and the
// caller's projection stay. No files over the view, nothing.
TEST_F(QvUIDragDropTest, FilesOverTheViewShowAHalfWhiteFrameFourWide) {
  for (const bool bCue : {false, true}) {
    UsePixelProjection(true);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -1, 1);  // the caller's own projection, unlike the cue's
    glMatrixMode(GL_MODELVIEW);
    m_spDrag->Get_pState()->m_bDropCue = bCue;
    m_spDrag->DrawDragDropCue_GL(kWidth, kHeight);
    const struct {
      int x, y;
      bool bFrame;
    } aCases[] = {{64, 1, true}, {64, 3, true}, {64, 4, false}, {1, 64, true}, {126, 64, true}, {123, 64, false},
                  {64, 125, true}, {64, 64, false}, {10, 10, false}};
    for (const auto& c : aCases) {
      unsigned char rgba[4];
      ReadPixel(c.x, c.y, rgba);
      const int nWant = bCue && c.bFrame ? 128 : 0;
      EXPECT_NEAR(rgba[0], nWant, 2) << bCue << " (" << c.x << ", " << c.y << ")";
      EXPECT_EQ(rgba[0], rgba[2]);
    }
    float afProjection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, afProjection);
    EXPECT_FLOAT_EQ(afProjection[0], 2.0f / 64) << "the caller's projection is back";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
  }
  m_spDrag->Get_pState()->m_bDropCue = false;
}

// Tab-flipped, the drag draws the connector's cable, shadow and all: from the middle of the source's
// connector box to the pointer, and to the middle of the target's connector box once the pointer
// is over it. Pixels near both ends are lit, pixels away from the cable are not.
TEST_F(QvUIDragDropTest, TabFlippedTheDragDrawsTheCableFromTheSourceToThePointer) {
  const QvScopedValue<bool> flipped(QvSection::m_bTabFlipped, true);
  *m_spProgression->Get_pbbox(QV_ITEMBBOX_PLUG) = QvBBox(40.0, 80.0, 80.0, 100.0, 0.0, 0.0);  // middle (60, 90)
  *m_spB->Get_pbbox(QV_ITEMBBOX_PLUG) = QvBBox(90.0, 126.0, 10.0, 50.0, 0.0, 0.0);            // middle (108, 30)
  Select(m_spProgression);
  UsePixelProjection(true);
  const auto Lit = [this](int x, int y) {
    // Any pixel of a 5 x 5 square around the point.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        unsigned char rgba[4];
        ReadPixel(x + dx, y + dy, rgba);
        if (rgba[0] + rgba[1] + rgba[2] > 60) return true;
      }
    return false;
  };
  m_spDrag->DrawDraggedSelectedItems_GL(1.0f);
  EXPECT_FALSE(Lit(60, 90)) << "no drag, no cable";
  Event(qvMouseAction_LeftDown, 60, 90);
  Event(qvMouseAction_Move, 61, 90);
  Event(qvMouseAction_Move, 20, 20);
  ASSERT_TRUE(m_spDrag->Get_bDragging());
  m_spDrag->DrawDraggedSelectedItems_GL(1.0f);
  EXPECT_TRUE(Lit(60, 90)) << "at the source's middle";
  EXPECT_TRUE(Lit(20, 20)) << "at the pointer";
  EXPECT_FALSE(Lit(115, 115)) << "far from the cable";
  EXPECT_FALSE(Lit(108, 30)) << "the change is no target yet";

  // Over the change recorded as the target the cable ends at its middle, not at the pointer.
  glClear(GL_COLOR_BUFFER_BIT);
  m_spB->Set_bDragDropTarget(true);
  Event(qvMouseAction_Move, 94, 14);
  m_spDrag->DrawDraggedSelectedItems_GL(1.0f);
  EXPECT_TRUE(Lit(108, 30)) << "at the target's middle";
  EXPECT_FALSE(Lit(94, 12)) << "the pointer's place is left";
}
}  // namespace
