// Media entries and their files: the companion files beside each media file (preview picture,
// MIDI and audio renderings, movie), the file played for an entry, what the file on disk reports,
// renaming and copying within the project folder, and how slides use an entry.
//
// Every rename and copy stays inside the project folder and never writes over a file that is
// already there; a refused or failed move reports through the error panel and returns false.
//
// Sections:
// ---- Companion files and the file played ----
// ---- The file on disk ----
// ---- Renaming ----
// ---- Copies ----
// ---- Previews ----
// ---- Use by slides and titles ----
#include <boost/make_shared.hpp>
#include <chrono>
#include <cwctype>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <algorithm>
#include <array>

#include "basics/QvFittedName.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/QvGLTexture.h"

namespace sfs = std::filesystem;

namespace {

bool Exists(const sfs::path& fsPath) {
  std::error_code ec;
  return !fsPath.empty() && sfs::exists(sfs::symlink_status(fsPath, ec));
}

bool IsFile(const sfs::path& fsPath) {
  std::error_code ec;
  return !fsPath.empty() && sfs::is_regular_file(fsPath, ec);
}

std::wstring Lower(std::wstring wsz) {
  for (wchar_t& wc : wsz) wc = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc)));
  return wsz;
}

// What a link or a mounted folder of the lesson refused is said with the failure, in one alert.
bool Refuse(const std::wstring& wszMessage) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage + QvScopeLessonBounds::Take_wszAppended());
  return false;
}

// Every entry alive, by the file name of its path (equal paths have equal file names). Entries are
// made and their paths set on the main thread, but copies for export are made off it.
struct qvEntryFileNames {
  std::mutex m_mutex;
  std::unordered_multimap<sfs::path::string_type, QvMediaEntry*> m_mapEntries;
  // The same entries by the stem of their file name, where two files' previews would meet.
  std::unordered_multimap<sfs::path::string_type, QvMediaEntry*> m_mapStems;
};

// Never destroyed: entries of the library outlive any static made after it, and each leaves the
// index when it goes.
qvEntryFileNames& EntryFileNames() {
  static qvEntryFileNames* const s_pNames = new qvEntryFileNames;
  return *s_pNames;
}

bool Get_bProjectEntry(const boost::shared_ptr<QvLibrary>& spLibrary, const QvMediaEntry* pEntry) {
  for (unsigned p = 0; p < spLibrary->Get_nItems(QV_LIBROOT_PROJECT); ++p) {
    const boost::shared_ptr<QvItem> spProject = spLibrary->Get_spItem(QV_LIBROOT_PROJECT, p);
    const QvItemVector* pvspEntries = spProject ? spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES) : nullptr;
    if (pvspEntries && std::any_of(pvspEntries->begin(), pvspEntries->end(),
                                   [pEntry](const boost::shared_ptr<QvItem>& sp) { return sp.get() == pEntry; }))
      return true;
  }
  return false;
}

// The entries alive under a key of one of the indexes, taken under its lock.
std::vector<QvMediaEntry*> Get_vpEntries(std::unordered_multimap<sfs::path::string_type, QvMediaEntry*> qvEntryFileNames::*pmapIndex,
                                         const sfs::path::string_type& key) {
  std::vector<QvMediaEntry*> vpEntries;
  qvEntryFileNames& names = EntryFileNames();
  const std::lock_guard<std::mutex> lock(names.m_mutex);
  const auto range = (names.*pmapIndex).equal_range(key);
  for (auto it = range.first; it != range.second; ++it) vpEntries.push_back(it->second);
  return vpEntries;
}

// Whether a media entry of a project of the library names the file (exactly). The entries of that
// name are few; only they are checked for being in a project, so adding or removing entries needs
// no bookkeeping.
bool Get_bMediaEntryFile(const sfs::path& fsPath) {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  for (QvMediaEntry* pEntry : Get_vpEntries(&qvEntryFileNames::m_mapEntries, fsPath.filename().native()))
    if (QvStdPath(pEntry->Get_wfsPath()) == fsPath && Get_bProjectEntry(spLibrary, pEntry))
      return true;
  return false;
}

