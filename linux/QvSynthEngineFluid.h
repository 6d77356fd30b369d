// The Linux program's live synthesizer engine: FluidSynth with the General MIDI sound bank, played
// from complete MIDI messages and rendered into the live graph's buffers (no audio driver of its
// own: the sound I/O's output stream carries it). The FluidSynth headers stay in the one source file.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class QvSynthEngine;

namespace QvSynthEngineFluid {
// An engine at the rate over the first General MIDI bank found among the Debian packages' banks;
// empty, with the reason in *pszWhy when given, when FluidSynth does not start or no bank loads.
boost::shared_ptr<QvSynthEngine> New_spEngine(double fSampleRate, std::string* pszWhy = nullptr);
}  // namespace QvSynthEngineFluid
