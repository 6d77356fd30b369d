// New or duplicated slides: the project's slide entry generator and the library's sequence that
// adds the slide to the target project and gives it the media of a slide (its own copies of the
// geometry and notation of a duplicated slide, the previous slide's images and tracks), and the
// scene of a slide that has none, as a new slide gets it.
//
// Sections:
// ---- Slots, commands and free file names ----
// ---- Equipping the new slide ----
// ---- The entry generator and the library's sequence ----
#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <filesystem>

#include "basics/QvLessonBounds.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSystemInfo.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"

// ---- Slots, commands and free file names ----

namespace {

namespace sfs = std::filesystem;

constexpr int kSlotGeometry = 1;
constexpr int kSlotNotation = 3;
constexpr int kSlotFirstImage = 4;
constexpr int kSlotLastImage = 7;

void RunCommand(const wchar_t* wszCommand, const wchar_t* wszArgument) {
  QvItemHost::Get_spItemHost()->ExecuteCommand(wszCommand, wszArgument);
}

void UpdateFloatingBoxes(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

bool Get_bExists(const sfs::path& fsPath) {
  std::error_code ec;
  return sfs::exists(sfs::symlink_status(fsPath, ec));
}

bool Get_bPathUsed(const QvProject& project, const boost::filesystem::path& wfsPath) {
  for (const boost::shared_ptr<QvItem>& spItem : project.m_vspMediaEntries)
    if (spItem && spItem->Get_wfsPath().native() == wfsPath.native()) return true;
  return Get_bExists(QvStdPath(wfsPath));
}

// "stem_NN.ext" from 01, the first that no entry names and no file occupies; empty when none is.
boost::filesystem::path Get_wfsFreeCopyPath(const QvProject& project, const boost::filesystem::path& wfsSource) {
  const sfs::path fsSource = QvStdPath(wfsSource);
  for (int n = 1; n < 1000; ++n) {
    const std::wstring wszNumber = (n < 10 ? L"0" : L"") + std::to_wstring(n);
    const sfs::path fsCandidate =
        fsSource.parent_path() / (fsSource.stem().native() + "_" + QvUtf8::Encode(wszNumber) + fsSource.extension().native());
    const boost::filesystem::path wfsCandidate = QvBoostPath(fsCandidate);
    if (!Get_bPathUsed(project, wfsCandidate)) return wfsCandidate;
  }
  return {};
}

// ---- Equipping the new slide ----

// A copy of the entry with a file of its own beside the source's, filed in the project after the
// source. A file is copied only where the source may be touched and the copy lands inside the
// project folder; an entry that exists only in memory is copied under a free name. Empty on
// failure, with the project unchanged.
boost::shared_ptr<QvMediaEntry> Duplicate_MediaEntry(const boost::shared_ptr<QvProject>& spProject,
                                                     const boost::shared_ptr<QvMediaEntry>& spSource) {
  if (!spProject || !spSource) return {};
  const boost::shared_ptr<QvMediaEntry> spCopy = boost::make_shared<QvMediaEntry>(*spSource);
  const boost::filesystem::path wfsSource = spSource->Get_wfsPath();
  if (!wfsSource.empty()) {
    const bool bHasFile = Get_bExists(QvStdPath(wfsSource));
    if (bHasFile && !spSource->Get_bFileOperationAllowed()) return {};
    // The copy goes to the folder of its kind, under the source's name while that is free.
    boost::filesystem::path wfsWanted = wfsSource;
    if (QvUIFileIO::CreateProjectFolders(spProject->Get_wfsPath()))
      wfsWanted = QvUIFileIO::Get_wszMediaCompleteFileName(spProject, spSource->Get_eMedia(), spSource->Get_eImage(),
                                                           QvWidePath(QvStdPath(wfsSource).filename()));
    if (wfsWanted.empty()) wfsWanted = wfsSource;
    const boost::filesystem::path wfsTarget =
        Get_bPathUsed(*spProject, wfsWanted) ? Get_wfsFreeCopyPath(*spProject, wfsWanted) : wfsWanted;
    if (wfsTarget.empty()) return {};
    if (bHasFile) {
      if (!QvMediaEntry::Get_bPathInsideFolder(spProject->Get_wfsPath(), wfsTarget)) return {};
      std::error_code ec;
      if (!QvLessonBounds::CopyFile(QvStdPath(wfsSource), QvStdPath(wfsTarget), sfs::copy_options::none, ec) || ec)
        return {};
    }
    spCopy->Set_wfsPath(wfsTarget);
  }
  spProject->Add_spMediaEntry(spCopy, spSource);
  // The copy's own item is filed in the library as a new entry's is: no target named one left out
  // of it, so the view entered the copy with no scene in the 3D frame and no notation to edit.
  if (const boost::shared_ptr<QvItem> spItem = spCopy->Get_spItem()) QvLibrary::Get_spLibrary()->Add(spItem);
  return spCopy;
}

// The canvas, and each cell on it, that shows the old track shows the new one instead.
void Rebind_ImageTrack(const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvTrack>& spOld,
                       const boost::shared_ptr<QvTrack>& spNew) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  if (!spCanvas) return;
  if (spCanvas->Get_spImageTrack() == spOld) spCanvas->Set_spImageTrack(spNew, false);
  for (unsigned zi = 0; zi < spCanvas->Get_nItems(0); ++zi)
    if (const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Get_spSlideCell(zi))
      if (spCell->Get_spImageTrack() == spOld) spCell->Set_spImageTrack(spNew, false);
}

// The copied scene holds the model its source shows where that is the model kept for every slide
// showing it, as a scene read from its file does: the deep copy of the entry's scene was a second
// instrument, one the controller never lights, so the notes played stayed dark on the copy. The
// scene's own camera, lights and keys stay the copy's; a later change of its instrument replaces
// it in this scene alone.
void Share_KeptInstrument(const boost::shared_ptr<QvMediaEntry>& spSource, const boost::shared_ptr<QvMediaEntry>& spCopy) {
  const boost::shared_ptr<QvGeometry> spSourceScene = boost::dynamic_pointer_cast<QvGeometry>(spSource->Get_spItem());
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spCopy->Get_spItem());
  if (!spSourceScene || !spScene) return;
  const boost::shared_ptr<QvGeometry> spShown = spSourceScene->Get_spChildInstrument();
  const boost::shared_ptr<QvGeometry> spOwn = spScene->Get_spChildInstrument();
  const boost::shared_ptr<QvGeometry> spKept = QvGeoModeler::Get_spGeoModeler()->Get_spKeptGeometry_ForShown(spShown);
  if (!spOwn || !spKept) return;
  // An empty node's look is its slide's, which the copy takes over.
  if (spShown != spKept) spKept->CopyStringedLook(*spShown);
  QvItem::ReplaceItem(spScene->Get_pvspItems(QV_GEOROOT_GEOMETRY), spOwn, spKept);
  // The copy's keys of its own instrument drive the kept one. The poles they held leave with the
  // copy's own channels: the kept instrument plays its own, which its source's keys hold.
  for (const boost::shared_ptr<QvItem>& spItem : spScene->m_avspRoots[QV_GEOROOT_KEYFRAME])
    if (const boost::shared_ptr<QvGeoKeyframe> spKey = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem))
      if (spKey->Get_spItemToDrive() == spOwn) {
        spKey->Set_spItemToDrive(spKept);
        spKey->Clear_spGeoPoles();
      }
  spScene->Set_spChildInstrument(spKept);
  spScene->UpdateChildrenIds();
  spScene->UpdateBBox();
}

