// The help, update and admin commands.
#include "generic/commands/GGENERIC_COMMAND_HELP.h"

#include <map>

#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_PIPELINE_GL.h"

namespace {

constexpr int kBoxSplash = 12;

// The refreshes by name; code 14 has none.
const std::map<std::wstring, int>& UIUpdates() {
  static const std::map<std::wstring, int> s_mapUIUpdate = {
      {L"redraw", 0},
      {L"inspector", 1},
      {L"property_fields", 2},
      {L"position_boxes", 3},
      {L"switch_space", 4},
      {L"reset_displists_all", 5},
      {L"reset_displists_caption", 6},
      {L"reset_displists_view", 7},
      {L"need_reposition", 8},
      {L"need_reposition_all", 9},
      {L"switch_instrument", 10},
      {L"connector_cache", 11},
      {L"apptitle", 12},
      {L"geometry_preview", 13},
      {L"fbeatbox", 15},
      {L"edited_movie", 16},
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
  if (wszParams && std::wstring(wszParams) == L"about") QvFloatingBoxStatics::PopFloatingBox(kBoxSplash);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandUpdate::Get_eUIUpdate(const std::wstring& wszName, int* peCode) {
  const auto it = UIUpdates().find(wszName);
  if (it == UIUpdates().end()) return false;
  if (peCode) *peCode = it->second;
  return true;
}

int QvStlCommandUpdate::Execute(const wchar_t* wszParams) {
  int eCode = 0;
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
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(0, 0);
  return QV_CMDRESULT_OK;
}
