// The UI font manager: size rounding, metrics of the DejaVu face under the UI font's name, text
// drawn in both methods and read back, failures through the alert panels, and the hosts that hand
// the text to the layers below.
#include "glui/BGLUI_UIFONTMANAGER.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "basics/QvUtf8.h"
#include "geometry/GGEO_GL.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"

namespace {

// Each test leaves the method as the program starts with it.
class UIFontManagerGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    QvTestPanels::Clear();
  }
  void TearDown() override {
    QvUIFontManager::Get_spUIFontManager()->m_eStandardFont = QV_STANDARDFONT_SANS_UNICODE;
    SetMethod(QV_FONTDRAWING_TEXTURES);
  }
  static void SetMethod(qvFontDrawing e);
  // Lit pixels (red above 128) inside and outside the box.
  void CountLit(int x0, int y0, int x1, int y1, int* pnIn, int* pnOut) const {
    glFinish();
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    *pnIn = *pnOut = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (v[(static_cast<std::size_t>(y) * kWidth + x) * 4] > 128)
          ++((x >= x0 && x <= x1 && y >= y0 && y <= y1) ? *pnIn : *pnOut);
  }
};

}  // namespace

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"

void UIFontManagerGL::SetMethod(qvFontDrawing e) {
  QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"OpenGL.FontDrawing", e);
  QvUIFontManager::Reset_eFontDrawingCache();
}

TEST(UIFontManager, SizesRoundHalfAwayFromZero) {
  const struct {
    float f;
    int n;
  } aCases[] = {{12.5f, 13}, {12.49f, 12}, {12.6f, 13}, {0.0f, 0}, {3.49f, 3}, {-2.5f, -3}, {-2.4f, -2}};
  for (const auto& k : aCases) EXPECT_EQ(QvUIFontManager::Get_nRoundedSize(k.f), k.n) << k.f;
}

TEST_F(UIFontManagerGL, EmptyTextAndTinySizesHaveTheirFixedAnswers) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  EXPECT_EQ(sp->Get_fStringWidth(L"", 12), 1.0f);
  EXPECT_EQ(sp->Get_fStringHeight(L"", 12), 1.0f);
  EXPECT_EQ(sp->Get_fStringAdvance(L"", 12), 1.0f);
  float l = 7, b = 7, r = 7, t = 7;
  EXPECT_FALSE(sp->Get_fStringBBox(L"", 12, l, b, r, t));
  EXPECT_EQ(l, 7.0f);
  // Below 4 points there is no font, and no alert either.
  EXPECT_EQ(sp->Get_fStringWidth(L"Hello", 3.49f), 1.0f);
  EXPECT_EQ(sp->Get_fStringAdvance(L"Hello", 3.49f), 0.0f);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(UIFontManagerGL, MetricsFollowTheFaceAndShareRoundedSizes) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  const float wW = sp->Get_fStringWidth(L"W", 20), wi = sp->Get_fStringWidth(L"i", 20);
  EXPECT_GT(wW, 2 * wi);
  EXPECT_GT(sp->Get_fStringWidth(L"Hello", 24), sp->Get_fStringWidth(L"Hello", 12));
  EXPECT_EQ(sp->Get_fStringWidth(L"Hello", 12.5f), sp->Get_fStringWidth(L"Hello", 12.6f));
  EXPECT_EQ(sp->Get_fStringWidth(L"Hello", 12.5f), sp->Get_fStringWidth(L"Hello", 13.0f));
  const unsigned n = QvUIFontManager::Get_nOpenFonts();
  sp->Get_fStringWidth(L"again", 13.0f);
  EXPECT_EQ(QvUIFontManager::Get_nOpenFonts(), n) << "the same key opens the file once";
  // A capital of DejaVu Sans stands about 0.73 em above the baseline.
  EXPECT_NEAR(sp->Get_fStringHeight(L"H", 100), 73.0f, 2.0f);
  EXPECT_GT(sp->Get_fAscender(20), 0.0f);
  EXPECT_LT(sp->Get_fDescender(20), 0.0f);
  // Non-ASCII text is measured, not dropped.
  EXPECT_GT(sp->Get_fStringWidth(L"\u00e9t\u00e9", 20), sp->Get_fStringWidth(L"t", 20));
}

