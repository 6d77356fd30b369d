// The drag-and-drop command: the four kinds of drop and their undo.
// Sections:
// ---- What a drop is ----
// ---- The two ends of a drop ----
// ---- Executing, undoing and redoing ----
#include "generic/commands/GGENERIC_COMMAND_DRAGDROP.h"

#include <boost/make_shared.hpp>

#include <array>

#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GSITEM_HOST.h"

// ---- What a drop is ----

namespace {

// The kind is not stored with the command: Execute, Undo and Redo each work it out again through
// KindOfDrop from the two recorded items. None is no error, since Execute then changes nothing and
// still returns OK.
enum class qvDrop { None, ClipOnSlide, ClipOnCell, InPlace, SlideOnSlide };

// The kinds that take a drop in place (the view's drag layer knows the same kinds).
bool IsInPlaceTarget(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_PROJECT:
    case QV_ITEMTYPE_TEXT_LINE:
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_CHANGE:
    case QV_ITEMTYPE_PROGRESSION:
    case QV_ITEMTYPE_MELODY:
      return true;
    default:
      return false;
  }
}

// Gates both clip drops: on a slide, other media still become a track but fill no cell; on a cell
// or canvas they are refused.
bool IsCellMedia(qvMedia eMedia) { return eMedia == QV_MEDIA_IMAGE || eMedia == QV_MEDIA_NOTATION || eMedia == QV_MEDIA_MOVIE; }

// Called once IsCellMedia has let the media through, so the second value stands for images and
// movies only.
int FillFor(qvMedia eMedia) { return eMedia == QV_MEDIA_NOTATION ? QV_DRAWINGFILL_NONE : QV_DRAWINGFILL_IMAGE; }

// Null both for an item that is no clip and for a clip without a media entry; callers test the
// result or, as the constructor does, drop that end.
boost::shared_ptr<QvItem> ClipEntry(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem);
  return spClip ? boost::static_pointer_cast<QvItem>(spClip->m_spMediaEntry) : nullptr;
}

// The media targets a drop may pass through (tracks made, cells filled) are put back on every
// return, so a drop never changes which scene, image, movie, slide, score or sound is current.
class QvScopeMediaTargets {
public:
  QvScopeMediaTargets() {
    for (std::size_t zi = 0; zi < kSlots.size(); ++zi) m_aidSaved[zi] = QvItem::m_systemInfo.m_idTargets[kSlots[zi]];
  }
  // Runs on each way out of Execute, Undo and Redo, early failure returns included. Because it
  // runs as the function ends, CloseDrop still works with the targets the drop left.
  ~QvScopeMediaTargets() {
    for (std::size_t zi = 0; zi < kSlots.size(); ++zi) QvItem::m_systemInfo.m_idTargets[kSlots[zi]] = m_aidSaved[zi];
  }
  // A copy would write the saved ids back a second time, at the end of its own life.
  QvScopeMediaTargets(const QvScopeMediaTargets&) = delete;
  QvScopeMediaTargets& operator=(const QvScopeMediaTargets&) = delete;

private:
  // One index runs through this list and m_aidSaved, so a slot added here needs both array sizes
  // raised with it.
  static constexpr std::array<int, 7> kSlots{QV_TARGETID_GEOMETRY, QV_TARGETID_IMAGE, QV_TARGETID_MOVIE, QV_TARGETID_SLIDE,
                                             QV_TARGETID_NOTATION, QV_TARGETID_AUDIO,  QV_TARGETID_MIDI};
  std::array<QvId, 7> m_aidSaved;
};

// Before C++17 a static constexpr member that is indexed at run time needs this definition outside
// the class, or linking can fail; from C++17 on it is redundant but allowed.
constexpr std::array<int, 7> QvScopeMediaTargets::kSlots;

