// Files and folders from outside come into a project: one file as a new media entry, a folder tree
// file by file, a plain copy into the project's folder of its kind, and a whole folder tree copied
// for "save as". No user's file is ever deleted or overwritten, and folder links are never followed:
// a link can lead back into the tree being walked. Last, the budget every import is held to and
// the taking back of an import that fails once its entry joined the lesson.
//
// Sections:
// ---- Files and folders into a project ----
// ---- Copies ----
// ---- The budget of an import ----
// ---- Taking back an import ----
#include <algorithm>
#include <filesystem>
#include <optional>

#include "basics/QvMemoryReserve.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvLessonLock.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GSITEM.h"

namespace {

namespace fs = std::filesystem;

// A real folder, not a link to one.
bool Get_bRealFolder(const fs::path& fsPath) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(fsPath, ec));
}

// Whether the path lies inside the folder (or is the folder), links resolved.
bool Get_bInside(const fs::path& fsPath, const fs::path& fsFolder) {
  std::error_code ec;
  const fs::path fsCanonicalFolder = fs::weakly_canonical(fsFolder, ec);
  if (ec) return false;
  const fs::path fsCanonicalPath = fs::weakly_canonical(fsPath, ec);
  if (ec) return false;
  auto itFolder = fsCanonicalFolder.begin();
  auto itPath = fsCanonicalPath.begin();
  for (; itFolder != fsCanonicalFolder.end(); ++itFolder, ++itPath)
    if (itPath == fsCanonicalPath.end() || *itPath != *itFolder) return false;
  return true;
}

bool Copy_FolderLevel(const fs::path& fsFolder, const fs::path& fsDestination) {
  std::error_code ec;
  for (fs::directory_iterator it(fsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path fsTarget = fsDestination / it->path().filename();
    // The lock is the copy's holder's, not part of the lesson.
    if (QvLessonLock::Get_bLockFileName(it->path())) continue;
    // What the copy's lesson reaches through a link or a mounted folder is not written there; the
    // rest of the copy goes on.
    if (!QvLessonBounds::Get_bMayChange(fsTarget)) continue;
    if (Get_bRealFolder(it->path())) {
      if (!fs::is_directory(fsTarget, ec) && !fs::create_directory(fsTarget, ec)) return false;
      if (!Copy_FolderLevel(it->path(), fsTarget)) return false;
    } else if (fs::is_symlink(fs::symlink_status(it->path(), ec))) {
      // The link itself goes along; what it names is not walked.
      fs::copy_symlink(it->path(), fsTarget, ec);
      if (ec) return false;
    } else if (!fs::copy_file(it->path(), fsTarget, fs::copy_options::none, ec) || ec) {
      return false;
    }
  }
  return !ec;
}

}  // namespace

// ---- Files and folders into a project -----------------------------------------------------------

std::wstring QvUIFileIO::Get_wszAddRefusal(const boost::shared_ptr<QvProject>& spProject,
                                           const boost::filesystem::path& wfsPath) {
  if (!spProject) return L"there is no project to add it to.";
  std::error_code ec;
  const fs::path fsPath = QvStdPath(wfsPath);
  if (wfsPath.native() == Get_wfsTargetProjectPath().native()) return L"it is the project's own folder.";
  if (fs::is_directory(fsPath, ec)) return L"it is a folder.";
  if (!fs::exists(fsPath, ec)) return L"there is no such file.";
  // A device, a pipe or a socket (or a link to one) would be read without end, or block.
  if (!fs::is_regular_file(fsPath, ec)) return L"it is not a regular file.";
  // A file of /proc or /sys passes as regular, its size 0, its bytes made as they are read (and
  // some never end): no media file is empty either.
  if (fs::file_size(fsPath, ec) == 0 || ec) return L"it is empty (its size reads 0).";
  const std::wstring wszExt = QvWidePath(fsPath.extension());
  qvMedia eMedia = QV_MEDIA_SLIDE;
  if (!Get_bAllowedExtension(wszExt) || !Get_eMediaFromExtension(wszExt, &eMedia, nullptr))
    return L"a lesson holds no files of the kind \"" + wszExt + L"\".";
  return {};
}

