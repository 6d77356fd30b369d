// QvChange's inspector sheet: the chord or the degree of the change on page "Main", its bar,
// start and length on page "Timing"; and the edits taken back from it.
#include "music/GMUSIC_CHANGE.h"

#include <string>
#include <vector>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_UTILS.h"

namespace {
// Page indices follow the order in which AddChangePages hands the pages to the sheet, so swapping
// those two calls means swapping these two values.
constexpr int kChangePageMain = 0;
constexpr int kPageTiming = 1;
// The value of row r is entry 2r + 1.
constexpr int kEntryRow0 = 1;
constexpr int kEntryRow1 = 3;
constexpr int kEntryRow2 = 5;
constexpr unsigned char kRefreshDegree = 3;
constexpr unsigned char kRefreshAccidental = 1;

// Adds a row as two entries, the label first and the control second. That pairing is what the
// entry constants count on: row 2 puts its label at entry 4 and its value at entry 5, so a third
// entry in a row would shift the ones after it. The label asks for no refresh, the control for the
// view boxes.
void AddChangeRow(const boost::shared_ptr<QvInspectorPage>& spPage, const wchar_t* wszLabel, qvUIControl eControl, int ziRow) {
  spPage->Add_spEntry(wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3);
  spPage->Add_spEntry(L"", eControl, QV_UIREFRESH_VIEW_BOXES, ziRow, 1, 3, 3);
}
// A popup row of page "Main": its choices, then the one shown.
void FillChangePopup(QvInspectorSheet& sheet, int ziEntry, const std::vector<std::wstring>& vwszChoices, int iValue) {
  sheet.SetInspectorPageEntry_BeginPopupEntry(kChangePageMain, ziEntry);
  for (const std::wstring& wsz : vwszChoices) sheet.SetInspectorPageEntry_AddPopupEntry(kChangePageMain, ziEntry, wsz.c_str());
  sheet.SetInspectorPageEntry_i(kChangePageMain, ziEntry, iValue);
}

// Calls name with 0 up to nChoices - 1, so a choice's position in the popup is its enum value.
// ApplyInspectorPageEntry casts the chosen position straight back, which holds only while the list
// is neither sorted nor filtered.
template <class F>
std::vector<std::wstring> ChangeChoiceNames(int nChoices, F name) {
  std::vector<std::wstring> vwsz;
  for (int zi = 0; zi < nChoices; ++zi) vwsz.push_back(name(zi));
  return vwsz;
}

// Page "Main" holds the degree, its accidental and variant in a key-independent change, else the
// note and the chord; page "Timing" the bar, start and length.
void AddChangePages(QvInspectorSheet& sheet, bool bKeyIndependent) {
  // One temporary page object serves both pages: it is filled, handed to the sheet, then reset
  // before the next filling, and reset once more at the end.
  const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
  spPage->Reset();
  spPage->m_wszTitle = L"Main";
  if (bKeyIndependent) {
    AddChangeRow(spPage, L"Degree #:", QV_UICONTROL_POPUPBOX, 0);
    AddChangeRow(spPage, L"Accidental:", QV_UICONTROL_POPUPBOX, 1);
    AddChangeRow(spPage, L"Variant:", QV_UICONTROL_POPUPBOX, 2);
  } else {
    AddChangeRow(spPage, L"Note:", QV_UICONTROL_POPUPBOX, 0);
    AddChangeRow(spPage, L"Chord:", QV_UICONTROL_POPUPBOX, 1);
  }
  sheet.Add_spPage(spPage);
  spPage->Reset();
  spPage->m_wszTitle = L"Timing";
  AddChangeRow(spPage, L"Bar:", QV_UICONTROL_INPUT, 0);
  AddChangeRow(spPage, L"Start:", QV_UICONTROL_INPUT, 1);
  AddChangeRow(spPage, L"Duration:", QV_UICONTROL_INPUT, 2);
  sheet.Add_spPage(spPage);
  spPage->Reset();
  // Refreshes are addressed by page and entry index, so they are set once the pages are in the
  // sheet. The variant row gets none here.
  if (bKeyIndependent) {
    sheet.SetInspectorPageEntry_AddRefresh(kChangePageMain, kEntryRow0, kRefreshDegree);
    sheet.SetInspectorPageEntry_AddRefresh(kChangePageMain, kEntryRow1, kRefreshAccidental);
  }
}
}  // namespace

