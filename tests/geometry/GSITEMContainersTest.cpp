// Container operations on item vectors and lists, renumbering by the owner afterwards, and the
// navigation from an item to its siblings, ancestors, scene, slide and connector.
#include "GSITEMTestItems.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

// The item comes back as its base pointer, so it fits a QvItemVector and compares directly with
// the result of a look-up.
boost::shared_ptr<QvItem> Named(const wchar_t* wsz, qvItemType eType = QV_ITEMTYPE_TRACK) {
  return boost::make_shared<QvNamedItem>(eType, wsz);
}

// Each entry adds its name and one blank, and an empty pointer adds "-", so {A, empty, B} reads "A
// - B ". The expected strings therefore end in a blank, and one comparison covers order, count and
// gaps.
std::wstring Names(const QvItemVector& v) {
  std::wstring wsz;
  for (const auto& sp : v) wsz += (sp ? sp->Get_wszName() : std::wstring(L"-")) + L" ";
  return wsz;
}

std::wstring Names(const QvItemList& l) { return Names(QvItemVector(l.begin(), l.end())); }

// Three named entries A, B, C.
class QvItemContainersTest : public ::testing::Test {
protected:
  // Members are initialised in the order they are declared, so a, b and c must come before v,
  // which takes their pointers. x stays out of v and serves as the item to insert or the one that
  // is not found. Each test gets its own fixture object, so changes to v do not carry over.
  boost::shared_ptr<QvItem> a = Named(L"A"), b = Named(L"B"), c = Named(L"C"), x = Named(L"X");
  QvItemVector v{a, b, c};
};

}  // namespace

TEST_F(QvItemContainersTest, InsertBesideEveryOccurrenceOfTheExistingItem) {
  // The existing item is held twice and each occurrence gets its own X: {A, B, A} becomes A X B A
  // X. The last argument places the new item behind the existing one when true and in front of it
  // when false.
  QvItemVector w{a, b, a};
  EXPECT_TRUE(QvItem::Insert(&w, a, x, true));
  EXPECT_EQ(L"A X B A X ", Names(w));
  QvItemVector u{a, b};
  EXPECT_TRUE(QvItem::Insert(&u, b, x, false));
  EXPECT_EQ(L"A X B ", Names(u));
  // c is not in u, so there is no place to insert beside; the call returns false and leaves the
  // vector as it was.
  EXPECT_FALSE(QvItem::Insert(&u, c, x, true));
  EXPECT_EQ(L"A X B ", Names(u));
}

TEST_F(QvItemContainersTest, InsertByPositionDependsOnTheKind) {
  // Positions count from zero, and tracks, sections and keyframes go behind the entry at that
  // position: 0 gives A X B C. With 5 or -1 they are appended. A chord replaces the entry, so 1
  // gives A X C. A melody past the end and a camera change nothing yet still report true, so the
  // result alone does not tell whether the vector grew. Only the media entry answers a position
  // outside the vector with false.
  struct {
    qvItemType eType;
    int iPosition;
    bool bResult;
    const wchar_t* after;
  } const cases[] = {
      {QV_ITEMTYPE_TRACK, 0, true, L"A X B C "},        {QV_ITEMTYPE_SECTION, 2, true, L"A B C X "},
      {QV_ITEMTYPE_TRACK, 5, true, L"A B C X "},        {QV_ITEMTYPE_KEYFRAME, -1, true, L"A B C X "},
      {QV_ITEMTYPE_CHORD, 1, true, L"A X C "},          {QV_ITEMTYPE_MELODY, 3, true, L"A B C "},
      {QV_ITEMTYPE_CAMERA, 0, true, L"A B C "},         {QV_ITEMTYPE_MEDIA_ENTRY, 1, true, L"A B X C "},
      {QV_ITEMTYPE_MEDIA_ENTRY, 3, false, L"A B C "},   {QV_ITEMTYPE_MEDIA_ENTRY, -2, false, L"A B C "}};
  for (const auto& c : cases) {
    // Every row starts from a new copy of A B C, so a row cannot influence the next one. The loop
    // variable c hides the fixture's item c here.
    QvItemVector w = v;
    EXPECT_EQ(c.bResult, QvItem::Insert(x, c.eType, &w, c.iPosition)) << c.eType << " at " << c.iPosition;
    EXPECT_EQ(c.after, Names(w)) << c.eType << " at " << c.iPosition;
  }
}

