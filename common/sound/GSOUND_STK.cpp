#include "sound/GSOUND_STK.h"

#include "basics/QvExeLocation.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

QvStkUnits* LoadStkUnits() {
  std::string szWhy;
  const std::string szModule = QvStkUnits::Get_szModulePath();
  void* const pLib = QvSharedLibrary::Open(szModule.c_str(), &szWhy);
  QvStkUnits* (*pfnUnits)() = nullptr;
  if (pLib) QvSharedLibrary::Find(&pLib, 1, &pfnUnits, "qv_StkUnits", szModule.c_str(), &szWhy);
  if (!pfnUnits) {
    QvSystemLog::Error(L"STK's sound units are missing: " + QvUtf8::Decode(szWhy));
    return nullptr;
  }
  return pfnUnits();
}

}  // namespace

QvStkUnits* QvStkUnits::Get() {
  static QvStkUnits* const s_pUnits = LoadStkUnits();
  return s_pUnits;
}

std::string QvStkUnits::Get_szModulePath() {
  return QvFindShipped("QUIRABELLE_STK_MODULE", QV_SOUND_STK_MODULE_INSTALLED, QV_SOUND_STK_MODULE);
}
