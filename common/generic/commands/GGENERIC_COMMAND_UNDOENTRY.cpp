// The undo entry, its placing procedures and the edit commands' closing steps.
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"

#include "generic/items/GGENERIC_BARENTRY.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "music/GMUSIC_NOTATION.h"

QvUndoEntry::QvUndoEntry(boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvItem> spReplacement,
                         QvItemVector* pvspContainer, unsigned ziIndex, const QvItemVector* pvspObservers)
    : m_spItem(std::move(spItem)),
      m_spReplacement(std::move(spReplacement)),
      m_pvspContainer(pvspContainer),
      m_ziIndex(ziIndex) {
  if (pvspObservers) m_vspObservers = *pvspObservers;
}

QvUndoEntry::~QvUndoEntry() = default;

bool QvUndoPlace::Restore(const boost::shared_ptr<QvItem>& spItem, QvItemVector* pvspContainer, unsigned ziIndex) {
  if (!pvspContainer) return false;
  if (ziIndex >= pvspContainer->size()) {
    pvspContainer->push_back(spItem);
    return true;
  }
  if (ziIndex > 0) return QvItem::Insert(pvspContainer, (*pvspContainer)[ziIndex - 1], spItem, true);
  return QvItem::Insert(pvspContainer, (*pvspContainer)[0], spItem, false);
}

bool QvUndoPlace::Restore(const QvUndoEntry& entry) {
  return Restore(entry.m_spItem, entry.m_pvspContainer, entry.m_ziIndex);
}

void QvUndoPlace::TakeOut(const QvUndoEntry& entry) { QvItem::Remove_spItem(entry.m_spItem, entry.m_pvspContainer); }

void QvUndoPlace::Swap(const QvUndoEntry& entry, const boost::shared_ptr<QvItem>& spInSlot) {
  if (entry.m_pvspContainer && entry.m_ziIndex < entry.m_pvspContainer->size())
    (*entry.m_pvspContainer)[entry.m_ziIndex] = spInSlot;
}

void QvEditFrame::Refresh(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

void QvEditFrame::RefreshConnectorsOnTimeline() {
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() == QV_FLOATINGBOX_TIMELINE)
    Refresh(QV_UIUPDATE_CONNECTOR_CACHE);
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
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(QvLibrary::Get_spTargetSlide(), QvLibrary::Get_spTargetNotation());
}

bool QvEditFrame::Get_bShiftHeld() { return QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown(); }
