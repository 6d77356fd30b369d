// QvSection's faces outside the song timeline: its pieces of the song text (kind, key and mode,
// which edits of those cells change), its multi-line text, its one-page inspector sheet and the
// edits taken back from it, what selecting it does, and its own small square drawing.
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_SECTION.h"

#include "images/QvDrawing.h"
#include "images/QvUniDrawer.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kSectionPageMain = 0;
// The value entries of the main page.
enum : int {
  kSectionKind = 1,           // the section's kind, from the song's sections
  kSectionKey = 3,            // its key's tonic
  kSectionMode = 5,           // its mode
  kSectionChangesPerBar = 7,  // one or two chord changes a bar
  kSectionBars = 9,           // its length in bars, shown only
  kSectionStartBar = 11,      // its first bar, shown only
  kSectionEndBar = 13         // its last bar, shown only
};
constexpr unsigned char kRefreshKeyMode = 5;
constexpr float kBeatsPerBar = 4.0f;
constexpr float kSectionLabelSize = 11.0f;
// LCD white: the outline and the label.
constexpr float kLcdWhite[4] = {0.9f, 0.9f, 0.9f, 0.0f};

bool Equal(std::wstring wszA, std::wstring wszB) { return QvGenericUtilsParser::Get_bEqual(wszA, wszB, false, true); }

std::wstring Tonic(int zi) {
  return QvMusicUtils::Get_wszTonic(static_cast<qvTonic>(zi), true, QvMusicUtils::m_bUnicode.load());
}

void AddSectionRow(const boost::shared_ptr<QvInspectorPage>& spPage, const wchar_t* wszLabel, qvUIControl eControl, int ziRow) {
  spPage->Add_spEntry(wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3);
  spPage->Add_spEntry(L"", eControl, QV_UIREFRESH_VIEW_BOXES, ziRow, 1, 3, 3);
}

void FillPopup(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziEntry, const std::vector<std::wstring>& vwsz,
               int iSelected) {
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kSectionPageMain, ziEntry);
  for (const std::wstring& wsz : vwsz) spSheet->SetInspectorPageEntry_AddPopupEntry(kSectionPageMain, ziEntry, wsz.c_str());
  spSheet->SetInspectorPageEntry_i(kSectionPageMain, ziEntry, iSelected);
}
}  // namespace

// ---- Song-text cells ---------------------------------------------------------------------------

std::wstring QvSection::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  if (eElement == QV_TEXTELEMENT_HARMONY) {
    if (zi == 0) return Tonic(m_eKey) + L" ";
    if (zi == 1) return QvMusicUtils::Get_wszMode(m_eMode, true) + L" ";
    return L"";
  }
  if (eElement == QV_TEXTELEMENT_SECTION && zi == 0) return boost::algorithm::to_lower_copy(Get_wszNamePlusIndex());
  return L"";
}

bool QvSection::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  const std::wstring wszTyped = wszText ? wszText : L"";
  int iFound = -1;
  if (eElement == QV_TEXTELEMENT_SECTION) {
    bool bFound = false;
    const qvSection eSection = QvMusicUtils::Get_eSection(wszTyped, false, &bFound);
    if (bFound) iFound = static_cast<int>(eSection);
  } else if (eElement == QV_TEXTELEMENT_HARMONY && zi == 1) {
    for (int ziMode = 0; ziMode < QV_MODE_COUNT && iFound < 0; ++ziMode)
      if (Equal(wszTyped, QvMusicUtils::Get_wszMode(static_cast<qvMode>(ziMode), true))) iFound = ziMode;
  } else if (eElement == QV_TEXTELEMENT_HARMONY && zi == 0) {
    for (int ziKey = 0; ziKey < QV_TONIC_COUNT && iFound < 0; ++ziKey)
      if (Equal(wszTyped, Tonic(ziKey))) iFound = ziKey;
  } else {
    return true;
  }
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (iFound < 0) {
    if (spTemp) spTemp->Set(wszTyped, eElement, zi, false);
    return false;
  }
  if (eElement == QV_TEXTELEMENT_SECTION) {
    if (m_eSection != static_cast<qvSection>(iFound)) {
      m_eSection = static_cast<qvSection>(iFound);
      Set_bModified(true);
    }
  } else if (zi == 1) {
    Set_eMode(static_cast<qvMode>(iFound), false);
  } else {
    Set_eKey(static_cast<qvTonic>(iFound), false);
  }
  if (spTemp) spTemp->Reset();
  return true;
}

std::wstring QvSection::Get_wszTextMulti() {
  if (m_vspVoxLines.empty()) return Get_wszName();
  std::wstring wszText;
  for (const boost::shared_ptr<QvItem>& spVoxLine : m_vspVoxLines)
    if (spVoxLine) wszText += spVoxLine->Get_wszTextMulti() + L"\n";
  return wszText;
}

// ---- Inspector ---------------------------------------------------------------------------------

