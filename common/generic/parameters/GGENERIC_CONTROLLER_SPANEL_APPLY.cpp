// The set-up panel's cycle: the slide's choices collected when the panel shows, one change flag per
// kind of choice, the close that writes the defaults for new slides, and Choose, which carries the
// flagged differences into the slide in a fixed order and binds the files it read.
//
// Sections:
// ---- Collect ----
// ---- Change flags ----
// ---- Apply ----
// ---- Media binding ----
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cwctype>
#include <filesystem>

#include "basics/QvScopedValue.h"
#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GROOT_UTILS.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"

namespace {

bool Exists(const boost::filesystem::path& wfsPath) {
  std::error_code ec;
  return !wfsPath.empty() && std::filesystem::exists(QvStdPath(wfsPath), ec);
}

boost::shared_ptr<QvLibraryHost> Host() { return QvLibraryHost::Get_spLibraryHost(); }

// The panel's project line as the lesson gives it: its folder once it has one, else none.
boost::filesystem::path LessonFolder(QvProject& project) {
  const boost::filesystem::path wfsProject = project.Get_wfsPath();
  return QvStdPath(wfsProject).has_root_directory() ? wfsProject : boost::filesystem::path();
}

}  // namespace

// ---- Collect ----

void QvControllerSPanel::Collect_Dynamics() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return;
  m_spSlide = QvLibrary::Get_spTargetSlide();
  if (!m_spSlide) return;
  const qvSPanelPath eNext = Get_eNextImageSPanelPath();
  std::array<boost::filesystem::path, QV_SPANELPATH_COUNT> awfsPaths;
  awfsPaths[QV_SPANELPATH_PROJECT] = LessonFolder(*spProject);
  if (Exists(m_wfsRedirect[QV_MEDIA_MOVIE])) {
    awfsPaths[QV_SPANELPATH_REFMEDIA] = m_wfsRedirect[QV_MEDIA_MOVIE];
  } else if (Exists(m_wfsRedirect[QV_MEDIA_AUDIO])) {
    awfsPaths[QV_SPANELPATH_REFMEDIA] = m_wfsRedirect[QV_MEDIA_AUDIO];
  } else {
    m_spSPanelMediaEntry[QV_SPANELPATH_REFMEDIA] = m_spSlide->Get_spMediaEntryReference();
    if (m_spSPanelMediaEntry[QV_SPANELPATH_REFMEDIA])
      awfsPaths[QV_SPANELPATH_REFMEDIA] = m_spSPanelMediaEntry[QV_SPANELPATH_REFMEDIA]->Get_wfsPath();
  }
  awfsPaths[QV_SPANELPATH_NOTATION] = Exists(m_wfsRedirect[QV_MEDIA_NOTATION])
                                          ? m_wfsRedirect[QV_MEDIA_NOTATION]
                                          : m_spSlide->Get_wfsSlideMediaPath(QV_SLIDEMEDIA_NOTATION, true);
  for (const qvSPanelPath ePath : {QV_SPANELPATH_IMAGE01, QV_SPANELPATH_IMAGE02, QV_SPANELPATH_IMAGE03, QV_SPANELPATH_IMAGE04}) {
    const boost::shared_ptr<QvMediaEntry> spEntry = m_spSlide->Get_spSlideMediaEntry(Get_eSlideMedia(ePath));
    m_spSPanelMediaEntry[ePath] = spEntry;
    // A redirected image lands in the first free slot only.
    if (Exists(m_wfsRedirect[QV_MEDIA_IMAGE]) && ePath == eNext)
      awfsPaths[ePath] = m_wfsRedirect[QV_MEDIA_IMAGE];
    else if (spEntry)
      awfsPaths[ePath] = spEntry->Get_wfsPath();
  }
  awfsPaths[QV_SPANELPATH_MIDI] = Exists(m_wfsRedirect[QV_MEDIA_MIDI])
                                      ? m_wfsRedirect[QV_MEDIA_MIDI]
                                      : m_spSlide->Get_wfsSlideMediaPath(QV_SLIDEMEDIA_MIDI, true);
  for (std::size_t zi = 0; zi < awfsPaths.size(); ++zi) {
    const auto isPath = [&](const boost::filesystem::path& wfs) { return wfs.native() == awfsPaths[zi].native(); };
    const bool bFromSlide = zi != QV_SPANELPATH_PROJECT && !awfsPaths[zi].empty() &&
                            std::none_of(m_wfsRedirect.begin(), m_wfsRedirect.end(), isPath);
    m_wfsFromSlide[zi] = bFromSlide ? awfsPaths[zi] : boost::filesystem::path();
  }
  for (boost::filesystem::path& wfsRedirect : m_wfsRedirect) wfsRedirect.clear();
  const qvSlideTemplate eTemplate = m_spSlide->Get_eSlideTemplate();
  const qvMovieResolution eResolution = m_spSlide->Get_eMovieResolution();
  const unsigned nBpm = m_spSlide->Get_nBpm();
  m_wfsSPanelPath = awfsPaths;
  Set_eSlideTemplate(eTemplate);
  Set_eMovieResolution(eResolution);
  if (nBpm != m_nBpm) {
    m_nBpm = nBpm;
    Set_bChanged(QV_ITEMCHANGE_SPANEL_BPM, false);
  }
  for (const qvModelGallery& g : Get_vModelGalleries()) Set_eSelectedInstrGallery(g.eInstrument, m_spSlide->Get_ziModel(g.eInstrument));
  Reset_bChanged();
  std::vector<boost::shared_ptr<QvMediaEntry>> vspAvailable;
  spProject->Get_spAvailableMediaForSlide(m_spSlide, QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, vspAvailable, nullptr);
  m_bAvailableRefMedia = !vspAvailable.empty();
  vspAvailable.clear();
  spProject->Get_spAvailableMediaForSlide(m_spSlide, QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES, vspAvailable, nullptr);
  m_bAvailableUserImages = !vspAvailable.empty();
}

