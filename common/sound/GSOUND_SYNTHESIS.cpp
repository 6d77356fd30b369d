// The item around one of the 64 STK units of the synthesis catalogue, which the STK module holds
// (GSOUND_STK.h: the names and factories, one row each).
#include "sound/GSOUND_SYNTHESIS.h"

#include <string>

#include "basics/QvColorRgba.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM_MAKE.h"
#include "sound/GSOUND_STK.h"

namespace {

// All seven Get_spNewStk overloads end here. Without the STK module the result is empty and
// nothing is shown; otherwise the factory's pointer is passed on as it came, whether or not it
// also left a message.
boost::shared_ptr<stk::Stk> SynthesisBuild(qvSynthesis eKind, unsigned ziIndex) {
  QvStkUnits* const pUnits = QvStkUnits::Get();
  if (!pUnits) return {};
  std::string szError;
  const boost::shared_ptr<stk::Stk> spUnit = pUnits->New_spSynthesisUnit(eKind, ziIndex, &szError);
  // The test is on the text, not on the pointer, so a request that yields neither a unit nor a
  // message stays silent.
  if (!szError.empty()) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(szError));
  return spUnit;
}

}  // namespace

QvSynthesis::QvSynthesis() : QvItem(QV_ITEMTYPE_SYNTHESIS) { Reset(); }
QvSynthesis::QvSynthesis(qvSynthesis eKind, unsigned ziIndex) : QvItem(QV_ITEMTYPE_SYNTHESIS) {
  // Reset comes before the two assignments because it sets the pair back to generator 0; run after
  // them, it would erase the arguments.
  Reset();
  m_eKind = eKind;
  m_ziIndex = ziIndex;
}
// The copy holds the same STK unit as the source, so a change made to the unit through one item is
// heard through the other. The boxes and the parameter list are not carried over.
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
  QvStkUnits* const pUnits = QvStkUnits::Get();
  return pUnits ? pUnits->Get_wszSynthesisName(eKind, ziIndex) : L"";
}

// In each overload the enum type alone fixes the kind, so a caller cannot pair an index with the
// wrong table.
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
  // The cast selects the overload. The index is not checked here: the enums are unsigned
  // underneath, so a value past the table reaches the factory unchanged.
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

// Dropping the pointer destroys the unit only when no copy of the item still holds it.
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
  // As unsigned, a negative kind turns into a huge number (-1 becomes 4294967295), so one
  // comparison rejects both ends. The pointer leads into the item itself and is valid only as long
  // as the item lives.
  return zi < m_abbox.size() ? &m_abbox[zi] : nullptr;
}