bool QvUIFileIO::AddFile(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsPath, bool,
                         boost::shared_ptr<QvMediaEntry>& spNewEntry, bool bNoTrack, std::wstring* pwszWhy) {
  const QvOSDependentProgress progress(L"Reading Media...");
  const auto refuse = [pwszWhy](const std::wstring& wszWhy) {
    if (pwszWhy) *pwszWhy = wszWhy;
    return false;
  };
  if (const std::wstring wszWhy = Get_wszAddRefusal(spProject, wfsPath); !wszWhy.empty()) return refuse(wszWhy);
  const fs::path fsPath = QvStdPath(wfsPath);
  const std::wstring wszExt = QvWidePath(fsPath.extension());
  qvMedia eMedia = QV_MEDIA_SLIDE;
  qvImage eImage = QV_IMAGE_BITMAP;
  Get_eMediaFromExtension(wszExt, &eMedia, &eImage);
  const QvImportJoin join(spProject, wfsPath);
  boost::shared_ptr<QvMediaEntry> spEntry;
  if (!QvLibrary::Get_spLibrary()->GenNewMedia(spProject, QvWidePath(fsPath.stem()), eMedia, eImage, wfsPath, spEntry) ||
      !spEntry) {
    // A media folder that leads out of the lesson is what kept the copy out, and is said so.
    const QvLessonBounds::qvWayOutShown way = QvLessonBounds::Get_WayOutShown(
        QvStdPath(spProject->Get_wfsPath()), QvStdPath(spProject->Get_wfsPath()) / QvGenericUtils::Get_wszMedia(eMedia));
    if (!way.wszWhat.empty())
      return refuse(L"it cannot be copied into the lesson through its folder " + way.wszWhere + L" (" + way.wszWhat +
                    L"), which leads out of the lesson.");
    return refuse(L"it cannot be read as media of the kind \"" + QvGenericUtils::Get_wszMedia(eMedia, eImage) +
                  L"\", or cannot be copied into the project's folder \"" + QvGenericUtils::Get_wszMedia(eMedia) + L"\".");
  }

  // What follows the joining (its selection, its clip, its slide or scene shown, its track) can run
  // out of memory too: the entry is then taken back out whole and the user told once. The
  // exception goes on, so that the command the import runs in takes back the undo entries it made
  // meanwhile (the switch that showed a new scene).
  try {
    spEntry->Set_bModified(false);
    Set_spLastAddedMediaEntry(spEntry);
    spNewEntry = spEntry;
    QvLibrary::SelectAfterCreation(spEntry, true, false);
    QvStlCommandBatch::Set_spLastCreatedItem(spEntry);
    // The slide being edited shows the new media among its clips.
    const boost::shared_ptr<QvSlide> spTargetSlide = QvLibrary::Get_spTargetSlide();
    if (spTargetSlide) spTargetSlide->Update_vClips();
    const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
    const qvItemType eType = spItem ? spItem->Get_eItemType() : QV_ITEMTYPE_NONE;
    // A new slide or scene is shown at once. One switch does it: a second one for the same item
    // finds no clip of it on the slide it switched to and changes nothing.
    if (eType == QV_ITEMTYPE_SLIDE || eType == QV_ITEMTYPE_GEOMETRY)
      QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spItem);
    const bool bTrackable = eType == QV_ITEMTYPE_GEOMETRY || eType == QV_ITEMTYPE_MOVIE || eType == QV_ITEMTYPE_AUDIO ||
                            eType == QV_ITEMTYPE_MIDI;
    if (!bNoTrack && bTrackable && spTargetSlide) spTargetSlide->AutoCreateTrackAfterDrop(spEntry);
  } catch (const std::exception& e) {
    spNewEntry.reset();
    boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
    join.Withdraw(spEntry, spItem, true, e);
    throw;
  }
  return true;
}

