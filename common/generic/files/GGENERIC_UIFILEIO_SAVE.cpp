// Saving a project into its folder. A save never costs a file: its media files and the index take
// their places together, the index last, each only as a whole new one, and a save that could not
// write everything (a full disk, the memory run out) says so and leaves every file as it was. Also what
// playback asks before it starts (a saved item, an up-to-date MIDI preview) and an entry's file
// added once more.
#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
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

std::wstring Get_wszJoined(const std::vector<std::wstring>& vwszNames) {
  std::wstring wszJoined;
  for (const std::wstring& wszName : vwszNames) wszJoined += (wszJoined.empty() ? L"" : L", ") + wszName;
  return wszJoined;
}

}  // namespace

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

// What writing a project's files came to: the files not written, the items written (marked
// modified again should the save not land), the slides written (whose work movies follow their
// MIDI previews), and whether the memory ran out meanwhile.
struct qvProjectMediaWrite {
  std::vector<std::wstring> vwszFailed;
  std::vector<boost::shared_ptr<QvItem>> vspWrittenItems;
  std::vector<boost::shared_ptr<QvSlide>> vspWrittenSlides;
  bool bOutOfMemory = false;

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
    // the write puts it): its item stays modified, the save's alert says why, and the rest of the
    // save goes on.
    if (bWrites) QvUIFileIO::MoveIntoProjectFolder(spEntry);
    if (bWrites && !QvLessonBounds::Get_bMayChange(QvStdPath(spEntry->Get_wfsPath()))) continue;
    if (bWrites) {
      write.vspWrittenItems.push_back(spItem);
      if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem))
        write.vspWrittenSlides.push_back(spSlide);
    }
    if (!write.Written([&] { return io.WriteModifiedItem(spEntry); }))
      write.vwszFailed.push_back(QvWidePath(QvStdPath(spEntry->Get_wfsPath()).filename()));
  }
  // The index last: it names the others.
  if (write.vwszFailed.empty() &&
      !write.Written([&] { return QvUIFileIO::IOProjectIndex_Write(spProject); }))
    write.vwszFailed.push_back(QvUIFileIO::Get_wszIndexFileName());
  if (!write.vwszFailed.empty()) {
    folderSyncs.Abandon();
    return;
  }
  for (const fs::path& fsFailed : folderSyncs.Finish()) write.vwszFailed.push_back(QvWidePath(fsFailed.filename()));
}

}  // namespace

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
  if (!write.vwszFailed.empty() || write.bOutOfMemory) {
    if (bPathsMoved) {
      oldPaths->Restore(*spProject);
      Set_wfsProjectFolder(wfsOldWorkFolder);
    }
    // What was written of the items did not take its place: they wait for the next save.
    for (const boost::shared_ptr<QvItem>& spItem : write.vspWrittenItems) spItem->Set_bModified(true);
    spProject->Set_bModified(true);
    write.vspWrittenItems.clear();
    write.vspWrittenSlides.clear();
    const std::wstring wszWhat = write.vwszFailed.empty() ? L"" : L": " + Get_wszJoined(write.vwszFailed) + L" could not be written";
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        L"The project \"" + QvWidePath(fsFolder.empty() ? QvStdPath(wfsFolder) : fsFolder) + L"\" was not saved" + wszWhat +
        (write.bOutOfMemory ? L": there was not enough memory for it." : L".") +
        QvScopeLessonBounds::Take_wszAppended());
    return false;
  }
  // The save has landed. Playback's movie of a slide is made from its MIDI preview, which is in
  // place only now; out of memory, the movie is made again when playback next asks for it.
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
  spProject->Set_bModified(false);
  return true;
}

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