// Whether a media entry of a project of the library names another file of the folder with the
// same stem ("plain.jpg" beside "plain.png"): their previews would be one file.
bool Get_bStemShared(const sfs::path& fsPath) {
  const std::vector<QvMediaEntry*> vpSameStem = Get_vpEntries(&qvEntryFileNames::m_mapStems, fsPath.stem().native());
  if (vpSameStem.size() < 2) return false;
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  for (QvMediaEntry* pEntry : vpSameStem) {
    const sfs::path fsOther = QvStdPath(pEntry->Get_wfsPath());
    if (fsOther != fsPath && fsOther.parent_path() == fsPath.parent_path() && Get_bProjectEntry(spLibrary, pEntry)) return true;
  }
  return false;
}

// A new stem must name a file of the same folder: one plain path element.
bool Get_bPlainName(const std::wstring& wszName) {
  if (wszName.empty() || wszName == L"." || wszName == L"..") return false;
  if (wszName.find(L'/') != std::wstring::npos || wszName.find(L'\\') != std::wstring::npos) return false;
  return wszName.find(L'\0') == std::wstring::npos;
}

}  // namespace

// ---- Companion files and the file played --------------------------------------------------------

void QvMediaEntry::Put_wfsPath(boost::filesystem::path wfsPath) {
  qvEntryFileNames& names = EntryFileNames();
  const std::lock_guard<std::mutex> lock(names.m_mutex);
  const auto erase = [this](std::unordered_multimap<sfs::path::string_type, QvMediaEntry*>& map, const sfs::path::string_type& key) {
    const auto range = map.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == this) {
        map.erase(it);
        break;
      }
  };
  // Taken out under the keys it was filed by, which allocates nothing: the destructor comes here,
  // also while a read that ran out of memory lets its entries go, and must not throw.
  erase(names.m_mapEntries, m_szFiledName);
  erase(names.m_mapStems, m_szFiledStem);
  m_szFiledName.clear();
  m_szFiledStem.clear();
  m_wfsPath = std::move(wfsPath);
  if (m_wfsPath.empty()) return;
  const sfs::path fsNew = QvStdPath(m_wfsPath);
  sfs::path::string_type szName = fsNew.filename().native();
  sfs::path::string_type szStem = fsNew.stem().native();
  names.m_mapEntries.emplace(szName, this);
  m_szFiledName = std::move(szName);
  names.m_mapStems.emplace(szStem, this);
  m_szFiledStem = std::move(szStem);
}

const wchar_t* QvMediaEntry::Get_wszPreviewExt(qvPreview ePreview) {
  static const wchar_t* const s_kExts[QV_PREVIEW_COUNT] = {L".xim", L".mid", L".wav", L".mov"};
  const int zi = static_cast<int>(ePreview);
  return zi >= 0 && zi < QV_PREVIEW_COUNT ? s_kExts[zi] : L"";
}

boost::filesystem::path QvMediaEntry::Get_wfsPreviewPath(qvPreview ePreview) const {
  const wchar_t* wszExt = Get_wszPreviewExt(ePreview);
  if (m_wfsPath.empty() || !*wszExt || Get_bKeptUnopened()) return {};
  const sfs::path fsMedia = QvStdPath(m_wfsPath);
  sfs::path fsPath = fsMedia;
  fsPath.replace_extension(wszExt);
  // A preview never takes a media file's place: an ".xim" image's own preview, or that of
  // "photo.png" beside an image entry "photo.xim", goes under the media file's whole name followed
  // by the preview's extension ("photo.png.xim"); and two files of one stem ("plain.png" and
  // "plain.jpg") never share one preview, each going under its whole name.
  if (fsPath == fsMedia || Get_bMediaEntryFile(fsPath) || Get_bStemShared(fsMedia)) {
    fsPath = fsMedia;
    fsPath += wszExt;
  }
  // A media name the file system just took may leave no room for the preview's extension: the
  // preview's stem is cut, as a long name's temporary is.
  const std::string szName = fsPath.filename().native();
  if (szName.size() > QV_NAME_MAX_BYTES) {
    const std::string szExt = fsPath.extension().native();
    fsPath.replace_filename(QvFittedName(szName.substr(0, szName.size() - szExt.size()), szExt));
  }
  return QvBoostPath(fsPath);
}

