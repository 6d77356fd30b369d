// Dots, rating stars, media preview boxes, glossy bars, section boxes and section strips: what
// they ask of a stand-in draw host that records the skin draws, icons and texts, and the strip's
// pixels read back.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLTexture.h"
#include "images/QvUniDrawer_MUSIC.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// Calls the drawers with a recording host in place and checks which skin elements, icons and texts
// they ask for, in what order and where. The fixture installs the host in SetUp, and its vectors
// keep growing until a test clears them, so each case clears before it draws. Some results do not
// pass through the host: the hit boxes of the stars and of the item, the preview colour and the
// section strip's pixels are read directly. The star boxes and the preview colour are static state
// that outlives a call.
struct SkinDraw {
  int e, f;
  float x0, y0, x1, y1, fFactor;
  int eState;
};

struct IconDraw {
  int eAtlas;
  float fAlpha, x0, y0, x1, y1;
  int eUsage;
  bool bEnabled;
};

// A stand-in for the widget layer's host: it records what the drawer asks of the skin.
class RecordingHost : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int e, int f, float x0, float y0, float x1, float y1, float fScale, int eState) override {
    m_vDraws.push_back({e, f, x0, y0, x1, y1, fScale, eState});
  }
  void Draw_ORGANIZE_Icon(int eAtlas, bool, bool, bool, float, float f1, float x0, float y0, float x1, float y1,
                          int eUsage, const boost::shared_ptr<QvGLTexture>&, bool, bool bEnabled) override {
    // Of the two floats before the rectangle only the second is kept, as the icon's alpha. The
    // flags and the texture are dropped, except the last flag.
    m_vIcons.push_back({eAtlas, f1, x0, y0, x1, y1, eUsage, bEnabled});
  }
  void DrawText_GL(const std::wstring&, double, double, const double* rgb, float fAlpha, float) override {
    // Each text adds two numbers, its red component and its alpha, so an outline and a caption
    // make four entries. Red alone is enough to tell greys apart.
    m_vfTexts.push_back(static_cast<float>(rgb[0]));
    m_vfTexts.push_back(fAlpha);
  }
  // The fixed answer 3 lets the section box test compare the active box (eBox 3, frame element
  // 115) with another one (eBox 2, element 116).
  int Get_eActiveFloatingBox() override { return 3; }
  std::vector<SkinDraw> m_vDraws;
  std::vector<IconDraw> m_vIcons;
  std::vector<float> m_vfTexts;
};

// An item that hides its title and keeps the bar's two boxes.
class TitledItem : public QvItem {
public:
  TitledItem() : QvItem(QV_ITEMTYPE_REGION) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  // An alpha of zero shows up in the recorded texts, which proves that the caption takes its alpha
  // from the item.
  float Get_fTitleAlpha() const override { return 0.0f; }
  // Boxes are matched by number: 5 receives the icon's area and 6 the caption's. Other requests
  // get null.
  QvBBox* Get_pbbox(qvItemBBox e) override { return static_cast<int>(e) == 5 ? &m_box5 : static_cast<int>(e) == 6 ? &m_box6 : nullptr; }
  QvBBox m_box5, m_box6;
};

class UniDrawerMediaGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_spHost = boost::make_shared<RecordingHost>();
    m_scopedGeoDrawHost.emplace(m_spHost);
  }
  // Optional because the scoped host can only be built once SetUp has made the recorder.
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  void TearDown() override {
    // A section box leaves its darker shade as the preview colour; later tests start from the grey.
    QvGLTexture::Set_cPreviewColor(0.5, 0.5, 0.5);
  }
  // Reduces the draws to their element numbers, so that a whole layer order can be compared at
  // once.
  std::vector<int> Elements() const {
    std::vector<int> v;
    for (const SkinDraw& d : m_spHost->m_vDraws) v.push_back(d.e);
    return v;
  }
  boost::shared_ptr<RecordingHost> m_spHost;
};

}  // namespace

