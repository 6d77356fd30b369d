#include "support/QvTestPanels.h"

#include "basics/QvOSDependent.h"

#include <algorithm>

namespace QvTestPanels {

void Clear() { QvOSDependent::Get_spOSDependent()->ClearPanelLog(); }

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