// The listing names every open font once, by file, rounded size and method, in key order.
TEST_F(UIFontManagerGL, TheFontListingNamesEachOpenFontByFileSizeAndMethod) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  for (const float fSize : {12.4f, 31.0f}) sp->Get_fStringWidth(L"Hello", fSize);  // measured in the pixmap face
  std::ostringstream os;
  QvUIFontManager::Print_FontSizeCounts(os);
  std::istringstream is(os.str());
  std::string szLine;
  std::vector<std::string> vszLines;
  while (std::getline(is, szLine)) vszLines.push_back(szLine);
  const unsigned n = QvUIFontManager::Get_nOpenFonts();
  ASSERT_EQ(vszLines.size(), n + 2u);
  EXPECT_EQ(vszLines[0], "nFonts = " + std::to_string(n));
  EXPECT_EQ(vszLines[1], std::string(28, '-'));
  const std::string szFile = QvUtf8::Encode(QvUIFontFiles::Get_wszFontFileName(sp->m_eStandardFont));
  std::vector<std::string> vszKeys;
  for (unsigned zi = 0; zi < n; ++zi) {
    const std::string szPrefix = std::to_string(zi) + " - ";
    ASSERT_EQ(vszLines[zi + 2].rfind(szPrefix, 0), 0u) << vszLines[zi + 2];
    vszKeys.push_back(vszLines[zi + 2].substr(szPrefix.size()));
  }
  EXPECT_TRUE(std::is_sorted(vszKeys.begin(), vszKeys.end()));
  for (const char* szSize : {"_size_12_Pixmaps", "_size_31_Pixmaps"})
    EXPECT_EQ(std::count(vszKeys.begin(), vszKeys.end(), szFile + szSize), 1) << szSize;
}

// Boxes are kept between frames: each answer is still the box the library gives for that text at
// that size, when the same buffer is rewritten, when sizes alternate and after more texts than the
// keep holds. The truth is a pixmap face opened here on the same file, outside the manager.
TEST_F(UIFontManagerGL, AKeptTextBoxIsTheLibrarysBoxOfThatTextAndSize) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  const std::string szPath = QvUtf8::Encode(QvUIFontManager::Get_wszOSUIFontFileName(sp->m_eStandardFont));
  const auto Truth = [&](const wchar_t* wsz, unsigned nSize) {
    FTPixmapFont font(szPath.c_str());
    EXPECT_EQ(font.Error(), 0);
    EXPECT_TRUE(font.FaceSize(nSize, 72));
    const FTBBox box = font.BBox(wsz, -1, FTPoint(), FTPoint());
    return static_cast<float>(box.Upper().X()) - static_cast<float>(box.Lower().X());
  };
  wchar_t awszBuffer[8] = L"Wide";
  const struct {
    const wchar_t* wszText;
    unsigned nSize;
  } aCases[] = {{L"Wide", 12}, {L"Wide", 24}, {L"ii", 12}, {L"Wide", 12}, {L"ii", 24}};
  for (int iPass = 0; iPass < 2; ++iPass)
    for (const auto& c : aCases) {
      // One buffer written over with each text, as a label's text changes in place.
      std::wcsncpy(awszBuffer, c.wszText, 7);
      EXPECT_FLOAT_EQ(sp->Get_fStringWidth(awszBuffer, static_cast<float>(c.nSize)), Truth(c.wszText, c.nSize))
          << QvUtf8::Encode(c.wszText) << " at " << c.nSize << ", pass " << iPass;
    }
  // Past what is kept, the first text again.
  const float fFirst = sp->Get_fStringWidth(L"Wide", 12);
  for (int i = 0; i < 5000; ++i) sp->Get_fStringWidth(std::to_wstring(i).c_str(), 12);
  EXPECT_FLOAT_EQ(sp->Get_fStringWidth(L"Wide", 12), fFirst);
  EXPECT_FLOAT_EQ(sp->Get_fStringWidth(L"4999", 12), Truth(L"4999", 12));
}

TEST_F(UIFontManagerGL, FittingCutsAtTheEndAndKeepsOneCharacter) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  EXPECT_EQ(sp->Get_szFitStringToWidth(1.0f, L"Wordy", 20), L"W");
  EXPECT_EQ(sp->Get_szFitStringToWidth(100.0f, L"", 20), L"");
  const float w = sp->Get_fStringWidth(L"Wor", 20);
  EXPECT_EQ(sp->Get_szFitStringToWidth(w, L"Wordy", 20), L"Wor");
}

