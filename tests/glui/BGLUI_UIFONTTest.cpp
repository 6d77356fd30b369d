// The widget font handle against FTGL's own measure of the UI face (DejaVu Sans at 11 points), its
// text drawn at the baseline under the font manager's lock, the label's room in a widget's box, and
// the string lists.
#include "glui/BGLUI_UIFONT.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <vector>

#include "BGLUI_UITestWidgets.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "support/QvHeadlessGL.h"

namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UIFontGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    // Widget coordinates then equal pixel positions counted from the bottom left, so the places
    // given to the draw calls can be compared directly with what glReadPixels returns.
    UsePixelProjection(true);
  }
};

}  // namespace

TEST_F(UIFontGL, WidthsHeightsAndDescenderAreFTGLsAtElevenPoints) {
  // The manager draws textures until the preferences say otherwise: the same kind of FTGL font.
  FTTextureFont truth(kDejaVuSans);
  ASSERT_EQ(truth.Error(), 0);
  // At 72 dots per inch one point is one pixel, so the boxes measured below are in pixels.
  ASSERT_TRUE(truth.FaceSize(11, 72));
  const QvUIFont font;
  EXPECT_EQ(font.m_fPointSize, 13.0f) << "the handle's own size is not what measures";
  for (const char* sz : {"Quirabelle", "W", "iiii", "Chord C#m7", "\xc3\xa9t\xc3\xa9", "a b"}) {
    const FTBBox box = truth.BBox(QvUtf8::Decode(sz).c_str(), -1, FTPoint(), FTPoint());
    EXPECT_FLOAT_EQ(font.GetFloatStringWidth(sz),
                    static_cast<float>(box.Upper().X()) - static_cast<float>(box.Lower().X()))
        << sz;
    // The height is cut to a whole number after the subtraction, while the width above stays a
    // float: a top of 8.6 and a bottom of -0.3 give 8.9, so 8.
    EXPECT_EQ(font.GetStringHeight(sz),
              static_cast<int>(static_cast<float>(box.Upper().Y()) - static_cast<float>(box.Lower().Y())))
        << sz;
  }
  // The cast cuts towards zero: a descender of -2.6 becomes -2, not -3.
  EXPECT_EQ(font.GetStringDescender(), static_cast<int>(truth.Descender()));
  EXPECT_LT(font.GetStringDescender(), 0);
  EXPECT_EQ(font.GetFloatStringWidth(nullptr), 0.0f);
  EXPECT_EQ(font.GetStringHeight(nullptr), 0);
}

