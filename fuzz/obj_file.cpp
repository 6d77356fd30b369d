// Wavefront models and their material libraries come from anywhere on the web: any bytes read into a
// scene, or are refused, never crash, read past a vertex list or throw out of the reader, and a
// refused file leaves the scene as it was. The first byte picks the model's name; the bytes after
// the first zero byte, when there is one, are its library "m.mtl".
#include <boost/make_shared.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "QvFuzzScratch.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO_OBJ.h"
#include "geometry/GGEO_GEOMETRY.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder s_folder("obj");
  static const char* const kNames[] = {"Model.obj", "MODEL.OBJ"};
  const std::uint8_t* pEnd = pData + nSize;
  const std::uint8_t* pZero = std::find(pData + 1, pEnd, 0);
  const std::filesystem::path fsFile = s_folder.Write(pData, static_cast<std::size_t>(pZero - pData), kNames);
  {
    std::ofstream out(s_folder.m_fsFolder / "m.mtl", std::ios::binary | std::ios::trunc);
    if (pZero != pEnd) out.write(reinterpret_cast<const char*>(pZero + 1), static_cast<std::streamsize>(pEnd - pZero - 1));
  }
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  const unsigned nScenes = spScene->Get_nItems(QV_GEOROOT_GEOMETRY), nMaterials = spScene->Get_nItems(QV_GEOROOT_MATERIAL);
  const bool bRead = QvUIFileIO_OBJ::Get_spUIFileIO_OBJ()->Read(QvWidePath(fsFile).c_str(), spScene);
  if (!bRead && (spScene->Get_nItems(QV_GEOROOT_GEOMETRY) != nScenes || spScene->Get_nItems(QV_GEOROOT_MATERIAL) != nMaterials))
    std::abort();
  if (bRead && spScene->Get_nItems(QV_GEOROOT_GEOMETRY) != nScenes + 1) std::abort();
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  return 0;
}
