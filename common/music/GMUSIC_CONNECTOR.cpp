// QvConnector, first form: ends, active flag, carried data and cached degree.
#include "music/GMUSIC_CONNECTOR.h"

#include <utility>

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_SECTION.h"

QvConnector::QvConnector()
    : QvItem(QV_ITEMTYPE_CONNECTOR), m_bActive(true), m_eConnectData(QV_CONNECTDATA_BOTH), m_eCachedDegree(QV_DEGREE_UNASSIGNED) {}

QvConnector::QvConnector(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spTarget, bool bActive)
    : QvConnector() {
  m_wpSource = spSource;
  m_wpTarget = spTarget;
  m_bActive = bActive;
}

QvConnector::QvConnector(const QvConnector& source)
    : QvItem(QV_ITEMTYPE_CONNECTOR),
      m_bActive(source.m_bActive),
      m_wpSource(source.m_wpSource),
      m_wpTarget(source.m_wpTarget),
      m_eConnectData(source.m_eConnectData),
      m_eCachedDegree(QV_DEGREE_UNASSIGNED) {
  m_nDrumsTrack = source.m_nDrumsTrack;
}

QvConnector& QvConnector::operator=(const QvConnector& source) {
  if (this == &source) return *this;
  m_bActive = source.m_bActive;
  m_wpSource = source.m_wpSource;
  m_wpTarget = source.m_wpTarget;
  m_eConnectData = source.m_eConnectData;
  m_nDrumsTrack = source.m_nDrumsTrack;
  return *this;
}

bool QvConnector::Resolve_ForIO() {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  if (!spSection) return false;
  for (auto [pwszName, pwpEnd] : {std::pair{&m_wszSource_IO, &m_wpSource}, std::pair{&m_wszTarget_IO, &m_wpTarget}}) {
    if (pwszName->empty()) continue;
    const boost::shared_ptr<QvItem> spEnd = spSection->Get_spEncodedId(*pwszName);
    if (!spEnd) continue;
    *pwpEnd = spEnd;
    Set_bModified(true);
    pwszName->clear();
  }
  return true;
}

boost::shared_ptr<QvItem> QvConnector::Get_spNewCopy() { return NewCopy_As<QvConnector>(); }

bool QvConnector::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvConnector>(spItem); }
