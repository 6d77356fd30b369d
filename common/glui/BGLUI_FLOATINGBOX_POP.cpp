// Which floating box is shown on top of the view.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <string>

#include "basics/QvSystemLog.h"

// -1: none asked for yet.
int QvFloatingBox::m_ePoppedFloatingBox = -1;

void QvFloatingBox::PopFloatingBox(int eBox) {
  m_ePoppedFloatingBox = eBox;
  QvSystemLog::Info(L"floating box " + std::to_wstring(eBox));
}
