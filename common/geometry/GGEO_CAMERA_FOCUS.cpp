// QvCamera's pose as a whole and the instrument focus presets: applying, recognising and printing
// them. Main thread only.
#include "geometry/GGEO_CAMERA.h"

#include "basics/QvOSDependent.h"
#include "basics/QvTextFile.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_FBO_PREVIEW.h"
#include "geometry/GSITEM_HOST.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr double kKeyboardFarDistance = 1200.0;

// The position, target or up vector takes v when its x, y or z differs (a NaN differs too).
bool Get_bDiffers(const QvVector4f& a, const QvVector4f& b) {
  return !(a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ);
}

}  // namespace

void QvCamera::GetView(QvVector4f* pvPos, QvVector4f* pvTarget, QvVector4f* pvUp, double* pfFov, double* pfRoll) {
  if (pvPos && pvPos != &m_vPos) *pvPos = m_vPos;
  if (pvTarget && pvTarget != &m_vTarget) *pvTarget = m_vTarget;
  if (pvUp && pvUp != &m_vUp) *pvUp = m_vUp;
  if (pfFov) *pfFov = m_fFov;
  if (pfRoll) *pfRoll = m_fRoll;
}

void QvCamera::SetView(const QvVector4f* pvPos, const QvVector4f* pvTarget, const QvVector4f* pvUp, double fFov,
                       double fRoll) {
  for (const auto& [pvGiven, pvOwn] : {std::pair{pvPos, &m_vPos}, {pvTarget, &m_vTarget}, {pvUp, &m_vUp}}) {
    if (!pvGiven || !Get_bDiffers(*pvGiven, *pvOwn)) continue;
    *pvOwn = *pvGiven;
    UpdateTransform();
    Set_bModified(true);
  }
  if (fFov != m_fFov) {
    m_fFov = std::min(std::max(fFov, 0.0), 180.0);
    Set_bModified(true);
  }
  if (fRoll != m_fRoll) {
    m_fRoll = std::min(std::max(fRoll, -360.0), 360.0);
    Set_bModified(true);
  }
}

boost::shared_ptr<QvInstrFocus> QvCamera::Get_spInstrFocus(qvInstrument eInstrument, unsigned ziPreset) {
  switch (QvInstrumentKind::Get_ePlayedOn(eInstrument)) {
    case QV_PLAYEDON_KEYS:
      return Get_spInstrFocus_FromTable(true, std::min(ziPreset, QV_NUM_KEYBOARD_FOCUSES - 1));
    case QV_PLAYEDON_NECK:
      return Get_spInstrFocus_FromTable(false, std::min(ziPreset, QV_NUM_STRINGED_FOCUSES - 1));
    default:
      return {};
  }
}

