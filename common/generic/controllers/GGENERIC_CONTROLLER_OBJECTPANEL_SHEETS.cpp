// The object panel's Rename and Change Text: the selected staff, staff group, exercise step or
// exercise cell goes to the document's name and text sheets, whose confirmation the text-edit
// command applies.
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"

namespace {

// The item the two sheets act on: the sections' programs take neither.
boost::shared_ptr<QvItem> SheetItem(const QvControllerObjectPanel& panel) {
  if (panel.Get_eObjectPanel() == QV_OBJECTPANEL_SECTIONS) return {};
  return panel.Get_spValidSelectedItem();
}

void RefreshShownBoxes() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

}  // namespace

void QvControllerObjectPanel::OnBtn_CHANGENAME() {
  const boost::shared_ptr<QvItem> spItem = SheetItem(*this);
  if (!spItem) return;
  QvOSPanels::OSPanel_ChangeName_Begin(spItem);
  RefreshShownBoxes();
}

void QvControllerObjectPanel::OnBtn_CHANGETEXT() {
  const boost::shared_ptr<QvItem> spItem = SheetItem(*this);
  if (!spItem) return;
  QvOSPanels::OSPanel_ChangeText_Begin(spItem);
  RefreshShownBoxes();
}
