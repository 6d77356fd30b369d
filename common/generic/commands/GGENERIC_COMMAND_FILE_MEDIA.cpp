// The file command's verbs that bring files into the target project: "add" with a file kind or
// "folder" (through the open panel), "dragdrop" and "dragdrop_no_redirect" (a path as argument),
// and the redirect of a file to the setup panel while the target slide is not set up.
#include "generic/commands/GGENERIC_COMMAND_FILE.h"

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"

#include <boost/make_shared.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

namespace {

void Refresh(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

// The add verbs leave the item open for editing as it was, with one exception: a scene that the add
// took from its slide (a model file became the slide's scene) is no longer what the slide shows, so
// the slide's new scene is opened in its place. The 3D frame draws the item open for editing: it
// kept drawing the slide's old instrument while the slide's scene was the model.
class QvScopeAddedTarget {
public:
  QvScopeAddedTarget() = default;
  ~QvScopeAddedTarget() {
    try {
      m_pKept.reset();
      const boost::shared_ptr<QvItem> spEditable = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
      if (!spEditable || spEditable->Get_eItemType() != QV_ITEMTYPE_GEOMETRY) return;
      const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
      const boost::shared_ptr<QvGeometry> spScene = spSlide ? spSlide->Get_spSlideMedia_GEOMETRY() : nullptr;
      if (!spScene || spScene == spEditable || spEditable->Get_spTopGeometry() == spScene) return;
      spScene->Set_bTarget(true);
      Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
      Refresh(QV_UIUPDATE_REDRAW);
    } catch (...) {
      // The item open for editing stays the kept one: a redraw is no reason to end the program.
    }
  }
  QvScopeAddedTarget(const QvScopeAddedTarget&) = delete;
  QvScopeAddedTarget& operator=(const QvScopeAddedTarget&) = delete;

private:
  std::unique_ptr<QvScopeEditableTarget> m_pKept = std::make_unique<QvScopeEditableTarget>();
};

// One kind of file "add" offers: its argument, the open panel's title and the kinds it shows.
struct qvAddKind {
  const wchar_t* wszArgument;
  const wchar_t* wszTitle;
  std::vector<qvFileFilter> vFilters;
  bool bAccepted;  // reached by its own argument, not only through "file"
};

const std::vector<qvAddKind>& AddKinds() {
  // Each kind offers what the readers of its media kind take, as the table of formats lists them;
  // the pictures by their image kind, the raster pictures' and the drawings'.
  static const std::vector<qvAddKind> s_vKinds = {
      {L"fileslide", L"Add Slide File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_SLIDE), true},
      {L"fileaudio", L"Add Audio File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_AUDIO), true},
      {L"filemidi", L"Add MIDI File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_MIDI), true},
      {L"fileimage", L"Add Image File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_IMAGE, QV_IMAGE_BITMAP), true},
      {L"filevecimage", L"Add Vector Image File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_IMAGE, QV_IMAGE_VECTOR),
       true},
      {L"filemovie", L"Add Movie File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_MOVIE), false},
      // Every notation format the readers take, as the set-up panel's score button offers them.
      {L"filenotation", L"Add Notation File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_NOTATION), false},
      {L"filegeometry", L"Add 3D Geometry File", QvFileFormats::Get_veOfferedFilters(QV_MEDIA_GEOMETRY), true},
      {L"fileproject", L"Add Project File", {QV_FILEFILTER_LESSON}, false},
  };
  return s_vKinds;
}

// After a file joined the project: its clip on the target slide swells into the media bay, or,
// without a slide or entry, the open animation restarts. An entry the slide shows no clip of moves
// nothing.
void AnimateNewEntry(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide || !spEntry) {
    QvGenericUtils::AnimateAfterOpen(0);
    return;
  }
  if (const boost::shared_ptr<QvClip> spClip = spSlide->Get_spMediaEntryClip(spEntry, {}))
    QvUIMotion::Get_spUIMotion()->Animate(QV_UIMOTION_SWELL, spClip);
}

// What a teacher drops on a slide is there when it has joined the lesson: a picture or a movie
// shows on the page, in its first movie cell that shows nothing, or in a new one made where the
// page has room, as Create > Cell makes it; a movie or a sound longer than the song makes the song
// as long as itself, in verses, so that the slide plays, counts and exports all of it. The step of
// the import takes all of it back with the file. A picture that cannot be shown says why, once.
void PlaceDropOnSlide(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spEntry || !spSlide) return;
  const qvMedia eMedia = spEntry->Get_eMedia();
  if (eMedia == QV_MEDIA_MOVIE || eMedia == QV_MEDIA_AUDIO) spSlide->Fit_SongToTrack(spEntry->Get_spTrackObserver(0));
  if (eMedia != QV_MEDIA_IMAGE && eMedia != QV_MEDIA_MOVIE) return;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  boost::shared_ptr<QvSlideCell> spCell = spCanvas ? spCanvas->Get_spUnassignedSlideCell() : nullptr;
  if (spCanvas && !spCell &&
      QvStlCommandManager::Get_spStlCommandManager()->Execute(L"create", L"moviecell,movieimage") == QV_CMDRESULT_OK)
    spCell = spCanvas->Get_spUnassignedSlideCell();
  const boost::shared_ptr<QvTrack> spTrack = spCell ? spSlide->AutoCreateTrackAfterDrop(spEntry) : nullptr;
  if (!spTrack) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        L"\"" + spEntry->Get_wszName() + L"\" joined the lesson, but it cannot be shown on the slide's page: the page has "
        L"no room for a new image cell. Drop it on a cell of the page to show it there.");
    return;
  }
  spCell->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_IMAGE);
  spCell->Set_spImageTrack(spTrack, false);
  spSlide->Set_bModified(true);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  Refresh(QV_UIUPDATE_REDRAW);
}

// AddFile under the "Reading media..." sheet, then the window title, the boxes and the view. A file
// that did not join the project is never passed over in silence: unless its reader already said
// why, the user is told here.
bool AddOneFile(const boost::shared_ptr<QvProject>& spProject, const std::wstring& wszPath,
                boost::shared_ptr<QvMediaEntry>& spEntry) {
  {
    const QvOSDependentProgress progress(L"Reading media...");
    QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
    const unsigned nErrorsBefore = os.Get_nErrorsShown();
    std::wstring wszWhy;
    if (!QvUIFileIO::Get_spUIFileIO()->AddFile(spProject, QvBoostPath(wszPath), true, spEntry, false, &wszWhy)) {
      // A copy that a link or a mounted folder of the lesson refused is said here, with the file.
      if (os.Get_nErrorsShown() == nErrorsBefore)
        os.Get_bOSPanelError(L"The file \"" + wszPath + L"\" cannot be added to the project: " + wszWhy +
                             QvScopeLessonBounds::Take_wszAppended());
      return false;
    }
  }
  Refresh(QV_UIUPDATE_APPTITLE);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  Refresh(QV_UIUPDATE_REDRAW);
  return true;
}

// What a file brings into the lesson is one step of the undo history ("import" and its verb),
// the commands the reading ran on its way (a new scene shown) part of it: the step takes back the
// entries and their files, and what the slide was given for them.
int ImportAsOneStep(const wchar_t* wszVerb, const std::function<int()>& fnImport) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  // The set-up panel's Choose adds its files as a part of its own step.
  if (!spProject || !spSlide || spManager->Get_bPartOfStep()) return fnImport();
  const boost::shared_ptr<QvStlCommandSetUp> spStep = boost::make_shared<QvStlCommandSetUp>(spProject, spSlide, L"import", wszVerb);
  const int eResult = spManager->RunGroup(
      L"file", fnImport, [&](std::vector<boost::shared_ptr<QvUndoableCommand>> vspInner) { spStep->Finish(std::move(vspInner)); });
  if (eResult == QV_CMDRESULT_OK && spStep->Get_bFinished()) spManager->Push(spStep);
  return eResult;
}

}  // namespace

int QvStlCommandFile::Execute_Add(const std::wstring& wszKind) {
  if (wszKind == L"folder") return Execute_AddFolder();
  const std::vector<qvAddKind>& vKinds = AddKinds();
  const bool bAll = wszKind == L"file";
  bool bAccepted = bAll;
  for (const qvAddKind& kind : vKinds) bAccepted = bAccepted || (kind.bAccepted && wszKind == kind.wszArgument);
  if (!bAccepted) return QV_CMDRESULT_OK;

  const QvScopeAddedTarget guard;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!SaveIncompleteProject(spProject)) return QV_CMDRESULT_FAILED;
  std::vector<qvFileFilter> vFilters;
  std::wstring wszTitle;
  for (const qvAddKind& kind : vKinds) {
    if (!bAll && wszKind != kind.wszArgument) continue;
    vFilters.insert(vFilters.end(), kind.vFilters.begin(), kind.vFilters.end());
    wszTitle = kind.wszTitle;
  }
  std::wstring wszPath;
  if (!QvOSDependent::Get_spOSDependent()->Get_wszOSPanelFileName(true, L"", &vFilters, &wszPath, false,
                                                                  wszTitle.c_str(), nullptr, nullptr, false, nullptr))
    return QV_CMDRESULT_CANCELED;
  int eRedirected = QV_CMDRESULT_OK;
  if (RedirectToSetupPanel(wszPath, eRedirected)) return eRedirected;
  return ImportAsOneStep(L"file", [&] {
    boost::shared_ptr<QvMediaEntry> spEntry;
    if (!AddOneFile(spProject, wszPath, spEntry)) return static_cast<int>(QV_CMDRESULT_FAILED);
    AnimateNewEntry(spEntry);
    return static_cast<int>(QV_CMDRESULT_OK);
  });
}

