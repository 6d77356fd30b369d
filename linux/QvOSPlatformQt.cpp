// The Qt platform behind the OS adaptor.
//
// Sections:
// ---- Script and trace ----
// ---- Alerts ----
// ---- File panels ----
// ---- Main thread and progress ----
// ---- Popup menus ----
// ---- Tooltips, tracking and the colour panel ----
// ---- Window and recent documents ----
// ---- Desktop ----
// ---- Clipboard ----
// ---- Sheets ----
// ---- Floating text field ----
#include "QvOSPlatformQt.h"

#include "QvOSImageQt.h"
#include "QvSheetsQt.h"
#include "QvShortcutText.h"
#include "QvTextFieldQt.h"
#include "QvViewFrames.h"
#include "QvWString.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "sound/GSOUND_IO.h"

#include <QApplication>
#include <QDesktopServices>

#include <QClipboard>
#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QSurface>
#include <QMetaObject>
#include <QProgressDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <utility>

namespace {
using QvShortcutText::ForLinux;
using QvWString::ToQString;
using QvWString::ToWide;

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// The buttons of a question as the user sees them.
std::wstring QuestionButtons(unsigned nButtons, bool bNoButton) {
  if (nButtons == 1) return L"[Done]";
  return bNoButton ? L"[Yes, No]" : L"[Yes, Cancel]";
}

const char* const kRecentDocumentsKey = "Recent.Documents";
const char* const kLastFolderKey = "Panels.LastFolder";

// The program's settings: one INI file, whether or not the application object has its names yet.
std::unique_ptr<QSettings> OpenSettings(const QString& qszFile) {
  if (!qszFile.isEmpty()) return std::make_unique<QSettings>(qszFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quirabelle"),
                                     QStringLiteral("Quirabelle"));
}

std::wstring FilterList(const qvFilePanelRequest& request) {
  std::wstring wszList = L"[";
  for (size_t zi = 0; zi < request.vFilters.size(); ++zi)
    wszList += (zi ? L", " : L"") + QvOSDependent::Get_wszOSPanelFilterText(request.vFilters[zi]);
  return wszList + L"]";
}

// A folder whose name ends with one of the filters' extensions is a document (a ".lesson" project).
bool IsFolderDocument(const QString& path, const qvFilePanelRequest& request) {
  if (!QFileInfo(path).isDir()) return false;
  const std::wstring wszName = ToWide(QFileInfo(path).fileName());
  const size_t ziDot = wszName.find_last_of(L'.');
  if (ziDot == std::wstring::npos || ziDot == 0) return false;
  qvFileFilter eFilter = QV_FILEFILTER_ANY;
  if (!QvOSDependent::Get_eFilter(wszName.substr(ziDot), &eFilter)) return false;
  return std::find(request.vFilters.begin(), request.vFilters.end(), eFilter) != request.vFilters.end();
}
// Qt's file dialog, choosing a document folder when the user opens it (typed or selected and
// confirmed, or double-clicked) instead of entering it.
class QvFileDialog final : public QFileDialog {
public:
  QvFileDialog(QWidget* pParent, const QString& title, const qvFilePanelRequest& request)
      : QFileDialog(pParent, title), m_request(request) {
    if (!request.bOpen || request.bChooseFolders) return;
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& dir) { ChooseIfDocument(dir); });
  }

  // The folder chosen as a document; empty when the dialog chose as usual.
  const QString& Get_DocumentFolder() const { return m_documentFolder; }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (m_request.bOpen && !m_request.bChooseFolders && chosen.size() == 1 && ChooseIfDocument(chosen.front())) return;
    QFileDialog::accept();
  }

private:
  bool ChooseIfDocument(const QString& path) {
    if (!m_documentFolder.isEmpty() || !IsFolderDocument(path, m_request)) return false;
    m_documentFolder = QDir::cleanPath(path);
    done(QDialog::Accepted);
    return true;
  }

  const qvFilePanelRequest& m_request;
  QString m_documentFolder;
};

}  // namespace

// ---- Script and trace -------------------------------------------------------------------------------

