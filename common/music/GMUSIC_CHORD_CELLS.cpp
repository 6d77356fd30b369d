// QvChord's faces towards the user interface: its pieces of a section's song-text line, its
// context menu of voicings, its three-page inspector sheet and the edits taken back from it, and
// what selecting a chord makes the current targets.
//
// Sections:
// ---- Song-text cells ----
// ---- Context menu ----
// ---- Inspector ----
// ---- Selection ----
#include "music/GMUSIC_CHORD_CELLS.h"

#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_VOXLINE.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <cstdio>

namespace {
// The page numbers follow the order in which BuildPages adds the pages, so a page inserted there
// has to be inserted here as well.
constexpr int kPageMain = 0;
constexpr int kPageTime = 1;
constexpr int kPageArp = 2;
// The value entries of the main page, each beside its label.
enum : int {
  // Each AddRow call adds a label and then its control, so the control of row n, counted from 0,
  // is entry 2n + 1: "Voicing:" is row 3 and its popup entry 7. Reordering the rows in BuildPages
  // means renumbering these.
  kChordNote = 1,     // the root note, C to B
  kChordKind = 3,     // the chord built on it
  kChordOctave = 5,   // the octave
  kChordVoicing = 7,  // the voicing, among those found for the chord
  kChordLocked = 9    // whether the chord is locked: No or Yes
};
// The value entries of the arpeggio page.
enum : int {
  kChordArpeggiator = 1,  // the arpeggiator
  kChordPattern = 3       // the chord pattern it plays
};
constexpr unsigned char kRefreshNoteChord = 7;

// Holds the one host that Get_spHost and Set_spHost share. As a static inside a function it is
// constructed on first use, and the reference returned lets both of them assign to it.
boost::shared_ptr<QvChordCellsHost>& HostSlot() {
  static boost::shared_ptr<QvChordCellsHost> s_spHost;
  return s_spHost;
}

bool Equal(std::wstring wszA, std::wstring wszB) { return QvGenericUtilsParser::Get_bEqual(wszA, wszB, false, true); }

std::wstring Lower(const std::wstring& wsz) { return boost::algorithm::to_lower_copy(wsz); }

// The time page's value entries and the beat values they edit.
struct TimeEntry {
  int ziEntry;
  qvItemBeat eBeat;
};
// UpdateInspectorSheet fills the time page from this table and ApplyInspectorPageEntry takes edits
// back through it, so a field shown and the beat value it changes cannot drift apart. The entry
// numbers must match the order of the rows BuildPages puts on the "Time" page.
const TimeEntry* TimeEntries(unsigned& nEntries) {
  static const TimeEntry s_aEntries[] = {{1, QV_ITEMBEAT_TIME},
                                         {3, QV_ITEMBEAT_DURATION},
                                         {5, QV_ITEMBEAT_VELOCITY},
                                         {7, QV_ITEMBEAT_PAD_START},
                                         {9, QV_ITEMBEAT_PAD_END}};
  nEntries = sizeof(s_aEntries) / sizeof(s_aEntries[0]);
  return s_aEntries;
}

// The label takes the single column ziColFirst and the control the columns after it, up to but not
// including ziColEnd. "Length:" with 2, 4 of 4 columns has its label in column 2 and its input in
// column 3. The label must be added first, because the entry constants count on it.
void AddRow(const boost::shared_ptr<QvInspectorPage>& spPage, const wchar_t* wszLabel, qvUIControl eControl, int ziRow,
            int ziColFirst, int ziColEnd, int nCols) {
  spPage->Add_spEntry(wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, ziColFirst, ziColFirst + 1, nCols);
  spPage->Add_spEntry(L"", eControl, QV_UIREFRESH_VIEW_BOXES, ziRow, ziColFirst + 1, ziColEnd, nCols);
}

// Must add the pages in the order of the kPage constants. The same temporary page is refilled for
// each of the three and reset after the last, so nothing of this sheet stays in it for its next
// user.
void BuildPages(const boost::shared_ptr<QvInspectorSheet>& spSheet) {
  const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
  spPage->Reset();
  spPage->m_wszTitle = L"Main";
  AddRow(spPage, L"Note:", QV_UICONTROL_POPUPBOX, 0, 0, 3, 3);
  AddRow(spPage, L"Chord:", QV_UICONTROL_POPUPBOX, 1, 0, 3, 3);
  AddRow(spPage, L"Octave:", QV_UICONTROL_POPUPBOX, 2, 0, 3, 3);
  AddRow(spPage, L"Voicing:", QV_UICONTROL_POPUPBOX, 3, 0, 3, 3);
  AddRow(spPage, L"Locked:", QV_UICONTROL_POPUPBOX, 4, 0, 3, 3);
  spSheet->Add_spPage(spPage);
  spPage->Reset();
  spPage->m_wszTitle = L"Time";
  AddRow(spPage, L"Start:", QV_UICONTROL_INPUT, 0, 0, 2, 4);
  AddRow(spPage, L"Length:", QV_UICONTROL_INPUT, 0, 2, 4, 4);
  AddRow(spPage, L"Velocity:", QV_UICONTROL_INPUT, 1, 0, 2, 4);
  AddRow(spPage, L"Pad A:", QV_UICONTROL_INPUT, 2, 0, 2, 4);
  AddRow(spPage, L"Pad B:", QV_UICONTROL_INPUT, 2, 2, 4, 4);
  spSheet->Add_spPage(spPage);
  spPage->Reset();
  spPage->m_wszTitle = L"Arp";
  AddRow(spPage, L"Arp:", QV_UICONTROL_POPUPBOX, 0, 0, 3, 3);
  AddRow(spPage, L"Pattern:", QV_UICONTROL_POPUPBOX, 1, 0, 3, 3);
  spSheet->Add_spPage(spPage);
  spPage->Reset();
}

// iSelected is a position in vwszChoices, and is set only once the choices it refers to have been
// added. Callers list the choices in the order of the value edited, so the position that comes
// back can be cast straight to that value.
void FillPopup(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage, int ziEntry,
               const std::vector<std::wstring>& vwszChoices, int iSelected) {
  spSheet->SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (const std::wstring& wsz : vwszChoices) spSheet->SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, wsz.c_str());
  spSheet->SetInspectorPageEntry_i(ziPage, ziEntry, iSelected);
}
}  // namespace

