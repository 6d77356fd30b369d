// The texture shape's projections: a point of the scene, moved into the shape's space, onto the
// texture image as plane, unfolded cube, cylinder, sphere or instrument-part box; and the shape's
// fit to a box. Arc cosines are given arguments held to -1..1, so that a value just outside by
// rounding never turns into a NaN texture coordinate.
#include "geometry/GGEO_TEXSHAPE.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"

#include <algorithm>
#include <cmath>

namespace {

// A NaN comes out as 0, because std::max(0.0, f) keeps its first argument when the comparison is
// false. Swapping the arguments would let the NaN through.
double Clamp01(double f) { return std::min(1.0, std::max(0.0, f)); }
// A NaN is turned into -1 here and so yields pi.
double Acos(double f) { return std::acos(std::min(1.0, std::max(-1.0, f))); }

}  // namespace

// Builds the frame anew for one point. For many points, calling Get_TexFrame once and using the
// other overload avoids repeating the box lookup and matrix inversion.
void QvTexShape::GetTexCoord(const QvVector4f* p, const QvVector4f* n, float* pu, float* pw, int* peRegion) {
  if (!p || !pu || !pw) return;
  GetTexCoord(Get_TexFrame(), p, n, pu, pw, peRegion);
}

// Gathers what is the same for every point. The frame holds a shared pointer to the scene beside
// the raw box pointer, but its centre and rotation are copies: after a change to the box or the
// rotation a new frame is needed.
QvTexShape::qvTexFrame QvTexShape::Get_TexFrame() {
  qvTexFrame frame;
  frame.spScene = Get_spParentGeometry<QvGeometry>();
  if (!frame.spScene) return frame;
  frame.pBox = frame.spScene->Get_pbbox(QV_ITEMBBOX_OVERALL);
  if (!frame.pBox) return frame;
  frame.vCentre = frame.pBox->Get_vCenterPt();
  const QvVector4f& vRot = Values().vRot;
  // The exact comparison with zero lets an unrotated shape skip the matrix work for each point.
  frame.bRotated = vRot.m_fX != 0.0 || vRot.m_fY != 0.0 || vRot.m_fZ != 0.0;
  if (frame.bRotated) frame.mInverseRotation = QvMatrix4f(vRot.m_fX, vRot.m_fY, vRot.m_fZ, QV_TRANSFORM_ROTATION).GetInverse();
  return frame;
}

void QvTexShape::GetTexCoord(const qvTexFrame& frame, const QvVector4f* p, const QvVector4f* n, float* pu, float* pw,
                             int* peRegion) {
  // Without a box, or with a null point or output, the outputs keep the caller's values.
  if (!p || !pu || !pw || !frame.pBox) return;
  const QvVector4f& c = frame.vCentre;
  QvVector4f q(p->m_fX, p->m_fY, p->m_fZ, 1.0);
  if (frame.bRotated) {
    q = frame.mInverseRotation.MultVec(&q);
    // Brings the point back to a fourth component of 1; the test avoids dividing by zero.
    if (q.m_fW != 0.0) q = QvVector4f(q.m_fX / q.m_fW, q.m_fY / q.m_fW, q.m_fZ / q.m_fW, 1.0);
  }
  q = QvVector4f(q.m_fX - c.m_fX, q.m_fY - c.m_fY, q.m_fZ - c.m_fZ, 1.0);
  // Starting from the caller's values means that a kind with no projection in the switch hands
  // them back unchanged.
  double u = *pu, w = *pw;
  int eFace = 0;
  switch (m_eShape) {
    case QV_TEXSHAPE_PLANE: InverseMap_PLANE(q.m_fX, q.m_fY, q.m_fZ, &u, &w); break;
    case QV_TEXSHAPE_CUBE: InverseMap_BOX(q.m_fX, q.m_fY, q.m_fZ, &u, &w, &eFace); break;
    case QV_TEXSHAPE_CYLINDER: InverseMap_CYLINDER(q.m_fX, q.m_fY, q.m_fZ, &u, &w); break;
    case QV_TEXSHAPE_SPHERE: InverseMap_SPHERE(q.m_fX, q.m_fY, q.m_fZ, &u, &w); break;
    case QV_TEXSHAPE_AXIS_BBOX:
      // This kind gets the original point, neither rotated nor centred, because it compares it
      // with the box's own bounds. It is also the one kind that writes peRegion; on failure both
      // coordinates become 0.
      if (!InverseMap_AXIS_BBOX(p->m_fX, p->m_fY, p->m_fZ, n, *frame.pBox, frame.spScene->m_eStringedPart, &u, &w, peRegion))
        u = w = 0.0;
      break;
    default: break;
  }
  *pu = static_cast<float>(u);
  *pw = static_cast<float>(w);
}

