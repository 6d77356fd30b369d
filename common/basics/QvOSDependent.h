// The core's single door to the operating system. Core code reports user-facing errors and asks its
// questions here; the platform behind it is a small interface (QvOSPlatform) that the front end
// installs at start-up. Until one is installed (in tests, in tools) panels are recorded and logged,
// never shown, so nothing ever blocks on a dialog.
//
// Sections:
// ---- View services (QvOSDependent_VIEW.cpp) ----
// ---- State read across threads ----
// ---- File panels ----
// ---- Desktop services (QvOSDependent_DESKTOP.cpp) ----
// ---- Clipboard ----
// ---- Sheets and the progress sheet ----
// ---- Floating text field ----
// ---- Floating search field (QvOSDependent_SEARCHFIELD.cpp) ----
// ---- Recent documents ----
// ---- Predefined folders ----
// ---- Trash (QvOSTrash.cpp) ----
#pragma once

#include "basics/QvFileFilter.h"

#include <boost/shared_ptr.hpp>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class QvInspectorEntry;
class QvItem;
class QvUIObject;
enum qvAlphanumericTarget : int;
enum qvRecordingSource : int;
enum qvPopupMenu : int;

// The program's predefined folders, in their stored order. Resources and Temporary are the only
// ones asked for; the others lie under the base path.
enum qvPredefDir : int {
  QV_PREDEFDIR_BBLOCKS = 0,
  QV_PREDEFDIR_STORIES,
  QV_PREDEFDIR_IMAGES,
  QV_PREDEFDIR_LIBRARIES,
  QV_PREDEFDIR_MAPS,
  QV_PREDEFDIR_MODELS,
  QV_PREDEFDIR_MOVIES,
  QV_PREDEFDIR_PRINTOUT,
  QV_PREDEFDIR_PLUGINS,
  QV_PREDEFDIR_PTS,
  QV_PREDEFDIR_RESOURCES,
  QV_PREDEFDIR_TEMPORARY,
  QV_PREDEFDIR_XML,
  QV_PREDEFDIR_COUNT
};

// One open or save panel as the core asks for it.
struct qvFilePanelRequest {
  bool bOpen = true;                   // false: a save panel
  std::vector<qvFileFilter> vFilters;  // open: the kinds offered (none: any file); save: the formats
  bool bChooseFolders = false;         // open panel: folders instead of files
  bool bMultiple = false;              // open panel: several files
  std::wstring wszTitle;
  std::wstring wszMessage;
  std::wstring wszProposedName;  // save panel
  std::wstring wszFolder;        // where the panel starts; empty: where the last panel was left
};

// The user's answer to a file panel: the chosen paths (one unless several were allowed) and, for a
// save panel, the index in the request's filters of the format chosen.
struct qvFilePanelAnswer {
  std::vector<std::wstring> vwszPaths;
  int ziFilter = 0;
};

// The three sheets that edit texts: an item's name, an item's text, a notation's nine metadata
// texts (in qvMetaData order).
// The entry of the view's modifier record that says the routed mouse event is the right button's.
constexpr unsigned QV_GUIKEY_RIGHTBUTTON = 4;

enum qvOSSheet : int { QV_OSSHEET_CHANGENAME = 0, QV_OSSHEET_CHANGETEXT = 1, QV_OSSHEET_CHANGEMETA = 2 };

// One sheet as the core opens it: its kind and the texts its controls start with (one, or nine).
struct qvOSSheetRequest {
  qvOSSheet eSheet = QV_OSSHEET_CHANGENAME;
  std::vector<std::wstring> vwszTexts;
};

// How a sheet ends: confirmed with the texts of its controls, or dismissed (no texts). Answers
// false when it refuses the texts: the sheet then stays open for another try.
using qvOSSheetEnd = std::function<bool(bool bConfirmed, const std::vector<std::wstring>& vwszTexts)>;

