// The inspector pages of a lyric row and its parts (the vox line, its lyric line, the line's
// syllables and rhyme data): each shows its values on page "Main" and takes the edits back.
#include <string>
#include <vector>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_STEP_ITEM_PAGES.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {
constexpr int kPageMain = 0;
constexpr unsigned char kRefreshSyllables = 1;

// A label on the left third and its control over the other two, for each row in turn.
std::vector<qvInspectorRow> LabelledRows(const std::vector<std::pair<const wchar_t*, qvUIControl>>& vRows) {
  // Two entries go in per row, label first, so the control of row r (counted from 0) sits at index
  // 2r + 1. Row 2 gives label 4 and control 5. The odd entry constants below depend on this, and
  // on the row order given to Add_MainPage.
  std::vector<qvInspectorRow> v;
  int ziRow = 0;
  for (const auto& row : vRows) {
    v.push_back({row.first, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3});
    v.push_back({L"", row.second, QV_UIREFRESH_VIEW_BOXES, ziRow, 1, 3, 3});
    ++ziRow;
  }
  return v;
}

bool Add_MainPage(QvInspectorSheet& sheet, const std::vector<std::pair<const wchar_t*, qvUIControl>>& vRows) {
  const std::vector<qvInspectorRow> v = LabelledRows(vRows);
  return sheet.Add_spPage_FromRows(L"Main", v.data(), static_cast<int>(v.size()));
}

// The popup items are listed in enum order, so an item's index is the qvRhyme value itself.
// Apply_Rhyme casts the chosen index straight back and needs that order.
void FillRhymePopup(QvInspectorSheet& sheet, int ziEntry, qvRhyme eRhyme) {
  std::vector<std::wstring> vwsz;
  for (int zi = 0; zi < QV_RHYME_COUNT; ++zi) vwsz.push_back(QvMusicUtils::Get_wszRhyme(static_cast<qvRhyme>(zi), false));
  QvStepItem::FillPopup(sheet, kPageMain, ziEntry, vwsz, static_cast<int>(eRhyme));
}

// Yes has index 1, which lets the edit handlers read the choice as m_i != 0.
void FillNoYesPopup(QvInspectorSheet& sheet, int ziEntry, bool bYes) {
  QvStepItem::FillPopup(sheet, kPageMain, ziEntry, {L"No", L"Yes"}, bYes ? 1 : 0);
}

// A rhyme kind chosen in a popup; anything outside the four kinds is refused.
bool Apply_Rhyme(QvRhymes& rhymes, int iValue) {
  // Choosing the kind already set also returns false, so a caller that marks its item modified on
  // true does so for real changes alone.
  if (iValue < 0 || iValue >= QV_RHYME_COUNT || iValue == static_cast<int>(rhymes.Get_eRhyme())) return false;
  rhymes.Set_eRhyme(static_cast<qvRhyme>(iValue));
  return true;
}

// A new text of the line asks its syllables for a recount.
void Apply_LyricText(QvTextLine& line, const std::wstring& wszText) {
  // The text is stored before the pending test, so it lands even when an earlier recount is still
  // waiting. The line must own a syllables object, as the pointer is followed unchecked.
  line.Set_wszText(wszText.c_str());
  QvSyllables& syllables = *line.Get_spSyllables();
  if (syllables.Get_bRecountPending()) return;
  syllables.Set_bRecountPending();
  syllables.Set_bModified(true);
  line.Set_bModified(true);
}
}  // namespace

// ---- Lyric line ----

namespace {
// Indices of the four controls in the row order of the sheet built below: rows 0 to 3 give 1, 3, 5
// and 7. Inserting a row shifts the constants after it.
constexpr int kLineText = 1;
constexpr int kLineSyllables = 3;
constexpr int kLineAutoCount = 5;
constexpr int kLineRhyme = 7;
}  // namespace

