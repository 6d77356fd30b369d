// The desktop entry's id on the main window under X11: Qt names it to a Wayland compositor
// (setDesktopFileName) but not on an X11 window, where GNOME's shell reads _GTK_APPLICATION_ID and
// Plasma's window manager _KDE_NET_WM_DESKTOP_FILE to find the window's entry (its name and icon in
// the dock and the window switcher).
#pragma once

class QWidget;

namespace QvDesktopIdXcb {
// Sets both properties of the window to the id; nothing off X11.
void Mark(QWidget* pWindow, const char* szDesktopId);
}  // namespace QvDesktopIdXcb
