// The file command's project verbs and exit, the save question and the session door.
//
// Sections:
// ---- Session door ----
// ---- Dispatch ----
// ---- New project, open ----
// ---- Save, save as ----
// ---- Save question and exit ----
#include "generic/commands/GGENERIC_COMMAND_FILE.h"

#include <boost/make_shared.hpp>

#include "basics/QvLessonLock.h"
#include "basics/QvWriteFailure.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_IO.h"

#include <filesystem>
#include <system_error>

// ---- Session door ---------------------------------------------------------------------------------

namespace {
boost::shared_ptr<QvAppSessionHost>& InstalledSessionHost() {
  static boost::shared_ptr<QvAppSessionHost> s_spHost;
  return s_spHost;
}

QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }

void Refresh(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

std::vector<qvFileFilter> LessonFilter() { return {QV_FILEFILTER_LESSON}; }
}  // namespace

bool QvAppSessionHost::RestartAppSession() { return QvLibrary::Get_spLibrary()->GenNewProject(L"", true); }

bool QvAppSessionHost::EndAppSession() {
  bool bClean = QvSoundIO::Get_spSoundIO()->ShutDown();
  if (!bClean) OS().Get_bOSPanelError(L"Error shuting down Sound IO");
  return QvOSDependent::ShutDown() && bClean;
}

boost::shared_ptr<QvAppSessionHost> QvAppSessionHost::Get_spAppSessionHost() {
  boost::shared_ptr<QvAppSessionHost>& spHost = InstalledSessionHost();
  if (!spHost) spHost = boost::make_shared<QvAppSessionHost>();
  return spHost;
}

void QvAppSessionHost::Set_spAppSessionHost(const boost::shared_ptr<QvAppSessionHost>& spHost) {
  InstalledSessionHost() = spHost;
}

// ---- Dispatch -------------------------------------------------------------------------------------

bool QvStlCommandFile::m_bUserUsedCloseButtonToExit = false;

int QvStlCommandFile::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  if (wszVerb == L"newproject" || wszVerb == L"close") return Execute_NewProject();
  // A path may hold commas: the argument of "open" is the rest of the text.
  if (wszVerb == L"open") return Execute_Open(Get_wszParamsRest(wszParams));
  if (wszVerb == L"save") return Execute_Save(false);
  if (wszVerb == L"saveas") return Execute_Save(true);
  if (wszVerb == L"exit") return Execute_Exit();
  if (wszVerb == L"add") return Execute_Add(wszArgument);
  if (wszVerb == L"dragdrop") return Execute_DragDrop(Get_wszParamsRest(wszParams), true);
  if (wszVerb == L"dragdrop_no_redirect") return Execute_DragDrop(Get_wszParamsRest(wszParams), false);
  if (wszVerb == L"export") return Execute_Export(wszArgument);
  if (wszVerb == L"metadata") return Execute_Metadata();
  if (wszVerb == L"rename") return Execute_Rename();
  if (wszVerb == L"print") return Execute_Print();
  if (wszVerb == L"email") return Execute_Email();
  if (wszVerb == L"shop_instr_online") return Execute_ShopInstrOnline();
  // "import" and any other verb change nothing.
  return QV_CMDRESULT_OK;
}

bool QvStlCommandFile::Get_bKeepsRedo(const wchar_t* wszParams) const {
  std::wstring wszVerb, wszKind;
  if (!Get_Params1wsz(wszParams, &wszVerb)) return false;
  if (wszVerb == L"save") return m_bSavedInPlace;
  // An export writes a file of what the lesson holds and changes nothing in it (a slide's sound or
  // MIDI is saved in place first, as File > Save is): what was undone can still be redone after it.
  // A movie's export plays the lesson through, over time, and stays a step of its own.
  if (wszVerb != L"export" || !Get_Params2wsz(wszParams, &wszVerb, &wszKind)) return false;
  for (wchar_t& c : wszKind)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wszKind != L"movie";
}

void QvStlCommandFile::StandardRefresh() {
  Refresh(QV_UIUPDATE_APPTITLE);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  Refresh(QV_UIUPDATE_REDRAW);
  QvGenericUtils::AnimateAfterOpen(0);
}

// ---- New project, open ----------------------------------------------------------------------------

