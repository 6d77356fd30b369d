// The range widgets: snapping and the callback policy, the slider's thumb, the scroll bar's
// arrows, the bi-slider's two thumbs and the dial's angle with the drag handles and the knob.
//
// Sections:
// ---- Range ----
// ---- Slider ----
// ---- Scroll bar ----
// ---- Bi-slider ----
// ---- Dial ----
#include "glui/BGLUI_UIRANGE.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "images/QvUniDrawer.h"

namespace {

// Draws one skin image over a rectangle with the alpha shared by all widgets. The state stays 1
// unless a caller passes its own, as the slider's plain thumb does.
bool Skin(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, int eState = 1) {
  return QvUIObject::Draw_GLTextureUI(eSubTexture, iFrame, x0, y0, x1, y1, false, QvUIObject::m_fAlpha, eState, 1.0f,
                                      nullptr, false);
}

// The draw methods return early when this is false, so a widget appears only while its own window
// is the current one.
bool CurrentWindow(const QvUIObject& w) { return w.m_iWindow == qvuiGetWindow(); }

float Clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }

// The knob's glyph for step k, of side s around (cx, cy), in colour c, from the knob font.
void KnobGlyph(int k, const float* c, int cx, int cy, int s) {
  // The images sit on consecutive characters from 33 ("!"), so k = 0 .. 14 selects "!" to "/". The
  // second element ends the string.
  const char szKnob[2] = {static_cast<char>(33 + k), 0};
  // Font drawing changes colour and other GL state. The push stands outside the font test so that
  // the pop below matches it even when the font can't be selected.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  QvUIFontManager::Set_GlyphState_GL();
  glColor4f(c[0], c[1], c[2], QvUIObject::m_fAlpha);
  if (QvPipelineGL::SelectGLFont(14)) {
    QvPipelineGL::glSetFontPointSize(s);
    QvPipelineGL::glFontBegin();
    QvPipelineGL::glStart2f(cx - s / 2, cy - s / 2);
    QvPipelineGL::glPutS(szKnob);
    QvPipelineGL::glFontEnd();
  }
  glPopAttrib();
}

}  // namespace

// ---- Range ----

float QvUIRange::Snap(float v) const {
  const float s = m_fStepSize;
  // Written as a negated test so that a zero, negative or NaN step returns the value unchanged;
  // fmod by zero would give NaN.
  if (!(s > 0)) return v;
  // fmod keeps the sign of v: below zero the multiple under v lies one step further down, or a
  // negative value would snap towards zero instead of to the nearer step.
  float r = std::fmod(v, s);
  if (r < 0) r += s;
  // a is the multiple at or below v, counted from zero and not from m_fMinValue. With s = 0.25, v
  // = 0.4 gives r = 0.15, a = 0.25 and the result 0.5; v = -0.3 gives r = -0.05, raised to 0.2, a
  // = -0.5 and the result -0.25.
  const float a = v - r;
  return v - a <= a + s - v ? a : a + s;
}

// c is whatever quantity the caller wants compared, so m_fCbDelta is in the units of c: an
// unsnapped value for the slider and scroll bar, a track fraction for the bi-slider. It is
// remembered only when the callback is due, so small moves add up: from 0.50 with a delta of 0.1,
// 0.55 is held back and 0.61 goes through.
bool QvUIRange::CallBack(QvUIObject* pWidget, float c, int nUpDown, int x, int y) {
  if (m_eCbMode == 2 && std::fabs(m_fLastCbValue - c) < m_fCbDelta) return false;
  if (m_eCbMode == 0 && nUpDown != pWidget->m_iActiveMouseEdge) return false;
  m_fLastCbValue = c;
  // Made active before the callback runs, so the callback already sees this widget as active. The
  // active widget then gets the following drag events directly from qvuiMouse, even when the
  // pointer leaves its box.
  qvuiSetActiveWidget(pWidget, x, y);
  if (pWidget->m_pCallback) pWidget->m_pCallback(pWidget);
  return true;
}

