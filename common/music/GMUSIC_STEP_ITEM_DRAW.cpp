// How the drum and melody items show themselves: their pattern's grid in the timeline, their
// screen hit box, the micro icons of the floating boxes (a small drum grid with row names, or the
// melody kind's skin icon over a strip of its rhythm's steps) and the drum item's export drawing.
#include "music/GMUSIC_DRUMS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "music/GMUSIC_MELODY.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "geometry/GGEO_GL.h"
#include "images/QvDrawing.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

namespace {

constexpr float kIconTextSize = 8.0f;
// The melody kinds' icons: element 118 of the skin, frames 109-111 over dark, 112-114 over light.
constexpr int kSkinMelodyIcons = QV_SUBTEX_MISC_ICONS;
constexpr int kFirstMelodyFrameDark = 109, kFirstMelodyFrameLight = 112;

void Line(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  QvUniDrawer::Line_GL_2D(r, g, b, a, x1, y1, x2, y2, 1.0f);
}

// x is the middle of the text, so the start is moved left by half the measured width: 30 wide at x
// = 100 starts at 85. y goes through unchanged; a caller that wants vertical centring shifts it
// itself.
void CentredText(const std::wstring& wsz, float x, float y, float r, float g, float b, float a, float fSize) {
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  const float afColor[4] = {r, g, b, a};
  spFont->DrawText_GL(wsz, x - spFont->Get_fStringWidth(wsz, fSize) / 2.0f, y, afColor, fSize);
}

}  // namespace

// ---- Drums ----

bool QvDrums::Draw_GL(float x1, float y1, float x2, float y2, bool bDraw, float, QvSliderData*) {
  // With bDraw false nothing is drawn, yet the result is still true, the same as for an item
  // without a pattern.
  if (!bDraw) return true;
  // Only the middle of y1 and y2 counts. The band is always 54 high and sits 10 above centre: for
  // 0 to 100 it runs from 33 to 87.
  const float m = (y1 + y2) / 2.0f;
  if (const boost::shared_ptr<QvPattern> spPattern = Get_spPattern())
    spPattern->Draw_GL(x1, m - 27.0f + 10.0f, x2, m + 27.0f + 10.0f, m_bSelected, true, &Boxes()[0]);
  return true;
}

