// The undo entry, its placing procedures, the record of what a step brought into the project and
// the edit commands' closing steps.
//
// Sections:
// ---- The undo entry and its places ----
// ---- What a step brought into the project ----
// ---- Closing steps ----
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"

#include <algorithm>
#include <system_error>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/items/GGENERIC_BARENTRY.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER.h"
#include "music/GMUSIC_NOTATION.h"

// ---- The undo entry and its places ----

QvUndoEntry::QvUndoEntry(boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvItem> spReplacement,
                         QvItemVector* pvspContainer, unsigned ziIndex, const QvItemVector* pvspObservers)
    : m_spItem(std::move(spItem)),
      m_spReplacement(std::move(spReplacement)),
      m_pvspContainer(pvspContainer),
      m_ziIndex(ziIndex) {
  if (pvspObservers) m_vspObservers = *pvspObservers;
}

QvUndoEntry::~QvUndoEntry() = default;

// Finds the place by the neighbour before it. With B taken out of [A, B, C] at index 1, the list
// is [A, C]; B goes in after the item at index 0, which gives [A, B, C] again.
bool QvUndoPlace::Restore(const boost::shared_ptr<QvItem>& spItem, QvItemVector* pvspContainer, unsigned ziIndex) {
  if (!pvspContainer) return false;
  // This also catches the empty list, so the element accesses below stay in range.
  if (ziIndex >= pvspContainer->size()) {
    pvspContainer->push_back(spItem);
    return true;
  }
  // The last argument chooses the side of the neighbour: true inserts after it, false before it.
  if (ziIndex > 0) return QvItem::Insert(pvspContainer, (*pvspContainer)[ziIndex - 1], spItem, true);
  return QvItem::Insert(pvspContainer, (*pvspContainer)[0], spItem, false);
}

bool QvUndoPlace::Restore(const QvUndoEntry& entry) {
  return Restore(entry.m_spItem, entry.m_pvspContainer, entry.m_ziIndex);
}

void QvUndoPlace::TakeOut(const QvUndoEntry& entry) { QvItem::Remove_spItem(entry.m_spItem, entry.m_pvspContainer); }

void QvUndoPlace::Swap(const QvUndoEntry& entry, const boost::shared_ptr<QvItem>& spInSlot) {
  // The slot is overwritten in place, so the list keeps its length and the indices recorded by
  // other entries stay valid.
  if (entry.m_pvspContainer && entry.m_ziIndex < entry.m_pvspContainer->size())
    (*entry.m_pvspContainer)[entry.m_ziIndex] = spInSlot;
}

namespace {

bool Has(const QvItemVector& vsp, const boost::shared_ptr<QvItem>& sp) { return std::find(vsp.begin(), vsp.end(), sp) != vsp.end(); }

}  // namespace