qvDrop KindOfDrop(const QvPimplDragDrop& pimpl) {
  // The constructor records no entry for a null end, so any other count means that an end is
  // missing. This test must stay ahead of the indexing below.
  if (pimpl.m_vspUndoEntries.size() != 2) return qvDrop::None;
  const boost::shared_ptr<QvItem>& spD = pimpl.m_vspUndoEntries[0]->m_spItem;
  const boost::shared_ptr<QvItem>& spT = pimpl.m_vspUndoEntries[1]->m_spItem;
  const qvItemType eD = spD->Get_eItemType(), eT = spT->Get_eItemType();
  if (eD == QV_ITEMTYPE_CLIP && eT == QV_ITEMTYPE_SLIDE) return qvDrop::ClipOnSlide;
  if (eD == QV_ITEMTYPE_CLIP && (eT == QV_ITEMTYPE_CELL || eT == QV_ITEMTYPE_CANVAS)) return qvDrop::ClipOnCell;
  // Only the target's type counts here, not what was dragged. The target types of the four kinds
  // do not overlap, so at most one kind fits a pair.
  if (IsInPlaceTarget(eT)) return qvDrop::InPlace;
  if (pimpl.Get_bSlideSourceAndTarget()) return qvDrop::SlideOnSlide;
  return qvDrop::None;
}

// Shared ending of Execute, Undo and Redo, reached only when the step succeeded. A null spSelect
// leaves the selection alone, as after executing a clip drop; only Execute passes true and so
// refreshes the inspector here.
void CloseDrop(const boost::shared_ptr<QvItem>& spSelect, bool bSelectionChanged) {
  QvEditFrame::UpdateLibrary();
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    QvLibrary::Get_spLibrary()->Update_fBeatBox();
    spSlide->Update_vClips();
  }
  if (bSelectionChanged) QvEditFrame::Refresh(QV_UIUPDATE_INSPECTOR);
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  if (spSelect) QvStlCommandManager::Get_spStlCommandManager()->SelectAfterCommand(spSelect, true);
}

// Slide on slide: the dragged entry right after the target's; on failure it goes back where it
// was.
bool MoveSlide(QvPimplDragDrop& pimpl) {
  const QvUndoEntry& source = *pimpl.m_vspUndoEntries[0];
  const QvUndoEntry& target = *pimpl.m_vspUndoEntries[1];
  // Tested before anything is taken out, so this failure leaves both lists untouched.
  if (!source.m_pvspContainer || !target.m_pvspContainer) return false;
  QvItem::Remove_spItem(source.m_spItem, source.m_pvspContainer);
  int i = static_cast<int>(target.m_ziIndex);
  // The recorded index dates from the command's construction, and taking the slide out of the same
  // list may have shifted the target. With A B C D and A dragged onto C, the recorded index is 2,
  // but after the removal C stands at 1. In two different lists the removal does not move the
  // target, so the recorded index holds.
  if (source.m_pvspContainer == target.m_pvspContainer) QvItem::Get_ziIndexInContainer(target.m_spItem, target.m_pvspContainer, &i);
  if (QvItem::Insert(source.m_spItem, target.m_spItem->Get_eItemType(), target.m_pvspContainer, i)) return true;
  // Nothing records the removal for undo: the entry goes back at its recorded index.
  if (!QvUndoPlace::Restore(source)) *source.m_pvspContainer = pimpl.m_vspSourceContainer_BEFORE;
  return false;
}

// Fill and track are set as a pair, so the BEFORE and AFTER values must be kept and passed in
// pairs too.
void ShowTrack(QvItem& item, int eFill, const boost::shared_ptr<QvTrack>& spTrack) {
  item.Set_eFill(QV_PATHPART_FILL, static_cast<qvDrawingFill>(eFill));
  item.Set_spImageTrack(spTrack, false);
}

}  // namespace

// ---- The two ends of a drop ----

QvPimplDragDrop::QvPimplDragDrop(boost::shared_ptr<QvItem> spDragged, boost::shared_ptr<QvItem> spTarget) {
  // Two clips are swapped for their media entries, so a slide's clip dropped on another slide's
  // clip counts as a slide move. A single clip stays a clip, which the clip kinds in KindOfDrop
  // rely on.
  if (spDragged && spTarget && spDragged->Get_eItemType() == QV_ITEMTYPE_CLIP && spTarget->Get_eItemType() == QV_ITEMTYPE_CLIP) {
    spDragged = ClipEntry(spDragged);
    spTarget = ClipEntry(spTarget);
  }
  const boost::shared_ptr<QvItem> aspItems[2] = {spDragged, spTarget};
  for (int n = 0; n < 2; ++n) {
    const boost::shared_ptr<QvItem>& spItem = aspItems[n];
    // A null end is skipped, not recorded as empty: with only a target, entry 0 would be the
    // target. Hence the users of the entries check for a count of two before they index them.
    if (!spItem) continue;
    QvItemVector* pvspContainer = spItem->Get_pvpParentContainer();
    const boost::shared_ptr<QvUndoEntry> spEntry = boost::make_shared<QvUndoEntry>(spItem, nullptr, pvspContainer, 0u, nullptr);
    int zi = 0;
    // When the item is not found in its container, the index stays at the 0 given above.
    if (QvItem::Get_ziIndexInContainer(spItem, pvspContainer, &zi)) spEntry->m_ziIndex = static_cast<unsigned>(zi);
    m_vspUndoEntries.push_back(spEntry);
    // Copies the list of pointers, not the items: undo can restore membership and order from it,
    // but not an item's content.
    if (pvspContainer) (n == 0 ? m_vspSourceContainer_BEFORE : m_vspTargetContainer_BEFORE) = *pvspContainer;
  }
}