TEST_F(QvItemContainersTest, InsertIntoASectionList) {
  const auto s1 = boost::make_shared<QvSection>(), s2 = boost::make_shared<QvSection>();
  const auto sNew = boost::make_shared<QvSection>();
  QvSectionList l{s1, s2};
  EXPECT_TRUE(QvItem::Insert(&l, s1, sNew, true));
  ASSERT_EQ(3u, l.size());
  // A list has no access by index, so std::next steps from the first entry to the second, where
  // the new section must sit behind s1.
  EXPECT_EQ(sNew, *std::next(l.begin()));
  // x is not held by the section list, so no position is found and the list keeps its three
  // entries.
  EXPECT_FALSE(QvItem::Insert(&l, x, sNew, true));
  EXPECT_EQ(3u, l.size());
}

TEST_F(QvItemContainersTest, RemoveTakesTheFirstFromVectorsAndAllFromLists) {
  // The same content {A, B, A} goes through both overloads: the vector loses only its first A and
  // keeps B A, while the list loses both and keeps B. Code that moves from one container to the
  // other must allow for this difference.
  QvItemVector w{a, b, a};
  QvItem::Remove_spItem(a, &w);
  EXPECT_EQ(L"B A ", Names(w));
  QvItemList l{a, b, a};
  QvItem::Remove_spItem(a, &l);
  EXPECT_EQ(L"B ", Names(l));
  // The cast selects the vector overload, as a bare nullptr would match the list overload just as
  // well. A null container is accepted and nothing happens.
  QvItem::Remove_spItem(a, static_cast<QvItemVector*>(nullptr));
}

TEST_F(QvItemContainersTest, ReplaceAndFind) {
  // The replacement takes over the position of b, so the order of the other entries stays: A B C
  // becomes A X C.
  QvItem::ReplaceItem(&v, b, x);
  EXPECT_EQ(L"A X C ", Names(v));
  EXPECT_TRUE(QvItem::Find_spItem(x, &v));
  EXPECT_FALSE(QvItem::Find_spItem(b, &v));
  EXPECT_FALSE(QvItem::Find_spItem(a, nullptr));
}

TEST_F(QvItemContainersTest, LookUpsInLists) {
  QvItemList l{a, b, c};
  // The look-up by name ignores case: "b" finds the item named B. A null name or a null list gives
  // an empty pointer.
  EXPECT_EQ(b, QvItem::Get_spItemByName(&l, L"b"));
  EXPECT_FALSE(QvItem::Get_spItemByName(&l, L"D"));
  EXPECT_FALSE(QvItem::Get_spItemByName(&l, nullptr));
  EXPECT_FALSE(QvItem::Get_spItemByName(nullptr, L"A"));
  // Indexes in this look-up count from one, unlike the positions of Insert: 1 is the first entry,
  // 3 the last of three, and 0 and 4 are outside and give an empty pointer.
  EXPECT_EQ(a, QvItem::Get_spItemByIndex(&l, 1));
  EXPECT_EQ(c, QvItem::Get_spItemByIndex(&l, 3));
  EXPECT_FALSE(QvItem::Get_spItemByIndex(&l, 0));
  EXPECT_FALSE(QvItem::Get_spItemByIndex(&l, 4));
  EXPECT_EQ(c, QvItem::Get_spItemById(&l, c->m_id));
  // The look-up by id compares the parent index too, so changing it to 99 is enough for c no
  // longer to match.
  QvId idOther = c->m_id;
  idOther.m_ziParentIndex = 99;
  EXPECT_FALSE(QvItem::Get_spItemById(&l, idOther));
}

TEST_F(QvItemContainersTest, IndexInContainer) {
  // The value -1 cannot be a valid index, so it shows whether the call wrote its result. It is set
  // again before the failing calls, which must leave it untouched.
  int zi = -1;
  EXPECT_TRUE(QvItem::Get_ziIndexInContainer(c, &v, &zi));
  EXPECT_EQ(2, zi);
  zi = -1;
  EXPECT_FALSE(QvItem::Get_ziIndexInContainer(x, &v, &zi));
  EXPECT_FALSE(QvItem::Get_ziIndexInContainer(a, &v, nullptr));
  EXPECT_FALSE(QvItem::Get_ziIndexInContainer(boost::shared_ptr<QvItem>(), &v, &zi));
  EXPECT_EQ(-1, zi);

  // Without a container the member form answers 0, the same value as for a first entry, so 0 alone
  // does not prove that an item is held anywhere.
  EXPECT_EQ(0, x->Get_ziIndexInContainer());
  // This records which container the item refers to and does not insert the item; x below names v
  // in the same way without becoming an entry of it.
  b->Set_pvpParentContainer(&v);
  EXPECT_EQ(1, b->Get_ziIndexInContainer());
  EXPECT_EQ(3u, b->Get_nEntriesInContainer());
  x->Set_pvpParentContainer(&v);
  EXPECT_EQ(3, x->Get_ziIndexInContainer()) << "an item its container does not hold sits past the end";
}

