// The music layer's process state: the flip and pattern-step switches of sections, drums and
// melodies, the instrument controller's input state and temporary controller, the pattern list, the
// note names' Unicode switch, and the installed font and chord-cell hosts (the instrument sound is
// the sound layer's, installed once), the dashboard's focus and tap-tempo stopwatch with the
// controller host. The QvHostSlot specialisations let a test hold one of those hosts with
// QvScopedHost. Main thread, except m_bUnicode (atomic, read by any thread).
#pragma once

#include "basics/QvScopedValue.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

namespace QvMusicState {
void Reset_ProcessState();
}

template <>
struct QvHostSlot<QvStandardFontHost> {
  static boost::shared_ptr<QvStandardFontHost> Get() { return QvStandardFontHost::Get_spHost(); }
  static void Set(const boost::shared_ptr<QvStandardFontHost>& spHost) { QvStandardFontHost::Install(spHost); }
};

template <>
struct QvHostSlot<QvChordCellsHost> {
  static boost::shared_ptr<QvChordCellsHost> Get() { return QvChordCellsHost::Get_spHost(); }
  static void Set(const boost::shared_ptr<QvChordCellsHost>& spHost) { QvChordCellsHost::Set_spHost(spHost); }
};

template <>
struct QvHostSlot<QvControllerHost> {
  static boost::shared_ptr<QvControllerHost> Get() { return QvControllerHost::Get_spHost(); }
  static void Set(const boost::shared_ptr<QvControllerHost>& spHost) { QvControllerHost::Set_spHost(spHost); }
};

template <>
struct QvHostSlot<QvInstrumentSound> {
  static boost::shared_ptr<QvInstrumentSound> Get() { return QvInstrumentSound::Get_spInstrumentSound(); }
  static void Set(const boost::shared_ptr<QvInstrumentSound>& spSound) {
    QvInstrumentSound::Set_spInstrumentSound(spSound);
  }
};

// The temporary controller alone (empty while none is set), not the main one Get_spControllerInstrument
// falls back to. Get is defined beside the slot (GMUSIC_CONTROLLER_INSTRUMENT.cpp).
template <>
struct QvHostSlot<QvControllerInstrument> {
  static boost::shared_ptr<QvControllerInstrument> Get();
  static void Set(const boost::shared_ptr<QvControllerInstrument>& spController) {
    QvControllerInstrument::Set_spTempControllerInstrument(spController);
  }
};
