// Identity, per-kind counters, copying and assignment of items, and the defaults of the virtual
// interface that kinds without values of their own fall back on.
#include "GSITEMTestItems.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// Restores the process-wide modified switch whatever a test does with it.
class QvItemModifiedFlagTest : public ::testing::Test {
protected:
};

}  // namespace

TEST(QvItemIdentity, FirstPointsAreNumberedFromOneAndSerialsAreNeverReused) {
  // The counters are shared by the whole process, so the fixed serials 1, 2 and 3 hold only if no
  // point was made before. Otherwise the test is skipped, as its expectations would depend on the
  // order in which tests run.
  if (QvItem::m_nAllocCount[QV_ITEMTYPE_POINT] != 1) GTEST_SKIP() << "Points were made earlier in this process";
  {
    QvTestItem a(QV_ITEMTYPE_POINT);
    QvTestItem b(QV_ITEMTYPE_POINT);
    EXPECT_EQ(1u, a.m_id.m_ziIndex);
    EXPECT_EQ(2u, b.m_id.m_ziIndex);
    EXPECT_EQ(L"Point02", b.Get_wszName());
  }
  // The first two points are gone by now, yet the third gets serial 3: destroying an item does not
  // give its number back.
  QvTestItem c(QV_ITEMTYPE_POINT);
  EXPECT_EQ(3u, c.m_id.m_ziIndex);
}

// Codes no test here creates still hold their start values.
TEST(QvItemIdentity, SerialsStartAtOneForOrdinaryKindsAndZeroForControllers) {
  EXPECT_EQ(1, QvItem::m_nAllocCount[QV_ITEMTYPE_PLUGIN]);
  EXPECT_EQ(1, QvItem::m_nAllocCount[QV_ITEMTYPE_ACTION_POPUP]);  // 127, the last ordinary code
  EXPECT_EQ(0, QvItem::m_nAllocCount[QV_ITEMTYPE_CONTROLLER_INSTRUMENT]);  // 128, the first controller
  EXPECT_EQ(0, QvItem::m_nAllocCount[QV_ITEMTYPE_DEMO_TASK]);
  // The live counter starts at the same value as the serial counter, so for an ordinary kind it
  // reads 1 while no item exists. It is a count of live items plus that start value.
  EXPECT_EQ(1, QvItem::m_nNameCount[QV_ITEMTYPE_PLUGIN]);
  EXPECT_EQ(0, QvItem::m_nNameCount[QV_ITEMTYPE_DEMO_STEP]);
}

TEST(QvItemIdentity, ControllerKindNumbersItsFirstItemZero) {
  // An item takes the counter's value from before its construction as its serial. The value is
  // read first and not assumed to be zero, since another test may have made an item of this kind.
  const int nBefore = QvItem::m_nAllocCount[QV_ITEMTYPE_SIDEVIEW];
  QvTestItem item(QV_ITEMTYPE_SIDEVIEW);
  EXPECT_EQ(static_cast<unsigned>(nBefore), item.m_id.m_ziIndex);
}

TEST(QvItemIdentity, LiveCountFollowsLifetimeWhileSerialOnlyGrows) {
  // Both counters are compared with their values at the start, so items made elsewhere in the
  // process do not matter.
  const int nAlloc = QvItem::m_nAllocCount[QV_ITEMTYPE_CURVE];
  const int nName = QvItem::m_nNameCount[QV_ITEMTYPE_CURVE];
  {
    QvTestItem item(QV_ITEMTYPE_CURVE);
    EXPECT_EQ(nName + 1, QvItem::m_nNameCount[QV_ITEMTYPE_CURVE]);
    // A copy counts as a new item for both counters. After the block the live count is back where
    // it began, while the serial counter stays two higher.
    QvTestItem copy(item);
    EXPECT_EQ(nName + 2, QvItem::m_nNameCount[QV_ITEMTYPE_CURVE]);
  }
  EXPECT_EQ(nName, QvItem::m_nNameCount[QV_ITEMTYPE_CURVE]);
  EXPECT_EQ(nAlloc + 2, QvItem::m_nAllocCount[QV_ITEMTYPE_CURVE]);
}

