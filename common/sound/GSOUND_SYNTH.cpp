// The live synthesizer graph: the engine's instruments per channel, the received MIDI split into
// messages, and the rendering through our filter and gain.
//
// Sections:
// ---- The filter ----
// ---- The view's synthesizer ----
// ---- Sound bank and instruments ----
// ---- Controls ----
// ---- MIDI input ----
// ---- Rendering ----
#include "sound/GSOUND_SYNTH.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_MIDIBYTES.h"
#include "music/GMUSIC_UTILS_SEQ.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned char kSysEx = 0xF0;
constexpr unsigned char kEndOfSysEx = 0xF7;
constexpr float kMaxGain = 4.0f;
// Frames rendered at a time into the engine's own float buffer, on the audio thread's stack.
constexpr unsigned kRenderFrames = 256;

// The data bytes that follow a status byte; -1 for a system-exclusive message (up to its end).
int DataBytes(unsigned char nStatus) {
  switch (nStatus & 0xF0) {
    case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: return 2;
    case 0xC0: case 0xD0: return 1;
    default: break;
  }
  switch (nStatus) {
    case kSysEx: return -1;
    case 0xF1: case 0xF3: return 1;
    case 0xF2: return 2;
    default: return 0;
  }
}

boost::shared_ptr<AudioSystem>& SystemSlot() {
  static boost::shared_ptr<AudioSystem> spSystem;
  return spSystem;
}

}  // namespace

float AudioSystem::s_fReverb = 0.0f;

// ---- The filter ----

void QvSynthFilter::Set_fCutoff(double fCutoff, double fSampleRate) {
  const double fNyquist = fSampleRate / 2.0;
  m_bBypass = !(fSampleRate > 0.0) || !(fCutoff < fNyquist);
  if (m_bBypass) return;
  // The analog prototype's poles at the prewarped cut-off, Q = 1/sqrt(2).
  const double k = std::tan(M_PI * std::max(fCutoff, 1.0) / fSampleRate);
  const double fNorm = 1.0 / (1.0 + std::sqrt(2.0) * k + k * k);
  m_fB0 = k * k * fNorm;
  m_fB1 = 2.0 * m_fB0;
  m_fB2 = m_fB0;
  m_fA1 = 2.0 * (k * k - 1.0) * fNorm;
  m_fA2 = (1.0 - std::sqrt(2.0) * k + k * k) * fNorm;
}

void QvSynthFilter::Process(float* pfFrames, unsigned nFrames, unsigned nChannels) {
  if (m_bBypass) return;
  nChannels = std::min(nChannels, 2u);
  for (unsigned zi = 0; zi < nFrames; ++zi)
    for (unsigned c = 0; c < nChannels; ++c) {
      float& f = pfFrames[zi * nChannels + c];
      const double x = f;
      const double y = m_fB0 * x + m_afZ1[c];
      m_afZ1[c] = m_fB1 * x - m_fA1 * y + m_afZ2[c];
      m_afZ2[c] = m_fB2 * x - m_fA2 * y;
      // A state that ran away (an engine's non-finite sample, a cut-off jump) would deafen the stream
      // for good: it starts again from silence. Audio is near unity, far below the bound.
      if (!std::isfinite(y) || std::abs(y) > 1e4) {
        Clear();
        f = 0.0f;
        continue;
      }
      f = static_cast<float>(y);
    }
}

void QvSynthFilter::Clear() { m_afZ1[0] = m_afZ1[1] = m_afZ2[0] = m_afZ2[1] = 0.0; }

// ---- The view's synthesizer ----

AudioSystem::AudioSystem(const boost::shared_ptr<QvSynthEngine>& spEngine) : m_spEngine(spEngine) {
  ClearChannelTable();
  m_fCutoff = getFilterCutoffMax();
  setUpMIDI();
  m_spEngine->Set_fReverbLevel(s_fReverb);
}

boost::shared_ptr<AudioSystem> AudioSystem::Get_spAudioSystem() { return SystemSlot(); }

void AudioSystem::Set_spAudioSystem(const boost::shared_ptr<AudioSystem>& spSystem) { SystemSlot() = spSystem; }

// ---- Sound bank and instruments ----

void AudioSystem::ClearChannelTable() {
  for (std::atomic<std::uint32_t>& n : m_anChannelInstrument) n = 0;
}

bool AudioSystem::openFile(const std::string& szPath) {
  if (!m_spEngine->LoadSoundBank(szPath)) return false;
  ClearChannelTable();
  return true;
}

void AudioSystem::restoreAppleSounds() {
  m_spEngine->ResetSounds();
  ClearChannelTable();
}

unsigned AudioSystem::instrumentCount() { return m_spEngine->Get_nInstruments(); }

