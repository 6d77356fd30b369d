// One of each skinned widget drawn into the 1280 x 800 frame as the view draws them (blending on),
// every piece of their skin elements read back against the pixels of its region: the right atlas,
// the right region, laid where the element's pattern puts it, at the widget's offset. The widgets
// draw with the built atlases' regions, each region filled flat in a colour of its own, so that a
// piece from a neighbouring region shows (the skin itself gives a frame's slices one middle
// colour). The built skin's own looks are checked from its files: captions readable on the faces
// their callers put them on, frames with a visible edge round a middle that stretches.
#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "geometry/QvInspectorSheet.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIINPUT.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UILISTBOX.h"
#include "glui/BGLUI_UIONESHOT.h"
#include "glui/BGLUI_UIRANGE.h"
#include "glui/BGLUI_UISTATE.h"
#include "glui/BGLUI_UITestWidgets.h"

namespace {

using QvUITest::WidgetFrameGL;

// An atlas as its file in the build's resource folder holds it; marked, its regions are filled
// flat, each in a colour of its own (8 apart in red or 32 in green from any other region's).
class AtlasFile {
public:
  explicit AtlasFile(qvGLTextureUI e, bool bMarked = false) : m_spTex(boost::make_shared<QvGLTexture>(e)) {
    const QvUITexInfo* pInfo = QvGLTextureManager::Get_pUITexInfo(e);
    const std::wstring wszPath = QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
        QV_PREDEFDIR_RESOURCES, pInfo ? pInfo->m_wszFileName.c_str() : L"");
    m_bRead = pInfo && m_spTex->Read_XIM(wszPath.c_str(), false);
    if (!m_bRead || !bMarked) return;
    for (unsigned r = 0; r < m_spTex->Get_nRegions(); ++r) {
      const int x0 = X0(static_cast<int>(r)), y0 = Y0(static_cast<int>(r));
      for (int y = y0; y < y0 + H(static_cast<int>(r)); ++y)
        for (int x = x0; x < x0 + W(static_cast<int>(r)); ++x)
          m_spTex->SetPixelByte(static_cast<unsigned>(x + 1), static_cast<unsigned>(y + 1),
                                static_cast<unsigned char>((r % 32) * 8), static_cast<unsigned char>((r / 32) * 32 + 8),
                                128, 255);
    }
    m_bRead = m_spTex->Bind();
  }
  // The file's own looks, made a texture the widgets can draw from.
  bool Bind() { return m_bRead && m_spTex->Bind(); }
  bool Get_bRead() const { return m_bRead; }
  const boost::shared_ptr<QvGLTexture>& Get_spTexture() const { return m_spTex; }
  unsigned Get_nRegions() const { return m_spTex->Get_nRegions(); }
  // Whole-pixel size of a region, as the patterns measure it.
  int W(int r) { return static_cast<int>((Region(r).m_fXMax - Region(r).m_fXMin) * static_cast<float>(m_spTex->m_nNx)); }
  int H(int r) { return static_cast<int>((Region(r).m_fYMax - Region(r).m_fYMin) * static_cast<float>(m_spTex->m_nNy)); }
  // The region's centre texel.
  std::array<int, 3> Colour(int r) {
    const std::array<int, 4> c = Texel(r, W(r) / 2, H(r) / 2);
    return {c[0], c[1], c[2]};
  }
  // A texel of the region with its alpha, counted from the region's lower left corner.
  std::array<int, 4> Texel(int r, int dx, int dy) {
    unsigned char c[4] = {0, 0, 0, 0};
    m_spTex->GetPixelByte(static_cast<unsigned>(X0(r) + dx + 1), static_cast<unsigned>(Y0(r) + dy + 1), &c[0], &c[1], &c[2],
                          &c[3]);  // pixels count from 1
    return {c[0], c[1], c[2], c[3]};
  }

private:
  int X0(int r) { return static_cast<int>(std::lround(Region(r).m_fXMin * static_cast<float>(m_spTex->m_nNx))); }
  int Y0(int r) { return static_cast<int>(std::lround(Region(r).m_fYMin * static_cast<float>(m_spTex->m_nNy))); }
  const QvGLTexRegion& Region(int r) { return *m_spTex->Get_spRegion(static_cast<unsigned>(r)); }
  boost::shared_ptr<QvGLTexture> m_spTex;
  bool m_bRead = false;
};

// A pixel of the frame that shows one region of an atlas: drawn in state 1 (replace) it is the
// region's texel; in state 0 the texel at 30 % over what lies under it.
struct qvPiece {
  std::string szWhat;
  qvGLTextureUI eAtlas;
  int iRegion;
  int x, y;
  bool bFaded = false;
  std::array<int, 3> under = {0, 0, 0};
};

