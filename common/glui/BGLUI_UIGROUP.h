// Widget containers. A QvUIGroup holds an ordered child list (first drawn first, hit last), routes
// mouse and keys down the tree from its top-most child and may be dragged as a floating group with
// the third button. A group is the open group from its constructor to its close(): widgets made
// meanwhile join it. QvUIInterface is a group that is also a live interface; QvUIPopup an interface
// that starts hidden; QvUIPopupMenu a popup whose children are one-shot entries; QvUIMenuBar an
// interface of buttons each dropping down a popup menu. Main thread only.
//
// Implemented in BGLUI_UIGROUP.cpp (groups, interfaces, popups) and BGLUI_UIGROUP_MENUS.cpp
// (popup menus and menu bars).
#pragma once

#include "glui/BGLUI_UIOBJECT.h"

class QvUIOneShot;

class QvUIGroup : public QvUIObject {
public:
  // A point box at (x, y) in the open group; then the open group itself.
  QvUIGroup(int x, int y);
  // Its children are deleted (through the deferred-deletion queue, at once).
  ~QvUIGroup() override;

  void doHit(int /*nButton*/, int /*nUpDown*/, int /*x*/, int /*y*/) override {}
  // The union of the children's boxes from the group's origin (children left of or below it do not
  // move the origin); a point at the origin without any.
  void recalc_bbox() override;
  // A child's box went from before to its m_bbox (before empty for a child just added): the union
  // follows without visiting the other children unless the child held a far edge and drew back
  // from it.
  void ChildBoundsChanged(const QvUIBox& before, const QvUIBox& after);
  int checkHit(int nButton, int nUpDown, int x, int y) override;
  int checkKey(int nKey, int nUpDown) override;
  void draw(int dx, int dy) override;
  // The widget leaves its old parent and becomes the last child.
  virtual void add(QvUIObject* pWidget);
  // Only a child of this group is removed.
  virtual void remove(QvUIObject* pWidget);
  // Every child deleted at once, groups emptied first.
  virtual void empty();
  // Ends the group's opening; warns "GLUI: QvUIGroup::close() is mismatched!" when it is not the
  // open group.
  virtual void close();

  // The n-th child from 0; null past the last.
  QvUIObject* Get_ziChild(int n) const;
  // Each setter gives the value to the children whose type meets the mask; with recursion to every
  // matching widget below, groups keeping their own values.
  void SetChildStyle(int iTypeMask, int iStyle, int bRecursive);
  void SetChildBorderThickness(int iTypeMask, int nThickness, int bRecursive);
  void SetChildColour(int iTypeMask, int iIndex, float r, float g, float b, float a, int bRecursive);
  void SetChildLegendFont(int iTypeMask, QvUIFont font, int bRecursive);
  void SetChildLabelFont(int iTypeMask, QvUIFont font, int bRecursive);
  void SetChildColourScheme(int iTypeMask, float r, float g, float b, float a, int bRecursive);

  int m_nChildren = 0;
  QvUIObject* m_pFirstChild = nullptr;
  int m_iDragX = 0, m_iDragY = 0;
  int m_bDragging = 0;
  // The group may be dragged with the third button.
  int m_bFloating = 0;

protected:
  // The children queued for deletion and the queue cleaned up.
  void DeleteChildren();

private:
  // The far edges of the children's boxes that are not empty, as last put together (a form made a
  // widget at a time then costs each widget its own box, not all its siblings' again); m_bAnyChildBox
  // false when none is.
  void PlaceFarEdges();
  int m_iChildX2 = 0, m_iChildY2 = 0;
  bool m_bAnyChildBox = false;
  bool m_bFarEdgesKnown = false;
  // The list's end, where add puts a widget without walking the list.
  QvUIObject* m_pLastChild = nullptr;

  template <typename FSet>
  void ForChildren(int iTypeMask, int bRecursive, FSet fnSet);
};

class QvUIInterface : public QvUIGroup {
public:
  // A group that is pushed as a live interface.
  QvUIInterface(int x, int y);
  // Its children go, then it leaves the live-interface stack.
  ~QvUIInterface() override;
};

class QvUIPopup : public QvUIInterface {
public:
  // Hidden until its owner shows it.
  QvUIPopup(int x, int y);
};

class QvUIPopupMenu : public QvUIPopup {
public:
  QvUIPopupMenu(int x, int y);

  // A one-shot entry above the others (style 10, legend font Helvetica 10 at 9 points).
  QvUIOneShot* add_item(const char* szText, qvUICallback pCallback, void* pUserData);
  // The same with a menu glyph icon and the entry's owner, control id, icon parameters and tag.
  QvUIOneShot* add_item(const char* szText, int eFloatingBox, unsigned uControlId, unsigned uIconParam, long lIconParam,
                        qvUICallback pCallback, void* pUserData, qvSpecialUI eSpecialUI, int eTXFFont, char chGlyph,
                        bool bMenuIcon);
  // As a group's close; then every entry as wide as the widest and the ranks set.
  void close() override;
  // The first entry under (x, y) gets the fly-over mark while (x, y) is inside the menu.
  void TrackMenusFlyOver(int x, int y);
  // 3 the first entry, 2 those between, 1 the last (a single entry 1).
  void Update_eMenuRanks();
  // A menu hanging below the window's bottom is hit where it is drawn, resting on the bottom; a
  // press or release outside hides it and goes on to the widgets under it.
  int checkHit(int nButton, int nUpDown, int x, int y) override;
  int checkKey(int nKey, int nUpDown) override;
};

class QvUIMenuBar : public QvUIInterface {
public:
  // nItemHeight 0 or less: each button is sized from its title.
  QvUIMenuBar(int x, int y, int nItemHeight);

  // A button with the title dropping down a popup menu of the entries (null-terminated lists).
  void add_submenu(const char* szTitle, const char* const* pszEntries, const qvUICallback* pCallbacks,
                   void* const* ppUserData);
  // Buttons side by side from 0, each menu hanging below its button.
  void close() override;

  int m_iItemHeight;
};

// The bar buttons' callback: shows or hides the button's menu, one menu open at a time.
void QvUIMenuBar_drop_down_the_menu(QvUIObject* pButton);
// The window y of the widget's origin: its y1 and those of its ancestors (empty boxes count 0).
int qvuiWindowY(const QvUIObject* pWidget);
