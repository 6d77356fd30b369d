// The OS adaptor: alerts and questions, recent documents, predefined folders and file panels, each
// handed to the installed platform or answered in-process when none is installed.
//
// Sections:
// ---- Alerts and the panel log ----
// ---- View services ----
// ---- Recent documents ----
// ---- Predefined folders ----
// ---- File panels ----
// ---- Clipboard ----
// ---- Sheets ----
// ---- Progress sheet ----
// ---- Floating text field ----
#include "basics/QvOSDependent.h"

#include <algorithm>
#include <deque>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "basics/QvExeLocation.h"
#include "basics/QvReadableFile.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answers every panel with its default button: the platform of tests and tools.
class QvOSPlatformHeadless final : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override {
    return QvOSDependent::Get_spOSDependent()->Pop_QuestionAnswer();
  }
  qvSaveChanges ShowPanelSaveChanges(const std::wstring& title, const std::wstring& message) override {
    qvSaveChanges eAnswer = QV_SAVECHANGES_SAVE;
    if (QvOSDependent::Get_spOSDependent()->Pop_SaveChangesAnswer(&eAnswer)) return eAnswer;
    return QvOSPlatform::ShowPanelSaveChanges(title, message);
  }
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

// The resources folder: QUIRABELLE_RESOURCES when set, the installed one beside the program
// (<prefix>/share/quirabelle), else the build's, the tree's resources copied beside the skin atlases
// the build draws. The build names both; __FILE__ would do only while the compiler spells paths in full.
std::wstring ShippedResourceFolder() {
  return QvUtf8::Decode(QvFindShipped("QUIRABELLE_RESOURCES", QV_INSTALLED_RESOURCES, QV_SOURCE_RESOURCES));
}

std::mutex s_kPlatformMutex;
boost::shared_ptr<QvOSPlatform> s_spOSPlatform;

}  // namespace

// ---- Alerts and the panel log -------------------------------------------------------------------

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
  ++m_nErrorsShown;
  record.bAnswer = Get_spOSPlatform()->ShowPanelError(record.wszTitle, record.wszMessage);
  Record(record);
  return record.bAnswer;
}

bool QvOSDependent::Get_bOSPanelAlert(const std::wstring& wszTitle, const std::wstring& wszMessage) {
  qvPanelRecord record;
  record.wszTitle = wszTitle;
  record.wszMessage = wszMessage;
  QvSystemLog::Error(wszTitle + L": " + wszMessage);
  ++m_nErrorsShown;
  record.bAnswer = Get_spOSPlatform()->ShowPanelError(wszTitle, wszMessage);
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

qvSaveChanges QvOSDependent::Get_eOSPanelSaveChanges(const std::wstring& wszTitle, const std::wstring& wszMessage) {
  qvPanelRecord record;
  record.wszTitle = wszTitle;
  record.wszMessage = wszMessage;
  record.bQuestion = true;
  const qvSaveChanges eAnswer = Get_spOSPlatform()->ShowPanelSaveChanges(wszTitle, wszMessage);
  record.bAnswer = eAnswer == QV_SAVECHANGES_SAVE;
  Record(record);
  return eAnswer;
}

bool QvOSDependent::OSView_Redraw() { return Get_spOSPlatform()->RedrawView(); }

void QvOSDependent::OSApp_Set_wszAppTitle(const std::wstring& wszTitle, bool bModified) {
  m_wszAppTitle = wszTitle;
  m_bAppTitleModified = bModified;
  Get_spOSPlatform()->SetAppTitle(wszTitle, bModified);
}

void QvOSDependent::OSView_ShowStatus(const std::wstring& wszMessage) {
  QvSystemLog::Warning(wszMessage);
  Get_spOSPlatform()->ShowStatus(wszMessage);
}

// ---- View services ------------------------------------------------------------------------------

namespace {
std::atomic<int> s_eActivePopupMenu{0};
std::atomic<bool> s_bMainWindowActive{true};
std::atomic<int> s_eAlphanumericTarget{0};
std::atomic<int> s_eRecordingSource{0};
std::atomic<bool> s_bAutoAdvance{false};
std::atomic<bool> s_abGUIKeyDown[5] = {{false}, {false}, {false}, {false}, {false}};
}  // namespace

void QvOSDependent::OSView_Set_bGUIKeyDown(unsigned ziKey, bool bDown) {
  if (ziKey <= QV_GUIKEY_RIGHTBUTTON) s_abGUIKeyDown[ziKey].store(bDown);
}

bool QvOSDependent::OSView_Get_bGUIKeyDown(unsigned ziKey) { return ziKey <= QV_GUIKEY_RIGHTBUTTON && s_abGUIKeyDown[ziKey].load(); }

void QvOSDependent::OSView_PopMenu(qvPopupMenu eMenu, float x, float y, float fSize, bool bRecordOnly) {
  s_eActivePopupMenu.store(static_cast<int>(eMenu));
  if (bRecordOnly) return;
  Get_spOSViewHost()->PopUpArbitraryMenu(static_cast<int>(eMenu), true, x, y, fSize, fSize);
}

qvPopupMenu QvOSDependent::OSView_Get_eActivePopupMenu() { return static_cast<qvPopupMenu>(s_eActivePopupMenu.load()); }

bool QvOSDependent::OSView_Set_bMainWindowActive(bool bActive) { return s_bMainWindowActive.exchange(bActive) != bActive; }

bool QvOSDependent::OSView_Get_bMainWindowActive() { return s_bMainWindowActive.load(); }

qvAlphanumericTarget QvOSDependent::Get_eAlphanumericTarget() {
  return static_cast<qvAlphanumericTarget>(s_eAlphanumericTarget.load());
}

void QvOSDependent::Set_eAlphanumericTarget(qvAlphanumericTarget eTarget) {
  s_eAlphanumericTarget.store(static_cast<int>(eTarget));
}

qvRecordingSource QvOSDependent::Get_eRecordingSource() { return static_cast<qvRecordingSource>(s_eRecordingSource.load()); }

void QvOSDependent::Set_eRecordingSource(qvRecordingSource eSource) { s_eRecordingSource.store(static_cast<int>(eSource)); }

bool QvOSDependent::Get_bAutoAdvance() { return s_bAutoAdvance.load(); }

void QvOSDependent::Set_bAutoAdvance(bool bAutoAdvance) { s_bAutoAdvance.store(bAutoAdvance); }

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
  m_vwszProgressLog.clear();
  m_vwszDesktopLog.clear();
  m_wszAppIconBadge.clear();
  m_vbQuestionAnswers.clear();
  m_veSaveChangesAnswers.clear();
  m_vSheetLog.clear();
  m_vSheetAnswers.clear();
  m_vPopupMenuLog.clear();
  m_vPopupMenuAnswers.clear();
}

