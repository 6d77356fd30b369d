// The MIDI event item: decoding, note and octave edits, field texts and its inspector pages.
#include "sound/GSOUND_MIDIEVENT.h"

#include <cstdio>

#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_UTILS.h"
#include "zuza/Midi.h"
#include "zuza/Song.h"

namespace {

// These follow the order in which BuildPages adds the pages.
enum : int { kPageMain = 0, kPageTime = 1 };
// Positions of the two popup boxes in kMain, each directly after its label.
enum : int { kMainNote = 1, kMainOctave = 3 };
// Time to Radar Max: the page grid has nine rows, so the tenth beat value (Aesthetic Min) is not
// shown.
constexpr int kTimeRows = QV_INSPECTOR_LASTROW + 1;

// The conversion takes a pointer to a clock value, so the integer goes through a local first.
double Beats(int iClock) {
  const qvZuzaClock clock = iClock;
  return QvMusicUtils::Get_fBeats_From_ZuzaClock(&clock);
}

// Positive modulo, so that a (never expected) negative note still gives a pitch class 0 to 11.
int PitchClass(int iNote) { return ((iNote % 12) + 12) % 12; }

void BuildPages(QvInspectorSheet& sheet) {
  static const qvInspectorRow kMain[] = {{L"Note:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 4},
                                         {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 4, 4},
                                         {L"Octave:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 4},
                                         {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 4, 4}};
  sheet.Add_spPage_FromRows(L"Main", kMain, 4);
  // The rows below only point at their label text, so the strings have to outlive them. The array
  // has a fixed size, so no string moves once its address has been taken.
  std::wstring awszLabels[kTimeRows];
  qvInspectorRow aTime[2 * kTimeRows];
  for (int j = 0; j < kTimeRows; ++j) {
    // Row j shows beat value j + 1, and each row takes two entries. Beat value k therefore has its
    // field at entry 2k - 1: value 1 at entry 1, value 2 at entry 3. UpdateInspectorSheet and
    // ApplyInspectorPageEntry both count on this.
    awszLabels[j] = QvItem::Get_wszItemBeat(static_cast<qvItemBeat>(j + 1)) + L":";
    aTime[2 * j] = {awszLabels[j].c_str(), QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, j, 0, 1, 3};
    aTime[2 * j + 1] = {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, j, 1, 3, 3};
  }
  sheet.Add_spPage_FromRows(L"Time", aTime, 2 * kTimeRows);
}

}  // namespace

QvMidiEvent::QvMidiEvent() : QvItem(QV_ITEMTYPE_MIDI_EVENT) { Reset(); }

QvMidiEvent::QvMidiEvent(unsigned ziIndex, const int* piTime, const int* piOffTime, int iStatus, int iOffStatus,
                         int iData1, int iData2, int iChannel, int iPort, const ZUZA::MidiEvent* pEvent,
                         const boost::shared_ptr<ZUZA::Song>& spSong)
    : QvItem(QV_ITEMTYPE_MIDI_EVENT) {
  Reset();
  m_ziIndex = ziIndex;
  m_iTime = piTime ? *piTime : 0;
  m_iOffTime = piOffTime ? *piOffTime : 0;
  m_iStatus = iStatus;
  m_iOffStatus = iOffStatus;
  m_iData1 = iData1;
  m_iData2 = iData2;
  m_iChannel = iChannel;
  m_iPort = iPort;
  m_pEvent = pEvent;
  // The song is held only together with an event; without one there is no address it would have to
  // keep valid.
  m_spSong = pEvent ? spSong : boost::shared_ptr<ZUZA::Song>();
  // Has to come last, since the beats are worked out from the times stored above.
  Update_fBeats();
}

QvMidiEvent::QvMidiEvent(unsigned ziIndex, const ZUZA::MidiEvent* pEvent, const boost::shared_ptr<ZUZA::Song>& spSong)
    : QvItem(QV_ITEMTYPE_MIDI_EVENT) {
  Reset();
  m_ziIndex = ziIndex;
  // Without an event the item keeps its index, and the other fields stay at the zeros set by
  // Reset.
  if (!pEvent) return;
  m_pEvent = pEvent;
  m_spSong = spSong;
  Update_FromEvent();
}

// Reads everything but the index again from the song's event, replacing edits made to this item's
// note, times and beats.
void QvMidiEvent::Update_FromEvent() {
  if (!m_pEvent) return;
  m_iTime = m_pEvent->time;
  m_iOffTime = m_pEvent->offTime;
  m_iStatus = static_cast<int>(m_pEvent->data.status());
  m_iOffStatus = static_cast<int>(m_pEvent->offData.status());
  m_iData1 = static_cast<int>(m_pEvent->data.data1());
  m_iData2 = static_cast<int>(m_pEvent->data.data2());
  m_iChannel = m_pEvent->data.channel();
  m_iPort = m_pEvent->data.port;
  Update_fBeats();
}

QvMidiEvent::QvMidiEvent(const QvMidiEvent& source) : QvItem(source) {
  Reset();
  CopyFields(source);
}

QvMidiEvent& QvMidiEvent::operator=(const QvMidiEvent& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  CopyFields(source);
  return *this;
}

// The copy refers to the same song event as its source and shares the song. A new field has to be
// added both here and in Reset.
void QvMidiEvent::CopyFields(const QvMidiEvent& source) {
  m_ziIndex = source.m_ziIndex;
  m_iTime = source.m_iTime;
  m_iOffTime = source.m_iOffTime;
  m_iStatus = source.m_iStatus;
  m_iOffStatus = source.m_iOffStatus;
  m_iData1 = source.m_iData1;
  m_iData2 = source.m_iData2;
  m_iChannel = source.m_iChannel;
  m_iPort = source.m_iPort;
  m_pEvent = source.m_pEvent;
  m_spSong = source.m_spSong;
}

void QvMidiEvent::Reset() {
  m_ziIndex = 0;
  m_iTime = m_iOffTime = 0;
  m_iStatus = m_iOffStatus = 0;
  m_iData1 = m_iData2 = 0;
  m_iChannel = m_iPort = 0;
  m_pEvent = nullptr;
  m_spSong.reset();
}

void QvMidiEvent::Update_fBeats() {
  Set_fBeat(QV_ITEMBEAT_TIME, Beats(m_iTime), true);
  // A note from beat 2 to beat 3.5 gets a duration of 1.5.
  Set_fBeat(QV_ITEMBEAT_DURATION, Beats(m_iOffTime) - Beats(m_iTime), true);
}

boost::shared_ptr<QvItem> QvMidiEvent::Get_spNewCopy() { return NewCopy_As<QvMidiEvent>(); }

bool QvMidiEvent::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // Takes over the event fields only; unlike operator=, it does not assign the QvItem part.
  if (spItem->Get_eItemType() == Get_eItemType()) CopyFields(*boost::static_pointer_cast<QvMidiEvent>(spItem));
  return true;
}

QvBBox* QvMidiEvent::Get_pbbox(qvItemBBox eKind) {
  // The cast makes a negative kind very large, so one comparison covers both ends of the range.
  // Callers have to expect null.
  const unsigned zi = static_cast<unsigned>(eKind);
  return zi < m_abbox.size() ? &m_abbox[zi] : nullptr;
}

// Expects the command as four bits, without the channel: 9 for a status byte of 0x90. The full
// byte, 144, would come out as invalid, like every other number not listed.
qvMidiCommand QvMidiEvent::Get_eMidiCommand(int iStatus) {
  switch (iStatus) {
    case 1: return QV_MIDICOMMAND_META;
    case 8: return QV_MIDICOMMAND_NOTE_OFF;
    case 9: return QV_MIDICOMMAND_NOTE_ON;
    case 10: return QV_MIDICOMMAND_KEY_PRESSURE;
    case 11: return QV_MIDICOMMAND_CONTROL_CHANGE;
    case 12: return QV_MIDICOMMAND_PROGRAM_CHANGE;
    case 13: return QV_MIDICOMMAND_CHANNEL_PRESSURE;
    case 14: return QV_MIDICOMMAND_PITCH_BEND;
    case 15: return QV_MIDICOMMAND_SYSTEM_COMMAND;
    default: return QV_MIDICOMMAND_INVALID;
  }
}

void QvMidiEvent::Set_eNote(int eNote, bool bKeepOctave) {
  // With the octave kept, eNote is a pitch class: note 64 set to 7 becomes 60 + 7 = 67. Otherwise
  // eNote is the complete MIDI note number. Only this item changes, not the song's event.
  m_iData1 = bKeepOctave ? eNote + (m_iData1 - PitchClass(m_iData1)) : eNote;
}

// Octaves count from -1, which holds notes 0 to 11, hence the extra 12. Note 67 moved to octave 3
// becomes 36 + 7 + 12 = 55.
void QvMidiEvent::Set_nOctave(int nOctave) { m_iData1 = nOctave * 12 + PitchClass(m_iData1) + 12; }

boost::shared_ptr<QvItem> QvMidiEvent::Get_spItemOrigin() const { return m_pEvent ? m_pEvent->item : boost::shared_ptr<QvItem>(); }

std::string QvMidiEvent::Get_szEventParam(qvMidiEventParam eParam, bool bWithName) const {
  static const char* const kNames[QV_MIDIEVENTPARAM_COUNT] = {"index", "time",  "offtime", "status", "offstatus",
                                                              "data1", "data2", "channel", "port"};
  // Names and values are both indexed by eParam, so the two lists have to keep the order of
  // qvMidiEventParam.
  const int aiValues[QV_MIDIEVENTPARAM_COUNT] = {static_cast<int>(m_ziIndex), m_iTime, m_iOffTime, m_iStatus, m_iOffStatus,
                                                 m_iData1, m_iData2, m_iChannel, m_iPort};
  if (eParam < 0 || eParam >= QV_MIDIEVENTPARAM_COUNT) return {};
  std::string szText = bWithName ? std::string(kNames[eParam]) + "=" : std::string();
  // The time is named only, as the event lists have always shown it.
  if (eParam == QV_MIDIEVENTPARAM_TIME) return szText;
  char sz[16];
  // The index is padded to two digits, so 3 gives "03". The longest int has 11 characters and fits
  // the buffer with its terminator.
  std::snprintf(sz, sizeof sz, eParam == QV_MIDIEVENTPARAM_INDEX ? "%02i" : "%i", aiValues[eParam]);
  return szText + sz;
}

std::string QvMidiEvent::Get_szEventParams(bool bWithName) const {
  std::string szText;
  // The parts follow each other without a separator, as in "index=03time=offtime=480".
  for (int i = 0; i < QV_MIDIEVENTPARAM_COUNT; ++i) szText += Get_szEventParam(static_cast<qvMidiEventParam>(i), bWithName);
  return szText;
}

bool QvMidiEvent::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) BuildPages(sheet);
  sheet.m_wszTitle = bMultiple ? L"Multiple Events" : L"Event";
  // Unlike the pages, both popup lists are filled again at every refresh.
  sheet.SetInspectorPageEntry_BeginPopupEntry(kPageMain, kMainNote);
  for (int i = 0; i < 12; ++i)
    sheet.SetInspectorPageEntry_AddPopupEntry(kPageMain, kMainNote,
                                              QvMusicUtils::Get_wszNote(static_cast<qvNote>(i), false, true).c_str());
  sheet.SetInspectorPageEntry_i(kPageMain, kMainNote, PitchClass(m_iData1));
  sheet.SetInspectorPageEntry_BeginPopupEntry(kPageMain, kMainOctave);
  for (int k = -1; k <= 9; ++k) sheet.SetInspectorPageEntry_AddPopupEntry(kPageMain, kMainOctave, std::to_wstring(k).c_str());
  // The value is a position in the list, whose first entry is "-1". Note 60 gives position 5,
  // which reads "4", the same count as in Set_nOctave.
  sheet.SetInspectorPageEntry_i(kPageMain, kMainOctave, m_iData1 / 12);
  for (int j = 1; j <= kTimeRows; ++j) sheet.SetInspectorPageEntry_f(kPageTime, 2 * j - 1, Get_fBeat(static_cast<qvItemBeat>(j)));
  return true;
}

