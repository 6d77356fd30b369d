// QvFloatingBox: the in-view panels. This form holds the application session's start, restart and
// end, which bring the document and the sound I/O up and down; the boxes' shared state (the UI
// theme) that the document model keeps below this layer; and one box of each kind, which is shown
// or not and marked for redrawing by the refresh codes the commands send (QvFloatingBox::Update).
// Each box owns its widgets once the widget layer runs: a frame, the draggable caption of a popup
// that asks for one, and the controls of its view (the content area, the scroll bars and the
// draw-mode buttons); the inspector adds its caption strip of page tabs and one pool of widgets
// for the entries of the page it shows. Main thread only.
//
// The boxes (BGLUI_FLOATINGBOX_BOXES.cpp): QvFloatingBox, QvFloatingBox_GENERIC and the table of
// kinds, QvFloatingBoxInfo, whose rows, one function per kind with the steps each names, are in
// BGLUI_FLOATINGBOX_ROWS.cpp; the titles and the user-texture slot names
// (BGLUI_FLOATINGBOX_TITLES.cpp): QvFloatingBoxInfo::Get_wszTitle, QvSlideMedia; the callouts and
// the drawn buttons' press (BGLUI_FLOATINGBOX_POPUPS.cpp); the boxes' widgets, their layout, the
// caption and content drawing and the clicks on them (BGLUI_FLOATINGBOX_VIEW.cpp); the arrow popup
// menus (BGLUI_FLOATINGBOX_ARROWMENUS.cpp); the tab and menu-bar sets (BGLUI_FLOATINGBOX_TABS.h); the
// inspector box, QvFloatingBox_INSPECTOR (BGLUI_FLOATINGBOX_INSPECTOR.cpp, with its grid and field texts in
// BGLUI_FLOATINGBOX_POPUPS.cpp); the splash, QvControllerSplash, and the panels its controllers draw
// over the view, the set-up panel and the action popup (BGLUI_FLOATINGBOX_SPLASH.cpp).
//
// Sections:
// ---- Box ----
// ---- Widgets ----
// ---- Inspector ----
// ---- Table of kinds ----
#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <functional>
#include <string>
#include <utility>
#include <array>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "basics/QvClockChrono.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "glui/BGLUI_WIDGETTAGS.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIFONT.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_FLOATINGBOX_TABS.h"

class QvBBox;
class QvInspectorEntry;
class QvInspectorSheet;
class QvItem;
class QvUIFrame;
class QvUIObject;
class QvUIOneShot;
struct QvFloatingBoxInfo;
class QvUIPopupMenu;
class QvSliderData;

// ---- Box ----

class QvFloatingBox : public QvFloatingBoxStatics {
public:
  QvFloatingBox(qvFloatingBox eFloatingBox, const std::wstring& wszTitle);
  // The box's widgets go with it (to the widget layer's deletion queue).
  virtual ~QvFloatingBox();
  qvFloatingBox Get_eFloatingBox() const { return m_eFloatingBox; }
  const std::wstring& Get_wszTitle() const { return m_wszTitle; }
  // The shown flag is the kind's row's (the table keeps it while no box exists).
  bool Get_bShown() const;
  void Set_bShown(bool bShown);
  // Marked for drawing again at the next frame (its view's cached drawings were dropped).
  bool m_bRefresh = false;
  // Laid out again when the view next positions the boxes.
  bool m_bNeedLayout = true;
  bool m_bMinimized = false;
  // The rectangle in view pixels, y growing upwards.
  float m_fX = 0.0f, m_fY = 0.0f, m_fWidth = 0.0f, m_fHeight = 0.0f;
  void Get_fPosSize(float* px1, float* py1, float* px2, float* py2) const;
  void Set_fPosSize(float x1, float y1, float x2, float y2) override;
  void Set_bMinimize(bool bMinimize, bool /*bUnused*/) { m_bMinimized = bMinimize; }
  // The content controls (not owned here: the widget layer deletes its widgets). An index at or
  // past the end appends.
  void Set_pControl(int iIndex, QvUIObject* pControl);
  const std::vector<QvUIObject*>& Get_vpControls() const { return m_vpControls; }
  // Takes the item the box shows and places the box in the current view (1000 x 1000 before the
  // view has a size).
  virtual void OnAssignItem(const boost::shared_ptr<QvItem>& spItem);
  const boost::shared_ptr<QvItem>& Get_spAssignedItem() const { return m_spAssignedItem; }

