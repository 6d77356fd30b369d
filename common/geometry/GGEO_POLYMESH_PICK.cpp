// The polygon mesh's faces as records: ray tests face by face, and the drawing of a face record and
// of the face the last ray hit.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_RAY.h"
#include <GL/gl.h>

#include <cmath>

// Turns the mesh's indexed faces into self-contained polygon records, then ray-tests or draws them
// one at a time. Intersect_nFaces first rejects the whole mesh by its bounding box, then fills one
// reused record per face through GetPolygon and lets the record test itself. A hit that beats the
// one held in the QvIsectPt is written there, and its zero-based face index goes into the static
// m_zisel_face, which DrawSelectedFace_GL reads later. GetPolygon counts faces from 1, so callers
// convert between the two numberings.
int QvPolyMesh::m_zisel_face = 0;
int QvPolyMesh::m_zisel_vertex = 0;

namespace {

struct Vec3 {
  double a[3];
  double operator[](int k) const { return a[k]; }
};

Vec3 Corner(const float* pf, int k) { return {{pf[k * 3], pf[k * 3 + 1], pf[k * 3 + 2]}}; }

}  // namespace

// Face i counts from 1. With quads, face 3 starts at index entry 8 and uses entries 8 to 11. Every
// index is checked before anything is written, so a failed call leaves the caller's record
// untouched.
bool QvPolyMesh::GetPolygon(QvPolygon* pPolygon, unsigned long i) const {
  if (!pPolygon || i < 1 || i > m_nfaces || m_vulFaces.empty()) return false;
  const int n = Get_nCorners();
  const std::size_t zFirst = static_cast<std::size_t>(i - 1) * n;
  if (zFirst + n > m_vulFaces.size()) return false;
  for (int k = 0; k < n; ++k)
    if (m_vulFaces[zFirst + k] >= m_npts) return false;
  pPolygon->m_ePolygon = m_ePolygon;
  for (int k = 0; k < n; ++k) {
    const std::size_t v = m_vulFaces[zFirst + k];
    // Normals are stored either one per vertex or one per face; in the second case all corners of
    // the record get the same one.
    const std::size_t zNormal = m_eNormal == QV_NORMAL_VERTEX ? v : static_cast<std::size_t>(i - 1);
    for (int c = 0; c < 3; ++c) {
      pPolygon->m_fVertices[k * 3 + c] = m_vfVertices[v * 3 + c];
      // A missing normal becomes zero, which the ray test takes as the sign to use the face's own
      // plane normal.
      pPolygon->m_fNormals[k * 3 + c] = (zNormal + 1) * 3 <= m_vfNormals.size() ? m_vfNormals[zNormal * 3 + c] : 0.0f;
    }
  }
  return true;
}