// The keys of the copy's scene that drive the source slide's page (its canvas or one of its
// cells) drive the copy's page at the same place, holding its cells' poles: the slide's copy
// copied the cells with their channels, and the scene's copy left those keys on the source's page.
void Relink_PageKeys(QvSlide& source, QvSlide& copy, QvGeometry& sourceScene, QvGeometry& copyScene) {
  const boost::shared_ptr<QvSlideCanvas> spPage = source.Get_spSlideCanvas();
  const boost::shared_ptr<QvSlideCanvas> spCopyPage = copy.Get_spSlideCanvas();
  if (!spPage || !spCopyPage) return;
  const auto held = [](const QvItemVector& vsp) {
    QvItemVector vspHeld;
    for (const boost::shared_ptr<QvItem>& sp : vsp)
      if (sp) vspHeld.push_back(sp);
    return vspHeld;
  };
  const QvItemVector vspCells = held(*spPage->Get_pvspItems(0));
  const QvItemVector vspCopyCells = held(*spCopyPage->Get_pvspItems(0));
  sourceScene.Relink_CopiedKeyframes(copyScene, [&](const boost::shared_ptr<QvItem>& spItem) -> boost::shared_ptr<QvItem> {
    if (spItem == spPage) return spCopyPage;
    const auto it = std::find(vspCells.begin(), vspCells.end(), spItem);
    if (it == vspCells.end() || vspCells.size() != vspCopyCells.size()) return {};
    return vspCopyCells[static_cast<std::size_t>(it - vspCells.begin())];
  });
}

