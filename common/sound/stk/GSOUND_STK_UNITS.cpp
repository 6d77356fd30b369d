// The STK side of QvStkUnits, built as a module of its own with STK linked: the mixer's effect
// units and wave input, and the synthesis catalogue of the 64 units, each row's name and factory.
// Nothing here calls back into the program; STK's errors leave as messages.
//
// Sections:
// ---- Holding a unit ----
// ---- The catalogue ----
// ---- Effects and wave input ----
// ---- The units ----
#include "sound/GSOUND_STK.h"

// STK's thread, mutex and socket headers (behind the wave inputs and outputs) pick their system
// calls by this switch, which STK's own build sets.
#ifndef __OS_LINUX__
#define __OS_LINUX__
#endif

#include <ADSR.h>
#include <Asymp.h>
#include <BandedWG.h>
#include <BeeThree.h>
#include <BiQuad.h>
#include <Blit.h>
#include <BlitSaw.h>
#include <BlitSquare.h>
#include <BlowBotl.h>
#include <BlowHole.h>
#include <BowTable.h>
#include <Bowed.h>
#include <Brass.h>
#include <Chorus.h>
#include <Clarinet.h>
#include <Delay.h>
#include <DelayA.h>
#include <DelayL.h>
#include <Drummer.h>
#include <Echo.h>
#include <Envelope.h>
#include <FMVoices.h>
#include <FileWvIn.h>
#include <FileWvOut.h>
#include <Flute.h>
#include <FormSwep.h>
#include <Granulate.h>
#include <HevyMetl.h>
#include <InetWvIn.h>
#include <InetWvOut.h>
#include <JCRev.h>
#include <JetTable.h>
#include <Mandolin.h>
#include <Mesh2D.h>
#include <ModalBar.h>
#include <Modulate.h>
#include <Moog.h>
#include <NRev.h>
#include <Noise.h>
#include <OnePole.h>
#include <OneZero.h>
#include <PRCRev.h>
#include <PercFlut.h>
#include <PitShift.h>
#include <Plucked.h>
#include <PoleZero.h>
#include <ReedTable.h>
#include <Resonate.h>
#include <Rhodey.h>
#include <RtWvIn.h>
#include <RtWvOut.h>
#include <Saxofony.h>
#include <Shakers.h>
#include <Simple.h>
#include <SineWave.h>
#include <SingWave.h>
#include <Sitar.h>
#include <StifKarp.h>
#include <TubeBell.h>
#include <TwoPole.h>
#include <TwoZero.h>
#include <VoicForm.h>
#include <Whistle.h>
#include <Wurley.h>

#include <boost/shared_ptr.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "sound/GSOUND_COMPRESSOR.h"
#include "sound/GSOUND_MIXER.h"
#include "sound/GSOUND_SYNTHESIS.h"

