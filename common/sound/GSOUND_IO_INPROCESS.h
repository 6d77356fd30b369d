// An in-process set of sound devices: outputs record the bytes sent to them, inputs deliver the
// messages a caller feeds them, the audio system lists the devices it was given and has one output
// stream whose callback runs only when a caller drives it (a test thread plays the audio thread). It stands in for
// the MIDI and audio libraries wherever no real device may be touched (tests, tools), and can be
// told to fail like a library does. Safe to use from several threads.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>

#include "sound/GSOUND_IO_DEVICES.h"

class QvSoundDevicesInProcess : public QvSoundDevices,
                                public boost::enable_shared_from_this<QvSoundDevicesInProcess> {
public:
  // One message as an output object received it.
  struct qvSent {
    std::string szPort;  // the name of the port it went out on
    std::vector<unsigned char> vBytes;
  };
  // Where a library failure is to be raised; each one names the step that throws QvSoundError.
  enum qvFault : int {
    QV_FAULT_NONE = 0,
    QV_FAULT_CREATE_INPUT,
    QV_FAULT_CREATE_OUTPUT,
    QV_FAULT_CREATE_AUDIO,
    QV_FAULT_OPEN_VIRTUAL,
    QV_FAULT_SEND,
    QV_FAULT_CLOSE,
    QV_FAULT_PORT_NAME,
    QV_FAULT_OPEN_STREAM,
    QV_FAULT_START_STREAM
  };

  QvSoundDevicesInProcess();

  boost::shared_ptr<QvMidiInput> New_spMidiInput(const std::string& szClientName, unsigned nQueueSizeLimit) override;
  boost::shared_ptr<QvMidiOutput> New_spMidiOutput(const std::string& szClientName) override;
  boost::shared_ptr<QvAudioSystem> New_spAudioSystem() override;
  std::vector<qvAudioApi> Get_veCompiledApis() override;

  // ---- Set-up ----
  // The system's MIDI ports seen by every input and output (none at first).
  void Set_vszSystemPorts(const std::vector<std::string>& vszPorts);
  // Ports that inputs alone see, in place of the system's (a machine with fewer inputs than outputs).
  void Set_vszInputPorts(const std::vector<std::string>& vszPorts);
  // The audio devices the audio system lists, and its API.
  void Set_vAudioDevices(const std::vector<qvAudioDeviceInfo>& vDevices);
  void Set_eAudioApi(qvAudioApi eApi);
  void Set_eFault(qvFault eFault);
  // A stream asking for a smaller buffer is refused, as a device that cannot run so small is (0, at
  // first, takes any).
  void Set_nMinBufferFrames(unsigned nFrames);

  // ---- Feeding input ----
  // Delivers the message to the callback of every input that has one, on the caller's thread (a
  // test thread plays the library's input thread); messages of an ignored type are dropped as the
  // library drops them. Answers the number of callbacks reached.
  unsigned Feed(const std::vector<unsigned char>& vMessage, double fTimeStamp = 0.0);

  // ---- Driving the output stream ----
  // Runs the callback of the open, running stream once for nFrames frames, as the library's audio
  // thread does, and appends what it wrote to *pvOutput; pvInput stands for the input device.
  // The stream time then moves on by the buffer; an answer of 1 stops the stream. Answers the
  // callback's answer, -1 when no stream runs. bUnderflow tells the callback the device ran dry
  // before it.
  int Drive(unsigned nFrames, std::vector<double>* pvOutput, const std::vector<double>* pvInput = nullptr,
            bool bUnderflow = false);
  qvAudioStreamParams Get_StreamParams() const;
  unsigned Get_nStreamsOpened() const;

  // ---- What happened ----
  std::vector<qvSent> Get_vSent() const;
  void ClearSent();
  unsigned Get_nInputsMade() const;
  unsigned Get_nOutputsMade() const;
  unsigned Get_nAudioSystemsMade() const;
  // Names of every port opened, virtual or not, in order ("Quirabelle Out", "Output Port 03").
  std::vector<std::string> Get_vszOpenedPorts() const;
  // Whether some input still has a callback installed.
  bool Get_bCallbackInstalled() const;

  // ---- Used by the device objects ----
  qvFault Get_eFault() const;
  std::vector<std::string> Get_vszSystemPorts() const;
  std::vector<std::string> Get_vszInputPorts() const;
  void Record_Open(const std::string& szName);
  void Record_Sent(const std::string& szPort, const std::vector<unsigned char>& vBytes);
  std::vector<qvAudioDeviceInfo> Get_vAudioDevices() const;
  qvAudioApi Get_eAudioApi() const;
  unsigned Stream_Open(const qvAudioStreamParams& params, qvAudioCallback pCallback, void* pUserData);
  void Stream_Start();
  void Stream_Stop();
  void Stream_Close();
  bool Get_bStreamOpen() const;
  bool Get_bStreamRunning() const;
  double Get_fStreamTime() const;

private:
  struct qvStream {
    bool bOpen = false;
    bool bRunning = false;
    qvAudioStreamParams params;
    qvAudioCallback pCallback = nullptr;
    void* pUserData = nullptr;
    double fTime = 0.0;
  };
  class QvInput;
  mutable std::mutex m_kMutex;
  std::vector<std::string> m_vszSystemPorts;
  std::vector<std::string> m_vszInputPorts;
  bool m_bInputPortsOwn = false;
  std::vector<qvAudioDeviceInfo> m_vAudioDevices;
  qvAudioApi m_eAudioApi;
  qvFault m_eFault;
  std::vector<qvSent> m_vSent;
  std::vector<std::string> m_vszOpened;
  std::vector<boost::weak_ptr<QvInput>> m_vwpInputs;
  unsigned m_nInputsMade;
  unsigned m_nOutputsMade;
  unsigned m_nAudioMade;
  qvStream m_stream;
  unsigned m_nStreamsOpened = 0;
  unsigned m_nMinBufferFrames = 0;
  // Held while the callback fills a buffer: stopping and closing wait for it, as the library's do.
  std::mutex m_kCallbackMutex;
};
