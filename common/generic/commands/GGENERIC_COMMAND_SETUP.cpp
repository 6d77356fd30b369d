// The set-up command: Choose in the set-up panel as one undoable step, the slide's state before and after.
//
// Sections:
// ---- Making the command ----
// ---- A state, its settings and chords ----
// ---- Applying a state's items ----
// ---- Undo and redo ----
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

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
#include "music/GMUSIC_STAFF.h"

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
  m_project.Keep(spProject, false);
  m_layout.Add_Layout(spSlide);
}

QvStlCommandSetUp::~QvStlCommandSetUp() = default;

void QvStlCommandSetUp::Finish(std::vector<boost::shared_ptr<QvUndoableCommand>> vspInner) {
  m_vspInner = std::move(vspInner);
  // An import's slide is saved at the length the score read gave it, not at the one before until
  // some later edit lays it out. Choose lays its slide out itself before the save it ends with,
  // which a layout here would leave changed.
  if (Get_bImport()) QvEditFrame::LayOutSlide(m_spSlide);
  m_layout.Take_After();
  Save(m_after);
  m_project.Keep(m_spProject, true);
  m_bFinished = true;
  m_project.Trash_Files(false);
}

int QvStlCommandSetUp::Execute(const wchar_t* /*wszParams*/) { return QV_CMDRESULT_NONAPPLICABLE; }

// ---- A state, its settings and chords -----------------------------------------------------------

void QvStlCommandSetUp::SaveScore(qvScoreShows& score, const boost::shared_ptr<QvNotation>& spNotation) {
  score = {};
  score.spNotation = spNotation;
  if (!spNotation) return;
  score.vspStaves = spNotation->m_avspRoots[QV_NOTAROOT_STAFF];
  score.vspGroups = spNotation->m_avspRoots[QV_NOTAROOT_STAFFGROUP];
  for (const boost::shared_ptr<QvItem>& spStaff : score.vspStaves)
    if (spStaff) score.vStaffKinds.emplace_back(spStaff, spStaff->Get_eStaff());
  score.ziActiveGroup = spNotation->Get_ziActiveStaffGroup();
  score.spTargetStaff = spNotation->Get_spTargetStaff();
  score.abRows = {spNotation->m_bDrawTitles, spNotation->m_bDrawDiagrams, spNotation->m_bDrawStaffGroups};
}

void QvStlCommandSetUp::Save(qvState& state) const {
  if (!m_spProject || !m_spSlide) return;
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
  state.eTemplate = m_spSlide->Get_eSlideTemplate();
  state.eResolution = m_spSlide->Get_eMovieResolution();
  state.nBpm = m_spSlide->Get_nBpm();
  state.shown = m_spSlide->Get_ShownInstrument();
  state.spScene = m_spSlide->Get_spInstrumentScene();
  state.vspSceneKeys = state.spScene ? state.spScene->m_avspRoots[QV_GEOROOT_KEYFRAME] : QvItemVector();
  state.spReference = m_spSlide->Get_spReferenceTrack();
  // The step of the page's cells as the step began (Choose makes none).
  const bool bBefore = &state == &m_before;
  state.spExStep = bBefore ? m_spSlide->Get_spActiveExStep() : m_before.spExStep;
  const QvItemVector* pvspExCells = state.spExStep ? state.spExStep->Get_pvspItems(0) : nullptr;
  state.vspExCells = pvspExCells ? *pvspExCells : QvItemVector();
  // The score the slide had as the step began, also once a read score has taken its slot: the
  // undo brings it back as it was.
  SaveScore(state.score, bBefore ? m_spSlide->Get_spSlideMedia_NOTATION() : m_before.score.spNotation);
  state.spShownNotation = m_spSlide->Get_spSlideMedia_NOTATION();
}

bool QvStlCommandSetUp::Get_bCellsAsIn(const qvState& state) const {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = m_spSlide ? m_spSlide->Get_spSlideCanvas() : nullptr;
  return spCanvas && spCanvas->m_vspSlideCells == state.vspCanvasCells;
}

