// The delete command: the checks that guard a deletion, the passes that take the selection out
// one item at a time, whole-slide deletion, and the undo and redo that replay the recorded entries.
//
// Sections:
// ---- State ----
// ---- Checks ----
// ---- Slide deletion ----
// ---- Execute ----
// ---- Deletion pass ----
// ---- Undo and redo ----
#include "generic/commands/GGENERIC_COMMAND_DELETE.h"

#include <boost/make_shared.hpp>

#include <filesystem>
#include <system_error>

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GROOT_UTILS.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"

namespace fs = std::filesystem;

// ---- State --------------------------------------------------------------------------------------

namespace {

// Upper bound for the loop in Execute. A pass usually empties the selection; one that stops early
// leaves the rest for the next pass.
constexpr unsigned kMaxDeletionPasses = 256;

// These kinds keep their slot when deleted: a copy with an unassigned degree takes their place, so
// the container's size and the indices of its other items do not change.
bool Get_bEmptiedKind(qvItemType eType) {
  return eType == QV_ITEMTYPE_CHORD || eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY;
}

// A clip stands for the media entry it shows.
boost::shared_ptr<QvMediaEntry> Get_spCheckedEntry(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return {};
  // A clip without an entry yields null here and does not reach the cast below. Callers read null
  // as "not a media entry".
  if (spItem->Get_eItemType() == QV_ITEMTYPE_CLIP)
    if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem)) return spClip->m_spMediaEntry;
  return boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
}

// Only A to Z change, other characters pass through as they are: "Audio File 2" becomes "audio
// file 2".
std::wstring Lowered(std::wstring wsz) {
  for (wchar_t& c : wsz)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wsz;
}

// Names the file without its folder: an entry at media/a.wav played by 2 tracks gives "Cannot
// delete a.wav because 2 tracks are referencing it."
std::wstring TracksMessage(const boost::shared_ptr<QvMediaEntry>& spEntry, unsigned nTracks) {
  return L"Cannot delete " + QvWidePath(QvStdPath(spEntry->Get_wfsPath()).filename()) + L" because " + std::to_wstring(nTracks) +
         L" tracks are referencing it. Remove these tracks first, then try again.";
}

void Alert(const std::wstring& wszMessage) { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage); }

// The library list that holds items of the entry's media kind. Both deletion and replay test the
// result for null before they touch it.
QvItemVector* Get_pvspLibRoot(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return QvLibrary::Get_spLibrary()->Get_pvspItems(QvRootUtils::Get_eMedia_To_LibRoot(spEntry->Get_eMedia()));
}

void RemoveFromDisk(const std::vector<fs::path>& vfsFiles) {
  for (const fs::path& fsFile : vfsFiles) {
    // A fresh code for each file, not looked at afterwards: an error reported through it does not
    // keep the loop from going on to the next file.
    std::error_code ec;
    QvLessonBounds::RemoveAll(fsFile, ec);
  }
}

void ResortTopGeometryKeyframes() {
  if (const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry())
    spGeometry->Sync_mapKeyframes();
}

void TargetSlideParent() {
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
    if (const boost::shared_ptr<QvItem> spParent = spSlide->Get_spParentItem()) spParent->Set_bTarget(true);
}

void CloseRefresh() {
  QvEditFrame::RefreshConnectorsOnTimeline();
  // The order matters: the display lists are reset before the redraw is asked for.
  for (const qvUIUpdate eCode : {QV_UIUPDATE_INSPECTOR, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW})
    QvEditFrame::Refresh(eCode);
}

}  // namespace

// What one deletion removed: the entries of an item deletion, or the lists of a slide deletion.
struct QvPimplDelete {
  // Kept in the order of deletion. An index in an entry is valid only for the container as it
  // stood at that moment, so undo walks the list backwards and redo forwards.
  std::vector<boost::shared_ptr<QvUndoEntry>> m_vspUndoEntries;
  // This flag and the next come from the first selected item alone. They are stored because undo
  // and redo need them when that selection is gone.
  bool m_bSection = false;
  bool m_bKeyframe = false;
  // Where the first selected item stood before the deletion; KeepValidTargetSection uses it to
  // choose the section to select afterwards.
  int m_ziFirstIndex = 0;
  bool m_bPlaySound = true;
  // Stored for undo and redo: it tells whether the files can be fetched from the Trash or were
  // erased.
  bool m_bToTrash = false;
  // This and m_spMediaEntry together mark a slide deletion. They also keep the two objects alive
  // while no list of the project holds them.
  boost::shared_ptr<QvSlide> m_spSlide;
  // The slide that was the target once the doomed one had been left; redo shows it again.
  boost::shared_ptr<QvSlide> m_spSwitchedSlide;
  boost::shared_ptr<QvMediaEntry> m_spMediaEntry;
  // Full copies of both lists on either side of the deletion. Undo and redo assign them whole
  // instead of inserting or removing single items.
  QvItemVector m_vspMediaEntries_BEFORE;
  QvItemVector m_vspMediaEntries_AFTER;
  QvItemVector m_vspSlides_BEFORE;
  QvItemVector m_vspSlides_AFTER;

