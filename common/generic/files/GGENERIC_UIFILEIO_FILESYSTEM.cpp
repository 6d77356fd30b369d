// The file service's rules for file names: which extension means which media kind (as the table of
// formats says, GGENERIC_UIFILEIO_FORMATS.h) and filter, where a project keeps each kind, how new
// names are numbered, and the project's untitled and temporary places. Pure rules except where a
// name is checked against the disk or the library.
//
// ---- Extension tables ----
// ---- Extensions and media kinds ----
// ---- Project folders ----
// ---- Unique names ----
// ---- Untitled and temporary projects ----
#include <cassert>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GROOT_UTILS.h"

namespace fs = std::filesystem;

namespace {

// ---- Extension tables ----

// Letters lowered in the classic locale only: extensions are ASCII, and the user's locale must not
// change which file is which.
std::wstring LowerAscii(std::wstring wsz) {
  for (wchar_t& c : wsz)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wsz;
}

// The extension of the last component, from its last point: a leading point alone is all
// extension (".xli"), which std::filesystem would call a stem.
std::wstring ExtensionOf(const boost::filesystem::path& wfsPath) {
  const std::wstring wszName = QvWidePath(QvStdPath(wfsPath).filename());
  const std::size_t at = wszName.rfind(L'.');
  return at == std::wstring::npos ? std::wstring() : wszName.substr(at);
}

// Filled on first use; main thread only, as every caller of the file service.
const std::map<std::wstring, qvFileFilter>& FileFilters() {
  static std::map<std::wstring, qvFileFilter> s_mapFileFilters;
  if (s_mapFileFilters.empty())
    for (int i = 0; i < QV_FILEFILTER_COUNT; ++i)
      s_mapFileFilters[QvFileFilters::Get_wszExtension(static_cast<qvFileFilter>(i))] = static_cast<qvFileFilter>(i);
  return s_mapFileFilters;
}

bool Taken(const fs::path& fsPath) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(fsPath, ec));
}

std::wstring TemporaryFolder() {
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"");
}

}  // namespace

// ---- Extensions and media kinds ----

bool QvUIFileIO::Get_bPathExtension(const wchar_t* wszFileName, const wchar_t* wszExt) {
  assert((wszFileName != nullptr) && (wszExt != nullptr) && "(wszFileName_arg!=NULL) && (wszExt_arg!=NULL)");
  if (!wszFileName || !wszExt) return false;
  const std::wstring wszName(wszFileName);
  if (wszName.size() < 3) return false;
  return LowerAscii(wszName.substr(wszName.size() - 3)) == LowerAscii(wszExt);
}

bool QvUIFileIO::Get_bAllowedExtension(const std::wstring& wszExt) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wszExt);
  return pFormat && pFormat->m_bAddable;
}

bool QvUIFileIO::Get_eMediaFromExtension(std::wstring wszExt, qvMedia* peMedia, qvImage* peImage) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wszExt);
  if (!pFormat || !pFormat->m_bAddable) return false;
  if (peMedia) *peMedia = pFormat->m_eMedia;
  if (peImage && pFormat->m_eMedia == QV_MEDIA_IMAGE) *peImage = pFormat->m_eImage;
  return true;
}

std::wstring QvUIFileIO::Get_wszLowerExtension(const boost::filesystem::path& wfsPath) {
  return LowerAscii(ExtensionOf(wfsPath));
}

qvMedia QvUIFileIO::Get_eMediaFromPath(const boost::filesystem::path& wfsPath, qvImage* peImage) {
  qvMedia eMedia = QV_MEDIA_SLIDE;
  Get_eMediaFromExtension(ExtensionOf(wfsPath), &eMedia, peImage);
  return eMedia;
}

qvFileFilter QvUIFileIO::Get_eFileFilter(const boost::filesystem::path& wfsPath) {
  const std::map<std::wstring, qvFileFilter>& map = FileFilters();
  const auto it = map.find(LowerAscii(ExtensionOf(wfsPath)));
  return it == map.end() ? QV_FILEFILTER_ANY : it->second;
}

qvTextFormat QvUIFileIO::Get_eTextFormat(qvFileFilter eFilter) {
  switch (eFilter) {
    case QV_FILEFILTER_TXT: return QV_TEXTFORMAT_TEXT;
    case QV_FILEFILTER_RTF: return QV_TEXTFORMAT_RTF;
    case QV_FILEFILTER_RTFD: return QV_TEXTFORMAT_RTFD;
    case QV_FILEFILTER_DOC: return QV_TEXTFORMAT_RTF;
    default: return QV_TEXTFORMAT_NONE;
  }
}

// ---- Project folders ----

std::vector<boost::filesystem::path> QvUIFileIO::Get_vwfsProjectSubFolders(const boost::filesystem::path& wfsFolder) {
  const fs::path fsFolder = QvStdPath(wfsFolder);
  std::vector<boost::filesystem::path> vwfsFolders;
  for (int i = 0; i < QV_MEDIA_COUNT; ++i)
    vwfsFolders.push_back(
        QvBoostPath(fsFolder / QvPathFromWide(QvGenericUtils::Get_wszMedia(static_cast<qvMedia>(i)))));
  vwfsFolders.push_back(QvBoostPath(fsFolder / "QuickLook"));
  return vwfsFolders;
}

