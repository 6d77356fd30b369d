// The widget layer's shared state and entry points.
//
// Sections:
// ---- State ----
// ---- Start, end and window ----
// ---- Drawing ----
// ---- Events ----
// ---- Stacks ----
// ---- Active widget and deletion ----
// ---- Defaults ----
#include "glui/BGLUI_UISTATE.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLFont.h"
#include "glui/BGLUI_UIGROUP.h"

// ---- State ----

namespace {

// Six RGBA rows, copied into the state at construction. They hold until a colour scheme is set,
// and row 3 keeps its value even then.
const float kDefaultColours[6][4] = {{0, 0, 0, 1},       {1, 1, 1, 1},       {0.7f, 0.7f, 0.7f, 1},
                                     {0, 0, 0, 1},       {0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 1, 1}};

// Everything the widget layer shares. Both stacks store the index of their top entry, so -1 means
// empty. The member defaults describe the layer before it is started, and qvuiReset_ProcessState
// relies on that when it builds the object anew.
struct qvUIState {
  int (*pfnGetWindow)() = nullptr;
  void (*pfnSetWindow)(int) = nullptr;
  void (*pfnGetWindowSize)(int*, int*) = nullptr;
  void (*pfnSetWindowSize)(int, int) = nullptr;
  bool bStarted = false;
  QvUIInterface* apLive[kUIStackSize] = {};
  int iLiveTop = -1;
  QvUIGroup* apGroups[kUIStackSize] = {};
  int iGroupTop = -1;
  QvUIObject* pActive = nullptr;
  int xMouse = 0, yMouse = 0;
  int xDrag = 0, yDrag = 0;
  int nPressed = 0;
  QvUIObject* pJunkFirst = nullptr;
  QvUIObject* pJunkLast = nullptr;
  std::unique_ptr<char[]> pszPaste;
  int bRefresh = 1;
  bool bCursor = false;
  int xCursor = 0, yCursor = 0;
  float afCursorBack[4] = {1, 1, 1, 1};
  float afCursorFore[4] = {0, 0, 0, 1};
  int iStyle = 10;
  int nBorder = 1;
  QvUIFont legendFont, labelFont;
  float afColours[6][4];
  float afScheme[4] = {0, 0, 0, 0};
  int nNextId = 0;
  int iResizeMode = 0;

  qvUIState() { std::memcpy(afColours, kDefaultColours, sizeof(afColours)); }
};

// Built on the first call, so code that runs during static initialisation in another file can
// already use it.
qvUIState& State() {
  static qvUIState s_kState;
  return s_kState;
}

const char* const kNoLiveInterface = "GLUI: No Live Interface! Forgot to call qvuiInit ?\n";

// The interface that takes the events, or null (reported) when none is live.
QvUIInterface* Target() {
  if (qvuiNoLiveInterface()) {
    ulSetError(UL_FATAL, kNoLiveInterface);
    return nullptr;
  }
  return qvuiGetBaseLiveInterface();
}

}  // namespace

// ---- Start, end and window ----

void qvuiRealInit() {
  qvUIState& k = State();
  // A second start does nothing, so only one base interface is created per start.
  if (k.bStarted) return;
  // The base interface: a group (which opens itself for good) made a live interface by hand, so
  // that no other group receives it as a child.
  QvUIGroup* pBase = new QvUIInterface(0, 0);
  (void)pBase;
  k.pActive = nullptr;
  k.pszPaste.reset();
  k.bStarted = true;
}

void qvuiExit() {
  qvUIState& k = State();
  if (!k.bStarted) {
    ulSetError(UL_FATAL, "qvuiExit called without a previous call to qvuiInit.");
    return;
  }
  if (!qvuiNoLiveInterface()) delete qvuiGetUltimateLiveInterface();
  k.bStarted = false;
}

bool qvuiIsStarted() { return State().bStarted; }

void qvuiSetWindowFuncs(int (*pfnGetWindow)(), void (*pfnSetWindow)(int), void (*pfnGetWindowSize)(int*, int*),
                        void (*pfnSetWindowSize)(int, int)) {
  // The four callbacks are stored as given, null included; each user tests its pointer before the
  // call. Drawing and mouse events need the size callback, and the widgets need the window
  // callback to decide whether to draw.
  qvUIState& k = State();
  k.pfnGetWindow = pfnGetWindow;
  k.pfnSetWindow = pfnSetWindow;
  k.pfnGetWindowSize = pfnGetWindowSize;
  k.pfnSetWindowSize = pfnSetWindowSize;
}