bool QvPimplDragDrop::Get_bSlideSourceAndTarget() const {
  if (m_vspUndoEntries.size() != 2) return false;
  for (const boost::shared_ptr<QvUndoEntry>& spEntry : m_vspUndoEntries)
    if (!spEntry->m_spItem || spEntry->m_spItem->Get_eItemType() != QV_ITEMTYPE_MEDIA_ENTRY ||
        spEntry->m_spItem->Get_eMedia() != QV_MEDIA_SLIDE)
      return false;
  return true;
}

QvStlCommandDragDrop::QvStlCommandDragDrop(const wchar_t* wszName, const wchar_t* wszParams) : QvUndoableCommand(wszName, wszParams) {
  boost::shared_ptr<QvItem> spDragged, spTarget;
  // The drag state is read once, here, and Execute works from the recorded entries. Without a
  // state both items stay null, no entry is made and Execute returns QV_CMDRESULT_WRONGPARAMS.
  if (const QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState()) {
    const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
    spDragged = spLibrary->Get_spIdOwner(pState->m_idSource);
    spTarget = spLibrary->Get_spIdOwner(pState->m_idTarget);
  }
  m_spPimpl = boost::make_shared<QvPimplDragDrop>(spDragged, spTarget);
}

QvStlCommandDragDrop::~QvStlCommandDragDrop() = default;

// ---- Executing, undoing and redoing ----

namespace {

// A clip dropped on the slide becomes a track; a picture, score or movie also fills the page's
// first unassigned cell.
int Drop_ClipOnSlide(QvPimplDragDrop& pimpl, const boost::shared_ptr<QvItem>& spT) {
  // The inner command is run directly, not through the command manager, and kept in the record so
  // that this command's Undo and Redo can call its own.
  pimpl.m_spCommandTrackEdit = boost::make_shared<QvStlCommandTrackEdit>(L"trackedit", L"create_from_dragdrop,slide");
  const int eResult = pimpl.m_spCommandTrackEdit->Execute(L"create_from_dragdrop,slide");
  if (eResult != QV_CMDRESULT_OK) return eResult;
  const boost::shared_ptr<QvTrack> spTrack = pimpl.m_spCommandTrackEdit->Get_spCreatedTrack();
  if (!spTrack) return QV_CMDRESULT_FAILED;
  const qvMedia eMedia = spTrack->Get_eMedia();
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spT);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide ? spSlide->Get_spSlideCanvas() : nullptr;
  // Still a success: the track alone is the result. m_spSlideCell stays null, which tells Undo and
  // Redo that there is no cell to put back.
  if (!IsCellMedia(eMedia) || !spCanvas) return QV_CMDRESULT_OK;
  pimpl.m_spSlideCell = spCanvas->Get_spUnassignedSlideCell();
  if (!pimpl.m_spSlideCell) return QV_CMDRESULT_OK;
  pimpl.m_eFill_AFTER = FillFor(eMedia);
  pimpl.m_spImageTrack_AFTER = spTrack;
  // The old fill and track must be read before ShowTrack overwrites them.
  pimpl.m_eFill_BEFORE = pimpl.m_spSlideCell->Get_eFill(QV_PATHPART_FILL);
  pimpl.m_spImageTrack_BEFORE = pimpl.m_spSlideCell->Get_spImageTrack();
  ShowTrack(*pimpl.m_spSlideCell, pimpl.m_eFill_AFTER, spTrack);
  return QV_CMDRESULT_OK;
}

