// The item collection over a selection: the common kind, copying, and the inspector and context
// menu passed to the items when they share a kind, the base page when they do not.
#include "geometry/GSITEMCOLLECT.h"

#include "GSITEMTestItems.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>

namespace {

constexpr int kPageCamera = 0;  // "Camera", the fixture's one page
// The fixture's one value entry, after its "X:" label.
constexpr int kEntryX = 1;

// A kind with an inspector page and a context menu of its own: page "Camera" with an "X:" value
// that edits take back, and the context entries "Pin" and "Unpin".
class QvInspectedCamera : public QvNamedItem {
public:
  explicit QvInspectedCamera(const wchar_t* wszName) : QvNamedItem(QV_ITEMTYPE_CAMERA, wszName) {}
  // The page is built only while the sheet has none, so later calls just refresh the title and the
  // value and don't add a second page.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override {
    if (spSheet->m_nPages == 0) {
      const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
      spPage->m_wszTitle = L"Camera";
      // Entries are numbered in the order they are added. The label is entry 0 and the input is
      // entry 1, which is the number kEntryX relies on.
      spPage->Add_spEntry(L"X:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3);
      spPage->Add_spEntry(L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3);
      spSheet->Add_spPage(spPage);
      spPage->Reset();
    }
    spSheet->m_wszTitle = bMultiple ? L"Cameras" : L"Camera";
    spSheet->SetInspectorPageEntry_f(kPageCamera, kEntryX, m_fX);
    return true;
  }
  // Each call records its spare flag, so the length of m_vbFlag1 also tells how many edits reached
  // this item. The refill passes false for bMultiple and so sets the title for a single item,
  // which a collection has to put right afterwards.
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool /*bFromPanel*/) override {
    m_vbFlag1.push_back(bSpare);
    if (ziPage == kPageCamera && spEntry->m_ziEntry == kEntryX) m_fX = spEntry->m_f;
    if (bRefill) UpdateInspectorSheet(spSheet, false);
    return true;
  }
  bool Get_bContextExist() override { return true; }
  void Get_wszContextEntries(std::vector<std::wstring>& vwsz, unsigned& ziSelected) override {
    vwsz = {L"Pin", L"Unpin"};
    ziSelected = m_ziContext;
  }
  void Set_ziSelContextEntry(unsigned zi) override { m_ziContext = zi; }
  // Every box kind gives the same member, so a test can tell by the address which item answered.
  QvBBox* Get_pbbox(qvItemBBox) override { return &m_bbox; }

  double m_fX = 0.0;
  unsigned m_ziContext = 0;
  std::vector<bool> m_vbFlag1;
  QvBBox m_bbox;
};

// GoogleTest builds a new fixture for each test, so the values, flags and use counts of these
// items always start afresh.
struct Collection : ::testing::Test {
  boost::shared_ptr<QvInspectedCamera> spA = boost::make_shared<QvInspectedCamera>(L"A");
  boost::shared_ptr<QvInspectedCamera> spB = boost::make_shared<QvInspectedCamera>(L"B");
  boost::shared_ptr<QvNamedItem> spCurve = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_CURVE, L"Arc");
  boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
};

// The fixture's cameras ignore the kind of box, so one value serves every call.
qvItemBBox AnyBox() { return QV_ITEMBBOX_HIT; }

}  // namespace

// An empty selection counts as all of one kind, but the kind it reports is -1. A caller who looks
// only at the bool would take that for a real kind.
TEST_F(Collection, AnEmptySelectionSharesNoKindAndHasNoBox) {
  QvItemVector vspItems;
  QvItemCollection collection(&vspItems);
  int iType = 5;
  EXPECT_TRUE(collection.Get_bAllSameType(&iType));
  EXPECT_EQ(iType, -1);
  EXPECT_EQ(collection.Get_pbbox(AnyBox()), nullptr);
  EXPECT_FALSE(collection.Get_bContextExist());
  EXPECT_TRUE(collection.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_nPages, 0);

  // A collection built without a list holds a null pointer, and each of these calls must cope with
  // it. Applying an edit still reports true, although there is no item to take it.
  QvItemCollection unset;
  EXPECT_EQ(unset.m_pvspItems, nullptr);
  EXPECT_EQ(unset.Get_pbbox(AnyBox()), nullptr);
  EXPECT_FALSE(unset.Get_bContextExist());
  EXPECT_TRUE(unset.ApplyInspectorPageEntry(spSheet, 0, boost::make_shared<QvInspectorEntry>(), QvItem::kRefill,
                                            !QvItem::kSpareFlag, QvItem::kPanelEdit));
  unset.Set_ziSelContextEntry(1);
}