// One popup menu as the view shows it: its kind (a qvPopupMenu) and title, the titles of its
// entries in order (an empty title is a separator line), the entry shown as the current choice
// (-1 for none) and the frame it pulls down from, in view coordinates (origin at the lower left, y
// growing upwards, as the widgets drawn in the view lay themselves out).
struct qvPopupMenuRequest {
  int eMenu = 0;
  std::wstring wszTitle;
  std::vector<std::wstring> vwszEntries;
  // Per entry: its check mark, and whether it can be chosen (a disabled entry shows greyed).
  std::vector<bool> vbChecked;
  std::vector<bool> vbEnabled;
  // Per entry: whether it shows a check column at all (an entry of a state or choice family).
  std::vector<bool> vbCheckable;
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

// What the adaptor asks of the layers above it that know the view's contents: the widget layer
// builds the view's popup menus and runs their actions, keeps the tooltip records and takes the
// colour panel's picks. The widget layer installs its answer when the application session starts;
// until then (tests of the lower layers, tools) there is no view: nothing is shown.
class QvOSViewHost {
public:
  virtual ~QvOSViewHost() = default;
  // Builds the menu of a kind (qvPopupMenu), shows it pulled down from the frame and runs the
  // chosen entry's action before it returns.
  virtual void PopUpArbitraryMenu(int /*eMenu*/, bool /*bPullsDown*/, float /*x*/, float /*y*/, float /*w*/,
                                  float /*h*/) {}
  // The tooltip record of an id (qvToolTip): its title, whether it is offered and its box (x0, y0,
  // x1, y1 in view coordinates); false, nothing written, without a record.
  virtual bool Get_ToolTip(int /*eToolTip*/, std::wstring* /*pwszTitle*/, bool* /*pbActive*/, float* /*pfBox*/) {
    return false;
  }
  // Whether the tooltip of an id is offered now: active, and the box that set it shows. An area
  // left by a box since hidden stays registered until that box lays it out again.
  virtual bool Get_bToolTipOffered(int /*eToolTip*/) { return true; }
  // The colour panel's pick (components 0 to 1) for whatever waits for it.
  virtual void OnColorPanelChanged(double /*r*/, double /*g*/, double /*b*/, double /*a*/) {}
  // What the combo menu reads of a widget: the floating-box kind that owns it, its control number
  // in that box, the inspector entry it edits and its integer active box (x1, y1, x2, y2 into
  // piBox). False, nothing written, when the host knows no widgets.
  virtual bool Get_ComboWidget(QvUIObject* /*pWidget*/, int* /*peFloatingBox*/, int* /*piControlId*/,
                               boost::shared_ptr<QvInspectorEntry>* /*pspEntry*/, int* /*piBox*/) {
    return false;
  }
};

// The three answers to leaving with unsaved changes: save them first, leave them, or stay.
enum qvSaveChanges : int { QV_SAVECHANGES_SAVE = 0, QV_SAVECHANGES_DONT_SAVE, QV_SAVECHANGES_CANCEL };

// What the adaptor needs of the platform. One real implementation lives in the front end; the
// default one answers every panel with its default button.
class QvOSPlatform {
public:
  virtual ~QvOSPlatform() = default;
  // A modal alert titled with the product name, showing the text literally, one default button.
  // Returns true when it was closed with the default button.
  virtual bool ShowPanelError(const std::wstring& title, const std::wstring& message) = 0;
  // A modal question. With nButtons 1 the only button is "Done"; otherwise "Yes" and a second
  // button "No" (bNoButton) or "Cancel". True when the first button was pressed.
  virtual bool ShowPanelYesNo(const std::wstring& title, const std::wstring& message, unsigned nButtons,
                              bool bNoButton) = 0;
  // A modal question over unsaved changes with the buttons "Save" (the default), "Don't Save" and
  // "Cancel". A platform without one asks Yes or No (ShowPanelYesNo): Save or Don't Save.
  virtual qvSaveChanges ShowPanelSaveChanges(const std::wstring& title, const std::wstring& message) {
    return ShowPanelYesNo(title, message, 2, true) ? QV_SAVECHANGES_SAVE : QV_SAVECHANGES_DONT_SAVE;
  }
  // Asks the main view to redraw; false when there is no view.
  virtual bool RedrawView() { return false; }
  // Asks the main view to start capturing its picture; false when there is no view (the default).
  virtual bool ViewCaptureStart() { return false; }
  // The main window's title (the project's name, " *" ended while it has unsaved changes, with the
  // modified mark). The adaptor keeps the last one whatever the platform (Get_wszAppTitle); a
  // platform without a window has nowhere else to show it.
  virtual void SetAppTitle(const std::wstring& /*wszTitle*/, bool /*bModified*/) {}
  // A line in the window's status area that needs no answer (a device that is off); any thread.
  virtual void ShowStatus(const std::wstring& /*message*/) {}
  // A modal open or save panel; false when the user cancelled. The default answers from the
  // adaptor's queue of scripted answers (QvOSDependent::Push_FilePanelAnswer), cancelling when it
  // is empty: the answer of tests and tools, where nobody can choose.
  virtual bool ShowPanelFileName(const qvFilePanelRequest& request, qvFilePanelAnswer* pAnswer);
  // Runs the work later on the main thread; callable from any thread. False when there is no
  // main loop to run it (the work is then not run).
  virtual bool PostToMainThread(std::function<void()> /*fnWork*/) { return false; }
  // The progress sheet of long operations: opened with a message, its message replaced while it is
  // open, closed. The adaptor's scopes decide when (QvOSDependentProgress). The default shows
  // nothing.
  virtual void BeginProgress(const std::wstring& /*wszMessage*/) {}
  virtual void SetProgressText(const std::wstring& /*wszMessage*/) {}
  virtual void EndProgress() {}
  // A sheet begun without blocking: the platform calls fnEnd when the user ends it (and, when
  // that refuses the texts, leaves the sheet open). The default answers at once from the adaptor's
  // scripted sheet answers (QvOSDependent::Push_SheetAnswer), dismissing when none is left.
  virtual void BeginSheet(const qvOSSheetRequest& request, qvOSSheetEnd fnEnd);
  // Whether the sheet is on screen, and whether its text control has the keyboard.
  virtual bool Sheet_IsVisible(qvOSSheet /*eSheet*/) { return false; }
  virtual bool Sheet_IsInFocus(qvOSSheet /*eSheet*/) { return false; }
  // The text of the name or text sheet's control; nothing, false, before it was first shown.
  virtual void Sheet_SetText(qvOSSheet /*eSheet*/, const std::wstring& /*wszText*/) {}
  virtual bool Sheet_GetText(qvOSSheet /*eSheet*/, std::wstring* /*pwszText*/) { return false; }
  // The floating text field laid over what is being edited in the view. Allocate makes it (false
  // when it cannot be had); Show puts it in front (taking the keyboard with bKey) or away;
  // Reposition lays it over the box of what is bound again. The default keeps a field in the
  // process that nobody sees: its text and whether it is shown.
  virtual bool TextField_Exists() { return m_bTextField; }
  virtual bool TextField_Allocate();
  virtual void TextField_Show(bool bVisible, bool /*bKey*/) { m_bTextFieldVisible = bVisible; }
  virtual bool TextField_IsVisible() { return m_bTextField && m_bTextFieldVisible; }
  virtual bool TextField_IsInFocus() { return false; }
  virtual void TextField_Reposition() {}
  virtual void TextField_SetText(const std::wstring& wszText);
  virtual bool TextField_GetText(std::wstring* pwszText);
  // Switches the main window between full screen and its normal frame; false without a window.
  virtual bool ToggleFullScreen() { return false; }
  // A modal popup menu; answers the index of the entry chosen, -1 when none was. The default
  // answers from the adaptor's scripted menu answers (QvOSDependent::Push_PopupMenuAnswer),
  // choosing nothing when none is left.
  virtual int ShowPopupMenu(const qvPopupMenuRequest& request);
  // The view's tooltip area of an id: laid over the box with its title while the record is
  // offered, taken away when it is not. The default has no view.
  virtual void UpdateToolTip(int /*eToolTip*/, bool /*bActive*/, const std::wstring& /*wszTitle*/, float /*x0*/,
                             float /*y0*/, float /*x1*/, float /*y1*/) {}
  // The view follows the mouse without a button held over the box (view coordinates), or no more.
  virtual void TrackMouse(bool /*bOn*/, float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/) {}
  // The view's GL buffer swapped now; the default has no view.
  virtual void FlushViewBuffer() {}
  // The shared colour panel, with an alpha control, brought to the front with a colour (components
  // 0 to 1); its picks go to QvOSDependent::OSPanelColor_Changed. False when there is no panel to
  // show. The default keeps a panel in the process that nobody sees.
  virtual bool ColorPanel_Show(double /*r*/, double /*g*/, double /*b*/, double /*a*/) {
    m_bColorPanelVisible = true;
    return true;
  }
  virtual void ColorPanel_Hide() { m_bColorPanelVisible = false; }
  virtual bool ColorPanel_IsVisible() { return m_bColorPanelVisible; }
  // The user's list of recent documents as stored, newest first. The default keeps the list for
  // the life of the process only, so that tests and tools never touch the user's own list; the
  // front end keeps it in the user's settings.
  // The desktop's default handler of a URL (a web page in the browser, a new message in the mail
  // program for a mailto URL), and of a file (its default application); a beep. False when there is
  // no desktop to ask (the default: tests and tools open nothing).
  virtual bool OpenUrl(const std::wstring& /*wszUrl*/) { return false; }
  virtual bool OpenFile(const std::wstring& /*wszPath*/) { return false; }
  virtual void Beep() {}
  // The application icon's badge ("42%") shown, or taken away: a desktop without dock badges
  // shows none, and the default shows nothing.
  virtual void ShowAppIconBadge(const std::wstring& /*wszText*/, bool /*bShow*/) {}
  // The application's name, its short version ("1.0") and a line about it. The default is the
  // product's own, as built; the front end answers from its application object.
  virtual void AppVersionStrings(std::wstring* pwszName, std::wstring* pwszVersion, std::wstring* pwszInfo);
  // The operating system's version as it names it ("12", "24.04"); empty when unknown (the default).
  virtual std::wstring OSVersionText() { return L""; }
  virtual std::vector<std::wstring> LoadRecentPathNames() { return m_vwszRecentPathNames; }
  virtual void StoreRecentPathNames(const std::vector<std::wstring>& vwszPaths) { m_vwszRecentPathNames = vwszPaths; }