TEST_F(QvItemContainersTest, Siblings) {
  // Sibling navigation starts from the container recorded in the item, so each entry must be told
  // about v before it can find its neighbours.
  for (const auto& sp : v) sp->Set_pvpParentContainer(&v);
  EXPECT_FALSE(a->Get_spSiblingItem(QV_SIBLING_PREVIOUS));
  EXPECT_EQ(b, a->Get_spSiblingItem(QV_SIBLING_NEXT));
  EXPECT_EQ(a, b->Get_spSiblingItem(QV_SIBLING_PREVIOUS));
  EXPECT_FALSE(c->Get_spSiblingItem(QV_SIBLING_NEXT));
  EXPECT_EQ(a, c->Get_spSiblingItem(QV_SIBLING_FIRST));
  EXPECT_EQ(c, a->Get_spSiblingItem(QV_SIBLING_LAST));
  // The cast passes a code other than the four directions used above. The answer is an empty
  // pointer, although a does have siblings.
  EXPECT_FALSE(a->Get_spSiblingItem(static_cast<qvSibling>(4)));
  QvItemVector one{x};
  // A single entry is both the first and the last, and has no next one.
  x->Set_pvpParentContainer(&one);
  EXPECT_EQ(x, x->Get_spSiblingItem(QV_SIBLING_FIRST));
  EXPECT_EQ(x, x->Get_spSiblingItem(QV_SIBLING_LAST));
  EXPECT_FALSE(x->Get_spSiblingItem(QV_SIBLING_NEXT));
  QvItemVector none;
  // The item now refers to an empty vector, so even the first sibling has to be an empty pointer
  // rather than a read of a front entry that does not exist.
  x->Set_pvpParentContainer(&none);
  EXPECT_FALSE(x->Get_spSiblingItem(QV_SIBLING_FIRST));
}

TEST_F(QvItemContainersTest, ArrangeMovesOnePlaceOrToAnEnd) {
  // The vector is taken by value, so each call arranges its own copy and v stays A B C. The call
  // must report true every time, even where the item is already at the end it should move to.
  const auto Arranged = [&](int eArrange, const boost::shared_ptr<QvItem>& sp, QvItemVector w) {
    EXPECT_TRUE(QvItem::ArrangeItem(static_cast<qvDrawingArrange>(eArrange), sp, &w));
    return Names(w);
  };
  // Going by the results, code 0 moves an item to the back, 1 one place towards the back, 2 one
  // place towards the front and 3 to the front. In A B C, code 0 on A gives B C A and code 3 on C
  // gives C A B.
  EXPECT_EQ(L"B C A ", Arranged(0, a, v));
  EXPECT_EQ(L"A C B ", Arranged(1, b, v));
  EXPECT_EQ(L"B A C ", Arranged(2, b, v));
  EXPECT_EQ(L"C A B ", Arranged(3, c, v));
  EXPECT_EQ(L"A B C ", Arranged(1, c, v)) << "the last cannot move further forward";
  EXPECT_EQ(L"A B C ", Arranged(2, a, v)) << "the first cannot move further back";
  EXPECT_EQ(L"A C ", Arranged(1, c, QvItemVector{a, boost::shared_ptr<QvItem>(), c})) << "empty entries go";
  // Both entries of A are reduced to one, which then takes the requested end: {A, B, A} gives B A
  // with code 0 and A B with code 3.
  EXPECT_EQ(L"B A ", Arranged(0, a, QvItemVector{a, b, a})) << "an item held twice keeps one entry";
  EXPECT_EQ(L"A B ", Arranged(3, a, QvItemVector{a, b, a}));
}

