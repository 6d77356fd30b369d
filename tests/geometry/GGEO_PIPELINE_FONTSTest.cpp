// The GL pipeline's font table: loading from the resources folder, selecting, the text interface
// drawn and read back, deleting, the glyph fonts' own rules and the converter's panels and alerts.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/QvGLFont.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvTXF.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestScratch.h"
#include "support/QvTestPanels.h"

namespace {

// The font table and the converter's state are static in QvPipelineGL. Each test therefore starts
// with a full load and ends with a delete, and a test that needs another state sets it up itself.
class PipelineFontsGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    // Text positions can then be compared directly with the pixels that CountLit reads back.
    UsePixelProjection(true);
    QvTestPanels::Clear();
    QvPipelineGL::LoadGLFonts();
  }
  void TearDown() override {
    QvPipelineGL::DeleteGLFonts();
    // The converter's font lives on until another is loaded: a BMP load whose panel is cancelled
    // drops it, so the next test starts with none.
    QvTestPanels::Clear();
    // The Clear before it drops any answer a test left unused, so this panel counts as cancelled.
    // The Clear after it removes the record of this panel, which the next test would otherwise
    // count as its own.
    QvPipelineGL::Test_TempTXF(4);
    QvTestPanels::Clear();
  }
  // Lit pixels (red above 128) in the box, and elsewhere.
  void CountLit(int x0, int y0, int x1, int y1, int* pnIn, int* pnOut) const {
    // Drawing has to be complete before the pixels are read.
    glFinish();
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    *pnIn = *pnOut = 0;
    // glReadPixels returns the bottom row first, so y grows upwards here. Each pixel takes four
    // bytes and the first is red. The box includes its edges, and each lit pixel is counted either
    // inside or outside.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (v[(static_cast<std::size_t>(y) * kWidth + x) * 4] > 128)
          ++((x >= x0 && x <= x1 && y >= y0 && y <= y1) ? *pnIn : *pnOut);
  }
};

// The prefix keeps this suite's files apart from others in the scratch folder.
std::string TempPath(const char* szName) {
  return QvTestScratchPath(std::string("fonts_") + szName).string();
}

}  // namespace

TEST_F(PipelineFontsGL, SelectingAfterLoadingAndDeleting) {
  EXPECT_TRUE(QvPipelineGL::SelectGLFont(RX_GLFONT_HELVETICA_10));
  EXPECT_EQ(QvPipelineGL::Get_pGLFontRenderer()->m_pFont, fntGetBitmapFont(2));
  // The first two flags count up from slot 7: b0 adds 1 and b1 adds 2, so both together give 10.
  // b2 overrides them and gives 11 whatever the others say.
  const struct {
    bool b0, b1, b2;
    int eSlot;
  } aCases[] = {{false, false, false, 7}, {true, false, false, 8}, {false, true, false, 9},
                {true, true, false, 10},  {false, false, true, 11}, {true, true, true, 11}};
  for (const auto& k : aCases) {
    ASSERT_TRUE(QvPipelineGL::SelectGLFontTexture(k.b0, k.b1, k.b2));
    EXPECT_EQ(QvPipelineGL::Get_pGLFontRenderer()->m_pFont, QvPipelineGL::m_pGLFont[k.eSlot]) << k.eSlot;
  }
  // An empty slot leaves the current font.
  QvPipelineGL::Test_TempTXF(6);
  EXPECT_EQ(QvPipelineGL::m_pGLFont[RX_GLFONT_ICONS_TEST_4], nullptr) << "no converter font";
  EXPECT_FALSE(QvPipelineGL::SelectGLFont(RX_GLFONT_ICONS_TEST_4));
  EXPECT_EQ(QvPipelineGL::Get_pGLFontRenderer()->m_pFont, QvPipelineGL::m_pGLFont[11]);
  QvPipelineGL::glStart2f(3.5, 7.25);
  EXPECT_EQ(QvPipelineGL::Get_pGLFontRenderer()->m_fPos[0], 3.5f);
  EXPECT_EQ(QvPipelineGL::Get_pGLFontRenderer()->m_fPos[1], 7.25f);
  QvPipelineGL::DeleteGLFonts();
  // Fails although the table still points at this built-in font, as the last check shows: a filled
  // slot is not enough after the delete.
  EXPECT_FALSE(QvPipelineGL::SelectGLFont(RX_GLFONT_HELVETICA_10));
  EXPECT_FALSE(QvPipelineGL::SelectGLFont(RX_GLFONT_HELVETICA));
  EXPECT_EQ(QvPipelineGL::m_pGLFont[2], fntGetBitmapFont(2)) << "the built-in fonts stay";
}

