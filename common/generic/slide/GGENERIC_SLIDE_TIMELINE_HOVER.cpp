// The pointer resting over the timeline: the region under it hands itself to the timeline's motion,
// which hides its title until the region timer shows it again.
#include "generic/slide/GGENERIC_SLIDE.h"

#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"

bool QvSlide::OnHover_TIMELINE(float x, float y) {
  for (unsigned zi = 0; zi < Get_nItems(QV_SLIDEROOT_TRACK); ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = Get_spTrack(static_cast<int>(zi));
    if (!spTrack) continue;
    for (unsigned k = 0; k < spTrack->Get_nItems(0); ++k) {
      const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(static_cast<int>(k));
      const QvBBox* pBox = spRegion ? spRegion->Get_pbbox(QV_ITEMBBOX_HANDLE) : nullptr;
      if (!pBox || !pBox->Get_b2DPointInside(x, y)) continue;
      QvUIMotion::Get_spUIMotion()->OnHovering_Region_HIDE(spRegion);
      return true;
    }
  }
  return false;
}
