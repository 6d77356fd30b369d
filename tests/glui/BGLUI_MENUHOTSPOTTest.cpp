// The menu hot spots: one per popup menu kind, named and given their box's kind, boxed from the
// layout on every resize of all boxes, and looked up by point and by index.
#include "glui/BGLUI_MENUHOTSPOT.h"

#include <gtest/gtest.h>

#include <vector>

#include "generic/base/GGENERIC_UTILS.h"
#include "glui/BGLUI_FLOATINGBOX.h"

TEST(QvMenuHotSpotTest, TheFirstResizeMakesOneHotSpotPerPopupMenuKind) {
  // The list of hot spots is static and shared by the whole process, so this holds only while
  // nothing has resized the boxes or added a hot spot before.
  ASSERT_EQ(QvMenuHotSpot::Get_nMenuHotSpots(), 0u);
  QvFloatingBox::ResizeFloatingBoxes(1000, 700);
  // A new popup menu kind changes this count, and with it the other 49s below: the loop bounds,
  // the first index past the end and the refill count.
  ASSERT_EQ(QvMenuHotSpot::Get_nMenuHotSpots(), 49u);
  struct Case {
    qvPopupMenu e;
    const wchar_t* wszName;
    qvFloatingBox eBox;
  } const kCases[] = {{QV_POPUPMENU_FILE, L"File", QV_FLOATINGBOX_SWITCH_BAR},
                      {QV_POPUPMENU_SECTIONTRACK, L"SectionTrack", QV_FLOATINGBOX_TIMELINE},
                      {QV_POPUPMENU_CONTEXT, L"Context", QV_FLOATINGBOX_TIMELINE},
                      {QV_POPUPMENU_DRUMSTRACK, L"DrumsTrack", QV_FLOATINGBOX_INSTRUMENT},
                      {QV_POPUPMENU_RHYTHMSTATE, L"RhythmState", QV_FLOATINGBOX_INSTRUMENT},
                      {QV_POPUPMENU_COLUMNLISTING, L"ColumnListing", QV_FLOATINGBOX_TIMELINE},
                      {QV_POPUPMENU_INSPECTORCOMBO, L"InsptectorControl", QV_FLOATINGBOX_INSPECTOR},
                      {QV_POPUPMENU_PARAMETERCOMBO, L"ParameterControl", QV_FLOATINGBOX_PREFERENCES},
                      {QV_POPUPMENU_SYNTHPRESET, L"", QV_FLOATINGBOX_SWITCH_BAR},
                      {QV_POPUPMENU_GMSOUNDS, L"GMSounds", QV_FLOATINGBOX_SWITCH_BAR},
                      {QV_POPUPMENU_GMPERCUSSIONS, L"GMPercussions", QV_FLOATINGBOX_INSPECTOR},
                      {QV_POPUPMENU_EDITPROJECT, L"EditProject", QV_FLOATINGBOX_INSPECTOR},
                      {QV_POPUPMENU_EDITSLIDE, L"EditSlide", QV_FLOATINGBOX_OBJECT_PANEL},
                      {QV_POPUPMENU_INSTRTEX, L"InstrTex", QV_FLOATINGBOX_OBJECT_PANEL},
                      {QV_POPUPMENU_DEVMENU, L"Dev Menu", QV_FLOATINGBOX_SWITCH_BAR},
                      {QV_POPUPMENU_CREATEDSLIDECELL, L"SlideCell", QV_FLOATINGBOX_SWITCH_BAR}};
  for (const Case& c : kCases) {
    // The enum value doubles as the index into the list, so the hot spots must be created in enum
    // order.
    const QvMenuHotSpot* p = QvMenuHotSpot::Get_pMenuHotSpot(c.e);
    ASSERT_TRUE(p) << c.e;
    EXPECT_EQ(p->m_wszName, c.wszName) << c.e;
    EXPECT_EQ(p->m_eFloatingBox, c.eBox) << c.e;
    EXPECT_EQ(p->m_ePopupMenu, c.e);
    EXPECT_EQ(p->m_wszToolTip, L"Tooltip Text");
  }
  // Checks that order for every index, not just the kinds in the table: the name at each position
  // must be the one its enum value gives.
  for (int zi = 0; zi < 49; ++zi)
    EXPECT_EQ(QvMenuHotSpot::Get_pMenuHotSpot(zi)->m_wszName,
              QvGenericUtils::Get_wszPopupMenu(static_cast<qvPopupMenu>(zi)));
  // One past the last index and a negative index both answer null instead of reading outside the
  // list.
  EXPECT_EQ(QvMenuHotSpot::Get_pMenuHotSpot(49), nullptr);
  EXPECT_EQ(QvMenuHotSpot::Get_pMenuHotSpot(-1), nullptr);
}

