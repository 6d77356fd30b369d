// Saving a project into its folder. A save never costs a file: each media file and the index is
// replaced only by a whole new one, the index is written only after every media file it names, and
// a save that could not write everything says so and leaves the project as it was. Also what
// playback asks before it starts (a saved item, an up-to-date MIDI preview) and an entry's file
// added once more.
#include <algorithm>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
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
// outlives a save, and come back only where a GL context can render the canvas.
void Write_QuickLook(const fs::path& fsFolder) {
  const fs::path fsPreview = fsFolder / "QuickLook" / "Preview.png";
  const fs::path fsThumbnail = fsFolder / "QuickLook" / "Thumbnail.png";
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
  if (fs::is_regular_file(fsPreview, ec)) fs::copy_file(fsPreview, fsThumbnail, fs::copy_options::overwrite_existing, ec);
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

// What writing a project's media came to: the files not written, the slides written (whose work
// movies follow their MIDI previews), and whether the memory ran out meanwhile.
struct qvProjectMediaWrite {
  std::vector<std::wstring> vwszFailed;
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

// Every modified entry's item written; the files pushed to the disk together and put in place at
// the scope's end, their folders synced once each. A file that could not take its place leaves
// its item to be written by the next save.
void Write_ProjectMedia(QvUIFileIO& io, QvProject& project, qvProjectMediaWrite& write) {
  QvScopeFolderSyncs folderSyncs;
  for (unsigned zi = 0; zi < project.Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(static_cast<int>(zi));
    if (!spEntry) continue;
    const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
    if (spItem && (spItem->Get_bModified() || !spEntry->Get_bMediaFileExist()))
      if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem))
        write.vspWrittenSlides.push_back(spSlide);
    if (!write.Written([&] { return io.WriteModifiedItem(spEntry); }))
      write.vwszFailed.push_back(QvWidePath(QvStdPath(spEntry->Get_wfsPath()).filename()));
  }
  for (const fs::path& fsFailed : folderSyncs.Finish()) {
    write.vwszFailed.push_back(QvWidePath(fsFailed.filename()));
    for (unsigned zi = 0; zi < project.Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
      const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(static_cast<int>(zi));
      const boost::shared_ptr<QvItem> spItem = spEntry ? spEntry->Get_spItem() : nullptr;
      if (spItem && QvStdPath(spEntry->Get_wfsPath()).lexically_normal() == fsFailed.lexically_normal())
        spItem->Set_bModified(true);
    }
  }
}

}  // namespace

bool QvUIFileIO::IOProject_Write(const boost::filesystem::path& wfsFolder, const boost::shared_ptr<QvProject>& spProject,
                                 bool bFolderCopied) {
  if (!spProject) return false;
  const QvOSDependentProgress progress(L"Saving project...");
  if (!Get_bProjectExtension(wfsFolder)) return false;
  fs::path fsFolder;
  if (!Get_fsSaveFolder(wfsFolder, &fsFolder)) return false;

  const QvProjectPaths oldPaths(*spProject);
  const boost::filesystem::path wfsOldWorkFolder = Get_wfsProjectFolder();
  if (bFolderCopied) oldPaths.MoveInto(fsFolder);
  spProject->Set_wfsPath(QvBoostPath(fsFolder));
  Set_wfsProjectFolder(QvBoostPath(fsFolder));

  // The media first, so that the index never names a file that is not there whole: they are in
  // place, their folders synced, before the index is written.
  qvProjectMediaWrite write;
  Write_ProjectMedia(*this, *spProject, write);
  // Playback's movie of a slide is made from its MIDI preview, which is in place only now.
  for (const boost::shared_ptr<QvSlide>& spSlide : write.vspWrittenSlides) spSlide->Update_EditedMovie();
  if (write.vwszFailed.empty() && !write.Written([&] { return IOProjectIndex_Write(spProject); }))
    write.vwszFailed.push_back(Get_wszIndexFileName());
  if (!write.vwszFailed.empty()) {
    oldPaths.Restore(*spProject);
    Set_wfsProjectFolder(wfsOldWorkFolder);
    spProject->Set_bModified(true);
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        L"The project \"" + QvWidePath(fsFolder) + L"\" was not saved: " + Get_wszJoined(write.vwszFailed) +
        (write.bOutOfMemory ? L" could not be written: there was not enough memory for it." : L" could not be written."));
    return false;
  }
  Write_QuickLook(fsFolder);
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
