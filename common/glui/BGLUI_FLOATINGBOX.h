// QvFloatingBox: the in-view panels. This form holds the application session's start, restart and
// end, which bring the document and the sound I/O up and down; the boxes' shared state (the UI
// theme) that the document model keeps below this layer; and one box of each kind, which is shown
// or not and marked for redrawing by the refresh codes the commands send (QvFloatingBox::Update).
// What a box draws arrives with the widgets. Main thread only.
//
// The boxes (BGLUI_FLOATINGBOX_BOXES.cpp): QvFloatingBox, QvFloatingBox_GENERIC, QvFloatingBox_INSPECTOR
// and the table of kinds, QvFloatingBoxInfo; the titles and the user-texture slot names
// (BGLUI_FLOATINGBOX_TITLES.cpp): QvFloatingBoxInfo::Get_wszTitle, QvSlideMedia; the callouts and
// the drawn buttons' press (BGLUI_FLOATINGBOX_POPUPS.cpp).
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"

class QvBBox;
class QvItem;
class QvUIObject;

class QvFloatingBox : public QvFloatingBoxStatics {
public:
  QvFloatingBox(qvFloatingBox eFloatingBox, const std::wstring& wszTitle);
  virtual ~QvFloatingBox() = default;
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
  void Set_fPosSize(float x1, float y1, float x2, float y2);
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
  // The first kind (in kind order) whose row is shown, holds a box and whose rectangle holds the
  // point, edges included; 0 when none.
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
  // The refresh of the boxes by update code (qvUIUpdate, 0 to 16); iValue is the kind for codes 6
  // to 8. 0 redraws the view; 1 the selection changed; 2 the inspector; 4 the docked boxes and the
  // work boxes' controls by draw mode; 5 every box's cached drawings; 6 a caption; 7 a box's
  // drawings; 8 lays a box out; 9 lays out all; 10 the content boxes; 11 the slide's connectors;
  // 12 the window title; 13 to 16 the canvas, the media entry's preview, the beat box and the
  // edited movie of the targets. Another code does nothing.
  static void Update(int eCode, int iValue);
  // The work box shown: the Timeline (2) or the 3D Frame (3); with neither shown, the Timeline is
  // shown and answered.
  static int Get_eFloatingBoxWork();
  // The inspector box's mode: 0 the selected item, 1 the command parameters; 0 without the box.
  static int Get_eInspectorMode();
  // Shows the box of a kind and makes it the active one, remembering the one active before.
  static void PopFloatingBox(int eBox);
  static int m_ePreviousActiveFloatingBox;
  // The document root asks the boxes (refreshes, the work box, the inspector's mode) through its
  // host: installs the answer, keeping the selection the host held. Once is enough.
  static void InstallLibraryHost();

  // Starts the session: makes this session the one the file command restarts and ends, creates
  // the first project ("Untitled", clean), opens the MIDI and audio devices and refreshes every
  // box. A missing device is reported once by the sound I/O and the session goes on; false only
  // when the first project cannot be made (then no device is opened).
  static bool StartAppSession();
  // A new session: a new "Untitled" project with its first slide targeted, every box refreshed.
  // False when the project cannot be made.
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

protected:
  qvFloatingBox m_eFloatingBox;
  std::wstring m_wszTitle;
  std::vector<QvUIObject*> m_vpControls;
  boost::shared_ptr<QvItem> m_spAssignedItem;
};

// The plain box: every kind but the inspector. No tabs, no buttons of its own.
class QvFloatingBox_GENERIC final : public QvFloatingBox {
public:
  QvFloatingBox_GENERIC(qvFloatingBox eFloatingBox, const std::wstring& wszTitle) : QvFloatingBox(eFloatingBox, wszTitle) {}
  int Get_ziActiveTab() const { return 0; }
  void Set_ziActiveTab(int /*ziTab*/) {}
};