void QvTexShape::InverseMap_PLANE(double x, double y, double z, double* pu, double* pw) const {
  const double W = Get_c(), H = Get_d();
  double tu = 0.0, tw = 0.0;
  const double a[3] = {x, y, z};
  // Plane 0 takes u from x and w from z, plane 1 x and y, plane 2 y and z.
  const int iU = m_eAxisPlane == 2 ? 1 : 0;
  const int iW = m_eAxisPlane == 1 ? 1 : 2;
  if (m_eAxisPlane >= 0 && m_eAxisPlane <= 2) {
    // The picture is centred on the origin: with W = 10, x = -5 gives 0, x = 0 gives 0.5 and x = 5
    // gives 1. Points beyond are clamped to the edge, and a zero size gives 0.
    tu = W != 0.0 ? (a[iU] + W / 2) / W : 0.0;
    tw = H != 0.0 ? (a[iW] + H / 2) / H : 0.0;
  }
  if (m_bFlipW) tw = 1.0 - tw;
  *pu = Clamp01(tu);
  *pw = Clamp01(tw);
}

void QvTexShape::InverseMap_CYLINDER(double x, double y, double z, double* pu, double* pw) const {
  const double R = Values().fR;
  *pw = R != 0.0 ? 1.0 - (y + R) / (2 * R) : 0.0;
  // On the axis there is no angle: the seam's u.
  const double fLen = std::sqrt(x * x + z * z);
  // The arc cosine covers half a turn, 0 to 0.5, measured from -Z; the sign of x picks the half.
  // So -X gives 0.25, +Z 0.5 and +X 0.75, with the seam at -Z.
  double u = fLen > 0.0 ? Acos(-z / fLen) / 6.283185 : 0.0;
  if (x > 0) u = 1.0 - u;
  *pu = Clamp01(u);
}

void QvTexShape::InverseMap_SPHERE(double x, double y, double z, double* pu, double* pw) {
  const double fLen = std::sqrt(x * x + y * y + z * z);
  // The centre point cannot be normalised and stays at zero; it then comes out as u = 0.75, w =
  // 0.5.
  if (fLen != 0.0) x /= fLen, y /= fLen, z /= fLen;
  const double phi = Acos(-y);
  const double w = 1.0 - phi / 3.141592653589793;
  double u = 0.0;
  const double s = std::sin(phi);
  // At the poles, w = 0 for +Y and w = 1 for -Y, the sine is zero or nearly so and no angle
  // exists, so u stays 0.
  if (w != 0.0 && w != 1.0 && s != 0.0) {
    const double theta = Acos(-z / s) / 6.283185307179586;
    u = x < 0 ? theta : 1.0 - theta;
  }
  *pu = Clamp01(u);
  *pw = Clamp01(w);
}

void QvTexShape::InverseMap_BOX(double x, double y, double z, double* pu, double* pw, int* peFace) const {
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  // NaN comparisons are false: such a point falls through to a Z face, never to none.
  int eAxis = 2;
  // The largest absolute coordinate picks the axis. On ties X wins over Y and Z, and Y wins over
  // Z, so a point on an edge gets one definite face.
  if (ax >= ay && ax >= az) eAxis = 0;
  else if (ay > ax && ay >= az) eAxis = 1;
  const double d = eAxis == 0 ? ax : eAxis == 1 ? ay : az;
  double u = 0.5, w = 0.5;
  int eFace = eAxis;
  if (d > 0.0) {
    const double rx = x / d, ry = y / d, rz = z / d;
    // Dividing by d put the point on a cube of -1..1. The unfolded picture has -X, +Z, +X and -Z
    // side by side, a quarter wide each, in the middle third, with +Y above +Z and -Y below it in
    // w. For (2, 1, 0), d = 2, so u = 0.5 + 0.125 = 0.625 and w = 0.666 - 0.24975 = 0.41625.
    if (eAxis == 0 && x >= 0) u = 0.5 + 0.25 * (1 - rz) / 2, w = 0.666 - 0.333 * (1 + ry) / 2;
    else if (eAxis == 0) u = 0.25 * (1 + rz) / 2, w = 0.666 - 0.333 * (1 + ry) / 2, eFace = 3;
    else if (eAxis == 1 && y >= 0) u = 0.25 + 0.25 * (1 + rx) / 2, w = 0.333 * (1 + rz) / 2;
    else if (eAxis == 1) u = 0.25 + 0.25 * (1 + rx) / 2, w = 1 - 0.334 * (1 + rz) / 2, eFace = 4;
    else if (z >= 0) u = 0.25 + 0.25 * (1 + rx) / 2, w = 0.666 - 0.333 * (1 + ry) / 2;
    else u = 0.75 + 0.25 * (1 - rx) / 2, w = 0.666 - 0.333 * (1 + ry) / 2, eFace = 5;
  }
  *pu = Clamp01(u);
  *pw = Clamp01(w);
  if (peFace) *peFace = eFace;
}