// ---- Change flags ----

void QvControllerSPanel::UpdateChangedFlag(qvItemChange eChange, bool bStorePreference) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spProject || !spSlide) return;
  m_spSlide = spSlide;
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  // A file choice differs when the slide's own file of that kind is another.
  for (int e = QV_SPANELPATH_REFMEDIA; e < QV_SPANELPATH_COUNT; ++e) {
    const qvSPanelPath ePath = static_cast<qvSPanelPath>(e);
    if (Get_eItemChange(ePath) != eChange) continue;
    const int eSlideMedia = Get_eSlideMedia(ePath);
    Set_bChanged(eChange, spSlide->Get_wfsSlideMediaPath(static_cast<qvSlideMedia>(eSlideMedia), true).native() !=
                              m_wfsSPanelPath[ePath].native());
    return;
  }
  // A model choice differs from the slide's model of its kind; the kind's row names the
  // preference that keeps it.
  for (const qvModelGallery& g : Get_vModelGalleries()) {
    if (g.eChange != eChange) continue;
    const unsigned eModel = Get_eSelectedInstrModel(g.eInstrument);
    Set_bChanged(eChange, spSlide->Get_ziModel(g.eInstrument) != eModel);
    if (bStorePreference)
      spPreferences->Set_Parameter(QvInstrumentKind::Of(g.eInstrument).Get_wszModelPreference(), static_cast<int>(eModel));
    return;
  }
  switch (eChange) {
    case QV_ITEMCHANGE_SPANEL_PROJECT:
      Set_bChanged(eChange, spProject->Get_wfsPath().native() != m_wfsSPanelPath[QV_SPANELPATH_PROJECT].native());
      break;
    case QV_ITEMCHANGE_SPANEL_LAYOUT:
      Set_bChanged(eChange, spSlide->Get_eSlideTemplate() != Get_eSlideTemplate());
      if (bStorePreference) spPreferences->Set_Parameter(L"General.Template", static_cast<int>(Get_eSlideTemplate()));
      break;
    case QV_ITEMCHANGE_SPANEL_RESOLUTION:
      Set_bChanged(eChange, spSlide->Get_eMovieResolution() != Get_eMovieResolution());
      if (bStorePreference) spPreferences->Set_Parameter(L"General.Resolution", static_cast<int>(Get_eMovieResolution()));
      break;
    case QV_ITEMCHANGE_SPANEL_BPM:
      Set_bChanged(eChange, spSlide->Get_nBpm() != m_nBpm);
      break;
    default:  // the slide choice has no flag of its own
      break;
  }
}

