// QvUIDragDrop: the drag of the selected item from a press to its drop. Two fixed tables say which
// item type may be dropped onto which, one for moving and copying (the "dragdrop" command), one for
// the tab-flipped mode, where a drag draws a cable and the drop creates a connector. The drag moves
// nothing itself: the command a valid drop issues reads the source and target ids from here. The
// views under the pointer record the target through QvItem::Set_bDragDropTarget, and the item base
// reads the record through the item host, which QvGluiItemHost answers from here. Main thread only.
// Implemented in BGLUI_UIDRAGDROP.cpp.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM_ENUMS.h"
#include "geometry/GSITEM_HOST.h"

class QvUIDragDrop : public boost::enable_shared_from_this<QvUIDragDrop> {
public:
  QvUIDragDrop() = default;
  // Every field but the self link.
  QvUIDragDrop(const QvUIDragDrop& other);
  QvUIDragDrop& operator=(const QvUIDragDrop& other);

  static boost::shared_ptr<QvUIDragDrop> Get_spUIDragDrop();
  // Idle: no press, no drag, no ids; the external-drag flag cleared.
  void Reset();

  // Items of the type may be dragged in the current mode (QvSection::m_bTabFlipped).
  static bool Get_bValidSource(int eItemType);
  // The table cell [source][target] of the mode asked for; the source set is not tested.
  static bool Get_bValidSourceTarget(int eSource, int eTarget, bool bFlipped);
  // The candidate may take the drop of the current source: not the source itself, and allowed by
  // the current mode's table. The dragging flag is not looked at.
  bool Get_bValidTarget(const QvId& id) const;
  // As Get_bValidTarget while a drag is under way; false otherwise.
  bool Get_bInternalDropTarget(const QvId& id) const;
  // A drop onto an item of the type applies in place (the target takes a copy).
  static bool Get_bInPlaceTarget(int eItemType);
  // Something is selected and every selected item is a note, chord, drums, melody or sound item.
  static bool Get_bTrackableSelectedItems();
  // Two or more selected, each neighbouring pair (in selection order) a valid source dropped onto
  // an allowed target in the current mode.
  static bool Get_bConnectableSelectedItems();

  // One mouse event at (x, y), view pixels with y from the bottom: a press inside the first
  // selected item's box (off the rating stars) arms the drag, a move of a pixel or more starts it,
  // and a release more than a pixel away over an allowed target issues the drop's command. Every
  // release ends the drag. Never takes the event.
  bool ProcessOnHitBBox(float x, float y, qvMouseAction eAction);

  // The drag drawn over a view (its zoom factor s): each selected item's box moved by the drag's
  // offset, and a drop marker on the recorded target. Nothing while no drag is under way. The
  // items are drawn as translucent boxes (their own drawings come with their views); in the
  // tab-flipped mode the connector's cable is drawn instead.
  void DrawDraggedSelectedItems_GL(float s);
  void DrawDraggedSelectedItems_GENERAL_GL(float s);
  // The cable of the connector a drop would make: from the middle of the source's connector box
  // to the pointer, or to the middle of the target's connector box once the pointer is over it;
  // its shadow first, then the drop marker. Nothing without a source box, or for a target without
  // a connector box.
  void DrawDraggedSelectedItems_CONNECTOR_GL(float s);
  // The drop marker: a bar under a clip, a row of 20 dots along a vox line, else a column of 10
  // dots inside the target's right edge. Not for a project, an in-place target or a movie item.
  void DrawDropMarker_GL();
  // The frame a view of w x h shows while files dragged from outside are over it: a white outline
  // at half alpha, 4 wide, from (2, 2) to (w - 2, h - 2), in a 2D projection of its own; the GL
  // state and both matrices come back as they were. Nothing is drawn without such a drag.
  void DrawDragDropCue_GL(int nW, int nH);

  bool Get_bDragging() const { return m_state.m_bInternalDrag; }
  bool Get_bPressed() const { return m_bPressed; }
  // The record the item base reads through the host (dragging and external-drag flags, the ids).
  QvDragDropState* Get_pState() { return &m_state; }
  float m_fDeltaX = 0.0f, m_fDeltaY = 0.0f;
  float m_fDragStartX = 0.0f, m_fDragStartY = 0.0f;

private:
  void EndDrag();
  // A release that ends a drag: the drop on the target.
  void Drop();

  QvDragDropState m_state;
  float m_fDragPointX = 0.0f, m_fDragPointY = 0.0f;
  int m_iMode = 5;
  bool m_bPressed = false;
  float m_fPressX = 0.0f, m_fPressY = 0.0f;
};

// The library's answers to the item base, but for the drag of items, which is QvUIDragDrop's.
// Installed by QvUIObject::InstallHosts with the session (BGLUI_UIDRAGDROP.cpp).
class QvGluiItemHost : public QvLibraryItemHost {
public:
  QvDragDropState* Get_pDragDropState() override;
  bool Get_bValidDropTarget(const QvId& id) override;
  bool Get_bValidDragSource(int eItemType) override;
  static void Install();
};
