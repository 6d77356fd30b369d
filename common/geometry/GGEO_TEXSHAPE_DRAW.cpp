// The texture shape's gizmo: the wire shape of its kind, an accent on the edge where the texture's
// u starts, and arrows pointing the way the picture's top goes, all under the shape's own
// translation, rotation and scale.
#include "geometry/GGEO_TEXSHAPE.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_HOST.h"
#include "maths/MVECTOR.h"

#include <GL/gl.h>

#include <array>
#include <vector>

namespace {

struct qvRgb {
  float r, g, b;
};

qvRgb Palette(qvColorIndex e) {
  return {static_cast<float>(QvColorRgba::fR(e)), static_cast<float>(QvColorRgba::fG(e)),
          static_cast<float>(QvColorRgba::fB(e))};
}

void Accent(const qvRgb& k, float x0, float y0, float z0, float x1, float y1, float z1) {
  QvGeoGL::Line_GL_3D(k.r, k.g, k.b, 1.0f, x0, y0, z0, x1, y1, z1, 3.0f);
}

// The half meridian on the +X side, from the top pole down, as separate segments: the eleven
// points of a ring of 20 give ten segments.
void SphereAccent(const qvRgb& k, double fRadius) {
  constexpr int kRing = 20;
  std::array<double, kRing> afCos{}, afSin{};
  QvVector4f::DefCirclePts_real(afCos.data(), afSin.data(), kRing);
  std::vector<float> v;
  for (int i = 0; i < 10; ++i)
    for (const int j : {i, i + 1})
      v.insert(v.end(), {static_cast<float>(fRadius * afSin[j]), static_cast<float>(fRadius * afCos[j]), 0.0f});
  QvGeoGL::Lines_GL(k.r, k.g, k.b, 1.0f, QV_LINE_SEGMENTS, QV_DIMENSION_3D, static_cast<int>(v.size() / 3), v.data(),
                    nullptr, 3.0f);
}

// The box an axis-box shape's picture covers: its scene's overall box, or for a guitar's headstock
// and neck, which share one picture, their combined box.
void DrawCoveredBox(const boost::shared_ptr<QvGeometry>& spScene, qvGeoDrawMode eMode, bool bSelected) {
  if (!spScene) return;
  const QvBBox* pBox = spScene->Get_pbbox(QV_ITEMBBOX_OVERALL);
  const boost::shared_ptr<QvGeometry> spInstrument =
      QvItemHost::Get_spItemHost()->Get_spTarget_Top_Geometry_Instrument();
  if (spInstrument && QvInstrumentKind::Of(spInstrument->Get_eInstrument()).bHeadstockNeckOnePicture &&
      (spScene->m_eStringedPart == QV_STRINGEDPART_HEADSTOCK || spScene->m_eStringedPart == QV_STRINGEDPART_NECK) &&
      spInstrument->m_spInstrTexBBox[2])
    pBox = spInstrument->m_spInstrTexBBox[2].get();
  if (pBox) pBox->Draw_GL(eMode, false, bSelected, QV_COLORINDEX_BLACK, false, false);
}

}  // namespace

bool QvTexShape::Draw_GL(qvGeoDrawMode eMode, bool /*bFlag*/, QvPARENT_DRAW_STRUCT* /*pParent*/, int /*iFlag*/) {
  return Draw_GL(eMode);
}