TEST_F(UniDrawerMediaGL, DotsByKindWithTheirShadows) {
  // Row k holds the element and the second index expected for dot kind k.
  const int aaDots[8][2] = {{118, 99}, {118, 101}, {118, 15}, {57, 68}, {118, 95}, {118, 96}, {118, 97}, {118, 98}};
  for (int k = 0; k < 8; ++k) {
    m_spHost->m_vDraws.clear();
    QvUniDrawer::DrawDot_GL(50, 40, k, 5, k % 2 == 0, 0);
    // The shadow is drawn before its dot, so the last record is the dot even for kind 0, which
    // makes two draws.
    const SkinDraw& d = m_spHost->m_vDraws.back();
    EXPECT_EQ(d.e, aaDots[k][0]) << k;
    EXPECT_EQ(d.f, aaDots[k][1]) << k;
    EXPECT_EQ(d.eState, k % 2 == 0 ? 1 : 0) << k;
    EXPECT_FLOAT_EQ(d.x0, 45);
    EXPECT_FLOAT_EQ(d.y1, 45);
    EXPECT_EQ(m_spHost->m_vDraws.size(), k == 0 ? 2u : 1u) << "only a note dot has a shadow without an offset";
  }
  m_spHost->m_vDraws.clear();
  QvUniDrawer::DrawDot_GL(50, 40, 1, 5, true, 4);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 2u);
  const SkinDraw& s = m_spHost->m_vDraws[0];
  EXPECT_EQ(s.e, 118);
  EXPECT_EQ(s.f, 28);
  EXPECT_EQ(s.eState, 0);
  // With radius 5 and offset 4 the shadow starts at x 50 - 5 + 4 = 49 and y 40 - 5 - 4 = 31.
  EXPECT_FLOAT_EQ(s.x0, 49) << "right of the dot";
  EXPECT_FLOAT_EQ(s.y0, 31) << "and below it";
  m_spHost->m_vDraws.clear();
  // Kind 8 is one past the table. Even with an offset given, neither dot nor shadow may appear.
  QvUniDrawer::DrawDot_GL(50, 40, 8, 5, true, 4);
  EXPECT_TRUE(m_spHost->m_vDraws.empty());
}

TEST_F(UniDrawerMediaGL, RatingStarsEditableAndForDisplay) {
  QvUniDrawer::DrawRatingStars(0, 0, 0, 100, 20, 1, 1, 1, 1, false, 0);
  EXPECT_TRUE(m_spHost->m_vDraws.empty()) << "no stars for no rating";

  QvUniDrawer::DrawRatingStars(2, 0, 0, 100, 20, 1, 1, 1, 1, true, 2);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const SkinDraw& d = m_spHost->m_vDraws[i];
    // Five slots share the width of 100, so their centres lie at 10, 30, 50, 70 and 90. A point 15
    // further right is beyond the slot's own edge, which is 10 away.
    const float a = 20.0f * i + 10.0f;
    EXPECT_TRUE(QvUniDrawer::Get_pBBoxRatingStars(i + 1)->Get_b2DPointInside(a, 10)) << i;
    EXPECT_FALSE(QvUniDrawer::Get_pBBoxRatingStars(i + 1)->Get_b2DPointInside(a + 15, 10)) << i;
    if (i < 2) {
      EXPECT_EQ(d.e, 19) << "editable stars take the first image";
      EXPECT_EQ(d.f, 24);
      EXPECT_FLOAT_EQ(d.y0, 0 - 2) << "a tenth of the star lower";
      EXPECT_FLOAT_EQ(d.x0, a - 10);
    } else {
      // Slots past the rating of 2 show a small dot instead of a star, 4 wide and centred in the
      // slot: the third runs from 48 to 52.
      EXPECT_EQ(d.e, 118);
      EXPECT_EQ(d.f, 15);
      EXPECT_FLOAT_EQ(d.x1 - d.x0, 4);
      EXPECT_FLOAT_EQ(d.x0, a - 2);
    }
  }
  EXPECT_EQ(QvUniDrawer::Get_pBBoxRatingStars(6), nullptr);
  EXPECT_EQ(QvUniDrawer::Get_pBBoxRatingStars(-1), nullptr);

  struct Case {
    int ePurpose, e, f;
    float x0;
  } aCases[] = {{0, 19, 24, 30}, {1, 19, 26, 0}, {2, 89, 108, 30}};  // two slots of 20 centred on 50
  // Two stars take 40 of the 100, so centred ones start at 50 - 20 = 30, while purpose 1 starts at
  // the left edge.
  for (const Case& c : aCases) {
    m_spHost->m_vDraws.clear();
    // The editable stars drawn above filled this static box. Starting from an empty one makes the
    // check at the end of the loop body show that drawing for display leaves it alone.
    const QvScopedValue scopedBBoxRatingStars(QvUniDrawer::s_BBoxRatingStars[1], QvBBox());
    QvUniDrawer::DrawRatingStars(2, 0, 0, 100, 20, 1, 1, 1, 1, false, c.ePurpose);
    ASSERT_EQ(m_spHost->m_vDraws.size(), 2u) << "only the rating's stars";
    EXPECT_EQ(m_spHost->m_vDraws[0].e, c.e);
    EXPECT_EQ(m_spHost->m_vDraws[0].f, c.f);
    EXPECT_FLOAT_EQ(m_spHost->m_vDraws[0].x0, c.x0) << c.ePurpose;
    EXPECT_FALSE(QvUniDrawer::Get_pBBoxRatingStars(1)->Get_b2DPointInside(10, 10)) << "no box for display";
  }
}