  // The box of every kind whose row asks for one; rows that hold a box keep it.
  static void AllocFloatingBoxes();
  // Every row lets its box go.
  static void DestroyFloatingBoxes();
  // A new box of a kind, placed for the current view: the inspector for its kind, a generic box
  // for the others; empty outside the kinds.
  static boost::shared_ptr<QvFloatingBox> Get_pNewFloatingBox(qvFloatingBox eFloatingBox);
  // The first kind (in kind order, the shown popups before the docked kinds, as they lie over
  // them) whose row is shown, holds a box and whose rectangle holds the point, edges included; 0
  // when none.
  static int Get_eFloatingBox_Hit(int x, int y);
  // The box of a kind placed for a view of W x H: the popups at their fixed places, the others
  // between their guides. Nothing for a kind without a box.
  static void ResizeFloatingBox(int iViewWidth, int iViewHeight, int eFloatingBox);
  static void ResizeFloatingBoxes(int iViewWidth, int iViewHeight);
  // Moves a popup rectangle (x1, y1)-(x2, y2), y up, beside the anchor box on the side of the
  // direction (qvDirection 0 Up, 1 Down, 2 Left, 3 Right; 4 and 5 stay), aligned by eAlign (0 the
  // middle, 1 the bottom, else the top); gives the arrow's skin element and its place t along the
  // edge. Nothing without an anchor.
  static void Get_fCalloutPopupPos(int eDirection, int eAlign, const QvBBox* pAnchor, bool bFlag, float& t,
                                   int& eArrow, float& x1, float& y1, float& x2, float& y2);
  // The press of a button drawn inside a box: begun on the button of a kind and control, ended at
  // the release; each redraws the box.
  static void ButtonClick_Begin(int eFloatingBox, unsigned iControl);
  static void ButtonClick_End();
  static bool ButtonClick_Get_bDown();
  static bool ButtonClick_Get_bClicked(int eFloatingBox, unsigned iControl);
  // Stops whatever runs (playback, the slide show, the turntable, the instrument's notes, long
  // operations), shows the Slides side box instead of the Inspector, unselects everything and
  // goes back to modelling.
  static void StopEverything();
  // Every shown box's close button back over its box's widgets: a press on a widget raises it
  // over its neighbours, and a box's content raised so would take the press on the close button
  // lying over its corner. Called before a press is handed to the widgets.
  static void RaiseCloseButtons();
  // The refresh of the boxes by update code (basics/QvFloatingBoxEnums.h says what each refreshes);
  // iValue is the box kind for RESET_DISPLISTS_CAPTION, RESET_DISPLISTS_VIEW and NEED_REPOSITION,
  // unread by the others. Another code does nothing.
  static void Update(qvUIUpdate eCode, int iValue);
  // The work box shown: QV_FLOATINGBOX_TIMELINE or QV_FLOATINGBOX_3D_FRAME; with neither shown, the
  // Timeline is shown and answered.
  static int Get_eFloatingBoxWork();
  // The same answer without showing anything: the Timeline also when neither is shown.
  static int Get_eFloatingBoxWorkShown();
  // A diagnostic text of the interface's state of a kind (qvUIStatePanel, 0 to 8: targets,
  // project, instrument look, media entries, slide cells, slide root, texture materials, shared
  // GL units, bar entries; BGLUI_FLOATINGBOX_UISTATE.cpp). Output mode 0 also writes it to the
  // system log, 1 shows it as a question titled with the kind's name (Yes, Cancel; the answer is
  // not read), any other only returns it. bShow is not read. Empty for another kind.
  static std::wstring Get_wszUIStatePanel(int eUIStatePanel, bool bShow, int eOutput);
  static std::wstring Get_wszUIStatePanelTitle(int eUIStatePanel);
  // The inspector box's mode: 0 the selected item, 1 the command parameters; 0 without the box.
  static int Get_eInspectorMode();
  // An item of the type shows a preview in the inspector: it changes its children's type or is
  // drawn in 2D or 3D colours.
  static bool Get_bShouldPreviewAppear(int eItemType);
  // How many of the two billboards show: the instrument's and the computer keyboard's (0 to 2).
  static int Get_nVisibleBillboards();
  // Shows the box of a kind and makes it the active one, remembering the one active before; the
  // box is raised and laid out.
  static void PopFloatingBox(int eBox);
  // Closes the box that owns the widget (a close button, or the box's frame): the box active
  // before it was shown is active again. Nothing for a kind without a box.
  static void OnButton_Close(QvUIObject* pWidget);
  // Closes the first shown popup box (in kind order) through its frame; when that box stays shown
  // it is reported, "Could not dismiss follwing popup: " and its title.
  static void DismissAllPopupPanels();
  // The panels over the view of nNx x nNy pixels (the rows of the table with a panel rank), each
  // shown one drawn once, lowest rank first: its backdrop, then its face through its controller
  // (BGLUI_FLOATINGBOX_SPLASH.cpp). The kinds drawn, in their order.
  static std::vector<int> Draw_GL_Panels(int nNx, int nNy);
  // Whether the window's widget pass of this frame, nNx x nNy pixels, may start from a clear in
  // rgb, the panels' colour: the fills in that colour that would be the first to draw where they
  // fill are granted to the clear (QvClearedFills, which must have begun the frame), and the guide
  // colour then goes into pvGuide's rectangles (x1, y1, x2, y2 in window pixels): every pixel no
  // shown box paints whole. False, with nothing granted, for a layout where that is not known.
  static bool PlanPanelsOnClear(int nNx, int nNy, const float rgb[3], std::vector<std::array<int, 4>>* pvGuide);
  // A press or move at (x, y), view pixels with y up, offered to the shown panels from the highest
  // rank down until one takes it or declines it for those beneath. The kind that took it; -1 when
  // none did, and the view's other targets get it.
  static int OnHit_Panels(float x, float y, qvMouseAction eAction);
  static int m_ePreviousActiveFloatingBox;
  // The box of the first kind (in kind order) that is a popup and shown; empty when none is, or
  // when that row holds no box.
  static boost::shared_ptr<QvFloatingBox> Get_spPopupFloatingBox();
  // The document root asks the boxes (refreshes, the work box, the inspector's mode) through its
  // host: installs the answer, keeping the selection the host held. Once is enough.
  static void InstallLibraryHost();

  // ---- Widgets ----
  // (BGLUI_FLOATINGBOX_VIEW.cpp)
  // The view control set's controls, one a slot (qvViewControl, glui/BGLUI_WIDGETTAGS.h).
  static constexpr int kViewControls = QV_VIEWCONTROL_COUNT;
  // Makes the box's widgets, once, when the widget layer runs (no widget can exist before it):
  // the frame, a popup's caption and the view controls the kind's row asks for. True when they exist.
  bool MakeWidgets();
  // The steps of MakeWidgets, each reading the kind's row: the frame, the caption, the corner
  // widgets, the view's controls and the dashboard.
  QvUIFrame* MakeFrame(const QvFloatingBoxInfo& row);
  void MakeCaption(const QvFloatingBoxInfo& row);
  void MakeCornerWidgets(const QvFloatingBoxInfo& row);
  void MakeViewControls(const QvFloatingBoxInfo& row, QvUIFrame* pFrame);
  void MakeDashboard();
  bool Get_bWidgetsMade() const { return m_bWidgetsMade; }
  QvUIObject* Get_pFrame() const { return m_pFrame; }
  QvUIObject* Get_pCaption() const { return m_pCaption; }
  QvUIObject* Get_pMinimizeButton() const { return m_pMinimizeButton; }
  QvUIObject* Get_pCloseButton() const { return m_pCloseButton; }
  QvUIObject* Get_pScaleHandle() const { return m_pScaleHandle; }
  QvUIObject* Get_pViewControl(int iControl) const;
  // Hides the box's widgets (the frame, caption and buttons too unless kept) and its controls.
  virtual void HideAll(bool bKeepFrame);
  // Raises the box's widgets to the end of the widget list: drawn last, hit first.
  virtual void KeepChildrenOnTop();
  virtual int Get_ziActiveTab() const { return 0; }
  virtual void Set_ziActiveTab(int /*ziTab*/) {}
  // One of the box's content widgets was used: the flags of the refresh codes it wants run (one
  // per code, QV_UIUPDATE_COUNT of them) are set.
  virtual void OnButtonClicked(QvUIObject* /*pWidget*/, bool* /*pbUpdates*/) {}
  // Lays the view controls out in the view rectangle and registers their tooltips.
  void SetViewControlsPosition(float x0, float y0, float x1, float y1);
  // The last view rectangle (x0, y0, x1, y1).
  const float* Get_fViewRect() const { return m_afViewRect; }
  // The stretches across (x from, x to, in the box's coordinates) that the view's shown buttons and
  // popups take between heights y0 and y1, from left to right.
  std::vector<std::pair<float, float>> Get_vToolStretches(float y0, float y1) const;

