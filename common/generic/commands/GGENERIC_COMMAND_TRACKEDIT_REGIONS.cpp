// The track edit command's region verbs (trims at the needle, split, middle trim over the active
// range, merge) and its keyframe verb, with their undo and redo.
//
// Sections:
// ---- Region undo entry ----
// ---- Trims and split ----
// ---- Middle trim and merge ----
// ---- Region undo and redo ----
// ---- Keyframes ----
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_UTILS.h"
#include "sound/GSOUND_IO.h"

// ---- Region undo entry --------------------------------------------------------------------------

QvRegionUndoEntry::QvRegionUndoEntry(boost::shared_ptr<QvRegion> spRegion, boost::shared_ptr<QvTrack> spTrack,
                                     double ftmin_BEFORE, double ftmax_BEFORE, double ftmin_AFTER, double ftmax_AFTER,
                                     double fRelativeTime_BEFORE, double fRelativeTime_AFTER, bool bRestoreRegions,
                                     const QvItemVector* pvspRegions_BEFORE, const QvItemVector* pvspRegions_AFTER)
    : m_spRegion(std::move(spRegion)),
      m_spTrack(std::move(spTrack)),
      m_ftmin_BEFORE(ftmin_BEFORE),
      m_ftmax_BEFORE(ftmax_BEFORE),
      m_ftmin_AFTER(ftmin_AFTER),
      m_ftmax_AFTER(ftmax_AFTER),
      m_fRelativeTime_BEFORE(fRelativeTime_BEFORE),
      m_fRelativeTime_AFTER(fRelativeTime_AFTER),
      m_bRestoreRegions(bRestoreRegions) {
  // A trim passes false and two empty lists, because it leaves the track's list as it was. For a
  // split, middle trim or merge the copies also keep alive the piece that undo takes out and the
  // region that a merge removed.
  if (bRestoreRegions && pvspRegions_BEFORE) m_vspRegions_BEFORE = *pvspRegions_BEFORE;
  if (bRestoreRegions && pvspRegions_AFTER) m_vspRegions_AFTER = *pvspRegions_AFTER;
}

QvRegionUndoEntry::~QvRegionUndoEntry() = default;

namespace {

// The region and its track when the item is a region that sits on a track.
bool RegionOnTrack(const boost::shared_ptr<QvItem>& spItem, boost::shared_ptr<QvRegion>& spRegion,
                   boost::shared_ptr<QvTrack>& spTrack) {
  // The type is tested before the cast, and the parent must really be a track. On false the two
  // outputs may be half filled, with a region but no track, so callers use them only after true.
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_REGION) return false;
  spRegion = boost::dynamic_pointer_cast<QvRegion>(spItem);
  spTrack = spRegion ? boost::dynamic_pointer_cast<QvTrack>(spRegion->Get_spParentItem()) : nullptr;
  return spRegion && spTrack;
}

// Null when the track plays no entry. The verbs then keep whatever media item the record already
// holds.
boost::shared_ptr<QvItem> MediaItemOf(QvTrack& track) {
  const boost::shared_ptr<QvMediaEntry> spEntry = track.Get_spImageMediaEntry();
  return spEntry ? spEntry->Get_spItem() : nullptr;
}

// The new piece right after the region in the track's list; false when it could not be placed.
bool InsertAfter(const boost::shared_ptr<QvRegion>& spRegion, const boost::shared_ptr<QvRegion>& spNew, QvTrack& track) {
  QvItemVector* pvspRegions = spRegion->Get_pvpParentContainer();
  int zi = 0;
  // A region that is not found in its own container stops the insertion before anything is
  // changed. The caller has already cut the region by then and has to give it its old end back.
  if (!QvItem::Get_ziIndexInContainer(spRegion, pvspRegions, &zi)) return false;
  if (!QvItem::Insert(spNew, spRegion->Get_eItemType(), pvspRegions, zi)) return false;
  // The new piece changes the places of the regions behind it, so the ids are brought up to date
  // at once, before the caller copies the list.
  track.UpdateChildrenIds();
  return true;
}

}  // namespace

