// SVG drawings come from every editor there is: any bytes read into a scene of outline curves or
// into a drawing, or are refused, never crash or throw out of the reader, and a refused file leaves
// the scene as it was. The first byte picks the target (even: a scene, odd: a drawing), the rest is
// the file.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <cstdlib>

#include "QvFuzzScratch.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvDrawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder s_folder("svg");
  static const char* const kNames[] = {"Outline.svg", "OUTLINE.SVG"};
  const std::filesystem::path fsFile = s_folder.Write(pData, nSize, kNames);
  const boost::shared_ptr<QvUIFileIO_SVG> spReader = QvUIFileIO_SVG::Get_spUIFileIO_SVG();
  if (pData[0] % 2 == 0) {
    const boost::shared_ptr<QvGeometry> spScene =
        boost::make_shared<QvGeometry>(L"Scratch", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0);
    const bool bRead = spReader->Read(QvWidePath(fsFile), spScene, {});
    if (!bRead && (spScene->Get_nItems(QV_GEOROOT_GEOMETRY) != 0 || spScene->Get_nItems(QV_GEOROOT_CURVE) != 0)) std::abort();
  } else {
    const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
    spDrawing->Init(64, 64, true);
    if (spReader->Read(QvWidePath(fsFile), {}, spDrawing)) spDrawing->UpdateImage();
  }
  return 0;
}
