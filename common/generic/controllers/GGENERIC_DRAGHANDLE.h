// The drag handles of the document's items and the two draggable objects of a slide's timeline,
// the needle and the time range. This first form holds what the document model keeps of them:
// their kinds, boxes, owners and parents, their copies and their registration for picking; what a
// drag draws and issues arrives with the bars and handles; a first form of a cell's handles on the
// page draws them and moves or resizes the cell.
#pragma once

#include <array>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"

// Which handle of its owner a drag handle is; every holder keeps one handle per kind.
enum qvDragHandle : int {
  QV_DRAGHANDLE_0 = 0,
  QV_DRAGHANDLE_1,
  QV_DRAGHANDLE_2,
  QV_DRAGHANDLE_3,
  QV_DRAGHANDLE_4,
  QV_DRAGHANDLE_5,
  QV_DRAGHANDLE_6,
  QV_DRAGHANDLE_7,
  QV_DRAGHANDLE_8,
  QV_DRAGHANDLE_COUNT
};

// The needle kinds; a slide's timeline uses the first.
enum qvDragNeedle : int { QV_DRAGNEEDLE_TIMELINE = 0, QV_DRAGNEEDLE_COUNT };

// Boxes of a drag handle, needle or range, one per qvItemBBox value.
constexpr unsigned QV_DRAG_BBOXES = 13;

// QvDragHandle: one handle that the user presses and drags to move or resize its owner.
class QvDragHandle : public QvItem {
public:
  explicit QvDragHandle(qvDragHandle eKind);
  QvDragHandle(const QvDragHandle& source);
  QvDragHandle& operator=(const QvDragHandle& source);

  // Registered for picking.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Null outside the 13 boxes.
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  qvDragHandle Get_eDragHandle() const { return m_eKind; }

  // ---- On screen (GGENERIC_DRAGHANDLE_GL.cpp) ----
  // The handle on its side of the owner's rectangle (0 left, 1 right, 2 top, 3 bottom, 8 the
  // middle, which moves the whole), brighter while the work box has the focus; its box 1 is
  // recorded for the hit test and the owner kept.
  using QvItem::Draw_GL;
  bool Draw_GL(const boost::shared_ptr<QvItem>& spOwner, const boost::shared_ptr<QvSlide>& spSlide, float x0,
               float y0, float x1, float y1, bool bActiveWorkBox);
  // A press inside the handle starts its drag, moves carry it on, the release puts the moved box
  // into a cell owner's fractions and ends it. True when the handle took the event.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  // The drag in progress, for QvItem::Get_fDragHandleInfluence; false without one.
  static bool Get_bActiveDragHandle(QvDragHandleState* pState);
  // Drops any drag in progress (a new document, a test's start).
  static void Reset_ActiveDragHandle();
  // The item the handle was last drawn for; held weakly, since the owner holds its handles.
  boost::shared_ptr<QvItem> Get_spOwner() const { return m_wpOwner.lock(); }
  void Set_spOwner(const boost::shared_ptr<QvItem>& spOwner) { m_wpOwner = spOwner; }

private:
  qvDragHandle m_eKind;
  boost::weak_ptr<QvItem> m_wpOwner;
  std::array<QvBBox, QV_DRAG_BBOXES> m_abbox;
};

// The nine handles of a holder, registered for picking. A page's cells only need theirs once one
// is shown selected: Get makes a handle when it is first asked for, Assert_Handles all nine.
class QvDragHandles {
public:
  void Assert_Handles();
  // Null outside 0 to 8.
  boost::shared_ptr<QvDragHandle> Get(qvDragHandle eKind);
  // The handles made so far.
  unsigned Get_nHandles() const;

private:
  std::array<boost::shared_ptr<QvDragHandle>, QV_DRAGHANDLE_COUNT> m_aspHandles;
};

// QvDragNeedle: the play needle of a slide's timeline, a holder of nine handles.
class QvDragNeedle : public QvItem {
public:
  explicit QvDragNeedle(qvDragNeedle eKind = QV_DRAGNEEDLE_TIMELINE);
  // A needle of the same kind with handles of its own, no parent.
  QvDragNeedle(const QvDragNeedle& source);
  QvDragNeedle& operator=(const QvDragNeedle& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvDragHandle> Get_spDragHandle(qvDragHandle eHandle) override { return m_handles.Get(eHandle); }

  qvDragNeedle Get_eDragNeedle() const { return m_eKind; }
  // Where the timeline last drew the needle (x, the ruler's bottom, 0, 1), and the played
  // fraction and song beats it showed (main thread).
  static QvVector4f m_vNeedlePos;
  double m_fPlayedFraction = 0.0;
  double m_fPlayedBeats = 0.0;

private:
  qvDragNeedle m_eKind;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_DRAG_BBOXES> m_abbox;
  QvDragHandles m_handles;
};

// QvDragRange: the selected time range of a slide's timeline, as fractions of the timeline.
class QvDragRange : public QvItem {
public:
  QvDragRange();
  QvDragRange(const QvDragRange& source);
  QvDragRange& operator=(const QvDragRange& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvDragHandle> Get_spDragHandle(qvDragHandle eHandle) override { return m_handles.Get(eHandle); }

  // Stores the range; an active one becomes the process-wide active range, an inactive one
  // clears it.
  void Set(bool bActive, double fStart, double fEnd);
  bool Get_bActive() const { return m_bActive; }

  double m_fStart = 0.0;
  double m_fEnd = 0.0;
  // The range being dragged or set on the timeline; empty when there is none.
  static boost::shared_ptr<QvDragRange> m_spActiveTimeRange;

private:
  bool m_bActive = false;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_DRAG_BBOXES> m_abbox;
  QvDragHandles m_handles;
};
