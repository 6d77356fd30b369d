// The in-process sound devices: recording outputs, fed inputs, a listed audio system whose one
// output stream runs when a caller drives it.
//
// Sections:
// ---- The device objects ----
// ---- The factory and its set-up ----
// ---- The output stream ----
#include "sound/GSOUND_IO_INPROCESS.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <deque>

// ---- The device objects ----

#include <type_traits>

namespace {

using Fault = QvSoundDevicesInProcess::qvFault;

// Reads the fault through Get_eFault, which locks the factory's m_kMutex; that mutex is not
// recursive, so call this before taking it. The fault is not used up by throwing: it stays in
// force until Set_eFault changes it.
void ThrowIf(const boost::shared_ptr<QvSoundDevicesInProcess>& spDevices, Fault eFault, const char* szMessage) {
  if (spDevices->Get_eFault() == eFault) throw QvSoundError(szMessage);
}

// What inputs and outputs share: the system's ports and the one port of their own.
template <typename Base>
class QvPorts : public Base {
public:
  // Devices own the factory, while the factory holds its inputs only weakly. The factory therefore
  // outlives its devices, and no ownership cycle keeps them alive.
  explicit QvPorts(const boost::shared_ptr<QvSoundDevicesInProcess>& spDevices) : m_spDevices(spDevices) {}
  unsigned Get_nPorts() override { return static_cast<unsigned>(Get_vszPorts().size()); }
  std::string Get_szPortName(unsigned nPort) override {
    ThrowIf(m_spDevices, QvSoundDevicesInProcess::QV_FAULT_PORT_NAME, "in-process: port name refused");
    // One copy serves both the range check and the lookup, so a list replaced by another thread in
    // between cannot leave the index out of range.
    const std::vector<std::string> vszPorts = Get_vszPorts();
    if (nPort >= vszPorts.size()) throw QvSoundError("in-process: no such port");
    return vszPorts[nPort];
  }
  void OpenPort(unsigned nPort, const std::string& szName) override {
    if (nPort >= Get_nPorts()) throw QvSoundError("in-process: no such port");
    Open(szName);
  }
  void OpenVirtualPort(const std::string& szName) override {
    ThrowIf(m_spDevices, QvSoundDevicesInProcess::QV_FAULT_OPEN_VIRTUAL, "in-process: virtual port refused");
    Open(szName);
  }
  // An empty m_szPort is what marks a closed port; QvOutput then drops its messages. When the
  // close is refused, the name stays and the port counts as open.
  void ClosePort() override {
    ThrowIf(m_spDevices, QvSoundDevicesInProcess::QV_FAULT_CLOSE, "in-process: close refused");
    m_szPort.clear();
  }

protected:
  // The base class decides the list: inputs see the input ports, which follow the system ports
  // until a list of their own is set, and outputs see the system ports.
  std::vector<std::string> Get_vszPorts() const {
    return std::is_same<Base, QvMidiInput>::value ? m_spDevices->Get_vszInputPorts() : m_spDevices->Get_vszSystemPorts();
  }
  // Keeps the object's own port name, not that of the system port it connects to; sent messages
  // are later recorded under it. Opening again without closing just replaces the name.
  void Open(const std::string& szName) {
    m_szPort = szName;
    m_spDevices->Record_Open(szName);
  }
  boost::shared_ptr<QvSoundDevicesInProcess> m_spDevices;
  std::string m_szPort;
};

class QvOutput final : public QvPorts<QvMidiOutput> {
public:
  using QvPorts<QvMidiOutput>::QvPorts;
  void SendMessage(const std::vector<unsigned char>& vMessage) override {
    // Two threads inside one output at once is the fault the real library does not survive.
    if (m_bSending.exchange(true)) throw QvSoundError("in-process: concurrent send on one output");
    // Clears the flag on every way out, including the throw for a refused send. It is made only
    // after the flag was won, so a second thread turned away above does not clear the flag of the
    // one still sending.
    struct Done {
      std::atomic<bool>& b;
      ~Done() { b = false; }
    } done{m_bSending};
    ThrowIf(m_spDevices, QvSoundDevicesInProcess::QV_FAULT_SEND, "in-process: send refused");
    // Sending without an open port is no error: the message is dropped and leaves no record.
    if (!m_szPort.empty()) m_spDevices->Record_Sent(m_szPort, vMessage);
  }

private:
  std::atomic<bool> m_bSending{false};
};

// Holds no stream state of its own. The stream lives in the factory, so all audio systems made by
// one factory share it, and a second one cannot open another while it is open.
class QvAudioInProcess final : public QvAudioSystem {
public:
  explicit QvAudioInProcess(const boost::shared_ptr<QvSoundDevicesInProcess>& spDevices) : m_spDevices(spDevices) {}
  qvAudioApi Get_eCurrentApi() override { return m_spDevices->Get_eAudioApi(); }
  unsigned Get_nDevices() override { return static_cast<unsigned>(m_spDevices->Get_vAudioDevices().size()); }
  qvAudioDeviceInfo Get_DeviceInfo(unsigned nDevice) override {
    const std::vector<qvAudioDeviceInfo> vDevices = m_spDevices->Get_vAudioDevices();
    // An index past the list gives a default description, whose bProbed is false, and does not
    // throw.
    return nDevice < vDevices.size() ? vDevices[nDevice] : qvAudioDeviceInfo();
  }
  unsigned OpenStream(const qvAudioStreamParams& params, qvAudioCallback pCallback, void* pUserData) override {
    return m_spDevices->Stream_Open(params, pCallback, pUserData);
  }
  void StartStream() override { m_spDevices->Stream_Start(); }
  void StopStream() override { m_spDevices->Stream_Stop(); }
  bool Get_bStreamOpen() override { return m_spDevices->Get_bStreamOpen(); }
  void CloseStream() override { m_spDevices->Stream_Close(); }
  bool Get_bStreamRunning() override { return m_spDevices->Get_bStreamRunning(); }
  double Get_fStreamTime() override { return m_spDevices->Get_fStreamTime(); }

private:
  boost::shared_ptr<QvSoundDevicesInProcess> m_spDevices;
};

}  // namespace