// nUpDown is 0 for a press, 1 for a release and 255 for pointer motion. The doHit methods call
// this first and touch their value only when it returns true, so a release keeps the value of the
// last press or drag.
bool QvUIRange::Start(QvUIObject* pWidget, int nButton, int nUpDown) {
  QvUIObject* pActive = qvuiActiveWidget();
  if (pActive && pActive != pWidget) {
    // The old widget is told before it is deactivated, so during its callback it still counts as
    // the active one.
    pActive->invokeDownCallback();
    qvuiDeactivateWidget();
  }
  // Raising takes the widget and its ancestors out of their parents and adds them again; motion
  // events skip this so that a drag does not reorder the tree at every step.
  if (nUpDown != 255) qvuiMoveToLast(pWidget);
  if (nButton == 0 && nUpDown == 1) {
    qvuiDeactivateWidget();
    return false;
  }
  return nButton == 0;
}

// ---- Slider ----

QvUISlider::QvUISlider(int x, int y, int nSize, int bVertical) : QvUIObject(x, y, x, y), m_bVertical(bVertical) {
  // The base class got an empty box at (x, y), because the thickness depends on the legend font.
  // The box is grown here: nSize along the moving axis, the font's measure plus 10 across it.
  m_iType |= QV_UITYPE_SLIDER;
  const QvUIFont font = qvuiGetDefaultLegendFont();
  if (bVertical) {
    m_abox.x2 = x + static_cast<int>(font.GetFloatStringWidth("W")) + 10;
    m_abox.y2 = y + nSize;
  } else {
    m_abox.x2 = x + nSize;
    m_abox.y2 = y + font.GetStringHeight("K") + font.GetStringDescender() + 10;
  }
  // The box has changed since the base constructor ran, so the bounds derived from it are worked
  // out again.
  recalc_bbox();
}

float QvUISlider::Get_fFraction(float p, float lo, float hi) const {
  const float F = m_fSliderFraction;
  // A thumb as long as the track (or longer) has nowhere to go: the pointer's fraction would
  // divide by (1 - F) (hi - lo) = 0.
  if (hi == lo || !(F < 1)) return 0.5f;
  // The pointer is taken as the thumb's centre, so half a thumb is lost at each end. For a track 0
  // .. 200 and F = 0.25 the thumb is 50 long: p = 25 gives 0, p = 100 gives 75 / 150 = 0.5, p =
  // 175 gives 1, and anything beyond is clamped.
  return Clamp01(((p - lo) - (hi - lo) * F / 2) / ((1 - F) * (hi - lo)));
}

// Not clamped: a value outside the bounds gives a fraction outside 0 .. 1, which draw_slider_box
// cuts off.
float QvUISlider::Get_fValueFraction() const {
  const float r = m_fMaxValue - m_fMinValue;
  return r > 0 ? (Get_fValue() - m_fMinValue) / r : 0.0f;
}

void QvUISlider::doHit(int nButton, int nUpDown, int x, int y) {
  if (!Start(this, nButton, nUpDown)) return;
  const QvUIBox& b = m_abox;
  const float f = m_bVertical ? Get_fFraction(static_cast<float>(y), static_cast<float>(b.y1), static_cast<float>(b.y2))
                              : Get_fFraction(static_cast<float>(x), static_cast<float>(b.x1), static_cast<float>(b.x2));
  const float v = m_fMinValue + (m_fMaxValue - m_fMinValue) * f;
  // The snapped value is stored before the callback, which can therefore read it, while the policy
  // compares the unsnapped v. In a range 0 .. 10 with step 1, f = 0.37 stores 4 but compares 3.7.
  // The value is stored even when no callback is due.
  SetValue(Snap(v));
  CallBack(this, v, nUpDown, x, y);
}