void QvStlCommandSetUp::ApplySettings(const qvState& from, const qvState& to, bool bCellsAsLeft) const {
  // Each as the other state had it unless changed since. A template of another instrument comes
  // back with its instrument: the lesson's instrument command Choose ran (an inner command, undone
  // and redone before this) shows that instrument in the scene again. Left at Choose's template,
  // the undone slide showed the old instrument on the new template's page.
  QvSlide& slide = *m_spSlide;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas();
  if (spCanvas && bCellsAsLeft && from.vspCanvasCells != to.vspCanvasCells) {
    // The scene's keys of the cells follow the cells back, as they followed them onto the page.
    slide.Retarget_CellKeys(from.vspCanvasCells, to.vspCanvasCells);
    spCanvas->m_vspSlideCells = to.vspCanvasCells;
    spCanvas->UpdateChildrenIds();
    spCanvas->m_bNeedsPreviewRefresh = true;
  }
  // The score the slide had takes back its own groups (ApplyScore); another, read since, keeps a
  // group of the template's instrument shown.
  if (slide.Get_eSlideTemplate() == from.eTemplate && from.eTemplate != to.eTemplate) {
    slide.Set_eSlideTemplate(to.eTemplate);
    if (const boost::shared_ptr<QvNotation> spNotation = slide.Get_spSlideMedia_NOTATION())
      if (spNotation != to.score.spNotation && spNotation != to.spShownNotation) spNotation->KeepValidActiveStaffGroup(to.eTemplate);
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
void QvStlCommandSetUp::Apply(const qvState& from, const qvState& to, bool bShownAsLeft, bool bCellsAsLeft) const {
  // The entries' own files are left alone: the undo sent the added ones to the Trash and the redo
  // brings those very files back, so that a score is not written again from its state of the moment.
  // A slot emptied since (its entry let go while the slide was undone) takes the other state's too.
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) {
    const boost::shared_ptr<QvMediaEntry> spNow = m_spSlide->Get_spSlideMediaEntry(zi);
    if (!spNow || spNow == from.aspSlots[zi]) m_spSlide->Set_spSlideMediaEntry(zi, to.aspSlots[zi]);
  }
  ApplyScene(from, to, bShownAsLeft);
  // The project's lists once the scene shows the other state's model: a model Choose made leaves
  // the modeller only when no scene shows it.
  m_project.Apply(&to == &m_after);
  ApplySettings(from, to, bCellsAsLeft);
  ApplyScore(from.score, to.score);
  QvUndoPlace::Shift(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK], from.vspTracks, to.vspTracks);
  QvUndoPlace::Shift(m_spSlide->m_avspRoots[QV_SLIDEROOT_CLIP], from.vspClips, to.vspClips);
  QvUndoPlace::Shift(m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION], from.vspSections, to.vspSections);
  ApplyChords(from, to);
  m_spSlide->UpdateChildrenIds();
  m_spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
  if (m_spSlide->Get_spReferenceTrack() == from.spReference) m_spSlide->Set_spReferenceTrack(to.spReference);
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

namespace {

bool Get_bSamePoint(const QvVector4f& a, const QvVector4f& b) {
  return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ && a.m_fW == b.m_fW;
}

// Whether two records show the same model, in the same look, through the same camera and focus.
bool Get_bSameShown(const QvSlide::qvShownInstrument& a, const QvSlide::qvShownInstrument& b) {
  if (a.spModel != b.spModel || a.bCamera != b.bCamera || a.eInstrument != b.eInstrument || a.ziModel != b.ziModel ||
      a.eScheme != b.eScheme || a.eFinish != b.eFinish || a.eHardware != b.eHardware)
    return false;
  for (int i = 0; i < 3; ++i)
    if (!Get_bSamePoint(a.avCamera[i], b.avCamera[i]) || a.afCamera[i] != b.afCamera[i]) return false;
  return a.aziFocus[0] == b.aziFocus[0] && a.aziFocus[1] == b.aziFocus[1];
}

}  // namespace