// A clip dropped on a cell (or on the page layout) becomes a track that the cell shows.
int Drop_ClipOnCell(QvPimplDragDrop& pimpl, const boost::shared_ptr<QvItem>& spD,
                    const boost::shared_ptr<QvItem>& spT) {
  const boost::shared_ptr<QvItem> spEntry = ClipEntry(spD);
  if (!spEntry || !QvLibrary::Get_spTargetProject()) return QV_CMDRESULT_WRONGPARAMS;
  // Only a picture, a score or a movie can be shown by a cell: sound and scenes are refused
  // before a track is made that nothing would undo.
  const qvMedia eMedia = spEntry->Get_eMedia();
  if (!IsCellMedia(eMedia)) return QV_CMDRESULT_WRONGPARAMS;
  // KindOfDrop lets only cells and canvases through to here, so "layout" stands for a canvas.
  const std::wstring wszParams =
      std::wstring(L"create_from_dragdrop,") + (spT->Get_eItemType() == QV_ITEMTYPE_CELL ? L"cell" : L"layout");
  pimpl.m_spCommandTrackEdit = boost::make_shared<QvStlCommandTrackEdit>(L"trackedit", wszParams.c_str());
  const int eResult = pimpl.m_spCommandTrackEdit->Execute(wszParams.c_str());
  if (eResult != QV_CMDRESULT_OK) return eResult;
  const boost::shared_ptr<QvTrack> spTrack = pimpl.m_spCommandTrackEdit->Get_spCreatedTrack();
  if (!spTrack) return QV_CMDRESULT_FAILED;
  pimpl.m_eFill_AFTER = FillFor(eMedia);
  pimpl.m_spImageTrack_AFTER = spTrack;
  pimpl.m_eFill_BEFORE = spT->Get_eFill(QV_PATHPART_FILL);
  pimpl.m_spImageTrack_BEFORE = spT->Get_spImageTrack();
  ShowTrack(*spT, pimpl.m_eFill_AFTER, spTrack);
  return QV_CMDRESULT_OK;
}

}  // namespace

int QvStlCommandDragDrop::Execute(const wchar_t*) {
  const QvScopeMediaTargets targets;
  QvPimplDragDrop& pimpl = *m_spPimpl;
  if (pimpl.m_vspUndoEntries.size() != 2) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvItem> spD = pimpl.m_vspUndoEntries[0]->m_spItem;
  const boost::shared_ptr<QvItem> spT = pimpl.m_vspUndoEntries[1]->m_spItem;
  boost::shared_ptr<QvItem> spSelect;
  switch (KindOfDrop(pimpl)) {
    case qvDrop::ClipOnSlide: {
      const int eResult = Drop_ClipOnSlide(pimpl, spT);
      // A failure returns before CloseDrop, so nothing is refreshed or selected.
      if (eResult != QV_CMDRESULT_OK) return eResult;
      break;
    }
    case qvDrop::ClipOnCell: {
      const int eResult = Drop_ClipOnCell(pimpl, spD, spT);
      if (eResult != QV_CMDRESULT_OK) return eResult;
      break;
    }
    case qvDrop::InPlace:
      // The key is read once and remembered, because by the time of an undo or redo it may be up
      // or down regardless of how the drop was made.
      pimpl.m_bCommandKey = QvItemHost::Get_spItemHost()->Get_bGUIKeyDown(3);
      pimpl.m_eDegree_BEFORE = spD->Get_eDegree();
      // The copy must be taken before Assign overwrites the target; Undo assigns it back, so the
      // target remains the same object throughout.
      pimpl.m_vspUndoEntries[1]->m_spReplacement = spT->Get_spNewCopy();
      spT->Assign(spD);
      // Cleared only after Assign has read the dragged item, so the target is filled from the item
      // as it was.
      if (pimpl.m_bCommandKey) spD->Set_eDegree(qvDegree(0));
      spSelect = spT;
      break;
    case qvDrop::SlideOnSlide:
      if (!MoveSlide(pimpl)) return QV_CMDRESULT_FAILED;
      spSelect = spD;
      if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject()) spProject->Set_bModified(true);
      break;
    case qvDrop::None:
      break;
  }
  CloseDrop(spSelect, true);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandDragDrop::Undo() {
  const QvScopeMediaTargets targets;
  QvLibrary::UnselectAll(false, true);
  QvPimplDragDrop& pimpl = *m_spPimpl;
  // Execute refused such a command without changing anything, so there is nothing to put back and
  // this counts as success.
  if (pimpl.m_vspUndoEntries.size() != 2) return true;
  const QvUndoEntry& source = *pimpl.m_vspUndoEntries[0];
  const QvUndoEntry& target = *pimpl.m_vspUndoEntries[1];
  switch (KindOfDrop(pimpl)) {
    case qvDrop::ClipOnSlide:
      // The cell gets its former track back before the inner undo takes back the one made for the
      // drop, so it no longer shows that track by then.
      if (pimpl.m_spSlideCell) ShowTrack(*pimpl.m_spSlideCell, pimpl.m_eFill_BEFORE, pimpl.m_spImageTrack_BEFORE);
      if (!pimpl.m_spCommandTrackEdit || !pimpl.m_spCommandTrackEdit->Undo()) return false;
      break;
    case qvDrop::ClipOnCell:
      ShowTrack(*target.m_spItem, pimpl.m_eFill_BEFORE, pimpl.m_spImageTrack_BEFORE);
      if (!pimpl.m_spCommandTrackEdit || !pimpl.m_spCommandTrackEdit->Undo()) return false;
      break;
    case qvDrop::InPlace:
      target.m_spItem->Assign(target.m_spReplacement);
      if (pimpl.m_bCommandKey) source.m_spItem->Set_eDegree(static_cast<qvDegree>(pimpl.m_eDegree_BEFORE));
      break;
    default:
      // A slide move is undone by writing the whole lists back as they were at construction, not
      // by moving the entry. If both ends share one list, this first write is enough and the
      // second is skipped.
      if (source.m_pvspContainer) *source.m_pvspContainer = pimpl.m_vspSourceContainer_BEFORE;
      if (target.m_pvspContainer && target.m_pvspContainer != source.m_pvspContainer)
        *target.m_pvspContainer = pimpl.m_vspTargetContainer_BEFORE;
      break;
  }
  // Undo selects the dragged item for every kind, whereas Execute selects the target after an
  // in-place drop and nothing after a clip drop.
  CloseDrop(source.m_spItem, false);
  return true;
}