  // The system clipboard: plain text or one picture (an image or texture item), each replacing
  // what was there before. The default keeps them in the process (the recording platform of tests
  // and tools, whose clipboard nobody else shares); it keeps the very item it is given.
  virtual void ClipBoard_SetText(const std::wstring& wszText);
  // False, *pwszText untouched, when the clipboard holds no text.
  virtual bool ClipBoard_GetText(std::wstring* pwszText);
  virtual bool ClipBoard_HasText() { return m_bClipBoardText; }
  virtual bool ClipBoard_HasImage() { return static_cast<bool>(m_spClipBoardImage); }
  // False, the clipboard emptied, when the item gives no picture.
  virtual bool ClipBoard_SetImage(const boost::shared_ptr<QvItem>& spImage);
  // The picture as a new image item; empty when the clipboard holds none.
  virtual boost::shared_ptr<QvItem> ClipBoard_GetImage() { return m_spClipBoardImage; }

private:
  std::vector<std::wstring> m_vwszRecentPathNames;
  bool m_bColorPanelVisible = false;
  bool m_bTextField = false;
  bool m_bTextFieldVisible = false;
  std::wstring m_wszTextField;
  bool m_bClipBoardText = false;
  std::wstring m_wszClipBoardText;
  boost::shared_ptr<QvItem> m_spClipBoardImage;
};

// One alert as the adaptor was asked to show it.
struct qvPanelRecord {
  std::wstring wszTitle;
  std::wstring wszMessage;
  bool bQuestion = false;
  bool bAnswer = true;
};

// The progress sheet of a long operation, open for the scope's life. Scopes nest: the outermost
// opens the sheet with its message, an inner one shows its own message while it lives and the
// enclosing one's again when it ends, the outermost closes it. The adaptor logs and records each
// message. Always a local object around the operation, on the main thread.
class QvOSDependentProgress {
public:
  explicit QvOSDependentProgress(const std::wstring& wszTitle);
  ~QvOSDependentProgress();
  QvOSDependentProgress(const QvOSDependentProgress&) = delete;
  QvOSDependentProgress& operator=(const QvOSDependentProgress&) = delete;

private:
  std::wstring m_wszMessage;
};

class QvOSDependent {
public:
  // The singleton; created on first use, never null, lives until the process ends.
  static boost::shared_ptr<QvOSDependent> Get_spOSDependent();

