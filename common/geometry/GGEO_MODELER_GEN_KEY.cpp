// The 3D keyboard's key solids and key names.
#include "geometry/GGEO_MODELER_GEN_KEY.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GSITEM_MAKE.h"
#include "maths/MMATRIXH.h"

namespace {

// The extent of the curves, from an empty box.
QvBBox BoxOf(const std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves) {
  QvBBox box;
  for (const boost::shared_ptr<QvNuCurve>& sp : vspCurves)
    if (sp) sp->ContributeToBBox(&box);
  return box;
}

// A copy of the profile with every control point moved to the plane x = fX.
boost::shared_ptr<QvNuCurve> FlattenedCopy(const boost::shared_ptr<QvNuCurve>& spProfile, double fX) {
  const boost::shared_ptr<QvNuCurve> spCopy = spProfile->NewCopy();
  if (!spCopy) return {};
  for (int i = 1; i <= spCopy->m_npts; ++i) {
    QvVector4f v;
    spCopy->Get_vVertex(&v, i);
    v.m_fX = fX;
    spCopy->Set_vVertex(&v, i);
  }
  return spCopy;
}

boost::shared_ptr<QvInstrumentTemplateReader>& InstalledReader() {
  static boost::shared_ptr<QvInstrumentTemplateReader> s_spReader = boost::make_shared<QvInstrumentTemplateReader>();
  return s_spReader;
}

}  // namespace

// ---- The template door ----

boost::shared_ptr<QvInstrumentTemplateReader> QvInstrumentTemplateReader::Get_spReader() { return InstalledReader(); }

void QvInstrumentTemplateReader::Set_spReader(const boost::shared_ptr<QvInstrumentTemplateReader>& spReader) {
  InstalledReader() = spReader ? spReader : boost::make_shared<QvInstrumentTemplateReader>();
}

// ---- Keys ----

std::wstring QvKeyboardGen::Get_wszKeyName(qvNote eNote) {
  static const wchar_t* const s_awszPitch[12] = {L"C",      L"C\u266F", L"D", L"D\u266F", L"E",      L"F",
                                                 L"F\u266F", L"G",      L"G\u266F", L"A", L"A\u266F", L"B"};
  const int n = std::max(0, static_cast<int>(eNote));
  return std::wstring(L"Key ") + s_awszPitch[n % 12] + std::to_wstring(n / 12 - 1);
}

boost::shared_ptr<QvGeometry> QvKeyboardGen::GenGeometry_KEY(qvNote eNote, qvKBSpecialKey eSpecial,
                                                             const std::vector<boost::shared_ptr<QvNuCurve>>& vspProfiles,
                                                             const std::vector<boost::shared_ptr<QvNuCurve>>& vspOutlines) {
  const boost::shared_ptr<QvGeometry> spKey =
      Make<QvGeometry>(Get_wszKeyName(eNote).c_str(), QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  spKey->Set_eNote(eNote);

  const QvBBox boxKey = BoxOf(vspOutlines);
  if (boxKey.m_bEmpty) return spKey;
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  // The ring scales that round a key's two ends off (single-precision constants, as stored).
  std::vector<double> vfStart = {static_cast<double>(0.01f), 0.5, 0.75, static_cast<double>(0.95f)};
  std::vector<double> vfEnd = {static_cast<double>(0.95f), 0.75, 0.5, static_cast<double>(0.01f)};
  QvVector4f vAcross(1.0, 0.0, 0.0, 0.0);
  double fLeftMost = 900000.0;
  const std::size_t nParts = std::min(vspProfiles.size(), vspOutlines.size());
  for (std::size_t i = 0; i < nParts; ++i) {
    if (!vspProfiles[i] || !vspOutlines[i]) continue;
    const boost::shared_ptr<QvNuCurve> spProfile = FlattenedCopy(vspProfiles[i], boxKey.m_fXMin);
    if (!spProfile) continue;
    const QvBBox boxPart = BoxOf({vspOutlines[i]});
    const bool bSecond = i == 1;
    double fWidth = boxPart.m_fXMax - boxPart.m_fXMin;
    if (bSecond && eSpecial == QV_KBSPECIALKEY_LOWEST) fWidth = boxKey.m_fXMax - boxKey.m_fXMin;
    else if (bSecond && eSpecial == QV_KBSPECIALKEY_HIGHEST) fWidth = boxKey.m_fXMax - boxPart.m_fXMin;
    const boost::shared_ptr<QvItem> spPart = spModeler->GenExtrude_single(
        spProfile, {}, &vAcross, fWidth, 0.0, vfStart, vfEnd, {}, 0.0, false, nullptr, 0.0, true, 2, spKey);
    if (!spPart) continue;
    fLeftMost = std::min(fLeftMost, boxPart.m_fXMin);
    // A white key's second part begins at its own outline's left edge (between the black keys),
    // except on the lowest key, whose second part spans the whole key.
    if (bSecond && boxPart.m_fXMin > fLeftMost && eSpecial != QV_KBSPECIALKEY_LOWEST) {
      QvMatrix4f mMove(boxPart.m_fXMin - fLeftMost, 0.0, 0.0, QV_TRANSFORM_TRANSLATION);
      spPart->Transform(&mMove);
    }
  }
  return spKey;
}
