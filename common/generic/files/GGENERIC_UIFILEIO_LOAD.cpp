// Media entries load their items when something needs them and let them go again: the reader of
// the entry's kind makes a fresh item, the library files it, the entry holds it; a modified item is
// written before it is let go.
#include <boost/make_shared.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

namespace {

// The item type that holds each media kind's content, by qvMedia.
constexpr qvItemType kMediaItemTypes[QV_MEDIA_COUNT] = {QV_ITEMTYPE_SLIDE,    QV_ITEMTYPE_AUDIO,    QV_ITEMTYPE_MIDI,
                                                        QV_ITEMTYPE_IMAGE,    QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_GEOMETRY,
                                                        QV_ITEMTYPE_MOVIE};

// A new item for a file of the kind. A slide about to be read starts without default children:
// the file says what it holds.
boost::shared_ptr<QvItem> New_spItemToRead(QvMediaFormats& formats, QvMediaEntry& entry, const std::wstring& wszName) {
  const QvScopeGenDefaultChildren defaults(QvItem::m_bGenDefaultChildren && entry.Get_eMedia() != QV_MEDIA_SLIDE);
  const boost::shared_ptr<QvItem> spItem = formats.New_spMediaItem(entry.Get_eMedia(), entry.Get_eImage(), wszName);
  Make_Registered(spItem);
  return spItem;
}

// A preview file on disk is read when the preview is first wanted; a missing one is rendered now.
void Assert_Preview(QvUIFileIO& io, const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry->m_spPreviewTexture && !io.LoadPreview_OnFirstUse(spEntry)) spEntry->GenPreview();
}

// Sounds, MIDI and movies last as long as their media: a length other than the index's marks the
// entry, whose index is then written again.
void Update_Duration(QvMediaEntry& entry) {
  const double fRead = entry.m_fDuration;
  if (entry.Get_fDuration_MSecs() != fRead) entry.Set_bModified(true);
}

// True when both files exist and hold the same bytes: a rewrite that changed nothing.
bool Get_bSameBytes(const std::filesystem::path& fsA, const std::filesystem::path& fsB) {
  std::error_code ec;
  const std::uintmax_t nSize = std::filesystem::file_size(fsA, ec);
  if (ec || std::filesystem::file_size(fsB, ec) != nSize || ec) return false;
  std::ifstream a(fsA, std::ios::binary), b(fsB, std::ios::binary);
  if (!a || !b) return false;
  // Block by block: every slide of a save is compared, and a slide file is a few hundred kilobytes.
  std::array<char, 65536> aBlockA, aBlockB;
  for (;;) {
    a.read(aBlockA.data(), aBlockA.size());
    b.read(aBlockB.data(), aBlockB.size());
    const std::streamsize nRead = a.gcount();
    if (nRead != b.gcount() || !std::equal(aBlockA.data(), aBlockA.data() + nRead, aBlockB.data())) return false;
    if (a.bad() || b.bad()) return false;
    if (nRead < static_cast<std::streamsize>(aBlockA.size())) return a.eof() && b.eof();
  }
}

// After a write that changed the file: the preview picture is drawn when it is first shown (or
// when the entry is next loaded), not on the save's way; what playback reads (a slide's MIDI
// preview) is written at once. The picture on disk, the last one drawn, stays until then, marked as
// of an older state so that it is not read back as the slide's: taken away at the save, it left a
// slide saved while another was shown (changed by a step acting on it from there, the undo of
// Create > Bar after a switch) without a picture on disk, in a lesson closed before it was shown
// again without any.
void Defer_Preview(QvMediaEntry& entry) {
  std::error_code ec;
  const std::filesystem::path fsPicture = QvStdPath(entry.Get_wfsPreviewPath(QV_PREVIEW_XIM));
  entry.Set_bPreviewPending(true);
  entry.Set_bPreviewFileStale(!fsPicture.empty() && std::filesystem::is_regular_file(fsPicture, ec));
  if (const boost::shared_ptr<QvMediaEntry> spThis = entry.Get_spThisMediaEntry())
    QvUIFileIO::WritePlaybackPreview(spThis);
}

// The commands begun (QvStlCommandManager::Get_nCommandsBegun) when the save that runs by
// itself began; 0 while none does.
unsigned long s_nSaveByItself = 0;

// The slide shown has its picture drawn and written with its file at a save (with its playback
// song). Left to its card's first showing, as before, a lesson whose Slides column never showed
// was saved without the picture, and the next open drew the grey placeholder in its place. A
// save within a command may come before the page is laid out: the picture is drawn again after
// the next frame; a save by itself after a frame that showed the page as it stands draws it once
// (a second drawing of a heavy scene cost a second a save on a slow machine). False for a slide
// not shown (its page cannot be drawn now; with none shown, as in a save with no window, neither
// can any page) or a picture not drawn.
bool Write_ShownSlidePicture(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  if (!spSlide || QvLibrary::Get_spTargetSlide() != spSlide || spSlide->Get_bAnotherSlideShown()) return false;
  spEntry->Set_bPreviewPending(false);
  const bool bAsShown = QvUIFileIO::Get_bSavedPageAsShown(spEntry);
  if (!spEntry->GenPreview()) return false;
  spEntry->Set_bPreviewRenewPending(!bAsShown);
  return true;
}

