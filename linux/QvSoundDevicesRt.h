// The sound devices of the Linux program: MIDI over the ALSA sequencer (RtMidi) and the audio
// system (RtAudio, ALSA). The library headers stay in the one source file.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class QvSoundDevices;

namespace QvSoundDevicesRt {
// The factory to install with QvSoundIO::Set_spDevices. Its devices open the RtMidi and RtAudio
// module on the first one asked for.
boost::shared_ptr<QvSoundDevices> New_spDevices();
// Opens that module now, from any thread, so that the first device does not wait for the loader.
void OpenModule();
// The module's path: QUIRABELLE_SOUND_DEVICES_MODULE when set, else beside the installed program
// (<prefix>/lib/quirabelle), else the build's (QvFindShipped).
std::string Get_szModulePath();
}  // namespace QvSoundDevicesRt