TEST_F(QvItemContainersTest, SortByTimeIsStableInBothDirections) {
  // T2a and T2b get the same beat, so their order relative to each other is what shows that the
  // sort is stable.
  const auto t1 = Named(L"T2a"), t2 = Named(L"T1"), t3 = Named(L"T2b");
  t1->m_fBeat[QV_ITEMBEAT_TIME] = 2.0;
  t2->m_fBeat[QV_ITEMBEAT_TIME] = 1.0;
  t3->m_fBeat[QV_ITEMBEAT_TIME] = 2.0;
  QvItemVector w{t1, t2, t3};
  // True sorts from the latest beat to the earliest. The two items at 2.0 must keep their order
  // here as well, which reversing an ascending result would not give.
  QvItem::SortItemsByfBeats(true, &w);
  EXPECT_EQ(L"T2a T2b T1 ", Names(w));
  QvItem::SortItemsByfBeats(false, &w);
  EXPECT_EQ(L"T1 T2a T2b ", Names(w));
  // An empty pointer has no beat to compare; the ascending sort puts it behind the items, giving
  // T1 T2a and then the gap.
  QvItemVector withEmpty{t1, boost::shared_ptr<QvItem>(), t2};
  QvItem::SortItemsByfBeats(false, &withEmpty);
  EXPECT_EQ(L"T1 T2a - ", Names(withEmpty));
}

TEST_F(QvItemContainersTest, CopiesAreNewItemsAndEmptyEntriesAreSkippedOrKept) {
  QvItemVector source{a, boost::shared_ptr<QvItem>(), b};
  QvItemVector target{x};
  // The third argument decides whether the target is emptied first: with true X disappears, while
  // the list copy further down passes false and keeps X in front. The return value is the source
  // pointer, or null for a null source.
  EXPECT_EQ(&source, QvItem::CopyItem(&source, &target, true, false));
  ASSERT_EQ(2u, target.size());
  EXPECT_EQ(L"A B ", Names(target));
  EXPECT_NE(a, target[0]);
  // A copy has the same name but draws a serial of its own, so it cannot be found by the id of its
  // source.
  EXPECT_NE(a->m_id.m_ziIndex, target[0]->m_id.m_ziIndex);

  QvItemVector kept;
  // This variant keeps the empty entry, so positions in source and copy still correspond: A, gap,
  // B.
  QvItem::CopyItem_AllowingNIL(&source, &kept, false);
  EXPECT_EQ(L"A - B ", Names(kept));

  QvItemList lSource{a, b};
  QvItemList lTarget{x};
  QvItem::CopyItem(&lSource, &lTarget, false, false);
  EXPECT_EQ(L"X A B ", Names(lTarget));
  QvItemVector vFromList;
  QvItem::CopyItem(&lSource, &vFromList, false, false);
  EXPECT_EQ(L"A B ", Names(vFromList));
  EXPECT_EQ(nullptr, QvItem::CopyItem(static_cast<QvItemVector*>(nullptr), &target, true, false));
}

// An item that, going away, looks at the container that held it.
class QvWatchingItem : public QvTestItem {
public:
  QvWatchingItem(QvItemVector* pv, int* pnLive) : QvTestItem(QV_ITEMTYPE_TEMP), m_pv(pv), m_pnLive(pnLive) {}
  // The destructor counts the entries of the vector that are not empty at the moment the item goes
  // away. It reads through both pointers, so the vector and the counter have to outlive the item.
  ~QvWatchingItem() override {
    *m_pnLive = 0;
    for (const auto& sp : *m_pv) *m_pnLive += sp ? 1 : 0;
  }
  QvItemVector* m_pv;
  int* m_pnLive;
};

TEST(QvItemContainers, DeleteAllEmptiesEntriesFromTheFrontFirst) {
  QvItemVector v;
  // A count of -1 would mean that the destructor has not run, as it first sets the counter to
  // zero.
  int nLiveSeenByFirst = -1, nLiveSeenBySecond = -1;
  v.push_back(boost::make_shared<QvWatchingItem>(&v, &nLiveSeenByFirst));
  v.push_back(boost::make_shared<QvWatchingItem>(&v, &nLiveSeenBySecond));
  QvItem::DeleteAll(&v, true);
  EXPECT_TRUE(v.empty());
  // When the first item goes, its own entry already reads as empty and only the second is still
  // held, hence 1. The second then sees 0. A destructor may thus look at the container without
  // meeting the item being destroyed.
  EXPECT_EQ(1, nLiveSeenByFirst);
  EXPECT_EQ(0, nLiveSeenBySecond);
  QvItemList l{boost::make_shared<QvTestItem>(QV_ITEMTYPE_TEMP)};
  QvItem::DeleteAll(&l, true);
  EXPECT_TRUE(l.empty());
  QvItem::DeleteAll(static_cast<QvItemList*>(nullptr), true);
}

