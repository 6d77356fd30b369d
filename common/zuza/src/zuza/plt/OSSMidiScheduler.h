// The scheduler of the old Unix sequencer device (OSS) and its family of synthesizer devices.
// That device is gone from the systems we run on (the ALSA sequencer replaced it, and the RtMidi
// scheduler plays there): the family keeps its bookkeeping, every device operation is empty, and
// the scheduler's constructor always fails, so the factory never makes one.
#pragma once

#include "zuza/MidiScheduler.h"

#include <list>
#include <string>
#include <vector>

namespace ZUZA {
namespace Plt {

// Voices of a synthesizer handed out per note: free ones first, in the order they were freed,
// then the oldest sounding one is stolen.
class VoiceManager {
 public:
  explicit VoiceManager(int voices);
  int noVoices() const { return static_cast<int>(voices_.size()); }
  int allocate(int channel, int note);
  void deallocate(int id);
  // The first voice above `after` sounding on the channel (and the note), else -1.
  int search(int channel, int after) const;
  int search(int channel, int note, int after) const;

 private:
  // One synthesizer voice: which channel and note it plays, and whether it is in use.
  struct VoiceRecord {
    int id;
    int channel = 0;
    int note = 0;
    bool used = false;
  };
  std::vector<VoiceRecord> voices_;
  std::list<int> usedList_;
  std::list<int> freeList_;
};

// The device description the sequencer device would give; only the voice count is read.
struct OSSSynthInfo {
  int nr_voices = 0;
};

// One synthesizer of the old device, as the scheduler addresses it.
class OSSMidiScheduler_SynthDevice {
 public:
  OSSMidiScheduler_SynthDevice(int deviceno, int seqfd, unsigned char* buf, unsigned int buflen, unsigned int& bufpos);
  virtual ~OSSMidiScheduler_SynthDevice() = default;
  virtual void noteOff(int ch, int note, int vel) = 0;
  virtual void noteOn(int ch, int note, int vel) = 0;
  virtual void keyPressure(int ch, int note, int vel) = 0;
  virtual void controlChange(int ch, int ctrl, int val) = 0;
  virtual void programChange(int ch, int prog) = 0;
  virtual void channelPressure(int ch, int vel) = 0;
  virtual void pitchBend(int ch, int lsb, int msb) = 0;
  void seqbuf_dump() {}
  void seqbuf_clean() { bufpos_ = 0; }
  int program(int ch) const { return ch >= 0 && ch < 16 ? programChange_[ch] : -1; }

 protected:
  int deviceno_;
  int seqfd_;
  OSSSynthInfo synthinfo_;
  unsigned char* buf_;
  unsigned int buflen_;
  unsigned int& bufpos_;
  unsigned char programChange_[16] = {};
  unsigned char pitchWheelSensitivity_[16] = {};
  unsigned char chnPan_[16];
  unsigned char chnVolume_[16];
};

// A synthesizer that plays nothing.
class OSSMidiScheduler_NULLDevice : public OSSMidiScheduler_SynthDevice {
 public:
  using OSSMidiScheduler_SynthDevice::OSSMidiScheduler_SynthDevice;
  void noteOff(int, int, int) override {}
  void noteOn(int, int, int) override {}
  void keyPressure(int, int, int) override {}
  void controlChange(int, int, int) override {}
  void programChange(int, int) override {}
  void channelPressure(int, int) override {}
  void pitchBend(int, int, int) override {}
};

// The AWE wavetable synthesizer, which plays nothing here.
class OSSMidiScheduler_AWEDevice : public OSSMidiScheduler_NULLDevice {
 public:
  using OSSMidiScheduler_NULLDevice::OSSMidiScheduler_NULLDevice;
};

// The shared part of the FM and wavetable devices: a voice manager and which of 256 patches
// (128 melodic, 128 drum) are loaded.
class OSSMidiScheduler_PatchDevice : public OSSMidiScheduler_NULLDevice {
 public:
  OSSMidiScheduler_PatchDevice(int deviceno, int seqfd, unsigned char* buf, unsigned int buflen,
                               unsigned int& bufpos, int voices);
  // The patch itself when loaded, else the first loaded one from the start of its bank up to 255,
  // else 256.
  int getPatch(int patch) const;
  void setPatchLoaded(int patch, bool loaded) {
    if (patch >= 0 && patch < 256) patchLoaded_[patch] = loaded;
  }
  VoiceManager& voiceManager() { return voiceman_; }

