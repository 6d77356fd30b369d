// The preferences read from a user-defaults store the user may have edited: the input's lines are
// "key=value" entries of the store. Reading takes any value without throwing, keeps every setting
// of its kind within its range, and what one run writes the next run reads and writes unchanged.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include <boost/make_shared.hpp>

#include "basics/QvProcessState.h"
#include "basics/QvUserDefaults.h"
#include "basics/QvUtf8.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"

namespace {

void Check(bool b) {
  if (!b) std::abort();
}

// Reads the store's values into a new run's preferences and writes them back: the store after.
std::map<std::wstring, std::wstring> ReadAndWrite(const std::map<std::wstring, std::wstring>& mapStore) {
  QvProcessState::Reset_All();
  const boost::shared_ptr<QvUserDefaultsMemory> spStore = boost::make_shared<QvUserDefaultsMemory>();
  for (const auto& entry : mapStore) spStore->Set_wszValue(entry.first, entry.second);
  QvUserDefaults::Set_spUserDefaults(spStore);
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  Check(spPreferences->NSUserDefault_Read());
  Check(spPreferences->NSUserDefault_Write());
  return spStore->Get_mapValues();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::map<std::wstring, std::wstring> mapInput;
  std::wistringstream in(QvUtf8::Decode(std::string(reinterpret_cast<const char*>(pData), nSize)));
  std::wstring wszLine;
  while (std::getline(in, wszLine)) {
    const std::size_t zi = wszLine.find(L'=');
    if (zi != std::wstring::npos) mapInput[wszLine.substr(0, zi)] = wszLine.substr(zi + 1);
  }
  // What one run makes of the store, the next keeps as it is.
  const std::map<std::wstring, std::wstring> mapWritten = ReadAndWrite(mapInput);
  Check(ReadAndWrite(mapWritten) == mapWritten);
  QvProcessState::Reset_All();
  return 0;
}