std::uint32_t AudioSystem::instrumentIDAtIndex(unsigned ziIndex) {
  return ziIndex < instrumentCount() ? m_spEngine->Get_nInstrumentId(ziIndex) : 0;
}

std::string AudioSystem::nameOfInstrument(std::uint32_t nId) { return m_spEngine->Get_szInstrumentName(nId); }

std::array<unsigned char, 3> AudioSystem::instrumentIDToInstrument(std::uint32_t nId) {
  return {static_cast<unsigned char>((nId >> 16) & 127), static_cast<unsigned char>((nId >> 8) & 127),
          static_cast<unsigned char>(nId & 127)};
}

std::uint32_t AudioSystem::instrumentToInstrumentID(const std::array<unsigned char, 3>& acInstrument) {
  return std::uint32_t(acInstrument[0]) * 65536u + std::uint32_t(acInstrument[1]) * 256u + acInstrument[2];
}

std::uint32_t AudioSystem::currentInstrumentOnChannel(unsigned nChannel) const {
  return m_anChannelInstrument[nChannel & 15].load();
}

void AudioSystem::setInstrumentForChannel(std::uint32_t nId, unsigned nChannel) {
  const std::array<unsigned char, 3> ac = instrumentIDToInstrument(nId);
  const unsigned char nCh = static_cast<unsigned char>(nChannel & 15);
  const unsigned char aMsb[3] = {static_cast<unsigned char>(kControlChange | nCh), kBankSelectMsb, ac[0]};
  const unsigned char aLsb[3] = {static_cast<unsigned char>(kControlChange | nCh), kBankSelectLsb, ac[1]};
  const unsigned char aProgram[2] = {static_cast<unsigned char>(kProgramChange | nCh), ac[2]};
  SendToEngine(aMsb, 3);
  SendToEngine(aLsb, 3);
  SendToEngine(aProgram, 2);
  m_anChannelInstrument[nCh] = nId;
}

void AudioSystem::playNote(int nNote, bool bNoteOn, int nVelocity, unsigned nChannel) {
  // The channel keeps the instrument chosen for it: nothing is selected before the note.
  if (!QvIsMidiNote(nNote)) return;
  const unsigned char nCh = static_cast<unsigned char>(nChannel & 15);
  const unsigned char a[3] = {static_cast<unsigned char>((bNoteOn ? kNoteOn : kNoteOff) | nCh),
                              static_cast<unsigned char>(nNote),
                              static_cast<unsigned char>(bNoteOn ? std::clamp(nVelocity, 0, QV_MIDI_VELOCITY_MAX) : 0)};
  SendToEngine(a, 3);
}

// ---- Controls ----

float AudioSystem::getReverb() { return s_fReverb; }

void AudioSystem::setReverb(float fReverb) {
  s_fReverb = fReverb;
  m_spEngine->Set_fReverbLevel(std::isfinite(fReverb) ? std::clamp(fReverb, 0.0f, 1.0f) : 0.0f);
}

float AudioSystem::getFilterCutoffMax() const { return static_cast<float>(m_spEngine->Get_fSampleRate() / 2.0); }

void AudioSystem::setFilterCutoff(float fCutoff) {
  if (!std::isfinite(fCutoff)) return;
  m_fCutoff = std::clamp(fCutoff, getFilterCutoffMin(), getFilterCutoffMax());
}

float AudioSystem::getCPULoad() { return m_spEngine->Get_fCPULoad(); }

void AudioSystem::setGain(float fGain) {
  if (!std::isfinite(fGain)) return;
  m_fGain = std::clamp(fGain, 0.0f, kMaxGain);
}

// ---- MIDI input ----

void AudioSystem::setUpMIDI() {
  m_aszEndpoint[0].clear();
  m_aszEndpoint[1].clear();
}

namespace {
// One buffer per thread, kept between deliveries: a long system-exclusive message grows it once
// rather than running past a fixed size, and the usual short messages allocate nothing.
std::vector<unsigned char>& MessageBuffer() {
  thread_local std::vector<unsigned char> vMessage;
  vMessage.clear();
  return vMessage;
}
}  // namespace

void AudioSystem::processMIDIPacketList(const std::vector<std::vector<unsigned char>>& vvPackets) {
  std::vector<unsigned char>& vMessage = MessageBuffer();
  for (const std::vector<unsigned char>& vPacket : vvPackets) Split(vPacket.data(), vPacket.size(), vMessage);
  if (!vMessage.empty()) handleMIDIMessage(vMessage.data(), vMessage.size());
}