  // The front end installs its platform at start-up; an empty pointer restores the recording default.
  static void Set_spOSPlatform(const boost::shared_ptr<QvOSPlatform>& spPlatform);
  static boost::shared_ptr<QvOSPlatform> Get_spOSPlatform();

  static bool ShutDown() { return true; }

  bool Get_bOSPanelError(const wchar_t* wszMessage);
  bool Get_bOSPanelError(const std::wstring& wszMessage) { return Get_bOSPanelError(wszMessage.c_str()); }
  // An alert with its own title (the sheets' "Invalid URL"), recorded as an error is.
  bool Get_bOSPanelAlert(const std::wstring& wszTitle, const std::wstring& wszMessage);
  bool Get_bOSPanelYesNo(const std::wstring& wszTitle, const std::wstring& wszMessage, unsigned nButtons,
                         bool bNoButton);
  // The question over unsaved changes (Save, Don't Save, Cancel), recorded as a question answered
  // with its first button when saved.
  qvSaveChanges Get_eOSPanelSaveChanges(const std::wstring& wszTitle, const std::wstring& wszMessage);
  bool OSView_Redraw();
  // The window title follows the project: kept here and given to the platform.
  void OSApp_Set_wszAppTitle(const std::wstring& wszTitle, bool bModified);
  const std::wstring& Get_wszAppTitle() const { return m_wszAppTitle; }
  bool Get_bAppTitleModified() const { return m_bAppTitleModified; }
  // A notice that waits for nobody: the system log and the window's status line.
  void OSView_ShowStatus(const std::wstring& wszMessage);
  // The main view in and out of full screen (the slide show's "Full Screen" choice).
  bool OSView_ApplyFullScreenMode() { return Get_spOSPlatform()->ToggleFullScreen(); }

  // ---- View services (QvOSDependent_VIEW.cpp) ------------------------------------------------------
  // The layers above that know the view's contents; an empty pointer restores the default (no view).
  static void Set_spOSViewHost(const boost::shared_ptr<QvOSViewHost>& spHost);
  static boost::shared_ptr<QvOSViewHost> Get_spOSViewHost();
  // The view's popup menus need no reset on this platform; callers still call it after commands that
  // change them.
  void OSView_ResetPopMenu() {}
  // The view's title follows the window's; nothing to do.
  bool OSView_UpdateTitle() { return true; }
  // The cursor is the platform's own over the view; the floating boxes still ask.
  void OSView_UpdateCursor(bool /*bFlag*/) {}
  // Nothing to do on this platform, answered true.
  bool OSView_RenderImagesAsVideo(const std::wstring& /*wszFolder*/, const std::wstring& /*wszMovie*/) { return true; }
  // Swaps the main view's GL buffer (the core view after drawing).
  void OSView_FlushBuffer();
  // Remembers the popup menu asked for (the view's menu actions read it back); unless bRecordOnly,
  // the view then shows the menu of that kind pulled down from the frame at (x, y), fSize wide and
  // high, and runs the chosen entry's action before this returns.
  void OSView_PopMenu(qvPopupMenu eMenu, float x, float y, float fSize, bool bRecordOnly);
  static qvPopupMenu OSView_Get_eActivePopupMenu();
  // Shows a menu the view built through the platform, noting the request (the menu log, cleared
  // with the panel log); the index of the entry chosen, -1 for none.
  int OSView_ShowPopupMenu(const qvPopupMenuRequest& request);
  std::vector<qvPopupMenuRequest> Get_vPopupMenuLog() const;
  // Scripted answers for the headless platform, taken oldest first: the entry of that title is
  // chosen (none when no entry has it), or nothing is. Cleared with the panel log.
  void Push_PopupMenuAnswer(const std::wstring& wszTitle);
  void Push_PopupMenuCancel();
  // The index the oldest scripted answer chooses in the request; -1 for a cancel or none left.
  int Pop_PopupMenuAnswer(const qvPopupMenuRequest& request);
  // The arrow button of an inspector popup box (control 4 of the Timeline, 3D Frame or Inspector
  // box): attaches the widget and its entry to the combo menu and, when it has an entry, pulls
  // the entry's choices down from the widget's box as menu 13, the choice handled by the view.
  // Any other widget changes nothing (QvOSDependent_COMBO.cpp).
  static void OSView_PopComboMenu(QvUIObject* pWidget);
  // The inspector entry and the popup-box widget whose combo menu is open; kept until replaced.
  static void OSView_ComboMenu_Set_spInspEntry(const boost::shared_ptr<QvInspectorEntry>& spEntry);
  static boost::shared_ptr<QvInspectorEntry> OSView_ComboMenu_Get_spInspEntry();
  static void OSView_ComboMenu_Set_pUIOneShot(QvUIObject* pWidget);
  static QvUIObject* OSView_ComboMenu_Get_pUIOneShot();
  // The view follows the mouse over the box (minimum and maximum corners, view coordinates), in
  // place of any box before; and no more. Whether it follows, with the box into pfBox (four values).
  void OSView_TrackMouseMove_Start(float xMin, float yMin, float xMax, float yMax);
  void OSView_TrackMouseMove_Stop();
  static bool OSView_Get_bTrackMouseMove(float* pfBox);
  // The view's tooltip area of an id laid again from its record (nothing without one).
  void OSUpdateToolTip(int eToolTip);
  // The shared colour panel: shown with a colour and an alpha control (false in every case, as
  // callers expect), ordered out, asked whether it is shown. A pick is handed to the view host.
  bool OSPanelColor_Show(double r, double g, double b, double a);
  void OSPanelColor_Hide();
  bool OSPanelColor_bColorPanelVisible();
  void OSPanelColor_Changed(double r, double g, double b, double a);
  // The main window is active: the application is active, not hidden, the window not minimised.
  // Answers whether the value changed, so that the caller refreshes the boxes only then.
  static bool OSView_Set_bMainWindowActive(bool bActive);
  static bool OSView_Get_bMainWindowActive();
  // The modifier keys held at the view's last key or mouse event: 0 Shift, 1 Control, 2 Option
  // (Alt), 3 Command (the Super key), set by the view; and 4 (QV_GUIKEY_RIGHTBUTTON), the event
  // the core is routing comes from the right button (set by the core view, as the widgets see a
  // right press as a press). Read by selection and the items. An index beyond 4 is never held.
  static void OSView_Set_bGUIKeyDown(unsigned ziKey, bool bDown);
  static bool OSView_Get_bGUIKeyDown(unsigned ziKey);

