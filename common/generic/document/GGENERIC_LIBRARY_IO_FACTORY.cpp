// The library's factories: opening or creating a project with the two load passes of its media,
// and new media entries of each kind brought into the project folder. Main thread only.
//
// Sections:
// ---- Projects ----
// ---- Load passes ----
// ---- New media ----
// ---- New media in memory ----
#include <boost/make_shared.hpp>
#include <algorithm>
#include <array>
#include <filesystem>
#include <new>
#include <optional>

#include "basics/QvMemoryReserve.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvLessonLock.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvWriteFailure.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

namespace sfs = std::filesystem;

namespace {

constexpr int kEditableTargetSlot = 15;
constexpr int kSlideMediaGeometry = 1;
constexpr int kSlideMediaNotation = 3;

// A file of a foreign format is written in its media kind's own format when added, as the table of
// formats says.
bool Get_bConverts(qvMedia eMedia, const sfs::path& fsSource) {
  const QvFileFormat* pFormat = QvFileFormats::Find(QvBoostPath(fsSource));
  return pFormat && pFormat->m_eMedia == eMedia && pFormat->m_bConverted;
}

bool Get_bExists(const sfs::path& fsPath) {
  std::error_code ec;
  return sfs::exists(sfs::symlink_status(fsPath, ec));
}

// The place in the project folder for a file of that name: numbered when an entry uses the name,
// when it is the source itself, or when any file is there, so that no file is ever written over.
boost::filesystem::path Get_wfsFreeTarget(const boost::shared_ptr<QvProject>& spProject,
                                          const boost::shared_ptr<QvMediaEntry>& spEntry, const std::wstring& wszName) {
  std::error_code ec;
  if (!sfs::is_directory(QvStdPath(spProject->Get_wfsPath()), ec)) return {};
  // Media live in the folder of their kind.
  if (!QvUIFileIO::CreateProjectFolders(spProject->Get_wfsPath())) return {};
  boost::filesystem::path wfsTarget =
      QvUIFileIO::Get_wszMediaCompleteFileName(spProject, spEntry->Get_eMedia(), spEntry->Get_eImage(), wszName);
  if (wfsTarget.empty()) return {};
  if (spProject->Get_bPathAlreadyAssigned(wfsTarget, spEntry, boost::shared_ptr<QvItem>()) ||
      Get_bExists(QvStdPath(wfsTarget)))
    wfsTarget = QvUIFileIO::MakePathUnique(wfsTarget);
  if (wfsTarget.empty() || !QvMediaEntry::Get_bPathInsideFolder(spProject->Get_wfsPath(), wfsTarget)) return {};
  return wfsTarget;
}

void RunCommand(const wchar_t* wszCommand, const wchar_t* wszArgument) {
  QvItemHost::Get_spItemHost()->ExecuteCommand(wszCommand, wszArgument);
}

// A slide made from no file takes the preferred song structure, key and tempo; a stored value
// outside its choices or the tempo range gives the designed default or the nearest tempo.
void Init_PreferredSong(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  const int eStructure = spPreferences->Get_ziChoice(L"Advanced.SongStructure");
  const int eKey = spPreferences->Get_ziChoice(L"Advanced.Key");
  const unsigned nBpm = spPreferences->Get_nBpm();
  spSlide->Init_SongStructure(static_cast<qvSongStructure>(eStructure));
  if (spSlide->Get_eKey() != eKey || spSlide->Get_nBpm() != nBpm) {
    spSlide->Set_eKey(static_cast<qvTonic>(eKey));
    spSlide->Set_nBpm(nBpm);
    spSlide->Set_bModified(true);
  }
}

}  // namespace

// ---- Projects -------------------------------------------------------------------------------------

boost::shared_ptr<QvProject> QvProject::GenProject_File(const boost::filesystem::path& wfsFolder) {
  const boost::shared_ptr<QvProject> spProject = QvUIFileIO::Get_spUIFileIO()->IOProject_Read(wfsFolder);
  if (!spProject) return spProject;
  // Only a folder that opens is a recent document: a refused one would be offered again and again.
  QvOSDependent::Get_spOSDependent()->OSApp_SaveRecentPathName(QvWidePath(QvStdPath(wfsFolder)));
  QvLibrary::Get_spLibrary()->Add(spProject);
  return spProject;
}

boost::shared_ptr<QvProject> QvProject::GenProject_Memory(const wchar_t* wszName) {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(wszName);
  spLibrary->Add(spProject);
  // One slide of one section on a canvas, and a notation of default staves that is its notation.
  // The first slide of a new project is a title slide for the guitar, whatever was preferred.
  const boost::shared_ptr<QvSlide> spSlide =
      QvSlide::New_spSlide_Default(QV_SLIDETEMPLATE_TITLE_GUITAR, QvSlide::Get_ePreferredMovieResolution());
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), nullptr, false);
  spEntry->Set_spItem(spSlide);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  spLibrary->Add(spSlide);
  boost::shared_ptr<QvMediaEntry> spNotationEntry;
  if (!GenNotationMediaEntry_Memory(spProject, spNotationEntry)) return {};
  spSlide->Set_spSlideMediaEntry(kSlideMediaNotation, spNotationEntry);
  return spProject;
}

