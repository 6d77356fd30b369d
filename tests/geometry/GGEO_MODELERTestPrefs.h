// The "UIStates" preferences the modeller reads, answered from a table a test fills; installed for
// the life of the object, the program's default host back afterwards.
#pragma once

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"

class QvModelerPrefs : public QvItemHost {
public:
  int Get_iPreference(const std::wstring& wszKey) override {
    const auto it = m_mapInts.find(wszKey);
    return it != m_mapInts.end() ? it->second : 0;
  }
  bool Get_bPreference(const std::wstring& wszKey) override {
    const auto it = m_mapFlags.find(wszKey);
    return it != m_mapFlags.end() && it->second;
  }
  float Get_fPreference(const std::wstring& wszKey) override {
    const auto it = m_mapFloats.find(wszKey);
    return it != m_mapFloats.end() ? it->second : 0.0f;
  }
  std::map<std::wstring, int> m_mapInts{{L"UIStates.nK", 4}, {L"UIStates.nL", 4}, {L"UIStates.nRESOLUTION_N", 4}};
  std::map<std::wstring, bool> m_mapFlags;
  std::map<std::wstring, float> m_mapFloats;
};

class QvScopedModelerPrefs {
public:
  QvScopedModelerPrefs() : m_spPrefs(new QvModelerPrefs()), m_host(m_spPrefs) {}
  QvModelerPrefs& operator*() { return *m_spPrefs; }
  QvModelerPrefs* operator->() { return m_spPrefs.get(); }

private:
  boost::shared_ptr<QvModelerPrefs> m_spPrefs;
  QvScopedHost<QvItemHost> m_host;
};