QvOSPlatformQt::QvOSPlatformQt(QWidget* pMainWindow, QWidget* pView, const QString& qszSettingsFile)
    : m_pMainWindow(pMainWindow), m_pView(pView), m_qszSettingsFile(qszSettingsFile) {
  const char* szScript = std::getenv("QUIRABELLE_PANEL_SCRIPT");
  if (!szScript || !*szScript) return;
  m_bScripted = true;
  const char* szRealLoops = std::getenv("QUIRABELLE_REAL_LOOPS");
  m_bRealLoops = szRealLoops && *szRealLoops;
  std::ifstream script(szScript);
  std::string line;
  while (std::getline(script, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // An answer is a name as the user would pick it: its bytes are kept, UTF-8 or not.
    if (!line.empty()) m_dqwszAnswers.push_back(QvUtf8::DecodeName(line));
  }
  if (!script.eof()) Trace(L"panel script cannot be read: " + QvUtf8::Decode(szScript));
}

// The view may outlive the platform; its tooltip filter may not.
QvOSPlatformQt::~QvOSPlatformQt() { delete m_pToolTipFilter.data(); }

void QvOSPlatformQt::Trace(const std::wstring& wszText) {
  QvSystemLog::Info(wszText);
  if (m_bScripted) {
    std::fprintf(stderr, "%s\n", QvUtf8::Encode(wszText).c_str());
    std::fflush(stderr);
  }
}

std::wstring QvOSPlatformQt::NextAnswer(const wchar_t* wszNone) {
  std::lock_guard<std::mutex> lock(m_kScriptMutex);
  if (m_dqwszAnswers.empty()) return wszNone;
  const std::wstring wszAnswer = m_dqwszAnswers.front();
  m_dqwszAnswers.pop_front();
  return wszAnswer;
}

namespace {

// A dialog, a popup menu and the progress sheet each run an event loop of their own inside the
// command that asked, in which the window paints: the view's frame binds its own frame buffer,
// viewport and clip, and the window's composition makes another context current. The command went
// on drawing with no context current, or into the window's own pixels: an export wrote a flat grey
// picture, a save's cards the window's grey with its menu bar along the top, or the page without
// its ground. Within such a loop the view holds the frame it showed last (a frame drawn then would
// show the document half-changed: a slide opening drawn with another slide's camera); after it, the
// context, its surface, its frame buffers, viewport and clip are given back as they were, and a
// frame is asked for.
int s_nLoopsWithinCommands = 0;
unsigned s_nLoopsEnded = 0;

class QvScopeKeepGLCurrent {
public:
  explicit QvScopeKeepGLCurrent(QWidget* pView = nullptr)
      : m_pView(pView), m_pContext(QOpenGLContext::currentContext()),
        m_pSurface(m_pContext ? m_pContext->surface() : nullptr) {
    ++s_nLoopsWithinCommands;
    if (!m_pContext) return;
    QOpenGLFunctions* f = m_pContext->functions();
    f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_nDraw);
    f->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_nRead);
    f->glGetIntegerv(GL_VIEWPORT, m_aiViewport);
    f->glGetIntegerv(GL_SCISSOR_BOX, m_aiScissor);
    m_bScissor = f->glIsEnabled(GL_SCISSOR_TEST);
  }
  ~QvScopeKeepGLCurrent() {
    --s_nLoopsWithinCommands;
    ++s_nLoopsEnded;
    if (m_pView) QvViewFrames::AskQueued(m_pView.data());
    if (!m_pContext || !m_pSurface) return;
    if (QOpenGLContext::currentContext() != m_pContext && !m_pContext->makeCurrent(m_pSurface)) return;
    QOpenGLFunctions* f = m_pContext->functions();
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_nDraw));
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_nRead));
    f->glViewport(m_aiViewport[0], m_aiViewport[1], m_aiViewport[2], m_aiViewport[3]);
    f->glScissor(m_aiScissor[0], m_aiScissor[1], m_aiScissor[2], m_aiScissor[3]);
    if (m_bScissor)
      f->glEnable(GL_SCISSOR_TEST);
    else
      f->glDisable(GL_SCISSOR_TEST);
  }
  QvScopeKeepGLCurrent(const QvScopeKeepGLCurrent&) = delete;
  QvScopeKeepGLCurrent& operator=(const QvScopeKeepGLCurrent&) = delete;

private:
  QPointer<QWidget> m_pView;
  QOpenGLContext* m_pContext;
  QSurface* m_pSurface;
  GLint m_nDraw = 0, m_nRead = 0;
  GLint m_aiViewport[4] = {0, 0, 0, 0}, m_aiScissor[4] = {0, 0, 0, 0};
  GLboolean m_bScissor = GL_FALSE;
};

// A message of many lines grew the alert past the screen's edge, its OK out of reach (a hundred
// refused files at 1280x800): past a screenful the text shows its start, and the whole message
// lies in the details, which scroll.
constexpr std::size_t kShownMessageChars = 900;
void Set_BoundedText(QMessageBox& box, const std::wstring& wszMessage) {
  if (wszMessage.size() <= kShownMessageChars) {
    box.setText(ToQString(wszMessage));
    return;
  }
  box.setText(ToQString(wszMessage.substr(0, kShownMessageChars)) + QString::fromUtf8(" \u2026"));
  box.setDetailedText(ToQString(wszMessage));
}

}  // namespace

bool QvOSPlatformQt::Get_bHoldingFrames() { return s_nLoopsWithinCommands > 0; }
unsigned QvOSPlatformQt::Get_nLoopsEnded() { return s_nLoopsEnded; }

template <typename F>
bool QvOSPlatformQt::OnMainThread(F&& f) {
  if (QThread::currentThread() == qApp->thread()) {
    const QvScopeKeepGLCurrent keep(m_pView);
    return f();
  }
  bool bResult = false;
  QMetaObject::invokeMethod(qApp, [&] { bResult = f(); }, Qt::BlockingQueuedConnection);
  return bResult;
}

// ---- Alerts -----------------------------------------------------------------------------------------

bool QvOSPlatformQt::ShowPanelError(const std::wstring& wszTitle, const std::wstring& wszMessage) {
  const std::wstring title = ForLinux(wszTitle);
  const std::wstring message = ForLinux(wszMessage);
  if (m_bScripted) {
    Trace(L"alert " + Quoted(title) + L" " + Quoted(message) + L" [OK] -> ok");
    return true;
  }
  // What the user is told of a failure is kept in the log too.
  QvSystemLog::Warning(L"alert " + Quoted(title) + L" " + Quoted(message));
  return OnMainThread([&] {
    // Over the window in front (a sheet refusing its text), else over the main window.
    QWidget* pParent = QApplication::activeWindow() ? QApplication::activeWindow() : m_pMainWindow.data();
    QMessageBox box(QMessageBox::Warning, ToQString(title), QString(), QMessageBox::Ok, pParent);
    box.setTextFormat(Qt::PlainText);  // a "%" or a "<" in the message is shown as it stands
    Set_BoundedText(box, message);
    return box.exec() == QMessageBox::Ok;
  });
}

