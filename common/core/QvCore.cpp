// The core and its main view in their first form: the whole view is the target slide's 3D frame.
#include "core/QvCore.h"

#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UISTATE.h"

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
  // The widget layer starts with the first frame, the GL context current and the fonts loaded.
  QvUIObject::Init_GLUI();
  PositionFloatingBoxes();
  glViewport(0, 0, nNx, nNy);
  glDisable(GL_SCISSOR_TEST);
  Draw_GL_Frame(nNx, nNy);
  Draw_GL_GLUI();
}

void QvCoreView::PositionFloatingBoxes() {
  if (QvItem::m_ePipeMode == 1 || m_nNx <= 0 || m_nNy <= 0) return;
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  if (spLayout->m_fWidth != static_cast<float>(m_nNx) || spLayout->m_fHeight != static_cast<float>(m_nNy)) {
    QvFloatingBox::ResizeFloatingBoxes(m_nNx, m_nNy);
    QvFloatingBox::Update(9, 0);
  }
  QvFloatingBox::PositionFloatingBoxes((1u << QV_FLOATINGBOX_SLIDES) | (1u << QV_FLOATINGBOX_INSPECTOR));
}

void QvCoreView::Draw_GL_Frame(int nNx, int nNy) {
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

void QvCoreView::Draw_GL_GLUI() {
  if (QvItem::m_ePipeMode == 1 || !QvUIObject::m_bUIInitialized) return;
  // The widgets are drawn over the frame with their alpha; the layer keeps the rest of the state.
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  QvUIObject::m_fAlpha = 1.0f;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.1f);
  glViewport(0, 0, m_nNx, m_nNy);
  qvuiDisplay();
  QvFloatingBox::Draw_GL_ExportPanel(m_nNx, m_nNy);
  glPopAttrib();
}

bool QvCoreView::OnUserData_Mouse(qvMouseAction eAction, int x, int y) {
  // The export panel, over everything while it shows, takes its presses first.
  if (eAction == qvMouseAction_LeftDown &&
      QvFloatingBox::OnHit_ExportPanel(static_cast<float>(x), static_cast<float>(m_nNy - y)))
    return true;
  // The widgets take the event next; the scene has what no widget took.
  if (QvUIObject::m_bUIInitialized) {
    // A move goes with or without a button; a second click is a press like the first.
    int nTaken = 0;
    if (eAction == qvMouseAction_Move)
      nTaken = qvuiMouse(x, y);
    else if (eAction == qvMouseAction_LeftDown || eAction == qvMouseAction_DoubleClick)
      nTaken = qvuiMouse(0, 0, x, y);
    else if (eAction == qvMouseAction_LeftUp)
      nTaken = qvuiMouse(0, 1, x, y);
    if (nTaken) return true;
  }
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spScene) return false;
  return spScene->OnHitBBox(static_cast<float>(x), static_cast<float>(m_nNy - y), eAction);
}

bool QvCoreView::OnUserData_Key(int nKey) {
  if (!QvUIObject::m_bUIInitialized || !QvUIObject::Get_bInputActive()) return false;
  return qvuiKeyboard(nKey, 0) != 0;
}

// ---- The core ----

// The boxes' table is made first, so that it is destroyed after the core, whose end lets the boxes go.
QvCore::QvCore() { QvFloatingBoxInfo::Get_pFloatingBoxInfo(0); }

QvCore::~QvCore() { QvUIObject::Cleanup_GLUI(); }

boost::shared_ptr<QvCore> QvCore::Get_spCore() {
  static const boost::shared_ptr<QvCore> s_spCore = boost::make_shared<QvCore>();
  return s_spCore;
}

bool QvCore::Key(int nKey) {
  if (!m_kCoreView.OnUserData_Key(nKey)) return false;
  QvOSDependent::Get_spOSDependent()->OSView_Redraw();
  return true;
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
