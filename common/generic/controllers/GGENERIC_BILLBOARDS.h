// The flags of the bars and HUDs that the view commands switch before the widget layer draws
// them: whether the switch bar's actions are open, and whether the instrument billboard and the
// computer-keyboard HUD are shown. The widget layer's bars read them when they draw. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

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
class QvBillboardInstrument {
public:
  static boost::shared_ptr<QvBillboardInstrument> Get_spBillboardInstrument();
  bool Get_bVisible() const;
  void Set_bWindowVisible(bool bVisible) { m_bVisible = bVisible; }
  // Over the widgets, in the window-sized orthographic projection. The billboard's picture comes
  // with the session's start panels; until then nothing is drawn.
  void DrawAsBillboard();

private:
  bool m_bVisible = false;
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
