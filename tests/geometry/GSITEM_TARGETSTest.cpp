// Current targets and drag-and-drop roles of items.
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"

#include "GSITEMTestItems.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

// The highest slot named in s_slotCases is 36, so 37 is the first index past it and -1 is the
// index just before slot 0.
constexpr qvTargetID kTargetBelow = static_cast<qvTargetID>(-1);
constexpr qvTargetID kTargetAbove = static_cast<qvTargetID>(37);

// Every test starts and ends with an empty target table and no drag.
class QvItemTargetsTest : public ::testing::Test {
protected:
  // The target table and the drag state live outside the fixture. Clearing before a test removes
  // what other suites left, and clearing after it keeps these ids from leaking onwards.
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // The loop takes each id by reference, since a copy would leave the table unchanged. Assigning a
  // whole default state also drops m_bInternalDrag, so each test has to switch the drag on itself.
  static void Clear() {
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    *QvItemHost::Get_spItemHost()->Get_pDragDropState() = QvDragDropState();
  }
  // Indexes the table directly with no range check. Pass real slots only; kTargetBelow and
  // kTargetAbove go through the item's Get_bTarget instead.
  static const QvId& Slot(qvTargetID e) { return QvItem::m_systemInfo.m_idTargets[e]; }
  static bool Get_bEmpty(qvTargetID e) { return Slot(e) == QvId(); }
  // Returns the host's live state, so a test can read the recorded roles and start or stop a drag
  // by writing m_bInternalDrag.
  static QvDragDropState& Drag() { return *QvItemHost::Get_spItemHost()->Get_pDragDropState(); }
  // Counting all non-default entries shows that a call wrote nowhere else, which looking at the
  // expected slot alone would miss.
  static unsigned FilledSlots() {
    unsigned n = 0;
    for (const QvId& id : QvItem::m_systemInfo.m_idTargets) n += id == QvId() ? 0 : 1;
    return n;
  }
};

// One expected kind and slot pair. A kind with no row is expected to have no slot at all.
struct qvSlotCase {
  qvItemType eType;
  int iSlot;
};

// The slot table of the document root, written out independently of the code.
const qvSlotCase s_slotCases[] = {
    {QV_ITEMTYPE_PROJECT, 0},    {QV_ITEMTYPE_MEDIA_ENTRY, 1},     {QV_ITEMTYPE_TRACK, 2},
    {QV_ITEMTYPE_REGION, 3},     {QV_ITEMTYPE_NOTE, 4},            {QV_ITEMTYPE_SLIDE, 5},
    {QV_ITEMTYPE_SECTION, 6},    {QV_ITEMTYPE_VOXLINE, 7},         {QV_ITEMTYPE_CHANGE, 8},
    {QV_ITEMTYPE_AUDIO, 9},      {QV_ITEMTYPE_MIDI, 10},           {QV_ITEMTYPE_IMAGE, 11},
    {QV_ITEMTYPE_MOVIE, 12},     {QV_ITEMTYPE_PARAMETER, 13},      {QV_ITEMTYPE_INSPECTORENTRY, 14},
    {QV_ITEMTYPE_GEOMETRY, 18},  {QV_ITEMTYPE_POINT, 19},          {QV_ITEMTYPE_CURVE, 20},
    {QV_ITEMTYPE_SURFACE, 21},   {QV_ITEMTYPE_POLYMESH, 22},       {QV_ITEMTYPE_CAMERA, 23},
    {QV_ITEMTYPE_LIGHT, 24},     {QV_ITEMTYPE_MATERIAL, 25},       {QV_ITEMTYPE_GRID, 26},
    {QV_ITEMTYPE_KEYFRAME, 27},  {QV_ITEMTYPE_CANVAS, 28},         {QV_ITEMTYPE_CELL, 29},
    {QV_ITEMTYPE_SLIDE_TABLECELL, 30}, {QV_ITEMTYPE_STAFF, 31},    {QV_ITEMTYPE_NOTE_GROUP, 32},
    {QV_ITEMTYPE_NOTATION, 33},  {QV_ITEMTYPE_AUTONOTATION, 34},   {QV_ITEMTYPE_STAFFCURSOR, 35},
    {QV_ITEMTYPE_STAFFGROUP, 36},
};

