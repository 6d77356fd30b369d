// The OS adaptor's platform on Linux: Qt message boxes for alerts, Qt file dialogs for the open and
// save panels, the main view for redraws, the application's event loop for work handed to the main
// thread, the user's settings for the recent documents. Every text shown (and traced) carries this
// desktop's shortcut signs ("Ctrl+N" for the core's "⌘N", QvShortcutText); the core's texts stay.
//
// For front-end tests the environment variable QUIRABELLE_PANEL_SCRIPT names a script of answers,
// one a line: a path (for a file panel), "yes", "no" or "cancel" (for a question or a file panel).
// With a script nothing is shown: every panel and alert is written to standard error as a request
// line ("panel open "Open Project" [LESSON Project File (*.lesson)] -> /path") and answered from the
// script, the next line for each file panel and question; error alerts take no line. Past the end
// of the script every question and panel is cancelled. A file panel's line follows one saying
// where it starts and, for a save panel, the name it proposes ("panel in "/home/ana/Documents"
// proposing "Slide01.mid""), after a line of its message when it has one ("panel message "Object
// To Export: Slide 2: Waltz in A""). With QUIRABELLE_REAL_LOOPS set as well, the popup menus and
// the progress sheet are shown as to a user, each running its own event loop inside the command
// that asked; a menu takes the script's answer from within that loop (QvAnswerWithinLoop), its
// trace line as without it.
#pragma once

#include "basics/QvOSDependent.h"

#include <QPointer>
#include <QString>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class QColorDialog;
class QObject;
class QProgressDialog;
class QvFloatingTextFieldQt;
class QvSheetDialogQt;
class QWidget;

class QvOSPlatformQt final : public QvOSPlatform {
public:
  // The settings file is the user's ("~/.config/Quirabelle/Quirabelle.ini") unless another INI file
  // is named.
  explicit QvOSPlatformQt(QWidget* pMainWindow, QWidget* pView, const QString& qszSettingsFile = QString());
  ~QvOSPlatformQt() override;
  bool ShowPanelError(const std::wstring& title, const std::wstring& message) override;
  bool ShowPanelYesNo(const std::wstring& title, const std::wstring& message, unsigned nButtons,
                      bool bNoButton) override;
  // Save, Don't Save and Cancel; a script answers "save" (or "yes"), "cancel", or anything else
  // (and nothing, out of answers) for Don't Save.
  qvSaveChanges ShowPanelSaveChanges(const std::wstring& title, const std::wstring& message) override;
  bool RedrawView() override;
  // The view draws on as it does: what a capture records of it is the recorder's. False without a view.
  bool ViewCaptureStart() override { return !m_pView.isNull(); }
  // The main window's title; an empty one (no project) shows the product's name.
  void SetAppTitle(const std::wstring& wszTitle, bool bModified) override;
  // The status text in the main menu bar's right corner (made on the first notice), and the trace
  // line "status "..."".
  void ShowStatus(const std::wstring& wszMessage) override;
  // QFileDialog, modal on the main window, its filters "EXT Description (*.ext)". A folder named with
  // one of the filters' extensions (a ".lesson" project) is chosen as one document, not entered.
  bool ShowPanelFileName(const qvFilePanelRequest& request, qvFilePanelAnswer* pAnswer) override;
  bool PostToMainThread(std::function<void()> fnWork) override;
  // A busy QProgressDialog without a cancel button, window-modal on the main window and painted at
  // once (events are processed without user input while the operation runs); main thread (a call
  // from elsewhere shows nothing).
  void BeginProgress(const std::wstring& wszMessage) override;
  // Whether an event loop runs within a command (a dialog, a popup menu, the progress sheet): the
  // view then keeps the frame it showed last, and draws again once the loop is over. Main thread.
  static bool Get_bHoldingFrames();
  // How many such loops have ended in the session.
  static unsigned Get_nLoopsEnded();
  void SetProgressText(const std::wstring& wszMessage) override;
  void EndProgress() override;
  // The name, text and metadata dialogs, shown without blocking; with a script, answered from it
  // at once: "cancel" dismisses, any other line confirms with that text (for the metadata sheet,
  // up to nine texts separated by "|").
  void BeginSheet(const qvOSSheetRequest& request, qvOSSheetEnd fnEnd) override;
  bool Sheet_IsVisible(qvOSSheet eSheet) override;
  bool Sheet_IsInFocus(qvOSSheet eSheet) override;
  void Sheet_SetText(qvOSSheet eSheet, const std::wstring& wszText) override;
  bool Sheet_GetText(qvOSSheet eSheet, std::wstring* pwszText) override;
  // The floating text field: a frameless line edit over the GL view (QvFloatingTextFieldQt). It
  // needs the main window; without one it cannot be had.
  bool TextField_Exists() override;
  bool TextField_Allocate() override;
  void TextField_Show(bool bVisible, bool bKey) override;
  bool TextField_IsVisible() override;
  bool TextField_IsInFocus() override;
  void TextField_Reposition() override;
  void TextField_SetText(const std::wstring& wszText) override;
  bool TextField_GetText(std::wstring* pwszText) override;
  bool ToggleFullScreen() override;
  // A QMenu popped up modally under the frame in the view (the view's y grows upwards), the current
  // choice checked. With a script nothing is shown: the request is a trace line ("menu
  // "MenuKeyboardFocus" [All Iso Left, ...] -> Octave 1") and the script's next line names the
  // entry chosen by its title; "cancel", or a title the menu does not hold, chooses none.
  int ShowPopupMenu(const qvPopupMenuRequest& request) override;
  // The view's tooltip areas, one per id: Qt's tooltip shows the title of the area under the
  // resting pointer (a scripted run traces "tooltip "Back To Start"" instead).
  void UpdateToolTip(int eToolTip, bool bActive, const std::wstring& wszTitle, float x0, float y0, float x1,
                     float y1) override;
  // The title of the area over a point of the view (y growing upwards); false over none.
  bool Get_ToolTipAt(float x, float y, std::wstring* pwszTitle) const;
  // A QColorDialog with its alpha control, not modal; each pick goes to the adaptor. A scripted run
  // traces "colorpanel r g b a" and keeps the panel as shown.
  bool ColorPanel_Show(double r, double g, double b, double a) override;
  void ColorPanel_Hide() override;
  bool ColorPanel_IsVisible() override;
  // QDesktopServices: the browser, the mail program, a file's default application; QApplication's
  // beep. A scripted run only traces them.
  bool OpenUrl(const std::wstring& wszUrl) override;
  bool OpenFile(const std::wstring& wszPath) override;
  void Beep() override;
  void ShowAppIconBadge(const std::wstring& wszText, bool bShow) override;
  // Qt's application name and version (main sets them); the information line is both, with Qt's.
  void AppVersionStrings(std::wstring* pwszName, std::wstring* pwszVersion, std::wstring* pwszInfo) override;
  // QSysInfo::productVersion: "12" on Debian 12.
  std::wstring OSVersionText() override;
  // The recent documents under the key "Recent.Documents" of the settings, a list of paths.
  std::vector<std::wstring> LoadRecentPathNames() override;
  void StoreRecentPathNames(const std::vector<std::wstring>& vwszPaths) override;

