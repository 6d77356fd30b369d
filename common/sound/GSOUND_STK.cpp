/*
 * Opens the sound module found by path, asks its one entry point for the units, and shares that
 * answer with every caller of Get().
 */
#include "sound/GSOUND_STK.h"

#include "basics/QvExeLocation.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

// The module at that path, and its one entry point.
struct QvStkModule final : QvSharedLibrary {
  explicit QvStkModule(const char* szModule)
      : QvSharedLibrary(szModule, {szModule}, L"STK's sound units are missing: ") {}
  Required<QvStkUnits* (*)()> qv_StkUnits{this, "qv_StkUnits"};
};

}  // namespace

std::optional<QvStkUnits*> QvStkUnits::m_opUnitsInstead;

QvStkUnits* QvStkUnits::Open(const char* szModule) {
  QvStkModule module(szModule);
  module.Open();
  if (!module.Get_bOpen()) return nullptr;
  QvStkUnits* const pUnits = module.qv_StkUnits();
  // Reached only when the module opened but its entry point returned null; a failed opening has
  // already returned above.
  if (!pUnits) QvSystemLog::Error(L"STK's sound units are missing: " + QvUtf8::Decode(szModule) + L" gives none");
  return pUnits;
}

QvStkUnits* QvStkUnits::Get() {
  if (m_opUnitsInstead) return *m_opUnitsInstead;
  // Initialised once, even when threads call together. A null is kept too, so a failed opening is
  // not tried again and a later change of path has no effect.
  static QvStkUnits* const s_pUnits = Open(Get_szModulePath().c_str());
  return s_pUnits;
}

std::string QvStkUnits::Get_szModulePath() {
  return QvFindShipped("QUIRABELLE_STK_MODULE", QV_SOUND_STK_MODULE_INSTALLED, QV_SOUND_STK_MODULE);
}
