// The geometric and GL base of every drawable item: its control-point grid transformed and
// bounded, the translation-rotation-scale matrix and its GL form (one composition for both), the
// context matrix, neighbour collisions on a timeline, gradient colours, the pending offset of a
// dragged handle, the global lights, and the colour and material state set before a draw, in
// normal and in pick mode.
//
// Sections:
// ---- Control points ----
// ---- Translation, rotation and scale ----
// ---- Context ----
// ---- Bounds ----
// ---- Collisions on a timeline ----
// ---- Gradient colour ----
// ---- Pending drag of a handle ----
// ---- Global lights ----
// ---- Drawing state ----
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

// The geometric box among an item's boxes.
const qvPtDomain kControlDomain = static_cast<qvPtDomain>(0);

// What one Material_Begin did, for its Material_End to undo. Kept per thread and as a stack, so
// that nested pairs and a material that changes between the two calls still leave the GL
// attribute stack as deep as they found it.
struct qvMaterialPass {
  bool bPushedAttrib = false;
  bool bTexture = false;
  boost::shared_ptr<QvTexShape> spShape;
};

std::vector<qvMaterialPass>& MaterialPasses() {
  thread_local std::vector<qvMaterialPass> s_vPasses;
  return s_vPasses;
}

void SetRgb(float* dst, const double* src) {
  for (int k = 0; k < 3; ++k) dst[k] = static_cast<float>(src[k]);
}

void SetRgb(float* dst, float f) { dst[0] = dst[1] = dst[2] = f; }

}  // namespace

// ---- Control points -----------------------------------------------------------------------------

void QvItem::Transform(QvMatrix4f* m) {
  if (!m) return;
  const int nx = Get_xpts(), ny = Get_ypts();
  for (int j = 1; j <= ny; ++j) {
    for (int i = 1; i <= nx; ++i) {
      QvVector4f v;
      Get_vVertex(&v, i, j, kControlDomain);
      QvVector4f w;
      m->MultVec(&v, &w);
      if (w.m_fW != 0.0) {
        w.m_fX /= w.m_fW;
        w.m_fY /= w.m_fW;
        w.m_fZ /= w.m_fW;
        w.m_fW = 1.0;
      }
      Set_vVertex(&w, i, j, kControlDomain);
    }
  }
}

void QvItem::Transform(QvVector4f* v, qvTransform eTransform) {
  if (!v) return;
  QvMatrix4f m(v, eTransform);
  Transform(&m);
}

// ---- Translation, rotation and scale ------------------------------------------------------------

QvMatrix4f QvItem::Get_mTransform(double tx, double ty, double tz, double ax, double ay, double az, double fx,
                                  double fy, double fz) {
  QvMatrix4f m;
  // "!= 0" is true for NaN: a broken value shows rather than vanishing.
  if (tx != 0.0 || ty != 0.0 || tz != 0.0) m *= QvMatrix4f(tx, ty, tz, QV_TRANSFORM_TRANSLATION);
  if (ax != 0.0 || ay != 0.0 || az != 0.0) m *= QvMatrix4f(ax, ay, az, QV_TRANSFORM_ROTATION);
  if (fx != 1.0 || fy != 1.0 || fz != 1.0) m *= QvMatrix4f(fx, fy, fz, QV_TRANSFORM_SCALE);
  return m;
}

// GL gets the very matrix that picking, bounds and the scene tree use: separate glRotated calls
// would have to repeat the composition order and could drift from it.
void QvItem::glTransform(double tx, double ty, double tz, double ax, double ay, double az, double fx, double fy,
                         double fz) {
  double gl[16];
  Get_mTransform(tx, ty, tz, ax, ay, az, fx, fy, fz).GetOpenGLMatrix(gl);
  glMultMatrixd(gl);
}

// ---- Context ------------------------------------------------------------------------------------

// The context is the software pipeline's T1 (the identity until a view sets it).
void QvItem::Update_mContext() {
  QvMatrix4f m;
  if (QvItemHost::Get_spItemHost()->Get_mPipelineT1(&m))
    m_mContext = m;
  else
    m_mContext.Reset();
}

bool QvItem::SaveCurrentContext(QvMatrix4f* pm) {
  if (pm)
    m_mContext = *pm;
  else
    m_mContext.Reset();
  return true;
}

// ---- Bounds -------------------------------------------------------------------------------------