TEST_F(QvItemTargetsTest, EveryKindWithASlotFillsExactlyThatSlotAndOnlyEditableKindsFillSlot15) {
  // Counts the kinds that matched a row. If a kind were listed twice, the count would fall below
  // the number of rows.
  unsigned nKindsWithSlot = 0;
  for (unsigned t = 0; t < QV_ITEMTYPE_COUNT; ++t) {
    const qvItemType eType = static_cast<qvItemType>(t);
    int iExpected = -1;
    for (const qvSlotCase& c : s_slotCases)
      if (c.eType == eType) iExpected = c.iSlot;
    // Preset so that the check below can tell an output left alone from one that was written.
    qvTargetID eSlot = QV_TARGETID_UNUSED;
    ASSERT_EQ(QvItem::ItemType_To_TargetID(eType, &eSlot), iExpected >= 0) << t;
    if (iExpected < 0) {
      EXPECT_EQ(eSlot, QV_TARGETID_UNUSED) << "untouched for kind " << t;
      continue;
    }
    ++nKindsWithSlot;
    EXPECT_EQ(static_cast<int>(eSlot), iExpected) << t;

    // Entries from the previous kind would otherwise still be there and spoil the count of filled
    // slots.
    Clear();
    QvTestItem item(eType);
    // Keep the scene off the top-of-tree rule here; that rule has its own test.
    item.m_id.m_eParentType = QV_ITEMTYPE_GEOMETRY;
    item.Set_bTarget(true);
    EXPECT_TRUE(item.Get_bTarget()) << t;
    EXPECT_TRUE(item.Get_bTarget(eSlot)) << t;
    const bool bEditable = QvItem::Get_bEditableItemType(eType);
    // An editable kind fills its own slot and slot 15, giving 2; other kinds fill just their own,
    // giving 1.
    EXPECT_EQ(FilledSlots(), bEditable ? 2u : 1u) << t;
    // Compares two truth values, so it also fails when a kind that is not editable lands in slot
    // 15.
    EXPECT_EQ(Slot(QV_TARGETID_EDITABLE_ITEM) == item.m_id, bEditable) << t;
  }
  // Slots 0 to 14 give 15 kinds and slots 18 to 36 give 19, together 34.
  EXPECT_EQ(nKindsWithSlot, 34u);
}

TEST_F(QvItemTargetsTest, ClearingASlideEmptiesItsSlotAndKeepsTheEditableItem) {
  QvTestItem slide(QV_ITEMTYPE_SLIDE);
  slide.Set_bTarget(true);
  EXPECT_EQ(Slot(QV_TARGETID_SLIDE), slide.m_id);
  EXPECT_EQ(Slot(QV_TARGETID_EDITABLE_ITEM), slide.m_id);
  // Clearing touches only the slot of the item's own kind, and Get_bTarget() looks at that slot.
  // The editable record therefore outlives the target itself.
  slide.Set_bTarget(false);
  EXPECT_TRUE(Get_bEmpty(QV_TARGETID_SLIDE));
  EXPECT_EQ(Slot(QV_TARGETID_EDITABLE_ITEM), slide.m_id);
  EXPECT_FALSE(slide.Get_bTarget());
}

TEST_F(QvItemTargetsTest, ClearingAnotherItemsTargetChangesNothing) {
  QvTestItem current(QV_ITEMTYPE_CAMERA), other(QV_ITEMTYPE_CAMERA);
  current.Set_bTarget(true);
  // Clearing works only when the slot holds the caller's own id. Both overloads are tried, because
  // either could wipe the other camera's entry.
  other.Set_bTarget(false);
  other.Set_bTarget(QV_TARGETID_CAMERA, false);
  EXPECT_EQ(Slot(QV_TARGETID_CAMERA), current.m_id);
  EXPECT_TRUE(current.Get_bTarget());
  EXPECT_FALSE(other.Get_bTarget());
}

