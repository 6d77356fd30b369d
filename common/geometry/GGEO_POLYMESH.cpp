// The polygon mesh's first form: quads, bounds, transforms, ray tests and immediate-mode drawing.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_RAY.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cmath>

QvPolyMesh::QvPolyMesh() : QvItem(QV_ITEMTYPE_POLYMESH) {}

QvPolyMesh::QvPolyMesh(const QvPolyMesh& source)
    : QvItem(QV_ITEMTYPE_POLYMESH), m_vVertices(source.m_vVertices), m_vQuads(source.m_vQuads),
      m_spTexShape(source.m_spTexShape) {}

QvPolyMesh& QvPolyMesh::operator=(const QvPolyMesh& source) {
  if (this == &source) return *this;
  m_vVertices = source.m_vVertices;
  m_vQuads = source.m_vQuads;
  m_spTexShape = source.m_spTexShape;
  return *this;
}

boost::shared_ptr<QvItem> QvPolyMesh::Get_spNewCopy() {
  const boost::shared_ptr<QvPolyMesh> spCopy = boost::make_shared<QvPolyMesh>(*this);
  QvItem::ColorMap_Register(spCopy);
  return spCopy;
}

bool QvPolyMesh::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem)) *this = *spMesh;
  return true;
}

void QvPolyMesh::AddQuad(double x0, double y0, double x1, double y1, double fZ) {
  const unsigned n = static_cast<unsigned>(m_vVertices.size());
  m_vVertices.emplace_back(x0, y0, fZ);
  m_vVertices.emplace_back(x1, y0, fZ);
  m_vVertices.emplace_back(x1, y1, fZ);
  m_vVertices.emplace_back(x0, y1, fZ);
  m_vQuads.push_back({{n, n + 1, n + 2, n + 3}});
}

void QvPolyMesh::ContributeToBBox(QvBBox* pBBox) {
  if (pBBox && !m_vVertices.empty()) pBBox->AcceptContribution(m_vVertices);
}

void QvPolyMesh::Transform(QvMatrix4f* m) {
  if (!m) return;
  for (QvVector4f& v : m_vVertices) v = m->MultVec(&v);
}

namespace {

// Where the ray meets the quad's plane inside the quad (two triangles); false for a miss.
bool Get_fQuadHit(const QvRay& ray, const QvVector4f* p, double* pt, QvVector4f* pvNormal) {
  QvVector4f n = (p[1] - p[0]).CrossProd(p[2] - p[0]);
  const double fLen = n.Get_fLength();
  if (fLen == 0.0) return false;
  n = n * (1.0 / fLen);
  const double fDen = n.DotProd(ray.m_vDir);
  if (fDen == 0.0) return false;
  const double t = n.DotProd(p[0] - ray.m_vOrigin) / fDen;
  if (t < 0.0) return false;
  const QvVector4f x = ray.m_vOrigin + ray.m_vDir * t;
  for (int k = 0; k < 4; ++k)
    if ((p[(k + 1) % 4] - p[k]).CrossProd(x - p[k]).DotProd(n) < 0.0) return false;
  *pt = t;
  *pvNormal = n;
  return true;
}

}  // namespace

bool QvPolyMesh::Intersect(QvRay* pRay, QvIsectPt* pIsect, bool, bool) {
  if (!pRay || !pIsect) return false;
  bool bHit = false;
  for (unsigned zi = 0; zi < m_vQuads.size(); ++zi) {
    QvVector4f p[4];
    for (int k = 0; k < 4; ++k) p[k] = m_vVertices[m_vQuads[zi][k]];
    double t = 0.0;
    QvVector4f n;
    if (!Get_fQuadHit(*pRay, p, &t, &n) || t >= pIsect->m_fT) continue;
    const QvVector4f x = pRay->m_vOrigin + pRay->m_vDir * t;
    pIsect->Set_POLYMESH(t, x.m_fX, x.m_fY, x.m_fZ, n.m_fX, n.m_fY, n.m_fZ, zi, this);
    bHit = true;
  }
  return bHit;
}

bool QvPolyMesh::Draw_GL(qvGeoDrawMode eMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  const bool bPick = m_ePipeMode == 1;
  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  if (bPick)
    glColor4d(m_id.m_fPickR, m_id.m_fPickG, m_id.m_fPickB, 1.0);
  else
    Material_Begin();
  const bool bWire = eMode == QV_GEODRAWMODE_WIREFRAME;
  for (const std::array<unsigned, 4>& quad : m_vQuads) {
    const QvVector4f& a = m_vVertices[quad[0]];
    const QvVector4f n = (m_vVertices[quad[1]] - a).CrossProd(m_vVertices[quad[2]] - a);
    glBegin(bWire ? GL_LINE_LOOP : GL_QUADS);
    glNormal3d(n.m_fX, n.m_fY, n.m_fZ);
    for (unsigned zi : quad) glVertex3d(m_vVertices[zi].m_fX, m_vVertices[zi].m_fY, m_vVertices[zi].m_fZ);
    glEnd();
  }
  if (!bPick) Material_End();
  return true;
}
