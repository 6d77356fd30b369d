// The process-wide state of the floating boxes that the document model reads and sets before (and
// without) any box: the UI theme. The floating boxes of the widget layer inherit it, so
// QvFloatingBox::m_eTheme and QvFloatingBoxStatics::m_eTheme are one value. Main thread only.
#pragma once

// The colour theme of the boxes.
enum qvTheme : int { QV_THEME_WHITE_ON_BLACK = 0, QV_THEME_BLACK_ON_WHITE = 1 };

class QvFloatingBoxStatics {
public:
  static qvTheme m_eTheme;
};
