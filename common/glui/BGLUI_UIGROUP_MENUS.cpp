// Popup menus and menu bars: entries stacked upwards, hit where the menu is drawn, one menu of a bar
// open at a time.
#include <algorithm>

#include "geometry/GGEO_PIPELINE_GL.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UIONESHOT.h"

namespace {
// Walks the m_pNext chain from the front, since the group's own end pointer is private to
// QvUIGroup. An empty group gives null, which the backward loops below take as nothing to do.
QvUIObject* LastChild(const QvUIGroup& k) {
  QvUIObject* p = k.m_pFirstChild;
  while (p && p->m_pNext) p = p->m_pNext;
  return p;
}
}  // namespace

// ---- Popup menus ----

QvUIPopupMenu::QvUIPopupMenu(int x, int y) : QvUIPopup(x, y) { m_iType |= QV_UITYPE_POPUPMENU; }

// The entry starts at the menu's current height, so it lands on top of those already there: with
// two entries of 20 below it, the third gets y = 40. That makes the first child the bottom entry.
QvUIOneShot* QvUIPopupMenu::add_item(const char* szText, qvUICallback pCallback, void* pUserData) {
  const int y = m_abox.Get_nHeight();
  QvUIOneShot* pEntry = new QvUIOneShot(0, y, szText);
  // Made while another group was open, the entry would have joined that one.
  if (pEntry->m_pParent != this) add(pEntry);
  pEntry->SetStyle(10);
  pEntry->SetBorderThickness(1);
  pEntry->recalc_bbox();
  pEntry->m_pCallback = pCallback;
  pEntry->m_ePlaceLegend = 15;
  pEntry->recalc_bbox();
  pEntry->m_pUserData = pUserData;
  // The menu has to grow here, because the next add_item takes its y from this height.
  recalc_bbox();
  // The font is set before close() compares the entries' widths.
  pEntry->SetLegendFont(QvUIFont(QvPipelineGL::m_pGLFont[2], 9.0f, 0.0f));
  pEntry->recalc_bbox();
  pEntry->m_bMenuEntry = true;
  return pEntry;
}

// Builds the entry through the short add_item, so position, style and font are the same, then adds
// the icon and identity fields on top.
QvUIOneShot* QvUIPopupMenu::add_item(const char* szText, int eFloatingBox, unsigned uControlId, unsigned uIconParam,
                                     long lIconParam, qvUICallback pCallback, void* pUserData, qvSpecialUI eSpecialUI,
                                     int eTXFFont, char chGlyph, bool bMenuIcon) {
  QvUIOneShot* pEntry = add_item(szText, pCallback, pUserData);
  if (!pEntry) return nullptr;
  pEntry->m_eIconMode = 3;
  pEntry->m_eTXFFont = eTXFFont;
  pEntry->m_chTXFIcon = chGlyph;
  pEntry->m_bTXFSmall = false;
  pEntry->m_bDrawBorder = true;
  pEntry->m_bDrawBackground = true;
  pEntry->m_eFloatingBox = eFloatingBox;
  pEntry->m_iControlId = static_cast<int>(uControlId);
  pEntry->m_uIconParam = uIconParam;
  pEntry->m_lIconParam = lIconParam;
  pEntry->m_eSpecialUI = eSpecialUI;
  pEntry->m_bMenuIconFlag = bMenuIcon;
  return pEntry;
}

// Ending the group's opening comes first, then two passes: one finds the greatest width, the other
// gives it to every entry with its height kept. Widths 60, 85 and 70 all become 85. An entry added
// afterwards gets neither the common width nor a rank from this pass.
void QvUIPopupMenu::close() {
  QvUIGroup::close();
  int W = 0;
  for (const QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) W = std::max(W, c->m_abox.Get_nWidth());
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) c->SetSize(W, c->m_abox.Get_nHeight());
  recalc_bbox();
  Update_eMenuRanks();
}

void QvUIPopupMenu::TrackMenusFlyOver(int x, int y) {
  const QvUIBox& b = m_abox;
  // The edges themselves count as outside. A point outside returns before the marks are cleared,
  // so the last marked entry keeps its mark.
  if (!(b.x1 < x && x < b.x2 && b.y1 < y && y < b.y2)) return;
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) c->m_bFlyOver = false;
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) {
    const QvUIBox& e = c->m_abox;
    // Entry boxes are relative to the menu's origin and (x, y) is not: with the menu at y1 = 50,
    // an entry from 20 to 40 is tested as 70 to 90.
    const int ex1 = e.x1 + b.x1, ex2 = e.x2 + b.x1, ey1 = e.y1 + b.y1, ey2 = e.y2 + b.y1;
    if (ex1 < x && x < ex2 && ey1 < y && y < ey2) {
      c->m_bFlyOver = true;
      break;
    }
  }
  qvuiPostRefresh();
}

