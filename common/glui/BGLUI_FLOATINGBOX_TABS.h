// A floating box's tab and menu-bar control sets, held by value beside its view controls: a strip
// of up to six tab buttons over a one-pixel frame line, laid out by rows and columns along x or
// y; and a row of up to 47 buttons along the top of the view, each pulling down one of the
// platform's popup menus. A set makes its widgets only when a box allocates it; until then its
// operations find nothing to do. Main thread only.
//
// Implemented in BGLUI_FLOATINGBOX_TABS.cpp (QvControlTabs) and BGLUI_FLOATINGBOX_MENUBAR.cpp
// (QvControlMenuBar).
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class QvItem;
class QvUIObject;

class QvControlTabs {
public:
  static constexpr int kTabs = 6;
  QvControlTabs() = default;
  // The frame and the tab buttons go to the widget layer's deletion.
  ~QvControlTabs();
  QvControlTabs(const QvControlTabs&) = delete;
  QvControlTabs& operator=(const QvControlTabs&) = delete;

  // The next title while fewer than six are held; a seventh is ignored.
  void AddEntry(const wchar_t* wszTitle);
  // Makes the missing frame (style 11, border 1, the plain-panel look) and tab buttons (the flat
  // tab looks, 10 along x and 11 along y; each its index as icon parameter, the box's button
  // callback) of a box's kind; stores the orientation.
  void AllocChildrenControls(int eFloatingBox, bool bHorizontal);
  // The frame along the rectangle's bottom (or left) edge and the tabs of the titles on the grid
  // of the arrangement; the Inspector without an item hides its tabs.
  void SetChildrenPosition(int eFloatingBox, const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1,
                           float y1);
  // The frame and the tabs of the titles shown or hidden; the tabs past the titles stay as they are.
  void ShowAll(bool bShow);
  void KeepChildrenOnTop();

  unsigned char m_nEntries = 0;
  unsigned char m_nRows = 1;
  unsigned char m_nColumns = 6;
  unsigned char m_ziActive = 0;
  bool m_bHorizontal = true;
  std::wstring m_wszTitle[kTabs];
  QvUIObject* m_pFrame = nullptr;
  QvUIObject* m_pTab[kTabs] = {};
};

class QvControlMenuBar {
public:
  static constexpr int kButtons = 47;
  QvControlMenuBar() = default;
  // The buttons made go to the widget layer's deletion.
  virtual ~QvControlMenuBar();
  QvControlMenuBar(const QvControlMenuBar&) = delete;
  QvControlMenuBar& operator=(const QvControlMenuBar&) = delete;

  // The 47 buttons of a box's kind: button i pulls down popup menu i (qvPopupMenu), borderless,
  // without background, style 11.
  void AllocChildrenControls(int eFloatingBox, bool bUnused);
  // One row along the top of the view (its height less 21), from x 4, each button as wide as its
  // legend in Helvetica 10 at 9 points and 19 high, the next 13.8 further; the rectangle is not used.
  void SetChildrenPosition(int eFloatingBox, const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1,
                           float y1);
  // The legends: "File", "Edit", "Song", "Panel", "Playback", "View", "Help", then empty ones.
  static const std::wstring& Get_wszLegend(int i);
  // A button's callback: its popup menu pulled down at its lower-left corner, 180 wide.
  static void OnPopMenu(QvUIObject* pWidget);
  // A button was used: its fly-over mark goes.
  virtual void OnButtonClicked(QvUIObject* pWidget, bool* pbHandled);
  void ShowAll(bool bShow);
  void KeepChildrenOnTop();
  void ShowPopupMenu(int /*ePopupMenu*/, bool) {}
  QvUIObject* GetPoppedMenu() const { return nullptr; }

  int m_nButtons = 0;
  QvUIObject* m_pButton[49] = {};
};