bool QvItem::UpdateBBox() {
  QvBBox* pBox = Get_pbbox(QV_ITEMBBOX_SCREEN);
  if (!pBox) return true;
  pBox->Reset();
  const int nx = Get_xpts(), ny = Get_ypts();
  if (nx < 1 || ny < 1) return true;
  QvVector4f v;
  Get_vVertex(&v, 1, 1, kControlDomain);
  pBox->Set(v.m_fX, v.m_fX, v.m_fY, v.m_fY, v.m_fZ, v.m_fZ);
  for (int j = 1; j <= ny; ++j) {
    for (int i = 1; i <= nx; ++i) {
      Get_vVertex(&v, i, j, kControlDomain);
      pBox->AcceptContribution(0, v.m_fX);
      pBox->AcceptContribution(1, v.m_fY);
      pBox->AcceptContribution(2, v.m_fZ);
    }
  }
  return true;
}

void QvItem::ContributeToBBox(QvBBox* pBBox) {
  if (!pBBox || !Get_pbbox(QV_ITEMBBOX_SCREEN)) return;
  UpdateBBox();
  // UpdateBBox may be overridden; take the box again afterwards.
  if (const QvBBox* pBox = Get_pbbox(QV_ITEMBBOX_SCREEN)) pBox->ContributeToBBox(pBBox);
}

QvVector4f QvItem::Get_vBBoxCenterPt() {
  QvBBox box;
  ContributeToBBox(&box);
  return box.Get_vCenterPt();
}

float QvItem::Get_fBBoxAspectRatio(qvItemBBox eKind, qvAxisPlane ePlane) {
  const QvBBox* pBox = Get_pbbox(eKind);
  if (!pBox) return 1.0f;
  const double dx = pBox->m_fXMax - pBox->m_fXMin;
  const double dy = pBox->m_fYMax - pBox->m_fYMin;
  const double dz = pBox->m_fZMax - pBox->m_fZMin;
  double num, den;
  switch (ePlane) {
    case QV_AXISPLANE_XZ: num = dx, den = dz; break;
    case QV_AXISPLANE_XY: num = dx, den = dy; break;
    case QV_AXISPLANE_YZ: num = dy, den = dz; break;
    default: return 1.0f;
  }
  return den == 0.0 ? 1.0f : static_cast<float>(num / den);
}

// ---- Collisions on a timeline -------------------------------------------------------------------

bool QvItem::Get_bCheckForCollision(qvCollisionSpace eSpace, double x, qvCollisionBound& eBound, double& fLimit) {
  if (eSpace != QV_COLLISIONSPACE_BEATS && eSpace != QV_COLLISIONSPACE_T) return true;
  const bool bBeats = eSpace == QV_COLLISIONSPACE_BEATS;
  if (const boost::shared_ptr<QvItem> spPrev = Get_spSiblingItem(QV_SIBLING_PREVIOUS)) {
    const double fEnd = bBeats ? spPrev->Get_fBeat(QV_ITEMBEAT_TIME) + spPrev->Get_fBeat(QV_ITEMBEAT_DURATION)
                               : spPrev->Get_ftmax();
    if (x < fEnd) {
      eBound = QV_COLLISIONBOUND_LOWER;
      fLimit = fEnd;
      return false;
    }
  }
  if (const boost::shared_ptr<QvItem> spNext = Get_spSiblingItem(QV_SIBLING_NEXT)) {
    const double fStart = bBeats ? spNext->Get_fBeat(QV_ITEMBEAT_TIME) : spNext->Get_ftmin();
    if (x > fStart) {
      eBound = QV_COLLISIONBOUND_UPPER;
      fLimit = fStart;
      return false;
    }
  }
  return true;
}

// ---- Gradient colour ----------------------------------------------------------------------------

// Two stops at the same position make a hard edge; t on it takes the colour after the edge, as
// it does at any stop shared by two intervals.
bool QvItem::Get_cLerpGradientColor(boost::shared_ptr<QvItem> spSource, std::vector<QvColorRgba>* pvColors,
                                    std::vector<float>* pvPositions, double t, double* rgba) {
  if (!rgba) return false;
  std::vector<QvColorRgba> vColors;
  std::vector<float> vPositions;
  if (spSource) {
    const unsigned n = spSource->Get_nGradientColors();
    for (unsigned k = 0; k < n; ++k) {
      vColors.push_back(spSource->Get_cGradientColor(k));
      vPositions.push_back(spSource->Get_fGradientT(k));
    }
  } else if (pvColors && pvPositions) {
    const size_t n = std::min(pvColors->size(), pvPositions->size());
    vColors.assign(pvColors->begin(), pvColors->begin() + n);
    vPositions.assign(pvPositions->begin(), pvPositions->begin() + n);
  } else {
    return false;
  }
  return LerpGradientColor(vColors.data(), vPositions.data(), vColors.size(), t, rgba);
}