void AudioSystem::processMIDIPacket(const unsigned char* pBytes, std::size_t nBytes) {
  std::vector<unsigned char>& vMessage = MessageBuffer();
  Split(pBytes, nBytes, vMessage);
  if (!vMessage.empty()) handleMIDIMessage(vMessage.data(), vMessage.size());
}

void AudioSystem::Split(const unsigned char* pBytes, std::size_t nBytes, std::vector<unsigned char>& vMessage) {
  for (std::size_t zi = 0; pBytes && zi < nBytes; ++zi) {
    const unsigned char n = pBytes[zi];
    // Real-time bytes may fall anywhere, inside a message too; they play nothing here.
    if (n > kEndOfSysEx) continue;
    if (n == kEndOfSysEx && !vMessage.empty() && vMessage.front() == kSysEx) {
      vMessage.push_back(n);
      handleMIDIMessage(vMessage.data(), vMessage.size());
      vMessage.clear();
      continue;
    }
    if (n & 0x80) {
      if (!vMessage.empty()) handleMIDIMessage(vMessage.data(), vMessage.size());
      vMessage.clear();
    }
    vMessage.push_back(n);
  }
}

unsigned AudioSystem::handleMIDIMessage(const unsigned char* pBytes, std::size_t nBytes) {
  if (!pBytes || nBytes == 0 || !(pBytes[0] & 0x80)) return 0;
  const unsigned char nStatus = pBytes[0];
  const int nData = DataBytes(nStatus);
  if (nData < 0) {
    // A system-exclusive message goes whole, and only once it is complete.
    if (nBytes < 2 || pBytes[nBytes - 1] != kEndOfSysEx) return 0;
    SendToEngine(pBytes, nBytes);
    return 1;
  }
  if (nData == 0) {
    if (nStatus == kEndOfSysEx) return 0;
    SendToEngine(pBytes, 1);
    return 1;
  }
  // Running status: each group of data bytes is a message of its own under the same status.
  unsigned nSent = 0;
  unsigned char a[3] = {nStatus, 0, 0};
  for (std::size_t zi = 1; zi + static_cast<std::size_t>(nData) <= nBytes; zi += static_cast<std::size_t>(nData)) {
    std::copy(pBytes + zi, pBytes + zi + nData, a + 1);
    SendToEngine(a, static_cast<std::size_t>(nData) + 1);
    ++nSent;
  }
  return nSent;
}

void AudioSystem::SendToEngine(const unsigned char* pBytes, std::size_t nBytes) {
  TrackInstrument(pBytes, nBytes);
  m_spEngine->SendMessage(pBytes, nBytes);
}

void AudioSystem::TrackInstrument(const unsigned char* pBytes, std::size_t nBytes) {
  const unsigned char nKind = pBytes[0] & 0xF0;
  const unsigned nChannel = pBytes[0] & 0x0F;
  std::array<unsigned char, 3> ac = instrumentIDToInstrument(m_anChannelInstrument[nChannel].load());
  if (nKind == kControlChange && nBytes >= 3 && pBytes[1] == kBankSelectMsb)
    ac[0] = pBytes[2];
  else if (nKind == kControlChange && nBytes >= 3 && pBytes[1] == kBankSelectLsb)
    ac[1] = pBytes[2];
  else if (nKind == kProgramChange && nBytes >= 2)
    ac[2] = pBytes[1];
  else
    return;
  m_anChannelInstrument[nChannel] = instrumentToInstrumentID(ac);
}

// ---- Rendering ----

void AudioSystem::Render(double* pfMix, unsigned nFrames, unsigned nChannels) {
  if (!pfMix || nChannels == 0) return;
  const float fCutoff = m_fCutoff.load();
  if (fCutoff != m_fFilterCutoff) {
    m_kFilter.Set_fCutoff(fCutoff, m_spEngine->Get_fSampleRate());
    m_fFilterCutoff = fCutoff;
  }
  const double fGain = m_fGain.load();
  float afStereo[kRenderFrames * 2];
  for (unsigned nDone = 0; nDone < nFrames;) {
    const unsigned n = std::min(kRenderFrames, nFrames - nDone);
    m_spEngine->Render(afStereo, n);
    m_kFilter.Process(afStereo, n, 2);
    double* pf = pfMix + static_cast<std::size_t>(nDone) * nChannels;
    for (unsigned zi = 0; zi < n; ++zi) {
      const float fLeft = afStereo[2 * zi], fRight = afStereo[2 * zi + 1];
      if (nChannels == 1) {
        pf[zi] += fGain * 0.5 * (double(fLeft) + double(fRight));
        continue;
      }
      pf[zi * nChannels] += fGain * fLeft;
      pf[zi * nChannels + 1] += fGain * fRight;
    }
    nDone += n;
  }
}
