// QvSynthContext: the live playing context of the synthesizer: the instrument on the active MIDI
// channel, the active tempo and meter, and the key and mode a tonic or mode choice applies to the
// target section. The live synthesizer is the sound I/O's MIDI output. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "music/GMUSIC_UTILS_CIRCLE.h"

class QvItem;

class QvSynthContext {
public:
  // Instrument (General MIDI program 0 to 127) of the active channel, sent on the MIDI output.
  // False, nothing sent, outside 0 to 127.
  static bool OSSynth_Set_ziInstrumentOnActiveChannel(int ziInstrument);
  // The active tempo, which a target editable slide of another tempo takes too (marked modified).
  static void OSSynth_Set_nActiveBpm_CONTEXT(unsigned nBpm);
  static unsigned OSSynth_Get_nActiveBpm() { return s_nActiveBpm; }
  // The active meter. A slide keeps its 4/4 whatever the live meter is.
  static void OSSynth_Set_nActiveMeter(unsigned nNumerator, unsigned nDenominator);
  static unsigned OSSynth_Get_nActiveMeterNumerator() { return s_nMeterNumerator; }
  static unsigned OSSynth_Get_nActiveMeterDenominator() { return s_nMeterDenominator; }
  // The tonic at the first place of the circle of fifths, and mode 0: a key or mode choice starts
  // from them.
  static qvTonic OSSynth_Get_eActiveKey();
  static qvMode OSSynth_Get_eActiveMode() { return QV_MODE_LYDIAN; }
  // Nothing when tonic and mode are both 0; otherwise the target section, unless it is the item,
  // takes the key and then the mode.
  static void OSSynth_Set_eActiveKeyMode(qvTonic eTonic, qvMode eMode, const boost::shared_ptr<QvItem>& spItem);

  // The tempo and meter the synthesizer starts with (a new session; tests).
  static void Reset();

private:
  static unsigned s_nActiveBpm;
  static unsigned s_nMeterNumerator;
  static unsigned s_nMeterDenominator;
};
