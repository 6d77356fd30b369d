// The flags of the bars and HUDs that the view commands switch before the widget layer draws
// them: whether the switch bar's actions are open, and whether the instrument billboard and the
// computer-keyboard HUD are shown. The widget layer's bars read them when they draw. Main thread only.
// GGENERIC_BILLBOARDS.cpp implements it, with GGENERIC_BILLBOARDS_INSTRUMENT.cpp for the
// instrument billboard's window.
#pragma once

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <array>

#include "generic/controllers/GGENERIC_GLDISPLAYLIST.h"
#include "geometry/GGEO_BBOX.h"

class QvItem;

// The switch bar: its action buttons open or closed.
class QvControllerSwitchbar {
public:
  static bool m_bOpen;
  // Opens or closes the actions (animated by the bar when it draws).
  static void Set_bOpen(bool bOpen, bool bAnimate);
};

// The on-screen instrument, shown or hidden. It shows in the Instrument floating box: shown means
// asked for and that box still up (a popup closes on Escape, say), so that the toggle reads what
// the teacher sees. Hidden at start.
//
// Over the timeline the instrument can also hang as a billboard, a callout window under the
// target chord change's box that glides to the next change (GGENERIC_BILLBOARDS_INSTRUMENT.cpp):
// its placement, glide, drawing and presses. The billboard draws only while no floating box is
// open as a popup, so the Instrument box, which is one, takes its place whenever it shows.
class QvBillboardInstrument {
public:
  static boost::shared_ptr<QvBillboardInstrument> Get_spBillboardInstrument();
  bool Get_bVisible() const;
  void Set_bWindowVisible(bool bVisible) { m_bVisible = bVisible; }
  // The billboard's own condition: shown, the timeline the work box, geometry draw mode 0 and no
  // popup box open.
  bool Get_bBillboardShown() const;
  // Over the widgets, in the window-sized orthographic projection of the widget layer's pass:
  // placed under the target change (centred without one) and drawn when the billboard shows.
  void DrawAsBillboard();
  // Places a rectangle of the window's size under a change's screen box (box 1) in a view w wide:
  // centred on the box, kept 20 from the view's sides (20 to 823, or w - 823 to w - 20), its top on
  // the box's bottom. The box's centre x.
  static float Get_BBoxUnderDegree(const boost::shared_ptr<QvItem>& spChange, float& x0, float& y0, float& x1, float& y1,
                                   float w);
  // The window's rectangle and pointer for a view of w x h, as the next drawing places them (the
  // glide included); the pointer's place along the bottom edge, clamped to 0.07 .. 0.93.
  void Place(float w, float h, float* px0, float* py0, float* px1, float* py1, float* pt);
  // The content in the callout rectangle: the title band (close button, caption, instrument name,
  // popup dot) and the instrument below it; every box recorded for the hit test.
  void Draw_GL(float x0, float y0, float x1, float y1);
  // A single or double press: the close button, the title band's popup dot, the instrument; true
  // when the press fell in the window.
  bool OnHitBBox(float x, float y, int eMouseAction);
  // Hides the instrument through the visibility toggle.
  void OnClose();
  void Set_bModified_GLDisplayList(bool bModified);
  // 0 the window, 1 the title band, 2 the instrument area, 3 the close button; null outside.
  QvBBox* Get_pbbox(int i);
  // The callout pointer's place of the last placement.
  float Get_fPointer_t() const { return m_fPointer_t; }

  static constexpr float kWidth = 803.0f, kHeight = 203.0f, kMargin = 20.0f;
  static constexpr int kGlideTicks = 6;
  // The glide: the change the window was last placed under, running, progress 0 .. 1.
  static boost::shared_ptr<QvItem> s_spChange;
  static bool s_bAnimating;
  static float s_fAnimProgress_t;

private:
  bool m_bVisible = false;
  float m_fPointer_t = 0.07f;
  std::array<QvBBox, 4> m_abbox;
  boost::shared_ptr<QvGLDisplayList> m_spDisplayList = boost::make_shared<QvGLDisplayList>();
};

// The computer-keyboard HUD.
class QvBillboardAlphaKB {
public:
  static boost::shared_ptr<QvBillboardAlphaKB> Get_spBillboardAlphaKB();
  bool Get_bVisible() const { return m_bVisible; }
  void Set_bWindowVisible(bool bVisible) { m_bVisible = bVisible; }
  // Asks the HUD's picture to follow the current instrument at its next drawing.
  void UpdateInstrumentImage() { ++m_nImageUpdates; }
  // Over the widgets, like the instrument billboard; nothing until the HUD's picture exists.
  void DrawAsBillboard();
  unsigned Get_nImageUpdates() const { return m_nImageUpdates; }

private:
  bool m_bVisible = false;
  unsigned m_nImageUpdates = 0;
};
