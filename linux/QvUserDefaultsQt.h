// The user-defaults store on Linux: the program's INI file through QSettings
// ("~/.config/Quirabelle/Quirabelle.ini", under XDG_CONFIG_HOME when that is set), one value per
// key "Group.Key", every value a plain text the core wrote (numbers in the C locale). The same
// file holds the recent documents (QvOSPlatformQt). Main thread only.
#pragma once

#include "basics/QvUserDefaults.h"

#include <QString>

#include <memory>

class QSettings;

class QvUserDefaultsQt final : public QvUserDefaults {
public:
  // The user's settings file unless another INI file is named.
  explicit QvUserDefaultsQt(const QString& qszFile = QString());
  ~QvUserDefaultsQt() override;

  void Set_wszValue(const std::wstring& wszKey, const std::wstring& wszValue) override;
  // QSettings' sync, then its status: a file that could not be written or read is named with why.
  bool Sync(std::wstring* pwszReason) override;
  // The INI file's path.
  std::wstring Get_wszLocation() override;

protected:
  bool Get_wszStored(const std::wstring& wszKey, std::wstring* pwszValue) override;

private:
  std::unique_ptr<QSettings> m_spSettings;
};
