#include "basics/QvOSDependent.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

// Answers every panel with its default button: the platform of tests and tools.
class QvOSPlatformHeadless final : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
};

// The sub-folder texts under the base path, doubled separators as stored; Resources and
// Temporary are resolved elsewhere.
const wchar_t* const s_awszPredefSubFolders[QV_PREDEFDIR_COUNT] = {
    L"bblocks//", L"library//stories//", L"images//",  L"libraries//", L"maps//", L"models//",
    L"movies//",  L"printout//",         L"plugins//", L"pts//",       L"",       L"",
    L"xml//"};

const wchar_t* const s_wszDefaultBasePath = L"//Applications//Quirabelle//";

// A folder text without its trailing separators; the root stays "/".
std::wstring WithoutTrailingSlashes(std::wstring wszFolder) {
  while (wszFolder.size() > 1 && wszFolder.back() == L'/') wszFolder.pop_back();
  return wszFolder;
}

// The resources folder of the source tree this file was built from (the build's own resources
// until a front end installs the packaged folder).
// The build names the folder; __FILE__ would do only while the compiler spells paths in full.
std::wstring SourceTreeResourceFolder() {
#ifdef QV_SOURCE_RESOURCES
  return QvUtf8::Decode(QV_SOURCE_RESOURCES);
#else
  return L"resources";
#endif
}

std::mutex s_kPlatformMutex;
boost::shared_ptr<QvOSPlatform> s_spOSPlatform;

}  // namespace

boost::shared_ptr<QvOSDependent> QvOSDependent::Get_spOSDependent() {
  static boost::shared_ptr<QvOSDependent> s_spOSDependent(new QvOSDependent());
  return s_spOSDependent;
}

void QvOSDependent::Set_spOSPlatform(const boost::shared_ptr<QvOSPlatform>& spPlatform) {
  std::lock_guard<std::mutex> lock(s_kPlatformMutex);
  s_spOSPlatform = spPlatform;
}

boost::shared_ptr<QvOSPlatform> QvOSDependent::Get_spOSPlatform() {
  std::lock_guard<std::mutex> lock(s_kPlatformMutex);
  if (!s_spOSPlatform) s_spOSPlatform.reset(new QvOSPlatformHeadless());
  return s_spOSPlatform;
}

bool QvOSDependent::Get_bOSPanelError(const wchar_t* wszMessage) {
  qvPanelRecord record;
  record.wszTitle = Get_wszProductName();
  record.wszMessage = wszMessage ? wszMessage : L"";
  QvSystemLog::Error(record.wszMessage);
  record.bAnswer = Get_spOSPlatform()->ShowPanelError(record.wszTitle, record.wszMessage);
  Record(record);
  return record.bAnswer;
}

bool QvOSDependent::Get_bOSPanelYesNo(const std::wstring& wszTitle, const std::wstring& wszMessage, unsigned nButtons,
                                      bool bNoButton) {
  qvPanelRecord record;
  record.wszTitle = wszTitle;
  record.wszMessage = wszMessage;
  record.bQuestion = true;
  record.bAnswer = Get_spOSPlatform()->ShowPanelYesNo(wszTitle, wszMessage, nButtons, bNoButton);
  Record(record);
  return record.bAnswer;
}

bool QvOSDependent::OSView_Redraw() { return Get_spOSPlatform()->RedrawView(); }

bool QvOSDependent::OSApp_PostToMainThread(std::function<void()> fnWork) {
  return Get_spOSPlatform()->PostToMainThread(std::move(fnWork));
}

void QvOSDependent::Record(const qvPanelRecord& record) {
  // Only the recent past is worth keeping: a long session must not grow without bound.
  const size_t kMaxRecords = 256;
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  if (m_vPanelLog.size() >= kMaxRecords) m_vPanelLog.erase(m_vPanelLog.begin());
  m_vPanelLog.push_back(record);
}

std::vector<qvPanelRecord> QvOSDependent::Get_vPanelLog() const {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  return m_vPanelLog;
}

void QvOSDependent::ClearPanelLog() {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_vPanelLog.clear();
}

// ---- Predefined folders -------------------------------------------------------------------------

std::wstring QvOSDependent::Get_wszOSCompleteFileName(qvPredefDir eFolder, const wchar_t* wszName) {
  if (eFolder < 0 || eFolder >= QV_PREDEFDIR_COUNT) return {};
  std::wstring wszPath;
  switch (eFolder) {
    case QV_PREDEFDIR_RESOURCES:
      wszPath = Get_wszResourceFolder() + L"/";
      break;
    case QV_PREDEFDIR_TEMPORARY:
      wszPath = Get_wszTemporaryFolder() + L"/";
      break;
    default:
      wszPath = Get_wszBasePath() + s_awszPredefSubFolders[eFolder];
      break;
  }
  if (wszName) wszPath += wszName;
  return wszPath;
}

std::wstring QvOSDependent::Get_wszBasePath() {
  std::lock_guard<std::mutex> lock(m_kFolderMutex);
  return m_wszBasePath.empty() ? std::wstring(s_wszDefaultBasePath) : m_wszBasePath;
}

void QvOSDependent::Set_wszBasePath(const std::wstring& wszBasePath) {
  std::lock_guard<std::mutex> lock(m_kFolderMutex);
  m_wszBasePath = wszBasePath;
}

std::wstring QvOSDependent::Get_wszResourceFolder() {
  {
    std::lock_guard<std::mutex> lock(m_kFolderMutex);
    if (!m_wszResourceFolder.empty()) return m_wszResourceFolder;
  }
  if (const char* szEnv = std::getenv("QUIRABELLE_RESOURCES"))
    if (*szEnv) return WithoutTrailingSlashes(QvUtf8::Decode(szEnv));
  return SourceTreeResourceFolder();
}

void QvOSDependent::Set_wszResourceFolder(const std::wstring& wszFolder) {
  std::lock_guard<std::mutex> lock(m_kFolderMutex);
  m_wszResourceFolder = wszFolder.empty() ? wszFolder : WithoutTrailingSlashes(wszFolder);
}

std::wstring QvOSDependent::Get_wszTemporaryFolder() {
  std::error_code ec;
  const std::filesystem::path fsTemp = std::filesystem::temp_directory_path(ec);
  if (ec || fsTemp.empty()) return L"/tmp";
  return WithoutTrailingSlashes(QvUtf8::Decode(fsTemp.native()));
}
