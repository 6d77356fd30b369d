// QvConnector: ties a source item to a target item of the same section and says what the target
// takes from it (the pitch, the rhythm or both). The section's connector chains read and write its
// ends, active flag and degree; the timeline draws it as a cable between its ends' ports, coloured
// by the kinds of its ends, and the inspector edits it.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <array>
#include <string>

enum qvSysColor8 : int;

class QvConnector : public QvItem {
public:
  // The drum row a new connector names: Kick Drum.
  static constexpr int kDefaultDrumsTrack = 10;

  // Active, no ends, Pitch, Kick Drum, no degree, no section.
  QvConnector();
  QvConnector(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spTarget, bool bActive);
  QvConnector(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spTarget, qvConnectData eData);
  // The ends, active flag, data and drum row; the degree unassigned, no section.
  QvConnector(const QvConnector& source);
  // The same five; the degree, section and boxes stay.
  QvConnector& operator=(const QvConnector& source);

  // Active, no ends, Pitch, Kick Drum, no section; the degree and boxes stay.
  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spSection) override { m_wpParentSection = spSection; }
  bool Get_bParentSelected() override;
  // With the switch on, stores the flag; a true mark reaches the section.
  void Set_bModified(bool bModified) override;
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
  // The drums row (qvPatternTrack) a rhythm connection names.
  int m_nDrumsTrack = kDefaultDrumsTrack;
  // The ends as a file names them (encoded ids inside the section), until they are linked.
  std::wstring m_wszSource_IO;
  std::wstring m_wszTarget_IO;
  // Links the ends a file named through the parent section; an end that names nothing stays as it
  // was. False without a parent section (the names are kept for a later call).
  bool Resolve_ForIO();

  // ---- Display (GMUSIC_CONNECTOR_DRAW.cpp) ----
  // Whether the target slide shows both ends: a change always, another end when the slide shows
  // its section track. False without a target slide or with an end missing.
  bool Get_bVisibleConnection();
  // The cable's named colour: White when selected, Green from a progression or change to a change,
  // else by the lowest section track and then the highest item type of the ends; DarkGray for an
  // end missing or a kind without a colour.
  qvSysColor8 Get_eSysColorFromTarget();
  using QvItem::Draw_GL;
  // The cable (or its shadow) between the ends' port boxes (box 5); false, nothing drawn, when an
  // end has no box or the connection is not shown.
  virtual bool Draw_GL(float fScale, bool bShadow);
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Draw_Screen_HitBBox() override;
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // The page "Main": the ends, Active, Connect and, for a rhythm connection, the drum row.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

private:
  bool m_bActive;
  boost::weak_ptr<QvItem> m_wpSource;
  boost::weak_ptr<QvItem> m_wpTarget;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
  qvConnectData m_eConnectData;
  qvDegree m_eCachedDegree;
  boost::weak_ptr<QvSection> m_wpParentSection;
};