int qvuiGetWindowNative() { return 0; }

void qvuiGetWindowSizeNative(int* pnWidth, int* pnHeight) {
  GLint v[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, v);
  // The far edge of the viewport, not its width: a viewport at x = 10 that is 800 wide gives 810.
  if (pnWidth) *pnWidth = v[0] + v[2];
  if (pnHeight) *pnHeight = v[1] + v[3];
}

int qvuiGetWindow() {
  qvUIState& k = State();
  if (!k.pfnGetWindow) {
    ulSetError(UL_FATAL, "qvuiGetWindow: Callbacks not initialized.");
    return 0;
  }
  return k.pfnGetWindow();
}

void qvuiSetWindow(int iWindow) {
  qvUIState& k = State();
  if (!k.pfnSetWindow) {
    ulSetError(UL_WARNING, "qvuiSetWindow: Cannot Set window(null callback).");
    return;
  }
  k.pfnSetWindow(iWindow);
}

void qvuiGetWindowSize(int* pnWidth, int* pnHeight) {
  // Starting from zero means callers get 0 x 0, not garbage, when the callback is missing. Either
  // output pointer may be null.
  int w = 0, h = 0;
  qvUIState& k = State();
  if (!k.pfnGetWindowSize)
    ulSetError(UL_FATAL, "qvuiGetWindowSize: Callbacks not initialized.");
  else
    k.pfnGetWindowSize(&w, &h);
  if (pnWidth) *pnWidth = w;
  if (pnHeight) *pnHeight = h;
}

void qvuiSetWindowSize(int nWidth, int nHeight) {
  qvUIState& k = State();
  if (!k.pfnSetWindowSize) {
    ulSetError(UL_WARNING, "qvuiSetWindowSize: Cannot change size(null callback).");
    return;
  }
  k.pfnSetWindowSize(nWidth, nHeight);
}

int qvuiGetWindowWidth() {
  int w = 0;
  qvuiGetWindowSize(&w, nullptr);
  return w;
}

int qvuiGetWindowHeight() {
  int h = 0;
  qvuiGetWindowSize(nullptr, &h);
  return h;
}

// ---- Drawing ----

void qvuiDisplay() {
  // Queued widgets are deleted before anything is drawn. A widget already queued has left its
  // parent, so it would not be reached by the drawing below either.
  qvuiCleanUpJunk();
  if (qvuiNoLiveInterface()) {
    ulSetError(UL_FATAL, kNoLiveInterface);
    return;
  }
  qvUIState& k = State();
  // Tested before the GL state is pushed: a return further down would leave the attribute and
  // matrix stacks unbalanced.
  if (!k.pfnGetWindowSize) {
    ulSetError(UL_FATAL, "qvuiGetWindowSize: Callbacks not initialized.");
    return;
  }
  int w = 0, h = 0;
  qvuiGetWindowSize(&w, &h);
  glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // One unit is one pixel, with the origin at the bottom left. The mouse functions turn y around
  // to match this.
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  qvuiGetUltimateLiveInterface()->draw(0, 0);
  // The boxes are filled while the billboards are laid out.
  QvGeoGL::HandOverQueued();
  QvBillboardInstrument::Get_spBillboardInstrument()->DrawAsBillboard();
  QvBillboardAlphaKB::Get_spBillboardAlphaKB()->DrawAsBillboard();
  if (k.bCursor) {
    glColor4fv(k.afCursorBack);
    glColor4fv(k.afCursorFore);
  }
  // Each matrix is popped in the mode in which it was pushed. The attributes come last, because
  // they restore the caller's matrix mode.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  // Cleared at the end, so a refresh posted by a widget while it draws does not ask for another
  // frame.
  k.bRefresh = 0;
}

void qvuiDisplay(int iWindow) {
  if (iWindow == qvuiGetWindow()) qvuiDisplay();
}

// ---- Events ----

