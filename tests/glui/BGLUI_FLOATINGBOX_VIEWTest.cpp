// The boxes' own widgets: the rules that show the docked boxes, the view controls' places and
// commands, and, on a 1280 x 800 headless frame, the inspector's caption strip (its dark gradient,
// the active page's tab in the selection blue) with its tabs hit where they were drawn, all eight.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CAMERA.h"
#include "basics/QvSYSCOLOR8.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "geometry/QvGLUnit.h"
#include "glui/BGLUI_FLOATINGBOX_TestItems.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UITestWidgets.h"
#include "glui/BGLUI_VIEWHOST.h"
#include "images/QvUniDrawer.h"
#include "glui/BGLUI_UIINPUT.h"
#include "glui/BGLUI_UIRANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "sound/GSOUND_IO.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"

namespace {

void WindowSize1280x800(int* pw, int* ph) {
  if (pw) *pw = 1280;
  if (ph) *ph = 800;
}

QvFloatingBoxInfo& RowOf(int e) { return *QvFloatingBoxInfo::Get_pFloatingBoxInfo(e); }

QvFloatingBox_INSPECTOR& Inspector() {
  return *dynamic_cast<QvFloatingBox_INSPECTOR*>(RowOf(QV_FLOATINGBOX_INSPECTOR).m_spFloatingBox.get());
}

// The layer over a 1280 x 800 view with the boxes made, drawing into a frame of that size.
class QvBoxesGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_spFrame = QvGLUnit::Alloc_GLUnit_n_GLTexture(1280, 800);
    ASSERT_TRUE(m_spFrame && m_spFrame->FBODraw_Begin());
    glViewport(0, 0, 1280, 800);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    qvuiSetWindowFuncs(qvuiGetWindowNative, nullptr, WindowSize1280x800, nullptr);
    qvuiRealInit();
    // The text below the widget layer (the labels' rectangles) is the UI font manager's, as in the program.
    QvUIObject::InstallHosts();
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(1280.0f, 800.0f);
    QvFloatingBox::AllocFloatingBoxes();
    QvFloatingBox::InstallLibraryHost();
    m_spItem = boost::make_shared<QvSheetItem>();
  }
  void TearDown() override {
    QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems()->clear();
    QvFloatingBoxInfo::Reset();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvUILayout::Get_spUILayout()->Update(0.0f, 0.0f);
    if (m_spFrame) m_spFrame->FBODraw_End();
  }
  // The item selected with pages titled by the letters, each of a Text and an Input row.
  void Inspect(const std::vector<std::wstring>& vwszPages, int iTab) {
    m_spItem->m_vPages.clear();
    for (const std::wstring& wsz : vwszPages)
      m_spItem->m_vPages.push_back({wsz, {Row(QV_UICONTROL_TEXT, 0, 0, 1, 3), Row(QV_UICONTROL_INPUT, 0, 1, 3, 3)}});
    QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems()->assign(1, m_spItem);
    QvInspectorPage::m_itab = iTab;
    QvFloatingBox::Update(QV_UIUPDATE_INSPECTOR, 0);
    Inspector().OnAssignItem(boost::shared_ptr<QvItem>());
    Inspector().KeepChildrenOnTop();
  }
  // Twice: the UI font manager makes a text's glyphs at its first drawing.
  void Draw() const {
    for (int i = 0; i < 2; ++i) {
      glClear(GL_COLOR_BUFFER_BIT);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      qvuiDisplay();
    }
    glFinish();
  }
  static void Pixel(int x, int y, unsigned char c[4]) { glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c); }
  static bool Near(const unsigned char c[4], double r, double g, double b, int nTolerance) {
    const double a[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
      if (std::abs(static_cast<int>(c[i]) - static_cast<int>(a[i] * 255.0 + 0.5)) > nTolerance) return false;
    return true;
  }
  boost::shared_ptr<QvGLUnit> m_spFrame;
  boost::shared_ptr<QvSheetItem> m_spItem;
};