// ---- Trims and split ----------------------------------------------------------------------------

int QvStlCommandTrackEdit::Execute_TrimOrSplit(const std::wstring& wszVerb) {
  // Cuts every selected region that the needle stands in, each on its own, and leaves the others
  // alone. With three regions selected and the needle inside one of them, the verb succeeds with a
  // single undo entry.
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  // Read once, so all selected regions are cut at the same position.
  const double t = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  const bool bSplit = wszVerb == L"trackedit_split";
  const bool bTrimStart = wszVerb == L"trackedit_trim_start";
  std::vector<boost::shared_ptr<QvItem>> vspSelected;
  // A split adds a region to a track while the loop below runs, so the loop walks a copy of the
  // selection.
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) vspSelected.push_back(QvLibrary::Get_spSelectedItem(zi));
  for (const boost::shared_ptr<QvItem>& spItem : vspSelected) {
    boost::shared_ptr<QvRegion> spRegion;
    boost::shared_ptr<QvTrack> spTrack;
    if (!RegionOnTrack(spItem, spRegion, spTrack)) continue;
    if (const boost::shared_ptr<QvItem> spMedia = MediaItemOf(*spTrack)) pimpl.m_spMediaItem = spMedia;
    // The needle's place within the region, where 0 is its start and 1 its end.
    const double fLocal = spRegion->Get_fPlayedLocal(t, pimpl.m_spSlide);
    // Both ends are excluded, since a cut at 0 or 1 would leave a piece with no length. Written as
    // a negation, the test also skips a region whose place is not a number.
    if (!(fLocal > 0.0 && fLocal < 1.0)) continue;
    // The range and the gap are read before the cut, because the same region object is changed in
    // place and its old values exist nowhere else.
    const double ftmin = spRegion->Get_ftmin(), ftmax = spRegion->Get_ftmax();
    const double fRelative = spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME);
    // Becomes true only when the region was really changed; a refused trim or a split without a
    // placed second piece adds no undo entry.
    bool bCounted = false;
    QvItemVector vspBefore, vspAfter;
    if (bSplit) {
      vspBefore = *spTrack->Get_pvspItems(0);
      boost::shared_ptr<QvRegion> spNew;
      // Split shortens this region and hands out the rest as a new one, which belongs to no list
      // until InsertAfter places it.
      if (spRegion->Split(fLocal, spNew) && spNew) {
        if (InsertAfter(spRegion, spNew, *spTrack)) {
          vspAfter = *spTrack->Get_pvspItems(0);
          bCounted = true;
        } else {
          // A piece that found no place leaves the region whole.
          spRegion->Set_ftmax(ftmax);
        }
      }
    } else {
      bCounted = bTrimStart ? spRegion->Trim_Start(fLocal) : spRegion->Trim_End(fLocal);
    }
    // The values after the cut are read from the region here, so this has to follow the trim or
    // split. bSplit doubles as the flag to restore the lists, which is why a trim can pass its two
    // empty ones.
    if (bCounted)
      pimpl.m_vspRegionUndo.push_back(boost::make_shared<QvRegionUndoEntry>(
          spRegion, spTrack, ftmin, ftmax, spRegion->Get_ftmin(), spRegion->Get_ftmax(), fRelative,
          spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), bSplit, &vspBefore, &vspAfter));
    spRegion->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  }
  // The entries are the measure of success: if no region was cut, Execute gets a failure and
  // returns without recording or refreshing.
  return pimpl.m_vspRegionUndo.empty() ? QV_CMDRESULT_FAILED : QV_CMDRESULT_OK;
}

// ---- Middle trim and merge ----------------------------------------------------------------------

