// QvMelody's faces towards the user interface: its four pieces of a section's song-text line, its
// context menu of rhythms, its two-page inspector sheet and the edits taken back from it, what
// selecting a melody makes the current targets, and its hit test.
#include "music/GMUSIC_MELODY.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STEP_ITEM.h"
#include "music/GMUSIC_STEP_ITEM_PAGES.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

#include <boost/algorithm/string/case_conv.hpp>

namespace {
// The page numbers follow the order in which UpdateInspectorSheet adds the pages, Main first and
// the time page second; ApplyInspectorPageEntry picks its branch by them, so order and numbers
// must change together.
constexpr int kPageMain = 0;
// The value entries of the main page.
enum : int {
  kMelodyName = 1,    // the melody's name, shown only
  kMelodyRhythm = 3,  // its rhythm, from the section's rhythms
  kMelodyPitch = 5,   // its pitch contour
  kMelodyMuted = 7    // whether it is muted: No or Yes
};
constexpr int kPageTime = 1;

// The cells are written in lower case but compared with the names as the library spells them, so a
// cell's own text is taken back only while this comparison overlooks case.
bool Equal(std::wstring wszA, std::wstring wszB) { return QvGenericUtilsParser::Get_bEqual(wszA, wszB, false, true); }
std::wstring Lower(const std::wstring& wsz) { return boost::algorithm::to_lower_copy(wsz); }

// Climbs from the melody to its change, section and slide, using the change's section and not the
// melody's own section link. The result is null as soon as one owner is missing, so callers must
// test it.
boost::shared_ptr<QvSlide> MelodySlide(QvMelody& melody) {
  const boost::shared_ptr<QvChange> spChange = melody.Get_spParentChange();
  if (!spChange) return {};
  const boost::shared_ptr<QvSection> spSection = spChange->Get_spParentSection();
  return spSection ? spSection->Get_spParentSlide() : boost::shared_ptr<QvSlide>();
}

// Labels take the even places 0 to 6 and value fields the odd places 1 to 7, matching the enum
// above: the popup beside the rhythm label is entry 3. A row inserted here shifts the entries
// behind it, and the enum with them.
const qvInspectorRow kMainRows[] = {
    {L"Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Rhythm:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
    {L"Picth:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
    {L"Muted:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
};
}  // namespace

// ---- Song-text cells ----------------------------------------------------------------------------

std::wstring QvMelody::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  // Looks at m_spTemp itself rather than through Get_spTemp(), which would make the scratch item
  // merely because a cell is read. A refused text parked there is shown in place of the value.
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  if (eElement != QV_TEXTELEMENT_MELODY) return L"";
  switch (zi) {
    case 0: {
      const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
      // Bars are stored from 0 and written from 1, so bar index 4 ends in ".5 "; a melody without
      // a change shows bar 1.
      return Lower(QvMusicUtils::Get_wszMelody(m_eMelody, true)) + L"." +
             std::to_wstring(spChange ? spChange->Get_ziBarNumber() + 1 : 1) + L" ";
    }
    case 1: {
      qvGMSound eSound = QV_GMSOUND_ACOUSTIC_PIANO;
      const boost::shared_ptr<QvSlide> spSlide = MelodySlide(*this);
      if (!spSlide || !QvChordCellsHost::Get_spHost()->Get_eGMSound(spSlide, m_eSectionTrack, eSound))
        eSound = QV_GMSOUND_ACOUSTIC_PIANO;
      // The parenthesis opened here is closed by cell 3, so cells 1 to 3 join into one bracketed
      // text: sound, rhythm, pitch source. The setter expects the same bracket at the same two
      // cells.
      return L" (" + Lower(QvMusicUtils::Get_wszGMSound(eSound));
    }
    case 2: return L" - " + Lower(QvMusicUtils::Get_wszMelodyRhythm(m_eRhythm));
    case 3: return L" - " + Lower(QvMusicUtils::Get_wszMelodyPitch(m_ePitch)) + L") ";
    default: return L"";
  }
}

bool QvMelody::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  // A foreign element or an index above 3 counts as accepted and leaves both the melody and its
  // scratch item alone. The default case below therefore stands for cell 3 only.
  if (eElement != QV_TEXTELEMENT_MELODY || zi > 3) return true;
  const std::wstring wszTyped = wszText ? wszText : L"";
  bool bTaken = false;
  switch (zi) {
    case 0: {
      // Shows the kind and the bar; neither is edited through the text.
      std::vector<std::wstring> vwszNames;
      for (int ziKind = 0; ziKind < QV_MELODY_COUNT; ++ziKind)
        vwszNames.push_back(QvMusicUtils::Get_wszMelody(static_cast<qvMelody>(ziKind), true));
      bool abFound[2] = {false, false};
      unsigned ziName = 0, ziBar = 0;
      QvGenericUtilsParser::Get_wszName_Dot_ziBar(wszTyped, vwszNames, abFound, ziName, ziBar);
      // Any known kind followed by a bar is accepted, even one that differs from this melody's;
      // nothing is stored from it.
      bTaken = abFound[0] && abFound[1];
      break;
    }
    case 1:
      for (int ziSound = 0; ziSound < QV_GMSOUND_COUNT && !bTaken; ++ziSound) {
        const qvGMSound eSound = static_cast<qvGMSound>(ziSound);
        if (!Equal(wszTyped, L"(" + QvMusicUtils::Get_wszGMSound(eSound))) continue;
        // Without a program for the track there is nothing to set, but the text stands.
        if (const boost::shared_ptr<QvSlide> spSlide = MelodySlide(*this)) {
          qvGMSound eOld = QV_GMSOUND_ACOUSTIC_PIANO;
          // Writes only when the track reports a sound and it differs, so entering the shown sound
          // again leaves the slide untouched.
          if (QvChordCellsHost::Get_spHost()->Get_eGMSound(spSlide, m_eSectionTrack, eOld) && eOld != eSound)
            QvChordCellsHost::Get_spHost()->Set_eGMSound(spSlide, m_eSectionTrack, eSound);
        }
        bTaken = true;
      }
      break;
    case 2:
      for (int ziRhythm = 0; ziRhythm < QV_MELODYRHYTHM_COUNT && !bTaken; ++ziRhythm) {
        if (!Equal(wszTyped, L"- " + QvMusicUtils::Get_wszMelodyRhythm(static_cast<qvMelodyRhythm>(ziRhythm))))
          continue;
        ChangeRhythm(static_cast<qvMelodyRhythm>(ziRhythm));
        bTaken = true;
      }
      break;
    default:
      for (int ziPitch = 0; ziPitch < QV_MELODYPITCH_COUNT && !bTaken; ++ziPitch) {
        if (!Equal(wszTyped, L"- " + QvMusicUtils::Get_wszMelodyPitch(static_cast<qvMelodyPitch>(ziPitch)) + L")"))
          continue;
        Set_eMelodyPitch(static_cast<qvMelodyPitch>(ziPitch));
        bTaken = true;
      }
      break;
  }
  // A taken text empties the scratch item, so the cell shows the stored value again. A refused one
  // is parked under its element and index, where Get_wszTextCell finds it for this cell alone.
  if (const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(Get_spTemp())) {
    if (bTaken)
      spTemp->Reset();
    else
      spTemp->Set(wszTyped, eElement, zi, false);
  }
  return bTaken;
}

// ---- Context menu -------------------------------------------------------------------------------

void QvMelody::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  // Entries are appended in enum order without clearing the vector. Position equals rhythm value
  // only if the caller passes an empty one, and Set_ziSelContextEntry casts the position straight
  // back.
  for (int zi = 0; zi < QV_MELODYRHYTHM_COUNT; ++zi)
    vwszEntries.push_back(QvMusicUtils::Get_wszMelodyRhythm(static_cast<qvMelodyRhythm>(zi)));
  ziSelected = static_cast<unsigned>(m_eRhythm);
}

