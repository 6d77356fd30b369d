// Colour-id picking: colour allocation and reuse, the map, the drawer item, the select context,
// and real picks drawn and read back in the headless GL context.
#include "geometry/GSITEM_SELECT_BY_COLOR.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

#include "GSITEMTestItems.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <array>
#include <map>
#include <utility>
#include <vector>
#include <optional>

namespace {

typedef boost::shared_ptr<QvItem> QvItemPtr;

QvItemPtr NewRegistered(qvItemType eType) {
  // Make both constructs and registers the item, so it already has a pick colour when it is
  // returned.
  return Make<QvTestItem>(eType);
}

// Builds the key from the colour the item carries. It does not ask the map, so tests that care
// about ownership look the owner up as well.
std::wstring KeyOf(const QvItemPtr& sp) {
  return QvItem::ColorMap_Get_wszKey_f(sp->m_id.m_fPickR, sp->m_id.m_fPickG, sp->m_id.m_fPickB);
}

// Every test starts from a fresh map: the first colour handed out is the first of the sequence.
class QvColorMapTest : public ::testing::Test {
protected:
  void SetUp() override { QvItem::ColorMap_Clear(); }
  void TearDown() override {
    QvItem::ColorMap_Clear();
  }
};

// The item at index k gets number n = k + 1, with n % 256 in red and n / 256 in green. Index 254
// is n = 255, a full red of 1.000, and index 255 is n = 256, so red returns to 0 and green becomes
// 1 / 255, written 0.004. Numbering from 1 keeps black free for no item.
TEST_F(QvColorMapTest, ColoursAreHandedOutInCounterOrderWithThreeDecimalKeys) {
  std::vector<QvItemPtr> vItems;
  for (int k = 0; k < 256; ++k) vItems.push_back(NewRegistered(QV_ITEMTYPE_POINT));
  EXPECT_EQ(KeyOf(vItems[0]), L"0.004,0.000,0.000");
  EXPECT_EQ(KeyOf(vItems[1]), L"0.008,0.000,0.000");
  EXPECT_EQ(KeyOf(vItems[2]), L"0.012,0.000,0.000");
  EXPECT_EQ(KeyOf(vItems[254]), L"1.000,0.000,0.000");
  EXPECT_EQ(KeyOf(vItems[255]), L"0.000,0.004,0.000");
  EXPECT_EQ(vItems[0]->m_id.m_fPickR, static_cast<float>(1.0 / 255.0));
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), 256u);
  // Every colour leads back to its own item, also from the bytes a frame buffer holds.
  for (int k = 0; k < 256; ++k) {
    const int n = k + 1;
    // The colour is rebuilt from whole byte values divided by 255, as a pixel that has been read
    // back would give it.
    const QvItemPtr sp = QvItem::ColorMap_Get_spItem((n % 256) / 255.0f, (n / 256) / 255.0f, 0.0f);
    EXPECT_EQ(sp, vItems[k]) << k;
  }
}

TEST_F(QvColorMapTest, KeyFormsAndLookupsOfUnknownColours) {
  EXPECT_EQ(QvItem::ColorMap_Get_wszKey_f(0.5f, 0.25f, 1.0f), L"0.500,0.250,1.000");
  EXPECT_EQ(QvItem::ColorMap_Get_wszKey_i(1, 128, 255), L"1,128,255");
  // Black finds nothing even in a full map, as it is not handed out.
  EXPECT_FALSE(QvItem::ColorMap_Get_spItem(0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(QvItem::ColorMap_Get_spItem(0.2f, 0.4f, 0.6f));
  QvId idNone;
  // A default id carries no colour, so it has no owner.
  EXPECT_FALSE(QvItem::ColorMap_Get_spIdOwner(idNone));
  const QvItemPtr sp = NewRegistered(QV_ITEMTYPE_CURVE);
  EXPECT_EQ(QvItem::ColorMap_Get_spIdOwner(sp->m_id), sp);
  // Registering or removing a null pointer does nothing: the count below is still the one curve.
  Make_Registered(QvItemPtr());
  QvItem::ColorMap_Remove(QvItemPtr());
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), 1u);
}

TEST_F(QvColorMapTest, ReRegisteringKeepsTheColour) {
  const QvItemPtr sp = NewRegistered(QV_ITEMTYPE_POINT);
  const std::wstring wszKey = KeyOf(sp);
  Make_Registered(sp);
  Make_Registered(sp);
  EXPECT_EQ(KeyOf(sp), wszKey);
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), 1u);
  // The next new item gets the second colour, so the two repeated registrations used up none.
  EXPECT_EQ(KeyOf(NewRegistered(QV_ITEMTYPE_POINT)), L"0.008,0.000,0.000");
}