class WidgetSkinsGL : public WidgetFrameGL {
protected:
  static constexpr int kDx = 20, kDy = 10;  // every widget drawn at its parent's offset
  void SetUp() override {
    WidgetFrameGL::SetUp();
    // The core view blends before the widget layer draws.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The widgets below draw from these four atlases, marked.
    for (const qvGLTextureUI e : {QV_GLTEXTUREUI_MAIN, QV_GLTEXTUREUI_MISC, QV_GLTEXTUREUI_CIRCLE, QV_GLTEXTUREUI_PLATE}) {
      AtlasFile& atlas = Atlas(e);
      ASSERT_TRUE(atlas.Get_bRead()) << "atlas " << e;
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(e, atlas.Get_spTexture());
    }
  }
  void TearDown() override {
    for (const auto& k : m_mAtlases) QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(k.first);
    glDisable(GL_BLEND);
    WidgetFrameGL::TearDown();
  }
  AtlasFile& Atlas(qvGLTextureUI e) {
    std::unique_ptr<AtlasFile>& up = m_mAtlases[e];
    if (!up) up = std::make_unique<AtlasFile>(e, true);
    return *up;
  }
  void ExpectPiece(const qvPiece& k) {
    AtlasFile& atlas = Atlas(k.eAtlas);
    ASSERT_TRUE(atlas.Get_bRead()) << "atlas " << k.eAtlas;
    ASSERT_LT(static_cast<unsigned>(k.iRegion), atlas.Get_nRegions()) << k.szWhat << ": the atlas has the region";
    const std::array<int, 3> t = atlas.Colour(k.iRegion);
    unsigned char c[4];
    Pixel(k.x, k.y, c);
    for (int i = 0; i < 3; ++i) {
      const int nWant = k.bFaded ? static_cast<int>(std::lround(0.3 * t[i] + 0.7 * k.under[i])) : t[i];
      EXPECT_NEAR(c[i], nWant, 3) << k.szWhat << ": region " << k.iRegion << " of atlas " << k.eAtlas << " at ("
                                  << k.x << ", " << k.y << "), channel " << i;
    }
  }
  // The frame's pixel for a widget's point.
  static int X(int x) { return kDx + x; }
  static int Y(int y) { return kDy + y; }
  std::map<qvGLTextureUI, std::unique_ptr<AtlasFile>> m_mAtlases;
};

constexpr qvGLTextureUI kMain = QV_GLTEXTUREUI_MAIN;
constexpr qvGLTextureUI kMisc = QV_GLTEXTUREUI_MISC;
constexpr qvGLTextureUI kCircle = QV_GLTEXTUREUI_CIRCLE;
constexpr qvGLTextureUI kPlate = QV_GLTEXTUREUI_PLATE;

std::array<int, 3> Shade0() {
  const QvSystemInfo& info = QvItem::m_systemInfo;
  return {static_cast<int>(std::lround(info.Get_fGLUIColor_R(0) * 255)),
          static_cast<int>(std::lround(info.Get_fGLUIColor_G(0) * 255)),
          static_cast<int>(std::lround(info.Get_fGLUIColor_B(0) * 255))};
}

// An element over several rectangles in one call draws the frame its calls one by one draw: a
// frame of nine pieces, a stretched one and a row of three, faded and as stored, the last rectangle
// over the first (so the order shows), blending on, from the marked atlases.
TEST_F(WidgetSkinsGL, AnElementOverManyRectanglesInOneCallDrawsAsItsCallsOneByOne) {
  const float afRects[12] = {100, 100, 300, 220, 400, 100, 520, 160, 150, 180, 450, 260};
  const struct {
    int eElement, iState;
  } aCases[] = {{1, 1}, {1, 0}, {127, 1}, {13, 1}, {13, 0}};
  std::vector<unsigned char> vOne(kFrameWidth * kFrameHeight * 4), vMany(vOne.size()), vClear(vOne.size());
  auto Read = [](std::vector<unsigned char>& v) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  };
  glClear(GL_COLOR_BUFFER_BIT);
  Read(vClear);
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.eElement);
    SCOPED_TRACE(c.iState);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(QvUIObject::Draw_GLTextureUI(c.eElement, 0, afRects[4 * i], afRects[4 * i + 1], afRects[4 * i + 2],
                                               afRects[4 * i + 3], false, 1.0f, c.iState, 1.0f, nullptr, false));
    Read(vOne);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(QvUIObject::Draw_GLTextureUIs(c.eElement, 0, 3, afRects, c.iState, 1.0f));
    Read(vMany);
    EXPECT_NE(vMany, vClear) << "the element drew nothing";
    EXPECT_TRUE(vMany == vOne) << "the frames differ";
  }
}

