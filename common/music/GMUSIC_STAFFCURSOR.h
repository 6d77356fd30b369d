// QvStaffCursor and QvStaffRange: the positions a score keeps beside its staves. A cursor marks the
// insertion point of note entry; a range names a span of bars. Both carry a uuid of their own and
// the keys the native file keeps, a position moved and stepped by bars and fractions of a bar, and
// their inspector pages. Implemented in GMUSIC_STAFFCURSOR.cpp.
// Threads: main thread; neither takes a lock.
#pragma once

#include <array>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

// A place in the score: a bar and a fraction of it, the same place in beats, a staff line, and a
// string and fret for tablature.
struct qvStaffPosition {
  unsigned m_ziBar = 0;
  double m_fFraction = 0.0;
  double m_fBeatsPosition = 0.0;
  int m_iStaffLine = 0;
  unsigned m_ziString = 0;
  unsigned m_ziFret = 0;
  bool operator==(const qvStaffPosition& other) const;
  // Both set the beat position to (bar + fraction) x beats per bar afterwards. Neither carries the
  // fraction into the bar nor clamps the bar; Step's bar count wraps as an unsigned number.
  void Move(unsigned ziBar, double fFraction, double fBeatsPerBar);
  void Step(unsigned nBars, double fFraction, double fBeatsPerBar);
};

// The insertion point of note entry on a score. A copy is an object of its own, with a new uuid.
class QvStaffCursor : public QvItem {
public:
  QvStaffCursor();
  QvStaffCursor(const QvStaffCursor& source);
  QvStaffCursor& operator=(const QvStaffCursor& source);
  ~QvStaffCursor() override = default;
  // The start of the score, no references, a new uuid.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Marks the owning score too.
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // The item base's own page: a cursor has none of its own.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  // The numerator of the owning score's time signature; 4 without a score.
  double Get_fBeatsPerBar();
  void Move_ziBar_fFraction(unsigned ziBar, double fFraction);
  void Step_ziBar_fFraction(unsigned nBars, double fFraction);

  boost::shared_ptr<QvNotation> Get_spParentNotation() override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  unsigned Get_ziFret() override { return m_position.m_ziFret; }
  void Set_ziFret(unsigned ziFret) override;
  unsigned Get_ziString() override { return m_position.m_ziString; }
  void Set_ziString(unsigned ziString) override;
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }

  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);

  qvStaffPosition m_position;
  // Carried and copied; nothing of the score sets or reads them yet.
  boost::shared_ptr<QvItem> m_spItemRef;
  boost::shared_ptr<QvItem> m_spStaffRef;

private:
  void CopyFields(const QvStaffCursor& source);

  boost::uuids::uuid m_uuid;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

// A named span of bars on a score, with a position like a cursor's (which the file does not keep).
// A copy is an object of its own, with a new uuid.
class QvStaffRange : public QvItem {
public:
  QvStaffRange();
  QvStaffRange(const QvStaffRange& source);
  QvStaffRange& operator=(const QvStaffRange& source);
  ~QvStaffRange() override = default;
  // No name, no bar span, the start of the score, a new uuid.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // "Main": name, bar span on or off, span minimum and maximum (stored as given, unbounded).
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // The numerator of the owning score's time signature; 4 without a score.
  double Get_fBeatsPerBar();
  void Move_ziBar_fFraction(unsigned ziBar, double fFraction);
  void Step_ziBar_fFraction(unsigned nBars, double fFraction);
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvNotation> Get_spParentNotation() override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  unsigned Get_ziFret() override { return m_position.m_ziFret; }
  void Set_ziFret(unsigned ziFret) override;
  unsigned Get_ziString() override { return m_position.m_ziString; }
  void Set_ziString(unsigned ziString) override;
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }

  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);

  // The span applies only while its flag is on; a minimum above the maximum is kept as it is.
  bool m_bUseBarSpan;
  int m_nBarSpanMin;
  int m_nBarSpanMax;
  qvStaffPosition m_position;
  boost::shared_ptr<QvItem> m_spItemRef;
  boost::shared_ptr<QvItem> m_spStaffRef;

private:
  void CopyFields(const QvStaffRange& source);

  std::wstring m_wszName;
  boost::uuids::uuid m_uuid;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
