// The set-up command: Choose in the set-up panel as one undoable step, the slide's state before and after.
//
// Sections:
// ---- Making the command ----
// ---- A state, its settings and chords ----
// ---- Applying a state's items ----
// ---- Undo and redo ----
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"

#include <optional>

#include <algorithm>
#include <iterator>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"

// ---- Making the command -------------------------------------------------------------------------

namespace {
// The targets the slide's media set: what a later import into the slide changes.
bool IsSlideMediaTarget(size_t zi) {
  switch (zi) {
    case QV_TARGETID_AUDIO: case QV_TARGETID_MIDI: case QV_TARGETID_IMAGE: case QV_TARGETID_MOVIE:
    case QV_TARGETID_NOTATION: case QV_TARGETID_AUTONOTATION: return true;
    default: return false;
  }
}

}  // namespace

QvStlCommandSetUp::QvStlCommandSetUp(const boost::shared_ptr<QvProject>& spProject,
                                     const boost::shared_ptr<QvSlide>& spSlide, const wchar_t* wszName,
                                     const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spProject(spProject), m_spSlide(spSlide) {
  Save(m_before);
}

QvStlCommandSetUp::~QvStlCommandSetUp() = default;

void QvStlCommandSetUp::Finish(std::vector<boost::shared_ptr<QvUndoableCommand>> vspInner) {
  m_vspInner = std::move(vspInner);
  Save(m_after);
  m_bFinished = true;
  TrashRemovedFiles();
}

void QvStlCommandSetUp::TrashRemovedFiles() {
  m_vwszRemovedPaths.clear();
  m_vwszRemovedTrashPaths.clear();
  std::error_code ec;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Get_vspRemovedEntries()) {
    std::vector<boost::filesystem::path> vwfsFiles;
    spEntry->Get_vwszDependentFilePaths(vwfsFiles);
    for (const boost::filesystem::path& wfsFile : vwfsFiles)
      if (std::filesystem::exists(QvStdPath(wfsFile), ec)) m_vwszRemovedPaths.push_back(QvStdPath(wfsFile));
  }
  QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(m_vwszRemovedPaths, m_vwszRemovedTrashPaths, false);
}

int QvStlCommandSetUp::Execute(const wchar_t* /*wszParams*/) { return QV_CMDRESULT_NONAPPLICABLE; }

// ---- A state, its settings and chords -----------------------------------------------------------

void QvStlCommandSetUp::Save(qvState& state) const {
  if (!m_spProject || !m_spSlide) return;
  if (QvItemVector* pvspEntries = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES)) state.vspEntries = *pvspEntries;
  for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
    if (QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(zi)) state.avspRoots[zi] = *pvspRoot;
  std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets),
            state.aidTargets.begin());
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) state.aspSlots[zi] = m_spSlide->Get_spSlideMediaEntry(zi);
  state.vspTracks = m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK];
  state.vspClips = m_spSlide->m_avspRoots[QV_SLIDEROOT_CLIP];
  state.vspSections = m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION];
  state.vChords.clear();
  for (const boost::shared_ptr<QvChange>& spChange : QvSlide::Get_vspSectionChanges(state.vspSections))
    state.vChords.push_back({spChange, spChange->Get_eChangeHandling(), spChange->Get_eDegree()});
  state.vCells.clear();
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = m_spSlide->Get_spSlideCanvas()) {
    for (const boost::shared_ptr<QvItem>& spCell : spCanvas->m_vspSlideCells) {
      if (!spCell) continue;
      qvState::qvCellShows shows{spCell, spCell->Get_spImageTrack(), spCell->Get_eFill(QV_PATHPART_FILL), spCell->Get_wszText()};
      if (const boost::shared_ptr<QvSlideCell> spSlideCell = boost::dynamic_pointer_cast<QvSlideCell>(spCell)) {
        shows.fLeft = spSlideCell->Get_tx0();
        shows.fRight = spSlideCell->Get_tx1();
        shows.fBottom = spSlideCell->Get_ty0();
        shows.fTop = spSlideCell->Get_ty1();
      }
      state.vCells.push_back(shows);
    }
    state.vspCanvasCells = spCanvas->m_vspSlideCells;
  }
  state.spExStep = m_spSlide->Get_spActiveExStep();
  const QvItemVector* pvspExCells = state.spExStep ? state.spExStep->Get_pvspItems(0) : nullptr;
  state.vspExCells = pvspExCells ? *pvspExCells : QvItemVector();
  state.eTemplate = m_spSlide->Get_eSlideTemplate();
  state.eResolution = m_spSlide->Get_eMovieResolution();
  state.nBpm = m_spSlide->Get_nBpm();
  state.shown = m_spSlide->Get_ShownInstrument();
  state.spScene = m_spSlide->Get_spInstrumentScene();
  state.vspSceneKeys = state.spScene ? state.spScene->m_avspRoots[QV_GEOROOT_KEYFRAME] : QvItemVector();
}

