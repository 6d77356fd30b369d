// What the library answers the 3D frame about the slide's page: the drag handles that the frame's
// mouse reaches first, and the canvas's movie resolution that a scene preview switches.
#include "generic/document/GGENERIC_LIBRARY_HOST.h"

#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"

bool QvLibraryItemHost::OnHitBBox_CanvasDragHandles(float x, float y, qvMouseAction eAction) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  return spCanvas && spCanvas->OnHitBBox_DRAGHANDLES(x, y, eAction);
}

boost::shared_ptr<QvSlideCanvas> QvLibraryItemHost::Get_spSlideCanvas(const boost::shared_ptr<QvSlide>& spSlide) {
  return spSlide ? spSlide->Get_spSlideCanvas(0) : nullptr;
}

qvMovieResolution QvLibraryItemHost::Get_eCanvasMovieResolution(const boost::shared_ptr<QvSlideCanvas>& spCanvas) {
  return spCanvas ? spCanvas->Get_eMovieResolution() : QV_MOVIERESOLUTION_SD_PAL_DV;
}

bool QvLibraryItemHost::Set_eCanvasMovieResolution(const boost::shared_ptr<QvSlideCanvas>& spCanvas,
                                                   qvMovieResolution eResolution) {
  if (!spCanvas) return false;
  if (spCanvas->m_eMovieResolution == eResolution) return true;
  spCanvas->m_eMovieResolution = eResolution;
  spCanvas->Set_bModified(true);
  return true;
}