boost::filesystem::path QvMediaEntry::Get_wfsPlaybackFilePath(qvSound* peSound) const {
  qvSound eSound;
  boost::filesystem::path wfsPath;
  switch (m_eMedia) {
    case QV_MEDIA_MIDI: eSound = QV_SOUND_MIDI; wfsPath = m_wfsPath; break;
    case QV_MEDIA_AUDIO: eSound = QV_SOUND_AUDIO; wfsPath = m_wfsPath; break;
    case QV_MEDIA_SLIDE: eSound = QV_SOUND_AUDIO; wfsPath = Get_wfsPreviewPath(QV_PREVIEW_WAV); break;
    default: return {};
  }
  if (peSound) *peSound = eSound;
  return wfsPath;
}

void QvMediaEntry::Get_TrackFileNames(std::vector<std::wstring>& vwszNames) {
  const std::size_t nBefore = vwszNames.size();
  const boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem();
  boost::shared_ptr<QvMediaEntry> spEntry;
  boost::shared_ptr<QvTrack> spTrack;
  switch (spSelected ? spSelected->Get_eItemType() : QV_ITEMTYPE_LIBRARY) {
    case QV_ITEMTYPE_PROJECT:
      if (const boost::shared_ptr<QvProject> spProject = boost::dynamic_pointer_cast<QvProject>(spSelected)) {
        spTrack = spProject->Get_spReferenceTrack();
        if (!spTrack) {
          for (const qvMedia eMedia : {QV_MEDIA_SLIDE, QV_MEDIA_AUDIO, QV_MEDIA_MIDI}) {
            spEntry = spProject->Get_spMediaEntryByType(eMedia, 0, false, true);
            if (spEntry) break;
          }
        }
      }
      break;
    case QV_ITEMTYPE_MEDIA_ENTRY: spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spSelected); break;
    case QV_ITEMTYPE_TRACK: spTrack = boost::dynamic_pointer_cast<QvTrack>(spSelected); break;
    case QV_ITEMTYPE_CLIP:
      if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spSelected))
        spEntry = spClip->m_spMediaEntry;
      break;
    default: break;
  }
  if (spEntry) {
    vwszNames.push_back(QvWidePath(QvStdPath(spEntry->Get_wfsPlaybackFilePath(nullptr))));
  } else if (spTrack) {
    if (const boost::shared_ptr<QvMediaEntry> spPlayed = spTrack->Get_spImageMediaEntry())
      vwszNames.push_back(QvWidePath(QvStdPath(spPlayed->Get_wfsPlaybackFilePath(nullptr))));
  }
  if (vwszNames.size() == nBefore) vwszNames.push_back(QvWidePath(QvStdPath(Get_wfsPlaybackFilePath(nullptr))));
}

unsigned QvMediaEntry::Get_vwszDependentFilePaths(std::vector<boost::filesystem::path>& vwfsPaths) const {
  unsigned n = 0;
  if (Get_bMediaFileExist()) {
    vwfsPaths.push_back(m_wfsPath);
    ++n;
  }
  for (int zi = 0; zi < QV_PREVIEW_COUNT; ++zi) {
    const boost::filesystem::path wfsPreview = Get_wfsPreviewPath(static_cast<qvPreview>(zi));
    if (!Exists(QvStdPath(wfsPreview))) continue;
    vwfsPaths.push_back(wfsPreview);
    ++n;
  }
  return n;
}

// ---- The file on disk ---------------------------------------------------------------------------

bool QvMediaEntry::Get_bMediaFileExist() const { return !Get_bKeptUnopened() && Exists(QvStdPath(m_wfsPath)); }

