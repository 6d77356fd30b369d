// What the library answers the 3D scene: the target canvas's layout, the played position and the
// slide show, the layer styles' instrument look.
#include "generic/GGENERIC_LIBRARY_HOST.h"

#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_SLIDE.h"
#include "generic/GGENERIC_SLIDE_CANVAS.h"

void QvLibraryItemHost::UpdateLayoutBBoxes_TargetCanvas() {
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas())
    spCanvas->UpdateLayoutBBoxes(true);
}

boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spIdOwner_TargetSlide(const QvId& id, std::wstring* pwszPath) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide ? spSlide->Get_spIdOwner(id, pwszPath) : nullptr;
}

boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spEncodedId_TargetSlide(const std::wstring& wszPath) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide ? spSlide->Get_spEncodedId(wszPath) : nullptr;
}

qvInstrument QvLibraryItemHost::Get_eSlideInstrument(const boost::shared_ptr<QvSlide>& spSlide) {
  return spSlide ? spSlide->Get_eInstrument() : QV_INSTRUMENT_GUITAR;
}
