// The widget layer's entry points: routing of the view's events to the tree, the active widget,
// the stacks and their limits, deferred deletion, the defaults, the misuse paths that must do
// nothing, and one frame drawn in the window's orthographic projection.
#include "glui/BGLUI_UISTATE.h"

#include <GL/gl.h>

#include "BGLUI_UITestWidgets.h"
#include "support/QvHeadlessGL.h"

using QvUITest::Catcher;
using QvUITest::Probe;
using QvUITest::qvHit;
using QvUITest::WidgetLayer;

namespace {
class UIState : public WidgetLayer {};
}  // namespace

TEST_F(UIState, ViewEventsReachTheTreeFlippedAndWithTheirCodes) {
  // Each step: a button event (button, updown) or a motion (updown -1 here), at a view position,
  // and what the tree saw. The motion's button follows the buttons held.
  const struct {
    int nButton, nUpDown, x, y;
    qvHit seen;
  } aSteps[] = {
      {-1, -1, 10, 10, {-1, 255, 10, 590}},  // no button held: button -1, motion 255
      {0, 0, 10, 10, {0, 0, 10, 590}},       // a press at view (10, 10) is (10, 590)
      {-1, -1, 30, 100, {0, 255, 30, 500}},  // the first button held
      {0, 1, 30, 100, {0, 1, 30, 500}},      // its release
      {2, 0, 799, 0, {2, 0, 799, 600}},
      {-1, -1, 0, 599, {2, 255, 0, 1}},  // the third button held
      {2, 1, 0, 599, {2, 1, 0, 1}},
      {-1, -1, 5, 5, {-1, 255, 5, 595}},
  };
  Catcher* p = new Catcher(0, 0, 800, 600);
  for (const auto& s : aSteps) {
    const int n = s.nUpDown < 0 ? qvuiMouse(s.x, s.y) : qvuiMouse(s.nButton, s.nUpDown, s.x, s.y);
    EXPECT_EQ(n, 1);
    ASSERT_FALSE(p->m_vHits.empty());
    const qvHit& h = p->m_vHits.back();
    EXPECT_TRUE(h == s.seen) << "at view (" << s.x << ", " << s.y << ") the tree saw (" << h.nButton << ", "
                             << h.nUpDown << ", " << h.x << ", " << h.y << ")";
  }
  EXPECT_EQ(qvuiGetPressedButton(), 0);
  int x = 0, y = 0;
  qvuiGetMouse(&x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 595);
  EXPECT_EQ(QvUIObject::GetCursorPos_x(), 5) << "the cursor keeps the raw view position";
  EXPECT_EQ(QvUIObject::GetCursorPos_y(), 5);
}

TEST_F(UIState, AnActiveWidgetTakesEveryMotionAndAReleaseOutsideEndsIt) {
  Probe* p = new Probe(100, 100, 200, 200);
  p->m_iActiveMouseEdge = 0;
  static int s_nDown;
  s_nDown = 0;
  p->m_pDownCallback = [](QvUIObject*) { ++s_nDown; };
  // Press at widget (150, 150): view (150, 450).
  EXPECT_EQ(qvuiMouse(0, 0, 150, 450), 1);
  EXPECT_EQ(qvuiActiveWidget(), p);
  // A motion far outside still reaches it, at the mouse minus the drag offset (150, 150) - (150, 150).
  EXPECT_EQ(qvuiMouse(700, 50), 1);
  ASSERT_EQ(p->m_vHits.size(), 2u);
  EXPECT_TRUE(p->m_vHits[1] == (qvHit{0, 255, 700, 550}));
  EXPECT_EQ(qvuiMouse(0, 1, 700, 50), 0);
  EXPECT_EQ(s_nDown, 1);
  EXPECT_EQ(qvuiActiveWidget(), nullptr);
  // Released inside, the widget stays active.
  qvuiMouse(0, 0, 150, 450);
  qvuiMouse(0, 1, 150, 450);
  EXPECT_EQ(qvuiActiveWidget(), p);
  EXPECT_EQ(s_nDown, 1);
}

TEST_F(UIState, StacksRefuseTheHundredAndFirstAndKeepTheirBottom) {
  ASSERT_EQ(qvuiGetGroupCount(), 1) << "the base interface stays open";
  ASSERT_EQ(qvuiGetLiveInterfaceCount(), 1);
  QvUIGroup* apGroups[kUIStackSize];
  for (int i = 1; i < kUIStackSize; ++i) apGroups[i] = new QvUIGroup(0, 0);
  EXPECT_EQ(qvuiGetGroupCount(), 100);
  EXPECT_FALSE(Logged(L"Too many"));
  QvUIGroup* pExtra = new QvUIGroup(0, 0);
  EXPECT_EQ(qvuiGetGroupCount(), 100);
  EXPECT_EQ(qvuiGetCurrGroup(), apGroups[99]);
  EXPECT_TRUE(Logged(L"WARNING: GLUI: Too many QvUIGroups open at once!"));
  for (int i = kUIStackSize - 1; i >= 1; --i) apGroups[i]->close();
  EXPECT_EQ(qvuiGetGroupCount(), 1);
  qvuiPopGroup();
  EXPECT_EQ(qvuiGetGroupCount(), 1);
  EXPECT_EQ(qvuiGetCurrGroup(), static_cast<QvUIGroup*>(qvuiGetUltimateLiveInterface()));
  EXPECT_TRUE(Logged(L"WARNING: GLUI: QvUIGroup stack is empty!"));
  (void)pExtra;
}