void QvStlCommandSetUp::ApplySettings(const qvState& from, const qvState& to) const {
  // Each as the other state had it unless changed since. A template of another instrument comes
  // back with its instrument: the lesson's instrument command Choose ran (an inner command, undone
  // and redone before this) shows that instrument in the scene again. Left at Choose's template,
  // the undone slide showed the old instrument on the new template's page.
  QvSlide& slide = *m_spSlide;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas();
  if (spCanvas && spCanvas->m_vspSlideCells == from.vspCanvasCells && from.vspCanvasCells != to.vspCanvasCells) {
    // The scene's keys of the cells follow the cells back, as they followed them onto the page.
    slide.Retarget_CellKeys(from.vspCanvasCells, to.vspCanvasCells);
    spCanvas->m_vspSlideCells = to.vspCanvasCells;
    spCanvas->UpdateChildrenIds();
    spCanvas->m_bNeedsPreviewRefresh = true;
  }
  if (slide.Get_eSlideTemplate() == from.eTemplate && from.eTemplate != to.eTemplate) {
    slide.Set_eSlideTemplate(to.eTemplate);
    if (const boost::shared_ptr<QvNotation> spNotation = slide.Get_spSlideMedia_NOTATION())
      spNotation->KeepValidActiveStaffGroup(to.eTemplate);
  }
  if (slide.Get_eMovieResolution() == from.eResolution && from.eResolution != to.eResolution)
    slide.Set_eMovieResolution(to.eResolution);
  if (slide.Get_nBpm() == from.nBpm && from.nBpm != to.nBpm) slide.Set_nBpm(to.nBpm);
}

void QvStlCommandSetUp::ApplyChords(const qvState& from, const qvState& to) {
  for (const qvState::qvChordOf& chord : to.vChords) {
    const auto itFrom = std::find_if(from.vChords.begin(), from.vChords.end(),
                                     [&](const qvState::qvChordOf& was) { return was.spChange == chord.spChange; });
    if (itFrom == from.vChords.end()) continue;
    QvChange& change = *chord.spChange;
    // A chord set since the set-up (or its undo) is the teacher's: it stays.
    if (change.Get_eChangeHandling() != itFrom->eHandling || change.Get_eDegree() != itFrom->eDegree) continue;
    if (chord.eHandling == itFrom->eHandling && chord.eDegree == itFrom->eDegree) continue;
    change.Set_eChangeHandling(chord.eHandling);
    change.Set_eDegree(chord.eDegree);
    change.Set_bModified(true);
    // The lines that follow the chord made again from it, as the clearing made them from none.
    change.Apply_eChangeHandling();
  }
}