  // The render callback of captions and view areas: draws by the widget's special-UI tag when its
  // kind's controls are drawn.
  static void OnRenderBtn_ViewBtn(QvUIObject* pWidget, int dx, int dy, void* pData);
  // The Instrument box's caption: its handle's skin, what the instrument shows, its name and menu dot.
  static void OnRenderBtn_InstrumentCaption(QvUIObject* pWidget, int dx, int dy, void* pData);
  // Draws a caption (tag 16) or a view's content (any other tag) into the widget's rectangle at the
  // parent's offset, clipped to it; nothing without the widget's box or the library.
  static void Draw_ViewBtn(QvUIObject* pWidget, int dx, int dy, qvSpecialUI eTag);
  // A caption strip: the dark gradient, the Timeline's title or the inspector's page tabs, the
  // white rules above and below.
  static void Draw_Caption_GL(float x0, float y0, float x1, float y1, QvUIObject* pWidget);
  // The text a caption strip centres: the Timeline's title, " - ", the edited item's title and
  // " *" while that item is modified; empty for the other kinds.
  static std::wstring Get_wszCaptionText(int eFloatingBox);
  // The click callback of captions and view areas: the box becomes the active one and the click
  // goes to what its tag names.
  static void OnButton_View(QvUIObject* pWidget);
  // Its presses on the work view and on the instrument.
  static void PressWorkView(int x, int y, int eAction);
  static void PressInstrument(QvUIObject* pWidget, int x, int y, int eAction);
  // A click on a caption: the inspector's page tabs, the caption buttons' commands.
  static void OnHitBBox_Caption(float x, float y, int eMouseAction, QvUIObject* pWidget);
  // The callback of the inspector's content widgets: the box reacts, is laid out again and the
  // refresh codes it asked for run, from the last code down to the first.
  static void OnButton_FloatingBox(QvUIObject* pWidget);
  // A popup's caption dragged by more than 4 pixels moves its box.
  static void OnFloatingBoxMove(QvUIObject* pWidget);
  // The minimize button: the box of the widget's kind minimized or shown again, redrawn.
  static void OnButton_Minimize(QvUIObject* pWidget);
  // The scale handle dragged more than 4 pixels: the box's bottom edge and its left (handle 7) or
  // right (handle 6) edge follow the handle's middle, the other edges stay; redrawn.
  static void OnFloatingBoxScale(QvUIObject* pWidget);
  // The draw-mode buttons' drawing and commands; the scroll bars' moves redraw the view.
  static void OnRenderBtn_DrawMode(QvUIObject* pWidget, int dx, int dy, void* pData);
  static void OnButton_DrawMode(QvUIObject* pWidget);
  static void OnSlider(QvUIObject* pWidget);
  // The zoom moved: the view's content drawing is made again (its caption keeps).
  static void OnZoom(QvUIObject* pWidget);
  // A text field's edit ended: the one selected text line (item type 73) takes the text; with any
  // other selection the field and its scale handle are hidden. No widget has it installed yet.
  static void OnInput_Text(QvUIObject* pWidget);
  // The zoom's minimum and maximum (QvControlView::m_fMinZoom, m_fMaxZoom) for the view's current draw mode only.
  static void OnButton_Z_MinMax(QvUIObject* pWidget);
  static void OnRenderBtn_ZoomPeople(QvUIObject* pWidget, int dx, int dy, void* pData);
  // The popup buttons open their menus below them: 10 the generator tracks (menu 7), 16 the media
  // options (menu 32). The footer draws the Slides' bottom strip and takes no click.
  static void OnButton_Popup(QvUIObject* pWidget);
  static void OnRenderBtn_Popup(QvUIObject* pWidget, int dx, int dy, void* pData);
  static void OnRenderBtn_Footer(QvUIObject* pWidget, int dx, int dy, void* pData);
  // The screen box of a popup control (10 or 11) as last laid out; null for another control.
  static const QvBBox* Get_pPopupControlBBox(int iControl);
  // The interaction buttons: modeling, pan, zoom, rotate.
  static void OnButton_Interact(QvUIObject* pWidget);
  static void OnRenderBtn_Interact(QvUIObject* pWidget, int dx, int dy, void* pData);
  // The scroll wheel at a view position: over the Timeline, the 3D Frame, the Slides or the
  // Inspector that box becomes the active one; over another box, nothing changes.
  static void SetScrollWheelLocation(float x, float y);
  // The scroll bar of an axis of the scroll record shows its range and edits its offset: the thumb
  // is the visible fraction (0.1 when nothing is visible, 0.9 when everything is), a horizontal
  // bar runs from 0 to the range, a vertical one from the range up to 0 (its top is offset 0).
  static void UpdateSlider(QvSliderData& sliderData, int iAxis);
  // The inspector's page tabs as the caption drew them last (eight at most, one per page); null
  // past the tabs drawn.
  static const QvBBox* Get_pTabBBox(int iTab);
  static int Get_nTabBBoxes();
  // The shown flags and guides of the docked boxes from the slide show, the target and the side
  // view: the Switch Bar but in a slide show, the Timeline or the 3D Frame by the target, the
  // Inspector or the Slides while the side view is wanted.
  static void Apply_ViewsVisibility();

