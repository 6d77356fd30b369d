// Text of every script the machine has a font for, drawn by the UI font manager in the headless GL
// and read back, against Pango's picture of the same line in the same font (pango-view's FreeType
// backend): the ink's box and its shape, so that a missing-glyph box, letters left unjoined or a
// right-to-left word drawn backwards all show; and where the caret of a shaped line stands.
#include "glui/BGLUI_TEXTSHAPER.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "basics/QvUtf8.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"

namespace {

// A grey picture, ink 0 to 255, rows top down.
struct qvLineInk {
  int nW = 0, nH = 0;
  std::vector<unsigned char> vb;
  unsigned char At(int x, int y) const { return vb[static_cast<std::size_t>(y) * nW + x]; }
};

// The box of the pixels inked above the threshold: left, top, right, bottom (inclusive); false
// when none is.
bool InkBox(const qvLineInk& k, int nThreshold, int anBox[4]) {
  anBox[0] = k.nW, anBox[1] = k.nH, anBox[2] = -1, anBox[3] = -1;
  for (int y = 0; y < k.nH; ++y)
    for (int x = 0; x < k.nW; ++x)
      if (k.At(x, y) > nThreshold) {
        anBox[0] = std::min(anBox[0], x), anBox[1] = std::min(anBox[1], y);
        anBox[2] = std::max(anBox[2], x), anBox[3] = std::max(anBox[3], y);
      }
  return anBox[2] >= 0;
}

// Pango's picture of the line, dark text on white turned into ink.
qvLineInk PangoInk(const std::string& szText, int nSize) {
  const std::string szFile = QvTestScratchPath("pango-line.pgm").string();
  int iStatus = -1;
  const std::string szOut = QvRunProgram({"/usr/bin/pango-view", "--backend=ft2", "-q", "--pixels", "--hinting=none", "--hint-metrics=off",
                                          "--margin=8", "--font=DejaVu Sans " + std::to_string(nSize), "-o", szFile,
                                          "--text=" + szText},
                                         &iStatus);
  qvLineInk k;
  std::ifstream is(szFile, std::ios::binary);
  std::string szMagic;
  int nMax = 0;
  is >> szMagic >> k.nW >> k.nH >> nMax;
  is.get();
  if (iStatus != 0 || szMagic != "P5" || nMax != 255) {
    ADD_FAILURE() << "pango-view did not draw the line (status " << iStatus << "): " << szOut;
    return qvLineInk();
  }
  k.vb.resize(static_cast<std::size_t>(k.nW) * k.nH);
  is.read(reinterpret_cast<char*>(k.vb.data()), static_cast<std::streamsize>(k.vb.size()));
  for (unsigned char& b : k.vb) b = static_cast<unsigned char>(255 - b);
  std::remove(szFile.c_str());
  return k;
}

class TextShaperGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  void TearDown() override { SetMethod(QV_FONTDRAWING_TEXTURES); }
  static void SetMethod(qvFontDrawing e) {
    QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"OpenGL.FontDrawing", e);
    QvUIFontManager::Reset_eFontDrawingCache();
  }

  // The line drawn in white on black by the manager, its baseline 40 pixels up and its start 8 in,
  // read back a picture wide in tiles of the test's picture, the line moved a tile left each time.
  qvLineInk OurInk(const std::wstring& wszText, int nSize, int nTiles) {
    qvLineInk k;
    k.nW = kWidth * nTiles;
    k.nH = kHeight;
    k.vb.assign(static_cast<std::size_t>(k.nW) * k.nH, 0);
    const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
    for (int zt = 0; zt < nTiles; ++zt) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      sp->DrawText_GL(wszText.c_str(), 8.0 - kWidth * zt, 40.0, 1, 1, 1, 1, static_cast<float>(nSize));
      glDisable(GL_TEXTURE_2D);
      const std::vector<unsigned char> v = ReadColorBuffer();
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          k.vb[static_cast<std::size_t>(kHeight - 1 - y) * k.nW + zt * kWidth + x] =
              v[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    }
    return k;
  }
};

std::string FontFile() {
  return QvUtf8::EncodeName(QvUIFontManager::Get_wszOSUIFontFileName(QV_STANDARDFONT_SANS_UNICODE));
}

struct qvScriptLine {
  const char* szScript;
  const wchar_t* wszText;
};