class QvSoundDevicesInProcess::QvInput final : public QvPorts<QvMidiInput> {
public:
  using QvPorts<QvMidiInput>::QvPorts;
  void IgnoreTypes(bool bSysex, bool bTiming, bool bActiveSensing) override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_bIgnoreSysex = bSysex;
    m_bIgnoreTiming = bTiming;
    m_bIgnoreSensing = bActiveSensing;
  }
  void SetCallback(qvMidiInputCallback pCallback, void* pUserData) override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_pCallback = pCallback;
    m_pUserData = pUserData;
  }
  void CancelCallback() override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_pCallback = nullptr;
    m_pUserData = nullptr;
  }
  // Clears the caller's vector first, so an empty result means nothing was queued. The time stamp
  // given to Deliver is not kept in the queue, and the answer is 0.0 either way.
  double GetMessage(std::vector<unsigned char>* pvMessage) override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    pvMessage->clear();
    if (m_dQueue.empty()) return 0.0;
    *pvMessage = m_dQueue.front();
    m_dQueue.pop_front();
    return 0.0;
  }
  bool Get_bCallback() {
    std::lock_guard<std::mutex> lock(m_kMutex);
    return m_pCallback != nullptr;
  }
  // Like the library: filtered first, then to the callback, else into the queue of one message.
  bool Deliver(std::vector<unsigned char> vMessage, double fTimeStamp) {
    // Callback and user data are copied as a pair under the lock, so a SetCallback on another
    // thread cannot mix the old function with the new data.
    qvMidiInputCallback pCallback;
    void* pUserData;
    {
      std::lock_guard<std::mutex> lock(m_kMutex);
      // The check for an empty message must come first, since the filter reads the first byte.
      if (!vMessage.empty() && Ignored(vMessage[0])) return false;
      pCallback = m_pCallback;
      pUserData = m_pUserData;
      if (!pCallback) {
        // A message already waiting is kept and the newer one is dropped: after two messages
        // without a GetMessage between them, only the first can be fetched.
        if (m_dQueue.empty()) m_dQueue.push_back(vMessage);
        return false;
      }
    }
    // Runs without the lock, so the callback may itself call SetCallback or CancelCallback. It
    // also means that CancelCallback does not wait for a call already under way, and the user data
    // must last until that call returns.
    pCallback(fTimeStamp, &vMessage, pUserData);
    return true;
  }

