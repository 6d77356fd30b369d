// The modeller's polygon-mesh primitives: a sphere of latitude rings and longitude segments, as
// quads or triangles, placed in a child scene of its own.
#include "geometry/GGEO_MODELER.h"

#include <boost/make_shared.hpp>

#include <array>
#include <cmath>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

constexpr int kSphereRings = 16;
constexpr int kSphereSegments = 32;
constexpr double kPi = 3.14159265358979323846;

// A direction of the pole frame (the pole along the second component) turned into the axis plane
// by a cyclic permutation, so the faces keep their outward winding: X-Z keeps the pole on y, X-Y
// puts it on z, Y-Z on x.
QvVector4f InPlane(double a, double b, double c, qvAxisPlane ePlane) {
  switch (ePlane) {
    case QV_AXISPLANE_XY: return QvVector4f(c, a, b, 0.0);
    case QV_AXISPLANE_YZ: return QvVector4f(b, c, a, 0.0);
    default: return QvVector4f(a, b, c, 0.0);
  }
}

// Vertex (ring i, segment j): rings run from the pole down, each has one vertex more than its
// segments so the texture's seam has both ends. Normals are per vertex, the texture wraps once
// around.
boost::shared_ptr<QvPolyMesh> GenSphereMesh(qvPolygon ePolygon, const QvVector4f& vCenter, double fRadius,
                                            qvAxisPlane ePlane) {
  const int nRowVertices = kSphereSegments + 1;
  const int nVertices = (kSphereRings + 1) * nRowVertices;
  const int nQuads = kSphereRings * kSphereSegments;
  const bool bQuads = ePolygon == QV_POLYGON_QUADS;
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::make_shared<QvPolyMesh>();
  if (!spMesh->Init(QvItem::m_systemInfo.m_eNewItemColor, bQuads ? QV_POLYGON_QUADS : QV_POLYGON_TRIANGLES,
                    QV_NORMAL_VERTEX, nVertices, bQuads ? nQuads : 2 * nQuads, false, true, false, false, 0))
    return {};
  for (int i = 0; i <= kSphereRings; ++i) {
    const double fTheta = kPi * i / kSphereRings;
    for (int j = 0; j <= kSphereSegments; ++j) {
      const double fPhi = 2.0 * kPi * j / kSphereSegments;
      const QvVector4f vDir =
          InPlane(std::sin(fTheta) * std::cos(fPhi), std::cos(fTheta), -std::sin(fTheta) * std::sin(fPhi), ePlane);
      const int iVertex = i * nRowVertices + j + 1;
      QvVector4f vPos(vCenter.m_fX + fRadius * vDir.m_fX, vCenter.m_fY + fRadius * vDir.m_fY,
                      vCenter.m_fZ + fRadius * vDir.m_fZ);
      spMesh->Set_vVertex(&vPos, iVertex, 0, static_cast<qvPtDomain>(0));
      spMesh->Set_vNormal(iVertex, vDir);
      spMesh->Set_fTexCoords(iVertex, static_cast<double>(j) / kSphereSegments,
                             1.0 - static_cast<double>(i) / kSphereRings);
    }
  }
  int iFace = 1;
  for (int i = 0; i < kSphereRings; ++i)
    for (int j = 0; j < kSphereSegments; ++j) {
      // Down the ring, along the segment, back up: counter-clockwise seen from outside.
      const unsigned long a = static_cast<unsigned long>(i * nRowVertices + j);
      const unsigned long b = a + static_cast<unsigned long>(nRowVertices);
      const std::array<unsigned long, 4> aQuad = {a, b, b + 1, a + 1};
      if (bQuads) {
        spMesh->Set_ulFace(iFace++, aQuad.data());
        continue;
      }
      const std::array<unsigned long, 4> aFirst = {a, b, b + 1, 0}, aSecond = {a, b + 1, a + 1, 0};
      spMesh->Set_ulFace(iFace++, aFirst.data());
      spMesh->Set_ulFace(iFace++, aSecond.data());
    }
  return spMesh;
}

}  // namespace

boost::shared_ptr<QvGeometry> QvGeoModeler::GenPolyShape(qvPolyShape eShape, qvPolygon ePolygon, const QvVector4f& vCenter,
                                                         double fSize, double /*f0*/, double /*f1*/, bool /*bFlag0*/,
                                                         bool /*bFlag1*/, qvAxisPlane ePlane,
                                                         const boost::shared_ptr<QvGeometry>& spScene) {
  if (!spScene || eShape != QV_POLYSHAPE_SPHERE) return {};
  const boost::shared_ptr<QvPolyMesh> spMesh = GenSphereMesh(ePolygon, vCenter, fSize, ePlane);
  if (!spMesh) return {};
  Make_Registered(spMesh);
  const boost::shared_ptr<QvGeometry> spShape = Make<QvGeometry>(
      QvGeoUtils::Get_wszPolyShape(eShape).c_str(), QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  spShape->Add(spMesh, true);
  spScene->Add(spShape, true);
  return spShape;
}
