// Callout grids and heads-up frames: the grid's cell boundaries read back from its quads drawn as
// outlines, the frame's place and shadow over a stand-in atlas, and a callout's cell or a skin
// piece of one opaque colour drawn plain giving the bytes of it drawn textured.
#include "glui/BGLUI_UIOBJECT.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "basics/QvSYSCOLOR8.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "maths/MVECTOR.h"
#include "glui/BGLUI_UITestWidgets.h"
#include "support/QvHeadlessGL.h"

namespace {

// A 64 x 64 texture with regions given in texels.
boost::shared_ptr<QvGLTexture> Atlas(qvGLTextureUI e, const std::vector<std::array<int, 4>>& vRegions) {
  auto sp = boost::make_shared<QvGLTexture>(e);
  if (!sp->InitTex(L"atlas", false, 64, 64, 4, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 1.0f)) return {};
  sp->ReBind();
  glDisable(GL_DEPTH_TEST);
  for (const auto& r : vRegions)
    sp->m_vspRegions.push_back(
        boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, r[0] / 64.0f, r[1] / 64.0f, r[2] / 64.0f, r[3] / 64.0f));
  return sp;
}

class UIObjectHudGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  void TearDown() override {
    for (const qvGLTextureUI e : m_veAtlases) QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(e);
  }
  // The lit rows along column x, or lit columns along row y.
  std::set<int> Lit(bool bRows, int at) const {
    glFinish();
    std::set<int> s;
    unsigned char c[4];
    for (int i = 0; i < (bRows ? kHeight : kWidth); ++i) {
      ReadPixel(bRows ? at : i, bRows ? i : at, c);
      if (c[0] > 128) s.insert(i);
    }
    return s;
  }
  std::vector<qvGLTextureUI> m_veAtlases;
};

// True when a lit line lies within a pixel of v.
bool Near(const std::set<int>& s, int v) { return s.count(v) || s.count(v - 1) || s.count(v + 1); }

}  // namespace

TEST_F(UIObjectHudGL, ACalloutGridChainsFixedCellsFromTheCentredOne) {
  // Regions in rows of three: the columns' widths from the top row (0, 1, 2: 8, 20, 8 texels), the
  // rows' heights from the first column, bottom row first (12, 9, 6, 3, 0: 6, 4, 10, 4, 6).
  std::vector<std::array<int, 4>> v(15, {0, 0, 4, 4});
  v[0] = {0, 0, 8, 6};
  v[1] = {0, 0, 20, 6};
  v[2] = {0, 0, 8, 6};
  v[6] = {0, 0, 8, 10};
  v[12] = {0, 0, 8, 6};
  const boost::shared_ptr<QvGLTexture> spAtlas = Atlas(QV_GLTEXTUREUI_GENERIC, v);
  ASSERT_TRUE(spAtlas);
  const qvTexCell aeColumns[3] = {QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED, QV_TEXCELL_FIXED};
  const qvTexCell aeRows[5] = {QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED, QV_TEXCELL_CENTERED, QV_TEXCELL_STRETCHED,
                               QV_TEXCELL_FIXED};
  const QvVector4f c[4] = {QvVector4f(10, 10, 0), QvVector4f(10, 90, 0), QvVector4f(110, 90, 0),
                           QvVector4f(110, 10, 0)};
  glDisable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  EXPECT_TRUE(QvUIObject::DrawTexCells(spAtlas, c, 3, 5, 0, aeColumns, aeRows, 0.25f));
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Rows: 10, 16 (6 up from the bottom), 25 and 35 (10 centred a quarter up), 84 (6 below the top), 90.
  const std::set<int> sRows = Lit(true, 60);
  for (const int y : {16, 25, 35, 84}) EXPECT_TRUE(Near(sRows, y)) << y;
  EXPECT_FALSE(Near(sRows, 50));
  // Columns: 18 (8 in from the left), 102 (8 in from the right).
  const std::set<int> sColumns = Lit(false, 50);
  for (const int x : {18, 102}) EXPECT_TRUE(Near(sColumns, x)) << x;
  EXPECT_FALSE(Near(sColumns, 60));

  EXPECT_FALSE(QvUIObject::DrawTexCells({}, c, 3, 5, 0, aeColumns, aeRows, 0.5f));
  EXPECT_FALSE(QvUIObject::DrawTexCells(spAtlas, c, 3, 5, 0, aeColumns, nullptr, 0.5f));
  const std::vector<qvTexCell> veMany(13, QV_TEXCELL_STRETCHED);
  EXPECT_FALSE(QvUIObject::DrawTexCells(spAtlas, c, 13, 1, 0, veMany.data(), veMany.data(), 0.5f));
}

