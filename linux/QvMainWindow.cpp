#include "QvMainWindow.h"

#include "QvMainGLView.h"
#include "QvSaveReport.h"
#include "QvWString.h"

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUserDefaults.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "glui/BGLUI_MAINMENU.h"
#include "glui/BGLUI_MENUVALIDATION.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPalette>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <filesystem>

namespace {
const char* const s_szExitAction = "OnCommand_FILE_EXIT";

// The menus' keys move over disabled items too, as on most desktops: an item's place in its menu
// stays the same whatever can act now, and a disabled item chosen does nothing.
class QvMenuStyle final : public QProxyStyle {
public:
  int styleHint(StyleHint eHint, const QStyleOption* pOption, const QWidget* pWidget, QStyleHintReturn* pReturn) const override {
    if (eHint == QStyle::SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(eHint, pOption, pWidget, pReturn);
  }
};

// One item as the log shows it: "[x] " before a marked one, " (disabled)" after one that cannot act.
QString LoggedItem(const QAction* pAction) {
  QString qsz = pAction->text();
  if (pAction->isCheckable() && pAction->isChecked()) qsz.prepend(QStringLiteral("[x] "));
  if (!pAction->isEnabled()) qsz.append(QStringLiteral(" (disabled)"));
  return qsz;
}
}  // namespace

bool QvMainWindow::s_bOldActive = false;

QvMainWindow::QvMainWindow(QWidget* pParent) : QMainWindow(pParent) {
  setWindowTitle(QStringLiteral("Quirabelle"));
  // The band of the window's background shows through the menu bar. The sheet comes before the
  // menus: each is then styled once as it is made, not made and then styled again over the whole
  // tree, which cost some 20 ms of every start before its first frame.
  menuBar()->setAutoFillBackground(false);
  menuBar()->setStyleSheet(QStringLiteral("QMenuBar { background: transparent; }"));
  BuildMenuBar();
  m_pView = new QvMainGLView(this);
  setCentralWidget(m_pView);
  // The view takes the keys from the start: typed letters play the instrument, Delete deletes,
  // before any click in it.
  m_pView->setFocus(Qt::OtherFocusReason);
  // The view's tooltips show also while another window is in front, as the desktop's own do.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setMinSize(QSize(150, 150));
  resize(1024, 700);
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState eState) { OnApplicationActive(eState == Qt::ApplicationActive); });
}

void QvMainWindow::BuildMenuBar() {
  // Menus appear in the order of their first row, sub-menus likewise inside their menu.
  std::map<std::string, QMenu*> mapMenus;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    QMenu*& pMenu = mapMenus[row.szMenu];
    if (!pMenu) pMenu = AddValidatedMenu(menuBar()->addMenu(QString::fromUtf8(row.szMenu)));
    QMenu* pParent = pMenu;
    if (*row.szSubmenu) {
      QMenu*& pSub = mapMenus[std::string(row.szMenu) + "/" + row.szSubmenu];
      if (!pSub) pSub = AddValidatedMenu(pMenu->addMenu(QString::fromUtf8(row.szSubmenu)));
      pParent = pSub;
    }
    QAction* pAction = pParent->addAction(QString::fromUtf8(row.szTitle));
    pAction->setObjectName(QString::fromUtf8(row.szAction));
    if (*row.szKey) pAction->setShortcut(QKeySequence(QString::fromUtf8(row.szKey)));
    const qvMainMenuRow* pRow = &row;
    connect(pAction, &QAction::triggered, this, [this, pRow] { RunRow(*pRow); });
    m_mapActions[row.szAction] = pAction;
  }
}

QMenu* QvMainWindow::AddValidatedMenu(QMenu* pMenu) {
  if (!m_pMenuStyle) m_pMenuStyle = new QvMenuStyle();
  m_pMenuStyle->setParent(this);
  pMenu->setStyle(m_pMenuStyle);
  connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { ValidateMenu(pMenu); });
  // Between openings every item stays enabled, so that its key equivalent reaches RunRow, which
  // validates the item at that moment.
  connect(pMenu, &QMenu::aboutToHide, this, [pMenu] {
    for (QAction* pAction : pMenu->actions())
      if (!pAction->objectName().isEmpty()) pAction->setEnabled(true);
  });
  return pMenu;
}