TEST_F(UniDrawerMediaGL, MediaPreviewBoxFramesOnlyFramedKindsAtFullAlpha) {
  const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>();
  QvUniDrawer::Draw_MediaPreviewBox(1, spTexture, true, 10, 10, 50, 30, false, 1);
  EXPECT_EQ(Elements(), (std::vector<int>{84, 115}));
  ASSERT_EQ(m_spHost->m_vIcons.size(), 1u);
  const IconDraw& k = m_spHost->m_vIcons[0];
  EXPECT_EQ(k.eAtlas, 4) << "the audio atlas";
  EXPECT_EQ(k.eUsage, 1);
  EXPECT_FLOAT_EQ(k.fAlpha, 1);
  // The icon reaches 0.95 x 40 = 38 to the left of the box's centre at x 30, so it starts at -8,
  // outside the box.
  EXPECT_FLOAT_EQ(k.x0, 30 - 0.95f * 40);
  EXPECT_TRUE(k.bEnabled);

  m_spHost->m_vDraws.clear();
  m_spHost->m_vIcons.clear();
  QvUniDrawer::Draw_MediaPreviewBox(5, spTexture, true, 10, 10, 50, 30, false, 0.5f);
  EXPECT_TRUE(m_spHost->m_vDraws.empty()) << "no frame below full alpha";
  ASSERT_EQ(m_spHost->m_vIcons.size(), 1u);
  EXPECT_FLOAT_EQ(m_spHost->m_vIcons[0].fAlpha, 0.5f);
  EXPECT_EQ(m_spHost->m_vIcons[0].eAtlas, 7) << "the geometry atlas";

  m_spHost->m_vDraws.clear();
  m_spHost->m_vIcons.clear();
  // Dimming alone changes the result here, as alpha is still 1: the frame stays but in state 0,
  // and the icon fades to 0.35 and is disabled.
  QvUniDrawer::Draw_MediaPreviewBox(4, spTexture, true, 10, 10, 50, 30, true, 1);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 1u) << "dimmed: no shadow";
  EXPECT_EQ(m_spHost->m_vDraws[0].e, 79);
  EXPECT_EQ(m_spHost->m_vDraws[0].eState, 0);
  ASSERT_EQ(m_spHost->m_vIcons.size(), 1u);
  EXPECT_FLOAT_EQ(m_spHost->m_vIcons[0].fAlpha, 0.35f);
  EXPECT_FALSE(m_spHost->m_vIcons[0].bEnabled);

  for (const int eMedia : {0, 3, 6}) {
    m_spHost->m_vDraws.clear();
    QvUniDrawer::Draw_MediaPreviewBox(eMedia, spTexture, false, 10, 10, 50, 30, false, 1);
    EXPECT_TRUE(m_spHost->m_vDraws.empty()) << eMedia << " never framed";
  }
  // The loop above clears only the skin draws, so icons it recorded must go before the empty check
  // below.
  m_spHost->m_vIcons.clear();
  QvUniDrawer::Draw_MediaPreviewBox(2, {}, false, 10, 10, 50, 30, false, 1);
  QvUniDrawer::Draw_MediaPreviewBox(7, spTexture, false, 10, 10, 50, 30, false, 1);
  EXPECT_TRUE(m_spHost->m_vIcons.empty()) << "no icon without a texture or past the media kinds";
}

