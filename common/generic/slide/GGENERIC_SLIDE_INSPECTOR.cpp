// The slide's inspector sheet: the song basics, the melody instruments, the MIDI programs of the
// section tracks and the metronome with its count-off, each row a label and a value.
//
// Sections:
// ---- Pages ----
// ---- Filling the sheet ----
// ---- Applying an edit ----
// ---- View states and the media bay ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <cstdio>

#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_UTILS.h"

// ---- Pages ----

namespace {

// The values are positions in the sheet, so they must follow the order in which BuildPages adds
// the pages.
enum : int { kPageMain = 0, kPageInstr = 1, kPageProg = 2, kPageMetro = 3 };
// The value of row r is entry 2r + 1.
enum : int { kMainTitle = 1, kMainKeys = 3, kMainMeter = 5, kMainBpm = 7, kMainPreset = 9 };
// The value entries of the "Prog" page: the preset, then one program a section track.
enum : int {
  // Values step by two because the even entries between them are labels. UpdateInspectorSheet
  // walks from kProgVoxMelody to kProgGtrChords in that step, so a program row added here also
  // needs its track in Get_iProgramTrack and its two rows in BuildPages.
  kProgPreset = 1,      // the music preset
  kProgVoxMelody = 3,   // the vox melody's program
  kProgLeadMelody = 5,  // the lead melody's
  kProgBassLine = 7,    // the bass line's
  kProgKbChords = 9,    // the keyboard chords'
  kProgGtrChords = 11   // the guitar chords', the last
};
// The value entries of the "Instr" page: the instrument of each row, by the part it plays.
enum : int {
  // Halving an entry gives its index in m_aeRowInstruments: 1 / 2 = 0, 3 / 2 = 1, 5 / 2 = 2.
  // ApplyInspectorPageEntry relies on this, and UpdateInspectorSheet on the reverse, kInstrVox + 2
  // * zi.
  kInstrVox = 1,   // "Vox:"
  kInstrLead = 3,  // "Lead:"
  kInstrBass = 5,  // "Bass:", the last
};
enum : int { kMetroOn = 1, kMetroBeat = 3, kMetroAccent = 5, kCountOffOn = 7, kCountOffBars = 9 };
constexpr int kPresetChoices = 10;
constexpr int kPercussionChoices = 47;
constexpr int kInstrumentChoices = 4;

// A row's label must be listed directly before its value: entries are counted through both, so row
// 2 has its label at entry 4 and its value at entry 5.
constexpr qvInspectorRow Label(const wchar_t* wszLabel, int ziRow) {
  return {wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3};
}
// The text stays empty here; UpdateInspectorSheet fills in the content on each update.
constexpr qvInspectorRow Value(qvUIControl eControl, int ziRow) {
  return {L"", eControl, QV_UIREFRESH_VIEW_BOXES, ziRow, 1, 3, 3};
}

// The section tracks whose programs the "Prog" page shows, by entry.
int Get_iProgramTrack(int ziEntry) {
  // -1 stands for an entry that is no program row, such as a label or the preset.
  // ApplyInspectorPageEntry uses that as its test before it looks for a program.
  switch (ziEntry) {
    case kProgVoxMelody: return QV_SECTIONTRACK_VOX_MELODY;
    case kProgLeadMelody: return QV_SECTIONTRACK_LEAD_MELODY;
    case kProgBassLine: return QV_SECTIONTRACK_BASS_LINE;
    case kProgKbChords: return QV_SECTIONTRACK_KB_CHORDS;
    case kProgGtrChords: return QV_SECTIONTRACK_GTR_CHORDS;
    default: return -1;
  }
}

// Runs only while the sheet has no pages; later updates refill the entries of the pages made here.
void BuildPages(QvInspectorSheet& sheet) {
  static const qvInspectorRow kMain[] = {Label(L"Title:", 0),   Value(QV_UICONTROL_INPUT, 0),
                                         Label(L"Key(s):", 1),  Value(QV_UICONTROL_INPUT, 1),
                                         Label(L"Meter:", 2),   Value(QV_UICONTROL_INPUT, 2),
                                         Label(L"Bpm:", 3),     Value(QV_UICONTROL_POPUPBOX, 3),
                                         Label(L"Preset:", 4),  Value(QV_UICONTROL_POPUPBOX, 4)};
  static const qvInspectorRow kInstr[] = {Label(L"Vox:", 0),  Value(QV_UICONTROL_POPUPBOX, 0),
                                          Label(L"Lead:", 1), Value(QV_UICONTROL_POPUPBOX, 1),
                                          Label(L"Bass:", 2), Value(QV_UICONTROL_POPUPBOX, 2)};
  static const qvInspectorRow kProg[] = {Label(L"Preset:", 0),      Value(QV_UICONTROL_POPUPBOX, 0),
                                         Label(L"Vox Mel:", 1),     Value(QV_UICONTROL_POPUPBOX, 1),
                                         Label(L"Lead Mel:", 2),    Value(QV_UICONTROL_POPUPBOX, 2),
                                         Label(L"Bassline:", 3),    Value(QV_UICONTROL_POPUPBOX, 3),
                                         Label(L"KB Chords :", 4),  Value(QV_UICONTROL_POPUPBOX, 4),
                                         Label(L"Gtr Chords:", 5),  Value(QV_UICONTROL_POPUPBOX, 5)};
  static const qvInspectorRow kMetro[] = {Label(L"Metronome:", 0), Value(QV_UICONTROL_POPUPBOX, 0),
                                          Label(L"Beat:", 1),      Value(QV_UICONTROL_POPUPBOX, 1),
                                          Label(L"Accent:", 2),    Value(QV_UICONTROL_POPUPBOX, 2),
                                          Label(L"CountOff:", 3),  Value(QV_UICONTROL_POPUPBOX, 3),
                                          Label(L"Period:", 4),    Value(QV_UICONTROL_POPUPBOX, 4)};
  // The counts are array lengths written by hand, two for each row: five rows on "Main" make 10. A
  // row added to an array needs its count raised by 2.
  sheet.Add_spPage_FromRows(L"Main", kMain, 10);
  sheet.Add_spPage_FromRows(L"Instr", kInstr, 6);
  sheet.Add_spPage_FromRows(L"Prog", kProg, 12);
  sheet.Add_spPage_FromRows(L"Metro", kMetro, 10);
}

// The refresh list of an entry is filled once, not grown on every update.
void AddRefreshOnce(QvInspectorSheet& sheet, int ziPage, int ziEntry, unsigned char zi) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(ziPage, ziEntry);
  if (!spEntry) return;
  for (int i = 0; i < spEntry->m_nRefresh; ++i)
    if (spEntry->Get_refresh(i) == zi) return;
  sheet.SetInspectorPageEntry_AddRefresh(ziPage, ziEntry, zi);
}

