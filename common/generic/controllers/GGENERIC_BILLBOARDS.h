// The bars and HUDs that the view commands switch before the widget layer draws them: the switch
// bar, and whether the instrument billboard and the computer-keyboard HUD are shown. Implemented in
// GGENERIC_BILLBOARDS.cpp, GGENERIC_SWITCHBAR.cpp and GGENERIC_SWITCHBAR_DRAW.cpp, with
// GGENERIC_BILLBOARDS_INSTRUMENT.cpp for the instrument billboard's window and
// GGENERIC_BILLBOARD_ALPHAKB.cpp for the computer-keyboard HUD. Main thread only.
#pragma once

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <vector>

#include "generic/controllers/GGENERIC_ALPHAKEY.h"
#include "generic/controllers/GGENERIC_GLDISPLAYLIST.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvGLTexture;

// The switch bar's controls; each indexes the hit box its last draw recorded.
enum qvSwitchbarBBox : int {
  QV_SWITCHBARBBOX_BAR = 0,             // the whole bar: it only bounds the hit test
  QV_SWITCHBARBBOX_SLIDESHOW = 1,       // the slideshow preview: a single click plays the slideshow
  QV_SWITCHBARBBOX_SLIDE_PANEL = 2,     // the Slide Panel toggle, the first of the four toggles
  QV_SWITCHBARBBOX_TIMELINE = 3,        // the Timeline as the work view
  QV_SWITCHBARBBOX_3D_FRAME = 4,        // the 3D frame as the work view
  QV_SWITCHBARBBOX_OBJECT_PANEL = 5,    // the Object Panel toggle, the last of the toggles
  QV_SWITCHBARBBOX_FRAME_LAYERS = 6,    // the frame-layer strip; its three switches have boxes of their own
  QV_SWITCHBARBBOX_ACTIONS_HEADER = 7,  // the actions header: a click on it does nothing
  QV_SWITCHBARBBOX_ACTIONS_MENU = 8,    // the actions menu's dot, there only while the action area is closed
  QV_SWITCHBARBBOX_OPEN_CLOSE = 9,      // the arrow that opens and closes the action area
  QV_SWITCHBARBBOX_ACTION_FIRST = 10,   // action entry 0 of the active group; entries 1 to 6 follow it
  QV_SWITCHBARBBOX_ACTION_LAST = 17,    // action entry 7, the last an entry box can be
  QV_SWITCHBARBBOX_DOT_FIRST = 18,      // the popup dot of action entry 0; those of entries 1 to 7 follow it
  QV_SWITCHBARBBOX_DOT_LAST = 25,       // the popup dot of action entry 7
  QV_SWITCHBARBBOX_COUNT = 26           // the number of hit boxes
};

// The switch bar beside the work area (the Switch Bar box's content): the slideshow preview, the
// panel and view toggles, the frame-layer switches and the action area, which slides up to show
// the actions that fit the selection. It changes nothing itself: its controls issue commands, show
// boxes and open menus. Its bodies are in GGENERIC_SWITCHBAR.cpp (controls, groups, commands and
// the layout) and GGENERIC_SWITCHBAR_DRAW.cpp (drawing).
class QvControllerSwitchbar : public QvItem {
public:
  // The grey of the bar's ground, which fills the whole bar first.
  static constexpr float kfGround = 0.13f;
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
  // The size the bar draws its preview, toggles and action entries at for a bar that high: 1 for
  // a bar of 552 or more, less in a shorter one (so that all of them fit), never under 0.5.
  static float Get_fScale(float fBarHeight);
  // Action entry eBox - QV_SWITCHBARBBOX_ACTION_FIRST of the active group.
  void Draw_GL_ActionBtn(int eBox, float x0, float y0, float x1, float y1);