private:
  // Judges by the MIDI status byte alone: 0xF0 and 0xF7 frame system exclusive data, 0xF1 is the
  // time code quarter frame, 0xF8 the timing clock and 0xFE active sensing. Other messages pass
  // whatever the flags say.
  bool Ignored(unsigned char nStatus) const {
    if (m_bIgnoreSysex && (nStatus == 0xF0 || nStatus == 0xF7)) return true;
    if (m_bIgnoreTiming && (nStatus == 0xF1 || nStatus == 0xF8)) return true;
    return m_bIgnoreSensing && nStatus == 0xFE;
  }
  std::mutex m_kMutex;
  qvMidiInputCallback m_pCallback = nullptr;
  void* m_pUserData = nullptr;
  // Until IgnoreTypes is called, all three kinds are dropped, so a test that feeds system
  // exclusive data must first switch its filter off.
  bool m_bIgnoreSysex = true;
  bool m_bIgnoreTiming = true;
  bool m_bIgnoreSensing = true;
  std::deque<std::vector<unsigned char>> m_dQueue;
};

// ---- The factory and its set-up ----

QvSoundDevicesInProcess::QvSoundDevicesInProcess()
    : m_eAudioApi(QV_AUDIOAPI_LINUX_ALSA), m_eFault(QV_FAULT_NONE), m_nInputsMade(0), m_nOutputsMade(0), m_nAudioMade(0) {}

// The client name and the queue limit have no effect here. The factory must itself be owned by a
// boost::shared_ptr, because shared_from_this hands it on to the new device.
boost::shared_ptr<QvMidiInput> QvSoundDevicesInProcess::New_spMidiInput(const std::string&, unsigned) {
  ThrowIf(shared_from_this(), QV_FAULT_CREATE_INPUT, "in-process: no MIDI input");
  const boost::shared_ptr<QvInput> spInput = boost::make_shared<QvInput>(shared_from_this());
  std::lock_guard<std::mutex> lock(m_kMutex);
  ++m_nInputsMade;
  // Kept as a weak pointer, so an input dies with its user's last reference; Feed and
  // Get_bCallbackInstalled skip the entries that have expired.
  m_vwpInputs.push_back(spInput);
  return spInput;
}

boost::shared_ptr<QvMidiOutput> QvSoundDevicesInProcess::New_spMidiOutput(const std::string&) {
  ThrowIf(shared_from_this(), QV_FAULT_CREATE_OUTPUT, "in-process: no MIDI output");
  std::lock_guard<std::mutex> lock(m_kMutex);
  ++m_nOutputsMade;
  // Making the output under the lock works because its constructor only stores the factory
  // pointer; a constructor that called a locking method of the factory would deadlock here.
  return boost::make_shared<QvOutput>(shared_from_this());
}

boost::shared_ptr<QvAudioSystem> QvSoundDevicesInProcess::New_spAudioSystem() {
  // Comes before the lock because it takes the same mutex, and before the counter so that a
  // refused audio system is not counted.
  ThrowIf(shared_from_this(), QV_FAULT_CREATE_AUDIO, "in-process: no audio system");
  std::lock_guard<std::mutex> lock(m_kMutex);
  ++m_nAudioMade;
  return boost::make_shared<QvAudioInProcess>(shared_from_this());
}

std::vector<qvAudioApi> QvSoundDevicesInProcess::Get_veCompiledApis() {
  return {QV_AUDIOAPI_LINUX_ALSA, QV_AUDIOAPI_LINUX_PULSE};
}

void QvSoundDevicesInProcess::Set_vszSystemPorts(const std::vector<std::string>& vszPorts) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_vszSystemPorts = vszPorts;
}

void QvSoundDevicesInProcess::Set_vszInputPorts(const std::vector<std::string>& vszPorts) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_vszInputPorts = vszPorts;
  // From here on the inputs no longer mirror the system ports, even if the list given is empty;
  // that is how a set-up with outputs but no inputs is made.
  m_bInputPortsOwn = true;
}

std::vector<std::string> QvSoundDevicesInProcess::Get_vszInputPorts() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_bInputPortsOwn ? m_vszInputPorts : m_vszSystemPorts;
}

void QvSoundDevicesInProcess::Set_vAudioDevices(const std::vector<qvAudioDeviceInfo>& vDevices) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_vAudioDevices = vDevices;
}

void QvSoundDevicesInProcess::Set_eAudioApi(qvAudioApi eApi) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_eAudioApi = eApi;
}

void QvSoundDevicesInProcess::Set_eFault(qvFault eFault) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_eFault = eFault;
}