bool QvPolygon::Intersect(QvRay* pRay, QvIsectPt* pIsect, unsigned long ziFace, const boost::shared_ptr<QvItem>& spOwner) {
  if (!pRay || !pIsect) return false;
  const int n = Get_nCorners();
  // Newell's normal: the plane of the corner positions, sound for any planar convex face, where a
  // corner's own (smoothed) normal would tilt the plane off the face.
  double N[3] = {0.0, 0.0, 0.0};
  for (int k = 0; k < n; ++k) {
    const Vec3 p = Corner(m_fVertices, k), q = Corner(m_fVertices, (k + 1) % n);
    N[0] += (p[1] - q[1]) * (p[2] + q[2]);
    N[1] += (p[2] - q[2]) * (p[0] + q[0]);
    N[2] += (p[0] - q[0]) * (p[1] + q[1]);
  }
  const double fLen = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
  // A face collapsed to a line or a point has no plane, and dividing by the zero length would
  // spoil everything after it.
  if (fLen == 0.0) return false;
  for (double& f : N) f /= fLen;
  const Vec3 V0 = Corner(m_fVertices, 0);
  const double O[3] = {pRay->m_vOrigin.m_fX, pRay->m_vOrigin.m_fY, pRay->m_vOrigin.m_fZ};
  const double D[3] = {pRay->m_vDir.m_fX, pRay->m_vDir.m_fY, pRay->m_vDir.m_fZ};
  const double fDen = N[0] * D[0] + N[1] * D[1] + N[2] * D[2];
  // The ray runs parallel to the plane, so there is no single crossing point.
  if (fDen == 0.0) return false;
  // t counts in lengths of the ray's direction vector, so it is a distance only when that vector
  // has length one.
  const double t = (N[0] * (V0[0] - O[0]) + N[1] * (V0[1] - O[1]) + N[2] * (V0[2] - O[2])) / fDen;
  // A nearest-hit search looks forward only: a face behind the eye is not what the eye picks.
  if (pIsect->m_fTargetT == 0.0 && t < 0.0) return false;
  const double P[3] = {O[0] + t * D[0], O[1] + t * D[1], O[2] + t * D[2]};
  // Project on the plane of the two axes other than the normal's largest; ties go to x, then y.
  int zMax = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(N[k]) > std::fabs(N[zMax])) zMax = k;
  const int a = (zMax + 1) % 3, b = (zMax + 2) % 3;
  const double s0 = P[a] - V0[a], t0 = P[b] - V0[b];
  // The face is tested as a fan of triangles around corner 0, solving P - V0 = alpha * (corner k-1
  // - V0) + beta * (corner k - V0). For a unit square and P = (0.25, 0.75), k = 2 gives beta 0.75
  // and alpha -0.5, a miss; k = 3 gives beta 0.5 and alpha 0.25, a hit.
  for (int k = 2; k < n; ++k) {
    const float* pf = m_fVertices;
    const double s1 = static_cast<float>(pf[(k - 1) * 3 + a] - pf[a]), t1 = static_cast<float>(pf[(k - 1) * 3 + b] - pf[b]);
    const double s2 = static_cast<float>(pf[k * 3 + a] - pf[a]), t2 = static_cast<float>(pf[k * 3 + b] - pf[b]);
    double alpha = 0.0, beta = 0.0;
    if (s1 != 0.0) {
      beta = (t0 * s1 - t1 * s0) / (t2 * s1 - s2 * t1);
      // Written as a negated range test so that a NaN from a zero divisor is rejected too.
      if (!(beta >= 0.0 && beta <= 1.0)) continue;
      alpha = (s0 - s2 * beta) / s1;
    } else {
      // With s1 zero the first axis depends on beta alone; the other branch would divide by s1.
      beta = s0 / s2;
      if (!(beta >= 0.0 && beta <= 1.0)) continue;
      alpha = (t0 - t2 * beta) / t1;
    }
    if (!(alpha >= 0.0 && alpha + beta <= 1.0)) continue;
    // Only a nearer crossing replaces the stored hit, but the function returns true for any
    // crossing. The caller's count is therefore of faces the ray pierces, not of hits recorded.
    if (pIsect->m_fT > t) {
      double vN[3];
      for (int c = 0; c < 3; ++c)
        vN[c] = m_fNormals[c] * (1.0 - alpha - beta) + m_fNormals[(k - 1) * 3 + c] * alpha + m_fNormals[k * 3 + c] * beta;
      // Corners without normals: the face's own.
      if (vN[0] == 0.0 && vN[1] == 0.0 && vN[2] == 0.0)
        for (int c = 0; c < 3; ++c) vN[c] = N[c];
      if (spOwner && spOwner->Get_eItemType() == QV_ITEMTYPE_POLYMESH) {
        pIsect->Set_POLYMESH(t, P[0], P[1], P[2], vN[0], vN[1], vN[2], static_cast<unsigned>(ziFace),
                             static_cast<QvPolyMesh*>(spOwner.get()));
        QvPolyMesh::m_zisel_face = static_cast<int>(ziFace);
      }
    }
    return true;
  }
  return false;
}

int QvPolyMesh::Intersect_nFaces(QvRay* pRay, QvIsectPt* pIsect) {
  if (!pRay || !pIsect) return 0;
  UpdateBBox();
  const QvBBox& box = *Get_pbbox(QV_ITEMBBOX_OVERALL);
  if (box.m_bEmpty) return 0;
  const double T = pIsect->m_fTargetT;
  if (T == 0.0) {
    double t = 0.0;
    // In a nearest-hit search, a box entered no nearer than the best hit so far cannot improve on
    // it.
    if (!box.Intersect(pRay, &t) || !(pIsect->m_fT > t)) return 0;
  } else {
    double tn = 0.0, tf = 0.0;
    if (!box.Intersect(pRay, &tn, &tf)) return 0;
    // With a target, the box matters if either end lies closer to T than the present hit, or if it
    // straddles T. For T = 10 and a hit at 12, a box from 11 to 15 is tested and one from 13 to 15
    // is skipped.
    const double fBest = std::fabs(pIsect->m_fT - T);
    if (!(fBest > std::fabs(tn - T) || fBest > std::fabs(tf - T) || (tn < T && T < tf))) return 0;
  }
  // The lock yields null when no shared pointer owns the mesh; faces are then still counted, but
  // no hit is recorded.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  QvPolygon polygon;
  int nFaces = 0;
  for (unsigned long f = 1; f <= m_nfaces; ++f)
    if (GetPolygon(&polygon, f) && polygon.Intersect(pRay, pIsect, f - 1, spSelf)) ++nFaces;
  return nFaces;
}