  // The action groups, as Get_eActiveActionGroup answers them.
  static constexpr int kGroupCells = 0;        // new cells, tables, 2D instruments
  static constexpr int kGroupNotes = 1;        // notes, rests, note groups
  static constexpr int kGroupConnections = 2;  // links between the selected items
  static constexpr int kGroupTracks = 3;       // the Timeline's tracks
  // The entries whose popup dot offers a choice, by group.
  static constexpr unsigned kCellsTable = 3;    // the cells group's table, its template
  static constexpr unsigned kCells2DInstr = 4;  // the cells group's 2D instrument
  static constexpr unsigned kNotesNote = 3;     // the notes group's note, its duration
  static constexpr unsigned kNotesRest = 4;     // the notes group's rest, its duration
  static constexpr unsigned kNotesGroup = 5;    // the notes group's note group
  // By the tab flip, then the selection.
  static int Get_eActiveActionGroup();
  static unsigned Get_nActionGroupEntries(int eGroup);
  static bool Get_bEnabledAction(int eGroup, unsigned ziEntry);
  // The inset of an entry's icon in pixels.
  static float Get_fPad_ActionEntry(int eGroup, unsigned ziEntry);
  // False only for the actions menu's dot while the area is open.
  static bool Get_bVisibleBtn(int eBox);
  // Runs the action entry of an entry box, or opens the popup of a dot box, of the active group.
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
  // What the bar shows of the slide shown, read from it before the bar draws: the drawing reads
  // this record and never the slide.
  struct qvShownSlide {
    // The page's picture once drawn, and the preview's width at scale 1 (40 high, at the page's
    // ratio; 16:9 without a page).
    boost::shared_ptr<QvGLTexture> spPreview;
    float fPreviewWidth = 71.111115f;
    bool bTracks = false;
    // The back, 3D instrument and front layers; all shown without a slide.
    std::array<bool, 3> abFrameLayers{{true, true, true}};
  };
  static qvShownSlide Read_ShownSlide();
  // The layout Draw_GL starts with (GGENERIC_SWITCHBAR.cpp): the hit boxes of every part, of the bar
  // from x0, y0 to x1, y1 at its open fraction; the drawing only reads them. And the actions
  // header's bottom there.
  void Lay_Out(float x0, float y0, float x1, float y1);
  float Get_fActionsBottom(float y0, float y1) const;
  // The steps of Draw_GL, top down, over the boxes laid out: the slideshow preview, the panel and
  // view toggles, the frame-layer strip, the actions header, the entries with their dots (the
  // number of dots drawn comes back) and the tooltips over them.
  // s is the bar's scale (Get_fScale).
  void Draw_GL_Slideshow(const qvShownSlide& slide, float cx, float W, float y1, float s);
  void Draw_GL_Toggles(const qvShownSlide& slide, float cx, float x1, float y1, float s);
  void Draw_GL_FrameLayers(const qvShownSlide& slide, float x0, float x1, float cx, float yB);
  void Draw_GL_ActionsHeader(float x0, float x1, float yB);
  int Draw_GL_Entries(int eGroup, float y0, float x1, float cx, float yB, float s);
  void Place_ToolTips(int eGroup, int nDots);

  std::array<QvBBox, QV_SWITCHBARBBOX_COUNT> m_abbox;
  static std::array<QvBBox, 3> s_bbox_frame_layers;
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

// The computer-keyboard HUD: a picture of the computer keyboard whose keys show what they play on
// the instrument shown (a note, a note per string and fret, a drum, or a chord degree) and light
// while it sounds. It only describes: the instrument controller decides what a typed key plays.
// The map and the layout are in GGENERIC_BILLBOARD_ALPHAKB.cpp. Main thread only.
class QvBillboardAlphaKB {
public:
  // The HUD's modes, by what the keys show; the mode's name is the HUD's title.
  enum qvMode : int {
    QV_MODE_CIRCLE_OF_FIFTHS = 0,
    QV_MODE_KEYBOARD,
    QV_MODE_GUITAR_TOP_STRINGS,
    QV_MODE_GUITAR_BOTTOM_STRINGS,
    QV_MODE_BASS,
    QV_MODE_DRUMS,
    QV_MODE_COUNT
  };
  // The boxes of the window the layout writes: the whole window, its title band, its key area.
  enum qvWindowBox : int { QV_WINDOWBOX_WINDOW = 0, QV_WINDOWBOX_TITLE, QV_WINDOWBOX_KEYS, QV_WINDOWBOX_COUNT };

