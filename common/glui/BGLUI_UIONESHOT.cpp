// The buttons: the toggle, the one-shot with its panel looks, the arrow and the button box.
//
// Sections:
// ---- Toggle ----
// ---- One-shot ----
// ---- Arrow ----
// ---- Button box ----
#include "glui/BGLUI_UIONESHOT.h"

#include <GL/gl.h>

#include <algorithm>

#include "basics/QvColorRgba.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLFont.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIGROUP.h"
#include "images/QvUniDrawer.h"

namespace {

// Measures with a default-constructed font, since the delegating constructor needs the width
// before any member exists. The fraction is cut off.
int TextWidth(const char* szText) { return static_cast<int>(QvUIFont().GetFloatStringWidth(szText)); }

// Shade n of the active UI colour scheme.
struct Shade {
  float r, g, b;
};
Shade Get_Shade(int eShade) {
  // Read anew on each call, so a changed colour scheme shows at the next draw.
  const QvSystemInfo& info = QvItem::m_systemInfo;
  return {info.Get_fGLUIColor_R(eShade), info.Get_fGLUIColor_G(eShade), info.Get_fGLUIColor_B(eShade)};
}

bool Skin(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, int eState = 1) {
  return QvUIObject::Draw_GLTextureUI(eSubTexture, iFrame, x0, y0, x1, y1, false, QvUIObject::m_fAlpha, eState, 1.0f,
                                      nullptr, false);
}

// A skinned button's caption is white on the skin's dark face; while the mouse holds the button a
// pale blue tells it pressed and still reads at 4.5 : 1 on the pressed face.
Shade SkinnedLegend(bool bPressed) { return bPressed ? Shade{0.85f, 0.9f, 1.0f} : Shade{1.0f, 1.0f, 1.0f}; }

bool InMenu(const QvUIObject& w) {
  // Only the direct parent is tested; a button in a group inside a menu does not count.
  return w.m_pParent && (w.m_pParent->GetType() & (QV_UITYPE_POPUPMENU | QV_UITYPE_MENUBAR));
}

bool CurrentWindow(const QvUIObject& w) { return w.m_iWindow == qvuiGetWindow(); }

}  // namespace

// ---- Toggle ----