// The strip 42 pixels below the box's top: 0.149 grey at its top to (0.101, 0.101, 0.105) at its
// bottom, the active tab of several in the selection blue's gradient, a lone tab never blue.
TEST_F(QvBoxesGL, TheInspectorsCaptionStripShowsItsTabsAndTheActiveOneInBlue) {
  Inspect({L"A", L"B", L"C"}, 1);
  Draw();
  const QvUIBox& strip = Inspector().Get_pUIViewBtn()->m_abox;
  ASSERT_EQ(strip.y2 - strip.y1, 20);
  // Rows clear of the white rules at both edges; their centres lie 2.5 pixels into the gradient.
  const int yTop = strip.y2 - 3, yBottom = strip.y1 + 2;
  const float fT = 2.5f / 20.0f;
  const int w = strip.x2 - strip.x1;
  const int xTab0 = strip.x1 + 3, xTab1 = strip.x1 + w / 3 + 3;
  unsigned char c[4];
  Pixel(xTab0, yTop, c);
  EXPECT_TRUE(Near(c, 0.149 - fT * 0.048, 0.149 - fT * 0.048, 0.149 - fT * 0.044, 2))
      << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
  Pixel(xTab0, yBottom, c);
  EXPECT_TRUE(Near(c, 0.101 + fT * 0.048, 0.101 + fT * 0.048, 0.105 + fT * 0.044, 2))
      << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
  double aTop[3], aBottom[3], aLine[3];
  QvUniDrawer::Get_cBlueSelect(false, false, aTop, aBottom, aLine);
  Pixel(xTab1, yTop, c);
  EXPECT_TRUE(Near(c, aTop[0] + fT * (aBottom[0] - aTop[0]), aTop[1] + fT * (aBottom[1] - aTop[1]),
                   aTop[2] + fT * (aBottom[2] - aTop[2]), 3))
      << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
  Pixel(xTab1, yBottom, c);
  EXPECT_TRUE(Near(c, aBottom[0] + fT * (aTop[0] - aBottom[0]), aBottom[1] + fT * (aTop[1] - aBottom[1]),
                   aBottom[2] + fT * (aTop[2] - aBottom[2]), 3))
      << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
  // A sheet of one page: its tab is not marked.
  Inspect({L"A"}, 0);
  Draw();
  Pixel(xTab1, yTop, c);
  EXPECT_TRUE(Near(c, 0.149 - fT * 0.048, 0.149 - fT * 0.048, 0.149 - fT * 0.044, 2))
      << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

// The rows of the page are drawn at their places: the label's light text in its cell, the field
// over its cell, the frame's grey between the rows.
TEST_F(QvBoxesGL, ThePagesRowsAreDrawnInTheirCells) {
  Inspect({L"A"}, 0);
  Draw();
  const boost::shared_ptr<QvInspectorEntry> spLabel = Inspector().Get_spInspectorSheet()->GetInspectorPageEntry(0, 0);
  const QvUIBox& b = spLabel->m_pUIObject->m_abox;
  int nLight = 0;
  unsigned char c[4];
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) {
      Pixel(x, y, c);
      if (c[0] > 150 && c[1] > 150 && c[2] > 150) ++nLight;
    }
  EXPECT_GT(nLight, 20) << "the label's text";
  // Between the strip and the first row lies the frame's grey 0.13.
  Pixel(b.x1 + 2, b.y2 + 2, c);
  EXPECT_TRUE(Near(c, 0.13, 0.13, 0.13, 1)) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

// A click on a tab other than the active one shows its page; on the active one of several it
// changes nothing. Eight pages record eight tabs, the last ones hit too.
TEST_F(QvBoxesGL, ATabClickShowsItsPageAndAllEightTabsAreHit) {
  Inspect({L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"}, 0);
  Draw();
  ASSERT_EQ(QvFloatingBox::Get_nTabBBoxes(), 8);
  QvUIObject* pStrip = Inspector().Get_pUIViewBtn();
  const auto Click = [pStrip](int iTab) {
    const QvBBox* pBox = QvFloatingBox::Get_pTabBBox(iTab);
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    pBox->Get(&x0, &x1, &y0, &y1, &z0, &z1);
    QvFloatingBox::OnHitBBox_Caption(static_cast<float>((x0 + x1) / 2), static_cast<float>((y0 + y1) / 2), 1, pStrip);
  };
  for (const int iTab : {7, 6, 2}) {
    Click(iTab);
    EXPECT_EQ(Inspector().Get_ziActiveTab(), iTab);
    // The page shown is the tab's: its entries are bound.
    EXPECT_TRUE(Inspector().Get_spInspectorSheet()->GetInspectorPageEntry(iTab, 0)->m_pUIObject);
  }
  Click(2);
  EXPECT_EQ(Inspector().Get_ziActiveTab(), 2);
  EXPECT_FALSE(QvFloatingBox::Get_pTabBBox(8));
}

// The docked boxes shown: the Switch Bar but in a slide show, the Timeline for a slide, the side
// box while the side view is wanted (the Inspector in draw mode 0, the Slides in 1); a slide show
// moves the transport's and the work box's edges to the window's.
// One call draws a box's shown scroll bars where they were laid out, over a frame whose depth test
// would refuse them, and leaves the GL state as it found it: the Timeline's two bars (one of them
// hidden: that one is not drawn), the Slide Panel's one, nothing for the Transport, which has none.
TEST_F(QvBoxesGL, OneCallDrawsTheBoxsScrollBarsOverTheFrameAndGivesTheStateBack) {
  GLint nDepthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &nDepthBits);
  // White stand-ins for the atlases of the bars' skins (the docked boxes' 28 and 29, the panels'
  // 154 and 155): every region the whole white square.
  std::vector<qvGLTextureUI> veAtlases;
  for (const int eSubTexture : {28, 154}) {
    const qvGLTextureUI eAtlas = static_cast<qvGLTextureUI>(QvGLTextureManager::Get_eUITex_Of_SubTexture(eSubTexture));
    auto spAtlas = boost::make_shared<QvGLTexture>(eAtlas);
    ASSERT_TRUE(spAtlas->InitTex(L"atlas", false, 64, 64, 4, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 1.0f));
    spAtlas->ReBind();
    for (int i = 0; i < 256; ++i)
      spAtlas->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, 0.0f, 0.0f, 1.0f, 1.0f));
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(eAtlas, spAtlas);
    veAtlases.push_back(eAtlas);
  }
  glDisable(GL_DEPTH_TEST);
  const struct {
    int eBox;
    std::vector<int> viBars, viShown;  // the bars the box has; those shown
  } aCases[] = {{QV_FLOATINGBOX_TIMELINE, {1, 2}, {1, 2}},
                {QV_FLOATINGBOX_TIMELINE, {1, 2}, {2}},
                {QV_FLOATINGBOX_SLIDE_PANEL, {2}, {2}},
                {QV_FLOATINGBOX_TRANSPORT, {}, {}}};
  const auto Has = [](const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
  for (const auto& c : aCases) {
    RowOf(c.eBox).m_bShow = true;
    const boost::shared_ptr<QvFloatingBox> spBox = RowOf(c.eBox).m_spFloatingBox;
    ASSERT_TRUE(spBox) << c.eBox;
    spBox->OnAssignItem(boost::shared_ptr<QvItem>());
    for (const int iBar : {1, 2})
      if (QvUIObject* pBar = spBox->Get_pViewControl(iBar)) pBar->m_bVisible = Has(c.viShown, iBar) ? 1 : 0;
    // The frame's 2D drawing: view pixels, y up, as the widget layer draws.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1280.0, 0.0, 800.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Whatever is drawn with the depth test on is refused: only a drawing without it shows.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_NEVER);
    glDisable(GL_BLEND);
    const float* pfRect = spBox->Get_fViewRect();
    QvControlView::Get_spControlView(c.eBox)->Sliders_Draw_GL(pfRect[0], pfRect[1], pfRect[2], pfRect[3]);
    glFinish();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << c.eBox;
    GLint iDepthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &iDepthFunc);
    EXPECT_EQ(iDepthFunc, GL_NEVER) << c.eBox;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.eBox;
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Each bar's middle is drawn on; the frame away from the bars stays black.
    std::vector<unsigned char> vFrame(1280u * 800u * 4u);
    glReadPixels(0, 0, 1280, 800, GL_RGBA, GL_UNSIGNED_BYTE, vFrame.data());
    // A bar placed past the frame by an earlier case's layout has no pixels there to read.
    const auto Lit = [&vFrame](int x, int y) {
      if (x < 0 || y < 0 || x >= 1280 || y >= 800) return false;
      const unsigned char* p = &vFrame[(static_cast<std::size_t>(y) * 1280u + static_cast<std::size_t>(x)) * 4u];
      return p[0] + p[1] + p[2] > 0;
    };
    // x0, y0, x1, y1 with six pixels around: a panel's thumb skin reaches a few pixels past its bar.
    std::vector<std::array<int, 4>> vBars;
    for (const int iBar : {1, 2}) {
      QvUIObject* pBar = spBox->Get_pViewControl(iBar);
      ASSERT_EQ(pBar != nullptr, Has(c.viBars, iBar)) << c.eBox << " control " << iBar;
      if (!pBar || !Has(c.viShown, iBar)) continue;
      int x = 0, y = 0;
      pBar->GetAbsolutePosition(&x, &y);
      const int w = pBar->m_abox.Get_nWidth(), h = pBar->m_abox.Get_nHeight();
      ASSERT_GT(w * h, 0) << c.eBox << " control " << iBar;
      std::size_t nLit = 0;
      for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) nLit += Lit(xx, yy);
      EXPECT_GT(nLit, 0u) << c.eBox << " control " << iBar << " at " << x << ", " << y << " (" << w << " x " << h << ")";
      vBars.push_back({x - 6, y - 6, x + w + 6, y + h + 6});
    }
    std::size_t nLitElsewhere = 0;
    for (int y = 0; y < 800; y += 4)
      for (int x = 0; x < 1280; x += 4) {
        const bool bOnBar = std::any_of(vBars.begin(), vBars.end(), [x, y](const std::array<int, 4>& b) {
          return x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3];
        });
        nLitElsewhere += !bOnBar && Lit(x, y);
      }
    EXPECT_EQ(nLitElsewhere, 0u) << c.eBox << " drew beside its bars (depth bits " << nDepthBits << ")";
    RowOf(c.eBox).m_bShow = false;
  }
  for (const qvGLTextureUI eAtlas : veAtlases) QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(eAtlas);
}

