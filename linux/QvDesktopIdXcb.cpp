/*
 * Stores the desktop id as UTF-8 text in two properties of the native window, using Qt's own X
 * connection; each name is first turned into an atom by a round trip to the server.
 */
#include "QvDesktopIdXcb.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* pConnection, const char* szName) {
  // The 0 asks the server to create a missing atom, so no atom comes back only if the request
  // fails. The reply is the caller's to free.
  xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
      pConnection, xcb_intern_atom(pConnection, 0, static_cast<uint16_t>(std::strlen(szName)), szName), nullptr);
  const xcb_atom_t nAtom = pReply ? pReply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(pReply);
  return nAtom;
}

}  // namespace

void QvDesktopIdXcb::Mark(QWidget* pWindow, const char* szDesktopId) {
  auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
  if (!pConnection || !pWindow) return;
  const auto nWindow = static_cast<xcb_window_t>(pWindow->winId());
  const xcb_atom_t nUtf8 = Atom(pConnection, "UTF8_STRING");
  const auto nLength = static_cast<uint32_t>(std::strlen(szDesktopId));
  for (const char* szProperty : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"})
    xcb_change_property(pConnection, XCB_PROP_MODE_REPLACE, nWindow, Atom(pConnection, szProperty), nUtf8, 8, nLength,
                        szDesktopId);
  // Property changes wait in xcb's output buffer until it is flushed.
  xcb_flush(pConnection);
}
