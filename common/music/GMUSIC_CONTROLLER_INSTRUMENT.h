// QvControllerInstrument: the on-screen instrument that mirrors the selected or playing chord,
// melody or drum item on keys, strings and frets or drum steps. This form keeps the current
// instrument, which notes are lit on each instrument and the recording-input switch, and sounds the
// notes played on it through QvInstrumentSound; the drawn instrument arrives with the controller.
// Main thread only (MIDI input reaches it through the main thread).
#pragma once

#include <array>
#include <set>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "geometry/GGEO_ENUMS.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"

class QvItem;

constexpr int QV_CONTROLLER_INSTRUMENTS = 8;

// Where the notes played on the instrument sound: the live MIDI output of the sound layer, which
// installs itself when it is made. The default drops them (a program without sound I/O).
class QvInstrumentSound {
public:
  virtual ~QvInstrumentSound() = default;
  virtual void Set_ziActiveChannel(int /*nChannel*/) {}
  virtual void Midi_ProgramChange(int /*nProgram*/, bool /*bLock*/) {}
  virtual void Midi_BankChange(int /*nBank*/, bool /*bLock*/) {}
  virtual void Midi_PlayEvent(qvMidiCommand /*eCommand*/, int /*nValue*/, bool /*bLock*/) {}

  // Never null; an empty pointer restores the default.
  static boost::shared_ptr<QvInstrumentSound> Get_spInstrumentSound();
  static void Set_spInstrumentSound(const boost::shared_ptr<QvInstrumentSound>& spSound);
};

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

  // A note-on or note-off of the item's notes, or of the single note without an item, on the
  // current instrument. When the lit notes changed and bSound is set, the note sounds: a new
  // section track first selects its channel (9 for drums, else 0 with the target slide's program
  // and bank), a note of 128 or more shows "Wrong note value" and is dropped. bRefresh redraws the
  // view. nValue1, nValue2 and bItemFlag are kept for the drawn instrument. Answers whether the
  // lit notes changed.
  bool Set_nMidiCommand(qvMidiCommand eCommand, const boost::shared_ptr<QvItem>& spItem, int nNote, int nValue1,
                        int nValue2, bool bItemFlag, bool bSound, bool bRefresh);

  qvInstrument Get_eInstrument() const { return m_eInstrument; }
  void Set_eInstrument(qvInstrument eInstrument) { m_eInstrument = eInstrument; }
  bool Get_bRecordingInput() const { return m_bRecordingInput; }
  void Set_bRecordingInput(bool bOn) { m_bRecordingInput = bOn; }
  // The MIDI notes lit on an instrument.
  const std::set<int>& Get_snOn(qvInstrument eInstrument) const;
  boost::shared_ptr<QvItem> Get_spLastItem() const { return m_wpLastItem.lock(); }

private:
  // The section track the current instrument plays: the item's own (Lyrics counts as none), else
  // the instrument's chords.
  qvSectionTrack Get_eSoundTrack(const boost::shared_ptr<QvItem>& spItem) const;
  void SelectChannel(qvSectionTrack eTrack);

  qvInstrument m_eInstrument;
  // The section track of the last note sounded; QV_SECTIONTRACK_COUNT before the first.
  qvSectionTrack m_eLastSoundTrack;
  bool m_bRecordingInput;
  std::array<std::set<int>, QV_CONTROLLER_INSTRUMENTS> m_asnOn;
  boost::weak_ptr<QvItem> m_wpLastItem;
};
