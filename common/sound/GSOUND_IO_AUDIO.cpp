// QvSoundIO's audio devices: the queries the preferences panel fills its audio entries from, the
// text report of the audio system, and the console self-test of the output (a sawtooth).
#include "sound/GSOUND_IO.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <thread>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"

namespace {

// Names by API value; 0, the unspecified API, has none.
const wchar_t* const s_awszAudioApis[QV_AUDIOAPI_COUNT] = {
    L"",           L"Linux ALSA",           L"Linux OSS",     L"Jack Client",      L"OS-X Core Audio",
    L"Windows ASIO", L"Windows Direct Sound", L"RtAudio Dummy", L"Linux PulseAudio", L"Windows WASAPI"};

// The native format bits and their names, in the order they are listed.
struct qvNativeFormat {
  unsigned long nBit;
  const char* szName;
};
const qvNativeFormat s_aNativeFormats[] = {{0x01, "8-bit int"},  {0x02, "16-bit int"},   {0x04, "24-bit int"},
                                           {0x08, "32-bit int"}, {0x10, "32-bit float"}, {0x20, "64-bit float"}};

}  // namespace

// On false, *pInfo may still have been written: a device that answers with bProbed false has its
// description copied first. With no audio system, an index past the list or a thrown error before
// the copy, it keeps what the caller put there. Callers that use more than the result must pass a
// freshly made structure.
bool QvSoundIO::Get_DeviceInfo(unsigned nDevice, qvAudioDeviceInfo* pInfo) {
  if (!m_spAudio) return false;
  try {
    if (nDevice >= m_spAudio->Get_nDevices()) return false;
    *pInfo = m_spAudio->Get_DeviceInfo(nDevice);
  } catch (const QvSoundError&) {
    // A device the library cannot ask counts as no device.
    return false;
  }
  return pInfo->bProbed;
}

// Asks the factory, not m_spAudio, so the count is there even when no audio system could be made;
// without a factory it is 0.
unsigned QvSoundIO::Audio_Get_nCompiledApis() {
  const boost::shared_ptr<QvSoundDevices> spDevices = Get_spDevices();
  return spDevices ? static_cast<unsigned>(spDevices->Get_veCompiledApis().size()) : 0;
}

std::wstring QvSoundIO::Audio_Get_wszCompiledApi(int eApi) {
  return eApi >= 0 && eApi < QV_AUDIOAPI_COUNT ? s_awszAudioApis[eApi] : L"";
}

// No audio system and a failing library both give 0, which Audio_Get_wszCompiledApi turns into an
// empty name.
int QvSoundIO::Audio_Get_ziActiveApi() {
  if (!m_spAudio) return QV_AUDIOAPI_UNSPECIFIED;
  try {
    return m_spAudio->Get_eCurrentApi();
  } catch (const QvSoundError&) {
    return QV_AUDIOAPI_UNSPECIFIED;
  }
}

unsigned QvSoundIO::Audio_Get_nDevices() {
  if (!m_spAudio) return 0;
  try {
    return m_spAudio->Get_nDevices();
  } catch (const QvSoundError&) {
    return 0;
  }
}

std::wstring QvSoundIO::Audio_Get_wszDevice(unsigned nDevice) {
  qvAudioDeviceInfo info;
  return Get_DeviceInfo(nDevice, &info) ? QvUtf8::Decode(info.szName) : L"";
}

unsigned QvSoundIO::Audio_Get_nOutputChannels(unsigned nDevice) {
  qvAudioDeviceInfo info;
  return Get_DeviceInfo(nDevice, &info) ? info.nOutputChannels : 0;
}

unsigned QvSoundIO::Audio_Get_nInputChannels(unsigned nDevice) {
  qvAudioDeviceInfo info;
  return Get_DeviceInfo(nDevice, &info) ? info.nInputChannels : 0;
}

unsigned QvSoundIO::Audio_Get_nDuplexChannels(unsigned nDevice) {
  qvAudioDeviceInfo info;
  return Get_DeviceInfo(nDevice, &info) ? info.nDuplexChannels : 0;
}

unsigned QvSoundIO::Audio_Get_nSampleRates(unsigned nDevice) {
  qvAudioDeviceInfo info;
  return Get_DeviceInfo(nDevice, &info) ? static_cast<unsigned>(info.vnSampleRates.size()) : 0;
}