int QvStlCommandFile::Execute_NewProject() {
  if (!OS().Get_bOSPanelYesNo(L"New Slideshow Project (\u2318N)",
                              L"Are you sure you want to create a new slideshow project?", 2, false))
    return QV_CMDRESULT_CANCELED;
  if (const int eSaved = SaveModifiedDocs()) return eSaved;
  return QvAppSessionHost::Get_spAppSessionHost()->RestartAppSession() ? QV_CMDRESULT_OK : QV_CMDRESULT_FAILED;
}

namespace {

// Why a folder does not open as a lesson, as far as its place on disk tells.
std::wstring Get_wszWhyNoLesson(const std::wstring& wszPath) {
  const std::filesystem::path fsPath = QvPathFromWide(wszPath);
  std::error_code ec;
  if (!std::filesystem::exists(fsPath, ec)) return L"it is not there.";
  if (!std::filesystem::is_directory(fsPath, ec) || !QvUIFileIO::Get_bProjectExtension(QvBoostPath(fsPath)))
    return L"it is no lesson (a folder whose name ends in \".lesson\").";
  if (!std::filesystem::is_regular_file(fsPath / QvUIFileIO::Get_wszIndexFileName(), ec))
    return L"it holds no index.xml.";
  return L"it does not read.";
}

}  // namespace

int QvStlCommandFile::Execute_Open(const std::wstring& wszArgument) {
  if (const int eSaved = SaveModifiedDocs()) return eSaved;
  std::wstring wszPath = wszArgument;
  if (wszArgument == L"0") {
    const std::vector<qvFileFilter> vFilters = LessonFilter();
    if (!OS().Get_wszOSPanelFileName(true, L"lesson", &vFilters, &wszPath, false, L"Open Project", nullptr, nullptr,
                                     false, nullptr))
      return QV_CMDRESULT_CANCELED;
  }
  {
    const QvOSDependentProgress progress(L"Reading project...");
    // A lesson that does not open is said once, by its reader when it found why, else here.
    const unsigned nShownBefore = OS().Get_nErrorsShown();
    QvLessonLock::Take_bOpenCancelled();
    if (!QvLibrary::Get_spLibrary()->GenNewProject(wszPath, true)) {
      if (QvLessonLock::Take_bOpenCancelled()) return QV_CMDRESULT_CANCELED;
      if (OS().Get_nErrorsShown() == nShownBefore)
        OS().Get_bOSPanelError(L"The lesson \"" + wszPath + L"\" cannot be opened: " + Get_wszWhyNoLesson(wszPath));
      return QV_CMDRESULT_FAILED;
    }
  }
  StandardRefresh();
  return QV_CMDRESULT_OK;
}

// ---- Save, save as --------------------------------------------------------------------------------

namespace {

// The same folder, however it is spelt (a trailing separator, "." parts, links).
bool SameFolder(const boost::filesystem::path& wfsA, const boost::filesystem::path& wfsB) {
  std::error_code ec;
  const bool bSame = std::filesystem::equivalent(QvStdPath(wfsA), QvStdPath(wfsB), ec);
  if (!ec) return bSame;
  return QvStdPath(wfsA).lexically_normal() == QvStdPath(wfsB).lexically_normal();
}

// A save-as destination inside the project's own folder would copy the folder into itself.
bool InsideOwnFolder(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsDestination) {
  return spProject->Get_bPathComplete() && QvUIFileIO::Get_bProjectPath(spProject, wfsDestination);
}

// One lesson, one writer: a lesson open read-only is not saved in place, and a save into another
// folder takes that folder's lock first (another copy of the program holding it keeps it). False,
// with the alert, when the save may not go on.
bool Get_bMaySaveInto(const boost::filesystem::path& wfsDestination, bool bSameFolder) {
  const std::filesystem::path fsDestination = QvStdPath(wfsDestination);
  if (bSameFolder) {
    if (!QvLessonLock::Get_bReadOnly(fsDestination)) return true;
    // Read-only for its medium (a folder that takes no file), or for the copy that holds it.
    const qvWriteFailure eWhy = QvWriteFailure::Get_eWhy(fsDestination / QvLessonLock::kszFileName);
    const bool bMedium = eWhy == qvWriteFailure::FolderReadOnly || eWhy == qvWriteFailure::FileSystemReadOnly;
    OS().Get_bOSPanelError(L"The lesson \"" + QvWidePath(fsDestination.stem()) + L"\" is open read-only, as " +
                           (bMedium ? QvWriteFailure::Get_wszReason(eWhy) : L"another copy of the program holds it") +
                           L": it was not saved. File > Save As saves it under another name.");
    return false;
  }
  QvLessonLock::qvHolder other;
  if (QvLessonLock::Take(fsDestination, &other) != QvLessonLock::qvTake::HeldByOther) return true;
  OS().Get_bOSPanelError(L"The lesson \"" + QvWidePath(fsDestination.stem()) +
                         L"\" is open in another copy of the program, held by " + QvLessonLock::Get_wszHolder(other) +
                         L": the lesson was not saved there.");
  return false;
}

// The lock follows the lesson to the folder it was saved in; a save that did not land keeps the
// old one's (read-only still, when it was).
void Follow_Lock(const boost::filesystem::path& wfsKept, bool bSaved) {
  const std::filesystem::path fsKept = QvStdPath(wfsKept);
  const bool bComplete = fsKept.has_root_directory();
  // A folder the save made had no lock to take before it.
  QvLessonLock::qvHolder other;
  if (bSaved && bComplete) QvLessonLock::Take(fsKept, &other);
  QvLessonLock::Keep_Only(bComplete ? fsKept : std::filesystem::path(),
                          !bSaved && bComplete && QvLessonLock::Get_bReadOnly(fsKept));
}

}  // namespace