  // ---- State read across threads --------------------------------------------------------------------
  // Written on the main thread; the recording source is read on the MIDI input thread too, so
  // these are atomic.
  static qvAlphanumericTarget Get_eAlphanumericTarget();
  static void Set_eAlphanumericTarget(qvAlphanumericTarget eTarget);
  static qvRecordingSource Get_eRecordingSource();
  static void Set_eRecordingSource(qvRecordingSource eSource);
  static bool Get_bAutoAdvance();
  static void Set_bAutoAdvance(bool bAutoAdvance);
  // Hands work from another thread (MIDI input, playback) to the main thread; any thread.
  bool OSApp_PostToMainThread(std::function<void()> fnWork);

  // ---- File panels --------------------------------------------------------------------------------
  // A modal open panel (bOpenPanel) or save panel. wszExt is a hint the panel does not use; the
  // filters restrict an open panel's files and are a save panel's formats (the first one proposed);
  // the title, message and proposed name may be null. True with the chosen path in *pwszPath (or,
  // for an open panel without a path output, every chosen path appended to *pvwszPaths, which also
  // allows several), false when cancelled, the outputs untouched. A save panel's path takes the
  // extension of the format chosen when it has another. A sheet (bSheet) is not offered: false.
  // A folder (wszFolder) is where the panel starts, when it is there; else the last panel's.
  bool Get_wszOSPanelFileName(bool bOpenPanel, const wchar_t* wszExt, const std::vector<qvFileFilter>* pvFilters,
                              std::wstring* pwszPath, bool bChooseFolders, const wchar_t* wszTitle,
                              const wchar_t* wszMessage, const wchar_t* wszProposedName, bool bSheet,
                              std::vector<std::wstring>* pvwszPaths, const wchar_t* wszFolder = nullptr);
  // The extension of a kind without its point ("txt", "*" for All) and its description.
  static std::wstring Get_wszOSExtString(qvFileFilter eFilter);
  static std::wstring Get_wszOSExtDetailString(qvFileFilter eFilter);
  // The fixed slots of a caller's table of at least 35 extensions, in capitals: 0 "RPX", 1 "TGA",
  // 2 "BMP", 3 "JPG", 4 "TIF", 7 "MOD", 18 "MTL", 19 "OBJ", 22 "TXT", 23 "XML", 24 "PDF", 25 "WAV",
  // 26 "MP3", 27 "MID", 28 "SWF", 32 "SSB", 33 "ISB", 34 "SMF". The other slots keep what they
  // hold; nothing for a null table.
  static void Def_format_extensions(std::wstring* pwszExtensions);
  // A filter as the panels list it: the extension in capitals, the description and the pattern,
  // "PNG PNG Image (*.png)"; All is "* All (*)".
  static std::wstring Get_wszOSPanelFilterText(qvFileFilter eFilter);
  // The path a save panel delivers for a typed path and the format chosen: a different extension
  // (any case) replaced by the format's, a missing one appended, a matching one kept as typed.
  static std::wstring Get_wszOSPanelSavePath(const std::wstring& wszTyped, qvFileFilter eFormat);
  // The kind of an extension given with its point, any case (".PNG"); false, nothing written, for none.
  static bool Get_eFilter(const std::wstring& wszExt, qvFileFilter* peFilter);
  // Scripted answers for the headless platform, taken oldest first: a chosen path (with the
  // format index of a save panel), or a cancel.
  void Push_FilePanelAnswer(const std::wstring& wszPath, int ziFilter = 0);
  void Push_FilePanelCancel();
  // Takes the oldest scripted answer; false for a cancel or when none is left.
  bool Pop_FilePanelAnswer(qvFilePanelAnswer* pAnswer);
  // Scripted answers to the questions (true: the first button) for the headless platform, taken
  // oldest first; without one a question is answered with its first button. Cleared with the
  // panel log.
  void Push_QuestionAnswer(bool bFirstButton);
  bool Pop_QuestionAnswer();
  // Scripted answers to the questions over unsaved changes, oldest first; without one such a
  // question takes the next scripted question answer (its first button Save, else Don't Save).
  void Push_SaveChangesAnswer(qvSaveChanges eAnswer);
  bool Pop_SaveChangesAnswer(qvSaveChanges* peAnswer);
  // Every file panel asked for, oldest first, and forgetting them with the scripted answers.
  std::vector<qvFilePanelRequest> Get_vFilePanelLog() const;
  void ClearFilePanels();