int QvUIFileIO::AddFolder(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsFolder,
                          int iLevel, bool bFlag) {
  const fs::path fsFolder = QvStdPath(wfsFolder);
  if (!Get_bRealFolder(fsFolder)) return 0;
  int nAdded = 0;
  std::error_code ec;
  for (fs::directory_iterator it(fsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (Get_bRealFolder(it->path())) {
      nAdded += AddFolder(spProject, QvBoostPath(it->path()), iLevel + 1, bFlag);
    } else if (!fs::is_symlink(fs::symlink_status(it->path(), ec)) || !fs::is_directory(it->path(), ec)) {
      boost::shared_ptr<QvMediaEntry> spEntry;
      nAdded += AddFile(spProject, QvBoostPath(it->path()), bFlag, spEntry, false) ? 1 : 0;
    }
  }
  return nAdded;
}

// ---- Copies -------------------------------------------------------------------------------------

bool QvUIFileIO::CopyFileToProject(const boost::filesystem::path& wfsSource, const boost::shared_ptr<QvProject>& spProject,
                                   boost::filesystem::path* pwfsDestination) {
  qvMedia eMedia = QV_MEDIA_SLIDE;
  qvImage eImage = QV_IMAGE_BITMAP;
  const fs::path fsSource = QvStdPath(wfsSource);
  if (!Get_eMediaFromExtension(QvWidePath(fsSource.extension()), &eMedia, &eImage)) return false;
  boost::filesystem::path wfsDestination =
      Get_wszMediaCompleteFileName(spProject, eMedia, eImage, QvWidePath(fsSource.filename()));
  if (wfsDestination.empty()) return false;
  if (!MakeUniqueFileName(wfsDestination, true, L"", eMedia, eImage)) return false;
  const fs::path fsDestination = QvStdPath(wfsDestination);
  if (!QvLessonBounds::Get_bMayChange(fsDestination)) return false;
  std::error_code ec;
  if (!fs::is_directory(fsDestination.parent_path(), ec)) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Target folder doesn't exist: " +
                                                          QvWidePath(fsDestination.parent_path()));
    return false;
  }
  // Whatever lies at the destination is someone's file: it is never replaced.
  if (!fs::copy_file(fsSource, fsDestination, fs::copy_options::none, ec) || ec) return false;
  if (pwfsDestination) *pwfsDestination = wfsDestination;
  return true;
}

void ChangeItemNames(const boost::filesystem::path& wfsPath, std::vector<boost::shared_ptr<QvItem>>* pvspItems) {
  if (!pvspItems) return;
  const std::wstring wszStem = QvWidePath(QvStdPath(wfsPath).stem());
  for (const boost::shared_ptr<QvItem>& spItem : *pvspItems) {
    if (!spItem) continue;
    switch (spItem->Get_eItemType()) {
      case QV_ITEMTYPE_MEDIA_ENTRY:
        spItem->Set_wfsPath(wfsPath);
        if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
          spEntry->GenPreview();
        spItem->Set_bModified(true);
        break;
      case QV_ITEMTYPE_PROJECT:
        spItem->Set_wszName(wszStem.c_str());
        spItem->Set_bModified(true);
        break;
      case QV_ITEMTYPE_NOTATION:
        // A score's name follows its path.
        spItem->Set_wfsPath(wfsPath);
        break;
      default:
        spItem->Set_wszName(wszStem.c_str());
        break;
    }
  }
}

bool QvUIFileIO::CopyFolder(const boost::filesystem::path& wfsSource, const boost::filesystem::path& wfsDestination) {
  const fs::path fsSource = QvStdPath(wfsSource);
  const fs::path fsDestination = QvStdPath(wfsDestination);
  // The copy's trace goes to the system log, not to the terminal the program was started from.
  QvSystemLog::Info(L"BEGIN: CopyFolder ");
  QvSystemLog::Info(L"- wfsPath_src: " + QvWidePath(fsSource));
  QvSystemLog::Info(L"- wfsPath_dest: " + QvWidePath(fsDestination));
  if (!Get_bRealFolder(fsSource)) return false;
  // A copy into the tree it copies would copy itself without end.
  if (Get_bInside(fsDestination, fsSource)) return false;
  std::error_code ec;
  if (!fs::is_directory(fsDestination, ec) && !fs::create_directories(fsDestination, ec)) return false;
  if (!Copy_FolderLevel(fsSource, fsDestination)) return false;
  QvSystemLog::Info(L"END: CopyFolder ");
  return true;
}

