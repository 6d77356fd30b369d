// Text cells drawn into a headless frame with a stand-in font whose glyphs are solid boxes half
// the size wide: a line lands by the alignment inside the cell's fitted box, a block of lines
// stacks from the top, the tempo is a quarter note five sizes high before the number, and the
// pick pass draws no text; a light text lies on a near-black halo a few pixels wide; a typed line
// laid out shaped has its caret and selection where its letters lie, right-to-left runs included.
#include "GGENERIC_SLIDE_DRAW_CELLFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "basics/QvScopedValue.h"
#include "basics/QvTextEditModel.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/QvKeptPicture.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

namespace {

struct qvDrawnText {
  std::wstring wszText;
  float x, y, fSize;
  qvStandardFont eFont;
};

// Each glyph a box 0.5 x size wide and one size high from the pen, in the colour. The texts drawn
// near black (a light text's halo) are kept apart from the others.
struct BoxFont : QvStandardFontHost {
  qvStandardFont eFont = QV_STANDARDFONT_SANS_REGULAR;
  std::vector<qvDrawnText> vDrawn, vHalo;
  qvStandardFont Get_eStandardFont() override { return eFont; }
  void Set_eStandardFont(qvStandardFont e) override { eFont = e; }
  float Get_fStringWidth(const std::wstring& wsz, float fSize) override { return 0.5f * fSize * static_cast<float>(wsz.size()); }
  void DrawText_GL(const std::wstring& wsz, float x, float y, const float c[4], float fSize) override {
    (c[0] == 0.0f && c[1] == 0.0f && c[2] < 0.1f ? vHalo : vDrawn).push_back({wsz, x, y, fSize, eFont});
    QvUniDrawer::SolidQuad(x, y, x + Get_fStringWidth(wsz, fSize), y + fSize, c[0], c[1], c[2], c[3]);
  }
};

// The same font telling its glyphs' box, as the program's does: a light text's halo may then be kept.
struct BoxedFont : BoxFont {
  bool Get_fStringBox(const std::wstring& wsz, float fSize, float afBox[4]) override {
    afBox[0] = 0.0f, afBox[1] = 0.0f, afBox[2] = Get_fStringWidth(wsz, fSize), afBox[3] = fSize;
    return true;
  }
};

// The texts the drawing kit's rectangles hand on (symbols and signatures), with their sizes.
struct RecordingDrawHost : QvGeoDrawHost {
  std::vector<qvDrawnText> vDrawn;
  float Get_fStringWidth(const std::wstring& wsz, float fSize) override { return 0.5f * fSize * static_cast<float>(wsz.size()); }
  float Get_fStringHeight(const std::wstring&, float fSize) override { return fSize; }
  void DrawText_GL(const std::wstring& wsz, double x, double y, const double*, float, float fSize) override {
    vDrawn.push_back({wsz, static_cast<float>(x), static_cast<float>(y), fSize, QvStandardFontHost::Get().Get_eStandardFont()});
  }
};

class QvTextDrawTest : public QvCellDrawTest {
protected:
  void SetUp() override {
    QvCellDrawTest::SetUp();
    m_spFont = boost::make_shared<BoxFont>();
    m_font.emplace(m_spFont);
    m_spKit = boost::make_shared<RecordingDrawHost>();
    m_kit.emplace(m_spKit);
    m_spCell = NewCell(QV_SLIDECELL_TEXT);
    Fill(*m_spCell, 1.0, 1.0, 1.0, 1.0);
    m_spCell->m_eTextSize = QV_TEXTSIZE_16;
    m_spCell->tx0 = 0.4, m_spCell->ty0 = 0.4, m_spCell->tx1 = 0.6, m_spCell->ty1 = 0.6;
  }
  // The cell's box on a frame of 128 x 128 for a page of that scale, drawn through the page layout.
  void Draw(float fScale = 128.0f) {
    glClear(GL_COLOR_BUFFER_BIT);
    m_spFont->vDrawn.clear();
    m_spFont->vHalo.clear();
    m_spKit->vDrawn.clear();
    m_afBox = {static_cast<float>(m_spCell->tx0 * 128.0), static_cast<float>(m_spCell->ty0 * 128.0),
               static_cast<float>(m_spCell->tx1 * 128.0), static_cast<float>(m_spCell->ty1 * 128.0)};
    EXPECT_TRUE(m_spSlide->DrawSlideCell_GL(m_afBox[0], m_afBox[1], m_afBox[2], m_afBox[3], QV_INSTRUMENT_KEYBOARD, true,
                                            QV_SLIDECELL_TEXT, fScale, m_spCell));
    glFinish();
  }
  // The lit columns and rows of the frame (the white text's; its dark halo is not lit).
  std::array<int, 4> LitBounds() const {
    std::array<int, 4> a = {999, 999, -1, -1};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Pixel(x, y)[0] > 128) a = {std::min(a[0], x), std::min(a[1], y), std::max(a[2], x), std::max(a[3], y)};
    return a;
  }
  boost::shared_ptr<BoxFont> m_spFont;
  std::optional<QvScopedHost<QvStandardFontHost>> m_font;
  boost::shared_ptr<RecordingDrawHost> m_spKit;
  std::optional<QvScopedHost<QvGeoDrawHost>> m_kit;
  boost::shared_ptr<QvSlideCell> m_spCell;
  std::array<float, 4> m_afBox{};
};

