// The help, update and admin commands.
#include "generic/commands/GGENERIC_COMMAND_HELP.h"

#include <map>

#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_PIPELINE_GL.h"

namespace {

// The refreshes by name; QV_UIUPDATE_MEDIAENTRY_PREVIEW has none.
const std::map<std::wstring, qvUIUpdate>& UIUpdates() {
  static const std::map<std::wstring, qvUIUpdate> s_mapUIUpdate = {
      {L"redraw", QV_UIUPDATE_REDRAW},
      {L"inspector", QV_UIUPDATE_INSPECTOR},
      {L"property_fields", QV_UIUPDATE_PROPERTY_FIELDS},
      {L"position_boxes", QV_UIUPDATE_POSITION_BOXES},
      {L"switch_space", QV_UIUPDATE_SWITCH_SPACE},
      {L"reset_displists_all", QV_UIUPDATE_RESET_DISPLISTS_ALL},
      {L"reset_displists_caption", QV_UIUPDATE_RESET_DISPLISTS_CAPTION},
      {L"reset_displists_view", QV_UIUPDATE_RESET_DISPLISTS_VIEW},
      {L"need_reposition", QV_UIUPDATE_NEED_REPOSITION},
      {L"need_reposition_all", QV_UIUPDATE_NEED_REPOSITION_ALL},
      {L"switch_instrument", QV_UIUPDATE_SWITCH_INSTRUMENT},
      {L"connector_cache", QV_UIUPDATE_CONNECTOR_CACHE},
      {L"apptitle", QV_UIUPDATE_APPTITLE},
      {L"geometry_preview", QV_UIUPDATE_GEOMETRY_PREVIEW},
      {L"fbeatbox", QV_UIUPDATE_FBEATBOX},
      {L"edited_movie", QV_UIUPDATE_EDITED_MOVIE},
  };
  return s_mapUIUpdate;
}

// The tools of the administrator's menu by verb, with their tool codes.
const std::map<std::wstring, int>& AdminTools() {
  static const std::map<std::wstring, int> s_mapTools = {
      {L"split_bmp", 7}, {L"bmp_to_xim", 2}, {L"xim_to_xim", 3}, {L"bmp_to_txf", 4}, {L"txf_to_bmp", 4}};
  return s_mapTools;
}

}  // namespace

int QvStlCommandHelp::Execute(const wchar_t* wszParams) {
  if (wszParams && std::wstring(wszParams) == L"about") QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SPLASH);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandUpdate::Get_eUIUpdate(const std::wstring& wszName, qvUIUpdate* peCode) {
  const auto it = UIUpdates().find(wszName);
  if (it == UIUpdates().end()) return false;
  if (peCode) *peCode = it->second;
  return true;
}

int QvStlCommandUpdate::Execute(const wchar_t* wszParams) {
  qvUIUpdate eCode = QV_UIUPDATE_REDRAW;
  if (Get_eUIUpdate(wszParams ? wszParams : L"", &eCode))
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0);
  return QV_CMDRESULT_OK;
}

int QvStlCommandAdmin::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  // The administrator mode is the design mode the function keys switch.
  if (!QvItem::m_systemInfo.m_bDesignMode) return QV_CMDRESULT_WRONGPARAMS;
  const auto it = AdminTools().find(wszVerb);
  if (it == AdminTools().end()) return QV_CMDRESULT_OK;
  // The tool asks for its file in a panel and tells its own failures; the command succeeds either way.
  QvPipelineGL::Test_TempTXF(it->second);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  return QV_CMDRESULT_OK;
}