TEST(QvViewsVisibilityTest, TheDockedBoxesFollowTheSlideShowAndTheSideView) {
  QvFloatingBoxInfo::Reset();
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  ASSERT_TRUE(QvLibrary::Get_spTargetSlide());
  struct {
    bool bShow, bSideView;
    int eSide;
    bool bSwitchBar, bInspector, bSlides;
    int eTransportX1, eTransportX2, eWorkX1, eWorkX2, eWorkY2;
  } const aCases[] = {
      {false, false, 0, true, false, false, 1, 6, 1, 6, 12},
      {false, true, 0, true, true, false, 1, 5, 1, 5, 12},
      {false, true, 1, true, false, true, 1, 5, 1, 5, 12},
      {true, true, 0, false, false, false, 0, 6, 0, 6, 13},
  };
  for (const auto& c : aCases) {
    const QvScopedValue scopedShow(QvSoundIO::Get_spSoundIO()->m_bSlideShow, c.bShow);
    const QvScopedValue scopedSide(QvSlide::m_bInspectorMediaView, c.bSideView);
    const QvScopedValue scopedMode(QvLibrary::m_eInspectorDrawMode, c.eSide);
    QvFloatingBox::Apply_ViewsVisibility();
    EXPECT_EQ(RowOf(QV_FLOATINGBOX_SWITCH_BAR).m_bShow, c.bSwitchBar);
    EXPECT_EQ(RowOf(QV_FLOATINGBOX_INSPECTOR).m_bShow, c.bInspector);
    EXPECT_EQ(RowOf(QV_FLOATINGBOX_SLIDES).m_bShow, c.bSlides);
    EXPECT_EQ(RowOf(QV_FLOATINGBOX_TIMELINE).m_bShow + RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow, 1);
    const QvFloatingBoxInfo& work = RowOf(QvFloatingBox::Get_eFloatingBoxWork());
    EXPECT_EQ(RowOf(QV_FLOATINGBOX_TRANSPORT).m_eGuideX1, c.eTransportX1);
    EXPECT_EQ(RowOf(QV_FLOATINGBOX_TRANSPORT).m_eGuideX2, c.eTransportX2);
    EXPECT_EQ(work.m_eGuideX1, c.eWorkX1);
    EXPECT_EQ(work.m_eGuideX2, c.eWorkX2);
    EXPECT_EQ(work.m_eGuideY2, c.eWorkY2);
    EXPECT_EQ(work.m_eGuideYView, c.eWorkY2);
  }
  QvFloatingBox::EndAppSession();
}