// The copy shares the previous slide's media, except the geometry and notation, which it owns.
boost::shared_ptr<QvMediaEntry> Equip_Copy(const boost::shared_ptr<QvProject>& spProject,
                                           const boost::shared_ptr<QvSlide>& spPrevious,
                                           const boost::shared_ptr<QvSlide>& spSlide) {
  const QvScopeEditableTarget keep;
  boost::shared_ptr<QvMediaEntry> spGeometryEntry;
  for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot) {
    const boost::shared_ptr<QvMediaEntry> spPreviousEntry = spPrevious->Get_spSlideMediaEntry(eSlot);
    if (!spPreviousEntry) continue;
    boost::shared_ptr<QvMediaEntry> spEntry = spPreviousEntry;
    if (eSlot == kSlotGeometry || eSlot == kSlotNotation) {
      spEntry = Duplicate_MediaEntry(spProject, spPreviousEntry);
      if (!spEntry) continue;
      if (eSlot == kSlotGeometry) {
        Share_KeptInstrument(spPreviousEntry, spEntry);
        const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spPreviousEntry->Get_spItem());
        const boost::shared_ptr<QvGeometry> spCopyScene = boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem());
        if (spScene && spCopyScene) {
          Relink_PageKeys(*spPrevious, *spSlide, *spScene, *spCopyScene);
          // The copy's file is the source's: its view is the source's, as that file holds it.
          spCopyScene->Copy_FileViewState(*spScene);
        }
        spGeometryEntry = spEntry;
      }
    }
    spSlide->Set_spSlideMediaEntry(eSlot, spEntry);
    const boost::shared_ptr<QvTrack> spOldTrack = spPrevious->Get_spTrack_ByMediaEntry(spPreviousEntry);
    const boost::shared_ptr<QvTrack> spNewTrack = spSlide->Get_spTrack_ByMediaEntry(spPreviousEntry);
    if (!spOldTrack || !spNewTrack) continue;
    spNewTrack->Set_spImageMediaEntry(spEntry, false);
    if (eSlot >= kSlotFirstImage && eSlot <= kSlotLastImage) Rebind_ImageTrack(spSlide, spOldTrack, spNewTrack);
  }
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  return spGeometryEntry;
}