  // Undo and Redo choose their branch by this, so both pointers must be set for a slide deletion,
  // and Execute clears both when one is refused.
  bool Get_bSlideDeletion() const { return m_spSlide && m_spMediaEntry; }
  bool Get_bFoundSlideToDelete(const boost::shared_ptr<QvItem>& spItem);
  bool Execute_DeleteSlide();
  bool SwitchToPreviousSlide();
  bool Undo_DeleteSlide();
  bool Redo_DeleteSlide();
  bool SwitchToSavedSlide(const boost::shared_ptr<QvSlide>& spSlide);
  bool KeepValidTargetSection();

private:
  void Apply_Lists(const QvItemVector& vspEntries, const QvItemVector& vspSlides);
};

QvStlCommandDelete::QvStlCommandDelete(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplDelete>()) {}

QvStlCommandDelete::~QvStlCommandDelete() = default;

// ---- Checks -------------------------------------------------------------------------------------

bool QvStlCommandDelete::Get_bEnableDelete(bool bShowMessages) {
  // Returns false whether or not it shows the message, so a check can refuse in one statement and
  // a caller can also ask silently.
  const auto Refuse = [bShowMessages](const std::wstring& wszMessage) {
    if (bShowMessages) Alert(wszMessage);
    return false;
  };
  if (!QvLibrary::Get_nSelectedItems() || !QvLibrary::Get_spSelectedItem())
    return Refuse(L"Something must be selected to delete.");
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return false;
  const unsigned nSlides = spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE);
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem(zi);
    if (!spItem) continue;
    if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spCheckedEntry(spItem)) {
      const qvMedia eMedia = spEntry->Get_eMedia();
      // The count covers the whole project, not the selection: with 3 slides the test passes, with
      // 1 it refuses.
      if (eMedia == QV_MEDIA_SLIDE && nSlides == 1) return Refuse(L"The last slide cannot be deleted.");
      if (eMedia == QV_MEDIA_NOTATION || eMedia == QV_MEDIA_GEOMETRY)
        return Refuse(L"Notation and Geometry media cannot be deleted.");
      const unsigned nTracks = spEntry->Get_nObserversByType(QV_ITEMTYPE_TRACK);
      // Slides are exempt from the track test here; for other media, a single track that observes
      // the entry is enough to refuse.
      if (eMedia != QV_MEDIA_SLIDE && nTracks > 0) return Refuse(TracksMessage(spEntry, nTracks));
      // An entry that passed its own tests is done; the test by item kind below is for the other
      // items, including a clip that has no entry.
      continue;
    }
    const qvItemType eType = spItem->Get_eItemType();
    // Accepts the two ways DeleteMaxItems can delete: taking the item out, or swapping in an
    // emptied copy. A kind added to one place must be handled in the other.
    if (!QvItem::Get_bDeletableItemType_DIRECT(eType) && !Get_bEmptiedKind(eType))
      return Refuse(L"System cannot delete " + QvItem::Get_wszItemType(eType) + L" items.");
  }
  return true;
}

// ---- Slide deletion -----------------------------------------------------------------------------

bool QvPimplDelete::Get_bFoundSlideToDelete(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_MEDIA_ENTRY:
    case QV_ITEMTYPE_CLIP:
      // For an entry that holds no slide, m_spMediaEntry is set but m_spSlide stays null. The
      // answer is then false, and the entry goes through the ordinary deletion pass.
      m_spMediaEntry = Get_spCheckedEntry(spItem);
      m_spSlide = m_spMediaEntry ? m_spMediaEntry->Get_spItem_SLIDE() : boost::shared_ptr<QvSlide>();
      break;
    case QV_ITEMTYPE_SLIDE:
      m_spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
      m_spMediaEntry = m_spSlide ? m_spSlide->Get_spAssociatedMediaEntry() : boost::shared_ptr<QvMediaEntry>();
      break;
    default:
      break;
  }
  // Looks at the slide alone. A slide without an associated entry still answers true, and
  // Execute_DeleteSlide then refuses it because it needs both.
  return static_cast<bool>(m_spSlide);
}

