#include "QvOSPlatformQt.h"

#include "basics/QvUtf8.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>
#include <QWidget>

#include <utility>

namespace {
QString ToQString(const std::wstring& text) { return QString::fromStdString(QvUtf8::Encode(text)); }
}  // namespace

QvOSPlatformQt::QvOSPlatformQt(QWidget* pMainWindow, QWidget* pView) : m_pMainWindow(pMainWindow), m_pView(pView) {}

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

bool QvOSPlatformQt::PostToMainThread(std::function<void()> fnWork) {
  if (!qApp || !fnWork) return false;
  // Queued on the application object: safe from any thread, run by the main loop in order.
  return QMetaObject::invokeMethod(qApp, [fnWork = std::move(fnWork)] { fnWork(); }, Qt::QueuedConnection);
}
