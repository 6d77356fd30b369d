// The two caption tables and the width and on state of a tab.
#include "generic/items/GGENERIC_CAPTIONTAB.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS_DRAW.h"

namespace {

constexpr qvTabContext kOrganizer = QV_TABCONTEXT_ORGANIZER;
constexpr qvTabContext kSlide = QV_TABCONTEXT_SLIDE;
// The standard layout's guides 2 and 3, for a program whose view is not laid out (yet).
constexpr float kStandardGuide2 = 220.0f, kStandardGuide3 = 260.0f;

// The position is used only when the host reports success; otherwise the standard value is
// returned, even if the call has changed fX. Each guide falls back on its own, so one may be live
// while the other is standard.
float GuideX(int ziGuide, float fStandard) {
  float fX = fStandard;
  return QvLibraryHost::Get_spLibraryHost()->Get_fLayoutGuideX(ziGuide, &fX) ? fX : fStandard;
}

}  // namespace

// ---- Tables ---------------------------------------------------------------------------------------

std::array<QvCaptionTab, QV_ORGANIZECOLUMN_COUNT> QvCaptionTab::s_CaptionTab_b = {{
    {kOrganizer, QV_ORGANIZECOLUMN_BLANK, L"Status", 16.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_NAME, L"Name", 260.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_PANELS, L"Panels", 70.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_RATING, L"Rating", 60.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_KEY, L"Key", 60.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_BPM, L"Bpm", 30.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_DATE_MODIFIED, L"Date Modified", 132.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_TAGS, L"Tags", 120.0f, true},
    {kOrganizer, QV_ORGANIZECOLUMN_ABOUT, L"About", 260.0f, true},
}};

// In display order: the guitar chords come before the keyboard chords, and value 10 has no row.
std::array<QvCaptionTab, QV_SLIDETAB_COUNT> QvCaptionTab::s_CaptionTab_v = {{
    {kSlide, QV_SLIDETAB_PANEL, L"Panel", 80.0f, true},
    {kSlide, QV_SLIDETAB_BLANK, L" ", 18.0f, true},
    {kSlide, QV_SLIDETAB_LYRICS, L"Lyrics", 200.0f, true},
    {kSlide, QV_SLIDETAB_S, L"S", 24.0f, true},
    {kSlide, QV_SLIDETAB_R, L"R", 24.0f, true},
    {kSlide, QV_SLIDETAB_VOX_MELODY, L"Vox Melody", 200.0f, true},
    {kSlide, QV_SLIDETAB_LEAD_MELODY, L"Lead Melody", 200.0f, true},
    {kSlide, QV_SLIDETAB_BASSLINE, L"Bassline", 200.0f, true},
    {kSlide, QV_SLIDETAB_GTR_CHORDS, L"Gtr Chords", 150.0f, true},
    {kSlide, QV_SLIDETAB_KB_CHORDS, L"KB Chords", 150.0f, true},
    {kSlide, QV_SLIDETAB_DRUMS, L"Drums", 200.0f, true},
    QvCaptionTab(),
}};

QvCaptionTab* QvCaptionTab::Get_pCaptionTab(int iTabContext, qvOrganizeColumn eColumn) {
  // The second argument is a plain position in either table, so its enum type says nothing about
  // the context; the cast only renames it. Context 1 with position 2 gives the Lyrics row.
  return iTabContext == kOrganizer ? Get_pCaptionTab_b(eColumn) : Get_pCaptionTab_v(static_cast<qvSlideTab>(eColumn));
}

QvCaptionTab* QvCaptionTab::Get_pCaptionTab_b(qvOrganizeColumn eColumn) {
  // Both bounds are tested because an enum variable can hold a number outside its named values,
  // including a negative one.
  return eColumn >= 0 && eColumn < QV_ORGANIZECOLUMN_COUNT ? &s_CaptionTab_b[eColumn] : nullptr;
}

QvCaptionTab* QvCaptionTab::Get_pCaptionTab_v(qvSlideTab eTab) {
  // The table has 12 places but 11 captions. Position 9 gives "KB Chords" (column 8), position 10
  // gives "Drums" (column 11), and position 11 gives the default row, which has an empty caption
  // and is not null.
  return eTab >= 0 && eTab < QV_SLIDETAB_COUNT ? &s_CaptionTab_v[eTab] : nullptr;
}

// ---- Width and on state ---------------------------------------------------------------------------

float QvCaptionTab::Get_fCx() const {
  if (m_eTabContext != kOrganizer || m_uColumn != QV_ORGANIZECOLUMN_BLANK) return m_fWidth;
  // With both standard guides this is 260 - 220 = 40.
  return GuideX(QV_GUIDEX_3, kStandardGuide3) - GuideX(QV_GUIDEX_2, kStandardGuide2);
}

// The stored m_bShown is not consulted here; the answer comes from the target slide and the column
// value.
bool QvCaptionTab::Get_bOn() const {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // The column is unsigned, so this one upper test bounds it on both sides.
  if (!spSlide || m_uColumn >= QV_SLIDETAB_COUNT) return false;
  if (m_uColumn <= QV_SLIDETAB_BLANK) return true;
  // Blank and below have already returned, so this catches 2 to 4, the three tabs that share the
  // lyrics track.
  if (m_uColumn <= QV_SLIDETAB_R) return spSlide->Get_bRowOn(QV_SECTIONTRACK_LYRICS);
  // The tabs from Vox Melody on map to section tracks 1 and up: 5 gives 5 - 5 + 1 = 1, and Drums
  // gives 11 - 5 + 1 = 7. The two enums must keep the same order for this to hold. Smaller columns
  // have returned above, so the unsigned subtraction cannot wrap.
  return spSlide->Get_bRowOn(static_cast<qvSectionTrack>(m_uColumn - QV_SLIDETAB_VOX_MELODY + 1));
}
