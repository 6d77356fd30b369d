// The object panel's popup menus: the entry each choice menu ticks, read from the panel's
// selection while its box shows; which options apply; the programs of the selected program's
// category; and what a choice does (the panel's handlers change the selected item or issue the
// panel's commands).
#include "glui/BGLUI_POPUPMENUS.h"

#include <cwchar>
#include <utility>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"

namespace {

boost::shared_ptr<QvControllerObjectPanel> Panel() { return QvControllerObjectPanel::Get_spControllerObjectPanel(); }

}  // namespace

bool QvPopupMenus::Get_bObjectPanelMark(const std::string& szAction, unsigned ziEntry, qvPopupMark* peMark) {
  int nValue = -1;
  if (szAction == "OnCommand_OBJECTPANEL_CATEGORY" || szAction == "OnCommand_OBJECTPANEL_PROGRAM") {
    if (const boost::shared_ptr<QvProgram> spProgram = Panel()->Get_spValidSelectedProgram()) {
      int iOffset = 0;
      const qvGMCategory eCategory = QvMusicUtils::Get_eGMCategory_From_GMSound(spProgram->Get_eGMSound(), &iOffset);
      nValue = szAction == "OnCommand_OBJECTPANEL_CATEGORY" ? static_cast<int>(eCategory) : iOffset;
    }
  } else if (szAction == "OnCommand_OBJECTPANEL_STAFF") {
    if (const boost::shared_ptr<QvStaff> spStaff = QvControllerObjectPanel::Get_spValidSelectedStaff())
      nValue = static_cast<int>(spStaff->Get_eStaff());
  } else if (szAction == "OnCommand_OBJECTPANEL_EXSTEP") {
    if (const boost::shared_ptr<QvExStep> spStep = QvControllerObjectPanel::Get_spValidSelectedExercise())
      nValue = static_cast<int>(spStep->Get_eExStep());
  } else if (szAction == "OnCommand_OBJECTPANEL_CREATEDSLIDECELL") {
    if (const boost::shared_ptr<QvExCell> spCell = QvControllerObjectPanel::Get_spValidSelectedExStep())
      nValue = static_cast<int>(spCell->Get_eCreatedSlideCell());
  } else {
    return false;
  }
  if (!QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_OBJECT_PANEL)) nValue = -1;
  *peMark = nValue == static_cast<int>(ziEntry) ? QV_POPUPMARK_ON : QV_POPUPMARK_OFF;
  return true;
}

bool QvPopupMenus::Get_bObjectPanelOptionEnabled(const std::string& szAction, bool* pbEnabled) {
  if (szAction != "OnCommand_OBJECTPANEL_OPTION_CHANGENAME" && szAction != "OnCommand_OBJECTPANEL_OPTION_CHANGETEXT" &&
      szAction != "OnCommand_OBJECTPANEL_OPTION_DELETE")
    return false;
  // A staff or staff group in the Notation view, a step or exercise cell in the Exercises; the
  // sections' programs take none of the three.
  const boost::shared_ptr<QvControllerObjectPanel> spPanel = Panel();
  *pbEnabled = spPanel->Get_eObjectPanel() != QV_OBJECTPANEL_SECTIONS && spPanel->Get_spValidSelectedItem();
  return true;
}

std::vector<QvMacMenuEntry> QvPopupMenus::Get_vObjectPanelPrograms() {
  const boost::shared_ptr<QvProgram> spProgram = Panel()->Get_spValidSelectedProgram();
  const qvGMCategory eCategory = spProgram ? QvMusicUtils::Get_eGMCategory_From_GMSound(spProgram->Get_eGMSound(), nullptr)
                                           : static_cast<qvGMCategory>(0);
  std::vector<QvMacMenuEntry> vEntries;
  for (int zi = 0; zi < 8; ++zi) {
    const qvGMSound eSound = QvMusicUtils::Get_eGMSound_In_GMCategory(eCategory, zi);
    // Numbered from 1, as General MIDI numbers its sounds.
    vEntries.push_back({std::to_wstring(static_cast<int>(eSound) + 1) + L": " + QvMusicUtils::Get_wszGMSound(eSound), "OnCommand_OBJECTPANEL_PROGRAM", false});
  }
  return vEntries;
}

bool QvPopupMenus::RunObjectPanelAction(const std::string& szAction, unsigned ziEntry, int* peResult) {
  const boost::shared_ptr<QvControllerObjectPanel> spPanel = Panel();
  const std::pair<const char*, void (QvControllerObjectPanel::*)(unsigned)> kChoices[] = {
      {"OnCommand_OBJECTPANEL_CATEGORY", &QvControllerObjectPanel::OnMenu_CATEGORY},
      {"OnCommand_OBJECTPANEL_PROGRAM", &QvControllerObjectPanel::OnMenu_PROGRAM},
      {"OnCommand_OBJECTPANEL_STAFF", &QvControllerObjectPanel::OnMenu_STAFF},
      {"OnCommand_OBJECTPANEL_EXSTEP", &QvControllerObjectPanel::OnMenu_EXSTEP},
      {"OnCommand_OBJECTPANEL_CREATEDSLIDECELL", &QvControllerObjectPanel::OnMenu_CREATEDSLIDECELL}};
  bool bRan = false;
  for (const auto& choice : kChoices)
    if (szAction == choice.first) {
      (spPanel.get()->*choice.second)(ziEntry);
      bRan = true;
    }
  if (szAction == "OnCommand_OBJECTPANEL_OPTION_DELETE") {
    spPanel->OnMenu_DELETE();
    bRan = true;
  }
  // Rename and Change Text wait for the sheets they open.
  if (!bRan) return false;
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_OBJECT_PANEL);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  *peResult = QV_CMDRESULT_OK;
  return true;
}