int QvStlCommandFile::Execute_AddFolder() {
  const QvScopeAddedTarget guard;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!SaveIncompleteProject(spProject)) return QV_CMDRESULT_FAILED;
  std::wstring wszFolder;
  if (!QvOSDependent::Get_spOSDependent()->Get_wszOSPanelFileName(true, L"", nullptr, &wszFolder, true, nullptr,
                                                                  nullptr, nullptr, false, nullptr))
    return QV_CMDRESULT_CANCELED;
  return ImportAsOneStep(L"folder", [&] {
    if (QvUIFileIO::Get_spUIFileIO()->AddFolder(spProject, QvBoostPath(wszFolder), 0, true) == 0) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The folder \"" + wszFolder +
                                                            L"\" holds no file that can be added to the project.");
      return static_cast<int>(QV_CMDRESULT_FAILED);
    }
    StandardRefresh();
    return static_cast<int>(QV_CMDRESULT_OK);
  });
}

int QvStlCommandFile::Execute_DragDrop(const std::wstring& wszPath, bool bRedirect) {
  const QvScopeAddedTarget guard;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!SaveIncompleteProject(spProject)) return QV_CMDRESULT_FAILED;
  int eRedirected = QV_CMDRESULT_OK;
  if (bRedirect && RedirectToSetupPanel(wszPath, eRedirected)) return eRedirected;
  return ImportAsOneStep(L"drop", [&] {
    boost::shared_ptr<QvMediaEntry> spEntry;
    if (!AddOneFile(spProject, wszPath, spEntry)) return static_cast<int>(QV_CMDRESULT_FAILED);
    if (bRedirect) PlaceDropOnSlide(spEntry);
    if (bRedirect) AnimateNewEntry(spEntry);
    return static_cast<int>(QV_CMDRESULT_OK);
  });
}

