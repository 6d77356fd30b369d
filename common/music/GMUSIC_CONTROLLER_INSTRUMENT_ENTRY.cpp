// Note entry on the on-screen instrument: the one road by which clicks, typed keys, MIDI input and
// the highlight light cells and sound notes, the computer-keyboard layout, and the edits of the
// caption drum item or melody that entered notes and arrow keys issue as commands.
//
// Sections:
// ---- Computer-keyboard layout ----
// ---- Sounding a note ----
// ---- Typed notes ----
// ---- Edits of the caption item ----
// ---- Arrow keys ----
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_RECORDER.h"
#include "music/GMUSIC_UTILS.h"

// ---- Computer-keyboard layout ----

namespace {

constexpr int kDrumsChannel = 9;
constexpr int kFirstStep = 1;
constexpr int kLastStep = 16;

// Each key row unshifted and shifted: the column in its row is the fret on the necks.
const char* const kKeyRows[8] = {"1234567890", "!@#$%^&*()", "qwertyuiop", "QWERTYUIOP",
                                 "asdfghjkl;", "ASDFGHJKL:", "zxcvbnm,./", "ZXCVBNM<>?"};
const char* const kShiftedChars = "!@#$%^&*()QWERTYUIOPASDFGHJKL:ZXCVBNM<>?\n";

// The top two rows play a piano from 32 to 53, the bottom two one from 48 to 64; a key and its
// shifted character give the same note.
const struct {
  const char* szKeys;
  int nNote;
} kKeyboardKeys[] = {
    {"1!", 32}, {"qQ", 33}, {"2@", 34}, {"wW", 35}, {"eE", 36}, {"4$", 37}, {"rR", 38}, {"5%", 39}, {"tT", 40},
    {"yY", 41}, {"7&", 42}, {"uU", 43}, {"8*", 44}, {"iI", 45}, {"9(", 46}, {"oO", 47}, {"pP", 48}, {"0)", 49},
    {"[{", 50}, {"-_", 51}, {"]}", 52}, {"|", 53},  {"zZ", 48}, {"sS", 49}, {"xX", 50}, {"dD", 51}, {"cC", 52},
    {"vV", 53}, {"gG", 54}, {"bB", 55}, {"hH", 56}, {"nN", 57}, {"jJ", 58}, {"mM", 59}, {",<", 60}, {"lL", 61},
    {".>", 62}, {";:", 63}, {"/?", 64},
};

// The number row plays the Kick Drum up to the Closed Hi-Hat on "-".
const struct {
  const char* szKeys;
  qvPatternTrack eTrack;
} kDrumKeys[] = {
    {"1!", QV_PATTERNTRACK_KICK_DRUM},  {"2@", QV_PATTERNTRACK_RIM_SHOT},      {"3#", QV_PATTERNTRACK_SNARE_DRUM},
    {"4$", QV_PATTERNTRACK_LOW_TOM},    {"5%", QV_PATTERNTRACK_MID_TOM},       {"6^", QV_PATTERNTRACK_HIGH_TOM},
    {"7&", QV_PATTERNTRACK_HAND_CLAP},  {"8*", QV_PATTERNTRACK_CRASH_CYMBAL},  {"9(", QV_PATTERNTRACK_RIDE_CYMBAL},
    {"0)", QV_PATTERNTRACK_OPEN_HIHAT}, {"-_", QV_PATTERNTRACK_CLOSED_HIHAT},
};

struct QvKeyMaps {
  std::map<unsigned char, int> mKeyboard;
  std::map<unsigned char, qvPatternTrack> mDrums;
  // Row from the top (0 the number row) and column of every character of the four rows.
  std::map<unsigned char, std::pair<int, int>> mStringed;
  std::set<unsigned char> sShifted;
};

// Filled once, on first use, and never changed (a function-local static is made thread-safely).
const QvKeyMaps& Get_keyMaps() {
  static const QvKeyMaps maps = [] {
    QvKeyMaps m;
    for (const auto& k : kKeyboardKeys)
      for (const char* p = k.szKeys; *p; ++p) m.mKeyboard[static_cast<unsigned char>(*p)] = k.nNote;
    for (const auto& k : kDrumKeys)
      for (const char* p = k.szKeys; *p; ++p) m.mDrums[static_cast<unsigned char>(*p)] = k.eTrack;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; kKeyRows[r][c]; ++c) m.mStringed[static_cast<unsigned char>(kKeyRows[r][c])] = {r / 2, c};
    for (const char* p = kShiftedChars; *p && *p != '\n'; ++p) m.sShifted.insert(static_cast<unsigned char>(*p));
    return m;
  }();
  return maps;
}

