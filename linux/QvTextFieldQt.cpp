/*
 * Turns key presses and edits in Qt's text controls into whole-text clipboard operations and
 * text-field commands. A key press is first classified; plain Ctrl+X, C or V acts on the entire
 * text whatever is selected, and other keys go on to Qt's own handling. The floating field reports
 * typed edits, cuts, pastes and the end of the entry through one command, and takes its place from
 * the box that command's class gives. That box has y growing upwards, so it is padded first and
 * then flipped into window coordinates.
 */
#include "QvTextFieldQt.h"

#include "QvWString.h"

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>


namespace {

using QvTextFieldQt::qvWholeTextKey;

// The whole text to the clipboard; the log line says which operation ran.
void CopyWhole(const QString& text) {
  QvOSDependent::OSClipBoard_Set_pText(QvWString::ToWide(text).c_str());
}

// The clipboard's text, or a beep and false when it holds none.
bool PasteWhole(QString* pText) {
  std::wstring wszText;
  // On failure the target string is left as it was, and the callers keep their text.
  if (!QvOSDependent::OSClipBoard_Get_pText(&wszText)) {
    QApplication::beep();
    return false;
  }
  *pText = QvWString::ToQString(wszText);
  return true;
}

}  // namespace

namespace QvTextFieldQt {

qvWholeTextKey WholeTextKey(const QKeyEvent& event) {
  // The keypad flag is ignored, but the rest must equal Control exactly: Ctrl+Shift+V gives None
  // and stays with Qt.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::ControlModifier) return qvWholeTextKey::None;
  switch (event.key()) {
    case Qt::Key_X: return qvWholeTextKey::Cut;
    case Qt::Key_C: return qvWholeTextKey::Copy;
    case Qt::Key_V: return qvWholeTextKey::Paste;
    default: return qvWholeTextKey::None;
  }
}

// A box of left 10, bottom 20, right 110, top 40 gives x 9, y 17, width 101 and height 43 - 17 =
// 26.
qvFrame TextFieldFrame(float fLeft, float fBottom, float fRight, float fTop) {
  const float fX = fLeft - 1.0f;
  const float fY = fBottom - 3.0f;
  return {fX, fY, fRight - fX, (fTop + 3.0f) - fY};
}

QRect ToWindowRect(const qvFrame& frame, const QRect& viewRect) {
  // The frame's upper edge is measured down from the view's top: with the view at y 30 and 400
  // high, a frame at y 17 and 26 high starts at 30 + 400 - 43 = 387. The casts drop fractions.
  const int iTop = viewRect.y() + viewRect.height() - static_cast<int>(frame.fY + frame.fHeight);
  return QRect(viewRect.x() + static_cast<int>(frame.fX), iTop, static_cast<int>(frame.fWidth),
               static_cast<int>(frame.fHeight));
}

}  // namespace QvTextFieldQt

// ---- Whole-text controls ----

QvLineEditQt::QvLineEditQt(QWidget* pParent) : QLineEdit(pParent) {}

bool QvLineEditQt::WholeText(qvWholeTextKey eKey) {
  QString text;
  switch (eKey) {
    case qvWholeTextKey::Copy:
      QvSystemLog::Info(L"copy method");
      CopyWhole(this->text());
      return false;
    case qvWholeTextKey::Cut:
      QvSystemLog::Info(L"cut method");
      CopyWhole(this->text());
      // setText also clears the field's undo history, so Ctrl+Z does not bring the cut text back;
      // the clipboard holds it.
      setText(QStringLiteral(" "));
      return true;
    case qvWholeTextKey::Paste:
      QvSystemLog::Info(L"paste method");
      if (!PasteWhole(&text)) return false;
      setText(text);
      return true;
    case qvWholeTextKey::None:
      break;
  }
  return false;
}