// The choices are named by position from 0, and ziSelected is a position too. Where the choices
// are the values of an enum starting at 0, position and value are the same number; the tempo and
// the programs need a translation in ApplyInspectorPageEntry.
template <class Name>
void FillPopup(QvInspectorSheet& sheet, int ziPage, int ziEntry, int nChoices, int ziSelected, Name name) {
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (int zi = 0; zi < nChoices; ++zi) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, name(zi).c_str());
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, ziSelected);
}

// Position 0 is "No", which is why the switches are filled with 1 or 0 and read back as v != 0.
std::wstring NoYes(int zi) { return zi ? L"Yes" : L"No"; }

std::wstring PresetName(int zi) { return QvMusicUtils::Get_wszMusicPreset(static_cast<qvMusicPreset>(zi)); }

}  // namespace

// ---- Filling the sheet --------------------------------------------------------------------------------

bool QvSlide::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) BuildPages(sheet);
  sheet.m_wszTitle = bMultiple ? L"Multiple QSheets" : L"QSheet";

  // The slide as the teacher named it; its file ("Slide00.xli") is the lesson's own business.
  sheet.SetInspectorPageEntry_wsz(kPageMain, kMainTitle, Get_wszNumberAndTitle().c_str());
  sheet.SetInspectorPageEntry_bFileName(kPageMain, kMainTitle, true);
  // All keys of the slide share one line, separated by a comma and a space; a slide without keys
  // leaves the text empty.
  std::vector<qvTonic> veKeys;
  Get_vKeys(veKeys);
  std::wstring wszKeys;
  for (qvTonic eKey : veKeys)
    wszKeys += (wszKeys.empty() ? L"" : L", ") + QvMusicUtils::Get_wszTonic(eKey, true, QvMusicUtils::m_bUnicode);
  sheet.SetInspectorPageEntry_wsz(kPageMain, kMainKeys, wszKeys.c_str());
  sheet.SetInspectorPageEntry_b(kPageMain, kMainKeys, true);
  sheet.SetInspectorPageEntry_wsz(kPageMain, kMainMeter,
                                  QvMusicUtils::Get_wszTimeSignature(QV_TIMESIGNATURE_DEFAULT).c_str());
  sheet.SetInspectorPageEntry_b(kPageMain, kMainMeter, true);
  // The popup holds positions, not tempi, and its list is derived from the current m_nBpm.
  // ApplyInspectorPageEntry builds the same list again to turn the chosen position back into a
  // tempo.
  std::vector<unsigned> vnTempi;
  unsigned ziTempo = 0;
  QvMusicUtils::Get_vnPopupBpmEntries(m_nBpm, vnTempi, &ziTempo);
  FillPopup(sheet, kPageMain, kMainBpm, static_cast<int>(vnTempi.size()), static_cast<int>(ziTempo),
            [&](int zi) { return std::to_wstring(vnTempi[zi]); });
  FillPopup(sheet, kPageMain, kMainPreset, kPresetChoices, m_eMusicPreset, PresetName);

  for (int zi = 0; zi < 3; ++zi)
    FillPopup(sheet, kPageInstr, kInstrVox + 2 * zi, kInstrumentChoices, m_aeRowInstruments[zi],
              [](int e) { return QvMusicUtils::Get_wszInstrument(static_cast<qvInstrument>(e)); });

  FillPopup(sheet, kPageProg, kProgPreset, kPresetChoices, m_eMusicPreset, PresetName);
  // Visits entries 3, 5, 7, 9 and 11. Each is put on the refresh list of the preset entry, since
  // choosing a preset may change the programs shown below it.
  for (int ziEntry = kProgVoxMelody; ziEntry <= kProgGtrChords; ziEntry += 2) {
    AddRefreshOnce(sheet, kPageProg, kProgPreset, static_cast<unsigned char>(ziEntry));
    const boost::shared_ptr<QvProgram> spProgram = Get_spProgram(Get_iProgramTrack(ziEntry));
    sheet.SetInspectorPageEntry_BeginPopupEntry(kPageProg, ziEntry);
    // Without a program, or with one that is not General MIDI, the row gets no choices: there is
    // no category to list.
    if (!spProgram || !spProgram->Get_bGM()) continue;
    int iOffset = 0;
    // Only the sounds of the current program's own category are offered, and the selection is the
    // offset within it. If a category ran from 32 to 39, the popup would have eight entries and
    // sound 33 would be selected as offset 1.
    const qvGMCategory eCategory =
        QvMusicUtils::Get_eGMCategory_From_GMSound(static_cast<qvGMSound>(spProgram->Get_iProgram()), &iOffset);
    qvGMSound aeRange[2] = {};
    QvMusicUtils::Get_eGMCategoryRange(eCategory, aeRange);
    // Both ends of the range belong to the category, hence <=.
    for (int e = aeRange[0]; e <= aeRange[1]; ++e)
      sheet.SetInspectorPageEntry_AddPopupEntry(kPageProg, ziEntry,
                                                QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(e)).c_str());
    sheet.SetInspectorPageEntry_i(kPageProg, ziEntry, iOffset);
  }

  const auto Percussion = [](int zi) { return QvMusicUtils::Get_wszGMPercussion(static_cast<qvGMPercussion>(zi)); };
  FillPopup(sheet, kPageMetro, kMetroOn, 2, m_bMetronome ? 1 : 0, NoYes);
  FillPopup(sheet, kPageMetro, kMetroBeat, kPercussionChoices, m_nMetroPercussion, Percussion);
  FillPopup(sheet, kPageMetro, kMetroAccent, kPercussionChoices, m_nMetroAccent, Percussion);
  FillPopup(sheet, kPageMetro, kCountOffOn, 2, m_bCountOff ? 1 : 0, NoYes);
  // One more choice than the maximum, because zero bars is a choice as well: a maximum of 4 gives
  // five entries, "0 Bars" to "4 Bars".
  FillPopup(sheet, kPageMetro, kCountOffBars, static_cast<int>(m_nMaxCountOffBars) + 1,
            static_cast<int>(Get_nCountOffBars()), [](int zi) {
              // Sixteen characters hold even the largest int: ten digits, the five of " Bars" and
              // the closing null.
              wchar_t wsz[16];
              std::swprintf(wsz, 16, L"%i Bars", zi);
              return std::wstring(wsz);
            });
  return true;
}