TEST_F(QvColorMapTest, AnItemCarryingAnotherItemsColourGetsItsOwn) {
  const QvItemPtr spA = NewRegistered(QV_ITEMTYPE_POINT);
  const QvItemPtr spB = boost::make_shared<QvTestItem>(QV_ITEMTYPE_POINT);
  // Copying the id copies the pick colour too, so for a moment two items carry A's colour while
  // the map knows A as its owner.
  spB->m_id = spA->m_id;
  // Registration has to notice that the colour belongs to another live item, and draw a new one
  // for B without touching A's entry.
  Make_Registered(spB);
  EXPECT_NE(KeyOf(spB), KeyOf(spA));
  EXPECT_EQ(QvItem::ColorMap_Get_spIdOwner(spA->m_id), spA);
  EXPECT_EQ(QvItem::ColorMap_Get_spIdOwner(spB->m_id), spB);
  // Removing B under A's former colour would have taken A's: it must not.
  spB->m_id.m_fPickR = spA->m_id.m_fPickR;
  spB->m_id.m_fPickG = spA->m_id.m_fPickG;
  spB->m_id.m_fPickB = spA->m_id.m_fPickB;
  QvItem::ColorMap_Remove(spB);
  EXPECT_EQ(QvItem::ColorMap_Get_spIdOwner(spA->m_id), spA);
}

TEST_F(QvColorMapTest, RemovedAndDeadItemsGiveTheirColoursBack) {
  const QvItemPtr spA = NewRegistered(QV_ITEMTYPE_POINT);
  QvItemPtr spB = NewRegistered(QV_ITEMTYPE_POINT);
  const QvItemPtr spC = NewRegistered(QV_ITEMTYPE_POINT);
  // Both keys are saved now, because removal zeroes A's colour and B is about to be destroyed.
  const std::wstring wszKeyA = KeyOf(spA), wszKeyB = KeyOf(spB);

  // A, B and C hold numbers 1, 2 and 3. Removing A and destroying B frees 1 and 2, which go to D
  // and E, and F then continues the sequence with 4, written 0.016.
  QvItem::ColorMap_Remove(spA);
  EXPECT_EQ(spA->m_id.m_fPickR, 0.0f) << "a removed item draws in no colour";
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), 2u);

  spB.reset();
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), 1u) << "a dying item unregisters";

  const QvItemPtr spD = NewRegistered(QV_ITEMTYPE_POINT);
  const QvItemPtr spE = NewRegistered(QV_ITEMTYPE_POINT);
  const QvItemPtr spF = NewRegistered(QV_ITEMTYPE_POINT);
  EXPECT_EQ(KeyOf(spD), wszKeyA);
  EXPECT_EQ(KeyOf(spE), wszKeyB);
  EXPECT_EQ(KeyOf(spF), L"0.016,0.000,0.000");
  EXPECT_EQ(QvItem::ColorMap_Get_spIdOwner(spD->m_id), spD);

  // Registering a removed item again gives it a colour once more.
  Make_Registered(spA);
  EXPECT_EQ(KeyOf(spA), L"0.020,0.000,0.000");
  // C, D, E, F and A are registered at this point.
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), 5u);

  // Colours given back out of order come back lowest first.
  const std::wstring wszKeyD = KeyOf(spD), wszKeyF = KeyOf(spF);
  // This frees 4, 5 and 1 in that order, and the next three items receive 1, 4 and 5. Reuse
  // follows the colour's number and not the time it was given back.
  QvItem::ColorMap_Remove(spF);
  QvItem::ColorMap_Remove(spA);
  QvItem::ColorMap_Remove(spD);
  const QvItemPtr spG = NewRegistered(QV_ITEMTYPE_POINT);
  const QvItemPtr spH = NewRegistered(QV_ITEMTYPE_POINT);
  const QvItemPtr spI = NewRegistered(QV_ITEMTYPE_POINT);
  EXPECT_EQ(KeyOf(spG), wszKeyD);
  EXPECT_EQ(KeyOf(spH), wszKeyF);
  EXPECT_EQ(KeyOf(spI), L"0.020,0.000,0.000");
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), 5u);
}