TEST_F(QvTextDrawTest, ALineLandsByItsAlignmentInsideTheFittedBox) {
  m_spCell->Set_wszText(L"Title");
  const float s = m_spCell->Get_fTextSize_ForScreen(128.0f), w = 2.5f * s;
  const struct {
    qvTextAlign eAlign;
    float (*pfnX)(const std::array<float, 4>&, float);
  } aCases[] = {
      {QV_TEXTALIGN_LEFT, [](const std::array<float, 4>& b, float) { return b[0] + 3.0f; }},
      {QV_TEXTALIGN_CENTERED, [](const std::array<float, 4>& b, float fw) { return 0.5f * (b[0] + b[2]) - 0.5f * fw; }},
      {QV_TEXTALIGN_RIGHT, [](const std::array<float, 4>& b, float fw) { return b[2] - 1.0f - fw; }},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.eAlign);
    m_spCell->m_eTextAlign = c.eAlign;
    Draw();
    ASSERT_EQ(m_spFont->vDrawn.size(), 1u);
    EXPECT_EQ(m_spFont->vDrawn[0].wszText, L"Title");
    EXPECT_NEAR(m_spFont->vDrawn[0].x, c.pfnX(m_afBox, w), 1e-3);
    EXPECT_NEAR(m_spFont->vDrawn[0].y, 0.5f * (m_afBox[1] + m_afBox[3]) - 0.5f * s, 1e-3) << "centred on one line";
    // Its pixels, white, lie inside the cell's box.
    const std::array<int, 4> lit = LitBounds();
    ASSERT_GE(lit[2], 0) << "the text was drawn";
    EXPECT_GE(lit[0], static_cast<int>(m_afBox[0]));
    EXPECT_LE(lit[2], static_cast<int>(m_afBox[2]) + 1);
    EXPECT_GE(lit[1], static_cast<int>(m_afBox[1]));
    EXPECT_LE(lit[3], static_cast<int>(m_afBox[3]) + 1);
    EXPECT_EQ(Pixel(static_cast<int>(m_spFont->vDrawn[0].x + 0.5f * w), static_cast<int>(m_spFont->vDrawn[0].y + 0.5f * s))[0], 255);
  }
}

