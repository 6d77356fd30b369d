// The drag handles of the document's items and the two draggable objects of a slide's timeline,
// the needle and the time range: their kinds, boxes, owners and parents, their copies and their
// registration for picking; what a handle draws, and the commands a finished drag issues
// ("trackedit" for the timeline's items, the needle and the range, "georeshape" for a cell).
// Implemented in GGENERIC_DRAGHANDLE.cpp, GGENERIC_DRAGHANDLE_DRAG.cpp and GGENERIC_DRAGHANDLE_GL.cpp.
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

// QvDragHandle: one handle that the user presses and drags to move or resize its owner. While the
// mouse is down it only records positions; the end of a drag issues one command, so that every
// drag is one step of the undo history (a press without a drag issues nothing).
class QvDragHandle : public QvItem {
public:
  explicit QvDragHandle(qvDragHandle eKind = QV_DRAGHANDLE_0);
  QvDragHandle(const QvDragHandle& source);
  QvDragHandle& operator=(const QvDragHandle& source);

  // Registered for picking.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Null outside the 13 boxes; box 2 is the hit box the drawing records.
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Reset();

  qvDragHandle Get_eDragHandle() const { return m_eKind; }

  // ---- On screen (GGENERIC_DRAGHANDLE_GL.cpp) ----
  // The handle for its owner: a 16-pixel square on the owner's rectangle (an edge of a keyframe,
  // region or section; an edge, corner or the middle of a cell), the needle's and the range's whole
  // rectangle (the range also shows the range being dragged or selected); other owners draw nothing.
  // The owner is kept, and a cell's hit box (box 2) recorded: the Timeline's owners have their
  // handles' hit boxes laid out with its frame.
  using QvItem::Draw_GL;
  bool Draw_GL(const boost::shared_ptr<QvItem>& spOwner, const boost::shared_ptr<const QvSlide>& spSlide, float x0,
               float y0, float x1, float y1, bool bHighlighted);
  // A press inside the hit box takes the handle; moves past the threshold on an enabled axis make
  // it a drag; the release of a drag issues its command. True when the handle took the event.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  // Where Draw_GL puts the handle on its owner's rectangle (x0, y0, x1, y1), as a hit box (x0, y0,
  // x1, y1): a 16-unit square on it for a keyframe, region, section or cell, the needle's and the
  // range's whole rectangle; false for an owner that draws no handle.
  bool Get_aHitBox(qvItemType eOwner, float x0, float y0, float x1, float y1, std::array<float, 4>* pBox) const;
  // A press inside a hit box laid out with the Timeline's frame (not recorded by a drawing) takes
  // the handle for its owner, as a press inside the recorded box does.
  bool OnPress(const boost::shared_ptr<QvItem>& spOwner, const std::array<float, 4>& aHit, float x, float y);

  // ---- The drag (GGENERIC_DRAGHANDLE_DRAG.cpp) ----
  // A press records the start (and a press on the range clears the selected range at once); a
  // move the current position and the drag. x snaps to the timeline grid for timeline owners.
  void RecordPosition(float x, float y, bool bPress);
  // Issues the command of the finished drag by the owner's kind; nothing without a target slide.
  void ApplyDrag();
  // Ends the press: idle again, and no handle is active.
  void ResetPosition();
  bool Get_bTimelineSnapApplicable() const;

  bool Get_bPressed() const { return m_bPressed; }
  bool Get_bDragging() const { return m_bDragging; }
  bool Get_bXEnabled() const { return m_bXEnabled; }
  bool Get_bYEnabled() const { return m_bYEnabled; }
  float Get_fDragX() const { return m_fDragX; }
  float Get_fDragY() const { return m_fDragY; }
  float Get_fStartX() const { return m_fStartX; }
  float Get_fCurrentX() const { return m_fCurrentX; }

  // The drag in progress, for QvItem::Get_fDragHandleInfluence; false while no handle is held.
  static bool Get_bActiveDragHandle(QvDragHandleState* pState);
  // Drops any press in progress (a new document, a test's start).
  static void Reset_ActiveDragHandle();
  // The item the handle was last drawn for; held weakly, since the owner holds its handles.
  boost::shared_ptr<QvItem> Get_spOwner() const { return m_wpOwner.lock(); }
  void Set_spOwner(const boost::shared_ptr<QvItem>& spOwner) { m_wpOwner = spOwner; }

  // The handle pressed or dragged now, or nothing.
  static boost::shared_ptr<QvDragHandle> m_spActiveDragHandle;

private:
  void SetAxes();

  qvDragHandle m_eKind;
  bool m_bPressed = false;
  bool m_bDragging = false;
  bool m_bXEnabled = true;
  bool m_bYEnabled = false;
  boost::weak_ptr<QvItem> m_wpOwner;
  float m_fStartX = -1000.0f, m_fStartY = -1000.0f;
  float m_fCurrentX = -1000.0f, m_fCurrentY = -1000.0f;
  float m_fDragX = 0.0f, m_fDragY = 0.0f;
  float m_fThreshold = 4.0f;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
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

private:
  qvDragNeedle m_eKind;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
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
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  QvDragHandles m_handles;
};