void QvUISlider::draw_slider_box(int dx, int dy, const QvUIBox& track, float fFraction, const char* szText) {
  // A thumb fraction above 1 would make (1 - F) negative and move the thumb backwards, so it is
  // capped here.
  const float f = Clamp01(fFraction), F = std::min(m_fSliderFraction, 1.0f);
  QvUIBox thumb = track;
  const int lo = m_bVertical ? track.y1 : track.x1, len = m_bVertical ? track.Get_nHeight() : track.Get_nWidth();
  // The inverse of Get_fFraction: only the part of the track the thumb leaves free is travelled.
  // With len = 200, F = 0.25 and f = 0.5 the thumb runs from lo + 75 to lo + 125, centred where a
  // pointer at lo + 100 would put it.
  const int t1 = lo + static_cast<int>(f * (1 - F) * static_cast<float>(len));
  const int t2 = static_cast<int>(static_cast<float>(t1) + static_cast<float>(len) * F);
  (m_bVertical ? thumb.y1 : thumb.x1) = t1;
  (m_bVertical ? thumb.y2 : thumb.x2) = t2;
  const float x1 = static_cast<float>(dx + thumb.x1), y1 = static_cast<float>(dy + thumb.y1);
  const float x2 = static_cast<float>(dx + thumb.x2), y2 = static_cast<float>(dy + thumb.y2);
  // A range test on the enumerators: it relies on the panel kinds standing next to each other in
  // the enum.
  const bool bPanelKind = m_eFloatingBox >= QV_FLOATINGBOX_SLIDE_PANEL && m_eFloatingBox <= QV_FLOATINGBOX_ACTION_POPUP;
  const bool bMainActive = QvOSDependent::OSView_Get_bMainWindowActive();
  switch (m_eSpecialUI) {
    case QV_SPECIALUI_SLIDER_ZOOM:
      Skin(QV_SUBTEX_SMALL_ICONS, 129, x1, y1, x2, y2);
      break;
    case QV_SPECIALUI_SLIDER_THIN:
      Skin(bMainActive ? QV_SUBTEX_THUMB : QV_SUBTEX_THUMB_INACTIVE, 0, x1 - 3, y1 - 3, x2 + 3, y2 + 3);
      break;
    case QV_SPECIALUI_SLIDER_SQUARE: {
      // The square has the track's height as its side and is centred on the thumb, then cut to the
      // widget's box. With a box from 0, side 20 and a thumb centre of 5, it would span -5 .. 15
      // and is drawn as 0 .. 15. If nothing is left, nothing is drawn.
      const int side = thumb.Get_nHeight(), cx = (thumb.x1 + thumb.x2) / 2;
      const int sx1 = std::max(cx - side / 2, m_abox.x1), sx2 = std::min(cx - side / 2 + side, m_abox.x2);
      if (sx1 < sx2)
        Skin(QV_SUBTEX_MISC_ICONS, 28, static_cast<float>(dx + sx1), static_cast<float>(dy + m_abox.y1),
             static_cast<float>(dx + sx2), static_cast<float>(dy + m_abox.y2));
      break;
    }
    default: {
      const int eSkin = bPanelKind ? (m_bVertical ? QV_SUBTEX_PANEL_TRACK_VERTICAL : QV_SUBTEX_PANEL_TRACK)
                                   : (m_bVertical ? QV_SUBTEX_SLIDER_TRACK_VERTICAL : QV_SUBTEX_SLIDER_TRACK);
      Skin(eSkin, 0, x1, y1, x2, y2, bPanelKind && bMainActive ? 1 : 0);
      break;
    }
  }
  if (szText) {
    // Colour 3 is the text colour here; an inactive widget shows its text at half the alpha.
    glColor4f(m_cColours[3][0], m_cColours[3][1], m_cColours[3][2],
              m_bActive ? m_cColours[3][3] : m_cColours[3][3] / 2);
    const int w = static_cast<int>(m_legendFont.GetFloatStringWidth(szText)), h = m_legendFont.GetStringHeight(szText);
    // The text follows the thumb: to its right on a vertical track, above it on a horizontal one,
    // 5 units away. The y axis points up.
    if (m_bVertical)
      m_legendFont.drawString(szText, dx + thumb.x2 + 5, dy + (thumb.y1 + thumb.y2 - h) / 2);
    else
      m_legendFont.drawString(szText, dx + (thumb.x1 + thumb.x2 - w) / 2, dy + thumb.y2 + 5);
  }
}

