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
#include "music/GMUSIC_STEP_ITEM_PAGES.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {
constexpr int kDrumsPageMain = 0;
constexpr int kPageTime = 1;
// The value entries of the main page, each beside its label.
enum : int {
  kDrumsPattern = 1,  // the drums' pattern
  kDrumsMuted = 3     // whether they are muted: No or Yes
};

const qvInspectorRow kDrumsMainRows[] = {
    {L"Pattern:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Muted:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
};
}  // namespace

// ---- Inspector ----------------------------------------------------------------------------------

bool QvDrums::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  if (spSheet->m_nPages == 0) {
    spSheet->Add_spPage_FromRows(L"Main", kDrumsMainRows, static_cast<int>(sizeof(kDrumsMainRows) / sizeof(kDrumsMainRows[0])));
    QvStepItem::Add_TimePage(*spSheet);
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Drums" : L"Drums";
  std::vector<std::wstring> vwsz;
  for (int zi = 0; zi < QV_DRUMSPATTERN_COUNT; ++zi)
    vwsz.push_back(QvMusicUtils::Get_wszDrumsPattern(static_cast<qvDrumsPattern>(zi), false));
  QvStepItem::FillPopup(*spSheet, kDrumsPageMain, kDrumsPattern, vwsz, static_cast<int>(m_ePattern));
  QvStepItem::FillPopup(*spSheet, kDrumsPageMain, kDrumsMuted, {L"No", L"Yes"}, m_bMuted ? 1 : 0);
  QvStepItem::Fill_TimePage(*this, *spSheet, kPageTime);
  return true;
}

bool QvDrums::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                      bool /*bFromPanel*/) {
  if (!spEntry) return true;
  const int v = spEntry->m_i;
  if (ziPage == kDrumsPageMain) {
    if (spEntry->m_ziEntry == kDrumsPattern) {
      if (v >= 0 && v < QV_DRUMSPATTERN_COUNT) ChangePattern(static_cast<qvDrumsPattern>(v));
      // The melodies follow whatever the drums now play, changed or not.
      UpdateSynchedSiblings();
    } else if (spEntry->m_ziEntry == kDrumsMuted && (v != 0) != m_bMuted) {
      m_bMuted = v != 0;
      Set_bModified(true);
    }
  } else if (ziPage == kPageTime) {
    QvStepItem::Apply_TimePageEntry(*this, *spEntry);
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
  return QvStepItem::OnHit_Select(weak_from_this().lock(), Boxes()[0], x, y);
}
