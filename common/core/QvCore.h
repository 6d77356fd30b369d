// QvCore and QvCoreView: the one application core with its main view, through which the platform
// view's drawing and input reach the document. The core holds the one selection of the system; the
// library's selection operations come here through its host. A frame clears the window to the
// layout grey, lays the floating boxes out between the guides and lets the widget layer draw them:
// the work box draws the target's timeline or 3D frame, the side box the Inspector or the Slides.
// Mouse events are offered in a fixed order (an open popup box, drag handles, the billboards, the
// widget layer, which reaches the boxes and what they draw), and keys go to a text input first,
// then become commands. Main thread only, but for drawing during playback (see QvCoreView::m_mutex).
//
// Implemented in QvCore.cpp (the view base, the core view's frame and layout, the core and its
// selection) and QvCoreInput.cpp (input routing, the scroll wheel and the keys).
//
// Sections:
// ---- View base ----
// ---- Core view ----
// ---- Core ----
// ---- Selection ----
// ---- Progress tokens ----
// ---- Input (QvCoreInput.cpp) ----
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <mutex>

#include "basics/QvClockChrono.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_ENUMS.h"

class QvCore;
class QvItemCollection;
class QvView;
class QvVoxLine;

// ---- View base ----

// The index of a non-character key, as the platform view sends it.
enum qvFKeyIndex : int {
  qvFKeyIndex_Up = 0,
  qvFKeyIndex_Down = 1,
  qvFKeyIndex_Left = 2,
  qvFKeyIndex_Right = 3,
  qvFKeyIndex_PageUp = 4,
  qvFKeyIndex_PageDown = 5,
  qvFKeyIndex_Home = 6,
  qvFKeyIndex_End = 7,
  qvFKeyIndex_Tab = 8,
  qvFKeyIndex_F1 = 10,
  qvFKeyIndex_F12 = 21,
  qvFKeyIndex_Undo = 22,
  qvFKeyIndex_Redo = 23,
  qvFKeyIndex_Cut = 24,
  qvFKeyIndex_Copy = 25,
  qvFKeyIndex_DragDrop = 26,
  qvFKeyIndex_Paste = 27,
  qvFKeyIndex_Save = 28,
  qvFKeyIndex_DefaultColor = 35,
  qvFKeyIndex_SaveAll = 37,
  qvFKeyIndex_CreateVerse = 38,
  qvFKeyIndex_SongEditAdd = 39,
  qvFKeyIndex_SongEditRemove = 40,
  qvFKeyIndex_Delete = 41
};

// The widget layer's codes of the navigation keys: 256 plus GLUT's special keys 100 to 107.
enum : int {
  QV_KEY_LEFT = 356,
  QV_KEY_UP = 357,
  QV_KEY_RIGHT = 358,
  QV_KEY_DOWN = 359,
  QV_KEY_PAGEUP = 360,
  QV_KEY_PAGEDOWN = 361,
  QV_KEY_HOME = 362,
  QV_KEY_END = 363,
  QV_KEY_DELETE = 127
};

// The window status of a view.
enum qvViewStatus : int { qvViewStatus_Normal = 0, qvViewStatus_Maximized = 1, qvViewStatus_Minimized = 2 };