void QvUISlider::draw(int dx, int dy) {
  // Only the plain slider also asks its floating box whether the control is to be drawn; the other
  // range widgets test just visibility and window.
  if (!QvFloatingBox::Get_bDrawControl(m_eFloatingBox, static_cast<unsigned>(m_iControlId)) || !m_bVisible ||
      !CurrentWindow(*this))
    return;
  const QvUIBox& b = m_abox;
  // The track goes down first because the thumb is painted over it. Kinds not named here get no
  // track image from this method.
  if (m_eSpecialUI == QV_SPECIALUI_SLIDER_SQUARE) {
    Skin(QV_SUBTEX_SLIDER_BAR, 0, static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1),
         static_cast<float>(dx + b.x2), static_cast<float>(dy + b.y2));
  } else if (m_eSpecialUI == QV_SPECIALUI_SLIDER_THIN || m_eSpecialUI == QV_SPECIALUI_SLIDER_ZOOM) {
    const float cy = static_cast<float>(dy + b.y1 + (b.y2 - b.y1) / 2),
                h = m_eSpecialUI == QV_SPECIALUI_SLIDER_THIN ? 2.5f : 3.5f;
    Skin(m_eSpecialUI == QV_SPECIALUI_SLIDER_THIN ? QV_SUBTEX_TRACK_BAR : QV_SUBTEX_TRANSPORT_TRACK, 0,
         static_cast<float>(dx + b.x1), cy - h, static_cast<float>(dx + b.x2 - 2), cy + h);
  }
  // A render callback replaces the thumb and the legend, but not the track above or the label
  // below.
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    draw_slider_box(dx, dy, m_abox, Get_fValueFraction(), nullptr);
    DrawLegend(dx, dy);
  }
  DrawLabel(dx, dy);
}

// ---- Scroll bar ----

QvUIScrollBar::QvUIScrollBar(int x, int y, int nSize, int bVertical, int nArrows)
    : QvUISlider(x, y, nSize, bVertical), m_nArrows(nArrows) {
  m_iType |= QV_UITYPE_SCROLLBAR;
}

void QvUIScrollBar::SetMaxValue(float v) {
  QvUISlider::SetMaxValue(v);
  // The range counts positions, both ends included: 0 .. 9 gives r = 10 and a thumb of a tenth of
  // the track. The base setter must run first, since r reads the new bound.
  const float r = m_fMaxValue - m_fMinValue + 1;
  // Nothing to scroll (max = min) gives a thumb that fills the track, and max = min - 1 would divide
  // by zero: both are the empty track.
  m_fSliderFraction = r > 1 ? 1 / r : 1.0f;
  qvuiPostRefresh();
}

void QvUIScrollBar::SetMinValue(float v) {
  QvUISlider::SetMinValue(v);
  // Between two setter calls the bounds may be crossed: a minimum of 10 with the maximum still 1
  // gives r = -8 and a full thumb, and SetMaxValue(20) then brings it to 1 / 11.
  const float r = m_fMaxValue - m_fMinValue + 1;
  m_fSliderFraction = r > 1 ? 1 / r : 1.0f;
  qvuiPostRefresh();
}