void QvControllerSPanel::UpdateChangedFlags(bool bStorePreference) {
  for (int c = QV_ITEMCHANGE_SPANEL_PROJECT; c <= QV_ITEMCHANGE_SPANEL_BPM; ++c)
    UpdateChangedFlag(static_cast<qvItemChange>(c), bStorePreference);
}

void QvControllerSPanel::Apply_Dynamics() { UpdateChangedFlags(true); }

bool QvControllerSPanel::OnHidePanel() {
  QvFloatingBoxStatics::CloseFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  // Its buttons' tooltips would otherwise answer over whatever shows where the panel stood.
  Clear_ToolTips();
  if (const boost::shared_ptr<QvParameter> spTarget = QvLibrary::Get_spTargetParameter()) spTarget->Set_bTarget(false);
  QvOSPanels::OSTextField_HideUponClose(QV_FLOATINGBOX_SLIDE_PANEL);
  const boost::shared_ptr<QvLibraryHost> spHost = Host();
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  return true;
}

void QvControllerSPanel::OnCancel() {
  OnHidePanel();
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  m_wfsSPanelPath[QV_SPANELPATH_PROJECT] = spProject ? LessonFolder(*spProject) : boost::filesystem::path();
  UpdateChangedFlag(QV_ITEMCHANGE_SPANEL_PROJECT, false);
}

void QvControllerSPanel::OnKeyEnter() {
  QvControllerHost::Get_spHost()->ButtonClick_Begin(QV_FLOATINGBOX_SLIDE_PANEL, 30);
  OnHidePanel();
  ApplyChanges();
}

// ---- Apply ----

namespace {

// Every command the panel issues says what it answered in the log ("file(save,0) ...OK"): one
// press of Choose runs several, and the front end traces only the last.
int Issue(const wchar_t* wszGroup, const std::wstring& wszParams) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const int iResult = spManager->Execute(wszGroup, wszParams);
  QvSystemLog::Info(spManager->Get_wszFeedback());
  return iResult;
}

// Runs a file command for a chosen file and gives the entry of the expected kind it added: none
// when the command failed or added nothing of that kind, so that a failed read never binds the
// file an earlier command left as the last added.
boost::shared_ptr<QvMediaEntry> AddFile(const boost::filesystem::path& wfsPath, std::initializer_list<qvMedia> aeKinds) {
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  spFileIO->Set_spLastAddedMediaEntry({});
  const int iResult = Issue(L"file", L"dragdrop_no_redirect," + QvWidePath(QvStdPath(wfsPath)));
  if (iResult != QV_CMDRESULT_OK) return {};
  for (const qvMedia eKind : aeKinds)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = spFileIO->Get_spLastAddedMediaEntry_ForMedia(eKind)) return spEntry;
  return {};
}

void KeepStaffGroupValid(qvSlideTemplate eTemplate) {
  if (const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation())
    spNotation->KeepValidActiveStaffGroup(eTemplate);
}

}  // namespace

namespace {

// The template's layout again over the slide, its staff group kept valid and the canvas boxes told.
void ReapplySPanelTemplate(QvSlide& slide, qvSlideTemplate eTemplate, bool bKeepState, bool bLayout,
                           const boost::shared_ptr<QvLibraryHost>& spHost) {
  slide.ApplySlideTemplate(bKeepState);
  if (bLayout) KeepStaffGroupValid(eTemplate);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_GEOMETRY_PREVIEW, 0);
}

