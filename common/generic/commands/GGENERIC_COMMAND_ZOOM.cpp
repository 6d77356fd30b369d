// The zoom command's verbs: the zoom verbs (a 3D route, a step of the history, and a 2D route),
// paging, scrolling to the target section, the focus presets and clearing the instrument's notes.
#include "generic/commands/GGENERIC_COMMAND_ZOOM.h"

#include <boost/make_shared.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLE.h"
#include "maths/MVECTOR.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"

namespace {

void RefreshView(QvControlView& view) {
  view.m_bRefresh = true;
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

// The value reaches the target at once, or over the animator's steps.
void MoveTo(QvControlView& view, float* pfValue, float fTarget, bool bAnimate) {
  if (bAnimate)
    QvAnimator::Get_spAnimator()->Animate(view.Get_eFloatingBox(), pfValue, fTarget, QvStlCommandZoom::m_nAnimationSteps,
                                          nullptr, false, boost::shared_ptr<QvItem>());
  else
    *pfValue = fTarget;
}

// The camera moved by hand is the scene's and the slide's new view: both are to be saved, and the
// slide's picture drawn again at the save (the slide's file, which holds no camera, comes out the
// same bytes, and its card kept the view before).
void ReSave_CameraGeoPole(const boost::shared_ptr<QvGeometry>& spGeometry) {
  spGeometry->ReSave_CameraGeoPole();
  QvSlide::Mark_PictureOfScene(spGeometry);
}

// The step a camera move of the scene leaves on the history; none inside another step (a batch
// replay's, an undo's), which holds the move.
boost::shared_ptr<QvStlCommandFocusStep> CameraStep(const boost::shared_ptr<QvGeometry>& spGeometry, const std::wstring& wszVerb,
                                                    const std::wstring& wszArgument) {
  if (QvStlCommandManager::Get_spStlCommandManager()->Get_bPartOfStep()) return nullptr;
  return boost::make_shared<QvStlCommandFocusStep>(spGeometry, (wszVerb + L"," + wszArgument).c_str());
}

void PushCameraStep(const boost::shared_ptr<QvStlCommandFocusStep>& spStep) {
  if (spStep && spStep->Finish()) QvStlCommandManager::Get_spStlCommandManager()->Push(spStep);
}

// The camera takes the zoomed pose at once, which the scene records as its pose at the start and
// saves and the step keeps; an animated zoom then shows the eye's way there. (Recorded while the
// eye was still to move, the start kept the pose before the zoom, and the lesson opened again
// without it.)
int Zoom3D(QvControlView& view, const std::wstring& wszVerb, const std::wstring& wszArgument, bool bAnimate) {
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spGeometry) return QV_CMDRESULT_OK;
  const boost::shared_ptr<QvStlCommandFocusStep> spStep = CameraStep(spGeometry, wszVerb, wszArgument);
  const boost::shared_ptr<QvCamera> spCamera = spGeometry->Get_spCamera();
  const QvVector4f vFrom = spCamera ? spCamera->Get_vPos() : QvVector4f();
  if (spCamera) {
    if (wszVerb == L"zoomout") spCamera->ZoomOut(false);
    if (wszVerb == L"zoomin") spCamera->ZoomIn(false);
    // Fitting the whole scene is the orthographic view's; the camera's view stays as it is.
  }
  RefreshView(view);
  ReSave_CameraGeoPole(spGeometry);
  PushCameraStep(spStep);
  if (!spCamera || !bAnimate) return QV_CMDRESULT_OK;
  const QvVector4f& vTo = spCamera->Get_vPos();
  if (vTo.m_fX != vFrom.m_fX || vTo.m_fY != vFrom.m_fY || vTo.m_fZ != vFrom.m_fZ) spCamera->Animate_vPosFrom(vFrom);
  return QV_CMDRESULT_OK;
}

int Zoom2D(QvControlView& view, const std::wstring& wszVerb, bool bAnimate) {
  float* pfZoom = view.Get_pfZoom(view.Get_eGenericDrawMode());
  const float z = *pfZoom;
  float n = z;
  if (wszVerb == L"zoomout") n = std::max(z - 0.1f, QvControlView::m_fMinZoom);
  if (wszVerb == L"zoomin") n = std::min(z + 0.1f, QvControlView::m_fMaxZoom);
  if (wszVerb == L"zoomtomin") n = QvControlView::m_fMinZoom;
  if (wszVerb == L"zoomtomax") n = QvControlView::m_fMaxZoom;
  if (n == z) return QV_CMDRESULT_OK;
  MoveTo(view, pfZoom, n, bAnimate);
  if (!bAnimate) RefreshView(view);
  return QV_CMDRESULT_OK;
}

int Page(QvControlView& view, bool bHome, bool bAnimate) {
  QvSliderData& slider = *view.Get_pSliderData(view.Get_eGenericDrawMode());
  if (bHome) {
    if (bAnimate) {
      const boost::shared_ptr<QvAnimator> spAnimator = QvAnimator::Get_spAnimator();
      spAnimator->Clear_Redirects();
      spAnimator->Add_Redirect(slider.m_fOffset[0], 0.0f, &slider.m_fOffset[0]);
      spAnimator->Add_Redirect(slider.m_fOffset[1], 0.0f, &slider.m_fOffset[1]);
      spAnimator->AnimateRedirect(view.Get_eFloatingBox(), QvStlCommandZoom::m_nAnimationSteps, nullptr, false);
    } else {
      slider.m_fOffset[0] = slider.m_fOffset[1] = 0.0f;
    }
  } else {
    MoveTo(view, &slider.m_fOffset[0], slider.m_fRange[0], bAnimate);
  }
  RefreshView(view);
  return QV_CMDRESULT_OK;
}

int SlideToSelection(QvControlView& view, bool bAnimate) {
  if (QvLibrary::Get_eGeoDrawMode() != 0) return QV_CMDRESULT_WRONGPARAMS;
  int iLeft = 0, iBottom = 0, iRight = 0, iTop = 0;
  if (!view.Get_bViewArea(&iLeft, &iBottom, &iRight, &iTop)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection();
  if (!spSlide || !spSection) return QV_CMDRESULT_WRONGPARAMS;
  const unsigned nSections = spSlide->Get_nItems(QV_SLIDEROOT_SECTION);
  if (nSections < 2 || !spSlide->Get_spSection(0) || !spSlide->Get_spSection(nSections - 1))
    return QV_CMDRESULT_WRONGPARAMS;
  QvBBox* pBox = boost::static_pointer_cast<QvItem>(spSection)->Get_pbbox(QV_ITEMBBOX_SCREEN);
  if (!pBox) return QV_CMDRESULT_WRONGPARAMS;
  QvVector4f vMin, vMax;
  pBox->Get(&vMin, &vMax);
  const float fXMin = static_cast<float>(vMin.m_fX), fXMax = static_cast<float>(vMax.m_fX);
  const float c = fXMin + (fXMax - fXMin) * 0.5f;
  const bool bEmpty = iLeft > iRight || iBottom > iTop;
  const float fLeft = bEmpty ? 0.0f : static_cast<float>(iLeft);
  const float fRight = bEmpty ? 0.0f : static_cast<float>(iRight);
  if (fLeft < c && c < fRight) return QV_CMDRESULT_WRONGPARAMS;
  QvSliderData& slider = *view.Get_pSliderData(view.Get_eGenericDrawMode());
  MoveTo(view, &slider.m_fOffset[0], slider.m_fOffset[0] - (fXMax - fRight), bAnimate);
  RefreshView(view);
  return QV_CMDRESULT_OK;
}

// The preset number is read as an integer; a text that is no number, or a negative one, moves
// nothing. The result is 0 in every case.
int Focus(const std::wstring& wszVerb, const std::wstring& wszArgument) {
  int iPreset = 0;
  if (!QvGenericUtilsParser::Get_iValue(wszArgument, iPreset) || iPreset < 0) return QV_CMDRESULT_OK;
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
  const boost::shared_ptr<QvCamera> spCamera = spGeometry ? spGeometry->Get_spCamera() : nullptr;
  if (!spCamera) return QV_CMDRESULT_OK;
  const bool bKeyboard = wszVerb.rfind(L"kbfocus", 0) == 0;
  const boost::shared_ptr<QvStlCommandFocusStep> spStep = CameraStep(spGeometry, wszVerb, wszArgument);
  spCamera->ApplyFocus(bKeyboard ? QV_INSTRUMENT_KEYBOARD : QV_INSTRUMENT_GUITAR, static_cast<unsigned>(iPreset),
                       wszVerb.size() > 2 && wszVerb.compare(wszVerb.size() - 2, 2, L"_a") == 0, nullptr);
  // The preset's pose is the scene's pose at the start, as a zoom's is: kept only as the camera's,
  // the slide's keys put the pose before it back when the slide showed again, and the lesson
  // opened without it.
  ReSave_CameraGeoPole(spGeometry);
  PushCameraStep(spStep);
  return QV_CMDRESULT_OK;
}

}  // namespace

// ---- The step a focus preset leaves on the scene ----

QvStlCommandFocusStep::QvStlCommandFocusStep(const boost::shared_ptr<QvGeometry>& spScene, const wchar_t* wszParams)
    : QvUndoableCommand(L"camerafocus", wszParams), m_spScene(spScene) {
  Take(&m_BEFORE);
}

bool QvStlCommandFocusStep::qvKept::operator==(const qvKept& o) const {
  const auto same = [](const QvVector4f& a, const QvVector4f& b) { return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ; };
  return same(vPos, o.vPos) && same(vTarget, o.vTarget) && same(vUp, o.vUp) && fFov == o.fFov && fRoll == o.fRoll &&
         fZf == o.fZf && ziKeyboardFocus == o.ziKeyboardFocus && ziStringedFocus == o.ziStringedFocus &&
         vfStartValues == o.vfStartValues;
}

bool QvStlCommandFocusStep::Take(qvKept* pKept) const {
  const boost::shared_ptr<QvCamera> spCamera = m_spScene ? m_spScene->Get_spCamera() : nullptr;
  if (!spCamera) return false;
  *pKept = {spCamera->Get_vPos(), spCamera->Get_vTarget(), spCamera->Get_vUp(), spCamera->Get_fFov(),
            spCamera->Get_fRoll(), spCamera->Get_fZf(), m_spScene->m_ziKeyboardFocus, m_spScene->m_ziStringedFocus, {}};
  for (unsigned zi = 0; zi < spCamera->Get_nGeoChannels(); ++zi) {
    const boost::shared_ptr<QvGeoChannel> spChannel = spCamera->Get_spGeoChannel(zi);
    const boost::shared_ptr<QvGeoPole> spPole = spChannel ? spChannel->Get_spGeoPole_ByKey(0.0) : nullptr;
    pKept->vfStartValues.push_back(spPole ? std::optional<double>(spPole->m_fValue) : std::nullopt);
  }
  return true;
}

bool QvStlCommandFocusStep::Finish() { return Take(&m_AFTER) && !(m_AFTER == m_BEFORE); }

bool QvStlCommandFocusStep::Get_bJoinedBy(const boost::shared_ptr<QvGeometry>& spScene, const wchar_t* wszParams) const {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  if (spManager->Get_spTopCommand().get() != this || m_spScene != spScene || Get_wszParams() != wszParams) return false;
  const std::chrono::duration<double> pause = std::chrono::steady_clock::now() - m_tLastMove;
  return spManager->Get_nFeedback() == m_nFeedbackAtLastMove && pause.count() <= QvStlCommandZoom::m_fGesturePauseSeconds;
}

void QvStlCommandFocusStep::Touch() {
  Take(&m_AFTER);
  m_tLastMove = std::chrono::steady_clock::now();
  m_nFeedbackAtLastMove = QvStlCommandManager::Get_spStlCommandManager()->Get_nFeedback();
}

int QvStlCommandFocusStep::Execute(const wchar_t*) { return QV_CMDRESULT_OK; }

bool QvStlCommandFocusStep::Put(const qvKept& kept) {
  const boost::shared_ptr<QvCamera> spCamera = m_spScene ? m_spScene->Get_spCamera() : nullptr;
  if (!spCamera) return false;
  // A zoom still on its way would carry the eye off the pose put back.
  QvAnimator::Get_spAnimator()->Stop_vVectors(spCamera);
  spCamera->SetView(&kept.vPos, &kept.vTarget, &kept.vUp, kept.fFov, kept.fRoll);
  spCamera->Set_fZf(kept.fZf);
  for (unsigned zi = 0; zi < spCamera->Get_nGeoChannels() && zi < kept.vfStartValues.size(); ++zi) {
    const boost::shared_ptr<QvGeoChannel> spChannel = spCamera->Get_spGeoChannel(zi);
    if (const boost::shared_ptr<QvGeoPole> spPole = spChannel ? spChannel->Get_spGeoPole_ByKey(0.0) : nullptr)
      if (kept.vfStartValues[zi]) spPole->m_fValue = *kept.vfStartValues[zi];
  }
  m_spScene->m_ziKeyboardFocus = kept.ziKeyboardFocus;
  m_spScene->m_ziStringedFocus = kept.ziStringedFocus;
  m_spScene->Set_bModified(true);
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  return true;
}

bool QvStlCommandFocusStep::Undo() { return Put(m_BEFORE); }

bool QvStlCommandFocusStep::Redo() { return Put(m_AFTER); }

// ---- The wheel's pan of the 3D Frame ----

void QvStlCommandZoom::PanFramedCamera(const boost::shared_ptr<QvGeometry>& spScene, int nNx, int nNy, int nDx, int nDy) {
  if (!spScene) return;
  const wchar_t* const wszParams = L"pan,0";
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  boost::shared_ptr<QvStlCommandFocusStep> spStep = boost::dynamic_pointer_cast<QvStlCommandFocusStep>(spManager->Get_spTopCommand());
  const bool bJoins = spStep && spStep->Get_bJoinedBy(spScene, wszParams);
  if (!bJoins) spStep = CameraStep(spScene, L"pan", L"0");
  spScene->EditSafeFramedCameraView(0, nNx, nNy, 0, 0, 0, 0, nDx, nDy);
  ReSave_CameraGeoPole(spScene);
  if (!spStep) return;
  if (!bJoins && !spStep->Finish()) return;
  spStep->Touch();
  if (!bJoins) spManager->Push(spStep);
}

// ---- The zoom command ----

int QvStlCommandZoom::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  const bool bAnimate =
      QvControllerPreferences::Get_spControllerPreferences()->Get_bParameter(L"View.AnimateZoomAndPan");
  const int eWork = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
  // Only the work boxes zoom and scroll.
  if (eWork != QV_FLOATINGBOX_TIMELINE && eWork != QV_FLOATINGBOX_3D_FRAME) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(eWork);
  if (!spView) return QV_CMDRESULT_WRONGPARAMS;
  QvControlView& view = *spView;

  if (wszVerb == L"zoomout" || wszVerb == L"zoomin" || wszVerb == L"zoomtomin" || wszVerb == L"zoomtomax") {
    if (eWork == QV_FLOATINGBOX_3D_FRAME && QvLibrary::Get_eGeoDrawMode() != QV_GEODRAWMODE_NODES)
      return Zoom3D(view, wszVerb, wszArgument, bAnimate);
    return Zoom2D(view, wszVerb, bAnimate);
  }
  if (wszVerb == L"pagehome" || wszVerb == L"pageend") return Page(view, wszVerb == L"pagehome", bAnimate);
  if (wszVerb == L"slidetoselection") return SlideToSelection(view, bAnimate);
  if (wszVerb == L"kbfocus" || wszVerb == L"kbfocus_a" || wszVerb == L"strfocus" || wszVerb == L"strfocus_a")
    return Focus(wszVerb, wszArgument);
  if (wszVerb == L"clear_instr_notes") {
    const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
    spInstrument->Reset_bOn_All();
    spInstrument->Update_GeoInstrument();
    RefreshView(view);
    return QV_CMDRESULT_OK;
  }
  return QV_CMDRESULT_WRONGPARAMS;
}