TEST_F(UniDrawerMediaGL, GlossBarLayersIconsAndCaption) {
  {
    // Turns off the leaving out of covered parts, so each layer is recorded once, whole. The scope
    // ends before the later call, which needs the former value back.
    const QvScopedValue<bool> covered(QvGeoGL::m_bCoveredLeftOut, false);
    QvUniDrawer::Draw_GlossMediaBar(0, true, 0, 0, 400, 100, 3, true, true, 1, {}, L"Verse", {}, false);
  }
  EXPECT_EQ(Elements(), (std::vector<int>{84, 84, 83, 116})) << "the background layer only";
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[0].x0, 3);
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[0].y0, -3);
  // The face stops 2 short of the bar's top at 100.
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[3].y1, 98);
  // The shadow, the frame and the gloss under the opaque face are drawn in the strips around it
  // (eight: the face is opaque inside a cross, ten pixels in from its rounded corners and three
  // from its straight edges; the window's columns at the cross's sides are cut below and above
  // it), the face once over them, and the scissor is put back.
  m_spHost->m_vDraws.clear();
  QvUniDrawer::Draw_GlossMediaBar(0, true, 0, 0, 400, 100, 3, true, true, 1, {}, L"Verse", {}, false);
  std::vector<int> viStrips;
  // Each strip repeats the three lower layers in their order, which makes 8 x 3 draws and then the
  // single face.
  for (int i = 0; i < 8; ++i) viStrips.insert(viStrips.end(), {84, 84, 83});
  viStrips.push_back(116);
  EXPECT_EQ(Elements(), viStrips);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

  struct Case {
    int eMedia;
    float fHeight;
  } aCases[] = {{4, 52}, {6, 62}, {0, 72}, {5, 72}};
  for (const Case& c : aCases) {
    m_spHost->m_vDraws.clear();
    // A first argument of 1 draws the icon without the background. Its second index is twice the
    // media kind, so kind 4 gives 8, and its height depends on the kind within the same bar of
    // 100.
    QvUniDrawer::Draw_GlossMediaBar(1, false, 0, 0, 400, 100, 3, false, true, c.eMedia, {}, nullptr, {}, false);
    ASSERT_EQ(m_spHost->m_vDraws.size(), 1u);
    EXPECT_EQ(m_spHost->m_vDraws[0].e, 166);
    EXPECT_EQ(m_spHost->m_vDraws[0].f, 2 * c.eMedia);
    EXPECT_FLOAT_EQ(m_spHost->m_vDraws[0].y1 - m_spHost->m_vDraws[0].y0, c.fHeight) << c.eMedia;
  }

  const boost::shared_ptr<TitledItem> spItem = boost::make_shared<TitledItem>();
  m_spHost->m_vDraws.clear();
  QvUniDrawer::Draw_GlossMediaBar(1, false, 0, 0, 400, 100, 3, true, true, 2, {}, L"Verse", spItem, false);
  EXPECT_EQ(Elements(), (std::vector<int>{83, 166}));
  EXPECT_TRUE(spItem->m_box5.Get_b2DPointInside(40, 50)) << "the icon's box";
  EXPECT_FALSE(spItem->m_box5.Get_b2DPointInside(40, 80));
  EXPECT_TRUE(spItem->m_box6.Get_b2DPointInside(200, 50)) << "the caption's box";
  // The caption's box ends less than 8 above the bar's middle at y 50, so a click higher up misses
  // it.
  EXPECT_FALSE(spItem->m_box6.Get_b2DPointInside(200, 58));
  // The dark outline in grey 0.1, then the caption in light grey 0.95, both at the item's title alpha.
  EXPECT_EQ(m_spHost->m_vfTexts, (std::vector<float>{0.1f, 0.0f, 0.95f, 0.0f}));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(UniDrawerMediaGL, SectionBoxFramesAndLeavesTheDarkerShade) {
  // The fourth row shows that dimming outranks selection: the box is selected and active, yet gets
  // the plain element 79 in state 0, without the 84 that the other rows draw first.
  struct Case {
    bool bSelected, bDimmed, bSecond;
    int eBox;
    std::vector<int> viElements;
    int eState;
  } aCases[] = {{true, false, false, 3, {84, 115}, 1}, {true, false, false, 2, {84, 116}, 1},
                {false, false, true, 3, {84, 80}, 1},  {true, true, false, 3, {79}, 0},
                {false, false, false, 3, {84, 79}, 1}};
  for (const Case& c : aCases) {
    m_spHost->m_vDraws.clear();
    QvUniDrawer::Draw_SectionBox(c.eBox, 0, 0, 50, 20, 1, 3, c.bSelected, false, c.bDimmed, c.bSecond);
    EXPECT_EQ(Elements(), c.viElements);
    EXPECT_EQ(m_spHost->m_vDraws.back().eState, c.eState);
    double af[3], afDarker[3];
    QvGLTexture::Get_cPreviewColor(af, af + 1, af + 2);
    // Null is passed for the main colour, as only the darker shade is compared.
    ASSERT_TRUE(QvUniDrawerMusic::Get_cSectionColor(3, nullptr, afDarker));
    for (int zi = 0; zi < 3; ++zi) EXPECT_DOUBLE_EQ(af[zi], afDarker[zi]) << "the chorus's darker shade stays set";
  }
}

