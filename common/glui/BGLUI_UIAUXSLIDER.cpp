// The compound sliders: the bi-slider's thumbs, the tri-slider's ordered three, and the scroll
// bar drawn with its arrow zones.
//
// Sections:
// ---- Bi-slider ----
// ---- Tri-slider ----
// ---- Scroll bar ----
#include "glui/BGLUI_UIAUXSLIDER.h"

#include <algorithm>

#include "glui/BGLUI_UIONESHOT.h"

namespace {

// The draw methods below skip a widget whose window is not the current one, since its drawing
// would land in another window.
bool CurrentWindow(const QvUIObject& w) { return w.m_iWindow == qvuiGetWindow(); }

// The frame under the thumbs: a raised frame for the framed styles, the pressed form of the
// widget's own style otherwise.
void DrawTrough(const QvUIObject& w, const QvUIBox& box, int dx, int dy) {
  // The framed styles 2 and 8 take a fixed style and a thickness of 2 here; the widget's own
  // border thickness counts for the other styles alone.
  if (w.m_iStyle == 2 || w.m_iStyle == 8)
    box.draw(dx, dy, -3, w.m_cColours, 0, 2, false);
  else
    box.draw(dx, dy, -w.m_iStyle, w.m_cColours, 0, w.m_iBorderThickness, false);
}

// Where a value sits in the range; the given end for an empty range.
float RangeFraction(float v, float fMin, float fMax, float fEmpty) {
  // The test keeps an empty range from dividing by zero. The result is not clamped: in a range 1
  // to 5 the value 3 gives 0.5, but 7 gives 1.5.
  return fMax <= fMin ? fEmpty : (v - fMin) / (fMax - fMin);
}

}  // namespace

// A number such as -1.23457e-05 has exactly 12 characters and stays whole.
std::string qvuiThumbText(float f) { return floattext(f).substr(0, 12); }

// ---- Bi-slider ----

QvUIAuxBiSlider::QvUIAuxBiSlider(int x, int y, int nSize, int bVertical) : QvUISlider(x, y, nSize, bVertical) {
  m_iType |= QV_UITYPE_BISLIDER;
  // Inside the constructor these virtual calls reach this class's overrides, even when a
  // tri-slider is being built, so the thumb's fraction ends as 1 / (1 - 0 + 1) = 0.5.
  SetMaxValue(1);
  SetMinValue(0);
  m_fStepSize = 1;
}

void QvUIAuxBiSlider::Refresh_fSliderFraction() {
  // The 1 counts both ends as positions: a range 0 to 9 has ten, so the fraction is 0.1.
  const float r = m_fMaxValue - m_fMinValue + 1;
  // An empty range (max = min) or one reversed by one (max = min - 1, a division by zero) has
  // nothing to slide: the thumb fills the track.
  m_fSliderFraction = r > 1 ? 1 / r : 1.0f;
  qvuiPostRefresh();
}

void QvUIAuxBiSlider::SetMaxValue(float v) {
  QvUISlider::SetMaxValue(v);
  // This must follow the base call, because it computes from the stored bounds.
  Refresh_fSliderFraction();
}

void QvUIAuxBiSlider::SetMinValue(float v) {
  QvUISlider::SetMinValue(v);
  Refresh_fSliderFraction();
}

float QvUIAuxBiSlider::Get_fPointerFraction(int x, int y) const {
  const QvUIBox& b = m_abox;
  return m_bVertical ? Get_fFraction(static_cast<float>(y), static_cast<float>(b.y1), static_cast<float>(b.y2))
                     : Get_fFraction(static_cast<float>(x), static_cast<float>(b.x1), static_cast<float>(b.x2));
}

void QvUIAuxBiSlider::doHit(int nButton, int nUpDown, int x, int y) {
  // The release lets go of the thumb before Start is asked, so it is forgotten even when Start
  // turns the event down.
  if (nButton == 0 && nUpDown == 1) m_iActiveThumb = 0;
  if (!Start(this, nButton, nUpDown)) return;
  const float f = Get_fPointerFraction(x, y);
  const float v = m_fMinValue + (m_fMaxValue - m_fMinValue) * f;
  const float s = Snap(v);
  // A press chooses afresh even if a thumb is still marked. With thumbs at 2 and 8, a pointer at 4
  // compares 4 > 2 and takes the lower; at 5 it compares 3 > 3 and takes the upper.
  if (m_iActiveThumb == 0 || nUpDown == 0) {
    // The nearer thumb by the pointer itself, before snapping.
    if (m_fCurrentMax - v > v - m_fCurrentMin) {
      m_fCurrentMin = s;
      m_iActiveThumb = 1;
    } else {
      m_fCurrentMax = s;
      m_iActiveThumb = 2;
    }
  } else if (m_iActiveThumb == 2) {
    // The dragged thumb pushes the other so that they never cross: with thumbs at 2 and 8,
    // dragging the upper one to 1 leaves both at 1.
    m_fCurrentMax = s;
    m_fCurrentMin = std::min(m_fCurrentMin, m_fCurrentMax);
  } else {
    m_fCurrentMin = s;
    m_fCurrentMax = std::max(m_fCurrentMax, m_fCurrentMin);
  }
  qvuiPostRefresh();
  // Both thumbs are already set when the callback runs. It is handed the unsnapped fraction, so
  // the snapped ends have to be read from the widget.
  CallBack(this, f, nUpDown, x, y);
}