// The reference movie shows in the page's first movie cell without a picture, as a movie dropped on
// the slide does: the template's movie cell would otherwise stay empty, its grey placeholder all
// through the playback. A cell already showing the movie keeps it.
void ShowReferenceMovie(QvSlide& slide) {
  const boost::shared_ptr<QvMediaEntry> spEntry = slide.Get_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA);
  if (!spEntry || spEntry->Get_eMedia() != QV_MEDIA_MOVIE) return;
  const boost::shared_ptr<QvTrack> spTrack = slide.Get_spTrack_ByMediaEntry(spEntry);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas();
  if (!spTrack || !spCanvas) return;
  for (const boost::shared_ptr<QvItem>& spItem : spCanvas->m_vspSlideCells)
    if (spItem && spItem->Get_spImageTrack() == spTrack) return;
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Get_spUnassignedSlideCell();
  if (!spCell) return;
  spCell->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_IMAGE);
  spCell->Set_spImageTrack(spTrack, false);
  spCell->UpdateFrameMeshes();
  spCanvas->m_bNeedsPreviewRefresh = true;
}

}  // namespace

bool QvControllerSPanel::ApplyChanges() {
  const QvScopeSelection scopeSelection;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return false;
  m_spSlide = QvLibrary::Get_spTargetSlide();
  if (!m_spSlide) return false;
  const boost::shared_ptr<QvSlide> spSlide = m_spSlide;
  const boost::shared_ptr<QvLibraryHost> spHost = Host();
  // Everything Choose does is one step of the undo history, the commands it runs included. A
  // Choose that fails on its way is told once and what it did stays as that step, to be undone
  // whole; its group is closed either way.
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const boost::shared_ptr<QvStlCommandSetUp> spSetUp = boost::make_shared<QvStlCommandSetUp>(spProject, spSlide);
  bool bReferenceApplied = false;
  const int eResult = spManager->RunGroup(
      L"setup", [&] { return ApplyChanges_InGroup(spProject, spSlide, &bReferenceApplied); },
      [&](std::vector<boost::shared_ptr<QvUndoableCommand>> vspInner) { spSetUp->Finish(std::move(vspInner)); });
  if (spSetUp->Get_bFinished()) spManager->Push(spSetUp);
  for (const qvUIUpdate eCode : {QV_UIUPDATE_SWITCH_SPACE, QV_UIUPDATE_GEOMETRY_PREVIEW, QV_UIUPDATE_REDRAW})
    spHost->UpdateFloatingBoxes(eCode, 0);
  if (bReferenceApplied)
    if (const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas())
      spCanvas->m_bNeedsPreviewRefresh = true;
  return eResult == QV_CMDRESULT_OK;
}

namespace {

// Whether the notation's shown staff group is a guitar's or a bass's holding a tab.
bool Get_bFollowTab(QvNotation& notation) {
  const qvInstrument eInstrument = notation.Get_eActiveeStaffGroupInstrument();
  if (!QvInstrumentKind::Get_bStringed(eInstrument)) return false;
  for (const boost::shared_ptr<QvStaff>& spStaff : notation.Get_vspShownStaves())
    if (spStaff && QvMusicUtils::Get_eStaffType(spStaff->Get_eStaff()) == QV_STAFFTYPE_TAB) return true;
  return false;
}

// The draw mode that shows an instrument: its command word is its row's name in lower case
// ("instrument,guitar").
std::wstring InstrumentMode(qvInstrument eInstrument) {
  std::wstring wszWord = QvInstrumentKind::Of(eInstrument).wszName;
  std::transform(wszWord.begin(), wszWord.end(), wszWord.begin(), [](wchar_t c) { return std::towlower(c); });
  return L"instrument," + wszWord;
}

// A score or tab set up on a slide whose page shows no notation (a Title template's titles alone)
// gets a notation cell of the slide's instrument, in a free place clear of the titles and the
// instrument, as Create > Cell > Notation Cell makes one: the teacher sees what was imported. The
// instrument is given its place on the page first (the lesson's first slide shows a stand-in until
// it is shown); the template's titles make room above the cell where the page has none beside them.
void ShowReadNotation(QvSlide& slide) {
  const qvInstrument eInstrument = slide.Get_eSlideTemplateInstrument();
  if (slide.Get_spSlideCell_NOTATION() || !QvInstrumentKind::Get_bSlideInstrument(eInstrument)) return;
  std::array<double, 4> afInstrument{};
  if (!slide.Get_bInstrumentPageBox(afInstrument.data())) slide.Show_GeoInstrument(eInstrument);
  Issue(L"create", std::wstring(L"moviecell,") +
                       QvSlideCellKind::Get_wszCreateName(QV_CREATEDSLIDECELL_NOTATION, eInstrument));
  if (const boost::shared_ptr<QvSlideCell> spCell = slide.Get_spSlideCell_NOTATION()) slide.Lift_TemplateTextsOver(*spCell);
}

}  // namespace

