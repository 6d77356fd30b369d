// The synthesis catalogue: the names and factories of the 64 STK units, and the item around one.
//
// Sections:
// ---- Holding a unit ----
// ---- The catalogue ----
// ---- The item ----
#include "sound/GSOUND_SYNTHESIS.h"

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

#include <sys/socket.h>

#include <functional>

#include "basics/QvColorRgba.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM_MAKE.h"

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

const std::vector<qvSynthesisEntry>& SynthesisCatalogue(unsigned eKind) {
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

boost::shared_ptr<stk::Stk> SynthesisBuild(qvSynthesis eKind, unsigned ziIndex) {
  const std::vector<qvSynthesisEntry>& vEntries = SynthesisCatalogue(eKind);
  if (ziIndex >= vEntries.size()) return {};
  try {
    return vEntries[ziIndex].fMake();
  } catch (stk::StkError& error) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(error.getMessage()));
    return {};
  }
}

}  // namespace

// ---- The item ----------------------------------------------------------------------------------

QvSynthesis::QvSynthesis() : QvItem(QV_ITEMTYPE_SYNTHESIS) { Reset(); }
QvSynthesis::QvSynthesis(qvSynthesis eKind, unsigned ziIndex) : QvItem(QV_ITEMTYPE_SYNTHESIS) {
  Reset();
  m_eKind = eKind;
  m_ziIndex = ziIndex;
}
QvSynthesis::QvSynthesis(const QvSynthesis& source)
    : QvItem(source), m_eKind(source.m_eKind), m_ziIndex(source.m_ziIndex), m_spStk(source.m_spStk) {}
QvSynthesis& QvSynthesis::operator=(const QvSynthesis& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_eKind = source.m_eKind;
  m_ziIndex = source.m_ziIndex;
  m_spStk = source.m_spStk;
  return *this;
}

std::wstring QvSynthesis::Get_szStk(qvSynthesis eKind, unsigned ziIndex) {
  const std::vector<qvSynthesisEntry>& vEntries = SynthesisCatalogue(eKind);
  return ziIndex < vEntries.size() ? vEntries[ziIndex].wszName : L"";
}

boost::shared_ptr<stk::Stk> QvSynthesis::Get_spNewStk(qvStGenerator e) { return SynthesisBuild(QV_SYNTHESIS_GENERATOR, e); }
boost::shared_ptr<stk::Stk> QvSynthesis::Get_spNewStk(qvStFilter e) { return SynthesisBuild(QV_SYNTHESIS_FILTER, e); }
boost::shared_ptr<stk::Stk> QvSynthesis::Get_spNewStk(qvStFunction e) { return SynthesisBuild(QV_SYNTHESIS_FUNCTION, e); }
boost::shared_ptr<stk::Stk> QvSynthesis::Get_spNewStk(qvStInstrument e) {
  return SynthesisBuild(QV_SYNTHESIS_INSTRUMENT, e);
}
boost::shared_ptr<stk::Stk> QvSynthesis::Get_spNewStk(qvStEffect e) { return SynthesisBuild(QV_SYNTHESIS_EFFECT, e); }
boost::shared_ptr<stk::Stk> QvSynthesis::Get_spNewStk(qvStWvOut e) { return SynthesisBuild(QV_SYNTHESIS_WVOUT, e); }
boost::shared_ptr<stk::Stk> QvSynthesis::Get_spNewStk(qvStWvIn e) { return SynthesisBuild(QV_SYNTHESIS_WVIN, e); }

bool QvSynthesis::Init(qvSynthesis eKind, unsigned ziIndex) {
  boost::shared_ptr<stk::Stk> spStk;
  switch (eKind) {
    case QV_SYNTHESIS_GENERATOR: spStk = Get_spNewStk(static_cast<qvStGenerator>(ziIndex)); break;
    case QV_SYNTHESIS_FILTER: spStk = Get_spNewStk(static_cast<qvStFilter>(ziIndex)); break;
    case QV_SYNTHESIS_FUNCTION: spStk = Get_spNewStk(static_cast<qvStFunction>(ziIndex)); break;
    case QV_SYNTHESIS_INSTRUMENT: spStk = Get_spNewStk(static_cast<qvStInstrument>(ziIndex)); break;
    case QV_SYNTHESIS_EFFECT: spStk = Get_spNewStk(static_cast<qvStEffect>(ziIndex)); break;
    case QV_SYNTHESIS_WVOUT: spStk = Get_spNewStk(static_cast<qvStWvOut>(ziIndex)); break;
    case QV_SYNTHESIS_WVIN: spStk = Get_spNewStk(static_cast<qvStWvIn>(ziIndex)); break;
    default: return false;
  }
  if (!spStk) return false;
  m_spStk = spStk;
  return true;
}

void QvSynthesis::Reset() {
  m_eKind = QV_SYNTHESIS_GENERATOR;
  m_ziIndex = 0;
  m_spStk.reset();
}

boost::shared_ptr<QvItem> QvSynthesis::Get_spNewCopy() { return NewCopy_As<QvSynthesis>(); }
bool QvSynthesis::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvSynthesis>(spItem); }

void QvSynthesis::Draw_Screen_HitBBox() {
  m_abbox[QV_ITEMBBOX_HIT].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

QvBBox* QvSynthesis::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  return zi < m_abbox.size() ? &m_abbox[zi] : nullptr;
}
