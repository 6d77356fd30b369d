// QvControlView: the zoom and scroll state of a work box (the Timeline and the 3D Frame), one zoom
// factor and one scroll record per draw mode, the view area control's rectangle and the refresh
// flag its sliders and the zoom command set. The boxes of the widget layer draw from it; the
// state exists before (and without) any box, so that commands and batch scripts can zoom and page.
// QvSliderData: the scroll metrics of a view on its two axes (0 horizontal, 1 vertical).
// Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>

class QvSliderData {
public:
  // The content and visible sizes of an axis; its ratio and scroll range follow.
  void Set_fSizes(int ziAxis, float fContent, float fVisible);
  std::array<float, 2> m_afOffset{{0.0f, 0.0f}};
  std::array<float, 2> m_afContent{{0.0f, 0.0f}};
  std::array<float, 2> m_afVisible{{0.0f, 0.0f}};
  // Visible over content, 1 without content.
  std::array<float, 2> m_afRatio{{1.0f, 1.0f}};
  // Content less visible.
  std::array<float, 2> m_afRange{{0.0f, 0.0f}};
  std::array<void*, 2> m_apScrollBar{{nullptr, nullptr}};
};

class QvControlView {
public:
  static constexpr int m_nDrawModes = 4;
  static constexpr float m_fInitialZoom = 0.5f;

  // The control view of a work box (2 Timeline, 3 3D Frame), made on first use; empty for any other kind.
  static boost::shared_ptr<QvControlView> Get_spControlView(int eBox);

  int Get_eFloatingBox() const { return m_eBox; }
  // The draw mode whose state the view shows: the project's geometry draw mode, 0 to 3.
  int Get_eGenericDrawMode() const;
  float* Get_pfZoom(int eMode);
  QvSliderData* Get_pSliderData(int eMode);

  // The view area control over the box's visible area (left, bottom, right, top); false without one.
  bool Get_bViewArea(int* piLeft, int* piBottom, int* piRight, int* piTop) const;
  void Set_ViewArea(int iLeft, int iBottom, int iRight, int iTop);
  void Clear_ViewArea() { m_bViewArea = false; }

  bool m_bRefresh = false;

  // Every zoom back to its first value, every offset to 0, no view area.
  void Reset();

private:
  explicit QvControlView(int eBox) : m_eBox(eBox) { Reset(); }
  int m_eBox;
  std::array<float, m_nDrawModes> m_afZoom{};
  std::array<QvSliderData, m_nDrawModes> m_aSliders{};
  bool m_bViewArea = false;
  std::array<int, 4> m_aiViewArea{{0, 0, 0, 0}};
};