int QvStlCommandTrackEdit::Execute_TrimMiddle() {
  // Works on one region, unlike the trims at the needle: it cuts out the part under the active
  // range, leaving the front in the selected region and the back in a new one.
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  boost::shared_ptr<QvRegion> spRegion;
  boost::shared_ptr<QvTrack> spTrack;
  if (!RegionOnTrack(QvLibrary::Get_spSelectedItem(), spRegion, spTrack)) return QV_CMDRESULT_FAILED;
  if (const boost::shared_ptr<QvItem> spMedia = MediaItemOf(*spTrack)) pimpl.m_spMediaItem = spMedia;
  const boost::shared_ptr<QvDragRange> spRange = QvDragRange::m_spActiveTimeRange;
  if (!spRange) return QV_CMDRESULT_FAILED;
  // Both ends go through the same mapping as the needle in Execute_TrimOrSplit, so a and b are
  // places within the region from 0 to 1.
  const double a = spRegion->Get_fPlayedLocal(spRange->m_fStart, pimpl.m_spSlide);
  const double b = spRegion->Get_fPlayedLocal(spRange->m_fEnd, pimpl.m_spSlide);
  // Both cuts must lie strictly inside, so that something remains on either side. Places 0.25 and
  // 0.75 pass; 0 and 0.75 fail, because nothing would be left in front.
  if (!(a > 0.0 && a < 1.0 && b > 0.0 && b < 1.0)) return QV_CMDRESULT_FAILED;
  const double ftmin = spRegion->Get_ftmin(), ftmax = spRegion->Get_ftmax();
  const double fRelative = spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME);
  // Copied before the cut, so that undo finds the list without the second piece.
  const QvItemVector vspBefore = *spTrack->Get_pvspItems(0);
  boost::shared_ptr<QvRegion> spNew;
  if (!spRegion->Trim_Middle(a, b, spNew) || !spNew) return QV_CMDRESULT_FAILED;
  if (!InsertAfter(spRegion, spNew, *spTrack)) {
    // Nothing of a cut that found no place for its second piece stays.
    spRegion->Set_ftmax(ftmax);
    return QV_CMDRESULT_FAILED;
  }
  const QvItemVector vspAfter = *spTrack->Get_pvspItems(0);
  // Passes true for the lists, since a region was added: undo needs the old list to take the
  // second piece out, and redo the new one to bring the same object back.
  pimpl.m_vspRegionUndo.push_back(boost::make_shared<QvRegionUndoEntry>(
      spRegion, spTrack, ftmin, ftmax, spRegion->Get_ftmin(), spRegion->Get_ftmax(), fRelative,
      spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), true, &vspBefore, &vspAfter));
  spRegion->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  return QV_CMDRESULT_OK;
}

// The region selected first survives and is widened over the second, which then leaves the track.
// With more or fewer than two items selected nothing is changed.
int QvStlCommandTrackEdit::Execute_Merge() {
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  if (QvLibrary::Get_nSelectedItems() != 2) return QV_CMDRESULT_FAILED;
  boost::shared_ptr<QvRegion> spA, spB;
  boost::shared_ptr<QvTrack> spTrack, spTrackB;
  if (!RegionOnTrack(QvLibrary::Get_spSelectedItem(0), spA, spTrack)) return QV_CMDRESULT_FAILED;
  spB = boost::dynamic_pointer_cast<QvRegion>(QvLibrary::Get_spSelectedItem(1));
  // The second item gets its own checks instead of RegionOnTrack, because its track is settled
  // below by looking for it in the first region's list. Comparing it with the first keeps a region
  // from being merged with itself and then deleted.
  if (!spB || spB->Get_eItemType() != QV_ITEMTYPE_REGION || spB == spA) return QV_CMDRESULT_FAILED;
  // Regions of two tracks play two media: widening the first over the other's range would join
  // what never played together, so the track is checked before anything changes.
  if (!QvItem::Find_spItem(spB, spTrack->Get_pvspItems(0))) return QV_CMDRESULT_FAILED;
  // Saved before Merge, both for the undo entry and for the way back when the second region cannot
  // be removed.
  const double ftmin = spA->Get_ftmin(), ftmax = spA->Get_ftmax();
  const double fRelative = spA->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME);
  const QvItemVector vspBefore = *spTrack->Get_pvspItems(0);
  if (!spA->Merge(spB)) return QV_CMDRESULT_FAILED;
  // Removed only after the first region covers its range, so a merge that is refused leaves both
  // regions on the track.
  if (!spTrack->Del_spRegion(spB)) {
    // Both ends are put back, because the second region may lie on either side of the first and so
    // may have moved either end.
    spA->Set_ftmin(ftmin);
    spA->Set_ftmax(ftmax);
    return QV_CMDRESULT_FAILED;
  }
  const QvItemVector vspAfter = *spTrack->Get_pvspItems(0);
  // One entry is enough for two regions: it carries the numbers of the survivor, and the other
  // region returns through the earlier list, which still holds it.
  pimpl.m_vspRegionUndo.push_back(boost::make_shared<QvRegionUndoEntry>(
      spA, spTrack, ftmin, ftmax, spA->Get_ftmin(), spA->Get_ftmax(), fRelative, spA->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME),
      true, &vspBefore, &vspAfter));
  spA->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  return QV_CMDRESULT_OK;
}

