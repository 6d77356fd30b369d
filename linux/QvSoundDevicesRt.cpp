// RtMidi and RtAudio behind the sound I/O's seams, built as a module of its own that the program
// opens on its first sound device (QvSoundDevicesRtOpen.cpp). MIDI always uses the ALSA sequencer
// and audio ALSA (or PulseAudio): left to choose, both libraries may pick JACK, which fails badly
// with no JACK server. Every library error becomes a QvSoundError with the library's message.

#include <rtaudio/RtAudio.h>
#include <rtmidi/RtMidi.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <memory>

#include <unistd.h>

#include "sound/GSOUND_IO_DEVICES.h"

namespace {

template <typename F>
auto Guarded(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const RtMidiError& error) {
    throw QvSoundError(error.getMessage());
  } catch (const RtAudioError& error) {
    throw QvSoundError(error.getMessage());
  }
}

// ---- MIDI ----

// Without the sequencer device RtMidi fails anyway, after writing its own complaint to the console;
// asking first keeps a live note's quiet retry quiet and gives the user a plain reason.
void RequireSequencer() {
  if (access("/dev/snd/seq", R_OK | W_OK) != 0)
    throw QvSoundError("there is no ALSA sequencer (/dev/snd/seq is missing or not accessible)");
}

class QvMidiInputRt final : public QvMidiInput {
public:
  QvMidiInputRt(const std::string& szClientName, unsigned nQueueSizeLimit)
      : m_input(Guarded([&] {
          RequireSequencer();
          return std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, szClientName, nQueueSizeLimit);
        })) {}
  unsigned Get_nPorts() override { return Guarded([&] { return m_input->getPortCount(); }); }
  std::string Get_szPortName(unsigned nPort) override { return Guarded([&] { return m_input->getPortName(nPort); }); }
  void OpenPort(unsigned nPort, const std::string& szName) override {
    Guarded([&] { m_input->openPort(nPort, szName); });
  }
  void OpenVirtualPort(const std::string& szName) override { Guarded([&] { m_input->openVirtualPort(szName); }); }
  void ClosePort() override { Guarded([&] { m_input->closePort(); }); }
  void IgnoreTypes(bool bSysex, bool bTiming, bool bActiveSensing) override {
    Guarded([&] { m_input->ignoreTypes(bSysex, bTiming, bActiveSensing); });
  }
  void SetCallback(qvMidiInputCallback pCallback, void* pUserData) override {
    Guarded([&] { m_input->setCallback(pCallback, pUserData); });
  }
  void CancelCallback() override { Guarded([&] { m_input->cancelCallback(); }); }
  double GetMessage(std::vector<unsigned char>* pvMessage) override {
    return Guarded([&] { return m_input->getMessage(pvMessage); });
  }

private:
  std::unique_ptr<RtMidiIn> m_input;
};

class QvMidiOutputRt final : public QvMidiOutput {
public:
  explicit QvMidiOutputRt(const std::string& szClientName)
      : m_output(Guarded([&] {
          RequireSequencer();
          return std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, szClientName);
        })) {}
  unsigned Get_nPorts() override { return Guarded([&] { return m_output->getPortCount(); }); }
  std::string Get_szPortName(unsigned nPort) override { return Guarded([&] { return m_output->getPortName(nPort); }); }
  void OpenPort(unsigned nPort, const std::string& szName) override {
    Guarded([&] { m_output->openPort(nPort, szName); });
  }
  void OpenVirtualPort(const std::string& szName) override { Guarded([&] { m_output->openVirtualPort(szName); }); }
  void ClosePort() override { Guarded([&] { m_output->closePort(); }); }
  void SendMessage(const std::vector<unsigned char>& vMessage) override {
    Guarded([&] { m_output->sendMessage(&vMessage); });
  }

private:
  std::unique_ptr<RtMidiOut> m_output;
};

// ---- Audio ----

qvAudioApi Get_eApi(RtAudio::Api eApi) {
  switch (eApi) {
    case RtAudio::LINUX_ALSA: return QV_AUDIOAPI_LINUX_ALSA;
    case RtAudio::LINUX_PULSE: return QV_AUDIOAPI_LINUX_PULSE;
    case RtAudio::LINUX_OSS: return QV_AUDIOAPI_LINUX_OSS;
    case RtAudio::UNIX_JACK: return QV_AUDIOAPI_UNIX_JACK;
    case RtAudio::MACOSX_CORE: return QV_AUDIOAPI_MACOSX_CORE;
    case RtAudio::WINDOWS_WASAPI: return QV_AUDIOAPI_WINDOWS_WASAPI;
    case RtAudio::WINDOWS_ASIO: return QV_AUDIOAPI_WINDOWS_ASIO;
    case RtAudio::WINDOWS_DS: return QV_AUDIOAPI_WINDOWS_DS;
    case RtAudio::RTAUDIO_DUMMY: return QV_AUDIOAPI_RTAUDIO_DUMMY;
    default: return QV_AUDIOAPI_UNSPECIFIED;
  }
}