  // Starts the session: makes this session the one the file command restarts and ends, creates
  // the first project (from the pending start-up file when there is one, which is then consumed;
  // else "Untitled", clean), opens the MIDI and audio devices and refreshes every box. A missing
  // device is reported once by the sound I/O and the session goes on. False when the first
  // project cannot be made (the pending file stays); the devices are opened all the same, so that
  // sound and MIDI work for the rest of the run.
  static bool StartAppSession();
  // The same start with the splash left as it is: the splash makes the session while it waits on
  // its timer, and only takes itself away when the timer has run.
  static bool PrepareAppSession();
  // The splash box shows (its row's shown flag).
  static bool Get_bSplashShown();
  // Opens the action popup (box 11) for a caller: the kind's list (the media lists rebuilt from the
  // target project), the entry to mark, the callout's direction and alignment, titles, the item
  // that receives the choice (none: the view control set) and the rectangle of the control that
  // opened it; the box is placed for the kind and the view tracks the pointer over it.
  static void PopFloatingBox_ACTIONPOPUP(int eKind, unsigned ziSelected, int eDirection, int eAlign, bool bTitles,
                                         const boost::shared_ptr<QvItem>& spCaller, const QvBBox* pAnchor);
  // A new session: a new project (from the pending start-up file when there is one) with its
  // first slide targeted, every box refreshed, the view switched to the slide unless the Timeline
  // is the work box, and the Slide Panel shown. False when the project cannot be made.
  static bool RestartAppSession();
  // Ends the session: closes the devices. When the sound I/O reports a failure, says
  // "Error shuting down Sound IO" and goes on; true only when everything shut down cleanly.
  static bool EndAppSession();
  // The floating box (qvFloatingBox) that has the focus; -1 before any has it.
  static int m_eActiveFloatingBox;
  // The popped box is the statics' (the commands below this layer pop boxes).

  // Whether a widget of a box's kind and control number is drawn: every kind's widgets are.
  static bool Get_bDrawControl(int eFloatingBox, unsigned iControl);
  // The Switch Bar and the Transport never become the active box; every other kind can.
  static bool Get_bCanBeActivated(int eFloatingBox);
  // The side box shown: the Inspector (6) when its row is shown, else the Slides (4).
  static int Get_eFloatingBoxSide();
  // The views the window shows, as the boxes are titled: the work view ("Timeline" or "3D Frame")
  // and the side view ("Inspector" or "Slides"), joined by a comma ("Timeline,Slides").
  static std::wstring Get_wszViewLayout();
  // Shows the views such a text names; false, and nothing changes, for any other text.
  static bool Set_wszViewLayout(const std::wstring& wszLayout);
  // The views across starts, in the user-defaults store under "Window.View": saved at the quit,
  // taken back as the session starts (a lesson opened then shows what it keeps for itself). A
  // damaged value keeps the default views and says so in the system log.
  static void Save_ViewLayout();
  static void Restore_ViewLayout();

  // The arrow popup menus (qvArrowMenuIndex 1 to 4; BGLUI_FLOATINGBOX_ARROWMENUS.cpp), widgets
  // of the layer that an arrow button opens beside itself: 1 the song structures, 2 the section
  // kinds, 3 the section tracks, 4 the choices of one inspector entry for a combo box. Index 0 is
  // never built. Menus 1 to 3 are made with the boxes; 4 anew each time it opens.
  static constexpr int kArrowMenus = 5;
  static QvUIPopupMenu* m_pUIArrowPopupMenu[kArrowMenus];
  static QvUIPopupMenu* m_pActivePoppedMenu;
  // Builds every menu of 1 to 4 that is not built, 4 only with an entry: one item per choice of
  // the entry, the first at the top, each item and the menu holding the combo box as user data.
  // A combo box is given as its widget (the combo box's QvUIObject). Nothing while the widget
  // layer does not run.
  static void AllocArrowPopupMenus(const boost::shared_ptr<QvInspectorEntry>& spEntry, QvUIObject* pComboBox);
  // The menu of the index deleted and built again (with every other missing one).
  static void ReAllocArrowPopupMenu(int eIndex, const boost::shared_ptr<QvInspectorEntry>& spEntry, QvUIObject* pComboBox);
  // Every built menu deleted (the boxes go, the view is resized).
  static void DeleteArrowPopupMenus();
  // Shows the menu of the index hanging below (x, y), the others hidden, or hides it; nothing for
  // a menu that is not built. The place (x, y) of a menu w x h in a view nViewWidth wide: left of
  // x when it would cross the right edge, 28 above the bottom when it would start below 23.
  static void ShowArrowPopupMenu(int eIndex, bool bShow, int x, int y);
  static void Get_iArrowMenuPlace(int x, int y, int w, int h, int nViewWidth, int* px, int* py);
  // An arrow button's activation: opens the menu its control id names; for menu 4 (owner 6, a
  // combo box widget as user data) built from the button's entry, below the combo box's arrow.
  static void OnButton_ArrowMenu(QvUIObject* pButton);
  // An item of an arrow menu: the menus close; an item of menu 4 becomes its entry's choice, one
  // undoable inspector edit, while the Inspector still shows the item, page and entry the menu
  // was built for (a stale menu applies nothing).
  static void OnClickArrowMenuEntry(QvUIObject* pItem);
  // The first visible arrow menu in index order; null when none.
  static QvUIPopupMenu* GetPoppedArrowMenu();
  // The same, remembered in m_pActivePoppedMenu; none up clears the draw-faster flag.
  static QvUIPopupMenu* GetActivePoppedMenu();
  // A mouse motion (widget coordinates, y up) for the first visible arrow menu; true when one took it.
  static bool TrackMenusFlyOver(int x, int y);
  static void UpdateArrowMenuFlags() {}
  static void ReAllocArrowMenu_UponDesignModeToggle() {}
  // The box's two tab sets and its menu-bar set (BGLUI_FLOATINGBOX_TABS.h): hidden and raised
  // with the box's own widgets; no kind allocates their widgets yet.
  QvControlTabs& Get_ControlTabs(int zi) { return m_aControlTabs[zi == 0 ? 0 : 1]; }
  QvControlMenuBar& Get_ControlMenuBar() { return m_controlMenuBar; }

protected:
  // What a kind adds to the base's widgets.
  virtual void MakeOwnWidgets() {}
  // The steps of SetViewControlsPosition: the content and scroll bars, the rows of draw-mode,
  // zoom and interaction buttons at the bar's height yb, the popups at yp, and the raising.
  void PlaceViewArea(float x0, float y0, float x1, float y1);
  int Get_eDrawModeToolTip(int iControl) const;
  void PlaceDrawModeButtons(float yb);
  void PlaceZoomControls(float x1, float yb);
  void PlaceInteractButtons(float x1, float yb);
  void PlaceViewPopups(float yp);
  void RaiseViewControls();
  // The steps of OnAssignItem: the layout and size, the corner widgets over the caption band.
  void LayOutForItem();
  void PlaceCornerWidgets(void* pUserData, float L, float B, float R, float yCaption, float cH);
  // Gives a new widget of the box its owner kind and the boxes' style.
  void Adopt(QvUIObject* pWidget) const;