// Works in three passes: drop, insert, reorder. With vFrom [A, B], vTo [B, C, A] and a current
// list [A, X, B], nothing is dropped, C goes in at index 1 for [A, C, X, B], then A and B trade
// slots for [B, C, X, A]. X, known to neither snapshot, is kept.
void QvUndoPlace::Shift(QvItemVector& vCurrent, const QvItemVector& vFrom, const QvItemVector& vTo) {
  vCurrent.erase(std::remove_if(vCurrent.begin(), vCurrent.end(),
                                [&](const boost::shared_ptr<QvItem>& sp) { return Has(vFrom, sp) && !Has(vTo, sp); }),
                 vCurrent.end());
  // Going up through vTo puts earlier newcomers in place before later ones are counted in. The
  // index is capped at the current size, as the list may have become shorter than the snapshot,
  // and an item already present is not inserted twice.
  for (std::size_t zi = 0; zi < vTo.size(); ++zi)
    if (!Has(vFrom, vTo[zi]) && !Has(vCurrent, vTo[zi]))
      vCurrent.insert(vCurrent.begin() + static_cast<std::ptrdiff_t>(std::min(zi, vCurrent.size())), vTo[zi]);
  // The items of both snapshots, where the list holds them, and their order in each.
  std::vector<std::size_t> vziBoth;
  QvItemVector vspNow;
  for (std::size_t zi = 0; zi < vCurrent.size(); ++zi)
    if (Has(vFrom, vCurrent[zi]) && Has(vTo, vCurrent[zi])) {
      // The slot numbers and the items in them are collected side by side, so that the reordering
      // can write into exactly these slots.
      vziBoth.push_back(zi);
      vspNow.push_back(vCurrent[zi]);
    }
  // Reduces a snapshot to the shared items the list still holds, in the snapshot's order, so that
  // it can be compared with vspNow even when some have been removed since.
  const auto ordered = [&](const QvItemVector& vsp) {
    QvItemVector vspOrdered;
    for (const boost::shared_ptr<QvItem>& sp : vsp)
      if (Has(vspNow, sp)) vspOrdered.push_back(sp);
    return vspOrdered;
  };
  // A list holding an item twice keeps its order.
  const QvItemVector vspTo = ordered(vTo);
  // Reordering is skipped when the counts differ, when the order is already the wanted one, or
  // when the list no longer follows vFrom's order because something else rearranged it since.
  if (vspTo.size() != vspNow.size() || vspNow == vspTo || vspNow != ordered(vFrom)) return;
  for (std::size_t zi = 0; zi < vziBoth.size(); ++zi) vCurrent[vziBoth[zi]] = vspTo[zi];
}

// ---- What a step brought into the project ----

void QvProjectRecord::Keep(const boost::shared_ptr<QvProject>& spProject, bool bAfter) {
  // Each call replaces the project, and Apply works on the one given last; both calls for a step
  // should therefore name the same project.
  m_spProject = spProject;
  qvState& state = m_aStates[bAfter ? 1 : 0];
  const QvItemVector* pvspEntries = spProject ? spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES) : nullptr;
  // The lists are copied with their shared pointers, so an entry taken out of the project stays
  // alive here and the very same object can return.
  state.vspEntries = pvspEntries ? *pvspEntries : QvItemVector();
  for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
    if (const QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(zi)) state.avspRoots[zi] = *pvspRoot;
  std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets), state.aidTargets.begin());
  state.mapModels = QvGeoModeler::Get_spGeoModeler()->Get_mapKeptInstruments();
}

void QvProjectRecord::Apply(bool bToAfter) const {
  if (!m_spProject) return;
  // State 0 is before the step and state 1 after it. An undo therefore goes from 1 to 0, a redo
  // from 0 to 1.
  const qvState& from = m_aStates[bToAfter ? 0 : 1];
  const qvState& to = m_aStates[bToAfter ? 1 : 0];
  if (QvItemVector* pvspEntries = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES))
    if (from.vspEntries != to.vspEntries) {
      // The live list is shifted rather than overwritten with the snapshot, which would lose
      // entries added since.
      QvUndoPlace::Shift(*pvspEntries, from.vspEntries, to.vspEntries);
      m_spProject->UpdateChildrenIds();
      m_spProject->Set_bModified(true);
    }
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
    if (QvItemVector* pvspRoot = spLibrary->Get_pvspItems(zi))
      if (from.avspRoots[zi] != to.avspRoots[zi]) {
        QvUndoPlace::Shift(*pvspRoot, from.avspRoots[zi], to.avspRoots[zi]);
        spLibrary->UpdateChildrenIds();
      }
  // The models must follow the entries: Apply_Models searches the project's scenes, and a scene
  // the step brought in has to be gone by then, or its model would still count as shown and stay
  // kept.
  Apply_Models(from, to);
  Apply_Targets(from, to);
}

namespace {

// Whether a scene of the project shows the model.
bool Get_bShownInProject(QvProject& project, const boost::shared_ptr<QvGeometry>& spModel) {
  const QvItemVector* pvspEntries = project.Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
  if (!pvspEntries) return false;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspEntries) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    const boost::shared_ptr<QvGeometry> spScene =
        spEntry && spEntry->Get_eMedia() == QV_MEDIA_GEOMETRY ? spEntry->Get_spItem_GEOMETRY() : nullptr;
    // Compares the object itself, not the kind of instrument: another model of the same instrument
    // does not count.
    if (spScene && spScene->Get_spChildInstrument() == spModel) return true;
  }
  return false;
}

