// Saving a project into its folder. A save never costs a file: its media files and the index take
// their places together, the index last, each only as a whole new one, and a save that could not
// write everything (a full disk, the memory run out) says so and leaves every file as it was. Also what
// playback asks before it starts (a saved item, an up-to-date MIDI preview) and an entry's file
// added once more.
// Sections:
// ---- What a save keeps aside ----
// ---- Writing the files ----
// ---- The save ----
// ---- Before playback ----
#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "basics/QvMemoryReserve.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvWriteFailure.h"
#include "generic/items/GGENERIC_BARENTRY.h"
#include "geometry/GSITEM_HOST.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvGLTexture.h"
#include "sound/GSOUND_MIDI.h"

// ---- What a save keeps aside ----

namespace {

namespace fs = std::filesystem;

// The project's folder and its entries' paths before the save, so that a failed save can put them
// back.
class QvProjectPaths {
public:
  explicit QvProjectPaths(QvProject& project) : m_wfsFolder(project.Get_wfsPath()) {
    for (unsigned zi = 0; zi < project.Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
      if (const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(static_cast<int>(zi)))
        m_vEntries.emplace_back(spEntry, spEntry->Get_wfsPath());
  }

  // An entry that moved waits for the next save under its old path again: its item must be
  // written there, so it is marked modified.
  void Restore(QvProject& project) const {
    project.m_wfsPath = m_wfsFolder;
    for (const auto& [spEntry, wfsPath] : m_vEntries) {
      if (spEntry->Get_wfsPath().native() == wfsPath.native()) continue;
      spEntry->Set_wfsPath(wfsPath);
      if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_bModified(true);
    }
  }

  // "Save as" over a copied folder: entries inside the old folder now live in the new one.
  void MoveInto(const fs::path& fsNewFolder) const {
    if (m_wfsFolder.empty()) return;
    const fs::path fsOldFolder = QvStdPath(m_wfsFolder);
    for (const auto& [spEntry, wfsPath] : m_vEntries) {
      if (!QvMediaEntry::Get_bPathInsideFolder(m_wfsFolder, wfsPath)) continue;
      std::error_code ec;
      const fs::path fsRelative = fs::relative(QvStdPath(wfsPath), fsOldFolder, ec);
      if (!ec && !fsRelative.empty()) spEntry->Set_wfsPath(QvBoostPath(fsNewFolder / fsRelative));
    }
  }

private:
  boost::filesystem::path m_wfsFolder;
  std::vector<std::pair<boost::shared_ptr<QvMediaEntry>, boost::filesystem::path>> m_vEntries;
};

// The QuickLook pictures show the target slide's canvas; they go first, so that no stale picture
// outlives a save, and come back only where a GL context can render the canvas. Where the lesson
// reaches them through a link or a mounted folder, they are not the lesson's: they stay as they are.
void Write_QuickLook(const fs::path& fsFolder) {
  const fs::path fsPreview = fsFolder / "QuickLook" / "Preview.png";
  const fs::path fsThumbnail = fsFolder / "QuickLook" / "Thumbnail.png";
  if (!QvLessonBounds::Get_bMayChange(fsPreview) || !QvLessonBounds::Get_bMayChange(fsThumbnail)) return;
  std::error_code ec;
  fs::remove(fsPreview, ec);
  fs::remove(fsThumbnail, ec);
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  if (!spCanvas || !spCanvas->UpdateFBOPreview(true)) return;
  const boost::shared_ptr<QvSlideCanvas> spTargetCanvas = QvLibrary::Get_spTargetSlideCanvas();
  const boost::shared_ptr<QvGLTexture> spTexture = spTargetCanvas ? spTargetCanvas->Get_spGLTexturePreview() : nullptr;
  if (!spTexture) return;
  spTexture->WriteImage(QvWidePath(fsPreview).c_str(), QV_IMAGE_BITMAP, 0.5f);
  if (!fs::is_regular_file(fs::symlink_status(fsPreview, ec))) return;
  QvSafeWriter thumbnail(fsThumbnail);
  thumbnail.m_bSuccess =
      fs::copy_file(fsPreview, thumbnail.Get_wfsWritePath(), fs::copy_options::overwrite_existing, ec);
  thumbnail.Finish();
}

// The first few names, and how many more: a save of a hundred slides on a full disk named every
// one of them, some 1,400 characters, and the alert built of them ran out of memory in its turn.
constexpr std::size_t kNamesTold = 3;
std::wstring Get_wszFewNames(const std::vector<std::wstring>& vwszNames) {
  const std::size_t nTold = vwszNames.size() > kNamesTold + 1 ? kNamesTold : vwszNames.size();
  std::wstring wszJoined;
  for (std::size_t zi = 0; zi < nTold; ++zi)
    wszJoined += (zi == 0 ? L"" : zi + 1 == vwszNames.size() ? L" and " : L", ") + vwszNames[zi];
  if (nTold < vwszNames.size()) wszJoined += L" and " + std::to_wstring(vwszNames.size() - nTold) + L" more";
  return wszJoined;
}

}  // namespace

// ---- Writing the files ----

namespace {

// The project folder the save writes into, made whole: the absolute path, false when it cannot be.
// A lesson made by hand or copied without its empty folders lacks some of them: the QuickLook
// pictures' writer makes none and alerted on every save. A folder that still cannot be made is
// reported by the writer that needs it.
bool Get_fsSaveFolder(const boost::filesystem::path& wfsFolder, fs::path* pfsFolder) {
  std::error_code ec;
  *pfsFolder = fs::absolute(QvStdPath(wfsFolder), ec);
  if (ec) return false;
  if (!fs::exists(*pfsFolder, ec)) return QvUIFileIO::CreateProjectFolders(QvBoostPath(*pfsFolder));
  QvUIFileIO::CreateProjectFolders(QvBoostPath(*pfsFolder));
  return true;
}

// The log's line for what a landed save went without for want of memory; with no memory even for
// the line, nothing.
void Warn_SavedWithout(const wchar_t* wszWhat) noexcept {
  try {
    QvSystemLog::Warning(std::wstring(L"The lesson was saved without ") + wszWhat + L": there was not enough memory");
  } catch (...) {
  }
}

// What writing a project's files came to: the files not written, those refused for the way out
// of the lesson they would be written through (by the way's words), the items written (marked
// modified again should the save not land), the slides written (whose work movies follow their
// MIDI previews), and whether the memory ran out meanwhile.
struct qvProjectMediaWrite {
  std::vector<std::wstring> vwszFailed;
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> vRefused;
  std::vector<boost::shared_ptr<QvItem>> vspWrittenItems;
  std::vector<boost::shared_ptr<QvSlide>> vspWrittenSlides;
  bool bOutOfMemory = false;