namespace {

// The list moved from one snapshot to the other by what differs between them: the items only in
// `from` leave it, those only in `to` come back at their place there. What was added after the
// set-up, by a step that is no step of the undo history (File > Add File), stays where it is.
template <typename T>
void Shift(std::vector<T>& vCurrent, const std::vector<T>& vFrom, const std::vector<T>& vTo) {
  const auto has = [](const std::vector<T>& v, const T& x) { return std::find(v.begin(), v.end(), x) != v.end(); };
  vCurrent.erase(std::remove_if(vCurrent.begin(), vCurrent.end(),
                                [&](const T& x) { return has(vFrom, x) && !has(vTo, x); }),
                 vCurrent.end());
  for (size_t zi = 0; zi < vTo.size(); ++zi)
    if (!has(vFrom, vTo[zi]) && !has(vCurrent, vTo[zi]))
      vCurrent.insert(vCurrent.begin() + static_cast<std::ptrdiff_t>(std::min(zi, vCurrent.size())), vTo[zi]);
}

}  // namespace

// ---- Applying a state's items -------------------------------------------------------------------

bool QvStlCommandSetUp::Get_bProjectItem(const QvId& id) const {
  if (id == QvId()) return false;
  for (unsigned zi = 0; zi < m_spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = m_spProject->Get_spMediaEntry(static_cast<int>(zi)))
      if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem())
        if (spItem->Get_id() == id) return true;
  return false;
}

// The lists, slots and targets moved from one state to the other; the slide and the project
// marked, so that the next save writes the index and the slide as they stand. Only what the set-up
// changed moves: a slot, a cell or a list entry changed since (a score added by File > Add File,
// which is no step of the history) keeps its present value, or the redo dropped that score and
// brought the slide back with the notation it had before.
void QvStlCommandSetUp::Apply(const qvState& from, const qvState& to) const {
  if (QvItemVector* pvspEntries = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES))
    Shift(*pvspEntries, from.vspEntries, to.vspEntries);
  for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
    if (QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(zi))
      Shift(*pvspRoot, from.avspRoots[zi], to.avspRoots[zi]);
  m_spProject->UpdateChildrenIds();
  // The entries' own files are left alone: the undo sent the added ones to the Trash and the redo
  // brings those very files back, so that a score is not written again from its state of the moment.
  // A slot emptied since (its entry let go while the slide was undone) takes the other state's too.
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) {
    const boost::shared_ptr<QvMediaEntry> spNow = m_spSlide->Get_spSlideMediaEntry(zi);
    if (!spNow || spNow == from.aspSlots[zi]) m_spSlide->Set_spSlideMediaEntry(zi, to.aspSlots[zi]);
  }
  // The instrument Choose showed (another model of the same kind, or the one a template of another
  // instrument brought) goes back out for the other state's, with the slide's record of it and
  // the camera, unless the scene shows another since (an instrument command undone before this
  // showed its own). A new slide's empty node stays out: it shows no instrument.
  const boost::shared_ptr<QvGeometry> spShown = m_spSlide->Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  const boost::shared_ptr<QvGeometry>& spTo = to.shown.spModel;
  if (spShown && spShown == from.shown.spModel && spTo && spTo != spShown && spTo->Get_nItems(QV_GEOROOT_GEOMETRY) > 0 &&
      m_spSlide->Put_ShownInstrument(to.shown) && m_spSlide == QvLibrary::Get_spTargetSlide()) {
    m_spSlide->Show_InstrumentOnController();
    QvControllerInstrument::Get_spControllerInstrument()->Update_GeoInstrument();  // its strings, its fingering
  }
  if (const boost::shared_ptr<QvGeometry> spScene = m_spSlide->Get_spInstrumentScene())
    if (spScene == from.spScene && spScene == to.spScene && from.vspSceneKeys != to.vspSceneKeys) {
      Shift(spScene->m_avspRoots[QV_GEOROOT_KEYFRAME], from.vspSceneKeys, to.vspSceneKeys);
      spScene->Sync_mapKeyframes();
      spScene->UpdateChildrenIds();
      spScene->Set_bModified(true);
    }
  ApplySettings(from, to);
  // The step's cells follow the page's cells, a cell added to the step since staying.
  if (QvItemVector* pvspExCells = from.spExStep && from.spExStep == to.spExStep ? to.spExStep->Get_pvspItems(0) : nullptr)
    if (from.vspExCells != to.vspExCells) {
      Shift(*pvspExCells, from.vspExCells, to.vspExCells);
      to.spExStep->UpdateChildrenIds();
      to.spExStep->Set_bModified(true);
    }
  Shift(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK], from.vspTracks, to.vspTracks);
  Shift(m_spSlide->m_avspRoots[QV_SLIDEROOT_CLIP], from.vspClips, to.vspClips);
  Shift(m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION], from.vspSections, to.vspSections);
  ApplyChords(from, to);
  m_spSlide->UpdateChildrenIds();
  m_spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
  ApplyCells(from, to);
  // The slide laid out at its length with the tracks it now has: the sound that follows the song
  // made as long again, or the counter read the other state's bars (the score's over the template's
  // staves after the undo, a length laid out before the score's track came back after the redo).
  if (m_spSlide->Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO)) m_spSlide->Sync_AutoAudioRegions();
  double fStart = 0.0;
  m_spSlide->Update_fBeatBox(&fStart);
  ApplyTargets(from, to);
  m_spSlide->Set_bModified(true);
  m_spProject->Set_bModified(true);
  QvEditFrame::UpdateLibrary();
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(m_spSlide, m_spSlide->Get_spSlideMedia_NOTATION());
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