TEST_F(QvColorMapTest, CopiesAndAssignmentsDoNotShareTheSourcesColour) {
  const QvItemPtr spA = NewRegistered(QV_ITEMTYPE_POINT);
  const QvItemPtr spCopy = spA->Get_spNewCopy();
  // The copy starts without a colour and gets one when it is registered.
  EXPECT_EQ(spCopy->m_id.m_fPickR, 0.0f);
  {
    // A copy dying unregistered must not take the source's entry with it.
    QvTestItem stackCopy(*static_cast<QvTestItem*>(spA.get()));
    // Forces the unregistered copy to carry the source's colour. When the block ends its
    // destructor runs, and it must see that the map's entry belongs to another item.
    stackCopy.m_id.m_fPickR = spA->m_id.m_fPickR;
  }
  EXPECT_EQ(QvItem::ColorMap_Get_spIdOwner(spA->m_id), spA);
}

TEST_F(QvColorMapTest, DrawerItemGivesItsColourOnlyWhileSet) {
  EXPECT_FALSE(QvItem::ColorMap_Get_bOn());
  EXPECT_EQ(QvItem::ColorMap_Get_cDrawerItem(QV_COLORCOMP_R), 0.0f);
  double rgba[4] = {9, 9, 9, 9};
  // With no drawer item set, the array form writes nothing, so the nines stay.
  QvItem::ColorMap_Get_cDrawerItem(rgba);
  EXPECT_EQ(rgba[0], 9.0);

  std::vector<QvItemPtr> vItems;
  // The 300th item has number 300 = 1 * 256 + 44, so red is 44 and green is 1. That puts a
  // different value in each of the two channels.
  for (int k = 0; k < 300; ++k) vItems.push_back(NewRegistered(QV_ITEMTYPE_POINT));
  QvItemPtr sp = vItems.back();  // colour (300 - 256, 1, 0)
  QvItem::ColorMap_Set_spDrawerItem(sp);
  EXPECT_EQ(QvItem::ColorMap_Get_spDrawerItem(), sp);
  EXPECT_FALSE(QvItem::ColorMap_Get_bOn()) << "only in pick mode";
  // A colour is given only with both a drawer item and this mode. The scoped value puts the old
  // mode back when the test ends, even if a check fails.
  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  EXPECT_TRUE(QvItem::ColorMap_Get_bOn());
  EXPECT_EQ(QvItem::ColorMap_Get_cDrawerItem(QV_COLORCOMP_R), static_cast<float>(44 / 255.0));
  EXPECT_EQ(QvItem::ColorMap_Get_cDrawerItem(QV_COLORCOMP_G), static_cast<float>(1 / 255.0));
  EXPECT_EQ(QvItem::ColorMap_Get_cDrawerItem(QV_COLORCOMP_B), 0.0f);
  // A component outside red, green and blue reads as 0.
  EXPECT_EQ(QvItem::ColorMap_Get_cDrawerItem(static_cast<qvColorComp>(3)), 0.0f);
  QvItem::ColorMap_Get_cDrawerItem(rgba);
  EXPECT_FLOAT_EQ(rgba[0], 44 / 255.0f);
  EXPECT_EQ(rgba[3], 1.0);

  // The drawer is not an owner: the item dies with its last owner.
  vItems.clear();
  const boost::weak_ptr<QvItem> wp = sp;
  // The vector was emptied first, so sp is the last owner. The pipe mode is still 1 here, so the
  // colour map reads as off purely because the drawer item has died.
  sp.reset();
  EXPECT_TRUE(wp.expired());
  EXPECT_FALSE(QvItem::ColorMap_Get_bOn());
}

TEST_F(QvColorMapTest, PrintOutListsLiveEntriesInKeyOrder) {
  const QvItemPtr spA = NewRegistered(QV_ITEMTYPE_CURVE);
  const QvItemPtr spB = NewRegistered(QV_ITEMTYPE_POINT);
  // The old text must be gone afterwards: the listing replaces the string and does not append to
  // it.
  std::wstring wsz = L"stale";
  QvItem::ColorMap_PrintOut(wsz);
  const std::wstring wszDashes(38, L'-');
  const std::wstring wszExpected = wszDashes + L"\nColorMap entries: 2\n" + wszDashes + L"\n0: [0.004,0.000,0.000] \t" +
                                   spA->m_id.GetIdString() + L"\n1: [0.008,0.000,0.000] \t" +
                                   spB->m_id.GetIdString() + L"\n";
  EXPECT_EQ(wsz, wszExpected);
}