bool QvOSPlatformQt::ShowPanelYesNo(const std::wstring& wszTitle, const std::wstring& wszMessage, unsigned nButtons,
                                    bool bNoButton) {
  const std::wstring title = ForLinux(wszTitle);
  const std::wstring message = ForLinux(wszMessage);
  if (m_bScripted) {
    const std::wstring wszAnswer = NextAnswer();
    Trace(L"question " + Quoted(title) + L" " + Quoted(message) + L" " + QuestionButtons(nButtons, bNoButton) +
          L" -> " + wszAnswer);
    return wszAnswer == L"yes";
  }
  return OnMainThread([&] {
    QMessageBox box(QMessageBox::Question, ToQString(title), ToQString(message), QMessageBox::NoButton,
                    m_pMainWindow);
    box.setTextFormat(Qt::PlainText);
    QPushButton* pFirst = nullptr;
    if (nButtons == 1) {
      pFirst = box.addButton(QObject::tr("Done"), QMessageBox::AcceptRole);
    } else {
      pFirst = box.addButton(QObject::tr("Yes"), QMessageBox::YesRole);
      box.addButton(bNoButton ? QObject::tr("No") : QObject::tr("Cancel"),
                    bNoButton ? QMessageBox::NoRole : QMessageBox::RejectRole);
    }
    box.setDefaultButton(pFirst);
    box.exec();
    return box.clickedButton() == pFirst;
  });
}

qvSaveChanges QvOSPlatformQt::ShowPanelSaveChanges(const std::wstring& wszTitle, const std::wstring& wszMessage) {
  const std::wstring title = ForLinux(wszTitle);
  const std::wstring message = ForLinux(wszMessage);
  if (m_bScripted) {
    // A script out of answers leaves without saving, as its Yes or No question's cancel did.
    const std::wstring wszAnswer = NextAnswer(L"don't save");
    Trace(L"question " + Quoted(title) + L" " + Quoted(message) + L" [Save, Don't Save, Cancel] -> " + wszAnswer);
    if (wszAnswer == L"save" || wszAnswer == L"yes") return QV_SAVECHANGES_SAVE;
    // Any other answer (one a script wrote for a panel it did not reach) leaves, as its No did.
    return wszAnswer == L"cancel" ? QV_SAVECHANGES_CANCEL : QV_SAVECHANGES_DONT_SAVE;
  }
  qvSaveChanges eAnswer = QV_SAVECHANGES_CANCEL;
  OnMainThread([&] {
    QMessageBox box(QMessageBox::Question, ToQString(title), ToQString(message), QMessageBox::NoButton,
                    m_pMainWindow);
    box.setTextFormat(Qt::PlainText);
    QPushButton* pSave = box.addButton(QObject::tr("Save"), QMessageBox::AcceptRole);
    QPushButton* pLeave = box.addButton(QObject::tr("Don't Save"), QMessageBox::DestructiveRole);
    QPushButton* pCancel = box.addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(pSave);
    box.setEscapeButton(pCancel);
    box.exec();
    if (box.clickedButton() == pSave) eAnswer = QV_SAVECHANGES_SAVE;
    if (box.clickedButton() == pLeave) eAnswer = QV_SAVECHANGES_DONT_SAVE;
    return true;
  });
  return eAnswer;
}

namespace {

// Sets the status in the menu bar's corner, or waits while a menu is open: laying the menu bar out
// again under an open menu left that menu without its place in the bar, so its Left and Right keys
// moved to no other menu (a notice of a missing device came while a menu opened at start-up).
void SetStatusInMenuBar(QPointer<QMainWindow> w, const QString& message) {
  if (!w) return;
  if (QApplication::activePopupWidget()) {
    QTimer::singleShot(200, w, [w, message] { SetStatusInMenuBar(w, message); });
    return;
  }
  QLabel* pLabel = qobject_cast<QLabel*>(w->menuBar()->cornerWidget(Qt::TopRightCorner));
  if (!pLabel) {
    pLabel = new QLabel(w->menuBar());
    pLabel->setContentsMargins(8, 0, 8, 0);
    w->menuBar()->setCornerWidget(pLabel, Qt::TopRightCorner);
  }
  // Several notices (MIDI, then audio) stand side by side, each by its head ("MIDI is off") so
  // the menus keep their room; the whole texts are the tooltip.
  const QString head = message.section(QLatin1Char(':'), 0, 0);
  pLabel->setText(pLabel->text().isEmpty() ? head : pLabel->text() + QStringLiteral(" · ") + head);
  pLabel->setToolTip(pLabel->toolTip().isEmpty() ? message : pLabel->toolTip() + QLatin1Char('\n') + message);
  pLabel->adjustSize();
  // Laid out again for the longer text.
  w->menuBar()->setCornerWidget(pLabel, Qt::TopRightCorner);
  pLabel->show();
}

}  // namespace

void QvOSPlatformQt::ShowStatus(const std::wstring& wszMessage) {
  const QString message = ToQString(ForLinux(wszMessage));
  Trace(L"status " + Quoted(ForLinux(wszMessage)));
  QMainWindow* pWindow = qobject_cast<QMainWindow*>(m_pMainWindow.data());
  if (!pWindow) return;
  // The status stands in the menu bar's free corner, so the view keeps its size and place (a
  // status bar would shrink it); it belongs to the main thread, the notice may come from another.
  QMetaObject::invokeMethod(pWindow, [w = QPointer<QMainWindow>(pWindow), message] { SetStatusInMenuBar(w, message); },
                            Qt::QueuedConnection);
}

bool QvOSPlatformQt::RedrawView() {
  if (!m_pView) return false;
  QvViewFrames::AskQueued(m_pView.data());
  return true;
}

void QvOSPlatformQt::SetAppTitle(const std::wstring& wszTitle, bool /*bModified*/) {
  if (!m_pMainWindow) return;
  // The " *" is part of the title the core gives: the front-end scripts and the user read it as is.
  const QString qszTitle = wszTitle.empty() ? ToQString(QvOSDependent::Get_wszProductName()) : ToQString(wszTitle);
  QMetaObject::invokeMethod(m_pMainWindow.data(), [w = m_pMainWindow, qszTitle] { if (w) w->setWindowTitle(qszTitle); },
                            Qt::AutoConnection);
}

// ---- File panels ------------------------------------------------------------------------------------