// A cell the other state lacks (one of the page Choose laid, back with the redo) comes back holding
// what it held as it went, which is what it was given after Choose: set to the record's, a track or
// a fill given to it since was lost.
void QvStlCommandSetUp::ApplyCells(const qvState& from, const qvState& to) {
  for (const qvState::qvCellShows& cell : to.vCells) {
    const auto itFrom = std::find_if(from.vCells.begin(), from.vCells.end(),
                                     [&](const qvState::qvCellShows& was) { return was.spCell == cell.spCell; });
    if (itFrom == from.vCells.end()) continue;
    const bool bFillAsLeft = cell.spCell->Get_eFill(QV_PATHPART_FILL) == itFrom->eFill;
    const bool bTrackAsLeft = cell.spCell->Get_spImageTrack() == itFrom->spTrack;
    if (bFillAsLeft && cell.spCell->Get_eFill(QV_PATHPART_FILL) != cell.eFill)
      cell.spCell->Set_eFill(QV_PATHPART_FILL, cell.eFill);
    if (bTrackAsLeft && cell.spCell->Get_spImageTrack() != cell.spTrack) cell.spCell->Set_spImageTrack(cell.spTrack, false);
    // The title a read score gave the cell goes with the score, a title typed since stays.
    const boost::shared_ptr<QvSlideCell> spSlideCell = boost::dynamic_pointer_cast<QvSlideCell>(cell.spCell);
    if (!spSlideCell) continue;
    if (spSlideCell->Get_wszText() == itFrom->wszText && itFrom->wszText != cell.wszText) {
      spSlideCell->Set_wszText(cell.wszText.c_str());
      spSlideCell->Set_tx0(cell.fLeft);
      spSlideCell->Set_tx1(cell.fRight);
      spSlideCell->Set_ty0(cell.fBottom);
      spSlideCell->Set_ty1(cell.fTop);
    }
    // A box moved since (a drag, a switch of instrument) is the teacher's: it stays.
    const bool bBoxAsLeft = spSlideCell->Get_tx0() == itFrom->fLeft && spSlideCell->Get_tx1() == itFrom->fRight &&
                            spSlideCell->Get_ty0() == itFrom->fBottom && spSlideCell->Get_ty1() == itFrom->fTop;
    if (bBoxAsLeft) {
      spSlideCell->Set_tx0(cell.fLeft);
      spSlideCell->Set_tx1(cell.fRight);
      spSlideCell->Set_ty0(cell.fBottom);
      spSlideCell->Set_ty1(cell.fTop);
    }
  }
}

