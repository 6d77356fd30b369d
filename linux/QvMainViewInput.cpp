/*
 * Turns Qt's mouse, key and wheel input into the core's own codes and keeps the GL state and size
 * that a frame needs. The mapping functions are pure: they take Qt values and hand back a code,
 * with -1 for input that has none. KeyDown, KeyUp and Wheel act through a QvMainViewReceiver, and
 * KeyDown's order of tests decides who gets a key: an open page cell, the splash, the function
 * keys, the instrument, then plain characters. QvMainViewFrame works through the same receiver and
 * expects its GL context to be current in PrepareOpenGL; DrawRect applies the size itself if no
 * ResizeGL came before it.
 */
#include "QvMainViewInput.h"

#include "basics/QvTextEditModel.h"

#include <GL/gl.h>

// Flips y between a bottom-up and a top-down origin, then cuts the fraction off: with fcy 600, a y
// of 150.5 gives 449.5 and so 449.
void QvMainViewInput::CorePoint(double fx, double fy, double fcy, int* px, int* py) {
  *px = static_cast<int>(fx);
  *py = static_cast<int>(fcy - fy);
}

// Only a count of exactly 2 is a double click; a third click in a row is a plain LeftDown again.
int QvMainViewInput::PressAction(Qt::MouseButton eButton, int nClickCount) {
  switch (eButton) {
    case Qt::LeftButton: return nClickCount == 2 ? qvMouseAction_DoubleClick : qvMouseAction_LeftDown;
    case Qt::RightButton: return qvMouseAction_RightDown;
    default: return -1;
  }
}

int QvMainViewInput::ReleaseAction(Qt::MouseButton eButton) {
  return eButton == Qt::RightButton ? qvMouseAction_RightUp : qvMouseAction_LeftUp;
}

int QvMainViewInput::FunctionKey(int nQtKey) {
  switch (nQtKey) {
    case Qt::Key_Up: return qvFKeyIndex_Up;
    case Qt::Key_Down: return qvFKeyIndex_Down;
    case Qt::Key_Left: return qvFKeyIndex_Left;
    case Qt::Key_Right: return qvFKeyIndex_Right;
    case Qt::Key_PageUp: return qvFKeyIndex_PageUp;
    case Qt::Key_PageDown: return qvFKeyIndex_PageDown;
    case Qt::Key_Home: return qvFKeyIndex_Home;
    // X's Begin key (the keypad's 5 without Num Lock) reaches Qt as Clear.
    case Qt::Key_Clear: return qvFKeyIndex_Home;
    case Qt::Key_End: return qvFKeyIndex_End;
    case Qt::Key_Delete: return qvFKeyIndex_Delete;
    default: break;
  }
  // Counts on F1 to F12 being consecutive in both enums: F5 lies 4 past Key_F1 and so gives
  // qvFKeyIndex_F1 + 4. F13 and above give -1.
  if (nQtKey >= Qt::Key_F1 && nQtKey <= Qt::Key_F12) return qvFKeyIndex_F1 + (nQtKey - Qt::Key_F1);
  return -1;
}