bool QvPolyMesh::Intersect(QvRay* pRay, QvIsectPt* pIsect, bool, bool) { return Intersect_nFaces(pRay, pIsect) > 0; }

bool QvPolygon::Draw_GL(qvGeoDrawMode eMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  QvGeoGL::Faces_GL(1.0f, 1.0f, 1.0f, 1.0f, m_ePolygon == QV_POLYGON_TRIANGLES ? QV_FACE_TRIANGLES : QV_FACE_QUADS,
                        QV_DIMENSION_3D, QV_FACERENDER_SMOOTH, Get_nCorners(), m_fVertices, nullptr, m_fNormals,
                        nullptr);
  if (QvItem::m_systemInfo.m_bShowNormals) DrawNormal_GL(eMode);
  return true;
}

int QvPolygon::DrawNormal_GL(qvGeoDrawMode) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  double rgb[3];
  QvColorRgba::Index_To_NormalizedRgb(QV_COLORINDEX_GREEN, rgb);
  const double fLength = 0.1 * QvItem::m_systemInfo.m_fNormalSize;
  for (int k = 0; k < Get_nCorners(); ++k) {
    const float* p = m_fVertices + 3 * k;
    const float* n = m_fNormals + 3 * k;
    const double fNorm = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
    // Scaling by the normal's own length makes all drawn normals equally long. A zero normal skips
    // the division and gives a line of no length.
    const double f = fNorm != 0.0 ? fLength / fNorm : fLength;
    QvGeoGL::Line_GL_3D(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]), 1.0f, p[0],
                        p[1], p[2], static_cast<float>(p[0] + f * n[0]), static_cast<float>(p[1] + f * n[1]),
                        static_cast<float>(p[2] + f * n[2]), 1.0f);
  }
  glPopAttrib();
  return 1;
}

int QvPolyMesh::DrawPolygons_GL(qvGeoDrawMode eMode) {
  const bool bWire = eMode == QV_GEODRAWMODE_WIREFRAME;
  // Polygon mode is global GL state, so wireframe has to put filling back after the loop.
  glPolygonMode(GL_FRONT_AND_BACK, bWire ? GL_LINE : GL_FILL);
  QvPolygon polygon;
  for (unsigned long f = 1; f <= m_nfaces; ++f)
    if (GetPolygon(&polygon, f)) polygon.Draw_GL(eMode, true, nullptr, 0);
  if (bWire) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  return 1;
}

void QvPolyMesh::DrawSilouette(float r, float g, float b, float a, float fWidth, qvSilouetteType eKind) {
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT);
  glDisable(GL_LIGHTING);
  if (a < 1.0f) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (eKind == QV_SILOUETTE_OFFSET) {
    glEnable(GL_POLYGON_OFFSET_LINE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The positive offset pushes the lines away from the viewer in depth.
    glPolygonOffset(2000.0f, 1000.0f);
  }
  // Only the back faces survive the culling, drawn as lines: their edges along the visible rim
  // make the outline.
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_CULL_FACE);
  glPolygonMode(GL_BACK, GL_LINE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glColor4f(r, g, b, a);
  glLineWidth(fWidth);
  DrawArrays_GL(false, false, false, nullptr);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_POLYGON_OFFSET_LINE);
  glPopAttrib();
}

bool QvPolyMesh::DrawSelectedFace_GL(qvGeoDrawMode eMode) {
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  if (bShaded) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  QvPolygon polygon;
  // The index is shared by all meshes, so GetPolygon checks it against this mesh's face count; one
  // past the end draws nothing.
  if (m_zisel_face >= 0 && GetPolygon(&polygon, static_cast<unsigned long>(m_zisel_face) + 1)) polygon.Draw_GL(eMode, true, nullptr, 0);
  if (bShaded) {
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  return true;
}