void QvUIScrollBar::doHit(int nButton, int nUpDown, int x, int y) {
  if (!Start(this, nButton, nUpDown)) return;
  const QvUIBox& b = m_abox;
  // The arrow squares are as long as the bar is thick, so a is both their side and the unit of the
  // hit zones below. draw uses the same measure, and the two must stay in step.
  const float a = static_cast<float>(m_bVertical ? b.x2 - b.x1 : b.y2 - b.y1);
  const float lo = static_cast<float>(m_bVertical ? b.y1 : b.x1), hi = static_cast<float>(m_bVertical ? b.y2 : b.x2);
  const float p = static_cast<float>(m_bVertical ? y : x);
  const float n = static_cast<float>(m_nArrows);
  // Without a step size an arrow moves by a tenth of the range.
  const float s = m_fStepSize > 0 ? m_fStepSize : (m_fMaxValue - m_fMinValue) / 10;
  float w = Get_fValue();
  // With two arrows per end the outer squares move ten steps and the inner ones a single step. For
  // 0 .. 200, a = 20 and s = 1: p = 10 gives -10, p = 30 gives -1, p = 170 gives +1 and p = 190
  // gives +10.
  if (m_nArrows == 2) {
    if (p < lo + a) w -= 10 * s;
    if (p > hi - a) w += 10 * s;
  }
  if (m_nArrows > 0) {
    if (lo + (n - 1) * a < p && p < lo + n * a) w -= s;
    if (hi - n * a < p && p < hi - (n - 1) * a) w += s;
  }
  // The track between the arrows follows the rule of Get_fFraction on the shortened length L. With
  // 0 .. 200, a = 20, n = 2 and F = 0.25, L is 120 and p = 100 gives (60 - 15) / 90 = 0.5. A track
  // shorter than 1 or a full thumb gives the middle.
  if (lo + n * a < p && p < hi - n * a) {
    const float L = (hi - lo) - 2 * n * a, F = m_fSliderFraction;
    const float f = L < 1 || !(F < 1) ? 0.5f : Clamp01(((p - lo - n * a) - L * F / 2) / ((1 - F) * L));
    w = m_fMinValue + (m_fMaxValue - m_fMinValue) * f;
  }
  // An arrow step can pass either end. The bounds are sorted first because std::clamp is undefined
  // when its lower limit exceeds the upper one.
  w = std::clamp(w, std::min(m_fMinValue, m_fMaxValue), std::max(m_fMinValue, m_fMaxValue));
  SetValue(Snap(w));
  CallBack(this, w, nUpDown, x, y);
}

void QvUIScrollBar::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  const QvUIBox& b = m_abox;
  const QvSystemInfo& info = QvItem::m_systemInfo;
  QvUniDrawer::SolidQuad(static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1), static_cast<float>(dx + b.x2),
                         static_cast<float>(dy + b.y2), info.Get_fGLUIColor_R(0), info.Get_fGLUIColor_G(0),
                         info.Get_fGLUIColor_B(0), QvUIObject::m_fAlpha);
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    const int a = m_bVertical ? b.x2 - b.x1 : b.y2 - b.y1, n = m_nArrows;
    auto Square = [&](int from, int to) {  // along the moving axis
      QvUIBox q = b;
      (m_bVertical ? q.y1 : q.x1) = from;
      (m_bVertical ? q.y2 : q.x2) = to;
      const float x1 = static_cast<float>(dx + q.x1), y1 = static_cast<float>(dy + q.y1);
      Skin(QV_SUBTEX_TAB_SELECTED, 0, x1, y1, static_cast<float>(dx + q.x2), static_cast<float>(dy + q.y2));
      QvUniDrawer::Border(x1, y1, x1 + 1, static_cast<float>(dy + q.y2), info.Get_fGLUIColor_R(4),
                          info.Get_fGLUIColor_G(4), 1.0f, 0.5f, 1);
    };
    const int lo = m_bVertical ? b.y1 : b.x1, hi = m_bVertical ? b.y2 : b.x2;
    // The outer pair exists only with two arrows per end; the next block draws the squares beside
    // the track for one or two.
    if (n == 2) {
      Square(lo, lo + a);
      Square(hi - a, hi);
    }
    if (n == 1 || n == 2) {
      Square(lo + (n - 1) * a, lo + n * a);
      Square(hi - n * a, hi - (n - 1) * a);
    }
    // The same stretch that doHit treats as track, so the thumb is drawn where the pointer grabs
    // it.
    QvUIBox track = b;
    (m_bVertical ? track.y1 : track.x1) = lo + n * a;
    (m_bVertical ? track.y2 : track.x2) = hi - n * a;
    draw_slider_box(dx, dy, track, Get_fValueFraction(), nullptr);
    DrawLegend(dx, dy);
  }
  DrawLabel(dx, dy);
}

// ---- Bi-slider ----

QvUIBiSlider::QvUIBiSlider(int x, int y, int nSize, int bVertical) : QvUISlider(x, y, nSize, bVertical) {
  m_iType |= QV_UITYPE_BISLIDER;
}