template <class F>
bool ForEachEntry(const boost::shared_ptr<QvProject>& spProject, F fnEach) {
  if (!spProject) return false;
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    if (spEntry && !fnEach(spEntry)) return false;
  }
  return true;
}

// A file as it stands on disk: its path, size and last change. A read refused with an alert is
// not tried again on the same file (the timeline, the inspector and the preview each ask a
// damaged slide for its item, and each read raised the same alert); the file changed is read anew.
struct qvRefusedMediaFile {
  std::string szPath;
  std::uintmax_t nBytes = 0;
  std::filesystem::file_time_type tChanged{};
  bool operator==(const qvRefusedMediaFile& other) const {
    return szPath == other.szPath && nBytes == other.nBytes && tChanged == other.tChanged;
  }
};

qvRefusedMediaFile Get_RefusedMediaFileKey(const std::filesystem::path& fsPath) {
  qvRefusedMediaFile key;
  std::error_code ec;
  key.szPath = fsPath.lexically_normal().string();
  key.nBytes = std::filesystem::file_size(fsPath, ec);
  key.tChanged = std::filesystem::last_write_time(fsPath, ec);
  return key;
}

// Main thread only, as the loads are; bounded, the oldest refusal forgotten first.
std::vector<qvRefusedMediaFile>& RefusedMediaFiles() {
  static std::vector<qvRefusedMediaFile> s_vRefused;
  return s_vRefused;
}

bool Get_bRefusedMediaFile(const qvRefusedMediaFile& key) {
  const std::vector<qvRefusedMediaFile>& v = RefusedMediaFiles();
  return std::find(v.begin(), v.end(), key) != v.end();
}

void Remember_RefusedMediaFile(const qvRefusedMediaFile& key) {
  std::vector<qvRefusedMediaFile>& v = RefusedMediaFiles();
  const std::size_t kMaxRefused = 256;
  if (v.size() >= kMaxRefused) v.erase(v.begin());
  v.push_back(key);
}

}  // namespace

void QvUIFileIO::MoveIntoProjectFolder(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return;
  const boost::shared_ptr<QvProject> spProject = spEntry->Get_spParentProject();
  if (!spProject || spProject->Get_wfsPath().empty()) return;
  const boost::filesystem::path wfsPath = spEntry->Get_wfsPath();
  if (wfsPath.empty() || Get_bProjectPath(spProject, wfsPath)) return;
  const boost::filesystem::path wfsTarget = MakeProjectPath(spProject, spEntry->Get_eMedia(), wfsPath);
  if (wfsTarget.empty()) return;
  spEntry->Set_wfsPath(wfsTarget);
  if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_bModified(true);
}

boost::shared_ptr<QvItem> QvUIFileIO::LoadItem(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (!spEntry) return {};
  if (const boost::shared_ptr<QvItem> spLoaded = spEntry->Get_spItem()) {
    MoveIntoProjectFolder(spEntry);
    Assert_Preview(*this, spEntry);
    return spLoaded;
  }
  const qvMedia eMedia = spEntry->Get_eMedia();
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return {};
  // Only a plain file is read: a missing file, or one behind a way out of the lesson, leaves the
  // entry without an item.
  const boost::filesystem::path wfsPath = spEntry->Get_wfsPath();
  std::error_code ec;
  if (wfsPath.empty() || spEntry->Get_bKeptUnopened() || !std::filesystem::is_regular_file(QvStdPath(wfsPath), ec)) return {};
  const boost::shared_ptr<QvMediaFormats> spFormats = Get_spMediaFormats();
  const boost::shared_ptr<QvItem> spItem = New_spItemToRead(*spFormats, *spEntry, QvWidePath(QvStdPath(wfsPath).stem()));
  if (!spItem) return {};
  const qvRefusedMediaFile key = Get_RefusedMediaFileKey(QvStdPath(wfsPath));
  if (Get_bRefusedMediaFile(key)) return {};
  const unsigned nErrorsBefore = QvOSDependent::Get_spOSDependent()->Get_nErrorsShown();
  if (!spFormats->Read(eMedia, wfsPath, spItem)) {
    // Only a refusal the user was told of is kept: a read that failed silently may be tried again.
    if (QvOSDependent::Get_spOSDependent()->Get_nErrorsShown() != nErrorsBefore) Remember_RefusedMediaFile(key);
    return {};
  }

  QvLibrary::Get_spLibrary()->Add(spItem);
  spEntry->Set_spItem(spItem);
  MoveIntoProjectFolder(spEntry);
  Assert_Preview(*this, spEntry);
  Update_Duration(*spEntry);
  // What was just read is what is on disk, whatever the steps above marked.
  spItem->Set_bModified(false);
  return spItem;
}

