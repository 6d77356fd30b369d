// The preferences' store in the program's QSettings INI file.
#include "QvUserDefaultsQt.h"

#include "QvWString.h"

#include <QSettings>

QvUserDefaultsQt::QvUserDefaultsQt(const QString& qszFile)
    : m_spSettings(qszFile.isEmpty() ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                                   QStringLiteral("Quirabelle"),
                                                                   QStringLiteral("Quirabelle"))
                                     : std::make_unique<QSettings>(qszFile, QSettings::IniFormat)) {}

// Defined here, where QSettings is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
QvUserDefaultsQt::~QvUserDefaultsQt() = default;

// Changes QSettings' copy in memory; the file is certain to be tried only at Sync, though Qt may
// write it earlier from the event loop.
void QvUserDefaultsQt::Set_wszValue(const std::wstring& wszKey, const std::wstring& wszValue) {
  m_spSettings->setValue(QvWString::ToQString(wszKey), QvWString::ToQString(wszValue));
}

// False for a missing key or a value that is no string, with *pwszValue untouched.
bool QvUserDefaultsQt::Get_wszStored(const std::wstring& wszKey, std::wstring* pwszValue) {
  const QVariant value = m_spSettings->value(QvWString::ToQString(wszKey));
  // A value QSettings reads as a list (a hand-edited line with commas) is no text of ours.
  if (!value.isValid() || value.typeId() != QMetaType::QString) return false;
  *pwszValue = QvWString::ToWide(value.toString());
  return true;
}

// Writes pending changes and takes in those other programs made to the file. The reason is set
// only on failure.
bool QvUserDefaultsQt::Sync(std::wstring* pwszReason) {
  m_spSettings->sync();
  switch (m_spSettings->status()) {
    case QSettings::NoError: return true;
    case QSettings::AccessError:
      if (pwszReason) *pwszReason = L"the file cannot be written or read";
      return false;
    case QSettings::FormatError:
      if (pwszReason) *pwszReason = L"the file is no settings file";
      return false;
  }
  // Reached only by a status outside the three above, which counts as failure without a reason.
  return false;
}

std::wstring QvUserDefaultsQt::Get_wszLocation() { return QvWString::ToWide(m_spSettings->fileName()); }