TEST_F(UIObjectHudGL, AnExpandedFrameGrowsAndItsShadowFallsRightAndBelow) {
  // Elements 71 (shadow) and 72 (frame) are nine slices from regions 0 and 9 of their atlas.
  std::vector<std::array<int, 4>> v(18, {0, 0, 4, 4});
  std::set<int> seAtlases;
  for (const int e : {71, 72}) seAtlases.insert(QvGLTextureManager::Get_eUITex_Of_SubTexture(e));
  for (const int e : seAtlases) {
    const qvGLTextureUI eAtlas = static_cast<qvGLTextureUI>(e);
    const boost::shared_ptr<QvGLTexture> sp = Atlas(eAtlas, v);
    ASSERT_TRUE(sp);
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(eAtlas, sp);
    m_veAtlases.push_back(eAtlas);
  }
  EXPECT_TRUE(QvUIObject::Draw_HUD_Frame(30, 30, 70, 60, 0, 0, nullptr, false, false, QV_DIRECTION_UP, true, false,
                                         0, false, false, false));
  std::set<int> s = Lit(false, 40);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(*s.begin(), 20);
  EXPECT_EQ(*s.rbegin(), 78);
  s = Lit(true, 50);
  EXPECT_EQ(*s.begin(), 20);
  EXPECT_EQ(*s.rbegin(), 67);

  glClear(GL_COLOR_BUFFER_BIT);
  QvUIObject::Draw_HUD_Frame(30, 30, 70, 60, 0, 0, nullptr, true, false, QV_DIRECTION_UP, false, false, 0, false,
                             false, false);
  s = Lit(true, 75);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(*s.begin(), 20) << "the shadow 10 below";
  s = Lit(false, 25);
  EXPECT_EQ(*s.rbegin(), 79) << "and 10 to the right";
}

namespace {

// Each element of a heads-up frame gets its own colour: every region it draws from lies inside its
// own 16 x 16 block of a 64 x 64 atlas, so the frame's pixels tell which element was drawn.
struct qvHudElement {
  int eSubTexture;
  int nRegions;
  unsigned char r, g, b;
};
const qvHudElement s_aHudElements[] = {
    {71, 9, 0, 0, 255},    {72, 9, 255, 0, 0},     {73, 15, 0, 255, 0},    {74, 15, 255, 255, 0},
    {106, 9, 255, 0, 255}, {107, 9, 0, 255, 255}, {110, 9, 255, 128, 0}, {111, 9, 128, 0, 255},
};

class HudFrameGL : public QvUITest::WidgetFrameGL {
protected:
  void SetUp() override {
    QvUITest::WidgetFrameGL::SetUp();
    std::map<int, std::vector<const qvHudElement*>> mAtlases;
    for (const qvHudElement& k : s_aHudElements)
      mAtlases[QvGLTextureManager::Get_eUITex_Of_SubTexture(k.eSubTexture)].push_back(&k);
    for (const auto& [eAtlas, vElements] : mAtlases) {
      auto sp = boost::make_shared<QvGLTexture>(static_cast<qvGLTextureUI>(eAtlas));
      ASSERT_TRUE(sp->InitTex(L"hud", false, 64, 64, 4, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 1.0f));
      std::vector<std::array<int, 4>> vRegions(48, {0, 0, 4, 4});
      for (size_t i = 0; i < vElements.size(); ++i) {
        const qvHudElement& k = *vElements[i];
        const int bx = 16 * static_cast<int>(i % 4), by = 16 * static_cast<int>(i / 4);
        for (int y = by; y < by + 16; ++y)
          for (int x = bx; x < bx + 16; ++x)
            sp->SetPixelByte(static_cast<unsigned>(x), static_cast<unsigned>(y), k.r, k.g, k.b, 255);
        const int b = QvUIObject::Get_iBaseRegion(k.eSubTexture);
        for (int j = b; j < b + k.nRegions; ++j) vRegions[static_cast<size_t>(j)] = {bx + 6, by + 6, bx + 10, by + 10};
      }
      sp->ReBind();
      for (const auto& r : vRegions)
        sp->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, r[0] / 64.0f, r[1] / 64.0f,
                                                                      r[2] / 64.0f, r[3] / 64.0f));
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(static_cast<qvGLTextureUI>(eAtlas), sp);
      m_veAtlases.push_back(static_cast<qvGLTextureUI>(eAtlas));
    }
    glDisable(GL_DEPTH_TEST);
    // Blended, as the view draws its widgets.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    glDisable(GL_BLEND);
    for (const qvGLTextureUI e : m_veAtlases) QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(e);
    QvUITest::WidgetFrameGL::TearDown();
  }
  // The element whose colour the pixel has; 0 for black, -1 for anything else.
  static int Element(int x, int y) {
    unsigned char c[4];
    Pixel(x, y, c);
    if (c[0] == 0 && c[1] == 0 && c[2] == 0) return 0;
    for (const qvHudElement& k : s_aHudElements)
      if (c[0] == k.r && c[1] == k.g && c[2] == k.b) return k.eSubTexture;
    return -1;
  }
  static bool Frame(float x0, float y0, float x1, float y1, bool bShadow, bool bCallout, qvDirection e, bool bExpand,
                    bool bPlate, bool bPlateStyle, bool bFaded, bool bPlateBack) {
    glClear(GL_COLOR_BUFFER_BIT);
    return QvUIObject::Draw_HUD_Frame(x0, y0, x1, y1, 0, 0, nullptr, bShadow, bCallout, e, bExpand, bPlate, 0,
                                      bPlateStyle, bFaded, bPlateBack);
  }
  std::vector<qvGLTextureUI> m_veAtlases;
};

}  // namespace