bool QvUIFileIO::LoadItem(const boost::shared_ptr<QvProject>& spProject) {
  return ForEachEntry(spProject, [this](const boost::shared_ptr<QvMediaEntry>& spEntry) {
    return static_cast<bool>(LoadItem(spEntry));
  });
}

bool QvUIFileIO::UnloadItem(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return false;
  const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
  if (!spItem) return true;
  // A modified item whose write failed is all there is of the user's work: it stays.
  if (spItem->Get_bModified() && !WriteItem(spEntry)) return false;
  spEntry->Set_spItem({});
  return true;
}

bool QvUIFileIO::UnloadItem(const boost::shared_ptr<QvProject>& spProject) {
  return ForEachEntry(spProject, [this](const boost::shared_ptr<QvMediaEntry>& spEntry) { return UnloadItem(spEntry); });
}

QvUIFileIO::QvScopeSaveByItself::QvScopeSaveByItself() : m_nOuter(s_nSaveByItself) {
  const boost::shared_ptr<QvStlCommandManager> spCommands = QvStlCommandManager::Get_spStlCommandManager();
  s_nSaveByItself = spCommands->Get_nCommandsRunning() == 1 ? spCommands->Get_nCommandsBegun() : 0;
}

QvUIFileIO::QvScopeSaveByItself::~QvScopeSaveByItself() { s_nSaveByItself = m_nOuter; }

bool QvUIFileIO::Get_bSavedPageAsShown(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvSlide> spSlide = spEntry ? spEntry->Get_spItem_SLIDE() : nullptr;
  if (!spSlide || s_nSaveByItself == 0) return false;
  // Nothing ran within the save before its picture, the last frame came after every command before
  // the save, and its instrument lit the slide's own notes.
  return QvStlCommandManager::Get_spStlCommandManager()->Get_nCommandsBegun() == s_nSaveByItself &&
         spEntry->Get_bShownByFrameSince(s_nSaveByItself - 1) &&
         QvControllerInstrument::Get_spControllerInstrument()->Get_bLitOwner(spSlide);
}

bool QvUIFileIO::WriteItem(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return false;
  const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
  const qvMedia eMedia = spEntry->Get_eMedia();
  if (!spItem || eMedia < 0 || eMedia >= QV_MEDIA_COUNT || spItem->Get_eItemType() != kMediaItemTypes[eMedia])
    return false;
  MoveIntoProjectFolder(spEntry);
  const boost::filesystem::path wfsPath = spEntry->Get_wfsPath();
  if (wfsPath.empty()) return false;
  // A project folder made by hand or copied without its empty media folders still takes new files.
  std::error_code ec;
  QvLessonBounds::CreateDirectories(QvStdPath(wfsPath).parent_path(), ec);
  if (eMedia == QV_MEDIA_SLIDE) spItem->UpdateChildrenIds();
  // The new file takes the old one's place only once it is whole, whatever the writer of the kind.
  // A kind whose writer is safe on its own joins this writer: the file is renamed once.
  QvSafeWriter writer(QvStdPath(wfsPath));
  writer.m_bSuccess = Get_spMediaFormats()->Write(eMedia, QvBoostPath(writer.Get_wfsWritePath()), spItem);
  // A writer with nothing to write (a movie keeps its file) succeeds when the file is there.
  const bool bNothingWritten = !std::filesystem::exists(writer.Get_wfsWritePath(), ec);
  // The same bytes again (an edit undone, a tempo set back) leave the preview as it is, unless it
  // was made from another state meanwhile (the slide shown between an undo and its redo).
  const bool bSameBytes = writer.m_bSuccess && Get_bSameBytes(writer.Get_wfsWritePath(), QvStdPath(wfsPath));
  const bool bWritten = writer.Finish() || (writer.m_bSuccess && bNothingWritten && std::filesystem::exists(QvStdPath(wfsPath), ec));
  if (!bWritten) return false;
  spItem->Set_bModified(false);
  const bool bPictureOnDisk =
      std::filesystem::is_regular_file(QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM)), ec);
  const bool bHasPreview = spEntry->Get_bPreviewPending() || bPictureOnDisk;
  if (bSameBytes && bHasPreview && !spEntry->Get_bPreviewOfUnsaved()) {
    // A picture left to the slide's first showing (a lesson saved so before) is drawn now.
    if (eMedia == QV_MEDIA_SLIDE && !bPictureOnDisk && spEntry->Get_bPathComplete()) Write_ShownSlidePicture(spEntry);
    return true;
  }
  // Only slides are written often enough for their previews to weigh on a save: the slide shown
  // is drawn and written with its file; another one keeps its last picture until it is shown.
  if (eMedia == QV_MEDIA_SLIDE && spEntry->Get_bPathComplete()) {
    if (!Write_ShownSlidePicture(spEntry)) Defer_Preview(*spEntry);
    return true;
  }
  spEntry->GenPreview();
  return true;
}

bool QvUIFileIO::WriteModifiedItem(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return false;
  const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
  if (!spItem) return true;
  if (!spItem->Get_bModified() && spEntry->Get_bMediaFileExist()) return true;
  return WriteItem(spEntry);
}