  void Refuse(const fs::path& fsPath) {
    const QvLessonBounds::qvWayOutShown way = QvLessonBounds::Get_WayOutShown(fsPath);
    const std::wstring wszWay = way.wszWhat.empty() ? std::wstring() : way.wszWhere + L" (" + way.wszWhat + L")";
    auto it = std::find_if(vRefused.begin(), vRefused.end(), [&](const auto& refused) { return refused.first == wszWay; });
    if (it == vRefused.end()) it = vRefused.insert(vRefused.end(), {wszWay, {}});
    it->second.push_back(QvWidePath(fsPath.filename()));
  }

  // Out of memory, a file is not written (its writer leaves the old one) and the save says why;
  // the items stay as they are, to be saved once memory is back.
  template <class Write>
  bool Written(const Write& write) {
    try {
      return write();
    } catch (const std::bad_alloc&) {
      bOutOfMemory = true;
      return false;
    }
  }
};

// Every modified entry's item written, then the index, as one change of the folder: the files
// wait whole under their temporary names, are pushed to the disk together and take their places
// only once all of them were written, so that a save that fails, or is cut off, leaves the lesson
// as the last save left it or as this one makes it, never some files of each. A file that could
// not be written gives the others up: nothing of the save takes its place.
void Write_ProjectFiles(QvUIFileIO& io, const boost::shared_ptr<QvProject>& spProject, const fs::path& fsFolder,
                        qvProjectMediaWrite& write) {
  QvProject& project = *spProject;
  QvScopeFolderSyncs folderSyncs(fsFolder);
  for (unsigned zi = 0; zi < project.Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(static_cast<int>(zi));
    if (!spEntry) continue;
    const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
    const bool bWrites = spItem && (spItem->Get_bModified() || !spEntry->Get_bMediaFileExist());
    // A file the lesson reaches through a link or a mounted folder is not written there (asked where
    // the write puts it): a change left unwritten is no saved lesson, so nothing of the save lands,
    // and its alert names the file and the way out.
    if (bWrites) QvUIFileIO::MoveIntoProjectFolder(spEntry);
    if (bWrites && !QvLessonBounds::Get_bMayChange(QvStdPath(spEntry->Get_wfsPath()))) {
      write.Refuse(QvStdPath(spEntry->Get_wfsPath()));
      continue;
    }
    if (bWrites) {
      write.vspWrittenItems.push_back(spItem);
      if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem))
        write.vspWrittenSlides.push_back(spSlide);
    }
    if (!write.Written([&] { return io.WriteModifiedItem(spEntry); }))
      write.vwszFailed.push_back(QvWidePath(QvStdPath(spEntry->Get_wfsPath()).filename()));
  }
  // The index last: it names the others.
  if (write.vwszFailed.empty() && write.vRefused.empty() &&
      !write.Written([&] { return QvUIFileIO::IOProjectIndex_Write(spProject); }))
    write.vwszFailed.push_back(QvUIFileIO::Get_wszIndexFileName());
  if (!write.vwszFailed.empty() || !write.vRefused.empty()) {
    folderSyncs.Abandon();
    return;
  }
  for (const fs::path& fsFailed : folderSyncs.Finish()) write.vwszFailed.push_back(QvWidePath(fsFailed.filename()));
}