QvUIButton::QvUIButton(int x, int y, const char* szLegend) : QvUIObject(x, y, x, y) {
  m_iType |= QV_UITYPE_BUTTON;
  const char* sz = szLegend ? szLegend : "";
  const QvUIFont font = qvuiGetDefaultLegendFont();
  const int h = font.GetStringHeight(sz);
  // The base was built with a point box because the size depends on the font. For a text 30 wide
  // and 12 high with descender 3, the box becomes 30 + 24 + 10 = 64 wide and 12 + 3 + 10 = 25
  // high.
  m_abox.x2 = x + static_cast<int>(font.GetFloatStringWidth(sz)) + 2 * h + 10;
  m_abox.y2 = y + h + font.GetStringDescender() + 10;
  m_szLegend = sz;
  m_pszLegend = m_szLegend.c_str();
  // Replaces the point bounds and reports the real size to the parent, if there is one.
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIButton::TakeOver(int nUpDown) {
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != this) {
    // The callback runs while the old widget is still the active one, unlike in QvUIObject::doHit.
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  if (nUpDown != 255) qvuiMoveToLast(this);
}

void QvUIButton::doHit(int nButton, int nUpDown, int x, int y) {
  TakeOver(nUpDown);
  if (nButton == 0 && (nUpDown == m_iActiveMouseEdge || m_iActiveMouseEdge == 254)) {
    m_bHighlighted = 0;
    // The value is brought up to date before the flip, so the flip starts from the current state.
    // Any nonzero value becomes 0.
    re_eval();
    SetValue(Get_iValue() == 0 ? 1 : 0);
    qvuiSetActiveWidget(this, x, y);
    // Runs last, so the callback sees the new value and this widget as active.
    if (m_pCallback) m_pCallback(this);
  } else if (nButton == 0) {
    const QvUIBox& b = m_abox;
    // The edges count here, while isHit excludes them. A left-button event outside the box clears
    // the pressed look without touching the value.
    m_bHighlighted = b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2 ? 1 : 0;
  } else {
    m_bHighlighted = 0;
  }
  qvuiPostRefresh();
}

void QvUIButton::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  if (m_eButtonType == 0) {
    // Equal means the plain style, different the negated one. So an off button looks switched
    // while held, and an on button looks plain while held, each showing what the click will give.
    // In a menu, style 9 with thickness 2 replaces the negated style.
    if (m_bHighlighted == Get_iValue())
      m_abox.draw(dx, dy, m_iStyle, m_cColours, m_bDefault, m_iBorderThickness, m_bSelected);
    else if (InMenu(*this))
      m_abox.draw(dx, dy, 9, m_cColours, m_bDefault, 2, m_bSelected);
    else
      m_abox.draw(dx, dy, -m_iStyle, m_cColours, m_bDefault, m_iBorderThickness, m_bSelected);
  }
  // The callback replaces the legend or check box only; a type 0 box is already drawn and the
  // label still follows.
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else if (m_eButtonType == 0) {
    DrawLegend(dx, dy);
  } else if (m_eButtonType == 3 || m_eButtonType == 4) {
    const QvUIBox& b = m_abox;
    // The check box is the largest centred square: a box 30 by 20 gives s = 20, spanning x from 5
    // to 25. The far edge is computed as start plus s, so an odd side such as 15 keeps its full
    // length (-7 to +8).
    const int w = b.Get_nWidth(), h = b.Get_nHeight(), s = std::min(w, h);
    const int cx = dx + b.x1 + w / 2, cy = dy + b.y1 + h / 2;
    Skin(QV_SUBTEX_BUTTON_CHECK, m_bHighlighted != Get_iValue() ? 1 : 0, static_cast<float>(cx - s / 2),
         static_cast<float>(cy - s / 2), static_cast<float>(cx - s / 2 + s), static_cast<float>(cy - s / 2 + s));
  } else if (m_eButtonType != 1 && m_eButtonType != 2) {
    ulSetError(UL_WARNING, "GLUI: Unrecognised 'button_type' %d", m_eButtonType);
  }
  DrawLabel(dx, dy);
}

// ---- One-shot ----

int QvUIOneShot::m_nTXF_engineStep = 0;

QvUIOneShot::QvUIOneShot(int x, int y, const char* szText)
    : QvUIOneShot(x, y, x + TextWidth(szText ? szText : "") + 10, y + 20, szText) {}

QvUIOneShot::QvUIOneShot(int x1, int y1, int x2, int y2, const char* szText)
    : QvUIButton(x1, y1, x2, y2), m_szText(szText ? szText : "") {
  m_iType |= QV_UITYPE_ONESHOT;
  // A null text leaves the legend as the base constructor made it.
  if (szText) {
    m_szLegend = m_szText;
    m_pszLegend = m_szLegend.c_str();
  }
  SetLook();
  recalc_bbox();
}

void QvUIOneShot::SetLook() {
  // Style 10 is one of the two styles for which DrawFace picks a scheme shade. The colour 4 set
  // below lasts until the first draw without a render callback, which overwrites it.
  SetStyle(10);
  SetBorderThickness(1);
  SetColour(1, 1, 1, 1, 1);
  SetColour(4, 0.5f, 0.5f, 1, 1);
  SetColour(5, 0.5f, 0.5f, 1, 1);
}

void QvUIOneShot::doHit(int nButton, int nUpDown, int x, int y) {
  // The widget is used again after this returns, so its callback must not delete it. Without the
  // reset below, the next click would flip 1 to 0 and the callback would see 0.
  QvUIButton::doHit(nButton, nUpDown, x, y);
  // Momentary: the callback saw 1 during the activating click.
  SetValue(0);
}

