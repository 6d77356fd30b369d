// QvDrums's faces towards the user interface beyond its text cells: its two-page inspector sheet
// and the edits taken back from it, what selecting a drum item makes the current targets, and its
// hit test.
#include "music/GMUSIC_DRUMS.h"

#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STEP_ITEM.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {
constexpr int kPageMain = 0;
constexpr int kPageTime = 1;

const qvInspectorRow kMainRows[] = {
    {L"Pattern:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Muted:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
};
const qvInspectorRow kTimeRows[] = {
    {L"Start:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 2, 4},
    {L"Length:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 2, 3, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 3, 4, 4},
    {L"Velocity:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 2, 4},
    {L"Pad A:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 2, 4},
    {L"Pad B:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 2, 3, 4},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 3, 4, 4},
};
// The time page's value entries 1, 3, ..., 9 edit these beat values in order.
const qvItemBeat kTimeBeats[] = {QV_ITEMBEAT_TIME, QV_ITEMBEAT_DURATION, QV_ITEMBEAT_VELOCITY, QV_ITEMBEAT_PAD_START,
                                 QV_ITEMBEAT_PAD_END};

void FillPopup(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage, int ziEntry,
               const std::vector<std::wstring>& vwszChoices, int iSelected) {
  spSheet->SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (const std::wstring& wsz : vwszChoices) spSheet->SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, wsz.c_str());
  spSheet->SetInspectorPageEntry_i(ziPage, ziEntry, iSelected);
}
}  // namespace

// ---- Inspector ----------------------------------------------------------------------------------

bool QvDrums::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  if (spSheet->m_nPages == 0) {
    spSheet->Add_spPage_FromRows(L"Main", kMainRows, static_cast<int>(sizeof(kMainRows) / sizeof(kMainRows[0])));
    spSheet->Add_spPage_FromRows(L"Time", kTimeRows, static_cast<int>(sizeof(kTimeRows) / sizeof(kTimeRows[0])));
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Drums" : L"Drums";
  std::vector<std::wstring> vwsz;
  for (int zi = 0; zi < QV_DRUMSPATTERN_COUNT; ++zi)
    vwsz.push_back(QvMusicUtils::Get_wszDrumsPattern(static_cast<qvDrumsPattern>(zi), false));
  FillPopup(spSheet, kPageMain, 1, vwsz, static_cast<int>(m_ePattern));
  FillPopup(spSheet, kPageMain, 3, {L"No", L"Yes"}, m_bMuted ? 1 : 0);
  for (unsigned zi = 0; zi < sizeof(kTimeBeats) / sizeof(kTimeBeats[0]); ++zi)
    spSheet->SetInspectorPageEntry_f(kPageTime, static_cast<int>(2 * zi + 1), Get_fBeat(kTimeBeats[zi]));
  return true;
}

bool QvDrums::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (!spEntry) return true;
  const int v = spEntry->m_i;
  if (ziPage == kPageMain) {
    if (spEntry->m_ziEntry == 1) {
      if (v >= 0 && v < QV_DRUMSPATTERN_COUNT) ChangePattern(static_cast<qvDrumsPattern>(v));
      // The melodies follow whatever the drums now play, changed or not.
      UpdateSynchedSiblings();
    } else if (spEntry->m_ziEntry == 3 && (v != 0) != m_bMuted) {
      m_bMuted = v != 0;
      Set_bModified(true);
    }
  } else if (ziPage == kPageTime) {
    const int ziEntry = spEntry->m_ziEntry;
    const int nBeats = static_cast<int>(sizeof(kTimeBeats) / sizeof(kTimeBeats[0]));
    if (ziEntry % 2 == 1 && ziEntry / 2 < nBeats) Set_fBeat(kTimeBeats[ziEntry / 2], spEntry->m_f, true);
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Selection and hit test ---------------------------------------------------------------------

void QvDrums::Set_bSelected(bool bSelected) {
  QvItem::m_eTargetSectionTrack = m_eSectionTrack;
  QvItem::m_eTargetPatternUse = QV_PATTERNUSE_DRUMS;
  QvStepItem::Target_Parents(*this);
  m_bSelected = bSelected;
}

bool QvDrums::OnHitBBox(float x, float y, qvMouseAction) {
  return QvStepItem::OnHit_Select(weak_from_this().lock(), m_abbox[0], x, y);
}