QString QvOSPlatformQt::Get_qszPanelFolder() const {
  QString folder = m_qszLastFolder;
  if (folder.isEmpty()) folder = OpenSettings(m_qszSettingsFile)->value(kLastFolderKey).toString();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  // The user's documents folder as the desktop names it (XDG), else the home folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void QvOSPlatformQt::RememberPanelFolder(const std::wstring& wszChosen) {
  const QFileInfo chosen(ToQString(wszChosen));
  if (!chosen.isAbsolute()) return;
  // The folder the chosen file or folder lies in is where the next panel starts.
  m_qszLastFolder = QDir::cleanPath(chosen.absolutePath());
  const std::unique_ptr<QSettings> spSettings = OpenSettings(m_qszSettingsFile);
  spSettings->setValue(kLastFolderKey, m_qszLastFolder);
}

bool QvOSPlatformQt::ShowPanelFileName(const qvFilePanelRequest& request, qvFilePanelAnswer* pAnswer) {
  // A panel that names its folder starts there while the folder is there.
  const QString asked = ToQString(request.wszFolder);
  const QString folder = !asked.isEmpty() && QFileInfo(asked).isDir() ? QDir::cleanPath(asked) : Get_qszPanelFolder();
  if (m_bScripted) {
    // The message the dialog's title would carry, on a line of its own before the panel's.
    if (!request.wszMessage.empty()) Trace(L"panel message " + Quoted(ForLinux(request.wszMessage)));
    Trace(L"panel in " + Quoted(ToWide(folder)) +
          (request.bOpen ? std::wstring() : L" proposing " + Quoted(request.wszProposedName)));
    const std::wstring wszAnswer = NextAnswer();
    Trace(std::wstring(L"panel ") + (request.bOpen ? L"open " : L"save ") + Quoted(ForLinux(request.wszTitle)) + L" " +
          FilterList(request) + L" -> " + wszAnswer);
    if (wszAnswer == L"cancel" || wszAnswer == L"no" || wszAnswer == L"yes") return false;
    RememberPanelFolder(wszAnswer);
    if (pAnswer) {
      pAnswer->vwszPaths.assign(1, wszAnswer);
      pAnswer->ziFilter = 0;
    }
    return true;
  }
  return OnMainThread([&] {
    // A file dialog has no message line of its own: the message follows the title.
    QString title = ToQString(ForLinux(request.wszTitle));
    if (!request.wszMessage.empty()) title += (title.isEmpty() ? "" : " - ") + ToQString(ForLinux(request.wszMessage));
    QvFileDialog dialog(m_pMainWindow, title, request);
    // Qt's own dialog on every desktop, so that a document folder can be told from a folder to enter.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters;
    for (const qvFileFilter eFilter : request.vFilters)
      filters << ToQString(QvOSDependent::Get_wszOSPanelFilterText(eFilter));
    // An open panel of several kinds first offers them all at once, so that a file of any kind the
    // readers take shows (and one typed opens) whichever kind was picked last.
    const bool bAllKinds = request.bOpen && !request.bChooseFolders && request.vFilters.size() > 1 &&
                           std::find(request.vFilters.begin(), request.vFilters.end(), QV_FILEFILTER_ANY) == request.vFilters.end();
    if (bAllKinds) {
      QStringList patterns;
      for (const qvFileFilter eFilter : request.vFilters)
        patterns << "*." + ToQString(QvOSDependent::Get_wszOSExtString(eFilter));
      filters.prepend("All Readable Files (" + patterns.join(' ') + ")");
    }
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (bAllKinds) dialog.selectNameFilter(filters.front());
    dialog.setDirectory(folder);
    if (request.bOpen) {
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(request.bChooseFolders ? QFileDialog::Directory
                         : request.bMultiple    ? QFileDialog::ExistingFiles
                                                : QFileDialog::ExistingFile);
    } else {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.selectFile(ToQString(request.wszProposedName));
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen =
        dialog.Get_DocumentFolder().isEmpty() ? dialog.selectedFiles() : QStringList{dialog.Get_DocumentFolder()};
    if (chosen.isEmpty()) return false;
    RememberPanelFolder(ToWide(chosen.front()));
    if (pAnswer) {
      pAnswer->vwszPaths.clear();
      for (const QString& path : chosen) pAnswer->vwszPaths.push_back(ToWide(path));
      pAnswer->ziFilter = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) - (bAllKinds ? 1 : 0));
    }
    return true;
  });
}

// ---- Main thread and progress -----------------------------------------------------------------------

bool QvOSPlatformQt::PostToMainThread(std::function<void()> fnWork) {
  if (!qApp || !fnWork) return false;
  // Queued on the application object: safe from any thread, run by the main loop in order.
  return QMetaObject::invokeMethod(qApp, [fnWork = std::move(fnWork)] { fnWork(); }, Qt::QueuedConnection);
}