void QvUIOneShot::draw(int dx, int dy) {
  // The floating box can hide a control by its id, independently of the widget's own visible flag.
  if (!QvFloatingBox::Get_bDrawControl(m_eFloatingBox, static_cast<unsigned>(m_iControlId)) || !m_bVisible ||
      !CurrentWindow(*this))
    return;
  // Here the callback takes over the whole drawing, face included, unlike in QvUIButton::draw.
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
    return;
  }
  const QvUIBox& b = m_abox;
  const float x1 = static_cast<float>(dx + b.x1), y1 = static_cast<float>(dy + b.y1);
  const float x2 = static_cast<float>(dx + b.x2), y2 = static_cast<float>(dy + b.y2);
  const bool bActiveWidget = qvuiActiveWidget() == this;
  // A disabled caption is a darker grey than shade 4, which reads at under 4 : 1 on the light faces.
  const Shade legend = m_bActive ? Get_Shade(8) : Get_Shade(5);
  // Set before the face, because DrawFace may draw the legend itself. The tab face and the skinned
  // icon modes then put their own caption colour over it.
  SetColour(4, legend.r, legend.g, legend.b, 1);
  DrawFace(dx, dy, x1, y1, x2, y2, bActiveWidget);
  DrawIcon(dx, dy, x1, y1, x2, y2, bActiveWidget);
}

// The face by the button's special kind: a tab, a colour well, a plain face with its border.
void QvUIOneShot::DrawFace(int dx, int dy, float x1, float y1, float x2, float y2, bool bActiveWidget) {
  const bool bLit = bActiveWidget || m_bSelected;
  // Any style other than 10 or 11 keeps this black face.
  Shade F = {0, 0, 0};
  if (m_iStyle == 10) F = Get_Shade(bLit ? 2 : 0);
  if (m_iStyle == 11) F = Get_Shade(bLit ? 1 : 2);
  const Shade s4 = Get_Shade(4);
  const Shade K = Get_Shade(m_bSelected ? 9 : 4);
  // These modes draw a skin over the whole box in DrawIcon, so the plain face and border are left
  // out.
  const bool bIconSkin = m_eIconMode == 4 || m_eIconMode == 5 || m_eIconMode == 6;
  switch (m_eSpecialUI) {
    case QV_SPECIALUI_TAB_HORIZONTAL:
    case QV_SPECIALUI_TAB_VERTICAL: {
      // The tab's skin is dark in every scheme: its caption is light, a darker grey when disabled.
      const Shade c = m_bSelected || m_bActive ? Shade{0.9f, 0.9f, 0.9f} : Shade{0.75f, 0.75f, 0.75f};
      // Replaces the colour chosen in draw; DrawIcon, which runs next, writes the caption with it.
      SetColour(4, c.r, c.g, c.b, 1);
      // The tab is shifted by one pixel, in x when vertical and in y when horizontal; its box for
      // hits does not move.
      const float sx = m_eSpecialUI == QV_SPECIALUI_TAB_VERTICAL ? 1.0f : 0.0f,
                  sy = m_eSpecialUI == QV_SPECIALUI_TAB_HORIZONTAL ? 1.0f : 0.0f;
      Skin(m_bSelected ? QV_SUBTEX_TAB_SELECTED : QV_SUBTEX_TAB, 0, x1 + sx, y1 + sy, x2 + sx, y2 + sy);
      QvUniDrawer::Border(x1 + sx, y1 + sy, x2 + sx, y2 + sy, s4.r, s4.g, m_bSelected ? 1.0f : s4.b, 0.5f, 1);
      break;
    }
    case QV_SPECIALUI_SWATCH_RGB:
    case QV_SPECIALUI_SWATCH_PALETTE: {
      // The widget's own colour is the default, and the palette kind overwrites it from the colour
      // index.
      double rgb[3] = {m_dColour[0], m_dColour[1], m_dColour[2]};
      if (m_eSpecialUI == QV_SPECIALUI_SWATCH_PALETTE)
        QvColorRgba::Index_To_NormalizedRgb(static_cast<qvColorIndex>(m_eColorIndex), rgb);
      QvPipelineGL::DrawSolidDisk_GL(x1, y1, x2, y2, static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                                     static_cast<float>(rgb[2]), 1, 24, 2);
      // Drawn after the disk and two pixels beyond it on each side: a box from 10 to 30 gets a
      // skin from 8 to 32.
      Skin(QV_SUBTEX_ICONS, 95, x1 - 2, y1 - 2, x2 + 2, y2 + 2);
      break;
    }
    case QV_SPECIALUI_TINTED:
    case QV_SPECIALUI_TINTED_TOO:
      // Nothing is drawn here; only the current GL colour is set, and it stays in force for what
      // is drawn next.
      if (m_bActive)
        glColor3f(1, 1, 1);
      else
        glColor3f(0.45f, 0.69f, 0.93f);
      break;
    default:
      if (m_bDrawBackground && !bIconSkin) {
        // The pointer's highlight replaces the lit or plain shade for menu icons.
        if (m_eIconMode == 3 && m_bFlyOver) F = {0.49f, 0.73f, 0.95f};
        QvUniDrawer::SolidQuad(x1, y1, x2, y2, F.r, F.g, F.b, QvUIObject::m_fAlpha);
        DrawLegend(dx, dy);
      }
      // Menu entries get side lines in place of a border. Rank 3 adds the line at y1 and rank 1
      // the one at y2, so stacked entries share one outline without lines between them.
      if (m_eMenuRank != 0) {
        QvUniDrawer::Line_GL_2D(s4.r, s4.g, s4.b, 1, x1, y1, x1, y2, 1);
        QvUniDrawer::Line_GL_2D(s4.r, s4.g, s4.b, 1, x2, y1, x2, y2, 1);
        if (m_eMenuRank == 3) QvUniDrawer::Line_GL_2D(s4.r, s4.g, s4.b, 1, x1, y1, x2, y1, 1);
        if (m_eMenuRank == 1) QvUniDrawer::Line_GL_2D(s4.r, s4.g, s4.b, 1, x1, y2, x2, y2, 1);
      } else if (m_bDrawBorder && !bIconSkin) {
        QvUniDrawer::Border(x1, y1, x2, y2, K.r, K.g, K.b, 1, 1);
      }
      if (m_eSpecialUI == QV_SPECIALUI_UNDERLINED) QvUniDrawer::Line_GL_2D(s4.r, s4.g, s4.b, 1, x1, y1, x2, y1, 2);
      break;
  }
}