TEST_F(WidgetSkinsGL, OneOfEachWidgetShowsItsSkinRegions) {
  AtlasFile& main = Atlas(kMain);
  AtlasFile& misc = Atlas(kMisc);
  ASSERT_TRUE(main.Get_bRead() && misc.Get_bRead());
  const int w = main.W(63);  // the generated regions share one size
  ASSERT_GT(w, 4);
  std::vector<qvPiece> vPieces;

  // Check boxes (element 27): the mark's region by the value, over the square in the button.
  QvUIButton off(0, 700, 40, 740), on(60, 700, 100, 740);
  off.m_eButtonType = on.m_eButtonType = 3;
  on.SetValue(1);
  off.draw(kDx, kDy);
  on.draw(kDx, kDy);
  vPieces.push_back({"check box off", kMain, 19, X(20), Y(720)});
  vPieces.push_back({"check box on", kMain, 20, X(80), Y(720)});

  // One-shots in icon mode 4 (element 14): the fixed three slices of the active and inactive sets.
  QvUIOneShot active(120, 700, 320, 724), inactive(340, 700, 540, 724);
  active.m_eIconMode = inactive.m_eIconMode = 4;
  inactive.m_bActive = 0;
  active.draw(kDx, kDy);
  inactive.draw(kDx, kDy);
  const int yShot = Y(712);
  vPieces.push_back({"active one-shot, left", kMain, 39, X(120 + main.W(39) / 2), yShot});
  vPieces.push_back({"active one-shot, middle", kMain, 40, X(220), yShot});
  vPieces.push_back({"active one-shot, right", kMain, 41, X(320 - main.W(41) / 2), yShot});
  vPieces.push_back({"inactive one-shot, left", kMain, 23, X(340 + main.W(23) / 2), yShot});
  vPieces.push_back({"inactive one-shot, middle", kMain, 42, X(440), yShot});
  vPieces.push_back({"inactive one-shot, right", kMain, 45, X(540 - main.W(45) / 2), yShot});

  // A tab (tag 10, element 21), a colour swatch (tag 12: element 19 frame 95 over its disc) and an
  // arrow button (element 118 frame 34 of the misc atlas).
  QvUIOneShot tab(560, 700, 660, 724), swatch(680, 700, 720, 740);
  tab.m_eSpecialUI = QV_SPECIALUI_TAB_HORIZONTAL;
  swatch.m_eSpecialUI = QV_SPECIALUI_SWATCH_RGB;
  QvUIArrowButton arrow(740, 700, 770, 730, 0);
  tab.draw(kDx, kDy);
  swatch.draw(kDx, kDy);
  arrow.draw(kDx, kDy);
  vPieces.push_back({"tab", kMain, 38, X(610), Y(713)});
  vPieces.push_back({"swatch", kMain, 95, X(700), Y(720)});
  vPieces.push_back({"arrow button", kMisc, 34, X(755), Y(715)});

  // The list box's nine-slice frame (element 125, misc regions 35 to 43, top row first).
  QvUIListBox list(0, 500, 200, 600);
  list.draw(kDx, kDy);
  const int c = w / 2;
  const int aX[3] = {X(0 + c), X(100), X(200 - c)}, aY[3] = {Y(600 - c), Y(550), Y(500 + c)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      vPieces.push_back({"list box, slice " + std::to_string(3 * row + col), kMisc, 35 + 3 * row + col, aX[col], aY[row]});

  // Frames: the panel strip (tag 2, element 23), a chosen element (tag 1: the plate's nine-slice
  // 112) and a progress bar at 25 % (tag 32: elements 20 and 21).
  QvUIFrame strip(220, 500, 420, 600), plate(440, 500, 640, 600), progress(660, 540, 860, 560);
  strip.m_eSpecialUI = QV_SPECIALUI_FRAME_PLAIN;
  plate.m_eSpecialUI = QV_SPECIALUI_FRAME_SKIN;
  plate.m_eSubTexture = QV_SUBTEX_PLATE;
  progress.m_eSpecialUI = QV_SPECIALUI_FRAME_PROGRESS;
  progress.m_fPercent = 25;
  strip.draw(kDx, kDy);
  plate.draw(kDx, kDy);
  progress.draw(kDx, kDy);
  vPieces.push_back({"panel strip", kMain, 46, X(320), Y(500 + main.H(46) / 2)});
  vPieces.push_back({"plate, top left", kPlate, 39, X(440 + c), Y(600 - c)});
  vPieces.push_back({"plate, centre", kPlate, 43, X(540), Y(550)});
  vPieces.push_back({"plate, bottom right", kPlate, 47, X(640 - c), Y(500 + c)});
  vPieces.push_back({"progress, done", kMain, 37, X(685), Y(549)});
  vPieces.push_back({"progress, to do", kMain, 38, X(800), Y(549)});

  // Text fields: element 13's editable set (regions 15 to 17, from one pixel left of the box) and
  // the tag-41 field's icon and strip (element 124: misc regions 32 and 33, one unit below the
  // icon's height).
  QvUIInput field(0, 400, 300, 424), search(320, 400, 520, 424);
  search.m_eSpecialUI = QV_SPECIALUI_INPUT_COMBO;
  field.draw(kDx, kDy);
  search.draw(kDx, kDy);
  vPieces.push_back({"field, left", kMain, 15, X(-1 + main.W(15) / 2), Y(412)});
  vPieces.push_back({"field, middle", kMain, 16, X(150), Y(412)});
  vPieces.push_back({"field, right", kMain, 17, X(300 - main.W(17) / 2), Y(412)});
  vPieces.push_back({"search, icon", kMisc, 32, X(319 + misc.W(32) / 2), Y(400 + (misc.H(32) - 1) / 2)});
  vPieces.push_back({"search, strip", kMisc, 33, X(420), Y(400 + (misc.H(32) - 1) / 2)});

  // Sliders. The plain thumb (element 28, state 0: faded over the black frame) at value 5 of 0..10
  // spans 450 .. 550 of a 1000-pixel track (a tenth of it, starting at 0.5 x 0.9 x 1000).
  QvUISlider slider(0, 300, 1000, 0);
  slider.m_fMaxValue = 10;
  slider.SetValue(5.0f);
  slider.draw(kDx, kDy);
  const int ySlider = Y((slider.m_abox.y1 + slider.m_abox.y2) / 2);
  vPieces.push_back({"slider thumb, left cap", kMain, 63, X(450 + c), ySlider, true});
  vPieces.push_back({"slider thumb, middle", kMain, 64, X(500), ySlider, true});
  vPieces.push_back({"slider thumb, right cap", kMain, 65, X(550 - c), ySlider, true});
  // Vertical (element 29): over 100 .. 700 the thumb spans 370 .. 430, its top cap first.
  QvUISlider upright(1100, 100, 600, 1);
  upright.SetValue(0.5f);
  upright.draw(kDx, kDy);
  const int xUpright = X((upright.m_abox.x1 + upright.m_abox.x2) / 2);
  vPieces.push_back({"upright thumb, top", kMain, 66, xUpright, Y(430 - c), true});
  vPieces.push_back({"upright thumb, middle", kMain, 67, xUpright, Y(400), true});
  vPieces.push_back({"upright thumb, bottom", kMain, 68, xUpright, Y(370 + c), true});
  // A panel's slider (kinds 9 to 11: element 155 of the circle atlas), in state 1 while the main
  // window is active.
  QvUISlider panel(450, 300, 400, 0);
  panel.m_eFloatingBox = 10;
  panel.SetValue(0.5f);
  panel.draw(kDx, kDy + 40);
  const bool bMainActive = QvOSDependent::OSView_Get_bMainWindowActive();
  const int yPanel = Y(40 + (panel.m_abox.y1 + panel.m_abox.y2) / 2);
  vPieces.push_back({"panel slider, middle", kCircle, 133, X(650), yPanel, !bMainActive});
  // Tag 40: the thin track (element 35: regions 132 to 134 to two pixels short of the box's end)
  // and the thumb's icon (element 18 frame 129) at natural size on the thumb's centre (200).
  QvUISlider thin(0, 250, 400, 0);
  thin.m_eSpecialUI = QV_SPECIALUI_SLIDER_ZOOM;
  thin.SetValue(0.5f);
  thin.draw(kDx, kDy);
  const int yThin = Y(thin.m_abox.y1 + (thin.m_abox.y2 - thin.m_abox.y1) / 2);
  vPieces.push_back({"thin track, left", kMain, 132, X(c), yThin});
  vPieces.push_back({"thin track, middle", kMain, 133, X(100), yThin});
  vPieces.push_back({"thin track, right", kMain, 134, X(398 - c), yThin});
  vPieces.push_back({"thin thumb", kMain, 129, X(200), Y((thin.m_abox.y1 + thin.m_abox.y2) / 2)});
  // Tag 38: the track (element 121: misc regions 25 to 27 over the box) and the square thumb
  // (element 118 frame 28) as high as the box, on the thumb's centre.
  QvUISlider square(0, 200, 400, 0);
  square.m_eSpecialUI = QV_SPECIALUI_SLIDER_SQUARE;
  square.SetValue(0.25f);  // thumb 90 .. 130
  square.draw(kDx, kDy);
  const int ySquare = Y((square.m_abox.y1 + square.m_abox.y2) / 2);
  vPieces.push_back({"square track, left", kMisc, 25, X(c), ySquare});
  vPieces.push_back({"square track, middle", kMisc, 26, X(300), ySquare});
  vPieces.push_back({"square track, right", kMisc, 27, X(400 - c), ySquare});
  vPieces.push_back({"square thumb", kMisc, 28, X(110), ySquare});

  // A scroll bar with two arrows a side (element 20 squares of 20) and the thumb of value 1.5 of
  // 0..3 (a quarter of the track 40 .. 360: 160 .. 240), faded over the bar's shade-0 fill.
  QvUIScrollBar bar(0, 100, 400, 0, 2);
  bar.m_abox = QvUIBox(0, 100, 400, 120);
  bar.SetMaxValue(3);
  bar.SetValue(1.5f);
  bar.draw(kDx, kDy);
  for (const int x : {10, 30, 370, 390}) vPieces.push_back({"scroll arrow at " + std::to_string(x), kMain, 37, X(x), Y(110)});
  vPieces.push_back({"scroll thumb, left cap", kMain, 63, X(160 + c), Y(110), true, Shade0()});
  vPieces.push_back({"scroll thumb, middle", kMain, 64, X(200), Y(110), true, Shade0()});
  vPieces.push_back({"scroll thumb, right cap", kMain, 65, X(240 - c), Y(110), true, Shade0()});

  // Dials: the drag handles (tag 6: element 30 frame 1; tag 7 frame 0; tag 8: element 25) and the
  // scale knob (tag 9: element 19 frame 131 over its square, away from the label at its centre).
  QvUIDial handle6(500, 100, 60), handle7(580, 100, 60), handle8(660, 100, 60), knob(740, 100, 60);
  handle6.m_eSpecialUI = QV_SPECIALUI_DIAL_SCALE;
  handle7.m_eSpecialUI = QV_SPECIALUI_DIAL_SCALE_LEFT;
  handle8.m_eSpecialUI = QV_SPECIALUI_DIAL_HANDLE;
  knob.m_eSpecialUI = QV_SPECIALUI_DIAL_KNOB;
  for (QvUIDial* p : {&handle6, &handle7, &handle8, &knob}) p->draw(kDx, kDy);
  vPieces.push_back({"handle, tag 6", kMain, 70, X(530), Y(130)});
  vPieces.push_back({"handle, tag 7", kMain, 69, X(610), Y(130)});
  vPieces.push_back({"handle, tag 8", kMain, 62, X(690), Y(130)});
  vPieces.push_back({"knob", kMain, 131, X(752), Y(148)});

  for (const qvPiece& k : vPieces) ExpectPiece(k);
  // Nothing lands outside the widgets: the frame stays black between them.
  for (const auto& p : {std::array<int, 2>{X(50), Y(650)}, {X(1050), Y(750)}, {X(900), Y(450)}})
    EXPECT_EQ(Red(p[0], p[1]), 0) << p[0] << "," << p[1];
}

// WCAG's contrast ratio of two sRGB colours (1 to 21).
double Contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  auto L = [](const std::array<int, 3>& c) {
    double l[3];
    for (int i = 0; i < 3; ++i) {
      const double v = c[i] / 255.0;
      l[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
  };
  const double la = L(a), lb = L(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr int kPatternFrame = 1;  // QvUIObject::Get_iPattern's nine-slice frame

// The middle region of a frame element, in its atlas.
int FrameMiddle(int e) { return QvUIObject::Get_iBaseRegion(e) + 4; }

// Every caption its caller writes on a skin face reads at the contrast asked of body text (4.5).
TEST(WidgetSkinAtlases, CaptionsReadOnTheFacesTheyAreWrittenOn) {
  struct Case {
    const char* szWhat;
    int eElement;
    int iRegion;  // the face's region in the element's atlas
    int nText;    // the caption's grey, 0..255
  } const kCases[] = {
      {"HUD key, unused", 117, FrameMiddle(117), 230},
      {"HUD key, lit", 115, FrameMiddle(115), 230},
      {"HUD key, spare", 116, FrameMiddle(116), 230},
      {"HUD key, first family", 79, FrameMiddle(79), 26},
      {"HUD key, second family", 80, FrameMiddle(80), 230},
      {"HUD key, third family", 81, FrameMiddle(81), 230},
      {"dashboard value box", 85, FrameMiddle(85), 0},
      {"focused value box", 115, FrameMiddle(115), 255},
      {"Instrument box caption", QV_SUBTEX_CAPTION_STRIP, QvUIObject::Get_iBaseRegion(QV_SUBTEX_CAPTION_STRIP), 26},
      {"text field", QV_SUBTEX_TEXT_FIELD, QvUIObject::Get_iBaseRegion(QV_SUBTEX_TEXT_FIELD) + 4, 0},
      {"text field, disabled", QV_SUBTEX_TEXT_FIELD, QvUIObject::Get_iBaseRegion(QV_SUBTEX_TEXT_FIELD) + 1, 0},
      {"search field", QV_SUBTEX_COMBO_FIELD, QvUIObject::Get_iBaseRegion(QV_SUBTEX_COMBO_FIELD) + 1, 0},
  };
  for (const Case& c : kCases) {
    const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(c.eElement);
    ASSERT_GE(eAtlas, 0) << c.szWhat;
    AtlasFile atlas(static_cast<qvGLTextureUI>(eAtlas));
    ASSERT_TRUE(atlas.Get_bRead()) << c.szWhat;
    const std::array<int, 3> face = atlas.Colour(c.iRegion);
    EXPECT_GE(Contrast(face, {c.nText, c.nText, c.nText}), 4.5)
        << c.szWhat << ": face " << face[0] << "," << face[1] << "," << face[2] << " under text " << c.nText;
  }
}

// A button or badge drawn from an icon region shows a picture: ink that stands out of its tile,
// never the plain tile a region no picture was painted into shows.
TEST(WidgetSkinAtlases, ButtonsAndBadgesShowAPicture) {
  struct Case {
    const char* szWhat;
    int eElement, iFrame;
  } const kCases[] = {
      {"set-up panel, browse", 118, 76},        {"set-up panel, delete", 118, 105},
      {"set-up panel, movie row", 118, 12},     {"set-up panel, audio row", 118, 88},
      {"set-up panel, notation row", 118, 139}, {"set-up panel, images row", 118, 90},
      {"switch bar, tracks and scene badge", 57, 82}, {"switch bar, Timeline", 57, 70},
      {"transport, play", 19, 54},              {"New Slide", 19, 97},
  };
  for (const Case& c : kCases) {
    const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(c.eElement);
    ASSERT_GE(eAtlas, 0) << c.szWhat;
    AtlasFile atlas(static_cast<qvGLTextureUI>(eAtlas));
    ASSERT_TRUE(atlas.Get_bRead()) << c.szWhat;
    const int w = atlas.W(c.iFrame), h = atlas.H(c.iFrame);
    const std::array<int, 4> tile = atlas.Texel(c.iFrame, 1, h / 2);  // inside the rim, beside any glyph
    int nInk = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::array<int, 4> t = atlas.Texel(c.iFrame, x, y);
        int nDiff = 0;
        for (int i = 0; i < 3; ++i) nDiff = std::max(nDiff, std::abs(t[i] - tile[i]));
        nInk += nDiff >= 64 && t[3] > 128;
      }
    EXPECT_GE(nInk, 6) << c.szWhat << ": element " << c.eElement << " frame " << c.iFrame << " shows no picture";
  }
}

// The media kinds' icons on the Timeline's track regions (element 166, frames 2k and 2k + 1 for
// the seven kinds, 14 the automatic audio badge) are stretched to 72 pixels: each region holds a
// picture, drawn at least 64 pixels wide so that it stays sharp there (a 14-pixel tile stretched
// over a region blurred into a grey square).
TEST(WidgetSkinAtlases, TrackRegionKindIconsArePicturesDrawnLarge) {
  const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(QV_SUBTEX_MEDIA_ICONS);
  ASSERT_GE(eAtlas, 0);
  AtlasFile atlas(static_cast<qvGLTextureUI>(eAtlas));
  ASSERT_TRUE(atlas.Get_bRead());
  for (int iFrame = 0; iFrame <= 14; ++iFrame) {
    const int w = atlas.W(iFrame), h = atlas.H(iFrame);
    EXPECT_GE(std::min(w, h), 64) << "frame " << iFrame << " is " << w << " x " << h;
    const std::array<int, 4> tile = atlas.Texel(iFrame, w / 8, h / 2);  // inside the rim, beside the glyph
    int nInk = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::array<int, 4> t = atlas.Texel(iFrame, x, y);
        int nDiff = 0;
        for (int i = 0; i < 3; ++i) nDiff = std::max(nDiff, std::abs(t[i] - tile[i]));
        nInk += nDiff >= 64 && t[3] > 128;
      }
    EXPECT_GE(nInk, w * h / 20) << "frame " << iFrame << " shows no picture";
  }
}

// Every nine-slice frame of the skin's atlases has a middle that stretches without showing (flat,
// and its edges' inner sides of the middle's colour and cover) inside an edge that shows (the
// outer row of each edge differs from the middle).
TEST(WidgetSkinAtlases, FramesHaveAVisibleEdgeRoundAMiddleThatStretches) {
  int nFrames = 0;
  for (int e = 1; e < QvUIObject::kSubTextureCount; ++e) {
    if (QvUIObject::Get_iPattern(e) != kPatternFrame) continue;
    const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(e);
    AtlasFile atlas(static_cast<qvGLTextureUI>(eAtlas));
    ASSERT_TRUE(atlas.Get_bRead()) << "element " << e;
    const int b = QvUIObject::Get_iBaseRegion(e), m = b + 4;
    const int w = atlas.W(m), h = atlas.H(m);
    const std::array<int, 4> middle = atlas.Texel(m, w / 2, h / 2);
    bool bFlat = true;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bFlat = bFlat && atlas.Texel(m, x, y) == middle;
    EXPECT_TRUE(bFlat) << "element " << e << ": its middle is not flat";
    // The top edge (b + 1) meets the middle along its bottom row, the bottom edge (b + 7) along
    // its top row, the sides (b + 3, b + 5) along their inner columns.
    struct Side {
      int r, xIn, yIn, xOut, yOut;
    } const kSides[] = {{b + 1, w / 2, 0, w / 2, h - 1},
                        {b + 7, w / 2, h - 1, w / 2, 0},
                        {b + 3, w - 1, h / 2, 0, h / 2},
                        {b + 5, 0, h / 2, w - 1, h / 2}};
    for (const Side& k : kSides) {
      EXPECT_EQ(atlas.Texel(k.r, k.xIn, k.yIn), middle) << "element " << e << ", region " << k.r << " shows a seam";
      // In colour, or in cover for the shadows.
      const std::array<int, 4> edge = atlas.Texel(k.r, k.xOut, k.yOut);
      int nDiff = 0;
      for (int i = 0; i < 4; ++i) nDiff = std::max(nDiff, std::abs(edge[i] - middle[i]));
      EXPECT_GE(nDiff, 16) << "element " << e << ", region " << k.r << ": no visible edge";
    }
    ++nFrames;
  }
  EXPECT_GT(nFrames, 20);
}

// ---- Text against its face, in every state ----

// What a widget's text measures against the face it is written on. The widget is drawn twice into
// the frame, with its text and without; every pixel the text changed is compared with the same
// pixel of the bare face. The strongest of them is the text's own colour, the rest its
// anti-aliased edges.
struct qvTextReading {
  int nTextPixels = 0;
  double fContrast = 1;
  std::array<int, 3> text{}, face{};
};

// The block of the frame read for one widget: its box lies inside (0, 0) .. (kW, kH).
constexpr int kW = 240, kH = 64;

// The widgets drawn over the skin's own atlases as the build made them, blending on as in the view.
class WidgetTextGL : public WidgetFrameGL {
protected:
  void SetUp() override {
    WidgetFrameGL::SetUp();
    // The captions reach the UI font through the layer's drawing host, as in the program.
    QvUIObject::InstallHosts();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const qvGLTextureUI e : {kMain, kMisc, kCircle, kPlate}) {
      std::unique_ptr<AtlasFile>& up = m_mAtlases[e];
      up = std::make_unique<AtlasFile>(e);
      ASSERT_TRUE(up->Bind()) << "atlas " << e;
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(e, up->Get_spTexture());
    }
  }
  void TearDown() override {
    for (const auto& k : m_mAtlases) QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(k.first);
    glDisable(GL_BLEND);
    WidgetFrameGL::TearDown();
  }
  // fnDraw(bText, dx, dy) draws the widget with its box inside (0, 0) .. (kW, kH) from (dx, dy).
  static qvTextReading Read(const std::function<void(bool, int, int)>& fnDraw) {
    glClear(GL_COLOR_BUFFER_BIT);
    fnDraw(true, kWithX, kY);
    fnDraw(false, kWithoutX, kY);
    const std::vector<unsigned char> with = Block(kWithX), without = Block(kWithoutX);
    qvTextReading k;
    for (size_t i = 0; i < with.size(); i += 4) {
      const std::array<int, 3> t = {with[i], with[i + 1], with[i + 2]}, f = {without[i], without[i + 1], without[i + 2]};
      int nDiff = 0;
      for (int c = 0; c < 3; ++c) nDiff = std::max(nDiff, std::abs(t[c] - f[c]));
      if (nDiff < 24) continue;
      ++k.nTextPixels;
      const double fContrast = Contrast(t, f);
      if (fContrast > k.fContrast) k = {k.nTextPixels, fContrast, t, f};
    }
    return k;
  }

private:
  static constexpr int kWithX = 100, kWithoutX = 600, kY = 300;
  static std::vector<unsigned char> Block(int x) {
    std::vector<unsigned char> v(static_cast<size_t>(kW * kH * 4));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, kY, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  }
  std::map<qvGLTextureUI, std::unique_ptr<AtlasFile>> m_mAtlases;
};

// A widget kind in one state, drawn with or without its text.
struct qvTextCase {
  std::string szWhat;
  float fPoints;  // the text's size: from 18 points it is large text
  std::function<void(bool, int, int)> fnDraw;
};

constexpr const char* kSample = "Dorian Mode 128";
constexpr const wchar_t* kwSample = L"Dorian Mode 128";

// A list box of one row, the row chosen or not.
qvTextCase ListRow(const char* szWhat, bool bChosen) {
  return {szWhat, 11, [bChosen](bool bText, int dx, int dy) {
            QvUIListBox list(0, 0, kW - 40, 40);
            list.m_vwszEntries = {bText ? kwSample : L""};
            list.m_ziSel = bChosen ? 0 : -1;
            list.draw(dx, dy);
          }};
}

qvTextCase Field(const char* szWhat, bool bDisabled) {
  return {szWhat, 11, [bDisabled](bool bText, int dx, int dy) {
            QvUIInput field(0, 10, kW - 40, 34);
            field.m_bInputDisabled = bDisabled ? 1 : 0;
            field.SetValue(bText ? kSample : "");
            field.draw(dx, dy);
          }};
}

// A one-shot button in an icon mode (0: a plain face, 4: the skin's button); pressed, it is the
// widget the mouse holds.
qvTextCase OneShot(const char* szWhat, int eIconMode, bool bActive, bool bPressed,
                   qvSpecialUI eSpecialUI = QV_SPECIALUI_NONE, bool bSelected = false) {
  return {szWhat, 11, [=](bool bText, int dx, int dy) {
            QvUIOneShot shot(0, 10, kW - 40, 34);
            shot.m_eIconMode = eIconMode;
            shot.m_eSpecialUI = eSpecialUI;
            shot.m_bActive = bActive ? 1 : 0;
            shot.m_bSelected = bSelected;
            shot.SetLegend(bText ? kwSample : L"");
            if (bPressed) qvuiSetActiveWidget(&shot, 5, 15);
            shot.draw(dx, dy);
            if (bPressed) qvuiSetActiveWidget(nullptr, 0, 0);
          }};
}

// The Inspector's popup value and text field, drawn by the box's own callbacks.
qvTextCase InspectorPopup(const char* szWhat, bool bPressed) {
  return {szWhat, 11, [bPressed](bool bText, int dx, int dy) {
            QvUIOneShot shot(0, 10, kW - 40, 32);
            shot.m_spInspectorEntry = boost::make_shared<QvInspectorEntry>();
            shot.m_spInspectorEntry->m_ziEntry = 3;
            shot.m_spInspectorEntry->m_vwszPopupEntries = {bText ? kwSample : L""};
            if (bPressed) QvFloatingBox::ButtonClick_Begin(QV_FLOATINGBOX_INSPECTOR, 3);
            QvFloatingBox_INSPECTOR::OnRenderBtn_PopupBox(&shot, dx, dy, nullptr);
            if (bPressed) QvFloatingBox::ButtonClick_End();
          }};
}

qvTextCase InspectorField(const char* szWhat, bool bReadOnly) {
  return {szWhat, 11, [bReadOnly](bool bText, int dx, int dy) {
            QvUIOneShot shot(0, 10, kW - 40, 32);
            shot.m_eLegendAlign = QV_TEXTALIGN_LEFT;
            shot.m_bReadOnly = bReadOnly;
            shot.m_wszLegend = bText ? kwSample : L"";
            QvFloatingBox_INSPECTOR::OnRenderBtn_TextField(&shot, dx, dy, nullptr);
          }};
}

// Every text the widget layer writes reads at WCAG 2.1's 4.5 : 1 against its face (3 : 1 from 18
// points), in each of its states.
TEST_F(WidgetTextGL, EveryWidgetsTextReadsOnItsFaceInEveryState) {
  const qvTextCase kCases[] = {
      ListRow("list row", false),
      ListRow("list row, chosen", true),
      Field("text field", false),
      Field("text field, disabled", true),
      OneShot("button", 4, true, false),
      OneShot("button, disabled", 4, false, false),
      OneShot("button, pressed", 4, true, true),
      OneShot("plain button", 0, true, false),
      OneShot("plain button, disabled", 0, false, false),
      OneShot("plain button, pressed", 0, true, true),
      OneShot("tab", 0, true, false, QV_SPECIALUI_TAB_HORIZONTAL),
      OneShot("tab, chosen", 0, true, false, QV_SPECIALUI_TAB_HORIZONTAL, true),
      OneShot("tab, disabled", 0, false, false, QV_SPECIALUI_TAB_HORIZONTAL),
      InspectorPopup("Inspector popup value", false),
      InspectorPopup("Inspector popup value, pressed", true),
      InspectorField("Inspector field", false),
      InspectorField("Inspector field, read-only", true),
  };
  for (const qvTextCase& c : kCases) {
    const qvTextReading k = Read(c.fnDraw);
    EXPECT_GT(k.nTextPixels, 30) << c.szWhat << ": the text is drawn";
    if (k.nTextPixels <= 30) continue;
    EXPECT_GE(k.fContrast, c.fPoints >= 18 ? 3.0 : 4.5)
        << c.szWhat << ": text " << k.text[0] << "," << k.text[1] << "," << k.text[2] << " on face " << k.face[0]
        << "," << k.face[1] << "," << k.face[2];
  }
}

// The formula itself, against WCAG 2.1's own figures: black on white is 21, white on white 1, and
// the grey #767676 is the lightest that reaches 4.5 on white.
TEST(WidgetSkinAtlases, ContrastIsWcagsFormula) {
  EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
  EXPECT_GE(Contrast({0x76, 0x76, 0x76}, {255, 255, 255}), 4.5);
  EXPECT_LT(Contrast({0x77, 0x77, 0x77}, {255, 255, 255}), 4.5);
}

}  // namespace
