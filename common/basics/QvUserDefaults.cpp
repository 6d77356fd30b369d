// The user-defaults door and the store of the process.
#include "basics/QvUserDefaults.h"

#include <boost/make_shared.hpp>

namespace {
boost::shared_ptr<QvUserDefaults>& Installed() {
  // Built on the first call, so it is ready however early that comes; the reference returned lets
  // Set_spUserDefaults swap the pointer itself.
  static boost::shared_ptr<QvUserDefaults> s_spStore = boost::make_shared<QvUserDefaultsMemory>();
  return s_spStore;
}
}  // namespace

void QvUserDefaults::RegisterDefaults(const std::map<std::wstring, std::wstring>& mapDefaults) {
  for (const auto& entry : mapDefaults) m_mapDefaults[entry.first] = entry.second;
}

bool QvUserDefaults::Get_wszValue(const std::wstring& wszKey, std::wstring* pwszValue) {
  if (Get_wszStored(wszKey, pwszValue)) return true;
  const auto it = m_mapDefaults.find(wszKey);
  if (it == m_mapDefaults.end()) return false;
  *pwszValue = it->second;
  return true;
}

boost::shared_ptr<QvUserDefaults> QvUserDefaults::Get_spUserDefaults() { return Installed(); }

void QvUserDefaults::Set_spUserDefaults(const boost::shared_ptr<QvUserDefaults>& spStore) {
  // Defaults registered on the previous store do not carry over, and callers still holding its
  // pointer keep using it.
  Installed() = spStore ? spStore : boost::make_shared<QvUserDefaultsMemory>();
}

bool QvUserDefaultsMemory::Get_wszStored(const std::wstring& wszKey, std::wstring* pwszValue) {
  // A find, not operator[], which would add an empty value for a missing key and so hide its
  // registered default from then on.
  const auto it = m_mapValues.find(wszKey);
  if (it == m_mapValues.end()) return false;
  *pwszValue = it->second;
  return true;
}