  qvFloatingBox m_eFloatingBox;
  std::wstring m_wszTitle;
  std::vector<QvUIObject*> m_vpControls;
  boost::shared_ptr<QvItem> m_spAssignedItem;
  bool m_bWidgetsMade = false;
  QvUIObject* m_pFrame = nullptr;
  QvUIObject* m_pCaption = nullptr;
  // Made only when the kind's row asks for them.
  QvUIObject* m_pMinimizeButton = nullptr;
  QvUIObject* m_pCloseButton = nullptr;
  QvUIObject* m_pScaleHandle = nullptr;
  QvUIObject* m_apViewControls[kViewControls] = {};
  float m_afViewRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  QvControlTabs m_aControlTabs[2];
  QvControlMenuBar m_controlMenuBar;
};

// ---- Inspector ----

// The plain box: every kind but the inspector. No tabs, no buttons of its own.
class QvFloatingBox_GENERIC final : public QvFloatingBox {
public:
  QvFloatingBox_GENERIC(qvFloatingBox eFloatingBox, const std::wstring& wszTitle) : QvFloatingBox(eFloatingBox, wszTitle) {}
};

// The inspector box: the sheet of the selected item (mode 0) or of the command parameters (mode 1),
// one page at a time, each entry shown by a widget of its control kind on a grid of rows and
// columns; an edit goes back to the item as a copy of its entry (BGLUI_FLOATINGBOX_INSPECTOR.cpp).
class QvFloatingBox_INSPECTOR final : public QvFloatingBox {
public:
  // The control kinds (qvUIControl, 0 Text to 6 ColorBox) and the widgets of each: a page holds
  // at most 40 entries, so 40 of each kind show any page whole.
  static constexpr int kKinds = 7;
  static constexpr int kSlots = 40;
  static constexpr int kControls = kKinds * kSlots;

  QvFloatingBox_INSPECTOR();
  ~QvFloatingBox_INSPECTOR() override;
  int m_eInspectorMode = 0;
  // True while the sheet is built again; clicks are ignored meanwhile.
  bool m_bRebuilding = false;

  // Lays the box out and places the widgets of the page's entries on the grid.
  void OnAssignItem(const boost::shared_ptr<QvItem>& spItem) override;
  void HideAll(bool bKeepFrame) override;
  void KeepChildrenOnTop() override;
  int Get_ziActiveTab() const override;
  void Set_ziActiveTab(int ziTab) override;
  // An edit of a bound widget goes back to the item (nothing for a Text, nothing while rebuilding).
  void OnButtonClicked(QvUIObject* pWidget, bool* pbUpdates) override;

  // The selected item fills the sheet again and the active page (clamped to its pages) is bound.
  void OnSelectedItemChanged();
  // Every widget hidden and unbound.
  void ResetControls();
  // Binds the active page's entries, in page order, to the next widget of their kind; false
  // without an item, a sheet or the page.
  bool ApplyActivePage();
  // The bound widgets show the sheet's values again (the same entries, the same widgets).
  void RefreshActivePage();
  // The item writes its current values into the sheet, then the page shows them.
  void OnRefreshFields();
  // Another page, when it is one of the sheet's and not the one shown.
  void SetActivePage(int iPage);
  // The entry shown by a widget of a kind and slot: its value goes into the widget.
  bool InspEntry_To_UIObject(const boost::shared_ptr<QvInspectorEntry>& spEntry, int eKind, int iSlot);
  // The widget's value goes into a copy of its entry that the item applies; popup and colour edits
  // become one undoable ("inspector", "zientry,<index>"). False when nothing was applied (no item,
  // no entry, a disabled entry, text that is no number in a numeric field).
  bool UIObject_To_InspEntry(QvUIObject* pWidget, int eKind, bool* pbUpdates);
  void ShowRefreshedEntries(int ziTab, const QvInspectorEntry& applied);
  // The widget of a kind and slot; null outside.
  QvUIObject* Get_pControl(int eKind, int iSlot) const;
  // The slot of an entry's kind that shows the entry of a page index.
  int Get_iEntrySlot(int ziEntry) const;
  QvUIObject* Get_pUIViewBtn() const { return m_pUIViewBtn; }
  const boost::shared_ptr<QvInspectorSheet>& Get_spInspectorSheet() const { return m_spInspectorSheet; }
  const boost::shared_ptr<QvItem>& Get_spItem() const { return m_spItem; }
  // What the inspector edits: the selected item, else the library (the project as a whole).
  static boost::shared_ptr<QvItem> Get_spInspectedItem();