std::wstring Lowered(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
  return wsz;
}

int Execute(const std::wstring& wszCommand, const std::wstring& wszParams) {
  return QvItemHost::Get_spItemHost()->ExecuteCommand(wszCommand, Lowered(wszParams));
}

std::wstring Format(const wchar_t* wszFormat, int a, int b = 0) {
  wchar_t wsz[64];
  std::swprintf(wsz, 64, wszFormat, a, b);
  return wsz;
}

// What went out last on the live output, so a section track's program goes out again when it
// changed or another track played in between.
struct QvSentSound {
  bool bSent = false;
  qvSectionTrack eTrack = QV_SECTIONTRACK_LYRICS;
  int iProgram = -1;
  int iBank = -1;
};
QvSentSound s_sentSound;

}  // namespace

void QvControllerInstrument::Reset_SentProgram() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  s_sentSound = QvSentSound();
}

// ---- Sounding a note ----

// Drums play on channel 10 with no program. Another track plays on channel 1 with its program; a
// device takes the bank select only before the program change, so the bank goes out first.
void QvControllerInstrument::SelectSound(qvSectionTrack eTrack) {
  const boost::shared_ptr<QvInstrumentSound> spSound = QvInstrumentSound::Get_spInstrumentSound();
  if (eTrack == QV_SECTIONTRACK_DRUMS) {
    if (s_sentSound.bSent && s_sentSound.eTrack == eTrack) return;
    spSound->Set_ziActiveChannel(kDrumsChannel);
    s_sentSound = {true, eTrack, -1, -1};
    return;
  }
  const boost::shared_ptr<QvProgram> spProgram =
      QvChordCellsHost::Get_spHost()->Get_spProgram(QvItemHost::Get_spItemHost()->Get_spTargetSlide(), eTrack);
  if (!spProgram) {
    s_sentSound.bSent = true;
    s_sentSound.eTrack = eTrack;
    return;
  }
  const int iProgram = spProgram->Get_iProgram();
  const int iBank = spProgram->Get_iBank();
  if (s_sentSound.bSent && s_sentSound.eTrack == eTrack && s_sentSound.iProgram == iProgram &&
      s_sentSound.iBank == iBank)
    return;
  spSound->Set_ziActiveChannel(0);
  spSound->Midi_BankChange(iBank, true);
  spSound->Midi_ProgramChange(iProgram, true);
  s_sentSound = {true, eTrack, iProgram, iBank};
}

bool QvControllerInstrument::Set_nMidiCommand(qvMidiCommand eCommand, const boost::shared_ptr<QvItem>& spItem,
                                              int nNote, int a, int b, bool bRootNote, bool bSound, bool bRefresh) {
  bool bChanged = false;
  if (eCommand == QV_MIDICOMMAND_NOTE_ON || eCommand == QV_MIDICOMMAND_NOTE_OFF) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const bool bNoteOn = eCommand == QV_MIDICOMMAND_NOTE_ON;
    bChanged = Set_eNotes(spItem, static_cast<qvNote>(nNote), m_eInstrument, eCommand, a, b, bRootNote);
    if (bChanged && bSound) {
      if (bNoteOn && !QvIsMidiNote(nNote)) {
        // Refused here with its message: nothing outside 0 to 127 may reach the port.
        QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Wrong note value");
      } else {
        if (bNoteOn) SelectSound(QvMusicUtils::Get_eInstrument_To_eSectionTrack(m_eInstrument));
        // The locked path: MIDI thru echoes on the same port from the input thread.
        QvInstrumentSound::Get_spInstrumentSound()->Midi_PlayEvent(eCommand, nNote, true);
      }
    }
  }
  if (bRefresh) QvOSDependent::Get_spOSDependent()->OSView_Redraw();
  return bChanged;
}

// ---- Typed notes ----

