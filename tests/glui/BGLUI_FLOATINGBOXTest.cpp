// The floating boxes' theme is the one value the document model reads: the preferences declared
// after a theme change start from that theme.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <gtest/gtest.h>

#include "generic/GGENERIC_CONTROLLER_PREFERENCES.h"

namespace {

TEST(QvFloatingBoxTest, ThePreferencesStartFromTheBoxesTheme) {
  QvFloatingBox::m_eTheme = QV_THEME_BLACK_ON_WHITE;
  QvControllerPreferences preferences;
  EXPECT_EQ(preferences.Get_iParameter(L"UIStates.DrawModeTheme"), QV_THEME_BLACK_ON_WHITE);
  QvFloatingBoxStatics::m_eTheme = QV_THEME_WHITE_ON_BLACK;
  EXPECT_EQ(QvFloatingBox::m_eTheme, QV_THEME_WHITE_ON_BLACK);
}

}  // namespace