  // The three kinds that edit through the platform: the text window, the combo menu, the colour
  // panel. Their render callbacks draw the fields in the inspector's look.
  static void OnButton_TextField(QvUIObject* pWidget);
  static void OnButton_PopupBox(QvUIObject* pWidget);
  static void OnButton_ColorBox(QvUIObject* pWidget);
  static void OnRenderBtn_TextField(QvUIObject* pWidget, int dx, int dy, void* pData);
  static void OnRenderBtn_PopupBox(QvUIObject* pWidget, int dx, int dy, void* pData);
  static void OnRenderBtn_ColorBox(QvUIObject* pWidget, int dx, int dy, void* pData);
  // A choice of a popup box: the entry and its widget take it and the item applies it, as one
  // undoable inspector command.
  static void OnApply_PopupBox(QvUIObject* pWidget, const boost::shared_ptr<QvInspectorEntry>& spEntry, int iChoice);
  // A colour of the colour panel for the colour box being edited: one undoable inspector command
  // each; nothing while no colour box is being edited.
  static void ApplyColorPanel_To_InspEntry(double r, double g, double b, double a);
  // No colour box is edited any more.
  static void ResetColorBoxPtrs();
  // The text of the floating text window for the inspector's field it edits.
  static bool ApplyTextField(QvUIObject* pWidget, const std::wstring& wszText);

  // The grid of the sheet's widgets in a box whose top edge is y2, left edge x1 and width W: rows
  // 20.15 pixels apart from 42.0375 below the top, 16.15 high per row spanned; nCols equal columns
  // of the width less 8 and 4 per column from 8.075 right of the left edge, a widget as wide as
  // its columns but never wider than W - 16; a check box a 14-pixel square a further 8.075 right.
  // Whole pixels, truncated. The grid (first row, end row, first and end column, column count) is
  // the entry's; a column count below 1 counts as 1.
  static void Get_iEntryPlace(float x1, float y2, float W, int iRowStart, int iRowEnd, int iFirstCol, int iEndCol,
                              int nCols, bool bCheck, int* px, int* py, int* pw, int* ph);
  // An input field's text for an entry's value by value kind: 0 the integer ("%i"), 1 the number
  // ("%3.2f" of it in single precision), 2 the text; empty for another kind.
  static std::wstring Get_wszInputText(int eValueKind, int iValue, double fValue, const std::wstring& wszValue);
  // An input field's text back into the value of its kind; false, nothing written, when a numeric
  // kind's text holds no number (the value and its text stay as they were) or the kind is another.
  static bool Get_bInputText_To_Value(int eValueKind, const std::wstring& wszText, int* piValue, double* pfValue,
                                      std::wstring* pwszValue);

  // The popup boxes' arrows (BGLUI_FLOATINGBOX_INSPECTOR_ARROWS.cpp). Each popup box of a choice
  // list carries the combo box's arrow at its right end: a square of the box's height (owner 6,
  // control 4) that edits the box's entry and opens its choices through the OS adaptor's combo
  // menu. The arrows follow the controls in the pool, one per slot.
  QvUIObject* Get_pPopupArrow(int iSlot) const;
  // The arrow of the slot shows the entry (a choice list) or hides (a "No"/"Yes" entry, which its
  // box flips in place).
  void Bind_PopupArrow(const boost::shared_ptr<QvInspectorEntry>& spEntry, int iSlot);
  // The popup box at (x, y, w, h) leaves its right end to its arrow.
  void Place_PopupArrow(const boost::shared_ptr<QvInspectorEntry>& spEntry, int x, int y, int w, int h);
  // The arrow's callback: the entry's box shows pressed while the combo menu is up.
  static void OnButton_PopupArrow(QvUIObject* pArrow);
  // The combo menu about to show the entry's choices, for the item and page inspected now.
  void Remember_ComboMenu(const boost::shared_ptr<QvInspectorEntry>& spEntry);
  // A choice of the combo menu, by its position: applied to the entry's popup box as one undoable
  // edit when the menu is still the Inspector's current one (the same item, page and entry, a
  // position among the entry's choices); false, nothing applied, for a stale menu.
  static bool OnChoice_ComboMenu(QvUIObject* pWidget, const boost::shared_ptr<QvInspectorEntry>& spEntry, int iChoice);

  // Two character lists for each of the first 16 slots, empty until a caller fills them: the
  // first or the second of a slot; null for a slot past them. The list box of such a slot holds
  // the second one in its user data.
  static constexpr unsigned kCharListSlots = 16;
  QvUICharList* Get_pUICharList(unsigned ziSlot, bool bFirst);

protected:
  void MakeOwnWidgets() override;
  void MakePopupArrows();

private:
  // What the combo menu was built for: the item, the page and the entry.
  boost::weak_ptr<QvItem> m_wpComboItem;
  int m_ziComboTab = -1;
  boost::weak_ptr<QvInspectorEntry> m_wpComboEntry;

  boost::shared_ptr<QvItem> m_spItem;
  boost::shared_ptr<QvInspectorSheet> m_spInspectorSheet;
  int m_aiEntrySlot[kSlots] = {};
  std::vector<boost::shared_ptr<QvInspectorEntry>> m_vspSlotEntry;
  QvUIObject* m_pUIViewBtn = nullptr;
  QvUICharList m_aUICharListA[kCharListSlots];
  QvUICharList m_aUICharListB[kCharListSlots];
};

// ---- Table of kinds ----

// What a panel made of a press or a move: left to the panels beneath, taken, or refused for every
// panel beneath (an open popup keeps the moves beside it from the panels under it).
enum qvPanelPress { QV_PANELPRESS_PASS, QV_PANELPRESS_TAKEN, QV_PANELPRESS_DECLINED };