bool QvMainWindow::ValidateAction(QAction* pAction) {
  const qvMenuItemState state = QvMenuValidation::validateMenuItem(pAction->objectName().toStdString());
  pAction->setEnabled(state.bEnabled);
  if (state.eMark >= 0) {
    pAction->setCheckable(true);
    pAction->setChecked(state.eMark == 1);
  }
  if (state.bRetitle) pAction->setText(QvWString::ToQString(state.wszTitle));
  return state.bEnabled;
}

void QvMainWindow::ValidateMenu(QMenu* pMenu) {
  QStringList vqszItems;
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->objectName().isEmpty()) {
      if (pAction->menu()) vqszItems << pAction->text();  // a sub-menu: validated when it opens
      continue;
    }
    ValidateAction(pAction);
    vqszItems << LoggedItem(pAction);
  }
  if (m_fnTrace)
    m_fnTrace(QvWString::ToWide(QStringLiteral("menubar \"") + pMenu->title() + QStringLiteral("\" [") + vqszItems.join(QStringLiteral(", ")) +
                                QStringLiteral("]")));
}

QAction* QvMainWindow::Get_pAction(const std::string& szAction) const {
  const auto it = m_mapActions.find(szAction);
  return it == m_mapActions.end() ? nullptr : it->second;
}

void QvMainWindow::RunRow(const qvMainMenuRow& row) {
  m_nPlacedBefore = QvSafeWriter::Get_nPlaced();
  if (std::strcmp(row.szAction, s_szExitAction) == 0) {
    RequestQuit();
    return;
  }
  // A key equivalent fires without the menu opening: the item is validated now, and one that
  // cannot act does nothing. The Instrument box over the view takes the keys its tooltips name.
  if (QvMainMenu::Run_PopupKey(row)) {
    TraceFeedback();
    return;
  }
  if (QAction* pAction = Get_pAction(row.szAction)) {
    const bool bEnabled = ValidateAction(pAction);
    // Outside an open menu the item stays enabled for its key.
    pAction->setEnabled(true);
    if (!bEnabled) return;
  }
  // A command draws off screen (an exported picture, the slide previews a save or a new slide
  // makes) in the view's GL context, which only the view's own painting makes current otherwise:
  // without it the drawing went nowhere and an export wrote an old, flat picture.
  const unsigned long nFeedbackBefore = QvStlCommandManager::Get_spStlCommandManager()->Get_nFeedback();
  m_pView->makeCurrent();
  QvMainMenu::Run(row);
  m_pView->doneCurrent();
  // An item that decided to issue no command has no answer of its own to write.
  const bool bNoCommand = row.eForm == qvMenuForm::Action &&
                          QvStlCommandManager::Get_spStlCommandManager()->Get_nFeedback() == nFeedbackBefore;
  if (row.eForm != qvMenuForm::Box && !bNoCommand) TraceFeedback();
}

void QvMainWindow::Set_fnTrace(std::function<void(const std::wstring&)> fnTrace) {
  m_fnTrace = fnTrace;
  m_pView->Set_fnTrace(std::move(fnTrace));
}

void QvMainWindow::TraceFeedback() {
  const std::wstring wszFeedback = QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback();
  if (m_fnTrace)
    m_fnTrace(wszFeedback);
  else
    QvSystemLog::Info(wszFeedback);
  QvReportSaveWritten(this, wszFeedback, m_nPlacedBefore, m_fnTrace);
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
  // Closing the window is the user's decision to quit: the exit asks nothing, but it still offers
  // to save and ends the session; once set, the flag stays.
  QvStlCommandFile::m_bUserUsedCloseButtonToExit = true;
  if (!RunExit()) {
    pEvent->ignore();
    return;
  }
  m_bQuitAccepted = true;
  pEvent->accept();
}