TEST_F(QvItemTargetsTest, TopOfTreeSceneAlsoFillsSlot17OnlyThroughItsOwnKind) {
  QvTestItem sceneOfSlide(QV_ITEMTYPE_GEOMETRY);
  sceneOfSlide.m_id.m_eParentType = QV_ITEMTYPE_SLIDE;
  // Naming the slot fills it and the editable record but skips the top-of-tree rule. The call
  // without a slot, further down, applies that rule as well.
  sceneOfSlide.Set_bTarget(QV_TARGETID_GEOMETRY, true);
  EXPECT_EQ(Slot(QV_TARGETID_GEOMETRY), sceneOfSlide.m_id);
  EXPECT_EQ(Slot(QV_TARGETID_EDITABLE_ITEM), sceneOfSlide.m_id);
  EXPECT_TRUE(Get_bEmpty(QV_TARGETID_TOP_GEOMETRY));

  sceneOfSlide.Set_bTarget(true);
  EXPECT_EQ(Slot(QV_TARGETID_TOP_GEOMETRY), sceneOfSlide.m_id);

  // Slot 17 still holds the slide's scene here, so without this the emptiness check for the child
  // scene would fail.
  Clear();
  QvTestItem childScene(QV_ITEMTYPE_GEOMETRY);
  childScene.m_id.m_eParentType = QV_ITEMTYPE_GEOMETRY;
  // The parent is itself a scene, so this one is not top of tree and slot 17 stays empty.
  childScene.Set_bTarget(true);
  EXPECT_EQ(Slot(QV_TARGETID_GEOMETRY), childScene.m_id);
  EXPECT_EQ(Slot(QV_TARGETID_EDITABLE_ITEM), childScene.m_id);
  EXPECT_TRUE(Get_bEmpty(QV_TARGETID_TOP_GEOMETRY));

  // Clearing leaves the editable and top-of-tree records alone.
  sceneOfSlide.Set_bTarget(true);
  sceneOfSlide.Set_bTarget(false);
  EXPECT_EQ(Slot(QV_TARGETID_TOP_GEOMETRY), sceneOfSlide.m_id);
  EXPECT_EQ(Slot(QV_TARGETID_EDITABLE_ITEM), sceneOfSlide.m_id);
}

TEST_F(QvItemTargetsTest, KindWithoutSlotIsNeverATargetAndSlotsOutsideTheTableAreIgnored) {
  QvTestItem comment(QV_ITEMTYPE_COMMENT);
  EXPECT_FALSE(comment.Get_bTarget());
  comment.Set_bTarget(true);
  // Zero also covers slot 15: a kind without a slot leaves no editable record either.
  EXPECT_EQ(FilledSlots(), 0u);
  EXPECT_FALSE(comment.Get_bTarget());

  QvTestItem point(QV_ITEMTYPE_POINT);
  point.Set_bTarget(kTargetAbove, true);
  point.Set_bTarget(kTargetBelow, true);
  // An ignored slot number must not fill the editable record as a side effect, so the whole table
  // is counted.
  EXPECT_EQ(FilledSlots(), 0u);
  EXPECT_FALSE(point.Get_bTarget(kTargetAbove));
  EXPECT_FALSE(point.Get_bTarget(kTargetBelow));
}

TEST_F(QvItemTargetsTest, PickColourTakesNoPartInMatching) {
  QvTestItem a(QV_ITEMTYPE_POINT);
  QvTestItem b(QV_ITEMTYPE_POINT);
  // Both items now carry the same id; the next two lines make them differ in pick colour only.
  b.m_id = a.m_id;
  a.m_id.m_fPickR = 0.25f;
  b.m_id.m_fPickG = 0.5f;
  a.Set_bTarget(true);
  EXPECT_TRUE(b.Get_bTarget());
  EXPECT_EQ(Slot(QV_TARGETID_POINT).m_fPickR, 0.25f) << "the whole id is stored";
  // Clearing through b empties the slot that a filled, because matching ignores the pick colour.
  b.Set_bTarget(false);
  EXPECT_FALSE(a.Get_bTarget());

  // A different parent is a different item.
  QvTestItem c(QV_ITEMTYPE_POINT);
  c.m_id = a.m_id;
  c.m_id.m_ziParentIndex = 7;
  a.Set_bTarget(true);
  EXPECT_FALSE(c.Get_bTarget());
}

// ---- Drag and drop ------------------------------------------------------------------------------