TEST_F(UIFontManagerGL, TextIsDrawnAtItsBaselineInBothMethods) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  for (const qvFontDrawing e : {QV_FONTDRAWING_TEXTURES, QV_FONTDRAWING_PIXMAPS}) {
    SetMethod(e);
    ASSERT_EQ(QvUIFontManager::Get_eFontDrawing(), e) << "the preference chooses the method";
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const double white[3] = {1, 1, 1};
    sp->DrawText_GL(L"HH", 20.0, 30.0, white, 1.0f, 40.0f);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    float l = 0, b = 0, r = 0, t = 0;
    ASSERT_TRUE(sp->Get_fStringBBox(L"HH", 40, l, b, r, t));
    int nIn = 0, nOut = 0;
    CountLit(static_cast<int>(20 + l) - 1, static_cast<int>(30 + b) - 1, static_cast<int>(20 + r) + 1,
             static_cast<int>(30 + t) + 1, &nIn, &nOut);
    EXPECT_GT(nIn, 200) << "method " << e;
    EXPECT_EQ(nOut, 0) << "method " << e;
  }
}

// Textured glyphs draw as the font library's own texture face draws them, pixel for pixel, on every
// texture page; and no page is larger than a few lines of text need (the library's face keeps one
// texture for every glyph of the file: 16384 x 16384 bytes at a title's size).
TEST_F(UIFontManagerGL, TexturedGlyphsOnEveryPageDrawAsTheLibrarysTextureFace) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  SetMethod(QV_FONTDRAWING_TEXTURES);
  constexpr float kSize = 64.0f;
  FTTextureFont reference(QvUtf8::Encode(QvUIFontManager::Get_wszOSUIFontFileName(sp->m_eStandardFont)).c_str());
  ASSERT_EQ(reference.Error(), 0);
  ASSERT_TRUE(reference.FaceSize(static_cast<unsigned>(kSize), 72));
  const auto frame = [&](const std::function<void()>& fnDraw) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    fnDraw();
    glDisable(GL_TEXTURE_2D);
    glFinish();
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  std::set<GLint> setPages;
  int nLargestSide = 0, nLitGlyphs = 0;
  // Latin letters and their accented forms: over five hundred glyphs, more than one page holds.
  for (wchar_t c = 0x21; c < 0x250; ++c) {
    const wchar_t wsz[2] = {c, 0};
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::vector<unsigned char> vOurs = frame([&] { sp->DrawText_GL(wsz, 10.0, 30.0, 1, 1, 1, 1, kSize); });
    GLint nPage = 0, nW = 0, nH = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nPage);
    if (nPage != 0) {
      setPages.insert(nPage);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &nW);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &nH);
      nLargestSide = std::max({nLargestSide, static_cast<int>(nW), static_cast<int>(nH)});
    }
    const std::vector<unsigned char> vLibrary = frame([&] {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTranslatef(10.0f, 30.0f, 0.0f);
      glColor4f(1, 1, 1, 1);
      reference.Render(wsz);
      glTranslatef(-10.0f, -30.0f, 0.0f);
    });
    int nWorst = 0, nLit = 0;
    for (std::size_t zi = 0; zi < vOurs.size(); zi += 4) {
      nWorst = std::max(nWorst, std::abs(static_cast<int>(vOurs[zi]) - static_cast<int>(vLibrary[zi])));
      nLit += vLibrary[zi] > 128;
    }
    EXPECT_LE(nWorst, 1) << "glyph U+" << std::hex << static_cast<int>(c);
    nLitGlyphs += nLit > 0;
  }
  EXPECT_GT(nLitGlyphs, 500);
  EXPECT_GT(setPages.size(), 1u);
  EXPECT_LE(nLargestSide, 2048);
}

// A text whose glyphs open a new page, drawn at a fractional pen as a centred text is: its first
// frame is the frames' after it (the first once drew blurred, the view's next frame sharp).
TEST_F(UIFontManagerGL, AFirstTextOnANewPageDrawsAsItDrawsAgain) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  SetMethod(QV_FONTDRAWING_TEXTURES);
  const auto frame = [&] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    sp->DrawText_GL(L"120", 10.45, 30.3, 1, 1, 1, 1, 37.0f);
    glDisable(GL_TEXTURE_2D);
    glFinish();
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  glBindTexture(GL_TEXTURE_2D, 0);
  const std::vector<unsigned char> vFirst = frame();
  const std::vector<unsigned char> vSecond = frame();
  int nLit = 0, nDiffer = 0;
  for (std::size_t zi = 0; zi < vFirst.size(); zi += 4) {
    nLit += vSecond[zi] > 128;
    nDiffer += vFirst[zi] != vSecond[zi];
  }
  EXPECT_GT(nLit, 50);
  EXPECT_EQ(nDiffer, 0);
}

