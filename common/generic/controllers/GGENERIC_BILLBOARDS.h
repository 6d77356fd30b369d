// The bars and HUDs that the view commands switch before the widget layer draws them: the switch
// bar, and whether the instrument billboard and the computer-keyboard HUD are shown. Implemented in
// GGENERIC_BILLBOARDS.cpp, GGENERIC_SWITCHBAR.cpp and GGENERIC_SWITCHBAR_DRAW.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

// The switch bar beside the work area (the Switch Bar box's content): the slideshow preview, the
// panel and view toggles, the frame-layer switches and the action area, which slides up to show
// the actions that fit the selection. It changes nothing itself: its controls issue commands, show
// boxes and open menus. Its bodies are in GGENERIC_SWITCHBAR.cpp (controls, groups and commands)
// and GGENERIC_SWITCHBAR_DRAW.cpp (layout and drawing).
class QvControllerSwitchbar : public QvItem {
public:
  // The action area is open: its entries are drawn and react only then.
  static bool m_bOpen;
  // Opens or closes the action area, over 8 animator ticks when animated (m_bOpen is written at
  // the last tick), at once otherwise.
  static void Set_bOpen(bool bOpen, bool bAnimate);
  static boost::shared_ptr<QvControllerSwitchbar> Get_spControllerSwitchbar();

  QvControllerSwitchbar();
  QvControllerSwitchbar(const QvControllerSwitchbar& source);
  QvControllerSwitchbar& operator=(const QvControllerSwitchbar& source);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return L"Controller Switchbar"; }
  void Set_wszName(const wchar_t*) override {}
  // The choices and the open fraction at their defaults; m_bOpen stays.
  void Reset();

  // A press (or a double click's second press) on a control as last drawn; true when taken.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  // The action popup's choice: kind 0 table, 1 2D instrument, 2 note, 3 rest, 4 note group.
  void OnActionPopupDone(unsigned eKind, unsigned ziValue) override;
  bool OnKeyArrow(unsigned, unsigned) { return false; }
  // The bar in (x0, y0)-(x1, y1), recording every hit box and tooltip. True.
  using QvItem::Draw_GL;
  virtual bool Draw_GL(float x0, float y0, float x1, float y1);
  // Action entry box - 10 of the active group.
  void Draw_GL_ActionBtn(int eBox, float x0, float y0, float x1, float y1);

  // 0 cells, 1 notes, 2 connections, 3 tracks: by the tab flip, then the selection.
  static int Get_eActiveActionGroup();
  static unsigned Get_nActionGroupEntries(int eGroup);
  static bool Get_bEnabledAction(int eGroup, unsigned ziEntry);
  // The inset of an entry's icon in pixels.
  static float Get_fPad_ActionEntry(int eGroup, unsigned ziEntry);
  // False only for the actions menu's dot (8) while the area is open.
  static bool Get_bVisibleBtn(int eBox);
  // Runs action entry box - 10, or opens the popup of dot box - 18, of the active group.
  void Execute_ActionBtn(int eBox);
  void Execute_ActionPopup(int eBox);
  // The tooltip an entry of a group shows (0 past its entries); the tooltips the other groups show
  // at the same entry are appended to the list.
  static int Get_eToolTip_COMMAND(int eGroup, unsigned ziEntry, std::vector<int>* pveOthers);

  const QvBBox& Get_bbox(int eBox) const { return m_abbox[static_cast<size_t>(eBox)]; }
  static const QvBBox& Get_bbox_FrameLayer(int eLayer) { return s_bbox_frame_layers[static_cast<size_t>(eLayer)]; }

  unsigned m_ziTable = 0;
  unsigned m_zi2DInstrument = 0;
  unsigned m_eNoteDuration = 5;
  unsigned m_eRestDuration = 5;
  unsigned m_eNoteGroup = 1;
  // 0 closed, 1 open; between while the area moves.
  float m_fOpen = 0.0f;
  // Whether the selected items can be connected: the drag-and-drop layer above answers; none
  // without it.
  static bool (*s_pfnGet_bConnectableSelectedItems)();

private:
  std::array<QvBBox, 26> m_abbox;
  static std::array<QvBBox, 3> s_bbox_frame_layers;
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