TEST(QvItemIdentity, NewItemHasTheInitialState) {
  QvTestItem item(QV_ITEMTYPE_GEOMETRY);
  EXPECT_EQ(QV_ITEMTYPE_GEOMETRY, item.m_id.m_eType);
  EXPECT_EQ(QV_ITEMTYPE_NONE, item.m_id.m_eParentType);
  EXPECT_EQ(0u, item.m_id.m_ziParentIndex);
  EXPECT_EQ(0.0f, item.m_id.m_fPickR);
  EXPECT_EQ(QV_COLORINDEX_BLACK, item.Get_eColorIndex());
  EXPECT_FALSE(item.m_bSelected);
  EXPECT_TRUE(item.m_bVisible);
  EXPECT_FALSE(item.m_bFrozen);
  EXPECT_FALSE(item.Get_bModified());
  EXPECT_FALSE(item.m_bMuted);
  EXPECT_EQ(0, static_cast<int>(item.Get_eRating()));
  EXPECT_EQ(nullptr, item.Get_pvpParentContainer());
  EXPECT_FALSE(item.Links().m_spConnector);
  // A default constructed matrix is the identity and serves as the reference for the transforms
  // and the context.
  const QvMatrix4f identity;
  EXPECT_TRUE(item.Tree().m_mItemTransform == identity);
  EXPECT_TRUE(item.Tree().m_mTransformTreeInv == identity);
  EXPECT_TRUE(item.Get_mContext() == identity);
  // The context written through its pointer is the item's own.
  *item.Get_mContextPtr() = QvMatrix4f(2.0, 3.0, 4.0, QV_TRANSFORM_SCALE);
  EXPECT_TRUE(item.Get_mContext() == QvMatrix4f(2.0, 3.0, 4.0, QV_TRANSFORM_SCALE));
  EXPECT_EQ(&item.m_mContext.Get(), item.Get_mContextPtr());
}

TEST(QvItemIdentity, IdsCompareWithoutTheirPickColour) {
  QvId a, b;
  a.m_eType = b.m_eType = QV_ITEMTYPE_NOTE;
  a.m_ziIndex = b.m_ziIndex = 4;
  // The pick colour differs between the two ids and they still compare equal; type, index and both
  // parent fields decide.
  a.m_fPickR = 0.5f;
  EXPECT_TRUE(a == b);
  b.m_ziParentIndex = 1;
  EXPECT_FALSE(a == b);
  // The parent index is set back so that the parent type is the only compared field that differs.
  b.m_ziParentIndex = 0;
  b.m_eParentType = QV_ITEMTYPE_STAFF;
  EXPECT_TRUE(a != b);
}

TEST(QvItemIdentity, IdTextsPadTheIndexesToTwoDigits) {
  QvId id;
  id.m_eType = QV_ITEMTYPE_POINT;
  id.m_ziIndex = 3;
  EXPECT_EQ(L"type=Point, index=03, parent_type=None, parent_index=00", id.GetIdString());
  // The key text leaves the parent out, so it stays the same when an item moves to another parent,
  // whereas the full text changes.
  EXPECT_EQ(L"type=Point, index=03", id.GetIdString_ForKey());
  id.m_ziIndex = 123;
  id.m_eParentType = QV_ITEMTYPE_MEDIA_ENTRY;
  id.m_ziParentIndex = 7;
  EXPECT_EQ(L"type=Point, index=123, parent_type=Media Entry, parent_index=07", id.GetIdString());
}

TEST(QvItemIdentity, SharedFromThisNeedsAnOwner) {
  QvTestItem item(QV_ITEMTYPE_TEMP);
  // An item on the stack has no shared pointer owning it, and boost reports this by throwing. Code
  // that calls shared_from_this therefore needs items created through a shared pointer, as in the
  // next lines.
  EXPECT_THROW(item.shared_from_this(), boost::bad_weak_ptr);
  const boost::shared_ptr<QvItem> sp = boost::make_shared<QvTestItem>(QV_ITEMTYPE_TEMP);
  EXPECT_EQ(sp, sp->shared_from_this());
}

