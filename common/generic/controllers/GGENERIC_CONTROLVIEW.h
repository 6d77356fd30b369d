// QvControlView: the zoom and scroll state of a work box (the Timeline and the 3D Frame), one zoom
// factor and one scroll record per draw mode, the view area control's rectangle and the refresh
// flag its sliders and the zoom command set. The boxes of the widget layer draw from it; the
// state exists before (and without) any box, so that commands and batch scripts can zoom and page.
// The scroll records are QvSliderData (geometry), the one record the drawing contents fill.
// Main thread only.
#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include <array>

#include "geometry/QvSliderData.h"

class QvControlView {
public:
  static constexpr int m_nDrawModes = 4;
  // The zoom factor of each draw mode: this when the view is made, kept between the minimum and the
  // maximum by the zoom command and the zoom buttons.
  static constexpr float m_fInitialZoom = 0.5f;
  static constexpr float m_fMinZoom = 0.15f;
  static constexpr float m_fMaxZoom = 0.9f;

  // The control view of a box kind (0 to 12; the work boxes 2 Timeline and 3 3D Frame scroll and
  // zoom), made on first use; empty outside the kinds.
  static boost::shared_ptr<QvControlView> Get_spControlView(int eBox);

  int Get_eFloatingBox() const { return m_eBox; }
  // The choice of an action popup opened without a caller item: a keyboard or stringed focus
  // preset poses the top scene's camera and becomes the scene's focus; a reference medium or a
  // user image of the project goes to the slide while the set-up panel shows.
  static void OnActionPopupDone(unsigned eKind, unsigned ziPosition);
  // The preset of the stringed (or keyboard) table on the top scene's camera, kept as its focus.
  static void ApplyFocusChoice(bool bStringed, unsigned ziPreset);
  // The viewpoint popup button's label: the target scene's viewpoint with the modeling controls,
  // else the top scene's stringed focus (keyboard focus when the slide's instrument is the
  // keyboard or there is no slide canvas), "Undefined" without a top scene.
  static std::wstring Get_wszViewpointLabel();
  // The focus list the viewpoint popup opens (9 keyboard, 10 stringed) and the top scene's
  // focus to mark in it (0 without a top scene).
  static unsigned Get_eFocusPopupKind();
  static unsigned Get_ziFocusPopupSelected();
  // The draw mode whose state the view shows, 0 to 3: the geometry draw mode for the work box,
  // the side boxes' draw mode (0 the inspector, 1 the slides) for the Slides and the Inspector,
  // 0 for every other kind and for the work box kind not shown.
  int Get_eGenericDrawMode() const;
  float* Get_pfZoom(int eMode);
  // The zoom of the draw mode shown, as the parameterized drawing takes it: (1.5 with the flag,
  // else 1) x zoom + 0.5.
  float Get_fActiveParameterizedZoom(bool bParameterized) const;
  QvSliderData* Get_pSliderData(int eMode);

  // The view area control over the box's visible area (left, bottom, right, top); false without one.
  bool Get_bViewArea(int* piLeft, int* piBottom, int* piRight, int* piTop) const;
  void Set_ViewArea(int iLeft, int iBottom, int iRight, int iTop);
  void Clear_ViewArea() { m_bViewArea = false; }

  bool m_bRefresh = false;
  // The view's two cached drawings (0 the caption, 1 the content): a set flag drops that drawing
  // at the next frame.
  bool m_bDispListDirty[2] = {true, true};
  // The work boxes' zoom controls and scroll bars, shown by the draw mode.
  bool m_bShowZoom = false, m_bShowHScroll = false, m_bShowVScroll = false;

  // Every zoom back to its first value, every offset to 0, no view area.
  void Reset();

  // The box's two scroll bars (its view controls 1 and 2, those it has) drawn at once where they
  // were laid out, over whatever the frame holds: every GL attribute is pushed, the depth test is
  // off meanwhile, and all come back after. The rectangle (x0, y0, x1, y1) is the view's, which
  // the bars were laid out in. The widget layer draws them (its hook); nothing without it.
  void Sliders_Draw_GL(float x0, float y0, float x1, float y1);
  // The scroll bars take their presses through the widget layer: nothing here.
  void Sliders_HitBox(float /*x*/, float /*y*/, int /*eMouseAction*/) {}
  // The widget layer's drawing of a box kind's scroll bars; null without that layer.
  static void (*s_pfnDrawScrollBars)(int eBox);

private:
  explicit QvControlView(int eBox) : m_eBox(eBox) { Reset(); }
  int m_eBox;
  std::array<float, m_nDrawModes> m_afZoom{};
  std::array<QvSliderData, m_nDrawModes> m_aSliders{};
  bool m_bViewArea = false;
  std::array<int, 4> m_aiViewArea{{0, 0, 0, 0}};
};
