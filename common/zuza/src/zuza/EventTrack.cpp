/*
 * Builds meta events and reads tempo and meter back, preferring the note-off time when it is
 * positive.
 */
#include "zuza/EventTrack.h"

namespace ZUZA {

MidiEvent metaEvent(unsigned kind, unsigned data2, Clock time) {
  return MidiEvent(MidiCommand(MidiCommand_ZuzaMeta, 0, 0, kind, data2), time);
}

int metaTempo(const MidiEvent& e) { return e.offTime > 0 ? e.offTime : static_cast<int>(e.data.data2()); }

void metaTimeSig(const MidiEvent& e, int& top, int& bottom) {
  // 6/8 is 6 * 65536 + 8 = 393224 in full, 0x68 in data2.
  if (e.offTime > 0) {
    top = e.offTime >> 16;
    bottom = e.offTime & 0xFFFF;
  } else {
    top = static_cast<int>(e.data.data2() >> 4);
    bottom = static_cast<int>(e.data.data2() & 15u);
  }
}

}  // namespace ZUZA
