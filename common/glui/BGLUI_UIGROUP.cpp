// Groups, live interfaces and popups: the child list, routing, drawing and the floating drag.
//
// Sections:
// ---- Life ----
// ---- Children ----
// ---- Recursive setters ----
// ---- Routing and drawing ----
#include "glui/BGLUI_UIGROUP.h"

#include "basics/QvFloatingBoxEnums.h"
#include "glui/BGLUI_TOOLTIP.h"

#include <algorithm>

#include "geometry/GGEO_GL.h"
#include "geometry/QvGLFont.h"

// ---- Life ----

QvUIGroup::QvUIGroup(int x, int y) : QvUIObject(x, y, x, y) {
  // The flags add up through the chain of constructors, so an interface also answers as a group
  // and a popup as all three. Every downcast to QvUIGroup in this code rests on this bit.
  m_iType |= QV_UITYPE_GROUP;
  qvuiPushGroup(this);
}

void QvUIGroup::DeleteChildren() {
  // Queued, not deleted here: a child's destructor may queue more, and the queue handles that.
  for (QvUIObject* p = m_pFirstChild; p;) {
    // Works from the tail towards the head. The head is read again after each call because the
    // loop ends only once qvuiDeleteObject has taken the widget off this list.
    QvUIObject* pLast = p;
    while (pLast->m_pNext) pLast = pLast->m_pNext;
    qvuiDeleteObject(pLast);
    p = m_pFirstChild;
  }
  // Runs the queue while this group still exists, before its list pointers are cleared.
  qvuiCleanUpJunk();
  m_pFirstChild = m_pLastChild = nullptr;
}

QvUIGroup::~QvUIGroup() { DeleteChildren(); }

QvUIInterface::QvUIInterface(int x, int y) : QvUIGroup(x, y) {
  m_iType |= QV_UITYPE_INTERFACE;
  qvuiPushLiveInterface(this);
}

QvUIInterface::~QvUIInterface() {
  // The children go while the interface is still registered as live. The group destructor that
  // follows calls DeleteChildren again and finds the list empty.
  DeleteChildren();
  qvuiPopLiveInterface(this);
}

QvUIPopup::QvUIPopup(int x, int y) : QvUIInterface(x, y) {
  m_iType |= QV_UITYPE_POPUP;
  // Starts hidden: until this is set, draw, checkHit and checkKey return at once.
  m_bVisible = 0;
  qvuiPostRefresh();
}

// ---- Children ----

void QvUIGroup::close() {
  if (qvuiGetCurrGroup() == this)
    qvuiPopGroup();
  else
    ulSetError(UL_WARNING, "GLUI: QvUIGroup::close() is mismatched!");
}

void QvUIGroup::add(QvUIObject* pWidget) {
  if (!pWidget || pWidget == this) return;
  // A widget has one set of links, so it must leave its old list before it is chained here. Adding
  // a widget already in this group therefore moves it to the end, where it is drawn last and asked
  // first.
  if (pWidget->m_pParent && pWidget->m_pParent != pWidget) pWidget->m_pParent->remove(pWidget);
  pWidget->m_pParent = this;
  pWidget->m_pNext = nullptr;
  pWidget->m_pPrev = m_pLastChild;
  if (m_pLastChild)
    m_pLastChild->m_pNext = pWidget;
  else
    m_pFirstChild = pWidget;
  m_pLastChild = pWidget;
  ++m_nChildren;
  // The inverted box stands for having had no extent before. The child is already linked, so a
  // full recount started from here includes it.
  ChildBoundsChanged(QvUIBox(0, 0, -1, -1), pWidget->m_bbox);
}