std::int64_t QvMediaEntry::Get_nLastWriteTime() const {
  if (Get_bKeptUnopened()) return 0;
  std::error_code ec;
  const sfs::file_time_type ftWrite = sfs::last_write_time(QvStdPath(m_wfsPath), ec);
  if (ec) return 0;
  // The file clock has no fixed epoch before C++20: carry the time over through "now" on both.
  const auto tSystem = std::chrono::system_clock::now() +
                       std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           ftWrite - sfs::file_time_type::clock::now());
  const double fSeconds = std::chrono::duration<double>(tSystem.time_since_epoch()).count();
  return static_cast<std::int64_t>(fSeconds + 0.5);
}

std::wstring QvMediaEntry::Get_wszModifiedDate() const {
  const std::time_t tWrite = static_cast<std::time_t>(Get_nLastWriteTime());
  const char* szDate = std::ctime(&tWrite);
  if (!szDate) return L"";
  const std::string sz(szDate);
  return std::wstring(sz.begin(), sz.end());
}

bool QvMediaEntry::Get_bSameExtension(const boost::filesystem::path& wfsA, const boost::filesystem::path& wfsB) {
  return Lower(QvWidePath(QvStdPath(wfsA).extension())) == Lower(QvWidePath(QvStdPath(wfsB).extension()));
}

qvMedia QvMediaEntry::Get_eMediaFromExtension(const std::wstring& wszExt, qvImage* peImage) {
  // The file service holds the one table of media extensions.
  qvMedia eMedia = QV_MEDIA_SLIDE;
  QvUIFileIO::Get_eMediaFromExtension(wszExt, &eMedia, peImage);
  return eMedia;
}

// ---- Renaming -----------------------------------------------------------------------------------

bool QvMediaEntry::ChangeSourcePathName(const wchar_t* wszNewName) {
  const std::wstring wszName = wszNewName ? wszNewName : L"";
  if (!Get_bPlainName(wszName))
    return Refuse(L"\"" + wszName + L"\" is not a valid file name; the media file was not renamed.");
  if (!Get_bFileOperationAllowed())
    return Refuse(L"The media file \"" + Get_wszName() + L"\" lies outside the project folder and was not renamed.");

  const sfs::path fsOld = QvStdPath(m_wfsPath);
  const sfs::path fsNew = fsOld.parent_path() / (wszName + QvWidePath(fsOld.extension()));
  if (fsNew == fsOld) return true;
  if (Exists(fsNew))
    return Refuse(L"A file named \"" + QvWidePath(fsNew.filename()) + L"\" already exists; the media file was not renamed.");

  std::error_code ec;
  QvLessonBounds::Rename(fsOld, fsNew, ec);
  if (ec) return Refuse(L"The media file \"" + Get_wszName() + L"\" could not be renamed.");
  Set_wfsPath(QvBoostPath(fsNew));

  bool bAll = true;
  for (int zi = 0; zi < QV_PREVIEW_COUNT; ++zi) {
    const wchar_t* wszExt = Get_wszPreviewExt(static_cast<qvPreview>(zi));
    sfs::path fsFrom = fsOld;
    fsFrom.replace_extension(wszExt);
    if (!Exists(fsFrom)) continue;
    sfs::path fsTo = fsNew;
    fsTo.replace_extension(wszExt);
    // A companion of the new name already there stays, and so does the old one.
    if (Exists(fsTo)) {
      bAll = false;
      continue;
    }
    QvLessonBounds::Rename(fsFrom, fsTo, ec);
    if (ec) bAll = false;
  }
  if (!bAll) Refuse(L"Some companion files of \"" + Get_wszName() + L"\" could not be renamed.");
  return bAll;
}

// ---- Copies -------------------------------------------------------------------------------------