bool QvItem::LerpGradientColor(const QvColorRgba* pColors, const float* pPositions, std::size_t n, double t,
                               double* rgba) {
  if (!rgba || !pColors || !pPositions || n < 2) return false;
  auto write = [rgba](const QvColorRgba& c) {
    rgba[0] = c.m_fR;
    rgba[1] = c.m_fG;
    rgba[2] = c.m_fB;
    rgba[3] = c.m_fA;
  };
  if (t < 0.0) {
    write(pColors[0]);
    return true;
  }
  if (t > 1.0) {
    write(pColors[n - 1]);
    return true;
  }
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const double p0 = pPositions[k], p1 = pPositions[k + 1];
    if (!(p0 <= t && t <= p1)) continue;
    const double s = p1 > p0 ? (t - p0) / (p1 - p0) : 1.0;
    const QvColorRgba& c0 = pColors[k];
    const QvColorRgba& c1 = pColors[k + 1];
    rgba[0] = c0.m_fR + (c1.m_fR - c0.m_fR) * s;
    rgba[1] = c0.m_fG + (c1.m_fG - c0.m_fG) * s;
    rgba[2] = c0.m_fB + (c1.m_fB - c0.m_fB) * s;
    rgba[3] = c0.m_fA + (c1.m_fA - c0.m_fA) * s;
    return true;
  }
  return false;
}

// ---- Pending drag of a handle -------------------------------------------------------------------

bool QvItem::Get_fDragHandleInfluence(float& x0, float& y0, float& x1, float& y1) {
  const qvItemType eType = m_id.m_eType;
  const bool bHandleItem = eType == QV_ITEMTYPE_DRAGNEEDLE || eType == QV_ITEMTYPE_DRAGRANGE;
  if (!m_bSelected && !bHandleItem) return false;
  QvDragHandleState h;
  if (!QvItemHost::Get_spItemHost()->Get_bActiveDragHandle(&h) || !h.m_bDragging) return false;
  const qvItemType eOwner = h.m_spOwner ? h.m_spOwner->m_id.m_eType : QV_ITEMTYPE_NONE;
  if (bHandleItem) {
    if (h.m_spOwner.get() != this) return false;
  } else if (eOwner == QV_ITEMTYPE_DRAGNEEDLE || eOwner == QV_ITEMTYPE_DRAGRANGE) {
    return false;
  }

  const float fBefore[4] = {x0, y0, x1, y1};
  const float dx = h.m_fOffsetHorizontal, dy = h.m_fOffsetVertical;
  if (eType == QV_ITEMTYPE_CELL) {
    // A cell moves whole (kind 8) or by one edge: 0 left, 1 right, 2 top, 3 bottom.
    if (h.m_bMoveHorizontal) {
      if (h.m_eKind == 8 || h.m_eKind == 0) x0 += dx;
      if (h.m_eKind == 8 || h.m_eKind == 1) x1 += dx;
    }
    if (h.m_bMoveVertical) {
      if (h.m_eKind == 8 || h.m_eKind == 3) y0 += dy;
      if (h.m_eKind == 8 || h.m_eKind == 2) y1 += dy;
    }
  } else {
    if (h.m_bMoveHorizontal) x0 += dx, x1 += dx;
    if (h.m_bMoveVertical) y0 += dy, y1 += dy;
  }
  return x0 != fBefore[0] || y0 != fBefore[1] || x1 != fBefore[2] || y1 != fBefore[3];
}

// ---- Global lights ------------------------------------------------------------------------------

void QvItem::GetGlobalLightPos(float* xyz, unsigned zi) {
  if (!xyz || zi > 7) return;
  std::copy(m_fGlobalLightPos[zi], m_fGlobalLightPos[zi] + 3, xyz);
}

void QvItem::GetGlobalLightPos(QvVector4f* pv, unsigned zi) {
  if (!pv || zi > 7) return;
  pv->Set(m_fGlobalLightPos[zi][0], m_fGlobalLightPos[zi][1], m_fGlobalLightPos[zi][2], 1.0);
}

void QvItem::SetGlobalLightPos(float* xyz, unsigned zi) {
  if (!xyz || zi > 7) return;
  std::copy(xyz, xyz + 3, m_fGlobalLightPos[zi]);
}

// ---- Drawing state ------------------------------------------------------------------------------

bool QvItem::Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  return true;
}

