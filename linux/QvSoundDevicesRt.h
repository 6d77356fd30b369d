// The sound devices of the Linux program: MIDI over the ALSA sequencer (RtMidi) and the audio
// system (RtAudio, ALSA). The library headers stay in the one source file.
#pragma once

#include <boost/shared_ptr.hpp>

class QvSoundDevices;

namespace QvSoundDevicesRt {
// The factory to install with QvSoundIO::Set_spDevices.
boost::shared_ptr<QvSoundDevices> New_spDevices();
}  // namespace QvSoundDevicesRt