// A plain host is made when none is set, so callers use the result without a null test. Setting a
// null host therefore amounts to going back to a fresh plain one at the next call.
boost::shared_ptr<QvChordCellsHost> QvChordCellsHost::Get_spHost() {
  boost::shared_ptr<QvChordCellsHost>& spHost = HostSlot();
  if (!spHost) spHost.reset(new QvChordCellsHost);
  return spHost;
}

void QvChordCellsHost::Set_spHost(const boost::shared_ptr<QvChordCellsHost>& spHost) { HostSlot() = spHost; }

// The chord's section track decides which instrument receives the notes.
void QvChordCellsHost::ShowOnInstrument(const boost::shared_ptr<QvChord>& spChord, bool bReplace) {
  if (!spChord) return;
  QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(
      QvMusicUtils::Get_eSectionTrack_To_eInstrument(spChord->m_eSectionTrack), spChord, bReplace,
      QV_MIDICOMMAND_NOTE_ON);
}

// ---- Song-text cells ---------------------------------------------------------------------------

namespace {
// Climbs from the change to its section and slide, not through the chord's own section link. The
// links are weak, so each may be gone; the result is then null and callers test for it.
boost::shared_ptr<QvSlide> ChordSlide(QvChord& chord) {
  const boost::shared_ptr<QvChange> spChange = chord.Get_spParentChange();
  if (!spChange) return {};
  const boost::shared_ptr<QvSection> spSection = spChange->Get_spParentSection();
  return spSection ? spSection->Get_spParentSlide() : boost::shared_ptr<QvSlide>();
}

// The number of the bar's first change, counted from 1 across the song: with 2 changes a bar, bar
// number 3 gives 2 * 3 + 1 = 7. A chord without a change gives 1, and a change without a section
// counts one change a bar.
unsigned BarLabel(QvChord& chord) {
  const boost::shared_ptr<QvChange> spChange = chord.Get_spParentChange();
  if (!spChange) return 1;
  const boost::shared_ptr<QvSection> spSection = spChange->Get_spParentSection();
  const unsigned nPerBar = spSection ? spSection->Get_nChangesPerBar() : 1;
  const int ziBar = spChange->Get_ziBarNumber();
  // A negative bar number is raised to 0 before the cast, which would otherwise turn it into a
  // huge unsigned value.
  return nPerBar * static_cast<unsigned>(ziBar > 0 ? ziBar : 0) + 1;
}

qvGMSound ChordSound(QvChord& chord, qvSectionTrack eTrack) {
  qvGMSound eSound = QV_GMSOUND_ACOUSTIC_PIANO;
  const boost::shared_ptr<QvSlide> spSlide = ChordSlide(chord);
  // The piano is returned by name here, not through eSound, so nothing a failed lookup may have
  // left in eSound gets out.
  if (!spSlide || !QvChordCellsHost::Get_spHost()->Get_eGMSound(spSlide, eTrack, eSound))
    return QV_GMSOUND_ACOUSTIC_PIANO;
  return eSound;
}
}  // namespace