  // Every alert asked for, oldest first (kept whatever platform is installed, for diagnostics and tests).
  std::vector<qvPanelRecord> Get_vPanelLog() const;
  void ClearPanelLog();
  // The messages of the progress sheets opened, oldest first; cleared with the panel log.
  std::vector<std::wstring> Get_vProgressLog() const;
  void Record_Progress(const std::wstring& wszMessage);

  static const wchar_t* Get_wszProductName() { return L"Quirabelle"; }
  // The running application's name, short version and information line, from the platform.
  void OSApp_Get_wszAppVersionString(std::wstring& wszName, std::wstring& wszVersion, std::wstring& wszInfo);

  // ---- Desktop services (QvOSDependent_DESKTOP.cpp) ------------------------------------------------
  // Each is recorded (Get_vDesktopLog) whatever platform is installed, then handed to it; the
  // platform opens URLs and files itself, never through a shell.
  // A new message in the user's mail program through a mailto URL; false when none could be opened.
  bool OSWeb_SendMail(const std::wstring& wszSubject, const std::wstring& wszBody, const std::wstring& wszRecipient);
  // A web page in the browser: http and https links only (a link from a file may name anything);
  // false for any other link, which is not opened.
  bool OSWeb_OpenWebPage(const std::wstring& wszUrl);
  // The file in the application the design names ("Preview", "QuickTime Player"): on this platform
  // the desktop's default application for the file.
  bool OSApp_OpenExternalFile(const std::wstring& wszPath, const std::wstring& wszApplication);
  // A named system sound ("tada"): a beep here.
  void OSApp_PlaySystemSound(const std::wstring& wszName);
  // The dock icon's badge: with bShow the text is kept and shown, without it the badge is cleared
  // (recorded as "badge \"42%\"" or "badge cleared"). The text shown now, empty when none is.
  void OSApp_SetAppIconBadge(const std::wstring& wszText, bool bShow);
  const std::wstring& OSApp_Get_wszAppIconBadge() const { return m_wszAppIconBadge; }
  // The operating system's version as major + minor / 10 ("12" is 12.0, "10.6" 10.6, "10.10"
  // 11.0), asked of the platform once and kept; 0 when the platform does not say.
  float OSApp_Get_fOSVersion();
  // The same of a version text; 0 for one that starts with no digit.
  static float Get_fOSVersionOf(const std::wstring& wszText);
  // A background check for a newer version: false without contacting anything when both update
  // switches of the preferences ("AutomaticallyUpdate", "CheckAtStartup") are off, and false on
  // this platform in any case, which has no updater: the desktop's package manager updates.
  bool OSApp_CheckForAppUpdate();
  // No external tasks run on this platform: true, nothing done, the result left as it is.
  bool OSTask(int eTask, const std::wstring& wszText, std::wstring& wszResult);
  // Not asked for on this platform: empty.
  std::wstring Get_wszMACAddress() const { return std::wstring(); }
  // The mailto URL of a message (RFC 6068): the recipient, the subject and the body percent-escaped
  // as UTF-8, every character but the unreserved ones, line breaks as %0D%0A.
  static std::wstring Get_wszMailtoUrl(const std::wstring& wszSubject, const std::wstring& wszBody,
                                       const std::wstring& wszRecipient);
  // What the desktop services were asked, oldest first ("url ...", "file ... (app)", "sound ...");
  // cleared with the panel log.
  std::vector<std::wstring> Get_vDesktopLog() const;