TEST_F(QvTextDrawTest, ABlockStacksItsLinesFromTheTopEachPlacedByItsOwnWidth) {
  m_spCell->Set_wszText(L"One\nThree");
  m_spCell->m_eTextAlign = QV_TEXTALIGN_RIGHT;
  Draw();
  const float s = m_spCell->Get_fTextSize_ForScreen(128.0f), yMid = 0.5f * (m_afBox[1] + m_afBox[3]);
  ASSERT_EQ(m_spFont->vDrawn.size(), 2u);
  EXPECT_EQ(m_spFont->vDrawn[0].wszText, L"One");
  EXPECT_NEAR(m_spFont->vDrawn[0].y, yMid + s - s, 1e-3) << "the top line first";
  EXPECT_NEAR(m_spFont->vDrawn[1].y, yMid + s - 2.0f * s, 1e-3);
  EXPECT_NEAR(m_spFont->vDrawn[0].x + 1.5f * s, m_afBox[2] - 1.0f, 1e-3) << "against the right edge";
  EXPECT_NEAR(m_spFont->vDrawn[1].x + 2.5f * s, m_afBox[2] - 1.0f, 1e-3);
  // A cell that took another's text by assignment keeps its own line list: it still draws the
  // lines of the text it shows.
  const boost::shared_ptr<QvSlideCell> spSource = NewCell(QV_SLIDECELL_TEXT);
  spSource->Set_wszText(L"a\rb\rc");
  m_spCell->Assign(spSource);
  Draw();
  ASSERT_EQ(m_spFont->vDrawn.size(), 3u);
  EXPECT_EQ(m_spFont->vDrawn[2].wszText, L"c");
}

TEST_F(QvTextDrawTest, ALightTextLiesOnANearBlackHaloHuggingItsGlyphsADarkOneOnNone) {
  m_spCell->Set_wszText(L"Title");
  m_spCell->m_eTextAlign = QV_TEXTALIGN_CENTERED;
  Draw();
  ASSERT_EQ(m_spFont->vDrawn.size(), 1u);
  const qvDrawnText& text = m_spFont->vDrawn[0];
  // The white text drawn over copies of itself in near black a little off its place all round.
  ASSERT_GE(m_spFont->vHalo.size(), 8u);
  float fLeft = 0.0f, fRight = 0.0f, fDown = 0.0f, fUp = 0.0f;
  for (const qvDrawnText& halo : m_spFont->vHalo) {
    EXPECT_EQ(halo.wszText, text.wszText);
    EXPECT_EQ(halo.fSize, text.fSize);
    const float dx = halo.x - text.x, dy = halo.y - text.y;
    EXPECT_LE(dx * dx + dy * dy, 0.1f * text.fSize * 0.1f * text.fSize + 4.5f) << "hugs the glyphs";
    fLeft = std::min(fLeft, dx), fRight = std::max(fRight, dx), fDown = std::min(fDown, dy), fUp = std::max(fUp, dy);
  }
  EXPECT_LE(fLeft, -1.5f);
  EXPECT_GE(fRight, 1.5f);
  EXPECT_LE(fDown, -1.5f);
  EXPECT_GE(fUp, 1.5f);
  // Its pixels: the text white, the pixel just past its right end dark but lit (the halo), a few
  // pixels further the frame's black.
  const float w = m_spFont->Get_fStringWidth(text.wszText, text.fSize);
  const int y = static_cast<int>(text.y + 0.5f * text.fSize), xEnd = static_cast<int>(text.x + w);
  EXPECT_EQ(Pixel(static_cast<int>(text.x + 0.5f * w), y)[0], 255);
  EXPECT_FALSE(Black(Pixel(xEnd + 1, y)));
  EXPECT_LT(Pixel(xEnd + 1, y)[0], 8);
  EXPECT_TRUE(Black(Pixel(xEnd + 6, y)));
  // A dark text reads on the page's light grey as it is: no halo.
  Fill(*m_spCell, 0.1, 0.1, 0.1, 1.0);
  Draw();
  EXPECT_EQ(m_spFont->vDrawn.size(), 1u);
  EXPECT_EQ(m_spFont->vHalo.size(), 0u);
}