bool QvStlCommandFile::RedirectToSetupPanel(const std::wstring& wszPath, int& eResult) {
  eResult = QV_CMDRESULT_OK;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return false;
  // A panel that cannot take the file over would keep it where nobody applies it: the file is
  // added as it stands instead.
  if (!QvControllerSPanel::Get_spControllerSPanel()->Get_bTakesRedirects()) return false;
  std::error_code ec;
  const boost::filesystem::path wfsReference = spSlide->Get_wfsPathReference();
  const bool bReferenceOnDisk = !wfsReference.empty() && std::filesystem::exists(QvStdPath(wfsReference), ec);
  // A slide with its reference is set up when its scene shows something: its instrument, or a model
  // the teacher dropped, which took the instrument's place and has none. Sending the files dropped
  // after such a model to the panel kept them where only its Choose would take them, out of the
  // lesson the next save wrote. A scene left empty still waits for the panel's instrument.
  if (bReferenceOnDisk) {
    const boost::shared_ptr<QvGeometry> spScene = spSlide->Get_spSlideMedia_GEOMETRY();
    if (spScene && (spScene->Get_spChildInstrument() || spScene->Get_nItems(QV_GEOROOT_GEOMETRY) > 0)) return false;
  }
  const std::wstring wszExt = QvWidePath(QvPathFromWide(wszPath).extension());
  qvMedia eMedia = QV_MEDIA_SLIDE;
  qvImage eImage = QV_IMAGE_BITMAP;
  if (!QvUIFileIO::Get_bAllowedExtension(wszExt) || !QvUIFileIO::Get_eMediaFromExtension(wszExt, &eMedia, &eImage))
    return false;
  // The panel holds a reference movie or sound, a score, pictures and a MIDI file; a model, a slide
  // or a scene file it would keep where its Choose never reads, so that one is added at once.
  if (eMedia != QV_MEDIA_MOVIE && eMedia != QV_MEDIA_AUDIO && eMedia != QV_MEDIA_NOTATION && eMedia != QV_MEDIA_IMAGE &&
      eMedia != QV_MEDIA_MIDI)
    return false;
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  if (!QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) {
    spPanel->Set_wfsRedirect(eMedia, QvBoostPath(wszPath));
    QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
    return true;
  }
  // The panel collected its redirects when it showed: this file joins its choices now, or is
  // refused, never left where neither Choose nor the panel reads it.
  std::wstring wszWhy;
  if (!spPanel->Take_wfsDropped(eMedia, QvBoostPath(wszPath), wszWhy)) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The file \"" + wszPath + L"\" was not added: " + wszWhy);
    eResult = QV_CMDRESULT_FAILED;
  }
  return true;
}