// ---- Region undo and redo -----------------------------------------------------------------------

void QvStlCommandTrackEdit::Apply_Regions(bool bAfter) {
  // Undo walks the entries newest first, so that a region changed twice ends as it began.
  std::vector<boost::shared_ptr<QvRegionUndoEntry>> vspEntries = m_spPimpl->m_vspRegionUndo;
  // The order matters for the lists as well. If A and then B on one track are split, the first
  // entry goes from A, B to A, A2, B and the second from there to A, A2, B, B2. Newest first, undo
  // ends at A, B; oldest first it would end at A, A2, B. Only the local copy is reversed, so redo
  // still finds the entries in the order they were made.
  if (!bAfter) std::reverse(vspEntries.begin(), vspEntries.end());
  for (const boost::shared_ptr<QvRegionUndoEntry>& spEntry : vspEntries) {
    QvRegionUndoEntry& entry = *spEntry;
    if (!entry.m_spRegion) continue;
    entry.m_spRegion->Set_ftmin(bAfter ? entry.m_ftmin_AFTER : entry.m_ftmin_BEFORE);
    entry.m_spRegion->Set_ftmax(bAfter ? entry.m_ftmax_AFTER : entry.m_ftmax_BEFORE);
    entry.m_spRegion->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, bAfter ? entry.m_fRelativeTime_AFTER : entry.m_fRelativeTime_BEFORE,
                                true);
    // Trims skip this and get only their numbers back. For the other verbs the list is replaced as
    // a whole, and the ids have to follow because places in it may have changed.
    if (entry.m_bRestoreRegions && entry.m_spTrack) {
      *entry.m_spTrack->Get_pvspItems(0) = bAfter ? entry.m_vspRegions_AFTER : entry.m_vspRegions_BEFORE;
      entry.m_spTrack->UpdateChildrenIds();
    }
    entry.m_spRegion->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  }
}

// ---- Keyframes ----------------------------------------------------------------------------------

