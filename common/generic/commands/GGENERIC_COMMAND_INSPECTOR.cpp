// The inspector command and its kept copies.
#include "generic/commands/GGENERIC_COMMAND_INSPECTOR.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"

namespace {
boost::shared_ptr<QvInspectorEntry> s_spBefore, s_spAfter;
boost::shared_ptr<QvValueRecord> s_spRecord;

// The item an inspector edit goes to: the selected one, else the library.
boost::shared_ptr<QvItem> Get_spInspected() {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  return spItem ? spItem : boost::static_pointer_cast<QvItem>(QvLibrary::Get_spLibrary());
}

// What an edit of the item's entry may set beside it, as it is before the edit: the layout of the
// slide shown; the programs' settings and the pattern pairs a slide's music preset sets; a bar's
// chord and the chords of its slots, which its degree, accidental or variant set.
boost::shared_ptr<QvValueRecord> New_spRecord(const boost::shared_ptr<QvItem>& spItem, int ziEntry) {
  const boost::shared_ptr<QvValueRecord> spRecord = boost::make_shared<QvValueRecord>();
  if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem))
    if (QvSlide::Get_bMaySetPreset(ziEntry)) spRecord->Add_PresetSettings(spSlide);
  if (const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spItem)) {
    spRecord->Add<QvChange::qvChordValues>([spChange] { return spChange->Get_ChordValues(); },
                                           [spChange](const QvChange::qvChordValues& v) { spChange->Put_ChordValues(v); });
    QvItemVector vspChords;
    for (const boost::shared_ptr<QvItem>& spSlot : *spChange->Get_pvspItems(0))
      if (spSlot && spSlot->Get_eItemType() == QV_ITEMTYPE_CHORD) vspChords.push_back(spSlot);
    spRecord->Add_Items(vspChords);
  }
  spRecord->Add_Layout(QvLibrary::Get_spTargetSlide());
  return spRecord;
}

boost::shared_ptr<QvInspectorEntry> Copy(const boost::shared_ptr<QvInspectorEntry>& spEntry) {
  return spEntry ? boost::make_shared<QvInspectorEntry>(*spEntry) : boost::shared_ptr<QvInspectorEntry>();
}
}  // namespace

void QvStlCommandInspector::Copy_spInspEntry_BEFORE(const boost::shared_ptr<QvInspectorEntry>& spEntry) {
  if (!spEntry) return;
  s_spBefore = Copy(spEntry);
  s_spRecord = New_spRecord(Get_spInspected(), spEntry->m_ziEntry);
}

void QvStlCommandInspector::Copy_spInspEntry_AFTER(const boost::shared_ptr<QvInspectorEntry>& spEntry) {
  if (spEntry) s_spAfter = Copy(spEntry);
}

void QvStlCommandInspector::Reset_spInspEntry_BEFORE_and_AFTER() {
  s_spBefore.reset();
  s_spAfter.reset();
  s_spRecord.reset();
}

boost::shared_ptr<QvInspectorEntry> QvStlCommandInspector::Get_spInspEntry_BEFORE() { return s_spBefore; }

boost::shared_ptr<QvInspectorEntry> QvStlCommandInspector::Get_spInspEntry_AFTER() { return s_spAfter; }

int QvStlCommandInspector::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszIndex;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszIndex) || wszVerb != L"zientry") return QV_CMDRESULT_WRONGPARAMS;
  int ziEntry = 0;
  if (!Get_Params1i(wszIndex.c_str(), &ziEntry)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvItem> spItem = Get_spInspected();
  if (!s_spBefore || !s_spAfter || !s_spRecord || !spItem) return QV_CMDRESULT_NONAPPLICABLE;
  m_spItem = spItem;
  m_wpSlide = QvLibrary::Get_spTargetSlide();
  m_ziPage = QvInspectorPage::m_itab;
  m_spBefore = s_spBefore;
  m_spAfter = s_spAfter;
  m_spRecord = s_spRecord;
  Reset_spInspEntry_BEFORE_and_AFTER();
  // The slide is saved at the length the edit gave it (a meter's bars, a tempo's seconds), not at
  // the one before until some later edit lays it out.
  QvEditFrame::LayOutSlide(m_wpSlide.lock());
  m_spRecord->Take_After();
  return QV_CMDRESULT_OK;
}

namespace {

// The kept entry as the item's page offers its choice now: a popup's choice is given back by the
// text it showed, never by its place in the list. A list made around the value it holds (the
// tempo's nine neighbours) moved with the value, and its old place named another tempo.
boost::shared_ptr<QvInspectorEntry> Get_spAsOfferedNow(QvItem& item, int ziPage, const boost::shared_ptr<QvInspectorEntry>& spKept) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = Copy(spKept);
  const std::vector<std::wstring>& vwszKept = spKept->m_vwszPopupEntries;
  if (spKept->m_i < 0 || static_cast<std::size_t>(spKept->m_i) >= vwszKept.size()) return spEntry;
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  item.UpdateInspectorSheet(spSheet, false);
  const boost::shared_ptr<QvInspectorEntry> spNow = spSheet->GetInspectorPageEntry(ziPage, spKept->m_ziEntry);
  if (!spNow || spNow->m_vwszPopupEntries == vwszKept) return spEntry;
  const std::wstring& wszChoice = vwszKept[static_cast<std::size_t>(spKept->m_i)];
  const auto it = std::find(spNow->m_vwszPopupEntries.begin(), spNow->m_vwszPopupEntries.end(), wszChoice);
  if (it == spNow->m_vwszPopupEntries.end()) return spEntry;
  spEntry->m_i = static_cast<int>(it - spNow->m_vwszPopupEntries.begin());
  spEntry->m_vwszPopupEntries = spNow->m_vwszPopupEntries;
  return spEntry;
}

}  // namespace

bool QvStlCommandInspector::Apply(const boost::shared_ptr<QvInspectorEntry>& spEntry, QvValueRecord::qvSide eSide) {
  if (!m_spItem || !spEntry || !m_spRecord) return false;
  // The item takes a copy: a later edit of the one it was given must not change what is kept here.
  m_spItem->ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>(), m_ziPage, Get_spAsOfferedNow(*m_spItem, m_ziPage, spEntry),
                                    QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  // The song is laid out in the meter given back, then what the record holds of the slide's length
  // is put back as it was stored, not worked out again from the song.
  QvEditFrame::LayOutSlide(m_wpSlide.lock());
  m_spRecord->Put(eSide);
  const boost::shared_ptr<QvLibraryHost> spBoxes = QvLibraryHost::Get_spLibraryHost();
  for (const qvUIUpdate eCode :
       {QV_UIUPDATE_INSPECTOR, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_SWITCH_SPACE, QV_UIUPDATE_REDRAW})
    spBoxes->UpdateFloatingBoxes(eCode, 0);
  return true;
}

bool QvStlCommandInspector::Undo() { return Apply(m_spBefore, QvValueRecord::kBefore); }

bool QvStlCommandInspector::Redo() { return Apply(m_spAfter, QvValueRecord::kAfter); }
