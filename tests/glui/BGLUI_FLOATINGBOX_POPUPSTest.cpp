// A popup opened as a callout lies beside the control that opened it, its arrow pointing there.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <gtest/gtest.h>

#include "geometry/GGEO_BBOX.h"
#include "glui/BGLUI_FLOATINGBOX.h"

namespace {

TEST(QvFloatingBoxCalloutTest, ThePopupMovesBesideTheAnchorWithItsArrow) {
  struct {
    int eDir, eAlign;
    bool bFlag;
    float x1, y1, x2, y2, t;
    int eArrow;
  } const aCases[] = {
      // Left of the anchor, bottom-aligned: the arrow's place past its end is held at 0.85.
      {2, 1, false, 140.0f, -70.0f, 340.0f, 30.0f, 0.85f, 73},
      // Right, its middle on the anchor's middle: the arrow points at the anchor's middle height.
      {3, 0, false, 100.0f, -10.0f, 300.0f, 90.0f, 0.7f, 147},
      {3, 0, true, 100.0f, -10.0f, 300.0f, 90.0f, 0.7f, 146},
      // Up: shifted by the anchor's width less its left edge, its bottom above the anchor's top.
      {0, 0, false, -60.0f, 30.0f, 140.0f, 130.0f, 0.9f, 148},
      // Page directions leave the rectangle and t alone.
      {4, 0, true, 0.0f, 0.0f, 200.0f, 100.0f, -1.0f, 76},
  };
  const QvBBox anchor(100.0, 140.0, 50.0, 70.0, 0.0, 0.0);
  for (const auto& c : aCases) {
    float t = -1.0f, x1 = 0.0f, y1 = 0.0f, x2 = 200.0f, y2 = 100.0f;
    int eArrow = 0;
    QvFloatingBox::Get_fCalloutPopupPos(c.eDir, c.eAlign, &anchor, c.bFlag, t, eArrow, x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x1, c.x1) << c.eDir;
    EXPECT_FLOAT_EQ(y1, c.y1) << c.eDir;
    EXPECT_FLOAT_EQ(x2, c.x2) << c.eDir;
    EXPECT_FLOAT_EQ(y2, c.y2) << c.eDir;
    EXPECT_FLOAT_EQ(t, c.t) << c.eDir;
    EXPECT_EQ(eArrow, c.eArrow) << c.eDir;
  }
  // Without an anchor nothing moves.
  float t = 0.3f, x1 = 1.0f, y1 = 2.0f, x2 = 3.0f, y2 = 4.0f;
  int eArrow = 9;
  QvFloatingBox::Get_fCalloutPopupPos(2, 1, nullptr, false, t, eArrow, x1, y1, x2, y2);
  EXPECT_EQ(eArrow, 9);
  EXPECT_EQ(x1, 1.0f);
  EXPECT_EQ(t, 0.3f);
}

TEST(QvFloatingBoxCalloutTest, APressIsOfOneButtonUntilItsRelease) {
  QvFloatingBox::ButtonClick_Begin(QV_FLOATINGBOX_INSPECTOR, 3);
  EXPECT_TRUE(QvFloatingBox::ButtonClick_Get_bDown());
  EXPECT_TRUE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, 3));
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, 4));
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_TIMELINE, 3));
  QvFloatingBox::ButtonClick_End();
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bDown());
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, 3));
}

// The sheet's grid, derived by hand from the margins, the row pitch and the column shares.
TEST(QvInspectorGridTest, AnEntryIsPlacedByItsRowsAndColumns) {
  struct {
    int iRowStart, iRowEnd, iFirstCol, iEndCol, nCols;
    bool bCheck;
    int x, y, w, h;
  } const aCases[] = {
      // top = 500 - 42.0375 = 457.9625; colW = (200 - 8 - 12) / 3 = 60.
      {0, 1, 1, 3, 3, false, 72, 437, 120, 16},
      {0, 1, 1, 3, 3, true, 80, 437, 14, 14},
      // One column over the whole width is held at W - 16.
      {2, 4, 0, 1, 1, false, 8, 377, 184, 32},
      // Row 0 alone in the first of two columns: (200 - 8 - 8) / 2 = 92.
      {0, 1, 0, 1, 2, false, 8, 437, 92, 16},
  };
  for (const auto& c : aCases) {
    int x = 0, y = 0, w = 0, h = 0;
    QvFloatingBox_INSPECTOR::Get_iEntryPlace(0.0f, 500.0f, 200.0f, c.iRowStart, c.iRowEnd, c.iFirstCol, c.iEndCol,
                                             c.nCols, c.bCheck, &x, &y, &w, &h);
    EXPECT_EQ(x, c.x) << c.iRowEnd << c.bCheck;
    EXPECT_EQ(y, c.y) << c.iRowEnd << c.bCheck;
    EXPECT_EQ(w, c.w) << c.iRowEnd << c.bCheck;
    EXPECT_EQ(h, c.h) << c.iRowEnd << c.bCheck;
  }
}

TEST(QvInspectorGridTest, AnInputShowsItsValueAndRefusesTextThatIsNoNumber) {
  EXPECT_EQ(QvFloatingBox_INSPECTOR::Get_wszInputText(1, 0, 3.14159, L""), L"3.14");
  EXPECT_EQ(QvFloatingBox_INSPECTOR::Get_wszInputText(1, 0, 1234.5, L""), L"1234.50");
  EXPECT_EQ(QvFloatingBox_INSPECTOR::Get_wszInputText(0, -7, 0.0, L""), L"-7");
  EXPECT_EQ(QvFloatingBox_INSPECTOR::Get_wszInputText(2, 0, 0.0, L"Verse"), L"Verse");
  EXPECT_EQ(QvFloatingBox_INSPECTOR::Get_wszInputText(3, 1, 1.0, L"x"), L"");
  int i = 5;
  double f = 2.5;
  std::wstring wsz = L"kept";
  // Text that is no number leaves the value as it was.
  EXPECT_FALSE(QvFloatingBox_INSPECTOR::Get_bInputText_To_Value(0, L"abc", &i, &f, &wsz));
  EXPECT_FALSE(QvFloatingBox_INSPECTOR::Get_bInputText_To_Value(1, L"", &i, &f, &wsz));
  EXPECT_EQ(i, 5);
  EXPECT_EQ(f, 2.5);
  EXPECT_TRUE(QvFloatingBox_INSPECTOR::Get_bInputText_To_Value(0, L"12", &i, &f, &wsz));
  EXPECT_TRUE(QvFloatingBox_INSPECTOR::Get_bInputText_To_Value(1, L"0.75", &i, &f, &wsz));
  EXPECT_TRUE(QvFloatingBox_INSPECTOR::Get_bInputText_To_Value(2, L"Chorus", &i, &f, &wsz));
  EXPECT_EQ(i, 12);
  EXPECT_EQ(f, 0.75);
  EXPECT_EQ(wsz, L"Chorus");
}

}  // namespace