TEST_F(HudFrameGL, AnExpandedFramesCornersAndItsShadowsCorners) {
  // (100, 100)-(200, 150) grown to (90, 90)-(209, 158), the shadow under it at (100, 80)-(219, 148).
  EXPECT_TRUE(Frame(100, 100, 200, 150, true, false, QV_DIRECTION_UP, true, false, false, false, false));
  struct {
    int x, y, eElement;
  } const aCases[] = {
      {90, 90, 72},   {89, 90, 0},    {90, 89, 0},     // the frame's lower left
      {208, 157, 72}, {209, 157, 0},  {208, 158, 0},   // its upper right
      {209, 148, 0},  {209, 147, 71}, {209, 90, 71},   // the shadow beside the frame
      {90, 157, 72},  {89, 157, 0},   {90, 158, 0},    // upper left
      {208, 90, 72},  {100, 89, 71},  {99, 85, 0},     // lower right; the shadow below the frame
      {218, 80, 71},  {219, 80, 0},   {218, 79, 0},    // the shadow's lower right
      {218, 147, 71}, {218, 148, 0},  {150, 120, 72},  // its upper right; the frame's middle
  };
  for (const auto& c : aCases) EXPECT_EQ(Element(c.x, c.y), c.eElement) << "at " << c.x << ", " << c.y;
}

TEST_F(HudFrameGL, TheElementByCalloutDirectionAndPlate) {
  struct {
    bool bCallout;
    qvDirection eDirection;
    bool bPlate, bPlateStyle, bPlateBack;
    int eElement;
  } const aCases[] = {
      {false, QV_DIRECTION_LEFT, false, false, false, 72}, {true, QV_DIRECTION_LEFT, false, false, false, 73},
      {true, QV_DIRECTION_RIGHT, false, false, false, 74}, {true, QV_DIRECTION_UP, false, false, false, 74},
      {true, QV_DIRECTION_LEFT, true, false, false, 106},  {false, QV_DIRECTION_UP, true, true, false, 107},
      {false, QV_DIRECTION_UP, true, false, true, 110},    {true, QV_DIRECTION_RIGHT, true, true, true, 111},
  };
  for (const auto& c : aCases) {
    EXPECT_TRUE(Frame(100, 100, 200, 150, false, c.bCallout, c.eDirection, false, c.bPlate, c.bPlateStyle, false,
                      c.bPlateBack));
    // The middle and the four corners, not past them: the rectangle unexpanded, no shadow.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{150, 125}, {100, 100}, {199, 149}, {100, 149}, {199, 100}})
      EXPECT_EQ(Element(x, y), c.eElement) << "case " << c.eElement << " at " << x << ", " << y;
    EXPECT_EQ(Element(99, 125), 0);
    EXPECT_EQ(Element(200, 125), 0);
    EXPECT_EQ(Element(150, 150), 0);
    EXPECT_EQ(Element(210, 95), 0) << "no shadow";
  }
  // Faded: the plain frame at 30 % over the black.
  Frame(100, 100, 200, 150, false, false, QV_DIRECTION_UP, false, false, false, true, false);
  unsigned char c[4];
  Pixel(150, 125, c);
  EXPECT_NEAR(c[0], 76, 2);
  EXPECT_EQ(c[1], 0);
}