bool QvControllerInstrument::Set_nAlphanumericNote(unsigned nChar, qvMidiCommand eCommand) {
  if (!Get_bAlphanumericInput()) return false;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const QvKeyMaps& maps = Get_keyMaps();
  const unsigned char c = static_cast<unsigned char>(nChar & 0xFF);
  const bool bNoteOn = eCommand == QV_MIDICOMMAND_NOTE_ON;
  switch (QvInstrumentKind::Get_ePlayedOn(m_eInstrument)) {
    case QV_PLAYEDON_PADS: {
      const auto it = maps.mDrums.find(c);
      if (it == maps.mDrums.end()) return false;
      Set_nMidiCommand(eCommand, {}, QvMusicUtils::Get_eNote_PatternTrack(it->second), it->second, kFirstStep, false,
                       true, true);
      return true;
    }
    case QV_PLAYEDON_NECK: {
      m_bShiftedKey = maps.sShifted.count(c) > 0;
      const auto it = maps.mStringed.find(c);
      if (it == maps.mStringed.end()) return false;
      // Four rows of computer keys play the top four strings; shifted, six (as many as the neck has).
      const int iTop = std::min(Get_nStrings_stringed(m_eInstrument), m_bShiftedKey ? 6 : 4) - 1;
      const int ziString = iTop - it->second.first;
      const int ziFret = it->second.second;
      qvNote eNote;
      if (!QvMusicUtils::Get_eStringedStringNote(m_eInstrument, ziString, static_cast<unsigned>(ziFret), &eNote))
        return true;
      if (!bNoteOn) m_veStringState.fill(2);
      Set_nMidiCommand(eCommand, {}, eNote, ziString, ziFret, false, true, true);
      if (bNoteOn) {
        qvDegree eDegree = QV_DEGREE_UNASSIGNED;
        Apply_eDegree_to_spSelectItem(eNote, &eDegree);
        if (Get_spCaptionMelody()) Apply_MelodyNote(m_eInstrument, eDegree, eNote, ziString, ziFret);
      }
      return true;
    }
    case QV_PLAYEDON_KEYS: {
      const auto it = maps.mKeyboard.find(c);
      if (it == maps.mKeyboard.end()) return false;
      const qvNote eNote = static_cast<qvNote>(it->second);
      Set_nMidiCommand(eCommand, {}, eNote, 0, 0, false, true, true);
      if (bNoteOn) {
        qvDegree eDegree = QV_DEGREE_UNASSIGNED;
        Apply_eDegree_to_spSelectItem(eNote, &eDegree);
        if (Get_spCaptionMelody()) Apply_MelodyNote(QV_INSTRUMENT_KEYBOARD, eDegree, eNote, 0, 0);
      }
      return true;
    }
    default:
      return false;
  }
}

void QvControllerInstrument::Set_NoteDownBackUp() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  switch (QvInstrumentKind::Get_ePlayedOn(m_eInstrument)) {
    case QV_PLAYEDON_PADS:
      for (auto& aspTrack : m_aspDrumsCells)
        for (auto& spCell : aspTrack)
          if (spCell) spCell->m_bOn = false;
      break;
    case QV_PLAYEDON_NECK: {
      const int nStrings = Get_nStrings_stringed(m_eInstrument);
      for (int s = 0; s < nStrings; ++s)
        for (int f = 0; f < kFrets; ++f) {
          qvNote eNote;
          if (Get_bOn_stringed(m_eInstrument, f, s) &&
              QvMusicUtils::Get_eStringedStringNote(m_eInstrument, s, static_cast<unsigned>(f), &eNote))
            Set_nMidiCommand(QV_MIDICOMMAND_NOTE_OFF, {}, eNote, s, f, false, true, true);
        }
      break;
    }
    case QV_PLAYEDON_KEYS:
      for (int n = 0; n < kMidiNotes; ++n)
        if (Get_bOn_kb(n)) Set_nMidiCommand(QV_MIDICOMMAND_NOTE_OFF, {}, n, 0, 0, false, true, true);
      break;
    default:
      break;
  }
}

void QvControllerInstrument::Apply_eDegree_to_spSelectItem(qvNote eNote, qvDegree* peDegree) {
  qvTonic eKey = QV_TONIC_C;
  qvMode eMode = QV_MODE_MAJOR;
  QvChordCellsHost::Get_spHost()->Get_eActiveKeyMode(eKey, eMode);
  for (int d = 1; d <= 7; ++d) {
    qvNote eRoot = QV_NOTE_PITCHCLASS_C;
    QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(eKey, eMode, static_cast<qvDegree>(d), &eRoot, nullptr,
                                                          nullptr);
    if (!QvMusicUtils::Get_bSameNotes(eRoot, eNote)) continue;
    if (peDegree) *peDegree = static_cast<qvDegree>(d);
    if (QvInstrumentSound::Get_spInstrumentSound()->Get_bSlidePlaying() && Get_bRecordingInput())
      QvRecorder::Get_spRecorder()->RecordDegree(static_cast<qvDegree>(d), QV_ACCIDENTAL_NATURAL);
  }
}