TEST_F(QvColorMapTest, SelectContextIsSavedAndReset) {
  int iSlider = 0;
  // The pointer serves as an address to store and compare. The int behind it is not slider data,
  // so nothing here may read through it.
  QvSliderData* pSlider = reinterpret_cast<QvSliderData*>(&iSlider);
  QvItem::Save_SelectContext(1, 2, 3, 4, 2.5f, pSlider);
  float m[16];
  for (int k = 0; k < 16; ++k) m[k] = static_cast<float>(k);
  QvItem::Save_SelectContext(m);
  const boost::shared_ptr<QvSelectContext> sp = QvItem::Get_spSelectContext();
  // Both calls return the same shared object, so sp also sees the reset further down.
  EXPECT_EQ(sp, QvItem::Get_spSelectContext());
  EXPECT_EQ(sp->m_fX1, 1.0f);
  EXPECT_EQ(sp->m_fY2, 4.0f);
  EXPECT_EQ(sp->m_fZoom, 2.5f);
  EXPECT_EQ(sp->m_pSliderData, pSlider);
  EXPECT_EQ(sp->m_fMatrix[15], 15.0f);
  QvItem::Reset_SelectContext();
  EXPECT_EQ(sp->m_fX2, 0.0f);
  // The zoom goes back to 1, not to 0 like the coordinates, because 1 is the neutral scale.
  EXPECT_EQ(sp->m_fZoom, 1.0f);
  EXPECT_EQ(sp->m_pSliderData, nullptr);
  EXPECT_EQ(sp->m_fMatrix[15], 0.0f);
}

// ---- Picks in the headless context --------------------------------------------------------------

// An item with a parent link, a node box and a flag for the node it opens.
class QvPickPart : public QvNamedItem {
public:
  explicit QvPickPart(qvItemType eType) : QvNamedItem(eType, L"part") {}
  // Only box kind 0 is answered, and only when the test has switched the box on; otherwise the
  // part has no box.
  QvBBox* Get_pbbox(qvItemBBox eKind) override { return static_cast<int>(eKind) == 0 && m_bHasNodeBox ? &m_box : nullptr; }
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool b) override { m_bNodeOpen = b; }
  QvBBox m_box;
  bool m_bHasNodeBox = false;
  bool m_bNodeOpen = false;
};

// The item that draws the frame: each part fills its rectangle, in its pick colour while picking
// and in plain white otherwise, so a pick only works when the redraw really uses the id colours.
class QvPickFrame : public QvNamedItem {
public:
  explicit QvPickFrame(qvItemType eType) : QvNamedItem(eType, L"frame") {}
  bool Get_bNodeDrawMode() override { return m_bNodes; }
  bool Draw_GL(float x0, float y0, float x1, float y1, bool, float, QvSliderData*) override {
    // The rectangles are logged so a test can check what area was requested, or that no drawing
    // took place.
    m_vDrawRects.push_back({x0, y0, x1, y1});
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the lower left, so part rectangles and pixel
    // positions use the same numbers.
    glOrtho(0, m_fWidth, 0, m_fHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (const auto& part : m_vParts) {
      // The drawer item must be set before the mode is asked, because ColorMap_Get_bOn is false
      // without one. It also has to change for each part, or two parts would share a colour.
      QvItem::ColorMap_Set_spDrawerItem(part.first);
      if (QvItem::ColorMap_Get_bOn())
        glColor3f(QvItem::ColorMap_Get_cDrawerItem(QV_COLORCOMP_R), QvItem::ColorMap_Get_cDrawerItem(QV_COLORCOMP_G),
                  QvItem::ColorMap_Get_cDrawerItem(QV_COLORCOMP_B));
      else
        glColor3f(1.0f, 1.0f, 1.0f);
      const std::array<float, 4>& r = part.second;
      glRectf(r[0], r[1], r[2], r[3]);
    }
    return true;
  }
  // These pointers own the parts. A test may ignore what AddPart returns, and the part stays alive
  // and registered as long as the frame does.
  std::vector<std::pair<QvItemPtr, std::array<float, 4>>> m_vParts;
  std::vector<std::array<float, 4>> m_vDrawRects;
  bool m_bNodes = false;
  // The size of the test context's view.
  float m_fWidth = 128.0f;
  float m_fHeight = 128.0f;
};

// A stand-in for the library and the user interface: the answers a pick asks for, recorded.
class QvPickHost : public QvTestItemHost {
public:
  // Keeps the replace flag with the item, which is how the tests tell a new selection from an
  // added one.
  void SelectAfterCreation(const QvItemPtr& sp, bool bReplace, bool) override { m_vSelected.push_back({sp, bReplace}); }
  void Select_And_Instrument(const QvItemPtr& sp, const boost::shared_ptr<QvSlide>&) override {
    m_vInstrumented.push_back(sp);
  }
  void OnClick_TableCell(const QvItemPtr& spCell, const QvItemPtr& spTable) override {
    m_vTableClicks.push_back({spCell, spTable});
  }
  // The tests use index 0 as the shift key and index 1 as control. Larger indices count as not
  // pressed, and the array is not read for them.
  bool Get_bGUIKeyDown(unsigned zi) override { return zi < 4 && m_bKeys[zi]; }
  QvItemPtr Get_spMainNoteGroup(const QvItemPtr& spNote) override {
    return spNote == m_spNote ? m_spNoteGroup : QvItemPtr();
  }
  // Push and pop move one counter, so a pick that pairs them correctly leaves it at 0.
  void PushT1AndT2() override { ++m_nPipelineDepth; }
  void PopT2AndT1() override { --m_nPipelineDepth; }