namespace {

// ---- Holding a unit ----------------------------------------------------------------------------

using SynthesisFactory = std::function<boost::shared_ptr<stk::Stk>()>;

// Held by the concrete unit: stk::Stk's own destructor is protected.
template <class T>
boost::shared_ptr<stk::Stk> SynthesisUnit(T* pUnit) {
  return boost::shared_ptr<stk::Stk>(pUnit);
}

// STK's network input starts its reading thread in its constructor, and its destructor only
// raises the thread's finish flag before freeing the unit: the thread, asleep or waiting on its
// socket, then reads the flag (and the unit) out of freed memory. Ours is stopped and joined
// before the unit goes. The unit's thread, flag and socket are reached through a class of our
// own beneath it, since STK keeps them protected.
class QvInetWvInStopper : public stk::InetWvIn {
public:
  static void StopAndJoin(stk::InetWvIn& unit) {
    stk::ThreadInfo& info = unit.*(&QvInetWvInStopper::threadInfo_);
    // The thread reads the flag as a plain bool between two reads of its socket; the join below
    // is what orders the rest.
    __atomic_store_n(&info.finished, true, __ATOMIC_RELEASE);
    // A connected unit waits in select() on its socket with no time-out: shutting the socket wakes
    // it, and its read of nothing ends the connection.
    if (unit.*(&QvInetWvInStopper::connected_)) {
      const int fd = unit.*(&QvInetWvInStopper::fd_);
      if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    }
    (unit.*(&QvInetWvInStopper::thread_)).wait();
  }
};

boost::shared_ptr<stk::Stk> SynthesisUnit(stk::InetWvIn* pUnit) {
  return boost::shared_ptr<stk::Stk>(pUnit, [](stk::InetWvIn* p) {
    QvInetWvInStopper::StopAndJoin(*p);
    delete p;
  });
}

struct qvSynthesisEntry {
  const wchar_t* wszName;
  SynthesisFactory fMake;
};

// The instruments are built for notes from 2000 Hz up (not STK's small defaults), which keeps
// their delay lines short.
constexpr double kSynthesisLowest = 2000.0;

// ---- The catalogue -----------------------------------------------------------------------------

// The catalogue of the sources: envelopes, noise and oscillators.
const std::vector<qvSynthesisEntry>& SynthesisCatalogue_Generators() {
  static const std::vector<qvSynthesisEntry> kEntries = {
      {L"Envelope", [] { return SynthesisUnit(new stk::Envelope()); }},
      {L"ADSR", [] { return SynthesisUnit(new stk::ADSR()); }},
      {L"Asymp", [] { return SynthesisUnit(new stk::Asymp()); }},
      {L"Noise", [] { return SynthesisUnit(new stk::Noise(0)); }},
      {L"Modulate", [] { return SynthesisUnit(new stk::Modulate()); }},
      {L"SingWave", [] { return SynthesisUnit(new stk::SingWave("", false)); }},
      {L"SineWave", [] { return SynthesisUnit(new stk::SineWave()); }},
      {L"Blit", [] { return SynthesisUnit(new stk::Blit(220.0)); }},
      {L"BlitSaw", [] { return SynthesisUnit(new stk::BlitSaw(220.0)); }},
      {L"BlitSquare", [] { return SynthesisUnit(new stk::BlitSquare(220.0)); }},
      {L"Granulate", [] { return SynthesisUnit(new stk::Granulate()); }}};
  return kEntries;
}

// The catalogue of the filters and delay lines.
const std::vector<qvSynthesisEntry>& SynthesisCatalogue_Filters() {
  static const std::vector<qvSynthesisEntry> kEntries = {
      {L"OneZero", [] { return SynthesisUnit(new stk::OneZero(-1.0)); }},
      {L"OnePole", [] { return SynthesisUnit(new stk::OnePole(0.9)); }},
      {L"PoleZero", [] { return SynthesisUnit(new stk::PoleZero()); }},
      {L"TwoZero", [] { return SynthesisUnit(new stk::TwoZero()); }},
      {L"TwoPole", [] { return SynthesisUnit(new stk::TwoPole()); }},
      {L"BiQuad", [] { return SynthesisUnit(new stk::BiQuad()); }},
      {L"FormSwep", [] { return SynthesisUnit(new stk::FormSwep()); }},
      {L"Delay", [] { return SynthesisUnit(new stk::Delay(0, 4095)); }},
      {L"DelayL", [] { return SynthesisUnit(new stk::DelayL(0.0, 4095)); }},
      {L"DelayA", [] { return SynthesisUnit(new stk::DelayA(0.5, 4095)); }}};
  return kEntries;
}

// The catalogue of the nonlinear tables of bowed, blown and reed instruments.
const std::vector<qvSynthesisEntry>& SynthesisCatalogue_Functions() {
  static const std::vector<qvSynthesisEntry> kEntries = {
      {L"BowTable", [] { return SynthesisUnit(new stk::BowTable()); }},
      {L"JetTable", [] { return SynthesisUnit(new stk::JetTable()); }},
      {L"ReedTable", [] { return SynthesisUnit(new stk::ReedTable()); }}};
  return kEntries;
}

// The catalogue of the instruments.
const std::vector<qvSynthesisEntry>& SynthesisCatalogue_Instruments() {
  static const std::vector<qvSynthesisEntry> kEntries = {
      {L"BandedWG", [] { return SynthesisUnit(new stk::BandedWG()); }},
      {L"BlowBotl", [] { return SynthesisUnit(new stk::BlowBotl()); }},
      {L"BlowHole", [] { return SynthesisUnit(new stk::BlowHole(kSynthesisLowest)); }},
      {L"Bowed", [] { return SynthesisUnit(new stk::Bowed(kSynthesisLowest)); }},
      {L"Brass", [] { return SynthesisUnit(new stk::Brass(kSynthesisLowest)); }},
      {L"Clarinet", [] { return SynthesisUnit(new stk::Clarinet(kSynthesisLowest)); }},
      {L"Drummer", [] { return SynthesisUnit(new stk::Drummer()); }},
      {L"Flute", [] { return SynthesisUnit(new stk::Flute(kSynthesisLowest)); }},
      {L"Mesh2D", [] { return SynthesisUnit(new stk::Mesh2D(1, 1)); }},
      {L"Plucked", [] { return SynthesisUnit(new stk::Plucked(kSynthesisLowest)); }},
      {L"Resonate", [] { return SynthesisUnit(new stk::Resonate()); }},
      {L"Saxofony", [] { return SynthesisUnit(new stk::Saxofony(kSynthesisLowest)); }},
      {L"Shakers", [] { return SynthesisUnit(new stk::Shakers()); }},
      {L"Simple", [] { return SynthesisUnit(new stk::Simple()); }},
      {L"Sitar", [] { return SynthesisUnit(new stk::Sitar(20.0)); }},
      {L"StifKarp", [] { return SynthesisUnit(new stk::StifKarp(kSynthesisLowest)); }},
      {L"VoicForm", [] { return SynthesisUnit(new stk::VoicForm()); }},
      {L"Whistle", [] { return SynthesisUnit(new stk::Whistle()); }},
      {L"BeeThree", [] { return SynthesisUnit(new stk::BeeThree()); }},
      {L"PercFlut", [] { return SynthesisUnit(new stk::PercFlut()); }},
      {L"TubeBell", [] { return SynthesisUnit(new stk::TubeBell()); }},
      {L"Wurley", [] { return SynthesisUnit(new stk::Wurley()); }},
      {L"FMVoices", [] { return SynthesisUnit(new stk::FMVoices()); }},
      {L"Rhodey", [] { return SynthesisUnit(new stk::Rhodey()); }},
      {L"HevyMetl", [] { return SynthesisUnit(new stk::HevyMetl()); }},
      {L"ModalBar", [] { return SynthesisUnit(new stk::ModalBar()); }},
      {L"Mandolin", [] { return SynthesisUnit(new stk::Mandolin(kSynthesisLowest)); }},
      {L"Moog", [] { return SynthesisUnit(new stk::Moog()); }}};
  return kEntries;
}

// The catalogue of the effects.
const std::vector<qvSynthesisEntry>& SynthesisCatalogue_Effects() {
  static const std::vector<qvSynthesisEntry> kEntries = {
      {L"Echo", [] { return SynthesisUnit(new stk::Echo(static_cast<unsigned long>(stk::Stk::sampleRate()))); }},
      {L"Chorus", [] { return SynthesisUnit(new stk::Chorus(6000.0)); }},
      {L"PitShift", [] { return SynthesisUnit(new stk::PitShift()); }},
      {L"PRCRev", [] { return SynthesisUnit(new stk::PRCRev(1.0)); }},
      {L"JCRev", [] { return SynthesisUnit(new stk::JCRev(1.0)); }},
      {L"NRev", [] { return SynthesisUnit(new stk::NRev(1.0)); }}};
  return kEntries;
}

// The catalogue of the outputs.
const std::vector<qvSynthesisEntry>& SynthesisCatalogue_Outputs() {
  static const std::vector<qvSynthesisEntry> kEntries = {
      {L"FileWvOut", [] { return SynthesisUnit(new stk::FileWvOut(1024)); }},
      {L"RtWvOut", [] { return SynthesisUnit(new stk::RtWvOut(1, stk::Stk::sampleRate(), 0, 512, 20)); }},
      {L"InetWvOut", [] { return SynthesisUnit(new stk::InetWvOut(1024)); }}};
  return kEntries;
}

// The catalogue of the inputs.
const std::vector<qvSynthesisEntry>& SynthesisCatalogue_Inputs() {
  static const std::vector<qvSynthesisEntry> kEntries = {
      {L"FileWvIn", [] { return SynthesisUnit(new stk::FileWvIn(1000000, 1024)); }},
      {L"RtWvIn", [] { return SynthesisUnit(new stk::RtWvIn(1, stk::Stk::sampleRate(), 0, 512, 20)); }},
      {L"InetWvIn", [] { return SynthesisUnit(new stk::InetWvIn(1024, 8)); }}};
  return kEntries;
}

const std::vector<qvSynthesisEntry>& SynthesisCatalogue(qvSynthesis eKind) {
  static const std::vector<qvSynthesisEntry> kEmpty;
  switch (eKind) {
    case QV_SYNTHESIS_GENERATOR: return SynthesisCatalogue_Generators();
    case QV_SYNTHESIS_FILTER: return SynthesisCatalogue_Filters();
    case QV_SYNTHESIS_FUNCTION: return SynthesisCatalogue_Functions();
    case QV_SYNTHESIS_INSTRUMENT: return SynthesisCatalogue_Instruments();
    case QV_SYNTHESIS_EFFECT: return SynthesisCatalogue_Effects();
    case QV_SYNTHESIS_WVOUT: return SynthesisCatalogue_Outputs();
    case QV_SYNTHESIS_WVIN: return SynthesisCatalogue_Inputs();
    default: return kEmpty;
  }
}

// ---- Effects and wave input ---------------------------------------------------------------------

// A mono unit (echo, pitch shift, compressor) runs its two-buffer form. A stereo unit (chorus,
// reverbs) writes the output channel and the one after it: on a buffer without that second
// channel it runs sample by sample and only its first channel is kept.
template <class T>
void RunMono(stk::Effect& unit, stk::StkFrames& iFrames, stk::StkFrames& oFrames) {
  static_cast<T&>(unit).tick(iFrames, oFrames, 0, 0);
}
template <class T>
void RunStereo(stk::Effect& unit, stk::StkFrames& iFrames, stk::StkFrames& oFrames) {
  T& stereo = static_cast<T&>(unit);
  if (oFrames.channels() >= 2) {
    stereo.tick(iFrames, oFrames, 0, 0);
    return;
  }
  const unsigned nIn = iFrames.channels(), nOut = oFrames.channels();
  const unsigned nFrames = std::min(iFrames.frames(), oFrames.frames());
  if (nIn == 0 || nOut == 0) return;
  for (unsigned i = 0; i < nFrames; ++i) oFrames[i * nOut] = stereo.tick(iFrames[i * nIn], 0);
}

// ---- The units ---------------------------------------------------------------------------------

class QvStkUnitsImpl final : public QvStkUnits {
public:
  boost::shared_ptr<stk::Effect> New_spEffect(qvMixerEffect eKind) override {
    switch (eKind) {
      case QV_MIXEREFFECT_COMPRESSOR: return boost::shared_ptr<stk::Effect>(new stk::Compressor());
      // One second of delay at the rate of the moment.
      case QV_MIXEREFFECT_ECHO:
        return boost::shared_ptr<stk::Effect>(new stk::Echo(static_cast<unsigned long>(stk::Stk::sampleRate())));
      case QV_MIXEREFFECT_CHORUS: return boost::shared_ptr<stk::Effect>(new stk::Chorus(6000.0));
      case QV_MIXEREFFECT_PITSHIFT: return boost::shared_ptr<stk::Effect>(new stk::PitShift());
      case QV_MIXEREFFECT_PRCREV: return boost::shared_ptr<stk::Effect>(new stk::PRCRev(1.0));
      case QV_MIXEREFFECT_JCREV: return boost::shared_ptr<stk::Effect>(new stk::JCRev(1.0));
      case QV_MIXEREFFECT_NREV: return boost::shared_ptr<stk::Effect>(new stk::NRev(1.0));
      default: return {};
    }
  }
  void RunEffect(qvMixerEffect eKind, stk::Effect& unit, stk::StkFrames& iFrames, stk::StkFrames& oFrames) override {
    switch (eKind) {
      case QV_MIXEREFFECT_COMPRESSOR: RunMono<stk::Compressor>(unit, iFrames, oFrames); break;
      case QV_MIXEREFFECT_ECHO: RunMono<stk::Echo>(unit, iFrames, oFrames); break;
      case QV_MIXEREFFECT_CHORUS: RunStereo<stk::Chorus>(unit, iFrames, oFrames); break;
      case QV_MIXEREFFECT_PITSHIFT: RunMono<stk::PitShift>(unit, iFrames, oFrames); break;
      case QV_MIXEREFFECT_PRCREV: RunStereo<stk::PRCRev>(unit, iFrames, oFrames); break;
      case QV_MIXEREFFECT_JCREV: RunStereo<stk::JCRev>(unit, iFrames, oFrames); break;
      case QV_MIXEREFFECT_NREV: RunStereo<stk::NRev>(unit, iFrames, oFrames); break;
      default: break;
    }
  }
  void ClearEffect(stk::Effect& unit) override { unit.clear(); }