void QvUIGroup::remove(QvUIObject* pWidget) {
  if (!pWidget || pWidget->m_pParent != this) return;
  if (pWidget->m_pPrev) pWidget->m_pPrev->m_pNext = pWidget->m_pNext;
  if (pWidget->m_pNext) pWidget->m_pNext->m_pPrev = pWidget->m_pPrev;
  if (m_pFirstChild == pWidget) m_pFirstChild = pWidget->m_pNext;
  if (m_pLastChild == pWidget) m_pLastChild = pWidget->m_pPrev;
  pWidget->m_pNext = pWidget->m_pPrev = nullptr;
  pWidget->m_pParent = nullptr;
  --m_nChildren;
  // The widget may have been the one holding a far edge, so the edges are counted afresh from
  // those that remain.
  recalc_bbox();
}

void QvUIGroup::empty() {
  // Each turn takes the current tail, so the loop relies on the deleted widget unlinking itself
  // from this group.
  while (QvUIObject* pLast = m_pLastChild) {
    if (pLast->GetType() & QV_UITYPE_GROUP) static_cast<QvUIGroup*>(pLast)->empty();
    delete pLast;
  }
  m_pFirstChild = m_pLastChild = nullptr;
}

QvUIObject* QvUIGroup::Get_ziChild(int n) const {
  // Counts from 0 in list order; a negative index or one past the end gives null.
  if (n < 0) return nullptr;
  QvUIObject* p = m_pFirstChild;
  for (int i = 0; p && i < n; ++i) p = p->m_pNext;
  return p;
}

// ---- Recursive setters ----

template <typename FSet>
void QvUIGroup::ForChildren(int iTypeMask, int bRecursive, FSet fnSet) {
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) {
    // When recursing, a child group is only passed through: its leaves are set, but the group
    // itself is not, even if its type is in the mask. Without recursion a matching group is set
    // like any other child. Only the value 1 recurses.
    if (bRecursive == 1 && (c->GetType() & QV_UITYPE_GROUP)) {
      for (QvUIObject* g = static_cast<QvUIGroup*>(c)->m_pFirstChild; g; g = g->m_pNext) {
        if (g->GetType() & QV_UITYPE_GROUP)
          static_cast<QvUIGroup*>(g)->ForChildren(iTypeMask, 1, fnSet);
        else if (iTypeMask & g->GetType())
          fnSet(g);
      }
    } else if (iTypeMask & c->GetType()) {
      fnSet(c);
    }
  }
  qvuiPostRefresh();
}

void QvUIGroup::SetChildStyle(int iTypeMask, int iStyle, int bRecursive) {
  ForChildren(iTypeMask, bRecursive, [=](QvUIObject* p) { p->SetStyle(iStyle); });
}

void QvUIGroup::SetChildBorderThickness(int iTypeMask, int nThickness, int bRecursive) {
  ForChildren(iTypeMask, bRecursive, [=](QvUIObject* p) { p->SetBorderThickness(nThickness); });
}

void QvUIGroup::SetChildColour(int iTypeMask, int iIndex, float r, float g, float b, float a, int bRecursive) {
  ForChildren(iTypeMask, bRecursive, [=](QvUIObject* p) { p->SetColour(iIndex, r, g, b, a); });
}

void QvUIGroup::SetChildLegendFont(int iTypeMask, QvUIFont font, int bRecursive) {
  ForChildren(iTypeMask, bRecursive, [=](QvUIObject* p) { p->SetLegendFont(font); });
}

void QvUIGroup::SetChildLabelFont(int iTypeMask, QvUIFont font, int bRecursive) {
  ForChildren(iTypeMask, bRecursive, [=](QvUIObject* p) { p->SetLabelFont(font); });
}

void QvUIGroup::SetChildColourScheme(int iTypeMask, float r, float g, float b, float a, int bRecursive) {
  ForChildren(iTypeMask, bRecursive, [=](QvUIObject* p) { p->SetColourScheme(r, g, b, a); });
}

// ---- Routing and drawing ----