// The result mixes two enums, qvTextEditKey and qvPageStroke, in one int, so their values must
// stay distinct and not negative. Shift with an arrow does not change the code; KeyDown passes
// Shift on beside it.
int QvMainViewInput::PageTextStroke(int nQtKey, Qt::KeyboardModifiers modifiers) {
  const bool bControl = modifiers.testFlag(Qt::ControlModifier);
  const bool bShift = modifiers.testFlag(Qt::ShiftModifier);
  switch (nQtKey) {
    case Qt::Key_Left: return bControl ? qvTextEditKey_WordLeft : qvTextEditKey_Left;
    case Qt::Key_Right: return bControl ? qvTextEditKey_WordRight : qvTextEditKey_Right;
    case Qt::Key_Up: return qvTextEditKey_Up;
    case Qt::Key_Down: return qvTextEditKey_Down;
    case Qt::Key_Home: return bControl ? qvTextEditKey_TextStart : qvTextEditKey_Home;
    case Qt::Key_End: return bControl ? qvTextEditKey_TextEnd : qvTextEditKey_End;
    case Qt::Key_PageUp: return qvTextEditKey_TextStart;
    case Qt::Key_PageDown: return qvTextEditKey_TextEnd;
    case Qt::Key_Delete: return bShift ? static_cast<int>(qvPageStroke_Cut) : static_cast<int>(qvTextEditKey_Delete);
    case Qt::Key_Insert: return bShift ? static_cast<int>(qvPageStroke_Paste) : bControl ? static_cast<int>(qvPageStroke_Copy) : -1;
    default: break;
  }
  if (!bControl) return -1;
  switch (nQtKey) {
    case Qt::Key_A: return qvTextEditKey_SelectAll;
    case Qt::Key_C: return qvPageStroke_Copy;
    case Qt::Key_X: return qvPageStroke_Cut;
    case Qt::Key_V: return qvPageStroke_Paste;
    default: return -1;
  }
}

bool QvMainViewInput::KeyDown(QvMainViewReceiver& receiver, int nQtKey, const std::u16string& text,
                              Qt::KeyboardModifiers modifiers) {
  const int eFKey = FunctionKey(nQtKey);
  // Every path in this branch returns, so a key typed into a cell neither plays a note nor takes
  // the splash away.
  if (receiver.Get_bPageTextEditing()) {
    const int eStroke = PageTextStroke(nQtKey, modifiers);
    if (eStroke >= 0) {
      receiver.PageTextStroke(eStroke, modifiers.testFlag(Qt::ShiftModifier));
      return true;
    }
    std::u16string units = text;
    if (nQtKey == Qt::Key_Backspace) units = std::u16string(1, u'\b');
    if (nQtKey == Qt::Key_Enter) units = std::u16string(1, u'\x03');
    if (nQtKey == Qt::Key_Tab || nQtKey == Qt::Key_Backtab) units = std::u16string(1, u'\t');
    // A function key without a stroke of its own, such as F5, is swallowed here: the loop has
    // nothing to send, yet the key counts as handled. A lone modifier returns false.
    if (units.empty() && eFKey < 0) return false;
    for (const char16_t unit : units) receiver.OnKey_Char(unit);
    return true;
  }
  // Qt gives the arrows and the page keys no text; they count as one key as the characters would.
  if (eFKey >= 0 || !text.empty()) {
    bool bUsedUp = false;
    if (receiver.Get_bSplashShown()) {
      receiver.TakeSplashAway();
      bUsedUp = true;
    }
    // A function key still acts after taking the splash away, whereas a character key is used up
    // by doing so.
    if (eFKey >= 0) {
      receiver.OnKey_Function(static_cast<qvFKeyIndex>(eFKey));
      return true;
    }
    if (bUsedUp) return true;
  }
  // Backspace deletes, unless a text input takes it as a backspace.
  if (nQtKey == Qt::Key_Backspace) {
    if (receiver.OnUserData_Key(receiver.Get_bInputActive() ? 8 : 127))
      receiver.UpdateBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL);
    return true;
  }
  if (nQtKey == Qt::Key_Tab) {
    receiver.OnKey_Function(qvFKeyIndex_Tab);
    return true;
  }
  // The keypad's Enter is the character 3 the core knows, not a Return.
  std::u16string units = nQtKey == Qt::Key_Enter ? std::u16string(1, u'\x03') : text;
  if (units.empty()) return false;
  bool bPlayed = false;
  for (const char16_t unit : units) {
    if (!receiver.Set_nAlphanumericNote(unit, true)) continue;
    receiver.UpdateBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL);
    bPlayed = true;
  }
  // One unit that plays is enough to keep the whole text from OnKey_Char, so a key never both
  // sounds and types.
  if (bPlayed) return true;
  for (const char16_t unit : units) receiver.OnKey_Char(unit);
  return true;
}