boost::shared_ptr<QvMediaEntry> QvMediaEntry::MakeCopy(const std::wstring& wszName) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  boost::shared_ptr<QvMediaEntry> spNew;
  if (!QvLibrary::Get_spLibrary()->GenNewMedia(spProject, wszName, m_eMedia, m_eImage, boost::filesystem::path(),
                                               spNew) ||
      !spNew)
    return {};

  if (!m_spItem) ForceLoadItem();
  if (m_spItem && spNew->m_spItem) spNew->m_spItem->Assign(m_spItem);

  spNew->m_abSections = m_abSections;
  spNew->m_eRating = m_eRating;
  spNew->m_eKey = m_eKey;
  spNew->m_nBpm = m_nBpm;
  spNew->m_fDuration = m_fDuration;
  spNew->m_mapSections = m_mapSections;
  spNew->m_spTags = m_spTags ? boost::dynamic_pointer_cast<QvTags>(m_spTags->Get_spNewCopy()) : boost::shared_ptr<QvTags>();
  spNew->m_wszAbout = m_wszAbout;
  // No observers: the tracks that play this entry are not the copy's, and removing the copy
  // must not take them from the original.
  spNew->m_fAngle = m_fAngle;

  if (!Get_bMediaFileExist()) return spNew;
  // The copy's file gets a free name of the project folder: nothing there is ever replaced.
  const boost::filesystem::path wfsTarget = QvUIFileIO::CreateProjectFolders(spProject->Get_wfsPath())
      ? QvUIFileIO::MakePathUnique(QvUIFileIO::Get_wszMediaCompleteFileName(
            spProject, m_eMedia, m_eImage, spNew->Get_wszNameStem() + QvWidePath(QvStdPath(m_wfsPath).extension())))
      : boost::filesystem::path();
  if (wfsTarget.empty()) return spNew;
  spNew->Set_wfsPath(wfsTarget);
  if (!IsFile(QvStdPath(m_wfsPath)) || !Get_bFileOperationAllowed() || !spNew->Get_bFileOperationAllowed()) {
    Refuse(L"The media file \"" + Get_wszName() + L"\" was not copied into the project folder.");
    return spNew;
  }
  std::error_code ec;
  QvLessonBounds::CopyFile(QvStdPath(m_wfsPath), QvStdPath(wfsTarget), sfs::copy_options::none, ec);
  if (ec) Refuse(L"The media file \"" + Get_wszName() + L"\" could not be copied.");
  return spNew;
}

// ---- Previews -----------------------------------------------------------------------------------

bool QvMediaEntry::GenPreview() {
  if (!m_spItem) return false;
  // What the file held stays the picture where the rendering fails. A preview that a save left to
  // its first showing has no file to hold, or one of an older state: it is drawn here, once.
  std::error_code ec;
  if (m_bPreviewPending &&
      (m_bPreviewFileStale || !sfs::is_regular_file(QvStdPath(Get_wfsPreviewPath(QV_PREVIEW_XIM)), ec)))
    m_bPreviewPending = false;
  Read_PendingPreview();
  const std::wstring wszName = QvGenericUtils::Get_wszMedia(m_eMedia, m_eImage) + L" Preview";
  for (boost::shared_ptr<QvGLTexture>* psp : {&m_spPreviewTexture, &m_spPreviewTextureSmall}) {
    if (*psp) continue;
    const unsigned nSize = psp == &m_spPreviewTexture ? 256u : 32u;
    const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
    // A texture that cannot be made (no GL context) is not kept: the next call tries again, and a
    // slide's picture stays pending for it (one whose file is of an older state made none before).
    if (!spTexture->InitTex(wszName.c_str(), false, nSize, nSize, 4, QV_TEXFUNCTION_MODULATE, false, false, true, 0,
                            1.0f)) {
      if (Get_spItem_SLIDE()) m_bPreviewPending = true;
      return false;
    }
    *psp = spTexture;
  }
  std::vector<bool> vbSections(QV_SECTION_KINDS, false);
  Get_vbSections(vbSections);
  if (!m_spItem->GenPreview(m_spGLUnit, m_spPreviewTexture, m_spPreviewTextureSmall, &vbSections)) {
    // A slide that is not the one shown, or whose page could not be drawn, has no picture now: it
    // stays as it was and is drawn once the slide is shown (the frame after, QvCoreView::Draw_GL).
    if (Get_spItem_SLIDE()) m_bPreviewPending = true;
    return false;
  }
  if (Get_bPathComplete()) {
    const boost::shared_ptr<QvProject> spProject = Get_spParentProject();
    // Previews are written beside the media file, so a file outside the project folder gets its
    // place in the folder first (only the stored path changes; no file moves).
    if (!QvUIFileIO::Get_bProjectPath(spProject, m_wfsPath)) {
      const boost::filesystem::path wfsInside = QvUIFileIO::MakeProjectPath(spProject, m_eMedia, m_wfsPath);
      if (wfsInside.empty()) return true;
      Set_wfsPath(wfsInside);
    }
    if (const boost::shared_ptr<QvMediaEntry> spThis = Get_spThisMediaEntry()) QvUIFileIO::Get_spUIFileIO()->WritePreview(spThis);
  }
  return true;
}