// Assigns into the existing containers, so pointers to the containers themselves stay valid. Ids
// and clips are recomputed only after both lists are in place; without a project just the
// library's slide list is set.
void QvPimplDelete::Apply_Lists(const QvItemVector& vspEntries, const QvItemVector& vspSlides) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (spProject) *spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES) = vspEntries;
  *QvLibrary::Get_spLibrary()->Get_pvspItems(QV_LIBROOT_SLIDE) = vspSlides;
  if (spProject) {
    spProject->UpdateChildrenIds();
    spProject->Update_vClips();
  }
  if (const boost::shared_ptr<QvSlide> spTarget = QvLibrary::Get_spTargetSlide()) spTarget->Update_vClips();
}

// Reaches the slide through its clip in the project, so the lists must already contain the slide:
// undo and redo call Apply_Lists first. Without a project, slide or clip the view stays as it is,
// and the answer is still true.
bool QvPimplDelete::SwitchToSavedSlide(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject || !spSlide) return true;
  if (const boost::shared_ptr<QvClip> spClip = spProject->Get_spMediaEntryClip(boost::shared_ptr<QvMediaEntry>(), spSlide)) {
    QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spClip);
    QvEditFrame::Refresh(QV_UIUPDATE_SWITCH_SPACE);
    QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  }
  return true;
}

// Must run while the slide is still in its container, since its neighbour is found by index. In
// [S1, S2, S3], deleting S2 (index 1) shows S1, and deleting S1 (index 0) wraps round to S3.
bool QvPimplDelete::SwitchToPreviousSlide() {
  QvItemVector* pvspSlides = m_spSlide->Get_pvpParentContainer();
  if (!pvspSlides) pvspSlides = QvLibrary::Get_spLibrary()->Get_pvspItems(QV_LIBROOT_SLIDE);
  int zi = 0;
  if (pvspSlides && !pvspSlides->empty() && QvItem::Get_ziIndexInContainer(m_spSlide, pvspSlides, &zi)) {
    const boost::shared_ptr<QvSlide> spPrevious =
        boost::dynamic_pointer_cast<QvSlide>(zi > 0 ? (*pvspSlides)[zi - 1] : pvspSlides->back());
    // In a list of one, back() is the slide itself, and no switch is made.
    if (spPrevious && spPrevious != m_spSlide) SwitchToSavedSlide(spPrevious);
  }
  // Read back from the library rather than taken from spPrevious, so it is right even when no
  // switch took place.
  m_spSwitchedSlide = QvLibrary::Get_spTargetSlide();
  return true;
}

bool QvPimplDelete::Execute_DeleteSlide() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!Get_bSlideDeletion() || !spProject) return false;
  // Both copies are taken before the switch and the removals, so they can serve the rollback below
  // as well as undo.
  m_vspMediaEntries_BEFORE = *spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
  m_vspSlides_BEFORE = *QvLibrary::Get_spLibrary()->Get_pvspItems(QV_LIBROOT_SLIDE);
  SwitchToPreviousSlide();
  // A refusal half-way leaves nothing removed: the lists come back whole and the slide is shown.
  if (!spProject->Del_spMediaEntry(m_spMediaEntry, false) ||
      !QvLibrary::Get_spLibrary()->Del_spItem(QV_LIBROOT_SLIDE, m_spSlide)) {
    Apply_Lists(m_vspMediaEntries_BEFORE, m_vspSlides_BEFORE);
    SwitchToSavedSlide(m_spSlide);
    return false;
  }
  // Copied only when both removals succeeded; redo assigns exactly these lists.
  m_vspMediaEntries_AFTER = *spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
  m_vspSlides_AFTER = *QvLibrary::Get_spLibrary()->Get_pvspItems(QV_LIBROOT_SLIDE);
  spProject->Update_vClips();
  if (const boost::shared_ptr<QvSlide> spTarget = QvLibrary::Get_spTargetSlide()) spTarget->Update_vClips();
  spProject->CheckValidSlideshow();
  return true;
}