void QvUIAuxBiSlider::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  DrawTrough(*this, m_abox, dx, dy);
  // A render callback replaces the thumbs and the legend; the trough and the label are still drawn
  // around it.
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    draw_slider_box(dx, dy, m_abox, RangeFraction(m_fCurrentMax, m_fMinValue, m_fMaxValue, 1),
                    qvuiThumbText(m_fCurrentMax).c_str());
    draw_slider_box(dx, dy, m_abox, RangeFraction(m_fCurrentMin, m_fMinValue, m_fMaxValue, 0),
                    qvuiThumbText(m_fCurrentMin).c_str());
    DrawLegend(dx, dy);
  }
  DrawLabel(dx, dy);
}

// ---- Tri-slider ----

QvUIAuxTriSlider::QvUIAuxTriSlider(int x, int y, int nSize, int bVertical) : QvUIAuxBiSlider(x, y, nSize, bVertical) {
  m_iType |= QV_UITYPE_TRISLIDER;
}

void QvUIAuxTriSlider::doHit(int nButton, int nUpDown, int x, int y) {
  // Every press picks a thumb afresh; only motions drag the one picked.
  if (nUpDown != 255) m_iActiveThumb = 0;
  if (!Start(this, nButton, nUpDown)) return;
  const float f = Get_fPointerFraction(x, y);
  const float v = m_fMinValue + (m_fMaxValue - m_fMinValue) * f;
  const float s = Snap(v);
  re_eval();
  // The middle value from before this event; the comparisons below rely on it staying unchanged
  // while SetValue moves the thumb.
  const float fMid = Get_fValue();
  if (m_bFreezeEnds) {
    m_iActiveThumb = 2;
    SetValue(s);
    // A pointer beyond a frozen end puts the value on that end: with ends 2 and 8, a pointer at 9
    // gives 8.
    if (m_fCurrentMin > v) SetValue(m_fCurrentMin);
    if (v > m_fCurrentMax) SetValue(m_fCurrentMax);
  } else {
    // With ends 0 and 10 and the middle at 4, a pointer at 1 takes the lower end (3 > 1), one at 8
    // the upper (4 > 2), and one at 2 the middle (2 > 2 fails).
    if (m_iActiveThumb == 0) {
      // Ties go to the middle thumb.
      if (fMid - v > v - m_fCurrentMin)
        m_iActiveThumb = 1;
      else if (v - fMid > m_fCurrentMax - v)
        m_iActiveThumb = 3;
      else
        m_iActiveThumb = 2;
      // The taken thumb goes to the pointer, as the first step of its drag does.
      if (m_iActiveThumb == 1) m_fCurrentMin = s;
      if (m_iActiveThumb == 3) m_fCurrentMax = s;
      if (m_iActiveThumb == 2) SetValue(s);
    } else if (m_iActiveThumb == 1) {
      // The lower end pushes the middle and then the upper end: from 2, 5, 8, dragging it to 9
      // brings all three to 9.
      m_fCurrentMin = s;
      if (m_fCurrentMin > fMid) SetValue(m_fCurrentMin);
      if (m_fCurrentMin > m_fCurrentMax) m_fCurrentMax = m_fCurrentMin;
    } else if (m_iActiveThumb == 2) {
      SetValue(s);
      if (m_fCurrentMin > v) m_fCurrentMin = v;
      if (v > m_fCurrentMax) m_fCurrentMax = v;
    } else {
      // The mirror case: from 2, 5, 8, dragging the upper end to 1 brings all three to 1.
      m_fCurrentMax = s;
      if (fMid > m_fCurrentMax) SetValue(m_fCurrentMax);
      if (m_fCurrentMin > m_fCurrentMax) m_fCurrentMin = m_fCurrentMax;
    }
    qvuiPostRefresh();
  }
  CallBack(this, f, nUpDown, x, y);
}

