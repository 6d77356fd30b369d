// The widget layer behind the OS adaptor's view services.
#include "glui/BGLUI_VIEWHOST.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UIOBJECT.h"

namespace {
// Translates between the OS adaptor's plain numbers and pointers and the widget layer's enums and
// objects. It keeps no state: each call looks up the menu, tooltip or widget anew.
class QvOSViewHostGlui final : public QvOSViewHost {
public:
  void PopUpArbitraryMenu(int eMenu, bool bPullsDown, float x, float y, float w, float h) override {
    // The number is checked before the cast, so a value outside the menu list is ignored without a
    // message.
    if (eMenu < 0 || eMenu >= QV_POPUPMENU_COUNT) return;
    QvPopupMenus::OnPopUpArbitraryMenu(static_cast<qvPopupMenu>(eMenu), bPullsDown, x, y, w, h);
  }
  bool Get_ToolTip(int eToolTip, std::wstring* pwszTitle, bool* pbActive, float* pfBox) override {
    const boost::shared_ptr<QvToolTip> sp = QvToolTip::Get_spToolTip(static_cast<qvToolTip>(eToolTip));
    // With no record the outputs stay untouched, so the caller may read them only after true. The
    // box needs room for four floats: x0, y0, x1, y1.
    if (!sp) return false;
    *pwszTitle = sp->m_wszTitle;
    *pbActive = sp->m_bActive;
    const float afBox[4] = {sp->m_fX0, sp->m_fY0, sp->m_fX1, sp->m_fY1};
    for (int i = 0; i < 4; ++i) pfBox[i] = afBox[i];
    return true;
  }
  bool Get_bToolTipOffered(int eToolTip) override {
    return QvToolTip::Get_bToolTipOffered(static_cast<qvToolTip>(eToolTip));
  }
  bool Get_ComboWidget(QvUIObject* pWidget, int* peFloatingBox, int* piControlId,
                       boost::shared_ptr<QvInspectorEntry>* pspEntry, int* piBox) override {
    // As with the tooltip, false means that nothing was written. The box takes four whole numbers,
    // and the entry is handed out as a shared pointer, so the caller shares in owning it.
    if (!pWidget) return false;
    *peFloatingBox = pWidget->m_eFloatingBox;
    *piControlId = pWidget->m_iControlId;
    *pspEntry = pWidget->m_spInspectorEntry;
    const int aiBox[4] = {pWidget->m_abox.x1, pWidget->m_abox.y1, pWidget->m_abox.x2, pWidget->m_abox.y2};
    for (int i = 0; i < 4; ++i) piBox[i] = aiBox[i];
    return true;
  }
  // The inspector's colour entry that waits for the panel takes its picks; then the selected
  // item's edited colour, through the colour command.
  void OnColorPanelChanged(double r, double g, double b, double a) override {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSPECTOR);
    // A missing box info, an empty box and a box of another class all end as null here, and the
    // inspector is skipped. The controller below gets the colour in every case.
    if (auto* pInspector = dynamic_cast<QvFloatingBox_INSPECTOR*>(pInfo ? pInfo->m_spFloatingBox.get() : nullptr))
      pInspector->ApplyColorPanel_To_InspEntry(r, g, b, a);
    const double rgba[4] = {r, g, b, a};
    QvControllerInspectorPreview::OnPanelColorChanged(rgba);
  }
};
}  // namespace

void QvGluiViewHost::Install() {
  QvOSDependent::Set_spOSViewHost(boost::make_shared<QvOSViewHostGlui>());
  // A menu number below 0 means not built yet, so a second Install does not build the menus again.
  // The host and the tooltips, in contrast, are made at every call.
  if (QvPopupMenus::Get_eViewMenu() < 0) QvPopupMenus::CreatePopupMenus();
  QvToolTip::CreateToolTips();
}