// The halo's thirty-two copies and the text over them drawn once into a kept mask, later frames
// laying it in one quad: the frame as the copies and the text drawn directly give it (on the page's
// grey, where the halo shows), and the mask made again whenever the text, its colour, its size, its
// place by a fraction of a pixel or the font's host changes (never a stale text or halo); a move by
// whole pixels lays the same mask.
TEST_F(QvTextDrawTest, ALightTextsHaloIsKeptAsAMaskLaidAsDrawnDirectlyAndMadeAgainOnEachChange) {
  m_font.reset();
  m_spFont = boost::make_shared<BoxedFont>();
  m_font.emplace(m_spFont);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  struct qvClearBlack {
    ~qvClearBlack() { glClearColor(0.0f, 0.0f, 0.0f, 0.0f); }
  } clearBlack;
  m_spCell->Set_wszText(L"Title");
  m_spCell->m_eTextAlign = QV_TEXTALIGN_CENTERED;
  const auto Frame = [&] {
    std::vector<std::array<int, 4>> v;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) v.push_back(Pixel(x, y));
    return v;
  };
  const auto Direct = [&] {
    const QvScopedValue<bool> off(QvKeptPicture::m_bEnabled, false);
    Draw();
    EXPECT_EQ(m_spFont->vHalo.size(), 32u) << "the copies drawn directly";
    return Frame();
  };
  // Equal but for the rounding of the layers' blending, a level or two; the halo darkens the grey by
  // far more.
  const auto ExpectAsDirect = [&](const std::vector<std::array<int, 4>>& vDirect) {
    const std::vector<std::array<int, 4>> v = Frame();
    int iMost = 0, nDark = 0;
    for (std::size_t zi = 0; zi < v.size(); ++zi) {
      for (int k = 0; k < 3; ++k) iMost = std::max(iMost, std::abs(v[zi][k] - vDirect[zi][k]));
      nDark += vDirect[zi][0] < 32;
    }
    EXPECT_LE(iMost, 2);
    EXPECT_GT(nDark, 20) << "the halo lies on the grey";
  };
  const struct {
    const char* szChange;
    std::function<void()> fnChange;
  } aCases[] = {
      {"first shown", [] {}},
      {"another text", [&] { m_spCell->Set_wszText(L"Tidal"); }},
      {"another alpha", [&] { Fill(*m_spCell, 1.0, 1.0, 1.0, 0.6); }},
      {"another light colour", [&] { Fill(*m_spCell, 1.0, 0.85, 0.4, 0.6); }},
      {"another size", [&] { m_spCell->m_eTextSize = QV_TEXTSIZE_18; }},
      {"a quarter pixel further", [&] { m_spCell->tx0 += 0.25 / 128.0, m_spCell->tx1 += 0.25 / 128.0; }},
      {"another font's host", [&] {
         m_font.reset();
         m_spFont = boost::make_shared<BoxedFont>();
         m_font.emplace(m_spFont);
       }},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szChange);
    c.fnChange();
    const std::vector<std::array<int, 4>> vDirect = Direct();
    const unsigned nMasks = QvKeptMasks::m_nDrawnIntoMasks;
    Draw();
    EXPECT_EQ(QvKeptMasks::m_nDrawnIntoMasks, nMasks + 1) << "the mask made for it";
    ExpectAsDirect(vDirect);
    Draw();
    EXPECT_EQ(QvKeptMasks::m_nDrawnIntoMasks, nMasks + 1) << "the mask laid again";
    EXPECT_TRUE(m_spFont->vHalo.empty());
    EXPECT_TRUE(m_spFont->vDrawn.empty()) << "nor the text: both laid from the mask";
    ExpectAsDirect(vDirect);
  }
  SCOPED_TRACE("three pixels further");
  m_spCell->tx0 += 3.0 / 128.0, m_spCell->tx1 += 3.0 / 128.0;
  const std::vector<std::array<int, 4>> vDirect = Direct();
  const unsigned nMasks = QvKeptMasks::m_nDrawnIntoMasks;
  Draw();
  EXPECT_EQ(QvKeptMasks::m_nDrawnIntoMasks, nMasks);
  ExpectAsDirect(vDirect);
}