void QvOSDependent::Push_QuestionAnswer(bool bFirstButton) {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_vbQuestionAnswers.push_back(bFirstButton);
}

bool QvOSDependent::Pop_QuestionAnswer() {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  if (m_vbQuestionAnswers.empty()) return true;
  const bool bAnswer = m_vbQuestionAnswers.front();
  m_vbQuestionAnswers.erase(m_vbQuestionAnswers.begin());
  return bAnswer;
}

void QvOSDependent::Push_SaveChangesAnswer(qvSaveChanges eAnswer) {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_veSaveChangesAnswers.push_back(eAnswer);
}

bool QvOSDependent::Pop_SaveChangesAnswer(qvSaveChanges* peAnswer) {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  if (m_veSaveChangesAnswers.empty()) return false;
  *peAnswer = m_veSaveChangesAnswers.front();
  m_veSaveChangesAnswers.erase(m_veSaveChangesAnswers.begin());
  return true;
}

// ---- Recent documents ---------------------------------------------------------------------------

void QvOSDependent::OSApp_SaveRecentPathName(const std::wstring& wszPath) {
  if (wszPath.empty()) return;
  const boost::shared_ptr<QvOSPlatform> spPlatform = Get_spOSPlatform();
  std::vector<std::wstring> vwszPaths = spPlatform->LoadRecentPathNames();
  vwszPaths.erase(std::remove(vwszPaths.begin(), vwszPaths.end(), wszPath), vwszPaths.end());
  vwszPaths.insert(vwszPaths.begin(), wszPath);
  if (vwszPaths.size() > m_nMaxRecentPathNames) vwszPaths.resize(m_nMaxRecentPathNames);
  spPlatform->StoreRecentPathNames(vwszPaths);
}

std::vector<std::wstring> QvOSDependent::OSApp_Get_vwszRecentPathNames() {
  std::vector<std::wstring> vwszPaths = Get_spOSPlatform()->LoadRecentPathNames();
  // Whatever another program left in the settings, the menu shows each path once, newest first.
  std::vector<std::wstring> vwszKept;
  for (const std::wstring& wszPath : vwszPaths)
    if (!wszPath.empty() && std::find(vwszKept.begin(), vwszKept.end(), wszPath) == vwszKept.end() &&
        vwszKept.size() < m_nMaxRecentPathNames)
      vwszKept.push_back(wszPath);
  return vwszKept;
}

void QvOSDependent::OSApp_ClearRecentPathNames() { Get_spOSPlatform()->StoreRecentPathNames({}); }

// ---- Predefined folders -------------------------------------------------------------------------