TEST(QvMenuHotSpotTest, BoxesFollowTheLayoutAndPointsFindTheFirstHolder) {
  QvFloatingBox::ResizeFloatingBoxes(1000, 700);
  // These six share one box along the bottom edge. It ends at the window's width and runs from 19
  // above its height to 1 below: 700 gives 681 to 701.
  for (int zi = 7; zi <= 12; ++zi) {
    const QvBBox& box = QvMenuHotSpot::Get_pMenuHotSpot(zi)->m_bbox;
    EXPECT_DOUBLE_EQ(box.m_fXMin, 260.0) << zi;
    EXPECT_DOUBLE_EQ(box.m_fXMax, 1000.0);
    EXPECT_DOUBLE_EQ(box.m_fYMin, 681.0);
    EXPECT_DOUBLE_EQ(box.m_fYMax, 701.0);
    // The depth is stored from a float, and 0.3f widened to double is not the double 0.3, so the
    // expected value takes the same route.
    EXPECT_DOUBLE_EQ(box.m_fZMax, static_cast<double>(0.3f));
  }
  struct Case {
    float x, y;
    int ziFound;  // -1 for none
  } const kCases[] = {{500, 690, 7},  {260, 690, -1}, {999.9f, 700.9f, 7}, {500, 681, -1},
                      {0, 0, 0},      {0.0009f, -0.0009f, 0}, {0.002f, 0, -1}, {100, 100, -1}};
  // Points on the lower limits, x = 260 or y = 681, miss. (500, 690) lies in boxes 7 to 12 and
  // gives 7, the lowest index.
  for (const Case& c : kCases) {
    const QvMenuHotSpot* p = QvMenuHotSpot::Get_pMenuHotSpot(c.x, c.y);
    EXPECT_EQ(p, c.ziFound < 0 ? nullptr : QvMenuHotSpot::Get_pMenuHotSpot(c.ziFound)) << c.x << ", " << c.y;
  }
  // A resize keeps the objects and moves their boxes.
  std::vector<QvMenuHotSpot*> vpBefore;
  // Compares addresses, so pointers held across a resize must stay valid.
  for (int zi = 0; zi < 49; ++zi) vpBefore.push_back(QvMenuHotSpot::Get_pMenuHotSpot(zi));
  QvFloatingBox::ResizeFloatingBoxes(1200, 800);
  for (int zi = 0; zi < 49; ++zi) EXPECT_EQ(QvMenuHotSpot::Get_pMenuHotSpot(zi), vpBefore[zi]);
  EXPECT_DOUBLE_EQ(QvMenuHotSpot::Get_pMenuHotSpot(7)->m_bbox.m_fXMax, 1200.0);
  EXPECT_DOUBLE_EQ(QvMenuHotSpot::Get_pMenuHotSpot(7)->m_bbox.m_fYMin, 781.0);
  // This point hit number 7 at height 700; at 800 the strip starts at 781 and leaves it behind.
  EXPECT_EQ(QvMenuHotSpot::Get_pMenuHotSpot(500, 690), nullptr);
}

TEST(QvMenuHotSpotTest, ClearingForgetsOrDeletesAndTheNextUpdateFillsAgain) {
  // Lives on the stack, so it must be out of the list before a clear that deletes.
  QvMenuHotSpot kept(L"Kept", QV_FLOATINGBOX_TIMELINE, L"Tip");
  EXPECT_EQ(kept.m_ePopupMenu, 0);
  EXPECT_EQ(kept.m_wszToolTip, L"Tip");
  QvMenuHotSpot::MenuHotSpot_Add(nullptr);
  QvMenuHotSpot::MenuHotSpot_Add(&kept);
  // A null entry is counted too. The total of 2 needs a list that was empty when the test began.
  EXPECT_EQ(QvMenuHotSpot::Get_nMenuHotSpots(), 2u);
  // The null entry is skipped; a reset box still spans the origin's thousandth.
  EXPECT_EQ(QvMenuHotSpot::Get_pMenuHotSpot(0.0f, 0.0f), &kept);
  QvMenuHotSpot::MenuHotSpot_Clear(false);
  EXPECT_EQ(QvMenuHotSpot::Get_nMenuHotSpots(), 0u);
  EXPECT_EQ(kept.m_wszName, L"Kept") << "only forgotten";
  // An update alone fills an empty list, without a resize.
  EXPECT_TRUE(QvMenuHotSpot::MenuHotSpot_UpdateBBoxes());
  EXPECT_EQ(QvMenuHotSpot::Get_nMenuHotSpots(), 49u);
  // Deleting is right here because the list now holds just the hot spots the update made.
  QvMenuHotSpot::MenuHotSpot_Clear(true);
  EXPECT_EQ(QvMenuHotSpot::Get_nMenuHotSpots(), 0u);
  kept.Reset();
  EXPECT_EQ(kept.m_wszName, L"Undefined");
  EXPECT_EQ(kept.m_eFloatingBox, QV_FLOATINGBOX_SWITCH_BAR);
}