namespace {

using qvTouchedEntries = std::vector<boost::shared_ptr<QvMediaEntry>>;

// The file service's parent context names the documents it read or wrote last; once the library is
// emptied they are the closed lesson's, and holding them kept that whole lesson in memory until the
// next open freed it inside its own reading. The project now open takes the project's place (a
// block written next still knows it is written inside a project, as before); the others go.
void Forget_ClosedParents(const boost::shared_ptr<QvProject>& spOpened) {
  if (QvUIFileIO::s_spParentProject) QvUIFileIO::s_spParentProject = spOpened;
  QvUIFileIO::s_spParentSlide.reset();
  QvUIFileIO::s_spParentNotation.reset();
  QvUIFileIO::s_spParentAudio.reset();
  QvUIFileIO::s_spParentGeometry.reset();
  // The playback's bar table holds the slide it was built for, which kept that slide alive too; the
  // next play builds it again for the slide then open.
  QvBarEntry::Clear_vBarEntries();
  QvBarEntry::s_bNeedsUpdate = true;
  // The instrument scenes kept for standing in are the closed lesson's: the lesson opened builds
  // its own, dressed in its own textures.
  QvGeoModeler::Get_spGeoModeler()->Forget_KeptInstruments();
}

// A lesson whose folder takes no lock file: on a medium that takes no file at all, which no save
// could write either, it opens read-only, said once; otherwise it opens without a lock, and the
// teacher is told once that another copy of the program will not know of it.
void Open_WithoutLock(const std::filesystem::path& fsLesson, bool* pbReadOnly) {
  const std::wstring wszLesson = L"The lesson \"" + QvWidePath(fsLesson.filename()) + L"\"";
  const qvWriteFailure eWhy = QvWriteFailure::Get_eWhy(fsLesson / QvLessonLock::kszFileName);
  if (eWhy == qvWriteFailure::FolderReadOnly || eWhy == qvWriteFailure::FileSystemReadOnly) {
    *pbReadOnly = true;
    QvLessonLock::Set_ReadOnly(fsLesson, true);
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        wszLesson + L" opens read-only, as " + QvWriteFailure::Get_wszReason(eWhy) +
        L". Nothing of it will be written; File > Save As saves it elsewhere.");
    return;
  }
  QvSystemLog::Warning(wszLesson + L" (" + QvWidePath(fsLesson) + L") takes no lock file: it opens without one.");
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
      wszLesson + L" opens, but its folder took no lock file: another copy of the program that opens it will not be "
                  L"told that it is open here.");
}

// One lesson, one writer: the lesson's lock is taken before its read (whose recovery and sweep
// write); held by another copy of the program, the teacher is told who holds it and asked whether
// to open it read-only. False when the open is cancelled.
bool Lock_ForOpen(const std::filesystem::path& fsLesson, bool* pbReadOnly) {
  *pbReadOnly = false;
  // A lesson that is not there is no one's to lock: its read says once that it is missing.
  std::error_code ec;
  if (!std::filesystem::is_directory(fsLesson, ec)) return true;
  QvLessonLock::qvHolder other;
  const QvLessonLock::qvTake eTake = QvLessonLock::Take(fsLesson, &other);
  if (eTake == QvLessonLock::qvTake::Failed) Open_WithoutLock(fsLesson, pbReadOnly);
  if (eTake != QvLessonLock::qvTake::HeldByOther) return true;
  const std::wstring wszQuestion =
      L"The lesson \"" + QvWidePath(fsLesson.filename()) + L"\" is open in another copy of the program, held by " +
      QvLessonLock::Get_wszHolder(other) +
      L". Do you want to open it read-only? Nothing of it will be written; File > Save As saves it elsewhere.";
  if (!QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(L"Lesson in Use", wszQuestion, 2, false)) {
    QvLessonLock::Note_OpenCancelled();
    return false;
  }
  *pbReadOnly = true;
  QvLessonLock::Set_ReadOnly(fsLesson, true);
  return true;
}

// The lesson open before an open that did not come about keeps its lock and its read-only mark;
// whatever the open took is let go.
void Keep_OpenLessonLock() {
  const boost::shared_ptr<QvProject> spOpen = QvLibrary::Get_spTargetProject();
  const std::filesystem::path fsOpen =
      spOpen && spOpen->Get_bPathComplete() ? QvStdPath(spOpen->Get_wfsPath()) : std::filesystem::path();
  QvLessonLock::Keep_Only(fsOpen, !fsOpen.empty() && QvLessonLock::Get_bReadOnly(fsOpen));
}

