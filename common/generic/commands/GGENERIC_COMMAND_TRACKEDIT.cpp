// The track edit command's frame, its needle and range verbs, track creation and removal, and the
// relative moves of timeline items. Trims, splits, merges and keyframes are in
// GGENERIC_COMMAND_TRACKEDIT_REGIONS.cpp.
//
// Sections:
// ---- Helpers ----
// ---- Frame ----
// ---- Tracks ----
// ---- Relative moves ----
// ---- Undo and redo ----
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_BARENTRY.h"
#include "sound/GSOUND_IO.h"

// Shared by all instances of the command. Execute_MoveNeedle hands it to
// UpdatePlayingNotesOnInstrument; Apply does not read it, so undo and redo move the needle without
// passing the flag on.
bool QvStlCommandTrackEdit::m_bSelectPlayingChord = false;

// ---- Helpers ------------------------------------------------------------------------------------

namespace {

// The verbs are matched by exact, case-sensitive text, first in Execute and again in Apply, which
// reads them back from the stored parameters. A new verb therefore needs a branch in both.
const wchar_t* const kCreate = L"create";
const wchar_t* const kCreateFromDragDrop = L"create_from_dragdrop";
const wchar_t* const kDelete = L"delete";
const wchar_t* const kRelativeMove = L"timeline_relative_move";
const wchar_t* const kRelativeNudge = L"timeline_relative_nudge";
const wchar_t* const kRelativeNudgeGrid = L"timeline_relative_nudge_grid";
// The start trim and the split are spelled out once more as literals in Execute_TrimOrSplit, which
// takes whatever is neither of them for an end trim. A changed spelling has to be changed there
// too.
const wchar_t* const kTrimStart = L"trackedit_trim_start";
const wchar_t* const kTrimEnd = L"trackedit_trim_end";
const wchar_t* const kSplit = L"trackedit_split";
const wchar_t* const kTrimMiddle = L"trackedit_trim_middle";
const wchar_t* const kMerge = L"trackedit_merge";
const wchar_t* const kMoveNeedle = L"trackedit_move_needle";
const wchar_t* const kMoveNeedleToBar = L"trackedit_move_needle_to_zibar";
const wchar_t* const kSelectRange = L"trackedit_select_range";
const wchar_t* const kKeyframe = L"trackedit_keyframe";

// These verbs set the position themselves, so Execute and Apply switch the needle scope off for
// them; otherwise its destructor would put the old position back over the new one.
bool IsNeedleVerb(const std::wstring& wszVerb) { return wszVerb == kMoveNeedle || wszVerb == kMoveNeedleToBar; }
bool IsRelativeVerb(const std::wstring& wszVerb) {
  return wszVerb == kRelativeMove || wszVerb == kRelativeNudge || wszVerb == kRelativeNudgeGrid;
}
bool IsTrackListVerb(const std::wstring& wszVerb) {
  return wszVerb == kCreate || wszVerb == kCreateFromDragDrop || wszVerb == kDelete;
}

// The switch bar and the transport show the needle.
void RefreshNeedle() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
}

// Runs after a successful verb and at the end of Apply, before the display refreshes, so that ids,
// bounding box and beat box already match the edited slide when the refreshes are asked for.
void CloseLibrary() {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  spLibrary->UpdateChildrenIds();
  spLibrary->UpdateBBox();
  spLibrary->Update_fBeatBox();
}

// Returns the list itself, not a copy: Execute copies it for the record, and Apply assigns a whole
// recorded list through the reference.
QvItemVector& Tracks(QvSlide& slide) { return slide.m_avspRoots[QV_SLIDEROOT_TRACK]; }

// The played range in beats: the count-off and the slide's duration, never less than a beat.
double PlayedRange(QvSlide& slide) {
  const double fCountoff = static_cast<float>(slide.Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK));
  // The floor of one beat keeps the divisions by this range away from zero. A count-off of 4 and a
  // duration of 16 give 20; an empty slide without count-off gives 1 instead of 0.
  return std::max(1.0, fCountoff + slide.Get_fBeat(QV_ITEMBEAT_DURATION));
}