class QvViewControlsTest : public QvUITest::WidgetLayer {
protected:
  void SetUp() override {
    std::string szWhy;
    ASSERT_TRUE(QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) << szWhy;
    QvUITest::WidgetLayer::SetUp();
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(1280.0f, 800.0f);
    QvFloatingBox::AllocFloatingBoxes();
    QvFloatingBox::InstallLibraryHost();
  }
  void TearDown() override {
    QvFloatingBoxInfo::Reset();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvUILayout::Get_spUILayout()->Update(0.0f, 0.0f);
  }
  static boost::shared_ptr<QvFloatingBox> Box(int e) { return RowOf(e).m_spFloatingBox; }
};

// The side boxes' content areas: the Inspector's leaves 148 pixels for its preview; a box without
// view controls but its content fills its view but one pixel. Their draw-mode buttons switch the
// side box between the slides and the inspector.
TEST_F(QvViewControlsTest, TheSideBoxesLayTheirControlsAndSwitchBetweenThem) {
  for (const int e : {QV_FLOATINGBOX_SLIDES, QV_FLOATINGBOX_INSPECTOR, QV_FLOATINGBOX_TRANSPORT}) {
    RowOf(e).m_bShow = true;
    Box(e)->OnAssignItem(boost::shared_ptr<QvItem>());
  }
  const auto ContentHeight = [](int e) {
    return Box(e)->Get_pViewControl(QV_VIEWCONTROL_CONTENT)->m_abox.Get_nHeight();
  };
  const auto ViewHeight = [](int e) { return static_cast<int>(Box(e)->Get_fViewRect()[3] - Box(e)->Get_fViewRect()[1]); };
  EXPECT_EQ(ContentHeight(QV_FLOATINGBOX_SLIDES), ViewHeight(QV_FLOATINGBOX_SLIDES) - 24 - 1);
  EXPECT_EQ(ContentHeight(QV_FLOATINGBOX_INSPECTOR), ViewHeight(QV_FLOATINGBOX_INSPECTOR) - 24 - 1 - 148);
  EXPECT_EQ(ContentHeight(QV_FLOATINGBOX_TRANSPORT), ViewHeight(QV_FLOATINGBOX_TRANSPORT) - 1);
  EXPECT_FALSE(Box(QV_FLOATINGBOX_TRANSPORT)->Get_pViewControl(QV_VIEWCONTROL_DRAWMODE_1));
  // Buttons 5 and 6 exist in the side boxes but show only in the 3D frame.
  EXPECT_TRUE(Box(QV_FLOATINGBOX_INSPECTOR)->Get_pViewControl(QV_VIEWCONTROL_DRAWMODE_3));
  EXPECT_FALSE(Box(QV_FLOATINGBOX_INSPECTOR)->Get_pViewControl(QV_VIEWCONTROL_DRAWMODE_3)->m_bVisible);
  EXPECT_TRUE(Box(QV_FLOATINGBOX_INSPECTOR)->Get_pViewControl(QV_VIEWCONTROL_DRAWMODE_1)->m_bVisible);
  const QvScopedValue scopedMode(QvLibrary::m_eInspectorDrawMode, 0);
  QvFloatingBox::OnButton_DrawMode(Box(QV_FLOATINGBOX_INSPECTOR)->Get_pViewControl(QV_VIEWCONTROL_DRAWMODE_1));
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 1);
  QvFloatingBox::OnButton_DrawMode(Box(QV_FLOATINGBOX_SLIDES)->Get_pViewControl(QV_VIEWCONTROL_DRAWMODE_2));
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 0);
}

// A box is laid out only while its row is shown; hidden, all its widgets are.
TEST_F(QvViewControlsTest, AHiddenBoxShowsNoWidget) {
  RowOf(QV_FLOATINGBOX_INSPECTOR).m_bShow = true;
  Box(QV_FLOATINGBOX_INSPECTOR)->OnAssignItem(boost::shared_ptr<QvItem>());
  EXPECT_TRUE(Box(QV_FLOATINGBOX_INSPECTOR)->Get_pFrame()->m_bVisible);
  RowOf(QV_FLOATINGBOX_INSPECTOR).m_bShow = false;
  Box(QV_FLOATINGBOX_INSPECTOR)->OnAssignItem(boost::shared_ptr<QvItem>());
  EXPECT_FALSE(Box(QV_FLOATINGBOX_INSPECTOR)->Get_pFrame()->m_bVisible);
  EXPECT_FALSE(Inspector().Get_pUIViewBtn()->m_bVisible);
  for (int i = 0; i < QvFloatingBox::kViewControls; ++i)
    if (QvUIObject* p = Box(QV_FLOATINGBOX_INSPECTOR)->Get_pViewControl(i)) {
      EXPECT_FALSE(p->m_bVisible) << i;
    }
}

