// The main-menu items that decide from the model what they do: paste into a focused sheet or
// the document, the notation cell of the target instrument, the movie export only when a movie
// can be made, the camera's focus preset line, the slide's open state flipped in place, the web
// pages, the test project and the interface-state panels.
#include "glui/BGLUI_MAINMENU.h"

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND_LAYERSTYLE.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "glui/BGLUI_FLOATINGBOX.h"

#include <cstring>

namespace {

bool Is(const qvMainMenuRow& row, const char* szAction) { return std::strcmp(row.szAction, szAction) == 0; }

// The rows of the nine interface-state panels, in panel order.
const char* const s_aszUIStates[] = {
    "OnCommand_HELP_UISTATE_TARGETS",     "OnCommand_HELP_UISTATE_PROJECT",      "OnCommand_HELP_UISTATE_INSTRLOOK",
    "OnCommand_HELP_UISTATE_MEDIAENTRIES", "OnCommand_HELP_UISTATE_SLIDECELLS",  "OnCommand_HELP_UISTATE_SLIDEROOT",
    "OnCommand_HELP_UISTATE_TEXMATERIALS", "OnCommand_HELP_UISTATE_SHAREDGLUNITS", "OnCommand_HELP_UISTATE_BARENTRIES",
};

int UIStatePanel(const qvMainMenuRow& row) {
  for (int e = 0; e < static_cast<int>(sizeof(s_aszUIStates) / sizeof(s_aszUIStates[0])); ++e)
    if (Is(row, s_aszUIStates[e])) return e;
  return -1;
}

// A paste goes to the sheet whose field has the keyboard focus, else to the document.
int Paste(QvMainMenuTarget& target) {
  const bool bName = QvOSPanels::OSPanel_ChangeName_Get_bInFocus();
  if (bName || QvOSPanels::OSPanel_ChangeText_Get_bInFocus()) {
    std::wstring wszText;
    if (!QvOSDependent::OSClipBoard_Get_bAvailable_Text() || !QvOSDependent::OSClipBoard_Get_pText(&wszText))
      return QV_CMDRESULT_NONAPPLICABLE;
    if (bName)
      QvOSPanels::OSPanel_ChangeName_Set_wszText(wszText);
    else
      QvOSPanels::OSPanel_ChangeText_Set_wszText(wszText);
    return QV_CMDRESULT_OK;
  }
  return target.Execute(L"paste", L"");
}

int NotationCell(QvMainMenuTarget& target) {
  return target.Execute(L"create", std::wstring(L"moviecell,") +
                                       QvSlideCellKind::Get_wszCreateName(QV_CREATEDSLIDECELL_NOTATION,
                                                                          QvLibrary::Get_eTargetInstrument()));
}

// The camera's pose as one focus-preset line on the clipboard: the last preset of the keyboard's
// list (11) or of the stringed instruments' (16), the two previews.
int FocusLine() {
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spGeometry) return QV_CMDRESULT_NONAPPLICABLE;
  const qvInstrument eInstrument = QvLibrary::Get_eTargetInstrument();
  // The line needs the slide's canvas (its resolution and grid): without one nothing is copied,
  // and the item says it did not apply.
  std::wstring wszLine;
  if (!spGeometry->Get_spCamera()->Get_bPrintOutFocusText(eInstrument, eInstrument == QV_INSTRUMENT_KEYBOARD ? 11u : 16u,
                                                          &wszLine))
    return QV_CMDRESULT_NONAPPLICABLE;
  return QvOSDependent::OSClipBoard_Set_pText(wszLine.c_str()) ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED;
}

// The View menu's open state: the slide's media revealed or hidden in place, no command. The
// flip itself marks nothing (tracking is off so that the refresh marks nothing either); the
// project is then marked modified, so that the state is saved.
int ToggleSlideOpen() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  boost::shared_ptr<QvMediaEntry> spEntry;
  {
    const QvScopeNoModifiedFlag noModified;
    spEntry = spSlide->Get_spAssociatedMediaEntry();
    if (spEntry) spEntry->m_bSlideOpen = !spEntry->m_bSlideOpen;
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDES);
    QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  }
  if (!spEntry) return QV_CMDRESULT_NONAPPLICABLE;
  spEntry->Set_bParentProjectModified(true);
  return QV_CMDRESULT_OK;
}

int WebPage(qvSystemURL eURL) {
  const std::wstring wszUrl = QvGenericUtils::Get_wszSystemURL(eURL);
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  if (wszUrl.empty()) {
    spOS->Get_bOSPanelError(L"No web address is set for this page.");
    return QV_CMDRESULT_FAILED;
  }
  return spOS->OSWeb_OpenWebPage(wszUrl) ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED;
}

}  // namespace

int QvMainMenuTarget::Act(const qvMainMenuRow& row) {
  if (Is(row, "OnCommand_EDIT_PASTE")) return Paste(*this);
  if (Is(row, "OnCommand_CREATE_EDIT_CELL_NOTATION")) return NotationCell(*this);
  if (Is(row, "OnCommand_FILE_EXPORT_MOVIE"))
    return QvControllerMovie::Get_bMovieRenderingPossible() ? Execute(L"exportmovie", L"movie") : QV_CMDRESULT_NONAPPLICABLE;
  if (Is(row, "OnCommand_FILE_EXPORT_INSTRFOCUS")) return FocusLine();
  if (Is(row, "OnCommand_VIEW_TOGGLE_SLIDEOPEN")) return ToggleSlideOpen();
  if (Is(row, "OnCommand_HELP_MANUAL")) return WebPage(QV_SYSTEMURL_USER_GUIDE);
  if (Is(row, "OnCommand_HELP_ONLINEVIDEOS")) return WebPage(QV_SYSTEMURL_VIDEOS);
  if (Is(row, "OnCommand_EDIT_LAYERSTYLE_COPY")) {
    QvStlCommandLayerStyle::Set_spItem_COPIED(QvLibrary::Get_spSelectedItem());
    return QV_CMDRESULT_OK;
  }
  if (Is(row, "OnCommand_HELP_LAUNCHTESTSCRIPT")) return QvUIFileIO::CreateTestProject() ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED;
  const int eUIState = UIStatePanel(row);
  if (eUIState >= 0) {
    QvFloatingBox::Get_wszUIStatePanel(eUIState, true, 1);
    return QV_CMDRESULT_OK;
  }
  return QV_CMDRESULT_NONAPPLICABLE;
}

bool QvMainMenu::Get_bActionPresent(const qvMainMenuRow& row) {
  // The layer-style copy hands its item to the layer-style command.
  if (Is(row, "OnCommand_EDIT_LAYERSTYLE_COPY")) return QvStlCommand::Get_bMadeCommand(L"layerstyle");
  return !row.wszGroup || QvStlCommand::Get_bMadeCommand(row.wszGroup);
}
