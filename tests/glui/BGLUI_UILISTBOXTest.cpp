// The list box keeps its selection in view, the text never takes the mouse, the frame raises its
// panel and draws its coloured title bar unless the sound service hides it.
#define GL_GLEXT_PROTOTYPES 1
#include "glui/BGLUI_UILISTBOX.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GL.h"
#include "glui/BGLUI_UITestWidgets.h"
#include "sound/GSOUND_IO.h"

namespace {

using QvUITest::WidgetLayer;

// Ten rows, room for four.
QvUIListBox* TenRowsShowingFour() {
  const int rh = QvUIListBox::Get_nRowHeight();
  auto* p = new QvUIListBox(0, 0, 200, 4 * rh + 4 + rh / 2);
  for (int i = 0; i < 10; ++i) p->m_vwszEntries.push_back(L"row " + std::to_wstring(i));
  return p;
}

TEST_F(WidgetLayer, AListKeepsItsSelectionInView) {
  QvUIListBox* pList = TenRowsShowingFour();
  ASSERT_EQ(pList->GetNumVisible(), 4);
  struct {
    int ziSel, ziTop, nKey, ziSelAfter, ziTopAfter;
  } const aCases[] = {
      {3, 0, 359, 4, 1},  // Down past the last drawn row
      {0, 0, 363, 9, 6},  // End
      {9, 6, 362, 0, 0},  // Home
      {4, 1, 357, 3, 1},  // Up within view
      {1, 1, 357, 0, 0},  // Up past the top row
      {0, 0, 357, 0, 0},  // Up at the first row
      {9, 6, 359, 9, 6},  // Down at the last row
      {5, 2, 'a', 5, 2},  // taken, nothing changes
  };
  for (const auto& c : aCases) {
    pList->m_ziSel = c.ziSel;
    pList->m_ziTopItem = c.ziTop;
    EXPECT_EQ(pList->checkKey(c.nKey, 0), 1) << c.nKey;
    EXPECT_EQ(pList->m_ziSel, c.ziSelAfter) << c.nKey << " from " << c.ziSel;
    EXPECT_EQ(pList->m_ziTopItem, c.ziTopAfter) << c.nKey << " from " << c.ziSel;
  }
  pList->SetTospItem(100);
  EXPECT_EQ(pList->m_ziTopItem, 6);
  pList->SetTospItem(-3);
  EXPECT_EQ(pList->m_ziTopItem, 0);
  EXPECT_EQ(pList->Get_wszEntry(-1), L"");
  EXPECT_EQ(pList->Get_wszEntry(10), L"");
  EXPECT_EQ(pList->Get_wszEntry(2), L"row 2");
  pList->m_bVisible = 0;
  EXPECT_EQ(pList->checkKey(359, 0), 0) << "a hidden list takes no key";
}

TEST_F(WidgetLayer, AClickSelectsTheRowUnderItAndBelowTheLastTheLast) {
  QvUIListBox* pList = TenRowsShowingFour();
  const int rh = QvUIListBox::Get_nRowHeight(), y2 = pList->m_abox.y2;
  pList->m_ziTopItem = 2;
  pList->doHit(0, 1, 10, y2 - 5 - rh - 1);  // the second drawn row
  EXPECT_EQ(pList->m_ziSel, 3);
  pList->doHit(0, 1, 10, y2 - 5 - 20 * rh);
  EXPECT_EQ(pList->m_ziSel, 9);
  auto* pEmpty = new QvUIListBox(0, 0, 200, 100);
  pEmpty->doHit(0, 1, 10, 50);
  EXPECT_EQ(pEmpty->m_ziSel, 0);
  pEmpty->Set_ziSel(7);
  EXPECT_EQ(pEmpty->m_ziSel, 0);
}

TEST_F(WidgetLayer, ATextNeverTakesTheMouseAndAFrameRaisesItsPanel) {
  QvUIText text(0, 0, 100, 100);
  EXPECT_FALSE(text.isHit(50, 50));
  auto* pFirst = new QvUIGroup(0, 0);
  auto* pPanel = new QvUIGroup(0, 0);
  qvuiPushGroup(pPanel);
  auto* pFrame = new QvUIFrame(0, 0, 100, 100);
  auto* pAfter = new QvUIText(0, 0, 10, 10);
  qvuiPopGroup();
  QvUIGroup* pBase = pPanel->m_pParent;
  ASSERT_TRUE(pBase);
  // The panel goes last among its siblings; inside it the frame keeps its place.
  EXPECT_NE(pBase->m_pFirstChild, nullptr);
  pFrame->doHit(0, 0, 50, 50);
  QvUIObject* pLast = pBase->m_pFirstChild;
  while (pLast->m_pNext) pLast = pLast->m_pNext;
  EXPECT_EQ(pLast, pPanel);
  EXPECT_EQ(pPanel->m_pFirstChild, pFrame);
  EXPECT_EQ(pFrame->m_pNext, pAfter);
  (void)pFirst;
}

TEST(SoundIOTitleFlag, IsClearedByTheStartAndByReset) {
  const boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  EXPECT_FALSE(spIO->m_bTitle);
  spIO->m_bTitle = true;
  spIO->Reset();
  EXPECT_FALSE(spIO->m_bTitle);
}

// A coloured panel with its title bar drawn into a 1280 x 800 frame: its colour below the bar,
// the bar's dark band at the top; with the sound service's title flag no bar.
using FrameGL = QvUITest::WidgetFrameGL;

TEST_F(FrameGL, AColouredPanelAndItsTitleBar) {
  QvUIFrame frame(0, 0, 400, 300);
  frame.m_eSpecialUI = QV_SPECIALUI_FRAME_TITLED;
  frame.m_dColour[0] = 1;
  frame.m_eFloatingBox = 7;  // a box without a title text
  frame.draw(600, 200);
  EXPECT_EQ(Red(800, 300), 255) << "the panel's colour";
  EXPECT_LT(Red(800, 495), 100) << "the title bar";
  EXPECT_EQ(Red(590, 300), 0) << "outside, at the offset";
  QvScopedValue<bool> hidden(QvSoundIO::Get_spSoundIO()->m_bTitle, true);
  glClear(GL_COLOR_BUFFER_BIT);
  frame.draw(600, 200);
  EXPECT_EQ(Red(800, 495), 255) << "no title bar";
}

// A titled panel shades each of its pixels once, with the pixels of the panel drawn whole (its
// colour under the bar, the bar's upper gradient under its lower half): the bar is opaque and
// covers both. Drawn half transparent over a grey, the colour would show a second fill. Where the
// blending set lets the bar show what is under it (added), everything is drawn as before.
TEST_F(FrameGL, ATitledPanelShadesEachPixelOnceWithThePixelsOfThePanelDrawnWhole) {
  constexpr int kW = 400, kH = 300, kBar = 24;
  QvUIFrame frame(0, 0, kW, kH);
  frame.m_eSpecialUI = QV_SPECIALUI_FRAME_TITLED;
  frame.m_dColour[0] = 0.8;
  frame.m_eFloatingBox = 7;  // a box without a title text
  const QvScopedValue<float> alpha(QvUIObject::m_fAlpha, 0.5f);
  const struct {
    const char* szName;
    bool bBlend;
    GLenum eSource, eDestination;
    GLuint nSamples;
  } aCases[] = {{"blending off", false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, kW * kH},
                {"source alpha over", true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, kW * kH},
                {"premultiplied over", true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, kW * kH},
                {"added", true, GL_ONE, GL_ONE, kW * kH + kW * kBar + kW * kBar / 2}};
  GLuint nQuery = 0;
  glGenQueries(1, &nQuery);
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::vector<unsigned char> avPixels[2];
    GLuint anSamples[2] = {0, 0};
    for (const bool bLeftOut : {true, false}) {
      const QvScopedValue<bool> covered(QvGeoGL::m_bCoveredLeftOut, bLeftOut);
      glDisable(GL_BLEND);
      glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      if (c.bBlend) glEnable(GL_BLEND);
      glBlendFunc(c.eSource, c.eDestination);
      glBeginQuery(GL_SAMPLES_PASSED, nQuery);
      frame.draw(600, 200);
      glEndQuery(GL_SAMPLES_PASSED);
      glGetQueryObjectuiv(nQuery, GL_QUERY_RESULT, &anSamples[bLeftOut ? 0 : 1]);
      glDisable(GL_BLEND);
      std::vector<unsigned char>& v = avPixels[bLeftOut ? 0 : 1];
      v.resize(static_cast<std::size_t>(kW) * kH * 4);
      glFinish();
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(600, 200, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    }
    EXPECT_EQ(anSamples[0], c.nSamples);
    EXPECT_EQ(anSamples[1], static_cast<GLuint>(kW * kH + kW * kBar + kW * kBar / 2)) << "drawn whole";
    EXPECT_TRUE(avPixels[0] == avPixels[1]) << "the same pixels as the panel drawn whole";
  }
  glDeleteQueries(1, &nQuery);
  glClearColor(0, 0, 0, 1);
}

// A coloured frame under a widget that paints its whole box leaves that box unfilled, and fills the
// rest exactly once: drawn half transparent, a pixel filled twice along the strips' edges would
// come out lighter than the frame drawn whole. A widget that does not cover this frame
// (its test says no, it is hidden, or it sits in another group) leaves the frame whole.
bool g_bCovers = true;
bool Covers(const QvUIObject*) { return g_bCovers; }

TEST_F(FrameGL, AFrameLeavesOutTheBoxAWidgetPaintsWhole) {
  const QvScopedValue<float> alpha(QvUIObject::m_fAlpha, 0.5f);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  QvUIFrame frame(0, 0, 400, 300);
  frame.m_eSpecialUI = QV_SPECIALUI_FRAME_COLOURED;
  frame.m_dColour[0] = 0.4;
  QvUIText cover(100, 50, 250, 200);
  frame.m_pCoveredBy = &cover;
  frame.m_pfnCovers = Covers;
  std::vector<unsigned char> vWhole(static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 4), vHoled(vWhole.size());
  const auto Read = [](std::vector<unsigned char>& v) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  };
  g_bCovers = false;
  frame.draw(600, 200);
  Read(vWhole);
  ASSERT_GT(Red(800, 300), 0);
  ASSERT_LT(Red(800, 300), 255) << "a second fill of a pixel would change it";
  glClear(GL_COLOR_BUFFER_BIT);
  g_bCovers = true;
  frame.draw(600, 200);
  Read(vHoled);
  int nDiffer = 0, nHoleFilled = 0;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kFrameWidth + x) * 4;
      const bool bHole = x >= 700 && x < 850 && y >= 250 && y < 400;
      if (bHole)
        nHoleFilled += vHoled[i] != 0;
      else
        nDiffer += !std::equal(&vHoled[i], &vHoled[i] + 4, &vWhole[i]);
    }
  EXPECT_EQ(nHoleFilled, 0) << "the covered box is left to its widget";
  EXPECT_EQ(nDiffer, 0) << "every other pixel as the whole frame's, filled once";

  // The widget hidden, or in a group of its own: the frame is filled whole.
  for (const bool bHidden : {true, false}) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvUIGroup other(0, 0);
    QvUIGroup* pParent = cover.m_pParent;
    cover.m_bVisible = !bHidden;
    if (!bHidden) cover.m_pParent = &other;
    frame.draw(600, 200);
    EXPECT_EQ(Red(800, 300), Red(650, 230)) << (bHidden ? "hidden" : "another group");
    cover.m_bVisible = true;
    cover.m_pParent = pParent;
  }
  glDisable(GL_BLEND);
}