// The one alert of a save that did not land: why first (the memory, a full disk, the size a file
// may have), the lesson by its name, and a few of the files not written. Out of memory still, it
// is said in fewer words, or not at all.
void Tell_NotSaved(const fs::path& fsFolder, const qvProjectMediaWrite& write) noexcept {
  try {
    const std::wstring wszWhy = write.bOutOfMemory ? L"there was not enough memory"
                                                   : QvWriteFailure::Get_wszReason(QvWriteFailure::Get_eLast());
    std::wstring wszAlert = L"the lesson \"" + QvWidePath(fsFolder.stem()) + L"\" was not saved";
    if (!wszWhy.empty()) wszAlert = wszWhy + L": " + wszAlert;
    if (!write.vwszFailed.empty())
      wszAlert += (wszWhy.empty() ? L": " : L"; ") + Get_wszFewNames(write.vwszFailed) + L" could not be written";
    // A refusal with no way out is a lesson open read-only.
    for (std::size_t zi = 0; zi < write.vRefused.size(); ++zi)
      wszAlert += (zi == 0 && write.vwszFailed.empty() && wszWhy.empty() ? L": " : L"; ") +
                  Get_wszFewNames(write.vRefused[zi].second) +
                  (write.vRefused[zi].first.empty() ? L" could not be written: the lesson is open read-only"
                                                    : L" could not be written through " + write.vRefused[zi].first);
    wszAlert[0] = static_cast<wchar_t>(std::towupper(wszAlert[0]));
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszAlert + L"." + QvScopeLessonBounds::Take_wszAppended());
  } catch (const std::bad_alloc&) {
    try {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"There was not enough memory: the lesson was not saved.");
    } catch (...) {
    }
  }
}

// What follows a save that landed. Playback's movie of a slide is made from its MIDI preview,
// which is in place only now; out of memory, the movie is made again when playback next asks for
// it, and the pictures wait for the next save.
void Finish_LandedSave(const fs::path& fsFolder, const qvProjectMediaWrite& write) {
  try {
    for (const boost::shared_ptr<QvSlide>& spSlide : write.vspWrittenSlides) spSlide->Update_EditedMovie();
  } catch (const std::bad_alloc&) {
    Warn_SavedWithout(L"its playback movie, made again when playback asks for it");
  }
  try {
    Write_QuickLook(fsFolder);
  } catch (const std::bad_alloc&) {
    Warn_SavedWithout(L"its QuickLook pictures");
  }
}

}  // namespace

// ---- The save ----