TEST_F(QvItemTargetsTest, DragRolesHoldOnlyWhileADragIsInProgress) {
  QvTestItem src(QV_ITEMTYPE_CHORD), dst(QV_ITEMTYPE_CHANGE);
  // Roles are recorded at once, even with no drag running. The getters combine the record with
  // m_bInternalDrag, so they stay false until that flag is set.
  src.Set_bDragDropSrc(true);
  dst.Set_bDragDropTarget(true);
  EXPECT_EQ(Drag().m_idSource, src.m_id);
  EXPECT_EQ(Drag().m_idTarget, dst.m_id);
  EXPECT_FALSE(src.Get_bDragDropSrc());
  EXPECT_FALSE(dst.Get_bDragDropTarget());

  Drag().m_bInternalDrag = true;
  EXPECT_TRUE(src.Get_bDragDropSrc());
  EXPECT_TRUE(dst.Get_bDragDropTarget());
  EXPECT_FALSE(dst.Get_bDragDropSrc());
  EXPECT_FALSE(src.Get_bDragDropTarget());
}

TEST_F(QvItemTargetsTest, ClearingADragRoleClearsItWhoeverHeldIt) {
  QvTestItem a(QV_ITEMTYPE_TRACK), b(QV_ITEMTYPE_TRACK);
  a.Set_bDragDropTarget(true);
  // Unlike a target slot, a drag role is emptied without comparing ids: b clears what a had set.
  b.Set_bDragDropTarget(false);
  EXPECT_EQ(Drag().m_idTarget, QvId());
  a.Set_bDragDropSrc(true);
  b.Set_bDragDropSrc(false);
  EXPECT_EQ(Drag().m_idSource, QvId());
}

TEST_F(QvItemTargetsTest, CandidatesShareTheSourceKindButAreNotTheSource) {
  QvTestItem src(QV_ITEMTYPE_CHORD);
  src.m_id.m_eParentType = QV_ITEMTYPE_CHANGE;
  src.m_id.m_ziParentIndex = 3;
  src.Set_bDragDropSrc(true);
  Drag().m_bInternalDrag = true;

  QvTestItem sameId(QV_ITEMTYPE_CHORD);
  sameId.m_id = src.m_id;
  // Only the pick colour differs from the source, so this still counts as the source and is no
  // candidate.
  sameId.m_id.m_fPickB = 0.5f;
  // Has the same kind and parent as the source but keeps the index it was constructed with, which
  // is enough to make it another item.
  QvTestItem otherIndex(QV_ITEMTYPE_CHORD);
  otherIndex.m_id.m_eParentType = QV_ITEMTYPE_CHANGE;
  otherIndex.m_id.m_ziParentIndex = 3;
  QvTestItem otherParent(QV_ITEMTYPE_CHORD);
  otherParent.m_id = src.m_id;
  // Parent index 4 instead of 3 is the only difference from the source's id.
  otherParent.m_id.m_ziParentIndex = 4;
  QvTestItem otherKind(QV_ITEMTYPE_DRUMS);

  EXPECT_FALSE(src.Get_bDragDropCandidate());
  EXPECT_FALSE(sameId.Get_bDragDropCandidate());
  EXPECT_TRUE(otherIndex.Get_bDragDropCandidate());
  EXPECT_TRUE(otherParent.Get_bDragDropCandidate());
  EXPECT_FALSE(otherKind.Get_bDragDropCandidate());

  Drag().m_bInternalDrag = false;
  EXPECT_FALSE(otherIndex.Get_bDragDropCandidate());
}

TEST_F(QvItemTargetsTest, TheDraggedItemIsNeverAValidDropTarget) {
  QvTestItem src(QV_ITEMTYPE_CHORD);
  src.Set_bDragDropSrc(true);
  Drag().m_bInternalDrag = true;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  EXPECT_FALSE(spHost->Get_bValidDropTarget(src.m_id));
  QvTestItem change(QV_ITEMTYPE_CHANGE);
  // The host's answer is compared with the static rule, target kind first and source kind second,
  // so the test holds whichever way that rule decides for this pair.
  EXPECT_EQ(spHost->Get_bValidDropTarget(change.m_id),
            QvItem::Get_bAcceptsDragDrop(QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_CHORD));
}

}  // namespace
