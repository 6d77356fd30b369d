// QvControllerInstrument: the on-screen instrument that mirrors the selected or playing chord,
// melody or drum item on keys, strings and frets or drum steps. This first form keeps the current
// instrument, its 3D model choice for each instrument, which notes are lit on each instrument and
// the recording-input switch; the drawn
// instrument and note entry arrive with the controller itself.
#pragma once

#include <array>
#include <set>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "geometry/GGEO_ENUMS.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvItem;

constexpr int QV_CONTROLLER_INSTRUMENTS = 8;

class QvControllerInstrument {
public:
  QvControllerInstrument();

  // The temporary controller while one is set, else the main one (made and initialised on first use).
  static boost::shared_ptr<QvControllerInstrument> Get_spControllerInstrument();
  // Sets (or, with an empty pointer, clears) the temporary controller.
  static void Set_spTempControllerInstrument(boost::shared_ptr<QvControllerInstrument> spController);

  void Init();
  // Turns off every lit key, fret and drum cell.
  void Reset_bOn_All();
  // Switches the current instrument to suit a chord, drums or melody item; the three instruments
  // are the slide's vox, lead and bass-line rows.
  void MatchItemType(const boost::shared_ptr<QvItem>& spItem, const std::array<qvInstrument, 3>& aeRowInstruments);
  // Lights (Note On) or releases (Note Off) the item's notes on the instrument; with the clear flag
  // the notes lit before on that instrument are released first.
  void Set_eNotes(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, bool bClear,
                  qvMidiCommand eCommand);

  qvInstrument Get_eInstrument() const { return m_eInstrument; }
  void Set_eInstrument(qvInstrument eInstrument) { m_eInstrument = eInstrument; }
  // The 3D model kept for each instrument (the preferences save and restore the table); an
  // instrument outside the table has none and keeps nothing.
  qvGeoInstrument Get_eGeoInstrument(qvInstrument eInstrument) const;
  void Set_eGeoInstrument(qvInstrument eInstrument, qvGeoInstrument eModel);
  const std::array<qvGeoInstrument, QV_CONTROLLER_INSTRUMENTS>& Get_aeGeoInstruments() const {
    return m_eGeoInstrument;
  }
  bool Get_bRecordingInput() const { return m_bRecordingInput; }
  void Set_bRecordingInput(bool bOn) { m_bRecordingInput = bOn; }
  // The MIDI notes lit on an instrument.
  const std::set<int>& Get_snOn(qvInstrument eInstrument) const;
  boost::shared_ptr<QvItem> Get_spLastItem() const { return m_wpLastItem.lock(); }

private:
  qvInstrument m_eInstrument;
  std::array<qvGeoInstrument, QV_CONTROLLER_INSTRUMENTS> m_eGeoInstrument;
  bool m_bRecordingInput;
  std::array<std::set<int>, QV_CONTROLLER_INSTRUMENTS> m_asnOn;
  boost::weak_ptr<QvItem> m_wpLastItem;
};