void QvSoundDevicesInProcess::Set_nMinBufferFrames(unsigned nFrames) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_nMinBufferFrames = nFrames;
}

// Offers the message to every living input, in the order they were made and whether or not a port
// is open, and counts those whose callback ran. Filtered and queued messages do not count.
unsigned QvSoundDevicesInProcess::Feed(const std::vector<unsigned char>& vMessage, double fTimeStamp) {
  std::vector<boost::shared_ptr<QvInput>> vspInputs;
  {
    // The lock covers only the gathering of strong references. Delivering under it would deadlock
    // a callback that sends on an output, since Record_Sent takes the same mutex; the references
    // keep the inputs alive meanwhile.
    std::lock_guard<std::mutex> lock(m_kMutex);
    for (const boost::weak_ptr<QvInput>& wpInput : m_vwpInputs)
      if (const boost::shared_ptr<QvInput> spInput = wpInput.lock()) vspInputs.push_back(spInput);
  }
  unsigned nReached = 0;
  for (const boost::shared_ptr<QvInput>& spInput : vspInputs) nReached += spInput->Deliver(vMessage, fTimeStamp);
  return nReached;
}

std::vector<QvSoundDevicesInProcess::qvSent> QvSoundDevicesInProcess::Get_vSent() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_vSent;
}

void QvSoundDevicesInProcess::ClearSent() {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_vSent.clear();
}

unsigned QvSoundDevicesInProcess::Get_nInputsMade() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_nInputsMade;
}

unsigned QvSoundDevicesInProcess::Get_nOutputsMade() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_nOutputsMade;
}

unsigned QvSoundDevicesInProcess::Get_nAudioSystemsMade() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_nAudioMade;
}

std::vector<std::string> QvSoundDevicesInProcess::Get_vszOpenedPorts() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_vszOpened;
}

bool QvSoundDevicesInProcess::Get_bCallbackInstalled() const {
  std::vector<boost::shared_ptr<QvInput>> vspInputs;
  {
    std::lock_guard<std::mutex> lock(m_kMutex);
    for (const boost::weak_ptr<QvInput>& wpInput : m_vwpInputs)
      if (const boost::shared_ptr<QvInput> spInput = wpInput.lock()) vspInputs.push_back(spInput);
  }
  // Each input is asked under its own mutex after the factory's has been released, so the two are
  // not held together here.
  for (const boost::shared_ptr<QvInput>& spInput : vspInputs)
    if (spInput->Get_bCallback()) return true;
  return false;
}

QvSoundDevicesInProcess::qvFault QvSoundDevicesInProcess::Get_eFault() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_eFault;
}

std::vector<std::string> QvSoundDevicesInProcess::Get_vszSystemPorts() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_vszSystemPorts;
}

void QvSoundDevicesInProcess::Record_Open(const std::string& szName) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_vszOpened.push_back(szName);
}

void QvSoundDevicesInProcess::Record_Sent(const std::string& szPort, const std::vector<unsigned char>& vBytes) {
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_vSent.push_back({szPort, vBytes});
}

std::vector<qvAudioDeviceInfo> QvSoundDevicesInProcess::Get_vAudioDevices() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_vAudioDevices;
}

qvAudioApi QvSoundDevicesInProcess::Get_eAudioApi() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_eAudioApi;
}

// ---- The output stream ----

unsigned QvSoundDevicesInProcess::Stream_Open(const qvAudioStreamParams& params, qvAudioCallback pCallback,
                                              void* pUserData) {
  ThrowIf(shared_from_this(), QV_FAULT_OPEN_STREAM, "in-process: no audio output device");
  std::lock_guard<std::mutex> lock(m_kMutex);
  if (m_stream.bOpen) throw QvSoundError("in-process: a stream is open already");
  // The smallest size itself is accepted: with a minimum of 256, a request for 255 throws and 256
  // opens.
  if (params.nBufferFrames < m_nMinBufferFrames) throw QvSoundError("in-process: the buffer is too small");
  // Starts from a fresh stream so that nothing of an earlier one carries over. The refusals stand
  // above it, so a failed open leaves a stream that is already open as it was.
  m_stream = qvStream();
  m_stream.bOpen = true;
  m_stream.params = params;
  m_stream.pCallback = pCallback;
  m_stream.pUserData = pUserData;
  ++m_nStreamsOpened;
  return params.nBufferFrames;
}

