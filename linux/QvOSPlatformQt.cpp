#include "QvOSPlatformQt.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
QString ToQString(const std::wstring& text) { return QString::fromStdString(QvUtf8::Encode(text)); }
std::wstring ToWide(const QString& text) { return QvUtf8::Decode(text.toStdString()); }

// "TXT Text (*.txt)": the save dialog's format entry of a kind; All offers every file.
QString NameFilter(qvFileFilter eFilter) {
  const QString ext = ToQString(QvOSDependent::Get_wszOSExtString(eFilter));
  const QString detail = ToQString(QvOSDependent::Get_wszOSExtDetailString(eFilter));
  return ext.toUpper() + " " + detail + " (*." + (eFilter == QV_FILEFILTER_ANY ? QString("*") : ext) + ")";
}

const char* const kRecentDocumentsKey = "Recent.Documents";
}  // namespace

QvOSPlatformQt::QvOSPlatformQt(QWidget* pMainWindow, QWidget* pView, const QString& qszSettingsFile)
    : m_pMainWindow(pMainWindow), m_pView(pView), m_qszSettingsFile(qszSettingsFile) {}

template <typename F>
bool QvOSPlatformQt::OnMainThread(F&& f) {
  if (QThread::currentThread() == qApp->thread()) return f();
  bool bResult = false;
  QMetaObject::invokeMethod(qApp, [&] { bResult = f(); }, Qt::BlockingQueuedConnection);
  return bResult;
}

bool QvOSPlatformQt::ShowPanelError(const std::wstring& title, const std::wstring& message) {
  return OnMainThread([&] {
    QMessageBox box(QMessageBox::Warning, ToQString(title), ToQString(message), QMessageBox::Ok, m_pMainWindow);
    box.setTextFormat(Qt::PlainText);  // a "%" or a "<" in the message is shown as it stands
    return box.exec() == QMessageBox::Ok;
  });
}

bool QvOSPlatformQt::ShowPanelYesNo(const std::wstring& title, const std::wstring& message, unsigned nButtons,
                                    bool bNoButton) {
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

bool QvOSPlatformQt::RedrawView() {
  if (!m_pView) return false;
  QMetaObject::invokeMethod(m_pView.data(), [v = m_pView] { if (v) v->update(); }, Qt::QueuedConnection);
  return true;
}

bool QvOSPlatformQt::ShowPanelFileName(const qvFilePanelRequest& request, qvFilePanelAnswer* pAnswer) {
  return OnMainThread([&] {
    // A file dialog has no message line of its own: the message follows the title.
    QString title = ToQString(request.wszTitle);
    if (!request.wszMessage.empty()) title += (title.isEmpty() ? "" : " - ") + ToQString(request.wszMessage);
    QFileDialog dialog(m_pMainWindow, title);
    QStringList filters;
    for (const qvFileFilter eFilter : request.vFilters) filters << NameFilter(eFilter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    if (pAnswer) {
      pAnswer->vwszPaths.clear();
      for (const QString& path : dialog.selectedFiles()) pAnswer->vwszPaths.push_back(ToWide(path));
      pAnswer->ziFilter = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    }
    return true;
  });
}

bool QvOSPlatformQt::PostToMainThread(std::function<void()> fnWork) {
  if (!qApp || !fnWork) return false;
  // Queued on the application object: safe from any thread, run by the main loop in order.
  return QMetaObject::invokeMethod(qApp, [fnWork = std::move(fnWork)] { fnWork(); }, Qt::QueuedConnection);
}

namespace {
// The program's settings: one INI file, whether or not the application object has its names yet.
std::unique_ptr<QSettings> OpenSettings(const QString& qszFile) {
  if (!qszFile.isEmpty()) return std::make_unique<QSettings>(qszFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quirabelle"),
                                     QStringLiteral("Quirabelle"));
}
}  // namespace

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