// A skin piece of one opaque colour is drawn as a plain fill: the frames (shadowed, expanded, a
// callout, a plate, faded) are the bytes of the pieces all textured, with each element's regions of
// one colour as far as the filter reaches, with a ring of another colour around the frame's (72),
// and with the atlases translucent. Whether any piece went plain shows when the kept texels change
// and the GL image does not.
TEST_F(HudFrameGL, APieceOfOneOpaqueColourIsTheSameBytesAsTextured) {
  const auto Atlas = [](int eSubTexture) {
    return QvGLTextureManager::Get_spGLTextureManager()->UITex_SubTexture_To_TextureUI(eSubTexture);
  };
  const auto Frames = [&] {
    std::vector<unsigned char> v;
    for (const auto& [bShadow, bCallout, bExpand, bPlate, bFaded] :
         std::vector<std::array<bool, 5>>{{true, false, true, false, false}, {false, true, false, false, false},
                                          {false, false, false, true, false}, {false, false, false, false, true}}) {
      EXPECT_TRUE(Frame(100, 100, 200, 150, bShadow, bCallout, QV_DIRECTION_LEFT, bExpand, bPlate, false, bFaded,
                        false));
      std::vector<unsigned char> vFrame(static_cast<std::size_t>(4) * 240 * 120);
      glReadPixels(80, 70, 240, 120, GL_RGBA, GL_UNSIGNED_BYTE, vFrame.data());
      v.insert(v.end(), vFrame.begin(), vFrame.end());
    }
    return v;
  };
  const auto BothWays = [&] {
    const QvScopedValue<bool> plain(QvGeoGL::m_bOpaqueUnblended, true);
    const std::vector<unsigned char> vPlain = Frames();
    QvGeoGL::m_bOpaqueUnblended = false;
    return std::pair{vPlain, Frames()};
  };
  // Every texel of the atlases, by the caller's function of its bytes.
  const auto EachTexel = [&](const std::function<void(unsigned, unsigned, unsigned char*)>& fn) {
    std::set<QvGLTexture*> sDone;
    for (const qvHudElement& k : s_aHudElements) {
      const boost::shared_ptr<QvGLTexture> sp = Atlas(k.eSubTexture);
      if (!sp || !sDone.insert(sp.get()).second) continue;
      for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x) fn(x, y, &sp->m_vBytes[(y * 64 + x) * 4]);
    }
  };
  // Uploaded and filtered linearly: a piece's edge pixels mix in the texels round its region.
  const auto Upload = [&] {
    for (const qvHudElement& k : s_aHudElements) {
      const boost::shared_ptr<QvGLTexture> sp = Atlas(k.eSubTexture);
      sp->ReBind();
      sp->m_eMinFilter = QV_TEXMINFILTER_LINEAR;
      sp->m_eMagFilter = QV_TEXMAGFILTER_LINEAR;
    }
  };
  Upload();
  const auto ExpectSame = [&](const char* szWhat, bool bAnyPlain) {
    const auto [vPlain, vTextured] = BothWays();
    EXPECT_TRUE(vPlain == vTextured) << szWhat;
    // The kept texels made brighter, the GL image left as it was.
    std::vector<unsigned char> vKept;
    EachTexel([&](unsigned, unsigned, unsigned char* p) {
      vKept.insert(vKept.end(), p, p + 4);
      p[0] = static_cast<unsigned char>(p[0] / 2 + 100);
    });
    const auto [vPlainChanged, vTexturedChanged] = BothWays();
    EXPECT_EQ(vPlainChanged != vTexturedChanged, bAnyPlain) << szWhat;
    std::size_t i = 0;
    EachTexel([&](unsigned, unsigned, unsigned char* p) {
      for (int c = 0; c < 4; ++c) p[c] = vKept[i++];
    });
  };
  ExpectSame("each region of one colour", true);
  // The frame's block: a ring of white round its regions (6 to 10 in its 16 x 16 block).
  const boost::shared_ptr<QvGLTexture> spFrame = Atlas(72);
  ASSERT_TRUE(spFrame);
  const boost::shared_ptr<QvGLTexRegion> spRegion =
      spFrame->Get_spRegion(static_cast<unsigned>(QvUIObject::Get_iBaseRegion(QV_SUBTEX_HUD_FRAME)));
  const unsigned bx = static_cast<unsigned>(spRegion->m_fXMin * 64) - 6, by = static_cast<unsigned>(spRegion->m_fYMin * 64) - 6;
  for (unsigned y = by + 5; y <= by + 10; ++y)
    for (unsigned x = bx + 5; x <= bx + 10; ++x)
      if (x == bx + 5 || x == bx + 10 || y == by + 5 || y == by + 10)
        spFrame->SetPixelByte(x + 1, y + 1, 255, 255, 255, 255);  // 1-based
  Upload();
  ExpectSame("a ring of another colour round the frame's regions", true);
  EachTexel([](unsigned, unsigned, unsigned char* p) { p[3] = 200; });
  Upload();
  ExpectSame("translucent", false);
}