// A panel over the view, as its row names it: the backdrop drawn behind it (a vertical gradient,
// translucent), its face drawn by its controller, and its controller's answer to a press or move.
struct QvOverViewPanel {
  float afTop[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float afBottom[3] = {0.0f, 0.0f, 0.0f};
  // Blending switched on for the panel's drawing (the session's panels).
  bool bBlend = false;
  void (*fnDraw)(float x0, float y0, float x1, float y1) = nullptr;
  // bOver: (x, y) lies on the panel. Null for a panel that takes nothing.
  qvPanelPress (*fnPress)(float x, float y, qvMouseAction eAction, bool bOver) = nullptr;
  // Run on the shown box before its panel is drawn (the preferences' box follows the height of
  // its panel); null for none.
  void (*fnBeforeDraw)(QvFloatingBox& box) = nullptr;
  // Drawn where its row places it in the view whether or not its box exists (the splash shows
  // before the session); the others where their box lies.
  bool bPlacedByView = false;
};

// One row of the table of kinds (s_fbox_info): everything a kind is, in one place. The fixed
// description (title, skin element of its frame, the special-UI tag of its view button, which
// widgets its box gets, its place in the screen layout, its rank among the panels over the view and
// its steps: what it does when popped, on Return and on the wheel, how its controller goes back to
// its start) and the kind's run-time registry (shown flag, guides, its one box). Every box is
// reached through its row; the rows outlive the boxes. A kind's row is made field by field by its
// own function (BGLUI_FLOATINGBOX_ROWS.cpp, Make); a field it leaves is the plain default here.
struct QvFloatingBoxInfo {
  qvFloatingBox m_eFloatingBox = QV_FLOATINGBOX_COUNT;
  // The kind's name, which its box shows (see Get_wszTitle) and the stored views name it by.
  std::wstring m_wszTitle;
  // 24 a plain colour-filled frame; any other a skin element.
  int m_eGLSubTexture = QV_SUBTEX_CAPTION;
  // The special-UI tag of the box's view button.
  qvSpecialUI m_eSpecialUI = QV_SPECIALUI_NONE;
  float m_fViewParam[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  // Shown at start; a box is made for the kind; it lies over the docked kinds (a popup); it has a
  // caption strip; it has a view area.
  bool m_bShow = false, m_bAlloc = true, m_bPopup = false, m_bCaption = false, m_bView = true;
  // A popup that shows takes every press and move outside itself, so that nothing behind a panel
  // being answered changes under it; one the teacher plays beside the lesson (the Instrument box)
  // leaves them to what lies there.
  bool m_bModal = true;
  // The view controls its box gets: the scroll bars (which the wheel moves: the vertical one, and
  // the horizontal one too when it has both), the interaction buttons, the generator-tracks popup
  // button, the draw-mode buttons and the zoom controls.
  bool m_bHSlider = false, m_bVSlider = false, m_bInteractButtons = false, m_bPopupButton = false,
       m_bDrawModeButtons = false, m_bZoomControls = false;
  // Flags no step reads yet, kept with their values: 8 the work views, 9 the work views and the
  // Slides, 13 and 15 the Timeline.
  bool m_bReserved8 = false, m_bReserved9 = false, m_bReserved13 = false, m_bReserved15 = false;
  // Corner widgets: a minimize button, a close button (the Instrument box's), a scale handle.
  bool m_bMinimizeButton = false, m_bCloseButton = false, m_bScaleButton = false;
  // A plain frame (skin element 24) draws a title bar over its top, as a box with zoom controls does;
  // the grey it is filled with (the work views' is lighter).
  bool m_bTitledFrame = false;
  double m_fFrameGrey = 0.13;
  // What a popup's caption draws over its skin; null for the legend alone.
  void (*m_pfnCaptionRender)(QvUIObject* pWidget, int dx, int dy, void* pData) = nullptr;
  // The footer's popup button and footer strip under the view (controls 16 and 17); the dashboard
  // beside the view, a content area of its own (control 0 of the box).
  bool m_bFooterButtons = false, m_bDashboard = false;
  // The box kept off a guide by a margin: left, right, bottom, top.
  bool m_bInsetLeft = false, m_bInsetRight = false, m_bInsetBottom = false, m_bInsetTop = false;
  // The guide lines between which the screen layout places a box of the kind that is not a popup:
  // left and right (qvGuideX), bottom and top (qvGuideY); and where its view area ends at the top.
  qvGuideX m_eGuideX1 = QV_GUIDEX_5, m_eGuideX2 = QV_GUIDEX_6;
  qvGuideY m_eGuideY1 = QV_GUIDEY_4, m_eGuideY2 = QV_GUIDEY_12, m_eGuideYView = QV_GUIDEY_11;
  // Where the box lies in a view of W x H (x0, y0 to x1, y1, y up): a popup's own place; null for
  // a place between the guides above.
  void (*m_fnPlace)(float W, float H, float* px0, float* py0, float* px1, float* py1) = nullptr;
  // Run after the box was placed for a view of W x H (the action popup's controller places it for
  // the kind it shows); null for none.
  void (*m_fnPlaced)(float W, float H, QvFloatingBox* pBox) = nullptr;
  // Run when the kind pops up and has a box (its controller takes what it shows now); null for none.
  void (*m_fnOnPop)() = nullptr;
  // Return while the kind is the shown popup: its controller confirms (or closes), the box is
  // redrawn; null when Return does nothing there.
  void (*m_fnOnKeyEnter)() = nullptr;
  // The wheel over the kind before its scroll bars: true when the step took it (and *pbResult is
  // what the wheel answers); false leaves it to the scroll bars. Null for the scroll bars alone.
  bool (*m_fnWheel)(float dx, float dy, bool* pbResult) = nullptr;
  // What the widget layer keeps for the kind back to its start, with the table's; null for none.
  // The controllers of the document model's layer go back with that layer's reset
  // (GGENERIC_PROCESSSTATE.cpp), which runs in the programs and tests without the widget layer too.
  void (*m_fnReset)() = nullptr;
  // A panel drawn over the view: where it lies among the others (a higher rank is drawn later, over
  // the lower ones, and is offered a press first; 0 for the boxes the widget layer lays out) and
  // its controller's steps.
  int m_iPanelRank = 0;
  QvOverViewPanel m_panel;
  // The kind's one box, empty until the boxes are made and after they go.
  boost::shared_ptr<QvFloatingBox> m_spFloatingBox;

  // The title the box shows: the kind's name; the Inspector's names what it inspects (the selected
  // item, refined by the item's own kind). Computed each time.
  std::wstring Get_wszTitle() const;
  // The row of a kind, the live registry; null outside the kinds.
  static QvFloatingBoxInfo* Get_pFloatingBoxInfo(int eFloatingBox);
  // The kind's name; empty outside the kinds.
  static std::wstring Get_wszTitle(int eFloatingBox);
  // The row of a kind as it starts, made by the kind's own function (BGLUI_FLOATINGBOX_ROWS.cpp);
  // a plain row of no kind outside the kinds.
  static QvFloatingBoxInfo Make(int eFloatingBox);
  // Every box let go and every row back to its start, as before the session (tests, and the GL's
  // release at the end).
  static void Reset();
  // Each row's own reset (m_fnReset), run by the layer's process reset after the table's.
  static void Reset_Kinds();
};

// The splash box's content (box 12): the version lines and an "OK" button. The first key or press,
// or the end of its opening timer, takes it away; the first time that starts the session and
// shows the set-up panel, unless a lesson was opened at launch. In BGLUI_FLOATINGBOX_SPLASH.cpp.
class QvControllerSplash : public QvItem {
public:
  QvControllerSplash();
  ~QvControllerSplash() override;
  static boost::shared_ptr<QvControllerSplash> Get_spControllerSplash();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"Controller Splash"; }
  void Set_wszName(const wchar_t*) override {}
  // The content in the box's rectangle (y up): the five lines and the "OK" button. The first draw
  // starts the opening timer (5 animator ticks); a draw after it has run takes the box away.
  using QvItem::Draw_GL;
  using QvItem::OnHitBBox;
  virtual void Draw_GL(float x0, float y0, float x1, float y1);
  // A press of either button takes the box away (see OnTakeSplashAway); every event is taken.
  virtual bool OnHitBBox(float x, float y, qvMouseAction eAction, QvUIObject* pWidget);
  // The view's key and mouse presses: while the splash shows, it goes.
  static void OnTakeSplashAway();
  // The five lines, top to bottom, and their sizes.
  static std::vector<std::wstring> Get_vwszLines();
  static const float s_afLineSizes[5];
  // Tap tempo and the microphone switch the controller also carries.
  int Get_nTapTempoBpm() const;
  void Clear_TapTempo();
  QvClockChrono& Get_TapChrono() { return m_chronoTap; }
  static void Set_bRecordingInput(bool bRecording);
  static bool Get_bRecordingInput();
  static void Toggle_bRecordingInput();