int qvuiWindowY(const QvUIObject* pWidget) {
  int y = pWidget->m_abox.Get_y();
  // Adds the offset of each enclosing group: a widget at 5 in a group at 20 in a root at 100 gives
  // 125. A root may be its own parent, which ends the walk instead of looping.
  for (const QvUIGroup* p = pWidget->m_pParent; p; p = (p->m_pParent == p) ? nullptr : p->m_pParent)
    y += p->m_abox.Get_y();
  return y;
}

void QvUIGroup::recalc_bbox() {
  // Child boxes are measured from this group's origin. Only the right and top edges are sought, as
  // the origin itself never moves to fit the children.
  int x2 = -1000000, y2 = -1000000;
  bool bAny = false;
  for (const QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) {
    if (c->m_bbox.Get_bEmpty()) continue;
    bAny = true;
    x2 = std::max(x2, c->m_bbox.x2);
    y2 = std::max(y2, c->m_bbox.y2);
  }
  m_iChildX2 = x2;
  m_iChildY2 = y2;
  m_bAnyChildBox = bAny;
  m_bFarEdgesKnown = true;
  PlaceFarEdges();
}

void QvUIGroup::ChildBoundsChanged(const QvUIBox& before, const QvUIBox& after) {
  // The far edges are maxima: a box that grows, or one that did not reach an edge, can only push
  // them out; only a box that reached one and drew back (or went empty) hides where the next
  // child's edge is.
  const bool bReached = !before.Get_bEmpty() && (before.x2 >= m_iChildX2 || before.y2 >= m_iChildY2);
  // Either axis counts, so a recount may be run needlessly but never missed. With the edge at 100,
  // a child going from 100 to 80 forces a recount, one going from 60 to 120 just moves the edge to
  // 120, and one going from 60 to 40 changes nothing.
  const bool bDrewBack = after.Get_bEmpty() || after.x2 < before.x2 || after.y2 < before.y2;
  if (!m_bFarEdgesKnown || (bReached && bDrewBack)) {
    recalc_bbox();
    return;
  }
  if (!after.Get_bEmpty()) {
    // The first box that is not empty replaces the stored edge outright, since there is no real
    // maximum to compare with yet.
    m_iChildX2 = m_bAnyChildBox ? std::max(m_iChildX2, after.x2) : after.x2;
    m_iChildY2 = m_bAnyChildBox ? std::max(m_iChildY2, after.y2) : after.y2;
    m_bAnyChildBox = true;
  }
  PlaceFarEdges();
}

void QvUIGroup::PlaceFarEdges() {
  // Without any child box the group shrinks to a point at its origin. Otherwise a group at x 10
  // whose furthest child ends at 50 ends at 60.
  if (!m_bAnyChildBox) {
    m_abox.x2 = m_abox.x1;
    m_abox.y2 = m_abox.y1;
  } else {
    m_abox.x2 = m_abox.x1 + m_iChildX2;
    m_abox.y2 = m_abox.y1 + m_iChildY2;
  }
  // Named with its class on purpose: the group's own recalc_bbox calls this method and would
  // recurse.
  QvUIObject::recalc_bbox();
}

int QvUIGroup::checkKey(int nKey, int nUpDown) {
  if (nUpDown == 1 || !m_pFirstChild || !m_bVisible || !m_bActive) return 0;
  // Asks the last child first, the reverse of drawing order, and stops at the first that takes the
  // key.
  QvUIObject* pLast = m_pFirstChild;
  while (pLast->m_pNext) pLast = pLast->m_pNext;
  for (QvUIObject* c = pLast; c; c = c->m_pPrev)
    if (c->checkKey(nKey, nUpDown)) return 1;
  return 0;
}