int QvStlCommandFile::Execute_Save(bool bSaveAs) {
  const QvUIFileIO::QvScopeSaveByItself byItself;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return QV_CMDRESULT_FAILED;
  boost::filesystem::path wfsDestination = bSaveAs ? boost::filesystem::path() : spProject->Get_wfsPath();
  m_bSavedInPlace = !bSaveAs && spProject->Get_bPathComplete();
  if (bSaveAs || !spProject->Get_bPathComplete()) {
    // The set-up panel's folder is where its project button had the lesson saved (its Choose saves
    // a lesson never saved there). The panel keeps the folder it collected from the lesson itself
    // after it closes, which is no answer to a Save As: that one asks.
    const boost::filesystem::path wfsPanel =
        QvControllerSPanel::Get_spControllerSPanel()->Get_wfsPath(QV_SPANELPATH_PROJECT);
    if (QvStdPath(wfsPanel).has_root_directory() && wfsPanel.native() != spProject->Get_wfsPath().native()) {
      wfsDestination = wfsPanel;
    } else {
      const std::vector<qvFileFilter> vFilters = LessonFilter();
      std::wstring wszChosen;
      if (!OS().Get_wszOSPanelFileName(false, L"lesson", &vFilters, &wszChosen, false, L"Save Project", nullptr,
                                       nullptr, false, nullptr))
        return QV_CMDRESULT_CANCELED;
      wfsDestination = QvBoostPath(wszChosen);
    }
  }
  bool bCopied = false;
  const boost::filesystem::path wfsOld = spProject->Get_wfsPath();
  const bool bSameFolder = spProject->Get_bPathComplete() && SameFolder(wfsOld, wfsDestination);
  if (!Get_bMaySaveInto(wfsDestination, bSameFolder)) return QV_CMDRESULT_FAILED;
  // Saving as the folder the project already has is a plain save.
  if (bSaveAs && !bSameFolder) {
    std::error_code ec;
    const bool bOldOnDisk = spProject->Get_bPathComplete() && std::filesystem::is_directory(QvStdPath(wfsOld), ec);
    if (bOldOnDisk) {
      if (InsideOwnFolder(spProject, wfsDestination) || !QvUIFileIO::CopyFolder(wfsOld, wfsDestination)) {
        Follow_Lock(wfsOld, false);
        OS().Get_bOSPanelError(L"Error in copying folder \n" + QvWidePath(QvStdPath(wfsOld)));
        return QV_CMDRESULT_FAILED;
      }
      bCopied = true;
    }
  }
  // The beat boxes (where each track, region and section lies) follow from the lists they sit in
  // and are brought up to date lazily; the lesson is written as they are now, so that the same
  // document always saves the same bytes, whichever refresh last ran (an undo and its redo).
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  {
    const QvScopeEditableTarget guard;
    const bool bSaved = QvUIFileIO::Get_spUIFileIO()->IOProject_Write(wfsDestination, spProject, bCopied);
    if (!bSameFolder) Follow_Lock(bSaved ? spProject->Get_wfsPath() : wfsOld, bSaved);
    if (!bSaved) return QV_CMDRESULT_FAILED;
  }
  // The set-up panel collected the lesson's folder as it opened; a first save while it shows (a
  // file dropped on it saves the lesson before the panel takes the file) left it naming
  // "Untitled.lesson" until the next opening. A panel not shown collects again when it opens.
  if (QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL))
    QvControllerSPanel::Get_spControllerSPanel()->Follow_wfsProjectSaved(wfsOld, spProject->Get_wfsPath());
  spProject->CheckValidSlideshow();
  StandardRefresh();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandFile::SaveIncompleteProject(boost::shared_ptr<QvProject> spProject) {
  if (!spProject) return false;
  if (spProject->Get_bPathComplete()) return true;
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0") == QV_CMDRESULT_OK;
}

