// The application's one window: the main menu bar, filled from the main menu's rows, and the GL
// view filling the rest. It is also the application's delegate on Linux: quitting, closing the
// window, documents given to the program and activation arrive here and go to the core.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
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
  void Set_fnTrace(std::function<void(const std::wstring&)> fnTrace) { m_fnTrace = std::move(fnTrace); }

  // The quit request (File > Exit): the file command's exit, which may ask first; the window
  // closes and the program ends only when it answers 0. True when it did.
  bool RequestQuit();
  // A document given to the program (its command line): the file command opens it.
  void OpenDocument(const QString& path);

protected:
  // The close box: the exit runs without its question, and the window closes only when it succeeds.
  void closeEvent(QCloseEvent* pEvent) override;
  // Activation and minimising set the main-window-active flag.
  void changeEvent(QEvent* pEvent) override;

private:
  void BuildMenuBar();
  void RunRow(const qvMainMenuRow& row);
  // Runs the exit and writes its answer; true when it answered 0.
  bool RunExit();
  void TraceFeedback();

  QvMainGLView* m_pView = nullptr;
  std::map<std::string, QAction*> m_mapActions;
  std::function<void(const std::wstring&)> m_fnTrace;
  bool m_bQuitAccepted = false;
};