void QvOSPlatformQt::BeginProgress(const std::wstring& wszGiven) {
  const std::wstring wszMessage = ForLinux(wszGiven);
  // A scripted run shows nothing unless it runs the real loops: the sheet is a line of the trace.
  if (m_bScripted) {
    Trace(L"progress " + Quoted(L"") + L" " + Quoted(wszMessage));
    if (!m_bRealLoops) return;
  }
  if (!qApp || QThread::currentThread() != qApp->thread()) return;
  if (!m_pProgress) {
    m_pProgress = new QProgressDialog(m_pMainWindow);
    m_pProgress->setRange(0, 0);  // busy: the operations do not say how far they are
    m_pProgress->setCancelButton(nullptr);
    m_pProgress->setMinimumDuration(0);
    m_pProgress->setWindowModality(Qt::WindowModal);
    m_pProgress->setWindowTitle(ToQString(QvOSDependent::Get_wszProductName()));
  }
  m_pProgress->setLabelText(ToQString(wszMessage));
  m_pProgress->show();
  // The sheet is painted before the work blocks the loop; no input is taken meanwhile.
  const QvScopeKeepGLCurrent keep(m_pView);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QvOSPlatformQt::SetProgressText(const std::wstring& wszGiven) {
  const std::wstring wszMessage = ForLinux(wszGiven);
  if (m_bScripted) {
    Trace(L"progress " + Quoted(L"") + L" " + Quoted(wszMessage));
    if (!m_bRealLoops) return;
  }
  if (!qApp || QThread::currentThread() != qApp->thread() || !m_pProgress) return;
  m_pProgress->setLabelText(ToQString(wszMessage));
  const QvScopeKeepGLCurrent keep(m_pView);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QvOSPlatformQt::EndProgress() {
  if (!qApp || QThread::currentThread() != qApp->thread() || !m_pProgress) return;
  m_pProgress->hide();
  m_pProgress->deleteLater();
  m_pProgress = nullptr;
}

// ---- Popup menus ------------------------------------------------------------------------------------

namespace {
// A list taller than the screen (the 50 chord qualities of the Inspector's Chord entry at 800
// pixels high) scrolls in one column inside the screen, where the style would lay it out in
// columns that run off the screen's side.
class QvScrollingMenuStyle final : public QProxyStyle {
public:
  int styleHint(StyleHint eHint, const QStyleOption* pOption, const QWidget* pWidget, QStyleHintReturn* pReturn) const override {
    if (eHint == QStyle::SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(eHint, pOption, pWidget, pReturn);
  }
};

// A scripted run's answer to a real menu, given from within the menu's own loop as a user gives it:
// once the menu has been painted and the window behind it has painted too (while a user reads a
// menu, the caret's blink and the playback ask the view for frames: one is asked for here), the
// entry is made the active one and Return pressed on it; Escape when the answer is no entry or one
// greyed, which a user cannot pick, and when a menu still shows after its answer. A window that
// never paints (the view hidden) is not waited for past a second.
class QvAnswerWithinLoop final : public QObject {
public:
  QvAnswerWithinLoop(QMenu& menu, QWidget* pView, QAction* pAnswer)
      : QObject(&menu), m_menu(menu), m_pView(pView), m_pAnswer(pAnswer && pAnswer->isEnabled() ? pAnswer : nullptr) {
    menu.installEventFilter(this);
    if (pView) pView->installEventFilter(this);
    m_kTimer.setInterval(20);
    QObject::connect(&m_kTimer, &QTimer::timeout, this, [this] { Step(); });
    m_kTimer.start();
  }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() != QEvent::Paint) return false;
    if (pWatched == &m_menu && !m_bMenuPainted) {
      m_bMenuPainted = true;
      if (m_pView) QvViewFrames::Ask(m_pView.data());
    } else if (m_bMenuPainted && pWatched == m_pView.data()) {
      m_bViewPainted = true;
    }
    return false;
  }

private:
  void Step() {
    if (!m_menu.isVisible() || !m_bMenuPainted) return;
    if (!m_bViewPainted && m_pView && m_pView->isVisible() && ++m_nPasses < 50) return;
    const bool bPick = m_pAnswer && !m_bAnswered;
    if (bPick) m_menu.setActiveAction(m_pAnswer);
    m_bAnswered = true;
    QKeyEvent press(QEvent::KeyPress, bPick ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_menu, &press);
  }

  QMenu& m_menu;
  QPointer<QWidget> m_pView;
  QAction* m_pAnswer;
  QTimer m_kTimer;
  bool m_bMenuPainted = false, m_bViewPainted = false, m_bAnswered = false;
  int m_nPasses = 0;
};
}  // namespace

int QvOSPlatformQt::ScriptedMenuAnswer(const qvPopupMenuRequest& request) {
  // Each entry as shown: checked and greyed entries say so.
  std::wstring wszList = L"[";
  for (size_t zi = 0; zi < request.vwszEntries.size(); ++zi) {
    wszList += (zi ? L", " : L"") + request.vwszEntries[zi];
    if (zi < request.vbChecked.size() && request.vbChecked[zi]) wszList += L" (checked)";
    if (zi < request.vbEnabled.size() && !request.vbEnabled[zi] && !request.vwszEntries[zi].empty())
      wszList += L" (disabled)";
  }
  const std::wstring wszAnswer = NextAnswer();
  Trace(L"menu " + Quoted(request.wszTitle) + L" " + wszList + L"] -> " + wszAnswer);
  for (size_t zi = 0; zi < request.vwszEntries.size(); ++zi)
    if (!request.vwszEntries[zi].empty() && request.vwszEntries[zi] == wszAnswer) return static_cast<int>(zi);
  return -1;
}

int QvOSPlatformQt::ShowPopupMenu(const qvPopupMenuRequest& given) {
  qvPopupMenuRequest request = given;
  for (std::wstring& wszEntry : request.vwszEntries) wszEntry = ForLinux(wszEntry);
  const int ziScripted = m_bScripted ? ScriptedMenuAnswer(request) : -1;
  if (m_bScripted && !m_bRealLoops) return ziScripted;
  if (!qApp || QThread::currentThread() != qApp->thread()) return -1;
  QWidget* pAnchor = m_pView ? m_pView.data() : m_pMainWindow.data();
  if (!pAnchor) return -1;
  QvScrollingMenuStyle style;
  QMenu menu(pAnchor);
  menu.setStyle(&style);
  std::vector<QAction*> vpActions;
  for (size_t zi = 0; zi < request.vwszEntries.size(); ++zi) {
    if (request.vwszEntries[zi].empty()) {
      vpActions.push_back(menu.addSeparator());
      continue;
    }
    QAction* pAction = menu.addAction(ToQString(request.vwszEntries[zi]));
    if (zi < request.vbCheckable.size() && request.vbCheckable[zi]) {
      pAction->setCheckable(true);
      pAction->setChecked(zi < request.vbChecked.size() && request.vbChecked[zi]);
    }
    if (zi < request.vbEnabled.size()) pAction->setEnabled(request.vbEnabled[zi]);
    vpActions.push_back(pAction);
  }
  // The frame's lower edge in the view's own coordinates, where a pulled-down menu opens.
  const QPoint at(static_cast<int>(request.x), pAnchor->height() - static_cast<int>(request.y));
  if (m_bScripted)
    new QvAnswerWithinLoop(menu, m_pView, ziScripted < 0 ? nullptr : vpActions[static_cast<size_t>(ziScripted)]);
  QAction* pChosen = nullptr;
  {
    const QvScopeKeepGLCurrent keep(m_pView);
    pChosen = menu.exec(pAnchor->mapToGlobal(at));
  }
  for (size_t zi = 0; zi < vpActions.size(); ++zi)
    if (pChosen && vpActions[zi] == pChosen) return static_cast<int>(zi);
  return -1;
}

// ---- Tooltips, tracking and the colour panel -----------------------------------------------------

namespace {
// Answers the view's tooltip requests from the platform's areas.
class QvToolTipFilter final : public QObject {
public:
  QvToolTipFilter(QObject* pParent, QvOSPlatformQt* pPlatform) : QObject(pParent), m_pPlatform(pPlatform) {}
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() != QEvent::ToolTip) return false;
    QWidget* pView = qobject_cast<QWidget*>(pWatched);
    const QHelpEvent* pHelp = static_cast<QHelpEvent*>(pEvent);
    std::wstring wszTitle;
    // The areas lie in the boxes' unit: device pixels, origin bottom left.
    const qreal fScale = pView ? pView->devicePixelRatioF() : 1.0;
    if (!pView || !m_pPlatform->Get_ToolTipAt(static_cast<float>(pHelp->pos().x() * fScale),
                                               static_cast<float>((pView->height() - pHelp->pos().y()) * fScale),
                                               &wszTitle)) {
      QToolTip::hideText();
      pEvent->ignore();
      return true;
    }
    if (m_pPlatform->Get_bScripted())
      m_pPlatform->Trace(L"tooltip \"" + wszTitle + L"\"");
    else
      QToolTip::showText(pHelp->globalPos(), ToQString(wszTitle), pView);
    return true;
  }

private:
  QvOSPlatformQt* m_pPlatform;
};
}  // namespace