void QvUIAuxTriSlider::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  DrawTrough(*this, m_abox, dx, dy);
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
  } else {
    const float fValue = Get_fValue();
    // In an empty range the fallbacks 0.5, 1 and 0 keep the three thumbs apart.
    draw_slider_box(dx, dy, m_abox, RangeFraction(fValue, m_fMinValue, m_fMaxValue, 0.5f),
                    qvuiThumbText(fValue).c_str());
    draw_slider_box(dx, dy, m_abox, RangeFraction(m_fCurrentMax, m_fMinValue, m_fMaxValue, 1),
                    qvuiThumbText(m_fCurrentMax).c_str());
    draw_slider_box(dx, dy, m_abox, RangeFraction(m_fCurrentMin, m_fMinValue, m_fMaxValue, 0),
                    qvuiThumbText(m_fCurrentMin).c_str());
    DrawLegend(dx, dy);
  }
  DrawLabel(dx, dy);
}

// ---- Scroll bar ----

QvUIAuxScrollBar::QvUIAuxScrollBar(int x, int y, int nSize, int bVertical, int nArrows)
    : QvUIScrollBar(x, y, nSize, bVertical, nArrows) {
  // The flags start at 0, so they are matched to the value at once.
  Update_ArrowStates();
}

void QvUIAuxScrollBar::Update_ArrowStates() {
  const float v = Get_fValue();
  const int bUp = v < m_fMaxValue ? 1 : 0, bDown = v > m_fMinValue ? 1 : 0;
  // draw calls this method too, so a refresh posted without a change would ask for another redraw
  // after every draw. The fast flags copy these two and need no test of their own.
  if (bUp != m_bIncLit || bDown != m_bDecLit) qvuiPostRefresh();
  m_bIncLit = m_bFastIncLit = bUp;
  m_bDecLit = m_bFastDecLit = bDown;
}

void QvUIAuxScrollBar::doHit(int nButton, int nUpDown, int x, int y) {
  QvUIScrollBar::doHit(nButton, nUpDown, x, y);
  // Runs after the base has handled the hit, so the arrows reflect the new value.
  Update_ArrowStates();
}

void QvUIAuxScrollBar::draw(int dx, int dy) {
  if (!m_bVisible || !CurrentWindow(*this)) return;
  if (m_pRenderCallback) {
    m_pRenderCallback(this, dx, dy, m_pRenderData);
    DrawLabel(dx, dy);
    return;
  }
  re_eval();
  // The value can change without a hit, for example through SetValue, so the states are worked out
  // again here.
  Update_ArrowStates();
  const QvUIBox& b = m_abox;
  // Each arrow zone is a square as long as the bar is thick. A horizontal bar from 0 to 200, 20
  // thick with two pairs, has its upper arrows at 160 and 180, its lower ones at 0 and 20, and its
  // trough from 40 to 160.
  const int a = m_bVertical ? b.Get_nWidth() : b.Get_nHeight(), n = m_nArrows;
  const int lo = m_bVertical ? b.y1 : b.x1, hi = m_bVertical ? b.y2 : b.x2;
  // A zone from..to along the bar, across its whole thickness.
  auto Zone = [&](int from, int to) {
    QvUIBox q = b;
    (m_bVertical ? q.y1 : q.x1) = from;
    (m_bVertical ? q.y2 : q.x2) = to;
    return q;
  };
  auto Arrow = [&](int from, int eHorizontal, int eVertical, int bLit) {
    const QvUIBox q = Zone(from, from + a);
    q.draw(dx, dy, m_iStyle, m_cColours, 0, m_iBorderThickness, false);
    qvuiDrawArrowButtonTriangle(dx + (q.x1 + q.x2) / 2, dy + (q.y1 + q.y2) / 2, a, a, m_cColours[5],
                                m_bVertical ? eVertical : eHorizontal, bLit);
  };
  if (n == 2) {
    Arrow(hi - a, 7, 2, m_bFastIncLit);
    Arrow(lo, 6, 3, m_bFastDecLit);
  }
  if (n > 0) {
    // With one pair these squares sit at the very ends; with two they move inward by one square,
    // beside the outer pair.
    Arrow(hi - n * a, 5, 0, m_bIncLit);
    Arrow(lo + (n - 1) * a, 4, 1, m_bDecLit);
  }
  const QvUIBox trough = Zone(lo + n * a, hi - n * a);
  DrawTrough(*this, trough, dx, dy);
  // The thumb is placed within the trough, not the whole bar, so it stays clear of the arrows; it
  // carries no number.
  draw_slider_box(dx, dy, trough, RangeFraction(Get_fValue(), m_fMinValue, m_fMaxValue, 0), nullptr);
  DrawLegend(dx, dy);
  DrawLabel(dx, dy);
}