// Keeps the needle at its beat of the played range across an edit that changes the slide's
// length (a trim lengthens or shortens the tracks), by the mapping the regions and the timeline
// use; with the flag off (the needle verbs) it leaves the new position alone.
class QvScopeNeedleBeat {
public:
  // Turns the played fraction into a beat while the old length still holds. With a range of 20
  // beats and the needle at 0.5 it keeps beat 10; if the edit shortens the range to 16, the
  // destructor writes 10 / 16 = 0.625. A null slide or a false flag leaves the whole scope idle.
  QvScopeNeedleBeat(const boost::shared_ptr<QvSlide>& spSlide, bool bRestore)
      : m_spSlide(bRestore ? spSlide : nullptr),
        m_fBeat(m_spSlide ? QvSoundIO::Get_spSoundIO()->m_fPlayed * PlayedRange(*m_spSlide) : 0.0) {}
  ~QvScopeNeedleBeat() {
    if (!m_spSlide) return;
    // Must come before PlayedRange reads the duration. A verb that fails returns from Execute
    // before CloseLibrary, so the scope cannot count on the beat box having been updated for it.
    QvLibrary::Get_spLibrary()->Update_fBeatBox();
    QvSoundIO::Get_spSoundIO()->m_fPlayed = m_fBeat / PlayedRange(*m_spSlide);
  }
  // Not copyable, because the destructor of a copy would write the needle a second time.
  QvScopeNeedleBeat(const QvScopeNeedleBeat&) = delete;
  QvScopeNeedleBeat& operator=(const QvScopeNeedleBeat&) = delete;

private:
  // Has to stay declared before m_fBeat: members are initialized in the order of declaration, and
  // the initializer of m_fBeat reads m_spSlide.
  boost::shared_ptr<QvSlide> m_spSlide;
  double m_fBeat;
};

}  // namespace

// ---- Frame --------------------------------------------------------------------------------------

QvStlCommandTrackEdit::QvStlCommandTrackEdit(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplTrackEdit>()) {}

QvStlCommandTrackEdit::~QvStlCommandTrackEdit() = default;

// Works in three stages: it records the state before, lets one verb edit the slide and fill in its
// own part of the record, and then records the state after and refreshes. A verb that answers
// anything but OK leaves before the last stage, so nothing is closed, refreshed or selected for
// it.
int QvStlCommandTrackEdit::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  // The record was made in the constructor and lives as long as the command. The verbs append to
  // its lists and do not clear them, so an instance stands for one execution.
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  // Apply works on this recorded slide and does not ask for the target again, so an undo reaches
  // the slide that was edited even when another one has become the target.
  pimpl.m_spSlide = QvLibrary::Get_spTargetSlide();
  if (!pimpl.m_spSlide) return QV_CMDRESULT_WRONGPARAMS;
  QvSlide& slide = *pimpl.m_spSlide;
  // After an edit that changes the slide's length the needle stands at the same beat as before.
  const QvScopeNeedleBeat needle(pimpl.m_spSlide, !IsNeedleVerb(wszVerb));
  // Copies of shared pointers: a track that the verb removes stays alive in this list until undo
  // puts it back. The list is taken for every verb, but Apply uses it just for those of the track
  // list.
  pimpl.m_vspTracks_BEFORE = Tracks(slide);
  pimpl.m_spReference_BEFORE = slide.Get_spReferenceTrack();

  boost::shared_ptr<QvItem> spSelect;
  int eResult = QV_CMDRESULT_OK;
  if (wszVerb == kCreate || wszVerb == kCreateFromDragDrop) {
    eResult = Execute_CreateTrack(wszVerb == kCreateFromDragDrop, spSelect);
  } else if (wszVerb == kDelete) {
    eResult = Execute_DeleteTrack();
  } else if (IsRelativeVerb(wszVerb)) {
    eResult = Execute_RelativeMove(wszVerb, wszArgument);
  } else if (wszVerb == kTrimStart || wszVerb == kTrimEnd || wszVerb == kSplit) {
    eResult = Execute_TrimOrSplit(wszVerb);
  } else if (wszVerb == kTrimMiddle) {
    eResult = Execute_TrimMiddle();
  } else if (wszVerb == kMerge) {
    eResult = Execute_Merge();
  } else if (IsNeedleVerb(wszVerb)) {
    eResult = Execute_MoveNeedle(wszVerb, wszArgument);
  } else if (wszVerb == kSelectRange) {
    eResult = Execute_SelectRange(wszArgument);
  } else if (wszVerb == kKeyframe) {
    eResult = Execute_Keyframe(spSelect);
  }
  // A verb of none of these changes nothing and still lands on the history, as callers expect.
  if (eResult != QV_CMDRESULT_OK) return eResult;

  pimpl.m_vspTracks_AFTER = Tracks(slide);
  CloseLibrary();
  QvEditFrame::Refresh(QV_UIUPDATE_INSPECTOR);
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  // Set by the track creation and the keyframe verb. It stays empty for the other verbs and for a
  // creation the slide refused, and the selection is then left as it is.
  if (spSelect) {
    QvLibrary::SelectAfterCreation(spSelect, !QvEditFrame::Get_bShiftHeld(), false);
    spSelect->Set_bModified(true);
  }
  // Read last on purpose: selecting a new track makes it the reference track, so a value taken
  // before SelectAfterCreation would make redo bring back the old reference.
  pimpl.m_spReference_AFTER = slide.Get_spReferenceTrack();
  return QV_CMDRESULT_OK;
}

