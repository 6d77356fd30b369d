// Tracks: the played entry with its observer registration, the region list and its ids.
#include "generic/GGENERIC_TRACK.h"

#include <boost/make_shared.hpp>

#include "generic/GGENERIC_MEDIAENTRY.h"

// Keeps a track's region list and its weak link to the played entry in step with that entry's
// observer list. Set_spImageMediaEntry joins and leaves the list, which works only once a
// shared_ptr owns the track, so Get_spNewCopy and Assign go through it after copying. Both finish
// with UpdateChildrenIds, which ties the copied regions to their new track.
QvTrack::QvTrack() : QvItem(QV_ITEMTYPE_TRACK) {}

QvTrack::QvTrack(const QvTrack& source) : QvItem(QV_ITEMTYPE_TRACK) {
  // This copies the pointers alone; CopyItem then fills the track's own list from them. No
  // shared_ptr owns the object yet, so registering is left to Get_spNewCopy.
  QvItemVector vspSource(source.m_vspRegions);
  QvItem::CopyItem(&vspSource, &m_vspRegions, true, false);
  m_wpMediaEntry = source.m_wpMediaEntry;
}

boost::shared_ptr<QvItem> QvTrack::Get_spNewCopy() {
  const boost::shared_ptr<QvTrack> spCopy = boost::make_shared<QvTrack>(*this);
  if (const boost::shared_ptr<QvMediaEntry> spEntry = spCopy->m_wpMediaEntry.lock()) {
    spCopy->m_wpMediaEntry.reset();
    spCopy->Set_spImageMediaEntry(spEntry, false);
  }
  spCopy->UpdateChildrenIds();
  return spCopy;
}

bool QvTrack::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
  if (!spTrack || spTrack.get() == this) return true;
  QvItem::CopyItem(&spTrack->m_vspRegions, &m_vspRegions, true, false);
  Set_spImageMediaEntry(spTrack->Get_spImageMediaEntry(), false);
  UpdateChildrenIds();
  return true;
}

boost::shared_ptr<QvMediaEntry> QvTrack::Get_spImageMediaEntry() { return m_wpMediaEntry.lock(); }

void QvTrack::Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, bool) {
  const boost::shared_ptr<QvMediaEntry> spOld = m_wpMediaEntry.lock();
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  // Setting the same entry again removes nothing, and the Find_spObserver test below prevents a
  // double listing. Without an owning shared_ptr only the weak link changes.
  if (spOld && spOld != spEntry && spThis) spOld->Remove_spObserver(spThis);
  m_wpMediaEntry = spEntry;
  if (spEntry && spThis && !spEntry->Find_spObserver(spThis)) spEntry->Add_spObserver(spThis);
}

unsigned QvTrack::Get_nItems(unsigned ziRoot) { return ziRoot == 0 ? static_cast<unsigned>(m_vspRegions.size()) : 0; }

boost::shared_ptr<QvItem> QvTrack::Get_spItem(unsigned ziRoot, unsigned zi) {
  if (ziRoot != 0 || zi >= m_vspRegions.size()) return {};
  return m_vspRegions[zi];
}

QvItemVector* QvTrack::Get_pvspItems(unsigned ziRoot) { return ziRoot == 0 ? &m_vspRegions : nullptr; }

bool QvTrack::Get_bEmptyItems(unsigned ziRoot) { return ziRoot != 0 || m_vspRegions.empty(); }

void QvTrack::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spRegion : m_vspRegions) {
    if (!spRegion) continue;
    spRegion->m_id.m_eParentType = m_id.m_eType;
    spRegion->m_id.m_ziParentIndex = m_id.m_ziIndex;
    // The region gets the address of this track's own vector, so it must be renewed when the
    // region changes tracks.
    spRegion->Set_pvpParentContainer(&m_vspRegions);
    spRegion->Set_spParentItem(spThis);
  }
}

boost::shared_ptr<QvItem> QvTrack::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  for (std::size_t zi = 0; zi < m_vspRegions.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spRegion = m_vspRegions[zi];
    if (!spRegion || !(spRegion->m_id == id)) continue;
    // The position is zero-based and counts null slots: a match in the third slot appends
    // ",region=2".
    if (pwszPath) *pwszPath += L",region=" + std::to_wstring(zi);
    return spRegion;
  }
  return {};
}
