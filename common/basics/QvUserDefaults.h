// The user-defaults store the preferences persist in: one text value per key ("General.Template"),
// with defaults registered for the keys it holds no value for yet. The front end installs the
// user's own store (an INI file through QSettings, linux/QvUserDefaultsQt); the default keeps its
// values for the life of the process only, so that tests and tools never touch the user's
// settings. Implemented in QvUserDefaults.cpp. Main thread only.
#pragma once

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

class QvUserDefaults {
public:
  virtual ~QvUserDefaults() = default;

  // Each key named takes that default, replacing the one registered before; defaults are never
  // written, only read back while the store holds no value of its own.
  void RegisterDefaults(const std::map<std::wstring, std::wstring>& mapDefaults);
  // The stored value, else the registered default; false, nothing written, when neither exists.
  bool Get_wszValue(const std::wstring& wszKey, std::wstring* pwszValue);
  virtual void Set_wszValue(const std::wstring& wszKey, const std::wstring& wszValue) = 0;
  // Writes what was set to lasting storage and answers whether the store is sound: false, with
  // the reason, when it could not be read or written (a folder nobody may write, a damaged file).
  virtual bool Sync(std::wstring* pwszReason) = 0;
  // Where the values are kept, for messages ("the process" for the default store).
  virtual std::wstring Get_wszLocation() = 0;

  // The installed store; never empty.
  static boost::shared_ptr<QvUserDefaults> Get_spUserDefaults();
  // An empty pointer installs a new, empty store of the process.
  static void Set_spUserDefaults(const boost::shared_ptr<QvUserDefaults>& spStore);

protected:
  // The value the store holds itself; false without one.
  virtual bool Get_wszStored(const std::wstring& wszKey, std::wstring* pwszValue) = 0;

private:
  std::map<std::wstring, std::wstring> m_mapDefaults;
};

// The store of the process: values in memory, gone when the process ends.
class QvUserDefaultsMemory final : public QvUserDefaults {
public:
  void Set_wszValue(const std::wstring& wszKey, const std::wstring& wszValue) override { m_mapValues[wszKey] = wszValue; }
  bool Sync(std::wstring*) override { return true; }
  std::wstring Get_wszLocation() override { return L"the process"; }
  // What was set, by key: the values a test reads back.
  const std::map<std::wstring, std::wstring>& Get_mapValues() const { return m_mapValues; }

protected:
  bool Get_wszStored(const std::wstring& wszKey, std::wstring* pwszValue) override;

private:
  std::map<std::wstring, std::wstring> m_mapValues;
};
