// The application's one window: the main menu bar, filled from the main menu's rows, and the GL
// view filling the rest, over a background whose band of toolbar images lies behind the menu bar.
// It is also the application's delegate on Linux: quitting, closing the window, documents given
// to the program, activation and moves arrive here and go to the core.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
class QStyle;
class QvMainGLView;
struct qvMainMenuRow;

class QvMainWindow final : public QMainWindow {
  Q_OBJECT
public:
  explicit QvMainWindow(QWidget* pParent = nullptr);
  QvMainGLView* Get_pView() const { return m_pView; }

  // The menu item of an action name ("OnCommand_FILE_OPEN"); null for none.
  QAction* Get_pAction(const std::string& szAction) const;
  // Where the window writes what its commands answered ("file(open,0) ...OK"); the system log by default.
  // The view writes there too.
  void Set_fnTrace(std::function<void(const std::wstring&)> fnTrace);

  // The quit request (File > Exit): the file command's exit, which may ask first; the window
  // closes and the program ends only when it answers 0. True when it did.
  bool RequestQuit();
  // A document given to the program (its command line), as the argument's bytes: the file
  // command opens it, a name that is no UTF-8 included; a lesson's index file opens its lesson.
  void OpenDocument(const std::string& szPath);

  // The smallest size the window takes, each side at least 150.
  void setMinSize(const QSize& size);
  // The window's place and size across starts, in the user-defaults store under "Window.Frame"
  // as "x,y,width,height" (the frame's place, the inside's size). Restoring keeps the default
  // 1024 x 700 for a missing or damaged value, and the default place for one that lies on no screen.
  void RestoreFrame();
  void SaveFrame() const;
  // The frame of a stored value: four whole numbers, the sides from 150 to 16384; false otherwise.
  static bool Parse_Frame(const std::wstring& wszValue, QRect* pFrame);
  // The background at a size: a band along the top edge (the left cap, the middle image repeated
  // on a strip at least 300 wide, the right cap, as high as the left cap) over a fill of the
  // middle image's bottom-left colour. The images are "toolbar_left_on" ... "toolbar_right_on"
  // of the resource folder while the application is active, the "_off" ones otherwise.
  static QImage ComposeBackground(const QSize& size, const QImage& left, const QImage& middle, const QImage& right);
  static QImage SizedPolishedBackground(const QSize& size, bool bActive);
  // Composes the background again when the application's active state changed since the last
  // check (of any window).
  void CheckForWindowActivationChange();

protected:
  // The close box: the file command's exit runs without its question (the user closed the
  // window), and the window closes only when it answers 0.
  void closeEvent(QCloseEvent* pEvent) override;
  // Activation and minimising set the main-window-active flag.
  void changeEvent(QEvent* pEvent) override;
  // The background follows the size, and the floating text field its box.
  void resizeEvent(QResizeEvent* pEvent) override;
  void moveEvent(QMoveEvent* pEvent) override;

private:
  void BuildMenuBar();
  // A menu of the bar, validated each time it opens (its items' enabled state, marks and titles
  // from the document), its items written to the trace.
  QMenu* AddValidatedMenu(QMenu* pMenu);
  void ValidateMenu(QMenu* pMenu);
  // Validates one item and applies the answer; true when it can act.
  bool ValidateAction(QAction* pAction);
  void RunRow(const qvMainMenuRow& row);
  // Runs the exit and writes its answer; true when it answered 0.
  bool RunExit();
  void TraceFeedback();
  // The application became active or stopped being so.
  void OnApplicationActive(bool bActive);
  void RefreshBackground();
  // Repaints the window but for the view.
  void UpdateAroundView();

  QvMainGLView* m_pView = nullptr;
  std::map<std::string, QAction*> m_mapActions;
  QStyle* m_pMenuStyle = nullptr;
  std::function<void(const std::wstring&)> m_fnTrace;
  bool m_bQuitAccepted = false;
  // The files put in place before the menu's command ran, for the report of a save it made.
  std::uint64_t m_nPlacedBefore = 0;
  // The application's active state at the last check, shared by the windows of the class.
  static bool s_bOldActive;
};