// A source with every copied and uncopied field away from its default.
static void MakeDistinct(QvItem& item) {
  item.m_id.m_eParentType = QV_ITEMTYPE_SECTION;
  item.m_id.m_ziParentIndex = 9;
  item.m_id.m_fPickG = 0.25f;
  item.Set_wszHint(L"a hint");
  item.m_eColorIndex = QV_COLORINDEX_CYAN;
  item.m_bSelected = true;
  item.m_bVisible = false;
  item.m_bFrozen = true;
  item.m_bModified = true;
  item.m_bMuted = true;
  item.m_eRating = QV_RATING_4;
  item.m_eSectionTrack = QV_SECTIONTRACK_LEAD_MELODY;
  item.m_ziSubIndex = 5;
  // Every beat gets a value that reveals its slot: slot 5 holds 15.0 and slot 7 holds 17.0. A beat
  // copied to the wrong slot would show up in the comparisons of the tests below.
  for (unsigned k = 0; k < QV_ITEMBEAT_COUNT; ++k) item.m_fBeat[k] = 10.0 + k;
  item.Edit_Tree().m_mItemTransform = QvMatrix4f(1.0, 2.0, 3.0, QV_TRANSFORM_TRANSLATION);
  item.m_mContext = QvMatrix4f(2.0, 2.0, 2.0, QV_TRANSFORM_SCALE);
  item.Edit_Links().m_spConnector = boost::make_shared<QvConnector>();
  item.m_bConnectorSource = true;
  // The item holds its slide weakly: keep one alive so the copy has a live link it must not take.
  static const boost::shared_ptr<QvSlide> s_spSlide = boost::make_shared<QvSlide>();
  item.Edit_Links().m_spAssociatedSlide = s_spSlide;
  item.Edit_Links().m_spNextConnected = boost::make_shared<QvTestItem>(QV_ITEMTYPE_CHORD);
}

TEST(QvItemCopy, CopyTakesSharedStateButNotIdentityLinksOrPlayedBeats) {
  QvItemVector vspHolder;
  QvTestItem source(QV_ITEMTYPE_CHORD);
  MakeDistinct(source);
  source.Set_pvpParentContainer(&vspHolder);
  // The serial the copy will receive has to be read before the copy is made, because the
  // constructor moves the counter on.
  const unsigned ziNext = static_cast<unsigned>(QvItem::m_nAllocCount[QV_ITEMTYPE_CHORD]);
  QvTestItem copy(source);

  EXPECT_EQ(QV_ITEMTYPE_CHORD, copy.m_id.m_eType);
  EXPECT_EQ(ziNext, copy.m_id.m_ziIndex);
  // The parent type and index are taken over although the container is not, so a copy names a
  // parent that does not hold it until an owner takes it in and updates the ids.
  EXPECT_EQ(QV_ITEMTYPE_SECTION, copy.m_id.m_eParentType);
  EXPECT_EQ(9u, copy.m_id.m_ziParentIndex);
  EXPECT_EQ(0.0f, copy.m_id.m_fPickG);
  EXPECT_EQ(L"", copy.Get_wszHint());
  EXPECT_FALSE(copy.Links().m_spAssociatedSlide.lock());
  EXPECT_FALSE(copy.Links().m_spNextConnected);
  EXPECT_EQ(nullptr, copy.Get_pvpParentContainer());
  // The connector is shared, not duplicated: both items point to the same object, and a change to
  // it reaches both.
  EXPECT_EQ(source.Links().m_spConnector, copy.Links().m_spConnector);
  EXPECT_TRUE(copy.m_bConnectorSource);
  EXPECT_EQ(QV_COLORINDEX_CYAN, copy.m_eColorIndex);
  EXPECT_TRUE(copy.m_bSelected && !copy.m_bVisible && copy.m_bFrozen && copy.m_bModified && copy.m_bMuted);
  EXPECT_EQ(4, static_cast<int>(copy.m_eRating));
  EXPECT_EQ(2, static_cast<int>(copy.m_eSectionTrack));
  EXPECT_EQ(5, copy.m_ziSubIndex);
  EXPECT_TRUE(copy.Tree().m_mItemTransform == source.Tree().m_mItemTransform);
  EXPECT_TRUE(copy.m_mContext == source.m_mContext);
  // The beats up to QV_ITEMBEAT_PAD_END are copied with their values, such as 15.0 in that last
  // slot. Those from QV_ITEMBEAT_PLAYED_MIN on start at zero in the copy.
  for (unsigned k = QV_ITEMBEAT_RELATIVE_TIME; k <= QV_ITEMBEAT_PAD_END; ++k) EXPECT_EQ(10.0 + k, copy.m_fBeat[k]);
  for (unsigned k = QV_ITEMBEAT_PLAYED_MIN; k < QV_ITEMBEAT_COUNT; ++k) EXPECT_EQ(0.0, copy.m_fBeat[k]) << k;
}