int qvuiMouse(int nButton, int nUpDown, int x, int y) {
  qvUIState& k = State();
  // The cursor position is kept as it arrives, with y counted from the top, and is stored even
  // when no interface can take the event.
  k.xCursor = x;
  k.yCursor = y;
  QvUIInterface* pTarget = Target();
  if (!pTarget || !k.pfnGetWindowSize) {
    if (pTarget) ulSetError(UL_FATAL, "qvuiGetWindowSize: Callbacks not initialized.");
    return 0;
  }
  const int h = qvuiGetWindowHeight();
  // One bit per button, updated before the hit test so that callbacks reading qvuiGetPressedButton
  // see the new state. The limit of 31 keeps the shift inside the positive range of an int.
  if (nButton >= 0 && nButton < 31) {
    if (nUpDown == 0)
      k.nPressed |= 1 << nButton;
    else
      k.nPressed &= ~(1 << nButton);
  }
  k.xMouse = x;
  // Window y grows downwards and widget y upwards: with a height of 600, y = 10 becomes 590.
  k.yMouse = h - y;
  const int nResult = pTarget->checkHit(nButton, nUpDown, k.xMouse, k.yMouse);
  // Widgets may queue themselves or others from their own handlers; the deletion waits until the
  // hit test has returned and no handler is left on the stack.
  qvuiCleanUpJunk();
  // A drag released outside its widget ends the widget's active state.
  if (k.nPressed == 0 && k.pActive) {
    int sx = 0, sy = 0;
    // Adds up the origins of the enclosing groups to bring the pointer into the widget's own
    // coordinates. A root group can be its own parent, which ends the walk instead of looping for
    // ever.
    for (const QvUIGroup* p = k.pActive->m_pParent; p; p = p->m_pParent == p ? nullptr : p->m_pParent) {
      sx += p->m_abox.Get_x();
      sy += p->m_abox.Get_y();
    }
    if (!k.pActive->isHit(k.xMouse - sx, k.yMouse - sy)) {
      // The active pointer is cleared before the callback, so the callback may make another widget
      // active without that being undone here.
      QvUIObject* pWas = k.pActive;
      k.pActive = nullptr;
      pWas->invokeDownCallback();
    }
  }
  return nResult;
}

int qvuiMouse(int x, int y) {
  qvUIState& k = State();
  k.xCursor = x;
  k.yCursor = y;
  QvUIInterface* pTarget = Target();
  if (!pTarget || !k.pfnGetWindowSize) {
    if (pTarget) ulSetError(UL_FATAL, "qvuiGetWindowSize: Callbacks not initialized.");
    return 0;
  }
  // Motion events carry no button, so one is chosen from the pressed mask: the lowest bit wins,
  // and -1 means none is held. A mask of 5 (bits 0 and 2) reports button 0.
  const int nButton = (k.nPressed & 1) ? 0 : (k.nPressed & 2) ? 1 : (k.nPressed & 4) ? 2 : -1;
  k.xMouse = x;
  k.yMouse = qvuiGetWindowHeight() - y;
  // During a drag the active widget gets the event without a hit test, so it follows the pointer
  // outside its box. The drag offset turns the pointer into the coordinates it was activated with,
  // and 255 marks motion.
  if (k.pActive) {
    k.pActive->doHit(nButton, 255, k.xMouse - k.xDrag, k.yMouse - k.yDrag);
    return 1;
  }
  const int nResult = pTarget->checkHit(nButton, 255, k.xMouse, k.yMouse);
  qvuiCleanUpJunk();
  return nResult;
}

int qvuiKeyboard(int nKey, int nUpDown) {
  QvUIInterface* pTarget = Target();
  if (!pTarget) return 0;
  const int nResult = pTarget->checkKey(nKey, nUpDown);
  qvuiCleanUpJunk();
  return nResult;
}

int qvuiKeyboard(int nKey, int nUpDown, int /*x*/, int /*y*/) { return qvuiKeyboard(nKey, nUpDown); }

// ---- Stacks ----

void qvuiPushLiveInterface(QvUIInterface* pInterface) {
  qvUIState& k = State();
  // A full stack reports and drops the interface; the entries already on it stay as they are.
  if (k.iLiveTop + 1 >= kUIStackSize) {
    ulSetError(UL_WARNING, "GLUI: Too many live QvUIInterfaces open at once!\n");
    return;
  }
  k.apLive[++k.iLiveTop] = pInterface;
}