// The view base, an item of type 41 (KView): a view's kind, visibility and window status, its two
// orthographic views and the orthographic view a view record keeps. The core view (kind 0) is the
// only kind. A copy takes the kind, visibility, status and both orthographic views; its item part
// is a fresh item.
class QvKView : public QvItem {
public:
  explicit QvKView(int eKind = 0, bool bVisible = true);
  QvKView(QvKView& source);
  QvKView& operator=(QvKView& source);
  ~QvKView() override = default;
  void Set(int eKind, bool bVisible, qvViewStatus eStatus) {
    m_eKind = eKind;
    m_bViewVisible = bVisible;
    m_eStatus = eStatus;
  }
  bool Get_bVisible() const { return m_bViewVisible; }
  int Get_eKind() const { return m_eKind; }
  bool IsActive() const { return true; }
  void SetIsActive(bool) {}
  bool IsMaximize() const { return m_eStatus == qvViewStatus_Maximized; }
  // Un-maximising (or un-minimising) makes the view normal.
  void SetMaximize(bool b) { m_eStatus = b ? qvViewStatus_Maximized : qvViewStatus_Normal; }
  bool IsMinimize() const { return m_eStatus == qvViewStatus_Minimized; }
  void SetMinimize(bool b) { m_eStatus = b ? qvViewStatus_Minimized : qvViewStatus_Normal; }
  // The item's drawing forms stay beside the view's own.
  using QvItem::Draw_GL;
  // A view of the kind draws itself; the base draws nothing.
  virtual bool Draw_GL(int /*nNx*/, int /*nNy*/) { return true; }
  // A mouse action the view takes; the base takes none.
  virtual bool Mouse(qvMouseAction /*eAction*/, int /*x*/, int /*y*/, unsigned /*uiModifiers*/) { return false; }
  // The GL state a geometry draw mode needs, the buffers cleared to white first: the shaded mode
  // (and the box mode when the settings shade boxes) lit by light 0 alone, two-sided with a local
  // viewer, at (500, 500, 100), at the animation clock's time (t/2, t/2, t/4) with the flag, else
  // above the view's centre; the others flat and unlit. The depth test is on in every mode.
  virtual void Apply_DrawMode_GL(qvGeoDrawMode eMode, bool bTimeLight);
  // The view's orthographic view of an index (0 or 1; the index's lowest bit); the core view
  // answers with its main one.
  virtual QvOrtho* Get_pViewOrtho(int zi) { return &m_akOrtho[zi & 1]; }
  // The record keeps the view's orthographic view and says so.
  void ExtractView(QvView* pView);
  // The orthographic view comes back from the record only when the record kept one.
  void ApplyView(QvView* pView);
  // The destination takes the source's view; both must be given and of one kind (programming
  // errors otherwise). True.
  static bool Copy(QvKView* pSource, QvKView* pDestination);
  // A new view copied from the one given; empty without one or for a kind that is no core view.
  static std::unique_ptr<QvKView> Copy(QvKView* pSource);
  // The core the core view belongs to, set by the core's constructor.
  static QvCore* m_pCore;

private:
  bool m_bViewVisible = true;
  int m_eKind = 0;
  qvViewStatus m_eStatus = qvViewStatus_Normal;
  QvOrtho m_akOrtho[2];
};

// ---- Core view ----

class QvCoreView : public QvKView {
public:
  QvCoreView();
  // The orthographic views, the input switch, the view mode and the size; the selection's mutex
  // is the view's own.
  QvCoreView(QvCoreView& source);
  QvCoreView& operator=(QvCoreView& source);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for nothing; another kind of item is taken without copying.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  using QvKView::Draw_GL;

  // One frame of a view of nNx × nNy pixels: cleared to the layout grey, the boxes laid out, the
  // widget layer drawn (started by the first frame, with the GL context current). The platform
  // view swaps the buffers itself. The third argument is not used.
  void Draw_GL(int nNx, int nNy, int iUnused);
  // The boxes placed for the view's size (again when it changed); each box marked for
  // reassigning gets its item once (the Inspector the core's selection as a collection, the
  // library when nothing is selected) and is marked for drawing; then the layout's cells.
  // Nothing in the export pipe mode.
  void PositionFloatingBoxes();
  // The widget layer's frame: false in the export pipe mode, true (nothing drawn) before the layer
  // started.
  bool Draw_GL_GLUI();
  // After the frame: the shown slide's picture, when one was left to its first showing, or drawn
  // again where a save drew it.
  void DrawPendingSlidePicture();
  // Whether the frame is painted in the middle of an off-screen picture's drawing: no page picture
  // is drawn then.
  static bool Get_bPictureInTheMaking();
  // After the boxes are placed: whether the next frame may be cleared in the panels' colour
  // (QvFloatingBox::PlanPanelsOnClear); when this one was, the guide colour where no box paints,
  // or over the whole window again where the layout does not let the panels' fills go.
  void LayGuideColour(bool bPanelsCleared, const float afGuide[3]);
  // The colour of the panels whose fills the window's clear may stand for.
  static const float kafPanelsColour[3];
  // The last frame's layout let the panels' fills go to the clear.
  bool m_bPanelsOnClear = false;
  // Before the boxes draw, what a slide shown since the last frame owns: the instrument's lit
  // notes (its own, another slide's kept away), and its page's picture, which the Timeline's strip
  // and the Switch Bar show, drawn anew where the GL unit that pages of its size share holds
  // another page's (or none).
  void FollowShownSlide();
  // The computer-keyboard picture drawn at once over a w x h view (2D, depth cleared, blended,
  // no depth test), 560 x 240 centred on the view above the layout's second horizontal guide; the
  // matrices and enables are put back. The frame does not use it.
  void DrawBillboards(int nW, int nH);
  // The Instrument box's own widgets drawn at once, clipped to the box, without the rest of the
  // widget layer (2D over the view's size, depth cleared); nothing before the layer started or
  // while the box is hidden. The matrices come back. The frame does not use it.
  void DrawGUI_GL_direct();
  // The target slide's screen hit boxes over a w x h view (2D, depth cleared), for finding where
  // a press lands; nothing without a target slide. The frame does not use it.
  void DrawHitBBox(int nW, int nH);
  // A mouse action at view pixel (x, y), origin top left, offered in turn to an open popup box,
  // the drag handles (a left release with a selection), the billboards and the widget layer. True
  // when a receiver took it or the view must be redrawn.
  bool OnUserData_Mouse(qvMouseAction eAction, int x, int y, unsigned uiModifiers = 0);
  // A key code (characters as themselves, 127 delete, 356 to 363 the navigation keys): a text
  // input or list box of a box first, then space plays, delete deletes and the arrows go to what
  // the active box shows. True when taken.
  bool OnUserData_Key(int nKey, unsigned uiModifiers);
  // A key action (the space key after the widgets left it): true when the selected item is a vox
  // line, whose lyrics the space edits.
  bool OnUserData_Key(qvMouseAction eAction, unsigned uiModifiers);
  // The library's selected item as a vox line; empty for any other.
  static boost::shared_ptr<QvVoxLine> Get_pSelectedVoxLine();

