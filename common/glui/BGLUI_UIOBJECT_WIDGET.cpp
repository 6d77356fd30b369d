// The widget base: construction into the open group, geometry, colours, label and legend, the
// default mouse and key handling; and the widget layer's start and end.
//
// Sections:
// ---- Life ----
// ---- Geometry and appearance ----
// ---- Mouse and keys ----
// ---- Start and end of the layer ----
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "basics/QvUtf8.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_RHYMES.h"

bool QvUIObject::m_bUIInitialized = false;
// Init_GLUI reads this, so a program that wants no rhyme words clears it before that call.
bool QvUIObject::s_bRhymeWordsAtInit = true;
float QvUIObject::m_fAlpha = 1.0f;
// Copied into each widget at construction, so a change reaches only widgets built later.
int QvUIObject::m_eDefaultUIParentType = 1;

// ---- Life ----

QvUIObject::QvUIObject(int x1, int y1, int x2, int y2)
    : m_bbox(x1, y1, x2, y2),
      m_abox(x1, y1, x2, y2),
      m_iStyle(qvuiGetDefaultStyle()),
      m_iWindow(qvuiGetWindow()),
      m_labelFont(qvuiGetDefaultLabelFont()),
      m_legendFont(qvuiGetDefaultLegendFont()),
      m_iBorderThickness(qvuiGetDefaultBorderThickness()),
      m_iId(qvuiTakeWidgetId()),
      m_eParentType(m_eDefaultUIParentType) {
  for (int i = 0; i < 6; ++i) std::memcpy(m_cColours[i], qvuiGetDefaultColour(i), sizeof(m_cColours[i]));
  m_iType |= QV_UITYPE_OBJECT;
  // The group gets the pointer while only the base part exists: virtual calls that add makes on
  // this widget reach QvUIObject's versions.
  if (!qvuiNoGroup())
    if (QvUIGroup* pGroup = qvuiGetCurrGroup()) pGroup->add(this);
  qvuiPostRefresh();
}

QvUIObject::~QvUIObject() {
  // A widget that is its own parent counts as having none; recalc_bbox and GetAbsolutePosition
  // keep the same rule.
  if (m_pParent && m_pParent != this) m_pParent->remove(this);
  qvuiForgetObject(this);
  qvuiPostRefresh();
}

// ---- Geometry and appearance ----