namespace {

// A media atlas of four 10 x 8 regions (so an icon 80 high is 100 wide), each in its own block of
// one colour: the shadow and the glow white (their layers colour them), the picture red, the
// overlay clear so the picture shows through it. The atlas is 512 x 512, so that a preview pasted
// at (256, 256) lands in it, clear of the blocks. The status dots 7, 8 and 10 yellow, green and
// magenta in the main atlas. Drawn blended over white, as the view draws its widgets.
class OrganizerIconGL : public QvUITest::WidgetFrameGL {
protected:
  void SetUp() override {
    QvUITest::WidgetFrameGL::SetUp();
    for (const qvGLTextureUI e : {QV_GLTEXTUREUI_MEDIA_SLIDE, QV_GLTEXTUREUI_MEDIA_AUDIO}) {
      const unsigned char aColours[4][4] = {{255, 255, 255, 255}, {255, 0, 0, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}};
      std::vector<std::array<int, 4>> vRegions;
      const boost::shared_ptr<QvGLTexture> sp = Blocks(e, 4, [&](int i) { return aColours[i]; }, 512, 512);
      ASSERT_TRUE(sp);
      for (int i = 0; i < 4; ++i) vRegions.push_back({16 * i + 3, 4, 16 * i + 13, 12});
      Install(e, sp, vRegions);
    }
    m_spPreview = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_MEDIA_SLIDE);
    ASSERT_TRUE(m_spPreview->InitTex(L"preview", false, 4, 4, 4, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 1.0f));
    for (unsigned y = 0; y < 4; ++y)
      for (unsigned x = 0; x < 4; ++x) m_spPreview->SetPixelByte(x, y, 0, 0, 255, 255);
    const unsigned char aDots[3][4] = {{255, 255, 0, 255}, {0, 255, 0, 255}, {255, 0, 255, 255}};
    const qvGLTextureUI eMain =
        static_cast<qvGLTextureUI>(QvGLTextureManager::Get_eUITex_Of_SubTexture(QV_SUBTEX_LAMP_ON));
    const boost::shared_ptr<QvGLTexture> sp = Blocks(eMain, 3, [&](int i) { return aDots[i]; });
    ASSERT_TRUE(sp);
    std::vector<std::array<int, 4>> vRegions(40, {0, 0, 4, 4});
    const int aeDots[3] = {7, 8, 10};
    for (int i = 0; i < 3; ++i)
      vRegions[static_cast<size_t>(QvUIObject::Get_iBaseRegion(aeDots[i]))] = {16 * i + 4, 4, 16 * i + 12, 12};
    Install(eMain, sp, vRegions);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(1, 1, 1, 1);
  }
  void TearDown() override {
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    for (const qvGLTextureUI e : m_veAtlases) QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(e);
    QvUITest::WidgetFrameGL::TearDown();
  }
  // A texture (64 x 16 unless told) of n 16 x 16 blocks along its bottom, block i in colour i.
  template <typename F>
  static boost::shared_ptr<QvGLTexture> Blocks(qvGLTextureUI e, int n, F fnColour, unsigned nW = 64, unsigned nH = 16) {
    auto sp = boost::make_shared<QvGLTexture>(e);
    if (!sp->InitTex(L"icons", false, nW, nH, 4, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 1.0f)) return {};
    for (int i = 0; i < n; ++i) {
      const unsigned char* c = fnColour(i);
      for (int y = 0; y < 16; ++y)
        for (int x = 16 * i; x < 16 * i + 16; ++x)
          sp->SetPixelByte(static_cast<unsigned>(x), static_cast<unsigned>(y), c[0], c[1], c[2], c[3]);
    }
    sp->ReBind();
    return sp;
  }
  void Install(qvGLTextureUI e, const boost::shared_ptr<QvGLTexture>& sp, const std::vector<std::array<int, 4>>& v) {
    const float fW = static_cast<float>(sp->m_nNx), fH = static_cast<float>(sp->m_nNy);
    for (const auto& r : v)
      sp->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, r[0] / fW, r[1] / fH,
                                                                    r[2] / fW, r[3] / fH));
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(e, sp);
    m_veAtlases.push_back(e);
  }
  // An icon 100 wide and 80 high over (100, 100)-(200, 180), with a preview (pasted outside the
  // picture's block: the picture stays red) unless told otherwise.
  bool Icon(qvGLTextureUI e, int eUsage, bool bSelected = false, bool bFramed = false, bool bEnabled = true,
            bool bLoaded = true, bool bModified = false, bool bPreview = true) {
    glClear(GL_COLOR_BUFFER_BIT);
    return QvUIObject::Draw_ORGANIZE_Icon(e, bSelected, bLoaded, bModified, 0, 0, 100, 100, 200, 180, eUsage,
                                          bPreview ? m_spPreview : boost::shared_ptr<QvGLTexture>(), bFramed, bEnabled);
  }
  static std::array<int, 3> RGB(int x, int y) {
    unsigned char c[4];
    Pixel(x, y, c);
    return {c[0], c[1], c[2]};
  }
  std::vector<qvGLTextureUI> m_veAtlases;
  boost::shared_ptr<QvGLTexture> m_spPreview;
};