  // The desktop's clipboard (QClipboard): plain text, pictures as images. Main thread.
  void ClipBoard_SetText(const std::wstring& wszText) override;
  bool ClipBoard_GetText(std::wstring* pwszText) override;
  bool ClipBoard_HasText() override;
  bool ClipBoard_HasImage() override;
  bool ClipBoard_SetImage(const boost::shared_ptr<QvItem>& spImage) override;
  boost::shared_ptr<QvItem> ClipBoard_GetImage() override;

  // True when a script answers the panels.
  bool Get_bScripted() const { return m_bScripted; }
  // A line of the front end's trace: the system log, and standard error while a script answers.
  void Trace(const std::wstring& wszText);

private:
  // Alerts belong to the main thread: a call from another thread waits for the answer there.
  template <typename F>
  bool OnMainThread(F&& f);
  // A scripted menu's trace line and the index of the entry the script's next line names (-1 for none).
  int ScriptedMenuAnswer(const qvPopupMenuRequest& request);
  // The script's next answer; wszNone ("cancel" unless told) past its end.
  std::wstring NextAnswer(const wchar_t* wszNone = L"cancel");
  // Where a file panel starts: the folder last used (kept in the settings), else the user's
  // documents folder, else the home folder; and remembering the folder of what was chosen.
  QString Get_qszPanelFolder() const;
  void RememberPanelFolder(const std::wstring& wszChosen);

  QPointer<QWidget> m_pMainWindow;
  QPointer<QProgressDialog> m_pProgress;
  QPointer<QvSheetDialogQt> m_apSheets[3];
  QPointer<QvFloatingTextFieldQt> m_pTextField;
  QPointer<QWidget> m_pView;
  QPointer<QColorDialog> m_pColorPanel;
  bool m_bScriptedColorPanel = false;
  // The tooltip areas by id: the title and the box, for the offered ones only.
  struct qvToolTipArea {
    std::wstring wszTitle;
    float x0, y0, x1, y1;
  };
  std::map<int, qvToolTipArea> m_mapToolTips;
  QPointer<QObject> m_pToolTipFilter;
  QString m_qszSettingsFile;
  QString m_qszLastFolder;
  bool m_bScripted = false;
  bool m_bRealLoops = false;
  std::mutex m_kScriptMutex;
  std::deque<std::wstring> m_dqwszAnswers;
};