void QvCamera::ApplyFocus(qvInstrument eInstrument, unsigned ziPreset, bool /*bFromMenu*/,
                          boost::shared_ptr<QvGeometry> spScene) {
  const boost::shared_ptr<QvInstrFocus> spFocus = Get_spInstrFocus(eInstrument, ziPreset);
  if (!spFocus) return;
  qvMovieResolution eResolution = QV_MOVIERESOLUTION_SD_PAL_DV;
  float fGridSize = 0.0f;
  QvBBox bboxInstrument, bboxFretboard;
  if (!QvInstrFocus::Get_bxFocusContext(spScene, eResolution, fGridSize, bboxInstrument, bboxFretboard)) return;
  SetView(&spFocus->m_vPos, &spFocus->m_vTarget, &spFocus->m_vUp, spFocus->m_fFov, spFocus->m_fRoll);
  const bool bKeys = QvInstrumentKind::Get_ePlayedOn(eInstrument) == QV_PLAYEDON_KEYS;
  if (bKeys && m_fZf != kKeyboardFarDistance) {
    m_fZf = kKeyboardFarDistance;
    Set_bModified(true);
  }
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // The preset is remembered by the scene it was applied to, which need not be the target one (a
  // slide's scene made or switched to while another is current).
  if (const boost::shared_ptr<QvGeometry> spTop = spScene ? spScene : spHost->Get_spTarget_Top_Geometry()) {
    unsigned& ziRemembered = bKeys ? spTop->m_ziKeyboardFocus : spTop->m_ziStringedFocus;
    ziRemembered = ziPreset;
  }
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

bool QvCamera::Get_bFittedStringedPose(const QvBBox& bboxInstrument, const QvBBox& bboxFretboard, double fFov,
                                       double fAspect, QvVector4f* pvPos, QvVector4f* pvTarget, QvVector4f* pvUp) {
  double a[6], f[6];
  bboxInstrument.Get(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
  bboxFretboard.Get(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
  const double dx = a[1] - a[0], dy = a[3] - a[2], dz = a[5] - a[4];
  const double t = std::tan(fFov * 0.5 * 3.14159265358979 / 180.0);
  if (!(dx > 1.0 || dz > 1.0) || !(t > 0.0) || !(fAspect > 0.0)) return false;
  const double cx = (a[0] + a[1]) / 2, cy = (a[2] + a[3]) / 2, cz = (a[4] + a[5]) / 2;
  // The neck lies along the longer of the two level axes; the fretboard lies between the body
  // and the head, so the head is on the fretboard's side of the instrument's centre.
  const bool bAlongX = dx >= dz;
  const bool bFretboard = (f[1] - f[0]) + (f[5] - f[4]) > 1.0;
  const double fHeadSide = bAlongX ? (f[0] + f[1]) / 2 - cx : (f[4] + f[5]) / 2 - cz;
  const double fHead = bFretboard && fHeadSide < 0.0 ? -1.0 : 1.0;
  // The strings face the side of the fretboard's top.
  const double fFace = bFretboard && (f[2] + f[3]) / 2 < cy ? -1.0 : 1.0;
  const double fLength = bAlongX ? dx : dz, fWidth = bAlongX ? dz : dx;
  // The whole instrument with a tenth to spare: its length up the frame, its width across.
  const double fDistance = 1.1 * std::max(fLength / 2 / t, fWidth / 2 / (t * fAspect)) + dy / 2;
  pvTarget->Set(cx, cy, cz, 1.0);
  pvPos->Set(cx, cy + fFace * fDistance, cz, 1.0);
  pvUp->Set(bAlongX ? fHead : 0.0, 0.0, bAlongX ? 0.0 : fHead, 1.0);
  return true;
}

void QvCamera::ApplyDefaultFocus(qvInstrument eInstrument, bool bFromMenu, boost::shared_ptr<QvGeometry> spScene) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const int eTemplate = spHost->Get_spTargetSlideCanvasItem() ? spHost->Get_iSlideTemplate(spHost->Get_spTargetSlide()) : 0;
  ApplyFocus(eInstrument, spHost->Get_ziSlideTemplateFocus(eTemplate < 0 ? 0 : eTemplate, eInstrument), bFromMenu, spScene);
  if (!QvInstrumentKind::Get_bStringed(eInstrument)) return;
  // The stringed presets were recorded on a model of other proportions and the other way round:
  // on the generated guitar or bass they looked down at its back, head down, half out of the frame.
  // The default pose is fitted to the instrument in the scene instead: facing its strings, its
  // head up, all of it in the frame at the page's aspect.
  qvMovieResolution eResolution = QV_MOVIERESOLUTION_HD_720P;
  float fGridSize = 0.0f;
  QvBBox bboxInstrument, bboxFretboard;
  if (!QvInstrFocus::Get_bxFocusContext(spScene, eResolution, fGridSize, bboxInstrument, bboxFretboard)) return;
  unsigned nWidth = 16, nHeight = 9, nFps = 30;
  Get_nMovieResolutionSize(eResolution, nWidth, nHeight, nFps);
  QvVector4f vPos, vTarget, vUp;
  if (!Get_bFittedStringedPose(bboxInstrument, bboxFretboard, m_fFov, static_cast<double>(nWidth) / nHeight, &vPos,
                               &vTarget, &vUp))
    return;
  SetView(&vPos, &vTarget, &vUp, m_fFov, 0.0);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

bool QvCamera::FindInstrFocus(qvInstrument eInstrument, unsigned& ziPreset, std::wstring& wszName) {
  const unsigned n = QvGeoUtils::Get_nInstrumentFocuses(eInstrument);
  for (unsigned zi = 0; zi < n; ++zi) {
    const boost::shared_ptr<QvInstrFocus> spFocus = Get_spInstrFocus(eInstrument, zi);
    if (!spFocus || !QvGeoUtils::Get_bSimilar_VECTOR4(spFocus->m_vPos, m_vPos) ||
        !QvGeoUtils::Get_bSimilar_VECTOR4(spFocus->m_vTarget, m_vTarget) ||
        !QvGeoUtils::Get_bSimilar_VECTOR4(spFocus->m_vUp, m_vUp) ||
        !QvGeoUtils::Get_bSimilar_DOUBLE(spFocus->m_fFov, m_fFov) ||
        !QvGeoUtils::Get_bSimilar_DOUBLE(spFocus->m_fRoll, m_fRoll))
      continue;
    ziPreset = zi;
    wszName = QvGeoUtils::Get_wszInstrumentFocus(eInstrument, zi, false);
    return true;
  }
  ziPreset = 0;
  wszName = L"Custom";
  return false;
}

// Wide texts go in with %ls: this platform's wide format reads %s as a narrow string.
bool QvCamera::Get_bPrintOutFocusText(qvInstrument eInstrument, unsigned ziPreset, std::wstring* pwszText) {
  qvMovieResolution eResolution = QV_MOVIERESOLUTION_SD_PAL_DV;
  float fGridSize = 0.0f;
  QvBBox bboxInstrument, bboxFretboard;
  const double afZeros[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  bboxInstrument.SetValues(afZeros);
  bboxFretboard.SetValues(afZeros);
  if (!QvInstrFocus::Get_bxFocusContext({}, eResolution, fGridSize, bboxInstrument, bboxFretboard)) return false;
  const std::wstring wszKey = QvGeoUtils::Get_wszInstrumentFocus(eInstrument, ziPreset, true);
  const std::wstring wszResolution = QvItemHost::Get_spItemHost()->Get_wszMovieResolutionKey(eResolution);
  double ai[6], af[6];
  bboxInstrument.Get(&ai[0], &ai[1], &ai[2], &ai[3], &ai[4], &ai[5]);
  bboxFretboard.Get(&af[0], &af[1], &af[2], &af[3], &af[4], &af[5]);
  wchar_t wszLine[2048];
  std::swprintf(wszLine, 2048,
                L"QvInstrFocus( NULL, %ls,   \t%3.4f,\t%3.4f,\t%3.4f,   \t%3.4f,\t%3.4f,\t%3.4f,   \t%3.4f,\t%3.4f,\t%3.4f,"
                L"   \t%3.4f,\t%3.4f,   %ls,  \t%3.4f,   \t%3.4f,\t%3.4f,\t%3.4f,\t%3.4f,\t%3.4f,\t%3.4f,   \t%3.4f,"
                L"\t%3.4f,\t%3.4f,\t%3.4f,\t%3.4f,\t%3.4f ),",
                wszKey.c_str(), m_vPos.m_fX, m_vPos.m_fY, m_vPos.m_fZ, m_vTarget.m_fX, m_vTarget.m_fY, m_vTarget.m_fZ,
                m_vUp.m_fX, m_vUp.m_fY, m_vUp.m_fZ, m_fFov, m_fRoll, wszResolution.c_str(),
                static_cast<double>(fGridSize), ai[0], ai[1], ai[2], ai[3], ai[4], ai[5], af[0], af[1], af[2], af[3],
                af[4], af[5]);
  *pwszText = wszLine;
  return true;
}

void QvCamera::Get_wszPrintOutFocus(qvInstrument eInstrument, unsigned ziPreset, const wchar_t* wszPath) {
  std::wstring wszText;
  if (!Get_bPrintOutFocusText(eInstrument, ziPreset, &wszText)) return;
  if (wszPath)
    QvTextFile::SimpleTextFile_Write(wszPath, wszText);
  else
    QvOSDependent::OSClipBoard_Set_pText(wszText.c_str());
}