bool QvUIFileIO::IOProject_Write(const boost::filesystem::path& wfsFolder, const boost::shared_ptr<QvProject>& spProject,
                                 bool bFolderCopied) {
  if (!spProject) return false;
  // What the lesson's links and mounted folders kept the save from writing is told once, in the
  // save's own alert when it fails.
  const QvScopeLessonBounds bounds;
  // The memory may run out anywhere in the save, in its bookkeeping as in its writers: until the
  // files take their places, the save is given up whole, the project stays as it was and one alert
  // says why.
  std::optional<QvOSDependentProgress> progress;
  fs::path fsFolder;
  std::optional<QvProjectPaths> oldPaths;
  boost::filesystem::path wfsOldWorkFolder;
  bool bPathsMoved = false;
  qvProjectMediaWrite write;
  QvWriteFailure::Forget();
  try {
    progress.emplace(L"Saving project...");
    if (!Get_bProjectExtension(wfsFolder)) return false;
    if (!Get_fsSaveFolder(wfsFolder, &fsFolder)) return false;
    oldPaths.emplace(*spProject);
    wfsOldWorkFolder = Get_wfsProjectFolder();
    bPathsMoved = true;
    if (bFolderCopied) oldPaths->MoveInto(fsFolder);
    spProject->Set_wfsPath(QvBoostPath(fsFolder));
    Set_wfsProjectFolder(QvBoostPath(fsFolder));
    Write_ProjectFiles(*this, spProject, fsFolder, write);
  } catch (const std::bad_alloc&) {
    write.bOutOfMemory = true;
  }
  if (!write.vwszFailed.empty() || !write.vRefused.empty() || write.bOutOfMemory) {
    // What the save made is let go by now: its memory goes back to the system first, so that
    // putting the lesson back and the alert have room (with tens of kB left, the alert itself ran
    // out of memory, and none was shown).
    QvMemoryReserve::Give_Back();
    if (bPathsMoved) {
      oldPaths->Restore(*spProject);
      Set_wfsProjectFolder(wfsOldWorkFolder);
    }
    // What was written of the items did not take its place: they wait for the next save.
    for (const boost::shared_ptr<QvItem>& spItem : write.vspWrittenItems) spItem->Set_bModified(true);
    spProject->Set_bModified(true);
    write.vspWrittenItems.clear();
    write.vspWrittenSlides.clear();
    Tell_NotSaved(fsFolder.empty() ? QvStdPath(wfsFolder) : fsFolder, write);
    return false;
  }
  Finish_LandedSave(fsFolder, write);
  spProject->Set_bModified(false);
  return true;
}

// ---- Before playback ----

bool QvUIFileIO::SaveBeforePlayback(const boost::shared_ptr<QvMediaEntry>& spEntry, bool* pbMidiPreviewUpdated) {
  if (!spEntry) return false;
  if (pbMidiPreviewUpdated) *pbMidiPreviewUpdated = false;
  const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
  if (!spItem) return true;
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
  if (spItem->Get_bModified()) {
    // The save writes the slide and with it the preview playback reads.
    QvItemHost::Get_spItemHost()->ExecuteCommand(L"file", L"save,selected");
  } else if (spSlide && spSlide->m_bNeedsUpdateMidiPreview && spSlide->Write_MidiPreview()) {
    if (const boost::shared_ptr<QvMidi> spMidi = spSlide->Get_spMidi()) spMidi->OnEnteringEdit();
    if (pbMidiPreviewUpdated) *pbMidiPreviewUpdated = true;
  }
  if (spSlide) spSlide->m_bNeedsUpdateMidiPreview = false;
  // Playback lights the bars of the slide it plays: the item itself, else the slide being edited.
  QvBarEntry::s_bNeedsUpdate = true;
  return true;
}

bool QvUIFileIO::Duplicate_spMediaEntry(const boost::shared_ptr<QvProject>& spProject,
                                        const boost::shared_ptr<QvMediaEntry>& spSource,
                                        boost::shared_ptr<QvMediaEntry>& spNewEntry) {
  if (!spProject || !spSource) return false;
  std::error_code ec;
  if (!fs::is_regular_file(QvStdPath(spSource->Get_wfsPath()), ec)) return false;
  return AddFile(spProject, spSource->Get_wfsPath(), true, spNewEntry, true);
}
