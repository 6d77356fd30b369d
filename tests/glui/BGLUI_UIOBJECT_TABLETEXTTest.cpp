// An intervals table's header drawn into a headless GL frame with the UI font, as the widget
// layer's host draws text for the page, at the small sizes a table takes on a small page or in a
// box made smaller, and read back: the header's text lies whole inside its row, a descender reaches
// as far under the baseline as the font's own glyph says (FTGL's measure of DejaVu Sans, the UI
// face), and at the page's full size the text keeps the place the interface's text rule gives it.
#include <gtest/gtest.h>

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "support/QvHeadlessGL.h"

namespace {

// The header band of a table, per unit of scale; its text is 0.6 of the band.
constexpr float kHeaderBand = 0.0334f;
// Where the table's top stands in the 128 x 128 frame.
constexpr float kTop = 100.0f;

// The rows (from the frame's bottom) that hold the header text's ink.
struct qvInkRows {
  int yLow = 1 << 20, yHigh = -1;
  bool Get_bAny() const { return yHigh >= 0; }
};

class QvTableTextTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    QvUIObject::InstallHosts();
    m_spSlide = boost::make_shared<QvSlide>();
    m_spCanvas = boost::make_shared<QvSlideCanvas>();
    m_spSlide->Add(m_spCanvas, false);
    m_spTable = boost::make_shared<QvSlideCell>();
    m_spTable->m_eSlideTable = QV_SLIDETABLE_INTERVAL;
    m_spCanvas->Add_spSlideCell(m_spTable);
    m_spTable->Set_spParentItem(m_spCanvas);
    m_spTable->Apply_TablePreferences();
    ASSERT_TRUE(m_spTable->Update_TABLE(QV_SLIDETABLE_INTERVAL, QV_TABLETONIC_C, static_cast<qvTableMode>(1),
                                        QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR, QV_CHORD_MAJOR,
                                        QV_CHORDPROGRESSION_MAJOR_MINOR_1, true));
    // The body's entries keep their fills, which cover what reaches under the band, but no text.
    for (unsigned r = 1; r < m_spTable->Get_nTableRows(); ++r)
      for (unsigned k = 0; k < m_spTable->Get_nTableColumns(); ++k)
        if (const boost::shared_ptr<QvSlideTableCell> spEntry = m_spTable->Get_spTableCell(k, r))
          spEntry->m_wszText.clear();
    ASSERT_TRUE(m_spTable->Get_spTableCell(0, 0));
  }
  void TearDown() override { glDisable(GL_BLEND); }

  // Draws the table at the scale with its header text and design, black ink at full alpha, its top
  // at kTop and centred across the frame, and returns the frame's red channel.
  std::vector<int> Draw(const std::wstring& wszText, float s, int iDesign) {
    m_spTable->Get_spTableCell(0, 0)->m_wszText = wszText;
    m_spTable->m_iTableDesign = iDesign;
    const float H = m_spTable->Get_fSize_TABLE(QV_AXIS_Y, s), cy = kTop - 0.5f * H;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    QvSlide::qvPageCellLayout layout;
    layout.acFill[0] = layout.acFill[1] = layout.acFill[2] = 0.0, layout.acFill[3] = 1.0;
    layout.fScale = s;
    EXPECT_TRUE(QvSlide::DrawSlideCell_GL_TABLE(0.0f, cy - 1.0f, float(kWidth), cy + 1.0f, nullptr, 1.0f, *m_spTable,
                                                layout));
    glFinish();
    std::vector<int> v;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char c[4];
        ReadPixel(x, y, c);
        v.push_back(c[0]);
      }
    return v;
  }
  // The rows the header text's ink lies in: where the frame with the text differs from the same
  // table with an empty header (the text's pixels, faint ones at the small sizes included; what
  // the next row's fill covers is no ink).
  qvInkRows DrawHeader(const std::wstring& wszText, float s, int iDesign) {
    const std::vector<int> vBare = Draw(L"", s, iDesign), vText = Draw(wszText, s, iDesign);
    qvInkRows ink;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t z = static_cast<std::size_t>(y) * kWidth + x;
        if (std::abs(vText[z] - vBare[z]) <= 24) continue;
        ink.yLow = std::min(ink.yLow, y);
        ink.yHigh = std::max(ink.yHigh, y);
      }
    return ink;
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  boost::shared_ptr<QvSlideCell> m_spTable;
};

// DejaVu Sans as FTGL measures it, at a whole size: how far a text's ink reaches under its baseline.
float InkUnderBaseline(const wchar_t* wszText, int nSize) {
  FTPixmapFont font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  font.FaceSize(static_cast<unsigned>(nSize), 72);
  return -static_cast<float>(font.BBox(wszText).Lower().Y());
}

}  // namespace

// At scales where the header band is 7 to 16 pixels high (its text 4 to 10), in both designs that
// fill the band: a capital's ink and a descender's lie inside the band, and the descender's foot
// stands as far under the capital's as the font says of "g" and "p".
TEST_F(QvTableTextTest, TheHeaderTextLiesWholeInItsRowDescendersAndAll) {
  ASSERT_GT(InkUnderBaseline(L"gp", 5), 0.5f) << "DejaVu's g and p reach under the baseline";
  for (const float s : {200.0f, 240.0f, 270.0f, 350.0f, 478.0f}) {
    for (const int iDesign : {QV_TABLEDESIGN_FILL_ONLY, QV_TABLEDESIGN_FILL_AND_BORDER}) {
      SCOPED_TRACE("scale " + std::to_string(s) + ", design " + std::to_string(iDesign));
      const float yBottom = kTop - kHeaderBand * s;
      const qvInkRows capital = DrawHeader(L"HIH", s, iDesign);
      const qvInkRows descender = DrawHeader(L"gpgp", s, iDesign);
      ASSERT_TRUE(capital.Get_bAny() && descender.Get_bAny());
      for (const qvInkRows& ink : {capital, descender}) {
        EXPECT_GE(ink.yLow, static_cast<int>(yBottom)) << "ink under the band's bottom at " << yBottom;
        EXPECT_LT(ink.yHigh, static_cast<int>(kTop)) << "ink over the band's top";
      }
      // The capitals stand on the baseline; the descenders' feet reach under it by the glyphs'
      // depth, within the pixel their drawing rounds to.
      const int nSize = QvUIFontManager::Get_nRoundedSize(0.6f * kHeaderBand * s);
      EXPECT_NEAR(static_cast<float>(capital.yLow - descender.yLow), InkUnderBaseline(L"gp", nSize), 1.0f)
          << "the descenders are cut short at size " << nSize;
    }
  }
}

// A text the interface's rule leaves whole keeps its place: at the page's full size the capitals
// stand on the baseline 4 units under the band's middle.
TEST_F(QvTableTextTest, AtThePagesFullSizeTheHeaderKeepsItsPlace) {
  const float s = 478.0f, yBottom = kTop - kHeaderBand * s;
  const qvInkRows capital = DrawHeader(L"HIH", s, QV_TABLEDESIGN_FILL_ONLY);
  ASSERT_TRUE(capital.Get_bAny());
  EXPECT_NEAR(static_cast<float>(capital.yLow), yBottom + 0.5f * kHeaderBand * s - 4.0f, 1.0f);
}