// A new slide after another takes over its images, each with a copy of the track that plays it,
// and the look of its canvas.
void Equip_FromPrevious(const boost::shared_ptr<QvSlide>& spPrevious, const boost::shared_ptr<QvSlide>& spSlide) {
  for (int eSlot = kSlotFirstImage; eSlot <= kSlotLastImage; ++eSlot) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spPrevious->Get_spSlideMediaEntry(eSlot);
    if (!spEntry) continue;
    spSlide->Set_spSlideMediaEntry(eSlot, spEntry);
    if (const boost::shared_ptr<QvTrack> spTrack = spPrevious->Get_spTrack_ByMediaEntry(spEntry))
      spSlide->Add_spTrack(boost::static_pointer_cast<QvTrack>(spTrack->Get_spNewCopy()));
  }
  const boost::shared_ptr<QvSlideCanvas> spOldCanvas = spPrevious->Get_spSlideCanvas();
  const boost::shared_ptr<QvSlideCanvas> spNewCanvas = spSlide->Get_spSlideCanvas();
  if (spOldCanvas && spNewCanvas) {
    spNewCanvas->Copy_For_NEWSLIDE(*spOldCanvas);
    if (const boost::shared_ptr<QvTrack> spShown = spOldCanvas->Get_spImageTrack())
      if (const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack_ByMediaEntry(spShown->Get_spImageMediaEntry()))
        spNewCanvas->Set_spImageTrack(spTrack, false);
  }
  spSlide->Slide_To_GeoInstrument();
}

// A slide without a scene gets one of its own holding a copy of the current instrument, and takes
// the instrument's settings from it; the scene's entry when one was made.
boost::shared_ptr<QvMediaEntry> Equip_NewScene(const boost::shared_ptr<QvSlide>& spSlide) {
  boost::shared_ptr<QvMediaEntry> spGeometryEntry;
  if (spSlide->Get_spSlideMediaEntry(kSlotGeometry) ||
      !QvLibrary::Get_spLibrary()->GenNewGeometry_Memory(true, spGeometryEntry))
    return {};
  spSlide->Set_spSlideMediaEntry(kSlotGeometry, spGeometryEntry);
  const boost::shared_ptr<QvGeometry> spScene =
      spGeometryEntry ? boost::dynamic_pointer_cast<QvGeometry>(spGeometryEntry->Get_spItem()) : nullptr;
  spSlide->GeoInstrument_To_Slide(spScene ? spScene->Get_spChildInstrument() : nullptr);
  return spGeometryEntry;
}

// The scene's camera pose at time 0 is the one its animation returns to. A camera that has not
// been animated yet gets its channels first, or there would be nothing to record into.
void Record_CameraAtStart(const boost::shared_ptr<QvMediaEntry>& spGeometryEntry) {
  if (!spGeometryEntry) return;
  const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spGeometryEntry->Get_spItem());
  if (!spGeometry) return;
  const boost::shared_ptr<QvCamera> spCamera = spGeometry->Get_spCamera();
  if (!spCamera) return;
  if (spCamera->Get_nGeoChannels() == 0) spCamera->GeoChannels_Create(false, boost::shared_ptr<QvGeoKeyframe>());
  spCamera->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, boost::shared_ptr<QvGeoKeyframe>());
}

// A new slide's own instrument geometry and notation, where its slots are empty; the geometry
// entry when one was made.
boost::shared_ptr<QvMediaEntry> Equip_New(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvMediaEntry> spGeometryEntry = Equip_NewScene(spSlide);
  boost::shared_ptr<QvMediaEntry> spNotationEntry;
  if (!spSlide->Get_spSlideMediaEntry(kSlotNotation) && spLibrary->GenNewNotation_Memory(spNotationEntry)) {
    spSlide->Set_spSlideMediaEntry(kSlotNotation, spNotationEntry);
    spSlide->Sync_eStaffTabs_With_ActiveInstrument();
  }
  return spGeometryEntry;
}

// The staves of the new slide's template laid beside its instrument. A scene made while the
// instrument's model was never generated (a new lesson whose set-up was cancelled shows no
// instrument on its title slide) holds an empty node until the model is generated for it: with
// the 3D frame the work view, which shows the new slide's instrument at once, it is generated now,
// so that its place on the page is known. Elsewhere (the Timeline, a lesson written with no
// window) the node stays for a later showing, and the staves keep the template's place.
void PlaceTemplateNotation_InNewScene(QvSlide& slide, bool bShownAtOnce) {
  if (slide.m_vwpTemplateNotation.empty()) return;
  std::array<double, 4> afInstrument{};
  if (bShownAtOnce && !slide.Get_bInstrumentPageBox(afInstrument.data()))
    slide.Show_GeoInstrument(slide.Get_eSlideTemplateInstrument());
  slide.PlaceTemplateNotation_ClearOfInstrument();
}