void QvUIBiSlider::SetMaxValue(float v) {
  QvUISlider::SetMaxValue(v);
  // The same thumb rule as the scroll bar's. The two current values are not moved when a bound
  // changes.
  const float r = m_fMaxValue - m_fMinValue + 1;
  m_fSliderFraction = r > 1 ? 1 / r : 1.0f;
  qvuiPostRefresh();
}

void QvUIBiSlider::SetMinValue(float v) {
  QvUISlider::SetMinValue(v);
  const float r = m_fMaxValue - m_fMinValue + 1;
  m_fSliderFraction = r > 1 ? 1 / r : 1.0f;
  qvuiPostRefresh();
}

void QvUIBiSlider::doHit(int nButton, int nUpDown, int x, int y) {
  // Must come before Start, which returns false on this very release; otherwise the next drag
  // would still hold the old thumb.
  if (nButton == 0 && nUpDown == 1) m_eActiveThumb = 0;
  if (!Start(this, nButton, nUpDown)) return;
  const QvUIBox& b = m_abox;
  const float f = m_bVertical ? Get_fFraction(static_cast<float>(y), static_cast<float>(b.y1), static_cast<float>(b.y2))
                              : Get_fFraction(static_cast<float>(x), static_cast<float>(b.x1), static_cast<float>(b.x2));
  const float v = Snap(m_fMinValue + (m_fMaxValue - m_fMinValue) * f);
  if (m_eActiveThumb == 0 || nUpDown == 0) {
    // The nearer thumb is taken, the upper one on a tie: for 2 and 8, v = 4 takes the lower and v
    // = 5 the upper. When both thumbs lie on one value, a press above it takes the upper and a
    // press below it the lower, so they can be parted either way.
    const bool bUpper = !(m_fCurrentMax - v > v - m_fCurrentMin);
    (bUpper ? m_fCurrentMax : m_fCurrentMin) = v;
    m_eActiveThumb = bUpper ? 2 : 1;
  } else if (m_eActiveThumb == 2) {
    m_fCurrentMax = v;
    m_fCurrentMin = std::min(m_fCurrentMin, v);
  } else {
    m_fCurrentMin = v;
    m_fCurrentMax = std::max(m_fCurrentMax, v);
  }
  qvuiPostRefresh();
  // The track fraction is compared here, not the value, so in mode 2 the default delta of 0.1
  // means a tenth of the thumb's travel whatever the bounds are.
  CallBack(this, f, nUpDown, x, y);
}

void QvUIBiSlider::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  if (m_iStyle == 2 || m_iStyle == 8)
    m_abox.draw(dx, dy, -3, m_cColours, m_bDefault, 2, false);
  else
    m_abox.draw(dx, dy, -m_iStyle, m_cColours, m_bDefault, m_iBorderThickness, false);
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    // An empty range puts the thumbs at the two ends instead of dividing by zero. The lower thumb
    // is drawn second and covers the upper one where they overlap.
    const float r = m_fMaxValue - m_fMinValue;
    draw_slider_box(dx, dy, m_abox, r > 0 ? (m_fCurrentMax - m_fMinValue) / r : 1.0f,
                    floattext(m_fCurrentMax).c_str());
    draw_slider_box(dx, dy, m_abox, r > 0 ? (m_fCurrentMin - m_fMinValue) / r : 0.0f,
                    floattext(m_fCurrentMin).c_str());
    DrawLegend(dx, dy);
  }
  DrawLabel(dx, dy);
}

// ---- Dial ----

QvUIDial::QvUIDial(int x, int y, int nSize) : QvUIObject(x, y, x + nSize, y + nSize) {
  m_iType |= QV_UITYPE_DIAL;
  SetValue(0.0f);
  qvuiPostRefresh();
}