  // ---- Clipboard ----------------------------------------------------------------------------------
  // The item clipboard: the items last copied, in the order copied, shared with whoever else holds
  // them (never copied here). It never leaves the process. Main thread only; the copy command fills
  // the vector through its pointer. The summary, the indicator and pictures, which need to know
  // items, are the widget layer's (QvOSClipBoard).
  static std::vector<boost::shared_ptr<QvItem>>* OSClipBoard_Get_pvspItems();
  static unsigned OSClipBoard_Get_nItems();
  // The item at the zero-based index; empty when it is negative or not below the count.
  static boost::shared_ptr<QvItem> OSClipBoard_Get_spItem(int ziItem);
  static void OSClipBoard_Add_spItem(const boost::shared_ptr<QvItem>& spItem);
  static bool OSClipBoard_Get_bEmpty();
  // Lets the clipboard's share of every item go.
  static void OSClipBoard_Clear();
  // Resets every pointer held, then empties the vector: the copy command's start.
  static void OSClipBoard_Reset();
  // The system clipboard through the platform. Setting text makes it the only content (a picture
  // there goes) and answers false in every case, as callers expect; null sets an empty text.
  static bool OSClipBoard_Set_pText(const wchar_t* wszText);
  // True with the text in *pwszText when the clipboard holds text; false, *pwszText untouched, else.
  static bool OSClipBoard_Get_pText(std::wstring* pwszText);
  // Something that can be pasted as text or picture: text or an image.
  static bool OSClipBoard_Get_bAvailable_Text();
  static bool OSClipBoard_Get_bAvailable_Image();

  // ---- Sheets and the progress sheet ---------------------------------------------------------------
  // Begins a sheet through the platform, noting the request (the sheet log, cleared with the panel
  // log). The document's side of the sheets is QvOSPanels.
  void OSSheet_Begin(const qvOSSheetRequest& request, qvOSSheetEnd fnEnd);
  std::vector<qvOSSheetRequest> Get_vSheetLog() const;
  // Scripted answers for the headless platform, taken oldest first: confirm with these texts, or
  // dismiss. Cleared with the panel log.
  void Push_SheetAnswer(const std::vector<std::wstring>& vwszTexts);
  void Push_SheetDismiss();
  // Takes the oldest scripted answer; false for a dismissal or when none is left.
  bool Pop_SheetAnswer(std::vector<std::wstring>* pvwszTexts);
  // The progress sheet's message: "Untitled" at start, the outermost scope's while one lives,
  // "Nothing..." once it ended. Begin opens the sheet with a message and End closes it, outside
  // the scopes (which they leave alone). The value is kept for the sheet; nothing shows it.
  void OSPanel_Progress_Begin(const std::wstring& wszMessage);
  void OSPanel_Progress_End();
  std::wstring OSPanel_Progress_Get_wszProgress() const;
  void OSPanel_Progress_Set_wszProgress(const std::wstring& wszMessage);
  float OSPanel_Progress_Get_fProgress() const;
  void OSPanel_Progress_Set_fProgress(float fProgress);

  // ---- Floating text field ------------------------------------------------------------------------
  // The platform's text field over what the view edits (QvStlCommandTextField's binding). Main
  // thread only. Setting the text does nothing, and reading it answers false with the output
  // untouched, until the field exists; the first showing makes it ("Failed to allocate Text Panel"
  // when it cannot be had), shows it with the keyboard and lays it over its box.
  void OSTextField_Set_wszText(const std::wstring& wszText);
  bool OSTextField_Get_wszText(std::wstring& wszText);
  void OSTextField_Set_bTextFieldWindowVisible(bool bVisible);
  bool OSTextField_Get_bTextFieldWindowVisible();
  bool OSTextField_Get_bInFocus();
  // Lays the field over its box again (the main window moved or changed size); nothing before it exists.
  void OSTextField_Resize();

  // ---- Floating search field (QvOSDependent_SEARCHFIELD.cpp) -------------------------------------
  // The search field with keyword completion ("Type Notes or Chords") is never shown: its editing
  // is always done, so nothing asks for its window. What is set is kept, as a field would keep it:
  // the text reads back once the field was asked to show, and it never has the keyboard.
  void OSSearchField_Set_wszText(const std::wstring& wszText);
  bool OSSearchField_Get_wszText(std::wstring& wszText);
  void OSSearchField_Set_bSearchFieldWindowVisible(bool bVisible);
  bool OSSearchField_Get_bSearchFieldWindowVisible() const { return m_bSearchFieldVisible; }
  bool OSSearchField_Get_bInFocus() const { return false; }
  static bool OSSearchField_Get_bDone() { return true; }
  void OSSearchField_CheckVisibility() {}
  // The completion keywords, sorted as the platform compares (capitals first).
  static const std::vector<std::wstring>& OSSearchField_Get_vwszKeywords();
  // The keywords the partial word begins, in any letter case, in keyword order.
  static std::vector<std::wstring> OSSearchField_Get_vwszCompletions(const std::wstring& wszPartial);

  // ---- Recent documents ---------------------------------------------------------------------------
  // Notes the path as the newest of the platform's recent documents: a path noted before moves to
  // the front, the list keeps the newest m_nMaxRecentPathNames, an empty path is not noted.
  // Main thread.
  void OSApp_SaveRecentPathName(const std::wstring& wszPath);
  // The recent documents, newest first, and forgetting them all.
  std::vector<std::wstring> OSApp_Get_vwszRecentPathNames();
  void OSApp_ClearRecentPathNames();
  static constexpr std::size_t m_nMaxRecentPathNames = 10;