std::wstring QvChord::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  // Reads m_spTemp directly, because Get_spTemp would create the scratch item just to draw the
  // cell. With no scratch item the cast gives null and the chord's own values are shown.
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  if (eElement != QV_TEXTELEMENT_CHORD) return L"";
  // The pieces form one run of text, "instrument.7  (sound - pattern) ": piece 1 opens the bracket
  // and piece 2 closes it, and Set_wszTextCell matches typed text against the same punctuation.
  switch (zi) {
    case 0:
      return Lower(QvMusicUtils::Get_wszChordInstrument(m_eChordInstrument, true)) + L"." +
             std::to_wstring(BarLabel(*this)) + L" ";
    case 1:
      return L" (" + Lower(QvMusicUtils::Get_wszGMSound(ChordSound(*this, m_eSectionTrack)));
    case 2:
      return L" - " + Lower(QvMusicUtils::Get_wszChordPattern(static_cast<qvChordPattern>(m_ziPattern))) + L") ";
    default:
      return L"";
  }
}

// Returns false only for text refused in one of the three chord cells; a cell that is not the
// chord's reports true and is left alone. Refused text is parked in the scratch item, from which
// Get_wszTextCell shows it again.
bool QvChord::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  if (eElement != QV_TEXTELEMENT_CHORD || zi > 2) return true;
  const std::wstring wszTyped = wszText ? wszText : L"";
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(Get_spTemp());
  bool bTaken = false;
  if (zi == 2) {
    for (int ziPattern = 0; ziPattern < QV_CHORDPATTERN_COUNT && !bTaken; ++ziPattern) {
      if (!Equal(wszTyped, L"- " + QvMusicUtils::Get_wszChordPattern(static_cast<qvChordPattern>(ziPattern)) + L")"))
        continue;
      Set_ziPattern(static_cast<unsigned>(ziPattern), m_ziArpeggiator);
      bTaken = true;
    }
  } else if (zi == 1) {
    // The first sound whose name matches wins. The sound belongs to the slide and track, not to
    // the chord, and a match counts as taken even when no slide is there to receive it.
    for (int ziSound = 0; ziSound < QV_GMSOUND_COUNT && !bTaken; ++ziSound) {
      const qvGMSound eSound = static_cast<qvGMSound>(ziSound);
      if (!Equal(wszTyped, L"(" + QvMusicUtils::Get_wszGMSound(eSound))) continue;
      if (const boost::shared_ptr<QvSlide> spSlide = ChordSlide(*this))
        QvChordCellsHost::Get_spHost()->Set_eGMSound(spSlide, m_eSectionTrack, eSound);
      bTaken = true;
    }
  } else {
    // This cell is only checked for its form: both flags must come back set, and neither the
    // instrument nor the bar read from the text is applied to the chord.
    std::vector<std::wstring> vwszNames;
    for (int ziInstrument = 0; ziInstrument < QV_CHORDINSTRUMENT_COUNT; ++ziInstrument)
      vwszNames.push_back(QvMusicUtils::Get_wszChordInstrument(static_cast<qvChordInstrument>(ziInstrument), true));
    bool abFound[2] = {false, false};
    unsigned ziName = 0;
    unsigned ziBar = 0;
    QvGenericUtilsParser::Get_wszName_Dot_ziBar(wszTyped, vwszNames, abFound, ziName, ziBar);
    bTaken = abFound[0] && abFound[1];
  }
  // Taken text clears the scratch item, so the cell goes back to showing the chord's own value.
  // Refused text is stored with its element and piece number, so that it appears in that one cell
  // and not in its neighbours.
  if (spTemp) {
    if (bTaken)
      spTemp->Reset();
    else
      spTemp->Set(wszTyped, eElement, zi, false);
  }
  return bTaken;
}