  // The view ortho: the second ortho in view mode 3, else the main ortho.
  QvOrtho* Get_pViewOrtho(int /*iUnused*/) override { return m_iViewMode == 3 ? &m_kSecondOrtho : &m_kMainOrtho; }
  // Back to the view's first settings: every ortho as at construction (all three from Ortho
  // Front: the second zoomed out three steps, the main one 2160 across, both with fixed clipping;
  // the ortho-type ortho zoomed to the grid), input enabled, view mode 1.
  void InitToDefault();
  // The core view's ortho type: the viewpoint of its ortho-type ortho.
  qvViewpoint Get_pOrthoType() const { return m_kOrthoType.Get_eViewpoint(); }
  void SetOrthoType(qvViewpoint eViewpoint, bool bApply) { m_kOrthoType.Set_eViewpoint(eViewpoint, bApply); }
  // The custom viewpoint the ortho-type view's custom index selects (0 to 3).
  QvViewpoint* GetAssociatedCustomViewpoint();

  // The main view's own zoom and pan, for callers that zoom or pan it (the routing does not):
  // the zooms only while input is enabled.
  void ZoomIn(bool bAnimate);
  void ZoomOut(bool bAnimate);
  void ZoomIn(int nNx, int nNy, int x, int y, bool bAnimate);
  void PanArrow(qvDirection eDirection);
  // Times every frame (laps per second in its average).
  static QvClockChrono s_kFrameStopwatch;

  void Set_nSize(int nNx, int nNy) {
    m_nNx = nNx;
    m_nNy = nNy;
  }
  // The view's size in pixels, also as the item's own size.
  unsigned Get_nNx() override { return static_cast<unsigned>(m_nNx); }
  unsigned Get_nNy() override { return static_cast<unsigned>(m_nNy); }
  bool m_bInputEnabled = true;
  // 1 from construction; the platform view sets 0 when it allocates the core. 3 makes the second
  // ortho the view ortho.
  int m_iViewMode = 1;
  // Guards additions to the core's selection: the display link's thread draws during playback
  // while the main thread may select. Only QvCore::SelectAfterCreation takes it.
  std::mutex m_mutex;

  static QvViewpoint s_kViewpoint[4];
  // A press that the 3D frame took keeps the frame's until the release: the drag goes on over the
  // boxes around it.
  static bool s_bSceneDrag;
  // The last press was over the Instrument box: its release lets the held notes go wherever it is.
  static bool s_bInstrumentPress;

private:
  void ApplyInitialOrthos();

  QvOrtho m_kOrthoType;
  QvOrtho m_kSecondOrtho;
  QvOrtho m_kMainOrtho;
  int m_nNx = 0;
  int m_nNy = 0;
};

// ---- Core ----

class QvCore : public boost::enable_shared_from_this<QvCore> {
public:
  QvCore();
  // Frees nothing of GL: the platform view frees the fonts and the boxes while its context is
  // current (ReleaseGL), which is gone by the time the process ends.
  ~QvCore();
  QvCore(const QvCore&) = delete;
  QvCore& operator=(const QvCore&) = delete;