// One remembered index serves whichever device is asked about, so this query can change it. With
// index 5 remembered, asking about a device with 4 rates resets it to 0, and it stays 0 when a
// device with 8 rates is asked about next. A device without rates also answers 0, so 0 does not
// prove that a rate exists.
unsigned QvSoundIO::Audio_Get_ziActiveSampleRate(unsigned nDevice) {
  if (m_ziActiveSampleRate >= Audio_Get_nSampleRates(nDevice)) m_ziActiveSampleRate = 0;
  return m_ziActiveSampleRate;
}

// A rate of 44100 reads "44.1 kHz" or "44100 Hz". An index past the device's rates gives an empty
// string, which covers the 0 that Audio_Get_ziActiveSampleRate answers for a device without rates.
std::wstring QvSoundIO::Audio_Get_wszSampleRate(unsigned nDevice, unsigned nRate, bool bKHz) {
  qvAudioDeviceInfo info;
  if (!Get_DeviceInfo(nDevice, &info) || nRate >= info.vnSampleRates.size()) return L"";
  char szText[32];
  if (bKHz)
    std::snprintf(szText, sizeof szText, "%3.1f kHz", static_cast<double>(static_cast<float>(info.vnSampleRates[nRate]) / 1000.0f));
  else
    std::snprintf(szText, sizeof szText, "%u Hz", info.vnSampleRates[nRate]);
  return QvUtf8::Decode(szText);
}

unsigned long QvSoundIO::Audio_Get_nNativeFormats(unsigned nDevice) {
  qvAudioDeviceInfo info;
  return Get_DeviceInfo(nDevice, &info) ? info.nNativeFormats : 0;
}

// nIndex counts only the formats the device has, not the table's rows. For a mask of 0x12, index 0
// is "16-bit int", index 1 is "32-bit float" and index 2 gives an empty string, so a caller can
// count up until the text is empty.
std::wstring QvSoundIO::Audio_Get_wszNativeFormat(unsigned nDevice, unsigned nIndex) {
  qvAudioDeviceInfo info;
  if (!Get_DeviceInfo(nDevice, &info)) return L"";
  unsigned nPresent = 0;
  // The bit test stands before the increment, so a format the device lacks does not use up an
  // index.
  for (const qvNativeFormat& format : s_aNativeFormats)
    if ((info.nNativeFormats & format.nBit) && nPresent++ == nIndex) return QvUtf8::Decode(format.szName);
  return L"";
}

// Answers 0 both when device 0 is the default and when no device is, so the result alone does not
// show that a default input exists.
unsigned QvSoundIO::Audio_Get_ziActiveInput() {
  qvAudioDeviceInfo info;
  for (unsigned zi = 0, n = Audio_Get_nDevices(); zi < n; ++zi)
    if (Get_DeviceInfo(zi, &info) && info.bDefaultInput) return zi;
  return 0;
}

unsigned QvSoundIO::Audio_Get_ziActiveOutput() {
  // The structure is reused from device to device; its flag is read only after Get_DeviceInfo has
  // answered true, so a failed query cannot pass off the previous device's flag as its own.
  qvAudioDeviceInfo info;
  for (unsigned zi = 0, n = Audio_Get_nDevices(); zi < n; ++zi)
    if (Get_DeviceInfo(zi, &info) && info.bDefaultOutput) return zi;
  return 0;
}

namespace {

void WriteDevice(const qvAudioDeviceInfo& info, std::ostringstream& out) {
  out << "Probe Status = Successful\n";
  out << "Output Channels = " << info.nOutputChannels << "\n";
  out << "Input Channels = " << info.nInputChannels << "\n";
  out << "Duplex Channels = " << info.nDuplexChannels << "\n";
  out << (info.bDefaultOutput ? "This is the default output device.\n" : "This is NOT the default output device.\n");
  out << (info.bDefaultInput ? "This is the default input device.\n" : "This is NOT the default input device.\n");
  if (info.nNativeFormats == 0) {
    out << "No natively supported data formats(?)!";
  } else {
    out << "Natively supported data formats:\n";
    for (const qvNativeFormat& format : s_aNativeFormats)
      if (info.nNativeFormats & format.nBit) out << "  " << format.szName << "\n";
  }
  if (info.vnSampleRates.empty()) {
    out << "No supported sample rates found!";
  } else {
    out << "Supported sample rates = ";
    for (const unsigned nRate : info.vnSampleRates) out << nRate << " ";
  }
  out << "\n";
}

}  // namespace