// The owner's part after an insertion: it rewrites the parent fields and links of its children.
TEST(QvItemContainers, OwnerRenumbersChildrenAfterAnInsertion) {
  const auto spOwner = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_SECTION, L"Verse");
  const auto spFirst = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_CHANGE, L"C1");
  const auto spNew = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_CHANGE, L"C2");
  // This is the owner's own child vector, so the insertion below changes the children that
  // UpdateChildrenIds goes through.
  QvItemVector* pv = spOwner->Get_pvspItems(0);
  pv->push_back(spFirst);
  // A change at position 0 goes behind the entry there, so the order is C1, C2 and the new item
  // ends up at index 1.
  ASSERT_TRUE(QvItem::Insert(spNew, QV_ITEMTYPE_CHANGE, pv, 0));
  EXPECT_EQ(QV_ITEMTYPE_NONE, spNew->m_id.m_eParentType) << "insertion leaves ids to the owner";
  // The queries for index, sibling and parent below rely on the links written here; an item
  // without a container would answer index 0. The call therefore has to follow an insertion before
  // the new child is used for navigation.
  spOwner->UpdateChildrenIds();
  EXPECT_EQ(QV_ITEMTYPE_SECTION, spNew->m_id.m_eParentType);
  EXPECT_EQ(spOwner->m_id.m_ziIndex, spNew->m_id.m_ziParentIndex);
  EXPECT_EQ(1, spNew->Get_ziIndexInContainer());
  EXPECT_EQ(spFirst, spNew->Get_spSiblingItem(QV_SIBLING_PREVIOUS));
  EXPECT_EQ(spOwner, spNew->Get_spParentItem());
}

// A part inside a child geometry of a top scene: picking selects the child geometry's highest
// non-top ancestor, and the part finds the top scene above.
TEST(QvItemTree, HighestParentAndTopGeometry) {
  const auto spTop = MakeTestScene(true);
  const auto spChild = MakeTestScene(false);
  const auto spGrandChild = MakeTestScene(false);
  const auto spPart = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_POLYMESH, L"Part");
  spChild->Set_spParentItem(spTop);
  spGrandChild->Set_spParentItem(spChild);
  spPart->Set_spParentItem(spGrandChild);

  // The walk goes from the part through the grandchild scene to the child scene and stops there,
  // because the next parent is the top scene. The nearest parent geometry is the grandchild, and
  // the search for the top geometry goes on to spTop.
  EXPECT_EQ(spChild, spPart->Get_spHighestParentItem());
  EXPECT_EQ(spGrandChild, spPart->Get_spParentGeometryItem());
  EXPECT_EQ(spGrandChild, spPart->Get_spParentGeometry());
  EXPECT_EQ(spTop, spPart->Get_spTopGeometry());
  EXPECT_EQ(spTop, spTop->Get_spTopGeometryItem());
  // A scene makes its texture shape on first demand.
  EXPECT_EQ(spPart->Get_spParentGeometryTexShape(), spGrandChild->Get_spTexShape());

  // With no parent there is nothing to walk, so both searches give an empty pointer, not the item
  // itself.
  const auto spOrphan = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_POLYMESH, L"Orphan");
  EXPECT_FALSE(spOrphan->Get_spHighestParentItem());
  EXPECT_FALSE(spOrphan->Get_spTopGeometry());
}

TEST(QvItemTree, HighestParentStopsAtSlidesNotationsAndCanvases) {
  const auto spSlide = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_SLIDE, L"Slide");
  const auto spCell = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_CELL, L"Cell");
  const auto spText = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TEXTELEMENT, L"Text");
  spCell->Set_spParentItem(spSlide);
  spText->Set_spParentItem(spCell);
  EXPECT_EQ(spCell, spText->Get_spHighestParentItem()) << "a parent that is no geometry ends the walk";
  // The slide is the direct parent of the cell and is returned, whereas the text above stopped at
  // the cell and did not reach the slide.
  EXPECT_EQ(spSlide, spCell->Get_spHighestParentItem());
}