// The instrument Choose showed (another model of the same kind, the one a template of another
// instrument brought, a new slide's first model in place of its empty node) goes back out for the
// other state's, with the slide's record of it and the camera and focus the template turned it to,
// when the scene showed the model Choose left as the undo began: its inner commands then put back
// only what they changed on the way, after the template's focus. The scene's keys follow it.
void QvStlCommandSetUp::ApplyScene(const qvState& from, const qvState& to, bool bShownAsLeft) const {
  const boost::shared_ptr<QvGeometry> spScene = m_spSlide->Get_spInstrumentScene();
  if (bShownAsLeft && spScene && spScene == to.spScene && to.shown.spModel && !Get_bSameShown(from.shown, to.shown) &&
      m_spSlide->Put_ShownInstrument(to.shown) && m_spSlide == QvLibrary::Get_spTargetSlide()) {
    m_spSlide->Show_InstrumentOnController();
    QvControllerInstrument::Get_spControllerInstrument()->Update_GeoInstrument();  // its strings, its fingering
  }
  if (spScene && spScene == from.spScene && spScene == to.spScene && from.vspSceneKeys != to.vspSceneKeys) {
    QvUndoPlace::Shift(spScene->m_avspRoots[QV_GEOROOT_KEYFRAME], from.vspSceneKeys, to.vspSceneKeys);
    spScene->Sync_mapKeyframes();
    spScene->UpdateChildrenIds();
    spScene->Set_bModified(true);
  }
  // The exercise cells the template's cells were linked to go and come with the cells.
  QvItemVector* pvspExCells = to.spExStep && to.spExStep == from.spExStep ? to.spExStep->Get_pvspItems(0) : nullptr;
  if (!pvspExCells || from.vspExCells == to.vspExCells) return;
  QvUndoPlace::Shift(*pvspExCells, from.vspExCells, to.vspExCells);
  for (const boost::shared_ptr<QvItem>& spExCell : *pvspExCells) {
    if (!spExCell) continue;
    spExCell->Set_pvpParentContainer(pvspExCells);
    spExCell->Set_spParentItem(to.spExStep);
  }
  to.spExStep->Set_bModified(true);
}