// A widget that paints only the right part of its box (the Instrument box's keyboard beside its
// two buttons): the frame leaves out that part alone and still fills the left of the widget's box,
// where the widget's buttons sit on the frame's colour.
void RightOfFifty(const QvUIObject*, QvUIBox* pBox) { pBox->x1 += 50; }

TEST_F(FrameGL, AFrameLeavesOutOnlyThePartAWidgetCovers) {
  QvUIFrame frame(0, 0, 400, 300);
  frame.m_eSpecialUI = QV_SPECIALUI_FRAME_COLOURED;
  frame.m_dColour[0] = 1;
  QvUIText cover(100, 50, 250, 200);
  frame.m_pCoveredBy = &cover;
  frame.m_pfnCovers = Covers;
  frame.m_pfnCoveredPart = RightOfFifty;
  g_bCovers = true;
  frame.draw(600, 200);
  // Window pixels: the widget's box is 700..850 across and 250..400 up.
  const struct {
    int x, y, nRed;
    const char* pszWhere;
  } aCases[] = {{700, 300, 255, "the widget's left edge: its own part, filled"},
                {749, 300, 255, "the last column left of the covered part"},
                {750, 300, 0, "the covered part's first column"},
                {849, 399, 0, "the covered part's far corner"},
                {850, 300, 255, "right of the widget"},
                {760, 249, 255, "below the widget"},
                {760, 400, 255, "above the widget"}};
  for (const auto& k : aCases) EXPECT_EQ(Red(k.x, k.y), k.nRed) << k.pszWhere;
}

}  // namespace