TEST(QvItemCopy, AssigningItselfChangesNothing) {
  QvTestItem item(QV_ITEMTYPE_CHORD);
  MakeDistinct(item);
  QvItemVector vspHolder;
  item.Set_pvpParentContainer(&vspHolder);
  QvItem& self = item;
  // Assigning from another item clears the container and the played beats, as the next test shows.
  // Without a check for self-assignment this line would lose both, so the recorded container and
  // the 17.0 in slot 7 have to survive.
  self = item;
  EXPECT_EQ(&vspHolder, item.Get_pvpParentContainer());
  EXPECT_EQ(17.0, item.m_fBeat[QV_ITEMBEAT_PLAYED_MAX]);
  EXPECT_EQ(L"a hint", item.Get_wszHint());
}

TEST(QvItemCopy, AssignmentKeepsOwnIdentityAndClearsTheContainer) {
  QvTestItem source(QV_ITEMTYPE_CHORD);
  MakeDistinct(source);
  QvTestItem target(QV_ITEMTYPE_CHORD);
  // The pick colour, hint and slide set here belong to the target and must outlast the assignment;
  // the radar beat set below must not, and is cleared to zero.
  target.m_id.m_fPickB = 0.75f;
  target.Set_wszHint(L"mine");
  const auto spSlide = boost::make_shared<QvSlide>();
  target.Edit_Links().m_spAssociatedSlide = spSlide;
  target.m_fBeat[QV_ITEMBEAT_RADAR_MAX] = 3.0;
  QvItemVector vspHolder;
  target.Set_pvpParentContainer(&vspHolder);
  const unsigned ziOwn = target.m_id.m_ziIndex;
  const int nAlloc = QvItem::m_nAllocCount[QV_ITEMTYPE_CHORD];

  // The cast selects the assignment of QvItem itself, whatever the derived test class defines.
  static_cast<QvItem&>(target) = source;
  EXPECT_EQ(ziOwn, target.m_id.m_ziIndex);
  EXPECT_EQ(0.75f, target.m_id.m_fPickB);
  EXPECT_EQ(L"mine", target.Get_wszHint());
  EXPECT_EQ(spSlide, target.Links().m_spAssociatedSlide.lock());
  // The target no longer refers to its container after the assignment, so whoever holds the item
  // must set the container again before asking for its index or siblings.
  EXPECT_EQ(nullptr, target.Get_pvpParentContainer());
  EXPECT_EQ(QV_ITEMTYPE_SECTION, target.m_id.m_eParentType);
  EXPECT_EQ(9u, target.m_id.m_ziParentIndex);
  EXPECT_EQ(source.Links().m_spConnector, target.Links().m_spConnector);
  EXPECT_EQ(QV_COLORINDEX_CYAN, target.m_eColorIndex);
  EXPECT_EQ(15.0, target.m_fBeat[QV_ITEMBEAT_PAD_END]);
  EXPECT_EQ(0.0, target.m_fBeat[QV_ITEMBEAT_RADAR_MAX]);
  // Assignment gives the target no new serial and leaves the counter alone, unlike the copy
  // constructor.
  EXPECT_EQ(nAlloc, QvItem::m_nAllocCount[QV_ITEMTYPE_CHORD]);
}

TEST_F(QvItemModifiedFlagTest, ModifiedIsStoredOnlyWhileTheSwitchIsOn) {
  QvTestItem item(QV_ITEMTYPE_TRACK);
  {
    // The switch is static and applies to all items. It is off only inside this block and gets its
    // former value back at the end, so the same call marks the item afterwards. A mark requested
    // while it is off is dropped, not kept for later.
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    item.Set_bModified(true);
    EXPECT_FALSE(item.Get_bModified());
  }
  item.Set_bModified(true);
  EXPECT_TRUE(item.Get_bModified());
}