void qvuiPopLiveInterface(QvUIInterface* pInterface) {
  qvUIState& k = State();
  if (k.iLiveTop < 0) {
    ulSetError(UL_WARNING, "GLUI: Live QvUIInterface stack is empty!\n");
    return;
  }
  if (!pInterface) {
    k.apLive[k.iLiveTop--] = nullptr;
    return;
  }
  // A given interface is removed wherever it lies, searched from the top, and the entries above it
  // move down: taking B from A, B, C leaves A, C. One that is not on the stack is ignored. Null,
  // handled above, pops the top.
  for (int i = k.iLiveTop; i >= 0; --i) {
    if (k.apLive[i] != pInterface) continue;
    for (int j = i; j < k.iLiveTop; ++j) k.apLive[j] = k.apLive[j + 1];
    k.apLive[k.iLiveTop--] = nullptr;
    return;
  }
}

QvUIInterface* qvuiGetBaseLiveInterface() {
  qvUIState& k = State();
  if (k.iLiveTop < 0) {
    ulSetError(UL_FATAL, kNoLiveInterface);
    return nullptr;
  }
  // The topmost dialog box takes the events ahead of anything else, even of an interface opened
  // above it. Without a dialog they go to the bottom entry, which the loop leaves out because it
  // is the fallback.
  for (int i = k.iLiveTop; i >= 1; --i)
    if (k.apLive[i]->GetType() & QV_UITYPE_DIALOGBOX) return k.apLive[i];
  return k.apLive[0];
}

QvUIInterface* qvuiGetUltimateLiveInterface() {
  qvUIState& k = State();
  if (k.iLiveTop < 0) {
    ulSetError(UL_FATAL, kNoLiveInterface);
    return nullptr;
  }
  return k.apLive[0];
}

bool qvuiNoLiveInterface() { return State().iLiveTop < 0; }

int qvuiGetLiveInterfaceCount() { return State().iLiveTop + 1; }

void qvuiPushGroup(QvUIGroup* pGroup) {
  qvUIState& k = State();
  if (k.iGroupTop + 1 >= kUIStackSize) {
    ulSetError(UL_WARNING, "GLUI: Too many QvUIGroups open at once!");
    return;
  }
  k.apGroups[++k.iGroupTop] = pGroup;
}

void qvuiPopGroup() {
  qvUIState& k = State();
  // The bottom group is never popped here, as it is the base interface's own. With one entry left,
  // the call only reports.
  if (k.iGroupTop <= 0) {
    ulSetError(UL_WARNING, "GLUI: QvUIGroup stack is empty!");
    return;
  }
  k.apGroups[k.iGroupTop--] = nullptr;
}

QvUIGroup* qvuiGetCurrGroup() {
  qvUIState& k = State();
  if (k.iGroupTop < 0) {
    ulSetError(UL_WARNING, "GLUI: No Group!");
    return nullptr;
  }
  return k.apGroups[k.iGroupTop];
}

bool qvuiNoGroup() { return State().iGroupTop < 0; }

int qvuiGetGroupCount() { return State().iGroupTop + 1; }

// ---- Active widget and deletion ----

void qvuiSetActiveWidget(QvUIObject* pWidget, int x, int y) {
  qvUIState& k = State();
  k.pActive = pWidget;
  // Records where the widget's coordinates lie in the window, so x and y must be the ones its
  // doHit received. With the mouse at 300 and x = 20 the offset is 280, and a later mouse position
  // of 310 reaches the widget as 30.
  k.xDrag = k.xMouse - x;
  k.yDrag = k.yMouse - y;
}

// Runs no callback. A caller that wants the widget to be told calls invokeDownCallback first, as
// QvUIRange::Start does.
void qvuiDeactivateWidget() { State().pActive = nullptr; }

QvUIObject* qvuiActiveWidget() { return State().pActive; }

void qvuiGetMouse(int* px, int* py) {
  if (px) *px = State().xMouse;
  if (py) *py = State().yMouse;
}

// Returns the mask, not a button number: 1, 2 and 4 stand for buttons 0, 1 and 2, and 0 means none
// is held.
int qvuiGetPressedButton() { return State().nPressed; }

void qvuiMoveToLast(QvUIObject* pWidget) {
  QvUIObject* p = pWidget;
  while (p && p->m_pParent && p->m_pParent != p) {
    // The parent is read before the removal, so the walk does not depend on what remove does to
    // the link. Each ancestor is moved to the end of its own parent in turn, which raises the
    // whole branch.
    QvUIGroup* pParent = p->m_pParent;
    pParent->remove(p);
    pParent->add(p);
    p = pParent;
  }
}