 protected:
  VoiceManager voiceman_;
  bool patchLoaded_[256] = {};
};

// The FM synthesizer, whose patches would be loaded from its patches folder.
class OSSMidiScheduler_FMDevice : public OSSMidiScheduler_PatchDevice {
 public:
  OSSMidiScheduler_FMDevice(int deviceno, int seqfd, unsigned char* buf, unsigned int buflen, unsigned int& bufpos,
                            int voices = 0)
      : OSSMidiScheduler_PatchDevice(deviceno, seqfd, buf, buflen, bufpos, voices) {}
  void programChange(int ch, int prog) override;
  void loadPatches() {}
  static void setPatchesDirectory(const std::string& dir) { _patchesDirectory = dir; }
  static std::string _patchesDirectory;
};

// The GUS wavetable synthesizer, whose drum channel keeps its program.
class OSSMidiScheduler_GUSDevice : public OSSMidiScheduler_PatchDevice {
 public:
  OSSMidiScheduler_GUSDevice(int deviceno, int seqfd, unsigned char* buf, unsigned int buflen, unsigned int& bufpos,
                             int voices = 0)
      : OSSMidiScheduler_PatchDevice(deviceno, seqfd, buf, buflen, bufpos, voices) {}
  // The drum channel (9) keeps its program.
  void programChange(int ch, int prog) override;
  const char* patchName(int) const { return nullptr; }
  int loadPatch(int) { return 0; }
  static void setPatchesDirectory(const std::string& dir) { _patchesDirectory = dir; }
  static std::string _patchesDirectory;
};

// The scheduler of the old Unix sequencer device, which never opens.
class OSSMidiScheduler : public MidiScheduler {
 public:
  // Always throws MidiSchedulerError, code 14: there is no device to open.
  OSSMidiScheduler();
  ~OSSMidiScheduler() override;

  static std::string fmPatchesDirectory() { return OSSMidiScheduler_FMDevice::_patchesDirectory; }
  static void setFmPatchesDirectory(const std::string& d) { OSSMidiScheduler_FMDevice::_patchesDirectory = d; }
  static std::string gusPatchesDirectory() { return OSSMidiScheduler_GUSDevice::_patchesDirectory; }
  static void setGusPatchesDirectory(const std::string& d) { OSSMidiScheduler_GUSDevice::_patchesDirectory = d; }

 protected:
  std::string impl_implementationName() const override { return "Unsupported OSS device. Will not work!"; }
  std::string impl_portName(int) const override { return "None"; }
  std::string impl_portType(int) const override { return "None"; }
  bool impl_portReadable(int) const override { return false; }
  bool impl_portWriteable(int) const override { return false; }
  void impl_start(Clock t) override;
  void impl_stop(Clock t) override { clockStopped(t); }
  void impl_moveTo(Clock moveTime, Clock newTime) override;
  Clock impl_clock() override { return startClock(); }
  int impl_msecs() override { return 0; }
  void impl_setTempo(int tempo, Clock changeTime) override { tempoChanged(tempo, changeTime); }
  bool impl_eventWaiting() override { return inputWaiting_; }
  MidiEvent impl_rx() override;
  void impl_tx(MidiCommand) override {}
  void impl_tx(MidiEvent) override {}
  void impl_txSysEx(int, const unsigned char*, int) override;

 private:
  void readInput() {}
  void seqbuf_dump() {}
  void seqbuf_clean() { outbufpos_ = 0; }

  // The device's descriptor and its output buffer went with the device: the scheduler never opens.
  unsigned int outbufpos_ = 0;
  Clock time_ = 0;
  bool inputWaiting_ = false;
  MidiCommand inputCommand_;
  Clock inputTime_ = 0;
};

}  // namespace Plt
}  // namespace ZUZA