void QvOSPlatformQt::UpdateToolTip(int eToolTip, bool bActive, const std::wstring& wszTitle, float x0, float y0,
                                   float x1, float y1) {
  if (!bActive) {
    m_mapToolTips.erase(eToolTip);
    return;
  }
  m_mapToolTips[eToolTip] = {ForLinux(wszTitle), x0, y0, x1, y1};
  if (!m_pToolTipFilter && m_pView) {
    m_pToolTipFilter = new QvToolTipFilter(m_pView, this);
    m_pView->installEventFilter(m_pToolTipFilter);
  }
}

bool QvOSPlatformQt::Get_ToolTipAt(float x, float y, std::wstring* pwszTitle) const {
  for (const auto& area : m_mapToolTips) {
    const qvToolTipArea& a = area.second;
    if (x < a.x0 || x >= a.x1 || y < a.y0 || y >= a.y1) continue;
    // The area of a box hidden since it was laid out is not where that control is now.
    if (!QvOSDependent::Get_spOSViewHost()->Get_bToolTipOffered(area.first)) continue;
    if (pwszTitle) *pwszTitle = a.wszTitle;
    return true;
  }
  return false;
}

bool QvOSPlatformQt::ColorPanel_Show(double r, double g, double b, double a) {
  if (m_bScripted) {
    Trace(L"colorpanel " + std::to_wstring(r) + L" " + std::to_wstring(g) + L" " + std::to_wstring(b) + L" " +
          std::to_wstring(a));
    m_bScriptedColorPanel = true;
    // A script picks a colour in the shown panel with the answer "color r g b a"; other answers are
    // left to the panels they belong to.
    std::wstring wszPick;
    {
      std::lock_guard<std::mutex> lock(m_kScriptMutex);
      if (!m_dqwszAnswers.empty() && m_dqwszAnswers.front().rfind(L"color ", 0) == 0) {
        wszPick = m_dqwszAnswers.front();
        m_dqwszAnswers.pop_front();
      }
    }
    if (!wszPick.empty()) {
      std::wistringstream in(wszPick.substr(6));
      in.imbue(std::locale::classic());
      double rgba[4] = {0, 0, 0, 1};
      for (double& d : rgba) in >> d;
      if (in.fail()) {
        Trace(L"colorpanel answer is not four numbers: " + wszPick);
      } else if (qApp) {
        // Picked after the panel shows, as a user's pick comes.
        QTimer::singleShot(0, qApp, [this, wszPick, r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3]] {
          Trace(L"colorpanel -> " + wszPick.substr(6));
          // The command the pick issued shows in the trace, as a menu's does.
          const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
          const unsigned long nBefore = spManager->Get_nFeedback();
          QvOSDependent::Get_spOSDependent()->OSPanelColor_Changed(r, g, b, a);
          if (spManager->Get_nFeedback() != nBefore) Trace(spManager->Get_wszFeedback());
        });
      }
    }
    return true;
  }
  if (!qApp || QThread::currentThread() != qApp->thread()) return false;
  if (!m_pColorPanel) {
    m_pColorPanel = new QColorDialog(m_pMainWindow);
    m_pColorPanel->setOption(QColorDialog::ShowAlphaChannel, true);
    m_pColorPanel->setOption(QColorDialog::NoButtons, true);
    m_pColorPanel->setModal(false);
    QObject::connect(m_pColorPanel.data(), &QColorDialog::currentColorChanged, [](const QColor& color) {
      QvOSDependent::Get_spOSDependent()->OSPanelColor_Changed(color.redF(), color.greenF(), color.blueF(),
                                                              color.alphaF());
    });
  }
  QColor color;
  color.setRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
  m_pColorPanel->blockSignals(true);  // the colour given is no pick of the user's
  m_pColorPanel->setCurrentColor(color);
  m_pColorPanel->blockSignals(false);
  m_pColorPanel->show();
  m_pColorPanel->raise();
  return true;
}