// Read before clearing: a folder that cannot be opened must not cost the open project. Empty when
// the folder does not open or no project could be made.
boost::shared_ptr<QvProject> Open_Project(QvLibrary& library, QvUIFileIO& fileIO, const std::wstring& wszName,
                                          bool bClear, bool bHasProject) {
  boost::shared_ptr<QvProject> spProject;
  bool bReadOnly = false;
  std::error_code ec;
  const std::filesystem::path fsLesson = std::filesystem::absolute(QvStdPath(QvBoostPath(wszName)), ec);
  if (!wszName.empty()) {
    const bool bLocked = Lock_ForOpen(fsLesson, &bReadOnly);
    spProject = bLocked ? fileIO.IOProject_Read(QvBoostPath(wszName)) : nullptr;
    if (!spProject) {
      Keep_OpenLessonLock();
      // With no project open before, the program goes on with a new one rather than with none.
      if (!bHasProject) library.GenNewProject(L"", bClear);
      return {};
    }
    QvOSDependent::Get_spOSDependent()->OSApp_SaveRecentPathName(wszName);
  }
  QvLessonLock::Keep_Only(wszName.empty() ? std::filesystem::path() : fsLesson, bReadOnly);
  if (bClear) {
    library.Clear();
    library.Set_bModified(false);
    library.Reset_IdCache();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
  if (spProject) {
    library.Add(spProject);
  } else {
    spProject = QvProject::GenProject_Memory(L"Untitled");
  }
  if (bClear) Forget_ClosedParents(spProject);
  return spProject;
}

// The project becomes the target, with its slides loaded (from a file) or its first slide's scene
// made (from nothing). From then on until the project is open, the slides keep their stored styles
// (keepStyles, held by the caller).
void Target_Project(QvLibrary& library, const boost::shared_ptr<QvProject>& spProject, bool bFromFile,
                    qvTouchedEntries& vspTouched, std::optional<QvScopePreventOverwriteStyle>& keepStyles) {
  QvLibrary::SelectAfterCreation(spProject, true, false);
  spProject->Set_bTarget(true);
  spProject->Set_bTabFlipped(true);
  keepStyles.emplace();
  library.Update_fBeatBox();

  if (bFromFile) {
    QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_SLIDES, true, spProject, vspTouched);
    spProject->ResolveTempTargetMediaEntry();
  }

  // A new project's first slide gets its scene as a slide made by Create > Slide does, so that the
  // view shows the slide's 3D frame from the start. The slide stays the entry being edited.
  if (!bFromFile)
    if (const boost::shared_ptr<QvMediaEntry> spFirst = spProject->Get_spMediaEntryByType(QV_MEDIA_SLIDE, 0, false, true))
      if (QvLibrary::GenSlideScene_Memory(spFirst->Get_spItem_SLIDE())) spFirst->Set_bTarget(true);
}

// The entry being edited (else the first slide), its slide and first section are selected and
// the edit view opens on them.
void Select_EditedEntry(QvLibrary& library, const boost::shared_ptr<QvProject>& spProject, bool bFromFile,
                        qvTouchedEntries& vspTouched) {
  boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetMediaEntry();
  spProject->Set_bTabFlipped(true);
  if (!spEntry) spEntry = spProject->Get_spMediaEntryByType(QV_MEDIA_SLIDE, 0, false, true);
  if (spEntry) {
    spEntry->Set_bTarget(true);
    QvLibrary::SelectAfterCreation(spEntry, true, false);
    if (spEntry->Get_spItem()) QvLibrary::SelectAfterCreation(spEntry->Get_spItem(), true, false);
  }
  RunCommand(L"editview_no_undo", L"edit");
  if (spEntry) {
    if (const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE())
      if (const boost::shared_ptr<QvItem> spSection = spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0))
        QvLibrary::SelectAfterCreation(spSection, true, false);
    vspTouched.push_back(spEntry);
  }
  if (!bFromFile) {
    // The sections show their connector side while the progression edit is applied.
    const QvScopeGlobalTabFlipped flipped;
    RunCommand(L"connectoredit_no_undo", L"progression,0");
  }
  if (const boost::shared_ptr<QvItem> spChange = library.Get_spTargetItem(QV_ITEMTYPE_CHANGE, false))
    QvLibrary::SelectAfterCreation(spChange, true, false);
}

// The other media of the project, with the animation channels and tracks of a read project bound
// to what they name.
void Load_ProjectMedia(QvUIFileIO& fileIO, const boost::shared_ptr<QvProject>& spProject, bool bFromFile,
                       qvTouchedEntries& vspTouched) {
  spProject->m_nShownBefore_ForIO = QvOSDependent::Get_spOSDependent()->Get_nErrorsShown();
  QvLibrary::ForceLoadMediaEntries_ForRead(QV_PROJREADPASS_MEDIA, bFromFile, spProject, vspTouched);
  if (bFromFile) {
    spProject->ReBindGeoChannels_ForIO(fileIO.m_vspGeoChannelsRead);
    spProject->Resolve_TracksMediaEntryRefs();
  }
}