  // The singleton with its 64 keys, made on first use.
  static boost::shared_ptr<QvBillboardAlphaKB> Get_spBillboardAlphaKB();
  QvBillboardAlphaKB() { Reset(); }

  // Shown while "View.ShowKBCallout" is on, typed keys play the instrument and the instrument
  // billboard is shown.
  bool Get_bVisible() const;
  // The flag is not kept: visibility follows Get_bVisible alone. While typed keys play the
  // instrument the mode follows it.
  void Set_bWindowVisible(bool bVisible);
  // The mode from the typed-key target and the instrument shown; a new mode marks the HUD
  // modified, and every call asks the picture to be made again.
  void UpdateInstrumentImage();
  void Set_bModified_GLDisplayList(bool bModified) { m_bModifiedPicture = bModified; }
  bool Get_bModified_GLDisplayList() const { return m_bModifiedPicture; }
  bool Get_bModified() const { return m_bModified; }
  void Set_bModified(bool bModified) { m_bModified = bModified; }
  // Mode 0, no keys, the picture to be made; the singleton makes its keys after it.
  void Reset();
  void Init_AlphaKeys();
  void Add_spAlphaKey(const boost::shared_ptr<QvAlphaKey>& spKey) { m_vspKeys.push_back(spKey); }
  // The key at that index; empty past the keys.
  boost::shared_ptr<QvAlphaKey> Get_spAlphaKey(unsigned ziKey) const;
  unsigned Get_nAlphaKeys() const { return static_cast<unsigned>(m_vspKeys.size()); }
  // The first and last key of a row; false (nothing written) outside the five rows.
  static bool Get_RowRange(int eRow, qvAlphanumKey* peFirst, qvAlphanumKey* peLast);
  // The key's character, shifted or not; a space for a blank key, 0 outside the keys.
  static char Get_eAlphanumKey_To_czChars(qvAlphanumKey eKey, bool bShifted);
  // What the key shows in the stored mode: its caption (empty when it plays nothing), its colour
  // class (lit while what it plays sounds) and whether it plays something.
  std::wstring Get_wszKeyCaption(qvAlphanumKey eKey, qvAlphaKeyColor* peColor, bool* pbUsed) const;
  int Get_eMode() const { return m_eMode; }
  static std::wstring Get_wszMode(int eMode);
  std::wstring Get_wszName() const { return Get_wszMode(m_eMode); }

  // Lays the content out inside the callout rectangle whose pointer is on side eDirection
  // (qvDirection: 0 up, 1 down, 2 left, 3 right, 4 and 5 as down), recording the window, row and
  // key boxes that drawing and hit tests read. Recomputes the mode first.
  void Layout(int eDirection, float x0, float y0, float x1, float y1);
  // While visible, the callout beside the instrument's callout button over the widgets, in the
  // view's pixel projection (the widget layer's display pass, after the instrument billboard).
  void DrawAsBillboard();
  // The content (title, keys with their captions, the inversion labels of the degrees) in the
  // callout rectangle, laid out first. Main thread, with the view's GL context.
  void Draw_GL(int eDirection, float x0, float y0, float x1, float y1);
  // A press or double-click press inside the window is taken (and does nothing else).
  bool OnHitBBox(float x, float y, int eMouseAction) const;
  const QvBBox& Get_bbox(qvWindowBox eBox) const { return m_abbWindow[eBox]; }
  const QvBBox& Get_bboxRow(int eRow) const { return m_abbRows[eRow]; }
  // The key size of the last layout (the height of a row).
  float Get_fKeySize() const { return m_fKeySize; }

private:
  int Get_eModeNow() const;
  bool Get_bLit(qvAlphanumKey eKey) const;

  int m_eMode = QV_MODE_CIRCLE_OF_FIFTHS;
  std::vector<boost::shared_ptr<QvAlphaKey>> m_vspKeys;
  bool m_bModified = false;
  bool m_bModifiedPicture = true;
  QvBBox m_abbWindow[QV_WINDOWBOX_COUNT];
  QvBBox m_abbRows[QV_ALPHANUMROW_COUNT];
  float m_fKeySize = 0.0f;
};
