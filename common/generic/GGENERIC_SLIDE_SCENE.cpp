// The slide's scene side: the camera of its geometry, and the chord degree its next new section
// takes from the default progression.
#include "generic/GGENERIC_SLIDE.h"

#include "generic/GGENERIC_MEDIAENTRY.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"

#include <algorithm>

boost::shared_ptr<QvCamera> QvSlide::Get_spSlideMedia_GEOMETRY_CAMERA() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(1);
  const boost::shared_ptr<QvGeometry> spGeometry =
      spEntry ? boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem()) : nullptr;
  return spGeometry ? spGeometry->Get_spCamera() : nullptr;
}

// A song that grows one section at a time walks the first built-in progression (I, IV, V, V) and
// starts it again after its last degree.
qvDegree QvSlide::Get_eDegreeNext() {
  const unsigned nSections = Get_nItems(QV_SLIDEROOT_SECTION);
  if (nSections == 0) return QV_DEGREE_I;
  qvDegree aeDegrees[QvProgression::kMaxSteps] = {};
  const unsigned nDegrees =
      QvProgression::Get_ziChordProgression(static_cast<qvChordProgression>(0), aeDegrees, nullptr, nullptr);
  if (nDegrees == 0) return QV_DEGREE_I;
  return aeDegrees[nSections % std::min(nDegrees, QvProgression::kMaxSteps)];
}