  stk::StkFrames& Get_frames(qvStkBuffer eBuffer) override {
    return m_aframes[eBuffer < QV_STKBUFFER_COUNT ? eBuffer : 0];
  }
  void ShapeLike(stk::StkFrames& frames, const stk::StkFrames& shape) override {
    if (frames.channels() != shape.channels() || frames.frames() != shape.frames())
      frames.resize(shape.frames(), shape.channels(), 0.0);
  }

  boost::shared_ptr<stk::FileWvIn> New_spWvIn() override {
    return boost::shared_ptr<stk::FileWvIn>(new stk::FileWvIn(1000000, 1024));
  }
  std::string OpenWvIn(stk::FileWvIn& wvIn, const std::string& szPath) override {
    try {
      wvIn.openFile(szPath, false, true);
    } catch (stk::StkError& error) {
      return error.getMessage();
    }
    wvIn.setRate(wvIn.getFileRate() / stk::Stk::sampleRate());
    wvIn.ignoreSampleRateChange(true);
    return {};
  }
  void TickWvIn(stk::FileWvIn& wvIn, stk::StkFrames& frames) override {
    const unsigned nFileChannels = wvIn.channelsOut();
    if (nFileChannels <= frames.channels()) {
      wvIn.tick(frames, 0);
      return;
    }
    // STK's frames form would write past a buffer narrower than the file: take frame by frame
    // the channels the buffer has.
    const unsigned nChannels = frames.channels();
    for (unsigned i = 0; i < frames.frames(); ++i) {
      wvIn.tick(0);
      for (unsigned c = 0; c < nChannels; ++c) frames[i * nChannels + c] = wvIn.lastOut(c);
    }
  }

  std::wstring Get_wszSynthesisName(qvSynthesis eKind, unsigned ziIndex) override {
    const std::vector<qvSynthesisEntry>& vEntries = SynthesisCatalogue(eKind);
    return ziIndex < vEntries.size() ? vEntries[ziIndex].wszName : L"";
  }
  boost::shared_ptr<stk::Stk> New_spSynthesisUnit(qvSynthesis eKind, unsigned ziIndex,
                                                  std::string* pszError) override {
    const std::vector<qvSynthesisEntry>& vEntries = SynthesisCatalogue(eKind);
    if (ziIndex >= vEntries.size()) return {};
    try {
      return vEntries[ziIndex].fMake();
    } catch (stk::StkError& error) {
      *pszError = error.getMessage();
      return {};
    }
  }

private:
  std::array<stk::StkFrames, QV_STKBUFFER_COUNT> m_aframes;
};

}  // namespace

// The module's one entry point, looked up by name when it is opened.
extern "C" __attribute__((visibility("default"))) QvStkUnits* qv_StkUnits() {
  static QvStkUnitsImpl s_units;
  return &s_units;
}