void QvLineEditQt::keyPressEvent(QKeyEvent* pEvent) {
  const qvWholeTextKey eKey = QvTextFieldQt::WholeTextKey(*pEvent);
  if (eKey == qvWholeTextKey::None) {
    QLineEdit::keyPressEvent(pEvent);
    return;
  }
  pEvent->accept();
  // setText does not emit textEdited, which the floating field listens to, so a cut or paste is
  // announced through this hook instead. A copy or a failed paste announces nothing.
  if (WholeText(eKey)) OnWholeTextChanged();
}

QvTextViewQt::QvTextViewQt(QWidget* pParent) : QPlainTextEdit(pParent) {}

bool QvTextViewQt::WholeText(qvWholeTextKey eKey) {
  QString text;
  switch (eKey) {
    case qvWholeTextKey::Copy:
      QvSystemLog::Info(L"copy method");
      CopyWhole(toPlainText());
      return false;
    case qvWholeTextKey::Cut:
      QvSystemLog::Info(L"cut method");
      CopyWhole(toPlainText());
      setPlainText(QStringLiteral(" "));
      return true;
    case qvWholeTextKey::Paste:
      QvSystemLog::Info(L"paste method");
      if (!PasteWhole(&text)) return false;
      setPlainText(text);
      return true;
    case qvWholeTextKey::None:
      break;
  }
  return false;
}

void QvTextViewQt::keyPressEvent(QKeyEvent* pEvent) {
  const qvWholeTextKey eKey = QvTextFieldQt::WholeTextKey(*pEvent);
  if (eKey == qvWholeTextKey::None) {
    QPlainTextEdit::keyPressEvent(pEvent);
    return;
  }
  pEvent->accept();
  // The result is not needed: this control has no change hook, and setPlainText emits Qt's
  // textChanged itself.
  WholeText(eKey);
}

// ---- The floating text field ----

QvFloatingTextFieldQt::QvFloatingTextFieldQt(QWidget* pMainWindow, QWidget* pView)
    : QvLineEditQt(pMainWindow), m_pView(pView) {
  setFrame(false);
  hide();
  // The user's edits only: a text the core puts in is no edit to hand back.
  connect(this, &QLineEdit::textEdited, this, [this] { Issue(L"textchanged,0"); });
  // If ending the entry hides the field, the focus loss that follows finds the entry done and does
  // not issue a second textdone.
  connect(this, &QLineEdit::returnPressed, this, [this] { Issue(L"textdone,0"); });
}

void QvFloatingTextFieldQt::focusOutEvent(QFocusEvent* pEvent) {
  QvLineEditQt::focusOutEvent(pEvent);
  // The keyboard went elsewhere in the window: the entry ends, unless it ended already (the end
  // hides the field, which takes the keyboard away too). Another window or a menu taking the
  // keyboard for a while ends nothing.
  const Qt::FocusReason eReason = pEvent->reason();
  if (eReason == Qt::ActiveWindowFocusReason || eReason == Qt::PopupFocusReason) return;
  if (!QvOSPanels::OSTextField_Get_bDone()) Issue(L"textdone,0");
}

void QvFloatingTextFieldQt::Reposition() {
  float fLeft = 0.0f, fBottom = 0.0f, fRight = 0.0f, fTop = 0.0f;
  QvStlCommandTextField::Get_fTextField(fLeft, fBottom, fRight, fTop);
  // The field is a child of the main window, so the view's corner is mapped into that window,
  // which must be an ancestor of the view. Without a view or a parent the rectangle is empty at
  // the origin.
  const QRect viewRect = m_pView && parentWidget()
                             ? QRect(m_pView->mapTo(parentWidget(), QPoint(0, 0)), m_pView->size())
                             : QRect();
  setGeometry(QvTextFieldQt::ToWindowRect(QvTextFieldQt::TextFieldFrame(fLeft, fBottom, fRight, fTop), viewRect));
}

// A cut or paste issues the same command as a typed edit, so the core handles both alike.
void QvFloatingTextFieldQt::OnWholeTextChanged() { Issue(L"textchanged,0"); }

void QvFloatingTextFieldQt::Issue(const wchar_t* wszParams) {
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"textfield", wszParams);
}
