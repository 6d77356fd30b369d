// The list box's rows, scrolling and keys; the text label; the frame's looks by tag.
//
// Sections:
// ---- List box ----
// ---- Text ----
// ---- Frame ----
#include "glui/BGLUI_UILISTBOX.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLTexture.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIGROUP.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "sound/GSOUND_IO.h"

namespace {

bool Skin(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, bool bHighlight = false) {
  return QvUIObject::Draw_GLTextureUI(eSubTexture, iFrame, x0, y0, x1, y1, false, QvUIObject::m_fAlpha, 1, 1.0f,
                                      nullptr, bHighlight);
}

// The height of a titled panel's dark bar along its top.
constexpr float kTitleBarHeight = 24.0f;

bool CurrentWindow(const QvUIObject& w) { return w.m_iWindow == qvuiGetWindow(); }

void LetOtherGo(QvUIObject* pWidget) {
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != pWidget) {
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
}

struct Rgb {
  float r, g, b;
};
Rgb Shade(int e) {
  const QvSystemInfo& info = QvItem::m_systemInfo;
  return {info.Get_fGLUIColor_R(e), info.Get_fGLUIColor_G(e), info.Get_fGLUIColor_B(e)};
}

}  // namespace

// ---- List box ----

QvUIListBox::QvUIListBox(int x1, int y1, int x2, int y2) : QvUIButton(x1, y1, x2, y2) {
  m_iType |= QV_UITYPE_LISTBOX;
  m_eButtonType = 0;
}

int QvUIListBox::Get_nRowHeight() {
  const float h = QvUIFontManager::Get_spUIFontManager()->Get_fStringHeight(L"K", 11.0f);
  return std::max(1, static_cast<int>(h + 5));
}

int QvUIListBox::GetNumVisible() const { return (m_abox.y2 - m_abox.y1 - 4) / Get_nRowHeight(); }

int QvUIListBox::Clamp(int zi) const {
  const int n = static_cast<int>(m_vwszEntries.size());
  return n == 0 ? 0 : std::clamp(zi, 0, n - 1);
}

void QvUIListBox::ScrollToSelection() {
  const int n = GetNumVisible();
  if (m_ziSel - m_ziTopItem >= n)
    m_ziTopItem = m_ziSel - n + 1;
  else if (m_ziSel < m_ziTopItem)
    m_ziTopItem = m_ziSel;
}

void QvUIListBox::Set_ziSel(int ziSel) {
  m_ziSel = Clamp(ziSel);
  ScrollToSelection();
}

void QvUIListBox::SetTospItem(int ziTop) {
  const int nMax = std::max(0, static_cast<int>(m_vwszEntries.size()) - GetNumVisible());
  m_ziTopItem = std::clamp(ziTop, 0, nMax);
  qvuiPostRefresh();
}

std::wstring QvUIListBox::Get_wszEntry(int zi) const {
  return zi >= 0 && zi < static_cast<int>(m_vwszEntries.size()) ? m_vwszEntries[static_cast<size_t>(zi)]
                                                                : std::wstring();
}

void QvUIListBox::doHit(int nButton, int nUpDown, int x, int y) {
  (void)x;
  LetOtherGo(this);
  if (nButton == 0 && (nUpDown == m_iActiveMouseEdge || m_iActiveMouseEdge == 254)) {
    m_bHighlighted = 0;
    Set_ziSel((m_abox.y2 - y - 5) / Get_nRowHeight() + m_ziTopItem);
    qvuiSetActiveWidget(this, x, y);
    if (m_pCallback) m_pCallback(this);
  } else {
    m_bHighlighted = nButton == 0 ? 1 : 0;
  }
  qvuiPostRefresh();
}

int QvUIListBox::checkKey(int nKey, int) {
  if (!m_bVisible || !m_bActive || !CurrentWindow(*this)) return 0;
  switch (nKey) {
    case 357:
      Set_ziSel(m_ziSel - 1);
      break;
    case 359:
      Set_ziSel(m_ziSel + 1);
      break;
    case 362:
      Set_ziSel(0);
      break;
    case 363:
      Set_ziSel(static_cast<int>(m_vwszEntries.size()) - 1);
      break;
    default:
      break;
  }
  return 1;
}