bool QvPimplDelete::Undo_DeleteSlide() {
  Apply_Lists(m_vspMediaEntries_BEFORE, m_vspSlides_BEFORE);
  // After Apply_Lists, because the slide has a clip to switch to only when it is back in the
  // project.
  SwitchToSavedSlide(m_spSlide);
  if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject()) spProject->CheckValidSlideshow();
  return true;
}

bool QvPimplDelete::Redo_DeleteSlide() {
  Apply_Lists(m_vspMediaEntries_AFTER, m_vspSlides_AFTER);
  SwitchToSavedSlide(m_spSwitchedSlide);
  if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject()) spProject->CheckValidSlideshow();
  return true;
}

// After a deletion the old index names the section that moved up. With four sections, deleting
// index 1 selects the one now at 1; deleting index 3 finds nothing there and falls back to 2. The
// step back is taken only from index 2 up; otherwise the target is left alone.
bool QvPimplDelete::KeepValidTargetSection() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide || m_ziFirstIndex < 0) return true;
  boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(static_cast<unsigned>(m_ziFirstIndex));
  if (!spSection && m_ziFirstIndex >= 2) spSection = spSlide->Get_spSection(static_cast<unsigned>(m_ziFirstIndex - 1));
  if (!spSection) return true;
  spSection->Set_bTarget(true);
  QvLibrary::SelectAfterCreation(spSection, true, false);
  return true;
}

// ---- Execute ------------------------------------------------------------------------------------

namespace {

// Keyframes go with their poles.
void Select_KeyframePoles(QvItemVector* pvspSelected) {
  // Gathered first and appended afterwards: pvspSelected is the live selection that the loop is
  // counting, and it would grow under the loop.
  QvItemVector vspPoles;
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi)
    if (const boost::shared_ptr<QvGeoKeyframe> spKeyframe =
            boost::dynamic_pointer_cast<QvGeoKeyframe>(QvLibrary::Get_spSelectedItem(zi)))
      for (unsigned ziPole = 0; ziPole < spKeyframe->Get_nGeoPoles(); ++ziPole)
        if (const boost::shared_ptr<QvItem> spPole = spKeyframe->Get_spGeoPole(ziPole)) vspPoles.push_back(spPole);
  for (const boost::shared_ptr<QvItem>& spPole : vspPoles) {
    spPole->Set_bSelected(true);
    pvspSelected->push_back(spPole);
  }
}

// The active media entry, and one a track plays, stay: the alert says why and nothing is deleted.
bool Get_bSelectedEntriesDeletable() {
  // Goes through the whole selection before the first removal, so a refusal for a later item
  // cannot leave earlier ones deleted.
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = Get_spCheckedEntry(QvLibrary::Get_spSelectedItem(zi));
    if (!spEntry) continue;
    const qvMedia eMedia = spEntry->Get_eMedia();
    // The active slide is let through, because slide deletion first switches to another one.
    if (eMedia != QV_MEDIA_SLIDE && spEntry == QvLibrary::Get_spTargetMediaEntry()) {
      Alert(L"The active " + Lowered(QvGenericUtils::Get_wszMedia(eMedia, QV_IMAGE_BITMAP)) +
            L" (identified by a blue dot) cannot be deleted. \nTo delete, activate a different one first.");
      return false;
    }
    const unsigned nTracks = spEntry->Get_nObserversByType(QV_ITEMTYPE_TRACK);
    // Slides are counted here too, unlike in Get_bEnableDelete.
    if (nTracks > 0) {
      Alert(TracksMessage(spEntry, nTracks));
      return false;
    }
  }
  return true;
}

}  // namespace