int QvControllerSPanel::ApplyChanges_InGroup(const boost::shared_ptr<QvProject>& spProject,
                                             const boost::shared_ptr<QvSlide>& spSlide, bool* pbReferenceApplied) {
  std::map<int, boost::shared_ptr<QvMediaEntry>> mapEntries;
  const bool bLayout = Get_bChanged(QV_ITEMCHANGE_SPANEL_LAYOUT);
  const bool bResolution = Get_bChanged(QV_ITEMCHANGE_SPANEL_RESOLUTION);
  Apply_SlideSettings(*spSlide, bLayout, bResolution);
  Apply_Instrument(*spSlide, bLayout, bResolution, mapEntries);
  // The lesson plays its template's instrument: the 3D frame shows it, the computer keys play it
  // and View > Instrument ticks it. The models above only change which guitar, keyboard or bass
  // it is; a slide that was showing another instrument kept it.
  const qvInstrument eLessonInstrument = Get_eSlideTemplateInstrument();
  if (QvInstrumentKind::Get_bSlideInstrument(eLessonInstrument)) {
    // The template's page is laid clear of the instrument below, as the set-up lays it.
    const QvScopedValue<bool> setUpLaysPage(QvSlide::s_bSetUpLaysPage, true);
    Issue(L"drawmode", InstrumentMode(eLessonInstrument));
  }
  // A file command binds the entry it adds to the slide's slot of its kind at once (a score takes
  // the notation slot): the entries the slots held before are the ones Choose replaces.
  std::array<boost::shared_ptr<QvMediaEntry>, QV_SLIDEMEDIA_COUNT> aspBefore;
  for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot) aspBefore[eSlot] = spSlide->Get_spSlideMediaEntry(eSlot);
  *pbReferenceApplied = Apply_MediaFiles(spProject, spSlide, mapEntries);
  // A tab chosen for the slide plays its guitar or bass (the staff group it shows), as a group
  // chosen in the notation cell's Inspector does: a guitar tab on a slide made after a bass slide
  // was shown on the bass, its six strings made the bass's four. A score without a tab keeps the
  // slide's instrument (its staves' groups name no instrument it was written for).
  if (mapEntries.count(QV_SLIDEMEDIA_NOTATION))
    if (const boost::shared_ptr<QvNotation> spNotation = spSlide->Get_spSlideMedia_NOTATION())
      if (Get_bFollowTab(*spNotation) && spSlide->Follow_eInstrument(spNotation->Get_eActiveeStaffGroupInstrument())) {
        const qvInstrument eFollowed = spSlide->Get_eSlideTemplateInstrument();
        if (QvInstrumentKind::Get_bSlideInstrument(eFollowed))
          Issue(L"drawmode", InstrumentMode(eFollowed));
      }
  spSlide->Sync_eStaffTabs_With_ActiveInstrument();
  for (const auto& [eKind, spEntry] : mapEntries)
    if (aspBefore[eKind] && aspBefore[eKind] != spEntry && spSlide->Get_spSlideMediaEntry(eKind) != aspBefore[eKind])
      spSlide->Set_spSlideMediaEntry(eKind, aspBefore[eKind]);
  Init_spSlideMediaEntries(spProject, spSlide, mapEntries);
  ShowReferenceMovie(*spSlide);
  // The template's staves and movie cells were laid out before the instrument had a place on the
  // page (the lesson's first slide holds its stand-in until shown): placed now, within this step,
  // they lie clear of it as on a slide made later.
  if (!spSlide->m_vwpTemplateNotation.empty()) {
    std::array<double, 4> afInstrument{};
    if (!spSlide->Get_bInstrumentPageBox(afInstrument.data())) spSlide->Show_GeoInstrument(eLessonInstrument);
    spSlide->PlaceTemplateNotation_ClearOfInstrument();
  }
  if (mapEntries.count(QV_SLIDEMEDIA_NOTATION)) ShowReadNotation(*spSlide);
  double fStart = 0.0;
  spSlide->Update_fBeatBox(&fStart);
  // The slide's own sound follows the song's new length before the save: the lesson was saved with
  // it as long as the song before the file's, and the first step that laid the slide out again (a
  // bar's undo on the lesson opened again) wrote it at the song's length.
  if (spSlide->Get_spAutoAudioTrack()) spSlide->Sync_AutoAudioRegions();
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(spSlide, spSlide->Get_spSlideMedia_NOTATION());
  Issue(L"file", L"save,0");
  return QV_CMDRESULT_OK;
}