// ---- Tracks -------------------------------------------------------------------------------------

int QvStlCommandTrackEdit::Execute_MoveNeedle(const std::wstring& wszVerb, const std::wstring& wszArgument) {
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  QvSlide& slide = *pimpl.m_spSlide;
  double fPlayed = 0.0;
  if (wszVerb == kMoveNeedle) {
    // Read as given: the playback verbs and the timeline send fractions of the played range.
    fPlayed = QvStringConvert::StringToDouble(wszArgument);
  } else {
    std::vector<std::wstring> vwszPieces;
    QvGenericUtilsParser::Get_vwszTokenizedString(wszArgument, L"|", vwszPieces);
    // The argument has the form bar|fraction, so "2|0.5" means bar 2 and fraction 0.5. Any other
    // number of pieces is refused here, before the needle or the record has been touched.
    if (vwszPieces.size() != 2) return QV_CMDRESULT_WRONGPARAMS;
    const int ziBar = QvStringConvert::StringToInt(vwszPieces[0]);
    const double fFraction = QvStringConvert::StringToDouble(vwszPieces[1]);
    // The one mapping of the played fraction: over the count-off and the slide's duration, the
    // same range the regions and the timeline place their beats on.
    fPlayed = slide.Set_fBeat_ziBar_fFraction(ziBar, fFraction) / PlayedRange(slide);
  }
  pimpl.m_fPlayed_AFTER = fPlayed;
  // The old position has to be read before Put_fPlayed below moves the needle, or undo would have
  // nothing to go back to.
  pimpl.m_fPlayed_BEFORE = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  QvSlide::Put_fPlayed(pimpl.m_fPlayed_AFTER);
  QvBarEntry::UpdatePlayingNotesOnInstrument(m_bSelectPlayingChord);
  RefreshNeedle();
  return QV_CMDRESULT_OK;
}
// Takes both ends from one argument such as "0.25|0.75". They are positions on the played range,
// like the needle: the middle trim passes them to the same mapping that the other trims use for
// the played position.
int QvStlCommandTrackEdit::Execute_SelectRange(const std::wstring& wszArgument) {
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  const boost::shared_ptr<QvDragRange> spRange = pimpl.m_spSlide->Get_spDragRange();
  if (!spRange) return QV_CMDRESULT_WRONGPARAMS;
  std::vector<float> vfEnds;
  if (!QvGenericUtilsParser::Get_vwszTokenizedFloat(wszArgument, L"|", vfEnds) || vfEnds.size() != 2)
    return QV_CMDRESULT_WRONGPARAMS;
  pimpl.m_fRangeStart_AFTER = vfEnds[0];
  pimpl.m_fRangeEnd_AFTER = vfEnds[1];
  // Both old ends are saved before Set overwrites them in the same object.
  pimpl.m_fRangeStart_BEFORE = spRange->m_fStart;
  pimpl.m_fRangeEnd_BEFORE = spRange->m_fEnd;
  // Equal ends mean no range: "0.5|0.5" passes false as the first argument, "0.25|0.75" passes
  // true. Apply derives the flag again from the recorded ends in the same way, so it needs no
  // field of its own.
  spRange->Set(pimpl.m_fRangeStart_AFTER != pimpl.m_fRangeEnd_AFTER, pimpl.m_fRangeStart_AFTER,
               pimpl.m_fRangeEnd_AFTER);
  RefreshNeedle();
  return QV_CMDRESULT_OK;
}
int QvStlCommandTrackEdit::Execute_CreateTrack(bool bFromDragDrop, boost::shared_ptr<QvItem>& spSelect) {
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  QvSlide& slide = *pimpl.m_spSlide;
  // The slide is asked for plain "create" alone; a drop goes ahead without the question. On a
  // refusal spSelect stays empty and the track lists before and after are equal, so undo and redo
  // put back the same tracks.
  if (!bFromDragDrop && !QvSlide::Get_bCreateTrackAllowed()) return QV_CMDRESULT_OK;
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  QvItem::ColorMap_Register(spTrack);
  slide.Add_spTrack(spTrack);
  // Kept outside the record for Get_spCreatedTrack, through which the drag-and-drop command
  // reaches the track it had made.
  m_spCreatedTrack = spTrack;
  // With several clips selected the last one decides.
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(QvLibrary::Get_spSelectedItem(zi));
    // The cast alone would also let through a class derived from QvClip, so the item type has to
    // match as well. Clips without a media entry are passed over, and an earlier clip's choice
    // then stands.
    if (!spClip || spClip->Get_eItemType() != QV_ITEMTYPE_CLIP) continue;
    const boost::shared_ptr<QvMediaEntry> spEntry = spClip->m_spMediaEntry;
    if (!spEntry) continue;
    spTrack->Set_spImageMediaEntry(spEntry, true);
    spTrack->Set_wszName(spEntry->Get_wszName().c_str());
  }
  slide.Set_bModified(true);
  // Asked after the loop, so it is the entry of the deciding clip. Without a usable clip the new
  // track has no entry from here and the record holds no media for it.
  if (const boost::shared_ptr<QvMediaEntry> spEntry = spTrack->Get_spImageMediaEntry())
    pimpl.m_spMediaItem = spEntry->Get_spItem();
  QvEditFrame::Refresh(QV_UIUPDATE_APPTITLE);
  spSelect = spTrack;
  return QV_CMDRESULT_OK;
}