// Nothing opened counts as a change; the panels, previews and work view follow the project.
void Settle_OpenedProject(QvLibrary& library, const boost::shared_ptr<QvProject>& spProject, bool bFromFile,
                          qvTouchedEntries& vspTouched) {
  spProject->Set_bModified(false);
  QvLibrary::Set_vspMediaEntries_bModified_To_False(vspTouched);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  library.LoadPreviewFiles();
  spProject->SwitchSlide(boost::shared_ptr<QvMediaEntry>());
  if (bFromFile) QvLibrary::SelectReferenceMediaTrack();
  // The project opens in the work view it was saved in.
  if (spProject->m_eFloatingBoxWork != QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork())
    QvLibraryHost::Get_spLibraryHost()->ToggleWorkView();

  spProject->Set_bModified(false);
  QvLibrary::Set_vspMediaEntries_bModified_To_False(vspTouched);
  if (bFromFile) {
    // Targeting the slide's media must not change which kind of item is open for editing.
    {
      const QvScopeKindOfTargetEditable kKeepEditableKind;
      if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
        spSlide->Set_spSldeMediaAsTargets();
    }
    QvLibrary::UnselectAll(false, false);
  }
  // What the read took out of the lesson, said once the open is done, and written at the next save.
  spProject->Tell_Repaired_ForIO();
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
}

}  // namespace

bool QvLibrary::GenNewProject(const std::wstring& wszName, bool bClear) {
  const boost::shared_ptr<QvLibrary> spLibrary = Get_spLibrary();
  if (!spLibrary) return false;
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  spFileIO->m_vspItemsRead.clear();
  spFileIO->m_vspGeoChannelsRead.clear();
  const bool bHasProject = !spLibrary->Get_bEmptyItems(QV_LIBROOT_PROJECT);
  if (bHasProject && !bClear) return true;

  const bool bFromFile = !wszName.empty();
  // The memory running out in the index's read leaves the open project as it was (it is cleared
  // only once the index is read); in the slides' read, the lesson read part way is let go, and the
  // program goes on with a new lesson. Either way what the read made is let go and its memory
  // given back to the system before anything is made again (a new lesson made while the half-read
  // one was still held ran out of memory in its turn, and no alert was shown), and the teacher is
  // told once which lesson did not open and why; none of its files is called broken. The read is
  // a guarded step: out of memory it stops at once, and the memory kept back stays for what
  // follows; one that took the room kept for the rest is refused as one that ran out.
  boost::shared_ptr<QvProject> spProject;
  const auto outOfMemory = [&](bool bCleared) {
    spProject.reset();
    spFileIO->m_vspItemsRead.clear();
    spFileIO->m_vspGeoChannelsRead.clear();
    if (bCleared) {
      spLibrary->Clear();
      Forget_ClosedParents(nullptr);
    }
    QvMemoryReserve::Give_Back();
    // Made outside the guarded read: the memory kept back is there for it.
    if (spLibrary->Get_bEmptyItems(QV_LIBROOT_PROJECT)) GenNewProject(L"", true);
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The lesson \"" + wszName +
                                                          L"\" was not opened: there was not enough memory to read it.");
    return false;
  };
  try {
    const QvScopeMemoryGuard guarded;
    spProject = Open_Project(*spLibrary, *spFileIO, wszName, bClear, bHasProject);
  } catch (const std::bad_alloc&) {
    if (!bFromFile) throw;
    return outOfMemory(false);
  }
  if (!spProject) return false;
  try {
    const QvScopeMemoryGuard guarded;
    qvTouchedEntries vspTouched;
    std::optional<QvScopePreventOverwriteStyle> keepStyles;
    Target_Project(*spLibrary, spProject, bFromFile, vspTouched, keepStyles);
    Select_EditedEntry(*spLibrary, spProject, bFromFile, vspTouched);
    Load_ProjectMedia(*spFileIO, spProject, bFromFile, vspTouched);
    Settle_OpenedProject(*spLibrary, spProject, bFromFile, vspTouched);
    // A lesson that opened into the room kept for the rest could not be drawn: it did not fit.
    guarded.Check_Room();
  } catch (const std::bad_alloc&) {
    if (!bFromFile) throw;
    return outOfMemory(true);
  }
  return true;
}

// ---- Load passes ----------------------------------------------------------------------------------