  std::vector<std::pair<QvItemPtr, bool>> m_vSelected;
  std::vector<QvItemPtr> m_vInstrumented;
  std::vector<std::pair<QvItemPtr, QvItemPtr>> m_vTableClicks;
  bool m_bKeys[4] = {false, false, false, false};
  QvItemPtr m_spNote, m_spNoteGroup;
  int m_nPipelineDepth = 0;
};

// Prepares a GL context, an empty colour map, a recording host and a frame. The drag state, target
// ids, select context and colour map outlive a test, so they are reset both before and after it.
class QvColorPickTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before going on.
    if (HasFatalFailure()) return;
    QvItem::ColorMap_Clear();
    m_spHost = boost::make_shared<QvPickHost>();
    m_scopedItemHost.emplace(m_spHost);
    *m_spHost->Get_pDragDropState() = QvDragDropState();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    m_spFrame = boost::make_shared<QvPickFrame>(QV_ITEMTYPE_SLIDE);
    // With the area starting at 0, 0 and a zoom of 1, a pick position is directly a pixel
    // position.
    QvItem::Save_SelectContext(0, 0, kWidth, kHeight, 1.0f, nullptr);
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  void TearDown() override {
    *QvItemHost::Get_spItemHost()->Get_pDragDropState() = QvDragDropState();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    QvItem::Reset_SelectContext();
    QvItem::ColorMap_Clear();
  }
  boost::shared_ptr<QvPickPart> AddPart(qvItemType eType, float x0, float y0, float x1, float y1) {
    // The part is registered before it joins the frame, so it has a colour by the time it is first
    // drawn.
    const boost::shared_ptr<QvPickPart> sp = Make<QvPickPart>(eType);
    m_spFrame->m_vParts.push_back({sp, {x0, y0, x1, y1}});
    return sp;
  }
  QvItemPtr Pick(float x, float y) { return m_spFrame->SelectItem_ByColorMap(QV_SELMETHOD_POINT, x, y, 0, 0); }

  boost::shared_ptr<QvPickHost> m_spHost;
  boost::shared_ptr<QvPickFrame> m_spFrame;
};

TEST_F(QvColorPickTest, PointPickFindsEachDrawnItemAndNothingOnTheBackground) {
  const auto spA = AddPart(QV_ITEMTYPE_POLYMESH, 10, 10, 50, 50);
  const auto spB = AddPart(QV_ITEMTYPE_CAMERA, 70, 70, 120, 120);
  EXPECT_EQ(Pick(30, 30), spA);
  // Positions may be fractional; this one lies well inside the second rectangle.
  EXPECT_EQ(Pick(100.7f, 80.2f), spB);
  ASSERT_EQ(m_spHost->m_vSelected.size(), 2u);
  EXPECT_EQ(m_spHost->m_vSelected[0], std::make_pair(QvItemPtr(spA), true));
  EXPECT_EQ(m_spHost->m_vSelected[1], std::make_pair(QvItemPtr(spB), true));

  EXPECT_FALSE(Pick(60, 60));
  EXPECT_FALSE(Pick(-5, 30)) << "outside the view";
  EXPECT_FALSE(Pick(500, 30));
  EXPECT_EQ(m_spHost->m_vSelected.size(), 2u) << "the background selects nothing";

  // The pixels really hold the id colours of the two items.
  unsigned char rgba[4];
  // The picture drawn for the picks is still in the buffer, so its bytes can be looked up in the
  // map directly.
  ReadPixel(30, 30, rgba);
  EXPECT_EQ(QvItem::ColorMap_Get_spItem(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f), spA);
  ReadPixel(100, 100, rgba);
  EXPECT_EQ(QvItem::ColorMap_Get_spItem(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f), spB);
  ReadPixel(60, 60, rgba);
  // This point lies between the two rectangles, and its alpha of 0 marks it as cleared background.
  EXPECT_EQ(rgba[3], 0);
}