TEST_F(QvTextDrawTest, TheTempoIsAQuarterNoteFiveSizesHighBeforeTheNumber) {
  m_spCell->m_eTextAuto = QV_TEXTAUTO_BPM;
  m_spCell->m_eTextAlign = QV_TEXTALIGN_LEFT;
  Draw();
  const float s = m_spCell->Get_fTextSize_ForScreen(128.0f);
  ASSERT_EQ(m_spFont->vDrawn.size(), 2u);
  const qvDrawnText& note = m_spFont->vDrawn[0];
  EXPECT_EQ(note.wszText, std::wstring(1, static_cast<wchar_t>(0x1D15F))) << "the quarter note the music font has";
  EXPECT_EQ(note.eFont, QV_STANDARDFONT_MUSIC);
  EXPECT_FLOAT_EQ(note.fSize, 5.0f * s);
  EXPECT_FLOAT_EQ(note.x, m_afBox[0]);
  const qvDrawnText& number = m_spFont->vDrawn[1];
  EXPECT_EQ(number.wszText, m_spCell->Get_wszText_FromAuto());
  EXPECT_EQ(number.eFont, QV_STANDARDFONT_SANS_REGULAR) << "the number in the text's own font";
  EXPECT_FLOAT_EQ(number.fSize, s);
  EXPECT_FLOAT_EQ(number.x, note.x + 0.5f * 5.0f * s);
}

// Without a notation the time signature is 4/4, as a treble staff shows it over the one-line box:
// the numerator over the denominator, placed by the alignment.
TEST_F(QvTextDrawTest, TheTimeSignatureStandsByTheAlignment) {
  m_spCell->m_eTextAuto = QV_TEXTAUTO_TIME_SIGNATURE;
  float afLeft[2] = {0, 0};
  for (const qvTextAlign eAlign : {QV_TEXTALIGN_LEFT, QV_TEXTALIGN_RIGHT}) {
    SCOPED_TRACE(eAlign);
    m_spCell->m_eTextAlign = eAlign;
    Draw();
    const std::vector<qvDrawnText>& v = m_spKit->vDrawn;
    ASSERT_EQ(v.size(), 2u) << "a 4 over a 4";
    const std::wstring wszFour = QvMusicUtils::Get_wszSonaraChar(QvMusicUtils::Get_eSonaraChar_NUMBER(4), true);
    EXPECT_EQ(v[0].wszText, wszFour);
    // The music font has no digits: drawn in it they would be its missing-glyph box.
    EXPECT_EQ(v[0].eFont, QV_STANDARDFONT_SANS_REGULAR) << "the digits in the text font";
    EXPECT_NE(v[0].y, v[1].y) << "one above the other";
    afLeft[eAlign == QV_TEXTALIGN_RIGHT ? 1 : 0] = v[0].x;
  }
  EXPECT_LT(afLeft[0], 0.5f * (m_afBox[0] + m_afBox[2]) - 4.0f) << "against the left edge";
  EXPECT_GT(afLeft[1], 0.5f * (m_afBox[0] + m_afBox[2])) << "against the right edge";
}

TEST_F(QvTextDrawTest, ASymbolIsItsMusicGlyphTwoAndAHalfTextSizesHigh) {
  m_spCell->m_eTextAuto = QV_TEXTAUTO_SYMBOL;
  m_spCell->m_eTextSymbol = QV_NOTATIONSYMBOL_TREBLE_CLEF;
  Draw();
  ASSERT_EQ(m_spKit->vDrawn.size(), 1u);
  EXPECT_EQ(m_spKit->vDrawn[0].wszText, std::wstring(1, static_cast<wchar_t>(0x1D11E)));
  EXPECT_EQ(m_spKit->vDrawn[0].eFont, QV_STANDARDFONT_MUSIC);
  EXPECT_FLOAT_EQ(m_spKit->vDrawn[0].fSize, 2.5f * m_spCell->Get_fTextSize_ForScreen(128.0f));
  EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_SANS_REGULAR) << "the font given back";
}

