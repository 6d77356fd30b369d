// The compound sliders: QvUIAuxBiSlider (two thumbs marking a sub-range, the nearer one jumps to
// a press and a dragged one pushes the other along), QvUIAuxTriSlider (a bi-slider whose middle
// thumb is the widget's own value, kept between the ends) and QvUIAuxScrollBar (the scroll bar
// drawn with its arrow zones as boxes whose arrows show which way the value can still go). The
// bi-slider with ends of the compound widgets is built on the first. Main thread only.
//
// Implemented in BGLUI_UIAUXSLIDER.cpp.
#pragma once

#include "glui/BGLUI_UIRANGE.h"

// A thumb's text: the number in "%g" form, at most 12 characters.
std::string qvuiThumbText(float f);

class QvUIAuxBiSlider : public QvUISlider {
public:
  // Range 0 .. 1 with step 1, thumbs at 0 and 1, none dragged.
  QvUIAuxBiSlider(int x, int y, int nSize, int bVertical);
  // The bound, then the thumb's fraction 1 / (max - min + 1) (a whole track with nothing to scroll).
  void SetMaxValue(float v) override;
  void SetMinValue(float v) override;
  // A press takes the thumb nearer the pointer (the upper one on a tie), a drag moves the one
  // taken; the report is the pointer's fraction along the track.
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;

  float m_fCurrentMax = 1;
  float m_fCurrentMin = 0;
  // 0 none, 1 the lower, 2 the upper thumb.
  int m_iActiveThumb = 0;

protected:
  // The pointer's fraction along the track and the value there (unsnapped).
  float Get_fPointerFraction(int x, int y) const;
  void Refresh_fSliderFraction();
};

class QvUIAuxTriSlider : public QvUIAuxBiSlider {
public:
  // As the bi-slider, the ends free.
  QvUIAuxTriSlider(int x, int y, int nSize, int bVertical);
  // Thumbs 1 the lower end, 2 the middle (the value), 3 the upper end; the three stay in order.
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;

  // Set: only the middle thumb moves, within the ends.
  int m_bFreezeEnds = 0;
};

class QvUIAuxScrollBar : public QvUIScrollBar {
public:
  // nArrows pairs of arrow zones (0, 1 or 2) at the ends, the outer pair stepping ten times.
  QvUIAuxScrollBar(int x, int y, int nSize, int bVertical, int nArrows);
  // The zones step the value as the scroll bar's do; then the arrows show what is left to go.
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;
  // Each arrow is lit (drawn at full strength) while its way is open: the upper arrows while the
  // value lies below the maximum, the lower ones while it lies above the minimum.
  void Update_ArrowStates();

  int m_bFastIncLit = 0;
  int m_bFastDecLit = 0;
  int m_bIncLit = 0;
  int m_bDecLit = 0;
};
