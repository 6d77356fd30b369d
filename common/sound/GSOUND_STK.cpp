#include "sound/GSOUND_STK.h"

#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

QvStkUnits* LoadStkUnits() {
  std::string szWhy;
  void* const pLib = QvSharedLibrary::Open(QV_SOUND_STK_MODULE, &szWhy);
  QvStkUnits* (*pfnUnits)() = nullptr;
  if (pLib) QvSharedLibrary::Find(&pLib, 1, &pfnUnits, "qv_StkUnits", QV_SOUND_STK_MODULE, &szWhy);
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