// ---- Context menu ------------------------------------------------------------------------------

void QvChord::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  // Entries are appended, so ziSelected matches a position in the list only if the caller passes
  // an empty vector. The printed numbers start at 1: voicing 0 reads "1:".
  ziSelected = m_ziVoicing;
  for (unsigned zi = 0; zi < m_nVoicings; ++zi)
    vwszEntries.push_back(std::to_wstring(zi + 1) + L": \t" + GetVoicing_wszSlashName(zi) + L"\t\t" +
                          GetVoicing_wszNotes(zi, false, false));
}

void QvChord::Set_ziSelContextEntry(unsigned zi) {
  // An entry past the voicings found names no voicing and is ignored.
  if (zi == m_ziVoicing || zi >= m_nVoicings) return;
  // zi is below m_nVoicings, itself an 8-bit count, so the cast loses nothing.
  m_ziVoicing = static_cast<std::uint8_t>(zi);
  Set_bModified(true);
  // Comes after the index is stored, since the host is handed the chord itself and not the
  // voicing. shared_from_this needs the chord to be owned by a shared_ptr.
  QvItemHost::Get_spItemHost()->Select_And_Instrument(shared_from_this(), boost::shared_ptr<QvSlide>());
}

std::wstring QvChord::Get_wszCyclePage() {
  wchar_t wszText[64];
  // Both numbers come from 8-bit fields, so the text always fits the 64 characters. A chord with
  // no voicings reads "voicing 1/ 0".
  std::swprintf(wszText, 64, L"voicing %i/ %i", static_cast<int>(m_ziVoicing) + 1, static_cast<int>(m_nVoicings));
  return wszText;
}

// ---- Inspector ---------------------------------------------------------------------------------