// ---- The budget of an import ----------------------------------------------------------------------

std::size_t& QvImportBudget::Get_rnBytes() {
  static std::size_t s_nBytes = kDefaultBytes;
  return s_nBytes;
}

std::wstring QvImportBudget::Get_wszTooBig(const std::wstring& wszPath) {
  return L"The file \"" + wszPath + L"\" is too big to import: what it holds does not fit in the memory. The lesson is as it was.";
}

// A budget is a whole number of MB but in tests, where it is kB.
std::wstring QvImportBudget::Get_wszTooBig(const std::wstring& wszPath, const std::bad_alloc& e) {
  const QvImportTooBig* pPast = dynamic_cast<const QvImportTooBig*>(&e);
  if (!pPast) return Get_wszTooBig(wszPath);
  const std::size_t nBytes = pPast->Get_nBudgetBytes();
  const std::wstring wszBudget = nBytes >= (std::size_t{1} << 20) ? std::to_wstring(nBytes >> 20) + L" MB"
                                                                  : std::to_wstring(nBytes >> 10) + L" kB";
  return L"The file \"" + wszPath + L"\" is too big to import: what it holds would take more than the " + wszBudget +
         L" one import may use. The lesson is as it was.";
}

// ---- Taking back an import ------------------------------------------------------------------------

struct QvImportJoin::qvKept {
  boost::shared_ptr<QvProject> spProject;
  std::wstring wszSource;
  unsigned nShownBefore = 0;
  bool bProjectModified = false;
  std::optional<fs::file_time_type> tIndexWritten;
  std::vector<QvId> vidTargets;
  boost::shared_ptr<QvItem> spSelection;
  boost::shared_ptr<QvSlide> spSlide;
  bool bSlideModified = false;
  std::vector<boost::shared_ptr<QvMediaEntry>> vspSlideMedia;
  boost::shared_ptr<QvSlideCell> spTitleCell;
  std::wstring wszTitle;
  boost::shared_ptr<QvMediaEntry> spLastAdded;
  boost::shared_ptr<QvItem> spLastCreated;
};

namespace {

// When the project's index was last written; none without a project folder or index.
std::optional<fs::file_time_type> Get_tIndexWritten(const boost::shared_ptr<QvProject>& spProject) {
  if (!spProject || spProject->Get_wfsPath().empty()) return std::nullopt;
  std::error_code ec;
  const fs::file_time_type t =
      fs::last_write_time(QvStdPath(spProject->Get_wfsPath()) / QvUtf8::Encode(QvUIFileIO::Get_wszIndexFileName()), ec);
  if (ec) return std::nullopt;
  return t;
}

boost::shared_ptr<QvSlideCell> Get_spTitleCell(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide ? spSlide->Get_spSlideCanvas() : nullptr;
  return spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
}

// The file and the previews that an import brought into the project folder under a free name:
// nobody else's, so they go with the entry.
void Remove_BroughtFiles(const boost::shared_ptr<QvProject>& spProject,
                         const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry || spEntry->Get_wfsPath().empty() || !QvUIFileIO::Get_bProjectPath(spProject, spEntry->Get_wfsPath()))
    return;
  std::error_code ec;
  for (int ePreview = 0; ePreview < QV_PREVIEW_COUNT; ++ePreview)
    QvLessonBounds::Remove(QvStdPath(spEntry->Get_wfsPreviewPath(static_cast<qvPreview>(ePreview))), ec);
  QvLessonBounds::Remove(QvStdPath(spEntry->Get_wfsPath()), ec);
}

}  // namespace

