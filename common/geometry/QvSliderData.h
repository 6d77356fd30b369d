// QvSliderData: the scroll state of one scrollable view on its two axes (0 horizontal, 1
// vertical): how large the content is, how much of it shows, how far it is scrolled, and which
// scroll-bar widgets show it. A content drawn into the view reports its sizes (SetMetrics) and
// shifts what it draws by the offsets; the view then binds its scroll bars to the offsets. The one
// record of the program: the view control sets keep one per draw mode. Copied by value (a copy
// shows through the same scroll bars). Main thread only.
#pragma once

class QvUIObject;

class QvSliderData {
public:
  QvSliderData() = default;
  // Every size and offset 0, no scroll bar.
  void Reset() { *this = QvSliderData(); }

  // Axis 0 is horizontal, 1 vertical; another axis is ignored. Stores the content and visible
  // sizes, the ratio (visible over content, 1 without content) and the range (content less
  // visible, negative when everything fits). The offset stays where it was: the user or the view
  // moves it, never a redraw.
  void SetMetrics(int iAxis, float fContent, float fVisible) {
    if (!Axis(iAxis)) return;
    // In single precision through the offset, as the contents report it.
    m_fContent[iAxis] = (fContent - m_fOffset[iAxis]) + m_fOffset[iAxis];
    m_fVisible[iAxis] = fVisible;
    m_fRatio[iAxis] = m_fContent[iAxis] == 0.0f ? 1.0f : fVisible / m_fContent[iAxis];
    m_fRange[iAxis] = fContent - fVisible;
  }
  float Get_fContent(int iAxis) const { return Axis(iAxis) ? m_fContent[iAxis] : 0.0f; }
  float Get_fVisible(int iAxis) const { return Axis(iAxis) ? m_fVisible[iAxis] : 0.0f; }

  // The offset as a fraction of the range; 0 when the range is 0.
  float Get_fSliderPos_t(int iAxis) const {
    if (!Axis(iAxis) || m_fRange[iAxis] == 0.0f) return 0.0f;
    return m_fOffset[iAxis] / m_fRange[iAxis];
  }
  void Set_fSliderPos_t(int iAxis, float t) {
    if (Axis(iAxis)) m_fOffset[iAxis] = m_fRange[iAxis] * t;
  }
  // The scroll bar's thumb as a fraction of its track: the ratio when it lies strictly between 0
  // and 1; 0.1 for none (or not a number), 0.9 when everything fits, so a thumb is always seen
  // and always leaves room to grab.
  float Get_fThumbFraction(int iAxis) const {
    if (!Axis(iAxis)) return 0.9f;
    const float r = m_fRatio[iAxis];
    if (r > 0.0f && r < 1.0f) return r;
    return r >= 1.0f ? 0.9f : 0.1f;
  }
  // Scrolling to a box is left to the views themselves.
  bool SlideToBBox(int, float, float, float, float, bool) { return true; }

  // The offsets of the content in content pixels, x then y: what the scroll bars edit.
  float m_fOffset[2] = {0.0f, 0.0f};
  float m_fContent[2] = {0.0f, 0.0f};
  float m_fVisible[2] = {0.0f, 0.0f};
  float m_fRatio[2] = {0.0f, 0.0f};
  float m_fRange[2] = {0.0f, 0.0f};
  // The scroll bar shown for each axis, not owned.
  QvUIObject* m_pSlider[2] = {nullptr, nullptr};

private:
  static bool Axis(int iAxis) { return iAxis == 0 || iAxis == 1; }
};