bool QvChord::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The pages are built only while the sheet has none; later calls refill the same entries by
  // their fixed numbers.
  if (spSheet->m_nPages == 0) BuildPages(spSheet);
  spSheet->m_wszTitle = bMultiple ? L"Multi Chords" : L"Chord";
  spSheet->SetInspectorPageEntry_AddRefresh(kPageMain, kChordNote, kRefreshNoteChord);
  spSheet->SetInspectorPageEntry_AddRefresh(kPageMain, kChordKind, kRefreshNoteChord);

  std::vector<std::wstring> vwsz;
  // The choices are pitch classes, so the selection drops the octave: note 40 selects 40 % 12 = 4,
  // which is E. ApplyInspectorRootOrType takes the same 0 to 11 back.
  for (int zi = 0; zi < 12; ++zi) vwsz.push_back(QvMusicUtils::Get_wszNote(static_cast<qvNote>(zi), false, true));
  FillPopup(spSheet, kPageMain, kChordNote, vwsz, static_cast<int>(m_eNote % 12));
  vwsz.clear();
  for (int zi = 0; zi < QV_CHORD_COUNT; ++zi) vwsz.push_back(QvMusicUtils::Get_wszChord(static_cast<qvChord>(zi), false));
  FillPopup(spSheet, kPageMain, kChordKind, vwsz, static_cast<int>(m_eChord));
  vwsz.clear();
  for (int zi = 0; zi < QV_OCTAVE_COUNT; ++zi) vwsz.push_back(QvMusicUtils::Get_wszOctave(static_cast<qvOctave>(zi)));
  FillPopup(spSheet, kPageMain, kChordOctave, vwsz, static_cast<int>(Get_eOctave()));
  // Get_wszContextEntries appends, so leftover octave names would push every voicing out of its
  // place.
  vwsz.clear();
  unsigned ziSelected = 0;
  Get_wszContextEntries(vwsz, ziSelected);
  FillPopup(spSheet, kPageMain, kChordVoicing, vwsz, static_cast<int>(ziSelected));
  FillPopup(spSheet, kPageMain, kChordLocked, {L"No", L"Yes"}, m_bLocked ? 1 : 0);

  unsigned nTime = 0;
  const TimeEntry* pTime = TimeEntries(nTime);
  for (unsigned zi = 0; zi < nTime; ++zi)
    spSheet->SetInspectorPageEntry_f(kPageTime, pTime[zi].ziEntry, Get_fBeat(pTime[zi].eBeat));

  vwsz.clear();
  for (int zi = 0; zi < QV_ARPEGGIATOR_COUNT; ++zi)
    vwsz.push_back(QvMusicUtils::Get_wszArpeggiator(static_cast<qvArpeggiator>(zi)));
  FillPopup(spSheet, kPageArp, kChordArpeggiator, vwsz, static_cast<int>(m_ziArpeggiator));
  vwsz.clear();
  for (int zi = 0; zi < QV_CHORDPATTERN_COUNT; ++zi)
    vwsz.push_back(QvMusicUtils::Get_wszChordPattern(static_cast<qvChordPattern>(zi)));
  FillPopup(spSheet, kPageArp, kChordPattern, vwsz, static_cast<int>(m_ziPattern));
  return true;
}