int QvStlCommandDelete::Execute(const wchar_t* wszParams) {
  std::wstring wszWord;
  if (!Get_Params1wsz(wszParams, &wszWord)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplDelete& pimpl = *m_spPimpl;
  // Three cases: "dont_play_sound" moves files to the Trash silently, "dont_play_sound_no_trash"
  // erases them silently, and any other word moves them to the Trash with the sound.
  pimpl.m_bPlaySound = wszWord != L"dont_play_sound" && wszWord != L"dont_play_sound_no_trash";
  pimpl.m_bToTrash = wszWord != L"dont_play_sound_no_trash";

  QvItemVector* pvspSelected = QvLibrary::Get_pvpSelectedItems();
  // Held by its own pointer, since the passes below empty the selection it came from.
  const boost::shared_ptr<QvItem> spFirst =
      pvspSelected && !pvspSelected->empty() ? pvspSelected->front() : boost::shared_ptr<QvItem>();
  boost::shared_ptr<QvSection> spFirstSection;
  if (spFirst) {
    pimpl.m_bSection = spFirst->Get_eItemType() == QV_ITEMTYPE_SECTION;
    pimpl.m_bKeyframe = spFirst->Get_eItemType() == QV_ITEMTYPE_KEYFRAME;
    // Section and index are read now; once the item is out of its container they can no longer be
    // asked for.
    spFirstSection = spFirst->Get_spParentSection();
    pimpl.m_ziFirstIndex = spFirst->Get_ziIndexInContainer();
  }

  // Comes before the checks and the passes so that the poles go through both. The first item has
  // already been noted, so the added poles do not change the flags.
  if (pimpl.m_bKeyframe) Select_KeyframePoles(pvspSelected);

  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!Get_bSelectedEntriesDeletable()) return QV_CMDRESULT_WRONGPARAMS;

  // The first selected item alone decides. If it stands for a slide, only that slide is deleted
  // and the passes do not run for the rest of the selection.
  if (pimpl.Get_bFoundSlideToDelete(spFirst)) {
    // The project keeps at least one slide, whoever asks.
    if (spProject && spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE) <= 1) {
      // Cleared so that Get_bSlideDeletion answers false and neither undo nor redo would replay a
      // deletion that did not happen.
      pimpl.m_spSlide.reset();
      pimpl.m_spMediaEntry.reset();
      Alert(L"The last slide cannot be deleted.");
      return QV_CMDRESULT_WRONGPARAMS;
    }
    if (!pimpl.Execute_DeleteSlide()) {
      pimpl.m_spSlide.reset();
      pimpl.m_spMediaEntry.reset();
      return QV_CMDRESULT_FAILED;
    }
  } else {
    // An empty selection counts as success with nothing recorded.
    if (!pvspSelected || pvspSelected->empty()) return QV_CMDRESULT_OK;
    // The pass's own result is not used: the loop ends when the selection is empty or the limit is
    // reached.
    for (unsigned n = 0; n < kMaxDeletionPasses && !pvspSelected->empty(); ++n) DeleteMaxItems();
  }

  QvLibrary::Get_spLibrary()->Reset_IdCache();
  // Relinked and renumbered as undo and redo leave it, so all three states read the same.
  QvEditFrame::UpdateLibrary();
  // Only after the relinking above, because it looks sections up by their new index.
  if (pimpl.m_bSection) pimpl.KeepValidTargetSection();
  if (pimpl.m_bKeyframe) ResortTopGeometryKeyframes();
  QvEditFrame::RefreshConnectorsOnTimeline();
  if (spFirstSection) spFirstSection->Set_bModified(true);
  TargetSlideParent();
  for (const qvUIUpdate eCode : {QV_UIUPDATE_INSPECTOR, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW})
    QvEditFrame::Refresh(eCode);
  return QV_CMDRESULT_OK;
}

// ---- Deletion pass ------------------------------------------------------------------------------

namespace {

// The item really removed for a selected one, and the exercise cell that leaves its step with it:
// a track's last region takes its track, a clip its media entry, an exercise cell its generated
// slide cell.
boost::shared_ptr<QvItem> Get_spDeletedItemFor(const boost::shared_ptr<QvItem>& spSelected,
                                               boost::shared_ptr<QvExCell>* pspExCell, bool* pbClipMet) {
  // The selected item itself, unless a case below replaces it. A null result tells the caller to
  // skip the item.
  boost::shared_ptr<QvItem> spRemoved = spSelected;
  switch (spSelected->Get_eItemType()) {
    case QV_ITEMTYPE_REGION:
      if (const boost::shared_ptr<QvRegion> spRegion = boost::dynamic_pointer_cast<QvRegion>(spSelected))
        if (const boost::shared_ptr<QvTrack> spTrack = spRegion->Get_spParentTrack())
          if (spTrack->m_vspRegions.size() == 1) {
            // The region goes along inside its track. With both regions of a track selected, the
            // first is removed singly; the second then finds a size of 1 and takes the track. Undo
            // brings back the track with that region, then the other region.
            spTrack->Set_bSelected(false);
            spRemoved = spTrack;
          }
      break;
    case QV_ITEMTYPE_CLIP:
      *pbClipMet = true;
      // Null for a clip without an entry: the clip is then unselected and nothing is removed.
      spRemoved = Get_spCheckedEntry(spSelected);
      if (spRemoved) spRemoved->Set_bSelected(false);
      break;
    case QV_ITEMTYPE_EXCELL:
      *pspExCell = boost::dynamic_pointer_cast<QvExCell>(spSelected);
      // Without a generated slide cell nothing is removed, and the exercise cell stays in its step
      // too.
      spRemoved = *pspExCell ? (*pspExCell)->Get_spSlideCell_GENERATED() : boost::shared_ptr<QvItem>();
      if (spRemoved) spRemoved->Set_bSelected(false);
      break;
    case QV_ITEMTYPE_CELL:
      // The opposite direction: the slide cell is the item removed, and its exercise cell, if it
      // has one, goes with it.
      if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spSelected))
        *pspExCell = spCell->m_spExCell;
      break;
    default:
      break;
  }
  return spRemoved;
}

