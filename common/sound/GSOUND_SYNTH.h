// AudioSystem: the program's live synthesizer. A General MIDI engine (QvSynthEngine: FluidSynth on
// Linux, linux/QvSynthEngineFluid) feeds our own low-pass filter (QvSynthFilter) and a gain, and the
// result is added into the sound I/O's output stream, beside what plays back. MIDI input bytes and
// the notes of the on-screen instrument are played on it at once, on the instrument chosen for
// their channel. Implemented in GSOUND_SYNTH.cpp.
//
// Threads. The MIDI library's input thread runs processMIDIPacketList; the audio library's thread
// runs Render; every other member runs on the main thread. The engine is safe for that (FluidSynth
// serialises its own calls); what the threads share here (the channel instruments, the cut-off,
// the gain) is atomic, and the filter's state belongs to the audio thread alone.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The synthesizer behind the live graph: a General MIDI sound bank played from complete messages.
class QvSynthEngine {
public:
  virtual ~QvSynthEngine() = default;
  // One complete message, exactly its bytes: a channel message of 2 or 3 bytes, a system-exclusive
  // message from 0xF0 to 0xF7, or another system message.
  virtual void SendMessage(const unsigned char* pBytes, std::size_t nBytes) = 0;
  // Writes nFrames interleaved stereo frames over pfStereo (full scale 1.0). Audio thread.
  virtual void Render(float* pfStereo, unsigned nFrames) = 0;
  virtual double Get_fSampleRate() const = 0;
  // The instruments of the loaded banks, General MIDI bank 0 first in program order; an id is
  // bank MSB × 65536 + bank LSB × 256 + program.
  virtual unsigned Get_nInstruments() = 0;
  virtual std::uint32_t Get_nInstrumentId(unsigned ziInstrument) = 0;
  // Empty when no instrument has the id.
  virtual std::string Get_szInstrumentName(std::uint32_t nId) = 0;
  // Replaces the sound bank; false, the old one kept, when the file is no bank the engine reads.
  virtual bool LoadSoundBank(const std::string& szPath) = 0;
  // Every channel back to its first instrument and every sound off.
  virtual void ResetSounds() = 0;
  // The engine's own reverb send level, 0 to 1.
  virtual void Set_fReverbLevel(float /*fLevel*/) {}
  // The level as the engine reports it; -1 for an engine without a reverb of its own.
  virtual float Get_fReverbLevel() { return -1.0f; }
  virtual float Get_fCPULoad() { return 0.0f; }
};

// A second-order Butterworth low-pass filter (the bilinear transform with the cut-off prewarped:
// exactly -3.01 dB at the cut-off), one state per channel. A cut-off at half the rate or above
// passes the sound unchanged, as the filter's limit there is.
class QvSynthFilter {
public:
  void Set_fCutoff(double fCutoff, double fSampleRate);
  // Filters nFrames interleaved frames of nChannels (at most 2) in place.
  void Process(float* pfFrames, unsigned nFrames, unsigned nChannels);
  void Clear();

private:
  double m_fB0 = 1.0, m_fB1 = 0.0, m_fB2 = 0.0, m_fA1 = 0.0, m_fA2 = 0.0;
  bool m_bBypass = true;
  // Direct form II transposed state per channel.
  double m_afZ1[2] = {0.0, 0.0}, m_afZ2[2] = {0.0, 0.0};
};

class AudioSystem {
public:
  // The graph over its engine, with no MIDI endpoints, gain 1 and the filter open (half the rate).
  explicit AudioSystem(const boost::shared_ptr<QvSynthEngine>& spEngine);

  // The view's synthesizer, which the OS adaptor's synth operations and the sound I/O reach; empty
  // before the view makes it (and in tests that install none). Main thread.
  static boost::shared_ptr<AudioSystem> Get_spAudioSystem();
  static void Set_spAudioSystem(const boost::shared_ptr<AudioSystem>& spSystem);