  // Makes the one core once (a second call keeps the first) and installs its answer to the
  // library's selection questions, taking over the selection held until then.
  static void InitCore();
  // The core; empty before InitCore.
  static boost::shared_ptr<QvCore> Get_spCore();
  // The GL fonts and every floating box with its widgets go, while the GL context that holds
  // them is still current (the platform view calls it when its context is about to go).
  static void ReleaseGL();

  // ---- Selection ----
  unsigned Get_nSelectedItems() const { return static_cast<unsigned>(m_vpSelectedItems.size()); }
  bool Get_bSomethingSelected() const { return !m_vpSelectedItems.empty(); }
  QvItemVector* Get_pvpSelectedItems() { return &m_vpSelectedItems; }
  const boost::shared_ptr<QvItemCollection>& Get_spItemCollection() const { return m_spItemCollection; }
  // The item at an index of the selection; empty outside it.
  boost::shared_ptr<QvItem> Get_spSelectedItem(int zi);
  // The first selected item; empty when nothing is selected.
  boost::shared_ptr<QvItem> Get_pFrontSelectedItem() const;
  // The selected item as the inspector and the menus see it: the first item, or, asked as a
  // collection with several selected, the root collection over the live selection; asked as a
  // collection while the Inspector shows the command parameters, nothing; the library when the
  // answer would be empty. The item type is not used.
  boost::shared_ptr<QvItem> Get_spSelectedItem(bool bAsCollection, qvItemType eUnused = QV_ITEMTYPE_NONE);
  // Every selected item unselected and the selection emptied; then the view redrawn and the
  // selection's change announced, as asked.
  bool UnselectAll(bool bRedraw, bool bSelectionChanged);
  // The selected flags set again on every item of the selection (after other code cleared them).
  bool RestoreAllSelect(bool bRedraw);
  // Selects a new item, first unselecting the others when asked. An item already selected is not
  // added again and nothing is refreshed. With the last flag a chord, while the slide has bar
  // entries and nothing plays, also moves the played position to its start over eight animator
  // ticks (the count-off counted), unless it is there already.
  bool SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bUnselectOthers, bool bAnimateToChord);

  // ---- Progress tokens ----
  // The first owner registered stays until it hides; a null token does nothing.
  void ShowProgress() {}
  void HideProgress() {}
  void ShowProgress(void* pOwner);
  void HideProgress(void* pOwner);
  void* Get_pProgressOwner() const { return m_pProgressOwner; }

  // ---- Input (QvCoreInput.cpp) ----
  // A mouse action at view pixel (x, y), origin top left; the view is redrawn when it was taken.
  void Mouse(qvMouseAction eAction, int x, int y, unsigned uiModifiers);
  // The platform's scroll deltas over the work, side or popup box: the 3D frame's camera pans a
  // pixel a unit (deltas below a pixel move nothing); the other boxes' scroll bars move 20 units a
  // unit, clamped to their range. True when the view is to be redrawn.
  bool ScrollWheel(float dx, float dy, float dz);
  // Return for the open parameter popup box (its Enter action); other actions do nothing.
  void PressKey(qvMouseAction eAction);
  // A key action offered to the core view; redrawn when taken.
  void PressKey(qvMouseAction eAction, unsigned uiModifiers);
  // A right-button edit of the core view's own orthographic view, by the settings' view-edit mode
  // (0 pan, 1 rotate, 2 zoom, 3 zoom window): the press starts it, moves with bit 2 of the flags
  // edit, the release ends it (a zoom window of more than 5 pixels each way zooms) and clears the
  // points.
  void ViewEdit_Mouse(qvMouseAction eAction, int x, int y, unsigned uiFlags);
  // The view-edit points (view pixels): last, rubber-band start, rubber-band end; -1 when idle.
  int m_aiViewEdit[6] = {-1, -1, -1, -1, -1, -1};
  // A navigation or function key (qvFKeyIndex): navigation to the core view, the others become
  // commands. True once the core exists.
  static bool OnKey_Function(qvFKeyIndex eKey);
  // A typed character: the core view first; Escape (and keypad Enter) stop everything; Return,
  // space and the full stop do what the view left. True once the core exists.
  static bool OnKey_Char(unsigned uiChar, unsigned uiModifiers);

  QvCoreView& Get_kCoreView() { return m_kCoreView; }

private:
  QvItemVector m_vpSelectedItems;
  boost::shared_ptr<QvItemCollection> m_spItemCollection;
  QvCoreView m_kCoreView;
  void* m_pProgressOwner = nullptr;
  // Moves of the view edit since its press (a rotation's first move starts the trackball).
  int m_nViewEditStrokes = 0;
};