const std::array<int, 3> kWhite = {255, 255, 255}, kRed = {255, 0, 0}, kGreen = {0, 255, 0};

// The shadow: 30 % black over white.
bool Shadow(const std::array<int, 3>& c) { return c[0] == c[1] && c[1] == c[2] && c[0] > 170 && c[0] < 185; }

}  // namespace

TEST_F(OrganizerIconGL, TheShadowFallsRightAndBelowAndTheDotSitsByTheAtlasFactors) {
  ASSERT_TRUE(Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0));
  EXPECT_EQ(RGB(101, 101), kRed) << "the picture over (100, 100)-(200, 180)";
  EXPECT_EQ(RGB(198, 178), kRed);
  EXPECT_EQ(RGB(99, 140), kWhite);
  EXPECT_EQ(RGB(150, 181), kWhite);
  // The shadow offset by (5, -5): out at the right and below the picture.
  EXPECT_TRUE(Shadow(RGB(203, 140)));
  EXPECT_TRUE(Shadow(RGB(150, 97)));
  EXPECT_EQ(RGB(206, 140), kWhite);
  EXPECT_EQ(RGB(150, 94), kWhite);
  EXPECT_EQ(RGB(102, 97), kWhite) << "the shadow starts 5 right";
  // The dot: the quad 100 wide centred at (150, 140), factors (-0.18, 0.16): centred at (132, 156);
  // loaded, not modified: element 8.
  EXPECT_EQ(RGB(132, 156), kGreen);
  EXPECT_EQ(RGB(126, 150), kGreen);
  EXPECT_EQ(RGB(123, 156), kRed) << "13 wide around its centre";
  EXPECT_EQ(RGB(141, 156), kRed);
  Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0, false, false, true, true, true);
  EXPECT_EQ(RGB(132, 156), (std::array<int, 3>{255, 255, 0})) << "modified: element 7";
  Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0, false, false, true, false, false);
  EXPECT_EQ(RGB(132, 156), (std::array<int, 3>{255, 0, 255})) << "neither: element 10";

  // An atlas that cannot be had: false, and nothing drawn over the cleared frame.
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_FALSE(QvUIObject::Draw_ORGANIZE_Icon(static_cast<qvGLTextureUI>(QvGLTextureManager::kUITexCount), false,
                                              true, false, 0, 0, 100, 100, 200, 180, 0, {}, false, true));
  EXPECT_EQ(RGB(150, 140), kWhite);
}