boost::shared_ptr<QvGeometry> ModelOf(const std::map<qvGeoInstrument, boost::shared_ptr<QvGeometry>>& mapModels,
                                      qvGeoInstrument eModel) {
  // A missing key and a null model both come back as null, so the comparisons in Apply_Models
  // treat them alike.
  const auto it = mapModels.find(eModel);
  return it != mapModels.end() ? it->second : nullptr;
}

}  // namespace

void QvProjectRecord::Apply_Models(const qvState& from, const qvState& to) const {
  QvGeoModeler& modeler = *QvGeoModeler::Get_spGeoModeler();
  // Collects the keys of both maps, since a model the step added or dropped appears in just one of
  // them.
  std::vector<qvGeoInstrument> veModels;
  for (const auto* pmap : {&from.mapModels, &to.mapModels})
    for (const auto& [eModel, spModel] : *pmap)
      if (std::find(veModels.begin(), veModels.end(), eModel) == veModels.end()) veModels.push_back(eModel);
  for (const qvGeoInstrument eModel : veModels) {
    const boost::shared_ptr<QvGeometry> spFrom = ModelOf(from.mapModels, eModel), spTo = ModelOf(to.mapModels, eModel);
    // Passes over a model the step did not change, and one the modeller has since replaced, so
    // that a later choice is not overwritten.
    if (spFrom == spTo || ModelOf(modeler.Get_mapKeptInstruments(), eModel) != spFrom) continue;
    // Holds back a removal only; where the other state has a model of its own, the exchange goes
    // ahead even if a scene shows the old one.
    if (spFrom && !spTo && Get_bShownInProject(*m_spProject, spFrom)) continue;
    modeler.Set_spGeometry_eGeoInstrument(eModel, spTo);
  }
}

void QvProjectRecord::Apply_Targets(const qvState& from, const qvState& to) const {
  // The items of the entries one state holds and the other does not: a target naming one is the step's.
  std::vector<QvId> vidMoved;
  // Both directions are walked, so the list covers the items of entries the step added as well as
  // those it took out.
  for (const auto& [pFrom, pTo] : {std::pair{&from, &to}, std::pair{&to, &from}})
    for (const boost::shared_ptr<QvItem>& spItem : pFrom->vspEntries)
      if (!Has(pTo->vspEntries, spItem))
        if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
          if (const boost::shared_ptr<QvItem> spEntryItem = spEntry->Get_spItem()) vidMoved.push_back(spEntryItem->Get_id());
  const auto moved = [&](const QvId& id) { return std::find(vidMoved.begin(), vidMoved.end(), id) != vidMoved.end(); };
  for (std::size_t zi = 0; zi < QV_TARGETID_COUNT; ++zi) {
    // A reference into the shared target table, so the assignment below changes the live target.
    // If the step moved a target from 5 to 9 by adding the entry of item 9, the undo puts 5 back
    // while the target is still 9; a target set to 12 since is left at 12.
    QvId& idNow = QvItem::m_systemInfo.m_idTargets[zi];
    if (from.aidTargets[zi] != to.aidTargets[zi] && idNow == from.aidTargets[zi] &&
        (moved(from.aidTargets[zi]) || moved(to.aidTargets[zi])))
      idNow = to.aidTargets[zi];
  }
}

namespace {

// The entries of one list that the other lacks.
std::vector<boost::shared_ptr<QvMediaEntry>> Get_vspOnlyIn(const QvItemVector& vspIn, const QvItemVector& vspNotIn) {
  // Keeps the order of vspIn and skips items that are not media entries.
  std::vector<boost::shared_ptr<QvMediaEntry>> vsp;
  for (const boost::shared_ptr<QvItem>& spItem : vspIn)
    if (!Has(vspNotIn, spItem))
      if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem)) vsp.push_back(spEntry);
  return vsp;
}

}  // namespace