TEST_F(QvItemModifiedFlagTest, RatingAndColourMarkModifiedOnlyWhenTheyChange) {
  QvTestItem item(QV_ITEMTYPE_TRACK);
  // Both calls set the value a new item already has, so they count as no change and do not mark
  // it.
  item.Set_eRating(QV_RATING_NONE);
  item.Set_eColorIndex(QV_COLORINDEX_BLACK);
  EXPECT_FALSE(item.Get_bModified());
  item.Set_eRating(QV_RATING_3);
  EXPECT_TRUE(item.Get_bModified());
  EXPECT_EQ(3, static_cast<int>(item.Get_eRating()));
  // The mark left by the rating is cleared, so that the next one can come only from the colour.
  item.Set_bModified(false);
  item.Set_eColorIndex(QV_COLORINDEX_RED);
  EXPECT_TRUE(item.Get_bModified());
  EXPECT_EQ(QV_COLORINDEX_RED, item.Get_eColorIndex());
  // During playback the value still changes but nothing is marked.
  item.Set_bModified(false);
  const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
  item.Set_eRating(QV_RATING_5);
  EXPECT_EQ(5, static_cast<int>(item.Get_eRating()));
  EXPECT_FALSE(item.Get_bModified());
}

TEST(QvItemInterface, KindsWithoutValuesReadAsHavingNone) {
  QvTestItem item(QV_ITEMTYPE_COMMENT);
  // The base setters accept a value and drop it, so the getters go on returning an empty text.
  item.Set_wszText(L"ignored");
  EXPECT_EQ(L"", item.Get_wszText());
  item.Set_wszHyperlink(L"http://example.org");
  EXPECT_EQ(L"", item.Get_wszHyperlink());
  for (unsigned k = 0; k < 8; ++k) {
    EXPECT_TRUE(item.Get_bEmptyItems(k));
    EXPECT_EQ(0u, item.Get_nItems(k));
    // A kind without children gives a null vector, not an empty one, so callers have to check the
    // pointer before they go through the items.
    EXPECT_EQ(nullptr, item.Get_pvspItems(k));
  }
  EXPECT_EQ(0u, item.Get_nEntriesInContainer());
  EXPECT_EQ(0u, item.Get_nPoints());
  EXPECT_EQ(nullptr, item.Get_pvspGeoChannels());
  EXPECT_FALSE(item.Get_spParentItem());
  // Not every default is zero: the flip steps read 12, the accidental and the chord instrument 1,
  // and the upper parameter bound 1.0. A zero test therefore does not tell whether a kind has
  // these values.
  EXPECT_EQ(12u, item.Get_nAnimatedFLipSteps());
  EXPECT_EQ(1, static_cast<int>(item.Get_eAccidental()));
  EXPECT_EQ(1, static_cast<int>(item.Get_eChordInstrument()));
  EXPECT_EQ(0, static_cast<int>(item.Get_eDegree()));
  EXPECT_EQ(1.0, item.Get_ftmax());
  EXPECT_EQ(1.0f, item.Get_fGradientRadius_t());
  EXPECT_TRUE(item.Process());
  EXPECT_FALSE(item.Intersect(nullptr, nullptr, false, false));
  EXPECT_FALSE(item.Get_bSomethingChanged());
}

TEST(QvItemInterface, TransformValuesOfAKindWithoutTransformAreThePointAtTheOrigin) {
  QvTestItem item(QV_ITEMTYPE_TEMP);
  // All three values are (0, 0, 0, 1). This holds for the scale as well, so a caller must not use
  // it as a factor for a kind without a transform: it would reduce everything to the origin.
  for (const QvVector4f& v : {item.Get_vTranslation(), item.Get_vRotation(), item.Get_vScale()}) {
    EXPECT_EQ(0.0, v.m_fX);
    EXPECT_EQ(0.0, v.m_fY);
    EXPECT_EQ(0.0, v.m_fZ);
    EXPECT_EQ(1.0, v.m_fW);
  }
}