bool QvSection::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  if (spSheet->m_nPages == 0) {
    const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
    spPage->Reset();
    spPage->m_wszTitle = L"Main";
    AddSectionRow(spPage, L"Section:", QV_UICONTROL_POPUPBOX, 0);
    AddSectionRow(spPage, L"Key:", QV_UICONTROL_POPUPBOX, 1);
    AddSectionRow(spPage, L"Mode:", QV_UICONTROL_POPUPBOX, 2);
    AddSectionRow(spPage, L"Changes:", QV_UICONTROL_POPUPBOX, 3);
    AddSectionRow(spPage, L"Bars:", QV_UICONTROL_INPUT, 5);
    AddSectionRow(spPage, L"Start Bar:", QV_UICONTROL_INPUT, 6);
    AddSectionRow(spPage, L"End Bar:", QV_UICONTROL_INPUT, 7);
    spSheet->Add_spPage(spPage);
    spPage->Reset();
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Panels" : L"Panel";

  std::vector<std::wstring> vwsz;
  unsigned ziSection = 0;
  Get_wszContextEntries(vwsz, ziSection);
  FillPopup(spSheet, kSectionKind, vwsz, static_cast<int>(ziSection));
  vwsz.clear();
  for (int zi = 0; zi < QV_TONIC_COUNT; ++zi) vwsz.push_back(Tonic(zi));
  FillPopup(spSheet, kSectionKey, vwsz, static_cast<int>(m_eKey));
  spSheet->SetInspectorPageEntry_AddRefresh(kSectionPageMain, kSectionKey, kRefreshKeyMode);
  vwsz.clear();
  for (int zi = 0; zi < QV_MODE_COUNT; ++zi) vwsz.push_back(QvMusicUtils::Get_wszMode(static_cast<qvMode>(zi), false));
  FillPopup(spSheet, kSectionMode, vwsz, static_cast<int>(m_eMode));
  spSheet->SetInspectorPageEntry_AddRefresh(kSectionPageMain, kSectionMode, kRefreshKeyMode);
  vwsz.clear();
  for (int n = 1; n <= 2; ++n) {
    wchar_t wszChoice[32];
    std::swprintf(wszChoice, 32, L"%i Per Bar", n);
    vwsz.push_back(wszChoice);
  }
  FillPopup(spSheet, kSectionChangesPerBar, vwsz, static_cast<int>(m_nChangesPerBar) - 1);

  spSheet->SetInspectorPageEntry_f(kSectionPageMain, kSectionBars, Get_fBeat(QV_ITEMBEAT_DURATION) / kBeatsPerBar);
  const unsigned nChanges = Get_nChanges();
  const boost::shared_ptr<QvChange> spFirst = nChanges ? Get_spChange(0) : boost::shared_ptr<QvChange>();
  const boost::shared_ptr<QvChange> spLast = nChanges ? Get_spChange(static_cast<int>(nChanges) - 1) : spFirst;
  spSheet->SetInspectorPageEntry_i(kSectionPageMain, kSectionStartBar, spFirst ? spFirst->Get_ziBarNumber() + 1 : 0);
  spSheet->SetInspectorPageEntry_i(kSectionPageMain, kSectionEndBar, spLast ? spLast->Get_ziBarNumber() + 1 : 0);
  for (int ziEntry : {kSectionBars, kSectionStartBar, kSectionEndBar})
    spSheet->SetInspectorPageEntry_b(kSectionPageMain, ziEntry, true);
  return true;
}

bool QvSection::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                        bool /*bFromPanel*/) {
  if (ziPage == kSectionPageMain && spEntry) {
    const int v = spEntry->m_i;
    switch (spEntry->m_ziEntry) {
      case kSectionKind:
        if (v >= 0 && v < QV_SECTION_COUNT && v != static_cast<int>(m_eSection)) {
          m_eSection = static_cast<qvSection>(v);
          Set_bModified(true);
        }
        break;
      case kSectionKey:
        if (v >= 0 && v < QV_TONIC_COUNT) Set_eKey(static_cast<qvTonic>(v), false);
        QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(Get_spThis());
        break;
      case kSectionMode:
        if (v >= 0 && v < QV_MODE_COUNT) Set_eMode(static_cast<qvMode>(v), false);
        QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(Get_spThis());
        break;
      case kSectionChangesPerBar:
        Set_nChangesPerBar(static_cast<unsigned>(std::max(1, std::min(v + 1, 2))), true);
        break;
      default:
        break;
    }
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Selection and drawing ---------------------------------------------------------------------

void QvSection::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  m_bSelected = bSelected;
  SetLoadedItemsAsTargets();
}

bool QvSection::Draw_GL(float x0, float y0, float x1, float y1, bool, float, QvSliderData*) {
  const float w = x1 - x0;
  const float h = y1 - y0;
  const float s = std::min(w, h) - 16.0f;
  const float cx = x0 + w / 2.0f;
  const float cy = y0 + h / 2.0f;
  if (s > 0.0f)
    QvUniDrawer::LineLoop_GL(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, kLcdWhite[0], kLcdWhite[1], kLcdWhite[2],
                             kLcdWhite[3], 1.0f);
  const std::wstring wszLabel = Get_wszNamePlusIndex();
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  const float fWidth = spFont->Get_fStringWidth(wszLabel, kSectionLabelSize);
  spFont->DrawText_GL(wszLabel, cx - fWidth / 2.0f, cy - 6.0f, kLcdWhite, kSectionLabelSize);
  return true;
}

bool QvSection::Draw_AGG(float, float, float, float, boost::shared_ptr<QvDrawing> spDrawing, qvInstrument, bool,
                         unsigned, bool) {
  if (!spDrawing) return false;
  spDrawing->dwDrawingSrc(shared_from_this());
  return true;
}
