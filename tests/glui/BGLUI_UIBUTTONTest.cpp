// The buttons: the toggle flips on its activating edge, the one-shot falls back to 0 after its
// callback saw 1 (so a menu bar's menu opens by a click), the button box's rows and keys; and the
// one-shot drawn into a full-size frame, read back.
#include "glui/BGLUI_UIONESHOT.h"

#include <GL/gl.h>

#include "geometry/GSITEM.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UITestWidgets.h"

namespace {

using QvUITest::WidgetLayer;

int g_iSeen = -1;
void Remember(QvUIObject* p) { g_iSeen = p->Get_iValue(); }

TEST_F(WidgetLayer, ATogglePressedHighlightsAndFlipsOnTheRelease) {
  QvUIButton button(10, 10, 60, 40);
  button.m_pCallback = Remember;
  g_iSeen = -1;
  button.doHit(0, 0, 20, 20);
  EXPECT_EQ(button.m_bHighlighted, 1);
  EXPECT_EQ(button.Get_iValue(), 0);
  button.doHit(0, 255, 100, 100);  // dragged off the box
  EXPECT_EQ(button.m_bHighlighted, 0);
  button.doHit(0, 1, 20, 20);
  EXPECT_EQ(button.Get_iValue(), 1);
  EXPECT_EQ(g_iSeen, 1);
  button.doHit(0, 0, 20, 20);
  button.doHit(2, 1, 20, 20);  // a right click only drops the highlight
  EXPECT_EQ(button.m_bHighlighted, 0);
  EXPECT_EQ(button.Get_iValue(), 1);
  button.doHit(0, 1, 20, 20);
  EXPECT_EQ(button.Get_iValue(), 0);
}

TEST_F(WidgetLayer, AOneShotsCallbackSeesOneAndItsValueFallsBack) {
  QvUIOneShot shot(10, 10, 60, 40, "Go");
  shot.m_pCallback = Remember;
  g_iSeen = -1;
  shot.doHit(0, 1, 20, 20);
  EXPECT_EQ(g_iSeen, 1);
  EXPECT_EQ(shot.Get_iValue(), 0);
  EXPECT_EQ(qvuiActiveWidget(), &shot);
  EXPECT_EQ(shot.m_iStyle, 10);
  EXPECT_EQ(shot.m_iBorderThickness, 1);
}

TEST_F(WidgetLayer, AMenuBarsMenuOpensByAClickOnItsTitle) {
  // The titles are measured in the UI's texture font, whose glyphs need a context.
  std::string szWhy;
  ASSERT_TRUE(QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) << szWhy;
  QvUIMenuBar* pBar = new QvUIMenuBar(0, 500, 20);
  qvuiPushGroup(pBar);
  const char* aszEntries[] = {"Open", "Save", nullptr};
  pBar->add_submenu("File", aszEntries, nullptr, nullptr);
  pBar->close();
  qvuiPopGroup();
  auto* pTitle = dynamic_cast<QvUIOneShot*>(pBar->m_pFirstChild);
  ASSERT_TRUE(pTitle);
  QvUIObject* pMenu = pTitle->m_pNext;
  ASSERT_TRUE(pMenu && (pMenu->GetType() & QV_UITYPE_POPUPMENU));
  EXPECT_FALSE(pMenu->m_bVisible);
  pTitle->doHit(0, 0, pTitle->m_abox.x1 + 2, pTitle->m_abox.y1 + 2);
  EXPECT_TRUE(pMenu->m_bVisible);
}

// A box 100 wide, 50 high at (0, 0): rows split the band 5 .. 45 in n.
TEST_F(WidgetLayer, ButtonBoxRowsAndTheirClicksAndKeys) {
  char szA[] = "a", szB[] = "b", szC[] = "c";
  char* apsz[] = {szA, szB, szC, nullptr};
  struct {
    int y1, y2, y, iRow;
  } const aRows[] = {
      // n - (y - y1 - 5) * n / (y2 - y1 - 10) - 1, integer, clamped to 0 .. n - 1.
      {0, 50, 44, 0}, {0, 50, 32, 0}, {0, 50, 31, 1}, {0, 50, 25, 1}, {0, 50, 18, 2}, {0, 50, 6, 2},
      {0, 50, 1, 2},  {0, 50, 49, 0}, {20, 70, 45, 1}, {0, 10, 5, -1}, {0, 8, 5, -1},
  };
  for (const auto& c : aRows) {
    QvUIButtonBox box(0, c.y1, 100, c.y2, apsz, 1);
    EXPECT_EQ(box.Get_iRowAt(c.y), c.iRow) << c.y1 << ".." << c.y2 << " at " << c.y;
  }
  QvUIButtonBox check(0, 0, 100, 50, apsz, 0);
  check.SetValue(5);
  EXPECT_EQ(check.checkHit(0, 1, 50, 25), 1);  // row 1
  EXPECT_EQ(check.Get_iValue(), 7);
  check.SetValue(5);
  check.m_bDefault = 1;
  EXPECT_EQ(check.checkKey(13, 0), 1);
  EXPECT_EQ(check.Get_iValue(), ~5);
  QvUIButtonBox radio(0, 0, 100, 50, apsz, 1);
  radio.m_bDefault = 1;
  radio.SetValue(2);
  EXPECT_EQ(radio.checkKey(10, 0), 1);
  EXPECT_EQ(radio.Get_iValue(), 0);
  EXPECT_EQ(radio.checkKey(10, 1), 0) << "a release";
  // Without labels or rows a box takes no click or Return.
  char* apszNone[] = {nullptr};
  QvUIButtonBox empty(0, 0, 100, 50, apszNone, 1);
  empty.m_bDefault = 1;
  EXPECT_EQ(empty.checkHit(0, 1, 50, 25), 0);
  EXPECT_EQ(empty.checkKey(13, 0), 0);
  QvUIButtonBox flat(0, 0, 100, 10, apsz, 1);
  EXPECT_EQ(flat.checkHit(0, 1, 50, 5), 0);
}

// The one-shot's fill drawn into a 1280 x 800 frame at its parent's offset: shade 0 of the
// scheme at rest, shade 2 while it is the active widget; nothing when its box's kind draws none.
class ButtonGL : public QvUITest::WidgetFrameGL {
protected:
  static int Byte(float f) { return static_cast<int>(f * 255.0f + 0.5f); }
};

TEST_F(ButtonGL, AOneShotFillsItsBoxInItsShadeAtTheOffset) {
  QvUIOneShot shot(100, 100, 300, 140);
  shot.m_eIconMode = 1;  // no legend over the fill
  shot.m_bDrawBorder = false;
  shot.draw(500, 300);
  unsigned char c[4];
  const QvSystemInfo& info = QvItem::m_systemInfo;
  Pixel(700, 420, c);
  EXPECT_NEAR(c[0], Byte(info.Get_fGLUIColor_R(0)), 2);
  EXPECT_NEAR(c[1], Byte(info.Get_fGLUIColor_G(0)), 2);
  Pixel(590, 420, c);
  EXPECT_EQ(c[0] + c[1] + c[2], 0) << "left of the box";
  qvuiSetActiveWidget(&shot, 0, 0);
  shot.draw(500, 300);
  Pixel(700, 420, c);
  EXPECT_NEAR(c[2], Byte(info.Get_fGLUIColor_B(2)), 2);
  qvuiDeactivateWidget();
}

}  // namespace