bool QvTextLine::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  // Pages are built once, on an empty sheet. Later calls, such as the refill after an edit, just
  // write values and would otherwise append a second "Main" page.
  if (sheet.m_nPages == 0) {
    Add_MainPage(sheet, {{L"Text:", QV_UICONTROL_INPUT},
                         {L"Syllables:", QV_UICONTROL_INPUT},
                         {L"Auto Count:", QV_UICONTROL_POPUPBOX},
                         {L"Rhyme:", QV_UICONTROL_POPUPBOX}});
    // A changed Auto Count shows in the count's entry at once.
    sheet.SetInspectorPageEntry_AddRefresh(kPageMain, kLineAutoCount, kRefreshSyllables);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Lyric Lines" : L"Lyric Line";
  sheet.SetInspectorPageEntry_wsz(kPageMain, kLineText, m_wszText.c_str());
  // The count's entry carries two values: the number in its integer and the auto-count state in
  // its flag.
  sheet.SetInspectorPageEntry_i(kPageMain, kLineSyllables, static_cast<int>(m_spSyllables->Get_nSyllables()));
  sheet.SetInspectorPageEntry_b(kPageMain, kLineSyllables, m_spSyllables->Get_bAutoCount());
  FillNoYesPopup(sheet, kLineAutoCount, m_spSyllables->Get_bAutoCount());
  FillRhymePopup(sheet, kLineRhyme, m_spRhymes->Get_eRhyme());
  return true;
}

bool QvTextLine::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                         boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (!spEntry) return true;
  if (ziPage == kPageMain) {
    switch (spEntry->m_ziEntry) {
      case kLineText: Apply_LyricText(*this, spEntry->m_wsz); break;
      case kLineSyllables:
        // A negative entry is dropped before the cast, since -1 would turn into the largest
        // unsigned value.
        if (spEntry->m_i >= 0) Set_nSyllables(static_cast<unsigned>(spEntry->m_i));
        break;
      case kLineAutoCount:
        // The comparison keeps a repeated choice from marking the line modified.
        if ((spEntry->m_i != 0) != m_spSyllables->Get_bAutoCount()) {
          m_spSyllables->Set_bAutoCount(spEntry->m_i != 0);
          Set_bModified(true);
        }
        break;
      case kLineRhyme:
        // The kind is stored in the rhyme object, while the line that owns it is marked modified
        // here.
        if (Apply_Rhyme(*m_spRhymes, spEntry->m_i)) Set_bModified(true);
        break;
      default: break;
    }
  }
  // The refill reads the stored values back, so a refused entry, such as a syllable count of -2,
  // is replaced on the sheet by the value still in force.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Syllables ----

namespace {
constexpr int kSyllablesCount = 1;
constexpr int kSyllablesAutoCount = 3;
}  // namespace

// Same scheme as the lyric line's sheet: pages are added when there are none, then the values are
// written on each call. Here the object shows its own count and flag directly.
bool QvSyllables::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) {
    Add_MainPage(sheet, {{L"Syllables:", QV_UICONTROL_INPUT}, {L"Auto-Count:", QV_UICONTROL_POPUPBOX}});
    sheet.SetInspectorPageEntry_AddRefresh(kPageMain, kSyllablesAutoCount, kRefreshSyllables);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Syllables" : L"Syllables";
  sheet.SetInspectorPageEntry_i(kPageMain, kSyllablesCount, static_cast<int>(Get_nSyllables()));
  sheet.SetInspectorPageEntry_b(kPageMain, kSyllablesCount, m_bAutoCount);
  FillNoYesPopup(sheet, kSyllablesAutoCount, m_bAutoCount);
  return true;
}

bool QvSyllables::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                          boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (!spEntry) return true;
  if (ziPage == kPageMain) {
    if (spEntry->m_ziEntry == kSyllablesAutoCount) Set_bAutoCount(spEntry->m_i != 0);
    // The entry index matches at most one of the two tests, so one edit changes either the flag or
    // the count. A negative count is ignored, as in the lyric line.
    if (spEntry->m_ziEntry == kSyllablesCount && spEntry->m_i >= 0) Set_nSyllables(static_cast<unsigned>(spEntry->m_i));
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Rhyme data ----

namespace {
constexpr int kRhymesKind = 1;
constexpr int kRhymesInternal = 3;
}  // namespace

bool QvRhymes::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) Add_MainPage(sheet, {{L"Rhyme:", QV_UICONTROL_POPUPBOX}, {L"Internal:", QV_UICONTROL_POPUPBOX}});
  sheet.m_wszTitle = bMultiple ? L"Multiple Rhymes" : L"Rhymes";
  FillRhymePopup(sheet, kRhymesKind, m_eRhyme);
  FillNoYesPopup(sheet, kRhymesInternal, m_bInternal);
  return true;
}