void QvControllerSPanel::Apply_SlideSettings(QvSlide& slide, bool bLayout, bool bResolution) {
  if (bLayout) slide.Set_eSlideTemplate(Get_eSlideTemplate());
  if (bResolution) slide.Set_eMovieResolution(Get_eMovieResolution());
  if (Get_bChanged(QV_ITEMCHANGE_SPANEL_BPM)) {
    if (slide.Get_nBpm() != m_nBpm) {
      slide.Set_nBpm(m_nBpm);
      slide.Set_bModified(true);
    }
    if (slide.Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO)) slide.Sync_AutoAudioRegions();
    double fStart = 0.0;
    slide.Update_fBeatBox(&fStart);
  }
  bool bModel = false;
  for (const qvModelGallery& g : Get_vModelGalleries()) bModel = bModel || Get_bChanged(g.eChange);
  if (bLayout || bModel) QvSlide::Set_bTargetMovieNeedFocusUpdate(true);
}

void QvControllerSPanel::Apply_Instrument(QvSlide& slide, bool bLayout, bool bResolution,
                                          std::map<int, boost::shared_ptr<QvMediaEntry>>& mapEntries) {
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  const boost::shared_ptr<QvLibraryHost> spHost = Host();
  boost::shared_ptr<QvGeometry> spGeometry = slide.Get_spSlideMedia_GEOMETRY();
  boost::shared_ptr<QvGeometry> spInstrument = slide.Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  if (!spGeometry) {
    // A slide without its 3D scene gets one, and its entry is bound with the other files.
    spFileIO->Set_spLastAddedMediaEntry({});
    const int iResult = Issue(L"create", L"geometry,0");
    spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
    if (spInstrument) spInstrument->Init_spGLVBO();
    if (iResult == QV_CMDRESULT_OK) {
      if (const boost::shared_ptr<QvMediaEntry> spEntry = spFileIO->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_GEOMETRY)) {
        mapEntries[QV_SLIDEMEDIA_GEOMETRY] = spEntry;
      } else if ((spGeometry = QvLibrary::Get_spTarget_Top_Geometry())) {
        if (const boost::shared_ptr<QvMediaEntry> spAssociated =
                boost::dynamic_pointer_cast<QvMediaEntry>(spGeometry->Get_spAssociatedMediaEntry()))
          mapEntries[QV_SLIDEMEDIA_GEOMETRY] = spAssociated;
      }
    }
    if (bLayout) ReapplySPanelTemplate(slide, Get_eSlideTemplate(), false, true, spHost);
    slide.GeoInstrument_To_Slide(spInstrument);
    slide.Set_bModified(true);
    return;
  }
  const qvInstrument eInstrument = Get_eSlideTemplateInstrument();
  if (Get_bActiveInstrumentChanged() && spInstrument) {
    boost::shared_ptr<QvGeometry> spNew;
    slide.SwitchInstrument(eInstrument, slide.Get_ziInstrModel(), eInstrument, Get_eSelectedInstrModel(eInstrument), spNew);
    spInstrument = spNew ? spNew : QvLibrary::Get_spTarget_Top_Geometry_Instrument();
    slide.GeoInstrument_To_Slide(spInstrument);
    slide.Set_bModified(true);
    if (bLayout) ReapplySPanelTemplate(slide, Get_eSlideTemplate(), false, true, spHost);
  } else if (bLayout || bResolution) {
    ReapplySPanelTemplate(slide, Get_eSlideTemplate(), true, bLayout, spHost);
  }
}

