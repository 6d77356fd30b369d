// What a mouse action on the 3D frame does: in the Pan, Zoom and Rotate modes it edits the camera
// or the orthographic view (with a rubber-band zoom), in the Modelling mode it opens the inspector,
// hands drags to the canvas's drag handles, toggles the play boxes or picks by colour; and the
// scene's zoom steps. Main thread, or the drawing thread under the view's draw lock.
//
// Sections:
// ---- Mouse routing ----
// ---- View editing ----
// ---- Zooms ----
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_SELECT_BY_COLOR.h"

#include <algorithm>

namespace {

// The system information's view-edit kinds (qvViewEdit).
enum qvViewEditKind : int { kPan = 0, kRotate = 1, kZoom = 2, kZoomWindow = 3 };

// The child scenes' box.

// The rotation steps since the button went down: the first step of a drag tells the trackball so.
int ncount = 0;

bool DragDropUnderWay() {
  const QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  return pState && pState->m_bInternalDrag;
}

// The work box and the view are refreshed after the view moved.
void RefreshPanels() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

}  // namespace

// ---- Mouse routing ----

bool QvGeometry::OnHitBBox(float x, float y, qvMouseAction eAction) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (spHost->Get_eGeoInteract() != QV_GEOINTERACT_MODELING && !DragDropUnderWay()) {
    // View editing counts the view's pixels from the frame's top left corner, y downwards: the
    // frame lies where its last drawing placed it in the area, as the pick finds it.
    const boost::shared_ptr<QvSelectContext> spFrame = Get_spSelectContext();
    HitBBox_ViewEdit(x - spFrame->m_fX1, spFrame->m_fY2 - y, eAction, 0);
    return true;
  }
  if (OnHitBBox_EXSTEP_NAV_BOXES(spHost->Get_spTargetSlide(), x, y, eAction)) return true;
  return HitBBox_Modeling(x, y, eAction);
}

bool QvGeometry::HitBBox_Modeling(float x, float y, qvMouseAction eAction) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (eAction == qvMouseAction_DoubleClick) {
    const boost::shared_ptr<QvItem> spSelected = spHost->Get_spSelectedItem();
    const qvItemType eType = spSelected ? spSelected->Get_eItemType() : QV_ITEMTYPE_NONE;
    if (spSelected && (Get_bMusicType(eType) || Get_b3dGeometryItemType(eType) || Get_bMovieItemType(eType))) {
      spHost->ExecuteCommand(L"drawmode", L"side_drawmode,inspector");
      return true;
    }
  }
  if (spHost->Get_spTargetSlideCanvasItem() && spHost->Get_eGeoDrawMode() != QV_GEODRAWMODE_NODES &&
      spHost->OnHitBBox_CanvasDragHandles(x, y, eAction))
    return true;
  if (eAction == qvMouseAction_LeftDown) {
    const QvBBox* pSections = Get_pBBox_SLIDEPLAY(0);
    const QvBBox* pNotation = Get_pBBox_SLIDEPLAY(1);
    if (pSections && pSections->Get_b2DPointInside(x, y)) {
      spHost->ExecuteCommand(L"playback", L"play_sections,0.0");
      return true;
    }
    if (pNotation && pNotation->Get_b2DPointInside(x, y)) {
      spHost->ExecuteCommand(L"playback", L"play_notation,0.0");
      return true;
    }
  } else if (!DragDropUnderWay()) {
    return false;
  }
  return static_cast<bool>(SelectItem_ByColorMap(QV_SELMETHOD_POINT, x, y, 0.0f, 0.0f));
}

// ---- View editing ----

