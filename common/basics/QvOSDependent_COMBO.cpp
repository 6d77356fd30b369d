// The OS adaptor's combo menu of an inspector popup box: the arrow button beside the box asks for
// it, and the view shows the entry's choices pulled down from the button. The widget's fields
// are read through the view host, since widgets belong to a layer above this one.
#include "basics/QvOSDependent.h"

#include "basics/QvFloatingBoxEnums.h"

namespace {
// The popup-box control of a floating box, and the view's menu of an inspector entry's choices.
constexpr int kPopupBoxControl = 4;
constexpr int kInspectorComboMenu = 13;

// The Timeline, 3D Frame and Inspector boxes own popup boxes with combo menus.
bool OwnsComboBoxes(int eFloatingBox) {
  return eFloatingBox == QV_FLOATINGBOX_TIMELINE || eFloatingBox == QV_FLOATINGBOX_3D_FRAME ||
         eFloatingBox == QV_FLOATINGBOX_INSPECTOR;
}
}  // namespace

void QvOSDependent::OSView_PopComboMenu(QvUIObject* pWidget) {
  if (!pWidget) return;
  int eFloatingBox = -1, iControlId = -1;
  boost::shared_ptr<QvInspectorEntry> spEntry;
  int aiBox[4] = {0, 0, -1, -1};
  if (!Get_spOSViewHost()->Get_ComboWidget(pWidget, &eFloatingBox, &iControlId, &spEntry, aiBox)) return;
  if (iControlId != kPopupBoxControl || !OwnsComboBoxes(eFloatingBox)) return;
  OSView_ComboMenu_Set_pUIOneShot(pWidget);
  OSView_ComboMenu_Set_spInspEntry(spEntry);
  if (!spEntry) return;
  // The menu hangs from the box's upper left corner, as wide and as high as the box is wide; an
  // empty box gives no frame.
  float x = 0.0f, y = 0.0f, w = 0.0f;
  if (aiBox[2] >= aiBox[0] && aiBox[3] >= aiBox[1]) {
    x = static_cast<float>(aiBox[0]);
    y = static_cast<float>(aiBox[3]);
    w = static_cast<float>(aiBox[2] - aiBox[0]);
  }
  Get_spOSDependent()->OSView_PopMenu(static_cast<qvPopupMenu>(kInspectorComboMenu), x, y, w, false);
}
