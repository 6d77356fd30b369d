// A scoped environment variable for tests: set (or unset, for a null value) for the life of the
// guard, its former value put back after.
#pragma once

#include <cstdlib>
#include <string>

class QvScopeEnv {
public:
  QvScopeEnv(const char* szName, const char* szValue) : m_szName(szName) {
    if (const char* szOld = std::getenv(szName)) m_szOld = szOld, m_bHadOld = true;
    if (szValue)
      setenv(szName, szValue, 1);
    else
      unsetenv(szName);
  }
  ~QvScopeEnv() {
    if (m_bHadOld)
      setenv(m_szName.c_str(), m_szOld.c_str(), 1);
    else
      unsetenv(m_szName.c_str());
  }
  QvScopeEnv(const QvScopeEnv&) = delete;
  QvScopeEnv& operator=(const QvScopeEnv&) = delete;

private:
  std::string m_szName, m_szOld;
  bool m_bHadOld = false;
};