// A new slide after a title or movie slide is an audio slide for the same instrument.
qvSlideTemplate Get_eSlideTemplate_AfterSlide(qvSlideTemplate eTemplate) {
  switch (eTemplate) {
    case QV_SLIDETEMPLATE_TITLE_GUITAR:
    case QV_SLIDETEMPLATE_MOVIE_GUITAR:
      return QV_SLIDETEMPLATE_AUDIO_GUITAR;
    case QV_SLIDETEMPLATE_TITLE_KEYBOARD:
    case QV_SLIDETEMPLATE_MOVIE_KEYBOARD:
      return QV_SLIDETEMPLATE_AUDIO_KEYBOARD;
    case QV_SLIDETEMPLATE_TITLE_BASS:
    case QV_SLIDETEMPLATE_MOVIE_BASS:
      return QV_SLIDETEMPLATE_AUDIO_BASS;
    default:
      return eTemplate;
  }
}

// A new slide's scene, tracks and staves: a copy of the previous slide's, or new ones that take
// over what the previous slide plays; the scene's entry.
boost::shared_ptr<QvMediaEntry> Equip(bool bDuplicate, const boost::shared_ptr<QvProject>& spProject,
                                      const boost::shared_ptr<QvSlide>& spPrevious,
                                      const boost::shared_ptr<QvSlide>& spSlide, bool bShownAtOnce) {
  boost::shared_ptr<QvMediaEntry> spGeometryEntry;
  if (bDuplicate && spPrevious) {
    spGeometryEntry = Equip_Copy(spProject, spPrevious, spSlide);
  } else {
    spGeometryEntry = Equip_New(spSlide);
    if (spPrevious) Equip_FromPrevious(spPrevious, spSlide);
  }
  spSlide->AssertReferenceTrack();
  Record_CameraAtStart(spGeometryEntry);
  // The template's staves leave the instrument the new scene shows in view, within this step: the
  // template came before the scene, so its own step could not place them.
  if (!bDuplicate) PlaceTemplateNotation_InNewScene(*spSlide, bShownAtOnce);
  spSlide->m_vwpTemplateNotation.clear();
  return spGeometryEntry;
}

}  // namespace

// ---- The entry generator and the library's sequence ----

bool QvProject::GenSlideMediaEntry_Memory(bool bDuplicate, boost::shared_ptr<QvProject> spProject,
                                          boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spProject) return false;
  const boost::shared_ptr<QvSlide> spTarget = QvLibrary::Get_spTargetSlide();
  // The new slide follows the one being edited, when that one is in this project.
  boost::shared_ptr<QvMediaEntry> spAfter = spTarget ? spTarget->Get_spAssociatedMediaEntry() : nullptr;
  boost::shared_ptr<QvSlide> spSlide;
  if (bDuplicate) {
    if (!spTarget) return false;
    spSlide = boost::dynamic_pointer_cast<QvSlide>(spTarget->Get_spNewCopy());
    if (!spSlide) return false;
  } else {
    // Without a slide being edited, the template last applied ("General.Template") leads.
    const qvSlideTemplate eBefore =
        spTarget ? QvSlide::Get_eTargetSlideTemplate()
                 : static_cast<qvSlideTemplate>(QvControllerPreferences::Get_spControllerPreferences()->Get_ziChoice(L"General.Template"));
    const qvSlideTemplate eTemplate = Get_eSlideTemplate_AfterSlide(eBefore);
    const qvMovieResolution eResolution =
        spTarget ? spTarget->Get_eMovieResolution() : QvSlide::Get_ePreferredMovieResolution();
    // Its template follows the slide before (an audio slide after a title slide): the teacher's
    // chosen template stays the preferred one.
    spSlide = QvSlide::New_spSlide_Default(eTemplate, eResolution, false);
  }
  Make_Registered(spSlide);
  spSlide->Set_bModified(true);
  spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_SLIDE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), nullptr, false);
  spEntry->Set_spItem(spSlide);
  spProject->Add_spMediaEntry(spEntry, spAfter);
  QvLibrary::Get_spLibrary()->Add(spSlide);
  return true;
}