namespace {

// The driven item's channels with every pole's value and key, and the keyframe's own poles.
QvKeyframeUndo::State TakeState(QvItem& driven, QvGeoKeyframe& keyframe) {
  // Copies both the lists and the numbers. The lists share their pole objects with the channels,
  // so when a keyframe is overwritten in place they would show the new values; only the copied
  // pairs still know the old ones.
  QvKeyframeUndo::State state;
  // An item without channels gives a state that holds just the keyframe's own poles.
  if (std::vector<boost::shared_ptr<QvGeoChannel>>* pvspChannels = driven.Get_pvspGeoChannels()) {
    state.vspChannels = *pvspChannels;
    for (const boost::shared_ptr<QvGeoChannel>& spChannel : *pvspChannels) {
      // Null channels are left out of vChannels, which lets PutState use each recorded channel
      // without testing it.
      if (!spChannel) continue;
      QvKeyframeUndo::ChannelState channel{spChannel, *spChannel->Get_pvspGeoPoles(), {}};
      for (const boost::shared_ptr<QvItem>& spItem : channel.vspPoles) {
        const boost::shared_ptr<QvGeoPole> spPole = boost::dynamic_pointer_cast<QvGeoPole>(spItem);
        // An item that is not a pole still gets a pair of zeros, so that the pairs stay at the
        // same index as the poles. PutState skips the same items, and the zeros are not written
        // anywhere.
        channel.vValueKey.emplace_back(spPole ? spPole->m_fValue : 0.0, spPole ? spPole->m_fKey : 0.0);
      }
      state.vChannels.push_back(std::move(channel));
    }
  }
  state.vspKeyframePoles = *keyframe.Get_pvspGeoPoles();
  return state;
}

// Counterpart of TakeState, for undo and redo alike. The list of channels comes back first, so a
// channel that the recording added leaves the driven item on undo and returns on redo; then each
// channel gets its poles, and each pole its numbers.
void PutState(QvItem& driven, QvGeoKeyframe& keyframe, const QvKeyframeUndo::State& state) {
  if (std::vector<boost::shared_ptr<QvGeoChannel>>* pvspChannels = driven.Get_pvspGeoChannels())
    *pvspChannels = state.vspChannels;
  for (const QvKeyframeUndo::ChannelState& channel : state.vChannels) {
    *channel.spChannel->Get_pvspGeoPoles() = channel.vspPoles;
    for (std::size_t zi = 0; zi < channel.vspPoles.size() && zi < channel.vValueKey.size(); ++zi) {
      const boost::shared_ptr<QvGeoPole> spPole = boost::dynamic_pointer_cast<QvGeoPole>(channel.vspPoles[zi]);
      if (!spPole) continue;
      spPole->m_fValue = channel.vValueKey[zi].first;
      spPole->m_fKey = channel.vValueKey[zi].second;
    }
    // Comes last for each channel, after the poles and their keys are back, so that the map is
    // synced with the restored state.
    channel.spChannel->Sync_mapGeoPoles();
  }
  *keyframe.Get_pvspGeoPoles() = state.vspKeyframePoles;
  driven.Set_bModified(true);
}

// What a keyframe of the kind would drive, said to the teacher when there is none: the command
// failed in the log alone, and Create > Keyframe seemed to do nothing.
std::wstring Get_wszNothingToDrive(qvKeyframe eKind) {
  // The texts are the second half of a sentence: RefuseKeyframe puts them after its colon, so they
  // start in lower case and end with a full stop. A new kind without a case of its own gets the
  // general text.
  switch (eKind) {
    case QV_KEYFRAME_CAMERA: return L"the slide's 3D scene has no camera of its own to move.";
    case QV_KEYFRAME_LIGHT: return L"the slide's 3D scene has no point light.";
    case QV_KEYFRAME_TRANSFORM:
    case QV_KEYFRAME_COLOR: return L"the slide shows no 3D instrument.";
    case QV_KEYFRAME_VOLUME: return L"no movie, sound or MIDI track of the slide is selected.";
    case QV_KEYFRAME_CELL: return L"the slide's page has no cell.";
    default: return L"a keyframe of this kind drives nothing on a slide.";
  }
}

// Shows the reason and answers the failure in one step, so that the caller can return it directly.
// For a light the message ends in "keyframe can be made here: the slide's 3D scene has no point
// light."
int RefuseKeyframe(qvKeyframe eKind, const std::wstring& wszWhy) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"No " + QvGeoUtils::Get_wszKeyframe(eKind) +
                                                        L" keyframe can be made here: " + wszWhy);
  return QV_CMDRESULT_FAILED;
}

}  // namespace

