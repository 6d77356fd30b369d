// The library's current targets (resolved from the ids in the target table) and its selection
// queries, which forward to the library host.
#include <iostream>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/GGENERIC_FSPATH.h"
#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_PROJECT.h"
#include "generic/GGENERIC_SLIDE.h"
#include "generic/GGENERIC_TRACK.h"
#include "geometry/GGEO_KEYFRAME.h"

namespace {

// Returns a reference into the static target table, so callers can clear or rewrite a slot in
// place. The slot must be a valid index of that table.
QvId& Slot(qvTargetID eSlot) { return QvItem::m_systemInfo.m_idTargets[eSlot]; }

}  // namespace

// ---- Targets ------------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvLibrary::Get_spTargetItem(qvItemType eType, bool bTop) {
  // The target table is read only on the document thread; a call from another thread gets an empty
  // pointer before any slot is touched.
  if (!Get_bDocumentThread()) return {};
  qvTargetID eSlot = QV_TARGETID_TOP_GEOMETRY;
  // The top geometry has a slot of its own, already set above, so the mapping is skipped for it.
  // bTop has no effect for other types, and a type without a target slot gives an empty result.
  if (!(eType == QV_ITEMTYPE_GEOMETRY && bTop) && !QvRootUtils::ItemType_To_TargetID(eType, &eSlot)) return {};
  const QvId id = Slot(eSlot);
  if (id.m_eType == QV_ITEMTYPE_NONE) return {};
  const boost::shared_ptr<QvItem> spItem = Get_spIdOwner(id);
  // The id no longer has an owner, so the slot is cleared. The next lookup then stops at the
  // QV_ITEMTYPE_NONE test instead of searching again.
  if (!spItem) Slot(eSlot) = QvId();
  return spItem;
}

boost::shared_ptr<QvProject> QvLibrary::Get_spTargetProject() { return Get_spTargetAs<QvProject>(QV_ITEMTYPE_PROJECT); }

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spTargetMediaEntry() {
  return Get_spTargetAs<QvMediaEntry>(QV_ITEMTYPE_MEDIA_ENTRY);
}

boost::shared_ptr<QvSlide> QvLibrary::Get_spTargetSlide() { return Get_spTargetAs<QvSlide>(QV_ITEMTYPE_SLIDE); }

boost::shared_ptr<QvTrack> QvLibrary::Get_spTargetTrack() { return Get_spTargetAs<QvTrack>(QV_ITEMTYPE_TRACK); }

boost::shared_ptr<QvGeoKeyframe> QvLibrary::Get_spTargetKeyframe() {
  return Get_spTargetAs<QvGeoKeyframe>(QV_ITEMTYPE_KEYFRAME);
}

boost::shared_ptr<QvMediaEntry> QvLibrary::Get_spTargetSlideMediaEntry() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  return spSlide ? spSlide->Get_spAssociatedMediaEntry() : nullptr;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spTargetProject_FrontItem() {
  const boost::shared_ptr<QvProject> spProject = Get_spTargetProject();
  // The front item is the one held by media entry 0; a missing project, entry or item gives an
  // empty pointer.
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject ? spProject->Get_spMediaEntry(0) : nullptr;
  return spEntry ? spEntry->Get_spItem() : nullptr;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spTabFlipableItem() {
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() != 2) return {};
  // A section that is already the target wins. Otherwise the target slide's first section is
  // returned and also made the target, so this getter can change state.
  if (const boost::shared_ptr<QvItem> spSection = Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_SECTION, false))
    return spSection;
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  const boost::shared_ptr<QvItem> spFirst = spSlide ? spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0) : nullptr;
  if (spFirst) spFirst->Set_bTarget(true);
  return spFirst;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spTargetEditableItem() {
  if (!Get_bDocumentThread()) return {};
  const QvId id = Slot(QV_TARGETID_EDITABLE_ITEM);
  // With no id stored the target slide stands in for the editable item, and the slot is left as it
  // is.
  if (id.m_eType == QV_ITEMTYPE_NONE) return Get_spTargetSlide();
  if (const boost::shared_ptr<QvItem> spItem = Get_spIdOwner(id)) return spItem;
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  // Reached when the stored id has lost its owner. The slot is repointed to the target slide, or
  // emptied when there is none, so the stale id is not looked up again.
  Slot(QV_TARGETID_EDITABLE_ITEM) = spSlide ? spSlide->m_id : QvId();
  return spSlide;
}