void QvMainWindow::changeEvent(QEvent* pEvent) {
  // A new background (the window turned active or inactive, a menu opened) repaints what shows
  // it: QWidget's own handler repainted the whole window, the view's frame with it.
  if (pEvent->type() == QEvent::PaletteChange) return UpdateAroundView();
  QMainWindow::changeEvent(pEvent);
  if (pEvent->type() == QEvent::ActivationChange || pEvent->type() == QEvent::WindowStateChange)
    QvOSDependent::OSView_Set_bMainWindowActive(isActiveWindow() && !isMinimized());
}

void QvMainWindow::resizeEvent(QResizeEvent* pEvent) {
  QMainWindow::resizeEvent(pEvent);
  RefreshBackground();
  if (!QvOSPanels::OSTextField_Get_bDone()) QvOSDependent::Get_spOSDependent()->OSTextField_Resize();
}

void QvMainWindow::moveEvent(QMoveEvent* pEvent) {
  QMainWindow::moveEvent(pEvent);
  if (!QvOSPanels::OSTextField_Get_bDone()) QvOSDependent::Get_spOSDependent()->OSTextField_Resize();
}

void QvMainWindow::OnApplicationActive(bool bActive) {
  QvOSDependent::OSView_Set_bMainWindowActive(bActive && !isMinimized());
  CheckForWindowActivationChange();
  // The Switch Bar and Transport boxes show the active state; then the view is redrawn.
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

// ---- Background ----

// ---- The frame across starts ----

namespace {
const wchar_t* const s_wszFrameKey = L"Window.Frame";
constexpr int kFrameSideMin = 150, kFrameSideMax = 16384;
}  // namespace

bool QvMainWindow::Parse_Frame(const std::wstring& wszValue, QRect* pFrame) {
  long an[4] = {0, 0, 0, 0};
  const wchar_t* p = wszValue.c_str();
  for (int i = 0; i < 4; ++i) {
    wchar_t* pEnd = nullptr;
    an[i] = std::wcstol(p, &pEnd, 10);
    // Each number has a digit of its own, and a comma between it and the next.
    if (pEnd == p || !(i < 3 ? *pEnd == L',' : *pEnd == L'\0')) return false;
    p = pEnd + (i < 3 ? 1 : 0);
  }
  for (int i = 0; i < 2; ++i)
    if (an[i] < -kFrameSideMax || an[i] > kFrameSideMax) return false;
  for (int i = 2; i < 4; ++i)
    if (an[i] < kFrameSideMin || an[i] > kFrameSideMax) return false;
  *pFrame = QRect(static_cast<int>(an[0]), static_cast<int>(an[1]), static_cast<int>(an[2]), static_cast<int>(an[3]));
  return true;
}

void QvMainWindow::RestoreFrame() {
  std::wstring wszValue;
  if (!QvUserDefaults::Get_spUserDefaults()->Get_wszValue(s_wszFrameKey, &wszValue)) return;
  QRect frame;
  if (!Parse_Frame(wszValue, &frame)) {
    QvSystemLog::Warning(L"The window's stored place \"" + wszValue + L"\" in " +
                         QvUserDefaults::Get_spUserDefaults()->Get_wszLocation() + L" is no place: the window takes its default");
    return;
  }
  resize(frame.size());
  // A place left on a screen that is gone would put the window out of reach.
  if (QGuiApplication::screenAt(frame.topLeft() + QPoint(frame.width() / 2, 20))) move(frame.topLeft());
}

void QvMainWindow::SaveFrame() const {
  const QPoint place = pos();
  const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
  QvUserDefaults::Get_spUserDefaults()->Set_wszValue(
      s_wszFrameKey, std::to_wstring(place.x()) + L"," + std::to_wstring(place.y()) + L"," +
                         std::to_wstring(size.width()) + L"," + std::to_wstring(size.height()));
}

void QvMainWindow::setMinSize(const QSize& size) { setMinimumSize(std::max(150, size.width()), std::max(150, size.height())); }

QImage QvMainWindow::ComposeBackground(const QSize& size, const QImage& left, const QImage& middle, const QImage& right) {
  const int nW = size.width();
  const int nH = size.height();
  if (nW <= 0 || nH <= 0) return {};
  QImage background(size, QImage::Format_ARGB32_Premultiplied);
  // The fill is the middle image's bottom-left pixel.
  const QColor fill = middle.isNull() ? QColor(Qt::lightGray) : middle.pixelColor(0, middle.height() - 1);
  background.fill(fill);
  QPainter painter(&background);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!middle.isNull()) {
    // A strip at least 300 wide of the middle image repeated; only what lies between the caps shows.
    QImage strip(std::max(nW, 300), middle.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    {
      QPainter stripPainter(&strip);
      stripPainter.drawTiledPixmap(strip.rect(), QPixmap::fromImage(middle));
    }
    const int nBand = std::max(0, nW - left.width() - right.width());
    painter.drawImage(QRect(left.width(), 0, nBand, left.height()), strip, QRect(0, 0, nBand, left.height()));
  }
  painter.drawImage(QPoint(0, 0), left);
  painter.drawImage(QPoint(nW - right.width(), 0), right);
  return background;
}

QImage QvMainWindow::SizedPolishedBackground(const QSize& size, bool bActive) {
  const wchar_t* const wszSuffix = bActive ? L"_on.png" : L"_off.png";
  const auto image = [wszSuffix](const wchar_t* wszStem) {
    const std::wstring wszPath = QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
        QV_PREDEFDIR_RESOURCES, (std::wstring(wszStem) + wszSuffix).c_str());
    return QImage(QvWString::ToQString(wszPath));
  };
  return ComposeBackground(size, image(L"toolbar_left"), image(L"toolbar_middle"), image(L"toolbar_right"));
}

