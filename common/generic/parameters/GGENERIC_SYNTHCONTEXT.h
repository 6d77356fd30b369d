// QvSynthContext: the OS adaptor's synth family. It keeps the musical context live playing works
// in (tempo, meter, key and mode, the chord progression and the entry within it, quantize steps),
// taking a value from the item open for editing where it carries one, and forwards the synthesizer
// controls (instrument per channel, gain, filter cut-off, reverb, notes) to the view's live
// synthesizer (AudioSystem, sound/GSOUND_SYNTH.h). Without a synthesizer the setters send nothing,
// the numeric getters answer 0 and a name is "Undefined". Main thread only. Implemented in
// GGENERIC_SYNTHCONTEXT.cpp.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <vector>

#include "music/GMUSIC_UTILS_CELLS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvItem;

class QvSynthContext {
public:
  // ---- Tempo and meter ----
  static int OSSynth_Get_nActiveBpm_DIRECT() { return static_cast<int>(s_nActiveBpm); }
  static void OSSynth_Set_nActiveBpm_DIRECT(int nBpm) { s_nActiveBpm = static_cast<unsigned>(nBpm); }
  static unsigned* OSSynth_Get_pnActiveBpm_DIRECT() { return &s_nActiveBpm; }
  // The stored tempo (the library host's answer, which has no editable item to ask).
  static unsigned OSSynth_Get_nActiveBpm() { return s_nActiveBpm; }
  // The MIDI item's tempo or the slide's when one is open for editing, else the stored tempo.
  static int OSSynth_Get_nActiveBpm_CONTEXT();
  // The active tempo, which a target editable slide of another tempo takes too (marked modified).
  static void OSSynth_Set_nActiveBpm_CONTEXT(unsigned nBpm);
  // The stored meter, or the editable slide's (its target notation's time signature, 4/4 without).
  static void OSSynth_Get_nActiveMeter(int* pnNumerator, int* pnDenominator);
  // The active meter. A slide keeps its 4/4 whatever the live meter is.
  static void OSSynth_Set_nActiveMeter(unsigned nNumerator, unsigned nDenominator);
  static unsigned OSSynth_Get_nActiveMeterNumerator() { return s_nMeterNumerator; }
  static unsigned OSSynth_Get_nActiveMeterDenominator() { return s_nMeterDenominator; }

  // ---- Key and mode ----
  // The target section's key and mode, else the last ones set (the first tonic of the circle of
  // fifths and mode 0 at start): a key choice keeps the mode, a mode choice keeps the key.
  static qvTonic OSSynth_Get_eActiveKey();
  static qvMode OSSynth_Get_eActiveMode();
  // Nothing when tonic and mode are both 0; otherwise both are stored and the target section,
  // unless it is the item, takes the key and then the mode.
  static void OSSynth_Set_eActiveKeyMode(qvTonic eTonic, qvMode eMode, const boost::shared_ptr<QvItem>& spItem);

  // ---- Chord progression ----
  // Refreshed from the target section's progression when there is one.
  static qvChordProgression OSSynth_Get_eActiveChordProgression();
  // Stored; the target section's progression takes it (re-applied, boxes refreshed); entry 0.
  static void OSSynth_Set_eActiveChordProgression(qvChordProgression eProgression);
  static int OSSynth_Get_ziProgressionEntry() { return s_ziProgressionEntry; }
  // 0 for a negative index, else at most the last entry (-1 for an empty progression).
  static int OSSynth_Set_ziProgressionEntry(int ziEntry);
  // Plus and Minus wrap round, Start and End go to the first and last entry.
  static int OSSynth_StepProgressionEntry(qvStepSign eStepSign);

  // ---- Quantize ----
  // Stores the steps held to 4..64 and answers the argument unchanged.
  static int OSSynth_Set_nActiveQuantizeSteps(int nSteps);
  static int OSSynth_Get_nActiveQuantizeSteps() { return s_nActiveQuantizeSteps; }

  // ---- Instruments ----
  static int OSSynth_Get_nInstruments();
  // (bank MSB, bank LSB, program) of the instrument at the index.
  static std::array<unsigned char, 3> OSSynth_Get_Instrument(int ziInstrument);
  // The synthesizer's name for it, after "%i. " of index + 1 when numbered; "Undefined" with no
  // synthesizer.
  static std::wstring OSSynth_Get_wszInstrumentName(int ziInstrument, bool bNumbered);
  static void OSSynth_Get_wszAllInstrumentNames(std::vector<std::wstring>* pvwszNames);
  static void OSSynth_Set_ziInstrumentOnChannel(int ziInstrument, int nChannel);
  // The first index whose id is the channel's instrument, 0 when none is.
  static int OSSynth_Get_ziInstrumentOnChannel(int nChannel);
  // Instrument (General MIDI program 0 to 127) of the active channel: sent on the MIDI output and
  // chosen on the synthesizer. False, nothing sent, outside 0 to 127.
  static bool OSSynth_Set_ziInstrumentOnActiveChannel(int ziInstrument);
  static int OSSynth_Get_ziInstrumentOnActiveChannel();

  // ---- Controls ----
  static void OSSynth_Set_fGain(float fGain);
  static float OSSynth_Get_fGain();
  static void OSSynth_Set_fFilterCutoff(float fCutoff);
  static float OSSynth_Get_fFilterCutoff();
  static float OSSynth_Get_fFilterCutoffMin();
  static float OSSynth_Get_fFilterCutoffMax();
  static void OSSynth_Set_fReverb(float fReverb);
  static float OSSynth_Get_fReverb();
  static float OSSynth_Get_fCPULoad() { return 0.0f; }
  // Whether the view has a live synthesizer to play, set and read.
  static bool OSSynth_Get_bLive();
  // The stored preferences on the synthesizer, as the session starts: the reverb amount
  // ("MIDI.SynthReverb") and the cut-off ("MIDI.SynthFilterCutoff", a fraction of the filter's
  // range from its minimum to its maximum).
  static void OSSynth_ApplyStoredSettings();
  // The two preferences on the synthesizer, each only when it holds a value that can be applied:
  // a reverb from 0 to 1, a finite cut-off fraction (held to 0..1). A value refused leaves the
  // synthesizer's alone. False when nothing could be sent: no synthesizer, or both refused.
  static bool OSSynth_Apply_ReverbAndCutoff(float fReverb, float fCutoffFraction);
  // The synthesizer's cut-off as a fraction of its range, 0 without a synthesizer.
  static float OSSynth_Get_fFilterCutoffFraction();
  // A note on (Note On) or off (any other command) at the instrument's velocity fraction × 127.
  static bool OSSynth_SendMidiDataToChannel(qvMidiCommand eCommand, int nNote, int nChannel);

  // ---- Audio output ----
  // The kind of the default output: ALSA does not tell speakers from headphones, so Internal
  // Speakers.
  static qvAudioOutput Get_eAudioOutput() { return QV_AUDIOOUTPUT_INTERNAL_SPEAKERS; }

  // The context the synthesizer starts with (a new session; tests).
  static void Reset();

private:
  static unsigned s_nActiveBpm;
  static unsigned s_nMeterNumerator;
  static unsigned s_nMeterDenominator;
  static int s_nActiveQuantizeSteps;
  static qvTonic s_eActiveKey;
  static qvMode s_eActiveMode;
  static qvChordProgression s_eActiveChordProgression;
  static int s_ziProgressionEntry;
};