// The kind written out is that of the first item even when the answer is false, so it describes
// the whole selection only together with a true result.
TEST_F(Collection, TheCommonKindIsThatOfTheFirstItem) {
  const struct {
    std::vector<boost::shared_ptr<QvItem>> vspItems;
    bool bSame;
    int iType;
  } cases[] = {
      {{spA}, true, QV_ITEMTYPE_CAMERA},
      {{spA, spB}, true, QV_ITEMTYPE_CAMERA},
      {{spA, spCurve, spB}, false, QV_ITEMTYPE_CAMERA},
      {{spCurve, spA}, false, QV_ITEMTYPE_CURVE},
  };
  for (const auto& c : cases) {
    // The collection stores the address of a list that it may not own, so each case is copied into
    // a local list that outlives the collection using it.
    QvItemVector vspItems = c.vspItems;
    QvItemCollection collection(&vspItems);
    int iType = -7;
    EXPECT_EQ(collection.Get_bAllSameType(&iType), c.bSame);
    EXPECT_EQ(iType, c.iType);
  }
}

TEST_F(Collection, ItemsOfOneKindShowTheirOwnPageAndTakeTheEditEach) {
  spA->m_fX = 1.0;
  spB->m_fX = 2.0;
  QvItemVector vspItems = {spA, spB};
  QvItemCollection collection(&vspItems);
  collection.UpdateInspectorSheet(spSheet, false);
  ASSERT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Camera");
  EXPECT_EQ(spSheet->m_wszTitle, L"Cameras");
  // The values differ, 1 for A and 2 for B, and the sheet shows that of the first item.
  EXPECT_DOUBLE_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_f, 1.0);

  // The edit is made on a copy of the entry, which keeps its number but leaves the sheet's own
  // entry unchanged until the collection applies it and refills the sheet.
  const boost::shared_ptr<QvInspectorEntry> spEdit =
      boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(0, 1));
  spEdit->m_f = 4.5;
  EXPECT_TRUE(collection.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, !QvItem::kSpareFlag,
                                                 QvItem::kReplayedEdit));
  EXPECT_DOUBLE_EQ(spA->m_fX, 4.5);
  EXPECT_DOUBLE_EQ(spB->m_fX, 4.5);
  // One element in each list means that each item received the edit exactly once, with the spare
  // flag passed through as false.
  EXPECT_EQ(spA->m_vbFlag1, std::vector<bool>{false});
  EXPECT_EQ(spB->m_vbFlag1, std::vector<bool>{false});
  // Refilled by the collection last, so the sheet still says it shows several items.
  EXPECT_EQ(spSheet->m_wszTitle, L"Cameras");
}

// With two kinds selected, the camera's own page would not fit the curve. The sheet gets the
// common page instead, and its entry 1 shows the name of the first item.
TEST_F(Collection, ItemsOfSeveralKindsShowTheBasePageOfTheFirst) {
  QvItemVector vspItems = {spA, spCurve};
  QvItemCollection collection(&vspItems);
  collection.UpdateInspectorSheet(spSheet, false);
  ASSERT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Items");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"A");

  const boost::shared_ptr<QvInspectorEntry> spEdit =
      boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(0, 1));
  // The edit uses the same page and entry numbers as the camera's X value. Had it been forwarded
  // to the items, A would now hold 9 and have a recorded flag. Neither happens, and the refill
  // brings back the same page and name.
  spEdit->m_f = 9.0;
  EXPECT_TRUE(collection.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag,
                                                 QvItem::kReplayedEdit));
  EXPECT_DOUBLE_EQ(spA->m_fX, 0.0);
  EXPECT_TRUE(spA->m_vbFlag1.empty());
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Items");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"A");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_eValueType, 2);
}