bool QvTexShape::Draw_GL(qvGeoDrawMode eMode) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  const qvValues& values = Values();
  const QvVector4f& vTrans = values.vTrans;
  const QvVector4f& vRot = values.vRot;
  glTransform(vTrans.m_fX, vTrans.m_fY, vTrans.m_fZ, vRot.m_fX, vRot.m_fY, vRot.m_fZ, m_fScale, m_fScale, m_fScale);

  const bool bPicking = m_ePipeMode == 1;
  const qvRgb kMain = Palette(bPicking || !m_bSelected ? QV_COLORINDEX_BLACK : QV_COLORINDEX_WHITE);
  const qvRgb kAccent = Palette(bPicking ? QV_COLORINDEX_BLACK : QV_COLORINDEX_CYAN);
  const double a = values.afParams[0], b = values.afParams[1], c = values.afParams[2], d = values.afParams[3],
               r = values.fR;
  const float fa = static_cast<float>(a / 2), fb = static_cast<float>(b / 2), fc = static_cast<float>(c / 2),
              fd = static_cast<float>(d / 2), fr = static_cast<float>(r);
  bool bAccentArrows = true;
  switch (m_eShape) {
    case QV_TEXSHAPE_PLANE:
      QvGeoGL::Line_Plane_GL(kMain.r, kMain.g, kMain.b, 1.0f, c, d, m_eAxisPlane);
      if (m_eAxisPlane == QV_AXISPLANE_XZ) Accent(kAccent, -fc, 0, fd, -fc, 0, -fd);
      else if (m_eAxisPlane == QV_AXISPLANE_XY) Accent(kAccent, -fc, fd, 0, -fc, -fd, 0);
      else if (m_eAxisPlane == QV_AXISPLANE_YZ) Accent(kAccent, 0, -fc, fd, 0, -fc, -fd);
      else Accent(kAccent, 0, 0, 0, 0, 0, 0);
      break;
    case QV_TEXSHAPE_CUBE:
      QvGeoGL::Line_Box_GL(kMain.r, kMain.g, kMain.b, 1.0f, a, b, c);
      Accent(kAccent, -fa, fb, -fc, -fa, -fb, -fc);
      break;
    case QV_TEXSHAPE_CYLINDER:
      QvGeoGL::Line_Cylinder_GL(kMain.r, kMain.g, kMain.b, 1.0f, r, 2.0 * r, false, 20);
      Accent(kAccent, fr, fr, 0, fr, -fr, 0);
      break;
    case QV_TEXSHAPE_SPHERE:
      QvGeoGL::Line_Sphere_GL(kMain.r, kMain.g, kMain.b, 1.0f, r, 20);
      SphereAccent(kAccent, r);
      break;
    case QV_TEXSHAPE_AXIS_BBOX:
      bAccentArrows = false;
      if (!bPicking) DrawCoveredBox(Get_spParentGeometry(), eMode, m_bSelected);
      break;
    default: bAccentArrows = false; break;
  }
  const qvRgb& kArrow = bAccentArrows ? kAccent : kMain;
  DrawArrow(kArrow.r, kArrow.g, kArrow.b, false);
  if (m_eShape != QV_TEXSHAPE_PLANE) DrawArrow(kArrow.r, kArrow.g, kArrow.b, true);

  glPopMatrix();
  glPopAttrib();
  return true;
}

// An arrow head pointing to +Y with its tip at half the height d: in the X-Y plane, or in the
// Y-Z plane for the second arrow. A Plane's arrow follows the picture: mirrored with w, then laid
// into the shape's axis plane.
void QvTexShape::DrawArrow(float r, float g, float b, bool bYZ) const {
  const std::array<double, 4>& afParams = Values().afParams;
  const float e = static_cast<float>(afParams[2]) / 7.0f;
  const float h = static_cast<float>(afParams[3]) / 2.0f;
  const float f = h - static_cast<float>(afParams[3]) / 7.0f;
  float v[6][3] = {{-e, f, 0}, {e, f, 0}, {0, h, 0}, {-e, f, 0}, {0, h, 0}, {e, f, 0}};
  for (float(&p)[3] : v) {
    if (bYZ) {
      p[2] = p[0];
      p[0] = 0.0f;
      continue;
    }
    if (m_eShape != QV_TEXSHAPE_PLANE) continue;
    if (m_bFlipW) p[1] = -p[1];
    const float x = p[0], y = p[1];
    if (m_eAxisPlane == QV_AXISPLANE_XZ) {
      p[0] = x;
      p[1] = 0.0f;
      p[2] = y;
    } else if (m_eAxisPlane == QV_AXISPLANE_YZ) {
      p[0] = 0.0f;
      p[1] = x;
      p[2] = y;
    }
  }
  QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_SEGMENTS, QV_DIMENSION_3D, 6, &v[0][0], nullptr, 1.0f);
}
