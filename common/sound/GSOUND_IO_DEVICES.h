// The seams between the sound I/O and the MIDI and audio libraries: MIDI input and output ports,
// the audio system's device list and output stream, and the factory that makes them. The Linux layer implements them
// over RtMidi (ALSA sequencer) and RtAudio; GSOUND_IO_INPROCESS has an in-process set for tests.
// Every failure of a library arrives as a QvSoundError carrying the library's own message.
#pragma once

#include <boost/shared_ptr.hpp>

#include <stdexcept>
#include <string>
#include <vector>

class QvSoundError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The library's input callback: time stamp in seconds, one complete message, the user data.
using qvMidiInputCallback = void (*)(double fTimeStamp, std::vector<unsigned char>* pvMessage, void* pUserData);

// What MIDI inputs and outputs share: the system's ports and our own port (one per object).
class QvMidiPorts {
public:
  virtual ~QvMidiPorts() = default;
  virtual unsigned Get_nPorts() = 0;
  virtual std::string Get_szPortName(unsigned nPort) = 0;
  // Connects the object's port, named szName, to the system port nPort.
  virtual void OpenPort(unsigned nPort, const std::string& szName) = 0;
  // A port of our own that other programs connect to.
  virtual void OpenVirtualPort(const std::string& szName) = 0;
  virtual void ClosePort() = 0;
};

// A MIDI input; the callback runs on the library's own thread.
class QvMidiInput : public QvMidiPorts {
public:
  // True drops that kind of message before it reaches the callback or the queue.
  virtual void IgnoreTypes(bool bSysex, bool bTiming, bool bActiveSensing) = 0;
  virtual void SetCallback(qvMidiInputCallback pCallback, void* pUserData) = 0;
  virtual void CancelCallback() = 0;
  // Takes the oldest queued message (empty when none) and answers its time stamp.
  virtual double GetMessage(std::vector<unsigned char>* pvMessage) = 0;
};

// A MIDI output; not safe for two threads at once (the sound I/O serialises its sends).
class QvMidiOutput : public QvMidiPorts {
public:
  virtual void SendMessage(const std::vector<unsigned char>& vMessage) = 0;
};

// The audio APIs, named by the library's API: 1 to 7 in their stored order, then the Linux ones
// that order never had. 0, the unspecified API, has no name.
enum qvAudioApi : int {
  QV_AUDIOAPI_UNSPECIFIED = 0,
  QV_AUDIOAPI_LINUX_ALSA,
  QV_AUDIOAPI_LINUX_OSS,
  QV_AUDIOAPI_UNIX_JACK,
  QV_AUDIOAPI_MACOSX_CORE,
  QV_AUDIOAPI_WINDOWS_ASIO,
  QV_AUDIOAPI_WINDOWS_DS,
  QV_AUDIOAPI_RTAUDIO_DUMMY,
  QV_AUDIOAPI_LINUX_PULSE,
  QV_AUDIOAPI_WINDOWS_WASAPI,
  QV_AUDIOAPI_COUNT
};

// One audio device as the library describes it; bProbed false when it could not be asked.
struct qvAudioDeviceInfo {
  bool bProbed = false;
  std::string szName;
  unsigned nOutputChannels = 0;
  unsigned nInputChannels = 0;
  unsigned nDuplexChannels = 0;
  bool bDefaultOutput = false;
  bool bDefaultInput = false;
  std::vector<unsigned> vnSampleRates;
  unsigned long nNativeFormats = 0;
};

// The output stream's callback, on the library's audio thread: fills nFrames interleaved frames of
// 64-bit samples for the stream's output channels (pfInput holds as many input frames, or is null
// without input); answers 0 to go on, 1 to have the stream stop after this buffer.
using qvAudioCallback = int (*)(double* pfOutput, const double* pfInput, unsigned nFrames, double fStreamTime,
                                bool bUnderflow, void* pUserData);

// What an output stream is opened with, on the default devices from channel 0.
struct qvAudioStreamParams {
  unsigned nOutputChannels = 2;
  unsigned nInputChannels = 0;  // 0: no input
  unsigned nSampleRate = 44100;
  unsigned nBufferFrames = 512;  // asked for; the library may choose another size
};

class QvAudioSystem {
public:
  virtual ~QvAudioSystem() = default;
  // Opens the one stream (the callback gets pUserData) and answers the buffer size the library
  // chose; a library failure throws QvSoundError and leaves the stream closed.
  virtual unsigned OpenStream(const qvAudioStreamParams& params, qvAudioCallback pCallback, void* pUserData) = 0;
  virtual void StartStream() = 0;
  // Stops a running stream after the buffers already queued.
  virtual void StopStream() = 0;
  virtual qvAudioApi Get_eCurrentApi() = 0;
  virtual unsigned Get_nDevices() = 0;
  // A device the library cannot probe, or an index past the list, answers bProbed false.
  virtual qvAudioDeviceInfo Get_DeviceInfo(unsigned nDevice) = 0;
  virtual bool Get_bStreamOpen() = 0;
  virtual void CloseStream() = 0;
  // Whether the stream is running, and its position in seconds since it started (the library's
  // stream time); a system without a running stream answers false and 0.
  virtual bool Get_bStreamRunning() { return false; }
  virtual double Get_fStreamTime() { return 0.0; }
};

// Makes the library objects; installed once by the program (QvSoundIO::Set_spDevices).
class QvSoundDevices {
public:
  virtual ~QvSoundDevices() = default;
  virtual boost::shared_ptr<QvMidiInput> New_spMidiInput(const std::string& szClientName, unsigned nQueueSizeLimit) = 0;
  virtual boost::shared_ptr<QvMidiOutput> New_spMidiOutput(const std::string& szClientName) = 0;
  virtual boost::shared_ptr<QvAudioSystem> New_spAudioSystem() = 0;
  // The APIs compiled into the audio library; known without an audio object.
  virtual std::vector<qvAudioApi> Get_veCompiledApis() = 0;
};