// No row of the table asks for the corner widgets but the Instrument box's, for its close button;
// a row that does gets a minimize button on the caption band, a close button and a scale handle at
// the bottom left. The button minimizes the box
// and back; a drag of the handle moves the bottom and left edges to its middle and keeps the top
// and right ones, and a drag of 4 pixels or less does nothing.
TEST_F(QvViewControlsTest, ARowsMinimizeButtonAndScaleHandleWork) {
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    EXPECT_FALSE(RowOf(e).m_bMinimizeButton || RowOf(e).m_bScaleButton) << e;
    EXPECT_EQ(RowOf(e).m_bCloseButton, e == QV_FLOATINGBOX_INSTRUMENT) << e;
    if (Box(e)) {
      EXPECT_FALSE(Box(e)->Get_pMinimizeButton()) << e;
    }
  }
  const int e = QV_FLOATINGBOX_SLIDES;
  RowOf(e).m_bShow = true;
  RowOf(e).m_bMinimizeButton = RowOf(e).m_bCloseButton = RowOf(e).m_bScaleButton = true;
  // A box makes its widgets from its row once: this one is made after the row asks for them.
  RowOf(e).m_spFloatingBox = QvFloatingBox::Get_pNewFloatingBox(static_cast<qvFloatingBox>(e));
  const boost::shared_ptr<QvFloatingBox> spBox = Box(e);
  spBox->OnAssignItem(boost::shared_ptr<QvItem>());
  QvUIObject* pMinimize = spBox->Get_pMinimizeButton();
  QvUIObject* pScale = spBox->Get_pScaleHandle();
  ASSERT_TRUE(pMinimize && pScale && spBox->Get_pCloseButton());
  const float L = spBox->m_fX, B = spBox->m_fY, R = L + spBox->m_fWidth, T = B + spBox->m_fHeight;
  EXPECT_TRUE(pMinimize->m_bVisible);
  EXPECT_TRUE(spBox->Get_pCloseButton()->m_bVisible);
  EXPECT_TRUE(pScale->m_bVisible);
  EXPECT_EQ(pScale->m_abox.x1, static_cast<int>(L));
  EXPECT_EQ(pScale->m_abox.y1, static_cast<int>(B));
  EXPECT_EQ(pScale->m_abox.Get_nHeight(), 15);

  QvFloatingBox::OnButton_Minimize(pMinimize);
  EXPECT_TRUE(spBox->m_bMinimized);
  spBox->OnAssignItem(boost::shared_ptr<QvItem>());
  EXPECT_FALSE(pScale->m_bVisible) << "a minimized box shows no scale handle";
  QvFloatingBox::OnButton_Minimize(pMinimize);
  EXPECT_FALSE(spBox->m_bMinimized);
  spBox->OnAssignItem(boost::shared_ptr<QvItem>());
  EXPECT_TRUE(pScale->m_bVisible);

  const int hw = pScale->m_abox.Get_nWidth() / 2, hh = pScale->m_abox.Get_nHeight() / 2;
  const struct {
    float dx, dy;
    bool bMoves;
  } kDrags[] = {{3.0f, -4.0f, false}, {-50.0f, -30.0f, true}};
  for (const auto& d : kDrags) {
    spBox->m_fX = L, spBox->m_fY = B, spBox->m_fWidth = R - L, spBox->m_fHeight = T - B;
    pScale->m_bPressed = true;
    pScale->m_fLastX = L + static_cast<float>(hw);
    pScale->m_fLastY = B + static_cast<float>(hh);
    pScale->m_fCurX = pScale->m_fLastX + d.dx;
    pScale->m_fCurY = pScale->m_fLastY + d.dy;
    QvFloatingBox::OnFloatingBoxScale(pScale);
    EXPECT_FLOAT_EQ(spBox->m_fX, d.bMoves ? L + d.dx : L) << d.dx;
    EXPECT_FLOAT_EQ(spBox->m_fY, d.bMoves ? B + d.dy : B) << d.dx;
    EXPECT_FLOAT_EQ(spBox->m_fX + spBox->m_fWidth, R) << "the right edge stays";
    EXPECT_FLOAT_EQ(spBox->m_fY + spBox->m_fHeight, T) << "the top edge stays";
    EXPECT_EQ(pScale->m_bPressed, !d.bMoves);
  }
}

}  // namespace

namespace {

// The Timeline's caption: "Timeline - ", the edited item's title and " *" while it is modified;
// the other kinds' captions carry no text.
TEST(QvCaptionTextTest, TheTimelineCaptionNamesTheEditedItemAndItsChange) {
  QvFloatingBoxInfo::Reset();
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  ASSERT_TRUE(spItem);
  const std::wstring wszTitle = QvLibrary::Get_wszTargetEditableItemTitle();
  ASSERT_FALSE(wszTitle.empty());
  const QvScopedValue scopedModifiedFlag(QvItem::m_bUseModifiedFlag, true);
  spItem->Set_bModified(false);
  EXPECT_EQ(QvFloatingBox::Get_wszCaptionText(QV_FLOATINGBOX_TIMELINE), L"Timeline - " + wszTitle);
  spItem->Set_bModified(true);
  EXPECT_EQ(QvFloatingBox::Get_wszCaptionText(QV_FLOATINGBOX_TIMELINE), L"Timeline - " + wszTitle + L" *");
  EXPECT_EQ(QvFloatingBox::Get_wszCaptionText(QV_FLOATINGBOX_3D_FRAME), L"");
  QvFloatingBox::EndAppSession();
}

}  // namespace

namespace {

// A popup shown over the Timeline and closed through its frame gives the Timeline back the focus;
// dismissing the popups closes the first shown one only, and one that cannot be closed (a box
// without its widgets) is reported by its title.
TEST_F(QvViewControlsTest, APopupClosesThroughItsFrameAndTheFirstIsDismissed) {
  QvTestPanels::Clear();
  RowOf(QV_FLOATINGBOX_SPLASH).m_bShow = false;
  QvFloatingBox::m_eActiveFloatingBox = QV_FLOATINGBOX_TIMELINE;
  QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_PREFERENCES);
  EXPECT_EQ(QvFloatingBox::m_eActiveFloatingBox, QV_FLOATINGBOX_PREFERENCES);
  EXPECT_TRUE(Box(QV_FLOATINGBOX_PREFERENCES)->Get_pFrame()->m_bVisible);
  QvFloatingBox::OnButton_Close(Box(QV_FLOATINGBOX_PREFERENCES)->Get_pFrame());
  EXPECT_EQ(QvFloatingBox::m_eActiveFloatingBox, QV_FLOATINGBOX_TIMELINE);
  EXPECT_FALSE(RowOf(QV_FLOATINGBOX_PREFERENCES).m_bShow);