bool QvControllerSPanel::Apply_MediaFiles(const boost::shared_ptr<QvProject>& spProject,
                                          const boost::shared_ptr<QvSlide>& spSlide,
                                          std::map<int, boost::shared_ptr<QvMediaEntry>>& mapEntries) {
  bool bReferenceApplied = false;
  const boost::filesystem::path& wfsRefMedia = m_wfsSPanelPath[QV_SPANELPATH_REFMEDIA];
  if (Get_bChanged(QV_ITEMCHANGE_SPANEL_REFMEDIA) && !wfsRefMedia.empty()) {
    if (const boost::shared_ptr<QvMediaEntry> spEntry = AddFile(wfsRefMedia, {QV_MEDIA_AUDIO, QV_MEDIA_MOVIE}))
      mapEntries[QV_SLIDEMEDIA_REFMEDIA] = spEntry;
    spSlide->SyncSections_AfterMediaRead();
    bReferenceApplied = true;
  }
  if (!spSlide->AssertReferenceTrack()) {
    const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
    spFileIO->Set_spLastAddedMediaEntry({});
    if (QvProject::GenAutoAudio_Memory(spProject, spSlide))
      if (const boost::shared_ptr<QvMediaEntry> spEntry = spFileIO->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO))
        mapEntries[QV_SLIDEMEDIA_AUTOAUDIO] = spEntry;
  }
  const auto ApplyFile = [&](qvSPanelPath ePath, qvMedia eKind) {
    const boost::filesystem::path& wfsPath = m_wfsSPanelPath[ePath];
    if (!Get_bChanged(Get_eItemChange(ePath)) || wfsPath.empty()) return;
    if (const boost::shared_ptr<QvMediaEntry> spEntry = AddFile(wfsPath, {eKind}))
      mapEntries[Get_eSlideMedia(ePath)] = spEntry;
  };
  ApplyFile(QV_SPANELPATH_NOTATION, QV_MEDIA_NOTATION);
  for (const qvSPanelPath ePath : {QV_SPANELPATH_IMAGE01, QV_SPANELPATH_IMAGE02, QV_SPANELPATH_IMAGE03, QV_SPANELPATH_IMAGE04})
    ApplyFile(ePath, QV_MEDIA_IMAGE);
  ApplyFile(QV_SPANELPATH_MIDI, QV_MEDIA_MIDI);
  return bReferenceApplied;
}

// ---- Media binding ----

namespace {

// Whether a slide of the project other than this one holds the entry in one of its slots (a new
// slide takes over the pictures of the one before it).
bool Get_bHeldElsewhere(QvProject& project, const QvSlide& slide, const boost::shared_ptr<QvMediaEntry>& spEntry) {
  for (unsigned n = 0; const boost::shared_ptr<QvSlide> spOther = project.Get_spSlide(n); ++n) {
    if (spOther.get() == &slide) continue;
    for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot)
      if (spOther->Get_spSlideMediaEntry(eSlot) == spEntry) return true;
  }
  return false;
}