// The report is gathered as UTF-8 and decoded once at the end: API names are encoded on the way
// in, while device names go in as the library gave them.
std::wstring QvSoundIO::Audio_Get_wszAudioProbe() {
  if (!m_spAudio) return L"Audio System Not Found";
  std::ostringstream out;
  out << "\nCompiled APIs:\n";
  if (const boost::shared_ptr<QvSoundDevices> spDevices = Get_spDevices())
    for (const qvAudioApi eApi : spDevices->Get_veCompiledApis())
      out << "  " << QvUtf8::Encode(Audio_Get_wszCompiledApi(eApi)) << "\n";
  out << "\nCurrent API: " << QvUtf8::Encode(Audio_Get_wszCompiledApi(Audio_Get_ziActiveApi())) << "\n";
  const unsigned nDevices = Audio_Get_nDevices();
  out << "\nFound " << nDevices << " device(s) ...\n";
  for (unsigned zi = 0; zi < nDevices; ++zi) {
    // Made anew for each device, because the name is written even when the probe fails; a shared
    // structure could show the name of the device before it.
    qvAudioDeviceInfo info;
    const bool bProbed = Get_DeviceInfo(zi, &info);
    out << "\nDevice Name = " << info.szName << "\n";
    if (bProbed)
      WriteDevice(info, out);
    else
      out << "Probe Status = UNsuccessful\n";
  }
  out << "\n";
  return QvUtf8::Decode(out.str());
}

// False means only that there is no audio system; devices that fail their probe are part of the
// report and still give true.
bool QvSoundIO::Audio_Probe() {
  if (!m_spAudio) return false;
  std::cout << QvUtf8::Encode(Audio_Get_wszAudioProbe()) << std::flush;
  return true;
}

// The self-test's two sawtooth channels: the right one climbs 2.1 times as fast as the left, so
// the two are heard as two pitches.
int saw(double* pfOutput, const double* /*pfInput*/, unsigned nFrames, double /*fStreamTime*/, bool bUnderflow,
        void* pUserData) {
  qvSawState& state = *static_cast<qvSawState*>(pUserData);
  if (bUnderflow) std::cout << "Stream underflow detected!" << std::endl;
  // Added once per frame to a wave that spans 2.0, from -1 to 1. A step of 0.005 takes 400 frames
  // a cycle, about 110 Hz at 44100 frames a second; 0.0105 gives about 232 Hz.
  constexpr double kSteps[2] = {0.005, 0.0105};
  for (unsigned zi = 0; zi < nFrames; ++zi)
    for (unsigned c = 0; c < 2; ++c) {
      *pfOutput++ = state.afLast[c];
      state.afLast[c] += kSteps[c];
      // Taking off the full span instead of setting -1 keeps the overshoot, so the pitch does not
      // drift: 1.004 goes on at -0.996.
      if (state.afLast[c] >= 1.0) state.afLast[c] -= 2.0;
    }
  state.nFrames += nFrames;
  return 0;
}

// True only when a full second of frames was asked for by the device; a stream that opens but
// calls back too slowly gives false without an error panel.
bool QvSoundIO::TestAudio_01() {
  if (!m_spAudio || Audio_Get_nDevices() == 0) {
    std::cout << "\nNo audio devices found!\n" << std::flush;
    return false;
  }
  // The one stream is the playback's or the synthesizer's while it is open: the test leaves it be.
  if (m_spAudio->Get_bStreamOpen()) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The audio test needs the output stream, which is in use.");
    return false;
  }
  qvAudioStreamParams params;
  params.nOutputChannels = 2;
  params.nInputChannels = 0;
  // Serves as the goal of the wait as well: 44100 frames are one second. If the library keeps
  // buffers of 256 frames, the 173rd callback passes it, at 44288.
  params.nSampleRate = 44100;
  params.nBufferFrames = 256;
  // The callback reads the state until the stream is closed, which every path below does first.
  qvSawState state;
  bool bPlayed = false;
  try {
    m_spAudio->OpenStream(params, &saw, &state);
    m_spAudio->StartStream();
    std::cout << "\nPlaying Audio...\n" << std::flush;
    // A second of the sawtooth, or as much as a device that is slow to call back plays in five.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (state.nFrames < params.nSampleRate && std::chrono::steady_clock::now() < tEnd)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Judged before the stream is stopped, so buffers that StopStream still lets play out cannot
    // turn a timeout into a success.
    bPlayed = state.nFrames >= params.nSampleRate;
    m_spAudio->StopStream();
    m_spAudio->CloseStream();
  } catch (const QvSoundError& error) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(error.what()));
    try {
      // A failed OpenStream leaves nothing to close, but a failure in StartStream or StopStream
      // can leave the stream open with a pointer to the local state.
      if (m_spAudio->Get_bStreamOpen()) m_spAudio->CloseStream();
    } catch (const QvSoundError&) {
      // The first failure is the one said.
    }
    return false;
  }
  return bPlayed;
}