namespace {

// The resources opened so far, each once: tested on its open descriptor (a regular file, at most
// kMaxResourceBytes) and held for the process's life. A reader is given a path that leads to that
// very descriptor ("/proc/<id>/fd/N", through a link under the resource's own name in a folder of
// this process's, as readers tell a format by the name's extension), so that what it reads is what
// was tested: a pipe or a link to /dev/zero swapped in at the resource's place afterwards is never
// opened. Asked again, a resource is looked at anew: a regular file put at its place (written anew)
// is opened and tested in its turn, a pipe or a device refused, a resource gone missing; a link
// given before still leads to the file it was given for, whose descriptor stays open.
// The link names this process by its id, so that a program it runs reads the same file. Never
// destroyed: a reader on another thread may still ask at the exit.
struct qvHeld {
  std::wstring wszGiven;
  dev_t nDevice = 0;
  ino_t nInode = 0;
};
struct qvHeldResources {
  std::mutex mutex;
  std::map<std::wstring, qvHeld> mapGiven;
  std::set<std::wstring> setTold;
  std::filesystem::path fsLinks;
  unsigned nHeld = 0;
};
qvHeldResources& HeldResources() {
  static qvHeldResources* const s_pHeld = new qvHeldResources();
  return *s_pHeld;
}

constexpr const char* kszLinksPrefix = "qv-resources-";
pid_t s_nLinksOwner = 0;

// Only by the process that made the folder: a child forked after it ends without taking it away.
void Remove_ResourceLinks() {
  std::error_code ec;
  if (!HeldResources().fsLinks.empty() && ::getpid() == s_nLinksOwner)
    std::filesystem::remove_all(HeldResources().fsLinks, ec);
}

// The folders of links that processes of this user left when they ended without their exit (killed,
// or a child that skipped it): "qv-resources-<id>-XXXXXX" whose process is gone.
void Remove_LeftResourceLinks(const std::filesystem::path& fsTemporary) {
  std::error_code ec;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(fsTemporary, ec)) {
    const std::string szName = entry.path().filename().string();
    if (szName.rfind(kszLinksPrefix, 0) != 0) continue;
    const std::string szRest = szName.substr(std::strlen(kszLinksPrefix));
    const std::size_t nDash = szRest.find('-');
    if (nDash == 0 || nDash == std::string::npos || szRest.size() != nDash + 7 ||
        szRest.find_first_not_of("0123456789") != nDash)
      continue;
    struct stat st {};
    const long nProcess = std::strtol(szRest.c_str(), nullptr, 10);
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    if (::kill(static_cast<pid_t>(nProcess), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

// This process's folder of links, made on the first resource held (mode 0700: no other user's
// process may change a link in it); empty when none can be made.
const std::filesystem::path& ResourceLinks(qvHeldResources& held) {
  if (!held.fsLinks.empty()) return held.fsLinks;
  // The user's runtime folder when the session has one (never another user's, emptied at logout),
  // else the temporary folder.
  const char* szRuntime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  const std::filesystem::path fsTemporary =
      szRuntime && *szRuntime == '/' && std::filesystem::is_directory(szRuntime, ec)
          ? std::filesystem::path(szRuntime)
          : std::filesystem::path(QvUtf8::EncodeName(QvOSDependent::Get_wszTemporaryFolder()));
  Remove_LeftResourceLinks(fsTemporary);
  std::string szTemplate = (fsTemporary / (kszLinksPrefix + std::to_string(::getpid()) + "-XXXXXX")).native();
  if (::mkdtemp(szTemplate.data()) == nullptr) return held.fsLinks;
  held.fsLinks = szTemplate;
  s_nLinksOwner = ::getpid();
  std::atexit(Remove_ResourceLinks);
  return held.fsLinks;
}

// The path a reader is given for a resource: the held descriptor's link; the path itself for a
// folder or a resource not there (a missing one is the reader's to say); empty for one whose read
// would not end, or larger than any the program ships, said once in the log.
std::wstring Get_wszHeldResource(const std::wstring& wszPath, const std::wstring& wszName) {
  qvHeldResources& held = HeldResources();
  const std::lock_guard<std::mutex> lock(held.mutex);
  const std::filesystem::path fsPath(QvUtf8::EncodeName(wszPath));
  // Asked again: the same file keeps its link; a resource gone is missing; anything else at its
  // place is tested as the first was.
  if (const auto it = held.mapGiven.find(wszPath); it != held.mapGiven.end()) {
    struct stat st {};
    const bool bThere = ::stat(fsPath.c_str(), &st) == 0;
    if (!bThere && errno == ENOENT) {
      held.mapGiven.erase(it);
      return wszPath;
    }
    if (bThere && S_ISREG(st.st_mode) && st.st_dev == it->second.nDevice && st.st_ino == it->second.nInode)
      return it->second.wszGiven;
  }
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(fsPath, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return wszPath;
  QvReadableFile file(fsPath);
  std::wstring wszWhy = file.Get_bOpen() ? std::wstring() : file.Get_wszWhy();
  if (file.Get_bOpen() && file.Get_nSize() > QvOSDependent::kMaxResourceBytes)
    wszWhy = L"it is larger than " + std::to_wstring(QvOSDependent::kMaxResourceBytes >> 20) + L" MB";
  if (!wszWhy.empty()) {
    if (held.setTold.insert(wszPath).second) QvSystemLog::Error(L"The resource " + wszPath + L" is not read: " + wszWhy);
    return {};
  }
  const std::filesystem::path& fsLinks = ResourceLinks(held);
  const std::filesystem::path fsLink = fsLinks / std::to_string(held.nHeld) / QvUtf8::EncodeName(wszName);
  const std::string szTarget = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(file.Get_iDescriptor());
  struct stat st {};
  if (::fstat(file.Get_iDescriptor(), &st) != 0) return wszPath;
  // Without a folder of links or /proc, the path as tested: no worse than before.
  if (fsLinks.empty() || ::access(szTarget.c_str(), R_OK) != 0) return wszPath;
  std::filesystem::create_directories(fsLink.parent_path(), ec);
  if (ec || ::symlink(szTarget.c_str(), fsLink.c_str()) != 0) return wszPath;
  file.Release();
  ++held.nHeld;
  held.mapGiven[wszPath] = qvHeld{QvUtf8::Decode(fsLink.native()), st.st_dev, st.st_ino};
  return held.mapGiven[wszPath].wszGiven;
}

}  // namespace

std::wstring QvOSDependent::Get_wszOSCompleteFileName(qvPredefDir eFolder, const wchar_t* wszName) {
  if (eFolder < 0 || eFolder >= QV_PREDEFDIR_COUNT) return {};
  std::wstring wszPath;
  switch (eFolder) {
    case QV_PREDEFDIR_RESOURCES:
      wszPath = Get_wszResourceFolder() + L"/";
      if (wszName && *wszName) return Get_wszHeldResource(wszPath + wszName, wszName);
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
  {
    std::lock_guard<std::mutex> lock(m_kFolderMutex);
    if (!m_wszBasePath.empty()) return m_wszBasePath;
  }
  return QvUtf8::Decode(*br_find_exe_dir(QvUtf8::Encode(s_wszDefaultBasePath).c_str()));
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
  return WithoutTrailingSlashes(ShippedResourceFolder());
}

void QvOSDependent::Set_wszResourceFolder(const std::wstring& wszFolder) {
  std::lock_guard<std::mutex> lock(m_kFolderMutex);
  m_wszResourceFolder = wszFolder.empty() ? wszFolder : WithoutTrailingSlashes(wszFolder);
}

std::wstring QvOSDependent::Get_wszOSAppleApplicationSupportFolder() {
  std::string szData;
  if (const char* szXdg = std::getenv("XDG_DATA_HOME"); szXdg && *szXdg == '/') {
    szData = szXdg;
  } else {
    const char* szHome = std::getenv("HOME");
    szData = br_build_path(szHome && *szHome ? szHome : "/", ".local/share");
  }
  return QvUtf8::Decode(br_build_path(szData, program_invocation_short_name));
}

std::wstring QvOSDependent::Get_wszTemporaryFolder() {
  std::error_code ec;
  const std::filesystem::path fsTemp = std::filesystem::temp_directory_path(ec);
  if (ec || fsTemp.empty()) return L"/tmp";
  return WithoutTrailingSlashes(QvUtf8::Decode(fsTemp.native()));
}

// ---- File panels --------------------------------------------------------------------------------

namespace {

std::wstring LowerAscii(std::wstring wsz) {
  for (wchar_t& c : wsz)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wsz;
}

// A saved file carries the extension of the format chosen: a different one (any case) is
// replaced, a missing one appended.
std::wstring WithFormatExtension(const std::wstring& wszPath, qvFileFilter eFilter) {
  if (eFilter <= QV_FILEFILTER_ANY || eFilter >= QV_FILEFILTER_COUNT) return wszPath;
  const std::wstring wszWanted = std::wstring(QvFileFilters::Get_wszExtension(eFilter));
  const std::size_t ziSlash = wszPath.find_last_of(L'/');
  const std::size_t ziName = ziSlash == std::wstring::npos ? 0 : ziSlash + 1;
  const std::size_t ziDot = wszPath.find_last_of(L'.');
  const bool bHasExt = ziDot != std::wstring::npos && ziDot > ziName;
  const std::wstring wszHave = bHasExt ? wszPath.substr(ziDot) : std::wstring();
  if (LowerAscii(wszHave) == LowerAscii(wszWanted)) return wszPath;
  return (bHasExt ? wszPath.substr(0, ziDot) : wszPath) + wszWanted;
}

// The name a save panel proposes: the file name alone, with the extension of the format the panel
// starts on unless it already has one of the panel's formats ("Slide01.xli" exported as MIDI is
// proposed as "Slide01.mid"), as the platform's own panels show it.
std::wstring ProposedName(const std::wstring& wszName, const std::vector<qvFileFilter>& vFilters) {
  const std::size_t ziSlash = wszName.find_last_of(L'/');
  const std::wstring wszFile = ziSlash == std::wstring::npos ? wszName : wszName.substr(ziSlash + 1);
  if (wszFile.empty() || vFilters.empty()) return wszFile;
  for (const qvFileFilter eFilter : vFilters)
    if (eFilter != QV_FILEFILTER_ANY && WithFormatExtension(wszFile, eFilter) == wszFile) return wszFile;
  return WithFormatExtension(wszFile, vFilters.front());
}

// Asks before a save replaces a file the panel did not ask about; true when nothing is there.
bool ConfirmReplace(const std::wstring& wszPath) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(QvUtf8::EncodeName(wszPath)), ec)) return true;
  const std::size_t ziSlash = wszPath.find_last_of(L'/');
  const std::wstring wszName = ziSlash == std::wstring::npos ? wszPath : wszPath.substr(ziSlash + 1);
  return QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(
      L"Replace", L"\"" + wszName + L"\" already exists. Do you want to replace it?", 2, false);
}

}  // namespace

std::wstring QvOSDependent::Get_wszOSPanelFilterText(qvFileFilter eFilter) {
  if (eFilter < 0 || eFilter >= QV_FILEFILTER_COUNT) return {};
  const std::wstring wszExt = Get_wszOSExtString(eFilter);
  std::wstring wszUpper = wszExt;
  for (wchar_t& c : wszUpper)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  const std::wstring wszPattern = eFilter == QV_FILEFILTER_ANY ? L"*" : L"*." + wszExt;
  return wszUpper + L" " + Get_wszOSExtDetailString(eFilter) + L" (" + wszPattern + L")";
}

std::wstring QvOSDependent::Get_wszOSPanelSavePath(const std::wstring& wszTyped, qvFileFilter eFormat) {
  return WithFormatExtension(wszTyped, eFormat);
}

bool QvOSPlatform::ShowPanelFileName(const qvFilePanelRequest&, qvFilePanelAnswer* pAnswer) {
  return QvOSDependent::Get_spOSDependent()->Pop_FilePanelAnswer(pAnswer);
}

bool QvOSDependent::Get_wszOSPanelFileName(bool bOpenPanel, const wchar_t*, const std::vector<qvFileFilter>* pvFilters,
                                           std::wstring* pwszPath, bool bChooseFolders, const wchar_t* wszTitle,
                                           const wchar_t* wszMessage, const wchar_t* wszProposedName, bool bSheet,
                                           std::vector<std::wstring>* pvwszPaths, const wchar_t* wszFolder) {
  qvFilePanelRequest request;
  request.bOpen = bOpenPanel;
  if (pvFilters)
    for (const qvFileFilter eFilter : *pvFilters)
      if (eFilter >= 0 && eFilter < QV_FILEFILTER_COUNT) request.vFilters.push_back(eFilter);
  request.bChooseFolders = bOpenPanel && bChooseFolders;
  request.bMultiple = bOpenPanel && pvwszPaths != nullptr;
  if (wszTitle) request.wszTitle = wszTitle;
  if (wszMessage) request.wszMessage = wszMessage;
  if (wszProposedName && !bOpenPanel) request.wszProposedName = ProposedName(wszProposedName, request.vFilters);
  if (wszFolder) request.wszFolder = wszFolder;
  {
    std::lock_guard<std::mutex> lock(m_kFilePanelMutex);
    const size_t kMaxRecords = 256;
    if (m_vFilePanelLog.size() >= kMaxRecords) m_vFilePanelLog.erase(m_vFilePanelLog.begin());
    m_vFilePanelLog.push_back(request);
  }
  if (bSheet) {
    QvSystemLog::Warning(L"A file panel was asked for as a sheet; only modal panels are offered.");
    return false;
  }
  if (!bOpenPanel && !pwszPath) return false;
  qvFilePanelAnswer answer;
  if (!Get_spOSPlatform()->ShowPanelFileName(request, &answer) || answer.vwszPaths.empty()) return false;
  if (!bOpenPanel) {
    qvFileFilter eFormat = QV_FILEFILTER_ANY;
    if (answer.ziFilter >= 0 && static_cast<size_t>(answer.ziFilter) < request.vFilters.size())
      eFormat = request.vFilters[answer.ziFilter];
    const std::wstring wszTyped = answer.vwszPaths.front();
    const std::wstring wszSaved = WithFormatExtension(wszTyped, eFormat);
    // The panel asked about replacing the name as typed; a name the format changed was never asked about.
    if (wszSaved != wszTyped && !ConfirmReplace(wszSaved)) return false;
    *pwszPath = wszSaved;
    return true;
  }
  if (pwszPath) {
    *pwszPath = answer.vwszPaths.front();
  } else if (pvwszPaths) {
    pvwszPaths->insert(pvwszPaths->end(), answer.vwszPaths.begin(), answer.vwszPaths.end());
  }
  return true;
}

void QvOSDependent::Def_format_extensions(std::wstring* pwszExtensions) {
  if (!pwszExtensions) return;
  static const struct {
    unsigned zi;
    const wchar_t* wsz;
  } s_aSlots[] = {{0, L"RPX"},  {1, L"TGA"},  {2, L"BMP"},  {3, L"JPG"},  {4, L"TIF"},  {7, L"MOD"},
                  {18, L"MTL"}, {19, L"OBJ"}, {22, L"TXT"}, {23, L"XML"}, {24, L"PDF"}, {25, L"WAV"},
                  {26, L"MP3"}, {27, L"MID"}, {28, L"SWF"}, {32, L"SSB"}, {33, L"ISB"}, {34, L"SMF"}};
  for (const auto& slot : s_aSlots) pwszExtensions[slot.zi] = slot.wsz;
}

std::wstring QvOSDependent::Get_wszOSExtString(qvFileFilter eFilter) {
  const std::wstring wszExt = QvFileFilters::Get_wszExtension(eFilter);
  return wszExt.empty() ? wszExt : wszExt.substr(1);
}

std::wstring QvOSDependent::Get_wszOSExtDetailString(qvFileFilter eFilter) {
  return QvFileFilters::Get_wszDetail(eFilter);
}

bool QvOSDependent::Get_eFilter(const std::wstring& wszExt, qvFileFilter* peFilter) {
  const std::wstring wszLower = LowerAscii(wszExt);
  for (int e = 0; e < QV_FILEFILTER_COUNT; ++e) {
    if (wszLower != QvFileFilters::Get_wszExtension(static_cast<qvFileFilter>(e))) continue;
    if (peFilter) *peFilter = static_cast<qvFileFilter>(e);
    return true;
  }
  return false;
}

void QvOSDependent::Push_FilePanelAnswer(const std::wstring& wszPath, int ziFilter) {
  qvFilePanelAnswer answer;
  answer.vwszPaths.push_back(wszPath);
  answer.ziFilter = ziFilter;
  std::lock_guard<std::mutex> lock(m_kFilePanelMutex);
  m_vFilePanelAnswers.emplace_back(true, answer);
}

void QvOSDependent::Push_FilePanelCancel() {
  std::lock_guard<std::mutex> lock(m_kFilePanelMutex);
  m_vFilePanelAnswers.emplace_back(false, qvFilePanelAnswer());
}

bool QvOSDependent::Pop_FilePanelAnswer(qvFilePanelAnswer* pAnswer) {
  std::lock_guard<std::mutex> lock(m_kFilePanelMutex);
  if (m_vFilePanelAnswers.empty()) return false;
  const std::pair<bool, qvFilePanelAnswer> next = m_vFilePanelAnswers.front();
  m_vFilePanelAnswers.erase(m_vFilePanelAnswers.begin());
  if (next.first && pAnswer) *pAnswer = next.second;
  return next.first;
}

std::vector<qvFilePanelRequest> QvOSDependent::Get_vFilePanelLog() const {
  std::lock_guard<std::mutex> lock(m_kFilePanelMutex);
  return m_vFilePanelLog;
}

void QvOSDependent::ClearFilePanels() {
  std::lock_guard<std::mutex> lock(m_kFilePanelMutex);
  m_vFilePanelLog.clear();
  m_vFilePanelAnswers.clear();
}

std::vector<std::wstring> QvOSDependent::Get_vProgressLog() const {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  return m_vwszProgressLog;
}

void QvOSDependent::Record_Progress(const std::wstring& wszMessage) {
  const size_t kMaxRecords = 256;
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  if (m_vwszProgressLog.size() >= kMaxRecords) m_vwszProgressLog.erase(m_vwszProgressLog.begin());
  m_vwszProgressLog.push_back(wszMessage);
}

// ---- Clipboard ----------------------------------------------------------------------------------

void QvOSPlatform::ClipBoard_SetText(const std::wstring& wszText) {
  m_spClipBoardImage.reset();
  m_wszClipBoardText = wszText;
  m_bClipBoardText = true;
}

bool QvOSPlatform::ClipBoard_GetText(std::wstring* pwszText) {
  if (!m_bClipBoardText) return false;
  if (pwszText) *pwszText = m_wszClipBoardText;
  return true;
}

bool QvOSPlatform::ClipBoard_SetImage(const boost::shared_ptr<QvItem>& spImage) {
  m_bClipBoardText = false;
  m_wszClipBoardText.clear();
  m_spClipBoardImage = spImage;
  return static_cast<bool>(spImage);
}

namespace {
// The vector needs only the items' declaration. It lives until the process ends and is never
// destroyed: items left on it at exit would otherwise be destroyed after the document they
// belonged to.
std::vector<boost::shared_ptr<QvItem>>& ClipBoardItems() {
  static std::vector<boost::shared_ptr<QvItem>>* s_pvpClipBoardItems = new std::vector<boost::shared_ptr<QvItem>>();
  return *s_pvpClipBoardItems;
}
}  // namespace

std::vector<boost::shared_ptr<QvItem>>* QvOSDependent::OSClipBoard_Get_pvspItems() { return &ClipBoardItems(); }

unsigned QvOSDependent::OSClipBoard_Get_nItems() { return static_cast<unsigned>(ClipBoardItems().size()); }

boost::shared_ptr<QvItem> QvOSDependent::OSClipBoard_Get_spItem(int ziItem) {
  if (ziItem < 0 || static_cast<std::size_t>(ziItem) >= ClipBoardItems().size()) return {};
  return ClipBoardItems()[static_cast<std::size_t>(ziItem)];
}

void QvOSDependent::OSClipBoard_Add_spItem(const boost::shared_ptr<QvItem>& spItem) {
  ClipBoardItems().push_back(spItem);
}

bool QvOSDependent::OSClipBoard_Get_bEmpty() { return ClipBoardItems().empty(); }

void QvOSDependent::OSClipBoard_Clear() { ClipBoardItems().clear(); }

void QvOSDependent::OSClipBoard_Reset() {
  for (boost::shared_ptr<QvItem>& spItem : ClipBoardItems()) spItem.reset();
  ClipBoardItems().clear();
}

bool QvOSDependent::OSClipBoard_Set_pText(const wchar_t* wszText) {
  Get_spOSPlatform()->ClipBoard_SetText(wszText ? wszText : L"");
  return false;
}

bool QvOSDependent::OSClipBoard_Get_pText(std::wstring* pwszText) {
  std::wstring wszText;
  if (!Get_spOSPlatform()->ClipBoard_GetText(&wszText)) return false;
  if (pwszText) *pwszText = wszText;
  return true;
}

bool QvOSDependent::OSClipBoard_Get_bAvailable_Text() {
  const boost::shared_ptr<QvOSPlatform> spPlatform = Get_spOSPlatform();
  return spPlatform->ClipBoard_HasText() || spPlatform->ClipBoard_HasImage();
}

bool QvOSDependent::OSClipBoard_Get_bAvailable_Image() { return Get_spOSPlatform()->ClipBoard_HasImage(); }

// ---- Sheets -------------------------------------------------------------------------------------

void QvOSPlatform::BeginSheet(const qvOSSheetRequest&, qvOSSheetEnd fnEnd) {
  if (!fnEnd) return;
  // Like a user who types again after a refusal, every refused answer takes the next one.
  std::vector<std::wstring> vwszTexts;
  while (QvOSDependent::Get_spOSDependent()->Pop_SheetAnswer(&vwszTexts))
    if (fnEnd(true, vwszTexts)) return;
  fnEnd(false, {});
}

void QvOSDependent::OSSheet_Begin(const qvOSSheetRequest& request, qvOSSheetEnd fnEnd) {
  {
    const size_t kMaxRecords = 256;
    std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
    if (m_vSheetLog.size() >= kMaxRecords) m_vSheetLog.erase(m_vSheetLog.begin());
    m_vSheetLog.push_back(request);
  }
  Get_spOSPlatform()->BeginSheet(request, std::move(fnEnd));
}

std::vector<qvOSSheetRequest> QvOSDependent::Get_vSheetLog() const {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  return m_vSheetLog;
}

void QvOSDependent::Push_SheetAnswer(const std::vector<std::wstring>& vwszTexts) {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_vSheetAnswers.emplace_back(true, vwszTexts);
}

void QvOSDependent::Push_SheetDismiss() {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_vSheetAnswers.emplace_back(false, std::vector<std::wstring>());
}

bool QvOSDependent::Pop_SheetAnswer(std::vector<std::wstring>* pvwszTexts) {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  if (m_vSheetAnswers.empty()) return false;
  const std::pair<bool, std::vector<std::wstring>> next = m_vSheetAnswers.front();
  m_vSheetAnswers.erase(m_vSheetAnswers.begin());
  if (next.first && pvwszTexts) *pvwszTexts = next.second;
  return next.first;
}

// ---- Progress sheet -----------------------------------------------------------------------------

namespace {
// The progress sheet's state, one for the process: scopes are made on the main thread, the
// values may be read elsewhere.
std::mutex s_kProgressMutex;
std::wstring s_wszProgress = L"Untitled";
float s_fProgress = 0.0f;
std::deque<std::wstring> s_wszProgressStack;
bool s_bPanelVisible = false;
}  // namespace

QvOSDependentProgress::QvOSDependentProgress(const std::wstring& wszTitle) : m_wszMessage(wszTitle) {
  QvSystemLog::Info(wszTitle);
  QvOSDependent::Get_spOSDependent()->Record_Progress(wszTitle);
  bool bShown = false;
  {
    std::lock_guard<std::mutex> lock(s_kProgressMutex);
    s_wszProgressStack.push_back(wszTitle);
    bShown = s_bPanelVisible;
    if (!bShown) {
      s_wszProgress = wszTitle;
      s_fProgress = 0.0f;
      s_bPanelVisible = true;
    }
  }
  // The platform is called outside the lock: showing the sheet runs the event loop.
  if (bShown)
    QvOSDependent::Get_spOSPlatform()->SetProgressText(wszTitle);
  else
    QvOSDependent::Get_spOSPlatform()->BeginProgress(wszTitle);
}

// Also left on a failure path, the memory run out: the sheet ends, or shows the enclosing title
// again, without a copy of a text that may not be had; nothing throws out of a destructor.
QvOSDependentProgress::~QvOSDependentProgress() {
  std::wstring wszEnclosing;
  bool bOutermost = false;
  {
    std::lock_guard<std::mutex> lock(s_kProgressMutex);
    if (!s_wszProgressStack.empty()) s_wszProgressStack.pop_back();
    bOutermost = s_wszProgressStack.empty();
    if (bOutermost) {
      s_fProgress = 0.0f;
      s_bPanelVisible = false;
    }
    try {
      if (bOutermost)
        s_wszProgress = L"Nothing...";
      else
        wszEnclosing = s_wszProgressStack.back();
    } catch (...) {
    }
  }
  try {
    if (bOutermost)
      QvOSDependent::Get_spOSPlatform()->EndProgress();
    else if (!wszEnclosing.empty())
      QvOSDependent::Get_spOSPlatform()->SetProgressText(wszEnclosing);
  } catch (...) {
  }
}

void QvOSDependent::OSPanel_Progress_Begin(const std::wstring& wszMessage) {
  {
    std::lock_guard<std::mutex> lock(s_kProgressMutex);
    s_wszProgress = wszMessage;
    s_fProgress = 0.0f;
  }
  Get_spOSPlatform()->BeginProgress(wszMessage);
}

void QvOSDependent::OSPanel_Progress_End() {
  {
    std::lock_guard<std::mutex> lock(s_kProgressMutex);
    s_wszProgress = L"Nothing...";
    s_fProgress = 0.0f;
  }
  Get_spOSPlatform()->EndProgress();
}

std::wstring QvOSDependent::OSPanel_Progress_Get_wszProgress() const {
  std::lock_guard<std::mutex> lock(s_kProgressMutex);
  return s_wszProgress;
}

void QvOSDependent::OSPanel_Progress_Set_wszProgress(const std::wstring& wszMessage) {
  std::lock_guard<std::mutex> lock(s_kProgressMutex);
  s_wszProgress = wszMessage;
}

float QvOSDependent::OSPanel_Progress_Get_fProgress() const {
  std::lock_guard<std::mutex> lock(s_kProgressMutex);
  return s_fProgress;
}

void QvOSDependent::OSPanel_Progress_Set_fProgress(float fProgress) {
  std::lock_guard<std::mutex> lock(s_kProgressMutex);
  s_fProgress = fProgress;
}

// ---- Floating text field ------------------------------------------------------------------------

bool QvOSPlatform::TextField_Allocate() {
  m_bTextField = true;
  return true;
}

void QvOSPlatform::TextField_SetText(const std::wstring& wszText) {
  if (m_bTextField) m_wszTextField = wszText;
}

bool QvOSPlatform::TextField_GetText(std::wstring* pwszText) {
  if (!m_bTextField) return false;
  if (pwszText) *pwszText = m_wszTextField;
  return true;
}

void QvOSDependent::OSTextField_Set_wszText(const std::wstring& wszText) {
  const boost::shared_ptr<QvOSPlatform> spPlatform = Get_spOSPlatform();
  if (spPlatform->TextField_Exists()) spPlatform->TextField_SetText(wszText);
}

bool QvOSDependent::OSTextField_Get_wszText(std::wstring& wszText) {
  const boost::shared_ptr<QvOSPlatform> spPlatform = Get_spOSPlatform();
  return spPlatform->TextField_Exists() && spPlatform->TextField_GetText(&wszText);
}

void QvOSDependent::OSTextField_Set_bTextFieldWindowVisible(bool bVisible) {
  const boost::shared_ptr<QvOSPlatform> spPlatform = Get_spOSPlatform();
  if (!spPlatform->TextField_Exists()) {
    if (!spPlatform->TextField_Allocate()) {
      QvSystemLog::Error(L"Failed to allocate Text Panel");
      return;
    }
    spPlatform->TextField_Show(true, true);
    spPlatform->TextField_Reposition();
  }
  spPlatform->TextField_Show(bVisible, false);
}

bool QvOSDependent::OSTextField_Get_bTextFieldWindowVisible() {
  const boost::shared_ptr<QvOSPlatform> spPlatform = Get_spOSPlatform();
  return spPlatform->TextField_Exists() && spPlatform->TextField_IsVisible();
}

bool QvOSDependent::OSTextField_Get_bInFocus() {
  return OSTextField_Get_bTextFieldWindowVisible() && Get_spOSPlatform()->TextField_IsInFocus();
}

void QvOSDependent::OSTextField_Resize() {
  const boost::shared_ptr<QvOSPlatform> spPlatform = Get_spOSPlatform();
  if (spPlatform->TextField_Exists()) spPlatform->TextField_Reposition();
}
