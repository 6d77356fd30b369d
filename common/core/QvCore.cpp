// The core and its main view in their first form: the whole view is the target slide's 3D frame.
#include "core/QvCore.h"

#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_GEOMETRY.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

// ---- The view base ----

void QvKView::ExtractView(QvView* pView) {
  if (!pView) return;
  pView->m_bOrthoSet = true;
  Get_pViewOrtho(0)->ExtractView(pView);
}

void QvKView::ApplyView(QvView* pView) {
  if (pView && pView->m_bOrthoSet) Get_pViewOrtho(0)->ApplyView(pView);
}

// ---- The core view ----

QvViewpoint QvCoreView::s_kViewpoint[4];

QvCoreView::QvCoreView()
    : m_kOrthoType(QV_VIEWPOINT_ORTHO_FRONT, false), m_kMainOrtho(QV_VIEWPOINT_ORTHO_FRONT, false) {
  m_kMainOrtho.size = 2160.0f;
  m_kOrthoType.ZoomAll(0, 0, nullptr, false);
  m_kOrthoType.UpdateTransform();
}

QvViewpoint* QvCoreView::GetAssociatedCustomViewpoint() { return &s_kViewpoint[m_kOrthoType.icustom % 4]; }

void QvCoreView::Draw_GL(int nNx, int nNy, int) {
  Set_nSize(nNx, nNy);
  glViewport(0, 0, nNx, nNy);
  glDisable(GL_SCISSOR_TEST);
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spScene || nNx <= 0 || nNy <= 0) {
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // The scene's frame drawing fills every pixel of the view itself (its clear in the frame's back
  // colour, then the backdrop and the rim around the frame): a clear here would be a second pass.
  // The frame and its surroundings are laid out in window pixels, origin bottom left.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, nNx, 0.0, nNy, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  QvItem::m_ePipeMode = 0;
  spScene->Draw_GL(0.0f, 0.0f, static_cast<float>(nNx), static_cast<float>(nNy), false, 1.0f, nullptr);
}

bool QvCoreView::OnUserData_Mouse(qvMouseAction eAction, int x, int y) {
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spScene) return false;
  return spScene->OnHitBBox(static_cast<float>(x), static_cast<float>(m_nNy - y), eAction);
}

// ---- The core ----

boost::shared_ptr<QvCore> QvCore::Get_spCore() {
  static const boost::shared_ptr<QvCore> s_spCore = boost::make_shared<QvCore>();
  return s_spCore;
}

void QvCore::Mouse(qvMouseAction eAction, int x, int y, unsigned) {
  if (m_kCoreView.OnUserData_Mouse(eAction, x, y)) QvOSDependent::Get_spOSDependent()->OSView_Redraw();
}

bool QvCore::ScrollWheel(float dx, float dy, float) {
  if (QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES) return false;
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spScene) return false;
  // Truncated towards zero: less than a pixel moves nothing.
  const int nDx = static_cast<int>(-dx);
  const int nDy = static_cast<int>(-dy);
  if (nDx == 0 && nDy == 0) return false;
  QvOrtho::m_bShowSpherePos = true;
  const int nNx = static_cast<int>(spScene->Get_nNx());
  const int nNy = static_cast<int>(spScene->Get_nNy());
  if (nNx <= 0 || nNy <= 0) return false;  // not drawn yet: no frame to pan across
  if (spScene->Get_eViewpoint() == QV_VIEWPOINT_CAMERA) {
    spScene->EditSafeFramedCameraView(0, nNx, nNy, 0, 0, 0, 0, nDx, nDy);
  } else if (const boost::shared_ptr<QvOrtho> spOrtho = spScene->Get_spOrtho()) {
    spOrtho->Pan_2D(nNx, nNy, nDx, nDy);
  }
  QvOSDependent::Get_spOSDependent()->OSView_Redraw();
  return true;
}