int QvStlCommandTrackEdit::Execute_Keyframe(boost::shared_ptr<QvItem>& spSelect) {
  // The kind comes from the library's current setting and not from the command's argument, so it
  // has to be set before the command runs.
  const qvKeyframe eKind = static_cast<qvKeyframe>(QvLibrary::m_eKeyframe);
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spGeometry) return RefuseKeyframe(eKind, L"the slide has no 3D scene.");
  const boost::shared_ptr<QvItem> spDriven = spGeometry->Get_spItemToDrive_ByKeyframe(eKind);
  if (!spDriven) return RefuseKeyframe(eKind, Get_wszNothingToDrive(eKind));
  const double t = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  // Looks for a keyframe of the same kind at the needle; keyframes of other kinds at that position
  // do not count. Null means that a new one is made.
  boost::shared_ptr<QvGeoKeyframe> spKeyframe = spGeometry->Get_spGeoKeyframe_ByKey(eKind, t);
  // Has to be noted before spKeyframe is filled below. Undo relies on it to choose between taking
  // the keyframe out and just giving it its earlier values back.
  const bool bCreated = !spKeyframe;
  if (spKeyframe) {
    const std::wstring wszMessage = L"There's already a " + QvGeoUtils::Get_wszKeyframe(eKind) +
                                    L" keyframe at this location. Do you want to overwrite it?";
    // Declining counts as a failure, so the command stops here with nothing changed and nothing
    // recorded.
    if (!QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(L"Overwrite", wszMessage, 2, false))
      return QV_CMDRESULT_FAILED;
  } else {
    spKeyframe = boost::make_shared<QvGeoKeyframe>();
    QvItem::ColorMap_Register(spKeyframe);
  }
  const boost::shared_ptr<QvKeyframeUndo> spUndo = boost::make_shared<QvKeyframeUndo>();
  spUndo->m_spGeometry = spGeometry;
  spUndo->m_spKeyframe = spKeyframe;
  spUndo->m_spDriven = spDriven;
  spUndo->m_bCreated = bCreated;
  // Taken before Init, which writes the keyframe for the driven item. A new keyframe exists by now
  // but is not yet part of the geometry, so this is the state without it.
  spUndo->m_BEFORE = TakeState(*spDriven, *spKeyframe);
  spKeyframe->Init(eKind, t, spDriven);
  // An overwritten keyframe is already in the geometry and must not be added again.
  if (bCreated) spGeometry->Add(spKeyframe, true);
  // Waits until after Add, so that whatever adding the keyframe changes in the driven item's
  // channels is part of the redo state.
  spUndo->m_AFTER = TakeState(*spDriven, *spKeyframe);
  // Stored only when both states are complete. Apply_Keyframe does nothing while the pointer is
  // empty, so it cannot meet a half-filled record.
  m_spPimpl->m_spKeyframeUndo = spUndo;
  spKeyframe->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_KEYFRAME, true);
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  // Handed back to Execute, which selects the keyframe once the library is closed and refreshed.
  spSelect = spKeyframe;
  return QV_CMDRESULT_OK;
}

void QvStlCommandTrackEdit::Apply_Keyframe(bool bAfter) {
  const boost::shared_ptr<QvKeyframeUndo> spUndo = m_spPimpl->m_spKeyframeUndo;
  if (!spUndo || !spUndo->m_spKeyframe || !spUndo->m_spDriven || !spUndo->m_spGeometry) return;
  PutState(*spUndo->m_spDriven, *spUndo->m_spKeyframe, bAfter ? spUndo->m_AFTER : spUndo->m_BEFORE);
  // Only a keyframe that this command made joins or leaves the geometry. For an overwritten one
  // the poles and values put back above are the whole undo.
  if (spUndo->m_bCreated) {
    if (bAfter)
      spUndo->m_spGeometry->Add(spUndo->m_spKeyframe, true);
    else
      spUndo->m_spGeometry->Remove(spUndo->m_spKeyframe, true);
  }
  // Needed in both cases and after Add or Remove, so that the geometry's map follows the keyframes
  // as they now stand.
  spUndo->m_spGeometry->Sync_mapKeyframes();
  spUndo->m_spGeometry->Set_bModified(true);
}