// ---- Applying an edit ---------------------------------------------------------------------------------

bool QvSlide::Get_bMaySetPreset(int ziEntry) { return ziEntry == kMainPreset || ziEntry == kProgPreset; }

// Takes the position chosen in an entry and stores what it stands for in the slide or in a track's
// program. A position out of range is dropped where a branch checks it, and an entry without a
// branch, such as the title, keys or meter, changes nothing; both still return true. False means
// only that there was no entry.
bool QvSlide::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool /*bSpare*/,
                                      bool /*bFromPanel*/) {
  if (!spEntry) return false;
  const int zi = spEntry->m_ziEntry;
  const int v = spEntry->m_i;
  if (ziPage == kPageMain && zi == kMainPreset) {
    if (v >= 0 && v < QV_MUSICPRESET_COUNT) Set_eMusicPreset(static_cast<qvMusicPreset>(v), true);
  } else if (ziPage == kPageMain && zi == kMainBpm) {
    // Must be built from m_nBpm before the new tempo is stored, or the position would be looked up
    // in a different list from the one shown.
    std::vector<unsigned> vnTempi;
    QvMusicUtils::Get_vnPopupBpmEntries(m_nBpm, vnTempi, nullptr);
    // The test for a negative value comes first: cast to std::size_t, -1 would become a huge
    // number.
    if (v >= 0 && static_cast<std::size_t>(v) < vnTempi.size()) Store(m_nBpm, vnTempi[v]);
  } else if (ziPage == kPageInstr && (zi == kInstrVox || zi == kInstrLead || zi == kInstrBass)) {
    if (v >= 0 && v < kInstrumentChoices) Store(m_aeRowInstruments[zi / 2], static_cast<qvInstrument>(v));
  } else if (ziPage == kPageProg && zi == kProgPreset) {
    if (v >= 0 && v < QV_MUSICPRESET_COUNT) Set_eMusicPreset(static_cast<qvMusicPreset>(v), true);
  } else if (ziPage == kPageProg && Get_iProgramTrack(zi) >= 0) {
    const boost::shared_ptr<QvProgram> spProgram = Get_spProgram(Get_iProgramTrack(zi));
    if (!spProgram) return true;
    // For a program that is not General MIDI the value is taken as the program number itself.
    int iSound = v;
    if (spProgram->Get_bGM()) {
      int iOffset = 0;
      const qvGMCategory eCategory =
          QvMusicUtils::Get_eGMCategory_From_GMSound(static_cast<qvGMSound>(spProgram->Get_iProgram()), &iOffset);
      // Here v is an offset in the category of the program still set, the reverse of what
      // UpdateInspectorSheet does. The category therefore has to be read before Set_iProgram, and
      // an edit in this row stays within it.
      iSound = QvMusicUtils::Get_eGMSound_In_GMCategory(eCategory, v);
    }
    spProgram->Set_iProgram(iSound);
  } else if (ziPage == kPageMetro) {
    switch (zi) {
      case kMetroOn: Store(m_bMetronome, v != 0); break;
      case kMetroBeat: if (v >= 0 && v < kPercussionChoices) Store(m_nMetroPercussion, v); break;
      case kMetroAccent: if (v >= 0 && v < kPercussionChoices) Store(m_nMetroAccent, v); break;
      case kCountOffOn: Store(m_bCountOff, v != 0); break;
      case kCountOffBars:
        // The maximum itself is allowed, matching the popup's maximum + 1 choices.
        if (v >= 0 && static_cast<unsigned>(v) <= m_nMaxCountOffBars) Store(m_nCountOffBars, static_cast<unsigned>(v));
        break;
      default: break;
    }
  }
  // Refilling brings dependent entries into line with the edit: a new preset shows on both pages
  // that carry it, and the tempo list is built around the new tempo.
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- View states and the media bay ------------------------------------------------------------------

namespace {
// The tooltip of the media bay's items.
constexpr int kMediaBayToolTip = 75;
}  // namespace

// Copies the host's timeline values into the slide, as many as both sides have room for.
// m_vfViewStates is not resized, and it keeps its old values when the host has none to give.
void QvSlide::ViewStates_Collect() {
  float afTimeline[QV_LIBRARYHOST_TIMELINE_VALUES];
  if (!QvLibraryHost::Get_spLibraryHost()->Get_fTimelineViewStates(afTimeline)) return;
  for (std::size_t zi = 0; zi < m_vfViewStates.size() && zi < QV_LIBRARYHOST_TIMELINE_VALUES; ++zi)
    m_vfViewStates[zi] = afTimeline[zi];
}

void QvSlide::ViewStates_Restore() {
  // A first value of -1 marks states not yet collected; the timeline's present ones are then taken
  // over, so that a first visit hands the host back its own values.
  if (m_vfViewStates.empty() || m_vfViewStates[0] == -1.0f) ViewStates_Collect();
  float afTimeline[QV_LIBRARYHOST_TIMELINE_VALUES];
  // The host takes a full array, so places the slide has no value for are filled with -1: with
  // three stored values, the fourth and later ones are -1.
  for (std::size_t zi = 0; zi < QV_LIBRARYHOST_TIMELINE_VALUES; ++zi)
    afTimeline[zi] = zi < m_vfViewStates.size() ? m_vfViewStates[zi] : -1.0f;
  QvLibraryHost::Get_spLibraryHost()->Set_fTimelineViewStates(afTimeline);
}

// Goes through the setter so that switching the view off also clears the tooltip.
void QvSlide::Toggle_bMediaBay() { Set_bInspectorMediaView(!m_bInspectorMediaView); }

void QvSlide::Set_bInspectorMediaView(bool bMediaView) {
  m_bInspectorMediaView = bMediaView;
  // Only leaving the media view clears the box, as its tooltip belongs to items of that view.
  if (!bMediaView) QvLibraryHost::Get_spLibraryHost()->Clear_ToolTipBox(kMediaBayToolTip);
}