void QvUIListBox::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  const Rgb s8 = Shade(8);
  SetColour(4, s8.r, s8.g, s8.b, 1);
  const QvUIBox& b = m_abox;
  const float x1 = static_cast<float>(dx + b.x1), y1 = static_cast<float>(dy + b.y1);
  const float x2 = static_cast<float>(dx + b.x2), y2 = static_cast<float>(dy + b.y2);
  Skin(QV_SUBTEX_LIST_FRAME, 0, x1, y1, x2, y2);
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    const QvGLScissor scissor(x1, y1, x2, y2);
    const int rh = Get_nRowHeight(), n = GetNumVisible(), nRows = static_cast<int>(m_vwszEntries.size());
    for (int i = m_ziTopItem; i < nRows && i < m_ziTopItem + n; ++i) {
      const int yi = dy + b.y2 - (i - m_ziTopItem + 1) * rh;
      const bool bSel = i == m_ziSel;
      // The chosen row's blue is dark enough for its white text to read (6 : 1).
      if (bSel)
        QvUniDrawer::SolidQuad(x1, static_cast<float>(yi - 4), x2, static_cast<float>(yi + rh - 4), 0.16f, 0.38f, 0.72f,
                               QvUIObject::m_fAlpha);
      // The list's frame is dark: a row is written light on it, white on the chosen row's blue.
      if (bSel)
        glColor4f(1, 1, 1, 1);
      else
        glColor4f(0.9f, 0.9f, 0.9f, 1);
      m_legendFont.drawString(QvStringConvert::wconvert(m_vwszEntries[static_cast<size_t>(i)]).c_str(), dx + b.x1 + 5, yi);
    }
  }
  DrawLabel(dx, dy);
}

// ---- Text ----

void QvUIText::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  if (m_pRenderCallback) m_pRenderCallback(this, dx, dy, m_pRenderData);
  DrawLabel(dx, dy);
}

// ---- Frame ----

QvUIFrame::QvUIFrame(int x1, int y1, int x2, int y2) : QvUIObject(x1, y1, x2, y2) {
  m_iType |= QV_UITYPE_FRAME;
  SetStyle(10);
  recalc_bbox();
  SetColour(1, 1, 1, 1, 1);
  SetColour(4, 0.5f, 0.5f, 1, 1);
  SetColour(5, 0.5f, 0.5f, 1, 1);
}

void QvUIFrame::doHit(int, int nUpDown, int x, int y) {
  LetOtherGo(this);
  if (nUpDown != 255 && isHit(x, y) && m_pParent) qvuiMoveToLast(m_pParent);
}