void QvLibrary::ForceLoadMediaEntries_ForRead(qvProjReadPass ePass, bool bFromFile,
                                              boost::shared_ptr<QvProject> spProject,
                                              std::vector<boost::shared_ptr<QvMediaEntry>>& vspTouched) {
  if (!spProject) return;
  // Each item loaded is filed in the library; the library is relinked and updated once, after the pass.
  const QvScopeLibraryFiling filing;
  // The item open for editing stays the one the pass found, not only once each entry is read: a
  // progress sheet of the read lets the window draw, and a scene made or filed by the read would
  // stand in the 3D frame over the shown slide's page.
  const QvScopeEditableTargetHeld held;
  for (int i = 0; const boost::shared_ptr<QvItem> spItem = spProject->Get_spItem(QV_PROJECTROOT_MEDIAENTRIES, i); ++i) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (!spEntry) continue;
    const bool bSlide = spEntry->Get_eMedia() == QV_MEDIA_SLIDE;
    if (bSlide != (ePass == QV_PROJREADPASS_SLIDES)) continue;
    const QvId idEditable = QvItem::m_systemInfo.m_idTargets[kEditableTargetSlot];
    if (!spEntry->Get_spItem()) spEntry->ForceLoadItem();
    if (const boost::shared_ptr<QvItem> spLoaded = spEntry->Get_spItem()) {
      // The library holds every item an entry has loaded.
      qvLibRoot eRoot;
      const boost::shared_ptr<QvLibrary> spLibrary = Get_spLibrary();
      if (QvRootUtils::ItemType_To_LibRoot(spLoaded->Get_eItemType(), &eRoot) &&
          !QvItem::Find_spItem(spLoaded, spLibrary->Get_pvspItems(eRoot)))
        spLibrary->Add(spLoaded);
      const bool bTarget = !bFromFile || spEntry->Get_eMedia() == QV_MEDIA_AUDIO || spEntry->m_bTargetForIO;
      spLoaded->Set_bTarget(bTarget);
    }
    vspTouched.push_back(spEntry);
    QvItem::m_systemInfo.m_idTargets[kEditableTargetSlot] = idEditable;
  }
}

void QvLibrary::Set_vspMediaEntries_bModified_To_False(std::vector<boost::shared_ptr<QvMediaEntry>>& vspTouched) {
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspTouched) {
    if (!spEntry) continue;
    spEntry->Set_bModified(false);
    if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_bModified(false);
  }
}

void QvLibrary::SelectReferenceMediaTrack() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  if (!spSlide) return;
  const boost::shared_ptr<QvTrack> spTrack = spSlide->AssertReferenceTrack();
  if (!spTrack) return;
  if (const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(0)) SelectAfterCreation(spRegion, true, false);
}

// ---- New media --------------------------------------------------------------------------------------

namespace {

// The slide's title cell shows a read score's title while it still holds the text the slide's
// template gave it; a title the teacher typed stays. Its start key moves with the box the title
// is fitted to: the key left at the template's box was played back into the cell by the first
// step's undo that entered the slide, and the box saved went back to the template's.
void ShowScoreTitle(const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvNotation> spNotation = boost::dynamic_pointer_cast<QvNotation>(spItem);
  std::wstring wszTitle;
  if (!spSlide || !spNotation || !spNotation->Get_wszMetadata(L"TITLE", wszTitle) || wszTitle.empty()) return;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
  if (!spCell) return;
  const std::wstring wszText = spCell->Get_wszText();
  if (wszText != L"Untitled" && wszText != L"Title") return;
  const std::array<double, 4> afTemplate = {spCell->tx0, spCell->ty0, spCell->tx1, spCell->ty1};
  spCell->Set_wszText(wszTitle.c_str());
  // The title's lines fit the page's width; its box, grown round its centre, is put back on the page.
  const double fWidth = spCell->tx1 - spCell->tx0;
  if (fWidth <= 1.0) {
    const double fShift = std::clamp(spCell->tx0, 0.0, 1.0 - fWidth) - spCell->tx0;
    spCell->tx0 += fShift;
    spCell->tx1 += fShift;
  }
  spCell->Move_StartKeyWithBox(afTemplate);
}

}  // namespace

namespace {

// The new item read from its source (a slide from no file starts from the preferred song) and its
// entry, with the file brought into the project folder, written in the native format where the
// source is converted (*pwfsWritten names that file before it is written); false when any fails.
bool Take_Source(QvMediaFormats& formats, const boost::shared_ptr<QvProject>& spProject,
                 const boost::shared_ptr<QvItem>& spItem, qvMedia eMedia, qvImage eImage, const std::wstring& wszName,
                 const boost::filesystem::path& wfsSource, bool bSourceExists, boost::filesystem::path* pwfsWritten,
                 boost::shared_ptr<QvMediaEntry>* pspNew) {
  const sfs::path fsSource = QvStdPath(wfsSource);
  if (bSourceExists && !formats.Read(eMedia, wfsSource, spItem)) return false;
  if (eMedia == QV_MEDIA_SLIDE && !bSourceExists)
    if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem)) Init_PreferredSong(spSlide);

  spItem->Set_wszName(QvWidePath(fsSource).c_str());
  *pspNew = boost::make_shared<QvMediaEntry>(eMedia, eImage, spItem, wszName.c_str(), false);
  const boost::shared_ptr<QvMediaEntry>& spNew = *pspNew;
  if (bSourceExists && Get_bConverts(eMedia, fsSource)) {
    const std::wstring wszNative = QvWidePath(fsSource.stem()) + QvUIFileIO::Get_wszMediaDefaultExt(eMedia, eImage);
    const boost::filesystem::path wfsTarget = Get_wfsFreeTarget(spProject, spNew, wszNative);
    if (wfsTarget.empty()) return false;
    *pwfsWritten = wfsTarget;
    if (!formats.Write(eMedia, wfsTarget, spItem)) return false;
    spNew->Set_wfsPath(wfsTarget);
  } else if (bSourceExists) {
    const boost::filesystem::path wfsTarget = Get_wfsFreeTarget(spProject, spNew, QvWidePath(fsSource.filename()));
    if (wfsTarget.empty()) return false;
    std::error_code ec;
    if (!QvLessonBounds::CopyFile(fsSource, QvStdPath(wfsTarget), sfs::copy_options::none, ec) || ec) return false;
    spNew->Set_wfsPath(wfsTarget);
  }
  return true;
}

