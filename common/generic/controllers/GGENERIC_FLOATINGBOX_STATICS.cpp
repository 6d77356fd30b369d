// The floating boxes' shared state.
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"

#include <string>

#include "basics/QvSystemLog.h"

// Keeps the kind popped up last and the hooks through which a higher layer shows, hides and
// reports boxes; with the hooks null, popping and closing change just the remembered kind.
qvTheme QvFloatingBoxStatics::m_eTheme = QV_THEME_WHITE_ON_BLACK;

int QvFloatingBoxStatics::m_ePoppedFloatingBox = -1;

void (*QvFloatingBoxStatics::s_pfnOnPopFloatingBox)(int) = nullptr;

bool (*QvFloatingBoxStatics::s_pfnGet_bPopupFloatingBox)(int) = nullptr;

void (*QvFloatingBoxStatics::s_pfnOnCloseFloatingBox)(int) = nullptr;

bool (*QvFloatingBoxStatics::s_pfnGet_bShownFloatingBox)(int) = nullptr;

void QvFloatingBoxStatics::CloseFloatingBox(int eBox) {
  if (s_pfnOnCloseFloatingBox) s_pfnOnCloseFloatingBox(eBox);
  // Closing a kind that is not the remembered one leaves the memory alone: after popping 7 and
  // then 9, closing 7 keeps 9.
  if (m_ePoppedFloatingBox == eBox) m_ePoppedFloatingBox = -1;
}

void QvFloatingBoxStatics::PopFloatingBox(int eBox) {
  // Stored before the hook runs, so a hook that asks for the popped kind gets the new one.
  m_ePoppedFloatingBox = eBox;
  if (s_pfnOnPopFloatingBox) s_pfnOnPopFloatingBox(eBox);
  QvSystemLog::Info(L"floating box " + std::to_wstring(eBox));
}

boost::shared_ptr<QvDrawingState> QvDrawingState::s_spDrawingState;

boost::shared_ptr<QvDrawingState> QvDrawingState::Get_spDrawingState() {
  if (!s_spDrawingState) s_spDrawingState.reset(new QvDrawingState());
  return s_spDrawingState;
}