// Each as the other state had it, unless changed since: the group a template of another
// instrument added goes with its staves, a tab takes back the kind it had, the rows theirs.
void QvStlCommandSetUp::ApplyScore(const qvScoreShows& from, const qvScoreShows& to) {
  const boost::shared_ptr<QvNotation>& spNotation = to.spNotation;
  if (!spNotation || spNotation != from.spNotation) return;
  QvNotation& notation = *spNotation;
  bool bChanged = false;
  for (const auto& [eRoot, pvFrom, pvTo] : {std::tuple{QV_NOTAROOT_STAFF, &from.vspStaves, &to.vspStaves},
                                            std::tuple{QV_NOTAROOT_STAFFGROUP, &from.vspGroups, &to.vspGroups}})
    if (*pvFrom != *pvTo) {
      QvUndoPlace::Shift(notation.m_avspRoots[eRoot], *pvFrom, *pvTo);
      bChanged = true;
    }
  for (const auto& kind : to.vStaffKinds) {
    const auto itFrom = std::find_if(from.vStaffKinds.begin(), from.vStaffKinds.end(),
                                     [&](const auto& was) { return was.first == kind.first; });
    if (itFrom == from.vStaffKinds.end() || itFrom->second == kind.second || kind.first->Get_eStaff() != itFrom->second)
      continue;
    kind.first->Set_eStaff(kind.second);
    bChanged = true;
  }
  if (notation.Get_ziActiveStaffGroup() == from.ziActiveGroup && from.ziActiveGroup != to.ziActiveGroup) {
    notation.Set_ziActiveStaffGroup(to.ziActiveGroup);
    bChanged = true;
  }
  if (notation.Get_spTargetStaff() == from.spTargetStaff && from.spTargetStaff != to.spTargetStaff) {
    notation.Set_spTargetStaff(to.spTargetStaff);
    bChanged = true;
  }
  bool* const apbRows[3] = {&notation.m_bDrawTitles, &notation.m_bDrawDiagrams, &notation.m_bDrawStaffGroups};
  for (std::size_t zi = 0; zi < 3; ++zi)
    if (*apbRows[zi] == from.abRows[zi] && from.abRows[zi] != to.abRows[zi]) {
      *apbRows[zi] = to.abRows[zi];
      bChanged = true;
    }
  if (!bChanged) return;
  notation.Update_multimapStaves_ByType();
  notation.Update_multimapStaffGroups_ByInstrument();
  notation.UpdateChildrenIds();
  notation.Set_bModified(true);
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
    // The box's start key goes with the box from where it stood (before a title set back fits
    // it to its text), as the title's fit to the score's title moved it.
    const std::array<double, 4> afNow = {spSlideCell->Get_tx0(), spSlideCell->Get_ty0(), spSlideCell->Get_tx1(),
                                         spSlideCell->Get_ty1()};
    bool bPut = false;
    const auto PutBox = [&] {
      spSlideCell->Set_tx0(cell.fLeft);
      spSlideCell->Set_tx1(cell.fRight);
      spSlideCell->Set_ty0(cell.fBottom);
      spSlideCell->Set_ty1(cell.fTop);
      if (!std::exchange(bPut, true)) spSlideCell->Move_StartKeyWithBox(afNow);
    };
    if (spSlideCell->Get_wszText() == itFrom->wszText && itFrom->wszText != cell.wszText) {
      spSlideCell->Set_wszText(cell.wszText.c_str());
      PutBox();
    }
    // A box moved since (a drag, a switch of instrument) is the teacher's: it stays.
    const bool bBoxAsLeft = spSlideCell->Get_tx0() == itFrom->fLeft && spSlideCell->Get_tx1() == itFrom->fRight &&
                            spSlideCell->Get_ty0() == itFrom->fBottom && spSlideCell->Get_ty1() == itFrom->fTop;
    if (bBoxAsLeft) PutBox();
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

// ---- Undo and redo ------------------------------------------------------------------------------

bool QvStlCommandSetUp::Undo() {
  if (!m_spProject || !m_spSlide) return false;
  QvLibrary::UnselectAll(false, true);
  const bool bShownAsLeft = m_spSlide->Get_spSlideMedia_GEOMETRY_INSTRUMENT() == m_after.shown.spModel;
  const bool bCellsAsLeft = Get_bCellsAsIn(m_after);
  for (auto it = m_vspInner.rbegin(); it != m_vspInner.rend(); ++it) (*it)->Undo();
  {
    // An import's undo leaves the kind of item open for editing, and so the work box, as it is:
    // the file's entry was open after the add, and its undo put the Timeline where the 3D frame was.
    const std::optional<QvScopeKindOfTargetEditable> keepKind =
        Get_bImport() ? std::make_optional<QvScopeKindOfTargetEditable>() : std::nullopt;
    Apply(m_after, m_before, bShownAsLeft, bCellsAsLeft);
  }
  QvEditFrame::LayOutSlide(m_spSlide);
  m_layout.Put(QvValueRecord::kBefore);
  m_project.Trash_Files(true);
  m_project.Restore_Files(false);
  return true;
}

bool QvStlCommandSetUp::Redo() {
  if (!m_spProject || !m_spSlide) return false;
  QvLibrary::UnselectAll(false, true);
  const bool bShownAsLeft = m_spSlide->Get_spSlideMedia_GEOMETRY_INSTRUMENT() == m_before.shown.spModel;
  const bool bCellsAsLeft = Get_bCellsAsIn(m_before);
  for (const boost::shared_ptr<QvUndoableCommand>& spInner : m_vspInner) spInner->Redo();
  m_project.Restore_Files(true);
  {
    const std::optional<QvScopeKindOfTargetEditable> keepKind =
        Get_bImport() ? std::make_optional<QvScopeKindOfTargetEditable>() : std::nullopt;
    Apply(m_before, m_after, bShownAsLeft, bCellsAsLeft);
  }
  QvEditFrame::LayOutSlide(m_spSlide);
  m_layout.Put(QvValueRecord::kAfter);
  m_project.Trash_Files(false);
  return true;
}