// Every target takes the other state's, but for a media target changed since the set-up (a score
// added later by File > Add File, a picture dropped), which keeps its present entry while the
// project still holds it, else what the slide's media make it. A dropped picture joins no slot:
// the slide's media once made the set-up's last picture the target again, and the redone lesson
// saved another image as the one its input goes to.
void QvStlCommandSetUp::ApplyTargets(const qvState& from, const qvState& to) const {
  std::array<QvId, QV_TARGETID_COUNT> aidNow{};
  std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets), aidNow.begin());
  m_spSlide->Set_spSldeMediaAsTargets();
  for (size_t zi = 0; zi < aidNow.size(); ++zi) {
    if (!IsSlideMediaTarget(zi) || aidNow[zi] == from.aidTargets[zi])
      QvItem::m_systemInfo.m_idTargets[zi] = to.aidTargets[zi];
    else if (Get_bProjectItem(aidNow[zi]))
      QvItem::m_systemInfo.m_idTargets[zi] = aidNow[zi];
  }
}

namespace {

// The entries of one list that the other lacks.
std::vector<boost::shared_ptr<QvMediaEntry>> Get_vspOnlyIn(const QvItemVector& vspIn, const QvItemVector& vspNotIn) {
  std::vector<boost::shared_ptr<QvMediaEntry>> vsp;
  for (const boost::shared_ptr<QvItem>& spItem : vspIn)
    if (std::find(vspNotIn.begin(), vspNotIn.end(), spItem) == vspNotIn.end())
      if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
        vsp.push_back(spEntry);
  return vsp;
}

}  // namespace

std::vector<boost::shared_ptr<QvMediaEntry>> QvStlCommandSetUp::Get_vspAddedEntries() const {
  return Get_vspOnlyIn(m_after.vspEntries, m_before.vspEntries);
}

std::vector<boost::shared_ptr<QvMediaEntry>> QvStlCommandSetUp::Get_vspRemovedEntries() const {
  return Get_vspOnlyIn(m_before.vspEntries, m_after.vspEntries);
}

// ---- Undo and redo ------------------------------------------------------------------------------

bool QvStlCommandSetUp::Undo() {
  if (!m_spProject || !m_spSlide) return false;
  QvLibrary::UnselectAll(false, true);
  for (auto it = m_vspInner.rbegin(); it != m_vspInner.rend(); ++it) (*it)->Undo();
  // Files of the entries an inner command already took away (a new scene) are in the Trash by now.
  m_vwszFilePaths.clear();
  m_vwszTrashPaths.clear();
  std::error_code ec;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Get_vspAddedEntries()) {
    std::vector<boost::filesystem::path> vwfsFiles;
    spEntry->Read_PendingPreview();
    spEntry->Get_vwszDependentFilePaths(vwfsFiles);
    for (const boost::filesystem::path& wfsFile : vwfsFiles)
      if (std::filesystem::exists(QvStdPath(wfsFile), ec)) m_vwszFilePaths.push_back(QvStdPath(wfsFile));
  }
  {
    // An import's undo leaves the kind of item open for editing, and so the work box, as it is:
    // the file's entry was open after the add, and its undo put the Timeline where the 3D frame was.
    const std::optional<QvScopeKindOfTargetEditable> keepKind =
        Get_bImport() ? std::make_optional<QvScopeKindOfTargetEditable>() : std::nullopt;
    Apply(m_after, m_before);
  }
  QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(m_vwszFilePaths, m_vwszTrashPaths, false);
  QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(m_vwszRemovedTrashPaths, m_vwszRemovedPaths);
  return true;
}

bool QvStlCommandSetUp::Redo() {
  if (!m_spProject || !m_spSlide) return false;
  QvLibrary::UnselectAll(false, true);
  for (const boost::shared_ptr<QvUndoableCommand>& spInner : m_vspInner) spInner->Redo();
  QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(m_vwszTrashPaths, m_vwszFilePaths);
  {
    const std::optional<QvScopeKindOfTargetEditable> keepKind =
        Get_bImport() ? std::make_optional<QvScopeKindOfTargetEditable>() : std::nullopt;
    Apply(m_before, m_after);
  }
  TrashRemovedFiles();
  return true;
}