// Nothing selected is a failure, but a selected item that is not a track answers OK without
// removing anything, so that case lands on the history as a step that changes no track.
int QvStlCommandTrackEdit::Execute_DeleteTrack() {
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  if (!spItem) return QV_CMDRESULT_FAILED;
  const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
  if (spTrack && spTrack->Get_eItemType() == QV_ITEMTYPE_TRACK) {
    // The removal detaches the track from its entry; undo attaches it again.
    pimpl.m_spDeletedEntry = spTrack->Get_spImageMediaEntry();
    // The track is recorded only when the slide really let it go. Apply takes a filled
    // m_spDeletedTrack as the sign that an entry has to be attached or detached again.
    if (pimpl.m_spSlide->Del_spTrack(spTrack)) pimpl.m_spDeletedTrack = spTrack;
    pimpl.m_spSlide->Set_bModified(true);
  }
  return QV_CMDRESULT_OK;
}

// ---- Relative moves -----------------------------------------------------------------------------

namespace {

// The moved items and, for regions and sections, every item of their list.
std::vector<boost::shared_ptr<QvItem>> MoveScope(const std::vector<boost::shared_ptr<QvItem>>& vspMoved) {
  // Holds each item once, in the order found. With regions A, B and C on a track and B selected,
  // the result is B, A, C; with A and B both selected it is A, B, C.
  std::vector<boost::shared_ptr<QvItem>> vspScope;
  const auto Add = [&vspScope](const boost::shared_ptr<QvItem>& spItem) {
    if (spItem && std::find(vspScope.begin(), vspScope.end(), spItem) == vspScope.end()) vspScope.push_back(spItem);
  };
  for (const boost::shared_ptr<QvItem>& spItem : vspMoved) {
    Add(spItem);
    // Stays null for keyframes and tracks, which therefore enter the scope without their
    // neighbours.
    QvItemVector* pvspList = nullptr;
    if (spItem->Get_eItemType() == QV_ITEMTYPE_REGION) {
      if (const boost::shared_ptr<QvItem> spTrack = spItem->Get_spParentItem()) pvspList = spTrack->Get_pvspItems(0);
    } else if (spItem->Get_eItemType() == QV_ITEMTYPE_SECTION) {
      if (const boost::shared_ptr<QvSlide> spSlide = spItem->Get_spParentSlide()) pvspList = &spSlide->m_avspRoots[QV_SLIDEROOT_SECTION];
    }
    if (pvspList)
      for (const boost::shared_ptr<QvItem>& spSibling : *pvspList) Add(spSibling);
  }
  return vspScope;
}

// Taken over the same scope before the first move and after the last one, which gives undo and
// redo a value for each item, moved or merely shifted.
std::vector<std::pair<boost::shared_ptr<QvItem>, double>> RelativeTimes(const std::vector<boost::shared_ptr<QvItem>>& vspScope) {
  std::vector<std::pair<boost::shared_ptr<QvItem>, double>> v;
  for (const boost::shared_ptr<QvItem>& spItem : vspScope) v.emplace_back(spItem, spItem->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME));
  return v;
}

}  // namespace

