// The OS adaptor's desktop services: mail and web links, opening a file in another program, system
// sounds, the system's version and the update check. URLs are built here and handed whole to the platform, which opens them itself: no text
// from a document ever reaches a shell.
#include "basics/QvOSDependent.h"

#include <algorithm>
#include <cwctype>

#include "basics/QvUserDefaults.h"
#include "basics/QvUtf8.h"

namespace {

bool Get_bUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Percent-escaped UTF-8; the characters of bKeep stay as they are.
std::wstring Escaped(const std::wstring& wszText, bool (*bKeep)(unsigned char)) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring wszOut;
  for (const char ch : QvUtf8::Encode(wszText)) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (bKeep(c)) {
      wszOut += static_cast<wchar_t>(c);
    } else {
      wszOut += L'%';
      wszOut += kHex[c >> 4];
      wszOut += kHex[c & 15];
    }
  }
  return wszOut;
}

// A line break in a mail body is CRLF whatever the text used.
std::wstring CrLf(const std::wstring& wszText) {
  std::wstring wszOut;
  for (std::size_t zi = 0; zi < wszText.size(); ++zi) {
    const wchar_t c = wszText[zi];
    if (c == L'\r' && zi + 1 < wszText.size() && wszText[zi + 1] == L'\n') continue;
    if (c == L'\r' || c == L'\n')
      wszOut += L"\r\n";
    else
      wszOut += c;
  }
  return wszOut;
}

bool Get_bAddressChar(unsigned char c) { return Get_bUnreserved(c) || c == '@'; }

std::wstring Lowered(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return wsz;
}

}  // namespace

std::wstring QvOSDependent::Get_wszMailtoUrl(const std::wstring& wszSubject, const std::wstring& wszBody,
                                             const std::wstring& wszRecipient) {
  return L"mailto:" + Escaped(wszRecipient, &Get_bAddressChar) + L"?subject=" + Escaped(CrLf(wszSubject), &Get_bUnreserved) +
         L"&body=" + Escaped(CrLf(wszBody), &Get_bUnreserved);
}

bool QvOSDependent::OSWeb_SendMail(const std::wstring& wszSubject, const std::wstring& wszBody,
                                   const std::wstring& wszRecipient) {
  const std::wstring wszUrl = Get_wszMailtoUrl(wszSubject, wszBody, wszRecipient);
  Record_Desktop(L"url " + wszUrl);
  return Get_spOSPlatform()->OpenUrl(wszUrl);
}

bool QvOSDependent::OSWeb_OpenWebPage(const std::wstring& wszUrl) {
  const std::wstring wszLower = Lowered(wszUrl);
  const bool bWeb = (wszLower.rfind(L"http://", 0) == 0 && wszUrl.size() > 7) ||
                    (wszLower.rfind(L"https://", 0) == 0 && wszUrl.size() > 8);
  // Control characters and spaces never belong in a link; a browser given one may read another.
  bool bClean = true;
  for (const wchar_t c : wszUrl) bClean = bClean && c > L' ' && c != 0x7F;
  if (!bWeb || !bClean) {
    Record_Desktop(L"refused " + wszUrl);
    // A lesson's link the teacher clicked: say why nothing opens.
    Get_bOSPanelAlert(L"Invalid URL", L"\"" + wszUrl + L"\" was not opened: only web links (http or https) are opened.");
    return false;
  }
  Record_Desktop(L"url " + wszUrl);
  return Get_spOSPlatform()->OpenUrl(wszUrl);
}

bool QvOSDependent::OSApp_OpenExternalFile(const std::wstring& wszPath, const std::wstring& wszApplication) {
  Record_Desktop(L"file " + wszPath + L" (" + wszApplication + L")");
  return Get_spOSPlatform()->OpenFile(wszPath);
}

float QvOSDependent::Get_fOSVersionOf(const std::wstring& wszText) {
  // "major[.minor[...]]": digits only, anything else ends the number.
  const auto Number = [&wszText](std::size_t& zi) {
    long n = 0;
    bool bDigits = false;
    for (; zi < wszText.size() && wszText[zi] >= L'0' && wszText[zi] <= L'9' && n < 100000; ++zi) {
      n = n * 10 + (wszText[zi] - L'0');
      bDigits = true;
    }
    return bDigits ? n : -1L;
  };
  std::size_t zi = 0;
  const long nMajor = Number(zi);
  if (nMajor < 0) return 0.0f;
  long nMinor = 0;
  if (zi < wszText.size() && wszText[zi] == L'.') {
    ++zi;
    nMinor = std::max(0L, Number(zi));
  }
  return static_cast<float>(nMajor) + static_cast<float>(nMinor) * 0.1f;
}

float QvOSDependent::OSApp_Get_fOSVersion() {
  if (m_fOSVersion == 0.0f) m_fOSVersion = Get_fOSVersionOf(Get_spOSPlatform()->OSVersionText());
  return m_fOSVersion;
}

bool QvOSDependent::OSApp_CheckForAppUpdate() {
  const auto On = [](const wchar_t* wszKey) {
    std::wstring wszValue;
    return QvUserDefaults::Get_spUserDefaults()->Get_wszValue(wszKey, &wszValue) && wszValue == L"true";
  };
  if (!On(L"AutomaticallyUpdate") && !On(L"CheckAtStartup")) return false;
  // No updater here: the desktop's package manager brings new versions.
  return false;
}

bool QvOSDependent::OSTask(int /*eTask*/, const std::wstring& /*wszText*/, std::wstring& /*wszResult*/) { return true; }

void QvOSDependent::OSApp_PlaySystemSound(const std::wstring& wszName) {
  Record_Desktop(L"sound " + wszName);
  Get_spOSPlatform()->Beep();
}

void QvOSDependent::OSApp_SetAppIconBadge(const std::wstring& wszText, bool bShow) {
  // Said only when the badge changes: an export asks on every frame.
  const std::wstring wszNew = bShow ? wszText : std::wstring();
  if (wszNew == m_wszAppIconBadge) return;
  m_wszAppIconBadge = wszNew;
  Record_Desktop(bShow ? L"badge \"" + wszText + L"\"" : std::wstring(L"badge cleared"));
  Get_spOSPlatform()->ShowAppIconBadge(wszText, bShow);
}

std::vector<std::wstring> QvOSDependent::Get_vDesktopLog() const {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  return m_vwszDesktopLog;
}

void QvOSDependent::Record_Desktop(const std::wstring& wszRequest) {
  const std::size_t kMaxRecords = 256;
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  if (m_vwszDesktopLog.size() >= kMaxRecords) m_vwszDesktopLog.erase(m_vwszDesktopLog.begin());
  m_vwszDesktopLog.push_back(wszRequest);
}

void QvOSPlatform::AppVersionStrings(std::wstring* pwszName, std::wstring* pwszVersion, std::wstring* pwszInfo) {
  if (pwszName) *pwszName = QvOSDependent::Get_wszProductName();
  if (pwszVersion) *pwszVersion = QvUtf8::Decode(QV_SHORT_VERSION);
  if (pwszInfo) *pwszInfo = std::wstring(QvOSDependent::Get_wszProductName()) + L" " + QvUtf8::Decode(QV_SHORT_VERSION);
}

void QvOSDependent::OSApp_Get_wszAppVersionString(std::wstring& wszName, std::wstring& wszVersion, std::wstring& wszInfo) {
  Get_spOSPlatform()->AppVersionStrings(&wszName, &wszVersion, &wszInfo);
}