  // The project file the desktop asked to open before any project existed; the start consumes it.
  static std::wstring m_wszStartupProjectFile;
  static bool m_bAllreadyStarted;
  // A lesson was named at launch: the session opens it (s_fnOnSessionStarted) and shows no panel.
  static bool m_bLessonAtLaunch;
  // Run once right before the session starts (the front end makes what its first frame left for
  // later).
  static std::function<void()> s_fnBeforeSessionStart;
  // Run once in the session's making, after its first lesson and right before the sound starts
  // (the front end has the live synthesizer it makes in the background ready, so that the stored
  // settings reach it): the synthesizer's sound bank is read while the lesson is made.
  static std::function<void()> s_fnBeforeSessionSound;
  // Run once right after the session has started (the front end opens the lesson named at launch).
  static std::function<void()> s_fnOnSessionStarted;
  // Runs work with the view's GL context current (the session's start draws previews off screen);
  // the front end installs it, and without it the work runs as it stands.
  static std::function<void(const std::function<void()>&)> s_fnWithViewContext;
  // The splash taken away from outside a key or press (its timer, the front end's fallback), with
  // the view's context current.
  static void TakeSplashAway_InView();
  // The session's making (the hook before it, the first lesson and its page picture), once, with
  // the view's context current; the splash's going then only shows the panel. Its first tick
  // posts it; a splash taken away sooner makes it then.
  static void PrepareSession_InView();
  static void PrepareSession();
  static bool s_bSessionPrepared;
  static bool s_bSessionMade;
  static bool m_bInitializing;
  static float m_fInitProgress;
  // The first draw has started the opening timer.
  static bool s_bFirstTime;

private:
  QvClockChrono m_chronoTap;
};

// The document root's questions that the boxes answer (refreshes, the work box, the inspector's
// mode, the text window's widgets), in BGLUI_FLOATINGBOX_BOXES.cpp. The selection stays the
// default's until the core, which derives its answer from this one, holds it.
class QvFloatingBoxLibraryHost : public QvLibraryHost {
public:
  int Get_eFloatingBoxWork() override;
  // The kind's row title.
  std::wstring Get_wszFloatingBox(int eBox) override;
  // The work-view toggle command: the slide's timeline or its geometry's 3D frame.
  void ToggleWorkView() override;
  void UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) override;
  void UpdateFloatingBox(int eBox, qvUIUpdate eCode) override;
  void Clear_ToolTipBox(int eToolTip) override;
  bool Get_eInspectorMode(int* peMode) override;
  bool Set_eInspectorMode(int eMode) override;
  bool ApplyTextField_To_Widget(QvUIObject* pWidget, const std::wstring& wszText) override;
  bool Get_fWidgetBox(QvUIObject* pWidget, float* pfBox) override;
  // The work box's frame where it lies in the window.
  bool Get_bWorkViewBox(int* piBox) override;
  // From the one screen layout, once it has been laid out for a view size.
  bool Get_fLayoutGuideX(int ziGuide, float* pfX) override;
  bool Get_fLayoutGuideY(int ziGuide, float* pfY) override;
  // The Timeline's four zooms (one per draw mode) and the scroll offsets of its timeline mode; a
  // value of -1 given back leaves that place as it is.
  bool Get_fTimelineViewStates(float* pfValues) override;
  void Set_fTimelineViewStates(const float* pfValues) override;
};

// The display names of a slide instrument's user-texture slots.
class QvSlideMedia {
public:
  // "None", "Image 01" .. "Image 04"; empty outside the slots.
  static std::wstring Get_wszSlideUserTex(qvSlideUserTex eSlot);
};