bool QvTexShape::InverseMap_AXIS_BBOX(double x, double y, double z, const QvVector4f* n, const QvBBox& box, int ePart,
                                      double* pu, double* pw, int* peRegion) const {
  // Any other part is refused before an output is written, including peRegion.
  if (ePart < QV_STRINGEDPART_BODY || ePart > QV_STRINGEDPART_NECK) return false;
  double b[6];
  box.GetValues(b);
  const double h = b[3] - b[2];
  const float f02 = 0.02f, f2 = 0.2f;
  int eRegion = 2;
  if (ePart == QV_STRINGEDPART_BODY && m_bBandFit) {
    // Region 0 is the top in y, 1 the bottom and 2 the sides. Here the fitted bands, given as
    // fractions of the height, decide alone; the normal is not consulted.
    eRegion = y >= b[3] - m_fBandTop * h ? 0 : y <= b[2] + m_fBandBottom * h ? 1 : 2;
  } else {
    const double dx = f2 * (b[1] - b[0]), dz = f2 * (b[5] - b[4]);
    // Inside means clear of the outer fifth in x and z: for x from 0 to 10, between 2 and 8. The y
    // test is strict, so a point exactly on the top or bottom face needs its normal to count as a
    // cap.
    const bool bInside = x > b[0] + dx && x < b[1] - dx && y > b[2] && y < b[3] && z > b[4] + dz && z < b[5] - dz;
    if (y >= b[3] - f02 * h && ((n && n->m_fY == 1.0) || bInside)) eRegion = 0;
    else if (y <= b[2] + f02 * h && ((n && n->m_fY == -1.0) || bInside)) eRegion = 1;
  }
  double s = 0.0, t = 0.0;
  if (eRegion != 2) {
    // The caps are projected flat along y, with z giving s and x giving t; a box without extent
    // gives 0.
    s = b[5] != b[4] ? (z - b[4]) / (b[5] - b[4]) : 0.0;
    t = b[1] != b[0] ? (x - b[0]) / (b[1] - b[0]) : 0.0;
  } else {
    const double cx = (b[0] + b[1]) / 2, cz = (b[4] + b[5]) / 2;
    const double vx = x - cx, vz = z - cz, fLen = std::sqrt(vx * vx + vz * vz);
    s = fLen > 0.0 ? Acos(-vx / fLen) * 57.29577951308232 / 360.0 : 0.0;
    t = h != 0.0 ? (y - b[2]) / h : 0.0;
  }
  // Each row is least u, least w, greatest u, greatest w of a region's rectangle in the shared
  // picture. For region 0, s = 0.5 gives u = 0.01 + 0.48 * 0.5 = 0.25. The gaps between rectangles
  // keep the regions apart.
  static const float s_uv_minmax[3][4] = {{0.01f, 0.26f, 0.49f, 0.99f}, {0.51f, 0.26f, 0.99f, 0.99f},
                                          {0.01f, 0.01f, 0.99f, 0.24f}};
  const float* r = s_uv_minmax[eRegion];
  *pu = Clamp01(r[0] + (r[2] - r[0]) * s);
  *pw = Clamp01(r[1] + (r[3] - r[1]) * t);
  if (peRegion) *peRegion = eRegion;
  return true;
}

void QvTexShape::FitToBBox(double x0, double x1, double y0, double y1, double z0, double z1) {
  qvValues& values = EditValues();
  values.afBBox = {{x0, x1, y0, y1, z0, z1}};
  const double dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
  const double g = std::max(dx, std::max(dy, dz));
  // Uniform fitting takes the largest extent plus a tenth for all sizes: extents 10, 4 and 2 give
  // G = 11 and a radius of 5.5. Earlier sizes and image scales are overwritten; rotation and
  // m_fScale are not.
  const double G = g + g / 10;
  values.afParams = {G, G, G, G};
  values.fR = G / 2;
  values.fSx = values.fSy = 1.0;
  values.fXa0 = values.fYa0 = 0.0;
  values.vTrans = QvVector4f(x0 + dx / 2, y0 + dy / 2, z0 + dz / 2);
  if (m_eTexFitting != QV_TEXFITTING_TIGHT) return;
  // Tight: the margin of the largest extent, then the kind's own extents.
  const double m = m_fFitMargin;
  std::array<double, 4>& afParams = values.afParams;
  afParams = {m * g, m * g, m * g, m * g};
  if (m_eShape == QV_TEXSHAPE_PLANE) {
    afParams[2] = m * dx + dx;
    afParams[3] = m * dy + dy;
  } else if (m_eShape == QV_TEXSHAPE_CUBE) {
    // Each side grows by the margin of its own extent: with m = 0.1, extents 10, 4 and 2 become
    // 11, 4.4 and 2.2.
    afParams[0] = m * dx + dx;
    afParams[1] = m * dy + dy;
    afParams[2] = m * dz + dz;
  } else if (m_eShape == QV_TEXSHAPE_CYLINDER || m_eShape == QV_TEXSHAPE_SPHERE) {
    values.fR = m * g / 2;
  }
}

void QvTexShape::RefitToParentBBox(bool bUpdateTexCoords) {
  const boost::shared_ptr<QvGeometry> spScene = Get_spParentGeometry();
  if (!spScene) return;
  // The lock gives null when no shared pointer owns the shape, as during construction; the texture
  // update is then skipped.
  const boost::shared_ptr<QvTexShape> spSelf = boost::dynamic_pointer_cast<QvTexShape>(weak_from_this().lock());
  // The fit comes first, because the projections read the sizes it sets.
  spScene->FitTexShapeToBBox(spSelf);
  if (bUpdateTexCoords && spSelf) spScene->Update_TexCoords(spSelf);
}
