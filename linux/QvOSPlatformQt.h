// The OS adaptor's platform on Linux: Qt message boxes for alerts, the main view for redraws, the
// application's event loop for work handed to the main thread.
#pragma once

#include "basics/QvOSDependent.h"

#include <QPointer>

class QWidget;

class QvOSPlatformQt final : public QvOSPlatform {
public:
  explicit QvOSPlatformQt(QWidget* pMainWindow, QWidget* pView);
  bool ShowPanelError(const std::wstring& title, const std::wstring& message) override;
  bool ShowPanelYesNo(const std::wstring& title, const std::wstring& message, unsigned nButtons,
                      bool bNoButton) override;
  bool RedrawView() override;
  bool PostToMainThread(std::function<void()> fnWork) override;

private:
  // Alerts belong to the main thread: a call from another thread waits for the answer there.
  template <typename F>
  bool OnMainThread(F&& f);

  QPointer<QWidget> m_pMainWindow;
  QPointer<QWidget> m_pView;
};