TEST_F(PipelineFontsGL, TheTextFacesAreLoadedFromTheResources) {
  // This relies on the order of the font constants: the faces up to RX_GLFONT_COURIER have letters
  // and are probed with 'A', those after it with '!'.
  for (int i = RX_GLFONT_HELVETICA; i < RX_GLFONT_COUNT; ++i) {
    const QvGLFont* p = QvPipelineGL::m_pGLFont[i];
    ASSERT_NE(p, nullptr) << i;
    EXPECT_TRUE(p->HasGlyph(i <= RX_GLFONT_COURIER ? 'A' : '!')) << i;
    EXPECT_FALSE(p->HasGlyph(' ')) << i << ": a space is a blank half em";
  }
}

TEST_F(PipelineFontsGL, TheTextFacesLoadFromAFolderWithANonAsciiName) {
  // A resources folder under a home such as /home/Müller: the paths reach the reader in UTF-8.
  const std::filesystem::path folder = QvTestScratchPath("fonts-M\u00fcller");
  std::filesystem::create_directories(folder);
  // Kept so that the folder can be put back. It is a setting of the whole program, and later tests
  // load their fonts from it.
  const std::wstring wszResources = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  const std::filesystem::path from = QvUtf8::Encode(wszResources);
  // Only these two faces are copied, so only their two slots are checked after the load.
  for (const char* sz : {"if_helvetica.txf", "if_courier.txf"})
    std::filesystem::copy_file(from / sz, folder / sz, std::filesystem::copy_options::overwrite_existing);
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(folder.string()));
  QvPipelineGL::LoadGLFonts();
  // Restored before the first ASSERT, which would leave the test on failure and keep the folder
  // redirected for the tests that follow.
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszResources);
  std::filesystem::remove_all(folder);
  ASSERT_NE(QvPipelineGL::m_pGLFont[RX_GLFONT_HELVETICA], nullptr);
  EXPECT_TRUE(QvPipelineGL::m_pGLFont[RX_GLFONT_HELVETICA]->HasGlyph('A'));
  EXPECT_TRUE(QvPipelineGL::m_pGLFont[RX_GLFONT_COURIER]->HasGlyph('A'));
}

// The main view reads the texture fonts after its first frame: until then their slots are empty and
// a bitmap font works; a bitmap font chosen meanwhile stays the current one, while a texture font
// current at a second reading gives way to the new Helvetica (the one it pointed at is gone).
TEST_F(PipelineFontsGL, TheBitmapFontsFirstThenTheTextureFonts) {
  // The fixture has already loaded everything; the delete brings back the state before a first
  // frame.
  QvPipelineGL::DeleteGLFonts();
  EXPECT_FALSE(QvPipelineGL::LoadGLTextureFonts());  // no renderer to read them for
  ASSERT_TRUE(QvPipelineGL::LoadGLBitmapFonts());
  EXPECT_EQ(QvPipelineGL::Get_pGLFont(RX_GLFONT_HELVETICA), nullptr);
  EXPECT_FALSE(QvPipelineGL::SelectGLFont(RX_GLFONT_COURIER));
  ASSERT_TRUE(QvPipelineGL::SelectGLFont(RX_GLFONT_HELVETICA_10));
  ASSERT_TRUE(QvPipelineGL::LoadGLTextureFonts());
  // The bitmap font selected before the texture fonts arrived is still current, so loading them
  // does not switch the text under the user.
  EXPECT_EQ(QvPipelineGL::Get_pGLFontRenderer()->m_pFont, QvPipelineGL::Get_pGLFont(RX_GLFONT_HELVETICA_10));
  ASSERT_NE(QvPipelineGL::Get_pGLFont(RX_GLFONT_COURIER), nullptr);
  EXPECT_TRUE(QvPipelineGL::Get_pGLFont(RX_GLFONT_COURIER)->HasGlyph('A'));
  ASSERT_TRUE(QvPipelineGL::SelectGLFont(RX_GLFONT_COURIER));
  // The second load replaces the Courier object that is current. The renderer must not keep the
  // old pointer, so it moves to the new Helvetica.
  ASSERT_TRUE(QvPipelineGL::LoadGLTextureFonts());
  EXPECT_EQ(QvPipelineGL::Get_pGLFontRenderer()->m_pFont, QvPipelineGL::Get_pGLFont(RX_GLFONT_HELVETICA));
}

