// The OS adaptor's platform on Linux: Qt message boxes for alerts, Qt file dialogs for the open and
// save panels, the main view for redraws, the application's event loop for work handed to the main
// thread, the user's settings for the recent documents.
#pragma once

#include "basics/QvOSDependent.h"

#include <QPointer>
#include <QString>

class QWidget;

class QvOSPlatformQt final : public QvOSPlatform {
public:
  // The settings file is the user's ("~/.config/Quirabelle/Quirabelle.ini") unless another INI file
  // is named.
  explicit QvOSPlatformQt(QWidget* pMainWindow, QWidget* pView, const QString& qszSettingsFile = QString());
  bool ShowPanelError(const std::wstring& title, const std::wstring& message) override;
  bool ShowPanelYesNo(const std::wstring& title, const std::wstring& message, unsigned nButtons,
                      bool bNoButton) override;
  bool RedrawView() override;
  // QFileDialog, modal on the main window; a save dialog lists each format as its extension in
  // capitals and its description.
  bool ShowPanelFileName(const qvFilePanelRequest& request, qvFilePanelAnswer* pAnswer) override;
  bool PostToMainThread(std::function<void()> fnWork) override;
  // The recent documents under the key "Recent.Documents" of the settings, a list of paths.
  std::vector<std::wstring> LoadRecentPathNames() override;
  void StoreRecentPathNames(const std::vector<std::wstring>& vwszPaths) override;

private:
  // Alerts belong to the main thread: a call from another thread waits for the answer there.
  template <typename F>
  bool OnMainThread(F&& f);

  QPointer<QWidget> m_pMainWindow;
  QPointer<QWidget> m_pView;
  QString m_qszSettingsFile;
};