QvImportJoin::QvImportJoin(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsSource)
    : m_pKept(std::make_unique<qvKept>()) {
  qvKept& k = *m_pKept;
  k.spProject = spProject;
  k.wszSource = QvWidePath(QvStdPath(wfsSource));
  k.nShownBefore = QvOSDependent::Get_spOSDependent()->Get_nErrorsShown();
  k.bProjectModified = spProject && spProject->Get_bModified();
  k.tIndexWritten = Get_tIndexWritten(spProject);
  k.vidTargets.assign(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets));
  if (QvLibrary::Get_nSelectedItems() > 0) k.spSelection = QvLibrary::Get_spSelectedItem();
  k.spSlide = QvLibrary::Get_spTargetSlide();
  if (k.spSlide) {
    k.bSlideModified = k.spSlide->Get_bModified();
    for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot)
      k.vspSlideMedia.push_back(k.spSlide->Get_spSlideMediaEntry(eSlot));
    k.spTitleCell = Get_spTitleCell(k.spSlide);
    if (k.spTitleCell) k.wszTitle = k.spTitleCell->Get_wszText();
  }
  k.spLastAdded = QvUIFileIO::Get_spUIFileIO()->Get_spLastAddedMediaEntry();
  k.spLastCreated = QvStlCommandBatch::Get_spLastCreatedItem();
}

QvImportJoin::~QvImportJoin() = default;

void QvImportJoin::Withdraw(boost::shared_ptr<QvMediaEntry>& spEntry, boost::shared_ptr<QvItem>& spItem,
                            bool bBroughtFile, const std::exception& e) const {
  const qvKept& k = *m_pKept;
  // A save made meanwhile wrote the entry into the index and the slide: both are written again.
  const bool bSavedMeanwhile = Get_tIndexWritten(k.spProject) != k.tIndexWritten;
  if (k.spProject && spEntry) k.spProject->Del_spMediaEntry(spEntry, true);
  if (spItem) QvLibrary::Forget_spItem_IfMade(spItem);
  if (bBroughtFile) Remove_BroughtFiles(k.spProject, spEntry);
  std::copy(k.vidTargets.begin(), k.vidTargets.end(), std::begin(QvItem::m_systemInfo.m_idTargets));
  if (k.spSlide) {
    for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot)
      if (k.spSlide->Get_spSlideMediaEntry(eSlot) != k.vspSlideMedia[eSlot])
        k.spSlide->Set_spSlideMediaEntry(eSlot, k.vspSlideMedia[eSlot]);
    if (k.spTitleCell && k.spTitleCell->Get_wszText() != k.wszTitle) k.spTitleCell->Set_wszText(k.wszTitle.c_str());
    k.spSlide->Update_vClips();
    k.spSlide->Set_bModified(k.bSlideModified || bSavedMeanwhile);
  }
  if (k.spSelection)
    QvLibrary::SelectAfterCreation(k.spSelection, true, false);
  else
    QvLibrary::UnselectAll(true, true);
  QvUIFileIO::Get_spUIFileIO()->Set_spLastAddedMediaEntry(k.spLastAdded);
  QvStlCommandBatch::Set_spLastCreatedItem(k.spLastCreated);
  if (k.spProject) k.spProject->Set_bModified(k.bProjectModified || bSavedMeanwhile);
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  for (const qvUIUpdate eCode : {QV_UIUPDATE_APPTITLE, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW})
    spHost->UpdateFloatingBoxes(eCode, 0);
  spEntry.reset();
  spItem.reset();
  QvMemoryReserve::Give_Back();
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  if (os.Get_nErrorsShown() == k.nShownBefore) os.Get_bOSPanelError(Get_wszFailed(k.wszSource, e));
}

std::wstring QvImportJoin::Get_wszFailed(const std::wstring& wszPath, const std::exception& e) {
  if (const std::bad_alloc* pOut = dynamic_cast<const std::bad_alloc*>(&e))
    return QvImportBudget::Get_wszTooBig(wszPath, *pOut);
  return L"The file \"" + wszPath + L"\" could not be imported: " + QvUtf8::Decode(e.what()) +
         L". The lesson is as it was.";
}