  // ---- Sound bank and instruments ----
  // A sound bank from a path (UTF-8); false when it does not load. The channel table is cleared.
  bool openFile(const std::string& szPath);
  // Every channel back to the bank's first instrument, sounds off, the channel table cleared.
  void restoreAppleSounds();
  unsigned instrumentCount();
  // 0 past the list.
  std::uint32_t instrumentIDAtIndex(unsigned ziIndex);
  std::string nameOfInstrument(std::uint32_t nId);
  // (bank MSB, bank LSB, program), each masked to 7 bits, and back without masking.
  static std::array<unsigned char, 3> instrumentIDToInstrument(std::uint32_t nId);
  static std::uint32_t instrumentToInstrumentID(const std::array<unsigned char, 3>& acInstrument);
  std::uint32_t currentInstrumentOnChannel(unsigned nChannel) const;
  // Bank select MSB and LSB, then the program, on the channel; the id is remembered as given.
  void setInstrumentForChannel(std::uint32_t nId, unsigned nChannel);
  // A note on (velocity as given) or off, on the channel's own instrument.
  void playNote(int nNote, bool bNoteOn, int nVelocity, unsigned nChannel);

  // ---- Controls ----
  // The stored reverb amount, which the engine applies as its reverb level (held to 0..1 there).
  static float getReverb();
  void setReverb(float fReverb);
  float getFilterCutoffMin() const { return 10.0f; }
  float getFilterCutoffMax() const;
  float getFilterCutoff() const { return m_fCutoff.load(); }
  // Held to the filter's range.
  void setFilterCutoff(float fCutoff);
  float getCPULoad();
  float getGain() const { return m_fGain.load(); }
  // Held to 0..4: above that a chord would clip long before the stream's own limit.
  void setGain(float fGain);

  // ---- MIDI input ----
  // The endpoints of the system's MIDI set-up the synthesizer listens to and is a sender for;
  // empty strings are none. Set once each (the view keeps the first ones found).
  void setUpMIDI();
  const std::string& midiInput() const { return m_aszEndpoint[0]; }
  void setMIDIInput(const std::string& szEndpoint) { m_aszEndpoint[0] = szEndpoint; }
  const std::string& midiOutput() const { return m_aszEndpoint[1]; }
  void setMIDIOutput(const std::string& szEndpoint) { m_aszEndpoint[1] = szEndpoint; }
  // Received bytes, packet by packet, split into messages (real-time bytes skipped, a message runs
  // from its status byte across packet borders); each message is played at once. MIDI thread.
  void processMIDIPacketList(const std::vector<std::vector<unsigned char>>& vvPackets);
  // A packet list of one packet: what the MIDI library delivers at a time.
  void processMIDIPacket(const unsigned char* pBytes, std::size_t nBytes);
  // One received message: running status is played note by note, each message with exactly its
  // own bytes (a system-exclusive message whole, however long); bank selects and program changes
  // update the channel's instrument. Answers the number of messages the engine received.
  unsigned handleMIDIMessage(const unsigned char* pBytes, std::size_t nBytes);

  // ---- Rendering ----
  // Adds nFrames interleaved frames of nChannels (1 or 2) of the engine's sound, filtered and
  // scaled by the gain, to pfMix. Audio thread; no allocation.
  void Render(double* pfMix, unsigned nFrames, unsigned nChannels);
  double Get_fSampleRate() const { return m_spEngine->Get_fSampleRate(); }

private:
  void Split(const unsigned char* pBytes, std::size_t nBytes, std::vector<unsigned char>& vMessage);
  void SendToEngine(const unsigned char* pBytes, std::size_t nBytes);
  void TrackInstrument(const unsigned char* pBytes, std::size_t nBytes);
  void ClearChannelTable();

  boost::shared_ptr<QvSynthEngine> m_spEngine;
  std::array<std::atomic<std::uint32_t>, 16> m_anChannelInstrument;
  std::atomic<float> m_fCutoff;
  std::atomic<float> m_fGain{1.0f};
  std::string m_aszEndpoint[2];
  // The audio thread's own: the filter and the cut-off it was last set to.
  QvSynthFilter m_kFilter;
  float m_fFilterCutoff = -1.0f;
  static float s_fReverb;
};