// ---- Save question and exit -----------------------------------------------------------------------

namespace {

// The first item of the project's entries with changes not on the disk: a slide edited and left
// for another, or one a save could not write, is lost on leaving as surely as the slide shown.
boost::shared_ptr<QvItem> Get_spModifiedEntryItem(QvProject& project) {
  for (unsigned zi = 0; zi < project.Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(static_cast<int>(zi)))
      if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem(); spItem && spItem->Get_bModified())
        return spItem;
  return {};
}

}  // namespace

int QvStlCommandFile::SaveModifiedDocs(bool bMayStay) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return QV_CMDRESULT_OK;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvItem> spGeometry = boost::static_pointer_cast<QvItem>(QvLibrary::Get_spTargetGeometry());
  const boost::shared_ptr<QvItem> spNotation = boost::static_pointer_cast<QvItem>(QvLibrary::Get_spTargetNotation());
  const boost::shared_ptr<QvItem> spEntryItem = Get_spModifiedEntryItem(*spProject);
  const bool bProject = spProject->Get_bModified();
  const bool bSlide = spSlide && spSlide->Get_bModified();
  const bool bGeometry = spGeometry && spGeometry->Get_bModified();
  const bool bNotation = spNotation && spNotation->Get_bModified();
  // Asked whenever something is modified, with or without a target slide: a modified geometry or
  // notation is lost on a new project as surely as a modified slide.
  if (!bProject && !bSlide && !bGeometry && !bNotation && !spEntryItem) return QV_CMDRESULT_OK;
  // The save writes the whole lesson, whichever of its parts changed: the question names the lesson
  // as the window's title does, never a slide's file the teacher has not named.
  const std::wstring wszText =
      L"Do you want to save the changes you made in the document \"" + spProject->Get_wszName() + L"\"?";
  if (!bMayStay) {
    if (!OS().Get_bOSPanelYesNo(L"Document Changed", wszText, 0, true)) return QV_CMDRESULT_OK;
  } else {
    // Leaving: Don't Save writes nothing, Cancel stays with the changes.
    const qvSaveChanges eAnswer = OS().Get_eOSPanelSaveChanges(L"Document Changed", wszText);
    if (eAnswer == QV_SAVECHANGES_CANCEL) return QV_CMDRESULT_CANCELED;
    if (eAnswer == QV_SAVECHANGES_DONT_SAVE) return QV_CMDRESULT_OK;
  }
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0");
}

int QvStlCommandFile::ExitSequence() {
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  if (spLink->Get_bRunning()) spLink->Stop();
  if (const int eSaved = SaveModifiedDocs(true)) return eSaved;
  if (!QvAppSessionHost::Get_spAppSessionHost()->EndAppSession()) OS().Get_bOSPanelError(L"Failed to end app session");
  return QV_CMDRESULT_OK;
}

bool QvStlCommandFile::Get_bUnsavedChanges() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return false;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTargetGeometry();
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  return spProject->Get_bModified() || (spSlide && spSlide->Get_bModified()) || Get_spModifiedEntryItem(*spProject) ||
         (spGeometry && boost::static_pointer_cast<QvItem>(spGeometry)->Get_bModified()) ||
         (spNotation && boost::static_pointer_cast<QvItem>(spNotation)->Get_bModified());
}

// Nothing is lost by leaving a lesson just saved: the question is asked only over unsaved changes.
int QvStlCommandFile::Execute_Exit() {
  if (!m_bUserUsedCloseButtonToExit && Get_bUnsavedChanges() &&
      !OS().Get_bOSPanelYesNo(L"Exit", L"Are you sure you want to exit?", 2, false))
    return QV_CMDRESULT_CANCELED;
  return ExitSequence();
}