TEST_F(QvColorPickTest, PickFindsItemsAmongManyColoursInEveryChannel) {
  // Colours whose green and blue counters are in use too: the 70000th colour has all three.
  std::vector<QvItemPtr> vFiller;
  // 70000 is 1 * 65536 + 17 * 256 + 112, so the two parts that follow have red, green and blue all
  // in use. The vector keeps the fillers alive; if they died, their low colours would be given out
  // again.
  for (int k = 0; k < 70000; ++k) vFiller.push_back(NewRegistered(QV_ITEMTYPE_POINT));
  const auto spA = AddPart(QV_ITEMTYPE_POLYMESH, 0, 0, 64, 128);
  const auto spB = AddPart(QV_ITEMTYPE_SURFACE, 64, 0, 128, 128);
  EXPECT_GT(spA->m_id.m_fPickB, 0.0f);
  EXPECT_EQ(Pick(10, 10), spA);
  EXPECT_EQ(Pick(100, 10), spB);
}

TEST_F(QvColorPickTest, PickLeavesTheCallersGlStateAsItFoundIt) {
  AddPart(QV_ITEMTYPE_POLYMESH, 10, 10, 50, 50);
  // The pick must leave this index at 77, whatever it does with the targets while it runs.
  const QvScopedValue scopedIndex(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM].m_ziIndex, 77);
  // Sets values that a pick would probably need to change, so a missing restore becomes visible
  // afterwards.
  glMatrixMode(GL_TEXTURE);
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
  // The stack depths are compared with these values, since a push without its pop would otherwise
  // go unnoticed until the stack overflowed.
  GLint iAttribDepth0 = 0, iProjDepth0 = 0, iMvDepth0 = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &iAttribDepth0);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &iProjDepth0);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &iMvDepth0);

  EXPECT_TRUE(Pick(20, 20));

  GLint iMode = 0, iShade = 0, iAttribDepth = 0, iProjDepth = 0, iMvDepth = 0;
  glGetIntegerv(GL_MATRIX_MODE, &iMode);
  glGetIntegerv(GL_SHADE_MODEL, &iShade);
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &iAttribDepth);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &iProjDepth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &iMvDepth);
  EXPECT_EQ(iMode, GL_TEXTURE);
  EXPECT_EQ(iShade, GL_SMOOTH);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[3], 0.4f);
  EXPECT_EQ(iAttribDepth, iAttribDepth0);
  EXPECT_EQ(iProjDepth, iProjDepth0);
  EXPECT_EQ(iMvDepth, iMvDepth0);
  double proj[16];
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  // The frame's glOrtho would leave 2 / 128 here, so 1 means that the projection from before the
  // pick is back.
  EXPECT_EQ(proj[0], 1.0) << "the frame's own projection is gone";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(QvItem::m_ePipeMode, 0);
  EXPECT_EQ(m_spHost->m_nPipelineDepth, 0);
  EXPECT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM].m_ziIndex, 77u);
  // Undoes the matrix mode and the two switches set above, so that they do not reach later drawing
  // in this context.
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
}

TEST_F(QvColorPickTest, FrameOffsetShiftsThePixelUnlessNodesAreDrawn) {
  const auto spA = AddPart(QV_ITEMTYPE_POLYMESH, 0, 0, 20, 20);
  // The offset is subtracted before the pixel is read: 110 - 100 and 210 - 200 give pixel 10, 10,
  // which lies inside the part.
  QvItem::Save_SelectContext(100, 200, 100 + kWidth, 200 + kHeight, 3.0f, nullptr);
  EXPECT_EQ(Pick(110, 210), spA);
  ASSERT_FALSE(m_spFrame->m_vDrawRects.empty());
  EXPECT_EQ(m_spFrame->m_vDrawRects.back(), (std::array<float, 4>{0, 0, kWidth, kHeight}));

  m_spFrame->m_bNodes = true;
  // In node mode nothing is subtracted, so y = 210 lies above the 128 pixel view and finds
  // nothing. The frame now also receives the rectangle with its offset.
  EXPECT_FALSE(Pick(110, 210));
  EXPECT_EQ(m_spFrame->m_vDrawRects.back(), (std::array<float, 4>{100, 200, 100 + kWidth, 200 + kHeight}));
  EXPECT_EQ(Pick(10, 10), spA);
}

