// The main view's popup and context menus as data: one menu per kind (qvPopupMenu), each a list of
// entries that name the action a choice sends. The view builds the start-up menus once, rebuilds a
// kind from the document just before it shows it, and runs the chosen entry's action here, so what
// every menu holds and does is known and tested without a window; the platform only shows the
// titles (QvOSDependent::OSView_ShowPopupMenu). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"

class QvMainMenuTarget;

// An entry's check mark as the document decides it; undecided leaves it as the menu was built.
enum qvPopupMark { QV_POPUPMARK_UNDECIDED = 0, QV_POPUPMARK_OFF, QV_POPUPMARK_ON };

// One entry of a menu to be built: the text of the item and the action it sends (its name without
// the platform's trailing colon, "OnCommand_VIEWPOINT_CAMERA"); a separator line uses neither.
struct QvMacMenuEntry {
  std::wstring wszTitle;
  std::string szAction;
  bool bSeparator = false;
};

// A built menu: its title (an identifier, never shown) and its entries in menu order.
struct qvMacMenu {
  std::wstring wszTitle;
  std::vector<QvMacMenuEntry> vEntries;
};

class QvPopupMenus {
public:
  // Builds the start-up menu of every kind that has one (all but 0 to 6 and 40), once, when the
  // view wakes; the view's own (context) menu is then the last one built.
  static void CreatePopupMenus();
  // Builds the menu of a kind from the entries, replacing the old one. An empty list changes
  // nothing. bDeleteOld is kept for the callers' sake: a replaced menu is always let go here.
  static void CreateMacMenu(qvPopupMenu eMenu, const std::wstring& wszTitle, const std::vector<QvMacMenuEntry>& vEntries,
                            bool bDeleteOld);
  // The current menu of a kind; null before it was built, for kinds without a menu and outside
  // the enumeration.
  static const qvMacMenu* Get_pMenu(qvPopupMenu eMenu);
  // The kind of the menu built last (the view's own menu); -1 before any.
  static int Get_eViewMenu() { return s_eViewMenu; }
  // The entry of a kind shown as the current choice (kinds 13 to 20 and 44 to 48 write it).
  static int Get_ziSelMenu(qvPopupMenu eMenu);
  // The mark of entry ziEntry of a kind's current menu from what is in force (section tracks and
  // text elements shown, the instrument, drum tracks, key and mode, the slide's cell, layers,
  // template and resolution, the geometry's viewpoint, interaction and focus, the keyframe kind,
  // the stored choice of the choice menus), and whether the entry applies now (media-bay and
  // object-panel entries need their selection). Only reads (BGLUI_POPUPMENUS_VALIDATE.cpp).
  static qvPopupMark ValidateMenuItem(qvPopupMenu eMenu, unsigned ziEntry, bool* pbEnabled);
  // Every menu let go and every choice 0, as before the view woke (a new view; tests).
  static void Reset();

  // The start-up entries of a kind, as CreatePopupMenus builds them; empty for kinds without a menu.
  static std::vector<QvMacMenuEntry> Get_vStartupEntries(qvPopupMenu eMenu, std::wstring* pwszTitle);
  // The view's answer to a request for a menu (QvOSDependent::OSView_PopMenu): rebuilds the kind
  // from the document, shows it pulled down from the frame and runs the chosen entry's action
  // before it returns. Nothing is shown for a kind without a menu, for the kinds this request does
  // not handle (8 to 12, 33, 34, 40) and when what the kind lists is missing.
  static void OnPopUpArbitraryMenu(qvPopupMenu eMenu, bool bPullsDown, float x, float y, float w, float h);
  static void OnPopUpArbitraryMenu(qvPopupMenu eMenu, bool bPullsDown, float x, float y, float w, float h,
                                   QvMainMenuTarget& target);
  // The menu a right click at the point of the view (y growing upwards) shows: the selected item's
  // context entries or the menu its hit handling recorded when the point lies in its box, else the
  // preset, tap-tempo or count-off menu built over those tooltips' boxes; else, over the work
  // areas of the screen layout, the menu the hit handling recorded (none over the 3D frame); -1
  // for none.
  static int MenuForEvent(float x, float y);
  // The right click itself: shows that menu at the point and runs the choice; false when none showed.
  static bool OnRightClick(float x, float y);
  static bool OnRightClick(float x, float y, QvMainMenuTarget& target);
  // Runs the action of entry ziEntry of the current menu of a kind; answers the result of the
  // last command it issued, QV_CMDRESULT_NONAPPLICABLE when it issued none.
  static int RunEntry(qvPopupMenu eMenu, unsigned ziEntry, QvMainMenuTarget& target);

  // ---- The object panel's menus (BGLUI_POPUPMENUS_OBJECTPANEL.cpp) ----
  // The mark of a choice of the panel (category, program, staff kind, step part, cell kind): the
  // value of the panel's selection, while box 10 shows; false for an entry of another menu.
  static bool Get_bObjectPanelMark(const std::string& szAction, unsigned ziEntry, qvPopupMark* peMark);
  // Rename, Change Text and Delete apply to an item of the view shown; false for other entries.
  static bool Get_bObjectPanelOptionEnabled(const std::string& szAction, bool* pbEnabled);
  // The eight sounds of the selected program's General MIDI category (the first category without one).
  static std::vector<QvMacMenuEntry> Get_vObjectPanelPrograms();
  // A choice of the panel changes its selection's item or issues its command, then redraws the
  // panel; false for an entry of another menu.
  static bool RunObjectPanelAction(const std::string& szAction, unsigned ziEntry, int* peResult);

private:
  // The right click past the item and the tooltips (BGLUI_POPUPMENUS_LAYOUT.cpp): over the work
  // box area with the 3D frame as work box none; over the caption strip, the work box area or
  // the instrument area the menu of the recorded kind, unchanged; -1 elsewhere.
  static int MenuForLayoutArea(float x, float y, int eActive);
  // Shows the current menu of the kind at the frame, the entry ziChecked (-1 none) checked, and
  // runs the choice.
  static void ShowAndRun(qvPopupMenu eMenu, int ziChecked, float x, float y, float w, float h, QvMainMenuTarget& target);
  static int s_eViewMenu;
};