int QvStlCommandTrackEdit::Execute_RelativeMove(const std::wstring& wszVerb, const std::wstring& wszArgument) {
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  const float v = static_cast<float>(QvStringConvert::StringToDouble(wszArgument));
  const double g = QvGenericUtils::Get_fTimelineGridBeats(pimpl.m_spSlide->Get_eSnapResolution());
  // The selection as it stands: moving items may reorder nothing, but a copy keeps the walk safe.
  std::vector<boost::shared_ptr<QvItem>> vspSelected;
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) vspSelected.push_back(QvLibrary::Get_spSelectedItem(zi));
  std::vector<boost::shared_ptr<QvItem>> vspMovable;
  for (const boost::shared_ptr<QvItem>& spItem : vspSelected) {
    // A null entry is given a type that is not movable, so it drops out here without a separate
    // test.
    const qvItemType eType = spItem ? spItem->Get_eItemType() : QV_ITEMTYPE_COMMAND;
    if (eType == QV_ITEMTYPE_KEYFRAME || eType == QV_ITEMTYPE_TRACK || eType == QV_ITEMTYPE_REGION || eType == QV_ITEMTYPE_SECTION)
      vspMovable.push_back(spItem);
  }
  const std::vector<boost::shared_ptr<QvItem>> vspScope = MoveScope(vspMovable);
  // Must precede the loop: moving one region or section can already shift its neighbours, and
  // their old times would be lost.
  pimpl.m_vRelatives_BEFORE = RelativeTimes(vspScope);
  for (const boost::shared_ptr<QvItem>& spItem : vspSelected) {
    if (!spItem) continue;
    const qvItemType eType = spItem->Get_eItemType();
    if (eType != QV_ITEMTYPE_KEYFRAME && eType != QV_ITEMTYPE_TRACK && eType != QV_ITEMTYPE_REGION &&
        eType != QV_ITEMTYPE_SECTION)
      continue;
    const bool bKeepsRelatives = eType == QV_ITEMTYPE_REGION || eType == QV_ITEMTYPE_SECTION;
    // Made before the time changes and gone at the end of this turn of the loop, so the neighbours
    // have settled before the next selected item reads its old time.
    const QvScopeNextRelatives relatives(spItem, bKeepsRelatives);
    const float fOld = static_cast<float>(spItem->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME));
    // The plain move takes the number as the new time, the nudge adds it, and the grid nudge adds
    // that many grid steps. From an old time of 2 with the argument 3 and a grid of 0.5 beats, the
    // results are 3, 5 and 2 + 0.5 * 3 = 3.5.
    float fNew = v;
    if (wszVerb == kRelativeNudge) fNew = fOld + v;
    if (wszVerb == kRelativeNudgeGrid) fNew = static_cast<float>(static_cast<double>(fOld) + g * static_cast<double>(v));
    spItem->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, fNew, true);
    pimpl.m_vspMovedItems.push_back(spItem);
    pimpl.m_vfRelativeTime_BEFORE.push_back(fOld);
    pimpl.m_vfRelativeTime_AFTER.push_back(fNew);
    spItem->Set_bChanged(eType == QV_ITEMTYPE_SECTION ? QV_ITEMCHANGE_SLIDE_SECTION : QV_ITEMCHANGE_TRACK_REGION_TIMING, true);
  }
  // Waits for the loop to end, when the last QvScopeNextRelatives is gone too and the neighbours
  // have their final times.
  pimpl.m_vRelatives_AFTER = RelativeTimes(vspScope);
  return pimpl.m_vspMovedItems.empty() ? QV_CMDRESULT_FAILED : QV_CMDRESULT_OK;
}

