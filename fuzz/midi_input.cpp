// MIDI input comes from any device or program connected to our port: any bytes, cut into packets
// anywhere, play on the live synthesizer as whole messages of MIDI 1.0 and nothing else: each starts
// with its status byte, holds exactly the data bytes its status takes (a system-exclusive message
// ends with 0xF7 and holds no status inside), and never a real-time byte. The first byte of the
// input gives the packet length (1 to 16), the rest are the bytes.
#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sound/GSOUND_SYNTH.h"

namespace {

int DataBytes(unsigned char n) {
  switch (n & 0xF0) {
    case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: return 2;
    case 0xC0: case 0xD0: return 1;
    default: break;
  }
  return n == 0xF1 || n == 0xF3 ? 1 : n == 0xF2 ? 2 : 0;
}

class QvCheckingEngine : public QvSynthEngine {
public:
  void SendMessage(const unsigned char* p, std::size_t n) override {
    if (n == 0 || !(p[0] & 0x80) || p[0] > 0xF7 || p[0] == 0xF7) std::abort();
    if (p[0] == 0xF0) {
      if (n < 2 || p[n - 1] != 0xF7) std::abort();
      for (std::size_t zi = 1; zi + 1 < n; ++zi)
        if (p[zi] & 0x80) std::abort();
      return;
    }
    if (n != static_cast<std::size_t>(DataBytes(p[0])) + 1) std::abort();
    for (std::size_t zi = 1; zi < n; ++zi)
      if (p[zi] & 0x80) std::abort();
  }
  void Render(float* pf, unsigned nFrames) override {
    for (unsigned zi = 0; zi < 2 * nFrames; ++zi) pf[zi] = (zi % 7) * 0.1f - 0.3f;
  }
  double Get_fSampleRate() const override { return 44100.0; }
  unsigned Get_nInstruments() override { return 0; }
  std::uint32_t Get_nInstrumentId(unsigned) override { return 0; }
  std::string Get_szInstrumentName(std::uint32_t) override { return {}; }
  bool LoadSoundBank(const std::string&) override { return false; }
  void ResetSounds() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const boost::shared_ptr<AudioSystem> spSynth =
      boost::make_shared<AudioSystem>(boost::make_shared<QvCheckingEngine>());
  const std::size_t nPacket = 1 + pData[0] % 16;
  std::vector<std::vector<unsigned char>> vvPackets;
  for (std::size_t zi = 1; zi < nSize; zi += nPacket)
    vvPackets.emplace_back(pData + zi, pData + std::min(nSize, zi + nPacket));
  spSynth->processMIDIPacketList(vvPackets);
  // The channel table holds 7-bit bytes only, whatever arrived.
  for (unsigned nChannel = 0; nChannel < 16; ++nChannel)
    if (spSynth->currentInstrumentOnChannel(nChannel) & ~0x7F7F7Fu) std::abort();
  // The filter at the cut-off the bytes give stays finite.
  spSynth->setFilterCutoff(static_cast<float>(pData[0]) * 100.0f);
  double afMix[2 * 64] = {};
  spSynth->Render(afMix, 64, 2);
  for (const double f : afMix)
    if (!(f == f) || f > 1e6 || f < -1e6) std::abort();
  return 0;
}
