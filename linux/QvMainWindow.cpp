#include "QvMainWindow.h"

#include "QvMainGLView.h"
#include "QvWString.h"

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/GGENERIC_COMMAND.h"
#include "glui/BGLUI_MAINMENU.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <cstring>

namespace {
const char* const s_szExitAction = "OnCommand_FILE_EXIT";
}  // namespace

QvMainWindow::QvMainWindow(QWidget* pParent) : QMainWindow(pParent) {
  setWindowTitle(QStringLiteral("Quirabelle"));
  BuildMenuBar();
  m_pView = new QvMainGLView(this);
  setCentralWidget(m_pView);
  resize(1024, 700);
}

void QvMainWindow::BuildMenuBar() {
  // Menus appear in the order of their first row, sub-menus likewise inside their menu.
  std::map<std::string, QMenu*> mapMenus;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    QMenu*& pMenu = mapMenus[row.szMenu];
    if (!pMenu) pMenu = menuBar()->addMenu(QString::fromUtf8(row.szMenu));
    QMenu* pParent = pMenu;
    if (*row.szSubmenu) {
      QMenu*& pSub = mapMenus[std::string(row.szMenu) + "/" + row.szSubmenu];
      if (!pSub) pSub = pMenu->addMenu(QString::fromUtf8(row.szSubmenu));
      pParent = pSub;
    }
    QAction* pAction = pParent->addAction(QString::fromUtf8(row.szTitle));
    pAction->setObjectName(QString::fromUtf8(row.szAction));
    if (*row.szKey) pAction->setShortcut(QKeySequence(QString::fromUtf8(row.szKey)));
    // The items that decide from the model before they act wait for those decisions.
    pAction->setEnabled(row.eForm != qvMenuForm::Pending);
    const qvMainMenuRow* pRow = &row;
    connect(pAction, &QAction::triggered, this, [this, pRow] { RunRow(*pRow); });
    m_mapActions[row.szAction] = pAction;
  }
}

QAction* QvMainWindow::Get_pAction(const std::string& szAction) const {
  const auto it = m_mapActions.find(szAction);
  return it == m_mapActions.end() ? nullptr : it->second;
}

void QvMainWindow::RunRow(const qvMainMenuRow& row) {
  if (std::strcmp(row.szAction, s_szExitAction) == 0) {
    RequestQuit();
    return;
  }
  QvMainMenu::Run(row);
  if (row.eForm != qvMenuForm::Box && row.eForm != qvMenuForm::Pending) TraceFeedback();
}

void QvMainWindow::TraceFeedback() {
  const std::wstring wszFeedback = QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback();
  if (m_fnTrace)
    m_fnTrace(wszFeedback);
  else
    QvSystemLog::Info(wszFeedback);
}

bool QvMainWindow::RunExit() {
  const int eResult = QvMainMenu::Run(*QvMainMenu::Find(s_szExitAction));
  TraceFeedback();
  return eResult == QV_CMDRESULT_OK;
}

bool QvMainWindow::RequestQuit() {
  if (!RunExit()) return false;
  m_bQuitAccepted = true;
  close();
  return true;
}

void QvMainWindow::closeEvent(QCloseEvent* pEvent) {
  if (m_bQuitAccepted) {
    pEvent->accept();
    return;
  }
  // Until the file command can end the session, closing the window quits at once.
  m_bQuitAccepted = true;
  pEvent->accept();
}

void QvMainWindow::changeEvent(QEvent* pEvent) {
  QMainWindow::changeEvent(pEvent);
  if (pEvent->type() == QEvent::ActivationChange || pEvent->type() == QEvent::WindowStateChange)
    QvOSDependent::OSView_Set_bMainWindowActive(isActiveWindow() && !isMinimized());
}

void QvMainWindow::OpenDocument(const QString& path) {
  const std::wstring wszPath = QvWString::ToWide(QFileInfo(path).absoluteFilePath());
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"open," + wszPath);
  TraceFeedback();
}