void QvControllerInstrument::Instr_To_SelectItem(qvInstrument eInstrument) {
  const boost::shared_ptr<QvItem> spItem = QvItemHost::Get_spItemHost()->Get_spSelectedItem();
  if (!spItem) return;
  qvNote aeNotes[10];
  int ziString = 0;
  int ziFret = 0;
  if (Get_eNotes(eInstrument, aeNotes, 10, &ziString, &ziFret) == 0) return;
  if (const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spItem)) {
    spChord->Set_eNote(aeNotes[0], false);
    spChord->FindChordVoicings();
    if (QvInstrumentKind::Of(eInstrument).bChordVoicings)
      spChord->SelStringFretVoicing(static_cast<unsigned>(ziString), static_cast<unsigned>(ziFret));
    Set_eNotes(eInstrument, spChord, true, QV_MIDICOMMAND_NOTE_ON);
  } else if (const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem)) {
    spNote->Set_eNote(aeNotes[0], false);
  }
}

std::wstring QvControllerInstrument::Get_wszMidiCommand_Key() {
  return QvMusicUtils::Get_wszTonic(QvChordCellsHost::Get_spHost()->Get_eTargetEditableTonic(), true,
                                    QvMusicUtils::m_bUnicode);
}

// ---- Edits of the caption item ----

int QvControllerInstrument::Apply_DrumsNote(int ziTrack, int ziStep, int /*iState*/) {
  return Execute(L"drums", Format(L"toggle,%i+%i", ziTrack, ziStep));
}

int QvControllerInstrument::Apply_MelodyNote(qvInstrument eInstrument, qvDegree eDegree, qvNote eNote, int ziString,
                                             int ziFret) {
  std::wstring wszParams = L"note," + QvMusicUtils::Get_wszInstrument(eInstrument) + L"+" +
                           QvMusicUtils::Get_wszDegree(eDegree, true) + L"+" + Format(L"%i", static_cast<int>(eNote));
  if (QvInstrumentKind::Get_bStringed(eInstrument))
    wszParams += Format(L"+%i+%i", ziFret, ziString);
  return Execute(L"melody", wszParams);
}

// ---- Arrow keys ----

namespace {

constexpr unsigned kKeyLeft = 356;
constexpr unsigned kKeyUp = 357;
constexpr unsigned kKeyRight = 358;
constexpr unsigned kKeyDown = 359;

int Get_ziSteppedPatternStep(int ziStep, unsigned nKey) {
  if (nKey == kKeyLeft) return ziStep <= kFirstStep ? kLastStep : ziStep - 1;
  return ziStep >= kLastStep ? kFirstStep : ziStep + 1;
}

}  // namespace

bool QvControllerInstrument::OnKeyArrow_Drums(unsigned nKey, unsigned /*nModifiers*/) {
  const boost::shared_ptr<QvDrums> spDrums = Get_spCaptionDrums();
  if (!spDrums) return false;
  const int ziStep = static_cast<int>(QvDrums::m_eActivePatternStep);
  if (nKey == kKeyLeft || nKey == kKeyRight) {
    Execute(L"drums", Format(L"patternstep,%i", Get_ziSteppedPatternStep(ziStep, nKey)));
    return true;
  }
  if (nKey != kKeyUp && nKey != kKeyDown) return false;
  std::vector<qvPatternTrack> veTracks;
  unsigned ziActive = 0;
  const bool bActivePresent = spDrums->Get_vePresentPatternTracks(veTracks, ziActive);
  if (veTracks.empty()) return false;
  const int n = static_cast<int>(veTracks.size());
  int zi;
  if (!bActivePresent)
    // An active track that is not drawn: the arrow enters the rows at their first (down) or last (up).
    zi = nKey == kKeyUp ? n - 1 : 0;
  else
    zi = (static_cast<int>(ziActive) + (nKey == kKeyUp ? n - 1 : 1)) % n;
  Execute(L"drums", Format(L"patterntrack,%i", static_cast<int>(veTracks[zi])));
  return true;
}

bool QvControllerInstrument::OnKeyArrow_Melody(unsigned nKey, unsigned /*nModifiers*/) {
  const boost::shared_ptr<QvMelody> spMelody = Get_spCaptionMelody();
  if (!spMelody) return false;
  const qvPatternStep eStep = QvMelody::m_eActivePatternStep;
  if (nKey == kKeyLeft || nKey == kKeyRight) {
    Execute(L"drawmode", Format(L"patternstep,%i", Get_ziSteppedPatternStep(static_cast<int>(eStep), nKey)));
    return true;
  }
  if (nKey != kKeyUp && nKey != kKeyDown) return false;
  static const wchar_t* const kStates[QV_RHYTHMSTATE_COUNT] = {L"off", L"on", L"sustain"};
  const int iState = static_cast<int>(spMelody->Get_eStepRhythmState(eStep));
  const int iNext = ((iState + (nKey == kKeyUp ? 2 : 1)) % 3 + 3) % 3;
  Execute(L"melody", std::wstring(L"state,") + kStates[iNext]);
  return true;
}