TEST_F(UIFontManagerGL, AnEmptyTextDrawsNothing) {
  QvUIFontManager::Get_spUIFontManager()->DrawText_GL(L"", 20.0, 30.0, 1, 1, 1, 1, 40.0f);
  int nIn = 0, nOut = 0;
  CountLit(0, 0, 0, 0, &nIn, &nOut);
  EXPECT_EQ(nIn + nOut, 0);
}

TEST_F(UIFontManagerGL, AMissingFontFileIsToldOnceAndMeasuresAsNoFont) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  const std::wstring wszFolder = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  // A folder of its own each run: the manager remembers the paths it has told.
  static int s_nRun = 0;
  const std::wstring wszMissing =
      QvUtf8::Decode(QvTestScratchPath("no-fonts-here-" + std::to_string(++s_nRun)).string());
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszMissing);
  // Measured every frame, in both methods and several sizes: the file's failure is told once.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sp->Get_fStringWidth(L"Hello", 17), 1.0f);
    EXPECT_EQ(sp->Get_fStringAdvance(L"Hello", 19), 0.0f);
    sp->DrawText_GL(L"Hello", 10, 10, 1, 1, 1, 1, 17);
  }
  SetMethod(QV_FONTDRAWING_PIXMAPS);
  EXPECT_EQ(sp->Get_fStringHeight(L"Hello", 23), 1.0f);
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszFolder);
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0], L"Font " + wszMissing + L"/if_lucida_sans_unicode.ttf failed to open.");
  EXPECT_GT(sp->Get_fStringWidth(L"Hello", 17), 1.0f) << "the resources folder found again, the font opens";
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

TEST_F(UIFontManagerGL, AFontUnderANonAsciiFolderOpens) {
  // A resources folder under a user's home such as /home/Müller: the path goes to FTGL in UTF-8.
  const std::filesystem::path folder = QvTestScratchPath("fonts-M\u00fcller-\u00e9t\u00e9");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "if_lucida_sans_regular.ttf",
                             std::filesystem::copy_options::overwrite_existing);
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  const std::wstring wszFolder = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(folder.string()));
  sp->m_eStandardFont = QV_STANDARDFONT_SANS_REGULAR;
  // A size no other test asks for, so the cache has no font of this key yet.
  EXPECT_GT(sp->Get_fStringWidth(L"Hello", 37), 30.0f);
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszFolder);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  std::filesystem::remove_all(folder);
}

TEST_F(UIFontManagerGL, TheHostsMeasureAndDrawWithTheManager) {
  // The music layer's font choice made before the hosts survives their installation.
  QvStandardFontHost::Get().Set_eStandardFont(QV_STANDARDFONT_SANS_REGULAR);
  QvUIObject::InstallHosts();
  QvUIObject::InstallHosts();
  QvStandardFontHost& kMusic = QvStandardFontHost::Get();
  EXPECT_EQ(kMusic.Get_eStandardFont(), QV_STANDARDFONT_SANS_REGULAR);
  EXPECT_EQ(QvUIFontManager::Get_spUIFontManager()->m_eStandardFont, QV_STANDARDFONT_SANS_REGULAR);
  {
    // The notation's guard sets the manager's font and puts it back.
    const QvFontSelection guard(QV_STANDARDFONT_MUSIC);
    EXPECT_EQ(QvUIFontManager::Get_spUIFontManager()->m_eStandardFont, QV_STANDARDFONT_MUSIC);
  }
  EXPECT_EQ(QvUIFontManager::Get_spUIFontManager()->m_eStandardFont, QV_STANDARDFONT_SANS_REGULAR);
  EXPECT_GT(kMusic.Get_fStringWidth(L"Cmaj7", 11), 20.0f) << "chord names are measured";
  EXPECT_EQ(kMusic.Get_fStringWidth(L"Cmaj7", 11),
            QvUIFontManager::Get_spUIFontManager()->Get_fStringWidth(L"Cmaj7", 11));
  EXPECT_EQ(kMusic.Get_fStringHeight(L"Cmaj7", 11),
            QvUIFontManager::Get_spUIFontManager()->Get_fStringHeight(L"Cmaj7", 11));
  // The descent the page's tables keep their texts' feet in: the face's descender, as a depth.
  EXPECT_EQ(kMusic.Get_fDescent(11), -QvUIFontManager::Get_spUIFontManager()->Get_fDescender(11));
  EXPECT_GT(kMusic.Get_fDescent(11), 0.0f);
  const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  EXPECT_EQ(spHost->Get_fStringWidth(L"Quirabelle", 11), sp->Get_fStringWidth(L"Quirabelle", 11));
  EXPECT_EQ(spHost->Get_fStringHeight(L"Quirabelle", 11), sp->Get_fStringHeight(L"Quirabelle", 11));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  QvGeoGL::Draw_TextRect(L"HH", QV_TEXTALIGN_LEFT, 10, 10, 120, 60, 1, 1, 1, 1, nullptr, 30);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  int nIn = 0, nOut = 0;
  CountLit(10, 10, 120, 60, &nIn, &nOut);
  EXPECT_GT(nIn, 100);
  EXPECT_EQ(nOut, 0);
  // The music layer's text is drawn too.
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const float afWhite[4] = {1, 1, 1, 1};
  kMusic.DrawText_GL(L"HH", 20, 30, afWhite, 30);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  CountLit(15, 25, 80, 70, &nIn, &nOut);
  EXPECT_GT(nIn, 100);
  EXPECT_EQ(nOut, 0);
}