// Builds the rows only for a sheet that has no pages yet; later calls just write the current
// values into the existing entries. A null sheet counts as handled.
bool QvChange::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  const bool bKeyIndependent = m_eChangeHandling == QV_CHANGEHANDLING_KEY_INDEPENDENT;
  if (sheet.m_nPages == 0) AddChangePages(sheet, bKeyIndependent);
  sheet.m_wszTitle = bMultiple ? L"Multiple Changes" : L"Change";
  if (bKeyIndependent) {
    std::vector<std::wstring> vwszDegrees;
    unsigned ziDegree = 0;
    Get_wszContextEntries(vwszDegrees, ziDegree);
    // The selection shown is m_eDegree itself; the position that Get_wszContextEntries reports in
    // ziDegree is not used.
    FillChangePopup(sheet, kEntryRow0, vwszDegrees, static_cast<int>(m_eDegree));
    FillChangePopup(sheet, kEntryRow1, ChangeChoiceNames(QV_ACCIDENTAL_COUNT, [](int zi) {
                      return QvMusicUtils::Get_wszAccidental(static_cast<qvAccidental>(zi), false);
                    }),
                    static_cast<int>(m_eAccidental));
    std::vector<std::wstring> vwszVariants;
    Get_vszVariants(vwszVariants);
    FillChangePopup(sheet, kEntryRow2, vwszVariants, static_cast<int>(m_ziVariant));
  } else {
    // The popup offers twelve pitch classes, so the note is reduced to 0-11: 61 gives 1. The
    // second modulo covers negative notes, since C++ keeps the sign: -1 % 12 is -1, plus 12 is 11.
    FillChangePopup(sheet, kEntryRow0, ChangeChoiceNames(12, [](int zi) {
                      return QvMusicUtils::Get_wszNote(static_cast<qvNote>(zi), false, true);
                    }),
                    ((m_eNote % 12) + 12) % 12);
    FillChangePopup(sheet, kEntryRow1, ChangeChoiceNames(QV_CHORD_COUNT, [](int zi) {
                      return QvMusicUtils::Get_wszChord(static_cast<qvChord>(zi), false);
                    }),
                    static_cast<int>(m_eChord));
  }
  // Bars count from zero in the code and from one on the sheet: index 4 shows as 5.
  sheet.SetInspectorPageEntry_i(kPageTiming, kEntryRow0, Get_ziBarNumber() + 1);
  sheet.SetInspectorPageEntry_f(kPageTiming, kEntryRow1, m_fBeat[QV_ITEMBEAT_TIME]);
  sheet.SetInspectorPageEntry_f(kPageTiming, kEntryRow2, m_fBeat[QV_ITEMBEAT_DURATION]);
  for (int zi : {kEntryRow0, kEntryRow1, kEntryRow2}) sheet.SetInspectorPageEntry_b(kPageTiming, zi, true);
  return true;
}

// Takes back edits of page "Main" only; an entry of page "Timing" changes nothing. The result is
// true in every case, so it does not tell the caller whether a value was accepted.
bool QvChange::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                       bool /*bFromPanel*/) {
  if (!spEntry) return true;
  bool bEdited = false;
  if (ziPage == kChangePageMain) {
    const int i = spEntry->m_i;
    const int ziEntry = spEntry->m_ziEntry;
    // The same entry number means different things by handling: entry 1 is the note of a direct
    // change but the degree otherwise, and entry 3 the chord or the accidental.
    if (m_eChangeHandling == QV_CHANGEHANDLING_DIRECT) {
      if (ziEntry == kEntryRow0 && i >= 0 && i < 12) {
        Set_eNote(static_cast<qvNote>(i));
        bEdited = true;
      } else if (ziEntry == kEntryRow1 && i >= 0 && i < QV_CHORD_COUNT) {
        Set_eChord(static_cast<qvChord>(i));
        bEdited = true;
      }
    } else {
      if (ziEntry == kEntryRow0 && i >= 0 && i < QV_DEGREE_COUNT) {
        Set_eDegree(static_cast<qvDegree>(i));
        bEdited = true;
      } else if (ziEntry == kEntryRow1 && i >= 0 && i < QV_ACCIDENTAL_COUNT) {
        Set_eAccidental(static_cast<qvAccidental>(i));
        bEdited = true;
      } else if (ziEntry == kEntryRow2 && i >= 0) {
        Set_ziVariant(static_cast<unsigned>(i));
        bEdited = true;
      }
    }
  }
  // The setters above change the change's own values; the handling is then applied to its items
  // before the siblings are updated. A value refused by the range checks skips both steps.
  if (bEdited) {
    Apply_eChangeHandling();
    UpdateSynchedSiblings();
  }
  // Refilling comes last so that the sheet shows the state after the edit, such as the variants of
  // a newly chosen degree. It also runs when nothing was accepted, which puts the stored value
  // back on display.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