bool QvRhymes::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (!spEntry) return true;
  if (ziPage == kPageMain) {
    // Apply_Rhyme does the range check, so an index outside the popup is never cast to a rhyme
    // kind.
    if (spEntry->m_ziEntry == kRhymesKind) Apply_Rhyme(*this, spEntry->m_i);
    if (spEntry->m_ziEntry == kRhymesInternal) Set_bInternal(spEntry->m_i != 0);
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Vox line ----

namespace {
// Six rows, so the controls run from 1 to 2 * 5 + 1 = 11.
constexpr int kVoxLyric = 1;
constexpr int kVoxSyllables = 3;
constexpr int kVoxRhyme = 5;
constexpr int kVoxMelody = 7;
constexpr int kVoxLeadMelody = 9;
constexpr int kVoxBassLine = 11;
}  // namespace

// The lyric, syllable count and rhyme are read through the lyric line, which may be absent; the
// three melody entries come from the vox line itself.
bool QvVoxLine::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0)
    Add_MainPage(sheet, {{L"Lyric:", QV_UICONTROL_INPUT},
                         {L"Syllables:", QV_UICONTROL_INPUT},
                         {L"Rhyme:", QV_UICONTROL_POPUPBOX},
                         {L"Vox Mel.:", QV_UICONTROL_INPUT},
                         {L"Lead Mel:", QV_UICONTROL_INPUT},
                         {L"Bassline:", QV_UICONTROL_INPUT}});
  sheet.m_wszTitle = bMultiple ? L"Multiple VoxLines" : L"VoxLine";
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  if (spLine) {
    sheet.SetInspectorPageEntry_wsz(kPageMain, kVoxLyric, spLine->Get_wszText().c_str());
    const unsigned nSyllables = spLine->Get_spSyllables()->Get_nSyllables();
    // The count is written as text, unlike in the lyric line's own sheet, because this same entry
    // has to show the word "Unavailable" when there is no line.
    sheet.SetInspectorPageEntry_wsz(kPageMain, kVoxSyllables, std::to_wstring(nSyllables).c_str());
  } else {
    sheet.SetInspectorPageEntry_wsz(kPageMain, kVoxLyric, L"Unavailable");
    sheet.SetInspectorPageEntry_wsz(kPageMain, kVoxSyllables, L"Unavailable");
  }
  // Without a lyric line the popup shows None, which an edit cannot store anywhere.
  FillRhymePopup(sheet, kVoxRhyme, spLine ? spLine->Get_spRhymes()->Get_eRhyme() : QV_RHYME_NONE);
  // Both states are written on each fill, so a sheet that was disabled for want of a lyric line is
  // enabled again once there is one.
  sheet.SetInspectorPageEntry_enabled(kPageMain, kVoxRhyme, static_cast<bool>(spLine));
  sheet.SetInspectorPageEntry_enabled(kPageMain, kVoxLyric, static_cast<bool>(spLine));
  // The three melody entries are display values. ApplyInspectorPageEntry has no case for them, so
  // text typed there is replaced at the next refill.
  sheet.SetInspectorPageEntry_wsz(kPageMain, kVoxMelody, Get_wszGeneratorSum(QV_SECTIONTRACK_VOX_MELODY).c_str());
  sheet.SetInspectorPageEntry_wsz(kPageMain, kVoxLeadMelody, Get_wszGeneratorSum(QV_SECTIONTRACK_LEAD_MELODY).c_str());
  sheet.SetInspectorPageEntry_wsz(kPageMain, kVoxBassLine, Get_wszGeneratorSum(QV_SECTIONTRACK_BASS_LINE).c_str());
  return true;
}

bool QvVoxLine::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (!spEntry) return true;
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  // Lyric and rhyme are the entries taken back, and both belong to the lyric line; without one the
  // edit is dropped. The syllable entry is shown but not stored from here.
  if (ziPage == kPageMain && spLine) {
    if (spEntry->m_ziEntry == kVoxLyric) Apply_LyricText(*spLine, spEntry->m_wsz);
    // The lyric line is marked modified, not the vox line, because the rhyme is stored under the
    // lyric line.
    if (spEntry->m_ziEntry == kVoxRhyme && Apply_Rhyme(*spLine->Get_spRhymes(), spEntry->m_i))
      spLine->Set_bModified(true);
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
