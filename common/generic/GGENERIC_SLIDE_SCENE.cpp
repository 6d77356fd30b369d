// The slide's scene side: the camera of its geometry, the instrument settings it shares with its
// instrument geometry and its notation's tablature, and the chord degree its next new section
// takes from the default progression.
#include "generic/GGENERIC_SLIDE.h"

#include "generic/GGENERIC_MEDIAENTRY.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"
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

void QvSlide::Slide_To_GeoInstrument(boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spGeometry) spGeometry = Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  if (!spGeometry) return;
  spGeometry->Set_eInstrument(m_eSlideInstrument);
  spGeometry->Set_ziInstrModel(m_ziSlideInstrModel);
}

void QvSlide::GeoInstrument_To_Slide(boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spGeometry) return;
  if (spGeometry->Get_eInstrument() == m_eSlideInstrument && spGeometry->Get_ziInstrModel() == m_ziSlideInstrModel)
    return;
  m_eSlideInstrument = spGeometry->Get_eInstrument();
  m_ziSlideInstrModel = spGeometry->Get_ziInstrModel();
  Set_bModified(true);
}

void QvSlide::Sync_eStaffTabs_With_ActiveInstrument() {
  qvStaff eTab;
  if (m_eSlideInstrument == QV_INSTRUMENT_GUITAR)
    eTab = QV_STAFF_6_STRING_GUITAR_TAB;
  else if (m_eSlideInstrument == QV_INSTRUMENT_BASS)
    eTab = QV_STAFF_4_STRING_BASS_TAB;
  else
    return;
  const boost::shared_ptr<QvNotation> spNotation = Get_spSlideMedia_NOTATION();
  if (!spNotation) return;
  for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi);
    if (spStaff && spStaff->Get_eStaff() >= QV_STAFF_4_STRING_BASS_TAB) spStaff->Set_eStaff(eTab);
  }
}