bool QvUIFileIO::CreateProjectFolders(const boost::filesystem::path& wfsFolder) {
  const fs::path fsFolder = QvStdPath(wfsFolder);
  if (fsFolder.empty()) return false;
  std::vector<fs::path> vfsFolders = {fsFolder};
  for (const boost::filesystem::path& wfsSub : Get_vwfsProjectSubFolders(wfsFolder))
    vfsFolders.push_back(QvStdPath(wfsSub));
  for (const fs::path& fsPath : vfsFolders) {
    std::error_code ec;
    // One level at a time: a project folder whose parent is missing is a mistake, not a tree to make.
    if (!fs::exists(fs::symlink_status(fsPath, ec))) fs::create_directory(fsPath, ec);
    if (!fs::is_directory(fsPath, ec)) return false;
  }
  return true;
}

// ---- Unique names ----

bool QvUIFileIO::Get_bFileExists(const std::wstring& wszPath) {
  if (wszPath.empty()) return false;
  if (Taken(QvPathFromWide(wszPath))) return true;
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const unsigned nProjects = spLibrary->Get_nItems(QV_LIBROOT_PROJECT);
  for (unsigned p = 0; p < nProjects; ++p) {
    const boost::shared_ptr<QvProject> spProject =
        boost::dynamic_pointer_cast<QvProject>(spLibrary->Get_spItem(QV_LIBROOT_PROJECT, p));
    if (!spProject) continue;
    const unsigned nEntries = spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES);
    for (unsigned e = 0; e < nEntries; ++e) {
      const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(e));
      if (spEntry && QvWidePath(QvStdPath(spEntry->Get_wfsPath())) == wszPath) return true;
    }
  }
  return false;
}

bool QvUIFileIO::MakeUniqueFileName(boost::filesystem::path& wfsPath, bool bProjectMode, const std::wstring&,
                                    qvMedia eMedia, qvImage eImage) {
  if (!Get_bFileExists(QvWidePath(QvStdPath(wfsPath)))) return true;
  const boost::shared_ptr<QvProject> spProject = bProjectMode ? QvLibrary::Get_spTargetProject() : nullptr;
  if (bProjectMode && !spProject) return false;
  const fs::path fsPath = QvStdPath(wfsPath);
  const std::wstring wszStem = QvWidePath(fsPath.stem()), wszExt = QvWidePath(fsPath.extension());
  // Scheme B: the whole run of trailing digits is the number.
  std::size_t nBase = wszStem.size();
  while (nBase > 0 && wszStem[nBase - 1] >= L'0' && wszStem[nBase - 1] <= L'9') --nBase;
  const std::wstring wszBase = wszStem.substr(0, nBase);
  unsigned long long uNumber = 0;
  for (std::size_t i = nBase; i < wszStem.size(); ++i) {
    // A digit run too long for a number starts the count again rather than overflow.
    if (uNumber > 100000000000ull) uNumber = 0;
    uNumber = uNumber * 10 + static_cast<unsigned>(wszStem[i] - L'0');
  }
  // The search ends long before this; the bound only keeps a broken file system from looping forever.
  for (unsigned nTry = 0; nTry < 1000000; ++nTry) {
    wchar_t wszNumber[32];
    std::swprintf(wszNumber, 32, L"%02llu", ++uNumber);
    const std::wstring wszName = wszBase + wszNumber + wszExt;
    const boost::filesystem::path wfsCandidate =
        bProjectMode ? Get_wszMediaCompleteFileName(spProject, eMedia, eImage, wszName)
                     : QvBoostPath(fsPath.parent_path() / QvPathFromWide(wszName));
    if (wfsCandidate.empty()) return false;
    if (!Get_bFileExists(QvWidePath(QvStdPath(wfsCandidate)))) {
      wfsPath = wfsCandidate;
      return true;
    }
  }
  return false;
}

std::wstring QvUIFileIO::Get_wszRandomMediaName(qvMedia eMedia, qvImage eImage) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  std::wstring wszName = QvGenericUtils::Get_wszMedia(eMedia, eImage) + L"_";
  for (int i = 0; i < 8; ++i) wszName += static_cast<wchar_t>(L'A' + std::rand() % 26);
  return wszName;
}

// ---- Untitled and temporary projects ----

boost::filesystem::path QvUIFileIO::Get_wfsTargetProjectPath() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (spProject && QvStdPath(spProject->Get_wfsPath()).has_root_directory()) return spProject->Get_wfsPath();
  return QvBoostPath(TemporaryFolder() + L"Untitled.lesson");
}

std::wstring QvUIFileIO::Get_wszProjectCompleteFolderName(const std::wstring& wszName, bool bAddExtension) {
  return TemporaryFolder() + wszName + (bAddExtension ? L".lesson" : L"");
}

std::wstring QvUIFileIO::Get_wszProjectFileName(const std::wstring& wszName) {
  const bool bHasExtension = wszName.find(L'.') != std::wstring::npos;
  return TemporaryFolder() + wszName + L"/" + wszName + (bHasExtension ? L"" : L".lesson");
}

std::int64_t QvUIFileIO::IOGetFileSize(const wchar_t* wszFileName) {
  if (!wszFileName) return 0;
  std::ifstream in(QvPathFromWide(wszFileName), std::ios::binary);
  if (!in) return 0;
  const std::streamoff nStart = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff nEnd = in.tellg();
  return nEnd > nStart ? static_cast<std::int64_t>(nEnd - nStart) : 0;
}
