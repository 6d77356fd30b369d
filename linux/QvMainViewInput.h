// What the main view does with a platform event before the core sees it: the core's pixel of a
// pointer position, the mouse action of a press, the key index of a navigation or function key,
// the order in which typed text goes to the on-screen instrument and then to the core, and when a
// scroll reaches the core at all. The view (QvMainGLView) hands Qt's events here; the receiver is
// the core and its neighbours in the program, a recording one in tests.
#pragma once

#include "core/QvCore.h"  // qvFKeyIndex
#include "geometry/GSITEM_ENUMS.h"  // qvMouseAction

#include <Qt>

#include <string>

// The clipboard's strokes on a page cell being typed into, after the editing keys (qvTextEditKey).
enum : int { qvPageStroke_Copy = 100, qvPageStroke_Cut = 101, qvPageStroke_Paste = 102 };

// Where the view's input goes.
class QvMainViewReceiver {
public:
  virtual ~QvMainViewReceiver() = default;
  // The core exists and its view takes input.
  virtual bool Get_bCoreReady() = 0;
  virtual bool Get_bCoreExists() = 0;
  virtual void Mouse(qvMouseAction eAction, int x, int y) = 0;
  virtual void OnKey_Function(qvFKeyIndex eKey) = 0;
  virtual void OnKey_Char(unsigned uiChar) = 0;
  // The core view's own key handling (backspace); true when taken.
  virtual bool OnUserData_Key(int nKey) = 0;
  // True while a widget's text input is being edited.
  virtual bool Get_bInputActive() = 0;
  // True while a text cell of the page is being typed into: every key is its, none a note.
  virtual bool Get_bPageTextEditing() = 0;
  // One stroke of QvMainViewInput::PageTextStroke on the cell being typed into.
  virtual void PageTextStroke(int eStroke, bool bShift) = 0;
  // The on-screen instrument's computer-keyboard notes; true when the character plays a note.
  virtual bool Set_nAlphanumericNote(unsigned uiChar, bool bNoteOn) = 0;
  // The splash box shows, and goes away.
  virtual bool Get_bSplashShown() = 0;
  virtual void TakeSplashAway() = 0;
  // x, y in the boxes' layout (device pixels, origin bottom left).
  virtual void SetScrollWheelLocation(float x, float y) = 0;
  virtual void ScrollWheel(float dx, float dy, float dz) = 0;
  // QvFloatingBox::Update.
  virtual void UpdateBoxes(qvUIUpdate eCode) = 0;
  virtual void Redraw() = 0;
  // The core view's size, the guides and the boxes for a view size (device pixels).
  virtual void Set_nCoreSize(int nNx, int nNy) = 0;
  virtual void ResizeBoxes(int nNx, int nNy) = 0;
  // QvCoreView::Draw_GL; called only once the core exists.
  virtual void DrawCore(int nNx, int nNy) = 0;
  // What a process does once with its first GL context: GL's entry points, the programs, the GL
  // fonts, the widget layer and its boxes.
  virtual void PrepareOnce() = 0;
};

// The view's frame: its size as last applied, the fixed GL state, the draw of a frame. Main
// thread; the display link only ticks (it posts its draws here), so no draw lock is needed.
class QvMainViewFrame {
public:
  // Every time the platform prepares a context: swap interval aside (the surface format asks for
  // 1), the depth test, smooth shading, back faces as the ones to cull (culling stays off),
  // counter-clockwise front faces, polygon offset 1, 1 and a clear colour of 0; the first time in the process also PrepareOnce. Then a
  // redraw is asked for (code 0). The context must be current.
  void PrepareOpenGL(QvMainViewReceiver& receiver);
  // The core's size (truncated); when the width or height differs from the last one (exactly),
  // the guides and boxes follow and every box refreshes (code 9). True when it refreshed.
  bool ResizeGL(QvMainViewReceiver& receiver, float fcx, float fcy);
  // The first draw applies the size; without a core nothing is drawn. True when the core drew.
  bool DrawRect(QvMainViewReceiver& receiver, float fcx, float fcy);

  float m_fcx = 0.0f;
  float m_fcy = 0.0f;
  // The size was applied since start-up.
  bool m_bSizeApplied = false;
  // Once per process, whatever the view or context.
  static bool s_bFirstTime;
};

class QvMainViewInput {
public:
  // The core's pixel of a view position in device pixels with the origin at the bottom left, the
  // view fcy device pixels high: truncated, y counted from the top.
  static void CorePoint(double fx, double fy, double fcy, int* px, int* py);
  // The action a press of a button sends, by the platform's click count: a double click only for
  // exactly two (a triple click is a press again); the right button its own press; -1 for a third
  // button, which sends nothing.
  static int PressAction(Qt::MouseButton eButton, int nClickCount);
  // The action of a release: the left and third buttons a left release, the right its own.
  static int ReleaseAction(Qt::MouseButton eButton);
  // The core's index of a navigation or function key; -1 for the others.
  static int FunctionKey(int nQtKey);
  // A key press: the splash goes on the first key, a function key makes its call, backspace and
  // tab go their own ways, every character of the text is offered to the instrument, and only
  // when it took none do they reach the core. True when the view used the key.
  // While a page cell is typed into, every key is the cell's: the editing and clipboard keys as
  // strokes (PageTextStroke), the rest as characters (Return, the keypad's Enter as 3, Escape,
  // Tab, Backspace as 8); a modifier alone is left to the platform.
  static bool KeyDown(QvMainViewReceiver& receiver, int nQtKey, const std::u16string& text,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The stroke a key makes on a page cell being typed into, as any text editor takes it: a
  // qvTextEditKey (the arrows, Home and End by line, with Control by word and whole text; Delete;
  // Control+A) or a qvPageStroke (Control+C, X, V; Control+Insert, Shift+Delete, Shift+Insert);
  // -1 for the keys that type or end.
  static int PageTextStroke(int nQtKey, Qt::KeyboardModifiers modifiers);
  // A key release: every character the instrument takes stops its note.
  static void KeyUp(QvMainViewReceiver& receiver, const std::u16string& text);
  // A scroll in units of the design's deltas (a wheel notch of 120 eighths of a degree is 1.0, a
  // touchpad's pixel 0.1): the position always reaches the boxes, the deltas only when one of them
  // is not 0. True when the core was offered them.
  static bool Wheel(QvMainViewReceiver& receiver, float x, float y, float dx, float dy, float dz);
  static void WheelDeltas(int nAngleX, int nAngleY, int nPixelX, int nPixelY, float* pdx, float* pdy);
  // The platform cursor of a theme cursor number: 0 arrow, 1 copy arrow, 10 pointing hand.
  static Qt::CursorShape Cursor(int eThemeCursor);
};