void QvUIObject::SetPosition(int x, int y) {
  // An empty box has no size to keep, so it becomes a point at (x, y) for SetSize to open up.
  if (m_abox.Get_bEmpty()) {
    m_abox = QvUIBox(x, y, x, y);
  } else {
    const int w = m_abox.x2 - m_abox.x1, h = m_abox.y2 - m_abox.y1;
    m_abox = QvUIBox(x, y, x + w, y + h);
  }
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIObject::SetSize(int w, int h) {
  // The (x1, y1) corner stays put, so a caller changing both place and size moves first and sizes
  // second.
  m_abox.x2 = m_abox.x1 + w;
  m_abox.y2 = m_abox.y1 + h;
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIObject::Scale(float fx, float fy) {
  // Size and origin are read before SetPosition changes the box, and the centre stays in place.
  // With x = 10, w = 20 and fx = 2 the new x is 10 + 10 - 20 = 0 and the width 40, so the centre
  // is still 20.
  const float w = static_cast<float>(m_abox.Get_nWidth()), h = static_cast<float>(m_abox.Get_nHeight());
  const float x = static_cast<float>(m_abox.Get_x()), y = static_cast<float>(m_abox.Get_y());
  SetPosition(static_cast<int>(x + w / 2 - fx * w / 2), static_cast<int>(y + h / 2 - fy * h / 2));
  SetSize(static_cast<int>(w * fx), static_cast<int>(h * fy));
}

void QvUIObject::ShrinkToInclude(const QvUIObject* pOther) {
  if (!pOther) return;
  // The new box is the union of the two. Both are references, so all four corners are worked out
  // before SetPosition moves this box.
  const QvUIBox& a = m_abox;
  const QvUIBox& b = pOther->m_abox;
  const int x1 = std::min(a.x1, b.x1), y1 = std::min(a.y1, b.y1);
  const int x2 = std::max(a.x2, b.x2), y2 = std::max(a.y2, b.y2);
  SetPosition(x1, y1);
  SetSize(x2 - x1, y2 - y1);
}

void QvUIObject::GetAbsolutePosition(int* px, int* py) const {
  int x = m_abox.Get_x(), y = m_abox.Get_y();
  // Group positions are relative to their parents, so the offsets add up: 5 in a group at 10 in a
  // group at 100 gives 115. The walk ends at a null parent or at a group that is its own parent.
  for (const QvUIGroup* p = m_pParent; p; p = (p->m_pParent == p) ? nullptr : p->m_pParent) {
    x += p->m_abox.Get_x();
    y += p->m_abox.Get_y();
  }
  if (px) *px = x;
  if (py) *py = y;
}

void QvUIObject::SetColour(int iIndex, float r, float g, float b, float a) {
  if (iIndex < 0 || iIndex > 5) return;
  const float c[4] = {r, g, b, a};
  std::memcpy(m_cColours[iIndex], c, sizeof(c));
  qvuiPostRefresh();
}

void QvUIObject::SetColourScheme(float r, float g, float b, float a) {
  qvuiApplyColourScheme(m_cColours, r, g, b, a);
  qvuiPostRefresh();
}

void QvUIObject::SetStyle(int iStyle) {
  // The sign only selects the drawn variant, so thickness goes by the absolute value. Styles not
  // listed keep the old thickness, and a caller wanting its own thickness sets it after the style.
  m_iStyle = iStyle;
  const int s = std::abs(iStyle);
  if (s == 2 || s == 4 || s == 8) m_iBorderThickness = 5;
  if (s == 3 || s == 6 || s == 9) m_iBorderThickness = 2;
  if (s == 5 || s == 10 || s == 11) m_iBorderThickness = 1;
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIObject::SetLabelFont(QvUIFont font) {
  m_labelFont = font;
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIObject::SetLegendFont(QvUIFont font) {
  m_legendFont = font;
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIObject::SetLabel(const wchar_t* wszLabel) {
  m_wszLabel = wszLabel ? wszLabel : L"";
  m_szLabel = QvUtf8::Encode(m_wszLabel);
  // The pointer aims into m_szLabel's buffer and must be taken again after each assignment. It is
  // non-null even for a null argument, so recalc_bbox then takes its label branch.
  m_pszLabel = m_szLabel.c_str();
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIObject::SetLegend(const wchar_t* wszLegend) {
  m_wszLegend = wszLegend ? wszLegend : L"";
  m_szLegend = QvUtf8::Encode(m_wszLegend);
  m_pszLegend = m_szLegend.c_str();
  recalc_bbox();
  qvuiPostRefresh();
}

void QvUIObject::SetTXFIcon(int eFont, char chGlyph, bool b1, bool b2, bool b3) {
  m_eIconMode = 2;
  m_eTXFFont = eFont;
  m_chTXFIcon = chGlyph;
  m_bTXFSmall = b1;
  m_bDrawBorder = b2;
  m_bDrawBackground = b3;
}

void QvUIObject::SetTXFIconMenu(int eFont, char chGlyph, bool b1, bool b2, bool b3) {
  SetTXFIcon(eFont, chGlyph, b1, b2, b3);
  // Set last, because SetTXFIcon has just stored mode 2. In mode 3 a one-shot draws its legend,
  // not the glyph.
  m_eIconMode = 3;
}

void QvUIObject::SetTextureUIIcon(int eMode, int eSubTexture, int iParam, unsigned uParam, long lParam) {
  m_eIconMode = eMode;
  m_eSubTexture = eSubTexture;
  m_iSubTextureParam = iParam;
  m_uIconParam = uParam;
  m_lIconParam = lParam;
}

void QvUIObject::recalc_bbox() {
  const QvUIBox before = m_bbox;
  // Starting from m_abox each time keeps the label's margin from piling up over repeated calls.
  m_bbox = m_abox;
  if (m_pszLabel) {
    const boost::shared_ptr<QvUIFontManager> sp = QvUIFontManager::Get_spUIFontManager();
    const float W = sp->Get_fStringWidth(m_wszLabel.c_str(), 11.0f);
    const float H = sp->Get_fStringHeight(m_wszLabel.c_str(), 11.0f);
    const float D = static_cast<float>(m_labelFont.GetStringDescender());
    auto in = [&](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), m_ePlaceLabel) != l.end(); };
    // A corner placement is in two lists and grows two sides. With m_abox (100, 100, 200, 120), W
    // = 40, H = 12, D = 3 and placement 9, x1 becomes 55 and y2 becomes 140.
    if (in({3, 9, 11, 13, 15})) m_bbox.x1 = static_cast<int>(static_cast<float>(m_bbox.x1) - (W + 5));
    if (in({4, 10, 12, 14, 16})) m_bbox.x2 = static_cast<int>(static_cast<float>(m_bbox.x2) + (W + 5));
    if (in({0, 1, 2, 9, 10})) m_bbox.y2 = static_cast<int>(static_cast<float>(m_bbox.y2) + (H + D + 5));
    if (in({5, 6, 7, 11, 12})) m_bbox.y1 = static_cast<int>(static_cast<float>(m_bbox.y1) - (H + D + 5));
  }
  // The parent gets the old and new bounds together, which is why the old box was saved before the
  // reset.
  if (m_pParent && m_pParent != this) m_pParent->ChildBoundsChanged(before, m_bbox);
}

void QvUIObject::DrawLegend(int dx, int dy) {
  // The legend is drawn in colour 4, so code that wants another caption colour sets that entry
  // before calling this.
  const QvUIBox& b = m_abox;
  QvUniDrawer::Draw_TextRect(m_wszLegend.c_str(), static_cast<qvTextAlign>(m_eLegendAlign),
                             static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1),
                             static_cast<float>(dx + b.x2), static_cast<float>(dy + b.y2), m_cColours[4][0],
                             m_cColours[4][1], m_cColours[4][2], m_cColours[4][3], nullptr, 11.0f);
}

void QvUIObject::DrawLabel(int dx, int dy) {
  // The label has a fixed light grey and is aligned within m_abox; m_ePlaceLabel affects only the
  // bounds.
  const QvUIBox& b = m_abox;
  QvUniDrawer::Draw_TextRect(m_wszLabel.c_str(), static_cast<qvTextAlign>(m_eLabelAlign),
                             static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1),
                             static_cast<float>(dx + b.x2), static_cast<float>(dy + b.y2), 0.9f, 0.9f, 0.9f, 1.0f,
                             nullptr, 11.0f);
}

bool QvUIObject::Get_bButtonDown() {
  re_eval();
  // Holding the button previews the flip: value 0 while pressed reads as down, value 1 while
  // pressed reads as up.
  return Get_iValue() != m_bHighlighted;
}

bool QvUIObject::Get_bInputActive() {
  // The answer concerns whichever widget is active, not this one.
  const QvUIObject* p = qvuiActiveWidget();
  return p && (p->GetType() & (QV_UITYPE_INPUT | QV_UITYPE_LARGEINPUT));
}

// ---- Mouse and keys ----

bool QvUIObject::isHit(int x, int y) const {
  // The comparisons are strict, so the edge pixels miss: with x1 = 0 and x2 = 20, x hits from 1 to
  // 19.
  return m_bVisible && m_bActive && m_abox.x1 < x && x < m_abox.x2 && m_abox.y1 < y && y < m_abox.y2 &&
         m_iWindow == qvuiGetWindow();
}

void QvUIObject::doHit(int nButton, int nUpDown, int x, int y) {
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != this) {
    // The old widget is let go before its callback runs; QvUIButton::TakeOver does these two steps
    // the other way round.
    qvuiDeactivateWidget();
    pActive->invokeDownCallback();
  }
  if (nUpDown != 255) qvuiMoveToLast(this);
  if (nButton == 0) {
    // An edge setting of 254 accepts every nUpDown value; otherwise the other edge only marks the
    // widget as pressed.
    if (nUpDown == m_iActiveMouseEdge || m_iActiveMouseEdge == 254) {
      m_bHighlighted = 0;
      // Made active before the callback, so the callback already finds this widget as the active
      // one.
      qvuiSetActiveWidget(this, x, y);
      if (m_pCallback) m_pCallback(this);
    } else {
      m_bHighlighted = 1;
    }
  } else {
    m_bHighlighted = 0;
  }
  qvuiPostRefresh();
}

int QvUIObject::checkHit(int nButton, int nUpDown, int x, int y) {
  // While the pressed button reads 0, only a release (1) gets through, so plain pointer movement
  // does not reach doHit.
  if ((qvuiGetPressedButton() == 0 && nUpDown != 1) || !isHit(x, y)) return 0;
  doHit(nButton, nUpDown, x, y);
  return 1;
}

int QvUIObject::checkKey(int nKey, int nUpDown) {
  if (nUpDown == 1 || !m_bDefault || (nKey != 10 && nKey != 13) || m_iWindow != qvuiGetWindow()) return 0;
  // There is no test against this widget, so it too is let go if it was the active one.
  if (QvUIObject* pActive = qvuiActiveWidget()) {
    qvuiDeactivateWidget();
    pActive->invokeDownCallback();
  }
  const int cx = (m_abox.x1 + m_abox.x2) / 2, cy = (m_abox.y1 + m_abox.y2) / 2;
  // Enter is played as a press and a release at the centre. Both still pass through isHit, so a
  // hidden or inactive widget ignores them, yet the key counts as taken.
  checkHit(0, 0, cx, cy);
  checkHit(0, 1, cx, cy);
  return 1;
}

void QvUIObject::invokeDownCallback() {
  if (m_pDownCallback) m_pDownCallback(this);
}

// ---- Start and end of the layer ----

void QvUIObject::Init_GLUI() {
  if (m_bUIInitialized) return;
  qvuiSetWindowFuncs(qvuiGetWindowNative, nullptr, qvuiGetWindowSizeNative, nullptr);
  qvuiRealInit();
  // Set before the allocations below, so a nested call from them would return at once.
  m_bUIInitialized = true;
  QvFloatingBox::AllocFloatingBoxes();
  QvPattern::Alloc_Patterns();
  // The word list takes a good part of a second: start-up does not wait for it.
  if (s_bRhymeWordsAtInit) QvRhymes::LoadRhymeWordDatabase_InBackground();
}

// The initialised flag stays set, so a later Init_GLUI returns without doing anything.
void QvUIObject::Cleanup_GLUI() { QvFloatingBoxInfo::Reset(); }
