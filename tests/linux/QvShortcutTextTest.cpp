// The shortcut signs of the core's texts as this desktop writes them, against the menu's own
// shortcuts ("Ctrl+N", "Ctrl+Shift+S") and Qt's order of modifiers.
#include "QvShortcutText.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>

TEST(QvShortcutText, SignsBecomeTheDesktopsShortcutsAndOtherTextStays) {
  const struct {
    const wchar_t* wszGiven;
    const wchar_t* wszShown;
  } cases[] = {
      {L"New Slideshow Project (\u2318N)", L"New Slideshow Project (Ctrl+N)"},
      {L"New Slide \t\t\u21E7\u2318N", L"New Slide \t\tCtrl+Shift+N"},
      {L"Create Progression Connectors \t\t\u21E7\u2318Y", L"Create Progression Connectors \t\tCtrl+Shift+Y"},
      {L"Loop \t\t\u2318;", L"Loop \t\tCtrl+;"},
      {L"Back Layer\t\t\u23181", L"Back Layer\t\tCtrl+1"},
      {L"\u2325\u2303\u21E7\u2318Z", L"Ctrl+Alt+Shift+Meta+Z"},
      {L"Hold \u2318 and click", L"Hold Ctrl and click"},
      {L"End \u2318", L"End Ctrl"},
      {L"Back To Start", L"Back To Start"},
      {L"\u00C9tude \u266F", L"\u00C9tude \u266F"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(QvShortcutText::ForLinux(c.wszGiven), c.wszShown);
}

// What the texts show is a shortcut Qt reads back as the same keys.
TEST(QvShortcutText, AShownShortcutIsOneQtReads) {
  for (const wchar_t* wszSigns : {L"\u2318N", L"\u21E7\u2318N", L"\u2325\u2318K"}) {
    const QString shown = QString::fromStdWString(QvShortcutText::ForLinux(wszSigns));
    EXPECT_EQ(QKeySequence(shown).toString(), shown) << shown.toStdString();
  }
}