namespace {

struct QvFrameHole {
  bool bAny = false;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The box the frame's covering widget paints whole this frame, within the frame; none otherwise.
// The widget shares the frame's group, so it is drawn at the same offsets.
QvFrameHole CoveredBox(const QvUIFrame& f, int dx, int dy) {
  QvFrameHole h;
  const QvUIObject* p = f.m_pCoveredBy;
  if (!p || !f.m_pfnCovers || !p->m_bVisible || p->m_pParent != f.m_pParent || !f.m_pfnCovers(p)) return h;
  const QvUIBox& fb = f.m_abox;
  QvUIBox pb = p->m_abox;
  if (f.m_pfnCoveredPart) f.m_pfnCoveredPart(p, &pb);
  h.x1 = static_cast<float>(dx + std::max(fb.x1, pb.x1));
  h.y1 = static_cast<float>(dy + std::max(fb.y1, pb.y1));
  h.x2 = static_cast<float>(dx + std::min(fb.x2, pb.x2));
  h.y2 = static_cast<float>(dy + std::min(fb.y2, pb.y2));
  h.bAny = h.x1 < h.x2 && h.y1 < h.y2;
  return h;
}

// The rectangle filled but for the hole: the strips below, above, left and right of it. Pixel
// edges are whole numbers, so the strips meet without a gap or a pixel filled twice.
// Left to the window's clear (bCleared), the strips are only counted, as the drawn ones are.
void FillAround(float x1, float y1, float x2, float y2, const QvFrameHole& h, float r, float g, float b, float a,
                bool bCleared) {
  const auto Quad = [&](float qx1, float qy1, float qx2, float qy2) {
    if (bCleared)
      QvGeoGL::CountPolygons(1, false);
    else
      QvUniDrawer::SolidQuad(qx1, qy1, qx2, qy2, r, g, b, a);
  };
  if (!h.bAny) {
    Quad(x1, y1, x2, y2);
    return;
  }
  const auto Strip = [&](float sx1, float sy1, float sx2, float sy2) {
    if (sx1 < sx2 && sy1 < sy2) Quad(sx1, sy1, sx2, sy2);
  };
  Strip(x1, y1, x2, h.y1);
  Strip(x1, h.y2, x2, y2);
  Strip(x1, h.y1, h.x1, h.y2);
  Strip(h.x2, h.y1, x2, h.y2);
}

}  // namespace

// A plain panel in the scheme's greys: a narrow one in two bands, a low one a gradient bar, the
// others the caption strip's skin.
void QvUIFrame::DrawPlainPanel(float x1, float y1, float x2, float y2) const {
  const QvUIBox& b = m_abox;
  const float a = QvUIObject::m_fAlpha;
  const Rgb s0 = Shade(0), s2 = Shade(2), s4 = Shade(4);
  if (b.Get_nWidth() < 11) {
    QvUniDrawer::SolidQuad(x1, y2 - 15, x2, y2, s0.r, s0.g, s0.b, a);
    QvUniDrawer::SolidQuad(x1, y1, x2, y2 - 15, s2.r, s2.g, s2.b, a);
  } else if (b.Get_nHeight() < 11) {
    QvUniDrawer::SolidQuad(x1, y1, x2, y1 + 17, s4.r, s4.g, s4.b, a, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, s2.r, s2.g, s2.b);
    QvUniDrawer::Line_GL_2D(s0.r, s0.g, s0.b, a, x1, y1, x2, y1, 1);
  } else {
    Skin(QV_SUBTEX_CAPTION_STRIP, 0, x1, y1, x2, y2);
  }
}

// The frame's colour around what covers it, and a titled panel's title bar unless the sound service
// hides titles.
void QvUIFrame::DrawColouredPanel(int dx, int dy, float x1, float y1, float x2, float y2) const {
  const bool bTitleBar = m_eSpecialUI == QV_SPECIALUI_FRAME_TITLED && !QvSoundIO::Get_spSoundIO()->m_bTitle;
  // The title bar is opaque: where the blending set lets it replace what is under it, the colour
  // stops below it rather than being filled and covered.
  QvFrameHole h = CoveredBox(*this, dx, dy);
  float yFill = y2;
  if (bTitleBar && QvGeoGL::m_bCoveredLeftOut && QvGeoGL::Get_bBlendReplacesOpaque()) {
    yFill = std::max(y1, y2 - kTitleBarHeight);
    h.y2 = std::min(h.y2, yFill);
    h.bAny = h.bAny && h.y1 < h.y2;
  }
  if (y1 < yFill) {
    const float r = static_cast<float>(m_dColour[0]), g = static_cast<float>(m_dColour[1]),
                b = static_cast<float>(m_dColour[2]);
    // Where the window was cleared in this colour and nothing has drawn here yet, the clear is the fill.
    const bool bCleared = QvClearedFills::Take(this, x1, y1, x2, yFill, r, g, b, QvUIObject::m_fAlpha);
    FillAround(x1, y1, x2, yFill, h, r, g, b, QvUIObject::m_fAlpha, bCleared);
  }
  if (bTitleBar) DrawTitleBar(x1, y1, x2, y2);
}

namespace {

// Where across x1..x2 a title w wide stands clear of the tools (stretches of x, left to right): the
// whole width, the title centred on it, when the centred title meets none; else, of the gaps
// between tools that hold it with its margins, the one whose middle is nearest the bar's. False
// when none does.
bool TitleClearOfTools(const std::vector<std::pair<float, float>>& vTools, float x1, float x2, float w, float* pL,
                       float* pR) {
  constexpr float kMargin = 6.0f;
  const float cx = (x1 + x2) / 2.0f, l = cx - w / 2.0f - kMargin, r = cx + w / 2.0f + kMargin;
  *pL = x1;
  *pR = x2;
  if (std::none_of(vTools.begin(), vTools.end(), [&](const auto& t) { return t.first < r && t.second > l; }))
    return true;
  bool bFound = false;
  float fLeft = x1, fBest = 0.0f;
  const auto Gap = [&](float a, float b) {
    if (b - a < w + 2.0f * kMargin) return;
    const float d = std::fabs((a + b) / 2.0f - cx);
    if (bFound && d >= fBest) return;
    bFound = true;
    fBest = d;
    *pL = a;
    *pR = b;
  };
  for (const auto& t : vTools) {
    Gap(fLeft, std::min(t.first, x2));
    fLeft = std::max(fLeft, t.second);
  }
  Gap(fLeft, x2);
  return bFound;
}

}  // namespace

// The dark bar along the top, the work and side boxes' titles on it, the inspector's resize corner.
// A title the box's buttons would cover moves to a stretch of the bar clear of them, or is left out.
void QvUIFrame::DrawTitleBar(float x1, float y1, float x2, float y2) const {
  QvUniDrawer::DarkBar(x1, y2 - kTitleBarHeight, x2, y2);
  const int e = m_eFloatingBox;
  if (e == QV_FLOATINGBOX_TIMELINE || e == QV_FLOATINGBOX_3D_FRAME || e == QV_FLOATINGBOX_SLIDES ||
      e == QV_FLOATINGBOX_INSPECTOR) {
    const std::wstring wszTitle =
        e == QV_FLOATINGBOX_INSPECTOR ? L"Inspector" : QvFloatingBoxInfo::Get_pFloatingBoxInfo(e)->Get_wszTitle();
    // The tools are placed in the box's coordinates, as the frame itself is; the bar is drawn dx over.
    const QvUIBox& b = m_abox;
    const float dx = x1 - static_cast<float>(b.x1);
    std::vector<std::pair<float, float>> vTools;
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    if (pInfo && pInfo->m_spFloatingBox)
      for (const auto& t : pInfo->m_spFloatingBox->Get_vToolStretches(static_cast<float>(b.y2) - kTitleBarHeight,
                                                                      static_cast<float>(b.y2)))
        vTools.emplace_back(t.first + dx, t.second + dx);
    const float w = QvUIFontManager::Get_spUIFontManager()->Get_fStringWidth(wszTitle.c_str(), 11.0f);
    float L = x1, R = x2;
    if (TitleClearOfTools(vTools, x1, x2, w, &L, &R))
      QvUniDrawer::Draw_TextRect(wszTitle.c_str(), QV_TEXTALIGN_CENTERED, L, y2 - kTitleBarHeight, R, y2, 0.9f, 0.9f,
                                 0.9f, 1, nullptr, 11.0f);
  }
  if (e == QV_FLOATINGBOX_INSPECTOR) QvUniDrawer::Draw_GL_CornerResizeBtn(x2 - 12, y1, x2, y1 + 12);
}

// The fills of the other looks: a progress bar, the frame's picture, the window's gradient, a light panel.
void QvUIFrame::DrawFill(float x1, float y1, float x2, float y2) {
  const float a = QvUIObject::m_fAlpha;
  switch (m_eSpecialUI) {
    case QV_SPECIALUI_FRAME_PROGRESS:
      if (m_fPercent > 0) {
        const float p = std::fabs(x2 - x1) * m_fPercent / 100;
        QvUIObject::Draw_GLTextureUI(QV_SUBTEX_TAB_SELECTED, 0, x1, y1 + 3, x1 + p, y2 - 3, false, 1, 1, 1, nullptr,
                                     false);
        QvUIObject::Draw_GLTextureUI(QV_SUBTEX_TAB, 0, x1 + p, y1 + 3, x2, y2 - 3, false, 1, 1, 1, nullptr, false);
        SetColour(4, 0, 0, 0, a);
      }
      break;
    case QV_SPECIALUI_FRAME_PICTURE:
      if (m_spTexture) m_spTexture->Draw_GL(static_cast<qvTexFunction>(1), x1, y1, x2, y2, false, false, a);
      break;
    case QV_SPECIALUI_FRAME_WINDOW: {
      const bool bMain = QvOSDependent::OSView_Get_bMainWindowActive();
      const float g1 = bMain ? 0.728f : 0.91f, g2 = bMain ? 0.58f : 0.83f;
      QvUniDrawer::SolidQuad(x1, y1, x2, y2, g1, g1, g1, 1, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, g2, g2, g2);
      break;
    }
    case QV_SPECIALUI_FRAME_LIGHT:
      QvUniDrawer::SolidQuad(x1, y2 - 10, x2, y2, 0.95f, 0.95f, 0.95f, 1);
      QvUniDrawer::SolidQuad(x1, y1, x2, y2 - 10, 0.89f, 0.89f, 0.89f, 1);
      break;
    default:
      break;
  }
}

void QvUIFrame::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  const QvUIBox& b = m_abox;
  const float x1 = static_cast<float>(dx + b.x1), y1 = static_cast<float>(dy + b.y1);
  const float x2 = static_cast<float>(dx + b.x2), y2 = static_cast<float>(dy + b.y2);
  switch (m_eSpecialUI) {
    case QV_SPECIALUI_FRAME_SKIN:
      if (m_eSubTexture != QV_SUBTEX_NONE) {
        int eSkin = m_eSubTexture;
        // The panels' callouts point from the middle of their side until the panels place them.
        if (eSkin == QV_SUBTEX_HUD_CALLOUT_LEFT) QvUIObject::m_fCalloutCenter_t = 0.5f;
        Skin(eSkin, m_iSubTextureParam, x1, y1, x2, y2);
      }
      break;
    case QV_SPECIALUI_FRAME_PLAIN: DrawPlainPanel(x1, y1, x2, y2); break;
    case QV_SPECIALUI_FRAME_COLOURED:
    case QV_SPECIALUI_FRAME_TITLED:
      DrawColouredPanel(dx, dy, x1, y1, x2, y2);
      // A coloured panel shows neither legend nor label.
      return;
    default: DrawFill(x1, y1, x2, y2); break;
  }
  if (m_pRenderCallback)
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  else
    DrawLegend(dx, dy);
  DrawLabel(dx, dy);
}