int QvUIGroup::checkHit(int nButton, int nUpDown, int x, int y) {
  if (!m_pFirstChild || !m_bVisible || !m_bActive) return 0;
  recalc_bbox();
  // Children are tested in the group's own coordinates, while isHit below gets the caller's
  // unshifted ones.
  const int lx = x - m_abox.x1, ly = y - m_abox.y1;
  // During a drag the children are passed over, so the group keeps every event until the release.
  if (!m_bDragging) {
    const bool bMenu = (GetType() & (QV_UITYPE_MENUBAR | QV_UITYPE_VERTICALMENU)) && m_iWindow == qvuiGetWindow();
    QvUIObject* pLast = m_pFirstChild;
    while (pLast->m_pNext) pLast = pLast->m_pNext;
    for (QvUIObject* c = pLast; c;) {
      // A child may leave the list in its handler: its neighbour is taken first.
      QvUIObject* pPrev = c->m_pPrev;
      if (bMenu && (c->GetType() & QV_UITYPE_ONESHOT)) {
        const QvUIBox& b = c->m_abox;
        const int bIn = (b.x1 <= lx && lx <= b.x2 && b.y1 <= ly && ly <= b.y2) ? 1 : 0;
        if (c->m_bHighlighted != bIn) {
          c->m_bHighlighted = bIn;
          qvuiPostRefresh();
        }
      }
      if (c->checkHit(nButton, nUpDown, lx, ly)) return 1;
      c = pPrev;
    }
    // A drag can begin only on a floating group, with button 2, at a point no child has taken.
    if (!(m_bFloating && isHit(x, y) && nButton == 2)) return 0;
  }
  qvuiMoveToLast(this);
  switch (nUpDown) {
    case 255:
      // Moves by the distance since the last event, then stores the new point: a group at 100 with
      // the pointer going from 40 to 47 lands on 107.
      SetPosition(m_abox.Get_x() + x - m_iDragX, m_abox.Get_y() + y - m_iDragY);
      m_iDragX = x;
      m_iDragY = y;
      return 1;
    case 1:
      m_bDragging = 0;
      return 1;
    case 0:
      m_iDragX = x;
      m_iDragY = y;
      m_bDragging = 1;
      return 1;
    default:
      return 0;
  }
}

void QvUIGroup::draw(int dx, int dy) {
  if (!m_bVisible) return;
  const int ox = dx + m_abox.x1;
  // The window's top-level widgets say what they draw over to the fills left to the window's clear.
  const bool bTopLevel = QvClearedFills::Get_bActive() && this == qvuiGetUltimateLiveInterface();
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) {
    if (bTopLevel && c->m_bVisible) QvClearedFills::Drawing(c, c->m_eFloatingBox);
    // Set anew for each child, so the lift given to one menu does not carry over to the next.
    int oy = dy + m_abox.y1;
    const int eType = c->GetType();
    if (((eType & QV_UITYPE_MENUBAR) || ((eType & QV_UITYPE_VERTICALMENU) && c->m_bDockTop)) &&
        c->m_iWindow == qvuiGetWindow()) {
      // Repeated at every draw, so the bar follows a change of window height: 24 high in a window
      // of 600, it sits at 576.
      c->SetPosition(0, qvuiGetWindowHeight() - c->m_abox.Get_nHeight());
    } else if ((eType & QV_UITYPE_POPUPMENU) && c->m_abox.y1 < 0) {
      // A menu that would hang below the window's bottom rests on it.
      const int yWindow = qvuiWindowY(c);
      // A menu whose window position is -30 is drawn 30 higher.
      if (yWindow < 0) oy -= yWindow;
    }
    // What a box's widgets register while they draw belongs to that box (the others' to none).
    const bool bOwned = c->m_eFloatingBox >= 0 && c->m_eFloatingBox < QV_FLOATINGBOX_SPLASH;
    // A child without a box of its own keeps the owner already in force, so widgets nested in a
    // box still register under it. The scope lasts for this child's draw.
    const QvToolTip::QvScopeOwner owner(bOwned ? c->m_eFloatingBox : QvToolTip::Get_eDrawingOwner());
    c->draw(ox, oy);
  }
  // Comes after the children, so the label lies over them, and takes the caller's offset rather
  // than the shifted one.
  if (m_iWindow == qvuiGetWindow()) DrawLabel(dx, dy);
}