void QvUIPopupMenu::Update_eMenuRanks() {
  for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext)
    c->m_eMenuRank = c == m_pFirstChild ? 3 : (c->m_pNext ? 2 : 1);
  // The loop gives a lone entry 3, as it is the first child; here it becomes 1.
  if (m_pFirstChild && !m_pFirstChild->m_pNext) m_pFirstChild->m_eMenuRank = 1;
}

int QvUIPopupMenu::checkHit(int nButton, int nUpDown, int x, int y) {
  if (!m_pFirstChild || !m_bVisible || !m_bActive || m_iWindow != qvuiGetWindow()) return 0;
  // Hit where it is drawn: a menu hanging below the window's bottom rests on it.
  const int S = qvuiWindowY(this);
  // The shift undoes the lift of the drawing. With the bar at 0 and the menu at y1 = -120, a click
  // at y = 30 becomes -90, which is 30 above the menu's own origin, just where the entry was
  // drawn.
  if (S < 0) y += S;
  const bool bHit = isHit(x, y);
  // With 255 the pointer may leave the menu without closing it.
  if (nUpDown != 255 && !bHit) {
    m_bVisible = 0;
    qvuiPostRefresh();
  }
  recalc_bbox();
  const int lx = x - m_abox.x1, ly = y - m_abox.y1;
  // Entry values are cleared before the final loop passes on a hit inside, so a value set by that
  // hit is not wiped here. A hit on the active edge closes the menu even when it falls inside; an
  // event outside is handed to the entries here, since the final loop is not reached.
  if (nUpDown == m_iActiveMouseEdge || m_iActiveMouseEdge == 254 || (nUpDown == 255 && !bHit)) {
    if (nUpDown != 255) {
      m_bVisible = 0;
      qvuiPostRefresh();
    }
    for (QvUIObject* c = m_pFirstChild; c;) {
      // The next entry is read first because a hit can run a callback that changes the child list.
      QvUIObject* pNext = c->m_pNext;
      if (!bHit) c->checkHit(nButton, nUpDown, lx, ly);
      c->SetValue("");
      c = pNext;
    }
  }
  if (!bHit) return 0;
  if (nUpDown == 255 && m_nChildren > 1) {
    for (QvUIObject* c = m_pFirstChild; c && c->m_pNext;) {
      QvUIObject* pNext = c->m_pNext;
      if (!c->checkHit(nButton, 255, lx, ly)) c->SetValue("");
      c = pNext;
    }
  }
  int nResult = 0;
  // Goes from the last child down and does not stop at the first taker, so every entry's highlight
  // is brought up to date. The result is 1 only if an entry took the event; a hit inside the menu
  // alone is not enough.
  for (QvUIObject* c = LastChild(*this); c;) {
    QvUIObject* pPrev = c->m_pPrev;
    const QvUIBox& b = c->m_abox;
    const int bIn = (b.x1 < lx && lx < b.x2 && b.y1 < ly && ly < b.y2) ? 1 : 0;
    if (c->m_bHighlighted != bIn) {
      c->m_bHighlighted = bIn;
      qvuiPostRefresh();
    }
    if (c->checkHit(nButton, nUpDown, lx, ly)) nResult = 1;
    c = pPrev;
  }
  return nResult;
}

int QvUIPopupMenu::checkKey(int nKey, int nUpDown) {
  if (!m_pFirstChild || !m_bVisible || !m_bActive || m_iWindow != qvuiGetWindow()) return 0;
  if (QvUIObject* pActive = qvuiActiveWidget()) {
    // The active widget is released before its down callback runs, so the pointer is kept in
    // pActive beforehand.
    qvuiDeactivateWidget();
    pActive->invokeDownCallback();
  }
  // Any key with nUpDown 0 closes the menu, whether or not an entry takes it. The entries are
  // still offered the key afterwards, last child first, until one takes it.
  if (nUpDown == 0) {
    m_bVisible = 0;
    for (QvUIObject* c = m_pFirstChild; c; c = c->m_pNext) c->SetValue("");
    qvuiPostRefresh();
  }
  for (QvUIObject* c = LastChild(*this); c; c = c->m_pPrev)
    if (c->checkKey(nKey, nUpDown)) return 1;
  return 0;
}

// ---- Menu bars ----

QvUIMenuBar::QvUIMenuBar(int x, int y, int nItemHeight) : QvUIInterface(x, y), m_iItemHeight(nItemHeight) {
  m_iType |= QV_UITYPE_MENUBAR;
}

