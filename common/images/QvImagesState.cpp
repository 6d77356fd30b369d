#include "images/QvImagesState.h"

#include "basics/QvProcessState.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/QvSegment.h"
#include "images/QvColorProfile.h"
#include "images/QvDrawing.h"
#include "images/QvMediaSampleMovie.h"
#include "images/QvOSDrawing.h"
#include "images/QvUniDrawer.h"

void QvImagesState::Reset_ProcessState() {
  QvProcessState::Restore_StartValue<QvUniDrawer::s_segment>();
  QvProcessState::Restore_StartValue<QvUniDrawer::s_BBoxRatingStars>();
  QvDrawingSvgFormat::Set_spFormat({});
  QvOSDrawing::Reset_ProcessState();
  QvMediaSampleEncoder::Set_spEncoder({});
  QvDisplayProfileSource::Set_spSource({});
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_images =
    QvProcessState::Register(QV_PROCESSLAYER_IMAGES, &QvImagesState::Reset_ProcessState);
