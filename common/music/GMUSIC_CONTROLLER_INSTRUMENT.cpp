// QvControllerInstrument, first form: the current instrument and the lit notes.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include "geometry/GSITEM.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTE.h"

namespace {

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

// A generic keyboard, a Fender Strat and a Precision bass; the other instruments have no model yet.
QvControllerInstrument::QvControllerInstrument()
    : m_eInstrument(QV_INSTRUMENT_KEYBOARD),
      m_eGeoInstrument{{QV_GEOINSTRUMENT_KEYBOARD, QV_GEOINSTRUMENT_FENDER_STRAT, QV_GEOINSTRUMENT_PRECISION_BASS,
                        QV_GEOINSTRUMENT_KEYBOARD, QV_GEOINSTRUMENT_KEYBOARD, QV_GEOINSTRUMENT_KEYBOARD,
                        QV_GEOINSTRUMENT_KEYBOARD, QV_GEOINSTRUMENT_KEYBOARD}},
      m_bRecordingInput(false) {}

qvGeoInstrument QvControllerInstrument::Get_eGeoInstrument(qvInstrument eInstrument) const {
  const int zi = Get_ziInstrument(eInstrument);
  return zi < 0 ? QV_GEOINSTRUMENT_KEYBOARD : m_eGeoInstrument[zi];
}

void QvControllerInstrument::Set_eGeoInstrument(qvInstrument eInstrument, qvGeoInstrument eModel) {
  const int zi = Get_ziInstrument(eInstrument);
  if (zi >= 0) m_eGeoInstrument[zi] = eModel;
}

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