// The icon or the caption by the icon mode, over the face.
void QvUIOneShot::DrawIcon(int dx, int dy, float x1, float y1, float x2, float y2, bool bActiveWidget) {
  const QvUIBox& b = m_abox;
  const Shade s4 = Get_Shade(4);
  const Shade skinned = SkinnedLegend(bActiveWidget);
  // A mode without a case, such as 1, draws nothing over the face.
  switch (m_eIconMode) {
    case 0:
      DrawLegend(dx, dy);
      break;
    case 2: {
      char ch = m_chTXFIcon;
      // For font 12, characters above the apostrophe, except the slash, give way to the current
      // step's glyph: step 0 gives '(' and step 2 gives '*'.
      if (m_eTXFFont == 12 && ch > '\'' && ch != '/') ch = static_cast<char>('(' + m_nTXF_engineStep);
      // The cast through unsigned char keeps codes above 127 positive; where char is signed, 0xE9
      // would otherwise widen to a negative value.
      const wchar_t wsz[2] = {static_cast<wchar_t>(static_cast<unsigned char>(ch)), 0};
      const Shade s3 = Get_Shade(3);
      const float r = m_bActive ? m_cDrawColour[0] : s3.r, g = m_bActive ? m_cDrawColour[1] : s3.g,
                  bl = m_bActive ? m_cDrawColour[2] : s3.b;
      const int w = b.Get_nWidth(), h = b.Get_nHeight();
      // This side only centres the glyph; the text size passed below stays 11. A box 20 by 30 with
      // the small flag gives s = 16, so the glyph starts at offsets 2 and 7.
      const float s = static_cast<float>(std::min(w, h)) * (m_bTXFSmall ? 0.8f : 1.0f);
      QvUIFontManager::Get_spUIFontManager()->DrawText_GL(wsz, dx + b.x1 + w / 2 - s / 2, dy + b.y1 + h / 2 - s / 2, r, g,
                                                          bl, m_cDrawColour[3] * QvUIObject::m_fAlpha, 11.0f);
      break;
    }
    case 3:
      // Saving all attributes lets the depth test be switched off for the caption and restored for
      // whatever is drawn afterwards.
      glPushAttrib(GL_ALL_ATTRIB_BITS);
      glDisable(GL_DEPTH_TEST);
      DrawLegend(dx, dy);
      glPopAttrib();
      break;
    case 4:
      Skin(QV_SUBTEX_SWITCH_FACE, m_bActive ? 1 : 0, x1, y1, x2, y2);
      // The skin has covered the face, so the caption needs the skin's colour instead of the
      // scheme shade set in draw.
      SetColour(4, skinned.r, skinned.g, skinned.b, 1);
      DrawLegend(dx, dy);
      break;
    case 5:
    case 6:
      Skin(m_eSubTexture, m_iSubTextureParam, x1, y1, x2, y2, m_bActive ? 1 : 0);
      // Mode 5 is the bare skin; mode 6 adds the caption, and a border when the skin is one of the
      // tab elements.
      if (m_eIconMode == 6) {
        if (m_eSubTexture == QV_SUBTEX_TAB_SELECTED || m_eSubTexture == QV_SUBTEX_TAB)
          QvUniDrawer::Border(x1, y1, x2, y2, s4.r, s4.g, bActiveWidget ? 1.0f : s4.b, 0.5f, 1);
        SetColour(4, skinned.r, skinned.g, skinned.b, 1);
        DrawLegend(dx, dy);
      }
      break;
    default:
      break;
  }
}