TEST_F(UniDrawerMediaGL, SectionStripCentresItsCellsInTheirColours) {
  const auto Colour = [&](int x, int y, unsigned char c[4]) {
    glFinish();
    ReadPixel(x, y, c);
  };
  std::vector<bool> vb(7, false);
  // The index is the section kind, so the first cell drawn is the Verse and the second the Chorus.
  vb[1] = vb[3] = true;  // Verse (0, 0, 0.8) and Chorus (0.8, 0, 0)
  // A seventh of 70 is 10: two cells from x 25 to 45, centred on 35.
  QvUniDrawer::DrawSectionPresence(vb, 2, 0, 10, 70, 30, false, false, false, 1);
  unsigned char c[4];
  Colour(30, 12, c);
  // 0.8 x 255 = 204. The colour samples are taken at y 12, low in the strip, to keep clear of the
  // gloss on the upper half.
  EXPECT_NEAR(c[2], 204, 2);
  EXPECT_EQ(c[0], 0);
  Colour(40, 12, c);
  EXPECT_NEAR(c[0], 204, 2);
  Colour(24, 12, c);
  EXPECT_NEAR(c[0], 128, 2) << "the grey frame one pixel round";
  Colour(22, 12, c);
  EXPECT_EQ(c[0], 0);
  // y 25 is above the middle at 20. The Verse has no red of its own, so a high red value can only
  // come from the gloss.
  Colour(30, 25, c);
  EXPECT_GT(c[0], 200) << "the gloss over the upper half";

  // One cell counted for two flags: the second cell lies past the frame; left aligned here.
  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::DrawSectionPresence(vb, 1, 0, 10, 70, 30, false, true, false, 1);
  // Left aligned, the cells cover x 0 to 10 and 10 to 20, so 5 and 15 sample one each and 21 lies
  // past both.
  Colour(5, 12, c);
  EXPECT_NEAR(c[2], 204, 2);
  Colour(15, 12, c);
  EXPECT_NEAR(c[0], 204, 2);
  Colour(21, 12, c);
  EXPECT_EQ(c[0] + c[1] + c[2], 0);
  // Full-width cells.
  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::DrawSectionPresence(std::vector<bool>{false, true}, 1, 0, 10, 70, 30, false, true, true, 1);
  // A cell of a seventh would end at x 10, so colour at 65 shows that the single cell was
  // stretched.
  Colour(65, 12, c);
  EXPECT_NEAR(c[2], 204, 2);
}