  RowOf(QV_FLOATINGBOX_SLIDE_PANEL).m_bShow = RowOf(QV_FLOATINGBOX_SPLASH).m_bShow = true;
  QvFloatingBox::DismissAllPopupPanels();
  EXPECT_FALSE(RowOf(QV_FLOATINGBOX_SLIDE_PANEL).m_bShow);
  EXPECT_TRUE(RowOf(QV_FLOATINGBOX_SPLASH).m_bShow) << "only the first shown popup is closed";
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // A box whose widgets were never made has no frame to close it by.
  RowOf(QV_FLOATINGBOX_SPLASH).m_spFloatingBox = QvFloatingBox::Get_pNewFloatingBox(QV_FLOATINGBOX_SPLASH);
  QvFloatingBox::DismissAllPopupPanels();
  EXPECT_TRUE(QvTestPanels::Shown(L"Could not dismiss follwing popup: Splash"));
}

}  // namespace

namespace {

// The Timeline's zoom buttons set the zoom of the draw mode shown only (each mode starts at 0.5),
// and its slider edits that mode's zoom; the 3D frame's interaction buttons switch the interaction.
TEST_F(QvViewControlsTest, TheZoomButtonsSetTheShownModesZoomAndTheInteractionButtonsTheMode) {
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  const QvScopedValue scopedZoom(spView->m_bShowZoom, true);
  RowOf(QV_FLOATINGBOX_TIMELINE).m_bShow = true;
  RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = false;
  ASSERT_EQ(QvLibrary::Get_eGeoDrawMode(), 0);
  Box(QV_FLOATINGBOX_TIMELINE)->OnAssignItem(boost::shared_ptr<QvItem>());
  QvUIObject* pMin = Box(QV_FLOATINGBOX_TIMELINE)->Get_pViewControl(QV_VIEWCONTROL_ZOOM_MIN);
  QvUIObject* pMax = Box(QV_FLOATINGBOX_TIMELINE)->Get_pViewControl(QV_VIEWCONTROL_ZOOM_MAX);
  ASSERT_TRUE(pMin && pMax);
  EXPECT_TRUE(pMin->m_bVisible);
  QvFloatingBox::OnButton_Z_MinMax(pMax);
  EXPECT_FLOAT_EQ(*spView->Get_pfZoom(0), 0.9f);
  QvFloatingBox::OnButton_Z_MinMax(pMin);
  EXPECT_FLOAT_EQ(*spView->Get_pfZoom(0), 0.15f);
  for (int m = 1; m < QvControlView::m_nDrawModes; ++m) EXPECT_FLOAT_EQ(*spView->Get_pfZoom(m), 0.5f) << m;
  // The slider reads the zoom it edits.
  Box(QV_FLOATINGBOX_TIMELINE)->Get_pViewControl(QV_VIEWCONTROL_ZOOM)->re_eval();
  EXPECT_FLOAT_EQ(Box(QV_FLOATINGBOX_TIMELINE)->Get_pViewControl(QV_VIEWCONTROL_ZOOM)->Get_fValue(), 0.15f);

  RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = true;
  Box(QV_FLOATINGBOX_3D_FRAME)->OnAssignItem(boost::shared_ptr<QvItem>());
  const qvGeoInteract eBefore = QvLibrary::Get_eGeoInteract();
  for (const int i : {15, 13, 12}) {
    QvFloatingBox::OnButton_Interact(Box(QV_FLOATINGBOX_3D_FRAME)->Get_pViewControl(i));
    EXPECT_EQ(static_cast<int>(QvLibrary::Get_eGeoInteract()), i - 12);
  }
  QvLibrary::Set_eGeoInteract(eBefore);
}

// The zoom marks the content drawing alone; a text field's text goes to the one selected text
// line, and any other selection hides the field with its scale handle.
TEST_F(QvViewControlsTest, TheZoomRedrawsTheContentAndATextFieldWritesTheOneSelectedTextLine) {
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  spView->m_bDispListDirty[0] = spView->m_bDispListDirty[1] = false;
  QvFloatingBox::OnZoom(Box(QV_FLOATINGBOX_TIMELINE)->Get_pViewControl(QV_VIEWCONTROL_ZOOM));
  EXPECT_FALSE(spView->m_bDispListDirty[0]);
  EXPECT_TRUE(spView->m_bDispListDirty[1]);

  const auto spLine = boost::make_shared<QvTextLine>(L"before");
  const auto spOther = boost::make_shared<QvTextLine>(L"other");
  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  const struct {
    std::vector<boost::shared_ptr<QvItem>> vspSelected;
    bool bWritten;
  } aCases[] = {{{spLine}, true}, {{}, false}, {{spSection}, false}, {{spLine, spOther}, false}};
  for (const auto& c : aCases) {
    QvLibrary::UnselectAll(false, false);
    for (const auto& sp : c.vspSelected) QvLibrary::SelectAfterCreation(sp, false, false);
    spLine->Set_wszText(L"before");
    QvUIInput input(0, 0, 100, 20);
    QvUIDial handle(0, 0, 10);
    input.m_pScaleHandle = &handle;
    input.SetValue("ut\xc3\xa9 neuf");
    QvFloatingBox::OnInput_Text(&input);
    EXPECT_EQ(spLine->Get_wszText(), c.bWritten ? L"ut\u00e9 neuf" : L"before") << c.vspSelected.size();
    EXPECT_EQ(input.m_bVisible, c.bWritten ? 1 : 0) << c.vspSelected.size();
    EXPECT_EQ(handle.m_bVisible, c.bWritten ? 1 : 0) << c.vspSelected.size();
    input.m_pScaleHandle = nullptr;
  }
  QvLibrary::UnselectAll(false, false);
}

// The wheel over the Transport leaves the active box; over the Slides it makes them active.
TEST_F(QvViewControlsTest, TheWheelActivatesTheBoxesItCanScroll) {
  RowOf(QV_FLOATINGBOX_SLIDES).m_bShow = true;
  RowOf(QV_FLOATINGBOX_INSPECTOR).m_bShow = false;
  RowOf(QV_FLOATINGBOX_SPLASH).m_bShow = false;
  // One work box, giving way to the side box, as the visibility rules leave them.
  RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = false;
  RowOf(QV_FLOATINGBOX_TIMELINE).m_eGuideX2 = QV_GUIDEX_5;
  QvFloatingBox::ResizeFloatingBoxes(1280, 800);
  QvFloatingBox::m_eActiveFloatingBox = QV_FLOATINGBOX_TIMELINE;
  const auto Centre = [](int e, float* px, float* py) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Box(e)->Get_fPosSize(&x1, &y1, &x2, &y2);
    *px = (x1 + x2) / 2;
    *py = (y1 + y2) / 2;
  };
  float x = 0, y = 0;
  Centre(QV_FLOATINGBOX_TRANSPORT, &x, &y);
  QvFloatingBox::SetScrollWheelLocation(x, y);
  EXPECT_EQ(QvFloatingBox::m_eActiveFloatingBox, QV_FLOATINGBOX_TIMELINE);
  Centre(QV_FLOATINGBOX_SLIDES, &x, &y);
  QvFloatingBox::SetScrollWheelLocation(x, y);
  EXPECT_EQ(QvFloatingBox::m_eActiveFloatingBox, QV_FLOATINGBOX_SLIDES);
}

}  // namespace