// The memory a file takes shows only once it is made: its reader guards its own read, but what
// a read model or score makes next (its native file, above all) can run out of memory too. That
// is the one alert of a file too big, and nothing joined the lesson yet: the native file half
// written is taken back and the item let go, and what they took goes back to the system, so
// that the alert, and the program after it, have room. The read and the write are a guarded
// step: out of memory there they stop at once and leave the memory kept back alone, and one that
// took the room kept for the rest is refused as one that ran out. A read refused (its reader said
// why) gives its memory back too.
bool Take_SourceGuarded(QvMediaFormats& formats, const boost::shared_ptr<QvProject>& spProject,
                        boost::shared_ptr<QvItem>& spItem, qvMedia eMedia, qvImage eImage, const std::wstring& wszName,
                        const boost::filesystem::path& wfsSource, bool bSourceExists,
                        boost::shared_ptr<QvMediaEntry>* pspNew) {
  boost::filesystem::path wfsWritten;
  bool bTaken = false;
  try {
    const QvScopeMemoryGuard guarded;
    bTaken = Take_Source(formats, spProject, spItem, eMedia, eImage, wszName, wfsSource, bSourceExists, &wfsWritten,
                         pspNew);
    if (bTaken) guarded.Check_Room();
  } catch (const std::exception& e) {
    pspNew->reset();
    spItem.reset();
    std::error_code ec;
    if (!wfsWritten.empty()) QvLessonBounds::Remove(QvStdPath(wfsWritten), ec);
    QvMemoryReserve::Give_Back();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvImportJoin::Get_wszFailed(QvWidePath(QvStdPath(wfsSource)), e));
    return false;
  }
  if (!bTaken) {
    pspNew->reset();
    spItem.reset();
    QvMemoryReserve::Give_Back();
  }
  return bTaken;
}

}  // namespace

bool QvLibrary::GenNewMedia(boost::shared_ptr<QvProject> spProject, const std::wstring& wszName, qvMedia eMedia,
                            qvImage eImage, boost::filesystem::path wfsSource,
                            boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spProject || eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return false;
  const boost::shared_ptr<QvMediaFormats> spFormats = QvUIFileIO::Get_spMediaFormats();
  const sfs::path fsSource = QvStdPath(wfsSource);
  std::error_code ec;
  const bool bSourceExists = !fsSource.empty() && sfs::exists(fsSource, ec);
  // Only plain files are taken in: a folder, a device or a pipe named as media is refused.
  if (bSourceExists && !sfs::is_regular_file(fsSource, ec)) return false;

  boost::shared_ptr<QvItem> spItem = spFormats->New_spMediaItem(eMedia, eImage, wszName);
  if (!spItem) return false;
  Make_Registered(spItem);
  boost::shared_ptr<QvMediaEntry> spNew;
  if (!Take_SourceGuarded(*spFormats, spProject, spItem, eMedia, eImage, wszName, wfsSource, bSourceExists, &spNew))
    return false;

  // The entry joins the lesson and draws its preview under the same guard: a failure there takes
  // the entry back out whole (a project listing an entry the library lacks, or a score slot naming
  // a score gone, is worse than no import), with the file brought in.
  const QvImportJoin join(spProject, wfsSource);
  try {
    if (eMedia == QV_MEDIA_NOTATION || eMedia == QV_MEDIA_GEOMETRY)
      if (const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide()) {
        spSlide->Set_spSlideMediaEntry(eMedia == QV_MEDIA_NOTATION ? kSlideMediaNotation : kSlideMediaGeometry, spNew);
        if (eMedia == QV_MEDIA_NOTATION) ShowScoreTitle(spSlide, spItem);
        // The readers bring no chord symbols into the song: the song's default chords would stand
        // over the score as if it had them.
        if (eMedia == QV_MEDIA_NOTATION && bSourceExists) spSlide->Clear_DefaultChords();
      }

    if (bSourceExists && QvWidePath(fsSource.filename()) != spNew->Get_wszName())
      spNew->Set_wszSourceName(QvWidePath(fsSource.filename()));
    spNew->Set_bModified(false);
    spProject->Set_bModified(true);
    spProject->Add_spMediaEntry(spNew, boost::shared_ptr<QvMediaEntry>());
    Add(spItem);
    if (eMedia == QV_MEDIA_NOTATION) spItem->Set_bTarget(true);
    spNew->GenPreview();
  } catch (const std::exception& e) {
    join.Withdraw(spNew, spItem, bSourceExists, e);
    return false;
  }
  spEntry = spNew;
  return true;
}

