// The main menu as data: one row per menu item, naming its action, where it sits, its title and
// key, and what it does (a command pair, a toggle of the command manager, a floating box). The
// front end builds its menu bar from the rows and runs a chosen row here, so what every item does
// is known and tested without a window. Main thread only.
#pragma once

#include <string>
#include <vector>

// How an item acts. Command: one command pair through the command manager; CommandReset: then the
// view's popup menus are reset; CommandProgress: under a progress sheet; CommandRedraw: then the
// view is redrawn; Toggle: one of the command manager's toggles; ToggleReset: then the popup menus
// are reset; Box: shows a floating box; CellNudge: moves a selected slide cell, else issues its
// pair; Action: the item decides from the model what it does (QvMainMenuTarget::Act), its pair,
// when it has one, being the command it may issue.
enum class qvMenuForm { Command, CommandReset, CommandProgress, CommandRedraw, Toggle, ToggleReset, Box, CellNudge, Action };

// The command manager's toggles the menu calls.
enum qvMenuToggle : int {
  QV_MENUTOGGLE_NONE = 0,
  QV_MENUTOGGLE_SECTIONTRACK,
  QV_MENUTOGGLE_PATTERNTRACK,
  QV_MENUTOGGLE_PRESENTATION,
  QV_MENUTOGGLE_SLIDENUMBERS,
  QV_MENUTOGGLE_SLIDENUMBERSCOLOR,
  QV_MENUTOGGLE_SKIPSLIDE,
  QV_MENUTOGGLE_SLIDEOPEN,
  QV_MENUTOGGLE_WORKVIEW,
  QV_MENUTOGGLE_DRAWMODE_WORK,
  QV_MENUTOGGLE_DRAWMODE_SIDE,
  QV_MENUTOGGLE_SLIDESINSPECTORVIEW,
  QV_MENUTOGGLE_INSTRUMENTVISIBILITY,
  QV_MENUTOGGLE_TIMELINEGRID,
  QV_MENUTOGGLE_TIMELINESNAP,
  QV_MENUTOGGLE_INSPECTTARGETITEM,
  QV_MENUTOGGLE_INSPECTGLOBAL,
  QV_MENUTOGGLE_TEXTELEMENT,
  // The note and rest of the switch bar's choices, entered on the target staff.
  QV_MENUTOGGLE_CREATENOTE,
  QV_MENUTOGGLE_CREATEREST,
  // The Instrument box's metronome and count-off switches, for its keys (Run_PopupKey).
  QV_MENUTOGGLE_METRONOME,
  QV_MENUTOGGLE_COUNTOFF
};

// One item of the main menu. The action name is the item's key (menu validation finds items by
// it); the menu, sub-menu (empty for none), title and key text (Qt's portable form, empty for
// none) place it; the form, the pair (null for none), the toggle and its argument (a track, an
// item type, or a floating-box kind) say what it does.
struct qvMainMenuRow {
  const char* szAction;
  const char* szMenu;
  const char* szSubmenu;
  const char* szTitle;
  const char* szKey;
  qvMenuForm eForm;
  const wchar_t* wszGroup;
  const wchar_t* wszParams;
  qvMenuToggle eToggle;
  int nArgument;
};

// Where the items' requests go. The program's own target (Get_rProgramTarget) is the command
// manager, the floating boxes and the OS adaptor; a test puts a recorder in its place.
class QvMainMenuTarget {
public:
  virtual ~QvMainMenuTarget() = default;
  // A qvCmdResult.
  virtual int Execute(const std::wstring& wszGroup, const std::wstring& wszParams);
  virtual int Toggle(qvMenuToggle eToggle, int nArgument);
  virtual void PopFloatingBox(int eBox);
  virtual void ResetPopMenu();
  virtual void Redraw();
  // Moves the selected slide cell one step (a twentieth of the page) in the direction (a
  // qvDirection); false, moving nothing, when no slide cell is selected. Main thread: it writes
  // the cell directly, outside the command manager, so it leaves no undo entry.
  virtual bool NudgeSelectedCell(int eDirection);
  // The item of an Action row decides and acts (BGLUI_MAINMENU_ACTIONS.cpp): a paste into the
  // focused sheet or the document, the notation cell of the target instrument, the focus preset
  // line, the slide's open state, the web pages, the test project, the interface-state panels.
  // Answers the result of the command it issued, QV_CMDRESULT_OK when it acted by itself and
  // QV_CMDRESULT_NONAPPLICABLE when it found nothing to act on.
  virtual int Act(const qvMainMenuRow& row);
};

namespace QvMainMenu {
// Every row, in menu order: menus in order of their first row, items in row order.
const std::vector<qvMainMenuRow>& Get_vRows();
// The row of an action name ("OnCommand_FILE_OPEN"); null for none.
const qvMainMenuRow* Find(const std::string& szAction);
// Runs the row's item. Answers the result of its command or toggle (0 for a box).
int Run(const qvMainMenuRow& row, QvMainMenuTarget& target);
int Run(const qvMainMenuRow& row);
// A row's key pressed while the Instrument box is shown over the view: its controls take the keys
// the menu gives the panels and the layers, as its tooltips name them (Ctrl+. the metronome,
// Ctrl+/ the count-off, Ctrl+2 the computer keys' input; Ctrl+1 and Ctrl+3 do nothing there),
// so that each key does one thing in each state. True when the key was the box's (whether or not
// it issued anything); false, nothing done, for another key or with the box hidden.
bool Run_PopupKey(const qvMainMenuRow& row, bool bInstrumentBox, QvMainMenuTarget& target);
bool Run_PopupKey(const qvMainMenuRow& row);
QvMainMenuTarget& Get_rProgramTarget();
// An Action row's decision is built and what it needs is present (the layer-style copy waits for
// its command).
bool Get_bActionPresent(const qvMainMenuRow& row);
// The message of the progress sheet a row runs under ("Creating Slide..."); empty for none.
std::wstring Get_wszProgressMessage(const qvMainMenuRow& row);
}  // namespace QvMainMenu