void qvuiDeleteObject(QvUIObject* pWidget) {
  if (!pWidget) return;
  qvUIState& k = State();
  // Queued twice it would be deleted twice.
  for (QvUIObject* p = k.pJunkFirst; p; p = p->m_pNext)
    if (p == pWidget) return;
  // The widget leaves its parent before its links are cleared, because the junk queue reuses
  // m_pNext, the link the group's child list needs. The object itself lives on until
  // qvuiCleanUpJunk, so a handler can delete its own widget.
  if (pWidget->m_pParent && pWidget->m_pParent != pWidget) pWidget->m_pParent->remove(pWidget);
  pWidget->m_pNext = nullptr;
  pWidget->m_pPrev = nullptr;
  if (k.pJunkLast)
    k.pJunkLast->m_pNext = pWidget;
  else
    k.pJunkFirst = pWidget;
  k.pJunkLast = pWidget;
}

void qvuiCleanUpJunk() {
  qvUIState& k = State();
  while (k.pJunkFirst) {
    QvUIObject* p = k.pJunkFirst;
    // The queue is emptied before its objects are deleted. A destructor that queues more objects
    // starts a new list, and the outer loop runs until none is left.
    k.pJunkFirst = k.pJunkLast = nullptr;
    while (p) {
      // The link is read first, since the object is gone after the delete.
      QvUIObject* pNext = p->m_pNext;
      p->m_pNext = nullptr;
      delete p;
      p = pNext;
    }
  }
}

void qvuiForgetObject(QvUIObject* pWidget) {
  qvUIState& k = State();
  QvUIObject* pBefore = nullptr;
  for (QvUIObject* p = k.pJunkFirst; p; pBefore = p, p = p->m_pNext) {
    if (p != pWidget) continue;
    (pBefore ? pBefore->m_pNext : k.pJunkFirst) = p->m_pNext;
    // When the last entry goes, the one before it becomes the end; if it was the only entry,
    // pBefore is null and the queue is empty.
    if (k.pJunkLast == p) k.pJunkLast = pBefore;
    break;
  }
  // Closes the gaps in place and removes every occurrence: forgetting A in A, B, A, C leaves B, C
  // with the top at 1. Entries past the new top are nulled. The live interface stack is left to
  // qvuiPopLiveInterface.
  int j = 0;
  for (int i = 0; i <= k.iGroupTop; ++i)
    if (static_cast<QvUIObject*>(k.apGroups[i]) != pWidget) k.apGroups[j++] = k.apGroups[i];
  for (int i = j; i <= k.iGroupTop; ++i) k.apGroups[i] = nullptr;
  k.iGroupTop = j - 1;
  if (k.pActive == pWidget) k.pActive = nullptr;
}

void qvuiPostRefresh() { State().bRefresh = 1; }

int qvuiNeedRefresh() { return State().bRefresh; }

void qvuiSetPasteBuffer(const char* szText) {
  qvUIState& k = State();
  if (!szText) {
    k.pszPaste.reset();
    return;
  }
  const std::size_t n = std::strlen(szText);
  // The text is copied with its terminator, so the caller's buffer need not outlive the call. Null
  // empties the buffer.
  k.pszPaste.reset(new char[n + 1]);
  std::memcpy(k.pszPaste.get(), szText, n + 1);
}

// Null when nothing has been set. The pointer belongs to the state and holds only until the buffer
// is set or cleared again.
const char* qvuiGetPasteBuffer() { return State().pszPaste.get(); }

void qvuiShowCursor() { State().bCursor = true; }
void qvuiHideCursor() { State().bCursor = false; }
bool qvuiCursorIsHidden() { return !State().bCursor; }
void qvuiCursor(int x, int y) {
  State().xCursor = x;
  State().yCursor = y;
}
// Window coordinates with y counted from the top, unlike qvuiGetMouse, whose y is counted from the
// bottom.
int QvUIObject::GetCursorPos_x() { return State().xCursor; }
int QvUIObject::GetCursorPos_y() { return State().yCursor; }

// ---- Defaults ----

void qvuiSetDefaultStyle(int iStyle) {
  qvUIState& k = State();
  k.iStyle = iStyle;
  // The sign is ignored, so -3 and 3 both give a border of 2. Styles not listed keep the present
  // thickness. A thickness of one's own must be set after the style, or a listed style overwrites
  // it.
  const int s = std::abs(iStyle);
  if (s == 2 || s == 4 || s == 8) k.nBorder = 5;
  if (s == 3 || s == 6 || s == 9) k.nBorder = 2;
  if (s == 5) k.nBorder = 1;
}