qvItemType QvLibrary::Get_eTargetEditableItemType() {
  const boost::shared_ptr<QvItem> spItem = Get_spTargetEditableItem();
  return spItem ? spItem->Get_eItemType() : QV_ITEMTYPE_NONE;
}

std::wstring QvLibrary::Get_wszTargetEditableItemTitle() {
  const boost::shared_ptr<QvItem> spItem = Get_spLibrary()->Get_spTargetEditableItem();
  if (!spItem) return L"...";
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_AUDIO:
    case QV_ITEMTYPE_MIDI:
      // Audio and MIDI titles keep the file extension while slides drop it: "take.wav" stays
      // "take.wav", but a slide file "verse.ext" is titled "verse".
      return QvStdPath(spItem->Get_wfsPath()).filename().wstring();
    case QV_ITEMTYPE_SLIDE:
      return QvStdPath(spItem->Get_wfsPath()).stem().wstring();
    default:
      return spItem->Get_wszName();
  }
}

void QvLibrary::PrintOut_eTargetEditableItemType() {
  const boost::shared_ptr<QvItem> spItem = Get_spLibrary()->Get_spTargetEditableItem();
  const std::wstring wszLine =
      L"Target Editable \t= " +
      (spItem ? QvItem::Get_wszItemType(spItem->Get_eItemType()) + L" | " + spItem->Get_wszName() : L"Nil");
  // The line is built as wide text and converted first, because std::cout is a narrow stream.
  std::cout << QvStringConvert::wconvert(wszLine) << std::endl;
}

// ---- Selection ----------------------------------------------------------------------------------

QvItemVector* QvLibrary::Get_pvpSelectedItems() { return QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems(); }

unsigned QvLibrary::Get_nSelectedItems() { return static_cast<unsigned>(Get_pvpSelectedItems()->size()); }

boost::shared_ptr<QvItem> QvLibrary::Get_spSelectedItem(unsigned zi) {
  const QvItemVector* pvspSelected = Get_pvpSelectedItems();
  // An index past the end gives an empty pointer, so callers may ask for entry 0 without checking
  // the count.
  return zi < pvspSelected->size() ? (*pvspSelected)[zi] : nullptr;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spSelectedItem() {
  const boost::shared_ptr<QvItem> spItem = Get_spSelectedItem(0);
  // Falls back to the library itself when nothing is selected, or when the first entry is empty.
  // Get_eSelectedItemType relies on this and dereferences the result without a test.
  return spItem ? spItem : boost::shared_ptr<QvItem>(Get_spLibrary());
}

qvItemType QvLibrary::Get_eSelectedItemType() { return Get_spSelectedItem()->Get_eItemType(); }

void QvLibrary::UnselectAll(bool bRefreshView, bool bRefreshSelection) {
  QvLibraryHost::Get_spLibraryHost()->UnselectAll(bRefreshView, bRefreshSelection);
}

bool QvLibrary::SelectAfterCreation(boost::shared_ptr<QvItem> spItem, bool bUnselectOthers, bool bMoveNeedle) {
  if (!spItem) return false;
  QvLibraryHost::Get_spLibraryHost()->SelectAfterCreation(spItem, bUnselectOthers, bMoveNeedle);
  return true;
}

void QvLibrary::Select_And_Instrument(boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvSlide>) {
  if (!spItem) return;
  // While the host reports its key as held, the other items stay selected and this one is added;
  // otherwise it replaces the selection.
  SelectAfterCreation(spItem, !QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown(), false);
}

bool QvLibrary::OnSwitchTargetSlide(boost::shared_ptr<QvSlide> spSlide) {
  if (!spSlide) return false;
  spSlide->Set_bTarget(true);
  SelectAfterCreation(spSlide, !QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown(), false);
  return true;
}