TEST_F(UIState, LiveInterfacesLeaveFromAnywhereAndDialogBoxesTakeTheEvents) {
  QvUIInterface* pA = new QvUIInterface(0, 0);
  pA->close();
  QvUIInterface* pB = new QvUIInterface(0, 0);
  pB->close();
  QvUIInterface* pC = new QvUIInterface(0, 0);
  pC->close();
  ASSERT_EQ(qvuiGetLiveInterfaceCount(), 4);
  EXPECT_EQ(qvuiGetBaseLiveInterface(), qvuiGetUltimateLiveInterface());
  pA->m_iType |= QV_UITYPE_DIALOGBOX;
  EXPECT_EQ(qvuiGetBaseLiveInterface(), pA);
  // Removed from the middle, the gap closes; the dialog box is still found.
  delete pB;
  EXPECT_EQ(qvuiGetLiveInterfaceCount(), 3);
  EXPECT_EQ(qvuiGetBaseLiveInterface(), pA);
  qvuiPopLiveInterface(nullptr);
  EXPECT_EQ(qvuiGetLiveInterfaceCount(), 2) << "null drops the top one (C)";
  for (int i = 2; i < kUIStackSize; ++i) qvuiPushLiveInterface(pC);
  EXPECT_EQ(qvuiGetLiveInterfaceCount(), 100);
  qvuiPushLiveInterface(pC);
  EXPECT_EQ(qvuiGetLiveInterfaceCount(), 100);
  EXPECT_TRUE(Logged(L"GLUI: Too many live QvUIInterfaces open at once!"));
  while (qvuiGetLiveInterfaceCount() > 2) qvuiPopLiveInterface(nullptr);
  delete pC;  // no longer live: its removal finds nothing
  EXPECT_EQ(qvuiGetLiveInterfaceCount(), 2);
}

TEST_F(UIState, DeletionWaitsForTheCleanUpAndFollowsTheQueue) {
  std::vector<std::string> vLog;
  Probe* pA = new Probe(0, 0, 10, 10, &vLog, "a");
  Probe* pB = new Probe(0, 0, 10, 10, &vLog, "b");
  static Probe* s_pC;
  s_pC = new Probe(0, 0, 10, 10, &vLog, "c");
  QvUIGroup* pBase = qvuiGetUltimateLiveInterface();
  EXPECT_EQ(pBase->m_nChildren, 3);
  qvuiDeleteObject(pB);
  qvuiDeleteObject(pA);
  qvuiDeleteObject(nullptr);
  EXPECT_TRUE(vLog.empty());
  EXPECT_EQ(pBase->m_nChildren, 1) << "queued widgets leave their parent at once";
  qvuiCleanUpJunk();
  EXPECT_EQ(vLog, (std::vector<std::string>{"deleted b", "deleted a"}));
  // A deletion queued while the clean-up runs is done by the same clean-up.
  vLog.clear();
  Probe* pD = new Probe(0, 0, 10, 10, &vLog, "d");
  struct Chain : Probe {
    using Probe::Probe;
    ~Chain() override { qvuiDeleteObject(s_pC); }
  };
  Chain* pE = new Chain(0, 0, 10, 10, &vLog, "e");
  qvuiDeleteObject(pD);
  qvuiDeleteObject(pE);
  qvuiCleanUpJunk();
  EXPECT_EQ(vLog, (std::vector<std::string>{"deleted d", "deleted e", "deleted c"}));
  EXPECT_EQ(pBase->m_nChildren, 0);
}