// ---- New media in memory ----------------------------------------------------------------------------

namespace {

// The entry of a new item, added to the project, the item filed in the library.
boost::shared_ptr<QvMediaEntry> Add_NewEntry(const boost::shared_ptr<QvProject>& spProject, qvMedia eMedia,
                                             qvImage eImage, const boost::shared_ptr<QvItem>& spItem, bool bInstrument) {
  Make_Registered(spItem);
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(eMedia, eImage, boost::shared_ptr<QvItem>(), nullptr, bInstrument);
  spEntry->Set_spItem(spItem);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  QvLibrary::Get_spLibrary()->Add(spItem);
  return spEntry;
}

enum class qvMemoryMedia { Notation, Image, Geometry };

}  // namespace

bool QvProject::GenNotationMediaEntry_Memory(boost::shared_ptr<QvProject> spProject,
                                             boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spProject) return false;
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
  spNotation->Init_DefaultStaves();
  spEntry = Add_NewEntry(spProject, QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, spNotation, false);
  return true;
}

bool QvProject::GenImageMediaEntry_Memory(boost::shared_ptr<QvProject> spProject,
                                          boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spProject) return false;
  const boost::shared_ptr<QvItem> spImage = QvUIFileIO::Get_spMediaFormats()->New_spClipboardImage();
  if (!spImage) return false;
  spEntry = Add_NewEntry(spProject, QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, spImage, false);
  spEntry->Set_bModified(false);
  return true;
}

bool QvProject::GenGeometryMediaEntry_Memory(bool bCopy, boost::shared_ptr<QvProject> spProject,
                                             boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spProject) return false;
  // The instrument of the slide being edited; a guitar without one.
  const boost::shared_ptr<QvSlide> spTargetSlide = QvLibrary::Get_spTargetSlide();
  // Asked through the item host, which answers from the template table.
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const qvInstrument eTemplateInstrument =
      spTargetSlide ? spHost->Get_eSlideTemplate_To_eInstrument(spHost->Get_iSlideTemplate(spTargetSlide))
                    : QV_INSTRUMENT_GUITAR;
  // Drums have no instrument model: the entry gets the generic test scene instead.
  if (eTemplateInstrument == QV_INSTRUMENT_DRUMS) {
    boost::shared_ptr<QvGeometry> spGeneric;
    if (!QvGeoModeler::GenScene_GENERIC(spGeneric) || !spGeneric) return false;
    spEntry = Add_NewEntry(spProject, QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, spGeneric, false);
    spEntry->Set_bModified(false);
    return true;
  }
  // A scene of its own holding the instrument: the current one, or a new instrument of the target
  // slide's template.
  boost::shared_ptr<QvGeometry> spInstrument;
  if (bCopy)
    if (const boost::shared_ptr<QvGeometry> spCurrent = boost::dynamic_pointer_cast<QvGeometry>(QvLibrary::Get_spTargetGeometry()))
      if (const boost::shared_ptr<QvGeometry> spChild = spCurrent->Get_spChildInstrument()) {
        // A model generated since the program started is kept once for every slide showing it, and
        // the new scene holds it too, shown as the slide before shows it: a copy was a second
        // instrument the controller never lights, and the slide wears its look at each entry. An
        // empty node standing for that model gives way to it as well (a copy of the node stayed
        // empty, the camera left at the preset's pose, edge-on to the instrument it stood for).
        if (const boost::shared_ptr<QvGeometry> spKept = QvGeoModeler::Get_spGeoModeler()->Get_spKeptGeometry_ForShown(spChild)) {
          spInstrument = spKept;
          // The node's look is its slide's, which the new slide takes over.
          if (spChild != spKept) spKept->CopyStringedLook(*spChild);
        } else
          spInstrument = boost::dynamic_pointer_cast<QvGeometry>(spChild->Get_spNewCopy());
      }
  if (!spInstrument) {
    // Named as its model's generation names it: the open puts the kept model (or a generation) in
    // the node's place, and a lesson saved, opened and saved again wrote another name for it.
    const std::wstring wszModel = QvGeoUtils::Get_wszGeoInstrument(QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eTemplateInstrument, 0));
    spInstrument = Make<QvGeometry>(wszModel.c_str(), QV_GEOMETRY_CHILD_INSTRUMENT, eTemplateInstrument, 0);
    // The node's look is what its slide records: the plain default was a white body, put back on
    // the generated instrument each time the slide was entered.
    spInstrument->Wear_ModelLook();
  }
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, spInstrument->Get_eInstrument(), 0);
  spScene->Add(spInstrument);
  // A new scene starts from its slide's focus, recorded as its first camera keyframe.
  spScene->InitTopContent(true);
  spEntry = Add_NewEntry(spProject, QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, spScene, true);
  spEntry->Set_bModified(false);
  return true;
}