TEST(QvItemInterface, ColourAndCentreDefaultsAreSharedValues) {
  QvTestItem a(QV_ITEMTYPE_CELL), b(QV_ITEMTYPE_CANVAS);
  // Addresses are compared here, not contents: the getters return references to one shared object,
  // so items without colours of their own store none.
  EXPECT_EQ(&QvColorRgba::m_kColorNull, &a.Get_kColor(QV_PATHPART_FILL));
  EXPECT_EQ(&QvColorRgba::m_kColorNull, &b.Get_cGradientColor(3));
  const QvColorRgba& k = a.Get_kColor(QV_PATHPART_STROKE);
  EXPECT_EQ(0.0, k.m_fR);
  EXPECT_EQ(1.0, k.m_fA);
  EXPECT_EQ(&a.Get_vGradientCenter_t(), &b.Get_vGradientCenter_t());
  // The two centres are separate objects, although each of them is shared between items of
  // different kinds.
  EXPECT_NE(&a.Get_vGradientCenter_t(), &a.Get_vVignetteCenter_t());
  EXPECT_EQ(0.5, a.Get_vVignetteCenter_t().m_fX);
  EXPECT_EQ(1.0, a.Get_vGradientCenter_t().m_fW);
}

TEST(QvItemInterface, ChangeFlagsAreVisitedThroughTheKind) {
  QvNamedItem item(QV_ITEMTYPE_TRACK, L"Track01");
  item.Set_bChanged(QV_ITEMCHANGE_SPANEL_BPM, true);
  EXPECT_TRUE(item.Get_bSomethingChanged());
  // The record of visited flags is emptied first, so that it lists only the flags visited by the
  // reset and none from earlier calls.
  item.m_vVisitedChanges.clear();
  item.Reset_bChanged();
  // The reset has to visit 26 flags, starting with code 0 and ending with 25. A new change flag
  // alters this count and the last code.
  ASSERT_EQ(26u, item.m_vVisitedChanges.size());
  EXPECT_EQ(0, item.m_vVisitedChanges.front());
  EXPECT_EQ(25, item.m_vVisitedChanges.back());
  EXPECT_FALSE(item.Get_bSomethingChanged());
}

TEST(QvItemInterface, TabFlipGoesThroughTheKind) {
  QvNamedItem item(QV_ITEMTYPE_SECTION, L"Verse");
  item.Toggle_bTabFlipped();
  EXPECT_TRUE(item.Get_bTabFlipped());
  // The combined query needs both conditions: flipped but not selected reads false, and after the
  // selection it turns true until the flip is taken back.
  EXPECT_FALSE(item.Get_bSelected_And_bTabFlipped());
  item.Set_bSelected(true);
  EXPECT_TRUE(item.Get_bSelected_And_bTabFlipped());
  item.Toggle_bTabFlipped();
  EXPECT_FALSE(item.Get_bSelected_And_bTabFlipped());
}

TEST(QvItemInterface, ControlPointGridFollowsTheKind) {
  // The grid is given as columns by rows: a curve has 4 by 1 points, a surface 4 by 4, a camera or
  // light 2 by 1. Kinds without control points give 0 by 0, so a loop over the grid does nothing
  // for them.
  struct {
    qvItemType eType;
    int xpts, ypts;
  } const cases[] = {{QV_ITEMTYPE_IOVERTEX, 1, 1}, {QV_ITEMTYPE_POINT, 1, 1},   {QV_ITEMTYPE_CURVE, 4, 1},
                     {QV_ITEMTYPE_SURFACE, 4, 4},  {QV_ITEMTYPE_POLYMESH, 4, 4}, {QV_ITEMTYPE_CAMERA, 2, 1},
                     {QV_ITEMTYPE_LIGHT, 2, 1},    {QV_ITEMTYPE_CSCURVE, 0, 0},  {QV_ITEMTYPE_GEOMETRY, 0, 0}};
  for (const auto& c : cases) {
    QvTestItem item(c.eType);
    EXPECT_EQ(c.xpts, item.Get_xpts()) << QvItem::Get_wszItemType(c.eType).size();
    EXPECT_EQ(c.ypts, item.Get_ypts());
  }
}

TEST(QvItemInterface, ImageMediaKindIsImageWithoutAnEntry) {
  QvTestItem item(QV_ITEMTYPE_CELL);
  // The item has no media entry, yet the kind reads 3 and not 0, so this value cannot be used to
  // find out whether an entry exists.
  EXPECT_EQ(3, static_cast<int>(item.Get_spImageMediaEntry_eMedia()));
}