void QvMelody::Set_ziSelContextEntry(unsigned zi) {
  // Choosing the current rhythm does nothing, so the pattern is not rebuilt and the selection
  // stays.
  if (zi >= QV_MELODYRHYTHM_COUNT || zi == static_cast<unsigned>(m_eRhythm)) return;
  ChangeRhythm(static_cast<qvMelodyRhythm>(zi));
  // An item held by no owner has nothing to select.
  if (const boost::shared_ptr<QvItem> spThis = weak_from_this().lock())
    QvItemHost::Get_spItemHost()->Select_And_Instrument(spThis, boost::shared_ptr<QvSlide>());
}

// ---- Inspector ----------------------------------------------------------------------------------

bool QvMelody::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The pages are laid out once per sheet; later calls only refill their values.
  if (spSheet->m_nPages == 0) {
    spSheet->Add_spPage_FromRows(L"Main", kMainRows, static_cast<int>(sizeof(kMainRows) / sizeof(kMainRows[0])));
    QvStepItem::Add_TimePage(*spSheet);
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Melodys" : L"Melody";
  spSheet->SetInspectorPageEntry_wsz(kPageMain, kMelodyName, QvMusicUtils::Get_wszMelody(m_eMelody, false).c_str());
  spSheet->SetInspectorPageEntry_b(kPageMain, kMelodyName, true);
  std::vector<std::wstring> vwsz;
  unsigned ziSelected = 0;
  Get_wszContextEntries(vwsz, ziSelected);
  QvStepItem::FillPopup(*spSheet, kPageMain, kMelodyRhythm, vwsz, static_cast<int>(ziSelected));
  // The rhythm names must go first, because the pitch names are appended and their positions are
  // read as enum values.
  vwsz.clear();
  for (int zi = 0; zi < QV_MELODYPITCH_COUNT; ++zi)
    vwsz.push_back(QvMusicUtils::Get_wszMelodyPitch(static_cast<qvMelodyPitch>(zi)));
  QvStepItem::FillPopup(*spSheet, kPageMain, kMelodyPitch, vwsz, static_cast<int>(m_ePitch));
  QvStepItem::FillPopup(*spSheet, kPageMain, kMelodyMuted, {L"No", L"Yes"}, m_bMuted ? 1 : 0);
  QvStepItem::Fill_TimePage(*this, *spSheet, kPageTime);
  return true;
}