// The inspector box: the sheet of the selected item (mode 0) or of the command parameters (mode 1).
class QvFloatingBox_INSPECTOR final : public QvFloatingBox {
public:
  QvFloatingBox_INSPECTOR() : QvFloatingBox(QV_FLOATINGBOX_INSPECTOR, L"Inspector") {}
  int m_eInspectorMode = 0;
  // Takes the selected item as the one the sheet shows.
  void OnSelectedItemChanged();
  // The widgets of the page go; the page is built again (the widgets arrive with the widget layer:
  // the box is marked for drawing).
  void ResetControls();
  void ApplyActivePage();
  // A pick of the colour panel for the colour entry that waits for it; nothing waits yet.
  void ApplyColorPanel_To_InspEntry(double r, double g, double b, double a);
  const boost::shared_ptr<QvItem>& Get_spItem() const { return m_spItem; }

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

private:
  boost::shared_ptr<QvItem> m_spItem;
};

// One row of the table of kinds (s_fbox_info): the fixed description of a kind (title, skin element
// of its frame, the special-UI tag of its view button, which widgets its box gets, its place in the
// screen layout) and the kind's run-time registry (shown flag, guides, its one box). Every box is
// reached through its row; the rows outlive the boxes.
struct QvFloatingBoxInfo {
  // Kind 12 "Untitled", no skin element or tag, every flag but the popup flag set, guides 1-2 and
  // 0-1, view guide 1, view parameters 0.5.
  QvFloatingBoxInfo();
  // The fields in the table's column order: kind, title, flags 1 to 5, skin element, tag, flags 6
  // to 18, the guides X1, X2, Y1, Y2, flags 19 to 22, the view guide and the view parameters.
  QvFloatingBoxInfo(qvFloatingBox eFloatingBox, const wchar_t* wszTitle, bool bShow, bool bAlloc, bool bPopup,
                    bool bCaption, bool bView, int eGLSubTexture, int eSpecialUI, bool bHSlider, bool bVSlider,
                    bool bReserved8, bool bReserved9, bool bInteractButtons, bool bPopupButton,
                    bool bDrawModeButtons, bool bReserved13, bool bZoomControls, bool bReserved15,
                    bool bMinimizeButton, bool bCloseButton, bool bScaleButton, int eGuideX1, int eGuideX2,
                    int eGuideY1, int eGuideY2, bool bInsetLeft, bool bInsetRight, bool bInsetBottom, bool bInsetTop,
                    int eGuideYView, float f0, float f1, float f2, float f3);

  qvFloatingBox m_eFloatingBox;
  std::wstring m_wszTitle;
  // 24 a plain colour-filled frame; any other a skin element.
  int m_eGLSubTexture;
  // The special-UI tag of the box's view button.
  int m_eSpecialUI;
  float m_fViewParam[4];
  bool m_bShow, m_bAlloc, m_bPopup, m_bCaption, m_bView, m_bHSlider, m_bVSlider, m_bReserved8, m_bReserved9,
      m_bInteractButtons, m_bPopupButton, m_bDrawModeButtons, m_bReserved13, m_bZoomControls, m_bReserved15,
      m_bMinimizeButton, m_bCloseButton, m_bScaleButton, m_bInsetLeft, m_bInsetRight, m_bInsetBottom, m_bInsetTop;
  // The guide lines between which the screen layout places a box of the kind that is not a popup:
  // left and right (qvGuideX), bottom and top (qvGuideY); and where its view area ends at the top.
  int m_eGuideX1, m_eGuideX2, m_eGuideY1, m_eGuideY2, m_eGuideYView;
  // The kind's one box, empty until the boxes are made and after they go.
  boost::shared_ptr<QvFloatingBox> m_spFloatingBox;

  // The title the box shows: the kind's name; the Inspector's names what it inspects (the selected
  // item, refined by the item's own kind). Computed each time.
  std::wstring Get_wszTitle() const;
  // The row of a kind, the live registry; null outside the kinds.
  static QvFloatingBoxInfo* Get_pFloatingBoxInfo(int eFloatingBox);
  // The kind's name; empty outside the kinds.
  static std::wstring Get_wszTitle(int eFloatingBox);
  // Every box let go and the rows' run-time fields (shown flags, guides) back to their start, as
  // before the session (tests).
  static void Reset();
};

// The display names of a slide instrument's user-texture slots.
class QvSlideMedia {
public:
  // "None", "Image 01" .. "Image 04"; empty outside the slots.
  static std::wstring Get_wszSlideUserTex(qvSlideUserTex eSlot);
};