namespace {

// The Timeline's generator-tracks popup (shown in the geometry draw mode 0, 188 pixels wide from 8
// right of guide 1) pulls its menu down from its upper edge, 56 pixels to the left; the Slides'
// footer popup pulls the media options.
TEST_F(QvViewControlsTest, ThePopupButtonsPullTheirMenusDown) {
  QvGluiViewHost::Install();
  RowOf(QV_FLOATINGBOX_TIMELINE).m_bShow = RowOf(QV_FLOATINGBOX_SLIDES).m_bShow = true;
  RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = false;
  Box(QV_FLOATINGBOX_TIMELINE)->OnAssignItem(boost::shared_ptr<QvItem>());
  Box(QV_FLOATINGBOX_SLIDES)->OnAssignItem(boost::shared_ptr<QvItem>());
  QvUIObject* pTracks = Box(QV_FLOATINGBOX_TIMELINE)->Get_pViewControl(QV_VIEWCONTROL_GENERATOR_TRACKS);
  QvUIObject* pMedia = Box(QV_FLOATINGBOX_SLIDES)->Get_pViewControl(QV_VIEWCONTROL_MEDIA_OPTIONS);
  ASSERT_TRUE(pTracks && pMedia);
  EXPECT_TRUE(pTracks->m_bVisible);
  const QvUIBox& b = pTracks->m_abox;
  EXPECT_EQ(b.x1, static_cast<int>(QvUILayout::Get_spUILayout()->m_fX[1] + 8.0f));
  EXPECT_EQ(b.x2 - b.x1, 188);
  // Each asks the view for its menu (the view builds what the document offers there).
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  const struct {
    QvUIObject* p;
    int eMenu;
  } aCases[] = {{pTracks, 7}, {pMedia, 32}};
  for (const auto& c : aCases) {
    const size_t n = os.Get_vPopupMenuLog().size();
    os.Push_PopupMenuCancel();
    QvFloatingBox::OnButton_Popup(c.p);
    EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), c.eMenu);
    const std::vector<qvPopupMenuRequest> v = os.Get_vPopupMenuLog();
    if (v.size() == n) continue;
    EXPECT_EQ(v.back().eMenu, c.eMenu);
    EXPECT_FLOAT_EQ(v.back().x, static_cast<float>(c.p->m_abox.x1 - 56));
    EXPECT_FLOAT_EQ(v.back().y, static_cast<float>(c.p->m_abox.y2));
  }
}

}  // namespace

// The 3D frame's viewpoint button lies where the layout saved its box and is named by the focus;
// pressed with the viewing controls it opens the focus presets, titles off and opening upwards,
// the keyboard's list when no canvas names a stringed instrument.
TEST_F(QvViewControlsTest, TheFramesViewpointButtonOpensTheFocusPresets) {
  RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = true;
  Box(QV_FLOATINGBOX_3D_FRAME)->OnAssignItem(boost::shared_ptr<QvItem>());
  QvUIObject* pButton = Box(QV_FLOATINGBOX_3D_FRAME)->Get_pViewControl(QV_VIEWCONTROL_VIEWPOINT);
  ASSERT_TRUE(pButton);
  EXPECT_TRUE(pButton->m_bVisible);
  const QvBBox* pSaved = QvFloatingBox::Get_pPopupControlBBox(11);
  ASSERT_TRUE(pSaved);
  EXPECT_EQ(static_cast<int>(pSaved->m_fXMin), pButton->m_bbox.x1);
  EXPECT_EQ(static_cast<int>(pSaved->m_fXMax), pButton->m_bbox.x2);
  EXPECT_GT(pSaved->m_fXMax - pSaved->m_fXMin, 0.0);
  EXPECT_EQ(QvControlView::Get_wszViewpointLabel(), L"Undefined");

  const QvScopedValue scopedControls(QvLibrary::m_eGeoControls, 0);
  QvFloatingBox::OnButton_Popup(pButton);
  ASSERT_TRUE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_ACTION_POPUP));
  const boost::shared_ptr<QvControllerActionPopup> spPopup = QvControllerActionPopup::Get_spControllerActionPopup();
  EXPECT_EQ(spPopup->m_eKind, QV_ACTIONPOPUP_KEYBOARD_FOCUS);
  EXPECT_EQ(spPopup->m_eDirection, QV_DIRECTION_UP);
  EXPECT_TRUE(spPopup->m_bTitles);  // the presets are named: the skin has no pictures of them
  EXPECT_FALSE(spPopup->m_spCaller);
  EXPECT_EQ(spPopup->m_ziSelected, 0u);
}

