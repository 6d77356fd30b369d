// A 2D instrument cell's content: the on-screen instrument controller draws a flat keyboard over
// the cell's octaves, or a fretboard over its frets, in the middle of the box. The controller is
// shared with the program's own instrument, so it is switched to the cell's instrument only for
// the drawing and back to the one it showed.
#include "generic/slide/GGENERIC_SLIDE.h"

#include <cassert>

#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

namespace {

// Shows another instrument for the scope's life.
class qvScopeInstrument {
public:
  qvScopeInstrument(QvControllerInstrument& controller, qvInstrument eInstrument)
      : m_controller(controller), m_eShown(controller.Get_eInstrument()) {
    m_controller.Set_eInstrument(eInstrument, true);
  }
  ~qvScopeInstrument() { m_controller.Set_eInstrument(m_eShown, true); }
  qvScopeInstrument(const qvScopeInstrument&) = delete;
  qvScopeInstrument& operator=(const qvScopeInstrument&) = delete;

private:
  QvControllerInstrument& m_controller;
  const qvInstrument m_eShown;
};

}  // namespace

bool QvSlide::DrawSlideCell_GL_2DINSTR(float x0, float y0, float x1, float y1, double* pcFill, double* pcStroke,
                                       float fOpacity, boost::shared_ptr<QvNotation>, float fFactor, float fScale,
                                       boost::shared_ptr<QvSlideCell> spCell) {
  assert(spCell && "a 2D instrument is drawn for its cell");
  if (!spCell) return true;
  QvSlideCell& cell = *spCell;
  const float m = cell.Get_fSize_2DINSTR(QV_AXIS_X, fScale), h = cell.Get_fSize_2DINSTR(QV_AXIS_Y, fScale);
  const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  assert(spController && "the instrument controller is made on first use");
  const qvScopeInstrument shown(*spController, cell.Get_eInstrument());
  spController->Draw_GL_Instrument(cell.Get_eInstrument(), cx - m / 2.0f, cy - h / 2.0f, cx + m / 2.0f, cy + h / 2.0f,
                                   pcFill, pcStroke, fOpacity, fFactor, fScale, spCell, cell.m_iInstrDesign != 0,
                                   static_cast<unsigned>(cell.m_iInstrSource), cell.m_eOctaveStart,
                                   cell.m_nOctaveLength, cell.m_iFretStart, cell.m_nFretLength);
  return true;
}
