// QvNoteGroup's inspector page "Main": kind, stem direction, tuplet, the notes and, for a beam,
// its note value; and the edits taken back from it.
#include "music/GMUSIC_NOTEGROUP.h"

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Shows a note group on one inspector page and writes the user's choices back into it.
// UpdateInspectorSheet lays the page out once and refills its values on later calls;
// ApplyInspectorPageEntry takes one changed entry and can refill the page afterwards. Both sides
// meet in the entry numbers below, which are positions in kNoteGroupMainRows, and in the popup
// index, which is the enum value itself.
constexpr int kNoteGroupPageMain = 0;
constexpr int kNoteGroupEntryKind = 1;
constexpr int kEntryStem = 3;
constexpr int kEntryTuplet = 5;
constexpr int kEntryNotes = 7;
constexpr int kEntryDuration = 9;
// The tuplet popup offers the first four choices: none, 3, 5 and 6.
constexpr int kTupletChoices = 4;

// Labels sit at even positions and their controls at the odd ones after them, so a row put in the
// middle shifts the entry constants. The duration pair has to stay last, because groups other than
// beams take just the first 8 rows.
const qvInspectorRow kNoteGroupMainRows[] = {
    {L"Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Stem Dir.:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
    {L"N-Tuplets:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
    {L"Notes:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
    {L"Duration:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3},
};

// Adds the names in enum order from 0, so the selected index can be cast straight back to the enum
// when an edit returns.
void FillPopup(QvInspectorSheet& sheet, int ziEntry, int nChoices, std::wstring (*pfnName)(int), int iValue) {
  sheet.SetInspectorPageEntry_BeginPopupEntry(kNoteGroupPageMain, ziEntry);
  for (int zi = 0; zi < nChoices; ++zi) sheet.SetInspectorPageEntry_AddPopupEntry(kNoteGroupPageMain, ziEntry, pfnName(zi).c_str());
  sheet.SetInspectorPageEntry_i(kNoteGroupPageMain, ziEntry, iValue);
}

}  // namespace

bool QvNoteGroup::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  const bool bBeam = m_eNoteGroup == QV_NOTEGROUP_BEAM;
  // Rows are added to a sheet without pages alone; a sheet that has them keeps its layout and gets
  // new values.
  if (spSheet->m_nPages == 0) spSheet->Add_spPage_FromRows(L"Main", kNoteGroupMainRows, bBeam ? 10 : 8);
  spSheet->m_wszTitle = bMultiple ? L"Multiple NoteGroups" : L"NoteGroup";
  FillPopup(*spSheet, kNoteGroupEntryKind, QV_NOTEGROUP_COUNT,
            [](int zi) { return QvMusicUtils::Get_wszNoteGroup(static_cast<qvNoteGroup>(zi)); }, m_eNoteGroup);
  FillPopup(*spSheet, kEntryStem, QV_STEMDIRECTION_COUNT,
            [](int zi) { return QvMusicUtils::Get_wszStemDirection(static_cast<qvStemDirection>(zi)); },
            m_eStemDirection);
  FillPopup(*spSheet, kEntryTuplet, kTupletChoices,
            [](int zi) { return QvMusicUtils::Get_wszTuplet(static_cast<qvTuplet>(zi)); }, m_eTuplet);
  spSheet->SetInspectorPageEntry_wsz(kNoteGroupPageMain, kEntryNotes, Get_wszNotes(true).c_str());
  spSheet->SetInspectorPageEntry_b(kNoteGroupPageMain, kEntryNotes, true);
  // The value shown is the first note's duration, and an edit of it goes to that same note.
  if (bBeam)
    FillPopup(*spSheet, kEntryDuration, QV_NOTEDURATION_COUNT,
              [](int zi) { return QvMusicUtils::Get_wszNoteDuration(static_cast<qvNoteDuration>(zi), false); },
              Get_eNoteDuration());
  return true;
}

// A kind chosen here re-files the group in its notes' slots, so slot k keeps a group of kind k.
bool QvNoteGroup::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                          boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                          bool /*bFromPanel*/) {
  if (!spEntry) return true;
  if (ziPage == kNoteGroupPageMain) {
    const int i = spEntry->m_i;
    // Each choice is checked against its enum's range before the cast, so an index such as -1
    // changes nothing.
    switch (spEntry->m_ziEntry) {
      case kNoteGroupEntryKind:
        if (i >= 0 && i < QV_NOTEGROUP_COUNT) Set_eNoteGroup(static_cast<qvNoteGroup>(i));
        break;
      case kEntryStem:
        if (i >= 0 && i < QV_STEMDIRECTION_COUNT) Set_eStemDirection(static_cast<qvStemDirection>(i));
        break;
      case kEntryTuplet:
        if (i >= 0 && i < QV_TUPLET_COUNT) Set_eTuplet(static_cast<qvTuplet>(i));
        break;
      case kEntryDuration:
        if (i >= 0 && i < QV_NOTEDURATION_COUNT) Set_eNoteDuration(static_cast<qvNoteDuration>(i));
        break;
      // The labels and the notes text have no case, so an edit of them is ignored.
      default:
        break;
    }
  }
  // Refilling after the edit shows what the group really took, including a value that was refused.
  // It uses the title for a single group.
  if (bRefill && spSheet && spSheet->m_nPages > 0) UpdateInspectorSheet(spSheet, false);
  return true;
}