// Faces opened ahead on their own thread are the manager's faces: one per size and method, the
// file's metrics (a face opened here on the same file, outside the manager, is the truth), text
// drawn with them lights its box, and a face asked for at once, while the thread may still be
// opening, is found open. A file that is not there opens nothing ahead and is told once, when a
// text first asks for it, as without the thread.
TEST_F(UIFontManagerGL, FacesOpenedAheadAreTheFilesFacesEachOpenedOnce) {
  const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
  const std::string szPath = QvUtf8::Encode(QvUIFontManager::Get_wszOSUIFontFileName(QV_STANDARDFONT_SANS_UNICODE));
  // Sizes no other test asks for.
  const unsigned nBefore = QvUIFontManager::Get_nOpenFonts();
  QvUIFontManager::OpenFacesAhead(QV_STANDARDFONT_SANS_UNICODE, {41.0f, 46.6f});
  FTFont* pPixmaps = sp->Get_pPixmapFont(41);
  ASSERT_NE(pPixmaps, nullptr);
  EXPECT_EQ(QvUIFontManager::Get_nOpenFonts(), nBefore + 4) << "two sizes, both ways";
  QvUIFontManager::OpenFacesAhead(QV_STANDARDFONT_SANS_UNICODE, {41.0f, 47.0f});
  FTFont* pTextures = sp->Get_pTextureFont(47);
  ASSERT_NE(pTextures, nullptr);
  EXPECT_EQ(QvUIFontManager::Get_nOpenFonts(), nBefore + 4) << "what is open is not opened again";
  for (const unsigned nSize : {41u, 47u}) {
    FTPixmapFont truth(szPath.c_str());
    ASSERT_TRUE(truth.FaceSize(nSize, 72));
    FTFont* p = nSize == 41 ? pPixmaps : pTextures;
    EXPECT_FLOAT_EQ(p->Advance(L"Hello"), truth.Advance(L"Hello")) << nSize;
    EXPECT_FLOAT_EQ(p->Ascender(), truth.Ascender()) << nSize;
  }
  SetMethod(QV_FONTDRAWING_TEXTURES);
  glClear(GL_COLOR_BUFFER_BIT);
  const double white[3] = {1, 1, 1};
  sp->DrawText_GL(L"HH", 10.0, 40.0, white, 1.0f, 47.0f);
  glDisable(GL_TEXTURE_2D);
  float l = 0, b = 0, r = 0, t = 0;
  ASSERT_TRUE(sp->Get_fStringBBox(L"HH", 47, l, b, r, t));
  int nIn = 0, nOut = 0;
  CountLit(static_cast<int>(10 + l) - 1, static_cast<int>(40 + b) - 1, static_cast<int>(10 + r) + 1,
           static_cast<int>(40 + t) + 1, &nIn, &nOut);
  EXPECT_GT(nIn, 200);
  EXPECT_EQ(nOut, 0);

  const std::wstring wszFolder = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  const std::wstring wszMissing = QvUtf8::Decode(QvTestScratchPath("no-fonts-ahead").string());
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszMissing);
  QvUIFontManager::OpenFacesAhead(QV_STANDARDFONT_SANS_UNICODE, {53.0f});
  EXPECT_EQ(sp->Get_fStringWidth(L"Hello", 53), 1.0f);
  EXPECT_EQ(sp->Get_fStringWidth(L"Hello", 53), 1.0f);
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszFolder);
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0], L"Font " + wszMissing + L"/if_lucida_sans_unicode.ttf failed to open.");
}