TEST_F(OrganizerIconGL, SelectedFramedDisabledAndInAPreviewBox) {
  // Selected: the glow over the picture, the dot after it.
  Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0, true);
  const std::array<int, 3> glow = RGB(110, 110);
  EXPECT_NEAR(glow[0], 59, 2);
  EXPECT_NEAR(glow[1], 128, 2);
  EXPECT_NEAR(glow[2], 222, 2);
  EXPECT_EQ(RGB(132, 156), kGreen);
  // Framed: the light border 2 around the picture, and no dot.
  Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0, false, true);
  const std::array<int, 3> border = RGB(99, 140);
  EXPECT_NEAR(border[0], 0.8 * 0.9 * 255 + 0.2 * 255, 2);
  EXPECT_EQ(RGB(97, 140), kWhite);
  EXPECT_EQ(RGB(132, 156), kRed);
  // Disabled: every layer white-modulated at 30 %.
  Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0, false, false, false);
  const std::array<int, 3> faint = RGB(110, 120);
  EXPECT_EQ(faint[0], 255);
  EXPECT_NEAR(faint[1], 0.7 * 255, 3);
  EXPECT_EQ(RGB(203, 140), kWhite) << "the shadow's white texels leave white";
  // A preview box: the shadow by (1.5, 1.5), the picture lifted by 3, no dot.
  Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 1);
  EXPECT_EQ(RGB(150, 182), kRed);
  EXPECT_EQ(RGB(150, 184), kWhite);
  EXPECT_TRUE(Shadow(RGB(150, 101))) << "the shadow under the lifted picture";
  EXPECT_EQ(RGB(132, 156), kRed);
  // The audio atlas: the picture 2.5 lower, its shadow 7.5 lower.
  Icon(QV_GLTEXTUREUI_MEDIA_AUDIO, 0);
  EXPECT_EQ(RGB(150, 98), kRed);
  EXPECT_EQ(RGB(150, 178), kWhite);
  EXPECT_TRUE(Shadow(RGB(150, 93)));
  EXPECT_EQ(RGB(150, 91), kWhite);
}

// An entry without a preview shows its kind's tile (region 0, white here) in the picture's place,
// over its shadow, and none of the empty picture window (red); the dot still sits on it.
TEST_F(OrganizerIconGL, WithoutAPreviewThePictureLayerIsTheKindsTile) {
  ASSERT_TRUE(Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0, false, false, true, true, false, false));
  for (const auto& p : {std::array<int, 2>{110, 120}, {150, 140}, {198, 178}, {101, 101}})
    EXPECT_EQ(RGB(p[0], p[1]), kWhite) << "at (" << p[0] << ", " << p[1] << ")";
  EXPECT_TRUE(Shadow(RGB(203, 140))) << "the shadow still falls right of the tile";
  EXPECT_EQ(RGB(132, 156), kGreen);
  // Selected: the glow over the tile as over a picture.
  Icon(QV_GLTEXTUREUI_MEDIA_SLIDE, 0, true, false, true, true, false, false);
  EXPECT_NEAR(RGB(110, 110)[2], 222, 2);
}