// The exercise cell leaves its step; the undo entry keeps the step's cells before and after.
void Remove_DeletedExCell(const boost::shared_ptr<QvExCell>& spExCell, QvUndoEntry& undo) {
  if (!spExCell) return;
  const boost::shared_ptr<QvExStep> spStep = spExCell->Get_spParentExStep();
  if (!spStep) return;
  QvItemVector* pvspCells = spStep->Get_pvspItems(0);
  undo.m_spExStep = spStep;
  // Each entry keeps the list as it stood at its own turn. Deleting A and then B from [A, B, C]
  // records [A, B, C] to [B, C], then [B, C] to [C]; undo in reverse order ends at [A, B, C].
  undo.m_vspExCells_BEFORE = *pvspCells;
  QvItem::Remove_spItem(spExCell, pvspCells);
  undo.m_vspExCells_AFTER = *pvspCells;
}

// A deleted media entry's files go to the Trash (or off the disk) and its item leaves its library
// root; the undo entry keeps what brings them back.
void Discard_DeletedEntry(const boost::shared_ptr<QvMediaEntry>& spEntry, QvUndoEntry& undo, bool bToTrash,
                          bool bPlaySound) {
  std::vector<boost::filesystem::path> vwfsFiles;
  // The preview goes to the Trash with the files: what an undo brings back is in memory.
  spEntry->Read_PendingPreview();
  spEntry->Get_vwszDependentFilePaths(vwfsFiles);
  for (const boost::filesystem::path& wfsFile : vwfsFiles) undo.m_vwszFilePaths.push_back(QvStdPath(wfsFile));
  // The root holds the entry's item, not the entry itself, so this removal is separate from the
  // one in the pass. Without a root only the files are handled.
  if (QvItemVector* pvspRoot = Get_pvspLibRoot(spEntry)) {
    undo.m_vspLibRoot_BEFORE = *pvspRoot;
    QvItem::Remove_spItem(spEntry->Get_spItem(), pvspRoot);
    undo.m_vspLibRoot_AFTER = *pvspRoot;
  }
  // The Trash call receives the undo entry's own list for the trashed paths; undo later hands that
  // list back to find the files.
  if (bToTrash)
    QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(undo.m_vwszFilePaths, undo.m_vwszTrashPaths,
                                                                     bPlaySound);
  else
    RemoveFromDisk(undo.m_vwszFilePaths);
}

// The library's bounds and the slide's beats follow what went; a removed clip leaves the slide's clips.
void Update_AfterDeletionPass(bool bClipMet) {
  QvLibrary::Get_spLibrary()->UpdateBBox();
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    QvLibrary::Get_spLibrary()->Update_fBeatBox();
    if (bClipMet) spSlide->Update_vClips();
  }
}

}  // namespace