const qvScriptLine s_aScriptLines[] = {
    {"Latin", L"Sphinx of black quartz"},
    {"Greek", L"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u03ba\u03cc\u03c3\u03bc\u03b5"},
    // "Hello world": letters with vowels and tone marks above and below them.
    {"Thai", L"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e0a\u0e32\u0e27\u0e42\u0e25\u0e01 \u0e19\u0e49\u0e33\u0e1b\u0e39"},
    {"Hebrew", L"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"},
    {"Arabic", L"\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"},
    {"CJK", L"\u4f60\u597d\u4e16\u754c\uff0c\u97f3\u4e50"},
};

}  // namespace

// Each line in our drawing and in Pango's: no character falls to a missing-glyph box, the ink's
// box has Pango's size, and laid one on the other at their boxes' corners the two inks cover the
// same pixels, within one (a box for a letter, unjoined letters or a word drawn backwards cover
// others).
TEST_F(TextShaperGL, EveryScriptDrawsAsPangoDrawsIt) {
  constexpr int kSize = 32;
  for (const qvScriptLine& line : s_aScriptLines) {
    SCOPED_TRACE(line.szScript);
    const qvShapedLine& shaped = QvTextShaper::Shape(FontFile(), kSize, line.wszText);
    EXPECT_EQ(shaped.nMissing, 0u) << "a character no installed font has";
    for (const qvShapedGlyph& g : shaped.vGlyphs)
      EXPECT_NE(g.nGlyph, 0u) << "a missing-glyph box in " << QvTextShaper::Get_szFaceFile(g.nFace);
    const qvLineInk ours = OurInk(line.wszText, kSize, 5), pango = PangoInk(QvUtf8::Encode(line.wszText), kSize);
    int anOurs[4], anPango[4];
    ASSERT_TRUE(InkBox(pango, 96, anPango));
    ASSERT_TRUE(InkBox(ours, 96, anOurs)) << "nothing drawn";
    const int nW = anPango[2] - anPango[0] + 1, nH = anPango[3] - anPango[1] + 1;
    EXPECT_NEAR(anOurs[2] - anOurs[0] + 1, nW, 2 + nW / 25) << "the ink's width";
    EXPECT_NEAR(anOurs[3] - anOurs[1] + 1, nH, 2 + nH / 25) << "the ink's height";
    // Ink of one picture with ink of the other within a pixel of the same place, from the boxes'
    // corners: Pango places glyphs at fractions of a pixel, the thin strokes of a serif face
    // land a pixel aside.
    const auto Near = [&](const qvLineInk& a, const int* anA, const qvLineInk& b, const int* anB) {
      int nInk = 0, nMatched = 0;
      for (int y = anA[1]; y <= anA[3]; ++y)
        for (int x = anA[0]; x <= anA[2]; ++x) {
          if (a.At(x, y) <= 96) continue;
          ++nInk;
          bool bFound = false;
          for (int dy = -1; dy <= 1 && !bFound; ++dy)
            for (int dx = -1; dx <= 1 && !bFound; ++dx) {
              const int xb = x - anA[0] + anB[0] + dx, yb = y - anA[1] + anB[1] + dy;
              bFound = xb >= 0 && yb >= 0 && xb < b.nW && yb < b.nH && b.At(xb, yb) > 64;
            }
          nMatched += bFound;
        }
      return static_cast<double>(nMatched) / std::max(1, nInk);
    };
    EXPECT_GT(Near(ours, anOurs, pango, anPango), 0.9) << "of our ink, the share Pango inks too";
    EXPECT_GT(Near(pango, anPango, ours, anOurs), 0.9) << "of Pango's ink, the share we ink too";
  }
}

// The glyphs the shaper found draw alike in both ways of drawing glyphs (pixmaps at the raster
// position as the font library draws its own, textures in pages).
TEST_F(TextShaperGL, ShapedTextDrawsAlikeAsPixmapsAndTextures) {
  const std::wstring wszThai = L"\u0e19\u0e49\u0e33\u0e1b\u0e39";
  const qvLineInk textures = OurInk(wszThai, 24, 1);
  SetMethod(QV_FONTDRAWING_PIXMAPS);
  const qvLineInk pixmaps = OurInk(wszThai, 24, 1);
  int nLit = 0, nWorst = 0;
  for (std::size_t zi = 0; zi < textures.vb.size(); ++zi) {
    nLit += textures.vb[zi] > 128;
    // Pixmap glyphs are drawn with the glyph state's alpha test: coverage below a tenth is left out.
    if (pixmaps.vb[zi] == 0 && textures.vb[zi] <= 26) continue;
    nWorst = std::max(nWorst, std::abs(static_cast<int>(textures.vb[zi]) - static_cast<int>(pixmaps.vb[zi])));
  }
  EXPECT_GT(nLit, 100);
  EXPECT_LE(nWorst, 1);
}