TEST(QvItemTree, HighestParentEndsOnAParentCycle) {
  const auto spA = MakeTestScene(false);
  const auto spB = MakeTestScene(false);
  // The two scenes are each other's parent and neither is a top scene, so a walk that ended only
  // at a top scene or at a missing parent would never return. The test asks for some ancestor,
  // without fixing which one, and for no top geometry.
  spA->Set_spParentItem(spB);
  spB->Set_spParentItem(spA);
  EXPECT_TRUE(spA->Get_spHighestParentItem());
  EXPECT_FALSE(spA->Get_spTopGeometry());
}

TEST(QvItemTree, AssociatedSlideByKind) {
  QvScopedTestHost host;
  const auto spTarget = boost::make_shared<QvSlide>();
  const auto spBeingCreated = boost::make_shared<QvSlide>();
  const auto spEntrySlide = boost::make_shared<QvSlide>();
  const auto spStored = boost::make_shared<QvSlide>();
  host->m_spTargetSlide = spTarget;

  // For a geometry the sources are added in rising order of precedence: the host's target slide is
  // the fallback, the slide of the associated media entry overrides it, and a slide being created
  // overrides both.
  QvTestItem scene(QV_ITEMTYPE_GEOMETRY);
  EXPECT_EQ(spTarget, scene.Get_spAssociatedSlide());
  const auto spEntry = boost::make_shared<QvMediaEntry>();
  spEntry->Set_spAssociatedSlide(spEntrySlide);
  scene.Set_spAssociatedMediaEntry(spEntry);
  EXPECT_EQ(spEntrySlide, scene.Get_spAssociatedSlide());
  host->m_spSlideBeingCreated = spBeingCreated;
  EXPECT_EQ(spBeingCreated, scene.Get_spAssociatedSlide());

  const auto spSlide = boost::make_shared<QvSlide>();
  // A slide answers with itself, even though the host still has a slide being created at this
  // point.
  EXPECT_EQ(spSlide, spSlide->Get_spAssociatedSlide());

  QvTestItem chord(QV_ITEMTYPE_CHORD);
  // A chord does not fall back on the host's slides, both of which are set here; it knows only the
  // slide stored in it.
  EXPECT_FALSE(chord.Get_spAssociatedSlide());
  chord.Set_spAssociatedSlide(spStored);
  EXPECT_EQ(spStored, chord.Get_spAssociatedSlide());
}

TEST(QvItemTree, ConnectorDependence) {
  QvScopedTestHost host;
  QvNamedItem chord(QV_ITEMTYPE_CHORD, L"C");
  EXPECT_FALSE(chord.Get_bConnectorDependant());
  const auto spConnector = boost::make_shared<QvConnector>();
  // The chord has no degree of its own, so linking a connector is enough to make it dependent.
  // Being assigned also needs an active connector that carries a degree.
  chord.Edit_Links().m_spConnector = spConnector;
  EXPECT_TRUE(chord.Get_bConnectorDependant());
  EXPECT_FALSE(chord.Get_bConnectorDependantAndAssigned()) << "the connector carries no degree yet";
  spConnector->m_iDegree = 5;
  EXPECT_TRUE(chord.Get_bConnectorDependantAndAssigned());
  EXPECT_EQ(5, static_cast<int>(chord.Get_eCachedDegree()));
  // An inactive connector no longer passes its degree on, so the cached degree falls from 5 back
  // to 0.
  spConnector->m_bActive = false;
  EXPECT_FALSE(chord.Get_bConnectorDependantAndAssigned());
  EXPECT_EQ(0, static_cast<int>(chord.Get_eCachedDegree()));
  // The chord's own degree takes precedence: although the connector is active again and carries 5,
  // the cached degree reads 2.
  chord.m_iDegree = 2;
  spConnector->m_bActive = true;
  EXPECT_FALSE(chord.Get_bConnectorDependant()) << "an item with its own degree does not depend";
  EXPECT_EQ(2, static_cast<int>(chord.Get_eCachedDegree()));
}

TEST(QvItemTree, WithoutAHostNothingIsLinked) {
  // No scoped host exists in this test, so the queries have to cope without one: they answer
  // false, 0 or an empty pointer.
  QvNamedItem chord(QV_ITEMTYPE_CHORD, L"C");
  chord.Edit_Links().m_spConnector = boost::make_shared<QvConnector>();
  EXPECT_FALSE(chord.Get_bConnectorDependantAndAssigned());
  EXPECT_EQ(0, static_cast<int>(chord.Get_eCachedDegree()));
  QvTestItem scene(QV_ITEMTYPE_GEOMETRY);
  EXPECT_FALSE(scene.Get_spAssociatedSlide());
}
