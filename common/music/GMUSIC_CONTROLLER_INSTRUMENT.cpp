// QvControllerInstrument: the current instrument, the lit notes and the sound of notes played on it.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <algorithm>
#include <iterator>

#include "basics/QvOSDependent.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROGRAM.h"

namespace {

boost::shared_ptr<QvInstrumentSound>& Get_rspSound() {
  static boost::shared_ptr<QvInstrumentSound> spSound(new QvInstrumentSound());
  return spSound;
}

constexpr int kDrumsChannel = 9;
constexpr int kHighestNote = 127;

boost::shared_ptr<QvControllerInstrument>& Get_rspTemp() {
  static boost::shared_ptr<QvControllerInstrument> spTemp;
  return spTemp;
}

int Get_ziInstrument(qvInstrument eInstrument) {
  const int zi = static_cast<int>(eInstrument);
  return zi >= 0 && zi < QV_CONTROLLER_INSTRUMENTS ? zi : -1;
}

// The MIDI notes an item shows: a note its pitch, a note group its notes, a chord its selected voicing.
std::set<int> Get_snItemNotes(const boost::shared_ptr<QvItem>& spItem) {
  std::set<int> snNotes;
  if (!spItem) return snNotes;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_NOTE:
      snNotes.insert(static_cast<int>(spItem->Get_eNote()));
      break;
    case QV_ITEMTYPE_NOTE_GROUP:
      if (const boost::shared_ptr<QvNoteGroup> spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spItem))
        for (unsigned zi = 0; zi < spGroup->Get_nNotes(); ++zi)
          snNotes.insert(static_cast<int>(spGroup->Get_spNoteRef(zi)->Get_eNote()));
      break;
    case QV_ITEMTYPE_CHORD:
      if (const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spItem)) {
        qvNote aeNotes[6];
        const unsigned n = spChord->GetVoicingNotes(spChord->Get_ziVoicing(), aeNotes, nullptr, true);
        for (unsigned zi = 0; zi < n && zi < 6; ++zi) snNotes.insert(static_cast<int>(aeNotes[zi]));
      }
      break;
    default:
      break;
  }
  return snNotes;
}

}  // namespace

boost::shared_ptr<QvInstrumentSound> QvInstrumentSound::Get_spInstrumentSound() { return Get_rspSound(); }

void QvInstrumentSound::Set_spInstrumentSound(const boost::shared_ptr<QvInstrumentSound>& spSound) {
  Get_rspSound() = spSound ? spSound : boost::shared_ptr<QvInstrumentSound>(new QvInstrumentSound());
}

QvControllerInstrument::QvControllerInstrument()
    : m_eInstrument(QV_INSTRUMENT_KEYBOARD), m_eLastSoundTrack(QV_SECTIONTRACK_COUNT), m_bRecordingInput(false) {}

boost::shared_ptr<QvControllerInstrument> QvControllerInstrument::Get_spControllerInstrument() {
  if (Get_rspTemp()) return Get_rspTemp();
  static boost::shared_ptr<QvControllerInstrument> spMain;
  if (!spMain) {
    spMain.reset(new QvControllerInstrument());
    spMain->Init();
  }
  return spMain;
}

void QvControllerInstrument::Set_spTempControllerInstrument(boost::shared_ptr<QvControllerInstrument> spController) {
  Get_rspTemp() = spController;
}

void QvControllerInstrument::Init() { Reset_bOn_All(); }

void QvControllerInstrument::Reset_bOn_All() {
  for (std::set<int>& snOn : m_asnOn) snOn.clear();
}

void QvControllerInstrument::MatchItemType(const boost::shared_ptr<QvItem>& spItem,
                                           const std::array<qvInstrument, 3>& aeRowInstruments) {
  if (!spItem) return;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_DRUMS:
      m_eInstrument = QV_INSTRUMENT_DRUMS;
      break;
    case QV_ITEMTYPE_CHORD:
      switch (spItem->Get_eChordInstrument()) {
        case QV_CHORDINSTRUMENT_GUITAR:
          m_eInstrument = QV_INSTRUMENT_GUITAR;
          break;
        case QV_CHORDINSTRUMENT_BASS:
          m_eInstrument = QV_INSTRUMENT_BASS;
          break;
        default:
          m_eInstrument = QV_INSTRUMENT_KEYBOARD;
          break;
      }
      break;
    case QV_ITEMTYPE_MELODY: {
      // A melody plays on the instrument of its row (vox, lead, bass line).
      const int ziRow = static_cast<int>(spItem->m_eSectionTrack) - QV_SECTIONTRACK_VOX_MELODY;
      if (ziRow >= 0 && ziRow < 3) m_eInstrument = aeRowInstruments[ziRow];
      break;
    }
    default:
      break;
  }
}