TEST_F(PipelineFontsGL, TheTextInterfaceDrawsWithTheCurrentFont) {
  // One texture font and one bitmap font go through the same calls, so both kinds must honour the
  // shared interface.
  for (const int eFont : {RX_GLFONT_HELVETICA, RX_GLFONT_HELVETICA_18}) {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    ASSERT_TRUE(QvPipelineGL::SelectGLFont(eFont));
    // Set after the selection and before the drawing. The box below allows 32 pixels above the
    // start line for these 30 points.
    QvPipelineGL::glSetFontPointSize(30);
    QvPipelineGL::glFontBegin();
    QvPipelineGL::glStart2f(20, 40);
    QvPipelineGL::glPutS("H H");
    QvPipelineGL::glFontEnd();
    // Blending and texturing are switched off again so that they do not carry over into the next
    // round's drawing.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    // The pen started at x = 20, so this is the width the text claims to have used, including the
    // space.
    const float fAdvanced = QvPipelineGL::Get_pGLFontRenderer()->m_fPos[0] - 20;
    int nIn = 0, nOut = 0;
    // The box follows the reported advance, with 2 pixels to spare on either side and 6 below the
    // start line. Lit pixels outside it mean that the drawing and the pen disagree.
    CountLit(18, 34, static_cast<int>(20 + fAdvanced) + 2, 40 + 32, &nIn, &nOut);
    EXPECT_GT(nIn, 60) << eFont;
    EXPECT_EQ(nOut, 0) << eFont;
    EXPECT_GT(fAdvanced, 20.0f) << eFont;
  }
}

TEST_F(PipelineFontsGL, TextureGlyphsAdvanceAndFallBackToTheOtherCase) {
  auto* p = dynamic_cast<QvGLFontTexture*>(QvPipelineGL::m_pGLFont[RX_GLFONT_HELVETICA]);
  ASSERT_NE(p, nullptr);
  float pos[3] = {0, 0, 0};
  // The face has no glyph for a space, yet the pen moves by half the size: 20 gives 10.
  EXPECT_FLOAT_EQ(p->LowPutch(pos, 20, 0, ' '), 10.0f);
  EXPECT_FLOAT_EQ(pos[0], 10.0f);
  // Without 'q' the font draws 'Q'; without either it skips.
  QvGLFontTexture k(nullptr, nullptr, GL_NEAREST, GL_NEAREST);
  k.SetGlyph('Q', 0.5f, 0, 1, 0, 1, 0, 0.5f, 0, 1);
  k.SetFixedPitch(0);
  float q[3] = {0, 0, 0};
  // The advance is the glyph's own width of 0.5 plus 0.1, times the size: 0.6 * 10 = 6. It is the
  // width of 'Q', reached through the missing 'q'.
  EXPECT_FLOAT_EQ(k.LowPutch(q, 10, 0, 'q'), (0.1f + 0.5f) * 10);
  EXPECT_FLOAT_EQ(k.LowPutch(q, 10, 0, 'z'), 0.0f);
}