TEST_F(QvColorPickTest, AChildSceneThatIsNotTheTopOnePicksNothing) {
  const auto spScene = boost::make_shared<QvPickFrame>(QV_ITEMTYPE_GEOMETRY);
  AddPart(QV_ITEMTYPE_POLYMESH, 0, 0, 128, 128);
  spScene->m_vParts = m_spFrame->m_vParts;
  // A geometry scene that is not the top one returns at once: the empty log below shows that it
  // was not even drawn.
  EXPECT_FALSE(spScene->SelectItem_ByColorMap(QV_SELMETHOD_POINT, 5, 5, 0, 0));
  EXPECT_TRUE(spScene->m_vDrawRects.empty());
  spScene->m_bTop = true;
  EXPECT_TRUE(spScene->SelectItem_ByColorMap(QV_SELMETHOD_POINT, 5, 5, 0, 0));
  // A method that is neither point nor rectangle picks nothing.
  EXPECT_FALSE(m_spFrame->SelectItem_ByColorMap(static_cast<qvSelMethod>(2), 5, 5, 0, 0));
}

TEST_F(QvColorPickTest, ADeepPartSelectsItsHighestParentUnlessControlIsDown) {
  const auto spTop = MakeTestScene(true);
  const auto spChildScene = MakeTestScene(false);
  spChildScene->Set_spParentItem(spTop);
  const auto spPart = AddPart(QV_ITEMTYPE_POLYMESH, 0, 0, 128, 128);
  // The chain is now part, child scene, top scene. A plain pick climbs to the item directly below
  // the top scene, which is the child scene, and control stops the climb at the part.
  spPart->Set_spParentItem(spChildScene);

  EXPECT_EQ(Pick(5, 5), spChildScene);
  m_spHost->m_bKeys[1] = true;
  EXPECT_EQ(Pick(5, 5), spPart);
  m_spHost->m_bKeys[1] = false;

  // Directly under the top scene the part itself is picked.
  spPart->Set_spParentItem(spTop);
  EXPECT_EQ(Pick(5, 5), spPart);
  // Shift adds to the selection instead of replacing it.
  m_spHost->m_bKeys[0] = true;
  Pick(5, 5);
  EXPECT_FALSE(m_spHost->m_vSelected.back().second);
}

TEST_F(QvColorPickTest, MusicAndNotationKindsFollowTheirOwnRules) {
  const auto spNote = AddPart(QV_ITEMTYPE_NOTE, 0, 0, 32, 32);
  const auto spNotation = AddPart(QV_ITEMTYPE_NOTATION, 32, 0, 64, 32);
  const auto spStaff = AddPart(QV_ITEMTYPE_STAFF, 64, 0, 96, 32);
  const auto spChord = AddPart(QV_ITEMTYPE_CHORD, 96, 0, 128, 32);
  const auto spGroup = boost::make_shared<QvTestItem>(QV_ITEMTYPE_NOTE_GROUP);
  // The host knows a main group for this one note, so the chord further down is picked as itself.
  m_spHost->m_spNote = spNote;
  m_spHost->m_spNoteGroup = spGroup;

  EXPECT_EQ(Pick(10, 10), spGroup) << "a note stands for its main note group";
  m_spHost->m_bKeys[1] = true;
  EXPECT_EQ(Pick(10, 10), spNote);
  m_spHost->m_bKeys[1] = false;
  EXPECT_EQ(Pick(100, 10), spChord);
  // The group, the note and the chord reach the host through Select_And_Instrument, in the order
  // of the picks, and not through the ordinary selection.
  EXPECT_EQ(m_spHost->m_vInstrumented, (std::vector<QvItemPtr>{spGroup, spNote, spChord}));

  EXPECT_EQ(Pick(40, 10), spNotation);
  // A staff gives no picked item; its effect is the target flag checked next.
  EXPECT_FALSE(Pick(70, 10));
  EXPECT_TRUE(spStaff->Get_bTarget()) << "a picked staff becomes the target";
  EXPECT_TRUE(m_spHost->m_vSelected.empty()) << "notation and staff are not selected";
  EXPECT_EQ(m_spHost->m_vInstrumented.size(), 3u);
}

TEST_F(QvColorPickTest, ATableCellBecomesTheTargetAndReachesItsCell) {
  const auto spCell = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_CELL, L"cell");
  const auto spTable = AddPart(QV_ITEMTYPE_SLIDE_TABLECELL, 0, 0, 128, 128);
  spTable->Set_spParentItem(spCell);

  // The pick returns the table cell itself, while the selection goes to its parent, the cell item
  // that holds the table.
  EXPECT_EQ(Pick(5, 5), spTable);
  EXPECT_TRUE(spTable->Get_bTarget());
  ASSERT_EQ(m_spHost->m_vSelected.size(), 1u);
  EXPECT_EQ(m_spHost->m_vSelected[0].first, spCell);
  EXPECT_TRUE(m_spHost->m_vTableClicks.empty());

  // Once the parent is selected, the same click is passed to OnClick_TableCell and the selection
  // is not made again.
  spCell->m_bSelected = true;
  EXPECT_EQ(Pick(5, 5), spTable);
  ASSERT_EQ(m_spHost->m_vTableClicks.size(), 1u);
  EXPECT_EQ(m_spHost->m_vTableClicks[0], std::make_pair(QvItemPtr(spCell), QvItemPtr(spTable)));
  EXPECT_EQ(m_spHost->m_vSelected.size(), 1u);
}

