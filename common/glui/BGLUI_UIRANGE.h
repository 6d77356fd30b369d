// The range widgets: QvUIRange (bounds, step, callback policy) with QvUISlider (a thumb on a
// track), QvUIScrollBar (a slider with arrow squares at its ends), QvUIBiSlider (two thumbs for a
// sub-range) and QvUIDial (an angle around a centre: the boxes' drag handles with tags 5 to 8, the
// numbered scale knob with tag 9). Main thread only.
//
// Implemented in BGLUI_UIRANGE.cpp.
#pragma once

#include "glui/BGLUI_UIOBJECT.h"

class QvUIRange {
public:
  virtual ~QvUIRange() = default;
  virtual void SetMaxValue(float v) { m_fMaxValue = v; }
  virtual void SetMinValue(float v) { m_fMinValue = v; }
  // The nearer multiple of the step (the lower one on a tie); the value itself without a step.
  float Snap(float v) const;

  float m_fMinValue = 0;
  float m_fMaxValue = 1;
  float m_fStepSize = 0;
  float m_fLastCbValue = -1;
  float m_fCbDelta = 0.1f;
  // 0 on the activating edge only, 1 on every press and drag, 2 when the value moved by the delta.
  int m_eCbMode = 1;

protected:
  // The callback is due for the compared quantity c (by the policy); then c is remembered, the
  // widget becomes the active one and its callback runs.
  bool CallBack(QvUIObject* pWidget, float c, int nUpDown, int x, int y);
  // The other active widget lets go, the widget is raised; false when the event ends the handling
  // (a release of the left button, which clears the active widget, or another button).
  static bool Start(QvUIObject* pWidget, int nButton, int nUpDown);
};

class QvUISlider : public QvUIRange, public QvUIObject {
public:
  QvUISlider(int x, int y, int nSize, int bVertical);
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;
  // The thumb's fraction for a pointer coordinate on the moving axis over the track lo .. hi: its
  // centre follows the pointer; 0.5 for an empty track or a thumb that fills it.
  float Get_fFraction(float p, float lo, float hi) const;
  // The value's fraction of the range; 0 for an empty range.
  float Get_fValueFraction() const;
  void draw_slider_box(int dx, int dy, const QvUIBox& track, float fFraction, const char* szText);

  int m_bVertical;
  float m_fSliderFraction = 0.1f;
};

class QvUIScrollBar : public QvUISlider {
public:
  QvUIScrollBar(int x, int y, int nSize, int bVertical, int nArrows);
  // The bound, then the thumb's fraction 1 / (max - min + 1).
  void SetMaxValue(float v) override;
  void SetMinValue(float v) override;
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;
  int m_nArrows;
};

class QvUIBiSlider : public QvUISlider {
public:
  QvUIBiSlider(int x, int y, int nSize, int bVertical);
  void SetMaxValue(float v) override;
  void SetMinValue(float v) override;
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;
  float m_fCurrentMax = 1;
  float m_fCurrentMin = 0;
  // 0 none, 1 the lower, 2 the upper thumb.
  int m_eActiveThumb = 0;
};

class QvUIDial : public QvUIRange, public QvUIObject {
public:
  QvUIDial(int x, int y, int nSize);
  void doHit(int nButton, int nUpDown, int x, int y) override;
  void draw(int dx, int dy) override;
  // The fraction for a pointer (x, y) around the box's centre: 0.5 straight above, 0.75 to the
  // right, 0 or 1 straight below.
  float Get_fAngleFraction(int x, int y) const;
  // The scale knob's image 0 .. 14 (glyph "!" + k) for the value, and its label.
  int Get_iKnobStep() const;
  static const char* Get_szKnobLabel(int k);
  // 0: a drag across the bottom does not jump between the ends of the range.
  int m_bWrap = 1;
};