// Handles a snapshot of the selection, one item at a time. False means there was nothing to work
// on or a track had no media entry; true also covers a pass that stopped early.
bool QvStlCommandDelete::DeleteMaxItems() {
  QvPimplDelete& pimpl = *m_spPimpl;
  QvItemVector* pvspSelected = QvLibrary::Get_pvpSelectedItems();
  if (!pvspSelected || pvspSelected->empty()) return false;
  // A copy, because the loop removes items from the live selection. It leaves null pointers out.
  QvItemVector vspWork;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspSelected)
    if (spItem) vspWork.push_back(spItem);
  if (vspWork.empty()) {
    // Only null pointers were left. Without the clear, Execute would repeat the pass up to its
    // limit.
    pvspSelected->clear();
    return true;
  }
  bool bClipMet = false;
  for (const boost::shared_ptr<QvItem>& spSelected : vspWork) {
    // Done before anything can skip the item or end the pass, so the selection shrinks even if the
    // item is not deleted.
    QvItem::Remove_spItem(spSelected, pvspSelected);
    spSelected->Set_bSelected(false);

    boost::shared_ptr<QvExCell> spExCell;
    const boost::shared_ptr<QvItem> spRemoved = Get_spDeletedItemFor(spSelected, &spExCell, &bClipMet);
    if (!spRemoved) continue;

    QvItemVector* pvspContainer = spRemoved->Get_pvpParentContainer();
    int ziIndex = 0;
    // Not in its container: the pass ends, and the items not yet reached are still selected for
    // the next one.
    if (!QvItem::Get_ziIndexInContainer(spRemoved, pvspContainer, &ziIndex)) return true;

    // The kind of the item removed, not of the one selected: a lone region counts as a track here,
    // a clip as a media entry.
    const qvItemType eType = spRemoved->Get_eItemType();
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spRemoved);
    QvItemVector vspObservers;
    boost::shared_ptr<QvItem> spReplacement;
    if (QvItem::Get_bDeletableItemType_DIRECT(eType)) {
      // The observers are detached into vspObservers, which goes into the undo entry so that undo
      // can attach them again.
      if (spEntry && eType == QV_ITEMTYPE_MEDIA_ENTRY) spEntry->RemoveObservers(&vspObservers);
      if (eType == QV_ITEMTYPE_TRACK) {
        const boost::shared_ptr<QvMediaEntry> spPlayed = spRemoved->Get_spImageMediaEntry();
        // Checked before the container changes, so a track without an entry stays in place.
        if (!spPlayed) return false;
        // The track must stop observing, or the entry would still count it and refuse its own
        // deletion later.
        spPlayed->Remove_spObserver(spRemoved);
      }
      spRemoved->Set_bModified(true);
      QvItem::Remove_spItem(spRemoved, pvspContainer);
    } else if (Get_bEmptiedKind(eType)) {
      // The original moves into the undo entry and the copy stays in the document, so undo only
      // has to swap them back.
      spReplacement = spRemoved->Get_spNewCopy();
      if (!spReplacement) continue;
      spReplacement->Set_eDegree(QV_DEGREE_UNASSIGNED);
      (*pvspContainer)[ziIndex] = spReplacement;
    } else {
      // Not a kind this command removes: it stays where it is, unselected, and nothing is recorded.
      continue;
    }

    // ziIndex was read before the removal, so it is the position at which undo has to insert the
    // item.
    const boost::shared_ptr<QvUndoEntry> spUndo = boost::make_shared<QvUndoEntry>(
        spRemoved, spReplacement, pvspContainer, static_cast<unsigned>(ziIndex), &vspObservers);
    Remove_DeletedExCell(spExCell, *spUndo);
    // The list shares the entry, so the paths and root lists that Discard_DeletedEntry writes next
    // land in the recorded one.
    pimpl.m_vspUndoEntries.push_back(spUndo);

    if (spEntry && eType == QV_ITEMTYPE_MEDIA_ENTRY)
      Discard_DeletedEntry(spEntry, *spUndo, pimpl.m_bToTrash, pimpl.m_bPlaySound);
  }
  Update_AfterDeletionPass(bClipMet);
  return true;
}

// ---- Undo and redo ------------------------------------------------------------------------------