TEST_F(QvTextDrawTest, InThePickPassNoTextIsDrawnButThePickingQuad) {
  m_spCell->Set_wszText(L"Title");
  {
    const QvScopedValue pick(QvItem::m_ePipeMode, 1);
    Draw();
  }
  EXPECT_TRUE(m_spFont->vDrawn.empty());
  EXPECT_TRUE(m_spFont->vHalo.empty());
  EXPECT_TRUE(Black(Pixel(64, 64)));
}

// A font that lays a line out shaped, as the program's does, each character a cell half the size
// wide: a run of Hebrew letters reads right to left, its first letter at its right end, the other
// characters left to right. Its glyphs draw nothing, so that the caret and the selection are the only
// pixels of the typed cell.
struct ShapedFont : QvStandardFontHost {
  float fSize = 0.0f;
  qvStandardFont Get_eStandardFont() override { return QV_STANDARDFONT_SANS_REGULAR; }
  void Set_eStandardFont(qvStandardFont) override {}
  float Get_fStringWidth(const std::wstring& wsz, float f) override { return 0.5f * f * static_cast<float>(wsz.size()); }
  static bool Rtl(wchar_t c) { return c >= 0x0590 && c <= 0x05FF; }
  bool Get_bCharSpans(const std::wstring& wsz, float f, std::vector<qvCharSpan>& vSpans) override {
    fSize = f;
    const float w = 0.5f * f;
    vSpans.assign(wsz.size(), {});
    for (std::size_t zi = 0; zi < wsz.size();) {
      std::size_t ziEnd = zi + 1;
      while (ziEnd < wsz.size() && Rtl(wsz[ziEnd]) == Rtl(wsz[zi])) ++ziEnd;
      for (std::size_t k = zi; k < ziEnd; ++k) {
        const float fCell = static_cast<float>(Rtl(wsz[zi]) ? zi + (ziEnd - 1 - k) : k);
        vSpans[k] = {fCell * w, (fCell + 1.0f) * w, Rtl(wsz[k])};
      }
      zi = ziEnd;
    }
    return true;
  }
};