int qvuiGetDefaultStyle() { return State().iStyle; }
void qvuiSetDefaultBorderThickness(int nThickness) { State().nBorder = nThickness; }
int qvuiGetDefaultBorderThickness() { return State().nBorder; }

void qvuiSetDefaultFonts(QvUIFont legend, QvUIFont label) {
  State().legendFont = legend;
  State().labelFont = label;
}

void qvuiGetDefaultFonts(QvUIFont* pLegend, QvUIFont* pLabel) {
  if (pLegend) *pLegend = State().legendFont;
  if (pLabel) *pLabel = State().labelFont;
}

QvUIFont qvuiGetDefaultLegendFont() { return State().legendFont; }
QvUIFont qvuiGetDefaultLabelFont() { return State().labelFont; }

void qvuiApplyColourScheme(float (*pColours)[4], float r, float g, float b, float a) {
  const float c[4] = {r, g, b, a};
  // Rows 0, 1 and 2 become the colour itself, a half-bright and a lighter shade. The lighter one
  // is capped: 0.8 would give 1.04 and becomes 1. Row 3 is left alone.
  for (int i = 0; i < 3; ++i) {
    pColours[0][i] = c[i];
    pColours[1][i] = 0.5f * c[i];
    pColours[2][i] = std::min(1.0f, 1.3f * c[i]);
  }
  // Picks black or white to contrast with the colour by a weighted brightness with a maximum of 8.
  // White gives 8 and so black; mid grey at 0.5 gives exactly 4, which is not above the limit, and
  // so white.
  const float v = 3 * r + 4 * g + b > 4 ? 0.0f : 1.0f;
  for (int i = 0; i < 3; ++i) pColours[4][i] = pColours[5][i] = v;
  pColours[0][3] = pColours[1][3] = pColours[2][3] = pColours[4][3] = pColours[5][3] = a;
}

void qvuiSetDefaultColourScheme(float r, float g, float b, float a) {
  qvUIState& k = State();
  const float c[4] = {r, g, b, a};
  // The four inputs are kept apart from the rows so that the getter returns them exactly. Until a
  // scheme is set it returns zeros, although the colour rows already hold their defaults.
  std::copy(c, c + 4, k.afScheme);
  qvuiApplyColourScheme(k.afColours, r, g, b, a);
}

void qvuiGetDefaultColourScheme(float* pr, float* pg, float* pb, float* pa) {
  const float* c = State().afScheme;
  if (pr) *pr = c[0];
  if (pg) *pg = c[1];
  if (pb) *pb = c[2];
  if (pa) *pa = c[3];
}

// Points to four floats inside the shared state, so a later scheme change shows through it. An
// index outside 0 .. 5 gets the nearest row.
const float* qvuiGetDefaultColour(int iIndex) { return State().afColours[std::clamp(iIndex, 0, 5)]; }

void qvuiSetResizeMode(int iMode) {
  qvUIState& k = State();
  // Reported only on the change from 0 to another mode; switching between nonzero modes is silent.
  if (k.iResizeMode == 0 && iMode != 0) ulSetError(UL_WARNING, "qvuiSetResizeMode is deprecated!");
  k.iResizeMode = iMode;
}

// Numbers run from 0 and are not reused when a widget goes; only qvuiReset_ProcessState starts
// them again.
int qvuiTakeWidgetId() { return State().nNextId++; }

void qvuiReset_ProcessState() {
  qvUIState& k = State();
  // The queue is emptied both before and after the tree is deleted, since destructors may queue
  // further objects. All of this has to finish while the old state is still in place, because
  // deletion works on its lists.
  qvuiCleanUpJunk();
  if (k.bStarted && !qvuiNoLiveInterface()) {
    // The base interface's tree goes; interfaces left above it by a test go with their own parents.
    delete qvuiGetUltimateLiveInterface();
  }
  qvuiCleanUpJunk();
  // Destroyed and rebuilt at the same address, since State() keeps returning this one object. The
  // paste buffer is freed, and the window callbacks are null again, so they must be set anew
  // before drawing or events.
  k.~qvUIState();
  new (&k) qvUIState();
  // These two are static members of QvUIObject, outside the rebuilt state, and have to be put back
  // by hand.
  QvUIObject::m_bUIInitialized = false;
  QvUIObject::m_fAlpha = 1.0f;
}
