// QvConnector: ties a source item to a target item of the same section and says what the target
// takes from it. This first form holds what the section's connector chains read and write: the
// active flag, the two ends, what is carried and the degree cached for the target.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <string>

class QvConnector : public QvItem {
public:
  QvConnector();
  QvConnector(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spTarget, bool bActive);
  QvConnector(const QvConnector& source);
  QvConnector& operator=(const QvConnector& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spSection) override { m_wpParentSection = spSection; }
  qvDegree Get_eDegree() override { return m_eCachedDegree; }
  qvDegree Get_eCachedDegree() override { return m_eCachedDegree; }
  void Set_eCachedDegree(qvDegree eDegree) { m_eCachedDegree = eDegree; }

  bool Get_bActive() const { return m_bActive; }
  void Set_bActive(bool bActive) { m_bActive = bActive; }
  // The ends belong to the section's lists; the connector only points at them, and the items
  // point back at their incoming connector, so the connector holds them weakly.
  boost::shared_ptr<QvItem> Get_spSource() const { return m_wpSource.lock(); }
  boost::shared_ptr<QvItem> Get_spTarget() const { return m_wpTarget.lock(); }
  void Set_spSource(boost::shared_ptr<QvItem> spItem) { m_wpSource = spItem; }
  void Set_spTarget(boost::shared_ptr<QvItem> spItem) { m_wpTarget = spItem; }
  qvConnectData Get_eConnectData() const { return m_eConnectData; }
  void Set_eConnectData(qvConnectData eData) { m_eConnectData = eData; }
  // The drums track the connector carries.
  int m_nDrumsTrack = 0;
  // The ends as a file names them (encoded ids inside the section), until they are linked.
  std::wstring m_wszSource_IO;
  std::wstring m_wszTarget_IO;
  // Links the ends a file named through the parent section; an end that names nothing stays as it
  // was. False without a parent section (the names are kept for a later call).
  bool Resolve_ForIO();

private:
  bool m_bActive;
  boost::weak_ptr<QvItem> m_wpSource;
  boost::weak_ptr<QvItem> m_wpTarget;
  qvConnectData m_eConnectData;
  qvDegree m_eCachedDegree;
  boost::weak_ptr<QvSection> m_wpParentSection;
};