// ---- Undo and redo ------------------------------------------------------------------------------

bool QvStlCommandTrackEdit::Apply(bool bAfter) {
  // The verb lived in local variables of Execute, so it is read again from the stored parameter
  // text; the data of the edit comes from the record.
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  // The selection goes first, because the lists put back below may no longer contain a selected
  // item.
  QvLibrary::UnselectAll(false, true);
  // Undoing a trim changes the slide's length just as the trim did, so the needle keeps its beat
  // here too. Without a recorded slide the scope does nothing.
  const QvScopeNeedleBeat needle(pimpl.m_spSlide, !IsNeedleVerb(wszVerb));

  if (IsTrackListVerb(wszVerb)) {
    if (!pimpl.m_spSlide) return false;
    // The whole list is replaced, which brings back the order of the tracks along with the tracks
    // themselves.
    Tracks(*pimpl.m_spSlide) = bAfter ? pimpl.m_vspTracks_AFTER : pimpl.m_vspTracks_BEFORE;
    pimpl.m_spSlide->Set_spReferenceTrack(bAfter ? pimpl.m_spReference_AFTER : pimpl.m_spReference_BEFORE);
    // A removed track goes back to playing its entry; a redo detaches it again.
    if (pimpl.m_spDeletedTrack)
      pimpl.m_spDeletedTrack->Set_spImageMediaEntry(bAfter ? boost::shared_ptr<QvMediaEntry>() : pimpl.m_spDeletedEntry, false);
    pimpl.m_spSlide->UpdateChildrenIds();
    pimpl.m_spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
    pimpl.m_spSlide->Set_bModified(true);
  } else if (IsRelativeVerb(wszVerb)) {
    // Written straight from the record without QvScopeNextRelatives: the neighbours have recorded
    // values of their own, and shifting them as well would move them twice.
    for (const auto& relative : bAfter ? pimpl.m_vRelatives_AFTER : pimpl.m_vRelatives_BEFORE)
      relative.first->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, relative.second, true);
  } else if (wszVerb == kTrimStart || wszVerb == kTrimEnd || wszVerb == kSplit || wszVerb == kTrimMiddle ||
             wszVerb == kMerge) {
    Apply_Regions(bAfter);
  } else if (IsNeedleVerb(wszVerb)) {
    if (!pimpl.m_spSlide) return false;
    // Uses the recorded fraction even for the bar verb, so the bar is not worked out again on a
    // slide that may have changed its length since.
    QvSlide::Put_fPlayed(bAfter ? pimpl.m_fPlayed_AFTER : pimpl.m_fPlayed_BEFORE);
    RefreshNeedle();
  } else if (wszVerb == kSelectRange) {
    const boost::shared_ptr<QvDragRange> spRange = pimpl.m_spSlide ? pimpl.m_spSlide->Get_spDragRange() : nullptr;
    if (!spRange) return false;
    const double fStart = bAfter ? pimpl.m_fRangeStart_AFTER : pimpl.m_fRangeStart_BEFORE;
    const double fEnd = bAfter ? pimpl.m_fRangeEnd_AFTER : pimpl.m_fRangeEnd_BEFORE;
    spRange->Set(fStart != fEnd, fStart, fEnd);
    RefreshNeedle();
  } else if (wszVerb == kKeyframe) {
    Apply_Keyframe(bAfter);
  }
  // A verb that matched no branch arrives here as well: it changes nothing, refreshes, and reports
  // success, in keeping with Execute letting it onto the history.
  CloseLibrary();
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  return true;
}

bool QvStlCommandTrackEdit::Undo() { return Apply(false); }

bool QvStlCommandTrackEdit::Redo() { return Apply(true); }
