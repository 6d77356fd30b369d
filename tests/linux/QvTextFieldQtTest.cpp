// The floating text field: its frame as arithmetic, its whole-text copy, cut and paste, and the
// commands it issues as the user types and ends the entry. Qt's offscreen platform.
#include "QvTextFieldQt.h"

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "support/QvTestLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Tests share one QApplication and the command manager reached through its static getter. The
// first outlives them, the second is reset after each, so feedback left by one test cannot satisfy
// the next.
class QvTextFieldQtTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before that.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps a reference to argc and uses argv for as long as it lives, hence static
    // storage instead of locals.
    static int argc = 1;
    static char name[] = "test_linux_shell";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process; nothing here deletes it, so a later suite
    // would find it through qApp.
    if (!qApp) new QApplication(argc, argv);
  }
  void TearDown() override {
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
  // sendEvent delivers the event before it returns, so the event can live on the stack and the
  // caller can check the result at once.
  static void Press(QWidget& widget, int nKey, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, nKey, modifiers, text);
    QApplication::sendEvent(&widget, &press);
  }
};

TEST_F(QvTextFieldQtTest, TheFrameIsTheBoxWidenedLeftBelowAndAbove) {
  struct Case {
    float fLeft, fBottom, fRight, fTop;
    QRect expected;  // in a 800 x 600 view lying at (0, 30) of its window
  };
  // Second row: left 100 - 1 = 99, width 200 + 1 = 201, bottom 200 - 3 = 197, height 20 + 6 = 26.
  // The frame's top is then 223 above the view's bottom edge, which lies at 30 + 600 in the
  // window, giving y = 407 counted downwards.
  const std::vector<Case> vCases = {
      // Nothing bound: 1 x 6 at the view's origin moved by (-1, -3), y growing upwards.
      {0, 0, 0, 0, QRect(-1, 30 + 600 - 3, 1, 6)},
      {100, 200, 300, 220, QRect(99, 30 + 600 - 223, 201, 26)},
  };
  for (const Case& c : vCases) {
    const QvTextFieldQt::qvFrame frame = QvTextFieldQt::TextFieldFrame(c.fLeft, c.fBottom, c.fRight, c.fTop);
    EXPECT_EQ(QvTextFieldQt::ToWindowRect(frame, QRect(0, 30, 800, 600)), c.expected) << c.fLeft;
  }
  // The frame before its conversion, still in view coordinates with y upwards.
  const QvTextFieldQt::qvFrame empty = QvTextFieldQt::TextFieldFrame(0, 0, 0, 0);
  EXPECT_EQ(empty.fX, -1.0f);
  EXPECT_EQ(empty.fY, -3.0f);
  EXPECT_EQ(empty.fWidth, 1.0f);
  EXPECT_EQ(empty.fHeight, 6.0f);
}

TEST_F(QvTextFieldQtTest, OnlyControlAloneWithXCOrVIsAWholeTextKey) {
  using Key = QvTextFieldQt::qvWholeTextKey;
  struct Case {
    int nKey;
    Qt::KeyboardModifiers modifiers;
    Key eExpected;
  };
  const std::vector<Case> vCases = {
      {Qt::Key_C, Qt::ControlModifier, Key::Copy},
      {Qt::Key_X, Qt::ControlModifier, Key::Cut},
      {Qt::Key_V, Qt::ControlModifier, Key::Paste},
      {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, Key::None},
      {Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, Key::None},
      {Qt::Key_V, Qt::NoModifier, Key::None},
      {Qt::Key_A, Qt::ControlModifier, Key::None},
  };
  for (const Case& c : vCases) {
    // The event is only classified, not sent to a widget, so the clipboard plays no part.
    const QKeyEvent event(QEvent::KeyPress, c.nKey, c.modifiers);
    EXPECT_EQ(QvTextFieldQt::WholeTextKey(event), c.eExpected) << c.nKey << " " << c.modifiers;
  }
}

TEST_F(QvTextFieldQtTest, CopyCutAndPasteTakeTheWholeText) {
  QvLineEditQt field;
  field.setText(QStringLiteral("whole text"));
  field.setSelection(0, 5);  // a part is selected: still the whole text is copied
  QvTestLog log;
  testing::internal::CaptureStdout();
  Press(field, Qt::Key_C, Qt::ControlModifier);
  std::wstring wszClip;
  ASSERT_TRUE(QvOSDependent::OSClipBoard_Get_pText(&wszClip));
  EXPECT_EQ(wszClip, L"whole text");
  Press(field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(field.text(), QStringLiteral(" "));  // a cut leaves one space
  // Replaces what the copy and cut left, so the pasted text can only come from here.
  QvOSDependent::OSClipBoard_Set_pText(L"pasted");
  Press(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.text(), QStringLiteral("pasted"));
  QvTextViewQt view;
  view.setPlainText(QStringLiteral("many\nlines"));
  // The clipboard still holds "pasted" at this point, so finding the two lines there afterwards
  // shows that the cut itself copied them, line break included.
  Press(view, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(view.toPlainText(), QStringLiteral(" "));
  ASSERT_TRUE(QvOSDependent::OSClipBoard_Get_pText(&wszClip));
  EXPECT_EQ(wszClip, L"many\nlines");
  // The edit methods' trace goes to the system log, never to standard output.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // One line for each of the four presses, in order; the line edit and the text view log the same
  // words.
  EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{L"copy method", L"cut method", L"paste method", L"cut method"}));
}

TEST_F(QvTextFieldQtTest, TypingIssuesTextChangedAndReturnEndsTheEntry) {
  QMainWindow window;
  QWidget* pView = new QWidget(&window);
  window.setCentralWidget(pView);
  QvFloatingTextFieldQt field(&window, pView);
  field.show();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  Press(field, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_EQ(field.text(), QStringLiteral("a"));
  // rfind from position 0 is a prefix test; whatever follows the blank is left unchecked.
  EXPECT_EQ(spManager->Get_wszFeedback().rfind(L"textfield(textchanged,0) ", 0), 0u) << spManager->Get_wszFeedback();
  QvOSDependent::OSClipBoard_Set_pText(L"pasted");
  // Without this the feedback of the typed letter would already pass the check after the paste.
  spManager->Reset();
  testing::internal::CaptureStdout();
  Press(field, Qt::Key_V, Qt::ControlModifier);  // a paste is an edit too
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(spManager->Get_wszFeedback().rfind(L"textfield(textchanged,0) ", 0), 0u) << spManager->Get_wszFeedback();
  // No reset is needed here, since the "textdone" prefix cannot match feedback left by the paste.
  Press(field, Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(spManager->Get_wszFeedback().rfind(L"textfield(textdone,0) ", 0), 0u) << spManager->Get_wszFeedback();
}

}  // namespace