bool QvGeometry::HitBBox_ViewEdit(float x, float y, qvMouseAction eAction, unsigned) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const int nNx = static_cast<int>(m_nNx), nNy = static_cast<int>(m_nNy);
  const bool bNodes = spHost->Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES;
  const bool bCameraView = m_eViewpoint == QV_VIEWPOINT_CAMERA && !bNodes;
  const int eKind = QvItem::m_systemInfo.m_eViewEditMode;
  std::array<int, 2>& last = m_ptViewEdit[0];
  std::array<int, 2>& rubberStart = m_ptViewEdit[1];
  std::array<int, 2>& rubberEnd = m_ptViewEdit[2];
  const int xi = static_cast<int>(x), yi = static_cast<int>(y);

  if (eAction == qvMouseAction_LeftDown) {
    QvOrtho::m_bShowSpherePos = true;
    last = rubberStart = rubberEnd = {xi, yi};
    ncount = 0;
    return true;
  }
  if (last[0] == -1) return true;
  const int dx = xi - last[0], dy = yi - last[1];

  if (eAction == qvMouseAction_Move) {
    QvOrtho::m_bShowSpherePos = true;
    if (bCameraView) {
      EditSafeFramedCameraView(eKind, nNx, nNy, last[0], last[1], xi, yi, dx, dy);
      RefreshPanels();
    } else if (const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho()) {
      if (eKind == kPan) spOrtho->Pan_2D(nNx, nNy, dx, dy);
      if (eKind == kRotate && !bNodes) {
        ++ncount;
        spOrtho->Rotate_2D(nNx, nNy, last[0], last[1], xi, yi, false, ncount != 1, {});
      }
      if (eKind == kZoom) spOrtho->Zoom_2D(nNx, nNy, dx, dy);
      if (eKind == kZoomWindow) rubberEnd = {xi, yi};
    }
    // The settings keep no draw-faster flag yet: the redraw is the ordinary one.
    if (eKind != kZoomWindow) RefreshPanels();
    last = {xi, yi};
    return true;
  }

  if (eAction == qvMouseAction_LeftUp) {
    QvOrtho::m_bShowSpherePos = false;
    if (bCameraView) {
      EditSafeFramedCameraView(eKind, nNx, nNy, last[0], last[1], xi, yi, dx, dy);
      RefreshPanels();
    } else if (eKind == kZoomWindow) {
      const int x0 = std::min(rubberStart[0], rubberEnd[0]), x1 = std::max(rubberStart[0], rubberEnd[0]);
      const int y0 = std::min(rubberStart[1], rubberEnd[1]), y1 = std::max(rubberStart[1], rubberEnd[1]);
      const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho();
      if (spOrtho && x1 - x0 > 5 && y1 - y0 > 5) {
        spOrtho->ZoomWindow(nNx, nNy, x0, y0, x1, y1, true, false);
        RefreshPanels();
      }
    } else {
      RefreshPanels();
    }
    last = rubberStart = rubberEnd = {-1, -1};
  }
  return true;
}

void QvGeometry::EditSafeFramedCameraView(int eViewEdit, int nNx, int nNy, int x0, int y0, int x1, int y1, int dx,
                                          int dy) {
  const boost::shared_ptr<QvCamera> spCamera = Get_spCamera();
  if (!spCamera) return;
  if (eViewEdit == kZoom) spCamera->Zoom_2D(nNx, nNy, dx, dy);
  if (eViewEdit == kRotate) spCamera->Rotate_2D(nNx, nNy, x0, y0, x1, y1);
  if (eViewEdit == kPan) spCamera->Pan_2D(nNx, nNy, dx, dy);
  // The pose moved by hand is the camera's keyframe value at the start of the slide.
  AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0);
}

// ---- Zooms ----

void QvGeometry::ZoomIn(bool bAnimate) {
  const bool bOrtho =
      m_eViewpoint != QV_VIEWPOINT_CAMERA || QvItemHost::Get_spItemHost()->Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES;
  if (bOrtho) {
    if (const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho()) spOrtho->ZoomIn(bAnimate);
  } else if (const boost::shared_ptr<QvCamera> spCamera = Get_spCamera()) {
    spCamera->ZoomIn(bAnimate);
  }
}

void QvGeometry::ZoomOut(bool bAnimate) {
  const bool bOrtho =
      m_eViewpoint != QV_VIEWPOINT_CAMERA || QvItemHost::Get_spItemHost()->Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES;
  if (bOrtho) {
    if (const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho()) spOrtho->ZoomOut(bAnimate);
  } else if (const boost::shared_ptr<QvCamera> spCamera = Get_spCamera()) {
    spCamera->ZoomOut(bAnimate);
  }
}

void QvGeometry::ZoomIn(int nNx, int nNy, int x, int y, bool bAnimate) {
  if (const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho()) spOrtho->ZoomIn(nNx, nNy, x, y, bAnimate);
}

void QvGeometry::ZoomAll_scene(bool bAnimate) {
  if (m_eViewpoint == QV_VIEWPOINT_CAMERA && QvItemHost::Get_spItemHost()->Get_eGeoDrawMode() != QV_GEODRAWMODE_NODES)
    return;
  QvBBox box;
  const QvBBox* pChildren = Get_pbbox(QV_ITEMBBOX_CHILDREN);
  if (pChildren && !pChildren->m_bEmpty) box = *pChildren;
  if (const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho())
    spOrtho->ZoomAll(static_cast<int>(m_nNx), static_cast<int>(m_nNy), &box, bAnimate);
}

void QvGeometry::ZoomAll_grid(bool) {
  Get_spOrtho();
  Get_spGrid();
}
