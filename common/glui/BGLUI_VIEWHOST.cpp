// The widget layer behind the OS adaptor's view services.
#include "glui/BGLUI_VIEWHOST.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "glui/BGLUI_POPUPMENUS.h"

namespace {
class QvOSViewHostGlui final : public QvOSViewHost {
public:
  void PopUpArbitraryMenu(int eMenu, bool bPullsDown, float x, float y, float w, float h) override {
    if (eMenu < 0 || eMenu >= QV_POPUPMENU_COUNT) return;
    QvPopupMenus::OnPopUpArbitraryMenu(static_cast<qvPopupMenu>(eMenu), bPullsDown, x, y, w, h);
  }
};
}  // namespace

void QvGluiViewHost::Install() {
  QvOSDependent::Set_spOSViewHost(boost::make_shared<QvOSViewHostGlui>());
  if (QvPopupMenus::Get_eViewMenu() < 0) QvPopupMenus::CreatePopupMenus();
}