float QvUIDial::Get_fAngleFraction(int x, int y) const {
  const QvUIBox& b = m_abox;
  // The x offset is passed as atan2's first argument, so the angle is measured from straight up. A
  // pointer right of the centre gives pi / 2, a = 0.5 and the fraction 0.75; one to the left gives
  // 0.25. Exactly on the centre atan2(0, 0) is 0, which gives 0.5.
  float a = static_cast<float>(std::atan2(static_cast<double>(x - (b.x1 + b.x2) / 2),
                                          static_cast<double>(y - (b.y1 + b.y2) / 2)) /
                               M_PI);
  if (a < -1) a += 2;
  if (a > 1) a -= 2;
  return (a + 1) / 2;
}

void QvUIDial::doHit(int nButton, int nUpDown, int x, int y) {
  QvSystemInfo& info = QvItem::m_systemInfo;
  // The release is handled before Start because it must also end the drag flags. The move handle
  // gets one more callback here, with m_bPressed already false, which marks the end of the drag.
  if (nButton == 0 && nUpDown == 1) {
    QvUIObject* pActive = qvuiActiveWidget();
    if (pActive && pActive != this) pActive->invokeDownCallback();
    qvuiDeactivateWidget();
    m_bPressed = false;
    info.m_bUIDragging = false;
    if (m_eSpecialUI == QV_SPECIALUI_DIAL_MOVE && m_pCallback) m_pCallback(this);
    return;
  }
  if (!Start(this, nButton, nUpDown)) return;
  float f = Get_fAngleFraction(x, y);
  const float fNow = Get_fValue();
  // Without wrapping, a jump over the bottom is held at the end it came from. In the default range
  // 0 .. 1, a value of 0.1 with the pointer at 0.9 becomes 0, and a value of 0.9 with the pointer
  // at 0.1 becomes 1.
  if (!m_bWrap) {
    if (f > 0.75f && fNow < 0.25f) f = 0;
    if (f < 0.25f && fNow > 0.75f) f = 1;
  }
  const float v = m_fMinValue + (m_fMaxValue - m_fMinValue) * f;
  SetValue(Snap(v));
  const bool bHandle = m_eSpecialUI >= QV_SPECIALUI_DIAL_MOVE && m_eSpecialUI <= QV_SPECIALUI_DIAL_HANDLE;
  if (!bHandle) {
    CallBack(this, v, nUpDown, x, y);
    return;
  }
  // The drag handles write the pointer positions before their callback reads them.
  if (m_eCbMode == 2 && std::fabs(m_fLastCbValue - v) < m_fCbDelta) return;
  if (m_eCbMode == 0 && nUpDown != m_iActiveMouseEdge) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (m_eCbMode == 2) {
    if (m_bPressed) {
      m_fCurX = fx;
      m_fCurY = fy;
    }
  } else if (m_eCbMode == 1) {
    m_fCurX = fx;
    // The first event of a drag fixes the starting point; later ones move only the current point.
    // After a press at (10, 10) and a drag to (14, 9), m_fLast stays (10, 10), so the callback can
    // take the difference.
    if (!m_bPressed) {
      m_fLastX = fx;
      m_fLastY = m_fCurY = fy;
      m_bPressed = true;
      info.m_bUIDragging = true;
    } else {
      m_fCurY = fy;
    }
  } else {
    m_fCurX = m_fLastX = fx;
    m_fCurY = m_fLastY = fy;
    m_bPressed = true;
    info.m_bUIDragging = true;
  }
  m_fLastCbValue = v;
  qvuiSetActiveWidget(this, x, y);
  if (m_pCallback) m_pCallback(this);
}

int QvUIDial::Get_iKnobStep() const {
  const float r = m_fMaxValue - m_fMinValue;
  const float f = Clamp01(r > 0 ? (Get_fValue() - m_fMinValue) / r : 0.0f);
  // The fraction is cut down, not rounded: 0.5 gives image 7 and 0.99 gives 13, so image 14
  // appears only at the maximum.
  return f >= 1 ? 14 : static_cast<int>(f * 14);
}

const char* QvUIDial::Get_szKnobLabel(int k) {
  // Fifteen images share the labels 0 to 10, so some repeat: images 6, 7 and 8 all read "5". The
  // index is clamped, so an out-of-range k gets an end label.
  static const char* const s_aszLabels[15] = {"0", "1", "1", "2", "3", "4", "5", "5", "5", "6", "7", "8", "9", "9", "10"};
  return s_aszLabels[std::clamp(k, 0, 14)];
}