void QvControllerInstrument::Set_eNotes(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, bool bClear,
                                        qvMidiCommand eCommand) {
  const int zi = Get_ziInstrument(eInstrument);
  if (zi < 0) return;
  if (bClear) m_asnOn[zi].clear();
  m_wpLastItem = spItem;
  for (const int nNote : Get_snItemNotes(spItem)) {
    if (eCommand == QV_MIDICOMMAND_NOTE_ON)
      m_asnOn[zi].insert(nNote);
    else if (eCommand == QV_MIDICOMMAND_NOTE_OFF)
      m_asnOn[zi].erase(nNote);
  }
}

const std::set<int>& QvControllerInstrument::Get_snOn(qvInstrument eInstrument) const {
  static const std::set<int> snNone;
  const int zi = Get_ziInstrument(eInstrument);
  return zi < 0 ? snNone : m_asnOn[zi];
}

// ---- Notes played on the instrument ----

qvSectionTrack QvControllerInstrument::Get_eSoundTrack(const boost::shared_ptr<QvItem>& spItem) const {
  if (spItem && spItem->m_eSectionTrack > QV_SECTIONTRACK_LYRICS && spItem->m_eSectionTrack < QV_SECTIONTRACK_COUNT)
    return spItem->m_eSectionTrack;
  switch (m_eInstrument) {
    case QV_INSTRUMENT_DRUMS:
      return QV_SECTIONTRACK_DRUMS;
    case QV_INSTRUMENT_GUITAR:
      return QV_SECTIONTRACK_GTR_CHORDS;
    case QV_INSTRUMENT_BASS:
      return QV_SECTIONTRACK_BASS_CHORDS;
    case QV_INSTRUMENT_KEYBOARD:
      return QV_SECTIONTRACK_KB_CHORDS;
    default:
      return QV_SECTIONTRACK_LEAD_MELODY;
  }
}

void QvControllerInstrument::SelectChannel(qvSectionTrack eTrack) {
  const boost::shared_ptr<QvInstrumentSound> spSound = QvInstrumentSound::Get_spInstrumentSound();
  if (eTrack == QV_SECTIONTRACK_DRUMS) {
    spSound->Set_ziActiveChannel(kDrumsChannel);
    return;
  }
  const boost::shared_ptr<QvProgram> spProgram =
      QvChordCellsHost::Get_spHost()->Get_spProgram(QvItemHost::Get_spItemHost()->Get_spTargetSlide(), eTrack);
  if (!spProgram) return;
  spSound->Set_ziActiveChannel(0);
  spSound->Midi_ProgramChange(spProgram->Get_iProgram(), false);
  spSound->Midi_BankChange(spProgram->Get_iBank(), false);
}

bool QvControllerInstrument::Set_nMidiCommand(qvMidiCommand eCommand, const boost::shared_ptr<QvItem>& spItem,
                                              int nNote, int /*nValue1*/, int /*nValue2*/, bool /*bItemFlag*/,
                                              bool bSound, bool bRefresh) {
  if (eCommand != QV_MIDICOMMAND_NOTE_ON && eCommand != QV_MIDICOMMAND_NOTE_OFF) return false;
  const bool bNoteOn = eCommand == QV_MIDICOMMAND_NOTE_ON;
  if (!spItem && bSound && bNoteOn && nNote > kHighestNote) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Wrong note value");
    return false;
  }
  const int zi = Get_ziInstrument(m_eInstrument);
  if (zi < 0) return false;
  const std::set<int> snBefore = m_asnOn[zi];
  if (spItem) {
    Set_eNotes(m_eInstrument, spItem, false, eCommand);
  } else if (nNote >= 0 && nNote <= kHighestNote) {
    if (bNoteOn)
      m_asnOn[zi].insert(nNote);
    else
      m_asnOn[zi].erase(nNote);
  }
  // The notes that changed are the ones to sound.
  std::vector<int> vnChanged;
  if (bNoteOn)
    std::set_difference(m_asnOn[zi].begin(), m_asnOn[zi].end(), snBefore.begin(), snBefore.end(),
                        std::back_inserter(vnChanged));
  else
    std::set_difference(snBefore.begin(), snBefore.end(), m_asnOn[zi].begin(), m_asnOn[zi].end(),
                        std::back_inserter(vnChanged));
  if (bSound && !vnChanged.empty()) {
    const qvSectionTrack eTrack = Get_eSoundTrack(spItem);
    if (bNoteOn && eTrack != m_eLastSoundTrack) {
      SelectChannel(eTrack);
      m_eLastSoundTrack = eTrack;
    }
    const boost::shared_ptr<QvInstrumentSound> spSound = QvInstrumentSound::Get_spInstrumentSound();
    for (const int n : vnChanged) spSound->Midi_PlayEvent(eCommand, n, false);
  }
  if (bRefresh) QvOSDependent::Get_spOSDependent()->OSView_Redraw();
  return !vnChanged.empty();
}