TEST_F(UIState, DefaultStyleAndColourSchemeFollowTheirRules) {
  const struct {
    int iStyle, nBorderAfter;
  } aStyles[] = {{-4, 5}, {10, 5}, {3, 2}, {-9, 2}, {5, 1}, {11, 1}, {8, 5}, {7, 5}, {6, 2}};
  for (const auto& c : aStyles) {
    qvuiSetDefaultStyle(c.iStyle);
    EXPECT_EQ(qvuiGetDefaultStyle(), c.iStyle);
    EXPECT_EQ(qvuiGetDefaultBorderThickness(), c.nBorderAfter) << "style " << c.iStyle;
  }
  qvuiSetDefaultColourScheme(1, 1, 1, 1);
  for (int i : {4, 5}) {
    const float* c = qvuiGetDefaultColour(i);
    EXPECT_EQ(c[0] + c[1] + c[2], 0.0f) << "colour " << i << " is black on a light base";
  }
  EXPECT_EQ(qvuiGetDefaultColour(2)[0], 1.0f) << "1.3 times the base is capped at 1";
  EXPECT_EQ(qvuiGetDefaultColour(1)[1], 0.5f);
  qvuiSetDefaultColourScheme(0.2f, 0.2f, 0.2f, 1);
  for (int i : {4, 5}) EXPECT_EQ(qvuiGetDefaultColour(i)[0], 1.0f) << "white on a dark base";
  EXPECT_FLOAT_EQ(qvuiGetDefaultColour(2)[2], 0.26f);
  EXPECT_EQ(qvuiGetDefaultColour(3)[0], 0.0f) << "colour 3 is left";
  float r = 0, a = 0;
  qvuiGetDefaultColourScheme(&r, nullptr, nullptr, &a);
  EXPECT_FLOAT_EQ(r, 0.2f);
  EXPECT_EQ(a, 1.0f);
  // New widgets copy the defaults; earlier ones keep theirs.
  Probe* p = new Probe(0, 0, 1, 1);
  qvuiSetDefaultColourScheme(1, 1, 1, 1);
  EXPECT_EQ(p->m_cColours[4][0], 1.0f);
  EXPECT_EQ(p->m_iBorderThickness, 2);
}

TEST(UIStateMisuse, WithoutCallbacksOrInterfaceNothingIsTakenOrDrawn) {
  QvTestLog log;
  // Before the callbacks: a widget has window 0 and the misuse is said.
  Probe* p = new Probe(0, 0, 10, 10);
  EXPECT_EQ(p->m_iWindow, 0);
  EXPECT_EQ(qvuiGetWindow(), 0);
  EXPECT_EQ(qvuiMouse(0, 0, 5, 5), 0);
  EXPECT_EQ(qvuiMouse(5, 5), 0);
  EXPECT_EQ(qvuiKeyboard(13, 0), 0);
  qvuiDisplay();
  qvuiExit();
  qvuiSetWindow(3);
  const std::vector<std::wstring> v = log.Lines();
  auto has = [&](const wchar_t* wsz) {
    for (const std::wstring& w : v)
      if (w == wsz) return true;
    return false;
  };
  EXPECT_TRUE(has(L"FATAL: qvuiGetWindow: Callbacks not initialized."));
  EXPECT_TRUE(has(L"FATAL: GLUI: No Live Interface! Forgot to call qvuiInit ?\n"));
  EXPECT_TRUE(has(L"FATAL: qvuiExit called without a previous call to qvuiInit."));
  EXPECT_TRUE(has(L"WARNING: qvuiSetWindow: Cannot Set window(null callback)."));
  EXPECT_TRUE(p->m_vHits.empty());
  EXPECT_TRUE(p->m_vDraws.empty());
  delete p;
  // Started without a size callback: events are not taken.
  qvuiSetWindowFuncs(qvuiGetWindowNative, nullptr, nullptr, nullptr);
  qvuiRealInit();
  Catcher* pc = new Catcher(0, 0, 800, 600);
  EXPECT_EQ(qvuiMouse(0, 0, 5, 5), 0);
  EXPECT_TRUE(pc->m_vHits.empty());
}

namespace {
class UIStateGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvUIObject::Init_GLUI();
  }
};
}  // namespace

TEST_F(UIStateGL, AFrameIsDrawnInTheViewportsOrthographicProjectionAndPutsItBack) {
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-5, 5, -5, 5, -5, 5);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(3, 4, 0);
  double adProjection[16] = {}, adModelView[16] = {};
  Probe* p = new Probe(0, 0, 10, 10);
  p->m_fnDraw = [&](int, int) {
    glGetDoublev(GL_PROJECTION_MATRIX, adProjection);
    glGetDoublev(GL_MODELVIEW_MATRIX, adModelView);
  };
  qvuiDisplay();
  ASSERT_EQ(p->m_vDraws.size(), 1u);
  // glOrtho (0, 800, 0, 600, -1, 1), column-major; GL keeps its matrices in floats.
  const double adOrtho[16] = {2.0 / 800, 0, 0, 0, 0, 2.0 / 600, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
  for (int i = 0; i < 16; ++i) {
    EXPECT_FLOAT_EQ(static_cast<float>(adProjection[i]), static_cast<float>(adOrtho[i])) << i;
    EXPECT_EQ(adModelView[i], (i % 5 == 0) ? 1.0 : 0.0) << i;
  }
  EXPECT_EQ(qvuiNeedRefresh(), 0);
  double adAfter[16];
  glGetDoublev(GL_PROJECTION_MATRIX, adAfter);
  EXPECT_FLOAT_EQ(static_cast<float>(adAfter[0]), 0.2f) << "the caller's projection comes back";
  glGetDoublev(GL_MODELVIEW_MATRIX, adAfter);
  EXPECT_EQ(adAfter[12], 3.0);
  // The window is what the viewport spans.
  int w = 0, h = 0;
  qvuiGetWindowSize(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_TRUE(QvUIObject::m_bUIInitialized);
  EXPECT_EQ(qvuiGetWindow(), 0);
  glViewport(0, 0, kWidth, kHeight);
}