namespace {

// The instrument is the modeller's kept model of its kind and model, shared by the slides showing it.
bool Get_bKeptModel(const boost::shared_ptr<QvGeometry>& spInstrument) {
  return spInstrument && spInstrument == QvGeoModeler::Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(
                                              QvGeoUtils::Get_eInstrument_To_eGeoInstrument(
                                                  spInstrument->Get_eInstrument(), spInstrument->Get_ziInstrModel()));
}

// The scene's slide cell recorded at time 0 into a keyframe of the scene, the cell's start key
// (its poles at 0, which the slide's file keeps) holding the values it held: a cell keyed before
// (a title) hands the same poles to the new scene's key, recorded again from the cell they took
// its box in place of the template's, and the scene's undo left them so.
void AddCellStartKeyframe(QvGeometry& scene) {
  std::vector<std::pair<boost::shared_ptr<QvGeoPole>, double>> vKept;
  const boost::shared_ptr<QvItem> spCell = scene.Get_spItemToDrive_ByKeyframe(QV_KEYFRAME_CELL);
  if (const std::vector<boost::shared_ptr<QvGeoChannel>>* pvspChannels = spCell ? spCell->Get_pvspGeoChannels() : nullptr)
    for (const boost::shared_ptr<QvGeoChannel>& spChannel : *pvspChannels)
      if (const boost::shared_ptr<QvGeoPole> spStart = spChannel ? spChannel->Get_spGeoPole_ByKey(0.0) : nullptr)
        vKept.emplace_back(spStart, spStart->m_fValue);
  scene.AddDefaultKeyframe(QV_KEYFRAME_CELL, 0.0);
  for (const auto& [spPole, fValue] : vKept) spPole->m_fValue = fValue;
}

bool GenNewMemoryMedia(qvMemoryMedia eKind, bool bCopyInstrument, boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spLibrary || !spProject) return false;
  RunCommand(L"editview_no_undo", L"organize");
  boost::shared_ptr<QvMediaEntry> spNew;
  const bool bMade = eKind == qvMemoryMedia::Notation ? QvProject::GenNotationMediaEntry_Memory(spProject, spNew)
                     : eKind == qvMemoryMedia::Image  ? QvProject::GenImageMediaEntry_Memory(spProject, spNew)
                                                      : QvProject::GenGeometryMediaEntry_Memory(bCopyInstrument, spProject, spNew);
  if (!bMade || !spNew) return false;
  spEntry = spNew;
  spLibrary->Update_fBeatBox();

  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvItem> spItem = spNew->Get_spItem();
  if (eKind == qvMemoryMedia::Image) {
    QvLibrary::SelectAfterCreation(spNew, true, false);
    if (spItem) QvLibrary::SelectAfterCreation(spItem, true, false);
  } else {
    if (spSlide && !QvLibrary::Get_spTargetMediaEntry())
      if (const boost::shared_ptr<QvMediaEntry> spSlideEntry = spSlide->Get_spAssociatedMediaEntry())
        spSlideEntry->Set_bTarget(true);
    QvLibrary::SelectAfterCreation(spNew, true, false);
    if (spItem) {
      QvLibrary::SelectAfterCreation(spItem, true, false);
      // A new scene starts with its instrument's pose and the slide cell recorded at time 0, so
      // that later keys have a start to move from.
      // The pose is recorded on the instrument itself: a model kept for every slide takes no
      // channels from one of them, or every slide showing it, and its saved scenes, would move
      // with this slide's keys (the first slide shown already holds it without them).
      if (eKind == qvMemoryMedia::Geometry)
        if (const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spItem)) {
          if (!Get_bKeptModel(spGeometry->Get_spChildInstrument())) spGeometry->AddDefaultKeyframe(QV_KEYFRAME_TRANSFORM, 0.0);
          AddCellStartKeyframe(*spGeometry);
        }
      spItem->Set_bModified(false);
    }
    spNew->Set_bModified(true);
  }

  RunCommand(L"editview_no_undo", L"edit");
  if (eKind == qvMemoryMedia::Image) {
    spProject->Set_bModified(false);
    spNew->Set_bModified(false);
  }
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  spLibrary->LoadPreviewFiles();
  spProject->SwitchSlide(boost::shared_ptr<QvMediaEntry>());
  if (eKind != qvMemoryMedia::Image && spSlide) spSlide->AutoCreateTrackAfterDrop(spNew);
  return true;
}

}  // namespace

bool QvLibrary::GenNewNotation_Memory(boost::shared_ptr<QvMediaEntry>& spEntry) {
  return GenNewMemoryMedia(qvMemoryMedia::Notation, false, spEntry);
}

bool QvLibrary::GenNewImage_Memory(boost::shared_ptr<QvMediaEntry>& spEntry) {
  return GenNewMemoryMedia(qvMemoryMedia::Image, false, spEntry);
}

bool QvLibrary::GenNewGeometry_Memory(bool bCopyInstrument, boost::shared_ptr<QvMediaEntry>& spEntry) {
  return GenNewMemoryMedia(qvMemoryMedia::Geometry, bCopyInstrument, spEntry);
}