bool QvLibrary::GenNewSlide_Memory(bool bDuplicate, boost::shared_ptr<QvMediaEntry>& spEntry) {
  const int eWork = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
  const boost::shared_ptr<QvLibrary> spLibrary = Get_spLibrary();
  const boost::shared_ptr<QvProject> spProject = Get_spTargetProject();
  if (!spLibrary || !spProject) return false;
  const boost::shared_ptr<QvSlide> spPrevious = Get_spTargetSlide();

  RunCommand(L"editview_no_undo", L"organize");
  if (!QvProject::GenSlideMediaEntry_Memory(bDuplicate, spProject, spEntry) || !spEntry) return false;

  spLibrary->Update_fBeatBox();
  SelectAfterCreation(spEntry, true, false);
  if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) SelectAfterCreation(spItem, true, false);
  RunCommand(L"editview_no_undo", L"edit");

  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  if (!spSlide) return false;
  if (const boost::shared_ptr<QvItem> spSection = spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0))
    SelectAfterCreation(spSection, true, false);

  {
    // The sections show their connector side while the progression edit is applied.
    const QvScopeGlobalTabFlipped flipped;
    RunCommand(L"connectoredit_no_undo", L"progression,0");
  }

  if (const boost::shared_ptr<QvChange> spChange = Get_spTargetChange()) SelectAfterCreation(spChange, true, false);

  spProject->Set_bModified(false);
  spEntry->Set_bModified(false);
  UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE);
  spLibrary->LoadPreviewFiles();
  spProject->SwitchSlide(boost::shared_ptr<QvMediaEntry>());

  // Media items made on the slide's behalf find it as their slide until it is equipped.
  Set_spSlideBeingCreated(spSlide);
  const boost::shared_ptr<QvMediaEntry> spGeometryEntry =
      Equip(bDuplicate, spProject, spPrevious, spSlide, eWork == QV_FLOATINGBOX_3D_FRAME);

  if (eWork == QV_FLOATINGBOX_3D_FRAME && spGeometryEntry && spGeometryEntry->Get_spItem())
    SelectAfterCreation(spGeometryEntry->Get_spItem(), true, false);
  else if (eWork == QV_FLOATINGBOX_TIMELINE)
    SelectAfterCreation(spSlide, true, false);

  Set_spSlideBeingCreated(boost::shared_ptr<QvSlide>());
  // The view entered the new slide before it had its instrument.
  spSlide->Show_InstrumentOnController();
  UpdateFloatingBoxes(QV_UIUPDATE_FBEATBOX);
  for (const qvUIUpdate eCode : {QV_UIUPDATE_SWITCH_SPACE, QV_UIUPDATE_GEOMETRY_PREVIEW, QV_UIUPDATE_REDRAW})
    UpdateFloatingBoxes(eCode);
  if (const boost::shared_ptr<QvSlide> spTarget = Get_spTargetSlide())
    if (const boost::shared_ptr<QvSlideCanvas> spCanvas = spTarget->Get_spSlideCanvas()) spCanvas->m_bNeedsPreviewRefresh = true;
  return true;
}

boost::shared_ptr<QvMediaEntry> QvLibrary::GenSlideScene_Memory(const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide) return {};
  // The scene made on the slide's behalf finds it as its slide, as during the making of a slide.
  const boost::shared_ptr<QvSlide> spBefore = m_spSlideBeingCreated;
  Set_spSlideBeingCreated(spSlide);
  const boost::shared_ptr<QvMediaEntry> spGeometryEntry = Equip_NewScene(spSlide);
  Record_CameraAtStart(spGeometryEntry);
  Set_spSlideBeingCreated(spBefore);
  return spGeometryEntry;
}