void QvItem::ApplyWireframeColor_GL(bool bFlagged, bool bSelected, double* rgb) {
  double c[3];
  if (m_ePipeMode == 1) {
    c[0] = m_id.m_fPickR;
    c[1] = m_id.m_fPickG;
    c[2] = m_id.m_fPickB;
  } else {
    qvColorIndex eIndex = QV_COLORINDEX_BLACK;
    if (bFlagged)
      eIndex = m_systemInfo.m_eMarkedColor;
    else if (bSelected)
      eIndex = m_systemInfo.m_eSelectedColor;
    else if (m_systemInfo.m_bItemColors)
      eIndex = Get_eColorIndex();
    QvColorRgba::Index_To_NormalizedRgb(eIndex, c);
  }
  if (rgb)
    std::copy(c, c + 3, rgb);
  else
    glColor3f(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
}

// The palette index is accepted for the callers' sake; no material value depends on it yet.
void QvItem::ApplyMaterialColor_GL(boost::shared_ptr<QvTexShape> spShape, qvColorIndex) {
  float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  float emission[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const GLenum eFaces = GL_FRONT_AND_BACK;

  if (m_ePipeMode == 1) {
    const double pick[3] = {m_id.m_fPickR, m_id.m_fPickG, m_id.m_fPickB};
    SetRgb(diffuse, pick);
    SetRgb(specular, pick);
    SetRgb(ambient, pick);
    SetRgb(emission, pick);
    glMaterialfv(eFaces, GL_DIFFUSE, diffuse);
    glMaterialfv(eFaces, GL_AMBIENT, ambient);
    return;
  }
  QvMaterialState m;
  if (!QvItemHost::Get_spItemHost()->Get_bTexShapeMaterial(spShape, &m)) {
    SetRgb(diffuse, 0.8f);
    glMaterialfv(eFaces, GL_DIFFUSE, diffuse);
    glMaterialfv(eFaces, GL_AMBIENT, ambient);
    return;
  }
  if (m.m_bMetallic)
    SetRgb(specular, static_cast<float>(std::min(1.0, std::max(0.0, 1.5 * m.m_cDiffuse[0]))));
  else
    SetRgb(specular, m.m_cSpecular);
  SetRgb(ambient, m.m_cAmbient);
  if (m.m_bDiffuseSlotUsed || !m_systemInfo.m_bItemColors)
    SetRgb(diffuse, 1.0f);
  else
    SetRgb(diffuse, m.m_cDiffuse);
  diffuse[3] = m.m_bTransparent ? 0.5f : 1.0f;
  for (int k = 0; k < 3; ++k) emission[k] = static_cast<float>(m.m_cDiffuse[k] * m.m_fEmission);

  switch (m.m_eShadeModel) {
    case QV_SHADEMODEL_PHONG:
      glMaterialfv(eFaces, GL_AMBIENT, ambient);
      glMaterialfv(eFaces, GL_DIFFUSE, diffuse);
      glMaterialfv(eFaces, GL_SPECULAR, specular);
      // GL refuses a shininess outside 0..128.
      glMaterialf(eFaces, GL_SHININESS, static_cast<float>(std::min(128.0, std::max(0.0, m.m_fShininess))));
      break;
    case QV_SHADEMODEL_GOURAUD:
      glMaterialfv(eFaces, GL_DIFFUSE, diffuse);
      glMaterialfv(eFaces, GL_AMBIENT, ambient);
      break;
    case QV_SHADEMODEL_CONSTANT:
      glMaterialfv(eFaces, GL_EMISSION, emission);
      break;
    default:
      break;
  }
}

void QvItem::Material_Begin() {
  qvMaterialPass pass;
  if (m_ePipeMode == 1) {
    glDisable(GL_TEXTURE_2D);
    ApplyWireframeColor_GL(false, false, nullptr);
    MaterialPasses().push_back(pass);
    return;
  }
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvTexShape> spShape = Get_spParentGeometryTexShape();
  QvMaterialState m;
  const bool bMaterial = spHost->Get_bTexShapeMaterial(spShape, &m);
  if (bMaterial && m.m_bTransparent) {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    pass.bPushedAttrib = true;
  }
  ApplyMaterialColor_GL(spShape, Get_eColorIndex());
  if (bMaterial && m.m_bTexture) {
    spHost->BeginMaterialTexture(spShape, m.m_eTexFunction, QvGeoUtils::Get_nTexRepeat(m.m_eTexRepeat));
    pass.bTexture = true;
    pass.spShape = spShape;
  }
  MaterialPasses().push_back(pass);
}

void QvItem::Material_End() {
  std::vector<qvMaterialPass>& vPasses = MaterialPasses();
  if (vPasses.empty()) return;
  const qvMaterialPass pass = vPasses.back();
  vPasses.pop_back();
  if (pass.bPushedAttrib) {
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glPopAttrib();
  }
  if (pass.bTexture) QvItemHost::Get_spItemHost()->EndMaterialTexture(pass.spShape);
}