// Membership alone counts here: an entry the step merely moved is neither added nor removed. Both
// states must have been kept first.
std::vector<boost::shared_ptr<QvMediaEntry>> QvProjectRecord::Get_vspAddedEntries() const {
  return Get_vspOnlyIn(m_aStates[1].vspEntries, m_aStates[0].vspEntries);
}

std::vector<boost::shared_ptr<QvMediaEntry>> QvProjectRecord::Get_vspRemovedEntries() const {
  return Get_vspOnlyIn(m_aStates[0].vspEntries, m_aStates[1].vspEntries);
}

void QvProjectRecord::Trash_Files(bool bAdded) {
  // Added and removed files have separate slots, so trashing one set does not lose the paths
  // needed to restore the other.
  std::vector<std::filesystem::path>& vwszPaths = m_avwszPaths[bAdded ? 0 : 1];
  std::vector<std::filesystem::path>& vwszTrashPaths = m_avwszTrashPaths[bAdded ? 0 : 1];
  // Undo and redo can run repeatedly, so the lists are rebuilt on each call; leftovers would upset
  // the pairing by position.
  vwszPaths.clear();
  vwszTrashPaths.clear();
  std::error_code ec;
  // Files of the entries a command of the step already took away (a new scene) are in the Trash by now.
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : bAdded ? Get_vspAddedEntries() : Get_vspRemovedEntries()) {
    std::vector<boost::filesystem::path> vwfsFiles;
    // An added entry's picture still waiting on disk is read first: its file goes.
    if (bAdded) spEntry->Read_PendingPreview();
    spEntry->Get_vwszDependentFilePaths(vwfsFiles);
    // Files not on disk are left out. With the error code the check does not throw, and a file
    // whose state cannot be read counts as absent.
    for (const boost::filesystem::path& wfsFile : vwfsFiles)
      if (std::filesystem::exists(QvStdPath(wfsFile), ec)) vwszPaths.push_back(QvStdPath(wfsFile));
  }
  QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(vwszPaths, vwszTrashPaths, false);
}

void QvProjectRecord::Restore_Files(bool bAdded) {
  // Relies on the two lists left by the last Trash_Files call with the same flag. The Trash paths
  // are passed first here, the reverse of the order there.
  const std::size_t zi = bAdded ? 0 : 1;
  QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(m_avwszTrashPaths[zi], m_avwszPaths[zi]);
}

// ---- Closing steps ----

void QvEditFrame::Refresh(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

void QvEditFrame::RefreshConnectorsOnTimeline() {
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() == QV_FLOATINGBOX_TIMELINE)
    Refresh(QV_UIUPDATE_CONNECTOR_CACHE);
}

void QvEditFrame::LayOutSlide(const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide) return;
  // The section is marked changed before the beat box is computed, and the audio regions are
  // synced last because they follow the length just laid out.
  spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
  spSlide->Set_bModified(true);
  // Layout starts at beat 0; the position the call leaves in the cursor is not used further.
  double fCursor = 0.0;
  spSlide->Update_fBeatBox(&fCursor);
  if (spSlide->Get_spAutoAudioTrack()) spSlide->Sync_AutoAudioRegions();
}

void QvEditFrame::UpdateLibrary() {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  spLibrary->UpdateChildrenIds();
  spLibrary->UpdateBBox();
  spLibrary->Update_fBeatBox();
  spLibrary->Set_bModified(true);
}

void QvEditFrame::RebuildBarEntries() {
  Refresh(QV_UIUPDATE_FBEATBOX);
  // The flag is raised before the call, so that Update_vBarEntries finds the bar entries marked as
  // stale, and after the beat box refresh whose results the bars depend on.
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(QvLibrary::Get_spTargetSlide(), QvLibrary::Get_spTargetNotation());
}

bool QvEditFrame::Get_bShiftHeld() { return QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown(); }
