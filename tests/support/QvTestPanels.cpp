#include "support/QvTestPanels.h"

#include "basics/QvOSDependent.h"

#include <algorithm>

namespace QvTestPanels {

void Clear() {
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  QvOSDependent::Get_spOSDependent()->ClearFilePanels();
}

void AnswerFilePanel(const std::wstring& wszPath, int ziFilter) {
  QvOSDependent::Get_spOSDependent()->Push_FilePanelAnswer(wszPath, ziFilter);
}

void CancelFilePanel() { QvOSDependent::Get_spOSDependent()->Push_FilePanelCancel(); }

std::vector<qvFilePanelRequest> FilePanels() { return QvOSDependent::Get_spOSDependent()->Get_vFilePanelLog(); }

std::vector<std::wstring> Messages() {
  std::vector<std::wstring> out;
  for (const qvPanelRecord& r : QvOSDependent::Get_spOSDependent()->Get_vPanelLog()) out.push_back(r.wszMessage);
  return out;
}

bool Shown(const std::wstring& wszMessage) {
  const std::vector<std::wstring> all = Messages();
  return std::find(all.begin(), all.end(), wszMessage) != all.end();
}

}  // namespace QvTestPanels
