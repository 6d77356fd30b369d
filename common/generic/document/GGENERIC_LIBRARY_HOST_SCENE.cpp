// What the library answers the 3D scene: the target canvas's layout, the played position and the
// slide show, the slide cells' text size, the layer styles' instrument look.
#include "generic/document/GGENERIC_LIBRARY_HOST.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "sound/GSOUND_IO.h"

#include <boost/make_shared.hpp>

// Serves the 3D scene by passing its questions on to the library's current target slide, canvas or
// project, or to the item the scene hands in. Nothing is assumed to exist: a missing target or an
// item of another type gives a null pointer, a fixed default or the base host's answer. Items
// arrive as plain QvItem pointers and are cast down here. Only the drawing around the cells keeps
// state, in m_spPageGrounds, which the page copy's leave-out answer then reads.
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

float QvLibraryItemHost::Get_fSlideCellTextSize_ForScreen(const boost::shared_ptr<const QvItem>& spCell,
                                                          float fHeight) {
  const boost::shared_ptr<const QvSlideCell> spSlideCell = boost::dynamic_pointer_cast<const QvSlideCell>(spCell);
  // The cast gives null both for a null cell and for an item that is no slide cell, so either one
  // gets the base host's size.
  return spSlideCell ? spSlideCell->Get_fTextSize_ForScreen(fHeight)
                     : QvItemHost::Get_fSlideCellTextSize_ForScreen(spCell, fHeight);
}

qvInstrument QvLibraryItemHost::Get_eSlideInstrument(const boost::shared_ptr<QvSlide>& spSlide) {
  return spSlide ? spSlide->Get_eInstrument() : QV_INSTRUMENT_GUITAR;
}

// ---- The scene's frame drawing ---------------------------------------------------------------------

bool QvLibraryItemHost::Get_bSlideShow() { return QvSoundIO::Get_spSoundIO()->m_bSlideShow; }

bool QvLibraryItemHost::Get_bSlideFrameLayer(const boost::shared_ptr<const QvSlide>& spSlide, int eLayer) {
  // The range test must come before the cast: a layer of -1 would turn into a huge index. No
  // slide, or a layer equal to m_nFrameLayers or above, answers true, the same as a layer that is
  // switched on.
  if (!spSlide || eLayer < 0 || eLayer >= QvSlide::m_nFrameLayers) return true;
  return spSlide->m_abFrameLayers[static_cast<std::size_t>(eLayer)];
}

bool QvLibraryItemHost::Get_bSlideMediaSet(const boost::shared_ptr<const QvSlide>& spSlide, unsigned zi) {
  return spSlide && spSlide->Get_spSlideMediaEntry(static_cast<int>(zi));
}

bool QvLibraryItemHost::Get_bShowSlideNumbers() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  return spProject && spProject->m_bShowSlideNumbers;
}

bool QvLibraryItemHost::Get_bCanvasSecondFrameMesh(const boost::shared_ptr<QvItem>& spCanvas) {
  const boost::shared_ptr<QvSlideCanvas> spPage = boost::dynamic_pointer_cast<QvSlideCanvas>(spCanvas);
  return spPage && spPage->m_bImageVignette;
}

void QvLibraryItemHost::DrawCanvas_GL(const boost::shared_ptr<QvItem>& spCanvas, float x0, float y0, float x1,
                                      float y1) {
  if (const boost::shared_ptr<QvSlideCanvas> spPage = boost::dynamic_pointer_cast<QvSlideCanvas>(spCanvas)) {
    // Both layout steps run before the drawing and take the same rectangle; keep the order and the
    // four values in step when changing one of them.
    spPage->Lay_OutPage(x0, y0, x1, y1);
    spPage->Lay_OutNotationCells(x0, y0, x1, y1);
    spPage->Draw_GL(x0, y0, x1, y1, false);
  }
}

void QvLibraryItemHost::DrawAroundCanvasCells_GL(float x0, float y0, float x1, float y1,
                                                 const std::function<void()>& fnDraw) {
  const boost::shared_ptr<QvSlideCanvas> spPage = QvLibrary::Get_spTargetSlideCanvas();
  if (!spPage) {
    // Without a target canvas the caller's drawing still has to run, here with no page around it
    // and with m_spPageGrounds left as it was.
    fnDraw();
    return;
  }
  // What the frame reads behind the cells is kept from one frame to the next by the host that draws
  // it, and what it finds goes to the cells and the page's next copy once it is drawn.
  if (!m_spPageGrounds) m_spPageGrounds = boost::make_shared<QvPageGrounds>();
  spPage->DrawAroundCells_GL(x0, y0, x1, y1, *m_spPageGrounds, fnDraw);
  m_spPageGrounds->HandOn();
}

QvCopyLeaveOut QvLibraryItemHost::Get_kPageLeaveOut() {
  // The grounds are made by the first DrawAroundCanvasCells_GL that finds a canvas; until then a
  // default-constructed value is returned.
  return m_spPageGrounds ? m_spPageGrounds->Get_kLeaveOut() : QvCopyLeaveOut();
}