void QvMainWindow::RefreshBackground() {
  const QImage background = SizedPolishedBackground(size(), QGuiApplication::applicationState() == Qt::ApplicationActive);
  if (background.isNull()) return;
  QPalette palette = this->palette();
  palette.setBrush(QPalette::Window, QBrush(background));
  setPalette(palette);
  setAutoFillBackground(true);
  UpdateAroundView();
}

void QvMainWindow::UpdateAroundView() {
  // The view covers its part of the window with its own frame, drawn only when what it shows
  // changes.
  update(QRegion(rect()).subtracted(QRect(m_pView->mapTo(this, QPoint(0, 0)), m_pView->size())));
}

void QvMainWindow::CheckForWindowActivationChange() {
  const bool bActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
  if (bActive != s_bOldActive) RefreshBackground();
  s_bOldActive = bActive;
}

void QvMainWindow::OpenDocument(const std::string& szPath) {
  // Not through a Qt string: that turns each byte that is no UTF-8 into U+FFFD, another name.
  std::error_code ec;
  std::filesystem::path fsPath = std::filesystem::absolute(std::filesystem::path(szPath), ec);
  if (ec) fsPath = szPath;
  fsPath = fsPath.lexically_normal();
  // A folder given with a trailing separator ("Song.lesson/") is the folder itself.
  if (fsPath.filename().empty() && fsPath.has_parent_path() && fsPath != fsPath.root_path()) fsPath = fsPath.parent_path();
  // A lesson's index file, which the desktop's file managers offer to open with the program (a
  // lesson's folder is a folder to them), stands for its lesson.
  const std::filesystem::path fsLesson = fsPath.parent_path();
  if (fsPath.filename() == QvUIFileIO::Get_wszIndexFileName() &&
      QvUIFileIO::Get_bProjectExtension(boost::filesystem::path(fsLesson.native())))
    fsPath = fsLesson;
  const std::wstring wszPath = QvUtf8::DecodeName(fsPath.native());
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"open," + wszPath);
  TraceFeedback();
}