bool QvMediaEntry::Draw_PendingPreviewInMemory() {
  if (!m_bPreviewPending || m_bPreviewDrawnInMemory || !m_spItem) return false;
  const boost::shared_ptr<QvSlide> spSlide = Get_spItem_SLIDE();
  if (!spSlide || spSlide->Get_bAnotherSlideShown()) return false;
  const std::wstring wszName = QvGenericUtils::Get_wszMedia(m_eMedia, m_eImage) + L" Preview";
  for (boost::shared_ptr<QvGLTexture>* psp : {&m_spPreviewTexture, &m_spPreviewTextureSmall}) {
    if (*psp) continue;
    const unsigned nSize = psp == &m_spPreviewTexture ? 256u : 32u;
    const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
    if (!spTexture->InitTex(wszName.c_str(), false, nSize, nSize, 4, QV_TEXFUNCTION_MODULATE, false, false, true, 0,
                            1.0f))
      return false;
    *psp = spTexture;
  }
  // Drawing the picture is no edit: the editable target, the slide's and its page's modified
  // flags (which the save writes by) stay as they were.
  const QvScopeEditableTarget editable;
  const QvScopeModified slideModified(spSlide);
  const boost::shared_ptr<QvItem> spPage = spSlide->Get_spSlideCanvas();
  if (!spPage) return false;
  const QvScopeModified pageModified(spPage);
  std::vector<bool> vbSections(QV_SECTION_KINDS, false);
  Get_vbSections(vbSections);
  if (!m_spItem->GenPreview(m_spGLUnit, m_spPreviewTexture, m_spPreviewTextureSmall, &vbSections)) return false;
  m_bPreviewDrawnInMemory = true;
  return true;
}

namespace {

// The slide and its media the library's targets for a scope, the project's kept and every other
// cleared (the shown slide's change, staff or cell would be drawn on another page); every target
// as it was on every way out.
class QvScopeSlideAsTargets {
public:
  explicit QvScopeSlideAsTargets(QvSlide& slide) {
    QvId* pTargets = QvItem::m_systemInfo.m_idTargets;
    std::copy(pTargets, pTargets + QV_TARGETID_COUNT, m_aidKept.begin());
    for (unsigned zi = 0; zi < QV_TARGETID_COUNT; ++zi)
      if (zi != QV_TARGETID_PROJECT) pTargets[zi] = QvId();
    slide.Set_bTarget(true);
    slide.Set_spSldeMediaAsTargets();
  }
  ~QvScopeSlideAsTargets() { std::copy(m_aidKept.begin(), m_aidKept.end(), QvItem::m_systemInfo.m_idTargets); }
  QvScopeSlideAsTargets(const QvScopeSlideAsTargets&) = delete;
  QvScopeSlideAsTargets& operator=(const QvScopeSlideAsTargets&) = delete;

private:
  std::array<QvId, QV_TARGETID_COUNT> m_aidKept{};
};

}  // namespace