// The manager measures a shaped line by its glyphs, and tells where its characters lie: a Thai
// letter and its mark share their cluster, a Hebrew word reads from the right, and in a line that
// mixes the two directions the Latin word stays on the left, read left to right, as a number does
// in a line read from the right; a character no face has is counted and keeps its room.
TEST(TextShaper, ShapedLinesMeasureByTheirGlyphsAndPlaceTheirCaretStops) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  EXPECT_TRUE(QvTextShaper::Get_bPlain(FontFile(), L"Caf\u00e9 na\u00efve \u03a9 \u0416"));
  EXPECT_FALSE(QvTextShaper::Get_bPlain(FontFile(), L"e\u0301"));
  EXPECT_FALSE(QvTextShaper::Get_bPlain(FontFile(), L"\u05e9"));

  std::vector<qvCharSpan> vSpans;
  EXPECT_FALSE(sp->Get_bCharSpans(L"Caf\u00e9", 30, vSpans)) << "a plain line keeps its own measure";
  const std::wstring wszThai = L"\u0e2a\u0e27\u0e31\u0e2a";
  ASSERT_TRUE(sp->Get_bCharSpans(wszThai.c_str(), 30, vSpans));
  ASSERT_EQ(vSpans.size(), 4u);
  EXPECT_FLOAT_EQ(vSpans[0].fLeft, 0.0f);
  for (std::size_t zi = 1; zi < 4; ++zi) EXPECT_NEAR(vSpans[zi].fLeft, vSpans[zi - 1].fRight, 0.01f) << zi;
  EXPECT_NEAR(vSpans[3].fRight, sp->Get_fStringAdvance(wszThai.c_str(), 30), 0.01f);
  EXPECT_GT(sp->Get_fStringWidth(wszThai.c_str(), 30), 20.0f);

  const std::wstring wszMixed = L"ab \u05e9\u05dc\u05d5\u05dd";
  ASSERT_TRUE(sp->Get_bCharSpans(wszMixed.c_str(), 30, vSpans));
  ASSERT_EQ(vSpans.size(), 7u);
  EXPECT_FALSE(vSpans[0].bRtl);
  EXPECT_LT(vSpans[0].fRight, vSpans[1].fRight);
  for (std::size_t zi = 3; zi < 7; ++zi) EXPECT_TRUE(vSpans[zi].bRtl) << zi;
  // Shin is read first and stands rightmost; the line's advance ends at its right edge.
  for (std::size_t zi = 4; zi < 7; ++zi) EXPECT_LT(vSpans[zi].fRight, vSpans[zi - 1].fRight) << zi;
  EXPECT_NEAR(vSpans[3].fRight, sp->Get_fStringAdvance(wszMixed.c_str(), 30), 0.01f);
  EXPECT_GT(vSpans[6].fLeft, vSpans[1].fRight);

  // A line read from the right with a number in it: the number stands left of the word before it
  // and reads left to right (its digits one level above the word's).
  const std::wstring wszNumber = L"\u05e9\u05dc\u05d5\u05dd 123";
  ASSERT_TRUE(sp->Get_bCharSpans(wszNumber.c_str(), 30, vSpans));
  ASSERT_EQ(vSpans.size(), 8u);
  for (std::size_t zi = 6; zi < 8; ++zi) EXPECT_GT(vSpans[zi].fLeft, vSpans[zi - 1].fLeft) << zi;
  EXPECT_FALSE(vSpans[5].bRtl);
  EXPECT_LT(vSpans[7].fRight, vSpans[3].fLeft + 0.01f);
  EXPECT_NEAR(vSpans[0].fRight, sp->Get_fStringAdvance(wszNumber.c_str(), 30), 0.01f);

  // A character no face on the machine has (the last private-use point) is told and takes the UI
  // font's missing glyph; the letters around it are still shaped and measured.
  const std::wstring wszLacking = L"\u0e2a\U0010FFFD\u0e27\u0e31";
  const qvShapedLine& lacking = QvTextShaper::Shape(FontFile(), 30, wszLacking.c_str());
  EXPECT_EQ(lacking.nMissing, 1u);
  ASSERT_EQ(lacking.vChars.size(), 4u);
  EXPECT_GT(lacking.vChars[1].fRight, lacking.vChars[1].fLeft) << "the missing glyph takes its room";
  EXPECT_NEAR(lacking.vChars[3].fRight, lacking.fAdvance, 0.01f);
  EXPECT_GT(sp->Get_fStringWidth(wszLacking.c_str(), 30), 20.0f);
}