  // ---- Predefined folders -------------------------------------------------------------------------
  // The full path of a file in a predefined folder (the file need not exist): the folder's path
  // followed directly by the name, no separator added. Resources give the resource folder and
  // "/", Temporary the system's temporary folder and "/", the others the base path and the
  // folder's own sub-folder text. A value outside the enumeration gives an empty text, and so does
  // a resource whose read would not end (kMaxResourceBytes), said once in the log. A resource file
  // is opened and tested once, and held open: its path is then a link, under the resource's own
  // name, to that descriptor, so that a file swapped in at its place later is never read.
  std::wstring Get_wszOSCompleteFileName(qvPredefDir eFolder, const wchar_t* wszName);
  // The folder under which the program's own folders lie: the one the front end installed, else
  // the executable's folder once br_init has found it, else the built-in default (an empty text
  // restores that choice).
  std::wstring Get_wszBasePath();
  void Set_wszBasePath(const std::wstring& wszBasePath);
  // The resource folder, without a trailing "/": the one set here (an empty text restores the
  // choice), else the one named by the environment variable QUIRABELLE_RESOURCES, else, for an
  // installed program, <prefix>/share/quirabelle beside its bin/ folder, else the build's resources
  // folder (QvFindShipped).
  std::wstring Get_wszResourceFolder();
  // The most a resource may hold: four times the largest the program ships (a texture map,
  // "kd_texmap_npot_b.xim", 3.75 MB; the rhyme word list is 2 MB). Get_wszOSCompleteFileName gives
  // no path for a resource larger, or one that is no regular file (a pipe, a device), whose read
  // would not end.
  static constexpr std::uintmax_t kMaxResourceBytes = 16u << 20;
  void Set_wszResourceFolder(const std::wstring& wszFolder);
  // The system's temporary folder, without a trailing "/".
  static std::wstring Get_wszTemporaryFolder();
  // The user's folder for the program's own data: $XDG_DATA_HOME (else "~/.local/share") with the
  // process's name appended, as the freedesktop desktops place an application's data.
  static std::wstring Get_wszOSAppleApplicationSupportFolder();

  // ---- Trash (QvOSTrash.cpp) ----------------------------------------------------------------------
  // The freedesktop Trash of the user. One file or folder: true with its path in the Trash (the
  // out path untouched on failure, which is shown in an alert). A list: every path that exists is
  // trashed and each path of the list gets one entry in vfsTrashed (appended, the list is not
  // emptied), empty where nothing went, so the two stay paired; files the Trash refuses stay in
  // place, reported in one alert, and the answer is false. The sound plays after each move.
  bool OSView_OriginalPath_To_Trash(const std::filesystem::path& fsPath, std::filesystem::path& fsTrashed,
                                    bool bPlaySound);
  bool OSView_OriginalPath_To_Trash(const std::vector<std::filesystem::path>& vfsPaths,
                                    std::vector<std::filesystem::path>& vfsTrashed, bool bPlaySound);
  // Back from the Trash to the former path, never over a file that stands there; a failure shows
  // "Failed renaming file" with each former path that stays away and why, one a line (once for a
  // list), and answers false. Lists of different lengths move nothing: false. Empty trashed paths
  // (nothing went) are passed over; a file gone from the Trash since (the Trash emptied) is a
  // failure: the document has lost it.
  bool OSView_Trash_To_OriginalPath(const std::filesystem::path& fsTrashed, const std::filesystem::path& fsPath);
  bool OSView_Trash_To_OriginalPath(const std::vector<std::filesystem::path>& vfsTrashed,
                                    const std::vector<std::filesystem::path>& vfsPaths);
  // How many times the trash sound was asked for since the start.
  unsigned Get_nTrashSounds() const { return m_nTrashSounds.load(); }
  // How many error alerts were shown since the program started: an operation that failed can tell
  // whether what it called has already said why.
  unsigned Get_nErrorsShown() const { return m_nErrorsShown.load(); }

private:
  QvOSDependent() = default;
  void PlayTrashSound();

  std::atomic<unsigned> m_nTrashSounds{0};
  std::atomic<unsigned> m_nErrorsShown{0};
  std::wstring m_wszAppTitle;
  bool m_bAppTitleModified = false;
  void Record(const qvPanelRecord& record);

  mutable std::mutex m_kPanelLogMutex;
  std::vector<qvPanelRecord> m_vPanelLog;
  std::vector<std::wstring> m_vwszProgressLog;
  std::vector<std::wstring> m_vwszDesktopLog;
  std::wstring m_wszAppIconBadge;
  float m_fOSVersion = 0.0f;
  bool m_bSearchFieldMade = false, m_bSearchFieldVisible = false;
  std::wstring m_wszSearchFieldText;
  void Record_Desktop(const std::wstring& wszRequest);
  std::vector<bool> m_vbQuestionAnswers;
  std::vector<qvSaveChanges> m_veSaveChangesAnswers;
  std::vector<qvOSSheetRequest> m_vSheetLog;
  std::vector<qvPopupMenuRequest> m_vPopupMenuLog;
  std::vector<std::pair<bool, std::wstring>> m_vPopupMenuAnswers;
  std::vector<std::pair<bool, std::vector<std::wstring>>> m_vSheetAnswers;
  mutable std::mutex m_kFilePanelMutex;
  std::vector<qvFilePanelRequest> m_vFilePanelLog;
  std::vector<std::pair<bool, qvFilePanelAnswer>> m_vFilePanelAnswers;
  mutable std::mutex m_kFolderMutex;
  std::wstring m_wszBasePath;
  std::wstring m_wszResourceFolder;
};
