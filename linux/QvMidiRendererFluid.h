// The Linux program's MIDI renderer: FluidSynth with the General MIDI sound bank, rendering into a
// WAV file offline (no audio device is needed). The FluidSynth headers stay in the one source file.
#pragma once

#include <boost/shared_ptr.hpp>

class QvMidiRenderer;

namespace QvMidiRendererFluid {
// The renderer to install with QvMidiRenderer::Set_spMidiRenderer, over the first General MIDI
// sound bank found among the Debian packages' banks.
boost::shared_ptr<QvMidiRenderer> New_spRenderer();
}  // namespace QvMidiRendererFluid