// A section's flip is turned by the texture camera, which aims at the middle of the work box shown,
// where its frame lies in the window after the layout, from twice the larger side.
TEST_F(QvViewControlsTest, TheTextureCameraAimsAtTheWorkBoxShown) {
  QvLibraryItemHost::Install();
  QvFloatingBox::ResizeFloatingBoxes(1280, 800);
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (const int eWork : {QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME}) {
    RowOf(QV_FLOATINGBOX_TIMELINE).m_bShow = eWork == QV_FLOATINGBOX_TIMELINE;
    RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = eWork == QV_FLOATINGBOX_3D_FRAME;
    Box(eWork)->OnAssignItem(boost::shared_ptr<QvItem>());
    QvFloatingBox::ResizeFloatingBoxes(1280, 800);
    QvUIObject* pFrame = Box(eWork)->Get_pFrame();
    ASSERT_TRUE(pFrame) << eWork;
    int x = 0, y = 0;
    pFrame->GetAbsolutePosition(&x, &y);
    const float w = static_cast<float>(pFrame->m_abox.x2 - pFrame->m_abox.x1);
    const float h = static_cast<float>(pFrame->m_abox.y2 - pFrame->m_abox.y1);
    ASSERT_GT(w, 100.0f) << eWork;
    ASSERT_GT(h, 100.0f) << eWork;
    QvGLTextureManager::TexCamera_Reset(spSection);
    const boost::shared_ptr<QvCamera> spCamera =
        boost::dynamic_pointer_cast<QvCamera>(QvGLTextureManager::TexCamera_Get_spCamera());
    ASSERT_TRUE(spCamera);
    EXPECT_DOUBLE_EQ(spCamera->Get_fTarget_x(), x + w / 2.0f) << eWork;
    EXPECT_DOUBLE_EQ(spCamera->Get_fTarget_y(), y + h / 2.0f) << eWork;
    EXPECT_DOUBLE_EQ(spCamera->Get_fPos_z(), -2.0f * std::max(w, h)) << eWork;
  }
}

// The 3D Frame box's bar: its four interaction buttons' slots end 8 pixels left of the box's own
// right edge, the Inspector's column when it shows, the window's edge when it does not; the
// viewpoint popup runs from 8 pixels right of the box's left, 188 wide where there is room, else
// ending 8 pixels left of the first button; narrower than its dot it is left out. No two shown
// tools of the bar meet.
TEST_F(QvViewControlsTest, TheFramesPopupAndButtonsStandApartAtAnyWidth) {
  struct {
    float W, H;
    int eRight;  // the box's right guide: 5 beside the Inspector's column, 6 without it
    int iFirstButton, iPopupRight;  // -1: the popup left out
  } const aCases[] = {
      {1280, 800, QV_GUIDEX_5, 1048 - 8 - 128 + 7, 296},  // beside the Inspector: as ever
      {1280, 800, QV_GUIDEX_6, 1280 - 8 - 128 + 7, 296},
      {640, 420, QV_GUIDEX_6, 640 - 8 - 128 + 7, 296},
      {640, 420, QV_GUIDEX_5, 408 - 8 - 128 + 7, 408 - 8 - 128 + 7 - 8},
      {480, 420, QV_GUIDEX_5, 248 - 8 - 128 + 7, -1},  // 8 + 24 + 8 + 128 + 8 > the box's 148
  };
  RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = true;
  RowOf(QV_FLOATINGBOX_TIMELINE).m_bShow = false;
  for (const auto& c : aCases) {
    QvUILayout::Get_spUILayout()->Update(c.W, c.H);
    const QvScopedValue scopedRight(RowOf(QV_FLOATINGBOX_3D_FRAME).m_eGuideX2, static_cast<qvGuideX>(c.eRight));
    const boost::shared_ptr<QvFloatingBox> spBox = Box(QV_FLOATINGBOX_3D_FRAME);
    spBox->OnAssignItem(boost::shared_ptr<QvItem>());
    const QvUIObject* pFirst = spBox->Get_pViewControl(QV_VIEWCONTROL_MODELING);
    const QvUIObject* pLast = spBox->Get_pViewControl(QV_VIEWCONTROL_ROTATE);
    const QvUIObject* pPopup = spBox->Get_pViewControl(QV_VIEWCONTROL_VIEWPOINT);
    ASSERT_TRUE(pFirst && pLast && pPopup) << c.W;
    EXPECT_EQ(pFirst->m_abox.x1, c.iFirstButton) << c.W << " " << c.eRight;
    // The last slot, 30 of its 32 pixels, ends 8 pixels in; its 16-pixel button is centred in it.
    EXPECT_EQ(pLast->m_abox.x2, static_cast<int>(spBox->m_fX + spBox->m_fWidth) - 8 - 32 + 7 + 16)
        << c.W << " " << c.eRight;
    EXPECT_EQ(pPopup->m_bVisible != 0, c.iPopupRight >= 0) << c.W << " " << c.eRight;
    if (c.iPopupRight >= 0) {
      EXPECT_EQ(pPopup->m_abox.x1, 108) << c.W << " " << c.eRight;
      EXPECT_EQ(pPopup->m_abox.x2, c.iPopupRight) << c.W << " " << c.eRight;
    }
    const float yTop = spBox->m_fY + spBox->m_fHeight;
    const std::vector<std::pair<float, float>> vTools = spBox->Get_vToolStretches(yTop - 24.0f, yTop);
    EXPECT_EQ(vTools.size(), c.iPopupRight >= 0 ? 5u : 4u) << c.W << " " << c.eRight;
    for (size_t i = 1; i < vTools.size(); ++i)
      EXPECT_LT(vTools[i - 1].second, vTools[i].first) << c.W << " " << c.eRight << " tool " << i;
  }
}