// Hands the edit to its page's handler, which tells whether the chord should be shown on the
// instrument again, and refills the sheet last. The result is true whatever became of the edit.
bool QvChord::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                      bool /*bFromPanel*/) {
  if (!spEntry) return true;
  bool bShow = false;
  if (ziPage == kPageMain) {
    bShow = ApplyInspectorMain(spEntry->m_ziEntry, spEntry->m_i);
  } else if (ziPage == kPageTime) {
    unsigned nTime = 0;
    const TimeEntry* pTime = TimeEntries(nTime);
    // An entry number that is not in the table, such as a label's, changes nothing. bShow stays
    // false here, so time edits do not show the chord again.
    for (unsigned zi = 0; zi < nTime; ++zi)
      if (pTime[zi].ziEntry == spEntry->m_ziEntry) Set_fBeat(pTime[zi].eBeat, spEntry->m_f, true);
  } else if (ziPage == kPageArp) {
    bShow = ApplyInspectorArp(spEntry->m_ziEntry, spEntry->m_i);
  }
  if (bShow) {
    const boost::shared_ptr<QvItemHost> spItemHost = QvItemHost::Get_spItemHost();
    bool bKey = false;
    // Holding any of the four GUI keys turns replacing off for the notes shown.
    for (unsigned zi = 0; zi < 4; ++zi) bKey = bKey || spItemHost->Get_bGUIKeyDown(zi);
    QvChordCellsHost::Get_spHost()->ShowOnInstrument(boost::static_pointer_cast<QvChord>(shared_from_this()), !bKey);
  }
  // Runs after the edit, because one value can change others: a new root brings a new list of
  // voicings, and the popup has to show it.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

bool QvChord::ApplyInspectorMain(int ziEntry, int v) {
  switch (ziEntry) {
    case kChordNote:
    case kChordKind: return ApplyInspectorRootOrType(ziEntry, v);
    case kChordOctave: {
      if (v < 0 || v >= QV_OCTAVE_COUNT) return false;
      // The octave is compared before and after the setter rather than with v, so the voicings are
      // searched again only if it really moved.
      const qvOctave eOld = Get_eOctave();
      Set_eOctave(static_cast<qvOctave>(v));
      if (Get_eOctave() != eOld) FindChordVoicings();
      return true;
    }
    case kChordVoicing:
      // v is tested for being negative before the casts, which would make it large. Choosing the
      // current voicing again changes nothing but still returns true, so the chord is shown once
      // more.
      if (v >= 0 && static_cast<unsigned>(v) < m_nVoicings && static_cast<unsigned>(v) != m_ziVoicing) {
        m_ziVoicing = static_cast<std::uint8_t>(v);
        Set_bModified(true);
      }
      return true;
    case kChordLocked: Set_bLocked(v != 0); return true;
    default: return false;
  }
}

bool QvChord::ApplyInspectorRootOrType(int ziEntry, int v) {
  if (ziEntry == kChordNote && (v < 0 || v > 11)) return false;
  if (ziEntry == kChordKind && (v < 0 || v >= QV_CHORD_COUNT)) return false;
  // The old values are kept to tell a real edit from a repeated one. A repeat returns false below,
  // with no search, no update of the change above and nothing shown on the instrument.
  const qvNote eOldNote = m_eNote;
  const qvChord eOldChord = m_eChord;
  if (ziEntry == kChordNote)
    Set_eNote(static_cast<qvNote>(v), true);
  else
    Set_eChord(static_cast<qvChord>(v));
  if (m_eNote == eOldNote && m_eChord == eOldChord) return false;
  if (m_eNote != eOldNote) Set_bModified(true);
  // The table still holds the voicings of the old root or type, so it is searched again before the
  // change above passes the edit on.
  FindChordVoicings();
  // The change above the chord follows it; its own update must not come back to this chord.
  if (const boost::shared_ptr<QvChange> spChange = Get_spParentChange()) {
    QvChange::Set_spItemToSkip(shared_from_this());
    // The change gets the chord's resulting note, not v, which is only a pitch class.
    spChange->Set_eNote(m_eNote);
    spChange->Set_eChord(m_eChord);
    spChange->Apply_eChangeHandling();
    spChange->UpdateSynchedSiblings();
    // The item to skip is held for the whole class, not by this change, so it must be cleared on
    // every way out of this block. Left set, it would still name this chord during later updates
    // of other changes.
    QvChange::Set_spItemToSkip(boost::shared_ptr<QvItem>());
  }
  return true;
}

// Set_ziPattern takes both indices at once, so the one not edited is passed back as it stands. The
// result says only that the entry is one of this page's: a value out of range is ignored and still
// gives true.
bool QvChord::ApplyInspectorArp(int ziEntry, int v) {
  if (ziEntry == kChordArpeggiator && v >= 0 && v < QV_ARPEGGIATOR_COUNT)
    Set_ziPattern(m_ziPattern, static_cast<unsigned>(v));
  if (ziEntry == kChordPattern && v >= 0 && v < QV_CHORDPATTERN_COUNT)
    Set_ziPattern(static_cast<unsigned>(v), m_ziArpeggiator);
  return ziEntry == kChordArpeggiator || ziEntry == kChordPattern;
}

// ---- Selection ---------------------------------------------------------------------------------

void QvChord::Set_bSelected(bool bSelected) {
  // The target track is shared by all items. It and the targets below are set whatever bSelected
  // is; the flag itself reaches only the last line.
  QvItem::m_eTargetSectionTrack = m_eSectionTrack;
  if (const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine()) spVoxLine->Set_bTarget(true);
  if (const boost::shared_ptr<QvChange> spChange = Get_spParentChange()) spChange->Set_bTarget(true);
  // Uses the chord's own link to the section, so the section becomes the target even when the
  // chord has no change above it.
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) {
    spSection->Set_bTarget(true);
    QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(spSection);
  }
  m_bSelected = bSelected;
}