bool QvStlCommandDelete::Undo() {
  // Cleared first, because each restored item is selected again below.
  QvLibrary::UnselectAll(false, true);
  QvPimplDelete& pimpl = *m_spPimpl;
  if (pimpl.Get_bSlideDeletion()) {
    pimpl.Undo_DeleteSlide();
  } else {
    // Backwards, so each index fits its container again. Deleting A and B from [A, B, C] records
    // both at 0; undo inserts B at 0, giving [B, C], then A at 0, giving [A, B, C].
    for (auto it = pimpl.m_vspUndoEntries.rbegin(); it != pimpl.m_vspUndoEntries.rend(); ++it) {
      const QvUndoEntry& entry = **it;
      if (!entry.m_pvspContainer || !entry.m_spItem) continue;
      const qvItemType eType = entry.m_spItem->Get_eItemType();
      if (QvItem::Get_bDeletableItemType_DIRECT(eType)) {
        if (!QvUndoPlace::Restore(entry)) return false;
        if (entry.m_spExStep) *entry.m_spExStep->Get_pvspItems(0) = entry.m_vspExCells_BEFORE;
        if (eType == QV_ITEMTYPE_TRACK) {
          const boost::shared_ptr<QvMediaEntry> spPlayed = entry.m_spItem->Get_spImageMediaEntry();
          if (!spPlayed) return false;
          // Counterpart of Remove_spObserver in the deletion: the entry counts this track again
          // and is guarded by it.
          spPlayed->Add_spObserver(entry.m_spItem);
        }
        if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(entry.m_spItem)) {
          if (QvItemVector* pvspRoot = Get_pvspLibRoot(spEntry)) *pvspRoot = entry.m_vspLibRoot_BEFORE;
          // Erased files left no Trash paths, so in that case only the items come back.
          if (pimpl.m_bToTrash)
            QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(entry.m_vwszTrashPaths, entry.m_vwszFilePaths);
          // The recorded entry is const here and RestoreObservers takes a pointer, so it gets a
          // copy and the record stays unchanged.
          QvItemVector vspObservers = entry.m_vspObservers;
          spEntry->RestoreObservers(&vspObservers);
        }
      } else if (Get_bEmptiedKind(eType)) {
        QvUndoPlace::Swap(entry, entry.m_spItem);
      }
      QvLibrary::SelectAfterCreation(entry.m_spItem, false, false);
      entry.m_spItem->Set_bModified(false);
    }
  }
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  // The library is relinked before bounds, beats and clips are worked out from the restored items.
  QvEditFrame::UpdateLibrary();
  spLibrary->UpdateBBox();
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    spLibrary->Update_fBeatBox();
    spSlide->Update_vClips();
  }
  if (pimpl.m_bKeyframe) ResortTopGeometryKeyframes();
  TargetSlideParent();
  CloseRefresh();
  return true;
}

bool QvStlCommandDelete::Redo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplDelete& pimpl = *m_spPimpl;
  if (pimpl.Get_bSlideDeletion()) {
    pimpl.Redo_DeleteSlide();
  } else {
    // Forwards, as in the first deletion, so each item is taken out of the container state its
    // entry was recorded in.
    for (const boost::shared_ptr<QvUndoEntry>& spUndo : pimpl.m_vspUndoEntries) {
      QvUndoEntry& entry = *spUndo;
      if (!entry.m_pvspContainer || !entry.m_spItem) continue;
      const qvItemType eType = entry.m_spItem->Get_eItemType();
      if (QvItem::Get_bDeletableItemType_DIRECT(eType)) {
        QvUndoPlace::TakeOut(entry);
        if (entry.m_spExStep) *entry.m_spExStep->Get_pvspItems(0) = entry.m_vspExCells_AFTER;
        if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(entry.m_spItem)) {
          if (QvItemVector* pvspRoot = Get_pvspLibRoot(spEntry)) *pvspRoot = entry.m_vspLibRoot_AFTER;
          if (pimpl.m_bToTrash) {
            // Emptied before the Trash call fills it again, so paths from the earlier trip do not
            // remain for the next undo.
            entry.m_vwszTrashPaths.clear();
            QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(entry.m_vwszFilePaths,
                                                                            entry.m_vwszTrashPaths, true);
          } else {
            RemoveFromDisk(entry.m_vwszFilePaths);
          }
          // Writes into the entry's own list, which the next undo reads.
          spEntry->RemoveObservers(&entry.m_vspObservers);
        }
        if (eType == QV_ITEMTYPE_TRACK) {
          const boost::shared_ptr<QvMediaEntry> spPlayed = entry.m_spItem->Get_spImageMediaEntry();
          if (!spPlayed) return false;
          spPlayed->Remove_spObserver(entry.m_spItem);
        }
      } else if (Get_bEmptiedKind(eType)) {
        // Puts back the copy made by the first deletion instead of making a new one, so the same
        // object returns.
        QvUndoPlace::Swap(entry, entry.m_spReplacement);
      }
      entry.m_spItem->Set_bModified(false);
    }
  }
  QvEditFrame::UpdateLibrary();
  // Undo selects the restored items, but after a redo they are gone, so a remaining section is
  // chosen as in Execute.
  if (pimpl.m_bSection) pimpl.KeepValidTargetSection();
  if (pimpl.m_bKeyframe) ResortTopGeometryKeyframes();
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  spLibrary->UpdateBBox();
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    spLibrary->Update_fBeatBox();
    spSlide->Update_vClips();
  }
  TargetSlideParent();
  CloseRefresh();
  return true;
}