void QvUIDial::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  const QvUIBox& b = m_abox;
  if (m_iStyle == 2 || m_iStyle == 8) {
    // Styles 2 and 8 are drawn as style 3 with a border of 2. Styles 10 and 11 draw no box and
    // only set colour 4, which turns blue on a style 11 move handle while it is active.
    m_abox.draw(dx, dy, -3, m_cColours, m_bDefault, 2, false);
  } else if (m_iStyle == 10 || m_iStyle == 11) {
    if (m_eSpecialUI == QV_SPECIALUI_DIAL_MOVE && m_iStyle == 11 && qvuiActiveWidget() == this)
      SetColour(4, 0.44f, 0.68f, 0.92f, 1);
    else
      SetColour(4, 0, 0, 0, 1);
  } else {
    m_abox.draw(dx, dy, -m_iStyle, m_cColours, m_bDefault, m_iBorderThickness, false);
  }
  const float x1 = static_cast<float>(dx + b.x1), y1 = static_cast<float>(dy + b.y1);
  const float x2 = static_cast<float>(dx + b.x2), y2 = static_cast<float>(dy + b.y2);
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else if (m_eSpecialUI == QV_SPECIALUI_DIAL_MOVE) {
    if (m_eSubTexture != QV_SUBTEX_NONE) Skin(m_eSubTexture, 0, x1, y1, x2, y2);
    DrawLegend(dx, dy);
  } else if (m_eSpecialUI >= QV_SPECIALUI_DIAL_SCALE && m_eSpecialUI <= QV_SPECIALUI_DIAL_HANDLE) {
    Skin(m_eSpecialUI == QV_SPECIALUI_DIAL_HANDLE ? QV_SUBTEX_HANDLE_DARK : QV_SUBTEX_SCALE_HANDLE,
         m_eSpecialUI == QV_SPECIALUI_DIAL_SCALE_LEFT ? 0 : 1, x1, y1, x2, y2);
  } else if (m_eSpecialUI == QV_SPECIALUI_DIAL_KNOB) {
    // The knob is the largest square that fits the box, centred in it, so a box that is not square
    // does not distort it.
    const int w = b.Get_nWidth(), h = b.Get_nHeight(), s = std::min(w, h);
    const int cx = dx + b.x1 + w / 2, cy = dy + b.y1 + h / 2;
    const QvSystemInfo& info = QvItem::m_systemInfo;
    // Dark grey at rest, black while the knob is the active widget, the system's colour 3 when it
    // is disabled. Being active is tested first and wins.
    float c[3] = {0.3f, 0.3f, 0.3f};
    if (qvuiActiveWidget() == this) {
      c[0] = c[1] = c[2] = 0;
    } else if (!m_bActive) {
      c[0] = info.Get_fGLUIColor_R(3);
      c[1] = info.Get_fGLUIColor_G(3);
      c[2] = info.Get_fGLUIColor_B(3);
    }
    const int k = Get_iKnobStep();
    KnobGlyph(k, c, cx, cy, s);
    Skin(QV_SUBTEX_ICONS, 131, static_cast<float>(cx - s / 2), static_cast<float>(cy - s / 2),
         static_cast<float>(cx - s / 2 + s), static_cast<float>(cy - s / 2 + s));
    const char* szLabel = Get_szKnobLabel(k);
    // Widening character by character is enough because the labels are plain ASCII digits.
    const std::wstring wszLabel(szLabel, szLabel + std::char_traits<char>::length(szLabel));
    const boost::shared_ptr<QvUIFontManager> spFonts = QvUIFontManager::Get_spUIFontManager();
    const float fw = spFonts->Get_fStringWidth(wszLabel.c_str(), 11.0f);
    spFonts->DrawText_GL(wszLabel.c_str(), cx - fw / 2 - 1, cy - 5, 0, 0, 0, 1, 11.0f);
  }
  DrawLabel(dx, dy);
}