void QvUIMenuBar::add_submenu(const char* szTitle, const char* const* pszEntries, const qvUICallback* pCallbacks,
                              void* const* ppUserData) {
  // The x positions made from this width are provisional; the bar's close() lays the buttons out
  // again from 0.
  const int x = m_abox.Get_nWidth();
  QvUIOneShot* pButton = nullptr;
  if (m_iItemHeight < 1) {
    pButton = new QvUIOneShot(x + 10, 0, szTitle);
  } else {
    const float W = QvUIFont().GetFloatStringWidth(szTitle);
    // The second x is the right edge, not a width: with the bar 50 wide and a title of 40, the
    // button runs from 60 to 110.
    pButton = new QvUIOneShot(x + 10, 0, static_cast<int>(static_cast<float>(x) + 15 + W + 5), m_iItemHeight, szTitle);
  }
  if (pButton->m_pParent != this) add(pButton);
  pButton->SetStyle(5);
  pButton->SetBorderThickness(1);
  pButton->SetColourScheme(m_cColours[0][0], m_cColours[0][1], m_cColours[0][2], m_cColours[0][3]);
  pButton->m_pCallback = QvUIMenuBar_drop_down_the_menu;
  pButton->m_iActiveMouseEdge = 254;
  // The menu joins the bar: the bar is the open group while its submenus are added.
  QvUIPopupMenu* pMenu = new QvUIPopupMenu(x + 10, 0);
  if (pMenu->m_pParent != this) add(pMenu);
  // QvUIMenuBar_drop_down_the_menu finds the menu through this pointer and does nothing when it is
  // null.
  pButton->m_pUserData = pMenu;
  // Only pszEntries is checked for its end. The other two lists are read with the same index, so
  // each must be null or at least as long.
  for (int i = 0; pszEntries && pszEntries[i]; ++i)
    pMenu->add_item(pszEntries[i], pCallbacks ? pCallbacks[i] : nullptr, ppUserData ? ppUserData[i] : nullptr);
  // Closed here so that the bar is the open group again before the next button is made.
  pMenu->close();
  recalc_bbox();
}

void QvUIMenuBar::close() {
  QvUIGroup::close();
  int nSum = 0;
  // Relies on the children alternating button, menu, button, menu, as add_submenu leaves them.
  // Buttons 50 and 70 wide go to x = 0 and 50, and a menu 120 high goes to y = -120 under its
  // button.
  for (QvUIObject* pButton = m_pFirstChild; pButton && pButton->m_pNext;) {
    QvUIObject* pMenu = pButton->m_pNext;
    pButton->SetPosition(nSum, 0);
    pMenu->SetPosition(nSum, -pMenu->m_abox.Get_nHeight());
    nSum += pButton->m_abox.Get_nWidth();
    pButton = pMenu->m_pNext;
  }
  recalc_bbox();
}

void QvUIMenuBar_drop_down_the_menu(QvUIObject* pButton) {
  if (!pButton) return;
  QvUIObject* pPopup = static_cast<QvUIObject*>(pButton->m_pUserData);
  if (!pPopup) return;
  pButton->re_eval();
  // The button's value, brought up to date by re_eval, decides: not 0 opens the menu, 0 hides it.
  if (pButton->Get_iValue() != 0) {
    qvuiDeactivateWidget();
    pPopup->m_bVisible = 1;
    QvUIGroup* P = pPopup->m_pParent;
    // A floating bar's window must grow to hold the menu. With the bar from y 0 to 20 and the menu
    // from -120 to 0, my is -120 and h at least 140. The current size is the lower limit, so the
    // window is not shrunk here.
    if (P && P->m_bFloating && P->m_pParent != P) {
      const int iSaved = qvuiGetWindow();
      qvuiSetWindow(P->m_iWindow);
      const QvUIBox &pb = P->m_bbox, &qb = pPopup->m_bbox;
      const int mx = qb.x1 < 0 ? pb.x1 + qb.x1 : pb.x1;
      const int my = qb.y1 < 0 ? pb.y1 + qb.y1 : pb.y1;
      const int w = std::max(qvuiGetWindowWidth(), std::max(pb.x1 + qb.x2, pb.x2) - mx);
      const int h = std::max(qvuiGetWindowHeight(), std::max(pb.y1 + qb.y2, pb.y2) - my);
      qvuiSetWindowSize(w, h);
      // Keeps the bar's top edge at the top of the window: in the example above with h = 140, the
      // bar moves to y = 120 and ends at 140.
      if (P->m_bDockTop) P->SetPosition(pb.x1 - mx, pb.y1 + h - pb.y2);
      qvuiSetWindow(iSaved);
    }
  } else {
    pPopup->m_bVisible = 0;
  }
  // Clears the other buttons and hides the other menus, so that a bar's button states and its one
  // open menu agree.
  if (QvUIGroup* pBar = pButton->m_pParent) {
    for (QvUIObject* c = pBar->m_pFirstChild; c; c = c->m_pNext) {
      if (c == pButton) continue;
      if (c->GetType() & QV_UITYPE_BUTTON) c->SetValue("");
      if ((c->GetType() & QV_UITYPE_POPUPMENU) && c != pPopup && c->m_bVisible) c->m_bVisible = 0;
    }
  }
  // The last child is drawn last and hit first, which puts the open menu over its siblings.
  qvuiMoveToLast(pPopup);
  qvuiPostRefresh();
}