// A typed line with a shaped font: the caret stands at the leading edge of the character after it
// (the right edge of a Hebrew letter), at the line's end after the last character's trailing edge
// (the left edge of a last Hebrew letter), and a selection is lit over its characters' cells,
// wherever the right-to-left run puts them. Places are in character cells from the line's start.
TEST_F(QvTextDrawTest, ATypedShapedLineHasItsCaretAndSelectionWhereItsLettersLie) {
  const boost::shared_ptr<ShapedFont> spShaped = boost::make_shared<ShapedFont>();
  const QvScopedHost<QvStandardFontHost> shaped(spShaped);
  m_spCell->tx0 = 0.05, m_spCell->tx1 = 0.95;
  m_spCell->m_eTextSize = QV_TEXTSIZE_110;
  m_spCell->m_eTextAlign = QV_TEXTALIGN_LEFT;
  const std::wstring wszLatin = L"abcd", wszHebrew = L"\u05D0\u05D1\u05D2\u05D3", wszMixed = L"ab \u05D0\u05D1";
  const struct {
    const char* szCase;
    std::wstring wszText;
    std::vector<qvTextEditKey> veKeys;  // from the caret at the end
    int nSelectLeft;                     // then this many characters selected leftwards
    float fCaret;                                // where the caret stands
    std::vector<std::pair<float, float>> vLit;  // the lit cells, left to right
  } kCases[] = {
      {"Latin, Home", wszLatin, {qvTextEditKey_Home}, 0, 0.0f, {}},
      {"Latin, middle", wszLatin, {qvTextEditKey_Left, qvTextEditKey_Left}, 0, 2.0f, {}},
      {"Latin, end", wszLatin, {}, 0, 4.0f, {}},
      {"Latin, selection", wszLatin, {}, 2, 2.0f, {{2.0f, 4.0f}}},
      {"Hebrew, Home", wszHebrew, {qvTextEditKey_Home}, 0, 4.0f, {}},
      {"Hebrew, middle", wszHebrew, {qvTextEditKey_Left, qvTextEditKey_Left}, 0, 2.0f, {}},
      {"Hebrew, end", wszHebrew, {}, 0, 0.0f, {}},
      {"Hebrew, selection", wszHebrew, {}, 2, 2.0f, {{0.0f, 2.0f}}},
      {"mixed, Home", wszMixed, {qvTextEditKey_Home}, 0, 0.0f, {}},
      {"mixed, in the Hebrew", wszMixed, {qvTextEditKey_Left}, 0, 4.0f, {}},
      {"mixed, end", wszMixed, {}, 0, 3.0f, {}},
      // "b", the space and the first Hebrew letter: two lit runs, the second letter between them.
      {"mixed, selection", wszMixed, {qvTextEditKey_Left}, 3, 1.0f, {{1.0f, 3.0f}, {4.0f, 5.0f}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    QvTextEditModel model;
    model.Set(c.wszText, false);
    for (const qvTextEditKey eKey : c.veKeys) model.Apply(eKey);
    for (int n = 0; n < c.nSelectLeft; ++n) model.Apply(qvTextEditKey_Left, true);
    QvSlideCellTyping::Set(m_spCell.get(), &model);
    QvSlideCellTyping::Touch();
    Draw();
    QvSlideCellTyping::Set(nullptr, nullptr);
    const float w = 0.5f * spShaped->fSize, x0 = m_afBox[0] + 3.0f;
    ASSERT_GT(w, 6.0f) << "a letter wide enough to tell half of it";
    // The caret: the white columns (the text is white); the selection: the lit blue ones, and the
    // caret's own where it stands at one of the selection's ends.
    int xCaret = -1;
    std::vector<bool> vbLit(kWidth, false);
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight; ++y) {
        const std::array<int, 4> px = Pixel(x, y);
        if (px[0] > 200 && px[1] > 200 && px[2] > 200 && xCaret < 0) xCaret = x;
        const bool bWhite = px[0] > 200 && px[1] > 200 && px[2] > 200;
        if ((px[2] > 100 && px[0] < 60) || (bWhite && c.nSelectLeft > 0)) vbLit[static_cast<std::size_t>(x)] = true;
      }
    ASSERT_GE(xCaret, 0) << "a caret is drawn";
    // Within half a letter: a caret a letter off, or a selection lit zero wide, is far outside it.
    EXPECT_NEAR(static_cast<float>(xCaret), x0 + c.fCaret * w, 0.5f * w);
    std::vector<std::pair<float, float>> vLit;
    for (int x = 0; x < kWidth; ++x) {
      if (!vbLit[static_cast<std::size_t>(x)] || (x > 0 && vbLit[static_cast<std::size_t>(x - 1)])) continue;
      int xEnd = x;
      while (xEnd + 1 < kWidth && vbLit[static_cast<std::size_t>(xEnd + 1)]) ++xEnd;
      vLit.emplace_back((static_cast<float>(x) - x0) / w, (static_cast<float>(xEnd + 1) - x0) / w);
    }
    ASSERT_EQ(vLit.size(), c.vLit.size());
    for (std::size_t zi = 0; zi < vLit.size(); ++zi) {
      EXPECT_NEAR(vLit[zi].first, c.vLit[zi].first, 0.5f) << "span " << zi;
      EXPECT_NEAR(vLit[zi].second, c.vLit[zi].second, 0.5f) << "span " << zi;
    }
  }
}

}  // namespace