TEST_F(Collection, TheContextMenuIsTheKindsOrNone) {
  QvItemVector vspSame = {spA, spB};
  QvItemCollection same(&vspSame);
  EXPECT_TRUE(same.Get_bContextExist());
  std::vector<std::wstring> vwszEntries;
  unsigned ziSelected = 9;
  same.Get_wszContextEntries(vwszEntries, ziSelected);
  EXPECT_EQ(vwszEntries, (std::vector<std::wstring>{L"Pin", L"Unpin"}));
  EXPECT_EQ(ziSelected, 0u);
  // The choice goes to every item of the selection, while the list of entries and the selected
  // index come from the kind's own menu.
  same.Set_ziSelContextEntry(1);
  EXPECT_EQ(spA->m_ziContext, 1u);
  EXPECT_EQ(spB->m_ziContext, 1u);

  QvItemVector vspMixed = {spA, spCurve, spB};
  QvItemCollection mixed(&vspMixed);
  EXPECT_FALSE(mixed.Get_bContextExist());
  vwszEntries.clear();
  mixed.Get_wszContextEntries(vwszEntries, ziSelected);
  EXPECT_TRUE(vwszEntries.empty());
  // A still holds the 1 chosen earlier, so a 0 passed on by the mixed collection would show.
  mixed.Set_ziSelContextEntry(0);
  EXPECT_EQ(spA->m_ziContext, 1u);
}

// B stands first in the list, so its box is the one returned. The collection keeps a pointer to
// the list and sees the change made to it afterwards. When the first pointer is empty the answer
// is null, and the search does not go on to A.
TEST_F(Collection, TheBoxIsTheFirstItems) {
  QvItemVector vspItems = {spB, spA};
  QvItemCollection collection(&vspItems);
  EXPECT_EQ(collection.Get_pbbox(AnyBox()), &spB->m_bbox);
  vspItems.front().reset();
  EXPECT_EQ(collection.Get_pbbox(AnyBox()), nullptr);
}

// A copy has an index of its own but points to the same list, so a later change to the selection
// is seen by the source and its copies alike. The list must outlive all of them.
TEST_F(Collection, CopiesAreNewItemsLookingAtTheSameSelection) {
  QvItemVector vspItems = {spA};
  QvItemCollection source(&vspItems);
  EXPECT_EQ(source.Get_eItemType(), QV_ITEMTYPE_COLLECTION);
  EXPECT_EQ(static_cast<int>(source.Get_eColorIndex()), 2);
  source.m_eColorIndex = QV_COLORINDEX_CYAN;

  const boost::shared_ptr<QvItemCollection> spCopy =
      boost::dynamic_pointer_cast<QvItemCollection>(source.Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_NE(spCopy->Get_id().m_ziIndex, source.Get_id().m_ziIndex);
  EXPECT_EQ(spCopy->m_pvspItems, &vspItems);
  EXPECT_EQ(static_cast<int>(spCopy->m_eColorIndex), 6);

  // The raw copy belongs to the caller, and the unique_ptr deletes it.
  const std::unique_ptr<QvItemCollection> pRaw(source.NewCopy());
  EXPECT_NE(pRaw->Get_id().m_ziIndex, source.Get_id().m_ziIndex);
  EXPECT_EQ(pRaw->m_pvspItems, &vspItems);
}

// An empty pointer gives false. An item that is no collection gives true yet changes nothing, so a
// true result does not prove that the selection was replaced.
TEST_F(Collection, AssignTakesOnlyFromCollections) {
  QvItemVector vspMine = {spA};
  QvItemVector vspTheirs = {spB};
  QvItemCollection collection(&vspMine);
  EXPECT_FALSE(collection.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(collection.Assign(MakeTestScene(false)));
  EXPECT_EQ(collection.m_pvspItems, &vspMine);

  const boost::shared_ptr<QvItemCollection> spOther = boost::make_shared<QvItemCollection>(&vspTheirs);
  spOther->m_eColorIndex = QV_COLORINDEX_GREEN;
  // The id is taken before assigning, since the list and the colour come from the other collection
  // while the id must stay.
  const QvId idOwn = collection.Get_id();
  EXPECT_TRUE(collection.Assign(spOther));
  EXPECT_EQ(collection.m_pvspItems, &vspTheirs);
  EXPECT_EQ(static_cast<int>(collection.m_eColorIndex), 5);
  EXPECT_EQ(collection.Get_id(), idOwn);
}

TEST_F(Collection, ItDrawsAndMovesNothingAndLeavesItsItemsAlive) {
  QvItemVector vspItems = {spA, spB};
  {
    QvItemCollection collection(&vspItems);
    EXPECT_TRUE(collection.Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
    EXPECT_FALSE(collection.MoveCoincidentCtl(nullptr, nullptr));
    EXPECT_FALSE(collection.GetSnappedPoint(nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  }
  EXPECT_EQ(vspItems.size(), 2u);
  // The two owners are the fixture and the list. A third would mean that the collection had kept a
  // share, and a lower count that it had released one it never held.
  EXPECT_EQ(spA.use_count(), 2);
}