TEST_F(PipelineFontsGL, BitmapFontsByIndexAndTheirPen) {
  // An index outside the built-in fonts, above or below, gives null and not a neighbouring font.
  EXPECT_EQ(fntGetBitmapFont(7), nullptr);
  EXPECT_EQ(fntGetBitmapFont(-1), nullptr);
  auto* p = dynamic_cast<QvGLFontBitmap*>(fntGetBitmapFont(0));
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->HasGlyph('\0'));
  EXPECT_EQ(p->Get_nGlyphWidth('A'), 8) << "fixed 8 x 13";
  EXPECT_EQ(dynamic_cast<QvGLFontBitmap*>(fntGetBitmapFont(1))->Get_nGlyphWidth('m'), 9);
  float pos[3] = {5, 50, 0};
  p->Begin();
  // The size passed is 0 and the pen still moves by the font's own pixels. 'A' advances 8, the
  // newline returns x to 5 and lowers y by 13, and 'B' advances 8 again, which ends at (13, 37).
  p->Puts(pos, 0, 0, "A\nB", nullptr);
  p->End();
  EXPECT_EQ(pos[0], 5.0f + 8.0f);
  EXPECT_EQ(pos[1], 50.0f - 13.0f);
  float q[3] = {5, 50, 0};
  // A newline sent as a single character follows the same rule as inside a string: x returns to
  // its start and y goes from 50 to 37.
  p->Putch(q, 0, 0, '\n');
  EXPECT_EQ(q[0], 5.0f);
  EXPECT_EQ(q[1], 37.0f);
}

TEST_F(PipelineFontsGL, AFontMapThatIsNotAPowerOfTwoIsReportedAndLeftOut) {
  const unsigned char kMagic[4] = {0xFF, 't', 'x', 'f'};
  QvTXF k;
  // The width of 100 is not a power of two while the height of 64 is, so one wrong side is enough
  // for the refusal.
  k.Init(kMagic, 0, 100, 64, 10, 0, 1);
  k.m_vGlyphs[0] = {65, 10, 10, 0, 0, 10, 0, 0, 0};
  const std::string szPath = TempPath("npot.txf");
  ASSERT_TRUE(k.Save(szPath.c_str()));
  QvGLFontTexture font(szPath.c_str(), nullptr, GL_NEAREST, GL_LINEAR);
  EXPECT_NE(std::strstr(ulGetError(), "TXFloader: TXF Map is not a power-of-two in size!"), nullptr);
  // No texture is made, but the glyph table read from the file is kept. A font can therefore
  // report glyphs and still have no texture name.
  EXPECT_EQ(font.Get_nTexName(), 0u);
  EXPECT_TRUE(font.HasGlyph('A')) << "the glyphs stay";
  // The capital extension is not recognised: the message speaks of the format, not of a file that
  // failed to open as for the next path. Each message is checked before the next constructor can
  // replace it.
  QvGLFontTexture fontCaps("/tmp/whatever.TXF", nullptr, GL_NEAREST, GL_LINEAR);
  EXPECT_NE(std::strstr(ulGetError(), "Unrecognised file format"), nullptr);
  QvGLFontTexture fontMissing("/nonexistent/x.txf", nullptr, GL_NEAREST, GL_LINEAR);
  EXPECT_NE(std::strstr(ulGetError(), "fntLoadTXF: Failed to open '/nonexistent/x.txf' for reading."), nullptr);
  EXPECT_FALSE(fontMissing.HasGlyph('A'));
  std::remove(szPath.c_str());
}

