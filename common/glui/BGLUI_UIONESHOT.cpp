// The one-shot button in its least form: its box in its style, pressed while highlighted, and its
// text in the legend colour.
#include "glui/BGLUI_UIONESHOT.h"

#include "basics/QvUtf8.h"
#include "images/QvUniDrawer.h"

namespace {
int TextWidth(const char* szText) { return static_cast<int>(QvUIFont().GetFloatStringWidth(szText)); }
}  // namespace

QvUIOneShot::QvUIOneShot(int x, int y, const char* szText)
    : QvUIOneShot(x, y, x + TextWidth(szText ? szText : "") + 10, y + 20, szText) {}

QvUIOneShot::QvUIOneShot(int x1, int y1, int x2, int y2, const char* szText)
    : QvUIButton(x1, y1, x2, y2), m_szText(szText ? szText : "") {
  m_iType |= QV_UITYPE_ONESHOT;
  m_szLegend = m_szText;
  m_pszLegend = m_szLegend.c_str();
  recalc_bbox();
}

void QvUIOneShot::draw(int dx, int dy) {
  if (!m_bVisible) return;
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
    return;
  }
  const bool bPressed = m_bHighlighted || (m_bMenuEntry && m_bFlyOver);
  m_abox.draw(dx, dy, bPressed ? -m_iStyle : m_iStyle, m_cColours, m_bDefault, m_iBorderThickness, m_bSelected);
  const QvUIBox& b = m_abox;
  QvUniDrawer::Draw_TextRect(QvUtf8::Decode(m_szText).c_str(), QV_TEXTALIGN_CENTERED, static_cast<float>(dx + b.x1),
                             static_cast<float>(dy + b.y1), static_cast<float>(dx + b.x2),
                             static_cast<float>(dy + b.y2), m_cColours[4][0], m_cColours[4][1], m_cColours[4][2],
                             m_cColours[4][3], nullptr, 11.0f);
}
