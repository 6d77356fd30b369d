// The pointer resting over the timeline: the region under it, where the frame lays its bar out,
// hands itself to the timeline's motion, which hides its title until the region timer shows it again.
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_TIMELINE_FRAME.h"

#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GGEO_GL.h"

bool QvSlide::OnHover_TIMELINE(float x, float y) {
  const qvTimelineFrame t = Lay_OutTimeline(m_timelineView);
  for (const qvTimelineLane& lane : t.vLanes)
    for (const qvTimelineLane::Bar& bar : lane.vBars) {
      QvBBox box;
      QvGeoGL::SaveScreenBBox(bar.r[0], bar.r[1], bar.r[2], bar.r[3], &box);
      if (!box.Get_b2DPointInside(x, y)) continue;
      QvUIMotion::Get_spUIMotion()->OnHovering_Region_HIDE(bar.sp);
      return true;
    }
  return false;
}
