// QvConnector, first form: ends, active flag, carried data and cached degree.
#include "music/GMUSIC_CONNECTOR.h"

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
      m_eCachedDegree(QV_DEGREE_UNASSIGNED) {}

QvConnector& QvConnector::operator=(const QvConnector& source) {
  if (this == &source) return *this;
  m_bActive = source.m_bActive;
  m_wpSource = source.m_wpSource;
  m_wpTarget = source.m_wpTarget;
  m_eConnectData = source.m_eConnectData;
  return *this;
}

boost::shared_ptr<QvItem> QvConnector::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvConnector(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvConnector::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvConnector>(spItem);
  return true;
}
