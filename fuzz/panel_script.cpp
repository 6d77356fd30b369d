// The panel script of the front-end tests (QUIRABELLE_PANEL_SCRIPT) is a text file of answers,
// one a line: any bytes are read as answers, and every kind of panel takes them (a question, a
// file panel, a popup menu, the three sheets, a sheet that refuses an answer or two) without
// crashing, then cancels once the script runs out. The platform writes each request to standard
// error, as scripted runs do: fuzz.sh closes it for this target.
#include <unistd.h>

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QvOSPlatformQt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  static const std::filesystem::path fsScript =
      std::filesystem::temp_directory_path() / ("qv-fuzz-panel-script-" + std::to_string(::getpid()));
  {
    std::ofstream out(fsScript, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  ::setenv("QUIRABELLE_PANEL_SCRIPT", fsScript.c_str(), 1);
  QvOSPlatformQt platform(nullptr, nullptr, QString::fromStdString((fsScript.string() + ".ini")));
  platform.ShowPanelYesNo(L"Save changes?", L"The lesson has changed.", 2, true);
  qvFilePanelRequest request;
  request.wszTitle = L"Open Project";
  qvFilePanelAnswer answer;
  platform.ShowPanelFileName(request, &answer);
  qvPopupMenuRequest menu;
  menu.wszTitle = L"Menu";
  menu.vwszEntries = {L"One", L"", L"Two"};
  platform.ShowPopupMenu(menu);
  int nRefusals = 0;
  for (const qvOSSheet eSheet : {QV_OSSHEET_CHANGENAME, QV_OSSHEET_CHANGETEXT, QV_OSSHEET_CHANGEMETA}) {
    qvOSSheetRequest sheet;
    sheet.eSheet = eSheet;
    sheet.vwszTexts = {L"Name", L"Artist", L"Album"};
    // Refuses its first two answers, as a sheet does that takes no empty name.
    platform.BeginSheet(sheet, [&nRefusals](bool bConfirmed, const std::vector<std::wstring>& vwszTexts) {
      return !bConfirmed || vwszTexts.empty() || ++nRefusals > 2;
    });
  }
  std::error_code ec;
  std::filesystem::remove(fsScript, ec);
  return 0;
}