// A callout's inside of one opaque colour is drawn as a plain fill, not textured and blended: the
// frame is the same bytes as the grid drawn all textured, whatever the filter and blending, and a
// cell that is not all one opaque colour as far as a filter reaches stays textured. The atlas
// holds varied texels with varied alpha; the middle cell's region is [20, 40) squared.
TEST_F(UIObjectHudGL, ACalloutsInsideOfOneOpaqueColourIsTheSameBytesAsTextured) {
  struct Case {
    const char* szWhat;
    int nBlock0, nBlock1;  // the texels [n0, n1) squared are of one colour
    int nAlpha;
    bool bOddTexel;        // one texel inside the region differs
    bool bRegionAtEdge;    // the middle region moved to the texture's corner, [0, 20) squared
    bool bPlain;           // the inside is drawn plain
  } aCases[] = {
      {"one colour with its ring", 19, 41, 255, false, false, true},
      {"the ring differs", 20, 40, 255, false, false, false},
      {"one texel differs", 19, 41, 255, true, false, false},
      {"translucent", 19, 41, 128, false, false, false},
      {"at the texture's edge, clamped", 0, 21, 255, false, true, false},
  };
  const qvTexCell aeCells[3] = {QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED, QV_TEXCELL_FIXED};
  const QvVector4f c[4] = {QvVector4f(7, 9, 0), QvVector4f(7, 117, 0), QvVector4f(121, 117, 0),
                           QvVector4f(121, 9, 0)};
  for (const Case& k : aCases) {
    std::vector<std::array<int, 4>> v(9, {44, 44, 50, 52});
    v[4] = k.bRegionAtEdge ? std::array<int, 4>{0, 0, 20, 20} : std::array<int, 4>{20, 20, 40, 40};
    v[0] = {44, 2, 50, 8};
    v[2] = {52, 2, 60, 9};
    v[6] = {2, 44, 9, 50};
    auto sp = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
    ASSERT_TRUE(sp->InitTex(L"atlas", false, 64, 64, 4, QV_TEXFUNCTION_MODULATE, false, true, true, 0, 1.0f));
    for (unsigned y = 1; y <= 64; ++y)
      for (unsigned x = 1; x <= 64; ++x)
        sp->SetPixelByte(x, y, static_cast<unsigned char>(x * 37 + y * 11), static_cast<unsigned char>(x * 5 + y * 67),
                         static_cast<unsigned char>(x * y), static_cast<unsigned char>((x + y) % 3 ? 255 : 90));
    // The block in one colour (pixels are 1-based), the odd texel kept odd.
    const auto FillBlock = [&](unsigned char r, unsigned char g, unsigned char b) {
      for (int y = k.nBlock0 + 1; y <= k.nBlock1; ++y)
        for (int x = k.nBlock0 + 1; x <= k.nBlock1; ++x)
          sp->SetPixelByte(static_cast<unsigned>(x), static_cast<unsigned>(y), r, g, b,
                           static_cast<unsigned char>(k.nAlpha));
      if (k.bOddTexel) sp->SetPixelByte(31, 28, 47, 48, 53, 255);
    };
    FillBlock(46, 48, 53);
    sp->ReBind();
    for (const auto& r : v)
      sp->m_vspRegions.push_back(
          boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, r[0] / 64.0f, r[1] / 64.0f, r[2] / 64.0f, r[3] / 64.0f));
    for (const GLint eFilter : {GL_NEAREST, GL_LINEAR})
      for (const bool bBlend : {true, false}) {
        const auto Draw = [&] {
          // A shaded ground under the grid: what a blended cell lets through shows.
          glDisable(GL_BLEND);
          glDisable(GL_TEXTURE_2D);
          glShadeModel(GL_SMOOTH);
          glBegin(GL_QUADS);
          glColor4f(0.9f, 0.1f, 0.3f, 1.0f);
          glVertex2f(0, 0);
          glColor4f(0.1f, 0.8f, 0.2f, 1.0f);
          glVertex2f(kWidth, 0);
          glColor4f(0.2f, 0.3f, 0.9f, 1.0f);
          glVertex2f(kWidth, kHeight);
          glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
          glVertex2f(0, kHeight);
          glEnd();
          glShadeModel(GL_FLAT);
          if (bBlend) glEnable(GL_BLEND);
          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
          glEnable(GL_TEXTURE_2D);
          glBindTexture(GL_TEXTURE_2D, sp->m_nGLName);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, eFilter);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, eFilter);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
          glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
          EXPECT_TRUE(QvUIObject::DrawTexCells(sp, c, 3, 3, 0, aeCells, aeCells, 0.5f));
          // The state as the textured grid leaves it.
          EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
          EXPECT_EQ(glIsEnabled(GL_BLEND), bBlend ? GL_TRUE : GL_FALSE);
          GLfloat afColor[4] = {0, 0, 0, 0};
          glGetFloatv(GL_CURRENT_COLOR, afColor);
          EXPECT_EQ(afColor[0] + afColor[1] + afColor[2] + afColor[3], 4.0f);
          glDisable(GL_TEXTURE_2D);
          glBindTexture(GL_TEXTURE_2D, 0);
        };
        const auto frames = FramesWithAndWithout(QvGeoGL::m_bOpaqueUnblended, Draw);
        const std::string szWhat = std::string(k.szWhat) + (eFilter == GL_LINEAR ? ", linear" : ", nearest") +
                                   (bBlend ? ", blended" : ", unblended");
        EXPECT_TRUE(frames[0] == frames[1]) << szWhat;
        // Whether the inside went plain: its colour is then the kept texels', and a change the GL
        // image does not see shows.
        FillBlock(200, 10, 10);
        const auto changed = FramesWithAndWithout(QvGeoGL::m_bOpaqueUnblended, Draw);
        EXPECT_EQ(changed[0] != changed[1], k.bPlain) << szWhat;
        FillBlock(46, 48, 53);
      }
  }
}