// Leaves the stream time alone, so a stream stopped and started again counts on from where it was;
// only a new open or a close replaces it.
void QvSoundDevicesInProcess::Stream_Start() {
  ThrowIf(shared_from_this(), QV_FAULT_START_STREAM, "in-process: the stream does not start");
  std::lock_guard<std::mutex> lock(m_kMutex);
  if (!m_stream.bOpen) throw QvSoundError("in-process: no stream is open");
  m_stream.bRunning = true;
}

void QvSoundDevicesInProcess::Stream_Stop() {
  // Like the library, a stop waits for a buffer being filled.
  std::lock_guard<std::mutex> callback(m_kCallbackMutex);
  // Taken second, as in Drive; the opposite order could deadlock against it. Drive holds the
  // callback mutex while the callback runs, so a callback must not stop or close its own stream
  // but answer 1 to end it.
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_stream.bRunning = false;
}

void QvSoundDevicesInProcess::Stream_Close() {
  // Waits for a callback in progress, so once this returns the user data is no longer used and its
  // owner may free it.
  std::lock_guard<std::mutex> callback(m_kCallbackMutex);
  std::lock_guard<std::mutex> lock(m_kMutex);
  m_stream = qvStream();
}

bool QvSoundDevicesInProcess::Get_bStreamOpen() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_stream.bOpen;
}

bool QvSoundDevicesInProcess::Get_bStreamRunning() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_stream.bOpen && m_stream.bRunning;
}

double QvSoundDevicesInProcess::Get_fStreamTime() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_stream.bOpen ? m_stream.fTime : 0.0;
}

qvAudioStreamParams QvSoundDevicesInProcess::Get_StreamParams() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_stream.params;
}

unsigned QvSoundDevicesInProcess::Get_nStreamsOpened() const {
  std::lock_guard<std::mutex> lock(m_kMutex);
  return m_nStreamsOpened;
}

// Plays the part of the library's audio thread: each call runs the callback once, on the caller's
// thread. It answers -1 without calling anything when the stream is not open and running,
// otherwise the callback's own answer.
int QvSoundDevicesInProcess::Drive(unsigned nFrames, std::vector<double>* pvOutput, const std::vector<double>* pvInput,
                                    bool bUnderflow) {
  std::lock_guard<std::mutex> callback(m_kCallbackMutex);
  qvStream stream;
  {
    std::lock_guard<std::mutex> lock(m_kMutex);
    if (!m_stream.bOpen || !m_stream.bRunning || !m_stream.pCallback) return -1;
    // Works on a copy so that m_kMutex is free during the callback, which may then ask for the
    // stream time or send MIDI.
    stream = m_stream;
  }
  // Zeroed beforehand, so samples the callback does not write come out as silence. 256 frames on 2
  // channels make 512 samples; the cast widens the product before it is formed.
  std::vector<double> vOutput(static_cast<std::size_t>(nFrames) * stream.params.nOutputChannels, 0.0);
  std::vector<double> vInput;
  if (stream.params.nInputChannels) {
    vInput.assign(static_cast<std::size_t>(nFrames) * stream.params.nInputChannels, 0.0);
    // Input shorter than the buffer is followed by zeros, and longer input is cut off, so the
    // callback gets the full number of input frames it was promised.
    if (pvInput) std::copy_n(pvInput->begin(), std::min(pvInput->size(), vInput.size()), vInput.begin());
  }
  const int iAnswer = stream.pCallback(vOutput.data(), vInput.empty() ? nullptr : vInput.data(), nFrames, stream.fTime,
                                       bUnderflow, stream.pUserData);
  {
    std::lock_guard<std::mutex> lock(m_kMutex);
    // Advanced after the callback, which is thus given the time at which its buffer starts: 441
    // frames at 44100 add 0.01 s. The lower bound of 1 prevents a division by a rate of zero.
    m_stream.fTime += static_cast<double>(nFrames) / std::max(1u, stream.params.nSampleRate);
    // The library stops a stream whose callback asks it to, after the buffer.
    if (iAnswer == 1) m_stream.bRunning = false;
  }
  // Appends, so several calls with one vector build up a continuous recording; the caller clears
  // it to look at a single buffer.
  if (pvOutput) pvOutput->insert(pvOutput->end(), vOutput.begin(), vOutput.end());
  return iAnswer;
}