void QvDrums::Draw_Screen_HitBBox() {
  Boxes()[0].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

// The icon's scale comes from its width alone: a cell is a square of W / 16, and y1 and y2 give
// the middle line and the name's place. With W = 160 and four rows, cells are 10 and the grid
// spans m - 20 to m + 20, however tall the box is.
void QvDrums::DrawMicroIcon_GL(bool bName, qvFloatingBox, qvInstrStyle, float x1, float y1, float x2, float y2,
                               float r, float g, float b, float a, float rText, float gText, float bText) {
  const float W = x2 - x1, m = (y1 + y2) / 2.0f, fAlpha = m_bMuted ? 0.3f * a : a;
  if (bName) CentredText(Get_wszName(), x1 + W / 2.0f, y1 + 2.0f, rText, gText, bText, fAlpha, kIconTextSize);
  const boost::shared_ptr<QvPattern> spPattern = Get_spPattern();
  // The name is already drawn by now, so an item without a pattern still shows it.
  if (!spPattern) return;
  const unsigned n = spPattern->Get_nStepRows(true);
  const float c = W / 16.0f, top = m + n * c / 2.0f, bottom = m - n * c / 2.0f;
  // The size must match the loop below, which reads all 18 entries as fractions of W.
  float afOut[18];
  QvPattern::GetRowDistribution(afOut, false);
  for (unsigned i = 0; i <= n; ++i) Line(x1, top - i * c, x2, top - i * c, r, g, b, fAlpha);
  for (unsigned k = 0; k < 18; ++k) Line(x1 + afOut[k] * W, bottom, x1 + afOut[k] * W, top, r, g, b, fAlpha);
  // k counts only the rows present, so absent rows leave no gap. The frame was sized from n, so
  // the rows fill it exactly only while both counts agree.
  unsigned k = 0;
  for (unsigned row = 0; row < QvPattern::kAccentRow; ++row) {
    if (!spPattern->Get_bRowPresent(row)) continue;
    const float yTop = top - k * c, yBottom = top - (k + 1) * c;
    // Steps count from 1, hence i - 1 for the left edge: with c = 10, step 3 fills x1 + 20 to x1 +
    // 30.
    for (unsigned i = 1; i <= QvPattern::kSteps; ++i)
      if (spPattern->Get_iCell(row, i) != 0)
        QvUniDrawer::FlatQuad_GL_2D(r, g, b, fAlpha, x1 + (i - 1) * c, yBottom, x1 + i * c, yTop);
    // The row name is centred left of x1, outside the icon's box; the 4 is half of kIconTextSize.
    CentredText(QvMusicUtils::Get_wszPatternTrack(static_cast<qvPatternTrack>(row), true), x1 - 1.625f * c,
                (yTop + yBottom) / 2.0f - 4.0f, rText, gText, bText, fAlpha, kIconTextSize);
    ++k;
  }
}

// ---- Melody ----

bool QvMelody::Draw_GL(float x1, float y1, float x2, float y2, bool bDraw, float, QvSliderData*) {
  if (!bDraw) return true;
  const float m = (y1 + y2) / 2.0f;
  if (const boost::shared_ptr<QvPattern> spPattern = Get_spPattern())
    spPattern->Draw_GL(x1, m - 17.0f, x2, m + 37.0f, m_bSelected, true, &Boxes()[0]);
  return true;
}

void QvMelody::Draw_Screen_HitBBox() {
  // Tests the pointer instead of calling Boxes(), so an item that has no boxes draws nothing here.
  if (m_upBoxes) (*m_upBoxes)[0].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

void QvMelody::DrawMicroIcon_GL(bool, qvFloatingBox, qvInstrStyle, float x1, float y1, float x2, float y2, float r,
                                float g, float b, float a, float, float, float) {
  const float W = x2 - x1, c = W / 16.0f, m = (y1 + y2) / 2.0f, fAlpha = m_bMuted ? 0.3f * a : a;
  // A kind outside the enum's range falls back to vox, which keeps the frame number from running
  // past the kind icons.
  const int iKind = (m_eMelody >= QV_MELODY_VOX && m_eMelody < QV_MELODY_COUNT) ? m_eMelody : QV_MELODY_VOX;
  // The red component alone stands for the brightness of the drawing colour: above 0.5 it is taken
  // as light ink on a dark ground. A kind of value 1 then gives frame 110, otherwise 113.
  const int iFrame = (r > 0.5f ? kFirstMelodyFrameDark : kFirstMelodyFrameLight) + iKind;
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(kSkinMelodyIcons, iFrame, x1, m - 1.5f * c, x2, m + 3.5f * c,
                                                       1.0f, m_bMuted ? 0 : 1);
  // The strip is one cell high and touches the icon's lower edge: with c = 10 the icon spans m -
  // 15 to m + 35 and the strip m - 25 to m - 15.
  const float yTop = m - 1.5f * c, yBottom = m - 2.5f * c;
  const boost::shared_ptr<QvPattern> spPattern = Get_spPattern();
  // An unassigned rhythm gets the dots even when a pattern exists.
  if (m_eRhythm == QV_MELODYRHYTHM_UNASSIGNED || !spPattern) {
    Line(x1, yTop, x2, yTop, r, g, b, 0.5f * fAlpha);
    const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
    const float afColor[4] = {r, g, b, 1.0f};
    const float fSize = 4.2f * c;
    spFont->DrawText_GL(L"...", x1 + W / 2.0f - 0.7f * spFont->Get_fStringWidth(L"...", fSize), yBottom, afColor, fSize);
    return;
  }
  QvUniDrawer::LineLoop_GL(x1, yBottom, x2, yTop, r, g, b, fAlpha, 1.0f);
  for (unsigned i = 1; i <= QvPattern::kSteps; ++i)
    if (spPattern->Get_iCell(0, i) != 0)
      QvUniDrawer::FlatQuad_GL_2D(r, g, b, 0.5f * fAlpha, x1 + (i - 1) * c, yBottom, x1 + i * c, yTop);
  // Inner dividers only, from 1 to kSteps - 1; the loop above has drawn both ends.
  for (unsigned i = 1; i < QvPattern::kSteps; ++i) Line(x1 + i * c, yTop, x1 + i * c, yBottom, r, g, b, fAlpha);
}

bool QvDrums::Draw_AGG(float x1, float y1, float x2, float y2, boost::shared_ptr<QvDrawing>, qvInstrument, bool,
                       unsigned, bool) {
  // The drawing is made on the first call and reused after that; the one passed in is ignored.
  if (!m_spDrawing) m_spDrawing = boost::make_shared<QvDrawing>();
  QvDrawing& drawing = *m_spDrawing;
  // Locking the weak pointer gives null when no shared pointer owns the item, where
  // shared_from_this would throw.
  drawing.dwDrawingSrc(weak_from_this().lock());
  const float W = x2 - x1, H = y2 - y1;
  // Converting a negative float to unsigned is undefined, so an inverted or empty box gives 0;
  // fractions are cut, 64.9 to 64.
  drawing.Set_nNx(W > 0.0f ? static_cast<unsigned>(W) : 0u);
  drawing.Set_nNy(H > 0.0f ? static_cast<unsigned>(H) : 0u);
  // The drum picture is the outline figure: white, stroked black.
  const double afWhite[4] = {1, 1, 1, 1}, afBlack[4] = {0, 0, 0, 1};
  // A tenth of the width but at least 1: 200 wide gives 20, 5 wide gives 1.
  drawing.GenShape(QV_DRAWINGSHAPE_TEXT_OUTLINE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_SOLID, std::max(0.1f * W, 1.0f),
                   afWhite, afBlack, x1, y1, x2, y2, 0.0f, 0, 0.0f, 0.0f, nullptr, nullptr);
  return true;
}
