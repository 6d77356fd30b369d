// QvPattern's grid in GL: rows stacked down from the top edge, 12 units each, with their two-letter
// labels, the hit steps filled, beat lines drawn heavier; and the click that toggles the step under
// it in the row under it.
#include "music/GMUSIC_PATTERN.h"

#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

namespace {

constexpr float kRowHeight = 12.0f;
constexpr float kPatternGrey = 0.9f;
constexpr float kPatternLabelSize = 11.0f;

}  // namespace

bool QvPattern::Draw_GL(float x1, float y1, float x2, float y2, bool, bool bLabels, QvBBox* pExtraBox) {
  Lay_OutScreenBox(x1, y1, x2, y2, pExtraBox);
  float afOut[18];
  GetRowDistribution(afOut, bLabels);
  const float w = x2 - x1;
  const auto X = [&](unsigned c) { return x1 + afOut[c] * w; };
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  const float afLabel[4] = {kPatternGrey, kPatternGrey, kPatternGrey, 1.0f};
  unsigned n = 0;
  for (unsigned r = 0; r < kAccentRow; ++r) {
    if (!Get_bRowPresent(r)) continue;
    ++n;
    const float g = y2 - kRowHeight * static_cast<float>(n);
    for (unsigned c = 0; c <= kSteps; ++c) {
      if (c == 0) {
        if (!bLabels) continue;
        const std::wstring wsz = QvMusicUtils::Get_wszPatternTrack(static_cast<qvPatternTrack>(r), true);
        const float fWidth = spFont->Get_fStringWidth(wsz, kPatternLabelSize);
        spFont->DrawText_GL(wsz, (X(0) + X(1)) / 2.0f - fWidth / 2.0f, g + 1.0f, afLabel, kPatternLabelSize);
      } else if (Get_iCell(r, c) != 0) {
        QvUniDrawer::FlatQuad_GL_2D(kPatternGrey, kPatternGrey, kPatternGrey, 1.0f, X(c), g, X(c + 1), g + kRowHeight + 1.0f);
      }
    }
  }
  if (n > 0) {
    const float yBottom = y2 - kRowHeight * static_cast<float>(n);
    // Steps 5, 9 and 13 start beats 2, 3 and 4.
    for (unsigned c = 1; c <= 17; ++c)
      QvUniDrawer::Line_GL_2D(kPatternGrey, kPatternGrey, kPatternGrey, 1.0f, X(c), y2, X(c), yBottom,
                              (c == 5 || c == 9 || c == 13) ? 3.0f : 1.0f);
    for (unsigned i = 1; i <= n; ++i) {
      const float y = y2 - kRowHeight * static_cast<float>(i - 1);
      QvUniDrawer::Line_GL_2D(kPatternGrey, kPatternGrey, kPatternGrey, 1.0f, X(1), y, X(17), y, 1.0f);
    }
    QvUniDrawer::LineLoop_GL(X(1), yBottom, X(17), y2, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
  }
  return true;
}

bool QvPattern::OnHitBBox(float x, float y, qvMouseAction, bool bLabels) {
  if (!m_bboxScreen.Get_b2DPointInside(x, y)) return false;
  const double fWidth = m_bboxScreen.m_fXMax - m_bboxScreen.m_fXMin;
  if (!(fWidth > 0.0)) return true;
  const double t = (x - m_bboxScreen.m_fXMin) / fWidth;
  float afOut[18];
  GetRowDistribution(afOut, bLabels);
  unsigned ziStep = 0;
  for (unsigned j = 1; j <= kSteps && ziStep == 0; ++j)
    if (afOut[j] <= t && t <= afOut[j + 1]) ziStep = j;
  if (ziStep == 0) return true;
  // The rows hang down from the box's top edge as Draw_GL stacks them: the click's height picks
  // the present row it lands on.
  const double fDepth = m_bboxScreen.m_fYMax - y;
  const unsigned ziRowOnScreen = static_cast<unsigned>(fDepth / kRowHeight);
  unsigned k = 0;
  for (unsigned r = 0; r < kAccentRow; ++r) {
    if (!Get_bRowPresent(r)) continue;
    if (k++ == ziRowOnScreen) {
      Set_iCell(r, ziStep, Get_iCell(r, ziStep) == 1 ? 0 : 1);
      break;
    }
  }
  return true;
}