bool QvMidiEvent::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                          boost::shared_ptr<QvInspectorEntry> spEntry, bool /*bRefill*/,
                                          bool /*bSpare*/, bool bFromPanel) {
  if (spEntry) {
    const int ziEntry = spEntry->m_ziEntry;
    // m_i is the chosen list position, not the octave shown: position 5 with pitch class 7 gives
    // 67. Each of the two popups changes its own part of the note and leaves the other.
    if (ziPage == kPageMain && ziEntry == kMainOctave) m_iData1 = PitchClass(m_iData1) + spEntry->m_i * 12;
    if (ziPage == kPageMain && ziEntry == kMainNote) m_iData1 = m_iData1 - PitchClass(m_iData1) + spEntry->m_i;
    // Fields have odd entry numbers and labels even ones; entry 3 leads back to beat value 2. The
    // edit sets the beat only, and the clock times in m_iTime and m_iOffTime stay as they were.
    if (ziPage == kPageTime && ziEntry % 2 == 1 && ziEntry <= 2 * kTimeRows - 1)
      Set_fBeat(static_cast<qvItemBeat>((ziEntry + 1) / 2), spEntry->m_f, true);
  }
  // Runs after the edit so that the sheet shows the new values, and also when no entry was passed.
  if (bFromPanel && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