// ---- Arrow ----

QvUIArrowButton::QvUIArrowButton(int x1, int y1, int x2, int y2, int eArrowType)
    : QvUIOneShot(x1, y1, x2, y2), m_eArrowType(eArrowType) {
  m_iType |= QV_UITYPE_ARROWBUTTON;
}

void QvUIArrowButton::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    const QvUIBox& b = m_abox;
    // The same skin element serves every arrow type, since m_eArrowType is not consulted. It
    // reaches one pixel past y2.
    Skin(QV_SUBTEX_MISC_ICONS, 34, static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1),
         static_cast<float>(dx + b.x2), static_cast<float>(dy + b.y2 + 1));
  }
  DrawLabel(dx, dy);
}

void qvuiDrawArrowButtonTriangle(int, int, int, int, const float* pColour, int eArrowType, int bActive) {
  // A null colour leaves the current GL colour unchanged.
  if (pColour) glColor4f(pColour[0], pColour[1], pColour[2], bActive ? pColour[3] : pColour[3] / 2);
  if (eArrowType > 7) ulSetError(UL_WARNING, "GLUI: Unrecognised 'arrow_type' %d", eArrowType);
}

// ---- Button box ----

namespace {
int CountLabels(char** ppsz) {
  // A null array counts as no buttons; an array of two labels and a closing null gives 2.
  int n = 0;
  while (ppsz && ppsz[n]) ++n;
  return n;
}
}  // namespace

QvUIButtonBox::QvUIButtonBox(int x1, int y1, int x2, int y2, char** ppszLabels, int bOneButton)
    : QvUIObject(x1, y1, x2, y2), m_bOneButton(bOneButton), m_nButtons(CountLabels(ppszLabels)),
      m_pszButtonLabels(ppszLabels) {
  m_iType |= QV_UITYPE_BUTTONBOX;
  qvuiPostRefresh();
}

void QvUIButtonBox::newList(char** ppszLabels) {
  // Pointer and count must change together, as draw indexes the array up to m_nButtons. The value
  // is kept, so in one-button mode an index past the new end marks no row.
  m_pszButtonLabels = ppszLabels;
  m_nButtons = CountLabels(ppszLabels);
  qvuiPostRefresh();
}