// ALSA when it is compiled in, else PulseAudio; never left to the library's own choice.
RtAudio::Api Get_eChosenApi() {
  std::vector<RtAudio::Api> veApis;
  RtAudio::getCompiledApi(veApis);
  for (const RtAudio::Api eApi : {RtAudio::LINUX_ALSA, RtAudio::LINUX_PULSE})
    if (std::find(veApis.begin(), veApis.end(), eApi) != veApis.end()) return eApi;
  throw QvSoundError("RtAudio was built without ALSA and PulseAudio");
}

class QvAudioSystemRt final : public QvAudioSystem {
public:
  QvAudioSystemRt() : m_audio(Guarded([] { return std::make_unique<RtAudio>(Get_eChosenApi()); })) {}
  qvAudioApi Get_eCurrentApi() override { return Get_eApi(m_audio->getCurrentApi()); }
  unsigned Get_nDevices() override { return Guarded([&] { return m_audio->getDeviceCount(); }); }
  qvAudioDeviceInfo Get_DeviceInfo(unsigned nDevice) override {
    qvAudioDeviceInfo info;
    try {
      const RtAudio::DeviceInfo rt = m_audio->getDeviceInfo(nDevice);
      info.bProbed = rt.probed;
      info.szName = rt.name;
      info.nOutputChannels = rt.outputChannels;
      info.nInputChannels = rt.inputChannels;
      info.nDuplexChannels = rt.duplexChannels;
      info.bDefaultOutput = rt.isDefaultOutput;
      info.bDefaultInput = rt.isDefaultInput;
      info.vnSampleRates = rt.sampleRates;
      info.nNativeFormats = rt.nativeFormats;
    } catch (const RtAudioError&) {
      info.bProbed = false;  // a device that cannot be asked counts as none
    }
    return info;
  }
  // On the default output (and input) device from channel 0, 64-bit float samples.
  unsigned OpenStream(const qvAudioStreamParams& params, qvAudioCallback pCallback, void* pUserData) override {
    return Guarded([&] {
      RtAudio::StreamParameters output;
      output.deviceId = m_audio->getDefaultOutputDevice();
      output.nChannels = params.nOutputChannels;
      output.firstChannel = 0;
      RtAudio::StreamParameters input;
      input.deviceId = m_audio->getDefaultInputDevice();
      input.nChannels = params.nInputChannels;
      input.firstChannel = 0;
      unsigned nFrames = params.nBufferFrames;
      m_pCallback = pCallback;
      m_pUserData = pUserData;
      m_audio->openStream(&output, params.nInputChannels ? &input : nullptr, RTAUDIO_FLOAT64, params.nSampleRate,
                          &nFrames, &QvAudioSystemRt::Callback, this);
      return nFrames;
    });
  }
  void StartStream() override { Guarded([&] { m_audio->startStream(); }); }
  void StopStream() override {
    Guarded([&] {
      if (m_audio->isStreamOpen() && m_audio->isStreamRunning()) m_audio->stopStream();
    });
  }
  bool Get_bStreamOpen() override { return m_audio->isStreamOpen(); }
  void CloseStream() override { Guarded([&] { m_audio->closeStream(); }); }
  bool Get_bStreamRunning() override { return m_audio->isStreamOpen() && m_audio->isStreamRunning(); }
  double Get_fStreamTime() override {
    double fTime = 0.0;
    try {
      fTime = m_audio->getStreamTime();
    } catch (const RtAudioError&) {
      fTime = 0.0;  // a stream that went away has no position: the clock goes on without it
    }
    return fTime;
  }

private:
  static int Callback(void* pOutput, void* pInput, unsigned nFrames, double fStreamTime, RtAudioStreamStatus eStatus,
                      void* pUserData) {
    const QvAudioSystemRt* pThis = static_cast<const QvAudioSystemRt*>(pUserData);
    return pThis->m_pCallback(static_cast<double*>(pOutput), static_cast<const double*>(pInput), nFrames, fStreamTime,
                              (eStatus & RTAUDIO_OUTPUT_UNDERFLOW) != 0, pThis->m_pUserData);
  }
  std::unique_ptr<RtAudio> m_audio;
  qvAudioCallback m_pCallback = nullptr;
  void* m_pUserData = nullptr;
};

class QvSoundDevicesRtImpl final : public QvSoundDevices {
public:
  boost::shared_ptr<QvMidiInput> New_spMidiInput(const std::string& szClientName, unsigned nQueueSizeLimit) override {
    return boost::make_shared<QvMidiInputRt>(szClientName, nQueueSizeLimit);
  }
  boost::shared_ptr<QvMidiOutput> New_spMidiOutput(const std::string& szClientName) override {
    return boost::make_shared<QvMidiOutputRt>(szClientName);
  }
  boost::shared_ptr<QvAudioSystem> New_spAudioSystem() override { return boost::make_shared<QvAudioSystemRt>(); }
  std::vector<qvAudioApi> Get_veCompiledApis() override {
    std::vector<RtAudio::Api> veApis;
    RtAudio::getCompiledApi(veApis);
    std::vector<qvAudioApi> veOurs;
    for (const RtAudio::Api eApi : veApis) veOurs.push_back(Get_eApi(eApi));
    return veOurs;
  }
};

}  // namespace

// The module's one entry point, looked up by name when it is opened; the devices live as long as
// the process.
extern "C" __attribute__((visibility("default"))) QvSoundDevices* qv_SoundDevicesRt() {
  static QvSoundDevicesRtImpl s_devices;
  return &s_devices;
}