bool QvMelody::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                       bool /*bFromPanel*/) {
  if (!spEntry) return true;
  const int v = spEntry->m_i;
  if (ziPage == kPageMain) {
    switch (spEntry->m_ziEntry) {
      case kMelodyRhythm:
        if (v >= 0 && v < QV_MELODYRHYTHM_COUNT) ChangeRhythm(static_cast<qvMelodyRhythm>(v));
        break;
      case kMelodyPitch:
        if (v >= 0 && v < QV_MELODYPITCH_COUNT) Set_eMelodyPitch(static_cast<qvMelodyPitch>(v));
        break;
      case kMelodyMuted:
        // Compared first, so that sending the same answer again does not mark the melody modified.
        if ((v != 0) != m_bMuted) {
          m_bMuted = v != 0;
          Set_bModified(true);
        }
        break;
      default: break;
    }
  } else if (ziPage == kPageTime) {
    QvStepItem::Apply_TimePageEntry(*this, *spEntry);
  }
  // Refilling replaces a refused value, such as an index of -1, with the one the melody still
  // holds.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Selection and hit test ---------------------------------------------------------------------

void QvMelody::Set_bSelected(bool bSelected) {
  // These targets are statics shared by all items, and they are set whether the melody is being
  // selected or deselected.
  QvItem::m_eTargetSectionTrack = m_eSectionTrack;
  QvItem::m_eTargetPatternUse = QV_PATTERNUSE_MELODY;
  QvStepItem::Target_Parents(*this);
  m_bSelected = bSelected;
}

bool QvMelody::OnHitBBox(float x, float y, qvMouseAction) {
  // An item that no shared pointer holds passes a null pointer here.
  return QvStepItem::OnHit_Select(weak_from_this().lock(), Boxes()[0], x, y);
}