TEST_F(UIFontGL, TextIsDrawnAtItsBaselineUnderTheManagersLock) {
  // The count is static and shared, so only its growth from here is tested. It stays raised after
  // a draw has returned.
  const int nBefore = QvItem::m_nMutexCount;
  const QvUIFont font;
  glColor4f(1, 1, 1, 1);
  font.drawString("HH", 20, 30);
  EXPECT_EQ(QvItem::m_nMutexCount, nBefore + 1);
  float l = 0, b = 0, r = 0, t = 0;
  // The box is relative to the pen, so adding the baseline point (20, 30) gives the rectangle the
  // glyphs must fill.
  ASSERT_TRUE(QvUIFontManager::Get_spUIFontManager()->Get_fStringBBox(L"HH", 11, l, b, r, t));
  std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  // Lit pixels are split by that rectangle, widened by one pixel on each side for edges that fall
  // between pixels.
  int nIn = 0, nOut = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (v[(static_cast<std::size_t>(y) * kWidth + x) * 4] > 128)
        ++((x >= 20 + l - 1 && x <= 20 + r + 1 && y >= 30 + b - 1 && y <= 30 + t + 1) ? nIn : nOut);
  // Without this a blank frame would pass, since it has no pixel outside the box either.
  EXPECT_GT(nIn, 20);
  EXPECT_EQ(nOut, 0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // A null text, or a handle without a glyph set, draws nothing but still takes the lock once.
  glClear(GL_COLOR_BUFFER_BIT);
  font.drawString(nullptr, 20, 30);
  QvUIFont(nullptr, 13, 0).drawString("HH", 20, 30);
  // One lock from the first text plus one from each of the two empty draws makes three, so the box
  // query between them adds none.
  EXPECT_EQ(QvItem::m_nMutexCount, nBefore + 3);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  int nLit = 0;
  for (std::size_t i = 0; i < v.size(); i += 4) nLit += v[i] > 128;
  EXPECT_EQ(nLit, 0);
}

TEST_F(UIFontGL, LegendAndLabelAreDrawnInsideTheActiveBox) {
  // The primitives draw text through the widget layer's host, as after the session's start.
  QvUIObject::InstallHosts();
  qvuiSetWindowFuncs(qvuiGetWindowNative, nullptr, qvuiGetWindowSizeNative, nullptr);
  qvuiRealInit();
  QvUITest::Probe* p = new QvUITest::Probe(20, 30, 100, 60);
  p->SetColour(4, 1, 0, 0, 1);
  p->SetLegend(L"HH");
  p->SetLabel(L"HH");
  for (const bool bLegend : {true, false}) {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (bLegend)
      p->DrawLegend(5, 5);
    else
      p->DrawLabel(5, 5);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    int nIn = 0, nOut = 0, nGreen = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const unsigned char* c = &v[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        // Both text colours are strong in red, so red finds the glyphs in either pass and green
        // tells light grey from red.
        if (c[0] < 128) continue;
        // The probe's box moved by the (5, 5) given to the draw call: 20 + 5 to 100 + 5 across, 30
        // + 5 to 60 + 5 up.
        ++((x >= 25 && x <= 105 && y >= 35 && y <= 65) ? nIn : nOut);
        nGreen += c[1] > 128;
      }
    EXPECT_GT(nIn, 10) << (bLegend ? "legend" : "label");
    EXPECT_EQ(nOut, 0) << (bLegend ? "legend" : "label");
    // The legend in colour 4 (red), the label in light grey.
    EXPECT_EQ(nGreen > 0, !bLegend);
  }
}

namespace {
class UIFontWidgets : public QvUITest::WidgetLayer {};
}  // namespace

TEST_F(UIFontWidgets, ALabelOnTheRightWidensTheBoundingBoxByItsWidthAndFive) {
  QvUITest::Probe* p = new QvUITest::Probe(10, 10, 50, 30);
  EXPECT_EQ(p->m_bbox.x2, 50);
  p->SetLabel(L"Tempo");
  const float W = QvUIFontManager::Get_spUIFontManager()->Get_fStringWidth(L"Tempo", 11);
  ASSERT_GT(W, 20.0f);
  // SetLabel has already refreshed the box. The sum is cut as a whole: a width of 33.4 gives 88.4,
  // so 88.
  EXPECT_EQ(p->m_bbox.x2, static_cast<int>(50 + W + 5));
  EXPECT_EQ(p->m_bbox.x1, 10);
  EXPECT_STREQ(p->m_pszLabel, "Tempo");
  // Above: the height, the descender and five; the parent follows.
  p->m_ePlaceLabel = 1;
  // The placement is a plain field, so the box changes only once it is recalculated.
  p->recalc_bbox();
  EXPECT_EQ(p->m_bbox.x2, 50);
  EXPECT_GT(p->m_bbox.y2, 30);
  EXPECT_EQ(qvuiGetUltimateLiveInterface()->m_abox.y2, p->m_bbox.y2);
  p->m_ePlaceLabel = 8;
  p->recalc_bbox();
  // The top returns to the widget's own 30, so a recalculation starts afresh and does not add to
  // the last box.
  EXPECT_EQ(p->m_bbox.y2, 30);
}

TEST(UICharList, EachHashEndsAnEntry) {
  const struct {
    const char* sz;
    // Text after the last hash is dropped, so "a#bb#c" loses its c and "none" gives no entry,
    // while two hashes in a row give an empty one.
    std::vector<std::string> v;
  } aCases[] = {{"a#bb#c", {"a", "bb"}}, {"#", {""}}, {"none", {}}, {"", {}}, {"x##y#", {"x", "", "y"}}};
  for (const auto& c : aCases) {
    QvUICharList k;
    EXPECT_EQ(k.Get_ppszEntries(), nullptr);
    k.Set(std::string(c.sz));
    // The loop below indexes by the expected size, so a wrong count has to stop the test first.
    ASSERT_EQ(k.Get_nCount(), static_cast<int>(c.v.size())) << c.sz;
    for (std::size_t i = 0; i < c.v.size(); ++i) EXPECT_STREQ(k.Get_ppszEntries()[i], c.v[i].c_str()) << c.sz;
    // A null pointer ends the array. Even an empty text leaves an array holding just that null,
    // unlike a list that was never set.
    EXPECT_EQ(k.Get_ppszEntries()[c.v.size()], nullptr) << c.sz;
  }
  QvUICharList k;
  const std::string asz[] = {"one", "two"};
  k.Set(asz, 2);
  EXPECT_STREQ(k.Get_ppszEntries()[1], "two");
  EXPECT_EQ(k.Get_ppszEntries()[2], nullptr);
  // Setting again replaces the two earlier entries and does not append to them.
  k.Set(std::string("again#"));
  EXPECT_EQ(k.Get_nCount(), 1);
  k.DestroyEntries();
  EXPECT_EQ(k.Get_nCount(), 0);
  // Destroying the entries brings back the null array of a new list.
  EXPECT_EQ(k.Get_ppszEntries(), nullptr);
}