TEST_F(QvColorPickTest, DuringADragOnlyValidDropTargetsArePicked) {
  const auto spA = AddPart(QV_ITEMTYPE_POLYMESH, 0, 0, 128, 128);
  QvDragDropState& drag = *m_spHost->Get_pDragDropState();
  drag.m_bInternalDrag = true;
  // The dragged item is its own source here, so it does not count as a place to drop on, although
  // it fills the whole view.
  drag.m_idSource = spA->m_id;
  EXPECT_FALSE(Pick(5, 5));
  EXPECT_TRUE(m_spHost->m_vSelected.empty());
  // Only the drag flag changes, so it is the drag that blocked the first pick.
  drag.m_bInternalDrag = false;
  EXPECT_EQ(Pick(5, 5), spA);
}

TEST_F(QvColorPickTest, InNodeModeAClickOnANodeBoxOpensOrClosesTheNode) {
  m_spFrame->m_bNodes = true;
  const auto spTrack = AddPart(QV_ITEMTYPE_TRACK, 0, 0, 128, 128);
  spTrack->m_bHasNodeBox = true;
  // The box covers x and y from 0 to 20, a corner of the drawn part. A click can therefore hit the
  // part inside its box or outside it.
  spTrack->m_box.Set(0, 20, 0, 20, -1, 1);
  // A click in the box is used up by opening or closing the node, so no item is returned, and a
  // second click reverses the first.
  EXPECT_FALSE(Pick(10, 10));
  EXPECT_TRUE(spTrack->m_bNodeOpen);
  EXPECT_FALSE(Pick(10, 10));
  EXPECT_FALSE(spTrack->m_bNodeOpen);
  EXPECT_EQ(Pick(50, 50), spTrack) << "outside its box the node item is picked";
  EXPECT_FALSE(spTrack->m_bNodeOpen);
}

TEST_F(QvColorPickTest, RectanglePickSelectsOneItemPerColourInKeyOrder) {
  const auto spA = AddPart(QV_ITEMTYPE_POLYMESH, 10, 10, 30, 30);
  const auto spB = AddPart(QV_ITEMTYPE_CAMERA, 40, 10, 60, 30);
  AddPart(QV_ITEMTYPE_LIGHT, 100, 100, 120, 120);
  // Drawn from the far corner: the rectangle's corners may come in any order.
  const QvItemPtr sp = m_spFrame->SelectItem_ByColorMap(QV_SELMETHOD_RECTANGLE, 70.5f, 35.2f, 5.9f, 5.0f);
  // A rectangle can hit several items but returns one, the last it selected; B was registered
  // after A, so its key sorts later.
  EXPECT_EQ(sp, spB);
  ASSERT_EQ(m_spHost->m_vSelected.size(), 2u);
  // The first item replaces the old selection and the next is added to it. If both replaced, only
  // the last would stay selected.
  EXPECT_EQ(m_spHost->m_vSelected[0], std::make_pair(QvItemPtr(spA), true));
  EXPECT_EQ(m_spHost->m_vSelected[1], std::make_pair(QvItemPtr(spB), false));

  m_spHost->m_vSelected.clear();
  m_spHost->m_bKeys[0] = true;
  // The huge corner is cut to the view, so all three parts are found without reading outside the
  // buffer.
  m_spFrame->SelectItem_ByColorMap(QV_SELMETHOD_RECTANGLE, 0, 0, 1e9f, 1e9f);
  ASSERT_EQ(m_spHost->m_vSelected.size(), 3u);
  EXPECT_FALSE(m_spHost->m_vSelected[0].second) << "shift keeps the current selection";

  m_spHost->m_vSelected.clear();
  // This area lies between the parts, so it returns nothing and leaves the selection alone.
  EXPECT_FALSE(m_spFrame->SelectItem_ByColorMap(QV_SELMETHOD_RECTANGLE, 70, 70, 90, 90));
  EXPECT_TRUE(m_spHost->m_vSelected.empty());
}

}  // namespace
