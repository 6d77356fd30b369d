// The platform's text controls: a one-line field and a text view whose copy, cut and paste
// (Ctrl+C, X, V alone) work on the whole text through the system clipboard, cut leaving one space;
// and the floating text field laid over what the view edits, which hands every edit and the end
// of the entry to the text-field command.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>

#include <string>

class QFocusEvent;
class QKeyEvent;

namespace QvTextFieldQt {
// What a key press asks of a whole-text control: nothing (the control's own handling), or a
// whole-text copy, cut or paste. Only the Control key alone with X, C or V asks.
enum class qvWholeTextKey : int { None = 0, Copy, Cut, Paste };
qvWholeTextKey WholeTextKey(const QKeyEvent& event);

// The floating field's frame, in the view's own points with y growing upwards: the bound box
// widened by 1 on the left and 3 below and above (left, bottom, right, top as the text-field
// command gives them; zeros when nothing is bound).
struct qvFrame {
  float fX, fY, fWidth, fHeight;
};
qvFrame TextFieldFrame(float fLeft, float fBottom, float fRight, float fTop);
// The frame in the main window's coordinates (y down), the view lying at viewRect in it.
QRect ToWindowRect(const qvFrame& frame, const QRect& viewRect);
}  // namespace QvTextFieldQt

// A one-line text control with whole-text copy, cut and paste.
class QvLineEditQt : public QLineEdit {
public:
  explicit QvLineEditQt(QWidget* pParent = nullptr);
  // True when it changed the text (a cut or a paste).
  bool WholeText(QvTextFieldQt::qvWholeTextKey eKey);

protected:
  void keyPressEvent(QKeyEvent* pEvent) override;
  // Called after a cut or a paste changed the text.
  virtual void OnWholeTextChanged() {}
};

// A many-line text control with whole-text copy, cut and paste.
class QvTextViewQt final : public QPlainTextEdit {
public:
  explicit QvTextViewQt(QWidget* pParent = nullptr);
  bool WholeText(QvTextFieldQt::qvWholeTextKey eKey);

protected:
  void keyPressEvent(QKeyEvent* pEvent) override;
};

// The floating text field: frameless, over the GL view, a child of the main window. Every edit
// issues ("textfield", "textchanged,0"); the end of the entry (return, or the keyboard moving
// elsewhere in the window while something is bound) issues ("textfield", "textdone,0"). Main
// thread.
class QvFloatingTextFieldQt final : public QvLineEditQt {
public:
  QvFloatingTextFieldQt(QWidget* pMainWindow, QWidget* pView);
  // Lays it over the bound box of the text-field command.
  void Reposition();

protected:
  void focusOutEvent(QFocusEvent* pEvent) override;

private:
  void OnWholeTextChanged() override;
  void Issue(const wchar_t* wszParams);

  QWidget* m_pView;
};