bool QvStlCommandDragDrop::Redo() {
  const QvScopeMediaTargets targets;
  QvLibrary::UnselectAll(false, true);
  QvPimplDragDrop& pimpl = *m_spPimpl;
  if (pimpl.m_vspUndoEntries.size() != 2) return true;
  const QvUndoEntry& source = *pimpl.m_vspUndoEntries[0];
  const QvUndoEntry& target = *pimpl.m_vspUndoEntries[1];
  boost::shared_ptr<QvItem> spSelect;
  switch (KindOfDrop(pimpl)) {
    case qvDrop::ClipOnSlide:
      // Uses the cell and track recorded by Execute and does not look for a free cell again, so
      // the redo fills the same cell.
      if (pimpl.m_spSlideCell) ShowTrack(*pimpl.m_spSlideCell, pimpl.m_eFill_AFTER, pimpl.m_spImageTrack_AFTER);
      if (!pimpl.m_spCommandTrackEdit || !pimpl.m_spCommandTrackEdit->Redo()) return false;
      break;
    case qvDrop::ClipOnCell:
      ShowTrack(*target.m_spItem, pimpl.m_eFill_AFTER, pimpl.m_spImageTrack_AFTER);
      if (!pimpl.m_spCommandTrackEdit || !pimpl.m_spCommandTrackEdit->Redo()) return false;
      break;
    case qvDrop::InPlace:
      // Undo has given the dragged item its degree back, so Assign again reads it as it was at the
      // first run, and the degree is cleared afterwards as in Execute.
      target.m_spItem->Assign(source.m_spItem);
      if (pimpl.m_bCommandKey) source.m_spItem->Set_eDegree(qvDegree(0));
      spSelect = target.m_spItem;
      break;
    case qvDrop::SlideOnSlide:
      // The move is carried out anew; the recorded indexes fit again because Undo restored the
      // lists they were taken from.
      if (!MoveSlide(pimpl)) return false;
      spSelect = source.m_spItem;
      break;
    case qvDrop::None:
      break;
  }
  CloseDrop(spSelect, false);
  return true;
}
