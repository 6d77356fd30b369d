// QvConnector: construction, copying, the file's ends and the modified mark.
#include "music/GMUSIC_CONNECTOR.h"

#include <utility>

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_SECTION.h"

QvConnector::QvConnector()
    : QvItem(QV_ITEMTYPE_CONNECTOR), m_bActive(true), m_eConnectData(QV_CONNECTDATA_PITCH), m_eCachedDegree(QV_DEGREE_UNASSIGNED) {}

// The default constructor runs first and sets every field, so this body only overrides the ends
// and the data; the connector stays active.
QvConnector::QvConnector(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spTarget, qvConnectData eData)
    : QvConnector() {
  m_wpSource = spSource;
  m_wpTarget = spTarget;
  m_eConnectData = eData;
}

void QvConnector::Reset() {
  m_bActive = true;
  m_wpSource.reset();
  m_wpTarget.reset();
  m_eConnectData = QV_CONNECTDATA_PITCH;
  m_nDrumsTrack = kDefaultDrumsTrack;
  m_wpParentSection.reset();
}

bool QvConnector::Get_bParentSelected() {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  if (!spSection) return false;
  // The section is asked for its own flag and then for its parents', so a selection higher up the
  // chain counts as well.
  return spSection->m_bSelected || spSection->Get_bParentSelected();
}

void QvConnector::Set_bModified(bool bModified) {
  // With the switch off nothing is stored and the section is not told either.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

QvConnector::QvConnector(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spTarget, bool bActive)
    : QvConnector() {
  m_wpSource = spSource;
  m_wpTarget = spTarget;
  m_bActive = bActive;
}

// The base is built afresh from the item type, not copied from the source, so whatever QvItem
// itself holds starts at its defaults. End names still waiting to be linked are not taken over.
QvConnector::QvConnector(const QvConnector& source)
    : QvItem(QV_ITEMTYPE_CONNECTOR),
      m_bActive(source.m_bActive),
      m_wpSource(source.m_wpSource),
      m_wpTarget(source.m_wpTarget),
      m_eConnectData(source.m_eConnectData),
      m_eCachedDegree(QV_DEGREE_UNASSIGNED) {
  m_nDrumsTrack = source.m_nDrumsTrack;
}

// Plain field copies: Set_bModified is not called, so a caller that wants the change marked must
// do so itself.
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
  // Each pair holds the name and the weak end it fills, so both ends run through the same steps
  // independently. If the source is found and the target is not, the source is linked and its name
  // cleared, the target keeps its name for another call, and the result is still true.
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