TEST_F(PipelineFontsGL, TheConverterAsksForFilesAndTellsItsFailures) {
  // A cancelled panel does nothing further.
  QvTestPanels::CancelFilePanel();
  QvPipelineGL::Test_TempTXF(4);
  EXPECT_EQ(QvPipelineGL::Get_pTempTXF(), nullptr);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // Exactly one panel was opened, so a cancel does not ask again.
  ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);

  // A failure is told once, naming the file and the reason (here in the tool's own words: this test
  // reads pictures without the picture reader, which speaks for itself).
  const std::string szBadXim = TempPath("bad.xim"), szBadTxf = TempPath("bad.txf");
  // Both files hold the same useless bytes. Only the extension differs, to suit the kind that is
  // asked to read them.
  for (const std::string& szBad : {szBadXim, szBadTxf})
    std::ofstream(szBad, std::ios::binary) << "BM this is no image and no font";
  const std::wstring wszGone = L"/nonexistent/sheet_4.bmp";
  // Widens byte by byte, which is correct for ASCII paths only.
  const auto Wide = [](const std::string& sz) { return std::wstring(sz.begin(), sz.end()); };
  const auto Name = [](const std::string& sz) { return std::filesystem::path(sz).filename().wstring(); };
  // The kind decides both the reader and the noun in the message: 4, 7 and 2 speak of a picture, 3
  // of an image and 0 of a font. A missing file and a damaged one give different reasons.
  const struct {
    int eKind;
    std::wstring wszPath;
    std::wstring wszMessage;
  } aCases[] = {
      {4, wszGone, L"The picture \"sheet_4.bmp\" cannot be read: the file does not exist."},
      {7, wszGone, L"The picture \"sheet_4.bmp\" cannot be read: the file does not exist."},
      {2, wszGone, L"The picture \"sheet_4.bmp\" cannot be read: the file does not exist."},
      {3, wszGone, L"The image \"sheet_4.bmp\" cannot be read: the file does not exist."},
      {0, wszGone, L"The font \"sheet_4.bmp\" cannot be read: the file does not exist."},
      {3, Wide(szBadXim), L"The image \"" + Name(szBadXim) + L"\" cannot be read: the file is damaged or cut short."},
      {0, Wide(szBadTxf), L"The font \"" + Name(szBadTxf) + L"\" cannot be read: the file is damaged or not a TXF font."}};
  for (const auto& k : aCases) {
    // Removes the previous case's message. The comparison with a list of one then also proves that
    // the failure is told exactly once.
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(k.wszPath);
    QvPipelineGL::Test_TempTXF(k.eKind);
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{k.wszMessage}) << k.eKind;
  }
  for (const std::string& szBad : {szBadXim, szBadTxf}) std::remove(szBad.c_str());

  // A font read by the converter becomes the test slot's font, and saves back equal.
  const unsigned char kMagic[4] = {0xFF, 't', 'x', 'f'};
  QvTXF font;
  font.Init(kMagic, 0, 16, 16, 8, 0, 1);
  // The only glyph has code 33, which is '!', the character looked up in the test slot below.
  font.m_vGlyphs[0] = {33, 8, 8, 0, 0, 8, 0, 0, 0};
  const std::string szIn = TempPath("in.txf"), szOut = TempPath("out.txf");
  ASSERT_TRUE(font.Save(szIn.c_str()));
  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(std::wstring(szIn.begin(), szIn.end()));
  QvPipelineGL::Test_TempTXF(0);
  ASSERT_NE(QvPipelineGL::Get_pTempTXF(), nullptr);
  // Reading the font with kind 0 only fills the converter; this second step hands it to the test
  // slot.
  QvPipelineGL::Test_TempTXF(6);
  ASSERT_NE(QvPipelineGL::m_pGLFont[RX_GLFONT_ICONS_TEST_4], nullptr);
  EXPECT_TRUE(QvPipelineGL::m_pGLFont[RX_GLFONT_ICONS_TEST_4]->HasGlyph('!'));
  QvTestPanels::AnswerFilePanel(std::wstring(szOut.begin(), szOut.end()));
  QvPipelineGL::Test_TempTXF(1);
  QvTXF back;
  // Loaded into a fresh object, so the comparison covers what was really written to the file and
  // not the font still in memory.
  ASSERT_TRUE(back.Load(szOut.c_str()));
  EXPECT_TRUE(back == font);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  std::remove(szIn.c_str());
  std::remove(szOut.c_str());
}

TEST_F(PipelineFontsGL, AnImageReadByTheConverterIsWrittenBack) {
  QvGLTexture k;
  // ASSERT is used for the steps the rest depends on: without this texture there is nothing to
  // write, and without the file nothing for the converter to read.
  ASSERT_TRUE(k.InitTex(L"x", true, 16, 16, 4, QV_TEXFUNCTION_MODULATE, false, true, false, 0, 1.0f));
  const std::string szXim = TempPath("again.xim");
  ASSERT_TRUE(k.Write_XIM(std::wstring(szXim.begin(), szXim.end()).c_str()));
  QvTestPanels::AnswerFilePanel(std::wstring(szXim.begin(), szXim.end()));
  QvPipelineGL::Test_TempTXF(3);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // Tested before it is dereferenced below. The width of 16 then shows that the converter holds
  // the image from the file.
  ASSERT_TRUE(QvPipelineGL::m_spTemspGLTexture);
  EXPECT_EQ(QvPipelineGL::m_spTemspGLTexture->Get_nNx(), 16u);
  std::remove(szXim.c_str());
}