// The entry a chosen file replaced leaves the project, the library and the slide's tracks that
// played it; Choose's undo record sends its files to the Trash and brings it back on undo. The
// delete command is no way to it: it keeps notation and scene entries and any entry a track plays,
// and so the template's blank staff stayed in the lesson, named by a track of the slide. An entry
// another slide still shows stays for that slide.
void DeleteReplaced(const boost::shared_ptr<QvProject>& spProject, const boost::shared_ptr<QvSlide>& spSlide,
                    const boost::shared_ptr<QvMediaEntry>& spOld) {
  if (!spProject || Get_bHeldElsewhere(*spProject, *spSlide, spOld)) return;
  QvItemVector& vspTracks = *spSlide->Get_pvspItems(QV_SLIDEROOT_TRACK);
  vspTracks.erase(std::remove_if(vspTracks.begin(), vspTracks.end(),
                                 [&](const boost::shared_ptr<QvItem>& spItem) {
                                   const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
                                   return spTrack && spTrack->Get_spImageMediaEntry() == spOld;
                                 }),
                  vspTracks.end());
  if (QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(QvRootUtils::Get_eMedia_To_LibRoot(spOld->Get_eMedia())))
    QvItem::Remove_spItem(spOld->Get_spItem(), pvspRoot);
  QvItem::Remove_spItem(spOld, spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES));
  spProject->UpdateChildrenIds();
  spProject->Set_bModified(true);
  spSlide->UpdateChildrenIds();
  spSlide->Set_bModified(true);
  spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
  spSlide->Update_vClips();
}

}  // namespace

unsigned QvControllerSPanel::Init_spSlideMediaEntries(const boost::shared_ptr<QvProject>& spProject,
                                                      const boost::shared_ptr<QvSlide>& spSlide,
                                                      const std::map<int, boost::shared_ptr<QvMediaEntry>>& mapEntries) {
  if (!spProject && !spSlide) return 0;
  unsigned n = 0;
  for (const auto& [eKind, spEntry] : mapEntries) {
    if (!spSlide) break;
    const boost::shared_ptr<QvMediaEntry> spOld = spSlide->Get_spSlideMediaEntry(eKind);
    if (spOld && spOld != spEntry) DeleteReplaced(spProject, spSlide, spOld);
    spSlide->Set_spSlideMediaEntry(eKind, spEntry);
    ++n;
  }
  if (!spSlide) return n;
  const boost::shared_ptr<QvMediaEntry> spGeometry = spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_GEOMETRY);
  const boost::shared_ptr<QvMediaEntry> spNotation = spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION);
  if (spGeometry && spNotation) {
    // The geometry entry always comes before the notation entry in the project.
    const boost::shared_ptr<QvProject> spContainer = boost::dynamic_pointer_cast<QvProject>(spGeometry->Get_spParentItem());
    if (spContainer) {
      QvItemVector& vspEntries = spContainer->m_vspMediaEntries;
      const auto itGeometry = std::find(vspEntries.begin(), vspEntries.end(), spGeometry);
      const auto itNotation = std::find(vspEntries.begin(), vspEntries.end(), spNotation);
      if (itGeometry != vspEntries.end() && itNotation != vspEntries.end() && itNotation < itGeometry) {
        std::iter_swap(itGeometry, itNotation);
        spSlide->Update_vClips();
      }
    }
  }
  return n;
}

void QvControllerSPanel::Assign_spAvailableMedia(int ePopupKind, unsigned ziPosition) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!m_spSlide || !spProject) return;
  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  spProject->Get_spAvailableMediaForSlide(m_spSlide, ePopupKind, vspEntries, nullptr);
  // The positions of the menu, which lists no empty entry.
  vspEntries.erase(std::remove(vspEntries.begin(), vspEntries.end(), nullptr), vspEntries.end());
  if (ziPosition >= vspEntries.size()) return;
  Assign_spAvailableMediaEntry(ePopupKind, vspEntries[ziPosition]);
}

void QvControllerSPanel::Assign_spAvailableMediaEntry(int ePopupKind, const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!m_spSlide || !spEntry || !QvLibrary::Get_spTargetProject()) return;
  if (ePopupKind == QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA) {
    m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_REFMEDIA, spEntry);
    return;
  }
  for (const int eKind : {QV_SLIDEMEDIA_IMAGE_01, QV_SLIDEMEDIA_IMAGE_02, QV_SLIDEMEDIA_IMAGE_03})
    if (!m_spSlide->Get_spSlideMediaEntry(eKind)) {
      m_spSlide->Set_spSlideMediaEntry(eKind, spEntry);
      return;
    }
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_04, spEntry);
}