bool QvMediaEntry::Draw_PendingPreviewOffstage() {
  if (!m_bPreviewPending || m_bPreviewDrawnInMemory || m_bPreviewDrawnOffstage || !m_spItem) return false;
  const boost::shared_ptr<QvSlide> spSlide = Get_spItem_SLIDE();
  if (!spSlide || !spSlide->Get_bAnotherSlideShown() || !spSlide->Get_spSlideMedia_GEOMETRY()) return false;
  // A file of the slide's present state is read as the card when it is first wanted.
  std::error_code ec;
  if (!m_bPreviewFileStale && Get_bPathComplete() && sfs::is_regular_file(QvStdPath(Get_wfsPreviewPath(QV_PREVIEW_XIM)), ec))
    return false;
  bool bDrawn = false;
  {
    const QvScopeSlideAsTargets asTargets(*spSlide);
    bDrawn = Draw_PendingPreviewInMemory();
  }
  if (!bDrawn) return false;
  // Drawn for the card alone: the slide's showing draws it again as its own.
  m_bPreviewDrawnInMemory = false;
  m_bPreviewDrawnOffstage = true;
  return true;
}

bool QvMediaEntry::Draw_NextPendingPreviewOffstage(const boost::shared_ptr<QvProject>& spProject) {
  if (!spProject) return false;
  for (unsigned n = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntryByType(QV_MEDIA_SLIDE, n, false, true);
       ++n)
    if (spEntry->Draw_PendingPreviewOffstage()) return true;
  return false;
}

bool QvMediaEntry::Renew_PreviewAfterFrame() {
  if (!m_bPreviewRenewPending) return false;
  m_bPreviewRenewPending = false;
  const boost::shared_ptr<QvSlide> spSlide = Get_spItem_SLIDE();
  if (!spSlide || spSlide->Get_bModified() || spSlide->Get_bAnotherSlideShown()) return false;
  const boost::shared_ptr<QvItem> spPage = spSlide->Get_spSlideCanvas();
  if (!spPage) return false;
  // As at the picture's first showing: no edit, the modified flags as they were.
  const QvScopeEditableTarget editable;
  const QvScopeModified slideModified(spSlide);
  const QvScopeModified pageModified(spPage);
  return GenPreview();
}

// ---- Use by slides and titles -------------------------------------------------------------------

bool QvMediaEntry::Get_bRefLevel(const boost::shared_ptr<QvSlide>& spSlide, qvRefLevel* pLevel) {
  qvRefLevel level;
  const boost::shared_ptr<QvItem> spSlideItem = spSlide;
  for (const boost::shared_ptr<QvItem>& spObserver : m_vspObservers) {
    if (!spObserver) continue;
    const boost::shared_ptr<QvItem> spParent = spObserver->Get_spParentItem();
    switch (spObserver->Get_eItemType()) {
      case QV_ITEMTYPE_TRACK:
        level.m_iTrack = std::max(level.m_iTrack, spSlideItem && spParent == spSlideItem ? 2 : 1);
        break;
      case QV_ITEMTYPE_CANVAS:
        level.m_iCanvas = std::max(level.m_iCanvas, spSlideItem && spParent == spSlideItem ? 2 : 1);
        break;
      case QV_ITEMTYPE_CELL: {
        const boost::shared_ptr<QvItem> spGrand = spParent ? spParent->Get_spParentItem() : boost::shared_ptr<QvItem>();
        level.m_iCanvas = std::max(level.m_iCanvas, spSlideItem && spGrand == spSlideItem ? 2 : 1);
        break;
      }
      default: break;
    }
  }
  if (pLevel) *pLevel = level;
  return level.m_iTrack > 0 || level.m_iCanvas > 0;
}

std::wstring QvMediaEntry::Get_wszMediaAndTitle(int nLength) {
  std::wstring wszText = L"[" + QvGenericUtils::Get_wszMedia(m_eMedia, m_eImage) + L"] " + Get_wszNameStem();
  if (nLength >= 0 && wszText.size() > static_cast<std::size_t>(nLength))
    wszText = wszText.substr(0, static_cast<std::size_t>(nLength)) + L"...";
  return wszText;
}