int QvUIButtonBox::Get_iRowAt(int y) const {
  const int n = m_nButtons, h = m_abox.y2 - m_abox.y1 - 10;
  // Without a button or a band to split into rows there is no row (the row rule would divide by
  // zero, or clamp into 0 .. -1).
  if (n <= 0 || h <= 0) return -1;
  // Heights grow upwards, so the division counts from the lowest row and is then reversed. With n
  // = 3, y1 = 0 and y2 = 70, h is 60: y = 60 gives 3 - 2 - 1 = 0, the top row, and y = 10 gives 2.
  // In the margin, y = 69 gives -1, which the clamp turns into 0.
  const int i = n - (y - m_abox.y1 - 5) * n / h - 1;
  return std::clamp(i, 0, n - 1);
}

int QvUIButtonBox::checkHit(int nButton, int nUpDown, int x, int y) {
  (void)nButton;
  // The mouse button is not looked at, so any button chooses a row on the activating edge.
  if (!isHit(x, y) || (nUpDown != m_iActiveMouseEdge && m_iActiveMouseEdge != 254)) return 0;
  const int i = Get_iRowAt(y);
  if (i < 0) return 0;
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != this) {
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  if (nUpDown != 255) qvuiMoveToLast(this);
  // In check mode the exclusive or flips one row: value 5 with row 1 becomes 7, with row 2 it
  // becomes 1. The bits live in an int, which limits the number of rows.
  SetValue(m_bOneButton ? i : (Get_iValue() ^ (1 << i)));
  qvuiSetActiveWidget(this, x, y);
  if (m_pCallback) m_pCallback(this);
  return 1;
}

int QvUIButtonBox::checkKey(int nKey, int nUpDown) {
  if (nUpDown != 0 || !m_bDefault || (nKey != 10 && nKey != 13) || !CurrentWindow(*this) || m_nButtons <= 0) return 0;
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != this) {
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  // Enter steps to the next radio button and wraps: with three buttons 2 goes to 0. In check mode
  // it inverts all bits, so 0 becomes -1 and every row is chosen.
  if (m_bOneButton)
    SetValue(Get_iValue() >= m_nButtons - 1 ? 0 : Get_iValue() + 1);
  else
    SetValue(~Get_iValue());
  if (m_pCallback) m_pCallback(this);
  return 1;
}

void QvUIButtonBox::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  m_abox.draw(dx, dy, m_iStyle, m_cColours, m_bDefault, m_iBorderThickness, false);
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else if (m_nButtons > 0) {
    // The ten pixels match the margin in Get_iRowAt, so the drawn rows line up with the clickable
    // ones.
    const int n = m_nButtons, band = (m_abox.y2 - m_abox.y1 - 10) / n;
    for (int i = 0; i < n; ++i) {
      // Row 0 gets the highest offset: with three rows and a band of 20 it starts at y1 + 40.
      const int px = m_abox.x1 + 10, py = m_abox.y1 + band * (n - 1 - i);
      // Masking a single bit ignores bits beyond the rows, which Enter's inversion may have set.
      const bool bChosen = m_bOneButton ? i == Get_iValue() : ((Get_iValue() >> i) & 1) != 0;
      // A box without extent serves only as the anchor for the mark; the sign of style 7 tells
      // chosen from not chosen.
      const QvUIBox point(px, py, px, py);
      point.draw(dx, dy + 10, bChosen ? -7 : 7, m_cColours, 0, m_iBorderThickness, false);
      glColor4f(m_cColours[4][0], m_cColours[4][1], m_cColours[4][2],
                m_bActive ? m_cColours[4][3] : m_cColours[4][3] / 2);
      m_legendFont.drawString(m_pszButtonLabels[i], px + dx + 21, py + dy + 10 + m_legendFont.GetStringDescender());
    }
  }
  DrawLabel(dx, dy);
}
