// The movie item: construction and copying.
#include "images/QvMovie.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>
#include <cmath>
#include <cwchar>

QvMovie::QvMovie(qvWorkMovie eWorkMovie) : QvImageStl(QV_ITEMTYPE_MOVIE), m_eWorkMovie(eWorkMovie) {
  wchar_t wszNumber[16];
  std::swprintf(wszNumber, 16, L"%02i", QvItem::m_nNameCount[QV_ITEMTYPE_MOVIE]);
  m_wfsPath = Get_wfsFromText(std::wstring(L"Movie") + wszNumber);
  // The target movie, not the item open for editing (the slide's edited movie and an export's
  // rendering are made behind the user's back; see QvImageStl's constructors).
  const QvScopeEditableTarget keep;
  Set_bTarget(true);
}

QvMovie::QvMovie(const QvMovie& source)
    : QvImageStl(QV_ITEMTYPE_MOVIE, source),
      m_eWorkMovie(source.m_eWorkMovie),
      m_fDurationSeconds(source.m_fDurationSeconds),
      m_fTrackedVolume(source.m_fTrackedVolume) {
  const QvScopeEditableTarget keep;
  Set_bTarget(true);
}

QvMovie& QvMovie::operator=(const QvMovie& source) {
  if (this == &source) return *this;
  QvImageStl::operator=(source);
  m_eWorkMovie = source.m_eWorkMovie;
  m_fDurationSeconds = source.m_fDurationSeconds;
  m_fTrackedVolume = source.m_fTrackedVolume;
  return *this;
}

QvMovie::~QvMovie() {
  // The platform movie goes before the item stops being the current one, as the services expect.
  m_spPlatformMovie.reset();
  Set_bTarget(false);
  m_spAudio.reset();
}

double QvMovie::Get_fDuration(qvRulerUnit eUnit, double fTempo) {
  const double fMSecs = m_fDurationSeconds * 1000.0;
  switch (eUnit) {
    case QV_RULERUNIT_MSECS: return fMSecs;
    case QV_RULERUNIT_BEATS: return fTempo > 0.0 && std::isfinite(fTempo) ? fMSecs * fTempo / 60000.0 : 0.0;
    default: return 0.0;
  }
}

bool QvMovie::WriteImage(const wchar_t* /*wszFileName*/, qvImage eImage, float /*fQuality*/) {
  return eImage == static_cast<qvImage>(kImageMovie);
}

bool QvMovie::UpdateDownSampleBuffer() { return m_spAudio ? m_spAudio->UpdateDownSampleBuffer() : true; }

bool QvMovie::Draw_GL_DownSamples(boost::shared_ptr<QvRegion> spRegion, float x0, float y0, float x1, float y1, float f0,
                                  float f1, double* rgba) {
  return m_spAudio ? m_spAudio->Draw_GL_DownSamples(spRegion, x0, y0, x1, y1, f0, f1, rgba) : true;
}

boost::shared_ptr<QvItem> QvMovie::Get_spNewCopy() { return NewCopy_As<QvMovie>(); }

bool QvMovie::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMovie>(spItem); }