// Looks at neither the splash nor an open cell, so a note held down when one of them appeared
// still gets its release.
void QvMainViewInput::KeyUp(QvMainViewReceiver& receiver, const std::u16string& text) {
  for (const char16_t unit : text)
    if (receiver.Set_nAlphanumericNote(unit, false)) receiver.UpdateBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL);
}

bool QvMainViewInput::Wheel(QvMainViewReceiver& receiver, float x, float y, float dx, float dy, float dz) {
  // The location is recorded before any early return, even for an event that scrolls nothing.
  receiver.SetScrollWheelLocation(x, y);
  // Deltas that cancel out (1 and -1) are still a scroll: only none at all is nothing.
  if (dx == 0.0f && dy == 0.0f && dz == 0.0f) return false;
  if (!receiver.Get_bCoreExists()) return false;
  const bool bReady = receiver.Get_bCoreReady();
  // A core that exists but is not ready gets no scroll, only the redraw, and the result is then
  // false.
  if (bReady) receiver.ScrollWheel(dx, dy, dz);
  receiver.Redraw();
  return bReady;
}

void QvMainViewInput::WheelDeltas(int nAngleX, int nAngleY, int nPixelX, int nPixelY, float* pdx, float* pdy) {
  // Pixel deltas win over angles as soon as one of them is not zero: 25 pixels give 2.5. Otherwise
  // an angle of 120 gives 1.0 and one of 30 gives 0.25.
  if (nPixelX != 0 || nPixelY != 0) {
    *pdx = static_cast<float>(nPixelX) / 10.0f;
    *pdy = static_cast<float>(nPixelY) / 10.0f;
    return;
  }
  *pdx = static_cast<float>(nAngleX) / 120.0f;
  *pdy = static_cast<float>(nAngleY) / 120.0f;
}

Qt::CursorShape QvMainViewInput::Cursor(int eThemeCursor) {
  switch (eThemeCursor) {
    case 1: return Qt::DragCopyCursor;
    case 10: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

// True once PrepareOnce has run, whatever the name suggests. Being static, it holds for all
// frames: a later context gets its GL state set but does not run PrepareOnce again.
bool QvMainViewFrame::s_bFirstTime = false;

void QvMainViewFrame::PrepareOpenGL(QvMainViewReceiver& receiver) {
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  // Back faces are the ones culled wherever a drawing culls; culling itself stays off here: the
  // screen-space quads (points, glyphs, cells) are drawn without regard to their winding, and a
  // drawing that culls (the selection outline) switches it on for itself.
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  // Sets the amounts only; they take effect where a drawing enables polygon offset.
  glPolygonOffset(1.0f, 1.0f);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  if (!s_bFirstTime) {
    receiver.PrepareOnce();
    s_bFirstTime = true;
  }
  receiver.UpdateBoxes(QV_UIUPDATE_REDRAW);
}

bool QvMainViewFrame::ResizeGL(QvMainViewReceiver& receiver, float fcx, float fcy) {
  m_bSizeApplied = true;
  // Told before the test for an unchanged size, so that a core made since the last call still gets
  // its size.
  if (receiver.Get_bCoreExists()) receiver.Set_nCoreSize(static_cast<int>(fcx), static_cast<int>(fcy));
  // Compares the sizes before their fractions are cut, so going from 800 to 800.5 repositions the
  // boxes although both become 800.
  if (fcx == m_fcx && fcy == m_fcy) return false;
  m_fcx = fcx;
  m_fcy = fcy;
  receiver.ResizeBoxes(static_cast<int>(fcx), static_cast<int>(fcy));
  receiver.UpdateBoxes(QV_UIUPDATE_NEED_REPOSITION_ALL);
  return true;
}

bool QvMainViewFrame::DrawRect(QvMainViewReceiver& receiver, float fcx, float fcy) {
  if (!m_bSizeApplied) ResizeGL(receiver, fcx, fcy);
  if (!receiver.Get_bCoreExists()) return false;
  receiver.DrawCore(static_cast<int>(fcx), static_cast<int>(fcy));
  return true;
}
