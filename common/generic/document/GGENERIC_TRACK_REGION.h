// QvRegion: one played span of a track's media placed on the slide's time line. Its span is a pair
// of fractions of the media's length; its place is its beat box, in beats of the slide. The
// timeline trims, splits and merges regions through the edits below.
#pragma once

#include <array>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvTrack;

constexpr int QV_REGION_DRAGHANDLES = 9;

class QvRegion : public QvItem {
public:
  // A new region becomes the target region.
  QvRegion();
  explicit QvRegion(const wchar_t* wszName);
  // The name, span and beat values; the parent is not taken over.
  QvRegion(const QvRegion& source);
  QvRegion& operator=(const QvRegion& source);

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Name, span and parents --------------------------------------------------------------------
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  std::wstring Get_wszNodeName() override { return Get_wszName(); }
  double Get_ftmin() override { return m_ftmin; }
  // Clamped to 0 to 1; nothing keeps the start below the end.
  void Set_ftmin(double f) override;
  double Get_ftmax() override { return m_ftmax; }
  void Set_ftmax(double f) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvTrack> Get_spParentTrack();
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntry();
  // The tempo of the track's slide; QV_BPM_DEFAULT without one.
  unsigned Get_nBpm();
  void Set_bModified(bool bModified) override;
  // The flags live in the track.
  void Set_bChanged(qvItemChange eChange, bool bChanged) override;
  void Set_bSelected(bool bSelected) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // ---- Time and layout ---------------------------------------------------------------------------
  // The span's share of a movie, audio or MIDI file's length in seconds; 0 for other media.
  double Get_fDurationSeconds() override;
  double Get_fDuration(qvRulerUnit eUnit, double fTempo) override;
  // The length in beats of the media between two fractions of it.
  double Get_fRangeDurationBeats(double fFrom, double fTo);
  // Places the region at the cursor, after its gap, and moves the cursor to its end.
  void Update_fBeatBox(double* pfCursor) override;
  // Places an image or geometry region over a length in beats that the slide chose.
  void Set_fGeometryRegionDuration(double fLength);
  // The played fraction of the slide as a position inside the region (0 at its start, 1 at its
  // end); 0 for a region without length. Stores Played Min and Played Max.
  float Get_fPlayedLocal(double fPlayed, boost::shared_ptr<QvSlide> spSlide);

  // ---- Edits: false, nothing changed, for a fraction of exactly 0 or 1 ---------------------------
  // The part that stays keeps its place on the time line.
  bool Trim_Start(double fFraction);
  bool Trim_End(double fFraction);
  // The new region (not yet in the track) holds the tail and follows this one directly.
  bool Split(double fFraction, boost::shared_ptr<QvRegion>& spNewRegion);
  // The new region holds the part after the cut, placed where it was.
  bool Trim_Middle(double fFromFraction, double fToFraction, boost::shared_ptr<QvRegion>& spNewRegion);
  bool Merge(boost::shared_ptr<QvRegion> spOther);

  // ---- Display and inspector ---------------------------------------------------------------------
  float Get_fTitleAlpha() const override { return m_bTitleVisible ? 1.0f : 0.0f; }
  boost::shared_ptr<QvDragHandle> Get_spDragHandle(qvDragHandle eHandle) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  bool m_bTitleVisible;

private:
  // The media's whole length in beats at the tempo: the loaded item's, else the entry's stored
  // duration; 0 for media without a length of their own.
  double Get_fMediaBeats(unsigned nTempo);

  std::wstring m_wszName;
  double m_ftmin;
  double m_ftmax;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
  std::array<boost::shared_ptr<QvDragHandle>, QV_REGION_DRAGHANDLES> m_aspDragHandles;
};