void QvOSPlatformQt::ColorPanel_Hide() {
  m_bScriptedColorPanel = false;
  if (m_pColorPanel) m_pColorPanel->hide();
}

bool QvOSPlatformQt::ColorPanel_IsVisible() {
  return m_bScripted ? m_bScriptedColorPanel : m_pColorPanel && m_pColorPanel->isVisible();
}

// ---- Window and recent documents --------------------------------------------------------------------

bool QvOSPlatformQt::ToggleFullScreen() {
  // The slide show's flag says which way: two requests with the same flag leave the window as the
  // first put it, and leaving always comes back to the window the show started in.
  const bool bSlideShow = QvSoundIO::Get_spSoundIO()->m_bSlideShow;
  return OnMainThread([&] {
    if (!m_pMainWindow) return false;
    if (bSlideShow && !m_pMainWindow->isFullScreen()) m_pMainWindow->showFullScreen();
    if (!bSlideShow && m_pMainWindow->isFullScreen()) m_pMainWindow->showNormal();
    return true;
  });
}


std::vector<std::wstring> QvOSPlatformQt::LoadRecentPathNames() {
  const std::unique_ptr<QSettings> spSettings = OpenSettings(m_qszSettingsFile);
  std::vector<std::wstring> vwszPaths;
  for (const QString& path : spSettings->value(kRecentDocumentsKey).toStringList()) vwszPaths.push_back(ToWide(path));
  return vwszPaths;
}

void QvOSPlatformQt::StoreRecentPathNames(const std::vector<std::wstring>& vwszPaths) {
  const std::unique_ptr<QSettings> spSettings = OpenSettings(m_qszSettingsFile);
  QStringList paths;
  for (const std::wstring& wszPath : vwszPaths) paths << ToQString(wszPath);
  spSettings->setValue(kRecentDocumentsKey, paths);
  spSettings->sync();
  if (spSettings->status() != QSettings::NoError)
    QvSystemLog::Warning(L"The recent documents could not be kept in the settings file.");
}

// ---- Desktop ---------------------------------------------------------------------------------------

bool QvOSPlatformQt::OpenUrl(const std::wstring& wszUrl) {
  // A scripted run opens nothing outside: it says what it would open.
  if (m_bScripted) {
    Trace(L"open url " + wszUrl);
    return true;
  }
  const QUrl url(QvWString::ToQString(wszUrl), QUrl::StrictMode);
  if (!url.isValid()) return false;
  return OnMainThread([&] { return QDesktopServices::openUrl(url); });
}

bool QvOSPlatformQt::OpenFile(const std::wstring& wszPath) {
  if (m_bScripted) {
    Trace(L"open file " + wszPath);
    return true;
  }
  const QUrl url = QUrl::fromLocalFile(QvWString::ToQString(wszPath));
  return OnMainThread([&] { return QDesktopServices::openUrl(url); });
}

// The desktops this runs on have no dock badge: the export's panel shows the progress, and the
// badge is only traced, for the scripted runs.
void QvOSPlatformQt::ShowAppIconBadge(const std::wstring& wszText, bool bShow) {
  Trace(bShow ? L"badge \"" + wszText + L"\"" : std::wstring(L"badge cleared"));
}

void QvOSPlatformQt::AppVersionStrings(std::wstring* pwszName, std::wstring* pwszVersion, std::wstring* pwszInfo) {
  const QString qszName = QCoreApplication::applicationName();
  const QString qszVersion = QCoreApplication::applicationVersion();
  // Without an application object (or before main names it) the product's own answer stands.
  if (qszName.isEmpty() || qszVersion.isEmpty()) {
    QvOSPlatform::AppVersionStrings(pwszName, pwszVersion, pwszInfo);
    return;
  }
  if (pwszName) *pwszName = QvUtf8::Decode(qszName.toStdString());
  if (pwszVersion) *pwszVersion = QvUtf8::Decode(qszVersion.toStdString());
  if (pwszInfo) *pwszInfo = QvUtf8::Decode((qszName + " " + qszVersion + ", Qt " + qVersion()).toStdString());
}

std::wstring QvOSPlatformQt::OSVersionText() { return QvUtf8::Decode(QSysInfo::productVersion().toStdString()); }

void QvOSPlatformQt::Beep() {
  if (m_bScripted) {
    Trace(L"beep");
    return;
  }
  OnMainThread([] {
    QApplication::beep();
    return true;
  });
}

// ---- Clipboard ----------------------------------------------------------------------------------

namespace {
// The desktop's clipboard; null before the application exists.
QClipboard* DesktopClipboard() { return qApp ? QGuiApplication::clipboard() : nullptr; }
}  // namespace

void QvOSPlatformQt::ClipBoard_SetText(const std::wstring& wszText) {
  if (QClipboard* pClipboard = DesktopClipboard()) pClipboard->setText(ToQString(wszText));
}

bool QvOSPlatformQt::ClipBoard_GetText(std::wstring* pwszText) {
  QClipboard* pClipboard = DesktopClipboard();
  const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
  if (!pData || !pData->hasText()) return false;
  if (pwszText) *pwszText = ToWide(pData->text());
  return true;
}

bool QvOSPlatformQt::ClipBoard_HasText() {
  QClipboard* pClipboard = DesktopClipboard();
  const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
  return pData && pData->hasText();
}

bool QvOSPlatformQt::ClipBoard_HasImage() {
  QClipboard* pClipboard = DesktopClipboard();
  const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
  return pData && pData->hasImage();
}

