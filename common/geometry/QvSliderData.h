// QvSliderData: the scroll state of a view's two sliders, as the views and their items share it.
// An item drawn into the view reads the two scroll offsets and reports, per axis, how large its
// content is and how much of it is visible; the widget layer's sliders read those back. This is
// the least form the drawing items need; the widget layer grows it into the sliders' own record.
#pragma once

class QvSliderData {
public:
  // Axis 0 is horizontal, 1 vertical; another axis is ignored.
  void SetMetrics(int iAxis, float fContent, float fVisible) {
    if (iAxis != 0 && iAxis != 1) return;
    m_fContent[iAxis] = fContent;
    m_fVisible[iAxis] = fVisible;
  }
  float Get_fContent(int iAxis) const { return iAxis == 0 || iAxis == 1 ? m_fContent[iAxis] : 0.0f; }
  float Get_fVisible(int iAxis) const { return iAxis == 0 || iAxis == 1 ? m_fVisible[iAxis] : 0.0f; }

  // The scroll offsets in view pixels, x then y.
  float m_fOffset[2] = {0.0f, 0.0f};

private:
  float m_fContent[2] = {0.0f, 0.0f};
  float m_fVisible[2] = {0.0f, 0.0f};
};