bool QvOSPlatformQt::ClipBoard_SetImage(const boost::shared_ptr<QvItem>& spImage) {
  QClipboard* pClipboard = DesktopClipboard();
  if (!pClipboard) return false;
  const QImage image = QvOSImageQt::OSImage_QvImageStl_to_QImage(spImage);
  if (image.isNull()) {
    pClipboard->clear();
    return false;
  }
  pClipboard->setImage(image);
  return true;
}

boost::shared_ptr<QvItem> QvOSPlatformQt::ClipBoard_GetImage() {
  if (!ClipBoard_HasImage()) return {};
  const QImage image = DesktopClipboard()->image();
  boost::shared_ptr<QvItem> spItem;
  if (!QvOSImageQt::OSImage_QImage_to_QvItem_Image(image, spItem)) return {};
  return spItem;
}

// ---- Sheets -------------------------------------------------------------------------------------

namespace {
const wchar_t* const s_awszSheetNames[] = {L"ChangeNamePanel", L"ChangeTextPanel", L"ChangeMetaPanel"};

// A scripted answer's texts: the whole line, or for the metadata sheet its "|"-separated texts.
std::vector<std::wstring> ScriptedTexts(qvOSSheet eSheet, const std::wstring& wszAnswer) {
  if (eSheet != QV_OSSHEET_CHANGEMETA) return {wszAnswer};
  std::vector<std::wstring> vwszTexts(1);
  for (const wchar_t c : wszAnswer) {
    if (c == L'|')
      vwszTexts.emplace_back();
    else
      vwszTexts.back() += c;
  }
  return vwszTexts;
}
}  // namespace

void QvOSPlatformQt::BeginSheet(const qvOSSheetRequest& request, qvOSSheetEnd fnEnd) {
  if (!fnEnd || request.eSheet < QV_OSSHEET_CHANGENAME || request.eSheet > QV_OSSHEET_CHANGEMETA) return;
  if (m_bScripted) {
    std::wstring wszStart;
    for (std::size_t zi = 0; zi < request.vwszTexts.size(); ++zi) wszStart += (zi ? L"|" : L"") + request.vwszTexts[zi];
    // A refused answer leaves the sheet open for the next line, as for a user typing again.
    for (;;) {
      const std::wstring wszAnswer = NextAnswer();
      Trace(std::wstring(L"sheet ") + s_awszSheetNames[request.eSheet] + L" " + Quoted(wszStart) + L" -> " + wszAnswer);
      if (wszAnswer == L"cancel") {
        fnEnd(false, {});
        return;
      }
      if (fnEnd(true, ScriptedTexts(request.eSheet, wszAnswer))) return;
    }
  }
  if (!qApp || QThread::currentThread() != qApp->thread()) return;
  QPointer<QvSheetDialogQt>& pSheet = m_apSheets[request.eSheet];
  // Free-standing, so that it stands over the main window without being its part.
  if (!pSheet) pSheet = new QvSheetDialogQt(request.eSheet, m_pMainWindow);
  pSheet->Begin(request, std::move(fnEnd));
}

bool QvOSPlatformQt::Sheet_IsVisible(qvOSSheet eSheet) {
  if (eSheet < QV_OSSHEET_CHANGENAME || eSheet > QV_OSSHEET_CHANGEMETA) return false;
  return m_apSheets[eSheet] && m_apSheets[eSheet]->isVisible();
}

bool QvOSPlatformQt::Sheet_IsInFocus(qvOSSheet eSheet) {
  return Sheet_IsVisible(eSheet) && m_apSheets[eSheet]->Get_bInFocus();
}

void QvOSPlatformQt::Sheet_SetText(qvOSSheet eSheet, const std::wstring& wszText) {
  if (eSheet < QV_OSSHEET_CHANGENAME || eSheet > QV_OSSHEET_CHANGEMETA || !m_apSheets[eSheet]) return;
  m_apSheets[eSheet]->Set_wszText(wszText);
}

bool QvOSPlatformQt::Sheet_GetText(qvOSSheet eSheet, std::wstring* pwszText) {
  if (eSheet < QV_OSSHEET_CHANGENAME || eSheet > QV_OSSHEET_CHANGEMETA || !m_apSheets[eSheet]) return false;
  if (pwszText) *pwszText = m_apSheets[eSheet]->Get_wszText();
  return true;
}

// ---- Floating text field ------------------------------------------------------------------------

bool QvOSPlatformQt::TextField_Exists() { return static_cast<bool>(m_pTextField); }

bool QvOSPlatformQt::TextField_Allocate() {
  if (m_pTextField) return false;
  if (!m_pMainWindow || !qApp || QThread::currentThread() != qApp->thread()) return false;
  m_pTextField = new QvFloatingTextFieldQt(m_pMainWindow, m_pView);
  return true;
}

void QvOSPlatformQt::TextField_Show(bool bVisible, bool bKey) {
  if (!m_pTextField) return;
  if (!bVisible) {
    m_pTextField->hide();
    return;
  }
  m_pTextField->show();
  m_pTextField->raise();  // above the GL view
  if (bKey) m_pTextField->setFocus(Qt::OtherFocusReason);
}

bool QvOSPlatformQt::TextField_IsVisible() { return m_pTextField && m_pTextField->isVisible(); }

bool QvOSPlatformQt::TextField_IsInFocus() { return m_pTextField && m_pTextField->hasFocus(); }

void QvOSPlatformQt::TextField_Reposition() {
  if (m_pTextField) m_pTextField->Reposition();
}

void QvOSPlatformQt::TextField_SetText(const std::wstring& wszText) {
  if (m_pTextField) m_pTextField->setText(ToQString(wszText));
}

bool QvOSPlatformQt::TextField_GetText(std::wstring* pwszText) {
  if (!m_pTextField) return false;
  if (pwszText) *pwszText = ToWide(m_pTextField->text());
  return true;
}
